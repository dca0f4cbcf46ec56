#pragma once
// The drop-down of a combo control as a report list with several columns: follows the mouse,
// and writes the first-column text of the chosen row into the combo control.

#include <wx/combo.h>
#include <wx/listctrl.h>

class vtListViewComboPopup : public wxListView, public wxComboPopup {
public:
    // The window arguments are accepted for symmetry with other controls and not used: the list
    // window is created when the popup becomes a combo control's drop-down.
    vtListViewComboPopup(wxWindow* parent = nullptr, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                         const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = wxListCtrlNameStr);
    ~vtListViewComboPopup() override = default;

    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString& value) override;
    wxString GetStringValue() const override;
    void OnComboKeyEvent(wxKeyEvent& event) override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    // The chosen row (the popup's value), -1 when none.
    int GetChosenRow() const { return m_value; }

private:
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseClick(wxMouseEvent& event);
    void OnCommandEnter(wxCommandEvent& event);
    void OnListKeyUp(wxKeyEvent& event);
    wxString RowText(long row) const;
    void ShowChosenInCombo();
    void PostComboSelection();

    int m_value = -1;
    int m_itemHere = -1;
};
