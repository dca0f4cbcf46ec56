// What every page of the check owes the project window: its class name, the event tables its
// controls reach it through, and the events that still reach the window when a page blocks them.
#include "VECPagesFixture.h"

#include <pagesupport/FixedPaths.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/ProjectFactory.h>

#include <unistd.h>

namespace
{

// The pages are known to the toolkit by the check's class names, each registered once although both
// demineralization plug-ins (design and check, built on the same pages) are loaded: every page
// shown carries its name, and the name makes an unattached page of the same class.
TEST_F(VecPages, PagesAreKnownByTheirClassNamesRegisteredOnce)
{
    // The other plug-in is loaded as the program loads it, for a project of its kind.
    NewProject("VE", "A design plug-in loaded");
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    struct Named
    {
        const char* page;
        const char* own;   // this plug-in's name
        const char* other; // the other plug-in's name for the same page
    };
    const Named pages[] = {{"Water analysis", "VECWaterAnalysisSummaryPanel", "VEWaterAnalysisSummaryPanel"},
                           {"Arrangement", "VECArrangePanel", "VEArrangePanel"},
                           {"Resins and regenerants", "VECRegParmPanel", "VERegParmPanel"},
                           {"Plant parameter", "VECPlantPanel", "VEPlantPanel"},
                           {"Filter dimensioning", "VECFilterPanel", "VEFilterPanel"},
                           {"Regeneration sequence", "VECRegSeqPanel", "VERegSeqPanel"}};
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

// A handler's static event table, which wxWidgets keeps protected.
struct EventTableOf : wxEvtHandler
{
    static const wxEventTable* Of(const wxEvtHandler* handler)
    {
        return (handler->*&EventTableOf::GetEventTable)();
    }
};

// The filter page has a static event table of its own with no entries, chained to its base's;
// the Enter of a field still reaches the page through the connection made with the field.
TEST_F(VecPages, FilterPageHasAnEmptyEventTableAndTakesEnterFromItsFields)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = nullptr;
    pagetest::detail::Walk(shown, [&](wxWindow* w) {
        if (!page && wxString(w->GetClassInfo()->GetClassName()) == "VECFilterPanel")
            page = w;
    });
    ASSERT_NE(page, nullptr);
    const wxEventTable* table = EventTableOf::Of(page);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->entries, nullptr);
    EXPECT_EQ(table->entries[0].m_fn, nullptr) << "no entries before the terminating one";
    // A page without a table of its own would answer with the one every panel inherits.
    const wxPanel unattached;
    const wxEventTable* inherited = EventTableOf::Of(&unattached);
    EXPECT_NE(table, inherited) << "the page's own table";
    EXPECT_EQ(table->baseTable, inherited);

    // One Enter: the cation chamber's cylindrical height reaches the project.
    wxWindow* height = pagetest::FieldAfterLabel(CurrentPage(), "Minimum cylindric height");
    ASSERT_NE(height, nullptr);
    const double typed = std::round(Value("compartment/h.cyl", 1, 1, 1)) + 700.0;
    ASSERT_TRUE(std::isfinite(typed));
    pagetest::TypeAndEnter(height, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), typed) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The summary under each water, the filter page and the regeneration sequence have static event
