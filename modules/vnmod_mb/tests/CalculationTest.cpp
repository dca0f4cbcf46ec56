// The mixed-bed calculation on its own records: resin sizing and its rounding, the volume ratio,
// the check's run times, the ready-to-use charge, the coordination of the two regenerations and
// the regeneration waste.
#include <vnmod_mb/MBDesign.h>

#include <vncore/Evaluable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>
#include <typeinfo>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace
{

// A capacity model without factors evaluates to 0; the tests give capacities by hand (initialCapacity) or
// through a model of constant value.
std::shared_ptr<MBComponentConfig> Resin(double initialCapacity, double volumeRoundingStep = 25.0)
{
    auto c = std::make_shared<MBComponentConfig>();
    c->resinName = "resin";
    c->initialCapacity = initialCapacity;
    c->volumeRoundingStep = volumeRoundingStep;
    c->pressureDropCoefficient = 1.0;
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
        cfg->initialCapacity = 0.0;
        MBSacComponent k(cfg, std::make_shared<MBComponentResult>());
        EXPECT_DOUBLE_EQ(k.RoundedVolume(c.load * 1000.0), c.volume);
    }
}

// A resin that never runs (the vessel had no water to treat) is still reported as the one chosen,
// with its settings, whichever kind of resin it is.
TEST(MbComponents, ResultNamesItsResinAndSettingsBeforeAnyCalculation)
{
    auto cfg = Resin(1.2);
    cfg->resinType = "SAC";
    cfg->safetyFactor = 1.1;
    cfg->swelling = 8.0;
    cfg->pressureDropCoefficient = 0.9;
    cfg->initialSilicaCapacity = 0.35;
    cfg->initialA3Sio2Capacity = 0.45;
    auto check = std::make_shared<MBCheckComponentConfig>();
    static_cast<MBComponentConfig&>(*check) = *cfg;
    auto rtu = std::make_shared<RTUMBComponentConfig>();
    static_cast<IEXComponentConfig&>(*rtu) = *cfg;
    std::vector<std::unique_ptr<MBComponent>> resins;
    resins.push_back(std::make_unique<MBSacComponent>(cfg, std::make_shared<MBComponentResult>()));
    resins.push_back(std::make_unique<MBSbaComponent>(cfg, std::make_shared<MBComponentResult>()));
    resins.push_back(std::make_unique<MBSbaComponentSiO2>(cfg, std::make_shared<MBComponentResult>()));
    resins.push_back(std::make_unique<MBCheckCationComponent>(check));
    resins.push_back(std::make_unique<MBCheckAnionComponent>(check));
    const RTUMBComponent charge(rtu);
    std::vector<const IEXComponentResult*> results;
    for (const auto& k : resins)
        results.push_back(&k->GetResult());
    results.push_back(&charge.GetResult());
    for (const IEXComponentResult* each : results)
    {
        SCOPED_TRACE(typeid(*each).name());
        const IEXComponentResult& r = *each;
        EXPECT_EQ(r.resinName, "resin");
        EXPECT_EQ(r.resinType, "SAC");
        EXPECT_DOUBLE_EQ(r.safetyFactor, 1.1);
        EXPECT_DOUBLE_EQ(r.swelling, 8.0);
        EXPECT_DOUBLE_EQ(r.pressureDropCoefficient, 0.9);
        EXPECT_DOUBLE_EQ(r.givenCapacity, 1.2);
        EXPECT_DOUBLE_EQ(r.givenSilicaCapacity, 0.35);
        EXPECT_DOUBLE_EQ(r.givenA3Sio2Capacity, 0.45);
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
    EXPECT_DOUBLE_EQ(cation.GetResult().operatingCapacity, 1.2);
    EXPECT_DOUBLE_EQ(cation.GetResult().volumeTotal, 425.0); // 416.7 l rounded up to 25 l
    EXPECT_DOUBLE_EQ(anion.GetResult().volumeTotal, 1000.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().operatingCapacity, 0.5);
    cation.GetResult().volumeTotal = 500.0;
    cation.CalculateSecondStage(in);
    anion.CalculateSecondStage(in);
    EXPECT_DOUBLE_EQ(cation.GetResult().operatingCapacity, 1.2);
    EXPECT_DOUBLE_EQ(cation.GetResult().ionCapacity, 600.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().operatingCapacity, 0.5);
    // Bed heights (l/m2 = mm) and a pressure drop that grows with the bed.
    EXPECT_DOUBLE_EQ(cation.GetResult().heightMinUndivided, 500.0);
    EXPECT_GT(anion.GetResult().pressureDrop, cation.GetResult().pressureDrop);
}

// A resin's capacity model is given the parameters its configuration names, each with the value
// of the calculation; without names, a mixed bed's five. The anion resin of a feed without
// silica is evaluated at a silica end point far above any feed.
TEST(MbComponents, CapacityModelIsGivenTheParametersTheResinNames)
{
    const iex::OperatingCapacity::ParameterMap unset = {{"step/leakage.max", -1}, {"step/wqws", -1},
                                                        {"step/wqsio2", -1},      {"stepcomp/rmb", -1},
                                                        {"liquid/so4_gsa", -1},   {"liquid/temp", -1}};
    auto run = [&](bool anion, std::vector<std::string> names, double silica) {
        auto cfg = Resin(1.0);
        cfg->capacityModel = iex::OperatingCapacity(unset, {});
        cfg->capacityParameters = std::move(names);
        cfg->wqws = 10.0;
        cfg->wqsio2 = 0.02;
        cfg->rmb = 80.0;
        cfg->leakageMax = 2.0;
        MbComponentCalculateInput in;
        in.wBrutto = 100.0;
        in.ionLoad = 1.0;
        in.liquid = Feed(1.0, 1.0, 0.0, silica);
        in.liquid.so4Gsa = 30.0;
        if (anion)
            MBSbaComponent(cfg, std::make_shared<MBComponentResult>()).CalculateFirstStage(in);
        else
            MBSacComponent(cfg, std::make_shared<MBComponentResult>()).CalculateFirstStage(in);
        return cfg->capacityModel.GetParameters();
    };
    using Map = iex::OperatingCapacity::ParameterMap;
    EXPECT_EQ(run(false, {"step/leakage.max", "step/wqws"}, 0.1),
              (Map{{"step/leakage.max", 2.0}, {"step/wqws", 10.0}, {"step/wqsio2", -1}, {"stepcomp/rmb", -1},
                   {"liquid/so4_gsa", -1}, {"liquid/temp", -1}}));
    EXPECT_EQ(run(false, {}, 0.1), (Map{{"step/leakage.max", -1}, {"step/wqws", 10.0}, {"step/wqsio2", 0.02},
                                        {"stepcomp/rmb", 80.0}, {"liquid/so4_gsa", 30.0}, {"liquid/temp", 20.0}}));
    EXPECT_DOUBLE_EQ(run(true, {}, 0.1).at("step/wqsio2"), 0.02);
    EXPECT_DOUBLE_EQ(run(true, {}, 0.0).at("step/wqsio2"), 113.399346);
    EXPECT_THROW(run(false, {"step/unknown"}, 0.1), std::invalid_argument);
}

TEST(MbComponents, NegativeSwellingMakesTheExhaustedFormTheSmaller)
{
    MbComponentCalculateInput in;
    in.wBrutto = 1000.0;
    in.ionLoad = 0.5;
    in.filterArea = 2.0;
    in.liquid = Feed(0.5, 0.5, 0.0);
    auto cfg = Resin(0.5);
    cfg->swelling = -20.0;
    MBSbaComponent anion(cfg, std::make_shared<MBComponentResult>());
    anion.CalculateFirstStage(in);
    EXPECT_DOUBLE_EQ(anion.GetResult().volumeMax, 1000.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().volumeMin, 800.0);
    EXPECT_DOUBLE_EQ(anion.GetResult().heightMinUndivided, 400.0);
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
        cc->freeboardRatio = 80.0;
        cc->cylinderRoundingStep = 100.0;
        MBCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
        compartment.GetComponents().push_back(
            std::make_shared<MBSacComponent>(Resin(1.0), std::make_shared<MBComponentResult>()));
        compartment.GetComponents().push_back(
            std::make_shared<MBSbaComponent>(Resin(0.5), std::make_shared<MBComponentResult>()));
        compartment.Calculate(1000.0, 40.0, 1.0, 40.0, Feed(c.cationLoad, c.anionLoad, 0.0));
        EXPECT_NEAR(compartment.GetComponent(1).GetResult().volumeTotal, c.cationVol, 1e-9);
        EXPECT_NEAR(compartment.GetComponent(2).GetResult().volumeTotal, c.anionVol, 1e-9);
        const MBCompartmentResult& r = compartment.GetResult();
        // Cylinder: bed plus 80 % freeboard, rounded up to 100 mm.
        EXPECT_DOUBLE_EQ(r.cylinderHeightIex, std::ceil(1.8 * r.bedHeightMinTotalIex / 100.0) * 100.0);
        EXPECT_NEAR(r.freeboardHeightTarget, r.cylinderHeightIex - r.bedHeightMinTotalIex, 1e-9);
        EXPECT_NEAR(r.specificFlowRate, 40.0 * 1000.0 / (c.cationVol + c.anionVol), 1e-9);
    }
}

