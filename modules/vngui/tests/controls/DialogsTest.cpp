/*
 * Drives the vngui grid, check boxes, dialogs, file naming, country sorting and tabbed notebook
 * without a user, and compares what they show with what they store. The fixtures build real
 * controls on a frame and panel from GuiTestSupport. Their helpers change a control's value and
 * then send the matching event by hand, since setting a value from code does not report a user's
 * action. That event is processed before the helper returns, so a stored value can be checked on
 * the next line. Modal dialogs need their clicks queued before ShowModal, which blocks until the
 * dialog ends.
 */
#include "GuiTestSupport.h"

#include <vngui/controls/AuiNotebook.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/detail/DetailEditorGrid.h>
#include <vngui/app/Events.h>
#include <vngui/dialogs/FileNameCreator.h>
#include <vngui/dialogs/InfoMessageDialog.h>
#include <vngui/controls/VtOptionCheckBox.h>
#include <vngui/dialogs/vt_multichoicedialog.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/html/htmlwin.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace guitest;

// --- Detail editor grid --------------------------------------------------------------------

class DetailGridTest : public FrameFixture {
protected:
    // Puts the text into the cell first and reports the change afterwards, because a handler of
    // the event finds the new text in the grid. Column 0 is the only one edited.
    void Edit(DetailEditorGrid* grid, int row, const wxString& text)
    {
        grid->SetCellValue(row, 0, text);
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, 0);
        grid->GetEventHandler()->ProcessEvent(event);
    }
};

// The grid has a row for each of the three details, but filling ends at the bool. Row 1 gets its
// label (name, space, empty unit) and no value, and row 2 keeps the grid's own label "3".
TEST_F(DetailGridTest, RowsStopAtTheFirstDetailOfAnotherType)
{
    NumericLocale c("C");
    DetailEditorGrid::Details details;
    details["a"] = MakeDouble("a", "m3/h", 10.0);
    DetailData flag("liquid", "b", "bool", "");
    flag.SetValue(true);
    details["b"] = flag;
    details["c"] = MakeDouble("c", "m3/h", 3.0);
    auto* grid = new DetailEditorGrid(&details, "us", panel);
    EXPECT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetRowLabelValue(0), "a gpm");
    // 10 m3/h is about 44.03 gpm. The "C" locale set above fixes the decimal point this text
    // relies on.
    EXPECT_EQ(grid->GetCellValue(0, 0), "44.03");
    EXPECT_EQ(grid->GetRowLabelValue(1), "b ");
    EXPECT_EQ(grid->GetCellValue(1, 0), "");
    EXPECT_EQ(grid->GetRowLabelValue(2), "3") << "the default label";
    EXPECT_EQ(grid->GetCellValue(2, 0), "");
    // Rows from the bool onwards are not tied to their details: typing "false" and "7" must leave
    // true and 3.0 stored.
    Edit(grid, 1, "false");
    Edit(grid, 2, "7");
    EXPECT_TRUE(details["b"].GetBoolValue());
    EXPECT_DOUBLE_EQ(details["c"].GetDoubleValue(), 3.0);
}

