#pragma once
// The project of the softening and dealkalization module (module type "SD"): identifies the
// arrangement, lays out its data tree, builds the design calculation from the details before
// every calculation, writes the results back and keeps the design's hints and warnings.
#include <vnproject/IEXProject.h>

#include <vncommon/messages/SDMessages.h>

#include <wx/string.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class SDDesign;
class SDStepComponent;
class SDFilter;
class SDCompartment;
class SDComponent;
struct VECostResult;

namespace iex::sd
{

class __attribute__((visibility("default"))) SDProject : public iex::IEXProject
{
public:
    enum StepType
    {
        STEP_NONE = 0,
        STEP_DEALKALIZATION = 1,
        STEP_SOFTENING = 2
    };

    struct ArrangementInfo
    {
        wxString arrangementType;
        bool isDsConfig = false;
        bool hasDealkalization = false;
        bool hasSoftening = false;
        bool hasTwoFilters = false;
        bool isLayered = false;
        bool hasDecarbonator = false;
        bool hasDecarbonatorDownStream = false;
        bool isDsLayeredBed = false;
        double co2After = 0.0;
        int dsType = 0; // 0 "DS", 1 "DG", 2 "SG"
    };

    struct SDStepInfo
    {
        int stepNo = -1, filterNo = -1, compartmentNo = -1, componentNo = -1;
        wxString kind, regenerant;
        StepType stepType = STEP_NONE;
        wxString config = "-", process = "-", title = "-";
    };

    SDProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~SDProject() override;

    bool Load() override;
    void CalculateDesign() override;
    // The costs are part of the design run: the cost page's edits recalculate the design.
    void CalculateCost() override { CalculateDesign(); }
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;

    // Arrangement
    void IdentifyArrangement();
    void BuildStepInfos();
    void AllocateArrangement(bool reset);
    // The project's step that holds the conditioning of a special softener with a weakly acidic
    // resin (regenerant and concentrations only).
    static constexpr int kConditioningStep = 3;
    ArrangementInfo GetArrangementInfo() const { return m_info; }
    bool IsDsConfig() const { return m_info.isDsConfig; }
    bool HasDealkalization() const { return m_info.hasDealkalization; }
    bool HasSoftening() const { return m_info.hasSoftening; }
    bool HasTwoFilters() const { return m_info.hasTwoFilters; }
    bool IsLayered() const { return m_info.isLayered; }
    bool HasDecarbonator() const { return m_info.hasDecarbonator; }
    bool HasDecarbonatorDownStream() const { return m_info.hasDecarbonatorDownStream; }
    bool IsDsLayeredBed() const { return m_info.isDsLayeredBed; }
    bool HasTwoSteps() const { return m_steps.size() == 2; }
    std::vector<SDStepInfo> GetStepInfos() const { return m_steps; }
    SDStepInfo GetStepInfo(StepType type) const;
    SDStepInfo GetStepInfo(unsigned int n) const;
    wxString GetStepConfig(StepType type) const { return GetStepInfo(type).config; }
    wxString GetStepConfig(unsigned int n) const { return GetStepInfo(n).config; }
    wxString GetStepProcess(StepType type) const { return GetStepInfo(type).process; }
    wxString GetStepProcess(unsigned int n) const { return GetStepInfo(n).process; }
    wxString GetStepTitle(StepType type) const { return GetStepInfo(type).title; }
    wxString GetStepTitle(unsigned int n) const;
    std::string GetRmbDetailName(StepType type) const;

    // Data tree and master-data defaults of one step. Defaults are written for a new or reset
    // step only: what the user entered survives every later allocation.
    void InitStepData(const SDStepInfo& info, bool reset, int position);
    void InitStepDefaults(const SDStepInfo& info);
    // The values of a step that follow its regenerant (quantity, concentrations, temperature);
    // the step's rinse volumes are not among them.
    void InitRegenerantDefaults(const SDStepInfo& info);
    void InitFilterDefaults(const SDStepInfo& info);
    void InitOperatingDefaults(const SDStepInfo& info);
    // Delivered regenerant concentration the design works with.
    double GetDilutionConcentration(const SDStepInfo& info);
    // The dilutions of a step as its regenerant (`step/rm`) applies them: a progressive step in
    // two dilutions, where a first dilution not given (or, forced, both and the portions) takes
    // the regenerant's defaults and the portions half each; a single-stage step in one dilution
    // that takes the whole regenerant, the second dilution and its portion 0.
    void ApplyRegenerantDilutions(const SDStepInfo& info, bool forceDefaults);

