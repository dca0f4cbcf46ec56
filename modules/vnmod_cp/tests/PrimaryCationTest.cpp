// The primary cation filter ahead of the bed: its vessel, resin, regeneration and rinses sized on
// their own, and its records and step on the adaptor's tree.
#include "PolisherTestSupport.h"

namespace
{

TEST(CpPrimaryCation, SizesTheResinForOneCyclesLoad)
{
    struct Case
    {
        double load, leakage, step, expectVolume;
    };
    // 200 m3/h x 500 h = 100000 m3; 0.03 meq/l -> 3000 eq before leakage; 1.2 eq/l. The volume is
    // found by halving to within 0.1 l, then rounded up to the step.
    const Case cases[] = {
        {0.03, 0.0, 0.0, 2500.0},    // 2500 l to within the halving's 0.1 l
        {0.03, 0.02, 0.0, 2450.0},   // the slip is not taken up
        {0.03, 0.0, 25.0, 2525.0},   // the last midpoint lies just above 2500 l: the next step
        {0.0301, 0.0, 25.0, 2525.0}, // raised to the next step
        {0.0, 0.0, 25.0, 25.0},      // nothing to take up: the smallest bed, 5 l, rounded up to the step
        {0.03, 1.0, 1.0, 5.0},       // all cations let through: about 5 l, rounded up to the litre
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.load);
        CPPrimaryCationInput in{200.0, 500.0, c.load, 1.2, c.leakage, c.step};
        const auto r = CalculatePrimaryCation(in);
        EXPECT_DOUBLE_EQ(r.throughputVolume, 100000.0);
        EXPECT_NEAR(r.resinVolume, c.expectVolume, c.step > 0.0 ? 1e-9 : 0.1);
        EXPECT_GE(r.installedCapacity, r.ionicLoad * (1.0 - 0.1 / 2500.0));
        EXPECT_NEAR(r.leakage, c.load * c.leakage, 1e-15);
    }
}

TEST(CpPrimaryCation, InputThatCannotGiveADesignFailsWithAReason)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CPPrimaryCationInput bad[] = {
        {0.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0}, {200.0, 0.0, 0.03, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, -1.0, 1.2, 0.02, 25.0, 0.0}, {200.0, 500.0, nan, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, 0.03, 0.0, 0.02, 25.0, 0.0}, {200.0, 500.0, 0.03, 1.2, 1.01, 25.0, 0.0},
        {200.0, 500.0, 0.03, 1.2, -0.1, 25.0, 0.0}, {nan, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0, -100.0},
    };
    for (const auto& in : bad)
        EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
    // A safety factor of 0 (or below, or not a number) would size no resin at all; a negative
    // diameter no vessel.
    for (double sf : {0.0, -1.0, nan})
    {
        CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0};
        in.safetyFactor = sf;
        EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument) << sf;
    }
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0};
    in.diameter = -1600.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
}

// The safety factor enlarges the bed the load needs before it is rounded; a diameter given by
// hand is built as given, whatever velocity it gives.
TEST(CpPrimaryCation, SafetyFactorAGivenDiameterWallAndLining)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.safetyFactor = 1.15; // 2450 l x 1.15 = 2817.5 l -> 2825 l
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    auto r = CalculatePrimaryCation(in);
    EXPECT_NEAR(r.resinVolume, 2825.0, 1e-9);
    // The resin is sized with the model's capacity over the safety factor.
    EXPECT_NEAR(r.capacity, 1.2 / 1.15, 1e-12);
    EXPECT_NEAR(r.installedCapacity, 2825.0 * 1.2 / 1.15, 1e-9);
    EXPECT_DOUBLE_EQ(r.diameter, 1600.0);
    // A capacity typed by hand stands as it is: 2940 eq / 1.2 eq/l = 2450 l, whatever the factor.
    in.capacityGiven = true;
    EXPECT_NEAR(CalculatePrimaryCation(in).resinVolume, 2450.0, 1e-9);
    EXPECT_NEAR(CalculatePrimaryCation(in).capacity, 1.2, 1e-12);
    in.capacityGiven = false;

    in.diameter = 1400.0; // not a multiple of the step: kept
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1400.0);
    EXPECT_NEAR(r.velocity, 200.0 / (3.14159265358979 / 4.0 * 1.4 * 1.4), 1e-9);
    EXPECT_NEAR(r.bedHeightMin, 2825.0 / r.area, 1e-9);

    in.velocity = 0.0; // a given vessel needs no design velocity
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).diameter, 1400.0);

    // Wall and lining are the outside's: 10 + 5 mm each side leave 1370 mm for the water.
    in.wallThickness = 10.0;
    in.liningThickness = 5.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1400.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 1.37 * 1.37, 1e-12);
    // Sized by the velocity, the inside keeps it: 1596 mm inside needs a 1700 mm outside.
    in.diameter = 0.0;
    in.velocity = 100.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1700.0);
    EXPECT_LE(r.velocity, 100.0);
    // A shell that leaves no inside, or a negative thickness, gives no vessel.
    in.diameter = 30.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
    in.diameter = 0.0;
    in.liningThickness = -1.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
}

