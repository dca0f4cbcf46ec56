/*
 * Fills a design with start values from the catalogue and derives its default stage arrays.
 * InitializeDesign, InitializePass1 and InitializePass2 settle water type, flow and element model,
 * in that order, and then call SetDefaultConfiguration, which reads these back from the pass
 * details. SetDefaultConfiguration may change the number of stages to keep enough concentrate
 * flowing through the last one, whereas SetDefaultArray keeps the stage count and redistributes
 * the vessels. Pass 2 is fed by the permeate of pass 1, so pass 1 must be calculated before it.
 * RecalculateForNewFeed wraps InitializeDesign and brings the power figures up to date.
 */
#include <vnmod_ro/ROProject.h>
#include <vnroengine/VesselArray.h>

#include "RODetailHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPermeate = "WT_PERMEATE";

long CeilLong(double x)
{
    return static_cast<long>(std::ceil(x));
}

} // namespace

void ROProject::InitializeDesign(bool needsInitialization)
{
    // Read before a new design resets the pass count to 1 further down, so the temperature of an
    // existing second pass is still updated.
    const long passes = GetLong("arrangement/pass.count");
    const bool recalculate = GetBool("arrangement/recalculate");
    if (!needsInitialization && !recalculate)
        return;
    // The old type must be read before the next lines overwrite it; the comparison decides whether
    // the defaults that depend on the water type are loaded again.
    const std::string oldType = GetText("pass/water.type", 1);
    const std::string waterType = LiquidDetail("liquid/water.type", 0).GetStdStringValue();
    Detail("pass/water.type", 1).SetValue(wxString::FromUTF8(waterType));
    if (needsInitialization || oldType != waterType) {
        // A water type the catalogue does not hold keeps the pass's values: its design fails
        // until a known type is chosen.
        double value = 0.0;
        if (OptionalSettingDouble("flux.decline.ratio", waterType, value))
            Detail("pass/flux.decline.ratio", 1).SetValue(value);
        if (OptionalSettingDouble("salt.passage.inc", waterType, value))
            Detail("pass/salt.passage.increase", 1).SetValue(value);
    }
    const double temperature = ro_detail::Number(LiquidDetail("liquid/temp", 0));
    Detail("pass/temperature", 1).SetValue(temperature);
    if (passes > 1)
        Detail("pass/temperature", 2).SetValue(temperature);
    const double ph = ro_detail::Number(LiquidDetail("liquid/ph", 0));
    // Compares the feed liquid with the pH the pass streams hold; the tolerance keeps rounding
    // from counting as a change. If the pass adjusts its pH, the adjusted value is the user's and
    // stays.
    if (needsInitialization || std::fabs(ph - GetDouble("stream/ph", 1, -1, -1, 0)) > 0.001) {
        if (!GetBool("pass/adjust.ph", 1))
            Detail("pass/ph.adjusted", 1).SetValue(ph);
    }
    LiquidData* feed = GetProjectData()->GetLiquid(0);
    if (needsInitialization) {
        ro_detail::SetNumber(Detail("arrangement/pass.count"), 1.0);
        const double recovery = SettingDouble("recovery.rate.std", waterType);
        Detail("pass/recovery.rate", 1).SetValue(recovery);
        Detail("pass/recovery.hydraulic", 1).SetValue(recovery);
        // A new design has no feed flow of its own: what pass 1 holds was written by the runs the
        // analysis pages start on the template's defaults (10 m3/h of permeate at 75 %), and it
        // would win over the flow the user entered for the feed.
        Detail("pass/flow.feed", 1).SetValue(0.0);
        InitializeFeedFlow(recovery, feed);
        // InitializeFeedFlow has just written the permeate flow read here, so it must run first.
        // The result selects the element model and the vessel length for small plants.
        const bool lowFlow = SettingDouble("flow.perm.low", waterType) > GetDouble("pass/flow.perm", 1);
        Detail("pass/flux.perm.avg", 1).SetValue(SettingDouble("flux.perm.avg", waterType));
        Detail("pass/membrane.age", 1).SetValue(SettingDouble("membrane.age.init"));
        const std::string model =
            GetDefaultMembraneType(waterType, ro_detail::Number(LiquidDetail("liquid/tds", 0)), lowFlow);
        Detail("pass/element.type", 1).SetValue(wxString::FromUTF8(model));
        Detail("pass/same.elements", 1).SetValue(true);
        ro_detail::SetNumber(Detail("pass/stage.count", 1), static_cast<double>(SettingLong("stage.count.init", waterType)));
        const long elements = SettingLong("element.count.init");
        // All four stages get the model and element count, not just those in use, so a stage added
        // later starts with valid values.
        for (int s = 1; s <= 4; ++s) {
            Detail("stage/element.type", 1, s).SetValue(wxString::FromUTF8(model));
            ro_detail::SetNumber(Detail("stage/element.count", 1, s), static_cast<double>(elements));
        }
        SetDefaultConfiguration(1, lowFlow, true);
        Detail("pass/feed.selected", 1).SetValue(false);
        CalculateDesign(1);
    } else {
        // An existing design keeps its recovery, elements and array; just the flows are renewed
        // before it is calculated.
        InitializeFeedFlow(GetDouble("pass/recovery.rate", 1), feed);
        CalculateDesign(1);
    }
    // Cleared last: if a step above throws, the flag stays set and the next call tries again.
    Detail("arrangement/recalculate").SetValue(false);
}

