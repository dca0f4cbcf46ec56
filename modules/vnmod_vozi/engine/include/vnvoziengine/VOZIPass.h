#pragma once
// The closed-circuit pass: one stage of vessels run as a start-up plug flow, a chain of
// closed-circuit sequences with the concentrate recirculated, and a plug-flow flush. Every
// sequence is a steady-state stage calculation at the feed pressure that gives the wanted
// recovery.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/ROStage.h>
#include <vnvoziengine/VOZIRecords.h>

// The stage as it stood at one moment of the run: configuration, result block, its liquids
// and every element's result and liquids.
struct VOZIStageState
{
    ROStageConfig config;
    ROStageResult result;
    Liquid feed, concentrate, permeate;
    std::vector<ROElementResult> elementResults;
    std::vector<std::array<Liquid, 3>> elementLiquids; // feed, concentrate, permeate per vessel
    std::vector<double> recoveryLimits;

    static VOZIStageState Capture(const ROStage& stage);
    double SumPermeateFlow() const;
};

// Ion-wise absolute difference of two meq/l sets (cations, anions and CO2; hydrogen and
// hydroxide 0). Different unit texts throw std::invalid_argument.
Ions AbsoluteIonDifference(const Ions& a, const Ions& b);

class VOZIPass
{
public:
    // Bounds of the feed-pressure search; running out fails the run with a reason.
    static constexpr int MaxExpansionSteps = 200;
    static constexpr int MaxBisectionSteps = 100;
    static constexpr int MaxRegulaFalsiSteps = 200;

    explicit VOZIPass(const VOZIDesignConfig& config);
    VOZIPass(const VOZIPass&) = delete;
    VOZIPass& operator=(const VOZIPass&) = delete;

    void Calculate();
    void SetFeed(const Liquid& feed) { m_rawFeed = feed; }
    void LoadConfiguration();
    void ApplyAgeingFactor();

    double EvaluateAtPressure(const Liquid& feed, double p, double& recovery);
    void EstimatePressureRange(const Liquid& feed, double r);
    double SolveForRecovery(double x);

    void StoreCycle(int i);
    void PartialPermeate(double x, const VOZIStageState& stage, Liquid& out) const;
    void InterpolateLastSequence(double x, const VOZIStageState& previous, VOZIStageState& last) const;

    // Cycle record n - 1 (n from 1).
    const VOZICycleResult& GetCycle(int n) const { return m_cycles.at(static_cast<size_t>(n - 1)); }
    const std::vector<VOZICycleResult>& GetCycles() const { return m_cycles; }
    // Stage slot 0 (working stage after the run), 1 start-up plug flow, 2 first and 3 last
    // closed-circuit sequence.
    const VOZIStageState& GetStage(int slot) const { return m_slots.at(static_cast<size_t>(slot)); }
    const ROStage& GetWorkingStage() const { return *m_stage; }
    const VOZIPassResult& GetResult() const { return m_result; }
    VOZIPassResult& GetResult() { return m_result; }
    // The pass record without its cycle records (those are GetCycles).
    const VOZIPassConfig& GetConfig() const { return m_config; }
    double GetFluxFactor() const { return m_fluxFactor; }
    double GetLowerPressure() const { return m_lower; }
    double GetUpperPressure() const { return m_upper; }

    const Liquid& GetRawFeed() const { return m_rawFeed; }
    const Liquid& GetAdjustedFeed() const { return m_adjustedFeed; }
    const Liquid& GetStageFeed() const { return m_stageFeed; }
    const Liquid& GetRecirculated() const { return m_recirculated; }
    const Liquid& GetPermeate() const { return m_permeate; }
    const Liquid& GetBlend() const { return m_blend; }
    const Liquid& GetProduct() const { return m_product; }

private:
    // The search's own tests set its stage feed and its bracket.
    friend class VOZIPassSearch;

    void FindLowerBracket(double& rlo, double& pmax, double& p, double x);
    void FindUpperBracket(double& rlo, double& rhi, double& pmax, double x);
    double Evaluate(double p, double& unforced); // on the stage feed
    // The pass permeate (of `feed`, with the stage permeate's flow and ions, settled) and the
    // recirculated concentrate from the stage's last solve.
    void TakeEvaluation(const Liquid& feed);
    void Fail(bool infeasible, bool notConverged, const std::string& reason);
    void FillCycle(VOZICycleResult& record) const;
    // A solution above this pressure is no solution: the elements could never run there.
    double OutOfReachPressure() const;
    static void Prepare(Liquid& liquid);

    std::unique_ptr<ROStage> m_stage;
    std::array<VOZIStageState, 4> m_slots;
    std::vector<VOZICycleResult> m_cycles;
    VOZIPassConfig m_config;
    VOZIPassResult m_result;
    Liquid m_rawFeed, m_adjustedFeed, m_stageFeed, m_recirculated, m_permeate, m_blend, m_product;
    double m_fluxFactor = 1.0;
    double m_lower = 0.0;
    double m_upper = 0.0;
};
