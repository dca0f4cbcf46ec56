#include <pagesupport/MixedBedResinsScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <ModuleTestSupport.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <functional>

namespace pagetest {

void EnterPlantAndResins(Project& project, double flow, double runTime)
{
    auto set = [&](const char* key, double value, int step = -1) {
        if (DetailData* d = project.FindDetail(key, step, -1, -1, -1))
            d->SetValue(value);
    };
    set("project/qbrutto", flow);
    set("project/wbrutto", flow * runTime);
    moduletest::ChooseMixedBedResins(project);
    if (project.GetModuleType() != "CP")
    {
        set("project/lz", runTime);
        return;
    }
    set("step/lz", runTime, 1);
    for (int step : {1, 2})
        for (const char* key : {"step/q.fast", "step/q.cyc", "step/q.fill"})
            set(key, flow, step);
}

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
        Record().Clear();
        for (const wxString& name : scenario.ControlsThatLeaveTheWindowUnmarked(
                 {"product.info.1", "product.info.2", "product.info.lead"}))
            ADD_FAILURE() << "not marked: " << name;
    }
}

void ExpectResinsPageChoicesSaved(PageScenario& scenario, const wxString& preferred)
{
    const wxString page = scenario.CurrentLabel();
    Record().Clear();
    auto control = [&](const char* name) {
        wxWindow* w = FindByName(scenario.CurrentPage(), name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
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
    const bool ticked = Shown(progressive) != "1";
    EXPECT_TRUE(marked([&] { SetChecked(progressive, ticked); })) << "progressive";
    // A requested conductivity the adopted limit replaces.
    DetailData* requested = project->FindDetail("step/wqlf", 1);
    const DetailData* permissible = project->FindDetail("step/wqlf.info", 1);
    ASSERT_TRUE(requested && permissible);
    ASSERT_GT(permissible->GetDoubleValue(), 0.0);
    requested->SetValue(permissible->GetDoubleValue() * 3.0);
    EXPECT_TRUE(marked([&] { Click(control("adopt.conductivity")); })) << "adopt";
    EXPECT_NEAR(requested->GetDoubleValue(), permissible->GetDoubleValue(), 1e-12);
    // Close asks: cancelled, the window stays.
    EXPECT_FALSE(scenario.Close(wxCANCEL));
    ASSERT_NE(scenario.Window(), nullptr);
    ASSERT_TRUE(scenario.Save());
    ASSERT_NE(scenario.Reopen(), nullptr);
    ASSERT_NE(scenario.ChoosePage(page), nullptr);
    project = scenario.ModuleProject();
    EXPECT_EQ(Shown(control("resin2")), chosen);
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
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(shown);
    auto* page = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    return page ? page->FindField(key, 1, 1) : nullptr;
}
} // namespace

void ExpectResinsPageDesignsWhereItsControlsSay(PageScenario& scenario, const std::vector<ResinsPageControl>& controls,
                                                DetailData& result, const char* enterKey, bool enterDesigns)
{
    constexpr double kNoDesign = -12345.0;
    int entry = 0;
    for (const ResinsPageControl& c : controls)
    {
        SCOPED_TRACE(c.name);
        wxWindow* control = FindByName(scenario.CurrentPage(), c.name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled());
        auto* choice = dynamic_cast<wxChoice*>(control);
        wxString chosen;
        if (c.use == ResinsPageControl::Use::Other || c.use == ResinsPageControl::Use::Same)
        {
            ASSERT_NE(choice, nullptr);
            chosen = choice->GetStringSelection();
            for (unsigned i = 0; c.use == ResinsPageControl::Use::Other && i < choice->GetCount(); ++i)
                if (choice->GetString(i) != choice->GetStringSelection())
                {
                    chosen = choice->GetString(i);
                    break;
                }
            ASSERT_TRUE(c.use == ResinsPageControl::Use::Same || chosen != choice->GetStringSelection());
        }
        result.SetValue(kNoDesign);
        const auto effect = scenario.EditOnPage([&](wxWindow*) {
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
    EXPECT_EQ(end->GetRect().GetRight() + 3, line.GetRight());
}

} // namespace pagetest
