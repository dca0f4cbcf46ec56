#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <vneengine/Multistep.h>

#include "LineFixtures.h"

namespace
{

VEMSStepConfig MakeMSStep(VEMSLoadKind kind, double capacity, const std::string& regenerant, double rmb)
{
    VEMSStepConfig s;
    s.regenerant = regenerant;
    s.conductivityEndPoint = s.conductivityReference = 5.0;
    s.silicaEndPoint = s.silicaReference = 0.02;
    s.fastRinseBedVolumes = 3.0;
    s.conductivityEndPointChanged = true; // the conductivity end point sets the resistivity
    s.backwashTemperature = Temperature(20.0, Temperature::Celsius);
    s.runTimeValue = 1.0;
    VEMSCompartmentConfig cc;
    cc.loadKind = kind;
    cc.inertHeight = 100.0;
    cc.inertPressureDropFactor = 1.0;
    cc.freeboardHeight = 300.0;
    cc.cylinderRoundingStep = 100.0;
    IEXComponentConfig rc;
    rc.resinType = kind == VEMSLoadKind::Cation ? "SAC" : "SBA";
    rc.resinName = rc.resinType + "-MS";
    rc.initialCapacity = capacity;
    rc.safetyFactor = 1.0;
    rc.swelling = kind == VEMSLoadKind::Cation ? 7.0 : 20.0;
    rc.volumeRoundingStep = 25.0;
    s.compartments.push_back(std::make_shared<VEMSCompartment>(cc, rc));
    auto sc = std::make_shared<VEMSStepComponentConfig>();
    sc->regenerant = regenerant;
    sc->specificConsumption = rmb;
    sc->regenerantMolarMass = regenerant == "HCl" ? 36.46 : 40.0;
    sc->stockConcentration = regenerant == "HCl" ? 30.0 : 50.0;
    sc->concentration1 = regenerant == "HCl" ? 5.0 : 4.0;
    sc->portion1 = 100.0;
    sc->injectionVelocity1 = 5.0;
    sc->slowRinseBedVolumes = 2.0;
    sc->blockVelocity1 = 2.0;
    s.stepComponents.push_back(std::make_shared<VEMSStepComponent>(sc));
    s.runTime = 12.0;
    s.CopyConfigToResult();
    return s;
}

VEFilterConfig Vessel()
{
    VEFilterConfig f = vetest::MakeStep(true, 1.4, 90.0)->filters.front();
    f.compartments.clear();
    return f;
}

VEMSConfig Config(double flow)
{
    VEMSConfig c;
    c.grossFlow = LinkedValue(flow, 0);
    c.runTime = LinkedValue(12.0, 0);
    c.grossThroughput = LinkedValue(0.0, 1);
    return c;
}

TEST(Multistep, TwoStepLineSolvesChambersVesselAndWater)
{
    std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                      MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
    VEMSDesign d(Config(50.0), steps, Vessel(), nullptr, nullptr);
    d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    d.Calculate();
    const VEMSDesignResult& r = d.GetResult();
    EXPECT_DOUBLE_EQ(r.grossThroughput.value, 600.0);
    const Liquid& L = d.GetLiquid();
    for (std::size_t i = 0; i < 2; ++i)
    {
        const VEMSStepConfig& s = d.GetSteps()[i];
        const VEMSComponentResult& c = *s.FirstCompartment().GetComponent().GetResult();
        SCOPED_TRACE(i);
        // Load: the cation sum for the first chamber, the anion sum for the second.
        EXPECT_DOUBLE_EQ(c.ionLoad, i == 0 ? L.gsc : L.gsa);
        EXPECT_DOUBLE_EQ(c.ionAmount, 600.0 * c.ionLoad);
        // Capacity x volume carries the cycle's load, one rounding step less would not.
        EXPECT_GE(c.operatingCapacity * c.volumeTotal, c.ionAmount);
        EXPECT_LT(c.operatingCapacity * (c.volumeTotal - 25.0), c.ionAmount);
        EXPECT_DOUBLE_EQ(std::fmod(c.volumeTotal, 25.0), 0.0);
        // Forms and bed heights over the vessel's final area.
        const double A = d.GetVessel().result.filter.area;
        ASSERT_GT(A, 0.0);
        EXPECT_NEAR(c.heightMax, c.volumeMax / A, 1e-9);
        const VEMSCompartmentResult& cr = s.FirstCompartment().GetResult();
        EXPECT_DOUBLE_EQ(std::fmod(cr.cylinderHeight, 100.0), 0.0);
        EXPECT_GE(cr.freeboard, 300.0 - 1e-9);
        EXPECT_NEAR(cr.inertVolume, 100.0 * A, 1e-9);
        // Regeneration and water of the step.
        EXPECT_GT(s.StepComponent().GetResult()->totalAmount, 0.0);
        EXPECT_GT(s.result->serviceVolume, 0.0);
        EXPECT_LT(s.result->serviceVolume, 0.1 * 600.0);
        EXPECT_GT(s.result->block1.volume, 0.0);
    }
    // The vessel stacks the chambers.
    const auto& s = d.GetSteps();
    EXPECT_DOUBLE_EQ(d.GetVessel().result.filter.cylinderHeight,
                     s[0].FirstCompartment().GetResult().cylinderHeight +
                         s[1].FirstCompartment().GetResult().cylinderHeight);
    EXPECT_NEAR(r.netThroughput, 600.0 - s[0].result->serviceVolume - s[1].result->serviceVolume, 1e-9);
    EXPECT_NEAR(r.netFlow, r.netThroughput / 12.0, 1e-9);
    // HCl: the excess acid of the waste water is chloride.
    EXPECT_GT(s[0].result->concentrationCl, 0.0);
    EXPECT_FALSE(d.GetMessageManager().GetAllActiveMessageTexts().empty());
}

// A multistep line's result carries what its configuration hands through, as every ion-exchange
// design's does: the flag, the ten texts in one row, the integers crossed over and the text block.
TEST(Multistep, ResultCarriesTheHandedThroughTextsAndIntegers)
{
    std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                      MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
    VEMSConfig config = Config(50.0);
    config.configurationFlag = true;
    config.firstTexts[6] = "seventh";
    config.furtherTexts[0] = "eighth";
    config.firstInteger = 4;
    config.secondInteger = 9;
    config.texts.last[0] = "block";
    VEMSDesign d(config, steps, Vessel(), nullptr, nullptr);
    d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    d.Calculate();
    const VEMSDesignResult& r = d.GetResult();
    EXPECT_TRUE(r.configurationFlag);
    EXPECT_EQ(r.handedTexts[6], "seventh");
    EXPECT_EQ(r.handedTexts[7], "eighth");
    EXPECT_EQ(r.firstInteger, 9);
    EXPECT_EQ(r.secondInteger, 4);
    EXPECT_EQ(r.texts.last[0], "block");
}

TEST(Multistep, ThirdStepTakesTheFirstStepsTargetAndCostsAreWorkedOut)
{
    std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "H2SO4", 90.0),
                                      MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0),
                                      MakeMSStep(VEMSLoadKind::Polisher, 0.5, "HCl", 50.0)};
    steps[0].conductivityEndPoint = 3.675;
    steps[2].runTime = 0.0; // taken from the chamber's run time
    VEMSDesign d(Config(50.0), steps, Vessel(), nullptr, nullptr);
    d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    d.Calculate();
    const VEMSStepConfig& third = d.GetSteps()[2];
    const VEMSComponentResult& c = *third.FirstCompartment().GetComponent().GetResult();
    EXPECT_NEAR(c.ionLoad, 0.01, 1e-12); // 3.675 x 2/3 / 245
    EXPECT_GT(third.runTime, 0.0);
    // Sulfuric acid: the excess goes into sulfate.
    EXPECT_GT(d.GetSteps()[0].result->concentrationSo4, 0.0);
    EXPECT_EQ(d.GetSteps()[0].result->concentrationCl,
              d.GetSteps()[0].result->amountCl /
                  (d.GetSteps()[0].result->wasteVolume + d.GetSteps()[1].result->wasteVolume));
    EXPECT_DOUBLE_EQ(d.GetResult().inertVolumeTotal, std::ceil(d.GetResult().inertVolumeTotal));
}

