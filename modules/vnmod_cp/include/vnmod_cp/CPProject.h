#pragma once
// The project of the condensate-polishing module (module type "CP"): the mixed bed of the
// mixed-bed module, designed for the returned condensate, with an optional primary strong-acid
// cation filter ahead of it that takes the conditioning agent (ammonia or an amine) off the water.
// The primary filter's slip is the bed's cation load and a share of its resin capacity the
// bed's cation capacity; the plant is priced and checked as a whole, with the polisher's own
// message catalogue.
#include <vnmod_cp/CPPrimaryCation.h>
#include <vnmod_mb/MBProject.h>

#include <vncommon/messages/CPMessages.h>
#include <vncommon/messages/MessageManager.h>

#include <memory>
#include <string>
#include <vector>

namespace iex::cp
{

class CPDesign;
class CPDesignAdaptor;
class CPPrimSacStep;

using CPMessageManager = messages::MessageManager<CPMessages, CPMessageGroups>;

class __attribute__((visibility("default"))) CPProject : public iex::mb::MBProject
{
public:
    CPProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    // The design of the last calculation goes first, then the messages its checks set.
    ~CPProject() override;

    // The mixed bed's loading; then the run time: a new project's bed step carries the plant's, a
    // stored one that does not yet carry it in its steps is handed it and calculated at once.
    bool Load() override;

    // The primary filter's capacity, the mixed bed behind it, then the primary filter on the
    // same condensate, the costs of both and the checks.
    void CalculateDesign() override;

    // Every design calculation works out the plant's costs: nothing is left to do here, and the
    // cost page recalculates through the design calculation.
    void CalculateCost() override {}

    bool UsesPrimaryCation() const { return GetBool("arrangement/use.primary.cation"); }

    // The polisher's design, built by its adaptor: the mixed bed's with the primary filter as a
    // step of its own.
    std::unique_ptr<MBDesign> CreateNewBedDesign() override;
    // The polisher's cost result written into the cost details.
    void SaveDesignCosts(MBDesign& design) override;
    // The plant's run time is the mixed bed's step's (step 1), which the primary filter's step
    // takes when it has none of its own.
    int RunTimeStep() const override { return 1; }
    double PlantRunTime() const { return GetDouble("step/lz", 1); }
    // The polisher's capacity models carry the process ("MB" for the bed's resins); a cation
    // resin's is named after the conditioning agent it takes up ("nk." and the agent's key).
    std::pair<std::string, std::string> CapacityModelOf(int component, const std::string& function) const override;
    // The bed's cation resin is rated by the cation leakage its step permits and the resistivity
    // it is run to; the anion resin by the mixed bed's own parameters.
    std::vector<std::string> CapacityParametersOf(int component) const override;
    // "nk." followed by the key of the condensate's conditioning agent (empty: none).
    std::string CationCapacityFunction() const;
    // The primary filter is step 2 of the project data (the mixed bed step 1), with filter 1,
    // compartment 1, resin component 1 and step component 1: its details by key ("step/lz",
    // "filter/d", "compcomp/vol", "stepcomp/rm" ...), the indexes following the key's group.
    static constexpr int kPrimaryStep = 2;
    static void PrimaryIndexes(const wxString& key, int& step, int& filter, int& compartment, int& component);
    DetailData* PrimaryDetail(const wxString& key);
    const DetailData* PrimaryDetail(const wxString& key) const;
    double PrimaryDouble(const wxString& key) const;
    wxString PrimaryText(const wxString& key) const;
    bool PrimaryBool(const wxString& key) const;
    const CPPrimaryCationResult& GetPrimaryResult() const { return m_primary; }
    // The primary step's own record of the last calculation: its water and the ions of its waste.
    const IEXStepResult& GetPrimaryStepResult() const { return m_primaryStep; }
    // Hints of the polisher's own inputs (the mixed bed's stay with its design).
    const std::vector<std::string>& GetPolisherMessages() const { return m_messages; }

    // The line of the cost details that prices a resin of the plant: the cost page lists the
    // plant's distinct resins in name order (0: the plant has no such resin).
    int ResinCostLine(const wxString& resin) const;
    // The line that prices the primary filter's resin.
    int PrimaryResinCostSlot() const;

    // The acid that regenerates the primary filter (hydrochloric acid when none is named).
    std::string PrimaryAcid() const;
    // Its concentration as delivered (%), as the step holds it (the catalogue's for the acid).
    double PrimaryAcidSupplyConcentration() const;
    // Another acid: the inputs that follow the acid go back to "not given", so that the new
    // acid's catalogue values come in with the next calculation.
    void SetPrimaryAcid(const wxString& acid);

    // Exchangeable cations of the condensate as the design treats it (meq/l, ammonia included).
    double CationLoad() const;
    // Those of them that are hardness and metals (meq/l).
    double HardnessLoad() const;

