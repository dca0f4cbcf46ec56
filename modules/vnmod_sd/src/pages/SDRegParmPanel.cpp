// "Resins and regenerants": the resin and its safety factor per step, the end point, the feed
// water the line treats and the regeneration parameters of each step in one table whose rows
// follow the arrangement (one or two steps, counter-current backwash, progressive dilution).
#include "SDPages.h"
#include <vngui/controls/FieldText.h>

#include <vngui/app/Events.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ProductInformation.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/controls/Validator.h>
#include <vngui/panels/AnalysisPageSupport.h>
#include <vngui/panels/OfferedName.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <tuple>

namespace iex::sd
{

namespace
{

constexpr int kResin1 = 10401, kResin2 = 10402;
constexpr int kUseConsumption = 10404, kUseLeakage = 10405, kLeakage = 10406;
constexpr int kRegenerant1 = 10410, kRegenerant2 = 10411, kConditioning = 10412;
constexpr int kProgressive1 = 10415, kProgressive2 = 10416;
// Enter in a first-dilution portion gives the second dilution the rest of the regenerant; it
// changes inputs only and leaves the design to the next Enter in another field or a later page.
constexpr int kPortion1 = 10417, kPortion2 = 10418;
constexpr int kDilutionTreated = 10420, kBackwashTreated = 10425, kCycleRinse = 10430;
// Treated water for the dilution in the primary filter of a primary and polisher of one resin;
// the page takes the same switch from two further ids.
constexpr int kPrimaryDilutionTreated = 10421, kPrimaryDilutionTreatedB = 10422, kPrimaryDilutionTreatedC = 10423;
// The backwash of the second step with treated water (no control of the page sends it).
constexpr int kBackwashTreated2 = 10426;
// The page takes a neutralisation switch's event (none of its own controls sends it).
constexpr int kNeutralisation = 10403;
// The upper limit of a field that checks only its minimum.
constexpr double kNoUpperLimit = 1e9;

class SDRegParmPanel : public DetailPage
{
public:
    // Unattached, for creation by class name.
    SDRegParmPanel() : DetailPage(SDPageModule()) {}
    SDRegParmPanel(SDProject* project, wxWindow* parent)
        : DetailPage(project, parent, 3, SDPageModule(), SDG_REGENERATION_PARAMETERS), m_setUp(project)
    {
        // What the page's own controls send stops at the page: it handles them itself and tells
        // the windows around it of a change by the change event.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        // Every Enter designs and shows the page again; only a changed value marks the project
        // changed and sets its status back to this page's.
        m_style.changeOnlyWhenChanged = true;
        // An Enter that changes nothing has just designed: no calculation is pending.
        m_style.clearChangedWhenUnchanged = true;
        // The number fields take Enter in a window with a status bar, which shows their limits;
        // the first-dilution portions and the hardness leakage take theirs through the page's
        // own handlers in any window.
        m_style.enterOnlyWithStatusBar = true;
        // A field without an upper limit (the safety factor, the fast rinse) checks its minimum only.
        m_style.openEndedMaximum = true;
        // Every control of the sections, figures and units as labels, stands in a border of 3.
        m_style.cellBorder = 3;
        m_style.unitBorder = 3;
        // Number fields are right-aligned rich text.
        m_style.numberFieldStyle |= wxTE_RICH2;
        Create();
    }

protected:
    // Setting the status back to this page's level keeps the sequence the engineer set up.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    std::vector<int> ShownGroups() const override { return {SDG_REGENERATION_PARAMETERS}; }

    // The first-dilution portions and the hardness leakage are taken by the page's own handlers.
    bool EnterGoesToTable(int id) const override { return id == kPortion1 || id == kPortion2 || id == kLeakage; }

    void DoCreateControls() override
    {
        ReadArrangement();
        // Every number field is as wide as a text control needs to show "0.12345678" in its font.
        {
            auto* probe = new wxTextCtrl(this, wxID_ANY, wxString());
            m_style.fieldWidth = ToDIP(probe->GetSizeFromTextSize(probe->GetTextExtent("0.12345678").x).x);
            probe->Destroy();
        }
        // Everything but the messages scrolls, in a window of its own: the sections stand on one
        // panel inside it, whose commands reach the page.
        auto* outer = new wxBoxSizer(wxVERTICAL);
        wxScrolledWindow* scroll = nullptr;
        m_panel = NewScrolledFrame(scroll, 0, 3);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(ResinSelection(), 0, wxALL | wxEXPAND, 3);
        top->Add(EndPoint(), 0, wxALL | wxEXPAND, 3);
        wxStaticBoxSizer* feed = NewBox(m_panel, wxTRANSLATE("Feed water specification"), wxHORIZONTAL);
        m_feedWater = new FeedWaterSpecification(ProjectAs<SDProject>(), 0, m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                 wxTAB_TRAVERSAL, false);
        feed->Add(m_feedWater, 0, wxALL, 3);
        top->Add(feed, 0, wxALL | wxEXPAND, 3);
        top->Add(RegenerationParameters(), 0, wxALL | wxEXPAND, 3);
        m_panel->SetSizer(top);
        outer->Add(scroll, 1, wxEXPAND | wxALL, 3);
        AddMessageArea(this, outer);
        SetSizer(outer);
        // The defaults of a first opening come once the sections stand: the feed water block has
        // designed the plant as it is, and a plant not sized yet (no flow) would otherwise leave
        // its nought as the end point instead of the starting hardness. The hints below are raised
        // after the defaults have cleared the page's messages.
        if (m_firstOpening)
            InitializeDefaults();
        BindHandlers();
        // Each step's regenerant is applied as it stands: a first dilution not given yet takes the
        // regenerant's default, and a single dilution takes the whole regenerant.
        for (Step& s : m_steps)
            ApplyRegenerant(s, false);
        ApplyQuantityMode();
        ShowHints();
        scroll->FitInside();
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        if (m_feedWater)
            m_feedWater->TransferDetailToWindow();
        ShowOptions();
    }

    void DoUpdateUnits() override
    {
        // The leakage the softener can reach follows the water and the resin as they stand now.
        if (m_leakage)
        {
            const auto [lowest, highest] = LeakageLimits();
            SetFieldLimits(m_leakage, lowest, highest);
        }
        DetailPage::DoUpdateUnits();
        if (m_feedWater)
            m_feedWater->UpdateUnit(GetCurrentDisplayUnitSystem());
    }

    void DoLocalize() override
    {
        if (m_feedWater)
            m_feedWater->Localize();
        DetailPage::DoLocalize();
        for (auto& [box, english] : m_checks)
            box->SetLabel(wxGetTranslation(english));
        ShowAppliedHeading();
        for (Step& s : m_steps)
            for (wxTextCtrl* title : {s.title, s.regTitle})
                if (title)
                    title->ChangeValue(TitleOf(s));
        if (m_conditioningTitle)
            m_conditioningTitle->ChangeValue(wxGetTranslation("Conditioning"));
    }

