#pragma once
// What the hints and warnings of a chlor-alkali design compare with: the module's warn levels and
// standard ranges, and the inputs the checks read beside the calculated tree. The design carries
// them in its configuration and runs the checks as the last step of its calculation.

#include <optional>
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

} // namespace ca
