// The proposed vessel array of the closed-circuit pass and the checks of the sequence against
// the recommended ranges and hard limits of the master data.

#include "VoziTestSupport.h"

#include <ModuleTestSupport.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test gets a fresh project with the brackish design entered and the closed-circuit
// parameters and flows of pass 1 already calculated, so a test only changes what it is about.
class VoziArray : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        project->CalculateClosedCircuitParameters(1);
        project->CalculateFlows(1);
    }
    // Elements the flow needs at the water type's average flux.
    double Needed(double flow)
    {
        const double flux = VOZIProject::Setting("flux.perm.avg", "WT_BRACKISH");
        const double area = VOZIProject::ModuleElementSetting("nom.membrane.area", "BW element 8-400");
        // The factor 1000 turns m3/h into l/h, and area times flux is what one element delivers.
        // With 40 m2 and 25 l/m2h, 20 m3/h would need 20000 / 1000 = 20 elements. The result is
        // not rounded; the tests round it up themselves.
        return flow * 1000.0 / (area * flux);
    }
    std::unique_ptr<VOZIProject> project;
};

// The pass flows are formed from the feed and permeate as they stand, whatever the recovery
// says: the feed is not formed again from the permeate.
TEST_F(VoziArray, PassFlowsComeFromTheStoredFeedAndPermeate)
{
    struct Case
    {
        double feed, permeate, blending, recovery;
    };
    // The first case contradicts itself on purpose: 10 of permeate at 90 % recovery would mean a
    // feed of 11.1, yet 12 is stored and has to stay. The second has a matching recovery, and the
    // third has no permeate at all.
    const Case cases[] = {{12.0, 10.0, 1.0, 90.0}, {12.0, 10.0, 0.0, 10.0 / 12.0 * 100.0}, {5.0, 0.0, 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.feed << " " << c.permeate << " " << c.blending << " " << c.recovery);
        VOZIProject& p = *project;
        p.SetNumber("pass/flow.feed", c.feed, 1);
        p.SetNumber("pass/flow.perm", c.permeate, 1);
        // A blending flow counts while blending is on.
        p.Detail("pass/blending.perm", 1).SetValue(c.blending > 0.0);
        p.SetNumber("pass/blending.perm.flow", c.blending, 1);
        p.SetNumber("pass/recovery.rate", c.recovery, 1);
        p.CalculateFlows(1);
        // For the first case this means a total of 10 + 1 = 11 and a concentrate of 12 - 10 = 2,
        // while the hydraulic recovery remains the entered 90 and not 83.3. Blending raises the
        // total and the final permeate only.
        const std::pair<const char*, double> expected[] = {{"pass/flow.total", c.permeate + c.blending},
                                                           {"pass/flow.feed", c.feed},
                                                           {"pass/recovery.hydraulic", c.recovery},
                                                           {"pass/flow.feed.raw", c.feed},
                                                           {"pass/flow.feed.stage1", c.feed},
                                                           {"pass/flow.perm", c.permeate},
                                                           {"pass/flow.perm.final", c.permeate + c.blending},
                                                           {"pass/flow.conc", c.feed - c.permeate},
                                                           {"pass/flow.conc.final", c.feed - c.permeate}};
        for (const auto& [key, value] : expected)
            EXPECT_NEAR(p.GetDouble(key, 1), value, 1e-9) << key;
    }
}

