#pragma once

#include "pagesupport/PageScenario.h"

#include <vector>

#include <wx/control.h>

namespace pagetest {

// The controls of `page` that stand outside `panel` (on the page itself or elsewhere beneath
// it); `inside` counts those on the panel.
inline std::vector<wxControl*> ControlsOutside(wxWindow* page, wxWindow* panel, int& inside)
{
    std::vector<wxControl*> outside;
    inside = 0;
    for (wxControl* c : FindAll<wxControl>(page))
    {
        bool onPanel = false;
        for (wxWindow* up = c->GetParent(); up && up != page; up = up->GetParent())
            onPanel = onPanel || up == panel;
        if (onPanel)
            ++inside;
        else
            outside.push_back(c);
    }
    return outside;
}

} // namespace pagetest
