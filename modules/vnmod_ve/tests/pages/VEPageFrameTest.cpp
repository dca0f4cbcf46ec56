// What every demineralization page owes the project window: its class name and window style, the
// event tables its controls reach it through, the Enter that needs a status bar, and the save
// question an unchanged Enter must keep.
#include "VEPagesFixture.h"

#include <pagesupport/FixedPaths.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/ProjectFactory.h>

#include <unistd.h>

namespace
{

// The pages are known to the toolkit by the design's class names, each registered once although both
// demineralization plug-ins (design and check, built on the same pages) are loaded: every page
// shown carries its name, and the name makes an unattached page of the same class.
TEST_F(VePages, PagesAreKnownByTheirClassNamesRegisteredOnce)
{
    // The other plug-in is loaded as the program loads it, for a project of its kind.
    NewProject("VEC", "The check plug-in loaded");
    ASSERT_NE(SequenceOfANewLine("Class names"), nullptr) << Errors();
    struct Named
    {
        const char* page;
        const char* own;   // this plug-in's name
        const char* other; // the other plug-in's name for the same page
    };
    const Named pages[] = {{"Water analysis", "VEWaterAnalysisSummaryPanel", "VECWaterAnalysisSummaryPanel"},
                           {"Arrangement", "VEArrangePanel", "VECArrangePanel"},
                           {"Resins and regenerants", "VERegParmPanel", "VECRegParmPanel"},
                           {"Plant parameter", "VEPlantPanel", "VECPlantPanel"},
                           {"Filter dimensioning", "VEFilterPanel", "VECFilterPanel"},
                           {"Regeneration sequence", "VERegSeqPanel", "VECRegSeqPanel"}};
    auto registrations = [](const wxString& name) {
        int n = 0;
        for (const wxClassInfo* c = wxClassInfo::GetFirst(); c; c = c->GetNext())
            n += name == c->GetClassName() ? 1 : 0;
        return n;
    };
    for (const Named& n : pages)
    {
        SCOPED_TRACE(n.page);
        const wxClassInfo* info = wxClassInfo::FindClass(n.own);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(registrations(n.own), 1);
        const wxClassInfo* other = wxClassInfo::FindClass(n.other);
        ASSERT_NE(other, nullptr) << "the other plug-in is loaded";
        EXPECT_NE(other, info);
        EXPECT_EQ(registrations(n.other), 1);

        VtPanel* shown = ChoosePage(n.page);
        ASSERT_NE(shown, nullptr) << Errors();
        // The module pages, and the summary panel under each water of the analysis page.
        int carried = 0;
        pagetest::detail::Walk(shown, [&](wxWindow* w) { carried += w->GetClassInfo() == info ? 1 : 0; });
        EXPECT_GE(carried, 1);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(n.own));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), info);
        auto* unattached = dynamic_cast<wxWindow*>(made.get());
        ASSERT_NE(unattached, nullptr);
        EXPECT_FALSE(unattached->GetHandle()) << "no window";
    }
}

// Every module page is made with the window style its place in the page table gives it (the
// scroll bars and the border of a page are its own).
TEST_F(VePages, PagesCarryTheWindowStylesOfThePageTable)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    const long framed = wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
    const std::pair<const char*, long> cases[] = {{"Water analysis", 0x20081840},
                                                  {"Arrangement", framed},
                                                  {"Resins and regenerants", 0x80040},
                                                  {"Plant parameter", framed},
                                                  {"Filter dimensioning", framed},
                                                  {"Regeneration sequence", 0x640}};
    EXPECT_EQ(framed, 0x20081840);
    for (const auto& [label, style] : cases)
    {
        VtPanel* shown = ChoosePage(label);
        ASSERT_NE(shown, nullptr) << label << "\n" << Errors();
        EXPECT_EQ(pagetest::FactoryStyle(shown), style) << label;
    }
}

