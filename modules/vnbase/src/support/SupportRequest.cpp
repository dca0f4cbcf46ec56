#include <vnbase/support/SupportRequest.h>

#include <vnbase/environment/UiHooks.h>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

SupportRequest::SupportRequest(const wxString& replyAddress, wxWindow* parent, wxWindowID id,
                               const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_replyAddress(replyAddress)
{
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    Bind(wxEVT_BUTTON, &SupportRequest::OnSubmit, this, 12002);
    Centre(wxBOTH);
}

void SupportRequest::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 3);
    inner->Add(new wxStaticText(this, wxID_STATIC, _("Please enter a detailed description of your support request:")),
               0, wxEXPAND | wxALL, 3);
    m_descriptionCtrl = new wxTextCtrl(this, 12001, wxEmptyString, wxDefaultPosition, wxSize(400, 150), wxTE_MULTILINE);
    m_descriptionCtrl->SetBackgroundColour(wxColour(255, 248, 208));
    m_descriptionCtrl->SetValidator(wxTextValidator(wxFILTER_NONE, &m_description));
    inner->Add(m_descriptionCtrl, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    buttons->Add(new wxButton(this, 12002, _("Submit")), 0, wxALL, 3);
    buttons->Add(25, 5, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 3);
    auto* note = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(note, 1, wxEXPAND | wxALL, 3);
    auto* noteLabel = new wxStaticText(this, wxID_STATIC, _("Note:"));
    wxFont bold = noteLabel->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    noteLabel->SetFont(bold);
    note->Add(noteLabel, 0, wxALL, 3);
    note->Add(new wxStaticText(this, wxID_STATIC, _("The reply will be sent to")), 0, wxALL, 3);
    note->Add(new wxTextCtrl(this, 12003, m_replyAddress, wxDefaultPosition, wxDefaultSize, wxTE_READONLY), 1,
              wxALL, 3);
}

void SupportRequest::OnSubmit(wxCommandEvent&)
{
    try {
        TransferDataFromWindow();
        if (!Validate() || m_description.empty()) {
            HandleInvalidInput();
            return;
        }
        wxString error;
        const bool ok = Network::SendSupportRequest("general", m_description, &error);
        DisplayNetworkSendResult({error, ok});
        if (ok) {
            if (IsModal())
                EndModal(wxID_OK);
            else
                SetReturnCode(wxID_OK);
        }
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}

void SupportRequest::DisplayNetworkSendResult(const std::pair<wxString, bool>& result)
{
    if (result.second) {
        ui::MessageBox(_("Your support request was successfully submitted."), _("Submit support request"), wxOK, this);
        return;
    }
    if (!result.first.empty())
        wxLogError("%s", result.first);
}

void SupportRequest::HandleInvalidInput()
{
    wxLogError("%s", _("Please fill out all required fields."));
}
