#pragma once
// The module's pages, created by its page factory by their index in the list of page names.
#include <vnmod_mb/MBProject.h>

#include <vnbase/IPaths.h>
#include <vngui/DetailPage.h>
#include <vngui/VtPanel.h>

class VTHelpFileProvider;
class VtWasteWaterAndComposition;

namespace iex::mb
{

// Null for a page the design kind does not have.
VtPanel* CreateMixedBedPage(int index, MBProject* project, const IPaths& paths, wxWindow* parent,
                            const VTHelpFileProvider& help);
// The regeneration sequence of the bed alone, without the tabs of its parameters and its waste
// water (for a page that shows those with other filters'); null for a ready-to-use unit.
VtPanel* CreateMixedBedSequence(MBProject* project, wxWindow* parent);
// The bed's net production and the waste water of its regeneration.
VtWasteWaterAndComposition* CreateMixedBedWasteWater(MBProject* project, wxWindow* parent);

} // namespace iex::mb
