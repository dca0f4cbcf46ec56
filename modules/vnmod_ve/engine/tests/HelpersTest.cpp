#include <gtest/gtest.h>

#include <cmath>

#include <vncore/WaterCost.h>
#include <vneengine/CostCalculator.h>
#include <vneengine/Filter.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/Regeneration.h>
#include <vneengine/SettingKeys.h>

TEST(ResolveProductTriple, CompletesTheMissingValue)
{
    struct Case
    {
        LinkedValue r, q, t;
        double er, eq, et;
    };
    const Case cases[] = {
        {LinkedValue(50, 1), LinkedValue(400, 0), LinkedValue(0, 1), 50, 400, 8},
        {LinkedValue(0, 1), LinkedValue(400, 0), LinkedValue(8, 1), 50, 400, 8},
        {LinkedValue(0, 1), LinkedValue(400, 0), LinkedValue(0, 1), 0, 400, 0},
        {LinkedValue(50, 0), LinkedValue(400, 1), LinkedValue(0, 1), 50, 400, 8},
        {LinkedValue(50, 0), LinkedValue(0, 1), LinkedValue(6, 1), 50, 300, 6},
        // Throughput and run time entered, a flow held from an earlier design: the flow follows
        // them and the entered run time stands.
        {LinkedValue(50, 1), LinkedValue(600, 0), LinkedValue(10, 0), 60, 600, 10},
        // The same with no run time worth dividing by: the held flow completes the run time.
        {LinkedValue(50, 1), LinkedValue(600, 0), LinkedValue(0, 0), 50, 600, 12},
        // Flow and throughput entered: the run time follows even where an old one was entered too.
        {LinkedValue(50, 0), LinkedValue(600, 0), LinkedValue(10, 1), 50, 600, 12},
    };
    for (const auto& c : cases)
    {
        auto [r, q, t] = ResolveProductTriple(c.r, c.q, c.t);
        EXPECT_DOUBLE_EQ(r.value, c.er);
        EXPECT_DOUBLE_EQ(q.value, c.eq);
        EXPECT_DOUBLE_EQ(t.value, c.et);
    }
    auto [r, q, t] = ResolveProductTriple(LinkedValue(1, 2), LinkedValue(2, 3), LinkedValue(3, 4));
    EXPECT_EQ(r.notGiven, 2);
    EXPECT_EQ(q.notGiven, 3);
    EXPECT_EQ(t.notGiven, 4);
}

TEST(CeilToMultiple, RoundsUpWithTolerance)
{
    EXPECT_DOUBLE_EQ(CeilToMultiple(12.3, 5), 15);
    EXPECT_DOUBLE_EQ(CeilToMultiple(10, 5), 10);
    EXPECT_DOUBLE_EQ(CeilToMultiple(10 + 1e-14, 5), 10);
    EXPECT_DOUBLE_EQ(CeilToMultiple(10.2, 0.5), 10.5);
    EXPECT_DOUBLE_EQ(CeilToMultiple(10.2, 0), 0);
}

TEST(LookupTable, RowByLastKeyNotAbove)
{
    LookupTable t;
    t.values = {1, 2, 3};
    t.rowKeys = {10, 20, 30};
    t.rowCount = 3;
    t.columnCount = 1;
    EXPECT_EQ(t.GetValue(5), 1);
    EXPECT_EQ(t.GetValue(10), 1);
    EXPECT_EQ(t.GetValue(25), 2);
    EXPECT_EQ(t.GetValue(99), 3);
    t.values = {1, 2};
    EXPECT_THROW(t.GetValue(99), std::out_of_range);
    EXPECT_EQ(CompareDouble(NAN, 1.0), std::partial_ordering::unordered);
}

TEST(SettingKeys, BuildersPickTheRightKey)
{
    EXPECT_EQ(MakeFastRinseBedVolumesSettingKey("VE", 3, true).name, "bv.fast.init");
    EXPECT_EQ(MakeFastRinseBedVolumesSettingKey("VE", 1, true).name, "bv.fast.cycle.init");
    EXPECT_EQ(MakeWwBedVolumesSettingKey("VE", 2).name, "bv.ww.a.init");
    EXPECT_EQ(MakeWwBedVolumesSettingKey("VE", 3).name, "bv.ww.c.init");
    auto k = MakeRegenerantConsumptionSettingKey("VE", 1, "GS", "HCl", false);
    EXPECT_EQ(k.process, "GS");
    EXPECT_EQ(k.regenerant, "HCl");
    EXPECT_EQ(k.name, "rmb.init");
    EXPECT_EQ(MakeRegenerantConsumptionSettingKey("VE", 1, "GG", "HCl", false).process, "-");
    k = MakeRegenerantConsumptionSettingKey("VE", 2, "GS", "NaOH", true);
    EXPECT_EQ(k.name, "rmb.init.wba");
    EXPECT_EQ(k.process, "-");
    k = MakeRegenerantConsumptionSettingKey("VE", 3, "GS", "NaOH", false);
    EXPECT_EQ(k.name, "rmb.init.pol");
    EXPECT_EQ(k.process, "-");
}

