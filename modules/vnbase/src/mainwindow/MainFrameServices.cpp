#include <vncommon/Files.h>
#include <vnbase/mainwindow/AboutDialog.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/settings/DatabaseCheck.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/messaging/DatabaseMessages.h>

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/mainwindow/AskOpenActionDialog.h>
#include <vnbase/updates/CheckUpdates.h>
#include <vnbase/updates/UpdateInformation.h>
#include <vnbase/support/SupportRequest.h>
#include <vnbase/curves/GraphFrame.h>

#include <vnnet/HttpSession.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vngui/app/HandlerGuard.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/controls/VtStaticText.h>
#include <vncommon/VTLocale.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/DatabaseFailure.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <charconv>
#include <system_error>

#include <wx/intl.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>

#include "MainFrameInternal.h"

using namespace mainframe_internal;

// Backup and restore ------------------------------------------------------------------------------

wxString ZuvuvuzMainFrame::DefaultBackupName(const wxDateTime& day)
{
    return "vn6pdata-backup-" + day.FormatISODate() + ".db3";
}

namespace {

// A version text as a whole decimal number: "3x" is no version, not version 3.
bool ReadVersion(const std::string& text, long& version)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, version, 10);
    return !text.empty() && error == std::errc() && stop == end;
}

} // namespace

bool ZuvuvuzMainFrame::CheckDatabaseBackup(const wxString& path) const
{
    try {
        const std::string current = UserText("db_version", "1");
        // Read with the version; no rule compares the formats of the two files yet.
        [[maybe_unused]] const std::string currentFormat = UserText("db_format");
        // Under the database key, or a key of an earlier version: the data folder's own or the one
        // kept beside the backup.
        std::vector<std::string> otherKeys =
            startup_check::EarlierBackupKeys(path.utf8_string(), m_paths.GetUserDataPath());
        otherKeys.push_back(BackupKey());
        const std::string key = startup_check::KeyOfBackup(path.utf8_string(), DatabaseKey(), otherKeys);
        if (key.empty())
            return false;
        ProjectDatabase::OpenDB(path.utf8_string(), DBType(0));
        ProjectDatabase::Decrypt(key);
        // A file that is no project database under our key fails here, not only later.
        ProjectDatabase::GetFolderTreeEntries(1);
        const std::string minimum = MasterDatabase::GetGlobalParameter("min_db_version").pvalue;
        [[maybe_unused]] const std::string backupFormat = UserText("db_format");
        const std::string backup = UserText("db_version", "1");
        ProjectDatabase::Close();
        if (minimum.empty())
            return false;
        long cur = 0;
        long bak = 0;
        long least = 0;
        return ReadVersion(current, cur) && ReadVersion(backup, bak) && ReadVersion(minimum, least) && cur >= bak;
    } catch (...) {
        return false;
    }
}

void ZuvuvuzMainFrame::OnDbBackupClick(wxCommandEvent&)
{
    Guard("OnDbBackupClick", [&] {
        const wxString path = ui::ChooseFile(
            this, _("Choose a name for the database backup file."), wxString::FromUTF8(m_paths.GetUserDataPath()),
            DefaultBackupName(wxDateTime::Today()), wxString(_("Zuvuvuz Database Files")) + " (*.db3)|*.db3",
            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (path.empty())
            return;
        // Another program window may be writing meanwhile: the copy is taken inside a read
        // transaction, one consistent state of the database.
        std::string error;
        bool done = false;
        // The part files of a backup cut off here stand wherever the user put it: the data folder
        // names them for the next start until both files are whole.
        const startup_check::BackupInProgress inProgress(m_paths.GetUserDataPath(), path.utf8_string());
        try {
            done = ProjectDatabase::BackupTo(path.utf8_string(), error);
            // A session on a file of an earlier version not yet rewritten: the backup is still
            // written under the database key, so that it restores in any data folder.
            if (done && DatabaseKey() != BackupKey()) {
                error = startup_check::RekeyDatabase(path.utf8_string(), DatabaseKey(), BackupKey());
                done = error.empty();
            }
        } catch (const std::exception& e) {
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup failed.")) + "\n" + "Error code=" + ", " +
                               wxString::FromUTF8(e.what()),
                           _("Zuvuvuz User Database Backup"), wxOK | wxICON_ERROR, this);
            return;
        }
        if (done) {
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup successfully created:")) + "\n\n" + path,
                           _("Zuvuvuz User Database Backup"), wxOK, this);
        } else {
            const wxString cause = database_messages::Describe(vndb::ClassifyDatabaseMessage(error),
                                                               m_paths.GetProjectDatabasePath());
            ui::MessageBox(wxString(_("Zuvuvuz User Database backup failed.")) + "\n\n" + path + "\n\n" +
                               (cause.empty() ? wxString::FromUTF8(error) : cause),
                           _("Zuvuvuz User Database Backup"), wxOK | wxICON_ERROR, this);
        }
    });
}

