// The editor of named details: the result says whether edits changed values, and discarding
// changed values asks first.
#include "WaterTestSupport.h"

#include <vngui/detail/DetailEditor.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/button.h>

using watertest::FrameTest;

namespace {

// Runs a real DetailEditor over two details held by the fixture. The message box function is
// swapped for one that records each question and returns the preset answer, so no test waits for a
// user.
class DetailEditorTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        DetailData name("resin", "Resin name", "string", "");
        name.SetValue(wxString("Cation A"));
        DetailData dp("resin", "Pressure drop coefficient", "double", "");
        dp.SetValue(1.5);
        // Each test's editor is built on this map and the tests read edited values back from it.
        // Its elements keep their addresses, which RowOf relies on.
        details = {{"Resin name", name}, {"Pressure drop coefficient", dp}};
        previous = gui_utils::SetMessageBoxFunction([this](const wxString& text, const wxString&, long, wxWindow*) {
            questions.push_back(text);
            return answer;
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it must be taken out before the fixture
        // is gone.
        gui_utils::SetMessageBoxFunction(previous);
        FrameTest::TearDown();
    }
    // Types into a cell as the grid's editor does: the new text, then the changed event with the old.
    void Edit(DetailEditor& editor, int row, const wxString& text)
    {
        wxGrid* grid = editor.GetGrid();
        const wxString old = grid->GetCellValue(row, 0);
        // SetCellValue sends no event by itself, which is why the changed event is built and
        // processed by hand below.
        grid->SetCellValue(row, 0, text);
        wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, 0);
        changed.SetString(old);
        grid->GetEventHandler()->ProcessEvent(changed);
    }
    // Finds the row by the address of its detail, so the tests don't depend on the order of rows.
    // A row not found gives -1, while a name missing from the map throws.
    int RowOf(DetailEditor& editor, const char* name)
    {
        for (int r = 0; r < editor.GetGrid()->GetNumberRows(); ++r)
            if (editor.GetGrid()->GetRowDetail(r) == &details.at(name))
                return r;
        return -1;
    }
    void Press(DetailEditor& editor, int id)
    {
        // ProcessEvent runs the handler before it returns, so callers can check the return code
        // right after Press.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(editor.FindWindow(id));
        editor.GetEventHandler()->ProcessEvent(click);
    }

    std::map<wxString, DetailData> details;
    std::vector<wxString> questions;
    int answer = wxNO;
    gui_utils::MessageBoxFunction previous;
};

TEST_F(DetailEditorTest, ApplyTellsWhetherValuesChanged)
{
    {
        DetailEditor editor(details, "iso", frame, wxID_ANY, "Resin/Adsorber Editor");
        Press(editor, DetailEditor::ID_APPLY);
        EXPECT_EQ(editor.GetReturnCode(), DetailEditor::NothingToTakeOver);
    }
    {
        DetailEditor editor(details, "iso", frame, wxID_ANY, "Resin/Adsorber Editor");
        // Text the grid cannot read leaves the value and counts as no change.
        Edit(editor, RowOf(editor, "Pressure drop coefficient"), "abc");
        EXPECT_FALSE(editor.HasChanged());
        Edit(editor, RowOf(editor, "Pressure drop coefficient"), "2.25");
        EXPECT_TRUE(editor.HasChanged());
        // The new value is in the map before Apply is pressed: the edit itself stores it, and
        // Apply only sets the return code checked below.
        EXPECT_DOUBLE_EQ(details.at("Pressure drop coefficient").GetDoubleValue(), 2.25);
        // A later edit without a change keeps the mark.
        Edit(editor, RowOf(editor, "Resin name"), "Cation A");
        EXPECT_TRUE(editor.HasChanged());
        Press(editor, DetailEditor::ID_APPLY);
        EXPECT_EQ(editor.GetReturnCode(), DetailEditor::Applied);
    }
}

TEST_F(DetailEditorTest, DiscardingChangesAsksFirst)
{
    DetailEditor editor(details, "iso", frame, wxID_ANY, "Resin/Adsorber Editor");
    // A known start value shows that answering No leaves the return code alone.
    editor.SetReturnCode(0);
    Edit(editor, RowOf(editor, "Resin name"), "Cation B");
    answer = wxNO;
    Press(editor, DetailEditor::ID_DISCARD);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Do you really want to discard all changes?");
    EXPECT_EQ(editor.GetReturnCode(), 0);
    answer = wxYES;
    Press(editor, DetailEditor::ID_DISCARD);
    EXPECT_EQ(editor.GetReturnCode(), DetailEditor::NothingToTakeOver);
}

} // namespace
