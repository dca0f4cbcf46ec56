// A row label made of a switch and a text side by side: where the two would widen the label
// column of a grid by much, they stand one above the other instead.
#pragma once

#include <wx/sizer.h>

namespace iex
{

// Lays `cell` out side by side, or one above the other (both right-aligned) when side by side
// it is wider than `width` device pixels. Run again after its texts change (a language switch).
inline void StackWhenWider(wxBoxSizer* cell, int width)
{
    if (!cell)
        return;
    auto arrange = [cell](int orientation)
    {
        cell->SetOrientation(orientation);
        for (wxSizerItem* item : cell->GetChildren())
            item->SetFlag((item->GetFlag() & wxALL) |
                          (orientation == wxHORIZONTAL ? wxALIGN_CENTER_VERTICAL : wxALIGN_RIGHT));
    };
    arrange(wxHORIZONTAL);
    if (cell->CalcMin().x > width)
        arrange(wxVERTICAL);
}

} // namespace iex
