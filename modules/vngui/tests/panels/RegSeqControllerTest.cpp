#include "PanelTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtDatePickerCtrl.h>
#include <vngui/controls/GridHeadings.h>
#include <vngui/iex/VTRegSeqSubPanel.h>

#include <vncommon/VTLocale.h>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <vnproject/groups/IEXProjectData.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace paneltest;

namespace {

RegSeqStep Step(const char* type, bool removeable = true)
{
    RegSeqStep step;
    step.type = type;
    step.medium = "REGSEQ_TAP_WATER";
    step.direction = "DOWN";
    step.removeable = removeable;
    step.active = true;
    step.velocityInputAllowed = true;
    step.timeInputAllowed = true;
    return step;
}

class RegSeqControllerTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        holder = new wxPanel(frame, wxID_ANY);
        holder->Bind(VTRegSeqChangedEvent, [this](wxCommandEvent&) { ++changesSeenByPage; });
    }
    void Open(const std::vector<RegSeqStep>& steps)
    {
        RegSeqUIData data = project.GetRegSeqData();
        data.steps = steps;
        project.SaveRegSeqData(data);
        panel = new VTRegSeqSubPanel(&project, holder, 4);
        controller = std::make_unique<VTRegSeqSubPanelController>(panel, &project);
    }
    std::vector<std::string> StoredTypes()
    {
        std::vector<std::string> types;
        for (const auto& step : project.GetRegSeqData().steps)
            types.push_back(step.type);
        return types;
    }
    void Select(std::initializer_list<int> rows)
    {
        panel->GetGrid()->ClearSelection();
        for (int row : rows)
            panel->GetGrid()->SelectRow(row, true);
    }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        panel->GetEventHandler()->ProcessEvent(click);
        Pump();
    }
    void TearDown() override
    {
        controller.reset();
        FrameTest::TearDown();
    }

    TestProject project;
    wxPanel* holder = nullptr;
    VTRegSeqSubPanel* panel = nullptr;
    std::unique_ptr<VTRegSeqSubPanelController> controller;
    int changesSeenByPage = 0;
};

TEST_F(RegSeqControllerTest, AddAppendsADefaultStepAndRecalculates)
{
    Open({});
    EXPECT_EQ(panel->GetGrid()->GetNumberRows(), 0);
    const int runs = project.designRuns;
    Click(VTRegSeqSubPanel::ID_ADD);
    const auto stored = project.GetRegSeqData().steps;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].type, "REGSEQ_BW");
    EXPECT_EQ(stored[0].medium, "REGSEQ_TAP_WATER");
    EXPECT_EQ(stored[0].direction, "UP");
    EXPECT_EQ(stored[0].velocity, 0.0);
    EXPECT_TRUE(stored[0].removeable);
    EXPECT_TRUE(stored[0].active);
    EXPECT_EQ(panel->GetGrid()->GetNumberRows(), 1);
    EXPECT_EQ(panel->GetGrid()->GetCellValue(0, 0), "Backwash");
    EXPECT_GE(project.designRuns, runs + 2) << "the button's synchronisation and the step change calculate";
    EXPECT_EQ(changesSeenByPage, 1) << "the sequence-changed event rises to the page";
    EXPECT_TRUE(project.GetChanged());
}

TEST_F(RegSeqControllerTest, RemoveTakesOnlySelectedRemoveableSteps)
{
    Open({Step("REGSEQ_BW"), Step("REGSEQ_REG"), Step("REGSEQ_RINSE"), Step("REGSEQ_REG"), Step("REGSEQ_BW")});
    auto steps = project.GetRegSeqData().steps;
    steps[1].medium = "REGSEQ_REGENERANT";
    steps[3].medium = "REGSEQ_REGENERANT";
    Select({1, 3});
    Click(VTRegSeqSubPanel::ID_REMOVE);
    EXPECT_EQ(StoredTypes(), (std::vector<std::string>{"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_BW"}));

    // Fixed steps stay, yet the record is stored and calculated again.
    controller.reset();
    panel->Destroy();
    Pump();
    Open({Step("REGSEQ_BW", false), Step("REGSEQ_REG", false)});
    const int runs = project.designRuns;
    Select({0, 1});
    Click(VTRegSeqSubPanel::ID_REMOVE);
    EXPECT_EQ(StoredTypes().size(), 2u);
    EXPECT_GT(project.designRuns, runs);
}

TEST_F(RegSeqControllerTest, MovesExchangeNeighboursAndStopAtTheEnds)
{
    Open({Step("REGSEQ_BW"), Step("REGSEQ_REG"), Step("REGSEQ_RINSE")});
    Select({2});
    Click(VTRegSeqSubPanel::ID_MOVE_UP);
    EXPECT_EQ(StoredTypes(), (std::vector<std::string>{"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_REG"}));
    Select({0});
    Click(VTRegSeqSubPanel::ID_MOVE_UP);
    EXPECT_EQ(StoredTypes(), (std::vector<std::string>{"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_REG"}));
    Select({2});
    Click(VTRegSeqSubPanel::ID_MOVE_DOWN);
    EXPECT_EQ(StoredTypes(), (std::vector<std::string>{"REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_REG"}));
    Select({0});
    Click(VTRegSeqSubPanel::ID_MOVE_DOWN);
    EXPECT_EQ(StoredTypes(), (std::vector<std::string>{"REGSEQ_RINSE", "REGSEQ_BW", "REGSEQ_REG"}));
}

