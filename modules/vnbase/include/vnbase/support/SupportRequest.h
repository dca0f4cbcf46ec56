#pragma once
// The dialog in which the user writes a support request and sends it to the support service,
// with the files the user agrees to send along (the selected project, the program protocol).

#include <vnnet/Network.h>

#include <wx/dialog.h>

#include <functional>
#include <utility>
#include <vector>

class wxBoxSizer;
class wxCheckBox;
class wxTextCtrl;

class SupportRequest : public wxDialog
{
public:
    // Makes the file when the request is sent; false when it cannot be made.
    using AttachmentMaker = std::function<bool(Network::SupportAttachment& file)>;

    SupportRequest(const wxString& replyAddress, wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // Offers a file to send along: a check box with the label, ticked at first.
    void OfferAttachment(const wxString& label, AttachmentMaker make);

    void OnSubmit(wxCommandEvent& event);
    void DisplayNetworkSendResult(const std::pair<wxString, bool>& result);
    void HandleInvalidInput();

    const wxString& GetDescription() const { return m_description; }
    // The check boxes of the offered files, in the order offered.
    const std::vector<wxCheckBox*>& GetAttachmentBoxes() const { return m_attachmentBoxes; }

private:
    void CreateControls();

    wxTextCtrl* m_descriptionCtrl = nullptr;
    wxString m_description;
    wxString m_replyAddress;
    wxBoxSizer* m_attachmentSizer = nullptr;
    std::vector<wxCheckBox*> m_attachmentBoxes;
    std::vector<AttachmentMaker> m_attachmentMakers;
};