TEST(MbCheck, RunTimeIsThatOfTheFirstResinExhausted)
{
    auto cc = std::make_shared<MBCheckCompartmentConfig>();
    cc->fbRatioInit = 80.0;
    MBCheckCompartment compartment(cc);
    auto installed = [](double capacity, double volume) {
        auto k = std::make_shared<MBCheckComponentConfig>();
        static_cast<MBComponentConfig&>(*k) = *Resin(capacity);
        k->installedVolume = volume;
        return k;
    };
    auto cation = std::make_shared<MBCheckCationComponent>(installed(1.0, 1000.0)); // 1000 eq
    auto anion = std::make_shared<MBCheckAnionComponent>(installed(0.5, 1200.0));   // 600 eq
    compartment.GetComponents().push_back(cation);
    compartment.GetComponents().push_back(anion);
    // 0.1 meq/l of each at 50 m3/h: 5 eq/h.
    compartment.Calculate(0.0, 50.0, 1.0, 50.0, Feed(0.1, 0.1, 0.0));
    EXPECT_DOUBLE_EQ(cation->GetCheckResult().lz, 200.0);
    EXPECT_DOUBLE_EQ(anion->GetCheckResult().lz, 120.0);
    EXPECT_DOUBLE_EQ(anion->GetCheckResult().wBrutto, 6000.0);
    // The check's objects hold the check's records.
    EXPECT_NE(dynamic_cast<MBCheckCompartmentResult*>(&compartment.GetResult()), nullptr);
    EXPECT_NE(dynamic_cast<MBCheckComponentResult*>(&compartment.GetComponent(1).GetResult()), nullptr);
    EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().cycleIonLoad, 600.0);
    EXPECT_EQ(compartment.GetComponent(2).GetResult().resinName, "resin");
    // Without a given height the cylinder follows the freeboard rule, unrounded.
    const MBCompartmentResult& r = compartment.GetResult();
    EXPECT_DOUBLE_EQ(r.cylinderHeightIex, 1.8 * r.bedHeightMinTotalIex);
}

