#pragma once
// The softening and dealkalization design calculation: configuration and result records of the
// design, its steps, filters, compartments, resin components and regenerations, and the design
// object that runs them. Built on the shared ion-exchange base classes; no GUI code.
#include <vnmod_sd/MultiVariateFunction.h>
#include <vnmod_sd/SDCostCalculator.h>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/SDMessages.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/Liquid.h>
#include <vncore/MathExpression.h>
#include <vncore/OperatingCapacity.h>
#include <vneengine/Design.h>
#include <vneengine/Filter.h>
#include <vneengine/IEXHelpers.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using SDMessageManager = messages::MessageManager<SDMessages, SDMessageGroups>;
std::unique_ptr<SDMessageManager> MakeSDMessageManager();

// Regeneration level at which a one-variable formula reaches the target, by bisection on
// [lower, upper] (at most 50 evaluations, relative tolerance 1e-4). Targets outside what the
// range reaches give the nearer end. Returns true when it converged within the bound.
bool SolveForValue(MathExpression& f, double target, double lower, double upper, double& out);

// Design-level input.
struct SDConfig : IEXConfig
{
    double rmbMin = 0.0, rmbMax = 0.0; // range of the specific regenerant amount, g/l
    double co2After = 0.0;             // ds.co2after, meq/l
    double shMinLimit = 0.0, shMaxLimit = 0.0, fhInert = 0.0;
    double residualHardness = 0.0; // residual.hardness, meq/l
    double rhInit = 0.0;           // rh.init (general): hco3 left by dealkalization, meq/l
    double rhInitMode = 0.0;       // rh.init of the mode
    double rhFactor = 1.0;
    std::shared_ptr<MultiVariateFunction<MathExpression>> thLeakage;
    std::shared_ptr<MathExpression> thLeakageCounter;
    std::string arrangement;
    int mode = 0; // 0 "DS", 1 "DG", 2 "SG"
    std::string configD = "-", configS = "-", configThird = "-", regenerationMarker = "-";
    // The processes of the dealkalization and the softening step; "-" for a step the arrangement lacks.
    std::string processD = "-", processS = "-";
    bool hasSoftening = false, hasDealkalization = false, isDsLayeredBed = false, hasDecarbonator = false,
         hasDecarbonatorDownStream = false;
};

struct SDDesignResult : IEXDesignResult
{
    double residualHardness = 0.0;
    double leakageAtMinimum = 0.0, leakageAtMaximum = 0.0;
    double residualHardnessSetting = 0.0, rhInit = 0.0, rhInitMode = 0.0, rhFactor = 1.0;
    std::string arrangement;
    int mode = 0;
    std::string configD, configS, configThird, regenerationMarker;
    bool hasSoftening = false, hasDealkalization = false, isDsLayeredBed = false, hasDecarbonator = false,
         hasDecarbonatorDownStream = false;
    VECostResult cost;
    // The catalogue's hardness-leakage grid was unusable: leakage taken as 0.
    bool leakageGridIncomplete = false;
    // A step had nothing to exchange (no hardness or no alkalinity in the feed).
    bool nothingToExchange = false;
};

struct SDStepConfig
{
    std::string process = "GS", resinType = "SAC";
    bool cyclerinse = false, neutral = false, dilutionTreated = false, bwsepTreated = false, useRmb = true;
    double thLeakage = 0.0, bvFastIn = 0.0, tSet = 0.0, vBw = 0.0, tCyc = 0.0, grossFlow = 0.0,
           grossFlowTenth = 0.0, qCyc = 0.0, tBw = 0.0, vFast = 0.0, bwfactorSafety = 1.0,
           backwashTemperature = 15.0;
    // Expansion of the resin bed while backwashing; with a velocity of 0 the backwash velocity
    // is the one that expands the bed into the freeboard.
    std::shared_ptr<BedExpansionI> bedExpansion;
};