void ROProject::InitializeFeedFlow(double recoveryPercent, LiquidData* feedLiquid)
{
    if (!feedLiquid)
        return;
    const double r = recoveryPercent / 100.0;
    const DetailData* typeDetail = feedLiquid->GetDetails().TryGetDetail("liquid/water.type");
    const std::string waterType = typeDetail ? typeDetail->GetStdStringValue() : std::string("WT_UNKNOWN");
    const DetailData* flowDetail = feedLiquid->GetDetails().TryGetDetail("liquid/flow.rate");
    double q = flowDetail ? ro_detail::Number(*flowDetail) : 0.0;
    const DetailData* passFeed = GetProjectData()->GetPass(1)
                                     ? GetProjectData()->GetPass(1)->GetDetails().TryGetDetail("pass/flow.feed")
                                     : nullptr;
    const double v = passFeed ? ro_detail::Number(*passFeed) : 0.0;
    // The flow of the pass wins over that of the liquid whenever it is above 0. With 20 in the
    // liquid and 13 in the pass the result is 13; the liquid's 20 counts when the pass holds 0.
    if (q == 0.0)
        q = v;
    else if (v > 0.0 && v != q)
        q = v;
    // A recovery of 0 cannot give any permeate: the default feed flow is taken then.
    const double minimumPermeate = SettingDouble("flow.perm.min");
    // Dividing the smallest permeate flow by the recovery gives the smallest feed flow. For a
    // minimum of 1 at 75 % that is 1.33, so a feed of 1 is replaced by the default. The test for r
    // comes first and avoids a division by 0.
    if (!(r > 0.0) || minimumPermeate / r > q)
        OptionalSettingDouble("flow.feed.init", waterType, q);
    Detail("pass/flow.feed", 1).SetValue(q);
    Detail("pass/flow.feed.stage1", 1).SetValue(q);
    // The recovery is applied as a fraction: a feed of 10 at 75 % gives 7.5 of permeate.
    Detail("pass/flow.perm", 1).SetValue(q * r);
}

