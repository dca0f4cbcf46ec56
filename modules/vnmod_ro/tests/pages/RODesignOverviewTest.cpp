// The results of a reverse-osmosis design as the engineer reads them on the design page: the
// overview of the plant, the stream compositions of each pass and the element table.

#include "RODesignResultsScenario.h"

#include <wx/bookctrl.h>

namespace {

using namespace pagetest;
using namespace rotest;
namespace fs = std::filesystem;

// The element editor's nominal values read as an engineer writes them: every number with
// no more than its row's significant digits (a permeate flow of 1200 m3/d, never 1200.00000).
TEST_F(RoDesignResults, ElementEditorShowsItsSignificantDigits)
{
    NewDesign();
    Select(PassPage(1));
    wxWindow* edit = FindById(PassPage(1), 13444 + 1);
    ASSERT_NE(edit, nullptr);
    std::map<wxString, wxString> shown;
    bool opened = false;
    OnModalDialogs([&](wxDialog& dialog) {
        opened = true;
        Idle();
        EXPECT_TRUE(SaveScreenshot(&dialog, "vnmod_ro", "element-editor"));
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(&dialog))
            if (field->IsEnabled() && !field->GetName().empty())
                shown[field->GetName()] = field->GetValue();
        // The row labels stand as the rows are named, without a closing ":".
        for (const char* label : {"Nominal membrane area", "Nominal permeate flow", "pH"}) {
            EXPECT_NE(FindByLabel(&dialog, label), nullptr) << label;
            EXPECT_EQ(FindByLabel(&dialog, wxString(label) + ":"), nullptr) << label;
        }
        return wxID_CANCEL;
    });
    Click(edit);
    OnModalDialogs({});
    ASSERT_TRUE(opened);
    // Row: its most significant digits (whole places of a larger number are all written).
    const std::map<wxString, int> digits = {{"Nominal membrane area", 5},  {"Nominal salt rejection", 5},
                                            {"Nominal feed pressure", 5},  {"Nominal feed salinity", 5},
                                            {"Nominal recovery rate", 3},  {"Nominal temperature", 4},
                                            {"Nominal permeate flow", 5},  {"pH", 3}};
    for (const auto& [row, most] : digits) {
        SCOPED_TRACE(row.utf8_string());
        ASSERT_EQ(shown.count(row), 1u);
        const wxString text = shown.at(row);
        double value = 0.0;
        ASSERT_TRUE(text.ToCDouble(&value)) << text;
        EXPECT_GT(value, 0.0);
        const wxString whole = text.BeforeFirst('.'), decimals = text.Contains(".") ? text.AfterFirst('.') : wxString();
        EXPECT_FALSE(decimals.EndsWith("0")) << text << ": trailing zeros";
        wxString all = whole + decimals;
        while (all.StartsWith("0"))
            all.Remove(0, 1);
        const int significant = static_cast<int>(all.length());
        EXPECT_LE(significant, std::max(most, static_cast<int>(whole.length()))) << text;
    }
    ExpectNoHandlerErrors();
}

TEST_F(RoDesignResults, OverviewShowsEveryPositionOfThePlantWithItsScaling)
{
    NewDesign();
    // Part of the concentrate of pass 1 goes back to its feed: the overview's rows of the
    // recirculation are looked at below.
    SetChecked(FindById(PassPage(1), 13303), true);
    ASSERT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(DesignBook()->GetPageText(1), "Overview");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [0]");
    // Until the page is first shown its element list stays empty, without columns.
    auto* unseen = dynamic_cast<wxListCtrl*>(FindByName(Overview(), "element.list"));
    ASSERT_NE(unseen, nullptr);
    EXPECT_EQ(unseen->GetColumnCount(), 0);
    EXPECT_EQ(unseen->GetItemCount(), 0);
    Select(Overview());
    wxWindow* page = Overview();
    auto field = [&](const wxString& name) { return FindByName(page, name); };

    // Element types and counts of the design.
    auto* list = dynamic_cast<wxListCtrl*>(field("element.list"));
    ASSERT_NE(list, nullptr);
    const wxString elements = Detail("project/element.list")->GetStringValue();
    ASSERT_FALSE(elements.empty());
    EXPECT_EQ(list->GetItemCount(), static_cast<int>(wxSplit(elements, ';').size()));
    EXPECT_EQ(list->GetItemText(0, 0) + ":" + list->GetItemText(0, 1), wxSplit(elements, ';')[0]);
    // The first row: element types, flow sheet and recovery rates side by side, the list seven
    // type names high.
    {
        wxWindow* types = list->GetParent();
        wxWindow* canvas = FindAll<DiagramCanvas>(page).front();
        wxWindow* recovery = field("recovery:0")->GetParent();
        const wxRect t = types->GetScreenRect(), c = canvas->GetScreenRect(), r = recovery->GetScreenRect();
        EXPECT_LE(t.GetRight(), c.GetLeft());
        EXPECT_LE(c.GetRight(), r.GetLeft());
        EXPECT_LT(r.GetTop(), c.GetBottom());
        EXPECT_LT(c.GetTop(), t.GetBottom());
        EXPECT_GE(list->GetSize().y, 7 * list->GetTextExtent("XXXX-XXXXXX-XXX").y);
    }

    // Each stream position shows the detail the flow sheet labels with it.
    struct Cell {
        const char* field;
        const char* key;
        int pass;
        int stream;
    };
    const Cell cells[] = {{"F1.1:flow", "pass/flow.feed.raw", 1, -1}, {"F1.1:tds", "stream/tds", 1, 1},
                          {"F1.1:ph", "stream/ph", 1, 1},             {"P1.1:flow", "pass/flow.perm", 1, -1},
                          {"P1.1:tds", "stream/tds", 1, 4},           {"P1.1:cond", "stream/cond", 1, 4},
                          {"C1.1:flow", "pass/flow.conc", 1, -1},     {"C1.1:tds", "stream/tds", 1, 3},
                          {"recovery:0", "pass/recovery.achieved", 1, -1}, {"recovery:4", "arrangement/recovery.rate", -1, -1}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.field);
        ASSERT_NE(field(c.field), nullptr);
        EXPECT_NEAR(Number(field(c.field)), Value(c.key, c.pass, c.stream), 0.0051);
    }
    EXPECT_NEAR(Number(field("pass/pressure.feed:1")), Value("pass/pressure.feed", 1), 0.0051); // kPa
    // One pass whose concentrate partly returns to its feed: the rows of the recirculation show,
    // those of blending, permeate recirculation and the second pass stay hidden.
    ASSERT_TRUE(Detail("pass/recirculation.conc.local", 1)->GetBoolValue());
    for (const char* shown : {"F1.2:flow", "C1.2:flow", "C1.3:flow"})
        EXPECT_TRUE(field(shown)->IsShownOnScreen()) << shown;
    EXPECT_NEAR(Number(field("C1.3:flow")), Value("pass/recirculation.conc.flow", 1), 0.0051);
    EXPECT_NEAR(Number(field("F1.2:tds")), Value("stream/tds", 1, 2), 0.0051);
    for (const char* hidden : {"P1.2:flow", "P1.3:flow", "P1.1:alternate:flow", "F2.1:flow"})
        EXPECT_FALSE(field(hidden)->IsShownOnScreen()) << hidden;
    EXPECT_EQ(FindByName(page, "canvas")->GetBestSize(), wxSize(300, 200));
    // Scaling of the concentrate: a saturation above 100 % and a positive index are marked, and the
    // details carry the mark.
    for (const char* key : {"stream/lsi", "stream/caso4", "stream/sio2"}) {
        wxWindow* f = field(wxString("scaling:1:") + key);
        ASSERT_NE(f, nullptr) << key;
        const double limit = std::string(key) == "stream/lsi" ? 0.0 : 100.0;
        EXPECT_EQ(Marked(f), Value(key, 1, 3) > limit) << key;
        EXPECT_EQ(Detail(key, 1, 3)->GetRangeFlag(), Marked(f) ? 1 : 0) << key;
    }
    EXPECT_TRUE(Screenshot("design-overview"));

    // Permeate blending and a second pass: the rows of their streams appear, the flow sheet widens.
    Select(PassPage(1));
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    Select(Overview());
    EXPECT_TRUE(field("F2.1:flow")->IsShownOnScreen());
    EXPECT_NEAR(Number(field("F2.1:flow")), Value("stream/flow", 2, 1), 0.0051);
    EXPECT_NEAR(Number(field("P2.1:tds")), Value("stream/tds", 2, 4), 0.0051);
    EXPECT_EQ(FindByName(page, "canvas")->GetBestSize(), wxSize(540, 200));
    EXPECT_TRUE(Screenshot("design-overview-two-passes"));

    // Units: pressures and flows follow the unit system and come back.
    const double flow = Number(field("F1.1:flow"));
    SwitchUnits("us");
    Select(Overview());
    EXPECT_NEAR(Number(field("F1.1:flow")), flow * 4.402868, 0.02); // gpm
    EXPECT_TRUE(Screenshot("design-overview-us"));
    SwitchUnits("iso");
    Select(Overview());
    EXPECT_NEAR(Number(field("F1.1:flow")), flow, 0.0051);

    // Saved, closed and opened again: the overview shows the same plant.
    const wxString permeateTds = Shown(field("P2.1:tds"));
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    Select(Overview());
    page = Overview();
    EXPECT_NEAR(Number(field("F1.1:flow")), flow, 0.0051);
    EXPECT_EQ(Shown(field("P2.1:tds")), permeateTds);
    EXPECT_TRUE(field("F2.1:flow")->IsShownOnScreen());
    ExpectNoHandlerErrors();
}

