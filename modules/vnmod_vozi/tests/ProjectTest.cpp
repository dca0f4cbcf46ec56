// The closed-circuit project over the catalogue: its detail tree, a full design run with its
// cycle tables, power and costs, and save, reload and recalculation.

#include "VoziTestSupport.h"

#include <ModuleTestSupport.h>

#include <vnmod_vozi/VOZIDesignExport.h>
#include <vnmod_vozi/VOZIModule.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>
#include <vnproject/groups/PassData.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/XmlText.h>
#include <vnproject/groups/ROProjectData.h>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/xml/xml.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

TEST(VoziModule, PageFactoryNamesThePagesInOrder)
{
    VOZIModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected{"Water analysis", "Design", "Power consumption", "Post-treatment",
                                         "Cost calculations"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

TEST(VoziProject, NewProjectHasTheClosedCircuitTree)
{
    auto project = vozitest::NewProject();
    EXPECT_EQ(project->GetModuleType(), "VOZI");
    EXPECT_EQ(project->GetText("project/mtype"), "VOZI");
    EXPECT_EQ(project->GetText("project/prj.uuid").size(), 36u);
    EXPECT_EQ(project->GetLong("arrangement/feed.count"), 1);
    const ROProjectData* data = project->GetProjectData();
    for (long liquid : {0L, 1L, 2L, 3L, 20L})
        EXPECT_NE(data->GetLiquid(liquid), nullptr) << liquid;
    for (int stage : {0, 1, 2, 3})
        EXPECT_NO_THROW(project->GetLong("stage/element.count", 1, stage)) << stage;
    EXPECT_FALSE(project->GetText("stage/element.type", 1, 0).empty());
    // Loading gives the new project its identity and the user's defaults only: the design is
    // set up from the feed when the design page first opens, so nothing is calculated yet.
    EXPECT_EQ(project->GetLong("pass/ccd.cycle.count.rounded", 1), 0);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/ccd.volume.system", 1), 0.0);
    EXPECT_FALSE(project->GetBool("arrangement/calculated"));
    EXPECT_TRUE(project->NeedsInitialization());
    EXPECT_TRUE(project->GetActiveMessageTexts(99).empty());
}

// A new project is laid out with the catalogue's starting counts: every stage position of the
// pass with the starting elements per vessel, waters in mg/l, and the post-treatment slots
// before the first step (the permeate and the product) but no step yet.
TEST(VoziProject, ANewProjectStartsFromTheCataloguesCounts)
{
    auto project = vozitest::NewProject();
    EXPECT_EQ(project->GetLong("arrangement/pass.count"), std::lround(VOZIProject::Setting("pass.count.init")));
    EXPECT_EQ(project->GetLong("pass/stage.count", 1), std::lround(VOZIProject::Setting("stage.count.init")));
    const long elements = std::lround(VOZIProject::Setting("element.count.init"));
    for (int stage : {0, 1, 2, 3})
        EXPECT_EQ(project->GetLong("stage/element.count", 1, stage), elements) << "stage " << stage;
    EXPECT_EQ(project->GetLong("arrangement/treat.count"), 0);
    const ROProjectData* data = project->GetProjectData();
    for (long t : {-2L, -1L, 0L})
        EXPECT_NE(data->GetTreatment(t), nullptr) << "treatment " << t;
    EXPECT_EQ(data->GetTreatment(1), nullptr);
    for (long liquid : {0L, 1L, 2L, 3L, 20L})
        for (const char* key : {"liquid/na.unit", "liquid/hco3.unit", "liquid/co2.unit"})
            EXPECT_EQ(project->LiquidDetail(key, liquid).GetStringValue(), "mg/l") << key << " of liquid " << liquid;
}

// Laid out again (a stored project, a restored snapshot), the tree keeps the waters and stages
// the counts cover and starts the others from their defaults: the feeds beyond the feed count
// and the stages beyond the stage count.
TEST(VoziProject, ALaidOutAgainTreeKeepsWhatItsCountsCover)
{
    auto project = vozitest::NewProject();
    const double defaultPh = project->LiquidDetail("liquid/ph", 3).GetDoubleValue();
    const long defaultElements = std::lround(VOZIProject::Setting("element.count.init"));
    ASSERT_NE(defaultPh, 8.1);
    ASSERT_NE(defaultElements, 3);
    project->SetNumber("arrangement/feed.count", 2.0);
    project->SetNumber("arrangement/pass.count", 1.0);
    project->SetNumber("pass/stage.count", 1.0, 1);
    for (long liquid : {0L, 1L, 2L, 3L})
        project->LiquidDetail("liquid/ph", liquid).SetValue(8.1);
    for (int stage : {0, 1, 2, 3})
        project->SetNumber("stage/element.count", 3.0, 1, stage);

    project->AllocateArrangement(false);

    struct Case
    {
        long liquid;
        double ph;
    };
    for (const Case& c : {Case{0, 8.1}, Case{1, 8.1}, Case{2, 8.1}, Case{3, defaultPh}})
        EXPECT_DOUBLE_EQ(project->LiquidDetail("liquid/ph", c.liquid).GetDoubleValue(), c.ph) << "liquid " << c.liquid;
    const long elements[] = {3, 3, defaultElements, defaultElements};
    for (int stage : {0, 1, 2, 3})
        EXPECT_EQ(project->GetLong("stage/element.count", 1, stage), elements[stage]) << "stage " << stage;
}

// The project counts as specified once it has a number: blanks are no number.
TEST(VoziProject, ASpecificationNeedsAProjectNumber)
{
    auto project = vozitest::NewProject();
    for (const auto& [number, specified] : {std::pair<const char*, bool>{"", false}, {"   ", false}, {" 1", true}}) {
        project->Detail("project/prj.no").SetValue(wxString(number));
        EXPECT_EQ(project->CheckSpecification(), specified) << "'" << number << "'";
    }
}

TEST(VoziProject, CyclesOnlyGrow)
{
    auto project = vozitest::NewProject();
    project->AllocateCycles(1, 40);
    EXPECT_EQ(project->GetAllocatedCycles(), 40);
    project->AllocateCycles(1, 2);
    EXPECT_EQ(project->GetAllocatedCycles(), 2);
    EXPECT_NO_THROW(project->GetDouble("cycle/pressure.feed", 1, 140));
    EXPECT_NO_THROW(project->GetDouble("stream/tds", 1, 140, -1, 4));
    EXPECT_NO_THROW(project->GetDouble("elemcycle/flux.perm", 1, 140, 10));
}

// A literal key reaches the very detail the wide key reaches at every level of the tree, and a
// detail or tree part that is missing is named, whichever key form asked.
TEST(VoziProject, LiteralAndWideKeysReachTheSameDetailOrNameWhatIsMissing)
{
    auto project = vozitest::NewProject();
    // A sequence gives the tree its cycle groups.
    vozitest::EnterBrackishDesign(*project);
    project->CalculateClosedCircuitParameters(1);
    struct Case
    {
        const char* name;
        int pass, stage, element, stream;
    };
    const Case found[] = {{"project/mtype", -1, -1, -1, -1},       {"arrangement/feed.count", -1, -1, -1, -1},
                          {"pass/recovery.rate", 1, -1, -1, -1},   {"stream/tds", 1, -1, -1, 0},
                          {"stage/element.count", 1, 0, -1, -1},   {"stream/tds", 1, 0, -1, 3},
                          {"element/element.type", 1, 1, 2, -1},   {"stream/tds", 1, 1, 2, 4},
                          {"cycle/pressure.feed", 1, 101, -1, -1}, {"elemcycle/flux.perm", 1, 101, 3, -1}};
    for (const Case& c : found) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.pass) + "/" + std::to_string(c.stage) + "/" +
                     std::to_string(c.element) + "/" + std::to_string(c.stream));
        DetailData& literal = project->Detail(c.name, c.pass, c.stage, c.element, c.stream);
        DetailData& wide = project->Detail(wxString(c.name), c.pass, c.stage, c.element, c.stream);
        EXPECT_EQ(&literal, &wide);
        project->SetNumber(c.name, 0.5, c.pass, c.stage, c.element, c.stream);
        if (literal.IsDouble())
        {
            EXPECT_EQ(literal.GetDoubleValue(), 0.5);
        }
    }
    const Case missing[] = {{"pass/no.such.detail", 1, -1, -1, -1},
                            {"pass/recovery.rate", 9, -1, -1, -1},
                            {"stage/element.count", 1, 77, -1, -1},
                            {"element/element.type", 1, 1, 99, -1},
                            {"stream/tds", 1, 1, 2, 42}};
    for (const Case& c : missing) {
        SCOPED_TRACE(c.name);
        for (bool literal : {true, false}) {
            try {
                if (literal)
                    project->Detail(c.name, c.pass, c.stage, c.element, c.stream);
                else
                    project->Detail(wxString(c.name), c.pass, c.stage, c.element, c.stream);
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(std::string(c.name) + " is missing"), std::string::npos)
                    << e.what();
            }
        }
    }
    EXPECT_THROW(project->SetNumber("pass/no.such.detail", 1.0, 1), std::runtime_error);
}

