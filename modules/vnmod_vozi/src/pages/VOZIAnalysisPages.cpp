#include "VOZIAnalysisPages.h"

#include "VOZIScalingPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/messages/VOZIMessages.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>

namespace {

VOZIProject& Vozi(Project& project)
{
    return dynamic_cast<VOZIProject&>(project);
}

// The closed-circuit project behind the shared analysis pages. Its design calculation runs the
// whole closed circuit, so the pages mix the feeds through the feed calculation alone; the design
// takes the blend as the analysis page leaves it.
class VOZIAnalysisModule : public WaterAnalysisModule {
public:
    std::string SettingsModule() const override { return "VOZI"; }
    std::string ModuleName() const override { return "closed-circuit reverse-osmosis"; }
    // The project's analysis messages judge the water the design takes (liquid 0): with one
    // feed that is the feed itself, copied when its analysis changed.
    void SetMessagesAnalysis(Project& project, int liquid) const override { Vozi(project).SetMessagesAnalysis(liquid); }
    void ResetDesignMessages(Project& project) const override { Vozi(project).ResetMessages(1); }
    void ResetAnalysisAndDesignMessages(Project& project) const override { Vozi(project).ResetMessages(0); }
    std::vector<std::string> AnalysisMessages(const Project& project) const override
    {
        return dynamic_cast<const VOZIProject&>(project).GetActiveMessageTexts(MSGGROUP_ANALYSIS);
    }
    void CalculateScaling(Project& project, int liquid) const override { Vozi(project).CalculateScaling(liquid); }
    void SumFeedFlows(Project& project) const override { Vozi(project).Specification(); }
    // The comment dialog is a resizable frame without caption; the sampling date is typed like
    // every other input of the feed and the blend.
    long CommentDialogStyle() const override { return wxRESIZE_BORDER | wxTAB_TRAVERSAL; }
    bool DateInInputColour() const override { return true; }
    // The blend page tells the window of a changed flow or source, not of an unchanged Enter.
    bool BlendTellsEveryCommit() const override { return false; }
    bool BlendSourceEnterResetsStatus() const override { return false; }
    bool FeedAddClosesFlowFields() const override { return false; }
    // The pages centre themselves; an Enter in a feed's field ends on the feed page; the blend
    // page has no water-library box (a blend is neither taken from nor stored into the library).
    bool PagesCentred() const override { return true; }
    bool BlendBuiltHidden() const override { return true; }
    // The blend page stands ready from the start, off the tabs while there is one feed.
    bool BlendMadeWithOneFeed() const override { return true; }
    bool FeedEnterGoesOn() const override { return false; }
    bool BlendKeepsLibraryPlace() const override { return false; }
    // The blend's description follows its table of flows after a 5 x 5 spacer.
    int BlendGapAfterFeeds() const override { return 5; }
    // The notebook stands 3 pixels off the page's left edge.
    int NotebookBorder() const override { return wxLEFT; }
    // The note keeps the text it was built with.
    ScalingStyle ScalingSection() const override
    {
        ScalingStyle style;
        style.labelsLeft = true;
        style.noteStretches = true;
        style.noteRelabelled = false;
        style.ownColumn = true;
        style.resultsBordered = true;
        return style;
    }
    void ResetFeed(Project& project, int liquid) const override { project.ResetFeed(liquid, "mg/l"); }
    void MixFeeds(Project& project) const override
    {
        Vozi(project).Detail("arrangement/calculate.blend").SetValue(true);
        project.CalculateFeed();
    }
    // Looked at after a feed changed, the blend is a new mix: what was entered for it beside its
    // ions (SDI, iron, free chlorine, ...) described the mix before and is cleared.
    void BlendOpened(Project& project) const override
    {
        project.ResetWaterInformation(0);
        MixFeeds(project);
    }
    void CalculateBlendPage(Project& project) const override { MixFeeds(project); }
    void RecalculateBlend(Project& project, int) const override { MixFeeds(project); }
    // With one feed the design water is that feed: the feed calculation completes its analysis
    // (sums, salinity, conductivity, osmotic pressure) and it is taken over as it stands.
    void FeedAnalysisChanged(Project& project, int) const override
    {
        VOZIProject& p = Vozi(project);
        if (p.GetLong("arrangement/feed.count") > 1)
            return;
        p.CalculateFeed();
        p.CopyFeed1ToBlend();
    }
    InitialScalingPanel* CreateScaling(Project* project, int liquid, wxWindow* parent) const override
    {
        return new VOZIScalingPanel(project, liquid, parent, WaterAnalysisFeedPage::ID_SCALING);
    }
    WaterAnalysisFeedPage* CreateFeedPage(Project* project, int feed, wxWindow* parent,
                                          const VTHelpFileProvider& help, int id) const override
    {
        return new VOZIWaterAnalysisFeedPanel(project, feed, parent, help, id);
    }
    WaterAnalysisBlendPage* CreateBlendPage(Project* project, wxWindow* parent, const VTHelpFileProvider& help,
                                            int id) const override
    {
        return new VOZIWaterAnalysisBlendPanel(project, parent, help, id);
    }
};

} // namespace

