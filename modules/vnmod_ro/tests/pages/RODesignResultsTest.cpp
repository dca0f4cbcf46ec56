// The results of a reverse-osmosis design as the engineer reads them on the design page: the
// overview of the plant, the stream compositions of each pass, and the comparison of stored runs
// with its spreadsheet export, driven through the page's own controls.

#include <pagesupport/GridDeletions.h>
#include <pagesupport/PageScenario.h>

#include <ModuleTestSupport.h>
#include <SamplingChecks.h>

#include "PageGeometry.h"

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vnbase/environment/UiHooks.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/charts/DiagramCanvas.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vncommon/report/ROOverviewDiagram.h>
#include <vndb/ProjectDatabase.h>
#include <vngui/membrane/DesignOverviewPanel.h>
#include <vngui/membrane/StreamCompositionPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <vngui/membrane/RunComparisonPage.h>

#include <wx/grid.h>
#include <wx/listctrl.h>
#include <cstring>
#include <memory>
#include <set>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <string>

namespace {

using namespace pagetest;
namespace fs = std::filesystem;

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Every cell of the first sheet of a workbook as "A1=value" lines, and the number format of each
// as "A1#format=id", read with the standard library of the script language only (the workbook is a
// zip of XML parts).
std::map<std::string, std::string> ReadWorkbook(const fs::path& file, const fs::path& folder)
{
    const fs::path script = folder / "cells.py";
    std::ofstream(script) << "import sys, zipfile, xml.etree.ElementTree as ET\n"
                             "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
                             "z = zipfile.ZipFile(sys.argv[1])\n"
                             "shared = []\n"
                             "if 'xl/sharedStrings.xml' in z.namelist():\n"
                             "    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):\n"
                             "        shared.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))\n"
                             "styles = ET.fromstring(z.read('xl/styles.xml'))\n"
                             "formats = [x.get('numFmtId', '0') for x in "
                             "styles.find('m:cellXfs', ns).findall('m:xf', ns)]\n"
                             "sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
                             "for c in sheet.iter('{%s}c' % ns['m']):\n"
                             "    print(c.get('r') + '#format=' + formats[int(c.get('s', '0'))])\n"
                             "    v = c.find('m:v', ns)\n"
                             "    if v is None: continue\n"
                             "    text = shared[int(v.text)] if c.get('t') == 's' else v.text\n"
                             "    print(c.get('r') + '=' + text.replace('\\n', ' '))\n";
    std::map<std::string, std::string> cells;
    std::string line;
    std::istringstream out(RunCommand("/usr/bin/python3 " + script.string() + " " + file.string() + " 2>&1"));
    while (std::getline(out, line)) {
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            cells[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return cells;
}

// The least width the grid keeps a column at, which the grid tells only itself and its heirs.
struct GridMinimum : wxGrid {
    static int Of(const wxGrid& grid, int col) { return (grid.*(&GridMinimum::GetColMinimalWidth))(col); }
};

class RoDesignResults : public PageScenario {
protected:
    RoDesignResults() : PageScenario("vnmod_ro")
    {
        m_folder = fs::temp_directory_path() / ("ro-design-results-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    ~RoDesignResults() override
    {
        ui::SetFileDialogHandler({});
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    DetailData* Detail(const char* key, int pass = -1, int stream = -1)
    {
        return ModuleProject()->FindDetail(key, pass, -1, -1, stream);
    }
    double Value(const char* key, int pass = -1, int stream = -1)
    {
        DetailData* d = Detail(key, pass, stream);
        return d ? d->GetDoubleValue() : std::nan("");
    }
    static double Number(wxWindow* field)
    {
        double value = std::nan("");
        wxString text = Shown(field);
        if (!text.ToCDouble(&value))
            ADD_FAILURE() << "not a number: " << text;
        return value;
    }
    static bool Marked(wxWindow* field) { return field->GetBackgroundColour() == wxColour(255, 160, 144); }

    // A new project with a brackish well water of 20 m3/h, showing its design page.
    void NewDesign()
    {
        NewProject("RO", "Brackish well");
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
        const std::map<std::string, const char*> ions = {{"na", "550"},  {"ca", "120"},  {"mg", "45"},
                                                         {"k", "10"},    {"cl", "780"},  {"so4", "320"},
                                                         {"hco3", "350"}, {"sio2", "20"}, {"no3", "10"}};
        for (const auto* rows : {&water->GetCationRows(), &water->GetAnionRows()})
            for (const auto& row : *rows)
                if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                    Choose(row.unit, "mg/l");
                    TypeAndEnter(row.input, it->second);
                }
        TypeAndEnter(FindById(water, 11219), "20");
        TypeAndEnter(FindById(water, 11222), "7.6");
        TypeAndEnter(FindByName(analysis, "flow.rate"), "20");
        ASSERT_TRUE(Choose(FindById(analysis, 12111), "Well water, SDI < 3"));
        ASSERT_NE(ChoosePage("Design"), nullptr);
        Command(Window(), 6150); // more room for the page
        ASSERT_GT(Value("pass/flow.perm", 1), 0.0);
    }

    // A new design with a second pass added, the plant overview pane shown again as a new window
    // has it.
    void NewTwoPassDesignAsANewWindowShowsIt()
    {
        NewDesign();
        Command(Window(), 6150);
        SetChecked(FindById(PassPage(1), 13309), true);
        ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    }

    wxNotebook* DesignBook() { return dynamic_cast<wxNotebook*>(FindById(CurrentPage(), 13101)); }
    wxWindow* PassPage(int pass) { return FindById(CurrentPage(), 13101 + pass); }
    wxWindow* Overview() { return FindById(CurrentPage(), 13104); }
    wxWindow* Comparison() { return FindById(CurrentPage(), 13105); }
    wxGrid* RunGrid() { return dynamic_cast<wxGrid*>(FindById(Comparison(), 13607)); }
    void Select(wxWindow* page)
    {
        wxNotebook* book = DesignBook();
        book->SetSelection(static_cast<std::size_t>(book->FindPage(page)));
        Idle();
    }
    wxString TabText(wxWindow* page)
    {
        wxNotebook* book = DesignBook();
        return book->GetPageText(static_cast<std::size_t>(book->FindPage(page)));
    }

    // The design's recovery typed on the page of pass 1; Enter recalculates.
    void EnterRecovery(const char* text)
    {
        Select(PassPage(1));
        TypeAndEnter(FindByName(PassPage(1), "pass/recovery.rate"), text);
    }
    // "Add to comparison list" on the page of pass 1, answered with a description.
    void AddRun(const wxString& description)
    {
        OnModalDialogs([description](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
                entry->SetValue(description);
            return wxID_OK;
        });
        Click(FindById(PassPage(1), 13409));
        OnModalDialogs({});
    }
    // The column of the grid whose label begins with the group and caption.
    int Column(const wxString& group, const wxString& caption)
    {
        wxGrid* grid = RunGrid();
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (grid->GetColLabelValue(c).StartsWith(group + "\n\n" + caption))
                return c;
        return -1;
    }

    // The composition of pass 1 with its element table (the grid), the table's tab chosen as the
    // user chooses it (the table is filled when it is shown); null when either is missing.
    StreamCompositionPanel* ShownElementTable(wxGrid*& grid)
    {
        grid = dynamic_cast<wxGrid*>(FindById(PassPage(1), 13506));
        auto* tabs = grid ? dynamic_cast<wxNotebook*>(grid->GetParent()->GetParent()) : nullptr;
        auto* composition = tabs ? dynamic_cast<StreamCompositionPanel*>(tabs->GetParent()) : nullptr;
        if (!composition)
            return nullptr;
        tabs->SetSelection(static_cast<std::size_t>(tabs->FindPage(grid->GetParent())));
        Idle();
        return composition;
    }

    // The first item of the attribute tree with the text, depth first.
    static wxTreeItemId FirstTreeItem(const wxTreeCtrl& tree, const wxString& text)
    {
        std::function<wxTreeItemId(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) {
            if (tree.GetItemText(item) == text)
                return item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie))
                if (const wxTreeItemId found = find(c); found.IsOk())
                    return found;
            return wxTreeItemId();
        };
        return find(tree.GetRootItem());
    }
    // A click on the item's check box in the attribute tree.
    static void Tick(wxTreeCtrl& tree, const wxTreeItemId& item, bool on)
    {
        wxCheckTreeCtrlEvent event(on ? wxEVT_CKTR_ITEM_SELECTED : wxEVT_CKTR_ITEM_UNSELECTED, 13602);
        event.SetItem(item);
        event.SetEventObject(&tree);
        tree.GetEventHandler()->ProcessEvent(event);
    }

    // Scrolls the page that holds the window so that the window stands near the top.
    static void ScrollIntoView(wxWindow* window)
    {
        for (wxWindow* w = window->GetParent(); w; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
                int x = 0;
                int y = 0;
                scrolled->GetViewStart(&x, &y);
                scrolled->Scroll(-1, y + scrolled->ScreenToClient(window->GetScreenPosition()).y - 20);
                Idle();
                return;
            }
    }

    void ExpectNoHandlerErrors()
    {
        for (const wxString& e : Record().handlerErrors)
            ADD_FAILURE() << "handler error: " << e;
        Record().handlerErrors.clear();
    }

    fs::path m_folder;
};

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

// The runs belong to the project: adding one is a change that closing asks about, saving keeps
// it, and the reopened project shows it with its own values; removing it is a change again.
TEST_F(RoDesignResults, StoredRunsAreSavedWithTheProjectAndShownAfterReopening)
{
    NewDesign();
    ASSERT_TRUE(Save());
    EnterRecovery("75");
    ASSERT_TRUE(Save());
    AddRun("Recovery 75 %");
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EnterRecovery("60");
    AddRun("");
    Record().Clear();
    const int id = ProjectId();
    ASSERT_TRUE(Close(wxYES)); // the save question, answered Yes
    EXPECT_FALSE(Record().messages.empty());
    ASSERT_NE(Open(id), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [2]");
    Select(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Recovery 75 %");
    EXPECT_EQ(grid->GetRowLabelValue(1), "Run 2");
    const int recovery = Column("Pass 1", "Recovery");
    ASSERT_GE(recovery, 0);
    EXPECT_EQ(grid->GetCellValue(0, recovery), "75.00");
    EXPECT_EQ(grid->GetCellValue(1, recovery), "60.00");
    // The stored runs' contents give every column its least width.
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        EXPECT_EQ(GridMinimum::Of(*grid, c), grid->GetColSize(c)) << grid->GetColLabelValue(c);
    // Opening and looking changes nothing; removing all runs is a change, and saved it stays.
    EXPECT_FALSE(Panel()->IsProjectChanged());
    Record().answer = wxYES;
    Click(FindById(Comparison(), wxID_CLEAR));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [0]");
    ExpectNoHandlerErrors();
}

TEST_F(RoDesignResults, RunsWithDifferentRecoveriesAreComparedExportedRevertedAndRemoved)
{
    NewDesign();
    EnterRecovery("75");
    ASSERT_NEAR(Value("pass/recovery.rate", 1), 75.0, 1e-9);
    AddRun("Recovery 75 %");
    EnterRecovery("40");
    ASSERT_NEAR(Value("pass/recovery.rate", 1), 40.0, 1e-9);
    AddRun("");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [2]");

    Select(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Recovery 75 %");
    EXPECT_EQ(grid->GetRowLabelValue(1), "Run 2"); // no description: numbered
    const int recovery = Column("Pass 1", "Recovery");
    const int permeate = Column("Pass 1", "Permeate flow");
    ASSERT_GE(recovery, 0);
    ASSERT_GE(permeate, 0);
    EXPECT_EQ(grid->GetCellValue(0, recovery), "75.00");
    EXPECT_EQ(grid->GetCellValue(1, recovery), "40.00");
    EXPECT_FALSE(grid->GetCellValue(0, permeate).empty());
    EXPECT_EQ(Column("Pass 2", "Recovery"), -1); // one-pass design: pass 2 not shown
    // Each run shows the messages of its own design: the lower recovery breaks a flow limit the
    // higher one does not.
    const int messages = Column("Project", "Messages");
    ASSERT_GE(messages, 0);
    EXPECT_EQ(grid->GetCellValue(0, messages), "Infos");
    EXPECT_EQ(grid->GetCellValue(1, messages), "Warnings");

    // A column chosen in the tree: a new column at the end; taken away again.
    auto* tree = dynamic_cast<wxTreeCtrl*>(FindById(Comparison(), 13602));
    ASSERT_NE(tree, nullptr);
    // Expand buttons and the lines that join the items, as on any platform.
    EXPECT_TRUE(tree->HasFlag(wxTR_HAS_BUTTONS));
    EXPECT_FALSE(tree->HasFlag(wxTR_NO_LINES));
    const int columns = grid->GetNumberCols();
    const wxTreeItemId stages = FirstTreeItem(*tree, "Stages");
    ASSERT_TRUE(stages.IsOk());
    const auto tick = [&](bool on) { Tick(*tree, stages, on); };
    tick(true);
    ASSERT_EQ(grid->GetNumberCols(), columns + 1);
    // Every column is sized to its contents, and that width becomes its least width.
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        EXPECT_EQ(GridMinimum::Of(*grid, c), grid->GetColSize(c)) << grid->GetColLabelValue(c);
    EXPECT_TRUE(grid->GetColLabelValue(columns).StartsWith("Pass 1\n\nStages"));
    EXPECT_EQ(grid->GetCellValue(0, columns), wxString::Format("%ld", Detail("pass/stage.count", 1)->GetLongValue()));
    tick(false);
    EXPECT_EQ(grid->GetNumberCols(), columns);
    EXPECT_GE(columns, 5);

    // The defaults of pass 2 add its columns (empty for these one-pass runs); those of pass 1 keep
    // the shown columns. The selection saved as the user's default is the one a new page starts with.
    Click(FindById(Comparison(), 13604));
    EXPECT_GE(Column("Pass 2", "Recovery"), 0);
    EXPECT_TRUE(grid->GetCellValue(0, Column("Pass 2", "Recovery")).empty());
    Record().messages.clear();
    tick(true);
    Click(FindById(Comparison(), wxID_SAVE));
    ASSERT_EQ(Record().messages.size(), 1u);
    std::string saved;
    ProjectDatabase::GetUserParameter("ro.comparison.default", saved, "");
    EXPECT_NE(saved.find("103;"), std::string::npos) << saved; // the stages of pass 1
    // Restoring the system default keeps the saved personal default.
    Record().answer = wxYES;
    Click(FindById(Comparison(), wxID_RESET));
    std::string kept;
    ProjectDatabase::GetUserParameter("ro.comparison.default", kept, "x");
    EXPECT_EQ(kept, saved);
    ProjectDatabase::SetUserParameter("ro.comparison.default", ""); // later pages start as shipped
    tick(false);

    // Sorting by recovery: the 40 % run first; a second click turns the order round.
    wxGridEvent sort(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, recovery);
    grid->GetEventHandler()->ProcessEvent(sort);
    EXPECT_EQ(grid->GetCellValue(0, recovery), "40.00");
    EXPECT_EQ(grid->GetRowLabelValue(0), "Run 2");
    grid->GetEventHandler()->ProcessEvent(sort);
    EXPECT_EQ(grid->GetCellValue(0, recovery), "75.00");
    grid->MakeCellVisible(0, recovery + 1);
    Idle();
    EXPECT_TRUE(Screenshot("design-comparison"));

    // The pointer over a row label: the run grid's own motion event, and the whole label of that
    // row's run as the tool tip; leaving the labels clears it.
    {
        auto* runGrid = dynamic_cast<RunComparisonGrid*>(grid);
        ASSERT_NE(runGrid, nullptr);
        wxWindow* labels = grid->GetGridRowLabelWindow();
        int motions = 0, leaves = 0;
        const auto countMotion = [&](wxCommandEvent& e) {
            EXPECT_EQ(e.GetId(), labels->GetId());
            ++motions;
            e.Skip();
        };
        const auto countLeave = [&](wxCommandEvent& e) {
            ++leaves;
            e.Skip();
        };
        labels->Bind(wxEVT_RCG_ROW_LABEL_MOTION, countMotion);
        labels->Bind(wxEVT_RCG_ROW_LABEL_LEAVE, countLeave);
        const wxRect row0 = grid->CellToRect(0, 0);
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(wxPoint(5, row0.GetTop() + row0.GetHeight() / 2));
        move.SetEventObject(labels);
        labels->GetEventHandler()->ProcessEvent(move);
        EXPECT_EQ(motions, 1);
        EXPECT_EQ(runGrid->GetHoverRow(), 0);
        EXPECT_EQ(labels->GetToolTipText(), grid->GetRowLabelValue(0));
        wxMouseEvent drag(wxEVT_MOTION);
        drag.SetLeftDown(true);
        drag.SetPosition(move.GetPosition());
        labels->GetEventHandler()->ProcessEvent(drag);
        EXPECT_EQ(motions, 1) << "a motion with a button pressed tells nothing";
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        labels->GetEventHandler()->ProcessEvent(leave);
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(runGrid->GetHoverRow(), -1);
        EXPECT_TRUE(labels->GetToolTipText().empty());
    }

    // The file proposed is named from the project's number and title, a slash made a space;
    // without either, from the project's id.
    {
        struct Case {
            const char* number;
            const char* title;
            wxString proposed;
        };
        const Case cases[] = {{"12/3", "Plant A", "12 3 Plant A.xlsx"},
                              {"", "", wxString::Format("ZuvuvuzProject%d.xlsx", ModuleProject()->GetProjectId())}};
        for (const Case& c : cases) {
            Detail("project/prj.no")->SetValue(wxString(c.number));
            Detail("project/prj.title")->SetValue(wxString(c.title));
            wxString offered;
            ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString& name,
                                         const wxString&, long) {
                offered = name;
                return wxString();
            });
            Click(FindById(Comparison(), 13605));
            EXPECT_EQ(offered, c.proposed) << c.number;
        }
    }

    // The export writes the shown values; the workbook read back holds them in stored order.
    const fs::path file = m_folder / "runs.xlsx";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString& name, const wxString&,
                                 long) {
        EXPECT_TRUE(name.EndsWith(".xlsx")) << name;
        return wxString(file.string());
    });
    Record().messages.clear();
    Click(FindById(Comparison(), 13605));
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    ASSERT_TRUE(fs::exists(file));
    const auto cells = ReadWorkbook(file, m_folder);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    // The header rows and the label column stay in view; column A is 24 characters wide, the
    // attribute columns 14; the header cells are grey, the run labels pale green.
    {
        const auto part = [&](const char* name) {
            return RunCommand("/usr/bin/python3 -c \"import sys, zipfile; "
                              "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())\" " +
                              file.string() + " " + name + " 2>&1");
        };
        const std::string sheet = part("xl/worksheets/sheet1.xml");
        EXPECT_NE(sheet.find("xSplit=\"1\""), std::string::npos) << sheet.substr(0, 600);
        EXPECT_NE(sheet.find("ySplit=\"4\""), std::string::npos) << sheet.substr(0, 600);
        EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"24."), std::string::npos) << sheet.substr(0, 600);
        EXPECT_NE(sheet.find("width=\"14."), std::string::npos) << sheet.substr(0, 600);
        const std::string styles = part("xl/styles.xml");
        EXPECT_NE(styles.find("FFDDDDDD"), std::string::npos);
        EXPECT_NE(styles.find("FFEEFFEE"), std::string::npos);
        EXPECT_NE(styles.find("style=\"medium\""), std::string::npos);
    }
    // The maker's logo of the installed style sheets heads the sheet.
    const std::string media = RunCommand("/usr/bin/python3 -c \"import sys, zipfile; print(' '.join(n for n in "
                                         "zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')))\" " +
                                         file.string() + " 2>&1");
    EXPECT_NE(media.find("xl/media/image1.png"), std::string::npos) << media;
    EXPECT_EQ(cells.at("A4"), "Description");
    EXPECT_EQ(cells.at("A5"), "Recovery 75 %");
    EXPECT_EQ(cells.at("A6"), "Run 2");
    const std::string column(1, static_cast<char>('B' + recovery));
    EXPECT_EQ(cells.at(column + "1"), "Pass 1");
    EXPECT_EQ(cells.at(column + "2"), "Recovery");
    EXPECT_NEAR(std::stod(cells.at(column + "5")), 75.0, 1e-9);
    EXPECT_NEAR(std::stod(cells.at(column + "6")), 40.0, 1e-9);
    // A figure is written in full, the run's own value in the display units, so that nothing
    // small is lost; its cell format, built-in "0.00", shows it as the grid does.
    auto* page = dynamic_cast<RunComparisonPage*>(Comparison());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(grid->GetRowLabelValue(0), "Recovery 75 %"); // row 0 after the second sort: run 0
    int figures = 0;
    int beyondTwoDecimals = 0;
    for (int c = 0; c < grid->GetNumberCols(); ++c) {
        const std::string cell = std::string(1, static_cast<char>('B' + c)) + "5";
        const wxString shown = grid->GetCellValue(0, c);
        SCOPED_TRACE(grid->GetColLabelValue(c).utf8_string());
        const DetailData* d = page->GetTable().GetCellDetail(0, c);
        if (!d) {
            EXPECT_EQ(cells.count(cell), 0u);
            continue;
        }
        ASSERT_TRUE(cells.count(cell));
        if (!d->IsDouble()) {
            EXPECT_EQ(wxString::FromUTF8(cells.at(cell)), shown);
            EXPECT_EQ(cells.at(cell + "#format"), "0") << "only figures carry a number format";
            continue;
        }
        const double full = d->GetUnit().empty()
                                ? d->GetDoubleValue()
                                : UnitSystemManager::FromISO(d->GetUnit().utf8_string(),
                                                             ModuleProject()->GetUnitSystemDisplay().utf8_string(),
                                                             d->GetDoubleValue());
        const double written = std::stod(cells.at(cell));
        EXPECT_DOUBLE_EQ(written, full) << cells.at(cell);
        EXPECT_EQ(cells.at(cell + "#format"), "2");
        EXPECT_EQ(wxString::Format("%.2f", written), shown);
        ++figures;
        if (std::fabs(written * 100.0 - std::round(written * 100.0)) > 1e-6)
            ++beyondTwoDecimals;
    }
    EXPECT_GT(figures, 3);
    EXPECT_GT(beyondTwoDecimals, 0) << "every figure was cut to the two decimals the cell shows";
    // The message summary is the run's own, in stored order.
    const std::string summary = std::string(1, static_cast<char>('B' + messages));
    EXPECT_EQ(cells.at(summary + "5"), "Infos");
    EXPECT_EQ(cells.at(summary + "6"), "Warnings");