// An installed anion resin rated with its silica capacity takes up silica and the other anions
// side by side: it lasts until the sum of both uptakes fills its volume, and a feed without silica
// rates it on the other anions alone. A capacity typed by hand stands as the result.
TEST(MbCheck, SilicaResinRunsUntilSilicaAndTheOtherAnionsTogetherFillIt)
{
    struct Case
    {
        double sio2, givenCapacity;
        double lz, nk, nkSio2;
    };
    // 1200 l of resin at 50 m3/h; 0.2 meq/l of anions; 0.5 eq/l for the other anions (0.4 when
    // the capacity is given), 0.25 eq/l for silica.
    const Case cases[] = {
        {0.0, 0.0, 1200.0 / (0.2 * 50.0 / 0.5), 0.5, 0.0},
        {0.05, 0.0, 1200.0 / (0.15 * 50.0 / 0.5 + 0.05 * 50.0 / 0.25), 0.2 * 50.0 * 48.0 / 1200.0, 0.25},
        {0.05, 0.4, 1200.0 / (0.15 * 50.0 / 0.4 + 0.05 * 50.0 / 0.25), 0.4, 0.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.sio2 << " " << c.givenCapacity);
        auto k = std::make_shared<MBCheckComponentConfig>();
        static_cast<MBComponentConfig&>(*k) = *Resin(c.givenCapacity);
        k->initialA3Sio2Capacity = c.givenCapacity != 0.0 ? 0.0 : 0.5;
        k->initialSilicaCapacity = 0.25;
        k->installedVolume = 1200.0;
        MBCheckAnionComponentSio2 anion(k);
        IEXComponent::IEXComponentCalculateInput in;
        in.qBrutto = 50.0;
        in.wBrutto = 1000.0; // the previous check's throughput, which the run time must not follow
        in.filterArea = 1.0;
        in.filterVelocity = 50.0;
        in.liquid = Feed(0.2, 0.15, 0.05, c.sio2);
        in.ionLoad = in.liquid.a1 + in.liquid.a2;
        anion.Calculate(in);
        const MBCheckComponentResult& r = anion.GetCheckResult();
        EXPECT_NEAR(r.lz, c.lz, 1e-9);
        EXPECT_NEAR(r.wBrutto, c.lz * 50.0, 1e-9);
        EXPECT_NEAR(r.operatingCapacity, c.nk, 1e-9);
        EXPECT_DOUBLE_EQ(r.operatingCapacitySio2, c.nkSio2);
        EXPECT_NEAR(r.ionCapacity, 1200.0 * c.nk, 1e-9);
        EXPECT_NEAR(r.cycleIonLoad, r.wBrutto * 0.2, 1e-9);
    }
}

// An installed unit's throughput is what the check finds, so its vessel is dimensioned and its
// resins rated whenever there is a flow; a new bed's needs the throughput as well.
TEST(MbCheck, VesselRunsOnTheFlowAloneWhereANewBedsNeedsTheThroughputToo)
{
    struct Case
    {
        bool check;
        double flow, throughput;
        bool runs;
    };
    const Case cases[] = {{true, 50.0, 0.0, true}, {true, 0.0, 1000.0, false}, {false, 50.0, 0.0, false},
                          {false, 50.0, 1000.0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.check << " " << c.flow << " " << c.throughput);
        auto fc = std::make_shared<MBCheckFilterConfig>();
        fc->diameter = 1128.38;
        std::shared_ptr<MBFilter> filter;
        if (c.check)
            filter = std::make_shared<MBCheckFilter>(fc, std::make_shared<MBCheckFilterResult>());
        else
            filter = std::make_shared<MBFilter>(fc, std::make_shared<IEXFilterResult>());
        auto cc = std::make_shared<MBCheckCompartmentConfig>();
        auto compartment = std::make_shared<MBCheckCompartment>(cc);
        auto resin = std::make_shared<MBCheckComponentConfig>();
        static_cast<MBComponentConfig&>(*resin) = *Resin(1.0);
        resin->installedVolume = 1000.0;
        compartment->GetComponents().push_back(std::make_shared<MBCheckCationComponent>(resin));
        compartment->GetComponents().push_back(std::make_shared<MBCheckAnionComponent>(resin));
        filter->GetCompartments().push_back(compartment);
        filter->Calculate(c.flow, c.throughput, Feed(0.1, 0.1, 0.0));
        EXPECT_EQ(filter->GetResult()->area > 0.0, c.runs);
        EXPECT_EQ(compartment->GetComponent(1).GetResult().ionCapacity > 0.0, c.runs);
    }
}

TEST(MbReadyToUse, ChargeIsSizedForTheLargerOfCationAndAnionLoad)
{
    for (const auto& [cations, anions] : {std::pair{0.3, 0.2}, std::pair{0.2, 0.3}})
    {
        auto cc = std::make_shared<RTUMBCompartmentConfig>();
        cc->cylinderRoundingStep = 100.0;
        RTUMBCompartment compartment(cc);
        auto charge = std::make_shared<RTUMBComponentConfig>();
        static_cast<IEXComponentConfig&>(*charge) = *Resin(0.5);
        compartment.GetComponents().push_back(std::make_shared<RTUMBComponent>(charge));
        compartment.Calculate(1000.0, 10.0, 0.5, 20.0, Feed(cations, anions, 0.0));
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().volumeTotal, 600.0);
        EXPECT_DOUBLE_EQ(compartment.GetResult().componentRatio, 0.5);
        EXPECT_DOUBLE_EQ(compartment.GetResult().cylinderHeightIex, 1200.0);
        // The unit's objects hold the unit's records.
        EXPECT_NE(dynamic_cast<RTUMBCompartmentResult*>(&compartment.GetResult()), nullptr);
        EXPECT_NE(dynamic_cast<RTUMBComponentResult*>(&compartment.GetComponent(1).GetResult()), nullptr);
    }
}

