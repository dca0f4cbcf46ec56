/*
 * Checks the master catalogue, built in memory from its SQL sources, against what the program's
 * lookups rely on. Most tests count the rows that break a rule and expect 0, so a failure gives
 * the number of offenders; others compare chosen rows with known figures. They share the one
 * connection from PlainMaster and only read from it, so their order does not matter. The last
 * test, built only where encryption and a finished catalogue file are available, compares that
 * file with the same sources.
 */
#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#ifdef VN_HAVE_VNDBCRYPT
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#endif

using cattest::PlainMaster;
using cattest::Row;

namespace {

// Used for failure messages only: the cells "RO", "x" and "2" read as "RO | x | 2". Leading empty
// cells leave no trace, because the separator is added only once there is text.
std::string Join(const Row& r)
{
    std::string s;
    for (const auto& c : r)
        s += (s.empty() ? "" : " | ") + c;
    return s;
}

// The three texts are pasted into the SQL as they stand, so key must be a column list that is
// valid both after SELECT and after GROUP BY.
struct KeyCase {
    const char* table;
    const char* key;
    const char* where;  // restricts the rows the lookup can see; "1" for all
};

// Keys under which a lookup expects exactly one row: a duplicate reads as "not found".
const KeyCase kOneRowKeys[] = {
    {"ions", "ionid", "1"},
    {"periodicsystem", "element", "1"},
    {"ionpassages", "mtype, elementname, ionid", "1"},
    {"settings", "mtype, processid, resin, regid, vname", "1"},
    {"settings", "mtype, resin", "vname = 'element.size'"},
    {"liquidsettings", "mtype, liquidtype, name", "1"},
    {"feedmediums", "id", "1"},
    {"functions", "mtype, fname", "1"},
    {"tabulars", "mtype, tname, refid, tseqno", "1"},
    {"mvfunctions", "mtype, mvfname", "1"},
    {"bedexpansion", "resin", "1"},
    {"attributes", "mtype, vclass, vname", "1"},
    {"modules", "mtype", "1"},
    {"modulenames", "mtype", "1"},
    {"global_params", "pname", "1"},
    {"languages", "lc2", "1"},
    {"countries", "cc2", "1"},
    {"currencies", "currency", "1"},
    {"locales", "lcid", "1"},
    {"unitsystems", "id", "1"},
    {"units", "utsid, unitid", "utsid IN ('iso', 'us')"},
    {"units", "utsid, unitid, unit", "utsid = 'user'"},
    {"watertypes", "watertype", "1"},
    {"watertypemapping", "mtype, watertype", "1"},
    {"membranes", "mtype, elementname", "1"},
    {"membrane_element_mapping", "mtype, element", "1"},
    {"regenerants", "mtype, regid", "1"},
    {"regenerants", "mtype, regkind", "status = 'D'"},
    {"resins", "mtype, processid, resinkind, resintype", "status = 'D'"},
    {"reports", "mtype, reportid", "1"},
    {"pagelist", "mtype, reportid, pageseq", "1"},
    {"messages", "mtype, msgid", "1"},
    {"scripts", "pkgname", "1"},
    {"graphics", "mtype, id", "1"},
    {"graphics_txt_replacements", "id", "1"},
    {"cmp_attributes", "mtype, attrid", "1"},
    {"waterlibcategories", "id", "1"},
    {"waterlibcountries", "id", "1"},
    {"waterlibwaters", "id", "1"},
    {"waterlibattr", "water, name", "1"},
    {"projectsamples", "id", "1"},
    {"liquidtypes", "id", "1"},
    {"applicationsettings", "mtype, applicationid, steptype, name", "1"},
    {"processoptions", "mtype, processid, config, optionid", "1"},
    {"settings_extended", "mtype, arrangement, processid, layered, resin, regid, vname", "1"},
    {"brixtoviscosity", "brix, temperature", "1"},
};

}  // namespace

// The exact counts, 43 ions and 118 elements, have to be changed here when rows are added to or
// taken from the sources. For settings and attributes it is enough that there are rows.
TEST(MasterCatalogue, BuildsFromSourcesInOneTransaction)
{
    // Comes first so that a source that does not load is reported as such and ends the test before
    // anything is counted.
    ASSERT_NO_THROW(PlainMaster());
    const auto& db = PlainMaster();
    EXPECT_EQ(db.Count("SELECT count(*) FROM ions"), 43);
    EXPECT_EQ(db.Count("SELECT count(*) FROM periodicsystem"), 118);
    EXPECT_GT(db.Count("SELECT count(*) FROM settings WHERE mtype = 'RO'"), 0);
    EXPECT_GT(db.Count("SELECT count(*) FROM attributes"), 0);
}

