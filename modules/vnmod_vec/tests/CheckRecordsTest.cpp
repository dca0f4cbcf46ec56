// The check's step records dose the regenerant on the installed resin the step regenerates
// through: the strong resin of a weak and strong pair, which passes the rest on to the weak one.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECMSRecords.h>

#include <vneengine/Steps.h>

#include <vnproject/groups/DetailUtility.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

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
VECStepConfig PairStep()
{
    VECStepConfig step;
    step.regenerant = "HCl";
    step.regenerantAmount = 50.0;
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
        VECStepConfig c = PairStep();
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
        VECStepConfig step = c.check;
        const Quantities q = ApplyStepRegenerantSpecification(step);
        EXPECT_NEAR(q.level, c.level, 1e-4);
        EXPECT_NEAR(q.total, c.total, 1e-3);
        EXPECT_NEAR(q.solutionVolume, c.solution, 1e-3);
        // The level is what the step doses from now on.
        EXPECT_DOUBLE_EQ(step.regenerantAmount, q.level);
        EXPECT_DOUBLE_EQ(step.regeneration.specificConsumption, q.level);
        EXPECT_DOUBLE_EQ(step.regeneration.amountInput.specificConsumption, q.level);
    }

    // A step that names no regenerant has nothing to dose and keeps its level.
    VECStepConfig none = make(RegenerantSpecification::Amount, 0.0, 0.0, 480.0);
    none.regenerant.clear();
    const Quantities q = ApplyStepRegenerantSpecification(none);
    EXPECT_DOUBLE_EQ(q.total, 0.0);
    EXPECT_DOUBLE_EQ(none.regenerantAmount, 50.0);
}

TEST(VecCheckRecords, DriverRefusesALineWithoutConfiguration)
{
    EXPECT_THROW(VECDesign(nullptr, nullptr, nullptr), std::invalid_argument);
    VECDesign empty(std::make_unique<VECBaseConfig>(), nullptr, nullptr);
    EXPECT_THROW(empty.Run(), std::invalid_argument);
    EXPECT_THROW(iex::vec::MakeLineConfig(VECBaseConfig{}), std::invalid_argument);
}

