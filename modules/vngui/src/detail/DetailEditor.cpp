#include <vngui/detail/DetailEditor.h>

#include <vngui/app/HandlerGuard.h>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

DetailEditor::DetailEditor(std::map<wxString, DetailData>& details, const wxString& unitSystem, wxWindow* parent,
                           int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_details(&details), m_unitSystem(unitSystem)
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_sizer->Add(m_panel, 0);
    m_grid = new DetailEditorGrid(m_details, m_unitSystem, this, wxID_ANY);
    m_sizer->Add(m_grid, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_APPLY, gui_utils::Translate("Apply")));
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, ID_DISCARD, gui_utils::Translate("Discard")));
    m_sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    Bind(wxEVT_BUTTON, &DetailEditor::OnApply, this, ID_APPLY);
    Bind(wxEVT_BUTTON, &DetailEditor::OnDiscard, this, ID_DISCARD);
    Bind(wxEVT_CLOSE_WINDOW, &DetailEditor::OnClose, this);
    Bind(wxEVT_GRID_CELL_CHANGED, &DetailEditor::OnCellChanged, this);
    Fit();
}

void DetailEditor::End(int result)
{
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

void DetailEditor::OnApply(wxCommandEvent&)
{
    End(m_changed ? Applied : NothingToTakeOver);
}

void DetailEditor::OnDiscard(wxCommandEvent&)
{
    Close(false);
}

void DetailEditor::OnClose(wxCloseEvent& event)
{
    if (m_changed && gui_utils::ShowMessage(gui_utils::Translate("Do you really want to discard all changes?"),
                                            gui_utils::Translate("Discard changes"), wxYES_NO) != wxYES)
    {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    End(NothingToTakeOver);
}

void DetailEditor::OnCellChanged(wxGridEvent& event)
{
    // The grid has written and redisplayed the cell: only a text that differs from the one
    // before the edit is a change.
    if (event.GetString() != m_grid->GetCellValue(event.GetRow(), event.GetCol()))
        m_changed = true;
    Fit();
    event.Skip();
}
