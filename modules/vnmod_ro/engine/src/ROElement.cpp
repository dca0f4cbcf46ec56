#include <vnroengine/ROElement.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>
#include <type_traits>

#include <vncore/StringToDouble.h>
#include <vnroengine/MembraneChemistry.h>
#include <vnroengine/MembraneIons.h>

#include "IonKernel.h"
#include "LiquidCopy.h"

namespace
{

using liquidcopy::AssignAllButIonSets;
using liquidcopy::AssignLiquid;

// Change of the recovery from one round of the element iteration to the next.
double RelativeChange(double r, double previous)
{
    return previous > 0.0 ? std::fabs(r - previous) / std::fabs(previous) : r;
}

// Concentration polarisation factor at a recovery.
double Polarisation(double recovery)
{
    // exp(0) is 1: the first round of every solve starts at no recovery.
    if (recovery == 0.0)
        return 1.0;
    return recovery >= 0.0 ? std::exp(1.5 * recovery / (2.0 - recovery)) : 0.0;
}

double TemperatureFactor(double celsius, double a1, double b1, double a2, double b2)
{
    const double a = celsius < 25.0 ? a1 : a2;
    const double b = celsius < 25.0 ? b1 : b2;
    return a * std::exp(b * (celsius - 25.0)) + 1.0 - a;
}

double FoulingFactor(double declineRatio, double ageCoefficient, double age)
{
    const double d = declineRatio;
    const double k = ageCoefficient;
    const double base = (1.0 - d) * std::exp(-k * (age - 1.0));
    if (age >= 1.0)
        return base;
    // Below one year the decline fades in smoothly: 1 at age 0, 1 - d at age 1.
    const double s = age - 1.0;
    return base * ((1.0 / (std::exp(k) * (1.0 - d)) - 1.0) * s * s * s * s + 1.0);
}

// ln of the boric acid dissociation constant at salinity s (g/kg) and T (kelvin); lnT is ln T.
double BoricAcidExponent(double s, double t, double lnT)
{
    const double rs = std::sqrt(s);
    return (-8966.9 - 2890.53 * rs - 77.942 * s + 1.728 * s * rs - 0.0996 * s * s) / t + 148.0248 + 137.1942 * rs +
           1.62142 * s + (-24.4344 - 25.085 * rs - 0.2474 * s) * lnT + 0.053105 * rs * t;
}

double BoricAcidConstant(double s, double t, double lnT)
{
    return std::exp(BoricAcidExponent(s, t, lnT));
}

// ln of the silicic acid dissociation constant at ionic strength i (mol/l) and T (kelvin).
double SilicicAcidExponent(double i, double t, double lnT)
{
    const double root = std::sqrt(i);
    return 117.385 - 8904.2 / t - 19.334 * lnT + (3.5913 - 458.79 / t) * root + (188.74 / t - 1.5998) * i +
           0.07871 * (i * root) / t - 12.1652 * i * i / t;
}

double SilicicAcidConstant(double i, double t, double lnT)
{
    return std::exp(SilicicAcidExponent(i, t, lnT));
}

} // namespace