// Rounding belongs to the display alone: 12.3456 is stored in full while the cell shows 12.35.
// Reading the cell back into the detail would lose digits.
TEST_F(DetailGridTest, EditsAreStoredInIsoUnitsAndShownRoundedInTheUserLocale)
{
    DetailEditorGrid::Details details;
    details["flow"] = MakeDouble("flow", "m3/h", 1.0);
    details["name"] = MakeString("name", "old");
    auto* grid = new DetailEditorGrid(&details, "iso", panel);
    {
        // This locale object ends with the block, before the German one below is made, so the two
        // never overlap.
        NumericLocale c("C");
        Edit(grid, 0, "12.3456");
        EXPECT_DOUBLE_EQ(details["flow"].GetDoubleValue(), 12.3456);
        EXPECT_EQ(grid->GetCellValue(0, 0), "12.35");
        Edit(grid, 0, "twelve");
        EXPECT_DOUBLE_EQ(details["flow"].GetDoubleValue(), 12.3456);
        EXPECT_EQ(grid->GetCellValue(0, 0), "12.35") << "the stored value is shown again";
        Edit(grid, 1, "new");
        EXPECT_EQ(details["name"].GetStringValue(), "new");
    }
    NumericLocale de("de_DE.UTF-8");
    if (!de.Ok())
        GTEST_SKIP() << "de_DE.UTF-8 not available";
    // With the German locale the comma is the decimal separator both when the text is read and
    // when it is shown. The cell reads "2,5" and not "2,50", so two decimals are a maximum and not
    // a fixed width.
    Edit(grid, 0, "2,5");
    EXPECT_DOUBLE_EQ(details["flow"].GetDoubleValue(), 2.5);
    EXPECT_EQ(grid->GetCellValue(0, 0), "2,5");
}

// --- Option check boxes, radio button, options box ------------------------------------------