TEST_F(VoziArray, DefaultConfigurationFollowsTheClosedCircuitPermeateFlow)
{
    VOZIProject& p = *project;
    for (bool lowFlow : {false, true}) {
        SCOPED_TRACE(lowFlow ? "low flow" : "standard flow");
        // Blending and recirculation are switched on first, so that the checks at the end of the
        // loop show the default configuration switching them off and clearing the recirculation
        // flow.
        p.Detail("pass/blending.perm", 1).SetValue(true);
        p.Detail("pass/recirculation.conc", 1).SetValue(true);
        p.SetNumber("pass/recirculation.conc.flow", 3.0, 1);
        p.SetDefaultConfiguration(1, lowFlow, true);
        // The flow is read after the call, so the array is compared with the closed-circuit
        // permeate flow that the project holds once the configuration is set.
        const double n = Needed(p.GetDouble("pass/ccd.flow.perm.cc", 1));
        const long k = std::lround(VOZIProject::Setting(lowFlow ? "element.count.init.low" : "element.count.init"));
        // Vessels are rounded up first, then the elements are spread over them. With n = 13 and k
        // = 6 that is 3 vessels of ceil(13 / 3) = 5 elements. As vessels is at least n / k, the
        // element count cannot exceed k.
        const long vessels = static_cast<long>(std::ceil(n / k));
        EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 1), vessels);
        EXPECT_EQ(p.GetLong("stage/element.count", 1, 1), static_cast<long>(std::ceil(n / vessels)));
        EXPECT_LE(p.GetLong("stage/element.count", 1, 1), k);
        // The run reads the array from the configuration slot.
        EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 0), vessels);
        EXPECT_EQ(p.GetLong("stage/element.count", 1, 0), p.GetLong("stage/element.count", 1, 1));
        // Index 0 is the configuration slot and 1 the stage itself; both must carry the same
        // vessel size and no vessel configuration of their own.
        for (int s : {0, 1}) {
            EXPECT_EQ(p.GetLong("stage/vessel.size", 1, s), std::lround(VOZIProject::Setting("vessel.size.init")));
            EXPECT_FALSE(p.GetBool("stage/vessel.config", 1, s));
        }
        EXPECT_FALSE(p.GetBool("pass/blending.perm", 1));
        EXPECT_FALSE(p.GetBool("pass/recirculation.conc", 1));
        EXPECT_EQ(p.GetDouble("pass/recirculation.conc.flow", 1), 0.0);
    }
}

TEST_F(VoziArray, WithoutAFlowOneVesselOfTheDefaultCount)
{
    VOZIProject& p = *project;
    // A flow of zero needs zero elements, which would round to no vessel at all. The expected
    // result is one vessel with the initial element count.
    p.SetNumber("pass/ccd.flow.perm.cc", 0.0, 1);
    p.SetDefaultConfiguration(1, false, true);
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 1), 1);
    EXPECT_EQ(p.GetLong("stage/element.count", 1, 1), std::lround(VOZIProject::Setting("element.count.init")));
}

TEST_F(VoziArray, DefaultArrayOfTheSingleStageFollowsThePermeateFlow)
{
    VOZIProject& p = *project;
    p.SetNumber("pass/flow.perm", 60.0, 1);
    // The feed is set to match the new permeate at the stored recovery, since CalculateFlows does
    // not derive it. At 75 % recovery, 60 of permeate would take a feed of 80.
    p.SetNumber("pass/flow.feed", 60.0 / (p.GetDouble("pass/recovery.rate", 1) / 100.0), 1);
    p.CalculateFlows(1);
    // With false as the second argument of SetDefaultArray the six elements entered here stay the
    // divisor for the vessel count; the calls with true are checked against the initial count from
    // the settings.
    p.SetNumber("stage/element.count", 6, 1, 1);
    p.SetDefaultArray(1, false);
    const long expected = static_cast<long>(std::ceil(Needed(60.0) / 6.0));
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 1), expected);
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 0), expected);
    // The proposed array calculates.
    EXPECT_TRUE(p.CalculatePass(1, true));
    EXPECT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
}

TEST_F(VoziArray, ADefaultArrayOverSeveralStagesKeepsTheConcentrateFlow)
{
    VOZIProject& p = *project;
    p.SetNumber("pass/stage.count", 2, 1);
    p.SetDefaultArray(1, true);
    const long k = std::lround(VOZIProject::Setting("element.count.init"));
    const long total = static_cast<long>(std::ceil(Needed(20.0) / k));
    // 20 is the permeate flow used for the element count above; what is left of the first stage's
    // feed is the concentrate that the last stage's vessels share.
    const double concentrate = p.GetDouble("pass/flow.feed.stage1", 1) - 20.0;
    const double minimum = VOZIProject::ModuleElementSetting("flow.conc.min", "BW element 8-400", "WT_BRACKISH");
    // Two stages are split 2 to 1, the last one rounded up: a total of 10 vessels gives ceil(10 /
    // 3) = 4 in the last stage and 6 in the first, before the concentrate minimum is applied.
    long last = static_cast<long>(std::ceil(total / 3.0));
    // This may lower the last stage's count so that each vessel keeps its minimum concentrate
    // flow. The vessels taken away go to the first stage, because its count is total - last.
    VOZIProject::HandleConcentrateFlowPerVessel(last, concentrate, minimum);
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 2), last);
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 1), std::max(1L, total - last));
    EXPECT_EQ(p.GetLong("stage/element.count", 1, 2), k);
}

