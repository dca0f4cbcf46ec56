#include "GuiTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <vngui/detail/ChoiceCombination.h>
#include <vngui/app/Events.h>
#include <vngui/membrane/MembraneList.h>
#include <vngui/controls/vtListViewComboPopup.h>

using namespace guitest;

class ComboTest : public FrameFixture {
protected:
    static void Choose(wxChoice* choice, int n)
    {
        choice->SetSelection(n);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(n);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    static void Key(vtListViewComboPopup* list, int code)
    {
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = code;
        list->OnComboKeyEvent(key);
    }
    // A combo row with columns type (no unit) and filter area (m2) and three element rows.
    ComboCombination* MakeElementRow(DetailData* detail)
    {
        row = std::make_unique<ComboCombination>(panel, 640, "Element", detail, nullptr);
        KeepSizer(row->GetSizer());
        row->AppendColumn("Type");
        row->AppendColumn("Filter area", wxLIST_FORMAT_LEFT, -1, "m2");
        const char* types[] = {"UF-A", "UF-B", "UF-C"};
        const char* areas[] = {"10", "20.5", "40"};
        for (long r = 0; r < 3; ++r) {
            row->InsertItem(r, types[r]);
            row->SetItem(r, 1, areas[r]);
        }
        return row.get();
    }
    static wxString Header(ComboCombination& c, int column)
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        c.GetColumn(column, item);
        return item.GetText();
    }
    std::unique_ptr<ComboCombination> row;
};

TEST_F(ComboTest, ChoiceCombinationWritesChosenTextOnceAndNeverTranslatesItems)
{
    RecordEvents(vtCHANGE_EVENT);
    UseTranslations({{"Resin", "Harz"}, {"Gel", "GEL-DE"}});
    DetailData resin = MakeString("resin", "unknown");
    ChoiceCombination combo(panel, 630, "Resin", &resin, nullptr, {"Gel", "Macroporous"});
    KeepSizer(combo.GetSizer());
    EXPECT_EQ(combo.GetChoice()->GetSelection(), wxNOT_FOUND) << "a text that no item has selects nothing";
    EXPECT_EQ(combo.GetLabel()->GetLabel(), "Resin") << "the label is translated at the first Localize";
    combo.Localize("iso");
    EXPECT_EQ(combo.GetLabel()->GetLabel(), "Harz");
    EXPECT_EQ(combo.GetChoice()->GetString(0), "Gel");

    Choose(combo.GetChoice(), 0);
    Choose(combo.GetChoice(), 0);
    Pump();
    EXPECT_EQ(resin.GetStringValue(), "Gel");
    ASSERT_EQ(received.size(), 1u) << "choosing the same item again posts nothing";
    EXPECT_EQ(received[0].id, 630);

    DetailData known = MakeString("resin", "Macroporous");
    ChoiceCombination preset(panel, wxID_ANY, "Resin", &known, nullptr, {"Gel", "Macroporous"});
    KeepSizer(preset.GetSizer());
    EXPECT_EQ(preset.GetChoice()->GetSelection(), 1);
}

TEST_F(ComboTest, HeadersCarryTranslatedTitleAndUnitOfTheUnitSystem)
{
    UseTranslations({{"Filter area", "Filterfl\xC3\xA4" "che"}, {"Type", "Typ"}});
    DetailData element = MakeString("element", "UF-B");
    ComboCombination& c = *MakeElementRow(&element);
    EXPECT_EQ(Header(c, 0), "Typ");
    EXPECT_EQ(Header(c, 1), wxString::FromUTF8("Filterfl\xC3\xA4" "che [m2]"));
    c.Localize("us");
    EXPECT_EQ(Header(c, 1), wxString::FromUTF8("Filterfl\xC3\xA4" "che [ft2]"));
    UseTranslations({});
    c.Localize("iso");
    EXPECT_EQ(Header(c, 0), "Type") << "headers are rebuilt from the untranslated titles";
    EXPECT_EQ(Header(c, 1), "Filter area [m2]");

    // New rows after DeleteAllItems keep the column units.
    c.DeleteAllItems();
    c.InsertItem(0, "UF-X");
    c.Localize("us");
    EXPECT_EQ(Header(c, 1), "Filter area [ft2]");
}