// tables of their own without entries, chained to the table every panel inherits and through it
// to the window's; an event of an id no table names goes on from the summary to the window
// holding it.
TEST_F(VecPages, PagesWithoutEntriesHaveEmptyTablesOfTheirOwn)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    const wxPanel unattachedPanel;
    const wxWindow unattachedWindow;
    const wxEventTable* panelTable = EventTableOf::Of(&unattachedPanel);
    const wxEventTable* windowTable = EventTableOf::Of(&unattachedWindow);
    const struct
    {
        const char* page;
        const char* className;
    } pages[] = {{"Water analysis", "VECWaterAnalysisSummaryPanel"},
                 {"Filter dimensioning", "VECFilterPanel"},
                 {"Regeneration sequence", "VECRegSeqPanel"}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.className);
        VtPanel* shown = ChoosePage(p.page);
        ASSERT_NE(shown, nullptr) << Errors();
        wxWindow* page = pagetest::FindByClassName(shown, p.className);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(pagetest::OwnEventTable(page).empty());
        const wxEventTable* table = EventTableOf::Of(page);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table, panelTable) << "a table of the page's own";
        EXPECT_EQ(table->baseTable, panelTable);
        bool reachesWindow = false;
        for (const wxEventTable* t = table; t && !reachesWindow; t = t->baseTable)
            reachesWindow = t == windowTable;
        EXPECT_TRUE(reachesWindow);

        if (std::string(p.className) != "VECWaterAnalysisSummaryPanel")
            continue;
        ASSERT_NE(page->GetParent(), nullptr);
        constexpr int kUnknownId = 12999;
        int arrived = 0;
        auto count = [&](wxCommandEvent& e) {
            ++arrived;
            e.Skip();
        };
        page->GetParent()->Bind(wxEVT_BUTTON, count, kUnknownId);
        wxCommandEvent unknown(wxEVT_BUTTON, kUnknownId);
        unknown.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(unknown);
        page->GetParent()->Unbind(wxEVT_BUTTON, count, kUnknownId);
        EXPECT_EQ(arrived, 1);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An Enter in a cost entry of the check's cost page (window id 6100) reaches the page through
// its own event table, chained to the cost page base's, takes the entry, rates the line with its
// costs again and shows the new costs and the performance judged with them.
TEST_F(VecPages, CostEntryRatesTheLineAndRefreshesThePerformance)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Cost calculations");
    ASSERT_NE(shown, nullptr) << Errors();
    IRXCostsPanel* costs = nullptr;
    pagetest::detail::Walk(shown, [&](wxWindow* w) {
        if (!costs)
            costs = dynamic_cast<IRXCostsPanel*>(w);
    });
    ASSERT_NE(costs, nullptr);
    ASSERT_NO_FATAL_FAILURE(
        pagetest::ExpectEventTable(costs, {{wxEVT_TEXT_ENTER, {IRXCostsPanel::ID_EDITABLE}, "OnCostEntry"}}));
    const wxEventTable* own = EventTableOf::Of(costs);
    ASSERT_NE(own, nullptr);
    const wxEventTable* base = own->baseTable;
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->entries, nullptr);
    // The base page's table begins with its own handler of the same entries, which the check's
    // entry comes before.
    EXPECT_EQ(base->entries[0].m_eventType, wxEVT_TEXT_ENTER);
    EXPECT_EQ(base->entries[0].m_id, IRXCostsPanel::ID_EDITABLE);
    EXPECT_NE(base->entries[0].m_fn->GetEvtMethod(), pagetest::OwnEventTable(costs).front().handler);
    wxWindow* interest = pagetest::FieldAfterLabel(CurrentPage(), "Interest rate");
    ASSERT_NE(interest, nullptr);
    EXPECT_EQ(interest->GetId(), IRXCostsPanel::ID_EDITABLE);
    const double capitalBefore = Value("cost/cc.watercost");
    ASSERT_GT(capitalBefore, 0.0) << Errors();
    const double typed = std::round(pagetest::ShownNumber(interest)) + 3.0;
    // The performance display is cleared behind the page's back: only a refresh shows it again.
    ASSERT_TRUE(ShowTab("Performance check"));
    wxWindow* effective = pagetest::FieldAfterLabel(CurrentPage(), "Effective operating water cost");
    ASSERT_NE(effective, nullptr);
    dynamic_cast<wxTextCtrl*>(effective)->ChangeValue("");
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(interest, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("cost/cost.interest.rate"), typed) << Errors();
    EXPECT_GT(Value("cost/cc.watercost"), capitalBefore) << "the line's costs rated again";
    const double judged = Value("cost/perf.eff.costop");
    ASSERT_TRUE(std::isfinite(judged));
    EXPECT_FALSE(pagetest::Shown(effective).empty());
    EXPECT_NEAR(pagetest::ShownNumber(effective), judged, 0.006 + 1e-6 * std::abs(judged));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins page has its own event table, in the order the page lists its handlers:
