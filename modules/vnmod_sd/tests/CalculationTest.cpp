#include "SdTestSupport.h"

#include <vndb/DBObjects.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace sdtest;

namespace
{

std::unique_ptr<SDDesign> RunSoftener(std::unique_ptr<SDConfig> config, const StepParts& parts,
                                      const Liquid& water = HardWater())
{
    auto d = std::make_unique<SDDesign>(std::move(config), nullptr, nullptr);
    d->AddStep(MakeStep(parts));
    d->SetFeedConfig(MakeFeed(water));
    d->Run();
    return d;
}

bool Active(SDDesign& d, int id)
{
    return d.GetMessageManager().FindMessage(id)->active;
}

} // namespace

// 20 m3/h of water with 3 meq/l hardness for 8 h at 120 g/l salt: the resin must hold 480 eq.
TEST(SofteningDesign, TypicalSoftenerWorkedValues)
{
    auto d = RunSoftener(SofteningConfig(20.0, 8.0), SofteningParts());
    SDStep& s = d->GetSDStep(1);
    const SDComponentResult& c = s.FirstComponent().GetResult();
    const SDStepComponentResult& g = s.FirstStepComponent().GetResult();

    EXPECT_DOUBLE_EQ(d->GetResult().grossThroughput.value, 160.0);
    const double nk = 1.45 * (1.0 - std::exp(-120.0 / 95.0));
    EXPECT_NEAR(c.nk, nk, 1e-12);
    EXPECT_NEAR(c.nk, 1.04, 0.01); // eq/l: usual for a gel SAC at this salt dose
    EXPECT_NEAR(c.il, 480.0, 1e-9);
    // 480 eq / 1.04 eq/l = 461.5 l, rounded up to the next 25 l.
    EXPECT_DOUBLE_EQ(c.vol, 475.0);
    // Balance: hardness load x throughput is held by capacity x resin volume.
    EXPECT_GE(c.ik, c.il);
    EXPECT_LT(c.ik - c.il, 25.0 * c.nk);
    EXPECT_NEAR(c.il / c.nk, 461.5, 0.2);

    // Salt per regeneration and the solutions made from it.
    EXPECT_NEAR(g.totalMass, 57.0, 1e-9);
    EXPECT_NEAR(g.volBrine1, (100.0 / 26.0 - 1.0) * 57.0, 1e-9);    // brine tank water, l
    EXPECT_NEAR(g.dilution1, (100.0 / 10.0 - 1.0) * 57.0, 1e-9);    // water to 10 %, l
    EXPECT_NEAR(g.volA1, 570.0 / (1.0 + 0.071429 - 0.00225), 1e-3); // 10 % brine, l
    EXPECT_NEAR(g.regenerationRatio, 57000.0 / (480.0 * 58.44) * 100.0, 1e-6);
    EXPECT_GT(g.regenerationRatio, 150.0);
    EXPECT_LT(g.regenerationRatio, 300.0);

    // Filter: 20 m3/h at 25 m/h, wall 6 mm, diameter rounded up to 100 mm.
    const IEXFilterResult& f = *s.GetFilter(1).GetResult();
    EXPECT_DOUBLE_EQ(f.diameter, 1100.0);
    const double area = 0.78539816339744830962 * 1.088 * 1.088;
    EXPECT_NEAR(f.area, area, 1e-9);
    EXPECT_NEAR(c.shMax, 475.0 * 1.08 / area, 1e-9);

    // Injection at 5 m/h of 570 l: time and rinse follow from the filter area.
    EXPECT_NEAR(g.qIn1, area * 5.0, 1e-12);
    EXPECT_NEAR(g.tIn1, g.volA1 / 1000.0 / g.qIn1 * 60.0, 1e-9);
    EXPECT_NEAR(g.volWw, 0.95, 1e-12);
    const SDStepResult& r = s.GetResult();
    EXPECT_NEAR(r.volBw, 10.0 / 60.0 * area * 10.0, 1e-12);
    EXPECT_NEAR(r.volFast, 0.475 * 4.0, 1e-12);
    EXPECT_NEAR(r.vFast, g.vWw, 1e-12);
    EXPECT_NEAR(r.tServ, r.tBw + r.tSet + g.tIn1 + g.tWw + r.tFast, 1e-9);
    EXPECT_NEAR(r.volWaste, g.volIn1 + g.volWw + r.volFast + r.volBw, 1e-12);

    // Residual hardness: co-current leakage at 120 g/l for gh 3, na 1 (bilinear in the grid).
    const double u0 = 0.05 + 0.05 * 0.1, u1 = 0.10 + 0.10 * 0.1;
    const double L = (u0 + (u1 - u0) * 0.5) * std::exp(-120.0 / 80.0);
    EXPECT_NEAR(r.thLeakage, L, 1e-12);
    EXPECT_NEAR(d->GetResult().residualHardness, L, 1e-12);
    EXPECT_LT(L, 0.05); // meq/l: a softener's usual leakage

    // Product: hardness down to the leakage, the exchanged hardness as sodium.
    const Ions& p = d->GetProductLiquid().meql;
    EXPECT_NEAR(p.ca.value + p.mg.value, L, 1e-12);
    EXPECT_NEAR(p.na.value, 1.0 + 3.0 - L, 1e-12);
    EXPECT_NEAR(p.hco3.value, 2.5, 1e-12);

    // Waste water: the hardness the bed took out of the run's water (3 meq/l less the leakage)
    // and that of the water of the regeneration's phases, and the feed's chloride with the salt's.
    const double U = r.volWaste;
    EXPECT_NEAR(r.mTh, (3.0 - L) * 160.0 + 3.0 * U, 1e-9);
    EXPECT_NEAR(r.cCl, 1.0 + 57.0 / 0.05844 / U, 1e-6);
    // The whole regeneration runs on raw water: the plant delivers its whole gross volume as
    // softened water, and none of it goes back into the regeneration.
    const double own = (g.dilution1 + g.dilution2) / 1000.0 + r.volBw + g.volWw + g.volComp + r.volFast;
    EXPECT_GT(own, 0.0);
    EXPECT_NEAR(r.volOwn, own, 1e-12);
    EXPECT_DOUBLE_EQ(r.volServ, 0.0);
    EXPECT_DOUBLE_EQ(d->GetResult().netThroughput, 160.0);
    EXPECT_DOUBLE_EQ(d->GetResult().netFlow, 20.0);
    EXPECT_TRUE(Active(*d, SDM_DIMENSIONING_19));
    EXPECT_FALSE(Active(*d, SDM_DIMENSIONING_10));
}

// The net volume is the gross less the treated water the regeneration takes back: with the
// dilution, displacement and rinse on softened water and the backwash on raw water, the backwash
// is no product water and stays out of it; with the backwash on softened water as well, it counts.
TEST(SofteningDesign, NetThroughputLosesOnlyTheTreatedWaterTheRegenerationTakes)
{
    for (const bool backwashTreated : {false, true})
    {
        SCOPED_TRACE(backwashTreated ? "backwash on softened water" : "backwash on raw water");
        StepParts p = SofteningParts();
        p.stepConfig->dilutionTreated = true;
        p.stepConfig->bwsepTreated = backwashTreated;
        auto d = RunSoftener(SofteningConfig(20.0, 8.0), p);
        const SDStepResult& r = d->GetSDStep(1).GetResult();
        const SDStepComponentResult& g = d->GetSDStep(1).FirstStepComponent().GetResult();
        ASSERT_GT(r.volBw, 0.0);
        const double treated = (g.dilution1 + g.dilution2) / 1000.0 + g.volWw + g.volComp + r.volFast +
                               (backwashTreated ? r.volBw : 0.0);
        EXPECT_NEAR(r.volServ, treated, 1e-12);
        EXPECT_NEAR(d->GetResult().ownWaterVolume, treated, 1e-12);
        EXPECT_NEAR(d->GetResult().netThroughput, 160.0 - treated, 1e-9);
        EXPECT_NEAR(d->GetResult().netFlow, (160.0 - treated) / 8.0, 1e-9);
        // The raw backwash water is still part of what the regeneration draws in all.
        EXPECT_NEAR(r.volOwn, treated + (backwashTreated ? 0.0 : r.volBw), 1e-12);
    }
}

