#include <vnbase/support/NetworkConnectivityProtocol.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

NetworkConnectivityProtocol::NetworkConnectivityProtocol(const wxString& message, wxWindow* parent, wxWindowID id,
                                                         const wxString& title, const wxPoint& position,
                                                         const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
    m_message = message;
    CreateControls();
    Bind(wxEVT_BUTTON, &NetworkConnectivityProtocol::OnSaveProtocolClick, this, wxID_SAVE);
    Bind(wxEVT_BUTTON, &NetworkConnectivityProtocol::OnCloseClick, this, wxID_CLOSE);
    GetSizer()->SetSizeHints(this);
    SetSize(size.GetWidth() > 0 ? wxSize(std::max(size.x, GetMinSize().x), std::max(size.y, GetMinSize().y))
                                : GetMinSize());
    Centre(wxBOTH);
}

void NetworkConnectivityProtocol::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_contentSizer = new wxBoxSizer(wxVERTICAL);
    top->Add(m_contentSizer, 1, wxEXPAND | wxALL, 3);
    auto* message = new wxStaticText(this, wxID_STATIC, m_message);
    wxFont font = GetFont();
    font.SetPointSize(10);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    message->SetFont(font);
    m_contentSizer->Add(message, 0, wxALL, 3);
    m_contentSizer->Add(new wxStaticText(this, wxID_STATIC, _("Network activity protocol:")), 0, wxALL, 3);
    m_protocolCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 200),
                                    wxTE_MULTILINE | wxTE_READONLY);
    m_contentSizer->Add(m_protocolCtrl, 1, wxEXPAND | wxALL, 3);
    m_contentSizer->Add(new wxStaticText(this, wxID_STATIC,
                                         _("If  the network connectivity test failed, saving the network activity "
                                           "protocol might be helpful for your IT support.")),
                        0, wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_contentSizer->Add(buttons, 0, wxEXPAND | wxALL, 3);
    buttons->Add(new wxButton(this, wxID_SAVE, _("Save protocol")), 0, wxALL, 3);
    buttons->Add(5, 5, 1, wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CLOSE, _("Close")), 0, wxALL, 3);
}

void NetworkConnectivityProtocol::SetProtocol(const wxString& protocol)
{
    m_protocolCtrl->ChangeValue(protocol);
}

wxString NetworkConnectivityProtocol::GetProtocol() const
{
    return m_protocolCtrl->GetValue();
}

void NetworkConnectivityProtocol::OnSaveProtocolClick(wxCommandEvent&)
{
    const wxString path = ui::ChooseFile(this, _("Save the network test protocol as"), wxEmptyString,
                                         "ZuvuvuzNetworkTest.log",
                                         wxString(_("Log Files")) + " (*.log)|*.log|" + _("All Files") + " (*.*)|*.*",
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    wxFileOutputStream file(path);
    if (!file.IsOk()) {
        ui::MessageBox(_("The protocol file is not writable.\nnPlease choose a different file."),
                       _("Saving Zuvuvuz network protocol file"), wxOK | wxICON_ERROR);
        return;
    }
    wxTextOutputStream text(file, wxEOL_NATIVE, wxConvUTF8);
    text.WriteString(m_protocolCtrl->GetValue());
    text.Flush();
    // A write that failed on the way (a full disk) or at closing is not reported as saved.
    const bool written = file.GetLastError() == wxSTREAM_NO_ERROR;
    if (!file.Close() || !written) {
        ui::MessageBox(_("The protocol file is not writable.\nnPlease choose a different file."),
                       _("Saving Zuvuvuz network protocol file"), wxOK | wxICON_ERROR);
        return;
    }
    ui::MessageBox(_("The Zuvuvuz network test protocol file was successfully saved."),
                   _("Saving Zuvuvuz network protocol file"), wxOK | wxICON_INFORMATION);
}

void NetworkConnectivityProtocol::OnCloseClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