// the resin and regenerant choices, the product-information and adopt buttons, the switches, the
// first portions and the radios of how the regenerant is given, by their window ids. Each product
// button reaches the handler of its own column.
TEST_F(VecPages, ResinsPageTakesItsChoicesButtonsAndSwitchesThroughItsEventTable)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Resins page event table"));
    VtPanel* arrangement = CurrentPage();
    for (int id : {10312, 10332})
        pagetest::SetChecked(pagetest::FindById(arrangement, id), true);
    pagetest::Idle();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    VtPanel* shown = ChoosePage("Resins and regenerants");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VECRegParmPanel");
    const std::vector<pagetest::TableRow> rows = {
        {wxEVT_CHOICE, {10401, 10402, 10403, 10404, 10405}, "OnResinChoice"},
        {wxEVT_BUTTON, {10473}, "OnProductInfoWac"},
        {wxEVT_BUTTON, {10474}, "OnProductInfoSac"},
        {wxEVT_BUTTON, {10475}, "OnProductInfoWba"},
        {wxEVT_BUTTON, {10476}, "OnProductInfoSba"},
        {wxEVT_BUTTON, {10477}, "OnProductInfoPolisher"},
        {wxEVT_CHECKBOX, {10406}, "OnNeutralisation"},
        {wxEVT_CHOICE, {10411, 10412}, "OnRegenerantChoice"},
        {wxEVT_CHECKBOX, {10415}, "OnProgressiveCation"},
        {wxEVT_CHECKBOX, {10416}, "OnProgressiveAnion"},
        {wxEVT_TEXT_ENTER, {10413, 10414}, "OnPortionEnter"},
        {wxEVT_CHECKBOX, {10417}, "OnDilutionDemi"},
        {wxEVT_CHECKBOX, {10420}, "OnCycleRinse"},
        {wxEVT_CHECKBOX, {10430}, "OnBackwashDemi"},
        {wxEVT_BUTTON, {10460, 10461, 10464, 10462, 10463}, "OnAdoptPermissibleLimit"},
        {wxEVT_RADIOBUTTON, {10470, 10471, 10472}, "OnRegenerantSpecification"}};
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
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10401 + p));
        ASSERT_NE(choice, nullptr);
        ASSERT_FALSE(choice->GetStringSelection().empty());
        product.clear();
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(page, 10473 + p));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(product, choice->GetStringSelection());
    }
    // A column whose choice holds no resin still asks, and hands on an empty product name.
    {
        auto* sba = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10404));
        ASSERT_NE(sba, nullptr);
        const int kept = sba->GetSelection();
        sba->SetSelection(wxNOT_FOUND);
        product = "unchanged";
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(page, 10476));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(product.empty()) << product;
        sba->SetSelection(kept);
    }
    pagetest::Record().answer = wxOK;

    // The regenerant given as its volume and back, through the table's radio handler.
    for (const auto& [id, kind] : {std::pair{10471, "volume"}, std::pair{10470, "specific"}})
    {
        pagetest::SetChecked(pagetest::FindById(page, id), true);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail("arrangement/rm.specification")->GetStringValue(), kind) << Errors();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's arrangement and plant pages have their own event tables: the arrangement's radio
