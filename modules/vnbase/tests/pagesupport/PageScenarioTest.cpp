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
