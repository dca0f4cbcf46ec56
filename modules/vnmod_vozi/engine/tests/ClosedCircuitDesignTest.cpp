// A brackish closed-circuit design at 90 % recovery: its cycle tables, the pressure rise of the
// loop and its energy beside a conventional two-stage design of the same water and recovery.

#include <gtest/gtest.h>

#include <vnroengine/RODesign.h>

#include "VoziFixtures.h"

namespace {

double SaltFlow(const Liquid& l)
{
    return l.flowRate * l.tds; // g/h for m3/h and mg/l
}

class ClosedCircuitDesign : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        inputs = new VOZICycleInputs(vozifix::BrackishInputs());
        parameters = new VOZICycleParameters(CalculateCycleParameters(*inputs));
        config = new VOZIDesignConfig(vozifix::DesignFrom(*inputs, *parameters));
        design = new VOZIDesign(*config);
        result = new VOZIDesignResult(design->Calculate());
    }
    static void TearDownTestSuite()
    {
        delete result;
        delete design;
        delete config;
        delete parameters;
        delete inputs;
    }
    static VOZICycleInputs* inputs;
    static VOZICycleParameters* parameters;
    static VOZIDesignConfig* config;
    static VOZIDesign* design;
    static VOZIDesignResult* result;
};
VOZICycleInputs* ClosedCircuitDesign::inputs = nullptr;
VOZICycleParameters* ClosedCircuitDesign::parameters = nullptr;
VOZIDesignConfig* ClosedCircuitDesign::config = nullptr;
VOZIDesign* ClosedCircuitDesign::design = nullptr;
VOZIDesignResult* ClosedCircuitDesign::result = nullptr;

TEST_F(ClosedCircuitDesign, RunsWithOneRecordPerCycle)
{
    ASSERT_FALSE(result->failed) << result->failureReason;
    const int n = parameters->cycleCountRounded;
    ASSERT_GE(n, 3);
    ASSERT_EQ(static_cast<int>(result->cycles.size()), n);
    EXPECT_EQ(result->stages.size(), 4u);
    EXPECT_EQ(result->elements.size(), 4u * 6u);
    EXPECT_EQ(result->elementList, "BW element 8-400:24");
    for (const VOZICycleResult& c : result->cycles)
    {
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.elementCount, 6);
        EXPECT_EQ(c.elements.size(), 6u);
    }
}

// A feed or target pH outside 0 < pH < 14 is refused before the design runs; at the limits of
// the open range the check lets the design through.
TEST_F(ClosedCircuitDesign, ImpossiblePhIsRefused)
{
    const struct
    {
        double feedPh;
        bool adjust;
        double targetPh;
        const char* reason;
    } cases[] = {
        {0.0, false, 7.0, "The feed pH must lie above 0 and below 14."},
        {14.0, false, 7.0, "The feed pH must lie above 0 and below 14."},
        {-2.0, false, 7.0, "The feed pH must lie above 0 and below 14."},
        {std::nan(""), false, 7.0, "The feed pH must lie above 0 and below 14."},
        {7.5, true, 0.0, "The target pH must lie above 0 and below 14."},
        {7.5, true, 14.0, "The target pH must lie above 0 and below 14."},
        {7.5, false, 0.0, ""}, // no adjustment: the target is not taken
        {0.01, false, 7.0, ""},
        {13.99, true, 6.5, ""},
    };
    for (const auto& c : cases)
    {
        VOZIDesignConfig cfg = *config;
        cfg.feed.ph = c.feedPh;
        cfg.pass.adjustPh = c.adjust;
        cfg.pass.targetPh = c.targetPh;
        EXPECT_EQ(VOZIDesign::ValidateConfig(cfg), c.reason) << c.feedPh << " " << c.targetPh;
    }
}

TEST_F(ClosedCircuitDesign, EveryCycleBalancesWaterAndSalt)
{
    for (size_t i = 0; i < result->cycles.size(); ++i)
    {
        const VOZICycleResult& c = result->cycles[i];
        SCOPED_TRACE("cycle record " + std::to_string(i));
        EXPECT_NEAR(c.feed.flowRate, c.concentrate.flowRate + c.permeate.flowRate, 1e-6 * c.feed.flowRate);
        EXPECT_NEAR(SaltFlow(c.feed), SaltFlow(c.concentrate) + SaltFlow(c.permeate), 0.01 * SaltFlow(c.feed));
        // The recovery each cycle was solved for.
        const double wanted = i == 0 ? inputs->pfRecovery : parameters->ccRecovery;
        EXPECT_NEAR(c.permeate.flowRate / c.feed.flowRate, wanted, 1e-4);
        // Per vessel the elements pass the water on in series.
        double permeate = 0.0;
        for (const auto& e : c.elements)
            permeate += e.permeateFlow;
        EXPECT_NEAR(permeate * inputs->vesselCount, c.permeate.flowRate, 1e-6 * c.permeate.flowRate);
    }
}

TEST_F(ClosedCircuitDesign, LoopCarriesTheConcentrateIntoTheNextCycle)
{
    // Closed circuit: what enters a sequence is the fresh feed that replaces the permeate plus the
    // concentrate that left the sequence before, in water and in salt.
    const Liquid& fresh = design->GetResults().GetAdjustedFeed();
    for (size_t i = 2; i < result->cycles.size(); ++i)
    {
        SCOPED_TRACE("cycle record " + std::to_string(i));
        const VOZICycleResult& before = result->cycles[i - 1];
        const VOZICycleResult& c = result->cycles[i];
        EXPECT_NEAR(c.feed.flowRate, parameters->ccPermeateFlow + before.concentrate.flowRate, 1e-6 * c.feed.flowRate);
        const double salt = parameters->ccPermeateFlow * fresh.tds + SaltFlow(before.concentrate);
        EXPECT_NEAR(SaltFlow(c.feed), salt, 0.01 * salt);
        EXPECT_NEAR(before.concentrate.flowRate, parameters->recirculationFlow, 1e-3 * parameters->recirculationFlow);
    }
}