void ROProject::InitializePass1(bool reloadPassDefaults)
{
    // Chooses elements and array anew for the flows pass 1 already holds. Recovery and flows are
    // left alone, and the design is not calculated here, so that remains for the caller.
    const std::string waterType = GetText("pass/water.type", 1);
    if (reloadPassDefaults) {
        Detail("pass/flux.perm.avg", 1).SetValue(SettingDouble("flux.perm.avg", waterType));
        Detail("pass/flux.decline.ratio", 1).SetValue(SettingDouble("flux.decline.ratio", waterType));
        Detail("pass/salt.passage.increase", 1).SetValue(SettingDouble("salt.passage.inc", waterType));
    }
    const bool lowFlow = SettingDouble("flow.perm.low", waterType) > GetDouble("pass/flow.perm", 1);
    const std::string model =
        GetDefaultMembraneType(waterType, ro_detail::Number(LiquidDetail("liquid/tds", 0)), lowFlow);
    // SetDefaultConfiguration reads the model back from this detail, so it has to be written
    // before that call.
    Detail("pass/element.type", 1).SetValue(wxString::FromUTF8(model));
    Detail("pass/same.elements", 1).SetValue(true);
    ro_detail::SetNumber(Detail("pass/stage.count", 1), static_cast<double>(SettingLong("stage.count.init", waterType)));
    const long elements = SettingLong("element.count.init");
    for (int s = 1; s <= 4; ++s) {
        Detail("stage/element.type", 1, s).SetValue(wxString::FromUTF8(model));
        ro_detail::SetNumber(Detail("stage/element.count", 1, s), static_cast<double>(elements));
    }
    SetDefaultConfiguration(1, lowFlow, true);
}

void ROProject::InitializePass2(bool newPass)
{
    // Makes the project a two-pass design. With newPass false the flows, recovery and temperature
    // of pass 2 stay, but its elements and array are still chosen anew.
    ro_detail::SetNumber(Detail("arrangement/pass.count"), 2.0);
    Detail("pass/water.type", 2).SetValue(wxString(kPermeate));
    if (newPass) {
        Detail("pass/temperature", 2).SetValue(GetDouble("pass/temperature", 1));
        const double recovery = SettingDouble("recovery.rate.std", kPermeate);
        Detail("pass/recovery.rate", 2).SetValue(recovery);
        Detail("pass/recovery.hydraulic", 2).SetValue(recovery);
        const double r = recovery / 100.0;
        // Stream 5 of pass 1 feeds pass 2; its flow, pH and TDS are taken over, so they must be
        // current.
        double q = GetDouble("stream/flow", 1, -1, -1, 5);
        // The same lower limit as for pass 1: a feed too small for the minimum permeate flow gives
        // way to the default feed.
        if (!(r > 0.0) || SettingDouble("flow.perm.min") / r > q)
            q = SettingDouble("flow.feed.init", kPermeate);
        Detail("pass/flow.feed", 2).SetValue(q);
        Detail("pass/flow.feed.stage1", 2).SetValue(q);
        Detail("pass/flow.perm", 2).SetValue(q * r);
        Detail("pass/ph.adjusted", 2).SetValue(GetDouble("stream/ph", 1, -1, -1, 5));
        Detail("pass/flux.perm.avg", 2).SetValue(SettingDouble("flux.perm.avg", kPermeate));
        Detail("pass/flux.decline.ratio", 2).SetValue(SettingDouble("flux.decline.ratio", kPermeate));
        Detail("pass/salt.passage.increase", 2).SetValue(SettingDouble("salt.passage.inc", kPermeate));
        Detail("pass/membrane.age", 2).SetValue(SettingDouble("membrane.age.init"));
    }
    const bool lowFlow = SettingDouble("flow.perm.low", kPermeate) > GetDouble("pass/flow.perm", 2);
    const std::string model = GetDefaultMembraneType(kPermeate, GetDouble("stream/tds", 1, -1, -1, 5), lowFlow);
    Detail("pass/element.type", 2).SetValue(wxString::FromUTF8(model));
    Detail("pass/same.elements", 2).SetValue(true);
    ro_detail::SetNumber(Detail("pass/stage.count", 2), static_cast<double>(SettingLong("stage.count.init", kPermeate)));
    const long elements = SettingLong("element.count.init");
    for (int s = 1; s <= 4; ++s) {
        Detail("stage/element.type", 2, s).SetValue(wxString::FromUTF8(model));
        // For the stages in the array this is a first value: SetDefaultConfiguration below
        // replaces it, taking the vessel length from stage 1 of pass 1.
        ro_detail::SetNumber(Detail("stage/element.count", 2, s), static_cast<double>(elements));
    }
    SetDefaultConfiguration(2, lowFlow, true);
    Detail("pass/feed.selected", 2).SetValue(true);
}