// Below the rounding limit a vessel is built in the finer step: 40 m3/h at 100 m/h need
// sqrt(4 x 0.4 / pi) = 713.65 mm, 230 m3/h need 1711.27 mm.
TEST(CpPrimaryCation, SmallVesselsAreRoundedInTheFinerStep)
{
    struct Case
    {
        double flow, step, step2, limit, diameter;
    };
    const Case cases[] = {
        {40.0, 100.0, 50.0, 1000.0, 750.0},    // below the limit: the fine step
        {230.0, 100.0, 50.0, 1000.0, 1800.0},  // from the limit on: the coarse step
        {40.0, 100.0, 0.0, 1000.0, 800.0},     // no fine step in the catalogue: the coarse one
        {40.0, 100.0, 50.0, 0.0, 800.0},       // no limit: the coarse one
        {40.0, 152.4, 76.2, 1000.0, 762.0},    // US steps: 10 x 76.2 mm
        {230.0, 152.4, 76.2, 1000.0, 1828.8},  // 12 x 152.4 mm
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flow) + " m3/h, steps " + std::to_string(c.step) + "/" +
                     std::to_string(c.step2) + ", limit " + std::to_string(c.limit));
        CPPrimaryCationInput in{c.flow, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
        in.velocity = 100.0;
        in.diameterStep = c.step;
        in.diameterStep2 = c.step2;
        in.diameterRoundLimit = c.limit;
        EXPECT_NEAR(CalculatePrimaryCation(in).diameter, c.diameter, 1e-9);
    }
}

// The wall is the catalogue table's for the vessel's size (the size the velocity asks for, then
// the size built), unless one is given: 300 m3/h at 100 m/h need 1954 mm inside, with an 8 mm
// wall a 2000 mm vessel, whose wall is 10 mm and leaves 1980 mm.
TEST(CpPrimaryCation, WallFollowsTheCatalogueTableUnlessGiven)
{
    CPPrimaryCationInput in{300.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.wallTable.rowKeys = {0.0, 1000.0, 2000.0, 3000.0};
    in.wallTable.values = {5.0, 8.0, 10.0, 12.0};
    in.wallTable.columnKeys = {0.0};
    in.wallTable.columnCount = 1;
    in.wallTable.rowCount = 4;
    auto r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 2000.0);
    EXPECT_DOUBLE_EQ(r.wallThickness, 10.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 1.98 * 1.98, 1e-12);
    // A vessel given by hand takes its own size's wall; a wall given by hand stands for any size.
    in.diameter = 1400.0;
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 8.0);
    in.diameter = 900.0;
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 5.0);
    in.wallThickness = 12.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.wallThickness, 12.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 0.876 * 0.876, 1e-12);
    // Without a table and without a given wall, the vessel has none.
    in.wallThickness = 0.0;
    in.wallTable = {};
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 0.0);
}

// A filter checked by hand: 200 m3/h for 500 h on 0.03 meq/l less 2 % slip is 2940 eq, 2450 l
// of resin at just over 1.2 eq/l; 100 m/h gives a 1600 mm vessel (99.5 m/h); 7 % swelling a 1304 mm bed in
// a 2400 mm cylinder; 100 g/l of acid 245 kg, injected at 5 % and 5 m/h in 28.6 min.
TEST(CpPrimaryCation, VesselBedAndAcidRegenerationOfAHandCheckedFilter)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2449 l: 2450 on the 25 l step
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.freeboardRatio = 80.0;
    in.cylinderStep = 100.0;
    in.swelling = 7.0;
    in.temperature = 60.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    // The fast rinse runs at the displacement's flow (9.8 m3 in 68.5376 min: 8.5795 m3/h), its
    // 12.25 m3 in 85.672 min. Its waste: a third of the cations is hardness; the backwash with condensate brings its
    // cations too (100003.35 m3 in all); 245 kg of HCl are 6719.69 eq, 3779.69 beyond the 2940 eq
    // taken up, all of it chloride in 30.19 m3 of waste water.
    in.hardness = 0.01;
    in.regeneration.equivalentMass = 0.03646;
    const auto r = CalculatePrimaryCation(in);
    const std::pair<double, double> expect[] = {
        {r.wasteHardness, 980.0328},  {r.wasteAlkali, 1960.0657},  {r.wasteAcidAnion, 6719.693},
        {r.excessAcid, 3779.693},     {r.wasteAcidAnionConcentration, 222.6103},
        {r.wasteAlkaliConcentration, 64.9332},
        {r.resinVolume, 2450.0},      {r.diameter, 1600.0},        {r.velocity, 99.4718},
        {r.bedHeightMin, 1218.53},    {r.bedHeightMax, 1303.83},   {r.cylinderHeight, 2400.0},
        {r.freeboard, 1096.17},       {r.pressureDrop, 82.973},    {r.acidAmount, 245.0},
        {r.dilutionWater, 4.08333},   {r.injectionVolume, 4.78482}, {r.injectionTime, 28.5573},
        {r.displacementVolume, 9.8},  {r.displacementTime, 68.5376}, {r.backwashVolume, 3.35103},
        {r.fastRinseVolume, 12.25},   {r.fastRinseTime, 85.6720},  {r.serviceWater, 26.1333},
        {r.wasteWater, 30.1859},      {r.regenerationTime, 197.767}, {r.netThroughput, 99973.87},
    };
    for (std::size_t i = 0; i < std::size(expect); ++i)
        EXPECT_NEAR(expect[i].first, expect[i].second, 2e-5 * expect[i].second) << "value " << i;
    EXPECT_NEAR(r.netFlow, r.netThroughput / 500.0, 1e-9);
    // Backwashed with demineralised water, the waste holds just the cations taken up.
    in.regeneration.backwashWithDemin = true;
    const auto demin = CalculatePrimaryCation(in);
    EXPECT_NEAR(demin.wasteHardness + demin.wasteAlkali, demin.ionicLoad, 1e-9 * demin.ionicLoad);
    // Other cations in the load reach the waste as theirs, not as sodium, potassium and ammonium.
    in.otherCations = 0.1 * in.cationLoad;
    const auto other = CalculatePrimaryCation(in);
    EXPECT_NEAR(other.wasteOtherCations, 0.1 * other.ionicLoad, 1e-9 * other.ionicLoad);
    EXPECT_NEAR(other.wasteHardness, demin.wasteHardness, 1e-9 * demin.ionicLoad);
    EXPECT_NEAR(other.wasteHardness + other.wasteAlkali + other.wasteOtherCations, other.ionicLoad,
                1e-9 * other.ionicLoad);
    EXPECT_NEAR(other.wasteOtherCationsConcentration, other.wasteOtherCations / other.wasteWater, 1e-12);
    in.otherCations = 0.0;
    in.regeneration.backwashWithDemin = false;

    // Without a velocity no vessel is sized: nothing is divided by its zero area.
    in.velocity = 0.0;
    const auto bare = CalculatePrimaryCation(in);
    for (double x : {bare.area, bare.bedHeightMax, bare.cylinderHeight, bare.pressureDrop, bare.injectionTime,
                     bare.displacementTime, bare.fastRinseTime})
        EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(bare.acidAmount, 245.0);
    EXPECT_TRUE(std::isfinite(bare.regenerationTime));
}