class VoziDesign : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        vozitest::CalculateAll(*project);
    }
    std::unique_ptr<VOZIProject> project;
};

TEST_F(VoziDesign, WritesCycleTablesThatCloseOverEachCycle)
{
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    VOZIProject& p = *project;
    const long n = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GE(n, 3);
    const long vessels = p.GetLong("stage/vessel.count", 1, 0);
    double previousPressure = 0.0;
    for (int c = 1; c < n; ++c) {
        SCOPED_TRACE("cycle " + std::to_string(c));
        const int id = 101 + c; // cycle tables count from 1, the start-up plug flow first
        const double feed = p.GetDouble("cycle/flow.feed", 1, id) * vessels;
        const double concentrate = p.GetDouble("stream/flow", 1, id, -1, 3);
        const double permeate = p.GetDouble("stream/flow", 1, id, -1, 4);
        EXPECT_NEAR(feed, concentrate + permeate, 1e-6 * feed);
        EXPECT_NEAR(p.GetDouble("elemcycle/flow.feed", 1, id, 1) * vessels, feed, 1e-6 * feed);
        // Salt: what the stage feed of the cycle carries in leaves with the concentrate and the
        // permeate written into the table.
        const VOZICycleResult& record = p.GetDesign()->GetResults().GetCycle(c + 1);
        EXPECT_DOUBLE_EQ(p.GetDouble("stream/tds", 1, id, -1, 3), record.concentrate.tds);
        const double saltIn = record.feed.flowRate * record.feed.tds;
        const double saltOut = concentrate * p.GetDouble("stream/tds", 1, id, -1, 3) +
                               permeate * p.GetDouble("stream/tds", 1, id, -1, 4);
        EXPECT_NEAR(saltOut, saltIn, 0.01 * saltIn);
        const double pressure = p.GetDouble("cycle/pressure.feed", 1, id);
        EXPECT_GT(pressure, previousPressure);
        previousPressure = pressure;
    }
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/cc.max.pressure.feed", 1), previousPressure);
    EXPECT_NEAR(p.GetDouble("arrangement/recovery.rate"), 90.0, 1e-6);
    EXPECT_NEAR(p.GetDouble("pass/flow.total", 1), 20.0, 1e-9);
    EXPECT_EQ(p.GetText("project/element.list"), "BW element 8-400:24");
}

// Streams and cycle tables are written in one walk of their lists: a list that lacks some keys
// (an older project) or holds others gets exactly the keys it holds, each with its own value,
// as an untouched list of a second calculation of the same design has them.
TEST_F(VoziDesign, ListsLackingOrAddingKeysGetEachKeyTheyHoldWithItsOwnValue)
{
    auto reference = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*reference);
    vozitest::CalculateAll(*reference);
    const auto listOf = [](VOZIProject& p, long stage, long element, long stream) {
        PassData* pass = p.GetProjectData()->GetPass(1);
        DetailList* list = pass ? pass->FindStreamDetails(stage, element, stream) : nullptr;
        if (!list)
            throw std::runtime_error("no list");
        return list;
    };
    const auto keysOf = [](const DetailList& list) {
        std::vector<wxString> keys;
        for (const auto& [key, detail] : list)
            keys.push_back(key);
        return keys;
    };
    const Liquid storedBefore = project->LoadStream(1, 102, -1, 3);
    DetailList& stream = *listOf(*project, 102, -1, 3);
    const std::vector<wxString> keys = keysOf(stream);
    ASSERT_GT(keys.size(), 10u);
    // The first and the last key of the list and one between go; three others come in.
    const std::vector<wxString> removed{keys.front(), keys.back(), "stream/tds"};
    for (const wxString& key : removed)
        ASSERT_TRUE(stream.RemoveDetail(key)) << key;
    const std::vector<wxString> added{"stream/aa.extra", "stream/ph.extra", "stream/zz.extra"};
    for (const wxString& key : added) {
        DetailData extra("stream", key.AfterFirst('/'), "double", "");
        extra.SetValue(0.25);
        ASSERT_TRUE(stream.AddDetail(key, extra));
    }
    // A stream read from the list reads 0 for the key it lacks and the rest as stored.
    const Liquid stored = project->LoadStream(1, 102, -1, 3);
    EXPECT_EQ(stored.tds, 0.0);
    EXPECT_EQ(stored.flowRate, storedBefore.flowRate);
    EXPECT_EQ(stored.meql.cl.value, storedBefore.meql.cl.value);
    EXPECT_EQ(stored.mgl.so4.value, storedBefore.mgl.so4.value);

    project->SetNumber("pass/recovery.rate", 88.0, 1);
    reference->SetNumber("pass/recovery.rate", 88.0, 1);
    for (VOZIProject* p : {project.get(), reference.get()}) {
        p->CalculateClosedCircuitParameters(1);
        ASSERT_TRUE(p->CalculatePass(1, true));
    }
    const DetailList& expected = *listOf(*reference, 102, -1, 3);
    for (const wxString& key : keys) {
        SCOPED_TRACE(key.utf8_string());
        const DetailData* d = stream.TryGetDetail(key);
        if (std::find(removed.begin(), removed.end(), key) != removed.end()) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetValueAsString(), expected.TryGetDetail(key)->GetValueAsString());
        EXPECT_EQ(d->GetRangeFlag(), expected.TryGetDetail(key)->GetRangeFlag());
    }
    for (const wxString& key : added)
        EXPECT_EQ(stream.TryGetDetail(key)->GetDoubleValue(), 0.25) << key;

    // A cycle table's element row that lacks a figure is named like any missing detail.
    PassData* pass = project->GetProjectData()->GetPass(1);
    ASSERT_TRUE(pass->GetStage(103)->GetElement(2)->GetDetails().RemoveDetail("elemcycle/tds.perm"));
    try {
        project->CalculatePass(1, true);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("elemcycle/tds.perm is missing pass 1 stage 103 element 2"),
                  std::string::npos)
            << e.what();
    }
}

// The raw water blended into the permeate counts only while blending is on: switched off, the
// flow entered for it stays in its field but the plant neither delivers it nor draws it, so the
// product flow handed on, the overall recovery and the raw-water cost are those of the permeate.
TEST_F(VoziDesign, AnEnteredBlendingFlowCountsOnlyWhileBlendingIsOn)
{
    VOZIProject& p = *project;
    const double permeate = p.GetDouble("pass/flow.perm", 1);
    const double feed = p.GetDouble("pass/flow.feed", 1);
    const double supplyPrice = p.GetDouble("cost/cost.supply.oper");
    ASSERT_GT(supplyPrice, 0.0);
    struct Case
    {
        bool blending;
        double entered, blended;
    };
    for (const Case& c : {Case{false, 0.0, 0.0}, Case{false, 5.0, 0.0}, Case{true, 5.0, 5.0}}) {
        SCOPED_TRACE(::testing::Message() << (c.blending ? "blending " : "no blending ") << c.entered);
        p.Detail("pass/blending.perm", 1).SetValue(c.blending);
        p.SetNumber("pass/blending.perm.flow", c.entered, 1);
        ASSERT_TRUE(p.CalculatePass(1, true)) << p.GetDesignFailureReason();
        p.CalculateCost();
        EXPECT_DOUBLE_EQ(p.GetDouble("pass/blending.perm.flow", 1), c.entered);
        EXPECT_NEAR(p.GetProductWaterFlow(), permeate + c.blended, 1e-6);
        EXPECT_NEAR(p.GetDouble("pass/flow.total", 1), permeate + c.blended, 1e-6);
        EXPECT_NEAR(p.GetDouble("arrangement/recovery.rate"), (permeate + c.blended) / (feed + c.blended) * 100.0,
                    1e-6);
        EXPECT_NEAR(p.GetDouble("cost/cost.supply.total"), supplyPrice * (feed + c.blended), 1e-6);
    }
}