// The pieces SetData is made of: a list replaced alone shows at the next rebuild, remarks set from
// the record are counted without a text event, and positions outside the steps select nothing.
TEST_F(RegSeqControllerTest, TheRecordsPiecesReachTheGridAndTheRemarksOneByOne)
{
    Open({Step("REGSEQ_BW"), Step("REGSEQ_REG")});
    int textEvents = 0;
    panel->GetRemarksCtrl()->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) { ++textEvents; e.Skip(); });
    const size_t mediums = panel->GetChoicesMedium().size();
    VTRegSeqGrid::Choices types{{"REGSEQ_BW", "Rinse back", "S"}, {"REGSEQ_REG", "Regenerate", "S"}};
    panel->SetChoicesType(types);
    ASSERT_EQ(panel->GetChoicesType().size(), 2u);
    EXPECT_EQ(panel->GetChoicesMedium().size(), mediums);
    panel->SetSequenceRows(panel->GetSequenceRows());
    EXPECT_EQ(panel->GetGrid()->GetCellValue(1, 0), "Regenerate");
    panel->SetRemarks("abc");
    EXPECT_EQ(panel->GetRemarks(), "abc");
    EXPECT_EQ(panel->GetCounter()->GetLabel(), "3/1825");
    EXPECT_EQ(textEvents, 0);
    panel->SelectRows({1, 2});
    EXPECT_EQ(panel->GetSelectedRows(), (std::vector<uint32_t>{1}));
    panel->SelectRows({0});
    EXPECT_EQ(panel->GetSelectedRows(), (std::vector<uint32_t>{0}));
}

TEST_F(RegSeqControllerTest, DeactivatingAStepIsStoredAndItsCellsLocked)
{
    Open({Step("REGSEQ_BW"), Step("REGSEQ_REG")});
    RegSeqUIData data = panel->GetData();
    data.steps[1].active = false;
    panel->SetData(data);
    EXPECT_TRUE(panel->GetGrid()->IsReadOnly(1, 2));
    EXPECT_FALSE(panel->GetGrid()->ApplyCellValue(1, 2, "5"));
    // An edit in an active row is taken in ISO units with its input code.
    EXPECT_TRUE(panel->GetGrid()->ApplyCellValue(0, 2, "12.5"));
    wxCommandEvent changed(VTRegSeqChangedEvent, 0);
    panel->GetEventHandler()->ProcessEvent(changed);
    const auto stored = project.GetRegSeqData().steps;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_FALSE(stored[1].active);
    EXPECT_TRUE(stored[0].active);
    EXPECT_DOUBLE_EQ(stored[0].velocity, 12.5);
    EXPECT_EQ(stored[0].lastInput, 3);
}

// A cell typed in the grid reaches the project through the grid's events: the grid takes the entry
// into its step with its input code, the page hears one change, the controller stores it.
TEST_F(RegSeqControllerTest, ACellChangedInTheGridIsStoredWithItsInputCode)
{
    Open({Step("REGSEQ_BW")});
    const wxString down = panel->GetGrid()->GetCellValue(0, 9);
    wxString up;
    for (const auto& choice : panel->GetData().directionChoices)
        if (choice.identifier == "UP")
            up = wxGetTranslation(choice.label);
    ASSERT_FALSE(up.empty());
    struct Case {
        int col;
        wxString text;
        double RegSeqStep::*field; // null for the flow direction
        double expected;
        int32_t lastInput;
    };
    const Case cases[] = {
        {2, "7.5", &RegSeqStep::velocity, 7.5, 3},
        {6, "30", &RegSeqStep::durationMinutes, 30.0, 6},
        {9, up, nullptr, 0.0, 10},
    };
    for (const Case& c : cases) {
        changesSeenByPage = 0;
        RegSeqStepGrid* grid = panel->GetGrid();
        grid->SetCellValue(0, c.col, c.text);
        wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, 0, c.col);
        grid->GetEventHandler()->ProcessEvent(changed);
        Pump();
        const auto stored = project.GetRegSeqData().steps;
        ASSERT_EQ(stored.size(), 1u) << c.col;
        if (c.field)
            EXPECT_DOUBLE_EQ(stored[0].*c.field, c.expected) << c.col;
        else
            EXPECT_EQ(stored[0].direction, "UP");
        EXPECT_EQ(stored[0].lastInput, c.lastInput) << c.col;
        EXPECT_EQ(changesSeenByPage, 1) << c.col << ": one change per edit";
    }
    EXPECT_NE(down, up);
    EXPECT_TRUE(project.GetChanged());
}

// What the editor shows: the columns in their order (the flow in bed volumes fifth), values with
// at most two decimals and no trailing zeros, inactive rows greyed, editable numbers on the
// input colour, a counter of the remarks against 1825 characters, the buttons together.
TEST_F(RegSeqControllerTest, TheEditorShowsItsColumnsValuesColoursAndCounter)
{
    RegSeqStep rinse = Step("REGSEQ_BW");
    rinse.velocity = 12.5;
    rinse.flow = 3.0;
    rinse.specificFlow = 1.234;
    rinse.timeInputAllowed = false;
    RegSeqStep off = Step("REGSEQ_REG");
    off.active = false;
    Open({rinse, off});
    RegSeqStepGrid* grid = panel->GetGrid();
    ASSERT_EQ(grid->GetNumberCols(), 10);
    const char* titles[] = {"Type", "Medium", "Velocity", "Flow rate", "Flow rate",
                            "Time", "Time", "Volume", "Volume", "Flow direction"};
    for (int col = 0; col < 10; ++col)
        EXPECT_TRUE(grid->GetColLabelValue(col).StartsWith(titles[col])) << col << " " << grid->GetColLabelValue(col);
    EXPECT_NE(grid->GetColLabelValue(4).Find("BV/h"), wxNOT_FOUND) << grid->GetColLabelValue(4);
    EXPECT_EQ(grid->GetCellValue(0, 2), "12.5");
    EXPECT_EQ(grid->GetCellValue(0, 3), "3");
    EXPECT_EQ(grid->GetCellValue(0, 4), "1.23");

    const wxColour input(255, 248, 208), grey(200, 200, 200), greyText(150, 150, 150);
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 2), input) << "velocity may be typed";
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 3), *wxWHITE) << "a flow never";
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 8), *wxWHITE) << "nor a volume";
    EXPECT_EQ(grid->GetCellTextColour(0, 2).GetAsString(wxC2S_HTML_SYNTAX), "#000000");
    for (int col = 0; col < 10; ++col) {
        EXPECT_EQ(grid->GetCellBackgroundColour(1, col), grey) << col;
        EXPECT_EQ(grid->GetCellTextColour(1, col), greyText) << col;
        EXPECT_TRUE(grid->IsReadOnly(1, col)) << col;
        EXPECT_GE(grid->GetColSize(col), grid->GetColMinimalAcceptableWidth()) << col;
    }

    EXPECT_EQ(panel->GetCounter()->GetLabel(), "0/1825");
    panel->GetRemarksCtrl()->SetValue("softened");
    EXPECT_EQ(panel->GetCounter()->GetLabel(), "8/1825");
    panel->GetRemarksCtrl()->SetValue(wxString('x', 1900));
    EXPECT_EQ(panel->GetRemarksCtrl()->GetValue().length(), 1825u);
    EXPECT_EQ(panel->GetCounter()->GetLabel(), "1825/1825");
    EXPECT_FALSE(panel->GetRemarksCtrl()->HasFlag(wxTE_PROCESS_ENTER));

    ASSERT_EQ(panel->GetButtons().size(), 4u);
    const int ids[] = {VTRegSeqSubPanel::ID_ADD, VTRegSeqSubPanel::ID_REMOVE, VTRegSeqSubPanel::ID_MOVE_UP,
                       VTRegSeqSubPanel::ID_MOVE_DOWN};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(panel->GetButtons()[i]->GetId(), ids[i]);
    panel->EnableButtons(false);
    for (VtButton* b : panel->GetButtons())
        EXPECT_FALSE(b->IsEnabled()) << b->GetLabel();
    panel->EnableButtons(true);
    for (VtButton* b : panel->GetButtons())
        EXPECT_TRUE(b->IsEnabled()) << b->GetLabel();
}

