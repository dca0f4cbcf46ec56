#pragma once
// The pages of the condensate polisher that show the primary cation step beside the mixed bed,
// and its cost page.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;

namespace iex::cp
{

// The primary step's column before the mixed bed's in the resins' and the regeneration tables.
VtPanel* CreateResinsPage(CPProject* project, wxWindow* parent);
// The filter dimensioning of the primary cation filter and the mixed bed, one column each.
VtPanel* CreatePolisherFilterPage(CPProject* project, wxWindow* parent);
// The plant's costs with the primary filter's resin and acid.
VtPanel* CreateCostPage(CPProject* project, wxWindow* parent);
// A notebook of the primary filter's sequence (when the plant has one) and the mixed bed's.
VtPanel* CreateRegenerationSequencePage(CPProject* project, wxWindow* parent);

} // namespace iex::cp