TEST(Regeneration, SulfuricAcidMassDose)
{
    RegenerationStepInput s;
    s.amount = 100;
    s.dilutedConcentration = 5;
    s.stockConcentration = 96;
    const auto q = RegenerantQuantitiesForMassDose(s, "H2SO4");
    EXPECT_NEAR(q.dilutionWater, 1895.83, 0.01);
    EXPECT_NEAR(q.dilutedVolume, 1930.82, 0.01);
    EXPECT_NEAR(q.stockVolume, 55.82, 0.01);
    EXPECT_NEAR(RegenerantDensity("H2SO4", 5), 1.035827, 1e-6);
    EXPECT_DOUBLE_EQ(RegenerantDensity("NaCl", 100), 2.12);
    EXPECT_DOUBLE_EQ(RegenerantDensity("Unknown", 0), 0);
    EXPECT_THROW(RegenerantDensity("Unknown", 5), std::invalid_argument);
    EXPECT_THROW(RegenerantDensity("HCl", NAN), std::domain_error);
    // A concentration that is no number has no density, whichever chemical's formula it reaches
    // (sodium chloride's included, whose saturated form is no formula at all).
    for (const char* chemical : {"H2SO4", "NaOH", "NaCl", "NH4OH", "KOH", "LiOH", "KCl"})
        EXPECT_THROW(RegenerantDensity(chemical, NAN), std::domain_error) << chemical;
    s.doseUnit = "mg/l";
    const auto z = CalculateRegenerantQuantities(s, "H2SO4");
    EXPECT_EQ(z.amount, 0);
    EXPECT_EQ(z.dilutionWater, 0);
    s.doseUnit = "";
    const auto n = RegenerantQuantitiesForMassDose(s, "NaCl/NaOH");
    EXPECT_GT(n.dilutionWater, 0);
    EXPECT_EQ(n.stockVolume, 0);
    EXPECT_EQ(n.dilutedVolume, 0);
}

TEST(Regeneration, ProgressiveSplitIsClamped)
{
    RegenerantAmountInput in;
    in.specificConsumption = 100;
    in.resinVolume = 2;
    in.portion1 = 130;
    auto a = MakeProgressiveRegenerantAmount(in);
    EXPECT_EQ(a.portion1, 100);
    EXPECT_EQ(a.portion2, 0);
    EXPECT_DOUBLE_EQ(a.amount1, 200);
    in.portion1 = -5;
    a = MakeProgressiveRegenerantAmount(in);
    EXPECT_EQ(a.portion2, 100);
    EXPECT_DOUBLE_EQ(a.amount2, 200);
    a = MakeRegenerantAmount(in);
    EXPECT_DOUBLE_EQ(a.amount1, 200);
    EXPECT_EQ(a.amount2, 0);
}

// 80 g/l of hydrochloric acid from 30 %, 40 % of it at 5 %, injected at 5 m/h, then 2 bed
// volumes of slow rinse.
namespace
{
std::shared_ptr<IEXStepComponentConfig> ProgressiveHydrochloricAcid()
{
    auto cfg = std::make_shared<IEXStepComponentConfig>();
    cfg->regenerant = "HCl";
    cfg->specificConsumption = 80;
    cfg->stockConcentration = 30;
    cfg->concentration1 = 5;
    cfg->injectionVelocity1 = 5;
    cfg->slowRinseBedVolumes = 2;
    cfg->progressive = true;
    cfg->portion1 = 40;
    return cfg;
}
} // namespace

