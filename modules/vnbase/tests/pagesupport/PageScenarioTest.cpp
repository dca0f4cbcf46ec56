// The scenario support drives a real project window: a new project of a module and the sample
// projects open with the module's pages in the tree, typed input reaches the project through the
// window's own handlers, and save / close / reopen, unit and language switches and screenshots work.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnbase/MetaProjectTreeCtrl.h>
#include <vnbase/ProjectInformationPanel.h>
#include <vnproject/Project.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>

namespace {

class Scenario : public pagetest::PageScenario {
protected:
    Scenario() : PageScenario("vnbase") {}
};

TEST_F(Scenario, NewProjectShowsTheModulePagesAndKeepsTypedInputOverSaveAndReopen)
{
    const int id = NewProject("RO", "Support check");
    ASSERT_NE(Window(), nullptr);
    EXPECT_GT(id, 0);
    ASSERT_NE(ModuleProject(), nullptr);
    EXPECT_EQ(ModuleProject()->GetModuleType(), "RO");
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), "Water analysis");

    // Whatever the factory returns for the page, choosing its item makes it the current item.
    ChoosePage(pages.front());
    EXPECT_EQ(CurrentLabel(), pages.front());
    ChooseInformation();
    EXPECT_EQ(CurrentPage(), nullptr);

    // The title typed into the information page, with Enter, reaches the combined project.
    wxWindow* title = pagetest::FindById(Panel()->GetInfoPage(), 10003);
    ASSERT_NE(title, nullptr);
    pagetest::TypeAndEnter(title, "Typed title");
    EXPECT_EQ(Panel()->GetMetaProject().GetProjectTitle(), "Typed title");
    EXPECT_TRUE(Panel()->IsProjectChanged());

    // Unit system through the window's choice, there and back.
    SwitchUnits("us");
    EXPECT_EQ(Panel()->GetMetaProject().GetUnitSystemDisplay(), "us");
    SwitchUnits("iso");
    EXPECT_EQ(Panel()->GetMetaProject().GetUnitSystemDisplay(), "iso");
    SwitchLanguage("de_DE");
    SwitchLanguage("en_GB");

    EXPECT_TRUE(Screenshot("support-information"));
    EXPECT_TRUE(std::filesystem::exists(pagetest::ArtifactFolder("vnbase") / "support-information.png"));

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(ProjectId(), id);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(Panel()->GetInfoPage(), 10003)), "Typed title");
    EXPECT_EQ(PageNames(), pages);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A step renamed to a title wider than the tree shows it shortened with an ellipsis at the
