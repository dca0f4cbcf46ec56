#include "GroupsTestSupport.h"

#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>

#include <vncore/IonTable.h>

#include <cmath>

using namespace groupstest;

namespace
{

// Entries that the mix adds (all but the two organic amines and the balancing entries).
bool IsMixed(int index)
{
    const std::string key = Ions::EntryKey(index);
    return key != "eta.plus" && key != "mor.plus" && key != "na.plus" && key != "cl.plus";
}

PerLiquidInput Feed(double flow, double scale, double temperature, double ph)
{
    PerLiquidInput in;
    Ions& m = in.liquid.meql;
    m.na.value = 1.2 * scale;
    m.ca.value = 2.0 * scale;
    m.mg.value = 0.8 * scale;
    m.k.value = 0.1 * scale;
    m.sr.value = 0.01 * scale;
    m.ba.value = 0.002 * scale;
    m.cl.value = 1.5 * scale;
    m.so4.value = 0.9 * scale;
    m.hco3.value = 1.6 * scale;
    m.no3.value = 0.2 * scale;
    m.sio2.value = 0.3 * scale;
    m.co2.value = 0.4 * scale;
    in.liquid.flowRate = flow;
    in.liquid.temperature = Temperature(temperature, Temperature::Celsius);
    in.liquid.ph = ph;
    in.liquid.toc = 2.0 * scale;
    in.units.na = "mg/l";
    return in;
}

FeedConfig Config(std::vector<PerLiquidInput> feeds, bool calculateBlend)
{
    FeedConfig c;
    c.feeds = std::move(feeds);
    c.calculateBlend = calculateBlend;
    c.initialFlowRate = 12.5;
    return c;
}

FeedResult Blend(const FeedConfig& config)
{
    FeedCalculation calculation(config);
    calculation.Calculate();
    return calculation.GetResult();
}

void ExpectLoadConserved(const FeedResult& r)
{
    for (int i = 0; i < Ions::Count; ++i)
    {
        if (!IsMixed(i))
            continue;
        double load = 0.0;
        for (const Liquid& feed : r.feedLiquids)
            load += feed.meql.Entry(i).value * feed.flowRate;
        EXPECT_NEAR(r.blend.meql.Entry(i).value * r.blend.flowRate, load, 1e-9 * (1.0 + std::fabs(load)))
            << Ions::EntryKey(i);
    }
}

TEST(FeedCalculation, TwoFeedsBlendByFlowShare)
{
    FeedConfig c = Config({Feed(30.0, 1.0, 10.0, 7.0), Feed(10.0, 3.0, 30.0, 8.0)}, true);
    c.blendInput.liquid.temperature = Temperature(18.0, Temperature::Celsius);
    const FeedResult r = Blend(c);

    ASSERT_EQ(r.flowFractions.size(), 3u);
    EXPECT_DOUBLE_EQ(r.flowFractions[0], 100.0);
    EXPECT_DOUBLE_EQ(r.flowFractions[1], 75.0);
    EXPECT_DOUBLE_EQ(r.flowFractions[2], 25.0);
    EXPECT_TRUE(r.blended);
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 40.0);
    EXPECT_NEAR(r.blend.meql.ca.value, 0.75 * 2.0 + 0.25 * 6.0, 1e-12);
    EXPECT_NEAR(r.blend.toc, 0.75 * 2.0 + 0.25 * 6.0, 1e-12);
    // The mixed blend is at the flow-weighted temperature of its feeds, not at the one stored
    // for the blend.
    EXPECT_DOUBLE_EQ(r.blend.temperature.GetCelsius(), 0.75 * 10.0 + 0.25 * 30.0);
    EXPECT_GT(r.blend.ph, 0.0);
    ExpectLoadConserved(r);
    ASSERT_EQ(r.unitSets.size(), 3u);
    EXPECT_EQ(r.unitSets[1].na, "mg/l");
}

TEST(FeedCalculation, ThreeFeedsConserveEveryIonLoad)
{
    const FeedResult r = Blend(
        Config({Feed(5.0, 1.0, 12.0, 7.2), Feed(17.0, 0.3, 20.0, 6.8), Feed(8.0, 2.5, 25.0, 7.9)}, true));
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 30.0);
    EXPECT_NEAR(r.flowFractions[1] + r.flowFractions[2] + r.flowFractions[3], 100.0, 1e-12);
    ExpectLoadConserved(r);
    // The mass concentrations follow the mixed meq/l values.
    EXPECT_NEAR(r.blend.mgl.ca.value, IonTable::Instance().MeqlToMgl(r.blend.meql.ca.value, "ca"), 1e-9);
}

