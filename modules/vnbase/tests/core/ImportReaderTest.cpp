// The exchange-file reader of the import dialog: entry pairing, checksum rules and the entries
// whose documents cannot be loaded.
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/DetailList.h>
#include <vnproject/ProjectData.h>
#include <vnproject/ProjectDataGroup.h>

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <stdexcept>
#include <memory>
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

// The digest worked out beside the reading of the text is the digest of the text, and a failure
// of the reading still comes through once both are done.
TEST(ImportReader, TheDigestBesideTheReadingIsTheTextsDigest)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{70000}, std::size_t{3} << 20})
    {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        int runs = 0;
        EXPECT_EQ(exchange::ProjectDigestWhile(bytes, [&] { ++runs; }), exchange::ProjectDigest(bytes));
        EXPECT_EQ(runs, 1);
        EXPECT_THROW(exchange::ProjectDigestWhile(bytes, [] { throw std::runtime_error("unreadable"); }),
                     std::runtime_error);
    }
}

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

// The catalogue and a project database, as the project tests of this program open them.
void OpenDatabases();

namespace {
// A combined project of one reverse-osmosis step with the given number, and `inside` in the
// step's details.
std::string Combined(const std::string& number, const std::string& inside = "")
{
    return "<?xml version=\"1.0\"?><zuvuvuz2><metaproject id=\"0\"><details>"
           "<detail class=\"project\" name=\"prj.no\" type=\"string\" unit=\"\" value=\"" +
           number +
           "\" rangeflag=\"0\"/></details><structure><project id=\"0\"><details>"
           "<detail class=\"project\" name=\"mtype\" type=\"string\" unit=\"\" value=\"RO\" rangeflag=\"0\"/>" +
           inside + "</details></project></structure></metaproject></zuvuvuz2>";
}

struct Listing {
    bool ok = false;
    std::vector<ImportProjectEntry> entries;
    std::vector<std::pair<wxString, wxString>> broken; // entry, failure
};

// The listing as the dialog lists a file it can open again: with each project built in the same
// reading, or (without) with its general data read alone.
Listing List(const std::string& archive, bool buildWhileListing)
{
    Listing listing;
    wxMemoryInputStream stream(archive.data(), archive.size());
    wxString error;
    listing.ok = ReadProjects(
        "project", stream,
        [](const wxXmlDocument& header) {
            MetaProject project{LoggerRef()};
            return ListTitle(project, header);
        },
        [&](const wxString& entry, const wxString& failure) { listing.broken.emplace_back(entry, failure); },
        listing.entries, error, false,
        buildWhileListing ? std::function<std::unique_ptr<MetaProject>()>(
                                [] { return std::make_unique<MetaProject>(LoggerRef()); })
                          : std::function<std::unique_ptr<MetaProject>()>());
    return listing;
}

Entries WithChecksums(const std::vector<std::string>& documents)
{
    Entries entries;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        entries.emplace_back("project" + std::to_string(i + 1) + ".dat", documents[i]);
        entries.emplace_back("checksum" + std::to_string(i + 1) + ".dat", Digest(documents[i]));
    }
    return entries;
}
} // namespace

