/*
 * Drives the what-if dialog through grid, button and key events and checks what they do to the
 * project behind it. The fixture gives that project a design of two linear formulas, so the input
 * that a target calls for can be worked out by hand. A target typed into a row leads to a solve
 * for that row's input detail, and the solves form the history that Undo, Redo, Discard and
 * closing work on. Tests of modal behaviour queue their actions before ShowModal, which blocks
 * until the dialog ends.
 */
#include "PanelTestSupport.h"

#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/panels/WhatIfDialog.h>
#include <vngui/app/Events.h>

#include <guitest/HelpWindow.h>
#include <guitest/TestCatalogue.h>

#include <wx/button.h>

using namespace paneltest;

namespace {

class WhatIfDialogTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        project.Add("project/lz", "double", "h", "10");
        project.Add("project/wbrutto", "double", "m3", "0");
        // Net output is 24 times the gross flow and gross output is 5 times the run time, so the
        // start values are 10 * 24 = 240 and 10 * 5 = 50. The formulas share no detail, so solving
        // one row leaves the other alone.
        project.design = [](TestProject& p) {
            p.FindDetail("project/wnetto")->SetValue(p.Value("project/qbrutto") * 24.0);
            p.FindDetail("project/wbrutto")->SetValue(p.Value("project/lz") * 5.0);
        };
        project.CalculateDesign();
        // Each row pairs an input detail with the result it drives. The rows hold the pointers
        // that FindDetail returns, so the details must be added before this point. The last row
        // has no input detail and serves the cases where a solve cannot start.
        table = {{WifDataPoint{"Gross flow", project.FindDetail("project/qbrutto")},
                  WifDataPoint{"Net output", project.FindDetail("project/wnetto")}},
                 {WifDataPoint{"Run time", project.FindDetail("project/lz")},
                  WifDataPoint{"Gross output", project.FindDetail("project/wbrutto")}},
                 {WifDataPoint{"Missing", nullptr}, WifDataPoint{"Net output", project.FindDetail("project/wnetto")}}};
        dialog = new WhatIfDialog(table, &project, frame, wxID_ANY, "What if", help);
    }
    void TearDown() override
    {
        // wxWidgets ends a window with Destroy rather than delete. The dialog goes before the base
        // class tears down, because it was made as a child of frame.
        dialog->Destroy();
        FrameTest::TearDown();
    }
    // Types a target value into "Enter value" as the grid editor does.
    bool Enter(int row, const wxString& text)
    {
        // The changing event comes first because a handler can veto it; a refused text returns
        // before the table is touched. A result of true means that the target was accepted, not
        // that a solution was found: row 2 returns true and still fails to solve.
        wxGridEvent changing(dialog->GetGrid()->GetId(), wxEVT_GRID_CELL_CHANGING, dialog->GetGrid(), row, 4);
        changing.SetString(text);
        dialog->GetGrid()->GetEventHandler()->ProcessEvent(changing);
        if (!changing.IsAllowed())
            return false;
        double value = 0.0;
        // ToCDouble expects a decimal point whatever the locale is.
        text.ToCDouble(&value);
        dialog->GetTable()->SetValueAsDouble(row, 4, value);
        // This event carries no text, so the table must already hold the new value when it is
        // sent.
        wxGridEvent changed(dialog->GetGrid()->GetId(), wxEVT_GRID_CELL_CHANGED, dialog->GetGrid(), row, 4);
        dialog->GetGrid()->GetEventHandler()->ProcessEvent(changed);
        return true;
    }

    TestProject project;
    VTHelpFileProvider help{HelpFolder(), "en"};
    WhatIfGridPairLoader::WifTable table;
    WhatIfDialog* dialog = nullptr;
};

TEST_F(WhatIfDialogTest, TableShowsBothSidesOfEachRow)
{
    WifTable* t = dialog->GetTable();
    EXPECT_EQ(t->GetNumberRows(), 3);
    EXPECT_EQ(t->GetNumberCols(), 6);
    EXPECT_EQ(t->GetValue(0, 0), "Gross flow");
    EXPECT_DOUBLE_EQ(t->GetValueAsDouble(0, 1), 10.0);
    // Until a target is typed, column 4 shows the current result, here 10 * 24.
    EXPECT_DOUBLE_EQ(t->GetValueAsDouble(0, 4), 240.0);
    EXPECT_EQ(t->GetValue(2, 1), "") << "a missing detail shows empty cells";
    EXPECT_EQ(t->GetColLabelValue(4), "Enter value");
    EXPECT_TRUE(t->CanSetValueAs(0, 4, wxGRID_VALUE_FLOAT));
    EXPECT_FALSE(t->CanSetValueAs(0, 1, wxGRID_VALUE_FLOAT));
    // A value cell hands out its detail as custom data, while a label cell gives null.
    EXPECT_EQ(t->GetValueAsCustom(0, 1, "DetailData"), project.FindDetail("project/qbrutto"));
    EXPECT_EQ(t->GetValueAsCustom(0, 0, "DetailData"), nullptr);
}

