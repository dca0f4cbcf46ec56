/*
 * Drives the catalogue lookups against small tables whose rows are picked so that a wrong join,
 * sort order, key or default would change the answer. The fixture tests write rows through Sql,
 * then call static MasterDatabase getters and compare what comes back. The getters take no handle
 * and so work on shared open-database state: rows must be stored before the call that reads them,
 * and a table rebuilt with other column types can need a fresh OpenDB. Two tests do without the
 * fixture: one hands rows straight to ROElementFromRow, the other opens and closes its own master
 * and project files.
 */
#include "MasterCatalogueFixture.h"
#include "MembraneRows.h"
#include "TestSupport.h"
#include "vndb/MasterDatabase.h"
#include "vndb/ProjectDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

using MasterDatabaseTest = vndbtest::MasterCatalogueFixture;
using vndbtest::SettingRow;

// GetSetting reports a setting as found when a single row matches; none and two both count as not
// found. GetResinSettingD tries the resin first and turns to the row under "-" when the resin
// gives no such single answer.
TEST_F(MasterDatabaseTest, SettingsNeedExactlyOneRowAndResinSettingsFallBackToGeneral)
{
    // The index goes first so that R2 can hold two rows for one name, 70 and 71. R1 has one row of
    // its own and R9 has none, which covers the three counts the lookup has to tell apart.
    Sql("DROP INDEX ux_settings;" + SettingRow("-", "temp.max", "60") + SettingRow("R1", "temp.max", "80")
        + SettingRow("R2", "temp.max", "70") + SettingRow("R2", "temp.max", "71"));
    Setting own = MasterDatabase::GetSetting("VE", "-", "R1", "-", "temp.max");
    EXPECT_TRUE(own.found);
    EXPECT_EQ(own.vdefault, "80");
    // The bound is not among the arguments above, so this line depends on the limits SettingRow
    // writes into its rows.
    EXPECT_EQ(own.vmaxval, 100.0);
    EXPECT_FALSE(MasterDatabase::GetSetting("VE", "-", "R2", "-", "temp.max").found); // ambiguous
    EXPECT_FALSE(MasterDatabase::GetSetting("VE", "-", "R9", "-", "temp.max").found);
    // R2's own two rows disagree, so neither 70 nor 71 is taken: the general 60 answers, just as
    // it would for a resin without a row.
    EXPECT_EQ(MasterDatabase::GetResinSettingD("VE", "-", "R2", "-", "temp.max").vdefault, "60");
    // The record returned is the general row as stored. Its resin field stays "-" and is not
    // rewritten to the R9 that was asked for, so a caller can tell a fallback from an own setting.
    EXPECT_EQ(MasterDatabase::GetResinSettingD("VE", "-", "R9", "-", "temp.max").resin, "-");
    // With neither an own row nor a general one the fallback ends in a record that is not found,
    // not in an exception.
    EXPECT_FALSE(MasterDatabase::GetResinSettingD("VE", "-", "R1", "-", "nothing").found);

    // The two rows differ in how the flag is written, 'true' for v and '1' for w. The bool
    // argument is matched as the text 'true', so v is found and w is not, although both could be
    // meant as true.
    Sql("INSERT INTO settings_extended VALUES ('VE','A','P','true','R','-','v','double','','5','',0,9);"
        "INSERT INTO settings_extended VALUES ('VE','A','P','1','R','-','w','double','','5','',0,9);");
    EXPECT_TRUE(MasterDatabase::GetSettingExtended("VE", "A", "P", true, "R", "-", "v").found);
    EXPECT_EQ(MasterDatabase::GetSettingExtended("VE", "A", "P", true, "R", "-", "v").processid, "P");
    EXPECT_FALSE(MasterDatabase::GetSettingExtended("VE", "A", "P", true, "R", "-", "w").found);
}

// SQLite keeps a text it cannot convert even in a numeric column, so a bound can arrive as text.
// The lookup then throws instead of returning a record with a made-up bound.
TEST_F(MasterDatabaseTest, SettingBoundStoredAsTextIsAKindError)
{
    // The word 'low' sits in the place of vminval, the last but one value; the rest of the row is
    // well formed, so the bound alone can cause the failure.
    Sql("INSERT INTO settings VALUES ('VE','-','R','-','x','double','','1','','low',1);");
    // The type matters: std::bad_variant_access, which other tests here expect for a cell of the
    // wrong kind, does not derive from std::bad_cast and would fail this check.
    EXPECT_THROW(MasterDatabase::GetSetting("VE", "-", "R", "-", "x"), std::bad_cast);
}

// A resin is listed by type and kind when its status is not N and its temp.max reaches the
// temperature asked for. The calls pass the type (GEL) before the kind (SAC), the reverse of the
// order in which the table stores them.
TEST_F(MasterDatabaseTest, ResinListsAndLookups)
{
    // The four resins cover one case each: Beta has a limit of 60, alpha an empty limit, Gone a
    // high limit but status N, and NoSettings no settings rows. The sequence numbers, alpha 1 and
    // Beta 2, run against the order expected below.
    Sql("INSERT INTO resins VALUES ('VE','P1','Beta','SAC','GEL',2,'A');"
        "INSERT INTO resins VALUES ('VE','P1','alpha','SAC','GEL',1,'A');"
        "INSERT INTO resins VALUES ('VE','P1','Gone','SAC','GEL',3,'N');"
        "INSERT INTO resins VALUES ('VE','P1','NoSettings','SAC','GEL',4,'A');"
        + SettingRow("Beta", "temp.max", "60") + SettingRow("alpha", "temp.max", "") + SettingRow("Gone", "temp.max", "90")
        + SettingRow("Beta", "dp.coef", "0,5"));
    // Reduces records to their names without sorting, so the comparisons below check the order of
    // the list as well as its content. Beta before alpha agrees with a byte-wise comparison, where
    // capitals precede small letters.
    auto names = [](const std::vector<DBObjects::Resin>& list) {
        std::vector<std::string> v;
        for (const auto& r : list)
            v.push_back(r.resin);
        return v;
    };
    // The limit is inclusive: Beta's 60 still serves 60.0. The empty limit of alpha counts as 0
    // and drops out.
    EXPECT_EQ(names(MasterDatabase::GetResins("VE", "P1", "GEL", "SAC", 60.0)), std::vector<std::string>{"Beta"});
    // Half a degree more rules Beta out. Gone's 90 would be enough, but its status keeps it off
    // the list.
    EXPECT_TRUE(MasterDatabase::GetResins("VE", "P1", "GEL", "SAC", 60.5).empty());
    // At 0.0 the empty limit of alpha, read as 0, is just enough. NoSettings stays out even here,
    // because it has no temp.max row to compare with.
    EXPECT_EQ(names(MasterDatabase::GetResins("VE", "P1", "GEL", "SAC", 0.0)), (std::vector<std::string>{"Beta", "alpha"}));
    EXPECT_EQ(names(MasterDatabase::GetResins("VE", "P1", "GEL", "SAC")), (std::vector<std::string>{"Beta", "alpha"}));
    // With the module alone neither status nor settings are looked at, so all four rows come back,
    // Gone and NoSettings included.
    EXPECT_EQ(MasterDatabase::GetResins("VE").size(), 4u);
    EXPECT_EQ(MasterDatabase::GetResinNames(), (std::vector<std::string>{"Beta", "alpha"}));
    EXPECT_EQ(MasterDatabase::GetResin("VE", "Beta").rseqno, 2);
    // Beta exists under VE but not under RO. A lookup without a row gives a record with sequence
    // number 0, so 0 is the sign of absence here.
    EXPECT_EQ(MasterDatabase::GetResin("RO", "Beta").rseqno, 0);
    // No resin has this name. The apostrophe must reach the comparison as part of the name: pasted
    // raw into a statement it would end the literal and raise an error where an empty type is
    // expected.
    EXPECT_EQ(MasterDatabase::GetResinType("VE", "it's"), "");
    EXPECT_EQ(MasterDatabase::GetPressureDropCoefficient("Beta"), 0.0); // "0,5" reads its leading 0
    // Neither alpha nor the general "-" has a dp.coef row in this test, and the absent coefficient
    // comes out as 0.0 without an exception.
    EXPECT_EQ(MasterDatabase::GetPressureDropCoefficient("alpha"), 0.0);
}

// A resin's type and a step type's configurations are those of the module asked for: the same
// resin or step under another module has its own, and each value is bound to its own place.
TEST_F(MasterDatabaseTest, ResinTypeAndConfigurationsBelongToTheirModule)
{
    // Beta is stored under VE and MB with different types, so a lookup that ignored the module
    // could return the wrong one. The two ST_C rows of VE have another step between them and are
    // stored against alphabetical order, which lets the list below tell storage order from
    // sorting.
    Sql("INSERT INTO resins VALUES ('VE','P1','Beta','SAC','GEL',1,'A');"
        "INSERT INTO resins VALUES ('MB','P1','Beta','SBA','MACRO',1,'A');"
        "INSERT INTO resins VALUES ('VE','P1','it''s','WBA','ISOPOROUS',2,'A');"
        "INSERT INTO resinconfigurations VALUES ('VE','ST_C','WAC/SAC');"
        "INSERT INTO resinconfigurations VALUES ('VE','ST_A','SBA');"
        "INSERT INTO resinconfigurations VALUES ('VE','ST_C','SAC');"
        "INSERT INTO resinconfigurations VALUES ('MB','ST_C','MIX');");
    // The last entry swaps module and resin. It must find nothing: an answer there would mean that
    // the two values are bound to each other's columns.
    const struct {
        const char* mtype;
        const char* resin;
        const char* type;
    } types[] = {
        {"VE", "Beta", "GEL"}, {"MB", "Beta", "MACRO"}, {"VE", "it's", "ISOPOROUS"}, {"RO", "Beta", ""}, {"Beta", "VE", ""},
    };
    for (const auto& c : types)
        EXPECT_EQ(MasterDatabase::GetResinType(c.mtype, c.resin), c.type) << c.mtype << " " << c.resin;

    // An unknown pair is expected to give an empty list. ST_A exists under VE but not under MB,
    // and the last entry again swaps the two keys to prove the binding.
    const struct {
        const char* mtype;
        const char* steptype;
        std::vector<std::string> ids;
    } configurations[] = {
        {"VE", "ST_C", {"WAC/SAC", "SAC"}}, // in the order the rows were stored
        {"VE", "ST_A", {"SBA"}},
        {"MB", "ST_C", {"MIX"}},
        {"MB", "ST_A", {}},
        {"ST_C", "VE", {}},
    };
    for (const auto& c : configurations)
        EXPECT_EQ(MasterDatabase::GetResinConfigurationOptions(c.mtype, c.steptype), c.ids)
            << c.mtype << " " << c.steptype;
}

