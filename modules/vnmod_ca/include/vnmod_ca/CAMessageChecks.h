#pragma once
// The hints and warnings of a chlor-alkali design: the feed, the inputs and the results compared
// with the module's warn levels, standard ranges and fixed thresholds. Returns message ids of the
// module's message table; the project activates them.

#include <vnmod_ca/CADesign.h>

#include <optional>
#include <set>
#include <string>

namespace ca
{

struct RegenerantWarnLevels
{
    double hclLow = 0.0, hclHigh = 0.0, naohLow = 0.0, naohHigh = 0.0, kohLow = 0.0, kohHigh = 0.0;
};

struct CALimitSettings
{
    double srWarnHigh = 0.0, srWarnMax = 0.0, baWarnHigh = 0.0, baWarnMax = 0.0;
    double tempMax = 0.0, tempMin = 0.0; // degC
    double caWarnHigh = 0.0, mgWarnHigh = 0.0, phWarnLow = 0.0, phWarnHigh = 0.0;
    double camgSumWarnLow = 0.0, camgSumWarnHigh = 0.0, camgEndPointMin = 0.0, camgEndPointMax = 0.0;
    double bwTempMin = 0.0, bwTempMax = 0.0; // degC
    RegenerantWarnLevels unigraLevels, qkvLevels;
};

// The first feed as the checks see it: ions in mg/l, the optional entered trace values.
struct CAFeedCheckValues
{
    double temperature = 0.0; // degC
    double ph = 7.0;
    double ca = 0.0, mg = 0.0, sr = 0.0, ba = 0.0;
    std::optional<double> tss, heavyMetals, mercury, freeChlorine, peroxide;
};

struct CACheckInput
{
    std::optional<CAFeedCheckValues> feed; // none: no feed message at all
    CALimitSettings limits;
    int filterConfig = 0; // 0 lead/lag with two filters
    double camgEndPoint = 0.0;
    double specificFlow = 0.0;
    double freeboardRatioIn = 0.0; // configured, %
    double backwashTemperature = 20.0; // degC
    std::string resinName;
    bool manualCaMg = false, manualSr = false, manualBa = false;
    double pressureDropMax = 0.0;
    std::string regenerant, conditioning;
    double regenerantConcentration = 0.0, conditioningConcentration = 0.0;
};

// Message ids to activate, after the calculated design.
std::set<int> CheckCAMessages(const CACheckInput& input, const CADesign& design);

} // namespace ca
