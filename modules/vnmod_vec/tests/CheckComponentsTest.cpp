// The rated line is made of the check's own steps and resin components, which the engine's
// compartments build by the kind of the check's record; a load holds the line's design without
// keeping anything of the reading.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECMSDesign.h>
#include <vnveccalc/VECSteps.h>
#include <vncore/Evaluable.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/Temperature.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace iex::vec;

namespace
{

bool Active(const VECMessageManager& messages, int id)
{
    const std::vector<uint32_t> words = messages.GetMessageFlags();
    return static_cast<std::size_t>(id / 32) < words.size() && ((words[id / 32] >> (id % 32)) & 1u) != 0;
}

std::vector<int> ActiveIds(const VECMessageManager& messages)
{
    std::vector<int> ids;
    for (int id = 0; id < 64; ++id)
        if (Active(messages, id))
            ids.push_back(id);
    return ids;
}

} // namespace

// Kind 0 an ordinary resin, 1 and 2 the smaller and larger lift-bed chamber, 3 the polisher; any
// other kind an ordinary resin. Each is rated by the engine's component of the same kind.
TEST(VecComponents, FactoryBuildsTheKindTheRecordNames)
{
    struct Row
    {
        int kind;
        std::size_t tag;
        const std::type_info& engine;
    };
    const Row rows[] = {
        {0, 0, typeid(VEComponent)},
        {1, 2, typeid(VELiftBedComponentSmall)},
        {2, 3, typeid(VELiftBedComponentBig)},
        {3, 1, typeid(VEPolisherComponent)},
        {7, 0, typeid(VEComponent)},
        {-1, 0, typeid(VEComponent)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        auto record = std::make_shared<VECComponentInput>();
        record->componentKind = row.kind;
        record->installedVolume = 900.0;
        auto rated = std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*record));
        const VECComponentUnion component = MakeVECComponent(rated, record);
        EXPECT_EQ(component.index(), row.tag);
        const std::shared_ptr<VEComponentBase> engine = AsRated(component);
        ASSERT_NE(engine, nullptr);
        const VEComponentBase& e = *engine;
        // The check's kind derives from the engine's kind the record names.
        EXPECT_NE(std::string(typeid(e).name()), std::string(row.engine.name()));
        EXPECT_TRUE(row.kind == 1   ? dynamic_cast<const VELiftBedComponentSmall*>(&e) != nullptr
                    : row.kind == 2 ? dynamic_cast<const VELiftBedComponentBig*>(&e) != nullptr
                    : row.kind == 3 ? dynamic_cast<const VEPolisherComponent*>(&e) != nullptr
                                    : dynamic_cast<const VEComponent*>(&e) != nullptr);
        const VECComponentBase* own = AsCheckComponent(e);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(&own->GetCheckInput(), record.get());
        EXPECT_EQ(engine->GetInput(), rated);
    }
    EXPECT_THROW(MakeVECComponent(nullptr, std::make_shared<VECComponentInput>()), std::invalid_argument);
    EXPECT_THROW(MakeVECComponent(std::make_shared<VEComponentInput>(), nullptr), std::invalid_argument);
}