// A change of language reaches every text of the dialog's buttons: the tips of the picture
// buttons and the labels of the buttons below the table.
TEST_F(WhatIfDialogTest, TheButtonsFollowAChangeOfLanguage)
{
    guitest::UseTranslations({{"Undo", "Back"},
                              {"Redo", "Forward"},
                              {"Display help", "Show the help"},
                              {"Apply", "Take"},
                              {"Discard", "Drop"}});
    wxCommandEvent localize(vtLOCALIZE_EVENT);
    dialog->GetEventHandler()->ProcessEvent(localize);
    // Each entry sets either tip or label and leaves the other null, which decides below which
    // text is compared.
    const struct {
        int id;
        const char* tip;   // of a picture button
        const char* label; // of a button below the table
    } buttons[] = {{wxID_UNDO, "Back", nullptr},
                   {wxID_REDO, "Forward", nullptr},
                   {wxID_HELP, "Show the help", nullptr},
                   {wxID_OK, nullptr, "Take"},
                   {wxID_CANCEL, nullptr, "Drop"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        wxWindow* button = dialog->FindWindow(b.id);
        ASSERT_NE(button, nullptr);
        if (b.tip)
            EXPECT_EQ(button->GetToolTipText(), b.tip);
        else
            EXPECT_EQ(button->GetLabel(), b.label);
    }
    guitest::UseTranslations({});
}

// The help button opens the dialog's page of the installed book, in either language.
TEST_F(WhatIfDialogTest, HelpOpensTheWhatIfPageOfTheInstalledBook)
{
    for (const auto& [language, title] :
         {std::pair{"en", "What if analysis"}, std::pair{"de", "Was-w\xc3\xa4re-wenn-Analyse"}}) {
        SCOPED_TRACE(language);
        VTHelpFileProvider installed{std::string(VN_DIST_DIR) + "/locale", language};
        {
            // The dialog lives only in this block, so the help window has to stay open after the
            // dialog that opened it is gone.
            WhatIfDialog shown(table, &project, frame, wxID_ANY, "What if", installed);
            wxCommandEvent click(wxEVT_BUTTON, wxID_HELP);
            click.SetEventObject(shown.FindWindow(wxID_HELP));
            shown.GetEventHandler()->ProcessEvent(click);
        }
        const guitest::ShownHelp help = guitest::ShownHelpPage();
        EXPECT_TRUE(help.shown);
        EXPECT_EQ(help.title, title);
        // Only the end of the address is compared, as the folder before it depends on the
        // installation. 19 is the length of the file name; the size is tested first because the
        // unsigned subtraction would wrap round for a shorter string.
        EXPECT_TRUE(help.page.size() >= 19 &&
                    help.page.compare(help.page.size() - 19, 19, "project_what_if.htm") == 0)
            << help.page;
        guitest::CloseHelpWindows();
    }
}

// Zero, a negative number and plain text are vetoed in the changing event, so nothing is solved
// and no undo step arises.
TEST_F(WhatIfDialogTest, InvalidTargetsNeverReachTheProject)
{
    for (const char* text : {"0", "-5", "abc"})
        EXPECT_FALSE(Enter(0, text)) << text;
    EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), 240.0);
    EXPECT_FALSE(dialog->UndoPossible());
}