// Groups each table by its lookup key and reports the groups with more than one row. A new lookup
// that expects a single row needs an entry in kOneRowKeys to be covered.
TEST(MasterCatalogue, OneRowLookupsHaveUniqueKeys)
{
    const auto& db = PlainMaster();
    for (const auto& k : kOneRowKeys) {
        SCOPED_TRACE(std::string(k.table) + " (" + k.key + ") where " + k.where);
        // For bedexpansion this becomes SELECT resin, count(*) FROM bedexpansion WHERE 1 GROUP BY
        // resin HAVING count(*) > 1. GROUP BY puts NULLs together, so two rows with a NULL key
        // count as duplicates, which a unique index would let pass.
        auto dups = db.Query(std::string("SELECT ") + k.key + ", count(*) FROM " + k.table + " WHERE " + k.where +
                             " GROUP BY " + k.key + " HAVING count(*) > 1");
        // One failure per duplicated key, without stopping, so a single run lists them all; the
        // last cell shown is how often the key occurs.
        for (const auto& d : dups)
            ADD_FAILURE() << "duplicate key: " << Join(d);
    }
}

// SQLite stores a type with each value, not only with the column, so the declared type proves
// nothing about a single cell. typeof looks at the value itself and gives 'null' for NULL, which
// the comparison with 'text' or 'real' therefore catches as well.
TEST(MasterCatalogue, ColumnsHoldTheKindsTheLookupsLoad)
{
    const auto& db = PlainMaster();
    // Text cells that are read and converted by the program must not arrive as numbers or NULL.
    EXPECT_EQ(db.Count("SELECT count(*) FROM settings WHERE typeof(vdefault) <> 'text' OR typeof(vunit) <> 'text' "
                       "OR typeof(vminval) <> 'real' OR typeof(vmaxval) <> 'real'"),
              0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM attributes WHERE typeof(vdefault) <> 'text' OR typeof(vunit) <> 'text'"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM global_params WHERE typeof(pvalue) <> 'text'"), 0);
    // An integer fails here too: a factor has to be held as 1.0, not as 1.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE typeof(factor) <> 'real' OR typeof(summand) <> 'real'"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM tabulars WHERE typeof(xval) <> 'real' OR typeof(yval) <> 'real'"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM ionpassages WHERE typeof(ipc) <> 'real'"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibattr WHERE typeof(value) <> 'text'"), 0);
}

// Reads each default the way its vtype says. Numbers may be empty, but a bool may not; for string
// and date only the type name is checked.
TEST(MasterCatalogue, TypedDefaultsReadAsTheirType)
{
    const auto& db = PlainMaster();
    for (const char* table : {"settings", "attributes"}) {
        for (const auto& r : db.Query(std::string("SELECT vname, vtype, vdefault FROM ") + table)) {
            SCOPED_TRACE(std::string(table) + ": " + Join(r));
            const std::string& type = r[1];
            const std::string& value = r[2];
            // An unknown type name ends the whole test, since there would be no rule by which to
            // judge the value.
            ASSERT_TRUE(type == "bool" || type == "long" || type == "double" || type == "string" || type == "date");
            if (type == "double" || type == "long") {
                // Receives the number of characters the conversion used. For "12 m" that is 2 of
                // 4, so the comparison below fails; an empty default leaves 0 of 0 and passes.
                // Text that does not start with a number makes the conversion throw, which fails
                // the test too.
                size_t used = 0;
                if (!value.empty()) {
                    if (type == "double")
                        (void)std::stod(value, &used);
                    else
                        (void)std::stol(value, &used);
                }
                EXPECT_EQ(used, value.size()) << "not a plain number";
            } else if (type == "bool") {
                // Only these two lower-case spellings pass; "1", "TRUE" and an empty text do not.
                EXPECT_TRUE(value == "true" || value == "false");
            }
        }
    }
}

// Takes the units in use from the data, so a new attribute or setting is covered without a change
// here. After that the two systems are compared with each other, including units that no attribute
// uses.
TEST(MasterCatalogue, EveryUnitOfAnAttributeOrSettingExistsInEveryUnitSystem)
{
    const auto& db = PlainMaster();
    // UNION also drops the units found in both tables, so each is looked up once per system.
    auto used = db.Query("SELECT DISTINCT vunit FROM attributes WHERE vunit <> '' "
                         "UNION SELECT DISTINCT vunit FROM settings WHERE vunit <> ''");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(used.empty());
    for (const char* system : {"iso", "us"}) {
        for (const auto& u : used) {
            // Exactly one row is expected, so a unit entered twice fails just as a missing one
            // does.
            EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE utsid = ? AND unitid = ?", {system, u[0]}), 1)
                << "unit " << u[0] << " missing in " << system;
        }
    }
    // Both systems know the same quantities, and ISO rows are the identity.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units a WHERE a.utsid = 'iso' AND NOT EXISTS "
                       "(SELECT 1 FROM units b WHERE b.utsid = 'us' AND b.unitid = a.unitid)"),
              0);
    // The other direction of the check above; only both together show that the two sets of units
    // are equal.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units a WHERE a.utsid = 'us' AND NOT EXISTS "
                       "(SELECT 1 FROM units b WHERE b.utsid = 'iso' AND b.unitid = a.unitid)"),
              0);
    // An ISO row shows the unit under its own name and leaves the figure as it is: (value + 0) *
    // 1.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE utsid = 'iso' AND (unit <> unitid OR factor <> 1.0 OR summand <> 0.0)"), 0);
    // A factor of 0 would turn each figure into 0, with no way back to the original.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE factor = 0.0"), 0);
    // Every unit system row names a system of the list.
    EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE utsid NOT IN (SELECT id FROM unitsystems)"), 0);
}

