// Design runs on bad input, the zero-flow guards of power and costs, scaling and the default array.
#include "RoTestSupport.h"
#include <SamplingChecks.h>

#include <vnmod_ro/ROLiquids.h>
#include <vnroengine/RODesign.h>
#include <vnroengine/ROPass.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <stdexcept>
#include <string>

#include <vncore/IonTable.h>

namespace {

// Every number of the cost and power details of a project is finite.
void ExpectFinitePlantDetails(ROProject& project)
{
    const DetailList& details = project.GetProjectData()->GetDetails();
    for (const auto& [key, detail] : details) {
        if (std::holds_alternative<double>(detail.GetVariant()))
        {
            EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << key;
        }
    }
    for (int p = 1; p <= 2; ++p)
        for (const auto& [key, detail] : project.GetProjectData()->GetPass(p)->GetDetails())
            if (std::holds_alternative<double>(detail.GetVariant()))
            {
                EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << key << " pass " << p;
            }
}

TEST(BadInput, UnknownElementFailsWithItsName)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    for (int s = 1; s <= 4; ++s)
        project->Detail("stage/element.type", 1, s).SetValue(wxString("No such element 8-999"));
    for (int e = 1; e <= 10; ++e)
        project->Detail("element/initial", 1, 1, e).SetValue(true);
    try {
        project->CalculateDesign(1);
        FAIL() << "an unknown element calculated";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("No such element 8-999"), std::string::npos) << error.what();
    }
}

TEST(BadInput, FeedWithoutIonsGivesAReasonNotACrash)
{
    auto project = rotest::NewProject();
    project->LiquidDetail("liquid/flow.rate", 1).SetValue(20.0);
    project->Detail("arrangement/calculate.blend").SetValue(true);
    project->InitializeDesign(true);
    if (!project->GetDesignSucceeded()) {
        EXPECT_FALSE(project->GetDesignFailureReason().empty());
        EXPECT_TRUE(project->HasCalculationFailedMessage());
    }
    project->SetPowerDefaults(1);
    project->UpdatePowerParameters(1);
    project->CalculatePower();
    project->CalculateCost();
    ExpectFinitePlantDetails(*project);
}

TEST(BadInput, ZeroFlowGivesFinitePowerAndCostsWithNotes)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    // An empty design: nothing flows.
    for (const char* name : {"pass/flow.total", "pass/flow.feed", "pass/flow.feed.stage1", "pass/flow.perm",
                             "pass/flow.conc.final", "pass/flow.feed.raw", "pass/hpp.flow.pump"})
        project->Detail(name, 1).SetValue(0.0);
    project->Detail("pass/recovery.rate", 1).SetValue(0.0);
    project->Detail("cost/op.membrane.life.time").SetValue(0.0);
    project->Detail("cost/cost.plant.life").SetValue(0.0);
    project->CalculatePower();
    project->CalculateCost();
    EXPECT_EQ(project->GetDouble("project/power.consumpt"), 0.0);
    EXPECT_EQ(project->GetDouble("cost/op.water.cost"), 0.0);
    EXPECT_FALSE(project->GetCalculationNotes().empty());
    ExpectFinitePlantDetails(*project);
}

TEST(BadInput, ZeroFlowDesignIsRefusedWithAReason)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    project->Detail("pass/flow.perm", 1).SetValue(0.0);
    project->Detail("pass/feed.selected", 1).SetValue(false);
    project->CalculateDesign(1);
    EXPECT_FALSE(project->GetDesignSucceeded());
    EXPECT_FALSE(project->GetDesignFailureReason().empty());
    EXPECT_TRUE(project->HasCalculationFailedMessage());
    project->UpdatePowerParameters(1);
    project->CalculatePower();
    project->CalculateCost();
    ExpectFinitePlantDetails(*project);
}

TEST(Power, FrequencyConverterRaisesDrawnPowerOnly)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    const double load = project->GetDouble("pass/hpp.motor.load", 1);
    const double total = project->GetDouble("project/power.total");
    EXPECT_NEAR(total, load, 1e-9);
    project->Detail("pass/hpp.vfd.use", 1).SetValue(true);
    project->Detail("pass/hpp.efficiency.vfd", 1).SetValue(95.0);
    project->CalculatePower();
    EXPECT_NEAR(project->GetDouble("pass/hpp.motor.load", 1), load, 1e-9);
    EXPECT_NEAR(project->GetDouble("project/power.total"), load / 0.95, 1e-9);
}

