#pragma once
// The pages of the condensate polisher that show the primary cation step beside the mixed bed,
// and its cost page.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;
class IPaths;
class VTHelpFileProvider;

namespace iex::cp
{

// The primary step's inputs (and the plant's flow and run time) beside the mixed bed's resins.
VtPanel* CreateResinsPage(CPProject* project, const IPaths& paths, wxWindow* parent, const VTHelpFileProvider& help);
// The filter dimensioning: the primary filter's column (when the plant has one) before the mixed bed's.
VtPanel* CreateFilterPage(CPProject* project, const IPaths& paths, wxWindow* parent, const VTHelpFileProvider& help);
// The filter dimensioning of the primary cation filter and the mixed bed, one column each.
VtPanel* CreatePolisherFilterPage(CPProject* project, wxWindow* parent);
// The plant's costs with the primary filter's resin and acid.
VtPanel* CreateCostPage(CPProject* project, wxWindow* parent);
// A notebook of the primary filter's sequence (when the plant has one) and the mixed bed's.
VtPanel* CreateRegenerationSequencePage(CPProject* project, const IPaths& paths, wxWindow* parent,
                                        const VTHelpFileProvider& help);

} // namespace iex::cp
