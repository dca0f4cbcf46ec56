// The catalogue lists that the pages and calculations read rarely enough that a wrong condition,
// order or column kind would go unnoticed until a user met it.
#include "TestSupport.h"
#include "vndb/MasterDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Adds nothing to its base and only gives the tests below a suite name of their own. Each test
// first inserts its rows with Sql and then asks MasterDatabase, so an expectation can be checked
// by hand against the rows at the top of the same test.
class CatalogueListsTest : public vndbtest::MasterCatalogueTest {};

// Field is a pointer to a text member of Record, applied to each record with r.*field. The result
// keeps the order and the repeats of the list, so one comparison with the expected texts checks
// content, count and order together. Sort the result first where the order is not part of the
// rule.
template <typename Record, typename Field>
std::vector<std::string> Column(const std::vector<Record>& records, Field field)
{
    std::vector<std::string> out;
    for (const Record& r : records)
        out.push_back(r.*field);
    return out;
}

using Texts = std::vector<std::string>;

TEST_F(CatalogueListsTest, IonsMatchTheirPatternsAndElementsComeBySymbol)
{
    // The elements are stored as B, Al, Ag, which is also their order by atomic number (5, 13,
    // 47), and by name they would come as Al, B, Ag. Only sorting by symbol gives the expected Ag,
    // Al, B. The id na2 is in lower case so that a pattern sensitive to case would miss it.
    Sql("INSERT INTO ions VALUES ('Na','cation',1,1.0,22.99,50.1,'Sodium','Na');"
        "INSERT INTO ions VALUES ('na2','cation',1,1.0,45.98,50.1,'Disodium','Na2');"
        "INSERT INTO ions VALUES ('Cl','anion',-1,1.0,35.45,76.3,'Chloride','Cl');"
        "INSERT INTO periodicsystem VALUES ('B','Boron',10.81,5,'metalloid','[He] 2s2 2p1',13,'IIIA',2,'solid','3',3);"
        "INSERT INTO periodicsystem VALUES ('Al','Aluminium',26.98,13,'metal','[Ne] 3s2 3p1',13,'IIIA',3,'solid','3',3);"
        "INSERT INTO periodicsystem VALUES ('Ag','Silver',107.87,47,'metal','[Kr] 4d10 5s1',11,'IB',5,'solid','1',1);"
        "INSERT INTO unitsets VALUES ('conc','mg/l');INSERT INTO unitsets VALUES ('conc','meq/l');"
        "INSERT INTO unitsets VALUES ('other','ppm');");

    // LIKE patterns, letters in either case.
    const struct {
        // These go to GetIons as its three arguments in this order, and a row must match all three
        // patterns. "%sodium" finds Disodium, and also Sodium, because % may stand for no
        // characters and S equals s. The expected ids are compared unsorted, with Cl last as it
        // was inserted, not in alphabetical order.
        const char *id, *kind, *name;
        Texts expected;
    } patterns[] = {
        {"%", "%", "%", {"Na", "na2", "Cl"}},
        {"Na%", "%", "%", {"Na", "na2"}},
        {"%", "anion", "%", {"Cl"}},
        {"%", "%", "%sodium", {"Na", "na2"}},
        {"K%", "%", "%", {}},
    };
    for (const auto& p : patterns)
        EXPECT_EQ(Column(MasterDatabase::GetIons(p.id, p.kind, p.name), &DBObjects::Ion::ionid), p.expected)
            << p.id << " " << p.kind << " " << p.name;
    // An id without a wildcard matches that one ion. Its numbers all differ (-1, 35.45, 76.3), so
    // a mix-up among these columns would show, and the negative valency must keep its sign.
    const auto chloride = MasterDatabase::GetIons("Cl", "%", "%");
    ASSERT_EQ(chloride.size(), 1u);
    EXPECT_EQ(chloride[0].valency, -1.0);
    EXPECT_EQ(chloride[0].molweight, 35.45);
    EXPECT_EQ(chloride[0].condcoef, 76.3);
    EXPECT_EQ(chloride[0].ionxml, "Cl");

    EXPECT_EQ(Column(MasterDatabase::GetElementsFromPeriodicSystem(), &Element::element), (Texts{"Ag", "Al", "B"}));
    // atomicnumber 5, group1 13, period 2 and oxnumbercommon 3 are different whole numbers, so
    // none can stand in for another unnoticed. The group is held twice, as the number 13 and as
    // the text IIIA.
    const Element boron = MasterDatabase::GetElementFromPeriodicSystem("B");
    EXPECT_EQ(boron.elementClass, "metalloid");
    EXPECT_EQ(boron.atomicnumber, 5);
    EXPECT_EQ(boron.group1, 13);
    EXPECT_EQ(boron.group2, "IIIA");
    EXPECT_EQ(boron.period, 2);
    EXPECT_EQ(boron.oxnumbercommon, 3);
    // An unknown symbol raises no error: the record comes back with an empty symbol and zero
    // numbers. A caller can tell a miss by the empty element field.
    const Element none = MasterDatabase::GetElementFromPeriodicSystem("Xx");
    EXPECT_TRUE(none.element.empty());
    EXPECT_EQ(none.atomicmass, 0.0);
    EXPECT_EQ(none.atomicnumber, 0);

    // Only the units of the named set are returned, so ppm, which belongs to the set "other",
    // stays out. A set name without rows gives an empty list.
    EXPECT_EQ(MasterDatabase::GetIonUnitSet("conc"), (Texts{"mg/l", "meq/l"}));
    EXPECT_TRUE(MasterDatabase::GetIonUnitSet("none").empty());
}

