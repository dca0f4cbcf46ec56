// Parts of the chlor-alkali pages: the plant design page's "Manual input" switches, adopt buttons
// and resin choice, the factory and its page windows, the overview's status, the feed tab, brine
// figures kept as typed, catalogue lists read again, scrolled frames and the arrangement. The
// regeneration sequence page's parts stand in a test of their own.
#include "CaPagePartsFixture.h"

namespace
{

// Each end point's "Adopt permissible limit" button shows the icon of its state after every
// change and refresh: below the limit the error icon, up to 1 % above it the attention icon,
// further above it the ok icon, whether the value or the limit moved, and by whatever path.
TEST_F(CaPageParts, AdoptButtonsShowTheIconOfTheirEndPointsState)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Adopt icons"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    wxWindow* requested = pagetest::FindByName(CurrentPage(), "step/wqcamg");
    ASSERT_NE(requested, nullptr);
    auto* frame = pagetest::FindByName(CurrentPage(), "resins and regenerants");
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<ModulePanelBase*>(frame->GetParent());
    ASSERT_NE(page, nullptr);
    DetailData* endPoint = Ca()->FindDetail("step/wqcamg", 1);
    ASSERT_NE(endPoint, nullptr);
    ASSERT_TRUE(endPoint->HasMinValue());
    const double limit = endPoint->GetMinValue();
    ASSERT_GT(limit, 0.0);
    VtBitmapButton* adopt = nullptr;
    for (VtBitmapButton* button : pagetest::FindAll<VtBitmapButton>(CurrentPage()))
        if (button->GetToolTipText() == "Adopt permissible limit" && !adopt)
            adopt = button;
    ASSERT_NE(adopt, nullptr);
    const auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        std::vector<unsigned char> data;
        if (!image.IsOk())
            return data;
        const int n = image.GetWidth() * image.GetHeight();
        data.assign(image.GetData(), image.GetData() + 3 * n);
        if (image.HasAlpha())
            data.insert(data.end(), image.GetAlpha(), image.GetAlpha() + n);
        data.push_back(static_cast<unsigned char>(image.GetWidth()));
        return data;
    };
    const auto limitTo = [&](double value) {
        endPoint->SetMinValue(value);
        page->TransferDetailsToWindow();
        pagetest::Idle();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* state;
        const char* icon;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, "ok", "/icons/i16/status-ok.xpm"},
        {"just above the limit", [&] { pagetest::TypeAndEnter(requested, wxString::FromCDouble(limit * 1.005)); pagetest::Idle(); },
         "attention", "/icons/i16/status-attention.xpm"},
        {"refreshed", [&] { page->TransferDetailsToWindow(); pagetest::Idle(); }, "attention",
         "/icons/i16/status-attention.xpm"},
        {"well above the limit", [&] { pagetest::TypeAndEnter(requested, wxString::FromCDouble(limit * 1.02)); pagetest::Idle(); },
         "ok", "/icons/i16/status-ok.xpm"},
        {"the limit raised above it", [&] { limitTo(limit * 1.5); }, "error", "/icons/i16/status-error.xpm"},
        {"refreshed below the limit", [&] { page->TransferDetailsToWindow(); pagetest::Idle(); }, "error",
         "/icons/i16/status-error.xpm"},
        {"the limit back", [&] { limitTo(limit); }, "ok", "/icons/i16/status-ok.xpm"},
        {"the limit adopted", [&] { pagetest::Click(adopt); pagetest::Idle(); }, "attention",
         "/icons/i16/status-attention.xpm"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        EXPECT_EQ(adopt->GetName(), step.state);
        const std::vector<unsigned char> expected = pixels(ImageLoader::LoadBitmapResource(step.icon));
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(pixels(adopt->GetBitmapLabel()) == expected) << "the button shows another icon";
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resin choice shows the resin the project holds at every refresh; a stored name the list
// does not offer gives way to the list's first resin, which the project then holds too, instead
// of the choice keeping the resin it showed before.
TEST_F(CaPageParts, ResinChoiceShowsTheStoredResinOrTheListsFirst)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Resin choice"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto resins = pagetest::FindAll<vtResinChoice>(CurrentPage());
    ASSERT_EQ(resins.size(), 1u);
    vtResinChoice* choice = resins.front();
    ASSERT_GE(choice->GetCount(), 2u) << "the stale name shows only when the list has a second resin";
    auto* frame = pagetest::FindByName(CurrentPage(), "resins and regenerants");
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<ModulePanelBase*>(frame->GetParent());
    ASSERT_NE(page, nullptr);
    DetailData* name = Ca()->FindDetail("compcomp/resin.name", 1, 1, 1, 1);
    ASSERT_NE(name, nullptr);
    const wxString first = choice->GetString(0);
    const wxString second = choice->GetString(1);
    const struct
    {
        const char* what;
        wxString stored;
        int shown;
        wxString held;
        bool changed;
    } cases[] = {
        {"an offered resin", second, 1, second, false},
        {"a name the list does not offer", "No such resin", 0, first, true},
        {"the offered resin again", second, 1, second, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        name->SetValue(c.stored);
        name->SetChanged(false);
        page->TransferDetailsToWindow();
        EXPECT_EQ(choice->GetSelection(), c.shown);
        EXPECT_EQ(name->GetStringValue(), c.held);
        EXPECT_EQ(name->HasChanged(), c.changed);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The "Manual input" switch of an operating capacity is bound to its flag itself: it shows a flag
// set elsewhere after the next recalculation, is translated with the page, and a toggle stores
// the flag and opens the capacity for entries at once.
TEST_F(CaPageParts, ManualInputSwitchFollowsItsFlag)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Manual input"));
    const char* flag = "project/nk.ca.mg.manual.overwrite";
    auto* check = dynamic_cast<VtCheckBox*>(pagetest::FindByName(CurrentPage(), flag));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetLabel(), "Manual input");
    EXPECT_FALSE(check->GetValue());
    pagetest::SetChecked(check, true);
    EXPECT_TRUE(Ca()->FindDetail(flag)->GetBoolValue());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    auto* capacity = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "compcomp/nk.ca.mg"));
    ASSERT_NE(capacity, nullptr);
    EXPECT_TRUE(capacity->IsEditable());
    // Cleared behind the page: the next recalculation shows it clear.
    Ca()->FindDetail(flag)->SetValue(false);
    Enter("Flow rate:", "41");
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(capacity->IsEditable());
    SwitchLanguage("de_DE");
    EXPECT_EQ(check->GetLabel(), "Manuelle Eingabe");
    SwitchLanguage("en_GB");
    EXPECT_EQ(check->GetLabel(), "Manual input");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The default-unit button of the brine analysis is one of the page's translating controls: its
