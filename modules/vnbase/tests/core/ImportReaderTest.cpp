// The exchange-file reader of the import dialog: entry pairing, checksum rules and the entries
// whose documents cannot be loaded.
#include <vnbase/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Digest(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

std::string Zip(const Entries& entries)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        for (const auto& [name, bytes] : entries) {
            zip.PutNextEntry(name);
            zip.Write(bytes.data(), bytes.size());
        }
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string Document(const std::string& title)
{
    return "<?xml version=\"1.0\"?><zuvuvuz2><metaproject title=\"" + title + "\"/></zuvuvuz2>";
}

struct Outcome {
    bool ok = false;
    wxString error;
    std::vector<wxString> titles;
    std::vector<wxString> broken;
};

// The title of a document is its metaproject's title attribute; "broken" has none.
Outcome Read(const std::string& archive)
{
    Outcome outcome;
    wxMemoryInputStream stream(archive.data(), archive.size());
    std::vector<ImportProjectEntry> entries;
    outcome.ok = ReadProjects(
        "project", stream,
        [](const wxXmlDocument& doc) -> std::pair<wxString, wxString> {
            const wxXmlNode* meta = doc.GetRoot() ? doc.GetRoot()->GetChildren() : nullptr;
            const wxString title = meta ? meta->GetAttribute("title") : wxString();
            return {title == "broken" ? wxString() : title, "cannot be loaded"};
        },
        [&](const wxString& entry, const wxString&) { outcome.broken.push_back(entry); }, entries, outcome.error);
    for (const auto& e : entries)
        outcome.titles.push_back(e.title);
    return outcome;
}
} // namespace

TEST(ImportReader, ChecksumAndStructureRules)
{
    const std::string a = Document("A"), b = Document("B");
    std::string upper = Digest(b);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        Entries entries;
        bool ok;
        const char* error;
        std::vector<wxString> titles;
    };
    const std::vector<Case> cases = {
        {"single form", {{"project.dat", a}, {"checksum.dat", Digest(a)}}, true, "", {"A"}},
        {"numbered form", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b}, {"checksum2.dat", Digest(b)}},
         true, "", {"A", "B"}},
        {"a checksum entry missing", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b}},
         false, "File structure wrong", {}},
        {"a wrong digit", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b}, {"checksum2.dat", Digest(a)}},
         false, "Checksum wrong", {}},
        {"capital digits", {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", b}, {"checksum2.dat", upper}},
         false, "Checksum wrong", {}},
        // The checksum entry holds the digest and nothing else.
        {"a line feed after the checksum", {{"project.dat", a}, {"checksum.dat", Digest(a) + "\n"}}, false, "Checksum wrong", {}},
        {"a second word after the checksum", {{"project.dat", a}, {"checksum.dat", "0 " + Digest(a)}}, false,
         "Checksum wrong", {}},
        {"numbers 1 and 3: 3 is verified as well",
         {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project3.dat", b}, {"checksum3.dat", "0"}}, false,
         "Checksum wrong", {}},
        {"numbers 1 and 3, both right",
         {{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project3.dat", b}, {"checksum3.dat", Digest(b)}}, true, "",
         {"A", "B"}},
        {"no archive", {}, false, "No entries found", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = Read(c.entries.empty() ? std::string("not a zip") : Zip(c.entries));
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.titles, c.titles);
    }
}

TEST(ImportReader, DamagedDocumentIsNamedAndTheOthersAreListed)
{
    const std::string a = Document("A"), broken = Document("broken"), c = "<not xml";
    const Outcome outcome = Read(Zip({{"project1.dat", a}, {"checksum1.dat", Digest(a)}, {"project2.dat", broken},
                                      {"checksum2.dat", Digest(broken)}, {"project3.dat", c}, {"checksum3.dat", Digest(c)}}));
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.titles, std::vector<wxString>{"A"});
    EXPECT_EQ(outcome.broken, (std::vector<wxString>{"project2.dat", "project3.dat"}));
}
