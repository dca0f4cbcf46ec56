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

// A German session: the pane shows the German text of a mixed-bed message with the catalogue's
// bounds whole ("2.5" read as 2 gave "(1 : 1 .. 2)"), written as the message builder writes every
// placeholder, with the decimal point.
TEST_F(MessagePane, AGermanMessageKeepsTheDecimalsOfItsCatalogueBounds)
{
    NewProject("RO", "German messages");
    MessageListBox* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    VisualizeMessageEvent event(vtVISUALIZE_MESSAGE, wxID_ANY, "MB", "iso",
                                {"Dimensioning: The ratio of cation / anion resin volume is not within the "
                                 "recommended range (1 : $(ratio.min) .. $(ratio.max)). This might result in "
                                 "kinetic problems."});
    Panel()->GetEventHandler()->ProcessEvent(event);
    pagetest::Idle();
    ASSERT_EQ(list->GetCount(), 1u);
    const wxString shown = list->GetString(0);
    EXPECT_TRUE(shown.StartsWith("Dimensionierung:")) << shown;
    EXPECT_TRUE(shown.Contains("(1 : 1 .. 2.5)")) << shown;
    SwitchLanguage("en_GB");
    pagetest::Idle();
    ASSERT_TRUE(Close(wxNO));
}

} // namespace
