// What the start checks and refuses: a missing or unreadable catalogue, an unwritable user folder,
// a path the databases cannot take, installed files changed or stale, the tools package's
// checksum, and the proxy settings it points out.
#include "StartupFixture.h"

namespace fs = std::filesystem;

using startup_test::Startup;

// The proxy check tells once per project database that the system reaches the Internet through
// a proxy while the program's own settings use none ("true" exactly: "TRUE" counts as off); without
// a system proxy it tells nothing, and either way the database is marked as checked.
TEST_F(Startup, ProxyCheckTellsOncePerDatabase)
{
    // The system proxy is the process's environment: kept aside and put back at the end.
    struct Environment {
        std::vector<std::pair<std::string, std::optional<std::string>>> kept;
        Environment()
        {
            for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                     "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
                const char* v = getenv(name);
                kept.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
                unsetenv(name);
            }
        }
        ~Environment()
        {
            for (const auto& [name, v] : kept)
                v ? setenv(name.c_str(), v->c_str(), 1) : unsetenv(name.c_str());
        }
        static void Proxy(const char* url)
        {
            for (const char* name : {"http_proxy", "https_proxy"})
                url[0] ? setenv(name, url, 1) : unsetenv(name);
        }
    } environment;
    const wxString told = "Check Zuvuvuz Network Settings: Your system seems to use a proxy server for Internet "
                          "access.\n\nPlease check your network settings in the Zuvuvuz preferences.";
    auto checked = [] {
        bool value = false;
        ProjectDatabase::GetUserParameter("/Settings/ProxyChecked", value, false);
        return value;
    };

    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    EXPECT_FALSE(AnyMessageContains("proxy")) << "no system proxy on the first start";
    EXPECT_TRUE(checked());

    struct Case {
        const char* proxy;
        const char* use;
        bool tells;
    };
    for (const Case& c : {Case{"http://10.0.0.1:8080/", "", true}, Case{"http://10.0.0.1:8080/", "TRUE", true},
                          Case{"http://10.0.0.1:8080/", "true", false}, Case{"", "", false}}) {
        SCOPED_TRACE(std::string(c.proxy) + " / \"" + c.use + "\"");
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0));
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("proxy.use", std::string(c.use)));
        Environment::Proxy(c.proxy);
        m_messages.clear();
        m_app->CheckProxySettings();
        EXPECT_EQ(m_messages, c.tells ? std::vector<wxString>{told} : std::vector<wxString>{});
        EXPECT_TRUE(checked());
        // Once checked, the database is not checked again, whatever the settings are.
        m_messages.clear();
        m_app->CheckProxySettings();
        EXPECT_TRUE(m_messages.empty());
    }

    // Nor at the next start, with the system proxy still there.
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("proxy.use", std::string()));
    Environment::Proxy("http://10.0.0.1:8080/");
    Stop();
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(AnyMessageContains("proxy"));
}

TEST_F(Startup, MissingMasterDatabaseEndsWithMessage)
{
    fs::remove(m_program / "data" / "vn6mdata.db3");
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.front().Contains("vn6mdata.db3"));
}

TEST_F(Startup, CorruptMasterDatabaseOrWrongKeyEndsCleanly)
{
    {
        std::ofstream(m_program / "data" / "vn6mdata.db3", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    }
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("could not be started"));
    Stop();
    m_messages.clear();
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6mdata.db3", m_program / "data" / "vn6mdata.db3",
                  fs::copy_options::overwrite_existing);
    setenv("ZUVUVUZ_DB_KEY", "00000000000000000000000000000000", 1);
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_FALSE(m_messages.back().Contains("00000000000000000000000000000000"));
}

TEST_F(Startup, UnwritableUserFolderEndsWithMessage)
{
    // A file where the data folder should be: no folder can be made there, whoever runs the test.
    std::ofstream(m_root / "xdg") << "not a folder";
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("could not be started"));
}

// A "#" or "%" in the program's data folder or in the user's data folder stops the start with
// the folder, a line break and the characters found ("#" before "%"); the data folder is
// checked first, and a refused one is the only message.
TEST_F(Startup, PathWithHashOrPercentEndsTheStartNamingTheCharacters)
{
    struct Case {
        const char* program;
        const char* user;
        const char* folder; // "program" or "user": whose folder the message names
        const char* found;
    };
    const Case cases[] = {{"program#2", "xdg", "program", "#"},
                          {"program", "xdg%1", "user", "%"},
                          {"tools%#", "xdg", "program", "#%"},
                          {"program#", "xdg%", "program", "#"}};
    const fs::path original = m_program;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.user);
        const fs::path program = m_root / c.program;
        fs::rename(m_program, program);
        m_program = program;
        setenv("XDG_DATA_HOME", (m_root / c.user).c_str(), 1);
        m_messages.clear();
        EXPECT_FALSE(Start());
        const std::string folder =
            std::string(c.folder) == "program" ? (program / "data").string() + "/" : (m_root / c.user / "Zuvuvuz2").string() + "/";
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].utf8_string(),
                  "Zuvuvuz Resource Error: " + folder + "\nIllegal character(s) in path: " + c.found);
        Stop();
    }
    fs::rename(m_program, original);
    m_program = original;
}

