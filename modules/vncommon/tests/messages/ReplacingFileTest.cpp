#include <vncommon/ReplacingFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ReplacingFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vn_replacing_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        ReplacingFile::SimulateFullDiskForTesting(-1);
        fs::remove_all(m_dir);
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    wxString Path(const std::string& name) const { return wxString::FromUTF8((m_dir / name).string()); }

    fs::path m_dir;
};

} // namespace

TEST_F(ReplacingFileTest, ACompleteFileReplacesTheEarlierOneAndKeepsItsPermissions)
{
    const std::string bytes(200000, 'n');
    EXPECT_TRUE(ReplacingFile::WriteWhole(Path("new.bin"), bytes.data(), bytes.size()).empty());
    EXPECT_EQ(ReadAll(m_dir / "new.bin"), bytes);

    WriteText(m_dir / "kept.bin", "earlier");
    ::chmod((m_dir / "kept.bin").c_str(), 0640);
    {
        ReplacingFile file(Path("kept.bin"));
        ASSERT_TRUE(file.IsOk()) << file.GetReason();
        EXPECT_TRUE(file.GetStream().WriteAll("later", 5));
        // Until the commit the earlier file is what the name holds.
        EXPECT_EQ(ReadAll(m_dir / "kept.bin"), "earlier");
        EXPECT_TRUE(file.Commit()) << file.GetReason();
    }
    EXPECT_EQ(ReadAll(m_dir / "kept.bin"), "later");
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "kept.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A name as long as a name may be, of characters of several bytes each, is a name like any
    // other: the temporary beside it takes a shortened copy of it, never more than a name holds.
    for (const std::string character : {"\xC3\xA4", "\xE6\xB0\xB4", "\xF0\x9F\x92\xA7"}) {
        std::string name;
        while (name.size() + character.size() + 5 <= 255)
            name += character;
        name += ".xlsx";
        SCOPED_TRACE(name.size());
        EXPECT_EQ(ReplacingFile::WriteWhole(Path(name), "long", 4), "");
        EXPECT_EQ(ReadAll(m_dir / name), "long");
        fs::remove(m_dir / name);
    }

    // A link stays a link; the file it points to is replaced.
    fs::create_symlink(m_dir / "kept.bin", m_dir / "link.bin");
    EXPECT_TRUE(ReplacingFile::WriteWhole(Path("link.bin"), "linked", 6).empty());
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.bin"));
    EXPECT_EQ(ReadAll(m_dir / "kept.bin"), "linked");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"kept.bin", "link.bin", "new.bin"}));
}

// Whatever stops a write, the earlier file stays as it was, no temporary is left beside it, and
// the reason is said in words.
TEST_F(ReplacingFileTest, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    const std::string bytes(100000, 'x');
    WriteText(m_dir / "earlier.bin", "earlier");
    fs::create_directories(m_dir / "folder.bin");
    struct Case
    {
        const char* what;
        std::string name;
        long room; // bytes the disk takes; negative: no limit
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", "earlier.bin", 1000, "The disk is full."},
        {"a disk full from the start", "earlier.bin", 0, "The disk is full."},
        {"a missing folder", "missing/earlier.bin", -1, "The folder does not exist."},
        {"a folder of that name", "folder.bin", -1, "A folder of that name is in the way."},
        {"a name too long", std::string(300, 'n') + ".bin", -1, "The file name is too long."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplacingFile::SimulateFullDiskForTesting(c.room);
        EXPECT_EQ(ReplacingFile::WriteWhole(Path(c.name), bytes.data(), bytes.size()), c.reason);
        EXPECT_EQ(ReadAll(m_dir / "earlier.bin"), "earlier");
        EXPECT_EQ(Entries(), (std::vector<std::string>{"earlier.bin", "folder.bin"}));
    }
}

TEST_F(ReplacingFileTest, AFileNeverCommittedLeavesNothing)
{
    WriteText(m_dir / "earlier.bin", "earlier");
    {
        ReplacingFile file(Path("earlier.bin"));
        ASSERT_TRUE(file.Write("half", 4));
        EXPECT_EQ(Entries().size(), 2u); // the temporary beside the target
    }
    EXPECT_EQ(ReadAll(m_dir / "earlier.bin"), "earlier");
    EXPECT_EQ(Entries(), std::vector<std::string>{"earlier.bin"});
}

// A process that ends in the middle of a write leaves the earlier file whole.
TEST_F(ReplacingFileTest, AProcessKilledWhileWritingLeavesTheEarlierFile)
{
    WriteText(m_dir / "earlier.bin", "earlier");
    const std::string target = (m_dir / "earlier.bin").string();
    const std::string bytes(100000, 'x');
    EXPECT_TRUE(ReplacingFile::RunKilledPartWayForTesting(50000, [&] {
        ReplacingFile::WriteWhole(wxString::FromUTF8(target), bytes.data(), bytes.size());
    }));
    EXPECT_EQ(ReadAll(m_dir / "earlier.bin"), "earlier");
}

// A file beyond the size the system allows fails with that reason (the limit of the process
// stands in for a file system that takes no larger file).
TEST_F(ReplacingFileTest, AFileBeyondTheSizeLimitFailsWithItsReason)
{
    WriteText(m_dir / "earlier.bin", "earlier");
    const std::string bytes(100000, 'x');
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const wxString reason = ReplacingFile::WriteWhole(Path("earlier.bin"), bytes.data(), bytes.size());
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(reason, "The file is larger than the disk or the system allows.");
    EXPECT_EQ(ReadAll(m_dir / "earlier.bin"), "earlier");
    EXPECT_EQ(Entries(), std::vector<std::string>{"earlier.bin"});
}

TEST(FileError, CausesTheUserCanActOnAreSaidInWords)
{
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {ENOSPC, "The disk is full."},
        {EDQUOT, "The disk is full."},
        {EFBIG, "The file is larger than the disk or the system allows."},
        {EACCES, "There is no permission to write the file or its folder."},
        {EPERM, "There is no permission to write the file or its folder."},
        {EROFS, "The disk or the folder is read-only."},
        {ENAMETOOLONG, "The file name is too long."},
        {ENOENT, "The folder does not exist."},
        {EIO, "The disk could not be written (input/output error)."},
        {ENOMEM, "Out of memory."},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(DescribeFileError(error), text) << error;
    EXPECT_FALSE(DescribeFileError(EMLINK).empty());
}