// The remarks are a multi-line text field of the program's own with the hint "Remarks"; an empty
// field that loses the focus stores no text (the hint is no remark).
TEST_F(RegSeqControllerTest, TheRemarksFieldHintsAndAnEmptyOneStoresNothing)
{
    Open({Step("REGSEQ_BW")});
    VtTextCtrl* remarks = panel->GetRemarksCtrl();
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->GetId(), VTRegSeqSubPanel::ID_REMARKS);
    EXPECT_TRUE(remarks->IsMultiLine());
    EXPECT_EQ(remarks->GetHint(), "Remarks");
    EXPECT_EQ(remarks->GetValue(), "");
    EXPECT_EQ(panel->GetCounter()->GetLabel(), "0/1825");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, remarks->GetId());
    lost.SetEventObject(remarks);
    remarks->GetEventHandler()->ProcessEvent(lost);
    Pump();
    EXPECT_EQ(project.GetRegSeqRemarks(), "");
    EXPECT_EQ(panel->GetData().remarks, "");
    EXPECT_EQ(panel->GetCounter()->GetLabel(), "0/1825");
}

// A change of the display unit system reaches the grid through the page's localize pass: the
// labels name the new units and the values are shown in them; the steps keep their ISO values.
// The label row is as tall as the two-line labels.
TEST_F(RegSeqControllerTest, AUnitSwitchReexpressesLabelsAndValues)
{
    RegSeqStep rinse = Step("REGSEQ_BW");
    rinse.velocity = 10.0;
    Open({rinse});
    RegSeqStepGrid* grid = panel->GetGrid();
    EXPECT_NE(grid->GetColLabelValue(2).Find("m/h"), wxNOT_FOUND) << grid->GetColLabelValue(2);
    EXPECT_EQ(grid->GetCellValue(0, 2), "10");
    {
        wxClientDC dc(grid->GetGridColLabelWindow());
        dc.SetFont(grid->GetLabelFont());
        EXPECT_GE(grid->GetColLabelSize(), 2 * dc.GetCharHeight());
    }

    project.ChangeUnitSystemDisplay("us");
    panel->UpdateUnits(true);
    const wxString usLabel = grid->GetColLabelValue(2);
    EXPECT_EQ(usLabel.Find("m/h"), wxNOT_FOUND) << usLabel;
    EXPECT_TRUE(usLabel.StartsWith("Velocity\n[")) << usLabel;
    const wxString usValue = grid->GetCellValue(0, 2);
    EXPECT_NE(usValue, "10");
    EXPECT_NE(usValue, "");
    EXPECT_DOUBLE_EQ(panel->GetData().steps[0].velocity, 10.0);

    project.ChangeUnitSystemDisplay("iso");
    panel->UpdateUnits(true);
    EXPECT_NE(grid->GetColLabelValue(2).Find("m/h"), wxNOT_FOUND) << grid->GetColLabelValue(2);
    EXPECT_EQ(grid->GetCellValue(0, 2), "10");
}

// Fitting the columns again gives each the width a full fit of what it shows now gives: after
// nothing changed, after a longer value, a longer heading, a column the user narrowed or widened,
// a lowered minimum width, a heading row of another height and the headings set anew.
TEST_F(RegSeqControllerTest, ColumnsFittedAgainFollowWhatTheyShowAndHowTheyStand)
{
    RegSeqStep rinse = Step("REGSEQ_BW");
    rinse.velocity = 12.5;
    Open({rinse, Step("REGSEQ_REG")});
    RegSeqStepGrid* grid = panel->GetGrid();
    frame->Show();
    Pump();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"nothing changed", [] {}},
        {"a longer value", [&] { grid->SetCellValue(0, 2, "123456789012345678.25"); }},
        {"a longer heading", [&] { grid->SetColLabelValue(7, "Volume of every step together\n[m3]"); }},
        {"a column narrowed", [&] { grid->SetColSize(3, 16); }},
        {"a column widened", [&] { grid->SetColSize(5, 400); }},
        {"a lower minimum", [&] { grid->SetColMinimalWidth(1, 1); }},
        {"a higher heading row", [&] { grid->SetColLabelSize(90); }},
        {"the headings set again", [&] { grid->Localize("iso"); }},
    };
    // What a fit from scratch gives, measured on the same grid.
    auto fullFit = [&] {
        grid->AutoSizeColumns(false);
        gui_utils::FitColumnHeadings(grid);
        std::vector<int> widths;
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            grid->SetColMinimalWidth(col, grid->GetColSize(col));
            widths.push_back(grid->GetColSize(col));
        }
        return widths;
    };
    for (const Case& c : cases) {
        grid->FitColumns();
        c.change();
        grid->FitColumns();
        std::vector<int> fitted;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            fitted.push_back(grid->GetColSize(col));
        const int label = grid->GetColLabelSize();
        EXPECT_EQ(fitted, fullFit()) << c.what;
        EXPECT_EQ(label, grid->GetColLabelSize()) << c.what;
    }
    EXPECT_GT(grid->GetColSize(2), grid->GetTextExtent("123456789012345678").GetWidth());
}

