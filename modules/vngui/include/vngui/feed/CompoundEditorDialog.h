#pragma once
// The editor of one user compound: the modal dialog that hosts the editor panel and the
// controller that keeps a working copy of the compound in step with it.

#include <vngui/feed/Compound.h>
#include <vngui/feed/CompoundEditorPanel.h>
#include <vngui/feed/CompoundEditorPanelController.h>
#include <vngui/feed/CompoundElementListCtrl.h>

#include <wx/dialog.h>

#include <memory>

class CompoundEditorDialog : public wxDialog
{
public:
    CompoundEditorDialog(Compound& compound, wxWindow* parent, int id, const wxString& title,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_DIALOG_STYLE);
    ~CompoundEditorDialog() override;

    CompoundEditorPanel* GetEditorPanel() const { return m_panel; }
    bool IsSaved() const { return !m_controller || m_controller->IsSaved(); }

private:
    void Create(Compound& compound);
    void BindEvents();
    void OnCloseWindow(wxCloseEvent& event);
    void OnSaveClick(wxCommandEvent& event);

    wxBoxSizer* m_sizer = nullptr;
    CompoundEditorPanel* m_panel = nullptr;
    std::unique_ptr<CompoundEditorPanelController> m_controller;
};
