/*
 * Builds brackish-water configurations in two steps, inputs first and then the records of the
 * design, so a test can change values before or after. BrackishDesign runs both steps. DesignFrom
 * reads the inputs as well as the parameters, so the parameters must have been calculated from
 * those same inputs. Each call returns a new value.
 */
#pragma once
// A closed-circuit design built the way the project builds it: sequence parameters from the
// design inputs, then the pass, stage and element records with the typical brackish element.

#include <vnvoziengine/VOZICycleParameters.h>
#include <vnvoziengine/VOZIDesign.h>

#include "RoFixtures.h"

namespace vozifix
{

// The defaults give a fractional count: 8.75 / (0.35 / 0.65) + 1 = 17.25 cycles, hence 18 records.
inline VOZICycleInputs BrackishInputs(double permeateFlow = 20.0, double recovery = 0.90, int vessels = 4)
{
    VOZICycleInputs in;
    in.permeateFlow = permeateFlow;
    in.recovery = recovery;
    in.ccRecovery = 0.35;
    in.ccRecoveryInit = 0.35;
    in.pfRecovery = 0.20;
    in.pfFlowIncrease = 0.10;
    in.extraPipingVolume = 0.10;
    in.vesselSize = 6;
    in.vesselCount = vessels;
    in.elementCount = 6;
    in.elementLength = 1.016;
    in.portDelta4 = 0.3;
    in.portDelta8 = 0.5;
    in.elementSize = 201.0;
    return in;
}

inline VOZIDesignConfig DesignFrom(const VOZICycleInputs& in, const VOZICycleParameters& cp, double temperature = 25.0)
{
    VOZIDesignConfig d;
    VOZIPassConfig& p = d.pass;
    // This fills only the base part of the pass and must come first, or it would overwrite
    // inherited fields set below.
    static_cast<ROPassConfig&>(p) = rofix::Pass(1, in.permeateFlow, in.recovery, temperature);
    p.stageCount = 1;
    p.ccPermeateFlow = cp.ccPermeateFlow;
    p.ccTimeFraction = cp.ccTimeFraction;
    p.ccRecovery = cp.ccRecovery;
    p.cycleCount = cp.cycleCount;
    p.cycleCountRounded = cp.cycleCountRounded;
    p.pfPermeateFlow = cp.pfPermeateFlow;
    p.pfTimeFraction = cp.pfTimeFraction;
    p.pfRecovery = in.pfRecovery;
    p.recirculationFlow = cp.recirculationFlow;
    p.pfFlushFactor = 1.0;
    p.stage = rofix::Stage(1, 1, in.vesselCount, in.elementCount, "BW element 8-400");
    for (int k = 1; k <= in.elementCount; ++k)
        p.elements.push_back(rofix::BrackishElement(1, 1, k));
    // A negative count would become a huge size in the cast, so it is raised to 0.
    p.cycles.resize(static_cast<size_t>(std::max(0, cp.cycleCountRounded)));
    d.feed = rofix::BrackishWater(p.feedFlow, temperature);
    return d;
}

inline VOZIDesignConfig BrackishDesign(double recovery = 0.90)
{
    const VOZICycleInputs in = BrackishInputs(20.0, recovery);
    return DesignFrom(in, CalculateCycleParameters(in));
}

} // namespace vozifix
