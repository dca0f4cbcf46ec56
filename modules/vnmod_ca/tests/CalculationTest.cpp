#include <vnmod_ca/BrineProperties.h>
#include <vnmod_ca/CADesign.h>

#include <vncore/FeedRecords.h>

#include <vncore/Evaluable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace ca;

namespace
{

// a + b x, the shape of a capacity factor over one parameter.
struct Linear : Evaluable::EvaluableTrait
{
    Linear(double a_, double b_) : a(a_), b(b_) {}
    double Evaluate(double x) override { return a + b * x; }
    double a, b;
};

iex::OperatingCapacity::ParameterMap CaParameters()
{
    return {{"conc.ca.mg", 0.0}, {"temp", 0.0}, {"ph", 0.0}, {"qbrutto.bv", 0.0}, {"wqsr", 0.0}, {"wqba", 0.0}};
}

// A chelating resin that takes up less at higher specific flow: 30 g/l at rest, 0.5 g/l less
// per BV/h; times a temperature factor rising 0.5 % per kelvin above 20 degC.
iex::OperatingCapacity ChelatingCaMg()
{
    iex::OperatingCapacity::FactorList f;
    f.emplace_back(std::make_shared<Linear>(30.0, -0.5), "qbrutto.bv");
    f.emplace_back(std::make_shared<Linear>(0.9, 0.005), "temp");
    return iex::OperatingCapacity(CaParameters(), f);
}

iex::OperatingCapacity Constant(double value, const char* parameter = "ph")
{
    iex::OperatingCapacity::FactorList f;
    f.emplace_back(std::make_shared<Linear>(value, 0.0), parameter);
    return iex::OperatingCapacity(CaParameters(), f);
}

// The objects as the builders make them: each on its shared configuration.
std::shared_ptr<CAComponent> Resin(CAComponentConfig config = {})
{
    return std::make_shared<CAComponent>(std::make_shared<CAComponentConfig>(std::move(config)));
}

CACompartmentConfig Compartment(double inertVolume = 0.0, double freeboardRatio = 80.0, double cylinderStep = 50.0)
{
    CACompartmentConfig c;
    c.inertVolume = inertVolume;
    c.freeboardRatio = freeboardRatio;
    c.cylinderRoundingStep = cylinderStep;
    c.inertPressureDropFactor = 1.0;
    return c;
}

std::shared_ptr<CACompartment> CompartmentWith(const CACompartmentConfig& config,
                                               std::vector<std::shared_ptr<CAComponent>> resins)
{
    auto c = std::make_shared<CACompartment>(std::make_shared<CACompartmentConfig>(config));
    for (auto& r : resins)
        c->AddComponent(std::move(r));
    return c;
}

CAFilter FilterWith(double innerDiameter, bool useInert, std::vector<std::shared_ptr<CACompartment>> compartments)
{
    auto config = std::make_shared<CAFilterConfig>();
    config->diameter = innerDiameter;
    config->useInert = useInert;
    config->compartmentCount = static_cast<int>(compartments.size());
    CAFilter f(config);
    for (auto& c : compartments)
        f.AddCompartment(std::move(c));
    return f;
}

// The regenerant and the conditioning chemical, each as name, dose, progressive flag, first
// share, first and second applied concentration and stock concentration.
struct ChemicalConfig
{
    std::string chemical;
    double dose = 0.0;
    bool progressive = false;
    double firstShare = 100.0, applied1 = 0.0, applied2 = 0.0, stock = 0.0;
};

struct Chemicals
{
    ChemicalConfig regenerant, conditioning;
};

CAStepComponent StepComponent(const Chemicals& chemicals)
{
    auto c = std::make_shared<CAStepComponentConfig>();
    c->regenerant = chemicals.regenerant.chemical;
    c->specificConsumption = chemicals.regenerant.dose;
    c->progressive = chemicals.regenerant.progressive;
    c->portion1 = chemicals.regenerant.firstShare;
    c->concentration1 = chemicals.regenerant.applied1;
    c->concentration2 = chemicals.regenerant.applied2;
    c->stockConcentration = chemicals.regenerant.stock;
    c->conditioningChemical = chemicals.conditioning.chemical;
    c->conditioningConsumption = chemicals.conditioning.dose;
    c->conditioningProgressive = chemicals.conditioning.progressive;
    c->conditioningShareFirst = chemicals.conditioning.firstShare;
    c->conditioningConcentrationFirst = chemicals.conditioning.applied1;
    c->conditioningConcentrationSecond = chemicals.conditioning.applied2;
    c->conditioningConcentrationSupplied = chemicals.conditioning.stock;
    return CAStepComponent(c, std::make_shared<CAStepComponentResult>());
}

CADesign MakeBrinePlant(double grossFlow, double specificFlow, double srMgl, double baMgl,
                        Chemicals chemicals = {}, std::vector<RegSeqStep> sequence = {},
                        CACheckInput checks = {})
{
    CADesignConfig config;
    config.checks = std::move(checks);
    config.grossFlow = grossFlow;
    config.specificFlow = specificFlow;
    config.feed.temperature = Temperature(60.0, Temperature::Celsius);
    config.feed.naclGramsPerLitre = 300.0;
    config.feed.caMgMgPerLitre = 5.0;
    config.feed.srMgPerLitre = srMgl;
    config.feed.baMgPerLitre = baMgl;
    config.feed.ph = 9.0;

    CAComponentConfig resin;
    resin.resinType = "Chelate IDA 1";
    resin.capacityCaMg.model = ChelatingCaMg();
    resin.capacitySr.model = Constant(4.0);
    resin.capacityBa.model = Constant(2.0);
    resin.volumeRoundingStep = 25.0;
    auto stepConfig = std::make_shared<CAStepConfig>();
    stepConfig->regSeqSteps = std::move(sequence);
    auto step = std::make_shared<CAStep>(stepConfig, std::make_shared<CAStepResult>());
    step->AddFilter(std::make_shared<CAFilter>(FilterWith(1600.0, false, {CompartmentWith(Compartment(), {Resin(std::move(resin))})})));
    step->AddStepComponent(StepComponent(chemicals));
    CADesign design(config);
    design.AddStep(step);
    return design;
}

} // namespace

