// The basic design calculation without a project: throughput and resin volume in both plant
// design input modes, filter dimensions, bed depths, pressure loss, regenerant quantities and
// the design's messages.
#include <vnmod_bd/BDDesign.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace
{

using namespace bd;

// The inputs of one calculation, with defaults that give round results: 100 m3/h at 20 bed volumes
// per hour is a bed of 5 m3. A test overrides just the fields it is about, so changing a default
// here moves the expected numbers of several tests. The feed is held in both meq/l and mg/l; the
// capacity unit decides which pair counts.
struct Case
{
    int mode = BD_BY_SPECIFIC_FLOW;
    double flow = 100.0, sv = 20.0, cycle = 0.0, nk = 1.0;
    std::string unit = "eq/l";
    double feedMeql = 2.0, feedMgl = 100.0, effluentMeql = 0.0, effluentMgl = 0.0;
    double diameter = 1600.0;
    int compartments = 1;
    double dpCoef = 1.0;
    int feedMode = BD_FEED_FULL;
};

// Makes a design of one step with one filter, whose compartments hold one component each. It does
// not run the calculation: a test calls Run itself, and may change the step before that. The
// second regenerant set of the step stays empty.
std::unique_ptr<BDDesign> Build(const Case& c, BDRegenerantSet regeneration = {})
{
    BDDesignConfig config;
    config.plantDesignInputMode = c.mode;
    config.flowRate = c.flow;
    config.specificFlowRate = c.sv;
    config.cycleTime = c.cycle;
    config.feedMedium.temperature = Temperature(20.0, Temperature::Celsius);
    config.feedMedium.viscosity = 1.0;
    config.feedMedium.density = 1.0;
    // Mode, flow rate, capacity, unit and rounding are given to the design here and to each
    // component below. Both sets have to come from the same Case, or the two levels would
    // calculate with different inputs.
    config.operatingCapacity = c.nk;
    config.capacityUnit = c.unit;
    config.volumeRounding = 25.0;
    config.feed[BD_MEQL] = c.feedMeql;
    config.feed[BD_MGL] = c.feedMgl;
    config.effluentMeql = c.effluentMeql;
    config.effluentMgl = c.effluentMgl;
    auto design = std::make_unique<BDDesign>(
        config, std::make_unique<BDMessageManager>(BDMessageTable, BDMessageGroupTable, BDMessageOrder),
        std::make_unique<TemperatureConverter>());
    auto step = std::make_unique<BDStep>(std::move(regeneration), BDRegenerantSet{});
    auto fc = std::make_shared<BDFilterConfig>();
    fc->diameter = c.diameter;
    fc->compartmentCount = c.compartments;
    auto filter = std::make_unique<BDFilter>(fc);
    for (int i = 0; i < c.compartments; ++i)
    {
        BDCompartmentConfig cc;
        cc.freeboardRatio = 50.0;
        cc.cylinderRoundingStep = 100.0;
        auto compartment = std::make_unique<BDCompartment>(cc);
        BDComponentConfig k;
        k.pressureDropCoefficient = c.dpCoef;
        k.operatingCapacity = c.nk;
        k.capacityUnit = c.unit;
        k.volumeRounding = 25.0;
        k.plantDesignInputMode = c.mode;
        k.flowRate = c.flow;
        k.feedInputMode = c.feedMode;
        compartment->AddComponent(std::make_unique<BDComponent>(std::move(k)));
        filter->AddCompartment(std::move(compartment));
    }
    step->AddFilter(std::move(filter));
    design->AddStep(std::move(step));
    return design;
}

// The reference points into the design, so the design has to outlive it. The indexes are not
// checked; they rely on the tree that Build makes.
const BDComponentResult& FirstComponent(const BDDesign& d)
{
    return d.GetSteps()[0]->GetFilters()[0]->GetCompartments()[0]->GetComponents()[0]->GetResult();
}

const BDFilterResult& Filter(const BDDesign& d)
{
    return *d.GetSteps()[0]->GetFilters()[0]->GetFilterResult();
}

// 100 m3/h at 20 BV/h needs 5000 l of resin, which at 1 eq/l takes up 5000 eq. A feed of 2 meq/l
// brings 2 eq per m3, so the bed lasts for 2500 m3, that is 25 h or 500 bed volumes. The contact
// time is 60 / 20 = 3 minutes.
TEST(BdCalculation, SpecificFlowRateGivesVolumeCycleTimeAndThroughput)
{
    auto d = Build(Case{});
    d->Run();
    EXPECT_NEAR(d->GetResult().cycleTime, 25.0, 1e-9);
    EXPECT_NEAR(d->GetResult().throughput, 2500.0, 1e-9);
    EXPECT_NEAR(d->GetResult().specificThroughput, 500.0, 1e-9);
    EXPECT_NEAR(FirstComponent(*d).resinVolume, 5000.0, 1e-9);
    EXPECT_NEAR(FirstComponent(*d).load, 2.0 * 2500.0, 1e-9); // meq/l x m3 = eq
    EXPECT_NEAR(Filter(*d).contactTime, 3.0, 1e-12);
}

// The other way round, from the time to the bed: 24 h at 100 m3/h is 2400 m3. The feed less the
// permitted effluent leaves 3.5 - 0.5 = 3 eq per m3, so the load is 7200 eq and at 1.2 eq/l needs
// 6000 l. The flow of 100 m3/h over 6 m3 is then 16.67 BV/h.
TEST(BdCalculation, CycleTimeGivesVolumeAndSpecificFlowRate)
{
    Case c;
    c.mode = BD_BY_CYCLE_TIME;
    c.cycle = 24.0;
    c.nk = 1.2;
    c.feedMeql = 3.5;
    c.effluentMeql = 0.5;
    auto d = Build(c);
    d->Run();
    EXPECT_NEAR(d->GetResult().throughput, 2400.0, 1e-9);
    EXPECT_NEAR(d->GetResult().specificFlowRate, 100.0 / 6.0, 1e-9);
    EXPECT_NEAR(d->GetResult().specificThroughput, 400.0, 1e-9);
    EXPECT_NEAR(FirstComponent(*d).resinVolume, 6000.0, 1e-9);
}

// The capacity may be given per litre in eq, g or mg: the same physical feed and capacity must
// give the same bed in every unit, in both input modes.
TEST(BdCalculation, CapacityUnitsGiveTheSameBed)
{
    struct Unit
    {
        const char* unit;
        double nk;
    };
    for (int mode : {BD_BY_CYCLE_TIME, BD_BY_SPECIFIC_FLOW})
    {
        // Reset for each mode, because the modes give different beds: 25000 l from the cycle time
        // of 20 h, but 5000 l and a cycle of 4 h from the specific flow rate. Only the units
        // within one mode are compared.
        double reference = -1.0, referenceCycle = -1.0;
        for (const Unit& u : {Unit{"g/l", 0.8}, Unit{"mg/l", 800.0}})
        {
            SCOPED_TRACE(std::string(u.unit) + " mode " + std::to_string(mode));
            Case c;
            c.mode = mode;
            c.cycle = 20.0;
            c.unit = u.unit;
            c.nk = u.nk;
            c.feedMgl = 12.0;
            c.feedMeql = 0.3;
            c.effluentMgl = 2.0;
            c.feedMode = BD_FEED_ORGANICS;
            auto d = Build(c);
            d->Run();
            const double v = FirstComponent(*d).resinVolume;
            EXPECT_GT(v, 0.0);
            // The first unit sets the reference and so compares with itself; the check bites from
            // the second unit on. The negative start value cannot be mistaken for a volume, which
            // was just checked to be positive.
            if (reference < 0.0)
            {
                reference = v;
                referenceCycle = d->GetResult().cycleTime;
            }
            EXPECT_NEAR(v, reference, 1e-9);
            EXPECT_NEAR(d->GetResult().cycleTime, referenceCycle, 1e-9);
        }
    }
    // 10 mg/l over 2000 m3 is 20 kg; at 0.8 g/l that is 25000 l.
    Case c;
    // An absolute value as well, since the loop above would also pass if both units were wrong by
    // the same factor. The feed mode is left at its default here, and the mg/l figures still
    // decide the load.
    c.mode = BD_BY_CYCLE_TIME;
    c.cycle = 20.0;
    c.unit = "mg/l";
    c.nk = 800.0;
    c.feedMgl = 12.0;
    c.feedMeql = 0.3;
    c.effluentMgl = 2.0;
    auto d = Build(c);
    d->Run();
    EXPECT_NEAR(FirstComponent(*d).resinVolume, 25000.0, 1e-9);
}

// The effluent limit of 0.5 meq/l lies above the feed of 0.2, so the difference is negative. It
// has to end as a load of exactly zero, not as a negative volume, and the specific flow rate is
// zero as well instead of a division by an empty bed.
TEST(BdCalculation, FeedBelowTheLimitGivesNoLoadAndNoVolume)
{
    Case c;
    c.mode = BD_BY_CYCLE_TIME;
    c.cycle = 24.0;
    c.feedMeql = 0.2;
    c.effluentMeql = 0.5;
    auto d = Build(c);
    d->Run();
    EXPECT_EQ(d->GetResult().specificFlowRate, 0.0);
    EXPECT_EQ(FirstComponent(*d).load, 0.0);
    EXPECT_EQ(FirstComponent(*d).resinVolume, 0.0);
    EXPECT_EQ(Filter(*d).cylinderHeight, 0.0);
}

TEST(BdCalculation, FilterAreaBedDepthFreeboardAndHeight)
{
    // A diameter that gives exactly 2 m2; 60 m3/h at 20 BV/h is 3000 l, i.e. 1500 mm of bed.
    Case c;
    c.flow = 60.0;
    // The area is pi / 4 times the squared diameter, so a diameter of sqrt(8 / pi) m gives 2 m2;
    // the factor 1000 turns it into mm.
    c.diameter = std::sqrt(8.0 / M_PI) * 1000.0;
    auto d = Build(c);
    d->Run();
    EXPECT_NEAR(Filter(*d).area, 2.0, 1e-12);
    EXPECT_NEAR(Filter(*d).velocity, 30.0, 1e-9);
    EXPECT_NEAR(FirstComponent(*d).bedDepth, 1500.0, 1e-9);
    const BDCompartmentResult& k = d->GetSteps()[0]->GetFilters()[0]->GetCompartments()[0]->GetResult();
    // A freeboard of 50 % on 1500 mm asks for 750 mm, in all 2250 mm, which the rounding step of
    // 100 mm raises to 2300 mm. The freeboard gets the rest, 800 mm, and its ratio becomes 800 /
    // 1500 = 53.33 %, above the 50 % that was put in.
    EXPECT_NEAR(k.cylinderHeightIex, 2300.0, 1e-9);
    EXPECT_NEAR(k.freeboardRatio, 53.3333333, 1e-6);
    EXPECT_NEAR(k.freeboardHeightTarget, 800.0, 1e-9);

    // The default diameter of 1600 mm gives pi x 0.8 x 0.8 = 2.0106 m2, and 100 m3/h through it is
    // 49.736 m/h.
    Case wide;
    auto w = Build(wide);
    w->Run();
    EXPECT_NEAR(Filter(*w).area, 2.0106193, 1e-6);
    EXPECT_NEAR(Filter(*w).velocity, 49.736, 1e-3);
}

// The filter stands on the shared ion-exchange filter: its records are answered as the basic
// design's types (none where a plain base record stands in their place), and the base copies the
// inner diameter into the result as the filter is made.
TEST(BdCalculation, TheFilterAnswersItsOwnRecordTypes)
{
    auto config = std::make_shared<BDFilterConfig>();
    config->diameter = 1600.0;
    config->useInert = true;
    config->compartmentCount = 2;
    const BDFilter filter(config);
    ASSERT_NE(filter.GetConfig(), nullptr);
    ASSERT_NE(filter.GetResult(), nullptr);
    EXPECT_EQ(filter.GetConfig(), config);
    EXPECT_EQ(filter.GetResult()->diameter, 1600.0);
    EXPECT_EQ(filter.GetResult()->area, 0.0);

    EXPECT_EQ(filter.GetFilterConfig(), config);

    const BDFilter plain(std::make_shared<IEXFilterConfig>());
    EXPECT_EQ(plain.GetConfig(), nullptr);
    EXPECT_EQ(plain.GetFilterConfig(), nullptr);
    EXPECT_NE(plain.GetResult(), nullptr);
    // Asked through the base, the filter answers as itself.
    const IEXFilter& seenAsBase = plain;
    EXPECT_EQ(seenAsBase.GetConfig(), nullptr);
}

TEST(BdCalculation, PressureLossLaw)
{
    EXPECT_NEAR(BDPressureLoss(1500.0, 20.0, 10.0, 1.0), 25.007, 1e-3);
    EXPECT_EQ(BDPressureLoss(0.0, 20.0, 10.0, 1.0), 0.0);
}

TEST(BdCalculation, MessagesOfTheDesign)
{
    // Without a pressure drop coefficient the loss is reported as zero, and the message is what
    // tells this from a real zero. The second design, with the default coefficient of 1, shows
    // that the message is not simply active all the time.
    Case c;
    c.dpCoef = 0.0;
    c.compartments = 2;
    auto d = Build(c);
    d->Run();
    EXPECT_EQ(FirstComponent(*d).pressureLoss, 0.0);
    EXPECT_TRUE(d->GetMessageManager().FindMessage(BD_MSG_PRESSURE_LOSS_UNAVAILABLE)->active);
    EXPECT_FALSE(d->GetMessageManager().FindMessage(BD_MSG_RESIN_EDITED)->active);

    auto ok = Build(Case{});
    ok->Run();
    EXPECT_FALSE(ok->GetMessageManager().FindMessage(BD_MSG_PRESSURE_LOSS_UNAVAILABLE)->active);
}

// The model keeps the manager and converter it is handed, and refuses to be built without them.
TEST(BdCalculation, ModelOwnsTheManagerAndConverterItIsGiven)
{
    auto messages = std::make_unique<BDMessageManager>(BDMessageTable, BDMessageGroupTable, BDMessageOrder);
    auto converter = std::make_unique<TemperatureConverter>();
    // The addresses are taken before the move, since the unique pointers are empty afterwards.
    // Equal addresses show that the design holds the very objects it was given and no copies.
    const BDMessageManager* givenMessages = messages.get();
    const TemperatureConverter* givenConverter = converter.get();
    BDDesign design(BDDesignConfig{}, std::move(messages), std::move(converter));
    EXPECT_EQ(&design.GetMessageManager(), givenMessages);
    EXPECT_EQ(&design.GetTemperatureConverter(), givenConverter);

    EXPECT_THROW(BDDesign(BDDesignConfig{}, nullptr, std::make_unique<TemperatureConverter>()), std::invalid_argument);
    EXPECT_THROW(BDDesign(BDDesignConfig{},
                          std::make_unique<BDMessageManager>(BDMessageTable, BDMessageGroupTable, BDMessageOrder),
                          nullptr),
                 std::invalid_argument);
}

TEST(BdRegenerants, SingleRegenerantByMassAndByBedVolumes)
{
    // 50 g per litre of resin on 2000 l is 100 kg of pure chemical. Applied at 4 % that is 2500 kg
    // of solution, and supplied at 50 % it is 200 kg; the volumes in litres follow from the
    // density at each concentration, about 1.046 and 1.527 kg/l.
    BDRegenerant naoh{"NaOH", 50.0, "g/l", 4.0, 50.0};
    const BDRegenerantResult r = CalculateRegenerantResult(naoh, 2000.0);
    EXPECT_NEAR(r.amount, 100.0, 1e-9);
    EXPECT_NEAR(r.volumeApplied, 2390.884, 1e-3);
    EXPECT_NEAR(r.volumeSupplied, 131.014, 1e-3);

    // An empty chemical name or a unit that is not a known dose gives a zero result and no
    // exception.
    const BDRegenerantResult none = CalculateRegenerantResult(BDRegenerant{"", 50.0, "g/l", 4.0, 50.0}, 2000.0);
    EXPECT_EQ(none.amount, 0.0);
    EXPECT_EQ(CalculateRegenerantResult(BDRegenerant{"NaOH", 50.0, "kg", 4.0, 50.0}, 2000.0).amount, 0.0);

    // The empty entry in the middle keeps its place with a zero result, so that the index of a
    // result stays the index of its dilution.
    const BDRegenerantSet set = std::vector<BDRegenerant>{naoh, BDRegenerant{}, naoh};
    const auto list = CalculateRegenerantResults(set, 2000.0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].amount, 0.0);
    EXPECT_NEAR(list[2].amount, 100.0, 1e-9);
}

