// The basic design pages in a real project window, driven through their controls: a cation
// filter and a softener designed from new projects in international and US units, wrong input,
// a language switch, save and reopen, and screenshots of every page; the windows the pages are
// made as and the factory that makes them.
#include "BdPagesFixture.h"

using namespace bd_pages;

namespace
{

TEST_F(BdPages, CationFilterAndSoftenerGiveTheSameResultsInBothUnitSystems)
{
    for (const Filter* f : {&kCation, &kSoftener})
    {
        std::map<std::string, double> iso;
        for (bool us : {false, true})
        {
            SCOPED_TRACE(std::string(f->name) + (us ? " us" : " iso"));
            NewProject("BD", f->name);
            ASSERT_NE(ModuleProject(), nullptr);
            EXPECT_EQ(PageNames(), kPages);
            if (us)
                SwitchUnits("us");
            Design(*f, us);
            const auto r = Results();
            EXPECT_NEAR(r.at("feedcomposition/temp"), f->temperature, 1e-6);
            EXPECT_GT(r.at("filter/vol.resin"), 0.0);
            EXPECT_GT(r.at("step/reg.rb"), 0.0);
            EXPECT_GT(r.at("filter/dp"), 0.0);
            if (!us)
                iso = r;
            else
                for (const auto& [key, value] : iso)
                    // Both typed at the fields' precision: the same plant to within 0.01 %.
                    EXPECT_NEAR(r.at(key), value, 1e-4 * std::max(1.0, std::fabs(value))) << key;
            if (f == &kCation)
                for (const wxString& page : kPages)
                {
                    ASSERT_NE(ChoosePage(page), nullptr) << page;
                    EXPECT_TRUE(Screenshot(pagetest::FileNameOf(page) + (us ? "-us" : ""))) << page;
                }
            ASSERT_TRUE(Close(wxNO));
        }
        // The resin volume is the flow over the specific flow rate, rounded up to 25 l; the
        // regenerant is the dose on that volume.
        const double volume = std::ceil(f->flow / f->sv * 1000.0 / 25.0) * 25.0;
        EXPECT_NEAR(iso.at("filter/vol.resin"), volume, 1e-6);
        EXPECT_NEAR(iso.at("step/reg.rb"), f->dose * volume / 1000.0, 1e-4 * f->dose * volume / 1000.0);
    }
}

TEST_F(BdPages, WrongInputLanguageAndReopenKeepTheDesign)
{
    NewProject("BD", "Cation filter");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    const auto before = Results();
    const double flow = Value("project/qbrutto");
    EXPECT_NEAR(flow, kCation.flow, 1e-3);

    // Text and a negative flow are refused: nothing wrong is stored.
    pagetest::TypeAndEnter(Field("project/qbrutto"), "abc");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    // Leaving the page with text typed but not entered is never blocked and stores nothing; the
    // text is refused with its message, as Enter would refuse it.
    Field("project/qbrutto")->SetFocus();
    pagetest::Type(Field("project/qbrutto"), "abc");
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Regeneration sequence");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Flow rate")) << pagetest::Record().messages[0];
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::TypeAndEnter(Field("project/qbrutto"), "-5");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);
    pagetest::Idle();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Flow rate [m3/h]: -5 is outside the range"))
        << pagetest::Record().messages[0];
    pagetest::Record().Clear();
    Enter("project/qbrutto", flow);
    EXPECT_NEAR(Value("project/wbrutto"), before.at("project/wbrutto"), 1e-6);

    // Enter in the specific flow rate marks it as the input given last and clears its partners;
    // Enter again on the value as shown calculates nothing.
    Enter("project/qbrutto.bv", 19.0);
    EXPECT_TRUE(ModuleProject()->FindDetail("project/qbrutto.bv")->HasChanged());
    EXPECT_FALSE(ModuleProject()->FindDetail("project/qbrutto")->HasChanged());
    const double throughput = Value("project/wbrutto");
    ModuleProject()->FindDetail("project/wbrutto")->SetValue(-1.0);
    pagetest::PressEnter(Field("project/qbrutto.bv"));
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), -1.0);
    ModuleProject()->FindDetail("project/wbrutto")->SetValue(throughput);
    Enter("project/qbrutto.bv", kCation.sv);

    // The cycle time given: the resin volume follows the load.
    // The cycle time given: its fields become editable, the specific flow rate is a result.
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("project/qbrutto.bv"))->IsEditable());
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("project/lz"))->IsEditable());
    pagetest::SetChecked(Field("CALC_BY_LZ"), true);
    EXPECT_EQ(ModuleProject()->FindDetail("project/plant.design.inputmode")->GetStringValue(), "CALC_BY_LZ");
    EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(Field("project/qbrutto.bv"))->IsEditable());
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("project/lz"))->IsEditable());
    Enter("project/lz", 24.0);
    // The flow for 24 h at 1.95 meq/l over 1.2 eq/l, rounded up to 25 l.
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), std::ceil(flow * 24.0 * 1.95 / 1.2 / 25.0) * 25.0, 1e-6);
    EXPECT_NEAR(Number(Field("filter/vol.resin")), Value("compcomp/vol", 1, 1, 1, 1), 0.5);
    const auto designed = Results();
    // The loads per cycle with their units: equivalents and, for a capacity in eq/l, grams.
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/il", 1, 1, 1, 1)->GetUnit(), "eq");
    EXPECT_EQ(ModuleProject()->FindDetail("compcomp/ilg", 1, 1, 1, 1)->GetUnit(), "g");
    std::vector<wxString> labels;
    CollectLabels(CurrentPage(), labels);
    for (const char* unit : {"[eq]", "[g]"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), wxString(unit)), labels.end()) << unit;

    SwitchLanguage("de_DE");
    // The German entries are longer than the page's narrow choices: the chosen one is read whole.
    for (const char* key : {"filter/flow.direction", "filter/use.inert"})
    {
        auto* choice = dynamic_cast<wxChoice*>(Field(key));
        ASSERT_NE(choice, nullptr) << key;
        EXPECT_GE(choice->GetSize().x + 2, choice->GetBestSize().x)
            << key << " \"" << choice->GetStringSelection() << "\" is cut";
    }
    EXPECT_EQ(dynamic_cast<wxChoice*>(Field("filter/flow.direction"))->GetStringSelection(), "Abstrom");
    EXPECT_TRUE(Screenshot("plant-design-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("us");
    SwitchUnits("iso");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), flow);

    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    pagetest::Idle();
    const bool saved = Save();
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_TRUE(saved);
    ASSERT_NE(Reopen(), nullptr);
    const auto after = Results();
    for (const auto& [key, value] : designed)
        EXPECT_NEAR(after.at(key), value, 1e-9 * std::max(1.0, std::fabs(value))) << key;
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_NEAR(Number(Field("project/lz")), 24.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // Printed from the window as a user does, into a file.
    const fs::path target = PrintReport("report");
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    for (const char* expected : {"Ion exchange basic design", "Filter design", "Feed composition", "Regeneration", "HCl",
                                 "Regeneration sequence", "Regenerant injection, 1st dilution"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The sequence's columns carry their units on a line of their own under the headings.
    const size_t velocity = text.find("Velocity", text.find("Regeneration sequence"));
    ASSERT_NE(velocity, std::string::npos);
    const size_t unitsStart = text.find('\n', velocity) + 1;
    const std::string units = text.substr(unitsStart, text.find('\n', unitsStart) - unitsStart);
    std::istringstream words(units);
    std::vector<std::string> shown{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    EXPECT_EQ(shown, (std::vector<std::string>{"m/h", "m3/h", "min", "m3"})) << units;
    // The injection runs at the catalogue's 2 m/h: its flow and time follow from the volume the
    // regeneration gives (flow x time = volume), none of them printed as 0.
    const size_t injection = text.find("Regenerant injection, 1st dilution", velocity);
    ASSERT_NE(injection, std::string::npos);
    std::istringstream row(text.substr(injection + 35, text.find('\n', injection) - injection - 35));
    double v = 0, q = 0, minutes = 0, volume = 0;
    row >> v >> q >> minutes >> volume;
    EXPECT_DOUBLE_EQ(v, 2.0);
    EXPECT_GT(q, 0.0);
    EXPECT_GT(volume, 0.0);
    EXPECT_NEAR(q * minutes / 60.0, volume, 0.01 * volume + 0.01);
    EXPECT_NEAR(q, 2.0 * Value("filter/fa", 1, 1), 0.01) << "flow = filter area x velocity";
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 70));
}

// The plant page never holds the user back: whatever its fields show, also a stored value
// outside an input's limits, the next page opens.
// The module's pages and the panels they are made of are windows without a name (the plant
// page proper and its backwash panel: PlantDesignRowsLabelsIdsAndFormats).
TEST_F(BdPages, PagesAndTheirPanelsAreWindowsWithoutAName)
{
    NewProject("BD", "Window names");
    const auto parentOf = [this](const char* name) -> wxWindow* {
        wxWindow* field = Field(name);
        return field ? field->GetParent() : nullptr;
    };
    struct Named
    {
        const char* page;
        const char* window;
        std::function<wxWindow*()> find;
    };
    const auto host = [this]() -> wxWindow* { return CurrentPage(); };
    const std::vector<Named> windows = {
        {"Feed analysis", "the window the project window shows", host},
        {"Plant design", "the window the project window shows", host},
        {"Regeneration sequence", "the window the project window shows", host},
        {"Plant overview", "the window the project window shows", host},
        {"Feed analysis", "the page", [&] { return parentOf("INPUT_FULL"); }},
        {"Plant design", "the first dilution's regeneration panel", [&] { return parentOf("step/rm"); }},
        {"Plant design", "the conditioning panel", [&] { return parentOf("step/cond.chemical"); }},
        {"Regeneration sequence", "the regeneration parameters", [&] { return parentOf("step/rm"); }},
        {"Regeneration sequence", "the page",
         [&] {
             // The page holds the notebook whose first tab holds the regeneration parameters.
             wxWindow* parameters = parentOf("step/rm");
             wxWindow* notebook = parameters ? parameters->GetParent() : nullptr;
             return dynamic_cast<wxNotebook*>(notebook) ? notebook->GetParent() : nullptr;
         }},
    };
    for (const Named& n : windows)
    {
        SCOPED_TRACE(std::string(n.page) + ": " + n.window);
        ASSERT_NE(ChoosePage(n.page), nullptr);
        wxWindow* window = n.find();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetName(), wxString());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design and regeneration sequence pages are made as framed windows of their own inside
// hosts that may be resized, with tab traversal; the feed analysis and plant overview pages and
// their hosts take no style of their own (the scroll bars and the border the toolkit adds to a
// scrolled page do not count), and the overview's host is fitted to it.
TEST_F(BdPages, EachPageAndItsHostCarryTheirWindowStyles)
{
    NewProject("BD", "Window styles");
    constexpr long frame = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
    constexpr long framed = frame | wxTAB_TRAVERSAL;
    struct Styles
    {
        const char* page;
        long host;
        long proper;
    };
    const Styles cases[] = {
        {"Feed analysis", 0, 0},
        {"Plant design", wxRESIZE_BORDER | wxTAB_TRAVERSAL, framed},
        {"Regeneration sequence", wxRESIZE_BORDER | wxTAB_TRAVERSAL, framed},
        {"Plant overview", 0, 0},
    };
    const long ignored = wxHSCROLL | wxVSCROLL | wxBORDER_MASK;
    for (const Styles& c : cases)
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage(c.page), nullptr);
        auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->GetPage(), nullptr);
        EXPECT_EQ(host->GetWindowStyleFlag() & ~ignored, c.host);
        EXPECT_EQ(host->GetPage()->GetWindowStyleFlag() & ~ignored, c.proper);
    }
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    pagetest::ExpectViewInWrapper(CurrentPage());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page factory makes a page only for a name it lists, spelt as listed, and only for a basic
// design project; the feed analysis and plant overview come in a wrapper that hands the project
// window's requests to the page inside, which has no what-if analysis (the plant design page
// has). The overview raises a lower project status to its own, 6, and keeps a higher one.
TEST_F(BdPages, FactoryMakesPagesOnlyForItsNamesAndABasicDesignProject)
{
    NewProject("BD", "Page factory");
    Design(kCation, false);
    ProjectPtr other = ProjectFactory::AllocateProject("VE", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_NE(other, nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("BD");
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->getModulePanelNames(), kPages);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    struct Case
    {
        wxString page;
        Project* project;
        bool made;
        bool whatIf;
    };
    std::vector<Case> cases = {{"plant overview", ModuleProject(), false, false},
                               {"Plant Design", ModuleProject(), false, false},
                               {"Plant overview ", ModuleProject(), false, false},
                               {"Plant overview", nullptr, false, false},
                               {"Feed analysis", ModuleProject(), true, false},
                               {"Plant design", ModuleProject(), true, true},
                               {"Plant overview", ModuleProject(), true, false}};
    for (const wxString& name : factory->getModulePanelNames())
        cases.push_back({name, other.get(), false, false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page + (c.project == ModuleProject() ? " (basic design)" : " (other)"));
        VtPanel* page = factory->createProjectPanel(c.page, c.project, paths, Window(), help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.made);
        if (!page)
            continue;
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(page);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(page->HasWhatIf(), c.whatIf);
        if (c.page == "Feed analysis")
        {
            // The wrapper's transfer shows the details in the page inside.
            DetailData* remarks = ModuleProject()->FindDetail("feedcomposition/remarks");
            ASSERT_NE(remarks, nullptr);
            remarks->SetValue(wxString("Shown through the wrapper"));
            page->TransferDetailsToWindow();
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(page, "feedcomposition/remarks")),
                      "Shown through the wrapper");
            remarks->SetValue(wxString());
        }
        page->Destroy();
        pagetest::Idle();
    }

    const struct
    {
        long status, expected;
    } statuses[] = {{2, 6}, {6, 6}, {7, 7}};
    for (const auto& s : statuses)
    {
        SCOPED_TRACE(s.status);
        ModuleProject()->ResetStatus(s.status);
        VtPanel* overview = factory->createProjectPanel("Plant overview", ModuleProject(), paths, Window(), help);
        ASSERT_NE(overview, nullptr);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), s.expected);
        EXPECT_GE(ModuleProject()->GetHighStatus(), s.expected);
        // The wrapper hands the project window's requests to the page inside.
        overview->UpdateUnits(true);
        overview->Localize();
        overview->TransferDetailsToWindow();
        overview->SetStatusBar(nullptr);
        overview->Destroy();
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Paging through a stored project from the first page to the last and back leaves every detail
// of it as it was, value and unit: the shipped sample (no conditioner chosen) and a project
// designed in organics mode, whose stored units the organics pages do not all offer.
TEST_F(BdPages, PagingThroughTheSampleOrADesignedOrganicsProjectKeepsEveryValueAndUnit)
{
    for (const bool sample : {true, false})
    {
        SCOPED_TRACE(sample ? "the sample" : "a designed organics project");
        const int id = sample ? OpenSample("BD")
                              : NewProject({"BD"}, "organics", [](Project& p) {
                                    p.FindDetail("project/feed.input.mode")->SetValue(wxString("INPUT_ORGANICS"));
                                });
        ASSERT_NE(id, 0);
        ASSERT_NE(Open(id), nullptr);
        if (!sample)
        {
            for (const wxString& page : kPages)
                ASSERT_NE(ChoosePage(page), nullptr) << page;
            ASSERT_TRUE(Save());
            ASSERT_NE(Reopen(), nullptr);
        }
        ASSERT_FALSE(Panel()->IsProjectChanged()) << "on opening";
        // Every stored detail with its unit, as the project would be written.
        std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
        const std::map<std::string, double> results = Results();
        PageThereAndBack([&](const wxString& page) {
            const std::vector<wxString> after = pagetest::StoredForm(*ModuleProject());
            const wxString differences = pagetest::StoredDifferences(before, after);
            EXPECT_TRUE(differences.empty()) << "after showing " << page << differences;
            before = after; // name each page that changes something, not only the first
        });
        for (const auto& [key, value] : Results())
            EXPECT_NEAR(value, results.at(key), 1e-9 * std::fabs(results.at(key))) << key;
        ASSERT_TRUE(Close());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The sample stores no conditioner while conditioning is off; ticking "Use conditioning" stores
// the one its panel shows, and it stays when the user pages on.
TEST_F(BdPages, SwitchingConditioningOnStoresTheConditionerItsPanelShows)
{
    const int id = OpenSample("BD");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    const auto text = [this](const char* key) { return ModuleProject()->FindDetail(key, 1)->GetValueAsString(); };
    ASSERT_EQ(text("step/use.conditioning"), "false");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::Idle();
    EXPECT_EQ(text("step/cond.chemical"), "") << "conditioning off";
    auto* conditioner = dynamic_cast<vtChoice*>(bdpage::FieldOf(CurrentPage(), "step/cond.chemical"));
    ASSERT_NE(conditioner, nullptr);
    const wxString shown = conditioner->GetSelectedData().second;
    ASSERT_FALSE(shown.empty());
    wxWindow* tick = bdpage::FieldOf(CurrentPage(), "step/use.conditioning");
    ASSERT_NE(tick, nullptr);
    pagetest::SetChecked(tick, true);
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_EQ(text("step/cond.chemical"), shown);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    pagetest::Idle();
    EXPECT_EQ(text("step/cond.chemical"), shown) << "after paging";
    ASSERT_TRUE(Close());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
