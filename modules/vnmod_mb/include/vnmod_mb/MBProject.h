#pragma once
// The project of the mixed-bed module (module type "MB") for its three design kinds, chosen by
// arrangement/type: "MB" designs a new mixed bed, "MBCHECK" rates an installed one from its resin
// volumes, "RTUMB" sizes a ready-to-use (exchangeable) unit. It lays out its data tree, fills a
// new project and a new arrangement with the catalogue's defaults, builds and runs the design of
// its kind, writes the results back and keeps the design's hints and warnings.
#include <vnproject/IEXProject.h>
#include <vnproject/groups/ArrangementAllocator.h>

#include <vncommon/messages/MBMessages.h>
#include <vncommon/messages/MessageManager.h>

#include <wx/string.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IEXDesign;
class MBDesign;
class MBStep;
struct MBStepConfig;
struct MBConfig;
class IIEXCostCalculator;
class MBComponent;
struct MBComponentConfig;
class MBCompartment;
struct MBCompartmentConfig;
using MBMessageManager = messages::MessageManager<MBMessages, MBMessageGroups>;

namespace iex::mb
{

class __attribute__((visibility("default"))) MBProject : public iex::IEXProject
{
public:
    MBProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~MBProject() override;

    bool Load() override;
    void CalculateDesign() override;
    LiquidData GetProductWater() override;
    double GetProductWaterFlow() override;

    // Design kind: "MB", "MBCHECK" or "RTUMB" (empty without the detail).
    wxString GetArrangementType() const;
    void AllocateArrangement();
    // After the user chose another design kind: the data tree is laid out anew with the
    // arrangement's defaults.
    void ChangeArrangement();

    // Runs the design and returns the volume ratio of the two resins it gave.
    virtual double CalculateRatio();

    // The anion / cation resin volume ratio against its recommended band, and the safety factor
    // of the short resin that would bring it in. The search runs the design a bounded number of
    // times; the project's factors and results are left as they were.
    struct RatioProposal
    {
        bool outside = false;   // the ratio lies outside the band and may be corrected
        bool reachable = false; // the proposed factor brings it into the band
        int component = 0;      // 1 cation, 2 anion: the resin whose factor is raised
        double ratio = 0.0, minimum = 0.0, maximum = 0.0;
        double currentFactor = 0.0, proposedFactor = 0.0;
    };
    RatioProposal ProposeRatioSafetyFactor(double minimum, double maximum);

    // Another regenerant of the cation resin: its catalogue level and strength as supplied, then
    // the dilution rule (sulphuric acid is injected progressively); the resin's regeneration
    // temperature stays.
    // The cation resin's new acid with its catalogue values; a filter ahead of the bed that takes
    // the same acid (step "leadStep", 0 for none) has its dilutions set first, then the bed.
    void ChangeCationRegenerant(const wxString& regenerant, int leadStep = 0);
    // Sulphuric acid may be injected in two dilutions, the weak one first so that calcium
    // sulphate does not precipitate in the bed; every other acid in one. `forceProgressive`
    // switches sulphuric acid to two dilutions, `reset` reloads concentrations and the first
    // dilution's share (from the feed's calcium share) from the catalogue. step: the step whose
    // cation resin it is (a filter ahead of the bed is regenerated with the bed's acid).
    void UpdateCationDilution(bool forceProgressive, bool reset, int step = 1);
    // The first dilution's share of a progressive regeneration that the catalogue's table gives
    // at the feed's calcium share (0: none).
    double TabulatedFirstPortion() const;
    void InitBackwashVelocity();
    // The current design when it is a regenerated bed's (a new bed or a check); none before the
    // first design and for a ready-to-use unit.
    MBDesign* GetDesign();
    // The design of a new bed, built by the module's adaptor; a module built on the mixed bed
    // builds its own design around the mixed bed's calculation.
    virtual std::unique_ptr<MBDesign> CreateNewBedDesign();
    // The catalogue function and process of a resin's capacity model: component 1 the cation
    // resin, 2 the anion resin; function "nk" or "nk.sio2".
    virtual std::pair<std::string, std::string> CapacityModelOf(int component, const std::string& function) const;
    // The parameters a resin's "nk" model is given, by name (component 1 the cation resin, 2 the
    // anion resin): a mixed bed's end points, regeneration level, sulphate share and temperature.
    virtual std::vector<std::string> CapacityParametersOf(int component) const;
    // The design's costs into the cost details; a module that prices its plant by its own rule
    // writes its own result.
    virtual void SaveDesignCosts(MBDesign& design);
    // Where the plant's run time is kept: the project's "project/lz" (step -1), or "step/lz" of
    // the step a module built on the mixed bed keeps it in. The design reads and writes it
    // there, and the pages show it from there.
    virtual int RunTimeStep() const { return -1; }
    wxString RunTimeKey() const { return RunTimeStep() < 0 ? wxString("project/lz") : wxString("step/lz"); }