// A resin is judged on the temperature of the water entering it: above the temperature it stands
// the hint of its type, at that temperature none; the polisher has a hint of its own for a strong
// acid resin and none for any other.
TEST(VecComponents, TemperatureHintsJudgeTheWaterEnteringTheResin)
{
    struct Row
    {
        const char* type;
        int kind;
        double limit, temperature;
        std::vector<int> raised;
    };
    const Row rows[] = {
        {"SAC", VEKindNormal, 40.0, 41.0, {31}},  {"SAC", VEKindNormal, 40.0, 40.0, {}},
        {"WAC", VEKindNormal, 40.0, 41.0, {32}},  {"SBA", VEKindNormal, 35.0, 36.0, {33}},
        {"WBA", VEKindLiftBedBig, 35.0, 36.0, {34}}, {"SAC", VEKindPolisher, 40.0, 41.0, {35}},
        {"WAC", VEKindPolisher, 40.0, 90.0, {}},  {"XYZ", VEKindNormal, 40.0, 90.0, {}},
        {"SAC", VEKindNormal, 0.0, 90.0, {}}, // no limit in the catalogue
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.type) + " kind " + std::to_string(row.kind) + " at " +
                     std::to_string(row.temperature));
        auto record = std::make_shared<VECComponentInput>();
        record->componentKind = row.kind;
        record->componentText1 = row.type;
        record->maxTemperature = row.limit;
        auto rated = std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*record));
        // The engine's input carries the water the step hands the resin; the record's is not read.
        rated->liquid.temperature = Temperature(row.temperature, Temperature::Celsius);
        record->liquid.temperature = Temperature(10.0, Temperature::Celsius);
        const std::shared_ptr<VEComponentBase> component = AsRated(MakeVECComponent(rated, record));
        const VECComponentBase& own = *AsCheckComponent(*component);
        auto messages = MakeVECMessageManager();
        own.CheckTemperatureLimit(*messages);
        EXPECT_EQ(ActiveIds(*messages), row.raised);
    }
}

// The sample line is rated on the check's steps; their components carry the check's records, and
// every resin figure the check reports is its component's, on the volume installed.
TEST(VecComponents, RatedSampleLineRunsOnTheChecksStepsAndComponents)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const VECDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetLineDesign(), nullptr);
    EXPECT_NE(dynamic_cast<const VECCationStep*>(&design->GetCheckStep(0)), nullptr);
    EXPECT_NE(dynamic_cast<const VECAnionStep*>(&design->GetCheckStep(1)), nullptr);
    EXPECT_THROW(design->GetCheckStep(2), std::logic_error);

    const VECDesignFinalResult final = design->GetFinalResult();
    ASSERT_EQ(final.stepResults.size(), 2u);
    const auto& indices = p->GetIndices();
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const VECStep& step = design->GetCheckStep(i);
        const std::vector<const VECComponentBase*> components = step.GetComponents();
        ASSERT_EQ(components.size(), 1u);
        const iex::ve::Indices& x = indices[i];
        const double installed =
            p->GetDouble("compcomp/vol.total", x.step, x.filter2, x.compartment2, x.component2);
        ASSERT_GT(installed, 0.0);
        EXPECT_DOUBLE_EQ(components[0]->GetCheckInput().installedVolume, installed);
        const std::shared_ptr<VECComponentResult> own = components[0]->GetResult();
        EXPECT_DOUBLE_EQ(own->totalDeliveredVolume, installed);
        EXPECT_DOUBLE_EQ(own->volumeTotal, installed);
        // The reported figures are the component's.
        const auto& reported = final.stepResults[i]->filterResultData.at(0).compartments.at(0).componentResults.at(0);
        EXPECT_DOUBLE_EQ(reported.volumeTotal, own->volumeTotal);
        EXPECT_DOUBLE_EQ(reported.cycleIonLoad, own->cycleIonLoad);
        EXPECT_DOUBLE_EQ(reported.maxBedHeight, own->maxBedHeight);
        EXPECT_DOUBLE_EQ(reported.totalDeliveredVolume, installed);
        const auto judged = step.GetComponentResults();
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_DOUBLE_EQ(judged[0]->acceptedIonLoad, own->acceptedIonLoad);
    }
}

