#pragma once
// The dialog in which the user writes a support request and sends it to the support service.
// Only the kind of request, the description and the master-data version are sent.

#include <vnnet/Network.h>

#include <wx/dialog.h>

#include <utility>

class wxTextCtrl;

class SupportRequest : public wxDialog
{
public:
    SupportRequest(const wxString& replyAddress, wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void OnSubmit(wxCommandEvent& event);
    void DisplayNetworkSendResult(const std::pair<wxString, bool>& result);
    void HandleInvalidInput();

    const wxString& GetDescription() const { return m_description; }

private:
    void CreateControls();

    wxTextCtrl* m_descriptionCtrl = nullptr;
    wxString m_description;
    wxString m_replyAddress;
};