struct SDStepResult
{
    double mTh = 0, mNaKNh4 = 0, mOtherC = 0, mCl = 0, mSo4 = 0, mHco3 = 0, mSio2 = 0, mOtherA = 0;
    double cTh = 0, cNaKNh4 = 0, cOtherC = 0, cCl = 0, cSo4 = 0, cHco3 = 0, cSio2 = 0, cOtherA = 0;
    double vBw = 0, bvBw = 0, qBw = 0, tBw = 0, volBw = 0, tSet = 0;
    double tServ = 0, volServ = 0, bvServ = 0, volWaste = 0, bvWaste = 0;
    // All the water a regeneration takes from the plant, treated (volServ) or raw, m3.
    double volOwn = 0;
    double resinVolume = 0, volBrine1 = 0, volBrine2 = 0, thLeakage = 0;
    double vCyc = 0, qCyc = 0, tCyc = 0, volCyc = 0, bvCyc = 0;
    double vFast = 0, qFast = 0, tFast = 0, volFast = 0, bvFast = 0;
};

struct SDStepComponentConfig
{
    std::string regenerant; // step/rm
    bool progressive = false;
    double konzD = 0, konzA1 = 0, konzA1Portion = 0, konzA2 = 0, konzBrine = 0;
    double rmb = 0;          // g regenerant per l resin
    double bvWwIn = 0;       // displacement, bed volumes
    double rbThInit = 1.0;   // regeneration ratio start (fraction)
    double vIn1 = 0, vComp = 0, tComp = 0;
    double rmbLimit = 0;     // above: message 10
    double equivalentMass = 0; // kg/eq
    double regTemp = 0;      // regenerant temperature, degC
};

struct SDStepComponentResult
{
    double rmb = 0, regenerationRatio = 0, totalMass = 0, rb1 = 0, rb2 = 0;
    double volD1 = 0, volD2 = 0, volA1 = 0, volA2 = 0, volBrine1 = 0, volBrine2 = 0, dilution1 = 0, dilution2 = 0;
    double mNeutral = 0, rbNeutral = 0, rbDelta = 0, rbSpec = 0;
    double vIn1 = 0, qIn1 = 0, tIn1 = 0, volIn1 = 0, bvIn1 = 0;
    double vIn2 = 0, qIn2 = 0, tIn2 = 0, volIn2 = 0, bvIn2 = 0, qDiln1 = 0, qDiln2 = 0;
    double vWw = 0, qWw = 0, tWw = 0, volWw = 0, bvWw = 0;
    double vComp = 0, qComp = 0, tComp = 0, volComp = 0, bvComp = 0;
};

struct SDComponentConfig
{
    std::string resinType = "SAC", resinName;
    iex::OperatingCapacity capacity;
    double sf = 1.0, sr = 0.0, dpCoef = 1.0, volumeRoundingStep = 1.0, nkInit = 0.0;
    double nkMax = std::numeric_limits<double>::max();
    bool largerRegenerated = false; // swelling direction
    // What the capacity model was looked up by, to name it when it gives no capacity.
    std::string regenerant, capacityKey;
};

struct SDComponentResult
{
    double volMin = 0, volMax = 0, ia = 0, il = 0, ik = 0, nk = 0, vol = 0, volDeliver = 0, volDelivered = 0,
           volRegen = 0, volExhaust = 0, shMin = 0, shMax = 0, shDeliver = 0, shRegen = 0, shExhaust = 0,
           pressureDrop = 0;
};

struct SDCompartmentConfig
{
    double hFbRatioIn = 0, hFbIn = 0, shInert = 0;
    double dInertLimit1 = 0, dInertLimit2 = 0, shInertInit1 = 0, shInertInit2 = 0, shInertInit3 = 0;
    double svbMax = 0, hCylRoundingStep = 1.0;
};

struct SDCompartmentResult
{
    double shMinTotal = 0, shMaxTotal = 0, shMax = 0, hFbRatio = 0, hFb = 0, hCyl = 0, dpmax = 0, svb = 0, sib = 0,
           shInert = 0, volInert = 0;
};

// Input of the volume search of a resin component.
struct SDVolumeInput
{
    double throughput = 0, flow = 0, ratio = 0, load = 0, rmb = 0, equivalentMass = 0;
    Liquid liquid;
};