// Iron and manganese count in the hardness the leakage is read for, as in the load the bed is
// sized for: 2 Ca + 1 Mg + 0.5 Fe + 0.5 Mn is a total hardness of 4 meq/l, not 3.
TEST(SofteningDesign, LeakageAndResidualHardnessAreReadForTheTotalHardnessWithIronAndManganese)
{
    Liquid water = HardWater();
    water.meql.fe2.value = 0.5;
    water.meql.mn.value = 0.5;
    water.meql.cl.value = 2.0;
    auto d = RunSoftener(SofteningConfig(20.0, 8.0), SofteningParts(), water);
    SDStep& s = d->GetSDStep(1);
    EXPECT_NEAR(s.FirstComponent().GetResult().il, 4.0 * 160.0, 1e-9);
    // Bilinear in the grid at gh 4 (between 1 and 5), na 1 (between 0 and 10).
    const double u0 = 0.05 + 0.05 * 0.1, u1 = 0.10 + 0.10 * 0.1;
    const double L = (u0 + (u1 - u0) * 3.0 / 4.0) * std::exp(-120.0 / 80.0);
    EXPECT_NEAR(s.GetResult().thLeakage, L, 1e-12);
    EXPECT_NEAR(d->GetResult().residualHardness, L, 1e-12);
    const auto [atMin, atMax] = d->GetHardnessLeakageLimits();
    EXPECT_NEAR(atMin, (u0 + (u1 - u0) * 0.75) * std::exp(-60.0 / 80.0), 1e-12);
    EXPECT_NEAR(atMax, (u0 + (u1 - u0) * 0.75) * std::exp(-250.0 / 80.0), 1e-12);
}

TEST(SofteningDesign, RunTimeFollowsFromThroughputAndMoreSaltMeansLessResin)
{
    auto c = SofteningConfig(20.0, 0.0);
    c->runTime = LinkedValue(0.0, 1);
    c->grossThroughput = LinkedValue(240.0, 0);
    auto d = RunSoftener(std::move(c), SofteningParts());
    EXPECT_DOUBLE_EQ(d->GetResult().runTime.value, 12.0);

    double previous = 1e300;
    for (double salt : {80.0, 120.0, 200.0})
    {
        StepParts p = SofteningParts();
        p.rmb = salt;
        auto e = RunSoftener(SofteningConfig(), p);
        const SDComponentResult& r = e->GetSDStep(1).FirstComponent().GetResult();
        EXPECT_LE(r.vol, previous) << salt;
        EXPECT_GE(r.ik, r.il) << salt;
        previous = r.vol;
    }
}

TEST(SofteningDesign, WantedLeakageGivesTheSaltDose)
{
    StepParts p = SofteningParts();
    p.stepConfig->useRmb = false;
    const double L120 = 0.0825 * std::exp(-1.5);
    p.stepConfig->thLeakage = L120;
    auto d = RunSoftener(SofteningConfig(), p);
    EXPECT_NEAR(d->GetSDStep(1).FirstStepComponent().GetResult().rmb, 120.0, 0.05);
    // A leakage below what the largest dose reaches gives the largest dose.
    p.stepConfig->thLeakage = 1e-6;
    auto e = RunSoftener(SofteningConfig(), p);
    EXPECT_DOUBLE_EQ(e->GetSDStep(1).FirstStepComponent().GetResult().rmb, 250.0);
    // Without a user dose the residual hardness is the mode's initial value.
    EXPECT_DOUBLE_EQ(e->GetResult().residualHardness, 0.01);
}

TEST(SofteningDesign, LeakageLimitsAndGridEdges)
{
    auto d = std::make_unique<SDDesign>(SofteningConfig(), nullptr, nullptr);
    // Not run: the feed is still empty (gh and na 0), which the grid clamps to its first row.
    auto [atMin, atMax] = d->GetHardnessLeakageLimits();
    EXPECT_NEAR(atMin, 0.05 * std::exp(-60.0 / 80.0), 1e-12);
    EXPECT_NEAR(atMax, 0.05 * std::exp(-250.0 / 80.0), 1e-12);

    auto f = CoCurrentLeakage();
    EXPECT_DOUBLE_EQ(f->Evaluate(0.0, 100.0, 100.0), 0.20);
    EXPECT_DOUBLE_EQ(f->Evaluate(0.0, 5.0, 10.0), 0.20);
    EXPECT_DOUBLE_EQ(f->Evaluate(0.0, 3.0, 5.0), 0.1125);

    auto c = SofteningConfig();
    c->hasSoftening = false;
    c->hasDealkalization = true;
    SDDesign none(std::move(c), nullptr, nullptr);
    EXPECT_EQ(none.GetHardnessLeakageLimits(), std::make_pair(0.0, 0.0));
}

TEST(SofteningDesign, DealkalizationOnWeakAcidResin)
{
    auto c = SofteningConfig();
    c->hasSoftening = false;
    c->hasDealkalization = true;
    c->arrangement = "DG";
    c->mode = 1;
    c->configD = "WAC";
    c->regenerationMarker = "-";
    c->thLeakage.reset();
    auto d = RunSoftener(std::move(c), DealkalizationParts());
    SDStep& s = d->GetSDStep(1);
    const SDComponentResult& r = s.FirstComponent().GetResult();
    const SDStepComponentResult& g = s.FirstStepComponent().GetResult();
    // Load 2.5 meq/l x 160 m3 = 400 eq on 2.1 eq/l: 190.5 l, rounded up to 200 l.
    EXPECT_DOUBLE_EQ(r.vol, 200.0);
    EXPECT_NEAR(r.il, 400.0, 1e-9);
    // Acid at 105 % of the load: 400 x 1.05 x 36.46 g over 200 l.
    EXPECT_NEAR(g.rmb, 400.0 * 1.05 * 36.46 / 200.0, 1e-9);
    EXPECT_NEAR(g.totalMass, 400.0 * 1.05 * 0.03646, 1e-9);
    EXPECT_DOUBLE_EQ(g.volBrine1, 0.0); // not a salt
    // The regenerated (larger) form is the swollen volume of a shrinking resin.
    EXPECT_DOUBLE_EQ(r.volRegen, 200.0);
    EXPECT_DOUBLE_EQ(r.volExhaust, 170.0);
    EXPECT_DOUBLE_EQ(s.GetResult().volBw, 0.0); // "GG" has no backwash

    const Ions& p = d->GetProductLiquid().meql;
    EXPECT_NEAR(p.hco3.value, 0.3, 1e-12);
    // The hardness gives up as much as the bicarbonate turned into CO2 (2.2 of 3 meq/l).
    const double s_ = (3.0 - 2.2) / 3.0;
    EXPECT_NEAR(p.ca.value, 2.0 * s_, 1e-12);
    EXPECT_NEAR(p.mg.value, 1.0 * s_, 1e-12);
    EXPECT_NEAR(p.na.value, 1.0, 1e-12);
    EXPECT_NEAR(p.co2.value, 0.3 + 2.2, 1e-12);
    EXPECT_GT(d->GetProductLiquid().ph, 4.5);
    EXPECT_LT(d->GetProductLiquid().ph, 6.5);
    EXPECT_EQ(d->GetHardnessLeakageLimits(), std::make_pair(0.0, 0.0));
    // HCl excess reaches the waste water as chloride.
    const SDStepResult& w = s.GetResult();
    EXPECT_NEAR(w.cCl, 1.0 + g.totalMass / 0.03646 / w.volWaste, 1e-6);
}

