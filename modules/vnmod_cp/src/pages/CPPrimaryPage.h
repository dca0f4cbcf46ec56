#pragma once
// The pages of the condensate polisher's own: the primary cation filter, and the regeneration
// sequence of the primary filter and the mixed bed.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;
class IPaths;
class VTHelpFileProvider;

namespace iex::cp
{

VtPanel* CreatePrimaryCationPage(CPProject* project, wxWindow* parent);
// The plant's costs with the primary filter's resin and acid.
VtPanel* CreateCostPage(CPProject* project, wxWindow* parent);
// A notebook of the primary filter's sequence (when the plant has one) and the mixed bed's.
VtPanel* CreateRegenerationSequencePage(CPProject* project, const IPaths& paths, wxWindow* parent,
                                        const VTHelpFileProvider& help);

} // namespace iex::cp