    // A workbook that cannot be written is reported as a failure.
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return wxString((m_folder / "missing" / "runs.xlsx").string());
    });
    Record().messages.clear();
    Click(FindById(Comparison(), 13605));
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("could not")) << Record().messages[0];

    // The description of the second run edited through its row label's menu; the project keeps
    // it for a page built later. The command without that menu open names no run: its dialog
    // starts empty and changes nothing, whichever row is selected.
    grid->SelectRow(1); // "Run 2" after the second sort
    const wxString secondLabel = grid->GetRowLabelValue(1);
    std::vector<wxString> offered;
    OnModalDialogs([&](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog)) {
            offered.push_back(entry->GetValue());
            entry->SetValue("Recovery 40 %");
        }
        return wxID_OK;
    });
    wxCommandEvent edit(wxEVT_MENU, 13650);
    Comparison()->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(grid->GetRowLabelValue(1), secondLabel);
    wxGridEvent labelClick(grid->GetId(), wxEVT_GRID_LABEL_RIGHT_CLICK, grid, 1, -1);
    EXPECT_TRUE(ChooseFromPopupMenu(Comparison(), 13650, [&] { grid->GetEventHandler()->ProcessEvent(labelClick); }));
    OnModalDialogs({});
    EXPECT_EQ(offered, (std::vector<wxString>{wxString(), secondLabel}));
    EXPECT_EQ(grid->GetRowLabelValue(1), "Recovery 40 %");

    // Back to the 75 % run: the project takes that design again and the undo history says so.
    // The notice to the design page is queued on the comparison page itself and carries the
    // pass count from before the revert.
    std::vector<int> notices;
    Comparison()->Bind(
        wxEVT_BUTTON,
        [&](wxCommandEvent& event) {
            notices.push_back(event.GetInt());
            event.Skip();
        },
        13112);
    grid->SelectRow(0);
    Record().answer = wxYES;
    Click(FindById(Comparison(), wxID_REVERT));
    Idle();
    EXPECT_EQ(notices, std::vector<int>{1});
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 75.0, 1e-9);
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_NEAR(Number(FindByName(PassPage(1), "pass/recovery.rate")), 75.0, 1e-9);

    // The design page built again shows the stored runs with the edited description.
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    grid = RunGrid();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(1), "Recovery 40 %");
    EXPECT_EQ(grid->GetCellValue(1, Column("Pass 1", "Recovery")), "40.00");

    // Removing the selected run, then all runs.
    Select(Comparison());
    grid->SelectRow(0);
    Record().answer = wxYES;
    Click(FindById(Comparison(), wxID_REMOVE));
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Recovery 40 %");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [1]");
    Click(FindById(Comparison(), wxID_CLEAR));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [0]");
    ExpectNoHandlerErrors();
}

