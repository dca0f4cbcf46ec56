#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "LineFixtures.h"

namespace
{

bool AllFinite(const VEStepResult& r)
{
    for (double v : {r.serviceTime, r.serviceVolume, r.serviceBedVolumes, r.wasteVolume,
                     r.wasteBedVolumes, r.resinVolume, r.specificConsumption, r.regenerantRatio, r.concentrationCl,
                     r.concentrationSo4, r.regeneration.amount.total})
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

TEST(DemineralizationLine, TypicalBrackishLineGivesEngineeringFigures)
{
    auto design = vetest::MakeLine();
    design->Run();
    const VEDesignFinalResult r = design->GetDesignResult();
    ASSERT_EQ(r.steps.size(), 2u);
    // Throughput 100 m3/h x 12 h.
    EXPECT_DOUBLE_EQ(r.design.grossThroughput.value, 1200.0);

    const auto cation = design->GetStep(1).GetComponentResults().front();
    const auto anion = design->GetStep(2).GetComponentResults().front();
    // Throughput balance: ionic load x volume = capacity x resin volume (within one rounding step).
    const double cationLoad = cation->ionLoad * 1200.0; // eq per cycle
    EXPECT_GE(cation->operatingCapacity * cation->volumeTotal, cationLoad);
    EXPECT_LE(cation->operatingCapacity * (cation->volumeTotal - 25.0), cationLoad);
    EXPECT_NEAR(cation->operatingCapacity, 1.4, 1e-12);
    const double anionLoad = anion->ionLoad * 1200.0;
    EXPECT_GE(anion->operatingCapacity * anion->volumeTotal, anionLoad);
    EXPECT_LE(anion->operatingCapacity * (anion->volumeTotal - 25.0), anionLoad);

    // The cation removes all cations of 5.6 meq/l: ~4.8 m3 of resin.
    EXPECT_NEAR(cation->ionLoad, 5.6, 0.05);
    EXPECT_GT(cation->volumeTotal, 4500.0);
    EXPECT_LT(cation->volumeTotal, 5200.0);
    // Bed volumes per cycle 1200 m3 / ~4.8 m3 in the range of a brackish line (~150-350).
    const double bv = 1200.0 / (cation->volumeTotal * 0.001);
    EXPECT_GT(bv, 150.0);
    EXPECT_LT(bv, 350.0);

    // Regeneration: 90 g HCl per litre of resin.
    const VEStepResult& c = *r.steps[0];
    EXPECT_NEAR(c.specificConsumption, 90.0, 1e-9);
    EXPECT_NEAR(c.regeneration.amount.total, 90.0 * cation->volumeTotal / 1000.0, 1e-6);
    // Regenerant ratio: 90 g/l over 1.4 eq/l x 36.46 g/eq ~ 176 % of theory.
    EXPECT_NEAR(c.regenerantRatio, 100.0 * 90.0 * cation->volumeTotal / (cationLoad * 1000.0 * 0.03646),
                1e-9);
    EXPECT_GT(c.regenerantRatio, 150.0);
    EXPECT_LT(c.regenerantRatio, 200.0);
    // HCl 5 % from 30 %: dilution water = (100/5 - 100/30) x amount.
    EXPECT_NEAR(c.regeneration.result.quantities[0].dilutionWater,
                (20.0 - 100.0 / 30.0) * c.regeneration.amount.total, 1e-6);

    // Filters: 100 m3/h at 30 m/h is ~2.1 m inner diameter; a bed of 1-2.5 m.
    const IEXFilterResult& f = *design->GetStep(1).GetFilterUnits().front().GetFilter().GetResult();
    EXPECT_GE(f.diameter, 2000.0);
    EXPECT_LE(f.diameter, 2600.0);
    EXPECT_GT(cation->heightMax, 800.0);
    EXPECT_LT(cation->heightMax, 2500.0);
    EXPECT_GT(f.velocity, 15.0);
    EXPECT_LT(f.velocity, 40.0);

    // Own water is some per cent of the throughput (the SBA, enlarged for its bed height, blocks
    // over its whole cross-section), the net throughput positive.
    EXPECT_GT(r.design.ownWaterVolume, 0.0);
    EXPECT_LT(r.design.ownWaterVolume, 0.12 * 1200.0);
    EXPECT_GT(r.design.netThroughput, 1000.0);
    EXPECT_NEAR(r.design.netFlow, r.design.netThroughput / 12.0, 1e-9);
    EXPECT_GT(c.serviceTime, 30.0);
    EXPECT_LT(c.serviceTime, 300.0);
    for (const auto& s : r.steps)
        EXPECT_TRUE(AllFinite(*s));

    // The excess acid goes into the waste water's chloride.
    EXPECT_GT(c.concentrationCl, 0.0);
    // Messages: the two standard notices are always there.
    const auto texts = design->GetActiveMessageTexts();
    EXPECT_FALSE(texts.empty());
}

TEST(DemineralizationLine, CapacityScalesResinVolume)
{
    auto low = vetest::MakeLine(100.0, 12.0, 1.0);
    auto high = vetest::MakeLine(100.0, 12.0, 1.8);
    low->Run();
    high->Run();
    const double vLow = low->GetStep(1).GetComponentResults().front()->volumeTotal;
    const double vHigh = high->GetStep(1).GetComponentResults().front()->volumeTotal;
    EXPECT_NEAR(vLow / vHigh, 1.8, 0.05);
}

TEST(DemineralizationLine, BadInputFailsWithAReason)
{
    {
        auto design = vetest::MakeLine(0.0, 12.0);
        try
        {
            design->Run();
            FAIL() << "zero flow accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("flow"), std::string::npos);
        }
    }
    {
        auto design = vetest::MakeLine(100.0, 12.0, 0.0);
        try
        {
            design->Run();
            FAIL() << "zero capacity accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("capacity"), std::string::npos);
        }
    }
    {
        auto design = vetest::MakeLine();
        Liquid empty;
        empty.flowRate = 100.0;
        design->SetFeedConfig(vetest::MakeFeed(empty));
        try
        {
            design->Run();
            FAIL() << "empty analysis accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("analysis"), std::string::npos);
        }
    }
}

TEST(DemineralizationLine, ZeroRunTimeGivesZeroNetFlowWithoutNaN)
{
    auto design = vetest::MakeLine(100.0, 0.0);
    design->Run();
    const auto r = design->GetDesignResult();
    EXPECT_EQ(r.design.netFlow, 0.0);
    for (const auto& s : r.steps)
        EXPECT_TRUE(AllFinite(*s));
    // Without throughput only the analysis, arrangement and standard messages are raised.
    for (const auto& t : design->GetActiveMessageTexts())
        EXPECT_EQ(t.find("Dimensioning: The maximum"), std::string::npos);
}

TEST(DemineralizationLine, HydrochloricAcidRaisesNoCalciumSulfateNotice)
{
    auto design = vetest::MakeLine();
    design->Run();
    bool found = false;
    for (const auto& t : design->GetActiveMessageTexts())
        found = found || t.find("CaSO4") != std::string::npos;
    EXPECT_FALSE(found);
}

TEST(DemineralizationLine, EnlargedVesselDerivesEverythingFromItsFinalDiameter)
{
    // At 50 m3/h the velocity limit gives the SBA a vessel of about 1.5 m whose bed (some 6 m3
    // swollen) would be 3.5 m deep: it is enlarged for the 2.5 m bed-height limit. Area,
    // velocity, bed heights, cylinder and the rinse and blocking flows must all follow the final
    // diameter, not the first one.
    auto design = vetest::MakeLine(50.0);
    design->Run();
    const VEDesignFinalResult r = design->GetDesignResult();
    ASSERT_EQ(r.steps.size(), 2u);
    struct Expectation
    {
        int step;
        const char* name;
    };
    for (const Expectation e : {Expectation{1, "SAC"}, Expectation{2, "SBA"}})
    {
        const VEStepResult& s = *r.steps[e.step - 1];
        ASSERT_EQ(s.filterResults.size(), 1u) << e.name;
        const IEXFilterResult& f = s.filterResults.front().filter;
        const double inner = (f.diameter - 2.0 * (f.wallThickness + f.liningThickness)) / 1000.0;
        const double area = std::atan(1.0) * inner * inner;
        EXPECT_NEAR(f.area, area, 1e-9 * area) << e.name;
        EXPECT_NEAR(f.velocity, 50.0 / area, 1e-6) << e.name;
        EXPECT_LE(f.velocity, 40.0 + 1e-9) << e.name;

        const auto component = design->GetStep(e.step).GetComponentResults().front();
        const double heightMax = component->volumeMax / area; // l / m2 = mm
        EXPECT_NEAR(component->heightMax, heightMax, 1e-6 * heightMax) << e.name;
        EXPECT_LE(component->heightMax, 2500.0 + 1e-6) << e.name;
        ASSERT_EQ(s.filterResults.front().compartments.size(), 1u);
        const VECompartmentResult& c = s.filterResults.front().compartments.front();
        EXPECT_NEAR(c.bedHeightMaxTotal, heightMax, 1e-6 * heightMax) << e.name;
        // Inert bed, resin and freeboard: a cylinder of a few metres, not one of the first size.
        EXPECT_GE(c.cylinderHeight, c.inertHeight + heightMax) << e.name;
        EXPECT_LT(c.cylinderHeight, c.inertHeight + heightMax + 500.0 + 100.0 + 1e-6) << e.name;

        // Rinse and blocking act on the final cross-section.
        ASSERT_FALSE(s.phases.empty()) << e.name;
        const VEResinRegenerationPhases& p = s.phases.front();
        EXPECT_NEAR(p.fastRinse.flow, area * p.fastRinse.velocity, 1e-9) << e.name;
        EXPECT_NEAR(p.fastRinse.time, p.fastRinse.volume / (area * p.fastRinse.velocity) * 60.0, 1e-6) << e.name;
        if (p.blockFlow1 > 0.0)
        {
            EXPECT_NEAR(p.blockFlow1, p.blockVelocity1 * area, 1e-9) << e.name;
        }
    }
    // The SBA was enlarged beyond what the velocity alone asks (about 1.5 m), and its bed is
    // not reported as too deep.
    EXPECT_GT(r.steps[1]->filterResults.front().filter.diameter, 1700.0);
    EXPECT_FALSE(design->GetMessageManager().FindMessage(7)->active) << "bed too deep";
}

// A reader that knows only the shared ion-exchange step record (the mixed-bed and polisher
// writers, the report) must find the demineralization step's regenerant, water, service time and
// cycle rinse there: a derived field of the same name would leave the base's at 0.
TEST(DemineralizationLine, StepValuesAreReadThroughTheSharedStepRecord)
{
    struct Case
    {
        const char* what;
        bool cycleRinse;
    } const cases[] = {{"without cycle rinse", false}, {"cation with cycle rinse", true}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        auto cation = vetest::MakeStep(true, 1.4, 90.0);
        cation->cycleRinse = k.cycleRinse;
        cation->cycleRinseFlow = k.cycleRinse ? 30.0 : 0.0;
        cation->cycleRinseTime = k.cycleRinse ? 20.0 : 0.0;
        auto design = vetest::MakeDesign(cation, vetest::MakeStep(false, 0.7, 80.0));
        design->Run();
        const VEDesignFinalResult r = design->GetDesignResult();
        ASSERT_EQ(r.steps.size(), 2u);
        double service = 0.0, waste = 0.0, time = 0.0;
        for (std::size_t i = 0; i < 2; ++i)
        {
            const VEStepResult& step = *r.steps[i];
            const IEXStepResult& base = step;
            SCOPED_TRACE(i);
            EXPECT_EQ(base.regenerant, i == 0 ? "HCl" : "NaOH");
            EXPECT_GT(base.serviceVolume, 0.0);
            EXPECT_GT(base.wasteVolume, base.backwashVolume);
            EXPECT_GT(base.serviceTime, 0.0);
            const double bed = step.resinVolume * 0.001;
            ASSERT_GT(bed, 0.0);
            EXPECT_DOUBLE_EQ(base.serviceBedVolumes, base.serviceVolume / bed);
            EXPECT_DOUBLE_EQ(base.wasteBedVolumes, base.wasteVolume / bed);
            service += base.serviceVolume;
            waste += base.wasteVolume;
            time += base.serviceTime;
        }
        EXPECT_DOUBLE_EQ(r.design.ownWaterVolume, service);
        EXPECT_DOUBLE_EQ(r.design.wasteWaterVolume, waste);

        // The cation's cycle rinse: 30 m3/h for 20 min over its smallest filter and its resin.
        const IEXStepResult& c = *r.steps[0];
        const double area = design->GetStep(1).GetConfig().cycleRinseArea;
        const double bed = r.steps[0]->resinVolume * 0.001;
        ASSERT_GT(area, 0.0);
        EXPECT_DOUBLE_EQ(c.cycleFlow, k.cycleRinse ? 30.0 : 0.0);
        EXPECT_DOUBLE_EQ(c.cycleTime, k.cycleRinse ? 20.0 : 0.0);
        EXPECT_DOUBLE_EQ(c.cycleVolume, k.cycleRinse ? 10.0 : 0.0);
        EXPECT_DOUBLE_EQ(c.cycleBedVolumes, k.cycleRinse ? 10.0 / bed : 0.0);
        EXPECT_DOUBLE_EQ(c.cycleVelocity, k.cycleRinse ? 30.0 / area : 0.0);
        // The line's regeneration time leaves out the cation's cycle rinse, which its step counts.
        EXPECT_DOUBLE_EQ(r.design.ownWaterTime, time - c.cycleTime);
        // The anion side runs no cycle rinse of its own.
        EXPECT_DOUBLE_EQ(r.steps[1]->cycleVolume, 0.0);
    }
}

// The step's regenerant ratio sets the regenerant of its bed against the theoretical need of its
// load at the step's own regenerant factor, whatever factor its resin carries for its own use.
TEST(DemineralizationLine, RegenerantRatioTakesTheStepsRegenerantFactor)
{
    auto cationStep = vetest::MakeStep(true, 1.4, 90.0);
    auto& P = dynamic_cast<VECapacityCalculationParameter&>(*cationStep->capacityParameters);
    P.regenerantMolarMass = 0.0365 * 1.5;
    auto design = vetest::MakeDesign(cationStep, vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    const auto R = design->GetStep(1).GetComponentResults().front();
    const double T = design->GetDesignResult().design.grossThroughput.value;
    ASSERT_GT(R->volumeTotal, 0.0);
    const double expected =
        100.0 * R->regenerantLevel * R->volumeTotal / (R->ionLoad * T * 1000.0 * P.regenerantMolarMass);
    EXPECT_NEAR(design->GetStep(1).GetResult().regenerantRatio, expected, 1e-9 * expected);
}

namespace
{

// A design that notes the calculation's phases as they run and leaves out the one named.
class PhaseNotingDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;

    std::string skipped;
    std::vector<std::string> calls;

    void DimensionStepFilters() override { Take("DimensionStepFilters", [&] { VEDesign::DimensionStepFilters(); }); }
    void PassWaterThroughSteps() override { Take("PassWaterThroughSteps", [&] { VEDesign::PassWaterThroughSteps(); }); }
    void SumInertVolumes() override { Take("SumInertVolumes", [&] { VEDesign::SumInertVolumes(); }); }
    void SummarizeDesign() override { Take("SummarizeDesign", [&] { VEDesign::SummarizeDesign(); }); }
    void CalculateWasteWater(double throughput) override
    {
        Take("CalculateWasteWater", [&] { VEDesign::CalculateWasteWater(throughput); });
    }
    VEDesignFinalResult GetDesignResult() const override
    {
        VEDesignFinalResult r = VEDesign::GetDesignResult();
        r.design.feedCount = -1; // marks the copy as this design's
        return r;
    }

private:
    void Take(const std::string& name, const std::function<void()>& phase)
    {
        calls.push_back(name);
        if (name != skipped)
            phase();
    }
};

} // namespace

// The calculation's phases run in their order, each one an operation a derived design replaces on
// its own: leaving one out leaves out just what it computes.
TEST(DemineralizationLine, CalculationPhasesRunInOrderAndADerivedDesignReplacesEach)
{
    const std::vector<std::string> order = {"DimensionStepFilters", "PassWaterThroughSteps", "SumInertVolumes",
                                            "SummarizeDesign", "CalculateWasteWater"};
    auto plain = vetest::MakeDesign<PhaseNotingDesign>(vetest::MakeStep(true, 1.4, 90.0),
                                                       vetest::MakeStep(false, 0.7, 80.0));
    plain->Run();
    EXPECT_EQ(plain->calls, order);
    const VEDesign& asBase = *plain;
    const VEDesignFinalResult full = asBase.GetDesignResult();
    EXPECT_EQ(full.design.feedCount, -1);
    ASSERT_GT(full.design.netThroughput, 0.0);
    ASSERT_GT(full.design.wasteWaterVolume, 0.0);
    ASSERT_GT(full.steps.at(0)->amountCl, 0.0);

    struct Case
    {
        const char* phase;
        std::function<bool(const VEDesignFinalResult&)> missing;
    } const cases[] = {
        {"SummarizeDesign", [](const VEDesignFinalResult& r) { return r.design.netThroughput == 0.0 && r.design.wasteWaterVolume == 0.0; }},
        {"CalculateWasteWater", [](const VEDesignFinalResult& r) { return r.steps.at(0)->amountCl == 0.0 && r.design.netThroughput > 0.0; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.phase);
        auto design = vetest::MakeDesign<PhaseNotingDesign>(vetest::MakeStep(true, 1.4, 90.0),
                                                            vetest::MakeStep(false, 0.7, 80.0));
        design->skipped = c.phase;
        design->Run();
        EXPECT_EQ(design->calls, order);
        EXPECT_TRUE(c.missing(design->GetDesignResult()));
    }
}

namespace
{

// A derived design that swaps its records for the framework's plain ones.
class PlainRecordsDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;
    void UsePlainResult() { m_result = std::make_unique<IEXDesignResult>(); }
    void UsePlainConfig() { m_config = std::make_unique<IEXConfig>(); }
};

} // namespace

// The design reads its records as the line's only when they are: a plain record is refused, not
// read as one of the line's.
TEST(DemineralizationLine, RecordsOfAnotherKindAreRefused)
{
    auto design = vetest::MakeDesign<PlainRecordsDesign>(vetest::MakeStep(true, 1.4, 90.0),
                                                         vetest::MakeStep(false, 0.7, 80.0));
    EXPECT_NO_THROW(design->GetResult());
    EXPECT_NO_THROW(design->GetConfig());
    design->UsePlainResult();
    EXPECT_THROW(design->GetResult(), std::bad_cast);
    design->UsePlainConfig();
    EXPECT_THROW(design->GetConfig(), std::bad_cast);
}

namespace
{

// A derived design that keeps its result in a record of its own.
class OwnResultDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;
    VEDesignResult& GetResult() override { return own; }
    const VEDesignResult& GetResult() const override { return own; }
    VEDesignResult own;
};

} // namespace

// Whoever holds a design as the framework's reads the design's own records: the line's kinds,
// and the record a derived design gives in their place, modifiable or not.
TEST(DemineralizationLine, TheFrameworkReadsTheDesignsOwnRecords)
{
    auto line = vetest::MakeDesign<VEDesign>(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0));
    IEXDesign& base = *line;
    EXPECT_EQ(&base.GetConfig(), static_cast<IEXConfig*>(&line->GetConfig()));
    EXPECT_NE(dynamic_cast<const VEBaseConfig*>(&std::as_const(base).GetConfig()), nullptr);
    EXPECT_NE(dynamic_cast<const VEDesignResult*>(&std::as_const(base).GetResult()), nullptr);

