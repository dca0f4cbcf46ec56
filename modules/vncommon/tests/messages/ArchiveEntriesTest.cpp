/*
 * Exercises ReadEntry, which hands out one named entry of a zip archive, or answers that the entry
 * is missing or that it will not read it. The fixture gives the tests a directory for the running
 * process and one archive path in it. A test writes that archive with wxWidgets, in places alters
 * its bytes on disk, and then compares the text Read returns, where a marker stands for the two
 * answers without bytes. Because the path stays the same while the file changes, the tests also
 * catch entries handed out from an earlier file. Forget and SetListener act on state outside the
 * fixture, so the tests reset it themselves.
 */
#include <vncommon/ArchiveEntries.h>

#include <gtest/gtest.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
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
    // Left out of an initialiser, this gives a deflated entry: {"a.txt", "one"} is deflated,
    // {"a.txt", "one", true} is stored.
    bool stored = false;
};

// Writes the entries in the order given and replaces a file already at the path. Names are not
// checked for duplicates, which the last test of this file relies on.
void WriteArchive(const fs::path& path, const std::vector<Written>& entries)
{
    wxFFileOutputStream file(wxString::FromUTF8(path.string()));
    wxZipOutputStream zip(file);
    for (const Written& entry : entries)
    {
        // PutNextEntry takes ownership of the header, so it is not deleted here.
        auto* header = new wxZipEntry(wxString::FromUTF8(entry.name));
        header->SetMethod(entry.stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
        zip.PutNextEntry(header);
        zip.Write(entry.bytes.data(), entry.bytes.size());
    }
    // Closing writes the central directory and the end record, and it must come while the file
    // stream below is still open.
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
        // The process id keeps test programs running side by side apart. A directory left by an
        // earlier process with the same id is cleared before use.
        m_dir = fs::temp_directory_path() / ("vn_archive_entries_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The tests of one process share the same archive path, so the reader must start each of
        // them without anything kept from the one before.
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
        // The bytes count for the Read answer alone; with the other two, whatever the call left in
        // them is ignored. The markers let a test compare answer and content in a single string.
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

// A long run of one letter deflates to far fewer bytes than it has, so the packed and the full
// size of such an entry differ clearly.
const std::string kLong(5000, 'x');

TEST_F(ArchiveEntriesTest, EntriesAreReadByTheirNamesStoredOrDeflated)
{
    WriteArchive(Path(), {{"icons/a.txt", "first " + kLong}, {"icons/i16/b.txt", "second", true}, {"c", ""}});
    // One leading slash is ignored, while letter case counts. A folder's name or the last part of
    // a path is no match and gives missing. Missing is a firm answer about the archive; unreadable
    // says that the name was not looked up in this way.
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
    // This read must succeed first: it gives the reader the chance to keep something of the
    // archive, without which the rewrite below would prove nothing.
    ASSERT_EQ(Read("a.txt"), "one");
    // Written over in place with an archive of the very same size.
    WriteArchive(Path(), {{"a.txt", "two"}});
    EXPECT_EQ(Read("a.txt"), "two");
    // Replaced by another file moved in its place.
    const fs::path other = m_dir / "other.zrc";
    // The second archive lies in the same directory, so the rename replaces the first in one step
    // and the path then leads to a different file.
    WriteArchive(other, {{"a.txt", "three"}, {"b.txt", "new"}});
    fs::rename(other, Path());
    EXPECT_EQ(Read("a.txt"), "three");
    EXPECT_EQ(Read("b.txt"), "new");
    fs::remove(Path());
    EXPECT_EQ(Read("a.txt"), "<missing>") << "the archive gone";
    WriteArchive(Path(), {{"a.txt", "back"}});
    // An earlier answer of missing must not stick once the file is there again.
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
    // In an archive of plain names alone, a name not found gives missing. Here the same question
    // gives unreadable, because of the one entry whose name has a space.
    EXPECT_EQ(Read("b.txt"), "<unreadable>");

    // An entry whose bytes do not match its checksum.
    WriteArchive(Path(), {{"a.txt", "checked bytes", true}, {"b.txt", "fine"}});
    std::string file = ReadAll(Path());
    // The entry is stored, so its text stands in the file as it is and can be found by searching.
    const std::size_t at = file.find("checked bytes");
    ASSERT_NE(at, std::string::npos);
    // Changing one letter keeps the sizes and the recorded checksum as they were, so nothing but
    // the comparison of the checksum can notice it. The neighbour b.txt stays readable.
    file[at] = 'C';
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file;
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
    EXPECT_EQ(Read("b.txt"), "fine");

    // Not an archive at all, or an archive cut short.
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << "not an archive";
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
    WriteArchive(Path(), {{"a.txt", "cut"}});
    file = ReadAll(Path());
    // Five bytes off the end leave 17 of the 22 bytes of the end record.
    std::ofstream(Path(), std::ios::binary | std::ios::trunc) << file.substr(0, file.size() - 5);
    EXPECT_EQ(Read("a.txt"), "<unreadable>");

    // No file, or a folder where the file should be.
    fs::remove(Path());
    // An absent file counts as an archive without the entry, whereas a folder at the path exists
    // but cannot be read.
    EXPECT_EQ(Read("a.txt"), "<missing>");
    fs::create_directories(Path());
    EXPECT_EQ(Read("a.txt"), "<unreadable>");
}

TEST_F(ArchiveEntriesTest, AListenerHearsEveryNameAskedFor)
{
    // Static storage lets the lambda below use the list without a capture. The list then outlives
    // the test, so it is cleared for a repeated run in the same process.
    static std::vector<std::string> heard;
    heard.clear();
    archive_entries::SetListener([](const std::string& path, const std::string& name) {
        heard.push_back(fs::path(path).filename().string() + "#" + name);
    });
    WriteArchive(Path(), {{"a.txt", "one"}});
    // The listener gets the name as it was asked for, leading slash included, and hears of names
    // that are missing or refused as well. The last read comes after the listener is taken away
    // and must add no fourth item.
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
    // Both contents have three bytes, so the size cannot tell the two states apart; something else
    // in the state has to differ.
    std::ofstream(path, std::ios::trunc) << "xyz";
    EXPECT_NE(archive_entries::StateOf(path), first) << "same size, written again";
}

} // namespace

namespace
{

// Little-endian fields of an archive written by the test, found through its end record (the
// archives written here carry no comment).
struct Fields
{
    std::string file;

    // The end record of a zip file has 22 bytes when no comment follows it, so it starts that far
    // before the end of the file.
    std::size_t End() const { return file.size() - 22; }
    std::size_t Directory() const { return Get(End() + 16, 4); }
    // The local header of the first entry the directory names.
    std::size_t Local() const { return Get(Directory() + 42, 4); }

    // Reads from the highest byte down, since the lowest comes first in the file: the bytes 34 12
    // with width 2 give 0x12, then 0x1234. The cast keeps bytes from 0x80 up from being extended
    // with their sign. A position outside the file throws.
    std::uint32_t Get(std::size_t at, int width) const
    {
        std::uint32_t value = 0;
        for (int i = width; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(file.at(at + static_cast<std::size_t>(i)));
        return value;
    }
    // Writes the lowest bytes first and drops what does not fit the width: 0xfffe with width 2
    // becomes fe ff. The file keeps its length.
    void Set(std::size_t at, int width, std::uint32_t value)
    {
        for (int i = 0; i < width; ++i, value >>= 8)
            file.at(at + static_cast<std::size_t>(i)) = static_cast<char>(value & 0xff);
    }
};

// The first four lie in the end record, the two Local ones in the entry's local header, the rest
// in the first directory record. Failure messages print the number, so field 5 there is Crc.
enum class Field
{
    Count,
    DirectorySize,
    DirectoryStart,
    EndComment,
    Method,
    Crc,
    PackedSize,
    Size,
    NameLength,
    ExtraLength,
    CommentLength,
    HeaderOffset,
    LocalNameLength,
    LocalExtraLength,
};

void Damage(Fields& f, Field field, std::uint32_t value)
{
    // Taken before anything is changed, because the directory is found through the very field that
    // DirectoryStart overwrites.
    const std::size_t d = f.Directory();
    switch (field)
    {
    // The end record holds the count twice. Both are set, so they still agree with each other and
    // only disagree with the directory.
    case Field::Count: f.Set(f.End() + 8, 2, value), f.Set(f.End() + 10, 2, value); break;
    case Field::DirectorySize: f.Set(f.End() + 12, 4, value); break;
    case Field::DirectoryStart: f.Set(f.End() + 16, 4, value); break;
    case Field::EndComment: f.Set(f.End() + 20, 2, value); break;
    case Field::Method: f.Set(d + 10, 2, value); break;
    case Field::Crc: f.Set(d + 16, 4, value); break;
    case Field::PackedSize: f.Set(d + 20, 4, value); break;
    case Field::Size: f.Set(d + 24, 4, value); break;
    case Field::NameLength: f.Set(d + 28, 2, value); break;
    case Field::ExtraLength: f.Set(d + 30, 2, value); break;
    case Field::CommentLength: f.Set(d + 32, 2, value); break;
    case Field::HeaderOffset: f.Set(d + 42, 4, value); break;
    case Field::LocalNameLength: f.Set(f.Local() + 26, 2, value); break;
    case Field::LocalExtraLength: f.Set(f.Local() + 28, 2, value); break;
    }
}

} // namespace

TEST_F(ArchiveEntriesTest, ADamagedArchiveIsLeftToTheToolkitsReaderWithoutReadingPastTheCopy)
{
    const std::string text = "deflated " + kLong;
    for (const bool stored : {false, true})
    {
        WriteArchive(Path(), {{"a.txt", text, stored}});
        // Every case starts from this intact copy, so a single field is wrong at a time.
        const std::string intact = ReadAll(Path());
        const std::uint32_t packed = Fields{intact}.Get(Fields{intact}.Directory() + 20, 4);
        const std::uint32_t size = Fields{intact}.Get(Fields{intact}.Directory() + 24, 4);
        // The values lie next to the true one or at the far end of the range. Name length 4 is one
        // short of "a.txt", and a header offset of the file size less 29 leaves one byte too few
        // for the 30 fixed bytes of a local header.
        const struct
        {
            Field field;
            std::uint32_t value;
            // A deflated entry ends where its stream ends: bytes stated past that end are not read.
            bool deflatedReads = false;
        } cases[] = {
            {Field::Count, 2},
            {Field::Count, 0xfffe},
            {Field::DirectorySize, 0},
            {Field::DirectorySize, 0xffffffffu},
            {Field::DirectoryStart, 0},
            {Field::DirectoryStart, 0xfffffff0u},
            {Field::EndComment, 1},
            {Field::EndComment, 0xffff},
            {Field::Method, 12},
            {Field::Crc, 0x12345678u},
            {Field::PackedSize, 0},
            {Field::PackedSize, packed - 1},
            {Field::PackedSize, packed + 1, true},
            {Field::PackedSize, 0xfffffffeu},
            {Field::PackedSize, 0x80000000u},
            {Field::Size, 0},
            {Field::Size, size - 1},
            {Field::Size, size + 1},
            // Sizes no copy can hold: nothing of that size may be made before the bytes are checked.
            {Field::Size, 0xfffffffeu},
            {Field::Size, 0xc0000000u},
            {Field::NameLength, 0xffff},
            {Field::NameLength, 4},
            {Field::ExtraLength, 0xffff},
            {Field::CommentLength, 0xffff},
            {Field::HeaderOffset, 1},
            {Field::HeaderOffset, static_cast<std::uint32_t>(intact.size())},
            {Field::HeaderOffset, static_cast<std::uint32_t>(intact.size() - 29)},
            {Field::HeaderOffset, 0xfffffffeu},
            {Field::LocalNameLength, 0xffff},
            {Field::LocalExtraLength, 0xffff},
        };
        for (const auto& c : cases)
        {
            Fields damaged{intact};
            Damage(damaged, c.field, c.value);
            std::ofstream(Path(), std::ios::binary | std::ios::trunc) << damaged.file;
            // With PackedSize one too large, the deflated archive still gives its text, while the
            // stored one, where packed and full size must be equal, is refused.
            EXPECT_EQ(Read("a.txt"), c.deflatedReads && !stored ? text : "<unreadable>")
                << (stored ? "stored" : "deflated") << " field " << static_cast<int>(c.field) << " = " << c.value;
        }
        // Cut short at every length: the end record is gone or no longer closes the file.
        for (std::size_t length = 0; length < intact.size(); ++length)
        {
            std::ofstream(Path(), std::ios::binary | std::ios::trunc) << intact.substr(0, length);
            // ASSERT stops at the first wrong length; the stored archive alone would otherwise
            // report over five thousand.
            ASSERT_EQ(Read("a.txt"), "<unreadable>") << "cut at " << length;
        }
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << intact;
        EXPECT_EQ(Read("a.txt"), text) << "the intact archive is read as before";
    }
}

TEST_F(ArchiveEntriesTest, AHugeStatedSizeTakesNoMemoryOfThatSize)
{
    // With the memory the process may take held low, an entry whose directory states a size of
    // gigabytes must be answered, not end the program.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a low memory limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a low memory limit";
#endif
#endif
    WriteArchive(Path(), {{"a.txt", "small " + kLong}, {"b.txt", "stored " + kLong, true}});
    const std::string intact = ReadAll(Path());
    for (const std::size_t entry : {0, 1})
    {
        Fields damaged{intact};
        std::size_t record = damaged.Directory();
        // Directory records follow one another without a gap. Each has 46 fixed bytes and then its
        // name, extra field and comment, so these three lengths lead to the second record.
        if (entry == 1)
            record += 46 + damaged.Get(record + 28, 2) + damaged.Get(record + 30, 2) + damaged.Get(record + 32, 2);
        // This states 3.75 GiB, well above the 1 GiB the child process below may map.
        damaged.Set(record + 24, 4, 0xf0000000u);
        std::ofstream(Path(), std::ios::binary | std::ios::trunc) << damaged.file;
        const std::string name = entry == 0 ? "a.txt" : "b.txt";
        // The block runs in a child process, so the limit does not stay on the test program. It
        // caps address space, so even reserving the stated size without touching it would fail.
        // Exit code 0 stands for unreadable alone.
        EXPECT_EXIT(
            {
                struct rlimit limit{};
                limit.rlim_cur = limit.rlim_max = rlim_t{1} << 30;
                ::setrlimit(RLIMIT_AS, &limit);
                std::string bytes;
                std::_Exit(ReadEntry(Path(), name, bytes) == Entry::Unreadable ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << name;
    }
}

TEST_F(ArchiveEntriesTest, ANameHeldMoreThanOnceIsLeftToTheToolkitsReader)
{
    // A third or fourth copy must not undo what the second one caused. The other name, held once,
    // stays readable, so the refusal concerns the name and not the archive.
    for (const int times : {2, 3, 4})
    {
        std::vector<Written> entries{{"b.txt", "other"}};
        for (int i = 0; i < times; ++i)
            entries.push_back({"a.txt", "copy " + std::to_string(i)});
        WriteArchive(Path(), entries);
        EXPECT_EQ(Read("a.txt"), "<unreadable>") << times << " times";
        EXPECT_EQ(Read("b.txt"), "other") << times << " times";
    }
}
