// Sequence parameters, pump power and the input checks of the closed-circuit run.

#include <gtest/gtest.h>

#include <cmath>

#include <vnvoziengine/VOZIScaling.h>

#include "VoziFixtures.h"

namespace {

// The base input from which the tests below change a field or two. Recoveries and the flow
// increase are fractions, not percentages. The vessel size is the number of elements a vessel
// holds, and the element size is a diameter in millimetres.
VOZICycleInputs WorkedExample()
{
    VOZICycleInputs in;
    in.permeateFlow = 10.0;
    in.recovery = 0.90;
    in.ccRecovery = 0.25;
    in.ccRecoveryInit = 0.25;
    in.pfRecovery = 0.20;
    in.pfFlowIncrease = 0.10;
    in.extraPipingVolume = 0.10;
    in.vesselSize = 6;
    in.vesselCount = 2;
    in.elementCount = 6;
    in.elementLength = 1.016;
    in.portDelta4 = 0.3;
    in.portDelta8 = 0.5;
    in.elementSize = 201.0;
    return in;
}

// The expected values depend on each other. The plug-flow feed is the closed-circuit permeate
// raised by 10 %, 10.984848 * 1.1 = 12.083333, and 20 % of it is the plug-flow permeate, 2.416667.
// The recirculation is 10.984848 * 0.75 / 0.25 = 32.954545. Weighted by their time fractions, the
// two permeates give back the 10.0 asked for.
TEST(CycleParameters, WorkedExample)
{
    const VOZICycleParameters p = CalculateCycleParameters(WorkedExample());
    struct Row
    {
        const char* name;
        double value, expected;
    };
    // The cycle count follows from permeate per system volume: 0.9 / 0.1 = 9 overall, less 0.2 /
    // 0.8 = 0.25 from the flush, leaves 8.75. At 0.25 / 0.75 per cycle that is 26.25, and one more
    // makes 27.25. Times are in minutes while flows are per hour: 10 * 13.669019 / 60 = 2.278170.
    const Row rows[] = {
        {"unassigned volume", p.volumeUnassigned, 0.032429}, {"system volume", p.volumeSystem, 0.253130},
        {"cycle count", p.cycleCount, 27.25},                {"cc fraction", p.ccTimeFraction, 0.885057},
        {"pf fraction", p.pfTimeFraction, 0.114943},         {"cc permeate", p.ccPermeateFlow, 10.984848},
        {"pf permeate", p.pfPermeateFlow, 2.416667},         {"recirculation", p.recirculationFlow, 32.954545},
        {"pf feed", p.pfFeedFlow, 12.083333},                {"cc feed", p.ccFeedFlow, 43.939394},
        {"cc time", p.ccTime, 12.097867},                    {"total time", p.totalTime, 13.669019},
        {"pf time", p.pfTime, 1.571152},                     {"batch volume", p.permeateVolumePerSequence, 2.278170},
    };
    // The tolerance is 1e-5 absolute for values up to 1 and relative above, so large flows are not
    // held to more digits than the table gives.
    for (const Row& r : rows)
        EXPECT_NEAR(r.value, r.expected, 1e-5 * std::max(1.0, r.expected)) << r.name;
    // 27.25 needs 28 sequences. The last one covers a quarter of the vessel, 0.25 * 6 = 1.5
    // elements, which is rounded up to element 2.
    EXPECT_EQ(p.cycleCountRounded, 28);
    EXPECT_EQ(p.lastElement, 2);
    EXPECT_NEAR(p.ccConcentrateFlowPerVessel, p.recirculationFlow / 2.0, 1e-12);
}

TEST(CycleParameters, WholeCyclesRecomputeTheClosedCircuitRecovery)
{
    VOZICycleInputs in = WorkedExample();
    in.integerCycles = true;
    const VOZICycleParameters p = CalculateCycleParameters(in);
    EXPECT_EQ(p.cycleCountRounded, 28);
    EXPECT_DOUBLE_EQ(p.cycleCount, 28.0);
    EXPECT_NEAR(p.ccRecovery * 100.0, 24.4755, 1e-4);
}

// A cycle count just above a whole number (less than 0.005 above) is not rounded up; one further
// above is, and the last sequence then runs only part of the vessel. With a closed-circuit
// recovery of 50 % and a plug-flow recovery of 50 %, n = 1 / (1 - R) - 1: R = 1 - 1 / 4.003 gives
// n = 3.003, R = 1 - 1 / 4.2 gives n = 3.2.
TEST(CycleParameters, TheCycleCountIsRoundedUpOnlyBeyondItsTolerance)
{
    struct Case
    {
        double inverseRemainder; // 1 / (1 - R)
        double cycles;
        int rounded, lastElement;
    };
    // Within the tolerance the count itself becomes 3.0, not just its rounded form, and the last
    // sequence uses all 6 elements. For 4.2 the remainder of 0.2 covers 0.2 * 6 = 1.2 elements, so
    // the last sequence ends at element 2.
    const Case cases[] = {{4.003, 3.0, 3, 6}, {4.2, 3.2, 4, 2}, {4.0, 3.0, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inverseRemainder);
        VOZICycleInputs in = WorkedExample();
        in.ccRecovery = in.ccRecoveryInit = 0.5;
        in.pfRecovery = 0.5;
        in.recovery = 1.0 - 1.0 / c.inverseRemainder;
        const VOZICycleParameters p = CalculateCycleParameters(in);
        EXPECT_NEAR(p.cycleCount, c.cycles, 1e-9);
        EXPECT_EQ(p.cycleCountRounded, c.rounded);
        EXPECT_EQ(p.lastElement, c.lastElement) << "elements per vessel 6";
    }
}

// The diameter only selects a class and does not enter the volume directly: 152.4 mm gives the
// same 0.253130 as the 201 mm of the worked example. Below the limit the volume falls to less than
// a third.
TEST(CycleParameters, VesselClassFollowsTheElementDiameter)
{
    VOZICycleInputs in = WorkedExample();
    in.elementSize = 152.4; // exactly 6 inches counts as the large vessel
    const double large = CalculateCycleParameters(in).volumeSystem;
    in.elementSize = 101.6;
    const double small = CalculateCycleParameters(in).volumeSystem;
    EXPECT_NEAR(large, 0.253130, 1e-5);
    EXPECT_LT(small, large / 3.0);
}

// Both ways of refusing must agree for each case: the check returns a text, and the calculation
// throws instead of returning numbers. The unchanged example passes at the end, which shows that
// the changes cause the refusals.
TEST(CycleParameters, InputsWithoutASequenceAreRefused)
{
    struct Case
    {
        const char* what;
        void (*change)(VOZICycleInputs&);
    };
    // The limits themselves are refused, not just values beyond them. At a recovery of 1 the term
    // 1 / (1 - R) has no value, and an overall recovery equal to the plug-flow one leaves the
    // closed circuit nothing to produce. NaN needs its own case because each ordered comparison
    // with it is false, so a plain range test could let it through.
    const Case cases[] = {
        {"recovery 100 %", [](VOZICycleInputs& i) { i.recovery = 1.0; }},
        {"recovery 0", [](VOZICycleInputs& i) { i.recovery = 0.0; }},
        {"plug-flow recovery 100 %", [](VOZICycleInputs& i) { i.pfRecovery = 1.0; }},
        {"closed-circuit recovery 0", [](VOZICycleInputs& i) { i.ccRecovery = 0.0; }},
        {"start recovery 0 with whole cycles",
         [](VOZICycleInputs& i) {
             // The start recovery is set to 0 together with whole cycles, the mode this case is
             // about.
             i.integerCycles = true;
             i.ccRecoveryInit = 0.0;
         }},
        {"overall not above plug flow", [](VOZICycleInputs& i) { i.pfRecovery = i.recovery; }},
        {"no vessel", [](VOZICycleInputs& i) { i.vesselCount = 0; }},
        {"no element", [](VOZICycleInputs& i) { i.elementCount = 0; }},
        {"no permeate", [](VOZICycleInputs& i) { i.permeateFlow = 0.0; }},
        {"NaN recovery", [](VOZICycleInputs& i) { i.recovery = std::nan(""); }},
    };
    for (const Case& c : cases)
    {
        VOZICycleInputs in = WorkedExample();
        c.change(in);
        EXPECT_FALSE(ValidateCycleInputs(in).empty()) << c.what;
        EXPECT_THROW(CalculateCycleParameters(in), std::invalid_argument) << c.what;
    }
    EXPECT_TRUE(ValidateCycleInputs(WorkedExample()).empty());
}

// The closed-circuit and plug-flow phases have their own flow, discharge pressure and time
// fraction, so a test can tell which phase a result was formed from. The booster has a separate
// flow, pressure and pair of efficiencies.
VOZIPumpInputs PumpExample()
{
    VOZIPumpInputs in;
    in.ccFlow = 44.0;
    in.pfFlow = 12.0;
    in.suctionPressure = 2.0;
    in.ccDischargePressure = 10.0;
    in.pfDischargePressure = 6.0;
    in.maxFeedPressure = 14.0;
    in.additionalPressure = 1.0;
    in.ccTimeFraction = 0.9;
    in.pfTimeFraction = 0.1;
    in.pumpEfficiency = 0.8;
    in.motorEfficiency = 0.95;
    in.vfdEfficiency = 0.5; // not used without the drive
    in.boosterEfficiency = 0.8;
    in.boosterMotorEfficiency = 0.95;
    in.boosterFlow = 30.0;
    in.boosterPressure = 3.0;
    return in;
}

// The motor is sized for the larger flow at the highest pressure: 44 * (14 + 1 - 2) = 572, divided
// by 3600 * 0.8 * 0.95 = 2736, gives 0.209064. The power drawn uses the time-weighted phases
// instead: (44 * 0.9 * 8 + 12 * 0.1 * 4) / 2736 = 0.117544. Divided by the mean flow, 39.6 + 1.2 =
// 40.8, this is the specific energy of 0.00288098.
TEST(PumpPower, WorkedExample)
{
    const VOZIPumpPower p = CalculatePumpPower(PumpExample());
    EXPECT_NEAR(p.hppMotorLoad, 0.209064, 1e-6);
    EXPECT_NEAR(p.hppSpecificEnergy, 0.00288098, 1e-8);
    // The booster's flow counts only for the closed-circuit share of the time, hence the factor
    // 0.9.
    const double booster = 30.0 * 0.9 * 3.0 / 2736.0;
    EXPECT_NEAR(p.boosterMotorLoad, booster, 1e-12);
    EXPECT_NEAR(p.powerDrawn, 0.117544 + booster, 1e-6);
    EXPECT_TRUE(p.notes.empty());
}

// The time fraction is a factor of the booster's load, so 0 must give exactly 0. The specific
// energy must also be 0, not the NaN of a zero divided by zero.
TEST(PumpPower, BoosterRunsOnlyInTheClosedCircuitPhase)
{
    VOZIPumpInputs in = PumpExample();
    in.ccTimeFraction = 0.0;
    const VOZIPumpPower p = CalculatePumpPower(in);
    EXPECT_EQ(p.boosterMotorLoad, 0.0);
    EXPECT_EQ(p.boosterSpecificEnergy, 0.0);
}

// Each case makes a divisor zero: an efficiency under a motor load, or the mean flow under the
// specific energy. The calculation must leave a note and keep all its figures finite, so that one
// bad input does not spread through later sums.
TEST(PumpPower, ZeroEfficienciesAndFlowsGiveNotesNotInfinities)
{
    struct Case
    {
        const char* what;
        void (*change)(VOZIPumpInputs&);
    };
    const Case cases[] = {
        {"pump efficiency 0", [](VOZIPumpInputs& i) { i.pumpEfficiency = 0.0; }},
        {"motor efficiency 0", [](VOZIPumpInputs& i) { i.motorEfficiency = 0.0; }},
        {"drive efficiency 0 in use",
         [](VOZIPumpInputs& i) {
             // The drive's efficiency counts only while the drive is in use, so the zero has to
             // come with the flag.
             i.vfdUsed = true;
             i.vfdEfficiency = 0.0;
         }},
        {"booster efficiency 0", [](VOZIPumpInputs& i) { i.boosterEfficiency = 0.0; }},
        {"no flow",
         [](VOZIPumpInputs& i) {
             i.ccFlow = 0.0;
             i.pfFlow = 0.0;
         }},
    };
    for (const Case& c : cases)
    {
        VOZIPumpInputs in = PumpExample();
        c.change(in);
        const VOZIPumpPower p = CalculatePumpPower(in);
        EXPECT_FALSE(p.notes.empty()) << c.what;
        for (double v : {p.hppMotorLoad, p.hppSpecificEnergy, p.boosterMotorLoad, p.boosterSpecificEnergy,
                         p.motorLoad, p.powerDrawn})
            EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

// The configuration is changed after its sequence parameters were calculated, so the checks of
// CalculateCycleParameters have already passed and the run must find the fault itself. It reports
// through the result record and does not throw. The reason is matched by a fragment, which ties
// each refusal to its own cause while leaving the wording free.
TEST(ClosedCircuitRun, UnusableInputIsRefusedWithItsReason)
{
    struct Case
    {
        const char* what;
        void (*change)(VOZIDesignConfig&);
        const char* reason;
    };
    const Case cases[] = {
        {"cc recovery 100 %", [](VOZIDesignConfig& d) { d.pass.ccRecovery = 1.0; }, "closed-circuit recovery"},
        {"pf recovery 0", [](VOZIDesignConfig& d) { d.pass.pfRecovery = 0.0; }, "plug-flow recovery"},
        {"no cycle", [](VOZIDesignConfig& d) { d.pass.cycleCountRounded = 0; }, "at least one cycle"},
        {"no vessel", [](VOZIDesignConfig& d) { d.pass.stage.vesselCount = 0; }, "pressure vessel"},
        {"no element",
         [](VOZIDesignConfig& d) {
             // The element list and the stage's count are emptied together, so that the record
             // does not contradict itself.
             d.pass.elements.clear();
             d.pass.stage.elementCount = 0;
         },
         "no element"},
        {"frozen feed", [](VOZIDesignConfig& d) { d.feed.temperature = Temperature(0.0, Temperature::Celsius); },
         "0 °C"},
    };
    for (const Case& c : cases)
    {
        VOZIDesignConfig d = vozifix::BrackishDesign();
        c.change(d);
        VOZIDesign design(d);
        const VOZIDesignResult r = design.Calculate();
        EXPECT_TRUE(r.failed) << c.what;
        EXPECT_NE(r.failureReason.find(c.reason), std::string::npos) << c.what << ": " << r.failureReason;
        EXPECT_TRUE(r.cycles.empty()) << c.what;
    }
}

// A result record handed to a run is replaced whole: a record that held a calculated design and
// then takes a refused one keeps none of the earlier cycles, stages or flows, and one that held a
// failure and takes a calculated design is no longer failed.
TEST(ClosedCircuitRun, TheRecordHandedToARunHoldsThatRunAlone)
{
    VOZIDesignConfig refused = vozifix::BrackishDesign();
    refused.pass.stage.vesselCount = 0;
    VOZIDesign calculated(vozifix::BrackishDesign());
    VOZIDesign refusing(refused);

    VOZIDesignResult record;
    // Run returns the very record it was given, so the address is compared and not the contents.
    EXPECT_EQ(&calculated.Run(record), &record);
    ASSERT_FALSE(record.failed) << record.failureReason;
    // The record must hold something before the refused run; otherwise finding it empty afterwards
    // would prove nothing.
    ASSERT_FALSE(record.cycles.empty());
    ASSERT_GT(record.productFlow, 0.0);

    // The same record is passed on without clearing it, so whatever is gone afterwards was removed
    // by Run.
    EXPECT_EQ(&refusing.Run(record), &record);
    EXPECT_TRUE(record.failed);
    EXPECT_TRUE(record.pass.failed);
    EXPECT_NE(record.failureReason.find("pressure vessel"), std::string::npos) << record.failureReason;
    EXPECT_TRUE(record.cycles.empty());
    EXPECT_TRUE(record.stages.empty());
    EXPECT_TRUE(record.elements.empty());
    EXPECT_EQ(record.productFlow, 0.0);
    EXPECT_TRUE(record.elementList.empty());

    VOZIDesign again(vozifix::BrackishDesign());
    again.Run(record);
    EXPECT_FALSE(record.failed) << record.failureReason;
    EXPECT_TRUE(record.failureReason.empty());
    EXPECT_EQ(record.cycles.size(), static_cast<size_t>(vozifix::BrackishDesign().pass.cycleCountRounded));
    // The record is the design's own result.
    EXPECT_EQ(record.productFlow, again.GetResult().productFlow);
    EXPECT_EQ(record.elementList, again.GetResult().elementList);
}

// That the test ends at all is part of the check. The failed record must still hold finite
// numbers.
TEST(ClosedCircuitRun, AnUnreachableRecoveryFailsWithAReasonInsteadOfHanging)
{
    // Elements that pass next to no water: only an absurd pressure would give the recovery.
    VOZIDesignConfig d = vozifix::BrackishDesign();
    for (ROElementConfig& e : d.pass.elements)
        e.nominalPermeateFlow = 1e-9;
    VOZIDesign design(d);
    const VOZIDesignResult r = design.Calculate();
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(r.failureReason.empty());
    EXPECT_TRUE(std::isfinite(r.pass.feedPressure));
    EXPECT_TRUE(std::isfinite(r.recovery));
}

TEST(ClosedCircuitRun, FractionalLastSequenceAndAccessors)
{
    VOZIDesignConfig d = vozifix::BrackishDesign();
    // The rest of the test relies on a partial last sequence, so a fixture changed to a whole
    // count must stop it here.
    ASSERT_GT(d.pass.cycleCountRounded, d.pass.cycleCount); // 17.25 cycles, 18 records
    VOZIDesign design(d);
    const VOZIDesignResult r = design.Calculate();
    ASSERT_FALSE(r.failed) << r.failureReason;
    const int n = d.pass.cycleCountRounded;
    // Cycles are numbered from 1 to n in the accessor, while the result's vector starts at 0:
    // cycle n is cycles[n - 1]. Outside the range the accessors return null instead of throwing.
    EXPECT_EQ(design.GetCycleConcentrate(0), nullptr);
    EXPECT_EQ(design.GetCycleConcentrate(n + 1), nullptr);
    ASSERT_NE(design.GetCycleConcentrate(n), nullptr);
    EXPECT_EQ(design.GetElementLiquids(4, 1), nullptr);
    EXPECT_EQ(design.GetElementLiquids(0, 7), nullptr);
    ASSERT_NE(design.GetElementLiquids(3, 6), nullptr);
    // The partial last sequence takes the permeate of the front elements only, which is the
    // cleanest of the vessel: below the permeate of the whole vessel in the sequence before.
    const auto& cycles = r.cycles;
    EXPECT_LT(cycles[static_cast<size_t>(n - 1)].permeate.tds, cycles[static_cast<size_t>(n - 2)].permeate.tds);
    // Slot 3 lies between the last two sequences.
    const double last = design.GetResults().GetStage(3).feed.tds;
    EXPECT_GT(last, cycles[static_cast<size_t>(n - 2)].feed.tds);
    EXPECT_LT(last, cycles[static_cast<size_t>(n - 1)].feed.tds);
    // Product: permeates of both phases; quality between the cleanest and the saltiest.
    const Liquid& product = design.GetResults().GetProduct();
    EXPECT_NEAR(product.flowRate, 20.0, 1e-9);
    EXPECT_GT(product.tds, cycles[1].permeate.tds);
    EXPECT_LT(product.tds, cycles[static_cast<size_t>(n - 2)].permeate.tds);
    for (double v : {r.recovery, r.pass.feedPressure, r.pass.fluxAvg, r.pass.ccAvgFlux})
        EXPECT_TRUE(std::isfinite(v));
    // The result gives the recovery in percent, while the configuration holds fractions.
    EXPECT_NEAR(r.recovery, 100.0 * 20.0 / d.pass.feedFlow, 1e-6);
}

// The list is built from the stage's groups without a run. Elements of one type are added up over
// the groups and multiplied by the vessels: A is 5 * 3 = 15 and B is (2 + 1) * 3 = 9. A comes
// first although the groups begin with B.
TEST(ClosedCircuitRun, ElementListCountsTypesAcrossGroups)
{
    VOZIDesignConfig d = vozifix::BrackishDesign();
    d.pass.stage.vesselCount = 3;
    d.pass.stage.groups[0] = {"B", 2, 0.0, 0, ""};
    d.pass.stage.groups[1] = {"A", 5, 0.0, 0, ""};
    d.pass.stage.groups[2] = {"B", 1, 0.0, 0, ""};
    VOZIDesign design(d);
    EXPECT_EQ(design.BuildElementList(), "A:15;B:9");
}

TEST(AbsoluteIonDifference, SymmetricAndWithoutHydrogenOrHydroxide)
{
    Liquid a = rofix::BrackishWater(1.0);
    Liquid b = rofix::Seawater(1.0);
    // Hydrogen and hydroxide are given different values on purpose, so that a zero in the
    // difference shows they were left out and not merely equal.
    a.meql.hPlus.value = 0.1;
    b.meql.ohMinus.value = 0.2;
    const Ions ab = AbsoluteIonDifference(a.meql, b.meql);
    const Ions ba = AbsoluteIonDifference(b.meql, a.meql);
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_DOUBLE_EQ(ab.Entry(i).value, ba.Entry(i).value) << Ions::EntryKey(i);
        EXPECT_GE(ab.Entry(i).value, 0.0);
    }
    EXPECT_EQ(ab.hPlus.value, 0.0);
    EXPECT_EQ(ab.ohMinus.value, 0.0);
    EXPECT_NEAR(ab.na.value, std::fabs(a.meql.na.value - b.meql.na.value), 1e-12);
    const Ions aa = AbsoluteIonDifference(a.meql, a.meql);
    EXPECT_EQ(aa.cl.value, 0.0);
    // One ion in another unit is enough to refuse the whole comparison.
    Ions other = b.meql;
    other.na.unit = "mg/l";
    EXPECT_THROW(AbsoluteIonDifference(a.meql, other), std::invalid_argument);
}

} // namespace

namespace {

// The recovery is in percent here: 90 leaves a tenth of the water, which concentrates the salts
// about tenfold. The target pH is the water's own, so no dose is needed until a test changes it.
VOZIScaling ScalingOf(const Liquid& water)
{
    VOZIScaling s;
    s.ions = water.meql;
    s.tds = water.tds;
    s.recovery = 90.0;
    s.saltPassage = 1.0;
    s.temperature = 25.0;
    s.targetPh = water.ph;
    return s;
}

// One object is used for three runs, and its settings carry over from one to the next. The last
// run therefore still has the acid run's lower target pH, which is why its CO2 must match although
// nothing is dosed.
TEST(ConcentrateScaling, ConcentratesAndDosesToTheTargetPh)
{
    const Liquid water = rofix::BrackishWater(1.0);
    VOZIScaling s = ScalingOf(water);
    const VOZIScalingResult plain = s.Calculate();
    EXPECT_EQ(plain.dosing, 0.0);
    EXPECT_GT(plain.lsi, 1.0); // ten times the hardness and alkalinity: calcite scales
    EXPECT_GT(plain.sio2, 50.0);
    s.chemical = "H2SO4";
    s.chemicalFactor = 0.049;
    s.targetPh = water.ph - 1.0;
    const VOZIScalingResult acid = s.Calculate();
    EXPECT_GT(acid.dosing, 0.0);
    EXPECT_LT(acid.lsi, plain.lsi);
    EXPECT_GT(acid.caso4, plain.caso4); // the acid's sulfate
    s.chemical = "h2so4"; // not recognised: no dose, but the target-pH species
    const VOZIScalingResult unknown = s.Calculate();
    EXPECT_EQ(unknown.dosing, 0.0);
    EXPECT_NEAR(unknown.co2, acid.co2, 1e-9);
}

TEST(ConcentrateScaling, FrozenWaterAndFullRecoveryAreRefused)
{
    const Liquid water = rofix::BrackishWater(1.0);
    // The first pair names its type, and the other braces take theirs from it. The limits
    // themselves, 0 degrees and 100 %, are refused like the values beyond them.
    for (const auto& [temperature, recovery] : {std::pair{0.0, 75.0}, {-5.0, 75.0}, {25.0, 100.0}, {25.0, 120.0}}) {
        VOZIScaling s = ScalingOf(water);
        s.temperature = temperature;
        s.recovery = recovery;
        EXPECT_FALSE(s.Validate().empty()) << temperature << " " << recovery;
        EXPECT_THROW(s.Calculate(), std::invalid_argument) << temperature << " " << recovery;
    }
}

// A target pH of 0 counts 1000 meq/l of hydrogen as dose, one of 14 as much hydroxide: no water
// has such a pH, so it is refused with a message like the frozen water.
TEST(ConcentrateScaling, ImpossibleTargetPhIsRefused)
{
    const Liquid water = rofix::BrackishWater(1.0);
    for (double ph : {0.0, -1.0, 14.0, 15.0, std::nan("")}) {
        VOZIScaling s = ScalingOf(water);
        s.chemical = "H2SO4";
        s.chemicalFactor = 0.049;
        s.targetPh = ph;
        EXPECT_EQ(s.Validate(), "The pH to which the feed is adjusted must lie above 0 and below 14.") << ph;
        EXPECT_THROW(s.Calculate(), std::invalid_argument) << ph;
    }
    // Values just inside the limits pass the check, which shows that the range is open and not
    // narrowed further. Only the check is run here, not the calculation.
    for (double ph : {0.5, 13.5}) {
        VOZIScaling s = ScalingOf(water);
        s.targetPh = ph;
        EXPECT_EQ(s.Validate(), "") << ph;
    }
}

// Only negative concentrations give a negative ionic strength; the Stiff and Davis index of such
// a concentrate was NaN while the Langelier index and the saturations took a value.
TEST(ConcentrateScaling, NegativeIonicStrengthLeavesNoIndex)
{
    VOZIScaling s = ScalingOf(rofix::BrackishWater(1.0));
    // Sulfate carries two charges, so each meq counts twice as much in the ionic strength as one
    // of a monovalent ion. A negative amount larger than the sum of the anions outweighs the other
    // ions, which the assertion confirms before the result is used.
    s.ions.so4.value = -(s.ions.SumAnions() + 50.0);
    ASSERT_LT(s.ions.CalculateIonicStrength(), 0.0);
    const VOZIScalingResult r = s.Calculate();
    for (double index : {r.lsi, r.sdsi, r.caso4, r.baso4, r.srso4, r.sio2, r.caf2, r.ca3po42})
        EXPECT_TRUE(std::isnan(index)) << index;
    EXPECT_TRUE(std::isfinite(r.ph));
}

TEST(ConcentrateScaling, MixedUnitsAreAnError)
{
    VOZIScaling s = ScalingOf(rofix::BrackishWater(1.0));
    s.ions.hco3.unit = "mg/l";
    // The exception is caught by hand because its text is checked, naming both units. FAIL returns
    // from the test at once, so a calculation that does not throw cannot pass unnoticed.
    try {
        s.Calculate();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot add ions with different units: mg/l vs meq/l"), std::string::npos)
            << e.what();
    }
}

} // namespace
