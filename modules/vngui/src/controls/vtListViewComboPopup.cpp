/*
 * A list with columns that serves as the drop-down of a combo control. m_value is the chosen row
 * and m_itemHere the row last under the mouse, both -1 at the start. Arrow keys move m_value
 * directly, while a click copies m_itemHere into it. Each choice then shows the row's first column
 * in the combo and posts wxEVT_COMBOBOX from there, so listeners bind to the combo and not to the
 * list.
 */
#include <vngui/controls/vtListViewComboPopup.h>

#include <vngui/app/HandlerGuard.h>

#include <numeric>

// Only the C++ object is made here and the arguments go unused; the window itself comes from
// Create.
vtListViewComboPopup::vtListViewComboPopup(wxWindow*, int, const wxPoint&, const wxSize&, long, const wxValidator&,
                                           const wxString&)
    : wxListView(), wxComboPopup()
{
    m_value = -1;
    m_itemHere = -1;
    Bind(wxEVT_MOTION, &vtListViewComboPopup::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &vtListViewComboPopup::OnMouseClick, this);
    Bind(wxEVT_COMMAND_ENTER, &vtListViewComboPopup::OnCommandEnter, this);
    Bind(wxEVT_KEY_UP, &vtListViewComboPopup::OnListKeyUp, this);
}

bool vtListViewComboPopup::Create(wxWindow* parent)
{
    return wxListView::Create(parent, wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
                              wxDefaultValidator, wxListCtrlNameStr);
}

wxString vtListViewComboPopup::RowText(long row) const
{
    if (row < 0 || row >= GetItemCount())
        return wxString();
    return GetItemText(row, 0);
}

wxString vtListViewComboPopup::GetStringValue() const
{
    return RowText(m_value);
}

// Of several rows with the same text the first is taken. A text not found leaves selection and
// m_value as they were.
void vtListViewComboPopup::SetStringValue(const wxString& value)
{
    // The list's own find compares the whole text and ignores letter case.
    long found = wxListView::FindItem(-1, value, false);
    if (found < 0 || found >= GetItemCount())
        return;
    Select(found, true);
    m_value = static_cast<int>(found);
}

wxSize vtListViewComboPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    int rowHeight = 20;
    wxRect rect;
    if (GetItemCount() > 0 && GetItemRect(0, rect) && rect.height > 0)
        rowHeight = rect.height;
    int width = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        width += GetColumnWidth(c);
    // Five rows of 20 pixels need (5 + 2) * 20 = 140. With a preferred height of 100 the list gets
    // 100 and is widened by 20.
    const int needed = (GetItemCount() + 2) * rowHeight;
    if (prefHeight < needed)
        width += 20; // room for the vertical scroll bar
    return wxSize(std::max(minWidth, width), std::min({maxHeight, prefHeight, needed}));
}

void vtListViewComboPopup::ShowChosenInCombo()
{
    if (wxComboCtrl* combo = GetComboCtrl())
        combo->SetValue(RowText(m_value));
}

void vtListViewComboPopup::PostComboSelection()
{
    wxComboCtrl* combo = GetComboCtrl();
    if (!combo)
        return;
    wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
    event.SetEventObject(combo);
    // Queued, not sent directly, so listeners run after the present handler has settled m_value.
    combo->GetEventHandler()->AddPendingEvent(event);
}

void vtListViewComboPopup::OnComboKeyEvent(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // From -1, Down goes to row 0 and Up does nothing. At either end the row stays, yet the
    // selection is posted again.
    if (key == WXK_UP) {
        if (m_value > 0)
            --m_value;
    } else if (key == WXK_DOWN) {
        if (m_value < GetItemCount() - 1)
            ++m_value;
    } else {
        event.Skip();
        return;
    }
    gui_utils::GuardHandler("vtListViewComboPopup::OnComboKeyEvent", [&] {
        // The combo control's setter hands the text back to the popup, which finds the row again.
        const int chosen = m_value;
        ShowChosenInCombo();
        // If rows 1 and 4 read the same, moving to 4 makes the setter find 1; restoring and
        // selecting again keeps 4.
        m_value = chosen;
        if (chosen >= 0)
            Select(chosen, true);
        PostComboSelection();
    });
}

void vtListViewComboPopup::OnListKeyUp(wxKeyEvent& event)
{
    OnComboKeyEvent(event);
}

void vtListViewComboPopup::OnMouseMove(wxMouseEvent& event)
{
    int flags = 0;
    long row = HitTest(event.GetPosition(), flags);
    // Off the rows, m_itemHere keeps the last row hovered, and that is what a click takes.
    if (row >= 0) {
        m_itemHere = static_cast<int>(row);
        Select(row, true);
    }
    event.Skip();
}

void vtListViewComboPopup::OnMouseClick(wxMouseEvent&)
{
    gui_utils::GuardHandler("vtListViewComboPopup::OnMouseClick", [&] {
        m_value = m_itemHere;
        const int chosen = m_value;
        ShowChosenInCombo();
        m_value = chosen;
        PostComboSelection();
        Dismiss();
    });
}

void vtListViewComboPopup::OnCommandEnter(wxCommandEvent&)
{
    gui_utils::GuardHandler("vtListViewComboPopup::OnCommandEnter", [&] {
        // Confirms m_value as it stands; the row under the mouse is not taken.
        PostComboSelection();
        Dismiss();
    });
}
