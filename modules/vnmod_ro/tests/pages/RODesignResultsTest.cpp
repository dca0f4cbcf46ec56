// The stored runs of a reverse-osmosis design as the engineer compares them on the design page:
// the comparison grid with its spreadsheet export, the water clipboard of the results, the
// second pass's streams and the design guidelines, driven through the page's own controls.

#include "RODesignResultsScenario.h"

#include <algorithm>

namespace {

using namespace pagetest;
using namespace rotest;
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

// A run keeps what its own design held: nothing for a pass the design did not have, "Hybrid" for
// a pass of several element types, and its own number as label. A run added while the rows are
// sorted joins them at the end, and overlapping selections name each row once.
TEST_F(RoDesignResults, EachRunKeepsItsOwnDesignAndANewRunJoinsAtTheEnd)
{
    NewDesign();
    EnterRecovery("75");
    AddRun(""); // one pass
    Select(PassPage(1));
    SetChecked(FindById(PassPage(1), 13309), true);
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 2);
    EnterRecovery("40");
    Detail("pass/same.elements", 2)->SetValue(false);
    AddRun(""); // two passes, the second of several element types
    Select(Comparison());
    Click(FindById(Comparison(), 13604)); // the columns of pass 2
    wxGrid* grid = RunGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Run 1");
    EXPECT_EQ(grid->GetRowLabelValue(1), "Run 2");
    const int type2 = Column("Pass 2", "Element type");
    const int recovery2 = Column("Pass 2", "Recovery");
    const int recovery1 = Column("Pass 1", "Recovery");
    ASSERT_GE(type2, 0);
    ASSERT_GE(recovery2, 0);
    ASSERT_GE(recovery1, 0);
    EXPECT_EQ(grid->GetCellValue(0, type2), "");
    EXPECT_EQ(grid->GetCellValue(0, recovery2), "");
    EXPECT_EQ(grid->GetCellValue(1, type2), "Hybrid");
    EXPECT_FALSE(grid->GetCellValue(1, recovery2).empty());

    // Sorted by the recovery of pass 1 (the 40 % run first), a new run still joins at the end.
    wxGridEvent sort(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, recovery1);
    grid->GetEventHandler()->ProcessEvent(sort);
    ASSERT_EQ(grid->GetRowLabelValue(0), "Run 2");
    EnterRecovery("60");
    AddRun("");
    Select(Comparison());
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetRowLabelValue(2), "Run 3");
    EXPECT_EQ(grid->GetCellValue(2, recovery1), "60.00");

    auto* page = dynamic_cast<RunComparisonPage*>(Comparison());
    ASSERT_NE(page, nullptr);
    grid->SelectBlock(0, 0, 1, 0);
    grid->SelectBlock(1, 0, 2, 0, true);
    std::vector<int> rows = page->GetSelectedRows();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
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
