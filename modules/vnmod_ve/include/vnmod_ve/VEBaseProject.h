#pragma once
// The project of a demineralization line: a cation, an anion and an optional polisher step (CAP)
// or a multistep line in one vessel (MS). The base identifies the arrangement from the
// arrangement details, lays out the data tree and tells every other part where the details of
// each resin live.

#include <vnproject/IEXProject.h>

#include <wx/string.h>

#include <string>
#include <utility>
#include <vector>

class StepData;

namespace iex::ve
{

// Where the details of one treatment line live: the step and, for the first (weak or only)
// and second (strong) resin of the line, filter, compartment and component numbers.
struct Indices
{
    int step = -1;
    int filter1 = -1, compartment1 = -1, component1 = -1;
    int filter2 = -1, compartment2 = -1, component2 = -1;
};

class __attribute__((visibility("default"))) VEBaseProject : public iex::IEXProject
{
public:
    VEBaseProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                  const LoggerRef& logger);
    ~VEBaseProject() override;

    bool Load() override;
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;
    void CalculateDesign() override;
    void CalculateCost() override = 0;

    virtual void PlantDimension(bool flag);
    void FilterDimension(bool flag);
    void RegenerationSequence();
    void SetPreCalculateConfigOptions();

    // Arrangement identification
    void IdentifyArrangement();
    wxString GetConfigC() const { return m_configC; }
    wxString GetConfigA() const { return m_configA; }
    wxString GetConfigP() const { return m_configP; }
    wxString GetProcessC() const { return m_processC; }
    wxString GetProcessA() const { return m_processA; }
    wxString GetProcessP() const { return m_processP; }
    std::string GetProcess(int side) const;
    std::string GetResinKind(int side) const;
    wxString GetConfig(int side) const;
    bool HasWAC() const { return m_hasWAC; }
    bool HasSAC() const { return m_hasSAC; }
    bool HasWBA() const { return m_hasWBA; }
    bool HasSBA() const { return m_hasSBA; }
    bool HasPolisher() const { return m_hasPolisher; }
    bool IsLayeredC() const { return m_isLayeredC; }
    bool IsLayeredA() const { return m_isLayeredA; }
    bool IsTwoFilterC() const { return m_isTwoFilterC; }
    bool IsTwoFilterA() const { return m_isTwoFilterA; }
    bool IsCapProcess() const { return m_isCapProcess; }
    bool IsMsProcess() const { return m_isMsProcess; }
    bool IsCompound(int side) const;
    bool IsTwoFiltered(int side) const;
    bool IsLayered(int side) const;
    bool IsLiftBed(int side) const;
    bool UseDecarbonater() const;
    bool IsDecarbonaterAfterWBA() const;
    int GetIndex(int code) const;
    std::vector<Indices> GetIndices() const;
    void GetMinMaxCounts(const wxString& side, int& minFilters, int& minCompartments, int& maxFilters,
                         int& maxCompartments) const;
    void SetIfZero(DetailData* detail, double value) const;
    // The active messages of a page's group (groups run in page order: analysis, arrangement,
    // resins, plant, filter, regeneration sequence, costs, plant overview).
    virtual std::vector<std::string> GetPageMessages(int group) const;
    // A message text in the user's language with its placeholders ("$(name)", "$(name,min)",
    // "$(name,max)", "$(name,unit)") filled from the catalogue in the display units.
    std::string FillPlaceholders(const std::string& english) const;
    // Clears the messages of a page's group where the project keeps them by group.
    virtual void ResetPageMessages(int) {}
    // The safety factor a new resin of the side (1 cation, 2 anion, 3 polisher) starts with.
    double GetDefaultSafetyFactor(int side) const;
    // The resin of an arrangement position: the one chosen for it, or, while none is, the
    // catalogue's default resin of its kind, which the calculation takes then (empty when the
    // position is not in the line or the catalogue names none).
    wxString GetResinNameOrDefault(int position) const;
    // A resin of the line the catalogue does not hold gives way to the one a position without a
    // resin name is designed with, held as a change of resin.
    void StandInForResinsTheCatalogueLacks();
    // True for a project that rates an installed line: its resin volumes are entered, its run
    // time follows from them.
    virtual bool RatesInstalledLine() const { return false; }
    // True once after a calculation changed safety factors to correct the volume ratio of a
    // weak and a strong resin: the plant page tells the user and the note is gone.
    virtual bool TakeSafetyFactorNote() { return false; }
    void SetShFlags(int step, int filter, int compartment, double low, double high)
    {
        DoSetShFlags(step, filter, compartment, low, high);
    }

