#pragma once
// The "Water analysis" page of the membrane modules: a notebook with one page per feed water and,
// with two or three feeds, the blend that enters the design. Each page embeds the water-analysis
// editor and the initial scaling estimate of its water. The modules share these pages; what
// differs between them (catalogue settings, messages, how the feeds are mixed, the classes of the
// pages) is asked of the module's `WaterAnalysisModule`.
//
// The pages route their control events either through dynamic bindings (`BindControlEvents`) or
// through a module class's static event table naming the same handlers; a module picks one.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/dialog.h>

#include <string>
#include <vector>

class DetailData;
class InitialScalingPanel;
class LiquidData;
class Project;
class VTHelpFileProvider;
class VtTextCtrl;
class WaterAnalysisPanel;
class WaterAnalysisSummaryPanel;
class WaterAnalysisFeedPage;
class WaterAnalysisBlendPage;
class wxAutoComboBox;
class wxBitmapButton;
class wxBookCtrlEvent;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxNotebook;
class wxItemContainer;
class wxStaticText;
class wxTextCtrl;
class wxFlexGridSizer;
class wxSizer;

// What the analysis pages ask of a module and its project.
class WaterAnalysisModule {
public:
    virtual ~WaterAnalysisModule() = default;
    // The module key of the catalogue settings; a missing setting is named in the user's message
    // together with the module's name.
    virtual std::string SettingsModule() const = 0;
    virtual std::string ModuleName() const = 0;
    // Switches the analysis messages for the liquid the design takes.
    virtual void SetMessagesAnalysis(Project& project, int liquid) const = 0;
    // The messages after an edit of an analysis (typed, pasted or taken from the library): those
    // of the liquid the design takes, unless the module's come only with its next design.
    virtual void AnalysisEdited(Project& project, int liquid) const { SetMessagesAnalysis(project, liquid); }
    // Earlier results no longer hold: the design messages are cleared.
    virtual void ResetDesignMessages(Project& project) const = 0;
    // A project that needs initialisation starts without analysis and design messages.
    virtual void ResetAnalysisAndDesignMessages(Project& project) const = 0;
    virtual std::vector<std::string> AnalysisMessages(const Project& project) const = 0;
    virtual void CalculateScaling(Project& project, int liquid) const = 0;
    // The total of the feed flows becomes the flow of the design water (liquid 0).
    virtual void SumFeedFlows(Project& project) const = 0;
    virtual void ResetFeed(Project& project, int liquid) const = 0;
    // Mixes the feeds into the blend: the blend tab is opened, a feed was added or removed.
    virtual void MixFeeds(Project& project) const = 0;
    // The blend tab is opened while the blend is out of date (a feed changed since it was last
    // shown).
    virtual void BlendOpened(Project& project) const { MixFeeds(project); }
    // A feed was removed (the remaining feeds are in place): the blend is mixed again.
    virtual void FeedRemoved(Project& project) const { MixFeeds(project); }
    // A feed was added (its page is in place): the blend is mixed again.
    virtual void FeedAdded(Project& project) const { MixFeeds(project); }
    // The notebook moves to another tab (before the tabs' own handling).
    virtual void TabChanging(Project&) const {}
    // The sides of the notebook with a border of 3 pixels in its page (none by default).
    virtual int NotebookBorder() const { return 0; }
    // Sides of the 5-pixel border around the line under a feed page's header.
    virtual int FeedSeparatorSides() const { return wxALL; }
    // The spacer above a feed page's comments button, in pixels; the button's own 3-pixel border
    // above comes on top of it.
    virtual int FeedCommentsSpacer() const { return 13; }
    // The spacer between a feed page's comments button and the label "Date of sampling", in
    // pixels; the label's own 3-pixel border above comes on top of it.
    virtual int FeedDateSpacer() const { return 14; }
    // Border in pixels around a water page's analysis and the panels under it.
    virtual int AnalysisBorder() const { return 0; }
    // Border in pixels around a feed page's scrolled window, inside the page.
    virtual int FeedScrolledBorder() const { return 0; }
    // A feed page's feed and flow lines stand on 3-pixel borders, and the flow line's gap
    // follows the flow's unit instead of standing on both sides of the flow.
    virtual bool FeedRowsBordered() const { return false; }
    // Otherwise: every control and spacer of a feed page's feed and flow rows stands in a border
    // of 3 pixels, and its description grid stands without gaps, each of its controls (those of
    // the country and library rows included) in a border of 3 pixels.
    virtual bool FeedHeaderCellsBordered() const { return false; }
    // Where the feed line is not bordered: the sides of the feed buttons' line that stand on a
    // border of 3 pixels (0: no border), and whether the flow line takes the
    // column's spare height.
    virtual int FeedButtonRowSides() const { return 0; }
    virtual bool FlowRowStretches() const { return false; }
    // There also a stretching gap between the flow's unit and the copy button; off: the copy
    // button follows the unit, the flow's group standing at the right of its line.
    virtual bool FlowGapAfterUnit() const { return true; }
    // A feed page's panel of controls stretches over the height of its scrolled window; off: it
    // keeps its own height at the top.
    virtual bool FeedPanelFillsHeight() const { return true; }
    // The blend page's table of flows, the blend's description and the comment button stand in
    // cells without gaps, each control on a 3-pixel border; the description's inputs fill their
    // column.
    virtual bool BlendCellsBordered() const { return false; }
    // The blend page's table of flows stands without gaps: the feed numbers and "Blend" on a
    // 3-pixel border all round, the number fields centred on a left border (the flows' also
    // below).
    virtual bool BlendFeedGridFramed() const { return false; }
    // The blend's water source, water type and country fill the width of the description's
    // growing column, so that the three stand flush on both sides.
    virtual bool BlendDescriptionFieldsFill() const { return false; }
    // The blend page's table of flows and the blend's description stand this many pixels apart,
    // borders included (at least 3, the table's border); 0: the table is followed by a 5 x 5
    // spacer on a 3-pixel border and a 10-pixel spacer, the description on a 3-pixel border of
    // its own (27 pixels).
    virtual int BlendGapAfterFeeds() const { return 0; }
    // The blend page is built or one of its flows or its source was entered.
    virtual void CalculateBlendPage(Project& project) const = 0;
    // "Recalculate Blend" on the blend page.
    virtual void RecalculateBlend(Project& project, int feedCount) const = 0;
    // The analysis of a feed changed (before its messages are evaluated).
    virtual void FeedAnalysisChanged(Project&, int /*feed*/) const {}