// The cells show numbers in the session's notation; a switch of the language between two unit
// changes still converts every cell (English to US units, then German back to metric, and the
// other way round).
TEST_F(ComboTest, UnitChangeReexpressesUnitColumnsOnlyAndRoundTrips)
{
    const auto number = [](const wxString& cell) {
        wxString text = cell;
        text.Replace(",", ".");
        double value = NAN;
        return text.ToCDouble(&value) ? value : NAN;
    };
    const std::pair<const char*, const char*> sessions[] = {{"C", "C"}, {"C", "de_DE.UTF-8"}, {"de_DE.UTF-8", "C"}};
    for (const auto& [first, second] : sessions) {
        SCOPED_TRACE(std::string(first) + " then " + second);
        DetailData element = MakeString("element", "UF-B");
        ComboCombination* combo = nullptr;
        {
            NumericLocale session(first);
            combo = MakeElementRow(&element);
            combo->SetItem(2, 1, "n/a");
            combo->UpdateUnit("us");
            EXPECT_NEAR(number(combo->GetItemText(0, 1)), 10.0 / 0.09290304, 1e-3)
                << "written at the default text precision";
            EXPECT_EQ(combo->GetItemText(0, 0), "UF-A") << "columns without unit are untouched";
            EXPECT_EQ(combo->GetItemText(2, 1), "n/a") << "a cell without a number stays";
        }
        NumericLocale session(second);
        combo->UpdateUnit("iso");
        EXPECT_NEAR(number(combo->GetItemText(1, 1)), 20.5, 1e-4);
        EXPECT_NEAR(number(combo->GetItemText(0, 1)), 10.0, 1e-4) << "back in the first unit system";
        EXPECT_EQ(combo->GetUnitSystem(), "iso");
    }
}