// The hardness contents are the brine's as analysed, in mg/l (the liquid's ppm), whatever its
// density: a measured density or the one of its salt content is shown, never divided into them.
TEST(CADesign, TheContentsAreTheAnalysedOnesWhateverTheDensity)
{
    struct Case
    {
        bool entered;
        double density; // kg/l as entered
        double expectedDensity;
    } cases[] = {{false, 1.25, BrineDensity(300.0, 60.0)}, {true, 1.25, 1.25}, {true, 0.0, BrineDensity(300.0, 60.0)}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.entered << " " << k.density);
        CADesignConfig config;
        config.grossFlow = 40.0;
        config.specificFlow = 20.0;
        config.feed.temperature = Temperature(60.0, Temperature::Celsius);
        config.feed.naclGramsPerLitre = 300.0;
        config.feed.caMgMgPerLitre = 5.0;
        config.feed.srMgPerLitre = 0.5;
        config.feed.baMgPerLitre = 0.2;
        config.density = k.density;
        config.densityEntered = k.entered;
        CADesign design(config);
        design.Calculate();
        EXPECT_NEAR(design.GetResult().density, k.expectedDensity, 1e-12);
        EXPECT_DOUBLE_EQ(design.GetResult().caMgContent, 5.0);
        EXPECT_DOUBLE_EQ(design.GetResult().srContent, 0.5);
        EXPECT_DOUBLE_EQ(design.GetResult().baContent, 0.2);
    }
}

// By hand: 24 g/l of capacity on 2000 l of resin hold 48 kg of Ca + Mg; brine with 5 mg/l brings
// 5 g per m3, at 40 m3/h 200 g/h: 240 h, 9600 m3 (4800 bed volumes) and a load of 48 000 g.
TEST(CADesign, CycleTimeOfSaturatedBrineByHand)
{
    CADesign design = MakeBrinePlant(40.0, 20.0, 0.0, 0.0);
    design.Calculate();
    const CADesignResult& d = design.GetResult();
    EXPECT_NEAR(d.cycleTimeCaMg, 240.0, 1e-9);
    EXPECT_NEAR(d.throughputCaMg, 9600.0, 1e-6);
    EXPECT_NEAR(d.throughputBvCaMg, 4800.0, 1e-6);
    const auto& c = design.GetSteps()[0]->GetFilters()[0]->GetCompartments()[0]->GetComponents()[0]->GetResult();
    EXPECT_NEAR(c.loadCaMg, 48000.0, 1e-6);
}

TEST(CADesign, HotSaturatedBrineBalancesLoadAgainstCapacity)
{
    // 300 g/l NaCl at 60 degC with 5 mg/l Ca+Mg, 40 m3/h at 20 BV/h.
    CADesign design = MakeBrinePlant(40.0, 20.0, 0.0, 0.0);
    design.Calculate();
    const CADesignResult& d = design.GetResult();
    const CAComponentResult& c =
        design.GetSteps()[0]->GetFilters()[0]->GetCompartments()[0]->GetComponents()[0]->GetResult();

    EXPECT_NEAR(d.density, BrineDensity(300.0, 60.0), 1e-12);
    EXPECT_DOUBLE_EQ(d.caMgContent, 5.0);
    EXPECT_NEAR(d.viscosity, BrineViscosity(300.0, 60.0), 1e-12);
    EXPECT_DOUBLE_EQ(c.resinVolume, 2000.0);
    // (30 - 0.5 x 20) x (0.9 + 0.005 x 60) = 24 g/l
    EXPECT_NEAR(c.operatingCapacityCaMg, 24.0, 1e-12);

    // What the resin can hold in one cycle is what the brine brings in it.
    const double capacityGrams = c.operatingCapacityCaMg * c.resinVolume;
    EXPECT_NEAR(c.loadCaMg, capacityGrams, 1e-6 * capacityGrams);
    EXPECT_NEAR(c.cycleTimeCaMg * 40.0 * d.caMgContent, capacityGrams, 1e-6 * capacityGrams);
    EXPECT_GT(c.cycleTimeCaMg, 200.0); // ppm-level hardness gives cycles of days
    // Bed volumes: m3 of brine over the 2 m3 of resin.
    EXPECT_NEAR(c.throughputBvCaMg, c.throughputCaMg / 2.0, 1e-9);

    // The cycle values reach filter, step and design unchanged.
    EXPECT_DOUBLE_EQ(d.cycleTimeCaMg, c.cycleTimeCaMg);
    EXPECT_DOUBLE_EQ(design.GetSteps()[0]->GetResult().resinVolume, 2000.0);

    // Bed depth and velocity of a 1.6 m filter.
    const CAFilterResult& f = *design.GetSteps()[0]->GetFilters()[0]->GetFilterResult();
    EXPECT_NEAR(f.area, M_PI / 4 * 1.6 * 1.6, 1e-12);
    EXPECT_NEAR(f.velocity, 40.0 / f.area, 1e-12);
    EXPECT_NEAR(c.bedDepth, 2000.0 / f.area, 1e-9);
    EXPECT_GT(f.maximumPressureLoss, 0.0);
    EXPECT_TRUE(std::isfinite(f.maximumPressureLoss));
}