    // A water pasted into a feed: the membrane modules take its composition as a design they
    // can calculate (automatic balancing on, the named free ions as their sodium or chloride
    // equivalent, the user told what was changed). Otherwise the clipboard's water replaces the
    // feed's liquid as it is and counts as an analysis change of the page.
    virtual bool PasteConvertsForDesign() const { return true; }
    // After a pasted water counted as an analysis change, the page takes the change in once more
    // (messages, summary and the module's reaction to the new water).
    virtual bool PasteRepeatsAnalysisChange() const { return false; }
    // The paste and copy buttons show their greyed pictures while disabled; off (most modules):
    // their one picture in every state.
    virtual bool ClipboardButtonsGreyed() const { return false; }
    // Every value a feed page takes from its fields tells the project window; off: only one the
    // design depends on (the sampling date's picker tells it itself).
    virtual bool EveryTakenValueNotifies() const { return false; }
    // A water pasted into a feed becomes a full analysis.
    virtual bool PasteMakesFullAnalysis() const { return false; }
    // Another water type is a design input (standard recovery, the plant designed anew); else it
    // only describes the water.
    virtual bool WaterTypeIsDesignInput() const { return true; }
    // Feeds can be added on the feed pages; otherwise the count comes with the stored project.
    virtual bool FeedsCanBeAdded() const { return true; }
    // Which changes the notebook marks with "arrangement/recalculate", the request that the
    // module's next design page sets the design up anew from the feed water (and that a one-feed
    // page opened works its feed out again). A membrane design starts from its feed: every change
    // of the feeds and every analysis change asks for it.
    struct RecalculationMarks {
        bool feedAdded = true;
        bool feedRemoved = true;
        bool analysisChanged = true;
    };
    virtual RecalculationMarks MarkedForRecalculation() const { return {}; }
    // A removal the user refused still marks the project changed and sets its status to 1 (the
    // request counts as an edit of the analysis); otherwise it changes nothing.
    virtual bool RefusedRemovalCounts() const { return false; }
    // A feed page's add and remove buttons first take the page's values into the project;
    // otherwise they only pass the feed number on, and a value typed without Enter stays typed.
    virtual bool FeedButtonsTakePage() const { return true; }
    // The style of the comment dialog under a page's comment button.
    virtual long CommentDialogStyle() const { return wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER; }
    // A changed comment also sets the project's changed flag (read by the recalculation); the
    // project window is told of it in every module.
    virtual bool CommentMarksChanged() const { return false; }
    // The sampling-date picker in the colour of the input fields.
    virtual bool DateInInputColour() const { return false; }
    // How the initial-scaling section under an analysis is laid out and answers.
    struct ScalingStyle {
        bool labelsLeft = false;       // the labels of the two input grids stand left-aligned
        bool noteStretches = false;    // the scaling note takes the room left, at the right
        bool noteRelabelled = true;    // a language change sets the scaling note again
        // The check box and the inner panel stand in a box sizer of their own, the row of grids
        // without a border, each grid at its fixed least size with its cells centred vertically,
        // and the page centres itself when built.
        bool ownColumn = false;
        bool resultsBordered = false;  // the dosing and result fields have a static border
    };
    virtual ScalingStyle ScalingSection() const { return {}; }
    // The window ids of the feed page's controls that differ between the modules' pages.
    struct FeedPageIds {
        int flowRate = wxID_ANY; // the feed page's source flow
        int place = 12122;
        int libraryLoad = 12120;
        int libraryStore = 12121;
        int blendFlowRate = wxID_ANY; // the blend page's feed flows
    };
    virtual FeedPageIds FeedIds() const { return {}; }
    // What follows the label "Source flow rate" of the feed page.
    virtual const char* SourceFlowSuffix() const { return ""; }
    // A feed page's label "Source flow rate" is translated again on a language switch; off: it
    // keeps the language the page was built in.
    virtual bool SourceFlowLabelFollowsLanguage() const { return true; }
    // The plant's gross water volume per cycle beside the blend's flows.
    virtual bool BlendShowsGrossVolume() const { return false; }
    // The blend page keeps the place of the feeds' water-library box (the box hidden: a blend is
    // neither taken from nor stored into the library); off: the page has no such box.
    virtual bool BlendKeepsLibraryPlace() const { return true; }
    // The feed and blend pages centre themselves in their parent when built.
    virtual bool PagesCentred() const { return false; }
    // The blend page is hidden while it is built; the notebook shows it when its tab is chosen.
    virtual bool BlendBuiltHidden() const { return false; }
    // The notebook builds the blend page with a single feed too, kept off its tabs (and hidden)
    // until a second feed is added, and mixes the feeds only when its tab is chosen; otherwise
    // the page is built, and mixed at once, when the second feed comes.
    virtual bool BlendMadeWithOneFeed() const { return false; }
    // The blend page is centred on its parent once it is laid out (as every page is where all are).
    virtual bool BlendCentred() const { return PagesCentred(); }
    // An Enter in a feed page's field goes on to the windows above once the page has taken it.
    virtual bool FeedEnterGoesOn() const { return true; }
    // A feed page's source flow shows its limits in the window's status bar.
    virtual bool FeedFlowHintsOnStatusBar() const { return true; }
    // Whether the blend page tells the project window of every commit of its fields, changed
    // or not; otherwise only of a change that concerns the design.
    virtual bool BlendTellsEveryCommit() const { return true; }
    // Whether a commit of the blend page sets the project's changed flag to what it changed,
    // clearing it when nothing changed; otherwise it only ever sets the flag.
    virtual bool BlendCommitSetsChangedFlag() const { return false; }
    // Whether a date picked on the blend page is stored alone; otherwise the page's other fields,
    // typed without Enter, are taken with it.
    virtual bool BlendDateStoredAlone() const { return false; }
    // Whether a date picked on a feed page is stored alone; otherwise the page's other fields,
    // typed without Enter, are taken with it.
    virtual bool FeedDateStoredAlone() const { return false; }
    // Whether a commit of a feed page sets the project's changed flag to what it changed,
    // clearing it when nothing changed; otherwise it only ever sets the flag.
    virtual bool FeedCommitSetsChangedFlag() const { return false; }
    // Whether adding a feed closes the feed pages' flow fields at once (the flows are then
    // entered on the blend page); otherwise they close when the blend is first looked at.
    virtual bool FeedAddClosesFlowFields() const { return true; }
    // Whether an Enter in the blend's water source sends the project back to the analysis stage
    // whatever it changed; otherwise only a change of the source does.
    virtual bool BlendSourceEnterResetsStatus() const { return true; }
    // Whether a feed page routes the blend page's two water-library button ids through the
    // same passing-on handler as the blend page does (the feed does its library work under
    // ids of its own).
    virtual bool FeedPassesBlendLibraryButtons() const { return false; }
    // The constructor options of the analysis editor of a water (liquid 0: the blend).
    virtual int AnalysisOptions(int liquid) const { return liquid == 1 ? 6 : 14; }
    // An edit of the analysis designs the plant at once; off: the module's own moments do.
    virtual bool AnalysisEditDesigns() const { return true; }
    // The scaling estimate below a water's analysis; null for a module without one.
    virtual InitialScalingPanel* CreateScaling(Project* project, int liquid, wxWindow* parent) const = 0;
    // The sums and ratios of a water below its analysis; null for a module without them.
    virtual WaterAnalysisSummaryPanel* CreateSummary(Project*, int /*liquid*/, wxWindow*) const { return nullptr; }
    // Brings the sums and ratios of the water up to date before they are shown.
    virtual void CalculateSummary(Project&, int /*liquid*/) const {}
    virtual WaterAnalysisFeedPage* CreateFeedPage(Project* project, int feed, wxWindow* parent,
                                                  const VTHelpFileProvider& help, int id) const = 0;
    virtual WaterAnalysisBlendPage* CreateBlendPage(Project* project, wxWindow* parent, const VTHelpFileProvider& help,
                                                    int id) const = 0;