// A load builds the design of the line as a rating reads it but keeps nothing of the reading:
// the "not set yet" marks stay, the applied safety factor stays, and nothing is rated. A new
// check, which has no line to read yet, holds a design without one.
TEST(VecProjectLoad, LoadedCheckHoldsItsLinesDesignAndKeepsTheProjectAsItWas)
{
    auto fresh = vectest::NewCheck();
    ASSERT_NE(fresh->GetDesign(), nullptr);
    EXPECT_TRUE(fresh->GetDesign()->GetConfig().steps.empty());

    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    const iex::ve::Indices x = p->GetIndices().at(0);
    auto detail = [&](const char* key, bool resin) -> DetailData&
    {
        DetailData* d = resin ? p->FindDetail(key, x.step, x.filter2, x.compartment2, x.component2)
                              : p->FindDetail(key, x.step);
        if (!d)
            throw std::logic_error(std::string("no detail ") + key);
        return *d;
    };
    detail("compcomp/sf.init", true).SetValue(1.3);
    detail("compcomp/sf", true).SetValue(1.1);
    detail("step/q.cyc", false).SetNeedsInit(true);
    const double flowBefore = detail("step/q.cyc", false).GetDoubleValue();

    ASSERT_TRUE(p->Load());
    const VECDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->GetLineDesign(), nullptr);
    ASSERT_EQ(design->GetConfig().steps.size(), 2u);
    // The design holds the typed factor; the project still shows the one last applied.
    const auto& filters = design->GetConfig().steps[0]->filters;
    ASSERT_FALSE(filters.empty());
    ASSERT_FALSE(filters.back().compartments.empty());
    ASSERT_FALSE(filters.back().compartments.back().components.empty());
    EXPECT_DOUBLE_EQ(filters.back().compartments.back().components.back()->safetyFactor, 1.3);
    EXPECT_DOUBLE_EQ(detail("compcomp/sf", true).GetDoubleValue(), 1.1);
    EXPECT_TRUE(detail("step/q.cyc", false).NeedsInit());
    EXPECT_DOUBLE_EQ(detail("step/q.cyc", false).GetDoubleValue(), flowBefore);
}

// Each chamber of a vessel holds the check's resin with the check's record of it; its figures in
// the check's record are the rating's, and the largest chamber the diameter correction starts
// from is the one whose resin's larger form is largest (here the anion chamber's 7 300 l).
TEST(VecComponents, VesselChambersHoldTheChecksResinAndTheLargestDecidesTheDiameter)
{
    auto p = vectest::NewVessel();
    p->CalculateDesign();
    const VECMSDesign* vessel = p->GetMultistepDesign();
    ASSERT_NE(vessel, nullptr);
    const double installed[] = {5200.0, 7300.0, 900.0};
    ASSERT_EQ(vessel->GetSteps().size(), 3u);
    std::size_t largest = 0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE("chamber " + std::to_string(i + 1));
        const VECMSComponent& resin = vessel->GetSteps()[i].compartments.at(0)->GetComponent();
        EXPECT_DOUBLE_EQ(resin.GetCheckInput().installedVolume, installed[i]);
        const VEMSComponentResult& rated = *resin.GetResult();
        const std::shared_ptr<VECComponentResult> own = resin.GetCheckResult();
        EXPECT_DOUBLE_EQ(own->volumeTotal, installed[i]);
        EXPECT_DOUBLE_EQ(own->totalDeliveredVolume, installed[i]);
        EXPECT_DOUBLE_EQ(own->maxVolume, rated.volumeMax);
        EXPECT_DOUBLE_EQ(own->minVolume, rated.volumeMin);
        EXPECT_DOUBLE_EQ(own->maxBedHeight, rated.heightMax);
        EXPECT_DOUBLE_EQ(own->cycleIonLoad, rated.ionAmount);
        EXPECT_DOUBLE_EQ(own->operatingCapacity, rated.operatingCapacity);
        EXPECT_EQ(own->resinType, rated.resinName);
        if (own->maxVolume > vessel->GetSteps()[largest].compartments.at(0)->GetComponent().GetResult()->volumeMax)
            largest = i;
    }
    EXPECT_EQ(largest, 1u);
    const VECMSLargestCompartment l = vessel->FindLargestCompartment();
    const VEMSComponentResult& anion = *vessel->GetSteps()[1].compartments.at(0)->GetComponentResult();
    EXPECT_DOUBLE_EQ(l.largerVolume, anion.volumeMax);
    EXPECT_DOUBLE_EQ(l.smallerVolume, anion.volumeMin);
    EXPECT_DOUBLE_EQ(l.highestBedHeight, anion.heightMax);
    EXPECT_GT(l.highestBedHeight, 0.0);
}