const WaterAnalysisModule& VOZIWaterAnalysisModule()
{
    static const VOZIAnalysisModule module;
    return module;
}

// --- Feed page -----------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(VOZIWaterAnalysisFeedPanel, WaterAnalysisFeedPage)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, VOZIWaterAnalysisFeedPanel::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, VOZIWaterAnalysisFeedPanel::OnFeedButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COPY, VOZIWaterAnalysisFeedPanel::OnCopyAnalysis)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_PASTE, VOZIWaterAnalysisFeedPanel::OnPasteAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisFeedPage::ID_WATER_SOURCE, VOZIWaterAnalysisFeedPanel::OnTextEnter)
    EVT_TEXT_ENTER(WaterAnalysisFeedPage::ID_PLACE, VOZIWaterAnalysisFeedPanel::OnTextEnter)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_COMMENTS, VOZIWaterAnalysisFeedPanel::OnEditComments)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_LIBRARY_LOAD, VOZIWaterAnalysisFeedPanel::OnLoadFromLibrary)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_LIBRARY_STORE, VOZIWaterAnalysisFeedPanel::OnStoreToLibrary)
    EVT_COMBOBOX(WaterAnalysisFeedPage::ID_COUNTRY, VOZIWaterAnalysisFeedPanel::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisFeedPage::ID_SAMPLING_DATE, VOZIWaterAnalysisFeedPanel::OnDateChanged)
    // The blend's library ids go on to the windows around the page, as on the blend.
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_LOAD, VOZIWaterAnalysisFeedPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_STORE, VOZIWaterAnalysisFeedPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, VOZIWaterAnalysisFeedPanel::OnAnalysisChanged)
wxEND_EVENT_TABLE()

VOZIWaterAnalysisFeedPanel::VOZIWaterAnalysisFeedPanel(Project* project, int feed, wxWindow* parent,
                                                       const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                       const wxSize& size, long style)
    : WaterAnalysisFeedPage(VOZIWaterAnalysisModule(), project, feed, parent, help, id, pos, size, style)
{
}

// --- Blend page ----------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(VOZIWaterAnalysisBlendPanel, WaterAnalysisBlendPage)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_RECALCULATE, VOZIWaterAnalysisBlendPanel::OnRecalculateBlend)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COPY, VOZIWaterAnalysisBlendPanel::OnCopyAnalysis)
    EVT_TEXT_ENTER(WaterAnalysisBlendPage::ID_WATER_SOURCE, VOZIWaterAnalysisBlendPanel::OnWaterSourceEnter)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_COMMENTS, VOZIWaterAnalysisBlendPanel::OnEditComments)
    EVT_COMBOBOX(WaterAnalysisBlendPage::ID_COUNTRY, VOZIWaterAnalysisBlendPanel::OnCountrySelected)
    EVT_DATE_CHANGED(WaterAnalysisBlendPage::ID_SAMPLING_DATE, VOZIWaterAnalysisBlendPanel::OnDateChanged)
    // The page has no library box; a click under its ids goes on to the windows around it.
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_LOAD, VOZIWaterAnalysisBlendPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_LIBRARY_STORE, VOZIWaterAnalysisBlendPanel::OnWaterLibraryButton)
    EVT_BUTTON(WaterAnalysisBlendPage::ID_ANALYSIS_CHANGED, VOZIWaterAnalysisBlendPanel::OnAnalysisChanged)
wxEND_EVENT_TABLE()

VOZIWaterAnalysisBlendPanel::VOZIWaterAnalysisBlendPanel(Project* project, wxWindow* parent,
                                                         const VTHelpFileProvider& help, int id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : WaterAnalysisBlendPage(VOZIWaterAnalysisModule(), project, parent, help, id, pos, size, style)
{
}

// --- The page ------------------------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(VOZIAnalysisPanel, WaterAnalysisNotebook)
    EVT_NOTEBOOK_PAGE_CHANGED(WaterAnalysisNotebook::ID_NOTEBOOK, VOZIAnalysisPanel::OnPageChanged)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ADD_FEED, VOZIAnalysisPanel::OnAddFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_REMOVE_FEED, VOZIAnalysisPanel::OnRemoveFeed)
    EVT_BUTTON(WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED, VOZIAnalysisPanel::OnAnalysisChanged)
wxEND_EVENT_TABLE()

VOZIAnalysisPanel::VOZIAnalysisPanel(Project* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                                     const wxString&, const wxPoint& pos, const wxSize& size, long style)
    : WaterAnalysisNotebook(VOZIWaterAnalysisModule(), project, parent, help, id, pos, size, style)
{
}