    // What follows from the inputs taken over from the page is set before the design runs.
    void DoUpdateValues() override
    {
        ApplyDependentInputs();
        DetailPage::DoUpdateValues();
    }

    // Leaving the page: the input is stored, and the feed water must be specified.
    bool DoValidate() override
    {
        // Looking at the page changes nothing; what follows from an input follows only a change,
        // which also sets the status back to the page's: the later pages design again. The page
        // goes once it is left, and with it its parent: the change is told to the project window
        // itself, so that it is marked and saved.
        if (TransferDetailsFromWindow())
        {
            GetProject()->SetChanged(true);
            analysis_pages::NotifyChange(events::WindowNotification(this, analysis_pages::kProjectWindowId));
            GetProject()->ResetStatus(GetPanelProjectStatus());
            DoResetProjectStatus();
            ApplyDependentInputs();
        }
        else
        {
            // Nothing taken: no calculation waits for this page (the project window's mark, which
            // the save question reads, stays as it is).
            GetProject()->SetChanged(false);
        }
        CopyLineWaterToSecondStep();
        CopyPrimaryToPolisher();
        // The backwash follows the (possibly new) resin again until it is given on the sequence page.
        if (ProjectAs<SDProject>()->GetStatus() <= 3 && !m_steps.empty())
        {
            const SDProject::SDStepInfo& i = m_steps.front().info;
            if (DetailData* v = ProjectAs<SDProject>()->FindDetail("stepcomp/v.bw.in", i.stepNo, -1, -1, i.componentNo))
                v->SetValue(0.0);
        }
        if (m_feedWater && !m_feedWater->Check())
        {
            gui_utils::ShowMessage(
                wxGetTranslation("Feed water specification is missing.\n\nPlease provide source flow rate and running time!"),
                wxGetTranslation("Check end point"), wxOK, this);
            return false;
        }
        return true;
    }

private:
    struct Step
    {
        SDProject::SDStepInfo info;
        wxTextCtrl *title = nullptr, *regTitle = nullptr;
        wxChoice *resin = nullptr, *regenerant = nullptr;
        std::vector<wxString> resins, regenerants;
        VtTextCtrl *safety = nullptr, *consumption = nullptr, *supply = nullptr, *dilution1 = nullptr,
                   *portion1 = nullptr, *dilution2 = nullptr, *portion2 = nullptr;
        wxCheckBox* progressive = nullptr;
        wxString process; // "GS" when counter-current, else "-"
        // The class of the regenerants offered ("S" salts, "D" acids), which also names the slow
        // rinse's setting.
        wxString regClass;
        // The dealkalizer's dose, in per cent of the theoretical amount; every other step's
        // regenerant is given in g/l of resin.
        bool dealkalizerDose = false;
        // The second title of a step that is primary and polisher in one ("Primary / Polisher").
        wxString secondTitle;
    };

    // The step's title in the language of the moment.
    static wxString TitleOf(const Step& s)
    {
        wxString title = wxGetTranslation(s.info.title);
        if (!s.secondTitle.empty())
            title += " / " + wxGetTranslation(s.secondTitle);
        return title;
    }

    template <typename F> void Guarded(F&& work) { gui_utils::GuardHandler("SDRegParmPanel", work); }

    void ReadArrangement()
    {
        m_steps.clear();
        for (const SDProject::SDStepInfo& info : ProjectAs<SDProject>()->GetStepInfos())
        {
            Step s;
            s.info = info;
            s.regClass = info.stepType == SDProject::STEP_DEALKALIZATION ? "D" : "S";
            s.dealkalizerDose = info.stepType == SDProject::STEP_DEALKALIZATION;
            m_steps.push_back(s);
        }
        m_special = ProjectAs<SDProject>()->GetText("arrangement/type") == "SP";
        if (m_special)
            DescribeSpecialSteps();
        for (Step& s : m_steps)
            s.process = s.info.process == "GS" ? "GS" : "-";
        m_twoSteps = m_steps.size() == 2;
        m_hasDealkalization = !m_special && ProjectAs<SDProject>()->HasDealkalization();
        m_hasSoftening = !m_special && ProjectAs<SDProject>()->HasSoftening();
        m_counterCurrent = std::any_of(m_steps.begin(), m_steps.end(), [](const Step& s) { return s.process == "GS"; });
    }

    // A special softener (primary and polisher) shows its own steps over the project's: a
    // primary and a polisher of two resins ("SAC-WAC") in two columns, any other configuration
    // in one, whose title names both filters when it has two of one resin. A weakly acidic
    // resin adds the conditioning column, two filters of one strongly acidic resin the
    // dilution in the primary.
    void DescribeSpecialSteps()
    {
        const wxString config = ProjectAs<SDProject>()->GetText("arrangement/sp.config");
        const wxString process1 = ProjectAs<SDProject>()->GetText("arrangement/sp.process1");
        const wxString process2 = ProjectAs<SDProject>()->GetText("arrangement/sp.process2");
        const bool twoResins = config == "SAC-WAC";
        m_hasConditioning = config.StartsWith("WAC") || config.EndsWith("WAC");
        m_primaryPolisherSame = config == "SAC-SAC";
        const bool combined = !twoResins && config != "WAC" && config != "SAC";
        if (m_steps.size() > (twoResins ? 2u : 1u))
            m_steps.resize(twoResins ? 2u : 1u);
        for (Step& s : m_steps)
        {
            const bool first = s.info.stepNo == 1;
            s.info.kind = "SP";
            s.info.title = first ? wxTRANSLATE("Primary") : wxTRANSLATE("Polisher");
            s.info.config = twoResins ? (first ? "SAC" : "WAC") : config;
            s.info.process = first ? process1 : process2;
            s.regClass = twoResins ? (first ? "S" : "D") : (config.StartsWith("WAC") ? "D" : "S");
            s.dealkalizerDose = false;
            if (first && combined)
                s.secondTitle = wxTRANSLATE("Polisher");
        }
    }

    // The hardness leakage the softener can reach (meq/l), the smaller figure first; without a
    // reachable range the field takes up to 1 meq/l.
    std::pair<double, double> LeakageLimits() const
    {
        auto limits = ProjectAs<SDProject>()->CalculateHardnessLeakageLimits();
        if (limits.first > limits.second)
            std::swap(limits.first, limits.second);
        return {limits.first, limits.second > 0.0 ? limits.second : 1.0};
    }

    Step* SofteningStep()
    {
        for (Step& s : m_steps)
            if (s.info.stepType == SDProject::STEP_SOFTENING)
                return &s;
        return nullptr;
    }

    // The softener whose regenerant follows from a hardness leakage wanted: a line's softening
    // step (a special softener gives its regenerant quantity only).
    Step* LeakageStep() { return m_special ? nullptr : SofteningStep(); }

