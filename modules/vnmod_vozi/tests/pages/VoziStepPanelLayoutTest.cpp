// Where the controls of a post-treatment step's parameter panel stand in their row.

#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>

#include "VOZIPostTreatment.h"
#include "VOZIPostTreatmentText.h"

#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/controls/VtPanel.h>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/checkbox.h>
#include <wx/slider.h>

#include <gtest/gtest.h>

namespace {

// Builds the parameter panels of a post-treatment step directly on the water analysis page of a
// new project and checks them from outside. One test compares the sizer settings of the amount
// row, the other the events, window ids and handler names of the class event table. Both first
// create the project and open the page, because the panel's constructor takes both, then build,
// examine and destroy one panel per kind. Controls are found by ids 10381 to 10384 or by label, so
// a change of either in the panel must be followed here.
class VoziStepPanelLayout : public pagetest::PageScenario
{
protected:
    VoziStepPanelLayout() : PageScenario("vnmod_vozi") {}
};

// A window's settings as its containing sizer holds them, the border in pixels.
struct Placement {
    int flags;
    int border;
    int proportion;
};

Placement PlacementOf(wxWindow* window)
{
    wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
    wxSizerItem* item = sizer ? sizer->GetItem(window) : nullptr;
    // A null window, one outside any sizer and one without an item all end here. The answer is -1
    // and not 0, since 0 is the flags and border expected of the first control and would let a
    // missing item pass.
    if (!item)
        return {-1, -1, -1};
    return {item->GetFlag(), item->GetBorder(), item->GetProportion()};
}

// The amount row: what is dosed or split (no flags of its own), the slider stretching with a
// 3-pixel border, the unit centred beside it without a border.
TEST_F(VoziStepPanelLayout, TheAmountRowGivesOnlyTheSliderABorder)
{
    NewProject("VOZI", "Step panel layout");
    VtPanel* parent = ChoosePage("Water analysis");
    ASSERT_NE(parent, nullptr);
    auto* p = dynamic_cast<VOZIProject*>(ModuleProject());
    ASSERT_NE(p, nullptr);
    using vozi_pages::VOZIChemicalTreatmentPanel;
    const struct {
        VOZIChemicalTreatmentPanel::Kind kind;
        std::vector<const char*> items;
        const char* unit;
        // Null leaves the wording unchecked, as for mg/l; the label must still be a static text in
        // third place.
        const char* unitText;
    } cases[] = {{VOZIChemicalTreatmentPanel::Fraction, {"Fraction"}, "%", "[%]"},
                 {VOZIChemicalTreatmentPanel::Chemical, {"HCl", "H2SO4"}, "mg/l", nullptr}};
    for (const auto& c : cases) {
        auto* panel = new VOZIChemicalTreatmentPanel(c.kind, "Hint", vozi_pages::post_treatment_text::TextList(c.items), c.unit, p, parent, wxID_ANY);
        // What stands first depends on the kind: the control with id 10381 for a chemical, the
        // label "Fraction:" otherwise.
        wxWindow* first = c.kind == VOZIChemicalTreatmentPanel::Chemical
                              ? static_cast<wxWindow*>(pagetest::FindById(panel, 10381))
                              : pagetest::FindByLabel(panel, "Fraction:");
        ASSERT_NE(first, nullptr) << c.unit;
        auto* slider = dynamic_cast<VtDoubleSlider*>(pagetest::FindById(panel, 10382));
        ASSERT_NE(slider, nullptr) << c.unit;
        // The unit label is the static text after the slider in the same row.
        wxSizer* row = slider->GetContainingSizer();
        ASSERT_NE(row, nullptr);
        // Fatal on purpose, since the items at 0 and 2 are dereferenced below.
        ASSERT_EQ(row->GetItemCount(), 3u);
        wxWindow* unit = row->GetItem(2)->GetWindow();
        ASSERT_NE(dynamic_cast<wxStaticText*>(unit), nullptr) << c.unit;
        if (c.unitText)
        {
            EXPECT_EQ(unit->GetLabel(), c.unitText);
        }
        // The cast picks the overload by index; a bare 0 could also be read as a null window or
        // sizer pointer.
        EXPECT_EQ(row->GetItem(static_cast<size_t>(0))->GetWindow(), first) << c.unit;

        const Placement f = PlacementOf(first), s = PlacementOf(slider), u = PlacementOf(unit);
        EXPECT_EQ(f.flags, 0) << c.unit;
        EXPECT_EQ(f.border, 0) << c.unit;
        EXPECT_EQ(s.proportion, 1) << c.unit;
        // Masked, so the slider may carry further flags besides its four borders; the unit's flags
        // below must match exactly.
        EXPECT_EQ(s.flags & wxALL, wxALL) << c.unit;
        EXPECT_EQ(s.border, 3) << c.unit;
        EXPECT_EQ(u.flags, wxALIGN_CENTER_VERTICAL) << c.unit;
        EXPECT_EQ(u.border, 0) << c.unit;
        panel->Destroy();
    }
}

} // namespace

namespace {

// Every kind of step panel answers its controls through the one event table of the class: the
// chemical, the slider while it moves and when it is let go, the report box and the blended flow.
TEST_F(VoziStepPanelLayout, EveryKindAnswersItsControlsThroughTheClassEventTable)
{
    NewProject("VOZI", "Step panel events");
    VtPanel* parent = ChoosePage("Water analysis");
    ASSERT_NE(parent, nullptr);
    auto* p = dynamic_cast<VOZIProject*>(ModuleProject());
    ASSERT_NE(p, nullptr);
    using vozi_pages::VOZIChemicalTreatmentPanel;
    // The expected entries are the same for all four kinds, so even None, with no items and an
    // empty unit, must have them.
    const struct {
        VOZIChemicalTreatmentPanel::Kind kind;
        std::vector<const char*> items;
        const char* unit;
    } cases[] = {{VOZIChemicalTreatmentPanel::None, {}, ""},
                 {VOZIChemicalTreatmentPanel::Fraction, {"Fraction"}, "%"},
                 {VOZIChemicalTreatmentPanel::Chemical, {"HCl", "H2SO4"}, "mg/l"},
                 {VOZIChemicalTreatmentPanel::BlendOther, {"Other water"}, "m3/h"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto* panel = new VOZIChemicalTreatmentPanel(c.kind, "Hint", vozi_pages::post_treatment_text::TextList(c.items), c.unit, p, parent, wxID_ANY);
        // A fatal check inside the helper leaves only the helper; the wrapper makes it end this
        // test too.
        ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(panel, {{wxEVT_CHOICE, {10381}, "OnChemicalSelected"},
                                                                   {wxEVT_SLIDER, {10382}, "OnSliderChanging"},
                                                                   {wxEVT_SCROLL_CHANGED, {10382}, "OnSliderChanged"},
                                                                   {wxEVT_CHECKBOX, {10384}, "OnIncludeInReport"},
                                                                   {wxEVT_TEXT_ENTER, {10383}, "OnFeedFlowEnter"}}));
        panel->Destroy();
    }
    pagetest::Idle();
}

} // namespace