// Progressive regeneration: the same acid in two dilutions. Two equal dilutions are one; a weak
// first share and a stronger rest take a volume between the two single strengths.
TEST(CpPrimaryCation, ProgressiveRegenerationInTwoDilutions)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"H2SO4", 150.0, 96.0, 2.0, 5.0, 4.0, 10.0, 10.0, 5.0, 0.0, 0.0, false};
    const auto weak = CalculatePrimaryCation(in);
    in.regeneration.concentration = 5.0;
    const auto strong = CalculatePrimaryCation(in);
    in.regeneration.concentration = 2.0;
    in.regeneration.progressive = true;
    in.regeneration.portion1 = 40.0;
    in.regeneration.concentration2 = 2.0;
    const auto same = CalculatePrimaryCation(in);
    in.regeneration.concentration2 = 5.0;
    const auto two = CalculatePrimaryCation(in);

    for (const auto* r : {&strong, &same, &two})
        EXPECT_NEAR(r->acidAmount, weak.acidAmount, 1e-9 * weak.acidAmount);
    EXPECT_NEAR(same.injectionVolume, weak.injectionVolume, 1e-6 * weak.injectionVolume);
    EXPECT_NEAR(same.dilutionWater, weak.dilutionWater, 1e-6 * weak.dilutionWater);
    EXPECT_NEAR(same.stockVolume, weak.stockVolume, 1e-9 * weak.stockVolume);
    EXPECT_LT(two.injectionVolume, weak.injectionVolume);
    EXPECT_GT(two.injectionVolume, strong.injectionVolume);
    EXPECT_LT(two.injectionTime, weak.injectionTime);
    EXPECT_GT(two.injectionTime, strong.injectionTime);
    EXPECT_NEAR(two.wasteWater - weak.wasteWater, two.injectionVolume - weak.injectionVolume, 1e-9);

    // A share that leaves a dilution empty, or a second dilution without strength, is refused.
    for (const auto& [portion, c2] : {std::pair{0.0, 5.0}, {100.0, 5.0}, {-5.0, 5.0}, {40.0, 0.0}})
    {
        auto bad = in;
        bad.regeneration.portion1 = portion;
        bad.regeneration.concentration2 = c2;
        EXPECT_THROW(CalculatePrimaryCation(bad), std::invalid_argument) << portion << " " << c2;
    }
}