// An installed resin treats its volume times its operating capacity over the ion concentration of
// the water entering it, without storing it; a lift-bed chamber counts the whole bed; water
// without ions counts as 0.0001 meq/l. The regenerant ratio sets the dose on the resin against
// the ions of a cycle, with the resin's own concentration or the one given; a weak resin that
// outlasts the strong one takes the factor at which it lasts for the strong one's water, a
// lift-bed chamber keeps its own.
TEST(VecComponents, InstalledResinTreatsItsCapacityOverTheIonsEnteringIt)
{
    struct Row
    {
        const char* what;
        int kind;
        double volume, ia, throughput, adjustedFactor;
    };
    // A typed operating capacity of 1.2 eq/l under a safety factor of 1.25: 0.96 eq/l.
    const Row rows[] = {
        {"ordinary", VEKindNormal, 1000.0, 2.0, 480.0, 1.5},
        {"larger lift-bed chamber", VEKindLiftBedBig, 900.0, 3.0, 288.0, 1.25},
        {"smaller lift-bed chamber", VEKindLiftBedSmall, 900.0, 3.0, 288.0, 1.25},
        {"water without ions", VEKindNormal, 1000.0, 0.0, 9600000.0, 1.25},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto record = std::make_shared<VECComponentInput>();
        record->componentKind = row.kind;
        record->installedVolume = row.volume;
        record->givenCapacity = 1.2;
        record->safetyFactor = record->initialSafetyFactor = 1.25;
        record->ionLoad = row.ia;
        record->regenerantMolarMass = 0.03646;
        auto rated = std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*record));
        const std::shared_ptr<VEComponentBase> component = AsRated(MakeVECComponent(rated, record));
        VECComponentBase& own = *AsCheckComponent(*component);
        EXPECT_NEAR(own.GetTheoreticalThroughput(100.0), row.throughput, 1e-9 * row.throughput);
        EXPECT_DOUBLE_EQ(component->GetResult()->throughput, 0.0);
        if (!(row.ia > 0.0))
            continue;

        // Rated on 480 m3 at 80 g/l HCl: 80 g/l x 1000 l over 2 meq/l x 480 m3 x 10 x 0.03646 g/meq.
        component->Calculate(480.0, 100.0, 80.0, 2.0);
        if (row.kind == VEKindNormal)
        {
            EXPECT_NEAR(own.GetRegenerantRatio(480.0), 228.56098006948253, 1e-9);
            EXPECT_NEAR(own.GetRegenerantRatio(480.0, 5.0), 91.42439202779302, 1e-9);
            EXPECT_DOUBLE_EQ(own.GetRegenerantRatio(480.0, 0.0), 0.0);
        }
        // What it treats on its own (480 m3, 288 m3 for a lift bed) against 400 m3 of the strong
        // resin: 480 x 1.25 / 400 for an ordinary resin.
        own.AdjustSafetyFactor(400.0);
        EXPECT_DOUBLE_EQ(rated->safetyFactor, row.adjustedFactor);
        own.AdjustSafetyFactor(0.0);
        EXPECT_DOUBLE_EQ(rated->safetyFactor, row.adjustedFactor);
    }
}