TEST_F(WhatIfDialogTest, SolveUndoRedo)
{
    // 480 / 24 = 20, so the gross flow has to double. Solved values are compared with a tolerance,
    // but undone ones exactly, since undo must bring back the old value itself.
    ASSERT_TRUE(Enter(0, "480"));
    EXPECT_NEAR(project.Value("project/qbrutto"), 20.0, 1e-3);
    EXPECT_EQ(dialog->GetStatusText(), "");
    ASSERT_TRUE(Enter(1, "100"));
    EXPECT_NEAR(project.Value("project/lz"), 20.0, 1e-3);

    // The first call takes back the run time, the second the gross flow.
    dialog->Undo();
    dialog->Undo();
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.0);
    EXPECT_DOUBLE_EQ(project.Value("project/lz"), 10.0);
    EXPECT_DOUBLE_EQ(project.Value("project/wnetto"), 240.0) << "the design is recalculated";
    // Redo starts with the solve that was undone last, the gross flow. The history then stands
    // between the two solves, so both directions are open.
    dialog->Redo();
    EXPECT_NEAR(project.Value("project/qbrutto"), 20.0, 1e-3);
    EXPECT_TRUE(dialog->UndoPossible());
    EXPECT_TRUE(dialog->RedoPossible());
}

TEST_F(WhatIfDialogTest, RowWithoutInputReportsMissingStartValues)
{
    // The target is valid and therefore accepted, but the row has no input detail to vary. The net
    // output must stay unmarked although it is the row's result.
    ASSERT_TRUE(Enter(2, "100"));
    EXPECT_EQ(dialog->GetStatusText(), "Could not find starting values");
    EXPECT_FALSE(project.FindDetail("project/wnetto")->HasChanged());
}

// Each solve colours its own row: white after a solve that found its value, red after one that
// failed, the other rows as they were; the target cells keep their input colour.
TEST_F(WhatIfDialogTest, EachSolveColoursOnlyItsOwnRow)
{
    wxGrid* grid = dialog->GetGrid();
    ASSERT_TRUE(Enter(0, "480"));
    EXPECT_EQ(dialog->GetStatusText(), "");
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), *wxWHITE);
    ASSERT_TRUE(Enter(2, "100"));
    EXPECT_EQ(dialog->GetStatusText(), "Could not find starting values");
    for (int col : {0, 1, 2, 3, 5})
        EXPECT_EQ(grid->GetCellBackgroundColour(2, col), *wxRED) << col;
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 4), wxColour(255, 248, 208));
    EXPECT_EQ(grid->GetCellBackgroundColour(0, 0), *wxWHITE) << "the earlier row keeps its colour";
    EXPECT_NE(grid->GetCellBackgroundColour(1, 0), *wxRED) << "a row not solved is not marked";
}

