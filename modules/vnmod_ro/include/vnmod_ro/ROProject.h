#pragma once
// The reverse-osmosis project: data tree of passes, stages, element positions, streams and
// post-treatment steps; defaults, design driver, result writers, scaling, power and costs.

#include <vnmod_ro/ROElementSpecification.h>
#include <vnmod_ro/ROMessages.h>

#include <vnproject/Project.h>
#include <vnproject/groups/ROProjectData.h>

#include <vncommon/messages/MessageManager.h>

#include <vnroengine/RODesign.h>
#include <vnroengine/RORecords.h>

#include <wx/gdicmn.h>
#include <wx/mstream.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <cstdint>
#include <vector>

class ROProject : public Project
{
public:
    using Run = ProjectData::StoredRun;

    ROProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              LoggerRef logger);
    ~ROProject() override;
    ROProject(const ROProject&) = delete;
    ROProject& operator=(const ROProject&) = delete;

    // --- Project overrides --------------------------------------------------------------
    void Init() override {}
    void Create() override {}
    bool Load() override;
    bool Save() override;
    void CalculateCost() override;
    LiquidData GetWasteWater() override;
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;
    double GetWasteWaterFlow() override;
    const ROProjectData* GetProjectData() const override;
    ROProjectData* GetProjectData() override;
    void CalculateDesign() override;
    // What the design page does when it opens on a changed feed: the design, then the power.
    void RecalculateForNewFeed() override;
    // An array or flows that form no plant (no vessels, a recovery outside 0-100 %, ...).
    std::string ImportRefusal() override;
    // The permeate throttles of every pass, kept for the printed pass diagram.
    void CompleteReportDetails() override;
    void CalculateFeed() override;
    // Feed 1 takes the flow handed on, and pass 1 is laid out for it.
    void SetInputWaterFlow(double flow) override;

    // --- Life cycle, snapshots and runs ---------------------------------------------------
    void SaveDesignToMemory(wxMemoryOutputStream& stream);
    void LoadDesignFromMemory(const wxMemoryOutputStream& stream);
    void AddRun(const wxString& label, std::unique_ptr<wxMemoryOutputStream> snapshot);
    void ClearRuns();
    unsigned GetRunCount() const;
    wxMemoryOutputStream& GetRunSnapshot(unsigned index);
    Run& GetRun(unsigned index);
    void RemoveRun(unsigned index);
    void ResetFeed(int liquid);
    void SetFlowRateToRawFlowRate();
    // Writes the plant's waste flow (per hour and per day) from the design; returns it per hour.
    double UpdateWasteFlow();
    void Specification();
    void InitializeLiquid(LiquidData* liquid);
    static void CopyDesign(const ROProjectData& from, ROProjectData& to);
    static void HandleConcentrateFlowPerVessel(long& vessels, double flow, double minimum);
    bool GetRecalculateDesign() const { return m_recalculateDesign; }
    void SetRecalculateDesign(bool value) { m_recalculateDesign = value; }
    const RODesign* GetDesign() const { return m_design.get(); }
    RODesign* GetDesign() { return m_design.get(); }
    bool GetDesignSucceeded() const { return m_designSucceeded; }
    // Why the last design run failed, as the engine or the driver gave it; empty otherwise. A run
    // refused because its input forms no plant is said in the language of the moment, so that a
    // refusal shown before a change of language is shown again in the new one.
    std::string GetDesignFailureReason();
    // Whether the last run was refused before it began because the input forms no plant (the
    // reason then names the fields, in the program's language).
    bool IsDesignRefused() const { return m_designRefused; }
    wxSize GetPassPageSize() const { return m_passPageSize; }
    void SetPassPageSize(const wxSize& size) { m_passPageSize = size; }
    // The pass-1 water-type choice as laid out: the pass-2 panel gives its feed caption that room.
    wxSize GetWaterTypeChoiceSize() const { return m_waterTypeChoiceSize; }
    void SetWaterTypeChoiceSize(const wxSize& size) { m_waterTypeChoiceSize = size; }

    // --- Messages -------------------------------------------------------------------------
    void SetMessage(bool active, ROMessages id);
    void ActivateMessage(ROMessages id);
    // A message raised by the design of one pass: the shown text names the pass (or passes).
    void ActivateMessage(ROMessages id, int pass);
    void ResetMessages(int kind);
    void ResetMessageGroup(ROMessageGroups group);
    std::vector<std::string> GetActiveMessageTexts(ROMessageGroups group) const;
    // The concentrate values over their limit that the saturation message names, and which of
    // them pH adjustment does not lower; empty when none is flagged.
    std::string SaturationDetailText() const;
    bool IsMessageActive(ROMessages id) const;
    bool HasCalculationFailedMessage() const;
    bool HasSaturationMessage() const;
    bool HasDesignLimitMessage() const;
    // The most severe kind of message that stored message flag words mark: 3 a failed
    // calculation, 2 a design limit, 1 a saturation, 0 none. The project's own state is kept.
    int MessageLevelOfFlags(const std::vector<uint32_t>& words);
    // Discontinued-element notices of the stages of one pass (group 1 cleared first).
    void UpdateDiscontinuedElementMessages(int pass);
    // Notes of the power and cost calculations about results that could not be formed (a
    // division by a zero flow, capacity, production or membrane life); the value is then 0.
    const std::vector<std::string>& GetCalculationNotes() const { return m_calculationNotes; }

    // --- Water-analysis and design-requirement checks -------------------------------------------
    void SetMessagesAnalysis(int liquid);
    bool CheckSpecification();
    bool CheckAnalysis() const { return true; }

    // --- Data tree ------------------------------------------------------------------------
    void AllocateArrangement(bool newProject);
    std::unique_ptr<ROProjectData> AllocateDesign() const;

    // --- Design defaults --------------------------------------------------------------------
    void InitializeDesign(bool needsInitialization);
    void InitializePass1(bool reloadPassDefaults);
    void InitializePass2(bool newPass);
    void InitializeFeedFlow(double recoveryPercent, LiquidData* feedLiquid);
    std::string GetDefaultMembraneType(const std::string& waterType, double feedTds, bool lowFlow);
    void SetDefaultArray(long pass, bool resetElements);
    void SetDefaultConfiguration(long pass, bool lowFlow, bool allowRecirculation);

    // --- Element master data -----------------------------------------------------------------
    void LoadElementDataFromDetails(ROElementConfig& record);
    void LoadElementDataFromMasterData(ROElementConfig& record);
    static void ConvertToElementSpecification(ROElementSpecification& elementSpec, const ROElementConfig& record);
    void GetElementSpecification(ROElementSpecification& elementSpec, long pass, long stage, long position);
    void GetElementSpecificationFromDetails(ROElementSpecification& elementSpec, long pass, long stage, long position);
    void GetElementSpecificationFromMasterData(ROElementSpecification& elementSpec, long pass, long stage, long position);
    // True when the position takes the catalogue data of `model`: it is still initial, or its
    // details were written for another element type (the type of its stage or group changed
    // since), whose nominal data are not this element's.
    bool TakesCatalogueData(long pass, long stage, long position, const std::string& model) const;

    // --- Design calculation -------------------------------------------------------------------
    void CalculateDesign(int pass);
    RODesignConfig CreateDesignConfig();
    ROPassConfig CreatePassConfig(int pass);
    ROStageConfig CreateStageConfig(int pass, int stage);
    ROElementConfig CreateElementConfig(int pass, int stage, int group, int position);
    void LoadElementDesignData(int group, ROElementConfig& record);
    double DetermineDefaultPartialPermeateFlow();
    double DetermineSplitPartialPermeateFlow();

    // --- Design results -----------------------------------------------------------------------
    void SaveDesignTotals(const RODesignResult& result);
    void SavePassResult(const ROPassResult& result);
    void ClearStageLimitFlags();
    void SaveStageResult(const ROStageResult& result);
    void SaveElementResult(const ROElementResult& result);

    // --- Scaling, power and costs -----------------------------------------------------------------
    void CalculateScaling(int liquid);
    void SetPowerDefaults(long pass);
    void UpdatePowerParameters(long pass);
    void CalculatePowerPass(long pass, double& motorLoad, double& powerDrawn);
    void CalculatePower();
    // A pass's feed flow, permeate flow or recovery ("pass/flow.feed", "pass/flow.perm",
    // "pass/recovery.rate") as the shown design was calculated with: after a failed run these
    // inputs already hold the unreachable target while the kept results belong to the last
    // successful design, so power and costs take that design's values.
    double DesignInput(const char* name, int pass);

    // The stages of pass `pass` with a permeate throttle while throttling is `throttling`, from the
    // pass's stage count and its stages' permeate pressures; kept in "pass/throttling.stages"
    // where the pass holds it, and returned.
    long StorePermeateThrottleStages(int pass, bool throttling);

    // --- Detail access (missing details and settings throw with the name) ----------------------
    DetailData& Detail(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    DetailData& LiquidDetail(const wxString& name, long liquid);
    double GetDouble(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    long GetLong(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    bool GetBool(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    std::string GetText(const wxString& name, int pass = -1, int stage = -1, int element = -1, int stream = -1);
    // The same by a plain name: the detail names of the calculation are read and written
    // thousands of times per design, and each is converted to a wxString only once.
    DetailData& Detail(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return Detail(DetailName(name), pass, stage, element, stream);
    }
    DetailData& LiquidDetail(const char* name, long liquid) { return LiquidDetail(DetailName(name), liquid); }
    double GetDouble(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return GetDouble(DetailName(name), pass, stage, element, stream);
    }
    long GetLong(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return GetLong(DetailName(name), pass, stage, element, stream);
    }
    bool GetBool(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return GetBool(DetailName(name), pass, stage, element, stream);
    }
    std::string GetText(const char* name, int pass = -1, int stage = -1, int element = -1, int stream = -1)
    {
        return GetText(DetailName(name), pass, stage, element, stream);
    }
    // The wxString of a name used over and over (detail and group names), kept per thread by its
    // text and converted as an implicit wxString of the text converts it.
    static const wxString& DetailName(const char* name);
    static const wxString& DetailName(const std::string& name);
    static double SettingDouble(const std::string& name, const std::string& process = "-",
                                const std::string& resin = "-");
    // A setting the catalogue may lack, such as one of a water type a stored project names but
    // the catalogue does not hold: false leaves `value` as it was.
    static bool OptionalSettingDouble(const std::string& name, const std::string& process, double& value,
                                      const std::string& resin = "-");
    static long SettingLong(const std::string& name, const std::string& process = "-", const std::string& resin = "-");
    static std::string SettingText(const std::string& name, const std::string& process = "-",
                                   const std::string& resin = "-");

private:
    // Makes the flows of pass 1 agree with its recovery; results of other flows or of another
    // array mark the design to run again and take its status back to none. Returns why the
    // passes form no plant ("" when they do).
    std::string MakeOnePlant();
    std::vector<long> DoGetMsgsFlags() override;
    void DoLoadMsgsFlags() override;
    // The plant drawing of the reports and the plant overview.
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;
    void RunDesign();
    // CalculateFeed unless nothing it reads has changed since a run of it that changed nothing
    // (its result would be the same values again).
    void CalculateFeedWhenChanged();
    void WriteMessageFlags();
    void AddCalculationNote(const std::string& text);
    double GuardedDivide(double numerator, double denominator, const std::string& what);

    messages::MessageManager<ROMessages, ROMessageGroups> m_messageManager;
    std::unique_ptr<RODesign> m_design;
    bool m_recalculateDesign = false;
    bool m_designSucceeded = true;
    std::string m_designFailureReason;
    bool m_designRefused = false;
    wxSize m_passPageSize{0, 0};
    wxSize m_waterTypeChoiceSize{0, 0};
    std::vector<std::string> m_calculationNotes;
    // The passes each design message was raised for since its group was last reset.
    std::map<int32_t, std::set<int>> m_messagePasses;
    // Feed flow, permeate flow and recovery of each pass of the last successful design.
    struct DesignInputs
    {
        double feedFlow = 0.0, permeateFlow = 0.0, recovery = 0.0;
    };
    std::vector<DesignInputs> m_keptInputs; // index pass - 1; empty before the first success
    struct FeedState;
    std::shared_ptr<const FeedState> m_settledFeed; // what the feed calculation left unchanged
};

// Text form of a 16-byte identifier: upper-case hexadecimal in stored byte order, hyphens after
// the 4th, 6th, 8th and 10th byte.
std::string FormatGuid(const unsigned char bytes[16]);