    // A setting of the module the catalogue must hold (throws naming it when it is missing).
    DetailData Setting(const std::string& name, const std::string& process = "-") const;
    double SettingValue(const std::string& name, const std::string& process = "-") const;
    void SettingRange(const std::string& name, double& minimum, double& maximum,
                      const std::string& process = "-") const;
    // A setting the catalogue may lack (one of a water type it does not hold): false leaves
    // `value` as it was.
    bool OptionalSettingValue(const std::string& name, const std::string& process, double& value) const;
};

// Water type and country choices of the feed and blend pages.
struct WaterIdentity {
    wxArrayString typeCodes, typeTexts, countryCodes, countryNames;
    // The widths the page gave the two drop-downs, below which their entries do not narrow them
    // (taken when they are first filled).
    int typeLeastWidth = -1, countryLeastWidth = -1;
    // Fills the choice with the module's water types and selects `code` (an empty code the first
    // type, an unknown one the default type); `code` becomes the selected code.
    void FillWaterTypes(wxChoice* choice, const std::string& moduleType, wxString& code);
    // Fills the box with the translated country names (read from the catalogue when `reload`)
    // and selects `code` (the first country when it is not listed); `code` becomes the selection.
    void FillCountries(wxAutoComboBox* combo, bool reload, wxString& code);
    // The code of the country of an entry of a box FillCountries filled; empty for no entry.
    wxString CountryCodeAt(const wxItemContainer& combo, int entry) const;
};

