#pragma once
// What the scenario tests of the modules that share the mixed bed's resins page (the mixed bed and
// the condensate polisher) drive on it alike.
#include <pagesupport/PageScenario.h>

#include <wx/string.h>

#include <vector>

namespace pagetest {

// Every page of `pages` but those in `leftOut`, each on the project as it is stored (reopened
// first): each named choice, box and button the page has marks the project window changed (see
// ControlsThatLeaveTheWindowUnmarked; the product-information buttons open another window and
// are left out).
void ExpectEveryControlMarksTheWindow(PageScenario& scenario, const std::vector<wxString>& pages,
                                      const std::vector<wxString>& leftOut);

// On the shown resins page: another anion resin (`preferred` where it is offered), sulphuric
// acid, progressive regeneration ticked and the permissible conductivity adopted each mark the
// window; Close then asks (cancelled), Save stores the project and after reopening the page shows
// each choice and the project holds it. A screenshot of the reopened page is saved as
// "resins-and-regenerants-saved-choices".
void ExpectResinsPageChoicesSaved(PageScenario& scenario, const wxString& preferred = wxString());

} // namespace pagetest
