// The check's multistep records: their defaults and copies, the adaptor
// filling them from a hand-set project, and a vessel rated on them writing what they hold.

#include "VeTestSupport.h"
#include "VecTestSupport.h"
#include <ModuleTestSupport.h>

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECMSDesign.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <variant>

using namespace iex::vec;

TEST(VecMultistepRecords, DefaultsAndCopies)
{
    const VECMSStepConfig step;
    EXPECT_EQ(step.msRunTime, 0.0);
    EXPECT_EQ(step.minBedHeight, 0.0);
    EXPECT_EQ(step.capacityParameters, nullptr);
    const VECMSCompartmentConfig chamber;
    EXPECT_EQ(chamber.lineKind.index(), 0u);
    const VECMSStepComponentConfig regeneration;
    EXPECT_EQ(regeneration.blockVelocity1, 0.0);
    EXPECT_EQ(regeneration.blockVelocity2, 0.0);
    const VECMSCompartmentResult cell;
    for (double v : {cell.spare1, cell.spare2, cell.spare3, cell.spare4, cell.spare5, cell.spare6})
        EXPECT_EQ(v, 0.0);
    const VECCapacityCalculationParamtersPolisher polisher;
    EXPECT_EQ(polisher.initialPolisherLoad, 0.0);
    EXPECT_TRUE(polisher.resinKind.empty());
    EXPECT_FALSE(polisher.hasSilicaFactor);

    // Each line kind selects its chamber's load; the adaptor's positions 1, 0, 2 for steps 1-3.
    struct Case
    {
        MSLineKind kind;
        std::size_t index;
        VEMSLoadKind load;
    } const cases[] = {{MSAnionLine{}, 0, VEMSLoadKind::Anion},
                       {MSCationLine{}, 1, VEMSLoadKind::Cation},
                       {MSThirdLine{}, 2, VEMSLoadKind::Polisher}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        VECMSCompartmentConfig config;
        config.lineKind = c.kind;
        const VECMSCompartmentConfig copy = config;
        EXPECT_EQ(copy.lineKind.index(), c.index);
        EXPECT_EQ(ToLoadKind(copy.lineKind), c.load);
        EXPECT_EQ(MakeChamberConfig(copy).loadKind, c.load);
    }

    // Copying parameters copies every member; copying step data shares its result.
    VECCapacityCalculationParametersBase limits;
    limits.process = "CF";
    limits.tocLimit = 3.5;
    limits.stepInputB = 2.0;
    const VECCapacityCalculationParametersBase limitsCopy = limits;
    EXPECT_EQ(limitsCopy.process, "CF");
    EXPECT_EQ(limitsCopy.tocLimit, 3.5);
    EXPECT_EQ(limitsCopy.stepInputB, 2.0);
    VECMSStepData data;
    data.config.minBedHeight = 800.0;
    const VECMSStepData dataCopy = data;
    EXPECT_EQ(dataCopy.result, data.result);
    EXPECT_EQ(dataCopy.config.minBedHeight, 800.0);

    // A step component's result and configuration are the check's records.
    auto config = std::make_shared<VECMSStepComponentConfig>();
    config->blockVelocity1 = 2.0;
    config->blockVelocity2 = 4.0;
    const VECMSStepComponent component(config);
    EXPECT_NE(component.GetCheckResult(), nullptr);
    EXPECT_EQ(component.GetCheckConfig(), config);
    const auto* rated = dynamic_cast<const VEMSStepComponentConfig*>(component.GetConfig().get());
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ(rated->blockVelocity1, 2.0);
    EXPECT_EQ(rated->blockVelocity2, 4.0);
}

// A step's net water and reported end points (the shared step record's fields), and a chamber's
// figures, are taken over from what the rating found.
TEST(VecMultistepRecords, StepAndChamberRecordsTakeTheRatedFigures)
{
    const VECStepResult none;
    for (double v : {none.netFlow, none.netVolume, none.resistivityReference, none.conductivityReference,
                     none.silicaReference})
        EXPECT_EQ(v, 0.0);

    VEMSStepResult step;
    step.netVolume = 512.5;
    step.netFlow = 31.25;
    step.resistivityReference = 0.2;
    step.conductivityReference = 5.0;
    step.silicaReference = 0.02;
    step.throughput = 640.0;
    const VECMSStepResult record(step);
    EXPECT_EQ(record.netVolume, 512.5);
    EXPECT_EQ(record.netFlow, 31.25);
    EXPECT_EQ(record.resistivityReference, 0.2);
    EXPECT_EQ(record.conductivityReference, 5.0);
    EXPECT_EQ(record.silicaReference, 0.02);
    EXPECT_EQ(record.grossThroughput, 640.0);

    VEMSCompartmentResult chamber;
    chamber.bedHeightMinTotal = 1100.0;
    chamber.bedHeightMaxTotal = 1250.0;
    chamber.freeboardRatio = 36.0;
    chamber.freeboard = 450.0;
    chamber.cylinderHeight = 1900.0;
    chamber.pressureDropTotal = 0.35;
    chamber.inertHeight = 200.0;
    chamber.inertVolume = 150.8;
    const VECMSCompartmentResult cell(chamber);
    const double expected[] = {1100.0, 1250.0, 36.0, 450.0, 1900.0, 0.35, 200.0, 150.8};
    const double got[] = {cell.bedHeightMinTotal, cell.bedHeightMaxTotal, cell.freeboardRatio, cell.freeboard,
                          cell.cylinderHeight,    cell.pressureDropTotal, cell.inertHeight,    cell.inertVolume};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
    for (double v : {cell.spare1, cell.spare2, cell.spare3, cell.spare4, cell.spare5, cell.spare6})
        EXPECT_EQ(v, 0.0);
}

namespace
{

std::unique_ptr<VECProject> HandSetVessel()
{
    auto p = vectest::NewVessel();
    p->Detail("arrangement/rm.specification").SetValue(wxString("volume"));
    for (int s = 1; s <= 3; ++s)
        p->Detail("step/vol.d", s).SetValue(400.0 * s);
    p->Detail("stepcomp/v.block2", 2, -1, -1, 2).SetValue(4.5);
    // An entry the user made is no longer waiting for its default.
    p->Detail("stepcomp/v.block1", 1, -1, -1, 1).SetValue(2.5);
    p->Detail("stepcomp/v.block1", 1, -1, -1, 1).SetNeedsInit(false);
    p->Detail("step/konz.a1.portion", 2).SetValue(70.0);
    p->Detail("compcomp/sf.init", 2, 1, 2, 2).SetValue(1.15);
    p->Detail("project/calculate.diameter").SetValue(true);
    return p;
}

} // namespace