// The scaling of each pass's concentrate: two decimals; an index above 0 and a saturation above
// 100 % marked, also where the mark alone tells a figure shown as 0.00 or 100.00; the mark is what
// the detail's range flag then says, whatever the calculation left there. The box of pass 2 is
// hidden in a one-pass design, and its fields are filled and their flags written all the same.
TEST_F(RoDesignResults, OverviewScalingShowsAndMarksEachConcentrateFigure)
{
    NewDesign();
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    Select(Overview());
    auto* overview = dynamic_cast<DesignOverviewPanel*>(Overview());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->ScalingField(1, "stream/mgoh2"), nullptr);
    EXPECT_EQ(overview->ScalingField(2, "stream/sdsi"), nullptr);
    const struct {
        int pass;
        const char* key;
        double value;
        const char* shown;
        bool marked;
    } cases[] = {
        {1, "stream/lsi", 0.004, "0.00", true},        {1, "stream/lsi", 0.0, "0.00", false},
        {1, "stream/lsi", -0.5, "-0.50", false},       {1, "stream/sdsi", 0.25, "0.25", true},
        {1, "stream/ca3po42", 0.01, "0.01", true},     {1, "stream/caso4", 100.0, "100.00", false},
        {1, "stream/caso4", 100.004, "100.00", true},  {1, "stream/baso4", 250.5, "250.50", true},
        {1, "stream/caf2", 1234.5, "1234.50", true},   {1, "stream/sio2", 99.5, "99.50", false},
        {2, "stream/lsi", 0.004, "0.00", true},        {2, "stream/srso4", 100.004, "100.00", true},
        {2, "stream/mgoh2", 150.0, "150.00", true},    {2, "stream/mgoh2", 50.0, "50.00", false},
        {2, "stream/ca3po42", -1.0, "-1.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("pass %d %s = %g", c.pass, c.key, c.value).utf8_string());
        DetailData* detail = Detail(c.key, c.pass, 3);
        ASSERT_NE(detail, nullptr);
        const double before = detail->GetDoubleValue();
        detail->SetValue(c.value);
        detail->SetRangeFlag(c.marked ? 0 : 1);
        overview->TransferDetailsToWindow();
        VtTextCtrl* field = overview->ScalingField(c.pass, c.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->IsShownOnScreen(), c.pass == 1);
        EXPECT_EQ(Shown(field), c.shown);
        EXPECT_EQ(Marked(field), c.marked);
        EXPECT_EQ(detail->GetRangeFlag(), c.marked ? 1 : 0);
        detail->SetValue(before);
    }
    ExpectNoHandlerErrors();
}


