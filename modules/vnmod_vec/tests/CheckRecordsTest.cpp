// The check's step records dose the regenerant on the installed resin the step regenerates
// through: the strong resin of a weak and strong pair, which passes the rest on to the weak one.
#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>

#include <gtest/gtest.h>

#include <stdexcept>

using iex::vec::ApplyStepRegenerantSpecification;
using iex::vec::RegenerantSpecification;
using iex::vec::VECBaseConfig;
using iex::vec::VECDesign;
using iex::vec::VECStepConfig;
using Quantities = iex::vec::RegenerantQuantities;

namespace
{

// A cation step with a weak resin of 2 000 l in filter 1 and a strong resin of 6 000 l in filter
// 2, regenerated with 30 % hydrochloric acid (1.148251 kg/l), entered at 50 g/l.
VEStepConfig PairStep()
{
    VEStepConfig step;
    step.regenerant = "HCl";
    step.specificConsumption = 50.0;
    step.regeneration.specificConsumption = 50.0;
    step.regeneration.dilutions[0].stockConcentration = 30.0;
    for (double volume : {2000.0, 6000.0})
    {
        auto resin = std::make_shared<VEComponentInput>();
        resin->installedVolume = volume;
        VECompartmentInput compartment;
        compartment.components.push_back(resin);
        VEFilterConfig filter;
        filter.compartments.push_back(compartment);
        step.filters.push_back(filter);
    }
    return step;
}

} // namespace

TEST(VecCheckRecords, StepDosesItsRegenerantOnTheStrongResinByHand)
{
    struct Case
    {
        const char* what;
        VECStepConfig check;
        double level, total, solution;
    };
    auto make = [](RegenerantSpecification s, double level, double volume, double amount)
    {
        VECStepConfig c;
        c.stepNumber = 1;
        c.regenerantSpecification = s;
        c.specificRegenerantAmount = level;
        c.regenerantVolume = volume;
        c.totalRegenerantAmount = amount;
        return c;
    };
    const Case cases[] = {
        // 80 g/l on the 6 000 l of strong resin: 480 kg, 1 600 kg of acid, 1 393.4236 l.
        {"level", make(RegenerantSpecification::Specific, 80.0, 7.0, 9.0), 80.0, 480.0, 1393.4236},
        // 1 000 l of acid: 344.4753 kg, 57.41255 g/l of the strong resin.
        {"volume", make(RegenerantSpecification::Volume, 7.0, 1000.0, 9.0), 57.41255, 344.4753, 1000.0},
        // 480 kg: 80 g/l, not 60 g/l of both resins together.
        {"amount", make(RegenerantSpecification::Amount, 7.0, 9.0, 480.0), 80.0, 480.0, 1393.4236},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VEStepConfig step = PairStep();
        const Quantities q = ApplyStepRegenerantSpecification(step, c.check);
        EXPECT_NEAR(q.level, c.level, 1e-4);
        EXPECT_NEAR(q.total, c.total, 1e-3);
        EXPECT_NEAR(q.solutionVolume, c.solution, 1e-3);
        // The level is what the step doses from now on.
        EXPECT_DOUBLE_EQ(step.specificConsumption, q.level);
        EXPECT_DOUBLE_EQ(step.regeneration.specificConsumption, q.level);
        EXPECT_DOUBLE_EQ(step.regeneration.amountInput.specificConsumption, q.level);
    }

    // A step that names no regenerant has nothing to dose and keeps its level.
    VEStepConfig none = PairStep();
    none.regenerant.clear();
    const Quantities q =
        ApplyStepRegenerantSpecification(none, make(RegenerantSpecification::Amount, 0.0, 0.0, 480.0));
    EXPECT_DOUBLE_EQ(q.total, 0.0);
    EXPECT_DOUBLE_EQ(none.specificConsumption, 50.0);
}

TEST(VecCheckRecords, DriverRefusesALineWithoutConfiguration)
{
    EXPECT_THROW(VECDesign(nullptr), std::invalid_argument);
    EXPECT_THROW(VECDesign(std::make_unique<VECBaseConfig>()), std::invalid_argument);
}

// The adaptor reads the project once: the driver rates the records it was given, whatever the
// project holds afterwards, and rates them as the project's own rating does.
TEST(VecCheckRecords, DriverRatesTheRecordsTheAdaptorRead)
{
    auto p = vectest::NewSampleCheck();
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(6000.0);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(10000.0);
    p->Detail("arrangement/rm.specification").SetValue(wxString("amount"));
    p->Detail("step/rb.ges", 1).SetValue(480.0);
    p->Detail("step/rb.ges", 2).SetValue(600.0);

    iex::vec::VECDesignAdaptor adaptor;
    std::unique_ptr<VECBaseConfig> config = adaptor.CreateConfig(p.get(), p->GetIndices());
    ASSERT_EQ(config->steps.size(), 2u);
    EXPECT_EQ(config->steps[0].regenerantSpecification, RegenerantSpecification::Amount);
    EXPECT_DOUBLE_EQ(config->steps[0].totalRegenerantAmount, 480.0);
    // The resin inputs hold what is installed.
    EXPECT_DOUBLE_EQ(config->line->steps[0]->filters.at(0).compartments.at(0).components.at(0)->installedVolume, 6000.0);
    EXPECT_DOUBLE_EQ(config->line->steps[1]->filters.at(0).compartments.at(0).components.at(0)->installedVolume,
                     10000.0);

    // Changed after reading: the driver does not see it.
    p->Detail("step/rb.ges", 1).SetValue(960.0);
    VECDesign design(std::move(config));
    EXPECT_THROW(design.GetFinalResult(), std::logic_error);
    design.Calculate();
    const iex::vec::VECDesignFinalResult first = design.GetFinalResult();
    ASSERT_EQ(first.regenerants.size(), 2u);
    // 480 kg on 6 000 l: 80 g/l; 600 kg on 10 000 l: 60 g/l.
    EXPECT_NEAR(first.regenerants[0].level, 80.0, 1e-9);
    EXPECT_NEAR(first.regenerants[1].level, 60.0, 1e-9);
    EXPECT_GT(first.ratingPasses, 1);
    ASSERT_EQ(first.line.steps.size(), 2u);

    // Twice the same, as independent copies.
    const iex::vec::VECDesignFinalResult second = design.GetFinalResult();
    EXPECT_NE(first.line.steps[0].get(), second.line.steps[0].get());
    EXPECT_EQ(first.line.design.runTime.value, second.line.design.runTime.value);
    EXPECT_EQ(first.performance.netCapacity, second.performance.netCapacity);

    // The project's rating with the same entries gives the same cycle.
    p->Detail("step/rb.ges", 1).SetValue(480.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), first.line.design.runTime.value, 1e-9 * first.line.design.runTime.value);
    EXPECT_NEAR(p->GetDouble("step/rmb", 1), 80.0, 1e-9);
}
