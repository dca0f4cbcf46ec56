/*
 * Numbers the open project windows and lists them in the Windows menu, and runs the automatic
 * update check as a chain of events. Map key, menu position and menu id of a window belong
 * together, so the menu is rebuilt whenever a window closes or changes. For the update check, a
 * pending flag is taken up in idle time and starts a connection test; its result is collected in a
 * later event, and the download has its own start and end handlers. Each worker thread lives in a
 * member that also tells whether it is running, and it is waited for before it is destroyed.
 */
#include <vnbase/mainwindow/AboutDialog.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/MainFrame.h>

#include <vnbase/mainwindow/AskOpenActionDialog.h>
#include <vnbase/updates/CheckUpdates.h>

#include <vnnet/DownloadThread.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>
#include <vngui/net/TestConnectionThread.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vngui/controls/VtStaticText.h>
#include <vncommon/VTLocale.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ProjectFactory.h>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/log.h>
#include <wx/statusbr.h>

// Project windows ----------------------------------------------------------------------------------

void ZuvuvuzMainFrame::LocalizeTreeCtrl()
{
    if (m_folderTree)
        m_folderTree->UpdateRootItemText();
}

void ZuvuvuzMainFrame::UpdateProjectNameIds()
{
    // The displayed numbers start at 1 and follow the key order: keys 0, 1, 2 are shown as 1, 2,
    // 3.
    int number = 1;
    for (auto& [key, entry] : m_windows)
        entry.first = number++;
}

void ZuvuvuzMainFrame::UpdateWindowMenu()
{
    // Runs first, because the labels appended below print these numbers.
    UpdateProjectNameIds();
    // An entry's binding goes with the entry: the rebuilt menu binds its ids again, and bindings
    // left behind would pile up with every rename and every window opened or closed.
    while (m_menuWindows->GetMenuItemCount() > 0) {
        wxMenuItem* item = m_menuWindows->FindItemByPosition(0);
        Unbind(wxEVT_MENU, &ZuvuvuzMainFrame::OnProjectWindowSelect, this, item->GetId());
        m_menuWindows->Destroy(item);
        --m_windowMenuNextId;
    }
    // Ids are handed out from the base in key order, so an id is the base plus the window's key.
    // With a base of 5000 the third window has key 2 and id 5002. This holds only while the keys
    // run from 0 without a gap, which OnProjectWindowClosing restores after each removal.
    m_windowMenuNextId = m_windowMenuBaseId;
    for (const auto& [key, entry] : m_windows) {
        m_menuWindows->Append(m_windowMenuNextId, wxString::Format("%d) ", entry.first) + entry.second->GetLabel());
        Bind(wxEVT_MENU, &ZuvuvuzMainFrame::OnProjectWindowSelect, this, m_windowMenuNextId);
        ++m_windowMenuNextId;
    }
}

void ZuvuvuzMainFrame::OnProjectWindowSelect(wxCommandEvent& event)
{
    // The id turned back into the map key; an id that matches no window is ignored.
    const auto it = m_windows.find(event.GetId() - m_windowMenuBaseId);
    if (it == m_windows.end())
        return;
    // A minimised window has to be restored before raising it is of use. The cast gives null for a
    // window that is not top-level, which is then just raised.
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(it->second.second))
        frame->Restore();
    it->second.second->Raise();
}

void ZuvuvuzMainFrame::OnProjectWindowClosing(wxCommandEvent& event)
{
    // The pointer only serves as an identity to compare with; nothing is called on the closing
    // window here.
    auto* target = static_cast<wxWindow*>(event.GetClientData());
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->second.second != target)
            continue;
        m_windows.erase(it);
        // Closes the gap in the keys. If keys 0, 1, 2 lose 1, the entry of 2 moves to 1 and the
        // next free key becomes 2.
        std::map<int, std::pair<int, wxWindow*>> rebuilt;
        int key = 0;
        for (const auto& [k, entry] : m_windows)
            rebuilt[key++] = entry;
        m_windows = std::move(rebuilt);
        m_registryNextKey = key;
        UpdateWindowMenu();
        // The loop must end here: its iterator belongs to an entry that is gone from a map that
        // has been replaced.
        return;
    }
}

void ZuvuvuzMainFrame::OnProjectWindowChanging(wxCommandEvent&)
{
    UpdateWindowMenu();
}

void ZuvuvuzMainFrame::OnTriggerCheckUpdate(wxCommandEvent&)
{
    // Only a flag is set; OnIdle does the work once the event queue has run empty.
    m_updateCheckPending = true;
}

void ZuvuvuzMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_updateCheckPending)
        return;
    // Cleared before the work, so that an early return or an exception does not start the same
    // attempt again at every idle event.
    m_updateCheckPending = false;
    Guard("OnIdle", [&] {
        m_folderTree->EnsureActiveItemVisible();
        bool automatic = true;
        ProjectDatabase::GetUserParameter("/Settings/UpdateAutoCheck", automatic, true);
        if (!automatic || m_connectionThread)
            return;
        SetStatus(wxTRANSLATE("Checking for updates ..."));
        auto thread = std::make_unique<TestConnectionThread>(this, 10054);
        thread->Initialize();
        if (thread->Create(TestConnectionThread::kStackSize) != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR)
            return; // nothing is shown: the check simply does not happen
        // Handed to the member only after the thread has started, so a thread found there can be
        // waited for.
        m_connectionThread = std::move(thread);
    });
}

void ZuvuvuzMainFrame::SetStatus(const wxString& text)
{
    // Kept untranslated, so that a language switch shows the state in the new language.
    m_statusSource = text;
    if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
        GetStatusBar()->SetStatusText(text.empty() ? wxString() : wxGetTranslation(text), 1);
}

void ZuvuvuzMainFrame::OnTriggerCheckConnect(wxCommandEvent&)
{
    if (!m_connectionThread)
        return;
    Guard("OnTriggerCheckConnect", [&] {
        // Moving the thread out empties the member, which lets OnIdle start another check; the
        // object itself ends with this handler, after the Wait below.
        std::unique_ptr<TestConnectionThread> thread = std::move(m_connectionThread);
        thread->Wait();
        const bool verified = thread->GetConnectionVerified();
        thread->SaveSettings();
        if (verified) {
            Network::SetConnectionVerified(true);
            SetStatus(wxTRANSLATE("Connectivity check successful!"));
            // Queued, not processed at once: it is handled after this handler has returned. The
            // queue takes ownership of the event.
            GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_BUTTON, 10051));
            return;
        }
        SetStatus(wxTRANSLATE("Connectivity check failed! Please check your Zuvuvuz network settings."));
        // Once the user has confirmed the proxy login, the whole check is run again from OnIdle.
        if (thread->GetProxyAuth() && Network::ShowAuthenticationDialog())
            m_updateCheckPending = true;
    });
}

void ZuvuvuzMainFrame::OnDownloadStart(wxCommandEvent&)
{
    Guard("OnDownloadStart", [&] {
        if (m_downloadThread)
            return;
        m_downloadThread = std::make_unique<DownloadThread>(this, 10050);
        wxString error;
        if (CheckUpdates::Init(true, wxString::FromUTF8(m_paths.GetDownloadPath()), m_downloadThread.get(), &error))
            return; // the end of the transfer arrives as event 10050
        // Empties the member, as a thread left there would make the test above turn away each
        // later start.
        StopDownloadThread();
        if (!error.empty())
            wxLogError("%s", error);
    });
}

void ZuvuvuzMainFrame::StopDownloadThread()
{
    if (!m_downloadThread)
        return;
    // Abort is for a thread still running. The Wait follows in either case, so the object is not
    // destroyed under a thread at work.
    if (m_downloadThread->IsAlive())
        m_downloadThread->Abort();
    m_downloadThread->Wait();
    m_downloadThread.reset();
}

void ZuvuvuzMainFrame::OnDownloadEndPerform(TransferEndEvent& event)
{
    Guard("OnDownloadEndPerform", [&] {
        // A reply beyond the package bound was stopped and deleted by the transfer: the
        // status says so.
        wxString tooLarge;
        if (m_downloadThread) {
            m_downloadThread->Wait();
            // The text is copied out before the reset below destroys the thread.
            if (const HttpSession* session = m_downloadThread->GetCurlSession(); session && session->BodyTooLarge())
                tooLarge = session->GetErrorString();
            m_downloadThread.reset();
        }
        // Both are required: a reply with another code than 200 is a failure even when the
        // transfer itself went through.
        if (event.GetResponseCode() != 200 || !event.IsSuccessful()) {
            SetStatus(wxTRANSLATE("Check for updates failed!"));
            if (!tooLarge.empty()) {
                // The reason follows the translated state; a language switch shows the state alone.
                if (GetStatusBar() && GetStatusBar()->GetFieldsCount() > 1)
                    GetStatusBar()->SetStatusText(_("Check for updates failed!") + " " + tooLarge, 1);
                LogMessage("Check for updates failed: " + tooLarge.utf8_string());
            }
            return;
        }
        UpdateInfo info;
        if (!CheckUpdates::Check(info, wxString::FromUTF8(m_paths.GetDownloadPath()))) {
            SetStatus(wxTRANSLATE("Check for updates successful! No updates available!"));
            return;
        }
        SetStatus(wxString());
        const wxString question = wxString(_("Update available")) + ":\n\n" + info.GetSetupTitle() + "\n\n" +
                                  _("Do you want to download and install the update now?");
        if (ui::MessageBox(question, _("Check for Zuvuvuz Software Updates"), wxYES_NO | wxICON_QUESTION, nullptr) ==
            wxYES)
            LaunchUpdater(info);
    });
}