// The check's filters of a rated step hold the check's resins of the engine's compartments and
// report the filter's figures with each resin's on its installed bed; a compartment holding a
// resin of the engine's own kind is refused, and one without resin has no first or last resin.
TEST(VecComponents, RatedFiltersReportTheChecksResinsOfTheirCompartments)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const VECDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetLineDesign(), nullptr);
    const auto& indices = p->GetIndices();
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const VECStep& step = design->GetCheckStep(i);
        const VEStepResult& line = design->GetLineDesign()->GetStep(i + 1).GetResult();
        const std::vector<iex::vec::IEXFilter> filters = step.GetFilters();
        ASSERT_EQ(filters.size(), line.filterResults.size());
        ASSERT_FALSE(filters.empty());
        ASSERT_FALSE(filters.front().GetCompartments().empty());
        EXPECT_EQ(&filters.front().GetCompartments().front().GetFirstComponent(), step.GetComponents().front());
        for (std::size_t f = 0; f < filters.size(); ++f)
        {
            const VECFilterResultData data = filters[f].CollectResult();
            const VEFilterUnitResult& unit = line.filterResults[f];
            EXPECT_DOUBLE_EQ(data.inertVolumeTotal, unit.inertVolume);
            EXPECT_DOUBLE_EQ(data.filterResult.area, unit.filter.area);
            EXPECT_DOUBLE_EQ(data.filterResult.maximumPressureLoss, unit.filter.maximumPressureLoss);
            EXPECT_DOUBLE_EQ(data.filterResult.cylinderHeight, unit.filter.cylinderHeight);
            ASSERT_EQ(data.compartments.size(), unit.compartments.size());
            for (std::size_t k = 0; k < unit.compartments.size(); ++k)
            {
                EXPECT_DOUBLE_EQ(data.compartments[k].freeboardHeight, unit.compartments[k].freeboardHeight);
                EXPECT_DOUBLE_EQ(data.compartments[k].bedHeightMaxTotal, unit.compartments[k].bedHeightMaxTotal);
                ASSERT_EQ(data.compartments[k].componentResults.size(), unit.compartments[k].components.size());
            }
        }
        const iex::ve::Indices& x = indices[i];
        const double installed = p->GetDouble("compcomp/vol.total", x.step, x.filter2, x.compartment2, x.component2);
        const auto collected = filters.front().CollectResult();
        const VECComponentResult& own = collected.compartments.front().componentResults.front();
        EXPECT_DOUBLE_EQ(own.totalDeliveredVolume, installed);
    }

    VECompartmentInput input;
    input.components = {std::make_shared<VEComponentInput>()};
    const VECompartment engineResin(input, false);
    EXPECT_THROW(VECCompartment{engineResin}, std::logic_error);
    const VECompartment empty(VECompartmentInput{}, false);
    const VECCompartment none(empty);
    EXPECT_THROW(none.GetFirstComponent(), std::logic_error);
    EXPECT_THROW(none.GetLastComponent(), std::logic_error);
}

