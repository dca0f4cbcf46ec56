// "Water analysis" of a softening plant: the ion-exchange analysis notebook with the softening
// catalogue and messages.
#include "SDPages.h"

#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/iex/IEXWaterAnalysis.h>

namespace iex::sd
{

namespace
{

// The characteristic quantities of one water as the softening engineer reads them, with the
// share of all monovalent cations named as such; too little alkalinity is what it marks.
class SDWaterAnalysisSummaryPanel : public WaterAnalysisSummaryPanel
{
public:
    // Unattached, for creation by class name.
    SDWaterAnalysisSummaryPanel() {}
    SDWaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent)
        : WaterAnalysisSummaryPanel(project, liquid, parent, "(Na+K+NH4)/TSc:", true)
    {
    }

private:
    wxDECLARE_DYNAMIC_CLASS(SDWaterAnalysisSummaryPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDWaterAnalysisSummaryPanel, wxPanel);

} // namespace

wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    static const iex_pages::IEXWaterAnalysisModule module(
        {.settingsModule = "SD",
         .moduleName = "softening",
         .monovalentLabel = "(Na+K+NH4)/TSc:",
         // The water the page asks for: the feed's own with one feed, the blend's with several.
         .evaluateMessages = [](iex::IEXProject& p, int liquid) { dynamic_cast<SDProject&>(p).SetMessagesAnalysis(liquid); },
         .messages =
             [](const iex::IEXProject& p) {
                 return dynamic_cast<const SDProject&>(p).GetPageMessages(SDG_WATER_ANALYSIS);
             },
         .createSummary = [](Project* p, int liquid, wxWindow* parent) -> WaterAnalysisSummaryPanel* {
             return new SDWaterAnalysisSummaryPanel(p, liquid, parent);
         },
         // A new project starts without messages; a changed design input clears those of the
         // design pages (groups 1 to 5), which its next design raises again.
         .resetMessages = [](iex::IEXProject& p, int firstGroup) { dynamic_cast<SDProject&>(p).ResetMessages(firstGroup); },
         .feedPassesBlendLibraryButtons = true,
         // The plant's flow, run time and volume per cycle, typed on another page, agree before
         // the waters are looked at.
         .tabChangeSpecifies = true,
         // The notebook stands in a border of 3 pixels.
         .notebookBorder = wxALL,
         // A feed's label "Source flow rate" stays in the language the page was built in.
         .sourceFlowLabelKeepsLanguage = true,
         // The line under a feed's header has no border below it; the analysis and its summary
         // stand in a border of 3 pixels.
         .feedSeparatorSides = wxLEFT | wxRIGHT | wxTOP,
         // The comments button stands under a spacer of 13 pixels, the sampling date under one
         // of 14 below it, each on its own border of 3.
         .feedCommentsSpacer = 13,
         .feedDateSpacer = 14,
         .analysisBorder = 3,
         // A feed's header rows hold their items in a border of 3 pixels, its description grid
         // stands without gaps.
         .feedHeaderCellsBordered = true,
         // The feed buttons' line stands on a border of 3 pixels to the right, above and below;
         // the flow line under it takes the spare height.
         .feedButtonRowSides = wxRIGHT | wxTOP | wxBOTTOM,
         .flowRowStretches = true,
         // A pasted water is taken in once more after the change it raised.
         .pasteRepeatsAnalysisChange = true,
         // The blend page is built hidden; the notebook shows it once it is filled.
         .blendBuiltHidden = true,
         // Of the analysis pages only the blend's flows name their limits in the status bar.
         .feedFlowHintsOnStatusBar = false,
         // A blend commit that changed nothing tells the project window nothing, and leaves the
         // changed flag the recalculation reads at what it changed.
         .blendTellsEveryCommit = false,
         .blendCommitSetsChangedFlag = true,
         // A feed commit likewise sets the flag to what it took, false included.
         .feedCommitSetsChangedFlag = true});
    return new iex_pages::IEXWaterAnalysisNotebook(module, project, parent, help);
}

} // namespace iex::sd
