// "Water analysis" of a demineralization line and of its check: the ion-exchange analysis
// notebook with the line's catalogue and messages.
#include "VEPages.h"

#include <vngui/iex/IEXWaterAnalysis.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <exception>

namespace iex::ve
{

namespace
{

// The characteristic quantities of one water as the demineralization engineer reads them,
// under every feed and under the blend. The catalogue's "kh.gsc.limit" is the lowest share of
// carbonic hardness the line takes without its "Low Carbonic hardness content" message: the
// summary marks a share below it.
class VEWaterAnalysisSummaryPanel : public WaterAnalysisSummaryPanel
{
public:
    // Unattached, for creation by class name.
    VEWaterAnalysisSummaryPanel() {}
    VEWaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent)
        : WaterAnalysisSummaryPanel(project, liquid, parent, "(Na+K+NH4)/TSc:", true)
    {
        m_servesCheck = IsCheckProject(project);
    }

    VE_DECLARE_PAGE_CLASS(VEWaterAnalysisSummaryPanel);

private:
    wxDECLARE_EVENT_TABLE();
};

// The summary only shows figures: its own event table has no entries and chains to the base's.
wxBEGIN_EVENT_TABLE(VEWaterAnalysisSummaryPanel, WaterAnalysisSummaryPanel)
wxEND_EVENT_TABLE()

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VEWaterAnalysisSummaryPanel, "VEWaterAnalysisSummaryPanel", "VECWaterAnalysisSummaryPanel")

WaterAnalysisSummaryPanel* Summary(Project* project, int liquid, wxWindow* parent)
{
    return new VEWaterAnalysisSummaryPanel(project, liquid, parent);
}

// The line's water-analysis messages come with its design; a line not yet complete (no flow
// entered) cannot be designed, which its other pages say.
void EvaluateMessages(iex::IEXProject& project, int)
{
    try
    {
        project.CalculateDesign();
    }
    catch (const std::exception& e)
    {
        project.Log(std::string("Water analysis: the line was not designed: ") + e.what());
    }
}

std::vector<std::string> Messages(const iex::IEXProject& project)
{
    return dynamic_cast<const VEBaseProject&>(project).GetPageMessages(0);
}

const iex_pages::IEXWaterAnalysisModule& Module(const VEBaseProject& project)
{
    // Each line reads its own module's settings (the check's catalogue rows are the
    // demineralization's); the check's blend shows the volume its rating gives the plant, and a
    // feed flow entered there waits for "Recalculate Blend", which takes the flows typed. The
    // line's messages are those of its design.
    static const iex_pages::IEXWaterAnalysisModule line({.settingsModule = "VE",
                                                         .moduleName = "demineralization",
                                                         .monovalentLabel = "(Na+K+NH4)/TSc:",
                                                         .evaluateMessages = EvaluateMessages,
                                                         .messages = Messages,
                                                         .alkalinityShareIsMinimum = true,
                                                         .createSummary = Summary,
                                                         .messagesComeWithDesign = true,
                                                         // The water is designed for at the page's
                                                         // moments (Enter in its flow, a step to
                                                         // another page), not while it is typed.
                                                         .analysisEditDesigns = false,
                                                         .notebookBorder = wxTOP,
                                                         // The feed page's scrolled window, its
                                                         // analysis and its summary stand on 3
                                                         // pixels (the blend's analysis and
                                                         // summary stand on 3 whatever it is).
                                                         .analysisBorder = 3,
                                                         .feedScrolledBorder = 3,
                                                         // The flow's copy button follows its unit.
                                                         .flowGapAfterUnit = false,
                                                         // The feed's controls keep their own
                                                         // height at the top of the page.
                                                         .feedPanelFillsHeight = false,
                                                         // The blend page is built hidden
                                                         // and centred; the notebook shows it.
                                                         // The blend's description 10
                                                         // pixels beside its flows.
                                                         .blendGapAfterFeeds = 10,
                                                         .blendBuiltHidden = true,
                                                         .blendCentred = true,
                                                         // A blend commit tells the project
                                                         // window of what it changed only; a
                                                         // picked date is stored alone.
                                                         .blendTellsEveryCommit = false,
                                                         .blendDateStoredAlone = true,
                                                         .everyTakenValueNotifies = true});
    static const iex_pages::IEXWaterAnalysisModule check({.settingsModule = "VEC",
                                                          .moduleName = "demineralization check",
                                                          .monovalentLabel = "(Na+K+NH4)/TSc:",
                                                          .evaluateMessages = EvaluateMessages,
                                                          .messages = Messages,
                                                          .alkalinityShareIsMinimum = true,
                                                          .createSummary = Summary,
                                                          .grossWaterVolume = true,
                                                          .flowEnterDesigns = false,
                                                          .recalculateTakesTypedFlows = true,
                                                          // Every analysis edit designs the check
                                                          // at once, as on every other water page.
                                                          .messagesComeWithDesign = true,
                                                          .feedPassesBlendLibraryButtons = true,
                                                          .notebookBorder = wxLEFT,
                                                          // The analysis stands close under the header's line.
                                                          .feedSeparatorSides = wxLEFT | wxRIGHT | wxTOP,
                                                          .analysisBorder = 3,
                                                          .feedRowsBordered = true,
                                                          // The feed's controls keep their own height.
                                                          .feedPanelFillsHeight = false,
                                                          .blendCellsBordered = true,
                                                          .blendBuiltHidden = true,
                                                          // Feed and blend pages alike are
                                                          // centred on the notebook when built.
                                                          .pagesCentred = true,
                                                          // As on the line: a blend commit tells
                                                          // of what it changed only; a picked date
                                                          // is stored alone.
                                                          .blendTellsEveryCommit = false,
                                                          .blendDateStoredAlone = true,
                                                          .everyTakenValueNotifies = true});
    return project.GetModuleType() == "VEC" ? check : line;
}

} // namespace

wxWindow* CreateAnalysisPage(VEBaseProject* project, wxWindow* parent, const VTHelpFileProvider& help)
{
    return new iex_pages::IEXWaterAnalysisNotebook(Module(*project), project, parent, help);
}

} // namespace iex::ve