TEST(Regeneration, StepComponentWithoutAreaStaysFinite)
{
    auto cfg = ProgressiveHydrochloricAcid();
    IEXStepComponent c(cfg);
    c.CopyConfigToResult();
    c.Calculate(1000, 1000, 0.0);
    const auto r = c.GetResult();
    EXPECT_DOUBLE_EQ(r->totalAmount, 80);
    for (double v :
         {r->injection[0].time, r->injection[1].velocity, r->slowRinse.velocity, r->slowRinse.time})
        EXPECT_TRUE(std::isfinite(v));
}

TEST(Regeneration, ProgressiveInjectionsRunWithTheFirstDilutionWaterFlow)
{
    // 1 m3 of resin, the rest of the acid at 3 %, over 2 m2.
    auto cfg = ProgressiveHydrochloricAcid();
    cfg->concentration2 = 3;
    cfg->portion2 = 60;
    IEXStepComponent c(cfg);
    c.CopyConfigToResult();
    c.Calculate(1000, 1000, 2.0);
    const auto r = c.GetResult();

    EXPECT_DOUBLE_EQ(r->amount[0], 32);
    EXPECT_DOUBLE_EQ(r->amount[1], 48);
    EXPECT_NEAR(r->dilutionWater[0], 533.3333, 1e-4);
    EXPECT_NEAR(r->dilutionWater[1], 1440.0, 1e-9);
    EXPECT_NEAR(r->dilutedVolume[0], 624.95667, 1e-4);
    EXPECT_NEAR(r->dilutedVolume[1], 1577.26841, 1e-4);
    EXPECT_NEAR(r->stockVolume[0], 92.89490, 1e-4);

    // First dilution: flow from the velocity, time from the volume.
    EXPECT_DOUBLE_EQ(r->injection[0].flow, 10);
    EXPECT_NEAR(r->injection[0].time, 3.74974, 1e-5);
    EXPECT_NEAR(r->dilutionFlow[0], 8.533925, 1e-6);
    EXPECT_NEAR(r->injection[0].bedVolumes, 0.62496, 1e-5);
    // Second dilution: the first one's dilution-water flow, its time from its own dilution water.
    EXPECT_DOUBLE_EQ(r->dilutionFlow[1], r->dilutionFlow[0]);
    EXPECT_NEAR(r->injection[1].time, 10.12430, 1e-5);
    EXPECT_NEAR(r->injection[1].flow, 9.34742, 1e-5);
    EXPECT_NEAR(r->injection[1].velocity, 4.67371, 1e-5);
    EXPECT_NEAR(r->injection[1].bedVolumes, 1.57727, 1e-5);
    // The amount split leaves the third dilution nothing.
    EXPECT_EQ(r->amount[2], 0);
    EXPECT_EQ(r->injection[2].volume, 0);
    // Slow rinse at the first dilution-water flow.
    EXPECT_DOUBLE_EQ(r->slowRinse.volume, 2);
    EXPECT_NEAR(r->slowRinse.flow, 8.533925, 1e-6);
    EXPECT_NEAR(r->slowRinse.velocity, 4.2669625, 1e-6);
    EXPECT_NEAR(r->slowRinse.time, 14.06153, 1e-5);
    EXPECT_DOUBLE_EQ(r->slowRinse.bedVolumes, 2);

    // Not progressive: everything in the first dilution, the second keeps nothing.
    auto single = std::make_shared<IEXStepComponentConfig>(*cfg);
    single->progressive = false;
    IEXStepComponent one(single);
    one.CopyConfigToResult();
    one.Calculate(1000, 1000, 2.0);
    EXPECT_DOUBLE_EQ(one.GetResult()->amount[0], 80);
    EXPECT_EQ(one.GetResult()->amount[1], 0);
    EXPECT_EQ(one.GetResult()->dilutedVolume[1], 0);
    EXPECT_EQ(one.GetResult()->injection[1].time, 0);
    EXPECT_DOUBLE_EQ(one.GetResult()->slowRinse.flow, one.GetResult()->dilutionFlow[0]);
}

TEST(Regeneration, BedVolumeDoseGivesTheAmountOfItsDilutedVolume)
{
    // 3 bed volumes of 5 % hydrochloric acid over 2 m3 of resin, from 30 % stock.
    RegenerationStepInput s;
    s.doseUnit = "BV";
    s.bedVolume = 2;
    s.dose = 3;
    s.dilutedConcentration = 5;
    s.stockConcentration = 30;
    const auto q = CalculateRegenerantQuantities(s, "HCl");
    EXPECT_DOUBLE_EQ(q.dilutedVolume, 6000);
    EXPECT_NEAR(q.amount, 307.2213, 1e-4);
    EXPECT_NEAR(q.stockVolume, 891.85291, 1e-4);
    EXPECT_NEAR(q.dilutionWater, 5120.355, 1e-3);
    EXPECT_EQ(q.stockConcentration, 30);
    EXPECT_EQ(q.dilutedConcentration, 5);
}