void ZuvuvuzMainFrame::OnDbRestoreClick(wxCommandEvent&)
{
    Guard("OnDbRestoreClick", [&] {
        if (ui::MessageBox(_("Restoring a database backup will overwrite your current projects and settings.\nAre "
                             "you sure you want to proceed?"),
                           _("Zuvuvuz User Database Restore"), wxYES_NO | wxICON_INFORMATION, this) != wxYES)
            return;
        const wxString backup = ui::ChooseFile(this, _("Choose the database backup file to be restored."),
                                               wxString::FromUTF8(m_paths.GetUserProfilePath()), wxString(),
                                               wxString(_("Zuvuvuz Database Files")) + " (*.db3)|*.db3",
                                               wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (backup.empty())
            return;
        const wxString target = wxString::FromUTF8(m_paths.GetProjectDatabasePath());
        const wxString caption = _("Zuvuvuz User Database Restore");
        if (wxFileName(backup).SameAs(wxFileName(target))) {
            OpenProjectDb(target);
            ui::MessageBox(_("The selected file is the current Zuvuvuz User Database."), caption, wxOK | wxICON_ERROR,
                           this);
            return;
        }
        bool restored = false;
        const bool usable = CheckDatabaseBackup(backup);
        // The file this window has open is replaced: its session is closed first and opened
        // again afterwards, on the restored file or, when the restore is refused, on the old one.
        ProjectDatabase::Close();
        if (!usable) {
            ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n" +
                               _("The selected file is not a valid Zuvuvuz User Database:") + "\n\n" + backup,
                           caption, wxOK | wxICON_ERROR, this);
        } else {
            // The live database is kept aside, so a restore can always be undone by hand.
            const std::string kept = m_paths.GetUserDataPath() + "vn6pdata-before-restore-" +
                                     wxDateTime::Now().Format("%Y-%m-%d_%H-%M-%S").utf8_string() + ".db3";
            startup_check::RestoreOutcome outcome;
            try {
                outcome = startup_check::RestoreBackup(target.utf8_string(), backup.utf8_string(), DatabaseKey(), kept,
                                                       {BackupKey()});
            } catch (const std::exception& e) {
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n" + "Error code=" + ", " +
                                   wxString::FromUTF8(e.what()),
                               caption, wxOK | wxICON_ERROR, this);
                // The database is opened again before the failed copy is reported.
                OpenProjectDb(target);
                outcome.state = startup_check::RestoreState::Failed;
            }
            switch (outcome.state) {
            case startup_check::RestoreState::Restored:
                restored = true;
                LogMessage("Project database restored from " + backup.utf8_string() + "; previous database kept as " +
                           kept);
                break;
            case startup_check::RestoreState::InUse:
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) + "\n\n" +
                                   _("Another Zuvuvuz window is running and holds the database, so no backup can be "
                                     "restored now. Please close the other Zuvuvuz windows and try again."),
                               caption, wxOK | wxICON_ERROR, this);
                break;
            case startup_check::RestoreState::BadBackup:
            case startup_check::RestoreState::Failed:
                ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) +
                                   (outcome.reason.empty() ? "" : "\n\n" + outcome.reason),
                               caption, wxOK | wxICON_ERROR, this);
                break;
            }
        }
        if (restored) {
            OpenProjectDb(target);
            // A backup from an older program needs the upgrade scripts of this installation.
            if (ProjectDatabaseUpdater::Update(target.utf8_string(), false, std::make_unique<LuaUtil>(false)) ==
                ProjectDatabaseUpdater::Outcome::Failed)
                ui::MessageBox(_("The restored Zuvuvuz User Database could not be upgraded; it was left unchanged."),
                               caption, wxOK | wxICON_WARNING, this);
            m_activeFolder = 1;
            m_folderTree->DeleteAllItems();
            // The root the load selects comes back as a folder change: the search is cleared
            // and the restored database's projects are listed.
            m_folderTree->LoadFolderTree(1);
            ui::MessageBox(wxString(_("Zuvuvuz User Database successfully restored:")) + "\n\n" + backup, caption, wxOK,
                           this);
        }
        // Whatever happened above, the command ends with the session opened afresh on the
        // database's own file.
        OpenProjectDb(target);
    });
}

