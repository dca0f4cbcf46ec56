// The message pane of the project window: a page sends its messages every time it shows its
// values; the pane changes only when the messages do.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/app/Events.h>

namespace {

class MessagePane : public pagetest::PageScenario {
protected:
    MessagePane() : PageScenario("vnbase") {}

    void Send(std::vector<std::string> keys)
    {
        VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, wxID_ANY, "RO", "iso", std::move(keys));
        Panel()->GetEventHandler()->ProcessEvent(event);
        pagetest::Idle();
    }
};

TEST_F(MessagePane, TheSameMessagesAgainLeaveThePaneAndItsSelectionAsTheyAre)
{
    NewProject("RO", "Messages");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    Send({"Project", "Second message"});
    ASSERT_EQ(list->GetCount(), 2u);
    const wxArrayString shown = list->GetStrings();
    list->SetSelection(1); // the engineer has picked the second message to read it

    Send({"Project", "Second message"});
    EXPECT_EQ(list->GetStrings(), shown);
    EXPECT_EQ(list->GetSelection(), 1) << "the pane was not built anew for the same messages";

    Send({"Second message"});
    ASSERT_EQ(list->GetCount(), 1u) << "other messages are shown";
    EXPECT_EQ(list->GetString(0), shown[1]);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    Send({});
    EXPECT_EQ(list->GetCount(), 0u) << "no messages empty the pane";
    ASSERT_TRUE(Close());
}

} // namespace
