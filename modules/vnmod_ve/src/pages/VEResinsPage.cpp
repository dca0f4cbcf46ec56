// "Resins and regenerants": the resin of every position, safety factors, the end point of the
// line, the regenerants, their levels and concentrations, progressive regeneration, the
// regenerant temperature and the rinse water.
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

namespace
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
EndPointState StateOf(double requested, double permissible, bool lowerIsBetter)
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
wxBitmap Mark(const wxColour& fill, const wxString& sign)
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

class VERegParmPanel : public DetailPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VERegParmPanel() : DetailPage(VEPageModule()), m_setUp(nullptr) {}
    wxClassInfo* GetClassInfo() const override;
    static wxObject* Make() { return new VERegParmPanel; }

    VERegParmPanel(VEBaseProject* project, wxWindow* parent) : DetailPage(project, parent, 3, VEPageModule(), VEG_RESINS), m_setUp(project)
    {
        // An installed line's inputs keep within their limits: a value typed beyond one is taken
        // as that limit (resin volumes, safety factors and end points by the page's style, the
        // regeneration fields by CheckFlags).
        if (project->RatesInstalledLine())
            m_style.typedToLimit = true;
        // Entries are taken in a window with a status bar, which shows their limits; the first
        // portions take their Enter through the page's table in any window.
        m_style.enterOnlyWithStatusBar = true;
        // What the page's own controls send stops at the page: it handles them itself and tells
        // its parent of changes and messages directly.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
    }

    // The resin a position's choice shows (for the scenario and the printout of the page).
    wxChoice* ResinChoice(int position) const
    {
        auto it = m_resins.find(position);
        return it == m_resins.end() ? nullptr : it->second.choice;
    }