TEST(CADesign, StrontiumAndBariumShareTheSitesWithCalciumAndMagnesium)
{
    CADesign design = MakeBrinePlant(40.0, 20.0, 0.5, 0.2);
    design.Calculate();
    const auto& c = design.GetSteps()[0]->GetFilters()[0]->GetCompartments()[0]->GetComponents()[0]->GetResult();
    const auto& d = design.GetResult();
    const double S = d.caMgContent + d.srContent + d.baContent;
    const double V = c.resinVolume;
    EXPECT_NEAR(c.cycleTimeCaMg, c.operatingCapacityCaMg / S * V / 40.0, 1e-9);
    EXPECT_NEAR(c.cycleTimeSr, 4.0 / S * V / 40.0, 1e-9);
    EXPECT_NEAR(c.cycleTimeBa, 2.0 / S * V / 40.0, 1e-9);
    // The whole load of all three groups in a Ca+Mg cycle equals the Ca+Mg capacity.
    EXPECT_NEAR(S * c.throughputCaMg, c.operatingCapacityCaMg * V, 1e-6);
    EXPECT_NEAR(c.loadSr, d.srContent * c.throughputSr, 1e-9);
}

TEST(CADesign, LargerFlowOrSpecificFlowChangesVolumeAndCycleConsistently)
{
    CADesign small = MakeBrinePlant(20.0, 20.0, 0.0, 0.0);
    CADesign large = MakeBrinePlant(40.0, 20.0, 0.0, 0.0);
    small.Calculate();
    large.Calculate();
    // Twice the flow at the same specific flow: twice the resin, the same cycle time.
    EXPECT_DOUBLE_EQ(large.GetSteps()[0]->GetResult().resinVolume, 2 * small.GetSteps()[0]->GetResult().resinVolume);
    EXPECT_NEAR(large.GetResult().cycleTimeCaMg, small.GetResult().cycleTimeCaMg, 1e-9);
}

TEST(CADesign, ViscosityConfiguredOrFromTheBrine)
{
    struct Case
    {
        double configured;
        bool manual;
        double temperature;
        double expected;
    } cases[] = {
        {1.2, false, 60.0, 1.2},
        {0.0, false, 60.0, BrineViscosity(300.0, 60.0)},
        {1.2, true, 60.0, BrineViscosity(300.0, 60.0)},
        {0.0, false, 110.0, 0.0},
    };
    for (const Case& k : cases)
    {
        CADesignConfig config;
        config.viscosity = k.configured;
        config.viscosityManual = k.manual;
        config.feed.temperature = Temperature(k.temperature, Temperature::Celsius);
        config.feed.naclGramsPerLitre = 300.0;
        EXPECT_NEAR(CADesign(config).CalculateViscosity(), k.expected, 1e-12) << k.configured;
    }
}

TEST(CAComponent, ResinVolumeCapacityAndCycleRules)
{
    struct Case
    {
        const char* name;
        double grossFlow, specificFlow, step, caMg;
        bool manual;
        double modelValue;
        double volume, capacity;
    } cases[] = {
        {"rounded up", 10.0, 15.0, 25.0, 3.0, false, 20.0, 675.0, 20.0},
        {"no rounding step", 10.0, 15.0, 0.0, 3.0, false, 20.0, 0.0, 20.0},
        {"no specific flow", 10.0, 0.0, 25.0, 3.0, false, 20.0, 0.0, 0.0},
        {"manual without hardness", 10.0, 15.0, 25.0, 0.0, true, 20.0, 675.0, 12.0},
        {"negative model", 10.0, 15.0, 25.0, 3.0, false, -3.0, 675.0, 0.0},
    };
    for (const Case& k : cases)
    {
        CAComponentConfig config;
        config.volumeRoundingStep = k.step;
        config.capacityCaMg.model = Constant(k.modelValue);
        config.capacityCaMg.manualOverwrite = k.manual;
        config.capacityCaMg.manualValue = 12.0;
        CAComponent component(std::make_shared<CAComponentConfig>(std::move(config)));
        CAComponentInput in;
        in.grossFlow = k.grossFlow;
        in.specificFlow = k.specificFlow;
        in.caMgContent = k.caMg;
        component.SetInput(in);
        EXPECT_DOUBLE_EQ(component.GetResult().resinVolume, k.volume) << k.name;
        EXPECT_DOUBLE_EQ(component.GetResult().operatingCapacityCaMg, k.capacity) << k.name;
        EXPECT_EQ(component.GetResult().operatingCapacitySr, 0.0) << k.name;
        EXPECT_EQ(component.GetResult().bedDepth, 0.0) << k.name; // no filter area
        EXPECT_EQ(component.GetResult().pressureDrop, 0.0) << k.name;
    }
}