TEST(VecCheckRecords, CycleOfAStepByHand)
{
    struct Case
    {
        const char* what;
        iex::vec::CycleSetting setting;
        double volume, bedVolumes, velocity;
    };
    // 40 m3/h for 30 min through 2 m2 and 4 000 l: 20 m3, 5 BV, 20 m/h.
    const Case cases[] = {{"filter", {40.0, 2.0, 30.0, 4000.0}, 20.0, 5.0, 20.0},
                          {"no area", {40.0, 0.0, 30.0, 4000.0}, 0.0, 0.0, 0.0},
                          {"no resin", {40.0, 2.0, 30.0, 0.0}, 0.0, 0.0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const iex::vec::CycleSetting& s = c.setting;
        const CycleRinse r = CalculateCycleRinse(s.cycleFlow, s.filterArea, s.cycleTime, s.resinVolume);
        EXPECT_DOUBLE_EQ(r.flow, 40.0);
        EXPECT_DOUBLE_EQ(r.time, 30.0);
        EXPECT_DOUBLE_EQ(r.volume, c.volume);
        EXPECT_DOUBLE_EQ(r.bedVolumes, c.bedVolumes);
        EXPECT_DOUBLE_EQ(r.velocity, c.velocity);
    }
}

// The engine rates the line the check's records describe: plant flags under the engine's names,
// the polisher as the engine's polisher with its throughput and its resin's capacity factor.
TEST(VecCheckRecords, LineConfigurationOfTheRecords)
{
    VECBaseConfig c;
    c.backwashSeparation = true;
    c.neutralization = true;
    c.useDecarbonator = true;
    c.co2AfterDecarbonator = 0.2;
    c.grossFlow = LinkedValue(40.0, 0);
    for (int i = 0; i < 2; ++i)
        c.steps.push_back(std::make_shared<VECStepConfig>(PairStep()));
    auto polisher = std::make_shared<iex::vec::VECPolisherStepConfig>(PairStep());
    polisher->grossThroughput = 900.0;
    auto resin = std::make_shared<iex::vec::VECPolisherComponentInput>();
    resin->polisherCapacityFactor = 0.8;
    resin->installedVolume = 50.0;
    resin->maxTemperature = 100.0;
    polisher->filters.at(0).compartments.at(0).components.at(0) = resin;
    c.steps.push_back(polisher);

    const std::unique_ptr<VEBaseConfig> line = iex::vec::MakeLineConfig(c);
    EXPECT_TRUE(line->backwashDemineralized);
    EXPECT_TRUE(line->neutralize);
    EXPECT_TRUE(line->useDecarbonator);
    EXPECT_DOUBLE_EQ(line->co2After, 0.2);
    EXPECT_DOUBLE_EQ(line->grossFlow.value, 40.0);
    ASSERT_EQ(line->steps.size(), 3u);
    const auto* engine = dynamic_cast<const VEPolisherStepConfig*>(line->steps[2].get());
    ASSERT_NE(engine, nullptr);
    EXPECT_DOUBLE_EQ(engine->polisherValue, 900.0);
    const auto* in =
        dynamic_cast<const VEPolisherComponentInput*>(engine->filters.at(0).compartments.at(0).components.at(0).get());
    ASSERT_NE(in, nullptr);
    EXPECT_DOUBLE_EQ(in->polisherCapacityFactor, 0.8);
    EXPECT_DOUBLE_EQ(in->installedVolume, 50.0);
    // The engine's records are its own: a trial never changes the check's.
    EXPECT_NE(line->steps[0].get(), c.steps[0].get());
    EXPECT_NE(static_cast<const void*>(in), static_cast<const void*>(resin.get()));

    // A third step that is no polisher is refused.
    c.steps[2] = std::make_shared<VECStepConfig>(PairStep());
    EXPECT_THROW(iex::vec::MakeLineConfig(c), std::invalid_argument);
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
    EXPECT_EQ(config->steps[0]->regenerantSpecification, RegenerantSpecification::Amount);
    EXPECT_DOUBLE_EQ(config->steps[0]->totalRegenerantAmount, 480.0);
    EXPECT_EQ(config->steps[0]->configuration, p->GetText("arrangement/cap.config.c").utf8_string());
    EXPECT_EQ(config->steps[1]->configuration, p->GetText("arrangement/cap.config.a").utf8_string());
    // The resin records hold what is installed, the temperature each resin stands and the
    // factor its rating starts from.
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const auto* resin = dynamic_cast<const iex::vec::VECComponentInput*>(
            config->steps[i]->filters.at(0).compartments.at(0).components.at(0).get());
        ASSERT_NE(resin, nullptr);
        EXPECT_DOUBLE_EQ(resin->installedVolume, i == 0 ? 6000.0 : 10000.0);
        EXPECT_DOUBLE_EQ(resin->initialSafetyFactor, resin->safetyFactor);
        EXPECT_GT(resin->safetyFactor, 0.0);
        EXPECT_DOUBLE_EQ(resin->maxTemperature, p->Setting("temp.max", "-", resin->resinType));
        EXPECT_FALSE(resin->isWeakResin);
    }

    // Changed after reading: the driver does not see it.
    p->Detail("step/rb.ges", 1).SetValue(960.0);
    auto design = std::make_unique<VECDesign>(std::move(config), nullptr, nullptr);
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(p.get()));
    EXPECT_THROW(design->GetFinalResult(), std::logic_error);
    design->Run();
    const iex::vec::VECDesignFinalResult first = design->GetFinalResult();
    ASSERT_EQ(design->GetRegenerantQuantities().size(), 2u);
    // 480 kg on 6 000 l: 80 g/l; 600 kg on 10 000 l: 60 g/l.
    EXPECT_NEAR(design->GetRegenerantQuantities()[0].level, 80.0, 1e-9);
    EXPECT_NEAR(design->GetRegenerantQuantities()[1].level, 60.0, 1e-9);
    // One resin a line: no search.
    EXPECT_EQ(first.ratingPasses, 1);
    // No polisher: two steps, which are the steps of the rated cycle.
    ASSERT_EQ(first.stepResults.size(), 2u);
    ASSERT_EQ(design->GetStepCount(), 2u);
    EXPECT_EQ(&design->GetStep(1), &design->GetLineDesign()->GetStep(1));
    EXPECT_DOUBLE_EQ(first.stepResults[0]->specificRegenerantAmount, 80.0);
    EXPECT_DOUBLE_EQ(first.stepResults[0]->totalRegenerantAmount, 480.0);
    EXPECT_DOUBLE_EQ(first.stepResults[1]->grossThroughput, first.grossThroughput.value);
    // The gross throughput per cycle is the flow over the rated run time.
    EXPECT_NEAR(first.grossThroughput.value, first.grossFlow.value * first.runTime.value,
                1e-9 * first.grossThroughput.value);
    // Each resin's check figures: what is installed, the load it takes up, the factor used.
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_FALSE(first.stepResults[i]->filterResultData.empty());
        ASSERT_FALSE(first.stepResults[i]->filterResultData[0].compartments.empty());
        const auto& resins = first.stepResults[i]->filterResultData[0].compartments[0].componentResults;
        ASSERT_EQ(resins.size(), 1u);
        const iex::vec::VECComponentResult& r = resins[0];
        EXPECT_DOUBLE_EQ(r.totalDeliveredVolume, i == 0 ? 6000.0 : 10000.0);
        EXPECT_DOUBLE_EQ(r.deliveredVolume, r.totalDeliveredVolume / std::max(1, r.compartmentCount));
        EXPECT_NEAR(r.acceptedIonLoad, r.cycleIonLoad / (1.0 + r.overrun / 100.0), 1e-12 * r.cycleIonLoad);
        EXPECT_LE(r.acceptedIonLoad, r.ionCapacity * (1.0 + 1e-9));
        EXPECT_DOUBLE_EQ(r.calculationValue, i == 0 ? 80.0 : 60.0);
        EXPECT_LE(r.minVolume, r.maxVolume);
        EXPECT_GT(r.appliedSafetyFactor, 0.0);
    }

    // Each step's cycle by hand: the anion line in the cation line's cycle, over its smallest
    // filter and all its resin.
    {
        const iex::vec::CycleSetting& cation = design->GetConfig().steps[0]->cycle;
        const iex::vec::CycleSetting& anion = design->GetConfig().steps[1]->cycle;
        EXPECT_DOUBLE_EQ(anion.cycleFlow, cation.cycleFlow);
        EXPECT_DOUBLE_EQ(anion.cycleTime, cation.cycleTime);
        for (std::size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE(i);
            const iex::vec::CycleSetting& set = design->GetConfig().steps[i]->cycle;
            EXPECT_DOUBLE_EQ(set.resinVolume, i == 0 ? 6000.0 : 10000.0);
            EXPECT_DOUBLE_EQ(set.filterArea, first.stepResults[i]->filterResultData.at(0).filterResult.area);
            const iex::vec::VECStepResult& r = *first.stepResults[i];
            EXPECT_DOUBLE_EQ(r.cycleFlow, set.cycleFlow);
            EXPECT_DOUBLE_EQ(r.cycleVolume, set.filterArea > 0.0 ? set.cycleFlow * set.cycleTime / 60.0 : 0.0);
            EXPECT_DOUBLE_EQ(r.cycleBedVolumes, set.filterArea > 0.0 ? r.cycleVolume / (set.resinVolume / 1000.0) : 0.0);
        }
    }

    // Twice the same, as independent copies.
    const iex::vec::VECDesignFinalResult second = design->GetFinalResult();
    EXPECT_NE(first.stepResults[0].get(), second.stepResults[0].get());
    EXPECT_EQ(first.runTime.value, second.runTime.value);
    EXPECT_EQ(first.performance.netCapacity, second.performance.netCapacity);

    // The project's rating with the same entries gives the same cycle, and the factor each
    // resin was rated with is where the next rating starts.
    p->Detail("step/rb.ges", 1).SetValue(480.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), first.runTime.value, 1e-9 * first.runTime.value);
    EXPECT_NEAR(p->GetDouble("step/rmb", 1), 80.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", 1, 1, 1, 1), p->GetDouble("compcomp/sf", 1, 1, 1, 1));
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", 2, 1, 1, 1), p->GetDouble("compcomp/sf", 2, 1, 1, 1));
}

