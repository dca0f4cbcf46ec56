#pragma once
// A modal editor of named details in a grid: the caller's details are edited in place, and the
// result says whether to take them over (1: applied edits that changed values, 2: nothing to
// take over).

#include <vngui/detail/DetailEditorGrid.h>

#include <wx/dialog.h>

#include <map>

class wxBoxSizer;
class wxPanel;

class DetailEditor : public wxDialog
{
public:
    enum Ids
    {
        ID_APPLY = 6001,
        ID_DISCARD = 6002,
    };
    enum Result
    {
        Applied = 1,
        NothingToTakeOver = 2,
    };

    DetailEditor(std::map<wxString, DetailData>& details, const wxString& unitSystem, wxWindow* parent, int id,
                 const wxString& title, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~DetailEditor() override = default;

    DetailEditorGrid* GetGrid() const { return m_grid; }
    bool HasChanged() const { return m_changed; }

private:
    void End(int result);
    void OnApply(wxCommandEvent& event);
    void OnDiscard(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCellChanged(wxGridEvent& event);

    std::map<wxString, DetailData>* m_details;
    wxBoxSizer* m_sizer = nullptr;
    wxPanel* m_panel = nullptr;
    DetailEditorGrid* m_grid = nullptr;
    wxString m_unitSystem;
    bool m_changed = false;
};
