#pragma once

// The resins and regenerants page of the mixed-bed modules, one for the three design kinds: what it
// shares in MBResinsPage.cpp, the layouts and checks of the kinds in MBResinsPageKinds.cpp. The
// polisher module builds its own copy of the page beside this one: the class stays within its
// plug-in.
#include "MBPages.h"
#include "MBPageModule.h"

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vngui/iex/vtResinChoice.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/iex/SetUpStatus.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vngui/iex/StackedLabel.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterLibDialog.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/BlockRowSizer.h>

#include <vncore/NumberConverter.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/gbsizer.h>
#include <wx/wrapsizer.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>
#include <wx/notebook.h>
#include <wx/utils.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <set>
#include <array>
#include <map>
#include <string>
#include <cmath>
#include <tuple>

namespace iex::mb
{

constexpr int kAnalysisChanged = 11250;
constexpr double kNoMaximum = 99999.0;
// The ready-to-use unit's and the polisher's end-point and safety-factor fields go one digit
// further.
constexpr double kWideMaximum = 999999.0;
// Silica is held in mg/l and shown in ppb.
constexpr double kPpbPerMgPerLitre = 1000.0;

// ---- Water analysis -------------------------------------------------------------------------

constexpr int kAddFeed = 12100;
constexpr int kRemoveFeed = 12101;
constexpr int kCalculateBlend = 12102;
constexpr int kMaxFeeds = 3;

// The pictures of the water-analysis buttons, paths in the graphics archive.
constexpr const char* kIconAddFeed = "/icons/i16/list-add.xpm";
constexpr const char* kIconAddFeedDisabled = "/icons/i16/list-add-dis.png";
constexpr const char* kIconRemoveFeed = "/icons/i16/delete.xpm";
constexpr const char* kIconRemoveFeedDisabled = "/icons/i16/delete-dis.png";
constexpr const char* kIconRecalculate = "/icons/i16/calculator.xpm";
constexpr const char* kIconCopy = "/icons/i16/wa-copy.png";
constexpr const char* kIconPaste = "/icons/i16/wa-paste.png";
constexpr const char* kIconLibrarySelect = "/icons/i16/folder.png";
constexpr const char* kIconLibraryStore = "/icons/i16/floppy.xpm";
constexpr const char* kIconComment = "/icons/i16/gtk-edit.png";
constexpr const char* kIconCommentWritten = "/icons/i16/gtk-edit-mark.png";
constexpr const char* kIconProductInfo = "/icons/i16/info.png";

// A picture button: its meaning is in the tooltip, which follows the language. A picture missing
// from the archive leaves the button empty but working.
inline VtBitmapButton* IconButton(wxWindow* parent, int id, const char* icon, const char* tooltip, const wxString& name,
                           const char* disabledIcon = nullptr, wxSize size = wxDefaultSize)
{
    auto* button = new VtBitmapButton(parent, id, ImageLoader::LoadPageBitmap(icon), nullptr, wxDefaultPosition, size,
                                      wxBU_AUTODRAW, wxDefaultValidator, name, tooltip);
    if (disabledIcon)
    {
        const wxBitmap disabled = ImageLoader::LoadPageBitmap(disabledIcon);
        if (disabled.IsOk())
            button->SetBitmapDisabled(disabled);
    }
    return button;
}

// The sampling fields of one feed, with the catalogue codes behind its two choices.
struct Sample
{
    int liquid = 0;
    wxTextCtrl* source = nullptr;
    wxChoice* type = nullptr;
    std::vector<wxString> typeCodes, typeNames;
    wxChoice* country = nullptr;
    std::vector<wxString> countryCodes, countryNames;
    wxTextCtrl* place = nullptr;
    wxDatePickerCtrl* date = nullptr;
};

// ---- Resins and regenerants: one page per design kind --------------------------------------

// The status icons of the end points, paths in the graphics archive; loaded in this order.
const char* const StatusIconOk = "/icons/i16/status-ok.xpm";
const char* const StatusIconAttention = "/icons/i16/status-attention.xpm";
const char* const StatusIconWarning = "/icons/i16/status-warning.xpm";
const char* const StatusIconError = "/icons/i16/status-error.xpm";
const char* const kStatusIcons[] = {StatusIconOk, StatusIconAttention, StatusIconWarning, StatusIconError};
constexpr std::size_t kWarningIcon = 2, kErrorIcon = 3;

enum class EndPointStatus
{
    Ok,
    Attention,
    Error
};

// A requested end point against the permissible one: clear of it (by more than 1 %) is ok, on it
// needs attention, beyond it (a purer water than the resins give) is an error.
inline EndPointStatus JudgeEndPoint(double requested, double permissible)
{
    if (requested > permissible * 1.01)
        return EndPointStatus::Ok;
    if (permissible > requested)
        return EndPointStatus::Error;
    return EndPointStatus::Attention;
}

// Whether a requested end point (conductivity, resistivity, silica) is one the resins give: a
// purer water than the permissible one is accepted within 1 %.
inline bool WithinEndPointTolerance(double conductivity, double permissibleConductivity, double resistivity,
                             double permissibleResistivity, double silica, double permissibleSilica)
{
    return conductivity * 1.01 > permissibleConductivity && permissibleResistivity > resistivity / 1.01 &&

           silica * 1.01 > permissibleSilica;
}

// The top row of a resins page: its boxes side by side where the page is wide enough, a box that
// does not fit going to the line below. A box added with a proportion takes the rest of a line it
// shares (the end point the width the resins leave); on a line of its own it keeps the width it
// needs, so that a wider table below the row does not carry its edge beyond what the page shows.
class [[gnu::visibility("hidden")]] ResinsRowSizer : public wxWrapSizer
{
public:
    ResinsRowSizer() : wxWrapSizer(wxHORIZONTAL, wxREMOVE_LEADING_SPACES) {}
    void RepositionChildren(const wxSize& minSize) override;
};

// What the three kinds share: the resin choice with its capacity and safety factor, the end
// points with their permissible values, status lamps and adopt buttons, and the check before the
// design goes on.
// One page for the three kinds, laid out as the kind asks: a new design's tables of both resins
// and their regeneration (with a filter ahead of the bed where the polisher has one), an installed
// bed's resins with their volumes, or a ready-to-use unit's charge.
class [[gnu::visibility("hidden")]] MBRegParmPanel : public DetailPage
{
public:
    enum class Layout
    {
        Design,
        Check,
        ReadyToUse
    };

protected:
    // With a feed temperature the choice offers the resins of the process that stand that water,
    // and a resin never chosen becomes the catalogue's default of them; such a choice stands
    // alone in its cell.
    void AddResinChoice(wxSizer* box, int k, const char* process, const char* type, const char* kind,
                        bool table = false, std::optional<double> temperature = {});
    // The resins of a process that stand the feed's temperature, by name; "-" as the type and the
    // kind offers every resin of the process.
    static std::vector<DBObjects::Resin> OfferedResins(const char* process, const char* type, const char* kind,
                                                       double temperature);
    // The design water's temperature (liquid 0), 0 without one.
    double FeedTemperature() const;
    static constexpr int kTableChoiceWidth = 105;
    // A resin choice of a table is wide enough for the longest name it offers: a resin is told
    // from its neighbours by the end of its name ("... gel 1", "... macro 1").
    void FitLongestName(wxChoice* choice);
    // A choice of an installed bed's, a rental unit's or a polisher's page is an input coloured
    // as the page's entry fields are; a new bed's choices keep the toolkit's own colour.
    wxChoice* NewChoice(const wxString& name);