TEST_F(VoziDesign, PowerAndCostsAreFiniteAndPositive)
{
    VOZIProject& p = *project;
    const double energy = p.GetDouble("project/power.consumpt");
    EXPECT_GT(energy, 0.1);
    EXPECT_LT(energy, 2.0);
    EXPECT_GT(p.GetDouble("pass/erd.bp.motor.load", 1), 0.0);
    EXPECT_NEAR(p.GetDouble("pass/hpp.flow.pump.pf", 1), 1.1 * p.GetDouble("pass/hpp.flow.pump", 1), 1e-9);
    EXPECT_TRUE(p.GetCalculationNotes().empty());
    for (const char* name : {"cost/cost.npv", "cost/cost.product.total", "cost/savings.volume", "cost/op.water.cost"})
        EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
    // Maintenance and contingency factors are percentages: the operating cost of a small brackish
    // plant stays at a few currency units per m3.
    EXPECT_GT(p.GetDouble("cost/cost.product.oper"), 0.1);
    EXPECT_LT(p.GetDouble("cost/cost.product.oper"), 5.0);
    // 90 % instead of the conventional 75 %: less concentrate to discard.
    EXPECT_GT(p.GetDouble("cost/savings.volume"), 0.0);
}

// The pressure of the loop rises through the cycle: the discharge pressure shown for the
// high-pressure pump is its mean over the closed-circuit phase, which is what the energy is
// drawn at, while the motor must deliver the highest feed pressure of the cycle and is sized
// for it.
TEST_F(VoziDesign, HighPressurePumpMotorIsSizedForTheHighestFeedPressure)
{
    VOZIProject& p = *project;
    const double additional = p.GetDouble("pass/hpp.pressure.additional", 1);
    const double highest = p.GetDouble("pass/cc.max.pressure.feed", 1);
    const double mean = p.GetDouble("pass/cc.avg.pressure.feed", 1);
    ASSERT_GT(highest, mean);
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/hpp.pressure.discharge", 1), mean + additional);
    const double flow = p.GetDouble("pass/hpp.flow.pump", 1);
    const double suction = p.GetDouble("pass/hpp.pressure.suction", 1);
    const double efficiencies =
        p.GetDouble("pass/hpp.efficiency.pump", 1) / 100.0 * p.GetDouble("pass/hpp.efficiency.motor", 1) / 100.0;
    const double sizedForHighest = (highest + additional - suction) * flow / (3600.0 * efficiencies);
    EXPECT_NEAR(p.GetDouble("pass/hpp.motor.load", 1), sizedForHighest, 1e-9 * sizedForHighest);
    // At the mean pressure the motor would be too small for the end of the cycle.
    EXPECT_GT(sizedForHighest, (mean + additional - suction) * flow / (3600.0 * efficiencies));
}

TEST_F(VoziDesign, ZeroEfficienciesAndFlowsGiveNotesNeverInfinities)
{
    VOZIProject& p = *project;
    p.SetNumber("pass/hpp.efficiency.motor", 0.0, 1);
    p.SetNumber("cost/op.membrane.life.time", 0.0);
    p.SetNumber("pass/flow.total", 0.0, 1);
    p.CalculatePower();
    p.CalculateCost();
    EXPECT_GE(p.GetCalculationNotes().size(), 3u);
    for (const char* name : {"project/power.consumpt", "project/power.total", "cost/op.water.cost",
                             "cost/op.membranes.cost", "cost/cost.product.total"})
        EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
    EXPECT_TRUE(std::isfinite(p.GetDouble("pass/hpp.motor.load", 1)));
}

TEST_F(VoziDesign, SaveReloadAndRecalculateAreIdentical)
{
    VOZIProject& p = *project;
    const char* const passNames[] = {"pass/pressure.feed",   "pass/cc.max.pressure.feed", "pass/cc.avg.pressure.feed",
                                     "pass/ccd.cycle.count", "pass/ccd.time.cc",          "pass/flux.perm.avg"};
    std::vector<double> before;
    for (const char* name : passNames)
        before.push_back(p.GetDouble(name, 1));
    const long n = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    std::vector<double> cycles;
    for (int c = 0; c < n; ++c)
        cycles.push_back(p.GetDouble("cycle/pressure.feed", 1, 101 + c));
    const double productTds = p.GetDouble("stream/tds", 1, -1, -1, 5);
    const double energy = p.GetDouble("project/power.consumpt");
    const long flags1 = p.GetLong("project/msg.flags.1");
    const long flags2 = p.GetLong("project/msg.flags.2");
    ASSERT_TRUE(p.Save());
    const int id = p.GetProjectId();
    ASSERT_GT(id, 0);

    VOZIProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reloaded.Load());
    const auto compare = [&](const char* when) {
        SCOPED_TRACE(when);
        for (size_t i = 0; i < std::size(passNames); ++i)
            EXPECT_DOUBLE_EQ(reloaded.GetDouble(passNames[i], 1), before[i]) << passNames[i];
        ASSERT_EQ(reloaded.GetLong("pass/ccd.cycle.count.rounded", 1), n);
        for (int c = 0; c < n; ++c)
            EXPECT_DOUBLE_EQ(reloaded.GetDouble("cycle/pressure.feed", 1, 101 + c), cycles[static_cast<size_t>(c)]);
        EXPECT_DOUBLE_EQ(reloaded.GetDouble("stream/tds", 1, -1, -1, 5), productTds);
        EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/power.consumpt"), energy);
        EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), flags1);
        EXPECT_EQ(reloaded.GetLong("project/msg.flags.2"), flags2);
    };
    compare("reloaded");
    vozitest::CalculateAll(reloaded);
    compare("recalculated");
}

// A stored project naming element types the catalogue no longer holds opens with the type a new
// design of the feed takes in their place, wherever the design reads a type: the pass, its stages
// and the element groups of a stage's own vessel configuration. The types the catalogue holds
// stay, and the reopened design runs.
TEST_F(VoziDesign, StoredElementTypesTheCatalogueLacksGiveWayToTheFeedsDefault)
{
    VOZIProject& p = *project;
    const std::string held = p.GetText("stage/element.type", 1, 0);
    p.Detail("stage/vessel.config", 1, 0).SetValue(true);
    p.SetNumber("stage/vessel.element.types", 2, 1, 0);
    p.SetNumber("stage/vessel.element.count.1", 4, 1, 0);
    p.SetNumber("stage/vessel.element.count.2", 2, 1, 0);
    p.Detail("stage/vessel.element.type.2", 1, 0).SetValue(wxString::FromUTF8(held));
    struct Case
    {
        const char* detail;
        int stage; // -1: a pass detail
        bool lacking;
    };
    const Case cases[] = {
        {"pass/element.type", -1, true},
        {"stage/element.type", 0, true},
        {"stage/element.type", 1, true},
        {"stage/vessel.element.type.1", 0, true},
        {"stage/vessel.element.type.2", 0, false},
    };
    const auto type = [](VOZIProject& q, const Case& c) -> DetailData& {
        return c.stage < 0 ? q.Detail(c.detail, 1) : q.Detail(c.detail, 1, c.stage);
    };
    for (const Case& c : cases)
        if (c.lacking)
            type(p, c).SetValue(wxString("No such element"));
    ASSERT_TRUE(p.Save());

    VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    // The feed's default type, of the plain or the low-flow kind as the plant's permeate flow asks.
    const std::string standIn = reopened.GetText("pass/element.type", 1);
    const double tds = reopened.LiquidDetail("liquid/tds", 0).GetDoubleValue();
    ASSERT_TRUE(standIn == VOZIProject::GetDefaultMembraneType("WT_BRACKISH", tds, false) ||
                standIn == VOZIProject::GetDefaultMembraneType("WT_BRACKISH", tds, true))
        << standIn;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.detail) + " of stage " + std::to_string(c.stage));
        EXPECT_EQ(type(reopened, c).GetStdStringValue(), c.lacking ? standIn : held);
        EXPECT_EQ(type(reopened, c).HasChanged(), c.lacking);
    }
    EXPECT_NO_THROW(vozitest::CalculateAll(reopened));
}