// The cation and anion chambers run the vessel's completed cycle, into which their net flow
// divides; their results keep the run time they were built with, which is the one their builder
// chose for them.
TEST(Multistep, ChambersRunTheVesselsCycleAndKeepTheRunTimeTheyWereBuiltWith)
{
    struct Case
    {
        const char* what;
        double grossVolume; // m3 per cycle typed at 50 m3/h; 0: the 12 h run time stands
        double vesselRunTime;
    };
    const Case cases[] = {{"run time given", 0.0, 12.0}, {"gross volume given", 500.0, 10.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                          MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
        VEMSConfig config = Config(50.0);
        if (c.grossVolume > 0.0)
        {
            config.grossThroughput = LinkedValue(c.grossVolume, 0);
            config.runTime = LinkedValue(0.0, 1);
        }
        VEMSDesign d(config, steps, Vessel(), nullptr, nullptr);
        d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
        d.Calculate();
        EXPECT_DOUBLE_EQ(d.GetResult().runTime.value, c.vesselRunTime);
        for (const VEMSStepConfig& s : d.GetSteps())
        {
            EXPECT_DOUBLE_EQ(s.runTime, c.vesselRunTime);
            EXPECT_DOUBLE_EQ(s.result->runTime, 12.0);
            EXPECT_DOUBLE_EQ(s.result->throughput, 50.0 * c.vesselRunTime);
            EXPECT_NEAR(s.result->netFlow, s.result->netVolume / c.vesselRunTime, 1e-9);
        }
    }
}

// A neutralized vessel spreads each chamber's neutralized regenerant over the net water of the
// cycle just calculated: the net throughput is formed before the waste water is neutralized, so
// the figure per m3 is not left at 0 (nor taken over a net throughput of an earlier run).
TEST(Multistep, NeutralizedRegenerantIsSpreadOverTheNetWaterOfTheCycle)
{
    for (const bool neutralize : {false, true})
    {
        SCOPED_TRACE(neutralize);
        std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                          MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
        steps[0].neutralization = neutralize;
        VEMSDesign d(Config(50.0), steps, Vessel(), nullptr, nullptr);
        d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
        d.Calculate();
        const double net = d.GetResult().netThroughput;
        ASSERT_GT(net, 0.0);
        for (const VEMSStepConfig& s : d.GetSteps())
        {
            const IEXStepComponent& sc = s.StepComponent();
            const double M = sc.GetConfig()->regenerantMolarMass;
            const VEMSStepResult& r = *s.result;
            // Without neutralizing chemical the equivalents are the regenerant's own.
            EXPECT_GE(r.regenerantEquivalents, sc.GetResult()->totalAmount / M - 1e-12);
            EXPECT_NEAR(r.neutralizedAmount, r.regenerantEquivalents * M, 1e-9);
            EXPECT_GT(r.specificNeutralized, 0.0);
            EXPECT_NEAR(r.specificNeutralized, r.neutralizedAmount / net, 1e-12);
            if (!neutralize)
            {
                EXPECT_DOUBLE_EQ(r.neutralizingAmount, 0.0);
            }
        }
    }
}

TEST(Multistep, BadInputFailsWithAReason)
{
    std::vector<VEMSStepConfig> one{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0)};
    VEMSDesign d1(Config(50.0), one, Vessel(), nullptr, nullptr);
    d1.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    EXPECT_THROW(d1.Calculate(), std::invalid_argument);

    std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                      MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
    steps[1].compartments.clear();
    VEMSDesign d2(Config(50.0), steps, Vessel(), nullptr, nullptr);
    d2.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    try
    {
        d2.Calculate();
        FAIL() << "step without chamber accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("chamber"), std::string::npos);
    }
    Liquid water;
    water.gsc = 3.0;
    EXPECT_THROW(SelectCompartmentLoad(water, 1.0, static_cast<VEMSLoadKind>(7)), std::bad_variant_access);
    EXPECT_DOUBLE_EQ(SelectCompartmentLoad(water, 1.0, VEMSLoadKind::Cation), 3.0);
}