TEST(VecMultistepAdaptor, FillsTheRecordsFromTheProject)
{
    auto p = HandSetVessel();
    p->SetPreCalculateConfigOptions();
    VECDesignAdaptor adaptor;
    const auto design = adaptor.CreateMSDesign(p.get(), p->GetIndices(), false);
    ASSERT_NE(design, nullptr);
    EXPECT_DOUBLE_EQ(design->GetConfig().grossFlow.value, 40.0);
    EXPECT_TRUE(design->GetConfig().calculateDiameter);
    const auto& steps = design->GetSteps();
    ASSERT_EQ(steps.size(), 3u);
    const double volumes[] = {5200.0, 7300.0, 900.0};
    const VEMSLoadKind loads[] = {VEMSLoadKind::Cation, VEMSLoadKind::Anion, VEMSLoadKind::Polisher};
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const VECMSStepData& step = steps[s - 1];
        EXPECT_EQ(step.config.msRunTime, 0.0);
        EXPECT_DOUBLE_EQ(step.config.minBedHeight, 800.0);
        EXPECT_DOUBLE_EQ(step.config.regenerantVolume, 400.0 * s);
        ASSERT_EQ(step.compartments.size(), 1u);
        ASSERT_EQ(step.stepComponents.size(), 1u);
        EXPECT_EQ(ToLoadKind(step.compartments[0]->GetConfig().lineKind), loads[s - 1]);
        EXPECT_DOUBLE_EQ(step.compartments[0]->GetComponent().GetConfig()->installedVolume, volumes[s - 1]);
        EXPECT_DOUBLE_EQ(step.stepComponents[0]->GetCheckConfig()->specificConsumption,
                         step.config.specificRegenerantAmount);
        // Before the rating the step shows its cycle, end points and the sequence's phases.
        ASSERT_NE(step.result, nullptr);
        EXPECT_DOUBLE_EQ(step.result->cycleFlow, step.config.cycleRinseFlow);
        EXPECT_DOUBLE_EQ(step.result->cycleTime, step.config.cycleRinseTime);
        EXPECT_DOUBLE_EQ(step.result->resistivityReference, step.config.resistivityReference);
        ASSERT_FALSE(step.config.regeneration.inputs.empty());
        const VEResinRegenerationInput& sequence = step.config.regeneration.inputs.front();
        EXPECT_DOUBLE_EQ(step.result->Phases().fastRinse.velocity, sequence.fastVelocity);
        EXPECT_DOUBLE_EQ(step.result->Phases().settlingTime, sequence.settlingTime);
        EXPECT_GT(step.result->Phases().fastRinse.velocity, 0.0);
    }
    EXPECT_DOUBLE_EQ(steps[1].stepComponents[0]->GetCheckConfig()->blockVelocity2, 4.5);
    // Without an entry every chamber is held from above at the module's velocity (3 m/h).
    for (std::size_t i : {0u, 2u})
        EXPECT_DOUBLE_EQ(steps[i].stepComponents[0]->GetCheckConfig()->blockVelocity2, 3.0) << i;
    EXPECT_DOUBLE_EQ(steps[0].stepComponents[0]->GetCheckConfig()->blockVelocity1, 2.5);
    // An entry of 0 takes the setting (3 m/h).
    EXPECT_DOUBLE_EQ(steps[2].stepComponents[0]->GetCheckConfig()->blockVelocity1, p->Setting("v.block.init"));
    EXPECT_DOUBLE_EQ(steps[1].stepComponents[0]->GetCheckConfig()->portion1, 70.0);
    EXPECT_DOUBLE_EQ(steps[1].stepComponents[0]->GetCheckConfig()->portion2, 30.0);
    // A chamber swells by its resin's expansion rate.
    const IEXComponentConfig& anion = *steps[1].compartments[0]->GetComponent().GetConfig();
    std::string name = p->GetText("compcomp/resin.name", 2, 1, 2, 2).utf8_string();
    if (name.empty())
        name = anion.resinName;
    EXPECT_DOUBLE_EQ(anion.swelling, p->Setting("rate.exp", "-", name));
    EXPECT_DOUBLE_EQ(steps[1].compartments[0]->GetComponent().GetConfig()->safetyFactor, 1.15);
}

// Each part of the vessel's records is built for a step number alone; called on its own it reads
// the line for that call, and gives what the vessel's build gives.
TEST(VecMultistepAdaptor, EachPartIsBuiltForItsStepAlone)
{
    auto built = HandSetVessel();
    built->SetPreCalculateConfigOptions();
    VECDesignAdaptor adaptor;
    const auto design = adaptor.CreateMSDesign(built.get(), built->GetIndices(), false);
    ASSERT_NE(design, nullptr);
    for (int i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        auto p = HandSetVessel();
        p->SetPreCalculateConfigOptions();
        const VECMSStepData& whole = design->GetSteps()[i - 1];
        const VECMSStepConfig step = adaptor.MSStepConfig(p.get(), i);
        EXPECT_DOUBLE_EQ(step.minBedHeight, whole.config.minBedHeight);
        EXPECT_DOUBLE_EQ(step.resistivityReference, whole.config.resistivityReference);
        EXPECT_EQ(step.regenerantSpecification, whole.config.regenerantSpecification);
        ASSERT_FALSE(step.regeneration.inputs.empty());
        EXPECT_DOUBLE_EQ(step.regeneration.inputs.front().settlingTime,
                         whole.config.regeneration.inputs.front().settlingTime);
        EXPECT_EQ(adaptor.MSCompartmentConfig(p.get(), i).lineKind.index(),
                  whole.compartments.front()->GetConfig().lineKind.index());
        const auto regeneration = adaptor.MSStepComponentConfig(p.get(), i);
        const auto& wholeRegeneration = *whole.stepComponents.front()->GetCheckConfig();
        EXPECT_EQ(regeneration->regenerant, wholeRegeneration.regenerant);
        EXPECT_DOUBLE_EQ(regeneration->blockVelocity1, wholeRegeneration.blockVelocity1);
        EXPECT_DOUBLE_EQ(regeneration->blockVelocity2, wholeRegeneration.blockVelocity2);
        EXPECT_DOUBLE_EQ(regeneration->portion2, wholeRegeneration.portion2);
        EXPECT_DOUBLE_EQ(adaptor.CreateMSComponentInput(p.get(), i).installedVolume,
                         whole.compartments.front()->GetComponent().GetConfig()->installedVolume);
    }
    auto p = HandSetVessel();
    EXPECT_THROW(adaptor.MSStepConfig(p.get(), 4), std::out_of_range);
    EXPECT_THROW(adaptor.MSCompartmentConfig(p.get(), 0), std::out_of_range);
}

