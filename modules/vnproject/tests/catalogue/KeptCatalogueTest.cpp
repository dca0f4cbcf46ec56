// What the calculations keep of the master catalogue (settings, attribute groups, formulas and
// tables, operating-capacity models) is what the catalogue holds: a row changed in the file is
// read again as soon as kept rows are forgotten or the catalogue's session changes, whichever
// lookup kept it.
#include <ModuleTestSupport.h>

#include <vncore/KeptCatalogue.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vncore/MathExpression.h>
#include <vncore/OperatingCapacity.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/DetailList.h>
#include <vnproject/Settings.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// The tag goes both to OpenPlainDatabases and into the path MasterFile builds. The two must agree,
// or Change would write to a file the library does not read.
const char* const kTag = "vnproject_catalogue_tests";

// The process id in the directory name keeps test runs side by side apart: process 4711 uses
// vnproject_catalogue_tests_4711/master.db3 under the temporary directory.
fs::path MasterFile()
{
    return fs::temp_directory_path() / (std::string(kTag) + "_" + std::to_string(::getpid())) / "master.db3";
}

// Changes the catalogue file behind the database library's back, through a connection of its own.
void Change(const std::string& statement)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(MasterFile().string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it. On success error stays null, which
    // the text must not be built from, while sqlite3_free accepts it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Exactly one row must change: a WHERE clause that matches none or several would make the
    // comparisons after it meaningless. The count belongs to the connection, so it is asked for
    // before the close.
    EXPECT_EQ(sqlite3_changes(db), 1) << statement;
    sqlite3_close(db);
    // The result is checked only after the close, since a failing ASSERT returns at once and would
    // leave the connection open.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The tests of this fixture share one catalogue file and one session, and nothing restores a
// changed row. Each test must therefore cope with values an earlier one has left.
class KeptCatalogue : public ::testing::Test
{
protected:
    // Runs once, before the first test of the fixture, so kept rows and the open session carry
    // over from one test to the next.
    static void SetUpTestSuite()
    {
        wxInitialize();
        moduletest::OpenPlainDatabases(kTag);
    }
};

// Builds a new list on each call, so a repeated old value can only come from rows kept beneath the
// list. A missing detail gives -1.0, which is not among the values the tests write.
double AttributeDefault(const char* cls, const char* name)
{
    DetailList list{LoggerRef()};
    list.LoadGroup("VE", cls);
    const DetailData* d = list.TryGetDetail(wxString(cls) + "/" + name);
    return d ? d->GetDoubleValue() : -1.0;
}

// One lookup under test, with the statement that changes what it reads. The expected result is the
// written value times scale, so a read that computes something from its row fits the same loop as
// a plain one.
struct Case
{
    const char* what;
    std::function<double()> read;
    // The statement that sets the value of the row read, with %s for the new value.
    const char* change;
    // What the read gives for a row of value 1.
    double scale = 1.0;
};

// The first factor of the strong-acid resin's capacity model at a regenerant level of 100 g/l.
double CapacityFactor()
{
    // The model is asked for anew on each call; holding on to one would hide whether the kept
    // model is renewed. An empty factor list makes at(0) throw.
    const iex::OperatingCapacity model = ::MakeOperatingCapacity("VE", "HCl", "SAC gel 1", "GS");
    return model.GetFactors().at(0).first->Evaluate(100.0);
}

// Replaces the first %s only, and a statement without one makes replace throw. The number is
// written with six decimals, 1000 as 1000.000000, so the whole numbers used here come through
// exactly.
std::string With(const char* statement, double value)
{
    const std::string text = std::to_string(value);
    std::string s = statement;
    s.replace(s.find("%s"), 2, text);
    return s;
}

TEST_F(KeptCatalogue, AChangedRowIsReadAgainOnceForgottenOrWhenTheSessionChanges)
{
    // The first two cases reach the same settings row through different lookups, so both must let
    // go of it. The regenerant, table and capacity cases write bare numbers, while the settings
    // and attribute defaults are written as quoted text.
    const std::vector<Case> cases = {
        {"setting", [] { return Settings::GetSetting("VE", "tol.balance", "-", "-", "-").GetDoubleValue(); },
         "UPDATE settings SET vdefault = '%s' WHERE mtype = 'VE' AND processid = '-' AND resin = '-' "
         "AND regid = '-' AND vname = 'tol.balance';"},
        {"setting row",
         []
         { return std::stod(DatabaseAccess::Get().GetSetting("VE", "-", "-", "-", "tol.balance").vdefault); },
         "UPDATE settings SET vdefault = '%s' WHERE mtype = 'VE' AND processid = '-' AND resin = '-' "
         "AND regid = '-' AND vname = 'tol.balance';"},
        {"attribute group", [] { return AttributeDefault("project", "qbrutto"); },
         "UPDATE attributes SET vdefault = '%s' WHERE mtype = 'VE' AND vclass = 'project' AND vname = "
         "'qbrutto';"},
        {"regenerant", [] { return KeptMasterCatalogue::GetRegMol("VE", "HCl"); },
         "UPDATE regenerants SET regmol = %s WHERE mtype = 'VE' AND regid = 'HCl';"},
        {"table", [] { return KeptMasterCatalogue::GetTabular("VE", "d.wall", "-").at(1).second; },
         "UPDATE tabulars SET yval = %s WHERE mtype = 'VE' AND tname = 'd.wall' AND refid = '-' AND tseqno = "
         "2;"},
        {"plant drawing",
         []
         {
             // The precision is a whole number, so its statement casts the inserted text:
             // 1010.000000 is stored as 1010 and read back as 1010.0.
             const auto info = KeptMasterCatalogue::GetGraphicInfo("VE", "UP_SINGLE_FILTER", {"SINGLE_FILTER_C"});
             for (const auto& m : info.mappings)
                 if (m.textid == "T_D1")
                     return double(m.precision);
             return -1.0;
         },
         "UPDATE graphicsconfigs SET precision = CAST(%s AS INTEGER) WHERE mtype = 'VE' AND configid = 'SINGLE_FILTER_C' AND "
         "textid = 'T_D1';"},
        {"alkalizing agent",
         []
         {
             for (const DBObjects::Medium& m : KeptMasterCatalogue::GetMediums("CP"))
                 if (m.ionid1 == "mor")
                     return m.kbvalue;
             return -1.0;
         },
         "UPDATE mediums SET kbvalue = %s WHERE mtype = 'CP' AND ionid1 = 'mor';"},
        {"membrane element",
         []
         {
             // The area is changed through a settings row filed under the element's name, so this
             // case covers an object put together from settings.
             for (const DBObjects::ROElement& e : KeptMasterCatalogue::GetROElements("RO", DiameterConstraint::Any))
                 if (e.elementname == "BW element 8-400")
                     return e.area;
             return -1.0;
         },
         "UPDATE settings SET vdefault = '%s' WHERE mtype = 'RO' AND processid = '-' AND resin = 'BW element 8-400' "
         "AND regid = '-' AND vname = 'nom.membrane.area';"},
        {"membrane diameter", [] { return KeptMasterCatalogue::GetMembraneDiameter("RO", "BW element 8-400"); },
         "UPDATE settings SET vdefault = '%s' WHERE mtype = 'RO' AND processid = '-' AND resin = 'BW element 8-400' "
         "AND regid = '-' AND vname = 'element.size';"},
        {"capacity model", CapacityFactor,
         "UPDATE functions SET a0 = %s WHERE mtype = 'VE' AND fname = 've.nk.sac.gel.hcl';",
         1.0 - std::exp(-100.0 / 95.0)},
    };
    // The value rises twice per case: 1000 and 1001 for the first, 1002 and 1003 for the second.
    // The second case finds 1001 in the row it shares with the first, so a fixed start value would
    // not do.
    double value = 1000.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // This read also puts the row among the kept ones. Without it the read after the change
        // would go to the file and find the new value.
        const double stored = c.read();
        ASSERT_NE(stored, value);

        // Kept: the changed file is not read again while the session lasts...
        Change(With(c.change, value));
        EXPECT_EQ(c.read(), stored);
        // ...until the kept rows are forgotten.
        DatabaseAccess::ForgetCatalogue();
        // For the capacity model, the tenth case, value is 1018 and scale about 0.651, so the
        // factor must come to about 662.7.
        EXPECT_DOUBLE_EQ(c.read(), value * c.scale);

        // A new session of the catalogue reads it afresh as well.
        value += 1.0;
        Change(With(c.change, value));
        // The same file is opened again and nothing is forgotten explicitly, so only the change of
        // session can account for the new value.
        MasterDatabase::OpenDB(MasterFile().string(), DBType::SQLITE3);
        EXPECT_DOUBLE_EQ(c.read(), value * c.scale);
        value += 1.0;
    }
}

