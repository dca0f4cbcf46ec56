// The closed-circuit project over the catalogue: its detail tree, the counts and keys of a new
// project, a feed without carbon dioxide, and a design tree apart from the project. A full design
// run, save, reload and snapshots, and the design's export stand in tests of their own.

#include "VoziDesignFixture.h"

using namespace vozi_project;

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