TEST(CAComponent, CycleExampleAndMissingModelParameter)
{
    CAComponentConfig config;
    config.volumeRoundingStep = 1.0;
    config.capacityCaMg.manualOverwrite = true;
    config.capacityCaMg.manualValue = 20.0;
    CAComponent component(std::make_shared<CAComponentConfig>(std::move(config)));
    CAComponentInput in;
    in.grossFlow = 10.0;
    in.specificFlow = 10.0;
    in.caMgContent = 4.0;
    component.SetInput(in);
    const auto& r = component.GetResult();
    EXPECT_DOUBLE_EQ(r.resinVolume, 1000.0);
    EXPECT_DOUBLE_EQ(r.cycleTimeCaMg, 500.0);
    EXPECT_DOUBLE_EQ(r.throughputCaMg, 5000.0);
    EXPECT_DOUBLE_EQ(r.throughputBvCaMg, 5000.0); // 5000 m3 through 1 m3 of resin
    EXPECT_DOUBLE_EQ(r.loadCaMg, 20000.0);

    // A model that does not know a parameter stops the calculation.
    iex::OperatingCapacity::FactorList f;
    f.emplace_back(std::make_shared<Linear>(1.0, 0.0), "temp");
    CAComponentConfig broken;
    broken.capacityCaMg.model = iex::OperatingCapacity({{"temp", 0.0}}, f);
    CAComponent bad(std::make_shared<CAComponentConfig>(std::move(broken)));
    EXPECT_THROW(bad.SetInput(in), std::runtime_error);
}

TEST(CACompartment, FreeboardAndCylinderRounding)
{
    struct Case
    {
        double ratio, step, cylinder, freeboard, freeboardRatio;
    } cases[] = {
        {80.0, 50.0, 1800.0, 800.0, 80.0},
        {81.0, 50.0, 1850.0, 850.0, 85.0},
        {80.0, 0.0, 0.0, -1000.0, -100.0},
    };
    for (const Case& k : cases)
    {
        CAComponentConfig resin;
        resin.volumeRoundingStep = 1.0;
        const auto kept = CompartmentWith(Compartment(0.0, k.ratio, k.step), {Resin(std::move(resin))});
        CACompartment& compartment = *kept;
        CACompartmentInput in;
        in.filterArea = 1.0;
        in.grossFlow = 10.0;
        in.specificFlow = 10.0; // 1000 l on 1 m2: 1000 mm
        compartment.SetInput(in);
        const auto& r = compartment.GetResult();
        EXPECT_DOUBLE_EQ(r.bedHeightMaxTotalIex, 1000.0);
        EXPECT_NEAR(r.cylinderHeightIex, k.cylinder, 1e-9) << k.ratio << "/" << k.step;
        EXPECT_NEAR(r.freeboardHeightTarget, k.freeboard, 1e-9) << k.ratio << "/" << k.step;
        EXPECT_NEAR(r.freeboardRatio, k.freeboardRatio, 1e-9) << k.ratio << "/" << k.step;
    }
}

TEST(CAFilter, AreaVelocityAndZeroDiameter)
{
    CAStepInput in;
    in.grossFlow = 15.7;
    CAFilter filter = FilterWith(1000.0, false, {});
    filter.SetInput(in);
    EXPECT_NEAR(filter.GetResult()->area, 0.7854, 1e-4);
    EXPECT_NEAR(filter.GetResult()->velocity, 19.99, 0.01);

    CAFilter none = FilterWith(0.0, true, {CompartmentWith(Compartment(100.0), {Resin()})});
    none.SetInput(in);
    EXPECT_EQ(none.GetResult()->area, 0.0);
    EXPECT_EQ(none.GetResult()->velocity, 0.0);
    EXPECT_EQ(none.GetCompartments()[0]->GetResult().inertHeight, 0.0);
    EXPECT_EQ(none.GetResult()->cylinderHeight, 0.0);
}

// A filter of two compartments, with and without its inert layer: the inert volume counts only
// when the filter uses it; the filter sums the compartments' resin volumes, pressure drops and
// cylinder heights and shows the cycle values of its last compartment.
TEST(CAFilter, TwoCompartmentsWithAndWithoutTheirInertLayer)
{
    auto resinWith = [](double manualCaMg, double rounding) {
        CAComponentConfig c;
        c.volumeRoundingStep = rounding;
        c.capacityCaMg.manualOverwrite = true;
        c.capacityCaMg.manualValue = manualCaMg;
        return Resin(std::move(c));
    };
    CAStepInput in;
    in.grossFlow = 15.7; // 1000 mm: 0.7854 m2 at 19.99 m/h
    in.specificFlow = 10.0;
    in.caMgContent = 4.0;
    in.viscosity = 1.0;
    struct Case
    {
        bool useInert;
        double inertVolume, inertDrop;
    };
    for (const Case& k : {Case{false, 0.0, 0.0}, Case{true, 100.0, 3.125}})
    {
        SCOPED_TRACE(k.useInert ? "inert layer used" : "inert layer not used");
        CAFilter filter = FilterWith(1000.0, k.useInert,
                                     {CompartmentWith(Compartment(100.0), {resinWith(20.0, 1.0)}),
                                      CompartmentWith(Compartment(100.0), {resinWith(30.0, 100.0)})});
        filter.SetInput(in);
        const auto& compartments = filter.GetCompartments();
        ASSERT_EQ(compartments.size(), 2u);
        const CACompartmentResult& first = compartments[0]->GetResult();
        const CACompartmentResult& second = compartments[1]->GetResult();
        EXPECT_DOUBLE_EQ(first.resinVolume, 1570.0);
        EXPECT_DOUBLE_EQ(second.resinVolume, 1600.0);
        for (const auto& each : compartments)
        {
            const CACompartmentResult& c = each->GetResult();
            const double resinDrop = each->GetComponents().front()->GetResult().pressureDrop;
            EXPECT_GT(resinDrop, 0.0);
            EXPECT_DOUBLE_EQ(c.inertVolume, k.inertVolume);
            EXPECT_NEAR(c.inertHeight, k.inertVolume / (std::atan(1.0) * 1.0), 1e-9);
            EXPECT_NEAR(c.pressureDrop - resinDrop, k.inertDrop, 1e-3);
        }
        const IEXFilterResult& r = *filter.GetResult();
        EXPECT_DOUBLE_EQ(r.resinVolume, first.resinVolume + second.resinVolume);
        EXPECT_DOUBLE_EQ(r.maximumPressureLoss, first.pressureDrop + second.pressureDrop);
        EXPECT_DOUBLE_EQ(r.cylinderHeight, first.cylinderHeightIex + second.cylinderHeightIex);
        ASSERT_NE(filter.GetFilterResult(), nullptr);
        EXPECT_NE(first.cycleTimeCaMg, second.cycleTimeCaMg);
        EXPECT_DOUBLE_EQ(filter.GetFilterResult()->cycleTimeCaMg, second.cycleTimeCaMg);
        EXPECT_DOUBLE_EQ(filter.GetFilterResult()->throughputBvCaMg, second.throughputBvCaMg);
    }
}