// The lists and texts the process pages show are kept the same way: a changed row is shown once
// the kept answers are forgotten or the catalogue's session changes, not before.
TEST_F(KeptCatalogue, AChangedListOrTextIsReadAgainOnceForgottenOrWhenTheSessionChanges)
{
    // Written and shown values are listed apart because a read need not return the text it depends
    // on: the regenerant ids answer only whether an id is listed.
    struct TextCase
    {
        const char* what;
        std::function<std::string()> read;
        // The statement that changes the row read, with %s for the new value.
        const char* change;
        // Two values in turn, and what the read gives for each.
        std::pair<const char*, const char*> values;
        std::pair<const char*, const char*> shown;
    };
    // The fallback is wrapped in std::string because the returns of a lambda without a declared
    // type must agree in type.
    const auto statusOf = [](const std::vector<DBObjects::Resin>& resins) {
        for (const DBObjects::Resin& r : resins)
            if (r.resin == "SAC gel 1")
                return r.status;
        return std::string("(none)");
    };
    // Two cases use this statement on the same row. The first leaves B behind, so the second
    // writes E and F to be sure of a visible change.
    const char* const resinStatus =
        "UPDATE resins SET status = '%s' WHERE mtype = 'VE' AND processid = 'GS' AND resin = 'SAC gel 1' "
        "AND resinkind = 'C' AND resintype = 'SAC';";
    // Also shared by two cases: the process list starts from the Second text the description case
    // left, hence its Third and Fourth.
    const char* const description = "UPDATE processes SET description = '%s' WHERE mtype = 'VE' AND processid = 'GS';";
    const std::vector<TextCase> cases = {
        {"process description", [] { return KeptMasterCatalogue::GetProcessDescription("VE", "GS"); }, description,
         {"First text", "Second text"}, {"First text", "Second text"}},
        {"process list",
         []
         {
             for (const DBObjects::Process& p : KeptMasterCatalogue::GetProcesses("VE", "SAC", "C", "-"))
                 if (p.processid == "GS")
                     return p.description;
             return std::string("(none)");
         },
         description, {"Third text", "Fourth text"}, {"Third text", "Fourth text"}},
        {"resins of a process", [&] { return statusOf(KeptMasterCatalogue::GetResins("VE", "GS", "SAC", "C")); },
         resinStatus, {"A", "B"}, {"A", "B"}},
        {"resins of a process for a temperature",
         [&] { return statusOf(KeptMasterCatalogue::GetResins("VE", "GS", "SAC", "C", 20.0)); }, resinStatus,
         {"E", "F"}, {"E", "F"}},
        {"regenerants of a kind",
         []
         {
             for (const DBObjects::RinseChemical& r : KeptMasterCatalogue::GetRegenerants("VE", "C"))
                 if (r.regid == "HCl")
                     return r.regname;
             return std::string("(none)");
         },
         "UPDATE regenerants SET regname = '%s' WHERE mtype = 'VE' AND regid = 'HCl';", {"Acid one", "Acid two"},
         {"Acid one", "Acid two"}},
        {"regenerant ids",
         []
         {
             // Kind X takes HCl out of the list for C, and writing C puts it back. That order also
             // leaves the regenerant with kind C for whatever reads it later.
             const std::vector<std::string> ids = KeptMasterCatalogue::GetRegIds("VE", "C");
             return std::string(std::find(ids.begin(), ids.end(), "HCl") != ids.end() ? "listed" : "not listed");
         },
         "UPDATE regenerants SET regkind = '%s' WHERE mtype = 'VE' AND regid = 'HCl';", {"X", "C"},
         {"not listed", "listed"}},
        {"water types",
         []
         {
             for (const DBObjects::Watertype& t : KeptMasterCatalogue::GetWaterTypes("RO"))
                 if (t.watertype == "WT_UNKNOWN")
                     return t.description;
             return std::string("(none)");
         },
         "UPDATE watertypes SET description = '%s' WHERE watertype = 'WT_UNKNOWN';", {"Water one", "Water two"},
         {"Water one", "Water two"}},
        {"comparison attributes",
         []
         {
             for (const DBObjects::ComparisonAttribute& a : KeptMasterCatalogue::GetComparisonAttributes("RO"))
                 if (a.attrid == 1)
                     return a.description;
             return std::string("(none)");
         },
         "UPDATE cmp_attributes SET description = '%s' WHERE mtype = 'RO' AND attrid = 1;", {"Runs one", "Runs two"},
         {"Runs one", "Runs two"}},
        {"comparison tree",
         []
         {
             for (const DBObjects::ComparisonNode& n : KeptMasterCatalogue::GetComparisonNodes("RO"))
                 if (n.nodeid == 2)
                     return n.description;
             return std::string("(none)");
         },
         "UPDATE cmp_attributetree SET description = '%s' WHERE mtype = 'RO' AND nodeid = 2;", {"Node one", "Node two"},
         {"Node one", "Node two"}},
        {"currencies",
         []
         {
             for (const DBObjects::Currency& c : KeptMasterCatalogue::GetCurrencies())
                 if (c.currency == "USD")
                     return c.name;
             return std::string("(none)");
         },
         "UPDATE currencies SET name = '%s' WHERE currency = 'USD';", {"Dollar one", "Dollar two"},
         {"Dollar one", "Dollar two"}},
    };
    // The value goes in as it is, without escaping, so a text with a single quote would break the
    // statement.
    const auto with = [](const char* statement, const char* value) {
        std::string s = statement;
        s.replace(s.find("%s"), 2, value);
        return s;
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string stored = c.read();
        ASSERT_NE(stored, c.shown.first);
        Change(with(c.change, c.values.first));
        EXPECT_EQ(c.read(), stored);
        DatabaseAccess::ForgetCatalogue();
        EXPECT_EQ(c.read(), c.shown.first);
        Change(with(c.change, c.values.second));
        // The second change is made while the first value is kept, so the old text must still show
        // until the session is reopened below.
        EXPECT_EQ(c.read(), c.shown.first);
        MasterDatabase::OpenDB(MasterFile().string(), DBType::SQLITE3);
        EXPECT_EQ(c.read(), c.shown.second);
    }
}

