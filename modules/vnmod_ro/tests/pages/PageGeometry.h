#pragma once
// Where a control stands on a page: scrolled into view, and whether a window around it cuts it off.

#include <pagesupport/PageScenario.h>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

#include <algorithm>
#include <string>

namespace pagetest {

// Scrolls every scrolled window holding the field, innermost first, so that as much of the
// field as the window can show stands in its visible part.
inline void ScrollToWhole(wxWindow* field)
{
    for (wxWindow* w = field->GetParent(); w && !w->IsTopLevel(); w = w->GetParent()) {
        auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(w);
        if (!scrolled)
            continue;
        int unitX = 0;
        int unitY = 0;
        scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
        int x = 0;
        int y = 0;
        scrolled->GetViewStart(&x, &y);
        const wxRect r(scrolled->ScreenToClient(field->GetScreenPosition()), field->GetSize());
        const wxSize client = scrolled->GetClientSize();
        int dx = 0;
        int dy = 0;
        if (r.GetRight() >= client.x)
            dx = std::min(r.GetLeft(), r.GetRight() + 1 - client.x);
        else if (r.GetLeft() < 0)
            dx = r.GetLeft();
        if (r.GetBottom() >= client.y)
            dy = std::min(r.GetTop(), r.GetBottom() + 1 - client.y);
        else if (r.GetTop() < 0)
            dy = r.GetTop();
        scrolled->Scroll(unitX > 0 ? x + dx / unitX + (dx % unitX > 0 ? 1 : 0) : -1,
                         unitY > 0 ? y + dy / unitY + (dy % unitY > 0 ? 1 : 0) : -1);
        Idle();
    }
}

// The first window holding the field whose visible area cuts it off (its class and size), or
// empty when the field is seen whole.
inline std::string ClippedBy(wxWindow* field)
{
    const wxRect r = field->GetScreenRect();
    for (wxWindow* w = field->GetParent(); w; w = w->GetParent()) {
        const wxRect client(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
        if (!client.Contains(r))
            return wxString(w->GetClassInfo()->GetClassName()).utf8_string() + " " +
                   std::to_string(client.width) + "x" + std::to_string(client.height) + " cuts " +
                   std::to_string(r.x - client.x) + "+" + std::to_string(r.width);
        if (w->IsTopLevel())
            break;
    }
    return {};
}

} // namespace pagetest
