#pragma once
// Shows why a connection test failed: the failure message, the network activity protocol the
// test wrote, and a command that saves the protocol as a text file for the user's IT support.

#include <wx/dialog.h>

class wxBoxSizer;
class wxTextCtrl;

class NetworkConnectivityProtocol : public wxDialog
{
public:
    NetworkConnectivityProtocol(const wxString& message, wxWindow* parent, wxWindowID id = 10600,
                                const wxString& title = wxEmptyString, const wxPoint& position = wxDefaultPosition,
                                const wxSize& size = wxSize(400, 300),
                                long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX |
                                             wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void SetProtocol(const wxString& protocol);
    wxString GetProtocol() const;
    const wxString& GetMessage() const { return m_message; }

private:
    void CreateControls();
    void OnSaveProtocolClick(wxCommandEvent& event);
    void OnCloseClick(wxCommandEvent& event);

    wxString m_message;
    wxTextCtrl* m_protocolCtrl = nullptr;
    wxBoxSizer* m_contentSizer = nullptr;
};