class OptionTest : public FrameFixture {
protected:
    // Toggles the box and sends the event a real click would cause. The event goes straight to the
    // handler, so a disabled or hidden box can be "clicked" as well; the test below does this with
    // a hidden one.
    static void Click(wxCheckBox* box)
    {
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(box->GetValue() ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
};

// The first flag of the option decides whether the box is shown, the second whether it can be
// used. {1, 0, 1} gives a disabled box, {0, 1, 0} an enabled but hidden one.
TEST_F(OptionTest, OptionBoxFollowsItsOptionAndWritesNoDetail)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData detail("project", "opt", "bool", "");
    detail.SetValue(false);
    auto* box = new VtOptionCheckBox(panel, 680, "Neutralization", {1, 0, 1}, &detail);
    EXPECT_FALSE(box->IsEnabled());
    // The option outranks the caller: Enable(true) reports that nothing changed and the box stays
    // disabled.
    EXPECT_FALSE(box->Enable(true));
    EXPECT_FALSE(box->IsEnabled());
    box->UpdateOption({0, 1, 0});
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_FALSE(box->IsShown());
    Click(box);
    Pump();
    // The click is announced once, yet the detail passed to the constructor keeps its value and
    // its unchanged state. Storing the choice is left to whoever receives the event.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(detail.GetBoolValue());
    EXPECT_FALSE(detail.HasChanged());
}

// The last three values of the option are shown, changeable and default. Unlike the plain option
// box, this one writes to its detail: at once when the option is fixed and the stored value
// differs from the default, otherwise on a click.
TEST_F(OptionTest, ProcessOptionForcesDefaultOnlyWhenNotChangeable)
{
    DetailData held("project", "opt", "bool", "");
    held.SetValue(true);
    DBObjects::ProcessOption fixedTrue{"VE", "P1", "O1", true, false, true};
    auto* box = new VtProcessOptionCheckBox(panel, wxID_ANY, "Option", fixedTrue, &held);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_FALSE(held.HasChanged()) << "already at the default: nothing written";

    DetailData hidden("project", "opt", "bool", "");
    hidden.SetValue(true);
    DBObjects::ProcessOption fixedFalse{"VE", "P1", "O2", false, false, false};
    auto* other = new VtProcessOptionCheckBox(panel, wxID_ANY, "Option", fixedFalse, &hidden);
    EXPECT_FALSE(hidden.GetBoolValue()) << "a hidden fixed option still forces its default";
    EXPECT_FALSE(other->IsChecked());
    EXPECT_FALSE(other->IsShown());

    // The same box now gets a changeable option. Its detail was forced to false above, so one
    // click turns it to true.
    DBObjects::ProcessOption free{"VE", "P1", "O3", true, true, false};
    other->UpdateOption(free);
    EXPECT_TRUE(other->IsEnabled());
    Click(other);
    EXPECT_TRUE(hidden.GetBoolValue());
    EXPECT_TRUE(hidden.HasChanged());
}

TEST_F(OptionTest, RadioButtonAndOptionsBoxTranslateFromStoredTexts)
{
    // The literal is split after \xBC because a hex escape takes in all hex digits that follow,
    // and the "c" of "cksetzen" is one.
    UseTranslations({{"Counter-current", "Gegenstrom"}, {"Reset", "Zur\xC3\xBC" "cksetzen"}});
    auto* radio = new VtRadioButton(panel, wxID_ANY, "Counter-current");
    EXPECT_EQ(radio->GetLabel(), "Gegenstrom");
    UseTranslations({{"Counter-current", "Contre-courant"}});
    // The new label has to be looked up from the original "Counter-current". The table has no
    // entry for "Gegenstrom", so translating the label on display would find nothing.
    radio->Localize("iso");
    EXPECT_EQ(radio->GetLabel(), "Contre-courant");
    UseTranslations({{"Reset", "Zur\xC3\xBC" "cksetzen"}});
    auto* options = new AdvancedInputOptions(panel, wxID_ANY, "Advanced");
    EXPECT_EQ(options->GetResetButton()->GetLabel(), wxString::FromUTF8("Zur\xC3\xBC" "cksetzen"));
}

// --- Multiple choice, comment and information dialogs ---------------------------------------

class DialogTest : public FrameFixture {
protected:
    // Looks through the direct children only and presses the first button whose label matches,
    // compared without its mnemonic marks. Buttons nested in a panel are not found.
    static void ClickButton(wxWindow* dialog, const wxString& label)
    {
        for (wxWindow* child : dialog->GetChildren())
            if (auto* button = wxDynamicCast(child, wxButton); button && button->GetLabelText() == label) {
                wxCommandEvent event(wxEVT_BUTTON, button->GetId());
                event.SetEventObject(button);
                button->GetEventHandler()->ProcessEvent(event);
                return;
            }
        ADD_FAILURE() << "no button " << label;
        // Without this a missing button would leave ShowModal waiting forever; ending the dialog
        // lets the test go on and fail.
        if (auto* modal = wxDynamicCast(dialog, wxDialog); modal && modal->IsModal())
            modal->EndModal(-1);
    }
};

TEST_F(DialogTest, SelectAllAndDeselectAllSetTheSelections)
{
    const wxString choices[] = {"Na", "K", "Ca"};
    VtMultiChoiceDialog dialog(frame, "Compounds", "Export", 3, choices);
    ClickButton(&dialog, "Select all");
    // The marks in the list reach GetSelections through TransferDataFromWindow, so it is called
    // after each click and before the selections are read.
    ASSERT_TRUE(dialog.TransferDataFromWindow());
    EXPECT_EQ(dialog.GetSelections().size(), 3u);
    ClickButton(&dialog, "Deselect all");
    dialog.TransferDataFromWindow();
    EXPECT_TRUE(dialog.GetSelections().empty());

    // With a count of 0 no array of choices is needed, and "Select all" must cope with a list that
    // has nothing to mark.
    VtMultiChoiceDialog empty(frame, "Compounds", "Export", 0, nullptr);
    ClickButton(&empty, "Select all");
    empty.TransferDataFromWindow();
    EXPECT_TRUE(empty.GetSelections().empty());
}

TEST_F(DialogTest, CommentDialogSavesEditedTextAndCancelKeepsPreset)
{
    CommentEntryDialog dialog(frame, wxID_ANY, "Comment");
    dialog.SetComment("preset");
    // Queued now and run by the dialog's own event loop once ShowModal has started it. The
    // captured dialog outlives the call, as ShowModal returns only after the click.
    dialog.CallAfter([&] {
        EXPECT_EQ(dialog.GetTextField()->GetValue(), "preset");
        dialog.GetTextField()->SetValue("line 1\nline 2");
        ClickButton(&dialog, "Cancel");
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(dialog.GetComment(), "preset");

    dialog.CallAfter([&] {
        dialog.GetTextField()->SetValue("line 1\nline 2");
        ClickButton(&dialog, "Save");
    });
    // A saved comment ends the dialog with wxID_SAVE, so callers must test for that and not for
    // wxID_OK.
    EXPECT_EQ(dialog.ShowModal(), wxID_SAVE);
    EXPECT_EQ(dialog.GetComment(), "line 1\nline 2");

    // An empty text is a comment like any other: saving it clears the stored one, whereas Cancel
    // keeps it.
    dialog.CallAfter([&] {
        dialog.GetTextField()->SetValue("");
        ClickButton(&dialog, "Save");
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_SAVE);
    EXPECT_EQ(dialog.GetComment(), "");
}

// Under a comment button the dialog hangs from the button's bottom right corner by its own top
// right corner: as wide as asked, whatever its contents would fit into, and as high as asked
// unless its contents need more; the style is the caller's.
TEST_F(DialogTest, CommentDialogUnderAButtonHangsFromItsCorner)
{
    auto* button = new wxButton(panel, wxID_ANY, "Comments", wxPoint(300, 40), wxSize(32, 28));
    // The button's screen position is used below, so the frame must be on the screen and laid out
    // first.
    frame->Show();
    Pump();
    struct Case {
        long style;
        wxSize size;
    };
    const Case cases[] = {{wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, wxSize(225, 100)},
                          {wxRESIZE_BORDER | wxTAB_TRAVERSAL, wxSize(225, 100)},
                          {wxRESIZE_BORDER | wxTAB_TRAVERSAL, wxSize(300, 150)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ((c.style & wxCAPTION) ? "with caption, " : "note, ") << c.size.x
                                          << " x " << c.size.y);
        CommentEntryDialog dialog;
        ASSERT_TRUE(dialog.CreateUnder(frame, button, c.style, c.size));
        // For a button of 32 x 28 at screen position (x, y) the corner is (x + 32, y + 28), and a
        // dialog 225 wide starts at x + 32 - 225 = x - 193.
        const wxPoint corner = button->GetScreenPosition() + button->GetSize();
        // The requested position is compared because a window manager may place the window
        // elsewhere.
        EXPECT_EQ(dialog.GetRequestedPosition(), wxPoint(corner.x - c.size.x, corner.y));
        EXPECT_EQ(dialog.GetSize().GetWidth(), c.size.x);
        EXPECT_EQ(dialog.GetSize().GetHeight(), std::max(c.size.y, dialog.GetMinSize().GetHeight()));
        // (A dialog can always be tabbed through: the toolkit adds that style itself.)
        const long shown = wxCAPTION | wxRESIZE_BORDER;
        EXPECT_EQ(dialog.GetWindowStyleFlag() & shown, c.style & shown);
        EXPECT_TRUE(dialog.GetTitle().empty());
    }
}

TEST_F(DialogTest, InfoDialogRecordsOnlyTheCheckBoxAndRendersMarkup)
{
    InfoMessageDialog dialog("<b>Bold</b> note", frame, wxID_ANY, "Info");
    EXPECT_FALSE(dialog.GetDontShowAgainValue());
    wxCheckBox* box = dialog.GetCheckBox();
    // Ticking and then clearing the box shows that the dialog follows its state instead of merely
    // noting that it was once clicked.
    for (bool state : {true, false}) {
        box->SetValue(state);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(state);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(dialog.GetDontShowAgainValue(), state);
    }
    // The window is found by its name, so renaming it breaks this lookup. ToText returns the
    // rendered text, in which the bold tags no longer appear.
    auto* html = wxDynamicCast(dialog.FindWindow("htmlWindow"), wxHtmlWindow);
    ASSERT_NE(html, nullptr);
    EXPECT_EQ(html->ToText().Trim(), "Bold note");
}

// --- Output file name and countries ---------------------------------------------------------

TEST(FileNameTest, ProposedNamesKeepSafeCharactersAndTheLettersOfTheTitle)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // An unsafe character becomes a space unless one already stands before it: "A /B" gives one
    // space, while "A: B" gives two because the typed space is kept. Spaces at the ends are
    // dropped. Letters such as ä stay, but a dash or euro sign does not, and when nothing is left
    // the default name is used. The extension is written in lower case.
    for (const Case& k : {Case{"A:B", "A B.pdf"}, Case{"A: B", "A  B.pdf"}, Case{"A /B", "A B.pdf"},
                          Case{"::Plant 1/2 ", "Plant 1 2.pdf"}, Case{"../../etc/passwd", ".. .. etc passwd.pdf"},
                          Case{"\xC3\xA4\xC3\xB6/", "\xC3\xA4\xC3\xB6.pdf"},
                          Case{"Kl\xC3\xA4ranlage S\xC3\xBC" "d", "Kl\xC3\xA4ranlage S\xC3\xBC" "d.pdf"},
                          Case{"\xE2\x80\x93/\xE2\x82\xAC", "default.pdf"}}) {
        EXPECT_EQ(FileNameCreator::MakeProposedName(wxString::FromUTF8(k.text), "PDF", "default"),
                  wxString::FromUTF8(k.expected))
            << k.text;
    }
    const wxString longText(wxUniChar('x'), 100);
    // 100 characters are cut to 72, and ".pdf" adds 4. The title below is cut separately, at 50
    // characters plus three dots.
    EXPECT_EQ(FileNameCreator::MakeProposedName(longText, "pdf", "d").length(), 72u + 4u);
    EXPECT_EQ(FileNameCreator::MakeTitle("Print: ", longText), "Print: " + longText.Left(50) + "...");
    EXPECT_EQ(FileNameCreator::MakeFilter("Pdf"), "Zuvuvuz PDF Files (*.pdf)|*.pdf");
}

namespace {
// Replaces both questions to the user with prepared answers. Each file dialog takes the next path
// from the front, and no path left means the user cancelled. A question beyond the prepared
// answers makes at() throw, so an unexpected one cannot pass unnoticed.
class ScriptedCreator : public FileNameCreator {
public:
    std::vector<wxString> paths;
    std::vector<bool> answers;
    int asked = 0;

protected:
    bool ShowFileDialog(wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                        wxString& path) override
    {
        if (paths.empty())
            return false;
        path = paths.front();
        paths.erase(paths.begin());
        return true;
    }
    bool AskChooseAnother(wxWindow*, const wxString&) override { return answers.at(asked++); }
};
} // namespace

TEST(FileNameTest, ReadOnlyFileNeedsTheUsersDecision)
{
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("vngui_fn_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path locked = dir / "locked.pdf";
    std::ofstream(locked) << "x";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A privileged user can write to the file in spite of its permissions. The question is then
    // not asked, so the checks that depend on it are left out.
    const bool reallyLocked = !wxFileName(locked.string()).IsFileWritable();

    ScriptedCreator keep;
    keep.paths = {locked.string()};
    keep.answers = {false};
    EXPECT_EQ(keep(nullptr, "Print ", "P1", "pdf", dir.string(), "p").GetFullPath(), locked.string());
    if (reallyLocked) {
        EXPECT_EQ(keep.asked, 1);
        ScriptedCreator other;
        // The locked file is picked first, the answer true asks for another, and the second dialog
        // returns the new name.
        other.paths = {locked.string(), (dir / "new.pdf").string()};
        other.answers = {true};
        EXPECT_EQ(other(nullptr, "Print ", "P1", "pdf", dir.string(), "p").GetFullName(), "new.pdf");
    }
    ScriptedCreator cancel;
    EXPECT_FALSE(cancel(nullptr, "Print ", "P1", "pdf", dir.string(), "p").IsOk());
    fs::permissions(locked, fs::perms::owner_all);
    fs::remove_all(dir);
}

TEST(CountriesTest, SortedByNameWithoutDuplicatePairs)
{
    std::vector<DBObjects::Country> rows{
        {"DE", "Germany"}, {"AT", "Austria"}, {"DE", "Germany"}, {"XK", "Kosovo"}, {"KS", "Kosovo"}, {"BE", "Belgium"}};
    // Only a pair equal in both code and name is dropped, so six rows become five. Kosovo stays
    // under both codes, and XK remains before KS because equal names keep their input order.
    auto countries = gui_utils::SortCountries(rows);
    std::vector<std::pair<wxString, wxString>> expected{
        {"AT", "Austria"}, {"BE", "Belgium"}, {"DE", "Germany"}, {"XK", "Kosovo"}, {"KS", "Kosovo"}};
    EXPECT_EQ(countries, expected);
}

// --- Tabbed notebook with saved layout ------------------------------------------------------

class NotebookTest : public FrameFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the notebook is created on its panel. Pages get
        // the indexes 0 to 2 in the order of their titles, and page 1 starts out selected.
        FrameFixture::SetUp();
        book = new AuiNotebook(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        for (const char* title : {"Projects", "Products", "Tools"})
            book->AddPage(new wxPanel(book), title);
        book->SetSelection(1);
    }
    AuiNotebook* book = nullptr;
};

TEST_F(NotebookTest, SavedLayoutRestoresGroupsOrderAndSelection)
{
    const wxString saved = book->SavePerspective();
    // The part before '@' lists the tab groups, separated by '|', each as a name and its page
    // indexes; '*' marks the selected page.
    const wxString groups = saved.BeforeFirst('@');
    EXPECT_TRUE(groups.EndsWith("=0,*1,2")) << groups;
    EXPECT_FALSE(groups.Contains("dummy"));
    const wxString name = groups.BeforeFirst('=');

    // Moves the selection away from page 1, so that finding it there again proves the layout was
    // applied.
    book->SetSelection(2);
    ASSERT_TRUE(book->LoadPerspective(name + "=2,+0,*1@"));
    wxAuiTabCtrl* ctrl = book->GetTabCtrlOfPage(book->GetPage(0));
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetWindowFromIdx(0), book->GetPage(2)) << "pages in list order, not index order";
    EXPECT_EQ(ctrl->GetWindowFromIdx(1), book->GetPage(0));
    EXPECT_EQ(book->GetSelection(), 1);

    ASSERT_TRUE(book->LoadPerspective(saved));
    EXPECT_EQ(book->SavePerspective().BeforeFirst('@'), groups);
    EXPECT_EQ(book->GetSelection(), 1);
}

TEST_F(NotebookTest, IndexesOutOfRangeAreSkippedAndLeftOutPagesSurviveDestruction)
{
    // Three pages exist, so 7 and -1 name none and are passed over without failing the load. Page
    // 1 was selected but is listed nowhere, and the selection moves to page 0.
    ASSERT_TRUE(book->LoadPerspective("first=0,7,-1|second=+2@"));
    EXPECT_NE(book->GetTabCtrlOfPage(book->GetPage(0)), book->GetTabCtrlOfPage(book->GetPage(2)));
    EXPECT_EQ(book->GetTabCtrlOfPage(book->GetPage(1)), nullptr) << "page 1 is in no group";
    EXPECT_EQ(book->GetSelection(), 0);

    EXPECT_FALSE(book->LoadPerspective("first=0,1,2@")) << "page 1 cannot be taken out of a group";
    // Destroying a notebook with pages outside every group must end.
    book->Destroy();
    Pump();
}

TEST_F(NotebookTest, EmptyLayoutRemovesAllGroups)
{
    // An empty text is a valid layout and not an error: the pages still exist under their indexes,
    // but none has a tab control.
    ASSERT_TRUE(book->LoadPerspective(""));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(book->GetTabCtrlOfPage(book->GetPage(i)), nullptr);
    book->Destroy();
    Pump();
}