// A calculated project whose element type the catalogue no longer holds opens with the stand-in
// type; its stored results came from the old element, so the design runs again as the design
// page opens, and the results then name the element the inputs show.
TEST_F(VoziDesign, AStandInElementTypeIsDesignedAgainWhenTheDesignPageOpens)
{
    VOZIProject& p = *project;
    p.Detail("arrangement/calculated").SetValue(true); // as the design page marks a run
    p.Detail("pass/element.type", 1).SetValue(wxString("No such element"));
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("No such element"));
    // The stored results as the old element gave them.
    p.Detail("project/element.list").SetValue(wxString("No such element:4"));
    ASSERT_TRUE(p.Save());

    VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    const std::string standIn = reopened.GetText("stage/element.type", 1, 0);
    ASSERT_NE(standIn, "No such element");
    EXPECT_TRUE(reopened.GetBool("arrangement/recalculate"));
    reopened.InitializeDesign(false); // a design the page has shown before
    EXPECT_TRUE(reopened.IsDesignValid()) << reopened.GetDesignFailureReason();
    const std::string list = reopened.GetText("project/element.list");
    EXPECT_EQ(list.find("No such element"), std::string::npos) << list;
    EXPECT_NE(list.find(standIn), std::string::npos) << list;
}

// Only a stand-in in a calculated design asks for the design to run again: a calculated design
// whose types the catalogue holds opens with its stored results, and one not yet calculated has
// no results to renew. None of them is marked changed by the opening.
TEST_F(VoziDesign, OnlyAStandInInACalculatedDesignAsksForARunOnOpening)
{
    struct Case
    {
        const char* name;
        bool calculated, lacking;
        bool recalculate;
    };
    const Case cases[] = {
        {"held, calculated", true, false, false},
        {"held, not calculated", false, false, false},
        {"lacking, not calculated", false, true, false},
        {"lacking, calculated", true, true, true},
    };
    VOZIProject& p = *project;
    const wxString held = p.Detail("stage/element.type", 1, 0).GetStringValue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.Detail("arrangement/calculated").SetValue(c.calculated);
        p.Detail("arrangement/recalculate").SetValue(false);
        p.Detail("stage/element.type", 1, 0).SetValue(c.lacking ? wxString("No such element") : held);
        ASSERT_TRUE(p.Save());

        VOZIProject reopened(100, 1, 1, p.GetProjectId(), false, LoggerRef());
        reopened.GetProjectData()->SetModuleType("VOZI");
        ASSERT_TRUE(reopened.Load());
        const std::string type = reopened.GetText("stage/element.type", 1, 0);
        if (c.lacking)
            EXPECT_NE(type, "No such element");
        else
            EXPECT_EQ(type, held.utf8_string());
        EXPECT_EQ(reopened.GetBool("arrangement/recalculate"), c.recalculate);
        EXPECT_FALSE(reopened.GetChanged());
    }
}

// The calculated project's stored text, written straight from its data, is byte for byte what
// the library's writer writes of the project's full node tree.
TEST_F(VoziDesign, TheStoredTextIsTheLibraryWritersTextOfTheFullTree)
{
    ProjectData& data = *project->GetProjectData();
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    data.Save(doc.GetRoot(), false);
    wxMemoryOutputStream library;
    ASSERT_TRUE(doc.Save(library, 2));
    std::string expected(library.GetLength(), '\0');
    library.CopyTo(expected.data(), expected.size());

    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));
    wxMemoryInputStream compressed(snapshot.GetOutputStreamBuffer()->GetBufferStart(), snapshot.GetLength());
    wxZlibInputStream zlib(compressed, wxZLIB_ZLIB);
    std::string text;
    char buffer[65536];
    while (zlib.Read(buffer, sizeof buffer).LastRead() > 0)
        text.append(buffer, zlib.LastRead());
    ASSERT_GT(expected.size(), 100000u);
    EXPECT_TRUE(text == expected) << "sizes " << text.size() << " and " << expected.size();

    // Read back by the project's own reader, the text fills a fresh tree as the XML reader's
    // nodes do.
    const std::unique_ptr<wxXmlDocument> straight =
        xmltext::ReadWrittenDocument(std::make_shared<const std::string>(text));
    ASSERT_NE(straight, nullptr);
    wxXmlDocument reference;
    wxString problem;
    ASSERT_TRUE(bounded_input::LoadXml(reference, text.data(), text.size(), problem));
    const auto reloaded = [&](const wxXmlDocument& read) {
        std::unique_ptr<ROProjectData> tree = project->AllocateDesign();
        EXPECT_TRUE(tree->Load(read.GetRoot()->GetChildren()));
        wxXmlDocument again;
        again.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
        tree->Save(again.GetRoot(), false);
        wxMemoryOutputStream out;
        EXPECT_TRUE(again.Save(out, 2));
        std::string bytes(out.GetLength(), '\0');
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    const std::string fromNodes = reloaded(reference);
    EXPECT_TRUE(reloaded(*straight) == fromNodes);
    EXPECT_TRUE(fromNodes == expected);
}

TEST_F(VoziDesign, SnapshotRoundTripAndAnUnreadableSnapshot)
{
    VOZIProject& p = *project;
    wxMemoryOutputStream snapshot;
    p.SaveDesignToMemory(snapshot);
    const double pressure = p.GetDouble("pass/pressure.feed", 1);
    p.SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(p);
    EXPECT_NE(p.GetDouble("pass/pressure.feed", 1), pressure);
    ASSERT_TRUE(p.LoadDesignFromMemory(snapshot));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/pressure.feed", 1), pressure);
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/recovery.rate", 1), 90.0);

    wxMemoryOutputStream garbage;
    garbage.Write("not a project", 13);
    EXPECT_FALSE(p.LoadDesignFromMemory(garbage));
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/pressure.feed", 1), pressure);
}

// The project document of a tree (as the project database would store it), uncompressed.
std::string DocumentOf(VOZIProject& p)
{
    wxMemoryOutputStream out;
    p.GetProjectData()->SaveToMemory(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxZlibInputStream zlib(in);
    std::string text;
    char block[4096];
    while (zlib.Read(block, sizeof block).LastRead() > 0)
        text.append(block, zlib.LastRead());
    return text;
}

// Where two documents part, with some text of each around it; empty when they are the same.
std::string Difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const std::size_t from = i > 200 ? i - 200 : 0;
    return "at " + std::to_string(i) + ":\n" + a.substr(from, 300) + "\n---\n" + b.substr(from, 300);
}

