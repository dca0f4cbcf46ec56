// What an import stores and an export writes, byte for byte, and the program's own form of a
// project file against the XML reader: both import the same and refuse with the same message.
#include "OutsideInputSupport.h"

namespace {

using namespace storage_test;
using namespace outside_input;
namespace fs = std::filesystem;

} // namespace

namespace {

// The values of the details that differ at every import (the time it was stored, the identity it
// was given) are blanked; everything else of a text stays as it is.
std::string WithoutVolatileValues(std::string text)
{
    for (const char* name : {"name=\"mod.date\"", "name=\"prj.uuid\""}) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const std::size_t value = text.find("value=\"", at);
            const std::size_t end = value == std::string::npos ? value : text.find('"', value + 7);
            const std::size_t close = text.find('>', at);
            if (end == std::string::npos || value > close)
                continue;
            text.replace(value + 7, end - value - 7, "-");
        }
    }
    return text;
}

std::string Inflated(const char* data, std::size_t size)
{
    wxMemoryInputStream compressed(data, size);
    wxZlibInputStream zlib(compressed, wxZLIB_AUTO);
    std::string text;
    char buffer[65536];
    while (zlib.CanRead() && !zlib.Eof()) {
        zlib.Read(buffer, sizeof buffer);
        text.append(buffer, zlib.LastRead());
        if (zlib.LastRead() == 0)
            break;
    }
    return text;
}

// One line per stored document: what it is and the digest of its text; `items` (when given)
// gets the stored combined projects.
std::vector<std::string> StoredDigests(std::vector<exchange::ExportItem>* items = nullptr)
{
    std::vector<std::string> lines;
    for (int pid = 1; pid < ProjectDatabase::GetNextMetaProjectId(); ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        std::uint32_t size = 0;
        const std::shared_ptr<char> data = ProjectDatabase::GetMetaProjectData(pid, size);
        const std::string text = Inflated(data.get(), size);
        lines.push_back("combined " + std::to_string(pid) + " " + Digest(WithoutVolatileValues(text)));
        if (items)
            items->push_back({pid, wxString::Format("%d", pid)});
    }
    for (int id = 1; id < ProjectDatabase::GetNextProjectId(); ++id) {
        if (!ProjectDatabase::ProjectIdExists(id))
            continue;
        std::uint32_t size = 0;
        const std::shared_ptr<char> data = ProjectDatabase::GetProjectData(id, size);
        const std::string text = Inflated(data.get(), size);
        lines.push_back("step " + std::to_string(id) + " " + Digest(WithoutVolatileValues(text)));
    }
    return lines;
}

// One line per stored document and per exported entry: what it is and the digest of its text.
std::vector<std::string> StoredAndExportedDigests(const fs::path& exported)
{
    std::vector<exchange::ExportItem> items;
    std::vector<std::string> lines = StoredDigests(&items);
    wxString failed;
    EXPECT_TRUE(exchange::SaveProjectsToFile(items, exported.string(), failed, LoggerRef())) << failed;
    wxFFileInputStream file(exported.string(), "rb");
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    EXPECT_TRUE(bounded_input::ReadArchive(file, [](const wxString&) { return true; }, entries, error)) << error;
    for (const auto& entry : entries) {
        if (entry.name.StartsWith("checksum"))
            continue;
        // The checksum entry holds the digest of the entry's very bytes.
        const auto sum = std::find_if(entries.begin(), entries.end(), [&](const bounded_input::ArchiveEntry& e) {
            return e.name == "checksum" + entry.name.Mid(7);
        });
        EXPECT_TRUE(sum != entries.end() && sum->bytes == Digest(entry.bytes)) << entry.name;
        lines.push_back("exported " + entry.name.utf8_string() + " " + Digest(WithoutVolatileValues(entry.bytes)));
    }
    return lines;
}

} // namespace

