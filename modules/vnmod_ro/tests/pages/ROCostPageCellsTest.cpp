// The cells of the cost page's grids beside fields that have no unit.

#include "ROPageScenarioFixture.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <iterator>

namespace {

using namespace pagetest;
using namespace rotest;

// The item that follows the window in its sizer (null when none does).
wxSizerItem* ItemAfter(wxWindow* window)
{
    wxSizer* cells = window ? window->GetContainingSizer() : nullptr;
    if (!cells)
        return nullptr;
    const wxSizerItemList& items = cells->GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)->GetWindow() == window)
            return std::next(it) == items.end() ? nullptr : *std::next(it);
    return nullptr;
}

// The number of trains, the vessel and element counts of both sizes' last column, the cleanings
// and the operators have no unit: an empty 5 x 5 cell stands where other rows show theirs, and
// no text (an empty label a reader would take for the unit).
TEST_F(RoPages, FieldsWithoutAUnitHaveAnEmptyFiveByFiveCellBesideThem)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    for (const char* key : {"cost/train.count", "cost/cc.vessel4.count", "cost/cc.element4.count",
                            "cost/op.cleaning.count", "cost/op.operator.count"}) {
        SCOPED_TRACE(key);
        wxSizerItem* cell = ItemAfter(FindByName(page, key));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsSpacer());
        if (cell->IsSpacer())
            EXPECT_EQ(cell->GetSpacer(), wxSize(5, 5));
    }
    // The 8-inch count is followed by the 4-inch one: the row's one unit cell ends the row.
    for (const char* key : {"cost/cc.vessel8.count", "cost/cc.element8.count"}) {
        wxSizerItem* cell = ItemAfter(FindByName(page, key));
        ASSERT_NE(cell, nullptr) << key;
        EXPECT_NE(dynamic_cast<wxTextCtrl*>(cell->GetWindow()), nullptr) << key;
    }
    for (const ShownFigure& figure : ShownFigures(page))
        if (figure.name == "cost/train.count" || figure.name.EndsWith(".count"))
            EXPECT_TRUE(figure.unit.empty()) << figure.name << ": " << figure.unit;
}

// The chemical pages show their units once, in the heading row: no field has a unit text of its
// own, not even a hidden one.
TEST_F(RoPages, TheChemicalPagesHoldNoHiddenUnitTexts)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    for (const wxWindowID id : {10630, 10640}) {
        wxWindow* chemicals = FindById(page, id);
        ASSERT_NE(chemicals, nullptr) << id;
        int hidden = 0;
        for (wxWindow* child : chemicals->GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && !child->IsShown())
                ++hidden;
        EXPECT_EQ(hidden, 0) << id;
    }
}

} // namespace
