// The run comparison of the closed-circuit design notebook, on the module's calculated sample:
// runs stored with different recoveries are compared, sorted, reverted to, renamed, removed and
// exported; the attribute selection follows the tree and the default buttons; the number of
// stored runs is capped.

#include "../../src/pages/VOZIDesignComparison.h"

#include <pagesupport/GridDeletions.h>
#include <pagesupport/PageScenario.h>

#include <vnmod_vozi/VOZIProject.h>
#include <vnmod_vozi/VOZIUndoHistory.h>

#include <vndb/ProjectDatabase.h>
#include <vngui/controls/CheckTreeCtrl.h>

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using pagetest::Click;
using pagetest::FindById;
using pagetest::Idle;
using pagetest::Record;

std::string Unzipped(const fs::path& file, const char* member)
{
    std::string text;
    const std::string command = "unzip -p '" + file.string() + "' " + member + " 2>/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

// The toolkit moves a window on the screen some time after the layout placed it: a pane may stand
// where the layout put it while its buttons are still at their old place, the longer the more
// the machine is loaded. The events are let run until every window of the list stands on the
// screen where its parent and its place in the parent put it (for at most a few seconds).
void SettleOnScreen(const std::vector<wxWindow*>& windows)
{
    const auto settled = [&] {
        for (wxWindow* w : windows)
            if (w && w->GetParent() && w->GetScreenPosition() != w->GetParent()->ClientToScreen(w->GetPosition()))
                return false;
        return true;
    };
    for (int round = 0; round < 400 && !settled(); ++round) {
        Idle(1);
        wxMilliSleep(5);
    }
}

class VoziComparison : public pagetest::PageScenario {
protected:
    VoziComparison() : PageScenario("vnmod_vozi")
    {
        m_folder = fs::temp_directory_path() / ("vozi-comparison-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        ProjectDatabase::SetUserParameter("ro.comparison.default", "");
    }
    ~VoziComparison() override
    {
        ProjectDatabase::SetUserParameter("ro.comparison.default", "");
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        Idle();
        PageScenario::TearDown();
    }

    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The sample calculated, and a comparison page in a notebook of a frame of its own, as the
    // design page holds it; the revert commands that reach the frame are recorded.
    void Build()
    {
        ASSERT_GT(OpenSample("VOZI"), 0);
        ASSERT_NE(Vozi(), nullptr);
        Calculate();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Run comparison", wxPoint(0, 0), wxSize(1280, 800));
        m_book = new wxNotebook(m_frame, wxID_ANY);
        m_page = NewPage();
        m_frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { m_reverted.push_back(e.GetInt()); },
                      VOZIDesignComparison::ID_REVERTED_TO_RUN);
        m_frame->Show();
        m_frame->Raise();
        Idle();
    }
    VOZIDesignComparison* NewPage()
    {
        auto* page = new VOZIDesignComparison(Vozi(), m_book, wxString());
        m_book->AddPage(page, "Run comparison [0]", true);
        return page;
    }
    void Calculate()
    {
        VOZIProject* p = Vozi();
        p->CalculateClosedCircuitParameters(1);
        p->CalculateFlows(1);
        p->CalculateDesign();
        ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        p->UpdatePowerParameters(1);
        p->CalculatePower();
    }
    void StoreRunAtRecovery(double recovery, const wxString& description)
    {
        Vozi()->SetNumber("pass/recovery.rate", recovery, 1);
        Calculate();
        m_page->AddRun(description);
        Idle();
    }
    wxGrid* Grid(wxWindow* page = nullptr) const
    {
        return dynamic_cast<wxGrid*>(FindById(page ? page : m_page, 13607));
    }
    // The display column headed by the group and the caption's first line; -1 when not shown.
    int Column(const wxString& group, const wxString& caption, wxWindow* page = nullptr) const
    {
        wxGrid* grid = Grid(page);
        for (int c = 0; c < grid->GetNumberCols(); ++c)
            if (grid->GetColLabelValue(c).StartsWith(group + "\n\n" + caption + "\n"))
                return c;
        return -1;
    }
    int RowOf(const wxString& label) const
    {
        for (int r = 0; r < Grid()->GetNumberRows(); ++r)
            if (Grid()->GetRowLabelValue(r) == label)
                return r;
        return -1;
    }
    wxString TabText() const { return m_book->GetPageText(static_cast<std::size_t>(m_book->FindPage(m_page))); }
    // A click on the check box of the tree item with that text.
    void ClickTreeItem(const wxString& text, wxWindow* page = nullptr)
    {
        auto* tree = dynamic_cast<wxCheckTreeCtrl*>(FindById(page ? page : m_page, 13602));
        ASSERT_NE(tree, nullptr);
        wxTreeItemId found;
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& item) {
            if (!found.IsOk() && tree->GetItemText(item) == text)
                found = item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
                walk(c);
        };
        walk(tree->GetRootItem());
        ASSERT_TRUE(found.IsOk()) << text;
        tree->EnsureVisible(found);
        Idle();
        // The check box is the item's image, just left of its text.
        wxRect text;
        ASSERT_TRUE(tree->GetBoundingRect(found, text, true));
        const wxPoint box(text.x - 10, text.y + text.height / 2);
        int flags = 0;
        ASSERT_EQ(tree->HitTest(box, flags), found);
        ASSERT_TRUE(flags & wxTREE_HITTEST_ONITEMICON);
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(box);
        down.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(down);
        Idle();
    }
    // Exports through the export button, the file dialog answered with `path`; returns the
    // file name the dialog offered.
    wxString Export(const fs::path& path)
    {
        wxString offered;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            auto* files = dynamic_cast<wxFileDialog*>(&dialog);
            if (!files || !files->HasFlag(wxFD_SAVE) || !files->HasFlag(wxFD_OVERWRITE_PROMPT))
                return static_cast<int>(wxID_CANCEL);
            offered = files->GetFilename();
            return pagetest::AnswerFileDialog(*files, wxString::FromUTF8(path.string()));
        });
        Click(FindById(m_page, 13605));
        pagetest::OnModalDialogs({});
        return offered;
    }

    fs::path m_folder;
    wxFrame* m_frame = nullptr;
    wxNotebook* m_book = nullptr;
    VOZIDesignComparison* m_page = nullptr;
    std::vector<int> m_reverted;
};