// A copy of a calculation object shares its configuration and its result with the original:
// what the original calculates, the copy shows, down to its compartments.
TEST(CAFilter, ACopySharesTheResultOfTheOriginal)
{
    CAFilter filter = FilterWith(1000.0, false, {CompartmentWith(Compartment(100.0), {Resin()})});
    const CAFilter copy = filter;
    EXPECT_EQ(copy.GetConfig(), filter.GetConfig());
    EXPECT_EQ(copy.GetResult()->area, 0.0);
    CAStepInput in;
    in.grossFlow = 15.7;
    filter.SetInput(in);
    EXPECT_EQ(copy.GetResult(), filter.GetResult());
    EXPECT_NEAR(copy.GetResult()->area, 0.7854, 1e-4);
    EXPECT_EQ(copy.GetCompartments()[0], filter.GetCompartments()[0]);
    // A value written through the copy is seen through the original.
    copy.GetFilterResult()->cycleTimeSr = 12.5;
    EXPECT_EQ(filter.GetFilterResult()->cycleTimeSr, 12.5);
    // A filter made apart has its own result.
    const CAFilter other = FilterWith(1000.0, false, {});
    EXPECT_NE(other.GetResult(), filter.GetResult());
    EXPECT_EQ(other.GetResult()->area, 0.0);
}

// The module's filter and step component answer their records as the module's types, and none
// where a record of the shared base stands in their place. The step component's base copies the
// regenerant's configuration into the result as it is made.
TEST(CAFilter, TheRecordsAreAnsweredAsTheModulesTypesOnly)
{
    const CAFilter plain(std::make_shared<IEXFilterConfig>());
    EXPECT_EQ(plain.GetConfig(), nullptr);
    ASSERT_NE(plain.GetResult(), nullptr);
    ASSERT_NE(plain.IEXFilter::GetConfig(), nullptr);
    // Asked through the base, the filter answers as itself.
    const IEXFilter& seenAsBase = plain;
    EXPECT_EQ(seenAsBase.GetConfig(), nullptr);
    const CAFilter typed = FilterWith(1200.0, true, {});
    const IEXFilter& typedAsBase = typed;
    EXPECT_EQ(typedAsBase.GetResult(), typed.GetFilterResult());
    EXPECT_EQ(typedAsBase.GetConfig(), typed.GetFilterConfig());
    const CAFilter own = FilterWith(1200.0, true, {});
    ASSERT_NE(own.GetConfig(), nullptr);
    EXPECT_EQ(own.GetConfig()->diameter, 1200.0);
    EXPECT_EQ(own.GetResult()->diameter, 1200.0); // copied by the base

    const CAStepComponent base(std::make_shared<IEXStepComponentConfig>(), std::make_shared<IEXStepComponentResult>());
    EXPECT_EQ(base.GetStepComponentConfig(), nullptr);
    EXPECT_EQ(base.GetStepComponentResult(), nullptr);
    EXPECT_EQ(base.GetResult(), nullptr);
    Chemicals chemicals;
    chemicals.regenerant = {"HCl", 100.0, true, 60.0, 5.0, 4.0, 32.0};
    const CAStepComponent made = StepComponent(chemicals);
    ASSERT_NE(made.GetStepComponentResult(), nullptr);
    EXPECT_EQ(made.GetStepComponentResult()->text2, "HCl");
    EXPECT_EQ(made.GetStepComponentResult()->portion1, 60.0);
    EXPECT_EQ(made.GetStepComponentResult()->portion2, 40.0);
    EXPECT_EQ(made.GetStepComponentResult()->stockConcentration, 32.0);
}

TEST(CAStepComponent, RegenerantAmountsSharesAndVolumes)
{
    struct Case
    {
        bool progressive;
        double share, amount1, amount2, share1, share2;
    } cases[] = {
        {false, 60.0, 200.0, 0.0, 100.0, 0.0},
        {true, 60.0, 120.0, 80.0, 60.0, 40.0},
        {true, 120.0, 200.0, 0.0, 120.0, -20.0},
    };
    for (const Case& k : cases)
    {
        Chemicals config;
        config.regenerant = {"HCl", 100.0, k.progressive, k.share, 5.0, 5.0, 32.0};
        CAStepComponent component = StepComponent(config);
        component.SetInput(2000.0);
        const ConditioningQuantities r = QuantitiesOfRegenerant(*component.GetStepComponentResult());
        EXPECT_NEAR(r.amountTotal, 200.0, 1e-9);
        EXPECT_NEAR(r.amountFirst, k.amount1, 1e-9) << k.share;
        EXPECT_NEAR(r.amountSecond, k.amount2, 1e-9) << k.share;
        EXPECT_DOUBLE_EQ(r.shareFirst, k.share1);
        EXPECT_DOUBLE_EQ(r.shareSecond, k.share2);
        EXPECT_NEAR(r.dilutionWaterFirst, (20.0 - 3.125) * k.amount1, 1e-6);
        EXPECT_GT(r.appliedVolumeFirst, r.stockVolumeFirst);
    }
}