// The vessel runs on the gross flow a single line would take from the same figures: the flow
// entered, the one the throughput and the run time complete it to when both were entered, or the
// feed's; a flow left open beside a run time nobody entered is not made up from that run time,
// and the line is refused for want of a flow.
TEST(Multistep, GrossFlowFollowsTheSingleLinesRule)
{
    struct Case
    {
        const char* what;
        LinkedValue flow, throughput, time;
        bool flowGiven;
        double feedFlow;
        double expected; // 0: refused
    };
    const Case cases[] = {
        {"entered flow", LinkedValue(50.0, 0), LinkedValue(0.0, 1), LinkedValue(12.0, 0), true, 40.0, 50.0},
        {"completed from 600 m3 over 12 h, 80 m3/h held", LinkedValue(80.0, 1), LinkedValue(600.0, 0),
         LinkedValue(12.0, 0), true, 40.0, 50.0},
        {"taken from the feed", LinkedValue(0.0, 1), LinkedValue(600.0, 0), LinkedValue(12.0, 0), false, 40.0, 40.0},
        {"open flow beside a run time not entered", LinkedValue(0.0, 1), LinkedValue(600.0, 0),
         LinkedValue(12.0, 1), true, 40.0, 0.0},
        {"flow entered as 0", LinkedValue(0.0, 0), LinkedValue(600.0, 0), LinkedValue(12.0, 1), true, 40.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                          MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
        VEMSConfig config = Config(0.0);
        config.grossFlow = c.flow;
        config.grossThroughput = c.throughput;
        config.runTime = c.time;
        config.grossFlowGiven = c.flowGiven;
        VEMSDesign d(config, steps, Vessel(), nullptr, nullptr);
        d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(c.feedFlow)));
        if (c.expected == 0.0)
        {
            EXPECT_THROW(d.Calculate(), std::invalid_argument);
            continue;
        }
        d.Calculate();
        EXPECT_DOUBLE_EQ(d.GetResult().grossFlow.value, c.expected);
        EXPECT_GT(d.GetResult().netThroughput, 0.0);
    }
}

} // namespace

