// The check's resin components rate an installed bed: the water it treats, its capacity, ion load
// and overrun, its forms and bed heights per compartment, its regenerant ratio; the check's
// compartments give the bed depths and the freeboard an entered cylinder height leaves. Every
// figure is compared with a hand calculation.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECSteps.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace iex::vec;

namespace
{

struct Resin
{
    std::shared_ptr<VECComponentInput> record;
    std::shared_ptr<VEComponentInput> rated;
    std::shared_ptr<VEComponentBase> engine;
    VECComponentBase* own = nullptr;
};

// A resin of the kind given: 1.2 eq/l typed under a safety factor of 1.25, HCl (0.03646 g/meq).
Resin MakeResin(int kind, double volume, double ia)
{
    Resin r;
    r.record = std::make_shared<VECComponentInput>();
    r.record->componentKind = kind;
    r.record->installedVolume = volume;
    r.record->givenCapacity = 1.2;
    r.record->safetyFactor = r.record->initialSafetyFactor = 1.25;
    r.record->ionLoad = ia;
    r.record->regenerantMolarMass = 0.03646;
    r.record->compartmentCount = 1;
    r.rated = std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*r.record));
    r.engine = AsRated(MakeVECComponent(r.rated, r.record));
    r.own = AsCheckComponent(*r.engine);
    return r;
}

} // namespace