// A message text is the module's own for that number; a number it does not have gives the empty
// text, and a stored NULL is refused rather than read as empty.
TEST_F(MasterDatabaseTest, MessageTextOfTheModuleAndNumber)
{
    // Number 1 exists in two modules and VE has two numbers, so matching on just one of the two
    // keys would yield a wrong text for at least one case below.
    Sql("INSERT INTO messages VALUES ('VE',1,'Own text');INSERT INTO messages VALUES ('MB',1,'Mixed-bed text');"
        "INSERT INTO messages VALUES ('VE',2,'Second text');");
    const struct {
        const char* mtype;
        int id;
        const char* text;
    } cases[] = {
        {"VE", 1, "Own text"}, {"MB", 1, "Mixed-bed text"}, {"VE", 2, "Second text"}, {"VE", 3, ""}, {"RO", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MasterDatabase::GetMessageText(c.mtype, c.id), c.text) << c.mtype << " " << c.id;

    // The table is rebuilt with plain columns that accept NULL, since the case needs a row which
    // exists but has no text. Number 4 is new, so no earlier row can answer for it.
    Sql("DROP TABLE messages;CREATE TABLE messages (mtype TEXT, msgid INTEGER, msgtext TEXT);"
        "INSERT INTO messages VALUES ('VE',4,NULL);");
    // A try block is used instead of EXPECT_THROW because the message is checked too. ADD_FAILURE
    // records the failure and carries on, so a lookup that returns normally is reported too.
    try {
        MasterDatabase::GetMessageText("VE", 4);
        ADD_FAILURE() << "a NULL text was read";
    } catch (const std::exception& e) {
        // The text is compared whole, so whatever raises this error has to keep its wording to the
        // letter.
        EXPECT_STREQ(e.what(), "Null value fetched and no indicator defined.");
    }
}

// Ion passages come as a map from ion to value. An element with rows of its own gets those alone,
// without the generic ones being merged in; an element without any gets the generic set.
TEST_F(MasterDatabaseTest, IonPassagesFallBackToTheGenericElement)
{
    // Dropping the index lets E1 hold two Na rows. The generic "-" rows have both Na and Cl, so a
    // merge with them would show up as a second entry for E1.
    Sql("DROP INDEX ux_ionpassages;"
        "INSERT INTO ionpassages VALUES ('RO','-','Na',0.01);INSERT INTO ionpassages VALUES ('RO','-','Cl',0.02);"
        "INSERT INTO ionpassages VALUES ('RO','E1','Na',0.5);INSERT INTO ionpassages VALUES ('RO','E1','Na',0.6);");
    // Both Na rows fall on one map key and the later one wins: 0.5 is replaced by 0.6 and the size
    // stays 1. Cl, present just for "-", does not appear.
    const auto own = MasterDatabase::GetIpcs("RO", "E1");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own.at("Na"), 0.6);
    // There are no rows for E9 nor any for VOZI, yet the answer equals RO's generic set, so the
    // fallback changes the module as well as the element.
    EXPECT_EQ(MasterDatabase::GetIpcs("VOZI", "E9"), MasterDatabase::GetIpcs("RO", "-"));
    // Keeps the comparison above honest: two empty maps would also be equal.
    EXPECT_EQ(MasterDatabase::GetIpcs("RO", "-").size(), 2u);
}