    auto derived =
        vetest::MakeDesign<OwnResultDesign>(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0));
    IEXDesign& held = *derived;
    EXPECT_EQ(&held.GetResult(), &derived->own);
    EXPECT_EQ(&std::as_const(held).GetResult(), &derived->own);
    held.GetResult().netFlow = 12.5;
    EXPECT_EQ(derived->own.netFlow, 12.5);
}

// A line the design cannot dimension (no flow, a resin without capacity, no water) fails with its
// reason after its water and arrangement were judged: the standard notices stand beside the
// analysis messages, and nothing is said about steps that were not dimensioned.
TEST(DemineralizationLine, InputProblemsFailAfterTheAnalysisWasJudged)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<VEDesign>()> make;
        const char* reason;
        std::vector<int> raised;
    } const cases[] = {
        {"no flow", [] { return vetest::MakeLine(0.0, 12.0); }, "flow", {19, 5}},
        {"a cation resin without capacity", [] { return vetest::MakeLine(100.0, 12.0, 0.0); }, "capacity", {19, 5}},
        {"an empty analysis",
         []
         {
             auto design = vetest::MakeLine();
             Liquid empty;
             empty.flowRate = 100.0;
             design->SetFeedConfig(vetest::MakeFeed(empty));
             return design;
         },
         "analysis", {19, 5, 17, 18}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto design = c.make();
        try
        {
            design->Run();
            ADD_FAILURE() << "accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        auto& messages = design->GetMessageManager();
        for (int id : c.raised)
            EXPECT_TRUE(messages.FindMessage(id)->active) << id;
        for (int id : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23})
            EXPECT_FALSE(messages.FindMessage(id)->active) << id;
    }
}

