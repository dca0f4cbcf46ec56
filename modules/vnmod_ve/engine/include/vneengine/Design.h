#pragma once
// The ion-exchange design framework and the demineralization design: a cation, an anion and an
// optional polisher step run over the same water; filters, resins, regeneration, waste water,
// costs, and the hints and warnings of the finished design.

#include <array>
#include <cstdint>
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

struct IEXTextGroup
{
    std::array<std::string, 6> texts;
};

// Twenty-one texts an ion-exchange module hands through a design unchanged: six, two groups of
// six, three.
struct IEXTextBlock
{
    std::array<std::string, 6> first;
    IEXTextGroup group1, group2;
    std::array<std::string, 3> last;
};

struct IEXConfig
{
    virtual ~IEXConfig() = default;
    LinkedValue grossFlow, runTime, grossThroughput;
    bool reservedFlag = false;
    bool grossFlowGiven = true;
    double reservedValue1 = 0.0, reservedValue2 = 0.0;
    // What a module hands through to the result; the framework's own initialization copies it.
    bool configurationFlag = false;
    std::array<std::string, 7> firstTexts;
    int32_t firstInteger = 0;
    std::array<std::string, 3> furtherTexts;
    int32_t secondInteger = 0;
    IEXTextBlock texts;
};

// Texts and flags a caller hands through the design: no calculation reads them, the design copies
// them unchanged into its result.
struct VEDesignTexts
{
    std::array<std::string, 7> texts;
    bool flag1 = false, flag2 = false;
    int32_t number = 0;
    std::array<bool, 4> flags{};
};

struct VEBaseConfig : IEXConfig
{
    bool backwashDemineralized = false;
    bool neutralize = false;
    bool useDecarbonator = false;
    bool decarbonatorAfterWba = false;
    double co2After = 0.0; // meq/l
    bool calculateDiameter = false;
    int32_t configurationNumber = 0; // handed through to the result
    std::vector<std::shared_ptr<VEStepConfig>> steps; // cation, anion, optional polisher
    VEDesignTexts designTexts;
};

struct IEXDesignResult
{
    virtual ~IEXDesignResult() = default;
    LinkedValue grossFlow, runTime, grossThroughput;
    double netFlow = 0.0, netThroughput = 0.0;
    double ownWaterVolume = 0.0, wasteWaterVolume = 0.0;
    double reservedValue1 = 0.0, reservedValue2 = 0.0;
    double inertVolumeTotal = 0.0, inertVolumeTotalUC = 0.0;
    double reservedValue3 = 0.0;
    double co2After = 0.0;
    bool decarbonatorAfterWba = false, useDecarbonator = false;
    // Copied from the configuration by the framework's own initialization: its flag, its seven
    // and its three texts, its integers (the first here is the configuration's second) and its
    // text block.
    bool configurationFlag = false;
    std::array<std::string, 10> handedTexts;
    int32_t firstInteger = 0, secondInteger = 0;
    IEXTextBlock texts;
};

struct VEDesignResult : IEXDesignResult
{
    double ownWaterTime = 0.0;
    double ownWaterBedVolumes = 0.0, wasteWaterBedVolumes = 0.0;
    int32_t configurationNumber = 0; // the configuration's
    VEDesignTexts designTexts;       // the configuration's
    int feedCount = 0;
};

struct VEDesignFinalResult
{
    VEDesignResult design;
    std::vector<std::shared_ptr<VEStepResult>> steps;
    VECostResult cost;
};

// The gross flow a line runs on, from the flow the linked values were completed to: where the
// flow counts as given, the configured one, unless it was left to be found while the throughput
// and the run time were both given (then what they complete it to); otherwise the feed water's
// flow, marked as computed. The single-line and the multistep design follow the same rule.
LinkedValue GrossFlowInForce(const VEBaseConfig& config, const LinkedValue& completed, double feedFlow);
// Feed adjustments of the anion load for a decarbonator (on the prepared feed).
void AdjustFeedForDecarbonation(Liquid& liquid, bool useDecarbonator, bool afterWba, double co2After);
// Neutralizing amounts (eq) for the cation and the anion side.
std::pair<double, double> CalculateNeutralizingAmounts(const Liquid& waste, double throughput, double excessAcid,
                                                       double excessCaustic, double co2After, bool decarbonator,
                                                       double cationLoad);

