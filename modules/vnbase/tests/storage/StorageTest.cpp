// Saves that fail part-way and exchange files built to exhaust or mislead the reader: each is
// refused or undone as a whole, with a message, and leaves the database as it was.

#include "StorageTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/mainwindow/MainFrame.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ZuvuvuzException.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace {

using namespace storage_test;
namespace fs = std::filesystem;

// A step whose save can be made to fail, as a full disk or a lost file would.
class BreakingStep : public Project {
public:
    explicit BreakingStep(std::unique_ptr<ProjectData> data, std::shared_ptr<bool> broken)
        : Project(std::move(data), LoggerRef()), m_broken(std::move(broken))
    {
        SetModuleType(GetProjectData()->GetModuleType());
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
    bool Save() override
    {
        if (*m_broken)
            throw std::runtime_error("disk I/O error");
        return Project::Save();
    }

private:
    std::shared_ptr<bool> m_broken;
};

ModuleProjectHandle BreakingMarkedStep(const std::string& type, long generation, std::shared_ptr<bool> broken)
{
    ModuleProjectHandle plain = MarkedStep(type, generation);
    auto data = std::make_unique<ProjectData>(LoggerRef());
    *data = *plain->GetProjectData();
    data->SetModuleType(wxString::FromUTF8(type));
    return ModuleProjectHandle(new BreakingStep(std::move(data), std::move(broken)), [](Project* p) { delete p; });
}

void Mark(MetaProject& project, long generation)
{
    for (const auto& route : project.GetRoutes())
        project.GetProject(route)->GetProjectData()->GetDetails().TryGetDetail("project/generation")->SetValue(generation);
}

const StoredProject* Only(const Census& census, const std::string& number)
{
    const auto found = census.byNumber.find(number);
    return found == census.byNumber.end() || found->second.size() != 1 ? nullptr : &found->second.front();
}

} // namespace

TEST(SaveFailure, AFailedSaveLeavesTheStoredProjectAsItWasAndCanBeRepeated)
{
    FreshProjectDatabase("failure");
    auto broken = std::make_shared<bool>(false);
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "P-2");
    plant.SetText("project/prj.title", "Plant");
    plant.InsertProductWaterProject(MarkedStep("RO", 1));
    plant.InsertProductWaterProject(BreakingMarkedStep("VE", 1, broken));
    plant.InsertProductWaterProject(MarkedStep("UF", 1));
    ASSERT_TRUE(plant.Save(1, false));

    // The save removes a step and fails on the way: the removed step's rows and the old
    // structure stay together.
    plant.DeleteProject({0, 0});
    Mark(plant, 2);
    *broken = true;
    EXPECT_THROW(plant.Save(1, false), std::runtime_error);
    Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    const StoredProject* stored = Only(census, "P-2");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->types, (std::vector<std::string>{"RO", "VE", "UF"}));
    EXPECT_EQ(stored->generations, (std::vector<long>{1, 1, 1}));
    EXPECT_TRUE(plant.IsChanged());
    EXPECT_EQ(plant.GetDeletedProjectIds().size(), 1u);

    // Once the cause is gone the same save goes through, and the removed step's rows go.
    *broken = false;
    ASSERT_TRUE(plant.Save(1, false));
    census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    stored = Only(census, "P-2");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->types, (std::vector<std::string>{"RO", "VE"}));
    EXPECT_EQ(stored->generations, (std::vector<long>{2, 2}));

    // A new project whose save fails leaves no row behind that would later make its number
    // and title count as taken.
    MetaProject fresh{LoggerRef()};
    fresh.SetText("project/prj.no", "P-3");
    fresh.SetText("project/prj.title", "Fresh");
    fresh.InsertProductWaterProject(MarkedStep("RO", 5));
    fresh.InsertProductWaterProject(BreakingMarkedStep("SD", 5, broken));
    *broken = true;
    EXPECT_THROW(fresh.Save(1, true), std::runtime_error);
    EXPECT_EQ(fresh.GetPid(), 0);
    census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    EXPECT_EQ(census.byNumber.count("P-3"), 0u);
    *broken = false;
    MetaProject again{LoggerRef()};
    again.SetText("project/prj.no", "P-3");
    again.SetText("project/prj.title", "Fresh");
    again.InsertProductWaterProject(MarkedStep("RO", 6));
    EXPECT_TRUE(again.Save(1, true));
    EXPECT_NE(Only(TakeCensus(), "P-3"), nullptr);
}

// Exchange files -------------------------------------------------------------------------------

