/*
 * Checks the way of a compound library out to an archive and back. WriteCompoundLibrary writes the
 * compounds at the chosen positions as an XML entry with a checksum entry beside it;
 * ReadCompoundLibrary compares the two and parses the XML, and CompoundsImporter turns the
 * document into compounds. ImportChosenCompounds then stores a selection, after a callback has
 * decided about duplicates. The file tests share a fixture with a temporary file, which they
 * write, damage and read again, while the checksum and import tests work in memory. A writer
 * reports failure by a message, with an empty one for success.
 */
#include <vngui/feed/CompoundLibraryFile.h>

#include <vncommon/ReplacingFile.h>
#include <vncommon/report/SaveToZip.h>
#include <vnproject/CompoundsImporter.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace
{

// The base element is just the first character of the formula, so "Ca(OH)2" gives "C". The row id
// is 10 for each compound, which lets a test see that an import does not carry it over.
DBObjects::Compound Make(const std::string& name, const std::string& formula, double pka,
                         const std::string& category)
{
    DBObjects::Compound c;
    c.rowid = 10;
    c.name = name;
    c.formula = formula;
    c.baseElement = formula.substr(0, 1);
    c.pka = pka;
    c.valency = 2;
    c.oxidationNrCommon = -1;
    c.conjugate = 4;
    c.ionicCharge = 1;
    c.category = category;
    return c;
}

// Tests choose compounds by their position in this list, 0 to 4, so reordering it or inserting an
// entry changes what they export and expect.
std::vector<DBObjects::Compound> Library()
{
    return {Make("Acetic acid", "CH3COOH", 4.75, "organic"), Make("Ammonia", "NH3", 9.25, "bases"),
            Make("Boric acid", "H3BO3", 9.24, ""), Make("Calcium hydroxide", "Ca(OH)2", 12.3, "bases"),
            Make("Sodium chloride", "NaCl", 0.0, "salts")};
}

class CompoundLibraryFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CreateTempFileName also creates the file, so the path exists, empty, before a test
        // writes to it.
        m_path = wxFileName::CreateTempFileName("vxcf").utf8_string();
        ASSERT_FALSE(m_path.empty());
    }
    void TearDown() override { wxRemoveFile(wxString::FromUTF8(m_path)); }

    std::string ReadFile() const
    {
        // Read as binary, so that two states of the archive can be compared byte for byte.
        std::ifstream in(m_path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const std::string& bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    CompoundLibraryReadResult Read(std::vector<std::unique_ptr<wxXmlDocument>>& documents) const
    {
        wxFileInputStream in(wxString::FromUTF8(m_path));
        // "compounds" is the stem of the entry names: the data is looked for in compounds1.dat and
        // so on.
        return ReadCompoundLibrary("compounds", in, documents);
    }

    std::string m_path;
};

TEST_F(CompoundLibraryFile, ExportWritesTheChosenCompoundsInOrderAndReadsBack)
{
    // Copied into a string, because the text setlocale returns may be overwritten by the next
    // call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // the pKa must still use a point
    // The order of the positions is the order in the file: 3, calcium hydroxide, comes before 1,
    // ammonia.
    ASSERT_EQ(WriteCompoundLibrary({3, 1}, Library(), m_path), "");
    std::setlocale(LC_NUMERIC, saved.c_str());

    // Exactly the data entry and its checksum, in this order.
    {
        wxFileInputStream file(wxString::FromUTF8(m_path));
        wxZipInputStream zip(file);
        std::vector<std::string> names;
        // GetNextEntry hands over ownership of the entry and gives null after the last one, which
        // ends the loop.
        for (std::unique_ptr<wxZipEntry> e(zip.GetNextEntry()); e; e.reset(zip.GetNextEntry()))
            names.push_back(e->GetName().utf8_string());
        EXPECT_EQ(names, (std::vector<std::string>{"compounds1.dat", "checksum1.dat"}));
    }

    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    const auto result = Read(documents);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(documents.size(), 1u);
    wxXmlNode* root = documents[0]->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "compounds");
    wxXmlNode* first = root->GetChildren();
    ASSERT_NE(first, nullptr);
    // Sixteen digits after the point make 17 significant ones, enough to read back the same
    // double. 12.3 has no exact binary form, hence the 1 at the end.
    EXPECT_EQ(first->GetAttribute("pka"), "1.2300000000000001e+01");
    EXPECT_EQ(first->GetAttribute("valency"), "2");

    const auto imported = CompoundsImporter::Import(root);
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].name, "Calcium hydroxide");
    EXPECT_EQ(imported[0].formula, "Ca(OH)2");
    EXPECT_DOUBLE_EQ(imported[0].pka, 12.3);
    // The exported compound had row id 10; an imported one has -1, as it has no row yet.
    EXPECT_EQ(imported[0].rowid, -1);
    EXPECT_EQ(imported[0].oxidationNrCommon, -1);
    EXPECT_EQ(imported[0].conjugate, 4);
    EXPECT_EQ(imported[0].ionicCharge, 1);
    EXPECT_EQ(imported[0].category, "bases");
    EXPECT_EQ(imported[0].baseElement, "C");
    EXPECT_EQ(imported[1].name, "Ammonia");
    EXPECT_DOUBLE_EQ(imported[1].pka, 9.25);
}

