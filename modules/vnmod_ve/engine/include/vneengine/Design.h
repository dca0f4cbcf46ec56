#pragma once
// The ion-exchange design framework and the demineralization design: a cation, an anion and an
// optional polisher step run over the same water; filters, resins, regeneration, waste water,
// costs, and the hints and warnings of the finished design.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VEMessages.h>
#include <vncore/FeedRecords.h>
#include <vncore/Liquid.h>

#include <vneengine/CostCalculator.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/Steps.h>

struct IEXConfig
{
    virtual ~IEXConfig() = default;
    LinkedValue grossFlow, runTime, grossThroughput;
    bool grossFlowGiven = true;
};

struct VEBaseConfig : IEXConfig
{
    bool backwashDemineralized = false;
    bool neutralize = false;
    bool useDecarbonator = false;
    bool decarbonatorAfterWba = false;
    double co2After = 0.0; // meq/l
    bool calculateDiameter = false;
    std::vector<std::shared_ptr<VEStepConfig>> steps; // cation, anion, optional polisher
};

struct IEXDesignResult
{
    virtual ~IEXDesignResult() = default;
    LinkedValue grossFlow, runTime, grossThroughput;
    double netFlow = 0.0, netThroughput = 0.0;
    double ownWaterVolume = 0.0, wasteWaterVolume = 0.0;
    double inertVolumeTotal = 0.0, inertVolumeTotalUC = 0.0;
    double co2After = 0.0;
    bool decarbonatorAfterWba = false, useDecarbonator = false;
};

struct VEDesignResult : IEXDesignResult
{
    double ownWaterTime = 0.0;
    double ownWaterBedVolumes = 0.0, wasteWaterBedVolumes = 0.0;
    int feedCount = 0;
};

struct VEDesignFinalResult
{
    VEDesignResult design;
    std::vector<std::shared_ptr<VEStepResult>> steps;
    VECostResult cost;
};

// Feed adjustments of the anion load for a decarbonator (on the prepared feed).
void AdjustFeedForDecarbonation(Liquid& liquid, bool useDecarbonator, bool afterWba, double co2After);
// Neutralizing amounts (eq) for the cation and the anion side.
std::pair<double, double> CalculateNeutralizingAmounts(const Liquid& waste, double throughput, double excessAcid,
                                                       double excessCaustic, double co2After, bool decarbonator,
                                                       double cationLoad);

using VEMessageManager = messages::MessageManager<VEMessages, VEMessageGroups>;

class IEXDesign
{
public:
    IEXDesign(std::unique_ptr<IEXConfig> config, std::unique_ptr<IEXDesignResult> result);
    virtual ~IEXDesign() = default;
    IEXDesign(const IEXDesign&) = delete;
    IEXDesign& operator=(const IEXDesign&) = delete;

    // Initialize, Calculate and Evaluate.
    void Run();
    virtual void Initialize() {}
    virtual void Calculate() = 0;
    virtual void Evaluate() = 0;
    virtual void PrepareFeed();
    void CalculateStepMargins();

    void SetFeedConfig(const FeedConfig& feed) { m_feed = feed; }
    FeedConfig GetFeedConfig() const { return m_feed; }
    const FeedResult& GetFeedResult() const { return m_feedResult; }
    // The water on which the design works (the prepared feed, then each step's outlet).
    const Liquid& GetLiquid() const { return m_liquid; }
    std::size_t GetStepCount() const { return m_steps.size(); }
    VEStep& GetStep(std::size_t index) { return *m_steps.at(index - 1); }
    const VEStep& GetStep(std::size_t index) const { return *m_steps.at(index - 1); }
    // The steps themselves, shared with whoever takes them over.
    const std::vector<std::shared_ptr<VEStep>>& GetSteps() const { return m_steps; }

protected:
    std::unique_ptr<IEXConfig> m_config;
    FeedConfig m_feed;
    FeedResult m_feedResult;
    Liquid m_liquid;
    std::vector<std::shared_ptr<VEStep>> m_steps;
    std::unique_ptr<IEXDesignResult> m_result;
};

class VEDesign : public IEXDesign
{
public:
    VEDesign(std::unique_ptr<VEBaseConfig> config, std::unique_ptr<VEMessageManager> messages,
             std::unique_ptr<VECostCalculator> costs);

    void Initialize() override;
    void Calculate() override;
    void Evaluate() override;
    void PrepareFeed() override;

    VEDesignFinalResult GetDesignResult() const { return m_final; }
    VEMessageManager& GetMessageManager() { return *m_messages; }
    std::vector<std::string> GetActiveMessageTexts() const { return m_messages->GetAllActiveMessageTexts(); }
    VEBaseConfig& GetConfig() { return static_cast<VEBaseConfig&>(*m_config); }
    VEDesignResult& GetResult() { return static_cast<VEDesignResult&>(*m_result); }

    // Message checks of the finished design (each sets one or more messages).
    virtual void ResetMessages();
    virtual void CheckWaterAnalysis();
    virtual void CheckArrangement();
    virtual void CheckSteps();
    virtual void CheckNetCapacityAndRegeneration();

protected:
    // The step object of the index-th step configuration (0 cation, 1 anion, 2 polisher); a module
    // that rates installed lines with step objects of its own kinds replaces it.
    virtual std::shared_ptr<VEStep> MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const;
    // Runs once the water has passed every step; a module whose steps find the cycle's water
    // themselves completes the line's throughput and run time here.
    virtual void CompleteThroughput() {}
    void CompleteLinkedValues();
    void SetResultGrossFlow();
    // Refuses an empty analysis and a gross flow that is not a number above 0.
    virtual void ValidateInput() const;
    // Why the last calculation could not dimension the line (empty when it could).
    const std::string& InputProblem() const { return m_inputProblem; }
    // Whether the finished design's steps, net capacity and regeneration are judged: a design
    // that treats water (gross throughput above 0).
    virtual bool JudgesTheLine();
    void ValidateCapacities() const;
    void DimensionStepFilters();
    void PassWaterThroughSteps();
    void SumInertVolumes();
    void SummarizeDesign();
    void CalculateWasteWater(double grossThroughput);
    void CollectCosts();
    void AssembleFinalResult();
    void Set(int id) { m_messages->SetActive(id); }
    void CheckBedHeights(const CapacityCalculationParametersBase& P, const VEComponentResult& R);
    void CheckStepRegeneration(const VEStep& step);

    std::unique_ptr<VEMessageManager> m_messages;
    std::unique_ptr<VECostCalculator> m_costs;
    VEDesignFinalResult m_final;
    std::string m_inputProblem;
};

// A message manager over the module's catalogue.
std::unique_ptr<VEMessageManager> MakeVEMessageManager();