namespace {

std::string Md5(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

struct Entry {
    std::string name;
    std::string bytes;
};

fs::path WriteArchive(const std::string& name, const std::vector<Entry>& entries)
{
    const fs::path path = fs::temp_directory_path() / ("vn_storage_" + name + "_" + std::to_string(::getpid()) + ".vxf");
    wxFFileOutputStream file(path.string(), "wb");
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    for (const auto& e : entries) {
        zip.PutNextEntry(wxString::FromUTF8(e.name));
        zip.Write(e.bytes.data(), e.bytes.size());
    }
    zip.Close();
    file.Close();
    return path;
}

// A project entry with its checksum entry.
std::vector<Entry> Pair(int k, const std::string& document)
{
    return {{"project" + std::to_string(k) + ".dat", document}, {"checksum" + std::to_string(k) + ".dat", Md5(document)}};
}

// One reverse-osmosis step with a feed analysis, as an export writes it.
std::string ExportedDocument(const std::string& number)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::FromUTF8(number));
    project.SetText("project/prj.title", "Imported");
    ModuleProjectHandle step = MarkedStep("RO", 1);
    for (const char* name : {"flow", "ph"}) {
        DetailData detail("liquid", name, "double", "n/a");
        detail.SetValue(name == std::string("flow") ? 12.5 : 7.25);
        step->GetProjectData()->GetDetails().AddDetail(wxString("liquid/") + name, detail);
    }
    project.InsertProductWaterProject(std::move(step));
    wxMemoryOutputStream out;
    project.SaveToXmlDocument().Save(out, 2);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string Replaced(std::string text, const std::string& what, const std::string& by)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), by);
    return text;
}

// The document with its one step repeated as a chain of n product-water steps.
std::string Chain(const std::string& document, int n)
{
    const std::size_t begin = document.find("<project id", document.find("<structure>"));
    const std::size_t end = document.find("</structure>");
    const std::string step = document.substr(begin, end - begin);
    std::string chain;
    for (int i = 0; i < n; ++i)
        chain += step + (i + 1 < n ? "<productwater>" : "");
    for (int i = 1; i < n; ++i)
        chain += "</productwater>";
    return document.substr(0, begin) + chain + document.substr(end);
}

std::string Utf16Checksum(const std::string& document)
{
    std::string text = "\xFF\xFE";
    for (char c : Md5(document)) {
        text += c;
        text += '\0';
    }
    return text;
}

struct CraftedCase {
    const char* name;
    std::function<std::vector<Entry>(const std::string& good)> entries;
    const char* message; // part of the refusal, empty when the entry imports
};

} // namespace

