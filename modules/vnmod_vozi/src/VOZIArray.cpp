// Default arrays of the closed-circuit pass and the checks of the sequence against the
// recommended ranges of the master data.

#include <vnmod_vozi/VOZIProject.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vnroengine/VesselArray.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {

long CeilLong(double value)
{
    return static_cast<long>(std::ceil(value));
}

} // namespace

std::string VOZIProject::PassElementType(int pass)
{
    // The array is proposed for the element type the run uses (that of the vessel
    // configuration); the pass's own element type stands in while that is empty.
    std::string type = GetText("stage/element.type", pass, 0);
    if (type.empty())
        type = GetText("pass/element.type", pass);
    return type;
}

double VOZIProject::ElementsNeeded(int pass, double permeateFlow)
{
    const std::string water = GetText("pass/water.type", pass);
    const std::string type = PassElementType(pass);
    const double flux = Setting("flux.perm.avg", water);
    const double area = type.empty() ? 0.0 : ModuleElementSetting("nom.membrane.area", type);
    if (!(flux > 0.0 && area > 0.0))
        throw std::runtime_error("Closed-circuit reverse osmosis: element \"" + type +
                                 "\" has no membrane area or the water type has no average flux; no array can be "
                                 "derived");
    return permeateFlow * 1000.0 / (area * flux);
}

void VOZIProject::HandleConcentrateFlowPerVessel(long& vessels, double flow, double minimum)
{
    vessels = vessel_array::ConcentrateLimitedVessels(vessels, flow, minimum);
}

void VOZIProject::SetDefaultArray(long passId, bool resetElements)
{
    const int p = static_cast<int>(passId);
    const std::string water = GetText("pass/water.type", p);
    const std::string type = PassElementType(p);
    const long stages = GetLong("pass/stage.count", p);
    const double qp = GetDouble("pass/flow.perm", p);
    const double concentrate = GetDouble("pass/flow.feed.stage1", p) - qp;
    const double minimum = ModuleElementSetting("flow.conc.min", type, water);
    const double needed = ElementsNeeded(p, qp);
    const long perVessel = std::lround(Setting("element.count.init"));
    if (stages < 1 || stages > 4)
        return;

    double estimate = 0.0;
    if (!resetElements) {
        // The last stage weighs 1, the one before 2, then 4 and 8.
        double weighted = 0.0, weights = 0.0;
        for (long s = 1; s <= stages; ++s) {
            const double w = std::pow(2.0, static_cast<double>(stages - s));
            weighted += w * static_cast<double>(GetLong("stage/element.count", p, static_cast<int>(s)));
            weights += w;
        }
        const double mean = weighted / weights;
        if (!(mean > 0.0))
            throw std::runtime_error("Closed-circuit reverse osmosis: the stages hold no elements per vessel; no "
                                     "array can be derived");
        estimate = needed / mean;
    } else {
        for (int s = 1; s <= stages; ++s)
            Detail("stage/vessel.config", p, s).SetValue(false);
        estimate = needed / static_cast<double>(std::max(1L, perVessel));
    }
    const std::vector<long> counts =
        vessel_array::DistributeVessels(CeilLong(estimate), stages, concentrate, minimum);
    for (int s = static_cast<int>(counts.size()); s >= 1; --s)
        SetNumber("stage/vessel.count", static_cast<double>(counts[static_cast<size_t>(s - 1)]), p, s);
    if (resetElements)
        for (int s = 1; s <= stages; ++s)
            SetNumber("stage/element.count", static_cast<double>(perVessel), p, s);
    MirrorFirstStage(p);
}