std::string ROProject::GetDefaultMembraneType(const std::string& waterType, double feedTds, bool lowFlow)
{
    // Limits belong to the range they close. With limits of 500, 1000 and 5000, a TDS of 500 takes
    // the low1 model, 800 the low2 model, 3000 the model of the water type and 5000 the high one.
    const double low1 = SettingDouble("model.tds.limit.low1");
    const double low2 = SettingDouble("model.tds.limit.low2");
    const double high = SettingDouble("model.tds.limit.high");
    // The limits are tried in this order, whatever their values: a permeate first, then the
    // low limits, then the high one; between low2 and high the water type decides.
    if (waterType == kPermeate)
        return SettingText(lowFlow ? "model.default.low" : "model.default", waterType);
    if (feedTds <= low1)
        return SettingText(lowFlow ? "model.tds.low1.default.low" : "model.tds.low1.default");
    if (feedTds <= low2)
        return SettingText(lowFlow ? "model.tds.low2.default.low" : "model.tds.low2.default");
    if (feedTds >= high)
        return SettingText(lowFlow ? "model.tds.high.default.low" : "model.tds.high.default");
    return SettingText(lowFlow ? "model.default.low" : "model.default", waterType);
}

// --- Default stage array ----------------------------------------------------------------------

void ROProject::SetDefaultConfiguration(long passId, bool lowFlow, bool allowRecirculation)
{
    // Derives the array in three steps: the number of elements and vessels the permeate flow
    // needs, the number of stages, then the vessels of each stage. The stage count of the
    // catalogue is where the choice starts; a weak concentrate flow can raise it and too few
    // elements can lower it. Energy recovery and recirculation are set at the end from the
    // finished array.
    const int p = static_cast<int>(passId);
    const std::string waterType = GetText("pass/water.type", p);
    const std::string model = GetText("pass/element.type", p);
    const double flux = SettingDouble("flux.perm.avg", waterType);
    const double area = SettingDouble("nom.membrane.area", "-", model);
    const bool seawater = waterType.rfind("WT_SEA_", 0) == 0;
    long stages = SettingLong("stage.count.init", waterType);
    const double qp = GetDouble("pass/flow.perm", p);
    const double concentrate = GetDouble("pass/flow.feed", p) - qp;
    const double minimum = SettingDouble("flow.conc.min", waterType, model);

    // Checked before the division below and before any detail is written, so a failure leaves the
    // pass as it was. The negated form also catches NaN.
    if (!(area * flux > 0.0))
        throw std::runtime_error("Reverse osmosis: element \"" + model +
                                 "\" has no membrane area or the water type has no average flux; no array can be "
                                 "derived");
    // Permeate flow in litres per hour over the output of one element. A flow of 7.5 with an area
    // of 37 and a flux of 25 needs 7500 / 925 = 8.1 elements, which makes 2 vessels of 6.
    const double needed = qp * 1000.0 / (area * flux);
    long perVessel = SettingLong(lowFlow ? "element.count.init.low" : "element.count.init");
    // Pass 2 takes the vessel length of the first stage of pass 1 instead of the catalogue value.
    if (p == 2)
        perVessel = GetLong("stage/element.count", 1, 1);
    if (perVessel < 1)
        perVessel = 1;
    const double d = static_cast<double>(perVessel);
    const long vessels = CeilLong(needed / d);
    // Cuts a last stage of n vessels to what the concentrate can supply at the minimum flow per
    // vessel, but not below 1. With a concentrate of 10 and a minimum of 3, five vessels would get
    // 2 each, so 3 remain. A count of 0 is returned unchanged.
    const auto limit = [&](long n) -> long {
        if (n > 0 && minimum > concentrate / static_cast<double>(n))
            return std::max(1L, static_cast<long>(std::floor(concentrate / minimum)));
        return n;
    };

    for (int s = 1; s <= stages && s <= 4; ++s)
        Detail("stage/vessel.config", p, s).SetValue(false);

    enum class Array { None, One, Two, Three, Four } chosen = Array::None;
    long stage2Estimate = 0;

    // The gates and choices of the stage count; each may fall back to fewer stages.
    const auto twoChoice = [&]() {
        // Few elements still get two stages when parallel vessels would run short of concentrate.
        // For 8.1 elements in vessels of 6 with a concentrate of 2.5 and a minimum of 3, two
        // parallel vessels get 1.25 each, so they are put in series as 1:1.
        if (d < needed && needed < 3.0 * d && minimum > concentrate / static_cast<double>(std::max(1L, vessels))) {
            chosen = Array::Two;
            stage2Estimate = 1;
        } else if (needed >= 3.0 * d) {
            chosen = Array::Two;
            stage2Estimate = CeilLong(static_cast<double>(vessels) / 3.0);
        } else {
            stages = 1;
            chosen = Array::One;
        }
    };
    const auto threeGate = [&]() {
        if (needed >= 7.0 * d) {
            chosen = Array::Three;
        } else {
            stages = 2;
            twoChoice();
        }
    };
    const auto fourGate = [&]() {
        if (needed >= 15.0 * d) {
            chosen = Array::Four;
        } else {
            stages = 3;
            threeGate();
        }
    };

    if (vessels > 3) {
        // How many vessels the concentrate could supply side by side. It is at least 1 here, so
        // the divisions by k below are sound.
        const long k = limit(vessels);
        const auto threeStageCheck = [&]() {
            if (k >= CeilLong(static_cast<double>(vessels) / 7.0)) {
                threeGate();
            } else {
                // The size the second of three stages would have. If it exceeds three times the
                // vessels the concentrate can supply, a fourth stage is used: with 20 vessels and
                // k = 1, t is 6, and the array ends as 11:5:3:1.
                const long t = CeilLong(2.0 * static_cast<double>(vessels) / 7.0 - 0.5);
                if (static_cast<double>(t) / static_cast<double>(k) > 3.0) {
                    stages = 4;
                    if (vessels <= 15)
                        chosen = Array::Four;
                    else
                        fourGate();
                } else {
                    threeGate();
                }
            }
        };
        const auto twoStageCheck = [&]() {
            if (k >= CeilLong(static_cast<double>(vessels) / 3.0)) {
                // The last stage of a 2:1 array can be supplied here, so no further stage is
                // considered.
                twoChoice();
            } else if (static_cast<double>(vessels - k) / static_cast<double>(k) > 3.0) {
                stages = 3;
                // Up to 7 vessels the three-stage array is taken without the gate, which would
                // refuse it for want of elements. Five vessels with k = 1 become 3:1:1.
                if (vessels <= 7)
                    chosen = Array::Three;
                else
                    threeStageCheck();
            } else {
                twoChoice();
            }
        };
        switch (stages) {
        case 1:
            // A single stage stays only if the concentrate supplies all vessels in parallel;
            // otherwise the choice goes on with two.
            if (k >= vessels) {
                chosen = Array::One;
            } else {
                stages = 2;
                twoStageCheck();
            }
            break;
        case 2: twoStageCheck(); break;
        case 3: threeStageCheck(); break;
        case 4: fourGate(); break;
        default: break;
        }
    } else {
        // With three vessels or fewer the stage count is not raised, just lowered where a gate
        // fails.
        switch (stages) {
        case 4: fourGate(); break;
        case 3: threeGate(); break;
        case 2: twoChoice(); break;
        case 1: chosen = Array::One; break;
        default: break;
        }
    }

    // Vessels in the final stage, which sees the least flow and therefore decides on the
    // recirculation below.
    long last = 0;
    const auto setStage = [&](int s, long count, long elements) {
        ro_detail::SetNumber(Detail("stage/vessel.count", p, s), static_cast<double>(count));
        ro_detail::SetNumber(Detail("stage/element.count", p, s), static_cast<double>(elements));
    };
    const double v = static_cast<double>(vessels);
    switch (chosen) {
    case Array::One:
        // One stage is filled to fit: 8.1 elements over 2 vessels give 5 per vessel instead of 6.
        // Without vessels, at a permeate flow of 0, the default length avoids a division by 0.
        setStage(1, vessels, vessels > 0 ? CeilLong(needed / v) : perVessel);
        last = vessels;
        break;
    case Array::Two: {
        const long s2 = limit(stage2Estimate);
        setStage(2, s2, perVessel);
        setStage(1, vessels - s2, perVessel);
        last = s2;
        break;
    }
    case Array::Three: {
        // Shares of 4:2:1. Subtracting 0.5 before rounding up rounds to the nearest whole, halves
        // downwards, and stage 1 takes the rest, so the sum stays at vessels. Eight vessels whose
        // last stage is limited to 1 become 5:2:1.
        const double x = v / 7.0;
        const long s3 = limit(CeilLong(x));
        const long s2 = CeilLong(2.0 * x - 0.5);
        setStage(3, s3, perVessel);
        setStage(2, s2, perVessel);
        setStage(1, vessels - s2 - s3, perVessel);
        last = s3;
        break;
    }
    case Array::Four: {
        // The same scheme with shares of 8:4:2:1; the last stage is the one limited by the
        // concentrate.
        const double x = v / 15.0;
        const long s4 = limit(CeilLong(x));
        const long s3 = CeilLong(2.0 * x - 0.5);
        const long s2 = CeilLong(4.0 * x - 0.5);
        setStage(4, s4, perVessel);
        setStage(3, s3, perVessel);
        setStage(2, s2, perVessel);
        setStage(1, vessels - s2 - s3 - s4, perVessel);
        last = s4;
        break;
    }
    case Array::None: break;
    }

    double perVesselConcentrate = 0.0;
    double recirculation = 0.0;
    if (chosen != Array::None && last > 0) {
        perVesselConcentrate = concentrate / static_cast<double>(last);
        // The flow missing per vessel plus a small margin, for the whole last stage. One vessel
        // with 2.5 at a minimum of 3 lacks 0.51.
        recirculation = (minimum - perVesselConcentrate + 0.01) * static_cast<double>(last);
    }
    ro_detail::SetNumber(Detail("pass/stage.count", p), static_cast<double>(stages));
    bool recirculate = false;
    // Seawater passes get no recirculation here, even when the caller allows it.
    if (seawater) {
        Detail("pass/erd.type", p).SetValue(wxString("IB"));
    } else {
        Detail("pass/erd.type", p).SetValue(wxString("NO"));
        recirculate = allowRecirculation;
    }
    Detail("pass/throttling.perm", p).SetValue(false);
    if (p == 1) {
        Detail("pass/blending.perm", p).SetValue(false);
        Detail("pass/recirculation.perm", p).SetValue(false);
    }
    // Reset first, so that settings of an earlier array do not survive when the new one needs no
    // recirculation.
    Detail("pass/recirculation.conc", p).SetValue(false);
    Detail("pass/recirculation.conc.local", p).SetValue(false);
    Detail("pass/recirculation.conc.flow", p).SetValue(0.0);
    if (recirculate && chosen != Array::None && minimum - perVesselConcentrate > 0.0) {
        Detail("pass/recirculation.conc", p).SetValue(true);
        Detail("pass/recirculation.conc.local", p).SetValue(true);
        // Rounded up to the next 0.1, so 0.51 becomes 0.6. The small deduction keeps a value such
        // as 0.5 from reaching 0.6 through floating-point error.
        Detail("pass/recirculation.conc.flow", p).SetValue(std::ceil(recirculation / 0.1 - 1e-9) * 0.1);
        if (p == 2)
            Detail("pass/recirculation.interpass", p).SetValue(false);
    }
}

