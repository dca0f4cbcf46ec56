#pragma once
// The check's design driver. The adaptor reads the check project once into a VECBaseConfig;
// VECDesign rates the installed line on these records alone and reads no project detail.

#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>
#include <vnveccalc/VECMessageHolder.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/CostCalculator.h>
#include <vneengine/Design.h>

#include <vncore/FeedRecords.h>

#include <memory>
#include <vector>

namespace iex::vec
{

class VECStep;

// The design driver of a check run. It works on the check's records alone: the steps' regenerant,
// given as a level, a solution volume or a total amount, becomes the level dosed on the installed
// resin; each step then finds the water its installed resins treat in one cycle, the line runs
// until the first of its cation and anion lines is exhausted, and that cycle gives every figure.
// Its steps are those of that run. Its hints are in the catalogue it owns.
class VECDesign : public IEXDesign, public VECMessageHolder
{
public:
    // Throws std::invalid_argument without a configuration.
    VECDesign(std::unique_ptr<VECBaseConfig> config, std::unique_ptr<VECMessageManager> messages,
              std::unique_ptr<VECostCalculator> costs);

    // Refuses a line without its cation and anion step (std::invalid_argument).
    bool Initialize() override;
    // The regenerant levels into the steps, the line's cycle and every figure of it, and the
    // performance of the line in service. Throws std::invalid_argument for a line that cannot be
    // rated, std::runtime_error for a weak and strong pair whose cycle does not settle.
    void Calculate() override;
    // The check's hints and warnings of the rated line, set in the design's message manager.
    void Evaluate() override;
    // The feed, then the decarbonator's share of the carbon dioxide.
    void PrepareFeed() override;

    VECBaseConfig& GetConfig() override { return static_cast<VECBaseConfig&>(*m_config); }
    const VECBaseConfig& GetConfig() const override { return static_cast<const VECBaseConfig&>(*m_config); }
    VECDesignResult& GetResult() override { return static_cast<VECDesignResult&>(*m_result); }
    const VECDesignResult& GetResult() const override { return static_cast<const VECDesignResult&>(*m_result); }
    VEStep& GetStep(std::size_t index) override { return *m_steps.at(index - 1); }
    const VEStep& GetStep(std::size_t index) const override { return *m_steps.at(index - 1); }
    // The engine's design of the rated cycle (null before Calculate).
    VEDesign* GetLineDesign() { return m_line.get(); }
    const VEDesign* GetLineDesign() const { return m_line.get(); }
    // Sets the active flags from stored words (32 messages to a word).
    void LoadMsgsFlags(const std::vector<uint32_t>& words) { ApplyMsgsFlags(words); }
    // The three forms of every step's regenerant per regeneration, in step order.
    const std::vector<RegenerantQuantities>& GetRegenerantQuantities() const { return m_quantities; }
    // The most passes a step's search for its cycle took.
    int GetRatingPasses() const { return m_passes; }
    const VECPerformanceResult& GetPerformance() const { return m_performance; }
    // A new copy of the results of the run; the design is not changed. Throws std::logic_error
    // before Calculate.
    VECDesignFinalResult GetFinalResult() const;
    // The rated cycle's step with the index (0-based, line order) as the check's step. Throws
    // std::logic_error before Calculate or for an index the line has not.
    const VECStep& GetCheckStep(std::size_t index) const;

private:
    std::shared_ptr<VECStepResult> MakeStepResult(std::size_t index) const;
    void JudgeLiftBeds();
    void JudgeAnionLoads();
    void JudgeTemperatures();

    std::unique_ptr<VECostCalculator> m_costs;
    std::unique_ptr<VEDesign> m_line;
    std::vector<RegenerantQuantities> m_quantities;
    VECPerformanceResult m_performance;
    int m_passes = 0;
};

// The engine's hints of a rated line under the check's own numbers, matched by text, but for those
// that judge a resin the engine would size (pressure loss, contact times, unloaded resins,
// freeboard): the installed line is judged on them by the pages and the user.
void RaiseLineMessages(VECMessageManager& messages, const std::vector<std::string>& raised);
// A line without flow treats no water: of its hints only those of the water, the arrangement and
// those that hold for every line stay active.
void KeepHintsWithoutFlow(VECMessageManager& messages);
// The hint of a resin ("SAC", "WAC", "SBA", "WBA"; a polisher's "SAC") used above the temperature
// it stands.
void RaiseTemperatureMessage(VECMessageManager& messages, const std::string& resinType, bool polisher);
// The performance and cost hints of a line in service.
void RaisePerformanceMessages(VECMessageManager& messages, const VECPerformanceInput& input,
                              const VECPerformanceResult& result, const VECostResult& cost);

// The regenerant of one step in the form its configuration gives, turned into the level dosed on
// the resin the step's regeneration is dosed on (the last resin of its last filter: the strong
// resin of a weak and strong pair, which passes the rest on to the weak one). The level goes into
// the step; the three forms are returned.
RegenerantQuantities ApplyStepRegenerantSpecification(VECStepConfig& step);

} // namespace iex::vec
