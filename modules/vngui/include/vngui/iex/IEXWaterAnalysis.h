#pragma once
// The "Water analysis" page of the ion-exchange modules: the analysis notebook of the membrane
// modules (a page per feed with its flow, identification, water library and clipboard; the blend
// with its table of feed flows and shares), with the water's sums and ratios below each analysis
// instead of a scaling estimate, and the checks an ion-exchange design needs before the user
// moves on. A module supplies only data: its catalogue key, its names and its messages.

#include <vngui/feed/WaterAnalysisPages.h>

#include <functional>
#include <string>
#include <vector>

namespace iex {
class IEXProject;
}

namespace iex_pages {

struct WaterAnalysisDetails {
    // The module key of the catalogue settings the page reads ("temp.init" and the summary's
    // ratio limits).
    std::string settingsModule;
    // Named in the message about a missing setting.
    std::string moduleName;
    // The label of the monovalent cations' share in the summary.
    const char* monovalentLabel = "Na/TSc:";
    // Brings the analysis messages up to date after a water changed (may be empty): the liquid
    // whose messages count (the feed with one feed, else the blend, 0).
    std::function<void(iex::IEXProject&, int liquid)> evaluateMessages{};
    // The active analysis messages of the project.
    std::function<std::vector<std::string>(const iex::IEXProject&)> messages{};
    // The module's "kh.gsc.limit" is the lowest share of the alkalinity in the cation salinity
    // (its message "Low Carbonic hardness content" reads it so): the summary marks a share below
    // it, none above. Off: the setting is the highest share.
    bool alkalinityShareIsMinimum = false;
    // The module's own class of the summary panel (registered by name); empty: the shared one.
    std::function<WaterAnalysisSummaryPanel*(Project*, int liquid, wxWindow* parent)> createSummary{};
    // The shared summary panel is made without a window name (the toolkit's default otherwise).
    bool summaryUnnamed = false;
    // The notebook page itself is made without a window name (the toolkit's default otherwise).
    bool pageUnnamed = false;
    // The blend page shows the plant's gross water volume per cycle (a line being rated: its
    // volume is a result of the rating, which the feed flows change).
    bool grossWaterVolume = false;
    // Enter in a feed's flow on the blend page stores the flows and designs the plant with the
    // blend as it stands: the feeds' shares follow the flows, the blend's analysis stays as it was
    // mixed until "Recalculate Blend". Off: the flow is only stored (a line being rated is mixed
    // and rated by "Recalculate Blend"), and the page is not left before the blend was mixed with
    // the flows shown.
    bool flowEnterDesigns = true;
    // "Recalculate Blend" takes the flows typed on the page first; otherwise it mixes the blend
    // from the stored flows (a flow typed without Enter is not taken).
    bool recalculateTakesTypedFlows = false;
    // Clears the module's messages from the given group on (0: also the analysis messages, for a
    // project that needs initialisation; 1: the design's, after a changed design input). May be
    // empty: the module's messages follow its next design.
    std::function<void(iex::IEXProject&, int firstGroup)> resetMessages{};
    // Enter in the blend's water source stores it and designs the plant with the blend as it
    // stands. Off: the description is only stored.
    bool sourceEnterDesigns = true;
    // The module's analysis messages come with its design (evaluateMessages designs the plant):
    // a design run after a change needs no second run for the messages.
    bool messagesComeWithDesign = false;
    // An edit of an analysis (typed, pasted, taken from the library) designs the plant at once.
    // Off: the water is taken in and balanced, and the plant is designed at the module's own
    // moments (Enter in a flow, water source or place, a step to another page).
    bool analysisEditDesigns = true;
    // The blend page keeps the hidden place of the feeds' water-library box; off: it has none.
    bool blendKeepsLibraryPlace = true;
    // A feed page routes the blend's two water-library button ids through the same passing-on
    // handler as the blend (its own library buttons have other ids).
    bool feedPassesBlendLibraryButtons = false;
    // The feed pages offer to add a feed; off: the project's feeds come with its stored data.
    bool feedsCanBeAdded = true;
    // A feed removal the user refused still marks the project changed and sets its status to 1.
    bool refusedRemovalCounts = false;
    // A feed page's add and remove buttons first take the page's values into the project; off:
    // they only pass the feed number on (a removal answered No stores nothing typed).
    bool feedButtonsTakePage = true;
    // A water pasted into a feed becomes a full analysis.
    bool pasteMakesFullAnalysis = false;
    // Leaving the page, the sodium and chloride that balancing added count with the cations and
    // anions entered; a water with anions but no cations is refused with its own message.
    bool balancingIonsCount = false;
    // A feed added designs the plant with the blend mixed anew; off: the blend is only mixed.
    bool feedAddedDesigns = false;
    // A feed added marks the project with "arrangement/recalculate" (a one-feed page opened later
    // works its feed out again); off: the notebook marks no change of the feeds.
    bool feedAddedMarksRecalculation = false;
    // Moving between the tabs first makes the plant's gross flow, run time and gross volume per
    // cycle agree (the one of them changed last decides).
    bool tabChangeSpecifies = false;
    // Every change of the blend's analysis tells the project window, as a feed's does; off: only
    // the analysis fields' own edits tell it.
    bool blendAnalysisChangePosts = false;
    // Border of 3 pixels on these sides of the notebook in its page (wxTOP, wxLEFT, ...).
    int notebookBorder = 0;
    // Enter in a feed's flow, water source or place, and in a feed flow of the blend page, tells
    // the project window of a change also when no value changed (the Enter designed the plant
    // anew); a feed's Enter tells it once.
    bool enterPostsChange = false;
    // That Enter also leaves the project's changed flag set, changed or not (off: the flag
    // becomes what the Enter changed).
    bool enterMarksChanged = false;
    // What follows the feed page's label "Source flow rate".
    const char* sourceFlowSuffix = ":";
    // That label keeps the language the page was built in when the language is switched.
    bool sourceFlowLabelKeepsLanguage = false;
    // Sides of the 5-pixel border around the line under a feed page's header.
    int feedSeparatorSides = wxALL;
    // The spacer above a feed page's comments button, in pixels (the button's 3-pixel border
    // comes on top of it).
    int feedCommentsSpacer = 13;
    // The spacer between a feed page's comments button and the label "Date of sampling", in
    // pixels (the label's 3-pixel border comes on top of it).
    int feedDateSpacer = 14;
    // Border in pixels around a feed page's analysis and summary.
    int analysisBorder = 0;
    // Border in pixels around a feed page's scrolled window.
    int feedScrolledBorder = 0;
    // A feed page's feed and flow lines stand on 3-pixel borders, and the flow line's gap
    // follows the flow's unit (the flow sits beside the paste button).
    bool feedRowsBordered = false;
    // Otherwise: the feed and flow rows' items in a border of 3 pixels, the description grid
    // without gaps, each of its controls in a border of 3 pixels.
    bool feedHeaderCellsBordered = false;
    // Otherwise: the sides of the feed buttons' line on a border of 3 pixels (0: no
    // border), and whether the flow line takes the column's spare height.
    int feedButtonRowSides = 0;
    bool flowRowStretches = false;
    // And whether a stretching gap stands between the flow's unit and the copy button (off: the
    // copy button follows the unit).
    bool flowGapAfterUnit = true;
    // A feed page's panel of controls stretches over the height of its scrolled window; off: it
    // keeps its own height at the top.
    bool feedPanelFillsHeight = true;
    // The blend page's table of flows, the blend's description and the comment button stand in
    // cells without gaps, each control on a 3-pixel border; the description's inputs fill their
    // column.
    bool blendCellsBordered = false;
    // The blend page's table of flows stands without gaps, its feed numbers and "Blend" framed by
    // a 3-pixel border, its number fields centred on a left border (the flows' also below).
    bool blendFeedGridFramed = false;
    // The blend's water source, water type and country fill the width of the description's
    // growing column.
    bool blendDescriptionFieldsFill = false;
    // Pixels between the blend page's table of flows and the blend's description (0: the table's
    // 5 x 5 spacer on its 3-pixel border, then a 10-pixel spacer).
    int blendGapAfterFeeds = 0;
    // A water pasted into a feed is taken in as an analysis change, then once more.
    bool pasteRepeatsAnalysisChange = false;
    // The blend page is built hidden and shown by the notebook once it is filled.
    bool blendBuiltHidden = false;
    // The blend page is centred on its parent once it is laid out.
    bool blendCentred = false;
    // The feed and blend pages are centred on their parent once they are laid out.
    bool pagesCentred = false;
    // A feed page's source flow shows its limits in the window's status bar.
    bool feedFlowHintsOnStatusBar = true;
    // A commit of the blend page tells the project window of a change whatever it changed; off:
    // only of a changed value that concerns the design.
    bool blendTellsEveryCommit = true;
    // A commit of the blend page sets the project's changed flag (read by the recalculation
    // alone; the project window keeps the mark the save question reads) to what it changed,
    // false included; off: it only ever sets the flag.
    bool blendCommitSetsChangedFlag = false;
    // A date picked on the blend page is stored alone: flows or a source typed without Enter
    // wait for their Enter.
    bool blendDateStoredAlone = false;
    // The same for a date picked on a feed page.
    bool feedDateStoredAlone = false;
    // A commit of a feed page does the same: the changed flag becomes what it changed, false
    // included; off: it only ever sets the flag.
    bool feedCommitSetsChangedFlag = false;
    // A feed's taken value that the design does not depend on (its sampling date) tells the
    // project window too, as every taken value does.
    bool everyTakenValueNotifies = false;
    // A changed comment of a feed or of the blend sets the project's changed flag as well.
    bool commentMarksChanged = false;
    // The window id of a feed page's source flow (the blend's feed flows carry 12109 in every
    // module); wxID_ANY: the toolkit gives one.
    int feedFlowId = 12109;
    // A feed page's copy and paste buttons carry greyed pictures for their disabled state; off:
    // their own pictures only.
    bool clipboardButtonsGreyed = false;
    // The source and function that the log records of the page's refusals name (the module's
    // own names of its check); null: the shared check's own place.
    const char* refusalSource = nullptr;
    const char* refusalFunction = nullptr;
};

class IEXWaterAnalysisModule : public WaterAnalysisModule {
public:
    // The ion-exchange feed pages' window ids of the place and the water-library buttons.
    enum FeedPageId { ID_FEED_LIBRARY_LOAD = 12122, ID_FEED_LIBRARY_STORE = 12123, ID_FEED_PLACE = 12124 };