// The overview shows the rows of the streams that the arrangement's options produce, and the
// second pass only with two passes; the options of pass 2 count only then.
TEST_F(RoDesignResults, OverviewShowsTheStreamRowsTheOptionsProduce)
{
    NewDesign();
    Select(Overview());
    auto* overview = dynamic_cast<DesignOverviewPanel*>(Overview());
    ASSERT_NE(overview, nullptr);
    const char* const rows[] = {"F1.2", "C1.2", "C1.3", "P1.1", "P1.1:alternate", "P1.2", "P1.3", "P1.3:alternate",
                                "F2.1", "F2.2", "C2.2", "C2.3", "P2.2", "P2.3"};
    const struct {
        const char* what;
        long passes;
        bool l1, b1, r1, i2, s2, b2, a2, l2;
        std::set<std::string> shown;
    } cases[] = {
        {"one pass; pass 2's interpass and split flags not read", 1, false, false, false, true, true, true, true, true,
         {"P1.1"}},
        {"two passes without options", 2, false, false, false, false, false, false, false, false, {"P1.1", "F2.1"}},
        {"interpass recirculation alone", 2, false, false, false, true, false, false, false, false,
         {"F1.2", "P1.1", "F2.1"}},
        {"split partial pass 2 that blends", 2, false, false, false, false, true, true, false, false,
         {"P1.1:alternate", "F2.1", "P2.2", "P2.3"}},
        {"split partial pass 2 with local recirculation", 2, false, false, false, false, true, true, false, true,
         {"P1.1:alternate", "F2.1", "F2.2", "C2.2", "C2.3", "P2.2", "P2.3"}},
        {"pass 1 blends and recirculates its permeate", 2, false, true, true, false, false, false, false, false,
         {"F1.2", "P1.1", "P1.2", "P1.3", "F2.1"}},
        {"pass 1 recirculates its permeate", 2, false, false, true, false, false, false, false, false,
         {"F1.2", "P1.1", "P1.2", "P1.3:alternate", "F2.1"}},
        {"pass 1 recirculates its concentrate", 1, true, false, false, false, false, false, false, false,
         {"F1.2", "C1.2", "C1.3", "P1.1"}},
        {"partial pass 2", 2, false, false, false, false, false, false, true, false, {"P1.1", "F2.1", "P2.3"}},
        {"pass 2 blends", 2, false, false, false, false, false, true, false, false,
         {"P1.1", "F2.1", "F2.2", "P2.2", "P2.3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Detail("arrangement/pass.count")->SetValue(c.passes);
        const std::pair<const char*, int> keys[] = {
            {"pass/recirculation.conc.local", 1}, {"pass/blending.perm", 1}, {"pass/recirculation.perm", 1},
            {"pass/recirculation.interpass", 2},  {"pass/split.partial", 2}, {"pass/blending.perm", 2},
            {"pass/partial", 2},                  {"pass/recirculation.conc.local", 2}};
        const bool on[] = {c.l1, c.b1, c.r1, c.i2, c.s2, c.b2, c.a2, c.l2};
        for (std::size_t k = 0; k < std::size(keys); ++k)
            Detail(keys[k].first, keys[k].second)->SetValue(on[k]);
        overview->TransferDetailsToWindow();
        for (const char* row : rows) {
            wxWindow* field = FindByName(Overview(), wxString(row) + ":flow");
            ASSERT_NE(field, nullptr) << row;
            EXPECT_EQ(field->IsShown() && field->GetParent()->IsShown(), c.shown.count(row) > 0) << row;
        }
        EXPECT_EQ(FindByName(Overview(), "canvas")->GetBestSize().x, c.passes > 1 ? 540 : 300);
    }
    ExpectNoHandlerErrors();
}


// The element list's count column is sized to the wider of its heading and its longest count, so
// that neither a short count cuts the heading nor a long count is cut by it; each row carries its
// position as its data.
TEST_F(RoDesignResults, ElementCountColumnIsAsWideAsItsHeadingAndItsWidestCount)
{
    NewDesign();
    Select(Overview());
    auto* overview = dynamic_cast<DesignOverviewPanel*>(Overview());
    ASSERT_NE(overview, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(FindByName(overview, "element.list"));
    ASSERT_NE(list, nullptr);
    const struct {
        const char* text;
        const char* widest; // the text the count column must hold whole
    } cases[] = {{"A:6;B:12", "Count"}, {"A:6;B:123456789012345678", "123456789012345678"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Detail("project/element.list")->SetValue(wxString(c.text));
        overview->TransferDetailsToWindow();
        ASSERT_EQ(list->GetItemCount(), 2);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(list->GetItemData(i), static_cast<wxUIntPtr>(i));
        EXPECT_EQ(list->GetItemText(1, 0), "B");
        EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent(c.widest).x);
        EXPECT_GE(list->GetColumnWidth(0), list->GetTextExtent("B").x);
    }
    ExpectNoHandlerErrors();
}

// The design's element list gives one row per entry between its separators, an empty one for two
// separators in a row and none for a separator at the end; the count is all after the first colon.
TEST_F(RoDesignResults, ElementListGivesOneRowPerEntryOfTheDesignsList)
{
    NewDesign();
    auto* overview = ShowOverview();
    ASSERT_NE(overview, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(FindByName(overview, "element.list"));
    ASSERT_NE(list, nullptr);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* text;
        Rows rows;
    } cases[] = {
        {"A:6;;B:12", {{"A", "6"}, {"", ""}, {"B", "12"}}},
        {"A:6;B:12;", {{"A", "6"}, {"B", "12"}}},
        {"A:1:2", {{"A", "1:2"}}},
        {"A", {{"A", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Detail("project/element.list")->SetValue(wxString(c.text));
        overview->TransferDetailsToWindow();
        EXPECT_EQ(list->GetColumnCount(), 2);
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(list->GetItemText(static_cast<long>(i), 0).utf8_string(), c.rows[i].first);
            EXPECT_EQ(list->GetItemText(static_cast<long>(i), 1).utf8_string(), c.rows[i].second);
            EXPECT_EQ(list->GetItemData(static_cast<long>(i)), static_cast<wxUIntPtr>(i));
        }
    }
    ExpectNoHandlerErrors();
}

// Each cell of the stream tables shows its own detail with two decimals and no grouping, marked
// only below 0 (after rounding up to the shown decimals), and hands the mark to the detail's range
// flag; the qualities that several positions share show alike, the second pass's table also while
// its box is hidden.
TEST_F(RoDesignResults, StreamTableCellsShowTheirDetailAndMarkOnlyWhatIsBelowZero)
{
    NewDesign();
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    auto* overview = ShowOverview();
    ASSERT_NE(overview, nullptr);
    const wxColour below(128, 192, 255);
    const struct {
        const char* key;
        int pass;
        int stream;
        double value;
        std::vector<const char*> fields;
        const char* shown; // nullptr: the text is not looked at
        bool marked;
    } cases[] = {
        {"pass/flow.feed.raw", 1, -1, 1234.5, {"F1.1:flow"}, "1234.50", false},
        {"pass/flow.conc.final", 1, -1, 2000000.0, {"C1.2:flow"}, "2000000.00", false},
        {"stream/tds", 1, 4, -0.01, {"P1.1:tds", "P1.3:alternate:tds", "P2.3:tds"}, "-0.01", true},
        {"stream/cond", 1, 3, -0.004, {"C1.1:cond", "C1.2:cond", "C1.3:cond"}, nullptr, false},
        {"stream/ph", 1, 2, 0.0, {"F1.2:ph"}, "0.00", false},
        {"stream/ph", 1, 0, 6.75, {"P1.3:ph"}, "6.75", false},
        {"stream/flow", 1, 5, 3.5, {"P1.1:alternate:flow"}, "3.50", false},
        {"stream/flow", 2, 1, 12.25, {"F2.1:flow"}, "12.25", false},
        {"pass/blending.perm.flow", 2, -1, -2.0, {"P2.3:flow"}, "-2.00", true},
        {"stream/tds", 2, 3, 777.0, {"C2.1:tds", "C2.2:tds", "C2.3:tds"}, "777.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString::Format("%s of pass %d, stream %d = %g", c.key, c.pass, c.stream, c.value).utf8_string());
        DetailData* detail = Detail(c.key, c.pass, c.stream);
        ASSERT_NE(detail, nullptr);
        const double before = detail->GetDoubleValue();
        detail->SetValue(c.value);
        detail->SetRangeFlag(c.marked ? 0 : -1);
        overview->TransferDetailsToWindow();
        for (const char* name : c.fields) {
            SCOPED_TRACE(name);
            wxWindow* field = FindByName(overview, name);
            ASSERT_NE(field, nullptr);
            if (c.shown) {
                EXPECT_EQ(Shown(field), c.shown);
            }
            EXPECT_EQ(field->GetBackgroundColour() == below, c.marked);
        }
        EXPECT_EQ(detail->GetRangeFlag(), c.marked ? -1 : 0);
        detail->SetValue(before);
        overview->TransferDetailsToWindow();
    }
    ExpectNoHandlerErrors();
}

// A change of language re-labels every translated text of the overview, in the tables of both
// passes, and the element list's headings; the unit of the recovery column, "pH" and the position
// names stay as written.
TEST_F(RoDesignResults, OverviewSpeaksTheNewLanguageInBothPassesAndKeepsItsFormulae)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    Select(Overview());
    const auto count = [&](const wxString& label) {
        int n = 0;
        for (wxStaticText* t : FindAll<wxStaticText>(Overview()))
            n += t->GetLabel() == label;
        for (wxStaticBox* b : FindAll<wxStaticBox>(Overview()))
            n += b->GetLabel() == label;
        return n;
    };
    const auto heading = [&](int column) {
        auto* list = dynamic_cast<wxListCtrl*>(FindByName(Overview(), "element.list"));
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        return list && list->GetColumn(column, item) ? item.GetText() : wxString("(none)");
    };
    const struct {
        const char* language;
        std::vector<std::pair<const char*, int>> labels; // text and how often the page shows it
        const char* type;
        const char* amount;
    } cases[] = {
        {"de_DE",
         {{"Ausbeuten", 1}, {"Durchgang 1", 2}, {"Durchgang 2", 2}, {"Hydraulische Ausbeute", 2}, {"Ausbeute", 3},
          {"Liste der Elementtypen", 1}, {"Zulaufdruck", 2}, {"Durchfluss", 2}, {"Leitfähigkeit", 2}, {"Zulauf", 2},
          {"Permeat", 2}, {"Konzentrat", 2}, {"Ausfällung (Konzentrat)", 2}, {"pH", 2}, {"[%]", 1}, {"F1.1", 1},
          {"C2.3", 1}, {"Recovery rates", 0}, {"Flow", 0}},
         "Typ", "Anzahl"},
        {"en_GB",
         {{"Recovery rates", 1}, {"Pass 1", 2}, {"Pass 2", 2}, {"Hydraulic recovery", 2}, {"Recovery", 3},
          {"List of element types", 1}, {"Feed pressure", 2}, {"Flow", 2}, {"Conductivity", 2}, {"Feed", 2},
          {"Permeate", 2}, {"Concentrate", 2}, {"Scaling (Concentrate)", 2}, {"Position", 2}, {"pH", 2}, {"[%]", 1},
          {"Ausbeuten", 0}},
         "Type", "Count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        Select(Overview());
        for (const auto& [label, times] : c.labels)
            EXPECT_EQ(count(wxString::FromUTF8(label)), times) << label;
        EXPECT_EQ(heading(0), wxString::FromUTF8(c.type));
        EXPECT_EQ(heading(1), wxString::FromUTF8(c.amount));
    }
    ExpectNoHandlerErrors();
}

// The unit labels of both passes, pressures and stream tables alike, name the display unit
// system's units in brackets, and follow a switch of the system there and back.
TEST_F(RoDesignResults, OverviewUnitLabelsOfBothPassesFollowTheUnitSystem)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    const auto count = [&](const wxString& label) {
        int n = 0;
        for (wxStaticText* t : FindAll<wxStaticText>(Overview()))
            n += t->GetLabel() == label;
        return n;
    };
    // Internal unit and how many labels of the page name it: the flow, TDS and conductivity of
    // each stream table, the feed and concentrate pressure of each pass.
    const std::pair<const char*, int> units[] = {{"m3/h", 2}, {"mg/l", 2}, {"uS/cm", 2}, {"kPa", 4}};
    std::map<std::string, wxString> international;
    for (const char* system : {"iso", "us", "iso"}) {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        Select(Overview());
        const std::string display = ModuleProject()->GetUnitSystemDisplay().utf8_string();
        for (const auto& [unit, times] : units) {
            const wxString label = wxString::FromUTF8(UnitSystemManager::GetUnit(unit, display, true));
            ASSERT_FALSE(label.empty()) << unit;
            EXPECT_TRUE(label.StartsWith("[") && label.EndsWith("]")) << label;
            EXPECT_EQ(count(label), times) << unit << " as " << label;
            if (std::string(system) == "iso") {
                international[unit] = label;
            } else if (std::string(unit) == "m3/h" || std::string(unit) == "kPa") {
                EXPECT_EQ(count(international[unit]), 0) << unit << " still as " << international[unit];
            }
        }
    }
    ExpectNoHandlerErrors();
}

// The pass pages hand their options to the overview's flow sheet as they are edited, so the
// overview, when chosen, draws the plant just calculated and shows its figures.
TEST_F(RoDesignResults, OverviewDrawsTheDesignJustCalculatedFromThePassPagesEdits)
{
    NewDesign();
    auto* overview = dynamic_cast<DesignOverviewPanel*>(Overview());
    ASSERT_NE(overview, nullptr);
    const ROOverviewDiagram* drawn = overview->GetDiagram();
    ASSERT_NE(drawn, nullptr);
    // The flow sheet draws the options the project's design holds.
    const auto expectInStep = [&](const char* step) {
        SCOPED_TRACE(step);
        const long passes = Detail("arrangement/pass.count")->GetLongValue();
        ASSERT_EQ(drawn->GetPassCount(), passes);
        const auto on = [&](const char* key, int pass) { return Detail(key, pass)->GetBoolValue(); };
        for (int pass = 1; pass <= passes; ++pass) {
            SCOPED_TRACE(pass);
            const ROPassFeatures& a = drawn->GetPass(pass);
            EXPECT_EQ(a.permeateBlending, on("pass/blending.perm", pass));
            EXPECT_EQ(a.permeateRecirculation, on("pass/recirculation.perm", pass));
            EXPECT_EQ(a.concentrateRecirculation, on("pass/recirculation.conc", pass));
            EXPECT_EQ(a.concentrateRecirculationLocal, on("pass/recirculation.conc.local", pass));
            EXPECT_EQ(a.partial, on("pass/partial", pass));
            EXPECT_EQ(a.splitPartial, on("pass/split.partial", pass));
            EXPECT_EQ(a.adjustPh, on("pass/adjust.ph", pass));
            EXPECT_EQ(a.chemical, Detail("pass/chemical", pass)->GetStringValue());
            if (pass == 2) {
                EXPECT_EQ(a.interPassRecirculation,
                          on("pass/recirculation.conc", 2) && on("pass/recirculation.interpass", 2));
            }
        }
    };
    expectInStep("new design");
    ASSERT_FALSE(drawn->GetPass(1).permeateBlending);

    // Edits on the page of pass 1, the overview not shown: its flow sheet already has them.
    wxWindow* pass1 = PassPage(1);
    SetChecked(FindById(pass1, 13302), true); // permeate blending
    ASSERT_TRUE(Detail("pass/blending.perm", 1)->GetBoolValue());
    EXPECT_TRUE(drawn->GetPass(1).permeateBlending);
    SetChecked(FindById(pass1, 13318), true); // pH adjustment
    TypeAndEnter(FindByName(pass1, "pass/ph.adjusted"), "6.5");
    ASSERT_TRUE(Detail("pass/adjust.ph", 1)->GetBoolValue());
    EXPECT_TRUE(drawn->GetPass(1).adjustPh);
    EXPECT_EQ(drawn->GetPass(1).chemical, Detail("pass/chemical", 1)->GetStringValue());
    EXPECT_FALSE(drawn->GetPass(1).chemical.empty());
    expectInStep("pass 1 blends and adjusts its pH");

    // A second pass, whose concentrate goes back into pass 1.
    SetChecked(FindById(pass1, 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    EXPECT_EQ(drawn->GetPassCount(), 2);
    // The local recirculation that the default configuration of pass 2 may give goes first.
    if (Detail("pass/recirculation.conc.local", 2)->GetBoolValue())
        SetChecked(FindById(PassPage(2), 13352), false);
    SetChecked(FindById(PassPage(2), 13328), true);
    ASSERT_TRUE(Detail("pass/recirculation.interpass", 2)->GetBoolValue());
    EXPECT_TRUE(drawn->GetPass(2).interPassRecirculation);
    expectInStep("second pass recirculating into the first");
    // pH adjustment switched off again on pass 1: no dosing point stays drawn.
    Select(PassPage(1));
    SetChecked(FindById(pass1, 13318), false);
    EXPECT_FALSE(drawn->GetPass(1).adjustPh);
    expectInStep("pH adjustment off");

    // Chosen, the overview shows the figures of that design and draws it as it was handed over.
    EnterRecovery("70");
    Select(Overview());
    expectInStep("overview shown");
    wxWindow* page = Overview();
    const auto field = [&](const wxString& name) { return FindByName(page, name); };
    EXPECT_NEAR(Number(field("P1.1:flow")), Value("pass/flow.perm", 1), 0.0051);
    EXPECT_NEAR(Number(field("C1.1:tds")), Value("stream/tds", 1, 3), 0.0051);
    EXPECT_NEAR(Number(field("F2.1:flow")), Value("stream/flow", 2, 1), 0.0051);
    EXPECT_NEAR(Number(field("recovery:0")), Value("pass/recovery.achieved", 1), 0.0051);
    EXPECT_TRUE(Screenshot("design-overview-handed-over"));

    // A recovery changed on pass 1: the overview chosen again shows the new calculation.
    const double before = Value("pass/flow.conc", 1);
    EnterRecovery("60");
    ASSERT_GT(std::fabs(Value("pass/flow.conc", 1) - before), 0.01);
    Select(Overview());
    EXPECT_NEAR(Number(field("C1.1:flow")), Value("pass/flow.conc", 1), 0.0051);
    EXPECT_NEAR(Number(field("F1.1:flow")), Value("pass/flow.feed.raw", 1), 0.0051);
    expectInStep("recovery changed");
    ExpectNoHandlerErrors();
}

TEST_F(RoDesignResults, CompositionOfEachPassShowsItsWatersElementsAndPower)
{
    // The page is known by its class name, as a panel, and can be made without a project.
    {
        const wxClassInfo* info = wxClassInfo::FindClass("RODesignComposition");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(wxString(info->GetBaseClassName1()), "wxPanel");
        std::unique_ptr<wxObject> empty(info->CreateObject());
        EXPECT_NE(wxDynamicCast(empty.get(), wxPanel), nullptr);
    }
    NewDesign();
    wxWindow* pass = PassPage(1);
    auto field = [&](const char* key, int stream) { return FindByName(pass, wxString::Format("%s@%d", key, stream)); };
    // Permeate (stream 5) with five decimals, concentrate (stream 3) with three.
    for (const char* key : {"stream/na.mgl", "stream/cl.mgl", "stream/hco3.mgl", "stream/sio2.mgl"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(field(key, 5), nullptr);
        EXPECT_NEAR(Number(field(key, 5)), Value(key, 1, 5), 0.0000051);
        EXPECT_NEAR(Number(field(key, 3)), Value(key, 1, 3), 0.00051);
        EXPECT_EQ(Shown(field(key, 5)).AfterFirst('.').length(), 5u);
    }
    EXPECT_NEAR(Number(field("stream/tds", 5)), Value("stream/tds", 1, 5), 0.00051);
    EXPECT_NEAR(Number(field("stream/ph", 3)), Value("stream/ph", 1, 3), 0.0051);
    EXPECT_FALSE(field("stream/cond25", 5)->IsShown());
    const double saturation = Value("stream/caso4", 1, 3);
    EXPECT_EQ(Marked(field("stream/caso4", 3)), saturation > 100.0);

    // Element details: one row per element position of the pass.
    auto* grid = dynamic_cast<wxGrid*>(FindById(pass, 13506));
    ASSERT_NE(grid, nullptr);
    // The table is filled when its tab is shown, as the user chooses it.
    auto* tabs = dynamic_cast<wxNotebook*>(grid->GetParent()->GetParent());
    ASSERT_NE(tabs, nullptr);
    tabs->SetSelection(static_cast<std::size_t>(tabs->FindPage(grid->GetParent())));
    Idle();
    long positions = 0;
    for (int s = 1; s <= Detail("pass/stage.count", 1)->GetLongValue(); ++s)
        positions += ModuleProject()->FindDetail("stage/element.count", 1, s, -1, -1)->GetLongValue();
    EXPECT_EQ(grid->GetNumberRows(), positions);
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(grid->GetCellValue(0, 2), ModuleProject()->FindDetail("element/element.type", 1, 1, 1, -1)->GetStringValue());
    double tds = 0.0;
    ASSERT_TRUE(grid->GetCellValue(0, 11).ToCDouble(&tds));
    EXPECT_NEAR(tds, ModuleProject()->FindDetail("stream/tds", 1, 1, 1, 2)->GetDoubleValue(), 0.0051);
    EXPECT_NEAR(Number(FindByName(pass, "project/power.total")), Value("project/power.total"), 0.0051);

    auto* book = dynamic_cast<wxNotebook*>(FindById(pass, 13501));
    ASSERT_NE(book, nullptr);
    // The results lie below the pass's parameters: scrolled into view as the engineer does.
    for (wxWindow* w = book->GetParent(); w; w = w->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            int x = 0;
            int y = 0;
            scrolled->GetViewStart(&x, &y);
            scrolled->Scroll(-1, 100000); // the results end the page
            Idle();
            break;
        }
    EXPECT_TRUE(Screenshot("design-composition-permeate"));
    book->SetSelection(1);
    Idle();
    EXPECT_TRUE(Screenshot("design-composition-concentrate"));
    book->SetSelection(2);
    Idle();
    EXPECT_TRUE(Screenshot("design-composition-elements"));
    book->SetSelection(0);

    // The calculated permeate goes to the water clipboard as a permeate water.
    WaterClipboard::PutLiquid(nullptr);
    Record().messages.clear();
    Click(FindById(pass, 13507));
    ASSERT_TRUE(WaterClipboard::LiquidAvailable());
    ASSERT_FALSE(Record().messages.empty());
    EXPECT_TRUE(Record().messages.back().Contains("Water analysis of permeate copied")) << Record().messages.back();
    // With a full second pass the permeate of pass 1 is no water of its own: its copy is refused.
    SetChecked(FindById(pass, 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    EXPECT_FALSE(dynamic_cast<wxButton*>(FindById(pass, 13507))->IsEnabled());
    EXPECT_TRUE(dynamic_cast<wxButton*>(FindById(pass, 13508))->IsEnabled());
    // A copy button that cannot copy shows its grey picture.
    for (int id : {13507, 13508}) {
        auto* copy = dynamic_cast<wxBitmapButton*>(FindById(pass, id));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->GetBitmapDisabled().IsOk()) << id;
        EXPECT_FALSE(copy->GetBitmapDisabled().IsSameAs(copy->GetBitmapLabel())) << id;
        // The grey picture is the graphics' own, pixel for pixel.
        const wxImage grey = ImageLoader::LoadPageBitmap("/icons/i16/wa-copy-grey.png").ConvertToImage();
        ASSERT_TRUE(grey.IsOk()) << "the graphics archive has no grey copy picture";
        const wxImage shown = copy->GetBitmapDisabled().ConvertToImage();
        ASSERT_EQ(shown.GetSize(), grey.GetSize()) << id;
        int differing = 0;
        for (int y = 0; y < grey.GetHeight(); ++y)
            for (int x = 0; x < grey.GetWidth(); ++x) {
                const int alpha = grey.HasAlpha() ? grey.GetAlpha(x, y) : 255;
                const int shownAlpha = shown.HasAlpha() ? shown.GetAlpha(x, y) : 255;
                if (alpha != shownAlpha || (alpha != 0 && (grey.GetRed(x, y) != shown.GetRed(x, y) ||
                                                           grey.GetGreen(x, y) != shown.GetGreen(x, y) ||
                                                           grey.GetBlue(x, y) != shown.GetBlue(x, y))))
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << id;
    }

    ExpectNoHandlerErrors();
}

// Each result field shows its value with its row's decimals and marks it as its kind says: a
// quantity below 0, an index or the phosphate index above 0 and a saturation above 100 %, each
// judged on the value rounded up to the field's decimals; an index of 0 is an empty field.
TEST_F(RoDesignResults, CompositionFieldsShowAndMarkTheirValuesByKind)
{
    NewDesign();
    wxWindow* pass = PassPage(1);
    auto* composition = dynamic_cast<StreamCompositionPanel*>(FindById(pass, 13501)->GetParent());
    ASSERT_NE(composition, nullptr);
    enum Mark { None, Above, Below };
    struct Case {
        const char* key;
        int stream;
        double value;
        const char* shown; // null: the text is not looked at
        Mark mark;
    };
    const Case cases[] = {
        {"stream/caso4", 3, 100.0, "100.00", None},
        {"stream/caso4", 3, 100.004, "100.00", Above},
        {"stream/caso4", 3, 99.996, "100.00", None},
        {"stream/caso4", 3, 0.0, "0.00", None},
        {"stream/lsi", 3, 0.0, "", None},
        {"stream/lsi", 3, 0.004, "0.00", Above},
        {"stream/lsi", 3, -0.5, "-0.50", None},
        {"stream/sdsi", 3, 0.0, "", None},
        {"stream/ca3po42", 3, 0.0, "0.00", None},
        {"stream/ca3po42", 3, 0.003, "0.00", Above},
        {"stream/na.mgl", 5, -0.00002, "-0.00002", Below},
        {"stream/na.mgl", 5, -0.000004, nullptr, None},
        {"stream/na.mgl", 5, 0.0, "0.00000", None},
        {"stream/na.mgl", 3, 0.0, "0.000", None},
        {"stream/na.mgl", 3, 0.0004, "0.000", None},
        {"stream/lsi.perm", 5, 0.0, "", None},
        {"stream/lsi.perm", 5, -0.3, "-0.3000", None},
        {"stream/ccpp.perm", 5, 0.0, "", None},
        {"stream/ph", 5, 7.123, "7.12", None},
        {"stream/tds", 5, -1.0, "-1.0000", Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "@" + std::to_string(c.stream) + " = " + std::to_string(c.value));
        DetailData* detail = Detail(c.key, 1, c.stream);
        ASSERT_NE(detail, nullptr);
        detail->SetValue(c.value);
        composition->TransferDetailsToWindow();
        VtTextCtrl* field = composition->Field(c.stream, c.key);
        ASSERT_NE(field, nullptr);
        if (c.shown) {
            EXPECT_EQ(Shown(field), c.shown);
        }
        const wxColour background = field->GetBackgroundColour();
        EXPECT_EQ(background == wxColour(255, 160, 144), c.mark == Above);
        EXPECT_EQ(background == wxColour(128, 192, 255), c.mark == Below);
        // The range flag the field found is written back into the detail.
        EXPECT_EQ(detail->GetRangeFlag(), c.mark == Above ? 1 : c.mark == Below ? -1 : 0);
    }
    ExpectNoHandlerErrors();
}

// The copy buttons are enabled where the pass's permeate or concentrate is a water of its own: the
// permeate of pass 1 only when a second pass takes no part of it in full, split or blended, the
// concentrate of pass 2 only when it is not led back into pass 1.
TEST_F(RoDesignResults, CopyButtonsFollowWhatTheArrangementDoesWithTheStreams)
{
    NewTwoPassDesignAsANewWindowShowsIt();
    const auto composition = [&](int pass) {
        return dynamic_cast<StreamCompositionPanel*>(FindById(PassPage(pass), 13501)->GetParent());
    };
    ASSERT_NE(composition(1), nullptr);
    ASSERT_NE(composition(2), nullptr);
    struct Case {
        const char* what;
        int page;
        long passes;
        bool partial, split, blending, interpass;
        bool permeate, concentrate; // enabled
    };
    const Case cases[] = {
        {"one pass", 1, 1, false, false, false, false, true, true},
        {"a full second pass", 1, 2, false, false, false, false, false, true},
        {"a partial second pass", 1, 2, true, false, false, false, true, true},
        {"a split partial second pass", 1, 2, true, true, false, false, false, true},
        {"a partial second pass with blending", 1, 2, true, false, true, false, false, true},
        {"pass 2 without interpass recirculation", 2, 2, false, false, false, false, true, true},
        {"pass 2 with interpass recirculation", 2, 2, false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Detail("arrangement/pass.count")->SetValue(c.passes);
        Detail("pass/partial", 2)->SetValue(c.partial);
        Detail("pass/split.partial", 2)->SetValue(c.split);
        Detail("pass/blending.perm", 2)->SetValue(c.blending);
        Detail("pass/recirculation.interpass", 2)->SetValue(c.interpass);
        StreamCompositionPanel* page = composition(c.page);
        page->TransferDetailsToWindow();
        EXPECT_EQ(page->GetCopyButton(true)->IsEnabled(), c.permeate);
        EXPECT_EQ(page->GetCopyButton(false)->IsEnabled(), c.concentrate);
    }
}

// A display unit system the unit manager does not know (a project file written by hand) cannot
// convert the element table's flows: the refresh fails to its caller, and the table keeps the
// rows and figures of the last refresh rather than show ISO figures as converted ones.
TEST_F(RoDesignResults, ElementTableKeepsItsRowsWhenItsValuesCannotBeConverted)
{
    NewDesign();
    wxGrid* grid = nullptr;
    StreamCompositionPanel* composition = ShownElementTable(grid);
    ASSERT_NE(composition, nullptr);
    const int rows = grid->GetNumberRows();
    ASSERT_GT(rows, 0);
    const wxString flow = grid->GetCellValue(0, 6);
    ASSERT_FALSE(flow.empty());

    const wxString system = ModuleProject()->GetUnitSystemDisplay();
    ModuleProject()->ChangeUnitSystemDisplay("no-such-system");
    EXPECT_THROW(composition->UpdateElementDetails(true), std::out_of_range);
    // No unit is named over figures that are not in it.
    EXPECT_EQ(composition->GetDetailLabels()[6], "Permeate\nFlow\n");
    EXPECT_EQ(composition->GetDetailLabels()[3], "Recovery\n[%]");
    ModuleProject()->ChangeUnitSystemDisplay(system);
    EXPECT_EQ(grid->GetNumberRows(), rows);
    EXPECT_EQ(grid->GetCellValue(0, 6), flow);
    composition->UpdateElementDetails(true);
    EXPECT_EQ(composition->GetDetailLabels()[6], "Permeate\nFlow\n[m3/h]");
}

// The element table lists the positions of the pass stage by stage: a stage without elements adds
// no row, a pass without stages none at all. Recovery and beta are shown as stored; a beta or flux
// cell is coloured only while its detail is flagged above its limit.
TEST_F(RoDesignResults, ElementTableListsEveryPositionStageByStageAndMarksItsLimits)
{
    NewDesign();
    wxGrid* grid = nullptr;
    StreamCompositionPanel* composition = ShownElementTable(grid);
    ASSERT_NE(composition, nullptr);
    // The tabs of the element table and of the power consumption.
    EXPECT_EQ(grid->GetParent()->GetId(), 13504);
    wxWindow* power = FindByName(PassPage(1), "project/power.total");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetParent()->GetParent()->GetId(), 13505);
    // The power consumption is the fourth tab of the notebook that holds the element table.
    auto* tabs = dynamic_cast<wxBookCtrlBase*>(grid->GetParent()->GetParent());
    ASSERT_NE(tabs, nullptr);
    ASSERT_GT(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetPage(3)->GetId(), 13505);
    const auto element = [&](const char* key, int stage, int position) {
        return ModuleProject()->FindDetail(key, 1, stage, position, -1);
    };
    const struct {
        std::vector<long> elements; // per stage
        const char* stageColumn;    // the stage of each row
        const char* elementColumn;  // the position of each row within its stage
    } arrangements[] = {
        {{6, 4}, "1111112222", "1234561234"},
        {{3, 0, 2}, "11133", "12312"},
        {{}, "", ""},
    };
    for (const auto& a : arrangements) {
        SCOPED_TRACE(std::string("stages: ") + a.stageColumn);
        Detail("pass/stage.count", 1)->SetValue(static_cast<long>(a.elements.size()));
        for (std::size_t s = 0; s < a.elements.size(); ++s)
            ModuleProject()->FindDetail("stage/element.count", 1, static_cast<int>(s) + 1, -1, -1)->SetValue(a.elements[s]);
        composition->UpdateElementDetails(true);
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(std::strlen(a.stageColumn)));
        ASSERT_EQ(grid->GetNumberCols(), 12);
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            EXPECT_EQ(grid->GetCellValue(r, 0), wxString(a.stageColumn[r])) << r;
            EXPECT_EQ(grid->GetCellValue(r, 1), wxString(a.elementColumn[r])) << r;
        }
    }

    Detail("pass/stage.count", 1)->SetValue(1L);
    ModuleProject()->FindDetail("stage/element.count", 1, 1, -1, -1)->SetValue(3L);
    element("element/recovery.rate", 1, 1)->SetValue(75.456);
    element("element/beta", 1, 1)->SetValue(1.234);
    element("element/element.type", 1, 2)->SetValue(wxString("Second type"));
    const wxColour high(255, 160, 144);
    const struct {
        int betaFlags[3];
        int fluxFlags[3];
    } marks[] = {{{1, -1, 0}, {0, 1, -1}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const auto& m : marks) {
        for (int e = 0; e < 3; ++e) {
            element("element/beta", 1, e + 1)->SetRangeFlag(m.betaFlags[e]);
            element("element/flux.perm", 1, e + 1)->SetRangeFlag(m.fluxFlags[e]);
        }
        composition->UpdateElementDetails(true);
        ASSERT_EQ(grid->GetNumberRows(), 3);
        for (int e = 0; e < 3; ++e) {
            EXPECT_EQ(grid->GetCellBackgroundColour(e, 4), m.betaFlags[e] > 0 ? high : *wxWHITE) << e;
            EXPECT_EQ(grid->GetCellBackgroundColour(e, 5), m.fluxFlags[e] > 0 ? high : *wxWHITE) << e;
        }
    }
    EXPECT_EQ(grid->GetCellValue(0, 3), "75.46");
    EXPECT_EQ(grid->GetCellValue(0, 4), "1.23");
    EXPECT_EQ(grid->GetCellValue(1, 2), "Second type");
    EXPECT_EQ(grid->GetCellValue(0, 2), element("element/element.type", 1, 1)->GetStringValue());
    ExpectNoHandlerErrors();
}

// At 1280 x 800 with the project window's panes shown, the result tabs of each pass are seen
// whole without scrolling sideways (their groups wrap), in either language and unit system,
// whether the second pass was added on the page or the design page opened with it.
TEST_F(RoDesignResults, ResultTabsOfEachPassAreSeenWholeWithoutScrollingSideways)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    const auto expectWhole = [&](const char* when, const char* picture) {
        for (int pass = 1; pass <= 2; ++pass) {
            Select(PassPage(pass));
            auto* tabs = dynamic_cast<wxNotebook*>(FindById(PassPage(pass), 13501));
            ASSERT_NE(tabs, nullptr);
            // The last column of the permeate summary and of the concentrate's saturations.
            const std::pair<int, const char*> fields[] = {{0, "stream/cond@5"},    {0, "stream/ri.perm@5"},
                                                          {0, "stream/ccpp.perm@5"}, {0, "stream/f.mgl@5"},
                                                          {1, "stream/ca3po42@3"},   {1, "stream/caf2@3"},
                                                          {1, "stream/as5.mgl@3"}};
            for (const auto& [tab, key] : fields) {
                SCOPED_TRACE(std::string(when) + ", pass " + std::to_string(pass) + ", " + key);
                tabs->SetSelection(static_cast<std::size_t>(tab));
                Idle();
                wxWindow* field = FindByName(PassPage(pass), key);
                ASSERT_NE(field, nullptr);
                ScrollIntoView(field);
                EXPECT_EQ(ClippedBy(field), "");
            }
            if (pass == 2 && picture) {
                ScrollIntoView(FindByName(PassPage(2), "stream/caf2@3"));
                EXPECT_TRUE(Screenshot(std::string(picture) + "-concentrate"));
            }
            tabs->SetSelection(0);
            Idle();
            if (pass == 2 && picture) {
                ScrollIntoView(FindByName(PassPage(2), "stream/ccpp.perm@5"));
                EXPECT_TRUE(Screenshot(picture));
            }
        }
    };
    expectWhole("second pass added", nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    expectWhole("reopened", nullptr);
    SwitchLanguage("de_DE");
    expectWhole("German", "design-composition-pass-2-de");
    SwitchLanguage("en_GB");
    expectWhole("English again", "design-composition-pass-2");
    SwitchUnits("us");
    expectWhole("US units", nullptr);
    SwitchUnits("iso");
    ExpectNoHandlerErrors();
}

// With the project tree and the plant pane shown, the overview of a two-pass design stands whole
// in the page's width: where the first row does not fit, the recovery rates go below it.
TEST_F(RoDesignResults, OverviewIsSeenWholeWithoutScrollingSideways)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    const auto expectWhole = [&](const char* when, const char* picture) {
        SCOPED_TRACE(when);
        Select(Overview());
        Idle();
        wxWindow* page = Overview();
        ASSERT_NE(page, nullptr);
        // A new window size or a plant pane shown or hidden reaches the page only when the
        // toolkit lays the window out.
        ASSERT_TRUE(LayOutTheBooksOf(page));
        EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
        const wxRect client(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
        // Every control shown on the page lies within its width (below it the page scrolls).
        std::string cut;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* child : w->GetChildren()) {
                if (!child->IsShown())
                    continue;
                const wxRect r = child->GetScreenRect();
                if (r.GetLeft() < client.GetLeft() || r.GetRight() > client.GetRight())
                    cut += (child->GetName() + " " + child->GetLabel()).utf8_string() + "; ";
                // A label is as wide as its text (a bold one measured in bold).
                if (auto* text = dynamic_cast<wxStaticText*>(child);
                    text && !text->GetLabel().Contains("\n") && r.width < text->GetTextExtent(text->GetLabel()).x)
                    cut += "narrow " + text->GetLabel().utf8_string() + "; ";
                walk(child);
            }
        };
        walk(page);
        EXPECT_EQ(cut, "");
        for (const char* name : {"recovery:4", "recovery:3", "canvas", "element.list"})
            EXPECT_NE(FindByName(page, name), nullptr) << name;
        if (picture) {
            EXPECT_TRUE(Screenshot(picture));
        }
    };
    // The boxes of the passes, each wider than half the page, stand one below the other; the
    // page is scrolled to them and, in German, to the note under them.
    const auto passBoxes = [&] {
        std::vector<wxWindow*> boxes;
        for (wxStaticBox* box : FindAll<wxStaticBox>(Overview()))
            if (box->GetLabel().EndsWith(" 1") || box->GetLabel().EndsWith(" 2"))
                boxes.push_back(box);
        return boxes;
    };
    const auto scrollTo = [&](wxWindow* window, const char* picture, int above) {
        auto* scrolled = dynamic_cast<wxScrollHelper*>(Overview());
        ASSERT_NE(scrolled, nullptr);
        scrolled->Scroll(0, 0);
        scrolled->Scroll(0, Overview()->ScreenToClient(window->GetScreenPosition()).y - above);
        Idle();
        EXPECT_TRUE(Screenshot(picture));
        scrolled->Scroll(0, 0);
    };
    expectWhole("second pass added", "overview-two-passes");
    ASSERT_EQ(passBoxes().size(), 2u);
    EXPECT_GE(passBoxes()[1]->GetScreenRect().GetTop(), passBoxes()[0]->GetScreenRect().GetBottom());
    scrollTo(passBoxes()[0], "overview-two-passes-boxes", 10);
    SwitchLanguage("de_DE");
    expectWhole("German", "overview-two-passes-de");
    // The water has no phosphate: the note on empty fields shows, broken into lines.
    wxWindow* note = FindByName(Overview(), "note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->IsShown());
    scrollTo(note, "overview-two-passes-de-note", 400);
    SwitchLanguage("en_GB");
    // A wider window without the plant pane gives the boxes room side by side; back at 1280 px
    // with the pane they stack again.
    wxWindow* frame = wxGetTopLevelParent(Overview());
    frame->SetSize(1600, 800);
    Command(Window(), 6150);
    Idle();
    expectWhole("wider window", "overview-two-passes-wide");
    EXPECT_GE(passBoxes()[1]->GetScreenRect().GetLeft(), passBoxes()[0]->GetScreenRect().GetRight());
    EXPECT_EQ(passBoxes()[1]->GetScreenRect().GetTop(), passBoxes()[0]->GetScreenRect().GetTop());
    frame->SetSize(1280, 800);
    Command(Window(), 6150);
    Idle();
    expectWhole("window back at 1280 px", nullptr);
    EXPECT_GE(passBoxes()[1]->GetScreenRect().GetTop(), passBoxes()[0]->GetScreenRect().GetBottom());
    SwitchUnits("us");
    expectWhole("US units", nullptr);
    SwitchUnits("iso");
    // One pass leaves the row narrower.
    SetChecked(FindById(PassPage(1), 13309), false);
    expectWhole("second pass removed", "overview-one-pass");
    ExpectNoHandlerErrors();
}

} // namespace
