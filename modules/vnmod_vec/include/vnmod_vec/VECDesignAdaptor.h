#pragma once
// The check's adaptors: they read a check project once into the records its calculations work on
// (installed resin volumes, the regenerant as the user gives it) and write what only the check
// shows back. The single-line rating runs on VECDesign; a multistep vessel on the multistep
// calculation, whose chambers this adaptor completes with their installed resin and regenerant.

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnmod_ve/VEMSDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>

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
};

class VECMSDesignAdaptor : public iex::ve::VEMSDesignAdaptor
{
public:
    // The vessel's calculation with every chamber's installed resin and the level its regenerant
    // gives on it; the quantities of each chamber are kept for WriteResults.
    std::unique_ptr<VEMSDesign> CreateConfig(iex::ve::VEBaseProject* project,
                                             const std::vector<iex::ve::Indices>& indices, bool flag) const;
    void WriteResults(iex::ve::VEBaseProject* project, VEMSDesign& design) const;
    // The three forms of each chamber's regenerant (chambers 1 to 3) of the last CreateConfig.
    const std::vector<RegenerantQuantities>& GetRegenerantQuantities() const { return m_quantities; }

protected:
    void CompleteChamber(iex::ve::VEBaseProject* project, int step, VEMSStepConfig& stepConfig,
                         IEXComponentConfig& resin, VEMSStepComponentConfig& regeneration) const override;

private:
    mutable std::vector<RegenerantQuantities> m_quantities;
    mutable std::vector<double> m_safetyFactors; // chambers 1 to 3
};

} // namespace iex::vec
