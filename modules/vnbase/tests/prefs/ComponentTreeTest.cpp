#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/valtext.h>

#include <vector>

// The project window's component tree is made like any tree control of the toolkit: the
// validator and the window name given to it are the ones it carries, and without them it takes
// the toolkit's defaults.
TEST(ComponentTree, CarriesTheValidatorAndNameItIsMadeWith)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "components");
    const wxTextValidator validator(wxFILTER_DIGITS);
    auto* named = new MetaProjectTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(100, -1),
                                          wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS, validator, "componentTree");
    auto* plain = new MetaProjectTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(100, -1),
                                          wxTR_HAS_BUTTONS | wxTR_EDIT_LABELS);
    EXPECT_EQ(named->GetName(), "componentTree");
    ASSERT_NE(named->GetValidator(), nullptr);
    EXPECT_NE(dynamic_cast<wxTextValidator*>(named->GetValidator()), nullptr);
    EXPECT_EQ(plain->GetName(), wxString(wxTreeCtrlNameStr));
    EXPECT_EQ(dynamic_cast<wxTextValidator*>(plain->GetValidator()), nullptr);
    frame->Destroy();
}

namespace {

// A tree as the project panel fills it: a root, steps with their page items, and a waste-water
// step hanging on a step as its last child.
class StepTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "components");
        m_tree = new MetaProjectTreeCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 300), wxTR_HAS_BUTTONS);
        m_tree->AddRoot("Project");
    }
    void TearDown() override { m_frame->Destroy(); }

    static componentData* Data() { return new componentData(false, ComponentValue(std::vector<int>(), ProjectPanelFactoryPtr())); }
    wxTreeItemId WithPages(const wxTreeItemId& step)
    {
        m_tree->AppendPageItems(step, {"Feed", "Design", "Results"});
        return step;
    }
    wxTreeItemId Step(const wxString& title) { return WithPages(m_tree->AppendModuleItem(title, Data())); }
    wxTreeItemId Waste(int n) { return WithPages(m_tree->AppendWasteItem("Concentrate out: BD", Data(), n)); }
    wxTreeItemId Page(const wxTreeItemId& step, int n) const
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId item = m_tree->GetFirstChild(step, cookie);
        for (int i = 0; i < n; ++i)
            item = m_tree->GetNextChild(step, cookie);
        return item;
    }
    bool Done(const wxTreeItemId& page) const { return m_tree->GetPageData(page)->m_flag; }
    bool Black(const wxTreeItemId& item) const { return m_tree->GetItemTextColour(item) == *wxBLACK; }
    std::vector<int> Route(const wxTreeItemId& step) const { return m_tree->GetComponentData(step)->m_value.first; }

    wxFrame* m_frame = nullptr;
    MetaProjectTreeCtrl* m_tree = nullptr;
};

} // namespace

// Pages are opened in order: the first page of a step always, a later one once it is done or
// when the page before it is the one shown; the root and the steps always.
TEST_F(StepTree, APageCanBeChosenOnceDoneOrRightAfterThePageShown)
{
    const wxTreeItemId step = Step("RO");
    EXPECT_TRUE(m_tree->CanSelectItem(m_tree->GetRootItem()));
    EXPECT_TRUE(m_tree->CanSelectItem(step));
    EXPECT_TRUE(m_tree->CanSelectItem(Page(step, 0)));
    EXPECT_FALSE(m_tree->CanSelectItem(Page(step, 1)));
    EXPECT_FALSE(m_tree->CanSelectItem(wxTreeItemId()));
    m_tree->SetCurrentPageItem(Page(step, 0));
    EXPECT_TRUE(m_tree->CanSelectItem(Page(step, 1)));
    EXPECT_FALSE(m_tree->CanSelectItem(Page(step, 2)));
    m_tree->SetCurrentPageItem(wxTreeItemId());
    m_tree->EnablePages(step, 2);
    EXPECT_TRUE(Done(Page(step, 1)) && Black(Page(step, 1)));
    EXPECT_TRUE(m_tree->CanSelectItem(Page(step, 1)));
    EXPECT_FALSE(Done(Page(step, 2)));
}