TEST_F(CatalogueListsTest, MultivariateFunctionsOfTheirModuleInGridOrder)
{
    // The name leak stands in both SD and VE, so a query that forgot the module would find two
    // functions. The grid functions, grid points and formula references are inserted out of their
    // numeric order, so the order of insertion cannot pass for the sorted one.
    Sql("INSERT INTO mvfunctions VALUES ('leak','SD','hardness','conc','ratio');"
        "INSERT INTO mvfunctions VALUES ('leak','VE','x','a','b');"
        "INSERT INTO mvgridfuncs VALUES ('leak','SD',2,1,'f21');INSERT INTO mvgridfuncs VALUES ('leak','SD',1,2,'f12');"
        "INSERT INTO mvgridfuncs VALUES ('leak','SD',1,1,'f11');INSERT INTO mvgridfuncs VALUES ('leak','SD',2,2,'f22');"
        "INSERT INTO mvgridfuncs VALUES ('leak','VE',0,0,'other');"
        "INSERT INTO mvgridpoints VALUES ('SD','leak','conc',2,500);"
        "INSERT INTO mvgridpoints VALUES ('SD','leak','conc',1,100);"
        "INSERT INTO mvgridpoints VALUES ('SD','leak','ratio',1,0.5);"
        "INSERT INTO formulas2 VALUES ('SD','P','R','G','nk',2,'second');"
        "INSERT INTO formulas2 VALUES ('SD','P','R','G','nk',1,'first');"
        "INSERT INTO formulas2 VALUES ('SD','P','R','H','nk',0,'first');");

    const auto leak = MasterDatabase::GetMVFunction("SD", "leak");
    EXPECT_EQ(leak.mvfname, "leak");
    EXPECT_EQ(leak.xparam, "hardness");
    EXPECT_EQ(leak.p1name, "conc");
    EXPECT_EQ(leak.p2name, "ratio");
    // The function exists in SD and VE but not in RO, and the miss shows as an empty mvfname.
    EXPECT_TRUE(MasterDatabase::GetMVFunction("RO", "leak").mvfname.empty());
    // The order is by the first grid number and then by the second: the rows were inserted as f21,
    // f12, f11, f22 and must come back as f11, f12, f21, f22. The VE row named "other" must not
    // appear, although its function name is also leak.
    EXPECT_EQ(Column(MasterDatabase::GetMVGridFunctions("SD", "leak"), &DBObjects::MVGridFunction::fname),
              (Texts{"f11", "f12", "f21", "f22"}));
    // The point numbered 1 holds 100 and the one numbered 2 holds 500, which was inserted first.
    // The value 0.5 belongs to the parameter ratio and stays out, so the parameter name has to be
    // part of the condition.
    EXPECT_EQ(MasterDatabase::GetMVGridPoints("SD", "leak", "conc"), (std::vector<double>{100, 500}));
    EXPECT_TRUE(MasterDatabase::GetMVGridPoints("SD", "leak", "none").empty());

    // All five keys narrow the search. The row with H in place of G also carries the text "first",
    // numbered 0, so ignoring that key would give "first" twice. The number 1 puts "first" ahead
    // of "second", which was inserted earlier.
    EXPECT_EQ(MasterDatabase::GetFormulaRefname("SD", "P", "R", "G", "nk"), (Texts{"first", "second"}));
    EXPECT_TRUE(MasterDatabase::GetFormulaRefname("SD", "P", "R", "G", "other").empty());
    // With the module as the only key, all three rows count, and "first" appears twice because
    // repeats are kept. The list is sorted here so that the test does not depend on the order in
    // which the rows arrive.
    auto refnames = MasterDatabase::GetFunctionRefnames("SD");
    std::sort(refnames.begin(), refnames.end());
    EXPECT_EQ(refnames, (Texts{"first", "first", "second"}));

    // A name that stands twice in one module is no answer.
    Sql("DROP INDEX ux_mvfunctions; INSERT INTO mvfunctions VALUES ('leak','SD','y','c','d');");
    // SD now holds two rows named leak, and an empty record is expected rather than whichever row
    // comes first. The count is taken within the module: VE still has one row of that name and
    // answers with its xparam "x".
    EXPECT_TRUE(MasterDatabase::GetMVFunction("SD", "leak").mvfname.empty());
    EXPECT_EQ(MasterDatabase::GetMVFunction("VE", "leak").xparam, "x");
}