// A page relabels the headers (Localize) before it updates the units, also when it is first
// shown: the cells, filled in metric units, are converted from the system they are written in,
// whatever the headers were relabelled to before.
TEST_F(ComboTest, CellsAreConvertedFromTheSystemTheyAreWrittenInAfterTheHeadersWereRelabelled)
{
    struct Case {
        const char* name;
        std::vector<const char*> systems; // each shown as a page does: Localize, then UpdateUnit
        double area;                      // the first row's filter area then
        const char* header;
    };
    const Case cases[] = {
        {"shown in metric units", {"iso"}, 10.0, "Filter area [m2]"},
        {"shown in US units", {"us"}, 10.0 / 0.09290304, "Filter area [ft2]"},
        {"shown in US units again", {"us", "us"}, 10.0 / 0.09290304, "Filter area [ft2]"},
        {"US units, then metric", {"us", "iso"}, 10.0, "Filter area [m2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetailData element = MakeString("element", "UF-B");
        ComboCombination& combo = *MakeElementRow(&element);
        for (const char* system : c.systems) {
            combo.Localize(system);
            combo.UpdateUnit(system);
        }
        double area = NAN;
        ASSERT_TRUE(combo.GetItemText(0, 1).ToCDouble(&area)) << combo.GetItemText(0, 1);
        EXPECT_NEAR(area, c.area, 1e-3);
        EXPECT_EQ(Header(combo, 1), c.header);
        EXPECT_EQ(combo.GetItemText(0, 0), "UF-A");
    }
}

TEST_F(ComboTest, ColumnUnitsStayOneEntryPerColumn)
{
    DetailData element = MakeString("element", "");
    ComboCombination& c = *MakeElementRow(&element);
    c.InsertColumn(0, "Dead volume", wxLIST_FORMAT_LEFT, -1, "m3/h");
    ASSERT_EQ(c.GetColumnUnits().size(), 3u);
    EXPECT_EQ(c.GetColumnUnits()[0].first, "Dead volume");
    EXPECT_EQ(c.GetColumnUnits()[1].first, "Type");
    EXPECT_EQ(Header(c, 0), "Dead volume [m3/h]") << "InsertColumn neither translates nor converts";
    c.Localize("us");
    EXPECT_EQ(Header(c, 0), "Dead volume [gpm]");
    EXPECT_EQ(Header(c, 2), "Filter area [ft2]");
    c.DeleteColumn(0);
    ASSERT_EQ(c.GetColumnUnits().size(), 2u);
    EXPECT_EQ(c.GetColumnUnits()[1].second, "m2");
    c.DeleteAllColumns();
    EXPECT_TRUE(c.GetColumnUnits().empty());
    EXPECT_EQ(c.GetColumnCount(), 0);
}

TEST(ComboColumnWidth, ContentWinsOnlyWhenWiderThanHeaderAndBelowTheCap)
{
    struct Case {
        int content, header, expected;
    };
    for (const Case& k : {Case{250, 120, 120}, Case{150, 120, 150}, Case{100, 230, 200}, Case{90, 120, 120},
                          Case{260, 230, 200}}) {
        EXPECT_EQ(ComboCombination::FinalColumnWidth(k.content, k.header), k.expected)
            << k.content << "/" << k.header;
    }
}

TEST_F(ComboTest, PickedRowIsWrittenOnceAndPopupTextLeavesEverythingElse)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData element = MakeString("element", "UF-B");
    ComboCombination& c = *MakeElementRow(&element);
    int comboEvents = 0;
    c.GetCombo()->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) {
        ++comboEvents;
        e.Skip();
    });

    c.SetComboPopUpText("uf-b");
    Pump();
    EXPECT_EQ(c.GetList()->GetChosenRow(), 1) << "whole-text search ignoring case";
    EXPECT_TRUE(c.IsSelected(1));
    EXPECT_EQ(c.GetCombo()->GetValue(), "UF-B");
    EXPECT_EQ(comboEvents, 0);
    EXPECT_TRUE(received.empty());

    Key(c.GetList(), WXK_DOWN); // row 2
    Pump();
    EXPECT_EQ(element.GetStringValue(), "UF-C");
    EXPECT_EQ(c.GetCombo()->GetValue(), "UF-C");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 640);
    Key(c.GetList(), WXK_DOWN); // stays on the last row, posts again but writes nothing new
    Pump();
    EXPECT_EQ(comboEvents, 2);
    EXPECT_EQ(received.size(), 1u);

    element.SetValue(wxString("UF-A"));
    c.SetToDetailValue();
    Pump();
    EXPECT_TRUE(c.IsSelected(0));
    EXPECT_EQ(comboEvents, 3);
}

TEST_F(ComboTest, PopupOnEmptyListAndUpArrowWithoutChoice)
{
    DetailData element = MakeString("element", "");
    ComboCombination c(panel, wxID_ANY, "Element", &element, nullptr);
    KeepSizer(c.GetSizer());
    vtListViewComboPopup* list = c.GetList();
    EXPECT_EQ(list->GetStringValue(), "");
    wxSize size = list->GetAdjustedSize(50, 500, 800);
    EXPECT_EQ(size.y, 40) << "two rows of the default height 20";
    EXPECT_EQ(size.x, 50);

    int comboEvents = 0;
    c.GetCombo()->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { ++comboEvents; });
    Key(list, WXK_UP);
    Pump();
    EXPECT_EQ(list->GetChosenRow(), -1);
    EXPECT_EQ(c.GetCombo()->GetValue(), "");
    EXPECT_EQ(comboEvents, 1);

    c.AppendColumn("Type");
    c.InsertItem(0, "A");
    list->SetStringValue("A");
    list->SetStringValue("nothing like it");
    EXPECT_EQ(list->GetChosenRow(), 0) << "a text that matches no row keeps the choice";
}