// A unit of an amount counted as a substance ("kg 100%", "ppm CaCO3") converts like the plain
// unit it is made of and reads as that unit's text with the substance after it: the figure the
// plain unit converts then stands beside a label naming the unit it is in, in every system.
TEST(MasterCatalogue, AUnitCountedAsASubstanceConvertsAndReadsLikeItsPlainUnit)
{
    const auto& db = PlainMaster();
    // Joins each unit to the one whose name, followed by a space, begins it: "kg 100%" finds "kg".
    // The fourth column is the expected label, the plain unit's text plus the rest from the space
    // on, so a plain unit shown as "lb" would demand "lb 100%". A row cannot pair with itself,
    // because the space has to come after the whole of the shorter name.
    const auto pairs = db.Query(
        "SELECT a.utsid, a.unitid, a.unit, b.unit || substr(a.unitid, length(b.unitid) + 1), a.factor, b.factor, "
        "a.summand, b.summand FROM units a JOIN units b ON a.utsid = b.utsid "
        "AND substr(a.unitid, 1, length(b.unitid) + 1) = b.unitid || ' ' WHERE a.utsid IN ('iso', 'us')");
    // Remembers which units were paired, for the check after the loop.
    std::set<std::string> seen;
    for (const Row& r : pairs) {
        SCOPED_TRACE(r[0] + " " + r[1]);
        seen.insert(r[0] + " " + r[1]);
        EXPECT_EQ(r[2], r[3]);
        // No tolerance: both rows have to hold the same factor, not merely a similar one.
        EXPECT_EQ(std::stod(r[4]), std::stod(r[5]));
        EXPECT_EQ(std::stod(r[6]), std::stod(r[7]));
    }
    // If the join found nothing, the loop above would pass without checking a unit. These three
    // have to have been paired in both systems, six entries in all.
    for (const char* system : {"iso", "us"})
        for (const char* key : {"kg 100%", "ppm CaCO3", "ppb SiO2"})
            EXPECT_EQ(seen.count(std::string(system) + " " + key), 1u) << system << " " << key;
}

// Converts known figures with the factor and summand of the table and compares them with the ISO
// value, which also pins down the order of the two steps.
TEST(MasterCatalogue, UnitConversionsMatchKnownValues)
{
    const auto& db = PlainMaster();
    struct Case {
        const char* system;
        const char* key;   // column used as quantity key: unitid for iso/us, unit for user
        const char* unit;  // display text
        double value;
        double iso;
    };
    const Case cases[] = {
        {"us", "°C", "°F", 212.0, 100.0},     {"us", "kPa", "psi", 100.0, 689.4757},
        {"us", "m3/h", "gpm", 100.0, 22.7125}, {"us", "m3/d", "gpd", 1000.0, 3.78541},
        {"us", "mm", "in", 1.0, 25.4},         {"us", "m2", "ft2", 400.0, 37.161},
        {"user", "°C", "°F", 32.0, 0.0},       {"user", "°C", "K", 273.15, 0.0},
        {"user", "kPa", "bar", 1.0, 100.0},    {"user", "m3/h", "m3/d", 24.0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + " " + c.key + " in " + c.unit);
        const bool user = std::string(c.system) == "user";
        // The columns change roles in the user system: there unit holds the quantity key and
        // unitid the text shown. The parameters are bound in the order of the question marks, so
        // query and list have to be changed together.
        auto rows = db.Query(user ? "SELECT factor, summand FROM units WHERE utsid = 'user' AND unit = ? AND unitid = ?"
                                  : "SELECT factor, summand FROM units WHERE utsid = ? AND unitid = ? AND unit = ?",
                             user ? std::vector<std::string>{c.key, c.unit} : std::vector<std::string>{c.system, c.key, c.unit});
        ASSERT_EQ(rows.size(), 1u);
        // The summand is added before the factor is applied. For 212 °F a summand of -32 and a
        // factor of 5/9 give 180 * 5/9 = 100 °C; multiplying first would give another result.
        const double iso = (c.value + std::stod(rows[0][1])) * std::stod(rows[0][0]);
        // The tolerance grows with values above 1, to about 0.069 for 689.4757 kPa, and stays at
        // 1e-4 below that, so an expected 0 still has some room.
        EXPECT_NEAR(iso, c.iso, 1e-4 * std::max(1.0, std::fabs(c.iso)));
    }
    // The user system must offer the ISO units themselves for its three choices.
    for (const char* key : {"°C", "m3/h", "kPa"})
        EXPECT_EQ(db.Count("SELECT count(*) FROM units WHERE utsid = 'user' AND unit = ? AND unitid = ? "
                           "AND factor = 1.0 AND summand = 0.0",
                           {key, key}),
                  1)
            << key;
}

