// The steps' documents of a combined project are made and read a few at a time on helper
// threads: what is stored, exported and read back is, byte for byte, what the same work done
// on the calling thread alone gives, and a step that fails says so as it did there.

#include "StorageTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/ProjectData.h>

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace storage_test;

// A step's data whose writing can be made to fail, as a value without a written form would.
class FailingData : public ProjectData {
public:
    FailingData(const ProjectData& data, std::shared_ptr<bool> broken) : ProjectData(data), m_broken(std::move(broken))
    {
    }
    std::unique_ptr<ProjectData> Clone() const override { return std::make_unique<FailingData>(*this); }

private:
    void DoSave(wxXmlNode* project) const override
    {
        if (*m_broken)
            throw std::runtime_error("The step " + GetModuleType().utf8_string() + " cannot be written.");
        // A marked step has no module groups of its own to write.
        (void)project;
    }
    std::shared_ptr<bool> m_broken;
};

ModuleProjectHandle FailingStep(const std::string& type, long generation, std::shared_ptr<bool> broken)
{
    const ModuleProjectHandle plain = MarkedStep(type, generation);
    auto data = std::make_unique<FailingData>(*plain->GetProjectData(), std::move(broken));
    data->SetModuleType(wxString::FromUTF8(type));
    return DataOnlyProjectAllocator::Wrap(std::move(data), LoggerRef());
}

std::string Bytes(const std::vector<char>& blob)
{
    return std::string(blob.begin(), blob.end());
}

// The step's document as a snapshot of it, compressed.
std::string Snapshot(ProjectData& data)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(data.SaveToMemory(stream));
    const auto* buffer = stream.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), stream.GetLength());
}

// The steps of a plant: a main chain, and waste-water steps behind the given main-chain steps.
struct Shape {
    const char* name;
    int chain;
    std::vector<unsigned> waste;
};

const Shape kShapes[] = {
    {"one step", 1, {}},
    {"two steps", 2, {}},
    {"many steps with waste water", 12, {0, 3, 7}},
    {"the most steps", MetaProject::kMaxSteps, {}},
};

MetaProject Plant(const Shape& shape, const std::string& number, std::shared_ptr<bool> broken = nullptr)
{
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", wxString::FromUTF8(number));
    plant.SetText("project/prj.title", "Plant");
    const char* const types[] = {"RO", "VE", "UF", "SD", "MB"};
    long mark = 1;
    for (int k = 0; k < shape.chain; ++k, ++mark) {
        const std::string type = types[k % 5];
        plant.InsertProductWaterProject(broken && k == shape.chain / 2 ? FailingStep(type, mark, broken)
                                                                       : MarkedStep(type, mark));
    }
    for (unsigned depth : shape.waste)
        plant.InsertWasteWaterProject(MarkedStep("UF", mark++), depth);
    return plant;
}

// What the database holds of a stored plant: each step's row, in the order of its routes.
std::vector<std::string> StoredRows(MetaProject& plant)
{
    std::vector<std::string> rows;
    for (const auto& route : plant.GetRoutes())
        rows.push_back(Bytes(DatabaseAccess::Get().GetProjectData(plant.GetProject(route)->GetProjectId())));
    return rows;
}

// The plant read back from the database: its export text and each step's snapshot.
struct ReadBack {
    bool loaded = false;
    std::string text;
    std::vector<std::string> steps;
};

ReadBack Reopen(int pid)
{
    ReadBack back;
    MetaProject reopened{LoggerRef()};
    back.loaded = reopened.LoadFromDatabase(pid);
    if (!back.loaded)
        return back;
    {
        // Written on the calling thread alone: the reading is what is compared here.
        const helperthreads::ScopedLimit alone(0);
        back.text = reopened.SaveToXmlText();
    }
    for (const auto& route : reopened.GetRoutes())
        back.steps.push_back(Snapshot(*reopened.GetProject(route)->GetProjectData()));
    return back;
}

// An exchange file of the stored plant: each entry's name, size compressed and contents, and
// whether the export reported success and what failed.
struct Exported {
    bool written = false;
    std::string failed;
    std::vector<std::string> entries;
};

