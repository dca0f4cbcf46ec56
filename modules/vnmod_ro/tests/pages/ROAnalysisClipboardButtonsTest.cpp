// The clipboard buttons of a reverse-osmosis feed page.

#include "ROPageScenarioFixture.h"

#include <vngui/app/ImageLoader.h>

#include <wx/bmpbuttn.h>

namespace {

using namespace pagetest;
using namespace rotest;

// The paste and copy buttons of a feed carry their picture and their tooltip only: disabled,
// they show no greyed picture of their own.
TEST_F(RoPages, FeedClipboardButtonsHaveNoGreyedPicture)
{
    NewProject("RO", "Clipboard buttons");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const std::pair<const char*, const char*> buttons[] = {{"paste.1", "/icons/i16/wa-paste-grey.png"},
                                                           {"copy.1", "/icons/i16/wa-copy-grey.png"}};
    for (const auto& [name, greyPath] : buttons) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<wxBitmapButton*>(FindByName(page, name));
        ASSERT_NE(button, nullptr);
        const wxImage grey = ImageLoader::LoadPageBitmap(greyPath).ConvertToImage();
        ASSERT_TRUE(grey.IsOk()) << "the graphics archive has no " << greyPath;
        const wxBitmap disabled = button->GetBitmapDisabled();
        if (!disabled.IsOk())
            continue;
        // What the toolkit shows for a disabled button without a picture of its own is made from
        // the button's picture, never the greyed graphic.
        const wxImage shown = disabled.ConvertToImage();
        const bool same = shown.GetSize() == grey.GetSize() &&
                          std::equal(shown.GetData(), shown.GetData() + 3 * shown.GetWidth() * shown.GetHeight(),
                                     grey.GetData());
        EXPECT_FALSE(same);
    }
}

} // namespace