TEST_F(Startup, ChangedInstalledFileOrStaleInstallationIsRefused)
{
    // The shipped catalogue lists the installed data files; an untouched installation passes.
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();

    // One changed byte in any listed file, or a listed file missing, ends the start.
    for (const char* name : {"zuvuvuz.jpg", "vn6pdata_tpl.db3", "update-signing-key.pem", "vnbase.zrc"}) {
        SCOPED_TRACE(name);
        const fs::path file = m_program / "data" / name;
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 20u);
        std::string changed = bytes;
        changed[20] = static_cast<char>(changed[20] ^ 0x01);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
        m_messages.clear();
        EXPECT_FALSE(Start());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains("One or more corrupted files were detected."));
        EXPECT_TRUE(m_messages.back().Contains("The application will be terminated."));
        Stop();

        // A missing splash picture is already refused by the resource check, which names it.
        fs::remove(file);
        m_messages.clear();
        EXPECT_FALSE(Start());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains(std::string(name) == "zuvuvuz.jpg"
                                                   ? "zuvuvuz.jpg"
                                                   : "One or more corrupted files were detected."))
            << m_messages.back();
        Stop();

        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    m_messages.clear();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();

    // A checksum row that names a file outside the program folder counts as damage too.
    fs::copy_file(fs::path(VN_DATA_DIR) / "zuvuvuz.jpg", m_program / "data" / "zuvuvuz.jpg",
                  fs::copy_options::overwrite_existing);
    std::ofstream(m_root / "outside.txt") << "x";
    MasterSql("INSERT INTO checksums (mtype, filegroup, filename, checksum) VALUES ('BASE', 'DATA', "
              "'../outside.txt', '" + FileChecksum(m_root / "outside.txt") + "');");
    m_messages.clear();
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("corrupted files"));
    Stop();

    // An installation waiting for its update is refused before any file is checked.
    MasterSql("DELETE FROM checksums;");
    ASSERT_TRUE(Start());
    ProjectDatabase::SetUserParameter("update_required", std::string("Y"));
    Stop();
    m_messages.clear();
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("Your Zuvuvuz installation is not up-to-date.\n\nPlease update your "
                                           "Zuvuvuz installation.\n\nThe application will be terminated."))
        << m_messages.back();
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
}

// The installed files are judged by the application's file validator: each listed name below the
// program folder must have exactly its stored checksum, and a file that is not there has an empty
// one, which a row without a stored checksum matches.
TEST_F(Startup, InstalledFilesAreJudgedByTheFileValidatorsRules)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();
    fs::create_directories(m_program / "docs");
    std::ofstream(m_program / "docs" / "listed.txt") << "listed";
    const std::string sum = FileChecksum(m_program / "docs" / "listed.txt");
    std::string upper = sum;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    ASSERT_NE(upper, sum);
    const struct {
        const char* what;
        std::string filename, checksum;
        bool starts;
    } cases[] = {
        {"a file in a subfolder with its checksum", "docs/listed.txt", sum, true},
        {"the same checksum in capitals", "docs/listed.txt", upper, false},
        {"a missing file with a checksum", "docs/missing.txt", sum, false},
        {"a missing file without a stored checksum", "docs/missing.txt", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSql("INSERT INTO checksums (mtype, filegroup, filename, checksum) VALUES ('BASE', 'DATA', '" +
                  c.filename + "', '" + c.checksum + "');");
        m_messages.clear();
        EXPECT_EQ(Start(), c.starts) << (m_messages.empty() ? wxString() : m_messages.back());
        EXPECT_EQ(AnyMessageContains("One or more corrupted files were detected."), !c.starts);
        Stop();
        MasterSql("DELETE FROM checksums WHERE filename = '" + c.filename + "';");
    }
}

