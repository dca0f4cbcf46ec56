#pragma once
// Builds the multistep calculation of an MS line (cation, anion and third chamber stacked in one
// vessel) from the project's details and writes its results back.

#include <vnmod_ve/VEDesignAdaptor.h>

#include <vneengine/Multistep.h>

#include <memory>
#include <string>
#include <vector>

namespace iex::ve
{

class VEMSDesignAdaptor : public VEBaseDesignAdaptor
{
public:
    // A chamber's step reads a resin name still to be initialised as its side's default resin;
    // only the chamber's resin takes the stored name.
    VEMSDesignAdaptor() { m_stepReadsDefaultResin = true; }
    std::unique_ptr<VEMSDesign> CreateConfig(VEBaseProject* project, const std::vector<Indices>& indices,
                                             bool flag) const;
    // Stores the run's results: the feeds, the plant totals, the vessel, and for each chamber
    // (step i with compartment i and component i) its step, chamber, resin and regeneration,
    // then its neutralisation, the costs and the message words.
    void WriteResults(VEBaseProject* project, VEMSDesign& design) const;
    static void WriteProjectResults(VEBaseProject* project, const VEMSDesignResult& result);
    // The vessel, at filter 1 of step 1.
    static void WriteFilterResults(VEBaseProject* project, const VEFilterUnitResult& vessel);
    static void WriteStepResults(VEBaseProject* project, const VEMSStepResult& result, int s);
    static void WriteCompartmentResults(VEBaseProject* project, const VEMSCompartmentResult& result, int s);
    // The resin of chamber `s` (its loads, volumes, bed heights, pressure drop and specific loads).
    static void WriteComponentResults(VEBaseProject* project, const VEMSComponentResult& result, int s);
    // The regeneration of chamber `s`: its injections, slow rinse, dilution volumes and amounts,
    // and the two blocking phases the step keeps.
    static void WriteStepComponentResults(VEBaseProject* project, const IEXStepComponentResult& result, int s,
                                          const VEMSStepResult& blocks);
    // A chamber left without a resin is named by the one the run took; a chosen one is kept.
    static void NameChamberResin(VEBaseProject* project, const VEMSComponentResult& result, int s);
    // The resin type of a chamber whose type is not stored: "SBA" for the anion chamber (step 2),
    // "SAC" for the others.
    static std::string DefaultResinType(int step);
    virtual ~VEMSDesignAdaptor() = default;

protected:
    static void WriteNeutralizationResults(VEBaseProject* project, const VEMSStepResult& result, int s);
    static void WriteCostResults(VEBaseProject* project, const VECostResult& cost);

    // Runs once per chamber when its resin and its regeneration have been read, before the
    // chamber is built from them: an adaptor for a vessel already in place gives the chamber its
    // resin volume and the regenerant level it is dosed with here.
    virtual void CompleteChamber(VEBaseProject* /*project*/, int /*step*/, VEMSStepConfig& /*step*/,
                                 IEXComponentConfig& /*resin*/, VEMSStepComponentConfig& /*regeneration*/) const
    {
    }
};

} // namespace iex::ve