protected:
    // The page framework sets the status back on opening and with every entry; what the data
    // were set up for stays.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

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

    void DoCreateControls() override
    {
        InitialiseConcentrations();
        const DetailData* temp = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/temp", 0);
        m_feedTemperature = temp ? temp->GetDoubleValue() : 0.0;
        const std::vector<int> positions = Positions();

        // Everything but the messages scrolls: the page is taller and, with a polisher, wider
        // than the window may be.
        auto* outer = new wxBoxSizer(wxVERTICAL);
        // The resin selection, five resins with their product buttons beside them, may be wider
        // than the window too.
        auto* scroll = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxSize(100, 100),
                                            wxVSCROLL | wxHSCROLL | wxBORDER_NONE);
        scroll->SetScrollRate(10, 10);
        wxWindow* panel = scroll;
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxStaticBoxSizer* selection = NewBox(panel, "Resin selection");
        auto* grid = NewGrid(2 + static_cast<int>(positions.size()));
        const bool installed = OffersRegenerantQuantities();
        const int infoIds = installed ? kCheckProductInfo : kProductInfo;
        auto productButton = [&](int p)
        {
            auto* info = new wxBitmapButton(panel, infoIds + p, Icon("/icons/i16/info.png", wxColour(30, 90, 170), "i"),
                                            wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW | wxBU_EXACTFIT);
            info->SetToolTip(wxGetTranslation("Show product information in Prodivo"));
            m_productButtons.push_back(info);
            return info;
        };
        // The columns are headed by their side and resin type; each resin's product button
        // stands beside its choice.
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        for (int p : positions)
        {
            static const char* sides[] = {"Cation", "Cation", "Anion", "Anion", "Polisher"};
            auto* head = new wxStaticText(panel, wxID_STATIC, wxGetTranslation(sides[p]));
            AddTranslated(head, sides[p]);
            grid->Add(head, 0, wxALL | wxALIGN_CENTER, 3);
        }
        grid->AddSpacer(1);
        grid->AddSpacer(1);
        for (int p : positions)
            grid->Add(new wxStaticText(panel, wxID_ANY, ResinType(p)), 0, wxALL | wxALIGN_CENTER, 3);
        WithColon(AddText(panel, grid, "Resin", wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL), "Resin");
        grid->AddSpacer(1);
        for (int p : positions)
        {
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            cell->Add(MakeResinChoice(panel, p), 1, wxALL | wxALIGN_CENTER_VERTICAL, 2);
            cell->Add(productButton(p), 0, wxALL | wxALIGN_CENTER_VERTICAL, 1);
            grid->Add(cell, 0, wxEXPAND, 0);
        }
        // An installed line is rated from its resin volumes, entered here or on the plant page,
        // as measured: to six significant digits.
        if (ProjectAs<VEBaseProject>()->RatesInstalledLine())
            AddPositionRow(panel, grid, positions, "Active resin volume (as delivered)", "compcomp/vol.total",
                           Level::Component, true, 6, 0.0, kNoUpperLimit, {}, Significant);
        // From the catalogue's least factor up; UpdateLimits reads it.
        AddPositionRow(panel, grid, positions, "Safety factor", SafetyFactorKey(), Level::Component, true, 2, 0.0,
                       kNoUpperLimit);
        for (wxSizerItem* item : grid->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow());
                label && label->GetLabel() == wxGetTranslation("Safety factor"))
                WithColon(label, "Safety factor");
        // Capacities given by hand on the plant page are taken as given, without a safety factor.
        if (ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite"))
            for (int p : positions)
                if (VtTextCtrl* factor = FindFieldAt(SafetyFactorKey(), p))
                    factor->Disable();
        selection->Add(grid, 0, wxALL, 2);
        top->Add(selection, 0, wxALL, 4);

        // The end-point boxes stand side by side where the page is wide enough.
        auto* middle = new wxWrapSizer(wxHORIZONTAL);
        m_okMark = Icon("/icons/i16/status-ok.xpm", wxColour(40, 150, 60), wxString::FromUTF8("\u2713"));
        m_attentionMark = Icon("/icons/i16/status-attention.xpm", wxColour(225, 160, 0), "!");
        m_errorMark = Icon("/icons/i16/status-error.xpm", wxColour(200, 40, 30), "x");
        // The line's conductivity and resistivity are those of its cation step, which the
        // strong-acid capacity, the polisher and the water handed on read; silica is the anion's.
        const EndPointRow lineRows[] = {
            {"Conductivity", "step/wqlf", kAdoptConductivity, kRequestedConductivity, kPermissibleConductivity,
             EndPointStep()},
            {"Resistivity", "step/wqws", kAdoptResistivity, kRequestedResistivity, kPermissibleResistivity,
             EndPointStep()},
            {"Silica", "step/wqsio2", kAdoptSilica, wxID_ANY, kPermissibleSilica, AnionStep()}};
        middle->Add(MakeEndPointBox(panel,
                                    ProjectAs<VEBaseProject>()->IsMsProcess() ? "End point after Multistep" : "End point after Anion step",
                                    lineRows),
                    0, wxALL, 4);
        // Behind a polisher the line's water has an end point of its own (conductivity and
        // resistivity; the polisher takes out no silica).
        if (HasPolisherEndPoint())
        {
            const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
            const EndPointRow polisherRows[] = {{"Conductivity", "step/wqlf", kAdoptPolisherConductivity,
                                                 kRequestedPolisherConductivity, kPermissiblePolisherConductivity,
                                                 polisher},
                                                {"Resistivity", "step/wqws", kAdoptPolisherResistivity,
                                                 kRequestedPolisherResistivity, kPermissiblePolisherResistivity,
                                                 polisher}};
            middle->Add(MakeEndPointBox(panel, "End point after Polisher step", polisherRows),
                        0, wxALL, 4);
        }
        top->Add(middle, 0, wxEXPAND, 0);

        // The feed water the line treats: flow, and for a design its running time and volume
        // (an installed line's cycle is rated, not entered).
        wxStaticBoxSizer* feed = NewBox(panel, "Feed water specification");
        m_feedWater = new FeedWaterSpecification(ProjectAs<VEBaseProject>(), 0, panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxTAB_TRAVERSAL, ProjectAs<VEBaseProject>()->RatesInstalledLine());
        feed->Add(m_feedWater, 0, wxALL, 2);
        top->Add(feed, 0, wxALL, 4);

        auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
        // An installed line's regenerant is given in the form its operators know it.
        if (OffersRegenerantQuantities())
        {
            wxStaticBoxSizer* box = NewBox(panel, "Regenerant specification", wxHORIZONTAL);
            m_regenerantForm = ProjectAs<VEBaseProject>()->GetText("arrangement/rm.specification");
            const struct
            {
                int id;
                const char* label;
                const char* kind;
            } kinds[] = {{kSpecificConsumption, "Specific consumption", "specific"},
                         {kVolumeAsSupplied, "Volume as supplied", "volume"},
                         {kAmount, "Amount", "amount"}};
            for (const auto& k : kinds)
            {
                auto* radio = new wxRadioButton(panel, k.id, wxGetTranslation(k.label), wxDefaultPosition,
                                                wxDefaultSize, k.id == kSpecificConsumption ? wxRB_GROUP : 0);
                radio->SetValue(m_regenerantForm == k.kind);
                m_specificationRadios.emplace_back(radio, k.label);
                box->Add(radio, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
            }
            // A form the page does not know selects none of the three. A radio group always holds
            // a selection: a hidden member of the group takes it.
            if (std::none_of(std::begin(kinds), std::end(kinds),
                             [this](const auto& k) { return m_regenerantForm == k.kind; }))
            {
                auto* none = new wxRadioButton(panel, wxID_ANY, wxEmptyString);
                none->Hide();
                none->SetValue(true);
            }
            typeRow->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        }
        wxStaticBoxSizer* type = NewBox(panel, "Regeneration type", wxHORIZONTAL);
        const int cation = CationStep();
        WithColon(AddStepCheck(panel, type, "Neutralisation", "step/neutral", cation, kNeutralisation,
                           wxCHK_2STATE | wxALIGN_RIGHT),
                  "Neutralisation");
        typeRow->Add(type, 1, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        top->Add(typeRow, 0, wxEXPAND, 0);

        wxStaticBoxSizer* parameters = NewBox(panel, "Regeneration parameter");
        parameters->Add(MakeParameterGrid(panel), 0, wxEXPAND, 0);
        top->Add(parameters, 0, wxALL, 3);
        scroll->SetSizer(top);
        outer->Add(scroll, 1, wxEXPAND, 0);
        AddMessageArea(this, outer);
        SetSizer(outer);

        // The regenerants shown are the project's from now on (an empty one becomes the usual
        // acid or caustic), their rules run once, and a polisher takes all of its regenerant in
        // one dilution.
        for (Side& s : m_sides)
        {
            ProjectAs<VEBaseProject>()->Detail("step/rm", s.step).SetValue(s.shown);
            UpdateConcentrations(s, s.shown, false, false);
        }
        if (m_firstOpening)
            InitialiseFirstOpening();
        StartUnsetInputs();
        if (m_polisherStep >= 0)
        {
            if (DetailData* d = Find("step/konz.a1.portion", m_polisherStep))
                d->SetValue(100.0);
            if (DetailData* d = Find("step/konz.a2.portion", m_polisherStep))
                d->SetValue(0.0);
        }
        if (OffersRegenerantQuantities())
        {
            for (int p : {POS_SAC, POS_SBA, POS_WBA, POS_POLISHER})
                TakePermissibleEndPoint(p);
            StartRequestedSilica();
        }
        UpdateLimits();
        scroll->FitInside();
    }

    // A line whose regeneration was never set up: every step's fast rinse starts from the
    // catalogue's figure for the way the line rinses, and the backwash water is taken at the
    // feed's temperature.
    void InitialiseFirstOpening()
    {
        StartFastRinses();
        const DetailData* feed = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/temp", 0);
        if (DetailData* d = feed ? Find("step/bw.temp", m_sides[0].step) : nullptr)
            d->SetValue(feed->GetDoubleValue());
    }

    // Inputs not set yet start from what the calculation takes in their place, so that showing
    // them within their limits never changes what is calculated.
    void StartUnsetInputs()
    {
        auto start = [&](const char* key, int step, double v)
        {
            DetailData* d = step < 0 ? nullptr : Find(key, step);
            if (d && d->GetDoubleValue() <= 0.0 && v > 0.0)
                d->SetValue(v);
        };
        for (const Side& s : m_sides)
        {
            if (!OffersRegenerantQuantities())
            {
                const auto [level, process] = LevelSetting(s);
                start(level == "rmf.init" ? "step/rb.th.init" : "step/rmb", s.step,
                      SettingValue(level, s.shown, process));
            }
            start("step/bv.ww.in", s.step, SettingValue(s.letter == 'C' ? "bv.ww.c.init" : "bv.ww.a.init", "-"));
        }
        if (m_polisherStep >= 0)
            start("step/bv.ww.in", m_polisherStep, SettingValue("bv.ww.c.init", "-"));
        start("step/bw.temp", m_sides[0].step, SettingValue("bw.temp.init", "-"));
    }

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
        wxStaticBoxSizer* end = NewBox(panel, title);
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
        for (const auto& row : rows)
        {
            const int step = row.step;
            WithColon(AddText(panel, e, row.label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL), row.label);
            // The permissible limit bounds its own field (UpdatePermissibleLimits): a conductivity
            // or silica is shown no lower, a resistivity no higher than the one last read. The
            // line's limits are taken back with the page's values, the polisher's only shown.
            const bool resistivity = wxString(row.key) == "step/wqws";
            m_bindShownFields = step != ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) ||
                                ProjectAs<VEBaseProject>()->IsMsProcess();
            VtTextCtrl* limit = AddCell(panel, e, wxString(row.key) + ".info", step, -1, -1, -1, false, digits, 0.0,
                                        kPermissibleMaximum, -1,
                                        (resistivity ? Validator::MaxCheck : Validator::MinCheck) | Validator::Clamp,
                                        format);
            m_bindShownFields = false;
            if (limit)
            {
                limit->SetId(row.permissibleId);
                m_permissibleFields.emplace_back(limit, wxString(row.key) + ".info", step, resistivity);
            }
            auto* adopt = new wxBitmapButton(panel, row.adopt, m_attentionMark, wxDefaultPosition, wxDefaultSize,
                                             wxBU_AUTODRAW);
            adopt->SetToolTip(wxGetTranslation("Adopt permissible limit"));
            m_adopt[row.adopt] = adopt;
            e->Add(adopt, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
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
            const DetailData* d = Find(row.key, step);
            AddUnitLabel(panel, e, d ? d->GetUnit() : wxString());
        }
        end->Add(e, 0, wxALL, 2);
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
    static void TakeReciprocal(VtTextCtrl* typed, VtTextCtrl* partner)
    {
        wxString text = typed->GetValue();
        text.Trim().Trim(false);
        text.Replace(",", ".");
        double value = 0.0;
        if (text.empty() || !text.ToCDouble(&value) || !std::isfinite(value))
            return; // refused by the field's own handler
        if (const auto* v = dynamic_cast<const DoubleValidator*>(typed->GetValidator());
            v && v->HasFlag(Validator::ClampTyped))
        {
            if (v->HasFlag(Validator::MinCheck) && value < v->GetMinValue())
                value = v->GetMinValue();
            else if (v->HasFlag(Validator::MaxCheck) && value > v->GetMaxValue())
                value = v->GetMaxValue();
        }
        partner->ChangeValue(wxString::FromCDouble(value > 0.0 ? 1.0 / value : 0.0));
        partner->SetModified(true);
    }

    // The "Regeneration parameter" grid: a row label, then per side a value (with its unit)
    // and a narrow column for what goes with it (the level's mark, the portion of a dilution, a
    // check box), and the polisher's value where the line has one.
    wxFlexGridSizer* MakeParameterGrid(wxWindow* panel)
    {
        const bool quantitiesGiven = OffersRegenerantQuantities();
        m_polisherStep = ProjectAs<VEBaseProject>()->HasPolisher() ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) : -1;
        const bool third = m_polisherStep >= 0;
        auto* pg = new wxFlexGridSizer(0, third ? 6 : 5, 0, 0);
        auto spacer = [&](int n = 1)
        {
            for (int i = 0; i < n; ++i)
                pg->Add(4, 4, 0, wxALL | wxALIGN_CENTER, 3);
        };
        auto label = [&](const char* english)
        { WithColon(AddText(panel, pg, english, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL), english); };
        auto heading = [&](const char* english)
        {
            wxStaticText* t = AddText(panel, pg, english);
            t->SetFont(t->GetFont().Bold());
        };
        // A field with its unit in one cell; with `mark`, the level's mark follows in the same cell.
        auto value = [&](wxSizer* into, const char* key, int step, int code, int precision, int flags,
                         const wxString& unit, bool input = true)
        {
            auto* box = new wxBoxSizer(wxHORIZONTAL);
            VtTextCtrl* field = AddCell(panel, box, key, step, -1, -1, -1, input, precision, 0.0, 999999.0, code, flags);
            Narrow(field);
            AddUnitLabel(panel, box, unit);
            into->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
            return field;
        };
        auto mark = [&](wxSizer* into, int step, bool cationRegenerant)
        {
            auto* icon = new wxStaticBitmap(panel, wxID_ANY, m_attentionMark);
            icon->SetName("attention");
            into->Add(icon, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
            m_consumptionMarks.push_back({icon, step, cationRegenerant});
        };
        Side& c = m_sides[0];
        Side& a = m_sides[1];
        c.step = CationStep();
        c.letter = 'C';
        c.code = POS_SAC;
        a.step = AnionStep();
        a.letter = 'A';
        a.code = POS_SBA;

        spacer();
        heading("Cation step");
        spacer();
        heading("Anion step");
        spacer();
        if (third)
            heading("Polisher step");

        label("Regenerant");
        pg->Add(MakeRegenerantChoice(panel, c), 0, wxALL | wxEXPAND, 2);
        spacer();
        pg->Add(MakeRegenerantChoice(panel, a), 0, wxALL | wxEXPAND, 2);
        spacer();
        if (third)
            m_asInCation = AddText(panel, pg, "(as in Cation step)", wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);

        // A design doses a weak and a strong resin together by their ratio to the theoretical
        // demand, a single resin by its level; an installed line always by its level, given as
        // the level, the solution's volume or the amount.
        label("Specific consumption");
        for (Side* s : {&c, &a})
        {
            const bool ratio = !quantitiesGiven && IsCompound(s->letter);
            s->level = value(pg, ratio ? "step/rb.th.init" : "step/rmb", s->step, s->code, 2,
                             quantitiesGiven ? CheckFlags(kWithinMin) : kWithinBoth, ratio ? "% Th." : "g/l");
            if (quantitiesGiven)
                mark(pg, s->step, s->letter == 'C');
            else
                spacer();
        }
        if (third)
        {
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            m_polisherLevel = value(cell, "step/rmb", m_polisherStep, POS_POLISHER, 2,
                                    quantitiesGiven ? CheckFlags(kWithinMin) : kWithinBoth, "g/l");
            if (quantitiesGiven)
                mark(cell, m_polisherStep, true);
            pg->Add(cell, 0, wxALL, 0);
        }
        m_levelFields = {c.level, a.level, m_polisherLevel};
        if (quantitiesGiven)
        {
            const struct
            {
                const char* label;
                const char* key;
                const char* unit;
                std::vector<VtTextCtrl*>* fields;
            } quantities[] = {{"Volume as supplied", "step/vol.d", "l", &m_solutionFields},
                              {"Amount", "step/rb.ges", "kg 100%", &m_amountFields}};
            for (const auto& q : quantities)
            {
                label(q.label);
                for (Side* s : {&c, &a})
                {
                    q.fields->push_back(value(pg, q.key, s->step, s->code, 2, CheckFlags(kWithinMin), q.unit));
                    spacer();
                }
                if (third)
                    q.fields->push_back(
                        value(pg, q.key, m_polisherStep, POS_POLISHER, 2, CheckFlags(kWithinMin), q.unit));
            }
        }
        // A row with one value per step, the polisher's included (without a label of its own
        // where the caller has put a cell of its own first).
        auto stepRow = [&](const char* english, const char* key, int precision, int flags, const char* unit)
        {
            if (english)
                label(english);
            for (Side* s : {&c, &a})
            {
                value(pg, key, s->step, s->code, precision, flags, unit);
                spacer();
            }
            if (third)
                value(pg, key, m_polisherStep, POS_POLISHER, precision, flags, unit);
        };
        stepRow("Concentration as supplied", "step/konz.d", 3, CheckFlags(kWithinBoth), "%");

        label("Kind of regeneration");
        for (Side* s : {&c, &a})
        {
            s->progressive = new wxCheckBox(panel, s->letter == 'C' ? kProgressiveC : kProgressiveA,
                                            wxGetTranslation("Progressive"), wxDefaultPosition, wxDefaultSize,
                                            wxCHK_2STATE);
            m_progressiveBoxes.push_back(s->progressive);
            pg->Add(s->progressive, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
            spacer();
        }
        if (third)
            spacer();

        label("Concentration as applied");
        for (int i = 0; i < 2; ++i)
        {
            spacer();
            wxStaticText* portion = new wxStaticText(panel, wxID_STATIC, wxGetTranslation("Portion") + " [%]");
            m_portionHeads.push_back(portion);
            pg->Add(portion, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
        }
        if (third)
            spacer();

        label("1. Dilution");
        for (Side* s : {&c, &a})
        {
            s->first = value(pg, "step/konz.a1", s->step, s->code, 2, CheckFlags(kWithinBoth), "%");
            s->portion = AddCell(panel, pg, "step/konz.a1.portion", s->step, -1, -1, -1, true, 2, 0.0, 100.0,
                                 s->code, CheckFlags(kWithinBoth));
            Narrow(s->portion);
            // Its Enter reaches the page's event table (the second dilution takes the rest).
            if (s->portion)
                s->portion->SetId(s->letter == 'C' ? kPortionC : kPortionA);
        }
        if (third)
            value(pg, "step/konz.a1", m_polisherStep, POS_POLISHER, 2, CheckFlags(kWithinBoth), "%");

        label("2. Dilution");
        for (Side* s : {&c, &a})
        {
            s->second = value(pg, "step/konz.a2", s->step, s->code, 2, CheckFlags(kWithinBoth), "%");
            s->portion2 = AddCell(panel, pg, "step/konz.a2.portion", s->step, -1, -1, -1, false, 2, 0.0, 100.0,
                                  s->code, ShownCheckFlags(kWithinBoth));
            Narrow(s->portion2);
        }
        if (third)
            spacer();

        // A weak cation regenerated with sulfuric acid takes it further diluted, made up with
        // demineralized water or not.
        if (ProjectAs<VEBaseProject>()->HasWAC())
        {
            const int weak = ProjectAs<VEBaseProject>()->GetIndex(POS_WAC);
            label("Dilution in WAC");
            m_weakDilution = value(pg, "step/konz.a3", weak, POS_WAC, 2, CheckFlags(kWithinBoth), "%");
            m_weakDilutionDemi = AddStepCheck(panel, pg, "with DEMI water", "step/dilution.demi", weak, kDilutionDemi,
                                          wxCHK_2STATE | wxALIGN_RIGHT);
            if (!m_weakDilutionDemi)
                spacer();
            spacer(third ? 3 : 2);
        }

        label("Temperature (Regenerant)");
        spacer(2);
        // The temperature shows what was typed, to six places and without trailing zeros.
        m_regenerantTemperature =
            value(pg, "step/reg.temp", a.step, a.code, 6, CheckFlags(kWithinBoth) | Validator::TrimZeros, "°C");
        spacer(third ? 2 : 1);

        wxStaticText* rinse = AddText(panel, pg, "Rinse water consumption");
        wxFont underlined = rinse->GetFont();
        underlined.SetUnderlined(true);
        rinse->SetFont(underlined);
        spacer(third ? 5 : 4);

        // Backwash rows belong to counter-current lines, whose beds are backwashed outside the
        // regeneration.
        if (HasCounterCurrentProcess())
        {
            label("Backwash");
            spacer();
            if (!AddStepCheck(panel, pg, "with DEMI water", "step/bwsep.demi", c.step, kBackwashDemi,
                          wxCHK_2STATE | wxALIGN_RIGHT))
                spacer();
            spacer(third ? 3 : 2);
            label("Backwash water temperature");
            spacer();
            value(pg, "step/bw.temp", c.step, c.code, 2, CheckFlags(kWithinBoth), "°C");
            spacer(third ? 3 : 2);
        }

        auto* slow = new wxBoxSizer(wxHORIZONTAL);
        AddStepCheck(panel, slow, "Cycle rinse", "step/cyclerinse", c.step, kCycleRinse, wxCHK_2STATE);
        WithColon(AddText(panel, slow, "Slow rinse"), "Slow rinse");
        pg->Add(slow, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 0);
        m_slowRinseLabel = slow;
        stepRow(nullptr, "step/bv.ww.in", 2, CheckFlags(kWithinBoth), "BV");
        stepRow("Fast rinse", "step/bv.fast.in", 2, CheckFlags(kWithinMin), "BV");
        m_parameterGrid = pg;
        WrapRowLabels();
        return pg;
    }

    // The checks of an input: on an installed line's page with the marker bit, and a value typed
    // beyond a limit is taken as that limit.
    int CheckFlags(int flags) const
    {
        return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? ShownCheckFlags(flags) | Validator::ClampTyped : flags;
    }
    // ... of a field the page only shows (it is coloured outside its limits).
    int ShownCheckFlags(int flags) const { return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? flags | kCheckMarker : flags; }

    // The grid's fields are as wide as the page's others; three steps with their portions fit
    // the page beside the project tree because long row labels take two lines.
    void Narrow(VtTextCtrl* field)
    {
        if (field)
            field->SetMinSize(FromDIP(wxSize(80, -1)));
    }

    // The grid's row labels are broken to two lines where longer than this, and the cycle-rinse
    // switch stands above the slow rinse's label where beside it the label column would widen.
    void WrapRowLabels()
    {
        if (!m_parameterGrid)
            return;
        WrapLabels(m_parameterGrid, kRowLabelWidth);
        iex::StackWhenWider(m_slowRinseLabel, FromDIP(kRowLabelWidth + 10));
        // The polisher's note no wider than its values.
        if (m_asInCation)
            m_asInCation->Wrap(FromDIP(100));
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
    bool HasCounterCurrentProcess() const
    {
        if (ProjectAs<VEBaseProject>()->IsMsProcess())
            return false;
        for (const wxString& process : {ProjectAs<VEBaseProject>()->GetProcessC(), ProjectAs<VEBaseProject>()->GetProcessA(), ProjectAs<VEBaseProject>()->GetProcessP()})
            if (process == "GS" || process == "GG")
                return true;
        return false;
    }

    // The graphics archive's icon; a mark drawn alike where the archive lacks it, so that the
    // page stays usable.
    wxBitmap Icon(const char* path, const wxColour& fill, const wxString& sign) const
    {
        const wxBitmap icon = GetBitmapResource(path);
        return icon.IsOk() ? icon : Mark(fill, sign);
    }

    bool HasPolisherEndPoint() const { return ProjectAs<VEBaseProject>()->HasPolisher() && !ProjectAs<VEBaseProject>()->IsMsProcess(); }

    // The requested end point becomes the permissible limit: conductivity and resistivity
    // together (they are one end point), silica on its own. Nothing is calculated; the limit
    // is what the last calculation reached.
    void Adopt(int id)
    {
        const bool polisher = id == kAdoptPolisherConductivity || id == kAdoptPolisherResistivity;
        const int step = polisher ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER)
                                  : (id == kAdoptSilica ? AnionStep() : EndPointStep());
        auto take = [&](const char* key)
        {
            DetailData* requested = Find(key, step);
            const DetailData* permissible = Find(wxString(key) + ".info", step);
            if (requested && permissible && permissible->GetDoubleValue() > 0.0)
                requested->SetValue(permissible->GetDoubleValue());
        };
        if (id == kAdoptSilica)
            take("step/wqsio2");
        else
        {
            take("step/wqlf");
            take("step/wqws");
        }
        ProjectAs<VEBaseProject>()->SetChanged(true);
        ProjectAs<VEBaseProject>()->SetStatus(3);
        SendChangeEvent();
        TransferDetailsToWindow();
    }

    // Asks before leaving the project window for the product information.
    void ShowProduct(int p)
    {
        const auto column = m_resins.find(p);
        if (column == m_resins.end() || !column->second.choice)
            return;
        const int selected = column->second.choice->GetSelection();
        const bool chosen = selected >= 0 && selected < static_cast<int>(column->second.names.size());
        // A position without a resin still asks, and hands on an empty product name.
        const wxString product = chosen ? column->second.names[static_cast<std::size_t>(selected)] : wxString();
        if (gui_utils::ShowMessage(wxGetTranslation("Do you want to open the Prodivo window?"),
                                   wxGetTranslation("Product information"), wxYES_NO, this) != wxYES)
            return;
        events::SendEvent(GetParent(), vtSHOWPRODUCTINPRODIVO_EVENT, -1, 0, product);
    }

    // Each adopt button shows the state of its row; the flags tell the check before leaving.
    void UpdateEndPointStatus()
    {
        struct Row
        {
            int button;
            const char* key;
            bool lowerIsBetter;
            int step;
        };
        auto judge = [&](std::initializer_list<Row> rows)
        {
            bool ok = true;
            for (const Row& row : rows)
            {
                const int step = row.step;
                const EndPointState state = StateOf(ProjectAs<VEBaseProject>()->GetDouble(row.key, step),
                                                    ProjectAs<VEBaseProject>()->GetDouble(std::string(row.key) + ".info", step),
                                                    row.lowerIsBetter);
                ok = ok && state != EndPointState::Error;
                const auto button = m_adopt.find(row.button);
                if (button == m_adopt.end())
                    continue;
                button->second->SetBitmapLabel(state == EndPointState::Ok          ? m_okMark
                                               : state == EndPointState::Attention ? m_attentionMark
                                                                                   : m_errorMark);
                button->second->SetName(state == EndPointState::Ok          ? "ok"
                                        : state == EndPointState::Attention ? "attention"
                                                                            : "error");
            }
            return ok;
        };
        m_endPointOk = judge({{kAdoptConductivity, "step/wqlf", true, EndPointStep()},
                              {kAdoptResistivity, "step/wqws", false, EndPointStep()},
                              {kAdoptSilica, "step/wqsio2", true, AnionStep()}});
        const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
        m_polisherEndPointOk = !HasPolisherEndPoint() || judge({{kAdoptPolisherConductivity, "step/wqlf", true, polisher},
                                                                {kAdoptPolisherResistivity, "step/wqws", false, polisher}});
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        ShowRegenerantSpecification(m_regenerantForm);
        UpdateConsumptionStatus();
        // Only sulfuric acid is diluted further for the weak cation.
        const bool sulfuric = ProjectAs<VEBaseProject>()->GetText("step/rm", m_sides[0].step).Strip(wxString::trailing) == "H2SO4";
        if (m_weakDilution)
            m_weakDilution->Enable(sulfuric);
        if (m_weakDilutionDemi)
            m_weakDilutionDemi->Enable(sulfuric);
        ShowProgressive();
        UpdateEndPointStatus();
        if (m_feedWater)
            m_feedWater->TransferDetailToWindow();
    }

    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        if (m_feedWater)
        {
            const wxString system = ProjectAs<VEBaseProject>()->GetUnitSystemDisplay();
            m_feedWater->UpdateUnit(system.empty() ? std::string("iso") : system.utf8_string());
        }
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        for (const auto& [label, english] : m_colonLabels)
            label->SetLabel(wxGetTranslation(english) + ":");
        WrapRowLabels();
        for (const auto& [radio, english] : m_specificationRadios)
            radio->SetLabel(wxGetTranslation(english));
        for (wxStaticText* portion : m_portionHeads)
            portion->SetLabel(wxGetTranslation("Portion") + " [%]");
        for (wxCheckBox* progressive : m_progressiveBoxes)
            progressive->SetLabel(wxGetTranslation("Progressive"));
        if (m_feedWater)
            m_feedWater->Localize();
        for (auto& [id, button] : m_adopt)
            button->SetToolTip(wxGetTranslation("Adopt permissible limit"));
        for (wxBitmapButton* button : m_productButtons)
            button->SetToolTip(wxGetTranslation("Show product information in Prodivo"));
    }

private:
    SetUpStatus m_setUp;
    // Concentrations not set yet start from the regenerant's settings (what the calculation
    // takes for them), so that the fields show real figures and never a limit in their place.
    void InitialiseConcentrations()
    {
        for (int step : {CationStep(), AnionStep()})
        {
            const std::string rm = ProjectAs<VEBaseProject>()->GetText("step/rm", step).ToStdString();
            if (step < 0 || rm.empty())
                continue;
            const bool progressive = ProjectAs<VEBaseProject>()->GetBool("step/progressive", step);
            auto init = [&](const char* key, const char* setting, int at) {
                DetailData* d = at < 0 ? nullptr : Find(key, at);
                if (d && d->GetDoubleValue() <= 0.0)
                    if (const double v = SettingValue(setting, rm); v > 0.0)
                        d->SetValue(v);
            };
            init("step/konz.d", "konzd.init", step);
            init("step/konz.a1", progressive ? "konza1.init" : "konza.single.init", step);
            if (progressive)
                init("step/konz.a2", "konza2.init", step);
            if (step == AnionStep())
                init("step/reg.temp", "reg.temp.init", step);
            if (step != CationStep())
                continue;
            // The acid of the weak cation's own dilution (no dilution at all would be no acid
            // water) and the polisher's, which takes the cation's acid.
            if (ProjectAs<VEBaseProject>()->HasWAC())
                init("step/konz.a3", "konza3.init", ProjectAs<VEBaseProject>()->GetIndex(POS_WAC));
            if (ProjectAs<VEBaseProject>()->HasPolisher())
            {
                init("step/konz.d", "konzd.init", ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER));
                init("step/konz.a1", "konza.init.pol", ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER));
            }
        }
    }

    // Before the page is left: what the fields show is stored first (a fast rinse the cycle-rinse
    // switch proposed among it); then the requested end point must be one the resins reach, and
    // an installed line is also checked for regeneration levels the catalogue allows. The check
    // reports and the user decides.
    bool DoValidate() override
    {
        bool ok = true;
        Guarded("CheckInput", [&] {
            if (TransferDetailsFromWindow())
            {
                SendChangeEvent();
                ProjectAs<VEBaseProject>()->SetStatus(3);
            }
            UpdateEndPointStatus();
            ResetBackwashOnCalculation();
            ok = CheckEndPoint();
            if (ok)
                TakeLiftBedResins();
            ok = ok && (ProjectAs<VEBaseProject>()->RatesInstalledLine()
                            ? CheckInstalledVolumes() && CheckFeedWater() && CheckRegenerationLevels()
                            : CheckFeedWater());
        });
        return ok;
    }

    // While the resins are still being chosen, the strong cation's backwash velocity is a
    // calculated one for the former choice: it goes back to 0, which the next calculation
    // works out anew for the resin now chosen.
    void ResetBackwashOnCalculation()
    {
        if (ProjectAs<VEBaseProject>()->GetStatus() > 3 || !HasPosition(POS_SAC))
            return;
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(POS_SAC, Level::StepComponent, s, f, c, k);
        if (DetailData* velocity = s < 0 ? nullptr : Find("stepcomp/v.bw", s, -1, -1, k))
            velocity->SetValue(0.0);
    }

    // Both chambers of a lift bed hold the side's one resin: the upper chamber, which this page
    // does not offer, takes the resin shown for the side (a stored project whose chambers
    // differ is set right as the page is left).
    void TakeLiftBedResins()
    {
        for (const auto& [shown, hidden, side] : {std::tuple{POS_SAC, POS_WAC, 1}, std::tuple{POS_SBA, POS_WBA, 2}})
        {
            if (!ProjectAs<VEBaseProject>()->IsLiftBed(side) || !HasPosition(shown))
                continue;
            const DetailData* resin = ResinDetail(shown);
            const DetailData* other = ResinDetail(hidden);
            if (!resin || !other || other->GetStringValue() == resin->GetStringValue())
                continue;
            TakeLiftBedResin(shown, hidden);
            ProjectAs<VEBaseProject>()->SetChanged(true);
            SendChangeEvent();
        }
    }

    DetailData* ResinDetail(int p) const
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        return s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k);
    }

    // The chamber a lift bed does not show takes the resin of the one it shows.
    void TakeLiftBedResin(int shown, int hidden)
    {
        const DetailData* resin = ResinDetail(shown);
        DetailData* other = ResinDetail(hidden);
        if (!resin || !other)
            return;
        const wxString name = resin->GetStringValue();
        other->SetValue(name);
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(hidden, Level::Component, s, f, c, k);
        if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
            swelling->SetValue(ProjectAs<VEBaseProject>()->Setting("sr", "-", name.ToStdString()));
    }

    bool CheckEndPoint()
    {
        if (m_endPointOk && m_polisherEndPointOk)
            return true;
        gui_utils::ShowMessage(wxGetTranslation("The requested end point is not within the permissible limits.\n\n"
                                                "Please check and adjust the end point before proceeding!"),
                               wxGetTranslation("Check end point"), wxOK, this);
        const int step = m_endPointOk ? ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER) : EndPointStep();
        if (VtTextCtrl* field = FindFieldAt("step/wqlf", step))
            field->SetFocus();
        return false;
    }

    // Every resin of an installed line needs its volume; the first one missing in page order
    // gets the focus.
    bool CheckInstalledVolumes()
    {
        VtTextCtrl* first = nullptr;
        bool missing = false;
        for (int p : Positions())
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Component, s, f, c, k);
            const DetailData* volume = s < 0 ? nullptr : Find("compcomp/vol.total", s, f, c, k);
            if (!volume || volume->GetDoubleValue() > 0.0)
                continue;
            missing = true;
            if (!first)
                first = FindFieldAt("compcomp/vol.total", p);
        }
        if (!missing)
            return true;
        gui_utils::ShowMessage(wxGetTranslation("One or more resin volumes are not specified!\n\n"
                                                "Please specify ALL resin volumes!"),
                               wxGetTranslation("Resin volumes missing"), wxOK | wxICON_ERROR, this);
        if (first)
            first->SetFocus();
        return false;
    }

    // The line's water must be known: its flow, and for a design its volume per cycle.
    bool CheckFeedWater()
    {
        if (!m_feedWater)
            return true;
        m_feedWater->TransferDetailToWindow();
        if (m_feedWater->Check())
            return true;
        gui_utils::ShowMessage(
            ProjectAs<VEBaseProject>()->RatesInstalledLine()
                ? wxGetTranslation("Feed water specification is missing.\n\nPlease provide source flow rate!")
                : wxGetTranslation(
                      "Feed water specification is missing.\n\nPlease provide source flow rate and running time!"),
            wxGetTranslation("Feed water specification"), wxOK, this);
        return false;
    }

    bool CheckRegenerationLevels()
    {
        const std::string system = ProjectAs<VEBaseProject>()->GetUnitSystemDisplay().empty() ? std::string("iso")
                                                                         : ProjectAs<VEBaseProject>()->GetUnitSystemDisplay().utf8_string();
        const wxString unit = wxString::FromUTF8(UnitSystemManager::GetUnit("g/l", system, true));
        wxString report;
        // Below the setting's lowest level: one line per side, named for its regenerant kind.
        auto check = [&](int step, const char* name, const wxString& regenerant, const std::string& process,
                         const char* sentence)
        {
            if (step < 0)
                return;
            const DetailData setting = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), name, regenerant.utf8_string(),
                                                            "-", process);
            if (!setting.IsOk() || !setting.HasMinValue())
                return;
            const double minimum = setting.GetMinValue();
            if (!(minimum > ProjectAs<VEBaseProject>()->GetDouble("step/rmb", step)))
                return;
            const wxString english = wxString::FromUTF8(sentence);
            report += FormatChecked(english, wxGetTranslation(english), UnitSystemManager::FromISO("g/l", system, minimum),
                                    unit);
        };
        const int cation = CationStep(), anion = AnionStep();
        const wxString acid = ProjectAs<VEBaseProject>()->GetText("step/rm", cation);
        // A designed weak and strong resin together are dosed by their ratio, their level
        // follows from it; an installed line's sides are all dosed by their level.
        const bool installed = OffersRegenerantQuantities();
        if (installed || !IsCompound('C'))
            check(cation, "rmb.init", acid, ProjectAs<VEBaseProject>()->GetProcessC() == "GS" ? "GS" : "-",
                  "Specific acid consumption in cation step below %.2f %s.\n");
        if (installed || !IsCompound('A'))
        {
            const bool weakOnly = ProjectAs<VEBaseProject>()->HasWBA() && !ProjectAs<VEBaseProject>()->HasSBA();
            check(anion, weakOnly ? "rmb.init.wba" : "rmb.init", ProjectAs<VEBaseProject>()->GetText("step/rm", anion),
                  weakOnly || ProjectAs<VEBaseProject>()->GetProcessA() != "GS" ? "-" : "GS",
                  "Specific caustic consumption in anion step below %.2f %s.\n");
        }
        // The polisher takes the cation side's acid; an installed multistep vessel's polisher
        // chamber is dosed by its level as well.
        if (ProjectAs<VEBaseProject>()->HasPolisher() && (installed || !ProjectAs<VEBaseProject>()->IsMsProcess()))
            check(ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER), "rmb.init.pol", acid, "-",
                  "Specific acid consumption in polisher step below %.2f %s.\n");
        if (report.empty())
            return true;
        report += wxGetTranslation("\nPlease change the regenerant specification appropriately!");
        gui_utils::ShowMessage(report, wxGetTranslation("Error in regenerant specification"), wxOK | wxICON_ERROR,
                               this);
        return false;
    }

    int CationStep() const { return ProjectAs<VEBaseProject>()->GetIndex(ProjectAs<VEBaseProject>()->HasSAC() ? POS_SAC : POS_WAC); }
    int AnionStep() const { return ProjectAs<VEBaseProject>()->GetIndex(ProjectAs<VEBaseProject>()->HasSBA() ? POS_SBA : POS_WBA); }
    // The step of the strong-acid position, which holds the line's requested conductivity and
    // resistivity and their permissible limits.
    int EndPointStep() const { return ProjectAs<VEBaseProject>()->GetIndex(POS_SAC); }
    bool IsCompound(char side) const
    {
        return side == 'C' ? (ProjectAs<VEBaseProject>()->HasWAC() && ProjectAs<VEBaseProject>()->HasSAC()) : (ProjectAs<VEBaseProject>()->HasWBA() && ProjectAs<VEBaseProject>()->HasSBA());
    }

    wxString ResinType(int p) const
    {
        if (p == POS_POLISHER)
            return ProjectAs<VEBaseProject>()->GetConfigP().empty() ? wxString("SAC") : ProjectAs<VEBaseProject>()->GetConfigP();
        return PositionTitle(p);
    }

    wxString ProcessOf(int p) const
    {
        if (ProjectAs<VEBaseProject>()->IsMsProcess())
            return "MS";
        if (p == POS_POLISHER)
            return ProjectAs<VEBaseProject>()->GetProcessP();
        return p <= POS_SAC ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA();
    }

    // The resins the catalogue offers for the position; a stored name it does not offer stays
    // chosen, shown as missing, until the user picks another. Opening the page changes no
    // stored name; a position without one takes the resin its choice shows.
    wxChoice* MakeResinChoice(wxWindow* panel, int p)
    {
        ResinColumn& column = m_resins[p];
        // An installed line's choice is as wide as its longest resin name, so that every name
        // reads whole (the page scrolls sideways where the line is long); the name also shows as
        // its tool tip.
        const bool installed = OffersRegenerantQuantities();
        column.choice = new wxChoice(panel, kResinChoice + p, wxDefaultPosition,
                                     installed ? wxDefaultSize : FromDIP(wxSize(112, -1)));
        column.choice->SetBackgroundColour(wxColour(255, 248, 208));
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        DetailData* stored = Find("compcomp/resin.name", s, f, c, k);
        const wxString current = stored ? stored->GetStringValue() : wxString();
        if (installed)
        {
            FillInstalledResinList(column, p, current, stored);
            column.choice->InvalidateBestSize();
            column.choice->SetMinSize(column.choice->GetBestSize());
            column.choice->SetToolTip(column.choice->GetStringSelection());
            return column.choice;
        }
        const std::string kind = p <= POS_SAC || p == POS_POLISHER ? "C" : "A";
        // A name of blanks is no resin.
        const bool blank = wxString(current).Trim().Trim(false).empty();
        int selection = -1, preferred = -1;
        for (const auto& r : MasterDatabase::GetResins("VE", ProcessOf(p).ToStdString(), ResinType(p).ToStdString(),
                                                       kind, m_feedTemperature))
        {
            const wxString name = wxString::FromUTF8(r.resin);
            column.names.push_back(name);
            column.choice->Append(name);
            if (name == current)
                selection = static_cast<int>(column.names.size()) - 1;
            if (preferred < 0 && r.status == "D")
                preferred = static_cast<int>(column.names.size()) - 1;
        }
        if (selection < 0 && !blank)
        {
            column.names.push_back(current);
            column.choice->Append(wxString::Format(wxGetTranslation("%s (not available)"), current));
            selection = static_cast<int>(column.names.size()) - 1;
        }
        // No resin yet: the catalogue's preferred one, else none (the user chooses). The one the
        // choice shows is the project's from now on, so that the line is designed, shown and
        // printed with the resin the page names.
        if (selection < 0)
            selection = preferred;
        if (selection >= 0)
        {
            column.choice->SetSelection(selection);
            if (stored && blank)
                stored->SetValue(column.names[static_cast<std::size_t>(selection)]);
        }
        return column.choice;
    }

    // An installed line's resins as its catalogue offers them for the position (the polisher's
    // under the kind "P"): the stored one where offered, else the first the catalogue prefers,
    // else none; the one chosen is the project's from now on.
    void FillInstalledResinList(ResinColumn& column, int p, const wxString& current, DetailData* stored)
    {
        const std::string kind = p == POS_POLISHER ? "P" : p <= POS_SAC ? "C" : "A";
        const wxString type = p == POS_POLISHER ? wxString(ResinType(p).StartsWith("W") ? "WAC" : "SAC") : ResinType(p);
        wxString selection;
        for (const auto& r : MasterDatabase::GetResins(ProjectAs<VEBaseProject>()->GetModuleType(),
                                                       ProcessOf(p).utf8_string(), type.utf8_string(), kind))
        {
            const wxString name = wxString::FromUTF8(r.resin);
            column.names.push_back(name);
            column.choice->Append(name);
            if (name == current)
                selection = name;
            else if (r.status == "D" && selection.empty())
                selection = name;
        }
        if (stored)
            stored->SetValue(selection);
        for (std::size_t i = 0; i < column.names.size(); ++i)
            if (column.names[i] == selection)
                column.choice->SetSelection(static_cast<int>(i));
    }

    // The side's regenerant: the stored one without trailing blanks, or the usual acid or
    // caustic where none is stored. A regenerant the catalogue does not list selects nothing
    // but is still the one the side's settings are read for.
    wxChoice* MakeRegenerantChoice(wxWindow* panel, Side& s)
    {
        s.regenerant = new wxChoice(panel, s.letter == 'C' ? kRegenerantC : kRegenerantA, wxDefaultPosition,
                                    FromDIP(wxSize(100, -1)));
        s.regenerant->SetBackgroundColour(wxColour(255, 248, 208));
        s.shown = ProjectAs<VEBaseProject>()->GetText("step/rm", s.step);
        s.shown.Trim(true);
        if (s.shown.empty())
            s.shown = s.letter == 'C' ? "HCl" : "NaOH";
        for (const std::string& id : MasterDatabase::GetRegIds(ProjectAs<VEBaseProject>()->GetModuleType(), std::string(1, s.letter)))
        {
            s.regenerants.push_back(wxString::FromUTF8(id));
            s.regenerant->Append(s.regenerants.back());
            if (s.regenerants.back() == s.shown)
                s.regenerant->SetSelection(static_cast<int>(s.regenerants.size()) - 1);
        }
        return s.regenerant;
    }

    // Progressive regeneration of the cation belongs to sulfuric acid; the portions and the
    // second dilution take entries only with it.
    void ShowProgressive()
    {
        for (Side& s : m_sides)
        {
            if (!s.progressive)
                continue;
            const bool on = ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step);
            s.progressive->SetValue(on);
            s.progressive->Enable(s.letter == 'A' || s.shown == "H2SO4");
            for (VtTextCtrl* field : {s.second, s.portion, s.portion2})
                if (field)
                    field->Enable(on);
        }
    }

    void Changed()
    {
        ProjectAs<VEBaseProject>()->SetStatus(3);
        SendChangeEvent();
        Recalculate();
        Refresh();
    }

    void OnResin(wxCommandEvent& e)
    {
        const int p = e.GetId() - kResinChoice;
        auto it = m_resins.find(p);
        if (it == m_resins.end() || it->second.choice->GetSelection() < 0)
            return;
        const wxString name = it->second.names[static_cast<std::size_t>(it->second.choice->GetSelection())];
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        DetailData* resin = Find("compcomp/resin.name", s, f, c, k);
        if (!resin)
        {
            ReportMissing("compcomp/resin.name");
            return;
        }
        // A design's permissible end points are those of its resins: any choice has the next
        // design read them again; the resin already held only refreshes the marks.
        if (!OffersRegenerantQuantities())
            ProjectAs<VEBaseProject>()->EndPointsNeedInit();
        if (resin->GetStringValue() == name)
        {
            UpdateEndPointStatus();
            TransferDataToWindow();
            return;
        }
        if (OffersRegenerantQuantities())
            it->second.choice->SetToolTip(name);
        TransferDetailsFromWindow();
        resin->SetValue(name);
        if (DetailData* swelling = Find("compcomp/sr", s, f, c, k))
            swelling->SetValue(ProjectAs<VEBaseProject>()->Setting("sr", "-", name.ToStdString()));
        // The chosen resin fills both chambers of a lift bed.
        if (p == POS_SAC && ProjectAs<VEBaseProject>()->IsLiftBed(1))
            TakeLiftBedResin(POS_SAC, POS_WAC);
        if (p == POS_SBA && ProjectAs<VEBaseProject>()->IsLiftBed(2))
            TakeLiftBedResin(POS_SBA, POS_WBA);
        if (OffersRegenerantQuantities())
            TakePermissibleEndPoint(p);
        UpdateLimits();
        Changed();
        // The new resins' permissible limits bound their fields from now on.
        UpdatePermissibleLimits();
        TransferDetailsToWindow();
    }

    // What an installed line can reach depends on its resins: the strong acid cation's leakage
    // sets the resistivity (and so the conductivity) after the line, the last anion resin the
    // silica, the polisher's resin the water after it. Behind a multistep vessel and behind a
    // polisher the water is polished: ten times the resistivity. A resin of another position,
    // or one the line does not have, changes nothing.
    void TakePermissibleEndPoint(int p)
    {
        VEBaseProject* project = ProjectAs<VEBaseProject>();
        const DetailData* resin = HasPosition(p) ? ResinDetail(p) : nullptr;
        if (!resin)
            return;
        const std::string name = resin->GetStringValue().utf8_string();
        // The resin's own figure where the catalogue has one, else the process's, else the
        // general one.
        auto setting = [&](const char* key, const wxString& process)
        {
            const std::string at = process.utf8_string();
            for (const auto& [r, q] : {std::pair{name, at}, {name, std::string("-")}, {std::string("-"), at},
                                       {std::string("-"), std::string("-")}})
                if (const double v = project->Setting(key, "-", r, q); v > 0.0)
                    return v;
            return 0.0;
        };
        constexpr double kPolishedFactor = 0.1;
        // The limit is the resins' from now on: the rating takes it instead of its own default.
        auto take = [](DetailData* d, double v)
        {
            if (!d)
                return;
            d->SetValue(v);
            d->SetNeedsInit(false);
        };
        auto resistivity = [&](int step, const wxString& process, bool polished)
        {
            double r = setting("wqws.init", process);
            if (!(r > 0.0) || step < 0)
                return;
            if (polished)
                r /= kPolishedFactor;
            take(Find("step/wqws.info", step), r);
            take(Find("step/wqlf.info", step), 1.0 / r);
        };
        if (p == POS_SAC)
            resistivity(EndPointStep(), project->GetProcessC(), project->IsMsProcess());
        else if (p == POS_POLISHER && HasPolisherEndPoint())
            resistivity(project->GetIndex(POS_POLISHER), project->GetProcessP(), true);
        else if (p == POS_SBA || (p == POS_WBA && !project->HasSBA()))
        {
            const double silica = setting("wqsio2.init", project->GetProcessA());
            if (silica > 0.0)
                take(Find("step/wqsio2.info", project->GetIndex(p)), silica);
        }
        UpdateEndPointStatus();
    }

    // An installed line always has a silica end point to be rated against: one stored as 0 or
    // below (never set, or cleared) becomes the catalogue's usual one each time the page opens.
    void StartRequestedSilica()
    {
        const int anion = AnionStep();
        DetailData* requested = anion < 0 ? nullptr : Find("step/wqsio2", anion);
        if (!requested || requested->GetDoubleValue() > 0.0)
            return;
        const double usual = ProjectAs<VEBaseProject>()->Setting("wqsio2.init", "-", "-", "-");
        if (usual > 0.0)
            requested->SetValue(usual);
    }

    // The calcium share of the cations (%) of the water entering the plant: the share its
    // analysis shows (Ca/TSc, worked out whenever the analysis is shown); a share of 0 is a
    // water without calcium.
    double CalciumShare() const
    {
        // The feed's share as the project holds it; a project stored without it has the
        // summary of its first liquid.
        const DetailData* d = ProjectAs<VEBaseProject>()->FindDetail("liquid/ca_gsc");
        if (!d)
            d = ProjectAs<VEBaseProject>()->FindLiquidDetail("summary/ca_gsc", 0);
        return d ? d->GetDoubleValue() : 0.0;
    }

    // The first portion of sulfuric acid from the calcium share of the water: the more calcium,
    // the longer the dilute start that keeps gypsum in solution. The table is read in steps:
    // the portion of the last share not above the water's.
    double PortionFromCalcium() const
    {
        const double share = CalciumShare();
        double p = 0.0;
        const auto rows = MasterDatabase::GetTabular(ProjectAs<VEBaseProject>()->GetModuleType(), "ca.tds", "-");
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            if (i > 0 && rows[i].first > share)
                break;
            p = rows[i].second;
        }
        if (!(p > 0.0))
        {
            const DetailData limit = Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), "konza1.portion.limit", "-", "-", "-");
            p = limit.GetName() == "?" || !limit.HasMinValue() ? 50.0 : limit.GetMinValue();
        }
        return p;
    }

    // The setting of a side's first concentration. A design regenerating with sulfuric acid a
    // water without calcium starts stronger (no gypsum to fear); an installed line is given the
    // usual first concentration.
    std::string FirstDilutionSetting(const Side& s, const wxString& regenerant, bool progressive) const
    {
        if (!progressive)
            return "konza.single.init";
        if (s.letter == 'C' && !OffersRegenerantQuantities() && regenerant == "H2SO4")
        {
            const DetailData* calcium = ProjectAs<VEBaseProject>()->FindLiquidDetail("liquid/ca.meql", 0);
            if (!calcium || calcium->GetDoubleValue() <= 0.0)
                return "konza1.init.higher";
        }
        return "konza1.init";
    }

    // Keeps a side's kind of regeneration, concentrations and portions consistent with its
    // regenerant. `force` switches progressive regeneration on where the regenerant allows it
    // (the anion always, the cation with sulfuric acid only); `reinit` starts the concentrations
    // again from the settings, as does a change of the kind. Stored concentrations are kept
    // otherwise; a first concentration of zero is always filled.
    void UpdateConcentrations(Side& s, const wxString& regenerant, bool force, bool reinit)
    {
        const bool cation = s.letter == 'C';
        s.shown = regenerant;
        DetailData& kind = ProjectAs<VEBaseProject>()->Detail("step/progressive", s.step);
        const bool was = kind.GetBoolValue();
        const bool progressive = (!cation || regenerant == "H2SO4") && (was || force);
        kind.SetValue(progressive);
        bool init = reinit;
        if (progressive != was)
        {
            init = true;
            ProjectAs<VEBaseProject>()->SetChanged(true);
            SendChangeEvent();
            m_setUp.Lower(3);
        }
        DetailData& first = ProjectAs<VEBaseProject>()->Detail("step/konz.a1", s.step);
        DetailData& second = ProjectAs<VEBaseProject>()->Detail("step/konz.a2", s.step);
        DetailData& portion = ProjectAs<VEBaseProject>()->Detail("step/konz.a1.portion", s.step);
        DetailData* rest = Find("step/konz.a2.portion", s.step);
        const double initial = SettingValue(FirstDilutionSetting(s, regenerant, progressive), regenerant);
        if (progressive)
        {
            if (first.GetDoubleValue() <= 0.0 || init)
            {
                const double p = cation ? PortionFromCalcium() : 50.0;
                first.SetValue(initial);
                second.SetValue(SettingValue("konza2.init", regenerant));
                portion.SetValue(p);
                if (rest)
                    rest->SetValue(100.0 - p);
            }
        }
        else
        {
            if (first.GetDoubleValue() <= 0.0 || init)
                first.SetValue(initial);
            second.SetValue(0.0);
            portion.SetValue(100.0);
            if (rest)
                rest->SetValue(0.0);
        }
        UpdateLimits();
    }

    double SettingValue(const std::string& name, const wxString& regenerant, const std::string& process = "-") const
    {
        const DetailData d = RegenerantSetting(name, regenerant, process);
        return d.IsOk() && d.GetName() != "?" ? d.GetDoubleValue() : 0.0;
    }

    Side* SideOf(int id)
    {
        return id == kRegenerantC || id == kProgressiveC ? &m_sides[0] : &m_sides[1];
    }

    // The level setting of a side: by the ratio to the theoretical demand for a design's weak
    // and strong resin together, else by the level (a weak-base anion alone has its own).
    std::pair<std::string, std::string> LevelSetting(const Side& s) const
    {
        const bool cation = s.letter == 'C';
        if (!OffersRegenerantQuantities() && IsCompound(s.letter))
            return {"rmf.init", LevelProcess(cation)};
        if (!cation && ProjectAs<VEBaseProject>()->HasWBA() && !ProjectAs<VEBaseProject>()->HasSBA())
            return {"rmb.init.wba", "-"};
        return {"rmb.init", LevelProcess(cation)};
    }

    // A new regenerant: the level, strength as supplied and (anion) temperature start from its
    // settings, and the kind of regeneration follows it. A polisher takes the cation's acid.
    void OnRegenerant(wxCommandEvent& e)
    {
        Side& s = *SideOf(e.GetId());
        const int n = s.regenerant->GetSelection();
        if (n < 0 || static_cast<std::size_t>(n) >= s.regenerants.size())
            return;
        const wxString rm = s.regenerants[static_cast<std::size_t>(n)];
        if (rm == s.shown)
        {
            UpdateConsumptionStatus();
            return;
        }
        TransferDetailsFromWindow();
        ProjectAs<VEBaseProject>()->SetChanged(true);
        ProjectAs<VEBaseProject>()->Detail("step/rm", s.step).SetValue(rm);
        auto setPositive = [&](const char* key, int step, double v)
        {
            if (v > 0.0)
                if (DetailData* d = Find(key, step))
                    d->SetValue(v);
        };
        const bool cation = s.letter == 'C';
        const auto [level, process] = LevelSetting(s);
        setPositive(level == "rmf.init" ? "step/rb.th.init" : "step/rmb", s.step, SettingValue(level, rm, process));
        setPositive("step/konz.d", s.step, SettingValue("konzd.init", rm));
        if (!cation)
        {
            if (OffersRegenerantQuantities())
                setPositive("step/konz.a1", s.step, SettingValue("konza1.init", rm));
            setPositive("step/reg.temp", s.step, SettingValue("reg.temp.init", rm));
        }
        UpdateConcentrations(s, rm, true, false);
        if (cation && m_polisherStep >= 0)
        {
            if (DetailData* d = Find("step/rm", m_polisherStep))
                d->SetValue(rm);
            // The polisher's strength as supplied stays as entered; its range follows the new
            // acid (UpdateLimits).
            setPositive("step/rmb", m_polisherStep, SettingValue("rmb.init.pol", rm));
        }
        UpdateLimits();
        if (OffersRegenerantQuantities())
        {
            Changed();
            return;
        }
        // A design is calculated with the next entry or resin: the new regenerant's figures are
        // shown and the line is marked as changed.
        ProjectAs<VEBaseProject>()->SetChanged(true);
        ProjectAs<VEBaseProject>()->SetStatus(3);
        SendChangeEvent();
        TransferDetailsToWindow();
    }

    // The regenerant of an installed line (single line or multistep vessel) can be given in
    // three forms.
    bool OffersRegenerantQuantities() const { return ProjectAs<VEBaseProject>()->RatesInstalledLine(); }

    DetailData RegenerantSetting(const std::string& name, const wxString& regenerant,
                                 const std::string& process = "-") const
    {
        return Settings::GetSetting(ProjectAs<VEBaseProject>()->GetModuleType(), name, regenerant.utf8_string(), "-",
                                    process);
    }

    // The range a setting gives; one the catalogue lacks, or one without a range of its own
    // (minimum and maximum both zero), leaves the field its general range rather than pinning
    // it to zero. An installed line's fields take the range of its catalogue as it stands.
    std::pair<double, double> RangeOf(const DetailData& s, double low, double high) const
    {
        if (OffersRegenerantQuantities() && s.GetName() != "?" && s.IsOk())
            return {s.GetMinValue(), s.GetMaxValue()};
        if (s.GetName() != "?" && s.IsOk() && s.HasMinValue() && s.HasMaxValue() && s.GetMaxValue() > s.GetMinValue())
            return {s.GetMinValue(), s.GetMaxValue()};
        return {low, high};
    }

    // The process key of a side's level settings: "GS" for counter-current regeneration.
    // An installed line is rated with the factor typed here, which its rating reads and keeps
    // in "compcomp/sf.init"; a design writes the factor it applied into "compcomp/sf".
    const char* SafetyFactorKey() const
    {
        return ProjectAs<VEBaseProject>()->RatesInstalledLine() ? "compcomp/sf.init" : "compcomp/sf";
    }

    std::string LevelProcess(bool cation) const
    {
        return (cation ? ProjectAs<VEBaseProject>()->GetProcessC() : ProjectAs<VEBaseProject>()->GetProcessA()) == "GS" ? "GS" : "-";
    }

    // The limits the catalogue gives the safety factors (from its least factor up) and the
    // requested end points (behind a multistep vessel and behind a polisher those of polished
    // water). A setting the catalogue lacks is named among the page's messages and leaves the
    // field as it was.
    // Each permissible field is bounded by the value it holds now: the conductivity's and the
    // silica's minimum, the resistivity's maximum.
    void UpdatePermissibleLimits()
    {
        for (const auto& [field, key, step, resistivity] : m_permissibleFields)
        {
            const DetailData* d = Find(key, step);
            const double now = d ? d->GetDoubleValue() : 0.0;
            SetFieldLimits(field, resistivity ? 0.0 : now, resistivity ? now : kPermissibleMaximum);
        }
    }

    void UpdateResinAndEndPointLimits()
    {
        UpdatePermissibleLimits();
        if (const auto factor = ReadSetting("sf.init"))
            for (int p : Positions())
                SetFieldLimits(SafetyFactorKey(), p, factor->minimum, kNoUpperLimit);
        auto limit = [&](const char* key, int step, const char* setting, const wxString& process)
        {
            if (step < 0 || !FindFieldAt(key, step))
                return;
            if (const auto range = ReadSetting(setting, process))
                SetFieldLimits(key, step, range->minimum, range->maximum);
        };
        const bool multistep = ProjectAs<VEBaseProject>()->IsMsProcess();
        limit("step/wqlf", EndPointStep(), multistep ? "wqlf.limit.pol" : "wqlf.limit",
              multistep ? wxString("-") : ProjectAs<VEBaseProject>()->GetProcessC());
        limit("step/wqws", EndPointStep(), multistep ? "wqws.limit.pol" : "wqws.limit", "-");
        limit("step/wqsio2", AnionStep(), "wqsio2.limit", "-");
        if (HasPolisherEndPoint())
        {
            const int polisher = ProjectAs<VEBaseProject>()->GetIndex(POS_POLISHER);
            limit("step/wqlf", polisher, "wqlf.limit.pol", "-");
            limit("step/wqws", polisher, "wqws.limit.pol", "-");
        }
        // A refusal names the row (the field's neighbours are the limit and its button); new
        // limits may have brought a new validator.
        for (const auto& [field, label] : m_endPointFields)
            if (auto* validator = dynamic_cast<Validator*>(field->GetValidator()))
                validator->SetFieldName(label);
    }

    // The limits of the regeneration fields, from the settings of the regenerants shown.
    void UpdateLimits()
    {
        UpdateResinAndEndPointLimits();
        auto limit = [&](const char* key, int code, const std::pair<double, double>& range)
        { SetFieldLimits(key, code, range.first, range.second); };
        const wxString acid = m_sides[0].shown;
        const std::pair<double, double> portion =
            std::pair{RangeOf(RegenerantSetting("konza1.portion.limit", "-"), 0.0, 100.0).first, 100.0};
        for (Side& s : m_sides)
        {
            if (!OffersRegenerantQuantities())
            {
                const auto [level, process] = LevelSetting(s);
                limit(level == "rmf.init" ? "step/rb.th.init" : "step/rmb", s.code,
                      RangeOf(RegenerantSetting(level, s.shown, process), level == "rmf.init" ? 100.0 : 20.0,
                              level == "rmf.init" ? 300.0 : 400.0));
            }
            limit("step/konz.d", s.code, RangeOf(RegenerantSetting("konzd.init", s.shown), 0.5, 100.0));
            const bool progressive = ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step);
            limit("step/konz.a1", s.code,
                  RangeOf(RegenerantSetting(FirstDilutionSetting(s, s.shown, progressive), s.shown), 0.5, 100.0));
            limit("step/konz.a2", s.code,
                  progressive ? RangeOf(RegenerantSetting("konza2.init", s.shown), 0.0, 100.0) : std::pair{0.0, 100.0});
            limit("step/konz.a1.portion", s.code, portion);
            limit("step/bv.ww.in", s.code,
                  RangeOf(RegenerantSetting(s.letter == 'C' ? "bv.ww.c.init" : "bv.ww.a.init", "-"), 0.0, 30.0));
        }
        if (m_polisherStep >= 0)
        {
            if (!OffersRegenerantQuantities())
                limit("step/rmb", POS_POLISHER, RangeOf(RegenerantSetting("rmb.init.pol", acid), 20.0, 400.0));
            limit("step/konz.d", POS_POLISHER, RangeOf(RegenerantSetting("konzd.init", acid), 0.5, 100.0));
            limit("step/konz.a1", POS_POLISHER, RangeOf(RegenerantSetting("konza.init.pol", acid), 0.5, 100.0));
            limit("step/bv.ww.in", POS_POLISHER, RangeOf(RegenerantSetting("bv.ww.c.init", "-"), 0.0, 30.0));
        }
        if (m_weakDilution)
            limit("step/konz.a3", POS_WAC, RangeOf(RegenerantSetting("konza3.init", acid), 0.1, 100.0));
        // The regenerant is not colder than the catalogue's least temperature, and the caustic
        // not warmer than the line's anion resins stand (with two, the weaker one).
        double warmest = 999999.0;
        {
            auto standing = [&](int p)
            {
                const DetailData* resin = HasPosition(p) ? ResinDetail(p) : nullptr;
                if (!resin)
                    return 0.0;
                const DetailData d = Settings::GetResinSettingD(ProjectAs<VEBaseProject>()->GetModuleType(), "temp.reg.limit", "-",
                                                                resin->GetStringValue().utf8_string(), "-");
                return d.GetName() != "?" && d.IsOk() && d.HasMaxValue() ? d.GetMaxValue() : 0.0;
            };
            const double strong = standing(POS_SBA), weak = standing(POS_WBA);
            const double both = strong > 0.0 && weak > 0.0 ? std::min(strong, weak) : std::max(strong, weak);
            if (both > 0.0)
                warmest = both;
        }
        limit("step/reg.temp", m_sides[1].code,
              {RangeOf(RegenerantSetting("temp.reg.limit", "-"), 1.0, 80.0).first, warmest});
        limit("step/bw.temp", m_sides[0].code, RangeOf(RegenerantSetting("bw.temp.limit", "-"), 1.0, 60.0));
    }

    // Each level mark shows whether the level lies in its regenerant's allowed range and
    // carries that range (in the display units) as its tool tip.
    void UpdateConsumptionStatus()
    {
        const std::string system = GetCurrentDisplayUnitSystem();
        for (const ConsumptionMark& mark : m_consumptionMarks)
        {
            const bool polisher = mark.step == m_polisherStep && mark.step != m_sides[0].step;
            const Side& side = mark.cationRegenerant ? m_sides[0] : m_sides[1];
            const auto [name, process] = polisher ? std::pair<std::string, std::string>{"rmb.init.pol", "-"}
                                                  : LevelSetting(side);
            const DetailData range = RegenerantSetting(name, side.shown, process);
            if (range.GetName() == "?" || !range.IsOk() || !range.HasMinValue() || !range.HasMaxValue())
            {
                mark.icon->SetBitmap(m_attentionMark);
                mark.icon->SetName("attention");
                mark.icon->UnsetToolTip();
                continue;
            }
            const double level = ProjectAs<VEBaseProject>()->GetDouble("step/rmb", mark.step);
            const bool ok = range.GetMinValue() <= level && level <= range.GetMaxValue();
            mark.icon->SetBitmap(ok ? m_okMark : m_errorMark);
            mark.icon->SetName(ok ? "ok" : "error");
            mark.icon->SetToolTip(wxString::Format(wxGetTranslation("Allowed range: %.2f .. %.2f"),
                                                   UnitSystemManager::FromISO("g/l", system, range.GetMinValue()),
                                                   UnitSystemManager::FromISO("g/l", system, range.GetMaxValue())));
        }
    }

    // Every step's fast rinse from the catalogue's figure for the way the line rinses.
    void StartFastRinses()
    {
        const bool cycle = ProjectAs<VEBaseProject>()->GetBool("step/cyclerinse", m_sides[0].step);
        const double rinse = SettingValue(cycle ? "bv.fast.cycle.init" : "bv.fast.init", "-");
        if (rinse > 0.0)
            for (int step : {m_sides[0].step, m_sides[1].step, m_polisherStep})
                if (DetailData* d = step < 0 ? nullptr : Find("step/bv.fast.in", step))
                    d->SetValue(rinse);
    }

    // A line that rinses in cycles needs less fast rinse at the end of its regeneration: every
    // step's fast-rinse field proposes the catalogue's figure for the way it now rinses. Only the
    // switch is stored at once; the fields reach the details with the next entry, or when the
    // page is left forward (its check takes the fields). Nothing is calculated. Showing the new
    // rinses posts the page's messages once, on a design and on an installed line alike.
    void TakeCycleRinse(wxCheckBox* box)
    {
        if (wxValidator* own = box->GetValidator())
            own->TransferFromWindow();
        const bool cycle = box->GetValue();
        const double rinse = SettingValue(cycle ? "bv.fast.cycle.init" : "bv.fast.init", "-");
        if (rinse > 0.0)
            for (int step : {m_sides[0].step, m_sides[1].step, m_polisherStep})
                if (step >= 0)
                    ProposeFieldValue("step/bv.fast.in", step, rinse);
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        m_setUp.Lower(3);
        ProjectAs<VEBaseProject>()->Detail("step/cyclerinse", m_sides[0].step).SetValue(cycle);
        // Only the rinse fields are shown anew: a switch stored by its own handler keeps what it
        // shows, and the next transfer from the page takes it as it stands.
        DoSendVisualizeMessageEvent();
    }

    // The first portion: the second takes the rest of the first as stored (a portion typed
    // beyond a limit is taken as the limit), both are shown, nothing is calculated.
    void StorePortion(int step)
    {
        const bool changed = TransferDetailsFromWindow();
        const DetailData* first = Find("step/konz.a1.portion", step);
        if (DetailData* second = first ? Find("step/konz.a2.portion", step) : nullptr)
            second->SetValue(100.0 - first->GetDoubleValue());
        if (changed)
        {
            SendChangeEvent();
            ProjectAs<VEBaseProject>()->SetStatus(3);
        }
        Refresh();
        DoSendVisualizeMessageEvent();
    }

    // The fields of the chosen form take entries; the other two show what follows from it.
    void ShowRegenerantSpecification(const wxString& kind)
    {
        if (!OffersRegenerantQuantities())
            return;
        auto enable = [](const std::vector<VtTextCtrl*>& fields, bool on)
        {
            for (VtTextCtrl* f : fields)
                if (f)
                    f->Enable(on);
        };
        enable(m_levelFields, kind == "specific");
        enable(m_solutionFields, kind == "volume");
        enable(m_amountFields, kind == "amount");
    }

    void TakeRegenerantSpecification(wxCommandEvent& e)
    {
        e.Skip();
        const wxString kind =
            e.GetId() == kSpecificConsumption ? "specific" : e.GetId() == kVolumeAsSupplied ? "volume" : "amount";
        if (kind != m_regenerantForm)
        {
            TransferDetailsFromWindow();
            ShowRegenerantSpecification(kind);
            ProjectAs<VEBaseProject>()->SetChanged(true);
            SendChangeEvent();
            ProjectAs<VEBaseProject>()->SetStatus(3);
            ProjectAs<VEBaseProject>()->Detail("arrangement/rm.specification").SetValue(kind);
            m_regenerantForm = kind;
        }
        e.Skip();
    }

    void OnProgressive(wxCommandEvent& e)
    {
        Side& s = *SideOf(e.GetId());
        const bool on = s.progressive->GetValue();
        if (on == ProjectAs<VEBaseProject>()->GetBool("step/progressive", s.step))
            return;
        TransferDetailsFromWindow();
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        m_setUp.Lower(3);
        ProjectAs<VEBaseProject>()->Detail("step/progressive", s.step).SetValue(on);
        UpdateConcentrations(s, s.shown, false, true);
        // The line is designed (or rated) again with the next entry or when the page is left.
        Refresh();
    }

    // A switch is stored as set; the line is designed (or rated) again with the next entry or
    // resin, or when the page is left. The weak cation's dilution belongs to its own step.
    void TakeSwitch(wxCommandEvent& e)
    {
        // The click goes on to the page's further handlers; it ends at the page.
        e.Skip();
        auto* box = dynamic_cast<wxCheckBox*>(e.GetEventObject());
        if (!box)
            return;
        const int id = e.GetId();
        const char* key = id == kNeutralisation ? "step/neutral"
                          : id == kDilutionDemi ? "step/dilution.demi"
                                                : "step/bwsep.demi";
        const int step = id == kDilutionDemi ? ProjectAs<VEBaseProject>()->GetIndex(POS_WAC) : m_sides[0].step;
        ProjectAs<VEBaseProject>()->SetChanged(true);
        SendChangeEvent();
        ProjectAs<VEBaseProject>()->SetStatus(3);
        ProjectAs<VEBaseProject>()->Detail(key, step).SetValue(box->GetValue());
        if (id == kBackwashDemi)
            DoSendVisualizeMessageEvent();
    }

    // Enter in a first portion: taken as typed (or refused), the second takes the rest.
    void TakePortion(wxCommandEvent& e)
    {
        auto* field = dynamic_cast<wxWindow*>(e.GetEventObject());
        if (field && AcceptTypedText(field))
            StorePortion(m_sides[e.GetId() == kPortionC ? 0 : 1].step);
    }

    void TakeCycleRinseClick(wxCommandEvent& e)
    {
        e.Skip();
        if (auto* box = dynamic_cast<wxCheckBox*>(e.GetEventObject()))
            TakeCycleRinse(box);
    }

    // The switches and the first portions of the event table store their own detail.
    bool CheckGoesToTable(int id) const override
    {
        return id == kNeutralisation || id == kDilutionDemi || id == kCycleRinse || id == kBackwashDemi;
    }
    bool EnterGoesToTable(int id) const override { return id == kPortionC || id == kPortionA; }

    // The event table's handlers; the check plug-in's page knows them by its own names.
    void OnResinChoice(wxCommandEvent& e) { Guarded("OnResinChoice", [&] { OnResin(e); }); }
    void OnRegenerantChoice(wxCommandEvent& e) { Guarded("OnRegenerantChoice", [&] { OnRegenerant(e); }); }
    void OnAdoptPermissibleLimit(wxCommandEvent& e)
    {
        Guarded("OnAdoptPermissibleLimit", [&] { Adopt(e.GetId()); });
    }