// A typed capacity: the water a bed treats is taken over the safety factor (1.2 / 1.25 = 0.96
// eq/l); an ordinary resin reports the capacity as typed with the factor 1, a lift-bed chamber
// the capacity over the factor, which it keeps. A chamber is rated on the whole bed, its bed is
// its share: two thirds or a third of 900 l.
TEST(VecComponentOperations, TypedCapacityRatesTheBedAndTheChambersTheirShare)
{
    struct Row
    {
        const char* what;
        int kind;
        double volume, ia;
        double throughput, capacity, factor, ik, delivered;
    };
    const Row rows[] = {
        // 1000 l x 0.96 eq/l over 2 meq/l; the capacity of the bed 1000 l x 1.2 eq/l.
        {"ordinary", VEKindNormal, 1000.0, 2.0, 480.0, 1.2, 1.0, 1200.0, 1000.0},
        {"polisher", VEKindPolisher, 1000.0, 2.0, 480.0, 1.2, 1.0, 1200.0, 1000.0},
        // 900 l x 0.96 eq/l over 3 meq/l; the capacity of the whole bed 900 l x 0.96 eq/l.
        {"larger lift-bed chamber", VEKindLiftBedBig, 900.0, 3.0, 288.0, 0.96, 1.25, 864.0, 600.0},
        {"smaller lift-bed chamber", VEKindLiftBedSmall, 900.0, 3.0, 288.0, 0.96, 1.25, 864.0, 300.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Resin resin = MakeResin(row.kind, row.volume, row.ia);
        VECComponentBase& c = *resin.own;
        EXPECT_NEAR(c.GetTheoreticalThroughput(100.0), row.throughput, 1e-9 * row.throughput);
        EXPECT_DOUBLE_EQ(resin.engine->GetResult()->throughput, 0.0);
        EXPECT_NEAR(c.CalculateThroughput(100.0, 80.0), row.throughput, 1e-9 * row.throughput);
        c.Calculate(100.0, 80.0, 2.0);
        const VECComponentResult r = *c.GetResult();
        EXPECT_NEAR(r.throughput, row.throughput, 1e-9 * row.throughput);
        EXPECT_NEAR(r.operatingCapacity, row.capacity, 1e-12);
        EXPECT_DOUBLE_EQ(r.appliedSafetyFactor, row.factor);
        EXPECT_NEAR(r.ionCapacity, row.ik, 1e-9 * row.ik);
        EXPECT_NEAR(r.cycleIonLoad, row.throughput * row.ia, 1e-9);
        EXPECT_DOUBLE_EQ(r.overrun, 0.0);
        EXPECT_NEAR(r.acceptedIonLoad, r.cycleIonLoad, 1e-9);
        EXPECT_NEAR(r.deliveredVolume, row.delivered, 1e-9);
        // The resin the component holds: a chamber its share, whatever it is rated on.
        EXPECT_NEAR(r.volumeTotal, row.delivered, 1e-9);
        EXPECT_NEAR(r.calculationValue, 80.0, 1e-12);
        // 80 g/l on the whole bed over the ions in equivalents of HCl.
        EXPECT_NEAR(r.regenerationValue, 80.0 * row.volume / (row.ia * 1000.0 * 0.03646), 1e-9);
        // Specific flow and ion load on the whole bed: 100 m3/h on 1000 l is 100 1/h.
        EXPECT_NEAR(r.specificVolumeLoad, 100.0 * 1000.0 / row.volume, 1e-9);
        EXPECT_NEAR(r.specificIonLoad, row.ia * 100.0 * 1000.0 / row.volume, 1e-9);
    }
}

// A cycle 10 % above what the bed holds overruns it by 10 %, and the bed takes up what it holds;
// the ratio of the regenerant to the ions of a cycle is level x volume over (ia x water x 10 x
// molar mass), the polisher's on its stored water and ten times as large; a resin given its
// ion concentration and end points finds and stores its water again.
TEST(VecComponentOperations, OverrunRatioAndRecalculation)
{
    Resin resin = MakeResin(VEKindNormal, 1000.0, 2.0);
    VECComponentBase& c = *resin.own;
    c.SetThroughput(660.0); // 1320 meq/l m3 against 1200
    c.Calculate(100.0, 80.0, 2.0);
    VECComponentResult r = *c.GetResult();
    EXPECT_NEAR(r.cycleIonLoad, 1320.0, 1e-9);
    EXPECT_NEAR(r.overrun, 10.0, 1e-9);
    EXPECT_NEAR(r.acceptedIonLoad, 1200.0, 1e-9);
    c.SetThroughput(600.0);
    c.Calculate(100.0, 80.0, 2.0);
    EXPECT_DOUBLE_EQ(c.GetResult()->overrun, 0.0);

    // 80 g/l x 1000 l over 2 meq/l x 480 m3 x 10 x 0.03646 g/meq.
    const double ratio = 80.0 * 1000.0 / (2.0 * 480.0 * 10.0 * 0.03646);
    EXPECT_NEAR(c.GetRegenerantRatio(480.0), ratio, 1e-9);
    EXPECT_NEAR(c.GetRegenerantRatio(480.0, 5.0), ratio * 2.0 / 5.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.GetRegenerantRatio(480.0, 0.0), 0.0);

    Resin polisher = MakeResin(VEKindPolisher, 1000.0, 2.0);
    VECComponentBase& p = *polisher.own;
    p.CalculateThroughput(100.0, 80.0); // stores 480 m3
    p.Calculate(100.0, 80.0, 2.0);
    EXPECT_NEAR(p.GetRegenerantRatio(1.0), 10.0 * ratio, 1e-9);

    // Three meq/l: 1000 l x 0.96 eq/l / 3 meq/l = 320 m3.
    EXPECT_NEAR(c.Recalculate(100.0, 80.0, 3.0, 0.2, 0.02), 320.0, 1e-9);
    EXPECT_NEAR(resin.rated->ionLoad, 3.0, 0.0);
    EXPECT_NEAR(resin.engine->GetResult()->throughput, 320.0, 1e-9);
    c.RecalculateCycle(100.0, 80.0, 2.0, 4.0, 0.2, 0.02);
    r = *c.GetResult();
    EXPECT_NEAR(r.ionLoad, 4.0, 0.0);
    EXPECT_NEAR(r.cycleIonLoad, 320.0 * 4.0, 1e-9);
    EXPECT_NEAR(r.overrun, (1280.0 / 1200.0 - 1.0) * 100.0, 1e-9);

    // Without ions the water is taken over 0.0001 meq/l.
    Resin clean = MakeResin(VEKindNormal, 1000.0, 0.0);
    EXPECT_NEAR(clean.own->GetTheoreticalThroughput(100.0), 1000.0 * 0.96 / 0.0001, 1e-3);
}

// The two forms of a resin swelling by -5 %: the regenerated form is the smaller unless the
// regenerated form is the larger; per compartment volumes and bed heights are divided by the
// count, the depths of the whole resin are not; the pressure drop follows the deeper form.
TEST(VecComponentOperations, FormsAndBedHeightsPerCompartment)
{
    struct Row
    {
        bool regeneratedLarger;
        int compartments;
    };
    for (const Row row : {Row{false, 1}, Row{true, 1}, Row{false, 2}})
    {
        SCOPED_TRACE(std::to_string(row.compartments) + (row.regeneratedLarger ? " larger" : " smaller"));
        Resin resin = MakeResin(VEKindNormal, 1000.0, 2.0);
        resin.rated->swelling = -5.0;
        resin.rated->regeneratedFormLarger = row.regeneratedLarger;
        resin.rated->compartmentCount = row.compartments;
        resin.rated->pressureDropCoefficient = 1.0;
        VECComponentBase& c = *resin.own;
        c.CalculateThroughput(100.0, 80.0);
        c.Calculate(100.0, 80.0, 2.0);
        const double n = row.compartments;
        c.CalculateBedHeights(2.0, 20.0, 50.0);
        const VECComponentResult r = *c.GetResult();
        EXPECT_NEAR(r.volumeRegenerated, (row.regeneratedLarger ? 1000.0 : 950.0) / n, 1e-9);
        EXPECT_NEAR(r.volumeExhausted, (row.regeneratedLarger ? 950.0 : 1000.0) / n, 1e-9);
        EXPECT_NEAR(r.heightMinUndivided, 475.0, 1e-9);
        EXPECT_NEAR(r.heightMaxUndivided, 500.0, 1e-9);
        EXPECT_NEAR(r.minBedHeight, 475.0 / n, 1e-9);
        EXPECT_NEAR(r.maxBedHeight, 500.0 / n, 1e-9);
        EXPECT_NEAR(r.deliveredVolume, 1000.0 / n, 1e-9);
        EXPECT_NEAR(r.heightDelivered, 500.0 / n, 1e-9);
        EXPECT_NEAR(r.pressureDrop, BedPressureDrop(500.0 / n, 50.0, 20.0, 1.0), 1e-12);
    }
    // Without an area the bed heights stay as they were.
    Resin resin = MakeResin(VEKindNormal, 1000.0, 2.0);
    resin.own->CalculateBedHeights(0.0, 20.0, 50.0);
    EXPECT_DOUBLE_EQ(resin.engine->GetResult()->pressureDrop, 0.0);
}

// The compartment of an installed vessel: the freeboard is what the entered cylinder height leaves
// above the inert layer and the highest bed, the filter's height the compartments' heights; the
// backwash velocity fills that freeboard.
TEST(VecComponentOperations, EnteredCylinderHeightGivesTheFreeboard)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    VECDesignAdaptor adaptor;
    auto rate = [&](double height)
    {
        std::unique_ptr<VECDesign> design = adaptor.CreateDesign(p.get(), p->GetIndices());
        for (auto& compartment : design->GetConfig().steps.at(0)->filters.at(0).compartments)
            compartment.cylinderHeight = height;
        design->Run();
        return design;
    };
    const std::unique_ptr<VECDesign> sized = rate(0.0);
    const std::unique_ptr<VECDesign> installed = rate(4000.0);
    const VEFilterUnitResult& unit = installed->GetStep(1).GetFilterUnits().at(0).GetUnitResult();
    ASSERT_EQ(unit.compartments.size(), 1u);
    const VECompartmentResult& c = unit.compartments.front();
    EXPECT_DOUBLE_EQ(c.cylinderHeight, 4000.0);
    EXPECT_NEAR(c.freeboardHeight, 4000.0 - c.inertHeight - c.bedHeightMaxTotal, 1e-9);
    EXPECT_NEAR(c.freeboardPercent, c.freeboardHeight / c.bedHeightMaxTotal * 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(unit.filter.cylinderHeight, 4000.0 * c.count);
    // The bed depth is the cover and the highest bed of each resin, whatever the vessel.
    const VECompartmentResult& s = sized->GetStep(1).GetFilterUnits().at(0).GetUnitResult().compartments.front();
    EXPECT_DOUBLE_EQ(s.bedHeightMaxTotal, c.bedHeightMaxTotal);
    ASSERT_EQ(c.components.size(), 1u);
    EXPECT_NEAR(c.bedHeightMaxTotal, c.coverHeight + c.components.front().heightMax, 1e-9);
    EXPECT_NE(s.cylinderHeight, 4000.0);
    // Another freeboard, another backwash velocity.
    const auto& v0 = sized->GetStep(1).GetResult().backwashVelocities;
    const auto& v1 = installed->GetStep(1).GetResult().backwashVelocities;
    ASSERT_FALSE(v0.empty());
    ASSERT_FALSE(v1.empty());
    EXPECT_NE(v0.front(), v1.front());
}

// The two chambers of a lift bed share one bed: the bed treats its whole volume times its
// capacity over the cation sum; each chamber holds its share of the bed; the regenerant ratio is
// the level on both shares, the whole bed, over the ions of the cycle. The step regenerates,
// rinses and buys the whole bed, summed from its chambers, and the installed volume entered at
// each chamber stays the whole bed, so a second rating finds the same.
TEST(VecComponentOperations, LiftBedTreatsItsWholeBedAndEachChamberHoldsItsShare)
{
    auto design = vetest::NewProject();
    design->Detail("arrangement/cap.process.c").SetValue(wxString("LB"));
    design->AllocateArrangement(true, false);
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->CalculateDesign();
    auto p = vectest::NewCheck();
    p->Detail("arrangement/cap.process.c").SetValue(wxString("LB"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    for (int c = 1; c <= 2; ++c)
        p->Detail("compcomp/vol.total", 1, 1, c, 1).SetValue(3000.0);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(20000.0);
    p->CalculateDesign();
    const VECDesign* rated = p->GetDesign();
    ASSERT_NE(rated, nullptr);
    const VECStep& cation = rated->GetCheckStep(0);
    const std::vector<const VECComponentBase*> chambers = cation.GetComponents();
    ASSERT_EQ(chambers.size(), 2u);
    const auto& P = *rated->GetConfig().steps.at(0)->capacityParameters;
    const VECComponentResult first = *chambers.front()->GetResult();
    const double W = 3000.0 * first.operatingCapacity / P.stepInputB;
    EXPECT_NEAR(cation.GetGrossThroughput(), W, 1e-9 * W);
    EXPECT_NEAR(rated->GetResult().grossThroughput.value, W, 1e-9 * W);
    EXPECT_NEAR(rated->GetResult().runTime.value, W / 50.0, 1e-9 * W);
    double shares = 0.0;
    for (const VECComponentBase* chamber : chambers)
    {
        const VECComponentResult r = *chamber->GetResult();
        EXPECT_NEAR(r.ionCapacity, 3000.0 * r.operatingCapacity, 1e-9);
        EXPECT_NEAR(r.cycleIonLoad, r.ionCapacity, 1e-6);
        EXPECT_NEAR(r.specificVolumeLoad, 50.0 * 1000.0 / 3000.0, 1e-9);
        shares += r.deliveredVolume;
    }
    EXPECT_NEAR(shares, 3000.0, 1e-9);
    EXPECT_NEAR(chambers.front()->GetResult()->deliveredVolume, 1000.0, 1e-9);
    EXPECT_NEAR(chambers.back()->GetResult()->deliveredVolume, 2000.0, 1e-9);
    EXPECT_NEAR(chambers.front()->GetResult()->volumeTotal, 1000.0, 1e-9);
    EXPECT_NEAR(chambers.back()->GetResult()->volumeTotal, 2000.0, 1e-9);
    const double level = first.calculationValue;
    ASSERT_GT(level, 0.0);
    const double ratio = 100.0 * level * 3000.0 / (W * P.stepInputB * 1000.0 * P.regenerantMolarMass);
    EXPECT_NEAR(cation.GetRegenerationRatio(), ratio, 1e-9 * ratio);

    EXPECT_TRUE(cation.HoldsLiftBed());
    EXPECT_FALSE(rated->GetCheckStep(1).HoldsLiftBed());
    EXPECT_NEAR(cation.GetLiftBedVolume(), 3000.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/vol.total", 1), 3000.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), p->GetDouble("step/rmb", 1) * 3000.0 / 1000.0,
                1e-9 * p->GetDouble("step/rb.ges", 1));
    // The resins bought: the lift bed's 3 000 l once, beside the anion's 20 000 l.
    const VECostCapital& bought = rated->GetLineDesign()->GetDesignResult().cost.capital;
    double resin = 0.0;
    for (double v : bought.resinVolumes)
        resin += v;
    EXPECT_NEAR(resin, 23000.0, 1e-6);
    for (int c = 1; c <= 2; ++c)
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 1, 1, c, 1), 3000.0) << c;
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_NEAR(p->GetDesign()->GetCheckStep(0).GetGrossThroughput(), W, 1e-9 * W);
}

// The anion line's silica and organic loads are taken over the cycle the line runs: silica and
// TOC of the water entering the anion line times the line's water per cycle over the resin.
TEST(VecComponentOperations, AnionLoadsAreThoseOfTheLinesCycle)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const VECDesign* rated = p->GetDesign();
    ASSERT_NE(rated, nullptr);
    const VECDesignFinalResult final = rated->GetFinalResult();
    const VECStepResult& anion = *final.stepResults.at(1);
    const double W = final.grossThroughput.value;
    const Liquid& water = rated->GetLineDesign()->GetStep(2).GetLiquid();
    const double V = rated->GetCheckStep(1).GetComponents().front()->GetResinVolume();
    ASSERT_GT(water.mgl.sio2.value, 0.0);
    EXPECT_NEAR(anion.silicaSpec, water.mgl.sio2.value * W / V, 1e-9 * anion.silicaSpec);
    EXPECT_NEAR(anion.tocSpec, water.toc * W / V, 1e-9 * (1.0 + anion.tocSpec));
    EXPECT_NEAR(anion.rmbSilicaSpec, anion.specificRegenerantAmount / anion.silicaSpec, 1e-9 * anion.rmbSilicaSpec);
}