// A snapshot restores what restoring the same state from the project document restores: two
// projects go the same way, one keeps the snapshot, the other the document, both are changed
// and recalculated, then restored. Only the snapshot keeps every bit of the numbers.
TEST(VoziSnapshot, RestoresWhatTheProjectDocumentRestores)
{
    using Step = void (*)(VOZIProject&);
    struct Case
    {
        const char* name;
        Step beforeSnapshot;
        Step beforeRestore;
        bool takesDocument; // the tree cannot take the snapshot's values as they are
    };
    const Case cases[] = {
        {"calculated design", [](VOZIProject&) {}, [](VOZIProject&) {}, false},
        {"title over two lines", [](VOZIProject& p) { p.Detail("project/prj.title").SetValueFromString("a\nb\tc"); },
         [](VOZIProject&) {}, false},
        {"title with a vertical tab",
         [](VOZIProject& p) { p.Detail("project/prj.title").SetValueFromString("a\vb"); }, [](VOZIProject&) {}, true},
        {"a number that is not computable", [](VOZIProject& p) { p.Detail("stream/tds", 1, -1, -1, 5).SetNotComputable(); },
         [](VOZIProject&) {}, false},
        {"a key the tree has lost", [](VOZIProject&) {},
         [](VOZIProject& p) { p.GetProjectData()->GetDetails().RemoveDetail("project/power.consumpt"); }, true},
        {"a pass the tree has lost", [](VOZIProject&) {}, [](VOZIProject& p) { p.GetProjectData()->DeletePass(1); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = vozitest::NewProject();
        auto b = vozitest::NewProject();
        for (VOZIProject* p : {a.get(), b.get()}) {
            p->Detail("project/prj.uuid").SetValue(wxString("9F0D1C52-0000-4000-8000-000000000001"));
            vozitest::EnterBrackishDesign(*p);
            vozitest::CalculateAll(*p);
            c.beforeSnapshot(*p);
        }
        const double pressure = a->GetDouble("pass/pressure.feed", 1);
        const long flags = a->GetLong("project/msg.flags.1");
        wxMemoryOutputStream snapshot;
        a->SaveDesignToMemory(snapshot);
        wxMemoryOutputStream unused; // the same message flags and header as the snapshot
        b->SaveDesignToMemory(unused);
        wxMemoryOutputStream document;
        b->GetProjectData()->SaveToMemory(document);

        for (VOZIProject* p : {a.get(), b.get()}) {
            p->SetNumber("pass/recovery.rate", 85.0, 1);
            vozitest::CalculateAll(*p);
            c.beforeRestore(*p);
        }
        ASSERT_TRUE(a->LoadDesignFromMemory(snapshot));
        ASSERT_TRUE(b->LoadDesignFromMemory(document));
        EXPECT_EQ(Difference(DocumentOf(*a), DocumentOf(*b)), "");
        EXPECT_EQ(a->GetLong("project/msg.flags.1"), flags);
        if (!c.takesDocument) {
            EXPECT_EQ(a->GetDouble("pass/pressure.feed", 1), pressure);
        }
        EXPECT_NEAR(b->GetDouble("pass/pressure.feed", 1), pressure, 1e-12 * pressure);
    }
}

TEST_F(VoziDesign, ADamagedSnapshotLeavesTheProjectAsItWas)
{
    wxMemoryOutputStream snapshot;
    project->SaveDesignToMemory(snapshot);
    std::string bytes(snapshot.GetLength(), '\0');
    snapshot.CopyTo(bytes.data(), bytes.size());
    project->SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(*project);
    const std::string before = DocumentOf(*project);
    for (std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t{9}}) {
        wxMemoryOutputStream damaged;
        damaged.Write(bytes.data(), cut);
        EXPECT_FALSE(project->LoadDesignFromMemory(damaged)) << cut;
        EXPECT_EQ(Difference(DocumentOf(*project), before), "") << cut;
    }
    wxMemoryOutputStream whole;
    whole.Write(bytes.data(), bytes.size());
    EXPECT_TRUE(project->LoadDesignFromMemory(whole));
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/recovery.rate", 1), 90.0);
}

TEST_F(VoziDesign, UnusableInputIsRefusedWithAReason)
{
    VOZIProject& p = *project;
    struct Case
    {
        const char* name;
        double value;
    };
    const Case cases[] = {{"pass/recovery.rate", 100.0}, {"pass/ccd.recovery.cc", 0.0}, {"pass/ccd.recovery.pf", 100.0},
                          {"stage/vessel.count", 0.0}};
    for (const Case& c : cases) {
        auto fresh = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*fresh);
        const int stage = std::string(c.name).rfind("stage/", 0) == 0 ? 0 : -1;
        fresh->SetNumber(c.name, c.value, 1, stage);
        EXPECT_THROW(fresh->CalculateClosedCircuitParameters(1), std::invalid_argument) << c.name;
    }
    // A frozen feed reaches the run only through a temperature of 0 °C: the run refuses it.
    p.SetNumber("pass/temperature", 0.0, 1);
    p.CalculateDesign();
    EXPECT_FALSE(p.IsDesignValid());
    EXPECT_NE(p.GetDesignFailureReason().find("0 °C"), std::string::npos);
    EXPECT_TRUE(p.IsMessageActive(MSG_DESIGN_CALCULATION_FAILED));
}

TEST_F(VoziDesign, MessageFlagsRoundTripAndGroupsListInTheirOrder)
{
    VOZIProject& p = *project;
    p.ResetMessages(0);
    p.SetMessage(true, MSG_ELEMENT_DISCONTINUED_1);
    p.SetMessage(true, MSG_DESIGN_FEED_FLOW_PER_VESSEL);
    const auto texts = p.GetActiveMessageTexts(MSGGROUP_DESIGN);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Feed flow rate per pressure vessel"), std::string::npos);
    p.SetMessage(true, MSG_ANALYSIS_TOC);
    ASSERT_TRUE(p.Save());
    // Id 32 is bit 29 of the first word.
    EXPECT_EQ(p.GetLong("project/msg.flags.1") & (1L << 29), 1L << 29);
    // The design reset clears group 3, which lists the element notices too; analysis stays.
    p.ResetMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ANALYSIS_TOC));
    EXPECT_FALSE(p.IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_FALSE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_1));
    // Id 41, the 39th record, is bit 6 of the second word.
    p.SetMessage(true, MSG_ELEMENT_TO_BE_DISCONTINUED);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.GetLong("project/msg.flags.2"), 64);
}

TEST_F(VoziDesign, SaturatedConcentrateRaisesTheSaturationMessage)
{
    // Ten times the feed's hardness and alkalinity: the loop's concentrate is over-saturated with
    // calcite, and the design says so.
    EXPECT_GT(project->GetDouble("stream/lsi", 1, 101 + 17, -1, 3), 0.0);
    EXPECT_TRUE(project->IsMessageActive(MSG_DESIGN_SATURATION));
}

// The largest concentration polarisation of the pass and of its stage is the general setting of
// the module: a row the catalogue holds for the pass's water type does not replace it.
TEST_F(VoziDesign, MaximumBetaIsTheGeneralSetting)
{
    VOZIProject& p = *project;
    const struct {
        const char* water;
        const char* key;
    } cases[] = {{"WT_PERMEATE", "beta.max.2"}, {"WT_BRACKISH", "beta.max.1"}};
    for (const auto& c : cases) {
        const double general = VOZIProject::Setting(c.key);
        // The water type's own row made different from the general one (1.4 becomes 1.45), and
        // put back after.
        const std::string row = std::string(" WHERE mtype = 'VOZI' AND vname = '") + c.key + "' AND processid = '" +
                                c.water + "' AND resin = '-' AND regid = '-'";
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = vdefault || '5'" + row);
        p.Detail("pass/water.type", 1).SetValue(wxString(c.water));
        const double ownRow = VOZIProject::Setting(c.key, c.water);
        const double pass = p.CreatePassConfig().betaMax;
        const double stage = p.CreateStageConfig(1, 0).betaMax;
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = substr(vdefault, 1, length(vdefault) - 1)" +
                                          row);
        ASSERT_NE(ownRow, general) << c.water;
        EXPECT_DOUBLE_EQ(pass, general) << c.water;
        EXPECT_DOUBLE_EQ(stage, general) << c.water;
    }
}