Exported Export(int pid, unsigned helpers)
{
    const helperthreads::ScopedLimit limit(helpers);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vn_step_documents_" + std::to_string(::getpid()) + ".vxf");
    Exported exported;
    wxString failed;
    exported.written = exchange::SaveProjectsToFile({{pid, "D / Plant"}}, file.string(), failed,
                                                    [] { return MetaProject(LoggerRef()); });
    exported.failed = failed.utf8_string();
    {
        wxFileInputStream in(file.string());
        wxZipInputStream zip(in);
        for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
            std::string contents;
            char buffer[65536];
            while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                contents.append(buffer, zip.LastRead());
            exported.entries.push_back(entry->GetName().utf8_string() + " " +
                                       std::to_string(entry->GetCompressedSize()) + "\n" + contents);
        }
    }
    std::filesystem::remove(file);
    return exported;
}

} // namespace

TEST(StepDocuments, StoredReopenedAndExportedBytesAreThoseOfTheCallingThreadAlone)
{
    OpenCatalogue();
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        FreshProjectDatabase("step_documents");
        MetaProject plant = Plant(shape, "D-1");
        ASSERT_TRUE(plant.Save(1, true));
        ASSERT_EQ(plant.GetRoutes().size(), shape.chain + shape.waste.size());

        // Each stored row is what its step stores when saved alone, under its own id.
        const std::vector<std::string> together = StoredRows(plant);
        for (const auto& route : plant.GetRoutes())
            ASSERT_TRUE(plant.GetProject(route)->GetProjectData()->SaveToDatabase());
        EXPECT_EQ(StoredRows(plant), together);

        // The export text, with and without helpers, and as the document writer writes it.
        std::string alone;
        {
            const helperthreads::ScopedLimit none(0);
            alone = plant.SaveToXmlText();
        }
        EXPECT_EQ(plant.SaveToXmlText(), alone);
        EXPECT_EQ(MetaProject::DocumentText(plant.SaveToXmlDocument()), alone);

        // Read back with helpers, every step holds what it holds read on the calling thread alone.
        ReadBack single;
        {
            const helperthreads::ScopedLimit none(0);
            single = Reopen(plant.GetPid());
        }
        const ReadBack helped = Reopen(plant.GetPid());
        ASSERT_TRUE(single.loaded);
        ASSERT_TRUE(helped.loaded);
        EXPECT_EQ(helped.text, single.text);
        EXPECT_EQ(helped.text, alone);
        EXPECT_EQ(helped.steps, single.steps);

        // The exchange file holds the same entries, compressed to the same sizes.
        const Exported exportedAlone = Export(plant.GetPid(), 0);
        const Exported exportedHelped = Export(plant.GetPid(), 4);
        EXPECT_TRUE(exportedAlone.written);
        EXPECT_TRUE(exportedHelped.written);
        ASSERT_EQ(exportedAlone.entries.size(), 2u);
        EXPECT_NE(exportedAlone.entries[0].find(alone), std::string::npos);
        EXPECT_EQ(exportedHelped.entries, exportedAlone.entries);
    }
}

TEST(StepDocuments, TheClosedCircuitSampleIsStoredAndExportedAsOnTheCallingThreadAlone)
{
    OpenCatalogue();
    FreshProjectDatabase("closed_circuit");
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
    MetaProject plant{LoggerRef()};
    plant.SetText("project/prj.no", "CC-8");
    plant.SetText("project/prj.title", "Closed circuit");
    for (int k = 0; k < 8; ++k)
        plant.AppendStep(std::make_unique<ProjectData>(*source.GetFirstStep()->data));
    ASSERT_TRUE(plant.Save(1, true));

    const std::vector<std::string> together = StoredRows(plant);
    for (const auto& route : plant.GetRoutes())
        ASSERT_TRUE(plant.GetProject(route)->GetProjectData()->SaveToDatabase());
    EXPECT_EQ(StoredRows(plant), together);

    ReadBack single;
    {
        const helperthreads::ScopedLimit none(0);
        single = Reopen(plant.GetPid());
    }
    const ReadBack helped = Reopen(plant.GetPid());
    ASSERT_TRUE(helped.loaded);
    EXPECT_EQ(helped.text, single.text);
    EXPECT_EQ(helped.steps, single.steps);
    MetaProject reopened{LoggerRef()};
    ASSERT_TRUE(reopened.LoadFromDatabase(plant.GetPid()));
    EXPECT_EQ(reopened.SaveToXmlText(), single.text);
}

