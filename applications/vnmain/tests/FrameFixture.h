#pragma once
// A started program on a copy of the installation in a temporary folder (own HOME and
// XDG_DATA_HOME), with every built process module installed, for tests that drive the main
// window, the project windows and their dialogs through the events their controls send.

#include "Paths.h"
#include "ZuvuvuzApp.h"

#include <vnbase/mainwindow/MainFrame.h>
#include <wx/listctrl.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>
#include <guitest/RedApplicationIcon.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/wx.h>

#include <filesystem>
#include <string>
#include <vector>

class wxDialog;

namespace frametest {

namespace fs = std::filesystem;

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool Start();
    void Stop();
    // Lets queued events, idle handlers and the painting run.
    static void Pump(int rounds = 10);
    // Saves the window as the screen shows it under build/test-artifacts/frame/.
    static bool Shot(wxWindow* window, const std::string& name);
    bool AnyMessageContains(const wxString& text) const;
    // Runs SQL on the installation's (encrypted) master catalogue copy.
    void MasterSql(const std::string& sql);
    // A data file of the installation replaced on purpose (a test's own update signing key): its
    // checksum row follows, so that the start-up file check still passes.
    void AcceptDataFile(const std::string& name);
    wxString LastMessage() const { return m_messages.empty() ? wxString() : m_messages.back(); }
    fs::path UserFolder() const { return m_root / "xdg" / "Zuvuvuz2"; }
    ZuvuvuzMainFrame* MainFrame() const { return m_app ? m_app->GetMainFrame() : nullptr; }

    fs::path m_root;
    fs::path m_program;
    ZuvuvuzApp* m_app = nullptr;
    std::vector<wxString> m_messages;
    int m_answer = wxOK;
};

using guitest::RedApplicationIcon;
using guitest::ShowsRedApplicationIcon;

// A menu command as the menu sends it.
void Menu(wxWindow* frame, int id);
// The row of the project list that shows this project number in any column; -1 when none does.
long RowOf(wxListCtrl* list, const wxString& number);
// The catalogue's sample projects restored through the import dialog, every entry imported.
void RestoreSamples(wxWindow* frame);
// Answers the preferences dialog: picks the language in its language choice as the choice
// reports a pick, then confirms with OK.
int ChooseLanguage(wxDialog& dialog, const wxString& code);

} // namespace frametest