struct ROElement::PendingPermeate
{
    bool active = false;
    ionkernel::Stream stream; // the permeate, balanced and with its carbonate updated
    ionkernel::Stream concentrate; // the concentrate of the iteration, kept for the next solve
    ionkernel::StrengthParts parts{};
    ionkernel::CarbonateConstants constants{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double celsius = 0.0;
};

namespace
{

// The permeate liquid is the feed with the permeate's flow, ions and the values the settling
// forms: what it takes of the feed is copied only once it is read. The feed liquid holds the
// feed of the solve until then (it changes only after the permeate is settled).
void TakeFeedIntoPermeate(Liquid& permeate, const Liquid& feed)
{
    const double flow = permeate.flowRate;
    AssignAllButIonSets(permeate, feed);
    permeate.flowRate = flow;
}

} // namespace

ROElement::ROElement(const ROElementConfig& config)
    : m_config(config), m_pending(std::make_unique<PendingPermeate>())
{
    // New liquids are empty already: nothing to reset.
    if (m_config.specialForm > 0)
        ApplyNominalOverrides(m_config.nominalOverrides);
    CalculateNominalCoefficients();
    CalculateNominalAcidTerms();
    InitResult();
}

ROElement::ROElement(const ROElementConfig& config, const ROElement& like)
    : m_config(config), m_pending(std::make_unique<PendingPermeate>())
{
    if (m_config.specialForm > 0 || like.m_config.specialForm > 0 || !SameNominalData(m_config, like.m_config))
    {
        if (m_config.specialForm > 0)
            ApplyNominalOverrides(m_config.nominalOverrides);
        CalculateNominalCoefficients();
        CalculateNominalAcidTerms();
    }
    else
    {
        // What CalculateNominalCoefficients and CalculateNominalAcidTerms form.
        const ROElementConfig& from = like.m_config;
        m_config.nominalFlux = from.nominalFlux;
        m_config.nominalOsmoticPressure = from.nominalOsmoticPressure;
        m_config.nominalPressureDrop = from.nominalPressureDrop;
        m_config.nominalMembraneOsmotic = from.nominalMembraneOsmotic;
        m_config.waterPermeability = from.waterPermeability;
        m_config.foulingFactor = from.foulingFactor;
        m_config.saltPassageFactor = from.saltPassageFactor;
        m_nominalBoricRatio = like.m_nominalBoricRatio;
        m_nominalSilicicRatio = like.m_nominalSilicicRatio;
    }
    InitResult();
}

bool ROElement::SameNominalData(const ROElementConfig& a, const ROElementConfig& b)
{
    const auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
    // Every value CalculateNominalCoefficients and CalculateNominalAcidTerms read.
    for (double ROElementConfig::*field :
         {&ROElementConfig::nominalRecovery, &ROElementConfig::nominalPermeateFlow, &ROElementConfig::nominalArea,
          &ROElementConfig::equivalentWeightNa, &ROElementConfig::equivalentWeightCl,
          &ROElementConfig::nominalFeedSalinity, &ROElementConfig::nominalTemperature,
          &ROElementConfig::pressureDropFactor, &ROElementConfig::pressureDropPower,
          &ROElementConfig::nominalFeedPressure, &ROElementConfig::fluxDeclineRatio,
          &ROElementConfig::fluxDeclineAgeCoefficient, &ROElementConfig::membraneAge,
          &ROElementConfig::saltPassageIncrease, &ROElementConfig::nominalPh})
        if (!same(a.*field, b.*field))
            return false;
    return true;
}

void ROElement::InitResult()
{
    m_result.element = m_config.element;
    m_result.stage = m_config.stage;
    m_result.pass = m_config.pass;
    m_result.elementType = m_config.elementType;
    m_result.membraneAge = m_config.membraneAge;
    m_result.betaMax = m_config.betaMax;
    m_result.fluxMax = m_config.fluxMax;
}

ROElement::~ROElement() = default;

void ROElement::SettlePermeate() const
{
    PendingPermeate& p = *m_pending;
    if (!p.active)
        return;
    p.active = false;
    ionkernel::CompleteCarbonateSpecies(p.stream, p.constants);
    p.stream.osmoticPressure = ionkernel::OsmoticPressure(p.stream, p.celsius, &p.parts);
    TakeFeedIntoPermeate(m_liquids[2], m_liquids[0]);
    p.stream.WriteTo(m_liquids[2], m_liquids[0].meql);
}

std::vector<std::string> ROElement::SplitText(const std::string& text, char delimiter)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, delimiter))
        parts.push_back(part);
    return parts;
}