// The shared ion-exchange cost page shows each price and cost in the unit its detail names: a
// detail without a unit would show the stored metric figure under a US label. Per module with
// that page, every price and cost detail names its metric unit, and the US system turns it into
// the unit the page labels (one US unit of money per gallon, per 1 000 gal, per short ton).
TEST(MasterCatalogue, EveryIonExchangeCostDetailIsShownInTheUnitItsFieldNames)
{
    // For each module and detail the test goes two steps: from the attribute to its metric unit,
    // then from that unit to the US row, whose text and factor have to fit what the page shows.
    const auto& db = PlainMaster();
    struct Item {
        const char* stem;   // detail name, or its stem before the line number
        int lines;          // 0: a single detail; otherwise up to that many numbered ones
        const char* unit;   // the stored (metric) unit
        const char* us;     // what the US page shows
        double usToIso;     // one US unit in the stored unit
    };
    // One gallon is 3.785411784 l, so 1 EUR/gal is 1 / 3.785411784 = 0.264172 EUR/l. A thousand
    // gallons are 3.785411784 m3, so EUR/kgal to EUR/m3 has the same factor. Prices per ton divide
    // by 0.90718474, while amounts in tons multiply by it.
    const double gallon = 0.003785411784; // m3
    const Item items[] = {
        {"cc.cost.resin", 5, "EUR/l", "EUR/gal", 1.0 / (gallon * 1000.0)},
        {"cc.cost.QT61", 0, "EUR/l", "EUR/gal", 1.0 / (gallon * 1000.0)},
        {"cc.cost.QT69", 0, "EUR/l", "EUR/gal", 1.0 / (gallon * 1000.0)},
        {"op.cost.servwater", 0, "EUR/m3", "EUR/kgal", 1.0 / (gallon * 1000.0)},
        {"op.cost.wastewater", 0, "EUR/m3", "EUR/kgal", 1.0 / (gallon * 1000.0)},
        {"op.cost.regen", 2, "EUR/t", "EUR/ton", 1.0 / 0.90718474},
        {"op.amount.regen", 3, "t", "ton", 0.90718474},
        {"cc.watercost", 0, "EUR/m3", "EUR/kgal", 1.0 / (gallon * 1000.0)},
        {"op.watercost", 0, "EUR/m3", "EUR/kgal", 1.0 / (gallon * 1000.0)},
        {"system.watercost", 0, "EUR/m3", "EUR/kgal", 1.0 / (gallon * 1000.0)},
        {"cost.system.total", 0, "EUR", "EUR", 1.0},
        {"cost.npv", 0, "EUR", "EUR", 1.0},
        {"cost.oper.annual", 0, "EUR/a", "EUR/a", 1.0},
    };
    for (const char* module : {"VE", "VEC", "MB", "CP", "SD"})
        for (const Item& item : items)
            for (int line = item.lines == 0 ? 0 : 1; line <= item.lines; ++line) {
                const std::string name = item.stem + (line == 0 ? std::string() : std::to_string(line));
                SCOPED_TRACE(std::string(module) + " cost/" + name);
                const auto rows = db.Query("SELECT vunit FROM attributes WHERE mtype = ? AND vclass = 'cost' AND vname = ?",
                                           {module, name});
                // A page with fewer priced lines (the mixed bed's two resins) has fewer details.
                if (rows.empty() && line > 1)
                    continue;
                // Only lines from 2 on may be absent. A single detail or a first line that is
                // missing ends the test here.
                ASSERT_FALSE(rows.empty());
                for (const Row& row : rows)
                    EXPECT_EQ(row[0], item.unit);
                const auto us = db.Query("SELECT unit, factor, summand FROM units WHERE utsid = 'us' AND unitid = ?",
                                         {item.unit});
                // Needed before us[0] is read, and it rules out two US rows for one unit.
                ASSERT_EQ(us.size(), 1u);
                EXPECT_EQ(us[0][0], item.us);
                // The tolerance is relative, one part in a thousand million, so a factor rounded
                // to a few digits in the sources fails.
                EXPECT_NEAR(std::stod(us[0][1]), item.usToIso, 1e-9 * item.usToIso);
                // A price of 0 has to stay 0 in the US system, so no offset is allowed.
                EXPECT_EQ(std::stod(us[0][2]), 0.0);
            }
}