// The weak-acid resin takes up as many equivalents of cations as it turns bicarbonate into CO2:
// the product stays electroneutral whether the hardness exceeds the bicarbonate or not, with
// sodium, potassium, ammonium, iron and balancing sodium or chloride present (the design water
// holds them in na and cl), and when there is no more bicarbonate than the resin leaves.
TEST(SofteningDesign, DealkalizedProductIsElectroneutral)
{
    const struct
    {
        const char* name;
        double ca, mg, na, k, nh4, fe2, excess, hco3, cl, so4, rhInit; // excess: anions over cations
        double hardness; // expected ca + mg after the exchange
    } cases[] = {
        // Hardness 3 above bicarbonate 2.5, R 0.5: the hardness loses 2 (not 1.2).
        {"hardness above bicarbonate", 2.0, 1.0, 2.0, 0.0, 0.0, 0.0, 0.0, 2.5, 2.5, 0.0, 0.5, 1.0},
        {"with potassium and ammonium", 2.5, 1.0, 1.5, 0.3, 0.1, 0.0, 0.0, 3.0, 1.4, 1.0, 0.2, 3.5 - 2.8},
        {"with iron", 2.0, 1.0, 1.0, 0.0, 0.0, 0.05, 0.0, 2.5, 1.05, 0.5, 0.3, 3.0 - (2.2 - 0.05)},
        {"balancing sodium", 2.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.4, 2.5, 1.4, 0.5, 0.3, 3.0 - 2.2},
        {"bicarbonate above hardness", 1.0, 0.5, 2.0, 0.2, 0.0, 0.0, 0.3, 3.0, 0.5, 0.5, 0.4,
         1.5 * (4.0 - 2.6) / 4.0},
        {"bicarbonate not above the residual", 2.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.2, 2.3, 1.5, 0.3,
         3.0 - 0.2},
        {"balancing chloride", 2.0, 1.0, 1.4, 0.0, 0.0, 0.0, -0.4, 2.5, 1.0, 0.5, 0.3, 3.0 - 2.2},
        {"balancing chloride, bicarbonate above hardness", 1.0, 0.5, 2.5, 0.0, 0.0, 0.0, -0.5, 3.0, 0.0, 0.5, 0.4,
         1.5 * (4.0 - 2.6) / 4.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Liquid water = HardWater();
        Ions& i = water.meql;
        i.Clear();
        i.ca.value = c.ca;
        i.mg.value = c.mg;
        i.na.value = c.na;
        i.k.value = c.k;
        i.nh4.value = c.nh4;
        i.fe2.value = c.fe2;
        i.hco3.value = c.hco3;
        i.cl.value = c.cl;
        i.so4.value = c.so4;
        i.co2.value = 0.3;

        auto config = SofteningConfig();
        config->hasSoftening = false;
        config->hasDealkalization = true;
        config->rhInit = c.rhInit;
        config->regenerationMarker = "-";
        auto d = std::make_unique<SDDesign>(std::move(config), nullptr, nullptr);
        d->AddStep(MakeStep(DealkalizationParts()));
        // An anion excess of the analysis is balanced with sodium (na.plus).
        FeedConfig feed = MakeFeed(water);
        feed.feeds.front().config.balanceAuto = true;
        feed.blendInput.config.balanceAuto = true;
        d->SetFeedConfig(feed);
        d->Run();
        const Ions& f = d->FeedLiquid().meql;
        ASSERT_NEAR(f.naPlus.value - f.clPlus.value, c.excess, 1e-12);
        const double cationsIn = f.SumCations();
        ASSERT_NEAR(cationsIn, f.SumAnions(), 1e-12);
        const Ions& p = d->GetProductLiquid().meql;
        const double cations = p.SumCations();
        // Carbonate formed by the equilibrium at the product's low pH is some 1e-5 meq/l.
        const double anions = p.SumAnions();
        EXPECT_NEAR(cations, anions, 1e-4);
        EXPECT_NEAR(p.ca.value + p.mg.value, c.hardness, 1e-9);
        const double removed = c.hco3 > c.rhInit ? c.hco3 - c.rhInit : c.hco3;
        EXPECT_NEAR(cationsIn - cations, removed, 1e-9);
        // The carbon stays: what leaves as bicarbonate is CO2 now, and never below 0.
        EXPECT_NEAR(p.co2.value + p.hco3.value + 0.5 * p.co3.value, 0.3 + c.hco3, 1e-4);
        EXPECT_GE(p.co2.value, 0.0);
    }
}

TEST(SofteningDesign, DealkalizationWithDecarbonatorStripsCo2)
{
    auto c = SofteningConfig();
    c->hasSoftening = false;
    c->hasDealkalization = true;
    c->hasDecarbonator = true;
    c->co2After = 0.2;
    c->regenerationMarker = "-";
    auto d = RunSoftener(std::move(c), DealkalizationParts());
    const Ions& p = d->GetProductLiquid().meql;
    EXPECT_NEAR(p.co2.value, 0.2, 1e-12);
    EXPECT_GT(d->GetProductLiquid().ph, 6.0);
    // The decarbonator treats the product; the waste water's bicarbonate is that of the water
    // of its phases, turned into CO2 by the acid the resin did not keep.
    const SDStepResult& r = d->GetSDStep(1).GetResult();
    const double excess = d->GetSDStep(1).FirstStepComponent().GetResult().mNeutral - 2.2 * 160.0;
    EXPECT_NEAR(r.mHco3, std::max(0.0, 2.5 * r.volWaste - excess), 1e-9);
}

TEST(SofteningDesign, DealkalizationAndSofteningInTwoFilters)
{
    auto c = SofteningConfig();
    c->hasDealkalization = true;
    c->arrangement = "DS";
    c->mode = 0;
    auto d = std::make_unique<SDDesign>(std::move(c), nullptr, nullptr);
    d->AddStep(MakeStep(DealkalizationParts()));
    d->AddStep(MakeStep(SofteningParts()));
    d->SetFeedConfig(MakeFeed(HardWater()));
    d->Run();
    // WAC takes the carbonate hardness, SAC the rest of the hardness plus the residual: the
    // hardness the dealkalized water brings it.
    EXPECT_NEAR(d->GetSDStep(1).FirstComponent().GetResult().ia, 2.5, 1e-12);
    EXPECT_NEAR(d->GetSDStep(2).FirstComponent().GetResult().ia, 3.0 - (2.5 - 0.3), 1e-12);
    const Ions& p = d->GetProductLiquid().meql;
    EXPECT_LE(p.ca.value + p.mg.value, d->GetSDStep(2).GetResult().thLeakage + 1e-12);
}

TEST(SofteningDesign, DeepBedEnlargesTheFilter)
{
    auto c = SofteningConfig(20.0, 24.0); // three times the resin of the 8 h design
    c->shMaxLimit = 1500.0;
    auto d = RunSoftener(std::move(c), SofteningParts());
    const IEXFilterResult& f = *d->GetSDStep(1).GetFilter(1).GetResult();
    EXPECT_GT(f.diameter, 1100.0);
    EXPECT_LE(d->GetSDStep(1).FirstComponent().GetResult().shMax, 1500.0);
    EXPECT_FALSE(Active(*d, SDM_DIMENSIONING_7));
}

TEST(SofteningDesign, MessagesFromAnalysisAndLimits)
{
    Liquid w = HardWater();
    w.meql.mg.value = 0.0;
    w.meql.ca.value = 3.0;
    w.meql.fe2.value = 0.01;
    w.meql.na.value = 0.99;
    StepParts p = SofteningParts();
    p.regen->rmbLimit = 100.0;
    p.vmax = 10.0;
    auto d = RunSoftener(SofteningConfig(), p, w);
    EXPECT_TRUE(Active(*d, SDM_WATER_ANALYSIS_18));
    EXPECT_TRUE(Active(*d, SDM_WATER_ANALYSIS_17));
    // The regenerant consumption is judged by the project, against the high limit of the
    // regenerant and process (see the project tests).
    EXPECT_FALSE(Active(*d, SDM_DIMENSIONING_10));
}

// The balance hint judges the analysis as it was given: one the design balanced with sodium or
// chloride beyond the tolerance says so; a balanced one, a slight excess within the tolerance and
// an excess left unbalanced say nothing.
TEST(SofteningDesign, TheBalanceHintJudgesTheAnalysisAsGiven)
{
    struct Case
    {
        const char* what;
        double extraChloride, extraSodium; // meq/l added to the balanced hard water
        bool balanced, raised;
    } const cases[] = {
        {"a balanced analysis", 0.0, 0.0, true, false},
        {"chloride in excess, balanced with sodium", 2.0, 0.0, true, true},
        {"sodium in excess, balanced with chloride", 0.0, 2.0, true, true},
        {"a slight excess within the tolerance, balanced", 0.2, 0.0, true, false},
        {"chloride in excess, left unbalanced", 2.0, 0.0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Liquid water = HardWater();
        water.meql.cl.value += c.extraChloride;
        water.meql.na.value += c.extraSodium;
        auto d = std::make_unique<SDDesign>(SofteningConfig(), nullptr, nullptr);
        d->AddStep(MakeStep(SofteningParts()));
        FeedConfig feed = MakeFeed(water);
        feed.feeds.front().config.balanceAuto = c.balanced;
        feed.blendInput.config.balanceAuto = c.balanced;
        d->SetFeedConfig(feed);
        d->Run();
        EXPECT_EQ(Active(*d, SDM_WATER_ANALYSIS_3), c.raised);
    }
}

TEST(SofteningDesign, WaterWithoutHardnessIsReportedNotDividedBy)
{
    Liquid w = HardWater();
    w.meql.ca.value = w.meql.mg.value = 0.0;
    w.meql.na.value += 3.0;
    auto d = RunSoftener(SofteningConfig(), SofteningParts(), w);
    EXPECT_TRUE(d->GetResult().nothingToExchange);
    EXPECT_TRUE(Active(*d, SDM_WATER_ANALYSIS_18));
    EXPECT_DOUBLE_EQ(d->GetSDStep(1).FirstComponent().GetResult().vol, 0.0);
    EXPECT_TRUE(std::isfinite(d->GetProductLiquid().meql.na.value));
}

TEST(SofteningDesign, IncompleteLeakageGridGivesNoLeakageAndStillCalculates)
{
    auto c = SofteningConfig();
    std::vector<MathExpression> three;
    for (double a0 : {0.05, 0.10, 0.10})
        three.emplace_back(Formula("a0*exp(-x/a1)", a0, 80.0, 0.0, 1000.0));
    c->thLeakage = std::make_shared<MultiVariateFunction<MathExpression>>(std::vector<double>{1.0, 5.0},
                                                                          std::vector<double>{0.0, 10.0}, three);
    auto d = RunSoftener(std::move(c), SofteningParts());
    EXPECT_TRUE(d->GetResult().leakageGridIncomplete);
    EXPECT_DOUBLE_EQ(d->GetSDStep(1).GetResult().thLeakage, 0.0);
    EXPECT_GT(d->GetSDStep(1).FirstComponent().GetResult().vol, 0.0);
    EXPECT_EQ(d->GetHardnessLeakageLimits(), std::make_pair(0.0, 0.0));
}

TEST(SofteningRegeneration, BrineStrongerThanTheDeliveredSaltIsRefused)
{
    StepParts p = SofteningParts();
    p.regen->konzD = 20.0;
    p.regen->konzBrine = 26.0;
    auto c = SofteningConfig();
    SDDesign d(std::move(c), nullptr, nullptr);
    d.AddStep(MakeStep(p));
    d.SetFeedConfig(MakeFeed(HardWater()));
    try
    {
        d.Run();
        FAIL() << "a brine above the delivered concentration was accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("brine"), std::string::npos);
    }
}

TEST(SofteningFormulas, SolveForValueReportsTargetsOutOfReachAndNonConvergence)
{
    struct Case
    {
        const char* formula;
        double target, expectedX;
        bool found;
    };
    // A falling formula is bisected from the other side; a target of 0 is met only by a midpoint
    // that hits it exactly, so a root between the midpoints is reported as not found after the
    // last midpoint, which is still left in x.
    const Case cases[] = {{"2*x", 8.0, 4.0, true},   {"2*x", 25.0, 10.0, false}, {"2*x", -1.0, 0.0, false},
                          {"10-x", 12.0, 0.0, false}, {"10-x", -3.0, 10.0, false}, {"x+1", 0.0, 0.0, false},
                          {"10-x", 3.0, 7.0, true},   {"x-3.3", 0.0, 3.3, false}};
    for (const Case& c : cases)
    {
        DBObjects::MathExpressionFormula f;
        f.formula = c.formula;
        f.xminval = -1e9;
        f.xmaxval = 1e9;
        MathExpression e(f);
        double x = -99.0;
        EXPECT_EQ(SolveForValue(e, c.target, 0.0, 10.0, x), c.found) << c.formula << " = " << c.target;
        EXPECT_NEAR(x, c.expectedX, 1e-3) << c.formula << " = " << c.target;
    }
}

TEST(SofteningDesign, ZeroThroughputStopsAfterLinkedValuesButKeepsCostMessages)
{
    auto c = SofteningConfig(20.0, 0.0);
    auto d = std::make_unique<SDDesign>(std::move(c), nullptr, nullptr);
    d->AddStep(MakeStep(SofteningParts()));
    d->SetFeedConfig(MakeFeed(HardWater()));
    d->GetMessageManager().SetActive(SDM_RESINS_4, true);
    d->Run();
    EXPECT_DOUBLE_EQ(d->GetSDStep(1).FirstComponent().GetResult().vol, 0.0);
    EXPECT_TRUE(Active(*d, SDM_DIMENSIONING_19));
    // The evaluation starts every group but the cost page's anew, the pages' hints included
    // (the project carries those over).
    EXPECT_FALSE(Active(*d, SDM_RESINS_4));
}

TEST(SofteningDesign, BadInputFailsWithAReason)
{
    auto c = SofteningConfig(-5.0, 8.0);
    SDDesign d(std::move(c), nullptr, nullptr);
    d.AddStep(MakeStep(SofteningParts()));
    d.SetFeedConfig(MakeFeed(HardWater()));
    try
    {
        d.Run();
        FAIL() << "a negative flow was accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("positive"), std::string::npos);
    }

    SDDesign empty(SofteningConfig(), nullptr, nullptr);
    empty.SetFeedConfig(MakeFeed(HardWater()));
    EXPECT_THROW(empty.Run(), std::invalid_argument);

    EXPECT_THROW(SDDesign(nullptr, nullptr, nullptr), std::invalid_argument);
    // A grid the catalogue left incomplete is kept, marked, and evaluates to no leakage.
    const MultiVariateFunction<MathExpression> grid({1.0}, {0.0, 1.0}, {});
    EXPECT_FALSE(grid.IsComplete());
    EXPECT_DOUBLE_EQ(grid.Evaluate(100.0, 1.0, 0.5), 0.0);

    Ions a, b("mg/l");
    EXPECT_THROW(a.ca + b.ca, std::invalid_argument);
}

TEST(SofteningRegeneration, ProgressiveInjectionAndCompaction)
{
    StepParts p = SofteningParts();
    p.stepConfig->process = "UC";
    p.regen->progressive = true;
    p.regen->konzA1Portion = 40.0;
    p.regen->konzA2 = 8.0;
    p.regen->vComp = 10.0;
    p.regen->tComp = 6.0;
    auto d = RunSoftener(SofteningConfig(), p);
    SDStep& s = d->GetSDStep(1);
    const SDStepComponentResult& g = s.FirstStepComponent().GetResult();
    EXPECT_NEAR(g.rb1, 57.0 * 0.4, 1e-12);
    EXPECT_NEAR(g.rb2, 57.0 * 0.6, 1e-12);
    EXPECT_NEAR(g.dilution2, (100.0 / 8.0 - 1.0) * 57.0 * 0.6, 1e-9);
    EXPECT_NEAR(g.qDiln2, g.qDiln1, 1e-15);
    EXPECT_NEAR(g.tIn2, g.dilution2 * 60.0 / (g.qDiln1 * 1000.0), 1e-9);
    const double A = s.GetFilter(1).GetResult()->area;
    EXPECT_NEAR(g.volComp, 6.0 / 60.0 * A * 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(s.GetResult().volBw, 0.0); // "UC" has no backwash
    // Counter-current: the fixed freeboard.
    const SDCompartmentResult& cp = s.FirstCompartment().GetResult();
    EXPECT_NEAR(cp.hFb, cp.hCyl - cp.shMaxTotal - cp.shInert, 1e-9);
    EXPECT_GE(cp.hFb, 500.0);
}

TEST(SofteningCost, CapitalOperatingAndPresentValue)
{
    SDCostInput in;
    in.capital.resinPrices = {5.0};
    in.capital.filterVessels = 10000.0;
    in.capital.valves = 2000.0;
    in.regenerantPrices = {0.1, 0.1};
    in.serviceWaterPrice = 1.0;
    in.wasteWaterPrice = 2.0;
    in.interestRate = 5.0;
    in.escalation = 2.0;
    in.plantLife = 10.0;
    SDCostCalculator calc(in);
    VECostQuantities q;
    q.resinVolumes = {475.0};
    q.resinNames = {"SAC softening gel 1"};
    q.regenerantNames = {"NaCl", "NaCl"};
    q.regenerantAmounts = {57.0, 3.0};
    q.serviceWater = 1.0;
    q.wasteWater = 3.0;
    q.grossThroughput = 160.0;
    q.netThroughput = 160.0;
    q.grossFlow = 20.0;
    calc.Calculate(q);
    const VECostResult r = calc.GetResult();
    EXPECT_DOUBLE_EQ(r.capitalTotal, 475.0 * 5.0 + 12000.0);
    ASSERT_EQ(r.regenerantNames.size(), 1u);
    EXPECT_DOUBLE_EQ(r.regenerantAmounts[0], 60.0);
    EXPECT_DOUBLE_EQ(r.regenerantCostTotal, 6.0);
    EXPECT_DOUBLE_EQ(r.waterCostTotal, 7.0);
    EXPECT_DOUBLE_EQ(r.operatingTotal, 13.0);
    EXPECT_DOUBLE_EQ(r.operatingPerUnit, 13.0 / 160.0);
    // 480 m3/d is three cycles a day.
    EXPECT_DOUBLE_EQ(r.annualOperatingCost, 3.0 * 365.0 * 13.0);
    const double A = r.annualOperatingCost;
    EXPECT_NEAR(r.netPresentValue, A * (1.0 - std::pow(1.02, 10.0) / std::pow(1.05, 10.0)) / 0.03, 1e-6);
    // The capital of 14 375 repaid at 5 % over 10 years (annuity factor 0.1295046) over a year's
    // 3 x 365 x 160 = 175 200 m3: 0.0106257 per m3.
    EXPECT_NEAR(r.capitalPerUnit, 0.0106257321, 1e-9);
    EXPECT_NEAR(r.totalPerUnit, 0.0106257321 + 13.0 / 160.0, 1e-9);
    calc.Calculate(q); // a second run overwrites rather than accumulates
    EXPECT_DOUBLE_EQ(calc.GetResult().operatingTotal, 13.0);
    // Twenty years: annuity factor 0.0802426, 0.0065838 per m3.
    in.plantLife = 20.0;
    SDCostCalculator longer(in);
    longer.Calculate(q);
    EXPECT_NEAR(longer.GetResult().capitalPerUnit, 0.0065838310, 1e-9);
    // Own water used: the operating cost is per m3 delivered.
    q.netThroughput = 130.0;
    longer.Calculate(q);
    EXPECT_DOUBLE_EQ(longer.GetResult().operatingPerUnit, 13.0 / 130.0);
}

TEST(SofteningRegeneration, LayeredBedWithDownstreamDecarbonatorHasNoBackwashOfItsOwn)
{
    StepParts p = DealkalizationParts();
    p.stepConfig->process = "GS"; // a process that would backwash
    p.stepConfig->vBw = 0.0;
    p.stepConfig->tBw = 10.0;
    auto c = SofteningConfig();
    c->hasSoftening = false;
    c->hasDealkalization = true;
    c->regenerationMarker = "-";
    auto d = std::make_unique<SDDesign>(std::move(c), nullptr, nullptr);
    d->AddStep(MakeStep(p, true));
    d->SetFeedConfig(MakeFeed(HardWater()));
    d->Run();
    const SDStepResult& r = d->GetSDStep(1).GetResult();
    EXPECT_DOUBLE_EQ(r.vBw, 0.0);
    EXPECT_DOUBLE_EQ(r.volBw, 0.0);
    EXPECT_DOUBLE_EQ(r.tBw, 10.0); // as constructed
    EXPECT_NEAR(r.tServ, 10.0 + r.tSet + d->GetSDStep(1).FirstStepComponent().GetResult().tIn1 +
                             d->GetSDStep(1).FirstStepComponent().GetResult().tWw + r.tFast,
                1e-9);
}

// Backwash and cycle rinse follow the filter's area and the delivered resin volume: the flow is
// the velocity over the area, the volume the flow over the time, the bed volumes that volume over
// the resin's. A process that does not backwash and a step without cycle rinse keep none of it.
TEST(SofteningRegeneration, BackwashAndCycleRinseTakeTheFilterAreaAndTheResinVolume)
{
    struct Case
    {
        const char* name;
        const char* process;
        bool cycleRinse;
        bool backwashes;
    };
    const Case cases[] = {
        {"co-current softening with cycle rinse", "GS", true, true},
        {"co-current softening without cycle rinse", "GS", false, true},
        {"counter-current softening with cycle rinse", "UC", true, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        StepParts p = SofteningParts();
        p.stepConfig->process = k.process;
        p.stepConfig->cyclerinse = k.cycleRinse;
        p.stepConfig->qCyc = 3.0;  // m3/h
        p.stepConfig->tCyc = 20.0; // min
        auto d = RunSoftener(SofteningConfig(20.0, 8.0), p);
        SDStep& s = d->GetSDStep(1);
        const SDStepResult& r = s.GetResult();
        const double A = s.GetFilter(1).GetResult()->area;                 // m2
        const double V = s.FirstComponent().GetResult().volDelivered / 1000.0; // m3
        ASSERT_GT(A, 0.0);
        ASSERT_GT(V, 0.0);
        if (k.backwashes)
        {
            EXPECT_DOUBLE_EQ(r.vBw, 10.0);
            EXPECT_DOUBLE_EQ(r.tBw, 10.0);
            EXPECT_NEAR(r.qBw, 10.0 * A, 1e-12);
            EXPECT_NEAR(r.volBw, 10.0 / 60.0 * 10.0 * A, 1e-12);
            EXPECT_NEAR(r.bvBw, 10.0 / 60.0 * 10.0 * A / V, 1e-9);
        }
        else
            for (double v : {r.vBw, r.bvBw, r.qBw, r.tBw, r.volBw})
                EXPECT_EQ(v, 0.0);
        if (k.cycleRinse)
        {
            EXPECT_DOUBLE_EQ(r.qCyc, 3.0);
            EXPECT_DOUBLE_EQ(r.tCyc, 20.0);
            EXPECT_NEAR(r.volCyc, 1.0, 1e-12); // 3 m3/h for a third of an hour
            EXPECT_NEAR(r.bvCyc, 1.0 / V, 1e-9);
            EXPECT_NEAR(r.vCyc, 3.0 / A, 1e-12);
        }
        else
            for (double v : {r.vCyc, r.tCyc, r.volCyc, r.bvCyc})
                EXPECT_EQ(v, 0.0);
    }
}

// A resin whose capacity cannot be had is reported by name; a capacity entered by hand needs no
// model. (A bed of 0 eq/l used to be sized as if it held nothing and gave a silent 0.)
TEST(SofteningDesign, MissingCapacityModelIsReportedUnlessEnteredByHand)
{
    struct Case
    {
        const char* name;
        bool withModel;
        double manual; // eq/l
        const char* reason; // empty: the design runs
    };
    const Case cases[] = {
        {"no model, no manual capacity", false, 0.0, "No operating capacity is known for the resin"},
        {"no model, 1.1 eq/l by hand", false, 1.1, ""},
        {"model that gives 0 eq/l", true, 0.0, "comes out as 0.000000 eq/l"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepParts parts = SofteningParts();
        parts.resin->regenerant = "NaCl";
        parts.resin->capacityKey = "DS.GS";
        parts.resin->nkInit = c.manual;
        if (!c.withModel)
            parts.resin->capacity = iex::OperatingCapacity();
        else // a0 = 0: the formula holds 0 at every salt dose
        {
            iex::OperatingCapacity::FactorList zero;
            zero.emplace_back(std::make_shared<Evaluable::EvaluableObject<MathExpression>>(
                                  MathExpression(Formula("a0*(1-exp(-x/a1))", 0.0, 95.0, 40.0, 400.0))),
                              "step/rmb");
            parts.resin->capacity = iex::OperatingCapacity({{"step/rmb", 0.0}}, zero);
        }
        if (*c.reason == '\0')
        {
            auto d = RunSoftener(SofteningConfig(20.0, 8.0), parts);
            EXPECT_DOUBLE_EQ(d->GetSDStep(1).FirstComponent().GetResult().nk, c.manual);
            continue;
        }
        try
        {
            RunSoftener(SofteningConfig(20.0, 8.0), parts);
            ADD_FAILURE() << "the design ran without a capacity";
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // The message names what the model was looked up by.
            EXPECT_NE(what.find("\"SAC softening gel 1\" with regenerant \"NaCl\" (process \"DS.GS\")"),
                      std::string::npos)
                << what;
        }
    }
}

// The waste water of one regeneration of the plant: the hardness of the raw water of a cycle, the
// feed's ions in the waste volume with the regenerant that is not used up, less the sodium the
// softening resin keeps for the hardness it gave back.
// The waste water of a regeneration: the water of its phases (U m3 of feed), the cations the
// beds took out of the run's water and the regenerant, less the regenerant cation the beds keep.
// Its cations and anions balance (the acid left free counting as a cation), and its hardness is
// the phases' water's and what the beds took out of the run: the feed's less the product's.
TEST(SofteningDesign, RegenerationWasteWaterBalance)
{
    struct Case
    {
        const char* what;
        bool dealkalization = false, softening = true;
        const char* firstRegenerant = "NaCl";
        bool backwashTreated = false;
        bool decarbonator = false;
        double hardness = 3.0, hco3 = 2.5; // of the feed, meq/l (na balances)
    };
    const Case cases[] = {
        {"one softener"},
        {"backwash with treated water", false, true, "NaCl", true},
        {"caustic before salt", true, true, "NaOH"},
        {"acid before salt", true, true, "HCl"},
        {"behind a decarbonator", true, true, "HCl", false, true},
        {"dealkalizer alone", true, false, "HCl"},
        {"hard alkaline water dealkalized and softened", true, true, "HCl", false, false, 5.5, 5.0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        auto c = SofteningConfig();
        c->hasDecarbonator = k.decarbonator;
        c->co2After = 0.2;
        c->hasDealkalization = k.dealkalization;
        c->hasSoftening = k.softening;
        c->arrangement = k.dealkalization ? (k.softening ? "DS" : "DG") : "SG";
        Liquid water = HardWater();
        water.meql.ca.value = k.hardness * 2.0 / 3.0;
        water.meql.mg.value = k.hardness / 3.0;
        water.meql.hco3.value = k.hco3;
        water.meql.k.value = 0.1;
        water.meql.co3.value = 0.2;
        water.meql.no3.value = 0.1;
        water.meql.na.value = 1.7 + k.hco3 - k.hardness; // cations = anions
        auto d = std::make_unique<SDDesign>(std::move(c), nullptr, nullptr);
        if (k.dealkalization)
        {
            StepParts first = DealkalizationParts();
            first.regen->regenerant = k.firstRegenerant;
            first.regen->equivalentMass = std::string(k.firstRegenerant) == "NaOH" ? 0.04 : 0.03646;
            d->AddStep(MakeStep(first));
        }
        if (k.softening)
        {
            StepParts softening = SofteningParts();
            softening.stepConfig->bwsepTreated = k.backwashTreated;
            d->AddStep(MakeStep(softening));
        }
        d->SetFeedConfig(MakeFeed(water));
        d->Run();
        const std::size_t steps = d->GetSDStepCount();
        double U = 0.0, treated = 0.0, N[2] = {0.0, 0.0};
        for (std::size_t s = 0; s < steps; ++s)
        {
            SDStep& step = d->GetSDStep(s + 1);
            U += step.GetResult().volWaste;
            treated += step.GetResult().volServ;
            const SDStepComponentResult& g = step.FirstStepComponent().GetResult();
            N[s] = g.totalMass / step.FirstStepComponent().GetConfig().equivalentMass;
            EXPECT_NEAR(g.mNeutral, N[s], 1e-9);
            EXPECT_NEAR(g.rbNeutral, g.totalMass, 1e-9);
            EXPECT_NEAR(g.rbSpec, g.totalMass / d->GetResult().netThroughput, 1e-12);
        }
        ASSERT_GT(U, 0.0);
        const double W = d->GetResult().grossThroughput.value;
        const SDStepResult& r = d->GetSDStep(1).GetResult();
        const Ions& p = d->GetProductLiquid().meql;
        const double productHardness = p.ca.value + p.mg.value;
        // The phases' treated water (a backwash with it) brings the product's hardness.
        if (k.backwashTreated)
        {
            EXPECT_GT(treated, 0.0);
        }
        EXPECT_NEAR(r.mTh, k.hardness * (U - treated) + productHardness * treated + (k.hardness - productHardness) * W,
                    1e-9 * r.mTh);
        const Ions& waste = d->GetWasteWaterIons();
        EXPECT_GE(waste.hPlus.value, 0.0);
        EXPECT_GE(waste.ohMinus.value, 0.0);
        const double cations = r.mTh + r.mNaKNh4 + r.mOtherC + waste.hPlus.value;
        const double anions = r.mCl + r.mSo4 + r.mHco3 + r.mOtherA + waste.ohMinus.value;
        EXPECT_NEAR(cations, anions, 1e-9 * anions);
        // The regenerants' anions; sulfate and the other anions are the phases' water's.
        const std::string first = k.dealkalization ? k.firstRegenerant : "NaCl";
        double cl = 1.0 * U + (first == "NaOH" ? 0.0 : N[0]);
        if (k.dealkalization && k.softening)
            cl += N[1];
        EXPECT_NEAR(r.mCl, cl, 1e-9 * cl);
        EXPECT_NEAR(r.cCl, cl / U, 1e-12 * cl);
        EXPECT_NEAR(r.mSo4, 0.5 * U, 1e-9);
        EXPECT_NEAR(r.mOtherA, 0.1 * U, 1e-9);
        EXPECT_NEAR(r.mOtherC, 0.0, 1e-12);
        EXPECT_NEAR(r.cTh, r.mTh / U, 1e-12);
        // The CO2 carries no charge: the carbonic acid of the waste is its bicarbonate and
        // carbonate, less what the free acid of the regenerant turned into CO2.
        if (first == "HCl")
        {
            EXPECT_LE(r.mHco3, (k.hco3 + 0.2) * U + 1e-9);
        }
    }
}

// 5.5 meq/l hardness, 5.0 meq/l hydrogen carbonate, 20 m3/h for 8 h: the dealkalized water
// keeps 5.5 - (5.0 - 0.3) = 0.8 meq/l of hardness, and the softener behind it holds all of it
// for the whole run (before, it was sized for 0.6 and ran out after about 7.6 h).
TEST(SofteningDesign, SoftenerBehindADealkalizerCarriesItsWholeRun)
{
    auto c = SofteningConfig(20.0, 8.0);
    c->hasDealkalization = true;
    c->arrangement = "DS";
    c->mode = 0;
    Liquid water = HardWater();
    water.meql.ca.value = 3.5;
    water.meql.mg.value = 2.0;
    water.meql.hco3.value = 5.0;
    water.meql.na.value = 1.0;
    water.meql.cl.value = 1.5;
    water.meql.so4.value = 0.0;
    auto d = std::make_unique<SDDesign>(std::move(c), nullptr, nullptr);
    d->AddStep(MakeStep(DealkalizationParts()));
    d->AddStep(MakeStep(SofteningParts()));
    d->SetFeedConfig(MakeFeed(water));
    d->Run();
    const SDComponentResult& sac = d->GetSDStep(2).FirstComponent().GetResult();
    EXPECT_NEAR(sac.ia, 0.8, 1e-12);
    const double brought = 0.8 * 20.0 * 8.0; // eq of hardness in one run
    EXPECT_NEAR(sac.il, brought, 1e-9);
    EXPECT_GE(sac.ik, brought);
    EXPECT_GE(sac.ik / (0.8 * 20.0), 8.0); // hours the bed holds
}

// A softening plant with no flow, or with no cycle, sizes nothing: the design ends before the
// filters, its results stay at nought, and the evaluation still runs (the project's checks of
// the plant follow it).
TEST(SofteningDesign, NoFlowOrNoCycleSizesNothingAndIsEvaluated)
{
    const struct
    {
        const char* what;
        double flow, runTime;
    } cases[] = {{"no flow", 0.0, 8.0}, {"no cycle", 20.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SDDesign d(SofteningConfig(c.flow, c.runTime), nullptr, nullptr);
        d.AddStep(MakeStep(SofteningParts()));
        d.SetFeedConfig(MakeFeed(HardWater()));
        ASSERT_NO_THROW(d.Run());
        EXPECT_DOUBLE_EQ(d.GetSDStep(1).FirstComponent().GetResult().vol, 0.0);
        EXPECT_DOUBLE_EQ(d.GetResult().grossThroughput.value, 0.0);
        EXPECT_TRUE(Active(d, SDM_DIMENSIONING_19));
    }
}

// A compartment without a given inert layer reads its depth from the catalogue's rows by filter
// diameter (100 mm from 1000 mm, 150 mm from 2000 mm, 200 mm from a diameter no vessel reaches):
// a diameter takes the row of the last key not above it, never a depth between two rows; one
// below the first key takes the first depth, and a given depth stands whatever the diameter.
TEST(SofteningDesign, InertLayerDepthIsTheRowOfTheLastDiameterKeyNotAbove)
{
    struct Case
    {
        double given, diameter, depth;
    };
    for (const Case& c : {Case{0.0, 600.0, 100.0}, Case{0.0, 1000.0, 100.0}, Case{0.0, 1500.0, 100.0},
                          Case{0.0, 1999.0, 100.0}, Case{0.0, 2000.0, 150.0}, Case{0.0, 2500.0, 150.0},
                          Case{0.0, 99999999.0, 200.0}, Case{333.0, 1500.0, 333.0}})
    {
        SCOPED_TRACE(testing::Message() << c.diameter << " mm, given " << c.given);
        StepParts parts = SofteningParts();
        parts.compartment->shInert = c.given;
        SDCompartment compartment(parts.compartment, std::make_shared<SDCompartmentResult>());
        const double area = 3.14159 * c.diameter * c.diameter / 4.0e6;
        compartment.Calculate(area, c.diameter, 20.0, HardWater(), 0.0, "SAC");
        EXPECT_NEAR(compartment.GetResult().shInert, c.depth, 1e-9);
        EXPECT_NEAR(compartment.GetResult().volInert, c.depth * area, 1e-12 * c.depth * area);
    }
}

// The design judges its own results against the limits it was built with: each case breaks one
// limit of the first step's filter, compartment or resin, or leaves the regeneration more water
// than the cycle gives, and raises that message alone among the dimensioning ones.
TEST(SofteningDesign, EvaluationJudgesTheSizedPlant)
{
    const int judged[] = {SDM_REGENERATION_21, SDM_DIMENSIONING_9,  SDM_DIMENSIONING_8, SDM_DIMENSIONING_11,
                          SDM_DIMENSIONING_6,  SDM_DIMENSIONING_7, SDM_DIMENSIONING_14};
    const struct
    {
        const char* what;
        double flow, runTime;
        void (*change)(StepParts&, SDConfig&);
        int raised; // 0: none
    } cases[] = {
        {"within every limit", 20.0, 8.0, [](StepParts&, SDConfig&) {}, 0},
        {"velocity above the maximum", 20.0, 8.0, [](StepParts& p, SDConfig&) { p.vmax = 10.0; }, SDM_DIMENSIONING_9},
        {"velocity below the minimum", 20.0, 8.0, [](StepParts& p, SDConfig&) { p.vmin = 30.0; }, SDM_DIMENSIONING_8},
        {"specific flow above the maximum", 20.0, 8.0,
         [](StepParts& p, SDConfig&) { p.compartment->svbMax = 5.0; }, SDM_DIMENSIONING_11},
        {"bed below the least depth", 20.0, 8.0, [](StepParts&, SDConfig& c) { c.shMinLimit = 5000.0; },
         SDM_DIMENSIONING_6},
        {"regeneration takes more than the cycle gives", 1.0, 0.2,
         [](StepParts& p, SDConfig&) {
             p.stepConfig->dilutionTreated = true;
             p.stepConfig->bwsepTreated = true;
         },
         SDM_REGENERATION_21},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        StepParts p = SofteningParts();
        p.compartment->svbMax = 100.0;
        auto config = SofteningConfig(c.flow, c.runTime);
        config->shMinLimit = 100.0;
        c.change(p, *config);
        auto d = RunSoftener(std::move(config), p);
        for (int id : judged)
            EXPECT_EQ(Active(*d, id), id == c.raised) << "message " << id << ", velocity "
                                                      << d->GetSDStep(1).GetFilter(1).GetResult()->velocity
                                                      << ", net " << d->GetResult().netThroughput;
    }
}

// A dealkalizer ahead of a softener in two filters: the softening filter and its bed are judged
// as well as the first step's, so a limit that only the second step breaks still says so.
TEST(SofteningDesign, EvaluationJudgesTheSecondStepToo)
{
    const struct
    {
        const char* what;
        void (*change)(StepParts&);
        int raised;
    } cases[] = {
        {"softener's velocity above its maximum", [](StepParts& p) { p.vmax = 1.0; }, SDM_DIMENSIONING_9},
        {"softener's velocity below its minimum", [](StepParts& p) { p.vmin = 500.0; }, SDM_DIMENSIONING_8},
        {"softener's specific flow above its maximum", [](StepParts& p) { p.compartment->svbMax = 0.1; },
         SDM_DIMENSIONING_11},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto config = SofteningConfig();
        config->hasDealkalization = true;
        config->arrangement = "DS";
        config->mode = 0;
        config->shMinLimit = 100.0;
        StepParts first = DealkalizationParts(), second = SofteningParts();
        first.compartment->svbMax = second.compartment->svbMax = 1000.0;
        c.change(second);
        auto d = std::make_unique<SDDesign>(std::move(config), nullptr, nullptr);
        d->AddStep(MakeStep(first));
        d->AddStep(MakeStep(second));
        d->SetFeedConfig(MakeFeed(HardWater()));
        d->Run();
        for (int id : {SDM_DIMENSIONING_9, SDM_DIMENSIONING_8, SDM_DIMENSIONING_11})
            EXPECT_EQ(Active(*d, id), id == c.raised)
                << "message " << id << ", velocities " << d->GetSDStep(1).GetFilter(1).GetResult()->velocity << " and "
                << d->GetSDStep(2).GetFilter(1).GetResult()->velocity;
    }
}

// The anion summary for the decarbonator starts from the feed calculation's sums, in which a
// carbonate counts as the carbonic acid it becomes (half its equivalents). The water below holds
// 2.5 meq/l bicarbonate, 0.3 meq/l CO2, 0.2 meq/l silica and 0.4 meq/l carbonate:
// A2 = 2.5 + 0.3 + 0.2 + 0.4 / 2 = 3.2 meq/l and A1 = 1.0 + 0.5 = 1.5 meq/l. Without a decarbonator
// CO2 = (3.2 - 0.2) x 44 = 132 mg/l; with one (0.1 meq/l left) A2 = 0.2 + 0.1 = 0.3 meq/l and
// CO2 = 4.4 mg/l, or 132 mg/l when the decarbonator stands after the exchanger.
TEST(SofteningDesign, AnionSummaryForTheDecarbonatorTakesTheFeedSums)
{
    Liquid w = HardWater();
    w.ph = 8.6;
    w.meql.co3.value = 0.4;
    w.meql.sio2.value = 0.2;
    w.meql.na.value = 1.4; // balanced: 4.4 meq/l of cations and anions
    const struct
    {
        const char* what;
        bool decarbonator, downstream;
        double a2, co2;
    } cases[] = {{"no decarbonator", false, false, 3.2, 132.0},
                 {"decarbonator", true, false, 0.3, 4.4},
                 {"decarbonator after the exchanger", true, true, 0.3, 132.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto config = SofteningConfig();
        config->hasDecarbonator = c.decarbonator;
        config->hasDecarbonatorDownStream = c.downstream;
        config->co2After = 0.1;
        auto d = std::make_unique<SDDesign>(std::move(config), nullptr, nullptr);
        d->AddStep(MakeStep(SofteningParts()));
        d->SetFeedConfig(MakeFeed(w));
        d->Run();
        const Liquid& L = d->FeedLiquid();
        ASSERT_NEAR(L.meql.co3.value, 0.4, 1e-9) << "the feed keeps its carbonate";
        EXPECT_NEAR(L.a1, 1.5, 1e-9);
        EXPECT_NEAR(L.a2, c.a2, 1e-9);
        EXPECT_NEAR(L.a3, 1.5 + c.a2, 1e-9);
        EXPECT_NEAR(L.a2nrA3, c.a2 / (1.5 + c.a2) * 100.0, 1e-9);
        EXPECT_NEAR(L.co2Nk, c.co2, 1e-9);
    }
}

// The softening design's own initialization starts with the framework's: what the configuration
// hands through when the design runs (texts, crossed integers, flag) reaches the result, not only
// what it held when the design was built.
TEST(SofteningDesign, InitializationTakesTheFrameworkPassThroughOfTheMoment)
{
    SDDesign d(SofteningConfig(), nullptr, nullptr);
    SDConfig& c = d.GetConfig();
    c.configurationFlag = true;
    c.firstTexts[0] = "first";
    c.furtherTexts[2] = "tenth";
    c.firstInteger = 3;
    c.secondInteger = 7;
    c.texts.group1.texts[4] = "block";
    c.residualHardness = 0.25;

    EXPECT_TRUE(d.Initialize());
    const SDDesignResult& r = d.GetResult();
    EXPECT_TRUE(r.configurationFlag);
    EXPECT_EQ(r.handedTexts[0], "first");
    EXPECT_EQ(r.handedTexts[9], "tenth");
    EXPECT_EQ(r.firstInteger, 7);
    EXPECT_EQ(r.secondInteger, 3);
    EXPECT_EQ(r.texts.group1.texts[4], "block");
    EXPECT_DOUBLE_EQ(r.residualHardnessSetting, 0.25);
}