// Whoever holds the unit as any ion-exchange design reaches the unit's own steps and its own net
// water: the steps are its list, and their service water comes off the gross water of a cycle.
TEST(MbReadyToUse, TheFrameworkReachesTheUnitsStepsAndNetWater)
{
    auto config = std::make_unique<RTUMBConfig>();
    RTUMBDesign unit(std::move(config), MakeMBMessageManager());
    auto step = std::make_shared<IEXStep>(std::make_shared<IEXStepConfig>(), std::make_shared<IEXStepResult>());
    step->GetResult().serviceVolume = 20.0;
    unit.AddStep(step);
    unit.GetResult().grossThroughput.value = 1000.0;
    unit.GetResult().runTime.value = 10.0;

    IEXDesign& design = unit;
    EXPECT_EQ(&design.GetStep(1), step.get());
    EXPECT_EQ(&std::as_const(design).GetStep(1), step.get());
    design.CalculateStepMargins();
    EXPECT_DOUBLE_EQ(unit.GetResult().netThroughput, 980.0);
    EXPECT_DOUBLE_EQ(unit.GetResult().netFlow, 98.0);
}

// The unit's plain vessel is dimensioned and runs its compartment only when both the gross flow
// and the gross throughput are given; its plain step starts from its configuration's values.
TEST(MbReadyToUse, PlainVesselRunsItsChargeOnlyWithFlowAndThroughput)
{
    struct Case
    {
        double flow, throughput;
        bool runs;
    } const cases[] = {{10.0, 1000.0, true}, {0.0, 1000.0, false}, {10.0, 0.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flow << " m3/h, " << c.throughput << " m3");
        auto fc = std::make_shared<IEXFilterConfig>();
        fc->initialVelocity = 40.0;
        fc->diameterRoundingStep = 100.0;
        IEXFilter vessel(fc, std::make_shared<IEXFilterResult>());
        vessel.CopyConfigToResult();
        auto compartment = std::make_shared<RTUMBCompartment>(std::make_shared<RTUMBCompartmentConfig>());
        auto charge = std::make_shared<RTUMBComponentConfig>();
        static_cast<IEXComponentConfig&>(*charge) = *Resin(0.5);
        compartment->GetComponents().push_back(std::make_shared<RTUMBComponent>(charge));
        vessel.AddCompartment(compartment);
        vessel.Calculate(c.flow, c.throughput, Feed(0.3, 0.2, 0.0));
        EXPECT_EQ(vessel.GetResult()->area > 0.0, c.runs);
        EXPECT_EQ(compartment->GetComponent(1).GetResult().volumeTotal > 0.0, c.runs);
        if (c.runs)
        {
            EXPECT_DOUBLE_EQ(compartment->GetResult().specificFlowRate, c.flow * 1000.0 / 600.0);
        }
    }

    auto sc = std::make_shared<IEXStepConfig>();
    sc->resistivityEndPoint = 10.0;
    sc->resistivityReference = 5.0;
    sc->silicaEndPoint = 0.02;
    sc->fastRinseFlow = 8.0;
    IEXStep step(sc, std::make_shared<IEXStepResult>());
    step.CopyConfigToResult();
    EXPECT_DOUBLE_EQ(step.GetResult().resistivityEndPoint, 10.0);
    EXPECT_DOUBLE_EQ(step.GetResult().conductivityReference, 0.2);
    EXPECT_DOUBLE_EQ(step.GetResult().silicaEndPoint, 0.02);
    EXPECT_DOUBLE_EQ(step.GetResult().fastRinseReferenceValue, 0.8);
    sc->resistivityReference = 0.0;
    step.CopyConfigToResult();
    EXPECT_DOUBLE_EQ(step.GetResult().conductivityReference, 0.0);
    EXPECT_EQ(step.GetFilterCount(), 0u);
    EXPECT_THROW(step.GetFilter(1), std::out_of_range);
}

// A bed behind a filter that lets the given share of the feed's cations through.
class StepBehindAFilter : public MBStep
{
public:
    using MBStep::MBStep;
    double CationShare() const override { return share; }
    double share = 1.0;
};

// A step of two resins (each 1000 l) in a 1 m2 filter, both injected at 5 m/h and displaced with
// the given bed volumes at the flow of their injection.
struct StepFixture
{
    std::shared_ptr<StepBehindAFilter> step;

