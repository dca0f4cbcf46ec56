// The control of a basic-design page that shows a detail: the window named after the detail, or
// the chemical choice bound to it (the choices carry the toolkit's own window name).
#pragma once

#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>

#include <vnproject/DetailData.h>

namespace bdpage
{

inline bool ShowsDetail(const DetailData* detail, const wxString& key)
{
    return detail && detail->GetClass() + "/" + detail->GetName() == key;
}

inline wxWindow* FieldOf(wxWindow* root, const wxString& key)
{
    wxWindow* found = nullptr;
    pagetest::detail::Walk(root, [&](wxWindow* w) {
        if (found)
            return;
        if (w->GetName() == key)
            found = w;
        else if (auto* choice = dynamic_cast<vtChoice*>(w); choice && ShowsDetail(choice->GetDetail(), key))
            found = w;
        else if (auto* typed = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(w);
                 typed && ShowsDetail(typed->GetDetail(), key))
            found = w;
    });
    return found;
}

} // namespace bdpage
