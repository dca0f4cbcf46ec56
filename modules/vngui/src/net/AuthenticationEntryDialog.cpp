#include "vngui/net/AuthenticationEntryDialog.h"

#include <vnnet/Network.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>

namespace {
// The network layer asks for proxy credentials through this dialog; it is set as the network
// layer's question when this library is loaded.
bool AskProxyCredentials(const wxString& user, const wxString& password, const wxString& errorLine,
                         wxString& enteredUser, wxString& enteredPassword)
{
    AuthenticationEntryDialog dialog(nullptr, _("Please enter your proxy server authentication!"),
                                     _("Proxy server authentication"), wxString(), wxDefaultPosition);
    dialog.SetCredentials(user, password);
    dialog.SetErrorLine(errorLine);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    enteredUser = dialog.m_userId;
    enteredPassword = dialog.m_password;
    return true;
}

const bool gCredentialPromptSet = [] {
    Network::SetCredentialPrompt(&AskProxyCredentials);
    return true;
}();
} // namespace

wxIMPLEMENT_CLASS(AuthenticationEntryDialog, wxDialog);

wxBEGIN_EVENT_TABLE(AuthenticationEntryDialog, wxDialog)
    EVT_BUTTON(wxID_OK, AuthenticationEntryDialog::OnOkClick)
wxEND_EVENT_TABLE()

AuthenticationEntryDialog::AuthenticationEntryDialog(wxWindow* parent, const wxString& message,
                                                     const wxString& caption, const wxString& userId,
                                                     const wxPoint& position)
    : AuthenticationEntryDialog(parent, message, caption, userId, kDefaultStyle, position)
{
}

AuthenticationEntryDialog::AuthenticationEntryDialog(wxWindow* parent, const wxString& message,
                                                     const wxString& caption, const wxString& userId, long style,
                                                     const wxPoint& position)
{
    wxDialog::Create(parent, wxID_ANY, caption, position, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    m_userId = userId;
    m_password.clear();
    m_message = message;
    m_style = style;
    wxBusyCursor busy;
    // OK validates the fields with the dialog (the toolkit validates child windows recursively
    // always now; the style says so all the same), and their command events stay within it.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY | wxWS_EX_BLOCK_EVENTS);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Never narrower than 350, whatever the controls need.
    SetMinSize(wxSize(std::max(350, GetMinSize().x), GetMinSize().y));
    SetSize(wxSize(std::max(350, GetSize().x), GetSize().y));
    Centre(wxBOTH);
    m_userIdCtrl->SetFocus();
    m_userIdCtrl->SelectAll();
}

AuthenticationEntryDialog::~AuthenticationEntryDialog()
{
    // The typed password lives in the control and the member only as long as the dialog.
    m_password.clear();
}

void AuthenticationEntryDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Please enter your proxy server authentication!")), 0, wxALL, 3);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 3);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("User ID") + ":"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_userIdCtrl = new wxTextCtrl(this, wxID_ANY, wxString());
    grid->Add(m_userIdCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Password") + ":"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_passwordCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    grid->Add(m_passwordCtrl, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_messageText = new wxStaticText(this, wxID_STATIC, m_message);
    m_messageText->SetFont(GetFont().Bold());
    m_messageText->SetForegroundColour(wxColour(255, 0, 0));
    top->Add(m_messageText, 0, wxALL, 3);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_userIdCtrl->SetValidator(wxTextValidator(wxFILTER_NONE, &m_userId));
    m_passwordCtrl->SetValidator(wxTextValidator(wxFILTER_NONE, &m_password));
}

void AuthenticationEntryDialog::OnOkClick(wxCommandEvent&)
{
    if (Validate() && TransferDataFromWindow())
        EndModal(wxID_OK);
}

void AuthenticationEntryDialog::SetCredentials(const wxString& userId, const wxString& password)
{
    m_userId = userId;
    m_password = password;
    m_userIdCtrl->ChangeValue(userId);
    m_passwordCtrl->ChangeValue(password);
    // The id filled in here is the one the dialog opens with: it stands selected whole, so that
    // typing replaces it, as an id given at construction does.
    m_userIdCtrl->SetFocus();
    m_userIdCtrl->SelectAll();
}

void AuthenticationEntryDialog::SetErrorLine(const wxString& message)
{
    m_message = message;
    m_messageText->SetLabel(message);
    Layout();
}
