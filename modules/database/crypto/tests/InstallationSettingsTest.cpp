#include <gtest/gtest.h>
#include <vndbcrypt/InstallationSettings.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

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
    for (const auto& c : cases)
    {
        std::istringstream in(c.text);
        EXPECT_EQ(ReadSetting(in, "credential_document_id"), c.value) << c.text;
    }
}

TEST(InstallationSettings, TheEnvironmentWinsWhenSetAndNotEmpty)
{
    const char* variable = "ZUVUVUZ_SETTINGS_TEST_VALUE";
    const auto file = std::filesystem::temp_directory_path() / ("settings_" + std::to_string(::getpid()) + ".conf");
    {
        std::ofstream out(file);
        out << "name = from file\n";
    }
    unsetenv(variable);
    EXPECT_EQ(ReadInstallationSetting(file, "name", variable), "from file");
    setenv(variable, "", 1);
    EXPECT_EQ(ReadInstallationSetting(file, "name", variable), "from file");
    setenv(variable, "from the environment", 1);
    EXPECT_EQ(ReadInstallationSetting(file, "name", variable), "from the environment");
    EXPECT_EQ(ReadInstallationSetting(file, "name", nullptr), "from file");
    unsetenv(variable);
    std::filesystem::remove(file);
    EXPECT_EQ(ReadInstallationSetting(file, "name", variable), std::nullopt);
}

} // namespace
} // namespace vndbcrypt::test