    // The polisher has no page of its own for the design kind: the plant's flow and run time
    // stand with the resins, and the mixed bed's later pages come one place earlier.
    long PageStatus(long mixedBedStatus) const override
    {
        return mixedBedStatus >= 3 ? mixedBedStatus - 1 : mixedBedStatus;
    }

    // Messages of the polisher's catalogue: all active ones in display order, or the active ones
    // of a group of the catalogue in the group's order (none for a group it does not hold). A page
    // of the mixed bed asks with its own group, which is mapped onto the polisher's group of the
    // same page.
    std::vector<std::string> GetActiveMessages() const override;
    std::vector<std::string> GetActiveMessagesFromGroup(int group) const override;
    std::vector<std::string> GetPageMessages(int mixedBedGroup) const override;
    const CPMessageManager& GetCPMessageManager() const { return *m_cpMessages; }

    // Clears the messages of the pages of the selector: 0 the water analysis (group 0), 1 the
    // resins (group 1), 2 the dimensioning (groups 2 and 3), 3 the regeneration (group 4); any
    // other selector clears nothing.
    void ResetMessages(int selector);
    // Clears every message of the group; a group the catalogue does not hold changes nothing.
    void ResetMsgGroup(int group);
    // Makes the message active.
    void SetMsg(int id);
    // The water-analysis checks of one water: its balance (only where sodium or chloride was
    // added to balance it), organic substances and silica.
    void SetMessagesAnalysis(int liquid);
    // The design's checks, run after each design: every message is cleared, then the regenerants,
    // filters, compartments and resins of both steps, the bed's anion resin and the steps' net
    // water set what their results call for.
    void SetMessagesDesign();

    // The acid level (g/l) the catalogue regenerates the primary resin at with the acid.
    double PrimaryCatalogueLevel(const std::string& acid) const;

private:
    // The adaptor builds the design from the polisher's state of the calculation (the primary
    // resin's capacity, whether the filter is sized) and notes what the cost data lack.
    friend class CPDesignAdaptor;

    void ArrangementAllocated() override;
    // The polisher keeps its message flags itself: a loaded project holds no design until it is
    // calculated, so that loading neither builds nor fails on one.
    bool DesignsOnLoad() const override { return false; }
    bool RelaysStoredProject() const override { return false; }
    // The polisher's bed is always the standard mixed bed (with its primary filter or without).
    bool HasOneDesignKind() const override { return true; }
    // The polisher's own defaults of both steps, not the standard mixed bed's.
    void InitializeNewSteps() override;
    // A new polisher keeps the catalogue's currency and rate.
    void InitializeNewCurrency() override {}
    // The polisher's resin ratio is always an entry of the resins page.
    bool KeepsEnteredRatio() const override { return true; }
    // A new project's defaults of the bed's step and of the primary filter's step.
    void InitMixedBedStep();
    void InitPrimaryCationStep();
    void CompleteStoredPrimaryInputs();
    void MoveStoredPrimaryValues();
    void HandOverRunTime();
    // The primary filter's "step/neutral" from the catalogue's setting "primsac.neutralization".
    void ApplyPrimaryNeutralization();
    // Moves a run time the project holds at the plant into the bed's step (and the primary
    // filter's, with primary); false when it holds none.
    bool MoveRunTimeToSteps(bool primary);
    std::vector<long> DoGetMsgsFlags() override;
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;
    void DoLoadMsgsFlags() override;
    template <std::size_t N> double CationSum(const char* const (&ions)[N]) const;
    // Throws std::invalid_argument when the primary filter has no resin.
    void CheckPrimaryResin() const;
    double PrimarySafetyFactor() const;
    // The primary filter's acid level (g/l) as entered.
    double PrimaryLevel() const;
    void FollowMixedBedCycleRinse();
    void FollowMixedBedAcidStrength();
    // The primary filter's safety factor and second dilution as a calculation with the filter
    // takes them (a factor of 1 for none, no second dilution without a progressive regeneration).
    void NormalisePrimaryInputs();
    void CalculatePrimary();
    void SavePrimary();
    void SaveBedStepMargins();
    void Evaluate();
    // The checks of a step's regenerant, filter, compartment and resin against the catalogue's
    // limits of the step's process ("GS" the primary filter, "MB" the bed); each only ever sets
    // its messages.
    void SetMessagesStepComponent(int step, int index, const std::string& process);
    void SetMessagesFilter(int step, const std::string& process);
    void SetMessagesCompartment(int step);
    void SetMessagesComponent(int step, int index);
    // A result of a step of the project (its filter, compartment and resin or regenerant "index"
    // as the key's group asks); no number (NaN) or an empty text when the project does not hold it.
    double StepValue(const wxString& key, int step, int index = 1) const;
    std::string StepText(const wxString& key, int step, int index = 1) const;
    std::string Expand(std::string text) const;

    CPPrimaryCationResult m_primary;
    IEXStepResult m_primaryStep;
    std::vector<std::string> m_messages;
    std::unique_ptr<CPMessageManager> m_cpMessages;
};

} // namespace iex::cp