#ifdef VE_CHECK_PLUGIN
    void OnProductInfoWac(wxCommandEvent&) { Guarded("OnProductInfoWac", [&] { ShowProduct(POS_WAC); }); }
    void OnProductInfoSac(wxCommandEvent&) { Guarded("OnProductInfoSac", [&] { ShowProduct(POS_SAC); }); }
    void OnProductInfoWba(wxCommandEvent&) { Guarded("OnProductInfoWba", [&] { ShowProduct(POS_WBA); }); }
    void OnProductInfoSba(wxCommandEvent&) { Guarded("OnProductInfoSba", [&] { ShowProduct(POS_SBA); }); }
    void OnProductInfoPolisher(wxCommandEvent&)
    {
        Guarded("OnProductInfoPolisher", [&] { ShowProduct(POS_POLISHER); });
    }
    void OnNeutralisation(wxCommandEvent& e) { Guarded("OnNeutralisation", [&] { TakeSwitch(e); }); }
    void OnProgressiveCation(wxCommandEvent& e) { Guarded("OnProgressiveCation", [&] { OnProgressive(e); }); }
    void OnProgressiveAnion(wxCommandEvent& e) { Guarded("OnProgressiveAnion", [&] { OnProgressive(e); }); }
    void OnPortionEnter(wxCommandEvent& e) { Guarded("OnPortionEnter", [&] { TakePortion(e); }); }
    void OnDilutionDemi(wxCommandEvent& e) { Guarded("OnDilutionDemi", [&] { TakeSwitch(e); }); }
    void OnCycleRinse(wxCommandEvent& e) { Guarded("OnCycleRinse", [&] { TakeCycleRinseClick(e); }); }
    void OnBackwashDemi(wxCommandEvent& e) { Guarded("OnBackwashDemi", [&] { TakeSwitch(e); }); }
    void OnRegenerantSpecification(wxCommandEvent& e)
    {
        Guarded("OnRegenerantSpecification", [&] { TakeRegenerantSpecification(e); });
    }