// The pumps an energy-recovery arrangement adds to the high-pressure pump, on the sample design:
// which pumps count, the booster and turbocharger flows by their stage, the isobaric device's
// split of the feed and its raised low-pressure feed, and the defaults a pass without them gets.
TEST(Power, EnergyRecoveryArrangementsAddTheirPumps)
{
    struct Case {
        const char* name;
        const char* type;
        long stage;         // booster or turbocharger stage
        long devices;       // isobaric devices
        double lowFeed;     // isobaric low-pressure feed
        double pumpEff;     // high-pressure pump efficiency before the update
        double booster2Eff; // second booster efficiency (second booster on when not negative)
    };
    const Case cases[] = {
        {"lower-case type", "bp", 2, 1, 200.0, 80.0, -1.0},
        {"booster at stage 1", "BP", 1, 1, 200.0, 80.0, -1.0},
        {"booster at stage 2", "BP", 2, 1, 200.0, 80.0, -1.0},
        {"second booster without efficiency", "BP", 2, 1, 200.0, 80.0, 0.0},
        {"turbocharger at stage 1", "HT", 1, 1, 200.0, 80.0, -1.0},
        {"turbocharger at stage 2", "HT", 2, 1, 200.0, 80.0, -1.0},
        {"isobaric device lubricating away the concentrate", "IB", 0, 100000, 200.0, 80.0, -1.0},
        {"isobaric device with a low feed pressure", "IB", 0, 1, 0.0, 80.0, -1.0},
        {"pass without pump efficiency", "NO", 0, 1, 200.0, 0.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        ROProject& p = *project;
        p.Detail("pass/erd.type", 1).SetValue(wxString(c.type));
        p.Detail("pass/erd.bp.stage", 1).SetValue(c.stage);
        p.Detail("pass/erd.bp.pressure", 1).SetValue(150.0);
        p.Detail("pass/erd.bp2.use", 1).SetValue(c.booster2Eff >= 0.0);
        p.Detail("pass/erd.bp2.stage", 1).SetValue(2L);
        p.Detail("pass/erd.bp2.pressure", 1).SetValue(100.0);
        if (c.booster2Eff >= 0.0)
            p.Detail("pass/erd.bp2.efficiency.boost", 1).SetValue(c.booster2Eff);
        p.Detail("pass/erd.ht.stage", 1).SetValue(c.stage);
        p.Detail("pass/erd.ht.pressure", 1).SetValue(300.0);
        p.Detail("pass/erd.ib.count", 1).SetValue(c.devices);
        p.Detail("pass/erd.ib.size", 1).SetValue(45.0);
        p.Detail("pass/erd.ib.pressure.inlet", 1).SetValue(5000.0);
        p.Detail("pass/erd.ib.pressure.feed", 1).SetValue(c.lowFeed);
        p.Detail("pass/hpp.efficiency.pump", 1).SetValue(c.pumpEff);
        p.Detail("pass/hpp.vfd.use", 1).SetValue(true);
        p.Detail("pass/erd.bp.vfd.use", 1).SetValue(true);
        p.Detail("pass/erd.bp2.vfd.use", 1).SetValue(true);
        p.UpdatePowerParameters(1);
        double motorLoad = -1.0, powerDrawn = -1.0;
        p.CalculatePowerPass(1, motorLoad, powerDrawn);

        const std::string type = c.type;
        const double P1 = p.GetDouble("stage/pressure.feed", 1, 1);
        const double hppLoad = p.GetDouble("pass/hpp.motor.load", 1);
        const double bpLoad = p.GetDouble("pass/erd.bp.motor.load", 1);
        const double bp2Load = p.GetDouble("pass/erd.bp2.motor.load", 1);
        if (type == "BP")
            EXPECT_NEAR(motorLoad, hppLoad + bpLoad + (c.booster2Eff >= 0.0 ? bp2Load : 0.0), 1e-9);
        else if (type == "IB")
            EXPECT_NEAR(motorLoad, hppLoad + bpLoad, 1e-9);
        else
            EXPECT_NEAR(motorLoad, hppLoad, 1e-9);
        if (type != "IB")
            EXPECT_NEAR(p.GetDouble("pass/hpp.flow.pump", 1), p.GetDouble("pass/flow.feed.stage1", 1), 1e-9);
        const double feed = p.GetDouble("pass/hpp.pressure.feed", 1);
        EXPECT_NEAR(feed, type == "HT" && c.stage == 1 ? P1 - 300.0 : P1, 1e-9);
        EXPECT_NEAR(p.GetDouble("pass/hpp.pressure.discharge", 1),
                    feed + p.GetDouble("pass/hpp.pressure.additional", 1), 1e-9);

        if (type == "BP") {
            const double expected = c.stage > 1 ? static_cast<double>(p.GetLong("stage/vessel.count", 1, 1)) *
                                                      p.GetDouble("stage/flow.conc", 1, 1)
                                                : 0.0;
            EXPECT_NEAR(p.GetDouble("pass/erd.bp.flow.pump", 1), expected, 1e-9);
            if (c.stage == 1)
                EXPECT_EQ(bpLoad, 0.0);
        }
        if (c.booster2Eff == 0.0) {
            const double init = ROProject::SettingDouble("efficiency.pump.init");
            ASSERT_GT(init, 0.0);
            EXPECT_DOUBLE_EQ(p.GetDouble("pass/erd.bp2.efficiency.boost", 1), init);
            EXPECT_NEAR(bp2Load,
                        100.0 * p.GetDouble("pass/erd.bp2.flow.pump", 1) /
                            (3600.0 * init / 100.0 * p.GetDouble("pass/erd.bp2.efficiency.motor", 1) / 100.0),
                        1e-9);
        }
        if (type == "HT") {
            const double expected = c.stage <= 1 ? p.DesignInput("pass/flow.feed", 1)
                                                 : static_cast<double>(p.GetLong("stage/vessel.count", 1, 1)) *
                                                       p.GetDouble("stage/flow.conc", 1, 1);
            EXPECT_NEAR(p.GetDouble("pass/erd.ht.flow.pump", 1), expected, 1e-9);
        }
        if (type == "IB" && c.devices > 1) {
            EXPECT_EQ(p.GetDouble("pass/erd.bp.flow.pump", 1), 0.0);
            EXPECT_NEAR(p.GetDouble("pass/hpp.flow.pump", 1), p.DesignInput("pass/flow.feed", 1), 1e-9);
        }
        if (type == "IB" && c.lowFeed == 0.0) {
            const double dPl = 120.0 * (2.08e-4 * 45.0 * 45.0 + 5e-4 * 45.0);
            const double raised = std::ceil(ROProject::SettingDouble("erd.ib.discharge.low.min") + dPl);
            EXPECT_DOUBLE_EQ(p.GetDouble("pass/erd.ib.pressure.feed", 1), raised);
            EXPECT_NEAR(p.GetDouble("pass/erd.ib.discharge.low", 1), raised - dPl, 1e-9);
        }
        if (c.pumpEff == 0.0) {
            EXPECT_DOUBLE_EQ(p.GetDouble("pass/hpp.efficiency.pump", 1), ROProject::SettingDouble("efficiency.pump.init"));
            for (const char* key : {"pass/hpp.vfd.use", "pass/erd.bp.vfd.use", "pass/erd.bp2.vfd.use"})
                EXPECT_FALSE(p.GetBool(key, 1)) << key;
            EXPECT_NEAR(powerDrawn, motorLoad, 1e-9);
        }
    }
}

TEST(Costs, InterestEqualToEscalationAndZeroInterest)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    project->Detail("cost/cost.interest.rate").SetValue(3.0);
    project->Detail("cost/cost.oper.escalation").SetValue(3.0);
    project->CalculateCost();
    const double annual = project->GetDouble("cost/cost.oper.annual");
    EXPECT_NEAR(project->GetDouble("cost/cost.npv"), annual * 20.0 / 1.03, 1e-6 * annual);
    project->Detail("cost/cost.interest.rate").SetValue(0.0);
    project->CalculateCost();
    EXPECT_EQ(project->GetDouble("cost/cost.product.capital"), 0.0);
    EXPECT_DOUBLE_EQ(project->GetDouble("cost/cost.product.total"), project->GetDouble("cost/cost.product.oper"));
}