// An element is assembled from its membranes row and six settings rows. The sizes bracket the
// bands: 101.6 lies below, 201 above, and 152.4 belongs to neither and appears under Any alone.
TEST_F(MasterDatabaseTest, MembraneElementsByDiameterBand)
{
    // EX has the same size as E4 and a full set of settings but status N, so its absence from the
    // lists below can be due to the status alone.
    std::string sql = "INSERT INTO membranes VALUES ('RO','E4','BW','A');INSERT INTO membranes VALUES ('RO','E8','BW','A');"
                      "INSERT INTO membranes VALUES ('RO','E6','BW','A');INSERT INTO membranes VALUES ('RO','EX','BW','N');";
    // The size is the one setting that varies between the elements; the other five are equal, so
    // that the band decides which element is listed.
    for (auto [name, size] : {std::pair{"E4", "101.6"}, {"E8", "201"}, {"E6", "152.4"}, {"EX", "101.6"}}) {
        sql += SettingRow(name, "nom.flow.perm", "9.1", "RO") + SettingRow(name, "nom.salt.rejection", "99.5", "RO")
               + SettingRow(name, "element.comment", "0012", "RO") + SettingRow(name, "element.size", size, "RO")
               + SettingRow(name, "feed.spacer", "34", "RO") + SettingRow(name, "nom.membrane.area", "37", "RO");
    }
    // An element without its feed spacer row is never listed.
    sql += "INSERT INTO membranes VALUES ('RO','E5','BW','A');" + SettingRow("E5", "nom.flow.perm", "9.1", "RO")
           + SettingRow("E5", "nom.salt.rejection", "99.5", "RO") + SettingRow("E5", "element.comment", "", "RO")
           + SettingRow("E5", "element.size", "101.6", "RO") + SettingRow("E5", "nom.membrane.area", "37", "RO");
    Sql(sql);
    auto names = [](DiameterConstraint c) {
        std::vector<std::string> v;
        for (const auto& e : MasterDatabase::GetROElements("RO", c))
            v.push_back(e.elementname);
        // Sorted here, so the test makes no demand on the order in which GetROElements returns its
        // elements.
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(names(DiameterConstraint::BelowEightInch), std::vector<std::string>{"E4"});
    EXPECT_EQ(names(DiameterConstraint::AboveEightInch), std::vector<std::string>{"E8"});
    EXPECT_EQ(names(DiameterConstraint::Any), (std::vector<std::string>{"E4", "E6", "E8"}));
    const auto e4 = MasterDatabase::GetROElements("RO", DiameterConstraint::BelowEightInch).at(0);
    // The comment must stay text. Taken through a number, "0012" would come back as 12 and lose
    // its zeros.
    EXPECT_EQ(e4.comment, "0012");
    EXPECT_EQ(e4.diameter, 101.6);
    EXPECT_EQ(MasterDatabase::GetMembraneDiameter("RO", "E8"), 201.0);
    // An unknown element has diameter 0.0, so a caller that divides by the diameter or compares it
    // must expect zero.
    EXPECT_EQ(MasterDatabase::GetMembraneDiameter("RO", "none"), 0.0);
    // No mapping is stored by this test, and the name is then handed back unchanged.
    EXPECT_EQ(MasterDatabase::GetROElementMapping("RO", "E4"), "E4");
}

// A malformed element row fails with its first fault in the order the cells are checked: every
// cell must be text before any is converted, so a cell of another kind wins over a later cell
// that is no number.
TEST(MembraneElementRows, AMalformedRowFailsWithTheFaultOfItsKindFirst)
{
    // Builds a row in the cell order ROElementFromRow expects. Just the flow, the feed spacer and
    // the area vary; the other cells are valid texts, so a failure must come from one of these
    // three.
    auto row = [](DBValue flow, DBValue spacer, DBValue area) {
        return DBRow{std::string("E4"), std::string("BW"), std::string("A"), flow, std::string("99.5"),
                     std::string("0012"), std::string("101.6"), spacer, area};
    };
    const std::string abc = "abc";
    // The first two rows hold two faults each, a number where text belongs and the unreadable area
    // "abc", and the kind must be the one reported. 1e999 is a well-formed number beyond the range
    // of double, hence a separate error from "x". The texts are compared whole, and the standard
    // leaves the wording of what() to the library.
    const struct {
        DBRow row;
        const char* error;
    } cases[] = {
        {row(9, std::string("34"), abc), "bad variant access"},           // a number among texts, area no number
        {row(std::string("9.1"), 34.0, abc), "bad variant access"},        // spacer a number, area no number
        {row(std::string("9.1"), std::string("x"), std::string("37")), "invalid stod argument"},
        {row(std::string("1e999"), std::string("34"), std::string("37")), "stod argument out of range"},
        {row(std::string("9.1"), std::string("34"), std::string("37")), "(no exception)"},
    };
    for (const auto& c : cases) {
        // The start value stands for a call that returned. It lets the valid row share the table
        // with the failing ones, since that row expects exactly this text.
        std::string error = "(no exception)";
        try {
            (void)vndb::detail::ROElementFromRow(c.row);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The difference of the two addresses is the index of the case, 0 to 4, and names the row
        // that failed.
        EXPECT_EQ(error, c.error) << &c - cases;
    }
    // The valid row once more, now for its values: the texts "9.1", "34" and "37" arrive as
    // numbers while the comment is passed through untouched.
    const auto e = vndb::detail::ROElementFromRow(row(std::string("9.1"), std::string("34"), std::string("37")));
    EXPECT_EQ(e.permeateflow, 9.1);
    EXPECT_EQ(e.feedspacer, 34.0);
    EXPECT_EQ(e.area, 37.0);
    EXPECT_EQ(e.comment, "0012");
}

// The same faults reached through the catalogue: a value column declared as a number gives
// cells of another kind, a value that is no number or out of range fails its conversion.
TEST_F(MasterDatabaseTest, AMalformedElementRowOfTheCatalogueFailsAsItsKind)
{
    // valueKind is the declared type of the vdefault column and area the SQL literal stored as the
    // membrane area. In the TEXT cases the area is the fault; in the REAL case 37 is a fine number
    // and the kind of the cells is wrong.
    const struct {
        const char* valueKind;
        const char* area;
        const char* error;
    } cases[] = {
        {"TEXT", "'abc'", "invalid stod argument"},
        {"TEXT", "'1e999'", "stod argument out of range"},
        {"REAL", "37", "bad variant access"},
    };
    // The settings table is rebuilt in each pass because a column's declared type cannot be
    // switched in place, and the membranes are cleared so that the single element is not stored
    // twice.
    for (const auto& c : cases) {
        Sql(std::string("DROP TABLE IF EXISTS settings; CREATE TABLE settings (mtype TEXT, processid TEXT,"
                        " resin TEXT, regid TEXT, vname TEXT, vtype TEXT, vunit TEXT, vdefault ")
            + c.valueKind + ", vrange TEXT, vminval REAL, vmaxval REAL);"
            + "DELETE FROM membranes; INSERT INTO membranes VALUES ('RO','E4','BW','A');");
        // The numbers are written without quotes on purpose, and the column type decides what is
        // stored: under TEXT, SQLite turns 9.1 into the text '9.1', under REAL it stays a number.
        // The empty comment carries its own quotes, since a bare empty value would break the
        // statement.
        const std::pair<const char*, std::string> values[] = {
            {"nom.flow.perm", "9.1"}, {"nom.salt.rejection", "99.5"}, {"element.comment", "''"},
            {"element.size", "101.6"}, {"feed.spacer", "34"},         {"nom.membrane.area", c.area},
        };
        std::string sql;
        for (const auto& [vname, v] : values)
            sql += std::string("INSERT INTO settings VALUES ('RO','-','E4','-','") + vname + "','double',''," + v
                   + ",'',0,100);";
        Sql(sql);
        // The reopening has to follow the rebuild and precede the read. Without it the REAL pass
        // could be judged by the kinds learned from the TEXT table of the pass before.
        MasterDatabase::OpenDB(m_file.string(), DBType::SQLITE3); // a session reads the kinds of the columns once
        std::string error = "(no exception)";
        try {
            (void)MasterDatabase::GetROElements("RO", DiameterConstraint::Any);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.valueKind << " " << c.area;
    }
}

// Three lookups that share the habit of answering with an empty record when nothing fits, followed
// by the viscosity table, which is rebuilt from the flat rows of brixtoviscosity.
TEST_F(MasterDatabaseTest, FeedMediumsLiquidSettingsAndTheViscosityTable)
{
    // Sugar alone is linked to the input mode "ions", and no link mentions "organics", so the list
    // for a mode can be told apart from the list of all media.
    Sql("INSERT INTO feedmediums VALUES ('VE','W','Water',0,100,1.0);"
        "INSERT INTO feedmediums VALUES ('VE','S','Sugar',20,80,1.3);"
        "INSERT INTO inputmodetofeedmedium VALUES ('VE','ions','S');"
        "INSERT INTO liquidsettings VALUES ('VE',2,'brix','double','%','10','0..70',0,70);");
    const auto sugar = MasterDatabase::GetFeedMedium(std::string("S"));
    EXPECT_EQ(sugar.name, "Sugar");
    EXPECT_EQ(sugar.density, 1.3);
    // GetFeedMedium has one form taking the identifier and one taking the row number. The number
    // found by the first is fed to the second and must lead back to the same medium.
    EXPECT_EQ(MasterDatabase::GetFeedMedium(sugar.rowid).id, "S");
    // Row number 0 means that no medium was found; the later check on a shared identifier relies
    // on the same sign.
    EXPECT_EQ(MasterDatabase::GetFeedMedium(std::string("none")).rowid, 0);
    ASSERT_EQ(MasterDatabase::GetFeedMediums("VE", "ions").size(), 1u);
    EXPECT_EQ(MasterDatabase::GetFeedMediums("VE", "ions")[0].id, "S");
    EXPECT_TRUE(MasterDatabase::GetFeedMediums("VE", "organics").empty());
    EXPECT_EQ(MasterDatabase::GetFeedMediums().size(), 2u);
    // An identifier two rows share is no answer at all.
    Sql("DROP INDEX ux_feedmediums; INSERT INTO feedmediums VALUES ('RO','S','Syrup',0,50,1.2);");
    // The lookup takes no module, so the S rows of VE and RO both match. As with the settings, two
    // matches give the empty record instead of the first row.
    EXPECT_EQ(MasterDatabase::GetFeedMedium(std::string("S")).rowid, 0);
    EXPECT_TRUE(MasterDatabase::GetFeedMedium(std::string("S")).name.empty());

    const auto brix = MasterDatabase::GetLiquidSetting("VE", 2, "brix");
    EXPECT_TRUE(brix.found);
    EXPECT_EQ(brix.maxval, 70.0);
    EXPECT_EQ(brix.defaultval, "10");
    // The number 3 has no brix row. The name stays empty and does not repeat the "brix" asked for,
    // so the found flag and the name agree.
    const auto missing = MasterDatabase::GetLiquidSetting("VE", 3, "brix");
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.name.empty());

    // The axes are sorted and free of duplicates whatever the row order; the viscosities keep it.
    const struct {
        // The rows are given as the VALUES list of an insert, in the order brix, temperature,
        // viscosity.
        const char* rows;
        std::vector<double> brix, temperature, viscosity;
    } tables[] = {
        {"(10,20,1.5),(10,30,1.2),(20,20,2.1),(20,30,1.7)", {10, 20}, {20, 30}, {1.5, 1.2, 2.1, 1.7}},
        {"(20,30,1.7),(10,20,1.5),(20,20,2.1),(10,30,1.2)", {10, 20}, {20, 30}, {1.7, 1.5, 2.1, 1.2}},
        {"(10,20,1.5),(10.000000000001,20,1.6)", {10, 10.000000000001}, {20}, {1.5, 1.6}},
    };
    // In the second table the row (20,30,1.7) is stored first: 1.7 leads the viscosities while the
    // axes still start at 10 and 20. The third table holds two brix values that differ by 1e-12
    // and must both survive, so duplicates are dropped on exact equality, with no tolerance.
    for (const auto& t : tables) {
        // The old rows are deleted in the same step; otherwise the axes and viscosities of one
        // case would run into the next.
        Sql(std::string("DELETE FROM brixtoviscosity; INSERT INTO brixtoviscosity VALUES ") + t.rows + ";");
        const auto table = MasterDatabase::GetBrixToViscosityTable();
        EXPECT_EQ(table.brix, t.brix) << t.rows;
        EXPECT_EQ(table.temperature, t.temperature) << t.rows;
        EXPECT_EQ(table.viscosity, t.viscosity) << t.rows;
    }
}

// Regenerants are listed by id in byte order, so "b" comes after "HCl" and "NaOH" although it is
// stored first and would lead an alphabetical list that ignores case.
TEST_F(MasterDatabaseTest, RegenerantsComeInIdOrderAndAnUnlistedOneWeighsNothing)
{
    Sql("INSERT INTO regenerants VALUES ('VE','b','ACID',98.08,'Sulphuric acid','','A');"
        "INSERT INTO regenerants VALUES ('VE','HCl','ACID',36.46,'Hydrochloric acid','','A');"
        "INSERT INTO regenerants VALUES ('VE','NaOH','CAUSTIC',40.0,'Caustic soda','','A');"
        "INSERT INTO regenerants VALUES ('RO','x','ACID',1.0,'Other module','','A');");
    EXPECT_EQ(MasterDatabase::GetRegIds("VE", "ACID"), (std::vector<std::string>{"HCl", "b"}));
    EXPECT_TRUE(MasterDatabase::GetRegIds("VE", "SALT").empty());
    // The records must follow the order of the ids above: 36.46 belongs to HCl at index 0, and the
    // name at index 1 belongs to b.
    const auto acids = MasterDatabase::GetRegenerants("VE", "ACID");
    ASSERT_EQ(acids.size(), 2u);
    EXPECT_EQ(acids[0].regmol, 36.46);
    EXPECT_EQ(acids[1].regname, "Sulphuric acid");
    // The module without a kind takes in acids and caustics together, three of the four rows; the
    // RO row stays out.
    ASSERT_EQ(MasterDatabase::GetRegenerants("VE").size(), 3u);
    EXPECT_EQ(MasterDatabase::GetRegenerants("VE")[2].regid, "b");
    EXPECT_EQ(MasterDatabase::GetRegMol("VE", "NaOH"), 40.0);
    // The id x exists, but under RO. For VE it has no weight, and the result is 0.0 without an
    // error.
    EXPECT_EQ(MasterDatabase::GetRegMol("VE", "x"), 0.0);
}

// A function is either a formula with coefficients or a table of points, and a step refers to
// functions by a numbered list. The test covers both kinds, the list order, and a reference to a
// function that does not exist.
TEST_F(MasterDatabaseTest, FormulaDefinitionsAndTables)
{
    // The table points and the list entries are stored out of order, 2 before 1, so the sorting
    // below cannot be an accident of storage. t1 and t2 differ in the spelling of the kind, and
    // the entry 'missing' has no functions row.
    Sql("INSERT INTO functions VALUES ('VE','f1','FORMULA','temp',0,50,'a0+a1*x',1,2,0,0,0,0,0,0,0,0);"
        "INSERT INTO functions VALUES ('VE','t1','LOOKUP','conc',0,0,'',0,0,0,0,0,0,0,0,0,0);"
        "INSERT INTO functions VALUES ('VE','t2','lookup','conc',0,0,'',0,0,0,0,0,0,0,0,0,0);"
        "INSERT INTO tabulars VALUES ('VE','t1','-',2,5,50);INSERT INTO tabulars VALUES ('VE','t1','-',1,9,90);"
        "INSERT INTO formulas2 VALUES ('VE','P','R','G','nk',2,'t1');"
        "INSERT INTO formulas2 VALUES ('VE','P','R','G','nk',1,'f1');"
        "INSERT INTO formulas2 VALUES ('VE','P','R','G','nk',3,'missing');");
    const auto f1 = MasterDatabase::GetMathExpressionDefinition("VE", "-", "f1");
    EXPECT_TRUE(f1.isformula);
    // The coefficients after the expression fill the array from index 0: a[0] is 1 and a[1] is 2.
    EXPECT_EQ(f1.a[1], 2.0);
    // The lower limit is stored as 0 and still counts as a limit, so zero does not mean that there
    // is none.
    EXPECT_TRUE(f1.clampxmin);
    const auto t1 = MasterDatabase::GetMathExpressionDefinition("VE", "-", "t1");
    EXPECT_FALSE(t1.isformula);
    // For a table the variable's name is found in parameter and xparam is left empty, so code that
    // reads xparam must look at isformula first.
    EXPECT_TRUE(t1.xparam.empty());
    EXPECT_EQ(t1.parameter, "conc");
    // The points follow their stored number, not their x value: number 1 is (9, 90) and number 2
    // is (5, 50), which leaves x falling from 9 to 5.
    EXPECT_EQ(t1.tabular, (std::vector<std::pair<double, double>>{{9, 90}, {5, 50}}));
    // The kind is compared as written. 'lookup' in small letters is not 'LOOKUP', and t2 is
    // therefore taken for a formula.
    EXPECT_TRUE(MasterDatabase::GetMathExpressionDefinition("VE", "-", "t2").isformula);

    // The arguments after the module run from the name back to the process, the reverse of the
    // column order in formulas2. The second half of each pair is the parameter name of the
    // function.
    const auto list = MasterDatabase::GetMathExpressions("VE", "nk", "G", "R", "P");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].second, "temp");
    EXPECT_EQ(list[1].second, "conc");
    // The entry 'missing' keeps its place as number 3. It carries a default definition, marked as
    // a formula, and an empty parameter name, so a list entry does not prove that the function
    // exists.
    EXPECT_TRUE(list[2].first.isformula);
    EXPECT_TRUE(list[2].second.empty());
    // The parameter names are the keys of a map, so conc appears once although t1 and t2 both use
    // it; the values here are 0.
    EXPECT_EQ(MasterDatabase::GetOCRelevantParameter("VE"), (std::map<std::string, double>{{"conc", 0}, {"temp", 0}}));
    EXPECT_EQ(MasterDatabase::GetTabular("VE", "t1", "-").size(), 2u);
    // GetTabular takes the function id before the "-", whereas GetMathExpressionDefinition above
    // takes it after. Swapped keys give an empty table and no error, which makes such a mix-up
    // easy to miss.
    EXPECT_TRUE(MasterDatabase::GetTabular("VE", "-", "t1").empty());
}