// Listing a file while building its projects lists and refuses exactly what reading the general
// data alone does, with the same titles and failure texts.
TEST(ImportReader, BuildingWhileListingListsAndRefusesAsTheHeaderReadingDoes)
{
    OpenDatabases();
    const std::vector<std::string> documents = {
        Combined("B-1"),
        Combined("B-2", "<detail class=\"ro\" name=\"x\" type=\"double\" unit=\"\" value=\"nan\" rangeflag=\"0\"/>"),
        Combined("B-3").substr(0, 150),
        "<?xml version=\"1.0\"?><other/>",
        // The general data not first: the header reading sees the details group all the same.
        "<?xml version=\"1.0\"?><zuvuvuz2><metaproject id=\"0\"><!-- c --><structure/><details>"
        "<detail class=\"project\" name=\"prj.no\" type=\"string\" unit=\"\" value=\"B-5\" rangeflag=\"0\"/>"
        "</details></metaproject><second/></zuvuvuz2>",
        "<?xml version=\"1.0\"?><zuvuvuz2><metaproject><details/></metaproject></zuvuvuz2>",
        Combined("B-7"),
    };
    const std::string archive = Zip(WithChecksums(documents));
    const Listing once = List(archive, true), alone = List(archive, false);
    ASSERT_TRUE(once.ok);
    ASSERT_TRUE(alone.ok);
    EXPECT_EQ(once.broken, alone.broken);
    ASSERT_EQ(once.entries.size(), alone.entries.size());
    for (std::size_t i = 0; i < once.entries.size(); ++i) {
        EXPECT_EQ(once.entries[i].title, alone.entries[i].title);
        EXPECT_EQ(once.entries[i].entryName, alone.entries[i].entryName);
    }
    EXPECT_GE(once.broken.size(), 3u);
    // One built project is held, the last listed one's; the header reading holds none.
    ASSERT_FALSE(once.entries.empty());
    for (std::size_t i = 0; i + 1 < once.entries.size(); ++i)
        EXPECT_FALSE(once.entries[i].built) << i;
    EXPECT_TRUE(once.entries.back().built);
    for (const auto& entry : alone.entries)
        EXPECT_FALSE(entry.built);
}

// The import takes the project built while listing only when it reads the same text again; a
// file changed since (with its own right checksum) is built from what it holds now.
TEST(ImportReader, AProjectBuiltWhileListingIsTakenOnlyForTheSameText)
{
    OpenDatabases();
    const std::string archive = Zip(WithChecksums({Combined("B-1"), Combined("B-2")}));
    auto importOf = [](const std::string& file, const ImportProjectEntry& entry) {
        ListedArchive again(std::make_unique<wxMemoryInputStream>(file.data(), file.size()), "project",
                            {entry.entryName});
        MetaProject project{LoggerRef()};
        const auto [ok, failure] = LoadListedProject(&again, entry, project);
        EXPECT_TRUE(ok) << failure;
        return project.GetProjectNo();
    };
    {
        Listing listing = List(archive, true);
        ASSERT_EQ(listing.entries.size(), 2u);
        ASSERT_TRUE(listing.entries[1].built);
        EXPECT_EQ(importOf(archive, listing.entries[1]), "B-2");
        EXPECT_FALSE(listing.entries[1].built) << "taken, not kept";
        // Asked again, the entry is built from the file.
        EXPECT_EQ(importOf(archive, listing.entries[1]), "B-2");
        EXPECT_EQ(importOf(archive, listing.entries[0]), "B-1");
    }
    {
        Listing listing = List(archive, true);
        ASSERT_EQ(listing.entries.size(), 2u);
        const std::string changed = Zip(WithChecksums({Combined("B-1"), Combined("B-9")}));
        EXPECT_EQ(importOf(changed, listing.entries[1]), "B-9");
    }
    {
        // The project entry as listed, its checksum entry changed since: refused, not taken.
        Listing listing = List(archive, true);
        ASSERT_EQ(listing.entries.size(), 2u);
        Entries entries = WithChecksums({Combined("B-1"), Combined("B-2")});
        entries.back().second = Digest(Combined("B-3"));
        const std::string file = Zip(entries);
        ListedArchive again(std::make_unique<wxMemoryInputStream>(file.data(), file.size()), "project",
                            {listing.entries[1].entryName});
        MetaProject project{LoggerRef()};
        const auto [ok, failure] = LoadListedProject(&again, listing.entries[1], project);
        EXPECT_FALSE(ok);
        EXPECT_EQ(failure, "Checksum error in Zuvuvuz Exchange File");
    }
}

