#pragma once

// The "Resins and regenerants" page of a demineralization line, its layout and what it shows in
// VEResinsPage.cpp, its checks, choices and limits in VEResinsPageInputs.cpp. The check of an
// installed line shows the same page, from the library its plug-in links.
#include "VEPages.h"

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <vngui/controls/FieldText.h>
#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/iex/StackedLabel.h>
#include <vngui/controls/Validator.h>

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/wrapsizer.h>

#include <wx/statbmp.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>

namespace iex::ve
{

constexpr int kResinChoice = 10401;    // + position
constexpr int kRegenerantC = 10411, kRegenerantA = 10412;
constexpr int kNeutralisation = 10406;
constexpr int kPortionC = 10413, kPortionA = 10414;
constexpr int kProgressiveC = 10415, kProgressiveA = 10416;
constexpr int kDilutionDemi = 10417, kCycleRinse = 10420, kBackwashDemi = 10430;
constexpr int kAdoptConductivity = 10460, kAdoptResistivity = 10461, kAdoptSilica = 10464;
constexpr int kAdoptPolisherConductivity = 10462, kAdoptPolisherResistivity = 10463;
constexpr int kProductInfo = 10465; // + position
constexpr int kCheckProductInfo = 10473; // + position, on an installed line's page
// How an installed line's regenerant is given: level, solution volume as supplied or amount.
constexpr int kSpecificConsumption = 10470, kVolumeAsSupplied = 10471, kAmount = 10472;
constexpr int kRequestedConductivity = 10440, kRequestedResistivity = 10441;
constexpr int kRequestedPolisherConductivity = 10442, kRequestedPolisherResistivity = 10443;
constexpr int kPermissibleConductivity = 10450, kPermissibleResistivity = 10451, kPermissibleSilica = 10454;
constexpr int kPermissiblePolisherConductivity = 10452, kPermissiblePolisherResistivity = 10453;

// The limits the regeneration fields are judged by: both, or only the lower one. A typed value
// outside is refused (on an installed line's page taken as the limit it passes); a stored one is
// shown as stored, in the range colour, never as the limit (which the project would not hold).
constexpr int kWithinBoth = Validator::MinCheck | Validator::MaxCheck;
constexpr int kWithinMin = Validator::MinCheck;
// The check's fields carry the validator's marker bit, which changes nothing in the validator.
constexpr int kCheckMarker = 128;
// The largest value a field with no upper limit of its own takes.
constexpr double kNoUpperLimit = 1e9;
constexpr double kPermissibleMaximum = 999999.0;

// The state of an end-point row: the requested value against the permissible limit the resins
// reach.
enum class EndPointState
{
    Ok,
    Attention,
    Error
};

// Conductivity and silica: the line cannot go below the limit; resistivity: not above it.
inline EndPointState StateOf(double requested, double permissible, bool lowerIsBetter)
{
    if (!(permissible > 0.0))
        return EndPointState::Ok;
    if (lowerIsBetter)
    {
        if (requested > permissible * 1.01)
            return EndPointState::Ok;
        return requested < permissible ? EndPointState::Error : EndPointState::Attention;
    }
    if (requested < permissible / 1.01)
        return EndPointState::Ok;
    return requested > permissible ? EndPointState::Error : EndPointState::Attention;
}

// Small round marks in place of an icon the graphics archive lacks: green with a tick, amber with
// "!", red with "x", blue with "i".
inline wxBitmap Mark(const wxColour& fill, const wxString& sign)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(fill.ChangeLightness(70)));
    dc.SetBrush(wxBrush(fill));
    dc.DrawCircle(8, 8, 7);
    dc.SetTextForeground(*wxWHITE);
    wxFont font = dc.GetFont();
    font.SetPointSize(8);
    font.MakeBold();
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(sign);
    dc.DrawText(sign, (16 - extent.GetWidth()) / 2, (16 - extent.GetHeight()) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

class [[gnu::visibility("hidden")]] VERegParmPanel : public DetailPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VERegParmPanel() : DetailPage(VEPageModule()), m_setUp(nullptr) {}
    VE_DECLARE_PAGE_CLASS(VERegParmPanel);

    VERegParmPanel(VEBaseProject* project, wxWindow* parent) : DetailPage(project, parent, 3, VEPageModule(), VEG_RESINS), m_setUp(project)
    {
        m_servesCheck = IsCheckProject(project);
        // An installed line's inputs keep within their limits: a value typed beyond one is taken
        // as that limit (resin volumes, safety factors and end points by the page's style, the
        // regeneration fields by CheckFlags).
        if (project->RatesInstalledLine())
            m_style.typedToLimit = true;
        // Entries are taken in a window with a status bar, which shows their limits; the first
        // portions take their Enter through the page's table in any window.
        m_style.enterOnlyWithStatusBar = true;
        // Entries are typed from the left; the limits the resins reach and what follows from an
        // entry stand framed, to the right.
        m_style.inputAlignment = 0;
        m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        // What the page's own controls send stops at the page: it handles them itself and tells
        // its parent of changes and messages directly.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
    }

    // The resin a position's choice shows (for the scenario and the printout of the page).
    wxChoice* ResinChoice(int position) const;

    // The page's own check first (end point, and for an installed line its volumes and levels);
    // only a page that passes it has its fields' validators asked, so that a refused page says
    // one thing.
    bool Validate() override
    {
        TransferDataFromWindow();
        return DoValidate() && wxScrolled<wxPanel>::Validate();
    }

protected:
    // The page framework sets the status back on opening and with every entry; what the data
    // were set up for stays.
    void DoResetProjectStatus() override;

    struct ResinColumn
    {
        wxChoice* choice = nullptr;
        std::vector<wxString> names; // per choice entry
    };
    struct Side
    {
        int step = -1;
        char letter = 'C';
        int code = POS_SAC; // the position its fields are kept under
        wxString shown;     // the regenerant the side shows and its settings are read for
        wxChoice* regenerant = nullptr;
        std::vector<wxString> regenerants;
        wxCheckBox* progressive = nullptr;
        VtTextCtrl *level = nullptr, *first = nullptr, *second = nullptr, *portion = nullptr, *portion2 = nullptr;
    };

    void DoCreateControls() override;
    // The check rates the line when the page is filled: the marks and permissible figures it
    // shows are those of the line as it stands.
    void DoPrepare() override;

    // A line whose regeneration was never set up: every step's fast rinse starts from the
    // catalogue's figure for the way the line rinses, and the backwash water is taken at the
    // feed's temperature.
    void InitialiseFirstOpening();

    struct EndPointRow
    {
        const char* label;
        const char* key;
        int adopt;
        int requestedId, permissibleId;
        int step; // the step that holds the row's details
    };

    // A box of the permissible limits the resins reach beside the requested end points, each
    // row with the button between them that adopts the limit and shows the row's state.
    template <std::size_t N>
    wxStaticBoxSizer* MakeEndPointBox(wxWindow* panel, const char* title, const EndPointRow (&rows)[N])
    {
        wxStaticBoxSizer* end = NewBox(panel, title, wxHORIZONTAL);
        auto* e = NewGrid(5);
        e->Add(5, 5);
        AddText(panel, e, "Permissible limit", wxALIGN_CENTER);
        e->Add(5, 5);
        AddText(panel, e, "Requested", wxALIGN_CENTER);
        e->Add(5, 5);
        std::map<wxString, VtTextCtrl*> requested;
        // End points span decades (a conductivity of 0.0549 uS/cm beside a silica of 20 ppb):
        // they are shown to six significant digits.
        const int digits = 6;
        const VtTextCtrlFormat format = Significant;
        // The box's bindings are listed with the requested end points first, then the
        // permissible limits, each in row order.
        m_holdBindings = true;
        for (const auto& row : rows)
        {
            const int step = row.step;
            // The check's silica label keeps the text it was built with when the language
            // changes; every other row label is translated again.
            if (m_servesCheck && wxString(row.key) == "step/wqsio2")
                e->Add(new wxStaticText(panel, m_style.labelId, wxGetTranslation(row.label) + ":", wxDefaultPosition,
                                        wxDefaultSize, wxALIGN_RIGHT),
                       0, wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 3);
            else
                ColonText(panel, e, row.label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            // The permissible limit bounds its own field (UpdatePermissibleLimits): a conductivity
            // or silica is shown no lower, a resistivity no higher than the one last read. The
            // limits are taken back with the page's values; the polisher's is no entry of the
            // line's end point, so taking it back changes neither the status nor the project mark.
            const bool resistivity = wxString(row.key) == "step/wqws";
            m_bindShownFields = true;
            m_shownFieldsReportChange = step != ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) ||
                                        ProjectAs<VEBaseProject>()->IsMsProcess();
            VtTextCtrl* limit = AddCell(panel, e, wxString(row.key) + ".info", step, -1, -1, -1, false, digits, 0.0,
                                        kPermissibleMaximum, -1,
                                        (resistivity ? Validator::MaxCheck : Validator::MinCheck) | Validator::Clamp,
                                        format);
            m_bindShownFields = false;
            m_shownFieldsReportChange = true;
            if (limit)
            {
                limit->SetId(row.permissibleId);
                m_permissibleFields.emplace_back(limit, wxString(row.key) + ".info", step, resistivity);
            }
            auto* adopt = new wxBitmapButton(panel, row.adopt, m_attentionMark, wxDefaultPosition, wxDefaultSize,
                                             wxBU_AUTODRAW);
            adopt->SetToolTip(wxGetTranslation("Adopt permissible limit"));
            m_adopt[row.adopt] = adopt;
            e->Add(adopt, 0, wxALL | wxALIGN_CENTER, 5);
            // The requested end point is held within the limits the catalogue gives
            // (UpdateLimits): a value typed outside is refused, a stored one outside is shown
            // as stored, in the range colour.
            VtTextCtrl* typed =
                AddCell(panel, e, row.key, step, -1, -1, -1, true, digits, 0.0, kNoUpperLimit, step, -1, format);
            if (typed && row.requestedId != wxID_ANY)
                typed->SetId(row.requestedId);
            if (typed)
                m_endPointFields.emplace_back(typed, row.label);
            requested[row.key] = typed;
            // The silica end point is a concentration of silica: its unit says so.
            const DetailData* d = Find(row.key, step);
            AddUnitLabel(panel, e,
                         wxString(row.key) == "step/wqsio2" ? wxString("ppb SiO2") : d ? d->GetUnit() : wxString());
        }
        BindHeldInputsFirst();
        // An installed line's grid stands without gaps, each cell on a border of 3 (the adopt
        // buttons on one of 5), vertically centred, as the resin selection's.
        if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
        {
            e->SetVGap(0);
            e->SetHGap(0);
            for (wxSizerItem* item : e->GetChildren())
            {
                const bool button = item->GetWindow() && wxDynamicCast(item->GetWindow(), wxBitmapButton);
                const int kept = item->GetFlag() & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL);
                item->SetFlag(kept | wxALL | wxALIGN_CENTER_VERTICAL | (button ? wxALIGN_CENTER_HORIZONTAL : 0));
                item->SetBorder(button ? 5 : 3);
            }
        }
        end->Add(e, 0, wxALIGN_CENTER_VERTICAL, 0);
        // Conductivity and resistivity are one end point: what is typed into one gives the other
        // its reciprocal. Bound after the field's own handler, this one runs first and leaves the
        // storing to it. Like the fields' own Enter, only in a window with a status bar.
        VtTextCtrl* conductivity = requested["step/wqlf"];
        VtTextCtrl* resistivity = requested["step/wqws"];
        if (conductivity && resistivity && field_text::StatusBarOf(this))
            for (auto [typed, partner] : {std::pair{conductivity, resistivity}, std::pair{resistivity, conductivity}})
                typed->Bind(wxEVT_TEXT_ENTER,
                            [this, typed, partner](wxCommandEvent& ev)
                            {
                                Guarded("OnEndPointEnter", [&] { TakeReciprocal(typed, partner); });
                                ev.Skip();
                            });
        return end;
    }

    // The partner field of an end point shows the reciprocal of the typed value as the field
    // takes it (a value beyond a limit that the field takes as the limit: of the limit; 0 for a
    // value of 0 or below); both are stored with the typed one.
    static void TakeReciprocal(VtTextCtrl* typed, VtTextCtrl* partner);

    // The "Regeneration parameter" grid: a row label, then per side a value (with its unit)
    // and a narrow column for what goes with it (the level's mark, the portion of a dilution, a
    // check box), and the polisher's value where the line has one.
    wxFlexGridSizer* MakeParameterGrid(wxWindow* panel);

    // The checks of an input: on an installed line's page with the marker bit, and a value typed
    // beyond a limit is taken as that limit.
    int CheckFlags(int flags) const;
    // ... of a field the page only shows (it is coloured outside its limits).
    int ShownCheckFlags(int flags) const { return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? flags | kCheckMarker : flags; }

    // The grid's fields are as wide as the page's others; three steps with their portions fit
    // the page beside the project tree because long row labels take two lines.
    void Narrow(VtTextCtrl* field);

    // The grid's row labels are broken to two lines where longer than this, and the cycle-rinse
    // switch stands above the slow rinse's label where beside it the label column would widen.
    void WrapRowLabels();

    // A row label made with its colon (given after, the label would be laid out twice).
    wxStaticText* ColonText(wxWindow* parent, wxSizer* sizer, const char* english, int flags = 0)
    {
        const wxString suffix = m_style.labelSuffix;
        m_style.labelSuffix = ":";
        wxStaticText* label = AddText(parent, sizer, english, flags);
        m_style.labelSuffix = suffix;
        m_colonLabels.emplace_back(label, english);
        return label;
    }

    // A row label is its text and a colon, again after a language switch.
    template <typename W> W* WithColon(W* label, const char* english)
    {
        if (!label)
            return label;
        label->SetLabel(wxGetTranslation(english) + ":");
        m_colonLabels.emplace_back(label, english);
        return label;
    }

    // One of the line's steps is regenerated counter-currently (or with a fixed bed on both
    // sides), so its beds are backwashed apart from the regeneration.
    bool HasCounterCurrentProcess() const;

    // The graphics archive's icon; a mark drawn alike where the archive lacks it, so that the
    // page stays usable.
    wxBitmap Icon(const char* path, const wxColour& fill, const wxString& sign) const;

    bool HasPolisherEndPoint() const { return ProjectAs<VEBaseProject>()->HasPolisher() && !ProjectAs<VEBaseProject>()->IsMsProcess(); }

    // The requested end point becomes the permissible limit: conductivity and resistivity
    // together (they are one end point), silica on its own. Nothing is calculated; the limit
    // is what the last calculation reached.
    void Adopt(int id);

    // Asks before leaving the project window for the product information.
    void ShowProduct(int p);
    // The product buttons' tool tip: in the user's language on an installed line's page, in
    // English on a design's.
    wxString ProductTip() const
    {
        static const char* const tip = "Show product information in Prodivo";
        return OffersRegenerantQuantities() ? wxGetTranslation(tip) : wxString(tip);
    }

    // Each adopt button shows the state of its row; the flags tell the check before leaving.
    void UpdateEndPointStatus();

    void DoTransferDetailsToWindows() override;

    void DoUpdateUnits() override;

    void DoLocalize() override;

