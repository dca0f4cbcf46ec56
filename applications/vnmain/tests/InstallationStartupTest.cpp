// What a start needs of the installation: the database key and the key material of the credential
// cipher are settings, and a start without a usable one stops at once and names the settings file
// (a credential setting by its name, instead of failing later at the first proxy password the user
// stores); what a start says before the databases are open is said in the system's language.
#include "DatabaseStartupFixture.h"

#include <vncommon/VTLocale.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

using namespace dbstartup;

// The settings file without the line of one setting.
void RemoveSetting(const fs::path& file, const std::string& name)
{
    std::ifstream in(file);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + "=", 0) != 0)
            kept << line << "\n";
    in.close();
    std::ofstream(file, std::ios::trunc) << kept.str();
}

// A start that the settings file stops: no main window, one message, which names the file.
wxString RefusedStart(DatabaseStartup& t, const fs::path& settings)
{
    t.m_messages.clear();
    EXPECT_FALSE(t.Start());
    EXPECT_EQ(t.m_app->GetMainFrame(), nullptr);
    t.Stop();
    EXPECT_EQ(t.m_messages.size(), 1u);
    const wxString message = t.m_messages.empty() ? wxString() : t.m_messages[0];
    EXPECT_TRUE(message.Contains("could not be started")) << message;
    EXPECT_TRUE(message.Contains(settings.string())) << message;
    return message;
}

// The value given through the environment variable stands in for the missing line: the start
// goes through and no message names the setting.
void ExpectStandsIn(DatabaseStartup& t, const char* variable, const std::string& value, const char* setting)
{
    setenv(variable, value.c_str(), 1);
    t.m_messages.clear();
    EXPECT_TRUE(t.Start());
    t.Stop();
    unsetenv(variable);
    for (const wxString& m : t.m_messages)
        EXPECT_FALSE(m.Contains(setting)) << m;
}

TEST_F(DatabaseStartup, AStartWithoutACredentialSettingStopsAndNamesTheSetting)
{
    const fs::path settings = m_program / "zuvuvuz.conf";
    const std::string complete = [&] {
        std::ifstream in(settings);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* setting;
        const char* variable;
    };
    for (const Case& c : {Case{"credential_user_password", "ZUVUVUZ_CREDENTIAL_USER_PASSWORD"},
                          Case{"credential_owner_password", "ZUVUVUZ_CREDENTIAL_OWNER_PASSWORD"},
                          Case{"credential_document_id", "ZUVUVUZ_CREDENTIAL_DOCUMENT_ID"}}) {
        SCOPED_TRACE(c.setting);
        std::ofstream(settings, std::ios::trunc) << complete;
        RemoveSetting(settings, c.setting);
        unsetenv(c.variable);
        const wxString message = RefusedStart(*this, settings);
        EXPECT_TRUE(message.Contains(wxString("The installation setting ") + c.setting + " is missing from "))
            << message;
        ExpectStandsIn(*this, c.variable, "stands-in", c.setting);
    }

    // Blanks around the name and the value do not count: the start reads each line as the
    // credential cipher does, and goes through.
    std::istringstream lines(complete);
    std::ostringstream spaced;
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (line.rfind("credential_", 0) == 0 && eq != std::string::npos)
            line = "  " + line.substr(0, eq) + " = " + line.substr(eq + 1) + " ";
        spaced << line << "\n";
    }
    std::ofstream(settings, std::ios::trunc) << spaced.str();
    for (const char* variable :
         {"ZUVUVUZ_CREDENTIAL_USER_PASSWORD", "ZUVUVUZ_CREDENTIAL_OWNER_PASSWORD", "ZUVUVUZ_CREDENTIAL_DOCUMENT_ID"})
        unsetenv(variable);
    m_messages.clear();
    EXPECT_TRUE(Start());
    Stop();
    for (const wxString& m : m_messages)
        EXPECT_FALSE(m.Contains("credential_")) << m;
    std::ofstream(settings, std::ios::trunc) << complete;
}