    // The regenerant of a resin (from the catalogue's regenerants of its kind); the cation's
    // sulphuric acid may be injected progressively in two dilutions.
    // In a table (progressive given) the choice takes a cell and the check box goes to that sizer.
    void AddRegenerantChoice(wxSizer* box, int k, wxSizer* progressive = nullptr);
    // Selects the stored regenerant of resin k among those offered; a name the catalogue does not
    // offer exactly is replaced in the project.
    void SelectStoredRegenerant(wxChoice* choice, const std::vector<wxString>& offered, int k);

    wxChoice* m_acidChoice = nullptr;
    wxChoice* m_causticChoice = nullptr;

    // The backwash water's temperature within the catalogue's range (open above where it has none).
    std::pair<double, double> BackwashTemperatureRange() const;

    // The water the bed treats. A design relates flow, running time and volume; a check rates
    // the installed bed for its flow alone.
    void AddFeedWater(wxSizer* sizer, bool flowOnly);
    // Both resins at once or one after the other, and the neutralisation: a change puts the
    // later pages back to be calculated anew.
    void AddRegenerationType(wxSizer* sizer);
    // A polisher's later pages: a new neutralisation or a parallel regeneration is calculated
    // again from this page on, a serial one from the filter page on (where later pages were
    // reached); the regeneration type alone leaves an earlier status as it is.
    void PolisherRegenerationTypeChanged(int control);
    bool CheckFeedWater();

