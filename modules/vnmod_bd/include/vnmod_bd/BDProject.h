#pragma once
// The project of the basic design module (module type "BD"): one filter in one step with one or
// more compartments, a feed given as a compound composition or an organics value, a regenerant
// with up to three dilutions (or a mixed regenerant), an optional conditioner and backwash.
#include <vnmod_bd/BDDesign.h>

#include <vnproject/IEXProject.h>

#include <vncore/Temperature.h>

#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bd
{

// The feed medium as the project keeps it; the temperature is stored in degC and shown in the
// display unit (0 kelvin, 1 degC, 2 degF).
struct BDFeedMedium
{
    wxString key;
    int32_t row = 0;
    wxString name;
    Temperature minimum{0.0, Temperature::Celsius}, maximum{0.0, Temperature::Celsius};
    Temperature temperature{20.0, Temperature::Celsius};
    int32_t displayUnit = Temperature::Celsius;
    double density = 1.0;
    double viscosity = 1.0;
    double toc = 0.0;
    bool manualDensity = false;
    bool manualViscosity = false;
};

class __attribute__((visibility("default"))) BDProject : public iex::IEXProject
{
public:
    BDProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~BDProject() override;

    bool Load() override;
    void CalculateDesign() override;
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;

    // Lays out step 1, filter 1 and its compartments; compartments added by a higher count get
    // their groups, existing values stay.
    void AllocateArrangement();

    std::vector<std::string> GetActiveMessagesFromGroup(int group) const;
    const BDDesign* GetDesign() const { return m_design.get(); }

    BDFeedMedium LoadFeedMediumFromDetails() const;
    void SaveFeedMediumToDetails(const BDFeedMedium& medium);

    bool IsFullInputMode() const { return GetText("project/feed.input.mode") == "INPUT_FULL"; }
    // Feed totals in mg/l, mmol/l and meq/l; the other four units 0.
    BDConcentrations GetFeedConcentration() const;
    Temperature GetBackwashTemperature() const { return {GetDouble("step/bw.temp", 1), Temperature::Celsius}; }

    // Detail access for step 1, filter 1 and compartment c (component 1); -1 where a level does not apply.
    double GetDouble(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    wxString GetText(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    bool GetBool(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    long GetLong(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    DetailData& Detail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                       int component = -1);
    int GetCompartmentCount() const { return static_cast<int>(GetLong("filter/compartment.count", 1, 1)); }
    long GetDilutionCount() const;
    bool IsRegenerationUsed() const;
    // The largest effluent concentration that makes sense: the feed total in the unit family of
    // the operating capacity (meq/l for "eq/l", else mg/l).
    double GetMaximumEffluentConcentration() const;

    // The regeneration sequence follows the regeneration and conditioning settings of step 1:
    // regenerant steps per dilution, one conditioning step; steps of other types stay as they are.
    void PruneRegenerationSteps();
    void AddRegenerationSteps();
    void UpdateRegenerationSteps();
    void UpdateConditioningSteps();
    void RemoveConditioningSteps();
    void BringSequenceInLine();
    // Stores the sequence's volume per medium (m3); empty and "REGSEQ_NONE" media are left out.
    void StoreRegSeqSums(const std::map<std::string, double>& sums);

    // Inputs the calculation brings in line before it builds the model.
    void LimitEffluentConcentration();
    void UpdatePressureDropCoefficients();
    void CopyOperatingCapacity();

    // The chemicals and resins the pages offer: regenerants for the feed input mode (kinds "A"
    // and "C" for a full input, "M" for organics), conditioners, resin names.
    std::vector<std::string> GetRegenerants() const;
    std::vector<std::string> GetConditioners() const;
    std::vector<std::string> GetResinNames() const;
    bool IsRegenerationOrConditioningUsed() const
    {
        return GetBool("step/use.regeneration", 1) || GetBool("step/use.conditioning", 1);
    }

    // A corrupt compartment count must not allocate without end.
    static constexpr int kMaxCompartments = 16;

    // The text form of a 16-byte identifier: bytes in stored order, upper-case hex, 8-4-4-4-12.
    static std::string MakeUuidText(const unsigned char bytes[16]);

private:
    std::vector<long> DoGetMsgsFlags() override;
    std::string DoGetInputMode() const override;
    // The feed composition and its medium as the shared feed-composition page reads and writes
    // them: the composition's values and totals, one "feedcompound" group per entry (ids 0, 1,
    // 2 ... in entry order) and the medium in the "feedcomposition" details.
    void DoSaveFeedMediumToDetails(const FeedMedium::Data& medium) override;
    void DoSaveFeedCompositionToDetails(const FeedComposition* composition) override;
    FeedComposition DoLoadFeedCompositionFromDetails() override;
    FeedMedium::Data DoLoadFeedMediumFromDetails() const override;
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;

    void AllocateProjectData();
    void InitializeNewProject();
    // Gives the numbers stored with a unit choice the unit their unit text names.
    void TakeStoredUnits();
    const BDMessageManager* ActiveMessages() const;

    std::unique_ptr<BDDesign> m_design;
};

// Builds a fresh model from the project's details and settings, and writes a run model back.
std::unique_ptr<BDDesign> MakeBDDesign(BDProject& project);
void StoreBDDesignResults(BDProject& project, const BDDesign& design);

} // namespace bd
