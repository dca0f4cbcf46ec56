#pragma once

// The drop-downs of the water pages (countries, water types, temperature and carbon dioxide units)
// are widened to their longest entry whenever a page is built. Measuring the entries takes a text
// layout for each of them (the sixty countries the most); every page of a run shows the same lists
// in the same font, so the width is measured once for those texts, that font and that kind of
// drop-down, and kept for the run. Another language's texts or another font are measured anew.

#include <vngui/controls/DropDownWidth.h>

#include <wx/control.h>
#include <wx/ctrlsub.h>
#include <wx/font.h>
#include <wx/string.h>

#include <algorithm>
#include <unordered_map>

namespace water_pages {

// The width drop_down::EntriesWidth gives the drop-down, measured once for the same entries in
// the same font on the same kind of drop-down.
inline int KeptEntriesWidth(wxControl* dropDown)
{
    static std::unordered_map<wxString, int, wxStringHash> widths;
    wxString key = dropDown->GetClassInfo()->GetClassName();
    key << '\n' << dropDown->GetWindowStyleFlag() << '\n' << dropDown->GetFont().GetNativeFontInfoDesc();
    if (auto* items = dynamic_cast<wxItemContainer*>(dropDown))
        for (unsigned i = 0, count = items->GetCount(); i < count; ++i)
            key << '\n' << items->GetString(i);
    if (const auto found = widths.find(key); found != widths.end())
        return found->second;
    const int width = drop_down::EntriesWidth(dropDown);
    widths.emplace(key, width);
    return width;
}

// Widens the drop-down to its longest entry as drop_down::FitToEntries does: `least` is the width
// the page gave it, taken on the first fitting (when it is still below 0), so that shorter entries
// (another language's) narrow it back. True when its width changed.
inline bool FitToKeptEntries(wxControl* dropDown, int& least)
{
    if (!dropDown)
        return false;
    if (least < 0)
        least = dropDown->GetMinSize().x;
    const int width = std::max(least, KeptEntriesWidth(dropDown));
    if (width == dropDown->GetMinSize().x)
        return false;
    dropDown->SetMinSize(wxSize(width, dropDown->GetMinSize().y));
    return true;
}

} // namespace water_pages
