#pragma once
// The check's own calculation records and its design driver. The adaptor reads the check project
// once into a VECBaseConfig; VECDesign then rates the installed line on these records alone: it
// turns every step's regenerant, given as a level, a solution volume or a total amount, into the
// level dosed on the installed resin, and searches the run time at which the most loaded resin
// has taken up what it holds. It reads no project detail.

#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>
#include <vnveccalc/RunTimeRating.h>

#include <vneengine/CostCalculator.h>
#include <vneengine/Design.h>

#include <vncore/FeedRecords.h>

#include <memory>
#include <vector>

namespace iex::vec
{

// What the check adds to one step of the line: where it sits and how its regenerant is given.
struct VECStepConfig
{
    int stepNumber = 0; // the step's detail index
    RegenerantSpecification regenerantSpecification = RegenerantSpecification::Specific;
    double specificRegenerantAmount = 0.0; // g/l, read when given as a level ("specific")
    double regenerantVolume = 0.0;         // l of the solution as supplied ("volume")
    double totalRegenerantAmount = 0.0;    // kg per regeneration ("amount")
};

// One rating of an installed single line.
struct VECBaseConfig
{
    // The engine's configuration of the line as the project describes it (cation, anion,
    // optional polisher), every resin input holding its installed volume; the regenerant levels
    // follow from the form each step's regenerant is given in when the line is rated.
    std::unique_ptr<VEBaseConfig> line;
    std::vector<VECStepConfig> steps; // in the order of line->steps
    double grossFlow = 0.0;           // m3/h the line is rated at
    FeedConfig feed;
    VECostInput costs;
    VECPerformanceInput performance;
};

// What a rating hands out after its run: copies of the rated cycle's line results (design, step
// results in line order, costs), the regenerant of every step in its three forms, the performance
// of the line in service against the rating, and how many trials the rating took.
struct VECDesignFinalResult
{
    VEDesignFinalResult line;
    std::vector<RegenerantQuantities> regenerants;
    VECPerformanceResult performance;
    int ratingPasses = 0;
};

class VECDesign
{
public:
    explicit VECDesign(std::unique_ptr<VECBaseConfig> config, RunTimeSearch search = {});

    // The regenerant levels into the line's steps, then the rated run time, the design of the
    // rated cycle and the performance of the line in service. Throws std::invalid_argument for a
    // line that cannot be rated (no load), std::runtime_error for a search that does not settle.
    void Calculate();

    const VECBaseConfig& GetConfig() const { return *m_config; }
    // The design of the rated cycle (null before Calculate); TakeLineDesign hands it over.
    const VEDesign* GetLineDesign() const { return m_design.get(); }
    std::unique_ptr<VEDesign> TakeLineDesign() { return std::move(m_design); }
    // The three forms of every step's regenerant per regeneration, in step order.
    const std::vector<RegenerantQuantities>& GetRegenerantQuantities() const { return m_quantities; }
    int GetRatingPasses() const { return m_passes; }
    // The performance of the line in service, judged against the rated cycle.
    const VECPerformanceResult& GetPerformance() const { return m_performance; }
    // A new copy of the results of the last Calculate; the design is not changed. Throws
    // std::logic_error before Calculate and after TakeLineDesign.
    VECDesignFinalResult GetFinalResult() const;

private:
    std::unique_ptr<VEDesign> Run(double runTime) const;

    std::unique_ptr<VECBaseConfig> m_config;
    RunTimeSearch m_search;
    std::unique_ptr<VEDesign> m_design;
    std::vector<RegenerantQuantities> m_quantities;
    VECPerformanceResult m_performance;
    int m_passes = 0;
};

// The regenerant of one step in the form its configuration gives, turned into the level dosed on
// the resin the step's regeneration is dosed on (the last resin of its last filter: the strong
// resin of a weak and strong pair, which passes the rest on to the weak one). The level goes into
// the step; the three forms are returned.
RegenerantQuantities ApplyStepRegenerantSpecification(VEStepConfig& step, const VECStepConfig& check);

} // namespace iex::vec
