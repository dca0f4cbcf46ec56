// The design screen's changes: which apply operation each row's change runs, that a change the
// design takes goes on to the notebook, and the caption a refusal is shown under.

#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vngui/app/Events.h>

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

// A screen whose apply operations only say that they ran, or refuse.
class RecordingScreen : public uf::UFDesignScreenPanel
{
public:
    using UFDesignScreenPanel::UFDesignScreenPanel;

    std::string applied;
    bool refuse = false;

    void ApplyMembraneType() override { Ran("membrane type"); }
    void ApplyModuleCount() override { Ran("module count"); }
    void ApplyRawFlow() override { Ran("raw flow"); }
    void ApplyFeedFlow() override { Ran("feed flow"); }
    void ApplyNetFlow() override { Ran("net flow"); }
    void ApplyDailyFlow() override { Ran("daily flow"); }
    void ApplyProductionDuration() override { Ran("production duration"); }
    void ApplyDesignTemperature() override { Ran("design temperature"); }
    void ApplyBackwashFrequency() override { Ran("backwash frequency"); }
    void ApplyBackwashLines() override { Ran("backwash lines"); }

private:
    void Ran(const char* what)
    {
        applied = what;
        if (refuse)
            throw std::invalid_argument("refused");
    }
};

TEST(UfDesignScreenHandlers, EachRowsChangeRunsItsApplyOperationUnderItsCaption)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "design screen");
    UFProject project(100, 1, 1, 0, false, LoggerRef());
    ASSERT_TRUE(project.Load());
    auto* screen = new RecordingScreen(&project, frame);
    struct Case
    {
        int id;
        const char* applied;
        const char* caption;
    };
    const Case cases[] = {
        {6100, "membrane type", "Error while changing membrane type"},
        {6104, "raw flow", "Error while changing raw flow"},
        {6105, "feed flow", "Error while changing feed flow"},
        {6106, "net flow", "Error while changing net flow"},
        {6107, "daily flow", "Error while changing daily feed flow"},
        {6108, "production duration", "Error while changing the production duration"},
        {6110, "design temperature", "Error while changing the design temperature"},
        {6111, "backwash frequency", "Error while changing the backwash frequency"},
        // The storage interval has no change of its own: the backwash frequency is applied again.
        {6112, "backwash frequency", "Error while changing the backwash frequency"},
    };
    // Heard above the screen: a change the design took goes on to the notebook.
    int heard = 0;
    frame->Bind(vtCHANGE_EVENT, [&](wxCommandEvent&) { ++heard; });
    for (const Case& c : cases)
    {
        for (bool refuse : {false, true})
        {
            SCOPED_TRACE(std::to_string(c.id) + (refuse ? " refused" : " taken"));
            screen->applied.clear();
            screen->refuse = refuse;
            heard = 0;
            pagetest::Record().Clear();
            wxCommandEvent change(vtCHANGE_EVENT, c.id);
            change.SetEventObject(screen);
            screen->GetEventHandler()->ProcessEvent(change);
            pagetest::Idle();
            EXPECT_EQ(screen->applied, c.applied);
            EXPECT_EQ(heard, refuse ? 0 : 1);
            if (refuse)
            {
                ASSERT_EQ(pagetest::Record().messages.size(), 1u);
                EXPECT_EQ(pagetest::Record().messages.front(), wxString(c.caption) + ": refused");
            }
            else
                EXPECT_TRUE(pagetest::Record().messages.empty());
        }
    }
    // The two changes no row sends, and the membrane type applied once more.
    const std::pair<void (uf::UFDesignScreenPanelBase::*)(wxCommandEvent&), const char*> unbound[] = {
        {&uf::UFDesignScreenPanelBase::OnModuleCountChanged, "module count"},
        {&uf::UFDesignScreenPanelBase::OnBackwashLinesChanged, "backwash lines"}};
    screen->refuse = false;
    for (const auto& [handler, applied] : unbound)
    {
        wxCommandEvent change(vtCHANGE_EVENT);
        (screen->*handler)(change);
        EXPECT_EQ(screen->applied, applied);
    }
    screen->applied.clear();
    screen->ReapplyMembraneType();
    EXPECT_EQ(screen->applied, "membrane type");
    frame->Destroy();
    pagetest::Idle();
}

} // namespace