    // Requested end point, permissible end point, and the button that takes the permissible one
    // over, showing by its icon whether the request can be met.
    void AddEndPoints(wxSizer* sizer);

    // The icon of each adopt button: ok clear of the permissible value, error beyond it,
    // attention on it.
    void UpdateAdoptButtons();

    // The requested end point as last shown: an entry in one of its two forms is taken into the
    // other before the design runs, whose resin capacity follows the resistivity.
    void RememberEndPoint();
    void Calculate() override;
    // The end point entered in one of its forms taken into the other, the second dilution's
    // portion as the rest of the first's; a ready-to-use unit's end point alone.
    void TakeEntries();
    void DoUpdateValues() override;

    // A ready-to-use unit's page designs nothing: the unit is sized on its filter page. Enter in
    // the requested conductivity gives the resistivity as its reciprocal and the reverse, 0 for
    // a value that is not above 0.
    void TakeReadyToUseEndPoint(DetailData* lf, DetailData* ws);

    // What every kind shows after the details: the end point's icons, the regeneration type,
    // the safety factors, the ratio and the dilutions open as the project has them.
    void ShowSharedDetails();
    void DoUpdateUnits() override;

    // The catalogue's limits of the resins' inputs, read again with each change of units: the
    // safety factors from the least the catalogue allows, the requested end point within its
    // ranges, a leading filter's permitted leakage within its range, and the resin ratio within
    // the range of `m_ratioSetting` where one is named.
    void LimitResinInputs();

    // The steps whose resins the page shows (a leading filter's besides the bed's).
    std::vector<int> m_resinSteps{1};
    wxString m_ratioSetting;
    void LocalizeShared();

    // Before the design goes on: an end point the resins can reach.
    bool DoValidate() override;
    // Left with the resins set anew (the status no further than this page): the backwash
    // velocities follow the resins again, the bed's and the filter ahead's, derived at once; a
    // velocity typed on the regeneration sequence afterwards is kept.
    void ReleaseDerivedBackwash();
    bool CheckSharedInputs();
    // Says that the requested end point cannot be reached and takes the engineer to it.
    bool RejectEndPoint();

    // The sizer that holds the page's boxes; for a polisher's and a rental unit's page it stands
    // on a panel inside a sunken scrolled window of its own (see Finish).
    wxBoxSizer* NewContentSizer();
    void Finish(wxBoxSizer* sizer);
    // The window the page's controls are built on: the framed panel of a polisher's or a rental
    // unit's page, else the page.
    wxWindow* Body() { return m_body ? m_body : this; }