// Once per project database, a system proxy for the test addresses that the user's settings do
// not use is pointed out; a proxy the user already uses, or none, says nothing.
TEST_F(Startup, SystemProxyIsPointedOutOnceWhenTheSettingsDoNotUseIt)
{
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "no_proxy", "NO_PROXY"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
        unsetenv(name);
    }
    const auto pointedOut = [&] { return AnyMessageContains("Your system seems to use a proxy server"); };

    // No proxy in the system: nothing, and the check is made.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    bool checked = false;
    ProjectDatabase::GetUserParameter("/Settings/ProxyChecked", checked, false);
    EXPECT_TRUE(checked);
    ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0);
    Stop();

    setenv("http_proxy", "http://10.20.30.40:3128", 1);
    setenv("https_proxy", "http://10.20.30.40:3128", 1);
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(pointedOut());
    EXPECT_TRUE(AnyMessageContains("Check Zuvuvuz Network Settings"));
    Stop();
    // Asked once: the next start is quiet.
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    // The user's proxy is on: nothing to point out.
    ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0);
    ProjectDatabase::SetUserParameter("proxy.use", std::string("true"));
    Stop();
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    Stop();

    for (const Saved& s : saved)
        if (s.set)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
}

TEST_F(Startup, ToolsPackageIsMergedOnlyWhenItsChecksumMatches)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<zuvuvuz-qdoc>
  <folders>
    <folder id="-2" parent="-1" name="Manuals"/>
    <!-- a comment between entries -->
  </folders>
  <other/>
  <files>
    <file id="doc.manual" version="1" folder="-2" filename="docs/manual.pdf" description="Manual" checksum="abc"/>
    <file id="doc.sheet" version="1" folder="-1" filename="docs/sheet.pdf" description="Sheet" checksum="def"/>
  </files>
</zuvuvuz-qdoc>)";
    // A package whose list was edited after its checksum was written changes nothing; nor does
    // the right checksum in capitals.
    WriteToolsPackage(xml, Checksum(xml + " "));
    ASSERT_TRUE(Start());
    EXPECT_EQ(ProjectDatabase::GetTool("doc.manual").tid, -1);
    Stop();
    WriteToolsPackage(xml, wxString(Checksum(xml)).Upper().ToStdString());
    ASSERT_TRUE(Start());
    EXPECT_EQ(ProjectDatabase::GetTool("doc.manual").tid, -1);
    Stop();

    WriteToolsPackage(xml, "\xEF\xBB\xBF  " + Checksum(xml) + "  qdocconfig.xml\n");
    ASSERT_TRUE(Start());
    const DBObjects::Tool manual = ProjectDatabase::GetTool("doc.manual");
    ASSERT_GT(manual.tid, 0);
    EXPECT_EQ(manual.tooltype, "KVS");
    EXPECT_EQ(manual.filename, "docs/manual.pdf");
    EXPECT_EQ(manual.title, "Manual");
    EXPECT_EQ(ProjectDatabase::GetTool("doc.sheet").tid, manual.tid + 1);
    ASSERT_EQ(ProjectDatabase::GetToolsInFolder(-2).size(), 1u);
    EXPECT_EQ(ProjectDatabase::GetFolderPath(-2).substr(ProjectDatabase::GetFolderPath(-2).rfind('/') + 1), "Manuals");
    // The tools page shows the merged entries.
    ToolList* tools = m_app->GetMainFrame()->GetToolList();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->GetToolView()->GetToolCount(), 2);
    Stop();

    // A new package version: a renamed file replaces the old one on disk, the tool keeps its id,
    // and a folder keeps its first name.
    fs::create_directories(m_program / "docs");
    std::ofstream(m_program / "docs" / "manual.pdf") << "old";
    std::string next = xml;
    next.replace(next.find("docs/manual.pdf"), 15, "docs/manual2.pdf");
    next.replace(next.find("name=\"Manuals\""), 14, "name=\"Books\"");
    // This time the checksum text is UTF-16 with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    for (char ch : Checksum(next) + "\r\n")
        utf16 += std::string{ch, '\0'};
    WriteToolsPackage(next, utf16);
    ASSERT_TRUE(Start());
    const DBObjects::Tool renamed = ProjectDatabase::GetTool("doc.manual");
    EXPECT_EQ(renamed.tid, manual.tid);
    EXPECT_EQ(renamed.filename, "docs/manual2.pdf");
    EXPECT_FALSE(fs::exists(m_program / "docs" / "manual.pdf"));
    EXPECT_NE(ProjectDatabase::GetFolderPath(-2).find("Manuals"), std::string::npos);
    EXPECT_EQ(ProjectDatabase::GetToolsInFolder(-1).size(), 2u);
    Stop();

    // A stored name that leads out of the program folder is never deleted.
    std::ofstream(m_root / "keep.txt") << "keep";
    ASSERT_TRUE(Start());
    DBObjects::Tool outside = ProjectDatabase::GetTool("doc.sheet");
    outside.filename = "../keep.txt";
    ProjectDatabase::UpdateTool(outside);
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fs::exists(m_root / "keep.txt"));
    EXPECT_EQ(ProjectDatabase::GetTool("doc.sheet").filename, "docs/sheet.pdf");
}