// A chamber's records are the ion-exchange compartment and resin records: held through them and
// found again by their run-time type; what the chamber takes from them starts empty, its own
// count at one chamber and its load that of the anion step until the builder says otherwise.
TEST(VEMSRecords, ChamberRecordsAreTheIonExchangeRecords)
{
    static_assert(std::is_base_of_v<IEXCompartmentConfig, VEMSCompartmentConfig>);
    static_assert(std::is_base_of_v<IEXCompartmentResult, VEMSCompartmentResult>);
    static_assert(std::is_base_of_v<IEXComponentResult, VEMSComponentResult>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, VEMSComponentCalculateInput>);
    const VEMSCompartmentConfig chamber;
    EXPECT_EQ(chamber.loadKind, VEMSLoadKind::Anion);
    EXPECT_EQ(chamber.count, 1);
    EXPECT_DOUBLE_EQ(chamber.freeboardRatio, 0.0);
    EXPECT_DOUBLE_EQ(chamber.inertHeight, 0.0);
    std::shared_ptr<IEXComponentResult> resin = std::make_shared<VEMSComponentResult>();
    EXPECT_TRUE(resin->resinName.empty());
    EXPECT_DOUBLE_EQ(resin->volumeTotal, 0.0);
    EXPECT_NE(std::dynamic_pointer_cast<VEMSComponentResult>(resin), nullptr);
}

// A new chamber's result holds what the chamber was given: its freeboard (ratio and height), its
// cover height and its compartment count, before anything is calculated.
TEST(VEMSRecords, NewChamberResultKeepsWhatTheChamberWasGiven)
{
    VEMSCompartmentConfig config;
    config.freeboardRatio = 45.0;
    config.freeboardHeight = 320.0;
    config.coverHeight = 150.0;
    config.compartmentCount = 2;
    config.count = 3;
    IEXComponentConfig resin;
    resin.resinType = "SAC";
    const VEMSCompartment chamber(config, resin);
    const VEMSCompartmentResult& r = chamber.GetResult();
    EXPECT_DOUBLE_EQ(r.freeboardRatioGiven, 45.0);
    EXPECT_DOUBLE_EQ(r.freeboardHeightGiven, 320.0);
    EXPECT_DOUBLE_EQ(r.coverHeight, 150.0);
    EXPECT_EQ(r.compartmentCount, 2);
    EXPECT_EQ(r.count, 3);
    EXPECT_DOUBLE_EQ(r.cylinderHeight, 0.0);
    EXPECT_DOUBLE_EQ(r.freeboard, 0.0);
}

// A copied step shares its chamber and its regeneration with the step it was copied from, but
// holds a result of its own: a calculation of one leaves the other's figures as they were.
TEST(VEMSRecords, CopiedStepSharesItsChamberButNotItsResult)
{
    const VEMSStepConfig step = MakeMSStep(VEMSLoadKind::Cation, 1.2, "HCl", 80.0);
    step.result->throughput = 40.0;
    for (const bool assign : {false, true})
    {
        SCOPED_TRACE(assign);
        VEMSStepConfig copy = MakeMSStep(VEMSLoadKind::Anion, 0.8, "NaOH", 60.0);
        if (assign)
            copy = step;
        else
            copy = VEMSStepConfig(step);
        ASSERT_EQ(copy.compartments.size(), 1u);
        EXPECT_EQ(copy.compartments.front(), step.compartments.front());
        ASSERT_EQ(copy.stepComponents.size(), 1u);
        EXPECT_EQ(copy.stepComponents.front(), step.stepComponents.front());
        EXPECT_EQ(copy.regenerant, "HCl");
        ASSERT_NE(copy.result, nullptr);
        EXPECT_DOUBLE_EQ(copy.result->throughput, 40.0);
        copy.result->throughput = 55.0;
        EXPECT_DOUBLE_EQ(step.result->throughput, 40.0);
    }
}

