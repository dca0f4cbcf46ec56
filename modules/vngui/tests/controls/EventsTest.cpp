/*
 * Sends events through real windows and checks what arrives. Events wait in the queue until Pump()
 * runs the handlers, so a test registers its handler first, then sends, pumps and compares.
 */
#include "GuiTestSupport.h"

#include <vngui/app/Events.h>

using namespace guitest;

class EventsTest : public FrameFixture {};

TEST_F(EventsTest, ChangeEventCarriesIdZeroIntegerAndEmptyText)
{
    RecordEvents(vtCHANGE_EVENT);
    events::SendEvent(panel, vtCHANGE_EVENT, -1, 0, wxString());
    EXPECT_TRUE(received.empty()) << "events are queued, not processed at once";
    Pump();
    // Stops the test here if nothing arrived, since received[0] would then read past the end.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, -1);
    EXPECT_EQ(received[0].value, 0);
    EXPECT_TRUE(received[0].text.empty());
    events::SendEvent(nullptr, vtCHANGE_EVENT, -1, 0, wxString()); // no window: nothing, no crash
}

TEST_F(EventsTest, WindowNotificationFindsAncestorByIdButNeverTestsTheWindowItself)
{
    auto* inner = new wxPanel(panel, 4242);
    auto* leaf = new wxPanel(inner, 99);
    // The search climbs from the parent of leaf: inner has 4242, so 777 is matched one level
    // higher, at panel.
    events::WindowNotification toAncestor(leaf, 777);
    EXPECT_EQ(toAncestor.GetReceiver(), panel);

    // No ancestor has 12345, so the receiver falls back to leaf.
    events::WindowNotification none(leaf, 12345);
    EXPECT_EQ(none.GetReceiver(), leaf);

    // The window carries the id itself, its ancestors do not: it is still the receiver.
    events::WindowNotification self(leaf, 99);
    EXPECT_EQ(self.GetReceiver(), leaf);

    RecordEvents(vtCHANGEWINDOWNAME_EVENT);
    toAncestor.Send(vtCHANGEWINDOWNAME_EVENT, 33333, 0, "P-1 Title");
    Pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].text, "P-1 Title");
}

TEST_F(EventsTest, VisualizeMessageEventTravelsUpAndKeepsItsMessages)
{
    std::vector<std::string> got;
    wxString module;
    panel->Bind(vtVISUALIZE_MESSAGE, [&](VisualizeMessageEvent& e) {
        got = e.GetMessages();
        module = e.GetModuleType();
    });
    auto* child = new wxPanel(panel);
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, 0, "RO", "us", {"m1", "m2"});
    // The queue holds a clone of the event, so messages and module must survive copying; child has
    // no handler, so the event climbs to panel.
    child->GetEventHandler()->AddPendingEvent(event);
    Pump();
    EXPECT_EQ(got, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(module, "RO");

    MessageEvent empty;
    EXPECT_EQ(empty.GetEventType(), wxEVT_NULL);
    EXPECT_TRUE(empty.GetMessages().empty());
}