    explicit IEXWaterAnalysisModule(WaterAnalysisDetails details);

    std::string SettingsModule() const override { return m_details.settingsModule; }
    std::string ModuleName() const override { return m_details.moduleName; }
    void SetMessagesAnalysis(Project& project, int liquid) const override;
    void AnalysisEdited(Project& project, int liquid) const override;
    void ResetDesignMessages(Project& project) const override;
    void ResetAnalysisAndDesignMessages(Project& project) const override;
    std::vector<std::string> AnalysisMessages(const Project& project) const override;
    void CalculateScaling(Project&, int) const override {}
    // The design flow of an ion-exchange plant is its own input: the feed flows only weigh the blend.
    void SumFeedFlows(Project&) const override {}
    void ResetFeed(Project& project, int liquid) const override;
    void MixFeeds(Project& project) const override;
    // The blend tab opened after a feed changed: the blend is mixed and the plant designed with it.
    void BlendOpened(Project& project) const override { MixAndDesign(project); }
    // The plant is designed again with the feeds that remain.
    void FeedRemoved(Project& project) const override { MixAndDesign(project); }
    void FeedAdded(Project& project) const override;
    void TabChanging(Project& project) const override;
    // The blend page is built: the plant is designed with the blend as stored, which is mixed
    // anew only where the project asks for it (a feed edited) or while it holds no ions; an
    // analysis typed into the blend itself stays.
    void CalculateBlendPage(Project& project) const override { DesignWithBlend(project); }
    void RecalculateBlend(Project& project, int feedCount) const override;
    // The plant is designed with the blend as it stands (mixed anew only where the project asks
    // for it), the feeds' shares following their flows; an incomplete plant is left undesigned.
    void DesignWithBlend(Project& project) const;
    // The blend is mixed anew from the feeds as they are, then the plant designed with it.
    void MixAndDesign(Project& project) const;
    const WaterAnalysisDetails& Details() const { return m_details; }
    void FeedAnalysisChanged(Project& project, int feed) const override;
    bool PasteConvertsForDesign() const override { return false; }
    bool PasteMakesFullAnalysis() const override { return m_details.pasteMakesFullAnalysis; }
    bool PasteRepeatsAnalysisChange() const override { return m_details.pasteRepeatsAnalysisChange; }
    bool EveryTakenValueNotifies() const override { return m_details.everyTakenValueNotifies; }
    // The water type only describes the water.
    bool WaterTypeIsDesignInput() const override { return false; }
    bool FeedsCanBeAdded() const override { return m_details.feedsCanBeAdded; }
    // An ion-exchange design reads the feeds anew on every run: the notebook marks at most an
    // added feed; the feed and blend pages mark their own analysis changes.
    RecalculationMarks MarkedForRecalculation() const override
    {
        return {m_details.feedAddedMarksRecalculation, false, false};
    }
    // A feed added keeps the feeds' own flow fields open: they close when the blend is first
    // looked at, from where on the flows are entered on the blend page.
    bool FeedAddClosesFlowFields() const override { return false; }
    bool BlendTellsEveryCommit() const override { return m_details.blendTellsEveryCommit; }
    bool BlendBuiltHidden() const override { return m_details.blendBuiltHidden; }
    bool PagesCentred() const override { return m_details.pagesCentred; }
    bool BlendCentred() const override { return m_details.blendCentred || PagesCentred(); }
    bool FeedFlowHintsOnStatusBar() const override { return m_details.feedFlowHintsOnStatusBar; }
    bool BlendCommitSetsChangedFlag() const override { return m_details.blendCommitSetsChangedFlag; }
    bool BlendDateStoredAlone() const override { return m_details.blendDateStoredAlone; }
    bool FeedDateStoredAlone() const override { return m_details.feedDateStoredAlone; }
    bool FeedCommitSetsChangedFlag() const override { return m_details.feedCommitSetsChangedFlag; }
    int NotebookBorder() const override { return m_details.notebookBorder; }
    int FeedSeparatorSides() const override { return m_details.feedSeparatorSides; }
    int FeedCommentsSpacer() const override { return m_details.feedCommentsSpacer; }
    int FeedDateSpacer() const override { return m_details.feedDateSpacer; }
    int AnalysisBorder() const override { return m_details.analysisBorder; }
    int FeedScrolledBorder() const override { return m_details.feedScrolledBorder; }
    bool FeedRowsBordered() const override { return m_details.feedRowsBordered; }
    bool FeedHeaderCellsBordered() const override { return m_details.feedHeaderCellsBordered; }
    int FeedButtonRowSides() const override { return m_details.feedButtonRowSides; }
    bool FlowRowStretches() const override { return m_details.flowRowStretches; }
    bool FlowGapAfterUnit() const override { return m_details.flowGapAfterUnit; }
    bool FeedPanelFillsHeight() const override { return m_details.feedPanelFillsHeight; }
    bool BlendCellsBordered() const override { return m_details.blendCellsBordered; }
    bool BlendFeedGridFramed() const override { return m_details.blendFeedGridFramed; }
    bool BlendDescriptionFieldsFill() const override { return m_details.blendDescriptionFieldsFill; }
    int BlendGapAfterFeeds() const override { return m_details.blendGapAfterFeeds; }
    bool RefusedRemovalCounts() const override { return m_details.refusedRemovalCounts; }
    bool FeedButtonsTakePage() const override { return m_details.feedButtonsTakePage; }
    // Without a caption bar, as a note under its button.
    long CommentDialogStyle() const override { return wxRESIZE_BORDER | wxTAB_TRAVERSAL; }
    bool CommentMarksChanged() const override { return m_details.commentMarksChanged; }
    bool DateInInputColour() const override { return true; }
    // The ion-exchange pages' ids of the source flow, the place and the water-library buttons.
    FeedPageIds FeedIds() const override { return {m_details.feedFlowId, ID_FEED_PLACE, ID_FEED_LIBRARY_LOAD, ID_FEED_LIBRARY_STORE, 12109}; }
    const char* SourceFlowSuffix() const override { return m_details.sourceFlowSuffix; }
    bool SourceFlowLabelFollowsLanguage() const override { return !m_details.sourceFlowLabelKeepsLanguage; }
    bool BlendShowsGrossVolume() const override { return m_details.grossWaterVolume; }
    bool BlendKeepsLibraryPlace() const override { return m_details.blendKeepsLibraryPlace; }
    bool FeedPassesBlendLibraryButtons() const override { return m_details.feedPassesBlendLibraryButtons; }
    bool ClipboardButtonsGreyed() const override { return m_details.clipboardButtonsGreyed; }
    bool PageUnnamed() const { return m_details.pageUnnamed; }
    // Feed 1 offers the kinds of analysis; the further feeds and the blend are full analyses.
    int AnalysisOptions(int liquid) const override { return liquid == 1 ? 1 : 9; }
    bool AnalysisEditDesigns() const override { return m_details.analysisEditDesigns; }