    VtTextCtrl* m_ratioField = nullptr;
    std::vector<VtBitmapButton*> m_productButtons;
    wxCheckBox* m_progressive = nullptr;
    VtTextCtrl* m_secondConcentration = nullptr;
    VtTextCtrl* m_firstPortion = nullptr;

private:
    Layout m_layout = Layout::Design;
    wxScrolledWindow* m_frame = nullptr;
    wxWindow* m_body = nullptr;
    FeedWaterSpecification* m_feedWater = nullptr;
    MBRegenerationType* m_regenerationType = nullptr;
    std::vector<wxBitmap> m_icons;
    wxBitmapButton* m_conductivityAdopt = nullptr;
    wxBitmapButton* m_resistivityAdopt = nullptr;
    double m_shownConductivity = 0.0, m_shownResistivity = 0.0;
    wxBitmapButton* m_silicaAdopt = nullptr;
    wxString m_progressiveLabel;
    SetUpStatus m_setUp{nullptr};

public:
    MBRegParmPanel(MBProject* project, wxWindow* parent, Layout layout, LeadingResinColumn lead = {})
        : DetailPage(project, parent, 3, MBPageModule(), {MBG_RESINS}), m_layout(layout), m_lead(std::move(lead))
    {
        // A design's first opening starts it here; later openings keep what the engineer set.
        m_startsDesign = layout == Layout::Design && m_firstOpening;
        if (m_lead.step > 0)
            m_resinSteps.push_back(m_lead.step);
        m_ratioSetting = wxString::FromUTF8(m_lead.ratioSetting);
        // A rental unit's Enter that changes no value leaves the project unchanged and its
        // status where it stands.
        // An installed bed's page rates the bed with every entry, while the engineer may still be
        // typing what it holds (one resin's volume, then the other's): a calculation that fails
        // is logged, and the page's own checks say what is missing when it is left.
        if (layout == Layout::Check)
            m_style.calculationFailure = DetailPageStyle::Failure::Log;
        if (layout == Layout::ReadyToUse)
        {
            m_style.changeOnlyWhenChanged = true;
            m_style.clearChangedWhenUnchanged = true;
            // Its entries are taken on Enter in a window with a status bar, which names their
            // limits; without one a typed value waits for the page's next transfer.
            m_style.enterOnlyWithStatusBar = true;
        }
        // A new bed's and an installed bed's results name their limits on the status bar as the
        // entries do; a rental unit's and a polisher's name none.
        m_style.resultHelpOnStatusBar =
            layout == Layout::Check || (layout == Layout::Design && m_lead.step <= 0);
        // Figures the page only shows (the permissible end point, a new bed's second dilution's
        // portion) are framed, set apart from the entries beside them; an installed bed's and a
        // rental unit's are rich text as well. A polisher's keep its own plain style.
        if (layout != Layout::Design)
            m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        else if (m_lead.step <= 0)
            m_style.shownFieldStyle = wxBORDER_STATIC;
        // Silica is held in mg/l and shown, as its row's unit says, in ppb.
        for (const char* key : {"step/wqsio2", "step/wqsio2.info"})
            if (const DetailData* d = Find(key, 1); d && d->GetUnit() == "mg/l")
                ShowDetailInUnit(key, "ppb SiO2", kPpbPerMgPerLitre);
        Create();
        // How far the project is set up once the page stands.
        m_setUp = SetUpStatus(project);
    }

protected:
    std::vector<std::string> ActiveMessages() const override;
    // A ready-to-use unit's entry sets the status to this page's; how far the project was set
    // up stays. A mixed bed's design set back to this page is a change to keep: the project is
    // marked, a status past the filter page falls back to it, and the status becomes this page's.
    void DoResetProjectStatus() override
    {
        if (m_layout == Layout::Design && m_lead.step <= 0)
        {
            Project* project = GetProject();
            project->SetChanged(true);
            if (project->GetHighStatus() > 4)
                project->ResetStatus(4);
            project->SetStatus(3);
            return;
        }
        DetailPage::DoResetProjectStatus();
        if (m_layout == Layout::ReadyToUse)
            m_setUp.Keep();
    }