// What the feed and blend pages have in common: one water of the project in the analysis
// editor with its scaling estimate below, the identification of the water (source, water type,
// country, sampling date, comment) and its copy to the water clipboard.
class WaterPage : public VtPanel {
public:
    WaterAnalysisPanel* GetAnalysis() const { return m_analysis; }
    InitialScalingPanel* GetScaling() const { return m_scaling; }
    WaterAnalysisSummaryPanel* GetSummary() const { return m_summary; }

    ~WaterPage() override;

protected:
    WaterPage(const WaterAnalysisModule& module, Project* project, int liquid, wxWindow* parent,
              const VTHelpFileProvider& help, int id, const wxPoint& pos, const wxSize& size, long style);

    // The scrolled inner panel of the page and its column sizer.
    // innerProportion: how the panel of controls shares the height of the scrolled window.
    wxSizer* CreateColumn(int innerProportion = 1, int scrolledBorder = 0);
    // The row of blocks at the top of the column: side by side where the page is wide enough, a
    // block that does not fit goes to the next line.
    wxSizer* HeaderRow(wxSizer* column);
    // A label of the inner panel that Localize translates again (text followed by `suffix`).
    wxStaticText* AddLabel(const char* text, const char* suffix = ":");
    // The rows "Water source" and "Water type" and the label "Country" in a two-column grid; the
    // caller places the country box. Returns the water source field.
    VtTextCtrl* AddIdentityRows(wxFlexGridSizer* grid);
    void CreateCommentAndDate();
    // The analysis editor (with the constructor options of WaterAnalysisPanel) and the scaling
    // estimate or the summary below it, as the module has them.
    void AddAnalysis(wxSizer* column, int options, int border);
    // The panels below the analysis: shown again, in new units, in a new language.
    void ShowBelowAnalysis();
    void UpdateUnitsBelowAnalysis(bool transfer);
    void LocalizeBelowAnalysis();
    void EnableScaling(bool enable);
    // Fills the water type and country choices from the water's details.
    void LoadIdentity();
    // Selects the stored water type and country; codes the lists lack are shown as such.
    void ShowIdentity();
    void LocalizeIdentity();
    void KeepShownWaterType();
    // Shows a non-empty stored code the lists lack as no entry (type) or as the box's text (country).
    void ShowUnlistedCodes(const wxString& type, const wxString& country);
    // Bindings and validators to the controls, with their range marks.
    void ShowBindings();
    void FitPage();

