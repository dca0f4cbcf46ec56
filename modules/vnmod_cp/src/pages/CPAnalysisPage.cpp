// "Water analysis" of a condensate polisher: the ion-exchange analysis notebook read with the
// polisher's own catalogue settings and messages (a condensate is far warmer than the mixed bed's
// range allows).
#include "CPAnalysisPage.h"

#include <vngui/iex/IEXWaterAnalysis.h>
#include <vngui/panels/PageFrame.h>

namespace iex::cp
{

namespace
{

CPProject& Polisher(iex::IEXProject& project) { return dynamic_cast<CPProject&>(project); }

} // namespace

VtPanel* CreateAnalysisPage(CPProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    // The messages of a water follow each change of it; the design messages (resins) go when a
    // feed's description is entered, every message of a project that is new. Enter in the
    // blend's water source designs the plant with the blend as it stands. Leaving the page, the
    // sodium and chloride that balancing added count as entered ions.
    static const iex_pages::IEXWaterAnalysisModule module(
        {.settingsModule = "CP",
         .moduleName = "condensate-polishing",
         .monovalentLabel = "Na/TSc:",
         .evaluateMessages = [](iex::IEXProject& p, int liquid) { Polisher(p).SetMessagesAnalysis(liquid); },
         .messages =
             [](const iex::IEXProject& p) {
                 return dynamic_cast<const CPProject&>(p).GetActiveMessagesFromGroup(CPG_WATER_ANALYSIS);
             },
         // The summary marks too little alkalinity, as the low-carbonic-hardness message does.
         .alkalinityShareIsMinimum = true,
         // The summary block of a water is made without a window name.
         .summaryUnnamed = true,
         // So is the page.
         .pageUnnamed = true,
         .resetMessages =
             [](iex::IEXProject& p, int firstGroup) {
                 CPProject& cp = Polisher(p);
                 if (firstGroup > 0)
                 {
                     cp.ResetMessages(1);
                     return;
                 }
                 for (int group = 0; group <= 4; ++group)
                     cp.ResetMsgGroup(group);
             },
         // A blend is mixed from the feeds: its page has no water-library box.
         .blendKeepsLibraryPlace = false,
         .feedsCanBeAdded = false,
         // A removal request counts as an edit of the analysis, answered No as well.
         .refusedRemovalCounts = true,
         // The feed buttons only pass the feed number on: what is typed and not entered on the
         // page is not stored by them.
         .feedButtonsTakePage = false,
         .balancingIonsCount = true,
         // An alkalization entered on the blend tab is a change to save, as on a feed tab.
         .blendAnalysisChangePosts = true,
         // The notebook stands 3 pixels in from the page's left edge.
         .notebookBorder = wxLEFT,
         // Enter in a feed's flow, water source or place designs the plant anew and leaves the
         // project's changed flag (read by the recalculation) set; only a changed value tells the
         // project window, so that closing asks to save only when something was typed.
         .enterMarksChanged = true,
         // The flow's label stands without a colon.
         .sourceFlowSuffix = "",
         // The line under a feed's header has no border below it; the comments button stands
         // under a spacer of 15 pixels and the sampling date under one of 14 below it, each on its
         // own border of 3; the analysis and its summary in a border of 3 pixels.
         .feedSeparatorSides = wxLEFT | wxRIGHT | wxTOP,
         .feedCommentsSpacer = 15,
         .feedDateSpacer = 14,
         .analysisBorder = 3,
         // The flow line takes the spare height of the feed column.
         .flowRowStretches = true,
         // On the blend page the water's description follows the table of flows, both on their
         // 3-pixel borders, with no spacer of its own between them.
         .blendGapAfterFeeds = 6,
         // A pasted water is taken in once more after its change has reached the notebook.
         .pasteRepeatsAnalysisChange = true,
         // A blend commit that changed nothing tells the project window nothing, and leaves the
         // changed flag the recalculation reads at what it changed.
         .blendTellsEveryCommit = false,
         .blendCommitSetsChangedFlag = true,
         // A date picked on the blend page is stored alone: a feed flow typed there and not
         // entered would otherwise reach its feed without the blend being mixed anew.
         .blendDateStoredAlone = true,
         // So is one picked on a feed page.
         .feedDateStoredAlone = true,
         // A changed comment is an edit of the project as a typed value is.
         .commentMarksChanged = true,
         // The copy and paste buttons show greyed pictures while they are disabled.
         .clipboardButtonsGreyed = true,
         // A refusal to leave the page is logged as the polisher's own analysis check.
         .refusalSource = "cp_wanalysis",
         .refusalFunction = "DoValidate"});
    // The page starts at the size and with the style of the module's page table.
    return WithFrame(new iex_pages::IEXWaterAnalysisNotebook(module, project, parent, help), kPageStartSize,
                     kFramedPageStyle);
}

} // namespace iex::cp
