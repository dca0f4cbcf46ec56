// The feed composition of a basic design project through the project's four feed hooks, as the
// shared feed-composition page reads and writes it: saved, reloaded with the project, unchanged.
#include <vnmod_bd/BDProject.h>

#include <ModuleTestSupport.h>

#include <vnproject/FeedMedium.h>
#include <vnproject/MediumViscosityCalculator.h>
#include <vnproject/groups/IEXProjectData.h>

#include <vndb/MasterDatabase.h>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

using bd::BDProject;

// The medium record as the feed page completes it: its range limits the temperature and, unless
// typed, its correlation gives the viscosity.
FeedMedium::Data Completed(const FeedMedium::Data& d)
{
    return FeedMedium(d, std::make_unique<MediumViscosityCalculator>(), std::make_unique<TemperatureConverter>())
        .GetData();
}

std::unique_ptr<BDProject> OpenProject(int id)
{
    auto p = std::make_unique<BDProject>(100, 1, 1, id, false, LoggerRef());
    p->GetProjectData()->SetModuleType("BD");
    if (!p->Load())
        throw std::runtime_error("project did not load");
    return p;
}

Compound MakeCompound(const std::string& name, const std::string& formula, int valency, int conjugate)
{
    auto parser = std::make_unique<ChemicalFormulaParser>(MasterDatabase::GetElementsFromPeriodicSystem());
    return Compound(std::move(parser), 0, name, formula, 1.5, valency, 2, conjugate, 1, "Salts");
}

TEST(BdFeedHooks, CompositionAndMediumSurviveSaveAndReload)
{
    moduletest::OpenPlainDatabases("vnmod_bd_feed_hooks");
    auto p = OpenProject(0);
    Project& base = *p;

    FeedComposition composition = base.LoadFeedCompositionFromDetails();
    EXPECT_TRUE(composition.GetEntries().empty());
    FeedMedium::Data medium = base.LoadFeedMediumFromDetails();
    EXPECT_EQ(medium.mediumId, "FM_WATER");
    EXPECT_EQ(medium.name, "Water");
    medium.temperature = Temperature(35.0, Temperature::Celsius);
    medium.limitedTemperature = medium.temperature;
    medium.manualDensity = true;
    medium.density = 1.05;
    composition.SetMedium(medium);
    composition.AddCompound(MakeCompound("Calcium chloride", "CaCl2", 2, 0));
    composition.AddCompound(MakeCompound("Sodium sulphate", "Na2SO4", 2, 0));
    composition.SetFeedMgl(0, 111.0);
    composition.SetFeedMeql(1, 1.5);
    composition.SetUseEffluentInput(true);
    composition.SetEffluentMeql(0, 0.2);
    composition.SetPh(8.2);
    composition.SetPhAdjusted(true);
    base.SaveFeedCompositionToDetails(&composition);
    ASSERT_TRUE(p->Save());

    auto r = OpenProject(p->GetProjectId());
    Project& back = *r;
    const FeedComposition loaded = back.LoadFeedCompositionFromDetails();
    EXPECT_TRUE(loaded.IsPhAdjusted());
    EXPECT_TRUE(loaded.UsesEffluentInput());
    EXPECT_NEAR(loaded.GetPh(), composition.GetPh(), 1e-12);
    const FeedMedium::Data m = back.LoadFeedMediumFromDetails();
    EXPECT_NEAR(m.temperature.GetCelsius(), 35.0, 1e-9);
    EXPECT_TRUE(m.manualDensity);
    EXPECT_DOUBLE_EQ(m.density, 1.05);

    for (int u = 0; u < FeedComposition::UnitCount; ++u)
        EXPECT_NEAR(r->GetDouble(wxString("feedcomposition/conc.") +
                                 std::array{"mgl", "mmoll", "meql", "mgkg", "ueql", "ppb", "ppt"}[u]),
                    composition.GetFeedTotals()[u], 1e-9 * (1.0 + composition.GetFeedTotals()[u]));

    // One group per entry, ids in entry order, with the compound and its concentrations.
    const auto groups = r->GetProjectData()->GetFeedCompounds();
    ASSERT_EQ(groups.size(), 2u);
    const auto& first = groups.at(0);
    EXPECT_EQ(first.FindDetail("feedcompound/name")->GetStringValue(), "Calcium chloride");
    EXPECT_EQ(first.FindDetail("feedcompound/formula")->GetStringValue(), "CaCl2");
    // The category too: the composition reads it back, and a compound taken from the project
    // into the user's library takes it along.
    EXPECT_EQ(first.FindDetail("feedcompound/category")->GetStringValue(), "Salts");
    EXPECT_EQ(first.FindDetail("feedcompound/valency")->GetLongValue(), 2);
    EXPECT_EQ(first.FindDetail("feedcompound/oxidationNrCommon")->GetLongValue(), 2);
    EXPECT_NEAR(first.FindDetail("feedcompound/conc.mgl")->GetDoubleValue(), 111.0, 1e-9);
    EXPECT_NEAR(first.FindDetail("feedcompound/conc.meql")->GetDoubleValue(),
                composition.GetEntries()[0].feed[FeedComposition::Meql], 1e-9);
    EXPECT_NEAR(first.FindDetail("feedcompound/conc.effluent.meql")->GetDoubleValue(), 0.2, 1e-9);
    EXPECT_EQ(groups.at(1).FindDetail("feedcompound/name")->GetStringValue(), "Sodium sulphate");
    EXPECT_NEAR(groups.at(1).FindDetail("feedcompound/conc.meql")->GetDoubleValue(), 1.5, 1e-9);

    // Removing an entry and saving again leaves only the remaining groups.
    FeedComposition shorter = composition;
    shorter.RemoveCompound(0);
    back.SaveFeedCompositionToDetails(&shorter);
    const auto after = r->GetProjectData()->GetFeedCompounds();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.at(0).FindDetail("feedcompound/name")->GetStringValue(), "Sodium sulphate");
}