TEST(CostCalculator, MergesAndDiscounts)
{
    VECostInput in;
    in.plantLife = 10;
    in.interestRate = 5;
    in.escalation = 2;
    in.capital.resinPrices = {100, 200, 1, 1, 1};
    in.regenerantPrices = {1, 1};
    VECostCalculator calc(in);
    VECostQuantities q;
    q.resinVolumes = {10, 5};
    q.resinNames = {"A", "A"};
    q.regenerantAmounts = {3, 4};
    q.regenerantNames = {"NaOH", "HCl"};
    q.grossThroughput = 1000;
    q.netThroughput = 0;
    calc.Calculate(q);
    const auto r = calc.GetResult();
    ASSERT_EQ(r.capital.resinNames.size(), 1u);
    EXPECT_DOUBLE_EQ(r.capital.resinVolumes[0], 15);
    EXPECT_DOUBLE_EQ(r.capital.resinCapitalTotal, 1500);
    EXPECT_DOUBLE_EQ(r.capitalTotal, 2000);
    EXPECT_EQ(r.regenerantNames.front(), "HCl");
    // No net water (and no flow): nothing to spread the costs over.
    EXPECT_EQ(r.annualOperatingCost, 0);
    EXPECT_EQ(r.capitalPerUnit, 0);
    EXPECT_EQ(r.operatingPerUnit, 0);
}

// Resins of one name form one group at the price of the first of them, unless each resin is
// priced apart; the system total counts each volume at its own price either way.
TEST(CostCalculator, ResinsOfOneNameGroupedOrPricedApart)
{
    struct Case
    {
        bool groups;
        std::vector<std::string> names;
        std::vector<double> volumes, prices;
        double resinTotal;
    } const cases[] = {
        {true, {"A"}, {15}, {100}, 1500},
        {false, {"A", "A"}, {10, 5}, {100, 200}, 2000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.groups ? "grouped by name" : "each apart");
        VECostInput in;
        in.capital.resinPrices = {100, 200, 1};
        VECostCalculator calc(in);
        calc.SetGroupsResinsByName(c.groups);
        VECostQuantities q;
        q.resinVolumes = {10, 5};
        q.resinNames = {"A", "A"};
        calc.Calculate(q);
        const VECostResult r = calc.GetResult();
        EXPECT_EQ(r.capital.resinNames, c.names);
        EXPECT_EQ(r.capital.resinVolumes, c.volumes);
        EXPECT_EQ(r.capital.resinPrices, c.prices);
        EXPECT_DOUBLE_EQ(r.capital.resinCapitalTotal, c.resinTotal);
        EXPECT_DOUBLE_EQ(r.capitalTotal, 2000);
    }
}

TEST(CostCalculator, NetPresentValue)
{
    // One cycle a year (8760 m3 at 1 m3/h) costing 1000: annual operating cost 1000.
    for (auto [escalation, expected] : {std::pair{2.0, 8388.11}, std::pair{5.0, 9523.81}})
    {
        VECostInput in;
        in.plantLife = 10;
        in.interestRate = 5;
        in.escalation = escalation;
        in.regenerantPrices = {1};
        VECostCalculator calc(in);
        VECostQuantities q;
        q.regenerantAmounts = {1000.0};
        q.regenerantNames = {"HCl"};
        q.grossThroughput = 8760;
        q.netThroughput = 4380;
        q.grossFlow = 1;
        calc.Calculate(q);
        EXPECT_NEAR(calc.GetResult().annualOperatingCost, 1000, 1e-9);
        EXPECT_NEAR(calc.GetResult().netPresentValue, expected, 0.01);
    }
}

