/*
 * Turns recoveries, vessel geometry and the wanted permeate flow into the timing, flows and
 * volumes of one closed-circuit sequence, and separately works out the power of the two pumps. The
 * sequence calculation runs the input check first and throws its reason, so its later divisions
 * rest on the ranges checked there. From then on each step builds on the one before: volumes,
 * cycle count, time fractions, flows, then times. The pump calculation does not throw for a zero
 * efficiency or flow; it leaves the value at 0 and adds a note. No state is kept between calls.
 */
#include <vnvoziengine/VOZICycleParameters.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

bool IsFraction(double r)
{
    return std::isfinite(r) && r > 0.0 && r < 1.0;
}

} // namespace

std::string ValidateCycleInputs(const VOZICycleInputs& in)
{
    if (!IsFraction(in.recovery))
        return "The overall recovery must lie above 0 % and below 100 %.";
    if (!IsFraction(in.pfRecovery))
        return "The plug-flow recovery must lie above 0 % and below 100 %.";
    // Only the recovery that will be used is checked: the start value when whole cycles are
    // forced, otherwise the given one.
    if (!IsFraction(in.integerCycles ? in.ccRecoveryInit : in.ccRecovery))
        return "The closed-circuit recovery must lie above 0 % and below 100 %.";
    // This keeps the salt balance term m below positive, and with it the cycle count above 1.
    if (!(in.recovery > in.pfRecovery))
        return "The overall recovery must exceed the plug-flow recovery.";
    if (in.vesselCount <= 0)
        return "The closed-circuit pass needs at least one pressure vessel.";
    if (in.elementCount <= 0 || in.vesselSize <= 0)
        return "The pressure vessels of the closed-circuit pass hold no element.";
    if (!(in.permeateFlow > 0.0))
        return "The permeate flow of the closed-circuit pass must be above 0.";
    // 1 + F divides in the time fraction and scales the plug-flow feed, so it has to stay
    // positive.
    if (!(in.pfFlowIncrease > -1.0))
        return "The plug-flow feed increase must be above -100 %.";
    return {};
}

VOZICycleParameters CalculateCycleParameters(const VOZICycleInputs& in)
{
    const std::string reason = ValidateCycleInputs(in);
    if (!reason.empty())
        throw std::invalid_argument(reason);
    VOZICycleParameters out;
    const double pi = 4.0 * std::atan(1.0);
    const bool eightInch = in.elementSize >= 152.4;
    const double delta = eightInch ? in.portDelta8 : in.portDelta4;
    const double d = eightInch ? 0.2032 : 0.1016;
    const double area = pi * d * d / 4.0;
    const double lv = in.vesselSize * in.elementLength + delta;
    // The full element length is taken off the inner vessel length here, but only half of it for
    // the system volume, where the elements count as half filled with water.
    out.volumeUnassigned = (lv - in.elementCount * in.elementLength) * area * in.vesselCount;
    out.volumeSystem = (lv - 0.5 * in.elementCount * in.elementLength) * area * in.vesselCount *
                       (1.0 + in.extraPipingVolume);

    double r = in.integerCycles ? in.ccRecoveryInit : in.ccRecovery;
    const double m = 1.0 / (1.0 - in.recovery) - 1.0 / (1.0 - in.pfRecovery);
    // Each closed-circuit cycle raises the concentration factor by 1/(1-r) - 1, and m is the rise
    // still needed after the plug flow. With R = 0.9, plug-flow recovery 0.5 and r = 0.5, m = 10 -
    // 2 = 8 and n = 8/1 + 1 = 9.
    const double n = m / (1.0 / (1.0 - r) - 1.0) + 1.0;
    // The 0.005 stops a tiny excess from adding a cycle: n = 9.004 stays at 9, while n = 9.01
    // becomes 10.
    const int rounded = static_cast<int>(std::ceil(n - 0.005));
    double c = std::min(static_cast<double>(rounded), n);
    if (in.integerCycles)
    {
        // With a whole count the recovery must change to keep the overall recovery, so the formula
        // for n is solved for r. With m = 8 and 5 cycles, r = 1 - 1/(8/4 + 1) = 0.667. A count of
        // 1 would divide by zero and keeps the start value.
        c = rounded;
        if (rounded > 1)
            r = 1.0 - 1.0 / (m / (rounded - 1) + 1.0);
    }
    out.ccRecovery = r;
    out.cycleCount = c;
    out.cycleCountRounded = rounded;
    // The fraction of the last cycle is scaled to an element position and rounded up: c = 5.4 of 6
    // cycles with 6 elements gives 0.4 * 6 = 2.4, so element 3.
    out.lastElement = static_cast<int>(std::ceil((1.0 - (rounded - c)) * in.elementCount));

    const double k = 1.0 / r - 1.0;
    const double f = in.pfFlowIncrease;
    const double rpf = in.pfRecovery;
    // k is the recirculation flow per unit of closed-circuit permeate. With c = 9, k = 1, rpf =
    // 0.5 and F = 0 the fraction is 8 / (1/0.5 + 8) = 0.8.
    out.ccTimeFraction = (c - 1.0) / (k / ((1.0 - rpf) * (1.0 + f)) + (c - 1.0));
    out.pfTimeFraction = 1.0 - out.ccTimeFraction;

    // Chosen so that the time-weighted mean of both phases' permeate gives the wanted flow: for 90
    // m3/h with fractions 0.2 and 0.8 and rpf = 0.5, 90 / (0.1 + 0.8) = 100.
    out.ccPermeateFlow = in.permeateFlow / (out.pfTimeFraction * rpf * (1.0 + f) + out.ccTimeFraction);
    out.pfPermeateFlow = out.ccPermeateFlow * rpf * (1.0 + f);
    out.recirculationFlow = out.ccPermeateFlow * k;
    out.pfFeedFlow = out.ccPermeateFlow * (1.0 + f);
    out.ccFeedFlow = out.recirculationFlow + out.ccPermeateFlow;
    const double nv = in.vesselCount;
    out.pfFeedFlowPerVessel = out.pfFeedFlow / nv;
    out.ccFeedFlowPerVessel = out.ccFeedFlow / nv;
    out.pfConcentrateFlowPerVessel = (out.pfFeedFlow - out.pfPermeateFlow) / nv;
    out.ccConcentrateFlowPerVessel = out.recirculationFlow / nv;

    // Each cycle after the first lasts as long as the recirculation needs to move the system
    // volume once; 60 turns hours into minutes.
    out.ccTime = out.volumeSystem / out.recirculationFlow * (c - 1.0) * 60.0;
    // A count of exactly 1 gives a closed-circuit fraction of 0, and then all times are 0 instead
    // of a division by zero.
    out.totalTime = out.ccTimeFraction > 0.0 ? out.ccTime / out.ccTimeFraction : 0.0;
    out.pfTime = out.totalTime - out.ccTime;
    out.permeateVolumePerSequence =
        (out.pfPermeateFlow * out.pfTimeFraction + out.ccPermeateFlow * out.ccTimeFraction) * out.totalTime / 60.0;
    return out;
}