// Every medium the catalogue offers the basic design has a viscosity correlation.
TEST(BdFeedHooks, EveryOfferedMediumHasACorrelation)
{
    moduletest::OpenPlainDatabases("vnmod_bd_feed_mediums");
    for (const char* mode : {"INPUT_FULL", "INPUT_ORGANICS"})
    {
        const auto mediums = MasterDatabase::GetFeedMediums("BD", mode);
        EXPECT_FALSE(mediums.empty()) << mode;
        for (const DBObjects::FeedMedium& m : mediums)
            EXPECT_EQ(MediumViscosityCorrelations().count(m.id), 1u) << mode << " " << m.id;
    }
}

// A project saved while the catalogue named its water medium "WATER" opens with the water of
// today's catalogue: its name, its range and the viscosity of its correlation.
TEST(BdFeedHooks, AProjectWithTheOlderWaterIdOpensWithWater)
{
    moduletest::OpenPlainDatabases("vnmod_bd_feed_old_water");
    auto p = OpenProject(0);
    p->Detail("feedcomposition/medium").SetValue(wxString("WATER"));
    p->Detail("feedcomposition/temp").SetValue(25.0);
    p->Detail("feedcomposition/viscosity").SetValue(0.0);
    p->Detail("feedcomposition/manual.viscosity.input").SetValue(false);
    ASSERT_TRUE(p->Save());

    auto r = OpenProject(p->GetProjectId());
    Project& back = *r;
    const FeedMedium::Data loaded = back.LoadFeedMediumFromDetails();
    EXPECT_EQ(loaded.mediumId, "FM_WATER");
    EXPECT_EQ(loaded.name, "Water");
    EXPECT_EQ(loaded.rowId, MasterDatabase::GetFeedMedium("FM_WATER").rowid);
    EXPECT_DOUBLE_EQ(loaded.minTemperature.GetCelsius(), 1.0);
    EXPECT_DOUBLE_EQ(loaded.maxTemperature.GetCelsius(), 90.0);
    const FeedMedium::Data shown = Completed(loaded);
    const double water = MediumViscosityCalculator().CalculateMediumViscosity(
        {"FM_WATER", loaded.minTemperature, loaded.maxTemperature, Temperature(25.0, Temperature::Celsius)});
    EXPECT_GT(water, 0.8);
    EXPECT_NEAR(shown.viscosity, water, 1e-12);

    // Saved again, the project carries the catalogue's id.
    back.SaveFeedMediumToDetails(shown);
    EXPECT_EQ(r->GetText("feedcomposition/medium"), "FM_WATER");
    // Only that one word is read as water; another unknown id stays unknown.
    r->Detail("feedcomposition/medium").SetValue(wxString("water"));
    EXPECT_EQ(back.LoadFeedMediumFromDetails().mediumId, "water");
    EXPECT_EQ(back.LoadFeedMediumFromDetails().rowId, 0);
}

} // namespace