// What a configuration carries unread reaches the rating's result as it was, the count then
// holding the number of the feed's waters; a record left alone carries its defaults.
TEST(VecCheckRecords, RatingCarriesWhatItsConfigurationCarries)
{
    const VECBaseConfig plain;
    EXPECT_EQ(plain.carriedCode, 0);
    EXPECT_EQ(plain.carriedValue, 0.0);
    EXPECT_EQ(plain.carriedCount, 0);
    EXPECT_EQ(plain.carriedIndex, 1);
    for (bool flag : plain.carriedFlags)
        EXPECT_FALSE(flag);
    for (const std::string& text : plain.carriedTexts)
        EXPECT_TRUE(text.empty());
    EXPECT_EQ(plain.performance.runTimeGiven, 0);
    static_assert(std::is_same_v<decltype(plain.performance.runTimeGiven), int32_t>);
    static_assert(std::is_base_of_v<IEXCompartmentConfig, iex::vec::VECMSCompartmentConfig>);

    auto p = vectest::NewSampleCheck();
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(6000.0);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(10000.0);
    iex::vec::VECDesignAdaptor adaptor;
    std::unique_ptr<VECBaseConfig> config = adaptor.CreateConfig(p.get(), p->GetIndices());
    EXPECT_EQ(config->carriedIndex, 1);
    config->carriedCode = 7;
    config->carriedFlags[2] = true;
    config->carriedCount = 9;
    config->carriedTexts[3] = "kept";
    config->carriedIndex = 4;
    auto design = std::make_unique<VECDesign>(std::move(config), nullptr, nullptr);
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(p.get()));
    design->Run();
    const iex::vec::VECDesignFinalResult result = design->GetFinalResult();
    EXPECT_EQ(result.carriedCode, 7);
    EXPECT_EQ(result.carriedFlags, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(result.carriedTexts[3], "kept");
    EXPECT_EQ(result.carriedIndex, 4);
    EXPECT_EQ(result.carriedCount, p->Detail("arrangement/feed.count").GetLongValue());
}