// A chamber's step record takes the chamber's own backwash and neutralisation switches and its
// own regeneration type, whatever the first chamber holds.
TEST(VecMultistepAdaptor, EachChamberTakesItsOwnSwitchesAndRegenerationType)
{
    struct Chamber {
        bool separateBackwash;
        bool neutralise;
        const char* regenerationType;
    };
    const Chamber chambers[] = {{false, false, ""}, {true, true, "counter"}, {true, false, "co"}};
    auto p = HandSetVessel();
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 3u);
    for (int i = 1; i <= 3; ++i)
    {
        const int s = indices[static_cast<std::size_t>(i - 1)].step;
        const Chamber& c = chambers[i - 1];
        p->Detail("step/bwsep.demi", s).SetValue(c.separateBackwash);
        p->Detail("step/neutral", s).SetValue(c.neutralise);
        p->Detail("step/reg.type", s).SetValue(wxString(c.regenerationType));
    }
    VECDesignAdaptor adaptor;
    for (int i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        const Chamber& c = chambers[i - 1];
        const VECMSStepConfig step = adaptor.MSStepConfig(p.get(), i);
        EXPECT_EQ(step.separateBackwash, c.separateBackwash);
        EXPECT_EQ(step.neutralization, c.neutralise);
        EXPECT_EQ(step.regenerationType, c.regenerationType);
    }
}

// Each step's record is the check's step record and holds what the multistep rating found for
// the step; the writer writes that record (the cycle rinse of a chamber without one as built).
TEST(VecMultistepAdaptor, StepRecordsHoldTheRatedStepsFigures)
{
    auto p = HandSetVessel();
    ASSERT_NO_THROW(p->CalculateDesign());
    const VECMSDesign* design = p->GetMultistepDesign();
    ASSERT_NE(design, nullptr);
    const VEMSDesign* line = design->GetLineDesign();
    ASSERT_NE(line, nullptr);
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const std::shared_ptr<VECMSStepResult>& record = design->GetSteps()[s - 1].result;
        const VECStepResult* check = record.get();
        ASSERT_NE(check, nullptr);
        const VEMSStepResult& rated = *line->GetSteps()[s - 1].result;
        EXPECT_NE(static_cast<const void*>(check), static_cast<const void*>(&rated));
        // Without a cycle rinse the rating spends none, and the chamber keeps the flow and time
        // it was built with.
        const VECMSStepConfig& built = design->GetSteps()[s - 1].config;
        const std::pair<const char*, double> step[] = {
            {"step/q.cyc", built.cycleRinse ? rated.cycleFlow : built.cycleRinseFlow},
            {"step/t.cyc", built.cycleRinse ? rated.cycleTime : built.cycleRinseTime},
            {"step/v.cyc", rated.cycleVelocity},    {"step/vol.cyc", rated.cycleVolume},
            {"step/bv.cyc", rated.cycleBedVolumes}, {"step/vol.serv", rated.serviceVolume},
            {"step/vol.waste", rated.wasteVolume}, {"step/bv.waste", rated.wasteBedVolumes},
            {"step/bv.serv", rated.serviceBedVolumes}, {"step/t.serv", rated.serviceTime},
            {"step/m.th", rated.amountTh},                {"step/c.cl", rated.concentrationCl},
            {"step/wnetto", rated.netVolume},    {"step/qnetto", rated.netFlow},
            {"step/lz", rated.runTime},              {"step/wbrutto", rated.throughput},
            {"step/wqlf", rated.conductivityEndPoint},               {"step/wqws", rated.resistivityEndPoint},
            {"step/wqsio2", rated.silicaEndPoint * 1000.0},  {"step/wqlf.info", rated.conductivityReference},
            {"step/wqws.info", rated.resistivityReference}, {"step/wqsio2.info", rated.silicaReference * 1000.0},
            {"step/rmb", rated.specificConsumption}};
        for (const auto& [key, value] : step)
            EXPECT_DOUBLE_EQ(p->GetDouble(key, s), value) << key;
        // (Settling and backwash are the sequence's: the rating computes none.)
        const std::pair<const char*, double> regeneration[] = {
            {"stepcomp/v.fast", rated.fastRinseVelocity}, {"stepcomp/t.fast", rated.fastRinseTime},
            {"stepcomp/q.fast", rated.fastRinseFlow},   {"stepcomp/vol.fast", rated.fastRinseVolume},
            {"stepcomp/bv.fast", rated.fastRinseBedVolumes}};
        for (const auto& [key, value] : regeneration)
            EXPECT_DOUBLE_EQ(p->GetDouble(key, s, -1, -1, s), value) << key;
        EXPECT_GT(p->GetDouble("step/wbrutto", s), 0.0);
        EXPECT_GT(p->GetDouble("stepcomp/vol.fast", s, -1, -1, s), 0.0);
    }
}

// A chamber without an entered inert layer takes the layer its vessel's diameter calls for:
// 200 mm below 1 000 mm, 250 mm below 2 000 mm, 300 mm from there on.
TEST(VecMultistepAdaptor, ChamberWithoutInertLayerTakesTheLayerOfItsVesselsDiameter)
{
    auto layer = [](double d) { return d < 1000.0 ? 200.0 : d < 2000.0 ? 250.0 : 300.0; };
    std::vector<double> seen;
    for (double diameter : {800.0, 1000.0, 1600.0, 2000.0, 2400.0})
    {
        SCOPED_TRACE(diameter);
        auto p = HandSetVessel();
        p->Detail("project/calculate.diameter").SetValue(false);
        p->Detail("filter/d", 1, 1).SetValue(diameter);
        // Installed chambers high enough for any bed here: the freeboard is what the layer and
        // the bed leave of the height.
        const double installed = 30000.0;
        for (int s = 1; s <= 3; ++s)
        {
            p->Detail("compartment/sh.inert", s, 1, s).SetValue(0.0);
            p->Detail("compartment/h.cyl", s, 1, s).SetValue(installed);
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        const VECMSDesign* design = p->GetMultistepDesign();
        ASSERT_NE(design, nullptr);
        const double d = p->GetDouble("filter/d", 1, 1);
        const double area = p->GetDouble("filter/fa", 1, 1);
        for (int s = 1; s <= 3; ++s)
        {
            const VECMSCompartmentResult& chamber = design->GetSteps()[s - 1].compartments.front()->GetResult();
            EXPECT_DOUBLE_EQ(chamber.inertHeight, layer(d)) << s;
            EXPECT_NEAR(p->GetDouble("compartment/vol.inert", s, 1, s), layer(d) * area, 1e-9 * layer(d) * area) << s;
            EXPECT_NEAR(p->GetDouble("compartment/h.fb", s, 1, s),
                        installed - layer(d) - p->GetDouble("compartment/sh.max.total", s, 1, s), 1e-6)
                << s;
        }
        seen.push_back(layer(d));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()) - seen.begin(), 3);
}

