/*
 * Inserts a few rows per test and checks what the catalogue's list and lookup calls make of them.
 * Sql writes the rows, the static MasterDatabase calls read them back, and the results are
 * compared by content and often by order. Many rows are inserted out of the expected order or
 * belong to another module type, so a lost sort or filter changes the result. A lookup that finds
 * nothing is expected to return an empty text, an empty list or a default record, while a column
 * holding the wrong kind of value makes the call throw.
 */
#include "TestSupport.h"
#include "vndb/MasterDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

// The small lists of the master catalogue that pages and calculations read as they come: their
// order, their filters and their records, on a catalogue built from the shipped schema.
namespace {

class MasterCatalogueListsTest : public vndbtest::MasterCatalogueTest {};
using vndbtest::SettingRow;

// Keeps the order and the repeats of the list, as the tests below depend on both: a resin that is
// returned twice must show up twice.
std::vector<std::string> ResinNames(const std::vector<DBObjects::Resin>& resins)
{
    std::vector<std::string> names;
    for (const auto& r : resins)
        names.push_back(r.resin);
    return names;
}

using Names = std::vector<std::string>;

TEST_F(MasterCatalogueListsTest, MediumsComeInSequenceOrderWithEveryColumn)
{
    // Ammonia has sequence number 2 but is inserted before Caustic soda with 1. The VE row has
    // number 0, so it would head the list if the module were not filtered.
    Sql("INSERT INTO mediums VALUES ('CP','NH4','Ammonia','OH','Hydroxide',2,1.8e-5);"
        "INSERT INTO mediums VALUES ('CP','Na','Caustic soda','OH','Hydroxide',1,0.5);"
        "INSERT INTO mediums VALUES ('VE','Na','Other','OH','Other',0,9);");
    const auto mediums = MasterDatabase::GetMediums("CP");
    ASSERT_EQ(mediums.size(), 2u);
    const DBObjects::Medium& first = mediums[0];
    EXPECT_EQ(first.mtype, "CP");
    EXPECT_EQ(first.ionid1, "Na");
    EXPECT_EQ(first.medium1, "Caustic soda");
    EXPECT_EQ(first.ionid2, "OH");
    EXPECT_EQ(first.medium2, "Hydroxide");
    EXPECT_EQ(first.mseqno, 1);
    EXPECT_DOUBLE_EQ(first.kbvalue, 0.5);
    EXPECT_EQ(mediums[1].medium1, "Ammonia");
    // EXPECT_DOUBLE_EQ allows a few units in the last binary place, relative to the value, so it
    // stays strict even for a constant as small as 1.8e-5.
    EXPECT_DOUBLE_EQ(mediums[1].kbvalue, 1.8e-5);
    EXPECT_TRUE(MasterDatabase::GetMediums("RO").empty());
}

// A catalogue whose constant is declared as text delivers another kind: no list is returned.
TEST_F(MasterCatalogueListsTest, AMediumConstantOfAnotherKindReturnsNoList)
{
    // The table has to be rebuilt, because SQLite converts a text such as '0.5' to a number when
    // the column is declared as numeric. Only a column declared TEXT keeps it as text, and reading
    // it as a number then throws.
    Sql("DROP TABLE mediums;CREATE TABLE mediums (mtype TEXT, ionid1 TEXT, medium1 TEXT, ionid2 TEXT,"
        " medium2 TEXT, mseqno INTEGER, kbvalue TEXT);"
        "INSERT INTO mediums VALUES ('MB','Na','x','OH','y',1,'0.5');");
    EXPECT_THROW(MasterDatabase::GetMediums("MB"), std::bad_variant_access);
}

TEST_F(MasterCatalogueListsTest, OrganicsComeInSequenceOrderThoughItIsNotReturned)
{
    // By sequence number the order is cod, bod, toc; by id it would be bod, cod, toc. The returned
    // record does not carry the number, so the order of the list is the only trace of it.
    Sql("INSERT INTO organics VALUES ('BD','toc','TOC',3);"
        "INSERT INTO organics VALUES ('BD','cod','COD',1);"
        "INSERT INTO organics VALUES ('BD','bod','BOD',2);"
        "INSERT INTO organics VALUES ('RO','toc','TOC',1);");
    const auto organics = MasterDatabase::GetOrganics("BD");
    Names ids;
    for (const auto& o : organics)
        ids.push_back(o.id);
    EXPECT_EQ(ids, (Names{"cod", "bod", "toc"}));
    EXPECT_EQ(organics[0].mtype, "BD");
    EXPECT_EQ(organics[0].name, "COD");
    EXPECT_TRUE(MasterDatabase::GetOrganics("UF").empty());
}

TEST_F(MasterCatalogueListsTest, ResinListsByTemperatureGeneralSettingsAndModule)
{
    // Two general "temp.max" rows of one resin, a resin with process-bound settings only, and
    // names that sort byte-wise (upper case before lower case).
    Sql("DROP INDEX ux_settings;"
        "INSERT INTO resins VALUES ('VE','P','beta','K','T',1,'D');"
        "INSERT INTO resins VALUES ('VE','P','Zeta','K','T',2,'D');"
        "INSERT INTO resins VALUES ('VE','P','Alpha','K','T',3,'D');"
        "INSERT INTO resins VALUES ('VE','P','Other','K2','T',4,'D');"
        + SettingRow("beta", "temp.max", "60") + SettingRow("Zeta", "temp.max", "80")
        + SettingRow("Zeta", "temp.max", "90") + SettingRow("Alpha", "temp.max", "99", "VE", "P")
        + SettingRow("Other", "temp.max", "99") + SettingRow("beta", "temp.max", "99", "RO"));

    struct Case {
        // The temperature passed to GetResins. A general temp.max row counts when it is at least
        // this high: at 60 beta with its limit of 60 still belongs, at 60.5 it drops out. At 85
        // only Zeta's row with 90 is left. At 95 the three remaining rows with 99 must all be
        // refused: Alpha's is bound to process P, Other is of kind K2, and beta's belongs to RO.
        double temperature;
        Names resins;
    };
    const Case cases[] = {
        {40.0, {"Zeta", "Zeta", "beta"}}, // one record per general temp.max row
        {60.0, {"Zeta", "Zeta", "beta"}},
        {60.5, {"Zeta", "Zeta"}},
        {85.0, {"Zeta"}},
        {95.0, {}}, // another module's setting of the same resin does not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResinNames(MasterDatabase::GetResins("VE", "P", "T", "K", c.temperature)), c.resins)
            << c.temperature;

    const auto withSettings = MasterDatabase::GetResins("VE", "P", "T", "K");
    EXPECT_EQ(ResinNames(withSettings), (Names{"Zeta", "beta"})); // once each; Alpha has no general row
    // Zeta has number 2 and beta has 1, yet Zeta comes first: the names decide the order, not
    // rseqno.
    EXPECT_EQ(withSettings[0].rseqno, 2);
    EXPECT_EQ(withSettings[0].resinkind, "K");
    EXPECT_EQ(withSettings[0].resintype, "T");
    EXPECT_EQ(withSettings[0].status, "D");
    // With the module alone, neither kind nor settings matter, so Alpha and Other appear too.
    // Upper case sorts before lower case, which puts beta last.
    EXPECT_EQ(ResinNames(MasterDatabase::GetResins("VE")), (Names{"Alpha", "Other", "Zeta", "beta"}));
}

TEST_F(MasterCatalogueListsTest, ScriptsAndCurvesByNameAndReference)
{
    // The text ph.corr stands once as the curve name and once as the reference, so exchanging
    // these two arguments would return the wrong points. The VE row has the same name and must not
    // mix in.
    Sql("INSERT INTO scripts VALUES ('dbupgrade7','ALTER TABLE x ADD y;');"
        "INSERT INTO tabulars VALUES ('RO','ph.corr','-',2,1.0,10.0);"
        "INSERT INTO tabulars VALUES ('RO','ph.corr','-',1,5.0,50.0);"
        "INSERT INTO tabulars VALUES ('RO','ph.corr','-',3,3.0,30.0);"
        "INSERT INTO tabulars VALUES ('RO','-','ph.corr',1,7.0,70.0);"
        "INSERT INTO tabulars VALUES ('VE','ph.corr','-',1,9.0,90.0);");
    EXPECT_EQ(MasterDatabase::GetScript("dbupgrade7"), "ALTER TABLE x ADD y;");
    EXPECT_EQ(MasterDatabase::GetScript("dbupgrade8"), "");

    using Points = std::vector<std::pair<double, double>>;
    // Module type, curve name, reference: the points in point order, not sorted by x.
    EXPECT_EQ(MasterDatabase::GetTabular("RO", "ph.corr", "-"), (Points{{5, 50}, {1, 10}, {3, 30}}));
    // With name and reference exchanged, only the one row stored that way is found, not the three
    // points above.
    EXPECT_EQ(MasterDatabase::GetTabular("RO", "-", "ph.corr"), (Points{{7, 70}}));
    EXPECT_TRUE(MasterDatabase::GetTabular("RO", "salt.corr", "-").empty());
}

TEST_F(MasterCatalogueListsTest, UnitsMembraneElementsAndWaterTypes)
{
    Sql("INSERT INTO unitsystems VALUES ('SI','Metric');INSERT INTO unitsystems VALUES ('US','US units');"
        "INSERT INTO units VALUES ('US','temp','°F',1.8,32,'F');"
        "INSERT INTO units VALUES ('SI','flow','m³/h',1,0,'m3h');"
        "INSERT INTO units VALUES ('SI','temp','°C',1,0,'C');"
        "INSERT INTO membranes VALUES ('UF','E1','T1','D');INSERT INTO membranes VALUES ('UF','E2','T1','N');"
        "INSERT INTO membranes VALUES ('RO','E3','T2','D');"
        "INSERT INTO watertypes VALUES ('SW','D','Sea water');INSERT INTO watertypes VALUES ('WW','D','Well water');"
        "INSERT INTO watertypes VALUES ('RW','N','River water');"
        "INSERT INTO watertypemapping VALUES ('RO','WW',2);INSERT INTO watertypemapping VALUES ('RO','SW',1);"
        "INSERT INTO watertypemapping VALUES ('RO','RW',3);");

    EXPECT_EQ(MasterDatabase::GetUnitSystems().size(), 2u);
    // Three % patterns select every unit. The US temperature unit is inserted first, yet flow
    // comes first. The two temp rows are not told apart here, so their order to each other is left
    // open.
    const auto all = MasterDatabase::GetUnits("%", "%", "%");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].unitid, "flow"); // ordered by quantity
    EXPECT_EQ(all[1].unitid, "temp");
    const auto fahrenheit = MasterDatabase::GetUnits("US", "temp", "%");
    ASSERT_EQ(fahrenheit.size(), 1u);
    EXPECT_EQ(fahrenheit[0].utsid, "US");
    EXPECT_EQ(fahrenheit[0].unit, "°F");
    // The pair 1.8 and 32 is the usual conversion from Celsius, for example 25 × 1.8 + 32 = 77 °F.
    // The two values must not be exchanged.
    EXPECT_DOUBLE_EQ(fahrenheit[0].factor, 1.8);
    EXPECT_DOUBLE_EQ(fahrenheit[0].summand, 32.0);
    EXPECT_EQ(fahrenheit[0].unitxml, "F");

