#pragma once
// Builds the multistep calculation of an MS line (cation, anion and third chamber stacked in one
// vessel) from the project's details and writes its results back.

#include <vnmod_ve/VEDesignAdaptor.h>

#include <vneengine/Multistep.h>

#include <memory>
#include <vector>

namespace iex::ve
{

class VEMSDesignAdaptor : public VEBaseDesignAdaptor
{
public:
    std::unique_ptr<VEMSDesign> CreateConfig(VEBaseProject* project, const std::vector<Indices>& indices,
                                             bool flag) const;
    void WriteResults(VEBaseProject* project, VEMSDesign& design) const;
    // The resin of chamber `s` (its loads, volumes, bed heights, pressure drop and specific loads).
    static void WriteChamberResinResults(VEBaseProject* project, const VEMSComponentResult& result, int s);
    virtual ~VEMSDesignAdaptor() = default;

protected:
    // Runs once per chamber when its resin and its regeneration have been read, before the
    // chamber is built from them: an adaptor for a vessel already in place gives the chamber its
    // resin volume and the regenerant level it is dosed with here.
    virtual void CompleteChamber(VEBaseProject* /*project*/, int /*step*/, VEMSStepConfig& /*step*/,
                                 IEXComponentConfig& /*resin*/, VEMSStepComponentConfig& /*regeneration*/) const
    {
    }
};

} // namespace iex::ve