// An installed chamber keeps the cylinder height entered for it: its freeboard and freeboard ratio
// are what the height leaves above its inert layer and bed (below 0 where the bed does not fit),
// the vessel is as high as its chambers together; a chamber whose height is not entered yet has
// neither cylinder nor freeboard (the filter page asks for it), as an installed compartment of
// the other lines.
TEST(VecMultistepAdaptor, InstalledChamberKeepsItsCylinderHeight)
{
    auto p = HandSetVessel();
    ASSERT_NO_THROW(p->CalculateDesign());
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_EQ(p->GetDouble("compartment/h.cyl", s, 1, s), 0.0);
        EXPECT_EQ(p->GetDouble("compartment/h.fb", s, 1, s), 0.0);
        EXPECT_EQ(p->GetDouble("compartment/h.fb.ratio", s, 1, s), 0.0);
        EXPECT_GT(p->GetDouble("compartment/sh.max.total", s, 1, s), 0.0);
    }
    EXPECT_EQ(p->GetDouble("filter/h.cyl", 1, 1), 0.0);
    const double bed = p->GetDouble("compartment/sh.max.total", 2, 1, 2);
    for (const double entered : {bed + 2500.0, 100.0})
    {
        SCOPED_TRACE(entered);
        p->Detail("compartment/h.cyl", 1, 1, 1).SetValue(0.0);
        p->Detail("compartment/h.cyl", 2, 1, 2).SetValue(entered);
        ASSERT_NO_THROW(p->CalculateDesign());
        const VECMSDesign* design = p->GetMultistepDesign();
        ASSERT_NE(design, nullptr);
        const VECMSCompartmentResult& anion = design->GetSteps()[1].compartments.front()->GetResult();
        EXPECT_DOUBLE_EQ(anion.cylinderHeight, entered);
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", 2, 1, 2), entered);
        const double freeboard = entered - anion.bedHeightMaxTotal - anion.inertHeight;
        EXPECT_NEAR(p->GetDouble("compartment/h.fb", 2, 1, 2), freeboard, 1e-9 * entered);
        EXPECT_NEAR(p->GetDouble("compartment/h.fb.ratio", 2, 1, 2), freeboard / anion.bedHeightMaxTotal * 100.0,
                    1e-9 * entered);
        EXPECT_EQ(freeboard < 0.0, entered == 100.0);
        for (int s : {1, 3})
        {
            EXPECT_EQ(p->GetDouble("compartment/h.cyl", s, 1, s), 0.0) << s;
            EXPECT_EQ(p->GetDouble("compartment/h.fb", s, 1, s), 0.0) << s;
        }
        EXPECT_NEAR(p->GetDouble("filter/h.cyl", 1, 1), entered, 1e-9 * entered);
    }
}

// The multistep rating computes no backwash: each chamber shows the settling and backwash its
// sequence gives, the backwash water is 0, and the entries survive the rating and the next one.
TEST(VecMultistepAdaptor, ChamberKeepsItsSettlingAndBackwashEntries)
{
    auto p = HandSetVessel();
    const double settling[] = {10.0, 12.0, 14.0}, time[] = {15.0, 16.0, 17.0}, velocity[] = {8.0, 9.0, 10.0};
    for (int s = 1; s <= 3; ++s)
        for (const auto& [key, value] : {std::pair{"stepcomp/t.set", settling[s - 1]},
                                         std::pair{"stepcomp/t.bw", time[s - 1]},
                                         std::pair{"stepcomp/v.bw", velocity[s - 1]}})
        {
            p->Detail(key, s, -1, -1, s).SetValue(value);
            p->Detail(key, s, -1, -1, s).SetNeedsInit(false);
        }
    for (int pass = 1; pass <= 2; ++pass)
    {
        SCOPED_TRACE(pass);
        ASSERT_NO_THROW(p->CalculateDesign());
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", s, -1, -1, s), settling[s - 1]);
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.bw", s, -1, -1, s), time[s - 1]);
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, s), velocity[s - 1]);
            for (const char* key : {"stepcomp/q.bw", "stepcomp/vol.bw", "stepcomp/bv.bw"})
                EXPECT_EQ(p->GetDouble(key, s, -1, -1, s), 0.0) << key;
        }
    }
}

TEST(VecMultistepAdaptor, RatedVesselWritesWhatItsRecordsHold)
{
    auto p = HandSetVessel();
    ASSERT_NO_THROW(p->CalculateDesign());
    const VECMSDesign* design = p->GetMultistepDesign();
    ASSERT_NE(design, nullptr);
    const VECMSDesignResult& r = design->GetResult();
    EXPECT_GT(r.runTime.value, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), r.runTime.value);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/t.serv"), r.serviceTime);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), design->GetFilter().result.diameter);
    const auto& steps = design->GetSteps();
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const VECMSStepData& step = steps[s - 1];
        // No step's record is given a run time: the vessel's records hold none.
        EXPECT_EQ(step.config.msRunTime, 0.0);
        EXPECT_EQ(p->GetDouble("step/qnetto", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wnetto", s), step.result->grossThroughput - step.result->serviceVolume);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), step.result->runTime);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wbrutto", s), step.result->grossThroughput);
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", s, 1, s),
                         design->GetSteps()[s - 1].compartments.front()->GetResult().cylinderHeight);
        const auto g = step.stepComponents[0]->GetCheckResult();
        ASSERT_NE(g, nullptr);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.ges", s), g->totalAmount);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/vol.block1", s, -1, -1, s), g->block1.volume);
        // The second blocking water: the entered 4.5 m/h of the anion chamber, 3 m/h elsewhere,
        // over the vessel's area for as long as the first one flows.
        const double v2 = s == 2 ? 4.5 : 3.0;
        const double q2 = v2 * p->GetDouble("filter/fa", 1, 1);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.block2", s, -1, -1, s), v2);
        EXPECT_NEAR(p->GetDouble("stepcomp/q.block2", s, -1, -1, s), q2, 1e-9 * q2);
        EXPECT_GT(g->block2.time, 0.0);
        EXPECT_DOUBLE_EQ(g->block2.time, g->block1.time);
        EXPECT_NEAR(p->GetDouble("stepcomp/vol.block2", s, -1, -1, s), g->block2.time / 60.0 * q2, 1e-9 * q2);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/m.neutral", s), g->neutralAmount);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.d", s), 400.0 * s);
    }
    EXPECT_DOUBLE_EQ(steps[1].stepComponents[0]->GetCheckResult()->block2.velocity, 4.5);

    // The chambers give the cycle at once: one rating.
    EXPECT_EQ(p->GetRatingPasses(), 1);
}