// Type texts, reference types and chemicals select by their exact text: a differently cased one
// is another text ("bp" is no booster, "wt_permeate" no permeate, "Seawater" no seawater
// reference, "hcl" not hydrochloric acid).
TEST_F(VoziDesign, TypeTextsAreMatchedExactly)
{
    VOZIProject& p = *project;
    p.Detail("pass/erd.type", 1).SetValue(wxString("BP"));
    EXPECT_TRUE(p.CreateStageConfig(1, 0).boosterInstalled);
    p.Detail("pass/erd.type", 1).SetValue(wxString("bp"));
    EXPECT_FALSE(p.CreateStageConfig(1, 0).boosterInstalled);
    p.Detail("pass/water.type", 1).SetValue(wxString("WT_PERMEATE"));
    EXPECT_DOUBLE_EQ(p.CreateStageConfig(1, 0).betaMax, VOZIProject::Setting("beta.max.2"));
    p.Detail("pass/water.type", 1).SetValue(wxString("wt_permeate"));
    EXPECT_DOUBLE_EQ(p.CreateStageConfig(1, 0).betaMax, VOZIProject::Setting("beta.max.1"));
    ASSERT_NE(VOZIProject::Setting("beta.max.1"), VOZIProject::Setting("beta.max.2"));

    const auto pumpsCost = [&](const char* reference) {
        p.Detail("cost/ref.type").SetValue(wxString(reference));
        p.CalculateCost();
        return p.GetDouble("cost/cc.pumps.cost");
    };
    const double seawater = pumpsCost("SEAWATER");
    const double brackish = pumpsCost("BRACKISH");
    ASSERT_NE(seawater, brackish);
    EXPECT_DOUBLE_EQ(pumpsCost("Seawater"), brackish) << "mixed case takes the brackish exponent";

    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("HCl"), VOZIProject::Setting("price.init.hcl"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("H2SO4"), VOZIProject::Setting("price.init.h2so4"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("hcl"), VOZIProject::Setting("price.init.naoh"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("NaOH"), VOZIProject::Setting("price.init.naoh"));
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.naoh"));
}

// A second pass's chemical takes its own catalogue price when it is one of the three the
// catalogue prices, and otherwise the price the first pass's chemical took (the alkali's when
// the first pass doses nothing); names are matched exactly.
TEST_F(VoziDesign, TheSecondPassChemicalIsPricedByItsNameOrAsTheFirstPass)
{
    VOZIProject& p = *project;
    ROProjectData* data = p.GetProjectData();
    ASSERT_NE(data, nullptr);
    const PassData first = *data->GetPass(1);
    *data->InsertPass(2) = first;
    p.Detail("arrangement/pass.count").SetValue(2L);
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.h2so4"));
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.naoh"));
    struct Case {
        const char* firstChemical; // empty: the first pass doses nothing
        const char* secondChemical;
        const char* expectedPrice;
    };
    const Case cases[] = {
        {"HCl", "Citric acid", "price.init.hcl"},
        {"H2SO4", "Citric acid", "price.init.h2so4"},
        {"", "Citric acid", "price.init.naoh"},
        {"HCl", "hcl", "price.init.hcl"},
        {"H2SO4", "hcl", "price.init.h2so4"},
        {"HCl", "H2SO4", "price.init.h2so4"},
        {"H2SO4", "NaOH", "price.init.naoh"},
        {"NaOH", "HCl", "price.init.hcl"},
    };
    for (const Case& c : cases) {
        const std::string firstChemical = c.firstChemical;
        p.Detail("pass/adjust.ph", 1).SetValue(!firstChemical.empty());
        p.Detail("pass/chemical", 1).SetValue(wxString(c.firstChemical));
        p.Detail("pass/adjust.ph", 2).SetValue(true);
        p.Detail("pass/chemical", 2).SetValue(wxString(c.secondChemical));
        // A chemical not priced before takes its default price.
        p.Detail("cost/pre.chemical.pass2").SetValue(wxString());
        p.TakeCostQuantities();
        EXPECT_EQ(p.Detail("cost/pre.chemical.pass2").GetStringValue(), wxString(c.secondChemical));
        EXPECT_DOUBLE_EQ(p.GetDouble("cost/pre.price.pass2"), VOZIProject::Setting(c.expectedPrice))
            << "first " << c.firstChemical << ", second " << c.secondChemical;
    }
}

// The design quantities of the costs: the power consumption first, then the chemicals. A
// catalogue without the auxiliary power share stops the update (naming the setting) before the
// chemicals of the pre-treatment change.
TEST_F(VoziDesign, CostQuantitiesTakeThePowerBeforeTheChemicals)
{
    VOZIProject& p = *project;
    p.Detail("cost/ref.type").SetValue(wxString("BRACKISH"));
    p.Detail("pass/adjust.ph", 1).SetValue(true);
    p.Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    p.Detail("cost/pre.chemical.pass1").SetValue(wxString());
    const std::string hide = "UPDATE settings SET vname = 'power.aux.factor.bw.hidden' WHERE mtype = 'VOZI' AND "
                             "vname = 'power.aux.factor.bw'";
    const std::string show = "UPDATE settings SET vname = 'power.aux.factor.bw' WHERE mtype = 'VOZI' AND "
                             "vname = 'power.aux.factor.bw.hidden'";
    moduletest::ChangeMasterCatalogue(hide);
    std::string reason;
    try {
        p.TakeCostQuantities();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    moduletest::ChangeMasterCatalogue(show);
    EXPECT_NE(reason.find("power.aux.factor.bw"), std::string::npos) << reason;
    EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString());
    // With the setting the chemicals follow.
    p.TakeCostQuantities();
    EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString("HCl"));
}

// The pass chemicals' prices come from one set of three catalogue prices, all read whichever
// chemical the passes dose: a catalogue lacking one is named even when no pass doses it.
TEST_F(VoziDesign, ThePassChemicalsReadAllThreeCataloguePrices)
{
    VOZIProject& p = *project;
    p.Detail("cost/ref.type").SetValue(wxString("BRACKISH"));
    struct Case {
        const char* dosed; // empty: the pass has no pH adjustment
        const char* hidden;
    } cases[] = {{"HCl", "price.init.h2so4"}, {"HCl", "price.init.naoh"}, {"H2SO4", "price.init.hcl"},
                 {"", "price.init.hcl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dosed) + " without " + c.hidden);
        p.Detail("pass/adjust.ph", 1).SetValue(std::string(c.dosed) != "");
        p.Detail("pass/chemical", 1).SetValue(wxString(c.dosed));
        const std::string name(c.hidden);
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + name + ".hidden' WHERE mtype = 'VOZI' AND "
                                          "vname = '" + name + "'");
        std::string reason;
        try {
            p.TakeCostQuantities();
        } catch (const std::exception& e) {
            reason = e.what();
        }
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + name + "' WHERE mtype = 'VOZI' AND "
                                          "vname = '" + name + ".hidden'");
        EXPECT_NE(reason.find(name), std::string::npos) << reason;
        p.TakeCostQuantities();
        EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString(c.dosed));
    }
}

TEST_F(VoziDesign, ScalingOfAFeedAndItsRefusals)
{
    VOZIProject& p = *project;
    p.LiquidDetail("liquid/tds", 1).SetValue(1700.0);
    p.LiquidDetail("scaling/recovery.rate", 1).SetValue(90.0);
    p.LiquidDetail("scaling/salt.passage", 1).SetValue(1.0);
    p.LiquidDetail("scaling/temperature", 1).SetValue(25.0);
    p.LiquidDetail("scaling/ph.adjusted", 1).SetValue(7.6);
    p.LiquidDetail("scaling/chemical", 1).SetValue(wxString(""));
    p.CalculateScaling(1);
    EXPECT_GT(p.LiquidDetail("scaling/lsi", 1).GetDoubleValue(), 0.0);
    EXPECT_GT(p.LiquidDetail("scaling/sio2", 1).GetDoubleValue(), 50.0);
    EXPECT_DOUBLE_EQ(p.LiquidDetail("scaling/lsi", 2).GetDoubleValue(), 0.0); // only liquid 1 written
    p.LiquidDetail("scaling/temperature", 1).SetValue(0.0);
    EXPECT_THROW(p.CalculateScaling(1), std::invalid_argument);
    p.LiquidDetail("scaling/temperature", 1).SetValue(25.0);
    p.LiquidDetail("scaling/recovery.rate", 1).SetValue(100.0);
    EXPECT_THROW(p.CalculateScaling(1), std::invalid_argument);
}