    // Allocation and initialisation of the line
    void AllocateArrangement(bool reset, bool resetFeeds);
    void InitializeArrangement();
    void InitializeFilter();
    void InitializeCompartment(const wxString& side, const wxString& resin, const wxString& process, int step,
                               int filter, int compartment, bool layered);
    void InitializeRegenerationSequence();
    void EndPointsNeedInit();
    // Safety factors and end points that are still 0 get the catalogue's defaults, which a
    // design calculation would take; a check shows them before its first rating.
    void InitializeEntryDefaults();
    // The resin a step's permissible end points belong to: its strong resin, else its weak one,
    // as chosen, else the catalogue's default.
    std::string EndPointResin(int step) const;
    // Fills the regeneration and rinse inputs of a line that are still 0 with the catalogue's
    // defaults (the marks of a changed arrangement stay: its first calculation takes the same).
    void ShowRegenerationDefaults();

    // Detail access (a missing detail reads as 0 or empty; writing one throws).
    double GetDouble(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    long GetLong(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    bool GetBool(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    wxString GetText(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    DetailData& Detail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                       int component = -1);
    // A master-data setting of this module as a double; a resin or process without a row of its
    // own takes the row without it, as the design does; 0 when there is none.
    double Setting(const std::string& name, const std::string& regenerant = "-",
                   const std::string& resin = "-", const std::string& process = "-") const;

    // Text of a new project identifier: 16 bytes as upper-case hex with dashes after bytes 4, 6, 8, 10.
    static std::string MakeUuidText(const unsigned char bytes[16]);

protected:
    Indices CreateIndices(int position) const;
    Indices CreateIndicesPolisher() const;
    LiquidData CalculateEndWater(double factor);
    void InitPlanDimension();
    void CreateDesign() { DoCreateDesign(); }
    void PlantDimensionCapProcess(bool flag) { DoPlantDimensionCapProcess(flag); }
    void PlantDimensionMultiStepProcess(bool flag) { DoPlantDimensionMultiStepProcess(flag); }
    void DoLoadMsgsFlags() override;

    bool m_isCapProcess = false;
    bool m_isMsProcess = false;
    wxString m_configC, m_configA, m_configP;
    wxString m_processC, m_processA, m_processP;
    bool m_isLayeredC = false;
    bool m_isLayeredA = false;
    bool m_isTwoFilterC = false;
    bool m_hasWAC = false;
    bool m_hasSAC = false;
    bool m_isTwoFilterA = false;
    bool m_hasWBA = false;
    bool m_hasSBA = false;
    bool m_hasPolisher = false;
    std::vector<int> m_stepIndices = std::vector<int>(5, -1);
    std::vector<int> m_filterIndices = std::vector<int>(5, -1);
    std::vector<int> m_compartmentIndices = std::vector<int>(5, -1);
    std::vector<int> m_componentIndices = std::vector<int>(5, -1);
    int m_filterCount = 0;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;

    virtual void DoCreateDesign() = 0;
    virtual void DoSetShFlags(int step, int filter, int compartment, double low, double high) = 0;
    virtual void DoPlantDimensionCapProcess(bool flag) = 0;
    virtual void DoPlantDimensionMultiStepProcess(bool flag) = 0;
    virtual void DoSetMessagesBitFlags(std::vector<long> words) = 0;
    virtual void DoInitializeOverrun() = 0;

    void SetSideIndices(int side);
    void SetPosition(int position, int step, int filter, int compartment, int component);
    void AllocateLiquid(int id);
    StepData* AllocateStep(bool reset, int side);
    void AllocateSingleResinStep(bool reset, int side);
    void AllocateCompoundFilter(bool reset, int side);
    void AllocateTwoFilterStep(bool reset, int side);
    void AllocateMultiStep(bool reset);
    void InitializeStepRegenerant(StepData* step, const wxString& kind);
    void InitializeRegenerationComponent(int step, int component);
    void AddResin(bool reset, int side, int step, int filter, int compartment, int component,
                  const wxString& resin, bool newFilter);
    void InitializeProjectIdentity();
    void CopyContactData();
    void InitializeFeedOrigin();
};

} // namespace iex::ve