// The cycle rinse circulates the rinse water back: it adds its time to the regeneration, but
// neither own water nor waste; its velocity and bed volumes need a vessel and a bed.
TEST(CpPrimaryCation, CycleRinseTakesTimeButNoWater)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2449 l: 2450 on the 25 l step
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    const auto plain = CalculatePrimaryCation(in);
    ASSERT_NEAR(plain.area, 2.0106193, 1e-6);
    ASSERT_DOUBLE_EQ(plain.resinVolume, 2450.0);
    struct Case
    {
        bool on;
        double flow, time, designVelocity;
        double velocity, volume, bedVolumes, addedTime;
    };
    const Case cases[] = {
        {true, 200.0, 30.0, 100.0, 99.4718, 100.0, 40.8163, 30.0},
        {true, 100.0, 15.0, 100.0, 49.7359, 25.0, 10.2041, 15.0},
        {false, 200.0, 30.0, 100.0, 0.0, 0.0, 0.0, 0.0}, // off: a flow and time left behind count for nothing
        {true, 200.0, 30.0, 0.0, 0.0, 0.0, 0.0, 30.0},   // no vessel: nothing divided by its zero area
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.flow << " " << c.time << " " << c.designVelocity);
        in.velocity = c.designVelocity;
        const auto base = CalculatePrimaryCation([&] { auto off = in; off.regeneration.cycleRinse = false; return off; }());
        in.regeneration.cycleRinse = c.on;
        in.regeneration.cycleRinseFlow = c.flow;
        in.regeneration.cycleRinseTime = c.time;
        const auto r = CalculatePrimaryCation(in);
        EXPECT_NEAR(r.cycleRinseVelocity, c.velocity, 1e-4 * c.velocity);
        EXPECT_NEAR(r.cycleRinseVolume, c.volume, 1e-9);
        EXPECT_NEAR(r.cycleRinseBedVolumes, c.bedVolumes, 1e-4 * c.bedVolumes);
        EXPECT_DOUBLE_EQ(r.cycleRinseTime, c.addedTime);
        EXPECT_NEAR(r.regenerationTime, base.regenerationTime + c.addedTime, 1e-9);
        EXPECT_DOUBLE_EQ(r.serviceWater, base.serviceWater);
        EXPECT_DOUBLE_EQ(r.wasteWater, base.wasteWater);
        EXPECT_DOUBLE_EQ(r.netThroughput, base.netThroughput);
    }
}

// The fast rinse runs at its own velocity where one is given, else at the washing (displacement)
// velocity; without bed volumes, or without a velocity to run at, it takes neither water nor
// time. Its water is own water and waste alike.
TEST(CpPrimaryCation, FastRinseRunsAtItsVelocityOrNotAtAll)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2450 l on a 2.0106 m2 vessel
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    struct Case
    {
        double bedVolumes, given, injection; // fast-rinse bed volumes and velocity, acid injection velocity (m/h)
        double velocity, flow, volume, time, shownBedVolumes;
    };
    const Case cases[] = {
        {5.0, 0.0, 5.0, 4.26696, 8.57925, 12.25, 85.6720, 5.0}, // at the washing velocity
        {5.0, 8.0, 5.0, 8.0, 16.0850, 12.25, 45.69488, 5.0},     // at its own
        {0.0, 8.0, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0},                // no bed volumes: no fast rinse
        {5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},                // nothing to run at: no water either
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bedVolumes << " BV at " << c.given << " m/h, injection " << c.injection);
        in.regeneration.fastRinseBedVolumes = c.bedVolumes;
        in.regeneration.fastRinseVelocity = c.given;
        in.regeneration.injectionVelocity = c.injection;
        const auto r = CalculatePrimaryCation(in);
        ASSERT_NEAR(r.area, 2.0106193, 1e-6);
        // The washing runs at the injection's flow: 4.26696 m/h after an injection at 5 m/h.
        ASSERT_NEAR(r.displacementVelocity, c.injection > 0.0 ? 4.26696 : 0.0, 1e-5);
        EXPECT_NEAR(r.fastRinseVelocity, c.velocity, 1e-5);
        EXPECT_NEAR(r.fastRinseFlow, c.flow, 1e-4);
        EXPECT_NEAR(r.fastRinseVolume, c.volume, 1e-9);
        EXPECT_NEAR(r.fastRinseTime, c.time, 1e-4);
        EXPECT_NEAR(r.fastRinseBedVolumes, c.shownBedVolumes, 1e-9);
        EXPECT_NEAR(r.serviceWater, r.dilutionWater + r.displacementVolume + c.volume, 1e-9);
        EXPECT_NEAR(r.wasteWater, r.backwashVolume + r.injectionVolume + r.displacementVolume + c.volume, 1e-9);
    }
}