TEST_F(ClosedCircuitDesign, WholeSequenceReachesTheOverallRecovery)
{
    // Over one sequence the raw feed leaves as permeate or as the flushed brine.
    const VOZICycleParameters& p = *parameters;
    const double feed = p.ccTimeFraction * p.ccPermeateFlow + p.pfTimeFraction * p.pfFeedFlow;
    const double permeate = p.ccTimeFraction * p.ccPermeateFlow + p.pfTimeFraction * p.pfPermeateFlow;
    const double brine = p.pfTimeFraction * (p.pfFeedFlow - p.pfPermeateFlow);
    EXPECT_NEAR(feed, permeate + brine, 1e-9);
    EXPECT_NEAR(permeate / feed, inputs->recovery, 1e-9);
    EXPECT_NEAR(permeate, inputs->permeateFlow, 1e-9);
    EXPECT_NEAR(design->GetResults().GetPermeate().flowRate, inputs->permeateFlow, 1e-9);
}

TEST_F(ClosedCircuitDesign, PressureRisesAsTheLoopConcentrates)
{
    const auto& cycles = result->cycles;
    for (size_t i = 2; i < cycles.size(); ++i)
    {
        SCOPED_TRACE("cycle record " + std::to_string(i));
        EXPECT_GT(cycles[i].feedPressure, cycles[i - 1].feedPressure);
        EXPECT_GT(cycles[i].feed.tds, cycles[i - 1].feed.tds);
        EXPECT_GT(cycles[i].concentrate.osmoticPressure, cycles[i - 1].concentrate.osmoticPressure);
    }
    EXPECT_DOUBLE_EQ(result->pass.ccMaxFeedPressure, cycles.back().feedPressure);
    EXPECT_GT(result->pass.ccMaxFeedPressure, 1.5 * cycles[1].feedPressure);
}

TEST_F(ClosedCircuitDesign, SpecificEnergyBesideAConventionalTwoStageDesign)
{
    // Same water, same permeate flow, same 90 % recovery, same membrane area (24 elements: 4
    // vessels of 6 in the closed circuit, 3:1 vessels of 6 in two stages), same pump efficiencies.
    const double etaPump = 0.8, etaMotor = 0.95;
    const VOZIPassResult& pass = result->pass;
    VOZIPumpInputs pumps;
    pumps.pumpEfficiency = etaPump;
    pumps.motorEfficiency = etaMotor;
    pumps.boosterEfficiency = etaPump;
    pumps.boosterMotorEfficiency = etaMotor;
    pumps.ccFlow = parameters->ccPermeateFlow;
    pumps.pfFlow = parameters->pfFeedFlow;
    pumps.ccDischargePressure = pass.ccAvgFeedPressure;
    pumps.pfDischargePressure = result->stages[0].feedPressure;
    pumps.maxFeedPressure = pass.ccMaxFeedPressure;
    pumps.ccTimeFraction = parameters->ccTimeFraction;
    pumps.pfTimeFraction = parameters->pfTimeFraction;
    pumps.boosterFlow = parameters->recirculationFlow;
    pumps.boosterPressure = pass.ccAvgFeedPressure - pass.ccAvgConcentratePressure;
    const VOZIPumpPower power = CalculatePumpPower(pumps);
    ASSERT_TRUE(power.notes.empty());
    const double closedCircuit = power.powerDrawn / inputs->permeateFlow;

    RODesign conventional(rofix::BrackishDesign({3, 1}, inputs->permeateFlow, inputs->recovery));
    const RODesignResult ro = conventional.Calculate();
    ASSERT_EQ(ro.failed, 0) << ro.failureReason;
    const ROPassResult& p = ro.passResults.at(0);
    const double twoStage = p.feedFlow * p.feedPressure / (3600.0 * etaPump * etaMotor) / p.permeateFlow;

    std::cout << "specific energy: closed circuit " << closedCircuit << " kWh/m3, conventional two-stage "
              << twoStage << " kWh/m3 (two-stage feed pressure " << p.feedPressure << " kPa; closed circuit "
              << result->cycles[1].feedPressure << " to " << pass.ccMaxFeedPressure << " kPa)\n";

    // The conventional design is lower here, and the reason shows in the numbers: it runs at the
    // pressure its lead elements need and lets the tail of its second stage starve (its last
    // element gives a small fraction of the lead element's flux), while the closed circuit keeps
    // every element at design flux all through the sequence, so at the end of the sequence it must
    // overcome the brine's osmotic pressure plus the design flux, and its recirculation pump
    // moves the loop's flow against the pressure drop of the vessels on top.
    EXPECT_LT(twoStage, closedCircuit);
    const ROElementResult& lead = ro.elementResults.front();
    const ROElementResult& tail = ro.elementResults.back();
    EXPECT_LT(tail.flux, 0.2 * lead.flux);
    const VOZICycleResult& last = result->cycles.back();
    EXPECT_GT(last.elements.back().flux, 0.5 * last.elements.front().flux);
    EXPECT_GT(pass.ccMaxFeedPressure, p.feedPressure);
    EXPECT_GT(power.boosterMotorLoad, 0.0);
}

} // namespace
