#pragma once
// The start-up tests' fixture: a copy of the installation in a temporary folder with its own HOME
// and XDG_DATA_HOME, the program started and stopped on it, and the helpers that change what it
// installs.

#include "Paths.h"
#include "WindowShot.h"
#include "ZuvuvuzApp.h"

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vnproject/Logger.h>
#include <vnproject/ProjectFactory.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <wx/textctrl.h>
#include <wx/cmdline.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>
#include <fstream>

namespace startup_test {

namespace fs = std::filesystem;

// The test process's own toolkit application, made by its environment.
inline wxAppConsole* g_testApp = nullptr;

// A copy of the installation in a temporary folder with its own HOME and XDG_DATA_HOME.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vnmain_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_program = m_root / "program";
        fs::create_directories(m_program / "data");
        // The whole data folder: start-up checks its files against the catalogue's checksums.
        for (const auto& entry : fs::directory_iterator(fs::path(VN_DATA_DIR)))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), m_program / "data" / entry.path().filename());
        // The catalogues and help books: without the English help book the program does not start.
        fs::create_directory_symlink(fs::path(VN_DIST_DIR) / "locale", m_program / "locale");
        fs::copy_file(fs::path(VN_DIST_DIR) / "zuvuvuz.conf", m_program / "zuvuvuz.conf");
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "xdg").c_str(), 1);
        unsetenv("ZUVUVUZ_DB_KEY");
        unsetenv("ZUVUVUZ_INSTALL_PATH");
        fs::create_directories(m_root / "home");
        ui::SetMessageBoxHandler([this](const wxString& m, const wxString& c, long, wxWindow*) {
            m_messages.push_back(c + ": " + m);
            return m_answer;
        });
    }
    void TearDown() override
    {
        Stop();
        ui::SetMessageBoxHandler({});
        ui::SetFileDialogHandler({});
        ui::SetCheckedQuestionHandler({});
        ui::SetModalDialogHandler({});
        wxApp::SetInstance(g_testApp);
        fs::remove_all(m_root);
    }
    bool Start(bool log = false)
    {
        m_testApp = g_testApp;
        m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
        wxApp::SetInstance(m_testApp);
        m_app->SetLogEnabled(log);
        const bool ok = m_app->RunStartup({});
        return ok;
    }
    void Stop()
    {
        if (!m_app)
            return;
        if (auto* frame = m_app->GetMainFrame()) {
            frame->Close(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        ProjectDatabase::Close();
        delete m_app;
        m_app = nullptr;
        wxApp::SetInstance(g_testApp);
    }
    fs::path UserFolder() const { return m_root / "xdg" / "Zuvuvuz2"; }

    // The base library beside the program and the reverse-osmosis plug-in in its modules folder.
    void InstallModules()
    {
        fs::create_symlink(fs::path(VN_DIST_DIR) / "libvnbase.so", m_program / "libvnbase.so");
        fs::create_symlink(fs::path(VN_MODULES_DIR) / "libvnmod_ro.so", m_program / "libvnmod_ro.so");
    }
    // Runs SQL on the installation's (encrypted) master catalogue copy.
    void MasterSql(const std::string& sql)
    {
        vndbcrypt::RegisterCipherVfs();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_program / "data" / "vn6mdata.db3").c_str(), &db), SQLITE_OK);
        const std::string key = vndbcrypt::LoadDatabaseKey(m_program / "zuvuvuz.conf");
        char* error = nullptr;
        const int rc = sqlite3_exec(db, ("PRAGMA key='" + key + "';" + sql).c_str(), nullptr, nullptr, &error);
        const std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }
    static std::string Checksum(const std::string& bytes)
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).ToStdString();
    }
    static std::string FileChecksum(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return Checksum(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A tools-and-documents package in the data folder: the XML and its checksum text.
    void WriteToolsPackage(const std::string& xml, const std::string& checksumText)
    {
        wxFFileOutputStream file((m_program / "data" / "qdocconfig.zrc").string(), "wb");
        wxZipOutputStream zip(file);
        zip.PutNextEntry("checksum.txt");
        zip.Write(checksumText.data(), checksumText.size());
        zip.PutNextEntry("qdocconfig.xml");
        zip.Write(xml.data(), xml.size());
        zip.Close();
    }
    bool AnyMessageContains(const wxString& text) const
    {
        for (const auto& m : m_messages)
            if (m.Contains(text))
                return true;
        return false;
    }

    fs::path m_root;
    fs::path m_program;
    ZuvuvuzApp* m_app = nullptr;
    wxAppConsole* m_testApp = nullptr;
    std::vector<wxString> m_messages;
    int m_answer = wxOK;
};

} // namespace startup_test
