#pragma once
// Regenerant amounts, solution volumes, dilution water, injection and slow-rinse values of one
// regeneration (one, or with progressive regeneration two dilutions of the same chemical).
// Amounts in kg of 100 % chemical, concentrations in % by weight, volumes in litres, flows in
// m3/h, times in minutes.

#include <array>
#include <memory>
#include <string>

struct RegenerantAmountInput
{
    double specificConsumption = 0.0; // g/l
    std::string unit;
    double resinVolume = 0.0; // m3
    double portion1 = 0.0, portion2 = 0.0, portion3 = 0.0;
};

struct RegenerantAmount
{
    double amount1 = 0.0, amount2 = 0.0, amount3 = 0.0;
    double total = 0.0;
    double portion1 = 0.0, portion2 = 0.0, portion3 = 0.0;
};

struct RegenerationStepInput
{
    double bedVolume = 0.0; // m3
    std::string doseUnit;   // "g/l", "BV" or empty
    double dose = 0.0;      // bed volumes
    double amount = 0.0;    // kg
    double dilutedConcentration = 0.0;
    double stockConcentration = 0.0;
};

struct RegenerationInput
{
    std::array<RegenerationStepInput, 3> steps;
    bool progressive = false;
};

struct RegenerantQuantities
{
    double dilutionWater = 0.0;
    double stockVolume = 0.0;
    double dilutedVolume = 0.0;
    double amount = 0.0;
    double stockConcentration = 0.0;
    double dilutedConcentration = 0.0;
};

struct RegenerationResult
{
    std::array<RegenerantQuantities, 3> quantities;
    bool progressive = false;
};

struct RegenerationRequest
{
    bool progressiveAmount = false;
    std::array<RegenerationStepInput, 3> steps;
    bool progressiveDilutions = false;
    RegenerantAmountInput amountInput;
};

struct RegenerationRunResult
{
    RegenerationResult result;
    RegenerantAmount amount;
    bool progressive = false;
};

// Density (kg/l) of an aqueous solution of the chemical at x % by weight; 0 outside (0, 100].
// Throws std::invalid_argument("Regenerant unknown") for a chemical without a density law.
double RegenerantDensity(const std::string& chemical, double concentration);

RegenerantAmount MakeRegenerantAmount(const RegenerantAmountInput& input);
RegenerantAmount MakeProgressiveRegenerantAmount(const RegenerantAmountInput& input);
RegenerationInput MakeRegenerationInput(const std::array<RegenerationStepInput, 3>& steps, bool progressive,
                                        const RegenerantAmount& amount);
RegenerantQuantities RegenerantQuantitiesForMassDose(const RegenerationStepInput& step, const std::string& chemical);
RegenerantQuantities RegenerantQuantitiesForBedVolumeDose(const RegenerationStepInput& step,
                                                          const std::string& chemical);
RegenerantQuantities CalculateRegenerantQuantities(const RegenerationStepInput& step, const std::string& chemical);
RegenerationResult CalculateRegenerationSteps(const RegenerationInput& input, const std::string& chemical);
RegenerationRunResult RunRegenerationCalculation(const RegenerationRequest& request, const std::string& chemical);

// Configuration of one step component (the regenerant side of a resin).
struct IEXStepComponentConfig
{
    virtual ~IEXStepComponentConfig() = default;
    std::string text1;
    std::string regenerant;
    double specificConsumption = 0.0; // g/l
    double regenerantMolarMass = 0.0;
    bool progressive = false;
    double stockConcentration = 0.0;
    double concentration1 = 0.0;
    double portion1 = 0.0;
    double concentration2 = 0.0;
    double portion2 = 0.0;
    double concentration3 = 0.0;
    double portion3 = 0.0;
    double furtherA = 0.0;
    double regenerantTemperature = 0.0;
    double furtherB = 0.0;
    double furtherC = 0.0;
    double injectionVelocity1 = 0.0; // m/h
    double slowRinseBedVolumes = 0.0;
    double furtherD = 0.0, furtherE = 0.0;
    bool furtherFlag = false;
};

// Injection, dilution or slow-rinse phase values.
struct PhaseValues
{
    double velocity = 0.0, flow = 0.0, time = 0.0, volume = 0.0, bedVolumes = 0.0;
};

struct IEXStepComponentResult
{
    virtual ~IEXStepComponentResult() = default;
    std::string text1, text2;
    double copiedC = 0.0;
    std::array<double, 3> amount{};
    double totalAmount = 0.0;
    std::array<double, 3> stockVolume{};
    std::array<double, 3> dilutedVolume{};
    double copiedA = 0.0;
    double specificConsumption = 0.0;
    std::array<PhaseValues, 3> injection{};
    std::array<double, 3> dilutionFlow{};
    std::array<double, 3> dilutionWater{};
    PhaseValues slowRinse;
    double slowRinseBedVolumesInput = 0.0;
    double copiedD = 0.0, copiedE = 0.0;
    double portion1 = 0.0, portion2 = 0.0, configuredPortion2 = 0.0;
    double stockConcentration = 0.0, concentration1 = 0.0, concentration2 = 0.0, regenerantTemperature = 0.0;
    bool furtherFlag = false, progressive = false;
};

// The regeneration calculation of one resin's regenerant side.
class IEXStepComponent
{
public:
    explicit IEXStepComponent(std::shared_ptr<IEXStepComponentConfig> config);
    // On records made by the caller (a module's own derived ones); the configuration is copied
    // into the result at once.
    IEXStepComponent(std::shared_ptr<IEXStepComponentConfig> config, std::shared_ptr<IEXStepComponentResult> result);
    virtual ~IEXStepComponent() = default;

    virtual std::shared_ptr<IEXStepComponentResult> GetResult() const { return m_result; }
    virtual std::shared_ptr<IEXStepComponentConfig> GetConfig() const { return m_config; }
    // Regeneration for the regeneration volume, then the flows and times for the resin volume
    // (litres) over the cross-section area (m2).
    virtual void Calculate(double regenerationVolume, double resinVolume, double area);
    virtual void CalculateRegeneration(double resinVolume);
    virtual void Hook() {}
    void CalculateResultValues(double resinVolume, double area);
    // Copies the configuration into the result once (what a new multistep component does).
    void CopyConfigToResult();

protected:
    std::shared_ptr<IEXStepComponentConfig> m_config;
    std::shared_ptr<IEXStepComponentResult> m_result;
};
