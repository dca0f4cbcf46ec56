/*
 * Drives the completing combo box as a user would: Type edits the text like a keystroke and
 * Release sends the key-up event, on which the box completes the text, marks the added tail and
 * reports a selection. The typing tests share one box and a count of its selection events. The
 * last test builds a row bound to a data string and follows a selection from the list to the
 * stored ID and the recorded change events.
 */
#include "GuiTestSupport.h"

#include <vngui/controls/AutoComboBox.h>
#include <vngui/app/Events.h>

#include <stdexcept>

using namespace guitest;

// The items are not in alphabetical order: Austria stands before Australia, so "Aus" completes to
// Austria, the first match in the list.
class AutoComboTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        wxArrayString items;
        for (const char* s : {"Austria", "Australia", "Belgium"})
            items.Add(s);
        box = new wxAutoComboBox(panel, 650, "", wxDefaultPosition, wxDefaultSize, items);
        box->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) {
            ++selections;
            e.Skip();
        });
    }
    // Types a character at the caret, replacing the marked part, and releases the key.
    void Type(wxChar c)
    {
        // With nothing marked both ends equal the caret. After "Aus" has become "Austria" with 3
        // to 7 marked, typing l gives "Ausl" and the caret goes to 4.
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        wxString text = box->GetValue();
        text = text.Left(from) + c + text.Mid(to);
        // ChangeValue sends no text event, so the key release below is what the box reacts to.
        box->ChangeValue(text);
        box->SetInsertionPoint(from + 1);
        Release(wxToupper(c));
    }
    void Release(int code)
    {
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = code;
        key.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(key);
    }
    wxString Marked() const
    {
        long from = 0, to = 0;
        box->GetSelection(&from, &to);
        return box->GetValue().Mid(from, to - from);
    }
    wxAutoComboBox* box = nullptr;
    int selections = 0;
};

TEST_F(AutoComboTest, TypingCompletesAndFallsBackToLongestMatchingPrefix)
{
    Type('a');
    Type('u');
    Type('s');
    EXPECT_EQ(box->GetValue(), "Austria");
    EXPECT_EQ(Marked(), "tria");
    Type('l'); // "Ausl" matches nothing: back to "Aus" completed
    EXPECT_EQ(box->GetValue(), "Austria");
    EXPECT_EQ(Marked(), "tria");
    // Without arguments GetSelection gives the list index, not the marked range.
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(selections, 4) << "every key release is reported as a selection";
}

TEST_F(AutoComboTest, MatchIgnoresCaseEnterUnmarksAndEmptyTextSelectsFirst)
{
    Type('b');
    EXPECT_EQ(box->GetValue(), "Belgium") << "shown in the item's own letter case";
    EXPECT_EQ(Marked(), "elgium");
    Release(WXK_RETURN);
    EXPECT_EQ(box->GetValue(), "Belgium");
    EXPECT_EQ(Marked(), "");
    EXPECT_EQ(box->GetInsertionPoint(), 7);

    box->ChangeValue("");
    Release(WXK_BACK);
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(box->GetValue(), "Austria");
}

TEST_F(AutoComboTest, NavigationKeysNeverCompleteButStillReport)
{
    // "B" would complete to Belgium on a letter key, so an unchanged text shows that these keys
    // leave it alone.
    box->ChangeValue("B");
    box->SetInsertionPointEnd();
    for (int code : {WXK_BACK, WXK_LEFT, WXK_UP, WXK_RIGHT, WXK_DOWN}) {
        const int before = selections;
        Release(code);
        EXPECT_EQ(box->GetValue(), "B") << code;
        EXPECT_EQ(selections, before + 1) << code;
    }
}

TEST_F(AutoComboTest, CombinationKeepsIdOfChosenEntryAndTranslatesTexts)
{
    // Recording starts before the row is built, since the selection made in its constructor is
    // counted below.
    RecordEvents(vtCHANGE_EVENT);
    UseTranslations({{"Germany", "Deutschland"}, {"Country", "Land"}});
    DetailData country = MakeString("country", "DE");
    vtAutoComboBoxCombination row(panel, 651, "Country", &country, nullptr,
                                  {{"AT", "Austria"}, {"DE", "Germany"}, {"FR", "France"}});
    KeepSizer(row.GetSizer());
    vtAutoComboBox* box = row.GetControl();
    EXPECT_EQ(box->GetSelection(), 1);
    EXPECT_EQ(box->GetString(1), "Deutschland");
    EXPECT_EQ(row.GetLabel()->GetLabel(), "Country") << "nothing is localised at construction";
    row.Localize("iso");
    EXPECT_EQ(row.GetLabel()->GetLabel(), "Land");

    box->SelectWithEvent(2);
    Pump();
    EXPECT_EQ(country.GetStringValue(), "FR");
    EXPECT_EQ(received.size(), 2u) << "the first selection at construction counts as a change too";
    // The string already holds FR, so choosing the same entry again adds no event.
    box->SelectWithEvent(2);
    Pump();
    EXPECT_EQ(received.size(), 2u);

    box->SetDefault("XX");
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    EXPECT_THROW(box->GetID(), std::out_of_range);
    EXPECT_EQ(country.GetStringValue(), "FR") << "no selection writes nothing";

    // With no translations left the box must return to "Germany", so it has to keep the
    // untranslated texts.
    UseTranslations({});
    box->Localize();
    EXPECT_EQ(box->GetString(1), "Germany");
}