TEST(StepDocuments, AStepFailingOnAHelperThreadReportsItsMessageAndNothingIsStored)
{
    OpenCatalogue();
    for (const unsigned helpers : {0u, 4u}) {
        SCOPED_TRACE(helpers);
        const helperthreads::ScopedLimit limit(helpers);
        FreshProjectDatabase("failing_step");
        auto broken = std::make_shared<bool>(false);
        MetaProject plant = Plant(kShapes[2], "D-2", broken);
        *broken = true;
        try {
            plant.Save(1, true);
            ADD_FAILURE() << "the save did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "The step VE cannot be written.");
        }
        try {
            plant.SaveToXmlText();
            ADD_FAILURE() << "the export text did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "The step VE cannot be written.");
        }
        const Census census = TakeCensus();
        EXPECT_TRUE(census.byNumber.empty());
        EXPECT_EQ(census.problems, std::vector<std::string>{});

        // Mended, it is stored whole.
        *broken = false;
        ASSERT_TRUE(plant.Save(1, true));
        const ReadBack back = Reopen(plant.GetPid());
        ASSERT_TRUE(back.loaded);
        EXPECT_EQ(back.steps.size(), plant.GetRoutes().size());
    }
}

TEST(StepDocuments, AStepWhoseRowCannotBeReadFailsTheReopeningAsOnTheCallingThreadAlone)
{
    OpenCatalogue();
    FreshProjectDatabase("unreadable_step");
    MetaProject plant = Plant(kShapes[2], "D-3");
    ASSERT_TRUE(plant.Save(1, true));
    // The fourth step's row: no compressed document.
    Project* step = plant.GetProject(plant.GetRoutes()[3]);
    DBObjects::ProjectInfo info;
    info.pid = step->GetProjectId();
    info.mtype = step->GetModuleType();
    const std::string garbage = "not a document";
    DatabaseAccess::Get().StoreProject(info, garbage.data(), static_cast<unsigned>(garbage.size()));
    ReadBack single;
    {
        const helperthreads::ScopedLimit none(0);
        single = Reopen(plant.GetPid());
    }
    EXPECT_FALSE(single.loaded);
    EXPECT_FALSE(Reopen(plant.GetPid()).loaded);
    // Its export is reported as failed, naming it, with and without helpers.
    for (const unsigned helpers : {0u, 4u}) {
        const Exported exported = Export(plant.GetPid(), helpers);
        EXPECT_FALSE(exported.written) << helpers;
        EXPECT_EQ(exported.failed, "D / Plant\n") << helpers;
        EXPECT_TRUE(exported.entries.empty()) << helpers;
    }
}

TEST(StepDocuments, AProjectWithoutIdSavedAmongDeferredOnesIsGivenAnIdOfItsOwn)
{
    OpenCatalogue();
    FreshProjectDatabase("batch_ids");
    DatabaseAccess& db = DatabaseAccess::Get();
    const ModuleProjectHandle first = MarkedStep("RO", 1);
    const ModuleProjectHandle second = MarkedStep("UF", 2);
    ProjectData& held = *first->GetProjectData();
    ProjectData& fresh = *second->GetProjectData();
    // The first holds the next free id, as the steps of a combined project do when saved.
    held.SetProjectId(db.GetNextProjectId());
    fresh.SetProjectId(0);
    {
        ProjectData::StoreBatch batch;
        ASSERT_TRUE(held.SaveToDatabase());
        ASSERT_TRUE(fresh.SaveToDatabase());
        batch.Store();
    }
    ASSERT_NE(fresh.GetProjectId(), held.GetProjectId());
    for (ProjectData* data : {&held, &fresh}) {
        ProjectData back{LoggerRef()};
        back.SetProjectId(data->GetProjectId());
        ASSERT_TRUE(back.LoadFromDatabase());
        EXPECT_EQ(back.GetDetails().TryGetDetail("project/generation")->GetLongValue(),
                  data->GetDetails().TryGetDetail("project/generation")->GetLongValue());
    }
}

