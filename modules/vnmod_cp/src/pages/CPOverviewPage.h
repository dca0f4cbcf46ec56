#pragma once
// The polisher's plant overview.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;
class IPaths;

namespace iex::cp
{

// The mixed bed's overview of the polisher, whose synchronisation clears the messages of every
// page before it (the overview's own group holds none).
VtPanel* CreatePlantOverviewPage(CPProject* project, const IPaths& paths, wxWindow* parent);

} // namespace iex::cp