// The heading row stands whole (every heading's lines, a quantity over its unit) and at the
// height the grid's own sizing of its headings gives, which is the height its fits to the cells
// keep: a grid just made in either unit system, the editor's grid opened with steps, told of
// another unit system and of the one it shows, given its steps again, and in a larger heading font.
TEST_F(RegSeqControllerTest, TheHeadingRowStandsWholeAtTheHeightTheGridSizesItTo)
{
    RegSeqStep rinse = Step("REGSEQ_BW");
    rinse.velocity = 12.5;
    frame->Show();
    struct Case {
        const char* what;
        std::function<wxGrid*()> grid;
    };
    const std::vector<Case> cases{
        {"a grid just made", [&]() -> wxGrid* { return new VTRegSeqGrid({}, {}, {}, "iso", holder, wxID_ANY); }},
        {"a grid just made in US units",
         [&]() -> wxGrid* { return new VTRegSeqGrid({}, {}, {}, "us", holder, wxID_ANY); }},
        {"the editor opened", [&]() -> wxGrid* {
             Open({rinse, Step("REGSEQ_REG")});
             return panel->GetGrid();
         }},
        {"told of another unit system", [&]() -> wxGrid* {
             project.ChangeUnitSystemDisplay("us");
             panel->UpdateUnits(true);
             return panel->GetGrid();
         }},
        {"told of the unit system it shows", [&]() -> wxGrid* {
             panel->GetGrid()->Localize("us");
             return panel->GetGrid();
         }},
        {"given its steps again", [&]() -> wxGrid* {
             panel->GetGrid()->SetSequenceRows(panel->GetGrid()->GetSequenceRows());
             return panel->GetGrid();
         }},
        {"given its steps again in a larger heading font", [&]() -> wxGrid* {
             panel->GetGrid()->SetLabelFont(panel->GetGrid()->GetLabelFont().Scaled(1.4f));
             panel->GetGrid()->SetSequenceRows(panel->GetGrid()->GetSequenceRows());
             return panel->GetGrid();
         }},
        {"told of its unit system in a larger heading font", [&]() -> wxGrid* {
             panel->GetGrid()->SetLabelFont(panel->GetGrid()->GetLabelFont().Scaled(1.6f));
             panel->GetGrid()->Localize("us");
             return panel->GetGrid();
         }},
        {"told of another unit system in that font", [&]() -> wxGrid* {
             panel->GetGrid()->Localize("iso");
             return panel->GetGrid();
         }},
    };
    for (const Case& c : cases) {
        wxGrid* grid = c.grid();
        Pump();
        const int height = grid->GetColLabelSize();
        wxClientDC dc(grid);
        dc.SetFont(grid->GetLabelFont());
        int tallest = 0;
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            wxCoord width = 0, lines = 0;
            dc.GetMultiLineTextExtent(grid->GetColLabelValue(col), &width, &lines);
            tallest = std::max<int>(tallest, lines);
        }
        EXPECT_GT(tallest, dc.GetCharHeight()) << c.what << ": a heading of two lines";
        EXPECT_GE(height, tallest) << c.what;
        grid->SetColLabelSize(wxGRID_AUTOSIZE);
        EXPECT_EQ(height, grid->GetColLabelSize()) << c.what;
    }
}

// Everything the grid shows, cell by cell: the texts, colours, locks and the entries its choice
// cells offer, the headings, the columns' widths and the heading row's height.
struct GridPicture {
    std::vector<wxString> headings, cells, offers;
    std::vector<int> widths;
    int rows = 0, labelHeight = 0;
};

// The entries a choice cell offers, as its editor holds them (in the language it was made in).
struct OfferedEntries : wxGridCellChoiceEditor {
    static wxString Of(const wxGridCellChoiceEditor& editor)
    {
        return wxJoin(editor.*(&OfferedEntries::m_choices), '|');
    }
};

GridPicture Picture(RegSeqStepGrid* grid)
{
    GridPicture picture;
    picture.rows = grid->GetNumberRows();
    picture.labelHeight = grid->GetColLabelSize();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        picture.headings.push_back(grid->GetColLabelValue(col));
        picture.widths.push_back(grid->GetColSize(col));
    }
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int col = 0; col < grid->GetNumberCols(); ++col) {
            picture.cells.push_back(grid->GetCellValue(row, col) + " " +
                                    grid->GetCellBackgroundColour(row, col).GetAsString(wxC2S_HTML_SYNTAX) + " " +
                                    grid->GetCellTextColour(row, col).GetAsString(wxC2S_HTML_SYNTAX) +
                                    (grid->IsReadOnly(row, col) ? " locked" : ""));
            VtGridCellChoiceEditor* editor = grid->GetChoiceEditor(row, col);
            picture.offers.push_back(editor ? OfferedEntries::Of(*editor) : wxString());
        }
    return picture;
}