// The pricing at its edges, each case on the calculated sample with the inputs named changed:
// which concentrate is discarded, which feed flows weight the chemicals, the reference system
// scaled to the plant, the load factor's default and the fractions of a plant without capital.
TEST(Costs, PricingAtItsEdges)
{
    const auto value = [](ROProject& p, const char* name, int pass = -1) { return p.GetDouble(name, pass); };
    struct Case {
        const char* what;
        std::function<void(ROProject&)> change;
        std::function<void(ROProject&)> check;
    };
    const auto twoPasses = [](ROProject& p, bool returned) {
        p.Detail("arrangement/pass.count").SetValue(2L);
        p.Detail("pass/flow.conc.final", 1).SetValue(3.0);
        p.Detail("pass/flow.conc.final", 2).SetValue(1.5);
        p.Detail("pass/recirculation.conc", 2).SetValue(returned);
        p.Detail("cost/cost.waste.oper").SetValue(2.0);
    };
    // The reference system of the sample scaled with the exponent given, the reference capacity
    // being the plant's own when none is entered.
    const auto scaled = [value](ROProject& p, double exponent) {
        double rc = value(p, "cost/ref.capacity");
        if (!(rc > 0.0))
            rc = value(p, "cost/system.capacity");
        const double qd = 24.0 * value(p, "pass/flow.perm", 1);
        return value(p, "cost/ref.cost") * rc * std::pow(qd / rc, exponent) * value(p, "cost/dist.pumps") / 100.0;
    };
    const auto reference = [](ROProject& p, double capacity, const char* type) {
        p.Detail("cost/ref.capacity").SetValue(capacity);
        p.Detail("cost/ref.type").SetValue(wxString(type));
        p.Detail("cost/ref.cost").SetValue(800.0);
        p.Detail("cost/dist.pumps").SetValue(12.0);
    };
    const Case cases[] = {
        {"pass 2 concentrate returned to pass 1", [&](ROProject& p) { twoPasses(p, true); },
         [&](ROProject& p) {
             EXPECT_DOUBLE_EQ(value(p, "project/flow.waste.total"), 3.0);
             EXPECT_DOUBLE_EQ(value(p, "project/flow.waste.perday"), 72.0);
             EXPECT_DOUBLE_EQ(value(p, "cost/cost.waste.total"), 6.0);
         }},
        {"both concentrates discarded", [&](ROProject& p) { twoPasses(p, false); },
         [&](ROProject& p) {
             EXPECT_DOUBLE_EQ(value(p, "project/flow.waste.total"), 4.5);
             EXPECT_DOUBLE_EQ(value(p, "cost/cost.waste.total"), 9.0);
         }},
        {"one pass: the pass-2 chemical costs nothing, the others follow pass 1's feed",
         [](ROProject& p) {
             p.Detail("arrangement/pass.count").SetValue(1L);
             p.Detail("pass/flow.feed", 2).SetValue(40.0);
             for (const char* k : {"pass1", "pass2", "inhibitor", "biocide", "extra"}) {
                 p.Detail(wxString("cost/pre.dosing.") + k).SetValue(3.0);
                 p.Detail(wxString("cost/pre.price.") + k).SetValue(2000.0);
             }
         },
         [value](ROProject& p) {
             const double f1 = value(p, "pass/flow.feed", 1) / value(p, "pass/flow.total", 1);
             EXPECT_EQ(value(p, "cost/pre.cost.pass2"), 0.0);
             for (const char* k : {"pass1", "inhibitor", "biocide", "extra"})
                 EXPECT_NEAR(p.GetDouble(wxString("cost/pre.cost.") + k), 3.0 * 2000.0 * 1e-6 * f1, 1e-12) << k;
             EXPECT_NEAR(value(p, "cost/op.pretreat.cost"), 4.0 * 3.0 * 2000.0 * 1e-6 * f1, 1e-12);
         }},
        {"no reference capacity: the plant's own",
         [&](ROProject& p) {
             reference(p, 0.0, "BRACKISH");
             // A plant rated above its design flow, so that the exponent acts.
             p.Detail("cost/system.capacity").SetValue(48.0 * value(p, "pass/flow.perm", 1));
         },
         [&](ROProject& p) {
             EXPECT_NEAR(value(p, "cost/cc.pumps.cost"), scaled(p, ROProject::SettingDouble("ref.system.cost.power.bw")),
                         1e-9 * value(p, "cost/cc.pumps.cost"));
         }},
        {"seawater reference", [&](ROProject& p) { reference(p, 5000.0, "SEAWATER"); },
         [&](ROProject& p) {
             EXPECT_NEAR(value(p, "cost/cc.pumps.cost"), scaled(p, ROProject::SettingDouble("ref.system.cost.power.sw")),
                         1e-9 * value(p, "cost/cc.pumps.cost"));
         }},
        {"seawater written in lower case is brackish",
         [&](ROProject& p) { reference(p, 5000.0, "seawater"); },
         [&](ROProject& p) {
             EXPECT_NEAR(value(p, "cost/cc.pumps.cost"), scaled(p, ROProject::SettingDouble("ref.system.cost.power.bw")),
                         1e-9 * value(p, "cost/cc.pumps.cost"));
         }},
        {"no load factor: the catalogue's",
         [](ROProject& p) {
             p.Detail("cost/op.plant.load.factor").SetValue(0.0);
             p.Detail("cost/op.operator.count").SetValue(2L);
             p.Detail("cost/op.operator.cost").SetValue(50000.0);
         },
         [value](ROProject& p) {
             const double perYear =
                 365.0 * ROProject::SettingDouble("plant.load.factor.init") / 100.0 * value(p, "cost/system.capacity");
             EXPECT_NEAR(value(p, "cost/op.labor.cost"), 2.0 * 50000.0 / perYear, 1e-12);
         }},
        {"no capital at all: every capital fraction 0",
         [](ROProject& p) {
             p.Detail("cost/ref.cost").SetValue(0.0);
             for (const char* k : {"cost/cc.vessel4.count", "cost/cc.vessel8.count", "cost/cc.element4.count",
                                   "cost/cc.element8.count"})
                 p.Detail(k).SetValue(0L);
         },
         [value](ROProject& p) {
             EXPECT_EQ(value(p, "cost/cost.system.total"), 0.0);
             for (const char* k : {"cartridges", "rotrains", "membranes", "pumps", "piping", "posttreat", "cleaning",
                                   "electric", "controls", "contingency"})
                 EXPECT_EQ(p.GetDouble(wxString("cost/cc.") + k + ".fraction"), 0.0) << k;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        c.change(*project);
        project->CalculateCost();
        c.check(*project);
    }
}

TEST(Costs, NoProductionLeavesEveryResultFinite)
{
    // A plant without product, without feed or without capacity: the divisions by them give a
    // note and 0, never an infinite or undefined amount on the pages.
    struct Case {
        const char* key;
        int pass;
    };
    const Case cases[] = {{"pass/flow.total", 1}, {"pass/flow.feed", 1}, {"pass/flow.perm", 1}};
    const char* results[] = {"cost/op.water.cost",      "cost/op.cartridges.cost", "cost/op.membranes.cost",
                             "cost/op.cleanings.cost",  "cost/op.maintenance.cost", "cost/op.labor.cost",
                             "cost/cost.product.oper",  "cost/cost.product.capital", "cost/cost.product.total",
                             "cost/cost.npv",           "cost/cost.system.total",  "project/power.consumpt",
                             "project/power.total",     "cost/op.power.fraction",  "cost/cc.rotrains.fraction"};
    for (const Case& c : cases) {
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        project->Detail("cost/op.wastewater.cost").SetValue(5.0);
        project->Detail(c.key, c.pass).SetValue(0.0);
        project->CalculatePower();
        project->CalculateCost();
        for (const char* key : results)
            EXPECT_TRUE(std::isfinite(project->GetDouble(key))) << c.key << ": " << key;
        // The waste-water disposal is priced in the water item; a stored amount is not added.
        EXPECT_EQ(project->GetDouble("cost/op.wastewater.cost"), 0.0) << c.key;
    }
}

TEST(Scaling, UnknownChemicalDosesNothingAndCalciumFreeWaterHasNoIndices)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->LiquidDetail("scaling/chemical", 0).SetValue(wxString("h2so4"));
    project->LiquidDetail("scaling/temperature", 0).SetValue(20.0);
    project->CalculateScaling(0);
    EXPECT_EQ(project->LiquidDetail("scaling/dosing", 0).GetDoubleValue(), 0.0);
    EXPECT_NE(project->LiquidDetail("scaling/lsi", 0).GetDoubleValue(), 0.0);
    project->LiquidDetail("scaling/chemical", 0).SetValue(wxString("H2SO4"));
    project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(6.5);
    project->CalculateScaling(0);
    EXPECT_GT(project->LiquidDetail("scaling/dosing", 0).GetDoubleValue(), 0.0);

    project->LiquidDetail("liquid/ca.meql", 0).SetValue(0.0);
    project->CalculateScaling(0);
    for (const char* name : {"scaling/lsi", "scaling/sdsi", "scaling/caso4", "scaling/caf2", "scaling/ca3po42"})
        EXPECT_EQ(project->LiquidDetail(name, 0).GetDoubleValue(), 0.0) << name;
    // A calcite index of a water without calcium does not exist: shown empty, not as 0. The
    // saturations are ratios and truly 0.
    for (const char* name : {"scaling/lsi", "scaling/sdsi", "scaling/ca3po42"})
    {
        EXPECT_TRUE(project->LiquidDetail(name, 0).IsNotComputable()) << name;
        EXPECT_TRUE(project->LiquidDetail(name, 0).GetValueAsString().empty()) << name;
    }
    EXPECT_FALSE(project->LiquidDetail("scaling/caso4", 0).IsNotComputable());
    // With calcium again the indices are numbers again.
    project->LiquidDetail("liquid/ca.meql", 0).SetValue(2.0);
    project->CalculateScaling(0);
    EXPECT_FALSE(project->LiquidDetail("scaling/lsi", 0).IsNotComputable());
}

TEST(Scaling, HydroxideFromPhFollowsTheIonProductOfWater)
{
    // Pure water at 25 degC: pKw about 14, so 1e-4 mmol/l at pH 7 and 1 mmol/l at pH 11.
    EXPECT_NEAR(HydroxideFromPh(298.15, 0.0, 7.0), 1e-4, 2e-5);
    EXPECT_NEAR(HydroxideFromPh(298.15, 0.0, 11.0) / HydroxideFromPh(298.15, 0.0, 7.0), 1e4, 1e-6 * 1e4);
}

TEST(Liquids, BalancingIonsAreFoldedOnceAndCleared)
{
    auto project = rotest::NewProject();
    LiquidData& liquid = *project->GetProjectData()->GetLiquid(1);
    project->LiquidDetail("liquid/na.meql", 1).SetValue(1.0);
    project->LiquidDetail("liquid/na.plus.meql", 1).SetValue(0.2);
    Liquid loaded = LoadLiquidFromLiquidData(liquid);
    EXPECT_DOUBLE_EQ(loaded.meql.na.value, 1.2);
    EXPECT_DOUBLE_EQ(loaded.flowRate, 0.0);
    SaveLiquidToLiquidData(loaded, liquid);
    EXPECT_DOUBLE_EQ(project->LiquidDetail("liquid/na.plus.meql", 1).GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(LoadLiquidFromProject(*project, 1).meql.na.value, 1.2);
    EXPECT_EQ(project->LiquidDetail("liquid/na.unit", 1).GetStdStringValue(), "mg/l");
}

// A permeate index that could not be formed (a water without ionic strength) is stored with the
// not-computable mark; reading the treatment back must give that mark again for each of the three
// indices, not a plausible 0 that the next step would save as a real value.
TEST(Liquids, ATreatmentWaterKeepsEveryIndexThatCouldNotBeFormed)
{
    struct IndexCase
    {
        const char* detail;
        double Liquid::*field;
    };
    const IndexCase cases[] = {
        {"stream/lsi.perm", &Liquid::lsi}, {"stream/ri.perm", &Liquid::rsi}, {"stream/ccpp.perm", &Liquid::ccpp}};
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.detail);
        auto project = rotest::NewProject();
        Liquid water;
        water.lsi = 0.4;
        water.rsi = 6.5;
        water.ccpp = 12.0;
        water.*c.field = kNotComputable;
        SaveLiquidToTreatment(*project, water, 0);
        const Liquid loaded = LoadLiquidFromTreatment(*project, 0);
        for (const IndexCase& other : cases) {
            SCOPED_TRACE(other.detail);
            if (other.field == c.field)
                EXPECT_FALSE(IsComputable(loaded.*other.field));
            else
                EXPECT_DOUBLE_EQ(loaded.*other.field, water.*other.field);
        }
    }
}