TEST_F(CatalogueListsTest, BedExpansionCoefficientOfTheResinUnderEitherName)
{
    using vndbtest::SettingRow;
    // R1 and R2 each use one of the two accepted setting names. R3 has an accepted name with a
    // text that is no number, and R4 has a setting under an unrelated name, so having some row in
    // the settings is not enough to count as found.
    Sql(SettingRow("R1", "exp.rate", "2.5") + SettingRow("R2", "rate.exp", "1.5") + SettingRow("R3", "exp.rate", "n/a")
        + SettingRow("R4", "other", "9"));
    // The call returns either a value or an error text. The setting is stored as text, so "2.5"
    // must have been converted to the number 2.5 by the time it gets here.
    EXPECT_EQ(MasterDatabase::GetBedExpansionCoefficient("R1").value(), 2.5);
    EXPECT_EQ(MasterDatabase::GetBedExpansionCoefficient("R2").value(), 1.5);
    // A missing coefficient is reported in the returned error, without an exception, and the text
    // ends with the resin that was asked for.
    EXPECT_EQ(MasterDatabase::GetBedExpansionCoefficient("R4").error(), "No bed expansion coefficient found for resin: R4");
    // A value that is no number is the catalogue's fault, not a missing entry.
    try {
        // The result is not used because the call must not return at all. If it does return, the
        // next line records a failure, since a test that merely ran past this point would
        // otherwise pass.
        MasterDatabase::GetBedExpansionCoefficient("R3");
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        // The wording is checked as well as the type. Standard libraries word this exception
        // differently (libstdc++ says just "stod"), so a change in how the text is converted can
        // break this line while the type stays the same.
        EXPECT_STREQ(e.what(), "invalid stod argument");
    }
}

TEST_F(CatalogueListsTest, ApplicationListsAndAttributesOfTheModule)
{
    // The configuration rows for number 1 hold SBA twice, "WAC " with a trailing blank, and
    // WBA-SBA. SAC is stored under number 2 and must not reach the answer for number 1.
    Sql("INSERT INTO applicationtypes VALUES ('CA',3,'Brine');INSERT INTO applicationtypes VALUES ('CA',1,'Water');"
        "INSERT INTO applicationtypes VALUES ('VE',2,'Other');"
        "INSERT INTO arrangementtypes VALUES ('CA','lead-lag');INSERT INTO arrangementtypes VALUES ('CA','single');"
        "INSERT INTO applicationsettings VALUES ('CA',1,'ST','flow','12');"
        "INSERT INTO attributes VALUES ('CA','project','title','string','','New');"
        "INSERT INTO attributes VALUES ('CA','project','flow','double','m3/h','10');"
        "INSERT INTO attributes VALUES ('CA','other','x','double','','1');"
        "INSERT INTO applicationconfigurationoptions VALUES ('CA','A',1,'SBA');"
        "INSERT INTO applicationconfigurationoptions VALUES ('CA','A',1,'SBA');"
        "INSERT INTO applicationconfigurationoptions VALUES ('CA','A',1,'WAC ');"
        "INSERT INTO applicationconfigurationoptions VALUES ('CA','A',1,'WBA-SBA');"
        "INSERT INTO applicationconfigurationoptions VALUES ('CA','A',2,'SAC');");

    // The list is compared unsorted: 3 comes before 1, so it is not ordered by number. A caller
    // that needs numeric order has to sort it.
    EXPECT_EQ(MasterDatabase::GetApplicationTypes("CA"),
              (std::vector<std::pair<std::int32_t, std::string>>{{3, "Brine"}, {1, "Water"}}));
    EXPECT_EQ(MasterDatabase::GetArrangementTypeOptions("CA"), (Texts{"lead-lag", "single"}));
    // The value is returned as the stored text "12", not as a number. For application number 2
    // there is no row, and the answer is an empty text, which looks the same as a setting stored
    // empty.
    EXPECT_EQ(MasterDatabase::GetApplicationSetting("CA", 1, "ST", "flow"), "12");
    EXPECT_EQ(MasterDatabase::GetApplicationSetting("CA", 2, "ST", "flow"), "");

    // The rows come in the database's order (here the key's): the test takes none for granted.
    auto attributes = MasterDatabase::GetAttributes("CA", "project");
    // Sorting by name puts flow at index 0 and title at index 1, which the checks below rely on.
    // The attribute x belongs to the class "other", so exactly two records remain.
    std::sort(attributes.begin(), attributes.end(), [](const auto& a, const auto& b) { return a.vname < b.vname; });
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[1].vname, "title");
    EXPECT_EQ(attributes[0].mtype, "CA");
    EXPECT_EQ(attributes[0].vclass, "project");
    EXPECT_EQ(attributes[0].vtype, "double");
    EXPECT_EQ(attributes[0].vunit, "m3/h");
    EXPECT_EQ(attributes[0].vdefault, "10");
    EXPECT_TRUE(MasterDatabase::GetAttributes("CA", "none").empty());

    // Only exact configuration texts count; a repeated one counts once.
    const auto c = MasterDatabase::GetApplicationConfigurationOptions("CA", "A", 1);
    // The two SBA rows set one flag. "WBA-SBA" sets only wbaDashSba, neither wba nor the variant
    // with the slash. "WAC " with its blank sets nothing, so the stored texts are compared without
    // trimming.
    EXPECT_TRUE(c.sba);
    EXPECT_TRUE(c.wbaDashSba);
    EXPECT_FALSE(c.wac || c.sac || c.wacSlashSac || c.wacDashSac || c.wba || c.wbaSlashSba);
}

