/*
 * Shows the details of one program update in a dialog that offers to download its setup file and,
 * once that file is verified, to install it. The portable or the default setup is used depending
 * on the kind of installation. CheckSetupFile sets m_setupValid, which decides whether Download or
 * Install is enabled; it runs before the buttons are made and again after a successful download.
 * The dialog does not start the setup itself: choosing Install ends it with wxID_OK, and the
 * caller acts on that code.
 */
#include <vnbase/updates/UpdateInformation.h>

#include <vnbase/updates/DownloadDialog.h>
#include <vnbase/environment/IPaths.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/updates/UpdateSignature.h>
#include <vnproject/FileValidator.h>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

UpdateInformation::UpdateInformation(wxWindow* parent, const UpdateInfo& info, const IPaths& paths,
                                     const IFileValidator& validator, wxWindowID id, const wxString& title,
                                     const wxPoint& pos, const wxSize& size, long style)
    : m_info(info), m_paths(paths), m_validator(validator)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    // Needs the window made by Create as parent for the controls, and sets the sizer that GetSizer
    // returns below.
    CreateControls();
    // Fitted to the contents; the user may enlarge it.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

wxString UpdateInformation::GetSetupFile() const
{
    return m_paths.IsPortableInstallation() ? m_info.GetPortableSetupFile() : m_info.GetDefaultSetupFile();
}

wxString UpdateInformation::GetSetupChecksum() const
{
    return m_paths.IsPortableInstallation() ? m_info.GetPortableSetupChecksum() : m_info.GetDefaultSetupChecksum();
}

wxString UpdateInformation::GetSetupPath() const
{
    return wxFileName(wxString::FromUTF8(m_paths.GetDownloadPath()), GetSetupFile()).GetFullPath();
}

bool UpdateInformation::IsPlainFileName(const wxString& name)
{
    // The name is joined to the download directory in GetSetupPath, where a separator or ".."
    // could lead out of it. "setup-2.exe" passes; "../setup.exe" and "-setup.exe" do not.
    return !name.empty() && name != "." && name != ".." && !name.Contains("/") && !name.Contains("\\") &&
           !name.StartsWith("-");
}

void UpdateInformation::CheckSetupFile()
{
    // Cleared first, so that each early return below leaves the setup marked invalid, also when an
    // earlier check had passed.
    m_setupValid = false;
    const wxString file = GetSetupFile();
    if (!IsPlainFileName(file))
        return;
    const wxString path = GetSetupPath();
    if (!wxFileName::FileExists(path))
        return;
    const wxString expected = GetSetupChecksum();
    // An update that gives no checksum counts as failed, not as unchecked. The comparison is
    // exact, so the case of the digits matters.
    if (expected.empty() || m_validator.CalculateChecksum(path) != expected)
        return;
    wxString reason;
    m_setupValid = UpdateSignature::VerifySetupFile(path, reason);
    if (!m_setupValid)
        wxLogDebug("CheckSetupFile: %s", reason);
}

void UpdateInformation::CreateControls()
{
    // Must come before the buttons, whose enabled state depends on the result. A setup file left
    // by an earlier download can thus be installed at once if it still passes.
    CheckSetupFile();
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 3);
    m_title = new wxTextCtrl(this, wxID_ANY, m_info.GetSetupTitle(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    wxFont font = m_title->GetFont();
    font.SetPointSize(15);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    m_title->SetFont(font);
    inner->Add(m_title, 0, wxEXPAND | wxALL, 3);
    auto* notes = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(400, 200),
                                   wxHW_SCROLLBAR_AUTO | wxBORDER_THEME, "htmlWindow");
    notes->SetPage(m_info.GetSetupDescription());
    inner->Add(notes, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxEXPAND | wxALL, 3);
    m_download = new wxButton(this, 19101, _("Download"));
    m_download->Enable(!m_setupValid);
    buttons->Add(m_download, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_install = new wxButton(this, 19102, _("Install"));
    m_install->Enable(m_setupValid);
    buttons->Add(m_install, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // This spacer has proportion 1 and takes the spare width, which pushes Cancel to the right
    // edge; the one above keeps its 5 pixels.
    buttons->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    Bind(wxEVT_BUTTON, &UpdateInformation::OnDownloadClick, this, 19101);
    // EndModal is valid only while the dialog runs modally; otherwise just the return code is
    // stored. The handlers below hold their own copies of this lambda, as it goes out of scope
    // with CreateControls.
    auto end = [this](int code) {
        if (IsModal())
            EndModal(code);
        else
            SetReturnCode(code);
    };
    Bind(wxEVT_BUTTON, [end](wxCommandEvent&) { end(wxID_OK); }, 19102);
    Bind(wxEVT_BUTTON, [end](wxCommandEvent&) { end(wxID_CANCEL); }, wxID_CANCEL);
}

void UpdateInformation::OnDownloadClick(wxCommandEvent&)
{
    try {
        const wxString file = GetSetupFile();
        if (!IsPlainFileName(file)) {
            wxLogError("%s", _("The update package names no usable setup file."));
            return;
        }
        DownloadDialog dialog;
        if (!dialog.Create(_("Downloading Zuvuvuz update packages"), this,
                           TDS_CAN_ABORT | TDS_CAN_PAUSE | TDS_AUTO_CLOSE))
            return;
        wxArrayString files;
        files.Add(file);
        // The signature lies in a file of its own beside the setup, and CheckSetupFile fails
        // without it, so both are fetched together.
        files.Add(file + UpdateSignature::kSetupSuffix);
        dialog.SetDownloadFiles(wxString::FromUTF8(m_paths.GetDownloadPath()), files);
        if (dialog.ShowAndStart() != DownloadDialog::kSucceeded)
            return; // the download dialog has logged why
        // A completed transfer says nothing about the contents, so checksum and signature are
        // checked before Install is enabled. If they fail, Download stays enabled for another try.
        CheckSetupFile();
        if (m_setupValid) {
            m_download->Enable(false);
            m_install->Enable(true);
            return;
        }
        ui::MessageBox(wxString(_("The download failed.")) + "\n" + _("The Zuvuvuz setup file is corrupted.") + "\n" +
                           _("Please retry to download the Zuvuvuz setup file."),
                       _("Download Zuvuvuz update package"), wxOK | wxCENTRE | wxICON_ERROR);
    } catch (const std::exception& e) {
        wxLogError("%s", wxString::FromUTF8(e.what()));
    }
}