// The vessel's cylinder and pressure loss are its chambers' sums, and the first two steps'
// regenerants are neutralised and leave in the waste water of the rated cycle, with and without
// the extra neutralising amounts.
TEST(VecMultistepDesign, VesselSumsItsChambersAndNeutralisesItsRegenerants)
{
    for (const bool neutralise : {false, true})
    {
        SCOPED_TRACE(neutralise);
        auto p = HandSetVessel();
        p->Detail("step/neutral", 1).SetValue(neutralise);
        for (int s = 1; s <= 3; ++s)
            p->Detail("compartment/h.cyl", s, 1, s).SetValue(2000.0 + 1000.0 * s);
        ASSERT_NO_THROW(p->CalculateDesign());
        const VECMSDesign* design = p->GetMultistepDesign();
        ASSERT_NE(design, nullptr);
        const VEMSDesign& line = *design->GetLineDesign();
        const auto& steps = design->GetSteps();

        double height = 0.0, loss = 0.0;
        for (const VECMSStepData& s : steps)
        {
            height += s.compartments.front()->GetResult().cylinderHeight;
            loss += s.compartments.front()->GetResult().pressureDropTotal;
        }
        EXPECT_GT(height, 0.0);
        EXPECT_DOUBLE_EQ(design->GetFilter().result.cylinderHeight, height);
        EXPECT_DOUBLE_EQ(design->GetFilter().result.maximumPressureLoss, loss);
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", 1, 1), height);
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/dpmax", 1, 1), loss);

        const double N = design->GetResult().netThroughput;
        const double W = design->GetResult().grossThroughput.value;
        ASSERT_GT(N, 0.0);
        double equivalents[2] = {};
        for (int s = 1; s <= 2; ++s)
        {
            SCOPED_TRACE(s);
            const auto g = steps[s - 1].stepComponents.front()->GetCheckResult();
            const double M = steps[s - 1].stepComponents.front()->GetCheckConfig()->regenerantMolarMass;
            ASSERT_GT(M, 0.0);
            equivalents[s - 1] = g->totalAmount / M;
            // The regenerant's equivalents, raised by the extra amount only when neutralising.
            const double extra = g->neutralAmount - equivalents[s - 1];
            if (!neutralise)
            {
                EXPECT_NEAR(extra, 0.0, 1e-12 * equivalents[s - 1]);
            }
            else if (s == 1)
            {
                EXPECT_GT(extra, 0.0); // the caustic left over on this water takes extra acid
            }
            EXPECT_GE(extra, -1e-12 * equivalents[s - 1]);
            EXPECT_NEAR(g->regenerantDelta, extra * M, 1e-9 * g->neutralRegenerant);
            EXPECT_DOUBLE_EQ(g->neutralRegenerant, g->neutralAmount * M);
            EXPECT_DOUBLE_EQ(g->specificNeutral, g->neutralRegenerant / N);
            EXPECT_DOUBLE_EQ(p->GetDouble("step/m.neutral", s), g->neutralAmount);
            // The same figures as the rating's own neutralisation.
            const VEMSStepResult& rated = *line.GetSteps()[s - 1].result;
            EXPECT_DOUBLE_EQ(g->neutralAmount, rated.regenerantEquivalents);
            EXPECT_DOUBLE_EQ(g->regenerantDelta, rated.neutralizingAmount);
            EXPECT_DOUBLE_EQ(g->specificNeutral, rated.specificNeutralized);
        }
        // Step 1 carries the waste water: the treated water with the acid in it as chloride (HCl)
        // or sulphate, over both steps' waste volume.
        const VECMSStepResult& first = *steps[0].result;
        const Liquid& water = line.GetLiquid();
        const bool hcl = steps[0].stepComponents.front()->GetCheckConfig()->regenerant == "HCl";
        const double acidLoad = W * (hcl ? water.meql.cl.value : water.meql.so4.value) + equivalents[0];
        EXPECT_NEAR(hcl ? first.amountCl : first.amountSo4, acidLoad, 1e-9 * acidLoad);
        const double waste = first.wasteVolume + steps[1].result->wasteVolume;
        EXPECT_DOUBLE_EQ(first.concentrationCl, first.amountCl / waste);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/m.th", 1), line.GetSteps()[0].result->amountTh);
        for (int s = 2; s <= 3; ++s)
            EXPECT_EQ(p->GetDouble("step/m.th", s), 0.0) << s;
    }
}

// The largest chamber is the one whose larger form is largest, the first of equal ones, and the
// first chamber with a volume of 0 when no larger form is above 0.
TEST(VecMultistepDesign, LargestChamberIsTheFirstWithTheLargestLargerForm)
{
    auto p = HandSetVessel();
    ASSERT_NO_THROW(p->CalculateDesign());
    const VECMSDesign* design = p->GetMultistepDesign();
    ASSERT_NE(design, nullptr);
    std::shared_ptr<VEMSComponentResult> resins[3];
    for (std::size_t i = 0; i < 3; ++i)
    {
        resins[i] = design->GetSteps()[i].compartments.front()->GetComponentResult();
        resins[i]->heightMax = 1000.0 * (i + 1);
        resins[i]->volumeMin = 10.0 * (i + 1);
    }
    struct Case
    {
        double volumes[3];
        std::size_t chamber;
        double largest;
    } const cases[] = {{{100.0, 300.0, 200.0}, 1, 300.0},
                       {{300.0, 300.0, 100.0}, 0, 300.0},
                       {{50.0, 50.0, 80.0}, 2, 80.0},
                       {{0.0, 0.0, 0.0}, 0, 0.0},
                       {{-5.0, 0.0, -1.0}, 0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chamber);
        for (std::size_t i = 0; i < 3; ++i)
            resins[i]->volumeMax = c.volumes[i];
        const VECMSLargestCompartment l = design->FindLargestCompartment();
        EXPECT_EQ(l.highestBedHeight, 1000.0 * (c.chamber + 1));
        EXPECT_EQ(l.largerVolume, c.largest);
        EXPECT_EQ(l.smallerVolume, 10.0 * (c.chamber + 1));
    }
}