// A click in the open element pop-up reaches the window that holds its rows, which hands it on
// to the list. Before the pointer has been over any row, an owner that hears every pick gets an
// empty text; after the pointer went over a row, the click picks that row and closes the list.
TEST_F(ComboTest, MembraneListClickPicksTheRowUnderThePointer)
{
    for (const bool every : {true, false}) {
        auto* combo = new wxComboCtrl(panel, 13461, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxCB_READONLY);
        auto* list = new MembraneListPopup;
        list->SetTellEveryPick(every);
        combo->SetPopupControl(list);
        list->InsertColumn(0, "Type");
        for (const char* type : {"CC-A", "CC-B", "CC-C"})
            list->InsertItem(list->GetItemCount(), type);
        list->SetStringValue("CC-B");
        combo->SetValue("CC-B");
        std::vector<wxString> told;
        combo->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { told.push_back(e.GetString()); });
        const auto open = [&] {
            combo->Popup();
            for (int i = 0; i < 500 && !combo->IsPopupShown(); ++i) {
                Pump();
                wxMilliSleep(5);
            }
            ASSERT_TRUE(combo->IsPopupShown());
        };
        // The rows' own window, where the toolkit delivers the pointer's events: the list's
        // child below its column header.
        wxWindow* rows = nullptr;
        for (wxWindow* child : list->GetChildren())
            if (!rows || child->GetPosition().y > rows->GetPosition().y)
                rows = child;
        ASSERT_NE(rows, nullptr);
        const auto mouse = [&](wxEventType type, const wxPoint& inList) {
            wxMouseEvent event(type);
            event.SetEventObject(rows);
            event.SetPosition(rows->ScreenToClient(list->ClientToScreen(inList)));
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            rows->GetEventHandler()->ProcessEvent(event);
            Pump();
        };
        wxRect first, third;
        ASSERT_TRUE(list->GetItemRect(0, first));
        ASSERT_TRUE(list->GetItemRect(2, third));

        // Below the last row, no row ever under the pointer.
        open();
        ASSERT_GT(list->GetClientSize().y, third.GetBottom() + 3) << "room below the rows";
        mouse(wxEVT_LEFT_DOWN, wxPoint(5, third.GetBottom() + 2));
        if (every) {
            ASSERT_EQ(told.size(), 1u) << "a click before any hover";
            EXPECT_EQ(told[0], "");
            EXPECT_EQ(combo->GetValue(), "");
        } else {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(combo->GetValue(), "CC-B");
        }
        if (combo->IsPopupShown())
            combo->Dismiss();

        // Over a row, then the click: that row is picked.
        for (const auto& [rect, name] : {std::pair{third, "CC-C"}, std::pair{first, "CC-A"}}) {
            open();
            told.clear();
            const wxPoint at(rect.x + 3, rect.y + rect.height / 2);
            mouse(wxEVT_MOTION, at);
            mouse(wxEVT_LEFT_DOWN, at);
            ASSERT_EQ(told.size(), 1u) << name << ", every " << every;
            EXPECT_EQ(told[0], name);
            EXPECT_EQ(combo->GetValue(), name);
            EXPECT_EQ(list->GetStringValue(), name);
            EXPECT_FALSE(combo->IsPopupShown()) << "a pick closes the list";
            if (combo->IsPopupShown())
                combo->Dismiss();
        }
        combo->Destroy();
    }
}

