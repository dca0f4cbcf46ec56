// Drop-downs widened to their longest entry show it whole, in their own font.
#include "GuiTestSupport.h"

#include <vngui/controls/DropDownWidth.h>

#include <wx/choice.h>
#include <wx/combobox.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace guitest;

namespace {

// The width a drop-down needs for its longest entry, every entry measured on its own in the
// drop-down's font as it stands, with the drop-down's frame and button.
int LongestEntryWidth(wxControl* dropDown)
{
    auto* items = dynamic_cast<wxItemContainer*>(dropDown);
    int widest = 0;
    for (unsigned i = 0; i < items->GetCount(); ++i)
        widest = std::max(widest, dropDown->GetTextExtent(items->GetString(i)).x);
    return dropDown->GetSizeFromTextSize(widest).x;
}

class DropDownWidthTest : public FrameFixture {};

} // namespace

// For choices and combo boxes, with the longest entry first, in the middle or last, in the
// drop-down's default font, a bold one and a larger one: the width is the one its longest entry
// needs (for a choice also the toolkit's own best width), so that no entry is cut at the button.
TEST_F(DropDownWidthTest, TheWidthIsTheLongestEntrysInTheDropDownsOwnFont)
{
    const std::vector<std::vector<const char*>> lists{
        {"Vereinigte Arabische Emirate", "Chile", "Deutschland", "Frankreich"},
        {"Chile", "Deutschland", "Vereinigte Arabische Emirate", "Frankreich"},
        {"Chile", "Deutschland", "Frankreich", "Vereinigte Arabische Emirate"},
        {"\xC3\x96sterreich", "Gro\xC3\x9F" "britannien"},
        {"only one"},
    };
    struct Font {
        const char* what;
        std::function<void(wxControl*)> apply;
    };
    const Font fonts[] = {
        {"default font", [](wxControl*) {}},
        {"bold font",
         [](wxControl* c) {
             wxFont f = c->GetFont();
             f.SetWeight(wxFONTWEIGHT_BOLD);
             c->SetFont(f);
         }},
        {"larger font",
         [](wxControl* c) {
             wxFont f = c->GetFont();
             f.SetPointSize(f.GetPointSize() + 6);
             c->SetFont(f);
         }},
    };
    for (const auto& list : lists) {
        wxArrayString texts;
        for (const char* t : list)
            texts.Add(wxString::FromUTF8(t));
        SCOPED_TRACE(texts[0]);
        for (const Font& font : fonts) {
            SCOPED_TRACE(font.what);
            auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts);
            auto* combo = new wxComboBox(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, texts);
            font.apply(choice);
            font.apply(combo);
            EXPECT_EQ(drop_down::EntriesWidth(choice), LongestEntryWidth(choice));
            EXPECT_EQ(drop_down::EntriesWidth(choice), choice->GetBestSize().x);
            EXPECT_EQ(drop_down::EntriesWidth(combo), LongestEntryWidth(combo));
            choice->Destroy();
            combo->Destroy();
        }
    }
}
