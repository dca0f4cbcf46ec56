#include "ROAnalysisPages.h"

#include "ROScalingPanel.h"

#include <vnmod_ro/ROProject.h>

#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

ROProject& Ro(Project& project)
{
    return dynamic_cast<ROProject&>(project);
}

// The reverse-osmosis project behind the shared analysis pages. Its design calculation mixes the
// feeds when the project asks for the blend.
class ROAnalysisModule : public WaterAnalysisModule {
public:
    std::string SettingsModule() const override { return "RO"; }
    std::string ModuleName() const override { return "reverse-osmosis"; }
    void SetMessagesAnalysis(Project& project, int liquid) const override { Ro(project).SetMessagesAnalysis(liquid); }
    void ResetDesignMessages(Project& project) const override { Ro(project).ResetMessages(1); }
    void ResetAnalysisAndDesignMessages(Project& project) const override
    {
        Ro(project).ResetMessageGroup(RO_GROUP_ANALYSIS);
        Ro(project).ResetMessageGroup(RO_GROUP_DESIGN);
    }
    std::vector<std::string> AnalysisMessages(const Project& project) const override
    {
        return dynamic_cast<const ROProject&>(project).GetActiveMessageTexts(RO_GROUP_ANALYSIS);
    }
    void CalculateScaling(Project& project, int liquid) const override { Ro(project).CalculateScaling(liquid); }
    // The sampling date is typed like every other input of the feed and the blend.
    bool DateInInputColour() const override { return true; }
    // A feed added keeps the feed pages' flow fields open: they close when the blend is first
    // looked at, from where the flows are entered.
    bool FeedAddClosesFlowFields() const override { return false; }
    bool PagesCentred() const override { return true; }
    // The blend page hides itself when built; the notebook shows it once it is filled.
    bool BlendBuiltHidden() const override { return true; }
    bool FeedPassesBlendLibraryButtons() const override { return true; }
    // On the blend page the water's description follows the table of flows (on its 3-pixel
    // border) after a 5 x 5 spacer.
    int BlendGapAfterFeeds() const override { return 8; }
    // The scaling estimate's dosing and results stand in framed fields.
    ScalingStyle ScalingSection() const override
    {
        ScalingStyle style;
        style.resultsBordered = true;
        return style;
    }
    void SumFeedFlows(Project& project) const override { Ro(project).Specification(); }
    void ResetFeed(Project& project, int liquid) const override { Ro(project).ResetFeed(liquid); }
    void MixFeeds(Project& project) const override { project.CalculateDesign(); }
    void CalculateBlendPage(Project& project) const override { project.CalculateFeed(); }
    void RecalculateBlend(Project& project, int feedCount) const override
    {
        project.CalculateFeed();
        project.CalculateFeedBlend(feedCount, false);
    }
    InitialScalingPanel* CreateScaling(Project* project, int liquid, wxWindow* parent) const override
    {
        return new ROScalingPanel(&Ro(*project), liquid, parent, 12119);
    }
    WaterAnalysisFeedPage* CreateFeedPage(Project* project, int feed, wxWindow* parent,
                                          const VTHelpFileProvider& help, int id) const override
    {
        return new ROWaterAnalysisFeedPanel(&Ro(*project), feed, parent, help, id);
    }
    WaterAnalysisBlendPage* CreateBlendPage(Project* project, wxWindow* parent, const VTHelpFileProvider& help,
                                            int id) const override
    {
        return new ROWaterAnalysisBlendPanel(&Ro(*project), parent, help, id);
    }
};

} // namespace

const WaterAnalysisModule& ROWaterAnalysisModule()
{
    static const ROAnalysisModule module;
    return module;
}

// --- Feed page -----------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(ROWaterAnalysisFeedPanel, WaterAnalysisFeedPage)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, ROWaterAnalysisFeedPanel::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, ROWaterAnalysisFeedPanel::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COPY, ROWaterAnalysisFeedPanel::OnCopyAnalysis)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_PASTE, ROWaterAnalysisFeedPanel::OnPasteAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisFeedPage::ID_WATER_SOURCE, ROWaterAnalysisFeedPanel::OnTextEnter)
    EVT_TEXT_ENTER(WaterAnalysisFeedPage::ID_PLACE, ROWaterAnalysisFeedPanel::OnTextEnter)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COMMENTS, ROWaterAnalysisFeedPanel::OnEditComments)
    EVT_COMBOBOX(WaterAnalysisFeedPage::ID_COUNTRY, ROWaterAnalysisFeedPanel::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisFeedPage::ID_SAMPLING_DATE, ROWaterAnalysisFeedPanel::OnDateChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, ROWaterAnalysisFeedPanel::OnAnalysisChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_LIBRARY_LOAD, ROWaterAnalysisFeedPanel::OnLoadFromLibrary)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_LIBRARY_STORE, ROWaterAnalysisFeedPanel::OnStoreToLibrary)
    // The blend's library ids go on to the windows around the page, as on the blend.
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_LOAD, ROWaterAnalysisFeedPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_STORE, ROWaterAnalysisFeedPanel::OnWaterLibraryButton)
wxEND_EVENT_TABLE()

ROWaterAnalysisFeedPanel::ROWaterAnalysisFeedPanel(ROProject* project, int feed, wxWindow* parent,
                                                   const VTHelpFileProvider& help, int id)
    : WaterAnalysisFeedPage(ROWaterAnalysisModule(), project, feed, parent, help, id)
{
}

// --- Blend page ----------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(ROWaterAnalysisBlendPanel, WaterAnalysisBlendPage)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_RECALCULATE, ROWaterAnalysisBlendPanel::OnRecalculateBlend)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COPY, ROWaterAnalysisBlendPanel::OnCopyAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisBlendPage::ID_WATER_SOURCE, ROWaterAnalysisBlendPanel::OnWaterSourceEnter)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COMMENTS, ROWaterAnalysisBlendPanel::OnEditComments)
    EVT_COMBOBOX(WaterAnalysisBlendPage::ID_COUNTRY, ROWaterAnalysisBlendPanel::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisBlendPage::ID_SAMPLING_DATE, ROWaterAnalysisBlendPanel::OnDateChanged)
    // The library box is kept hidden; a click under its ids goes on to the windows around.
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_LOAD, ROWaterAnalysisBlendPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_STORE, ROWaterAnalysisBlendPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_ANALYSIS_CHANGED, ROWaterAnalysisBlendPanel::OnAnalysisChanged)
wxEND_EVENT_TABLE()

ROWaterAnalysisBlendPanel::ROWaterAnalysisBlendPanel(ROProject* project, wxWindow* parent,
                                                     const VTHelpFileProvider& help, int id)
    : WaterAnalysisBlendPage(ROWaterAnalysisModule(), project, parent, help, id)
{
}

// --- The page ------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(ROAnalysisPanel, WaterAnalysisNotebook)
    EVT_NOTEBOOK_PAGE_CHANGED(WaterAnalysisNotebook::ID_NOTEBOOK, ROAnalysisPanel::OnPageChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, ROAnalysisPanel::OnAddFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, ROAnalysisPanel::OnRemoveFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, ROAnalysisPanel::OnAnalysisChanged)
wxEND_EVENT_TABLE()

ROAnalysisPanel::ROAnalysisPanel(ROProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                                 const wxString&, const wxPoint& pos, const wxSize& size, long style)
    : WaterAnalysisNotebook(ROWaterAnalysisModule(), project, parent, help, id, pos, size, style)
{
    // The page keeps the toolkit's default panel name: the name the factory passes is not taken.
}