// The module's element rows start as copies of the reverse-osmosis rows. Once one of them
// differs, the proposed array follows the closed-circuit module's own row.
TEST_F(VoziArray, TheDefaultArrayReadsTheModulesOwnElementRows)
{
    VOZIProject& p = *project;
    const std::string model = "BW element 8-400";
    const std::string water = "WT_BRACKISH";
    // Both values are read before any row changes. They serve to form the cases and to put the
    // rows back after each of them.
    const double area = VOZIProject::ElementSetting("nom.membrane.area", model);
    const double concentrateMin = VOZIProject::ElementSetting("flow.conc.min", model, water);
    const auto set = [&](const char* name, const std::string& process, double value) {
        // The four conditions pick the module's own row for this element, water type and setting
        // name, so the reverse-osmosis row stays unchanged. std::to_string writes six decimals,
        // which is also the precision of the values put back.
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + std::to_string(value) +
                                          "' WHERE mtype = 'VOZI' AND resin = '" + model + "' AND processid = '" +
                                          process + "' AND vname = '" + name + "'");
    };
    struct Case
    {
        double area, concentrateMin;
    };
    // A smaller area asks for more vessels; a minimum the concentrate cannot reach leaves the
    // last stage one vessel.
    const Case cases[] = {{area / 2.0, concentrateMin}, {area / 2.0, 1000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.area << " " << c.concentrateMin);
        set("nom.membrane.area", "-", c.area);
        set("flow.conc.min", water, c.concentrateMin);
        p.SetNumber("pass/stage.count", 2, 1);
        // A concentrate of 30 m3/h keeps the reverse-osmosis minimum on every proposed vessel.
        p.SetNumber("pass/flow.feed.stage1", 50.0, 1);
        p.SetDefaultArray(1, true);
        // The counts are copied while the changed rows apply; the rows are put back before the
        // comparisons, so a failed EXPECT leaves no changed catalogue behind.
        const long counts[] = {p.GetLong("stage/vessel.count", 1, 1), p.GetLong("stage/vessel.count", 1, 2)};
        set("nom.membrane.area", "-", area);
        set("flow.conc.min", water, concentrateMin);
        const long k = std::lround(VOZIProject::Setting("element.count.init"));
        const double flux = VOZIProject::Setting("flux.perm.avg", water);
        // Worked out from the case's own area: halving the area doubles the elements needed, and
        // so roughly the vessels. The 30 passed below is the first stage's feed of 50 less the
        // permeate of 20.
        const long total = static_cast<long>(std::ceil(20.0 * 1000.0 / (c.area * flux) / k));
        long last = static_cast<long>(std::ceil(total / 3.0));
        VOZIProject::HandleConcentrateFlowPerVessel(last, 30.0, c.concentrateMin);
        EXPECT_EQ(counts[1], last);
        EXPECT_EQ(counts[0], std::max(1L, total - last));
    }
}

// --- Recommended ranges ----------------------------------------------------------------------

struct RangeCase
{
    // The project value under test; the next two name the settings with its bounds, and the
    // message is the one expected outside them.
    const char* detail;
    const char* lowSetting;
    const char* highSetting;
    VOZIMessages message;
};