VOZIPumpPower CalculatePumpPower(const VOZIPumpInputs& in)
{
    VOZIPumpPower out;
    const double drive = in.vfdUsed ? in.vfdEfficiency : 1.0;
    const double boosterDrive = in.boosterVfdUsed ? in.boosterVfdEfficiency : 1.0;
    // 3600 turns kPa times m3/h into kW. The drive efficiency is kept out because the motor loads
    // exclude it; it enters only in the power drawn.
    const double d = 3600.0 * in.pumpEfficiency * in.motorEfficiency;
    if (d > 0.0 && drive > 0.0)
    {
        // The load is taken at the highest feed pressure plus the additional pressure, not
        // averaged over time. At 2000 kPa net, 50 m3/h and efficiencies 0.8 and 0.9 it is 100000 /
        // 2592 = 38.6 kW.
        out.hppMotorLoad = (in.additionalPressure + in.maxFeedPressure - in.suctionPressure) * in.ccFlow / d;
        const double pa = in.ccTimeFraction * in.ccFlow * (in.ccDischargePressure - in.suctionPressure) / d +
                          in.pfTimeFraction * in.pfFlow * (in.pfDischargePressure - in.suctionPressure) / d;
        const double pumped = in.ccTimeFraction * in.ccFlow + in.pfTimeFraction * in.pfFlow;
        if (pumped > 0.0)
            out.hppSpecificEnergy = pa / pumped;
        else
            out.notes.emplace_back("The high-pressure pump moves no water: its specific energy is not formed.");
        out.motorLoad += out.hppMotorLoad;
        out.powerDrawn += pa / drive;
    }
    else
        out.notes.emplace_back("An efficiency of the high-pressure pump is 0: its power is not formed.");

    const double db = 3600.0 * in.boosterEfficiency * in.boosterMotorEfficiency;
    if (db > 0.0 && boosterDrive > 0.0)
    {
        // Weighted with the closed-circuit time fraction, so the plug-flow phase adds no
        // recirculation power.
        out.boosterMotorLoad = in.boosterFlow * in.ccTimeFraction * in.boosterPressure / db;
        if (in.boosterFlow > 0.0)
            out.boosterSpecificEnergy = out.boosterMotorLoad / in.boosterFlow;
        out.motorLoad += out.boosterMotorLoad;
        out.powerDrawn += out.boosterMotorLoad / boosterDrive;
    }
    else
        out.notes.emplace_back("An efficiency of the recirculation pump is 0: its power is not formed.");
    return out;
}
