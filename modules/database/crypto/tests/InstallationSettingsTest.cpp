/*
 * Checks how "name=value" lines are read, which line counts when a name is repeated, how that is
 * reported, and when an environment variable takes the place of the file. Most tests feed the
 * readers from string streams; the last one writes a real file to exercise
 * ReadInstallationSetting. The last two tests change environment variables of the whole process,
 * so they must not run beside other threads that read them.
 */
#include <gtest/gtest.h>
#include <vndbcrypt/InstallationSettings.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vndbcrypt::test
{
namespace
{

// How a line of the settings file is read, whoever asks for the setting.
TEST(InstallationSettings, ALineIsReadTheSameWithOrWithoutBlanks)
{
    const struct
    {
        const char* text;
        // An empty optional means that no line gives the setting, while "" means that a line gives
        // it without a value. The cases keep the two apart.
        std::optional<std::string> value;
    } cases[] = {
        {"credential_document_id=abc\n", "abc"},
        {"credential_document_id = abc\n", "abc"},
        {"  credential_document_id\t=\tabc  \r\n", "abc"},
        {"credential_document_id=a b=c\n", "a b=c"},
        {"credential_document_id=\n", ""},
        {"credential_document_id =   \n", ""},
        {"# credential_document_id=abc\n", std::nullopt},
        {"  #credential_document_id=abc\n", std::nullopt},
        {"credential_document_ids=abc\ncredential=abc\ncredential_document_id\n", std::nullopt},
        {"other=1\ncredential_document_id=first\ncredential_document_id=second\n", "first"},
        {"credential_document_id=no final newline", "no final newline"},
        {"", std::nullopt},
    };
    // The line is split at its first equals sign, so "a b=c" survives whole, inner blank included.
    // The name must match completely: neither a longer nor a shorter name counts, nor does the
    // bare name without an equals sign.
    for (const auto& c : cases)
    {
        // Reading consumes the stream, so each case needs a new one.
        std::istringstream in(c.text);
        EXPECT_EQ(ReadSetting(in, "credential_document_id"), c.value) << c.text;
    }
}

// A name given on several lines: the database key keeps its last line (the databases were written
// under it), every other setting its first; comments and lines of other names do not count.
TEST(InstallationSettings, ANameGivenTwiceIsReadFromTheLineItAlwaysWasReadFrom)
{
    const std::string text = "# database_key=commented\n"
                             "database_key=aaaa\n"
                             "credential_document_id=first\n"
                             "  database_key = bbbb\n"
                             "credential_document_id = second\n"
                             "database_key=cccc\n"
                             "credential_owner_password=once\n";
    const struct
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"database_key", "cccc"},
        {"credential_document_id", "first"},
        {"credential_owner_password", "once"},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(text);
        EXPECT_EQ(ReadSetting(in, c.name), c.value) << c.name;
    }

    std::istringstream in(text);
    const std::vector<RepeatedSetting> repeated = FindRepeatedSettings(in);
    // Stops the test here on a wrong size, as the checks below index the vector.
    // credential_owner_password stands on one line only and must not be reported.
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].name, "database_key");
    EXPECT_EQ(repeated[0].used, 6);
    // The last line, 6, is used for this name, so the earlier ones are ignored; for
    // credential_document_id it is the other way round, with 3 used and 5 ignored.
    EXPECT_EQ(repeated[0].ignored, (std::vector<int>{2, 4}));
    EXPECT_EQ(repeated[1].name, "credential_document_id");
    EXPECT_EQ(repeated[1].used, 3);
    EXPECT_EQ(repeated[1].ignored, (std::vector<int>{5}));
}

// The log line names the setting and its lines, never a value: the database key is a secret.
TEST(InstallationSettings, ARepeatedSettingIsDescribedWithoutItsValue)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    std::istringstream in("database_key=" + key + "\nother=1\ndatabase_key=" + key + "\n");
    const std::vector<RepeatedSetting> repeated = FindRepeatedSettings(in);
    ASSERT_EQ(repeated.size(), 1u);
    const std::string line = DescribeRepeatedSetting("/opt/z/zuvuvuz.conf", repeated[0]);
    EXPECT_EQ(line, "Settings file /opt/z/zuvuvuz.conf: database_key is given on lines 1, 3; line 3 is used, "
                    "line 1 is ignored.");
    EXPECT_EQ(line.find(key), std::string::npos);

    // A name that stands on a single line gives no entry, so there is nothing to log.
    std::istringstream once("database_key=" + key + "\nother=1\n");
    EXPECT_TRUE(FindRepeatedSettings(once).empty());
}

