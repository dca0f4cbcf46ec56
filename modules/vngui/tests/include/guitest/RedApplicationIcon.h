#pragma once
// While a RedApplicationIcon lives, the application's icon is a red 16-pixel square (the
// desktop's icon theme under test has none), so that a window can be seen to show it.

#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/toplevel.h>

namespace guitest {

namespace detail {
struct RedApplicationArt : wxArtProvider {
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override
    {
        if (id != wxART_EXECUTABLE_FILE || client != wxART_FRAME_ICON)
            return wxNullBitmap;
        wxImage red(size.IsFullySpecified() ? size : wxSize(16, 16));
        red.SetRGB(wxRect(red.GetSize()), 200, 0, 0);
        return wxBitmap(red);
    }
};
} // namespace detail

class RedApplicationIcon {
public:
    RedApplicationIcon() { wxArtProvider::Push(new detail::RedApplicationArt); }
    ~RedApplicationIcon() { wxArtProvider::Pop(); }
    RedApplicationIcon(const RedApplicationIcon&) = delete;
    RedApplicationIcon& operator=(const RedApplicationIcon&) = delete;
};

// Whether the window's icon is that red square.
inline bool ShowsRedApplicationIcon(const wxTopLevelWindow* window)
{
    const wxIconBundle& icons = window->GetIcons();
    if (icons.IsEmpty())
        return false;
    const wxIcon icon = icons.GetIconByIndex(0);
    if (!icon.IsOk())
        return false;
    const wxImage shown = wxBitmap(icon).ConvertToImage();
    return shown.GetSize() == wxSize(16, 16) && shown.GetRed(8, 8) == 200 && shown.GetGreen(8, 8) == 0;
}

} // namespace guitest
