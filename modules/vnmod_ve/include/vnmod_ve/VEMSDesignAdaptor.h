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
};

} // namespace iex::ve