using VEMessageManager = messages::MessageManager<VEMessages, VEMessageGroups>;

// What a module hands through a design unchanged, from its configuration into its result: the
// flag, the seven and the three texts in one row, the integers crossed over and the text block.
// Returns the flag copied.
bool CopyHandedThrough(const IEXConfig& config, IEXDesignResult& result);

class IEXDesign
{
public:
    IEXDesign(std::unique_ptr<IEXConfig> config, std::unique_ptr<IEXDesignResult> result);
    virtual ~IEXDesign() = default;
    IEXDesign(const IEXDesign&) = delete;
    IEXDesign& operator=(const IEXDesign&) = delete;

    // Step index (1-based; std::out_of_range past the last); a design that keeps steps of its own
    // returns them, as its own kind of step where it has one.
    virtual const IEXStep& GetStep(std::size_t index) const { return *m_steps.at(index - 1); }
    virtual IEXStep& GetStep(std::size_t index) { return *m_steps.at(index - 1); }
    // The design's result; a derived design returns its own kind of record.
    virtual const IEXDesignResult& GetResult() const { return *m_result; }
    virtual IEXDesignResult& GetResult() { return *m_result; }
    virtual void CalculateStepMargins();

    // Initialize, Calculate and Evaluate.
    void Run();
    // The framework's own version copies what the configuration hands through into the result
    // (the constructor runs it) and returns the configuration's flag; a design's version creates
    // its steps and returns the same flag.
    virtual bool Initialize();
    virtual void Calculate() = 0;
    virtual void Evaluate() = 0;
    virtual void PrepareFeed();
    // The design's configuration; a derived design returns its own kind of record.
    virtual const IEXConfig& GetConfig() const { return *m_config; }
    virtual IEXConfig& GetConfig() { return *m_config; }

    void SetFeedConfig(const FeedConfig& feed) { m_feed = feed; }
    FeedConfig GetFeedConfig() const { return m_feed; }
    const FeedResult& GetFeedResult() const { return m_feedResult; }
    // The water on which the design works (the prepared feed, then each step's outlet).
    const Liquid& GetLiquid() const { return m_liquid; }
    std::size_t GetStepCount() const { return m_steps.size(); }
    // The steps themselves, shared with whoever takes them over.
    const std::vector<std::shared_ptr<VEStep>>& GetSteps() const { return m_steps; }

protected:
    std::unique_ptr<IEXConfig> m_config;
    FeedConfig m_feed;
    FeedResult m_feedResult;
    Liquid m_liquid;
    // A module-independent message catalogue; empty where a design keeps a typed one of its own.
    std::unique_ptr<messages::IMessageManager> m_messageManager;
    std::vector<std::shared_ptr<VEStep>> m_steps;
    std::unique_ptr<IEXDesignResult> m_result;
};

class VEDesign : public IEXDesign
{
public:
    VEDesign(std::unique_ptr<VEBaseConfig> config, std::unique_ptr<VEMessageManager> messages,
             std::unique_ptr<VECostCalculator> costs);

    bool Initialize() override;
    void Calculate() override;
    void Evaluate() override;
    void PrepareFeed() override;

    // A copy of the final result, which the caller may keep after the design is gone.
    virtual VEDesignFinalResult GetDesignResult() const { return m_final; }
    VEMessageManager& GetMessageManager() { return *m_messages; }
    std::vector<std::string> GetActiveMessageTexts() const { return m_messages->GetAllActiveMessageTexts(); }
    // The base records seen as the line's; a record of another kind is refused (std::bad_cast).
    VEBaseConfig& GetConfig() override { return dynamic_cast<VEBaseConfig&>(*m_config); }
    const VEBaseConfig& GetConfig() const override { return dynamic_cast<const VEBaseConfig&>(*m_config); }
    VEDesignResult& GetResult() override { return dynamic_cast<VEDesignResult&>(*m_result); }
    const VEDesignResult& GetResult() const override { return dynamic_cast<const VEDesignResult&>(*m_result); }
    VEStep& GetStep(std::size_t index) override { return *m_steps.at(index - 1); }
    const VEStep& GetStep(std::size_t index) const override { return *m_steps.at(index - 1); }