    // A choice of the leading column: what it offers, what it holds, and what choosing does.
    wxChoice* AddLeadChoice(wxSizer* grid, const char* name, const std::vector<wxString>& items,
                            const std::function<wxString()>& current,
                            const std::function<void(const wxString&)>& choose);
    // A cell of the table: the detail's field and unit, or an empty cell. Without a leading
    // filter its column is left out.
    // The page's numbers show six significant digits unless a row states its own format.
    VtTextCtrl* Cell(wxSizer* grid, const char* key, int step, int component, bool input, int precision, double lo,
                     double hi, VtTextCtrlFormat format = Significant);
    // A control of the leading column, kept to follow the column's switch; made in the state the
    // switch gives it, so that the page's first showing does not turn it off once it stands (the
    // toolkit styles a field anew for that).
    void AddLeadControl(wxWindow* control);
    // Whether a field of a step's dilutions takes entries: the second dilution and the first
    // one's share only with progressive dilution, the leading column's only while its filter
    // runs; empty for a field without such a rule. The showing of the details and the making of
    // the fields both ask it, so that a field is made in the state the first showing gives it
    // (turned off once it stands, the toolkit styles it anew).
    std::optional<bool> DilutionFieldState(const wxString& key, int step) const;
    // Whether the bed's resin ratio is typed: a polisher's always, a bed's once fixed by hand.
    bool RatioTakesEntries() const;
    // A row label of the design's tables: its text and a colon (or another fixed ending), again
    // after a language switch.
    wxStaticText* WithColon(wxStaticText* label, const wxString& english, const wxString& suffix = ":");
    // A label of the page's tables placed as AddText places one, but made in its final form at
    // once: its text with its ending (`suffix`, again after a language switch), in bold from the
    // start where `bold` is set, or in `font` where one is given. A label given a new text or a
    // font after it is made is styled and measured anew.
    wxStaticText* AddTableText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags,
                               const wxString& suffix, bool bold = false, const wxFont& font = wxNullFont);
    // A cell of the regeneration table: a detail's field with its unit, a text, a control, or
    // nothing.
    struct Item
    {
        const char* key = nullptr;
        bool input = true;
        int precision = 2;
        double lo = 0.0, hi = kNoMaximum;
        VtTextCtrlFormat format = Significant;
        bool trimmed = false; // no trailing zeros after the decimal separator
        const char* text = nullptr;
        bool bold = false;
        int wrap = 0; // the width a text is broken to, 0: one line
        wxWindow* window = nullptr;
        wxSizer* sizer = nullptr;
    };
    // One cell of the regeneration table per item: a field stands in a box with its unit, so that a
    // column is as wide as its widest heading or entry, not a field's and a unit's column apart.
    void PlaceItem(wxSizer* grid, const Item& item, int step, int component, bool leading);
    // The field shows all the decimals of its fixed format, trailing zeros included.
    static void KeepDecimals(VtTextCtrl* field);
    // The width of a field of the regeneration table (portion: a first or second portion).
    int RegenerationFieldWidth(wxWindow* field, bool portion) const;


    // The window numbers of a polisher's resins page: its switches, choices, dilutions and end
    // points (the regeneration type's buttons and switch are numbered when they are made).
    static constexpr wxWindowID kPolisherParallel = 10060, kPolisherSerialAcidFirst = 10061,
                                kPolisherSerialCausticFirst = 10062, kPolisherNeutralization = 10072;
    void NumberPolisherControls();
    // A polisher's switches of the filter ahead, the cycle rinse and the backwash separation
    // with demineralised water run the page's own handlers only: no design follows at once.
    static constexpr wxWindowID kPolisherUseLead = 10050, kPolisherCycleRinse = 10073, kPolisherBackwashDemi = 10074;
    bool CheckGoesToTable(int id) const override
    {
        return m_lead.step > 0 && (id == kPolisherUseLead || id == kPolisherCycleRinse || id == kPolisherBackwashDemi);
    }
    // The tip of a resin's product-information button: a polisher's buttons carry none.
    const char* ProductInfoTip() const { return m_lead.step > 0 ? "" : "Show product information in Prodivo"; }