// A new chamber resin carries what its configuration gives it before any calculation: its names,
// margin, swelling, pressure-drop coefficient and the capacities typed by hand, kept apart from
// the operating capacity, which only the calculation works out.
TEST(VEMSRecords, NewChamberResinCarriesItsConfiguration)
{
    auto config = std::make_shared<IEXComponentConfig>();
    config->resinType = "SBA";
    config->resinName = "SBA gel 1";
    config->safetyFactor = 1.25;
    config->swelling = 20.0;
    config->pressureDropCoefficient = 1.4;
    config->initialCapacity = 2.0;
    config->initialSilicaCapacity = 0.3;
    config->initialA3Sio2Capacity = 0.4;
    const VEMSComponent resin(config);
    const VEMSComponentResult& r = *resin.GetResult();
    EXPECT_EQ(r.resinType, "SBA");
    EXPECT_EQ(r.resinName, "SBA gel 1");
    EXPECT_DOUBLE_EQ(r.safetyFactor, 1.25);
    EXPECT_DOUBLE_EQ(r.swelling, 20.0);
    EXPECT_DOUBLE_EQ(r.pressureDropCoefficient, 1.4);
    EXPECT_DOUBLE_EQ(r.givenCapacity, 2.0);
    EXPECT_DOUBLE_EQ(r.givenSilicaCapacity, 0.3);
    EXPECT_DOUBLE_EQ(r.givenA3Sio2Capacity, 0.4);
    EXPECT_DOUBLE_EQ(r.operatingCapacity, 0.0);
}

// A multistep regeneration component holds records of the multistep types and starts its result
// from the configuration: the second portion is the rest of the first unless it is negative.
TEST(VEMSRecords, RegenerationComponentStartsItsOwnResultFromItsConfiguration)
{
    struct Case
    {
        double portion1, portion2, expectedPortion2;
    };
    for (const Case& c : {Case{30.0, 10.0, 70.0}, Case{30.0, -1.0, -1.0}})
    {
        SCOPED_TRACE(c.portion2);
        auto config = std::make_shared<VEMSStepComponentConfig>();
        config->text1 = "SAC";
        config->regenerant = "HCl";
        config->specificConsumption = 90.0;
        config->injectionVelocity1 = 5.0;
        config->portion1 = c.portion1;
        config->portion2 = c.portion2;
        config->progressive = true;
        config->slowRinseBedVolumes = 2.0;
        config->blockVelocity1 = 3.0;
        const VEMSStepComponent component(config);
        const auto result = std::dynamic_pointer_cast<VEMSStepComponentResult>(component.GetResult());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->text1, "SAC");
        EXPECT_EQ(result->text2, "HCl");
        EXPECT_DOUBLE_EQ(result->specificConsumption, 90.0);
        EXPECT_DOUBLE_EQ(result->injection[0].velocity, 5.0);
        EXPECT_DOUBLE_EQ(result->portion1, c.portion1);
        EXPECT_DOUBLE_EQ(result->portion2, c.expectedPortion2);
        EXPECT_DOUBLE_EQ(result->configuredPortion2, c.portion2);
        EXPECT_TRUE(result->progressive);
        EXPECT_DOUBLE_EQ(result->slowRinseBedVolumesInput, 2.0);
        const auto held = std::dynamic_pointer_cast<VEMSStepComponentConfig>(component.GetConfig());
        ASSERT_NE(held, nullptr);
        EXPECT_DOUBLE_EQ(held->blockVelocity1, 3.0);
    }
}

namespace
{

// A component whose records were swapped for the framework's plain ones.
class PlainRecordsRegeneration : public VEMSStepComponent
{
public:
    using VEMSStepComponent::VEMSStepComponent;
    void UsePlainConfig() { m_config = std::make_shared<IEXStepComponentConfig>(); }
    void UsePlainResult() { m_result = std::make_shared<IEXStepComponentResult>(); }
};

} // namespace