class SDComponent
{
public:
    SDComponent(std::shared_ptr<SDComponentConfig> c, std::shared_ptr<SDComponentResult> r)
        : m_config(std::move(c)), m_result(std::move(r))
    {
    }
    virtual ~SDComponent() = default;
    SDComponentResult& GetResult() { return *m_result; }
    SDComponentConfig& GetConfig() { return *m_config; }
    void CalculateCapacity(double rmb, double sib, double svb, const Liquid& liquid);
    virtual void CalculateVolume(const SDVolumeInput& in);
    // throughput m3, load meq/l, area m2, rmb g/l, specific load and flow of the compartment.
    virtual void Calculate(double throughput, double load, double area, double rmb, double sib, double svb,
                           const Liquid& liquid);

private:
    std::shared_ptr<SDComponentConfig> m_config;
    std::shared_ptr<SDComponentResult> m_result;
};

class SDCompartment
{
public:
    SDCompartment(std::shared_ptr<SDCompartmentConfig> c, std::shared_ptr<SDCompartmentResult> r)
        : m_config(std::move(c)), m_result(std::move(r))
    {
    }
    virtual ~SDCompartment() = default;
    SDCompartmentResult& GetResult() { return *m_result; }
    SDCompartmentConfig& GetConfig() { return *m_config; }
    std::vector<std::shared_ptr<SDComponent>>& GetComponents() { return m_components; }
    void CalculateLoading(double load, double flow, double volume);
    virtual void Calculate(double area, double diameter, double velocity, const Liquid& liquid, double fhInert,
                           const std::string& process);

private:
    std::shared_ptr<SDCompartmentConfig> m_config;
    std::shared_ptr<SDCompartmentResult> m_result;
    std::vector<std::shared_ptr<SDComponent>> m_components;
};

// A filter of a step with its compartments (one in this module).
class SDFilter : public IEXFilter
{
public:
    SDFilter(std::shared_ptr<IEXFilterConfig> c, std::shared_ptr<IEXFilterResult> r) : IEXFilter(c, r) {}
    std::vector<std::shared_ptr<SDCompartment>>& GetCompartments() { return m_compartments; }
    // Sizes the filter for the gross flow (once per flow) and hands area and velocity on.
    void Dimension(double flow);
    double maximumVelocity = 0.0, minimumVelocity = 0.0;

private:
    std::vector<std::shared_ptr<SDCompartment>> m_compartments;
    double m_flow = -1.0;
};

class SDStepComponent
{
public:
    SDStepComponent(std::shared_ptr<SDStepComponentConfig> c, std::shared_ptr<SDStepComponentResult> r)
        : m_config(std::move(c)), m_result(std::move(r))
    {
    }
    virtual ~SDStepComponent() = default;
    SDStepComponentResult& GetResult() { return *m_result; }
    SDStepComponentConfig& GetConfig() { return *m_config; }
    virtual void CalculateRegeneration(double resinVolume);

private:
    std::shared_ptr<SDStepComponentConfig> m_config;
    std::shared_ptr<SDStepComponentResult> m_result;
};

class SDStep
{
public:
    SDStep(std::shared_ptr<SDStepConfig> c, std::shared_ptr<SDStepResult> r);
    virtual ~SDStep() = default;
    SDStepConfig& GetConfig() { return *m_config; }
    SDStepResult& GetResult() { return *m_result; }
    std::vector<std::shared_ptr<SDFilter>>& GetFilters() { return m_filters; }
    std::vector<std::shared_ptr<SDStepComponent>>& GetStepComponents() { return m_stepComponents; }
    // 1-based accessors.
    SDFilter& GetFilter(std::size_t n) { return *m_filters.at(n - 1); }
    SDCompartment& FirstCompartment();
    SDComponent& FirstComponent();
    SDStepComponent& FirstStepComponent();