TEST_F(VoziArray, EachValueOutsideItsRangeRaisesItsMessageAndOnlyThat)
{
    VOZIProject& p = *project;
    const RangeCase cases[] = {
        {"pass/recovery.rate", "range.recovery.min", "range.recovery.max", MSG_DESIGN_RANGE_RECOVERY},
        {"pass/ccd.recovery.cc", "range.recovery.cc.min", "range.recovery.cc.max", MSG_DESIGN_RANGE_RECOVERY_CC},
        {"pass/ccd.recovery.pf", "range.recovery.pf.min", "range.recovery.pf.max", MSG_DESIGN_RANGE_RECOVERY_PF},
        {"pass/ccd.flow.increase.pf", "range.flow.inc.pf.min", "range.flow.inc.pf.max", MSG_DESIGN_RANGE_FLOW_INC_PF},
        {"pass/ccd.volume.extra.piping", "range.vol.adjust.min", "range.vol.adjust.max", MSG_DESIGN_RANGE_VOL_ADJUST},
        {"pass/ccd.cycle.count", "limit.cycle.count.min", "limit.cycle.count.max", MSG_DESIGN_LIMIT_CYCLE_COUNT},
    };
    // The sequence time messages belong to the group although no case above covers them, so one
    // raised by mistake fails the comparison too.
    const VOZIMessages group[] = {MSG_DESIGN_RANGE_RECOVERY,    MSG_DESIGN_RANGE_RECOVERY_CC, MSG_DESIGN_RANGE_RECOVERY_PF,
                                  MSG_DESIGN_RANGE_FLOW_INC_PF, MSG_DESIGN_RANGE_VOL_ADJUST,  MSG_DESIGN_RANGE_TIME_CC,
                                  MSG_DESIGN_LIMIT_CYCLE_COUNT, MSG_DESIGN_LIMIT_TIME_CC,     MSG_DESIGN_LIMIT_TIME_PF};
    // Every value inside: the sequence times sit between their limits.
    const auto inside = [&] {
        for (const RangeCase& c : cases) {
            const double lo = VOZIProject::Setting(c.lowSetting), hi = VOZIProject::Setting(c.highSetting);
            p.SetNumber(c.detail, 0.5 * (lo + hi), 1);
        }
        p.SetNumber("pass/ccd.time.cc", 0.5 * (VOZIProject::Setting("range.time.cc.min") +
                                               VOZIProject::Setting("range.time.cc.max")), 1);
        // Only a lower limit is used for the flush time, so one above it counts as inside.
        p.SetNumber("pass/ccd.time.pf", VOZIProject::Setting("limit.time.pf.min") + 1.0, 1);
    };
    // Collects the active messages in the order of the group, so the expected vectors must list
    // theirs in that order.
    const auto active = [&] {
        std::vector<int> ids;
        for (VOZIMessages id : group)
            if (p.IsMessageActive(id))
                ids.push_back(id);
        return ids;
    };
    inside();
    p.CheckDesignRanges(1);
    EXPECT_TRUE(active().empty());
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.detail);
        const double lo = VOZIProject::Setting(c.lowSetting), hi = VOZIProject::Setting(c.highSetting);
        // Both bounds belong to the range, so a value exactly on either one must raise nothing.
        for (double value : {lo, hi}) {
            // Every value is reset before each step; otherwise the one left outside by the
            // previous step would raise its message again.
            inside();
            p.SetNumber(c.detail, value, 1);
            p.CheckDesignRanges(1);
            EXPECT_TRUE(active().empty()) << "a value on the limit " << value << " raises nothing";
        }
        for (double value : {lo - 0.01, hi + 0.01}) {
            inside();
            p.SetNumber(c.detail, value, 1);
            p.CheckDesignRanges(1);
            EXPECT_EQ(active(), std::vector<int>{c.message}) << value;
        }
    }
    // Too short a closed-circuit sequence is outside the recommended range and below the limit.
    inside();
    p.SetNumber("pass/ccd.time.cc", VOZIProject::Setting("limit.time.cc.min") - 0.1, 1);
    p.SetNumber("pass/ccd.time.pf", VOZIProject::Setting("limit.time.pf.min") - 0.1, 1);
    p.CheckDesignRanges(1);
    // The closed-circuit time has a recommended range and a hard limit, so one value raises two
    // messages; the flush time adds its limit message.
    EXPECT_EQ(active(), (std::vector<int>{MSG_DESIGN_RANGE_TIME_CC, MSG_DESIGN_LIMIT_TIME_CC, MSG_DESIGN_LIMIT_TIME_PF}));
    // The design list shows the range messages too; the group is cleared before each check.
    const auto listed = [&] {
        // The search is for a part of the message text, so rewording that message means changing
        // this string as well.
        for (const std::string& text : p.GetActiveMessageTexts(MSGGROUP_DESIGN))
            if (text.find("PF flush time below") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(listed());
    inside();
    p.CheckDesignRanges(1);
    EXPECT_TRUE(active().empty());
    EXPECT_FALSE(listed());
}

TEST_F(VoziArray, ACycleCountOutsideItsLimitsRunsNoDesignAndSaysSo)
{
    VOZIProject& p = *project;
    // ASSERT, because the checks that follow read the results of a completed run.
    ASSERT_TRUE(p.CalculatePass(1, true));
    EXPECT_TRUE(p.GetBool("arrangement/calculated"));
    const long n = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    EXPECT_EQ(p.GetLong("pass/ccd.cycle.selected", 1), n);
    EXPECT_FALSE(p.IsMessageActive(MSG_DESIGN_LIMIT_CYCLE_COUNT));

    // Automatic calculation off: no run, the checks still made.
    EXPECT_FALSE(p.CalculatePass(1, false));
    // The flag of the successful run above must be cleared, or its results would still pass as
    // current.
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));

    // Both the rounded and the unrounded count are set: the range test above shows that the limit
    // message depends on the unrounded one.
    p.SetNumber("pass/ccd.cycle.count.rounded", 250, 1);
    p.SetNumber("pass/ccd.cycle.count", 250, 1);
    EXPECT_FALSE(p.CalculatePass(1, true));
    // The selected cycle is held at 200 although 250 was entered and no run took place.
    EXPECT_EQ(p.GetLong("pass/ccd.cycle.selected", 1), 200);
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));
    EXPECT_TRUE(p.IsMessageActive(MSG_DESIGN_LIMIT_CYCLE_COUNT));
    const auto texts = p.GetActiveMessageTexts(MSGGROUP_DESIGN);
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find("Number of cycles") != std::string::npos; }),
              texts.end());
}

} // namespace