// What the caller hands through the configuration (texts, flags, a number) stands in the design's
// result from its construction on and comes back unchanged in the final result; a new
// configuration hands through empty texts, false and 0.
TEST(DemineralizationLine, HandedThroughTextsAndFlagsReachTheResult)
{
    auto plain = vetest::MakeLine();
    plain->Run();
    const VEDesignResult fresh = plain->GetDesignResult().design;
    for (const std::string& t : fresh.designTexts.texts)
        EXPECT_TRUE(t.empty());
    EXPECT_EQ(fresh.configurationNumber, 0);
    EXPECT_FALSE(fresh.designTexts.flag2);

    auto config = std::make_unique<VEBaseConfig>();
    config->grossFlow = LinkedValue(100.0, 0);
    config->runTime = LinkedValue(12.0, 0);
    config->grossThroughput = LinkedValue(0.0, 1);
    config->steps = {vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0)};
    config->designTexts.texts[6] = "kept";
    config->designTexts.flag2 = true;
    config->designTexts.number = 7;
    config->designTexts.flags[3] = true;
    config->configurationNumber = 3;
    VEDesign design(std::move(config), MakeVEMessageManager(), std::make_unique<VECostCalculator>(VECostInput{}));
    // Already before the run.
    EXPECT_EQ(design.GetResult().designTexts.texts[6], "kept");
    EXPECT_EQ(design.GetResult().configurationNumber, 3);
    design.SetFeedConfig(vetest::MakeFeed(vetest::BrackishFeed(100.0)));
    design.Run();
    const VEDesignResult r = design.GetDesignResult().design;
    EXPECT_EQ(r.designTexts.texts[6], "kept");
    EXPECT_TRUE(r.designTexts.flag2);
    EXPECT_EQ(r.designTexts.number, 7);
    EXPECT_TRUE(r.designTexts.flags[3]);
    EXPECT_EQ(r.configurationNumber, 3);
}

