/*
 * Copies the project-database template to a temporary file, opens and keys it, then saves a sample
 * project and loads it into a second ProjectData. The two are compared as XML text, and a second
 * save must keep the project id. ProjectDatabase is reached through static calls, so the fixture
 * opens and keys it before a test saves anything.
 */
#include "support/SampleProject.h"

#include "InstallationSettings.h"

#include <vnproject/ProjectData.h>

#include <vndb/ProjectDatabase.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// A fresh copy of the installed project-database template, opened and keyed as the program
// does it.
class EncryptedDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path templ = std::filesystem::path(VN_DATA_DIR) / "vn6pdata_tpl.db3";
        if (!std::filesystem::exists(templ))
            GTEST_SKIP() << "the project-database template is not built";
        const auto key = GetInstallationSetting("database_key");
        ASSERT_TRUE(key.has_value());
        m_file =
            std::filesystem::temp_directory_path() / ("vnproject-db-" + std::to_string(::getpid()) + ".db3");
        std::filesystem::copy_file(templ, m_file, std::filesystem::copy_options::overwrite_existing);
        ProjectDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(*key);
    }
    void TearDown() override
    {
        // Closed before the file is removed. This also runs after a skipped or failed SetUp, when
        // m_file may still be empty.
        ProjectDatabase::Close();
        if (!m_file.empty())
            std::filesystem::remove(m_file);
    }

    wxInitializer m_init;
    std::filesystem::path m_file;
};

} // namespace

TEST_F(EncryptedDatabase, ProjectRoundTripsUnchanged)
{
    ProjectData data{LoggerRef()};
    testsupport::FillSample(data);
    ASSERT_TRUE(data.SaveToDatabase());
    const int pid = data.GetProjectId();
    EXPECT_GT(pid, 0);

    ProjectData back{LoggerRef()};
    // The id alone tells the empty object which project to load.
    back.SetProjectId(pid);
    ASSERT_TRUE(back.LoadFromDatabase());
    EXPECT_EQ(testsupport::ToXml(back), testsupport::ToXml(data));

    // Saved again, the project keeps its row.
    ASSERT_TRUE(back.SaveToDatabase());
    EXPECT_EQ(back.GetProjectId(), pid);
}