    // Defaults of a project whose pages are opened for the first time.
    void InitializeDefaults()
    {
        const std::string process = ProjectAs<SDProject>()->IsDsConfig() ? ProjectAs<SDProject>()->GetText("arrangement/ds.type").ToStdString() : "SP";
        if (const DetailData rh = ProjectAs<SDProject>()->GetSetting("rh.init", "-", "-", process); rh.IsOk())
            ProjectAs<SDProject>()->Detail("project/residual.hardness").SetValue(rh.GetDoubleValue());
        for (int group : {2, 3, 4, 5})
            ProjectAs<SDProject>()->ResetMessageGroup(group);
        const double fast = ProjectAs<SDProject>()->Setting(ProjectAs<SDProject>()->GetBool("step/cyclerinse", 1) ? "bv.fast.cycle.init" : "bv.fast.init");
        for (Step& s : m_steps)
            ProjectAs<SDProject>()->Detail("step/bv.fast.in", s.info.stepNo).SetValue(fast);
        if (const DetailData* t = ProjectAs<SDProject>()->FindLiquidDetail("liquid/temp", 0))
            ProjectAs<SDProject>()->Detail("step/bw.temp", 1).SetValue(t->GetDoubleValue());
    }

    wxTextCtrl* ReadOnlyText(wxWindow* parent, const wxString& text)
    {
        auto* t = new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, FromDIP(wxSize(150, -1)),
                                 wxTE_READONLY | wxTE_RICH2);
        t->SetBackgroundColour(vt_colours::ReadOnly());
        return t;
    }

    // Limits of a field from a catalogue setting, in the setting's own unit.
    std::pair<double, double> Limits(const std::string& name, const std::string& regenerant = "-",
                                     const std::string& process = "-")
    {
        DetailData d = ProjectAs<SDProject>()->GetSetting(name, regenerant, "-", process);
        if (!d.IsOk() && process != "-")
            d = ProjectAs<SDProject>()->GetSetting(name, regenerant);
        if (!d.IsOk())
            return {0.0, 1e9};
        return {d.GetMinValue(), d.GetMaxValue()};
    }

