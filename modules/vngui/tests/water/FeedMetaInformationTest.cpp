// The descriptive block of a feed water: kind, name, country and place, comment and date, each
// written to its detail when the user changes it.
#include "WaterTestSupport.h"

#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/app/Events.h>
#include <vngui/controls/VtDatePickerCtrl.h>
#include <vngui/feed/FeedMetaInformation.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>

using watertest::FrameTest;
using watertest::TypeAndEnter;

namespace {

// Builds the block over details owned by the fixture, which the block is given as pointers. Two
// things stand in for the user and the surrounding page: a dialog function that fills in or
// cancels the comment dialog, and a counter of the change events reaching the frame.
class FeedMetaInformationTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        for (const char* key : {"source", "comments", "country", "place"}) {
            DetailData d("liquid", key, "string", "");
            d.SetValue(wxString());
            details.emplace(key, d);
        }
        DetailData type("liquid", "type", "long", "");
        // Must be one of the keys in the list of types that Build passes; 1 is "Purified brine".
        type.SetValue(1L);
        details.emplace("type", type);
        details.at("country").SetValue(wxString("DE"));
        // Takes the place of showing a dialog modally. A dialog of another class, or a cancelled
        // one, returns wxID_CANCEL with nothing typed.
        previousDialogs = gui_utils::SetModalDialogFunction([this](wxDialog& dialog) {
            auto* comments = dynamic_cast<CommentEntryDialog*>(&dialog);
            if (!comments || cancel)
                return static_cast<int>(wxID_CANCEL);
            // ChangeValue sets the text without a text event. The transfer is called by hand
            // because no OK button is pressed here to trigger it.
            comments->GetTextField()->ChangeValue(typedComment);
            comments->TransferDataFromWindow();
            return static_cast<int>(wxID_OK);
        });
        frame->Bind(vtCHANGE_EVENT, [this](wxCommandEvent&) { ++changes; });
    }
    void TearDown() override
    {
        // The block goes first, before the base fixture's teardown. The dialog function captures
        // this fixture and so is put back as well.
        block.reset();
        gui_utils::SetModalDialogFunction(previousDialogs);
        FrameTest::TearDown();
    }
    // Without a date detail the block gets no date picker. May be called again within a test,
    // after the earlier block is reset.
    void Build(DetailData* date = nullptr)
    {
        // Told apart by their heights.
        wxBitmap none(16, 16), some(16, 12);
        FeedMetaInformationConfig c;
        c.sourceDetail = &details.at("source");
        c.commentsDetail = &details.at("comments");
        c.typeDetail = &details.at("type");
        c.countryDetail = &details.at("country");
        c.placeDetail = &details.at("place");
        c.sourceLabel = "Feed";
        c.commentsText = "Edit comments";
        c.typeLabel = "Brine type";
        c.countryLabel = "Country";
        c.placeLabel = "Plant";
        c.dateLabel = "Analysis date";
        c.dateDetail = date;
        c.dateId = 6105;
        c.sourceId = 6101;
        c.commentsId = 6104;
        c.typeId = 6100;
        c.countryId = 6102;
        c.placeId = 6103;
        // The tests read the button's state from the bitmap height: 16 means no comment, 12 means
        // there is one.
        c.noCommentBitmap = none;
        c.commentBitmap = some;
        c.parent = frame;
        c.sizer = new wxBoxSizer(wxHORIZONTAL);
        // SetSizer deletes the sizer set by an earlier Build, so each block lays itself out in a
        // fresh one.
        frame->SetSizer(c.sizer);
        c.types = {{1, "Purified brine"}, {2, "Depleted brine"}};
        c.countries = {{"DE", "Germany"}, {"FR", "France"}};
        block = std::make_unique<FeedMetaInformation>(c);
        block->Localize("iso");
    }
    // The text and the cancel flag must be set before the click, since the dialog function reads
    // them while the click is being processed. The detail can be checked as soon as this returns.
    void Comment(const wxString& text, bool cancelled = false)
    {
        typedComment = text;
        cancel = cancelled;
        // The id has to match commentsId in Build.
        wxCommandEvent click(wxEVT_BUTTON, 6104);
        click.SetEventObject(block->GetCommentsButton());
        block->GetCommentsButton()->GetEventHandler()->ProcessEvent(click);
    }

    std::map<std::string, DetailData> details;
    std::unique_ptr<FeedMetaInformation> block;
    gui_utils::ModalDialogFunction previousDialogs;
    wxString typedComment;
    bool cancel = false;
    int changes = 0;
};

TEST_F(FeedMetaInformationTest, NamePlaceAndCountryAreWrittenWhenChanged)
{
    Build();
    EXPECT_EQ(block->GetCountryPlace()->GetComboBox()->GetValue(), "Germany");
    EXPECT_EQ(block->GetCountryPlace()->GetId(), -1);
    EXPECT_EQ(block->GetDatePicker(), nullptr);

    TypeAndEnter(block->GetSource()->GetTextField(), "Well 7");
    EXPECT_EQ(details.at("source").GetStringValue(), "Well 7");
    TypeAndEnter(block->GetCountryPlace()->GetPlace()->GetTextField(), "North plant");
    EXPECT_EQ(details.at("place").GetStringValue(), "North plant");
    // Pumped before counting, so that change events still waiting in the queue are included.
    watertest::Pump();
    const int afterTyping = changes;
    EXPECT_EQ(afterTyping, 2);
    // Enter without a change reports nothing; a change of case is a change.
    TypeAndEnter(block->GetSource()->GetTextField(), "Well 7");
    // Of these two entries only this one differs from the stored "Well 7", so the count goes from
    // 2 to 3.
    TypeAndEnter(block->GetSource()->GetTextField(), "WELL 7");
    watertest::Pump();
    EXPECT_EQ(changes, afterTyping + 1);

    // The same country chosen twice reports once.
    wxComboBox* combo = block->GetCountryPlace()->GetComboBox();
    for (int i = 0; i < 2; ++i) {
        // SetSelection sends no event, so the combo box event is sent by hand. The first pass
        // changes DE to FR and reports; the second finds FR already stored, which leaves the count
        // at 4.
        combo->SetSelection(1);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(1);
        combo->GetEventHandler()->ProcessEvent(chosen);
    }
    watertest::Pump();
    EXPECT_EQ(details.at("country").GetStringValue(), "FR");
    EXPECT_EQ(changes, afterTyping + 2);

    block->GetCountryPlace()->EnableCtrl(false);
    EXPECT_FALSE(combo->IsEnabled());
    EXPECT_FALSE(block->GetCountryPlace()->GetPlace()->GetTextField()->IsEnabled());
}

