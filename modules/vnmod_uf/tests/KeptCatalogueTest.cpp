// What the ultrafiltration pages and designs keep of the master catalogue (the membrane list and
// properties, the chemicals, their lists and names, the water check's limits and descriptions, the
// cleaning intervals) is what the catalogue holds: the same answer as the database library's
// lookup, and a row changed in the file is read again as soon as the catalogue's session changes
// or the kept rows are forgotten.

#include "UfTestSupport.h"
#include <vncore/KeptMasterCatalogue.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/DatabaseAccess.h>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

fs::path MasterFile()
{
    return fs::temp_directory_path() / ("vnmod_uf_tests_" + std::to_string(::getpid())) / "master.db3";
}

// Changes the catalogue file behind the database library's back, through a connection of its own
// (a change of rows changes one row).
void ChangeFile(const std::string& statement, bool rows = true)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(MasterFile().string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rows)
    {
        EXPECT_EQ(sqlite3_changes(db), 1) << statement;
    }
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string With(const std::string& statement, const std::string& value)
{
    std::string s = statement;
    s.replace(s.find("%s"), 2, value);
    return s;
}

template <class T> std::string Text(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Names(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& n : names)
        text += n + ";";
    return text;
}

struct Case
{
    const char* what;
    // The kept answer and the database library's own, as text.
    std::function<std::string()> kept, direct;
    // The statement that changes the row read, with %s for the value.
    const char* change;
    // The value the catalogue holds, the one it is changed to, and what the lookup then gives.
    const char* stored;
    const char* changed;
    std::string changedAnswer;
};

class UfKeptCatalogue : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { uftest::OpenDatabases(); }
};