void VOZIProject::SetDefaultConfiguration(long passId, bool lowFlow, bool)
{
    const int p = static_cast<int>(passId);
    const std::string water = GetText("pass/water.type", p);
    const long stages = std::lround(Setting("stage.count.init", water));
    const double needed = ElementsNeeded(p, GetDouble("pass/ccd.flow.perm.cc", p));
    const long size = std::lround(Setting("vessel.size.init"));
    const long perVessel = std::max(1L, std::lround(Setting(lowFlow ? "element.count.init.low" : "element.count.init")));
    // A pass without a permeate flow yet still gets one vessel of the default element count
    // (the elements per vessel would otherwise be 0 / 0).
    const long vessels = std::max(1L, CeilLong(needed / static_cast<double>(perVessel)));
    const long elements = needed > 0.0 ? CeilLong(needed / static_cast<double>(vessels)) : perVessel;
    for (int s = 0; s <= stages && s <= 3; ++s) {
        SetNumber("stage/vessel.size", static_cast<double>(size), p, s);
        Detail("stage/vessel.config", p, s).SetValue(false);
    }
    SetNumber("stage/vessel.count", static_cast<double>(vessels), p, 1);
    SetNumber("stage/element.count", static_cast<double>(elements), p, 1);
    SetNumber("pass/stage.count", static_cast<double>(stages), p);
    Detail("pass/throttling.perm", p).SetValue(false);
    if (p == 1) {
        Detail("pass/blending.perm", p).SetValue(false);
        Detail("pass/recirculation.perm", p).SetValue(false);
    }
    Detail("pass/recirculation.conc", p).SetValue(false);
    Detail("pass/recirculation.conc.local", p).SetValue(false);
    SetNumber("pass/recirculation.conc.flow", 0.0, p);
    MirrorFirstStage(p);
}

void VOZIProject::MirrorFirstStage(int pass)
{
    // The closed-circuit run reads its vessels from the configuration slot (stage 0); the array
    // proposed for stage 1 is the array it runs.
    SetNumber("stage/vessel.count", static_cast<double>(GetLong("stage/vessel.count", pass, 1)), pass, 0);
    SetNumber("stage/element.count", static_cast<double>(GetLong("stage/element.count", pass, 1)), pass, 0);
}

// --- Recommended ranges ----------------------------------------------------------------------

VOZIProject::RangeLimits VOZIProject::ReadRangeLimits()
{
    RangeLimits r;
    r.recoveryMin = Setting("range.recovery.min");
    r.recoveryMax = Setting("range.recovery.max");
    r.ccRecoveryMin = Setting("range.recovery.cc.min");
    r.ccRecoveryMax = Setting("range.recovery.cc.max");
    r.pfRecoveryMin = Setting("range.recovery.pf.min");
    r.pfRecoveryMax = Setting("range.recovery.pf.max");
    r.pfFlowIncreaseMin = Setting("range.flow.inc.pf.min");
    r.pfFlowIncreaseMax = Setting("range.flow.inc.pf.max");
    r.volumeAdjustMin = Setting("range.vol.adjust.min");
    r.volumeAdjustMax = Setting("range.vol.adjust.max");
    r.ccTimeMin = Setting("range.time.cc.min");
    r.ccTimeMax = Setting("range.time.cc.max");
    r.cycleCountMin = Setting("limit.cycle.count.min");
    r.cycleCountMax = std::min(Setting("limit.cycle.count.max"), static_cast<double>(kMaxCycles));
    r.ccTimeLimit = Setting("limit.time.cc.min");
    r.pfTimeLimit = Setting("limit.time.pf.min");
    return r;
}

void VOZIProject::CheckDesignRanges(int pass)
{
    const RangeLimits r = ReadRangeLimits();
    ResetMessageGroup(MSGGROUP_CC_RANGES);
    // Strictly outside; a value that is no number raises nothing (both comparisons are false).
    const auto outside = [](double v, double lo, double hi) { return v < lo || v > hi; };
    const double recovery = GetDouble("pass/recovery.rate", pass);
    const double cc = GetDouble("pass/ccd.recovery.cc", pass);
    const double pf = GetDouble("pass/ccd.recovery.pf", pass);
    const double increase = GetDouble("pass/ccd.flow.increase.pf", pass);
    const double volume = GetDouble("pass/ccd.volume.extra.piping", pass);
    const double cycles = GetDouble("pass/ccd.cycle.count", pass);
    const double ccTime = GetDouble("pass/ccd.time.cc", pass);
    const double pfTime = GetDouble("pass/ccd.time.pf", pass);
    if (outside(recovery, r.recoveryMin, r.recoveryMax))
        SetMessage(true, MSG_DESIGN_RANGE_RECOVERY);
    if (outside(cc, r.ccRecoveryMin, r.ccRecoveryMax))
        SetMessage(true, MSG_DESIGN_RANGE_RECOVERY_CC);
    if (outside(pf, r.pfRecoveryMin, r.pfRecoveryMax))
        SetMessage(true, MSG_DESIGN_RANGE_RECOVERY_PF);
    if (outside(increase, r.pfFlowIncreaseMin, r.pfFlowIncreaseMax))
        SetMessage(true, MSG_DESIGN_RANGE_FLOW_INC_PF);
    if (outside(volume, r.volumeAdjustMin, r.volumeAdjustMax))
        SetMessage(true, MSG_DESIGN_RANGE_VOL_ADJUST);
    if (outside(ccTime, r.ccTimeMin, r.ccTimeMax))
        SetMessage(true, MSG_DESIGN_RANGE_TIME_CC);
    if (outside(cycles, r.cycleCountMin, r.cycleCountMax))
        SetMessage(true, MSG_DESIGN_LIMIT_CYCLE_COUNT);
    if (ccTime < r.ccTimeLimit)
        SetMessage(true, MSG_DESIGN_LIMIT_TIME_CC);
    if (pfTime < r.pfTimeLimit)
        SetMessage(true, MSG_DESIGN_LIMIT_TIME_PF);
}