// Both bed expansion lookups return either a value or an error. The formula comes from the
// bedexpansion table, the coefficient from the setting exp.rate, and neither stands in for the
// other.
TEST_F(MasterDatabaseTest, BedExpansionComesAsValueOrErrorText)
{
    Sql("INSERT INTO bedexpansion VALUES ('R1','a0*x+a1',0.5,2);INSERT INTO bedexpansion VALUES ('R2','',1,1);"
        + SettingRow("R3", "exp.rate", "1.75"));
    const auto r1 = MasterDatabase::GetBedExpansionFormula("R1");
    ASSERT_TRUE(r1.has_value());
    EXPECT_EQ(r1->a[0], 0.5);
    // The bedexpansion row has a resin, an expression and two coefficients but no limits, so x is
    // not clamped at the top.
    EXPECT_FALSE(r1->clampxmax);
    // R2 has a row, but with an empty expression. That is treated like no row at all and gives the
    // same text as the unknown R9.
    EXPECT_EQ(MasterDatabase::GetBedExpansionFormula("R2").error(), "No bed expansion coefficient found for resin: R2");
    EXPECT_EQ(MasterDatabase::GetBedExpansionFormula("R9").error(), "No bed expansion coefficient found for resin: R9");
    EXPECT_EQ(MasterDatabase::GetBedExpansionCoefficient("R3").value(), 1.75);
    // R1 has a formula and no exp.rate setting, so it has no coefficient: the two sources stay
    // apart.
    EXPECT_FALSE(MasterDatabase::GetBedExpansionCoefficient("R1").has_value());
}

TEST_F(MasterDatabaseTest, ModulesVersionsAndGlobalParameters)
{
    // BASE is marked 'N' and RO with a small 'y'. The parameters are stored as text, as the table
    // keeps values of several types, and are turned into numbers by the getters.
    Sql("INSERT INTO modules VALUES ('BASE','vnbase','N','base');INSERT INTO modules VALUES ('RO','vnmod_ro','y','ro');"
        "INSERT INTO global_params VALUES ('zuvuvuz.buildno','long','1234');"
        "INSERT INTO global_params VALUES ('master_version','int','7');");
    EXPECT_EQ(MasterDatabase::GetModules(false).size(), 2u);
    // With true the list is narrowed to active modules. The small 'y' counts as active, so this
    // flag is not tied to the capital letter.
    ASSERT_EQ(MasterDatabase::GetModules(true).size(), 1u);
    EXPECT_EQ(MasterDatabase::GetModules(true)[0].mfile, "vnmod_ro");
    EXPECT_EQ(MasterDatabase::GetBuildNumber(), 1234u);
    EXPECT_EQ(MasterDatabase::GetMasterVersion(), 7);
    EXPECT_EQ(MasterDatabase::GetGlobalParameter("none").pname, "");
    // The modules row of RO does not serve here: with no module name stored by this test, the
    // description is empty.
    EXPECT_EQ(MasterDatabase::GetModuleDescription("RO").description, "");
    // A version that is present but unreadable must raise an error. Returning a number such as 0
    // would pass for a real version.
    Sql("UPDATE global_params SET pvalue='seven' WHERE pname='master_version';");
    EXPECT_THROW(MasterDatabase::GetMasterVersion(), std::exception);
}

// The bands are half open, with the lower end inside and the upper end outside. Above the last
// band its values go on applying; below the first one there are none.
TEST_F(MasterDatabaseTest, UltrafiltrationFrequencyBands)
{
    Sql("INSERT INTO ufmaintenancecleaningfrequency VALUES ('SW',0,5,1,2,3);"
        "INSERT INTO ufmaintenancecleaningfrequency VALUES ('SW',5,10,4,5,6);");
    using P = std::pair<double, double>;
    // 5.0 is the end of the first band and the start of the second. It belongs to the second,
    // while 4.999 is still in the first.
    EXPECT_EQ(MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic("SW", 5.0), (P{4, 5}));
    EXPECT_EQ(MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic("SW", 4.999), (P{1, 2}));
    // 12.0 lies past the last end of 10 and gets the values of the top band. On the other side
    // -1.0 gets a pair of zeros, so the two ends are not treated alike.
    EXPECT_EQ(MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic("SW", 12.0), (P{4, 5}));
    EXPECT_EQ(MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic("SW", -1.0), (P{0, 0}));
    // 7.0 falls into the band from 5 to 10, whose third value, 6, is the chlorine one; the first
    // two make up the acid and basic pair.
    EXPECT_EQ(MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine("SW", 7.0, 3.0), 6.0);
    EXPECT_EQ(MasterDatabase::UF_GetMaxQualityValue("SW"), 10.0);
    EXPECT_EQ(MasterDatabase::UF_GetMinQualityValue("SW"), 0.0);
    // MAX over no rows still gives one row, holding NULL. An unknown water type thus ends in an
    // exception and not in a quality of 0.
    EXPECT_THROW(MasterDatabase::UF_GetMaxQualityValue("none"), std::logic_error); // NULL aggregate
}

// A list of ids narrows the waters: one id is a category, two are a country followed by its
// category, and an empty list sets no condition.
TEST_F(MasterDatabaseTest, WaterLibraryCriteriaAndFlags)
{
    // W3 is in category 55, so a filter for 5 that compared just the beginning of the text would
    // wrongly take it in. The countries are stored with B-land first, against the order by name.
    Sql("INSERT INTO waterlibcategories VALUES (5,'River',2);"
        "INSERT INTO waterlibcountries VALUES (12,5,'B-land',2);INSERT INTO waterlibcountries VALUES (1,5,'A-land',0);"
        "INSERT INTO waterlibwaters VALUES (1,5,12,'P','W1',0);INSERT INTO waterlibwaters VALUES (2,5,1,'P','W2',0);"
        "INSERT INTO waterlibwaters VALUES (3,55,1,'P','W3',0);");
    // The stored flag is 2, which does not read as true for a category. The same 2 on a country
    // comes through as the number itself, in the next check.
    EXPECT_FALSE(MasterDatabase::WaterLib_GetCategories().at(0).userEntry);
    // Index 1 is B-land, since the countries of a category come by name and not as stored.
    EXPECT_EQ(MasterDatabase::WaterLib_GetCountries(5).at(1).userEntry, 2);
    EXPECT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({5}).size(), 2u);
    // Country 12 within category 5 leaves W1; W2 shares the category but lies in country 1. Given
    // the other way round the ids would mean something else.
    ASSERT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({12, 5}).size(), 1u);
    EXPECT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({12, 5})[0].name, "W1");
    EXPECT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({}).size(), 3u);
    // With no filter the waters still come sorted, so the first one is from A-land although W1
    // from B-land was stored first.
    EXPECT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({}).at(0).country, "A-land");
}