void ZuvuvuzMainFrame::OnRestoreSamplesClick(wxCommandEvent&)
{
    Guard("OnRestoreSamplesClick", [&] {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        wxMemoryInputStream stream(samples.data(), samples.size());
        ImportProjectsDialogStream dialog(m_paths, m_moduleInformation, m_allocator, GetLogger(), m_activeFolder,
                                          &stream, std::make_unique<wxString>("project"), this, 18000,
                                          _("Import projects"));
        dialog.LoadStream();
        ui::ShowModal(dialog);
        RefreshProjectList();
    });
}

void ZuvuvuzMainFrame::OnLayoutRestoreClick(wxCommandEvent& event)
{
    Guard("OnLayoutRestoreClick", [&] {
        ProjectDatabase::SetUserParameter("restore_layout", std::string(event.IsChecked() ? "Y" : "N"));
    });
}

void ZuvuvuzMainFrame::OnAboutClick(wxCommandEvent&)
{
    Guard("OnAboutClick", [&] {
        AboutDialog dialog(nullptr, 10405, _("About Zuvuvuz"), wxDefaultPosition, wxSize(400, 300),
                           wxCAPTION | wxCLOSE_BOX);
        ui::ShowModal(dialog);
    });
}

void ZuvuvuzMainFrame::OnOpenGraphFrameClick(wxCommandEvent&)
{
    Guard("OnOpenGraphFrameClick", [&] {
        auto* graphs = new GraphFrame(this, wxID_ANY, "Zuvuvuz charts");
        graphs->Show();
    });
}

void ZuvuvuzMainFrame::OnApplUpdateClick(wxCommandEvent&)
{
    Guard("OnApplUpdateClick", [&] { CheckForUpdates(); });
}

void ZuvuvuzMainFrame::CheckForUpdates()
{
    const wxString folder = wxString::FromUTF8(m_paths.GetDownloadPath());
    wxString error;
    if (!CheckUpdates::Init(false, folder, nullptr, &error)) {
        LogMessage("Check for updates failed: " + error.utf8_string());
        ui::MessageBox(error.empty() ? wxString(_("Check for updates failed!")) : error,
                       _("Check for Zuvuvuz Software Updates"), wxOK | wxICON_ERROR, this);
        return;
    }
    UpdateInfo info;
    if (CheckUpdates::Check(info, folder))
        LaunchUpdater(info);
    else
        ui::MessageBox(_("No updates available."), _("Check for Zuvuvuz Software Updates"), wxOK | wxICON_INFORMATION,
                       this);
}