    void OnCountrySelected(wxCommandEvent& event);
    void OnWaterTypeSelected(wxCommandEvent& event);
    void OnEditComments(wxCommandEvent& event);
    void OnCopyAnalysis(wxCommandEvent& event);
    // The blend's water-library buttons: the click goes on to the windows around the page.
    void OnWaterLibraryButton(wxCommandEvent& event);

    const WaterAnalysisModule& m_module;
    Project* m_project;
    int m_liquid;
    const VTHelpFileProvider& m_help;
    events::WindowNotification m_notification;
    WaterIdentity m_identity;
    wxPanel* m_inner = nullptr;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
    wxChoice* m_waterType = nullptr;
    wxAutoComboBox* m_country = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    wxBitmapButton* m_commentsButton = nullptr;
    WaterAnalysisPanel* m_analysis = nullptr;
    InitialScalingPanel* m_scaling = nullptr;
    WaterAnalysisSummaryPanel* m_summary = nullptr;
    wxString m_source, m_typeCode, m_countryCode;
    // The water-type entry shown, the variable of the choice's validator: kept equal to the
    // shown entry whenever the page selects or the user picks one, so that a transfer to the
    // window (a change of units) never brings back an entry chosen before.
    wxString m_typeText;
    wxDateTime m_sampling;
};

