// The sample projects of the catalogue: the stored exchange file imports through the main
// window's sample import, its reverse-osmosis project calculates to the golden results and every
// module's sample opens in its module and calculates again to the results it was stored with.
#include "RoSampleProject.h"
#include "SampleProjects.h"
#include "RoTestSupport.h"
#include "report/ReportTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDProject.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#ifdef VN_HAVE_VNDBCRYPT
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#endif

#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

namespace
{

// Imports the catalogue's samples into the root folder; the id of the first imported combined
// project, the reverse-osmosis sample (0 when none was stored).
int ImportSamples()
{
    samples::OpenDatabases();
    const int id = ProjectDatabase::GetNextMetaProjectId();
    const std::string stored = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream stream(stored.data(), stored.size());
    const exchange::ImportResult result = exchange::ImportStream(stream, 1, LoggerRef());
    EXPECT_EQ(result.imported, 1 + static_cast<int>(samples::ModuleSamples().size()));
    for (const wxString& error : result.errors)
        ADD_FAILURE() << error.utf8_string();
    return ProjectDatabase::MetaProjectIdExists(id) ? id : 0;
}

void ExpectGoldenResults(ROProject& p)
{
    EXPECT_NEAR(p.GetDouble("pass/pressure.feed", 1), rosample::kFeedPressure,
                0.02 * rosample::kFeedPressure);
    EXPECT_NEAR(p.GetDouble("stream/tds", 1, -1, -1, 5), rosample::kPermeateTds,
                0.02 * rosample::kPermeateTds);
    EXPECT_NEAR(p.GetDouble("project/power.consumpt"), rosample::kSpecificEnergy,
                0.02 * rosample::kSpecificEnergy);
}

TEST(SampleProjects, ImportAndCalculateToTheGoldenResults)
{
    const int metaId = ImportSamples();
    ASSERT_GT(metaId, 0);
    MetaProject meta{LoggerRef()};
    ASSERT_TRUE(meta.LoadFromDatabase(metaId));
    EXPECT_EQ(meta.GetText("project/prj.no"), rosample::kNumber);
    ASSERT_NE(meta.GetFirstStep(), nullptr);
    EXPECT_EQ(meta.GetFirstStep()->product, nullptr);
    const ProjectData& data = *meta.GetFirstStep()->data;
    EXPECT_EQ(data.GetModuleType(), "RO");

    ROProject project(100, 1, 1, data.GetProjectId(), false, LoggerRef());
    project.GetProjectData()->SetModuleType("RO");
    ASSERT_TRUE(project.Load());
    // As stored: the results of the calculation the sample was made with.
    EXPECT_EQ(project.GetLong("pass/stage.count", 1), 2);
    EXPECT_EQ(project.GetLong("stage/vessel.count", 1, 1), 2);
    EXPECT_EQ(project.GetLong("stage/vessel.count", 1, 2), 1);
    EXPECT_NEAR(project.GetDouble("arrangement/recovery.rate"), 80.0, 1e-9);
    EXPECT_NEAR(project.GetDouble("stream/tds", 1, -1, -1, 0), 2221.0, 5.0);
    ExpectGoldenResults(project);
    const double storedPressure = project.GetDouble("pass/pressure.feed", 1);

    // Calculated again from its details in this installation.
    project.CalculateDesign();
    EXPECT_TRUE(project.GetDesignSucceeded()) << project.GetDesignFailureReason();
    project.UpdatePowerParameters(1);
    project.CalculatePower();
    project.CalculateScaling(0);
    project.CalculateCost();
    EXPECT_FALSE(project.HasCalculationFailedMessage());
    ExpectGoldenResults(project);
    EXPECT_NEAR(project.GetDouble("pass/pressure.feed", 1), storedPressure, 1e-6 * storedPressure);
    EXPECT_GT(project.GetDouble("cost/cost.product.total"), 0.0);
}

// Each module's sample follows the reverse-osmosis one, in the order of the table.
TEST(SampleProjects, EveryModuleSampleOpensAndRecalculatesToItsStoredResults)
{
    const int first = ImportSamples();
    ASSERT_GT(first, 0);
    std::set<wxString> numbers;
    int metaId = first;
    for (const samples::ModuleSample& sample : samples::ModuleSamples())
    {
        SCOPED_TRACE(sample.number);
        ++metaId;
        MetaProject meta{LoggerRef()};
        ASSERT_TRUE(meta.LoadFromDatabase(metaId));
        EXPECT_EQ(meta.GetText("project/prj.no"), sample.number);
        // An earlier import in the same database keeps the first under its title and marks the
        // later ones as copies; the sample's own title comes first either way.
        EXPECT_TRUE(meta.GetText("project/prj.title").StartsWith(wxString::FromUTF8(sample.title)))
            << meta.GetText("project/prj.title").utf8_string();
        EXPECT_TRUE(numbers.insert(meta.GetText("project/prj.no")).second);
        ASSERT_NE(meta.GetFirstStep(), nullptr);
        const ProjectData& data = *meta.GetFirstStep()->data;
        EXPECT_EQ(data.GetModuleType(), sample.moduleType);

        std::unique_ptr<Project> project = sample.open(data.GetProjectId());
        EXPECT_EQ(project->FindDetail("project/prj.no")->GetStringValue(), sample.number);
        const double stored = sample.result(*project);
        EXPECT_TRUE(std::isfinite(stored));
        EXPECT_GT(stored, 0.0) << sample.resultName;

        // The ion-exchange samples show their plant at its best: priced from the catalogue's
        // prices, so that the cost page shows what the water costs.
        const std::string module = sample.moduleType;
        if (module == "SD" || module == "MB" || module == "CP")
        {
            const DetailData* cost = project->FindDetail("cost/system.watercost");
            ASSERT_NE(cost, nullptr);
            EXPECT_GT(cost->GetDoubleValue(), 0.0) << "priced at nothing";
        }

        const std::string failure = sample.calculate(*project);
        EXPECT_TRUE(failure.empty()) << failure;
        EXPECT_NEAR(sample.result(*project), stored, 1e-6 * stored) << sample.resultName;
        // ... and without a warning its own inputs could avoid.
        if (auto* softener = dynamic_cast<iex::sd::SDProject*>(project.get()))
        {
            for (const std::string& message : softener->GetActiveMessages())
                EXPECT_EQ(message.find("contact time"), std::string::npos) << message;
            // Its regeneration waste water balances, and its hardness is what the beds took
            // out of the run's water with that of the raw water of the phases.
            const iex::sd::SDProject& p = *softener;
            const SDDesign& d = *softener->GetDesign();
            const Ions& waste = d.GetWasteWaterIons();
            const double cations = p.GetDouble("step/m.th", 1) + p.GetDouble("step/m.na_k_nh4", 1) +
                                   p.GetDouble("step/m.other.c", 1) + waste.hPlus.value;
            const double anions = p.GetDouble("step/m.cl", 1) + p.GetDouble("step/m.so4", 1) + p.GetDouble("step/m.hco3", 1) +
                                  p.GetDouble("step/m.other.a", 1) + waste.ohMinus.value;
            ASSERT_GT(anions, 0.0);
            EXPECT_NEAR(cations, anions, 1e-3 * anions);
            const Ions& feed = d.GetLiquid().meql;
            const Ions& product = d.GetProductLiquid().meql;
            const auto hardness = [](const Ions& i)
            { return i.ca.value + i.mg.value + i.sr.value + i.ba.value + i.fe2.value + i.mn.value + i.al.value; };
            const double phases = p.GetDouble("project/vol.waste.all"), treated = p.GetDouble("project/vol.serv.all");
            const double taken = (hardness(feed) - hardness(product)) * p.GetDouble("project/wbrutto");
            EXPECT_NEAR(p.GetDouble("step/m.th", 1),
                        hardness(feed) * (phases - treated) + hardness(product) * treated + taken, 1e-6 * anions);
        }
    }
}

// Every sample with every message of its module active, stored by its own module, exported with
// the others and imported again: each flag word comes back to the last bit, the top one as well.
TEST(SampleProjects, EverySampleWithEveryMessageActiveImportsAgainToTheLastBit)
{
    const int first = ImportSamples();
    ASSERT_GT(first, 0);
    struct Opened {
        std::string type;
        std::function<std::unique_ptr<Project>(int)> open;
    };
    std::vector<Opened> modules{{"RO", [](int id) -> std::unique_ptr<Project> {
                                     auto p = std::make_unique<ROProject>(100, 1, 1, id, false, LoggerRef());
                                     p->GetProjectData()->SetModuleType("RO");
                                     EXPECT_TRUE(p->Load());
                                     return p;
                                 }}};
    for (const samples::ModuleSample& sample : samples::ModuleSamples())
        modules.push_back({sample.moduleType, sample.open});
    const auto stepOf = [](int metaId) {
        MetaProject meta{LoggerRef()};
        EXPECT_TRUE(meta.LoadFromDatabase(metaId));
        return meta.GetFirstStep() ? meta.GetFirstStep()->data->GetProjectId() : 0;
    };
    // The two words as the step's details hold them, as 32 bits.
    const auto words = [](const Project& project) {
        std::vector<std::uint32_t> bits;
        for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"}) {
            const DetailData* detail = project.FindDetail(key);
            EXPECT_NE(detail, nullptr) << key;
            bits.push_back(detail ? static_cast<std::uint32_t>(detail->GetLongValue()) : 0u);
        }
        return bits;
    };
    std::vector<exchange::ExportItem> items;
    std::vector<std::vector<std::uint32_t>> stored;
    bool topBit = false;
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(modules[i].type);
        const int metaId = first + static_cast<int>(i);
        const int step = stepOf(metaId);
        {
            std::unique_ptr<Project> project = modules[i].open(step);
            for (unsigned word = 0; word < 2; ++word)
                project->SetMsgFlag(0xFFFFFFFFL, word);
            // The module takes the words over as its active messages and writes those back.
            project->LoadMessageFlags();
            ASSERT_TRUE(project->Save());
        }
        stored.push_back(words(*modules[i].open(step)));
        EXPECT_NE(stored.back()[0], 0u) << "no message of the first word is active";
        for (std::uint32_t word : stored.back())
            topBit = topBit || (word & 0x80000000u) != 0;
        items.push_back({metaId, wxString::Format("%d", metaId)});
    }
    EXPECT_TRUE(topBit) << "no sample has a message in the top bit of a word";

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vn_samples_all_messages_" + std::to_string(::getpid()) + ".vxf");
    wxString failed;
    ASSERT_TRUE(exchange::SaveProjectsToFile(items, file.string(), failed, LoggerRef())) << failed.utf8_string();
    const int imported = ProjectDatabase::GetNextMetaProjectId();
    exchange::ImportResult result;
    {
        wxFFileInputStream stream(file.string(), "rb");
        result = exchange::ImportStream(stream, 1, LoggerRef());
    }
    std::filesystem::remove(file);
    for (const wxString& error : result.errors)
        ADD_FAILURE() << error.utf8_string();
    ASSERT_EQ(result.imported, static_cast<int>(modules.size()));
    for (std::size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(modules[i].type);
        std::unique_ptr<Project> project = modules[i].open(stepOf(imported + static_cast<int>(i)));
        EXPECT_EQ(words(*project), stored[i]);
        for (unsigned word = 0; word < 2; ++word)
            EXPECT_TRUE(project->TestMsgFlag(static_cast<long>(stored[i][word]), word)) << "word " << word + 1;
    }
}