// The adaptor's records of the primary filter, from the details of step 2: the vessel, cylinder
// and resin rounded by the project's round system, one dilution taking all of the acid unless the
// regeneration is progressive, a capacity typed by hand kept apart from the model's, and a safety
// factor of 0 taken as 1.
TEST(CpAdaptor, PrimaryFilterRecordsFollowTheDetails)
{
    using iex::cp::CPDesignAdaptor;
    struct Case
    {
        const char* roundSystem;
        bool progressive;
        double givenCapacity; // compcomp/nk.init
        double safetyFactor;  // compcomp/sf
        double portion1, portion2, concentration2;
        double initialCapacity, appliedSafetyFactor;
        bool bedDemi, primaryDemi; // step/bwsep.demi of the bed's step and of the filter's
        double supplied;           // stepcomp/konz.d of the filter's acid
    };
    const Case cases[] = {
        {"iso", false, 0.0, 1.5, 100.0, 0.0, 0.0, 0.0, 1.5, true, false, 30.0},
        {"us", true, 0.0, 0.0, 30.0, 70.0, 8.0, 0.0, 1.0, false, true, 33.0},
        {"iso", true, 1.1, 1.2, 30.0, 70.0, 8.0, 1.1, 1.2, true, true, 31.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.roundSystem) + (c.progressive ? " progressive" : " one dilution"));
        auto p = NewProject();
        p->Detail("project/round.system").SetValue(wxString(c.roundSystem));
        p->PrimaryDetail("stepcomp/progressive")->SetValue(c.progressive);
        p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(30.0);
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(8.0);
        p->PrimaryDetail("stepcomp/konz.d")->SetValue(c.supplied);
        p->PrimaryDetail("compcomp/nk.init")->SetValue(c.givenCapacity);
        p->PrimaryDetail("compcomp/sf")->SetValue(c.safetyFactor);
        p->Detail("step/bwsep.demi", 1).SetValue(c.bedDemi);
        p->PrimaryDetail("step/bwsep.demi")->SetValue(c.primaryDemi);
        // Whether the filter's waste is neutralised, here with the regeneration's kind.
        p->PrimaryDetail("step/neutral")->SetValue(c.progressive);
        // The capacity model's parameters, each from its own step.
        p->PrimaryDetail("step/leakage.max")->SetValue(3.0);
        p->Detail("step/wqws", 1).SetValue(17.5);
        p->PrimaryDetail("stepcomp/rmb")->SetValue(120.0);
        p->PrimaryDetail("step/q.fill")->SetValue(42.0);
        const std::string round = c.roundSystem;

        const auto filter = CPDesignAdaptor::CreatePrimaryFilterConfig(*p);
        EXPECT_DOUBLE_EQ(filter.diameterRoundingStep, p->Setting("d.round." + round));
        EXPECT_DOUBLE_EQ(filter.diameterRoundingStep2, p->Setting("d.round2." + round));
        EXPECT_FALSE(filter.wallThicknessTable.values.empty());
        const DetailData limit = p->GetSetting("d.limit");
        ASSERT_TRUE(limit.IsOk());
        ASSERT_LT(limit.GetMinValue(), limit.GetMaxValue());
        EXPECT_DOUBLE_EQ(filter.diameterRange.maximum, limit.GetMaxValue());
        EXPECT_DOUBLE_EQ(filter.diameterRange.minimum, limit.GetMinValue());
        const auto compartment = CPDesignAdaptor::CreatePrimaryCompartmentConfig(*p);
        EXPECT_DOUBLE_EQ(compartment.cylinderRoundingStep, p->Setting("h.cyl.round." + round));
        EXPECT_DOUBLE_EQ(compartment.bedHeightMax, p->Setting("sh.max.limit"));
        EXPECT_GT(compartment.bedHeightMax, 0.0);
        EXPECT_DOUBLE_EQ(compartment.specificFlowRateDefault, p->Setting("svb.default"));
        EXPECT_GT(compartment.specificFlowRateDefault, 0.0);

        const auto acid = CPDesignAdaptor::CreatePrimaryStepComponentConfig(*p);
        EXPECT_EQ(acid.regenerant, p->PrimaryAcid());
        EXPECT_GT(acid.regenerantMolarMass, 0.0);
        EXPECT_DOUBLE_EQ(acid.stockConcentration, c.supplied);
        EXPECT_DOUBLE_EQ(acid.portion1, c.portion1);
        EXPECT_DOUBLE_EQ(acid.portion2, c.portion2);
        EXPECT_DOUBLE_EQ(acid.concentration2, c.concentration2);

        const auto resin = CPDesignAdaptor::CreatePrimarySacComponentConfig(*p);
        EXPECT_EQ(resin.resinType, "SAC");
        EXPECT_DOUBLE_EQ(resin.initialCapacity, c.initialCapacity);
        EXPECT_DOUBLE_EQ(resin.capacity, 0.0);
        EXPECT_DOUBLE_EQ(resin.safetyFactor, c.appliedSafetyFactor);
        EXPECT_DOUBLE_EQ(resin.volumeRoundingStep, p->Setting("vol.round." + round));
        EXPECT_NE(resin.bedExpansion, nullptr);
        // The catalogue's model of the resin with its acid in a cation filter, its leakage the
        // filter's, its end point the mixed bed's, its acid level the filter's.
        EXPECT_FALSE(resin.capacityModel.GetFactors().empty());
        const auto& parameters = resin.capacityModel.GetParameters();
        for (const auto& [name, value] : {std::pair<const char*, double>{"step/leakage.max", 3.0},
                                          {"step/wqws", 17.5},
                                          {"stepcomp/rmb", 120.0}})
        {
            ASSERT_TRUE(parameters.count(name)) << name;
            EXPECT_DOUBLE_EQ(parameters.at(name), value) << name;
        }

        const auto step = CPDesignAdaptor::CreatePrimaryStepConfig(*p);
        EXPECT_EQ(step.stepType, "GS");
        EXPECT_DOUBLE_EQ(step.leakageMax, 3.0);
        EXPECT_GT(step.backwashSafetyFactor, 0.0);
        EXPECT_EQ(step.neutralization, c.progressive);
        EXPECT_EQ(step.separateBackwash, c.primaryDemi);
        EXPECT_DOUBLE_EQ(step.fastRinseReference, 42.0);
    }
}