// The multistep component gives its records only as the multistep types: a plain record of the
// framework is none, not one read as the multistep record.
TEST(VEMSRecords, RegenerationComponentGivesNoPlainRecord)
{
    PlainRecordsRegeneration component(std::make_shared<VEMSStepComponentConfig>());
    component.UsePlainConfig();
    EXPECT_EQ(component.GetConfig(), nullptr);
    EXPECT_NE(component.GetResult(), nullptr);
    component.UsePlainResult();
    EXPECT_EQ(component.GetResult(), nullptr);
}

namespace
{

// True when the member the derived record names is the one declared in Base, not a field of the
// same name that hides it.
template <class Base, class T, class C>
constexpr bool DeclaredIn(T C::*)
{
    return std::is_same_v<Base, C>;
}

} // namespace

// The waste-water loads of a chamber go into its result beside what the run worked out there:
// its cycle rinse, fast rinse, backwash and run time stay as they are.
TEST(VEMSRecords, WasteLoadsLeaveTheChambersOtherFigures)
{
    VEMSStepConfig s = MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0);
    s.cycleRinse = true;
    s.cycleRinseTime = 15.0;
    s.runTime = 0.0;
    VEMSStepResult& r = *s.result;
    r.cycleTime = 15.0;
    r.cycleFlow = 20.0;
    r.fastRinseFlow = 3.5;
    r.fastRinseVelocity = 7.0;
    r.backwashVelocity = 11.0;
    r.runTime = 12.0;
    Liquid L;
    L.meql = Ions("meq/l");
    L.meql.ca.value = 2.0;
    L.meql.cl.value = 1.5;
    s.CalculateIonLoads(L, false, 100.0, 0.0, 50.0);
    EXPECT_DOUBLE_EQ(r.amountTh, 200.0);
    EXPECT_DOUBLE_EQ(r.amountCl, 150.0);
    EXPECT_DOUBLE_EQ(r.concentrationCl, 3.0);
    EXPECT_EQ((std::array<double, 6>{r.cycleTime, r.cycleFlow, r.fastRinseFlow, r.fastRinseVelocity,
                                     r.backwashVelocity, r.runTime}),
              (std::array<double, 6>{15.0, 20.0, 3.5, 7.0, 11.0, 12.0}));
}

// A chamber's result starts with what the chamber was built with: besides its regenerant,
// cycle rinse, backwash and end points, its backwash temperature, its cycle-rinse switch, its
// texts and its fast-rinse inputs.
TEST(VEMSRecords, ChamberStartsItsResultWithItsBackwashTemperatureSwitchAndTexts)
{
    VEMSStepConfig s = MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0);
    s.backwashTemperature = MakeCelsius(18.0);
    s.cycleRinse = true;
    s.stepText4 = "four";
    s.stepText2 = "two";
    s.regenerationType = "counter";
    s.fastRinseVelocity = 14.0;
    s.fastRinseFlow = 30.0;
    s.CopyConfigToResult();
    const VEMSStepResult& r = *s.result;
    EXPECT_DOUBLE_EQ(r.backwashTemperature.GetCelsius(), 18.0);
    EXPECT_TRUE(r.cycleRinse);
    EXPECT_EQ((std::array<std::string, 4>{r.regenerant, r.stepText4, r.stepText2, r.regenerationType}),
              (std::array<std::string, 4>{"HCl", "four", "two", "counter"}));
    EXPECT_DOUBLE_EQ(r.runTime, 12.0);
    EXPECT_EQ((std::array<double, 2>{r.fastRinseVelocity, r.fastRinseFlow}), (std::array<double, 2>{14.0, 30.0}));
}