// An installed compartment adds to its resins' beds the cover above them (its volume shrunk by the
// resin's swelling where that is above 0) and its inert layer below (volume and pressure loss);
// its entered cylinder height leaves the freeboard above both, whose ratio to a bed depth of 0 is 0.
TEST(VecComponents, InstalledCompartmentAddsCoverInertLayerAndFreeboard)
{
    const double T = 20.0, v = 30.0, A = 2.0, factor = 1.3;
    struct Row
    {
        const char* what;
        double cover, swelling, inert, cylinder;
        double coverVolume, freeboard, ratio;
    };
    const Row rows[] = {
        {"swelling resin", 100.0, 25.0, 0.0, 2000.0, 160.0, 1900.0, 1900.0},
        {"no swelling", 100.0, 0.0, 0.0, 2000.0, 200.0, 1900.0, 1900.0},
        {"shrinking resin", 100.0, -5.0, 0.0, 2000.0, 200.0, 1900.0, 1900.0},
        {"inert layer", 100.0, 0.0, 150.0, 2000.0, 200.0, 1750.0, 1750.0},
        {"neither cover nor resin", 0.0, 0.0, 150.0, 1500.0, 0.0, 1350.0, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        VECompartmentInput in;
        in.count = 1;
        in.coverHeight = row.cover;
        in.swelling = row.swelling;
        in.inertHeight = row.inert;
        in.inertPressureDropFactor = factor;
        in.cylinderHeight = row.cylinder;
        ::VECompartment compartment(in, false);
        const VECompartmentResult r = VECCompartment::Calculate(compartment, T, v, A, 1600.0);
        EXPECT_DOUBLE_EQ(r.coverVolume, row.coverVolume);
        EXPECT_DOUBLE_EQ(r.inertVolume, row.inert * A);
        EXPECT_DOUBLE_EQ(r.inertHeight, row.inert);
        // Without resin the depths are the cover's and the pressure loss the inert layer's alone.
        EXPECT_DOUBLE_EQ(r.bedHeightMinTotal, row.cover);
        EXPECT_DOUBLE_EQ(r.bedHeightMaxTotal, row.cover);
        EXPECT_DOUBLE_EQ(r.pressureDropMax, row.inert > 0.0 ? BedPressureDrop(row.inert, v, T, factor) : 0.0);
        EXPECT_DOUBLE_EQ(r.cylinderHeight, row.cylinder);
        EXPECT_DOUBLE_EQ(r.freeboardHeight, row.freeboard);
        EXPECT_DOUBLE_EQ(r.freeboardPercent, row.ratio);
    }
}

// The filter line's inert volume counts every filter and every compartment as often as it is
// there; pressure loss and cylinder height count each compartment as often as the filter holds it.
TEST(VecComponents, InstalledFilterSumsItsCompartmentsAsOftenAsTheyAreThere)
{
    const double T = 20.0, v = 30.0;
    const double area = std::atan(1.0) * 1.6 * 1.6; // 1 600 mm without wall and lining
    struct Row
    {
        const char* what;
        int secondCount;
        double inertVolume, cylinderHeight, inertLosses;
    };
    // Two filters, each compartment 50 l of inert resin and 2 000 mm high.
    const Row rows[] = {
        {"two compartments once", 1, 200.0, 4000.0, 2.0},
        {"the second one twice", 2, 300.0, 6000.0, 3.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        VEFilterConfig config;
        config.filter.diameter = 1600.0;
        config.filter.filterCount = 2;
        for (int count : {1, row.secondCount})
        {
            VECompartmentInput in;
            in.count = count;
            in.inertHeight = 50.0 / area;
            in.inertPressureDropFactor = 1.0;
            in.cylinderHeight = 2000.0;
            config.compartments.push_back(in);
        }
        VEFilterUnit filter(config, false);
        filter.Dimension(40.0);
        ASSERT_NEAR(filter.GetFilter().GetResult()->area, area, 1e-12);
        iex::vec::IEXFilter::CalculateCompartments(filter, T, v);
        const VEFilterUnitResult& r = filter.GetUnitResult();
        ASSERT_EQ(r.compartments.size(), 2u);
        EXPECT_NEAR(r.inertVolume, row.inertVolume, 1e-9);
        EXPECT_DOUBLE_EQ(r.filter.cylinderHeight, row.cylinderHeight);
        EXPECT_NEAR(r.filter.maximumPressureLoss, row.inertLosses * BedPressureDrop(50.0 / area, v, T, 1.0), 1e-12);
    }
}

namespace
{

// A resin whose capacity model a test can read after the component has preset it.
class PresetProbe : public VECComponent
{
public:
    using VECComponent::VECComponent;
    const iex::OperatingCapacity& Presets() { return Model(); }
};

struct ConstantCapacity : Evaluable::EvaluableTrait
{
    double Evaluate(double) override { return 1.0; }
};

const char* const kCapacityParameters[] = {"filter/v",      "liquid/a1_a3",   "liquid/a2nr_a3", "liquid/alkalinity",
                                           "liquid/co2.nk", "liquid/kh_gsc",  "liquid/mono_gsc", "liquid/so4_gsa",
                                           "liquid/temp",   "step/rmb",       "step/wqlf",       "step/wqsio2"};

// An installed resin entering with a well water at the given temperature, whose capacity model
// declares the given parameters (each at 99) and, when asked, one factor.
std::shared_ptr<VECComponentInput> ResinWithModel(const std::vector<std::string>& parameters, bool factor,
                                                  Temperature temperature)
{
    auto record = std::make_shared<VECComponentInput>();
    record->installedVolume = 900.0;
    record->conductivityEndPoint = 0.2;
    record->silicaEndPoint = 0.02;
    Liquid& l = record->liquid;
    l.temperature = temperature;
    l.a1A3 = 0.31;
    l.a2nrA3 = 0.42;
    l.alkalinity = 3.5;
    l.co2Nk = 0.8;
    l.khGsc = 0.55;
    l.monoGsc = 0.27;
    l.so4Gsa = 0.18;
    iex::OperatingCapacity::ParameterMap names;
    for (const std::string& name : parameters)
        names[name] = 99.0;
    iex::OperatingCapacity::FactorList factors;
    if (factor)
        factors.emplace_back(std::make_shared<ConstantCapacity>(), "liquid/temp");
    record->capacityModel = iex::OperatingCapacity(names, factors);
    return record;
}

PresetProbe MakeProbe(const std::shared_ptr<VECComponentInput>& record)
{
    return PresetProbe(std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*record)), record);
}

} // namespace