// The shipped sample projects and one of texts that need escaping, imported through the dialog
// and exported again: what the database holds and what the exchange file holds are, byte for
// byte (but for the time stored and the identity given), what the program stored and wrote
// before its writers were made faster. The digests were recorded with the former writers.
TEST(OutsideInput, TheImportStoresAndTheExportWritesTheSameBytesAsBefore)
{
    OpenCatalogue();
    FreshProjectDatabase("same_bytes");
    const fs::path samples = fs::path(VN_SOURCE_DIR) / "data" / "sql" / "content" / "130_samples.vxf";
    const std::string special = Replaced(ExportedDocument("S-1"), "value=\"Imported\"",
                                         "value=\"Wasser &amp; &lt;Salz&gt; &quot;\xC3\xA4\xE2\x82\xAC&quot;&#xA;zwei\"");
    const fs::path crafted = WriteZip("same_bytes", {{"project1.dat", special}, {"checksum1.dat", Digest(special)}});
    Dialog dialog;
    dialog->SetFiles({wxString(samples.string()), wxString(crafted.string())});
    ASSERT_GE(dialog->GetEntries().size(), 2u) << dialog.LoadErrors();
    dialog.Press(wxID_YESTOALL);
    dialog.Press(wxID_OK);
    EXPECT_EQ(dialog->GetImportedCount(), static_cast<int>(dialog->GetEntries().size()))
        << dialog->GetLog()->GetValue();
    const fs::path exported = fs::temp_directory_path() / ("vn_outside_same_bytes_" + std::to_string(::getpid()) + ".vxf");
    const std::vector<std::string> lines = StoredAndExportedDigests(exported);
    fs::remove(exported);
    fs::remove(crafted);

    const fs::path recorded = fs::path(VN_TEST_SOURCE_DIR) / "data" / "StoredAndExportedDigests.txt";
    if (const char* record = std::getenv("VN_RECORD_STORED_DIGESTS"); record && *record) {
        fs::create_directories(recorded.parent_path());
        std::ofstream out(recorded);
        for (const std::string& line : lines)
            out << line << "\n";
        GTEST_SKIP() << "recorded " << recorded;
    }
    std::ifstream in(recorded);
    ASSERT_TRUE(in.good()) << recorded;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            expected.push_back(line);
    EXPECT_EQ(lines, expected);
}

namespace {

// The shipped closed-circuit sample project's entry, as the export wrote it.
std::string ClosedCircuitSample()
{
    const fs::path samples = fs::path(VN_SOURCE_DIR) / "data" / "sql" / "content" / "130_samples.vxf";
    wxFFileInputStream file(samples.string(), "rb");
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    bounded_input::ReadArchive(file, [](const wxString& name) { return name == "project7.dat"; }, entries, error);
    return entries.empty() ? std::string() : entries.front().bytes;
}

// The tag of the first detail with its attributes in the opposite order.
std::string FirstDetailReordered(std::string text)
{
    const std::size_t start = text.find("<detail ");
    const std::size_t end = text.find("/>", start);
    if (start == std::string::npos || end == std::string::npos)
        return text;
    std::vector<std::string> attributes;
    for (std::size_t at = start + 8; at < end;) {
        const std::size_t close = text.find('"', text.find('"', at) + 1);
        attributes.push_back(text.substr(at, close + 1 - at));
        at = close + 1;
        while (at < end && text[at] == ' ')
            ++at;
    }
    std::string tag = "<detail";
    for (auto a = attributes.rbegin(); a != attributes.rend(); ++a)
        tag += " " + *a;
    return text.replace(start, end - start, tag);
}

// The tag of the first detail with its values in single quotes.
std::string FirstDetailSingleQuoted(std::string text)
{
    const std::size_t start = text.find("<detail ");
    const std::size_t end = text.find("/>", start);
    for (std::size_t at = start; start != std::string::npos && at < end; ++at)
        if (text[at] == '"')
            text[at] = '\'';
    return text;
}

// Every run of blanks between two tags made a single tab.
std::string Unindented(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && at > 0 && text[at - 1] == '>') {
            while (at + 1 < text.size() && (text[at + 1] == ' ' || text[at + 1] == '\n'))
                ++at;
            out += '\t';
            continue;
        }
        out += text[at];
    }
    return out;
}

std::string FirstNumberMadeNone(std::string text)
{
    const std::size_t detail = text.find("type=\"double\" unit=");
    const std::size_t value = text.find("value=\"", detail);
    const std::size_t end = text.find('"', value + 7);
    if (detail == std::string::npos || value == std::string::npos || end == std::string::npos)
        return text;
    return text.replace(value + 7, end - value - 7, "nan");
}

