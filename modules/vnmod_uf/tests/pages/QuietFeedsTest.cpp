// The water analysis page adding and removing feeds while a field has the focus, as a user who
// just typed a value clicks "Add feed", and the blend's collapsible ions: the toolkit writes
// nothing on standard error (a tab drawn before it was given a size, or a pane laid out below
// its least size, is one line there).
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <vnmod_uf/UFPages.h>

#include <vngui/controls/VtPanel.h>

#include <wx/bmpbuttn.h>
#include <wx/collpane.h>
#include <wx/notebook.h>

#include <gtest/gtest.h>

namespace
{

class UfQuietFeeds : public pagetest::PageScenario
{
protected:
    UfQuietFeeds() : PageScenario("vnmod_uf") {}

    // The water analysis page of a new project, laid out, with standard error read so far.
    uf::UFAnalysisPanel* SettledAnalysisPage(const char* title)
    {
        if (!m_capture.Capturing())
            return nullptr;
        NewProject("UF", title);
        auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        SettleWindowSize();
        pagetest::Idle();
        m_capture.Take();
        return page;
    }

    pagetest::StandardErrorCapture m_capture;
};

void Toggle(wxCollapsiblePane* pane, bool collapse)
{
    // As a click on the expander: the pane changes, then reports it.
    pane->Collapse(collapse);
    wxCollapsiblePaneEvent changed(pane, pane->GetId(), collapse);
    pane->GetEventHandler()->ProcessEvent(changed);
    pagetest::Idle();
}

TEST_F(UfQuietFeeds, AddingAFeedFromAFieldWritesNothingOnStandardError)
{
    uf::UFAnalysisPanel* page = SettledAnalysisPage("Feeds added from a field");
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    ASSERT_NE(page, nullptr);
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

// The blend is built on a hidden tab; its ions are expanded and collapsed, and the language
// switched (a wider title on the collapsed pane).
TEST_F(UfQuietFeeds, BlendIonPaneIsLaidOutWithinItsLeastSize)
{
    uf::UFAnalysisPanel* page = SettledAnalysisPage("Blend ions");
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    ASSERT_NE(page, nullptr);
    std::string lines;

    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    pagetest::Idle();
    lines += pagetest::MessagesOf(m_capture.Take(), "adding a feed (blend built hidden)");
    page->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    lines += pagetest::MessagesOf(m_capture.Take(), "showing the blend");
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    const auto panes = pagetest::FindAll<wxCollapsiblePane>(page->GetBlendPanel());
    ASSERT_EQ(panes.size(), 1u);
    wxCollapsiblePane* ions = panes.front();
    EXPECT_TRUE(ions->IsCollapsed());

    Toggle(ions, false);
    lines += pagetest::MessagesOf(m_capture.Take(), "expanding the ions");
    EXPECT_FALSE(ions->IsCollapsed());
    Toggle(ions, true);
    lines += pagetest::MessagesOf(m_capture.Take(), "collapsing the ions");

    SwitchLanguage("de_DE");
    pagetest::Idle();
    lines += pagetest::MessagesOf(m_capture.Take(), "switching the language");
    SwitchLanguage("en_GB");
    pagetest::Idle();
    lines += pagetest::MessagesOf(m_capture.Take(), "switching back");

    EXPECT_TRUE(lines.empty()) << "written on standard error:\n" << lines;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