// The installed resin volumes are what the check rates, not what it sizes: rating a vessel whose
// chambers hold more or less resin than a design would size (and no multiple of its rounding step)
// leaves each entered volume as it was, on this rating and the next, and rates that volume.
TEST(VecMultistepAdaptor, RatingKeepsTheEnteredInstalledVolumes)
{
    auto p = HandSetVessel();
    const double entered[] = {3117.3, 11804.6, 451.25};
    for (int s = 1; s <= 3; ++s)
        p->Detail("compcomp/vol.total", s, 1, s, s).SetValue(entered[s - 1]);
    for (int pass = 1; pass <= 2; ++pass)
    {
        SCOPED_TRACE(pass);
        ASSERT_NO_THROW(p->CalculateDesign());
        const VECMSDesign* design = p->GetMultistepDesign();
        ASSERT_NE(design, nullptr);
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            const VEMSComponentResult& rated = *design->GetSteps()[s - 1].compartments.front()->GetComponentResult();
            EXPECT_DOUBLE_EQ(rated.volumeTotal, entered[s - 1]);
            EXPECT_GT(rated.volumeMax, entered[s - 1]);
            EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", s, 1, s, s), entered[s - 1]);
        }
    }
}

// A vessel's rating writes its results, not its inputs: a concentration or fast rinse left at 0
// for the catalogue's stays 0 after each rating and keeps following the catalogue (the figures
// the run took were written into the chambers' inputs).
TEST(VecMultistepAdaptor, RatingLeavesTheChambersInputsAsEntered)
{
    auto p = vectest::NewVessel();
    for (int s = 1; s <= 3; ++s)
        for (const char* key : {"step/konz.d", "step/konz.a1", "step/bv.fast.in"})
            p->Detail(key, s).SetValue(0.0);
    for (int pass = 1; pass <= 2; ++pass)
    {
        SCOPED_TRACE(pass);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_GT(p->GetDouble("project/lz"), 0.0);
        for (int s = 1; s <= 3; ++s)
            for (const char* key : {"step/konz.d", "step/konz.a1", "step/bv.fast.in"})
                EXPECT_DOUBLE_EQ(p->GetDouble(key, s), 0.0) << key << " " << s;
    }
}

namespace
{

// A catalogue row of the check changed for one test and put back when it ends, so that later
// tests of the same process read the shipped rows.
class CheckCatalogueRow
{
public:
    CheckCatalogueRow(std::string name, std::string resins, const char* value, const char* shipped)
        : m_name(std::move(name)), m_resins(std::move(resins)), m_shipped(shipped)
    {
        Set(value);
    }
    ~CheckCatalogueRow()
    {
        try
        {
            Set(m_shipped);
        }
        catch (const std::exception&)
        {
        }
    }
    CheckCatalogueRow(const CheckCatalogueRow&) = delete;
    CheckCatalogueRow& operator=(const CheckCatalogueRow&) = delete;

private:
    void Set(const char* value) const
    {
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + std::string(value) +
                                          "' WHERE mtype = 'VEC' AND processid = '-' AND regid = '-' AND " + m_resins +
                                          " AND vname = '" + m_name + "';");
    }
    std::string m_name;
    std::string m_resins;
    const char* m_shipped;
};

} // namespace

// A chamber backwashes at the temperature stored for it, 0 or waiting for its default alike (the
// mark stays), and a chamber without a silica end point of its own is rated to the module's
// general one, also the anion chamber, whose resin has a value of its own.
TEST(VecMultistepAdaptor, ChambersTakeTheStoredBackwashTemperatureAndTheGeneralSilicaEndPoint)
{
    vetest::OpenDatabases();
    // The shipped rows give 15 °C and 20 ppb for the general and the anion resin's silica alike.
    const CheckCatalogueRow temperature("bw.temp.init", "resin = '-'", "31", "15");
    const CheckCatalogueRow resinSilica("wqsio2.init", "resin <> '-'", "60", "20");
    struct Chamber
    {
        double temperature;
        bool temperatureMarked;
        double silica; // ppb as entered
        bool silicaMarked;
        double expectedSilica; // mg/l
    };
    // The general silica end point is 20 ppb; chamber 2's resin would give 60 ppb.
    const Chamber chambers[] = {{0.0, false, 0.0, true, 0.020}, {12.0, true, 0.0, false, 0.020},
                                {18.0, false, 35.0, false, 0.035}};
    auto setUp = [&](VECProject& p)
    {
        p.SetPreCalculateConfigOptions();
        const auto indices = p.GetIndices();
        EXPECT_GE(indices.size(), 3u);
        for (int i = 1; i <= 3 && i <= static_cast<int>(indices.size()); ++i)
        {
            const int s = indices[static_cast<std::size_t>(i - 1)].step;
            const Chamber& c = chambers[i - 1];
            p.Detail("step/bw.temp", s).SetValue(c.temperature);
            p.Detail("step/bw.temp", s).SetNeedsInit(c.temperatureMarked);
            p.Detail("step/wqsio2", s).SetValue(c.silica);
            p.Detail("step/wqsio2", s).SetNeedsInit(c.silicaMarked);
        }
    };
    auto p = HandSetVessel();
    setUp(*p);
    VECDesignAdaptor adaptor;
    const auto design = adaptor.CreateMSDesign(p.get(), p->GetIndices(), false);
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->GetSteps().size(), 3u);
    for (int i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        const Chamber& c = chambers[i - 1];
        const VECMSStepConfig& step = design->GetSteps()[static_cast<std::size_t>(i - 1)].config;
        EXPECT_DOUBLE_EQ(step.backwashTemperature.GetCelsius(), c.temperature);
        EXPECT_EQ(p->Detail("step/bw.temp", i).NeedsInit(), c.temperatureMarked);
        EXPECT_DOUBLE_EQ(step.silicaEndPoint, c.expectedSilica);
        // A silica end point waiting for its default has it now.
        EXPECT_FALSE(p->Detail("step/wqsio2", i).NeedsInit());
    }

    // Rated, the anion chamber without an end point of its own gives what it gives with the
    // general 20 ppb entered (686.0 m³ per cycle, 17.15 h at 40 m³/h), not what the resin's
    // 60 ppb gives (700.2 m³, 17.50 h), and shows 20 ppb.
    auto rated = HandSetVessel();
    setUp(*rated);
    ASSERT_NO_THROW(rated->CalculateDesign());
    auto entered = HandSetVessel();
    setUp(*entered);
    entered->Detail("step/wqsio2", 2).SetValue(20.0);
    ASSERT_NO_THROW(entered->CalculateDesign());
    auto resinValue = HandSetVessel();
    setUp(*resinValue);
    resinValue->Detail("step/wqsio2", 2).SetValue(60.0);
    ASSERT_NO_THROW(resinValue->CalculateDesign());
    EXPECT_DOUBLE_EQ(rated->GetDouble("step/wqsio2", 2), 20.0);
    for (const char* key : {"step/wbrutto", "step/lz", "step/wnetto"})
    {
        SCOPED_TRACE(key);
        EXPECT_DOUBLE_EQ(rated->GetDouble(key, 2), entered->GetDouble(key, 2));
        // The resin's 60 ppb lets the chamber run longer: the end point matters to the rating.
        EXPECT_LT(rated->GetDouble(key, 2), resinValue->GetDouble(key, 2));
    }
    EXPECT_DOUBLE_EQ(rated->GetDouble("project/lz"), entered->GetDouble("project/lz"));
}