// A figure the design could not form is an empty cell in the grid and in the workbook, never a
// 0 that reads as a result; the run's other figures are written as usual.
TEST_F(RoDesignResults, NotComputableFigureIsAnEmptyCellInGridAndWorkbook)
{
    NewDesign();
    EnterRecovery("75");
    DetailData* lsi = Detail("stream/lsi", 1, 3);
    ASSERT_NE(lsi, nullptr);
    lsi->SetNotComputable();
    AddRun("No index");
    Select(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    const int column = Column("Pass 1", "Concentrate\nLSI");
    const int recovery = Column("Pass 1", "Recovery");
    ASSERT_GE(column, 0);
    ASSERT_GE(recovery, 0);
    EXPECT_EQ(grid->GetCellValue(0, column), "");
    EXPECT_EQ(grid->GetCellValue(0, recovery), "75.00");

    const fs::path file = m_folder / "not-computable.xlsx";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString(file.string()); });
    Record().messages.clear();
    Click(FindById(Comparison(), 13605));
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    const auto cells = ReadWorkbook(file, m_folder);
    ASSERT_FALSE(cells.empty()) << "the workbook could not be read";
    const std::string empty(1, static_cast<char>('B' + column));
    const std::string figure(1, static_cast<char>('B' + recovery));
    EXPECT_EQ(cells.count(empty + "5"), 0u) << cells.at(empty + "5");
    EXPECT_EQ(cells.count(empty + "5#format"), 0u) << "no cell is written at all";
    ASSERT_TRUE(cells.count(figure + "5"));
    EXPECT_NEAR(std::stod(cells.at(figure + "5")), 75.0, 1e-9);
    ExpectNoHandlerErrors();
}

