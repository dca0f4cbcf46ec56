// What a start needs of the installation: the key material of the credential cipher is a setting,
// and a start without one of its three settings stops at once and names the setting, instead of
// failing later at the first proxy password the user stores; what a start says before the
// databases are open is said in the system's language.
#include "DatabaseStartupFixture.h"

#include <vncommon/VTLocale.h>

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
        m_messages.clear();
        EXPECT_FALSE(Start());
        EXPECT_EQ(m_app->GetMainFrame(), nullptr);
        Stop();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_TRUE(m_messages[0].Contains("could not be started")) << m_messages[0];
        EXPECT_TRUE(m_messages[0].Contains(wxString("The installation setting ") + c.setting + " is missing from "))
            << m_messages[0];
        EXPECT_TRUE(m_messages[0].Contains(settings.string())) << m_messages[0];

        // The setting given through its environment variable stands in for the line.
        setenv(c.variable, "stands-in", 1);
        m_messages.clear();
        EXPECT_TRUE(Start());
        Stop();
        unsetenv(c.variable);
        for (const wxString& m : m_messages)
            EXPECT_FALSE(m.Contains(c.setting)) << m;
    }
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