TEST(CraftedExchangeFiles, EachIsRefusedWithItsMessageAndStoresNothing)
{
    FreshProjectDatabase("crafted");
    const std::string good = ExportedDocument("X-1");
    const auto withFlow = [](const std::string& value) {
        return [value](const std::string& doc) {
            return Pair(1, Replaced(doc, "name=\"flow\" type=\"double\" unit=\"n/a\" value=\"12.5\"",
                                    "name=\"flow\" type=\"double\" unit=\"n/a\" value=\"" + value + "\""));
        };
    };
    const std::vector<CraftedCase> cases = {
        {"well-formed export", [](const std::string& doc) { return Pair(1, doc); }, ""},
        {"checksum written as UTF-16", [](const std::string& doc) {
             return std::vector<Entry>{{"project1.dat", doc}, {"checksum1.dat", Utf16Checksum(doc)}};
         }, ""},
        {"deep nesting", [](const std::string& doc) {
             std::string deep;
             for (int i = 0; i < 200000; ++i)
                 deep += "<a>";
             for (int i = 0; i < 200000; ++i)
                 deep += "</a>";
             return Pair(1, Replaced(doc, "<structure>", "<structure>" + deep));
         }, "nests deeper than 256 levels"},
        {"huge attribute text", [](const std::string& doc) {
             return Pair(1, Replaced(doc, "value=\"Imported\"", "value=\"" + std::string(3u << 20, 'x') + "\""));
         }, "text longer than"},
        {"huge element text", [](const std::string& doc) {
             return Pair(1, Replaced(doc, "<structure>", "<structure><note>" + std::string(3u << 20, 'x') + "</note>"));
         }, "text longer than"},
        {"chain of 40 steps", [](const std::string& doc) { return Pair(1, Chain(doc, 40)); },
         "more than 32 treatment steps"},
        {"chain of 1000 steps", [](const std::string& doc) { return Pair(1, Chain(doc, 1000)); }, "deeper than"},
        // The steps are counted along the chain that is loaded (the first product-water
        // element), not along an empty one behind it.
        {"chain of 40 steps before an empty one", [](const std::string& doc) {
             return Pair(1, Replaced(Chain(doc, 40), "</structure>", "<productwater/></structure>"));
         }, "more than 32 treatment steps"},
        {"zip bomb", [](const std::string&) { return Pair(1, std::string(bounded_input::kMaxEntryBytes + 1, ' ')); },
         "larger than 128 MB when unpacked"},
        {"nan", withFlow("nan"), "liquid/flow"},
        {"inf", withFlow("inf"), "liquid/flow"},
        {"-inf", withFlow("-inf"), "liquid/flow"},
        {"1e999", withFlow("1e999"), "liquid/flow"},
        {"text for a number", withFlow("twelve"), "liquid/flow"},
        {"whole number of another kind", [](const std::string& doc) {
             return Pair(1, Replaced(doc, "name=\"generation\" type=\"long\" unit=\"n/a\" value=\"1\"",
                                     "name=\"generation\" type=\"long\" unit=\"n/a\" value=\"99999999999\""));
         }, "project/generation"},
        {"header detail of the wrong type", [](const std::string& doc) {
             return Pair(1, Replaced(doc, "name=\"mtype\" type=\"string\"", "name=\"mtype\" type=\"double\""));
         }, "project/mtype"},
        {"project title of the wrong type", [](const std::string& doc) {
             return Pair(1, Replaced(doc, "name=\"prj.title\" type=\"string\"", "name=\"prj.title\" type=\"long\""));
         }, "project/prj.title"},
    };
    for (const auto& c : cases) {
        const int before = static_cast<int>(TakeCensus().byNumber.size());
        const fs::path file = WriteArchive("crafted", c.entries(good));
        const exchange::ImportResult result = exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
        fs::remove(file);
        const Census census = TakeCensus();
        EXPECT_EQ(census.problems, std::vector<std::string>{}) << c.name;
        if (*c.message == '\0') {
            EXPECT_EQ(result.imported, 1) << c.name;
            EXPECT_TRUE(result.errors.empty()) << c.name << ": " << (result.errors.empty() ? "" : result.errors[0].utf8_string());
            EXPECT_EQ(static_cast<int>(census.byNumber.size()), before + (before == 0 ? 1 : 0)) << c.name;
            continue;
        }
        EXPECT_EQ(result.imported, 0) << c.name;
        ASSERT_EQ(result.errors.size(), 1u) << c.name;
        EXPECT_NE(result.errors[0].utf8_string().find(c.message), std::string::npos)
            << c.name << ": " << result.errors[0].utf8_string();
        EXPECT_EQ(static_cast<int>(census.byNumber.size()), before) << c.name;
    }
}

TEST(CraftedExchangeFiles, OneBadEntryDoesNotStopTheOthersAndUnusedEntriesAreNotUnpacked)
{
    FreshProjectDatabase("several");
    std::vector<Entry> entries = Pair(1, ExportedDocument("Y-1"));
    const auto bad = Pair(2, Replaced(ExportedDocument("Y-2"), "value=\"12.5\"", "value=\"nan\""));
    const auto third = Pair(3, ExportedDocument("Y-3"));
    entries.insert(entries.end(), bad.begin(), bad.end());
    entries.insert(entries.end(), third.begin(), third.end());
    // An entry nobody reads may be as large as it likes: it is passed over, not unpacked.
    entries.push_back({"attachment.bin", std::string((300u << 20), '\0')});
    const fs::path file = WriteArchive("several", entries);
    const exchange::ImportResult result = exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    fs::remove(file);
    EXPECT_EQ(result.imported, 2);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].utf8_string().find("project2.dat"), std::string::npos);
    EXPECT_NE(result.errors[0].utf8_string().find("liquid/flow"), std::string::npos);
    const Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    EXPECT_NE(Only(census, "Y-1"), nullptr);
    EXPECT_EQ(census.byNumber.count("Y-2"), 0u);
    EXPECT_NE(Only(census, "Y-3"), nullptr);

    // A file that cannot be read at all is one message, not an exception.
    const exchange::ImportResult missing =
        exchange::ImportFile((fs::temp_directory_path() / "vn_storage_missing.vxf").string(), 1,
                             [] { return MetaProject(LoggerRef()); });
    EXPECT_EQ(missing.imported, 0);
    EXPECT_EQ(missing.errors.size(), 1u);
}