TEST_F(UfKeptCatalogue, AnswersAsTheCatalogueAndReadsAChangedRowAgainWhenTheSessionChanges)
{
    using K = KeptMasterCatalogue;
    using M = MasterDatabase;
    const auto elements = [](const std::vector<DBObjects::UFElement>& list) {
        std::string text;
        for (const auto& e : list)
            text += e.elementname + "/" + e.elementtype + "/" + e.status + ";";
        return text;
    };
    const auto membrane = [](const DBObjects::UFMembrane& m) {
        return m.name + " " + Text(m.area) + " " + Text(m.deadVolume) + " " + Text(m.airScour) + " " +
               Text(m.backwashFlow);
    };
    const auto chemical = [](const DBObjects::Chemical& c) {
        return Text(c.concentrationAsDeliveredProzent) + " " + Text(c.concentrationAsDelivered) + " " +
               Text(c.density) + " " + Text(c.concentrationAsApplied);
    };
    const auto pair = [](const std::pair<double, double>& p) { return Text(p.first) + " " + Text(p.second); };
    const std::vector<Case> cases = {
        {"membrane list", [&] { return elements(K::GetUFElements()); }, [&] { return elements(M::GetUFElements()); },
         "UPDATE membranes SET status = '%s' WHERE mtype = 'UF' AND elementname = 'UF module 55 m2 PVDF';", "A",
         "N", "UF240-S2F/UF/A;UF80G-S2F/UF/A;"},
        {"membrane properties", [&] { return membrane(K::UF_GetMembraneProperties("UF80G-S2F")); },
         [&] { return membrane(M::UF_GetMembraneProperties("UF80G-S2F")); },
         "UPDATE settings SET vdefault = '%s' WHERE mtype = 'UF' AND resin = 'UF80G-S2F' AND vname = 'area';", "51",
         "52", "UF80G-S2F 52 25 6 6.1"},
        {"chemical by display name", [&] { return chemical(K::UF_GetChemicalByDisplayName("Caustic soda 50 %")); },
         [&] { return chemical(M::UF_GetChemicalByDisplayName("Caustic soda 50 %")); },
         "UPDATE chemicalcaracteristics SET density = %s WHERE id = 'UF_NAOH';", "1520.0", "1530.0",
         "50 760 1530 0.4"},
        {"chemicals of a type", [] { return Names(K::UF_GetChemicalyByType("A")); },
         [] { return Names(M::UF_GetChemicalyByType("A")); },
         "UPDATE chemicals SET ctype = '%s' WHERE id = 'UF_CITRIC';", "A", "X", "HCl;H2SO4;"},
        {"display name", [] { return K::UF_GetChemicalDisplayname("HCl"); },
         [] { return M::UF_GetChemicalDisplayname("HCl"); },
         "UPDATE chemicaldisplaynames SET displayname = '%s' WHERE id = 'UF_HCL';", "Hydrochloric acid 30 %",
         "Hydrochloric acid 32 %", "Hydrochloric acid 32 %"},
        {"short display name", [] { return K::UF_GetChemicalDisplaynameShortByDisplayName("Caustic soda 50 %"); },
         [] { return M::UF_GetChemicalDisplaynameShortByDisplayName("Caustic soda 50 %"); },
         "UPDATE chemicaldisplaynames SET displayname_short = '%s' WHERE id = 'UF_NAOH';", "NaOH", "NaOH 50",
         "NaOH 50"},
        {"water type description", [] { return K::GetWaterTypeDescription("WT_SURFACE_MFUF"); },
         [] { return M::GetWaterTypeDescription("WT_SURFACE_MFUF"); },
         "UPDATE watertypes SET description = '%s' WHERE watertype = 'WT_SURFACE_MFUF';",
         "Surface water, MF/UF pretreatment", "Surface water after MF/UF", "Surface water after MF/UF"},
        {"least quality", [] { return Text(K::UF_GetMinQualityValue("WT_POTABLE")); },
         [] { return Text(M::UF_GetMinQualityValue("WT_POTABLE")); },
         "UPDATE ufmaintenancecleaningfrequency SET quality_min = %s WHERE watertype = 'WT_POTABLE' AND "
         "quality_max = 5.0;",
         "0.0", "0.5", "0.5"},
        {"greatest quality", [] { return Text(K::UF_GetMaxQualityValue("WT_POTABLE")); },
         [] { return Text(M::UF_GetMaxQualityValue("WT_POTABLE")); },
         "UPDATE ufmaintenancecleaningfrequency SET quality_max = %s WHERE watertype = 'WT_POTABLE' AND "
         "quality_min = 50.0;",
         "1000.0", "900.0", "900"},
        {"acid and base intervals",
         [&] { return pair(K::UF_GetMaintenanceCleaningFrequencyAcidBasic("WT_POTABLE", 2.0, 1.0)); },
         [&] { return pair(M::UF_GetMaintenanceCleaningFrequencyAcidBasic("WT_POTABLE", 2.0, 1.0)); },
         "UPDATE ufmaintenancecleaningfrequency SET acidfrequency = %s WHERE watertype = 'WT_POTABLE' AND "
         "quality_min = 0.0;",
         "30.0", "28.0", "28 14"},
        {"chlorine interval",
         [] { return Text(K::UF_GetMaintenanceCleaningFrequencyChlorine("WT_POTABLE", 2.0, 1.0)); },
         [] { return Text(M::UF_GetMaintenanceCleaningFrequencyChlorine("WT_POTABLE", 2.0, 1.0)); },
         "UPDATE ufmaintenancecleaningfrequency SET chlorinefrequency = %s WHERE watertype = 'WT_POTABLE' AND "
         "quality_min = 0.0;",
         "7.0", "6.0", "6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string stored = c.kept();
        EXPECT_EQ(stored, c.direct());
        ASSERT_NE(stored, c.changedAnswer);

        // A new session of the catalogue reads the changed row...
        ChangeFile(With(c.change, c.changed));
        MasterDatabase::OpenDB(MasterFile().string(), DBType::SQLITE3);
        EXPECT_EQ(c.kept(), c.changedAnswer);
        // ...and so does a lookup after the kept rows are forgotten.
        ChangeFile(With(c.change, c.stored));
        DatabaseAccess::ForgetCatalogue();
        EXPECT_EQ(c.kept(), stored);
    }
}

// A lookup that fails keeps nothing: it fails again, and answers once the catalogue can.
TEST_F(UfKeptCatalogue, AFailedLookupIsNotKept)
{
    ChangeFile("ALTER TABLE membranes RENAME TO membranes_gone;", false);
    MasterDatabase::OpenDB(MasterFile().string(), DBType::SQLITE3);
    EXPECT_ANY_THROW(KeptMasterCatalogue::GetUFElements());
    EXPECT_ANY_THROW(KeptMasterCatalogue::GetUFElements());
    ChangeFile("ALTER TABLE membranes_gone RENAME TO membranes;", false);
    MasterDatabase::OpenDB(MasterFile().string(), DBType::SQLITE3);
    EXPECT_EQ(KeptMasterCatalogue::GetUFElements().size(), MasterDatabase::GetUFElements().size());
    EXPECT_FALSE(KeptMasterCatalogue::GetUFElements().empty());
}

} // namespace