TEST(FeedCalculation, FeedsWithoutFlowBlendToTheirMeanNotTheirSum)
{
    const FeedResult r = Blend(Config({Feed(0.0, 1.0, 10.0, 7.0), Feed(0.0, 3.0, 10.0, 7.0)}, true));
    EXPECT_DOUBLE_EQ(r.flowFractions[0], 100.0);
    EXPECT_DOUBLE_EQ(r.flowFractions[1], 50.0);
    EXPECT_DOUBLE_EQ(r.flowFractions[2], 50.0);
    EXPECT_NEAR(r.blend.meql.ca.value, 0.5 * (2.0 + 6.0), 1e-12);
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 0.0);
}

TEST(FeedCalculation, NegativeOrNonNumericFlowIsAClearError)
{
    for (double flow : {-1.0, std::nan("")})
    {
        FeedCalculation calculation(Config({Feed(10.0, 1.0, 10.0, 7.0), Feed(flow, 1.0, 10.0, 7.0)}, true));
        EXPECT_THROW(calculation.Calculate(), std::invalid_argument) << flow;
    }
}

TEST(FeedCalculation, NegativeConcentrationIsAClearError)
{
    PerLiquidInput bad = Feed(10.0, 1.0, 10.0, 7.0);
    bad.liquid.meql.so4.value = -0.5;
    FeedCalculation mixed(Config({Feed(10.0, 1.0, 10.0, 7.0), bad}, true));
    EXPECT_THROW(mixed.Calculate(), std::invalid_argument);

    // An entered blend analysis used as it stands is checked as well.
    FeedConfig c = Config({Feed(10.0, 1.0, 10.0, 7.0), Feed(10.0, 1.0, 10.0, 7.0)}, false);
    c.blendInput = Feed(0.0, 1.0, 10.0, 7.0);
    c.blendInput.liquid.meql.cl.value = -1.0;
    FeedCalculation asEntered(c);
    EXPECT_THROW(asEntered.Calculate(), std::invalid_argument);
}

TEST(FeedCalculation, OneFeedIsTakenAsTheBlendInput)
{
    FeedConfig c = Config({Feed(20.0, 1.0, 15.0, 7.3)}, true);
    c.feeds[0].waterType = "WELL";
    c.blendInput = c.feeds[0];
    const FeedResult r = Blend(c);
    EXPECT_FALSE(r.blended);
    EXPECT_EQ(r.flowFractions, (std::vector<double>{100.0, 100.0}));
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 20.0);
    EXPECT_DOUBLE_EQ(r.blend.ph, 7.3);
    EXPECT_DOUBLE_EQ(r.blend.meql.ca.value, 2.0);
    EXPECT_EQ(r.waterType, "WELL");
    EXPECT_EQ(r.unitSets.size(), 1u);
}

// A blend of 30 and 10 m3/h at 12 and 32 degC is at 17 degC whatever temperature the blend held
// before (that of an earlier mix, or the starting value); its conductivity is taken there.
TEST(FeedCalculation, MixedBlendIsAtTheFlowWeightedTemperatureOfItsFeeds)
{
    for (double stored : {25.0, 12.0, 5.0})
        for (bool flag : {true, false})
        {
            FeedConfig c = Config({Feed(30.0, 1.0, 12.0, 7.2), Feed(10.0, 2.0, 32.0, 7.8)}, flag);
            c.blendInput.liquid.temperature = Temperature(stored, Temperature::Celsius);
            const FeedResult r = Blend(c);
            ASSERT_TRUE(r.blended);
            EXPECT_NEAR(r.blend.temperature.GetCelsius(), 17.0, 1e-12) << stored << " " << flag;
            EXPECT_NEAR(r.balancedBlend.temperature.GetCelsius(), 17.0, 1e-12) << stored;
            EXPECT_NEAR(r.blend.conductivity, r.blend.meql.CalculateConductivity(17.0), 1e-9) << stored;
        }
}

TEST(FeedCalculation, EnteredBlendKeepsItsAnalysisButTakesFlowAndMeanPh)
{
    FeedConfig c = Config({Feed(30.0, 1.0, 10.0, 7.0), Feed(10.0, 3.0, 30.0, 8.0)}, false);
    c.blendInput = Feed(0.0, 0.5, 22.0, 6.0);
    c.blendInput.waterType = "RIVER";
    const FeedResult r = Blend(c);
    EXPECT_FALSE(r.blended);
    EXPECT_DOUBLE_EQ(r.blend.meql.ca.value, 1.0);
    EXPECT_DOUBLE_EQ(r.blend.temperature.GetCelsius(), 22.0);
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 40.0);
    EXPECT_DOUBLE_EQ(r.blend.ph, 0.75 * 7.0 + 0.25 * 8.0);
    EXPECT_EQ(r.waterType, "RIVER");
}