    // The project status a mixed-bed page stands for: its place in the module's page list (the
    // project window opens that many pages of a stored project). A module that puts pages of its
    // own among the mixed bed's moves the later ones on.
    virtual long PageStatus(long mixedBedStatus) const { return mixedBedStatus; }

    // Messages of the current design.
    virtual std::vector<std::string> GetActiveMessages() const;
    virtual std::vector<std::string> GetActiveMessagesFromGroup(int group) const;
    // The messages a page of the mixed bed shows for its group; a module that runs its project on
    // these pages with a catalogue of its own maps the group onto it.
    virtual std::vector<std::string> GetPageMessages(int group) const;
    std::vector<long> GetMessagesBitFlags() const;
    void SetMessage(MBMessages id, bool active = true);

    // Detail access (a missing detail reads as 0 or empty; Detail throws for one).
    double GetDouble(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    bool GetBool(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    wxString GetText(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    DetailData& Detail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                       int component = -1);
    // A master-data setting of the module (the names are always bound parameters of the query).
    DetailData GetSetting(const std::string& name, const std::string& regenerant = "-",
                          const std::string& resin = "-", const std::string& process = "-") const;
    double Setting(const std::string& name, const std::string& regenerant = "-", const std::string& resin = "-",
                   const std::string& process = "-") const;

    static std::string MakeUuidText(const unsigned char bytes[16]);

private:
    void CalculateCost() override { CalculateDesign(); }
    std::vector<long> DoGetMsgsFlags() override { return GetMessagesBitFlags(); }
    void DoLoadMsgsFlags() override;

protected:
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;
    // After the data tree is laid out (loaded or anew): a module built on the mixed bed adds the
    // steps of its own.
    virtual void ArrangementAllocated() {}
    // Whether loading ends with a design of the loaded data (its message flags then live in it);
    // a module that keeps its own messages builds its first design with its first calculation.
    virtual bool DesignsOnLoad() const { return true; }
    // A new project's defaults of its steps, set before its waters are initialised; a module
    // built on the mixed bed sets its own instead.
    virtual void InitializeNewSteps() { ApplyArrangementDefaults(); }
    // Whether a stored project is laid out anew for the kind it holds and read again over that
    // kind's defaults; a module with a loading of its own completes the stored tree instead.
    virtual bool RelaysStoredProject() const { return true; }
    // Whether the module designs the standard mixed bed only, with no check or ready-to-use kind.
    virtual bool HasOneDesignKind() const { return false; }
    void ApplyArrangementDefaults();
    // A new project's currency: the user's, at its rate from the project database; a module
    // whose new project keeps the catalogue's currency leaves it.
    virtual void InitializeNewCurrency();
    // Whether the design takes the resin ratio as the engineer typed it, whatever the "Manual
    // ratio input" switch says; a module whose page has no such switch keeps every typed ratio.
    virtual bool KeepsEnteredRatio() const { return false; }
    // Drops the design of the last calculation (a module destroys it before what it was checked
    // against).
    void DropDesign();

private:
    void LoadDefaultDetailGroups();
    void StandInForResinsTheCatalogueLacks();
    void InsertDefaultLiquids();
    void InitializeNewProject();
    void InitializeFastRinseVolume();
    double DefaultRatio() const;
    void CreateDesign();
    void SaveDesign();
    void ApplyMessageFlags(const std::vector<long>& words);

    std::unique_ptr<IEXDesign> m_design;
    std::unique_ptr<ArrangementAllocatorBase> m_allocator;
    std::vector<long> m_storedFlags;
};

// The indexes (step, filter, compartment, component) of a detail of a step with one filter, one
// compartment, one resin and one step component: those its group ("step/", "filter/",
// "compartment/", "compcomp/", "stepcomp/") is kept under; all -1 for a step below 1.
std::array<int, 4> SingleFilterStepIndexes(const wxString& key, int step);

} // namespace iex::mb

// Allocator of the data tree of a design kind (none for an unknown kind).
std::unique_ptr<ArrangementAllocatorBase> MakeArrangementAllocator(IEXProjectData* data, const wxString& moduleType);
// The design of the project's kind, built from its details, and the writer of its results.
std::unique_ptr<IEXDesign> CreateMixedBedDesign(iex::mb::MBProject& project);
void SaveMixedBedDesign(iex::mb::MBProject& project, IEXDesign& design);