// A name pasted with a character no XML document can hold is exported without it: the library
// reads back, its other names as they were.
TEST_F(CompoundLibraryFile, ANameHoldingACharacterXmlCannotHoldIsExportedWithoutIt)
{
    std::vector<DBObjects::Compound> library = Library();
    // A hex escape in a string literal runs on over each hex digit that follows. Here it ends at
    // the space and the closing quote, and below at the l, which is no hex digit.
    library[0].name = "Acetic\x01 acid\x1F";
    library[4].category = "sa\x0Blts";
    ASSERT_EQ(WriteCompoundLibrary({0, 4}, library, m_path), "");
    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    const auto result = Read(documents);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(documents.size(), 1u);
    const auto imported = CompoundsImporter::Import(documents[0]->GetRoot());
    ASSERT_EQ(imported.size(), 2u);
    EXPECT_EQ(imported[0].name, "Acetic acid");
    EXPECT_EQ(imported[1].name, "Sodium chloride");
    EXPECT_EQ(imported[1].category, "salts");
}

// An export over an earlier library replaces it only when written whole: a full disk, or a
// program killed on the way, leaves the earlier archive as it was (still a valid archive), and the
// message names the file and the cause.
TEST_F(CompoundLibraryFile, AnExportThatFailsKeepsTheEarlierLibrary)
{
    ASSERT_EQ(WriteCompoundLibrary({0, 1}, Library(), m_path), "");
    const std::string before = ReadFile();
    // Has the unzip program test the archive, so the verdict does not depend on the reader under
    // test; exit code 0 means intact.
    const auto valid = [&] { return std::system(("unzip -tqq '" + m_path + "' >/dev/null 2>&1").c_str()) == 0; };
    ASSERT_TRUE(valid());

    ReplacingFile::SimulateFullDiskForTesting(200);
    // Five compounds over an archive of two: had any of it reached the target, the comparison with
    // the earlier bytes would show it.
    const std::string message = WriteCompoundLibrary({0, 1, 2, 3, 4}, Library(), m_path);
    // Switched back right after the one write, so that the simulated full disk does not touch the
    // exports that follow.
    ReplacingFile::SimulateFullDiskForTesting(-1);
    EXPECT_EQ(message, "Couldn't open file to write: " + m_path + "\nThe disk is full.");
    EXPECT_EQ(ReadFile(), before);
    EXPECT_TRUE(valid());

    EXPECT_TRUE(ReplacingFile::RunKilledPartWayForTesting(200, [&] { WriteCompoundLibrary({0, 1, 2, 3, 4}, Library(), m_path); }));
    EXPECT_EQ(ReadFile(), before);
    EXPECT_TRUE(valid());
    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    EXPECT_TRUE(Read(documents).ok);
    // What the killed writer left beside it.
    const wxFileName target(wxString::FromUTF8(m_path));
    wxArrayString left;
    // The leftovers are named after the target with a dot in front, so they are found only with
    // wxDIR_HIDDEN. TearDown removes just m_path and would leave them behind.
    wxDir::GetAllFiles(target.GetPath(), &left, "." + target.GetFullName() + ".*", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& name : left)
        wxRemoveFile(name);
}

TEST_F(CompoundLibraryFile, PkaIsWrittenInExponentNotation)
{
    // The library has positions 0 to 4, so 7 is passed over and one element remains.
    const auto document = BuildCompoundsDocument({0, 7}, Library());
    wxXmlNode* element = document->GetRoot()->GetChildren();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetAttribute("pka"), "4.7500000000000000e+00");
    EXPECT_EQ(element->GetNext(), nullptr); // position 7 does not exist
}