void ROElement::ApplyNominalOverrides(const std::string& text)
{
    struct Override
    {
        const char* key;
        double ROElementConfig::*field;
        double divisor;
    };
    static constexpr Override kOverrides[] = {
        {"nom.membrane.area", &ROElementConfig::nominalArea, 1.0},
        {"nom.salt.rejection", &ROElementConfig::nominalSaltRejection, 100.0},
        {"nom.pressure.feed", &ROElementConfig::nominalFeedPressure, 1.0},
        {"nom.salinity.feed", &ROElementConfig::nominalFeedSalinity, 1.0},
        {"nom.recovery.rate", &ROElementConfig::nominalRecovery, 100.0},
        {"nom.temperature", &ROElementConfig::nominalTemperature, 1.0},
        {"nom.flow.perm", &ROElementConfig::nominalPermeateFlow, 1.0},
        {"dp.factor", &ROElementConfig::pressureDropFactor, 1.0},
        {"dp.power", &ROElementConfig::pressureDropPower, 1.0},
    };
    if (text.empty())
        return;
    for (const std::string& pair : SplitText(text, ';'))
    {
        const auto eq = pair.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        const std::string key = pair.substr(0, eq);
        const double value = vncore::StringToDouble(pair.substr(eq + 1));
        for (const auto& o : kOverrides)
            if (key == o.key)
                m_config.*o.field = value / o.divisor;
    }
    m_terms.valid = false;
    m_passage.valid = false;
    CalculateNominalAcidTerms();
}

void ROElement::CalculateNominalAcidTerms()
{
    const ROElementConfig& c = m_config;
    const double sNominal = c.nominalFeedSalinity / 1000.0;
    const double iNominal = c.nominalFeedSalinity / 58500.0;
    const double tNominal = c.nominalTemperature + 273.15;
    const double hNominal = std::pow(10.0, -c.nominalPh);
    const double lnT = std::log(tNominal);
    m_nominalBoricRatio = BoricAcidConstant(sNominal, tNominal, lnT) / hNominal;
    m_nominalSilicicRatio = SilicicAcidConstant(iNominal, tNominal, lnT) / hNominal;
}

void ROElement::CalculateNominalCoefficients()
{
    ROElementConfig& c = m_config;
    const double rn = c.nominalRecovery;
    c.nominalFlux = c.nominalPermeateFlow * 1000.0 / (c.nominalArea * 24.0);
    // The test solution's osmotic pressure by the same activity model the element meets in
    // operation: calibrating with the ideal value would leave a seawater element some 9 % above
    // its rating at its own test conditions.
    Ions testSolution;
    const double nacl = c.equivalentWeightNa + c.equivalentWeightCl;
    testSolution.na.value = nacl > 0.0 ? c.nominalFeedSalinity / nacl : 0.0;
    testSolution.cl.value = testSolution.na.value;
    c.nominalOsmoticPressure = ionkernel::OsmoticPressure(testSolution, c.nominalTemperature);
    c.nominalPressureDrop =
        c.pressureDropFactor * 100.0 *
        std::pow((2.0 / rn - 1.0) * (c.nominalPermeateFlow / 24.0) * 0.5, c.pressureDropPower);
    c.nominalMembraneOsmotic = (1.0 / (1.0 - rn) + 1.0) * c.nominalOsmoticPressure * 0.5 * Polarisation(rn);
    c.waterPermeability =
        c.nominalFlux / (c.nominalFeedPressure - c.nominalMembraneOsmotic - c.nominalPressureDrop * 0.5);
    c.foulingFactor = FoulingFactor(c.fluxDeclineRatio, c.fluxDeclineAgeCoefficient, c.membraneAge);
    c.saltPassageFactor = c.membraneAge * c.saltPassageIncrease + 1.0;
}

