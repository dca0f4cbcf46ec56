#pragma once

#include <vnproject/AsciiText.h>
#include <vnproject/DetailData.h>
#include <vnproject/FeedComposition.h>
#include <vnproject/FeedMedium.h>
#include <vnproject/Logger.h>
#include <vnproject/ProjectData.h>

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

// Abstract base of every module's project: owns the data tree and adds module type and
// versions, database identity, copy and changed flags, unit systems, detail lookup, status,
// message flags, load and save, and the feed-water handling.
class Project
{
public:
    Project(const Project& other);
    Project(Project&& other) noexcept;
    virtual ~Project();

    virtual void Init() = 0;
    virtual void Create() = 0;
    virtual bool Load();
    virtual bool Save();
    virtual void SetModDate();
    virtual void CalculateCost() {}
    virtual void MakeItACopyFrom(Project*) {}
    virtual const DetailData* FindLiquidDetail(const wxString& name, long liquidId) const;
    virtual DetailData* FindLiquidDetail(const wxString& name, long liquidId);
    virtual const DetailData* FindDetail(const wxString& name, int step = -1, int filter = -1,
                                         int compartment = -1, int component = -1) const;
    virtual DetailData* FindDetail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                                   int component = -1);
    virtual const DetailData* FindDetail(const wxString& name, long liquidId, int step, int filter,
                                         int compartment, int component) const;
    virtual DetailData* FindDetail(const wxString& name, long liquidId, int step, int filter, int compartment,
                                   int component);
    // The same lookups by a narrow key, as the calculations write their keys: an ASCII key is
    // made without the locale's conversion, which cost more than the lookup itself.
    const DetailData* FindLiquidDetail(const char* name, long liquidId) const
    {
        return FindLiquidDetail(asciitext::KeyText(name), liquidId);
    }
    DetailData* FindLiquidDetail(const char* name, long liquidId)
    {
        return FindLiquidDetail(asciitext::KeyText(name), liquidId);
    }
    const DetailData* FindDetail(const char* name, int step = -1, int filter = -1, int compartment = -1,
                                 int component = -1) const
    {
        return FindDetail(asciitext::KeyText(name), step, filter, compartment, component);
    }
    DetailData* FindDetail(const char* name, int step = -1, int filter = -1, int compartment = -1,
                           int component = -1)
    {
        return FindDetail(asciitext::KeyText(name), step, filter, compartment, component);
    }
    virtual LiquidData GetWasteWater();
    virtual LiquidData GetProductWater();
    virtual void SetInputWaterAnalysis(const LiquidData& analysis);
    // A mark of the water this step last took over from its predecessor (empty: none taken over
    // since the project was opened); a different mark of the predecessor's water now means the
    // step designs for a water that is no longer handed on.
    void SetHandoverMark(const std::string& mark) { m_handoverMark = mark; }
    const std::string& GetHandoverMark() const { return m_handoverMark; }
    virtual double GetProductWaterFlow();
    virtual double GetWasteWaterFlow();
    virtual void CopyFeed1ToBlend();
    virtual void ShiftLiquids(int removedFeed);
    virtual const ProjectData* GetProjectData() const;
    virtual ProjectData* GetProjectData();
    virtual void CalculateDesign() = 0;
    virtual void CalculateFeed();
    // The feeds and the design water worked out from what was entered, for a design whose own feed
    // calculation follows: a request to mix the blend anew is left for that calculation to meet.
    void CalculateFeedAheadOfDesign();

    // Accessors
    std::string GetModuleType() const { return m_moduleType; }
    int GetModuleVersion() const { return m_moduleVersion; }
    int GetModuleMaster() const { return m_moduleMaster; }
    int GetMasterVersion() const { return m_masterVersion; }
    int GetProjectId() const { return m_projectId; }
    void SetProjectId(int id) { m_projectId = id; }
    bool GetCopy() const { return m_copy; }
    void SetCopy(bool copy) { m_copy = copy; }
    bool GetChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    void ResetChanged() { m_changed = false; }
    int GetFolder() const { return m_folder; }
    void SetFolder(int folder) { m_folder = folder; }
    const LoggerRef& GetLogger() const { return m_logger; }
    wxString GetUnitSystem() const { return m_unitSystem; }
    wxString GetUnitSystemDisplay() const { return m_unitSystemDisplay; }
    void ChangeUnitSystemDisplay(const wxString& name) { m_unitSystemDisplay = name; }
    LiquidData* GetLiquid(long id);
    const LiquidData* GetLiquid(long id) const;
    DetailList& GetLiquidDetails(long id);
    const DetailList& GetLiquidDetails(long id) const;
    // The module's message-flag words in the form their details store them (see StoredFlagWord).
    std::vector<long> GetMsgsFlags();
    // A message-flag word as its "long" detail holds it: the word's 32 bits read as a signed
    // 32-bit number. A word with bit 31 set would otherwise be written as a number above the
    // 32-bit range that every reader of a "long" detail refuses; read back through uint32_t it
    // gives the same bits.
    static long StoredFlagWord(long word)
    {
        return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(word)));
    }
    // Earlier versions stored a message-flag word with bit 31 set as the number of its bits, from
    // 2147483648 to 4294967295, beyond the range of a whole-number detail. True for such a text
    // (blanks around it allowed) of a "project" detail "msg.flags.<n>", with `word` in the form
    // the detail holds it; false, `word` untouched, for every other text or detail.
    static bool ReadUnsignedFlagWord(std::string_view cls, std::string_view name, std::string_view text, long& word);
    void LoadMessageFlags() { DoLoadMsgsFlags(); }
    void InitXmlProject() { DoInitXmlProject(); }
    std::string GetFeedInputMode() const { return DoGetInputMode(); }
    // A feed given as a solution of compounds (modules with chemical process streams): the
    // composition's own values and compounds, and its medium, as the module keeps them.
    FeedComposition LoadFeedCompositionFromDetails() { return DoLoadFeedCompositionFromDetails(); }
    void SaveFeedCompositionToDetails(const FeedComposition* composition)
    {
        DoSaveFeedCompositionToDetails(composition);
    }
    FeedMedium::Data LoadFeedMediumFromDetails() const { return DoLoadFeedMediumFromDetails(); }
    void SaveFeedMediumToDetails(const FeedMedium::Data& medium) { DoSaveFeedMediumToDetails(medium); }
    std::vector<std::pair<std::string, std::vector<std::string>>> GetGraphicConfigTypes()
    {
        return DoGetGraphicConfigTypes();
    }
    wxString GetMessage(int) { return wxString(); }

    DetailData* GetParameterDetail(const wxString& name, int step, int filter, int compartment,
                                   int component);

    // Status
    long GetStatus() const;
    long GetHighStatus() const;
    void SetStatus(long status);
    void ResetStatus(long status);
    void UpdateHighStatus();
    bool NeedsInitialization() const;

    // Message flags (two 32-bit words)
    void SetMsgFlag(long mask, unsigned word);
    void ResetMsgFlag(long mask, unsigned word);
    bool TestMsgFlag(long mask, unsigned word);

    // Units
    void SetUnitSystems();
    void UpdateUnitSystems();
    void ChangePrintoutUnitSystem(const wxString& name);
    void ChangeRoundSystem(const wxString& name);
    wxString GetRoundSystem();

    // Persistence and versions
    void LoadProjectDataFromXml(wxXmlNode* node);
    // False when the element's data cannot be read; what could be read is in the project then.
    bool LoadAndInitProjectFromXml(wxXmlNode* node);
    void AdaptVersions(int moduleVersion, int masterVersion);

    wxString GetTitle();
    // A project's own entries carry no source line: the log shows the stamp and the text only.
    void Log(const std::string& text) const { m_logger.Log(text, LogSource{}); }

    // Feed waters
    void InitializeLiquid(LiquidData* liquid, const std::string& unit) const;
    void InitializeLiquidIons(LiquidData* liquid);
    void ResetFeed(int feed, const std::string& unit);
    void CalculateFeedBlend(int feedCount, bool resetWaterInformation);
    // Clears what a water's analysis holds beside its ions (turbidity, SDI, TSS, TOC, total
    // iron, free chlorine, H2S).
    void ResetWaterInformation(int liquid);
    void InitFlowRateOnAddFeed(int feed);
    void NormalizeIon(const wxString& ion, int liquidId, bool freeIon);
    void NormalizeIons(int liquidId, bool withCarbonicSpecies);
    // A water handed on by another step holds its concentrations as meq/l; the entered values
    // beside them (ions in their units, the temperature in its unit) are restated from them, so
    // that normalising the water keeps it as handed on.
    void RestateEnteredValues(int liquidId, bool withCarbonicSpecies);
    void NormalizeLiquid(int liquidId, bool withCarbonicSpecies)
    {
        NormalizeIons(liquidId, withCarbonicSpecies);
    }
    bool ShouldResetName(const wxString& key, int liquidId) const;
    double GetMeqlValue(const wxString& ion, double value, const wxString& unit, const wxString& key,
                        int liquidId) const;
    double GetMglValue(const wxString& ion, double meql, const wxString& key, int liquidId) const;
    double FindLiquidMeqlValue(const wxString& name, long liquidId) const;
    bool IsFreeInputCation(const wxString& ion) const { return ion.StartsWith("x"); }
    bool IsFreeInputAnion(const wxString& ion) const { return ion.StartsWith("y"); }

    friend void swap(Project& a, Project& b);