TEST_F(VoziDesign, DiscontinuedElementNoticesFollowTheStages)
{
    VOZIProject& p = *project;
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("RO Q710 LE"));
    p.Detail("stage/element.type", 1, 1).SetValue(wxString("RO Q710 LE"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_TO_BE_DISCONTINUED));
    EXPECT_EQ(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).size(), 1u);
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("ro q710 le"));
    p.Detail("stage/element.type", 1, 1).SetValue(wxString("BW element 8-400"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).empty());
    // The four stage places are looked at whatever the pass's stage count: a withdrawn type left
    // in the last one is still named, each withdrawn type by its own notice.
    ASSERT_EQ(p.GetLong("pass/stage.count", 1), 1);
    p.Detail("stage/element.type", 1, 3).SetValue(wxString("RO Q737 HR"));
    p.Detail("stage/element.type", 1, 2).SetValue(wxString("RO Q710 HF"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_6));
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_1));
    EXPECT_FALSE(p.IsMessageActive(MSG_ELEMENT_TO_BE_DISCONTINUED));
    EXPECT_EQ(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).size(), 2u);
    p.Detail("stage/element.type", 1, 2).SetValue(wxString(""));
    p.Detail("stage/element.type", 1, 3).SetValue(wxString(""));
}

TEST_F(VoziDesign, ElementRecordsNameTheirTypeAndCarryTheirResults)
{
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    VOZIProject& p = *project;
    const long perVessel = p.GetLong("stage/element.count", 1, 0);
    double previousFlux = 1e9;
    for (int e = 1; e <= perVessel; ++e) {
        SCOPED_TRACE("element " + std::to_string(e));
        EXPECT_EQ(p.GetText("element/element.type", 1, 0, e), "BW element 8-400");
        EXPECT_EQ(p.GetText("element/element.type", 1, 1, e), "BW element 8-400");
        const double flux = p.GetDouble("element/flux.perm", 1, 1, e);
        EXPECT_GT(flux, 0.0);
        EXPECT_LE(flux, previousFlux + 1e-9) << "the flux falls along the vessel";
        previousFlux = flux;
        EXPECT_GE(p.GetDouble("element/beta", 1, 1, e), 1.0);
        EXPECT_GT(p.GetDouble("stream/tds", 1, 1, e, 3), p.GetDouble("stream/tds", 1, 1, e, 2));
    }
}

TEST(VoziFeed, AnAnalysisWithoutCarbonDioxideKeepsItsBicarbonate)
{
    // pH and bicarbonate entered, CO2 left empty: the CO2 follows from the pH, and the
    // concentrate keeps its carbonate system (it had lost all bicarbonate, pH 7, no index).
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    VOZIProject& p = *project;
    for (long liquid : {0L, 1L}) {
        for (const char* suffix : {".orig", ".mgl", ".meql"})
            p.LiquidDetail(wxString("liquid/co2") + suffix, liquid).SetValue(0.0);
        p.LiquidDetail("liquid/ph", liquid).SetValue(7.0);
    }
    vozitest::CalculateAll(p);
    ASSERT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
    EXPECT_GT(p.GetDouble("stream/co2.mgl", 1, -1, -1, 0), 10.0);
    EXPECT_GT(p.GetDouble("stream/hco3.mgl", 1, -1, -1, 3), 5.0 * 305.0);
    EXPECT_GT(p.GetDouble("stream/ph", 1, -1, -1, 3), 7.0);
    EXPECT_LT(p.GetDouble("stream/ph", 1, -1, -1, 4), 7.0);
    EXPECT_GT(p.GetDouble("stream/lsi", 1, -1, -1, 3), 0.0);
}

} // namespace

// A text longer than a spreadsheet cell holds (32 767 characters) cannot be written: the export
// says so instead of passing a workbook with an empty cell off as complete.
TEST_F(VoziDesign, ExportSaysWhenATextIsTooLongForACell)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vozi-export-" + std::to_string(::getpid()) + ".xlsx");
    EXPECT_EQ(ExportDesignData(*project, file.string()), "");
    DetailData* type = project->GetProjectData()->FindDetail("stage/element.type", 1, 0, -1, -1);
    ASSERT_NE(type, nullptr);
    type->SetValue(wxString(std::string(40000, 'x')));
    const std::string message = ExportDesignData(*project, file.string());
    EXPECT_NE(message.find("longer than a cell holds (32767 characters)"), std::string::npos) << message;
    EXPECT_NE(message.find("row "), std::string::npos) << message;

    // In German the message and the cell it names are said in German.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    wxTranslations::Set(german);
    german->SetLanguage("de");
    const bool loaded = german->AddCatalog("zuvuvuz");
    const std::string inGerman = ExportDesignData(*project, file.string());
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_NE(inGerman.find("als eine Zelle fasst (32767 Zeichen)"), std::string::npos) << inGerman;
    EXPECT_NE(inGerman.find("Zeile "), std::string::npos) << inGerman;
    EXPECT_EQ(inGerman.find("row "), std::string::npos) << inGerman;
    std::filesystem::remove(file);
}

namespace {

// The cells of the first sheet of a workbook, by reference ("B2"), as their text.
std::map<std::string, std::string> ReadCells(const std::filesystem::path& file)
{
    const std::string script =
        "import sys, zipfile, xml.etree.ElementTree as ET\n"
        "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])) for si in "
        "ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)] "
        "if 'xl/sharedStrings.xml' in z.namelist() else []\n"
        "for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}c' % ns['m']):\n"
        "    v = c.find('m:v', ns)\n"
        "    if v is not None: print(c.get('r') + '=' + (shared[int(v.text)] if c.get('t') == 's' else v.text))\n";
    const std::filesystem::path py = file.string() + ".py";
    std::ofstream(py) << script;
    std::map<std::string, std::string> cells;
    FILE* out = ::popen(("/usr/bin/python3 " + py.string() + " " + file.string() + " 2>&1").c_str(), "r");
    if (!out)
        return cells;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out))
        text.append(buffer, n);
    ::pclose(out);
    std::filesystem::remove(py);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (const auto eq = line.find('='); eq != std::string::npos)
            cells[line.substr(0, eq)] = line.substr(eq + 1);
    return cells;
}

std::filesystem::path ExportFile(const char* name)
{
    return std::filesystem::temp_directory_path() /
           ("vozi-export-" + std::to_string(::getpid()) + "-" + name + ".xlsx");
}

} // namespace

// The water type is written as the pass holds it, its code; the pH-adjustment block holds the
// chemical and its dose only where a pH adjustment is made; the composition's third stream is
// headed as the concentrate.
TEST_F(VoziDesign, ExportWritesTheWaterTypeAndThePhAndTheDoseOnlyWhenAdjusted)
{
    const std::filesystem::path file = ExportFile("names");
    ASSERT_EQ(project->GetText("pass/water.type", 1), "WT_BRACKISH");
    project->Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    for (bool adjusted : {false, true}) {
        SCOPED_TRACE(adjusted ? "adjusted" : "not adjusted");
        project->Detail("pass/adjust.ph", 1).SetValue(adjusted);
        ASSERT_EQ(ExportDesignData(*project, file.string()), "");
        const auto cells = ReadCells(file);
        ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
        EXPECT_EQ(cells.at("A2"), "Water type");
        EXPECT_EQ(cells.at("B2"), "WT_BRACKISH");
        EXPECT_EQ(cells.at("E30"), "Concentrate");
        EXPECT_EQ(cells.at("E2"), "pH");
        // The pH always; the chemical and its dose only with the adjustment.
        EXPECT_TRUE(cells.count("F2"));
        EXPECT_EQ(cells.count("F3"), adjusted ? 1u : 0u);
        EXPECT_EQ(cells.count("F4"), adjusted ? 1u : 0u);
        // The feed's own pH stays in the composition either way.
        EXPECT_EQ(cells.at("A55"), "pH");
        EXPECT_TRUE(cells.count("C55"));
    }
    std::filesystem::remove(file);
}