TEST_F(CatalogueListsTest, ChecksumsAndLocalesMatchAsLikePatterns)
{
    // The group rep_rt contains an underscore as ordinary data, while the patterns below use the
    // underscore as a wildcard. The locale enXUS exists to be caught by the pattern en_US.
    Sql("INSERT INTO checksums VALUES ('BASE','report','a.xsl','1');INSERT INTO checksums VALUES ('BASE','REPORTS','b.xsl','2');"
        "INSERT INTO checksums VALUES ('RO','rep_rt','c.xsl','3');INSERT INTO checksums VALUES ('RO','data','d.db3','4');"
        "INSERT INTO locales VALUES ('en_US',1,'Y','Y','LTR','latin','DejaVu Sans','English (US)','English');"
        "INSERT INTO locales VALUES ('de_DE',1,'Y','Y','LTR','latin','DejaVu Sans','German','Deutsch');"
        "INSERT INTO locales VALUES ('enXUS',2,'N','N','LTR','latin','DejaVu Sans','Pattern','Pattern');"
        "INSERT INTO locales VALUES ('ar_SA',1,'Y','N','RTL','arabic','DejaVu Sans','Arabic','Arabic');");
    const struct {
        // Both texts are patterns that ignore case, so "ro" finds the RO rows. "report" without a
        // wildcard must match the whole group and misses REPORTS, while "REPORT%" finds both.
        // "rep_r%" finds report, REPORTS and rep_rt, because its underscore stands for o, O or an
        // underscore. RO with "report" finds nothing, since that group belongs to BASE.
        const char *mtype, *group;
        Texts files;
    } checksums[] = {
        {"%", "%", {"a.xsl", "b.xsl", "c.xsl", "d.db3"}},
        {"%", "report", {"a.xsl"}},
        {"%", "REPORT%", {"a.xsl", "b.xsl"}},
        {"%", "rep_r%", {"a.xsl", "b.xsl", "c.xsl"}},
        {"ro", "%", {"c.xsl", "d.db3"}},
        {"RO", "report", {}},
    };
    for (const auto& c : checksums) {
        auto files = Column(MasterDatabase::GetChecksums(c.mtype, c.group), &DBObjects::Checksum::filename);
        // The expected files are written in file name order, so the result is put into that order
        // before comparing. Nothing is claimed here about the order in which GetChecksums
        // delivers.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files) << c.mtype << " " << c.group;
    }
    const auto d = MasterDatabase::GetChecksums("RO", "data");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].checksum, "4");

    const struct {
        // The order by lcid is part of the check, as the result is not sorted first. It goes by
        // byte value: X (88) comes before the underscore (95), so enXUS precedes en_US. A
        // comparison that folded letters to lower case would turn the two around.
        const char* pattern;
        Texts lcids;
    } locales[] = {
        {"%", {"ar_SA", "de_DE", "enXUS", "en_US"}},
        {"en_US", {"enXUS", "en_US"}}, // the underscore matches any one character
        {"DE_de", {"de_DE"}},
        {"fr_FR", {}},
    };
    for (const auto& l : locales)
        EXPECT_EQ(Column(MasterDatabase::GetLocales(l.pattern), &DBObjects::Locale::lcid), l.lcids) << l.pattern;
    // The pattern's underscore also matches a real underscore, and no other stored locale fits, so
    // exactly one record is expected.
    const auto arabic = MasterDatabase::GetLocales("ar_SA");
    ASSERT_EQ(arabic.size(), 1u);
    EXPECT_EQ(arabic[0].lversion, 1);
    EXPECT_EQ(arabic[0].printable, "N");
    EXPECT_EQ(arabic[0].direction, "RTL");
    EXPECT_EQ(arabic[0].fonttype, "arabic");
    EXPECT_EQ(arabic[0].name_native, "Arabic");
}

