/*
 * Puts a compound editor panel and its controller into a dialog of their own. Create builds both,
 * and BindEvents then listens to the panel's save event and to the window being closed. Saving
 * ends with wxID_SAVE, while closing with unsaved changes asks first.
 */
#include <vngui/feed/CompoundEditorDialog.h>

#include <vngui/app/ApplicationIcon.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/panels/AnalysisPageSupport.h>

#include <wx/sizer.h>

using analysis_pages::Tr;

CompoundEditorDialog::CompoundEditorDialog(Compound& compound, wxWindow* parent, int id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    Create(compound);
    BindEvents();
}

CompoundEditorDialog::~CompoundEditorDialog() = default;

void CompoundEditorDialog::Create(Compound& compound)
{
    SetIcon(ui::ApplicationIcon());
    m_sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_sizer);
    m_panel = new CompoundEditorPanel(this, wxID_ANY);
    // The old controller goes first; assigning alone would build the new one while the old still
    // existed. The controller gets the compound's address, so the caller's object must outlive it.
    m_controller.reset();
    m_controller = std::make_unique<CompoundEditorPanelController>(&compound, m_panel);
    m_sizer->Add(m_panel, 1, wxEXPAND);
}

void CompoundEditorDialog::BindEvents()
{
    Bind(wxEVT_CLOSE_WINDOW, &CompoundEditorDialog::OnCloseWindow, this);
    m_panel->Bind(vtCOMPOUNDEDITORSAVE_EVENT, &CompoundEditorDialog::OnSaveClick, this);
}

void CompoundEditorDialog::OnCloseWindow(wxCloseEvent& event)
{
    // When the close cannot be vetoed, no question is asked, as a No could not be honoured.
    if (!IsSaved() && event.CanVeto() &&
        gui_utils::ShowMessage(Tr("There are unsaved changes. Do you really want to close?"), Tr("Close editor"),
                               wxYES_NO | wxICON_INFORMATION, this) != wxYES)
    {
        event.Veto();
        return;
    }
    event.Skip();
}

void CompoundEditorDialog::OnSaveClick(wxCommandEvent& event)
{
    // EndModal is valid only for a modal dialog. Otherwise just the return code is set and the
    // window stays open.
    if (IsModal())
        EndModal(wxID_SAVE);
    else
        SetReturnCode(wxID_SAVE);
    event.Skip();
}