// A line of 480 m3 gross and 400 m3 net per cycle at 40 m3/h runs 40 x 8760 / 480 = 730 cycles
// and delivers 292 000 m3 a year. Capital 42 546 (resins 3000 l x 2 + 2000 l x 6 + 1500 l x 3
// = 22 500, piping 20 046); operating 210 a cycle (regenerant 200 kg x 0.5, service water
// 80 m3 x 1, waste water 60 m3 x 0.5).
TEST(CostCalculator, CostsPerNetCubicMetreWithCapitalAsAnnuity)
{
    struct Case
    {
        double interest, life;
        double capitalPerM3; // capital x annuity factor / 292 000
    };
    const Case cases[] = {
        {5, 10, 0.0188695262}, // factor 0.1295046: 5509.90 a year
        {5, 20, 0.0116917846}, // factor 0.0802426: 3414.00 a year
        {0, 10, 0.0145705479}, // no interest: 42 546 / 10 / 292 000
    };
    for (const Case& c : cases)
    {
        VECostInput in;
        in.plantLife = c.life;
        in.interestRate = c.interest;
        in.capital.resinPrices = {2, 6, 3};
        in.capital.piping = 20046;
        in.regenerantPrices = {0.5};
        in.serviceWaterPrice = 1;
        in.wasteWaterPrice = 0.5;
        VECostCalculator calc(in);
        VECostQuantities q;
        q.resinVolumes = {3000, 2000, 1500};
        q.resinNames = {"SAC", "WBA", "SBA"};
        q.regenerantAmounts = {200};
        q.regenerantNames = {"HCl"};
        q.serviceWater = 80;
        q.wasteWater = 60;
        q.grossThroughput = 480;
        q.netThroughput = 400;
        q.grossFlow = 40;
        calc.Calculate(q);
        const VECostResult r = calc.GetResult();
        SCOPED_TRACE(testing::Message() << c.interest << " % over " << c.life << " years");
        EXPECT_DOUBLE_EQ(r.capitalTotal, 42546);
        EXPECT_NEAR(r.capitalPerUnit, c.capitalPerM3, 1e-9);
        EXPECT_DOUBLE_EQ(r.operatingTotal, 210);
        EXPECT_DOUBLE_EQ(r.operatingPerUnit, 0.525); // 210 / 400 net, not / 480 gross
        EXPECT_NEAR(r.totalPerUnit, c.capitalPerM3 + 0.525, 1e-9);
        EXPECT_NEAR(r.annualOperatingCost, 153300, 1e-6); // 730 x 210 = 0.525 x 292 000
        EXPECT_DOUBLE_EQ(r.dailyGrossVolume, 960);
    }
}

TEST(CostCalculator, AnnuityFactor)
{
    struct Case
    {
        double interest, life, factor;
    };
    const Case cases[] = {
        {5, 10, 0.1295045750}, {5, 20, 0.0802425872}, {8, 15, 0.1168295449},
        {0, 10, 0.1},          {5, 0, 0.0},           {-100, 10, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(watercost::AnnuityFactor(c.interest, c.life), c.factor, 1e-9) << c.interest << " " << c.life;
}

TEST(Filter, RoundDiameterToStep)
{
    IEXFilterResult r;
    r.diameter = 1000;
    RoundDiameterToStep(r, 900, 800, 50);
    EXPECT_EQ(r.diameter, 1000);
    r.diameter = 1001;
    RoundDiameterToStep(r, 900, 800, 50);
    EXPECT_EQ(r.diameter, 1050);
    r.diameter = 1049;
    RoundDiameterToStep(r, 700, 800, 50);
    EXPECT_EQ(r.diameter, 1000);
    RoundDiameterToStep(r, 700, 800, 0);
    EXPECT_EQ(r.diameter, 0);
}

TEST(Filter, DimensioningAndZeroFlow)
{
    VEFilterData f;
    f.config.filter.initialVelocity = 30;
    f.config.filter.diameterRoundingStep = 100;
    f.config.filter.diameterRoundingStep2 = 50;
    f.config.filter.diameterRoundingLimit = 1000;
    f.config.filter.diameterRange = {0, 2500};
    f.Dimension(100);
    // inner 2060 mm -> bounded up to the minimum 2500
    EXPECT_EQ(f.result.filter.diameter, 2500);
    EXPECT_TRUE(f.result.filter.diameterCalculated);
    EXPECT_NEAR(f.result.filter.velocity, 100 / (std::atan(1.0) * 2.5 * 2.5), 1e-9);
    VEFilterData z;
    z.config.filter.initialVelocity = 30;
    z.Dimension(0);
    EXPECT_EQ(z.result.filter.diameter, 0);
    EXPECT_FALSE(z.result.filter.diameterCalculated);
    EXPECT_TRUE(std::isfinite(z.result.filter.velocity));
}