// The reverse-osmosis grid fetches only stream, pass, project and arrangement attributes; one of a
// stage, which the closed-circuit grid shows per pass, has no cell here, whatever the catalogue holds.
TEST_F(RoDesignResults, AStageAttributeHasNoCellInTheReverseOsmosisGrid)
{
    struct Mend {
        ~Mend()
        {
            try {
                moduletest::ChangeMasterCatalogue("DELETE FROM cmp_attributes WHERE mtype = 'RO' AND attrid = 99998");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } mend;
    moduletest::ChangeMasterCatalogue(
        "INSERT INTO cmp_attributes (mtype, attrid, attrname, attrtype, attrunit, passid, streamid, seqno, nodeid, "
        "status, description) VALUES ('RO', 99998, 'stage/vessel.count', 'long', '', 1, -1, 99998, 4, 'D', "
        "'Stage vessels')");
    NewDesign();
    EnterRecovery("75");
    AddRun("Stage");
    Select(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    const int stage = Column("Pass 1", "Stage vessels");
    const int recovery = Column("Pass 1", "Recovery");
    ASSERT_GE(stage, 0);
    ASSERT_GE(recovery, 0);
    auto* page = dynamic_cast<RunComparisonPage*>(Comparison());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTable().GetCellDetail(0, stage), nullptr);
    EXPECT_EQ(grid->GetCellValue(0, stage), "");
    EXPECT_EQ(grid->GetCellValue(0, recovery), "75.00");
    ExpectNoHandlerErrors();
}

// Rebuilding the columns (a pass default, the default column order) leaves the rows sorted as they
// were: the sort marker follows the sorted attribute to its new column, and goes with it.
TEST_F(RoDesignResults, TheSortMarkerFollowsItsAttributeWhenTheColumnsAreRebuilt)
{
    NewDesign();
    EnterRecovery("75");
    AddRun("High");
    EnterRecovery("40");
    AddRun("Low");
    Select(Comparison());
    auto* grid = dynamic_cast<RunComparisonGrid*>(RunGrid());
    ASSERT_NE(grid, nullptr);
    auto* tree = dynamic_cast<wxTreeCtrl*>(FindById(Comparison(), 13602));
    ASSERT_NE(tree, nullptr);
    const wxTreeItemId stages = FirstTreeItem(*tree, "Stages");
    ASSERT_TRUE(stages.IsOk());
    Tick(*tree, stages, true); // the stages of pass 1, shown last
    const auto sortBy = [&](int column) {
        wxGridEvent sort(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, column);
        grid->GetEventHandler()->ProcessEvent(sort);
    };
    const int recovery = Column("Pass 1", "Recovery");
    ASSERT_LT(recovery, Column("Pass 1", "Stages"));
    sortBy(recovery);
    sortBy(recovery); // descending: the higher recovery first
    ASSERT_EQ(grid->GetRowLabelValue(0), "High");

    // In list order the stages stand before the recovery, which moves one column on.
    Click(FindById(Comparison(), 13606));
    ASSERT_EQ(Column("Pass 1", "Recovery"), recovery + 1);
    EXPECT_EQ(grid->GetSortColumn(), recovery + 1);
    EXPECT_FALSE(grid->IsSortAscending());
    EXPECT_EQ(grid->GetRowLabelValue(0), "High");
    Click(FindById(Comparison(), 13603)); // pass 1's defaults: the stages go, the recovery stays
    EXPECT_EQ(Column("Pass 1", "Stages"), -1);
    EXPECT_EQ(grid->GetSortColumn(), Column("Pass 1", "Recovery"));
    EXPECT_FALSE(grid->IsSortAscending());

    // Sorted by an attribute that a pass default takes away: no column is marked.
    Tick(*tree, stages, true);
    sortBy(Column("Pass 1", "Stages"));
    Click(FindById(Comparison(), 13603));
    EXPECT_EQ(grid->GetSortColumn(), -1);
    ExpectNoHandlerErrors();
}

// The row-label menu opens at the label clicked, wherever the grid stands in the page: the
// click's point in the grid, in the page's coordinates.
TEST_F(RoDesignResults, RowLabelMenuOpensAtTheClickedLabel)
{
    NewDesign();
    EnterRecovery("75");
    AddRun("Run");
    Select(Comparison());
    auto* page = dynamic_cast<RunComparisonPage*>(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->GetParent(), page); // the grid stands in a pane of its own
    for (const wxPoint click : {wxPoint(4, grid->GetColLabelSize() + 5), wxPoint(20, grid->GetColLabelSize() + 12)}) {
        const wxGridEvent labelClick(grid->GetId(), wxEVT_GRID_LABEL_RIGHT_CLICK, grid, 0, -1, click.x, click.y);
        EXPECT_EQ(page->RowMenuPosition(labelClick), page->ScreenToClient(grid->ClientToScreen(click)))
            << click.x << "," << click.y;
    }
}

// The table passes a deletion on to the grid only when rows or columns went, as the closed-circuit
// grid's table does: a deletion of none leaves the grid's labels as they were drawn.
TEST_F(RoDesignResults, ADeletionOfNothingLeavesTheRunGridAlone)
{
    NewDesign();
    EnterRecovery("75");
    AddRun("Run");
    Select(Comparison());
    wxGrid* grid = RunGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 1);
    pagetest::ExpectDeletionsOfNothingLeaveTheGridAlone(*grid);
    ExpectNoHandlerErrors();
}

// The page's commands stand in its static event table: the attribute selection's buttons and the
// tree's ticks, the run commands and the export. None is bound again at run time (it would run twice).
TEST_F(RoDesignResults, TheComparisonPageRoutesItsCommandsThroughItsEventTable)
{
    // The page is known by its class name, as a panel.
    const wxClassInfo* info = wxClassInfo::FindClass("RODesignComparison");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(wxString(info->GetBaseClassName1()), "wxPanel");
    NewDesign();
    Select(Comparison());
    using pagetest::TableRow;
    pagetest::ExpectEventTable(Comparison(),
                               {TableRow{wxEVT_BUTTON, {13603, 13604}, "OnSetDefaultSelection"},
                                TableRow{wxEVT_BUTTON, {wxID_SAVE}, "OnSaveUserDefault"},
                                TableRow{wxEVT_BUTTON, {wxID_RESET}, "OnRestoreSystemDefault"},
                                TableRow{wxEVT_BUTTON, {13606}, "OnRestoreColumnOrder"},
                                TableRow{wxEVT_CKTR_ITEM_SELECTED, {13602}, "OnAttributeChecked"},
                                TableRow{wxEVT_CKTR_ITEM_UNSELECTED, {13602}, "OnAttributeUnchecked"},
                                TableRow{wxEVT_BUTTON, {wxID_REVERT}, "OnRevertToSelectedRun"},
                                TableRow{wxEVT_BUTTON, {wxID_REMOVE}, "OnRemoveSelectedRuns"},
                                TableRow{wxEVT_BUTTON, {wxID_CLEAR}, "OnRemoveAllRuns"},
                                TableRow{wxEVT_GRID_LABEL_LEFT_CLICK, {wxID_ANY}, "OnColumnLabelClick"},
                                TableRow{wxEVT_GRID_LABEL_RIGHT_CLICK, {wxID_ANY}, "OnRowLabelRightClick"},
                                TableRow{wxEVT_MENU, {13650}, "OnEditDescription"},
                                TableRow{wxEVT_BUTTON, {13605}, "OnExportRuns"}});
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

class RoWaterClipboard : public RoDesignResults {
protected:
    DetailData* FeedDetail(const char* key) { return ModuleProject()->FindLiquidDetail(key, 1); }
};

TEST_F(RoWaterClipboard, CalculatedPermeateIsPastedAsFeedAndUnknownIonsBecomeSodiumChloride)
{
    NewDesign();
    const double sodium = Value("stream/na.mgl", 1, 5);
    const double permeateFlow = Value("stream/flow", 1, 5);
    ASSERT_GT(sodium, 0.0);
    Click(FindById(PassPage(1), 13507)); // the permeate of pass 1 to the clipboard
    ASSERT_TRUE(WaterClipboard::LiquidAvailable());

    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* feed = FindById(page, 10121);
    ASSERT_NE(feed, nullptr);
    // Answered No: the analysis stays.
    const double before = FeedDetail("liquid/na.mgl")->GetDoubleValue();
    Record().answer = wxNO;
    Click(FindById(feed, 12106));
    EXPECT_DOUBLE_EQ(FeedDetail("liquid/na.mgl")->GetDoubleValue(), before);
    // Answered Yes: the feed takes the permeate's composition.
    Record().answer = wxYES;
    Click(FindById(feed, 12106));
    EXPECT_NEAR(FeedDetail("liquid/na.mgl")->GetDoubleValue(), sodium, 1e-6 + 1e-6 * sodium);
    EXPECT_NEAR(FeedDetail("liquid/flow.rate")->GetDoubleValue(), permeateFlow, 1e-6);
    EXPECT_TRUE(Screenshot("water-analysis-pasted"));

    // An ion the calculation does not know travels as its sodium equivalent, and balancing is
    // switched on; the user is told both.
    FeedDetail("liquid/x1.name")->SetValue(wxString("Li"));
    FeedDetail("liquid/x1.meql")->SetValue(0.5);
    FeedDetail("liquid/x1.orig")->SetValue(3.47);
    // A named ion goes with its name even without an amount; the catalogue's placeholder names
    // of the others ("x2", "y2") are no ions.
    FeedDetail("liquid/y1.name")->SetValue(wxString("Iodide"));
    FeedDetail("liquid/y1.meql")->SetValue(0.0);
    FeedDetail("liquid/y1.orig")->SetValue(0.0);
    FeedDetail("liquid/x2.name")->SetValue(wxString("x2"));
    FeedDetail("liquid/balance.auto")->SetValue(false);
    const double sodiumMeql = FeedDetail("liquid/na.meql")->GetDoubleValue();
    Record().messages.clear();
    Click(FindById(feed, 12105));
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("copied")) << Record().messages[0];
    Record().messages.clear();
    Click(FindById(feed, 12106));
    ASSERT_FALSE(Record().messages.empty());
    const wxString told = Record().messages.back();
    EXPECT_TRUE(told.Contains("Automatic balancing")) << told;
    EXPECT_TRUE(told.Contains("\n\nLi, Iodide\n\n")) << told;
    EXPECT_TRUE(FeedDetail("liquid/x1.name")->GetStringValue().empty());
    EXPECT_TRUE(FeedDetail("liquid/y1.name")->GetStringValue().empty());
    EXPECT_EQ(FeedDetail("liquid/x2.name")->GetStringValue(), "x2");
    EXPECT_DOUBLE_EQ(FeedDetail("liquid/x1.meql")->GetDoubleValue(), 0.0);
    EXPECT_TRUE(FeedDetail("liquid/balance.auto")->GetBoolValue());
    EXPECT_GT(FeedDetail("liquid/na.meql")->GetDoubleValue(), sodiumMeql + 0.25);
    ExpectNoHandlerErrors();
}

// A copied permeate or concentrate is a water of its own: its type, the feed's country, sampled
// at the moment of the copy and not to be balanced on pH, whatever the clipboard held before.
TEST_F(RoWaterClipboard, CopiedStreamsAreTypedAndSampledWaterOfTheFeedsCountry)
{
    NewDesign();
    ModuleProject()->FindLiquidDetail("liquid/country", 0)->SetValue(wxString("AT"));
    struct Case {
        int button;
        const char* stream;
        const char* type;
    };
    const Case cases[] = {{13507, "permeate", "WT_PERMEATE"}, {13508, "concentrate", "WT_UNKNOWN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        // A stale water in the clipboard, differing in every one of the four details.
        LiquidData stale(ModuleProject()->GetLogger());
        DetailList& held = stale.GetDetails();
        held.LoadGroup("BASE", "liquid");
        held.TryGetDetail("liquid/water.type")->SetValue(wxString("WT_SEA"));
        held.TryGetDetail("liquid/country")->SetValue(wxString("FR"));
        held.TryGetDetail("liquid/balance.ph")->SetValue(true);
        if (DetailData* date = held.TryGetDetail("liquid/sampling.date"))
            date->SetValue(wxDateTime(1, wxDateTime::Jan, 2001));
        WaterClipboard::PutLiquid(&stale);

        const wxDateTime before = moduletest::MomentBefore();
        Click(FindById(PassPage(1), c.button));
        const wxDateTime after = moduletest::MomentAfter();
        LiquidData copied(ModuleProject()->GetLogger());
        copied.GetDetails().LoadGroup("BASE", "liquid");
        ASSERT_TRUE(WaterClipboard::GetLiquid(&copied));
        const DetailList& d = copied.GetDetails();
        EXPECT_EQ(d.TryGetDetail("liquid/water.type")->GetStringValue(), c.type);
        EXPECT_EQ(d.TryGetDetail("liquid/country")->GetStringValue(), "AT");
        EXPECT_FALSE(d.TryGetDetail("liquid/balance.ph")->GetBoolValue());
        EXPECT_TRUE(moduletest::SampledBetween(d, before, after));
    }
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

bool Shows(wxWindow* page, const wxString& text)
{
    for (wxControl* control : FindAll<wxControl>(page))
        if (control->GetLabel().StartsWith(text))
            return true;
    return false;
}

TEST_F(RoDesignResults, ResultTabsOfTheSampleFollowTheLanguageAndComeBack)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    Command(Window(), 6150);
    Select(Overview());
    const wxString flow = Shown(FindByName(Overview(), "F1.1:flow"));
    EXPECT_NEAR(Number(FindByName(Overview(), "F1.1:flow")), Value("pass/flow.feed.raw", 1), 0.0051);
    EXPECT_TRUE(Screenshot("design-overview-sample"));
    AddRun("Sample");
    Select(Comparison());
    ASSERT_EQ(RunGrid()->GetNumberRows(), 1);
    EXPECT_TRUE(Screenshot("design-comparison-sample"));

    // German: the tabs and their labels are translated at once, numbers take the comma.
    SwitchLanguage("de_DE");
    Select(Overview());
    EXPECT_EQ(TabText(Overview()), wxGetTranslation("Overview"));
    for (const char* text : {"Ausbeuten", "Liste der Elementtypen", "Zulaufdruck"})
        EXPECT_TRUE(Shows(Overview(), text)) << text;
    EXPECT_FALSE(Shows(Overview(), "Recovery rates"));
    // The rewritten tab counts again only once the runs change.
    EXPECT_EQ(TabText(Comparison()), wxGetTranslation("Run comparison"));
    EXPECT_TRUE(Screenshot("design-overview-de"));
    Select(Comparison());
    EXPECT_TRUE(Screenshot("design-comparison-de"));
    SwitchLanguage("en_GB");
    Select(Overview());
    EXPECT_TRUE(Shows(Overview(), "Recovery rates"));
    EXPECT_EQ(Shown(FindByName(Overview(), "F1.1:flow")), flow);
    EXPECT_EQ(TabText(Comparison()), "Run comparison");
    ExpectNoHandlerErrors();
}

// The run comparison's tab shows the number of stored runs whenever the runs change or a second
// pass is added; removing the second pass leaves it alone; a language switch writes the plain
// title until the next change. The description is asked on either pass page.
TEST_F(RoDesignResults, RunComparisonTabCountsTheRunsUntilItsTitleIsRewritten)
{
    NewDesign();
    EXPECT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [0]");
    auto addRun = [&](int pass, const wxString& description) {
        OnModalDialogs([&](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
                entry->SetValue(description);
            return wxID_OK;
        });
        Click(FindById(PassPage(pass), 13409));
        OnModalDialogs({});
    };
    addRun(1, "One pass");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [1]");

    SetChecked(FindById(PassPage(1), 13309), true); // add pass 2
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(DesignBook()->GetSelection(), 1);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [1]");
    addRun(2, "Two passes");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [2]");

    Select(PassPage(1));
    SetChecked(FindById(PassPage(1), 13309), false);
    ASSERT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [2]");

    SwitchLanguage("de_DE");
    EXPECT_EQ(TabText(Comparison()), wxGetTranslation("Run comparison"));
    SwitchLanguage("en_GB");
    EXPECT_EQ(TabText(Comparison()), "Run comparison");
    addRun(1, "Again");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [3]");

    // An undo on the pass-2 page back to one pass lays the pages anew: three tabs, the pass-1 tab
    // chosen, the run comparison without its count; a redo from pass 1 brings the pass-2 tab
    // back, still without the count, until the runs change.
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [3]");
    Click(FindById(PassPage(2), wxID_UNDO));
    Idle();
    ASSERT_EQ(DesignBook()->GetPageCount(), 3u);
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_EQ(TabText(Comparison()), "Run comparison");
    Click(FindById(PassPage(1), wxID_REDO));
    Idle();
    ASSERT_EQ(DesignBook()->GetPageCount(), 4u);
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_EQ(TabText(Comparison()), "Run comparison");
    addRun(1, "After redo");
    EXPECT_EQ(TabText(Comparison()), "Run comparison [4]");

    // An undo on the pass-1 page brings the pass-2 page, not on display, back at once: its
    // fields show the restored second pass before its tab is chosen.
    const auto fieldTexts = [](wxWindow* page) {
        std::vector<wxString> texts;
        for (wxTextCtrl* field : FindAll<wxTextCtrl>(page))
            texts.push_back(field->GetValue());
        return texts;
    };
    ASSERT_EQ(DesignBook()->GetSelection(), 0);
    const std::vector<wxString> pass2Before = fieldTexts(PassPage(2));
    TypeAndEnter(FindByName(PassPage(1), "pass/recovery.rate"), "60");
    ASSERT_NE(fieldTexts(PassPage(2)), pass2Before);
    Click(FindById(PassPage(1), wxID_UNDO));
    Idle();
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_EQ(fieldTexts(PassPage(2)), pass2Before);
    ExpectNoHandlerErrors();
}

// The run comparison tells the design page of a revert with the pass count from before it in
// the event's extra long value: the tabs are laid anew (the comparison's count dropped) only
// when the reverted design has another number of passes.
TEST_F(RoDesignResults, ARevertLaysTheTabsAnewOnlyForAnotherPassCount)
{
    NewDesign();
    AddRun("One pass");
    ASSERT_EQ(TabText(Comparison()), "Run comparison [1]");
    // The comparison's own revert button, back to a run of the same pass count: the notice it
    // sends carries that count, so the tabs stay as they are.
    Select(Comparison());
    RunGrid()->SelectRow(0);
    Record().answer = wxYES;
    Click(FindById(Comparison(), wxID_REVERT));
    Idle();
    EXPECT_EQ(DesignBook()->GetSelection(), 0);
    EXPECT_EQ(TabText(Comparison()), "Run comparison [1]");
    struct Case {
        long passesBefore;
        size_t tabs;
        const char* comparisonTab;
    };
    for (const Case& c : {Case{1, 3, "Run comparison [1]"}, Case{2, 3, "Run comparison"}}) {
        wxCommandEvent reverted(wxEVT_BUTTON, 13112);
        reverted.SetExtraLong(c.passesBefore);
        reverted.SetEventObject(Comparison());
        Comparison()->GetEventHandler()->AddPendingEvent(reverted);
        Idle();
        EXPECT_EQ(DesignBook()->GetPageCount(), c.tabs) << c.passesBefore;
        EXPECT_EQ(DesignBook()->GetSelection(), 0) << c.passesBefore;
        EXPECT_EQ(TabText(Comparison()), c.comparisonTab) << c.passesBefore;
    }
    ExpectNoHandlerErrors();
}

// A revert can be undone: the history names the run reverted to, a description longer than 30
// characters by its first 30 and "...", one of exactly 30 whole.
TEST_F(RoDesignResults, ARevertIsRecordedWithTheRunsDescriptionCutAfterThirtyCharacters)
{
    NewDesign();
    const wxString thirty = "Recovery 75 percent, one stage";     // 30 characters
    const wxString thirtyOne = "Recovery 75 percent, two stages"; // 31 characters
    ASSERT_EQ(thirty.length(), 30u);
    ASSERT_EQ(thirtyOne.length(), 31u);
    AddRun(thirty);
    AddRun(thirtyOne);
    struct Case {
        wxString description;
        wxString label;
    };
    const Case cases[] = {{thirty, "Reverted to comparison run: " + thirty},
                          {thirtyOne, "Reverted to comparison run: " + thirtyOne.Left(30) + "..."}};
    for (const Case& c : cases) {
        Select(Comparison());
        wxGrid* grid = RunGrid();
        ASSERT_NE(grid, nullptr);
        int row = -1;
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (grid->GetRowLabelValue(r) == c.description)
                row = r;
        ASSERT_GE(row, 0) << c.description;
        grid->ClearSelection();
        grid->SelectRow(row);
        Record().answer = wxYES;
        Click(FindById(Comparison(), wxID_REVERT));
        Idle();
        std::vector<wxString> rows;
        OnModalDialogs([&](wxDialog& dialog) {
            if (auto* list = dynamic_cast<wxListCtrl*>(FindById(&dialog, 13201)))
                for (long r = 0; r < list->GetItemCount(); ++r)
                    rows.push_back(list->GetItemText(r, 1));
            return wxID_CANCEL;
        });
        Click(FindById(PassPage(1), 13410));
        OnModalDialogs({});
        ASSERT_FALSE(rows.empty()) << c.description;
        EXPECT_EQ(rows.back(), c.label);
    }
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

TEST_F(RoDesignResults, SplitPartialSecondPassTakesThePermeateOfTheFirstElements)
{
    NewDesign();
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    auto* split = dynamic_cast<wxCheckBox*>(FindById(PassPage(2), 13338));
    ASSERT_NE(split, nullptr);
    EXPECT_FALSE(split->IsEnabled()); // a full pass has nothing to split
    const double full = Value("pass/flow.perm", 2);
    TypeAndEnter(FindByName(PassPage(2), "pass/flow.perm"), wxString::Format("%.2f", full - 1.0));
    ASSERT_TRUE(Detail("pass/blending.perm", 2)->GetBoolValue());
    ASSERT_TRUE(split->IsEnabled());

    SetChecked(split, true);
    EXPECT_TRUE(Detail("pass/split.partial", 1)->GetBoolValue());
    EXPECT_TRUE(Detail("pass/split.partial", 2)->GetBoolValue());
    // Pass 2 is laid out anew for the feed it now treats: the last entry of its history.
    wxString last;
    OnModalDialogs([&](wxDialog& dialog) {
        if (auto* rows = dynamic_cast<wxListCtrl*>(FindById(&dialog, 13201)); rows && rows->GetItemCount() > 0)
            last = rows->GetItemText(rows->GetItemCount() - 1, 1);
        return wxID_CANCEL;
    });
    Click(FindById(PassPage(2), 13410));
    OnModalDialogs({});
    EXPECT_EQ(last, "Pass 2: Restore default array");
    const double permeate = Value("pass/flow.perm", 2);
    EXPECT_GT(permeate, 0.0);
    EXPECT_DOUBLE_EQ(permeate, std::round(permeate)); // found element by element, whole m3/h
    EXPECT_TRUE(std::isfinite(Value("pass/blending.perm.flow", 2)));
    EXPECT_GE(Value("pass/blending.perm.flow", 2), 0.0);
    // The overview shows the split permeate of pass 1 and the part that bypasses pass 2.
    Select(Overview());
    EXPECT_TRUE(FindByName(Overview(), "P1.1:alternate:flow")->IsShownOnScreen());
    EXPECT_FALSE(FindByName(Overview(), "P1.1:flow")->IsShownOnScreen());
    EXPECT_TRUE(FindByName(Overview(), "P2.3:flow")->IsShownOnScreen());
    EXPECT_TRUE(Screenshot("design-overview-split-partial"));

    Select(PassPage(2));
    SetChecked(split, false);
    EXPECT_FALSE(Detail("pass/split.partial", 1)->GetBoolValue());
    EXPECT_FALSE(Detail("pass/split.partial", 2)->GetBoolValue());
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The permeate of a second pass holds the CO2 of the first and almost no bicarbonate. Its pH on
// the page is that of the CO2 itself, about 5, and its precipitation potential about the calcite
// that CO2 can take up; the summary shows what the design stored.
TEST_F(RoDesignResults, SecondPassPermeateShowsThePhAndPrecipitationPotentialOfItsCo2)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    Select(PassPage(2));
    auto* tabs = dynamic_cast<wxNotebook*>(FindById(PassPage(2), 13501));
    ASSERT_NE(tabs, nullptr);
    tabs->SetSelection(0);
    Idle();
    const auto shown = [&](const char* key) {
        wxWindow* field = FindByName(PassPage(2), wxString::Format("%s@5", key));
        EXPECT_NE(field, nullptr) << key;
        return field ? Number(field) : std::nan("");
    };
    struct Row {
        const char* key;
        double tolerance; // half a unit of the last decimal shown
    };
    for (const Row& row : {Row{"stream/ph", 0.0051}, Row{"stream/co2.mgl", 0.000051}, Row{"stream/hco3.mgl", 0.0000051},
                           Row{"stream/ccpp.perm", 0.000051}, Row{"stream/lsi.perm", 0.000051}}) {
        SCOPED_TRACE(row.key);
        EXPECT_NEAR(shown(row.key), Value(row.key, 2, 5), row.tolerance);
    }

    const double ph = shown("stream/ph");
    const double co2 = shown("stream/co2.mgl") / 44.01 / 1000.0;      // mol/l
    const double hco3 = shown("stream/hco3.mgl") / 61.02 / 1000.0;    // mol/l
    ASSERT_GT(co2, 1e-4);
    ASSERT_LT(hco3, 0.1 * co2);
    // K1 CO2 / HCO3, but never more acid than the CO2 alone, [H]^2 = K1 (CO2 - [H]), which it
    // is with this little bicarbonate; K1 of dilute water (pK1 6.381 at 20 degC, 6.352 at 25).
    const double celsius = Value("stream/temp", 2, 5);
    const double k1 = std::pow(10.0, -(6.381 - 0.0058 * (celsius - 20.0)));
    const double alone = 0.5 * (-k1 + std::sqrt(k1 * k1 + 4.0 * k1 * co2));
    const double hydrogen = std::min(k1 * co2 / hco3, alone);
    EXPECT_NEAR(ph, -std::log10(hydrogen), 0.04);
    EXPECT_GT(ph, 4.7);
    EXPECT_LT(ph, 5.5);
    // CaCO3 + CO2 + H2O -> Ca + 2 HCO3: one mmol of calcite (100.09 mg) per mmol of CO2, with
    // the 14 mg/l that water dissolves without CO2.
    const double ccpp = shown("stream/ccpp.perm");
    EXPECT_LT(ccpp, 0.0);
    EXPECT_GT(ccpp, -(co2 * 1000.0 * 100.09 + 14.0));
    EXPECT_LT(ccpp, -0.8 * co2 * 1000.0 * 100.09);
    EXPECT_LT(shown("stream/lsi.perm"), 0.0);
    ExpectNoHandlerErrors();
}

TEST_F(RoDesignResults, SecondBoosterStandsBehindTheFirstAndGoesWithItsStage)
{
    NewDesign();
    wxWindow* pass = PassPage(1);
    SetSpin(FindById(pass, 13301), 3);
    ASSERT_EQ(Detail("pass/stage.count", 1)->GetLongValue(), 3);
    auto* book = dynamic_cast<wxChoicebook*>(FindByName(pass, "erd"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(Choose(book->GetChoiceCtrl(), "Booster pump"));
    ASSERT_EQ(Detail("pass/erd.bp.stage", 1)->GetLongValue(), 2);
    auto* second = dynamic_cast<wxCheckBox*>(FindById(pass, 13344));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->IsEnabled());
    SetChecked(second, true);
    EXPECT_TRUE(Detail("pass/erd.bp2.use", 1)->GetBoolValue());
    EXPECT_EQ(Detail("pass/erd.bp2.stage", 1)->GetLongValue(), 3); // behind the first booster
    EXPECT_TRUE(FindByName(pass, "pass/erd.bp2.pressure")->IsEnabled());
    // The first booster can no longer move behind the second.
    EXPECT_FALSE(FindById(pass, 13342)->IsEnabled());
    TypeAndEnter(FindByName(pass, "pass/erd.bp2.pressure"), "300");
    EXPECT_NEAR(Value("pass/erd.bp2.pressure", 1), 300.0, 1e-9);
    EXPECT_GT(Value("project/power.total"), 0.0);
    ScrollIntoView(book);
    EXPECT_TRUE(Screenshot("design-second-booster"));
    // Two stages again: the second booster has no stage left and goes; the first stays.
    SetSpin(FindById(pass, 13301), 2);
    EXPECT_FALSE(Detail("pass/erd.bp2.use", 1)->GetBoolValue());
    EXPECT_EQ(Detail("pass/erd.type", 1)->GetStringValue(), "BP");
    EXPECT_FALSE(second->IsEnabled());
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

TEST_F(RoDesignResults, DesignGuidelinesOpenTheirSectionOfTheHelpBook)
{
    // The books the program installs hold the section in both languages.
    for (const char* language : {"en", "de"}) {
        const std::string book = std::string(VN_DIST_DIR) + "/locale/" + language + "/zuvuvuz6.htb";
        const std::string found = RunCommand(
            "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
            "print('design-guide' in z.read('ro-design.htm').decode('utf-8'))\" " + book + " 2>&1");
        EXPECT_EQ(found, "True\n") << language << ": " << found;
    }
    NewDesign();
    wxWindow* button = FindById(PassPage(1), 13412);
    ASSERT_NE(button, nullptr);
    Click(button);
    Idle();
    ExpectNoHandlerErrors();
    for (wxWindow* w : wxTopLevelWindows)
        if (w != Window() && w->IsShown() && dynamic_cast<wxFrame*>(w) && w->GetParent() == nullptr &&
            w->GetName().Contains("Help"))
            w->Close(true);
}

} // namespace

namespace {

TEST_F(RoDesignResults, ElementTypeIsPickedFromTheCatalogueListWithItsData)
{
    NewDesign();
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetColumnCount(), 6);
    const wxString before = combo->GetValue();
    EXPECT_EQ(before, ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue());
    long index = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i) == before)
            index = i;
    ASSERT_GE(index, 0);
    // The diameter column shows the element's size in mm.
    double diameter = 0.0;
    EXPECT_TRUE(list->GetItemText(index, 2).ToCDouble(&diameter));
    EXPECT_GT(diameter, 50.0);
    double spacer = 0.0;
    EXPECT_TRUE(list->GetItemText(index, 3).ToCDouble(&spacer));
    EXPECT_GT(spacer, 0.3); // a feed spacer of well under a few millimetres
    EXPECT_LT(spacer, 3.0);

    // The arrow keys in the field step through the catalogue; each step is a new design.
    const long next = index + 1 < list->GetItemCount() ? index + 1 : index - 1;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = next > index ? WXK_DOWN : WXK_UP;
    combo->GetPopupControl()->OnComboKeyEvent(key);
    Idle();
    EXPECT_EQ(combo->GetValue(), list->GetItemText(next));
    EXPECT_EQ(ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue(), list->GetItemText(next));
    EXPECT_GT(Value("pass/flow.perm", 1), 0.0);
    combo->Popup();
    Idle();
    if (wxWindow* popup = combo->GetPopupWindow()) {
        EXPECT_TRUE(Screenshot(popup, "membrane-element-list"));
    }
    combo->Dismiss();
    ExpectNoHandlerErrors();
}

// An arrow key at either end of a stage's element list moves no row: the stage keeps its edited
// element data, nothing is calculated again and the project stays unchanged.
TEST_F(RoDesignResults, ArrowKeyAtEitherEndOfTheElementListChangesNothing)
{
    NewDesign();
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListView*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemCount(), 1);
    const long last = list->GetItemCount() - 1;
    // The steps the "Undo history" dialog lists.
    const auto historySteps = [this] {
        long rows = -1;
        OnModalDialogs([&](wxDialog& dialog) {
            if (auto* steps = dynamic_cast<wxListCtrl*>(FindById(&dialog, 13201)))
                rows = steps->GetItemCount();
            return wxID_CANCEL;
        });
        Click(FindById(PassPage(1), 13410));
        OnModalDialogs({});
        return rows;
    };
    for (const auto& [row, code] : {std::pair{0L, int(WXK_UP)}, std::pair{last, int(WXK_DOWN)}}) {
        SCOPED_TRACE(row);
        // The end row picked as a click picks it.
        const wxString end = list->GetItemText(row);
        combo->GetPopupControl()->SetStringValue(end);
        combo->SetValue(end);
        wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
        picked.SetEventObject(combo);
        picked.SetString(end);
        combo->GetEventHandler()->ProcessEvent(picked);
        Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue(), end);
        // The stage's element data as the user edited them, a saved project.
        DetailData* area = ModuleProject()->FindDetail("element/nom.membrane.area", 1, 1, 1, -1);
        ASSERT_NE(area, nullptr);
        area->SetValue(12.345);
        ModuleProject()->SetChanged(false);
        const double permeate = Value("pass/flow.perm", 1);
        const long steps = historySteps();
        ASSERT_GT(steps, 0);

        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        combo->GetPopupControl()->OnComboKeyEvent(key);
        Idle();
        EXPECT_EQ(combo->GetValue(), end);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("element/nom.membrane.area", 1, 1, 1, -1)->GetDoubleValue(), 12.345);
        EXPECT_FALSE(ModuleProject()->GetChanged());
        EXPECT_EQ(Value("pass/flow.perm", 1), permeate);
        EXPECT_EQ(historySteps(), steps);
    }
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The stages' element lists show the catalogue as it is: an element's remark and an element name
// the catalogue maps to another, changed in the catalogue, are shown once the design page is built
// again.
TEST_F(RoDesignResults, ElementListsShowAChangedCatalogue)
{
    NewDesign();
    const wxString stored = ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue();
    const wxString other = stored == "BW element 8-440" ? "BW element 8-400" : "BW element 8-440";
    const auto list = [&] {
        auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
        return combo ? dynamic_cast<wxListCtrl*>(combo->GetPopupControl()->GetControl()) : nullptr;
    };
    const auto remark = [&](const wxString& element) {
        const long row = list() ? list()->FindItem(-1, element) : -1;
        return row < 0 ? wxString("(none)") : list()->GetItemText(row, 5);
    };
    const wxString remarkBefore = remark(other);
    ASSERT_NE(remarkBefore, "(none)");
    ASSERT_NE(remarkBefore, "Changed remark");
    // The catalogue is mended however the test ends, so that the tests after it read it as installed.
    struct Mend {
        std::string remark;
        std::string element;
        ~Mend()
        {
            try {
                moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '" + remark +
                                                  "' WHERE mtype = 'RO' AND vname = 'element.comment' AND resin = '" +
                                                  element + "'");
                moduletest::ChangeMasterCatalogue("DELETE FROM membrane_element_mapping WHERE mtype = 'RO' AND element = 'RO test old name'");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } mend{remarkBefore.utf8_string(), other.utf8_string()};
    moduletest::ChangeMasterCatalogue(
        "UPDATE settings SET vdefault = 'Changed remark' WHERE mtype = 'RO' AND vname = 'element.comment' AND resin = '" +
        other.utf8_string() + "'");
    moduletest::ChangeMasterCatalogue("INSERT INTO membrane_element_mapping (mtype, element, mapping) VALUES ('RO', "
                                      "'RO test old name', '" + other.utf8_string() + "')");
    ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->SetValue(wxString("RO test old name"));
    ChoosePage("Water analysis");
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(remark(other), "Changed remark");
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(PassPage(1), 13461));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetValue(), other);
    ExpectNoHandlerErrors();
}