// tool tip follows the language.
TEST_F(CaPageParts, DefaultUnitButtonTranslatesItsToolTip)
{
    NewProject("CA", "Default unit");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    auto* button = dynamic_cast<VtBitmapButton*>(pagetest::FindByName(CurrentPage(), "default unit"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetToolTipText(), "Set default unit (based on 'Na' unit)");
    SwitchLanguage("de_DE");
    EXPECT_EQ(button->GetToolTipText(), "Standardeinheit setzen (nach der Einheit von 'Na')");
    SwitchLanguage("en_GB");
    EXPECT_EQ(button->GetToolTipText(), "Set default unit (based on 'Na' unit)");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// With strontium and barium in the brine each of the three "Adopt permissible limit" buttons shows
// the state of its own end point against its own limit, whichever of them moves.
TEST_F(CaPageParts, EveryAdoptButtonFollowsItsOwnEndPoint)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Adopt every ion", "2"));
    Enter("Ba:", "1");
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto* frame = pagetest::FindByName(CurrentPage(), "resins and regenerants");
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<ModulePanelBase*>(frame->GetParent());
    ASSERT_NE(page, nullptr);
    std::vector<VtBitmapButton*> buttons;
    for (VtBitmapButton* button : pagetest::FindAll<VtBitmapButton>(CurrentPage()))
        if (button->GetToolTipText() == "Adopt permissible limit")
            buttons.push_back(button);
    const char* keys[] = {"step/wqcamg", "step/wqsr", "step/wqba"};
    ASSERT_EQ(buttons.size(), 3u);
    // The end points as factors of their limits, one step per row: the button of each ion shows
    // the state of its own factor.
    const struct
    {
        double factor[3];
        const char* state[3];
    } steps[] = {
        {{2.0, 2.0, 2.0}, {"ok", "ok", "ok"}},
        {{2.0, 2.0, 0.5}, {"ok", "ok", "error"}},
        {{2.0, 1.005, 0.5}, {"ok", "attention", "error"}},
        {{0.5, 1.005, 2.0}, {"error", "attention", "ok"}},
        {{1.0, 0.5, 1.0}, {"attention", "error", "attention"}},
    };
    for (const auto& step : steps)
    {
        for (int i = 0; i < 3; ++i)
        {
            DetailData* endPoint = Ca()->FindDetail(keys[i], 1);
            ASSERT_NE(endPoint, nullptr) << keys[i];
            const double limit = endPoint->HasMinValue() ? endPoint->GetMinValue() : 0.0;
            if (limit <= 0.0)
                endPoint->SetMinValue(1.0);
            endPoint->SetValue(step.factor[i] * endPoint->GetMinValue());
        }
        page->TransferDetailsToWindow();
        pagetest::Idle();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->GetName(), step.state[i])
                << keys[i] << " at " << step.factor[i] << " of its limit";
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The module's page factory builds a page only for a name of its list, written as it stands, and
// only for a chlor-alkali project: any other name, or a project of another module, gives no page
// and leaves nothing under the parent. A page it builds fills its host.
TEST_F(CaPageParts, TheFactoryBuildsItsPagesOnlyForItsNamesAndItsProjects)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Page factory"));
    struct OtherModuleProject : iex::IEXProject
    {
        using IEXProject::IEXProject;
        void CalculateDesign() override {}
    } other(100, 1, 1, 0, false, LoggerRef());
    other.GetProjectData()->SetModuleType("BD");
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("CA");
    ASSERT_TRUE(factory);
    const IPaths& paths = Paths();
    const VTHelpFileProvider& help = Help();
    wxWindow* parent = CurrentPage()->GetParent();
    const std::size_t children = parent->GetChildren().size();
    const struct
    {
        wxString name;
        Project* project;
    } refused[] = {{"feed analysis", Ca()},          {"Plant design ", Ca()},   {"Plant", Ca()},
                   {wxString(), Ca()},               {"Feed analysis", &other}, {"Arrangement", &other},
                   {"Resins and regenerants", &other}, {"Plant design", &other}, {"Regeneration sequence", &other},
                   {"Plant overview", &other},       {"Plant overview", nullptr}};
    for (const auto& c : refused)
    {
        EXPECT_EQ(factory->createProjectPanel(c.name, c.project, paths, parent, help), nullptr)
            << "'" << c.name << "' for " << (c.project == Ca() ? "the chlor-alkali project" : "another project");
        EXPECT_EQ(parent->GetChildren().size(), children) << c.name;
    }
    for (const wxString& name : factory->getModulePanelNames())
    {
        VtPanel* host = factory->createProjectPanel(name, Ca(), paths, parent, help);
        ASSERT_NE(host, nullptr) << name;
        wxSizer* sizer = host->GetSizer();
        ASSERT_NE(sizer, nullptr) << name;
        ASSERT_EQ(sizer->GetItemCount(), 1u) << name;
        const wxSizerItem* item = sizer->GetItem(std::size_t{0});
        EXPECT_NE(dynamic_cast<ModulePanelBase*>(item->GetWindow()), nullptr) << name;
        EXPECT_EQ(item->GetProportion(), 1) << name;
        EXPECT_EQ(item->GetFlag() & wxEXPAND, wxEXPAND) << name;
        EXPECT_EQ(item->GetBorder(), 0) << name;
        host->Destroy();
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The module's page windows carry no window name: each page's host, the six pages, the feed's
// analysis panel and the sequence's two chemical pages.
TEST_F(CaPageParts, PageWindowsHaveNoName)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Window names"));
    const struct
    {
        const char* page;
        std::size_t modulePages; // the module pages under the host (DetailPage)
    } cases[] = {{"Feed analysis", 2}, {"Arrangement", 1},           {"Resins and regenerants", 1},
                 {"Plant design", 1},  {"Regeneration sequence", 3}, {"Plant overview", 0}};
    for (const auto& c : cases)
    {
        ASSERT_NE(ChoosePage(c.page), nullptr) << c.page;
        wxWindow* host = CurrentPage();
        EXPECT_EQ(host->GetName(), wxString()) << c.page << ": the host";
        // The page is the host's one module page (the arrangement's radio group also keeps its
        // hidden button there).
        std::vector<wxWindow*> shown;
        for (wxWindow* child : host->GetChildren())
            if (dynamic_cast<ModulePanelBase*>(child))
                shown.push_back(child);
        ASSERT_EQ(shown.size(), 1u) << c.page;
        EXPECT_EQ(shown.front()->GetName(), wxString()) << c.page << ": the page";
        const auto pages = pagetest::FindAll<DetailPage>(host);
        EXPECT_EQ(pages.size(), c.modulePages) << c.page;
        for (DetailPage* page : pages)
            EXPECT_EQ(page->GetName(), wxString()) << c.page << ": " << page->GetClassInfo()->GetClassName();
        // The sequence page's list of the media it uses, a shared sub-panel, likewise.
        for (VTRegenerationMediumsSubpanel* mediums : pagetest::FindAll<VTRegenerationMediumsSubpanel>(host))
            EXPECT_EQ(mediums->GetName(), wxString()) << c.page << ": the used mediums";
        EXPECT_EQ(pagetest::FindAll<VTRegenerationMediumsSubpanel>(host).size(),
                  std::string(c.page) == "Regeneration sequence" ? 1u : 0u)
            << c.page;
    }
}

// The plant overview stands for the project's status 8: opening it raises a lower status (and the
// high mark) to 8, and opening it again keeps 8. It lists no messages, whatever the design raised.
TEST_F(CaPageParts, PlantOverviewRaisesTheStatusToEightAndListsNoMessages)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Overview status"));
    // The design's hints stand on the plant design page only.
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_FALSE(Panel()->GetMessageList()->GetStrings().IsEmpty());
    // Reached from the sequence (status 6), then opened again at status 8.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(Ca()->GetStatus(), 6);
    for (int visit = 0; visit < 2; ++visit)
    {
        ASSERT_NE(ChoosePage("Plant overview"), nullptr) << visit;
        EXPECT_EQ(Ca()->GetStatus(), 8) << visit;
        EXPECT_EQ(Ca()->GetHighStatus(), 8) << visit;
        EXPECT_TRUE(Panel()->GetMessageList()->GetStrings().IsEmpty()) << visit;
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    }
}

// The feed page's one notebook tab is titled in the language the page shows: when the page
// opens in it, after a switch on the page and after a switch made on another page.
TEST_F(CaPageParts, FeedTabIsTitledInThePagesLanguage)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Feed tab title"));
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* page;
        const char* title;
    };
    const Step steps[] = {
        {"opened in English", [] {}, "Feed analysis", "Feed"},
        {"German on the page", [&] { SwitchLanguage("de_DE"); }, "Speiseanalyse", "Zulauf"},
        {"English again on the page", [&] { SwitchLanguage("en_GB"); }, "Feed analysis", "Feed"},
        {"German on another page, then opened",
         [&] {
             ASSERT_NE(ChoosePage("Arrangement"), nullptr);
             SwitchLanguage("de_DE");
         },
         "Speiseanalyse", "Zulauf"},
        {"English on another page, then opened",
         [&] {
             ASSERT_NE(ChoosePage("Anordnung"), nullptr);
             SwitchLanguage("en_GB");
         },
         "Feed analysis", "Feed"},
    };
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    for (const Step& step : steps)
    {
        ASSERT_NO_FATAL_FAILURE(step.act()) << step.what;
        if (CurrentLabel() != step.page)
        {
            ASSERT_NE(ChoosePage(step.page), nullptr) << step.what;
        }
        const auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u) << step.what;
        ASSERT_EQ(books.front()->GetPageCount(), 1u) << step.what;
        EXPECT_EQ(books.front()->GetPageText(0), step.title) << step.what;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A cation or the temperature typed with more digits than its field shows is kept whole:
// showing the page again, after another page, in another unit system or language, and after
// saving and opening the project again leaves every entered figure as it was typed.
TEST_F(CaPageParts, BrineFiguresTypedWithMoreDigitsThanShownKeepThemWhenThePageIsShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Cation digits"));
    struct Cation
    {
        const char* label;
        const char* key;
        const char* typed;
        double stored;
    };
    const Cation cations[] = {{"Ca:", "liquid/ca.orig", "4.256789", 4.256789},
                              {"Mg:", "liquid/mg.orig", "1.23456", 1.23456},
                              {"Sr:", "liquid/sr.orig", "0.7654321", 0.7654321},
                              {"Ba:", "liquid/ba.orig", "0.0123456", 0.0123456},
                              {"Temperature:", "liquid/temp.orig", "60.12345", 60.12345}};
    for (const Cation& c : cations)
        Enter(c.label, c.typed);
    const auto expectKept = [&](const char* when) {
        for (const Cation& c : cations)
            EXPECT_DOUBLE_EQ(Brine(c.key), c.stored) << when << ": " << c.label;
    };
    expectKept("typed");
    const struct
    {
        const char* when;
        std::function<void()> step;
    } steps[] = {
        {"shown again", [&] { ASSERT_NE(ChoosePage("Feed analysis"), nullptr); }},
        {"after another page", [&] {
             ASSERT_NE(ChoosePage("Arrangement"), nullptr);
             ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
         }},
        {"US units", [&] { SwitchUnits("us"); }},
        {"German", [&] { SwitchLanguage("de_DE"); }},
        {"back", [&] {
             SwitchLanguage("en_GB");
             SwitchUnits("iso");
         }},
        {"saved and opened again", [&] {
             ASSERT_TRUE(Save());
             ASSERT_NE(Reopen(), nullptr);
             ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
         }},
    };
    for (const auto& s : steps)
    {
        ASSERT_NO_FATAL_FAILURE(s.step());
        pagetest::Idle();
        expectKept(s.when);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plain catalogue this process opened (one folder per process, named after the tag of the
// first test that opened it, ending in the process id).
fs::path OpenedCatalogueFile()
{
    const std::string suffix = "_" + std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            fs::exists(entry.path() / "master.db3"))
            return entry.path() / "master.db3";
    }
    return {};
}

// Changes the catalogue file through a connection of its own, behind the database library's back,
// then opens a new session of it.
void ChangeInANewSession(const std::string& statement)
{
    const fs::path file = OpenedCatalogueFile();
    ASSERT_FALSE(file.empty()) << "the plain catalogue of this process";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    const int changes = sqlite3_changes(db);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << statement;
    ASSERT_EQ(changes, 1) << statement;
    MasterDatabase::OpenDB(file.string(), DBType::SQLITE3);
}
// The lists the pages offer from the catalogue (brine types, processes, regenerants and
// conditioning chemicals) show the catalogue's rows as they stand: a row added or changed is
// offered at the next showing once the catalogue is read again (forgotten, or opened in a new
// session), and so is the row given back.
TEST_F(CaPageParts, CatalogueListsShowTheCataloguesRowsOnceItIsReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Catalogue lists"));
    // The entries of the page's choice that `find` picks.
    const auto entries = [](wxChoice* choice) {
        std::vector<std::string> shown;
        if (choice)
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                shown.push_back(choice->GetString(i).utf8_string());
        return shown;
    };
    const auto dilutionChoice = [](std::size_t panel) {
        return [panel](wxWindow* page) -> wxChoice* {
            const auto panels = pagetest::FindAll<VtChemicalDiliutionPanel>(page);
            if (panels.size() != 2)
                return nullptr;
            const auto choices = pagetest::FindAll<wxChoice>(panels[panel]);
            return choices.empty() ? nullptr : choices.front();
        };
    };
    struct Case
    {
        const char* what;
        const char* page;
        std::function<wxChoice*(wxWindow*)> find;
        const char* change;
        const char* back;
        const char* entry; // what the changed row offers
        bool added;        // else it takes the place of the only entry
    };
    const Case cases[] = {
        {"brine type", "Feed analysis",
         [](wxWindow* page) { return dynamic_cast<wxChoice*>(pagetest::FindById(page, 6100)); },
         "INSERT INTO applicationtypes (mtype, id, applicationtype) VALUES ('CA', 3, 'BRINE_TEST');",
         "DELETE FROM applicationtypes WHERE mtype = 'CA' AND id = 3;", "BRINE_TEST", true},
        {"process", "Arrangement",
         [](wxWindow* page) { return dynamic_cast<wxChoice*>(pagetest::FindByName(page, "step/process")); },
         "UPDATE processes SET description = 'Brine softening in two or three filters' WHERE mtype = 'CA' AND "
         "processid = 'CA';",
         "UPDATE processes SET description = 'Brine purification, lead/lag or merry-go-round' WHERE mtype = 'CA' AND "
         "processid = 'CA';",
         "Brine softening in two or three filters", false},
        {"regenerant", "Resins and regenerants", dilutionChoice(0),
         "INSERT INTO regenerants (mtype, regid, regkind, regmol, regname, regxml, status) VALUES ('CA', 'H2SO4', "
         "'C', 0.049, 'Sulphuric acid', 'h2so4', 'A');",
         "DELETE FROM regenerants WHERE mtype = 'CA' AND regid = 'H2SO4';", "H2SO4", true},
        {"conditioning chemical", "Resins and regenerants", dilutionChoice(1),
         "INSERT INTO conditioners (mtype, condid, condkind, regkind, regmol, regname, regxml, status) VALUES ('CA', "
         "'Na2CO3', 'C', 'C', 0.053, 'Soda ash', 'na2co3', 'A');",
         "DELETE FROM conditioners WHERE mtype = 'CA' AND condid = 'Na2CO3';", "Na2CO3", true},
    };
    for (const bool newSession : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (newSession ? ", new session" : ", forgotten"));
            const auto change = [&](const char* statement) {
                if (newSession)
                    ChangeInANewSession(statement);
                else
                    moduletest::ChangeMasterCatalogue(statement);
            };
            const auto shown = [&] {
                EXPECT_NE(ChoosePage("Plant design"), nullptr);
                EXPECT_NE(ChoosePage(c.page), nullptr);
                return entries(c.find(CurrentPage()));
            };
            const std::vector<std::string> before = shown();
            ASSERT_FALSE(before.empty());
            // Shown twice, as every visit to the page reads its list.
            EXPECT_EQ(shown(), before);
            ASSERT_NO_FATAL_FAILURE(change(c.change));
            // An added row stands where the catalogue's order puts it.
            std::vector<std::string> expected = c.added ? before : std::vector<std::string>{};
            expected.push_back(c.entry);
            std::sort(expected.begin(), expected.end());
            for (int visit = 0; visit < 2; ++visit)
            {
                std::vector<std::string> now = shown();
                std::sort(now.begin(), now.end());
                EXPECT_EQ(now, expected) << "visit " << visit;
            }
            ASSERT_NO_FATAL_FAILURE(change(c.back));
            EXPECT_EQ(shown(), before);
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The pages' scrolled frames (the resins page's boxes, the feed page's tab) follow the size of
// the window: after every change of the window's size each window under a frame stands where
// laying the frame out afresh puts it, the frame scrolls over exactly what its contents ask for,
// and on the resins page the dilution boxes stand side by side whenever the frame is wide
// enough for them.
TEST_F(CaPageParts, ScrolledFramesFollowTheWindowsSize)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Frames and window size"));
    const auto scrolledUnder = [](wxWindow* page, bool named) -> wxScrolledWindow* {
        if (named)
            return dynamic_cast<wxScrolledWindow*>(pagetest::FindByName(page, "resins and regenerants"));
        // The feed page's tab: the one scrolled window in its notebook.
        for (wxNotebook* book : pagetest::FindAll<wxNotebook>(page))
            if (book->GetPageCount() == 1)
                return dynamic_cast<wxScrolledWindow*>(book->GetPage(0));
        return nullptr;
    };
    // Where every window under the frame stands.
    const auto places = [](wxWindow* frame) {
        std::vector<std::string> rects;
        std::vector<wxWindow*> open(frame->GetChildren().begin(), frame->GetChildren().end());
        while (!open.empty())
        {
            wxWindow* window = open.back();
            open.pop_back();
            const wxRect r = window->GetRect();
            rects.push_back(wxString::Format("%s %s %d,%d %dx%d", window->GetClassInfo()->GetClassName(),
                                             window->GetLabel(), r.x, r.y, r.width, r.height)
                                .ToStdString());
            open.insert(open.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
        return rects;
    };
    wxWindow* top = wxGetTopLevelParent(CurrentPage());
    ASSERT_NE(top, nullptr);
    const wxSize original = top->GetSize();
    const wxSize sizes[] = {{1280, 800}, {900, 640}, {1600, 1000}, {1024, 700}, {1600, 720}, original};
    for (const bool resins : {true, false})
    {
        ASSERT_NE(ChoosePage(resins ? "Resins and regenerants" : "Feed analysis"), nullptr);
        for (const wxSize& size : sizes)
        {
            SCOPED_TRACE(wxString::Format("%s at %dx%d", resins ? "resins" : "feed", size.x, size.y).ToStdString());
            top->SetSize(size);
            pagetest::Idle();
            wxScrolledWindow* frame = scrolledUnder(CurrentPage(), resins);
            ASSERT_NE(frame, nullptr);
            const std::vector<std::string> standing = places(frame);
            const wxSize virtualSize = frame->GetVirtualSize();
            // Afresh: the frame takes the virtual size its contents ask for and lays them out.
            if (resins)
                for (VtChemicalDiliutionPanel* panel : pagetest::FindAll<VtChemicalDiliutionPanel>(frame))
                    panel->GetSizer()->SetSizeHints(panel);
            frame->Layout();
            frame->FitInside();
            EXPECT_EQ(frame->GetVirtualSize(), virtualSize);
            const std::vector<std::string> afresh = places(frame);
            ASSERT_EQ(afresh.size(), standing.size());
            for (std::size_t i = 0; i < afresh.size(); ++i)
                EXPECT_EQ(standing[i], afresh[i]);
            if (resins && frame->GetClientSize().x >= frame->GetSizer()->GetMinSize().x)
                ExpectDilutionBoxesSideBySide("Regeneration parameters", "Conditioning parameters");
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design page opens on the design of the project as it stands: flows stored without a
// design since (as a project read from a file or changed behind the page holds them) are shown
// with the resin volume and cycle they give, in the unit system shown.
TEST_F(CaPageParts, PlantDesignOpensOnTheDesignOfTheProjectAsItStands)
{
    ASSERT_NO_FATAL_FAILURE(DesignBrine("Plant design opened"));
    const struct
    {
        double flow, specific; // m3/h, BV/h
        double volume;         // litres of resin
        bool us;
    } cases[] = {{80.0, 20.0, 4000.0, false}, {40.0, 10.0, 4000.0, false}, {30.0, 15.0, 2000.0, false},
                 {60.0, 20.0, 3000.0, true}};
    constexpr double kGallonsPerLitre = 0.264172052;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%g m3/h at %g BV/h%s", c.flow, c.specific, c.us ? " in US units" : "")
                         .ToStdString());
        if (c.us)
            SwitchUnits("us");
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
        Ca()->FindDetail("project/qbrutto")->SetValue(c.flow);
        Ca()->FindDetail("project/qbrutto.bv")->SetValue(c.specific);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), c.volume, 1e-6);
        const double shown = Number(Field("Resin volume:"));
        EXPECT_NEAR(shown, c.us ? c.volume * kGallonsPerLitre : c.volume, 1e-3 * c.volume) << "shown";
        const double cycle = Value("project/lz.ca.mg");
        ASSERT_GT(cycle, 0.0);
        EXPECT_NEAR(Number(Field("Cycle time (Ca + Mg):")), cycle, 0.01 * cycle);
    }
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

// The arrangement page shows the stored filter arrangement: lead/lag (0), merry-go-round (1), or,
// for any other value, neither. Picking an arrangement leaves the one resin type of the step
// ("WAC") selected: it is a group of its own.
TEST_F(CaPageParts, ArrangementShowsTheStoredArrangementAndKeepsTheResinType)
{
    ASSERT_NO_FATAL_FAILURE(EnterBrine("Arrangement buttons"));
    const struct
    {
        long stored;
        bool leadLag;
        bool merryGoRound;
    } cases[] = {{0, true, false}, {1, false, true}, {5, false, false}, {-1, false, false}};
    for (const auto& c : cases)
    {
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        Ca()->FindDetail("step/filter.config", 1)->SetValue(c.stored);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << c.stored;
        auto radios = pagetest::FindAll<VtRadioButtonT<long>>(CurrentPage());
        ASSERT_EQ(radios.size(), 2u);
        EXPECT_EQ(radios[0]->GetValue(), c.leadLag) << "stored " << c.stored;
        EXPECT_EQ(radios[1]->GetValue(), c.merryGoRound) << "stored " << c.stored;
        EXPECT_EQ(Ca()->FindDetail("step/filter.config", 1)->GetLongValue(), c.stored)
            << "showing the page changes nothing";
    }

    Ca()->FindDetail("step/filter.config", 1)->SetValue(0L);
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    auto* wac = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(6101, CurrentPage()));
    ASSERT_NE(wac, nullptr);
    EXPECT_EQ(wac->GetLabel(), "WAC");
    EXPECT_TRUE(wac->GetValue());
    auto radios = pagetest::FindAll<VtRadioButtonT<long>>(CurrentPage());
    ASSERT_EQ(radios.size(), 2u);
    pagetest::SetChecked(radios[1], true);
    pagetest::Idle();
    EXPECT_EQ(Ca()->FindDetail("step/filter.config", 1)->GetLongValue(), 1);
    EXPECT_TRUE(wac->GetValue());
    EXPECT_FALSE(radios[0]->GetValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