#else
    void OnWacInfo(wxCommandEvent&) { Guarded("OnWacInfo", [&] { ShowProduct(POS_WAC); }); }
    void OnSacInfo(wxCommandEvent&) { Guarded("OnSacInfo", [&] { ShowProduct(POS_SAC); }); }
    void OnWbaInfo(wxCommandEvent&) { Guarded("OnWbaInfo", [&] { ShowProduct(POS_WBA); }); }
    void OnSbaInfo(wxCommandEvent&) { Guarded("OnSbaInfo", [&] { ShowProduct(POS_SBA); }); }
    void OnPolisherInfo(wxCommandEvent&) { Guarded("OnPolisherInfo", [&] { ShowProduct(POS_POLISHER); }); }
    void OnNeutralisationClicked(wxCommandEvent& e) { Guarded("OnNeutralisationClicked", [&] { TakeSwitch(e); }); }
    void OnCationProgressiveClicked(wxCommandEvent& e)
    {
        Guarded("OnCationProgressiveClicked", [&] { OnProgressive(e); });
    }
    void OnAnionProgressiveClicked(wxCommandEvent& e)
    {
        Guarded("OnAnionProgressiveClicked", [&] { OnProgressive(e); });
    }
    void OnPortionEntered(wxCommandEvent& e) { Guarded("OnPortionEntered", [&] { TakePortion(e); }); }
    void OnDilutionDemiClicked(wxCommandEvent& e) { Guarded("OnDilutionDemiClicked", [&] { TakeSwitch(e); }); }
    void OnCycleRinseClicked(wxCommandEvent& e) { Guarded("OnCycleRinseClicked", [&] { TakeCycleRinseClick(e); }); }
    void OnBackwashDemiClicked(wxCommandEvent& e) { Guarded("OnBackwashDemiClicked", [&] { TakeSwitch(e); }); }