// Compares chosen ions with figures written out here, then checks the ids of the whole table. In
// the last query "liquid/" takes 7 characters and ".orig" 5, so for "liquid/na.orig", 14 long,
// substr starts at 8 and takes 2: "na".
TEST(MasterCatalogue, IonTableMatchesTheProgramConstants)
{
    const auto& db = PlainMaster();
    struct Ion {
        const char* id;
        double charge, eqw, molar, cond;
    };
    // Each figure is given on its own, since the equivalent weight cannot be worked out from the
    // others in every row: for calcium 40.08 / 2 = 20.04 fits, but uranium has 238.03 in both
    // columns despite its charge of 6.
    const Ion ions[] = {{"na", 1, 22.99, 22.99, 50.1},     {"ca", 2, 20.04, 40.08, 59.5},    {"cl", 1, 35.45, 35.45, 76.3},
                        {"hco3", 1, 61.02, 61.02, 44.5},   {"sio2", 0, 60.08, 60.08, 1.0},   {"cu", 2, 31.47, 63.55, 59.0},
                        {"i", 7, 126.9, 126.9, 5e-8},      {"u", 6, 238.03, 238.03, 0.001}, {"oh.minus", 1, 17.01, 17.01, 198.3}};
    for (const auto& ion : ions) {
        auto r = db.Query("SELECT valency, meqlconv, molweight, condcoef FROM ions WHERE ionid = ?", {ion.id});
        // The cells are read by index below, so a missing ion has to end the test first.
        ASSERT_EQ(r.size(), 1u) << ion.id;
        EXPECT_DOUBLE_EQ(std::stod(r[0][0]), ion.charge) << ion.id;
        EXPECT_DOUBLE_EQ(std::stod(r[0][1]), ion.eqw) << ion.id;
        EXPECT_DOUBLE_EQ(std::stod(r[0][2]), ion.molar) << ion.id;
        EXPECT_DOUBLE_EQ(std::stod(r[0][3]), ion.cond) << ion.id;
    }
    // Ids have to be in lower case, so that a lookup by a lower-case key matches exactly.
    EXPECT_EQ(db.Count("SELECT count(*) FROM ions WHERE ionname = '' OR ionid <> lower(ionid)"), 0);
    // Ion labels of the water library come from the ion names of the liquid keys.
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibattr WHERE name LIKE 'liquid/%.orig' AND "
                       "substr(name, 8, length(name) - 12) NOT IN (SELECT ionid FROM ions)"),
              0);
}

TEST(MasterCatalogue, PeriodicSystemIsCompleteForTheFormulaParser)
{
    const auto& db = PlainMaster();
    EXPECT_EQ(db.Count("SELECT count(*) FROM periodicsystem WHERE name = '' OR element = ''"), 0);
    // Counting distinct numbers from 1 to 118 shows that none is left out. Together with the 118
    // rows expected in the first test, it also means that no number occurs twice.
    EXPECT_EQ(db.Count("SELECT count(DISTINCT atomicnumber) FROM periodicsystem WHERE atomicnumber BETWEEN 1 AND 118"), 118);
    auto fe = db.Query("SELECT atomicmass, group1, period FROM periodicsystem WHERE element = 'Fe'");
    ASSERT_EQ(fe.size(), 1u);
    EXPECT_NEAR(std::stod(fe[0][0]), 55.845, 1e-3);
    // Compared as text, so the group has to be stored as a whole number; a real would read as
    // "8.0".
    EXPECT_EQ(fe[0][1], "8");
    EXPECT_EQ(fe[0][2], "4");
    // Symbols are compared byte for byte: "Co" (cobalt) and "CO" must not be confused.
    EXPECT_EQ(db.Count("SELECT count(*) FROM periodicsystem WHERE element = 'CO'"), 0);
}

// Ties each module type to its library by a naming rule: "VEC" has to name "libvnmod_vec". A
// module with another file name, a second row or another selectable flag fails.
TEST(MasterCatalogue, ModuleCatalogueNamesEveryModuleLibrary)
{
    const auto& db = PlainMaster();
    for (const char* m : {"RO", "VOZI", "VE", "VEC", "MB", "SD", "CP", "CA", "UF", "BD"}) {
        std::string lower(m);
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can have.
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(db.Count("SELECT count(*) FROM modules WHERE mtype = ? AND mfile = ? AND selectable = 'Y'",
                           {m, "libvnmod_" + lower}),
                  1)
            << m;
        EXPECT_EQ(db.Count("SELECT count(*) FROM modulenames WHERE mtype = ? AND shorthandle <> ''", {m}), 1) << m;
    }
    // Checked apart from the loop, because its library name does not follow the module pattern.
    EXPECT_EQ(db.Count("SELECT count(*) FROM modules WHERE mtype = 'BASE' AND mfile = 'libvnbase'"), 1);
}