TEST(CAStepComponent, AConditioningChemicalWithoutNameStopsTheDesignAtAnyConcentrationItsDensityIsAskedAt)
{
    Chemicals config;
    config.regenerant = {"HCl", 100.0, false, 100.0, 5.0, 0.0, 32.0};
    // No name at a stock concentration of 30 %: the density cannot be found.
    config.conditioning = {"", 80.0, false, 100.0, 4.0, 0.0, 30.0};
    CAStepComponent empty = StepComponent(config);
    try
    {
        empty.SetInput(2000.0);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Regenerant unknown");
    }
    // An unknown name likewise.
    config.conditioning.chemical = "Vinegar";
    CAStepComponent unknown = StepComponent(config);
    EXPECT_THROW(unknown.SetInput(2000.0), std::invalid_argument);
    // Without a usable stock concentration (0, or above 100 %) the density is still asked at the
    // applied concentration: the design stops as well.
    for (double stock : {0.0, 120.0})
    {
        config.conditioning = {"", 80.0, false, 100.0, 4.0, 0.0, stock};
        CAStepComponent impossible = StepComponent(config);
        try
        {
            impossible.SetInput(2000.0);
            ADD_FAILURE() << "no exception at a stock concentration of " << stock;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ(e.what(), "Regenerant unknown") << stock;
        }
    }
    // With no concentration at all there is nothing to look up: the amount follows from the dose,
    // no solution has a volume.
    config.conditioning = {"", 80.0, false, 100.0, 0.0, 0.0, 0.0};
    CAStepComponent none = StepComponent(config);
    ASSERT_NO_THROW(none.SetInput(2000.0));
    EXPECT_NEAR(none.GetStepComponentResult()->conditioning.amountTotal, 160.0, 1e-9);
    EXPECT_EQ(none.GetStepComponentResult()->conditioning.appliedVolumeFirst, 0.0);
    EXPECT_EQ(none.GetStepComponentResult()->conditioning.stockVolumeFirst, 0.0);
    EXPECT_NEAR(none.GetStepComponentResult()->totalAmount, 200.0, 1e-9);
}

TEST(CAStep, RegenerationSequenceTakesFixedVolumesAndSumsPerMedium)
{
    auto step = [](const char* type, const char* medium, double t) {
        RegSeqStep s;
        s.type = type;
        s.medium = medium;
        s.velocity = 5.0;
        s.durationHours = t;
        s.lastInput = 3;
        return s;
    };
    Chemicals chemicals;
    chemicals.regenerant = {"HCl", 100.0, false, 100.0, 5.0, 0.0, 32.0};
    CADesign design = MakeBrinePlant(40.0, 20.0, 0.0, 0.0, chemicals,
                                     {step("REGSEQ_REGEN", "REGSEQ_HCL", 1.0), step("RESEQ_WASH", "REGSEQ_DEMI_WATER", 0.5),
                                      step("RESEQ_WASH", "REGSEQ_DEMI_WATER", 0.25), step("regseq_regen", "REGSEQ_NONE", 1.0),
                                      step("RESEQ_WASH", "REGSEQ_NONE", 2.0)});
    design.Calculate();
    const CAStepResult& r = design.GetSteps()[0]->GetResult();
    const double applied = design.GetSteps()[0]->GetStepComponents()[0].GetStepComponentResult()->dilutedVolume[0];
    ASSERT_EQ(r.regSeqSteps.size(), 5u);
    EXPECT_NEAR(r.regSeqSteps[0].volume, applied * 0.001, 1e-12);
    const double q = 5.0 * design.GetSteps()[0]->GetFilters()[0]->GetResult()->area;
    EXPECT_NEAR(r.regSeqSums.at("REGSEQ_DEMI_WATER"), q * 0.75, 1e-9);
    // Type texts match exactly: the lower-case step got no fixed volume.
    EXPECT_NEAR(r.regSeqSteps[3].volume, q * 1.0, 1e-9);
    EXPECT_NEAR(r.regSeqSums.at("REGSEQ_NONE"), q * 1.0, 1e-9);
}