// The page of one feed water: flow, identification, water library, clipboard, the analysis and
// its scaling estimate.
class WaterAnalysisFeedPage : public WaterPage {
public:
    enum Ids { ID_ADD_FEED = 12100, ID_REMOVE_FEED = 12101, ID_COPY = 12105, ID_PASTE = 12106,
               ID_WATER_SOURCE = 12110, ID_WATER_TYPE = 12111, ID_COUNTRY = 12112, ID_SAMPLING_DATE = 12113,
               ID_COMMENTS = 12117, ID_ANALYSIS = 12118, ID_SCALING = 12119, ID_LIBRARY_LOAD = 12120,
               ID_LIBRARY_STORE = 12121, ID_PLACE = 12122, ID_ANALYSIS_CHANGED = 11250 };

    WaterAnalysisFeedPage(const WaterAnalysisModule& module, Project* project, int feed, wxWindow* parent,
                          const VTHelpFileProvider& help, int id, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    int GetFeed() const { return m_liquid; }
    // Add-feed below three feeds, remove-feed above one.
    void SetFeedCount(int count);
    void EnableFlowRate(bool enable);
    // Commits the page into the project.
    void TransferDetailsFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    VtTextCtrl* GetFlowField() const { return m_flowField; }

protected:
    // Binds the page's handlers to its controls (modules without a static event table).
    void BindControlEvents();

    void OnFeedButton(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    // What a change of the feed's analysis sets off on this page; `full`: a full analysis.
    void AnalysisChanged(bool full);
    void OnDateChanged(wxDateEvent& event);
    void OnLoadFromLibrary(wxCommandEvent& event);
    void OnStoreToLibrary(wxCommandEvent& event);
    void OnPasteAnalysis(wxCommandEvent& event);

private:
    void CreateControls();
    void RefreshMessages();
    void RaiseAnalysisChanged();
    // The clipboard's water replaces the liquid as it is, and the page handles it as an
    // analysis change.
    void PasteAsAnalysisChange(LiquidData& liquid);
    bool IsFull() const;

    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_removeButton = nullptr;
    const WaterAnalysisModule::FeedPageIds m_ids;
    wxBitmapButton* m_libraryLoad = nullptr;
    wxBitmapButton* m_libraryStore = nullptr;
    VtTextCtrl* m_flowField = nullptr;
    wxStaticText* m_flowUnit = nullptr;
    double m_flow = 0.0;
    wxString m_place;
    TransferDetail* m_dateTransfer = nullptr;
};

// The blend of the feeds: their flows and fractions, the identification of the blended water and
// its analysis, which is calculated, not entered.
class WaterAnalysisBlendPage : public WaterPage {
public:
    enum Ids { ID_RECALCULATE = 12102, ID_COPY = 12105, ID_WATER_SOURCE = 12110, ID_WATER_TYPE = 12111,
               ID_COUNTRY = 12112, ID_SAMPLING_DATE = 12113, ID_LIBRARY_LOAD = 12115, ID_LIBRARY_STORE = 12116,
               ID_COMMENTS = 12117, ID_ANALYSIS = 12118, ID_SCALING = 12119, ID_ANALYSIS_CHANGED = 11250 };

    WaterAnalysisBlendPage(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                           const VTHelpFileProvider& help, int id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // The columns of feeds 2 and 3 are enabled while those feeds exist; the column of a feed
    // that does not exist shows nothing.
    void SetFeedCount(int count);
    // Calculates the blend page's water, then shows it.
    void CalculateAndRefresh(bool normalise);
    // Balances the blend analysis and shows it with its scaling estimate.
    void RefreshAnalysis(bool normalise);
    void TransferDetailsFromWindow();
    void TransferDetailsToWindow() override;
    // Whoever has the fields show their values again (a language or unit switch of the window)
    // leaves the columns of feeds that do not exist empty.
    bool TransferDataToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    VtTextCtrl* GetFlowField(int feed) const { return m_flowFields[feed - 1]; }
    VtTextCtrl* GetShareField(int feed) const { return m_shareFields[feed - 1]; }
    // The water-library box, which this page keeps hidden (its place in the layout reserved).
    wxPanel* GetLibraryBox() const { return m_libraryBox; }

protected:
    void BindControlEvents();

    void OnRecalculateBlend(wxCommandEvent& event);
    void OnFlowRateEnter(wxCommandEvent& event);
    void OnWaterSourceEnter(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    void OnDateChanged(wxDateEvent& event);

private:
    void CreateControls();
    // Empties the flow and fraction fields of the feeds beyond the feed count.
    void BlankUnusedFeeds();
    // "[unit]" of the gross volume in its row's unit system.
    wxString GrossVolumeUnit() const;
    // The gross volume row takes the project's display unit system.
    void FollowDisplayUnits();

    wxStaticText* m_feedLabels[3] = {};
    wxStaticText* m_flowRowLabel = nullptr;
    wxStaticText* m_flowUnit = nullptr;
    VtTextCtrl* m_flowFields[3] = {};
    VtTextCtrl* m_shareFields[3] = {};
    wxBitmapButton* m_recalculate = nullptr;
    wxPanel* m_libraryBox = nullptr;
    std::vector<std::pair<wxStaticText*, const char*>> m_headers;
    double m_flows[4] = {};
    double m_shares[4] = {};
    TransferDetail* m_flowTransfers[3] = {};
    TransferDetail* m_shareTransfers[3] = {};
    int m_feedCount = 3;
    double m_grossVolume = 0.0;
    wxStaticText* m_grossVolumeUnit = nullptr;
    TransferDetail* m_grossVolumeTransfer = nullptr;
    TransferDetail* m_dateTransfer = nullptr;
    // The gross volume row keeps its own unit system: the stored unit until the page is first
    // relabelled or its units change, the project's display system from then on.
    wxString m_grossVolumeSystem = "iso";
};

// The notebook of the feed pages and the blend page. It adds and removes feeds, keeps the
// project's feed count and liquids in step with its pages, calculates the blend when its tab is
// opened and checks the design water before the user moves on.
class WaterAnalysisNotebook : public VtPanel {
public:
    enum Ids { ID_NOTEBOOK = 10111, ID_FIRST_FEED_PAGE = 10121, ID_BLEND_PAGE = 10124 };

    WaterAnalysisNotebook(const WaterAnalysisModule& module, Project* project, wxWindow* parent,
                          const VTHelpFileProvider& help, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    bool Validate() override;
    // The check of the design water before the user leaves the page; reports through the error
    // log and writes nothing when it fails.
    virtual bool Check();
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    wxNotebook* GetNotebook() const { return m_notebook; }
    WaterAnalysisFeedPage* GetFeedPanel(int feed) const { return m_feeds[feed - 1]; }
    WaterAnalysisBlendPage* GetBlendPanel() const { return m_blend; }
    int GetFeedCount() const { return m_feedCount; }
    bool IsBlendChecked() const { return m_blendChecked; }

protected:
    void BindControlEvents();
    Project* GetProject() const { return m_project; }

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnAddFeed(wxCommandEvent& event);
    void OnRemoveFeed(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);

private:
    void CreateControls();
    void InitPages();
    void FitAndLayOutTheParent();
    WaterAnalysisFeedPage* MakeFeed(int feed);
    void MakeBlend(bool shown);
    void ProjectChanged();

    const WaterAnalysisModule& m_module;
    wxNotebook* m_notebook = nullptr;
    WaterAnalysisFeedPage* m_feeds[3] = {};
    WaterAnalysisBlendPage* m_blend = nullptr;
    bool m_blendChecked = false;
    int m_feedCount = 1;
    wxString m_blendWaterType;
    Project* m_project;
    const VTHelpFileProvider& m_help;
};
