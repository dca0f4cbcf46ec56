#pragma once
// "Water analysis" of a condensate polisher.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;
class VTHelpFileProvider;

namespace iex::cp
{

// The ion-exchange analysis notebook with the polisher's catalogue ("CP") and messages; the
// feeds come with the stored project (none is added on the page).
VtPanel* CreateAnalysisPage(CPProject* project, wxWindow* parent, const VTHelpFileProvider& help);

} // namespace iex::cp