namespace {

// A module that is not installed: the module factory answers with its own exception type.
class MissingModules : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int, bool, const LoggerRef&) const override
    {
        throw ZuvuvuzException("Selected module is NOT installed. " + wxString::FromUTF8(type));
    }
};

} // namespace

TEST(SaveFailure, LoadingAProjectWhoseModuleIsMissingReportsFailureInsteadOfThrowing)
{
    FreshProjectDatabase("missing");
    MetaProject stored{LoggerRef()};
    stored.SetText("project/prj.no", "M-1");
    stored.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(stored.Save(1, false));

    testpaths::FixedPaths paths;
    VtModuleInformation information;
    MissingModules allocator;
    MetaProject reader(paths, LoggerRef(), information, allocator);
    bool loaded = true;
    EXPECT_NO_THROW(loaded = reader.LoadFromDatabase(stored.GetPid()));
    EXPECT_FALSE(loaded);
}

TEST(SaveFailure, AProjectTakesNoMoreStepsThanItCanBeOpenedWith)
{
    FreshProjectDatabase("limit");
    MetaProject full{LoggerRef()};
    full.SetText("project/prj.no", "L-1");
    // A main chain of 17 steps, the first 15 of them with a waste-water step.
    const int chain = MetaProject::kMaxSteps / 2 + 1;
    for (int i = 0; i < chain; ++i) {
        ASSERT_TRUE(full.HasRoomForStep());
        full.InsertProductWaterProject(MarkedStep("RO", i));
    }
    for (int i = 0; i < MetaProject::kMaxSteps - chain; ++i) {
        ASSERT_TRUE(full.HasRoomForStep());
        full.InsertWasteWaterProject(MarkedStep("UF", i), static_cast<unsigned>(i));
    }
    EXPECT_FALSE(full.HasRoomForStep());
    EXPECT_THROW(full.InsertProductWaterProject(MarkedStep("RO", 99)), std::length_error);
    // The waste-water insertion reports its faults as logic errors.
    EXPECT_THROW(full.InsertWasteWaterProject(MarkedStep("UF", 99), static_cast<unsigned>(chain - 1)),
                 std::logic_error);
    // Replacing a waste-water step adds none.
    EXPECT_NO_THROW(full.InsertWasteWaterProject(MarkedStep("UF", 100), 0));
    ASSERT_TRUE(full.Save(1, false));
    const Census census = TakeCensus();
    const StoredProject* stored = Only(census, "L-1");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->types.size(), static_cast<std::size_t>(MetaProject::kMaxSteps));
}

// The largest project the program builds: 32 steps (the most a combined project holds) of the
// closed-circuit sample with all its results. It is stored, opened again and exported, and the
// export is imported again whole: whatever the program writes, it reads back.
TEST(RoundTrip, TheLargestProjectIsStoredOpenedExportedAndImportedAgain)
{
    OpenCatalogue();
    FreshProjectDatabase("largest");
    int sample = 0;
    {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        wxMemoryInputStream stream(samples.data(), samples.size());
        const int first = ProjectDatabase::GetNextMetaProjectId();
        const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
        for (int id = first; id < ProjectDatabase::GetNextMetaProjectId() && sample == 0; ++id) {
            MetaProject project{LoggerRef()};
            if (project.LoadFromDatabase(id) && project.GetFirstStep() &&
                project.GetFirstStep()->data->GetModuleType() == "VOZI")
                sample = id;
        }
    }
    ASSERT_NE(sample, 0) << "no closed-circuit sample";
    MetaProject source{LoggerRef()};
    ASSERT_TRUE(source.LoadFromDatabase(sample));
    MetaProject largest{LoggerRef()};
    largest.SetText("project/prj.no", "CC-32");
    largest.SetText("project/prj.title", "Thirty-two closed-circuit steps");
    for (int k = 0; k < MetaProject::kMaxSteps; ++k)
        largest.AppendStep(std::make_unique<ProjectData>(*source.GetFirstStep()->data));
    ASSERT_TRUE(largest.Save(1, true));

    MetaProject reopened{LoggerRef()};
    ASSERT_TRUE(reopened.LoadFromDatabase(largest.GetId()));
    int steps = 0;
    for (const MetaProject::Step* step = reopened.GetFirstStep(); step; step = step->product.get())
        ++steps;
    EXPECT_EQ(steps, MetaProject::kMaxSteps);
    const fs::path file = fs::temp_directory_path() / ("vn_largest_" + std::to_string(::getpid()) + ".vxf");
    ASSERT_TRUE(reopened.SaveToFile(file.string()));

    const int before = ProjectDatabase::GetNextMetaProjectId();
    const exchange::ImportResult again = exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
    fs::remove(file);
    EXPECT_EQ(again.imported, 1);
    EXPECT_TRUE(again.errors.empty()) << (again.errors.empty() ? std::string() : again.errors.front().utf8_string());
    const Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    const auto copies = census.byNumber.find("CC-32");
    ASSERT_NE(copies, census.byNumber.end());
    ASSERT_EQ(copies->second.size(), 2u);
    for (const StoredProject& copy : copies->second)
        EXPECT_EQ(copy.types, std::vector<std::string>(MetaProject::kMaxSteps, "VOZI")) << copy.pid;
    EXPECT_GE(copies->second.back().pid, before);
}