TEST(FeedCalculation, EmptyBlendAnalysisIsMixedEvenWithoutTheBlendFlag)
{
    const FeedResult r = Blend(Config({Feed(30.0, 1.0, 10.0, 7.0), Feed(10.0, 3.0, 30.0, 8.0)}, false));
    EXPECT_TRUE(r.blended);
    ExpectLoadConserved(r);
}

TEST(FeedCalculation, UnenteredFlowTakesTheInitialFlowRate)
{
    FeedConfig c = Config({Feed(99.0, 1.0, 10.0, 7.0), Feed(10.0, 1.0, 10.0, 7.0)}, true);
    c.feeds[0].flowRateNeedsInit = true;
    const FeedResult r = Blend(c);
    EXPECT_DOUBLE_EQ(r.feedLiquids[0].flowRate, 12.5);
    EXPECT_DOUBLE_EQ(r.blend.flowRate, 22.5);
}

TEST(FeedCalculation, BalancedBlendFoldsTheBalancingIonsIntoSodiumAndChloride)
{
    FeedConfig c = Config({Feed(10.0, 1.0, 10.0, 7.0), Feed(10.0, 1.0, 10.0, 7.0)}, true);
    c.blendInput.config.balanceAuto = true;
    const FeedResult balanced = Blend(c);
    const Ions& m = balanced.blend.meql;
    ASSERT_GT(m.naPlus.value + m.clPlus.value, 0.0);
    EXPECT_NEAR(balanced.balancedBlend.meql.na.value, m.na.value + m.naPlus.value, 1e-12);
    EXPECT_NEAR(balanced.balancedBlend.meql.cl.value, m.cl.value + m.clPlus.value, 1e-12);

    c.blendInput.config.balanceAuto = false;
    const FeedResult plain = Blend(c);
    EXPECT_DOUBLE_EQ(plain.blend.meql.naPlus.value, 0.0);
    EXPECT_DOUBLE_EQ(plain.balancedBlend.meql.na.value, plain.blend.meql.na.value);
    EXPECT_DOUBLE_EQ(plain.balancedBlend.tds, plain.blend.tds);
}

TEST(FeedCalculation, MixWithoutCarbonateFallsBackToTheMeanPh)
{
    PerLiquidInput a = Feed(10.0, 1.0, 10.0, 6.0);
    PerLiquidInput b = Feed(30.0, 1.0, 10.0, 8.0);
    for (PerLiquidInput* f : {&a, &b})
    {
        f->liquid.meql.hco3.value = 0.0;
        f->liquid.meql.co3.value = 0.0;
        f->liquid.meql.cl.value = 3.1;
    }
    const FeedResult r = Blend(Config({a, b}, true));
    EXPECT_DOUBLE_EQ(r.blend.ph, 0.25 * 6.0 + 0.75 * 8.0);
}

// Feeds entered as details, completed, blended and saved: no stored value is not a number,
// whatever the analysis holds (an empty feed included).
class FeedThroughProjectTest : public GroupsTest
{
};

TEST_F(FeedThroughProjectTest, CompletedBlendIsStoredWithoutNonNumbers)
{
    auto project = MakeWaterProject(3, true);
    for (long id = 1; id <= 2; ++id)
    {
        DetailList& d = project->GetLiquidDetails(id);
        SetValue(d, "liquid/na.meql", 1.0 * id);
        SetValue(d, "liquid/ca.meql", 2.0);
        SetValue(d, "liquid/cl.meql", 1.5);
        SetValue(d, "liquid/hco3.meql", 1.0 * id);
        SetValue(d, "liquid/flow.rate", 10.0 * id);
        SetValue(d, "liquid/temp.orig", 15.0);
        SetValue(d, "liquid/ph", 7.5);
        d.GetDetail("liquid/balance.auto")->SetValue(true);
        d.GetDetail("liquid/calculate.co2")->SetValue(true);
    }
    // Feed 3 is an empty analysis without flow.
    FeedCalculation calculation(DetailUtility::LoadFeedConfig(project.get()));
    calculation.Calculate();
    DetailUtility::SaveFeed(project.get(), calculation.GetResult());

    for (long id = 0; id <= 3; ++id)
        for (const auto& [key, detail] : project->GetLiquidDetails(id))
        {
            if (detail.IsDouble())
            {
                EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << id << " " << key;
            }
        }
    const DetailList& blend = project->GetLiquidDetails(0);
    EXPECT_NEAR(blend.GetDetail("liquid/ca.meql")->GetDoubleValue(), 2.0, 1e-12);
    EXPECT_NEAR(blend.GetDetail("liquid/na.meql")->GetDoubleValue(), (10.0 * 1.0 + 20.0 * 2.0) / 30.0, 1e-12);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(3).GetDetail("liquid/flow.fraction")->GetDoubleValue(), 0.0);
    EXPECT_GT(project->GetLiquidDetails(1).GetDetail("liquid/co2.meql")->GetDoubleValue(), 0.0);
}

} // namespace