// The polishing chamber is rated to and shows its own conductivity end point, the limit of its
// process where it has none, never the cation chamber's.
TEST(VecMultistepAdaptor, PolishingChamberTakesItsOwnConductivityEndPoint)
{
    struct Case
    {
        const char* what;
        double entered;
        bool marked;
        bool changed;
    } const cases[] = {{"entered", 0.08, false, true}, {"0", 0.0, false, false}, {"waiting", 0.3, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = HandSetVessel();
        p->SetPreCalculateConfigOptions();
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 3u);
        const int cation = indices[0].step, polisher = indices[2].step;
        p->Detail("step/wqlf", cation).SetValue(0.5);
        p->Detail("step/wqlf", cation).SetNeedsInit(false);
        DetailData& own = p->Detail("step/wqlf", polisher);
        own.SetValue(c.entered);
        own.SetNeedsInit(c.marked);
        own.SetChanged(c.changed);
        const double limit = p->Setting("wqlf.limit", "-", "-", p->GetProcess(polisher));
        ASSERT_GT(limit, 0.0);
        ASSERT_NE(limit, 0.5);
        const double expected = c.entered > 0.0 && !c.marked ? c.entered : limit;
        VECDesignAdaptor adaptor;
        const auto design = adaptor.CreateMSDesign(p.get(), indices, false);
        ASSERT_NE(design, nullptr);
        EXPECT_DOUBLE_EQ(design->GetSteps().at(2).config.conductivityEndPoint, expected);
        EXPECT_FALSE(own.NeedsInit());
    }
    // Rated, the entered end point is the one the chamber shows.
    auto p = HandSetVessel();
    p->SetPreCalculateConfigOptions();
    const int polisher = p->GetIndices().at(2).step;
    p->Detail("step/wqlf", p->GetIndices().at(0).step).SetValue(0.5);
    p->Detail("step/wqlf", polisher).SetValue(0.08);
    p->Detail("step/wqlf", polisher).SetChanged(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", polisher), 0.08);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", polisher), 1.0 / 0.08);
}

// Reading an installed line takes the entry marks of the gross flow and of every step's
// conductivity end point; a line also those of its run time and water per cycle, which a vessel
// does not read and leaves marked, and a vessel the initialisation marks of its resin types. A typed conductivity still holds on the next rating without a
// new entry.
TEST(VecCheckReading, TakesTheEntryMarksOfWhatItReads)
{
    struct Case
    {
        const char* what;
        bool vessel;
        bool cycleMarksKept;
    } const cases[] = {{"line", false, false}, {"vessel", true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = c.vessel ? HandSetVessel() : vectest::NewSampleCheck();
        p->SetPreCalculateConfigOptions();
        const auto indices = p->GetIndices();
        for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
            p->Detail(key).SetChanged(true);
        for (const iex::ve::Indices& x : indices)
            p->Detail("step/wqlf", x.step).SetChanged(true);
        if (c.vessel)
            for (int s = 1; s <= 3; ++s)
                p->Detail("compcomp/resin.type", s, 1, s, s).SetNeedsInit(true);
        VECDesignAdaptor adaptor;
        if (c.vessel)
            ASSERT_NE(adaptor.CreateMSDesign(p.get(), indices, false), nullptr);
        else
            ASSERT_NE(adaptor.CreateDesign(p.get(), indices, false), nullptr);
        EXPECT_FALSE(p->Detail("project/qbrutto").HasChanged());
        for (const char* key : {"project/lz", "project/wbrutto"})
            EXPECT_EQ(p->Detail(key).HasChanged(), c.cycleMarksKept) << key;
        for (const iex::ve::Indices& x : indices)
            EXPECT_FALSE(p->Detail("step/wqlf", x.step).HasChanged()) << x.step;
        // Each chamber's resin type is read with its resin.
        if (c.vessel)
            for (int s = 1; s <= 3; ++s)
                EXPECT_FALSE(p->Detail("compcomp/resin.type", s, 1, s, s).NeedsInit()) << s;
    }
    auto p = HandSetVessel();
    p->SetPreCalculateConfigOptions();
    const int polisher = p->GetIndices().at(2).step;
    p->Detail("step/wqlf", polisher).SetValue(0.08);
    p->Detail("step/wqlf", polisher).SetChanged(true);
    for (int rating = 1; rating <= 2; ++rating)
    {
        SCOPED_TRACE(rating);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_FALSE(p->Detail("step/wqlf", polisher).HasChanged());
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", polisher), 0.08);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", polisher), 1.0 / 0.08);
    }
}