// A pass without pH adjustment feeds its membranes the water it was given: its stream 0 and
// stream 1 are the same water and carry the same scaling values, with the same marks. The first
// pass's water comes from the analysis, which holds no indices; the second pass of a split first
// pass is given the rear permeate.
TEST(Streams, APassFeedCarriesTheScalingValuesOfItsOwnWater)
{
    struct Case
    {
        const char* what;
        int pass;
        bool split;
    };
    const Case cases[] = {{"one pass", 1, false}, {"second pass of a split first pass", 2, true}};
    const char* keys[] = {"stream/tds",     "stream/ph",      "stream/sdsi",      "stream/lsi",   "stream/ccpp",
                          "stream/caso4",   "stream/baso4",   "stream/srso4",     "stream/sio2",  "stream/caf2",
                          "stream/ca3po42", "stream/mgoh2",   "stream/lsi.perm",  "stream/ri.perm",
                          "stream/ccpp.perm"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        if (c.split) {
            project->Detail("arrangement/pass.count").SetValue(2L);
            project->InitializePass2(true);
            project->Detail("pass/partial", 2).SetValue(true);
            project->Detail("pass/split.partial", 2).SetValue(true);
            project->Detail("pass/recovery.rate", 2).SetValue(85.0);
            project->Detail("pass/flow.perm", 2).SetValue(5.0);
        }
        for (int p = 1; p <= c.pass; ++p)
            project->Detail("pass/adjust.ph", p).SetValue(false);
        project->CalculateDesign();
        ASSERT_TRUE(project->GetDesignSucceeded()) << project->GetDesignFailureReason();
        EXPECT_GT(project->GetDouble("stream/caso4", c.pass, -1, -1, 1), 0.0);
        for (const char* key : keys) {
            SCOPED_TRACE(key);
            const DetailData& raw = project->Detail(key, c.pass, -1, -1, 0);
            const DetailData& fed = project->Detail(key, c.pass, -1, -1, 1);
            EXPECT_EQ(raw.IsNotComputable(), fed.IsNotComputable());
            if (!fed.IsNotComputable())
                EXPECT_DOUBLE_EQ(raw.GetDoubleValue(), fed.GetDoubleValue());
            EXPECT_EQ(raw.GetRangeFlag(), fed.GetRangeFlag());
        }
    }
}

// Settings of a test water type fix the quantities of the default array.
struct ArrayCase
{
    long stageInit;
    long perVessel;
    double elementsNeeded;
    double concentrate;  // pass feed minus permeate, m3/h
    double minimumConc;  // per vessel, m3/h
    std::vector<long> vessels;  // stage 1 first
};

class DefaultArray : public ::testing::TestWithParam<ArrayCase>
{
};

TEST_P(DefaultArray, SplitsVesselsOverStages)
{
    const ArrayCase c = GetParam();
    rotest::ScopedOverrides overrides;
    auto project = rotest::NewProject();
    const std::string type = "WT_TEST";
    const std::string model = project->GetText("stage/element.type", 1, 1);
    auto& s = overrides.access().settings;
    s[{type, "-", "stage.count.init"}] = {std::to_string(c.stageInit), "long"};
    s[{"-", "-", "element.count.init"}] = {std::to_string(c.perVessel), "long"};
    s[{type, "-", "flux.perm.avg"}] = {"20", "double"};
    s[{"-", model, "nom.membrane.area"}] = {"40", "double"};
    s[{type, model, "flow.conc.min"}] = {std::to_string(c.minimumConc), "double"};
    const double permeate = c.elementsNeeded * 40.0 * 20.0 / 1000.0;
    project->Detail("pass/water.type", 1).SetValue(wxString(type));
    project->Detail("pass/element.type", 1).SetValue(wxString::FromUTF8(model));
    project->Detail("pass/flow.perm", 1).SetValue(permeate);
    project->Detail("pass/flow.feed", 1).SetValue(permeate + c.concentrate);
    project->SetDefaultConfiguration(1, false, true);
    ASSERT_EQ(project->GetLong("pass/stage.count", 1), static_cast<long>(c.vessels.size()));
    for (std::size_t i = 0; i < c.vessels.size(); ++i)
        EXPECT_EQ(project->GetLong("stage/vessel.count", 1, static_cast<int>(i + 1)), c.vessels[i]) << "stage " << i + 1;
    EXPECT_EQ(project->GetText("pass/erd.type", 1), "NO");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultArray,
    ::testing::Values(ArrayCase{4, 6, 90.0, 1000.0, 1.0, {8, 4, 2, 1}},   // V = 15, four stages
                      ArrayCase{3, 6, 42.0, 1000.0, 1.0, {4, 2, 1}},      // V = 7, N = 7 D
                      ArrayCase{2, 6, 36.0, 1000.0, 1.0, {4, 2}},         // V = 6
                      ArrayCase{2, 6, 15.0, 1000.0, 1.0, {3}},            // N = 2.5 D, enough concentrate
                      ArrayCase{2, 6, 15.0, 2.0, 1.0, {2, 1}},            // N = 2.5 D, too little
                      ArrayCase{4, 6, 80.0, 1000.0, 1.0, {8, 4, 2}},      // N below 15 D: three stages
                      // V = 12 and a concentrate for 2 vessels: (12 - 2) / 2 > 3 moves to three
                      // stages; x = 12 / 7, stage 3 ceil(x) = 2, stage 2 ceil(2x - 0.5) = 3.
                      ArrayCase{2, 6, 72.0, 2.5, 1.0, {7, 3, 2}},
                      // N below 15 D and below 7 D: two stages, ceil(5 / 3) = 2 in stage 2.
                      ArrayCase{4, 6, 30.0, 1000.0, 1.0, {3, 2}}));

// The water type decides the energy recovery: a seawater pass gets the isobaric device and no
// concentrate recirculation, whatever the last stage's concentrate; another pass recirculates
// only when the caller allows it.
TEST(DefaultArrayRecirculation, SeawaterOrADisallowingCallerRecirculatesNothing)
{
    struct Case
    {
        const char* waterType;
        bool allowed;
        const char* erd;
        bool recirculates;
        double flow;
    };
    for (const Case& c : {Case{"WT_SEA_TEST", true, "IB", false, 0.0}, Case{"WT_TEST", false, "NO", false, 0.0},
                          Case{"WT_TEST", true, "NO", true, 1.1}}) {
        SCOPED_TRACE(std::string(c.waterType) + (c.allowed ? ", allowed" : ", not allowed"));
        rotest::ScopedOverrides overrides;
        auto project = rotest::NewProject();
        const std::string model = project->GetText("stage/element.type", 1, 1);
        auto& s = overrides.access().settings;
        s[{c.waterType, "-", "stage.count.init"}] = {"1", "long"};
        s[{"-", "-", "element.count.init"}] = {"6", "long"};
        s[{c.waterType, "-", "flux.perm.avg"}] = {"20", "double"};
        s[{"-", model, "nom.membrane.area"}] = {"40", "double"};
        s[{c.waterType, model, "flow.conc.min"}] = {"1.0", "double"};
        project->Detail("pass/water.type", 1).SetValue(wxString(c.waterType));
        project->Detail("pass/element.type", 1).SetValue(wxString::FromUTF8(model));
        // Three vessels in one stage, each 0.33 m3/h below the minimum concentrate flow.
        const double permeate = 18.0 * 40.0 * 20.0 / 1000.0;
        project->Detail("pass/flow.perm", 1).SetValue(permeate);
        project->Detail("pass/flow.feed", 1).SetValue(permeate + 3.0 * 0.67);
        project->Detail("pass/recirculation.conc", 1).SetValue(true);
        project->Detail("pass/recirculation.conc.flow", 1).SetValue(5.0);
        project->SetDefaultConfiguration(1, false, c.allowed);
        EXPECT_EQ(project->GetLong("stage/vessel.count", 1, 1), 3);
        EXPECT_EQ(project->GetText("pass/erd.type", 1), c.erd);
        EXPECT_EQ(project->GetBool("pass/recirculation.conc", 1), c.recirculates);
        EXPECT_EQ(project->GetBool("pass/recirculation.conc.local", 1), c.recirculates);
        EXPECT_NEAR(project->GetDouble("pass/recirculation.conc.flow", 1), c.flow, 1e-9);
    }
}