// The page factory makes a page only for a name it lists, spelt as listed, and only for a line
// project: a check project, whose pages are built on the same ones, gets none from it, and the
// plant overview comes in the wrapper that hands it the project window's requests.
TEST_F(VePages, FactoryMakesPagesOnlyForItsNamesAndALineProject)
{
    OpenSample("VE");
    ASSERT_NE(Ve(), nullptr);
    ProjectPtr check = ProjectFactory::AllocateProject("VEC", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_NE(check, nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("VE");
    ASSERT_NE(factory, nullptr);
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
    };
    std::vector<Case> cases = {{"plant overview", Ve(), false},
                               {"Plant overview ", Ve(), false},
                               {"Plant overview", nullptr, false},
                               {"Plant overview", Ve(), true}};
    for (const wxString& name : factory->getModulePanelNames())
        cases.push_back({name, check.get(), false});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page + (c.project == Ve() ? " (line)" : " (other)"));
        VtPanel* page = factory->createProjectPanel(c.page, c.project, paths, Window(), help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.made);
        if (!page)
            continue;
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(page);
        ASSERT_NE(wrapper, nullptr);
        EXPECT_NE(dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(wrapper->GetPage()), nullptr);
        // The wrapper fits itself to the page it holds; neither has inputs to move between.
        pagetest::ExpectViewInWrapper(page);
        EXPECT_EQ(wrapper->GetSize(), wrapper->GetMinSize());
        page->Destroy();
        pagetest::Idle();
    }
}

// The plant page's own event table: the Enter of the filter diameters (by their window ids)
// goes to the page's text-enter handler, which takes the entry as every other field's Enter.
TEST_F(VePages, PlantPageTakesTheFilterDiametersThroughItsEventTable)
{
    NewProject("VE", "Plant page event table");
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    pagetest::SetChecked(ById(10312), true);
    pagetest::Idle();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    VtPanel* page = ChoosePage("Plant parameter");
    ASSERT_NE(page, nullptr) << Errors();

    // The page itself, inside what the project window shows.
    wxWindow* plant = pagetest::FindByClassName(page, "VEPlantPanel");
    ASSERT_NO_FATAL_FAILURE(
        pagetest::ExpectEventTable(plant, {{wxEVT_TEXT_ENTER, {10505, 10506, 10507, 10508, 10513}, "OnTextEnter"}}));

    // Without "Calculate diameter" the diameters are entered; Enter in one reaches the handler.
    auto* calculate = dynamic_cast<wxCheckBox*>(ById(10520));
    ASSERT_NE(calculate, nullptr);
    if (calculate->GetValue())
        pagetest::SetChecked(calculate, false);
    pagetest::Idle();
    const int cation = 1;
    for (int id : {10505, 10506})
    {
        SCOPED_TRACE(id);
        auto* diameter = dynamic_cast<VtTextCtrl*>(ById(id));
        ASSERT_NE(diameter, nullptr);
        ASSERT_TRUE(diameter->IsEnabled());
        const int filter = id - 10504;
        const double typed = Value("filter/d", cation, filter) + 100.0;
        pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
        pagetest::Idle();
        EXPECT_NEAR(Value("filter/d", cation, filter), typed, 1e-6) << Errors();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement page's own event table: the radio buttons and check boxes by their window ids;
// a configuration radio and a check box reach the page through it.
TEST_F(VePages, ArrangementPageTakesItsRadiosAndCheckBoxesThroughItsEventTable)
{
    NewProject("VE", "Arrangement page event table");
    EnterFeed();
    VtPanel* shown = ChoosePage("Arrangement");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VEArrangePanel");
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(
        page, {{wxEVT_RADIOBUTTON, {10301, 10302}, "OnArrangementTypeSelected"},
               {wxEVT_RADIOBUTTON, {10311, 10312, 10313, 10331, 10332, 10333, 10334, 10341, 10342},
                "OnConfigurationSelected"},
               {wxEVT_CHECKBOX, {10320}, "OnDecarbonatorClicked"},
               {wxEVT_CHECKBOX, {10321}, "OnAfterWbaClicked"},
               {wxEVT_CHECKBOX, {10340}, "OnUsePolisherClicked"},
               {wxEVT_CHECKBOX, {10319, 10329}, "OnLayeredBedClicked"}}));
    // The process choices are bound at run time.
    for (int id : {10351, 10352, 10353})
        EXPECT_TRUE(pagetest::BoundAtRunTime(page, wxEVT_CHOICE, id)) << id;

    pagetest::SetChecked(ById(10312), true);
    const bool polisher = Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue();
    pagetest::SetChecked(ById(10340), !polisher);
    pagetest::Idle();
    EXPECT_EQ(Text("arrangement/cap.config.c"), "WAC-SAC") << Errors();
    EXPECT_EQ(Ve()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue(), !polisher) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The resins page's own event table, in the order the page lists its handlers: the resin and
// regenerant choices, the product-information and adopt buttons, the switches and the first
// portions by their window ids. Each product button reaches the handler of its own column.
TEST_F(VePages, ResinsPageTakesItsChoicesButtonsAndSwitchesThroughItsEventTable)
{
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Resins page event table"));
    VtPanel* shown = ChoosePage("Resins and regenerants");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VERegParmPanel");
    const std::vector<pagetest::TableRow> rows = {
        {wxEVT_CHOICE, {10401, 10402, 10403, 10404, 10405}, "OnResinChoice"},
        {wxEVT_BUTTON, {10465}, "OnWacInfo"},
        {wxEVT_BUTTON, {10466}, "OnSacInfo"},
        {wxEVT_BUTTON, {10467}, "OnWbaInfo"},
        {wxEVT_BUTTON, {10468}, "OnSbaInfo"},
        {wxEVT_BUTTON, {10469}, "OnPolisherInfo"},
        {wxEVT_CHECKBOX, {10406}, "OnNeutralisationClicked"},
        {wxEVT_CHOICE, {10411, 10412}, "OnRegenerantChoice"},
        {wxEVT_CHECKBOX, {10415}, "OnCationProgressiveClicked"},
        {wxEVT_CHECKBOX, {10416}, "OnAnionProgressiveClicked"},
        {wxEVT_TEXT_ENTER, {10413, 10414}, "OnPortionEntered"},
        {wxEVT_CHECKBOX, {10417}, "OnDilutionDemiClicked"},
        {wxEVT_CHECKBOX, {10420}, "OnCycleRinseClicked"},
        {wxEVT_CHECKBOX, {10430}, "OnBackwashDemiClicked"},
        {wxEVT_BUTTON, {10460, 10461, 10464, 10462, 10463}, "OnAdoptPermissibleLimit"}};
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(page, rows));

    // Each column's product button asks, then names the resin its column shows.
    wxString product;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        product = e.GetString();
        e.Skip();
    });
    pagetest::Record().answer = wxYES;
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p);
        auto* choice = dynamic_cast<wxChoice*>(ById(10401 + p));
        ASSERT_NE(choice, nullptr);
        ASSERT_FALSE(choice->GetStringSelection().empty());
        product.clear();
        pagetest::Record().Clear();
        pagetest::Click(ById(10465 + p));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(product, choice->GetStringSelection());
    }

    // A first portion's Enter reaches the table's handler: the second takes the rest, unless the
    // typed text is refused.
    pagetest::Record().answer = wxOK;
    auto* progressive = dynamic_cast<wxCheckBox*>(ById(10416));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::Idle();
    const int anion = 2;
    pagetest::TypeAndEnter(ById(10414), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 65.0) << Errors();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(ById(10414), "abc");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement, resins, plant and filter pages keep their controls' events to themselves: a