TEST_F(CatalogueListsTest, RegionalNamesByExactCodeAndListsByCode)
{
    // The country names are crossed on purpose: AT is "Zambia-like" and ZA "Austria-like". Sorting
    // by name would put ZA first, sorting by code puts AT first. The currencies work the same way,
    // as Dollar precedes Euro but EUR precedes USD.
    Sql("INSERT INTO languages VALUES ('de','German');INSERT INTO languages VALUES ('en','English');"
        "INSERT INTO countries VALUES ('ZA','Austria-like');INSERT INTO countries VALUES ('AT','Zambia-like');"
        "INSERT INTO currencies VALUES ('USD','Dollar');INSERT INTO currencies VALUES ('EUR','Euro');"
        "INSERT INTO available_languages VALUES ('en','en_US','English','ltr');"
        "INSERT INTO available_languages VALUES ('de','de_DE','German','ltr');");
    const struct {
        // The lookups run while this table is being filled, so found already holds the answers. DE
        // and at return nothing although de and AT exist: these codes are matched exactly, unlike
        // the locale patterns, where DE_de finds de_DE.
        std::string found, expected;
    } names[] = {
        {MasterDatabase::GetLanguage("de"), "German"},
        {MasterDatabase::GetLanguage("DE"), ""},
        {MasterDatabase::GetLanguage("fr"), ""},
        {MasterDatabase::GetCountry("AT"), "Zambia-like"},
        {MasterDatabase::GetCountry("at"), ""},
    };
    for (const auto& n : names)
        EXPECT_EQ(n.found, n.expected);
    EXPECT_EQ(Column(MasterDatabase::GetCountries(), &DBObjects::Country::cc2), (Texts{"AT", "ZA"}));
    EXPECT_EQ(Column(MasterDatabase::GetCurrencies(), &DBObjects::Currency::currency), (Texts{"EUR", "USD"}));
    // The list is not ordered by its short code: en stays ahead of de, as inserted.
    const auto languages = MasterDatabase::GetAvailableLanguages();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].l_short, "en");
    EXPECT_EQ(languages[0].lcid, "en_US");
    EXPECT_EQ(languages[1].name_english, "German");
    EXPECT_EQ(languages[1].dir, "ltr");
}