#endif

    double m_feedTemperature = 0.0;
    std::map<int, wxBitmapButton*> m_adopt;
    std::vector<std::pair<VtTextCtrl*, const char*>> m_endPointFields; // requested, with its row
    // The permissible limits: field, detail, step, and whether it is a resistivity.
    std::vector<std::tuple<VtTextCtrl*, wxString, int, bool>> m_permissibleFields;
    std::vector<wxBitmapButton*> m_productButtons;
    FeedWaterSpecification* m_feedWater = nullptr;
    wxBitmap m_okMark, m_attentionMark, m_errorMark;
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

    wxDECLARE_EVENT_TABLE();
};

#ifdef VE_CHECK_PLUGIN
wxBEGIN_EVENT_TABLE(VERegParmPanel, DetailPage)
    EVT_CHOICE(10401, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10402, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10403, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10404, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10405, VERegParmPanel::OnResinChoice)
    EVT_BUTTON(10473, VERegParmPanel::OnProductInfoWac)
    EVT_BUTTON(10474, VERegParmPanel::OnProductInfoSac)
    EVT_BUTTON(10475, VERegParmPanel::OnProductInfoWba)
    EVT_BUTTON(10476, VERegParmPanel::OnProductInfoSba)
    EVT_BUTTON(10477, VERegParmPanel::OnProductInfoPolisher)
    EVT_CHECKBOX(10406, VERegParmPanel::OnNeutralisation)
    EVT_CHOICE(10411, VERegParmPanel::OnRegenerantChoice)
    EVT_CHOICE(10412, VERegParmPanel::OnRegenerantChoice)
    EVT_CHECKBOX(10415, VERegParmPanel::OnProgressiveCation)
    EVT_CHECKBOX(10416, VERegParmPanel::OnProgressiveAnion)
    EVT_TEXT_ENTER(10413, VERegParmPanel::OnPortionEnter)
    EVT_TEXT_ENTER(10414, VERegParmPanel::OnPortionEnter)
    EVT_CHECKBOX(10417, VERegParmPanel::OnDilutionDemi)
    EVT_CHECKBOX(10420, VERegParmPanel::OnCycleRinse)
    EVT_CHECKBOX(10430, VERegParmPanel::OnBackwashDemi)
    EVT_BUTTON(10460, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10461, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10464, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10462, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10463, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_RADIOBUTTON(10470, VERegParmPanel::OnRegenerantSpecification)
    EVT_RADIOBUTTON(10471, VERegParmPanel::OnRegenerantSpecification)
    EVT_RADIOBUTTON(10472, VERegParmPanel::OnRegenerantSpecification)
wxEND_EVENT_TABLE()
#else
wxBEGIN_EVENT_TABLE(VERegParmPanel, DetailPage)
    EVT_CHOICE(10401, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10402, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10403, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10404, VERegParmPanel::OnResinChoice)
    EVT_CHOICE(10405, VERegParmPanel::OnResinChoice)
    EVT_BUTTON(10465, VERegParmPanel::OnWacInfo)
    EVT_BUTTON(10466, VERegParmPanel::OnSacInfo)
    EVT_BUTTON(10467, VERegParmPanel::OnWbaInfo)
    EVT_BUTTON(10468, VERegParmPanel::OnSbaInfo)
    EVT_BUTTON(10469, VERegParmPanel::OnPolisherInfo)
    EVT_CHECKBOX(10406, VERegParmPanel::OnNeutralisationClicked)
    EVT_CHOICE(10411, VERegParmPanel::OnRegenerantChoice)
    EVT_CHOICE(10412, VERegParmPanel::OnRegenerantChoice)
    EVT_CHECKBOX(10415, VERegParmPanel::OnCationProgressiveClicked)
    EVT_CHECKBOX(10416, VERegParmPanel::OnAnionProgressiveClicked)
    EVT_TEXT_ENTER(10413, VERegParmPanel::OnPortionEntered)
    EVT_TEXT_ENTER(10414, VERegParmPanel::OnPortionEntered)
    EVT_CHECKBOX(10417, VERegParmPanel::OnDilutionDemiClicked)
    EVT_CHECKBOX(10420, VERegParmPanel::OnCycleRinseClicked)
    EVT_CHECKBOX(10430, VERegParmPanel::OnBackwashDemiClicked)
    EVT_BUTTON(10460, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10461, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10464, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10462, VERegParmPanel::OnAdoptPermissibleLimit)
    EVT_BUTTON(10463, VERegParmPanel::OnAdoptPermissibleLimit)
wxEND_EVENT_TABLE()
#endif

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VERegParmPanel, "VERegParmPanel", "VECRegParmPanel")

} // namespace

ModulePanelBase* CreateResinsPage(VEBaseProject* project, wxWindow* parent)
{
    return new VERegParmPanel(project, parent);
}

} // namespace iex::ve
