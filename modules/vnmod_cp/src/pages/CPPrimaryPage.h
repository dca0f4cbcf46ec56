#pragma once
// The page of the primary cation filter of a condensate polisher.
#include <vnmod_cp/CPProject.h>

class VtPanel;
class wxWindow;

namespace iex::cp
{

VtPanel* CreatePrimaryCationPage(CPProject* project, wxWindow* parent);

} // namespace iex::cp