TEST_F(CompoundLibraryFile, TamperedDocumentIsRejected)
{
    ASSERT_EQ(WriteCompoundLibrary({0, 1, 2}, Library(), m_path), "");
    // Rewrite the archive with one byte of the document changed and the old checksum kept.
    std::string document, checksum;
    {
        wxFileInputStream file(wxString::FromUTF8(m_path));
        wxZipInputStream zip(file);
        for (std::unique_ptr<wxZipEntry> e(zip.GetNextEntry()); e; e.reset(zip.GetNextEntry()))
        {
            std::string bytes;
            char buffer[4096];
            do
            {
                // LastRead gives the number of bytes of the latest Read. The loop ends when it is
                // 0, and that last append adds nothing.
                zip.Read(buffer, sizeof buffer);
                bytes.append(buffer, zip.LastRead());
            } while (zip.LastRead() > 0);
            (e->GetName() == "compounds1.dat" ? document : checksum) = bytes;
        }
    }
    // Shows that the stored checksum is the one of these bytes, so the refusal below can come only
    // from the changed byte.
    ASSERT_EQ(CompoundLibraryChecksum(document), checksum);
    const auto pos = document.find("Acetic");
    ASSERT_NE(pos, std::string::npos);
    // "Acetic" becomes "acetic": the length is the same and the XML still well-formed, so nothing
    // but the checksum can give the change away.
    document[pos] = 'a';
    {
        wxFileOutputStream file(wxString::FromUTF8(m_path));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("compounds1.dat");
        zip.Write(document.data(), document.size());
        zip.PutNextEntry("checksum1.dat");
        zip.Write(checksum.data(), checksum.size());
        zip.Close();
    }
    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    const auto result = Read(documents);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Checksum wrong");
    EXPECT_TRUE(documents.empty());
}

TEST_F(CompoundLibraryFile, BrokenArchivesAreRejected)
{
    std::vector<std::unique_ptr<wxXmlDocument>> documents;
    WriteFile("this is not a zip archive");
    EXPECT_EQ(Read(documents).error, "No entries found");

    {
        // The block closes the file before Read opens it. An archive without entries gets the same
        // message as a file that is no archive.
        wxFileOutputStream file(wxString::FromUTF8(m_path));
        wxZipOutputStream zip(file);
        zip.Close();
    }
    EXPECT_EQ(Read(documents).error, "No entries found");

    {
        wxFileOutputStream file(wxString::FromUTF8(m_path));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("compounds1.dat");
        // 12 is the length of "<compounds/>". The entry is readable but has no checksum beside it,
        // which is a fault of structure and not a wrong checksum.
        zip.Write("<compounds/>", 12);
        zip.Close();
    }
    EXPECT_EQ(Read(documents).error, "File structure wrong");
    EXPECT_TRUE(documents.empty());

    // A document with a valid checksum that is not well-formed XML is refused, never handed on
    // without a root.
    for (const std::string text : {"<compounds><compound name=\"x\"></compounds>", "", "not xml at all"})
    {
        {
            wxFileOutputStream file(wxString::FromUTF8(m_path));
            wxZipOutputStream zip(file);
            zip.PutNextEntry("compounds1.dat");
            zip.Write(text.data(), text.size());
            // Computed from the broken text itself, so the checksum matches and the refusal has to
            // come from parsing.
            const std::string sum = CompoundLibraryChecksum(text);
            zip.PutNextEntry("checksum1.dat");
            zip.Write(sum.data(), sum.size());
            zip.Close();
        }
        const auto result = Read(documents);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        EXPECT_TRUE(documents.empty()) << text;
    }
}