// A resin without a name has nothing of a resin: its type is read, no model is built.
TEST(CpAdaptor, PrimaryResinWithoutANameKeepsItsDefaults)
{
    auto p = NewProject();
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString());
    const auto resin = iex::cp::CPDesignAdaptor::CreatePrimarySacComponentConfig(*p);
    EXPECT_EQ(resin.resinType, "SAC");
    EXPECT_TRUE(resin.capacityModel.GetFactors().empty());
    EXPECT_EQ(resin.bedExpansion, nullptr);
    EXPECT_DOUBLE_EQ(resin.initialCapacity, 0.0);
}

// The primary step stands on the adaptor's tree from its construction: the vessel it is built
// on is the one the calculation sizes, the input it checks is what the records hold (so the
// sizing equals that of a vessel made from the input alone), and a second calculation of the same
// step starts afresh.
TEST(CpAdaptor, PrimaryStepIsSizedOnItsOwnTree)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("filter/vmax")->SetValue(100.0);
    p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
    p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(40.0);
    p->PrimaryDetail("stepcomp/konz.a2")->SetValue(6.0);
    auto step = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
    ASSERT_EQ(step->GetFilterCount(), 1u);
    iex::cp::CPPrimSacFilter* vessel = step->GetPrimSacFilter();
    ASSERT_NE(step->GetAcidConfig(), nullptr);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().regeneration.portion1, 40.0);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().regeneration.concentration2, 6.0);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().velocity, 100.0);
    step->SetLoad(p->CationLoad(), p->HardnessLoad(), 60.0);
    step->CalculateStep(300.0, 168.0);
    EXPECT_EQ(step->GetPrimSacFilter(), vessel);
    const iex::cp::CPPrimaryCationResult first = step->GetResult().filter;
    // The resin's own calculation evaluated the model its record carries.
    iex::OperatingCapacity model = vessel->GetCompartment()->GetComponent().GetConfig().capacityModel;
    const double sf = vessel->GetCompartment()->GetComponent().GetConfig().safetyFactor;
    ASSERT_GT(model.Calculate(), 0.0);
    EXPECT_NEAR(first.capacity, model.Calculate() / sf, 1e-12);
    EXPECT_GT(first.resinVolume, 0.0);
    EXPECT_GT(first.diameter, 0.0);
    EXPECT_GT(first.acidAmount, 0.0);

    CPPrimaryCationInput in = step->GetFilterInput();
    const iex::cp::CPPrimaryCationResult alone = CalculatePrimaryCation(in);
    for (const auto& [name, a, b] : {std::tuple{"resin volume", first.resinVolume, alone.resinVolume},
                                     std::tuple{"diameter", first.diameter, alone.diameter},
                                     std::tuple{"cylinder", first.cylinderHeight, alone.cylinderHeight},
                                     std::tuple{"backwash velocity", first.backwashVelocity, alone.backwashVelocity},
                                     std::tuple{"acid", first.acidAmount, alone.acidAmount},
                                     std::tuple{"waste water", first.wasteWater, alone.wasteWater}})
        EXPECT_DOUBLE_EQ(a, b) << name;

    // Half the flow in the same step: the vessel is sized again, not left at the first run's.
    step->CalculateStep(150.0, 168.0);
    EXPECT_LT(step->GetResult().filter.diameter, first.diameter);
    step->CalculateStep(300.0, 168.0);
    EXPECT_DOUBLE_EQ(step->GetResult().filter.diameter, first.diameter);
    EXPECT_DOUBLE_EQ(step->GetResult().filter.resinVolume, first.resinVolume);
}

// Seen as any ion-exchange step, the primary step's calculation at the gross flow sizes and
// regenerates its filter as its own call does: on the filter's own run time, or, for a filter
// that runs as long as the bed, on the bed's run time the design gave it at an earlier flow.
TEST(CpAdaptor, PrimaryStepRunAsAnyIonExchangeStepSizesItsFilter)
{
    struct Case
    {
        const char* name;
        double ownRunTime;   // h, 0: the bed's
        double earlierFlow;  // m3/h of a design run before, at the bed's 168 h; 0: none
    };
    for (const Case& c : {Case{"own run time", 84.0, 0.0}, Case{"bed's run time", 0.0, 200.0}})
    {
        SCOPED_TRACE(c.name);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->PrimaryDetail("step/lz")->SetValue(c.ownRunTime);
        auto own = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
        auto seen = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
        for (const auto& step : {own, seen})
            step->SetLoad(p->CationLoad(), p->HardnessLoad(), 60.0);
        own->CalculateStep(300.0, 168.0);
        if (c.earlierFlow > 0.0)
            seen->CalculateStep(c.earlierFlow, 168.0);
        ASSERT_NO_THROW(static_cast<IEXStep&>(*seen).CombineComponentResults(300.0));
        const iex::cp::CPPrimaryCationResult& a = own->GetResult().filter;
        const iex::cp::CPPrimaryCationResult& b = seen->GetResult().filter;
        ASSERT_GT(a.resinVolume, 0.0);
        for (const auto& [name, x, y] : {std::tuple{"resin volume", a.resinVolume, b.resinVolume},
                                         std::tuple{"diameter", a.diameter, b.diameter},
                                         std::tuple{"acid", a.acidAmount, b.acidAmount},
                                         std::tuple{"waste water", a.wasteWater, b.wasteWater},
                                         std::tuple{"step waste", own->GetResult().wasteVolume,
                                                    seen->GetResult().wasteVolume},
                                         std::tuple{"throughput", own->GetResult().throughputVolume,
                                                    seen->GetResult().throughputVolume}})
            EXPECT_DOUBLE_EQ(x, y) << name;
        EXPECT_EQ(seen->GetFilterCount(), 1u);
    }
}