// Waters come by country name, then place, then name; a negative id filters by its own text
// (with its minus sign); analysis values come by label, and a water without any gives none.
TEST_F(MasterDatabaseTest, WaterLibraryOrderAndAnalysis)
{
    // The sort keys are set against each other: Z in place A has to come before X in place B, and
    // Alpha's waters before Zeta's W, which was stored first. Ids -4 and -7 serve the negative
    // case.
    Sql("INSERT INTO waterlibcountries VALUES (2,5,'Zeta',0);INSERT INTO waterlibcountries VALUES (3,5,'Alpha',0);"
        "INSERT INTO waterlibcountries VALUES (-4,-7,'Minus',0);"
        "INSERT INTO waterlibwaters VALUES (1,5,2,'A','W',0);INSERT INTO waterlibwaters VALUES (2,5,3,'B','Y',0);"
        "INSERT INTO waterlibwaters VALUES (3,5,3,'B','X',0);INSERT INTO waterlibwaters VALUES (4,5,3,'A','Z',0);"
        "INSERT INTO waterlibwaters VALUES (5,-7,-4,'P','Neg',0);"
        "INSERT INTO waterlibattr VALUES (1,'liquid/ph','pH','7.2','');"
        "INSERT INTO waterlibattr VALUES (1,'liquid/temp','Temperature','12','C');"
        "INSERT INTO waterlibattr VALUES (1,'liquid/na','Na','3.1','mg/l');");
    std::vector<std::string> order;
    for (const auto& water : MasterDatabase::WaterLib_GetWatersByCriteria({5}))
        order.push_back(water.country + "/" + water.place + "/" + water.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha/A/Z", "Alpha/B/X", "Alpha/B/Y", "Zeta/A/W"}));
    // The same water is reached twice, once by its category alone and once by country and
    // category. A filter that lost the minus sign would look for 7 and 4 and find nothing.
    for (const std::vector<std::int32_t>& ids : {std::vector<std::int32_t>{-7}, std::vector<std::int32_t>{-4, -7}}) {
        const auto negative = MasterDatabase::WaterLib_GetWatersByCriteria(ids);
        ASSERT_EQ(negative.size(), 1u) << ids.size();
        EXPECT_EQ(negative[0].name, "Neg");
        EXPECT_EQ(negative[0].category, -7);
    }
    // Three ids are more than country and category, and the result is all five waters: a longer
    // list is not an error and sets no condition.
    EXPECT_EQ(MasterDatabase::WaterLib_GetWatersByCriteria({1, 2, 3}).size(), 5u);

    const auto analysis = MasterDatabase::WaterLib_GetAnalysisById(1);
    // The order is Na, Temperature, pH. In a byte comparison the small p comes after the capitals,
    // and the order differs from the one in which the values were stored.
    ASSERT_EQ(analysis.size(), 3u);
    EXPECT_EQ(analysis[0].label, "Na");
    EXPECT_EQ(analysis[0].value, "3.1");
    EXPECT_EQ(analysis[0].unit, "mg/l");
    EXPECT_EQ(analysis[1].label, "Temperature"); // labels compare as written, capitals first
    EXPECT_EQ(analysis[2].name, "liquid/ph");
    EXPECT_TRUE(MasterDatabase::WaterLib_GetAnalysisById(2).empty());
}

// The run comparison's tree: the module's rows only, in node order, any non-zero child count
// marking a node with children; a module without rows gets no attributes and no nodes.
TEST_F(MasterDatabaseTest, ComparisonTreeIsTheModulesNodesInNodeOrder)
{
    // The nodes are stored as 7, 1, 3 to set them against node order, and the VOZI row has number
    // 2, which would land in the middle of the list if the module were ignored. The child counts
    // are 0, 2 and 1.
    Sql("INSERT INTO cmp_attributetree VALUES ('RO',7,1,2,0,'leaf');"
        "INSERT INTO cmp_attributetree VALUES ('RO',1,0,1,2,'root');"
        "INSERT INTO cmp_attributetree VALUES ('RO',3,1,2,1,'branch');"
        "INSERT INTO cmp_attributetree VALUES ('VOZI',2,0,1,1,'other');");
    struct Expected {
        int nodeid, parentid, nodelevel;
        bool haschildren;
        const char* description;
    };
    const Expected expected[] = {{1, 0, 1, true, "root"}, {3, 1, 2, true, "branch"}, {7, 1, 2, false, "leaf"}};
    const auto nodes = MasterDatabase::GetComparisonNodes("RO");
    // The size must hold before the loop, since nodes[i] and expected[i] are read with the same
    // index.
    ASSERT_EQ(nodes.size(), std::size(expected));
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(expected[i].description);
        EXPECT_EQ(nodes[i].nodeid, expected[i].nodeid);
        EXPECT_EQ(nodes[i].parentid, expected[i].parentid);
        EXPECT_EQ(nodes[i].nodelevel, expected[i].nodelevel);
        EXPECT_EQ(nodes[i].haschildren, expected[i].haschildren);
        EXPECT_EQ(nodes[i].description, expected[i].description);
    }
    // UF has neither nodes nor attributes stored, and both calls answer with an empty list instead
    // of failing.
    EXPECT_TRUE(MasterDatabase::GetComparisonNodes("UF").empty());
    EXPECT_TRUE(MasterDatabase::GetComparisonAttributes("UF").empty());
}

// Collects small lookups whose defaults differ: an absent row can mean allowed, empty, or the
// value that was passed in.
TEST_F(MasterDatabaseTest, SmallListsKeepTheirOrderAndDefaults)
{
    // The rows contain pairs that differ by letter case alone, 'd' and 'D' in the attributes and
    // 'wac' and 'WAC' in the configurations, to show where the spelling is compared exactly. The
    // samples are stored as a blob with a zero byte in the middle.
    Sql("INSERT INTO processoptions VALUES ('VE','P','C','o',2,1,0);"
        "INSERT INTO cmp_attributes VALUES ('RO',1,'a','double','',1,0,2,1,'d','x');"
        "INSERT INTO cmp_attributes VALUES ('RO',2,'b','double','',1,0,1,1,'D','y');"
        "INSERT INTO cmp_attributes VALUES ('RO',3,'c','double','',1,0,0,1,'N','z');"
        "INSERT INTO applicationconfigurationoptions VALUES ('VE','A',1,'WAC');"
        "INSERT INTO applicationconfigurationoptions VALUES ('VE','A',1,'wac');"
        "INSERT INTO applicationconfigurationoptions VALUES ('VE','A',1,'WAC/SAC');"
        "INSERT INTO projectsamples VALUES ('DEFAULT_SAMPLES', x'0100FF');");
    const auto option = MasterDatabase::GetProcessOption("VE", "P", "C", "o");
    EXPECT_FALSE(option.allowed);
    EXPECT_TRUE(option.changeable);
    // An option without a row counts as allowed, so the table has to name what is forbidden; the
    // stored option above is the opposite case.
    EXPECT_TRUE(MasterDatabase::GetProcessOption("VE", "P", "C", "none").allowed);
    const auto attributes = MasterDatabase::GetComparisonAttributes("RO");
    // The attribute marked 'N' is left out. Attribute 2, although stored second, comes first.
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].attrid, 2);
    EXPECT_EQ(attributes[0].position, 0);
    // The capital 'D' selects an attribute by default. The small 'd' leaves it in the list but not
    // selected.
    EXPECT_TRUE(attributes[0].defaultSelected);
    EXPECT_FALSE(attributes[1].defaultSelected);
    const auto configs = MasterDatabase::GetApplicationConfigurationOptions("VE", "A", 1);
    // Each text sets the flag for exactly that configuration. 'WAC/SAC' sets neither sac nor the
    // variant with a dash, though its parts contain both names.
    EXPECT_TRUE(configs.wac && configs.wacSlashSac);
    EXPECT_FALSE(configs.sac || configs.wacDashSac || configs.sba);
    // The three stored bytes 01 00 FF come back with a zero byte added at the end. The length 4 is
    // given explicitly because a plain string literal would be cut at the zero in second place.
    EXPECT_EQ(MasterDatabase::GetDefaultProjectSamples(), std::string("\x01\x00\xff\x00", 4));
    // Without a replacement the text is returned as it is, while an unknown country code in the
    // next line gives an empty text.
    EXPECT_EQ(MasterDatabase::GetDetailValueReplacement("abc"), "abc");
    EXPECT_EQ(MasterDatabase::GetCountry("xx"), "");
}

// Conditions of the catalogue statements that decide what a page is offered: a liquid type
// of its own and the general one, media not offered, optional pages, the temperature band.
TEST_F(MasterDatabaseTest, CatalogueConditionsDecideWhatIsOffered)
{
    // The rows pair something offered with a near miss: P3 comes first by number but has no
    // processes row, medium M2 is linked to the step but marked N, and Rn has the highest
    // temperature limit but status N. Reports and pages are stored in reverse.
    Sql("INSERT INTO processes VALUES ('VE','P1','General');INSERT INTO processes VALUES ('VE','P2','Own');"
        "INSERT INTO processconfigs VALUES ('VE','P1','C','ST','-',2);"
        "INSERT INTO processconfigs VALUES ('VE','P2','C','ST','W',1);"
        "INSERT INTO processconfigs VALUES ('VE','P3','C','ST','W',0);" // no processes row
        "INSERT INTO regseqtypes VALUES ('VE','BW','Backwash',2,1,'D');"
        "INSERT INTO regseqmediums VALUES ('VE','M1','Water','w','D',2);"
        "INSERT INTO regseqmediums VALUES ('VE','M2','Air','a','N',1);"
        "INSERT INTO regseqtypetomediums VALUES ('VE','BW','M1');INSERT INTO regseqtypetomediums VALUES ('VE','BW','M2');"
        "INSERT INTO reports VALUES ('VE',2,'Second','b.xsl');INSERT INTO reports VALUES ('VE',1,'First','a.xsl');"
        "INSERT INTO pagelist VALUES ('VE',1,2,0,0,2,'p2');INSERT INTO pagelist VALUES ('VE',1,1,0,0,1,'p1');"
        "INSERT INTO resins VALUES ('VE','P','R60','K','T',1,'D');INSERT INTO resins VALUES ('VE','P','Rnone','K','T',2,'D');"
        "INSERT INTO resins VALUES ('VE','P','Rn','K','T',3,'N');"
        + SettingRow("R60", "temp.max", "60") + SettingRow("Rnone", "temp.max", "") + SettingRow("Rn", "temp.max", "90")
        + SettingRow("-", "dp.coef", "9") + SettingRow("R60", "dp.coef", "0,5") + SettingRow("Rnone", "dp.coef", "x"));

    // P2 is configured for W itself and P1 for "-", which holds for any liquid type. They come by
    // their number, 1 and 2, so the specific one leads here because of its number.
    const auto processes = MasterDatabase::GetProcesses("VE", "C", "ST", "W");
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0].processid, "P2");
    EXPECT_EQ(processes[1].description, "General");
    // No process is configured for X, which leaves the general P1 alone.
    EXPECT_EQ(MasterDatabase::GetProcesses("VE", "C", "ST", "X").size(), 1u);
    EXPECT_EQ(MasterDatabase::GetProcessDescription("VE", "P2"), "Own");
    EXPECT_EQ(MasterDatabase::GetProcessDescription("RO", "P2"), "");
    EXPECT_EQ(MasterDatabase::GetRegSeqLabel("VE", "BW"), "Backwash");
    EXPECT_EQ(MasterDatabase::GetRegSeqLabel("RO", "BW"), "");
    // The label is found although M2 is marked N: naming a medium does not depend on whether it is
    // offered.
    EXPECT_EQ(MasterDatabase::GetRegSeqMediumLabel("VE", "M2"), "Air");
    EXPECT_EQ(MasterDatabase::GetRegSeqMediumLabel("VE", "M9"), "");

    EXPECT_FALSE(MasterDatabase::GetRegSeqStepType("VE", "BW").velocityinputallowed);
    const auto media = MasterDatabase::GetMediumsByRegSeqType("VE", "BW");
    // M2 is linked to the step as well, but its status removes it here. GetRegSeqMediumTypes below
    // still counts both.
    ASSERT_EQ(media.size(), 1u);
    EXPECT_EQ(media[0].medium, "Water");
    EXPECT_EQ(MasterDatabase::GetRegSeqMediumTypes("VE").size(), 2u);

    const auto reports = MasterDatabase::GetReports("VE");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].xsltfile, "a.xsl");
    ASSERT_EQ(reports[0].pages.size(), 2u);
    EXPECT_TRUE(reports[0].pages[0].optional);
    EXPECT_FALSE(reports[0].pages[1].optional);
    // The second report has no pages and is listed all the same, with an empty page list.
    EXPECT_TRUE(reports[1].pages.empty());

    EXPECT_EQ(MasterDatabase::GetResins("VE", "P", "T", "K", 60.0).size(), 1u);
    EXPECT_TRUE(MasterDatabase::GetResins("VE", "P", "T", "K", 60.5).empty());
    EXPECT_EQ(MasterDatabase::GetResins("VE", "P", "T", "K", 0.0).size(), 2u); // empty text casts to 0
    EXPECT_EQ(MasterDatabase::GetResins("VE", "P", "T", "K").size(), 2u);
    EXPECT_EQ(MasterDatabase::GetResins("VE").size(), 3u);

    // Rn has no dp.coef of its own, so the general 9 applies.
    EXPECT_EQ(MasterDatabase::GetResinSettingD("VE", "-", "Rn", "-", "dp.coef").vdefault, "9");
    EXPECT_EQ(MasterDatabase::GetPressureDropCoefficient("R60"), 0.0); // decimal comma: the leading 0
    // The text "x" does not begin with a number and cannot be converted, unlike "0,5". The general
    // value 9 does not step in, for the resin has a row of its own even if it is unusable.
    EXPECT_THROW(MasterDatabase::GetPressureDropCoefficient("Rnone"), std::invalid_argument);
}