    // The resins (and the leading filter's before them) in one table, their regeneration in a
    // second one whose middle column holds the bed's own steps.
    wxSizer* CreateResinSelection(wxSizer* sizer);
    // A polisher's resins: the primary filter's resin beside the bed's two, one column each after
    // the row labels. Each resin's choice has its product information beside it; the primary
    // filter's permitted leakage and the bed's resin ratio share a row, and so do the cycle times
    // of both steps, whose unit stands in the row's label.
    wxSizer* CreatePolisherResinSelection(wxSizer* sizer);
    // The regeneration of both resins (and of the leading filter's), in a table whose middle
    // column holds the bed's own steps.
    wxSizer* CreateRegenerationTable(wxBoxSizer* sizer);
    void WrapRowLabels();

    // The limits of the regeneration's inputs follow the chosen regenerants, those of the
    // permissible end point the chosen resins.
    void UpdateRegenerantLimits();

    // The purest water the resins give: no resistivity above the cation resin's, no silica below
    // the anion resin's.
    void UpdateEndPointLimits();
    // The field's validator no longer checks that side of its range (the limit stays stored).
    static void UncheckLimit(VtTextCtrl* field, int check);

    void DoTransferDetailsToWindows() override;
    void DoLocalize() override;
    // A polisher's bed takes a newly chosen caustic at the catalogue's specific consumption,
    // concentrations and temperature for it (their limits follow the caustic at every showing).
    void AnionRegenerantChanged();
    // A polisher's switches and bed resins leave the design to the next entry: the filters'
    // dimensioning messages of the last design no longer hold and go at once.
    void ResetDimensioningMessages() const
    {
        if (m_lead.step > 0 && m_lead.resetDimensioningMessages)
            m_lead.resetDimensioningMessages();
    }
    // A polisher's switch or choice first takes in what the page's fields hold, entered or not.
    void TakePolisherEntries()
    {
        if (m_lead.step > 0)
            TransferDetailsFromWindow();
    }
    // A resin or regenerant chosen is designed with the whole page: what its fields hold, typed
    // without Enter as well, is taken in first; a rental unit's page takes in its end point and
    // safety factor the same way before it stores its new resin.
    void TakeEntriesBeforeChoice() { TransferDetailsFromWindow(); }
    // The cation resin whose purest water bounds the permissible end point: the bed's.
    std::string EndPointCationResin() const;
    // The permissible end point a resin gives: the silica an anion resin's (k 2), the
    // conductivity and resistivity a cation resin's. A resin the catalogue gives no end point for
    // leaves the permissible one as it was, rather than taking 0 for it.
    void TakePermissibleEndPoint(int k, const std::string& resin);
    // On a polisher's page a newly chosen resin brings its swelling rate from the catalogue, and
    // the permissible end point follows the resins that set it: the silica the anion resin's, the
    // conductivity and resistivity the primary filter's resin's, and the bed's cation resin's
    // while no filter runs ahead of the bed.
    void ResinChosen(int step, int k, const wxString& resin);
    // A polisher's column offers the resins of its process, type and kind that stand the feed
    // water's temperature, by name. The column keeps its resin while it is offered, else takes the
    // first default one offered, else none: a resin not rated for the water is never kept.
    std::vector<DBObjects::Resin> PolisherResins(int step, int k, const std::string& process, const char* type,
                                                 const char* kind, double feedTemperature);