// The stage table's controls: bold stage buttons, an element list that is read from the
// catalogue again whenever it drops down, a greyed picture for a disabled "Add to comparison
// list", and the tips of the text buttons translated with the page.
// A catalogue whose comparison attributes or attribute tree cannot be read is reported when the
// design page builds its comparison page, instead of a comparison page that opens without
// attributes or without a tree as if the catalogue held none; with the catalogue readable again
// the page has both.
TEST_F(RoDesignResults, ComparisonPageReportsACatalogueItCannotRead)
{
    NewDesign();
    struct Case {
        const char* what;
        const char* spoil;
        const char* mend;
    };
    const Case cases[] = {
        {"attributes",
         "INSERT INTO cmp_attributes (mtype, attrid, attrname, attrtype, attrunit, passid, streamid, seqno, nodeid, "
         "status, description) VALUES ('RO', 99999, 'pass/flow.feed', 'double', 'm3/h', 'first', 0, 99999, 2, 'D', "
         "'Unreadable')",
         "DELETE FROM cmp_attributes WHERE mtype = 'RO' AND attrid = 99999"},
        {"tree",
         "INSERT INTO cmp_attributetree (mtype, nodeid, parentid, nodelevel, haschildren, description) VALUES ('RO', "
         "99999, 1, 'deep', 0, 'Unreadable')",
         "DELETE FROM cmp_attributetree WHERE mtype = 'RO' AND nodeid = 99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The catalogue is mended however the case ends, so that the tests after it read it whole.
            struct Mend {
                const char* statement;
                ~Mend()
                {
                    try {
                        moduletest::ChangeMasterCatalogue(statement);
                    } catch (const std::exception& e) {
                        ADD_FAILURE() << e.what();
                    }
                }
            } mend{c.mend};
            moduletest::ChangeMasterCatalogue(c.spoil);
            ChoosePage("Water analysis");
            Record().Clear();
            ChoosePage("Design");
            // The read's own error reaches the user, and no comparison page stands without what
            // it could not read.
            bool reported = !Record().handlerErrors.empty();
            for (const wxString& m : Record().messages)
                reported = reported || m.Contains("Exception occurred");
            EXPECT_TRUE(reported) << "nothing reported";
            EXPECT_EQ(Comparison(), nullptr);
            Record().handlerErrors.clear();
        }
        ChoosePage("Water analysis");
        ASSERT_NE(ChoosePage("Design"), nullptr);
        auto* tree = dynamic_cast<wxTreeCtrl*>(FindById(Comparison(), 13602));
        ASSERT_NE(tree, nullptr);
        EXPECT_GT(tree->GetCount(), 1u);
        ASSERT_NE(RunGrid(), nullptr);
        EXPECT_GT(RunGrid()->GetNumberCols(), 0);
        ExpectNoHandlerErrors();
    }
}