// The partial default keeps the stage count and spreads the vessels the permeate needs over the
// stages; the elements per vessel are the stages' own, weighted towards the first stage, or,
// when they are reset, the default (for pass 2 that of the first stage of pass 1).
TEST(DefaultArray, ThePartialDefaultSpreadsVesselsOverTheStagesThereAre)
{
    struct Case
    {
        const char* what;
        int pass;
        bool resetElements;
        std::vector<long> elements; // per vessel before, stage 1 first
        double elementsNeeded;
        std::vector<long> vessels;         // written, stage 1 first
        std::vector<long> elementsAfter;   // per vessel afterwards
    };
    const Case cases[] = {
        // (6 x 4 + 6 x 2 + 4 x 1) / 7 = 5.71 per vessel: 34 elements need 5.95, so 6 vessels;
        // x = 6 / 7, stage 3 ceil(x) = 1, stage 2 ceil(2x - 0.5) = 2, stage 1 the other 3.
        {"weighted mean of three stages", 1, false, {6, 6, 4}, 34.0, {3, 2, 1}, {6, 6, 4}},
        // Pass 1 holds 4 per vessel in its first stage: 24 elements are 6 vessels, x = 2.
        {"pass 2 takes the first stage of pass 1", 2, true, {5, 5}, 24.0, {4, 2}, {4, 4}},
        // The default of 6 per vessel: 30 elements are 5 vessels in the one stage.
        {"one stage reset", 1, true, {3}, 30.0, {5}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rotest::ScopedOverrides overrides;
        auto project = rotest::NewProject();
        const std::string type = "WT_TEST";
        const std::string model = project->GetText("stage/element.type", 1, 1);
        auto& s = overrides.access().settings;
        s[{"-", "-", "element.count.init"}] = {"6", "long"};
        s[{type, "-", "flux.perm.avg"}] = {"20", "double"};
        s[{"-", model, "nom.membrane.area"}] = {"40", "double"};
        s[{type, model, "flow.conc.min"}] = {"1.0", "double"};
        if (c.pass == 2)
            project->Detail("stage/element.count", 1, 1).SetValue(4L);
        const int p = c.pass;
        const double permeate = c.elementsNeeded * 40.0 * 20.0 / 1000.0;
        project->Detail("pass/water.type", p).SetValue(wxString(type));
        project->Detail("pass/element.type", p).SetValue(wxString::FromUTF8(model));
        project->Detail("pass/stage.count", p).SetValue(static_cast<long>(c.elements.size()));
        project->Detail("pass/flow.perm", p).SetValue(permeate);
        project->Detail("pass/flow.feed.stage1", p).SetValue(permeate + 1000.0);
        for (std::size_t i = 0; i < c.elements.size(); ++i) {
            project->Detail("stage/element.count", p, static_cast<int>(i + 1)).SetValue(c.elements[i]);
            project->Detail("stage/vessel.config", p, static_cast<int>(i + 1)).SetValue(true);
        }
        project->SetDefaultArray(p, c.resetElements);
        EXPECT_EQ(project->GetLong("pass/stage.count", p), static_cast<long>(c.elements.size()));
        for (std::size_t i = 0; i < c.vessels.size(); ++i) {
            const int stage = static_cast<int>(i + 1);
            EXPECT_EQ(project->GetLong("stage/vessel.count", p, stage), c.vessels[i]) << "stage " << stage;
            EXPECT_EQ(project->GetLong("stage/element.count", p, stage), c.elementsAfter[i]) << "stage " << stage;
            EXPECT_EQ(project->GetBool("stage/vessel.config", p, stage), !c.resetElements) << "stage " << stage;
        }
    }
}

TEST(DefaultArrayRecirculation, LastStageBelowItsMinimumGetsRoundedRecirculation)
{
    rotest::ScopedOverrides overrides;
    auto project = rotest::NewProject();
    const std::string type = "WT_TEST";
    const std::string model = project->GetText("stage/element.type", 1, 1);
    auto& s = overrides.access().settings;
    s[{type, "-", "stage.count.init"}] = {"1", "long"};
    s[{"-", "-", "element.count.init"}] = {"6", "long"};
    s[{type, "-", "flux.perm.avg"}] = {"20", "double"};
    s[{"-", model, "nom.membrane.area"}] = {"40", "double"};
    // Three vessels in one stage with 0.33 m3/h too little concentrate each: R = 1.02 -> 1.1.
    s[{type, model, "flow.conc.min"}] = {"1.0", "double"};
    project->Detail("pass/water.type", 1).SetValue(wxString(type));
    project->Detail("pass/element.type", 1).SetValue(wxString::FromUTF8(model));
    const double permeate = 18.0 * 40.0 * 20.0 / 1000.0;
    project->Detail("pass/flow.perm", 1).SetValue(permeate);
    project->Detail("pass/flow.feed", 1).SetValue(permeate + 3.0 * 0.67);
    project->SetDefaultConfiguration(1, false, true);
    EXPECT_TRUE(project->GetBool("pass/recirculation.conc", 1));
    EXPECT_NEAR(project->GetDouble("pass/recirculation.conc.flow", 1), 1.1, 1e-9);
}

} // namespace

// A blend of 30 and 10 m3/h at 12 and 32 degC is designed at 17 degC, whatever the blend held
// before; the blend page shows that temperature as the blend's own.
TEST(Blend, TwoFeedsAreDesignedAtTheirFlowWeightedTemperature)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 30.0);
    project->Detail("arrangement/feed.count").SetValue(2L);
    ASSERT_NE(project->GetProjectData()->GetLiquid(2), nullptr);
    project->ResetFeed(2);
    for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "sio2", "no3"})
        for (const char* suffix : {".orig", ".unit", ".mgl", ".meql"}) {
            const wxString key = wxString("liquid/") + ion + suffix;
            DetailData& to = project->LiquidDetail(key, 2);
            const DetailData& from = project->LiquidDetail(key, 1);
            if (wxString(suffix) == ".unit")
                to.SetValue(from.GetStringValue());
            else
                to.SetValue(from.GetDoubleValue());
        }
    project->LiquidDetail("liquid/ph", 2).SetValue(7.6);
    project->LiquidDetail("liquid/flow.rate", 2).SetValue(10.0);
    for (const auto& [feed, celsius] : {std::pair{1L, 12.0}, std::pair{2L, 32.0}}) {
        project->LiquidDetail("liquid/temp", feed).SetValue(celsius);
        project->LiquidDetail("liquid/temp.orig", feed).SetValue(celsius);
        project->LiquidDetail("liquid/temp.unit", feed).SetValue(wxString("\xC2\xB0" "C"));
    }
    // The blend held another temperature before, as the last mix or a typed value leaves it.
    project->LiquidDetail("liquid/temp", 0).SetValue(25.0);
    project->LiquidDetail("liquid/temp.orig", 0).SetValue(25.0);
    project->LiquidDetail("liquid/temp.unit", 0).SetValue(wxString("\xC2\xB0" "C"));

    project->Detail("arrangement/calculate.blend").SetValue(true);
    project->CalculateFeed();
    EXPECT_NEAR(project->LiquidDetail("liquid/temp", 0).GetDoubleValue(), 17.0, 1e-9);
    EXPECT_NEAR(project->LiquidDetail("liquid/temp.orig", 0).GetDoubleValue(), 17.0, 1e-9);
    EXPECT_NEAR(project->LiquidDetail("liquid/flow.rate", 0).GetDoubleValue(), 40.0, 1e-9);
    project->InitializeDesign(true);
    EXPECT_NEAR(project->GetDouble("pass/temperature", 1), 17.0, 1e-9);

    // Taken as entered (no new mix), the blend keeps the temperature typed for it.
    project->LiquidDetail("liquid/temp.orig", 0).SetValue(21.0);
    project->Detail("arrangement/calculate.blend").SetValue(false);
    project->CalculateFeed();
    EXPECT_NEAR(project->LiquidDetail("liquid/temp", 0).GetDoubleValue(), 21.0, 1e-9);
}

