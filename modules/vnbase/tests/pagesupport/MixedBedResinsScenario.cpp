/*
 * Fills in mixed-bed projects and checks the resins page with GoogleTest macros, driving the live
 * window through a PageScenario. The edit checks change controls found by name, run these edits
 * through EditOnPage to learn whether the window was marked as changed, and compare the stored
 * details. Two of them expect the page under test to be shown already. The layout checks edit
 * nothing and walk the wxWidgets sizers down from the parent of a titled box. A failed ASSERT ends
 * just the function it stands in, so a caller that must stop as well has to look for the failure
 * itself.
 */
#include <pagesupport/MixedBedResinsScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <ModuleTestSupport.h>
#include <pagesupport/ControlsOutside.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <functional>

namespace pagetest {

// Writes flow and run time straight into the project's details, picks the resins, then stores the
// run time where the module type keeps it. The quantity is the product: a flow of 10 and a run
// time of 20 store 10 and 200.
void EnterPlantAndResins(Project& project, double flow, double runTime)
{
    // A detail the project lacks is skipped silently, so a wrong key shows up later as a missing
    // value and not here.
    auto set = [&](const char* key, double value, int step = -1) {
        if (DetailData* d = project.FindDetail(key, step, -1, -1, -1))
            d->SetValue(value);
    };
    set("project/qbrutto", flow);
    set("project/wbrutto", flow * runTime);
    moduletest::ChooseMixedBedResins(project);
    // Type CP takes the run time on step 1 and needs flows per step; the other types take one run
    // time for the project and are finished at the return.
    if (project.GetModuleType() != "CP")
    {
        set("project/lz", runTime);
        return;
    }
    set("step/lz", runTime, 1);
    // Three flow details on two steps: six entries, all with the project's flow.
    for (int step : {1, 2})
        for (const char* key : {"step/q.fast", "step/q.cyc", "step/q.fill"})
            set(key, flow, step);
}

// Tries the controls of each listed page and reports by name those that leave the window unmarked.
// Labels in leftOut must match those in pages exactly to be passed over. An unmarked control is a
// non-fatal failure and the remaining pages are still tried, while a window that can't be reopened
// or a page that can't be chosen ends the whole check.
void ExpectEveryControlMarksTheWindow(PageScenario& scenario, const std::vector<wxString>& pages,
                                      const std::vector<wxString>& leftOut)
{
    for (const wxString& label : pages)
    {
        if (std::find(leftOut.begin(), leftOut.end(), label) != leftOut.end())
            continue;
        SCOPED_TRACE(label.utf8_string());
        // Another resin may have no capacity for the water, which the design says, and the later
        // pages are then not reached: each page starts from the stored project.
        ASSERT_NE(scenario.Reopen(), nullptr);
        ASSERT_NE(scenario.ChoosePage(label), nullptr);
        // Cleared once the page is open, so that what reopening and choosing it recorded doesn't
        // mix with the edits.
        Record().Clear();
        for (const wxString& name : scenario.ControlsThatLeaveTheWindowUnmarked(
                 {"product.info.1", "product.info.2", "product.info.lead"}))
            ADD_FAILURE() << "not marked: " << name;
    }
}

// Edits resin, regenerant, progressive tick and conductivity, then saves, reopens and compares
// both the controls and the stored details with what was chosen. Each new value is made to differ
// from the one found, since an edit without a change would prove nothing about marking or saving.
void ExpectResinsPageChoicesSaved(PageScenario& scenario, const wxString& preferred)
{
    // Kept because the page has to be chosen again by its label after the window is reopened.
    const wxString page = scenario.CurrentLabel();
    Record().Clear();
    // Searches the current page on each call, so it serves before and after the reopening. A
    // missing control is a non-fatal failure and comes back as null.
    auto control = [&](const char* name) {
        wxWindow* w = FindByName(scenario.CurrentPage(), name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    // An ASSERT inside the edit leaves just that inner lambda: the failure is recorded and the
    // check goes on.
    auto marked = [&](const std::function<void()>& edit) {
        return scenario.EditOnPage([&](wxWindow*) { edit(); }).marked;
    };
    Project* project = scenario.ModuleProject();
    ASSERT_NE(project, nullptr);
    auto* resin = dynamic_cast<wxChoice*>(control("resin2"));
    ASSERT_NE(resin, nullptr);
    ASSERT_GT(resin->GetCount(), 1u);
    const wxString before = resin->GetStringSelection();
    wxString chosen = preferred;
    // The preferred resin is taken if the list has it, in the same upper and lower case, and it
    // isn't selected yet. Otherwise the next entry is taken, wrapping at the end: with index 2
    // selected of 3, (2 + 1) % 3 gives 0. With nothing selected GetSelection is -1, which gives 0
    // too.
    if (chosen.empty() || resin->FindString(chosen, true) == wxNOT_FOUND || chosen == before)
        chosen = resin->GetString((resin->GetSelection() + 1) % resin->GetCount());
    EXPECT_TRUE(marked([&] { ASSERT_TRUE(Choose(resin, chosen)); })) << "resin";
    // Sulphuric acid: chosen from another acid where the project holds it already.
    if (Shown(control("regenerant1")) == "H2SO4")
    {
        EXPECT_TRUE(marked([&] { ASSERT_TRUE(Choose(control("regenerant1"), "HCl")); })) << "hydrochloric acid";
    }
    EXPECT_TRUE(marked([&] { ASSERT_TRUE(Choose(control("regenerant1"), "H2SO4")); })) << "sulphuric acid";
    wxWindow* progressive = control("progressive");
    ASSERT_TRUE(progressive && progressive->IsEnabled());
    // The opposite of the present state: a ticked box shows "1", so ticked becomes false. The
    // comparisons after reopening expect this value.
    const bool ticked = Shown(progressive) != "1";
    EXPECT_TRUE(marked([&] { SetChecked(progressive, ticked); })) << "progressive";
    // A requested conductivity the adopted limit replaces.
    DetailData* requested = project->FindDetail("step/wqlf", 1);
    const DetailData* permissible = project->FindDetail("step/wqlf.info", 1);
    ASSERT_TRUE(requested && permissible);
    // A limit of zero would stay zero when tripled, and the click would have nothing to replace.
    ASSERT_GT(permissible->GetDoubleValue(), 0.0);
    // Written to the detail directly, not through the page. With a limit of 0.1 the request
    // becomes 0.3, and the click has to bring it back to 0.1.
    requested->SetValue(permissible->GetDoubleValue() * 3.0);
    EXPECT_TRUE(marked([&] { Click(control("adopt.conductivity")); })) << "adopt";
    EXPECT_NEAR(requested->GetDoubleValue(), permissible->GetDoubleValue(), 1e-12);
    // Close asks: cancelled, the window stays.
    EXPECT_FALSE(scenario.Close(wxCANCEL));
    ASSERT_NE(scenario.Window(), nullptr);
    ASSERT_TRUE(scenario.Save());
    ASSERT_NE(scenario.Reopen(), nullptr);
    ASSERT_NE(scenario.ChoosePage(page), nullptr);
    // Fetched again, as the reopened window may hold another project object. The details found
    // before the reopening must not be used from here on.
    project = scenario.ModuleProject();
    EXPECT_EQ(Shown(control("resin2")), chosen);
    // The last index tells the components apart: the second resin is stored under 2, the first
    // regenerant below under 1.
    EXPECT_EQ(project->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue(), chosen);
    EXPECT_EQ(Shown(control("regenerant1")), "H2SO4");
    EXPECT_EQ(project->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), "H2SO4");
    EXPECT_EQ(Shown(control("progressive")), ticked ? "1" : "0");
    EXPECT_EQ(project->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue(), ticked);
    EXPECT_NEAR(project->FindDetail("step/wqlf", 1)->GetDoubleValue(),
                project->FindDetail("step/wqlf.info", 1)->GetDoubleValue(), 1e-9);
    EXPECT_TRUE(scenario.Screenshot("resins-and-regenerants-saved-choices"));
    for (const auto& e : Record().handlerErrors)
        ADD_FAILURE() << e;
}

namespace {
// A number field of the module page inside the shown page's wrapper.
VtTextCtrl* FieldOfShownPage(wxWindow* shown, const char* key)
{
    // The shown window has to be a wrapper and its inner page a DetailPage; null comes back if
    // either cast fails.
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
    auto* page = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    return page ? page->FindField(key, 1, 1) : nullptr;
}
} // namespace

// Makes one edit per listed control and checks whether it designs at once, then makes an entry in
// the field enterKey and checks whether that calculates. The first answer is read from result: a
// marker is stored there, and a design is taken to have run if the marker is gone. The controls
// are tried in list order on one window, so their edits add up.
void ExpectResinsPageDesignsWhereItsControlsSay(PageScenario& scenario, const std::vector<ResinsPageControl>& controls,
                                                DetailData& result, const char* enterKey, bool enterDesigns)
{
    constexpr double kNoDesign = -12345.0;
    int entry = 0;
    for (const ResinsPageControl& c : controls)
    {
        SCOPED_TRACE(c.name);
        // Looked up afresh in the page then current, so no window pointer is carried from one
        // control's edits to the next.
        wxWindow* control = FindByName(scenario.CurrentPage(), c.name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        auto* choice = dynamic_cast<wxChoice*>(control);
        wxString chosen;
        if (c.use == ResinsPageControl::Use::Other || c.use == ResinsPageControl::Use::Same)
        {
            ASSERT_NE(choice, nullptr);
            chosen = choice->GetStringSelection();
            // Other takes the first entry whose text differs from the selection: with A, B, C and
            // A selected, that is B. For Same the condition is false at once, and the selected
            // text is chosen again, which sends the event without a change.
            for (unsigned i = 0; c.use == ResinsPageControl::Use::Other && i < choice->GetCount(); ++i)
                if (choice->GetString(i) != choice->GetStringSelection())
                {
                    chosen = choice->GetString(i);
                    break;
                }
            // Fails for Other when the list has no second, different text.
            ASSERT_TRUE(c.use == ResinsPageControl::Use::Same || chosen != choice->GetStringSelection());
        }
        // Set anew for each control, because the design of an earlier round may have overwritten
        // the marker.
        result.SetValue(kNoDesign);
        const auto effect = scenario.EditOnPage([&](wxWindow*) {
            // Ticking reverses the present state, so it is a change whichever way the box stands.
            if (c.use == ResinsPageControl::Use::Tick)
                SetChecked(control, !dynamic_cast<wxCheckBox*>(control)->GetValue());
            else if (c.use == ResinsPageControl::Use::Press)
                Click(control);
            else
                ASSERT_TRUE(Choose(control, chosen));
        });
        EXPECT_TRUE(effect.marked);
        EXPECT_EQ(result.GetDoubleValue() != kNoDesign, c.designs) << "designed at once";
        VtTextCtrl* field = FieldOfShownPage(scenario.CurrentPage(), enterKey);
        ASSERT_NE(field, nullptr) << enterKey;
        // A value the field does not show yet: the Enter is an entry.
        const wxString typed = wxString::Format("%d", 101 + entry++ % 2);
        const auto entered = scenario.EnterIn(field, typed, result);
        EXPECT_TRUE(entered.marked);
        EXPECT_EQ(entered.calculated, enterDesigns) << "the next Enter designs";
    }
    for (const auto& e : Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Checks four titled boxes through the sizer items that hold them, then the row where resins and
// end point stand side by side. For the polisher two boxes run in the other direction and the row
// has no border. The page must have been laid out, because the last checks compare real positions
// and sizes.
void ExpectResinsPageBoxesLaidOut(wxWindow* page, bool polisher)
{
    const int rowBorder = polisher ? 0 : 3;
    ASSERT_NE(page, nullptr);
    // The sizer item that holds a box's sizer, and the sizer that holds that item.
    struct Place
    {
        wxSizerItem* item = nullptr;
        wxSizer* row = nullptr;
    };
    // Searches depth first. Window and spacer items have no sizer and are skipped; a null item in
    // the result means that the box isn't in this branch, and the search goes on with the next
    // sibling.
    std::function<Place(wxSizer*, const wxStaticBox*)> find = [&](wxSizer* sizer, const wxStaticBox* box) -> Place {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* inner = item->GetSizer())
            {
                if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(inner); boxed && boxed->GetStaticBox() == box)
                    return {item, sizer};
                if (Place p = find(inner, box); p.item)
                    return p;
            }
        return {};
    };
    // Titles are compared in their translated form. The first box with the title whose parent has
    // a sizer is taken; its item is still null if that sizer doesn't hold it.
    auto placeOf = [&](const wxString& title) -> std::pair<wxStaticBox*, Place> {
        for (wxStaticBox* box : FindAll<wxStaticBox>(page))
            if (box->GetLabel() == wxGetTranslation(title) && box->GetParent()->GetSizer())
                return {box, find(box->GetParent()->GetSizer(), box)};
        return {nullptr, {}};
    };
    const struct
    {
        const char* title;
        int orientation;
    } boxes[] = {{"Resin selection", wxVERTICAL},
                 {"End point", polisher ? wxHORIZONTAL : wxVERTICAL},
                 {"Feed water specification", wxHORIZONTAL},
                 {"Regeneration parameter", polisher ? wxVERTICAL : wxHORIZONTAL}};
    for (const auto& b : boxes)
    {
        const auto [box, place] = placeOf(b.title);
        ASSERT_NE(box, nullptr) << b.title;
        ASSERT_NE(place.item, nullptr) << b.title;
        EXPECT_EQ(place.item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << b.title;
        EXPECT_EQ(place.item->GetBorder(), 3) << b.title;
        // The end point's box alone takes spare room, so it fills what the resins leave of the
        // row.
        EXPECT_EQ(place.item->GetProportion(), std::string(b.title) == "End point" ? 1 : 0) << b.title;
        auto* boxed = dynamic_cast<wxStaticBoxSizer*>(place.item->GetSizer());
        ASSERT_NE(boxed, nullptr) << b.title;
        EXPECT_EQ(boxed->GetOrientation(), b.orientation) << b.title;
    }
    // The polisher's end-point grid: no gaps, centred in the box's height.
    if (polisher)
    {
        const auto [end, endPlace] = placeOf("End point");
        auto* boxed = dynamic_cast<wxStaticBoxSizer*>(endPlace.item->GetSizer());
        ASSERT_FALSE(boxed->GetChildren().empty());
        wxSizerItem* gridItem = boxed->GetChildren().front();
        auto* grid = dynamic_cast<wxFlexGridSizer*>(gridItem->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(std::pair(grid->GetHGap(), grid->GetVGap()), std::pair(0, 0));
        EXPECT_TRUE(gridItem->GetFlag() & wxALIGN_CENTER_VERTICAL);
    }
    const auto [resins, resinPlace] = placeOf("Resin selection");
    const auto [end, endPlace] = placeOf("End point");
    // Both boxes must stand in the same sizer, whose pointer then finds the row's own item in the
    // panel.
    ASSERT_TRUE(resins && end && resinPlace.row && resinPlace.row == endPlace.row);
    // The row itself, in the panel's sizer.
    wxSizer* panel = resins->GetParent()->GetSizer();
    wxSizerItem* row = nullptr;
    for (wxSizerItem* item : panel->GetChildren())
        if (item->GetSizer() == resinPlace.row)
            row = item;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetBorder(), rowBorder);
    EXPECT_EQ(row->GetFlag() & wxALL, rowBorder ? wxALL : 0);
    // Side by side, the end point's box ends 3 pixels short of the row's end.
    ASSERT_EQ(end->GetPosition().y, resins->GetPosition().y) << "the window must be wide enough for both boxes";
    const wxRect line(resinPlace.row->GetPosition(), resinPlace.row->GetSize());
    // The gap is the box's own border. The right edge of a wxRect is its last pixel: a row 400
    // wide that starts at 0 ends at 399, so the box must end at 396.
    EXPECT_EQ(end->GetRect().GetRight() + 3, line.GetRight());
}

namespace {

// The sizer of the page's box titled `title` (translated), null where there is none.
wxStaticBoxSizer* BoxSizerOf(wxWindow* page, const char* title)
{
    // Returns the box's own sizer rather than the item that holds it. The return type is deduced,
    // which is why the null at the end is cast to the same pointer type as the other returns.
    std::function<wxStaticBoxSizer*(wxSizer*, const wxStaticBox*)> find = [&](wxSizer* sizer, const wxStaticBox* box) {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* inner = item->GetSizer())
            {
                if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(inner); boxed && boxed->GetStaticBox() == box)
                    return boxed;
                if (wxStaticBoxSizer* found = find(inner, box))
                    return found;
            }
        return static_cast<wxStaticBoxSizer*>(nullptr);
    };
    for (wxStaticBox* box : FindAll<wxStaticBox>(page))
        if (box->GetLabel() == wxGetTranslation(title) && box->GetParent()->GetSizer())
            return find(box->GetParent()->GetSizer(), box);
    return nullptr;
}

// The first grid (a grid bag too) directly in a box, with the item that holds it.
std::pair<wxSizerItem*, wxFlexGridSizer*> GridIn(wxStaticBoxSizer* box)
{
    // Window and spacer items have a null sizer, which the cast passes through as null, so they
    // are skipped. wxGridBagSizer derives from wxFlexGridSizer and is found as well. Nested sizers
    // aren't searched.
    for (wxSizerItem* item : box->GetChildren())
        if (auto* grid = dynamic_cast<wxFlexGridSizer*>(item->GetSizer()))
            return {item, grid};
    return {nullptr, nullptr};
}

// The flags without the alignment, and the border.
std::pair<int, int> SidesOf(const wxSizerItem* item)
{
    // Compared as a pair, so a border width without the side flags that put it to use counts as a
    // difference.
    return {item->GetFlag() & (wxALL | wxEXPAND), item->GetBorder()};
}

} // namespace

// Checks gaps, columns, borders and empty cells of the page's grids for the given kind. The shared
// resin cells are checked for Design alone and the spacing round every control for the polisher
// alone, and ReadyToUse leaves before the regeneration grid.
void ExpectResinsPageGridCells(wxWindow* page, ResinsPageKind kind)
{
    ASSERT_NE(page, nullptr);
    const bool bed = kind != ResinsPageKind::Polisher;
    // The resins' grid: the design's and the installed bed's three columns, the rental unit's
    // two, the polisher's grid bag; none with gaps.
    wxStaticBoxSizer* resins = BoxSizerOf(page, "Resin selection");
    ASSERT_NE(resins, nullptr);
    const auto [resinItem, resinGrid] = GridIn(resins);
    ASSERT_NE(resinGrid, nullptr);
    EXPECT_EQ(std::pair(resinGrid->GetHGap(), resinGrid->GetVGap()), std::pair(0, 0));
    EXPECT_EQ(resins->GetOrientation(), kind == ResinsPageKind::ReadyToUse ? wxHORIZONTAL : wxVERTICAL);
    switch (kind)
    {
    case ResinsPageKind::Design:
        EXPECT_EQ(resinGrid->GetCols(), 3);
        EXPECT_EQ(SidesOf(resinItem), std::pair(int(wxALL), 3));
        break;
    case ResinsPageKind::Check:
        EXPECT_EQ(resinGrid->GetCols(), 3);
        EXPECT_EQ(resinItem->GetBorder(), 0);
        break;
    case ResinsPageKind::ReadyToUse:
        EXPECT_EQ(resinGrid->GetCols(), 2);
        break;
    case ResinsPageKind::Polisher:
        // A grid bag places its cells by position, so the sizer's type is checked and no column
        // count.
        EXPECT_NE(dynamic_cast<wxGridBagSizer*>(resinGrid), nullptr);
        EXPECT_EQ(SidesOf(resinItem), std::pair(0, 0));
        break;
    }
    // The design's resin choice and its product button share one cell, each 3 pixels from what
    // stands at its left, the cell itself expanded with 3 pixels at its left.
    if (kind == ResinsPageKind::Design)
        for (const char* name : {"resin1", "resin2"})
        {
            SCOPED_TRACE(name);
            wxWindow* choice = FindByName(page, name);
            ASSERT_NE(choice, nullptr);
            wxSizer* cell = choice->GetContainingSizer();
            ASSERT_NE(cell, nullptr);
            // Two items with the button as item 1, so the choice has to come first.
            ASSERT_EQ(cell->GetItemCount(), 2u);
            EXPECT_NE(dynamic_cast<wxBitmapButton*>(cell->GetItem(size_t{1})->GetWindow()), nullptr);
            for (wxSizerItem* item : cell->GetChildren())
                EXPECT_EQ(SidesOf(item), std::pair(wxEXPAND | wxLEFT, 3));
            // Without the recursive flag GetItem looks at the grid's own items; a cell nested
            // deeper gives null and fails.
            wxSizerItem* inGrid = resinGrid->GetItem(cell);
            ASSERT_NE(inGrid, nullptr) << "the cell stands in the resins' grid";
            EXPECT_EQ(SidesOf(inGrid), std::pair(wxEXPAND | wxLEFT, 3));
            EXPECT_TRUE(inGrid->GetFlag() & wxALIGN_CENTER_VERTICAL);
        }
    // The end point's empty cells are 5 x 5; its buttons stand 5 pixels from their neighbours,
    // the polisher's resistivity button with none above it.
    wxStaticBoxSizer* end = BoxSizerOf(page, "End point");
    ASSERT_NE(end, nullptr);
    const auto [endItem, endGrid] = GridIn(end);
    ASSERT_NE(endGrid, nullptr);
    // The rental unit's end point, as the polisher's, is a row-wise box with its grid (no gaps)
    // centred in its height, 5 pixels inside it.
    const bool across = kind == ResinsPageKind::ReadyToUse || kind == ResinsPageKind::Polisher;
    EXPECT_EQ(end->GetOrientation(), across ? wxHORIZONTAL : wxVERTICAL);
    if (kind == ResinsPageKind::ReadyToUse)
    {
        EXPECT_EQ(std::pair(endGrid->GetHGap(), endGrid->GetVGap()), std::pair(0, 0));
        EXPECT_EQ(SidesOf(endItem), std::pair(int(wxALL), 5));
        EXPECT_TRUE(endItem->GetFlag() & wxALIGN_CENTER_VERTICAL);
    }
    for (wxSizerItem* item : endGrid->GetChildren())
    {
        // An empty cell is a spacer without window or sizer, so its size is read from the item
        // itself.
        if (item->IsSpacer())
            EXPECT_EQ(std::pair(item->GetMinSize().x, item->GetMinSize().y), std::pair(5, 5));
        if (wxWindow* w = item->GetWindow(); w && dynamic_cast<wxBitmapButton*>(w))
        {
            // This button lacks the top side on the polisher's page alone; on a bed's page it has
            // all four, like the other buttons.
            const bool open = !bed && w->GetName() == "adopt.resistivity";
            EXPECT_EQ(SidesOf(item), std::pair(open ? wxLEFT | wxRIGHT | wxBOTTOM : int(wxALL), 5)) << w->GetName();
        }
    }
    // Every control in the polisher's tables but the end point's buttons stands 3 pixels from its
    // neighbours on all four sides (a label closed up to its unit reads as one text with it).
    if (!bed)
    {
        for (const char* title : {"Resin selection", "End point", "Regeneration parameter"})
        {
            SCOPED_TRACE(title);
            const bool endPoint = std::string(title) == "End point";
            // Goes down into nested sizers, so grouped controls are held to the same rule, though
            // the items holding those sizers aren't compared. Spacers have no window and drop out,
            // as do the end point's bitmap buttons with their 5 pixels.
            std::function<void(wxSizer*)> threeRound = [&](wxSizer* sizer) {
                for (wxSizerItem* item : sizer->GetChildren())
                    if (wxSizer* inner = item->GetSizer())
                        threeRound(inner);
                    else if (wxWindow* w = item->GetWindow(); w && !(endPoint && dynamic_cast<wxBitmapButton*>(w)))
                        EXPECT_EQ(std::pair(item->GetFlag() & wxALL, item->GetBorder()), std::pair(int(wxALL), 3))
                            << w->GetName() << " \"" << w->GetLabel() << "\"";
            };
            wxStaticBoxSizer* box = BoxSizerOf(page, title);
            ASSERT_NE(box, nullptr);
            threeRound(GridIn(box).second);
        }
    }
    if (kind == ResinsPageKind::ReadyToUse)
        return;
    // The regeneration grid: the installed bed's and the polisher's without gaps; every empty
    // cell 5 x 5; a bed's regenerant choices with 3 pixels above and below, a polisher's all round.
    wxStaticBoxSizer* regeneration = BoxSizerOf(page, "Regeneration parameter");
    ASSERT_NE(regeneration, nullptr);
    const auto [regenerationItem, regenerationGrid] = GridIn(regeneration);
    ASSERT_NE(regenerationGrid, nullptr);
    if (kind != ResinsPageKind::Design)
        EXPECT_EQ(std::pair(regenerationGrid->GetHGap(), regenerationGrid->GetVGap()), std::pair(0, 0));
    for (wxSizerItem* item : regenerationGrid->GetChildren())
        if (item->IsSpacer())
            EXPECT_EQ(std::pair(item->GetMinSize().x, item->GetMinSize().y), std::pair(5, 5));
    for (const char* name : {"regenerant1", "regenerant2"})
    {
        wxWindow* choice = FindByName(page, name);
        ASSERT_NE(choice, nullptr) << name;
        // The choice must stand directly in the grid, unlike the design's resin choices, which
        // share a nested cell with their button.
        wxSizerItem* item = regenerationGrid->GetItem(choice);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(SidesOf(item), std::pair(bed ? wxTOP | wxBOTTOM : int(wxALL), 3)) << name;
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL) << name;
    }
}

// Checks that the panel lies borderless in a scrolled window with a sunken border that fills the
// page. It goes up from the panel by parents, then verifies each level again through the sizer
// that places it.
void ExpectSunkenScrolledFrame(wxWindow* page, wxWindow* panel)
{
    ASSERT_NE(page, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetExtraStyle(), 0);
    EXPECT_EQ(panel->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_NONE));
    auto* scroll = dynamic_cast<wxScrolledWindow*>(panel->GetParent());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetParent(), page);
    EXPECT_EQ(scroll->GetWindowStyleFlag() & wxBORDER_MASK, long(wxBORDER_SUNKEN));
    EXPECT_TRUE(scroll->HasFlag(wxVSCROLL) && scroll->HasFlag(wxHSCROLL));
    int x = 0, y = 0;
    scroll->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(std::pair(x, y), std::pair(1, 1));
    ASSERT_NE(page->GetSizer(), nullptr);
    wxSizerItem* inPage = page->GetSizer()->GetItem(scroll);
    ASSERT_NE(inPage, nullptr);
    // Proportion 1 and wxEXPAND together make the scrolled window follow the page's size in both
    // directions.
    EXPECT_EQ(inPage->GetProportion(), 1);
    EXPECT_TRUE(inPage->GetFlag() & wxEXPAND);
    ASSERT_NE(scroll->GetSizer(), nullptr);
    wxSizerItem* inScroll = scroll->GetSizer()->GetItem(panel);
    ASSERT_NE(inScroll, nullptr);
    EXPECT_EQ(inScroll->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
    EXPECT_EQ(inScroll->GetBorder(), 3);
    Idle();
    // The 6 is the 3-pixel border on two sides: a panel 500 high needs a virtual height of at
    // least 506, or its end could not be scrolled into view.
    EXPECT_GE(scroll->GetVirtualSize().y, panel->GetSize().y + 6);
    EXPECT_GE(scroll->GetVirtualSize().x, panel->GetSize().x + 6);
}

// Adds what holds for the resins page: a single control outside the panel, with the page itself as
// parent, and a count in onPanel above inside, so 20 asks for at least 21.
void ExpectResinsPageFrame(wxWindow* page, wxWindow* panel, int inside)
{
    ExpectSunkenScrolledFrame(page, panel);
    // An ASSERT in the called function returned from there alone, and the code below would then
    // follow pointers that were found null. The query covers the whole running test, so an earlier
    // fatal failure ends the check here too.
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL));
    wxSizerItem* inScroll = panel->GetParent()->GetSizer()->GetItem(panel);
    EXPECT_EQ(inScroll->GetProportion(), 0);
    int onPanel = 0;
    const std::vector<wxControl*> outside = ControlsOutside(page, panel, onPanel);
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_EQ(outside.front()->GetParent(), page);
    EXPECT_GT(onPanel, inside);
}

} // namespace pagetest
