// The water analysis page adding and removing feeds while a field has the focus, as a user who
// just typed a value clicks "Add feed": the toolkit writes nothing on standard error (a tab
// drawn before it was given a size is one line there).
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <vnmod_uf/UFPages.h>

#include <vngui/controls/VtPanel.h>

#include <wx/bmpbuttn.h>
#include <wx/notebook.h>

#include <gtest/gtest.h>

namespace
{

class UfQuietFeeds : public pagetest::PageScenario
{
protected:
    UfQuietFeeds() : PageScenario("vnmod_uf") {}
    pagetest::StandardErrorCapture m_capture;
};

TEST_F(UfQuietFeeds, AddingAFeedFromAFieldWritesNothingOnStandardError)
{
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    NewProject("UF", "Feeds added from a field");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    SettleWindowSize();
    pagetest::Idle();
    m_capture.Take();
    std::string lines;
    for (int feeds = 2; feeds <= 3; ++feeds)
    {
        uf::UFWaterAnalysisFeedPanel* last = page->GetFeedPanels().back();
        // The field still has the focus (and the status bar its limits) when the button is pressed.
        pagetest::TypeAndEnter(last->GetFlowRateField(), "60");
        last->GetFlowRateField()->SetFocus();
        pagetest::Idle();
        pagetest::Click(last->GetAddButton());
        pagetest::Idle();
        EXPECT_EQ(page->GetFeedCount(), feeds);
        lines += pagetest::MessagesOf(m_capture.Take(), "adding feed " + std::to_string(feeds));
    }
    EXPECT_EQ(page->GetNotebook()->GetPageCount(), 4u);
    EXPECT_TRUE(lines.empty()) << "written on standard error:\n" << lines;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