void ROProject::SetDefaultArray(long passId, bool resetElements)
{
    // Spreads the vessels over the stage count the pass already has. With resetElements the
    // vessels go back to a uniform length; without it the element counts of the stages stay and
    // shape the estimate.
    const int p = static_cast<int>(passId);
    const std::string waterType = GetText("pass/water.type", p);
    const std::string model = GetText("pass/element.type", p);
    const double flux = SettingDouble("flux.perm.avg", waterType);
    const double area = SettingDouble("nom.membrane.area", "-", model);
    const long stages = GetLong("pass/stage.count", p);
    const double qp = GetDouble("pass/flow.perm", p);
    // Based on the flow entering stage 1, unlike SetDefaultConfiguration, which starts from the
    // feed of the pass.
    const double concentrate = GetDouble("pass/flow.feed.stage1", p) - qp;
    const double minimum = SettingDouble("flow.conc.min", waterType, model);
    if (!(area * flux > 0.0))
        throw std::runtime_error("Reverse osmosis: element \"" + model +
                                 "\" has no membrane area or the water type has no average flux; no array can be "
                                 "derived");
    const double needed = qp * 1000.0 / (area * flux);
    long perVessel = SettingLong("element.count.init");
    if (p == 2)
        perVessel = GetLong("stage/element.count", 1, 1);
    // Outside the four stages of the tree nothing is written and the existing array stays.
    if (stages < 1 || stages > 4)
        return;

    double estimate = 0.0;
    if (!resetElements) {
        double weighted = 0.0;
        double weights = 0.0;
        for (long s = 1; s <= stages; ++s) {
            // Earlier stages hold more vessels, so each weighs twice the next: 4, 2, 1 for three
            // stages. Two stages with 7 and 4 elements average (2 * 7 + 4) / 3 = 6, and 50 needed
            // elements then give 9 vessels.
            const double w = std::pow(2.0, static_cast<double>(stages - s));
            weighted += w * static_cast<double>(GetLong("stage/element.count", p, static_cast<int>(s)));
            weights += w;
        }
        const double mean = weights > 0.0 ? weighted / weights : 0.0;
        if (!(mean > 0.0))
            throw std::runtime_error("Reverse osmosis: the stages of pass " + std::to_string(p) +
                                     " hold no elements per vessel; no array can be derived");
        estimate = needed / mean;
    } else {
        for (int s = 1; s <= stages; ++s)
            Detail("stage/vessel.config", p, s).SetValue(false);
        estimate = needed / static_cast<double>(std::max(1L, perVessel));
    }
    const long vessels = CeilLong(estimate);
    // The counts come back in stage order from index 0, hence s - 1 when they are written.
    const std::vector<long> counts = vessel_array::DistributeVessels(vessels, stages, concentrate, minimum);
    for (int s = static_cast<int>(counts.size()); s >= 1; --s)
        ro_detail::SetNumber(Detail("stage/vessel.count", p, s), static_cast<double>(counts[s - 1]));
    if (resetElements)
        for (int s = 1; s <= stages; ++s)
            ro_detail::SetNumber(Detail("stage/element.count", p, s), static_cast<double>(perVessel));
}

void ROProject::RecalculateForNewFeed()
{
    // As the design page does when it opens: a design made anew for the feed has its pumps laid
    // out again, else the power and the specific energy stay those of the feed before.
    const bool needsInitialization = NeedsInitialization();
    // Both conditions are read ahead of InitializeDesign, which clears this flag and changes the
    // design they are judged by.
    const bool recalculate = GetBool("arrangement/recalculate");
    InitializeDesign(needsInitialization);
    if (needsInitialization) {
        // Read after InitializeDesign, which sets the pass count of a new design to 1. The power
        // settings of a pass must be laid out before CalculatePower uses them.
        const long passes = GetLong("arrangement/pass.count");
        for (long pass = 1; pass <= passes && pass <= 2; ++pass) {
            SetPowerDefaults(pass);
            UpdatePowerParameters(pass);
        }
        // An existing design that was recalculated keeps its pump settings and has its power
        // worked out again; when neither condition holds, nothing is changed.
        CalculatePower();
    } else if (recalculate) {
        CalculatePower();
    }
}