// click, a choice or an Enter ends at the page. What the pages send the project window still
// arrives: after each edit the window marks the project changed, and the page's messages reach
// the window's list where the edit shows them. The resins page's switches let their clicks go on
// (to the page's further handlers), which still end at the page.
TEST_F(VePages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    // Every switch of the resins page exists on such a line.
    ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Pages blocking their events"));

    enum class Messages { Shown, NotShown, Either };
    struct Edit
    {
        const char* what;
        std::function<void(wxWindow*)> act;
        Messages shown;
    };
    auto typeMore = [](const char* detail, double more) {
        return [detail, more](wxWindow* page) {
            wxWindow* field = pagetest::FindByName(page, detail);
            ASSERT_NE(field, nullptr) << detail;
            const double shown = pagetest::ShownNumber(field);
            pagetest::TypeAndEnter(field, wxString::FromCDouble((std::isfinite(shown) ? shown : 0.0) + more));
        };
    };
    auto toggle = [](int id) {
        return [id](wxWindow* page) {
            auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(page, id));
            ASSERT_NE(box, nullptr) << id;
            ASSERT_TRUE(box->IsEnabled()) << id;
            pagetest::SetChecked(box, !box->GetValue());
        };
    };
    // Another entry of the first of the choices that offers one.
    auto chooseOther = [](std::vector<int> ids) {
        return [ids](wxWindow* page) {
            wxChoice* choice = nullptr;
            for (int id : ids)
                if (auto* c = dynamic_cast<wxChoice*>(pagetest::FindById(page, id)); c && !choice && c->GetCount() > 1)
                    choice = c;
            ASSERT_NE(choice, nullptr);
            ASSERT_TRUE(pagetest::Choose(choice, choice->GetSelection() == 0 ? 1 : 0));
        };
    };
    auto typeAt = [](int id, const char* text) {
        return [id, text](wxWindow* page) {
            wxWindow* field = pagetest::FindById(page, id);
            ASSERT_NE(field, nullptr) << id;
            pagetest::TypeAndEnter(field, text);
        };
    };
    const std::vector<std::pair<const char*, std::vector<Edit>>> pages = {
        {"Arrangement",
         {{"decarbonator", toggle(10320), Messages::Shown},
          {"a process", chooseOther({10351, 10352, 10353}), Messages::Shown},
          {"CO2 after the decarbonator", typeMore("arrangement/cap.co2after", 0.25), Messages::Shown}}},
        {"Resins and regenerants",
         {{"feed flow", typeMore("project/qbrutto", 5.0), Messages::Either},
          {"cation regenerant", [](wxWindow* page) { ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4")); },
           Messages::Either},
          {"a resin", chooseOther({10401, 10402, 10403, 10404, 10405}), Messages::Shown},
          {"neutralisation", toggle(10406), Messages::NotShown},
          {"dilution with DEMI water", toggle(10417), Messages::NotShown},
          {"cycle rinse", toggle(10420), Messages::Shown},
          {"anion progressive", toggle(10416), Messages::Either},
          {"anion first portion", typeAt(10414, "40"), Messages::Shown},
          {"requested conductivity", typeMore("step/wqlf", 0.05), Messages::Shown}}},
        {"Plant parameter",
         {{"gross flow rate", typeMore("project/qbrutto", 5.0), Messages::Shown},
          {"calculate diameter", toggle(10520), Messages::Shown}}},
        {"Filter dimensioning", {{"freeboard ratio", typeMore("compartment/h.fb.ratio.in", 5.0), Messages::Shown}}}};
    for (const auto& [name, edits] : pages)
    {
        SCOPED_TRACE(name);
        VtPanel* shown = ChoosePage(name);
        ASSERT_NE(shown, nullptr) << Errors();
        if (std::string(name) == "Resins and regenerants")
        {
            pagetest::TypeAndEnter(pagetest::FindByName(shown, "project/qbrutto"), "50");
            pagetest::TypeAndEnter(pagetest::FindByName(shown, "project/lz"), "10");
        }
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->GetPage(), nullptr);
        EXPECT_TRUE(wrapper->GetPage()->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        for (const Edit& edit : edits)
        {
            SCOPED_TRACE(edit.what);
            const BeyondThePage beyond = EditOnPage(edit.act);
            EXPECT_TRUE(beyond.marked) << Errors();
            EXPECT_EQ(beyond.commands, 0);
            if (edit.shown == Messages::Shown)
            {
                EXPECT_GT(beyond.messages, 0);
            }
            else if (edit.shown == Messages::NotShown)
            {
                EXPECT_EQ(beyond.messages, 0);
            }
        }
    }

    // The switches let their clicks go on; nothing beyond the page takes them.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    for (int id : {10406, 10417, 10420})
    {
        SCOPED_TRACE(id);
        auto* box = dynamic_cast<wxCheckBox*>(ById(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(!box->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetInt(box->GetValue() ? 1 : 0);
        click.SetEventObject(box);
        EXPECT_FALSE(box->GetEventHandler()->ProcessEvent(click));
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The resins page's number fields take Enter only in a window with a status bar (where their
// limits are shown): without one, an Enter in the requested conductivity stores and designs
// nothing and leaves its resistivity as it shows; the first portions still take theirs through
// the page's table. The program's window has one, and there every field takes Enter.
TEST_F(VePages, ResinsPageFieldsTakeEnterOnlyInAWindowWithAStatusBar)
{
    ASSERT_NE(NewLineResinsPage("Enter without a status bar"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The page made in a window without a status bar.
    VtPanel* plain = PageInPlainWindow("Resins and regenerants");
    ASSERT_NE(plain, nullptr) << Errors();
    const int cation = 1, anion = 2;
    const double conductivity = Value("step/wqlf", cation);
    const double resistivity = Value("step/wqws", cation);
    const wxString resistivityShown = pagetest::Shown(pagetest::FindById(plain, 10441));
    Ve()->FindDetail("step/wqlf.info", cation)->SetValue(-1.0); // written again by a design
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10440), wxString::FromCDouble(conductivity + 0.1));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", cation), conductivity);
    EXPECT_DOUBLE_EQ(Value("step/wqws", cation), resistivity);
    EXPECT_DOUBLE_EQ(Value("step/wqlf.info", cation), -1.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(plain, 10441)), resistivityShown);
    auto* progressive = dynamic_cast<wxCheckBox*>(pagetest::FindById(plain, 10416));
    ASSERT_NE(progressive, nullptr);
    if (!progressive->GetValue())
        pagetest::SetChecked(progressive, true);
    pagetest::TypeAndEnter(pagetest::FindById(plain, 10414), "35");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), 35.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 65.0) << Errors();

    // In the project window, which has its status bar, the entry is taken and designed.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    Ve()->FindDetail("step/wqlf.info", cation)->SetValue(-1.0);
    pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(conductivity + 0.1));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/wqlf", cation), conductivity + 0.1, 1e-4) << Errors();
    EXPECT_GT(Value("step/wqlf.info", cation), 0.0);
    EXPECT_NE(pagetest::Shown(ById(10441)), resistivityShown);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An Enter that changes nothing on any page with inputs takes nothing from the user: an edit not yet saved
// (a price on the cost page) is still asked for when the project is closed.
TEST_F(VePages, UnchangedEnterOnAPageKeepsTheSaveQuestion)
{
    for (const char* page : {"Water analysis", "Arrangement", "Resins and regenerants", "Plant parameter",
                             "Filter dimensioning", "Regeneration sequence", "Cost calculations"})
    {
        SCOPED_TRACE(page);
        ASSERT_NE(NewLineResinsPage("Save question"), nullptr);
        for (const char* p : {"Plant parameter", "Filter dimensioning", "Regeneration sequence", "Cost calculations"})
            ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
        ASSERT_TRUE(Save());
        wxWindow* price = nullptr;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            if (f.label == "Cost" && !price)
                price = f.field;
        ASSERT_NE(price, nullptr);
        pagetest::TypeAndEnter(price, "1.23");
        pagetest::Idle();
        ASSERT_TRUE(Panel()->IsProjectChanged());
        ASSERT_NE(ChoosePage(page), nullptr) << Errors();
        // An input the page takes Enter in (the arrangement's carbon dioxide is one only where the
        // line has a decarbonator, which it does not: its Enter is sent as the field would).
        VtTextCtrl* field = nullptr;
        for (bool enabledOnly : {true, false})
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (t->IsEditable() && (t->IsThisEnabled() || !enabledOnly) && !field)
                    field = t;
        ASSERT_NE(field, nullptr);
        pagetest::PressEnter(field);
        pagetest::Idle();
        EXPECT_TRUE(Panel()->IsProjectChanged()) << field->GetName();
        pagetest::Record().Clear();
        ASSERT_TRUE(Close(wxNO));
        bool asked = false;
        for (const wxString& m : pagetest::Record().messages)
            asked = asked || m.Contains("unsaved changes");
        EXPECT_TRUE(asked) << field->GetName();
    }
}

// The design's messages of a page stand once, in the project window's message list: the page's
// own area does not repeat them (it keeps what only the page knows). The plant page always has
// one (the constructor's responsibility), so the list cannot pass for empty.
TEST_F(VePages, PageMessagesStandInTheWindowListOnly)
{
    ASSERT_NE(NewLineResinsPage("Messages once"), nullptr);
    for (const char* page :
         {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Regeneration sequence", "Arrangement"})
    {
        SCOPED_TRACE(page);
        ASSERT_NE(ChoosePage(page), nullptr) << Errors();
        pagetest::Idle();
        const wxArrayString listed = Panel()->GetMessageList()->GetStrings();
        if (std::string(page) == "Plant parameter")
        {
            EXPECT_FALSE(listed.IsEmpty());
        }
        for (const wxString& line : listed)
        {
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
                EXPECT_FALSE(!line.empty() && text->GetLabel().Contains(line)) << line;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
