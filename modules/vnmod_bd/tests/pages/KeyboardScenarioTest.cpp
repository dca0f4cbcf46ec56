// The basic design pages driven with keys pressed through the display, as the user presses them:
// a value typed and left with Tab is designed for as Enter would have it.
#include "FeedEntry.h"

#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/window.h>

namespace
{

class BdKeyboard : public pagetest::PageScenario
{
protected:
    BdKeyboard() : PageScenario("vnmod_bd") {}

    wxWindow* Field(const char* detail) const { return bdpage::FieldOf(CurrentPage(), detail); }
    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }

    // A fresh softener of 10 m3/h on a feed of 6 meq/l, designed by its cycle time: the plant
    // design page shown, its cycle time field in `cycle`.
    void ByCycleTime(const char* title, wxWindow*& cycle)
    {
        NewProject("BD", title);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        pagetest::SetChecked(Field("INPUT_FULL"), true);
        bdfeed::EnterFeedMeql(CurrentPage(), 6.0);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        pagetest::TypeAndEnter(Field("project/qbrutto"), "10");
        pagetest::SetChecked(Field("CALC_BY_LZ"), true);
        pagetest::Idle();
        cycle = Field("project/lz");
        ASSERT_NE(cycle, nullptr);
    }
};

// A fresh softener designed by its cycle time: 12 h typed and left with Tab give the resin
// volume that 12 h need (725 l, where the 8.33 h of the flow rate give 525 l), and the field
// still shows 12 h after a page change. Left unchanged, the field calculates nothing.
TEST_F(BdKeyboard, ACycleTimeLeftWithTabIsDesignedFor)
{
    wxWindow* cycle = nullptr;
    ASSERT_NO_FATAL_FAILURE(ByCycleTime("Cycle time left with Tab", cycle));
    pagetest::TypeAndTab(cycle, "12");
    EXPECT_NE(wxWindow::FindFocus(), cycle) << "Tab left the field";
    EXPECT_NEAR(Value("project/lz"), 12.0, 1e-9);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 725.0, 1e-6);

    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(Field("project/lz")), 12.0);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 725.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The same cycle time typed and left by closing the page (another page chosen in the tree while
// the field still holds the typed text): it is designed for as if Enter had been pressed.
TEST_F(BdKeyboard, ACycleTimeLeftByClosingThePageIsDesignedFor)
{
    wxWindow* cycle = nullptr;
    ASSERT_NO_FATAL_FAILURE(ByCycleTime("Cycle time left with the page", cycle));
    cycle->SetFocus();
    pagetest::Type(cycle, "12");
    pagetest::Idle();
    ASSERT_EQ(wxWindow::FindFocus(), cycle) << "the field has the focus when the page is left";
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("project/lz"), 12.0, 1e-9);
    EXPECT_NEAR(Value("compcomp/vol", 1, 1, 1, 1), 725.0, 1e-6);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(Field("project/lz")), 12.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The feed's remark (a field of several lines, taken when it is left) typed and the window closed
// by its close box while the field still holds the text: the remark is taken, and closing asks
// about it (the question is cancelled here, so the window stays).
TEST_F(BdKeyboard, ARemarkLeftByClosingTheWindowIsTakenAndAskedAbout)
{
    NewProject("BD", "Remark left with the window");
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    wxWindow* remarks = Field("feedcomposition/remarks");
    ASSERT_NE(remarks, nullptr);
    ModuleProject()->SetChanged(false);
    Panel()->GetMetaProject().SetIsChanged(false);
    remarks->SetFocus();
    pagetest::Type(remarks, "Well 3, sampled in May");
    pagetest::Idle();
    ASSERT_EQ(wxWindow::FindFocus(), remarks) << "the field has the focus when the window is closed";
    pagetest::Record().Clear();
    pagetest::Record().answer = wxCANCEL;
    Window()->Close();
    pagetest::Idle(5);
    pagetest::Record().answer = wxYES;
    ASSERT_NE(Window(), nullptr) << "the window went although its close was cancelled";
    EXPECT_EQ(ModuleProject()->FindDetail("feedcomposition/remarks")->GetStringValue(), "Well 3, sampled in May");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("unsaved changes")) << pagetest::Record().messages[0];
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