namespace {

// Text pasted into a field may hold characters no XML document can hold. `c` between and around
// characters it can, tab, line feed and carriage return among them.
wxString Holding(std::uint32_t c)
{
    wxString value;
    for (const char* part : {"a", "b\t", "\n", "\r", "\xC3\xA9"}) {
        value += wxString::FromUTF8(part);
        value += wxUniChar(c);
    }
    return value;
}

// What each text of the round trip reads back as.
struct ReadTexts {
    wxString comment, note, run;
};

ReadTexts TextsOf(const MetaProject& project)
{
    ReadTexts texts;
    texts.comment = project.GetText("project/prj.comment");
    const MetaProject::Step* step = project.GetFirstStep();
    if (!step)
        return texts;
    if (const DetailData* note = step->data->GetDetails().TryGetDetail("project/note"))
        texts.note = note->GetStringValue();
    if (!step->data->GetStoredRuns().empty())
        texts.run = step->data->GetStoredRuns().front().first;
    return texts;
}

} // namespace

// A project's own field, a step's detail and a stored run's free text holding such characters:
// the project is stored and opened again, exported and imported again, and each text reads back
// without them. A stored run leaves the step's document to the library's writer; without one
// the project's own writer writes it.
TEST(RoundTrip, CharactersNoXmlDocumentCanHoldAreLeftOutOfStoredAndExportedTexts)
{
    OpenCatalogue();
    FreshProjectDatabase("characters");
    const struct {
        const char* what;
        std::uint32_t character;
    } cases[] = {
        {"U+0001", 0x01},   {"U+0008", 0x08},   {"U+000B", 0x0B},           {"U+000C", 0x0C},
        {"U+000E", 0x0E},   {"U+001F", 0x1F},   {"U+FFFE", 0xFFFE},         {"U+FFFF", 0xFFFF},
        {"U+D800", 0xD800}, {"U+DFFF", 0xDFFF},
    };
    const wxString without = wxString::FromUTF8("ab\t\n\r\xC3\xA9");
    const fs::path file = fs::temp_directory_path() / ("vn_characters_" + std::to_string(::getpid()) + ".vxf");
    int number = 0;
    for (const auto& c : cases) {
        for (const bool withRun : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withRun ? " with a stored run" : ""));
            const std::string no = "X-" + std::to_string(++number);
            MetaProject original{LoggerRef()};
            original.SetText("project/prj.no", wxString::FromUTF8(no));
            original.SetText("project/prj.title", "Plant");
            original.SetText("project/prj.comment", Holding(c.character));
            ModuleProjectHandle step = MarkedStep("RO", 1);
            DetailData note("project", "note", "string", "n/a");
            note.SetValue(Holding(c.character));
            step->GetProjectData()->GetDetails().AddDetail("project/note", note);
            if (withRun) {
                auto design = std::make_shared<wxMemoryOutputStream>();
                design->Write("design", 6);
                step->GetProjectData()->GetStoredRuns().emplace_back(Holding(c.character), design);
            }
            original.InsertProductWaterProject(std::move(step));
            ASSERT_TRUE(original.Save(1, true));

            MetaProject reopened{LoggerRef()};
            ASSERT_TRUE(reopened.LoadFromDatabase(original.GetPid()));
            ReadTexts texts = TextsOf(reopened);
            EXPECT_EQ(texts.comment, without);
            EXPECT_EQ(texts.note, without);
            EXPECT_EQ(texts.run, withRun ? without : wxString());

            wxString failed;
            ASSERT_TRUE(exchange::SaveProjectsToFile({{original.GetPid(), wxString::FromUTF8(no)}}, file.string(),
                                                     failed, LoggerRef()))
                << failed;
            const int before = ProjectDatabase::GetNextMetaProjectId();
            const exchange::ImportResult result =
                exchange::ImportFile(file.string(), 1, [] { return MetaProject(LoggerRef()); });
            ASSERT_EQ(result.imported, 1) << (result.errors.empty() ? std::string() : result.errors.front().utf8_string());
            MetaProject imported{LoggerRef()};
            bool found = false;
            for (int id = before; id < ProjectDatabase::GetNextMetaProjectId() && !found; ++id)
                found = ProjectDatabase::MetaProjectIdExists(id) && imported.LoadFromDatabase(id);
            ASSERT_TRUE(found);
            texts = TextsOf(imported);
            EXPECT_EQ(texts.comment, without);
            EXPECT_EQ(texts.note, without);
            EXPECT_EQ(texts.run, withRun ? without : wxString());
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
    EXPECT_EQ(TakeCensus().problems, std::vector<std::string>{});
}