TEST(FeedCalculation, BlendOfEqualFeedsKeepsTheirPh)
{
    // The feeds' CO2 comes from their pH and bicarbonate (the first constant alone), the blend's
    // pH from its CO2, bicarbonate and carbonate: equal feeds give back the pH they were
    // entered with, but for the second dissociation and, with carbonate in the analysis, for
    // the carbon the carbonate adds (0.3 of 3.35 meq/l here).
    for (double carbonate : {0.0, 0.3})
        for (double ph : {6.8, 7.6, 8.4})
        {
            std::vector<PerLiquidInput> feeds;
            for (double flow : {30.0, 10.0})
            {
                PerLiquidInput in = Feed(flow, 2.0, 25.0, ph);
                in.liquid.meql.co3.value = carbonate;
                in.liquid.meql.co2.value = 0.0;
                in.config.calculateCo2 = true;
                feeds.push_back(in);
            }
            FeedConfig c = Config(feeds, true);
            c.blendInput.liquid.temperature = Temperature(25.0, Temperature::Celsius);
            const FeedResult r = Blend(c);
            ASSERT_GT(r.feedLiquids.front().meql.co2.value, 0.0) << ph;
            EXPECT_NEAR(r.blend.ph, ph, carbonate > 0.0 ? 0.025 : 0.01) << ph << " " << carbonate;
        }
}

// Feeds whose acidity is mineral acid (pH 4 to 5 beside 0.005 meq/l bicarbonate, their CO2 from
// that pH): the blend of equal feeds has the pH each feed has, not the pH of their CO2 alone
// (4.66, 4.91 and 5.16 before).
TEST(FeedCalculation, BlendOfAcidFeedsKeepsTheirPh)
{
    for (const double ph : {4.0, 4.5, 5.0})
    {
        std::vector<PerLiquidInput> feeds;
        for (double flow : {30.0, 10.0})
        {
            PerLiquidInput in = Feed(flow, 1.0, 25.0, ph);
            in.liquid.meql.hco3.value = 0.005;
            in.liquid.meql.co2.value = 0.0;
            in.config.calculateCo2 = true;
            feeds.push_back(in);
        }
        FeedConfig c = Config(feeds, true);
        c.blendInput.liquid.temperature = Temperature(25.0, Temperature::Celsius);
        const FeedResult r = Blend(c);
        ASSERT_GT(r.feedLiquids.front().meql.co2.value, 0.0) << ph;
        EXPECT_NEAR(r.blend.ph, ph, 0.005) << ph;
    }
}

// A mixed blend keeps the CO2 it is mixed from, with "calculate CO2" set: its pH comes from that
// CO2 and the mixed bicarbonate, and the CO2 worked out again from that pH would come back as a
// fraction of itself where the bicarbonate is scarce (1 mmol/l beside 0.001 meq/l as 0.05).
TEST(FeedCalculation, MixedBlendKeepsItsMixedCo2AndCarbon)
{
    for (const double hco3 : {0.001, 0.05, 1.6})
    {
        std::vector<PerLiquidInput> feeds;
        for (const auto& [flow, co2] : {std::pair{30.0, 1.0}, std::pair{10.0, 0.6}})
        {
            PerLiquidInput in = Feed(flow, 1.0, 25.0, 7.0);
            in.liquid.meql.hco3.value = hco3;
            in.liquid.meql.co2.value = co2;
            in.config.calculateCo2 = false;
            feeds.push_back(in);
        }
        FeedConfig c = Config(feeds, true);
        c.blendInput.config.calculateCo2 = true;
        const FeedResult r = Blend(c);
        const double co2 = 0.75 * 1.0 + 0.25 * 0.6;
        EXPECT_NEAR(r.blend.meql.co2.value, co2, 1e-12) << hco3;
        EXPECT_NEAR(r.blend.meql.GetTotalCarbonate(), co2 + hco3, 1e-12) << hco3;
        EXPECT_GT(r.blend.ph, 0.0);
        ExpectLoadConserved(r);
    }
}
