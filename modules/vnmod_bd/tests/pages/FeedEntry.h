// Entering a feed on the basic design's feed page the way the user does: compounds picked from
// the composition's compound list and their concentrations typed into its grids.
#pragma once

#include <pagesupport/PageScenario.h>

#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/feed/FeedMediumBox.h>

#include <wx/listctrl.h>

#include <gtest/gtest.h>

namespace bdfeed
{

// The shown panel of that kind on the page, or null.
template <typename T>
T* Shown(wxWindow* page)
{
    for (T* panel : pagetest::FindAll<T>(page))
        if (panel->IsShownOnScreen())
            return panel;
    return nullptr;
}

// A double click on the compound of that name in the composition's compound list.
inline void AddToFeed(FeedCompositionPanel* composition, const wxString& name)
{
    ASSERT_NE(composition, nullptr);
    wxListView* list = composition->GetCompoundList();
    const long item = list->FindItem(-1, name);
    ASSERT_NE(item, -1) << name;
    list->Select(item);
    pagetest::Idle();
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.SetEventObject(list);
    activated.m_itemIndex = item;
    list->GetEventHandler()->ProcessEvent(activated);
    pagetest::Idle();
}

// A value typed into a cell of one of the composition's grids.
inline void EditCell(wxGrid* grid, int row, int col, const wxString& text)
{
    pagetest::EditCell(grid, row, col, text);
    pagetest::Idle();
}

// The column of the feed and effluent grids that holds the concentration in meq/l.
constexpr int kMeqColumn = 7;

// A feed of one compound, hydrochloric acid from the starter library, at that many meq/l; it
// is added when the feed does not hold it yet.
inline void EnterFeedMeql(wxWindow* page, double meql)
{
    FeedCompositionPanel* composition = Shown<FeedCompositionPanel>(page);
    ASSERT_NE(composition, nullptr);
    if (composition->GetFeedGrid()->GetNumberRows() == 0)
        AddToFeed(composition, "Hydrochloric acid");
    ASSERT_EQ(composition->GetFeedGrid()->GetNumberRows(), 1);
    EditCell(composition->GetFeedGrid(), 0, kMeqColumn, wxString::Format("%.6f", meql));
}

// The effluent limit of the feed's first compound, in meq/l.
inline void EnterEffluentMeql(wxWindow* page, double meql)
{
    FeedCompositionPanel* composition = Shown<FeedCompositionPanel>(page);
    ASSERT_NE(composition, nullptr);
    pagetest::SetChecked(pagetest::FindById(composition, FeedCompositionPanel::ID_USE_EFFLUENT), true);
    pagetest::Idle();
    ASSERT_GE(composition->GetEffluentGrid()->GetNumberRows(), 1);
    EditCell(composition->GetEffluentGrid(), 0, kMeqColumn, wxString::Format("%.6f", meql));
}

// A value typed into a field of the shown panel's medium box.
inline void EnterMedium(wxWindow* page, int id, const wxString& text)
{
    FeedMediumBox* box = Shown<FeedMediumBox>(page);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->FindWindow(id), nullptr) << id;
    pagetest::TypeAndEnter(box->FindWindow(id), text);
    pagetest::Idle();
}

}  // namespace bdfeed