TEST_F(VoziComparison, RunsAreComparedSortedRevertedRenamedAndRemoved)
{
    Build();
    wxGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    // Nothing to remove: no question asked.
    Record().Clear();
    Click(FindById(m_page, wxID_CLEAR));
    EXPECT_TRUE(Record().messages.empty());
    // The system default selection of a one-pass project, headed by group, caption and unit.
    const int recovery = Column("Pass 1", "Recovery");
    const int pressure = Column("Pass 1", "Highest feed");
    const int vessels = Column("Pass 1", "Pressure vessels");
    const int messages = Column("Project", "Messages");
    ASSERT_GE(recovery, 0);
    ASSERT_GE(pressure, 0);
    ASSERT_GE(vessels, 0);
    ASSERT_GE(messages, 0);
    EXPECT_EQ(Column("Project", "Total power"), -1); // not in the default selection
    EXPECT_TRUE(grid->GetColLabelValue(recovery).EndsWith("\n[%]\n\n"));
    EXPECT_TRUE(grid->GetColLabelValue(pressure).Contains("\npressure\n\n[")) << grid->GetColLabelValue(pressure);

    const double sampleRecovery = Vozi()->GetDouble("pass/recovery.rate", 1);
    m_page->AddRun("");
    EXPECT_EQ(m_page->GetLastRunDescription(), "Run 1");
    const double samplePressure = Vozi()->GetDouble("pass/cc.max.pressure.feed", 1);
    StoreRunAtRecovery(sampleRecovery - 10.0, "Lower recovery");
    EXPECT_EQ(m_page->GetRunCount(), 2u);
    EXPECT_EQ(TabText(), "Run comparison [2]");
    ASSERT_EQ(grid->GetNumberRows(), 2);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Run 1");
    EXPECT_EQ(grid->GetRowLabelValue(1), "Lower recovery");
    // The runs' values are each column's least width: a column cannot be dragged narrower.
    auto* runGrid = dynamic_cast<RunComparisonGrid*>(grid);
    ASSERT_NE(runGrid, nullptr);
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        EXPECT_EQ(runGrid->GetColumnMinimalWidth(c), grid->GetColSize(c)) << grid->GetColLabelValue(c);
    EXPECT_EQ(grid->GetCellValue(0, recovery), wxString::Format("%.2f", sampleRecovery));
    EXPECT_EQ(grid->GetCellValue(1, recovery), wxString::Format("%.2f", sampleRecovery - 10.0));
    EXPECT_EQ(grid->GetCellValue(0, vessels), wxString::Format("%ld", Vozi()->GetLong("stage/vessel.count", 1, 0)));
    // The loop concentrates less at the lower recovery: a lower end pressure.
    double high = 0.0;
    double low = 0.0;
    ASSERT_TRUE(grid->GetCellValue(0, pressure).ToCDouble(&high));
    ASSERT_TRUE(grid->GetCellValue(1, pressure).ToCDouble(&low));
    EXPECT_GT(high, low);
    EXPECT_GT(samplePressure, Vozi()->GetDouble("pass/cc.max.pressure.feed", 1));
    const int energy = Column("Project", "Specific energy");
    ASSERT_GE(energy, 0);
    EXPECT_NE(grid->GetCellValue(0, energy), grid->GetCellValue(1, energy));

    // Sorting by recovery: the lower one first; a second click turns the order round.
    wxGridEvent sort(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, recovery);
    grid->GetEventHandler()->ProcessEvent(sort);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Lower recovery");
    grid->GetEventHandler()->ProcessEvent(sort);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Run 1");
    EXPECT_EQ(grid->GetCellValue(0, recovery), wxString::Format("%.2f", sampleRecovery));
    grid->GetEventHandler()->ProcessEvent(sort); // ascending again: "Lower recovery" on top
    Idle();
    EXPECT_TRUE(Screenshot(m_frame, "run-comparison"));
    grid->MakeCellVisible(0, grid->GetNumberCols() - 1);
    Idle();
    EXPECT_TRUE(Screenshot(m_frame, "run-comparison-last-columns"));

    // An attribute ticked in the tree comes as the last column and goes when unticked; the
    // column-order button puts the columns back in catalogue order.
    const int columns = grid->GetNumberCols();
    ClickTreeItem("Pressure vessels");
    EXPECT_EQ(grid->GetNumberCols(), columns - 1);
    EXPECT_EQ(Column("Pass 1", "Pressure vessels"), -1);
    ClickTreeItem("Pressure vessels");
    EXPECT_EQ(grid->GetNumberCols(), columns);
    EXPECT_EQ(Column("Pass 1", "Pressure vessels"), columns - 1);
    Click(FindById(m_page, 13606));
    EXPECT_EQ(Column("Pass 1", "Pressure vessels"), vessels);

    // Reverting needs exactly one selected run; with two nothing happens.
    grid->SelectAll();
    Record().Clear();
    Record().answer = wxYES;
    Click(FindById(m_page, wxID_REVERT));
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("More than one run was selected.")) << Record().messages[0];
    Idle();
    EXPECT_TRUE(m_reverted.empty());
    EXPECT_NEAR(Vozi()->GetDouble("pass/recovery.rate", 1), sampleRecovery - 10.0, 1e-9);

    // Back to the first run: the project takes its design, the frame hears of it with the pass
    // count from before the revert.
    grid->ClearSelection();
    grid->SelectRow(RowOf("Run 1"));
    Record().Clear();
    Click(FindById(m_page, wxID_REVERT));
    Idle();
    EXPECT_NEAR(Vozi()->GetDouble("pass/recovery.rate", 1), sampleRecovery, 1e-9);
    EXPECT_NEAR(Vozi()->GetDouble("pass/cc.max.pressure.feed", 1), samplePressure, 1e-6 * samplePressure);
    ASSERT_EQ(m_reverted.size(), 1u);
    EXPECT_EQ(m_reverted[0], 1);
    EXPECT_EQ(m_page->GetRevertedRunDescription(), "Run 1");
    EXPECT_EQ(m_page->GetRunCount(), 2u); // the run itself stays

    // A run's description edited through its row label's menu.
    grid->ClearSelection();
    wxString offered;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog)) {
            offered = entry->GetValue();
            entry->SetValue("Recovery minus 10");
        }
        return static_cast<int>(wxID_OK);
    });
    wxGridEvent labelClick(grid->GetId(), wxEVT_GRID_LABEL_RIGHT_CLICK, grid, RowOf("Lower recovery"), -1);
    EXPECT_TRUE(pagetest::ChooseFromPopupMenu(m_page, 13650,
                                              [&] { grid->GetEventHandler()->ProcessEvent(labelClick); }));
    pagetest::OnModalDialogs({});
    EXPECT_EQ(offered, "Lower recovery");
    EXPECT_GE(RowOf("Recovery minus 10"), 0);

    // Removing the run shown on the selected (sorted) row leaves the other.
    grid->ClearSelection();
    grid->SelectRow(RowOf("Recovery minus 10"));
    const int wideLabels = grid->GetRowLabelSize();
    Click(FindById(m_page, wxID_REMOVE));
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Run 1");
    // The label column narrows to the labels left.
    EXPECT_LT(grid->GetRowLabelSize(), wideLabels);
    EXPECT_EQ(TabText(), "Run comparison [1]");
    // Runs without a description are numbered by the count: numbers can repeat.
    m_page->AddRun("");
    EXPECT_EQ(m_page->GetLastRunDescription(), "Run 2");
    Click(FindById(m_page, wxID_CLEAR));
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(TabText(), "Run comparison [0]");
    EXPECT_EQ(m_page->GetLastRunDescription(), "");
    m_page->AddRun("");
    EXPECT_EQ(m_page->GetLastRunDescription(), "Run 1");
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(VoziComparison, ExportWritesStoredRunsAndReportsAFileThatCannotBeWritten)
{
    Build();
    const double sampleRecovery = Vozi()->GetDouble("pass/recovery.rate", 1);
    m_page->AddRun("Sample design");
    StoreRunAtRecovery(sampleRecovery - 10.0, "Lower recovery");
    // Sorted on screen; the workbook keeps the stored order.
    wxGridEvent sort(Grid()->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, Grid(), -1, Column("Pass 1", "Recovery"));
    Grid()->GetEventHandler()->ProcessEvent(sort);
    ASSERT_EQ(Grid()->GetRowLabelValue(0), "Lower recovery");

    const fs::path file = m_folder / "runs.xlsx";
    Record().Clear();
    const wxString offered = Export(file);
    EXPECT_TRUE(offered.EndsWith(".xlsx")) << offered;
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    ASSERT_TRUE(fs::exists(file));
    const std::string strings = Unzipped(file, "xl/sharedStrings.xml");
    const std::string sheet = Unzipped(file, "xl/worksheets/sheet1.xml");
    for (const char* text : {"Description", "Sample design", "Lower recovery", "Pass 1", "Recovery", "Highest feed"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    EXPECT_LT(strings.find("Sample design"), strings.find("Lower recovery"));
    // Four header rows and one row per run.
    EXPECT_NE(sheet.find("r=\"A6\""), std::string::npos);
    EXPECT_EQ(sheet.find("r=\"A7\""), std::string::npos);
    EXPECT_NE(Unzipped(file, "xl/workbook.xml").find("Design comparison"), std::string::npos);

    // A name taken by a folder cannot be written: the user is told, nothing claims success.
    const fs::path taken = m_folder / "taken.xlsx";
    fs::create_directories(taken);
    Record().Clear();
    Export(taken);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("could not")) << Record().messages[0];
    EXPECT_TRUE(fs::is_directory(taken));
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// The design page the project window builds hands its comparison the installation's style
// sheets: the workbook carries the maker's logo, linked to the maker's site.
TEST_F(VoziComparison, TheWorkbookOfTheDesignPageCarriesTheLinkedLogo)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    const auto pages = pagetest::FindAll<VOZIDesignComparison>(design);
    ASSERT_EQ(pages.size(), 1u);
    m_page = pages.front();
    m_page->AddRun("Sample design");
    const fs::path file = m_folder / "with-logo.xlsx";
    Record().Clear();
    Export(file);
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(Unzipped(file, "xl/media/image1.png").empty()) << "no logo in the workbook";
    const std::string links = Unzipped(file, "xl/drawings/_rels/drawing1.xml.rels");
    EXPECT_NE(links.find("https://www.korvane.example"), std::string::npos) << links;
    EXPECT_NE(links.find("TargetMode=\"External\""), std::string::npos) << links;
    m_page = nullptr;
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(VoziComparison, AttributeSelectionDefaultsAndRunsStoredWithoutLimit)
{
    Build();
    ASSERT_GE(Column("Pass 1", "Cycles"), 0);
    ASSERT_EQ(Column("Pass 1", "Sequence time"), -1);
    // The personal default: without "Cycles", with "Sequence time".
    ClickTreeItem("Cycles");
    ClickTreeItem("Sequence time");
    Record().Clear();
    Click(FindById(m_page, wxID_SAVE));
    ASSERT_EQ(Record().messages.size(), 1u);
    std::string saved;
    ProjectDatabase::GetUserParameter("ro.comparison.default", saved, "");
    EXPECT_EQ(saved.find(";163;"), std::string::npos) << saved;
    EXPECT_NE(saved.find(";164;"), std::string::npos) << saved;
    EXPECT_NE(saved.find("104;"), std::string::npos) << saved;

    // A page made later starts with it.
    VOZIDesignComparison* second = NewPage();
    Idle();
    EXPECT_EQ(Column("Pass 1", "Cycles", second), -1);
    EXPECT_GE(Column("Pass 1", "Sequence time", second), 0);
    // The system default restored changes nothing until a pass button applies it.
    Record().answer = wxYES;
    Click(FindById(second, wxID_RESET));
    EXPECT_EQ(Column("Pass 1", "Cycles", second), -1);
    // ... and keeps the saved personal default: a page made after it still starts with it.
    std::string kept;
    ProjectDatabase::GetUserParameter("ro.comparison.default", kept, "");
    EXPECT_EQ(kept, saved);
    VOZIDesignComparison* third = NewPage();
    Idle();
    EXPECT_GE(Column("Pass 1", "Sequence time", third), 0);
    Click(FindById(second, 13603));
    EXPECT_GE(Column("Pass 1", "Cycles", second), 0);
    EXPECT_EQ(Column("Pass 1", "Sequence time", second), -1);
    // The pass-2 button of a one-pass plant leaves the pass-1 columns alone.
    const int columns = Grid(second)->GetNumberCols();
    Click(FindById(second, 13604));
    EXPECT_EQ(Grid(second)->GetNumberCols(), columns);

    // Runs are stored without limit: more than the undo history holds designs, silently.
    const std::size_t many = VOZIUndoHistory::kMaxSteps + 8;
    Record().Clear();
    for (std::size_t i = 0; i < many; ++i)
        m_page->AddRun("");
    m_page->AddRun("one more");
    EXPECT_EQ(m_page->GetRunCount(), many + 1);
    EXPECT_TRUE(Record().messages.empty()) << Record().messages.front();
    EXPECT_EQ(m_page->GetLastRunDescription(), "one more");
    EXPECT_EQ(Grid(m_page)->GetNumberRows(), static_cast<int>(many + 1));
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// The sort marker stands over the attribute the rows are sorted by while columns before it come
// and go, and leaves with that attribute's column.
TEST_F(VoziComparison, TheSortMarkerStaysWithTheSortedAttribute)
{
    Build();
    m_page->AddRun("");
    StoreRunAtRecovery(Vozi()->GetDouble("pass/recovery.rate", 1) - 10.0, "Lower recovery");
    auto* grid = dynamic_cast<RunComparisonGrid*>(Grid());
    ASSERT_NE(grid, nullptr);
    const int vessels = Column("Pass 1", "Pressure vessels");
    const int recovery = Column("Pass 1", "Recovery");
    ASSERT_GE(vessels, 0);
    ASSERT_GT(recovery, vessels);
    wxGridEvent sort(grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, grid, -1, recovery);
    grid->GetEventHandler()->ProcessEvent(sort);
    ASSERT_EQ(grid->GetSortColumn(), recovery);
    EXPECT_EQ(grid->GetRowLabelValue(0), "Lower recovery");

    ClickTreeItem("Pressure vessels"); // a column before the sorted one goes
    EXPECT_EQ(Column("Pass 1", "Pressure vessels"), -1);
    EXPECT_EQ(grid->GetSortColumn(), Column("Pass 1", "Recovery"));
    EXPECT_EQ(grid->GetRowLabelValue(0), "Lower recovery");
    ClickTreeItem("Pressure vessels"); // it comes back as the last column
    EXPECT_EQ(grid->GetSortColumn(), Column("Pass 1", "Recovery"));
    ClickTreeItem("Recovery [%]"); // the sorted attribute itself goes: no marker is left
    EXPECT_EQ(grid->GetSortColumn(), -1);
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// A pass default that shows every attribute of a category marks the category checked, as ticking
// them by hand does: a partly checked mark would say that some of them are not shown.
TEST_F(VoziComparison, APassDefaultShowsAFullyShownCategoryChecked)
{
    Build();
    auto* tree = dynamic_cast<wxCheckTreeCtrl*>(FindById(m_page, 13602));
    ASSERT_NE(tree, nullptr);
    const auto item = [tree](const wxString& text) {
        wxTreeItemId found;
        std::function<void(const wxTreeItemId&)> walk = [&](const wxTreeItemId& at) {
            if (!found.IsOk() && tree->GetItemText(at) == text)
                found = at;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(at, cookie); c.IsOk(); c = tree->GetNextChild(at, cookie))
                walk(c);
        };
        walk(tree->GetRootItem());
        return found;
    };
    ASSERT_TRUE(item("Permeate").IsOk());
    EXPECT_TRUE(tree->IsPartial(item("Permeate")));
    ClickTreeItem("Permeate"); // partly checked: the click clears it
    ClickTreeItem("Permeate"); // and ticks all three
    ASSERT_TRUE(tree->IsChecked(item("Permeate")));
    Click(FindById(m_page, wxID_SAVE));
    ClickTreeItem("Permeate");
    ASSERT_EQ(Column("Pass 1", "Permeate"), -1);

    Click(FindById(m_page, 13603));
    EXPECT_GE(Column("Pass 1", "Permeate"), 0);
    EXPECT_TRUE(tree->IsChecked(item("Permeate")));
    EXPECT_TRUE(tree->IsPartial(item("Pass 1")));
    EXPECT_TRUE(tree->IsPartial(item("Concentrate")));
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// The buttons under the attribute tree and above the grid stand inside the page as the window
// shows it: the tree scrolls within its pane rather than pushing them out of sight.
TEST_F(VoziComparison, TheButtonsOfBothPanesAreInSight)
{
    Build();
    // In either language every button stands whole in its pane, at no less than its own width
    // (the German tree and caption move the sash).
    const std::vector<int> buttons = {13603, 13604, static_cast<int>(wxID_SAVE), static_cast<int>(wxID_RESET),
                                      static_cast<int>(wxID_REVERT), 13605, 13606, static_cast<int>(wxID_REMOVE),
                                      static_cast<int>(wxID_CLEAR)};
    const auto settle = [&](const std::vector<int>& ids) {
        std::vector<wxWindow*> windows;
        for (int id : ids)
            if (wxWindow* button = FindById(m_page, id))
                windows.push_back(button);
        SettleOnScreen(windows);
    };
    const auto inSight = [&](const char* language) {
        settle(buttons);
        const wxRect shown = m_page->GetScreenRect();
        for (int id : buttons) {
            wxWindow* button = FindById(m_page, id);
            ASSERT_NE(button, nullptr) << language << " " << id;
            const wxRect at = button->GetScreenRect();
            const wxRect pane = button->GetParent()->GetScreenRect();
            EXPECT_TRUE(pane.Contains(at)) << language << " " << id;
            EXPECT_TRUE(shown.Contains(at)) << language << " " << id;
            EXPECT_GE(at.width, button->GetBestSize().x) << language << " " << id;
        }
    };
    inSight("en_GB");
    SwitchLanguage("de_DE");
    m_page->Localize();
    Idle();
    inSight("de_DE");
    // The sash dragged as far left as it goes still leaves the attribute row its four buttons.
    auto* splitter = wxDynamicCast(FindById(m_page, 13603)->GetParent()->GetParent(), wxSplitterWindow);
    ASSERT_NE(splitter, nullptr);
    splitter->SetSashPosition(1);
    Idle();
    settle({13603, 13604, static_cast<int>(wxID_SAVE), static_cast<int>(wxID_RESET)});
    for (int id : {13603, 13604, static_cast<int>(wxID_SAVE), static_cast<int>(wxID_RESET)}) {
        wxWindow* button = FindById(m_page, id);
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << "sash at the left, " << id;
        EXPECT_TRUE(button->GetParent()->GetScreenRect().Contains(button->GetScreenRect())) << id;
    }
    SwitchLanguage("en_GB");
    m_page->Localize();
    Idle();
    // The tree keeps the width of its longest attribute and shows its items by scrolling.
    auto* tree = dynamic_cast<wxWindow*>(FindById(m_page, 13602));
    ASSERT_NE(tree, nullptr);
    settle({13602});
    EXPECT_GE(tree->GetSize().x, tree->GetBestSize().x);
    EXPECT_LE(tree->GetScreenRect().GetBottom(), m_page->GetScreenRect().GetBottom());
    EXPECT_TRUE(Screenshot(m_frame, "run-comparison-buttons"));
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(VoziComparison, EveryCatalogueAttributeShowsAValueOfItsType)
{
    Build();
    m_page->AddRun("");
    // The partly ticked root of the tree clears the selection; clicked again, it ticks every
    // attribute.
    wxGrid* grid = Grid();
    ClickTreeItem("Attributes");
    EXPECT_EQ(grid->GetNumberCols(), 0);
    ClickTreeItem("Attributes");
    const auto& attributes = m_page->GetAttributes();
    ASSERT_EQ(grid->GetNumberCols(), static_cast<int>(attributes.size()));
    for (int c = 0; c < grid->GetNumberCols(); ++c) {
        const auto& a = attributes[static_cast<std::size_t>(m_page->GetColumnOrder()[static_cast<std::size_t>(c)])];
        SCOPED_TRACE(a.attrname + " " + std::to_string(a.attrid));
        const DetailData* d = m_page->GetTable().GetCellDetail(0, c);
        ASSERT_NE(d, nullptr);
        // Message states are stored as message words; every other value as the catalogue says.
        EXPECT_EQ(d->GetType(), a.attrtype == "s.warn" ? wxString("long") : wxString::FromUTF8(a.attrtype));
        if (a.attrtype != "s.warn")
        {
            EXPECT_FALSE(grid->GetCellValue(0, c).empty());
        }
    }
    // The row label tells the description of the run under the mouse.
    wxWindow* labels = grid->GetGridRowLabelWindow();
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(5, grid->GetRowSize(0) / 2));
    motion.SetEventObject(labels);
    labels->GetEventHandler()->ProcessEvent(motion);
    EXPECT_EQ(labels->GetToolTipText(), "Run 1");
    // Also while a button is held (dragging over the labels): the row under the mouse tells its run.
    m_page->AddRun("");
    ASSERT_EQ(grid->GetNumberRows(), 2);
    wxMouseEvent drag(wxEVT_MOTION);
    drag.m_leftDown = true;
    drag.SetPosition(wxPoint(5, grid->GetRowSize(0) + grid->GetRowSize(1) / 2));
    drag.SetEventObject(labels);
    labels->GetEventHandler()->ProcessEvent(drag);
    EXPECT_EQ(labels->GetToolTipText(), "Run 2");
    EXPECT_TRUE(Record().handlerErrors.empty());
}

TEST_F(VoziComparison, LabelsFollowTheLanguageAndValuesTheUnitSystem)
{
    Build();
    m_page->AddRun("");
    // US units: the pressure column converts its stored value when drawn; back to SI, the same
    // text as before.
    const int pressure = Column("Pass 1", "Highest feed");
    ASSERT_GE(pressure, 0);
    const wxString si = Grid()->GetCellValue(0, pressure);
    const double kpa = Vozi()->GetDouble("pass/cc.max.pressure.feed", 1);
    SwitchUnits("us");
    m_page->UpdateUnits(true);
    EXPECT_TRUE(Grid()->GetColLabelValue(pressure).EndsWith("[psi]")) << Grid()->GetColLabelValue(pressure);
    double psi = 0.0;
    ASSERT_TRUE(Grid()->GetCellValue(0, pressure).ToCDouble(&psi));
    EXPECT_NEAR(psi, kpa * 0.145038, 0.01 * psi);
    SwitchUnits("iso");
    m_page->UpdateUnits(true);
    EXPECT_EQ(Grid()->GetCellValue(0, pressure), si);

    SwitchLanguage("de_DE");
    m_page->Localize();
    m_page->UpdateRunLabel();
    Idle();
    EXPECT_TRUE(TabText().StartsWith("Laufvergleich [1]")) << TabText();
    EXPECT_GE(Column("Durchgang 1", "Zyklen"), 0) << Grid()->GetColLabelValue(8);
    EXPECT_TRUE(Screenshot(m_frame, "run-comparison-de"));
    SwitchLanguage("en_GB");
    m_page->Localize();
    m_page->UpdateRunLabel();
    EXPECT_EQ(TabText(), "Run comparison [1]");
}

} // namespace

// The grid hears of a deletion only when rows or columns went: a deletion of none leaves its
// labels as they were drawn.
TEST_F(VoziComparison, ADeletionOfNothingLeavesTheGridAlone)
{
    Build();
    m_page->AddRun("Run");
    Idle();
    wxGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    pagetest::ExpectDeletionsOfNothingLeaveTheGridAlone(*grid);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_TRUE(Record().handlerErrors.empty());
}

// The page's commands stand in its own static event table, in the order the page lists them,
// and that table leads straight to the plain window table: no entry of the shared comparison
// page comes between, and none is bound again at run time (the export would run twice).
TEST_F(VoziComparison, ThePageRoutesItsCommandsThroughItsOwnEventTable)
{
    Build();
    using pagetest::TableRow;
    pagetest::ExpectEventTable(m_page, {TableRow{wxEVT_BUTTON, {13603, 13604}, "OnSetPassDefault"},
                                        TableRow{wxEVT_BUTTON, {wxID_SAVE}, "OnSaveUserDefault"},
                                        TableRow{wxEVT_BUTTON, {wxID_RESET}, "OnRestoreSystemDefault"},
                                        TableRow{wxEVT_BUTTON, {wxID_REVERT}, "OnRevertToRun"},
                                        TableRow{wxEVT_BUTTON, {13605}, "OnExportClick"},
                                        TableRow{wxEVT_BUTTON, {13606}, "OnRestoreColumnOrder"},
                                        TableRow{wxEVT_BUTTON, {wxID_REMOVE}, "OnRemoveSelectedRuns"},
                                        TableRow{wxEVT_BUTTON, {wxID_CLEAR}, "OnRemoveAllRuns"},
                                        TableRow{wxEVT_GRID_LABEL_LEFT_CLICK, {wxID_ANY}, "OnLabelLeftClick"},
                                        TableRow{wxEVT_GRID_LABEL_RIGHT_CLICK, {wxID_ANY}, "OnLabelRightClick"},
                                        TableRow{wxEVT_MENU, {13650}, "OnEditRunDescription"},
                                        TableRow{wxEVT_CKTR_ITEM_SELECTED, {13602}, "OnItemChecked"},
                                        TableRow{wxEVT_CKTR_ITEM_UNSELECTED, {13602}, "OnItemUnchecked"}});
    struct Tables : wxWindow {
        static const wxEventTable* Of(const wxWindow* w) { return (w->*&Tables::GetEventTable)(); }
        static const wxEventTable* Window() { return &wxWindow::sm_eventTable; }
    };
    EXPECT_EQ(Tables::Of(m_page)->baseTable, Tables::Window());
    // Through the table the export button still writes the runs, once.
    m_page->AddRun("Only run");
    Idle();
    const fs::path path = m_folder / "table.xlsx";
    int dialogs = 0;
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        auto* files = dynamic_cast<wxFileDialog*>(&dialog);
        if (!files)
            return static_cast<int>(wxID_CANCEL);
        ++dialogs;
        return pagetest::AnswerFileDialog(*files, wxString::FromUTF8(path.string()));
    });
    Click(FindById(m_page, 13605));
    pagetest::OnModalDialogs({});
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(Record().handlerErrors.empty());
}