TEST(BdRegenerants, MixedRegenerant)
{
    // Three bed volumes of 5000 l are 15000 l of solution. With the density of 1.059133 and 10 % +
    // 2 % of chemicals, that holds 15000 x 1.059133 x 0.12 = 1906.44 kg.
    BDMixedRegenerant m{"NaCl/NaOH", 3.0, "BV", 10.0, 2.0, 25.0};
    const BDRegenerantResult bv = CalculateMixedRegenerantResult(m, 5000.0);
    EXPECT_NEAR(bv.volumeApplied, 15000.0, 1e-9);
    EXPECT_NEAR(bv.amount, 1906.4394, 1e-4);
    EXPECT_EQ(bv.volumeSupplied, 0.0);

    // A mass dose is kg per m3 of resin, as for a single chemical, and not nothing.
    BDMixedRegenerant mass{"NaCl/NaOH", 120.0, "g/l", 10.0, 2.0, 25.0};
    const BDRegenerantResult g = CalculateMixedRegenerantResult(mass, 5000.0);
    EXPECT_NEAR(g.amount, 600.0, 1e-9);
    // The 600 kg are 12 % of the solution, which therefore weighs 5000 kg and fills about 4721 l.
    EXPECT_NEAR(g.volumeApplied, 600.0 / 12.0 * 100.0 / 1.059133, 1e-6);

    // A second concentration that is off by a rounding error still finds its density, while 2.5 in
    // the cases below does not.
    EXPECT_NEAR(MixedRegenerantDensity("NaCl/NaOH", 10.0, 2.0000005, 25.0), 1.059133, 1e-9);
    struct Bad
    {
        const char* chemical;
        double c1, c2, t;
        const char* what;
    };
    // Each case breaks one rule and expects its exact text. The 120 % case fits no known ratio
    // either but reports the range, so the range is checked before the ratio is looked up.
    for (const Bad& b : {Bad{"NaCl/NaOH", 10.0, 2.5, 25.0, "No density calculation available for this ratio"},
                         Bad{"NaCl/NaOH", 10.0, 2.0, -1.0, "temperature >= 0.0"},
                         Bad{"NaCl/NaOH", 10.0, 120.0, 20.0, "concentration >= 0.0 && concentration <= 100.0"},
                         Bad{"KCl/KOH", 10.0, 2.0, 20.0, "Regenerant unknown"}})
    {
        SCOPED_TRACE(b.what);
        try
        {
            MixedRegenerantDensity(b.chemical, b.c1, b.c2, b.t);
            // Reached only if the call above did not throw; without it a missing exception would
            // go unnoticed.
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& e)
        {
            EXPECT_STREQ(e.what(), b.what);
        }
    }
}

} // namespace

