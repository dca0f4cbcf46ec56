#pragma once
// A one-column grid that edits a named set of details directly: one row per detail, labelled
// with its name and display unit; edits are written back in internal (ISO) units.

#include <vnproject/DetailData.h>

#include <wx/grid.h>

#include <map>

class DetailEditorGrid : public wxGrid {
public:
    using Details = std::map<wxString, DetailData>;

    // The map is not owned and must outlive the grid.
    DetailEditorGrid(Details* details, const wxString& unitSystem, wxWindow* parent, int id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxWANTS_CHARS);

    // The detail shown in a row; null for a row without one.
    DetailData* GetRowDetail(int row) const;

private:
    void Fill();
    void OnCellChanged(wxGridEvent& event);

    Details* m_details;
    wxString m_unitSystem;
    std::map<int, DetailData*> m_rows;
};