// A chamber's step record holds its cycle time as entered (the module's for one still waiting for
// its first value) also without a cycle rinse, its fast-rinse flow as entered and the module's
// backwash safety factor; rated (the mark taken by the first build), a chamber without a cycle
// rinse keeps the cycle time it holds.
TEST(VecMultistepAdaptor, ChamberRecordHoldsItsCycleFastRinseFlowAndBackwashSafetyFactor)
{
    struct Chamber
    {
        bool cycleRinse;
        double cycleTime;
        bool cycleTimeMarked;
        double fastFlow;
        double expectedCycleTime;
    };
    auto p = HandSetVessel();
    p->SetPreCalculateConfigOptions();
    const double moduleCycleTime = p->Setting("t.cyc.init");
    ASSERT_GT(moduleCycleTime, 0.0);
    ASSERT_NE(moduleCycleTime, 9.0);
    const Chamber chambers[] = {{false, 9.0, false, 11.0, 9.0},
                                {false, 9.0, true, 22.0, moduleCycleTime},
                                {true, 12.0, false, 33.0, 12.0}};
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 3u);
    for (int i = 1; i <= 3; ++i)
    {
        const int s = indices[static_cast<std::size_t>(i - 1)].step;
        const Chamber& c = chambers[i - 1];
        p->Detail("step/cyclerinse", s).SetValue(c.cycleRinse);
        p->Detail("step/t.cyc", s).SetValue(c.cycleTime);
        p->Detail("step/t.cyc", s).SetNeedsInit(c.cycleTimeMarked);
        p->Detail("stepcomp/q.fast", s, -1, -1, s).SetValue(c.fastFlow);
    }
    {
        VECDesignAdaptor adaptor;
        const auto design = adaptor.CreateMSDesign(p.get(), indices, false);
        ASSERT_NE(design, nullptr);
        for (int i = 1; i <= 3; ++i)
        {
            SCOPED_TRACE(i);
            const Chamber& c = chambers[i - 1];
            const VECMSStepData& step = design->GetSteps().at(static_cast<std::size_t>(i - 1));
            EXPECT_DOUBLE_EQ(step.config.cycleRinseTime, c.expectedCycleTime);
            EXPECT_FALSE(p->Detail("step/t.cyc", i).NeedsInit());
            ASSERT_FALSE(step.config.regeneration.inputs.empty());
            EXPECT_DOUBLE_EQ(step.config.regeneration.inputs.front().fastFlow, c.fastFlow);
            EXPECT_DOUBLE_EQ(step.config.backwashSafetyFactor, p->Setting("bwfactor.safety"));
            EXPECT_GT(step.config.backwashSafetyFactor, 0.0);
            // Before the rating the chamber shows its cycle and fast-rinse flow as held.
            EXPECT_DOUBLE_EQ(step.result->cycleTime, c.expectedCycleTime);
            EXPECT_DOUBLE_EQ(step.result->Phases().fastRinse.flow, c.fastFlow);
        }
    }
    ASSERT_NO_THROW(p->CalculateDesign());
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", i), chambers[i - 1].cycleTime) << i;
}

// A chamber's fast rinse runs only for the bed volumes given: without them it has no velocity and
// no flow, whatever velocity is entered; with them a velocity below zero borrows the
// displacement's (one entered as 0 is the catalogue's).
TEST(VecMultistepAdaptor, FastRinseRunsOnlyForTheBedVolumesGiven)
{
    struct Chamber
    {
        double bedVolumes;
        double velocity;
        bool rinsed;
        bool atDisplacement;
    };
    const Chamber chambers[] = {{0.0, -3.0, false, false}, {2.0, 12.0, true, false}, {2.0, -3.0, true, true}};
    auto p = HandSetVessel();
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 3u);
    for (int i = 1; i <= 3; ++i)
    {
        const int s = indices[static_cast<std::size_t>(i - 1)].step;
        const Chamber& c = chambers[i - 1];
        p->Detail("step/bv.fast.in", s).SetValue(c.bedVolumes);
        p->Detail("step/bv.fast.in", s).SetNeedsInit(false);
        p->Detail("stepcomp/v.fast", s, -1, -1, s).SetValue(c.velocity);
        p->Detail("stepcomp/v.fast", s, -1, -1, s).SetNeedsInit(false);
    }
    ASSERT_NO_THROW(p->CalculateDesign());
    for (int i = 1; i <= 3; ++i)
    {
        SCOPED_TRACE(i);
        const int s = indices[static_cast<std::size_t>(i - 1)].step;
        const Chamber& c = chambers[i - 1];
        const double velocity = p->GetDouble("stepcomp/v.fast", s, -1, -1, s);
        const double flow = p->GetDouble("stepcomp/q.fast", s, -1, -1, s);
        if (!c.rinsed)
        {
            for (const char* key : {"stepcomp/v.fast", "stepcomp/q.fast", "stepcomp/t.fast", "stepcomp/vol.fast",
                                    "stepcomp/bv.fast"})
                EXPECT_DOUBLE_EQ(p->GetDouble(key, s, -1, -1, s), 0.0) << key;
            continue;
        }
        const double displacement = p->GetDouble("stepcomp/v.ww", s, -1, -1, s);
        ASSERT_GT(displacement, 0.0);
        EXPECT_DOUBLE_EQ(velocity, c.atDisplacement ? displacement : c.velocity);
        EXPECT_GT(flow, 0.0);
        // The volume is the delivered resin's, rinsed with the given bed volumes.
        const double delivered = p->GetDouble("compcomp/vol.deliver", s, 1, s, s);
        EXPECT_NEAR(p->GetDouble("stepcomp/vol.fast", s, -1, -1, s), delivered / 1000.0 * c.bedVolumes, 1e-9);
    }
}

// Each chamber is judged against the permissible conductivity stored with it, as a line's step
// is; one still to be given its first value, or 0, follows from the permissible resistivity.
TEST(VecMultistepAdaptor, ChamberTakesItsStoredPermissibleConductivity)
{
    struct Case
    {
        double stored;
        bool marked;
        double expected;
    } const cases[] = {{0.5, false, 0.5}, {0.5, true, 0.25}, {0.0, false, 0.25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stored << " uS/cm, marked " << c.marked);
        auto p = HandSetVessel();
        p->SetPreCalculateConfigOptions();
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 3u);
        for (const auto& x : indices)
        {
            DetailData& r = p->Detail("step/wqws.info", x.step);
            r.SetValue(4.0);
            r.SetNeedsInit(false);
            DetailData& d = p->Detail("step/wqlf.info", x.step);
            d.SetValue(c.stored);
            d.SetNeedsInit(c.marked);
        }
        VECDesignAdaptor adaptor;
        const auto design = adaptor.CreateMSDesign(p.get(), indices, false);
        ASSERT_NE(design, nullptr);
        for (std::size_t i = 0; i < 3; ++i)
        {
            EXPECT_DOUBLE_EQ(design->GetSteps().at(i).config.conductivityReference, c.expected) << i;
            EXPECT_FALSE(p->Detail("step/wqlf.info", indices[i].step).NeedsInit()) << i;
        }
    }
}