std::string Differences(const GridPicture& got, const GridPicture& anew)
{
    std::string text;
    auto list = [&](const char* what, const std::vector<wxString>& a, const std::vector<wxString>& b) {
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const wxString x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
            if (x != y)
                text += std::string(what) + " " + std::to_string(i) + ": " + x.utf8_string() + " / anew " +
                        y.utf8_string() + "\n";
        }
    };
    list("heading", got.headings, anew.headings);
    list("cell", got.cells, anew.cells);
    list("offer", got.offers, anew.offers);
    // A fitted column is never made narrower than it stood (its width is its minimum): it is
    // at least as wide as a column made anew.
    for (size_t i = 0; i < std::max(got.widths.size(), anew.widths.size()); ++i)
        if (i >= got.widths.size() || i >= anew.widths.size() || got.widths[i] < anew.widths[i])
            text += "width of column " + std::to_string(i) + ": " +
                    (i < got.widths.size() ? std::to_string(got.widths[i]) : "(none)") + " / anew " +
                    (i < anew.widths.size() ? std::to_string(anew.widths[i]) : "(none)") + "\n";
    if (got.rows != anew.rows || got.labelHeight != anew.labelHeight)
        text += "rows " + std::to_string(got.rows) + "/" + std::to_string(anew.rows) + ", heading row " +
                std::to_string(got.labelHeight) + "/" + std::to_string(anew.labelHeight) + "\n";
    return text;
}

// The program's catalogues, next to the test programs in the build.
std::string LocaleFolder()
{
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    exe.RemoveLastDir();
    return (exe.GetPath() + "/dist/locale").utf8_string();
}

// A grid told of another language or unit system shows what a grid made anew in it shows: the
// texts, units and values, the choice cells' entries in the new language, colours, locks, row
// count and heading row, and columns wide enough for all of it; and so after going back.
TEST_F(RegSeqControllerTest, AGridRetranslatedShowsWhatAGridMadeAnewShows)
{
    const VTLocale::Store previous = VTLocale::SetStore(
        {[] { return std::vector<VTLocale::LocaleRow>{{"en_GB", "1"}, {"de_DE", "1"}}; },
         [](const std::string&, const std::string&) { return std::string("en_GB"); },
         [](const std::string&, const std::string&) {}});
    VTLocale::Init(LocaleFolder());
    VTLocale::ActivateLocale("en_GB");
    ASSERT_EQ(gui_utils::Translate("Backwash"), "Backwash");

    RegSeqStep rinse = Step("REGSEQ_BW");
    rinse.velocity = 12.5;
    rinse.flow = 3.0;
    rinse.timeInputAllowed = false;
    RegSeqStep off = Step("REGSEQ_REG");
    off.medium = "REGSEQ_REGENERANT";
    off.active = false;
    RegSeqStep fixed = Step("REGSEQ_RINSE", false);
    fixed.durationMinutes = 45.0;
    fixed.volume = 1234.5;
    const std::vector<RegSeqStep> steps{rinse, off, fixed};

    auto language = [&](const char* code) {
        VTLocale::ActivateLocale(code);
        panel->Localize("");
    };
    auto units = [&](const char* system) {
        project.ChangeUnitSystemDisplay(system);
        panel->UpdateUnits(true);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* offeredType; // the first type entry a made-anew grid offers
    };
    const std::vector<Case> cases{
        {"the same language again", [&] { language("en_GB"); }, "Backwash"},
        {"German", [&] { language("de_DE"); }, "Rückspülung"},
        {"German and back", [&] { language("de_DE"); language("en_GB"); }, "Backwash"},
        {"US units", [&] { units("us"); }, "Backwash"},
        {"US units and back", [&] { units("us"); units("iso"); }, "Backwash"},
        {"German in US units", [&] { units("us"); language("de_DE"); }, "Rückspülung"},
    };
    frame->Show();
    for (const Case& c : cases) {
        Open(steps);
        Pump();
        c.change();
        Pump();
        const GridPicture got = Picture(panel->GetGrid());
        VTRegSeqSubPanel* told = panel;
        std::unique_ptr<VTRegSeqSubPanelController> toldController = std::move(controller);
        Open(steps);
        Pump();
        const GridPicture anew = Picture(panel->GetGrid());
        EXPECT_EQ(Differences(got, anew), "") << c.what;
        EXPECT_EQ(got.rows, 3) << c.what;
        EXPECT_TRUE(got.offers[0].StartsWith(c.offeredType)) << c.what << " " << got.offers[0];

        controller.reset();
        toldController.reset();
        panel->Destroy();
        told->Destroy();
        Pump();
        VTLocale::ActivateLocale("en_GB");
        project.ChangeUnitSystemDisplay("iso");
    }
    VTLocale::SetStore(previous);
}