protected:
    explicit Project(const LoggerRef& logger);
    Project(std::unique_ptr<ProjectData> data, const LoggerRef& logger);

    void SetModuleType(const wxString& type) { m_moduleType = type.ToStdString(); }
    void SetModuleVersion(int v) { m_moduleVersion = v; }
    void SetModuleMaster(int v) { m_moduleMaster = v; }
    void SetMasterVersion(int v) { m_masterVersion = v; }
    void SetAdditionalWaterInformations(LiquidData* const target);
    // A water the plant hands on to the next step is its calculated water, not a typed analysis:
    // the next step takes it as it is and does not balance it again.
    static void HandOnAsCalculated(LiquidData& water);

    template <typename T> T GetValueFromDetail(const DetailData* detail) const;

private:
    virtual std::vector<long> DoGetMsgsFlags() { return {0, 0}; }
    virtual void DoLoadMsgsFlags() {}
    virtual void DoSaveFeedMediumToDetails(const FeedMedium::Data&) {}
    virtual void DoSaveFeedCompositionToDetails(const FeedComposition*) {}
    virtual FeedComposition DoLoadFeedCompositionFromDetails() { return FeedComposition(); }
    virtual FeedMedium::Data DoLoadFeedMediumFromDetails() const { return FeedMedium::Data(); }
    // Completes the data tree read from a project element; an override must not call this one,
    // which tells that the tree was left as read.
    virtual void DoInitXmlProject();
    virtual std::string DoGetInputMode() const { return std::string(); }
    virtual std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes()
    {
        return {};
    }