// The carbonate of the dosed feed and its concentrate: K1 = 10^-(pK1 - 0.5 s/g) and
// K2 = 10^-(pK2 - 2 s/g) with s = sqrt I, g = 1 + 1.4 s, and this estimate's pK2 fit
// (0.03252849 T); the concentrate takes each ion times (1 - R SP / 10^4) / (1 - R / 100).
TEST(Scaling, ConcentrateCarbonateFollowsTheDosedFeed)
{
    for (const auto& [target, chemical] : {std::pair{6.5, "H2SO4"}, std::pair{7.0, "HCl"}, std::pair{8.2, "NaOH"}})
    {
        auto project = rotest::NewProject();
        rotest::EnterBrackishWell(*project, 20.0);
        const auto liquid = [&](const char* name) { return project->LiquidDetail(name, 0).GetDoubleValue(); };
        project->LiquidDetail("scaling/recovery.rate", 0).SetValue(75.0);
        project->LiquidDetail("scaling/salt.passage", 0).SetValue(1.0);
        project->LiquidDetail("scaling/temperature", 0).SetValue(20.0);
        project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(target);
        project->LiquidDetail("scaling/chemical", 0).SetValue(wxString(chemical));
        project->CalculateScaling(0);

        const double tk = 293.15;
        const double s = std::sqrt(liquid("liquid/ionic.strength"));
        const double g = 1.0 + 1.4 * s;
        const double pk1 = CarbonicAcidPK1(tk);
        const double pk2 = 107.8871 + 0.03252849 * tk - 5151.79 / tk - 38.92561 * std::log10(tk) + 563713.9 / (tk * tk);
        const double k1 = std::pow(10.0, -(pk1 - 0.5 * s / g));
        const double k2 = std::pow(10.0, -(pk2 - 2.0 * s / g));
        const double ht = 1000.0 * std::pow(10.0, -target);
        const double ct = 0.5 * liquid("liquid/co3.meql") + liquid("liquid/hco3.meql") + liquid("liquid/co2.meql");
        const double co2t = ct / (1.0 + 1000.0 * k1 / ht + 1.0e6 * k1 * k2 / (ht * ht));
        const double hco3t = 1000.0 * k1 * co2t / ht;
        const double co3t = 2.0 * 1000.0 * k2 * hco3t / ht;
        const double factor = (1.0 - 75.0 * 1.0 / 1e4) / (1.0 - 0.75);
        const IonTable& table = IonTable::Instance();
        EXPECT_NEAR(project->LiquidDetail("scaling/co3", 0).GetDoubleValue(),
                    table.MeqlToMgl(co3t * factor, "co3"), 1e-9 * table.MeqlToMgl(co3t * factor, "co3"))
            << chemical;
        EXPECT_NEAR(project->LiquidDetail("scaling/hco3", 0).GetDoubleValue(), table.MeqlToMgl(hco3t * factor, "hco3"),
                    1e-9 * table.MeqlToMgl(hco3t * factor, "hco3"))
            << chemical;
        EXPECT_NEAR(project->LiquidDetail("scaling/co2", 0).GetDoubleValue(), table.MeqlToMgl(co2t, "co2"), 1e-9)
            << chemical;
        EXPECT_GT(project->LiquidDetail("scaling/dosing", 0).GetDoubleValue(), 0.0) << chemical;
    }
}

// The dose keeps its digits: the hydroxide at the target pH is formed as Kw times 10^pH. The
// other form of the same number, 10^(pH + log10 Kw), rounds differently in the last digits where
// the hydroxide weighs in the dose (an alkaline target), and a stored dose would change.
TEST(Scaling, TheDoseIsTheSameToTheLastDigit)
{
    struct Case
    {
        double celsius;
        double target;
        const char* chemical;
        double dose; // mg/l, as stored
    };
    const Case cases[] = {{25.0, 6.5, "H2SO4", 104.4803796493658},   {25.0, 9.8, "NaOH", 91.960902543861707},
                          {25.0, 10.6, "NaOH", 210.4149342556392},   {10.0, 9.8, "NaOH", 69.937111741916496},
                          {10.0, 10.6, "NaOH", 175.13028189493869}};
    for (const Case& c : cases)
    {
        auto project = rotest::NewProject();
        rotest::EnterBrackishWell(*project, 20.0);
        project->LiquidDetail("scaling/recovery.rate", 0).SetValue(75.0);
        project->LiquidDetail("scaling/salt.passage", 0).SetValue(1.0);
        project->LiquidDetail("scaling/temperature", 0).SetValue(c.celsius);
        project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(c.target);
        project->LiquidDetail("scaling/chemical", 0).SetValue(wxString(c.chemical));
        project->CalculateScaling(0);
        const double dose = project->LiquidDetail("scaling/dosing", 0).GetDoubleValue();
        EXPECT_EQ(dose, c.dose) << c.celsius << " degC, pH " << c.target << ": " << std::setprecision(17) << dose;
    }
}

// A target pH outside 0 < pH < 14 is refused with a message; a concentrate without
// bicarbonate has no Langelier or Stiff and Davis index (shown empty, where a 0 would read
// "exactly saturated"); a negative ionic strength leaves no index at all.
TEST(Scaling, ImpossiblePhIsRefusedAndMissingIndicesAreNotComputable)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->LiquidDetail("scaling/temperature", 0).SetValue(20.0);
    project->LiquidDetail("scaling/chemical", 0).SetValue(wxString("HCl"));
    for (double target : {0.0, -1.0, 14.0, 15.0})
    {
        project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(target);
        try
        {
            project->CalculateScaling(0);
            FAIL() << "pH " << target << " accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("pH"), std::string::npos) << e.what();
        }
    }
    project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(7.0);
    project->LiquidDetail("liquid/hco3.meql", 0).SetValue(0.0);
    project->LiquidDetail("liquid/co3.meql", 0).SetValue(0.0);
    project->CalculateScaling(0);
    for (const char* name : {"scaling/lsi", "scaling/sdsi"})
        EXPECT_TRUE(project->LiquidDetail(name, 0).IsNotComputable()) << name;
    EXPECT_FALSE(project->LiquidDetail("scaling/caso4", 0).IsNotComputable());

    project->LiquidDetail("liquid/hco3.meql", 0).SetValue(5.0);
    project->LiquidDetail("liquid/cl.meql", 0).SetValue(-200.0);
    project->CalculateScaling(0);
    for (const char* name : {"scaling/lsi", "scaling/sdsi", "scaling/caso4", "scaling/baso4", "scaling/srso4",
                             "scaling/sio2", "scaling/caf2", "scaling/ca3po42"})
        EXPECT_TRUE(project->LiquidDetail(name, 0).IsNotComputable()) << name;
}

