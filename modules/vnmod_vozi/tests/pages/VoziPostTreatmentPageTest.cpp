// The closed-circuit post-treatment page's own controls: the applied list, the editor and its
// buttons, the events its table takes or leaves to the windows above, the add button's rule,
// another language or unit system, and the window styles the factory builds the pages with.

#include "VoziPostTreatmentFixture.h"

using namespace vozi_post_treatment;

namespace {

// The applied list: its unit column keeps the width a new column gets, through every rebuild
// (a step added, other units); the label and amount columns follow their contents.
TEST_F(VoziPostTreatment, TheUnitColumnOfTheAppliedListKeepsItsWidth)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(applied, nullptr);
    int fresh = 0;
    {
        wxListCtrl probe(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        probe.InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT);
        fresh = probe.GetColumnWidth(0);
    }
    ASSERT_EQ(applied->GetColumnCount(), 3);
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    SelectRow(applied, 0);
    SelectRow(select, RowOf(select, "Add NaOH"));
    pagetest::Click(pagetest::FindById(page, 10304));
    ASSERT_EQ(applied->GetItemCount(), 2);
    wxListItem unit;
    unit.SetId(1);
    unit.SetColumn(2);
    unit.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(applied->GetItem(unit));
    EXPECT_EQ(unit.GetText(), "[mg/l]");
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(applied->GetColumnWidth(2), fresh);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page's own event table takes each control's event by its id wherever below the page it
// comes from: the two list selections and the two commands a parameter page sends up, as well as
// the buttons.
TEST_F(VoziPostTreatment, ThePageTableTakesTheEventsOfItsIds)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(applied, nullptr);
    // Events that reach the page itself, as from a control it holds.
    const auto listEvent = [&](int id, long row) {
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, id);
        event.SetEventObject(page);
        event.SetIndex(row);
        return page->GetEventHandler()->ProcessEvent(event);
    };
    const auto command = [&](int id, long extra) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(page);
        event.SetExtraLong(extra);
        return page->GetEventHandler()->ProcessEvent(event);
    };
    wxWindow* add = pagetest::FindById(page, 10304);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(listEvent(10303, RowOf(select, "Add NaOH")));
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(command(10304, 0));
    pagetest::Idle();
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_TRUE(listEvent(10305, 1));
    pagetest::Idle();
    auto* treatment = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(page);
    ASSERT_NE(treatment, nullptr);
    EXPECT_EQ(treatment->GetSelectedStep(), 1);
    // The report mark of the chosen step, cleared and set again as its page's check box sends it.
    const bool reported = p->LoadTreatmentSteps().at(1).report;
    EXPECT_TRUE(command(10398, reported ? -1 : 1));
    EXPECT_EQ(p->LoadTreatmentSteps().at(1).report, !reported);
    EXPECT_TRUE(command(10398, reported ? 1 : -1));
    EXPECT_EQ(p->LoadTreatmentSteps().at(1).report, reported);
    EXPECT_TRUE(command(10399, 0));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The two lists stretch down their columns; the parameter book keeps its own height at the top of
// its column, expanding sideways only. The copy button stands at the left of the TDS cell of the
// after block, at least 5 pixels from the TDS label.
TEST_F(VoziPostTreatment, TheEditorAndTheCopyButtonTakeTheirRoom)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    const struct {
        int id;
        int proportion;
    } cases[] = {{10303, 1}, {10305, 1}, {10310, 0}};
    for (const auto& c : cases) {
        wxWindow* window = pagetest::FindById(page, c.id);
        ASSERT_NE(window, nullptr) << c.id;
        wxSizer* sizer = window->GetContainingSizer();
        ASSERT_NE(sizer, nullptr) << c.id;
        const wxSizerItem* item = sizer->GetItem(window);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->GetProportion(), c.proportion) << c.id;
        EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL) << c.id;
        EXPECT_EQ(item->GetBorder(), 3) << c.id;
    }
    wxWindow* copy = pagetest::FindById(page, 10358);
    ASSERT_NE(copy, nullptr);
    wxSizer* line = copy->GetContainingSizer();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetItemCount(), 3u);
    EXPECT_EQ(line->GetItem(static_cast<size_t>(0))->GetWindow(), copy);
    const wxSizerItem* gap = line->GetItem(1);
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(gap->GetProportion(), 1);
    EXPECT_EQ(line->GetItem(2)->GetWindow()->GetLabel(), "TDS:");
}