// Mixtures of two regenerants: one mixture by module, regenerant and mixture id, with its label
// and its two concentrations in their own fields; the mixtures of a regenerant in a module; a
// label by module and mixture id alone, where two regenerants of one id give the first row's
// (stored first and first by regenerant, so either order the engine reads them in gives it).
TEST_F(MasterDatabaseTest, MixedRegenerantConcentrationsByModuleRegenerantAndMixture)
{
    // M10-2 exists in BD for two regenerants and M10-1 in two modules, so no single key identifies
    // a mixture. The carbonate row is stored first and also sorts first, as '2' precedes 'O' in
    // byte order, which fixes the label expected for M10-2.
    Sql("INSERT INTO mixedregensconcentrations VALUES ('BD','NaCl/Na2CO3','M10-2','10 % NaCl + 2.5 % Na2CO3',10,2.5);"
        "INSERT INTO mixedregensconcentrations VALUES ('BD','NaCl/NaOH','M10-1','10 % NaCl + 1 % NaOH',10,1);"
        "INSERT INTO mixedregensconcentrations VALUES ('BD','NaCl/NaOH','M10-2','10 % NaCl + 2 % NaOH',10,2);"
        "INSERT INTO mixedregensconcentrations VALUES ('VE','NaCl/NaOH','M10-1','8 % NaCl + 0.5 % NaOH',8,0.5);");
    struct Mixture
    {
        const char* mtype;
        const char* regid;
        const char* id;
        const char* label; // empty: no row, the empty record
        double conc1, conc2;
    };
    const Mixture mixtures[] = {
        {"BD", "NaCl/NaOH", "M10-1", "10 % NaCl + 1 % NaOH", 10, 1},
        {"BD", "NaCl/NaOH", "M10-2", "10 % NaCl + 2 % NaOH", 10, 2},
        {"BD", "NaCl/Na2CO3", "M10-2", "10 % NaCl + 2.5 % Na2CO3", 10, 2.5},
        {"VE", "NaCl/NaOH", "M10-1", "8 % NaCl + 0.5 % NaOH", 8, 0.5},
        {"BD", "NaCl/NaOH", "M10-3", "", 0, 0},
        {"BD", "M10-1", "NaCl/NaOH", "", 0, 0}, // regenerant and mixture the other way round
        {"RO", "NaCl/NaOH", "M10-1", "", 0, 0},
    };
    for (const Mixture& m : mixtures) {
        SCOPED_TRACE(std::string(m.mtype) + " " + m.regid + " " + m.id);
        const auto found = MasterDatabase::GetMixedChemicalConcentrations(m.mtype, m.regid, m.id);
        // An empty label in the table stands for no row. Then the keys must be empty too, so the
        // record may not echo the ids that were asked for.
        const bool held = *m.label != '\0';
        EXPECT_EQ(found.mtype, held ? m.mtype : "");
        EXPECT_EQ(found.regid, held ? m.regid : "");
        EXPECT_EQ(found.id, held ? m.id : "");
        EXPECT_EQ(found.label, m.label);
        EXPECT_EQ(found.conc1, m.conc1);
        EXPECT_EQ(found.conc2, m.conc2);
    }

    struct List
    {
        const char* mtype;
        const char* regid;
        std::vector<std::string> ids;
        double conc2Sum; // 1 + 2 for the two sodium hydroxide mixtures
    };
    // "NaCl" is the beginning of three of BD's regenerant ids and must still match none of them:
    // the id is compared as a whole.
    const List lists[] = {{"BD", "NaCl/NaOH", {"M10-1", "M10-2"}, 3.0},
                          {"BD", "NaCl/Na2CO3", {"M10-2"}, 2.5},
                          {"VE", "NaCl/NaOH", {"M10-1"}, 0.5},
                          {"BD", "NaCl", {}, 0.0}};
    for (const List& l : lists) {
        SCOPED_TRACE(std::string(l.mtype) + " " + l.regid);
        std::vector<std::string> ids;
        double conc2Sum = 0.0;
        for (const auto& m : MasterDatabase::GetMixedChemicalConcentrations(l.mtype, l.regid)) {
            EXPECT_EQ(m.mtype, l.mtype);
            EXPECT_EQ(m.regid, l.regid);
            // The first concentration is 10 in the BD rows and 8 in the VE row, so a row of the
            // wrong module would be noticed here even if its ids agreed.
            EXPECT_EQ(m.conc1, l.mtype == std::string("VE") ? 8.0 : 10.0);
            ids.push_back(m.id);
            conc2Sum += m.conc2;
        }
        std::sort(ids.begin(), ids.end()); // no order is asked of the engine
        EXPECT_EQ(ids, l.ids);
        EXPECT_EQ(conc2Sum, l.conc2Sum);
    }

    // M10-2 is unknown under VE although BD has it, and a regenerant id in the place of the
    // mixture id finds nothing. Both give an empty label.
    const std::pair<std::pair<const char*, const char*>, const char*> labels[] = {
        {{"BD", "M10-1"}, "10 % NaCl + 1 % NaOH"},
        {{"BD", "M10-2"}, "10 % NaCl + 2.5 % Na2CO3"},
        {{"VE", "M10-1"}, "8 % NaCl + 0.5 % NaOH"},
        {{"VE", "M10-2"}, ""},
        {{"BD", "NaCl/NaOH"}, ""},
    };
    for (const auto& [key, label] : labels)
        EXPECT_EQ(MasterDatabase::GetMixedChemicalConcentrationLabel(key.first, key.second), label)
            << key.first << " " << key.second;
}

// A concentration that a catalogue keeps as text is of another kind than the record's number:
// neither lookup of whole records gives one, the label alone is still read.
TEST_F(MasterDatabaseTest, AMixedConcentrationKeptAsTextIsOfAnotherKind)
{
    // The table is rebuilt with conc1 as TEXT while conc2 stays REAL, so a single cell of the row
    // has the wrong kind. The text '10' would convert well; it is refused for its kind and not for
    // its content.
    Sql("DROP TABLE mixedregensconcentrations;"
        "CREATE TABLE mixedregensconcentrations (mtype TEXT, regid TEXT, id TEXT, label TEXT, conc1 TEXT, conc2 REAL);"
        "INSERT INTO mixedregensconcentrations VALUES ('BD','NaCl/NaOH','M10-1','10 % NaCl + 1 % NaOH','10',1);");
    EXPECT_THROW(MasterDatabase::GetMixedChemicalConcentrations("BD", "NaCl/NaOH", "M10-1"), std::bad_variant_access);
    EXPECT_THROW(MasterDatabase::GetMixedChemicalConcentrations("BD", "NaCl/NaOH"), std::bad_variant_access);
    EXPECT_EQ(MasterDatabase::GetMixedChemicalConcentrationLabel("BD", "M10-1"), "10 % NaCl + 1 % NaOH");
}