    explicit StepFixture(const std::string& mode, double cationRinseBv, double anionRinseBv)
    {
        auto sc = std::make_shared<MBStepConfig>();
        sc->regenerationType = mode;
        sc->stepType = "MB";
        sc->backwashTime = 15.0;
        sc->backwashVelocity = 10.0;
        sc->fastRinseBedVolumes = 5.0;
        step = std::make_shared<StepBehindAFilter>(sc, std::make_shared<MBStepResult>());
        auto fc = std::make_shared<IEXFilterConfig>();
        fc->diameter = 1128.38; // 1 m2
        auto filter = std::make_shared<MBFilter>(fc, std::make_shared<IEXFilterResult>());
        auto cc = std::make_shared<MBCompartmentConfig>();
        auto compartment = std::make_shared<MBCompartment>(cc, std::make_shared<MBCompartmentResult>());
        for (int k = 0; k < 2; ++k)
        {
            auto r = std::make_shared<MBComponentResult>();
            r->volumeTotal = r->volumeMax = r->volumeMin = 1000.0;
            r->cycleIonLoad = 500.0;
            compartment->GetComponents().push_back(std::make_shared<MBSacComponent>(Resin(1.0), r));
        }
        filter->GetCompartments().push_back(compartment);
        filter->Dimension(40.0);
        step->AddFilter(filter);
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

// A design that holds the bed as any ion-exchange step runs its regeneration through the step's
// calculation at the gross flow: the same programme as the bed's own call.
TEST(MbStep, RunAsAnyIonExchangeStepRegeneratesTheBed)
{
    StepFixture own("serial1", 4.0, 6.0), seen("serial1", 4.0, 6.0);
    own.step->CalculateStep(40.0);
    static_cast<IEXStep&>(*seen.step).CombineComponentResults(40.0);
    const MBStepResult& a = own.step->GetResult();
    const MBStepResult& b = seen.step->GetResult();
    ASSERT_GT(a.serviceTime, 0.0);
    for (const auto& [name, x, y] : {std::tuple{"regeneration time", a.serviceTime, b.serviceTime},
                                     std::tuple{"backwash water", a.backwashVolume, b.backwashVolume},
                                     std::tuple{"service water", a.serviceVolume, b.serviceVolume},
                                     std::tuple{"waste water", a.wasteVolume, b.wasteVolume},
                                     std::tuple{"fast rinse", a.fastRinseVolume, b.fastRinseVolume},
                                     std::tuple{"refill", a.volFill, b.volFill}})
        EXPECT_DOUBLE_EQ(x, y) << name;
    EXPECT_DOUBLE_EQ(own.step->GetStepComponent(2).block1.t, seen.step->GetStepComponent(2).block1.t);
}

TEST(MbStep, OperatingModeDecidesBlockingWaterAndRegenerationTime)
{
    for (const char* mode : {"parallel", "serial1", "serial2", "anything"})
    {
        SCOPED_TRACE(mode);
        StepFixture f(mode, 4.0, 4.0);
        f.step->CalculateStep(40.0);
        MBStepComponent& c = f.step->GetStepComponent(1);
        MBStepComponent& a = f.step->GetStepComponent(2);
        const double Ic = c.InjectionTime(), Wc = c.DisplacementTime();
        const double Ia = a.InjectionTime(), Wa = a.DisplacementTime();
        const MBStepResult& r = f.step->GetResult();
        const double base = r.backwashTime + r.settlingTime + r.tDrain + r.tMix + r.tFill + r.fastRinseTime + r.cycleTime;
        if (std::string(mode) == "parallel")
        {
            EXPECT_DOUBLE_EQ(c.block1.t + a.block1.t, 0.0);
            EXPECT_NEAR(r.serviceTime, base + std::max(Ic + Wc, Ia + Wa), 1e-9);
            // The shorter programme waits with blocking water for the longer one.
            EXPECT_NEAR(c.block2.t + a.block2.t, std::abs((Ic + Wc) - (Ia + Wa)), 1e-9);
        }
        else if (std::string(mode) == "serial1")
        {
            // The anion resin is held by blocking water during the whole acid injection.
            EXPECT_NEAR(a.block1.t, Ic, 1e-9);
            EXPECT_DOUBLE_EQ(c.block1.t, 0.0);
            EXPECT_NEAR(r.serviceTime, base + std::max(Wc, Ia + Wa) + Ic, 1e-9);
        }
        else
        {
            EXPECT_NEAR(c.block1.t, Ia, 1e-9);
            EXPECT_DOUBLE_EQ(a.block1.t, 0.0);
            EXPECT_NEAR(r.serviceTime, base + std::max(Wa, Ic + Wc) + Ia, 1e-9);
        }
        // Fast rinse at the service flow unless a flow is given; refill at a tenth of it.
        EXPECT_DOUBLE_EQ(r.fastRinseVolume, 10.0);
        EXPECT_NEAR(r.fastRinseTime, 10.0 / 40.0 * 60.0, 1e-9);
    }
}

TEST(MbStep, ConfiguredFillAndFastRinseFlowsAreUsed)
{
    StepFixture f("parallel", 4.0, 4.0);
    f.step->GetConfig().fastRinseFlow = 20.0;
    f.step->GetConfig().fastRinseReference = 2.0;
    f.step->CalculateStep(40.0);
    EXPECT_DOUBLE_EQ(f.step->GetResult().fastRinseFlow, 20.0);
    EXPECT_NEAR(f.step->GetResult().fastRinseTime, 10.0 / 20.0 * 60.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.step->GetResult().fastRinseReferenceValue, 2.0);
    EXPECT_NEAR(f.step->GetResult().tFill, f.step->GetResult().volFill / 2.0 * 60.0, 1e-9);
}

// Other families and the writers read a step's water, texts and switches through the shared
// ion-exchange step result: a mixed-bed step fills them there, from its configuration first and
// then from its calculation.
TEST(MbStep, ResultIsReadThroughTheSharedStepRecord)
{
    auto config = std::make_shared<MBStepConfig>();
    config->regenerant = "HCl";
    config->stepText2 = "bed";
    config->regenerationType = "serial1";
    config->cycleRinse = true;
    config->separateBackwash = true;
    config->neutralization = true;
    config->backwashTemperature = Temperature(25.0, Temperature::Celsius);
    config->fastRinseBedVolumes = 6.0;
    config->fastRinseFlow = 30.0;
    config->resistivityReference = 10.0;
    config->silicaReference = 0.01;
    MBStep created(config, std::make_shared<MBStepResult>());
    const IEXStepResult& first = created.GetResult();
    EXPECT_EQ(first.regenerant, "HCl");
    EXPECT_EQ(first.stepText2, "bed");
    EXPECT_EQ(first.regenerationType, "serial1");
    EXPECT_TRUE(first.cycleRinse);
    EXPECT_TRUE(first.separateBackwash);
    EXPECT_TRUE(first.neutralization);
    EXPECT_FALSE(first.dilutionDemi);
    EXPECT_DOUBLE_EQ(first.backwashTemperature.GetCelsius(), 25.0);
    EXPECT_DOUBLE_EQ(first.fastRinseBedVolumesGiven, 6.0);
    EXPECT_DOUBLE_EQ(first.fastRinseReferenceValue, 3.0); // no refill flow given: a tenth of the rinse
    EXPECT_DOUBLE_EQ(first.resistivityReference, 10.0);
    EXPECT_DOUBLE_EQ(first.conductivityReference, 0.1);
    EXPECT_DOUBLE_EQ(first.silicaReference, 0.01);

    StepFixture f("parallel", 4.0, 4.0);
    f.step->CalculateStep(40.0);
    const IEXStepResult& r = f.step->GetResult();
    EXPECT_DOUBLE_EQ(r.backwashVelocity, 10.0);
    EXPECT_NEAR(r.backwashFlow, 10.0, 1e-4); // 1 m2 at 10 m/h
    EXPECT_NEAR(r.backwashVolume, 2.5, 1e-5); // for 15 min
    EXPECT_NEAR(r.backwashBedVolumes, r.backwashVolume / 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.fastRinseFlow, 40.0);
    EXPECT_DOUBLE_EQ(r.fastRinseVolume, 10.0);
    EXPECT_DOUBLE_EQ(r.fastRinseBedVolumes, 5.0);
    EXPECT_GT(r.serviceTime, 0.0);
    EXPECT_GT(r.wasteVolume, r.backwashVolume + r.fastRinseVolume);
    EXPECT_NEAR(r.wasteBedVolumes, r.wasteVolume / 2.0, 1e-9);
    EXPECT_NEAR(r.serviceBedVolumes, r.serviceVolume / 2.0, 1e-9);
}

TEST(MbStep, WasteLoadsCarryTheExcessAcidAsItsAnion)
{
    for (const char* acid : {"HCl", "H2SO4"})
    {
        SCOPED_TRACE(acid);
        StepFixture f("parallel", 4.0, 4.0);
        f.step->GetStepComponent(1).GetConfig()->regenerant = acid;
        f.step->GetConfig().separateBackwash = true;
        Liquid L = Feed(0.0, 0.0, 0.0);
        L.meql.cl.value = 0.01;
        L.meql.so4.value = 0.01;
        f.step->CalculateWasteLoads(1000.0, L, 20.0, 0.0, {50.0, 30.0});
        const MBStepResult& r = f.step->GetResult();
        const bool hcl = std::string(acid) == "HCl";
        EXPECT_NEAR(r.amountCl, 10.0 + (hcl ? 50.0 : 0.0), 1e-9);
        EXPECT_NEAR(r.amountSo4, 10.0 + (hcl ? 0.0 : 50.0), 1e-9);
        EXPECT_NEAR(r.amountNaKNh4, 30.0, 1e-9);
        EXPECT_NEAR(r.concentrationNaKNh4, 30.0 / 20.0, 1e-9);
    }
}

// Each ion of the water lands in the one load group its kind belongs to (carbonate with half its
// equivalents), and the entries the balance keeps apart or the water does not carry as an ion in
// none: 1 meq/l of a single ion in 100 m3 gives 100 eq in its group and 0 in the seven others.
TEST(MbStep, WasteLoadGroupsTakeEachIonOnceInItsOwnGroup)
{
    enum Group
    {
        Hardness,
        Alkali,
        OtherCations,
        Chloride,
        Sulfate,
        Carbonic,
        Silica,
        OtherAnions,
        None
    };
    struct Case
    {
        int index; // storage position in the ion set
        Group group;
        double share;
    };
    const Case cases[] = {
        {0, Alkali, 1.0},       {1, Hardness, 1.0},    {2, Hardness, 1.0},    {3, Alkali, 1.0},
        {4, Hardness, 1.0},     {5, Hardness, 1.0},    {6, Alkali, 1.0},      {7, Hardness, 1.0},
        {8, Hardness, 1.0},     {9, Hardness, 1.0},    {10, OtherCations, 1}, {11, OtherCations, 1},
        {12, None, 0.0},        {13, None, 0.0},       {14, None, 0.0},       {15, None, 0.0},
        {16, Chloride, 1.0},    {17, Sulfate, 1.0},    {18, Carbonic, 0.5},   {19, Carbonic, 1.0},
        {20, OtherAnions, 1.0}, {21, OtherAnions, 1},  {22, Silica, 1.0},     {23, Carbonic, 1.0},
        {24, OtherAnions, 1.0}, {25, OtherAnions, 1},  {26, OtherAnions, 1},  {27, OtherAnions, 1},
        {28, OtherAnions, 1.0}, {29, OtherAnions, 1},  {30, None, 0.0},       {31, Carbonic, 1.0},
        {32, None, 0.0},
    };
    ASSERT_EQ(std::size(cases), static_cast<std::size_t>(Ions::Count));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Ions::EntryKey(c.index));
        StepFixture f("parallel", 4.0, 4.0);
        f.step->GetConfig().separateBackwash = true;
        Liquid L = Feed(0.0, 0.0, 0.0);
        L.meql.Entry(c.index).value = 1.0;
        f.step->CalculateWasteLoads(100.0, L, 50.0, 0.0, {0.0, 0.0});
        const MBStepResult& r = f.step->GetResult();
        const double loads[] = {r.amountTh,  r.amountNaKNh4, r.amountOtherCations, r.amountCl,
                                r.amountSo4, r.amountHco3,   r.amountSio2,         r.amountOtherAnions};
        for (int g = Hardness; g <= OtherAnions; ++g)
            EXPECT_NEAR(loads[g], g == c.group ? 100.0 * c.share : 0.0, 1e-12) << "group " << g;
        EXPECT_NEAR(r.concentrationCl, r.amountCl / 50.0, 1e-12);
    }
    // An ion given in another unit than the others cannot be added to them: the calculation
    // ends with the reason instead of a load of mixed units.
    StepFixture f("parallel", 4.0, 4.0);
    Liquid L = Feed(0.0, 0.0, 0.0);
    L.meql.mg = IonValue(1.0, "mg/l");
    try
    {
        f.step->CalculateWasteLoads(100.0, L, 50.0, 0.0, {0.0, 0.0});
        ADD_FAILURE() << "mixed units were added";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Cannot add ions with different units: meq/l vs mg/l");
    }
}

