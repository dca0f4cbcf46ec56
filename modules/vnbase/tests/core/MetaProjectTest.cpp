#include "MetaProjectFixture.h"

using namespace metaproject_test;

namespace {
void OpenInstalledCatalogue()
{
    namespace fs = std::filesystem;
    vndbcrypt::RegisterCipherVfs();
    MasterDatabase::OpenDB((fs::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
    MasterDatabase::Decrypt(vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf"));
}
} // namespace

// The installation's catalogue (read only) and a fresh project database from its template; the
// other tests of this program that read projects open them through it as well.
void OpenDatabases()
{
    static bool opened = false;
    if (opened)
        return;
    namespace fs = std::filesystem;
    const std::string key = vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf");
    OpenInstalledCatalogue();
    const fs::path user = fs::temp_directory_path() / ("vnbase_meta_" + std::to_string(::getpid()) + ".db3");
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", user, fs::copy_options::overwrite_existing);
    static const fs::path removed = user;
    std::atexit([] {
        std::error_code ec;
        fs::remove(removed, ec);
    });
    ProjectDatabase::OpenDB(user.string(), DBType(0));
    ProjectDatabase::Decrypt(key);
    opened = true;
}

TEST_F(MetaProjectFixture, RoutesAndWalkOrderFollowProductThenWasteWater)
{
    MetaProject m = Chain();
    EXPECT_EQ(Types(m), (std::vector<std::string>{"VE", "RO", "SD", "MB", "UF"}));
    EXPECT_EQ(m.GetModuleType({0, 1}), "MB");
    EXPECT_EQ(m.GetModuleType({1}), "UF");
    EXPECT_EQ(m.GetModuleType({0, 0, 0}), "");
    try {
        m.GetProject({2});
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Tree has no child at route pos: 2");
    }
    // A position other than 0 and 1 is no route at all, for the module type as for every
    // operation that takes a route; a route that only runs past the steps names no type.
    const std::pair<Route, const char*> invalid[] = {
        {{2}, "Tree has no child at route pos: 2"},
        {{0, 3}, "Tree has no child at route pos: 3"},
        {{-1}, "Tree has no child at route pos: -1"},
        {{0, 0, 0, 0, 7}, "Tree has no child at route pos: 7"}};
    for (const auto& [route, message] : invalid) {
        try {
            m.GetModuleType(route);
            ADD_FAILURE() << message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_EQ(m.GetModuleType({0, 0, 0, 0}), "");
    m.CreateModulePids(10, true);
    std::vector<int> ids;
    for (const auto& r : m.GetRoutes())
        ids.push_back(m.GetProject(r)->GetProjectId());
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12, 13, 14}));
    // Steps that keep their id consume no number.
    m.GetProject({0})->SetProjectId(0);
    m.CreateModulePids(50, false);
    EXPECT_EQ(m.GetProject({0})->GetProjectId(), 50);
    EXPECT_EQ(m.GetProject({0, 0})->GetProjectId(), 12);
    m.CalculateDesigns();
    EXPECT_EQ(static_cast<FakeProject*>(m.GetProject({1}))->calculations, 1);

    // Moving a combined project leaves the source empty.
    MetaProject moved(std::move(m));
    EXPECT_EQ(Types(moved).size(), 5u);
    EXPECT_TRUE(m.IsEmpty());
    const std::shared_ptr<int> live = m_allocator.live;
    EXPECT_EQ(*live, 5);
    { MetaProject gone(std::move(moved)); }
    EXPECT_EQ(*live, 0); // every module project went back through its deleter
}

TEST_F(MetaProjectFixture, DeletingQueuesOnlyTheRemovedStepsOwnId)
{
    MetaProject m = Chain();
    m.DeleteProject({0}); // B with C and WB
    EXPECT_EQ(Types(m), (std::vector<std::string>{"VE", "UF"}));
    EXPECT_EQ(m.GetDeletedProjectIds(), std::vector<int>{2});
    m.DeleteProject({}); // the first step without a successor: the project is empty
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.GetDeletedProjectIds(), (std::vector<int>{2, 1}));

    MetaProject two = Make();
    two.InsertProductWaterProject(Step("VE", 7));
    two.InsertProductWaterProject(Step("RO", 8));
    two.DeleteProject({});
    EXPECT_EQ(Types(two), std::vector<std::string>{"RO"});
    EXPECT_EQ(two.GetRoutes(), std::vector<Route>{Route{}});
    // A replaced waste-water step is not queued.
    two.InsertWasteWaterProject(Step("UF", 9), 0);
    two.InsertWasteWaterProject(Step("MB", 10), 0);
    EXPECT_EQ(two.GetModuleType({1}), "MB");
    EXPECT_EQ(two.GetDeletedProjectIds(), std::vector<int>{7});
    EXPECT_THROW(two.InsertWasteWaterProject(Step("MB"), 3), std::logic_error);
}

TEST_F(MetaProjectFixture, ProductWaterOfAStepBecomesItsSuccessorsFeed)
{
    MetaProject m = Make();
    m.InsertProductWaterProject(Step("VE"));
    m.InsertProductWaterProject(Step("RO"));
    m.InsertWasteWaterProject(Step("UF"), 0);
    auto* first = static_cast<FakeProject*>(m.GetProject({}));
    DetailData na("liquid", "na.meql", "double", "meq/l");
    na.SetValue(4.25);
    first->product.GetDetails().AddDetail("liquid/na.meql", na);
    m.ChangePrintoutUnitSystem("us");
    m.SetInputWaterAnalysisFromParentOutput({0});
    auto* second = static_cast<FakeProject*>(m.GetProject({0}));
    ASSERT_NE(second->received.FindDetail("liquid/na.meql"), nullptr);
    EXPECT_DOUBLE_EQ(second->received.FindDetail("liquid/na.meql")->GetDoubleValue(), 4.25);
    EXPECT_EQ(second->GetUnitSystem(), "us");
    // A parent whose output fails leaves the step as it was; nothing escapes.
    EXPECT_NO_THROW(m.SetInputWaterAnalysisFromParentOutput({1}));
    EXPECT_NO_THROW(m.SetInputWaterAnalysisFromParentOutput({0, 0, 1}));
}

// The hand-over asks the kept catalogue which water types a module designs with: it answers for
// each module with that module's own list, as the catalogue does, also when asked for modules in
// turn.
TEST_F(MetaProjectFixture, TheHandoverSeesEachModulesOwnWaterTypes)
{
    const auto codes = [](const std::vector<DBObjects::Watertype>& types)
    {
        std::vector<std::string> out;
        for (const DBObjects::Watertype& t : types)
            out.push_back(t.watertype);
        return out;
    };
    for (int round = 0; round < 2; ++round)
        for (const char* module : {"RO", "VOZI", "VE", "MB", "SD", "CP", "VEC", "UF"}) {
            SCOPED_TRACE(module);
            EXPECT_EQ(codes(KeptMasterCatalogue::GetWaterTypes(module)), codes(MasterDatabase::GetWaterTypes(module)));
        }
}

// The successor of a removed first step takes over its feed water (one feed, or the blend of
// several) when the removed step was a designed water treatment; a feed of no analysis type is
// taken over as a full analysis.
TEST_F(MetaProjectFixture, TheSuccessorOfARemovedFirstStepTakesOverItsFeed)
{
    struct Case {
        const char* what;
        const char* first;
        long status;
        long feeds;
        const char* successor;
        const char* analysisType;
        long copiedFrom; // the first step's liquid taken over, -1 for none
        const char* analysisTypeAfter;
        bool balancing;
    };
    const Case cases[] = {
        {"a step not yet designed", "VE", 0, 1, "RO", "", -1, "OWN", false},
        {"a designed step of no analysis type", "VE", 1, 1, "RO", "", 1, "FULL", true},
        {"a designed step of its own analysis type", "VE", 2, 1, "SD", "SHORT", 1, "SHORT", false},
        {"a designed step of three feeds", "MB", 2, 3, "SD", "", 0, "FULL", false},
        {"a designed reverse osmosis before another", "RO", 2, 1, "VOZI", "", 1, "FULL", false},
        {"a designed ultrafiltration", "UF", 2, 1, "RO", "", -1, "OWN", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MetaProject m = Make();
        ModuleProjectHandle first = WaterStep(c.first, c.status, c.feeds, 10.0);
        ModuleProjectHandle next = WaterStep(c.successor, 0, 1, 50.0);
        for (long i = 0; i <= 3; ++i) {
            LiquidDetail(*first, i, "liquid/analysis.type").SetValue(wxString(c.analysisType));
            LiquidDetail(*first, i, "liquid/balance.auto").SetValue(false);
            LiquidDetail(*next, i, "liquid/analysis.type").SetValue(wxString("OWN"));
        }
        Project* p = next.get();
        m.InsertProductWaterProject(std::move(first));
        m.InsertProductWaterProject(std::move(next));
        bool merged = false, balancing = false;
        wxString names;
        m.DeleteFeedWaterProject(merged, balancing, names);
        ASSERT_EQ(m.GetProject({}), p);
        EXPECT_EQ(Types(m), std::vector<std::string>{c.successor});
        EXPECT_EQ(balancing, c.balancing);
        EXPECT_FALSE(merged);
        EXPECT_DOUBLE_EQ(LiquidDetail(*p, 1, "liquid/na.meql").GetDoubleValue(),
                         c.copiedFrom < 0 ? 51.0 : 10.0 + static_cast<double>(c.copiedFrom));
        EXPECT_EQ(LiquidDetail(*p, 1, "liquid/analysis.type").GetStringValue(), c.analysisTypeAfter);
        // One liquid only is taken over, and the successor keeps its own number of feeds.
        EXPECT_DOUBLE_EQ(LiquidDetail(*p, 0, "liquid/na.meql").GetDoubleValue(), 50.0);
        EXPECT_EQ(p->FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    }
}

// A membrane step that blends raw water into its permeate draws that water from the step before
// as well, but only while blending is on: a blending flow left in its field with blending off is
// drawn from nowhere, and a step that draws what it is handed shows no disagreement.
TEST_F(MetaProjectFixture, AMembraneStepDrawsItsBlendingFlowOnlyWhileBlendingIsOn)
{
    struct Case
    {
        bool blending;
        double rawFeed, blendingFlow;
        bool disagree;
    };
    // The step before hands on 12.5 m3/h.
    const Case cases[] = {
        {false, 12.5, 0.0, false}, {false, 12.5, 5.0, false}, {true, 7.5, 5.0, false}, {true, 12.5, 5.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.blending ? "blending " : "no blending ") << c.blendingFlow);
        MetaProject m = Make();
        m.InsertProductWaterProject(Step("UF", 1, 2));
        auto data = std::make_unique<ROProjectData>(LoggerRef());
        DetailList& pass = data->InsertPass(1)->GetDetails();
        const auto add = [&pass](const char* name, const char* type, auto value) {
            DetailData d("pass", name, type, "n/a");
            d.SetValue(value);
            pass.AddDetail(wxString("pass/") + name, d);
        };
        add("flow.feed.raw", "double", c.rawFeed);
        add("blending.perm", "bool", c.blending);
        add("blending.perm.flow", "double", c.blendingFlow);
        ModuleProjectHandle step(new FakeProject("VOZI", std::move(data)), [](Project* q) { delete q; });
        DetailData status("project", "status", "long", "n/a");
        status.SetValue(2L);
        step->GetProjectData()->GetDetails().AddDetail("project/status", status);
        step->SetHandoverMark("taken over");
        m.InsertProductWaterProject(std::move(step));
        ASSERT_EQ(m.GetModuleType({0}), "VOZI");
        const auto flows = m.GetFlowDisagreement({0});
        EXPECT_EQ(flows.has_value(), c.disagree);
        if (flows) {
            EXPECT_DOUBLE_EQ(flows->drawn, c.rawFeed + c.blendingFlow);
        }
    }
}

TEST_F(MetaProjectFixture, WaterProjectsAreTheIonExchangeAndReverseOsmosisModulesByExactType)
{
    const MetaProject m = Make();
    const std::pair<const char*, bool> cases[] = {
        {"CP", true},  {"MB", true},  {"RO", true},  {"VOZI", true},  {"SD", true},  {"VE", true},
        {"VEC", true}, {"UF", false}, {"CA", false}, {"BD", false},   {"FOODC", false}, {"ro", false},
        {"Ve", false}, {"VE ", false}, {"", false},
    };
    for (const auto& [type, water] : cases) {
        ProjectData data{LoggerRef()};
        data.SetModuleType(type);
        EXPECT_EQ(m.IsWaterProject(&data), water) << '"' << type << '"';
    }
    EXPECT_FALSE(m.IsWaterProject(nullptr));
}

// A step copies every value of its parent only when both are of the food module.
TEST_F(MetaProjectFixture, OnlyAFoodStepBelowAFoodStepCopiesItsParent)
{
    struct Case {
        const char* parent;
        const char* step;
        bool copies;
    };
    for (const Case& c : {Case{"FOODC", "FOODC", true}, Case{"RO", "FOODC", false}, Case{"FOODC", "RO", false},
                          Case{"foodc", "FOODC", false}}) {
        SCOPED_TRACE(std::string(c.parent) + " > " + c.step);
        MetaProject m = Make();
        m.InsertProductWaterProject(Step(c.parent));
        m.InsertWasteWaterProject(Step(c.step), 0);
        auto* parent = static_cast<FakeProject*>(m.GetProject({}));
        auto* step = static_cast<FakeProject*>(m.GetProject({1}));
        m.SetValuesFromParent({1});
        EXPECT_EQ(step->copiedFrom, c.copies ? parent : nullptr);
        // The first step has no parent to copy.
        m.SetValuesFromParent({});
        EXPECT_EQ(parent->copiedFrom, nullptr);
    }
}

TEST(WaterHandover, FreeIonsMergeIntoSodiumAndChlorideAndBalancingTurnsOn)
{
    DetailList liquid{LoggerRef()};
    auto add = [&](const char* key, const wxString& type, auto value) {
        DetailData d("liquid", wxString(key).AfterFirst('/'), type, "");
        d.SetValue(value);
        liquid.AddDetail(key, d);
    };
    add("liquid/balance.auto", "bool", false);
    add("liquid/balance.ph", "bool", false);
    add("liquid/x1.name", "string", wxString("Lithium"));
    add("liquid/x1.meql", "double", 1.5);
    add("liquid/x1.orig", "double", 10.4);
    add("liquid/x2.name", "string", wxString());
    add("liquid/x2.meql", "double", 2.0);
    add("liquid/y2.name", "string", wxString("Iodide"));
    add("liquid/y2.meql", "double", 0.5);
    add("liquid/y2.orig", "double", 63.0);
    add("liquid/na.meql", "double", 1.0);
    add("liquid/na.orig", "double", 1.0);
    add("liquid/na.unit", "string", wxString("meq/l"));
    add("liquid/cl.meql", "double", 2.0);
    add("liquid/cl.orig", "double", 70.906);
    add("liquid/cl.unit", "string", wxString("mg/l"));
    bool balancing = false, merged = false;
    wxString names;
    water_handover::SwitchBalancingOn(liquid, balancing);
    water_handover::MergeFreeIons(liquid, merged, names);
    EXPECT_TRUE(balancing);
    EXPECT_TRUE(liquid.GetDetail("liquid/balance.ph")->GetBoolValue());
    EXPECT_TRUE(merged);
    EXPECT_EQ(names, "Lithium, Iodide");
    EXPECT_DOUBLE_EQ(liquid.GetDetail("liquid/na.meql")->GetDoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(liquid.GetDetail("liquid/na.orig")->GetDoubleValue(), 2.5); // meq/l: unchanged unit
    EXPECT_DOUBLE_EQ(liquid.GetDetail("liquid/cl.meql")->GetDoubleValue(), 2.5);
    EXPECT_NEAR(liquid.GetDetail("liquid/cl.orig")->GetDoubleValue(), 70.906 + 0.5 * 35.453, 0.01);
    EXPECT_TRUE(liquid.GetDetail("liquid/x1.name")->GetStringValue().empty());
    EXPECT_EQ(liquid.GetDetail("liquid/x1.meql")->GetDoubleValue(), 0.0);
    EXPECT_EQ(liquid.GetDetail("liquid/x2.meql")->GetDoubleValue(), 2.0); // unnamed: not used
    // Balancing already on: nothing to report.
    bool again = false;
    water_handover::SwitchBalancingOn(liquid, again);
    EXPECT_FALSE(again);
}

// A free ion still holding the catalogue's placeholder name (its own key) was never named by the
// user: it is neither moved nor reported, whatever it holds; a named one beside it is.
TEST_F(MetaProjectFixture, FreeIonsNamedAfterTheirOwnKeyAreNotConvertedOnHandOver)
{
    struct Case {
        const char* x1;
        const char* x2;
        const char* y1;
        const char* y2;
        const char* reported;
        double na;
        double cl;
    };
    const Case cases[] = {
        {"x1", "x2", "y1", "y2", "", 1.0, 2.0},
        {"x1", "Lithium", "y1", "y2", "Lithium", 1.0 + 0.4, 2.0},
        {"x2", "x1", "y2", "y1", "x2, x1, y2, y1", 1.0 + 0.3 + 0.4, 2.0 + 0.2 + 0.1}, // swapped: named by the user
        {"X1", "x2", "y1", "Iodide", "X1, Iodide", 1.0 + 0.3, 2.0 + 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        DetailList liquid{LoggerRef()};
        auto add = [&](const char* key, const wxString& type, auto value) {
            DetailData d("liquid", wxString(key).AfterFirst('/'), type, "");
            d.SetValue(value);
            liquid.AddDetail(key, d);
        };
        add("liquid/x1.name", "string", wxString(c.x1));
        add("liquid/x1.meql", "double", 0.3);
        add("liquid/x2.name", "string", wxString(c.x2));
        add("liquid/x2.meql", "double", 0.4);
        add("liquid/y1.name", "string", wxString(c.y1));
        add("liquid/y1.meql", "double", 0.2);
        add("liquid/y2.name", "string", wxString(c.y2));
        add("liquid/y2.meql", "double", 0.1);
        add("liquid/na.meql", "double", 1.0);
        add("liquid/cl.meql", "double", 2.0);
        bool merged = false;
        wxString names;
        water_handover::MergeFreeIons(liquid, merged, names);
        EXPECT_EQ(merged, *c.reported != 0);
        EXPECT_EQ(names, c.reported);
        EXPECT_NEAR(liquid.GetDetail("liquid/na.meql")->GetDoubleValue(), c.na, 1e-12);
        EXPECT_NEAR(liquid.GetDetail("liquid/cl.meql")->GetDoubleValue(), c.cl, 1e-12);
        if (std::string(c.x1) == "x1") {
            EXPECT_EQ(liquid.GetDetail("liquid/x1.name")->GetStringValue(), "x1"); // left as the catalogue gave it
            EXPECT_DOUBLE_EQ(liquid.GetDetail("liquid/x1.meql")->GetDoubleValue(), 0.3);
        }
    }
}

// A step whose stored arrangement names no drawing is printed without one: the report inputs
// and the drawings of the other steps are made, in the same order, and the failure is logged.
TEST_F(MetaProjectFixture, AStepWhoseDrawingCannotBeChosenIsPrintedWithoutIt)
{
    RecordingLogger log;
    MetaProject m(m_paths, LoggerRef(&log), m_information, m_allocator);
    ModuleProjectHandle broken = Step("VE", 1);
    static_cast<FakeProject&>(*broken).graphics = []() -> std::vector<std::pair<std::string, std::vector<std::string>>> {
        throw std::logic_error("the anion arrangement selects no graphic");
    };
    m.InsertProductWaterProject(std::move(broken));
    m.InsertProductWaterProject(Step("RO", 2));

    std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> types;
    ASSERT_NO_THROW(types = m.GetGraphicConfigTypes());
    EXPECT_EQ(types.size(), 2u);
    for (const auto& step : types)
        EXPECT_TRUE(step.empty());

    ProjectDataToXmlConverter::Input input;
    ASSERT_NO_THROW(input = m.CreateXmlConverterConfig());
    EXPECT_EQ(input.projects.size(), 2u);
    EXPECT_EQ(input.graphicConfigTypes.size(), 2u);
    EXPECT_NO_THROW(printing::AddPlantOverviewGraphics(input));
    delete input.generalData;
    for (auto& p : input.projects)
        delete p.node;

    std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> infos;
    ASSERT_NO_THROW(infos = m.GetGraphicInfos());
    EXPECT_TRUE(infos.empty());
    ASSERT_FALSE(log.entries.empty());
    for (const std::string& entry : log.entries)
        EXPECT_NE(entry.find("VE left out: the anion arrangement selects no graphic"), std::string::npos) << entry;
}

// The report inputs: per step one XML node and one list of graphic types in walk order, the
// general data, the printout's separator, font, version, author and the language's catalogue.
TEST_F(MetaProjectFixture, ReportInputsFollowTheWalkOrderAndTheProjectsSettings)
{
    MetaProject m = Chain();
    m.SetText("project/prj.no", "P-19");
    // A stored comparison run stays with the project; a report reads none, so its input has none.
    auto design = std::make_shared<wxMemoryOutputStream>();
    design->Write("design", 6);
    m.GetProject({})->GetProjectData()->GetStoredRuns().emplace_back("run 1", design);
    auto input = m.CreateXmlConverterConfig();
    ASSERT_EQ(input.projects.size(), 5u);
    EXPECT_EQ(input.graphicConfigTypes.size(), 5u);
    const std::vector<wxString> types = {"VE", "RO", "SD", "MB", "UF"};
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(input.projects[i].moduleType, types[i]);
        EXPECT_EQ(input.projects[i].node->GetName(), "zuvuvuz");
        EXPECT_EQ(input.projects[i].node->GetChildren()->GetName(), "project");
        for (const wxXmlNode* c = input.projects[i].node->GetChildren()->GetChildren(); c; c = c->GetNext())
            EXPECT_NE(c->GetName(), "runs") << types[i];
        // Beside its own project, each step's element holds the general data, where its report
        // finds the combined project's number and title.
        const wxXmlNode* general = input.projects[i].node->GetChildren()->GetNext();
        ASSERT_NE(general, nullptr) << types[i];
        EXPECT_EQ(general->GetName(), "general");
        EXPECT_EQ(general->GetNext(), nullptr);
        ASSERT_NE(general->GetChildren(), nullptr);
        EXPECT_EQ(general->GetChildren()->GetName(), "details");
        wxString number;
        for (const wxXmlNode* d = general->GetChildren()->GetChildren(); d; d = d->GetNext())
            if (d->GetAttribute("class") == "project" && d->GetAttribute("name") == "prj.no")
                number = d->GetAttribute("value");
        EXPECT_EQ(number, "P-19") << types[i];
    }
    ASSERT_NE(input.generalData, nullptr);
    EXPECT_EQ(input.generalData->GetName(), "zuvuvuz");
    delete input.generalData;
    for (auto& p : input.projects)
        delete p.node;
    // Steps without plant drawings have no entry among the graphics.
    EXPECT_TRUE(m.GetGraphicInfos().empty());

    struct Separator {
        const char* language;
        const char* expected;
    };
    for (const Separator& c : {Separator{"de_DE", "comma"}, Separator{"en_GB", "point"}, Separator{"en_US", "point"}}) {
        m.GetProjectData()->ChangePrintoutLanguage(c.language);
        EXPECT_EQ(m.GetDecimalSeparatorType(), c.expected) << c.language;
    }
    EXPECT_EQ(m.GetProgramVersionInfo(), wxString::Format("B7-MD%d", MasterDatabase::GetMasterVersion()));

    ProjectDatabase::SetUserParameter("/Licensee/Name", std::string("Aqua Planung GmbH"));
    ProjectDatabase::SetUserParameter("/Licensee/Location", std::string("K\xC3\xB6ln"));
    EXPECT_EQ(m.CreatePDFAuthorString(), wxString::FromUTF8("Aqua Planung GmbH, K\xC3\xB6ln"));
    ProjectDatabase::SetUserParameter("/Licensee/Location", std::string());
    EXPECT_EQ(m.CreatePDFAuthorString(), "Aqua Planung GmbH");

    m.GetProjectData()->ChangePrintoutLanguage("de_DE");
    ZuvuvuzReportConfig config = m.GetPrintConfig();
    EXPECT_EQ(config.language, "de_DE");
    EXPECT_EQ(config.font.type, "UTF");
    EXPECT_EQ(config.font.name, "DejaVu Sans");
    EXPECT_TRUE(config.messageBuilder);
    EXPECT_TRUE(config.diagramFactory);
    EXPECT_EQ(config.longTitle, m.GetLongProjectTitle());
}

// A project without a printout language takes the separator of the user's system, not that of the
// language the program's windows are shown in.
TEST_F(MetaProjectFixture, WithoutAPrintoutLanguageTheSystemsSeparatorIsUsed)
{
    struct Case {
        wxLanguage interfaceLanguage;
        const char* systemLocale;
        const char* expected;
    };
    const Case cases[] = {Case{wxLANGUAGE_GERMAN, "en_GB.UTF-8", "point"},
                          Case{wxLANGUAGE_ENGLISH_UK, "de_DE.UTF-8", "comma"}};
    for (const Case& c : cases) {
        locale_t system = newlocale(LC_ALL_MASK, c.systemLocale, locale_t{});
        if (!system || !wxLocale::IsAvailable(c.interfaceLanguage)) {
            if (system)
                freelocale(system);
            GTEST_SKIP() << "the locales this case needs are not installed: " << c.systemLocale;
        }
        freelocale(system);
    }
    // LC_ALL is process-wide: put it back however the case ends, or later tests run under it.
    struct KeptEnvironment {
        const char* name;
        bool had;
        std::string value;
        explicit KeptEnvironment(const char* n) : name(n), had(std::getenv(n) != nullptr)
        {
            if (had)
                value = std::getenv(n);
        }
        ~KeptEnvironment()
        {
            if (had)
                setenv(name, value.c_str(), 1);
            else
                unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        KeptEnvironment kept("LC_ALL");
        wxLocale shown;
        ASSERT_TRUE(shown.Init(c.interfaceLanguage, wxLOCALE_DONT_LOAD_DEFAULT)) << c.systemLocale;
        setenv("LC_ALL", c.systemLocale, 1);
        MetaProject m = Make();
        m.GetProjectData()->ChangePrintoutLanguage("");
        EXPECT_EQ(m.GetDecimalSeparatorType(), wxString(c.expected)) << c.systemLocale;
    }
}

TEST(ReportLanguage, FontAndCatalogueOfThePrintoutLanguage)
{
    OpenDatabases();
    // Unknown and empty languages print with the English font; CJK languages with their own.
    EXPECT_EQ(GetLocaleFontInfo("").name, "DejaVu Sans");
    EXPECT_EQ(GetLocaleFontInfo("xx_XX").name, "DejaVu Sans");
    EXPECT_EQ(GetLocaleFontInfo("ja_JP").type, "CJK-UNI");

    const std::vector<DBObjects::Language> languages = {
        {"en", "en_GB", "English", "ltr"}, {"de", "de_DE", "German", "ltr"}, {"at", "de_DE", "Austrian", "ltr"}};
    struct Case {
        const char* printout;
        const char* code;
    };
    for (const Case& c : {Case{"de_DE", "de"}, Case{"en_GB", "en"}, Case{"fr_FR", "en"}, Case{"de_de", "en"},
                          Case{"", "en"}})
        EXPECT_EQ(printing::ChoosePrintoutLanguageCode(languages, c.printout), c.code) << c.printout;
}

// A locale the catalogue does not mark printable ("Y") has no font to print with, nor has a
// language that falls back to such an English row.
TEST(ReportLanguage, ALocaleThatDoesNotPrintGivesNoFont)
{
    OpenDatabases();
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("vnbase_locales_" + std::to_string(::getpid()) + ".db3");
    struct Restore {
        fs::path file;
        ~Restore()
        {
            OpenInstalledCatalogue();
            std::error_code ec;
            fs::remove(file, ec);
        }
    } restore{file};
    const auto catalogue = [&](const char* englishPrintable) {
        fs::remove(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql =
            "CREATE TABLE locales (lcid TEXT NOT NULL, lversion INTEGER NOT NULL, selectable TEXT NOT NULL, "
            "printable TEXT NOT NULL, direction TEXT NOT NULL, fonttype TEXT NOT NULL, fontfamily TEXT NOT NULL, "
            "name_english TEXT NOT NULL, name_native TEXT NOT NULL);"
            "INSERT INTO locales VALUES ('en_GB', 1, 'Y', '" + std::string(englishPrintable) +
            "', 'ltr', 'UTF', 'English Sans', 'English', 'English'),"
            "('de_DE', 1, 'Y', 'Y', 'ltr', 'UTF', 'German Sans', 'German', 'Deutsch'),"
            "('ja_JP', 1, 'Y', 'N', 'ltr', 'CJK-UNI', 'Japanese Sans', 'Japanese', 'Japanese'),"
            "('ko_KR', 1, 'Y', 'y', 'ltr', 'CJK-UNI', 'Korean Sans', 'Korean', 'Korean'),"
            "('tr_TR', 1, 'Y', '', 'ltr', 'UTF', 'Turkish Sans', 'Turkish', 'Turkish');";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        MasterDatabase::OpenDB(file.string(), DBType(0));
        MasterDatabase::Decrypt("");
    };
    struct Case {
        const char* englishPrintable;
        const char* language;
        const char* type; // empty: no font
        const char* family;
    };
    const Case cases[] = {
        {"Y", "de_DE", "UTF", "German Sans"},  {"Y", "ja_JP", "", ""},           {"Y", "ko_KR", "", ""},
        {"Y", "tr_TR", "", ""},                {"Y", "xx_XX", "UTF", "English Sans"}, {"Y", "", "UTF", "English Sans"},
        {"N", "xx_XX", "", ""},                {"N", "", "", ""},                {"N", "de_DE", "UTF", "German Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " with English printable " + c.englishPrintable);
        catalogue(c.englishPrintable);
        const ZuvuvuzReportConfig::FontInfo font = GetLocaleFontInfo(c.language);
        EXPECT_EQ(font.type, c.type);
        EXPECT_EQ(font.name, c.family);
    }
}

// A step whose module is not loaded (import, samples) is stored as it came, message flags
// included: they are what the project window and the report show as hints and warnings.
TEST_F(MetaProjectFixture, StepsWithoutTheirModuleKeepTheirMessageFlags)
{
    MetaProject m{LoggerRef()};
    auto data = std::make_unique<ProjectData>(LoggerRef());
    data->SetModuleType("RO");
    DetailData type("project", "mtype", "string", "n/a");
    type.SetValue(wxString("RO"));
    data->GetDetails().AddDetail("project/mtype", type);
    for (const auto& [name, value] : {std::pair<const char*, long>{"msg.flags.1", 256}, {"msg.flags.2", 3}}) {
        DetailData flags("project", name, "long", "n/a");
        flags.SetValue(value);
        data->GetDetails().AddDetail(wxString("project/") + name, flags);
    }
    m.AppendStep(std::move(data));
    m.SetText("project/prj.no", "FLAGS-1");
    m.SetText("project/prj.title", "Message flags kept");
    m.SetIsChanged(true);
    ASSERT_TRUE(m.Save(1, true));

    // Saving writes the flags into the step's details before they are stored.
    ASSERT_NE(m.GetFirstStep(), nullptr);
    const DetailList& details = m.GetFirstStep()->data->GetDetails();
    ASSERT_NE(details.TryGetDetail("project/msg.flags.1"), nullptr);
    EXPECT_EQ(details.TryGetDetail("project/msg.flags.1")->GetLongValue(), 256);
    EXPECT_EQ(details.TryGetDetail("project/msg.flags.2")->GetLongValue(), 3);
}
