#pragma once

#include <wx/dialog.h>

#include <functional>

// Asks what to do with a project calculated with older master data: upgrade (10214),
// duplicate (wxID_COPY), print (10215) or cancel (wxID_CANCEL).
class AskOpenActionDialog : public wxDialog {
public:
    AskOpenActionDialog() = default;
    AskOpenActionDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                        const wxSize& size, long style);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Shows the dialog modally (or asks the installed answer hook) and returns the result id.
    static int Ask(wxWindow* parent);
    static std::function<int()> SetAnswerHook(std::function<int()> hook);

private:
    void CreateControls();
    void BindEvents();
    // Each button ends the dialog with its own id.
    void OnUpgradeClick(wxCommandEvent& event);
    void OnCopyClick(wxCommandEvent& event);
    void OnDopdfprintClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);
};