// A button whose selection is not valid changes nothing and leaves its event to the windows
// above the page; a valid one is handled by the page alone.
TEST_F(VoziPostTreatment, ButtonsWithoutAValidSelectionLeaveTheirEventToTheWindowsAbove)
{
    Design();
    VtPanel* page = ChoosePage("Post-treatment");
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* top = wxGetTopLevelParent(page);
    ASSERT_NE(top, nullptr);
    std::vector<int> passedOn;
    const auto note = [&](wxCommandEvent& e) {
        passedOn.push_back(e.GetId());
        e.Skip();
    };
    top->Bind(wxEVT_BUTTON, note);
    const auto press = [&](int id) {
        wxWindow* button = pagetest::FindById(page, id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    };
    // The permeate alone, selected: nothing to add from, remove, move or reset.
    SelectRow(applied, 0);
    p->SetChanged(false);
    for (int id : {10304, 10306, 10307, 10308, 10309})
        press(id);
    EXPECT_EQ(passedOn, (std::vector<int>{10304, 10306, 10307, 10308, 10309}));
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_FALSE(p->GetChanged());

    // One step: moving it up (the row below the permeate) or down (the last row) is not valid
    // either; adding and removing are, and stay on the page.
    passedOn.clear();
    SelectRow(select, RowOf(select, "Add NaOH"));
    press(10304);
    ASSERT_EQ(applied->GetItemCount(), 2);
    SelectRow(applied, 1);
    press(10307);
    press(10308);
    EXPECT_EQ(passedOn, (std::vector<int>{10307, 10308}));
    // The default sequence declined over a sequence of its own: nothing changes, and the
    // event goes on to the windows above.
    passedOn.clear();
    p->SetChanged(false);
    pagetest::Record().answer = wxNO;
    press(10311);
    pagetest::Record().answer = wxYES;
    EXPECT_EQ(applied->GetItemCount(), 2);
    EXPECT_FALSE(p->GetChanged());
    EXPECT_EQ(passedOn, (std::vector<int>{10311}));
    passedOn.clear();
    press(10306);
    EXPECT_EQ(applied->GetItemCount(), 1);
    EXPECT_TRUE(passedOn.empty());
    top->Unbind(wxEVT_BUTTON, note);

    // A selection of a row that neither list holds goes on to the windows above as well.
    std::vector<int> listsPassedOn;
    const auto noteList = [&](wxListEvent& e) {
        listsPassedOn.push_back(e.GetId());
        e.Skip();
    };
    top->Bind(wxEVT_LIST_ITEM_SELECTED, noteList);
    for (wxListCtrl* list : {select, applied}) {
        wxListEvent event(wxEVT_LIST_ITEM_SELECTED, list->GetId());
        event.SetEventObject(list);
        event.SetIndex(list->GetItemCount() + 3);
        list->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    }
    top->Unbind(wxEVT_LIST_ITEM_SELECTED, noteList);
    EXPECT_EQ(listsPassedOn, (std::vector<int>{10303, 10305}));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The add button follows one rule whatever changed the sequence: a split or a blend while none is
// open, a separator never, any other kind while the sequence holds fewer than 21 entries (the
// permeate counted), after a removal, a reset, the default treatment and a change of language
// as after a choice in the list.
TEST_F(VoziPostTreatment, TheAddButtonFollowsOneRuleAfterEveryChange)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* add = pagetest::FindById(page, 10304);
    const auto entries = [&] { return page->GetSequence().size(); };
    // The controls of both composition blocks and of the editor are the inner panel's, none a
    // static box's.
    for (wxWindow* w : {add, static_cast<wxWindow*>(select), static_cast<wxWindow*>(applied),
                        pagetest::FindByName(page, "after.tds"), pagetest::FindByName(page, "before.ph"),
                        pagetest::FindById(page, 10358)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dynamic_cast<wxStaticBox*>(w->GetParent()), nullptr) << w->GetName();
        EXPECT_EQ(w->GetParent(), add->GetParent()) << w->GetName();
    }
    // The permeate and 19 doses: 20 entries, and Add still usable for one more.
    SelectRow(select, RowOf(select, "Add CaCl2"));
    while (entries() < 20 && add->IsEnabled())
        pagetest::Click(add);
    ASSERT_EQ(entries(), 20u);
    EXPECT_TRUE(add->IsEnabled());
    // A split below the permeate and its combination: 22 entries.
    SelectRow(applied, 0);
    SelectRow(select, RowOf(select, "Split / Combine permeate"));
    pagetest::Click(add);
    ASSERT_EQ(entries(), 22u);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    EXPECT_FALSE(add->IsEnabled());
    // Removing a dose leaves 21 entries: still no room for a dose.
    SelectRow(applied, applied->GetItemCount() - 2);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 21u);
    EXPECT_FALSE(add->IsEnabled()) << "a 22nd entry";
    // One more removal: 20 entries, a dose may follow again.
    SelectRow(applied, applied->GetItemCount() - 2);
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 20u);
    EXPECT_TRUE(add->IsEnabled());
    // Removing the combination takes the split: a blend may come again, also at 21 entries and
    // after a change of language.
    SelectRow(applied, applied->GetItemCount() - 1);
    ASSERT_EQ(page->GetSequence().back().type, "PTS_COMBINE_PERM");
    pagetest::Click(pagetest::FindById(page, 10306));
    ASSERT_EQ(entries(), 18u);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    while (entries() < 21 && add->IsEnabled())
        pagetest::Click(add);
    ASSERT_EQ(entries(), 21u);
    EXPECT_FALSE(add->IsEnabled());
    SelectRow(select, RowOf(select, "Blend with feed water"));
    EXPECT_TRUE(add->IsEnabled());
    page->Localize();
    pagetest::Idle();
    EXPECT_TRUE(add->IsEnabled()) << "a blend at 21 entries after a change of language";
    SelectRow(select, RowOf(select, "Add CaCl2"));
    page->Localize();
    pagetest::Idle();
    EXPECT_FALSE(add->IsEnabled());

    // Reset and the default treatment with a separator row chosen: Add stays disabled (pressed,
    // it would report the separator as an unknown kind of step).
    const long separator = RowOf(select, "-------------------------");
    ASSERT_GE(separator, 0);
    SelectRow(select, separator);
    EXPECT_FALSE(add->IsEnabled());
    pagetest::Click(pagetest::FindById(page, 10309));
    ASSERT_EQ(entries(), 1u);
    EXPECT_FALSE(add->IsEnabled()) << "reset on a separator row";
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(page, 10311));
    EXPECT_FALSE(add->IsEnabled()) << "default treatment on a separator row";
    // Reset with a dose chosen: Add usable at once.
    SelectRow(select, RowOf(select, "Add CaCl2"));
    pagetest::Click(add);
    pagetest::Click(pagetest::FindById(page, 10309));
    ASSERT_EQ(entries(), 1u);
    EXPECT_TRUE(add->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Another language and another unit system re-show the page: the before box takes its short
// title, the chosen offer stays chosen with Add usable, and only a refreshing unit change tells
// the other pages (the project stays unchanged).
TEST_F(VoziPostTreatment, LanguageAndUnitChangesKeepTheSequenceEditable)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    VOZIProject* p = Vozi();
    wxListCtrl* select = List(page, 10303);
    wxListCtrl* applied = List(page, 10305);
    wxWindow* add = pagetest::FindById(page, 10304);
    EXPECT_NE(pagetest::FindByLabel(page, "Water composition before selected treatment step"), nullptr);
    SelectRow(applied, 0);
    // The permeate alone, its report mark cleared: another language keeps it cleared.
    auto* permeateMark = dynamic_cast<wxCheckBox*>(pagetest::FindById(pagetest::FindById(page, 10320), 10384));
    ASSERT_NE(permeateMark, nullptr);
    pagetest::SetChecked(permeateMark, false);
    // The page keeps the room its parent gave it through a change of language or units: only
    // its scrolled content is measured again (a page fitted to its least size shrinks inside
    // its notebook until the parent lays it out once more).
    const wxSize given = page->GetSize();
    std::vector<wxSize> sizes;
    const auto sized = [&](wxSizeEvent& e) {
        sizes.push_back(e.GetSize());
        e.Skip();
    };
    page->Bind(wxEVT_SIZE, sized);
    page->Localize();
    page->UpdateUnits(false);
    pagetest::Idle();
    page->Unbind(wxEVT_SIZE, sized);
    EXPECT_EQ(page->GetSize(), given);
    for (const wxSize& s : sizes)
        EXPECT_EQ(s, given) << "the page was resized to " << s.x << " x " << s.y;
    EXPECT_FALSE(permeateMark->GetValue());
    EXPECT_FALSE(page->GetSequence().front().report);
    pagetest::SetChecked(permeateMark, true);
    SelectRow(select, RowOf(select, "Add CaCl2"));
    pagetest::Click(add);
    ASSERT_EQ(applied->GetItemCount(), 2);
    EXPECT_TRUE(add->IsEnabled()) << "an ordinary step leaves Add usable";

    page->Localize();
    pagetest::Idle();
    EXPECT_NE(pagetest::FindByLabel(page, "Water composition before treatment step"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Water composition before selected treatment step"), nullptr);
    EXPECT_EQ(select->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), RowOf(select, "Add CaCl2"));
    EXPECT_TRUE(add->IsEnabled());
    pagetest::Click(add);
    EXPECT_EQ(applied->GetItemCount(), 3) << "Add works right after the language change";

    // Other units without a refresh re-label the page and keep the step chosen, while the waters
    // keep what they show until the page shows its values again.
    wxWindow* temperature = pagetest::FindByName(page, "after.temp");
    ASSERT_NE(temperature, nullptr);
    const wxString celsius = pagetest::Shown(temperature);
    const long chosen = applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(chosen, 0);
    p->ChangeUnitSystemDisplay("us");
    page->UpdateUnits(false);
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(temperature), celsius);
    EXPECT_EQ(applied->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), chosen);
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_NE(pagetest::Shown(temperature), celsius);
    p->ChangeUnitSystemDisplay("iso");
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(temperature), celsius);

    int told = 0;
    // The page tells the window that holds the module's pages (id 5).
    wxWindow* top = page;
    for (wxWindow* w = page->GetParent(); w; w = w->GetParent())
        if (w->GetId() == 5) {
            top = w;
            break;
        }
    const auto count = [&](wxCommandEvent& e) {
        ++told;
        e.Skip();
    };
    top->Bind(vtCHANGE_EVENT, count);
    p->SetChanged(false);
    page->UpdateUnits(false);
    pagetest::Idle();
    EXPECT_EQ(told, 0) << "a unit change without refresh tells nobody";
    page->UpdateUnits(true);
    pagetest::Idle();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(p->GetChanged()) << "other units change nothing in the project";
    top->Unbind(vtCHANGE_EVENT, count);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// In another language the editing buttons tell what they do in that language, and the water