// With the setting's environment variable set (and not empty) no line of the file is used, and the
// log says so; an empty variable leaves the file's line in use.
TEST(InstallationSettings, ARepeatedSettingGivenByItsVariableHasAllLinesIgnored)
{
    struct Case
    {
        const char* name;
        const char* value; // of the setting's variable; null: unset
        const char* expected;
    } const cases[] = {
        {"database_key", "0123456789abcdef0123456789abcdef",
         "database_key is given on lines 1, 3; lines 1, 3 are ignored: the environment variable ZUVUVUZ_DB_KEY is "
         "used."},
        {"database_key", "", "database_key is given on lines 1, 3; line 3 is used, line 1 is ignored."},
        {"install_path", "/opt/z",
         "install_path is given on lines 1, 3; lines 1, 3 are ignored: the environment variable "
         "ZUVUVUZ_INSTALL_PATH is used."},
        {"install_path", nullptr, "install_path is given on lines 1, 3; line 1 is used, line 3 is ignored."},
        {"other", nullptr, "other is given on lines 1, 3; line 1 is used, line 3 is ignored."},
    };
    for (const Case& c : cases)
    {
        // The null check comes first because building a string from a null pointer is undefined.
        SCOPED_TRACE(std::string(c.name) + (c.value ? std::string(" = \"") + c.value + "\"" : " unset"));
        const char* variable = SettingVariable(c.name);
        // A setting without a variable has a null name here, which must not reach setenv or
        // unsetenv.
        if (variable)
        {
            if (c.value)
                setenv(variable, c.value, 1);
            else
                unsetenv(variable);
        }
        std::istringstream in(std::string(c.name) + "=a\nx=1\n" + c.name + "=b\n");
        const std::vector<RepeatedSetting> repeated = FindRepeatedSettings(in);
        ASSERT_EQ(repeated.size(), 1u);
        const std::string line = DescribeRepeatedSetting("/opt/z/zuvuvuz.conf", repeated[0]);
        // The variable has to stay set until the line is built, since the expected text depends on
        // it.
        if (variable)
            unsetenv(variable);
        EXPECT_EQ(line, std::string("Settings file /opt/z/zuvuvuz.conf: ") + c.expected);
    }
}

TEST(InstallationSettings, TheEnvironmentWinsWhenSetAndNotEmpty)
{
    // A setting with a variable of its own, and a name the program reads from the file only.
    const char* setting = "currency_feed_address";
    const char* variable = SettingVariable(setting);
    // The name is passed to getenv and setenv below, so a null pointer must end the test here.
    ASSERT_NE(variable, nullptr);
    ASSERT_EQ(SettingVariable("name"), nullptr);
    const char* given = std::getenv(variable);
    // Copied into a string, because the setenv calls below may invalidate what getenv returned.
    const std::optional<std::string> saved = given ? std::optional<std::string>(given) : std::nullopt;
    // The process id keeps test processes that run at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() / ("settings_" + std::to_string(::getpid()) + ".conf");
    {
        // The inner scope closes the stream, so the lines are written out before the file is read.
        std::ofstream out(file);
        out << setting << " = from file\nname = from file\n";
    }
    unsetenv(variable);
    EXPECT_EQ(ReadInstallationSetting(file, setting), "from file");
    setenv(variable, "", 1);
    EXPECT_EQ(ReadInstallationSetting(file, setting), "from file");
    setenv(variable, "from the environment", 1);
    EXPECT_EQ(ReadInstallationSetting(file, setting), "from the environment");
    // The variable of the other setting is still set here and must not affect a name that has
    // none.
    EXPECT_EQ(ReadInstallationSetting(file, "name"), "from file");
    unsetenv(variable);
    std::filesystem::remove(file);
    // With the variable unset and the file gone, the result is an empty optional and not an
    // exception.
    EXPECT_EQ(ReadInstallationSetting(file, setting), std::nullopt);
    // The variable is unset at this point, so only a value that existed before needs to be put
    // back.
    if (saved)
        setenv(variable, saved->c_str(), 1);
}

} // namespace
} // namespace vndbcrypt::test