private:
    SetUpStatus m_setUp;
    // Concentrations not set yet start from the regenerant's settings (what the calculation
    // takes for them), so that the fields show real figures and never a limit in their place.
    void InitialiseConcentrations();

    // Before the page is left: what the fields show is stored first (a fast rinse the cycle-rinse
    // switch proposed among it); then the requested end point must be one the resins reach, and
    // an installed line is also checked for regeneration levels the catalogue allows. The check
    // reports and the user decides.
    bool DoValidate() override;

    // While the resins are still being chosen, the strong cation's backwash velocity is a
    // calculated one for the former choice: it goes back to 0, which the next calculation
    // works out anew for the resin now chosen.
    void ResetBackwashOnCalculation();

    // Both chambers of a lift bed hold the side's one resin: the upper chamber, which this page
    // does not offer, takes the resin shown for the side (a stored project whose chambers
    // differ is set right as the page is left).
    void TakeLiftBedResins();

    DetailData* ResinDetail(int p) const;

    // The chamber a lift bed does not show takes the resin of the one it shows.
    void TakeLiftBedResin(int shown, int hidden);

    bool CheckEndPoint();

    // Every resin of an installed line needs its volume; the first one missing in page order
    // gets the focus.
    bool CheckInstalledVolumes();

    // The line's water must be known: its flow, and for a design its volume per cycle.
    bool CheckFeedWater();

    bool CheckRegenerationLevels();

    int CationStep() const { return ProjectAs<VEBaseProject>()->GetIndex(ProjectAs<VEBaseProject>()->HasSAC() ? POS_SAC : POS_WAC); }
    int AnionStep() const { return ProjectAs<VEBaseProject>()->GetIndex(ProjectAs<VEBaseProject>()->HasSBA() ? POS_SBA : POS_WBA); }
    // The step of the strong-acid position, which holds the line's requested conductivity and
    // resistivity and their permissible limits.
    int EndPointStep() const { return ProjectAs<VEBaseProject>()->GetIndex(POS_SAC); }
    bool IsCompound(char side) const;

    wxString ResinType(int p) const;

    wxString ProcessOf(int p) const;

    // The resins the catalogue offers for the position; a stored name it does not offer stays
    // chosen, shown as missing, until the user picks another. Opening the page changes no
    // stored name; a position without one takes the resin its choice shows.
    wxChoice* MakeResinChoice(wxWindow* panel, int p);
    // Binds a choice whose entries stand for `names` to its text detail (of the step, or of the
    // position's component where the step is -1).
    void BindChoice(wxChoice* choice, const std::vector<wxString>& names, const wxString& detail, int step,
                    int position);
    // Lists a step's detail among the bindings without a control; it keeps its stored value.
    void BindKeptDetail(const wxString& detail, int step, int position);

    // The resins the catalogue offers for a process, kind and type at the feed's temperature, by
    // name, appended to `list`; `selection` becomes the current name where the list holds it,
    // else the first resin the catalogue prefers, else empty.
    void FillResinList(const wxString& process, const std::string& resinKind, const wxString& resinType,
                       const wxString& currentName, wxArrayString& list, wxString& selection) const;
    // The names of catalogue rows appended to `list`; `selection` becomes `currentName` where the
    // rows hold it, else the first of status "D" (the catalogue's preferred one), else stays.
    static void ListResins(const std::vector<DBObjects::Resin>& rows, const wxString& currentName,
                           wxArrayString& list, wxString& selection);

    // An installed line's resins as its catalogue offers them for the position (the polisher's
    // under the kind "P"): the stored one where offered, else the first the catalogue prefers,
    // else none; the one chosen is the project's from now on.
    void FillInstalledResinList(ResinColumn& column, int p, const wxString& current, DetailData* stored);

    // The side's regenerant: the stored one without trailing blanks, or the usual acid or
    // caustic where none is stored. A regenerant the catalogue does not list selects nothing
    // but is still the one the side's settings are read for.
    wxChoice* MakeRegenerantChoice(wxWindow* panel, Side& s);

    // Progressive regeneration of the cation belongs to sulfuric acid; the portions and the
    // second dilution take entries only with it.
    void ShowProgressive();

    void Changed();

    void OnResin(wxCommandEvent& e);

    // What an installed line can reach depends on its resins: the strong acid cation's leakage
    // sets the resistivity (and so the conductivity) after the line, the last anion resin the
    // silica, the polisher's resin the water after it. Behind a multistep vessel and behind a
    // polisher the water is polished: ten times the resistivity. A resin of another position,
    // or one the line does not have, changes nothing.
    void TakePermissibleEndPoint(int p);

    // An installed line always has a silica end point to be rated against: one stored as 0 or
    // below (never set, or cleared) becomes the catalogue's usual one each time the page opens.
    void StartRequestedSilica();

    // The calcium share of the cations (%) of the water entering the plant: the share its
    // analysis shows (Ca/TSc, worked out whenever the analysis is shown); a share of 0 is a
    // water without calcium.
    double CalciumShare() const;

    // The first portion of sulfuric acid from the calcium share of the water: the more calcium,
    // the longer the dilute start that keeps gypsum in solution. The table is read in steps:
    // the portion of the last share not above the water's.
    double PortionFromCalcium() const;

    // The setting of a side's first concentration. A design regenerating with sulfuric acid a
    // water without calcium starts stronger (no gypsum to fear); an installed line is given the
    // usual first concentration.
    std::string GetFirstConcentrationSetting(const Side& s, const wxString& regenerant, bool progressive) const;

    // Keeps a side's kind of regeneration, concentrations and portions consistent with its
    // regenerant. `force` switches progressive regeneration on where the regenerant allows it
    // (the anion always, the cation with sulfuric acid only); `reinit` starts the concentrations
    // again from the settings, as does a change of the kind. Stored concentrations are kept
    // otherwise; a first concentration of zero is always filled.
    void UpdateConcentrations(Side& s, const wxString& regenerant, bool force, bool reinit);
    void ApplyCationRegenerant(const wxString& regenerant, bool force, bool reinit)
    {
        UpdateConcentrations(m_sides[0], regenerant, force, reinit);
    }
    void ApplyAnionRegenerant(const wxString& regenerant, bool force, bool reinit)
    {
        UpdateConcentrations(m_sides[1], regenerant, force, reinit);
    }
    // The rule of the side a regenerant choice or progressive box belongs to.
    void ApplyRegenerant(const Side& s, const wxString& regenerant, bool force, bool reinit)
    {
        if (s.letter == 'C')
            ApplyCationRegenerant(regenerant, force, reinit);
        else
            ApplyAnionRegenerant(regenerant, force, reinit);
    }

    double SettingValue(const std::string& name, const wxString& regenerant, const std::string& process = "-") const;

    Side* SideOf(int id);

    // The level setting of a side: by the ratio to the theoretical demand for a design's weak
    // and strong resin together, else by the level (a weak-base anion alone has its own).
    std::pair<std::string, std::string> LevelSetting(const Side& s) const;

    // A new regenerant: the level, strength as supplied and (anion) temperature start from its
    // settings, and the kind of regeneration follows it. A polisher takes the cation's acid.
    void OnRegenerant(wxCommandEvent& e);

    // The regenerant of an installed line (single line or multistep vessel) can be given in
    // three forms.
    bool OffersRegenerantQuantities() const { return ProjectAs<VEBaseProject>()->RatesInstalledLine(); }

    DetailData RegenerantSetting(const std::string& name, const wxString& regenerant,
                                 const std::string& process = "-") const;

    // The range a setting gives; one the catalogue lacks, or one without a range of its own
    // (minimum and maximum both zero), leaves the field its general range rather than pinning
    // it to zero. An installed line's fields take the range of its catalogue as it stands.
    std::pair<double, double> RangeOf(const DetailData& s, double low, double high) const;

    // The process key of a side's level settings: "GS" for counter-current regeneration.
    // An installed line is rated with the factor typed here, which its rating reads and keeps
    // in "compcomp/sf.init"; a design writes the factor it applied into "compcomp/sf".
    const char* SafetyFactorKey() const;

    std::string LevelProcess(bool cation) const;

    // The limits the catalogue gives the safety factors (from its least factor up) and the
    // requested end points (behind a multistep vessel and behind a polisher those of polished
    // water). A setting the catalogue lacks is named among the page's messages and leaves the
    // field as it was.
    // Each permissible field is bounded by the value it holds now: the conductivity's and the
    // silica's minimum, the resistivity's maximum.
    void UpdatePermissibleLimits();

    void UpdateResinAndEndPointLimits();

    // The limits of the regeneration fields, from the settings of the regenerants shown.
    void UpdateLimits();

    // Each level mark shows whether the level lies in its regenerant's allowed range and
    // carries that range (in the display units) as its tool tip.
    void UpdateConsumptionStatus();

    // Every step's fast rinse from the catalogue's figure for the way the line rinses.
    void StartFastRinses();

    // A line that rinses in cycles needs less fast rinse at the end of its regeneration: every
    // step's fast-rinse field proposes the catalogue's figure for the way it now rinses. Only the
    // switch is stored at once; the fields reach the details with the next entry, or when the
    // page is left forward (its check takes the fields). Nothing is calculated. Showing the new
    // rinses posts the page's messages once, on a design and on an installed line alike.
    void TakeCycleRinse(wxCheckBox* box);

    // The first portion: the second takes the rest of the first as stored (a portion typed
    // beyond a limit is taken as the limit), both are shown, nothing is calculated.
    void StorePortion(int step);

    // The fields of the chosen form take entries; the other two show what follows from it.
    void ShowRegenerantSpecification(const wxString& kind);

    void TakeRegenerantSpecification(wxCommandEvent& e);

    void OnProgressive(wxCommandEvent& e);

    // A switch is stored as set; the line is designed (or rated) again with the next entry or
    // resin, or when the page is left. The weak cation's dilution belongs to its own step.
    void TakeSwitch(wxCommandEvent& e);

    // Enter in a first portion: taken as typed (or refused), the second takes the rest.
    void TakePortion(wxCommandEvent& e);

    void TakeCycleRinseClick(wxCommandEvent& e);

    // The switches and the first portions of the event table store their own detail.
    bool CheckGoesToTable(int id) const override;
    bool EnterGoesToTable(int id) const override { return id == kPortionC || id == kPortionA; }
    // The design's anion first portion shows no limits on the status bar (its Enter reaches the
    // event table all the same); the check's shows them like its other inputs.
    void DoConnectVtTextCtrlsToStatusbar() override;

    // The event tables' handlers: the check's page knows them by its own names (first), the
    // design's by the design's.
    void OnResinChoice(wxCommandEvent& e) { Guarded("OnResinChoice", [&] { OnResin(e); }); }
    void OnRegenerantChoice(wxCommandEvent& e) { Guarded("OnRegenerantChoice", [&] { OnRegenerant(e); }); }
    void OnAdoptPermissibleLimit(wxCommandEvent& e);
    // The check's handlers.
    void OnProductInfoWac(wxCommandEvent&) { Guarded("OnProductInfoWac", [&] { ShowProduct(POS_WAC); }); }
    void OnProductInfoSac(wxCommandEvent&) { Guarded("OnProductInfoSac", [&] { ShowProduct(POS_SAC); }); }
    void OnProductInfoWba(wxCommandEvent&) { Guarded("OnProductInfoWba", [&] { ShowProduct(POS_WBA); }); }
    void OnProductInfoSba(wxCommandEvent&) { Guarded("OnProductInfoSba", [&] { ShowProduct(POS_SBA); }); }
    void OnProductInfoPolisher(wxCommandEvent&);
    void OnNeutralisation(wxCommandEvent& e) { Guarded("OnNeutralisation", [&] { TakeSwitch(e); }); }
    void OnProgressiveCation(wxCommandEvent& e) { Guarded("OnProgressiveCation", [&] { OnProgressive(e); }); }
    void OnProgressiveAnion(wxCommandEvent& e) { Guarded("OnProgressiveAnion", [&] { OnProgressive(e); }); }
    void OnPortionEnter(wxCommandEvent& e) { Guarded("OnPortionEnter", [&] { TakePortion(e); }); }
    void OnDilutionDemi(wxCommandEvent& e) { Guarded("OnDilutionDemi", [&] { TakeSwitch(e); }); }
    void OnCycleRinse(wxCommandEvent& e) { Guarded("OnCycleRinse", [&] { TakeCycleRinseClick(e); }); }
    void OnBackwashDemi(wxCommandEvent& e) { Guarded("OnBackwashDemi", [&] { TakeSwitch(e); }); }
    void OnRegenerantSpecification(wxCommandEvent& e);
    // The design's handlers.
    void OnWacInfo(wxCommandEvent&) { Guarded("OnWacInfo", [&] { ShowProduct(POS_WAC); }); }
    void OnSacInfo(wxCommandEvent&) { Guarded("OnSacInfo", [&] { ShowProduct(POS_SAC); }); }
    void OnWbaInfo(wxCommandEvent&) { Guarded("OnWbaInfo", [&] { ShowProduct(POS_WBA); }); }
    void OnSbaInfo(wxCommandEvent&) { Guarded("OnSbaInfo", [&] { ShowProduct(POS_SBA); }); }
    void OnPolisherInfo(wxCommandEvent&) { Guarded("OnPolisherInfo", [&] { ShowProduct(POS_POLISHER); }); }
    void OnNeutralisationClicked(wxCommandEvent& e) { Guarded("OnNeutralisationClicked", [&] { TakeSwitch(e); }); }
    void OnCationProgressiveClicked(wxCommandEvent& e);
    void OnAnionProgressiveClicked(wxCommandEvent& e);
    void OnPortionEntered(wxCommandEvent& e) { Guarded("OnPortionEntered", [&] { TakePortion(e); }); }
    void OnDilutionDemiClicked(wxCommandEvent& e) { Guarded("OnDilutionDemiClicked", [&] { TakeSwitch(e); }); }
    void OnCycleRinseClicked(wxCommandEvent& e) { Guarded("OnCycleRinseClicked", [&] { TakeCycleRinseClick(e); }); }
    void OnBackwashDemiClicked(wxCommandEvent& e) { Guarded("OnBackwashDemiClicked", [&] { TakeSwitch(e); }); }

    double m_feedTemperature = 0.0;
    std::map<int, wxBitmapButton*> m_adopt;
    std::vector<std::pair<VtTextCtrl*, const char*>> m_endPointFields; // requested, with its row
    // The permissible limits: field, detail, step, and whether it is a resistivity.
    std::vector<std::tuple<VtTextCtrl*, wxString, int, bool>> m_permissibleFields;
    // A strong-base resin (or a weak-base one alone) was chosen on the page: the permissible
    // silica is bounded by the resin's figure from then on.
    bool m_silicaBoundByResin = false;
    std::vector<wxBitmapButton*> m_productButtons;
    FeedWaterSpecification* m_feedWater = nullptr;
    wxBitmap m_okMark, m_attentionMark, m_warningMark, m_errorMark;
    bool m_endPointOk = true;
    bool m_polisherEndPointOk = true;
    std::map<int, ResinColumn> m_resins;
    Side m_sides[2];
    // How the installed line's regenerant is given, and the fields of its three forms.
    wxString m_regenerantForm;
    std::vector<std::pair<wxRadioButton*, wxString>> m_specificationRadios;
    std::vector<VtTextCtrl*> m_levelFields, m_solutionFields, m_amountFields;
    std::vector<wxStaticText*> m_portionHeads;
    std::vector<std::pair<wxWindow*, const char*>> m_colonLabels;
    static constexpr int kRowLabelWidth = 150;
    wxFlexGridSizer* m_parameterGrid = nullptr;
    wxBoxSizer* m_slowRinseLabel = nullptr;
    wxStaticText* m_asInCation = nullptr;
    std::vector<wxCheckBox*> m_progressiveBoxes;
    int m_polisherStep = -1;
    VtTextCtrl* m_polisherLevel = nullptr;
    struct ConsumptionMark
    {
        wxStaticBitmap* icon = nullptr;
        int step = -1;
        bool cationRegenerant = true; // the polisher takes the cation step's acid
    };
    std::vector<ConsumptionMark> m_consumptionMarks;
    VtTextCtrl* m_weakDilution = nullptr;
    wxCheckBox* m_weakDilutionDemi = nullptr;
    VtTextCtrl* m_regenerantTemperature = nullptr;

    VE_DECLARE_EVENT_TABLES();
};

} // namespace iex::ve