    void DoCreateControls() override;
    // What the regeneration table shows, set before it is built: the regenerants, the backwash
    // separation's time and the dilutions of both resins.
    void PrepareRegeneration();
    // A new design's backwash water is the feed at its temperature until the engineer says else.
    void DoPrepare() override;
    // An entry takes the page's inputs anew: a polisher's dimensioning messages, which spoke of
    // the resins before it, no longer hold.
    void DoResetMessages() override
    {
        DetailPage::DoResetMessages();
        ResetDimensioningMessages();
    }
    // The resin volume ratio in the resins' table: its text under the cation resin, the field
    // under the anion resin, and below it the switch that lets the engineer fix it.
    void AddRatio(wxSizer* grid);
    // "Ratio" in the interface language, then the fixed notation of the two resins.
    void ShowRatioText();

    // Everything the page judges before its feed water, for every kind of page: the end point
    // (an installed bed's volumes and ratio with it), and a new bed's resin volume ratio within
    // its recommended band, with a proposed safety factor where one brings it there. The feed
    // water is judged after it, once the derived backwash velocities have been given up.
    bool CheckEndPointInputs();
    // The ratio question of the design; false when the engineer cancels it.
    bool AcceptProposedRatio();

private:
    LeadingResinColumn m_lead;
    // The text of the leading step's cycle time while it shows the bed's.
    std::optional<wxString> m_leadRunTimeShown;
    std::vector<wxWindow*> m_leadControls;
    VtTextCtrl* m_secondPortion = nullptr;
    wxCheckBox* m_leadProgressive = nullptr;
    wxStaticText* m_ratioText = nullptr;
    // A polisher's bed resins offered for the feed water's temperature, by component.
    std::map<int, std::vector<DBObjects::Resin>> m_polisherResins;
    // The unit in the polisher's "Cycle time [h]:" label.
    VtUnitLabel* m_cycleTimeUnit = nullptr;
    // The cells of the row labels of a polisher's resins' table, one label each.
    std::vector<wxSizer*> m_rowLabelCells;
    bool m_startsDesign = false;
    // A design's permissible silica is bounded by its anion resin's purest water once a resin has
    // been chosen on the page; as the page opens it is bounded by 0 alone.
    bool m_anionResinChosen = false;
    // A polisher's resin chosen anew since the page was last left.
    bool m_resinChanged = false;
    // Stored resins given up on opening because the feed is warmer than they stand.
    std::vector<std::string> m_resinNotes;
    void NoteResinTooWarm(const wxString& stored, const wxString& chosen);
    std::vector<wxStaticText*> m_boldTexts;
    // Row labels shown with a colon (or another fixed ending) after their translated text.
    struct SuffixedLabel
    {
        wxStaticText* label;
        wxString english, suffix;
    };
    std::vector<SuffixedLabel> m_colonLabels;
    // The widest a row label of the two tables stands on one line.
    static constexpr int kRowLabelWidth = 150;
    static constexpr int kNarrowRowLabelWidth = 105;
    static constexpr int kHeadingWidth = 100;
    std::vector<wxSizer*> m_labelledGrids;
    wxBoxSizer* m_slowRinseLabel = nullptr;
    std::vector<std::pair<wxStaticText*, int>> m_wrappedTexts;

    // The check of an installed bed: what it holds (resins, installed volumes, safety factors)
    // beside the end points it is rated for, the flow it treats, and how it is regenerated.
    void CreateCheckControls();
    // Opened with nothing calculated beyond it, the installed bed is rated at once for what the
    // page shows, and the later pages' results count as no longer current (both status levels
    // put to this page's). A rating that cannot run yet (no installed volumes) is logged: the
    // check on leaving the page says what is missing.
    void SynchronizeOnOpening();

    // ... and resin in both beds, a check rates what is installed; an installed volume ratio
    // outside its band is the engineer's to accept. The feed water is judged after it.
    bool CheckInstalledBed();
    bool AcceptInstalledRatio();
    // The requested end point may be better than the permissible one (lower conductivity and
    // silica, higher resistivity) by up to 1 %.
    bool IsEndPointWithinLimits() const;

    // A ready-to-use unit: its resin charge and the end points it is exchanged at.
    void CreateReadyToUseControls();
};

} // namespace iex::mb
