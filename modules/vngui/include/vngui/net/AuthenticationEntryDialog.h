#pragma once

// Asks for the proxy user name and password.

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class AuthenticationEntryDialog : public wxDialog
{
    wxDECLARE_CLASS(AuthenticationEntryDialog);
    wxDECLARE_EVENT_TABLE();

public:
    // The style the network layer asks for: OK, Cancel and centred.
    static constexpr long kDefaultStyle = wxOK | wxCANCEL | wxCENTRE;

    AuthenticationEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                              const wxString& userId, long style, const wxPoint& position = wxDefaultPosition);
    AuthenticationEntryDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                              const wxString& userId, const wxPoint& position = wxDefaultPosition);
    long GetDialogStyle() const { return m_style; }
    ~AuthenticationEntryDialog() override;

    void CreateControls();
    void OnOkClick(wxCommandEvent& event);

    // Pre-fill both the members and the fields.
    void SetCredentials(const wxString& userId, const wxString& password);
    // The red error line shown under the fields.
    void SetErrorLine(const wxString& message);

    wxStaticText* m_messageText = nullptr;
    wxTextCtrl* m_userIdCtrl = nullptr;
    wxTextCtrl* m_passwordCtrl = nullptr;
    wxString m_userId;
    wxString m_password;
    wxString m_message;
    long m_style = kDefaultStyle;
};