    InitialScalingPanel* CreateScaling(Project*, int, wxWindow*) const override { return nullptr; }
    WaterAnalysisSummaryPanel* CreateSummary(Project* project, int liquid, wxWindow* parent) const override;
    void CalculateSummary(Project& project, int liquid) const override;
    WaterAnalysisFeedPage* CreateFeedPage(Project* project, int feed, wxWindow* parent,
                                          const VTHelpFileProvider& help, int id) const override;
    WaterAnalysisBlendPage* CreateBlendPage(Project* project, wxWindow* parent, const VTHelpFileProvider& help,
                                            int id) const override;

private:
    WaterAnalysisDetails m_details;
};

// The notebook with the ion-exchange checks before the user leaves it: the design water's
// temperature within the catalogue's range, the blend looked at after a feed changed, every feed
// of a blend with its flow, and ions entered at all.
class IEXWaterAnalysisNotebook : public WaterAnalysisNotebook {
public:
    IEXWaterAnalysisNotebook(const IEXWaterAnalysisModule& module, iex::IEXProject* project, wxWindow* parent,
                             const VTHelpFileProvider& help);

    bool Check() override;
    // Every page shows the project's values again.
    void TransferDetailsToWindow() override;

private:
    // A one-feed project marked by "arrangement/recalculate" has its feed worked out again; the
    // mark is cleared.
    void RecalculateMarkedFeed();

    const IEXWaterAnalysisModule& m_iexModule;

    wxDECLARE_EVENT_TABLE();
};

} // namespace iex_pages
