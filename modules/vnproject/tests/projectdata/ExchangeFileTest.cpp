/*
 * Checks how ProjectData is written to and read back from exchange files, which are zip archives
 * holding a project's XML text and a checksum of it. Most cases fill a sample project, build an
 * archive by saving it or by writing chosen entries by hand, and load that into a second project.
 * Projects are compared through their XML text, so a rejected load can be shown to have left its
 * target alone. Further cases cover saves that fail part way, the size and nesting bounds on
 * input, and the archive reader's choice of entries and use of memory.
 */
#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include "Identifiers.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/ProjectData.h>
#include <vncommon/ReplacingFile.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>


using testsupport::FillSample;
using testsupport::ToXml;

namespace
{

// Gives each test a directory of its own, made before the test body and removed with its contents
// afterwards, so a fixed file name such as p.vxf can be used in several tests.
class ExchangeFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps the tests of one process apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("vnproject-vxf-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    wxString Path(const char* name) const { return wxString((m_dir / name).string()); }

    // Writes a zip with the given entries, in order.
    static void WriteZip(const wxString& path,
                         const std::vector<std::pair<std::string, std::string>>& entries)
    {
        wxFFileOutputStream file(path, "wb");
        // The zip stream writes through the file stream, so it is declared second and destroyed
        // first.
        wxZipOutputStream zip(file);
        for (const auto& [name, content] : entries)
        {
            zip.PutNextEntry(name);
            zip.Write(content.data(), content.size());
        }
        // Closing writes the central directory at the end of the zip, which needs the file stream
        // to be still open.
        zip.Close();
    }

    // Uses the library's own checksum function, so that a hand-made archive gets past the checksum
    // test and reaches the check the case is about.
    static std::string Checksum(const std::string& content)
    {
        wxMemoryInputStream in(content.data(), content.size());
        return CalculateStreamChecksum(in).ToStdString();
    }

    static std::string ProjectText()
    {
        ProjectData data{LoggerRef()};
        FillSample(data);
        return ToXml(data).utf8_string();
    }

    // Loading into a filled project: a failure must leave it exactly as it was.
    void ExpectRejected(const wxString& path, int index, const wxString& message)
    {
        // The target gets a temperature of -5.0 that the plain sample text does not have. Without
        // it, a load that wrongly took over the sample's data could leave the same XML and go
        // unnoticed. The preset error text likewise shows that a failing load really replaces it.
        ProjectData target{LoggerRef()};
        FillSample(target);
        target.GetLiquid(1)->FindDetail("liquid/temp")->SetValue(-5.0);
        const wxString before = ToXml(target);
        wxString error = "unchanged";
        EXPECT_FALSE(target.LoadFromFile(path, index, error));
        EXPECT_EQ(error, message);
        EXPECT_EQ(ToXml(target), before);
    }

    std::filesystem::path m_dir;
};

} // namespace

TEST_F(ExchangeFile, RoundTripsAProjectUnchanged)
{
    ProjectData data{LoggerRef()};
    FillSample(data);
    ASSERT_TRUE(data.SaveToFile(Path("p.vxf")));

    // Entries in order: the project, then its checksum without a line end.
    wxFFileInputStream file(Path("p.vxf"));
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> first(zip.GetNextEntry());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), "project.dat");
    std::unique_ptr<wxZipEntry> second(zip.GetNextEntry());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetName(), "checksum.dat");
    EXPECT_EQ(second->GetSize(), 32);

    ProjectData back{LoggerRef()};
    wxString error;
    ASSERT_TRUE(back.LoadFromFile(Path("p.vxf"), 0, error)) << error;
    EXPECT_EQ(ToXml(back), ToXml(data));
}

