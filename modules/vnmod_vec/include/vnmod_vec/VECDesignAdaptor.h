#pragma once
// The check's adaptors: they read a check project once into the records its calculations work on
// (installed resin volumes, the regenerant as the user gives it) and write what only the check
// shows back. The single-line rating runs on VECDesign; a multistep vessel on the multistep
// calculation, whose chambers this adaptor completes with their installed resin and regenerant.

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECMSDesign.h>

#include <memory>
#include <vector>

namespace iex::vec
{

class VECDesignAdaptor : public iex::ve::VEDesignAdaptor
{
public:
    // The records of the project's single line. Throws std::invalid_argument, with a message
    // naming the entry, for a gross flow, installed volume or regenerant quantity the line
    // cannot be rated with. A plant dimensioning of a project being initialised
    // (plantDimension) lines every filter with the catalogue's rubber lining, not the entered one.
    std::unique_ptr<VECBaseConfig> CreateConfig(iex::ve::VEBaseProject* project,
                                                const std::vector<iex::ve::Indices>& indices,
                                                bool plantDimension = false) const;
    // The rating of the project's single line: its records, the check's message catalogue, the
    // cost calculator of the project's prices and the project's water.
    std::unique_ptr<VECDesign> CreateDesign(iex::ve::VEBaseProject* project,
                                            const std::vector<iex::ve::Indices>& indices,
                                            bool plantDimension = false) const;
    // The line's figures, then what only the check shows: the solution volume of every step's
    // regenerant and the safety factor each resin was rated with, where the next rating starts.
    void WriteResults(iex::ve::VEBaseProject* project, const VECDesignFinalResult& result,
                      const std::vector<iex::ve::Indices>& indices, VEDesign& line,
                      const std::vector<long>& messageFlags) const;