TEST_F(CatalogueListsTest, RegenerationVocabularyInByteOrderWithFlagsOnlyFromOne)
{
    // The two numbers before the status are the velocity flag and the time flag. Backwash has 2
    // and 1, so one row shows both a value that must not count as true and one that must. The type
    // XX belongs to RO and must stay out of the VE lists.
    Sql("INSERT INTO regseqtypes VALUES ('VE','RI','rinse',1,0,'A');"
        "INSERT INTO regseqtypes VALUES ('VE','BW','Backwash',2,1,'D');"
        "INSERT INTO regseqtypes VALUES ('VE','IN','Injection',1,1,'A');"
        "INSERT INTO regseqtypes VALUES ('RO','XX','Other',1,1,'A');"
        "INSERT INTO regseqdirections VALUES ('VE','UP','up','A');"
        "INSERT INTO regseqdirections VALUES ('VE','DN','Down','A');"
        "INSERT INTO regseqmediums VALUES ('VE','W','water','water','A',1);"
        "INSERT INTO regseqmediums VALUES ('VE','N','Not offered','none','N',2);"
        "INSERT INTO regseqtypetomediums VALUES ('VE','RI','W');INSERT INTO regseqtypetomediums VALUES ('VE','RI','W');"
        "INSERT INTO regseqtypetomediums VALUES ('VE','RI','N');");

    const auto types = MasterDatabase::GetRegSeqStepTypes("VE");
    // The labels fix which step is at which index for the checks below: index 0 is Backwash (2, 1)
    // and index 2 is rinse (1, 0). A step with status D is listed like the others.
    EXPECT_EQ(Column(types, &DBObjects::RegSeqType::label), (Texts{"Backwash", "Injection", "rinse"}));
    ASSERT_EQ(types.size(), 3u);
    EXPECT_FALSE(types[0].velocityinputallowed); // 2 is no true flag
    EXPECT_TRUE(types[0].timeinputallowed);
    EXPECT_EQ(types[0].status, "D");
    EXPECT_TRUE(types[2].velocityinputallowed);
    EXPECT_FALSE(types[2].timeinputallowed);
    EXPECT_EQ(Column(MasterDatabase::GetRegSeqStepDirections("VE"), &DBObjects::RegSeqDirection::id),
              (Texts{"DN", "UP"}));
    // The medium N comes first although its sequence number is 2 and that of W is 1, so this list
    // does not follow the sequence number. It also contains the medium marked as not offered,
    // which GetMediumsByRegSeqType leaves out further down.
    EXPECT_EQ(Column(MasterDatabase::GetRegSeqMediumTypes("VE"), &DBObjects::RegSeqMedium::id), (Texts{"N", "W"}));

    // Labels are looked up by module and id together. BW exists in VE only, so asking for it in RO
    // gives an empty text, as does an unknown medium id.
    EXPECT_EQ(MasterDatabase::GetRegSeqLabel("VE", "BW"), "Backwash");
    EXPECT_EQ(MasterDatabase::GetRegSeqLabel("RO", "BW"), "");
    EXPECT_EQ(MasterDatabase::GetRegSeqMediumLabel("VE", "W"), "water");
    EXPECT_EQ(MasterDatabase::GetRegSeqMediumLabel("VE", "X"), "");

    // Linked twice, listed twice; the medium not offered is left out.
    const auto rinse = MasterDatabase::GetMediumsByRegSeqType("VE", "RI");
    EXPECT_EQ(Column(rinse, &DBObjects::BackwashMedium::id), (Texts{"W", "W"}));
    // The EXPECT above lets the test go on after a failure, so this ASSERT is what keeps rinse[0]
    // from being read on an empty list.
    ASSERT_FALSE(rinse.empty());
    EXPECT_EQ(rinse[0].medium, "water");
    EXPECT_EQ(rinse[0].seqno, 1);

    // A step type that stands twice is no answer, like one that does not stand at all.
    Sql("DROP INDEX ux_regseqtypes; INSERT INTO regseqtypes VALUES ('VE','BW','Backwash 2',1,1,'A');");
    // BW now has two rows and "none" has no row, and both must give the same record with an empty
    // id and both flags false. The two BW rows have their time flag set, so taking either of them
    // would show in the flag check. A type that stands once, such as IN, is still found.
    for (const char* id : {"BW", "none"}) {
        const auto type = MasterDatabase::GetRegSeqStepType("VE", id);
        EXPECT_TRUE(type.id.empty()) << id;
        EXPECT_FALSE(type.velocityinputallowed || type.timeinputallowed) << id;
    }
    EXPECT_EQ(MasterDatabase::GetRegSeqStepType("VE", "IN").label, "Injection");
}

TEST_F(CatalogueListsTest, LiquidTypesAsNumberAndName)
{
    // The type numbered 2 is inserted first and expected first: the list is not ordered by number.
    Sql("INSERT INTO liquidtypes VALUES (2,'Sugar solution');INSERT INTO liquidtypes VALUES (1,'Water');");
    EXPECT_EQ(MasterDatabase::GetLiquidTypes(),
              (std::vector<std::pair<std::int32_t, std::string>>{{2, "Sugar solution"}, {1, "Water"}}));
}