// blocks name their quantities in it, while the chemical symbols and the indices stay as they are.
TEST_F(VoziPostTreatment, AnotherLanguageRetitlesTheButtonsAndKeepsTheSymbols)
{
    Design();
    auto* page = dynamic_cast<vozi_pages::VOZIPostTreatmentPanel*>(ChoosePage("Post-treatment"));
    ASSERT_NE(page, nullptr);
    const std::pair<int, const char*> buttons[] = {{10311, "Apply default post-treatment"},
                                                   {10304, "Add selected treatment step to treatment sequence"},
                                                   {10306, "Remove selected treatment"},
                                                   {10307, "Move selected treatment up"},
                                                   {10308, "Move selected treatment down"},
                                                   {10309, "Reset treatment sequence"},
                                                   {10358, "Copy water analysis of final product"}};
    const auto tip = [&](int id) {
        wxWindow* button = pagetest::FindById(page, id);
        return button && button->GetToolTip() ? button->GetToolTip()->GetTip() : wxString("(none)");
    };
    const auto symbols = [&] {
        // Each symbol labels its row in the water before and the water after.
        for (const char* symbol : {"pH:", "CO2:", "LSI:", "RI:", "CCPP:", "Na:", "HCO3:"}) {
            int labels = 0;
            for (auto* text : pagetest::FindAll<wxStaticText>(page))
                labels += text->GetLabel() == symbol ? 1 : 0;
            EXPECT_EQ(labels, 2) << symbol;
        }
    };
    symbols();
    for (const std::string language : {"de_DE", "en_GB"}) {
        SwitchLanguage(language);
        page->Localize();
        pagetest::Idle();
        for (const auto& [id, english] : buttons) {
            const wxString expected = wxGetTranslation(wxString::FromUTF8(english));
            EXPECT_EQ(tip(id), expected) << language << ", button " << id;
        }
        EXPECT_NE(pagetest::FindByLabel(page, wxGetTranslation("Temperature") + ":"), nullptr) << language;
        symbols();
    }
    EXPECT_EQ(tip(10306), "Remove selected treatment");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The module's pages as its factory builds them: their window styles.
TEST_F(VoziPostTreatment, TheFactoryBuildsEachPageWithItsStyle)
{
    Design();
    struct Case {
        const char* page;
        long style;
    };
    const long framed = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    const Case cases[] = {{"Water analysis", framed},
                          {"Design", framed},
                          {"Power consumption", wxTAB_TRAVERSAL},
                          {"Post-treatment", wxTAB_TRAVERSAL | wxRESIZE_BORDER},
                          {"Cost calculations", wxTAB_TRAVERSAL | wxRESIZE_BORDER}};
    for (const Case& c : cases) {
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page->GetWindowStyleFlag() & c.style, c.style) << c.page;
        EXPECT_EQ(page->HasFlag(wxRESIZE_BORDER), (c.style & wxRESIZE_BORDER) != 0) << c.page;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