namespace {
// The shipped reverse-osmosis sample's step chained `steps` times on the product side, as an
// export of the largest combined project writes it; `change` may edit the step's text first.
std::string ChainedSample(int steps, const std::function<void(std::string&)>& change = {})
{
    const std::string samples = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream in(samples.data(), samples.size());
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    bounded_input::ReadArchive(in, [](const wxString& name) { return name == "project1.dat"; }, entries, error);
    if (entries.empty())
        return {};
    const std::string& sample = entries.front().bytes;
    const std::size_t open = sample.find("<project id=\"0\">"), close = sample.rfind("</project>");
    if (open == std::string::npos || close == std::string::npos)
        return {};
    std::string step = sample.substr(open, close - open) + "</project>";
    if (change)
        change(step);
    std::string document = sample.substr(0, open) + step;
    for (int k = 1; k < steps; ++k)
        document += "<productwater>" + step;
    for (int k = 1; k < steps; ++k)
        document += "</productwater>";
    return document + sample.substr(close + std::string("</project>").size());
}

// What the project database stores of every step (its compressed document), in walk order,
// and the general data.
std::vector<std::string> StoredDocuments(MetaProject& project)
{
    std::vector<std::string> stored;
    std::function<void(const MetaProject::Step*)> walk = [&](const MetaProject::Step* step) {
        if (!step)
            return;
        wxMemoryOutputStream memory;
        if (step->data)
            step->data->SaveToMemory(memory);
        std::string bytes(memory.GetLength(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        stored.push_back(std::move(bytes));
        // The dates as held (a date read as now holds the day's start, not the moment).
        std::string dates;
        if (step->data)
            for (const auto& [key, detail] : step->data->GetDetails())
                if (detail.IsDate())
                    dates += key.utf8_string() + "=" + detail.GetDateValue().FormatISOCombined().utf8_string() + ";";
        stored.push_back(std::move(dates));
        walk(step->product.get());
        walk(step->waste.get());
    };
    walk(project.GetFirstStep());
    wxXmlNode general(wxXML_ELEMENT_NODE, "general");
    project.GetGeneralData().Save(&general);
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(general));
    wxMemoryOutputStream memory;
    document.Save(memory);
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    stored.push_back(std::move(bytes));
    return stored;
}
} // namespace

// The import builds each step as it is read from the text; what it stores of a 32-step project
// is byte for byte what building the same project from the whole document tree stores, also for
// a step whose module data hold comments, character references, CDATA and blank texts, and for a
// document in another encoding.
TEST(ImportReader, AThirtyTwoStepProjectIsStoredAsTheWholeDocumentGivesIt)
{
    OpenDatabases();
    const auto odd = [](std::string& step) {
        // An unreadable date, a detail twice with two types, a blank number.
        const std::size_t date = step.find("name=\"prj.date\" type=\"date\" unit=\"\" value=\"");
        ASSERT_NE(date, std::string::npos);
        step.replace(date, std::string("name=\"prj.date\" type=\"date\" unit=\"\" value=\"2025-03-01").size(),
                     "name=\"prj.date\" type=\"date\" unit=\"\" value=\"");
        const std::size_t details = step.find("<details>") + std::string("<details>").size();
        step.insert(details, "<detail class=\"x\" name=\"twice\" type=\"double\" unit=\"\" value=\"1.5\" rangeflag=\"1\"/>"
                             "<detail class=\"x\" name=\"twice\" type=\"string\" unit=\"\" value=\"2.25\" rangeflag=\"7\"/>"
                             "<detail class=\"x\" name=\"when\" type=\"date\" unit=\"\" value=\"2024-02-30\" rangeflag=\"0\"/>"
                             "<detail class=\"x\" name=\"blank\" type=\"double\" unit=\"\" value=\" \" rangeflag=\"0\"/>");
        const std::size_t passes = step.find("<passes");
        ASSERT_NE(passes, std::string::npos);
        const std::size_t inside = step.find('>', passes) + 1;
        step.insert(inside, "\n  <!-- a > b -->  <note a=\"x&#x9;y&amp;&lt;\r\n z\">  t &gt; u <![CDATA[ <c> ]]>\r\n</note>"
                            "<?pi x?>  \t\n  <empty/><blank>  \n </blank>");
    };
    // Details as other writers may give them: attributes in another order, missing, more than
    // the six or with other characters, an element name in capitals, a detail read twice, a
    // liquid's details.
    const auto oddDetails = [](std::string& step) {
        const std::size_t details = step.find("<details>") + std::string("<details>").size();
        step.insert(details, "<detail value=\"b\xC3\xA4r\" unit=\"\" rangeflag=\"1\" type=\"string\" name=\"order\" class=\"x\"/>"
                             "<DETAIL class=\"x\" name=\"upper\" type=\"string\" value=\"u\"/>"
                             "<detail class=\"x\" name=\"text\" type=\"string\" unit=\"\" value=\"first\" rangeflag=\"1\"/>"
                             "<detail class=\"x\" name=\"text\" type=\"string\" unit=\"\" value=\"second\" rangeflag=\"-1\"/>"
                             "<detail class=\"x\" note=\"n\" name=\"extra\" type=\"long\" unit=\"s\" value=\"5\" rangeflag=\"0\"/>"
                             "<detail class=\"x\" name=\"gap\" type=\"double\" unit=\"\" value=\"\" rangeflag=\" 1x\"/>");
        const std::size_t end = step.find("</details>", details) + std::string("</details>").size();
        step.insert(end, "<liquids><liquid id=\"7\"><details>"
                         "<detail class=\"l\" name=\"t\" type=\"double\" unit=\"K\" value=\"1.25\" rangeflag=\"0\"/>"
                         "<detail class=\"l\" name=\"t\" type=\"double\" unit=\"K\" value=\"2.5\"/>"
                         "<detail class=\"l\" name=\"s\" type=\"string\" unit=\"\" value=\"\xE2\x82\xAC\"/>"
                         "</details></liquid></liquids>");
    };
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"sample", ChainedSample(32)},
        {"odd module data", ChainedSample(3, odd)},
        {"odd details", ChainedSample(3, oddDetails)},
        {"latin-1", [] {
             std::string text = ChainedSample(2, [](std::string& step) {
                 const std::size_t passes = step.find("<passes");
                 step.insert(step.find('>', passes) + 1, "<note t=\"\xE9t\xE9\">\xE9</note>");
             });
             const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
             if (text.rfind(declaration, 0) == 0)
                 text.replace(0, declaration.size(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
             return text;
         }()},
    };
    for (const auto& [what, text] : documents) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(text.empty());
        MetaProject streamed{LoggerRef()};
        bool unreadable = false;
        const auto [ok, failure] = streamed.LoadFromXmlText(text.data(), text.size(), unreadable);
        ASSERT_TRUE(ok) << failure;
        wxXmlDocument tree;
        wxString problem;
        ASSERT_TRUE(bounded_input::LoadXml(tree, text.data(), text.size(), problem)) << problem;
        MetaProject whole{LoggerRef()};
        const auto [wholeOk, wholeFailure] = whole.LoadFromXmlDocument(tree);
        ASSERT_TRUE(wholeOk) << wholeFailure;
        const std::vector<std::string> a = StoredDocuments(streamed), b = StoredDocuments(whole);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i] == b[i]) << "document " << i;
        if (std::string(what) != "odd details")
            continue;
        // Both readings agree, and on what the details say.
        const MetaProject::Step* step = streamed.GetFirstStep();
        ASSERT_TRUE(step && step->data);
        const DetailList& details = step->data->GetDetails();
        const auto text = [&details](const char* key) {
            const DetailData* d = details.TryGetDetail(key);
            return d ? d->GetValueAsString().utf8_string() + "|" + d->GetUnit().utf8_string() + "|" +
                           std::to_string(d->GetRangeFlag())
                     : std::string("missing");
        };
        EXPECT_EQ(text("x/order"), "b\xC3\xA4r||1");
        EXPECT_EQ(text("x/upper"), "u||0");
        EXPECT_EQ(text("x/text"), "second||-1");
        EXPECT_EQ(text("x/extra"), "5|s|0");
        EXPECT_EQ(text("x/gap"), "|" "|1");
        const LiquidData* liquid = step->data->GetLiquid(7);
        ASSERT_NE(liquid, nullptr);
        const DetailData* t = liquid->GetDetails().TryGetDetail("l/t");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetDoubleValue(), 2.5);
        EXPECT_EQ(t->GetUnit(), "K");
        const DetailData* euro = liquid->GetDetails().TryGetDetail("l/s");
        ASSERT_NE(euro, nullptr);
        EXPECT_EQ(euro->GetStringValue().utf8_string(), "\xE2\x82\xAC");
    }
}

