// Calculation core of the ultrafiltration design: backwash, dilutions, maintenance cleaning,
// the three flow bases, module rounding and the fresh-water and seawater designs. No database.

#include <vnmod_uf/UFDesign.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>
#include <stdexcept>

namespace
{

using uf::DesignBase;

// Builds a chemical from its percent strength. For 12.5 % and a density of 1200 the delivered
// concentration becomes 12.5 * 10 * 1200 = 150000, while the expected dosing flows below divide by
// 0.125 * 1200 = 150, so they are formed from percent and density and not from this field.
DBObjects::Chemical Chem(double percent, double density, double applied)
{
    DBObjects::Chemical c;
    c.concentrationAsDeliveredProzent = percent;
    c.concentrationAsDelivered = percent * 10.0 * density;
    c.density = density;
    c.concentrationAsApplied = applied;
    return c;
}

// An invented 55 m2 module: 30 l dead volume, 6.6 m3/h backwash (120 l/m2h), 12 Nm3/h air.
DBObjects::UFMembrane Module55()
{
    // The two figures behind most expected values: a backwash passes twice the dead volume, 60 l,
    // at 6.6 m3/h = 1.8333 l/s, which takes 32.73 s and uses 0.06 m3 per module.
    DBObjects::UFMembrane m;
    m.area = 55;
    m.deadVolume = 30;
    m.airScour = 12.0;
    m.backwashFlow = 6.6;
    m.name = "UF module 55 m2 PVDF";
    return m;
}

// Acid every 30 days, base with hypochlorite every 7 days, 60 min each, 3 backwashes after.
uf::MaintenanceCleaningInit FreshCleaning(double flow, long lines = 1)
{
    const auto acid = Chem(30.0, 1150.0, 0.36);
    const auto base = Chem(50.0, 1520.0, 0.4);
    const auto hypo = Chem(12.5, 1200.0, 0.2);
    uf::MaintenanceCleaningInit init;
    // Group order matters: the tests read acid from group 0, and base and hypochlorite from group
    // 1 as dilutions 0 and 1. The 60.0 inside a dilution is an injection time in seconds, the 60.0
    // after the frequency is the cleaning's downtime in minutes.
    init.groups.emplace_back(uf::Dilution(acid, flow, 60.0, 1), 1.0 / 30.0, 60.0);
    init.groups.emplace_back(
        std::vector<uf::Dilution>{uf::Dilution(base, flow, 60.0, 1), uf::Dilution(hypo, flow, 60.0, 1)},
        1.0 / 7.0, 60.0);
    init.flow = flow;
    init.backwashesAfterCleaning = 3;
    // Only this field carries the line count; the dilutions above are built with one line. The
    // plant balance at the end expects amounts multiplied by this count.
    init.lines = lines;
    return init;
}

// The base case that the tests vary. Its TOC of 3 gives the factor 1 - 3 * 0.02 = 0.94 that
// appears in the expected design flux and backwash frequency.
uf::DesignInit TypicalInit()
{
    uf::DesignInit d;
    d.membrane = Module55();
    d.rawFlow = 100.0;
    d.temperature = 25.0;
    d.turbidity = 2.0;
    d.tss = 1.0;
    d.toc = 3.0;
    d.productionDuration = 24.0;
    d.hypochlorite = Chem(12.5, 1200.0, 0.015);
    d.backwashLines = 1;
    d.valvesOperationDuration = 30.0;
    d.waterType = "WT_SURFACE_MFUF";
    return d;
}

uf::Design TypicalDesign()
{
    return uf::Design(TypicalInit(), FreshCleaning(6.6));
}

TEST(UfTemperatureCorrection, ValueAndDirection)
{
    // At 20 degrees the exponent is zero, so only the constant 1.002 is left and the factor is not
    // exactly 1. At 25 degrees it is about 0.891.
    EXPECT_DOUBLE_EQ(uf::TemperatureCorrectionFactor(20.0), 1.002);
    EXPECT_NEAR(uf::TemperatureCorrectionFactor(25.0), std::exp(-5.0 * 3.056 / 130.0) * 1.002, 1e-12);
    // Warmer water is less viscous: the factor falls below 1 and the flux at temperature rises.
    EXPECT_LT(uf::TemperatureCorrectionFactor(25.0), 1.0);
    EXPECT_GT(uf::TemperatureCorrectionFactor(10.0), 1.0);

    auto design = TypicalDesign();
    design.SetDesignTemperatur(20.0, DesignBase::RAW_FLOW);
    EXPECT_NEAR(design.GetFluxNormalized(), 1.002 * design.GetFlux(), 1e-9);
    // The lambda runs at once and keeps the count at 30 degrees, because the same design is
    // recalculated for 5 degrees right after. The count must be read before that call.
    const long warmCount = [&]
    {
        design.SetDesignTemperatur(30.0, DesignBase::RAW_FLOW);
        return design.GetMembraneElements();
    }();
    design.SetDesignTemperatur(5.0, DesignBase::RAW_FLOW);
    EXPECT_GT(design.GetMembraneElements(), warmCount) << "cold water needs more membrane area";
}

TEST(UfBackwashFrequency, Branches)
{
    // One row for each branch of the turbidity formula and for the TOC reduction. The result is in
    // minutes of filtration between two backwashes, so a larger number means fewer backwashes.
    // Turbidity 0 gives 0, turbidity 40 gives 37.5 - 4.0 = 33.5, and a TOC of 10 at turbidity 1
    // gives 0.8 * 44.704 = 35.76. From a TOC of 20 on the factor stays at 0.6.
    struct Case
    {
        double turbidity, toc, expected;
    } cases[] = {
        {0.0, 0.0, 0.0},           {0.5, 0.0, 44.704 * std::pow(0.5, -0.192)},
        {1.0, 0.0, 44.704},        {25.0, 0.0, 44.971 - 3.139 * std::log(25.0)},
        {40.0, 0.0, 37.5 - 4.0},   {1.0, 20.0, 0.6 * 44.704},
        {1.0, 35.0, 0.6 * 44.704}, {1.0, 10.0, 0.8 * 44.704},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(uf::BackwashFrequency(c.turbidity, c.toc).Frequency(), c.expected, 1e-9)
            << "turbidity " << c.turbidity << " toc " << c.toc;
    }
}

TEST(UfBackwash, DurationsFlowsAndHypochlorite)
{
    const auto hypo = Chem(12.5, 1200.0, 0.015);
    // Two lines and 30 s of valve time. The line count must show up in the flow and in the
    // hypochlorite amount but not in the duration, which depends on dead volume and module flow
    // alone.
    uf::Backwash bw(6.6, 30, 2.0, 0.0, hypo, 2, 30);
    // 60 l at 6.6 m3/h = 1.8333 l/s.
    EXPECT_NEAR(bw.GetDurationPerLine(), 60.0 / (6.6 / 3.6), 1e-9);
    // The valve time counts only in the total duration; water amounts and hypochlorite are
    // reckoned from the shorter 32.73 s.
    EXPECT_NEAR(bw.GetTotalDurationPerLine(), 30.0 + 60.0 / (6.6 / 3.6), 1e-9);
    EXPECT_EQ(bw.GetFlow(), 0.0) << "no flow until the element count is set";

    bw.SetNumberElements(3);
    // Three elements on two lines give 1.5 per line. The value stays a fraction, so the flow of a
    // line is 1.5 * 6.6 = 9.9 m3/h.
    EXPECT_DOUBLE_EQ(bw.GetQuantityPerLine(), 1.5);
    EXPECT_NEAR(bw.GetFlow(), 1.5 * 6.6, 1e-12);
    // Applied dose times line flow over delivered strength: 0.015 * 9.9 / 150 = 0.00099 m3/h.
    const double hypoFlow = 0.015 * 9.9 / (12.5 * 0.01 * 1200.0);
    EXPECT_NEAR(bw.GetHypochloriteFlow(), hypoFlow, 1e-15);
    // Dosing is expected for half of the backwash duration on both lines: 32.73 * 0.5 * 0.00099 *
    // 2 / 3600 = 9.0e-6 m3 per backwash. Such small amounts are why the tolerance is 1e-15.
    EXPECT_NEAR(bw.GetHypochloriteAmount(), bw.GetDurationPerLine() * 0.5 * hypoFlow * 2 / 3600.0, 1e-15);

    // Daily water: cycles * duration * elements * module flow.
    EXPECT_NEAR(bw.RejectedForBackwash(30.0), 30.0 * bw.GetDurationPerLine() / 3600.0 * 3 * 6.6, 1e-9);
    // The lines are backwashed one after the other, so the time doubles with two lines: 30 * 32.73
    // * 2 / 3600 = 0.545 h a day.
    EXPECT_NEAR(bw.GetDurationEffective(30.0), 30.0 * bw.GetDurationPerLine() * 2 / 3600.0, 1e-9);
    EXPECT_EQ(bw.RejectedForBackwash(0.0), 0.0);
    EXPECT_EQ(bw.HypochloritePerDay(0.0), 0.0);

    // A new module type changes the duration only; flows follow at the next element count.
    const double flowBefore = bw.GetFlow();
    const double amountBefore = bw.GetHypochloriteAmount();
    bw.SetMembraneSpecification(3.3, 30);
    EXPECT_NEAR(bw.GetDurationPerLine(), 60.0 / (3.3 / 3.6), 1e-9);
    EXPECT_EQ(bw.GetFlow(), flowBefore);
    EXPECT_EQ(bw.GetHypochloriteAmount(), amountBefore);

    // Unlike a new module type, a new dose is worked into flow and amount at once, without another
    // element count. Zero is a valid dose and switches the hypochlorite off.
    bw.SetHypoAppliedConcentration(0.0);
    EXPECT_EQ(bw.GetHypochloriteFlow(), 0.0);
    EXPECT_EQ(bw.GetHypochloriteAmount(), 0.0);

    // The design builds its backwash over a default one: a move hands the whole state over, and
    // a backwash is never copied.
    static_assert(!std::is_copy_constructible_v<uf::Backwash> && !std::is_copy_assignable_v<uf::Backwash>);
    // A default backwash has one line and one element but no duration. All three differ from the
    // state of the moved object, so the checks after the assignment can't pass on leftovers.
    uf::Backwash built;
    EXPECT_EQ(built.GetLines(), 1);
    EXPECT_DOUBLE_EQ(built.GetQuantityPerLine(), 1.0);
    EXPECT_EQ(built.GetDurationPerLine(), 0.0);
    // Taken before the move, since nothing here relies on what the source still holds afterwards.
    const double duration = bw.GetDurationPerLine();
    built = std::move(bw);
    EXPECT_EQ(built.GetLines(), 2);
    EXPECT_DOUBLE_EQ(built.GetQuantityPerLine(), 1.5);
    EXPECT_EQ(built.GetDurationPerLine(), duration);
    EXPECT_EQ(built.GetValvesOperationDuration(), 30);
}

TEST(UfBackwash, RejectionsKeepState)
{
    uf::Backwash bw(6.6, 30, 2.0, 0.0, Chem(12.5, 1200.0, 0.015), 1, 30);
    bw.SetNumberElements(4);
    const double freq = bw.GetFrequency();
    // The calls capture the same backwash by reference and run in turn, so a setter that stored
    // its value before checking it would show up in the state checks after the loop. A null text
    // means that only the exception type is tested. In the first row both arguments are invalid,
    // which fixes that the flow is checked before the dead volume.
    struct Case
    {
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {[&] { bw.SetMembraneSpecification(0.0, 0); }, "Backwash flow must be greater than zero"},
        {[&] { bw.SetMembraneSpecification(1.0, 0); }, "Dead volume must be greater than zero"},
        {[&] { bw.SetNumberElements(0); }, "Number of elements must be greater than zero"},
        {[&] { bw.SetNumberLines(-1); }, "Number of lines must be greater than zero"},
        {[&] { bw.SetFrequency(0.0); }, "Backwash frequency must be greater than zero"},
        {[&] { bw.SetHypoAppliedConcentration(-0.1); }, "Concentration must not be negative"},
        {[&] { (void)bw.RejectedForBackwash(-1.0); }, "Cycles per day must not be negative"},
        {[&] { (void)bw.HypochloritePerDay(-1.0); }, "Cycles per day must not be negative"},
        {[&] { bw.SetWaterQuality(0.0, 1.0); }, nullptr},
        {[&] { bw.SetWaterQuality(1.0, -1.0); }, nullptr},
    };
    for (const auto& c : cases)
    {
        try
        {
            c.call();
            // This failure does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "expected a rejection: " << (c.text ? c.text : "water quality");
        }
        catch (const std::invalid_argument& e)
        {
            // The guard is needed because a null expected text would never equal the message.
            if (c.text)
            {
                EXPECT_STREQ(e.what(), c.text);
            }
        }
    }
    EXPECT_EQ(bw.GetFrequency(), freq);
    EXPECT_NEAR(bw.GetFlow(), 4 * 6.6, 1e-12);
    // Runs last because this call is accepted and may alter the frequency compared above. It also
    // marks the limits: a TOC of zero is allowed, a turbidity of zero is not.
    EXPECT_NO_THROW(bw.SetWaterQuality(1.0, 0.0));
}

TEST(UfDilution, WorkedExampleAndGroupBehaviour)
{
    // Dilution flow is 0.5 * 5 / (50 % * 1.25) = 4.0 m3/h. Over 900 s, a quarter of an hour, that
    // is 1.0 per line and 2.0 for two lines.
    uf::Dilution d(Chem(50.0, 1.25, 0.5), 5.0, 900.0, 2);
    EXPECT_DOUBLE_EQ(d.GetDilutionFlow(), 4.0);
    EXPECT_DOUBLE_EQ(d.GetChemicalConsumption(), 2.0);
    d.SetLines(1);
    EXPECT_DOUBLE_EQ(d.GetChemicalConsumption(), 1.0);

    // The group takes over the dilution with one line, so a cleaning uses 1.0, and at 0.5
    // cleanings a day the daily amount is 0.5. With 1800 s of injection a cleaning uses 4.0 * 0.5
    // h = 2.0.
    uf::MaintenanceCleaningGroup g(d, 0.5, 45.0);
    EXPECT_DOUBLE_EQ(g.GetDailyChemicalAmount(0), 0.5);
    g.SetInjectionDuration(1800.0);
    EXPECT_DOUBLE_EQ(g.GetChemicalConsumption(0), 2.0);
    EXPECT_DOUBLE_EQ(g.GetDuration(), 45.0) << "injection time is not the cleaning's downtime";

    // Dilutions and groups are held apart from their objects: a copy holds its own, so changing
    // the original or the copy leaves the other as it was, also after a copy onto itself.
    uf::Dilution copy(d);
    // Doubling the flow doubles the dilution flow from 4.0 to 8.0, which tells the changed object
    // apart from its copy.
    d.SetFlow(10.0);
    EXPECT_DOUBLE_EQ(copy.GetDilutionFlow(), 4.0);
    EXPECT_DOUBLE_EQ(d.GetDilutionFlow(), 8.0);
    // Assigning through a reference makes this an assignment of the object to itself. An operator
    // that dropped its own state before reading the source would lose the 4.0 here.
    const uf::Dilution& same = copy;
    copy = same;
    EXPECT_DOUBLE_EQ(copy.GetDilutionFlow(), 4.0);
    uf::MaintenanceCleaningGroup groupCopy(g);
    g.SetFlow(10.0);
    EXPECT_DOUBLE_EQ(groupCopy.GetDilutionFlow(0), 4.0);
    groupCopy = g;
    EXPECT_DOUBLE_EQ(groupCopy.GetDilutionFlow(0), 8.0);
    // Repeats the independence check after an assignment, since copy construction and copy
    // assignment are separate operations.
    g.SetFlow(5.0);
    EXPECT_DOUBLE_EQ(groupCopy.GetDilutionFlow(0), 8.0);
}

// A dilution, a group or a cleaning that was moved from may still be asked and set (a container
// or an assignment can leave one behind); a cleaning copies like the record it was made from.
TEST(UfMaintenanceCleaning, MovedFromAndCopiesStayUsable)
{
    uf::Dilution d(Chem(50.0, 1.25, 0.5), 5.0, 900.0, 2);
    uf::Dilution taken(std::move(d));
    EXPECT_DOUBLE_EQ(taken.GetDilutionFlow(), 4.0);
    // The source of the move is used on purpose: setting and asking must both still work. With a
    // flow of 5.0 it gives 4.0 again.
    d.SetFlow(5.0);
    EXPECT_DOUBLE_EQ(d.GetFlow(), 5.0);
    EXPECT_DOUBLE_EQ(d.GetDilutionFlow(), 4.0) << "the figures of its chemical stay behind";

    uf::MaintenanceCleaningGroup g(taken, 0.5, 45.0);
    uf::MaintenanceCleaningGroup gTaken(std::move(g));
    EXPECT_EQ(gTaken.GetDilutionCount(), 1u);
    // The group left behind has no dilutions, so setting a flow has nothing to pass on and must
    // simply do nothing. Its plain values, such as the frequency, are still there.
    g.SetFlow(5.0);
    EXPECT_EQ(g.GetDilutionCount(), 0u) << "its dilutions went to the new group";
    EXPECT_DOUBLE_EQ(g.GetFrequency(), 0.5);

    uf::MaintenanceCleaning mc(FreshCleaning(6.6, 1));
    const double minutes = mc.GetCleaningMinutesPerDay();
    uf::MaintenanceCleaning copy(mc);
    // Switching off the acid cuts the minutes from 60/30 + 60/7 = 10.57 to 8.57 a day. If the copy
    // shared its groups with the original, its minutes would drop too.
    mc.SetAcidFrequency(0.0);
    EXPECT_NEAR(copy.GetCleaningMinutesPerDay(), minutes, 1e-12) << "a copy holds its own groups";
    uf::MaintenanceCleaning mcTaken(std::move(mc));
    EXPECT_NEAR(mcTaken.GetCleaningMinutesPerDay(), 60.0 / 7.0, 1e-12);
    // A cleaning has no move of its own (it is polymorphic): the one "moved from" keeps its groups.
    mc.SetFlow(6.6);
    EXPECT_NEAR(mc.GetCleaningMinutesPerDay(), 60.0 / 7.0, 1e-12);
    // One cleaning uses 0.03 * 1.2 = 0.036 m3 plus three backwashes of 6.6 * 32 / 3600, together
    // 0.176 m3. With the acid off, the sum of 0.212 m3 falls due once in 7 days.
    EXPECT_NEAR(mc.GetCleaningWater(6.6, 32.0, 0.03), (0.03 * 1.2 + 3 * (6.6 * 32.0) / 3600.0) / 7.0, 1e-12);
    EXPECT_NEAR(mc.GetBaseFlow(), mcTaken.GetBaseFlow(), 1e-12);
}

TEST(UfMaintenanceCleaning, MinutesAndCleaningWater)
{
    uf::MaintenanceCleaning mc(FreshCleaning(6.6, 1));
    EXPECT_NEAR(mc.GetCleaningMinutesPerDay(), 60.0 / 30.0 + 60.0 / 7.0, 1e-12);
    // Injection time changes the chemical amounts but not the downtime, so the same 10.57 minutes
    // are expected before and after.
    mc.SetInjectionDuration(10.0);
    EXPECT_NEAR(mc.GetCleaningMinutesPerDay(), 60.0 / 30.0 + 60.0 / 7.0, 1e-12);

    // Cleanings per day over both groups. A cleaning costs the same water whichever group it
    // belongs to, so the frequencies can be added first. Base and hypochlorite count as one
    // cleaning because they share a group.
    const double s = 1.0 / 30.0 + 1.0 / 7.0;
    const double expected = (0.03 * 1.2 + 3 * (6.6 * 32.0) / 3600.0) * s;
    EXPECT_NEAR(mc.GetCleaningWater(6.6, 32.0, 0.03), expected, 1e-12);
    // Cleaning water is per module; the module count covers the lines.
    uf::MaintenanceCleaning twoLines(FreshCleaning(6.6, 2));
    EXPECT_NEAR(twoLines.GetCleaningWater(6.6, 32.0, 0.03), expected, 1e-12);

    // The hypochlorite shares the base group's frequency.
    EXPECT_NEAR(mc.GetDailyHypoAmount(), mc.Group(1).GetChemicalConsumption(1) / 7.0, 1e-15);

    // A cleaning frequency of zero is allowed and turns the group off, whereas the backwash
    // refuses a frequency of zero.
    mc.SetAcidFrequency(0.0);
    EXPECT_NEAR(mc.GetCleaningMinutesPerDay(), 60.0 / 7.0, 1e-12);
    EXPECT_EQ(mc.GetDailyAcidAmount(), 0.0);
}

TEST(UfModuleCount, Rounding)
{
    // Small counts are rounded up, so 3.01 becomes 4. The change to nearest rounding lies between
    // 10.48, which still gives 11, and 10.49, which gives 10. The named type is rounded up at 12.1
    // where "X" is rounded down. Zero, negative and NaN input give 1, so later divisions by the
    // count stay defined.
    struct Case
    {
        double n;
        const char* name;
        long expected;
    } cases[] = {
        {3.01, "X", 4},          {10.48, "X", 11}, {10.49, "X", 10}, {10.5, "X", 11}, {12.1, "X", 12},
        {12.1, "UF80G-S2F", 13}, {0.2, "X", 1},    {0.0, "X", 1},    {-3.0, "X", 1},  {NAN, "X", 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(uf::RoundModuleCount(c.n, c.name), c.expected) << c.n << " " << c.name;
    }
}

// The design flux falls with the TOC by 2 % per mg/l down to 60 % of the turbidity's flux, from
// a TOC of 20 on.
TEST(UfDesign, DesignFluxTocFactor)
{
    // Design flux at turbidity 2 without TOC, about 48.2 l/m2h. The factors bring it to 38.6 at a
    // TOC of 10 and to 28.9 from 20 on.
    const double clean = 52.106 - 5.628 * std::log(2.0);
    const struct
    {
        double toc, factor;
    } cases[] = {{0.0, 1.0}, {10.0, 0.8}, {20.0, 0.6}, {35.0, 0.6}};
    for (const auto& c : cases)
    {
        auto init = TypicalInit();
        init.toc = c.toc;
        const uf::Design design(init, FreshCleaning(6.6));
        EXPECT_NEAR(design.GetDesignFlux(), clean * c.factor, 1e-12) << c.toc;
    }
}

TEST(UfDesign, TypicalSurfaceWaterFromRawFlow)
{
    const auto design = TypicalDesign();
    const double tcf = uf::TemperatureCorrectionFactor(25.0);
    const double designFlux = (52.106 - 5.628 * std::log(2.0)) * 0.94;
    EXPECT_NEAR(design.GetDesignFlux(), designFlux, 1e-12);

    // Independent recomputation of the raw-flow basis.
    const double bwFreq = (44.971 - 3.139 * std::log(2.0)) * 0.94;
    const double bwDuration = 60.0 / (6.6 / 3.6);
    // The frequency is in minutes and the rest in seconds: 40.23 * 60 + 30 + 32.73 = 2476.4 s for
    // one cycle with its backwash.
    const double cycle = bwFreq * 60.0 + (30.0 + bwDuration);
    const double cleaningHours = (60.0 / 30.0 + 60.0 / 7.0) / 60.0;
    // The daily cleaning time of 0.176 h is taken off the production time first. What is left
    // holds about 34.63 cycles, which are not rounded to whole ones.
    const double cycles = (24.0 - cleaningHours) * 3600.0 / cycle;
    // Raw water that one module takes in a day, about 65 m3. Dividing the flux by the temperature
    // factor of 0.891 raises it for warm water.
    const double gross = 55.0 * (bwFreq / 60.0 * designFlux / tcf) * 0.001 * cycles;
    // The count before rounding, about 36.95. The filter area for the type decision uses this
    // value, while the total filter surface uses the rounded 37 modules.
    const double exact = 100.0 / (gross / 24.0);
    EXPECT_NEAR(design.GetCycleDuration(), cycle, 1e-9);
    EXPECT_NEAR(design.GetCyclesPerDay(), cycles, 1e-9);
    EXPECT_NEAR(design.GetFilterAreaForTypeDecision(), 55.0 * exact, 1e-6);
    EXPECT_EQ(design.GetMembraneElements(), uf::RoundModuleCount(exact, "X"));
    EXPECT_EQ(design.GetMembraneElements(), 37);
    EXPECT_EQ(design.GetTotalFilterSurface(), 37 * 55);

    const double backwashWater = bwDuration * 6.6 / 3600.0 * cycles;
    const double cleaningWater = (0.036 + 3 * 6.6 * bwDuration / 3600.0) * (1.0 / 30.0 + 1.0 / 7.0);
    // The losses are per module and day, so they are multiplied by the rounded count: 2400 - 37 *
    // (2.078 + 0.038) = 2321.7 m3/d, a recovery of about 96.7 %.
    const double net = 100.0 * 24.0 - 37 * (backwashWater + cleaningWater);
    EXPECT_NEAR(design.GetNetFlowRatePerDay(), net, 1e-6);
    EXPECT_NEAR(design.GetRecovery(), net / 24.0 / 100.0, 1e-9);
    // Hours a day that are really spent filtering, about 23.2. The day's raw water has to pass in
    // this time, which lifts the feed flow to 103.4 m3/h, above the raw flow of 100.
    const double effective = bwFreq * cycles / 60.0;
    EXPECT_NEAR(design.GetDailyProductionDurationEffectivce(), effective, 1e-9);
    EXPECT_NEAR(design.GetFeedFlowRate(), 100.0 * 24.0 / effective, 1e-9);
    EXPECT_NEAR(design.GetFlux(), design.GetFeedFlowRate() * 1000.0 / (37 * 55), 1e-9);
    EXPECT_NEAR(design.GetFluxNormalized(), tcf * design.GetFlux(), 1e-12);

    // Engineering ranges of a surface-water plant.
    EXPECT_GT(design.GetFlux(), 40.0);
    EXPECT_LT(design.GetFlux(), 80.0);
    EXPECT_GT(design.GetRecovery(), 0.90);
    EXPECT_LT(design.GetRecovery(), 0.99);
    EXPECT_GT(design.GetFeedFlowRate(), design.GetRawFlowRate());
    EXPECT_GT(design.GetBackwashFrequency(), 20.0);
    EXPECT_LT(design.GetBackwashFrequency(), 60.0);
    EXPECT_NEAR(design.GetTotalAirScour(), 37 * 12.0, 1e-12);

    // Backwash and cleaning after the calculation.
    EXPECT_NEAR(design.GetBackwashFlow(), 37 * 6.6, 1e-9);
    EXPECT_NEAR(design.GetRejectedWaterBackwash(), 37 * backwashWater, 1e-9);
    EXPECT_NEAR(design.GetRejectedWater(),
                design.GetRejectedWaterBackwash() + design.GetRejectedWaterMaintenance(), 1e-12);
    // The injection runs at 1.2 times one module's share of the raw flow and covers 1.5 times its
    // dead volume: 45 l at 3.243 m3/h take 49.95 s.
    const double mcFlow = 100.0 / 37 * 1.2;
    EXPECT_NEAR(design.GetChemicalInjectionDurationMC(), 30.0 * 1.5 / (mcFlow / 3.6), 1e-9);
    // Dosing flows follow 0.4 times the line backwash flow.
    const double dosingFlow = 0.4 * 37 * 6.6;
    EXPECT_NEAR(design.GetMCAcidFlow(), dosingFlow * 0.36 / (0.30 * 1150.0), 1e-12);
    EXPECT_NEAR(design.GetMCBasicFlow(), dosingFlow * 0.4 / (0.50 * 1520.0), 1e-12);
    EXPECT_NEAR(design.GetMCHypoFlow(), dosingFlow * 0.2 / (0.125 * 1200.0), 1e-12);
    const double acidPerCleaning =
        dosingFlow * 0.36 / (0.30 * 1150.0) * design.GetChemicalInjectionDurationMC() / 3600.0;
    // The dosing flow is that of the one line, which holds all 37 modules.
    EXPECT_NEAR(design.GetDailyAcid(), acidPerCleaning / 30.0, 1e-12);
    EXPECT_NEAR(design.GetAcidPerInterval(30.0), acidPerCleaning, 1e-12);
    // The interval is in days. The daily hypochlorite is the sum of the cleaning's share and the
    // backwash's share, as the check after next confirms.
    EXPECT_NEAR(design.GetHypoPerInterval(2.0), 2.0 * design.GetDailyHypo(), 1e-15);
    EXPECT_GT(design.GetDailyHypoForBackwash(), 0.0);
    EXPECT_NEAR(design.GetDailyHypo(),
                design.GetMaintenanceCleaningConst().GetDailyChemicalAmount(1, 1) + design.GetDailyHypoForBackwash(),
                1e-15);
}

// A design is moved, never copied: the new object holds the state and the cleaning of the old
// one and goes on calculating with them.
TEST(UfDesign, MoveHandsOverStateAndCleaning)
{
    auto design = TypicalDesign();
    // Moves the acid away from the 1/30 it was built with, so that the 0.1 read later must come
    // from the moved state and not from the initial data.
    design.SetMCAcidFrequency(1.0 / 10.0, DesignBase::RAW_FLOW);
    const long modules = design.GetMembraneElements();
    const double recovery = design.GetRecovery();
    const double acid = design.GetDailyAcid();

    uf::Design moved(std::move(design));
    EXPECT_EQ(moved.GetMembraneElements(), modules);
    EXPECT_DOUBLE_EQ(moved.GetRecovery(), recovery);
    EXPECT_DOUBLE_EQ(moved.GetMCAcidFrequency(), 0.1);
    EXPECT_DOUBLE_EQ(moved.GetDailyAcid(), acid);
    // Twice the frequency gives exactly twice the acid only while the module count stays the same,
    // because dosing flow and injection time both grow with the count. Here the extra cleaning
    // time raises the unrounded count from about 37.05 to 37.21, and both round to 37. Other
    // inputs could break this check.
    moved.SetMCAcidFrequency(1.0 / 5.0, DesignBase::RAW_FLOW);
    EXPECT_NEAR(moved.GetDailyAcid(), 2.0 * acid, 1e-15);
    // Calls through the base class, where the interval amount must still agree with the daily
    // amount of the moved design.
    const uf::DesignBase& base = moved;
    EXPECT_NEAR(base.GetHypoPerInterval(3.0), 3.0 * moved.GetDailyHypo(), 1e-15);

    uf::MaintenanceCleaningInit mc;
    mc.groups.emplace_back(uf::Dilution(Chem(12.5, 1200.0, 0.2), 6.6, 60.0, 1), 1.0 / 3.0, 60.0);
    mc.flow = 6.6;
    mc.lines = 1;
    uf::DesignSeaWater sea(TypicalInit(), mc);
    const double hypoFlow = sea.GetMCHypoFlow();
    uf::DesignSeaWater movedSea(std::move(sea));
    EXPECT_DOUBLE_EQ(movedSea.GetMCHypoFlow(), hypoFlow);
    movedSea.SetMCHypoFrequency(0.5, DesignBase::RAW_FLOW);
    EXPECT_DOUBLE_EQ(movedSea.GetMCHypoFrequency(), 0.5);
}

TEST(UfDesign, NetAndFeedBases)
{
    auto design = TypicalDesign();
    // Kept from the raw-flow calculation. The net and feed bases must leave this area as it was,
    // even when they change the module count.
    const double area = design.GetFilterAreaForTypeDecision();

    design.SetNetFlowRate(100.0);
    EXPECT_NEAR(design.GetNetFlowRate(), 100.0, 1e-12);
    EXPECT_NEAR(design.GetNetFlowRatePerDay(), 2400.0, 1e-9);
    EXPECT_GT(design.GetRawFlowRate(), 100.0);
    EXPECT_NEAR(design.GetRecovery(), 100.0 / design.GetRawFlowRate(), 1e-12);
    // A net flow of 100 needs more than 100 of raw water, so the count can't fall below the 37
    // modules of the raw-flow design.
    EXPECT_GE(design.GetMembraneElements(), 37);
    EXPECT_EQ(design.GetFilterAreaForTypeDecision(), area);
    EXPECT_EQ(design.GetTotalFilterSurface(), design.GetMembraneElements() * 55);

    design.SetNetFlowRatePerDay(1200.0);
    EXPECT_NEAR(design.GetNetFlowRatePerDay(), 1200.0, 1e-9);
    EXPECT_NEAR(design.GetNetFlowRate(), 50.0, 1e-12);

    // Feed basis: the module count from the feed flow at the temperature-corrected design flux.
    design.SetFeedFlowRate(103.0);
    // Design flux over the temperature factor, about 50.9 l/m2h. A feed of 103 m3/h then needs
    // 103000 / (55 * 50.9) = 36.8 modules, rounded to 37.
    const double xT = design.GetDesignFlux() / uf::TemperatureCorrectionFactor(25.0);
    EXPECT_EQ(design.GetMembraneElements(), uf::RoundModuleCount(103.0 * 1000.0 / (55.0 * xT), "X"));
    EXPECT_NEAR(design.GetFlux(), 103.0 * 1000.0 / (design.GetMembraneElements() * 55.0), 1e-9);
    // Raw = net + the losses of every module, all per day.
    EXPECT_NEAR(design.GetRawFlowRate() * 24.0 - design.GetNetFlowRatePerDay(),
                design.GetRejectedWaterBackwash() +
                    design.GetMembraneElements() * design.GetMaintenanceCleaningConst().GetCleaningWater(
                                                       6.6, design.GetBackwashDurationPerLine(), 0.03),
                1e-9);
    EXPECT_LT(design.GetNetFlowRate(), design.GetRawFlowRate());
    EXPECT_EQ(design.GetFilterAreaForTypeDecision(), area);

    // Raw basis after the others gives back the first design.
    design.SetRawFlowRate(100.0);
    // A newly built design serves as reference: if the net or feed calculation left anything
    // behind that the raw basis reads, the two would differ.
    const auto fresh = TypicalDesign();
    EXPECT_EQ(design.GetMembraneElements(), fresh.GetMembraneElements());
    EXPECT_NEAR(design.GetNetFlowRate(), fresh.GetNetFlowRate(), 1e-9);
    EXPECT_NEAR(design.GetDailyAcid(), fresh.GetDailyAcid(), 1e-12);
}

TEST(UfDesign, ModuleCountSetByUser)
{
    auto design = TypicalDesign();
    const double raw = design.GetRawFlowRate();
    const double cycles = design.GetCyclesPerDay();
    design.SetModuleCount(50);
    EXPECT_EQ(design.GetMembraneElements(), 50);
    EXPECT_EQ(design.GetTotalFilterSurface(), 50 * 55);
    EXPECT_EQ(design.GetRawFlowRate(), raw);
    EXPECT_EQ(design.GetCyclesPerDay(), cycles);
    // With a set count the flux is expected from the raw flow, 100000 / 2750 = 36.4 l/m2h. After a
    // raw-flow calculation it comes from the higher feed flow instead.
    EXPECT_NEAR(design.GetFlux(), raw * 1000.0 / (50 * 55.0), 1e-9);
    EXPECT_NEAR(design.GetBackwashFlow(), 50 * 6.6, 1e-9);
    EXPECT_GT(design.GetRecovery(), 0.0);
    EXPECT_LT(design.GetRecovery(), 1.0);

    EXPECT_THROW(design.SetModuleCount(0), std::invalid_argument);
}

TEST(UfDesign, UnknownFlowBasisStoresInputOnly)
{
    auto design = TypicalDesign();
    const long count = design.GetMembraneElements();
    const double net = design.GetNetFlowRate();
    // The value 7 is none of the known flow bases. The new duration is stored but nothing is
    // recalculated, so the results still belong to the old 24 hours until a setter is called with
    // a known basis.
    design.SetProductionDuration(12.0, static_cast<DesignBase::DesignFlow>(7));
    EXPECT_EQ(design.GetDailyProductionDuration(), 12.0);
    EXPECT_EQ(design.GetMembraneElements(), count);
    EXPECT_EQ(design.GetNetFlowRate(), net);
}

TEST(UfDesign, RejectedChangesKeepResults)
{
    auto design = TypicalDesign();
    const double net = design.GetNetFlowRate();
    const long count = design.GetMembraneElements();
    // Each call must be refused before results change; net flow and count are compared after all
    // three.
    EXPECT_THROW(design.SetLines(0, DesignBase::RAW_FLOW), std::invalid_argument);
    EXPECT_THROW(design.SetBackwashFrequency(0.0, DesignBase::RAW_FLOW), std::invalid_argument);
    EXPECT_THROW(design.SetBWHypoConcentration(-1.0, DesignBase::RAW_FLOW), std::invalid_argument);
    EXPECT_EQ(design.GetNetFlowRate(), net);
    EXPECT_EQ(design.GetMembraneElements(), count);

    auto noModule = Module55();
    noModule.backwashFlow = 0.0;
    try
    {
        // The design passes on the exception of its backwash unchanged, with the same text as in
        // the backwash test above.
        design.SetMembraneType(noModule, DesignBase::RAW_FLOW);
        FAIL();
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Backwash flow must be greater than zero");
    }
}

TEST(UfDesign, CleaningTakesWholeDayGivesNoCycles)
{
    auto init = TypicalInit();
    init.productionDuration = 1.0; // the cleanings take 10.6 min/d; a day of 1 h leaves few cycles
    uf::Design design(init, FreshCleaning(6.6));
    EXPECT_GT(design.GetCyclesPerDay(), 0.0);
    // Together with 2 min/d for the acid the cleanings now need 62 of the 60 available minutes.
    // The number of cycles must stop at zero instead of turning negative, and the module count
    // must still be at least 1.
    design.SetMCBasicFrequency(1.0, DesignBase::RAW_FLOW); // 60 min of base cleaning a day
    EXPECT_EQ(design.GetCyclesPerDay(), 0.0);
    EXPECT_GE(design.GetMembraneElements(), 1);
}

TEST(UfDesign, MoreLinesShortenCycleOnlyThroughBackwash)
{
    auto design = TypicalDesign();
    design.SetLines(2, DesignBase::RAW_FLOW);
    EXPECT_EQ(design.GetBackwashLines(), 2);
    // The backwash flow is that of one line, so it is half the modules times the module flow.
    EXPECT_NEAR(design.GetBackwashFlow(), design.GetMembraneElements() / 2.0 * 6.6, 1e-9);
}

TEST(UfDesignSeaWater, HypochloriteCleaningOnly)
{
    auto init = TypicalInit();
    init.waterType = "WT_SEA_MFUF";
    const auto hypo = Chem(12.5, 1200.0, 0.2);
    uf::MaintenanceCleaningInit mc;
    // Seawater has a single group, so hypochlorite is dilution 0 of group 0 here, not dilution 1
    // of group 1 as in the fresh-water cleaning.
    mc.groups.emplace_back(uf::Dilution(hypo, 6.6, 60.0, 1), 1.0 / 3.0, 60.0);
    mc.flow = 6.6;
    mc.backwashesAfterCleaning = 3;
    mc.lines = 1;
    uf::DesignSeaWater sea(init, mc);
    const auto fresh = TypicalDesign();

    EXPECT_NEAR(sea.GetMCHypoFrequency(), 1.0 / 3.0, 1e-15);
    const double dosing = 0.4 * sea.GetBackwashFlow() * 0.2 / (0.125 * 1200.0);
    EXPECT_NEAR(sea.GetMCHypoFlow(), dosing, 1e-12);
    EXPECT_DOUBLE_EQ(sea.GetMCHypoConcentrationApplied(), 0.2);
    // One line: its dosing flow during the injection, every third day.
    EXPECT_NEAR(sea.GetDailyHypo(),
                dosing * sea.GetChemicalInjectionDurationMC() / 3600.0 / 3.0 * sea.GetBackwashLines() +
                    sea.GetDailyHypoForBackwash(),
                1e-12);
    // Hypochlorite every 3 days takes more cleaning time than acid/30 d + base/7 d.
    EXPECT_LT(sea.GetCyclesPerDay(), fresh.GetCyclesPerDay());
    EXPECT_GE(sea.GetMembraneElements(), fresh.GetMembraneElements());

    sea.SetMCHypoFrequency(0.5, DesignBase::RAW_FLOW);
    EXPECT_DOUBLE_EQ(sea.GetMCHypoFrequency(), 0.5);
    // The weaker product, 10 % of 1150 = 115 instead of 150, needs about 1.3 times the dosing flow
    // for the same dose. The flow must follow the new chemical at once.
    sea.SetMCHypoChemcial(Chem(10.0, 1150.0, 0.2), DesignBase::RAW_FLOW);
    EXPECT_NEAR(sea.GetMCHypoFlow(), 0.4 * sea.GetBackwashFlow() * 0.2 / (0.10 * 1150.0), 1e-12);
}

} // namespace

TEST(UfPlantBalance, RejectedWaterIsRawLessNetAndChemicalsAreDoseTimesCleaningVolume)
{
    // Per day: raw water in = net water out + backwash water + maintenance-cleaning water of
    // every module. The chemicals of a cleaning are the applied dose in the cleaning water that
    // flows through every line during the injection, converted to the delivered product:
    //   m3/d = c_applied / (c_delivered x density) x (line flow x injection time) x lines x frequency
    struct Case
    {
        const char* name;
        long lines;
        int basis; // 0 raw flow, 1 net flow, 2 feed flow, 3 module count set
    } cases[] = {{"raw, 1 line", 1, 0}, {"raw, 2 lines", 2, 0}, {"net, 2 lines", 2, 1},
                 {"feed, 3 lines", 3, 2}, {"module count, 2 lines", 2, 3}};
    for (const Case& c : cases)
    {
        uf::DesignInit init = TypicalInit();
        init.backwashLines = c.lines;
        // The line count goes in twice, to the design and to its cleaning, and the two must agree
        // for the expected values below.
        uf::Design design(init, FreshCleaning(6.6, c.lines));
        if (c.basis == 1)
            design.SetNetFlowRate(95.0);
        else if (c.basis == 2)
            design.SetFeedFlowRate(103.0);
        else if (c.basis == 3)
            design.SetModuleCount(40);
        const double modules = static_cast<double>(design.GetMembraneElements());

        if (c.basis != 3) // setting the count only re-rates the recovery
        {
            EXPECT_NEAR(design.GetRejectedWater(),
                        design.GetRawFlowRate() * 24.0 - design.GetNetFlowRatePerDay(), 1e-6)
                << c.name;
        }

        // The maintenance cleaning of every module: dead volume x 1.2 plus three backwashes.
        const double backwashSeconds = 2 * 30.0 / (6.6 / 3.6);
        // Per cleaning 0.036 m3 plus three backwashes of 0.06 m3 make 0.216 m3, times 0.176
        // cleanings a day.
        const double perModule = (0.030 * 1.2 + 3 * 6.6 * backwashSeconds / 3600.0) * (1.0 / 30.0 + 1.0 / 7.0);
        EXPECT_NEAR(design.GetRejectedWaterMaintenance(), modules * perModule, 1e-9) << c.name;

        // The cleaning water flow of a line and the injection time of one module's dead volume.
        const double lineFlow = c.basis == 3 ? design.GetRawFlowRate() * 1.2 / c.lines
                                             : 0.4 * 6.6 * modules / c.lines;
        const double injectionHours = 30.0 * 1.5 / (design.GetRawFlowRate() / modules * 1.2 / 3.6) / 3600.0;
        // For the set count of 40 the injection takes 45 l / 0.8333 l/s = 54 s = 0.015 h, so the
        // volume is 60 * 0.015 * 2 = 1.8 m3, which equals 40 modules times 45 l.
        const double cleaningVolume = lineFlow * injectionHours * c.lines; // m3 per cleaning, plant
        const struct
        {
            const char* chemical;
            double perDay, applied, delivered, frequency;
        } chemicals[] = {
            {"acid", design.GetDailyAcid(), 0.36, 0.30 * 1150.0, 1.0 / 30.0},
            {"base", design.GetDailyBasic(), 0.4, 0.50 * 1520.0, 1.0 / 7.0},
            {"hypochlorite", design.GetDailyHypo() - design.GetDailyHypoForBackwash(), 0.2, 0.125 * 1200.0,
             1.0 / 7.0},
        };
        // Example for acid with the set count: 0.36 / 345 * 1.8 / 30 = 6.3e-5 m3 a day. The
        // hypochlorite row has the backwash share taken off beforehand, as only the cleaning's
        // part follows this balance.
        for (const auto& k : chemicals)
            EXPECT_NEAR(k.perDay, k.applied / k.delivered * cleaningVolume * k.frequency, 1e-12)
                << c.name << " " << k.chemical;
        EXPECT_NEAR(design.GetAcidPerInterval(30.0), 30.0 * design.GetDailyAcid(), 1e-15) << c.name;
    }
}