// The resin volume that holds a cycle's load: load / capacity x safety factor, found by halving
// between 5 l and the load at 0.1 eq/l (times the safety factor) to within 0.1 l.
TEST(CpPrimaryCation, ResinVolumeLiesBetweenTheSmallestAndTheLargestBed)
{
    struct Case
    {
        double load, capacity, safety, litres;
    };
    const Case cases[] = {
        {3000.0, 1.2, 1.0, 2500.0}, // 3000 eq / 1.2 eq/l
        {3000.0, 1.2, 1.2, 3000.0}, // with the safety factor
        {0.3, 1.2, 1.0, 5.0},       // 0.25 l: the smallest bed
        {0.0, 1.2, 1.0, 5.0},       // nothing to take up (all cations let through)
        {100.0, 0.05, 1.0, 1000.0}, // 2000 l asked, 100 eq / 0.1 eq/l at most
        {100.0, 0.05, 2.0, 2000.0}, // 4000 l asked, 2000 at most
        {100.0, 0.0, 1.0, 1000.0},  // no capacity: the largest bed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.load) + " eq " + std::to_string(c.capacity) + " eq/l");
        const double v = iex::cp::SizedResinVolume(c.load, c.capacity, c.safety);
        EXPECT_NEAR(v, c.litres, 0.1);
        // The last midpoint, not the exact quotient: at most the last interval away from it.
        EXPECT_NE(v, c.litres);
    }
}

// The acid given against what the resin took up: 200 m3/h x 500 h of 0.03 meq/l give 3000 eq;
// 2500 l at 100 g/l give 250 kg HCl, against 3000 eq x 36.46 g/eq = 109.38 kg: 228.56 %.
TEST(CpPrimaryCation, RegenerantRatioInPercentOfTheLoadTakenUp)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.0, 0.0, 0.0};
    in.regeneration.level = 100.0;
    in.regeneration.equivalentMass = 0.03646;
    auto r = CalculatePrimaryCation(in);
    // Not rounded: the volume the halving ends at, within 0.1 l of 2500 l.
    EXPECT_NEAR(r.resinVolume, 2500.0, 0.1);
    EXPECT_NEAR(r.regenerantRatio, r.resinVolume * 0.1 / 109.38 * 100.0, 1e-9);
    EXPECT_NEAR(r.capacity, 1.2, 1e-15);
    // The slip is not taken up: 2 % leakage, 2940 eq, 2450 l at 100 g/l against 107.19 kg.
    in.leakage = 0.02;
    r = CalculatePrimaryCation(in);
    EXPECT_NEAR(r.regenerantRatio, r.resinVolume * 0.1 / (2940.0 * 0.03646) * 100.0, 1e-9);
    EXPECT_NEAR(r.resinVolume, 2450.0, 0.1);
    // An acid whose equivalent mass is unknown has no ratio.
    in.regeneration.equivalentMass = 0.0;
    EXPECT_EQ(CalculatePrimaryCation(in).regenerantRatio, 0.0);
}