// The hints and warnings are the last step of the design's own calculation: a design calculated
// with no project around it judges the first feed as its feed calculation completed it (ions in
// mg/l from the entered meq/l, the entered trace values) and its computed tree.
TEST(CADesign, ItsMessagesAreTheLastStepOfItsCalculation)
{
    CACheckInput checks;
    CALimitSettings& l = checks.limits;
    l.tempMin = 10.0;
    l.tempMax = 70.0;
    l.srWarnHigh = 0.1;
    l.srWarnMax = 1.0;
    l.baWarnHigh = l.baWarnMax = l.caWarnHigh = l.mgWarnHigh = l.camgSumWarnHigh = l.camgEndPointMax = 1e9;
    l.phWarnHigh = 14.0;
    l.bwTempMax = 100.0;
    checks.freeboardRatioIn = 100.0;
    checks.pressureDropMax = 1e9;

    PerLiquidInput brine;
    Ions& m = brine.liquid.meql;
    m.na.value = m.cl.value = 5133.0;
    m.ca.value = 0.2;
    m.mg.value = 0.08;
    m.sr.value = 0.0114; // 0.5 mg/l
    brine.liquid.flowRate = 40.0;
    brine.liquid.temperature = Temperature(5.0, Temperature::Celsius);
    brine.liquid.ph = 9.0;
    brine.liquid.optionalValues[Liquid::OptTss] = EnabledValue{2.0, true};
    brine.liquid.optionalValues[Liquid::OptHg] = EnabledValue{0.05, false};
    FeedConfig feed;
    feed.feeds = {brine};
    feed.blendInput = brine;
    feed.calculateBlend = true;

    CADesign design = MakeBrinePlant(40.0, 4.0, 0.5, 0.0, {}, {}, checks);
    design.SetFeedConfig(feed);
    EXPECT_TRUE(design.GetActiveMessages().empty());
    EXPECT_TRUE(design.GetMessageManager().GetAllActiveMessageTexts().empty());
    design.Calculate();
    const std::set<int>& active = design.GetActiveMessages();
    // 13/14 cold brine, 9 strontium above its warn level, 0/1 the ticked TSS, 25 strontium with
    // lead/lag, 28 and 48/49 always, 50 a specific flow below 5 BV/h.
    for (int id : {0, 1, 9, 13, 14, 25, 28, 48, 49, 50})
        EXPECT_TRUE(active.count(id)) << id;
    // 10 only above the higher level, 15 for a hot brine, 16 the unticked mercury.
    for (int id : {10, 15, 16})
        EXPECT_FALSE(active.count(id)) << id;
    // The design's own message manager holds exactly these as active.
    for (const messages::Message& m : CAMessageTable)
        EXPECT_EQ(design.GetMessageManager().FindMessage(m.id)->active, active.count(m.id) == 1) << m.id;

    // Calculated again, the design starts from no active message: the TSS no longer entered
    // clears 0 and 1 in its manager too, not only in its list.
    brine.liquid.optionalValues[Liquid::OptTss] = EnabledValue{2.0, false};
    feed.feeds = {brine};
    feed.blendInput = brine;
    design.SetFeedConfig(feed);
    design.Calculate();
    EXPECT_FALSE(design.GetActiveMessages().count(0));
    for (const messages::Message& m : CAMessageTable)
        EXPECT_EQ(design.GetMessageManager().FindMessage(m.id)->active, design.GetActiveMessages().count(m.id) == 1)
            << "again: " << m.id;

    // Without feed waters there is no feed to judge: only the design's own checks.
    CADesign dry = MakeBrinePlant(40.0, 4.0, 0.5, 0.0, {}, {}, checks);
    dry.Calculate();
    EXPECT_FALSE(dry.GetActiveMessages().count(28));
    EXPECT_FALSE(dry.GetActiveMessages().count(9));
    EXPECT_TRUE(dry.GetActiveMessages().count(50));
}