// Each choice cell shows the label of its own list's entry for the step's key, translated: the
// type, the medium and the flow direction, with one step per entry of the lists, in English and
// German, as opened, translated, rebuilt and after a row is shown again for an entry.
TEST_F(RegSeqControllerTest, ChoiceCellsShowTheirOwnListsLabelsInTheLanguageShown)
{
    const VTLocale::Store previous = VTLocale::SetStore(
        {[] { return std::vector<VTLocale::LocaleRow>{{"en_GB", "1"}, {"de_DE", "1"}}; },
         [](const std::string&, const std::string&) { return std::string("en_GB"); },
         [](const std::string&, const std::string&) {}});
    VTLocale::Init(LocaleFolder());
    VTLocale::ActivateLocale("en_GB");
    const RegSeqUIData lists = project.GetRegSeqData();
    ASSERT_GE(lists.mediumChoices.size(), 2u);
    ASSERT_GE(lists.directionChoices.size(), 2u);
    std::vector<RegSeqStep> steps;
    const size_t count = std::max({lists.typeChoices.size(), lists.mediumChoices.size(), lists.directionChoices.size()});
    for (size_t i = 0; i < count; ++i) {
        RegSeqStep step = Step("");
        step.type = lists.typeChoices[i % lists.typeChoices.size()].identifier.utf8_string();
        step.medium = lists.mediumChoices[(i + 1) % lists.mediumChoices.size()].identifier.utf8_string();
        step.direction = lists.directionChoices[i % lists.directionChoices.size()].identifier.utf8_string();
        steps.push_back(step);
    }
    auto label = [](const std::vector<SelectionChoice>& list, const std::string& id) {
        for (const SelectionChoice& choice : list)
            if (choice.identifier.utf8_string() == id)
                return gui_utils::Translate(choice.label);
        return wxString();
    };
    Open(steps);
    frame->Show();
    Pump();
    RegSeqStepGrid* grid = panel->GetGrid();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"as opened", [] {}},
        {"in German", [&] {
             VTLocale::ActivateLocale("de_DE");
             panel->Localize("");
         }},
        {"rebuilt in German", [&] { grid->SetSequenceRows(grid->GetSequenceRows()); }},
        {"a row shown again for an entry", [&] { grid->ApplyCellValue(0, 2, "7"); }},
        {"back in English", [&] {
             VTLocale::ActivateLocale("en_GB");
             panel->Localize("");
         }},
    };
    for (const Case& c : cases) {
        c.change();
        Pump();
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(steps.size())) << c.what;
        for (size_t row = 0; row < steps.size(); ++row) {
            const int r = static_cast<int>(row);
            EXPECT_EQ(grid->GetCellValue(r, 0), label(lists.typeChoices, steps[row].type)) << c.what << " row " << row;
            EXPECT_EQ(grid->GetCellValue(r, 1), label(lists.mediumChoices, steps[row].medium)) << c.what << " row " << row;
            EXPECT_EQ(grid->GetCellValue(r, 9), label(lists.directionChoices, steps[row].direction))
                << c.what << " row " << row;
            EXPECT_FALSE(grid->GetCellValue(r, 1).empty()) << c.what << " row " << row;
        }
    }
    VTLocale::SetStore(previous);
}

// A grid translated into the language and units it shows already (as the page's notebook does
// when the page is made) stands as a rebuild leaves it, whatever was done to it since it was
// shown: back at its first row, the cursor on the first cell, nothing selected, every row at the
// default height, the columns fitted, every cell showing its step, the choice cells offering the
// lists it holds now; and, with nothing done, it shows what a grid made anew shows.
TEST_F(RegSeqControllerTest, AGridTranslatedIntoTheLanguageItShowsStandsAsARebuildLeavesIt)
{
    std::vector<RegSeqStep> steps(30, Step("REGSEQ_BW"));
    steps[1].velocity = 12.5;
    steps[2].active = false;
    steps[3] = Step("REGSEQ_RINSE", false);
    RegSeqUIData lists = project.GetRegSeqData();
    ASSERT_FALSE(lists.typeChoices.empty());
    RegSeqUIData renamed = lists;
    for (SelectionChoice& choice : renamed.typeChoices)
        choice.label += " (renamed)";
    struct Case {
        const char* what;
        std::function<void(RegSeqStepGrid*)> done; // to the shown grid, and to the one made anew
        bool anewToo = false;
    };
    const std::vector<Case> cases{
        {"nothing", [](RegSeqStepGrid*) {}},
        {"scrolled down", [](RegSeqStepGrid* g) { g->Scroll(0, 12); }},
        {"the cursor moved", [](RegSeqStepGrid* g) { g->SetGridCursor(5, 6); }},
        {"a row selected", [](RegSeqStepGrid* g) { g->SelectRow(4); }},
        {"a row made higher", [](RegSeqStepGrid* g) { g->SetRowSize(1, 60); }},
        {"a column widened", [](RegSeqStepGrid* g) { g->SetColSize(2, 400); }},
        {"a cell's text replaced", [](RegSeqStepGrid* g) { g->SetCellValue(1, 2, "99"); }},
        {"the units re-expressed without their headings", [](RegSeqStepGrid* g) { g->SetDisplayUnitSystem("us"); }},
        {"other lists given",
         [&](RegSeqStepGrid* g) {
             g->SetChoicesType(renamed.typeChoices);
             g->SetChoicesMedium(renamed.mediumChoices);
             g->SetChoicesDirection(renamed.directionChoices);
         },
         true},
    };
    frame->Show();
    for (const Case& c : cases) {
        Open(steps);
        RegSeqStepGrid* grid = panel->GetGrid();
        grid->SetMinSize(wxSize(260, 180));
        grid->SetSize(260, 180);
        Pump();
        c.done(grid);
        panel->Localize("");
        Pump();
        const GridPicture got = Picture(grid);
        const iex::gridfit::StandingView view = iex::gridfit::StandingOf(*grid);
        std::vector<int> rowHeights;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            rowHeights.push_back(grid->GetDefaultRowSize());

        VTRegSeqSubPanel* shown = panel;
        std::unique_ptr<VTRegSeqSubPanelController> shownController = std::move(controller);
        Open(steps);
        RegSeqStepGrid* fresh = panel->GetGrid();
        fresh->SetMinSize(wxSize(260, 180));
        fresh->SetSize(260, 180);
        Pump();
        if (c.anewToo) {
            c.done(fresh);
            fresh->SetSequenceRows(fresh->GetSequenceRows());
        }
        Pump();
        const GridPicture anew = Picture(fresh);
        EXPECT_EQ(Differences(got, anew), "") << c.what;
        EXPECT_EQ(got.widths, anew.widths) << c.what;
        EXPECT_EQ(view.y, 0) << c.what;
        EXPECT_EQ(view.cursorRow, 0) << c.what;
        EXPECT_EQ(view.cursorCol, 0) << c.what;
        EXPECT_FALSE(view.selection) << c.what;
        EXPECT_EQ(view.rowHeights, rowHeights) << c.what;
        EXPECT_EQ(view.labelHeight, fresh->GetColLabelSize()) << c.what;
        if (c.anewToo)
        {
            EXPECT_TRUE(got.offers[0].EndsWith(" (renamed)")) << c.what << " " << got.offers[0];
        }

        controller.reset();
        shownController.reset();
        panel->Destroy();
        shown->Destroy();
        Pump();
        project.ChangeUnitSystemDisplay("iso");
    }
}

