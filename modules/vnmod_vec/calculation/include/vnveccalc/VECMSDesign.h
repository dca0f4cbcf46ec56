#pragma once
// The rating of an installed multistep vessel. The adaptor fills the records; the design builds
// the multistep rating on them, whose chambers rate their installed resins with the check's
// components: each finds the water it treats until its capacity has taken up its ions, and the
// vessel runs until the first of its cation and anion chambers is exhausted.

#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECMSRecords.h>

#include <vncore/FeedRecords.h>

#include <memory>
#include <vector>

namespace iex::vec
{

// The vessel: its configuration, its result and whether its diameter was derived from the flow.
struct VECMSFilter
{
    VECMSFilterConfig config;
    VECMSFilterResult result;
    bool diameterCalculated = false;
};

// The chamber whose resin takes the most room in its larger form: its bed height in that form
// (mm) and its larger and smaller form volumes (l).
struct VECMSLargestCompartment
{
    double highestBedHeight = 0.0;
    double largerVolume = 0.0;
    double smallerVolume = 0.0;
};

// A vessel is rated for its water, its regeneration and its waste water only: it is neither
// costed nor judged, and its rating raises no hint (the catalogue it owns stays clear).
class VECMSDesign : public VECMessageHolder
{
public:
    VECMSDesign(const VECBaseConfig& config, std::unique_ptr<VECMessageManager> messages);

    // Rates the vessel on the records: each chamber's installed resin gives the water it treats
    // in a cycle, the first of the cation and anion chambers to be exhausted the vessel's. A
    // vessel without flow treats no water; its resins are rated and dosed on their installed
    // volumes all the same. Throws std::invalid_argument for a vessel without its three steps,
    // a negative gross flow or one that is not a number, or a chamber whose resin has no
    // operating capacity. Every result record holds the figures of the rated cycle afterwards.
    void Calculate();

    // The vessel's cylinder height and pressure loss: the sums of its chambers' results.
    void SumCompartmentHeights();
    // The chamber with the largest larger form (the first of equal ones); step 1's bed height and
    // smaller form with a larger volume of 0 when no chamber's larger form is above 0.
    VECMSLargestCompartment FindLargestCompartment() const;
    // The neutralisation of the regenerants of the first two steps for the gross throughput W
    // (m3) and the vessel's net water, and the ion loads of their waste water, which the first
    // step carries.
    void CalculateRegenerantAndWaste(double grossThroughput);

    VECMSConfig& GetConfig() { return m_config; }
    const VECMSConfig& GetConfig() const { return m_config; }
    FeedConfig& GetFeed() { return m_feed; }
    const FeedConfig& GetFeed() const { return m_feed; }
    const VECMSDesignResult& GetResult() const { return m_result; }
    std::vector<VECMSStepData>& GetSteps() { return m_steps; }
    const std::vector<VECMSStepData>& GetSteps() const { return m_steps; }
    VECMSFilter& GetFilter() { return m_filter; }
    const VECMSFilter& GetFilter() const { return m_filter; }
    // Sets the active flags from stored words (32 messages to a word).
    void SetMessagesBitFlags(const std::vector<uint32_t>& words) { ApplyMsgsFlags(words); }
    int GetRatingPasses() const { return m_passes; }
    // The multistep rating of the rated cycle (null before Calculate): its water and hints.
    VEMSDesign* GetLineDesign() { return m_line.get(); }
    const VEMSDesign* GetLineDesign() const { return m_line.get(); }

private:
    void TakeResults();

    VECMSConfig m_config;
    FeedConfig m_feed;
    VECMSDesignResult m_result;
    std::vector<VECMSStepData> m_steps;
    VECMSFilter m_filter;
    std::unique_ptr<VEMSDesign> m_line;
    int m_passes = 0;
};

} // namespace iex::vec