// The membrane element list: at the ends of the list the row stays and the pick is told again,
// to every owner, marked as the row shown before; a move is told unmarked.
TEST_F(ComboTest, MembraneListTellsThePickAtTheEndsMarkedAsTheSameRow)
{
    for (const bool every : {true, false}) {
        auto* combo = new wxComboCtrl(panel, 13461, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
        auto* list = new MembraneListPopup;
        list->SetTellEveryPick(every);
        combo->SetPopupControl(list);
        list->InsertColumn(0, "Type");
        for (const char* type : {"CC-A", "CC-B"})
            list->InsertItem(list->GetItemCount(), type);
        std::vector<std::pair<wxString, int>> told;
        combo->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { told.emplace_back(e.GetString(), e.GetInt()); });
        const auto key = [&](int code) {
            wxKeyEvent event(wxEVT_KEY_DOWN);
            event.m_keyCode = code;
            list->OnComboKeyEvent(event);
            Pump();
        };
        list->SetStringValue("CC-A");
        combo->SetValue("CC-A");
        const int same = MembraneListPopup::kSameRowAgain;
        key(WXK_UP);
        ASSERT_EQ(told.size(), 1u) << "Up on the first row, every " << every;
        EXPECT_EQ(told.back(), std::make_pair(wxString("CC-A"), same));
        EXPECT_EQ(combo->GetValue(), "CC-A");
        key(WXK_DOWN);
        ASSERT_EQ(told.size(), 2u) << "Down to the last row, every " << every;
        EXPECT_EQ(told.back(), std::make_pair(wxString("CC-B"), 0));
        key(WXK_DOWN);
        ASSERT_EQ(told.size(), 3u) << "Down on the last row, every " << every;
        EXPECT_EQ(told.back(), std::make_pair(wxString("CC-B"), same));
        EXPECT_EQ(list->GetStringValue(), "CC-B");

        combo->Destroy();
    }
}

// The membrane element list finds the element shown by its whole name, letter for letter or (for
// an owner that asks) whatever the letter case; a name the list lacks leaves the row picked
// before. Up before any row
// was picked picks none: an owner that hears every pick is told an empty one, another nothing.
TEST_F(ComboTest, MembraneListFindsTheShownElementByItsWholeName)
{
    for (const bool every : {true, false}) {
        const bool blind = every;
        auto* combo = new wxComboCtrl(panel, 13461, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY);
        auto* list = new MembraneListPopup;
        list->SetTellEveryPick(every);
        list->SetCaseBlindSearch(blind);
        combo->SetPopupControl(list);
        list->InsertColumn(0, "Type");
        for (const char* type : {"CC-A", "CC-AB", "CC-B"})
            list->InsertItem(list->GetItemCount(), type);
        std::vector<wxString> told;
        combo->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { told.push_back(e.GetString()); });
        wxKeyEvent up(wxEVT_KEY_DOWN);
        up.m_keyCode = WXK_UP;
        list->OnComboKeyEvent(up);
        Pump();
        EXPECT_EQ(list->GetStringValue(), "") << "every " << every;
        EXPECT_EQ(told, every ? std::vector<wxString>{""} : std::vector<wxString>{}) << "every " << every;

        // The row picked, letter for letter and whatever the case.
        const std::tuple<const char*, const char*, const char*> cases[] = {
            {"CC-AB", "CC-AB", "CC-AB"}, // the whole name, not the first row it begins
            {"CC-B", "CC-B", "CC-B"},
            {"cc-a", "CC-B", "CC-A"},    // another case: no element letter for letter
            {"CC", "CC-B", "CC-A"},      // a part of a name is no name: the row stays
            {"", "CC-B", "CC-A"},
            {"CC-C", "CC-B", "CC-A"}};
        for (const auto& [name, exact, anyCase] : cases) {
            const char* picked = blind ? anyCase : exact;
            list->SetStringValue(name);
            EXPECT_EQ(list->GetStringValue(), picked) << "\"" << name << "\"";
            EXPECT_EQ(list->GetItemText(list->GetFirstSelected()), picked) << "\"" << name << "\"";
        }
        combo->Destroy();
    }
}