namespace
{

// A kind of step that logs the operations the design runs on it, each then run as the kind runs it.
template <class Kind>
class LoggingStep : public Kind
{
public:
    LoggingStep(std::shared_ptr<VEStepConfig> c, std::shared_ptr<VEStepResult> r, std::vector<std::string>& log)
        : Kind(std::move(c), std::move(r)), m_log(log)
    {
    }
    void CreateFilters() override { Log("create filters", [&] { Kind::CreateFilters(); }); }
    void DimensionFilters(double q, double w) override { Log("dimension", [&] { Kind::DimensionFilters(q, w); }); }
    void CalculateThroughput(const LinkedValue& t, const LinkedValue& f) override
    {
        Log("throughput", [&] { Kind::CalculateThroughput(t, f); });
    }
    void SolveBackwashVelocity() override { Log("backwash", [&] { Kind::SolveBackwashVelocity(); }); }
    void CombineComponentResults(double q) override { Log("combine", [&] { Kind::CombineComponentResults(q); }); }
    void SummarizeResults() override { Log("summarize", [&] { Kind::SummarizeResults(); }); }
    void CollectFilterResults() override { Log("collect filters", [&] { Kind::CollectFilterResults(); }); }

private:
    void Log(const char* what, const std::function<void()>& run)
    {
        m_log.push_back(what);
        run();
    }
    std::vector<std::string>& m_log;
};

class LoggingDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;
    mutable std::vector<std::string> cation, anion;

protected:
    std::shared_ptr<VEStep> MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const override
    {
        if (index == 0)
            return std::make_shared<LoggingStep<VECationStep>>(std::move(config), std::make_shared<VEStepResult>(),
                                                               cation);
        return std::make_shared<LoggingStep<VEAnionStep>>(std::move(config), std::make_shared<VEStepResult>(),
                                                          anion);
    }
};

} // namespace

