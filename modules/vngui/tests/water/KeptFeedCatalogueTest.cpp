// The catalogue lists the water and feed pages offer (countries, water types, the elements of the
// periodic system, feed media, organics) are the catalogue's rows as they stand: read once while
// the catalogue is read-only, and read again once its session is opened anew or what was kept is
// forgotten, so that a row changed in the catalogue file is offered at the next showing.
#include "WaterTestSupport.h"

#include <vngui/controls/AutoComboBox.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/feed/WaterAnalysisPages.h>

#include <vncore/KeptCatalogue.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>

#include <wx/choice.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The plain catalogue the tests of this process opened.
fs::path CatalogueFile()
{
    // Composes the path only. The process id in it keeps test processes that run side by side on
    // files of their own. The file must already stand there: SQLite would open a missing one as an
    // empty database, and the statements below would fail for want of their tables.
    return fs::temp_directory_path() / ("vngui_water_tests_" + std::to_string(::getpid())) / "master.db3";
}

// Runs a statement on the catalogue file through a connection of its own, behind the database
// library's back; it must change exactly one row.
void ChangeCatalogue(const std::string& statement)
{
    // A fatal assertion leaves just this function, not the test that called it. That is why the
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE; without the wrapper a test would run on
    // with an unchanged catalogue.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(CatalogueFile().string().c_str(), &db), SQLITE_OK);
    // The result code and the change count are taken while the connection is open, and both are
    // asserted after the close, so a failing statement doesn't leave the connection open.
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr);
    const int changes = sqlite3_changes(db);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << statement;
    // An UPDATE whose WHERE matches nothing still returns SQLITE_OK with a count of 0. This check
    // catches it before the lists are compared.
    ASSERT_EQ(changes, 1) << statement;
}

// What the catalogue holds now: a session opened anew, the kept answers dropped with it.
void ReadAgain(bool newSession)
{
    // With false the library's session isn't reopened here, so its own lookup has to see the
    // changed row through the session it already has. The tests that pass the flag on run their
    // steps once with each value.
    if (newSession)
        MasterDatabase::OpenDB(CatalogueFile().string(), DBType::SQLITE3);
    else
        catalogue::Forget();
}

// The overloads of Names turn rows into plain texts, so that two lists compare by content and by
// order and a failure prints readable rows. A country with the code DE and the name Germany
// becomes "DE Germany". Fields left out of the text aren't compared.
std::vector<std::string> Names(const std::vector<DBObjects::Country>& rows)
{
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(r.cc2 + " " + r.name);
    return names;
}
// Here the pair is joined first and then converted to UTF-8, so names with accents compare byte
// for byte.
std::vector<std::string> Names(const std::vector<std::pair<wxString, wxString>>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back((e.first + " " + e.second).utf8_string());
    return names;
}
// The atomic number is part of the text, so an element with the right name but another number
// counts as a difference.
std::vector<std::string> Names(const std::vector<Element>& rows)
{
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(r.element + " " + r.name + " " + std::to_string(r.atomicnumber));
    return names;
}
// The highest temperature has to be in the text: the full-analysis case below changes nothing
// else, and without it the list after the change would equal the list before.
std::vector<std::string> Names(const std::vector<DBObjects::FeedMedium>& rows)
{
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(std::to_string(r.rowid) + " " + r.id + " " + r.name + " " + std::to_string(r.tempmax));
    return names;
}
std::vector<std::string> Names(const std::vector<DBObjects::Organic>& rows)
{
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(r.id + " " + r.name);
    return names;
}

// Takes the read-only base that wxWidgets gives its item controls, so one function reads both the
// choice and the combo box. Entries come in the order the control holds them.
std::vector<wxString> Entries(const wxItemContainerImmutable& box)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; i < box.GetCount(); ++i)
        entries.push_back(box.GetString(i));
    return entries;
}

// Adds nothing to its base; it gives these tests a suite name of their own and the frame they put
// their controls on.
class KeptFeedCatalogue : public watertest::FrameTest {};

} // namespace