// The feed and flow thresholds of the design's own checks, each at and just past its limit: a
// level is passed only when exceeded, the higher strontium and barium levels replace the lower
// ones, the temperature compares in degrees Celsius whatever unit the brine was entered in, and
// the specific-flow bands are 5, 10, 20 and 25 BV/h.
TEST(CADesign, ItsFeedAndFlowChecksTurnAtTheirLevels)
{
    CACheckInput base;
    CALimitSettings& l = base.limits;
    l.tempMin = 10.0;
    l.tempMax = 60.0;
    l.srWarnHigh = 3.0;
    l.srWarnMax = 4.0;
    l.baWarnHigh = 3.0;
    l.baWarnMax = 4.0;
    l.caWarnHigh = 4.0;
    l.mgWarnHigh = 1.0;
    l.camgSumWarnLow = 1.0;
    l.camgSumWarnHigh = 5.0;
    l.phWarnLow = 8.0;
    l.phWarnHigh = 10.0;
    l.camgEndPointMin = 0.0;
    l.camgEndPointMax = 0.02;
    l.bwTempMax = 100.0;
    base.freeboardRatioIn = 100.0;
    base.pressureDropMax = 1e9;
    base.filterConfig = 1; // merry-go-round: no 25

    struct Brine
    {
        Temperature temperature{60.0, Temperature::Celsius};
        double ph = 9.0, caMgl = 3.9, mgMgl = 0.9, srMgl = 0.0, baMgl = 0.0;
    };
    auto run = [&](const Brine& b, double specificFlow = 15.0, CACheckInput checks = {}) {
        if (checks.limits.tempMax == 0.0)
            checks = base;
        PerLiquidInput feed;
        Ions& m = feed.liquid.meql;
        m.na.value = m.cl.value = 5133.0;
        m.ca.value = b.caMgl / 20.04;
        m.mg.value = b.mgMgl / 12.153;
        m.sr.value = b.srMgl / 43.81;
        m.ba.value = b.baMgl / 68.665;
        feed.liquid.flowRate = 40.0;
        feed.liquid.temperature = b.temperature;
        feed.liquid.ph = b.ph;
        FeedConfig config;
        config.feeds = {feed};
        config.blendInput = feed;
        config.calculateBlend = true;
        CADesign design = MakeBrinePlant(40.0, specificFlow, b.srMgl, b.baMgl, {}, {}, checks);
        design.SetFeedConfig(config);
        design.Calculate();
        std::set<int> feedMessages;
        for (int id : design.GetActiveMessages())
            if ((id >= 9 && id <= 26) || (id >= 50 && id <= 52))
                feedMessages.insert(id);
        return feedMessages;
    };
    using Ids = std::set<int>;
    // 3.9 mg/l Ca and 0.9 mg/l Mg lie just within their levels and the sum's.
    EXPECT_EQ(run({}), Ids{});

    Brine hot;
    hot.temperature = Temperature(60.1, Temperature::Celsius);
    EXPECT_EQ(run(hot), (Ids{13, 15}));
    Brine hotF; // 140.18 degF is 60.1 degC
    hotF.temperature = Temperature(140.18, Temperature::Fahrenheit);
    EXPECT_EQ(run(hotF), (Ids{13, 15}));
    Brine cold;
    cold.temperature = Temperature(9.9, Temperature::Celsius);
    EXPECT_EQ(run(cold), (Ids{13, 14}));

    Brine sr;
    sr.srMgl = 5.0;
    EXPECT_EQ(run(sr), Ids{10});
    sr.srMgl = 3.5;
    EXPECT_EQ(run(sr), Ids{9});
    Brine ba;
    ba.baMgl = 4.5;
    EXPECT_EQ(run(ba), Ids{12});
    ba.baMgl = 3.5;
    EXPECT_EQ(run(ba), Ids{11});

    Brine hard;
    hard.caMgl = 4.5;
    EXPECT_EQ(run(hard), (Ids{22, 23})); // 5.4 mg/l together
    hard.caMgl = 0.5;
    hard.mgMgl = 1.2;
    EXPECT_EQ(run(hard), (Ids{24}));
    hard.mgMgl = 0.2;
    EXPECT_EQ(run(hard), (Ids{22})); // 0.7 mg/l together

    Brine acid;
    acid.ph = 7.9;
    EXPECT_EQ(run(acid), (Ids{17, 18}));
    acid.ph = 10.1;
    EXPECT_EQ(run(acid), (Ids{17, 19}));

    EXPECT_EQ(run({}, 4.0), Ids{50});
    EXPECT_EQ(run({}, 5.0), Ids{51});
    EXPECT_EQ(run({}, 22.0), Ids{51});
    EXPECT_EQ(run({}, 25.0), Ids{51});
    EXPECT_EQ(run({}, 26.0), Ids{52});
    EXPECT_EQ(run({}, 10.0), Ids{});
    EXPECT_EQ(run({}, 20.0), Ids{});

    CACheckInput endPoint = base;
    endPoint.camgEndPoint = 0.03;
    EXPECT_EQ(run({}, 15.0, endPoint), Ids{26});
    CACheckInput leadLag = base;
    leadLag.filterConfig = 0;
    EXPECT_EQ(run({}, 15.0, leadLag), Ids{});
    sr.srMgl = 0.5;
    EXPECT_EQ(run(sr, 15.0, leadLag), Ids{25});
    // Barium alone asks for the merry-go-round as well; with three filters neither ion does.
    ba.baMgl = 0.5;
    EXPECT_EQ(run(ba, 15.0, leadLag), Ids{25});
    EXPECT_EQ(run(ba), Ids{});
    EXPECT_EQ(run(sr), Ids{});
}

// Which regeneration checks run is decided by the resin's name, exactly as written: a name of
// both families takes the first (Unigra) levels and messages only, and a name in other letter
// case takes none. The chemicals compare exactly too: a chemical that is neither HCl, NaOH nor
// KOH raises nothing, and an applied concentration between the two levels only the chemical's
// standing hint.
TEST(CADesign, TheResinsNameAndTheChemicalsChooseTheRegenerationChecks)
{
    struct Case
    {
        const char* resin;
        const char* regenerant;
        double regenerantPercent;
        const char* conditioning;
        double conditioningPercent;
        std::set<int> messages; // of 29 to 47
    } const cases[] = {
        {"Chelate Unigra QKV", "HCl", 5.0, "NaOH", 4.0, {29, 42, 43}},
        {"Chelate Unigra QKV", "HCl", 3.0, "KOH", 7.0, {29, 30, 42, 35, 44}},
        {"Chelate QKV", "HCl", 5.0, "NaOH", 4.0, {29, 45, 46}},
        {"Chelate Unigra", "HCl", 5.0, "NaCl", 1.0, {42}},
        {"Chelate Unigra", "H2SO4", 1.0, "NaOH", 1.0, {32, 43}},
        {"Chelate Unigra", "hcl", 1.0, "naoh", 1.0, {}},
        {"Chelate unigra qkv", "HCl", 1.0, "NaOH", 1.0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.resin) + " " + c.regenerant + " " + c.conditioning);
        CACheckInput checks;
        checks.limits.unigraLevels = {4.0, 8.0, 3.0, 6.0, 3.0, 6.0};
        checks.limits.qkvLevels = {4.0, 8.0, 3.0, 6.0, 3.0, 6.0};
        checks.resinName = c.resin;
        checks.regenerant = c.regenerant;
        checks.regenerantConcentration = c.regenerantPercent;
        checks.conditioning = c.conditioning;
        checks.conditioningConcentration = c.conditioningPercent;
        checks.pressureDropMax = 1e9;
        CADesign design = MakeBrinePlant(40.0, 20.0, 0.0, 0.0, {}, {}, checks);
        design.Calculate();
        std::set<int> raised;
        for (int id : design.GetActiveMessages())
            if (id >= 29 && id <= 47)
                raised.insert(id);
        EXPECT_EQ(raised, c.messages);
    }
}