    virtual void Calculate(double grossFlow);
    void CalculateComponentLoad(double throughput, double flow, const Liquid& liquid, double load);

protected:
    void CalculateBackwash();
    void SolveBackwashVelocity();
    void CalculateCompaction();
    void CalculateComponent();
    void CalculateFastRinse();
    void CalculateCycleRinse();
    void CalculateRegenerationTime();
    void CalculateWaterTotals();
    double Area();
    double Volume();

private:
    std::shared_ptr<SDStepConfig> m_config;
    std::shared_ptr<SDStepResult> m_result;
    std::vector<std::shared_ptr<SDFilter>> m_filters;
    std::vector<std::shared_ptr<SDStepComponent>> m_stepComponents;
};

// First step of a layered bed with a decarbonator downstream: no backwash of its own.
class SDStepWACLayeredBedDecarbonatorDownstream : public SDStep
{
public:
    using SDStep::SDStep;
    void Calculate(double grossFlow) override;
};

// Carbonate speciation of an ion set (meq/l; co2 as meq/l of carbonic acid).
void CalculateCarbonateEquilibrium(Ions& ions, double temperatureCelsius, double& ph);
// Strips co2 down to the wanted value and recomputes the species.
void ApplyDecarbonation(Ions& ions, double temperatureCelsius, double co2Wanted, double& ph);

class SDDesign : public IEXDesign
{
public:
    SDDesign(std::unique_ptr<SDConfig> config, std::unique_ptr<SDMessageManager> messages,
             std::unique_ptr<SDCostCalculator> costs);
    ~SDDesign() override = default;

    bool Initialize() override;
    void Calculate() override;
    void Evaluate() override;

    SDConfig& GetConfig() override { return static_cast<SDConfig&>(*m_config); }
    const SDConfig& GetConfig() const override { return static_cast<const SDConfig&>(*m_config); }
    SDDesignResult& GetResult() override { return static_cast<SDDesignResult&>(*m_result); }
    const SDDesignResult& GetResult() const override { return static_cast<const SDDesignResult&>(*m_result); }
    SDMessageManager& GetMessageManager() { return *m_messages; }
    SDCostCalculator& GetCostCalculator() { return *m_costs; }
    std::vector<std::string>& GetAllActiveMessageTexts(std::vector<std::string>& out) const;

    void AddStep(std::shared_ptr<SDStep> step) { m_sdSteps.push_back(std::move(step)); }
    std::size_t GetSDStepCount() const { return m_sdSteps.size(); }
    SDStep& GetSDStep(std::size_t n) { return *m_sdSteps.at(n - 1); }
    const Liquid& GetProductLiquid() const { return m_product; }
    // The ions of one regeneration's waste water in equivalents per cycle (the concentrations
    // times the waste volume); hPlus and ohMinus hold the acid or caustic the regenerants left
    // free.
    const Ions& GetWasteWaterIons() const { return m_waste; }
    Liquid& FeedLiquid() { return m_liquid; }

    // (leakage at the range minimum, at the range maximum); (0, 0) without softening. Evaluated
    // on the prepared feed: the leakage depends on its hardness and sodium.
    std::pair<double, double> GetHardnessLeakageLimits();
    double Leakage(double level);
    double SolveCoCurrentLevel(double lower, double upper, double wanted);

private:
    double CoCurrentLeakage(double level);
    double CounterCurrentLeakage(double level);
    void AssignStepLoads();
    void CheckBedDepthLimits();
    void CalculateCompartments();
    void CalculateResidualHardness();
    void CalculateRegenerationLevel();
    void CalculateMargins();
    void CalculateWasteWater();
    void ApplyDealkalization();
    void ApplyHardnessLeakage();
    void SetAnalysisMessages();
    void EvaluateDimensioning();
    void CalculateCosts();
    void Set(int id) { m_messages->SetActive(id); }

    std::vector<std::shared_ptr<SDStep>> m_sdSteps;
    Liquid m_product;
    Ions m_dealkalized; // the water behind the dealkalization, before the softening
    Ions m_waste;
    std::unique_ptr<SDMessageManager> m_messages;
    std::unique_ptr<SDCostCalculator> m_costs;
    bool m_feedPrepared = false;
};