// tree's edge, the whole title as the tooltip of its label and in the editor when renamed again;
// the project keeps the whole title, and a short one is shown whole again.
TEST_F(Scenario, ALongStepTitleEndsInAnEllipsisAndShowsWholeInItsTooltip)
{
    NewProject("RO", "Long step title");
    MetaProjectTreeCtrl* tree = Panel()->GetTree();
    const wxTreeItemId step = tree->GetModuleItem(0);
    ASSERT_TRUE(step.IsOk());
    const auto rename = [&](const wxString& title) {
        wxTextCtrl* editor = tree->EditLabel(step);
        ASSERT_NE(editor, nullptr);
        // The editor starts from the whole title, not from what the tree shows.
        EXPECT_EQ(editor->GetValue(), tree->GetTitle(step));
        editor->SetValue(title);
        tree->EndEditLabel(step, false);
        pagetest::Idle();
    };
    const wxString title = "Reverse osmosis of the second well field, extension 2027 with the new "
                           "softening line and the cartridge filters";
    rename(title);
    const DetailData* stored = ModuleProject()->FindDetail("project/prj.title", -1, -1, -1, -1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetStringValue(), title);
    EXPECT_EQ(tree->GetTitle(step), title);
    const wxString shown = tree->GetItemText(step);
    EXPECT_NE(shown, title);
    EXPECT_TRUE(shown.EndsWith("...") || shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << shown;
    EXPECT_TRUE(title.StartsWith(shown.Left(10)));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(step, rect, true));
    EXPECT_LE(rect.GetRight(), tree->GetClientSize().x);
    // Pointing at the label shows the whole title.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(rect.GetLeft() + 5, rect.GetTop() + rect.GetHeight() / 2));
    move.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(tree->GetToolTipText(), title);
    EXPECT_TRUE(Screenshot("project-tree-long-title"));
    rename("Well field");
    EXPECT_EQ(tree->GetItemText(step), "Well field");
    // Away and back: the tree asks for the tip again.
    wxMouseEvent away(wxEVT_MOTION);
    away.SetPosition(wxPoint(2, tree->GetClientSize().y - 2));
    away.SetEventObject(tree);
    tree->GetEventHandler()->ProcessEvent(away);
    tree->GetEventHandler()->ProcessEvent(move);
    EXPECT_TRUE(tree->GetToolTipText().empty()) << tree->GetToolTipText();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(Scenario, UnsavedChangesAreAskedForOnClose)
{
    NewProject("RO");
    pagetest::TypeAndEnter(pagetest::FindById(Panel()->GetInfoPage(), 10003), "Changed");
    // Cancel keeps the window; No closes it without storing.
    EXPECT_FALSE(Close(wxCANCEL));
    ASSERT_NE(Window(), nullptr);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(Close(wxNO));
    EXPECT_EQ(Window(), nullptr);
    ASSERT_NE(Open(ProjectId()), nullptr);
    EXPECT_EQ(Panel()->GetMetaProject().GetProjectTitle(), "Scenario project");
}

TEST_F(Scenario, SavingTakesTheValueOfTheFieldBeingEdited)
{
    NewProject("RO");
    wxWindow* flow = pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate");
    ASSERT_NE(flow, nullptr);
    // Typed, no Enter, the field still has the focus when Save is chosen.
    pagetest::Type(flow, "37");
    EXPECT_TRUE(Save());
    pagetest::Idle();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(ChoosePage("Water analysis"), "flow.rate")), "37");
}

TEST_F(Scenario, SampleProjectsImportAndOpenWithTheirSteps)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    EXPECT_FALSE(PageNames().empty());
}

TEST(ScenarioHelpers, FileNamesAndControlsFollowTheirLabels)
{
    EXPECT_EQ(pagetest::FileNameOf("Water analysis"), "water-analysis");
    EXPECT_EQ(pagetest::FileNameOf("&Post-treatment"), "post-treatment");
    EXPECT_EQ(pagetest::FileNameOf("Cost calculations "), "cost-calculations");

    pagetest::Prepare();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "helpers");
    auto* label = new wxStaticText(frame, wxID_ANY, "Recovery:");
    auto* field = new wxTextCtrl(frame, 77, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator,
                                 "recovery");
    auto* choice = new wxChoice(frame, 78);
    choice->Append("one");
    choice->Append("two");
    (void)label;
    int entered = 0;
    wxString chosen;
    field->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent& e) {
        ++entered;
        EXPECT_EQ(e.GetString(), "75");
    });
    choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent& e) { chosen = e.GetString(); });
    EXPECT_EQ(pagetest::FieldAfterLabel(frame, "Recovery:"), field);
    EXPECT_EQ(pagetest::FindByName(frame, "recovery"), field);
    EXPECT_EQ(pagetest::FindById(frame, 78), choice);
    pagetest::TypeAndEnter(field, "75");
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(field->IsModified());
    EXPECT_TRUE(pagetest::Choose(choice, "two"));
    EXPECT_EQ(chosen, "two");
    EXPECT_EQ(pagetest::Shown(choice), "two");
    EXPECT_FALSE(pagetest::Choose(choice, "three"));
    frame->Destroy();
    pagetest::Idle();
}

} // namespace