// Every kept list answers as the database library's own lookup, row for row and in its order; a
// row changed in the catalogue file is in the next answer once the catalogue is read again (a new
// session, or what was kept forgotten), and so is the row given back.
TEST_F(KeptFeedCatalogue, ListsAnswerAsTheCatalogueAndFollowItOnceItIsReadAgain)
{
    // The two lookups are stored as functions, not as lists, because a case asks them again after
    // the file has changed. The statement in back must undo change exactly: later cases rename the
    // same rows again and compare with a list taken afresh.
    struct Case {
        const char* what;
        std::function<std::vector<std::string>()> kept;
        std::function<std::vector<std::string>()> library;
        const char* change;
        const char* back;
        // Empty where the change leaves no fixed text to look for, as with the temperature that is
        // raised by 7; such a case relies on the list being different.
        const char* changed; // a text the changed row shows
    };
    // A name such as Germany becomes "Germany (renamed)", and replace() cuts the suffix off again.
    // A temperature of 40 would go to 47 and back to 40. The subselects choose a row by its lowest
    // rowid and not by the changed column, so change and back reach the same row.
    const Case cases[] = {
        {"countries", [] { return Names(KeptMasterCatalogue::GetCountries()); },
         [] { return Names(MasterDatabase::GetCountries()); },
         "UPDATE countries SET name = name || ' (renamed)' WHERE cc2 = 'DE';",
         "UPDATE countries SET name = replace(name, ' (renamed)', '') WHERE cc2 = 'DE';", "(renamed)"},
        {"countries of a choice (code, name)", [] { return Names(gui_utils::GetCountries()); },
         [] { return Names(gui_utils::SortCountries(MasterDatabase::GetCountries())); },
         "UPDATE countries SET name = name || ' (renamed)' WHERE cc2 = 'DE';",
         "UPDATE countries SET name = replace(name, ' (renamed)', '') WHERE cc2 = 'DE';", "(renamed)"},
        {"periodic system", [] { return Names(KeptMasterCatalogue::GetElementsFromPeriodicSystem()); },
         [] { return Names(MasterDatabase::GetElementsFromPeriodicSystem()); },
         "UPDATE periodicsystem SET name = name || ' (renamed)' WHERE element = 'Ca';",
         "UPDATE periodicsystem SET name = replace(name, ' (renamed)', '') WHERE element = 'Ca';", "(renamed)"},
        {"full-analysis media", [] { return Names(KeptMasterCatalogue::GetFeedMediums("BD", "INPUT_FULL")); },
         [] { return Names(MasterDatabase::GetFeedMediums("BD", "INPUT_FULL")); },
         "UPDATE feedmediums SET tempmax = tempmax + 7 WHERE rowid = (SELECT min(feedmediums.rowid) FROM feedmediums "
         "JOIN inputmodetofeedmedium ON feedmediums.id = inputmodetofeedmedium.medium WHERE "
         "inputmodetofeedmedium.mtype = 'BD' AND inputmodetofeedmedium.inputmode = 'INPUT_FULL');",
         "UPDATE feedmediums SET tempmax = tempmax - 7 WHERE rowid = (SELECT min(feedmediums.rowid) FROM feedmediums "
         "JOIN inputmodetofeedmedium ON feedmediums.id = inputmodetofeedmedium.medium WHERE "
         "inputmodetofeedmedium.mtype = 'BD' AND inputmodetofeedmedium.inputmode = 'INPUT_FULL');",
         ""},
        {"organics media", [] { return Names(KeptMasterCatalogue::GetFeedMediums("BD", "INPUT_ORGANICS")); },
         [] { return Names(MasterDatabase::GetFeedMediums("BD", "INPUT_ORGANICS")); },
         "UPDATE feedmediums SET name = name || ' (renamed)' WHERE id = 'FM_WATER';",
         "UPDATE feedmediums SET name = replace(name, ' (renamed)', '') WHERE id = 'FM_WATER';", "(renamed)"},
        {"medium by row",
         [] {
             // The row number is looked up at each call instead of being written down. The case
             // needs the first organics medium to be the FM_WATER row that its statement renames;
             // otherwise the list would stay as it was and the ASSERT_NE below would stop the
             // test.
             const auto media = MasterDatabase::GetFeedMediums("BD", "INPUT_ORGANICS");
             // An empty list is returned as such, so front() isn't called on it, and the check
             // that the first answer isn't empty reports it. The single medium is wrapped in a
             // vector to reuse the overload for media.
             return media.empty() ? std::vector<std::string>{}
                                  : Names(std::vector<DBObjects::FeedMedium>{
                                        KeptMasterCatalogue::GetFeedMedium(media.front().rowid)});
         },
         [] {
             // The same lookup of the row number, so both functions ask for one and the same
             // medium.
             const auto media = MasterDatabase::GetFeedMediums("BD", "INPUT_ORGANICS");
             return media.empty() ? std::vector<std::string>{}
                                  : Names(std::vector<DBObjects::FeedMedium>{
                                        MasterDatabase::GetFeedMedium(media.front().rowid)});
         },
         "UPDATE feedmediums SET name = name || ' (renamed)' WHERE id = 'FM_WATER';",
         "UPDATE feedmediums SET name = replace(name, ' (renamed)', '') WHERE id = 'FM_WATER';", "(renamed)"},
        {"organics", [] { return Names(KeptMasterCatalogue::GetOrganics("BD")); },
         [] { return Names(MasterDatabase::GetOrganics("BD")); },
         "UPDATE organics SET name = name || ' (renamed)' WHERE rowid = (SELECT min(rowid) FROM organics WHERE mtype = "
         "'BD');",
         "UPDATE organics SET name = replace(name, ' (renamed)', '') WHERE rowid = (SELECT min(rowid) FROM organics "
         "WHERE mtype = 'BD');",
         "(renamed)"},
    };
    // True when the text stands anywhere in at least one row.
    const auto holds = [](const std::vector<std::string>& rows, const std::string& text) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    // All cases run with a new session first and then once more with the kept answers forgotten,
    // on the same file. This works because a case puts its row back before the next one starts.
    for (const bool newSession : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (newSession ? ", new session" : ", forgotten"));
            // The reference comes from the library, so a wrong kept list can't become its own
            // measure.
            const std::vector<std::string> before = c.library();
            ASSERT_FALSE(before.empty());
            EXPECT_EQ(c.kept(), before);
            // The first question may have filled the kept list; this one checks that a repeated
            // answer is still the same.
            EXPECT_EQ(c.kept(), before) << "asked again";
            ASSERT_NO_FATAL_FAILURE(ChangeCatalogue(c.change));
            ReadAgain(newSession);
            const std::vector<std::string> changed = c.library();
            // If the library itself still gave the old rows, an equal kept list would prove
            // nothing about reading again.
            ASSERT_NE(changed, before);
            if (*c.changed)
            {
                // Guarded by the test for an empty text, since find() with an empty text matches
                // in any row and the check would say nothing.
                EXPECT_TRUE(holds(changed, c.changed));
            }
            EXPECT_EQ(c.kept(), changed) << "the changed row";
            ASSERT_NO_FATAL_FAILURE(ChangeCatalogue(c.back));
            ReadAgain(newSession);
            EXPECT_EQ(c.kept(), before) << "the row given back";
        }
}