namespace {

// Names and attributes of an element and everything below it, in document order.
std::string Outline(const wxXmlNode* node)
{
    std::string text;
    if (!node || node->GetType() != wxXML_ELEMENT_NODE)
        return text;
    text += "<" + node->GetName().utf8_string();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        text += " " + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string();
    text += ">";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        text += Outline(c);
    return text + "</>";
}

// Stores text, compressed, as the structure document of a combined project.
void StoreDocument(int pid, const std::string& text)
{
    wxMemoryOutputStream packed;
    {
        wxZlibOutputStream zlib(packed, -1, wxZLIB_ZLIB);
        zlib.Write(text.data(), text.size());
        zlib.Close();
    }
    std::vector<char> bytes(packed.GetLength());
    packed.CopyTo(bytes.data(), bytes.size());
    ProjectDatabase::InsertIntoMetaProjectsData(pid, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

} // namespace

// The start page's list reads of each stored project only its steps: the structure it finds is
// the one the whole document holds, for the shipped samples and for a project of product- and
// waste-water steps behind a large general data part.
TEST(ProjectList, ReadsTheStepsOfEveryStoredProjectAsTheWholeDocumentHoldsThem)
{
    OpenCatalogue();
    FreshProjectDatabase("list");
    {
        const std::string samples = MasterDatabase::GetDefaultProjectSamples();
        wxMemoryInputStream stream(samples.data(), samples.size());
        const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
        ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    }
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "W-1");
    plant.SetText("project/prj.title", "Product and waste water");
    for (int i = 0; i < 2000; ++i)
        plant.SetText("project/note" + std::to_string(i), "a note that only the opened project shows");
    // Markup typed as text is stored escaped and found by no reader.
    plant.SetText("project/note7", "</structure><structure><project mtype=\"SD\"/></structure>");
    plant.InsertProductWaterProject(MarkedStep("UF", 1));
    plant.InsertProductWaterProject(MarkedStep("RO", 1));
    plant.InsertWasteWaterProject(MarkedStep("RO", 2), 0);
    plant.InsertProductWaterProject(MarkedStep("VE", 1));
    ASSERT_TRUE(plant.Save(1, true));

    int compared = 0;
    bool sawWaste = false;
    for (int pid = 1; pid < ProjectDatabase::GetNextMetaProjectId(); ++pid) {
        if (!ProjectDatabase::MetaProjectIdExists(pid))
            continue;
        const wxXmlDocument whole = MetaProject::GetAsXml(pid);
        const wxXmlDocument structure = MetaProject::GetStructureAsXml(pid);
        ASSERT_TRUE(whole.IsOk()) << pid;
        ASSERT_TRUE(structure.IsOk()) << pid;
        const std::string expected = Outline(MetaProject::GetProjectStructureNode(whole));
        EXPECT_FALSE(expected.empty()) << pid;
        EXPECT_EQ(Outline(structure.GetRoot()), expected) << pid;
        sawWaste = sawWaste || expected.find("<wastewater") != std::string::npos;
        ++compared;
    }
    EXPECT_GE(compared, 2);
    EXPECT_TRUE(sawWaste);
    const std::vector<wxString> shown = MetaProject::GetUsedModulesShorthandle(plant.GetPid());
    EXPECT_EQ(shown.size(), 4u);

    // A stored document not laid out as the program writes it (here a comment after its end
    // that looks like a structure) is read whole, and lists the same steps.
    std::string text;
    {
        std::uint32_t size = 0;
        const std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(plant.GetPid(), size);
        wxMemoryInputStream raw(blob.get(), size);
        wxZlibInputStream zlib(raw, wxZLIB_AUTO);
        ASSERT_TRUE(bounded_input::ReadAtMost(zlib, bounded_input::kMaxEntryBytes, text));
    }
    text += "<!-- <structure><project mtype=\"SD\"/> -->";
    StoreDocument(plant.GetPid(), text);
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(plant.GetPid()), shown);
    EXPECT_EQ(Outline(MetaProject::GetStructureAsXml(plant.GetPid()).GetRoot()),
              Outline(MetaProject::GetProjectStructureNode(MetaProject::GetAsXml(plant.GetPid()))));
}