// A graphic's text elements are declared in another order than the statement selects their
// columns: each field must come from its own column, whatever value the others hold.
TEST_F(CatalogueListsTest, GraphicMappingFieldsComeFromTheirOwnColumns)
{
    // The numbers of c1 (3, 2, 4, 5, 6, 7, 8) are all different, so two swapped columns cannot
    // cancel out. In c2 the last five are -1, which must arrive as -1 and not as 0.
    Sql("INSERT INTO graphics VALUES ('VE','g1','plant.svg');"
        "INSERT INTO graphicsconfigs VALUES ('VE','c1','t1','T_DETAIL_REPLACE','filter/type',3,2,4,5,6,7,8);"
        "INSERT INTO graphicsconfigs VALUES ('VE','c2','t2','T_DETAIL','liquid/ph',1,0,-1,-1,-1,-1,-1);");
    const struct {
        const char* config;
        const char *textid, *type, *value;
        int precision;
        bool displayUnit;
        int liquid, step, filter, compartment, component;
    } cases[] = {
        {"c1", "t1", "T_DETAIL_REPLACE", "filter/type", 3, true, 4, 5, 6, 7, 8}, // any integer but 0 shows the unit
        {"c2", "t2", "T_DETAIL", "liquid/ph", 1, false, -1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        // The last argument is a list of configurations, here with one entry. Both configurations
        // are stored for VE, so getting exactly one mapping shows that the other one was filtered
        // out.
        const auto info = MasterDatabase::GetGraphicInfo("VE", "g1", {c.config});
        // This guards the access to mappings[0]. A failure ends the whole test and not just this
        // round of the loop, so c2 is not checked once the count is wrong for c1.
        ASSERT_EQ(info.mappings.size(), 1u);
        const DBObjects::TextToDetailMapping& m = info.mappings[0];
        EXPECT_EQ(m.textid, c.textid);
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.value, c.value);
        EXPECT_EQ(m.precision, c.precision);
        EXPECT_EQ(m.displayUnit, c.displayUnit);
        EXPECT_EQ(m.liquid, c.liquid);
        EXPECT_EQ(m.step, c.step);
        EXPECT_EQ(m.filter, c.filter);
        EXPECT_EQ(m.compartment, c.compartment);
        EXPECT_EQ(m.component, c.component);
    }
    // With no configuration asked for, the drawing still comes, without text elements.
    const auto bare = MasterDatabase::GetGraphicInfo("VE", "g1", {});
    EXPECT_EQ(bare.filename, "plant.svg");
    EXPECT_TRUE(bare.mappings.empty());
}

// The run comparison keys its stored choice by attrid and places each value by pass, stream and
// node: every member of an attribute comes from its own column, and the choice flags start false.
TEST_F(CatalogueListsTest, ComparisonAttributeMembersComeFromTheirOwnColumns)
{
    // The attribute 11 is inserted first but has sequence number 20, while 12 has 10. The list
    // follows the sequence number, so 12 comes first.
    Sql("INSERT INTO cmp_attributes VALUES ('RO',11,'pass/flow','double','m3/h',2,3,20,5,'A','Flow');"
        "INSERT INTO cmp_attributes VALUES ('RO',12,'pass/tds','long','mg/l',1,4,10,6,'D','TDS');");
    const auto attributes = MasterDatabase::GetComparisonAttributes("RO");
    const struct {
        // The position is not a stored column: it is the place in the sorted list, 0 for attribute
        // 12 and 1 for attribute 11. defaultSelected comes from the status letter, where D gives
        // true and A gives false.
        int position, attrid;
        const char *attrname, *attrtype, *attrunit;
        int passid, streamid, seqno, nodeid;
        bool defaultSelected;
        const char* description;
    } expected[] = {
        {0, 12, "pass/tds", "long", "mg/l", 1, 4, 10, 6, true, "TDS"},
        {1, 11, "pass/flow", "double", "m3/h", 2, 3, 20, 5, false, "Flow"},
    };
    // The loop indexes both lists with the same i, so equal lengths have to be established before
    // it starts.
    ASSERT_EQ(attributes.size(), std::size(expected));
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        SCOPED_TRACE(expected[i].description);
        const DBObjects::ComparisonAttribute& a = attributes[i];
        EXPECT_EQ(a.position, expected[i].position);
        EXPECT_EQ(a.attrid, expected[i].attrid);
        EXPECT_EQ(a.attrname, expected[i].attrname);
        EXPECT_EQ(a.attrtype, expected[i].attrtype);
        EXPECT_EQ(a.attrunit, expected[i].attrunit);
        EXPECT_EQ(a.passid, expected[i].passid);
        EXPECT_EQ(a.streamid, expected[i].streamid);
        EXPECT_EQ(a.seqno, expected[i].seqno);
        EXPECT_EQ(a.nodeid, expected[i].nodeid);
        EXPECT_EQ(a.defaultSelected, expected[i].defaultSelected);
        EXPECT_EQ(a.description, expected[i].description);
        // Both flags stay false even for attribute 12, whose defaultSelected is true. The default
        // is only reported, and applying it is left to the caller.
        EXPECT_FALSE(a.visible);
        EXPECT_FALSE(a.selected);
    }
}