// The choice cells of a column are edited with their column's editor: an entry chosen in one row,
// then in another, goes each into its own step, and the first row keeps its choice.
TEST_F(RegSeqControllerTest, ChoicesMadeInTwoRowsOfAColumnGoEachIntoItsStep)
{
    Open({Step("REGSEQ_BW"), Step("REGSEQ_BW")});
    RegSeqStepGrid* grid = panel->GetGrid();
    frame->Show();
    Pump();
    struct Case {
        int row;
        const char* entry;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases{
        {1, "Rinse", {"REGSEQ_BW", "REGSEQ_RINSE"}},
        {0, "Regeneration", {"REGSEQ_REG", "REGSEQ_RINSE"}},
        {1, "Backwash", {"REGSEQ_REG", "REGSEQ_BW"}},
    };
    for (const Case& c : cases) {
        grid->SetGridCursor(c.row, 0);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlShown()) << c.entry;
        VtGridCellChoiceEditor* editor = grid->GetChoiceEditor(c.row, 0);
        ASSERT_NE(editor, nullptr) << c.entry;
        auto* box = dynamic_cast<wxComboBox*>(editor->GetControl());
        ASSERT_NE(box, nullptr) << c.entry;
        box->SetValue(c.entry);
        grid->DisableCellEditControl();
        Pump();
        EXPECT_EQ(StoredTypes(), c.stored) << c.entry;
        EXPECT_EQ(grid->GetCellValue(c.row, 0), c.entry);
    }
}

TEST_F(RegSeqControllerTest, RemarksAreStoredWithoutADesignRun)
{
    Open({Step("REGSEQ_BW")});
    const int runs = project.designRuns;
    panel->GetRemarksCtrl()->ChangeValue("rinse with softened water");
    wxCommandEvent remarks(RegSeqRemarksChangedEvent, 0);
    panel->GetEventHandler()->ProcessEvent(remarks);
    EXPECT_EQ(project.GetRegSeqRemarks(), "rinse with softened water");
    EXPECT_EQ(project.designRuns, runs);
}

// The remarks are taken when the field loses the focus and on an Enter event from it; either
// stores the text once, recalculates and marks the project changed.
TEST_F(RegSeqControllerTest, RemarksAreTakenOnLeavingTheFieldAndOnEnter)
{
    const std::vector<std::pair<const char*, std::function<void(VtTextCtrl*)>>> ways{
        {"focus lost",
         [](VtTextCtrl* remarks) {
             wxFocusEvent lost(wxEVT_KILL_FOCUS, remarks->GetId());
             lost.SetEventObject(remarks);
             remarks->GetEventHandler()->ProcessEvent(lost);
         }},
        {"enter",
         [](VtTextCtrl* remarks) {
             wxCommandEvent enter(wxEVT_TEXT_ENTER, remarks->GetId());
             enter.SetEventObject(remarks);
             remarks->GetEventHandler()->ProcessEvent(enter);
         }},
    };
    for (const auto& [way, send] : ways) {
        Open({Step("REGSEQ_BW")});
        project.SetChanged(false);
        const int runs = project.designRuns;
        const wxString text = wxString("rinse until clear, ") + way;
        panel->GetRemarksCtrl()->ChangeValue(text);
        send(panel->GetRemarksCtrl());
        Pump();
        EXPECT_EQ(project.GetRegSeqRemarks(), text) << way;
        EXPECT_GT(project.designRuns, runs) << way << ": the page synchronises the project";
        EXPECT_TRUE(project.GetChanged()) << way;
    }
}

TEST_F(RegSeqControllerTest, AFailingCalculationIsLoggedAndTheSequenceStillStored)
{
    Open({});
    project.design = [](TestProject&) { throw std::runtime_error("bad sequence"); };
    project.logger.entries.clear();
    // The controller's failure reaches the user: the application's log at error level, its text
    // alone, with the controller as source and its function.
    struct ErrorRecorder : wxLog {
        std::vector<std::pair<wxString, wxString>> errors; // text, "source function"
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
        {
            if (level == wxLOG_Error)
                errors.emplace_back(text, wxString(info.component) + " " + wxString(info.func));
        }
    };
    auto* recorder = new ErrorRecorder;
    wxLog* previous = wxLog::SetActiveTarget(recorder);
    Click(VTRegSeqSubPanel::ID_ADD);
    wxLog::SetActiveTarget(previous);
    const auto errors = recorder->errors;
    delete recorder;
    EXPECT_TRUE(std::find(errors.begin(), errors.end(),
                          std::make_pair(wxString("bad sequence"), wxString("vt_regseq_seq_controller Calculate"))) !=
                errors.end());
    // The editor's own design run, before the action reaches the controller, reports its failure
    // the same way under its own source.
    EXPECT_TRUE(std::find(errors.begin(), errors.end(),
                          std::make_pair(wxString("bad sequence"), wxString("vt_regseq_seq DoUpdateValues"))) !=
                errors.end());
    EXPECT_EQ(StoredTypes().size(), 1u);
    ASSERT_FALSE(project.logger.entries.empty());
    EXPECT_NE(project.logger.entries.back().find("bad sequence"), std::string::npos);
    const auto& sources = project.logger.sources;
    EXPECT_TRUE(std::any_of(sources.begin(), sources.end(), [](const LogSource& s) {
        return s.className == "vt_regseq_seq" && s.functionName == "DoUpdateValues";
    })) << "the editor's own design run logs its failure under its source";
    bool controllerEntry = false;
    for (size_t i = 0; i < sources.size() && i < project.logger.entries.size(); ++i)
        if (sources[i].className == "vt_regseq_seq_controller" && sources[i].functionName == "Calculate")
            controllerEntry = project.logger.entries[i] == "bad sequence";
    EXPECT_TRUE(controllerEntry) << "the controller's failure is logged as its text alone under its own source";
    EXPECT_TRUE(TakeHandlerErrors().empty());
}