    // Message checks of the finished design, each one operation that a derived design may
    // replace on its own; a check only sets messages. Step numbers count from 1 (cation, anion,
    // polisher); a number beyond the design's steps checks nothing.
    virtual void ResetMessages();
    virtual void SetOemNotice();
    virtual void SetSodiumLeakageNotice();
    virtual void SetStandardNotices();
    virtual void CheckMissingIons();
    virtual void CheckWeakBaseOnly();
    virtual void CheckAlkalinity();
    virtual void CheckSilica();
    virtual void CheckOrganics();
    virtual void CheckWeakAnions();
    virtual void CheckCarbonicHardness();
    virtual void CheckIonBalance();
    // The six analysis checks: ion balance, carbonic hardness, weak anions, organics, silica and
    // missing ions.
    virtual void CheckWaterAnalysis();
    // The organic and silica loads once, then per step its bed depths and specific flows (as a
    // weak and strong pair or as one resin), the velocities and compartment depths of every
    // filter and its regenerant consumption.
    virtual void CheckSteps();
    virtual void CheckArrangement();
    virtual void CheckVelocities();
    virtual void CheckRegenerantConsumption(int step);
    virtual void CheckTwoComponentStep(int step);
    virtual void CheckBedHeights(const CapacityCalculationParametersBase& P, const VEComponentResult& R);
    virtual void CheckSpecificFlow(const CapacityCalculationParametersBase& P, const VEComponentResult& R);
    virtual void CheckSingleComponentStep(int step);
    virtual void CheckCompartmentBedHeights();
    virtual void CheckOrganicLoad();
    virtual void CheckSilicaLoad();
    virtual void CheckSpecificRegenerant(int step);
    virtual void CheckLayeredSpecificFlow(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                          const CapacityCalculationParametersBase& P);
    virtual void CheckLayeredBedHeights(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                        const CapacityCalculationParametersBase& P);
    // One velocity against its range; the evaluation itself judges the filters in CheckVelocities.
    virtual void CheckVelocity(double velocity, double minimum, double maximum);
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
    // The phases of the calculation that a derived design may replace, each on its own.
    virtual void CalculateWasteWater(double grossThroughput);
    // Hands the neutralising amounts to the cation and the anion step (cation first), each with
    // the net throughput and whether the waste water is neutralised.
    virtual void DistributeNeutralization(double toCation, double toAnion, double netThroughput, bool neutralize);
    virtual void PassWaterThroughSteps();
    virtual void DimensionStepFilters();
    virtual void SumInertVolumes();
    virtual void SummarizeDesign();
    void CollectCosts();
    // Whether each resin is priced at the price of its own place in the price list; otherwise
    // (a designed line) resins of one type are priced together at the price of the first of them.
    virtual bool PricesEachResinApart() const { return false; }
    void AssembleFinalResult();
    void Set(int id) { m_messages->SetActive(id); }
    void CheckStepRegeneration(const VEStep& step);
    // The one resin of the anion step's first filter whose organic and silica loads are judged:
    // that of a single compartment holding one resin, or the second resin of a second
    // compartment holding two; null otherwise.
    const VEComponentResult* JudgedAnionResin() const;

    std::unique_ptr<VEMessageManager> m_messages;
    std::unique_ptr<VECostCalculator> m_costs;
    VEDesignFinalResult m_final;
    std::string m_inputProblem;
};

// A message manager over the module's catalogue.
std::unique_ptr<VEMessageManager> MakeVEMessageManager();