// A solve after an undo adds to the undo history and keeps what can be redone; the two buttons
// follow the history at the next idle time.
TEST_F(WhatIfDialogTest, ASolveAfterAnUndoKeepsTheRedoAndTheButtonsFollow)
{
    wxWindow* undo = dialog->FindWindow(wxID_UNDO);
    wxWindow* redo = dialog->FindWindow(wxID_REDO);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    // No event loop runs in this test, so the idle event that refreshes the buttons is sent by
    // hand.
    const auto idle = [&] {
        wxIdleEvent event;
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    idle();
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    ASSERT_TRUE(Enter(0, "480"));
    ASSERT_TRUE(Enter(1, "100"));
    dialog->Undo();
    idle();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_TRUE(redo->IsEnabled());
    // 720 / 24 = 30. The redo below must bring the run time back to 20 and leave this newer gross
    // flow at 30.
    ASSERT_TRUE(Enter(0, "720"));
    EXPECT_TRUE(dialog->RedoPossible()) << "the run time's undone solve can still be redone";
    dialog->Redo();
    EXPECT_NEAR(project.Value("project/lz"), 20.0, 1e-3);
    EXPECT_NEAR(project.Value("project/qbrutto"), 30.0, 1e-3);
    idle();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
}

// "Apply" ends the dialog with the solved values and no further design run; the close box of a
// dialog without solves asks nothing and changes nothing.
TEST_F(WhatIfDialogTest, ApplyKeepsTheSolvesAndACloseWithoutSolvesAsksNothing)
{
    std::vector<wxString> asked;
    const auto previous = gui_utils::SetMessageBoxFunction([&](const wxString& message, const wxString&, long, wxWindow*) {
        asked.push_back(message);
        return wxYES;
    });
    int runs = 0;
    // ShowModal returns only when the dialog ends, so the close is queued beforehand and runs
    // inside its event loop.
    dialog->CallAfter([&] { dialog->Close(); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(asked.empty());
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.0);

    ASSERT_TRUE(Enter(0, "480"));
    dialog->CallAfter([&] {
        // Read just before applying, so that the design runs of the solve above are not counted.
        runs = project.designRuns;
        wxCommandEvent apply(wxEVT_BUTTON, wxID_OK);
        dialog->GetEventHandler()->ProcessEvent(apply);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    gui_utils::SetMessageBoxFunction(previous);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(project.designRuns, runs) << "applying does not design again";
    EXPECT_NEAR(project.Value("project/qbrutto"), 20.0, 1e-3);
}

// The column titles keep the language they were first shown in, whatever comes after.
TEST_F(WhatIfDialogTest, ColumnTitlesKeepTheLanguageOfTheirFirstDisplay)
{
    const wxString first = dialog->GetTable()->GetColLabelValue(4);
    guitest::UseTranslations({{"Enter value", "Target"}, {"Found value", "Result"}, {"Name", "Label"}});
    wxCommandEvent localize(vtLOCALIZE_EVENT);
    dialog->GetEventHandler()->ProcessEvent(localize);
    EXPECT_EQ(dialog->GetTable()->GetColLabelValue(4), first);
    // A dialog made after the switch shows the old titles too, so they are not kept separately for
    // each dialog.
    WhatIfDialog again(table, &project, frame, wxID_ANY, "What if", help);
    EXPECT_EQ(again.GetTable()->GetColLabelValue(4), first);
    EXPECT_EQ(again.GetTable()->GetColLabelValue(1), "Found value");
    guitest::UseTranslations({});
}

TEST_F(WhatIfDialogTest, DiscardRestoresEverySolvedValue)
{
    ASSERT_TRUE(Enter(0, "480"));
    ASSERT_TRUE(Enter(1, "100"));
    ASSERT_TRUE(Enter(0, "720"));
    // Taken after the three solves, so the count below covers the discard alone: one design run,
    // however many solves are undone.
    const int runs = project.designRuns;
    wxCommandEvent discard(wxEVT_BUTTON, wxID_CANCEL);
    dialog->GetEventHandler()->ProcessEvent(discard);
    // The gross flow went from 10 to 20 to 30 and must return to 10, not to the 20 in between.
    EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.0);
    EXPECT_DOUBLE_EQ(project.Value("project/lz"), 10.0);
    EXPECT_EQ(project.designRuns, runs + 1);
}

// The close box and Escape end the dialog alike: with solves to undo they ask first (any answer
// but yes keeps the dialog and the solves), then undo every solve, calculate the design once and
// end the dialog as not applied.
TEST_F(WhatIfDialogTest, CloseBoxAndEscapeAskThenUndoOnceAndEndAsNotApplied)
{
    const auto close = [](WhatIfDialog* d) { d->Close(); };
    const auto escape = [](WhatIfDialog* d) {
        // wxWidgets offers a key as a char hook before the focused control gets it, so Escape is
        // sent in that form.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(key);
    };
    const struct {
        const char* how;
        std::function<void(WhatIfDialog*)> end;
    } ways[] = {{"close box", close}, {"Escape", escape}};
    // Both ways use the same dialog in turn. The second pass relies on the first having undone its
    // solve and brought the gross flow back to 10.
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.how);
        ASSERT_TRUE(Enter(0, "480"));
        std::vector<wxString> asked;
        // Captured by reference, so the queued action can change the reply from no to yes between
        // its two attempts.
        int answer = wxNO;
        const auto previous = gui_utils::SetMessageBoxFunction([&](const wxString& message, const wxString&, long, wxWindow*) {
            asked.push_back(message);
            return answer;
        });
        int code = 0;
        int runs = 0;
        dialog->CallAfter([&] {
            way.end(dialog); // answered no: the dialog stays
            EXPECT_TRUE(dialog->IsShown());
            EXPECT_NEAR(project.Value("project/qbrutto"), 20.0, 1e-3);
            answer = wxYES;
            // Taken after the refused attempt, so that only the accepted one is measured.
            runs = project.designRuns;
            way.end(dialog);
        });
        code = dialog->ShowModal();
        gui_utils::SetMessageBoxFunction(previous);
        EXPECT_EQ(asked.size(), 2u);
        EXPECT_EQ(code, wxID_CANCEL);
        EXPECT_DOUBLE_EQ(project.Value("project/qbrutto"), 10.0);
        EXPECT_EQ(project.designRuns, runs + 1) << "the design is calculated once";
    }
}

} // namespace