// The primary filter's vessel and resin as objects of their own: a 1600 mm vessel given by hand
// (no wall, no lining: 2.0106 m2), 100 000 m3 of 0.03 meq/l (3000 eq) at 1.2 eq/l in 25 l steps:
// 2500 l, 7 % larger regenerated (2675 l); the bed 2675 l / 2.0106 m2 = 1330.4 mm deep, the
// cylinder with 80 % freeboard 2394.8 mm, rounded up to 2400 mm.
TEST(CpPrimaryCation, VesselAndResinAreSizedByObjectsOfTheirOwn)
{
    auto vessel = std::make_shared<iex::cp::CPPrimSacFilterConfig>();
    vessel->diameter = 1600.0;
    iex::cp::CPPrimSacFilter filter(vessel, std::make_shared<iex::cp::CPPrimSacFilterResult>());
    // The base's accessors answer the vessel's own records.
    const IEXFilter& asBase = filter;
    EXPECT_EQ(asBase.GetResult().get(), &filter.GetPrimSacResult());
    EXPECT_EQ(asBase.GetConfig().get(), &filter.GetPrimSacConfig());
    filter.DimensionFilter(200.0);
    const double area = std::numbers::pi / 4.0 * 1.6 * 1.6;
    EXPECT_NEAR(filter.GetPrimSacResult().area, area, 1e-12);
    EXPECT_NEAR(filter.GetPrimSacResult().velocity, 200.0 / area, 1e-9);

    auto resinConfig = std::make_shared<iex::cp::CPPrimSacComponentConfig>();
    resinConfig->capacity = 1.2;
    resinConfig->volumeRoundingStep = 25.0;
    resinConfig->swelling = 7.0;
    resinConfig->regeneratedFormLarger = true;
    auto resinPointer =
        std::make_shared<iex::cp::CPPrimSacComponent>(resinConfig, std::make_shared<IEXComponentResult>());
    iex::cp::CPPrimSacComponent& resin = *resinPointer;
    resin.Calculate(99600.0, 0.03, area); // 2988 eq: 2490 l, 2500 on the 25 l step
    const auto& k = resin.GetResult();
    EXPECT_NEAR(k.cycleIonLoad, 2988.0, 1e-9);
    EXPECT_NEAR(k.volumeTotal, 2500.0, 1e-9);
    EXPECT_NEAR(k.ionCapacity, 3000.0, 1e-9);
    EXPECT_DOUBLE_EQ(k.operatingCapacity, 1.2);
    EXPECT_NEAR(k.volumeMax, 2675.0, 1e-9);
    EXPECT_NEAR(k.volumeRegenerated, 2675.0, 1e-9);
    EXPECT_NEAR(k.volumeExhausted, 2500.0, 1e-9);
    EXPECT_NEAR(k.heightMinUndivided, 2500.0 / area, 1e-9);
    EXPECT_NEAR(k.heightMaxUndivided, 2675.0 / area, 1e-9);

    // The bed lies in the vessel's compartment, which holds its freeboard and cylinder; without
    // one the vessel has no bed heights to take.
    filter.CalculateBedHeights(25.0);
    EXPECT_DOUBLE_EQ(filter.GetPrimSacResult().cylinderHeight, 0.0);
    auto space = std::make_shared<IEXCompartmentConfig>();
    space->freeboardRatio = 80.0;
    space->cylinderRoundingStep = 100.0;
    filter.SetCompartment(std::make_shared<iex::cp::CPPrimSacCompartment>(
        space, std::make_shared<IEXCompartmentResult>(), resinPointer));
    filter.CalculateBedHeights(25.0);
    EXPECT_DOUBLE_EQ(filter.GetPrimSacResult().cylinderHeight, 2400.0);
    const double v = 200.0 / area, h = 2675.0 / area;
    const double dp = 1.364 * std::exp(-0.0207 * 25.0) * (4e-5 * v * v + 0.0033 * v + 0.9) * v * h * 0.001;
    EXPECT_NEAR(filter.GetPrimSacResult().maximumPressureLoss, dp, 1e-9);
    EXPECT_NEAR(k.pressureDrop, dp, 1e-9);
    EXPECT_NEAR(k.heightRegenerated, 2675.0 / area, 1e-9);
    const auto& bed = filter.GetCompartment()->GetResult();
    EXPECT_DOUBLE_EQ(bed.cylinderHeightIex, 2400.0);
    EXPECT_NEAR(bed.bedHeightMaxTotalIex, h, 1e-9);
    EXPECT_NEAR(bed.bedHeightMinTotalIex, 2500.0 / area, 1e-9);
    EXPECT_NEAR(bed.freeboardHeightTarget, 2400.0 - h, 1e-9);
    EXPECT_NEAR(bed.freeboardRatio, (2400.0 - h) / h * 100.0, 1e-9);
    EXPECT_NEAR(bed.pressureDrop, dp, 1e-9);
    filter.GetCompartment()->CalculateSpecificFlow(200.0);
    EXPECT_NEAR(bed.specificFlowRate, 200.0 * 1000.0 / 2500.0, 1e-9);
    // A resin whose bed expansion is not known gives no backwash velocity to solve.
    EXPECT_EQ(filter.GetCompartment()->CalculateBackwashVelocity(Temperature(20.0, Temperature::Celsius), 1.0, bed.freeboardHeightTarget),
              0.0);

    // Half the throughput at the same load per litre: 1500 eq, 1250 l.
    EXPECT_NEAR(resin.CalculateVolume(50000.0), 1250.0, 1e-9);
    // A resin smaller regenerated than exhausted swaps the two forms.
    resinConfig->regeneratedFormLarger = false;
    resin.Calculate(99600.0, 0.03, area);
    EXPECT_NEAR(resin.GetResult().volumeRegenerated, 2500.0, 1e-9);
    EXPECT_NEAR(resin.GetResult().volumeExhausted, 2675.0, 1e-9);
}

} // namespace

// Both vessels read their wall between the points of the catalogue's table "d.wall" (1000 mm: 8 mm,
// 2000 mm: 10 mm): a 1500 mm vessel has a 9 mm wall, the bed's and the primary filter's alike.
TEST(Polisher, TheWallThicknessIsInterpolatedBetweenTheTablesDiameters)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
    ASSERT_TRUE(design);
    auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetStep(2));
    ASSERT_NE(bed, nullptr);
    const LookupTable& bedWall = bed->GetFilter(1).GetConfig()->wallThicknessTable;
    const LookupTable primaryWall = iex::cp::CPDesignAdaptor::CreatePrimaryFilterConfig(*p).wallThicknessTable;
    for (const LookupTable* table : {&bedWall, &primaryWall})
        for (const auto& [diameter, wall] : {std::pair{1500.0, 9.0}, {1000.0, 8.0}, {1250.0, 8.5}})
            EXPECT_DOUBLE_EQ(table->GetValue(diameter), wall) << diameter;
}