void ZuvuvuzMainFrame::LaunchUpdater(const UpdateInfo& info)
{
    UpdateInformation dialog(this, info, m_paths, m_fileValidator, 19100, _("Zuvuvuz Update Information"),
                             wxDefaultPosition, wxSize(750, 400),
                             wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (ui::ShowModal(dialog) != wxID_OK)
        return;
    if (!m_windows.empty()) {
        ui::MessageBox(wxString::Format(_("You have %d project(s) open."), static_cast<int>(m_windows.size())) +
                           "\n" + _("Please close all open projects, before updating your installation."),
                       _("Please confirm"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    // Checked again right before it runs: only a whole setup file signed by the publisher is
    // ever started, as a program with its arguments, never through a shell.
    dialog.CheckSetupFile();
    const wxString path = dialog.GetSetupPath();
    if (!dialog.IsSetupValid()) {
        ui::MessageBox(_("The setup file is not signed by the publisher and is not run."),
                       _("Zuvuvuz Update Information"), wxOK | wxICON_ERROR, this);
        return;
    }
    // The frame closes first (its settings are saved); the setup learns the installation folder.
    if (!Close(false))
        return;
    // The folder is handed over as one argument, blanks and all; the quotes a command line needs
    // around it would otherwise reach the setup as part of the folder's name.
    const wxString folder = "/DIR=" + wxString::FromUTF8(m_paths.GetResourcePath(std::string()));
    LogMessage("Update setup started: " + path.utf8_string());
    wxFileName(path).SetPermissions(wxS_IRUSR | wxS_IWUSR | wxS_IXUSR);
    if (!ui::RunProgram({path, folder})) {
        LogMessage("The setup file could not be started: " + path.utf8_string());
        ui::MessageBox(_("The setup file could not be started."), _("Zuvuvuz Update Information"),
                       wxOK | wxICON_ERROR, nullptr);
    }
}

void ZuvuvuzMainFrame::OnPreferencesClick(wxCommandEvent&)
{
    Guard("OnPreferencesClick", [&] { ChangePreferences(); });
}

void ZuvuvuzMainFrame::ChangePreferences()
{
    const std::string before = UserText("/Settings/Language");
    if (ShowPreferencesDialog(m_paths) != wxID_OK)
        return;
    const std::string after = UserText("/Settings/Language");
    if (after == before)
        return;
    // The catalogues, the help book and every label follow the new language.
    LogMessage("Locale changed to: " + after);
    VTLocale::ChangeLocale(after);
    if (!m_helpProvider.ChangeHelpFile(after))
        wxLogError("%s", _("Error changing Help File"));
    Localize();
}

void ZuvuvuzMainFrame::OnHelpContentsClick(wxCommandEvent&)
{
    Guard("OnHelpContentsClick", [&] { ShowHelpContents(); });
}

void ZuvuvuzMainFrame::ShowHelpContents()
{
    // The help pages of the program language, else the English ones, in the user's browser.
    const wxString locale = wxString::FromUTF8(m_paths.GetLocalePath());
    const std::string language = VTLocale::GetName();
    wxString page;
    for (const std::string& folder : {language, language.substr(0, language.find('_')), std::string("en")}) {
        const wxString candidate = locale + wxString::FromUTF8(folder) + "/help/index.html";
        if (!folder.empty() && wxFileName::FileExists(candidate)) {
            page = candidate;
            break;
        }
    }
    if (page.empty() || !ui::OpenWithDesktop(page))
        ui::MessageBox(_("The help of this installation could not be displayed."), _("Help Contents"),
                       wxOK | wxICON_ERROR, this);
}

void ZuvuvuzMainFrame::OnHomepageClick(wxCommandEvent& event)
{
    Guard("OnHomepageClick", [&] { ShowHomepage(event.GetId()); });
}

void ZuvuvuzMainFrame::ShowHomepage(int id)
{
    // The addresses are settings of the installation; the command only chooses between them.
    const std::string address =
        MasterDatabase::GetGlobalParameter(id == 10082 ? "homepage.resins" : "homepage.maker").pvalue;
    if (address.empty() || !ui::OpenWithDesktop(wxString::FromUTF8(address)))
        ui::MessageBox(_("The default browser could not be launched to display the requested Homepage."),
                       _("Error displaying Internet Homepage"), wxOK, this);
}

void ZuvuvuzMainFrame::OnSendSupportRequestClick(wxCommandEvent&)
{
    Guard("OnSendSupportRequestClick", [&] { SendSupportRequest(); });
}

void ZuvuvuzMainFrame::SendSupportRequest()
{
    const wxString reply = wxString::FromUTF8(UserText("/Licensee/Mail"));
    SupportRequest dialog(reply, this, wxID_ANY, _("Submit a support request to the Zuvuvuz team"), wxDefaultPosition,
                          wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ui::ShowModal(dialog);
}

// The two commands for a new project that starts from a feed or a product water have no work of
// their own here: they go on to the windows around the frame.
void ZuvuvuzMainFrame::OnPrjNewLiquidInClick(wxCommandEvent& event)
{
    event.Skip();
}

void ZuvuvuzMainFrame::OnPrjNewLiquidOutClick(wxCommandEvent& event)
{
    event.Skip();
}