// A capacity model is kept with its formulas; a copy has parameters of its own.
TEST_F(KeptCatalogue, OperatingCapacityModelsAreKeptWithParametersOfTheirOwn)
{
    iex::OperatingCapacity first = ::MakeOperatingCapacity("VE", "HCl", "SAC gel 1", "GS");
    iex::OperatingCapacity second = ::MakeOperatingCapacity("VE", "HCl", "SAC gel 1", "GS");
    ASSERT_FALSE(first.GetFactors().empty());
    ASSERT_EQ(first.GetFactors().size(), second.GetFactors().size());
    // Taken before any parameter moves, and from the catalogue as it stands, so the test does not
    // depend on what earlier tests wrote to the formula rows.
    const double fresh = first.Calculate();
    for (auto& [name, value] : first.GetParameters())
        first.SetParameter(name, value + 1.0);
    // If the copies shared parameters, raising those of first by one would show here. The line
    // below asks for a third model, to show that the kept one was not altered either.
    EXPECT_EQ(second.Calculate(), fresh);
    EXPECT_EQ(::MakeOperatingCapacity("VE", "HCl", "SAC gel 1", "GS").Calculate(), fresh);
}

// Copies of a formula share its set-up parser: each evaluates as a formula of its own would,
// from one thread or several.
TEST(KeptFormula, CopiesEvaluateAsTheOriginal)
{
    vncore::ExpressionDefinition definition;
    definition.formula = "a0 + a1 * x";
    definition.a[0] = 2.0;
    definition.a[1] = 3.0;
    definition.xminval = 0.0;
    definition.xmaxval = 10.0;
    MathExpression original(definition);
    MathExpression copy = original;
    // Starts from an empty definition, so the result of 32 below can only come from what the
    // assignment brought over.
    MathExpression assigned(vncore::ExpressionDefinition{});
    assigned = copy;
    EXPECT_EQ(original.Evaluate(1.0), 5.0);
    EXPECT_EQ(copy.Evaluate(2.0), 8.0);
    EXPECT_EQ(assigned.Evaluate(20.0), 32.0); // clamped to 10
    // Asked again after the copies were evaluated at 2 and 20: a value of x left behind in the
    // shared parser would give something other than 2 + 3 * 1 = 5.
    EXPECT_EQ(original.Evaluate(1.0), 5.0);
    EXPECT_EQ(copy.GetFormula(), "a0 + a1 * x");

    std::vector<std::thread> threads;
    // Each thread counts in an element of its own, so the counters need no lock.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                // The copy is made inside the thread, so copying from the shared original is tried
                // concurrently too. The index t is captured by value because the loop goes on
                // changing it.
                MathExpression own = original;
                for (int i = 0; i < 2000; ++i)
                {
                    // Runs through 0 to 9, inside the formula's limits, so nothing is clamped. The
                    // threads start one apart, at 0, 1, 2 and 3, expecting 2, 5, 8 and 11, so a
                    // mixed-up x is noticed. Such small whole numbers compare exactly.
                    const double x = (i + t) % 10;
                    if (own.Evaluate(x) != 2.0 + 3.0 * x)
                        ++wrong[static_cast<std::size_t>(t)];
                }
            });
    // The threads refer to original and wrong, so all must have ended before the counters are read
    // and the locals go away.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