const ROElement::TemperatureTerms& ROElement::TermsAt(const Temperature& temperature) const
{
    TemperatureTerms& k = m_terms;
    // The same temperature as given (value bit for bit, unit) has the same terms: kelvin and
    // Celsius are formed from those alone.
    if (k.valid && std::bit_cast<std::uint64_t>(k.source.value) == std::bit_cast<std::uint64_t>(temperature.value) &&
        k.source.unit == temperature.unit)
        return k;
    const double kelvin = temperature.GetKelvin();
    const double celsius = temperature.GetCelsius();
    k.source = temperature;
    if (k.valid && k.kelvin == kelvin && k.celsius == celsius)
        return k;
    const ROElementConfig& c = m_config;
    k.kelvin = kelvin;
    k.celsius = celsius;
    k.logKelvin = std::log(kelvin);
    k.waterFactor = TemperatureFactor(celsius, c.waterTempA1, c.waterTempB1, c.waterTempA2, c.waterTempB2);
    k.saltFactor = TemperatureFactor(celsius, c.saltTempA1, c.saltTempB1, c.saltTempA2, c.saltTempB2);
    const ionkernel::CarbonateConstants carbonate(kelvin);
    k.pK1 = carbonate.pK1;
    k.pK2 = carbonate.pK2;
    k.k1 = carbonate.k1;
    k.k2 = carbonate.k2;
    k.lnKwA = carbonate.lnKwA;
    k.lnKwB = carbonate.lnKwB;
    k.valid = true;
    return k;
}

const IonPassageCoefficients& ROElement::PassageFor(const Liquid& feed)
{
    PassageTerms& p = m_passage;
    const auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    const double kelvin = TermsAt(feed.temperature).kelvin;
    if (p.valid && same(p.tds, feed.tds) && same(p.ph, feed.ph) && same(p.kelvin, kelvin))
        return p.coefficients;
    p.coefficients = m_config.ionPassage;
    CorrectWeakAcidPassage(feed, p.coefficients);
    p.tds = feed.tds;
    p.ph = feed.ph;
    p.kelvin = kelvin;
    p.valid = true;
    return p.coefficients;
}

double ROElement::GetWaterTemperatureFactor(const Temperature& temperature) const
{
    return TemperatureFactor(temperature.GetCelsius(), m_config.waterTempA1, m_config.waterTempB1,
                             m_config.waterTempA2, m_config.waterTempB2);
}

void ROElement::CorrectWeakAcidPassage(const Liquid& feed, IonPassageCoefficients& k) const
{
    const ROElementConfig& c = m_config;
    const double sFeed = feed.tds / 1000.0;
    const double iFeed = feed.tds / 58500.0;
    const TemperatureTerms& terms = TermsAt(feed.temperature);
    const double tFeed = terms.kelvin;
    // The constants over [H] = 10^-pH, each as one power of e.
    const double phTerm = feed.ph * ionkernel::kLn10;

    using I = IonPassageCoefficients;
    const double boricRatio = std::exp(BoricAcidExponent(sFeed, tFeed, terms.logKelvin) + phTerm);
    {
        const double x = boricRatio;
        const double xn = m_nominalBoricRatio;
        k[I::B] = c.weakAcidBoron + (k[I::B] - c.weakAcidBoron) * (1.0 - x / (x + 1.0)) / (1.0 - xn / (xn + 1.0));
    }
    {
        const double w = c.silicaDissociationWeight;
        const double x = std::exp(SilicicAcidExponent(iFeed, tFeed, terms.logKelvin) + phTerm);
        const double xn = m_nominalSilicicRatio;
        k[I::Sio2] = c.weakAcidSilica + (k[I::Sio2] - c.weakAcidSilica) * (1.0 - x / (x + w)) / (1.0 - xn / (xn + w));
    }
    {
        // The arsenic acids' constants lie 2.25 and -0.15 decades from boric acid's:
        // 10^(lg Kb + d) = Kb 10^d.
        static const double arsenateShift = std::pow(10.0, 2.25);
        static const double arseniteShift = std::pow(10.0, -0.15);
        double x = boricRatio * arsenateShift;
        double f = x / (x + 1.0);
        k[I::As5] = (1.0 - f) * k[I::As5] + f * c.weakAcidArsenate;
        x = boricRatio * arseniteShift;
        f = x / (x + 1.0);
        k[I::As3] = (1.0 - f) * k[I::As3] + f * c.weakAcidArsenite;
    }
    // Every coefficient but those of the weak acids takes the pH factor: all of them are scaled
    // in one plain loop and the four kept as they were.
    const double phFactor = c.phCorrection.Evaluate(feed.ph);
    const double kept[4] = {k[I::Sio2], k[I::B], k[I::As3], k[I::As5]};
    double scaled[I::Count];
    for (int i = 0; i < I::Count; ++i)
        scaled[i] = k[i] * phFactor;
    scaled[I::Sio2] = kept[0];
    scaled[I::B] = kept[1];
    scaled[I::As3] = kept[2];
    scaled[I::As5] = kept[3];
    for (int i = 0; i < I::Count; ++i)
        k[i] = scaled[i];
}