namespace {
std::string Repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// Where the passes of step `step` (from 1) of a chained sample start.
std::size_t PassesOfStep(const std::string& text, int step)
{
    std::size_t at = 0;
    for (int k = 0; k < step && at != std::string::npos; ++k)
        at = text.find("<passes", k == 0 ? 0 : at + 1);
    return at;
}

// The text with `insert` put just inside the passes of step `step`.
std::string InStep(std::string text, int step, const std::string& insert)
{
    const std::size_t at = PassesOfStep(text, step);
    if (at != std::string::npos)
        text.insert(text.find('>', at) + 1, insert);
    return text;
}
} // namespace

// A large project refused part of the way in is refused as the same text read on one thread (a
// byte-order mark ahead keeps it there): the same failure, and the same listing of its entry,
// whether it is built while listed or its general data read alone.
TEST(ImportReader, ALargeProjectRefusedHalfWayIsRefusedAsOnOneThread)
{
    OpenDatabases();
    const std::string sample = ChainedSample(32);
    ASSERT_GT(sample.size(), std::size_t{1} << 20);
    std::string numberFails = sample;
    {
        const std::size_t at = numberFails.find("type=\"double\"", PassesOfStep(numberFails, 17));
        ASSERT_NE(at, std::string::npos);
        const std::size_t value = numberFails.find("value=\"", at) + std::string("value=\"").size();
        numberFails.replace(value, numberFails.find('"', value) - value, "nan");
    }
    std::string bigTag = "<x";
    for (int i = 0; i < 200000; ++i)
        bigTag += " a" + std::to_string(i) + "=\"\"";
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"a number check failing in step 17", numberFails},
        {"bytes that are no UTF-8 in step 20", InStep(sample, 20, "<note>\xC3\x28</note>")},
        {"nesting too deep in step 5", InStep(sample, 5, Repeated("<n>", 300) + Repeated("</n>", 300))},
        {"an oversized empty tag in step 9", InStep(sample, 9, bigTag + "/>")},
        {"cut off two thirds in", sample.substr(0, sample.size() * 2 / 3)},
    };
    std::vector<std::string> texts;
    for (const auto& [what, text] : documents) {
        SCOPED_TRACE(what);
        std::vector<std::pair<bool, wxString>> results;
        for (const std::string& reading : {text, "\xEF\xBB\xBF" + text}) {
            MetaProject project{LoggerRef()};
            bool unreadable = false;
            const auto [ok, failure] = project.LoadFromXmlText(reading.data(), reading.size(), unreadable);
            EXPECT_FALSE(ok);
            results.emplace_back(unreadable, failure);
        }
        EXPECT_EQ(results[0], results[1]) << results[0].second << " / " << results[1].second;
        texts.push_back(text);
    }
    // And in a file, beside a project that is listed.
    texts.push_back(Combined("L-1"));
    const std::string archive = Zip(WithChecksums(texts));
    const Listing once = List(archive, true), alone = List(archive, false);
    ASSERT_TRUE(once.ok);
    ASSERT_TRUE(alone.ok);
    EXPECT_EQ(once.broken, alone.broken);
    EXPECT_EQ(once.broken.size(), documents.size());
    // A large project whose checksum is wrong refuses its file either way.
    Entries wrong = WithChecksums({sample});
    wrong.back().second = Digest(sample + " ");
    EXPECT_FALSE(List(Zip(wrong), true).ok);
    EXPECT_FALSE(List(Zip(wrong), false).ok);
    EXPECT_TRUE(List(Zip(WithChecksums({sample})), true).ok);
}