// Covers three kinds of parameter: version numbers, web addresses and replacement lists. All are
// stored as text, so the form of each has to be checked here.
TEST(MasterCatalogue, GlobalParametersAreReadable)
{
    const auto& db = PlainMaster();
    for (const char* p : {"master_version", "db_version", "min_db_version", "zuvuvuz.buildno"}) {
        auto r = db.Query("SELECT pvalue FROM global_params WHERE pname = ?", {p});
        ASSERT_EQ(r.size(), 1u) << p;
        size_t used = 0;
        // The value has to be at least 1, and the check of used below makes sure that the whole
        // text was a number: "12a" converts to 12 but uses only 2 of 3 characters.
        EXPECT_GE(std::stoull(r[0][0], &used), 1u) << p;
        EXPECT_EQ(used, r[0][0].size()) << p;
    }
    for (const char* p : {"vtro.url2.download", "vtro.url2.dlsetup", "vtro.url.support", "pds.url2.list", "pds.url2.get",
                          "msds.url2.list", "msds.url2.get"})
        EXPECT_EQ(db.Count("SELECT count(*) FROM global_params WHERE pname = ? AND pvalue LIKE 'https://%'", {p}), 1) << p;
    for (const char* p : {"pds.language.repl", "pds.status.repl", "msds.language.repl"}) {
        auto r = db.Query("SELECT pvalue FROM global_params WHERE pname = ?", {p});
        ASSERT_EQ(r.size(), 1u) << p;
        // "a:b|c:d": every pair has exactly one colon.
        std::string list = r[0][0] + "|";
        // The bar added at the end closes the last pair, so it needs no special case. "a:b|c:d|"
        // gives "a:b" from 0 to 3 and "c:d" from 4 to 7; the search from 8 then finds nothing. An
        // empty value gives one empty pair without a colon and fails.
        for (size_t start = 0, bar; (bar = list.find('|', start)) != std::string::npos; start = bar + 1) {
            auto pair = list.substr(start, bar - start);
            EXPECT_EQ(std::count(pair.begin(), pair.end(), ':'), 1) << p << ": " << pair;
        }
    }
}

