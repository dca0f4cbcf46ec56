#pragma once

// What the pages of the water analysis notebook share: the notification of a changed analysis,
// the fitting of a scrolled page and the flags that tell the design what changed.

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace water_pages {

constexpr int kAnalysisChanged = 11250;

inline void FitScrolled(wxPanel* inner)
{
    inner->GetSizer()->SetSizeHints(inner);
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent())) {
        scrolled->FitInside();
        scrolled->Layout();
    }
}

// Sets a flag of the arrangement that tells the design what changed. Not every module keeps
// every flag (the ion-exchange projects have no analysis-changed flag): a missing one is left.
inline void RaiseFlag(Project& project, const char* key)
{
    if (DetailData* flag = project.FindDetail(key))
        flag->SetValue(true);
}

} // namespace water_pages