// The water page's water types and countries: the entries the catalogue's rows give, in their
// order and translated, and a row renamed in the catalogue offered once the catalogue is read again.
TEST_F(KeptFeedCatalogue, TheWaterPagesTypesAndCountriesFollowTheCatalogue)
{
    // The controls belong to the frame, which deletes its children, so the test doesn't delete
    // them.
    auto* type = new wxChoice(frame, wxID_ANY);
    auto* country = new wxAutoComboBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                       wxArrayString(), wxCB_DROPDOWN | wxCB_SORT);
    // Each call makes a new WaterIdentity but fills the same two boxes. A second call therefore
    // also shows that filling replaces the entries instead of adding to them. The country code
    // goes in as DE and has to come out unchanged.
    const auto fill = [&] {
        WaterIdentity identity;
        wxString typeCode, countryCode = "DE";
        identity.FillWaterTypes(type, "VE", typeCode);
        identity.FillCountries(country, true, countryCode);
        EXPECT_EQ(countryCode, "DE");
        return std::make_pair(Entries(*type), Entries(*country));
    };
    // Built from the library's rows without the page's code. Types keep the order of the rows;
    // countries are sorted below because the combo box is made with wxCB_SORT.
    const auto expected = [] {
        std::vector<wxString> types, countries;
        for (const auto& row : MasterDatabase::GetWaterTypes("VE"))
            types.push_back(wxGetTranslation(wxString::FromUTF8(row.description)));
        for (const auto& row : MasterDatabase::GetCountries())
            countries.push_back(wxGetTranslation(wxString::FromUTF8(row.name)));
        std::sort(countries.begin(), countries.end()); // the box sorts its entries
        return std::make_pair(types, countries);
    };
    const auto before = expected();
    ASSERT_FALSE(before.first.empty());
    ASSERT_FALSE(before.second.empty());
    EXPECT_EQ(fill(), before);
    EXPECT_EQ(fill(), before) << "filled again";
    // The type with the lowest seqno for VE is the first entry of the list, which is what lets the
    // check below look at front().
    const std::string firstType = "(SELECT watertype FROM watertypemapping WHERE mtype = 'VE' ORDER BY seqno LIMIT 1)";
    for (const bool newSession : {true, false}) {
        SCOPED_TRACE(newSession ? "new session" : "forgotten");
        ASSERT_NO_FATAL_FAILURE(
            ChangeCatalogue("UPDATE watertypes SET description = 'A water of the test' WHERE watertype = " + firstType + ";"));
        // The name is chosen to sort ahead of the other countries, so that the renamed row is
        // found at the front after sorting.
        ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = 'Aaa test land' WHERE cc2 = 'FR';"));
        ReadAgain(newSession);
        const auto changed = expected();
        // These two checks look at the expected lists, not at the boxes: they make sure that the
        // library returned the new rows before the boxes are compared with them.
        EXPECT_EQ(changed.first.front(), "A water of the test");
        EXPECT_EQ(changed.second.front(), "Aaa test land");
        EXPECT_EQ(fill(), changed);
        ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE watertypes SET description = '" +
                                                before.first.front().utf8_string() + "' WHERE watertype = " +
                                                firstType + ";"));
        ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = 'France' WHERE cc2 = 'FR';"));
        ReadAgain(newSession);
        EXPECT_EQ(fill(), before) << "the rows given back";
    }
}