// Three groups of checks: the tables hold rows, texts and flags have the form the lookups compare
// with, and keys point to rows that exist. The viscosity table follows, because its order and
// completeness matter as well as its values.
TEST(MasterCatalogue, FrameworkLookupsAnswerWithTheirRows)
{
    const auto& db = PlainMaster();
    // Every table a lookup of the framework reads holds rows.
    for (const char* table : {"applicationconfigurationoptions", "applicationsettings", "arrangementtypes",
                              "brixtoviscosity", "liquidsettings", "liquidtypes", "processoptions",
                              "resinconfigurations", "settings_extended"})
        EXPECT_GT(db.Count(std::string("SELECT count(*) FROM ") + table), 0) << table;
    // The default arrangement type of every module's project is one of its arrangement types.
    EXPECT_EQ(db.Count("SELECT count(*) FROM attributes a WHERE a.vclass = 'arrangement' AND a.vname = 'type' AND "
                       "NOT EXISTS (SELECT 1 FROM arrangementtypes t WHERE t.mtype = a.mtype AND t.id = a.vdefault)"),
              0);
    // Configurations are the eight texts the lookup knows, exactly; flags and layered texts as read.
    EXPECT_EQ(db.Count("SELECT count(*) FROM applicationconfigurationoptions WHERE config NOT IN "
                       "('SAC', 'WAC', 'WAC/SAC', 'WAC-SAC', 'SBA', 'WBA', 'WBA/SBA', 'WBA-SBA')"),
              0);
    // The flags have to be stored as integers; the text '1' or a NULL would be counted here.
    EXPECT_EQ(db.Count("SELECT count(*) FROM processoptions WHERE typeof(allowed) <> 'integer' OR "
                       "typeof(changeable) <> 'integer' OR typeof(defaultvalue) <> 'integer'"),
              0);
    // These are texts, unlike the flags above, so only the two exact spellings pass.
    EXPECT_EQ(db.Count("SELECT count(*) FROM settings_extended WHERE layered NOT IN ('true', 'false')"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM processoptions p WHERE NOT EXISTS (SELECT 1 FROM processes r "
                       "WHERE r.mtype = p.mtype AND r.processid = p.processid)"),
              0);
    // Each step's configurations are those its processes are configured for.
    EXPECT_EQ(db.Count("SELECT count(*) FROM (SELECT DISTINCT mtype, steptype, configId FROM processconfigs) c "
                       "WHERE NOT EXISTS (SELECT 1 FROM resinconfigurations r WHERE r.mtype = c.mtype AND "
                       "r.steptype = c.steptype AND r.id = c.configId)"),
              0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM liquidsettings WHERE liquidtype NOT IN (SELECT id FROM liquidtypes)"), 0);

    // Sugar solutions: a full grid of Brix and temperature, brix-major, with known values.
    const auto grid = db.Query("SELECT brix, temperature, viscosity FROM brixtoviscosity");
    const int brixCount = db.Count("SELECT count(DISTINCT brix) FROM brixtoviscosity");
    const int temperatureCount = db.Count("SELECT count(DISTINCT temperature) FROM brixtoviscosity");
    // Shows that no pair is missing: with the unique (brix, temperature) key checked in
    // kOneRowKeys, the product is reached only if each Brix value has each temperature.
    ASSERT_EQ(static_cast<int>(grid.size()), brixCount * temperatureCount);
    for (size_t i = 1; i < grid.size(); ++i) {
        const double b0 = std::stod(grid[i - 1][0]), b1 = std::stod(grid[i][0]);
        const double t0 = std::stod(grid[i - 1][1]), t1 = std::stod(grid[i][1]);
        // Either Brix rises, or it stays the same and the temperature rises. A repeated pair
        // satisfies neither and fails.
        EXPECT_TRUE(b1 > b0 || (b1 == b0 && t1 > t0)) << "row " << i;
        // Viscosity is compared only within one Brix value; at the step to the next, the
        // temperature starts again and the figure may rise.
        if (b1 == b0)
        {
            EXPECT_LT(std::stod(grid[i][2]), std::stod(grid[i - 1][2])) << "thinner when warmer, row " << i;
        }
    }
    // The tolerance is set per point, as 0.355 is checked to 0.005 and 1.002 to 0.001.
    const struct {
        double brix, temperature, viscosity, tolerance; // mPa s
    } known[] = {{0, 20, 1.002, 0.001}, {0, 80, 0.355, 0.005}, {60, 20, 58.49, 0.01}, {40, 20, 6.162, 0.001}};
    for (const auto& k : known) {
        // The numbers are bound as text, 20 as "20.000000". The match relies on the columns being
        // numeric, so that SQLite converts the text before it compares.
        auto r = db.Query("SELECT viscosity FROM brixtoviscosity WHERE brix = ? AND temperature = ?",
                          {std::to_string(k.brix), std::to_string(k.temperature)});
        ASSERT_EQ(r.size(), 1u) << k.brix << " Bx, " << k.temperature << " degC";
        EXPECT_NEAR(std::stod(r[0][0]), k.viscosity, k.tolerance) << k.brix << " Bx, " << k.temperature << " degC";
    }
}

// Checks the rows a program start can count on and that the languages offered point to known
// locales.
TEST(MasterCatalogue, RegionalListsHoldTheDefaults)
{
    const auto& db = PlainMaster();
    EXPECT_EQ(db.Count("SELECT count(*) FROM locales WHERE lcid = 'en_GB' AND printable = 'Y'"), 1);
    // The count of 2 means one row each, because currency is among the unique keys tested above.
    EXPECT_EQ(db.Count("SELECT count(*) FROM currencies WHERE currency IN ('EUR', 'USD')"), 2);
    EXPECT_EQ(db.Count("SELECT count(*) FROM locales WHERE fonttype NOT IN ('UTF', 'CJK', 'CJK-UNI')"), 0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM available_languages WHERE lcid NOT IN (SELECT lcid FROM locales)"), 0);
    // Codes have to be two characters in upper case; upper leaves a correct code unchanged.
    EXPECT_EQ(db.Count("SELECT count(*) FROM countries WHERE length(cc2) <> 2 OR cc2 <> upper(cc2)"), 0);
}

// Follows the water library from category to country to water to attribute, so that no level
// points to an entry that does not exist, and then compares the texts stored twice.
TEST(MasterCatalogue, WaterTypesAndLibraryAreConsistent)
{
    const auto& db = PlainMaster();
    EXPECT_EQ(db.Count("SELECT count(*) FROM watertypemapping WHERE watertype NOT IN (SELECT watertype FROM watertypes)"), 0);
    // Exactly one water type may have the status 'D'; none or a second one fails.
    EXPECT_EQ(db.Count("SELECT count(*) FROM watertypes WHERE status = 'D'"), 1);
    for (const char* m : {"RO", "VOZI", "VE", "VEC", "MB", "SD", "CP", "CA", "UF", "BD"})
        EXPECT_GT(db.Count("SELECT count(*) FROM watertypemapping WHERE mtype = ?", {m}), 0) << m;
    // The category has to match as well as the id: a water may not use a country entry that
    // belongs to another category.
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibwaters w WHERE NOT EXISTS "
                       "(SELECT 1 FROM waterlibcountries c WHERE c.id = w.country AND c.category = w.category)"),
              0);
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibcountries WHERE category NOT IN (SELECT id FROM waterlibcategories)"), 0);
    // A water without a single attribute would appear in the library with nothing to load.
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibwaters w WHERE NOT EXISTS (SELECT 1 FROM waterlibattr a WHERE a.water = w.id)"), 0);
    // Stored values are locale-free numbers, but for the three texts that say where a water is from.
    for (const auto& r : db.Query("SELECT value FROM waterlibattr WHERE name NOT IN "
                                  "('liquid/country', 'liquid/place', 'liquid/water.source')"))
        EXPECT_NO_THROW((void)std::stod(r[0])) << r[0];
    // Those texts are the water's own: its place and source, the code of its country.
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibwaters w WHERE "
                       "(SELECT value FROM waterlibattr a WHERE a.water = w.id AND a.name = 'liquid/place') IS NOT w.place "
                       "OR (SELECT value FROM waterlibattr a WHERE a.water = w.id AND a.name = 'liquid/water.source') "
                       "IS NOT w.name"),
              0);
    // IS NOT counts a NULL as different from a name, so an unknown country code is found. With <>
    // the comparison would give NULL and the row would slip through uncounted. The same holds for
    // place and source above.
    EXPECT_EQ(db.Count("SELECT count(*) FROM waterlibattr a JOIN waterlibwaters w ON w.id = a.water "
                       "JOIN waterlibcountries c ON c.id = w.country WHERE a.name = 'liquid/country' AND "
                       "(SELECT name FROM countries WHERE cc2 = a.value) IS NOT c.country"),
              0);
}