// Default resins and regenerants, conditioners and backwash media: a default is the row marked
// "D" of its group, a row marked "N" is not offered, a conditioner is always read as active, and
// an apostrophe in a key is a character like any other.
TEST_F(MasterDatabaseTest, DefaultMediaConditionersAndBackwashMedia)
{
    // The default resin has the higher sequence number, so it cannot win by coming first. BD has
    // two default regenerants and CA two default conditioners. Doubled apostrophes are SQL's way
    // of writing one, so V''E is stored as V'E.
    Sql("INSERT INTO resins VALUES ('VE','P1','R-default','C','SAC',2,'D');"
        "INSERT INTO resins VALUES ('VE','P1','R-other','C','SAC',1,'A');"
        "INSERT INTO resins VALUES ('VE','P2','R-plain','C','SAC',1,'A');"
        "INSERT INTO regenerants VALUES ('VE','HCl','C',36.46,'Hydrochloric acid','hcl','D');"
        "INSERT INTO regenerants VALUES ('VE','H2SO4','C',98.08,'Sulphuric acid','h2so4','A');"
        "INSERT INTO regenerants VALUES ('VE','NaOH','A',40.0,'Caustic soda','naoh','A');"
        "INSERT INTO regenerants VALUES ('BD','NaCl','S',58.44,'Salt','nacl','D');"
        "INSERT INTO regenerants VALUES ('BD','KCl','S',74.55,'Potash','kcl','D');"
        "INSERT INTO regenerants VALUES ('V''E','Q''1','C''',1.0,'Quoted','q','D');"
        "INSERT INTO conditioners VALUES ('CA','C2','K','R1',2.0,'Second','c2','D');"
        "INSERT INTO conditioners VALUES ('CA','C1','K','R1',1.0,'First','c1','D');"
        "INSERT INTO conditioners VALUES ('CA','C3','K','R2',3.0,'Third','c3','N');"
        "INSERT INTO conditioners VALUES ('CA','C0','L','R1',0.5,'Other kind','c0','A');"
        "INSERT INTO backwashmediums VALUES ('VE','A','water','A');"
        "INSERT INTO backwashmediums VALUES ('VE','W','air','N');"
        "INSERT INTO regseqmediums VALUES ('VE','BW1','Backwash water','water','A',2);"
        "INSERT INTO regseqmediums VALUES ('VE','BWN','Not offered','none','N',1);"
        "INSERT INTO regseqmediums VALUES ('VE','B''W','Quoted water','quoted','D',3);"
        "INSERT INTO regseqtypetomediums VALUES ('VE','REGSEQ_BW','BW1');"
        "INSERT INTO regseqtypetomediums VALUES ('VE','REGSEQ_BW','BWN');"
        "INSERT INTO regseqtypetomediums VALUES ('VE','REGSEQ_BW','B''W');");

    struct Default {
        std::string found, expected;
    };
    // GetDefaultResin takes the kind before the type, as the table stores them, while GetResins
    // takes the type first. In each of these groups without a row marked "D" the answer is empty;
    // the sole row of P2 is not used as a substitute.
    const Default defaults[] = {
        {MasterDatabase::GetDefaultResin("VE", "P1", "C", "SAC"), "R-default"},
        {MasterDatabase::GetDefaultResin("VE", "P1", "A", "SBA"), ""},
        {MasterDatabase::GetDefaultResin("VE", "P2", "C", "SAC"), ""}, // a resin, none marked default
        {MasterDatabase::GetDefaultRegen("VE", "C"), "HCl"},
        {MasterDatabase::GetDefaultRegen("VE", "A"), ""},
        {MasterDatabase::GetDefaultRegen("V'E", "C'"), "Q'1"},
        {MasterDatabase::GetDefaultRegen("VE", "C'"), ""},
        {MasterDatabase::GetDefaultConditionerId("CA", "K"), "C1"}, // of two defaults the smallest id
        {MasterDatabase::GetDefaultConditionerId("CA", "L"), ""},
    };
    for (const Default& d : defaults)
        EXPECT_EQ(d.found, d.expected);
    const std::string salt = MasterDatabase::GetDefaultRegen("BD", "S");
    // Two rows of this group are marked default and either is accepted, so callers cannot rely on
    // which one they get.
    EXPECT_TRUE(salt == "NaCl" || salt == "KCl") << salt;

    // C3 is stored with status N and is listed nevertheless, so the ids of a kind are not filtered
    // by status. Both functions must agree on the list.
    const std::vector<std::string> kind = {"C1", "C2", "C3"};
    EXPECT_EQ(MasterDatabase::GetConditionerIds("CA", "K"), kind);
    EXPECT_EQ(MasterDatabase::GetCondIds("CA", "K"), kind);
    EXPECT_TRUE(MasterDatabase::GetConditionerIds("CA", "Z").empty());

    // Takes any list whose records have a regid and keeps the order, so that the comparisons below
    // check the sorting as well.
    const auto ids = [](const auto& records) {
        std::vector<std::string> out;
        for (const auto& r : records)
            out.push_back(r.regid);
        return out;
    };
    const auto all = MasterDatabase::GetConditioners("CA");
    EXPECT_EQ(ids(all), (std::vector<std::string>{"C0", "C1", "C2", "C3"}));
    // The stored marks are A, D, D and N for C0 to C3, yet each record reads "A". The status of
    // these records therefore says nothing about the default; GetDefaultConditionerId has to be
    // asked for that.
    for (const auto& c : all)
        EXPECT_EQ(c.status, "A") << c.regid;
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].mtype, "CA");
    EXPECT_EQ(all[1].regkind, "K");
    EXPECT_EQ(all[1].regmol, 1.0);
    EXPECT_EQ(all[1].regname, "First");
    EXPECT_EQ(all[1].regxml, "c1");
    // C3 belongs to R2 and drops out. C0 stays although it is of another kind, because this form
    // filters by the regenerant alone.
    EXPECT_EQ(ids(MasterDatabase::GetConditioners("CA", "R1")), (std::vector<std::string>{"C0", "C1", "C2"}));

    const auto backwash = MasterDatabase::GetBackwashMediums("VE");
    ASSERT_EQ(backwash.size(), 2u); // by label, the medium not offered listed too
    // Ordered by id, A with the label water would come first; by label, air precedes water.
    EXPECT_EQ(backwash[0].label, "air");
    EXPECT_EQ(backwash[0].status, "N");
    EXPECT_EQ(backwash[1].id, "A");

    const auto water = MasterDatabase::GetBwMediumById("VE", "BW1");
    EXPECT_EQ(water.mtype, "VE");
    EXPECT_EQ(water.id, "BW1");
    // The medium is the fourth value of the row, 'water', and not the label 'Backwash water'
    // beside it. GetBwMediums below puts the label into this same field.
    EXPECT_EQ(water.medium, "water");
    EXPECT_EQ(water.status, "A");
    EXPECT_EQ(water.seqno, 2);
    EXPECT_EQ(MasterDatabase::GetBwMediumById("VE", "B'W").medium, "quoted");
    // BWN has a row with status N and BW2 has none. Both give the same empty record, so a caller
    // cannot tell the two cases apart.
    for (const char* none : {"BWN", "BW2"}) {
        const auto empty = MasterDatabase::GetBwMediumById("VE", none);
        EXPECT_EQ(empty.id, "") << none;
        EXPECT_EQ(empty.medium, "") << none;
        EXPECT_EQ(empty.seqno, 0) << none;
    }

    const auto mediums = MasterDatabase::GetBwMediums("VE");
    ASSERT_EQ(mediums.size(), 2u); // by position, without the one not offered
    // BWN has position 1 and would lead the list if its status were ignored; without it BW1 at 2
    // comes before B'W at 3.
    EXPECT_EQ(mediums[0].id, "BW1");
    EXPECT_EQ(mediums[0].medium, "Backwash water");
    EXPECT_EQ(mediums[1].id, "B'W");
    EXPECT_TRUE(MasterDatabase::GetBwMediums("RO").empty());
}

// Covers two lookups that join tables: a graphic with the mappings of the configurations named,
// and a table of pairs in which both details must exist in the same module.
TEST_F(MasterDatabaseTest, GraphicInfoAndWhatIfPairs)
{
    // Of the three pairs, (1,2) is whole, (1,1) uses one detail twice, and (1,3) points to a
    // detail VE does not have. The details belong to steps 1 and 2, which the filter by step
    // needs.
    Sql("INSERT INTO graphics VALUES ('VE','g1','plant.svg');"
        "INSERT INTO graphicsconfigs VALUES ('VE','c''1','t1','T_DETAIL','liquid/ph',2,1,0,-1,-1,-1,-1);"
        "INSERT INTO graphicsconfigs VALUES ('VE','c2','t2','T_DETAIL','liquid/ph',2,0,0,-1,-1,-1,-1);"
        "INSERT INTO whatifdetails VALUES ('VE',1,'L1','d1',0,1,0,0,0,'double');"
        "INSERT INTO whatifdetails VALUES ('VE',2,'L2','d2',0,2,0,0,0,'long');"
        "INSERT INTO whatiftables VALUES ('VE','tab',1,2);INSERT INTO whatiftables VALUES ('VE','tab',1,1);"
        "INSERT INTO whatiftables VALUES ('VE','tab',1,3);");
    // The configuration c'1 is asked for twice and "none" does not exist, yet one mapping comes
    // back: repeated names add no copies and unknown ones are passed over.
    const auto info = MasterDatabase::GetGraphicInfo("VE", "g1", {"c'1", "c'1", "none"});
    EXPECT_EQ(info.filename, "plant.svg");
    ASSERT_EQ(info.mappings.size(), 1u);
    EXPECT_TRUE(info.mappings[0].displayUnit);
    EXPECT_EQ(info.mappings[0].liquid, 0);
    // An unknown graphic gives an empty file name even though the configuration c2 exists.
    EXPECT_TRUE(MasterDatabase::GetGraphicInfo("VE", "g9", {"c2"}).filename.empty());
    // A detail of another module with the missing id pairs with nothing of this module, and the
    // other module's table of the same name is its own.
    Sql("INSERT INTO whatifdetails VALUES ('RO',3,'L3','d3',0,1,0,0,0,'int');"
        "INSERT INTO whatiftables VALUES ('RO','tab',3,3);");
    const auto pairs = MasterDatabase::GetWhatIfTable("VE", "tab");
    // The pair (1,3) is gone, not filled with an empty detail. The other two keep their stored
    // order.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].rowid, 1);
    EXPECT_EQ(pairs[0].detail1.type, "double");
    EXPECT_EQ(pairs[0].detail2.type, "long");
    EXPECT_EQ(pairs[0].detail2.stepid, 2);
    EXPECT_EQ(pairs[1].rowid, 2);
    EXPECT_EQ(pairs[1].detail2.detail, "d1");
    // Step 1 keeps the pair (1,1), whose details both belong to that step, and drops (1,2), whose
    // second detail is in step 2. The row number remains 2, so it refers to the stored row and not
    // to the place in the result.
    const auto ofStep = MasterDatabase::GetWhatIfTable("VE", "tab", 1);
    ASSERT_EQ(ofStep.size(), 1u);
    EXPECT_EQ(ofStep[0].rowid, 2);
    const auto other = MasterDatabase::GetWhatIfTable("RO", "tab");
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].detail1.label, "L3");
}

// The application tree is a nested set: a node's left and right numbers enclose those of its
// descendants. All spans 1 to 8 and Leaf3 spans 2 to 3, so whatever lies below a node is found by
// a range comparison without walking the tree.
TEST_F(MasterDatabaseTest, ProductInformationByLeavesAndSubtrees)
{
    Sql("INSERT INTO prodivo VALUES (1,0,0,1,8,'All');INSERT INTO prodivo VALUES (3,1,1,2,3,'Leaf3');"
        "INSERT INTO prodivo VALUES (7,1,1,4,5,'Leaf7');INSERT INTO prodivo VALUES (8,1,1,6,7,'Leaf8');"
        "INSERT INTO productinfo VALUES ('10','Both','R');INSERT INTO productinfo VALUES ('11','Only3','R');"
        "INSERT INTO productuse VALUES ('10',3);INSERT INTO productuse VALUES ('10',7);"
        "INSERT INTO productuse VALUES ('11',3);");
    const auto nodes = MasterDatabase::Prodivo_GetAppNodes();
    ASSERT_EQ(nodes.size(), 4u);
    // Three uses lie below the root but just two products, and the count is 2: a product used in
    // two leaves counts once. Leaf8 has no use and still appears, with 0.
    EXPECT_EQ(nodes[0].pcount, 2);
    EXPECT_EQ(nodes[3].pcount, 0);
    // Given a list of products, the count takes in those alone. Product 11 is used in Leaf3, which
    // gives 1 at the root and 0 at Leaf7.
    const auto one = MasterDatabase::Prodivo_GetAppNodes({MasterDatabase::Prodivo_GetProductInfo("11")});
    EXPECT_EQ(one[0].pcount, 1);
    EXPECT_EQ(one[2].pcount, 0);
    // Several leaves must all be met by one product. Product 10 is used in 3 and 7; product 11 has
    // just 3 and drops out.
    const auto both = MasterDatabase::Prodivo_GetProductInfosByLeaf({3, 7});
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].prodname, "Both");
    EXPECT_EQ(both[0].applications.size(), 2u);
    // A leaf named twice matches nothing, although both products use leaf 3: each has one use
    // there for the two that were asked for. The list must therefore be free of duplicates.
    EXPECT_TRUE(MasterDatabase::Prodivo_GetProductInfosByLeaf({3, 3}).empty());
    // The range 2 to 3 alone would fit two products, as the call by node shows, but here an empty
    // list of leaves gives an empty result.
    EXPECT_TRUE(MasterDatabase::Prodivo_GetProductInfosByLeafAndNode({}, {{2, 3}}).empty());
    // Leaf and range must both hold: product 10 is used in Leaf3 and also within 4 to 5, product
    // 11 in Leaf3 alone.
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfosByLeafAndNode({3}, {{4, 5}}).size(), 1u);
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfosByNode({{2, 3}}).size(), 2u);
    // The id is kept as the text '11' and returned here as a number.
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductId("Only3"), 11);
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfo("99").prodid, "");
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfos().at(0).prodname, "Both");
    // This test stores no competitor rows, so these calls prove just that the statements run on
    // empty tables.
    EXPECT_NO_THROW(MasterDatabase::CrossReference_GetList("%", "%", "%"));
    EXPECT_NO_THROW(MasterDatabase::Prodivo_GetProductComparisons());
}