// With a date detail the block has its date row; a refresh shows the date the detail holds now.
TEST_F(FeedMetaInformationTest, DateRowShowsTheStoredDate)
{
    DetailData date("liquid", "sampling.date", "date", "");
    date.SetValue(wxDateTime(12, wxDateTime::Mar, 2024));
    Build(&date);
    VtDatePickerCtrl* picker = block->GetDatePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetName(), "datectrl");
    EXPECT_EQ(picker->GetId(), 6105);
    EXPECT_TRUE(picker->GetValue().IsSameDate(wxDateTime(12, wxDateTime::Mar, 2024)));
    // The block was given a pointer to this detail, so a new value needs only a transfer to the
    // window, not another Build.
    date.SetValue(wxDateTime(3, wxDateTime::Jan, 2025));
    block->TransferDetailToWindow();
    EXPECT_TRUE(picker->GetValue().IsSameDate(wxDateTime(3, wxDateTime::Jan, 2025)));
}

TEST_F(FeedMetaInformationTest, CommentsAreTrimmedAndStoredOnConfirmation)
{
    Build();
    // Only the end is trimmed: the three trailing spaces go, the two leading ones stay.
    Comment("  sampled after rain   ");
    EXPECT_EQ(details.at("comments").GetStringValue(), "  sampled after rain");
    // Cancelled: nothing changes.
    Comment("other", true);
    EXPECT_EQ(details.at("comments").GetStringValue(), "  sampled after rain");
    // An empty comment after one existed is stored.
    Comment("");
    EXPECT_EQ(details.at("comments").GetStringValue(), "");
    EXPECT_EQ(block->GetCommentsButton()->GetToolTipText(), "Edit comments");
}

// A comment the project holds is the one the dialog starts from and the one an edit is judged
// against: cleared at the first edit it is gone, the button showing no comment; typed again as
// it stands it stays.
TEST_F(FeedMetaInformationTest, TheStoredCommentIsWhatAnEditChanges)
{
    // The comment held before the block is built, the text entered in the dialog, and the comment
    // expected in the detail afterwards.
    struct Case {
        const char* stored;
        const char* typed;
        const char* kept;
    };
    // In the last case three spaces trim to an empty text, equal to what is stored, so the button
    // keeps its 16 pixel bitmap.
    for (const Case& c : {Case{"sampled in May", "", ""}, Case{"sampled in May", "sampled in May  ", "sampled in May"},
                          Case{"", "sampled in May", "sampled in May"}, Case{"", "   ", ""}}) {
        SCOPED_TRACE(::testing::Message() << "stored \"" << c.stored << "\", typed \"" << c.typed << "\"");
        // The old block goes before its detail is altered and before Build puts a new sizer on the
        // frame.
        block.reset();
        details.at("comments").SetValue(wxString(c.stored));
        Build();
        // The first character of an empty C string is zero, so this picks 16 for no comment and 12
        // otherwise.
        EXPECT_EQ(block->GetCommentsButton()->GetBitmapLabel().GetHeight(), *c.stored ? 12 : 16);
        Comment(c.typed);
        EXPECT_EQ(details.at("comments").GetStringValue(), c.kept);
        EXPECT_EQ(block->GetCommentsButton()->GetBitmapLabel().GetHeight(), *c.kept ? 12 : 16);
    }
}

// The comment dialog hangs under its button: 225 by 100 pixels, its top right corner on the
// button's bottom right corner, whatever its contents would fit into.
TEST_F(FeedMetaInformationTest, TheCommentDialogHangsUnderItsButton)
{
    Build();
    // The button must have its final place before the click, since the dialog's position is worked
    // out from it.
    frame->Layout();
    watertest::Pump();
    wxRect shown;
    // Replaces the function set in SetUp; TearDown still restores the one from before that. It
    // cancels, so the text passed to Comment is not stored. If no comment dialog comes up, the
    // rectangle stays empty and the width check fails.
    gui_utils::SetModalDialogFunction([&](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog))
            shown = wxRect(entry->GetRequestedPosition(), dialog.GetSize());
        return static_cast<int>(wxID_CANCEL);
    });
    Comment("unused");
    wxWindow* button = block->GetCommentsButton();
    // Position plus size is the bottom right corner in screen coordinates. With a button at (300,
    // 40) of 24 by 24 pixels the corner is (324, 64), and the dialog is expected at (99, 64).
    const wxPoint corner = button->GetScreenPosition() + button->GetSize();
    EXPECT_EQ(shown.GetPosition(), wxPoint(corner.x - 225, corner.y));
    EXPECT_EQ(shown.GetWidth(), 225);
    // The width is fixed, but the height is only a lower limit.
    EXPECT_GE(shown.GetHeight(), 100);
}

} // namespace
