// The mixed-bed calculation on its own records: resin sizing and its rounding, the volume ratio,
// the check's run times, the ready-to-use charge, the coordination of the two regenerations and
// the regeneration waste.
#include <vnmod_mb/MBDesign.h>

#include <vncore/Evaluable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

// A capacity model without factors evaluates to 0; the tests give capacities by hand (nkInit) or
// through a model of constant value.
std::shared_ptr<MBComponentConfig> Resin(double nkInit, double volRound = 25.0)
{
    auto c = std::make_shared<MBComponentConfig>();
    c->resinName = "resin";
    c->nkInit = nkInit;
    c->volRound = volRound;
    c->dpCoef = 1.0;
    return c;
}

Liquid Feed(double cations, double anionsStrong, double anionsWeak, double sio2 = 0.0)
{
    Liquid L;
    L.gsc = cations;
    L.a1 = anionsStrong;
    L.a2 = anionsWeak;
    L.gsa = anionsStrong + anionsWeak;
    L.meql.sio2.value = sio2;
    L.temperature = Temperature(20.0, Temperature::Celsius);
    return L;
}

TEST(MbComponents, VolumeIsRoundedUpToTheStepButAWholeNumberStaysWhole)
{
    struct Case
    {
        double load, step, volume;
    };
    // il = load x 1000 m3 at 1 eq/l: the raw volume in litres equals load x 1000.
    const Case cases[] = {{0.118, 2.0, 118.0}, {0.11800000000000001, 2.0, 118.0}, {0.1181, 2.0, 120.0},
                          {0.1, 25.0, 100.0}, {0.1001, 25.0, 125.0}, {0.1, 0.0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.load);
        auto cfg = Resin(0.0, c.step);
        cfg->nkInit = 0.0;
        MBSacComponent k(cfg, std::make_shared<MBComponentResult>());
        EXPECT_DOUBLE_EQ(k.RoundedVolume(c.load * 1000.0), c.volume);
    }
}

TEST(MbComponents, GivenCapacityStandsInBothStagesAndForBothResins)
{
    MbComponentCalculateInput in;
    in.wBrutto = 1000.0;
    in.ionLoad = 0.5; // 500 eq
    in.filterArea = 1.0;
    in.filterVelocity = 20.0;
    in.liquid = Feed(0.5, 0.3, 0.2);
    MBSacComponent cation(Resin(1.2), std::make_shared<MBComponentResult>());
    MBSbaComponent anion(Resin(0.5), std::make_shared<MBComponentResult>());
    cation.CalculateFirstStage(in);
    anion.CalculateFirstStage(in);
    EXPECT_DOUBLE_EQ(cation.GetResult().nk, 1.2);
    EXPECT_DOUBLE_EQ(cation.GetResult().vol, 425.0); // 416.7 l rounded up to 25 l
    EXPECT_DOUBLE_EQ(anion.GetResult().vol, 1000.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().nk, 0.5);
    cation.GetResult().vol = 500.0;
    cation.CalculateSecondStage(in);
    anion.CalculateSecondStage(in);
    EXPECT_DOUBLE_EQ(cation.GetResult().nk, 1.2);
    EXPECT_DOUBLE_EQ(cation.GetResult().ik, 600.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().nk, 0.5);
    // Bed heights (l/m2 = mm) and a pressure drop that grows with the bed.
    EXPECT_DOUBLE_EQ(cation.GetResult().shMin, 500.0);
    EXPECT_GT(anion.GetResult().dp, cation.GetResult().dp);
}

TEST(MbComponents, NegativeSwellingMakesTheExhaustedFormTheSmaller)
{
    MbComponentCalculateInput in;
    in.wBrutto = 1000.0;
    in.ionLoad = 0.5;
    in.filterArea = 2.0;
    in.liquid = Feed(0.5, 0.5, 0.0);
    auto cfg = Resin(0.5);
    cfg->sr = -20.0;
    MBSbaComponent anion(cfg, std::make_shared<MBComponentResult>());
    anion.CalculateFirstStage(in);
    EXPECT_DOUBLE_EQ(anion.GetResult().volMax, 1000.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().volMin, 800.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().shMin, 400.0);
}

