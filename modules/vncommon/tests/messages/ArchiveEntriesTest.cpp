#include <vncommon/ArchiveEntries.h>

#include <gtest/gtest.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using archive_entries::Entry;
using archive_entries::ReadEntry;

namespace
{

struct Written
{
    std::string name;
    std::string bytes;
    bool stored = false;
};

void WriteArchive(const fs::path& path, const std::vector<Written>& entries)
{
    wxFFileOutputStream file(wxString::FromUTF8(path.string()));
    wxZipOutputStream zip(file);
    for (const Written& entry : entries)
    {
        auto* header = new wxZipEntry(wxString::FromUTF8(entry.name));
        header->SetMethod(entry.stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
        zip.PutNextEntry(header);
        zip.Write(entry.bytes.data(), entry.bytes.size());
    }
    zip.Close();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class ArchiveEntriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("vn_archive_entries_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        archive_entries::Forget();
    }
    void TearDown() override
    {
        archive_entries::Forget();
        fs::remove_all(m_dir);
    }

    std::string Path() const { return (m_dir / "pictures.zrc").string(); }

    // The entry's bytes, or "<missing>" / "<unreadable>".
    std::string Read(const std::string& name) const
    {
        std::string bytes;
        switch (ReadEntry(Path(), name, bytes))
        {
        case Entry::Read:
            return bytes;
        case Entry::Missing:
            return "<missing>";
        case Entry::Unreadable:
            return "<unreadable>";
        }
        return "?";
    }

    fs::path m_dir;
};

const std::string kLong(5000, 'x');

TEST_F(ArchiveEntriesTest, EntriesAreReadByTheirNamesStoredOrDeflated)
{
    WriteArchive(Path(), {{"icons/a.txt", "first " + kLong}, {"icons/i16/b.txt", "second", true}, {"c", ""}});
    const struct
    {
        const char* name;
        std::string expected;
    } cases[] = {
        {"icons/a.txt", "first " + kLong},
        {"/icons/a.txt", "first " + kLong},
        {"icons/i16/b.txt", "second"},
        {"c", ""},
        {"icons/A.txt", "<missing>"},
        {"icons", "<missing>"},
        {"b.txt", "<missing>"},
        // Names the toolkit's reader gives a meaning of its own are left to it.
        {"icons/./a.txt", "<unreadable>"},
        {"icons/i16/../a.txt", "<unreadable>"},
        {"//icons/a.txt", "<unreadable>"},
        {"icons//a.txt", "<unreadable>"},
        {"icons\\a.txt", "<unreadable>"},
        {"", "<unreadable>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.name), c.expected) << c.name;
}

TEST_F(ArchiveEntriesTest, AChangedOrReplacedArchiveIsReadAnew)
{
    WriteArchive(Path(), {{"a.txt", "one"}});
    ASSERT_EQ(Read("a.txt"), "one");
    // Written over in place with an archive of the very same size.
    WriteArchive(Path(), {{"a.txt", "two"}});
    EXPECT_EQ(Read("a.txt"), "two");
    // Replaced by another file moved in its place.
    const fs::path other = m_dir / "other.zrc";
    WriteArchive(other, {{"a.txt", "three"}, {"b.txt", "new"}});
    fs::rename(other, Path());
    EXPECT_EQ(Read("a.txt"), "three");
    EXPECT_EQ(Read("b.txt"), "new");
    fs::remove(Path());
    EXPECT_EQ(Read("a.txt"), "<missing>") << "the archive gone";
    WriteArchive(Path(), {{"a.txt", "back"}});
    EXPECT_EQ(Read("a.txt"), "back");
    // Another archive asked in between does not hand out the first one's entries.
    WriteArchive(other, {{"a.txt", "elsewhere"}});
    std::string bytes;
    ASSERT_EQ(ReadEntry(other.string(), "a.txt", bytes), Entry::Read);
    EXPECT_EQ(bytes, "elsewhere");
    EXPECT_EQ(Read("a.txt"), "back");
}

TEST_F(ArchiveEntriesTest, WhatIsNotOfThePlainFormIsLeftToTheToolkitsReader)
{
    // A name of another form in the directory: a name not found may be that entry.
    WriteArchive(Path(), {{"a.txt", "plain"}, {"with space.txt", "other"}});
    EXPECT_EQ(Read("a.txt"), "plain");
    EXPECT_EQ(Read("with space.txt"), "<unreadable>");
    EXPECT_EQ(Read("b.txt"), "<unreadable>");

    // An entry whose bytes do not match its checksum.
    WriteArchive(Path(), {{"a.txt", "checked bytes", true}, {"b.txt", "fine"}});
    std::string file = ReadAll(Path());
    const std::size_t at = file.find("checked bytes");
    ASSERT_NE(at, std::string::npos);
    file[at] = 'C';
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file;
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
    EXPECT_EQ(Read("b.txt"), "fine");

    // Not an archive at all, or an archive cut short.
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << "not an archive";
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
    WriteArchive(Path(), {{"a.txt", "cut"}});
    file = ReadAll(Path());
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file.substr(0, file.size() - 5);
    EXPECT_EQ(Read("a.txt"), "<unreadable>");

    // No file, or a folder where the file should be.
    fs::remove(Path());
    EXPECT_EQ(Read("a.txt"), "<missing>");
    fs::create_directories(Path());
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
}

TEST_F(ArchiveEntriesTest, AListenerHearsEveryNameAskedFor)
{
    static std::vector<std::string> heard;
    heard.clear();
    archive_entries::SetListener([](const std::string& path, const std::string& name) {
        heard.push_back(fs::path(path).filename().string() + "#" + name);
    });
    WriteArchive(Path(), {{"a.txt", "one"}});
    Read("/a.txt");
    Read("missing.txt");
    Read("./a.txt");
    archive_entries::SetListener(nullptr);
    Read("a.txt");
    EXPECT_EQ(heard, (std::vector<std::string>{"pictures.zrc#/a.txt", "pictures.zrc#missing.txt",
                                               "pictures.zrc#./a.txt"}));
}

TEST_F(ArchiveEntriesTest, TheFileStateTellsEveryChange)
{
    const std::string path = (m_dir / "state.txt").string();
    const auto absent = archive_entries::StateOf(path);
    EXPECT_FALSE(absent.present);
    std::ofstream(path) << "abc";
    const auto first = archive_entries::StateOf(path);
    EXPECT_TRUE(first.present);
    EXPECT_NE(first, absent);
    EXPECT_EQ(archive_entries::StateOf(path), first);
    std::ofstream(path, std::ios::trunc) << "xyz";
    EXPECT_NE(archive_entries::StateOf(path), first) << "same size, written again";
}

} // namespace