namespace
{

RegSeqStep Step(const std::string& type, const std::string& medium, int lastInput = 0, double volume = 0.0,
                double hours = 0.0)
{
    RegSeqStep s;
    s.type = type;
    s.medium = medium;
    s.lastInput = lastInput;
    s.volume = volume;
    s.durationHours = hours;
    return s;
}

} // namespace

// What each sequence step is handed of the calculated plant, by its exact type text.
TEST(BdSequenceCalculation, StepInputsByType)
{
    BDRegenerantSet reg;
    for (double c : {5.0, 8.0})
    {
        BDRegenerant r;
        r.chemical = "HCl";
        r.specificConsumption = 80.0;
        r.unit = "g/l";
        r.concentrationApplied = c;
        r.concentrationSupplied = 30.0;
        // std::get by type throws unless the set holds the list of single regenerants, so this
        // relies on a default-constructed set starting as that list.
        std::get<std::vector<BDRegenerant>>(reg).push_back(r);
    }
    auto design = Build(Case{}, reg);
    design->Run();
    const BDStep& step = *design->GetSteps()[0];
    const BDStepResult& r = step.GetResult();
    ASSERT_EQ(r.regenerants.size(), 2u);
    struct Row
    {
        const char* type;
        double fixedVolume;
        double time;
    };
    // The applied volumes are in litres and the step takes m3, hence the division by 1000. With
    // two dilutions the third has no volume, and the lower-case text shows that the type is
    // compared with regard to case. Only the backwash row expects a default time, and with it one
    // term in the balance.
    const Row rows[] = {{"REGSEQ_REGEN", r.regenerants[0].volumeApplied / 1000.0, 0.0},
                        {"REGSEQ_REGEN_SECOND", r.regenerants[1].volumeApplied / 1000.0, 0.0},
                        {"REGSEQ_REGEN_THIRD", 0.0, 0.0},
                        {"regseq_regen", 0.0, 0.0},
                        {"REGSEQ_RINSE", 0.0, 0.0},
                        {"REGSEQ_BW", 0.0, 0.33}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.type);
        const ca::RegSeqStepInput in = step.MakeRegSeqInput(row.type);
        EXPECT_DOUBLE_EQ(in.fixedVolume, row.fixedVolume);
        EXPECT_DOUBLE_EQ(in.defaultTime, row.time);
        EXPECT_DOUBLE_EQ(in.resinVolume, r.resinVolume);
        EXPECT_DOUBLE_EQ(in.filterArea, Filter(*design).area);
        EXPECT_EQ(in.balance.terms.size(), row.time > 0.0 ? 1u : 0u);
    }
    // Both dilutions carry the same 400 kg (80 g/l on 5000 l), so the weaker one needs more
    // solution: 8000 kg at 5 % against 5000 kg at 8 %. This also guards the rows above against two
    // equal volumes hiding a swap.
    EXPECT_GT(r.regenerants[0].volumeApplied, r.regenerants[1].volumeApplied);
}

TEST(BdSequenceCalculation, VolumesAddUpPerMedium)
{
    auto design = Build(Case{});
    BDStepConfig sequence;
    sequence.steps = {Step("REGSEQ_RINSE", "Water", 7, 12.5, 0.5), Step("REGSEQ_RINSE", "Water", 7, 7.5, 0.5),
                      Step("REGSEQ_SETTLE", "REGSEQ_NONE", 7, 3.0, 0.5), Step("REGSEQ_SETTLE", "REGSEQ_NONE", 7, 4.0, 0.5)};
    // The sequence has to be set before Run, which fills the step results and the sums per medium
    // read below.
    design->GetSteps()[0]->SetConfig(sequence);
    design->Run();
    const BDStepResult& r = design->GetSteps()[0]->GetResult();
    ASSERT_EQ(r.regSeqSteps.size(), 4u);
    EXPECT_NEAR(r.regSeqSums.at("Water"), 20.0, 1e-12);
    // REGSEQ_NONE is not added up like a real medium: the sum stays at the 3.0 of its first step,
    // and the 4.0 of the second does not make it 7.0.
    EXPECT_NEAR(r.regSeqSums.at("REGSEQ_NONE"), 3.0, 1e-12);
}