namespace {

// The bytes of a zip file's entry as they stand compressed in it.
std::string CompressedEntry(const std::string& zipBytes, const wxString& name)
{
    wxMemoryInputStream in(zipBytes.data(), zipBytes.size());
    wxZipInputStream zip(in);
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->GetName() != name)
            continue;
        // The local header: 30 bytes, then the name and the extra field of the lengths it gives.
        const auto at = static_cast<std::size_t>(entry->GetOffset());
        if (at + 30 > zipBytes.size())
            return std::string();
        const auto word = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(zipBytes[at + i])) |
                   static_cast<std::size_t>(static_cast<unsigned char>(zipBytes[at + i + 1])) << 8;
        };
        const std::size_t start = at + 30 + word(26) + word(28);
        const auto size = static_cast<std::size_t>(entry->GetCompressedSize());
        return start + size <= zipBytes.size() ? zipBytes.substr(start, size) : std::string();
    }
    return std::string();
}

// The entry's compressed bytes where the whole text is written at once.
std::string CompressedAtOnce(const std::string& text)
{
    wxMemoryOutputStream sink;
    {
        wxZipOutputStream zip(sink, -1, wxConvUTF8);
        zip.PutNextEntry("project1.dat", wxDateTime::Now());
        zip.Write(text.data(), text.size());
        zip.Close();
    }
    const auto* buffer = sink.GetOutputStreamBuffer();
    return CompressedEntry(std::string(static_cast<const char*>(buffer->GetBufferStart()), sink.GetLength()),
                           "project1.dat");
}

std::string FileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// The export compresses a project's text piece by piece while the rest is still being written:
// the pieces make the text written at once, and the entry holds the bytes that text compressed
// at once gives; also where a step's stored run leaves the rest of the text to the document's
// writer after the first pieces were handed on.
TEST(StepDocuments, TheExportedEntryIsTheWholeTextCompressedAtOnce)
{
    OpenCatalogue();
    const struct {
        const char* what;
        int runAt;
        bool waste;
    } cases[] = {{"every step written by the project's writer", -1, false},
                 {"a stored run in the first step", 0, false},
                 {"a stored run in the fourth step", 3, false},
                 {"waste-water steps, written after the product water's", -1, true},
                 {"waste-water steps and a stored run after them", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProjectDatabase("streamed_export");
        MetaProject plant{LoggerRef()};
        plant.SetText("project/prj.no", "D-5");
        plant.SetText("project/prj.title", "Plant");
        const char* const types[] = {"RO", "VE", "UF", "SD", "MB"};
        for (int k = 0; k < 5; ++k) {
            ModuleProjectHandle step = MarkedStep(types[k], k + 1);
            if (k == c.runAt) {
                auto design = std::make_shared<wxMemoryOutputStream>();
                design->Write("design", 6);
                step->GetProjectData()->GetStoredRuns().emplace_back("run", design);
            }
            plant.InsertProductWaterProject(std::move(step));
        }
        if (c.waste) {
            plant.InsertWasteWaterProject(MarkedStep("VE", 6), 0);
            plant.InsertWasteWaterProject(MarkedStep("UF", 7), 2);
        }
        ASSERT_TRUE(plant.Save(1, true));
        MetaProject reopened{LoggerRef()};
        ASSERT_TRUE(reopened.LoadFromDatabase(plant.GetPid()));
        const std::string whole = reopened.SaveToXmlText();

        std::vector<std::string> pieces;
        const std::string returned =
            reopened.SaveToXmlText([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
        EXPECT_EQ(returned, whole);
        std::string joined;
        for (const std::string& piece : pieces)
            joined += piece;
        EXPECT_EQ(joined, whole);
        // Handed on before the end: the head, and the steps the project's writer wrote.
        EXPECT_GE(pieces.size(), c.runAt == 0 ? 2u : 3u);

        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("vn_streamed_export_" + std::to_string(::getpid()) + ".vxf");
        wxString failed;
        ASSERT_TRUE(exchange::SaveProjectsToFile({{plant.GetPid(), "D / Plant"}}, file.string(), failed,
                                                 [] { return MetaProject(LoggerRef()); }))
            << failed;
        const std::string exported = FileBytes(file);
        std::filesystem::remove(file);
        const std::string entry = CompressedEntry(exported, "project1.dat");
        ASSERT_FALSE(entry.empty());
        EXPECT_TRUE(entry == CompressedAtOnce(whole)) << entry.size();
    }
}