    const auto elements = MasterDatabase::GetUFElements();
    ASSERT_EQ(elements.size(), 1u); // not offered and other module types left out
    EXPECT_EQ(elements[0].elementname, "E1");
    EXPECT_EQ(elements[0].elementtype, "T1");
    EXPECT_EQ(elements[0].status, "D");

    // The order comes from the numbers in watertypemapping, SW 1, WW 2 and RW 3, although WW is
    // mapped first. RW has status N and is listed all the same, unlike a UF element with that
    // status.
    const auto types = MasterDatabase::GetWaterTypes("RO");
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0].watertype, "SW");
    EXPECT_EQ(types[0].description, "Sea water");
    EXPECT_EQ(types[1].watertype, "WW");
    EXPECT_EQ(types[2].status, "N");
    EXPECT_TRUE(MasterDatabase::GetWaterTypes("UF").empty());
    EXPECT_EQ(MasterDatabase::GetWaterTypeDescription("WW"), "Well water");
    EXPECT_EQ(MasterDatabase::GetWaterTypeDescription("XX"), "");
}

TEST_F(MasterCatalogueListsTest, UltrafiltrationChemicalsAndTheirNames)
{
    // The characteristics and display names refer to a chemical by its id. The gaps matter: HCl
    // has a display name but no characteristics, H2SO4 has neither, and Citric has characteristics
    // but belongs to RO.
    Sql("INSERT INTO chemicals VALUES ('1','UF','NaOCl','oxidant');"
        "INSERT INTO chemicals VALUES ('2','UF','HCl','acid');"
        "INSERT INTO chemicals VALUES ('3','UF','H2SO4','acid');"
        "INSERT INTO chemicals VALUES ('4','RO','Citric','acid');"
        "INSERT INTO chemicalcaracteristics VALUES ('1',12,150,0.02,1.21);"
        "INSERT INTO chemicalcaracteristics VALUES ('4',50,500,1,1.3);"
        "INSERT INTO chemicaldisplaynames VALUES ('1','Sodium hypochlorite','NaOCl 12%');"
        "INSERT INTO chemicaldisplaynames VALUES ('2','Hydrochloric acid','HCl 30%');");

    const DBObjects::Chemical naocl = MasterDatabase::UF_GetChemical("NaOCl");
    EXPECT_DOUBLE_EQ(naocl.concentrationAsDeliveredProzent, 12.0);
    EXPECT_DOUBLE_EQ(naocl.concentrationAsDelivered, 150.0);
    EXPECT_DOUBLE_EQ(naocl.density, 1.21); // selected last, stored third
    EXPECT_DOUBLE_EQ(naocl.concentrationAsApplied, 0.02);

    const DBObjects::Chemical byDisplay = MasterDatabase::UF_GetChemicalByDisplayName("Sodium hypochlorite");
    EXPECT_DOUBLE_EQ(byDisplay.density, 1.21);
    // No characteristics row, another module's chemical, no display name: the default chemical.
    for (const DBObjects::Chemical& none :
         {MasterDatabase::UF_GetChemical("HCl"), MasterDatabase::UF_GetChemical("Citric"),
          MasterDatabase::UF_GetChemicalByDisplayName("Unknown")}) {
        EXPECT_EQ(none.concentrationAsDeliveredProzent, 0.0);
        EXPECT_EQ(none.concentrationAsDelivered, 0.0);
        EXPECT_EQ(none.density, 0.0);
        EXPECT_EQ(none.concentrationAsApplied, 0.0);
    }

    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplayname("HCl"), "Hydrochloric acid");
    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplayname("H2SO4"), "");
    // This lookup expects the long display name, while the one ending in ByName takes the
    // chemical's own name. NaOCl is a chemical name and not a display name, so it finds nothing
    // here.
    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplaynameShortByDisplayName("Sodium hypochlorite"), "NaOCl 12%");
    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplaynameShortByDisplayName("NaOCl"), "");
    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplaynameShortByName("HCl"), "HCl 30%");
    EXPECT_EQ(MasterDatabase::UF_GetChemicalDisplaynameShortByName("Unknown"), "");
    // HCl comes before H2SO4, as inserted; sorted by name it would be the other way round. Citric
    // is an acid too but belongs to RO.
    EXPECT_EQ(MasterDatabase::UF_GetChemicalyByType("acid"), (Names{"HCl", "H2SO4"}));
    EXPECT_TRUE(MasterDatabase::UF_GetChemicalyByType("base").empty());
}