// buttons and check boxes, the plant's filter-diameter fields, by their window ids; an entry
// through each reaches the project.
TEST_F(VecPages, ArrangementAndPlantPagesTakeTheirEntriesThroughTheirEventTables)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Plant parameter");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* plant = pagetest::FindByClassName(shown, "VECPlantPanel");
    ASSERT_NO_FATAL_FAILURE(
        pagetest::ExpectEventTable(plant, {{wxEVT_TEXT_ENTER, {10505, 10506, 10507, 10508, 10513}, "OnTextEnter"}}));
    // An installed vessel's diameter typed into the first diameter field the line has.
    wxWindow* diameter = nullptr;
    for (int id : {10505, 10506, 10507, 10508, 10513})
        if (!diameter)
            if (wxWindow* w = pagetest::FindById(plant, id); w && w->IsEnabled())
                diameter = w;
    ASSERT_NE(diameter, nullptr);
    const double typed = std::round(pagetest::ShownNumber(diameter)) + 50.0;
    ASSERT_TRUE(std::isfinite(typed));
    pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(diameter), typed) << Errors();
    int holding = 0;
    for (int step = 1; step <= 3; ++step)
        for (int filter = 1; filter <= 2; ++filter)
            holding += Value("filter/d", step, filter) == typed ? 1 : 0;
    EXPECT_EQ(holding, 1) << Errors();

    shown = ChoosePage("Arrangement");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* arrangement = pagetest::FindByClassName(shown, "VECArrangePanel");
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(
        arrangement, {{wxEVT_RADIOBUTTON, {10301, 10302}, "OnProcessTypeSelected"},
                      {wxEVT_RADIOBUTTON, {10311, 10312, 10313, 10331, 10332, 10333, 10334, 10341, 10342},
                       "OnConfigurationSelected"},
                      {wxEVT_CHECKBOX, {10320}, "OnDecarbonatorToggled"},
                      {wxEVT_CHECKBOX, {10321}, "OnAfterWbaToggled"},
                      {wxEVT_CHECKBOX, {10340}, "OnUsePolisherToggled"},
                      {wxEVT_CHECKBOX, {10319, 10329}, "OnLayeredBedToggled"}}));
    // The choices are bound at run time.
    for (int id : {10351, 10352, 10353})
        EXPECT_TRUE(pagetest::BoundAtRunTime(arrangement, wxEVT_CHOICE, id)) << id;
    const bool polisher = Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue();
    pagetest::SetChecked(pagetest::FindById(arrangement, 10340), !polisher);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue(), !polisher) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins, plant, filter and arrangement pages keep their controls' events to
