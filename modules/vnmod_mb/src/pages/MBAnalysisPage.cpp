// "Water analysis" of a mixed bed: the ion-exchange analysis notebook with the bed's catalogue
// and messages.
#include "MBPages.h"

#include <vngui/iex/IEXWaterAnalysis.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

namespace iex::mb
{

namespace
{

std::function<WaterAnalysisSummaryPanel*(Project*, int, wxWindow*)>& SummaryMaker()
{
    static std::function<WaterAnalysisSummaryPanel*(Project*, int, wxWindow*)> maker;
    return maker;
}

} // namespace

void SetMixedBedSummaryMaker(std::function<WaterAnalysisSummaryPanel*(Project*, int, wxWindow*)> maker)
{
    SummaryMaker() = std::move(maker);
}

VtPanel* CreateMixedBedAnalysisPage(MBProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    // Enter in the blend's water source only stores it: the blend changes with its flows. The
    // blend page shows what the bed treats per cycle. A pasted water is a full analysis; a feed
    // added designs the bed at once and marks the project for recalculation. Too little
    // alkalinity is what the summary marks.
    static const iex_pages::IEXWaterAnalysisModule module(
        {.settingsModule = "MB",
         .moduleName = "mixed-bed",
         .monovalentLabel = "Na/TSc:",
         .messages =
             [](const iex::IEXProject& p) {
                 return dynamic_cast<const MBProject&>(p).GetPageMessages(MBG_WATER_ANALYSIS);
             },
         // The mixed-bed plug-in's own summary; a module built on these pages without it shows
         // the shared one.
         .createSummary = [](Project* p, int liquid, wxWindow* parent) -> WaterAnalysisSummaryPanel* {
             if (const auto& maker = SummaryMaker())
                 return maker(p, liquid, parent);
             return new WaterAnalysisSummaryPanel(p, liquid, parent, "Na/TSc:", true);
         },
         .grossWaterVolume = true,
         .sourceEnterDesigns = false,
         .feedPassesBlendLibraryButtons = true,
         .pasteMakesFullAnalysis = true,
         .feedAddedDesigns = true,
         .feedAddedMarksRecalculation = true,
         // An edit of the blend's analysis, a dialog's included, is a change to save.
         .blendAnalysisChangePosts = true,
         // The notebook stands 3 pixels in from the page's left edge.
         .notebookBorder = wxLEFT,
         // An Enter designs the bed anew; only a changed value tells the project window, so that
         // closing asks to save only when something was typed.
         .enterPostsChange = false,
         // A feed's comments button stands under a spacer of 15 pixels, on its own border of 3.
         .feedCommentsSpacer = 15,
         // A feed's analysis and its summary each stand on 3 pixels all round.
         .analysisBorder = 3,
         // The blend's table of flows stands without gaps, its feed numbers and "Blend" framed.
         .blendFeedGridFramed = true,
         // The blend's source, type and country stand flush in their column.
         .blendDescriptionFieldsFill = true,
         // The blend page is built hidden; the notebook shows it once it is filled.
         .blendBuiltHidden = true,
         // Every page of the notebook stands centred on it once it is laid out.
         .pagesCentred = true,
         // A blend commit that changed nothing tells the project window nothing, and leaves the
         // changed flag the recalculation reads at what it changed.
         .blendTellsEveryCommit = false,
         .blendCommitSetsChangedFlag = true,
         // A date picked on the blend is stored at once (else it is lost at Save), and alone: a
         // flow or source typed without Enter waits for its Enter, which designs with it.
         .blendDateStoredAlone = true,
         // A feed's commit likewise: the flag becomes what the commit changed.
         .feedCommitSetsChangedFlag = true,
         // A feed page's source flow has no id of its own; the blend's feed flows carry 12109.
         .feedFlowId = wxID_ANY});
    return new iex_pages::IEXWaterAnalysisNotebook(module, project, parent, help);
}

} // namespace iex::mb