public:
    // Declared after the hooks above, which keep their places in the table of virtual calls.
    // With SetInputWaterAnalysis, how a combined project hands a step the water of the step
    // before; a module may take either in its own way.
    virtual void SetInputWaterFlow(double flow);
    // The design again after a feed was handed in from outside the step's pages: what the
    // step's design page does when it opens on a changed feed.
    virtual void RecalculateForNewFeed() { CalculateDesign(); }
    // Why a project read from an exchange file cannot be taken as it stands: inputs that
    // disagree in a way the module's pages would not make agree, with the fields named; empty
    // when it can (what the pages would make agree is made so when it is loaded).
    virtual std::string ImportRefusal() { return std::string(); }
    // Brings the details a report reads but the module derives from others up to date, just
    // before the project is written for a report: a report printed without the pages that
    // keep them shows what those pages would show.
    virtual void CompleteReportDetails() {}

private:

    void SaveMessageFlagsToDetails();
    void SetFlowRateNeedInit(int feed);
    void HandleFirstFeedOnAddSecondFeed();
    wxString IonNameFor(const wxString& ion, const wxString& key, int liquidId) const;

    std::unique_ptr<ProjectData> m_projectData;
    wxString m_unitSystemDisplay;
    wxString m_unitSystem = "iso";
    wxString m_roundSystem;
    std::string m_moduleType = "UNKNOWN";
    std::string m_handoverMark;
    int m_moduleVersion = 0;
    int m_moduleMaster = 0;
    int m_masterVersion = 0;
    int m_projectId = 0;
    bool m_copy = false;
    bool m_changed = false;
    int m_folder = 1;
    LoggerRef m_logger;
};

void swap(Project& a, Project& b);

template <> long Project::GetValueFromDetail<long>(const DetailData* detail) const;
template <> double Project::GetValueFromDetail<double>(const DetailData* detail) const;
template <> wxDateTime Project::GetValueFromDetail<wxDateTime>(const DetailData* detail) const;
template <> wxString Project::GetValueFromDetail<wxString>(const DetailData* detail) const;
template <> bool Project::GetValueFromDetail<bool>(const DetailData* detail) const;
