// "Water analysis" of a softening plant: the ion-exchange analysis notebook with the softening
// catalogue and messages.
#include "SDPageBase.h"

#include <vngui/iex/IEXWaterAnalysis.h>

namespace iex::sd
{

wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    static const iex_pages::IEXWaterAnalysisModule module(
        {"SD", "softening", "(Na+K+NH4)/TSc:",
         [](iex::IEXProject& p) { dynamic_cast<SDProject&>(p).SetMessagesAnalysis(0); },
         [](const iex::IEXProject& p) {
             return dynamic_cast<const SDProject&>(p).GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS);
         }});
    return new iex_pages::IEXWaterAnalysisNotebook(module, project, parent, help);
}

} // namespace iex::sd