    // The limits and settings of the capacity model of the cation line (side 1), the anion line
    // (side 2) or the polisher (side 3; a VECCapacityCalculationParamtersPolisher).
    std::shared_ptr<VECCapacityCalculationParametersBase>
    CreateCapacityParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& indices, int side) const;
    // What every line's parameters share: the bed-height limits and the figures of the step's
    // regenerant (a blank one, or one marked for initialisation, is the side's default).
    std::shared_ptr<VECCapacityCalculationParametersBase>
    CreateBaseParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& indices) const;
    std::shared_ptr<VECCapacityCalculationParametersBase>
    CreateCationParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& indices) const;
    std::shared_ptr<VECCapacityCalculationParametersBase>
    CreateAnionParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& indices) const;
    // The cation rules on the polisher's own bed, with the polisher's process, the load behind the
    // strong-acid bed, its specific-flow limit and its start specific flow of the weak or the
    // strong resin.
    std::shared_ptr<VECCapacityCalculationParamtersPolisher>
    CreateCapacityCalculationBasePolisher(iex::ve::VEBaseProject* project, bool weak,
                                          const iex::ve::Indices& indices) const;

    // The records of the project's multistep vessel: its configuration, vessel, feed and, for
    // each of its three steps, the step, its chamber with the installed resin and the regeneration
    // whose regenerant, in the form the user gives it, is dosed on that resin. Throws
    // std::invalid_argument, naming the chamber, for a missing installed volume or a regenerant
    // quantity that cannot be dosed.
    std::unique_ptr<VECMSDesign> CreateMSDesign(iex::ve::VEBaseProject* project,
                                                const std::vector<iex::ve::Indices>& indices, bool flag) const;
    // The parts of CreateMSDesign, each for the project and step i (1 cation, 2 anion, 3
    // polishing chamber). The line's entries are read once for the vessel being built, so no entry
    // is read, and no default taken, twice; a part called on its own reads them for that call.
    // The vessel's configuration: the gross flow pair and fixed-flow flag of the line's plant
    // values, whether the diameter may be calculated.
    VECMSConfig CreateMSBaseConfig(iex::ve::VEBaseProject* project, const std::vector<iex::ve::Indices>& indices) const;
    VECMSFilterConfig MSFilterConfig(iex::ve::VEBaseProject* project) const;
    // Step i as the line's step reads it, with its settling and backwash as entered, the lower
    // bed-height limit and the regenerant form.
    VECMSStepConfig MSStepConfig(iex::ve::VEBaseProject* project, int step) const;
    VECMSCompartmentConfig MSCompartmentConfig(iex::ve::VEBaseProject* project, int step) const;
    std::shared_ptr<VECMSStepComponentConfig> MSStepComponentConfig(iex::ve::VEBaseProject* project, int step) const;
    // The chamber's resin with its installed volume and expansion rate.
    VECComponentInput CreateMSComponentInput(iex::ve::VEBaseProject* project, int step) const;
    // The level the chamber's regenerant, in the form the user gives it, doses on its resin; the
    // three forms go into the step.
    void DoseMSChamber(iex::ve::VEBaseProject* project, int s, VECMSStepConfig& step,
                       VECMSStepComponentConfig& regeneration, double installedVolume) const;
    // The vessel's figures, then what only the check shows: the solution volume of every chamber's
    // regenerant and the safety factor each chamber was rated with, where the next rating starts.
    void WriteMSResults(iex::ve::VEBaseProject* project, VECMSDesign& design) const;
    // The parts of WriteMSResults, each writing its record's details: the vessel's totals, the
    // vessel, and step s's figures, chamber, resin and regeneration.
    void WriteMSProjectResults(iex::ve::VEBaseProject* project, const VECMSDesignResult& result) const;
    void WriteMSFilterResults(iex::ve::VEBaseProject* project, const VECMSFilterResult& result) const;
    void WriteMSStepResults(iex::ve::VEBaseProject* project, const VECMSStepData& step, int s) const;
    void WriteMSCompartmentResults(iex::ve::VEBaseProject* project, const VECMSCompartmentResult& result,
                                   int s) const;
    void WriteMSComponentResults(iex::ve::VEBaseProject* project, const VEMSComponentResult& result, int s) const;
    void WriteMSStepComponentResults(iex::ve::VEBaseProject* project, const VECMSStepComponent& regeneration,
                                     int s) const;

private:
    // The line's entries as read for the vessel being built, while a build (or a part called on
    // its own) runs; the outermost one forgets them when it ends.
    struct MSLineRead
    {
        const iex::ve::VEBaseProject* project = nullptr;
        std::vector<iex::ve::Indices> indices;
        std::unique_ptr<VEBaseConfig> line;
        // Each chamber's cycle-rinse flow as entered, or the gross flow where it still waits for
        // its first value (the line's build consumes that mark).
        std::vector<double> cycleFlows;
        // Each chamber's cycle-rinse time likewise: as entered, or the module's where it still
        // waits for its first value, also for a chamber without a cycle rinse.
        std::vector<double> cycleTimes;
        // Whether each chamber's silica end point ("step/wqsio2") takes the module's general
        // default: waiting for its first value, or 0 (the line's build consumes that mark).
        std::vector<bool> silicaDefaults;
        int depth = 0;
    };
    class MSReadScope;
    // The line read once for the project (with its indices, or the project's own when none are
    // given). Throws std::invalid_argument for an arrangement without three steps.
    const VEBaseConfig& MSLine(iex::ve::VEBaseProject* project, const std::vector<iex::ve::Indices>* indices) const;
    // Step i's line step, its step number and its chamber in the shared vessel.
    const VEStepConfig& MSLineStep(iex::ve::VEBaseProject* project, int step) const;
    int MSStepNumber(iex::ve::VEBaseProject* project, int step) const;
    const VECompartmentInput& MSCell(iex::ve::VEBaseProject* project, int step) const;

    mutable MSLineRead m_msRead;
};

} // namespace iex::vec