    // Calculation
    // (at the maximum regeneration level, at the minimum); the current design and its results
    // are kept.
    std::pair<double, double> CalculateHardnessLeakageLimits();
    // Checks of the calculated design against the module's limits (messages 6 to 11, 14, 21).
    void SetMessagesDesign();
    // The longest injection time a regenerant may take (9999 min where none is set).
    double GetMaxInjectionTime(const std::string& regenerant) const;
    // The regeneration sequence of every step from the catalogue's defaults.
    void InitializeRegenerationSequence();
    // Fills liquid 20 with the treated water of the current design.
    void WriteProductWater();
    // Remarks of the last calculation that no message of the catalogue covers (empty normally).
    const std::vector<wxString>& GetCalculationRemarks() const { return m_remarks; }
    SDDesign* GetDesign() { return m_design.get(); }
    void CalculateGrossThroughput();

    // Messages
    void SetMessagesAnalysis(int liquidId);
    void ResetMessages(int page);
    void SetMessage(SDMessages id);
    void ClearMessage(SDMessages id);
    std::vector<std::string> GetActiveMessagesFromGroup(int group) const;
    // The group's active messages as a page shows them: translated, their placeholders filled.
    std::vector<std::string> GetPageMessages(int group) const;
    std::vector<std::string> GetActiveMessages() const;
    void ResetMessageGroup(int group);
    std::vector<long> GetMessagesBitFlags() const;

    // Detail access (a missing detail reads as 0 or empty; writing one throws).
    double GetDouble(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    bool GetBool(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    wxString GetText(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    DetailData& Detail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                       int component = -1);
    // A master-data setting of this module (value, minimum, maximum); not ok when there is none.
    DetailData GetSetting(const std::string& name, const std::string& regenerant = "-",
                          const std::string& resin = "-", const std::string& process = "-") const;
    double Setting(const std::string& name, const std::string& regenerant = "-", const std::string& resin = "-",
                   const std::string& process = "-") const;

    static std::string MakeUuidText(const unsigned char bytes[16]);

private:
    // The words the message manager holds (one for the module's 22 messages).
    std::vector<long> DoGetMsgsFlags() override;
    void DoLoadMsgsFlags() override;
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;
    void AllocateLiquid(int id);
    void AllocateConditioningStep(bool reset);
    void InitNewProject();
    void ApplyMessageFlags(const std::vector<long>& words);
    // The checks of one analysis (liquid) and of the calculated design, one message each (the
    // bed depth three).
    void CheckIonBalance(int liquidId);
    void CheckCarbonateHardness(int liquidId);
    void CheckWeakAnions(int liquidId);
    void CheckMissingIons(int liquidId);
    void CheckRegenerantConsumption(SDStepComponent& stepComponent, const std::string& process);
    void CheckFilterVelocity(SDFilter& filter, const std::string& process);
    void CheckSpecificFlowRate(SDCompartment& compartment, const std::string& resinType);
    void CheckBedDepth(SDComponent& component, double maximumPressureDrop);
    double LiquidValue(const char* key, int liquidId) const;

    ArrangementInfo m_info;
    std::vector<SDStepInfo> m_steps;
    std::unique_ptr<SDDesign> m_design;
    std::vector<long> m_pendingFlags;
    std::vector<wxString> m_remarks;
};

} // namespace iex::sd

// Builds the softening design from a project's details, settings and master-data formulas.
std::unique_ptr<SDDesign> CreateSDDesign(iex::sd::SDProject& project);
// Write the results of a calculated design into the project's details: the whole design (project
// keys, feed, costs, every step, the layered bed's depth, the message words), and its groups.
void SaveSDDesign(iex::sd::SDProject& project, SDDesign& design);
void SaveSDCostResults(iex::sd::SDProject& project, const VECostResult& cost);
void SaveSDStepResults(iex::sd::SDProject& project, SDDesign& design, const iex::sd::SDProject::SDStepInfo& info);
void SaveSDStepComponentResults(iex::sd::SDProject& project, SDDesign& design,
                                const iex::sd::SDProject::SDStepInfo& info);
void SaveSDFilterResults(iex::sd::SDProject& project, SDDesign& design, const iex::sd::SDProject::SDStepInfo& info);
void SaveSDCompartmentResults(iex::sd::SDProject& project, SDDesign& design,
                              const iex::sd::SDProject::SDStepInfo& info);
void SaveSDComponentResults(iex::sd::SDProject& project, SDDesign& design, const iex::sd::SDProject::SDStepInfo& info);
