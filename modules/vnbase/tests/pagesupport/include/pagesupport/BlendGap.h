#pragma once
// How far a blend page's description of the water stands from its table of flows.

#include <pagesupport/PageScenario.h>

#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace pagetest {

// Pixels from the table's last column (the buttons, the flow unit and "[%]"; the analysis below
// has panels of its own) to the left edge of "Water source:"; -1 when the page lacks either or
// the description does not stand beside the table, on its line. Measured with the window and the
// page wide enough for the row to stand on one line (in the window's 1280 pixels it wraps; the
// notebook would size a page wider than itself back to its own width).
inline int BlendGapAfterFeeds(wxWindow* blend)
{
    wxWindow* window = wxGetTopLevelParent(blend);
    window->SetSize(1600, window->GetSize().y);
    // The notebooks take the window's new width at a tick of the toolkit's clock, which idle
    // rounds alone may not reach: a late tick would size the page back after it was widened.
    LayOutTheBooksOf(blend);
    blend->SetSize(std::max(blend->GetSize().x, 1500), blend->GetSize().y);
    blend->Layout();
    Idle();
    wxWindow* copy = FindByName(blend, "copy.0");
    if (!copy)
        return -1;
    int tableRight = copy->GetRect().GetRight() + 1;
    wxStaticText* source = nullptr;
    for (wxStaticText* label : FindAll<wxStaticText>(blend)) {
        if (label->GetParent() != copy->GetParent())
            continue;
        const wxString text = label->GetLabel();
        if (text.StartsWith("[") && text.EndsWith("]"))
            tableRight = std::max(tableRight, label->GetRect().GetRight() + 1);
        if (text == "Water source:")
            source = label;
    }
    if (!source || source->GetRect().GetTop() >= copy->GetParent()->GetSize().y ||
        source->GetRect().GetLeft() <= copy->GetRect().GetLeft())
        return -1;
    return source->GetRect().GetLeft() - tableRight;
}

} // namespace pagetest
