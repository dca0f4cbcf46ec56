#include <vngui/controls/DropDownWidth.h>

#include <wx/bmpcbox.h>
#include <wx/control.h>
#include <wx/ctrlsub.h>

#include <algorithm>
#include <unordered_map>

namespace drop_down {

namespace {

// The least width of each fitted drop-down, while it exists.
std::unordered_map<const wxWindow*, int>& LeastWidths()
{
    static std::unordered_map<const wxWindow*, int> widths;
    return widths;
}

} // namespace

int EntriesWidth(wxControl* dropDown)
{
    auto* items = dynamic_cast<wxItemContainer*>(dropDown);
    if (!items)
        return 0;
    int widest = 0;
    for (unsigned i = 0; i < items->GetCount(); ++i)
        widest = std::max(widest, dropDown->GetTextExtent(items->GetString(i)).x);
    int picture = 0;
    if (auto* pictures = dynamic_cast<wxBitmapComboBoxBase*>(dropDown); pictures && pictures->GetBitmapSize().x > 0)
        picture = pictures->GetBitmapSize().x + 4;
    return dropDown->GetSizeFromTextSize(widest).x + picture;
}

bool FitToEntries(wxControl* dropDown)
{
    if (!dropDown)
        return false;
    auto& widths = LeastWidths();
    auto found = widths.find(dropDown);
    if (found == widths.end()) {
        found = widths.emplace(dropDown, dropDown->GetMinSize().x).first;
        dropDown->Bind(wxEVT_DESTROY, [dropDown](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == dropDown)
                LeastWidths().erase(dropDown);
            event.Skip();
        });
    }
    const int width = std::max(found->second, EntriesWidth(dropDown));
    if (width == dropDown->GetMinSize().x)
        return false;
    dropDown->SetMinSize(wxSize(width, dropDown->GetMinSize().y));
    return true;
}

} // namespace drop_down