// Both databases open under the one key of the installation settings: a start without a usable
// key stops before any database is touched and names the settings file, never the key's text;
// the environment variable stands in for the line.
TEST_F(DatabaseStartup, AStartWithoutAUsableDatabaseKeyStopsAndNamesTheSettingsFile)
{
    const fs::path settings = m_program / "zuvuvuz.conf";
    const std::string complete = [&] {
        std::ifstream in(settings);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::string upper = m_key;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        const char* name;
        std::string line; // empty: no database_key line at all
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"no key line", "", "has no database_key line"},
        {"too short", "database_key=" + m_key.substr(0, 31), "is not 32 lower-case hexadecimal characters"},
        {"upper-case letters", "database_key=" + upper, "is not 32 lower-case hexadecimal characters"},
        {"not hexadecimal", "database_key=" + std::string(31, 'a') + "g", "is not 32 lower-case hexadecimal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(settings, std::ios::trunc) << complete;
        RemoveSetting(settings, "database_key");
        if (!c.line.empty())
            std::ofstream(settings, std::ios::app) << c.line << "\n";
        unsetenv("ZUVUVUZ_DB_KEY");
        const wxString message = RefusedStart(*this, settings);
        EXPECT_TRUE(message.Contains(c.cause)) << message;
        EXPECT_FALSE(message.Contains(m_key.substr(0, 16))) << message;
        EXPECT_FALSE(message.Contains(upper.substr(0, 16))) << message;
        ExpectStandsIn(*this, "ZUVUVUZ_DB_KEY", m_key, "database_key");
    }
    std::ofstream(settings, std::ios::trunc) << complete;
}

// A database key given twice: the last line holds, as it always did (the databases were written
// under it), the start goes through, and the log names the setting and the line ignored, never
// either value.
TEST_F(DatabaseStartup, ADatabaseKeyGivenTwiceIsReadFromItsLastLineAndTheIgnoredLineIsLogged)
{
    const fs::path settings = m_program / "zuvuvuz.conf";
    const std::string complete = [&] {
        std::ifstream in(settings);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    std::ofstream(settings, std::ios::trunc) << "database_key=" << kOtherKey << "\n" << complete;
    m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
    wxApp::SetInstance(g_testApp);
    m_app->SetLogEnabled(true);
    ASSERT_TRUE(m_app->RunStartup({})) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();
    std::string log;
    for (const auto& entry : fs::directory_iterator(UserFolder() / "logs"))
        log += std::string(std::istreambuf_iterator<char>(std::ifstream(entry.path()).rdbuf()), {});
    EXPECT_NE(log.find(": database_key is given on lines 1, "), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(log.find("line 1 is ignored."), std::string::npos) << log;
    EXPECT_EQ(log.find(kOtherKey), std::string::npos);
    EXPECT_EQ(log.find(m_key), std::string::npos);
    std::ofstream(settings, std::ios::trunc) << complete;
}

// The master catalogue, where the user's language is kept, is missing: the start says so in the
// language of the system it runs on.
TEST_F(DatabaseStartup, WhatTheStartSaysBeforeTheDatabasesAreOpenIsInTheSystemsLanguage)
{
    struct Environment {
        const char* name;
        std::string saved;
        bool was;
    };
    std::vector<Environment> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? value : "", value != nullptr});
        unsetenv(name);
    }
    setenv("LANG", "de_DE.UTF-8", 1);
    fs::remove(MasterFile());
    EXPECT_FALSE(Start());
    Stop();
    for (const Environment& e : saved)
        if (e.was)
            setenv(e.name, e.saved.c_str(), 1);
        else
            unsetenv(e.name);
    VTLocale::ActivateLocale("en_GB");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].StartsWith("Zuvuvuz-Ressourcenfehler: Ressourcen des Zuvuvuz-Basismoduls nicht gefunden"))
        << m_messages[0];
    EXPECT_TRUE(m_messages[0].Contains("vn6mdata.db3")) << m_messages[0];
}

} // namespace