TEST_F(ExchangeFile, NumberedEntriesAndOtherRootNames)
{
    const std::string xml = ProjectText();
    std::string ionara = xml;
    // The lengths 9 and 10 are those of the opening and closing tag, so only the root is renamed.
    // The search from the end finds the last closing tag, which is the root's. The checksum is
    // taken after the renaming and therefore matches.
    ionara.replace(ionara.find("<zuvuvuz>"), 9, "<ionara>");
    ionara.replace(ionara.rfind("</zuvuvuz>"), 10, "</ionara>");
    // Index 1 selects project1.dat with checksum1.dat, while index 0 elsewhere selects the names
    // without a number. The first checksum ends in a carriage return and line feed, which must not
    // count as part of it.
    WriteZip(Path("multi.vxf"), {{"project1.dat", xml},
                                 {"checksum1.dat", Checksum(xml) + "\r\n"},
                                 {"project2.dat", ionara},
                                 {"checksum2.dat", Checksum(ionara)}});
    for (int index : {1, 2})
    {
        ProjectData back{LoggerRef()};
        wxString error;
        EXPECT_TRUE(back.LoadFromFile(Path("multi.vxf"), index, error)) << index << " " << error;
        EXPECT_EQ(back.GetDetails().Size(), 17u);
    }
    // Neither entry exists for index 3, and the missing checksum is the one reported.
    ExpectRejected(Path("multi.vxf"), 3, "No checksum data found in Zuvuvuz Exchange File");
}

TEST_F(ExchangeFile, RejectsDamagedOrIncompleteFilesAndImportsNothing)
{
    const std::string xml = ProjectText();
    std::string changed = xml;
    // Turns 11.25 into 91.25, which is still a valid number in well-formed XML, so the checksum
    // alone can reveal the change.
    changed[changed.find("11.25")] = '9';
    std::string upper = Checksum(xml);
    // An upper-case checksum must be refused, so the comparison is case-sensitive. The cast to
    // unsigned char matters because std::toupper is undefined for negative values other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string other = "<?xml version=\"1.0\"?><project/>";
    const std::string otherRoot = "<?xml version=\"1.0\"?><catalogue><project id=\"1\"/></catalogue>";

    WriteZip(Path("changed.vxf"), {{"project.dat", changed}, {"checksum.dat", Checksum(xml)}});
    WriteZip(Path("upper.vxf"), {{"project.dat", xml}, {"checksum.dat", upper}});
    WriteZip(Path("nochecksum.vxf"), {{"project.dat", xml}});
    WriteZip(Path("noproject.vxf"), {{"checksum.dat", Checksum(xml)}});
    // The checksum of the empty text is correct here, so the load gets as far as the XML parser
    // and fails there. The badxml and root archives carry matching checksums for the same reason.
    WriteZip(Path("empty.vxf"), {{"project.dat", ""}, {"checksum.dat", Checksum("")}});
    WriteZip(Path("badxml.vxf"),
             {{"project.dat", "<zuvuvuz><project"}, {"checksum.dat", Checksum("<zuvuvuz><project")}});
    WriteZip(Path("root.vxf"), {{"project.dat", otherRoot}, {"checksum.dat", Checksum(otherRoot)}});
    WriteZip(Path("noid.vxf"), {{"project.dat", other}, {"checksum.dat", Checksum(other)}});
    // The temporary stream is destroyed at the end of the statement, so the text is in the file
    // before it is loaded.
    std::ofstream(Path("plain.vxf").ToStdString()) << "this is not a zip";

    ExpectRejected(Path("changed.vxf"), 0, "Checksum error in Zuvuvuz Exchange File");
    ExpectRejected(Path("upper.vxf"), 0, "Checksum error in Zuvuvuz Exchange File");
    ExpectRejected(Path("nochecksum.vxf"), 0, "No checksum data found in Zuvuvuz Exchange File");
    ExpectRejected(Path("noproject.vxf"), 0, "No project data found in Zuvuvuz Exchange File");
    ExpectRejected(Path("empty.vxf"), 0, "Invalid XML format in Zuvuvuz Exchange File");
    ExpectRejected(Path("badxml.vxf"), 0, "Invalid XML format in Zuvuvuz Exchange File");
    ExpectRejected(Path("root.vxf"), 0, "Invalid document type in Zuvuvuz Exchange File");
    // A file that is no zip and a file that does not exist give the same message as an archive
    // without a checksum.
    ExpectRejected(Path("plain.vxf"), 0, "No checksum data found in Zuvuvuz Exchange File");
    ExpectRejected(Path("absent.vxf"), 0, "No checksum data found in Zuvuvuz Exchange File");
    ExpectRejected(Path("p.vxf"), 2, "No checksum data found in Zuvuvuz Exchange File");
}