// A resin's capacity model starts from what its record knows: the entering water's figures, its
// temperature in degrees Celsius whatever unit the water gives, the step's end points, and no
// velocity or regenerant level yet; the record's own model stays as it was.
TEST(VecComponents, CapacityModelStartsFromTheWaterAndEndPointsOfTheRecord)
{
    const std::vector<std::string> all(std::begin(kCapacityParameters), std::end(kCapacityParameters));
    for (const Temperature& t : {Temperature(20.0, Temperature::Celsius), Temperature(68.0, Temperature::Fahrenheit),
                                 Temperature(293.15, Temperature::Kelvin)})
    {
        SCOPED_TRACE(t.unit);
        const auto record = ResinWithModel(all, true, t);
        PresetProbe resin = MakeProbe(record);
        const iex::OperatingCapacity::ParameterMap& p = resin.Presets().GetParameters();
        const std::pair<const char*, double> expected[] = {
            {"filter/v", 0.0},          {"liquid/a1_a3", 0.31},  {"liquid/a2nr_a3", 0.42}, {"liquid/alkalinity", 3.5},
            {"liquid/co2.nk", 0.8},     {"liquid/kh_gsc", 0.55}, {"liquid/mono_gsc", 0.27}, {"liquid/so4_gsa", 0.18},
            {"liquid/temp", 20.0},      {"step/rmb", 0.0},       {"step/wqlf", 0.2},        {"step/wqsio2", 0.02}};
        for (const auto& [name, value] : expected)
        {
            ASSERT_EQ(p.count(name), 1u) << name;
            EXPECT_NEAR(p.at(name), value, 1e-9) << name;
        }
        for (const std::string& name : all)
            EXPECT_DOUBLE_EQ(record->capacityModel.GetParameters().at(name), 99.0) << name;
    }
}

// A model without factors takes no presets; one that declares some parameters but not all those
// a resin presets is refused, naming the one it lacks.
TEST(VecComponents, CapacityModelWithoutFactorsOrWithTooFewParameters)
{
    const Temperature warm(25.0, Temperature::Celsius);
    {
        const std::vector<std::string> all(std::begin(kCapacityParameters), std::end(kCapacityParameters));
        PresetProbe resin = MakeProbe(ResinWithModel(all, false, warm));
        EXPECT_EQ(resin.Presets().GetParameters().size(), all.size());
        for (const auto& [name, value] : resin.Presets().GetParameters())
            EXPECT_DOUBLE_EQ(value, 99.0) << name;
    }
    std::vector<std::string> noLevel;
    for (const char* name : kCapacityParameters)
        if (std::string(name) != "step/rmb")
            noLevel.push_back(name);
    try
    {
        MakeProbe(ResinWithModel(noLevel, true, warm));
        ADD_FAILURE() << "a model without the regenerant level was taken";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ(std::string(e.what()), "parameter: step/rmb doesn't exist");
    }
}