TEST(MbCompartment, SmallerResinIsRaisedToTheMixingRatio)
{
    struct Case
    {
        double ratio, cationLoad, anionLoad, cationVol, anionVol;
    };
    // 1000 m3 per cycle, 1 eq/l cation and 0.5 eq/l anion capacity.
    const Case cases[] = {
        {1.5, 0.4, 0.2, 400.0, 600.0},  // anion raised
        {1.5, 0.2, 0.4, 533.3333333333334, 800.0}, // cation raised
        {0.0, 0.4, 0.2, 400.0, 400.0},  // no ratio: each resin its own
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        auto cc = std::make_shared<MBCompartmentConfig>();
        cc->ratioSacSba = c.ratio;
        cc->hFbRatioIn = 80.0;
        cc->hCylRound = 100.0;
        MBCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
        compartment.GetComponents().push_back(
            std::make_shared<MBSacComponent>(Resin(1.0), std::make_shared<MBComponentResult>()));
        compartment.GetComponents().push_back(
            std::make_shared<MBSbaComponent>(Resin(0.5), std::make_shared<MBComponentResult>()));
        compartment.Calculate(1000.0, 40.0, 1.0, 40.0, Feed(c.cationLoad, c.anionLoad, 0.0));
        EXPECT_NEAR(compartment.GetComponent(1).GetResult().vol, c.cationVol, 1e-9);
        EXPECT_NEAR(compartment.GetComponent(2).GetResult().vol, c.anionVol, 1e-9);
        const MBCompartmentResult& r = compartment.GetResult();
        // Cylinder: bed plus 80 % freeboard, rounded up to 100 mm.
        EXPECT_DOUBLE_EQ(r.hCyl, std::ceil(1.8 * r.shMinTotal / 100.0) * 100.0);
        EXPECT_NEAR(r.hFb, r.hCyl - r.shMinTotal, 1e-9);
        EXPECT_NEAR(r.svb, 40.0 * 1000.0 / (c.cationVol + c.anionVol), 1e-9);
    }
}

TEST(MbCheck, RunTimeIsThatOfTheFirstResinExhausted)
{
    auto cc = std::make_shared<MBCompartmentConfig>();
    cc->fbRatioInit = 80.0;
    MBCheckCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
    auto cation = Resin(1.0);
    cation->vol = 1000.0; // 1000 eq
    auto anion = Resin(0.5);
    anion->vol = 1200.0; // 600 eq
    compartment.GetComponents().push_back(
        std::make_shared<MBCheckCationComponent>(cation, std::make_shared<MBComponentResult>()));
    compartment.GetComponents().push_back(
        std::make_shared<MBCheckAnionComponent>(anion, std::make_shared<MBComponentResult>()));
    // 0.1 meq/l of each at 50 m3/h: 5 eq/h.
    compartment.Calculate(0.0, 50.0, 1.0, 50.0, Feed(0.1, 0.1, 0.0));
    EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().lz, 200.0);
    EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().lz, 120.0);
    EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().il, 600.0);
    EXPECT_EQ(compartment.GetComponent(2).GetResult().resinName, "resin");
    // Without a given height the cylinder follows the freeboard rule, unrounded.
    const MBCompartmentResult& r = compartment.GetResult();
    EXPECT_DOUBLE_EQ(r.hCyl, 1.8 * r.shMinTotal);
}

TEST(MbReadyToUse, ChargeIsSizedForTheLargerOfCationAndAnionLoad)
{
    for (const auto& [cations, anions] : {std::pair{0.3, 0.2}, std::pair{0.2, 0.3}})
    {
        auto cc = std::make_shared<MBCompartmentConfig>();
        cc->hCylRound = 100.0;
        RTUMBCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
        compartment.GetComponents().push_back(
            std::make_shared<RTUMBComponent>(Resin(0.5), std::make_shared<MBComponentResult>()));
        compartment.Calculate(1000.0, 10.0, 0.5, 20.0, Feed(cations, anions, 0.0));
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().vol, 600.0);
        EXPECT_DOUBLE_EQ(compartment.GetResult().componentRatio, 0.5);
        EXPECT_DOUBLE_EQ(compartment.GetResult().hCyl, 1200.0);
    }
}

// A step of two resins (each 1000 l) in a 1 m2 filter, both injected at 5 m/h and displaced with
// the given bed volumes at the flow of their injection.
struct StepFixture
{
    std::shared_ptr<MBStep> step;

    explicit StepFixture(const std::string& mode, double cationRinseBv, double anionRinseBv)
    {
        auto sc = std::make_shared<MBStepConfig>();
        sc->regType = mode;
        sc->tBw = 15.0;
        sc->vBw = 10.0;
        sc->bvFastIn = 5.0;
        step = std::make_shared<MBStep>(sc, std::make_shared<MBStepResult>());
        auto fc = std::make_shared<IEXFilterConfig>();
        fc->diameter = 1128.38; // 1 m2
        auto filter = std::make_shared<MBFilter>(fc, std::make_shared<IEXFilterResult>());
        auto cc = std::make_shared<MBCompartmentConfig>();
        auto compartment = std::make_shared<MBCompartment>(cc, std::make_shared<MBCompartmentResult>());
        for (int k = 0; k < 2; ++k)
        {
            auto r = std::make_shared<MBComponentResult>();
            r->vol = r->volMax = r->volMin = 1000.0;
            r->il = 500.0;
            compartment->GetComponents().push_back(std::make_shared<MBSacComponent>(Resin(1.0), r));
        }
        filter->GetCompartments().push_back(compartment);
        filter->Dimension(40.0);
        step->GetFilters().push_back(filter);
        const char* regenerants[] = {"HCl", "NaOH"};
        const double rinse[] = {cationRinseBv, anionRinseBv};
        for (int k = 0; k < 2; ++k)
        {
            auto c = std::make_shared<IEXStepComponentConfig>();
            c->regenerant = regenerants[k];
            c->specificConsumption = 80.0;
            c->stockConcentration = 30.0;
            c->concentration1 = 5.0;
            c->portion1 = 100.0;
            c->injectionVelocity1 = 5.0;
            c->slowRinseBedVolumes = rinse[k];
            c->regenerantMolarMass = k == 0 ? 0.03646 : 0.04;
            step->GetStepComponents().push_back(std::make_shared<MBStepComponent>(c));
        }
    }
};