// Two countries may carry one name (a catalogue row renamed, a translation): the entry chosen
// still names its own country, not the first of that name.
TEST_F(KeptFeedCatalogue, EachCountryEntryNamesItsOwnCountry)
{
    auto* country = new wxAutoComboBox(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                       wxArrayString(), wxCB_DROPDOWN | wxCB_SORT);
    // Read from the catalogue, so that the end of the test can put back the name that stood there.
    std::string germany;
    for (const auto& row : MasterDatabase::GetCountries())
        if (row.cc2 == "DE")
            germany = row.name;
    ASSERT_FALSE(germany.empty());
    // Both rows get the same name before the one ReadAgain, so the new session shows the twins
    // together.
    ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = 'Twin land' WHERE cc2 = 'FR';"));
    ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = 'Twin land' WHERE cc2 = 'DE';"));
    ReadAgain(true);
    {
        WaterIdentity identity;
        // Both codes are tried because one of the twins stands first in the box. Were the entry
        // found by its name, one of the two rounds would come back with the other country's code.
        for (const wxString given : {"FR", "DE"}) {
            SCOPED_TRACE(given);
            wxString code = given;
            identity.FillCountries(country, true, code);
            EXPECT_EQ(code, given);
            std::vector<wxString> twins;
            std::vector<wxString> codes;
            for (unsigned i = 0; i < country->GetCount(); ++i) {
                // An entry at any valid index has to give a code, the twins included.
                EXPECT_FALSE(identity.CountryCodeAt(*country, static_cast<int>(i)).empty()) << i;
                if (country->GetString(i) == "Twin land")
                    twins.push_back(identity.CountryCodeAt(*country, static_cast<int>(i)));
            }
            // Nothing in the test fixes the order of two equal names in the box, so the codes are
            // sorted before they are compared.
            std::sort(twins.begin(), twins.end());
            EXPECT_EQ(twins, (std::vector<wxString>{"DE", "FR"}));
            // Valid positions run from 0 to the count less one. -1 is what wxWidgets gives for no
            // selection, and the count itself is the first position past the end; both are
            // answered with an empty code.
            EXPECT_EQ(identity.CountryCodeAt(*country, -1), wxString());
            EXPECT_EQ(identity.CountryCodeAt(*country, static_cast<int>(country->GetCount())), wxString());
        }
    }
    country->Clear();
    // The tests share the catalogue file, so both names are put back and the session is opened
    // anew before the next test reads it.
    ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = 'France' WHERE cc2 = 'FR';"));
    ASSERT_NO_FATAL_FAILURE(ChangeCatalogue("UPDATE countries SET name = '" + germany + "' WHERE cc2 = 'DE';"));
    ReadAgain(true);
}