// Every step record carries the regeneration type entered at its step; the cation and anion lines
// carry their stage configuration, the polisher none (the text its bed is chosen by is the
// arrangement's, not a stage configuration of the step).
TEST(VecCheckRecords, StepRecordsCarryTheirRegenerationTypeAndTheLinesTheirStages)
{
    auto p = vectest::NewInstalledLineWithPolisher();
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    for (const auto& x : indices)
        p->Detail("step/reg.type", x.step).SetValue(wxString("type of step " + std::to_string(x.step)));
    ASSERT_FALSE(p->GetConfigP().empty());
    const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
    ASSERT_EQ(config->steps.size(), 3u);
    const std::string stages[] = {p->GetText("arrangement/cap.config.c").utf8_string(),
                                  p->GetText("arrangement/cap.config.a").utf8_string(), std::string()};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(config->steps[i]->regenerationType, "type of step " + std::to_string(indices[i].step));
        EXPECT_EQ(config->steps[i]->configuration, stages[i]);
    }
}

// Every resin record of a line says whether it is the line's weak resin, also on a line whose
// weak resin stands alone; the polisher's resin never is.
TEST(VecCheckRecords, ResinRecordsNameTheWeakResinOfTheirLine)
{
    struct Case
    {
        const char* cation;
        const char* anion;
        std::vector<bool> weak[3];
    } const cases[] = {{"SAC", "WBA", {{false}, {true}, {false}}},
                       {"WAC-SAC", "WBA-SBA", {{true, false}, {true, false}, {false}}},
                       {"WAC/SAC", "WBA/SBA", {{true, false}, {true, false}, {false}}},
                       {"WAC", "SBA", {{true}, {false}, {false}}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.cation) + " " + c.anion);
        auto p = vectest::NewInstalledLineWithPolisher(c.cation, c.anion);
        const auto indices = p->GetIndices();
        ASSERT_EQ(indices.size(), 3u);
        const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
        ASSERT_EQ(config->steps.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
        {
            std::vector<bool> weak;
            for (const auto& filter : config->steps[i]->filters)
                for (const auto& compartment : filter.compartments)
                    for (const auto& component : compartment.components)
                    {
                        const auto* resin = dynamic_cast<const iex::vec::VECComponentInput*>(component.get());
                        ASSERT_NE(resin, nullptr);
                        weak.push_back(resin->isWeakResin);
                    }
            EXPECT_EQ(weak, c.weak[i]) << "step " << i + 1;
        }
    }
}

// Every compartment input names the count of the filter that holds it, filter by filter of each
// step (two filters on the cation side, one on the anion side, the polisher's).
TEST(VecCheckRecords, CompartmentInputsNameTheCountOfTheirFilter)
{
    auto p = vectest::NewInstalledLineWithPolisher("WAC-SAC", "WBA/SBA");
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    const auto CountOf = [](int step, int filter) { return 10L * step + filter + 1; };
    std::size_t filters[3] = {};
    {
        const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
        ASSERT_EQ(config->steps.size(), 3u);
        for (int s = 0; s < 3; ++s)
            filters[s] = config->steps[static_cast<std::size_t>(s)]->filters.size();
    }
    EXPECT_EQ(filters[0], 2u);
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= static_cast<int>(filters[s - 1]); ++f)
            p->Detail("filter/count", s, f).SetValue(CountOf(s, f));
    const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
    for (int s = 1; s <= 3; ++s)
    {
        const auto& list = config->steps[static_cast<std::size_t>(s - 1)]->filters;
        ASSERT_EQ(list.size(), filters[s - 1]) << "step " << s;
        for (int f = 1; f <= static_cast<int>(list.size()); ++f)
        {
            const auto& compartments = list[static_cast<std::size_t>(f - 1)].compartments;
            ASSERT_FALSE(compartments.empty()) << "step " << s << " filter " << f;
            for (const auto& compartment : compartments)
                EXPECT_EQ(compartment.filterCount, CountOf(s, f)) << "step " << s << " filter " << f;
        }
    }
}