// The element groups of a vessel are counted off in order: a group of no elements holds none,
// and elements beyond the configured groups stay in the last one (no detail of a fourth group
// is asked for).
TEST(DesignRecords, ElementPositionsBelongToTheGroupWhoseCountTheyFallIn)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    const long elements = project->Detail("stage/element.count", 1, 1).GetLongValue();
    ASSERT_GE(elements, 3);
    project->Detail("stage/vessel.config", 1, 1).SetValue(true);
    const char* types[] = {"BW element 8-400", "BW element 8-440", "BW element 4-85"};
    struct Case {
        long types;
        long counts[3];
        std::string expected; // group number of each position
    };
    const Case cases[] = {
        {2, {0, elements, 0}, std::string(static_cast<std::size_t>(elements), '2')},
        {3, {1, 1, 1}, "123" + std::string(static_cast<std::size_t>(elements - 3), '3')},
        {2, {1, 0, 0}, "1" + std::string(static_cast<std::size_t>(elements - 1), '2')},
        // A group of no elements between two others is passed over, not given the rest.
        {3, {1, 0, elements - 1}, "1" + std::string(static_cast<std::size_t>(elements - 1), '3')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        project->Detail("stage/vessel.element.types", 1, 1).SetValue(c.types);
        for (int g = 1; g <= 3; ++g) {
            const wxString suffix = wxString::Format("%d", g);
            project->Detail("stage/vessel.element.type." + suffix, 1, 1).SetValue(wxString(types[g - 1]));
            project->Detail("stage/vessel.element.count." + suffix, 1, 1).SetValue(c.counts[g - 1]);
        }
        const RODesignConfig config = project->CreateDesignConfig();
        std::string groups;
        for (const ROElementConfig& element : config.elements)
            if (element.pass == 1 && element.stage == 1)
                for (int g = 0; g < 3; ++g)
                    if (element.elementType == types[g])
                        groups += static_cast<char>('1' + g);
        EXPECT_EQ(groups, c.expected);
    }
}

// A one-pass design reads none of the second pass's flags, whatever they hold; a stage without a
// vessel configuration is one group of its own type, count and the pass's membrane age; an
// element without passage coefficients passes no ion.
TEST(DesignRecords, OnePassAndPlainStagesFillTheirRecordsAsTheyStand)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    ASSERT_EQ(project->GetLong("arrangement/pass.count"), 1);
    for (const char* flag : {"pass/recirculation.conc", "pass/recirculation.interpass", "pass/recirculation.conc.add"})
        project->Detail(flag, 2).SetValue(true);
    project->Detail("stage/vessel.config", 1, 1).SetValue(false);
    project->Detail("pass/membrane.age", 1).SetValue(2.5);
    const RODesignConfig config = project->CreateDesignConfig();
    EXPECT_FALSE(config.pass2ConcentrateRecirculation);
    EXPECT_FALSE(config.pass2InterpassRecirculation);
    EXPECT_FALSE(config.interpassRecirculation);
    EXPECT_FALSE(config.pass2RecirculationAdded);
    ASSERT_FALSE(config.stages.empty());
    const ROStageConfig& stage = config.stages.front();
    EXPECT_EQ(stage.groupCount, 1);
    EXPECT_EQ(stage.groups[0].elementType, project->GetText("stage/element.type", 1, 1));
    EXPECT_EQ(stage.groups[0].count, project->GetLong("stage/element.count", 1, 1));
    EXPECT_DOUBLE_EQ(stage.groups[0].membraneAge, 2.5);
    EXPECT_EQ(stage.groups[0].specialForm, 0);
    EXPECT_TRUE(stage.groups[0].specialData.empty());
    EXPECT_EQ(stage.groups[1].count, 0);
    EXPECT_EQ(stage.groups[2].count, 0);

    const IonPassageCoefficients none{std::map<std::string, double>{}};
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
        EXPECT_EQ(none[i], 0.0) << IonPassageCoefficients::Key(i);
    EXPECT_EQ(IonPassageCoefficients::Count, 22);
}

// The plant's recovery counts the blended feed only while the first pass blends: a blending flow
// left in its field after the box was cleared is no inflow of the plant.
TEST(DesignRecords, TheSystemRecoveryCountsTheBlendingFlowOnlyWhileBlending)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    const auto recovery = [&] {
        return project->GetDouble("pass/flow.total", 1) /
               (project->GetDouble("pass/flow.feed.raw", 1) + project->GetDouble("pass/blending.perm.flow", 1)) *
               100.0;
    };
    for (const bool blending : {true, false}) {
        project->Detail("pass/blending.perm", 1).SetValue(blending);
        project->Detail("pass/blending.perm.flow", 1).SetValue(2.0);
        project->CalculateDesign(1);
        EXPECT_NEAR(project->GetDouble("pass/blending.perm.flow", 1), blending ? 2.0 : 0.0, 1e-12) << blending;
        EXPECT_NEAR(project->GetDouble("arrangement/recovery.rate"), recovery(), 1e-9) << blending;
    }
}

// A second booster is part of the booster arrangement: its box left ticked after another energy
// recovery (or none) was chosen adds no pressure in front of its stage.
TEST(DesignRecords, ASecondBoosterLeftTickedBoostsNothingWithoutBoosterPumps)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ASSERT_EQ(project->GetText("pass/erd.type", 1), "NO");
    ASSERT_GE(project->GetLong("pass/stage.count", 1), 2);
    const double pressure = project->GetDouble("pass/pressure.feed", 1);
    project->Detail("pass/erd.bp2.use", 1).SetValue(true);
    project->Detail("pass/erd.bp2.stage", 1).SetValue(2L);
    project->Detail("pass/erd.bp2.pressure", 1).SetValue(500.0);
    for (const ROStageConfig& stage : project->CreateDesignConfig().stages)
        EXPECT_EQ(stage.stageBoost, 0.0) << "pass " << stage.pass << " stage " << stage.stage;
    project->CalculateDesign(1);
    EXPECT_NEAR(project->GetDouble("pass/pressure.feed", 1), pressure, 1e-9 * pressure);
}

// Boron (like silica) carries no charge: a feed with boron gives a permeate whose pH and ion
// sums are those of the same feed without it, though most of the boron passes the membrane.
TEST(RoCharge, BoronInTheFeedMovesNeitherThePermeatePhNorItsIonBalance)
{
    struct Result {
        double ph, cations, anions, boron;
    };
    const auto design = [](double boron) {
        auto project = rotest::NewProject();
        project->LiquidDetail("liquid/b.orig", 1).SetValue(boron);
        project->LiquidDetail("liquid/b.unit", 1).SetValue(wxString("mg/l"));
        project->LiquidDetail("liquid/b.mgl", 1).SetValue(boron);
        project->LiquidDetail("liquid/b.meql", 1).SetValue(IonTable::Instance().ConvertToMeql(boron, "b", "mg/l"));
        rotest::EnterBrackishWell(*project, 20.0);
        project->InitializeDesign(true);
        RODesign* result = project->GetDesign();
        EXPECT_NE(result, nullptr);
        const Liquid* permeate = result && result->GetPass(1) ? result->GetPass(1)->GetLiquid(5) : nullptr;
        EXPECT_NE(permeate, nullptr);
        if (!permeate)
            return Result{0.0, 0.0, 0.0, 0.0};
        return Result{permeate->ph, permeate->GetSumCations(), permeate->GetSumAnions(), permeate->mgl.b.value};
    };
    const Result without = design(0.0);
    for (double boron : {1.0, 5.0, 20.0}) {
        SCOPED_TRACE(boron);
        const Result with = design(boron);
        EXPECT_GT(with.boron, 0.1 * boron) << "boron passes the membrane";
        EXPECT_NEAR(with.ph, without.ph, 0.02);
        EXPECT_NEAR(with.cations, without.cations, 1e-3 * std::max(1.0, without.cations));
        EXPECT_NEAR(with.anions, without.anions, 1e-3 * std::max(1.0, without.anions));
        EXPECT_NEAR(with.cations, with.anions, 0.02 * with.cations);
    }
}