TEST(MbStep, OperatingModeDecidesBlockingWaterAndRegenerationTime)
{
    for (const char* mode : {"parallel", "serial1", "serial2", "anything"})
    {
        SCOPED_TRACE(mode);
        StepFixture f(mode, 4.0, 4.0);
        f.step->Calculate(40.0);
        MBStepComponent& c = f.step->GetStepComponent(1);
        MBStepComponent& a = f.step->GetStepComponent(2);
        const double Ic = c.InjectionTime(), Wc = c.DisplacementTime();
        const double Ia = a.InjectionTime(), Wa = a.DisplacementTime();
        const MBStepResult& r = f.step->GetResult();
        const double base = r.tBw + r.tSet + r.tDrain + r.tMix + r.tFill + r.tFast + r.tCyc;
        if (std::string(mode) == "parallel")
        {
            EXPECT_DOUBLE_EQ(c.block1.t + a.block1.t, 0.0);
            EXPECT_NEAR(r.tServ, base + std::max(Ic + Wc, Ia + Wa), 1e-9);
            // The shorter programme waits with blocking water for the longer one.
            EXPECT_NEAR(c.block2.t + a.block2.t, std::abs((Ic + Wc) - (Ia + Wa)), 1e-9);
        }
        else if (std::string(mode) == "serial1")
        {
            // The anion resin is held by blocking water during the whole acid injection.
            EXPECT_NEAR(a.block1.t, Ic, 1e-9);
            EXPECT_DOUBLE_EQ(c.block1.t, 0.0);
            EXPECT_NEAR(r.tServ, base + std::max(Wc, Ia + Wa) + Ic, 1e-9);
        }
        else
        {
            EXPECT_NEAR(c.block1.t, Ia, 1e-9);
            EXPECT_DOUBLE_EQ(a.block1.t, 0.0);
            EXPECT_NEAR(r.tServ, base + std::max(Wa, Ic + Wc) + Ia, 1e-9);
        }
        // Fast rinse at the service flow unless a flow is given; refill at a tenth of it.
        EXPECT_DOUBLE_EQ(r.volFast, 10.0);
        EXPECT_NEAR(r.tFast, 10.0 / 40.0 * 60.0, 1e-9);
    }
}

TEST(MbStep, ConfiguredFillAndFastRinseFlowsAreUsed)
{
    StepFixture f("parallel", 4.0, 4.0);
    f.step->GetConfig().qFast = 20.0;
    f.step->GetConfig().qFill = 2.0;
    f.step->Calculate(40.0);
    EXPECT_DOUBLE_EQ(f.step->GetResult().qFast, 20.0);
    EXPECT_NEAR(f.step->GetResult().tFast, 10.0 / 20.0 * 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.step->GetResult().qFill, 2.0);
    EXPECT_NEAR(f.step->GetResult().tFill, f.step->GetResult().volFill / 2.0 * 60.0, 1e-9);
}

TEST(MbStep, WasteLoadsCarryTheExcessAcidAsItsAnion)
{
    for (const char* acid : {"HCl", "H2SO4"})
    {
        SCOPED_TRACE(acid);
        StepFixture f("parallel", 4.0, 4.0);
        f.step->GetStepComponent(1).GetConfig()->regenerant = acid;
        f.step->GetConfig().bwSepDemi = true;
        Liquid L = Feed(0.0, 0.0, 0.0);
        L.meql.cl.value = 0.01;
        L.meql.so4.value = 0.01;
        f.step->CalculateWasteLoads(1000.0, L, 20.0, 0.0, {50.0, 30.0});
        const MBStepResult& r = f.step->GetResult();
        const bool hcl = std::string(acid) == "HCl";
        EXPECT_NEAR(r.mCl, 10.0 + (hcl ? 50.0 : 0.0), 1e-9);
        EXPECT_NEAR(r.mSo4, 10.0 + (hcl ? 0.0 : 50.0), 1e-9);
        EXPECT_NEAR(r.mNaKNh4, 30.0, 1e-9);
        EXPECT_NEAR(r.cNaKNh4, 30.0 / 20.0, 1e-9);
    }
}

TEST(MbStep, BackwashFillsTheFreeboardAndStopsWithoutOne)
{
    auto cc = std::make_shared<MBCompartmentConfig>();
    MBCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
    EXPECT_DOUBLE_EQ(compartment.CalculateBackwashVelocity(20.0, 1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(compartment.CalculateBackwashVelocity(20.0, 0.0, 500.0), 0.0);
}

} // namespace