TEST(CompoundLibraryChecksums, NumberedEntriesAreComparedInTurn)
{
    const std::string a = "<compounds/>";
    const std::string b = "<compounds><compound name=\"x\"/></compounds>";
    std::vector<CompoundLibraryEntry> data{{"compounds1.dat", a}, {"compounds2.dat", b}};
    std::vector<CompoundLibraryEntry> sums{{"checksum1.dat", CompoundLibraryChecksum(a)},
                                           {"checksum2.dat", CompoundLibraryChecksum(b)}};
    EXPECT_TRUE(VerifyCompoundLibraryChecksums("compounds", data, sums));
    // A genuine checksum, but of the first document: each entry is compared with its own, and one
    // that fits another entry does not count.
    sums[1].bytes = CompoundLibraryChecksum(a);
    EXPECT_FALSE(VerifyCompoundLibraryChecksums("compounds", data, sums));
    sums[1].name = "checksum3.dat";
    EXPECT_FALSE(VerifyCompoundLibraryChecksums("compounds", data, sums));
    EXPECT_EQ(CompoundLibraryChecksum(a).size(), 32u);

    // Entries numbered from elsewhere than 1 are checked all the same.
    std::vector<CompoundLibraryEntry> later{{"compounds5.dat", a}, {"compounds6.dat", b}};
    std::vector<CompoundLibraryEntry> laterSums{{"checksum5.dat", CompoundLibraryChecksum(a)},
                                                {"checksum6.dat", CompoundLibraryChecksum(b)}};
    EXPECT_TRUE(VerifyCompoundLibraryChecksums("compounds", later, laterSums));
    laterSums[1].bytes = "00000000000000000000000000000000";
    EXPECT_FALSE(VerifyCompoundLibraryChecksums("compounds", later, laterSums));
    // The bytes are right for b this time and only the number differs, so 7 not matching
    // compounds6.dat is enough for a refusal.
    laterSums[1] = {"checksum7.dat", CompoundLibraryChecksum(b)};
    EXPECT_FALSE(VerifyCompoundLibraryChecksums("compounds", later, laterSums));
    // The number is the one in the entry's name; a number that no entry has gives the end
    // iterator.
    EXPECT_EQ(FindNumberedEntry("compounds", data, 2)->bytes, b);
    EXPECT_EQ(FindNumberedEntry("compounds", data, 3), data.end());
}

// What one import did: the duplicates shown to the resolver, and the compounds handed over for
// storing, in that order of storing.
struct ImportRun
{
    std::vector<CompoundDuplicate> offered;
    std::vector<DBObjects::Compound> stored;
};

// Imports into a fresh Library(). The resolver records what it was offered and gives the fixed
// answer, in place of a user at a dialog.
ImportRun RunImport(const std::vector<DBObjects::Compound>& incoming, const std::vector<int>& chosen,
                    CompoundDuplicateResolution resolution)
{
    ImportRun run;
    ImportChosenCompounds(
        incoming, chosen, Library(),
        [&](const std::vector<CompoundDuplicate>& d)
        {
            run.offered = d;
            return resolution;
        },
        [&](const DBObjects::Compound& c) { run.stored.push_back(c); });
    return run;
}

TEST(CompoundImport, DuplicatesAreResolvedByTheUser)
{
    auto incoming = Library();
    incoming[1].pka = 9.3;         // same name and formula as the library: a duplicate
    incoming[4].formula = "NaCl2"; // same name, other formula: no duplicate
    // The compounds at 0, 2 and 3 equal those of the library but are not chosen, so ammonia is the
    // one duplicate offered.
    const std::vector<int> chosen{1, 4};

    const ImportRun skip = RunImport(incoming, chosen, {false, false, 0, {0}});
    ASSERT_EQ(skip.offered.size(), 1u);
    EXPECT_EQ(skip.offered[0].incoming.pka, 9.3);
    EXPECT_EQ(skip.offered[0].existing.pka, 9.25);
    // Ammonia's position in the library, not its place in chosen, which would be 0.
    EXPECT_EQ(skip.offered[0].index, 1);
    ASSERT_EQ(skip.stored.size(), 1u);
    // Leaving out the duplicate does not affect the other chosen compound, which is stored as it
    // is.
    EXPECT_EQ(skip.stored[0].formula, "NaCl2");

    const ImportRun replace = RunImport(incoming, chosen, {false, false, 0, {1}});
    ASSERT_EQ(replace.stored.size(), 2u);
    // Ammonia was chosen first but is stored second: compounds without a conflict go first, the
    // resolved duplicates after them.
    EXPECT_EQ(replace.stored[1].name, "Ammonia");
    EXPECT_EQ(replace.stored[1].pka, 9.3);

    const ImportRun both = RunImport(incoming, chosen, {false, true, 2, {}});
    ASSERT_EQ(both.stored.size(), 2u);
    // Kept beside the existing compound, the incoming one gets a suffix so that the two names
    // differ.
    EXPECT_EQ(both.stored[1].name, "Ammonia (imported)");

    // Cancelling also drops the compound that had no conflict, so nothing may be stored before the
    // resolver has answered.
    const ImportRun cancelled = RunImport(incoming, chosen, {true, false, 0, {}});
    EXPECT_TRUE(cancelled.stored.empty());
}

} // namespace