// A step is reachable when the step before it has its last page done; a waste-water step beside
// that last page does not count as the step's last page.
TEST_F(StepTree, AStepIsReachableAfterTheLastPageOfTheStepBeforeIt)
{
    const wxTreeItemId first = Step("RO");
    EXPECT_TRUE(m_tree->GetComponentData(first)->m_flag) << "the first step";
    m_tree->EnablePages(first, 3);
    const wxTreeItemId waste = Waste(0);
    EXPECT_TRUE(m_tree->GetComponentData(waste)->m_flag);
    EXPECT_TRUE(m_tree->IsLastPageDone(first)) << "the page before the waste-water step";
    const wxTreeItemId second = Step("UF");
    EXPECT_TRUE(m_tree->GetComponentData(second)->m_flag) << "after a done last page";
    EXPECT_FALSE(m_tree->GetComponentData(Step("CA"))->m_flag) << "after a last page not done";
    EXPECT_FALSE(m_tree->IsLastPageDone(second));
    EXPECT_FALSE(m_tree->IsLastPageDone(wxTreeItemId()));
}

// The waste-water step beside a step's last page is passed over whatever its title says: the
// default one, one the user gave it, or one shown in another language. A step appended after it
// starts reachable once the last page is done, unreachable while it is not.
TEST_F(StepTree, AWasteWaterStepOfAnyTitleIsNotTheLastPage)
{
    for (const char* title : {"Concentrate out: BD", "Brine line", "Konzentrat: BD"}) {
        SCOPED_TRACE(title);
        m_tree->DeleteChildren(m_tree->GetRootItem());
        const wxTreeItemId first = Step("RO");
        WithPages(m_tree->AppendWasteItem(title, Data(), 0));
        EXPECT_FALSE(m_tree->IsLastPageDone(first)) << "the last page not done yet";
        EXPECT_FALSE(m_tree->GetComponentData(Step("UF"))->m_flag);
        m_tree->Delete(m_tree->GetLastChild(m_tree->GetRootItem()));
        m_tree->EnablePages(first, 3);
        EXPECT_TRUE(m_tree->IsLastPageDone(first));
        EXPECT_TRUE(m_tree->GetComponentData(Step("UF"))->m_flag);
    }
}

// Unlocking more children than a step has pages reaches its waste-water step too: it is marked
// reachable and shown black like the pages.
TEST_F(StepTree, UnlockingPastTheLastPageMarksTheWasteWaterStep)
{
    const wxTreeItemId step = Step("RO");
    const wxTreeItemId waste = Waste(0);
    ASSERT_FALSE(m_tree->GetComponentData(waste)->m_flag);
    m_tree->EnablePages(step, 10);
    EXPECT_TRUE(Done(Page(step, 2)));
    EXPECT_TRUE(m_tree->GetComponentData(waste)->m_flag);
    EXPECT_TRUE(Black(waste));
    EXPECT_FALSE(Done(Page(waste, 0))) << "its own pages are its own";
}

// Resetting a step greys its pages and those of every later step, never an earlier one's.
TEST_F(StepTree, ResettingAStepGreysItAndTheLaterStepsOnly)
{
    const std::vector<wxTreeItemId> steps = {Step("RO"), Step("UF"), Step("CA")};
    for (const wxTreeItemId& step : steps)
        m_tree->EnablePages(step, 3);
    m_tree->ResetPages(steps[1]);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(Done(Page(steps[0], n))) << n;
        EXPECT_FALSE(Done(Page(steps[1], n))) << n;
        EXPECT_FALSE(Done(Page(steps[2], n))) << n;
        EXPECT_FALSE(Black(Page(steps[2], n))) << n;
    }
}

// A step put in front of the chain takes the empty route; the others move one place down the
// product-water line, a waste-water step keeps its 1 at the end.
TEST_F(StepTree, AStepPutInFrontRenumbersTheRoutes)
{
    const wxTreeItemId former = Step("RO");
    const wxTreeItemId second = Step("UF");
    const wxTreeItemId waste = Waste(0);
    m_tree->RenumberPaths();
    EXPECT_EQ(Route(waste), (std::vector<int>{1}));
    const wxTreeItemId front = WithPages(m_tree->PrependModuleItem("CA", Data()));
    EXPECT_EQ(m_tree->GetModuleItem(0), front);
    EXPECT_EQ(Route(front), std::vector<int>{});
    EXPECT_EQ(Route(former), (std::vector<int>{0}));
    EXPECT_EQ(Route(waste), (std::vector<int>{0, 1}));
    EXPECT_EQ(Route(second), (std::vector<int>{0, 0}));
    EXPECT_EQ(m_tree->GetLastItemOfModule(1), waste);
    EXPECT_FALSE(m_tree->GetModuleItem(3).IsOk());
    EXPECT_FALSE(m_tree->GetLastItemOfModule(3).IsOk());
}