// 1000 m3 of water with 0.5 meq/l of cations (ammonium), 0.3 meq/l of chloride and 0.2 meq/l of
// bicarbonate: the bed takes up 500 eq of cations and 500 eq of anions, 200 eq of them weak.
Liquid ExchangedWater()
{
    Liquid L = Feed(0.5, 0.3, 0.2);
    L.meql.nh4.value = 0.5;
    L.meql.cl.value = 0.3;
    L.meql.hco3.value = 0.2;
    return L;
}

TEST(MbStep, NeutralisationAddsWhatTheRegenerantsLeaveFreeAndNeverANegativeAmount)
{
    struct Case
    {
        double share, acid, caustic; // share of the cations reaching the bed; eq fed
        double addedAcid, addedCaustic;
    };
    const Case cases[] = {
        {1.0, 600.0, 900.0, 300.0, 0.0}, // 100 eq free acid, 400 eq free caustic: 300 eq acid
        {1.0, 900.0, 600.0, 0.0, 100.0}, // 400 free acid, 100 free caustic, 200 weak: 100 caustic
        {1.0, 650.0, 600.0, 0.0, 0.0},   // 150 free acid within the 200 of the weak anions
        {1.0, 750.0, 740.0, 0.0, 0.0},   // 250 free acid, 240 free caustic: nothing, not -190
        {0.1, 600.0, 700.0, 0.0, 150.0}, // behind a primary filter only 50 eq of cations arrive
        {1.0, 600.0, 700.0, 100.0, 0.0}, // the same regenerants on the full water
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.acid << " " << c.caustic);
        StepFixture f("parallel", 4.0, 4.0);
        f.step->GetConfig().neutralization = true;
        f.step->share = c.share;
        f.step->GetStepComponent(1).fed = c.acid;
        f.step->GetStepComponent(2).fed = c.caustic;
        const auto [A, C] = f.step->CalculateNeutralisation(1000.0, 900.0, ExchangedWater());
        EXPECT_NEAR(A, c.acid + c.addedAcid, 1e-9);
        EXPECT_NEAR(C, c.caustic + c.addedCaustic, 1e-9);
        EXPECT_NEAR(f.step->GetStepComponent(1).rbDelta, c.addedAcid * 0.03646, 1e-9);
        EXPECT_NEAR(f.step->GetStepComponent(2).rbDelta, c.addedCaustic * 0.04, 1e-9);
        EXPECT_NEAR(f.step->GetStepComponent(1).mNeutral, c.acid + c.addedAcid, 1e-9);
    }
    // Switched off, the regenerants pass as they are.
    StepFixture f("parallel", 4.0, 4.0);
    f.step->GetStepComponent(1).fed = 600.0;
    f.step->GetStepComponent(2).fed = 900.0;
    const auto [A, C] = f.step->CalculateNeutralisation(1000.0, 900.0, ExchangedWater());
    EXPECT_DOUBLE_EQ(A, 600.0);
    EXPECT_DOUBLE_EQ(C, 900.0);
    EXPECT_DOUBLE_EQ(f.step->GetStepComponent(1).rbDelta, 0.0);
}