TEST(VEMSRecords, StepResultsHoldEachValueOnceInTheSharedStepRecord)
{
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::regenerant));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::serviceTime));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::serviceVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::wasteVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::backwashVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::cycleRinse));
    static_assert(DeclaredIn<IEXStepResult>(&VEStepResult::cycleTime));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::backwashVelocity));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::backwashFlow));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::backwashTime));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::settlingTime));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::totalVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::fastRinseVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::cycleVolume));
    static_assert(DeclaredIn<IEXStepResult>(&VEMSStepResult::resistivityReference));

    // A two-step vessel, the cation chamber with a cycle rinse of 20 m3/h for 15 min.
    std::vector<VEMSStepConfig> steps{MakeMSStep(VEMSLoadKind::Cation, 1.4, "HCl", 90.0),
                                      MakeMSStep(VEMSLoadKind::Anion, 0.7, "NaOH", 80.0)};
    steps[0].cycleRinse = true;
    steps[0].cycleRinseFlow = 20.0;
    steps[0].cycleRinseTime = 15.0;
    steps[0].resistivityReference = 0.2;
    steps[0].CopyConfigToResult();
    // The anion chamber is backwashed at 6 m3/h for 10 min.
    steps[1].result->backwashFlow = 6.0;
    steps[1].result->backwashTime = 10.0;
    VEMSDesign d(Config(50.0), steps, Vessel(), nullptr, nullptr);
    d.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(50.0)));
    d.Calculate();
    const double A = d.GetVessel().result.filter.area;
    ASSERT_GT(A, 0.0);
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const VEMSStepConfig& s = d.GetSteps()[i];
        const IEXStepResult& r = *s.result;
        const VEMSComponentResult& c = *s.FirstCompartment().GetComponent().GetResult();
        ASSERT_GT(c.volumeTotal, 0.0);
        EXPECT_DOUBLE_EQ(r.totalVolume, c.volumeTotal);
        EXPECT_DOUBLE_EQ(r.resistivityReference, s.resistivityReference);
        EXPECT_DOUBLE_EQ(r.conductivityReference, s.resistivityReference > 0.0 ? 1.0 / s.resistivityReference : 0.0);
        EXPECT_DOUBLE_EQ(r.silicaReference, s.silicaReference);
        // The fast rinse: its bed volumes of the delivered resin at the slow rinse's velocity.
        EXPECT_DOUBLE_EQ(r.fastRinseVolume, c.volumeDelivered / 1000.0 * s.fastRinseBedVolumes);
        EXPECT_GT(r.fastRinseTime, 0.0);
        EXPECT_DOUBLE_EQ(r.fastRinseFlow, r.fastRinseVelocity * A);
        EXPECT_DOUBLE_EQ(r.fastRinseBedVolumes, r.fastRinseVolume / (c.volumeTotal / 1000.0));
        // The cycle rinse of the cation chamber only.
        const bool rinse = i == 0;
        EXPECT_DOUBLE_EQ(r.cycleTime, rinse ? 15.0 : 0.0);
        EXPECT_DOUBLE_EQ(r.cycleVolume, rinse ? 5.0 : 0.0);
        EXPECT_DOUBLE_EQ(r.cycleBedVolumes, rinse ? 5.0 / (c.volumeTotal * 0.001) : 0.0);
        EXPECT_DOUBLE_EQ(r.cycleVelocity, rinse ? 20.0 / A : 0.0);
        EXPECT_DOUBLE_EQ(r.serviceBedVolumes, r.serviceVolume / c.volumeTotal * 1000.0);
        // The fast rinse asked for and the backwash water are kept in the step's own fields.
        EXPECT_DOUBLE_EQ(r.fastRinseBedVolumesGiven, 3.0);
        const double backwash = i == 1 ? 1.0 : 0.0;
        EXPECT_DOUBLE_EQ(r.backwashVolume, backwash);
        EXPECT_DOUBLE_EQ(r.backwashBedVolumes, backwash / (c.volumeTotal * 0.001));
        EXPECT_GE(r.wasteVolume, backwash + r.fastRinseVolume);
    }
    // The line's regeneration time leaves out the cation chamber's cycle rinse.
    EXPECT_DOUBLE_EQ(d.GetResult().ownWaterTime,
                     d.GetSteps()[0].result->serviceTime + d.GetSteps()[1].result->serviceTime - 15.0);
}

namespace
{

// A chamber resin whose volume search is replaced by a fixed volume.
class FixedVolumeResin : public VEMSComponent
{
public:
    FixedVolumeResin(std::shared_ptr<IEXComponentConfig> config, double volume)
        : VEMSComponent(std::move(config)), m_volume(volume)
    {
    }
    double CalculateTotalVolume(const IEXComponentCalculateInput& /*input*/) override { return m_volume; }

private:
    double m_volume = 0.0;
};

// 100 m3 per cycle at 10 m3/h loading 3 meq/l, 80 g/l of regenerant, a water of 6 mg/l silica,
// 2 mg/l TOC and 5 meq/l of anions.
VEMSComponentCalculateInput ChamberInput()
{
    VEMSComponentCalculateInput in;
    in.throughput = 100.0;
    in.grossFlow = 10.0;
    in.ionLoad = 3.0;
    in.velocity = 20.0;
    in.specificConsumption = 80.0;
    in.liquid.mgl.sio2.value = 6.0;
    in.liquid.toc = 2.0;
    in.liquid.gsa = 5.0;
    return in;
}

} // namespace