// The list names the steps the XML reader finds in the stored structure, whatever form the
// document gives it: as the program writes it, laid out otherwise, with references, comments,
// nested beyond the reader's bounds or broken; one project at a time and a long list at once.
TEST(ProjectList, NamesTheStepsTheReaderFindsInEveryFormOfTheStructure)
{
    OpenCatalogue();
    FreshProjectDatabase("forms");
    std::string tooDeep = "<structure><project id=\"1\" mtype=\"RO\">";
    for (int k = 0; k < 300; ++k)
        tooDeep += "<wastewater id=\"1\"><project id=\"2\" mtype=\"RO\">";
    for (int k = 0; k < 300; ++k)
        tooDeep += "</project></wastewater>";
    tooDeep += "</project></structure>";
    const struct {
        std::string structure;
        std::vector<std::string> types;
    } cases[] = {
        {"<structure><project id=\"1\" mtype=\"UF\"><productwater id=\"1\"><project id=\"2\" mtype=\"RO\">"
         "<wastewater id=\"1\"><project id=\"3\" mtype=\"RO\"/></wastewater></project></productwater></project>"
         "</structure>",
         {"UF", "RO", "RO"}},
        {"<structure>\n  <project id=\"1\" mtype=\"UF\">\n\t<productwater id=\"1\">\n    <project mtype=\"SD\" "
         "id=\"2\" />\n\t</productwater >\n  </project>\n</structure>",
         {"UF", "SD"}},
        {"<structure><project id=\"1\" mtype=\"UF\"><productwater id=\"1\"><project id=\"2\" mtype=\"RO\"/>"
         "</productwater><wastewater id=\"1\"><project id=\"3\" mtype=\"SD\"/></wastewater></project></structure>",
         {"UF", "SD", "RO"}},
        {"<structure><project id='1' mtype='RO'/></structure>", {"RO"}},
        {"<structure><project id=\"1\" mtype=\"R&#79;\"/></structure>", {"RO"}},
        {"<structure><!-- first --><project id=\"1\" mtype=\"VE\"/></structure>", {"VE"}},
        {"<structure><project id=\"1\" mtype=\"RO\"><![CDATA[x]]></project></structure>", {"RO"}},
        {"<structure><project id=\"1\"/></structure>", {}},
        {"<structure/>", {}},
        {"<structure><project id=\"1\" mtype=\"RO\"></projekt></structure>", {}},
        {"<structure><project id=\"1\" mtype=\"RO\" mtype=\"UF\"/></structure>", {}},
        {tooDeep, {}},
    };
    auto expected = [](const std::vector<std::string>& types) {
        std::vector<wxString> handles;
        for (const std::string& type : types)
            handles.push_back(wxString::FromUTF8(MasterDatabase::GetModuleDescription(type).shorthandle));
        return handles;
    };
    std::vector<int> ids;
    std::vector<std::vector<wxString>> wanted;
    for (int round = 0; round < 4; ++round) {
        for (const auto& c : cases) {
            MetaProject plant{LoggerRef()};
            plant.SetText("project/prj.no", "F-" + std::to_string(ids.size()));
            ASSERT_TRUE(plant.Save(1, true));
            StoreDocument(plant.GetPid(), "<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/>" +
                                              c.structure + "</metaproject></zuvuvuz>");
            ids.push_back(plant.GetPid());
            wanted.push_back(expected(c.types));
            if (round == 0)
            {
                EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(plant.GetPid()), wanted.back()) << c.structure;
            }
        }
    }
    ASSERT_GE(ids.size(), 40u);
    MetaProject::ShortHandles known;
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandles(ids, known), wanted);
    EXPECT_FALSE(expected({"RO"}).front().empty());
}