TEST(SampleProjects, ASecondImportKeepsBothUnderDistinctTitles)
{
    const int first = ImportSamples();
    const int second = ImportSamples();
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    MetaProject copy{LoggerRef()};
    ASSERT_TRUE(copy.LoadFromDatabase(second));
    EXPECT_TRUE(copy.GetText("project/prj.title").EndsWith("(Copy)"));
}

// An exchange file whose reverse-osmosis pass holds no vessels, 18 elements in a vessel and a
// permeate that disagrees with its feed and recovery is refused at the import, naming the fields,
// and nothing of it is stored; one whose flows alone disagree is imported as one plant.
TEST(SampleProjects, AnImportedPassThatDisagreesIsMadeOnePlantOrRefusedNamingTheFields)
{
    const auto stepOf = [](int metaId) {
        MetaProject meta{LoggerRef()};
        EXPECT_TRUE(meta.LoadFromDatabase(metaId));
        return meta.GetFirstStep() ? meta.GetFirstStep()->data->GetProjectId() : 0;
    };
    const auto open = [](int id) {
        auto p = std::make_unique<ROProject>(100, 1, 1, id, false, LoggerRef());
        p->GetProjectData()->SetModuleType("RO");
        EXPECT_TRUE(p->Load());
        return p;
    };
    for (const long vessels : {0L, 2L}) {
        SCOPED_TRACE(vessels == 0 ? "no vessels, 18 elements" : "flows only");
        const int first = ImportSamples();
        ASSERT_GT(first, 0);
        {
            auto stored = open(stepOf(first));
            stored->Detail("pass/feed.selected", 1).SetValue(false);
            stored->Detail("pass/recovery.rate", 1).SetValue(80.0);
            stored->Detail("pass/flow.feed", 1).SetValue(30.0);
            stored->Detail("pass/flow.perm", 1).SetValue(16.0);
            stored->Detail("stage/vessel.count", 1, 1).SetValue(vessels);
            if (vessels == 0)
                stored->Detail("stage/element.count", 1, 1).SetValue(18L);
            ASSERT_TRUE(stored->Save());
        }
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("vn_disagreeing_pass_" + std::to_string(::getpid()) + ".vxf");
        wxString failed;
        ASSERT_TRUE(exchange::SaveProjectsToFile({{first, "sample"}}, file.string(), failed, LoggerRef()))
            << failed.utf8_string();
        const int imported = ProjectDatabase::GetNextMetaProjectId();
        exchange::ImportResult result;
        {
            // As the program imports it: its steps are reverse-osmosis projects, not data only.
            const testpaths::FixedPaths paths = testpaths::InstalledPaths(VN_DIST_DIR);
            const reporttest::Information information;
            const reporttest::ROAllocator allocator;
            wxFFileInputStream stream(file.string(), "rb");
            result = exchange::ImportStream(stream, 1,
                                            [&] { return MetaProject(paths, LoggerRef(), information, allocator); });
        }
        std::filesystem::remove(file);
        if (vessels == 0) {
            EXPECT_EQ(result.imported, 0);
            ASSERT_EQ(result.errors.size(), 1u);
            const std::string error = result.errors[0].utf8_string();
            for (const char* field : {"stage 1 \"Vessels\" 0", "stage 1 \"Elements per vessel\" 18"})
                EXPECT_NE(error.find(field), std::string::npos) << error;
            EXPECT_EQ(ProjectDatabase::GetNextMetaProjectId(), imported);
            // Stored before, it still opens, and its design is refused with the same fields.
            auto p = open(stepOf(first));
            p->CalculateDesign();
            EXPECT_FALSE(p->GetDesignSucceeded());
            EXPECT_TRUE(p->HasCalculationFailedMessage());
            EXPECT_NE(p->GetDesignFailureReason().find("stage 1 \"Vessels\" 0"), std::string::npos)
                << p->GetDesignFailureReason();
            EXPECT_EQ(p->GetLong("stage/vessel.count", 1, 1), 0);
            continue;
        }
        ASSERT_EQ(result.imported, 1);
        {
            // Stored at once with results of the earlier flows: its status says no design has
            // run, so the tree and the report offer none of its design pages.
            MetaProject meta{LoggerRef()};
            ASSERT_TRUE(meta.LoadFromDatabase(imported));
            const auto stati = meta.GetMaxModulesStati();
            ASSERT_EQ(stati.size(), 1u);
            EXPECT_EQ(stati[0].second, 0);
        }
        auto p = open(stepOf(imported));
        // Opened again, its stored results are of another plant: it runs again when reached.
        EXPECT_TRUE(p->GetBool("arrangement/recalculate"));
        EXPECT_EQ(p->GetStatus(), 0);
        EXPECT_GT(p->GetHighStatus(), 0);
        // Imported as one plant: the flow not given follows from the other and the recovery.
        EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), 16.0, 1e-9);
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), 20.0, 1e-9);
        p->CalculateDesign();
        EXPECT_TRUE(p->GetDesignSucceeded()) << p->GetDesignFailureReason();
        EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), 16.0, 1e-3);
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), 20.0, 1e-3);
    }
}

#if defined(VN_HAVE_VNDBCRYPT) && defined(VN_CATALOGUE_BUILT)
// The shipped, encrypted catalogue carries the same sample bytes as the SQL source.
TEST(SampleProjects, BuiltCatalogueCarriesTheSample)
{
    rotest::OpenDatabases();
    std::string fromSources = MasterDatabase::GetDefaultProjectSamples();
    ASSERT_FALSE(fromSources.empty());
    fromSources.pop_back(); // the reader's closing zero byte

    vndbcrypt::RegisterCipherVfs();
    const std::string path = VN_DATA_DIR "/vn6mdata.db3";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string key = vndbcrypt::LoadDatabaseKey(VN_DIST_DIR "/zuvuvuz.conf");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string stored;
    for (const std::string& pragma : {std::string("PRAGMA cipher='aes128cbc'"), "PRAGMA key='" + key + "'"})
        EXPECT_EQ(sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT content FROM projectsamples WHERE id='DEFAULT_SAMPLES'", -1,
                                 &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(statement, 0), SQLITE_BLOB);
    stored.assign(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                  sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(stored, fromSources);
}
#endif

} // namespace
