// The shared frame of the softening pages on its own: a detail the project lacks leaves the page
// usable and named, and text typed into a number field is refused.
#include "SdProjectSupport.h"

#include "pages/SDPages.h"

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

namespace
{

class ProbePage : public DetailPage
{
public:
    ProbePage(iex::sd::SDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 4, iex::sd::SDPageModule(), SDG_PLANT)
    {
        Create();
    }
    VtTextCtrl* flow = nullptr;
    VtTextCtrl* lost = nullptr;

protected:
    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxFlexGridSizer* grid = NewGrid();
        flow = AddNumber(this, grid, "Gross flow", "project/qbrutto", -1, -1, -1, -1, true, 2, 0.01, 1000.0);
        lost = AddNumber(this, grid, "Lost", "project/no.such.value", -1, -1, -1, -1, true, 2);
        top->Add(grid);
        AddMessageArea(this, top);
        SetSizer(top);
    }
};

// The GUI toolkit for the whole program, started before the shared module test support sets up
// its base-only start: that one then keeps out, where the toolkit started over it would leave the
// modules of the first start unowned. Ended after the last test, as the program ends it.
class Toolkit : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(wxTheApp, nullptr) << "the toolkit must be started before the shared test support";
        ASSERT_TRUE(guitest::StartToolkit("sd_pagebase")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
    }
    void TearDown() override { guitest::StopToolkit(true); }
};
[[maybe_unused]] ::testing::Environment* const g_toolkit = ::testing::AddGlobalTestEnvironment(new Toolkit);

class SdPageBase : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(guitest::ToolkitStarted()); }
};

TEST_F(SdPageBase, MissingDetailLeavesThePageUsableAndTextIsRefused)
{
    auto project = sdproj::NewProject();
    project->Detail("project/qbrutto").SetValue(20.0);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "probe");
    ProbePage* page = nullptr;
    ASSERT_NO_THROW(page = new ProbePage(project.get(), frame));
    EXPECT_FALSE(page->lost->IsEnabled());
    EXPECT_NE(page->GetMessageText().Find("project/no.such.value"), wxNOT_FOUND);

    // Text in a number field: refused, the stored value shown again.
    page->flow->ChangeValue("abc");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, page->flow->GetId());
    enter.SetEventObject(page->flow);
    enter.SetString("abc");
    page->flow->GetEventHandler()->ProcessEvent(enter);
    EXPECT_DOUBLE_EQ(project->GetDouble("project/qbrutto"), 20.0);
    EXPECT_EQ(page->flow->GetValue(), "20");
    // Gone before the project it shows.
    delete frame;
}

// The regeneration sequence takes Enter only in a window whose status bar shows the fields'
// limits: without one a typed injection velocity is neither taken nor calculated with.
TEST_F(SdPageBase, SequenceFieldsTakeEnterOnlyUnderAStatusBar)
{
    for (const bool statusBar : {false, true})
    {
        SCOPED_TRACE(statusBar ? "with a status bar" : "without a status bar");
        auto project = sdproj::NewProject();
        sdproj::EnterFeed(*project, 20.0, 8.0);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "probe");
        if (statusBar)
            frame->CreateStatusBar();
        ModulePanelBase* page = nullptr;
        ASSERT_NO_THROW(page = iex::sd::CreateRegenerationSequencePage(project.get(), frame));
        auto* velocity = dynamic_cast<VtTextCtrl*>(wxWindow::FindWindowByName("stepcomp/v.in1", page));
        ASSERT_NE(velocity, nullptr);
        DetailData* stored = project->FindDetail("stepcomp/v.in1", 1, -1, -1, 1);
        ASSERT_NE(stored, nullptr);
        const double before = stored->GetDoubleValue();
        const double typed = before + 1.5;
        // Typed: the text replaced and the field edited, as the user's keys leave it.
        velocity->ChangeValue(wxString::FromCDouble(typed));
        velocity->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, velocity->GetId());
        enter.SetEventObject(velocity);
        enter.SetString(velocity->GetValue());
        velocity->GetEventHandler()->ProcessEvent(enter);
        EXPECT_NEAR(stored->GetDoubleValue(), statusBar ? typed : before, 1e-9);
        delete frame;
    }
}

} // namespace