// Deleting a combined project removes its steps' rows with it; a stored document that nests
// without end is refused by the reader instead of overflowing the stack.
TEST(ProjectList, DeletingReadsTheStepsWithinTheBounds)
{
    OpenCatalogue();
    FreshProjectDatabase("delete");
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "D-1");
    plant.InsertProductWaterProject(MarkedStep("UF", 1));
    plant.InsertProductWaterProject(MarkedStep("RO", 1));
    plant.InsertWasteWaterProject(MarkedStep("RO", 2), 0);
    ASSERT_TRUE(plant.Save(1, true));
    ZuvuvuzMainFrame::DeleteMetaProjectFromDb(plant.GetPid());
    const Census census = TakeCensus();
    EXPECT_EQ(census.problems, std::vector<std::string>{});
    EXPECT_EQ(census.byNumber.count("D-1"), 0u);

    MetaProject deep{LoggerRef()};
    deep.SetText("project/prj.no", "D-2");
    deep.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(deep.Save(1, true));
    std::string text = "<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/><structure>";
    for (int i = 0; i < 200000; ++i)
        text += "<project id=\"0\">";
    StoreDocument(deep.GetPid(), text);
    EXPECT_NO_THROW(ZuvuvuzMainFrame::DeleteMetaProjectFromDb(deep.GetPid()));
    EXPECT_TRUE(MetaProject::GetUsedModulesShorthandle(deep.GetPid()).empty());
}

// A stored project whose document cannot be read is listed without modules, and the error log
// names it, as opening it does; one whose document holds no structure is listed without modules
// and logs nothing.
TEST(ProjectList, AnUnreadableDocumentIsListedEmptyAndLoggedWithItsId)
{
    struct ErrorLines : wxLog {
        std::vector<wxString> lines;
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
        {
            if (level == wxLOG_Error)
                lines.push_back(text);
        }
    };
    OpenCatalogue();
    FreshProjectDatabase("unreadable");
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "U-1");
    plant.InsertProductWaterProject(MarkedStep("RO", 1));
    ASSERT_TRUE(plant.Save(1, true));
    ASSERT_FALSE(MetaProject::GetUsedModulesShorthandle(plant.GetPid()).empty());
    StoreDocument(plant.GetPid(), "<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/><structure>"
                                  "<project id=\"1\" mtype=\"RO\"></projekt>");
    auto* errors = new ErrorLines;
    wxLog* before = wxLog::SetActiveTarget(errors);
    // Whatever an earlier test left of the log's switches: here every error line is caught.
    const bool enabled = wxLog::EnableLogging(true);
    const wxLogLevel level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Max);
    const std::vector<wxString> shown = MetaProject::GetUsedModulesShorthandle(plant.GetPid());
    wxLog::FlushActive();
    const std::vector<wxString> lines = errors->lines;
    // A document that reads but holds no structure element names no modules and is no error.
    errors->lines.clear();
    StoreDocument(plant.GetPid(), "<?xml version=\"1.0\"?><zuvuvuz><metaproject id=\"1\"><details/></metaproject>"
                                  "</zuvuvuz>");
    const std::vector<wxString> noStructure = MetaProject::GetUsedModulesShorthandle(plant.GetPid());
    wxLog::FlushActive();
    const std::vector<wxString> noStructureLines = errors->lines;
    wxLog::SetLogLevel(level);
    wxLog::EnableLogging(enabled);
    wxLog::SetActiveTarget(before);
    delete errors;
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(lines, std::vector<wxString>{wxString::Format("Project format invalid. Project id: %d", plant.GetPid())});
    EXPECT_TRUE(noStructure.empty());
    EXPECT_TRUE(noStructureLines.empty());
}

// The header row of a stored combined project holds both dates in one form, ISO date, a blank
// and ISO time; the project list reads the day from either.
TEST(ProjectList, TheHeaderRowHoldsBothDatesAsDateAndTime)
{
    OpenCatalogue();
    FreshProjectDatabase("dates");
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "D-1");
    plant.SetText("project/prj.title", "Dated");
    ASSERT_TRUE(plant.GetProjectDate().IsValid());
    ASSERT_TRUE(plant.Save(1, false));
    const std::vector<DBObjects::ProjectInfo> rows = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {});
    ASSERT_EQ(rows.size(), 1u);
    const auto dateAndTime = [](const std::string& text) {
        if (text.size() != 19 || text[10] != ' ')
            return false;
        wxDateTime parsed;
        wxString::const_iterator end;
        const wxString value = wxString::FromUTF8(text);
        return parsed.ParseFormat(value, "%Y-%m-%d %H:%M:%S", &end) && end == value.end();
    };
    EXPECT_TRUE(dateAndTime(rows[0].prjdate)) << rows[0].prjdate;
    EXPECT_TRUE(dateAndTime(rows[0].moddate)) << rows[0].moddate;
    EXPECT_EQ(rows[0].prjdate.substr(0, 10), plant.GetProjectDate().FormatISODate().utf8_string());
}