// A chamber's resin: its volume rounded up to the resin's step, the capacity typed by hand over
// the safety factor (the result then carries a factor of 1, the run time the capacity itself),
// specific loads and specifications of the rounded volume, and 0 for all of them without one.
TEST(VEMSComponent, RoundsTheSearchedVolumeAndDerivesLoadsAndCapacityFromIt)
{
    struct Case
    {
        const char* what;
        double step, volume;
    };
    for (const Case& c : {Case{"12.3 l by 5 l", 5.0, 15.0}, Case{"no rounding step", 0.0, 0.0}})
    {
        SCOPED_TRACE(c.what);
        auto config = std::make_shared<IEXComponentConfig>();
        config->initialCapacity = 2.0;
        config->safetyFactor = 1.25;
        config->volumeRoundingStep = c.step;
        FixedVolumeResin resin(config, 12.3);
        IEXComponent& component = resin;
        component.Calculate(ChamberInput());
        const VEMSComponentResult& r = *resin.GetResult();
        const double V = c.volume;
        const auto per = [V](double x) { return V > 0.0 ? x / V : 0.0; };
        EXPECT_DOUBLE_EQ(r.volumeTotal, V);
        EXPECT_DOUBLE_EQ(r.operatingCapacity, 1.6);
        EXPECT_DOUBLE_EQ(r.safetyFactor, 1.0);
        EXPECT_DOUBLE_EQ(r.ionLoad, 3.0);
        EXPECT_DOUBLE_EQ(r.ionAmount, 300.0);
        EXPECT_DOUBLE_EQ(r.specificIonLoad, per(30000.0));
        EXPECT_DOUBLE_EQ(r.specificVolumeLoad, per(10000.0));
        EXPECT_DOUBLE_EQ(r.silicaSpecificLoad, per(600.0));
        EXPECT_DOUBLE_EQ(r.tocSpecificLoad, per(200.0));
        EXPECT_DOUBLE_EQ(r.levelPerSilicaLoad, V > 0.0 ? 80.0 / (600.0 / V) : 0.0);
        EXPECT_DOUBLE_EQ(r.foulingIndex, 2.0 * 5.25 / 5.0);
        if (V > 0.0) {
            EXPECT_DOUBLE_EQ(resin.CalculateRunTime(V, 3.0, 10.0), 2.0 * V * 1000.0 / 3.0 / 10.0);
        }
    }
}

// The two forms of the resin: the swollen one is 10 % more, regenerated or exhausted as the resin
// says.
TEST(VEMSComponent, FormsOfTheVolumeFollowTheResinsLargerForm)
{
    for (const bool regeneratedLarger : {false, true})
    {
        SCOPED_TRACE(regeneratedLarger ? "regenerated form larger" : "exhausted form larger");
        auto config = std::make_shared<IEXComponentConfig>();
        config->initialCapacity = 1.0;
        config->volumeRoundingStep = 1.0;
        config->swelling = 10.0;
        config->regeneratedFormLarger = regeneratedLarger;
        FixedVolumeResin resin(config, 100.0);
        resin.Calculate(ChamberInput());
        resin.CalculateVolumes();
        const VEMSComponentResult& r = *resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeMin, 100.0);
        EXPECT_DOUBLE_EQ(r.volumeMax, 110.0);
        EXPECT_DOUBLE_EQ(r.volumeDelivered, 100.0);
        EXPECT_DOUBLE_EQ(r.volumeRegenerated, regeneratedLarger ? 110.0 : 100.0);
        EXPECT_DOUBLE_EQ(r.volumeExhausted, regeneratedLarger ? 100.0 : 110.0);
    }
}

// Without ions to take up the search settles at its upper bound of 5 l; an input that is not a
// chamber's is refused.
TEST(VEMSComponent, SearchWithoutIonsEndsAtItsBoundAndOtherInputsAreRefused)
{
    auto config = std::make_shared<IEXComponentConfig>();
    config->initialCapacity = 1.0;
    VEMSComponent resin(config);
    VEMSComponentCalculateInput in = ChamberInput();
    in.ionLoad = 0.0;
    resin.Calculate(in);
    EXPECT_NEAR(resin.GetResult()->volumeCalculated, 5.0, 0.001);

    IEXComponent& component = resin;
    const IEXComponent::IEXComponentCalculateInput plain;
    EXPECT_THROW(component.Calculate(plain), std::bad_cast);
    EXPECT_THROW(component.CalculateTotalVolume(plain), std::bad_cast);
}