// Records of several columns of one kind: a column read into the neighbouring field goes
// unnoticed by checks of one field. Each row holds a value of its own in every column, and each
// record is compared field by field in declaration order.
TEST_F(CatalogueListsTest, RecordsCarryEveryColumnInItsOwnField)
{
    // The process is spread over two rows: processconfigs holds the configuration, and processes
    // adds the description "Counter-current" for the same P1.
    Sql("INSERT INTO feedmediums VALUES ('VE','S','Sugar',5,85,1.3);"
        "INSERT INTO processconfigs VALUES ('VE','P1','C1','ST','-',4);"
        "INSERT INTO processes VALUES ('VE','P1','Counter-current');"
        "INSERT INTO locales VALUES ('de_DE',3,'Y','N','LTR','latin','Sans','German','Deutsch');"
        "INSERT INTO checksums VALUES ('RO','report','r.xsl','abc');"
        "INSERT INTO ions VALUES ('Ca','cation',2,0.0499,40.08,59.5,'Calcium','Ca2');"
        "INSERT INTO liquidsettings VALUES ('VE',2,'brix','double','%','10','0..70',1,70);");
    // Turns each number into text so that a whole record fits into one list of texts.
    // std::to_string writes six decimals: 5 becomes "5.000000" and 0.0499 becomes "0.049900".
    // Expected numbers go through the same function, but a value that differs only beyond the
    // sixth decimal would go unnoticed.
    auto n = [](double v) { return std::to_string(v); };
    const auto sugar = MasterDatabase::GetFeedMedium(std::string("S"));
    // The liquid type asked for is W, while the stored row has "-". The row must be found all the
    // same, and its liquidtype must come back as the stored "-", not as the W of the question.
    const auto processes = MasterDatabase::GetProcesses("VE", "C1", "ST", "W");
    const auto locales = MasterDatabase::GetLocales("de_DE");
    const auto checksums = MasterDatabase::GetChecksums("RO", "report");
    const auto ions = MasterDatabase::GetIons("Ca", "%", "%");
    const auto brix = MasterDatabase::GetLiquidSetting("VE", 2, "brix");
    // These four calls return lists, and the references below take element 0, so each size is
    // checked first. The feed medium and the liquid setting come back as single records and need
    // no such check.
    ASSERT_EQ(processes.size(), 1u);
    ASSERT_EQ(locales.size(), 1u);
    ASSERT_EQ(checksums.size(), 1u);
    ASSERT_EQ(ions.size(), 1u);
    const auto& process = processes[0];
    const auto& locale = locales[0];
    const auto& checksum = checksums[0];
    const auto& ion = ions[0];
    // Each entry sets the fields of a record beside the values of its inserted row, in the same
    // order. To cover a new column, add it at the same place in both lists and give it a value
    // that no neighbour has.
    const struct {
        const char* record;
        Texts fields, expected;
    } cases[] = {
        {"feed medium",
         {sugar.mtype, sugar.id, sugar.name, n(sugar.tempmin), n(sugar.tempmax), n(sugar.density)},
         {"VE", "S", "Sugar", n(5), n(85), n(1.3)}},
        {"process",
         {process.mtype, process.processid, process.configId, process.steptype, process.liquidtype,
          n(process.pcseqno), process.description},
         {"VE", "P1", "C1", "ST", "-", n(4), "Counter-current"}},
        {"locale",
         {locale.lcid, n(locale.lversion), locale.selectable, locale.printable, locale.direction, locale.fonttype,
          locale.fontfamily, locale.name_english, locale.name_native},
         {"de_DE", n(3), "Y", "N", "LTR", "latin", "Sans", "German", "Deutsch"}},
        {"checksum",
         {checksum.mtype, checksum.filegroup, checksum.filename, checksum.checksum},
         {"RO", "report", "r.xsl", "abc"}},
        {"ion",
         {ion.ionid, ion.ionkind, n(ion.valency), n(ion.meqlconv), n(ion.molweight), n(ion.condcoef), ion.ionname,
          ion.ionxml},
         {"Ca", "cation", n(2), n(0.0499), n(40.08), n(59.5), "Calcium", "Ca2"}},
        {"liquid setting",
         {brix.mtype, n(brix.liquidtype), brix.name, brix.type, brix.unit, brix.defaultval, brix.range,
          n(brix.minval), n(brix.maxval)},
         {"VE", n(2), "brix", "double", "%", "10", "0..70", n(1), n(70)}},
    };
    // Whole lists are compared, so a failure prints the complete record and shows which two
    // columns were exchanged.
    for (const auto& c : cases)
        EXPECT_EQ(c.fields, c.expected) << c.record;
}

} // namespace