double ROElement::ConcentrateTotalCarbon(double r) const
{
    const Liquid& feed = m_liquids[0];
    const Liquid& permeate = m_liquids[2];
    const double co2 = feed.meql.co2.value;
    return co2 + (feed.meql.GetTotalCarbonate() - co2 -
                  r * (0.5 * permeate.meql.co3.value + permeate.meql.hco3.value)) /
                     (1.0 - r);
}

void ROElement::Reset()
{
    // A permeate left to be settled takes the feed's values first: emptying leaves those it
    // does not clear.
    if (m_pending->active)
        TakeFeedIntoPermeate(m_liquids[2], m_liquids[0]);
    m_pending->active = false;
    if (!m_emptied)
    {
        Concentrate().Reset();
        Permeate().Reset();
        m_emptied = true;
    }
    m_result.state = 0;
    m_result.recovery = 0.0;
    m_result.beta = 0.0;
    m_result.flux = 0.0;
}

bool ROElement::Solve(const Liquid& feedIn, double& feedPressure, double permeatePressure, double tolerance)
{
    namespace ik = ionkernel;
    const ROElementConfig& c = m_config;
    Liquid& feed = Feed();
    Liquid& concentrate = Concentrate();
    Liquid& permeate = Permeate();
    // Every path below writes the whole permeate: what the last solve left pending is dropped.
    m_pending->active = false;
    m_emptied = false;
    AssignLiquid(feed, feedIn);
    AssignAllButIonSets(concentrate, feedIn);
    // The permeate takes the rest of the feed where it is written: on the paths below that
    // write it whole at once, or when its settling is read.
    bool permeateTaken = false;
    const auto takePermeate = [&]
    {
        if (!permeateTaken)
            AssignAllButIonSets(permeate, feed);
        permeateTaken = true;
    };
    const TemperatureTerms& terms = TermsAt(feed.temperature);
    const double tk = terms.kelvin;
    const double t = terms.celsius;
    const double qf = feed.flowRate;
    const double pf = feedPressure;

    const double tcfWater = terms.waterFactor;
    const double tcfSalt = terms.saltFactor;

    // Ageing of the salt passage.
    const double ff = c.foulingFactor;
    const double q = c.nominalCorrectionFactor / c.saltPassageFactor;
    const double w = c.nominalCorrectionFactor > 1.0 / ff ? q / std::sqrt(std::sqrt(ff))
                                                          : q * std::sqrt(std::sqrt(c.nominalCorrectionFactor));
    const double ageing = std::max(1.0, w);

    // The passage coefficients depend on the feed only, not on the recovery; but the salt
    // correction over the membrane salinity, formed anew every round, is one of ions: boric
    // acid carries no charge, and the share of boron's coefficient that its undissociated acid
    // stands for is held out of it (the round divides that share by the correction again).
    // Only borate, the dissociated share, follows the ions.
    const IonPassageCoefficients& feedCoefficients = PassageFor(feed);
    IonPassageCoefficients coefficients = feedCoefficients;
    using PC = IonPassageCoefficients;
    const double boricAcidShare = feedCoefficients[PC::B] - c.weakAcidBoron;
    const bool boronInFeed = feedIn.meql.b.value != 0.0 && boricAcidShare != 0.0;
    double coefficientsCorrection = 1.0;

    // The iteration works on plain copies of the streams (every liquid here has the feed's
    // temperature) and writes the last ones into the liquids.
    const ik::CarbonateConstants carbonate(tk, terms.pK1, terms.pK2, terms.lnKwA, terms.lnKwB, terms.k1, terms.k2);
    const double feedCarbon = feed.meql.GetTotalCarbonate();
    const double feedCo2 = feed.meql.co2.value;
    ik::Stream& permeateStream = m_pending->stream;
    // The mass values are settled only for the last streams, from their ions; the streams take
    // those of the feed only where they are written unsettled (writeStreams).
    permeateStream.TakeAllButMasses(feedIn);
    ik::Stream& concentrateStream = m_pending->concentrate;
    concentrateStream.CopyAllButMasses(permeateStream);
    double feedIons[Ions::Count];
    std::copy(std::begin(permeateStream.meql), std::end(permeateStream.meql), feedIons);
    ik::RoundSums roundSums;
    ik::FormRoundSums(feedIons, coefficients, roundSums);
    ik::RoundMemory roundMemory;
    bool streamsAhead = false; // the streams hold the latest permeate and concentrate
    double permeateFlow = feedIn.flowRate;
    double concentrateFlow = concentrate.flowRate;
    const auto writeStreams = [&]
    {
        if (!streamsAhead)
            return;
        takePermeate();
        // The streams' mass values are still the feed's: a concentrate emptied after everything
        // permeated keeps eta and mor as every settled stream has them.
        for (ik::Stream* stream : {&permeateStream, &concentrateStream})
        {
            stream->TakeMasses(feed);
            stream->mgl[ik::EtaPlus] = stream->mgl[ik::MorPlus] = 0.0;
        }
        permeateStream.WriteTo(permeate, feed.meql);
        concentrateStream.WriteTo(concentrate, feed.meql);
        permeate.flowRate = permeateFlow;
        concentrate.flowRate = concentrateFlow;
        streamsAhead = false;
    };
    // ConcentrateTotalCarbon of the permeate stream.
    const auto concentrateCarbon = [&](double recovery)
    {
        return feedCo2 + (feedCarbon - feedCo2 -
                          recovery * (0.5 * permeateStream.meql[ik::Co3] + permeateStream.meql[ik::Hco3])) /
                             (1.0 - recovery);
    };

    double r = 0.0, lo = 0.0, hi = 0.999;
    int pass = 0;
    bool bisect = false, latch = false, success = true;
    int state = 0;
    const double kT = tk * 4.9e-5;
    double pressureDrop = 0.0;

    // Everything permeates: the whole feed leaves as permeate, no concentrate.
    const auto everythingPermeated = [&]
    {
        writeStreams();
        takePermeate();
        state = 1;
        success = false;
        r = 1.0;
        permeate.meql = feed.meql;
        permeate.flowRate = qf;
        concentrate.flowRate = 0.0;
        concentrate.meql.Clear();
    };
    bool overshot = false;

    // The factors of the rounds that do not change from round to round.
    const double saltTerm = kT / 100.0;
    const double waterTerm = c.nominalArea * tcfWater * c.waterPermeability * ff / 1000.0;
    const double perFeedFlow = 1.0 / qf;
    const double passageTerm = (1.0 - c.nominalSaltRejection) * c.nominalFlux * c.saltFactor3 * tcfSalt *
                               c.saltPassageFactor * ageing * c.nominalArea / 1000.0;
    const InterpolatingTabular& saltTable = c.saltCorrection.Table();
    double roundChange = 0.0;
    double dropFlow = std::numeric_limits<double>::quiet_NaN(), dropPower = 0.0;
    double betaExponent = std::numeric_limits<double>::quiet_NaN(), betaPower = 0.0;
    for (;;)
    {
        double re = r;
        m_result.recovery = re;
        if (pass > 10)
            bisect = true;
        const double qc = (1.0 - re) * qf;
        // The mean flow and the recovery move little between the later rounds of a solve: their
        // powers are formed from those of the round before.
        const double meanFlow = (qc + qf) / 2.0;
        dropPower = ik::PowFrom(meanFlow, c.pressureDropPower, dropFlow, dropPower);
        dropFlow = meanFlow;
        pressureDrop = c.pressureDropFactor * 100.0 * dropPower;
        double beta = 1.0; // Polarisation(re)
        if (re != 0.0)
        {
            const double exponent = re >= 0.0 ? 1.5 * re / (2.0 - re) : 0.0;
            beta = re >= 0.0 ? ik::ExpFrom(exponent, betaExponent, betaPower) : 0.0;
            betaExponent = exponent;
            betaPower = beta;
        }
        const double meanOsmotic = (feed.osmoticPressure + concentrateStream.osmoticPressure) / 2.0;
        const double membraneOsmotic = meanOsmotic * beta;
        const double membraneTds = (feed.tds + concentrateStream.tds) / 2.0 * beta;
        // The salt factor reads the membrane's osmotic pressure without polarisation.
        double saltFactor = std::max(c.saltFactor1Limit,
                                     c.saltFactor1C0 - (beta > 0.0 ? meanOsmotic : membraneOsmotic / beta) * saltTerm);
        if (c.saltFactor1Power > 0.0 && c.saltFactor1Power <= 1.0)
            saltFactor = std::pow(saltFactor, c.saltFactor1Power);
        const double saltCorrection = c.seawater ? c.seawaterSaltFactor : saltTable.Evaluate(membraneTds);
        if (boronInFeed && saltCorrection > 0.0 && saltCorrection != coefficientsCorrection)
        {
            coefficients[PC::B] = std::max(0.0, c.weakAcidBoron + boricAcidShare / saltCorrection);
            ik::FormRoundSums(feedIons, coefficients, roundSums);
            coefficientsCorrection = saltCorrection;
        }
        double qp = (pf - pressureDrop / 2.0 - membraneOsmotic - permeatePressure) * (saltFactor * waterTerm);
        const double rn = qp * perFeedFlow;

        if (!latch && re > rn)
            latch = true;
        if (!bisect && (rn < lo || rn > hi))
        {
            if (pass > 0 && latch)
                bisect = true;
            else if (pass == 0 && rn < lo)
            {
                takePermeate();
                state = -1;
                success = false;
                r = 0.0;
                permeate.flowRate = 0.0;
                permeate.meql = feed.meql;
                permeate.meql.Clear();
                concentrate.meql = feed.meql;
                concentrate.flowRate = qf;
            }
            else
            {
                // The estimate from a concentrate not yet concentrated overshoots the bracket;
                // that alone does not make everything permeate: the concentrate's osmotic
                // pressure rises with the recovery. The recovery lies above re: bisect between
                // re and the upper bound, and only a solution at the bound permeates everything.
                latch = true;
                bisect = true;
                overshot = true;
            }
        }
        else
            r = rn;

        if (state == 0)
        {
            if (latch)
            {
                if (rn > re)
                    lo = re;
                else
                    hi = re;
            }
            if (bisect)
            {
                r = (lo + hi) / 2.0;
                qp = r * qf;
            }
            // After the round in which the recovery settles (or the last round allowed) the
            // settling below forms the concentrate's osmotic pressure again from these streams:
            // the round need not form it.
            roundChange = RelativeChange(r, re);
            const bool lastRound = pass + 1 >= 50 || roundChange <= tolerance;
            // The salt passage over the flux qp / area * 1000.
            const double saltPassage = passageTerm * saltCorrection / qp;
            permeateFlow = r * qf;
            concentrateFlow = qf - permeateFlow;
            streamsAhead = true;
            // A round before the last one leaves the next only the concentrate's osmotic
            // pressure and solids: where the sums of the ions stand for the streams, those
            // follow from the sums, and the streams are formed in the last round alone.
            if (lastRound || !ik::RoundOnSums(roundSums, carbonate, feedCarbon, r, beta * saltPassage, t, roundMemory,
                                              concentrateStream.osmoticPressure, concentrateStream.tds))
            {
                ik::PermeateWithPassage(feedIons, coefficients, r, beta * saltPassage, permeateStream);
                // The concentrate's carbonate is formed anew by its update: the permeate's
                // carbonate it takes matters only where there is none to update.
                bool updated = false;
                if (lastRound)
                {
                    ik::ConcentrateFromPermeate(feedIons, permeateStream, r, concentrateStream);
                    updated = ik::CarbonateOnSums(roundSums, carbonate, feedCarbon, r, beta * saltPassage,
                                                  roundMemory, permeateStream, concentrateStream);
                }
                if (!updated)
                {
                    // Of these streams the iteration reads the ions, solids and strength, and the
                    // concentrate's osmotic pressure; the last ones are settled completely below.
                    // The permeate's solids are read only of the last one, settled below.
                    ik::UpdateCarbonateSpecies(permeateStream, carbonate, false, 0.0, false, false);
                    const double ct = concentrateCarbon(r);
                    ik::ConcentrateFromPermeate(feedIons, permeateStream, r, concentrateStream);
                    ik::StrengthParts parts;
                    // The next round reads the concentrate's solids; after the last one the
                    // settling below forms them again.
                    ik::UpdateCarbonateSpecies(concentrateStream, carbonate, true, ct, false, !lastRound, &parts);
                    if (!lastRound)
                        concentrateStream.osmoticPressure = ik::OsmoticPressure(concentrateStream, t, &parts);
                }
            }
        }

        // r stays as the round left it: the change formed above holds where one was formed.
        const double change = state == 0 ? roundChange : RelativeChange(r, re);
        if (!success)
            break;
        ++pass;
        if (pass >= 50 || change <= tolerance)
            break;
    }

    if (overshot && state == 0 && hi >= 0.999 && 0.999 - r < 1e-4)
        everythingPermeated();

    m_result.state = state;
    m_result.recovery = r;
    m_result.beta = Polarisation(r);
    m_result.feedPressure = pf;
    m_result.pressureDrop = pressureDrop;
    m_result.flux = (streamsAhead ? permeateFlow : permeate.flowRate) * 1000.0 / c.nominalArea;

    if (streamsAhead && r < 1.0)
    {
        // The usual end: both streams settled and balanced on the arrays, then written once. The
        // permeate's carbonate is as the last pass left it: its update reads neither the
        // carbonate nor the hydrogen it writes, so doing it again would give the same values.
        // Of the permeate the concentrate needs the carbonate of its balanced ions; the rest of
        // its settling waits for its first reader (SettlePermeate).
        PendingPermeate& pending = *m_pending;
        ik::BalanceProportionally(permeateStream);
        ik::UpdateCarbonateSpecies(permeateStream, carbonate, false, 0.0, false, true, &pending.parts);
        const double ct = concentrateCarbon(r);
        ik::StrengthParts parts;
        ik::UpdateCarbonateSpecies(concentrateStream, carbonate, true, ct, false, false);
        ik::BalanceProportionally(concentrateStream);
        ik::UpdateCarbonateSpecies(concentrateStream, carbonate, true, ct, true, true, &parts);
        concentrateStream.osmoticPressure = ik::OsmoticPressure(concentrateStream, t, &parts);
        concentrateStream.WriteTo(concentrate, feed.meql);
        permeate.flowRate = permeateFlow;
        concentrate.flowRate = concentrateFlow;
        streamsAhead = false;
        pending.constants = carbonate;
        pending.celsius = t;
        pending.active = true;
    }
    else
    {
        writeStreams();
        takePermeate();
        permeate.UpdateCarbonateSpecies(false, 0.0);
        permeate.meql.BalanceProportionally();
        permeate.UpdateCarbonateSpecies(false, 0.0);
        permeate.osmoticPressure = ionkernel::OsmoticPressure(permeate.meql, t);
        if (r < 1.0)
        {
            const double ct = ConcentrateTotalCarbon(r);
            concentrate.UpdateCarbonateSpecies(true, ct);
            concentrate.meql.BalanceProportionally();
            concentrate.UpdateCarbonateSpecies(true, ct);
            concentrate.osmoticPressure = ionkernel::OsmoticPressure(concentrate.meql, t);
        }
        else
            concentrate.Reset();
    }

    feedPressure = pf - pressureDrop;
    return success;
}