TEST_F(MasterCatalogueListsTest, MembranePropertiesComeFromTheElementsSettings)
{
    // Each property is a settings row of its own, keyed by a name such as backwash.flow, with its
    // value stored as text. The module type has to be passed because SettingRow otherwise writes
    // VE.
    Sql(SettingRow("E1", "area", "77", "UF") + SettingRow("E1", "backwash.flow", "120.5", "UF")
        + SettingRow("E1", "dead.volume", "35", "UF") + SettingRow("E1", "air.scour", "9", "RO")
        + SettingRow("E2", "air.scour", "12", "UF"));
    const DBObjects::UFMembrane e1 = MasterDatabase::UF_GetMembraneProperties("E1");
    EXPECT_EQ(e1.name, "E1");
    EXPECT_EQ(e1.area, 77);
    EXPECT_DOUBLE_EQ(e1.backwashFlow, 120.5);
    EXPECT_EQ(e1.deadVolume, 35);
    EXPECT_EQ(e1.airScour, 0.0); // its only air.scour row belongs to another module type
    EXPECT_DOUBLE_EQ(MasterDatabase::UF_GetMembraneProperties("E2").airScour, 12.0);

    // The name is filled in even for an element without any settings, so it does not prove that
    // the element exists. Properties without a row stay at zero.
    const DBObjects::UFMembrane unknown = MasterDatabase::UF_GetMembraneProperties("E9");
    EXPECT_EQ(unknown.name, "E9");
    EXPECT_EQ(unknown.area, 0);
    EXPECT_EQ(unknown.deadVolume, 0);
    EXPECT_EQ(unknown.backwashFlow, 0.0);
}

} // namespace
