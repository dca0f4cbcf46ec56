/*
 * Lays out a window's parent only once the parent's sizer, nested sizers included, holds the
 * window; a parent without a sizer counts as placing it.
 */
#include <vngui/app/HostLayout.h>

#include <wx/sizer.h>
#include <wx/window.h>

namespace gui_utils {

bool ParentPlaces(const wxWindow& window)
{
    wxWindow* parent = window.GetParent();
    if (!parent)
        return false;
    wxSizer* sizer = parent->GetSizer();
    return !sizer || sizer->GetItem(const_cast<wxWindow*>(&window), true) != nullptr;
}

void LayOutParentOnceItPlaces(wxWindow& window)
{
    if (ParentPlaces(window))
        window.GetParent()->Layout();
}

} // namespace gui_utils
