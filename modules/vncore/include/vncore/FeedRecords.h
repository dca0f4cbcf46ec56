#pragma once
// Records that carry the feed waters of a project into a feed calculation and its result out.

#include <string>
#include <vector>

#include <vncore/Liquid.h>

// Input unit text of each ion (liquid/<key>.unit).
struct LiquidUnits
{
    std::string na, ca, mg, k, sr, ba, nh4, fe2, mn, al, x1, x2;
    std::string etaPlus, morPlus, hPlus;
    std::string cl, so4, co3, hco3, no3, f, sio2, b, po4, br, as3, as5, y1, y2;
    std::string ohMinus, co2;
};

// Everything read for one water of a project.
struct PerLiquidInput
{
    Liquid::InputLiquidCalculationConfig config;
    Liquid liquid;
    bool flowRateNeedsInit = false;
    std::string waterType;
    LiquidUnits units;
};

// The feed configuration of a project.
struct FeedConfig
{
    bool calculateBlend = false;
    bool takeEnteredSolids = false;
    std::vector<PerLiquidInput> feeds; // waters 1..n
    PerLiquidInput blendInput;         // water 0 as entered
    double initialFlowRate = 0.0;
    double balanceTolerance = 0.0;
    double a2A1a2Limit = 0.0;
    double khGscLimit = 0.0;
};

// Outcome of a feed calculation.
struct FeedResult
{
    std::vector<double> flowFractions; // %, element 0 the blend (100)
    std::vector<Liquid> feedLiquids;
    Liquid blend;
    Liquid balancedBlend;
    bool blended = false;
    std::string waterType;
    std::vector<LiquidUnits> unitSets;
};