// themselves; after an edit on each (a radio of how the regenerant is given, a switch, an entry,
// a check box of the arrangement) the project window still marks the project changed and, where
// the edit shows them, receives the page's messages.
TEST_F(VecPages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    auto click = [](int id) {
        return [id](wxWindow* page) {
            wxWindow* control = pagetest::FindById(page, id);
            ASSERT_NE(control, nullptr) << id;
            auto* box = dynamic_cast<wxCheckBox*>(control);
            pagetest::SetChecked(control, !box || !box->GetValue());
        };
    };
    // The first field of the detail the page takes entries in (of any detail, without one).
    auto typeMore = [](const char* detail) {
        return [detail](wxWindow* page) {
            wxWindow* field = nullptr;
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
                if (!field && t->IsEditable() && t->IsEnabled() && (!detail || t->GetName() == detail))
                    field = t;
            ASSERT_NE(field, nullptr) << (detail ? detail : "a field");
            pagetest::TypeAndEnter(field, wxString::FromCDouble(std::round(pagetest::ShownNumber(field)) + 5.0));
        };
    };
    struct Edit
    {
        const char* page;
        const char* what;
        std::function<void(wxWindow*)> act;
        int messages; // 1 shown, 0 not shown, -1 either
    };
    const Edit edits[] = {{"Resins and regenerants", "regenerant as its volume", click(10471), 0},
                          {"Resins and regenerants", "regenerant by its level", click(10470), 0},
                          {"Resins and regenerants", "backwash with DEMI water", click(10430), 1},
                          {"Resins and regenerants", "neutralisation", click(10406), 0},
                          {"Resins and regenerants", "safety factor", typeMore("compcomp/sf.init"), 1},
                          {"Plant parameter", "filter diameter", typeMore("filter/d"), 1},
                          {"Filter dimensioning", "an entry", typeMore(nullptr), 1},
                          {"Arrangement", "decarbonator", click(10320), -1}};
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(testing::Message() << edit.page << ": " << edit.what);
        if (CurrentLabel() != edit.page)
        {
            ASSERT_NE(ChoosePage(edit.page), nullptr) << Errors();
        }
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->GetPage(), nullptr);
        EXPECT_TRUE(wrapper->GetPage()->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        const BeyondThePage beyond = EditOnPage(edit.act);
        EXPECT_TRUE(beyond.marked) << Errors();
        EXPECT_EQ(beyond.commands, 0);
        if (edit.messages >= 0)
        {
            EXPECT_EQ(beyond.messages > 0, edit.messages == 1);
        }
    }

    // The backwash switch and the radios let their events go on; nothing beyond the page takes
    // them.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    for (const auto& [id, type] : {std::pair{10430, wxEVT_CHECKBOX}, std::pair{10471, wxEVT_RADIOBUTTON},
                                   std::pair{10470, wxEVT_RADIOBUTTON}})
    {
        SCOPED_TRACE(id);
        wxWindow* control = pagetest::FindById(CurrentPage(), id);
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(type, id);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
        {
            box->SetValue(!box->GetValue());
            event.SetInt(box->GetValue() ? 1 : 0);
        }
        else if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        {
            radio->SetValue(true);
            event.SetInt(1);
        }
        event.SetEventObject(control);
        EXPECT_FALSE(control->GetEventHandler()->ProcessEvent(event));
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An Enter that changes nothing on any page of the check with inputs takes nothing from the user: an edit not
// yet saved (a price on the cost page) is still asked for when the project is closed.
TEST_F(VecPages, UnchangedEnterOnAPageKeepsTheSaveQuestion)
{
    for (const char* page : {"Water analysis", "Arrangement", "Resins and regenerants", "Plant parameter",
                             "Filter dimensioning", "Regeneration sequence", "Cost calculations"})
    {
        SCOPED_TRACE(page);
        ASSERT_NE(NewArrangedLine("Save question", [](wxWindow*) {}, {"6000", "8000"}, "100"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        // The installed vessels' cylinder heights, so that the filter page may be left.
        for (int step = 1; step <= 2; ++step)
            for (int filter = 1; filter <= 2; ++filter)
                for (int compartment = 1; compartment <= 2; ++compartment)
                    try
                    {
                        if (DetailData* height = Check()->FindDetail("compartment/h.cyl", step, filter, compartment, -1))
                            height->SetValue(4000.0);
                    }
                    catch (const std::exception&)
                    {
                        // No such compartment in this line.
                    }
        for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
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
        // line has a decarbonator: its Enter is sent as the field would).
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

// The page factory makes a page only for a name it lists, spelt as listed, and only for a check
// project: the demineralization project, whose pages are the same, gets none from it. Each name
// gives the page of its place in the table, in the window style of that place; the cost page
// takes its own, and the plant overview comes in a wrapper without tab traversal.
TEST_F(VecPages, FactoryMakesThePageOfEachNameOnlyForACheckProject)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ProjectPtr line = ProjectFactory::AllocateProject("VE", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_NE(line, nullptr);
    ProjectPanelFactoryPtr factory = ProjectFactory::createProjectPanelFactory("VEC");
    ASSERT_NE(factory, nullptr);
    testpaths::FixedPaths paths;
    VTHelpFileProvider help(
        (std::filesystem::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale")
            .string(),
        "en");
    constexpr long kNone = -1;
    const long framed = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    struct Case
    {
        wxString page;
        Project* project;
        long style; // kNone: no page is made
    };
    std::vector<Case> cases = {{"Water analysis", Check(), framed},
                               {"Arrangement", Check(), framed},
                               {"Resins and regenerants", Check(), wxTAB_TRAVERSAL | wxRESIZE_BORDER},
                               {"Plant parameter", Check(), framed},
                               {"Filter dimensioning", Check(), framed},
                               {"Regeneration sequence", Check(), wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX},
                               {"Cost calculations", Check(), wxTAB_TRAVERSAL | wxRESIZE_BORDER},
                               {"Plant overview", Check(), 0},
                               {"water analysis", Check(), kNone},
                               {"Water analysis ", Check(), kNone},
                               {"Plant overview", nullptr, kNone}};
    for (const wxString& name : factory->getModulePanelNames())
        cases.push_back({name, line.get(), kNone});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page + (c.project == Check() ? " (check)" : " (other)"));
        VtPanel* page = factory->createProjectPanel(c.page, c.project, paths, Window(), help);
        pagetest::Idle();
        EXPECT_EQ(page != nullptr, c.style != kNone);
        if (!page)
            continue;
        EXPECT_EQ(page->GetParent(), Window());
        EXPECT_EQ(pagetest::FactoryStyle(page), c.style);
        if (c.page == "Plant overview")
        {
            auto* wrapper = dynamic_cast<DetailPageWrapper*>(page);
            ASSERT_NE(wrapper, nullptr);
            EXPECT_NE(dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(wrapper->GetPage()), nullptr);
            pagetest::ExpectViewInWrapper(page);
        }
        page->Destroy();
        pagetest::Idle();
    }
}

} // namespace