namespace {

TEST(VoziScalingEstimate, AcidDoseForALowerPhIsAnAmount)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    VOZIProject& p = *project;
    // Writes one number to liquid 1, the same liquid that CalculateScaling is called for.
    const auto set = [&](const char* name, double v) { p.LiquidDetail(name, 1).SetValue(v); };
    set("scaling/recovery.rate", 90.0);
    set("scaling/salt.passage", 1.0);
    set("scaling/temperature", 25.0);
    set("scaling/ph.adjusted", 7.6);
    p.LiquidDetail("scaling/chemical", 1).SetValue(wxString("HCl"));
    p.CalculateScaling(1);
    // Kept here because the second calculation overwrites the stored index.
    const double lsi = p.LiquidDetail("scaling/lsi", 1).GetDoubleValue();
    // At the feed's own pH next to no acid (the entered CO2 and pH agree only roughly).
    EXPECT_LT(p.LiquidDetail("scaling/dosing", 1).GetDoubleValue(), 5.0);
    set("scaling/ph.adjusted", 6.0);
    p.CalculateScaling(1);
    // From pH 7.6 to 6 about 4 meq/l of bicarbonate turn into CO2: some 140 mg/l of HCl.
    const double dose = p.LiquidDetail("scaling/dosing", 1).GetDoubleValue();
    // One meq of HCl weighs 36.5 mg, so 4 meq/l come to 146 mg/l. The wide bounds leave room for
    // the rough water data but still catch a dose in the wrong unit.
    EXPECT_GT(dose, 100.0);
    EXPECT_LT(dose, 200.0);
    // The Langelier index is the pH less the saturation pH, so acid has to lower it.
    EXPECT_LT(p.LiquidDetail("scaling/lsi", 1).GetDoubleValue(), lsi);
}

} // namespace