// The document with its one step followed by `steps - 1` copies of it, each the successor of
// the one before on the product side.
// The document's one step followed by a copy of it as the step's waste water.
std::string WithWasteWater(const std::string& text)
{
    const std::size_t open = text.find("<project id="), close = text.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return text;
    const std::string step = text.substr(open, close - open) + "</project>";
    return Replaced(text, "</structure>", "<wastewater>" + step + "</wastewater></structure>");
}

std::string Chained(const std::string& text, int steps)
{
    const std::size_t open = text.find("<project id="), close = text.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return text;
    const std::string step = text.substr(open, close - open) + "</project>";
    std::string chain = step;
    for (int k = 1; k < steps; ++k)
        chain += "<productwater>" + step;
    for (int k = 1; k < steps; ++k)
        chain += "</productwater>";
    return text.substr(0, open) + chain + text.substr(close + std::string("</project>").size());
}

// What an import of the text stored (the digests of its documents) and the messages it gave.
std::vector<std::string> ImportedAs(const std::string& text)
{
    FreshProjectDatabase("own_form");
    const fs::path file = WriteZip("own_form", {{"project1.dat", text}, {"checksum1.dat", Digest(text)}});
    const exchange::ImportResult result =
        exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    fs::remove(file);
    std::vector<std::string> lines = StoredDigests();
    lines.push_back("imported " + std::to_string(result.imported));
    for (const wxString& error : result.errors)
        lines.push_back("error " + error.utf8_string());
    return lines;
}

} // namespace

// A text in the program's own written form is imported without the XML reader. Whatever form a
// text has, its import stores what the XML reader's reading of the same text stores (a comment
// behind the document's end leaves the text to that reader), byte for byte but for the time
// stored and the identity given, and a refused one is refused with the same message.
TEST(OutsideInput, TheOwnFormAndTheXmlReaderImportTheSameAndRefuseWithTheSameMessage)
{
    OpenCatalogue();
    FreshProjectDatabase("own_form");
    const std::string sample = ClosedCircuitSample();
    ASSERT_FALSE(sample.empty());
    const std::string small = ExportedDocument("O-1");
    struct Case {
        const char* what;
        std::string text;
        bool ownForm;  // read without the XML reader
        bool imported;
    };
    const std::vector<Case> cases = {
        {"the closed-circuit sample as written", sample, true, true},
        {"a small project as written", small, true, true},
        {"character references in a value", Replaced(small, "value=\"Imported\"", "value=\"&#73;mp&#x6F;rted &amp; &lt;&gt;\""), true, true},
        {"other blanks between the tags", Unindented(sample), true, true},
        {"attributes reordered", FirstDetailReordered(sample), false, true},
        {"a value in single quotes", FirstDetailSingleQuoted(sample), false, true},
        {"a comment", Replaced(sample, "<structure>", "<structure><!-- the steps -->"), false, true},
        {"a CDATA section", Replaced(sample, "<structure>", "<structure><![CDATA[<steps>]]>"), false, true},
        {"a number that is none", FirstNumberMadeNone(sample), true, false},
        {"another document type", Replaced(Replaced(small, "<zuvuvuz2>", "<other>"), "</zuvuvuz2>", "</other>"), true, false},
        {"an empty successor", Replaced(small, "</structure>", "<productwater/></structure>"), true, false},
        {"more steps than a project takes", Chained(small, 40), true, false},
        {"a chain of steps", Chained(small, 5), true, true},
        {"a waste-water step", WithWasteWater(small), true, true},
        {"a step written as an empty element", Replaced(small, "<structure>", "<structure><project id=\"0\"/>"), true,
         true},
        {"a closing tag with a blank", Replaced(small, "</project>", "</project >"), true, true},
        {"broken text", sample.substr(0, sample.size() / 2), false, false},
        {"an unclosed tag", Replaced(small, "</structure>", "</structur>"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string byReader = c.text + "<!-- read by the XML reader -->\n";
        EXPECT_EQ(xmltext::ReadWrittenDocument(std::make_shared<const std::string>(c.text)) != nullptr, c.ownForm);
        ASSERT_EQ(xmltext::ReadWrittenDocument(std::make_shared<const std::string>(byReader)), nullptr);
        const std::vector<std::string> own = ImportedAs(c.text);
        EXPECT_EQ(own, ImportedAs(byReader));
        EXPECT_EQ(own.back() == "imported 1", c.imported) << own.back();
    }
}
