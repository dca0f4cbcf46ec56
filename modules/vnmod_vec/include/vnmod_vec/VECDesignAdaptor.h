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
    // cannot be rated with.
    std::unique_ptr<VECBaseConfig> CreateConfig(iex::ve::VEBaseProject* project,
                                                const std::vector<iex::ve::Indices>& indices) const;
    // The rating of the project's single line: its records, the check's message catalogue, the
    // cost calculator of the project's prices and the project's water.
    std::unique_ptr<VECDesign> CreateDesign(iex::ve::VEBaseProject* project,
                                            const std::vector<iex::ve::Indices>& indices) const;
    // The line's figures, then what only the check shows: the solution volume of every step's
    // regenerant and the safety factor each resin was rated with, where the next rating starts.
    void WriteResults(iex::ve::VEBaseProject* project, const VECDesignFinalResult& result,
                      const std::vector<iex::ve::Indices>& indices, VEDesign& line,
                      const std::vector<long>& messageFlags) const;

    // The limits and settings of the capacity model of the cation line (side 1), the anion line
    // (side 2) or the polisher (side 3; a VECCapacityCalculationParamtersPolisher).
    std::shared_ptr<VECCapacityCalculationParametersBase>
    CreateCapacityParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& indices, int side) const;

    // The records of the project's multistep vessel: its configuration, vessel, feed and, for
    // each of its three steps, the step, its chamber with the installed resin and the regeneration
    // whose regenerant, in the form the user gives it, is dosed on that resin. Throws
    // std::invalid_argument, naming the chamber, for a missing installed volume or a regenerant
    // quantity that cannot be dosed.
    std::unique_ptr<VECMSDesign> CreateMSDesign(iex::ve::VEBaseProject* project,
                                                const std::vector<iex::ve::Indices>& indices, bool flag) const;
    // The parts of CreateMSDesign. The vessel's configuration: the gross flow pair and fixed-flow
    // flag of the line's plant values, whether the diameter may be calculated.
    VECMSConfig CreateMSBaseConfig(iex::ve::VEBaseProject* project, const VEBaseConfig& line) const;
    VECMSFilterConfig MSFilterConfig(iex::ve::VEBaseProject* project, int firstStep) const;
    // Step s as the line's step reads it, with the lower bed-height limit and the regenerant form.
    VECMSStepConfig MSStepConfig(iex::ve::VEBaseProject* project, const VEStepConfig& line, double runTime) const;
    VECMSCompartmentConfig MSCompartmentConfig(const VECompartmentInput& cell, int s) const;
    std::shared_ptr<VECMSStepComponentConfig> MSStepComponentConfig(iex::ve::VEBaseProject* project,
                                                                    const VEStepConfig& line,
                                                                    const VECComponentInput& resin, int s) const;
    // The chamber's resin with its installed volume and expansion rate.
    VECComponentInput CreateMSComponentInput(iex::ve::VEBaseProject* project, const VECompartmentInput& cell,
                                             int s) const;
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
};

} // namespace iex::vec