TEST(MbStep, WasteCarriesTheCationsThatReachTheBedAndTheBackwashWaterOnce)
{
    struct Case
    {
        double share;
        bool demineralisedBackwash;
        double water; // m3 whose ions reach the waste
    };
    // The fixture's backwash: 10 m/h on 1 m2 for 15 min = 2.5 m3.
    const Case cases[] = {{1.0, true, 1000.0}, {1.0, false, 1002.5}, {0.02, true, 1000.0}, {0.02, false, 1002.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.demineralisedBackwash);
        StepFixture f("parallel", 4.0, 4.0);
        f.step->GetConfig().separateBackwash = c.demineralisedBackwash;
        f.step->share = c.share;
        f.step->CalculateStep(40.0);
        ASSERT_NEAR(f.step->GetResult().backwashVolume, 2.5, 1e-5);
        f.step->CalculateWasteLoads(1000.0, ExchangedWater(), 20.0, f.step->GetResult().backwashVolume, {600.0, 900.0});
        const MBStepResult& r = f.step->GetResult();
        // The fixture's area is 1 m2 within 2e-6.
        const double water = c.demineralisedBackwash ? 1000.0 : 1000.0 + r.backwashVolume;
        ASSERT_NEAR(water, c.water, 1e-5);
        EXPECT_NEAR(r.amountNaKNh4, 0.5 * c.share * water + 900.0, 1e-9);
        EXPECT_NEAR(r.amountCl, 0.3 * water + 600.0, 1e-9);
        EXPECT_NEAR(r.amountHco3, 0.2 * water, 1e-9);
        // The backwash water of a filter ahead of the bed (1.5 m3, done with the same water) goes
        // to the same drain: its ions are counted with the plant's backwash, once; the
        // concentrations are those in the plant's waste water.
        f.step->CalculateWasteLoads(1000.0, ExchangedWater(), 30.0, f.step->GetResult().backwashVolume + 1.5, {600.0, 900.0});
        const double plant = c.demineralisedBackwash ? 1000.0 : 1000.0 + r.backwashVolume + 1.5;
        EXPECT_NEAR(r.amountHco3, 0.2 * plant, 1e-9);
        EXPECT_NEAR(r.concentrationHco3, 0.2 * plant / 30.0, 1e-9);
    }
}