// The cross reference: the filter lists and the comparison list see only uses below the top
// levels of the application tree (parent above 5), the comparison for a filter sees every use;
// the comparison list needs the competitor product in its own table.
TEST_F(MasterDatabaseTest, CrossReferenceListsByTreeLevelAndMapping)
{
    // The parents 10 and 12 lie above the limit of 5 and the parent 1 below it. OwnA is used under
    // both deep nodes, OwnLow under the shallow one alone. Z has a mapping but no row among the
    // competitor products, while X and L have both.
    Sql("INSERT INTO prodivo VALUES (3,1,1,2,3,'Low');INSERT INTO prodivo VALUES (20,10,3,4,5,'Deep');"
        "INSERT INTO prodivo VALUES (22,12,3,6,7,'Deep');"
        "INSERT INTO productinfo VALUES ('10','OwnA','R');INSERT INTO productinfo VALUES ('11','OwnB','R');"
        "INSERT INTO productinfo VALUES ('12','OwnLow','R');"
        "INSERT INTO productuse VALUES ('10',20);INSERT INTO productuse VALUES ('10',22);"
        "INSERT INTO productuse VALUES ('11',20);INSERT INTO productuse VALUES ('12',3);"
        "INSERT INTO competitor_products VALUES ('S','X');INSERT INTO competitor_products VALUES ('S','L');"
        "INSERT INTO competitor_to_qpt_products VALUES ('S','Z','10','eqZ');"
        "INSERT INTO competitor_to_qpt_products VALUES ('S','X','10','eq1');"
        "INSERT INTO competitor_to_qpt_products VALUES ('S','X','11','eq2');"
        "INSERT INTO competitor_to_qpt_products VALUES ('S','L','12','eqL');");

    const auto filters = MasterDatabase::CrossReference_FilterSelection("%", "%", "%");
    // X is reached by three uses and still comes once. Z is listed although it is no competitor
    // product of its own, and L is missing because its one use is shallow.
    ASSERT_EQ(filters.size(), 2u);
    for (std::size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(filters[i].cpname, i == 0 ? "X" : "Z");
        EXPECT_EQ(filters[i].cpsupplier, "S");
        EXPECT_EQ(filters[i].application, "Deep");
        // The filter rows carry the choices alone; the own product and the equivalent are left
        // empty.
        EXPECT_TRUE(filters[i].prodname.empty() && filters[i].equivalent.empty());
    }
    EXPECT_TRUE(MasterDatabase::CrossReference_FilterSelection("%", "Low", "%").empty());

    std::vector<std::string> listed;
    for (const auto& r : MasterDatabase::CrossReference_GetList("%", "%", "%")) {
        EXPECT_TRUE(r.application.empty());
        listed.push_back(r.prodname + "|" + r.cpsupplier + "|" + r.cpname + "|" + r.equivalent);
    }
    // Sorted here so that the order of the rows is not part of the test. OwnA has two uses but
    // appears once for each mapping, and L is present since this call does not look at the tree
    // level.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"OwnA|S|X|eq1", "OwnA|S|Z|eqZ", "OwnB|S|X|eq2", "OwnLow|S|L|eqL"}));
    EXPECT_EQ(MasterDatabase::CrossReference_GetList("%", "Low", "%").size(), 1u);

    const auto comparisons = MasterDatabase::Prodivo_GetProductComparisons();
    // X is left alone: Z lacks its own competitor row and L is too shallow. Its uses lie under the
    // parents 10 and 12, hence two rows with the same text; the use by OwnB under parent 10 adds
    // none.
    ASSERT_EQ(comparisons.size(), 2u) << "one row per parent node of the uses";
    for (const auto& c : comparisons)
        EXPECT_EQ(c.cpsupplier + "|" + c.application + "|" + c.cpname, "S|Deep|X");
}

} // namespace

namespace {

// The tree counted for one product: every node comes, 1 at and above its uses, 0 elsewhere;
// all products come by name with the names of their applications; no product asks nothing.
TEST_F(MasterDatabaseTest, ProductTreeOfOneProductAndAllProductsByName)
{
    // Inner spans 2 to 7 and encloses Leaf3 and Leaf4, while Leaf5 at 8 to 9 lies outside it. Zed
    // has the lower id and is stored first, so order by name differs from order by id.
    Sql("INSERT INTO prodivo VALUES (1,0,0,1,10,'All');INSERT INTO prodivo VALUES (2,1,1,2,7,'Inner');"
        "INSERT INTO prodivo VALUES (3,2,2,3,4,'Leaf3');INSERT INTO prodivo VALUES (4,2,2,5,6,'Leaf4');"
        "INSERT INTO prodivo VALUES (5,1,1,8,9,'Leaf5');"
        "INSERT INTO productinfo VALUES ('20','Zed','R');INSERT INTO productinfo VALUES ('21','Abe','R');"
        "INSERT INTO productuse VALUES ('20',3);INSERT INTO productuse VALUES ('20',4);"
        "INSERT INTO productuse VALUES ('21',5);");
    std::vector<int> counts;
    for (const auto& node : MasterDatabase::Prodivo_GetAppNodes({MasterDatabase::Prodivo_GetProductInfo("20")}))
        counts.push_back(node.pcount);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0})); // two uses below "Inner" count once
    // An empty list of products gives no nodes at all, unlike the call without an argument, which
    // returns the whole tree. The type is spelled out so that the list form is the one called.
    EXPECT_TRUE(MasterDatabase::Prodivo_GetAppNodes(std::vector<DBObjects::ProductInfo>{}).empty());

    const auto all = MasterDatabase::Prodivo_GetProductInfos();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].prodname, "Abe");
    EXPECT_EQ(all[0].applications, (std::vector<std::string>{"Leaf5"}));
    EXPECT_EQ(all[1].prodname, "Zed");
    // The applications are sorted in a copy, because the test makes no claim on the order in which
    // a product lists them.
    auto applications = all[1].applications;
    std::sort(applications.begin(), applications.end());
    EXPECT_EQ(applications, (std::vector<std::string>{"Leaf3", "Leaf4"}));
    // Several ranges must all be met by the same product. Zed lies within 2 to 7 and Abe within 8
    // to 9, so no product is in both.
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfosByNode({{2, 7}, {8, 9}}).size(), 0u);
    ASSERT_EQ(MasterDatabase::Prodivo_GetProductInfosByNode({{2, 7}}).size(), 1u);
    EXPECT_EQ(MasterDatabase::Prodivo_GetProductInfosByNode({{1, 10}}).size(), 2u);
}

TEST_F(MasterDatabaseTest, ACellOfAnotherKindIsReportedAsABadVariantAccess)
{
    // The table is rebuilt with shorthandle as INTEGER, so the 7 arrives as a number where the
    // record wants text. The other two columns stay text.
    Sql("DROP TABLE modulenames; CREATE TABLE modulenames (mtype TEXT, shorthandle INTEGER, description TEXT);"
        "INSERT INTO modulenames VALUES ('VE', 7, 'Demineralization');");
    try {
        (void)MasterDatabase::GetModuleDescription("VE");
        FAIL() << "a number read as text must fail";
    } catch (const std::bad_variant_access& e) {
        // Catching this one type already settles the kind of the error; the text is checked
        // because it is what a log or a caller printing what() would show.
        EXPECT_STREQ(e.what(), "bad variant access");
    }
}

} // namespace

namespace {

// A key the key statement cannot take (an embedded NUL ends the statement inside its quotes) fails
// to be set; the failure must not carry the key into the logs it reaches.
TEST(DatabaseKey, AKeyThatCannotBeSetIsNotQuotedInTheFailure)
{
    // The length is passed because the constructor from a plain literal would stop at the NUL and
    // leave an ordinary key: 15 characters, the NUL and 4 more make 20.
    const std::string key("CONFIDENTIAL-7Q\0rest", 20);
    // The steps are held as plain function pointers, so that the master and the project database
    // go through the same body. The lambdas capture nothing and can therefore be converted to
    // them; they exist to supply the database type to OpenDB.
    struct Case {
        const char* name;
        void (*open)(const std::string&);
        void (*decrypt)(const std::string&);
        void (*close)();
    };
    const Case cases[] = {
        {"master", [](const std::string& f) { MasterDatabase::OpenDB(f, DBType::SQLITE3); }, &MasterDatabase::Decrypt,
         &MasterDatabase::CloseDB},
        {"project", [](const std::string& f) { ProjectDatabase::OpenDB(f, DBType::SQLITE3); },
         &ProjectDatabase::Decrypt, &ProjectDatabase::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass has a folder of its own, so the second database does not meet the first one's
        // file.
        vndbtest::TempFolder folder;
        c.open(folder.File("k.db3").string());
        std::string text = "(no exception)";
        try {
            c.decrypt(key);
        } catch (const std::exception& e) {
            text = e.what();
        }
        EXPECT_EQ(text, "The database key could not be set.");
        // This check states the rule itself: whatever the wording above becomes, the part of the
        // key before the NUL may not appear in it.
        EXPECT_EQ(text.find("CONFIDENTIAL"), std::string::npos) << text;
        // Closed while the folder still exists; it goes out of scope at the end of the pass, after
        // this call. Without it the database would stay open beyond the life of its folder.
        c.close();
    }
}

} // namespace
