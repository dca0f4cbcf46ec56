// Design runs on bad input, the zero-flow guards of power and costs, scaling and the default array.
#include "RoTestSupport.h"

#include <vnmod_ro/ROLiquids.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every number of the cost and power details of a project is finite.
void ExpectFinitePlantDetails(ROProject& project)
{
    const DetailList& details = project.GetProjectData()->GetDetails();
    for (const auto& [key, detail] : details) {
        if (std::holds_alternative<double>(detail.GetVariant()))
            EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << key;
    }
    for (int p = 1; p <= 2; ++p)
        for (const auto& [key, detail] : project.GetProjectData()->GetPass(p)->GetDetails())
            if (std::holds_alternative<double>(detail.GetVariant()))
                EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << key << " pass " << p;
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
                      ArrayCase{4, 6, 80.0, 1000.0, 1.0, {8, 4, 2}}));    // N below 15 D: three stages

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
