#include <vnbase/messaging/FileLogger.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <cstdint>
#include <type_traits>

namespace fs = std::filesystem;

TEST(FileLogger, StampIsUtcInAsctimeLayout)
{
    EXPECT_EQ(logging_detail::FormatUtcStamp(315626635), "Wed Jan 02 02:03:55 1980");
}

TEST(FileLogger, EntryLinesWithAndWithoutSource)
{
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "Returns: x", LogSource{"MSWPaths", "GetLogPath", 232}),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[MSWPaths::GetLogPath:232]\nReturns: x\n");
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "", LogSource{"", "F", 1}), "[Wed Jan 02 02:03:55 1980 GMT]\n\n");
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "a\nb", LogSource{"C", "", 1}),
              "[Wed Jan 02 02:03:55 1980 GMT]\na\nb\n");
}

// Callers fill the source record by its field names: the class, the logging method and its line.
TEST(FileLogger, SourceRecordFieldsByName)
{
    const LogSource source{.className = "iex::ve::VEProject", .functionName = "LogMessage", .line = 2032};
    EXPECT_EQ(logging_detail::FormatEntry(315626635, "m", source),
              "[Wed Jan 02 02:03:55 1980 GMT]\n[iex::ve::VEProject::LogMessage:2032]\nm\n");
    static_assert(std::is_same_v<decltype(LogSource::line), std::int32_t>, "the line is a 32-bit signed number");
}

TEST(FileLogger, WritesDailyFileAndAppends)
{
    const fs::path dir = fs::temp_directory_path() / ("vnlog_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string folder = (dir / "logs").string() + "/";
    std::string file;
    {
        FileLogger logger(folder);
        ASSERT_TRUE(logger.IsOpen());
        file = logger.GetFileName();
        logger.Log("first", LogSource{"A", "B", 3});
    }
    {
        FileLogger logger(folder);
        EXPECT_EQ(logger.GetFileName(), file);
        logger.Log("second", LogSource{});
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y_%m_%d_Zuvuvuz.log", &local);
    EXPECT_EQ(fs::path(file).filename().string(), date);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find(" GMT]\n[A::B:3]\nfirst\n"), std::string::npos);
    EXPECT_NE(text.str().find(" GMT]\nsecond\n"), std::string::npos);
    fs::remove_all(dir);
}

TEST(FileLogger, MissingParentFolderThrows)
{
    EXPECT_THROW(FileLogger("/nonexistent-parent-xyz/logs/"), fs::filesystem_error);
}

// A folder that cannot be made is the start's failure; a day's file that cannot be opened leaves a
// logger that drops its entries and lets the program run.
TEST(FileLogger, AFolderThatCannotBeMadeThrowsAFileThatCannotBeOpenedIsDroppedSilently)
{
    const fs::path dir = fs::temp_directory_path() / ("vnlog_fail_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directory(dir);
    std::ofstream(dir / "plainfile") << "x";
    EXPECT_THROW(FileLogger((dir / "plainfile").string() + "/"), fs::filesystem_error)
        << "a file stands where the log folder belongs";

    const fs::path logs = dir / "logs";
    fs::create_directory(logs);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y_%m_%d_Zuvuvuz.log", &local);
    fs::create_directory(logs / name); // the day's file cannot be opened
    std::unique_ptr<FileLogger> logger;
    ASSERT_NO_THROW(logger = std::make_unique<FileLogger>(logs.string() + "/"));
    EXPECT_FALSE(logger->IsOpen());
    EXPECT_NO_THROW(logger->Log("dropped", LogSource{"A", "B", 1}));
    EXPECT_TRUE(fs::is_directory(logs / name));
    EXPECT_TRUE(fs::is_empty(logs / name));
    fs::remove_all(dir);
}