TEST_F(RegSeqControllerTest, APanelOutlivingItsControllerIgnoresTheEvents)
{
    Open({Step("REGSEQ_BW")});
    controller.reset();
    Click(VTRegSeqSubPanel::ID_ADD);
    EXPECT_EQ(StoredTypes().size(), 1u);
}

} // namespace

namespace {

// What a grid shows of its rows when it is scrolled: where it stands, the cursor, the range it
// can be scrolled over and the size of what it holds.
struct ScrolledView {
    int x = 0, y = 0, cursorRow = 0, cursorCol = 0, rangeX = 0, rangeY = 0;
    wxSize virtualSize;
    bool operator==(const ScrolledView& o) const
    {
        return x == o.x && y == o.y && cursorRow == o.cursorRow && cursorCol == o.cursorCol &&
               rangeX == o.rangeX && rangeY == o.rangeY && virtualSize == o.virtualSize;
    }
};

ScrolledView ViewOf(wxGrid* grid)
{
    ScrolledView view;
    grid->GetViewStart(&view.x, &view.y);
    view.cursorRow = grid->GetGridCursorRow();
    view.cursorCol = grid->GetGridCursorCol();
    view.rangeX = grid->GetScrollRange(wxHORIZONTAL);
    view.rangeY = grid->GetScrollRange(wxVERTICAL);
    view.virtualSize = grid->GetVirtualSize();
    return view;
}

std::ostream& operator<<(std::ostream& out, const ScrolledView& v)
{
    return out << "start " << v.x << "," << v.y << " cursor " << v.cursorRow << "," << v.cursorCol << " range "
               << v.rangeX << "," << v.rangeY << " virtual " << v.virtualSize.x << "x" << v.virtualSize.y;
}

// A grid scrolled down and right and rebuilt (fewer steps, more steps, the same again, another
// unit system) shows its rows from the first, keeps its horizontal position, puts the cursor on
// the first cell, and can be scrolled over all its rows and columns: what it shows is what the
// grid shows when it sizes itself afresh, and its last row can be brought into view.
TEST_F(RegSeqControllerTest, AScrolledGridRebuiltShowsItsRowsFromTheFirstAndScrollsOverThemAll)
{
    std::vector<RegSeqStep> many(40, Step("REGSEQ_BW"));
    Open(many);
    frame->Show();
    Pump();
    RegSeqStepGrid* grid = panel->GetGrid();
    grid->SetMinSize(wxSize(260, 180));
    grid->SetSize(260, 180);
    Pump();
    struct Case {
        const char* what;
        size_t steps;
        std::function<void()> rebuild;
        std::function<void()> before = [] {}; // done to the grid before it is scrolled
    };
    const std::vector<Case> cases{
        {"the same steps again", 40, [&] { grid->SetSequenceRows(grid->GetSequenceRows()); }},
        {"fewer steps", 12, [&] { grid->SetSequenceRows(std::vector<RegSeqStep>(12, Step("REGSEQ_REG"))); }},
        {"a column widened, then the steps again", 12, [&] { grid->SetSequenceRows(grid->GetSequenceRows()); },
         [&] { grid->SetColSize(2, 900); }},
        {"the columns narrowed, then the steps again", 12, [&] { grid->SetSequenceRows(grid->GetSequenceRows()); },
         [&] {
             for (int col = 0; col < grid->GetNumberCols(); ++col)
                 grid->SetColSize(col, 20);
         }},
        {"more steps", 60, [&] { grid->SetSequenceRows(std::vector<RegSeqStep>(60, Step("REGSEQ_RINSE"))); }},
        {"another unit system", 60, [&] { grid->Localize("us"); }},
        {"no steps", 0, [&] { grid->SetSequenceRows({}); }},
        {"steps again after none", 30, [&] { grid->SetSequenceRows(std::vector<RegSeqStep>(30, Step("REGSEQ_BW"))); }},
    };
    for (const Case& c : cases) {
        if (grid->GetNumberRows() > 0)
            grid->SetGridCursor(grid->GetNumberRows() - 1, 5);
        c.before();
        grid->Scroll(4, 8);
        int x = 0, y = 0;
        grid->GetViewStart(&x, &y);
        c.rebuild();
        ASSERT_EQ(grid->GetNumberRows(), static_cast<int>(c.steps)) << c.what;
        const ScrolledView rebuilt = ViewOf(grid);
        EXPECT_EQ(rebuilt.y, 0) << c.what;
        EXPECT_EQ(rebuilt.x, x) << c.what << ": the horizontal position stays";
        if (c.steps > 0) {
            EXPECT_EQ(rebuilt.cursorRow, 0) << c.what;
            EXPECT_EQ(rebuilt.cursorCol, 0) << c.what;
        }
        // The grid sized afresh for what it holds now, as shown (once the toolkit has placed
        // what changed).
        Pump();
        const wxSize window = grid->GetGridWindow()->GetSize();
        grid->BeginBatch();
        grid->EndBatch();
        EXPECT_EQ(rebuilt, ViewOf(grid)) << c.what;
        EXPECT_EQ(window, grid->GetGridWindow()->GetSize()) << c.what;
        if (c.steps > 0) {
            int unitX = 0, unitY = 0;
            grid->GetScrollPixelsPerUnit(&unitX, &unitY);
            grid->MakeCellVisible(grid->GetNumberRows() - 1, grid->GetNumberCols() - 1);
            const wxRect last = grid->CellToRect(grid->GetNumberRows() - 1, grid->GetNumberCols() - 1);
            int shownX = 0, shownY = 0;
            grid->GetViewStart(&shownX, &shownY);
            const wxSize client = grid->GetGridWindow()->GetClientSize();
            EXPECT_GE(shownY * unitY + client.y, last.GetBottom()) << c.what << ": the last row can be brought into view";
            EXPECT_GT(shownY, 0) << c.what;
        }
    }
}

} // namespace