void VOZIProject::RunPassDesign(int pass, long selected)
{
    // The computing time the design page shows is that of the design and its power.
    const auto start = std::chrono::steady_clock::now();
    CalculateDesign(pass);
    UpdatePowerParameters(pass);
    CalculatePower();
    m_designRunTime = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    // The selected cycle's concentrate is the one the composition shows first.
    if (selected >= 1 && selected <= m_allocatedCycles) {
        Liquid concentrate = LoadStream(pass, 100 + static_cast<int>(selected), -1, 3);
        SaveStream(concentrate, pass, 100, -1, 3);
    }
}

bool VOZIProject::CalculatePass(int pass, bool calculate)
{
    CalculateFlows(pass);
    const long n = GetLong("pass/ccd.cycle.count.rounded", pass);
    const RangeLimits r = ReadRangeLimits();
    const double cycles = static_cast<double>(n);
    const bool run = calculate && !(cycles < r.cycleCountMin) && !(cycles > r.cycleCountMax) && n <= kMaxCycles;
    const long selected = std::min(n, static_cast<long>(kMaxCycles));
    SetNumber("pass/ccd.cycle.selected", static_cast<double>(selected), pass);
    m_designRunTime = 0;
    if (run)
        RunPassDesign(pass, selected);
    CheckDesignRanges(pass);
    Detail("arrangement/calculated").SetValue(run);
    UpdateDiscontinuedElementMessages(pass);
    return run;
}

// --- Design quantities of the costs ----------------------------------------------------------

void VOZIProject::CountVesselsAndElements()
{
    // Vessels and elements by element diameter (code 201: 8 inch, 101: 4 inch; other sizes, and a
    // type the catalogue gives no size, count in the totals only), from the array the run uses.
    long vessels8 = 0, vessels4 = 0, elements8 = 0, elements4 = 0, vessels = 0, elements = 0;
    const long passes = std::clamp(GetLong("arrangement/pass.count"), 0L, 1L);
    for (long p = 1; p <= passes; ++p) {
        const int pass = static_cast<int>(p);
        const long n = GetLong("stage/vessel.count", pass, 0);
        const long e = GetLong("stage/element.count", pass, 0);
        const std::string type = GetText("stage/element.type", pass, 0);
        const double size = KeptMasterCatalogue::GetMembraneDiameter("RO", type);
        if (size == 201) {
            vessels8 += n;
            elements8 += n * e;
        } else if (size == 101) {
            vessels4 += n;
            elements4 += n * e;
        }
        vessels += n;
        elements += n * e;
    }
    SetNumber("cost/cc.vessel8.count", static_cast<double>(vessels8));
    SetNumber("cost/cc.vessel4.count", static_cast<double>(vessels4));
    SetNumber("cost/cc.element8.count", static_cast<double>(elements8));
    SetNumber("cost/cc.element4.count", static_cast<double>(elements4));
    SetNumber("cost/cc.vessel.count", static_cast<double>(vessels));
    SetNumber("cost/cc.element.count", static_cast<double>(elements));
}
