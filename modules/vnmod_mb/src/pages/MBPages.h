#pragma once
// The module's pages, created by its page factory by their index in the list of page names.
#include <vnmod_mb/MBProject.h>

#include <vnbase/IPaths.h>
#include <vngui/DetailPage.h>
#include <vngui/VtPanel.h>

class VTHelpFileProvider;

namespace iex::mb
{

// Null for a page the design kind does not have.
VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help);

} // namespace iex::mb