TEST(MbStep, EndPointsInBothFormsAndTheirStatusAgainstTheReferences)
{
    struct Case
    {
        bool conductivityGiven;
        double wqlf, wqws, sio2;
        double expectLf, expectWs;
        int conductivity, resistivity, silica;
    };
    // References: 10 MOhm cm (0.1 uS/cm) and 20 ug/l silica.
    const Case cases[] = {
        {false, 0.5, 10.0, 20.0, 0.1, 10.0, 1, 1, 1},   // on the references
        {true, 0.2, 10.0, 30.0, 0.2, 5.0, 0, 0, 0},     // conductivity given: worse than them
        {false, 0.0, 12.5, 10.0, 0.08, 12.5, 2, 2, 2},  // better
        {false, 0.0, 9.95, 20.1, 1.0 / 9.95, 9.95, 1, 1, 1}, // within 1 %
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wqlf << " " << c.wqws);
        auto sc = std::make_shared<MBStepConfig>();
        sc->conductivityEndPointChanged = c.conductivityGiven;
        sc->conductivityEndPoint = c.wqlf;
        sc->resistivityEndPoint = c.wqws;
        sc->silicaEndPoint = c.sio2;
        sc->resistivityReference = 10.0;
        sc->conductivityReference = 0.1;
        sc->silicaReference = 20.0;
        MBStep step(sc, std::make_shared<MBStepResult>());
        step.CheckLimits();
        const MBStepResult& r = step.GetResult();
        EXPECT_NEAR(r.conductivityEndPoint, c.expectLf, 1e-12);
        EXPECT_NEAR(r.resistivityEndPoint, c.expectWs, 1e-12);
        EXPECT_DOUBLE_EQ(r.silicaEndPoint, c.sio2);
        EXPECT_EQ(r.conductivityStatus, c.conductivity);
        EXPECT_EQ(r.resistivityStatus, c.resistivity);
        EXPECT_EQ(r.silicaStatus, c.silica);
    }
}

// The bed's end points follow the rule of every ion-exchange step: a reference taken as end
// point stands in the configuration and the result.
TEST(MbStep, ReferenceTakenAsEndPointStandsLikeAnyStepsEndPoint)
{
    auto sc = std::make_shared<MBStepConfig>();
    sc->conductivityEndPoint = 0.5;
    sc->conductivityReference = 0.1;
    sc->resistivityReference = 10.0;
    sc->useConductivityReference = true;
    MBStep step(sc, std::make_shared<MBStepResult>());
    step.CheckLimits();
    EXPECT_DOUBLE_EQ(sc->conductivityEndPoint, 0.1);
    EXPECT_DOUBLE_EQ(step.GetResult().conductivityEndPoint, 0.1);
    EXPECT_DOUBLE_EQ(step.GetResult().resistivityEndPoint, 10.0);
    EXPECT_EQ(step.GetResult().conductivityStatus, 1);
}

// Seen as an ion-exchange step, the bed step counts and hands out the filters it holds.
TEST(MbStep, CountsItsFiltersAsAnyIonExchangeStep)
{
    MBStep step(std::make_shared<MBStepConfig>(), std::make_shared<MBStepResult>());
    std::vector<std::shared_ptr<MBFilter>> filters;
    for (int i = 0; i < 2; ++i)
    {
        filters.push_back(
            std::make_shared<MBFilter>(std::make_shared<IEXFilterConfig>(), std::make_shared<IEXFilterResult>()));
        step.AddFilter(filters.back());
    }
    const IEXStep& base = step;
    EXPECT_EQ(base.GetFilterCount(), 2u);
    EXPECT_EQ(&static_cast<IEXStep&>(step).GetFilter(2), filters[1].get());
    EXPECT_EQ(step.GetFilters().size(), 2u);
}

TEST(MbStep, BackwashFillsTheFreeboardAndStopsWithoutOne)
{
    auto cc = std::make_shared<MBCompartmentConfig>();
    MBCompartment compartment(cc, std::make_shared<MBCompartmentResult>());
    EXPECT_DOUBLE_EQ(compartment.CalculateBackwashVelocity(20.0, 1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(compartment.CalculateBackwashVelocity(20.0, 0.0, 500.0), 0.0);
}

} // namespace