namespace
{

// The plain catalogue this process opened (one folder per process, named after the tag of the
// first test that opened it, ending in the process id).
std::filesystem::path OpenedCatalogueFile()
{
    const std::string suffix = "_" + std::to_string(::getpid());
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            std::filesystem::exists(entry.path() / "master.db3"))
            return entry.path() / "master.db3";
    }
    return {};
}

// Changes the catalogue file through a connection of its own, behind the database library's back,
// then opens a new session of it.
void ChangeFileOnly(const std::string& statement)
{
    const std::filesystem::path file = OpenedCatalogueFile();
    ASSERT_FALSE(file.empty()) << "the plain catalogue of this process";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << statement;
    EXPECT_EQ(sqlite3_changes(db), 1) << statement;
    sqlite3_close(db);
    MasterDatabase::OpenDB(file.string(), DBType::SQLITE3);
}

} // namespace

// The medium a project loads carries the catalogue's name and range as the catalogue holds them:
// a row changed in the catalogue is what the next load shows once the catalogue is read again
// (forgotten, or opened in a new session), and another medium id takes the other row at once.
TEST(BdFeedHooks, TheLoadedMediumFollowsTheCatalogueRowAndTheProjectsId)
{
    moduletest::OpenPlainDatabases("vnmod_bd_feed_kept_medium");
    auto p = OpenProject(0);
    Project& project = *p;
    p->Detail("feedcomposition/medium").SetValue(wxString("FM_WATER"));
    const int water = MasterDatabase::GetFeedMedium("FM_WATER").rowid;
    ASSERT_GT(water, 0);

    struct Case
    {
        const char* what;
        const char* statement;
        bool newSession; // else the catalogue is forgotten
        const char* name;
        double minimum, maximum;
    };
    const Case cases[] = {
        {"name, forgotten", "UPDATE feedmediums SET name = 'Well water' WHERE id = 'FM_WATER';", false, "Well water",
         1.0, 90.0},
        {"range, forgotten", "UPDATE feedmediums SET tempmin = 5, tempmax = 60 WHERE id = 'FM_WATER';", false,
         "Well water", 5.0, 60.0},
        {"name, new session", "UPDATE feedmediums SET name = 'Water' WHERE id = 'FM_WATER';", true, "Water", 5.0,
         60.0},
        {"range, new session", "UPDATE feedmediums SET tempmin = 1, tempmax = 90 WHERE id = 'FM_WATER';", true,
         "Water", 1.0, 90.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Loaded once before the change, as every showing of a page does.
        const FeedMedium::Data before = project.LoadFeedMediumFromDetails();
        EXPECT_EQ(before.rowId, water);
        if (c.newSession)
            ChangeFileOnly(c.statement);
        else
            moduletest::ChangeMasterCatalogue(c.statement);
        for (int load = 0; load < 2; ++load)
        {
            const FeedMedium::Data m = project.LoadFeedMediumFromDetails();
            EXPECT_EQ(m.mediumId, "FM_WATER");
            EXPECT_EQ(m.rowId, water);
            EXPECT_EQ(m.name, c.name);
            EXPECT_DOUBLE_EQ(m.minTemperature.GetCelsius(), c.minimum);
            EXPECT_DOUBLE_EQ(m.maxTemperature.GetCelsius(), c.maximum);
        }
    }

    // An id the catalogue does not hold loads without a row; back on water, the water row.
    p->Detail("feedcomposition/medium").SetValue(wxString("FM_NONE"));
    EXPECT_EQ(project.LoadFeedMediumFromDetails().rowId, 0);
    EXPECT_EQ(project.LoadFeedMediumFromDetails().name, "");
    p->Detail("feedcomposition/medium").SetValue(wxString("FM_WATER"));
    EXPECT_EQ(project.LoadFeedMediumFromDetails().rowId, water);
    EXPECT_EQ(project.LoadFeedMediumFromDetails().name, "Water");
}
