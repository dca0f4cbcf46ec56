#pragma once
// One water analysis with its derived quantities, and the calculations that complete an
// entered analysis.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <vncore/Ions.h>
#include <vncore/Temperature.h>

struct PostTreatmentStep;

// The value of a scaling index that a water does not allow (a calcite index without calcium
// or bicarbonate): never a number that looks real. Writers show it as an empty value.
inline constexpr double kNotComputable = std::numeric_limits<double>::quiet_NaN();
inline bool IsComputable(double value)
{
    return !std::isnan(value);
} // a step of the reverse-osmosis post-treatment list (that module's record)

// An optional water-quality value.
struct EnabledValue
{
    double value = 0.0;
    bool enabled = false;
};

struct Liquid
{
    // How an entered analysis is to be completed.
    struct InputLiquidCalculationConfig
    {
        bool calculateCo2 = false;
        bool balanceAuto = false;
        bool balancePh = false;
        bool keepPh = false;
        bool oneUnitForAllIons = false;
    };

    enum InputMode : int32_t
    {
        Full = 0,     // "FULL"
        ShortTds = 1, // "SHORT_TDS": sodium chloride from the TDS
        ShortCond = 2 // "SHORT_COND": sodium chloride from the conductivity
    };

    // Indices into optionalValues.
    enum OptionalValue
    {
        OptHg = 0,
        OptTss = 1,
        OptHeavyMetals = 2,
        OptH2o2 = 3,
        OptFe2Fe3 = 4,
        OptClFree = 5
    };

    bool flag = false;
    int32_t inputMode = Full;
    InputLiquidCalculationConfig calculationConfig;
    double flowRate = 0.0;
    Temperature temperature{0.0, Temperature::Celsius};
    double ph = 0.0;
    double tds = 0.0;
    double tss = 0.0;
    double turbidity = 0.0;
    double conductivity = 0.0;
    double conductivity25 = 0.0;
    double osmoticPressure = 0.0;
    double ionicStrength = 0.0;
    double gsc = 0.0;
    double monoGsc = 0.0;
    double toc = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double a1A3 = 0.0;
    double a2nrA3 = 0.0;
    double co2Nk = 0.0;
    double alkalinity = 0.0;
    double gh = 0.0;
    double tdsShort = 0.0;
    double conductivityShort = 0.0;
    std::array<double, 3> reserved{};
    double sumCations = 0.0;
    double sumAnions = 0.0;
    double concCaMg = 0.0;
    double concSr = 0.0;
    double concBa = 0.0;
    double lsiTds = 0.0;
    double sdsi = 0.0;
    double sdi = 0.0;
    double streamCcpp = 0.0;
    double saturationCaso4 = 0.0;
    double saturationBaso4 = 0.0;
    double saturationSrso4 = 0.0;
    double saturationSio2 = 0.0;
    double saturationCaf2 = 0.0;
    double indexCa3po42 = 0.0;
    double saturationMgoh2 = 0.0;
    double lsi = 0.0;
    double rsi = 0.0;
    double ccpp = 0.0;
    double gsa = 0.0;
    double gs = 0.0;
    double naGsc = 0.0;
    double khGsc = 0.0;
    double caGsc = 0.0;
    double khGh = 0.0;
    double mgGh = 0.0;
    double so4A1 = 0.0;
    double so4Gsa = 0.0;
    double sio2A2 = 0.0;
    double a2A1a2 = 0.0;
    std::array<std::string, 11> texts;
    std::array<EnabledValue, 6> optionalValues{};
    Ions meql; // "meq/l", the unit a new ion set has already
    Ions mgl{"mg/l"};
    Ions enteredIons;
    double pKw = 0.0;
    double pK1 = 0.0;
    double pK2 = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double kw = 0.0;

    // Names of the optional values in detail names, in field order.
    static const char* OptionalValueName(int index);

    // --- Completion of an entered analysis ---------------------------------------------
    // Short analyses (inputMode 1 or 2) become a sodium chloride solution. Throws
    // std::invalid_argument for an entered analysis that cannot be computed (negative
    // concentrations, negative TDS or conductivity, a temperature not above absolute zero).
    void ApplyInputMode();
    void CalculateNaClFromTds();
    void CalculateNaClFromConductivity();
    void BalanceIons(bool includeHydrogenAndHydroxide);
    void CalculateCo2();
    // Splits the carbon of CO2 and bicarbonate so that the first constant holds between them at
    // the water's pH, as CalculateCo2 takes it (the carbon kept): a water handed on to the next
    // step whose CO2 that step works out from its pH then keeps the CO2 it holds. Leaves a water
    // without pH, temperature or CO2 and bicarbonate as it is.
    void SplitCarbonAtPh();
    void CalculateIonGroupSums();
    void CalculateSummaryRatios();
    void UpdateTds();
    void UpdateIonicStrength();
    void UpdateMglIons();
    void CalculateConductivity();
    void CalculateOsmoticPressure();
    void CalculatePh();
    void CalculatePhFromHydrogenOrHydroxide();
    void CalculateCalciumMagnesiumPpm();
    void CalculateStrontiumPpm();
    void CalculateBariumPpm();
    double GetSumCations() const;
    double GetSumAnions() const;
    bool HasHydrogenOrHydroxide() const;

    // --- Dosing, pH and post-treatment chemistry, equilibria and scaling indices --------
    // Declared here so that every library sees one class; defined by the reverse-osmosis
    // calculation engine, which is the only user.
    void AddCo2(double dose);
    void RemoveCo2(double co2Left);
    void AddCaCO3(double dose);
    void AddCaCl2(double dose);
    void AddCaOH2(double dose);
    void AddH2SO4(double dose);
    void AddHCl(double dose);
    void AddNaHCO3(double dose);
    void AddNaOH(double dose);
    bool SolvePhByBisection(double totalCarbon, double targetAlkalinity);
    double AlkalinityResidual(double totalCarbon, double targetAlkalinity, double trialPh);
    double AdjustPh(double targetPh, const std::string& chemical, double factor);
    void ApplyPostTreatmentStep(PostTreatmentStep& step, Liquid& second);
    void MixWith(const Liquid& other);
    void SolveMixedCarbonate(double co2, double totalCarbon);
    void Reset();
    void CalculateEquilibriumConstants();
    void UpdateCarbonateSpecies(bool solveFromTotal, double totalCarbon);
    void CalculateSaturationIndices();
    void CalculateScalingIndices();
};

// ln of the ion product of water, (mol/l)^2, at T in kelvin and salinity s in g/l. The one fit
// every calculation of the program uses. A salinity below zero, which only sets with small
// negative amounts left by other calculations give, counts as 0, as a negative ionic strength
// counts as infinite dilution: the water is taken as pure rather than given no value.
double LnIonProductOfWater(double temperatureKelvin, double salinity);

// The same in two steps, for a calculation that meets many salinities at one temperature: the
// terms of the fit that depend on temperature alone, then the value at a salinity (bit for bit
// the value of LnIonProductOfWater).
struct IonProductOfWaterTerms
{
    double a = 0.0; // the part that does not depend on salinity
    double b = 0.0; // the factor of the square root of salinity
};
IonProductOfWaterTerms IonProductOfWaterAt(double temperatureKelvin);
double LnIonProductOfWater(const IonProductOfWaterTerms& terms, double salinity);