    wxSizer* ResinSelection()
    {
        wxStaticBoxSizer* box = NewBox(m_panel, wxTRANSLATE("Resin selection"), wxHORIZONTAL);
        auto* grid = NewGrid(1 + static_cast<int>(m_steps.size()));
        AddText(m_panel, grid, wxTRANSLATE("Step"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        for (Step& s : m_steps)
        {
            s.title = ReadOnlyText(m_panel, TitleOf(s));
            grid->Add(s.title, 0, wxALL, 3);
        }
        AddText(m_panel, grid, wxTRANSLATE("Component"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        for (Step& s : m_steps)
            grid->Add(ReadOnlyText(m_panel, s.info.config), 0, wxALL, 3);
        AddText(m_panel, grid, wxTRANSLATE("Resin"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        const double temperature =
            ProjectAs<SDProject>()->FindLiquidDetail("liquid/temp", 0) ? ProjectAs<SDProject>()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue() : 0.0;
        wxBitmap info = ImageLoader::LoadBitmapResource("/icons/i16/info.png");
        if (!info.IsOk())
            info = wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_BUTTON, wxSize(16, 16));
        for (Step& s : m_steps)
        {
            const SDProject::SDStepInfo& i = s.info;
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            s.resin = new wxChoice(m_panel, i.stepNo == 1 ? kResin1 : kResin2);
            s.resin->SetBackgroundColour(wxColour(255, 248, 208));
            DetailData& current = ProjectAs<SDProject>()->Detail("compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo);
            // The resins the catalogue offers for the step's kind: the current one when it is
            // offered, else the first default resin of the list.
            wxString selection;
            for (const auto& r : KeptMasterCatalogue::GetResins("SD", i.process.ToStdString(), i.config.ToStdString(),
                                                           i.kind.ToStdString(), temperature))
            {
                const wxString name = wxString::FromUTF8(r.resin);
                s.resins.push_back(name);
                s.resin->Append(name);
                if (name == current.GetStringValue())
                    selection = name;
                else if (r.status == "D" && selection.empty())
                    selection = name;
            }
            // The step holds the resin shown and that resin's setting as the catalogue gives it now.
            if (selection != current.GetStringValue())
                current.SetValue(selection);
            DetailData& sr = ProjectAs<SDProject>()->Detail("compcomp/sr", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo);
            if (const double catalogue = ProjectAs<SDProject>()->Setting("sr", "-", selection.ToStdString());
                sr.GetDoubleValue() != catalogue)
                sr.SetValue(catalogue);
            s.resin->SetStringSelection(selection);
            row->Add(s.resin, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            auto* button = new wxBitmapButton(m_panel, wxID_ANY, info);
            button->Bind(wxEVT_BUTTON, [this, choice = s.resin](wxCommandEvent&) {
                Guarded([&] { AskShowProductInProdivo(this, choice->GetStringSelection()); });
            });
            row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            grid->Add(row, 0, wxEXPAND);
        }
        AddText(m_panel, grid, wxTRANSLATE("Safety factor"), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        for (Step& s : m_steps)
        {
            const SDProject::SDStepInfo& i = s.info;
            // Every step's safety factor starts at the catalogue's one lowest factor; above it
            // any factor is the engineer's.
            const double min = Limits("sf.init").first;
            s.safety = AddCell(m_panel, grid, "compcomp/sf", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, true, 2,
                               min, kNoUpperLimit);
        }
        box->Add(grid, 0, wxALL, 3);
        return box;
    }

    wxSizer* EndPoint()
    {
        wxStaticBoxSizer* box = NewBox(m_panel, wxTRANSLATE("End point"));
        auto* grid = NewGrid(3);
        grid->AddSpacer(5);
        AddText(m_panel, grid, wxTRANSLATE("Permissible limit"));
        grid->AddSpacer(5);
        const bool alkalinity = ProjectAs<SDProject>()->IsDsConfig() && m_hasDealkalization && !m_hasSoftening;
        AddText(m_panel, grid, alkalinity ? wxTRANSLATE("Alkalinity at end point:") : wxTRANSLATE("Hardness at end point:"),
                wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        // A negative end point is marked; its four decimals stand in full. The figure stands in a
        // static border.
        const long shownStyle = m_style.shownFieldStyle;
        m_style.shownFieldStyle |= wxBORDER_STATIC;
        VtTextCtrl* endPoint = AddCell(m_panel, grid, "project/residual.hardness", -1, -1, -1, -1, false, 4, 0.0,
                                       999999.0, Fixed, Validator::MinCheck);
        m_style.shownFieldStyle = shownStyle;
        if (endPoint)
        {
            endPoint->SetId(10458);
            endPoint->SetMinSize(FromDIP(wxSize(80, -1)));
            endPoint->SetSize(endPoint->GetMinSize());
        }
        AddUnitLabel(m_panel, grid, "meq/l");
        box->Add(grid, 0, wxALL, 3);
        return box;
    }

    // A number field with its unit label in one cell of the table.
    VtTextCtrl* Group(wxGridBagSizer* table, int row, int column, const wxString& detail, int step, int precision,
                      std::pair<double, double> limits, const wxString& unit, bool input = true, int component = -1,
                      VtTextCtrlFormat format = Fixed, int shownFlags = 0)
    {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        const SDProject::SDStepInfo* i = nullptr;
        for (const Step& s : m_steps)
            if (s.info.stepNo == step)
                i = &s.info;
        VtTextCtrl* field = component >= 0 && i
                                ? AddCell(m_panel, cell, detail, step, i->filterNo, i->compartmentNo, i->componentNo,
                                          input, precision, limits.first, limits.second, format, shownFlags)
                                : AddCell(m_panel, cell, detail, step, -1, -1, -1, input, precision, limits.first,
                                          limits.second, format, shownFlags);
        // Percentages, and the dealkalizer's dose in per cent of the theoretical amount, read
        // the same in every unit system.
        if (unit == "%" || unit == "% Th.")
            cell->Add(new wxStaticText(m_panel, wxID_STATIC, "[" + unit + "]"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
        else if (!unit.empty())
            AddUnitLabel(m_panel, cell, unit);
        table->Add(cell, wxGBPosition(row, column), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
        return field;
    }

    // The choice between the regenerant quantity and the leakage sits in the field's own cell,
    // after its unit.
    void AddBesideUnit(VtTextCtrl* field, wxWindow* radio)
    {
        wxSizer* cell = field ? field->GetContainingSizer() : nullptr;
        if (!cell)
            return;
        cell->AddSpacer(3);
        cell->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }

    wxStaticText* Label(wxGridBagSizer* table, int row, const wxString& english, int column = 0)
    {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        wxStaticText* text = AddText(m_panel, cell, english);
        table->Add(cell, wxGBPosition(row, column), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        return text;
    }

    // The heading of the applied concentrations is the translated text with a colon after it.
    void ShowAppliedHeading()
    {
        if (m_appliedHeading)
            m_appliedHeading->SetLabel(wxGetTranslation("Concentration as applied") + ":");
    }

    int Column(const Step& s) const { return s.info.stepNo == 1 ? 1 : 3; }

    wxSizer* RegenerationParameters()
    {
        wxStaticBoxSizer* box = NewBox(m_panel, wxTRANSLATE("Regeneration parameter"));
        auto* table = new wxGridBagSizer(2, 6);
        table->SetEmptyCellSize(wxSize(10, 20));
        Label(table, 0, wxTRANSLATE("Step"));
        for (Step& s : m_steps)
        {
            s.regTitle = ReadOnlyText(m_panel, TitleOf(s));
            table->Add(s.regTitle, wxGBPosition(0, Column(s)), wxGBSpan(1, 2), wxALL, 3);
        }
        if (m_hasConditioning)
        {
            m_conditioningTitle = ReadOnlyText(m_panel, wxGetTranslation("Conditioning"));
            table->Add(m_conditioningTitle, wxGBPosition(0, kConditioningColumn), wxDefaultSpan, wxALL, 3);
        }
        Label(table, 1, wxTRANSLATE("Regenerant"));
        for (Step& s : m_steps)
        {
            s.regenerant = new wxChoice(m_panel, s.info.stepNo == 1 ? kRegenerant1 : kRegenerant2);
            s.regenerant->SetBackgroundColour(wxColour(255, 248, 208));
            // The catalogue offers each step the regenerants of its class: the softener's salts
            // ("S"), the dealkalizer's acids ("D").
            FillRegenerants(*s.regenerant, s.regClass, s.info.stepNo, s.regenerants);
            table->Add(s.regenerant, wxGBPosition(1, Column(s)), wxDefaultSpan, wxALL | wxEXPAND, 3);
        }
        // The conditioning takes a lye ("A").
        if (m_hasConditioning)
        {
            m_conditioning = new wxChoice(m_panel, kConditioning);
            m_conditioning->SetBackgroundColour(wxColour(255, 248, 208));
            std::vector<wxString> offered;
            FillRegenerants(*m_conditioning, "A", SDProject::kConditioningStep, offered);
            table->Add(m_conditioning, wxGBPosition(1, kConditioningColumn), wxDefaultSpan, wxALL | wxEXPAND, 3);
        }
        // The regenerant quantity: the dealkalizer's in % of the theoretical amount, the
        // softener's in g/l of resin or following from the hardness leakage wanted.
        Label(table, 2, wxTRANSLATE("Specific consumption"));
        for (Step& s : m_steps)
        {
            const bool dealk = s.dealkalizerDose;
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", s.info.stepNo).ToStdString();
            const std::string setting = dealk ? "rmf.init" : ProjectAs<SDProject>()->GetRmbDetailName(SDProject::STEP_SOFTENING);
            s.consumption = Group(table, 2, Column(s), dealk ? "step/rb.th.init" : "step/rmb", s.info.stepNo, 2,
                                  Limits(setting, rm, s.process.ToStdString()), dealk ? "% Th." : "g/l");
            if (!dealk && LeakageStep())
            {
                m_useConsumption = new wxRadioButton(m_panel, kUseConsumption, wxString(), wxDefaultPosition,
                                                     wxDefaultSize, wxRB_GROUP);
                AddBesideUnit(s.consumption, m_useConsumption);
            }
        }
        int r = 3;
        if (Step* soft = LeakageStep())
        {
            Label(table, 3, wxTRANSLATE("Hardness leakage"));
            // Leakages from thousandths to whole meq/l, each in five significant digits.
            m_leakage = Group(table, 3, Column(*soft), "step/th.leakage", soft->info.stepNo, 5, LeakageLimits(),
                              "meq/l", true, -1, Significant);
            m_leakage->SetId(kLeakage);
            m_useLeakage = new wxRadioButton(m_panel, kUseLeakage, wxString());
            AddBesideUnit(m_leakage, m_useLeakage);
            r = 4;
        }
        Label(table, r, wxTRANSLATE("Concentration as supplied"));
        for (Step& s : m_steps)
        {
            // Salt comes as the brine below; its concentration as supplied is not the user's.
            const bool salt = s.info.stepType == SDProject::STEP_SOFTENING;
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", s.info.stepNo).ToStdString();
            s.supply = Group(table, r, Column(s), "step/konz.d", s.info.stepNo, 3, Limits("konzd.init", rm), "%", !salt,
                             -1, Fixed, salt ? Validator::TrimZeros : 0);
        }
        if (m_conditioning)
            m_conditioningSupply = Group(table, r, kConditioningColumn, "step/konz.d", SDProject::kConditioningStep, 3,
                                         Limits("konzd.init", ConditioningRegenerant()), "%");
        ++r;
        // The brine is the project's softening step's, the line's second step after a
        // dealkalization: also where a special softener shows its filters in one column.
        if (ProjectAs<SDProject>()->HasSoftening())
        {
            Label(table, r, wxTRANSLATE("Brine concentration"));
            const int n = ProjectAs<SDProject>()->HasDealkalization() ? 2 : 1;
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", n).ToStdString();
            Group(table, r, n == 1 ? 1 : 3, "step/konz.brine", n, 3, Limits("konz.brine.init", rm), "%");
            ++r;
        }
        Label(table, r, wxTRANSLATE("Dilution and rinsing"));
        m_dilutionTreated = Check(table, r, 1, kDilutionTreated, wxTRANSLATE("with treated water"),
                                  ProjectAs<SDProject>()->GetBool("step/dilution.treated", 1));
        Label(table, r + 1, wxTRANSLATE("Kind of regeneration"));
        for (Step& s : m_steps)
            s.progressive = Check(table, r + 1, Column(s), s.info.stepNo == 1 ? kProgressive1 : kProgressive2,
                                  wxTRANSLATE("Progressive"), ProjectAs<SDProject>()->GetBool("step/progressive", s.info.stepNo));
        m_appliedHeading = Label(table, r + 2, wxTRANSLATE("Concentration as applied"));
        ShowAppliedHeading();
        for (Step& s : m_steps)
            Label(table, r + 2, wxTRANSLATE("Portion [%]"), Column(s) + 1);
        // Controls are made in reading order, row by row, so that the tab key follows the rows.
        Label(table, r + 3, wxTRANSLATE("1. Dilution"));
        for (Step& s : m_steps)
        {
            const int n = s.info.stepNo, c = Column(s);
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", n).ToStdString();
            s.dilution1 = Group(table, r + 3, c, "step/konz.a1", n, 2, Limits("konza1.init", rm, s.process.ToStdString()), "%");
            s.portion1 = Group(table, r + 3, c + 1, "step/konz.a1.portion", n, 2,
                               {ProjectAs<SDProject>()->Setting("konza1.portion.min"), 100.0}, wxString());
            s.portion1->SetId(n == 1 ? kPortion1 : kPortion2);
        }
        if (m_conditioning)
            m_conditioningDilution =
                Group(table, r + 3, kConditioningColumn, "step/konz.a1", SDProject::kConditioningStep, 2,
                      Limits("konza1.init", ConditioningRegenerant(), m_steps.front().process.ToStdString()), "%");
        Label(table, r + 4, wxTRANSLATE("2. Dilution"));
        for (Step& s : m_steps)
        {
            const int n = s.info.stepNo, c = Column(s);
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", n).ToStdString();
            s.dilution2 = Group(table, r + 4, c, "step/konz.a2", n, 2, Limits("konza2.init", rm), "%");
            // The second portion follows from the first; one outside 0 to 100 % is marked.
            s.portion2 = Group(table, r + 4, c + 1, "step/konz.a2.portion", n, 2, {0.0, 100.0}, wxString(), false, -1,
                               Fixed, Validator::MinCheck | Validator::MaxCheck | Validator::TrimZeros);
        }
        r += 5;
        // Primary and polisher of one resin: the primary filter is regenerated with the
        // polisher's run-off, diluted once more, with raw or treated water.
        if (m_primaryPolisherSame)
        {
            Label(table, r, wxTRANSLATE("Dilution in primary"));
            const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", 1).ToStdString();
            Group(table, r, 1, "step/konz.a3", 1, 2, Limits("konza3.init", rm), "%");
            m_primaryDilutionTreated = Check(table, r, 2, kPrimaryDilutionTreated, wxTRANSLATE("with treated water"),
                                             ProjectAs<SDProject>()->GetBool("step/dilution.primary.treated", 1));
            ++r;
        }
        {
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            auto* heading = new wxStaticText(m_panel, m_style.labelId,
                                             wxGetTranslation("Rinse water consumption") + m_style.labelSuffix);
            field_text::ShowUnderlined(heading);
            AddTranslated(heading, wxTRANSLATE("Rinse water consumption"));
            cell->Add(heading, 0, wxALL | wxALIGN_CENTER_VERTICAL | m_style.labelAlignment, 3);
            table->Add(cell, wxGBPosition(r, 0), wxDefaultSpan, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
            ++r;
        }
        // Backwash only where a step is regenerated counter-currently.
        if (m_counterCurrent)
        {
            Label(table, r, wxTRANSLATE("Backwash"));
            m_backwashTreated = Check(table, r, 1, kBackwashTreated, wxTRANSLATE("with treated water"),
                                      ProjectAs<SDProject>()->GetBool("step/bwsep.treated", 1));
            Label(table, r + 1, wxTRANSLATE("Backwash water temperature"));
            Group(table, r + 1, 1, "step/bw.temp", 1, 2, Limits("bw.temp.limit"), "°C");
            r += 2;
        }
        {
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            m_cycleRinse = new wxCheckBox(m_panel, kCycleRinse, wxGetTranslation("Cycle rinse"), wxDefaultPosition,
                                          wxDefaultSize, wxALIGN_RIGHT);
            m_cycleRinse->SetValue(ProjectAs<SDProject>()->GetBool("step/cyclerinse", 1));
            m_checks.emplace_back(m_cycleRinse, "Cycle rinse");
            cell->Add(m_cycleRinse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
            cell->AddStretchSpacer();
            AddText(m_panel, cell, wxTRANSLATE("Slow rinse"));
            table->Add(cell, wxGBPosition(r, 0), wxDefaultSpan, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        }
        for (Step& s : m_steps)
            Group(table, r, Column(s), "step/bv.ww.in", s.info.stepNo, 2,
                  Limits("bv.ww." + s.regClass.Lower().ToStdString() + ".init"), "BV");
        Label(table, r + 1, wxTRANSLATE("Fast rinse"));
        for (Step& s : m_steps)
            Group(table, r + 1, Column(s), "step/bv.fast.in", s.info.stepNo, 2, {0.0, kNoUpperLimit}, "BV");
        box->Add(table, 0, wxALL, 3);
        return box;
    }

    // The regenerants of a class in the catalogue's order. A step without a regenerant yet takes
    // its class's usual one; one the class does not offer in any spelling gives way to the first
    // it does (none when the class offers none), which the step then holds.
    void FillRegenerants(wxChoice& choice, const wxString& regenerantClass, int step, std::vector<wxString>& offered)
    {
        for (const std::string& id : KeptMasterCatalogue::GetRegIds("SD", regenerantClass.ToStdString()))
        {
            offered.push_back(wxString::FromUTF8(id));
            choice.Append(offered.back());
        }
        wxString current = ProjectAs<SDProject>()->GetText("step/rm", step).Strip(wxString::trailing);
        if (current.empty())
            current = regenerantClass == "D" ? "HCl" : (regenerantClass == "A" ? "NaOH" : "NaCl");
        // The step's settings are found under the catalogue's spelling (the choice's own search
        // ignores case), so a name spelled otherwise takes the catalogue's.
        const int shown = offered_name::Pick(offered, current, offered_name::Unlisted::First);
        current = shown < 0 ? wxString() : offered[shown];
        if (shown >= 0)
            choice.SetSelection(shown);
        ProjectAs<SDProject>()->Detail("step/rm", step).SetValue(current);
    }

    std::string ConditioningRegenerant() const
    {
        return ProjectAs<SDProject>()->GetText("step/rm", SDProject::kConditioningStep).ToStdString();
    }

    wxCheckBox* Check(wxGridBagSizer* table, int row, int column, int id, const wxString& english, bool value)
    {
        auto* box = new wxCheckBox(m_panel, id, wxGetTranslation(english));
        box->SetValue(value);
        m_checks.emplace_back(box, english);
        table->Add(box, wxGBPosition(row, column), wxGBSpan(1, 2), wxALIGN_CENTER_VERTICAL | wxALL, 3);
        return box;
    }

    void BindHandlers()
    {
        for (int id : {kResin1, kResin2})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnResin(e); }); }, id);
        for (int id : {kRegenerant1, kRegenerant2})
            Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnRegenerant(e); }); }, id);
        for (int id : {kUseConsumption, kUseLeakage})
            Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Guarded([&] { OnQuantityMode(e); }); }, id);
        for (int id : {kProgressive1, kProgressive2})
            Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnProgressive(e); }); }, id);
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnDilutionTreated(e); }); }, kDilutionTreated);
        Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Guarded([&] { OnConditioningRegenerant(e); }); }, kConditioning);
        for (int id : {kPrimaryDilutionTreated, kPrimaryDilutionTreatedB, kPrimaryDilutionTreatedC})
            Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnPrimaryDilutionTreated(e); }); }, id);
        for (int id : {kBackwashTreated, kBackwashTreated2})
            Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnBackwashTreated(e); }); }, id);
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnCycleRinse(e); }); }, kCycleRinse);
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Guarded([&] { OnNeutralisation(e); }); }, kNeutralisation);
        // Enter in a first-dilution portion or in the hardness leakage ends here (the leakage
        // taken as any field's Enter); the switches of treated water and the neutralisation hand
        // their event on after their work, which the page, blocking its controls' events, keeps.
        for (int id : {kPortion1, kPortion2})
            Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { Guarded([&] { OnPortionEnter(e); }); }, id);
        Bind(wxEVT_TEXT_ENTER,
             [this](wxCommandEvent& e) {
                 Guarded([&] { EnterOfField(e); });
                 e.Skip(false);
             },
             kLeakage);
        // The choices and boxes go by the names of what they set (tests and tools find them so).
        const std::pair<int, const char*> names[] = {
            {kResin1, "resin1"},           {kResin2, "resin2"},           {kRegenerant1, "regenerant1"},
            {kRegenerant2, "regenerant2"}, {kUseConsumption, "use.rmb"},  {kUseLeakage, "use.leakage"},
            {kProgressive1, "progressive1"}, {kProgressive2, "progressive2"},
            {kDilutionTreated, "step/dilution.treated"}, {kBackwashTreated, "step/bwsep.treated"},
            {kCycleRinse, "step/cyclerinse"}, {kConditioning, "regenerant.conditioning"},
            {kPrimaryDilutionTreated, "step/dilution.primary.treated"}};
        for (const auto& [id, name] : names)
            if (wxWindow* w = FindWindow(id))
                w->SetName(name);
    }

    Step* StepOf(int id, int first, int second)
    {
        const int n = id == first ? 1 : (id == second ? 2 : 0);
        for (Step& s : m_steps)
            if (s.info.stepNo == n)
                return &s;
        return nullptr;
    }

    // Every edit: the project is changed and must be calculated again from this page on.
    void Prologue(bool resetHigh = false)
    {
        SendChangeEvent();
        if (resetHigh)
            m_setUp.Lower(3);
        else
            ProjectAs<SDProject>()->SetStatus(3);
        ProjectAs<SDProject>()->ResetMessages(3);
    }

    // A choice, a switch or an option changes inputs only: the page shows what follows from it,
    // and the design runs with the next Enter or when a later page is opened (the status says so).
    void Shown()
    {
        DoTransferDetailsToWindows();
        Refresh();
    }

    void ApplyDependentInputs()
    {
        for (Step& s : m_steps)
        {
            const int n = s.info.stepNo;
            // The second dilution takes the rest of the regenerant.
            if (DetailData* second = ProjectAs<SDProject>()->FindDetail("step/konz.a2.portion", n);
                second && ProjectAs<SDProject>()->GetBool("step/progressive", n))
                second->SetValue(100.0 - ProjectAs<SDProject>()->GetDouble("step/konz.a1.portion", n));
        }
        ShowHints();
    }

    // Both steps of a line are diluted, backwashed and rinsed with the same water: the second
    // step takes the first one's choices when the page is stored.
    void CopyLineWaterToSecondStep()
    {
        if (!m_twoSteps || !ProjectAs<SDProject>()->IsDsConfig())
            return;
        for (const char* key : {"step/dilution.treated", "step/bwsep.treated"})
            if (DetailData* to = ProjectAs<SDProject>()->FindDetail(key, 2))
                to->SetValue(ProjectAs<SDProject>()->GetBool(key, 1));
        if (DetailData* to = ProjectAs<SDProject>()->FindDetail("step/bw.temp", 2))
            to->SetValue(ProjectAs<SDProject>()->GetDouble("step/bw.temp", 1));
    }

    // Primary and polisher of one resin are filled and regenerated alike: the polisher takes the
    // primary's resin, safety factor and regenerant concentrations when the page is stored.
    void CopyPrimaryToPolisher()
    {
        const wxString config = ProjectAs<SDProject>()->GetText("arrangement/sp.config");
        if (!m_special || (config != "SAC-SAC" && config != "WAC-WAC"))
            return;
        const SDProject::SDStepInfo from = ProjectAs<SDProject>()->GetStepInfo(1u);
        const SDProject::SDStepInfo to = ProjectAs<SDProject>()->GetStepInfo(2u);
        if (to.stepNo < 0)
            return;
        SDProject& p = *ProjectAs<SDProject>();
        const int fs = from.stepNo, ff = from.filterNo, fc = from.compartmentNo, fk = from.componentNo;
        const int ts = to.stepNo, tf = to.filterNo, tc = to.compartmentNo, tk = to.componentNo;
        if (DetailData* resin = p.FindDetail("compcomp/resin.name", ts, tf, tc, tk))
            resin->SetValue(p.GetText("compcomp/resin.name", fs, ff, fc, fk));
        if (DetailData* sf = p.FindDetail("compcomp/sf", ts, tf, tc, tk))
            sf->SetValue(p.GetDouble("compcomp/sf", fs, ff, fc, fk));
        for (const char* key : {"step/konz.d", "step/konz.a1", "step/konz.a2", "step/konz.a1.portion", "step/konz.a2.portion"})
            if (DetailData* target = p.FindDetail(key, ts))
                target->SetValue(p.GetDouble(key, fs));
    }

    // The page's hints follow its options: raw water for dilution and rinsing, and the sodium
    // leakage behind the conductivity of a softened and dealkalized water.
    void ShowHints()
    {
        if (ProjectAs<SDProject>()->GetBool("step/dilution.treated", 1))
            ProjectAs<SDProject>()->ClearMessage(SDM_REGENERATION_20);
        else
            ProjectAs<SDProject>()->SetMessage(SDM_REGENERATION_20);
        if (m_hasDealkalization && m_hasSoftening)
            ProjectAs<SDProject>()->SetMessage(SDM_RESINS_5);
        else
            ProjectAs<SDProject>()->ClearMessage(SDM_RESINS_5);
    }

    // The regenerant of a step with its dilutions: progressive regeneration in two dilutions
    // with portions, or one dilution taking the whole regenerant. The project holds the scheme
    // (a step that already follows it keeps every value); the fields take its limits.
    void ApplyRegenerant(Step& s, bool forceDefaults)
    {
        const int n = s.info.stepNo;
        ProjectAs<SDProject>()->ApplyRegenerantDilutions(s.info, forceDefaults);
        const std::string rm = ProjectAs<SDProject>()->GetText("step/rm", n).ToStdString();
        const bool progressive = ProjectAs<SDProject>()->GetBool("step/progressive", n);
        DetailData first = ProjectAs<SDProject>()->GetSetting("konza1.init", rm, "-", s.process.ToStdString());
        if (!first.IsOk())
            first = ProjectAs<SDProject>()->GetSetting("konza1.init", rm);
        const DetailData second = ProjectAs<SDProject>()->GetSetting("konza2.init", rm);
        // Single dilution: the first takes the limits of a diluted regenerant, the unused
        // second accepts its 0.
        SetLimits(s.dilution1, progressive ? first : second);
        if (progressive)
            SetLimits(s.dilution2, second);
        else if (s.dilution2)
            SetFieldLimits(s.dilution2, 0.0, 100.0);
        ShowOptions();
    }

    void SetLimits(VtTextCtrl* field, const DetailData& setting)
    {
        if (field)
            SetFieldLimits(field, setting.IsOk() ? setting.GetMinValue() : 0.0,
                           setting.IsOk() ? setting.GetMaxValue() : 100.0);
    }

    // Which fields take input follows the options chosen.
    void ShowOptions()
    {
        for (Step& s : m_steps)
        {
            const bool progressive = ProjectAs<SDProject>()->GetBool("step/progressive", s.info.stepNo);
            if (s.progressive)
                s.progressive->SetValue(progressive);
            for (VtTextCtrl* f : {s.portion1, s.dilution2})
                if (f)
                    f->Enable(progressive);
            if (s.portion2)
                s.portion2->Enable(progressive);
        }
        if (m_dilutionTreated)
            m_dilutionTreated->SetValue(ProjectAs<SDProject>()->GetBool("step/dilution.treated", 1));
        if (m_backwashTreated)
            m_backwashTreated->SetValue(ProjectAs<SDProject>()->GetBool("step/bwsep.treated", 1));
        if (m_primaryDilutionTreated)
            m_primaryDilutionTreated->SetValue(ProjectAs<SDProject>()->GetBool("step/dilution.primary.treated", 1));
        if (m_conditioning)
            m_conditioning->SetStringSelection(ProjectAs<SDProject>()->GetText("step/rm", SDProject::kConditioningStep));
        if (m_cycleRinse)
            m_cycleRinse->SetValue(ProjectAs<SDProject>()->GetBool("step/cyclerinse", 1));
        ApplyQuantityMode();
    }

    void ApplyQuantityMode()
    {
        const bool manualCapacity = ProjectAs<SDProject>()->GetBool("project/nk.manual.overwrite");
        for (Step& s : m_steps)
            if (s.safety)
                s.safety->Enable(!manualCapacity);
        Step* soft = LeakageStep();
        if (!soft)
            return;
        const bool byConsumption = ProjectAs<SDProject>()->GetBool("step/use.rmb", soft->info.stepNo);
        if (m_useConsumption)
            m_useConsumption->SetValue(byConsumption);
        if (m_useLeakage)
            m_useLeakage->SetValue(!byConsumption);
        if (soft->consumption)
            soft->consumption->Enable(byConsumption);
        if (m_leakage)
            m_leakage->Enable(!byConsumption);
    }

    void OnResin(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), kResin1, kResin2);
        if (!s || s->resin->GetSelection() < 0)
            return;
        const wxString name = s->resin->GetStringSelection();
        const SDProject::SDStepInfo& i = s->info;
        DetailData& resin = ProjectAs<SDProject>()->Detail("compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo);
        if (resin.GetStringValue() == name)
            return;
        Prologue();
        resin.SetValue(name);
        ProjectAs<SDProject>()->Detail("compcomp/sr", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo)
            .SetValue(ProjectAs<SDProject>()->Setting("sr", "-", name.ToStdString()));
        TransferDetailsFromWindow();
        Shown();
    }

    void OnRegenerant(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), kRegenerant1, kRegenerant2);
        if (!s || s->regenerant->GetSelection() < 0)
            return;
        const wxString rm = s->regenerant->GetStringSelection();
        const int n = s->info.stepNo;
        if (ProjectAs<SDProject>()->GetText("step/rm", n) == rm)
            return;
        Prologue();
        // The values that depend on the regenerant start again from its settings.
        for (const char* key : {"step/konz.d", "step/konz.a1", "step/konz.a2", "step/konz.a3", "step/reg.temp"})
            ProjectAs<SDProject>()->Detail(key, n).SetValue(0.0);
        ProjectAs<SDProject>()->Detail(s->dealkalizerDose ? "step/rb.th.init" : "step/rmb", n).SetValue(0.0);
        SDProject::SDStepInfo info = s->info;
        info.regenerant = rm;
        // The step's defaults follow its regenerant's class (a special softener's steps are of
        // their own kind).
        info.kind = s->regClass;
        ProjectAs<SDProject>()->InitRegenerantDefaults(info);
        // The quantity and the concentration as supplied take the new regenerant's limits.
        const std::string name = rm.ToStdString();
        const bool dealk = s->dealkalizerDose;
        const auto quantity = Limits(dealk ? "rmf.init" : ProjectAs<SDProject>()->GetRmbDetailName(SDProject::STEP_SOFTENING), name,
                                     s->process.ToStdString());
        if (s->consumption)
            SetFieldLimits(s->consumption, quantity.first, quantity.second);
        const auto supply = Limits("konzd.init", name);
        if (s->supply)
            SetFieldLimits(s->supply, supply.first, supply.second);
        ApplyRegenerant(*s, false);
        Shown();
    }

    // The first dilution's portion of a step entered: the second dilution takes the rest. The page
    // is taken in and shown again, but not designed: the status tells the later pages to design.
    // The project counts as changed, and the windows around the page hear of it, only where a
    // value changed, the second portion included.
    void OnPortionEnter(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), kPortion1, kPortion2);
        if (!s || !s->portion1 || IsBeingDeleted())
            return;
        // Text that is no number, or a portion outside its limits, is refused as in any field.
        if (!AcceptTypedText(s->portion1))
            return;
        const int n = s->info.stepNo;
        bool changed = TransferDetailsFromWindow();
        if (DetailData* second = ProjectAs<SDProject>()->FindDetail("step/konz.a2.portion", n))
        {
            const double rest = 100.0 - ProjectAs<SDProject>()->GetDouble("step/konz.a1.portion", n);
            changed = changed || second->GetDoubleValue() != rest;
            second->SetValue(rest);
        }
        // The project's own flag tells whether this Enter changed an input; the project window's
        // mark (what Close asks about) follows the change event only.
        GetProject()->SetChanged(changed);
        if (changed)
        {
            GetProject()->ResetStatus(GetPanelProjectStatus());
            DoResetProjectStatus();
            ProjectAs<SDProject>()->ResetMessages(3);
            SendChangeEvent();
        }
        Shown();
    }

    void OnQuantityMode(wxCommandEvent& e)
    {
        Step* soft = LeakageStep();
        if (!soft)
            return;
        const bool byConsumption = e.GetId() == kUseConsumption;
        DetailData& mode = ProjectAs<SDProject>()->Detail("step/use.rmb", soft->info.stepNo);
        if (mode.GetBoolValue() == byConsumption)
            return;
        TransferDetailsFromWindow();
        mode.SetValue(byConsumption);
        Prologue();
        ApplyQuantityMode();
        Shown();
    }

    void OnProgressive(wxCommandEvent& e)
    {
        Step* s = StepOf(e.GetId(), kProgressive1, kProgressive2);
        if (!s)
            return;
        TransferDetailsFromWindow();
        Prologue(true);
        ProjectAs<SDProject>()->Detail("step/progressive", s->info.stepNo).SetValue(e.IsChecked());
        ApplyRegenerant(*s, true);
        Shown();
    }

    void OnDilutionTreated(wxCommandEvent& e)
    {
        TransferDetailsFromWindow();
        Prologue();
        ProjectAs<SDProject>()->Detail("step/dilution.treated", 1).SetValue(e.IsChecked());
        ApplyDependentInputs();
        Shown();
        e.Skip();
    }

    // The neutralisation of the waste water is the plant's, kept with its first step; the event
    // goes on to the window.
    void OnNeutralisation(wxCommandEvent& e)
    {
        Prologue();
        ProjectAs<SDProject>()->Detail("step/neutral", 1).SetValue(e.IsChecked());
        e.Skip();
    }

    // The backwash with treated water of the first step (the page's switch) or of the second;
    // the event goes on to the window.
    void OnBackwashTreated(wxCommandEvent& e)
    {
        e.Skip();
        DetailData* treated =
            ProjectAs<SDProject>()->FindDetail("step/bwsep.treated", e.GetId() == kBackwashTreated2 ? 2 : 1);
        if (!treated)
            return;
        TransferDetailsFromWindow();
        Prologue();
        treated->SetValue(e.IsChecked());
        ApplyDependentInputs();
        Shown();
    }

    // The primary filter's dilution with treated water; the event goes on to the window.
    void OnPrimaryDilutionTreated(wxCommandEvent& e)
    {
        e.Skip();
        TransferDetailsFromWindow();
        Prologue();
        ProjectAs<SDProject>()->Detail("step/dilution.primary.treated", 1).SetValue(e.IsChecked());
        Shown();
    }

    // Another conditioning regenerant: its concentrations as supplied and as applied are proposed
    // from the catalogue, with its limits; the step takes them with the page's next transfer, as
    // if typed.
    void OnConditioningRegenerant(wxCommandEvent&)
    {
        if (!m_conditioning || m_conditioning->GetSelection() < 0)
            return;
        const wxString rm = m_conditioning->GetStringSelection();
        DetailData& current = ProjectAs<SDProject>()->Detail("step/rm", SDProject::kConditioningStep);
        if (current.GetStringValue() == rm)
            return;
        TransferDetailsFromWindow();
        Prologue();
        current.SetValue(rm);
        // Both proposals are the lye's own, whatever process the primary is regenerated by.
        const std::string name = rm.ToStdString();
        const std::tuple<VtTextCtrl*, const char*, DetailData> proposals[] = {
            {m_conditioningSupply, "step/konz.d", ProjectAs<SDProject>()->GetSetting("konzd.init", name)},
            {m_conditioningDilution, "step/konz.a1", ProjectAs<SDProject>()->GetSetting("konza1.init", name)}};
        Shown();
        for (const auto& [field, detail, setting] : proposals)
        {
            if (!field)
                continue;
            SetLimits(field, setting);
            ProposeFieldValue(detail, SDProject::kConditioningStep, setting.IsOk() ? setting.GetDoubleValue() : 0.0);
        }
    }

    // The cycle rinse proposes the fast rinse's default for the new way of rinsing.
    void OnCycleRinse(wxCommandEvent& e)
    {
        TransferDetailsFromWindow();
        Prologue(true);
        const bool cycle = e.IsChecked();
        // Every step of the project rinses alike, also the polisher that shares the primary's
        // column on this page.
        ProjectAs<SDProject>()->Detail("step/cyclerinse", 1).SetValue(cycle);
        if (ProjectAs<SDProject>()->HasTwoSteps())
            ProjectAs<SDProject>()->Detail("step/cyclerinse", 2).SetValue(cycle);
        Shown();
        // The fast-rinse fields show the default for the new way of rinsing; the steps take it
        // with the page's next transfer, as if typed.
        const double fast = ProjectAs<SDProject>()->Setting(cycle ? "bv.fast.cycle.init" : "bv.fast.init");
        for (Step& s : m_steps)
            ProposeFieldValue("step/bv.fast.in", s.info.stepNo, fast);
    }

    SetUpStatus m_setUp{nullptr};
    std::vector<Step> m_steps;
    bool m_twoSteps = false, m_hasDealkalization = false, m_hasSoftening = false, m_counterCurrent = false;
    wxRadioButton *m_useConsumption = nullptr, *m_useLeakage = nullptr;
    VtTextCtrl* m_leakage = nullptr;
    wxCheckBox *m_dilutionTreated = nullptr, *m_backwashTreated = nullptr, *m_cycleRinse = nullptr;
    // A special softener (arrangement "SP"): its conditioning column and its primary's dilution.
    bool m_special = false, m_hasConditioning = false, m_primaryPolisherSame = false;
    static constexpr int kConditioningColumn = 5;
    wxTextCtrl* m_conditioningTitle = nullptr;
    wxChoice* m_conditioning = nullptr;
    VtTextCtrl *m_conditioningSupply = nullptr, *m_conditioningDilution = nullptr;
    wxCheckBox* m_primaryDilutionTreated = nullptr;
    std::vector<std::pair<wxCheckBox*, wxString>> m_checks;
    wxStaticText* m_appliedHeading = nullptr;
    FeedWaterSpecification* m_feedWater = nullptr;
    // The panel the page's controls stand on, inside its scrolled window.
    wxWindow* m_panel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SDRegParmPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDRegParmPanel, wxPanel);

} // namespace

ModulePanelBase* CreateRegenerationParameterPage(SDProject* project, wxWindow* parent)
{
    return new SDRegParmPanel(project, parent);
}

} // namespace iex::sd
