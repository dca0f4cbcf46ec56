/*
 * Asks what to do with a project that was calculated with older master data, and returns the
 * choice as a number. Ask is the way in: it takes the answer from a hook if one is set, and
 * otherwise builds the dialog and runs it modally. Each button handler ends the modal loop with
 * its own button id, so Ask returns 10214, wxID_COPY, 10215 or wxID_CANCEL.
 */
#include <vnbase/mainwindow/AskOpenActionDialog.h>

#include <vngui/app/ImageLoader.h>

#include <wx/intl.h>
#include <wx/artprov.h>
#include <wx/log.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
// The one hook shared by SetAnswerHook and Ask. It is created empty on first use, which means that
// the dialog is shown.
std::function<int()>& Hook()
{
    static std::function<int()> hook;
    return hook;
}
} // namespace

// After the swap the parameter holds the former hook, which goes back to the caller so that it can
// be restored later. An empty function switches the dialog on again.
std::function<int()> AskOpenActionDialog::SetAnswerHook(std::function<int()> hook)
{
    std::swap(Hook(), hook);
    return hook;
}

int AskOpenActionDialog::Ask(wxWindow* parent)
{
    if (Hook())
        return Hook()();
    // With wxCAPTION alone there is a title bar but no close box. The Escape key still works, as
    // wxWidgets turns it into a click on the wxID_CANCEL button.
    AskOpenActionDialog dialog(parent, 10210, _("Choose action to perform on project"), wxDefaultPosition,
                               wxSize(400, 300), wxCAPTION);
    return dialog.ShowModal();
}

AskOpenActionDialog::AskOpenActionDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

bool AskOpenActionDialog::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    BindEvents();
    // No null check is needed here, because CreateControls ends by setting the sizer.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void AskOpenActionDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxBitmap icon;
    {
        // Mutes log messages while the picture is loaded, as a missing one is replaced below. The
        // block ends the muting at once.
        wxLogNull quiet;
        icon = ImageLoader::LoadBitmapResource("/emblem-important.png");
    }
    // An installation without its graphics archive still shows a warning picture.
    if (!icon.IsOk())
        icon = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX, wxSize(32, 32));
    row->Add(new wxStaticBitmap(this, wxID_STATIC, icon), 0, wxALL, 5);
    row->Add(new wxStaticText(this, wxID_STATIC,
                              _("The project was calculated using an older version of the Zuvuvuz Master Data.\n\nYou "
                                "may\n\n- upgrade the project to the current Master Data version,\n- duplicate (copy "
                                "and upgrade) the project, or\n- print the unchanged project as PDF."),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             1, wxALL, 5);
    sizer->Add(row, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // These ids must match those in BindEvents and the values passed to EndModal. A further button
    // with a number of its own needs a Bind there, or a click on it does nothing.
    const std::pair<int, wxString> ids[] = {
        {10214, _("&Upgrade")}, {wxID_COPY, _("&Duplicate")}, {10215, _("&Print as PDF")}, {wxID_CANCEL, _("&Cancel")}};
    for (const auto& [id, label] : ids)
        buttons->Add(new wxButton(this, id, label), 0, wxALL, 5);
    sizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    SetSizer(sizer);
}

void AskOpenActionDialog::BindEvents()
{
    Bind(wxEVT_BUTTON, &AskOpenActionDialog::OnUpgradeClick, this, 10214);
    Bind(wxEVT_BUTTON, &AskOpenActionDialog::OnCopyClick, this, wxID_COPY);
    Bind(wxEVT_BUTTON, &AskOpenActionDialog::OnDopdfprintClick, this, 10215);
    Bind(wxEVT_BUTTON, &AskOpenActionDialog::OnCancelClick, this, wxID_CANCEL);
}

void AskOpenActionDialog::OnUpgradeClick(wxCommandEvent&)
{
    EndModal(10214);
}

void AskOpenActionDialog::OnCopyClick(wxCommandEvent&)
{
    EndModal(wxID_COPY);
}

void AskOpenActionDialog::OnDopdfprintClick(wxCommandEvent&)
{
    EndModal(10215);
}

void AskOpenActionDialog::OnCancelClick(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