// Reports and pages are matched in both directions, then the masks within each report. Taking only
// a.pageseq < b.pageseq compares each pair once: masks 1 and 2 share no bit and pass, while 3 and
// 2 share the bit of value 2 and fail.
TEST(MasterCatalogue, ReportsHavePagesAndDistinctMasks)
{
    const auto& db = PlainMaster();
    EXPECT_EQ(db.Count("SELECT count(*) FROM reports r WHERE NOT EXISTS "
                       "(SELECT 1 FROM pagelist p WHERE p.mtype = r.mtype AND p.reportid = r.reportid)"),
              0);
    // The reverse of the check above: a page whose report does not exist could not be reached.
    EXPECT_EQ(db.Count("SELECT count(*) FROM pagelist p WHERE NOT EXISTS "
                       "(SELECT 1 FROM reports r WHERE p.mtype = r.mtype AND p.reportid = r.reportid)"),
              0);
    // Each page owns its bits: two pages sharing a bit could not be chosen apart.
    EXPECT_EQ(db.Count("SELECT count(*) FROM pagelist a JOIN pagelist b ON a.mtype = b.mtype AND a.reportid = b.reportid "
                       "AND a.pageseq < b.pageseq WHERE (a.pagemask & b.pagemask) <> 0 OR a.pagemask = 0"),
              0);
}

TEST(MasterCatalogue, AttributeGroupsCarryTheSharedLiquidAndProjectDetails)
{
    const auto& db = PlainMaster();
    // Twelve substances with four suffixes make 48 names, from "na.orig" to "co2.mgl", each
    // expected once in the BASE module.
    for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "co3", "no3", "sio2", "b", "co2"})
        for (const char* suffix : {".orig", ".unit", ".meql", ".mgl"})
            EXPECT_EQ(db.Count("SELECT count(*) FROM attributes WHERE mtype = 'BASE' AND vclass = 'liquid' AND vname = ?",
                               {std::string(ion) + suffix}),
                      1)
                << ion << suffix;
    // Checked for RO only, as one module that has to carry the project details.
    for (const char* name : {"unit.system", "round.system", "tempunit", "flowunit", "pressureunit", "printout.language",
                             "ac.location", "ac.phone", "ac.fax", "prj.title", "prj.uuid", "mod.date"})
        EXPECT_EQ(db.Count("SELECT count(*) FROM attributes WHERE mtype = 'RO' AND vclass = 'project' AND vname = ?", {name}), 1)
            << name;
    // Defaults that name catalogue rows must name existing ones.
    EXPECT_EQ(db.Count("SELECT count(*) FROM attributes WHERE vname IN ('water.type') AND vdefault NOT IN (SELECT watertype FROM watertypes)"), 0);
    // The default language has to be a known locale id. An empty default would be counted too,
    // unless the table had an empty id.
    EXPECT_EQ(db.Count("SELECT count(*) FROM attributes WHERE vclass = 'project' AND vname = 'printout.language' "
                       "AND vdefault NOT IN (SELECT lcid FROM locales)"),
              0);
}

#if defined(VN_HAVE_VNDBCRYPT) && defined(VN_CATALOGUE_BUILT)
// Shows that the built file cannot be read without the key and, with it, has as many rows as the
// sources in seven tables. Only the counts are compared, not the contents.
TEST(MasterCatalogue, EncryptedFileOpensWithTheKeyAndMatchesTheSources)
{
    // Has to come before the file is opened, because SQLite ties a connection to its file layer at
    // that moment.
    vndbcrypt::RegisterCipherVfs();
    ASSERT_TRUE(std::filesystem::exists(VN_CATALOGUE_MASTER_DB));
    const std::string key = vndbcrypt::LoadDatabaseKey(VN_CATALOGUE_SETTINGS);
    {
        // Opening succeeds even without the key, since SQLite reads the file only when the first
        // query needs it; the failure is therefore expected from Query. The block closes this
        // connection before the next one opens.
        cattest::Db plain(VN_CATALOGUE_MASTER_DB, SQLITE_OPEN_READONLY);
        EXPECT_ANY_THROW(plain.Query("SELECT count(*) FROM sqlite_master")) << "readable without the key";
    }
    // Read-only, so the test cannot change the built file or create an empty one in its place.
    cattest::Db db(VN_CATALOGUE_MASTER_DB, SQLITE_OPEN_READONLY);
    // The cipher is chosen before the key is given, and both come before the first read, which
    // already needs them to decode the file.
    db.Exec("PRAGMA cipher='aes128cbc'");
    db.Exec("PRAGMA key='" + key + "'");
    for (const char* table : {"settings", "attributes", "units", "ions", "periodicsystem", "membranes", "global_params"})
        EXPECT_EQ(db.Count(std::string("SELECT count(*) FROM ") + table),
                  PlainMaster().Count(std::string("SELECT count(*) FROM ") + table))
            << table;
}
#endif