TEST_F(ExchangeFile, RejectsATruncatedArchive)
{
    ProjectData data{LoggerRef()};
    FillSample(data);
    ASSERT_TRUE(data.SaveToFile(Path("full.vxf")));
    const auto size = std::filesystem::file_size(Path("full.vxf").ToStdString());
    // The values must share one type for the list to be deduced, hence the explicit
    // std::uintmax_t. The first cut loses only part of the zip's end record, which takes at least
    // 22 bytes; the others lose far more.
    for (auto keep : {size - 20, size / 2, size / 4, std::uintmax_t{30}})
    {
        // Each pass starts from a whole copy again, because the preceding pass left cut.vxf
        // shortened.
        std::filesystem::copy_file(Path("full.vxf").ToStdString(), Path("cut.vxf").ToStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(Path("cut.vxf").ToStdString(), keep);
        ProjectData target{LoggerRef()};
        FillSample(target);
        const wxString before = ToXml(target);
        wxString error;
        EXPECT_FALSE(target.LoadFromFile(Path("cut.vxf"), 0, error)) << keep;
        EXPECT_FALSE(error.empty()) << keep;
        EXPECT_EQ(ToXml(target), before) << keep;
    }
}

TEST_F(ExchangeFile, ASaveThatCannotWriteReportsFailure)
{
    ProjectData data{LoggerRef()};
    FillSample(data);
    // Silences wxWidgets' log output for the rest of the scope, since the failing save is
    // expected.
    wxLogNull quiet;
    EXPECT_FALSE(data.SaveToFile(Path("missing-folder/p.vxf")));
    EXPECT_FALSE(wxFileName::FileExists(Path("missing-folder/p.vxf")));
}

// An export over an earlier file replaces it only when written whole: a full disk, or a process
// killed on the way, leaves the earlier file a valid archive that still loads, and a full disk is
// said as such.
TEST_F(ExchangeFile, AnExportThatFailsKeepsTheEarlierFile)
{
    ProjectData data{LoggerRef()};
    FillSample(data);
    const wxString path = Path("p.vxf");
    ASSERT_TRUE(data.SaveToFile(path));
    // Reads the file anew at each call, so the same lambda serves before and after the failed
    // saves.
    const auto bytes = [&] {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    const std::string before = bytes();
    // Has the external unzip program test the archive, so validity is not judged by the code that
    // wrote it. The program must be installed, or the first assertion on it stops the test.
    const auto valid = [&] { return std::system(("unzip -tqq '" + path.ToStdString() + "' >/dev/null 2>&1").c_str()) == 0; };
    ASSERT_TRUE(valid());
    // Changes the project after the good save. Otherwise a save that did replace the file could
    // produce the same content, and comparing the bytes would prove less.
    data.GetLiquid(1)->FindDetail("liquid/temp")->SetValue(-5.0);

    ReplacingFile::SimulateFullDiskForTesting(200);
    wxString reason;
    EXPECT_FALSE(data.SaveToFile(path, &reason));
    // The simulation is set on the class and not on one file object, so it is reset right after
    // the one save that is meant to meet it.
    ReplacingFile::SimulateFullDiskForTesting(-1);
    EXPECT_EQ(reason, "The disk is full.");
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(valid());
    // The directory holds one entry, the earlier archive, so the failed save left no partial file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()), 1);

    EXPECT_TRUE(ReplacingFile::RunKilledPartWayForTesting(200, [&] { data.SaveToFile(path); }));
    EXPECT_EQ(bytes(), before);
    EXPECT_TRUE(valid());
    ProjectData back{LoggerRef()};
    wxString error;
    EXPECT_TRUE(back.LoadFromFile(path, 0, error)) << error;
}

TEST_F(ExchangeFile, RefusesDocumentsBeyondTheBoundsAndNumbersThatAreNone)
{
    const std::string xml = ProjectText();
    // Changes the first occurrence in a fresh copy, so the cases do not add up. The searched text
    // must be present: otherwise find returns npos and replace throws std::out_of_range.
    const auto replaced = [&](const std::string& what, const std::string& by) {
        std::string text = xml;
        text.replace(text.find(what), what.size(), by);
        return text;
    };
    // Opening and closing tags balance, so the document is well-formed and its depth of more than
    // 100000 is the reason for refusal.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    // The long text has 2 << 20, or 2097152, characters. The number cases include the quotes in
    // the search so that the whole attribute value is exchanged. Common parsing functions such as
    // strtod accept nan and turn 1e999 into infinity, as a double ends near 1.8e308, so both need
    // a refusal of their own.
    const std::vector<std::tuple<const char*, std::string, const char*>> cases = {
        {"deep.vxf", replaced("<details>", "<details>" + deep), "nests deeper than 256 levels"},
        {"text.vxf", replaced("<details>", "<details><note>" + std::string(2u << 20, 'x') + "</note>"),
         "text longer than"},
        {"nan.vxf", replaced("\"11.25\"", "\"nan\""), "holds no valid number: \"nan\""},
        {"huge.vxf", replaced("\"11.25\"", "\"1e999\""), "holds no valid number: \"1e999\""},
        {"word.vxf", replaced("\"11.25\"", "\"warm\""), "holds no valid number: \"warm\""},
    };
    for (const auto& [name, text, message] : cases)
    {
        WriteZip(Path(name), {{"project.dat", text}, {"checksum.dat", Checksum(text)}});
        ProjectData target{LoggerRef()};
        wxString error;
        EXPECT_FALSE(target.LoadFromFile(Path(name), 0, error)) << name;
        EXPECT_TRUE(error.Contains(message)) << name << ": " << error;
    }

    // An entry larger than any project when unpacked is not unpacked to its end.
    WriteZip(Path("bomb.vxf"), {{"project.dat", std::string(bounded_input::kMaxEntryBytes + 1, ' ')}, {"checksum.dat", "x"}});
    ProjectData target{LoggerRef()};
    wxString error;
    EXPECT_FALSE(target.LoadFromFile(Path("bomb.vxf"), 0, error));
    EXPECT_EQ(error, "Invalid data in Zuvuvuz Exchange File");
}

TEST(ProjectHeader, ADetailOfAnotherTypeMakesTheHeaderUnreadableWithoutAnException)
{
    ProjectData data{LoggerRef()};
    FillSample(data);
    ASSERT_TRUE(data.ExtractInfo());
    for (const char* key : {"project/mtype", "project/mversion", "project/prj.date", "project/prj.title"})
    {
        ProjectData broken{LoggerRef()};
        FillSample(broken);
        DetailData* detail = broken.GetDetails().TryGetDetail(key);
        ASSERT_NE(detail, nullptr) << key;
        // A stored document can say any type; the header reader must not throw on it.
        *detail = DetailData(detail->GetClass(), detail->GetName(), detail->IsString() ? "long" : "string", "n/a");
        // Starts as true so that an exception, which skips the assignment, cannot pass for a
        // proper refusal.
        bool ok = true;
        EXPECT_NO_THROW(ok = broken.ExtractInfo()) << key;
        EXPECT_FALSE(ok) << key;
    }
}

TEST_F(ExchangeFile, ArchiveReaderKeepsToItsBoundsAndPassesOverUnwantedEntries)
{
    WriteZip(Path("three.zip"), {{"a.dat", std::string(10, 'a')}, {"b.dat", std::string(10, 'b')},
                                 {"c.dat", std::string(10, 'c')}, {"big.bin", std::string(1000, 'x')}});
    struct Case
    {
        const char* name;
        std::function<bool(const wxString&)> wanted;
        std::size_t maxEntry;
        std::size_t maxTotal;
        bool complete;
        std::size_t entries;
        const char* message;
    };
    const auto all = [](const wxString&) { return true; };
    const auto dataOnly = [](const wxString& name) { return name.EndsWith(".dat"); };
    const auto firstTwo = [](const wxString& name) { return name == "a.dat" || name == "b.dat"; };
    // The entries hold 10, 10, 10 and 1000 bytes. A limit of 1000 admits the last one and 999 does
    // not, so the limit is inclusive. With a total of 25, two entries make 20 and the third would
    // make 30, so reading stops with two. Entries not asked for count towards neither limit:
    // big.bin is passed over under a limit of 15, and asking for two entries fits within 25.
    const std::vector<Case> cases = {
        {"everything within", all, 1000, 2000, true, 4, ""},
        {"one entry too large", all, 999, 2000, false, 3, "An entry of the archive is larger"},
        {"the large entry not asked for", dataOnly, 15, 2000, true, 3, ""},
        {"the whole too large", dataOnly, 15, 25, false, 2, "The archive is larger"},
        {"only two asked for", firstTwo, 15, 25, true, 2, ""},
    };
    for (const auto& c : cases)
    {
        wxFFileInputStream file(Path("three.zip"));
        std::vector<bounded_input::ArchiveEntry> entries;
        wxString error;
        EXPECT_EQ(bounded_input::ReadArchive(file, c.wanted, entries, error, c.maxEntry, c.maxTotal), c.complete)
            << c.name;
        EXPECT_EQ(entries.size(), c.entries) << c.name;
        EXPECT_TRUE(error.StartsWith(c.message)) << c.name << ": " << error;
        // After a refusal, too, the list holds whole entries; the one that broke a limit is not
        // left in it half read.
        for (const auto& entry : entries)
            EXPECT_TRUE(entry.complete) << c.name;
    }
}

namespace
{

// Finds the line of the Linux process status that begins with the key and converts its kilobytes
// to megabytes. std::stod skips the blanks and stops at the unit, so "VmHWM:   2048 kB" gives 2.0.
// A key that is not found, or a file that cannot be opened, gives -1.
double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return -1.0;
}

} // namespace

// A large entry is held once: the list of entries read moves it when it grows for the next one,
// rather than holding a copy beside it.
TEST_F(ExchangeFile, ArchiveReaderHoldsALargeEntryOnce)
{
    constexpr std::size_t kText = std::size_t{48} << 20;
    {
        std::string text(kText, ' ');
        for (std::size_t i = 0; i < text.size(); i += 97)
            text[i] = static_cast<char>('a' + i % 26);
        // The two small entries come after the large one, so the list has to grow while it already
        // holds the large one.
        WriteZip(Path("large.zip"), {{"project1.dat", text}, {"checksum1.dat", "0123"}, {"other.dat", "x"}});
    }
    // The peak resident memory starts again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusMegabytes("VmRSS:");
    ASSERT_GT(before, 0.0);
    std::vector<bounded_input::ArchiveEntry> entries;
    {
        wxFFileInputStream file(Path("large.zip"));
        wxString error;
        ASSERT_TRUE(bounded_input::ReadArchive(file, [](const wxString&) { return true; }, entries, error)) << error;
    }
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].bytes.size(), kText);
    const double grown = StatusMegabytes("VmHWM:") - before;
    // The bound is 1.5 * 48 = 72 MB. One copy of the entry takes 48 MB and fits with room for
    // buffers, while two copies would take 96 MB.
    EXPECT_LT(grown, 1.5 * static_cast<double>(kText >> 20)) << "MB above the start";
}