TEST_F(RoDesignResults, StageTableButtonsAndElementListsFollowThePageAndTheCatalogue)
{
    NewDesign();
    wxWindow* pass = PassPage(1);
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(FindById(pass, 13450 + s)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << s;
    auto* add = dynamic_cast<wxBitmapButton*>(FindById(pass, 13409));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->GetBitmapDisabled().IsOk());
    // Undo and redo show the archive's arrows, grey while there is nothing to undo or redo.
    const auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        std::string out;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                out += image.HasAlpha() && image.GetAlpha(x, y) < 128
                           ? std::string(".")
                           : wxString::Format("%02x%02x%02x", image.GetRed(x, y), image.GetGreen(x, y),
                                              image.GetBlue(x, y)).ToStdString();
        return out;
    };
    for (const auto& [id, picture] : {std::pair{wxID_UNDO, "undo"}, std::pair{wxID_REDO, "redo"}}) {
        SCOPED_TRACE(picture);
        auto* button = dynamic_cast<wxBitmapButton*>(FindById(pass, id));
        ASSERT_NE(button, nullptr);
        const wxBitmap normal = ImageLoader::LoadBitmapResource(wxString("/icons/i16/") + picture + ".png");
        const wxBitmap grey = ImageLoader::LoadBitmapResource(wxString("/icons/i16/") + picture + "_dis.png");
        ASSERT_TRUE(normal.IsOk());
        ASSERT_TRUE(grey.IsOk());
        EXPECT_EQ(pixels(button->GetBitmapLabel()), pixels(normal));
        ASSERT_TRUE(button->GetBitmapDisabled().IsOk());
        const std::string disabled = pixels(button->GetBitmapDisabled());
        EXPECT_EQ(disabled, pixels(grey));
        EXPECT_NE(disabled, pixels(normal));
        const wxImage image = button->GetBitmapDisabled().ConvertToImage();
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!image.HasAlpha() || image.GetAlpha(x, y) >= 128) {
                    ASSERT_TRUE(image.GetRed(x, y) == image.GetGreen(x, y) && image.GetGreen(x, y) == image.GetBlue(x, y))
                        << x << "," << y;
                }
    }
    // The XPM pictures of the bar are the archive's own, not the toolkit's stock ones.
    const auto drawn = [](const wxImage& image) {
        std::string out;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                out += image.IsTransparent(x, y)
                           ? std::string(".")
                           : wxString::Format("%02x%02x%02x", image.GetRed(x, y), image.GetGreen(x, y),
                                              image.GetBlue(x, y)).ToStdString();
        return out;
    };
    for (const auto& [id, picture] : {std::pair{13409, "list-add"}, std::pair{13410, "list"},
                                      std::pair{13411, "delete"}, std::pair{13412, "help"}}) {
        SCOPED_TRACE(picture);
        auto* button = dynamic_cast<wxBitmapButton*>(FindById(pass, id));
        ASSERT_NE(button, nullptr);
        wxImage archived;
        ASSERT_TRUE(ImageLoader::LoadImageResource(archived, wxString("/icons/i16/") + picture + ".xpm",
                                                   wxBITMAP_TYPE_XPM));
        EXPECT_EQ(archived.GetWidth(), 16);
        EXPECT_EQ(archived.GetHeight(), 16);
        EXPECT_EQ(drawn(button->GetBitmapLabel().ConvertToImage()), drawn(archived));
    }

    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(pass, 13461));
    ASSERT_NE(combo, nullptr);
    auto* list = dynamic_cast<wxListCtrl*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    const int rows = list->GetItemCount();
    ASSERT_GT(rows, 0);
    list->DeleteAllItems();
    wxCommandEvent dropDown(wxEVT_COMBOBOX_DROPDOWN, combo->GetId());
    dropDown.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(dropDown);
    EXPECT_EQ(list->GetItemCount(), rows);
    EXPECT_EQ(combo->GetValue(), ModuleProject()->FindDetail("stage/element.type", 1, 1, -1, -1)->GetStringValue());
    // The field is as wide as the list's element-type column beside its button, and drops down
    // at least 300 pixels wide.
    EXPECT_EQ(combo->GetMinSize().x, list->GetColumnWidth(0) + combo->GetButtonSize().x);
    EXPECT_GE(combo->GetSize().x, combo->GetMinSize().x);
    EXPECT_GE(list->GetSize().x, 300);
    ScrollIntoView(combo);
    EXPECT_TRUE(Screenshot("design-stage-table"));

    SwitchLanguage("de_DE");
    EXPECT_EQ(FindById(PassPage(1), wxID_REVERT)->GetToolTipText(), wxGetTranslation("Reset to default configuration"));
    EXPECT_EQ(FindById(PassPage(1), wxID_RESET)->GetToolTipText(), wxGetTranslation("Determine default array"));
    SwitchLanguage("en_GB");
    EXPECT_EQ(FindById(PassPage(1), wxID_REVERT)->GetToolTipText(), "Reset to default configuration");
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The summaries of both result tabs: only the TDS and pH cells of the second row have a border
// below; the precipitation potential and the silt density index stand like the cells of the
// first row. A window made narrow and wide again puts the summary's last group back level with
// the others.
TEST_F(RoDesignResults, SummaryRowsKeepTheirBordersAndStandLevelAfterAWrap)
{
    NewDesign();
    Select(PassPage(1));
    wxWindow* pass = PassPage(1);
    auto* tabs = dynamic_cast<wxNotebook*>(FindById(pass, 13501));
    ASSERT_NE(tabs, nullptr);
    const auto field = [&](const char* name) { return FindByName(pass, name); };
    const auto flags = [](wxWindow* window) {
        wxSizerItem* item = window && window->GetContainingSizer() ? window->GetContainingSizer()->GetItem(window)
                                                                   : nullptr;
        return item ? item->GetFlag() : -1;
    };
    const struct {
        const char* name;
        bool bottom;
    } cells[] = {{"stream/tds@5", true}, {"stream/ph@5", true}, {"stream/ccpp.perm@5", false},
                 {"stream/tds@3", true}, {"stream/ph@3", true}, {"stream/sdsi@3", false}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.name);
        wxWindow* value = field(c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ((flags(value) & wxBOTTOM) != 0, c.bottom);
        // The label before the field.
        wxSizer* grid = value->GetContainingSizer();
        wxWindow* label = nullptr;
        for (wxSizerItem* item : grid->GetChildren())
            if (item->GetWindow() == value)
                break;
            else if (item->GetWindow())
                label = item->GetWindow();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((flags(label) & wxBOTTOM) != 0, c.bottom);
    }
    for (int tab = 0; tab < 2; ++tab)
        for (wxSizerItem* item : field(tab == 0 ? "stream/tds@5" : "stream/tds@3")->GetContainingSizer()->GetChildren())
            if (item->IsSpacer()) {
                EXPECT_EQ(item->GetFlag() & wxBOTTOM, 0) << "tab " << tab;
            }

    tabs->SetSelection(0);
    wxWindow* frame = wxGetTopLevelParent(pass);
    const auto level = [&] {
        return field("stream/lsi.perm@5")->GetScreenPosition().y - field("stream/cond@5")->GetScreenPosition().y;
    };
    // The window manager answers a new size when it gets to it: the page is given time to follow.
    const auto resize = [&](int width, const std::function<bool()>& settled) {
        frame->SetSize(width, 1000);
        for (int i = 0; i < 100 && !settled(); ++i) {
            Idle();
            wxMilliSleep(10);
        }
        Idle();
    };
    resize(1600, [&] { return level() == 0; });
    ASSERT_EQ(level(), 0);
    resize(900, [&] { return level() > 0; });
    ASSERT_GT(level(), 0) << "the last group goes below at 900 px";
    resize(1600, [&] { return level() <= 0; });
    EXPECT_EQ(level(), 0);
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The stream table of each pass box is made row by row, a group's label in front of its first
// row and the lines between the groups in their own rows; the element type box keeps its own
// height beside the flow sheet.
TEST_F(RoDesignResults, OverviewStreamTablesAreMadeRowByRow)
{
    ASSERT_NO_FATAL_FAILURE(NewTwoPassDesignAsANewWindowShowsIt());
    Select(Overview());
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        auto* page = dynamic_cast<DesignOverviewPanel*>(Overview());
        ASSERT_NE(page, nullptr);
        std::vector<wxString> made;
        for (wxWindow* child : page->GetPassBox(pass)->GetChildren()) {
            if (dynamic_cast<wxStaticLine*>(child))
                made.push_back("line");
            else if (auto* text = dynamic_cast<wxStaticText*>(child))
                made.push_back(text->GetLabel());
            else
                made.push_back(child->GetName());
        }
        // From the table's first header on (the pressures and the line above the table come first).
        const auto from = std::find(made.begin(), made.end(), "Flow");
        ASSERT_NE(from, made.end());
        ASSERT_NE(from, made.begin());
        ASSERT_EQ(*(from - 1), "line");
        const wxString p = wxString::Format("%d", pass);
        const std::vector<wxString> expected = {"Feed",        "F" + p + ".1", "F" + p + ".2", "line",
                                                "Permeate",    "P" + p + ".1", "P" + p + ".2", "P" + p + ".3",
                                                "line",        "Concentrate",  "C" + p + ".1", "C" + p + ".2",
                                                "C" + p + ".3"};
        std::vector<wxString> rows;
        for (auto it = from; it != made.end(); ++it)
            if (std::find(expected.begin(), expected.end(), *it) != expected.end())
                rows.push_back(*it);
        // The scaling section below the table begins with its own line.
        ASSERT_GE(rows.size(), expected.size());
        rows.resize(expected.size());
        EXPECT_EQ(rows, expected);
        // Each position label is followed by its four cells.
        const auto label = std::find(from, made.end(), "F" + p + ".2");
        ASSERT_GE(std::distance(label, made.end()), 5);
        EXPECT_EQ(*(label + 1), "F" + p + ".2:flow");
        EXPECT_EQ(*(label + 4), "F" + p + ".2:ph");
    }
    wxWindow* list = FindByName(Overview(), "element.list");
    ASSERT_NE(list, nullptr);
    wxSizer* typesBox = list->GetContainingSizer();
    ASSERT_NE(typesBox, nullptr);
    // Where the page's sizers hold the box of the element types.
    std::function<wxSizerItem*(wxSizer*)> holder = [&](wxSizer* sizer) -> wxSizerItem* {
        for (wxSizerItem* child : sizer->GetChildren())
            if (child->GetSizer() == typesBox)
                return child;
            else if (child->GetSizer())
                if (wxSizerItem* found = holder(child->GetSizer()))
                    return found;
        return nullptr;
    };
    wxSizerItem* item = holder(list->GetParent()->GetParent()->GetSizer());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlag() & wxEXPAND, 0);
    EXPECT_EQ(item->GetBorder(), 10);
    ExpectNoHandlerErrors();
}

} // namespace