// The design drives each step through the step's own operations, so that a kind of step that
// replaces one (as the check's installed steps do) is run with its version, in the design's order.
TEST(DemineralizationLine, DesignRunsEachStepsOwnOperationsInOrder)
{
    auto design = vetest::MakeDesign<LoggingDesign>(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    const std::vector<std::string> expected = {"create filters", "dimension", "throughput", "backwash",
                                               "combine",        "summarize", "collect filters"};
    EXPECT_EQ(design->cation, expected);
    EXPECT_EQ(design->anion, expected);
    // Run as their kinds run them: the line is sized and regenerated as without the log.
    auto plain = vetest::MakeLine();
    plain->Run();
    EXPECT_DOUBLE_EQ(design->GetDesignResult().design.netThroughput, plain->GetDesignResult().design.netThroughput);
}

// A step without cycle rinse still has its resin: its bed volumes are taken over the resin
// volume of the step, and its service time counts the injection and rinse times the
// regeneration worked out in this run (the entered injection times are 0, to be calculated),
// not the entries of an earlier one.
TEST(DemineralizationLine, StepWithoutCycleRinseCountsItsResinAndTheTimesOfThisRun)
{
    auto design = vetest::MakeLine();
    design->Run();
    for (std::size_t i = 1; i <= 2; ++i)
    {
        SCOPED_TRACE(i);
        const VEStep& step = design->GetStep(i);
        ASSERT_FALSE(step.GetConfig().cycleRinse);
        ASSERT_EQ(step.GetConfig().regeneration.inputs.size(), 1u);
        const VEStepResult& r = step.GetResult();
        const double volume = step.GetComponentResults().front()->volumeTotal;
        ASSERT_GT(volume, 0.0);
        EXPECT_DOUBLE_EQ(r.resinVolume, volume);
        EXPECT_NEAR(r.serviceBedVolumes, r.serviceVolume / (volume * 0.001), 1e-9);
        EXPECT_NEAR(r.wasteBedVolumes, r.wasteVolume / (volume * 0.001), 1e-9);
        EXPECT_GT(r.serviceBedVolumes, 0.0);
        ASSERT_EQ(r.phases.size(), 1u);
        const VEResinRegenerationPhases& p = r.phases.front();
        EXPECT_DOUBLE_EQ(step.GetConfig().regeneration.inputs.front().injectionTime1, 0.0);
        EXPECT_GT(p.injection1.time, 0.0);
        EXPECT_GT(p.slowRinse.time, 0.0);
        EXPECT_NEAR(r.serviceTime,
                    p.settlingTime + p.backwashTime + p.compactionTime + p.injection1.time + p.injection2.time +
                        p.slowRinse.time + p.fastRinse.time,
                    1e-9);
    }
}

// A gross flow left to be found is completed from the throughput and the run time, and the line
// is sized on it, whether no flow is held yet or one from an earlier design (the run time just
// entered stands); a flow taken from the feed is the feed's.
TEST(DemineralizationLine, GrossFlowLeftToBeFoundIsCompletedFromThroughputAndRunTime)
{
    struct Case
    {
        const char* what;
        double heldFlow;
        bool flowGiven;
        double expected;
    };
    const Case cases[] = {
        {"completed from 1200 m3 over 12 h", 0.0, true, 100.0},
        {"completed from 1200 m3 over 12 h, 80 m3/h held before", 80.0, true, 100.0},
        {"taken from the feed", 0.0, false, 100.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto design = vetest::MakeLine(100.0, 12.0);
        VEBaseConfig& config = design->GetConfig();
        config.grossFlow = LinkedValue(c.heldFlow, 1);
        config.grossThroughput = LinkedValue(1200.0, 0);
        config.grossFlowGiven = c.flowGiven;
        design->Run();
        const auto r = design->GetDesignResult();
        EXPECT_DOUBLE_EQ(r.design.grossFlow.value, c.expected);
        EXPECT_DOUBLE_EQ(r.design.grossThroughput.value, 1200.0);
        EXPECT_DOUBLE_EQ(r.design.runTime.value, 12.0);
        EXPECT_GT(r.design.netThroughput, 0.0);
    }
}