// The flush moves the concentrate out (column E) while a closed-circuit cycle recirculates it
// (column H); the cell the mode leaves, and the permeate pressure of an unthrottled pass, hold 0.
TEST_F(VoziDesign, ExportPutsEachModesConcentrateInItsOwnColumn)
{
    const std::filesystem::path file = ExportFile("modes");
    project->Detail("pass/throttling.perm", 1).SetValue(false);
    project->Detail("pass/blending.perm", 1).SetValue(false);
    ASSERT_EQ(ExportDesignData(*project, file.string()), "");
    const auto cells = ReadCells(file);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    const long rounded = project->GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GT(rounded, 1);
    const auto flow = [&](int stage, int stream) {
        const double value = project->GetProjectData()->FindDetail("stream/flow", 1, stage, -1, stream)->GetDoubleValue();
        return UnitSystemManager::FromISO("m3/h", project->GetUnitSystemDisplay().utf8_string(), value);
    };
    const struct {
        const char* row;
        std::string label;
        int stage;
        bool flush;
    } modes[] = {{"25", "CC1", 2, false}, {"26", "CC" + std::to_string(rounded - 1), 3, false}, {"27", "PF", 0, true}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.label);
        const std::string r(m.row);
        EXPECT_EQ(cells.at("A" + r), m.label);
        const std::string moved = m.flush ? "E" + r : "H" + r, left = m.flush ? "H" + r : "E" + r;
        EXPECT_EQ(cells.at(left), "0");
        EXPECT_NEAR(std::stod(cells.at(moved)), flow(m.stage, 3), 1e-6);
        EXPECT_EQ(cells.at("K" + r), "0");
    }
    EXPECT_EQ(cells.at("B18"), "No");
    EXPECT_EQ(cells.count("C18"), 0u);
    std::filesystem::remove(file);
}

// Every cell the sheet's layout gives a figure holds one after a design: the blocks, the three
// modes and the composition of the four streams. A detail the writer names wrongly would leave its
// cell empty without a word.
TEST_F(VoziDesign, ExportFillsEveryFigureOfTheLayout)
{
    const std::filesystem::path file = ExportFile("layout");
    for (const char* flag : {"pass/adjust.ph", "pass/blending.perm", "pass/recirculation.perm", "pass/throttling.perm"})
        project->Detail(flag, 1).SetValue(true);
    project->Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    ASSERT_EQ(ExportDesignData(*project, file.string()), "");
    const auto cells = ReadCells(file);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    std::vector<std::string> expected;
    const auto column = [&](char letter, std::initializer_list<int> rows) {
        for (int r : rows)
            expected.push_back(letter + std::to_string(r));
    };
    // Left block: values in B, units in C where the figure has one.
    column('B', {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    column('C', {3, 4, 5, 6, 7, 15, 16, 18, 19});
    // Middle block: pH adjustment and the sequence.
    column('F', {2, 3, 4, 12, 13, 14, 15});
    column('G', {4, 12, 14, 15});
    // Right block: membrane parameters, permeate and the closed-circuit recoveries.
    column('J', {2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15});
    column('K', {2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15});
    // The three modes, every column.
    for (char c = 'A'; c <= 'L'; ++c)
        column(c, {24, 25, 26, 27});
    // The composition: labels, units and the four streams of the 28 rows.
    for (char c = 'A'; c <= 'F'; ++c)
        for (int r = 30; r <= 58; ++r)
            expected.push_back(c + std::to_string(r));
    for (const std::string& cell : expected)
        EXPECT_TRUE(cells.count(cell)) << cell << " is empty";
    std::filesystem::remove(file);
}

// A failed design is refused with the failure's reason, never written as design data, and an
// earlier file of that name stays as it was; once saved and reopened it is refused the same way.
TEST(VoziDesignExport, AFailedDesignIsRefusedWithItsReason)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    // Sea water at the brackish plant's 90 % recovery: no feed pressure the elements take
    // reaches it.
    for (long liquid : {0L, 1L})
        for (const char* ion : {"na", "cl", "mg", "so4", "ca", "k"})
            for (const char* suffix : {".meql", ".mgl"}) {
                DetailData& d = p->LiquidDetail(wxString("liquid/") + ion + suffix, liquid);
                d.SetValue(d.GetDoubleValue() * 20.0);
            }
    p->CalculateClosedCircuitParameters(1);
    p->CalculatePass(1, true);
    ASSERT_FALSE(p->IsDesignValid());
    const std::filesystem::path file = ExportFile("failed");
    std::ofstream(file) << "earlier";
    const std::string message = ExportDesignData(*p, file.string());
    EXPECT_NE(message.find("the design calculation failed"), std::string::npos) << message;
    EXPECT_NE(message.find(p->GetDesignFailureReason()), std::string::npos) << message;
    std::ifstream kept(file);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "earlier");

    ASSERT_TRUE(p->Save());
    VOZIProject reopened(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("VOZI");
    ASSERT_TRUE(reopened.Load());
    const std::string again = ExportDesignData(reopened, file.string());
    EXPECT_NE(again.find("the design calculation failed"), std::string::npos) << again;

    // In German the refusal is said in German, its reason still within it.
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* german = new wxTranslations;
    wxTranslations::Set(german);
    german->SetLanguage("de");
    const bool loaded = german->AddCatalog("zuvuvuz");
    const std::string inGerman = ExportDesignData(*p, file.string());
    wxTranslations::Set(nullptr);
    ASSERT_TRUE(loaded);
    EXPECT_NE(inGerman.find("die Auslegungsberechnung ist fehlgeschlagen"), std::string::npos) << inGerman;
    EXPECT_EQ(inGerman.find("the design calculation failed"), std::string::npos) << inGerman;
    EXPECT_NE(inGerman.find(p->GetDesignFailureReason()), std::string::npos) << inGerman;
    std::filesystem::remove(file);
}

namespace {

// A design tree apart from the project: its shape, and the design's values copied into it and
// back into a project whose design was changed.
TEST(VoziDesignTree, AllocatedTreeHoldsTwoPassesAndTakesTheDesignsValues)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    vozitest::CalculateAll(*project);
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    const std::unique_ptr<ROProjectData> tree = project->AllocateDesign();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetLiquid(0), nullptr);
    EXPECT_EQ(tree->GetTreatment(0), nullptr);
    for (long p : {1L, 2L}) {
        const PassData* pass = tree->GetPass(p);
        ASSERT_NE(pass, nullptr) << p;
        for (long k = 0; k <= 5; ++k)
            EXPECT_NE(pass->GetStreamDetails(k), nullptr) << p << " stream " << k;
        for (long s = 0; s <= 3; ++s) {
            const StageData* stage = pass->GetStage(s);
            ASSERT_NE(stage, nullptr) << p << " stage " << s;
            EXPECT_NE(stage->GetStreamDetails(4), nullptr);
            ASSERT_NE(stage->GetElement(10), nullptr);
            EXPECT_NE(stage->GetElement(10)->GetStreamDetails(2), nullptr);
        }
        EXPECT_EQ(pass->GetStage(101), nullptr) << "no cycles";
    }

    VOZIProject::CopyDesign(*project->GetProjectData(), *tree);
    const auto value = [](const ROProjectData& data, const char* key, int pass, int stage, int element, int stream) {
        const DetailData* d = data.FindDetail(key, pass, stage, element, stream);
        return d ? d->GetDoubleValue() : NAN;
    };
    const struct {
        const char* key;
        int pass, stage, element, stream;
    } cases[] = {{"arrangement/recovery.rate", -1, -1, -1, -1}, {"pass/flow.perm", 1, -1, -1, -1},
                 {"stream/tds", 1, -1, -1, 5},                  {"stage/pressure.feed", 1, 2, -1, -1},
                 {"stream/tds", 1, 0, 3, 4}};
    for (const auto& c : cases) {
        const double designed = value(*project->GetProjectData(), c.key, c.pass, c.stage, c.element, c.stream);
        ASSERT_TRUE(std::isfinite(designed)) << c.key;
        EXPECT_EQ(value(*tree, c.key, c.pass, c.stage, c.element, c.stream), designed) << c.key;
    }
    // Back into the project after its flow was changed: the copied design returns.
    const double flow = project->GetDouble("pass/flow.perm", 1);
    project->SetNumber("pass/flow.perm", flow * 2.0, 1);
    VOZIProject::CopyDesign(*tree, *project->GetProjectData());
    EXPECT_EQ(project->GetDouble("pass/flow.perm", 1), flow);
}

} // namespace