namespace {

// Each element position is calculated with the ion passage of the element type it is given, not
// of the type it held before: after "Elements per vessel" is raised on a pass of low-energy
// elements, the next two calculations with unchanged inputs give the same permeate, and its boron
// is that of low-energy elements throughout.
TEST(DesignRecords, NewElementPositionsTakeTheIonPassageOfTheirStagesType)
{
    auto project = rotest::NewProject();
    const double boron = 2.0;
    project->LiquidDetail("liquid/b.orig", 1).SetValue(boron);
    project->LiquidDetail("liquid/b.unit", 1).SetValue(wxString("mg/l"));
    project->LiquidDetail("liquid/b.mgl", 1).SetValue(boron);
    project->LiquidDetail("liquid/b.meql", 1).SetValue(IonTable::Instance().ConvertToMeql(boron, "b", "mg/l"));
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    const wxString type("LE element 8-400");
    project->Detail("pass/element.type", 1).SetValue(type);
    const long stages = project->Detail("pass/stage.count", 1).GetLongValue();
    ASSERT_GE(stages, 1);
    for (long s = 1; s <= stages; ++s)
        project->Detail("stage/element.type", 1, s).SetValue(type);
    const auto permeate = [&] {
        project->CalculateDesign(1);
        RODesign* result = project->GetDesign();
        const Liquid* water = result && result->GetPass(1) ? result->GetPass(1)->GetLiquid(5) : nullptr;
        EXPECT_NE(water, nullptr);
        return water ? std::pair{water->mgl.b.value, water->mgl.sio2.value} : std::pair{0.0, 0.0};
    };
    permeate();
    const auto settled = permeate();
    const long elements = project->Detail("stage/element.count", 1, 1).GetLongValue();
    ASSERT_LT(elements, 10);
    project->Detail("stage/element.count", 1, 1).SetValue(elements + 1);
    const auto first = permeate();
    const auto second = permeate();
    EXPECT_EQ(first.first, second.first) << "permeate boron";
    EXPECT_EQ(first.second, second.second) << "permeate silica";
    EXPECT_NE(first.first, settled.first) << "one more element per vessel is another design";
    for (const ROElementConfig& element : project->CreateDesignConfig().elements)
        EXPECT_EQ(element.elementType, type.utf8_string());
}

} // namespace

namespace {

// The product water handed to the next step carries CO2, bicarbonate and pH that agree: the CO2
// that step works out from the pH and bicarbonate is the CO2 the permeate holds, and the carbon
// is the permeate's. A permeate of scarce bicarbonate (the feed dosed with acid to pH 5) lost
// most of its CO2 there.
TEST(ProductWater, HandedOnPermeateKeepsItsCo2)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    project->Detail("pass/adjust.ph", 1).SetValue(true);
    project->Detail("pass/ph.adjusted", 1).SetValue(5.0);
    project->CalculateDesign(1);
    project->SetStatus(2);
    RODesign* result = project->GetDesign();
    ASSERT_TRUE(result && result->GetPass(1) && result->GetPass(1)->GetLiquid(5));
    const Liquid& permeate = *result->GetPass(1)->GetLiquid(5);
    const double carbon = permeate.meql.co2.value + permeate.meql.hco3.value;
    LiquidData product = project->GetProductWater();
    const auto value = [&](const char* key) { return product.GetDetails().GetDetail(key)->GetDoubleValue(); };
    EXPECT_NEAR(value("liquid/co2.meql") + value("liquid/hco3.meql"), carbon, 1e-9 * carbon);
    Liquid next = LoadLiquidFromLiquidData(product);
    const double held = next.meql.co2.value;
    EXPECT_GT(held, 0.9 * permeate.meql.co2.value);
    next.CalculateCo2();
    EXPECT_NEAR(next.meql.co2.value, held, 1e-6 * held);
}

// Every water the plant hands on (the permeate after the design, the treated product once the
// post-treatment page was reached, the concentrate) is its calculated water: the next step takes
// it as it is and balances it neither with nor without hydrogen. The project's own product keeps
// its balancing as it was.
TEST(ProductWater, HandedOnWatersAreNotBalancedAgain)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    project->CalculateDesign(1);
    ASSERT_TRUE(project->GetDesign() && project->GetDesign()->GetPassCount() > 0);
    LiquidData* own = project->GetProjectData()->GetLiquid(20);
    ASSERT_NE(own, nullptr);
    const bool ownBalancing = own->GetDetails().GetDetail("liquid/balance.auto")->GetBoolValue();
    struct Case {
        const char* water;
        long status;
        bool product;
    };
    const Case cases[] = {{"permeate", 2, true}, {"treated product", 4, true}, {"concentrate", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        project->SetStatus(c.status);
        const LiquidData handed = c.product ? project->GetProductWater() : project->GetWasteWater();
        for (const char* flag : {"liquid/balance.auto", "liquid/balance.ph"}) {
            const DetailData* d = handed.GetDetails().TryGetDetail(flag);
            ASSERT_NE(d, nullptr) << flag;
            EXPECT_FALSE(d->GetBoolValue()) << flag;
        }
        EXPECT_EQ(own->GetDetails().GetDetail("liquid/balance.auto")->GetBoolValue(), ownBalancing);
    }
}

// The permeate after the design and the concentrate are handed on sampled at that moment: the
// date stands in the shared liquid details both waters are made of, as a date.
TEST(ProductWater, TheDesignsWatersAreSampledWhenHandedOn)
{
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    project->CalculateDesign(1);
    ASSERT_TRUE(project->GetDesign() && project->GetDesign()->GetPassCount() > 0);
    project->SetStatus(2);
    struct Case {
        const char* water;
        bool product;
    };
    const Case cases[] = {{"permeate", true}, {"concentrate", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        const wxDateTime before = moduletest::MomentBefore();
        const LiquidData handed = c.product ? project->GetProductWater() : project->GetWasteWater();
        const wxDateTime after = moduletest::MomentAfter();
        EXPECT_TRUE(moduletest::SampledBetween(handed.GetDetails(), before, after));
    }
}

// The default membrane is chosen by the feed's TDS against the catalogue's limits, tried in
// order: a permeate takes its water type's model, then the two low limits (the limit itself
// included), then the high one (included); between low2 and high the water type decides.
TEST(DefaultMembrane, TheTdsLimitsAreTriedInOrder)
{
    rotest::ScopedOverrides overrides;
    auto project = rotest::NewProject();
    auto& s = overrides.access().settings;
    const auto limits = [&](double low1, double low2, double high) {
        s[{"-", "-", "model.tds.limit.low1"}] = {std::to_string(low1), "double"};
        s[{"-", "-", "model.tds.limit.low2"}] = {std::to_string(low2), "double"};
        s[{"-", "-", "model.tds.limit.high"}] = {std::to_string(high), "double"};
    };
    for (const char* model : {"low1", "low2", "high"}) {
        s[{"-", "-", std::string("model.tds.") + model + ".default"}] = {model, "string"};
        s[{"-", "-", std::string("model.tds.") + model + ".default.low"}] = {std::string(model) + " low", "string"};
    }
    for (const char* type : {"WT_TEST", "WT_PERMEATE"}) {
        s[{type, "-", "model.default"}] = {type, "string"};
        s[{type, "-", "model.default.low"}] = {std::string(type) + " low", "string"};
    }
    struct Case {
        double low1, low2, high;
        const char* type;
        double tds;
        bool lowFlow;
        const char* model;
    };
    const Case cases[] = {
        {500, 5000, 15000, "WT_TEST", 500, false, "low1"},
        {500, 5000, 15000, "WT_TEST", 501, false, "low2"},
        {500, 5000, 15000, "WT_TEST", 5000, true, "low2 low"},
        {500, 5000, 15000, "WT_TEST", 9000, false, "WT_TEST"},
        {500, 5000, 15000, "WT_TEST", 15000, false, "high"},
        {500, 5000, 15000, "WT_TEST", 40000, true, "high low"},
        {500, 5000, 15000, "WT_PERMEATE", 100, false, "WT_PERMEATE"},
        {500, 5000, 15000, "WT_PERMEATE", 40000, true, "WT_PERMEATE low"},
        // A first low limit above the second still takes the water up to it.
        {6000, 5000, 15000, "WT_TEST", 5500, false, "low1"},
    };
    for (const Case& c : cases) {
        limits(c.low1, c.low2, c.high);
        EXPECT_EQ(project->GetDefaultMembraneType(c.type, c.tds, c.lowFlow), c.model)
            << c.type << " at " << c.tds << " mg/l, limits " << c.low1 << " " << c.low2 << " " << c.high;
    }
}

} // namespace
