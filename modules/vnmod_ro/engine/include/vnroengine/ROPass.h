#pragma once
// One reverse-osmosis pass: stages in series fed by one high-pressure pump.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <vncore/Liquid.h>
#include <vnroengine/RORecords.h>
#include <vnroengine/ROStage.h>

// Scale factor that jumps a slowly converging value ahead, from its last changes.
double ExtrapolateConvergence(const std::vector<double>& changes, double value);

class ROPass
{
public:
    // Bounds of the searches; running out of one fails the pass as not converged.
    static constexpr int MaxExpansionSteps = 200;
    static constexpr int MaxBisectionSteps = 100;
    static constexpr int MaxRegulaFalsiSteps = 200;
    static constexpr int MaxRecirculationRounds = 20;
    static constexpr int MaxTurbochargerRounds = 50;
    // A feed pressure above this multiple of the highest element pressure rating is out of
    // reach: the target recovery fails instead of being met at an impossible pressure.
    static constexpr double kOutOfReachPressureFactor = 2.0;

    explicit ROPass(const ROPassConfig& config);
    virtual ~ROPass() = default;
    ROPass(const ROPass&) = delete;
    ROPass& operator=(const ROPass&) = delete;

    ROStage& AddStage(const ROStageConfig& config);
    ROStage& GetStage(int n); // from 1
    const ROStage& GetStage(int n) const;
    int GetStageCount() const { return static_cast<int>(m_stages.size()); }
    // 1 adjusted feed, 2 membrane feed, 3 concentrate, 4 permeate, 5 product; else none.
    Liquid* GetLiquid(int selector);
    // The same water asked for by the number of the pass stream the project writes from it
    // (3 the concentrate, 5 the final permeate), as the results pages ask for it.
    Liquid* GetStreamLiquid(int stream) { return GetLiquid(stream); }

    void SetFeed(const Liquid& feed) { m_feed = feed; }
    // The pass feed as it was set (stream 0, ahead of the selectors' streams); after a
    // calculation it carries the scaling indices the pass formed for it.
    const Liquid& GetFeed() const { return m_feed; }
    void SetInterpassStream(const Liquid& stream) { m_interpassStream = stream; }
    void SetPartialStream(const Liquid& stream) { m_partialStream = stream; }

    void CalculateAgeingFactors();
    void AdjustFeedPh();
    void Calculate();

    double Evaluate(const Liquid& membraneFeed, double feedPressure, double& rawRecovery);
    void EstimatePressures(const Liquid& membraneFeed, double recovery);
    void SolveFeedPressure(double feedFlow, bool recirculation, double& feedPressure);
    double RefineUpperPressure(double tolerance, double& rawRecovery);
    // The pass permeate: the membrane feed with the permeate flow of the stages up to
    // lastStage; their permeates are mixed into it when it is first read (SettlePermeate).
    void MixPermeate(const Liquid& membraneFeed, int lastStage);
    int SolveStagesWithTurbocharger(const Liquid& membraneFeed, double feedPressure, double tolerance);
    void EstimateRecirculatedConcentrate(Liquid& target);

    void SplitPermeate(double frontFlow, double rearFlow, Liquid& front, Liquid& rear);
    void SetAvailableFeedFlow(double flow);
    void CountElementTypes(std::map<std::string, int>& counts) const;

    const ROPassConfig& GetConfig() const { return m_config; }
    ROPassConfig& GetConfig() { return m_config; }
    const ROPassResult& GetResult() const { return m_result; }
    double GetFoulingFactor() const { return m_foulingFactor; }
    double GetLowerPressure() const { return m_lowerPressure; }
    double GetUpperPressure() const { return m_upperPressure; }

private:
    void InitResult();
    // One feed-pressure search at target recovery; true when a bracket was found.
    bool SearchFeedPressure(double target, double& feedPressure);
    // The checks and flows of a search that ended at feedPressure, f off the target.
    bool FinishFeedPressure(double feedPressure, double f);
    int SolveStagesPlain(const Liquid& membraneFeed, double feedPressure, double tolerance);
    // Mixes the stage permeates into the pass permeate once after MixPermeate: the pressure
    // search reads only the permeate flow of every evaluation but the last.
    void SettlePermeate();
    void UpdateQualityIndices();

    std::vector<std::unique_ptr<ROStage>> m_stages;
    ROPassConfig m_config;
    ROPassResult m_result;
    Liquid m_feed;
    Liquid m_adjustedFeed;
    Liquid m_membraneFeed;
    Liquid m_recirculated;
    Liquid m_interpassStream;
    Liquid m_concentrate;
    Liquid m_permeate;
    Liquid m_blend;
    Liquid m_product;
    Liquid m_partialStream;
    double m_foulingFactor = 1.0;
    double m_saltPassageFactor = 1.0;
    double m_lowerPressure = 0.0;
    double m_upperPressure = 0.0;
    int m_lastStage = 0;          // index of the last stage calculated
    int m_permeateStages = -1;    // last stage of a permeate still to be mixed (-1: mixed)
    bool m_searchExhausted = false; // a bounded loop ran out during this round
    bool m_outOfReach = false;      // the search ended above kOutOfReachPressureFactor times the rating
};
