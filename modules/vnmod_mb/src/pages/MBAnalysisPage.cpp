// "Water analysis" of a mixed bed: the ion-exchange analysis notebook with the bed's catalogue
// and messages.
#include "MBPages.h"

#include <vngui/iex/IEXWaterAnalysis.h>

namespace iex::mb
{

VtPanel* CreateMixedBedAnalysisPage(MBProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    // Enter in the blend's water source only stores it: the blend changes with its flows. The
    // blend page shows what the bed treats per cycle. A pasted water is a full analysis; a feed
    // added designs the bed at once.
    static const iex_pages::IEXWaterAnalysisModule module(
        {.settingsModule = "MB",
         .moduleName = "mixed-bed",
         .monovalentLabel = "Na/TSc:",
         .messages =
             [](const iex::IEXProject& p) {
                 return dynamic_cast<const MBProject&>(p).GetPageMessages(MBG_WATER_ANALYSIS);
             },
         .grossWaterVolume = true,
         .sourceEnterDesigns = false,
         .pasteMakesFullAnalysis = true,
         .feedAddedDesigns = true});
    return new iex_pages::IEXWaterAnalysisNotebook(module, project, parent, help);
}

} // namespace iex::mb
