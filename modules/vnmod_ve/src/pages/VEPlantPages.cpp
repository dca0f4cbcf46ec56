// "Plant parameter": the line's flows and cycle, the loads and capacities of every resin.
#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>
#include "VEPages.h"
#include "VEDimensioningPageModule.h"
#include "VEPlantFields.h"
#include "VEPlantGrid.h"
#include "VEShownTextBinding.h"

#include <vncore/KeptMasterCatalogue.h>
#include <vngui/controls/Validator.h>
#include <vngui/detail/TransferDetail.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/Settings.h>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/scopeguard.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace iex::ve
{

using namespace dimensioning;

namespace
{

// ---- Plant parameter ------------------------------------------------------------------------

class VEPlantPanel : public PlantGridPage
{
public:
    // Unattached, for creation by class name: no project and no window.
    VEPlantPanel() : PlantGridPage(DimensioningPageModule()), m_setUp(nullptr) {}
    VE_DECLARE_PAGE_CLASS(VEPlantPanel);

    VEPlantPanel(VEBaseProject* project, wxWindow* parent)
        : PlantGridPage(project, parent, 4, DimensioningPageModule(), VEG_PLANT), m_setUp(project)
    {
        m_servesCheck = IsCheckProject(project);
        // The figures the page shows stand framed, to the right, its texts framed too; the
        // check's entries are typed from the left.
        m_style.shownFieldStyle = wxTE_RICH2 | wxBORDER_STATIC;
        m_style.textCellStyle = wxBORDER_STATIC;
        if (m_servesCheck)
            m_style.inputAlignment = 0;
        // What the page's own controls send stops at the page: it handles them itself and tells
        // its parent of changes and messages directly.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        Create();
        Bind(wxEVT_CHECKBOX, &VEPlantPanel::OnCalculateDiameter, this, 10520);
        // A new line's plant is dimensioned whenever the page opens, so that it never shows the
        // results of an earlier run after an edit elsewhere that ran no design.
        if (!project->RatesInstalledLine())
        {
            Recalculate();
            Refresh();
        }
        // The plant has been dimensioned on this page.
        if (DetailData* checked = project->FindDetail("project/ds.check"))
            checked->SetValue(true);
        if (ProjectAs<VEBaseProject>()->TakeSafetyFactorNote())
            gui_utils::ShowMessage(wxGetTranslation("One or more safety factors have been recalculated to correct "
                                                    "the volume ratio between weak and strong resins"),
                                   wxGetTranslation("Warning"), wxOK | wxICON_EXCLAMATION, this);
    }

protected:
    // The page framework sets the status back on opening and with every entry; what the data
    // were set up for stays.
    void DoResetProjectStatus() override
    {
        DetailPage::DoResetProjectStatus();
        m_setUp.Keep();
    }

    // One grid: row labels, units, then a column per step of the line (cation, anion and the
    // polisher where there is one), each step's cell holding the fields of its weak and its
    // strong resin side by side.
    void DoCreateControls() override
    {
        auto* project = ProjectAs<VEBaseProject>();
        // An installed line is rated: its cycle follows from the resin volumes entered here.
        const bool rating = project->RatesInstalledLine();
        const bool polisher = project->HasPolisher();
        const bool ms = project->IsMsProcess();
        // Every field of the step columns is as wide as the longest resin name the line shows,
        // at least 110 pixels.
        m_columnWidth = ColumnWidth();
        m_textWidth = m_columnWidth;
        m_check = rating;
        // The fields are bound once the grid stands, in the order of BindingRank.
        m_holdBindings = true;
        // The check reads its start compartment count before any control exists (the bed-depth
        // range with the other limits, UpdateValidatorLimits): a catalogue without it is named on
        // the page from the start.
        if (m_check)
        {
            m_compartmentCountStart =
                Settings::GetSetting(project->GetModuleType(), "compartmentcount.init", "-", "-", "-");
            if (!m_compartmentCountStart.IsOk())
                NoteMissingSetting("compartmentcount.init");
        }

        auto* top = new wxBoxSizer(wxVERTICAL);
        // The grid scrolls within a sunken frame, on a panel of its own, with the page's messages
        // below the frame.
        wxBoxSizer* gridHolder = top;
        {
            wxPanel* inner = NewScrolledFrame(m_scroll);
            top->Add(m_scroll, 1, wxEXPAND, FromDIP(3));
            gridHolder = new wxBoxSizer(wxVERTICAL);
            inner->SetSizer(gridHolder);
            m_host = inner;
        }
        m_grid = new wxFlexGridSizer(0, polisher ? 8 : 6, 0, 0);
        HeaderRow();
        ProcessRow();
        TextRow("Component", "compcomp/resin.type");
        TextRow("Resin type", "compcomp/resin.name", true);
        // An installed line's resin volumes are entered on its resins page; here they are shown
        // beside what the rating makes of them.
        // The volumes' fields keep a border below them too, and the label's second line stands
        // on a border below.
        WithBorders(kTopSides, kFieldSides | wxBOTTOM, [&] {
            FieldRow("Active resin volume (as delivered)", "l", [&](int p, wxSizer* cell) {
                Field(cell, p, "compcomp/vol.total", Level::Component, false, Fixed, 0, kBelow);
            });
        });
        WithBorders(wxLEFT | wxRIGHT | wxBOTTOM, kFieldSides, [&] { CaptionRow("(without cover layer resin)"); });
        FieldRow("Ionic load", "meq/l",
                 [&](int p, wxSizer* cell) { Field(cell, p, "compcomp/ia", Level::Component, false, Significant, 3, kBelow); });
        FieldRow("Ionic load per cycle", "eq",
                 [&](int p, wxSizer* cell) { Field(cell, p, "compcomp/il", Level::Component, false, Fixed, 0, kBelow); });
        FieldRow("Installed capacity", "eq",
                 [&](int p, wxSizer* cell) { Field(cell, p, "compcomp/ik", Level::Component, false, Fixed, 0, kBelow); });
        // The operating capacities: calculated, or typed under manual input (then kept as the
        // resin's manual capacity). The fields report Enter from the start; they take it only
        // while manual input is on (EnableInputs).
        const RowCheck manual{"Manual input", "project/nk.manual.overwrite", 10514, &m_manual};
        m_shownFieldsReportEnter = true;
        FieldRow("Operating capacity", "eq/l", [&](int p, wxSizer* cell) {
            if (VtTextCtrl* nk = Field(cell, p, "compcomp/nk", Level::Component, false, Significant, 3, kBelow))
                nk->SetId(kFirstCapacityId + p);
        }, &manual);
        m_shownFieldsReportEnter = false;
        RegenerationRows(rating);
        FieldRow("Specific flow rate", "BV/h", [&](int p, wxSizer* cell) {
            Field(cell, p, "compcomp/svb", Level::Component, false, Fixed, 2, Validator::MaxCheck);
        });
        // The silica and organic figures of the anion step, in its column.
        // On the check's grid the silica figures stand to the right of the anion column, under
        // its strong-base resin.
        WithFieldsInGrid(m_check ? 2 : 0, [&] {
            m_silicaUnit = AnionRow("Specific silica load", POS_SBA, "compcomp/sio2spec", Significant, 6,
                                    Validator::MaxCheck);
            AnionRow("g NaOH / g SiO2", POS_SBA, "compcomp/rmbsio2spec", Significant, 6, kBelow, "[-]", false);
        });
        // The organic load is judged on the resin that takes it first: the weak-base resin where
        // the line has one.
        // The organic and fouling rows keep a border all round, their fields too. On the check's
        // grid the organic load stands a little in from its cell's edge (under the weak-base resin
        // where the step has both resins, else at the column's right), the fouling index in the
        // grid itself to the right of the column.
        WithBorders(wxALL, wxALL, [&] {
            m_insetAnionCell = m_check;
            m_organicUnit = AnionRow("Specific organic load", OrganicPosition(), "compcomp/tocspec", Significant, 6,
                                     Validator::MaxCheck);
            m_insetAnionCell = false;
            WithFieldsInGrid(m_check ? 2 : 0, [&] {
                AnionRow("Fouling index", POS_SBA, "compcomp/fouling.index", Significant, 6, Validator::MaxCheck, "");
            });
        });

        // The filter inputs are held to the catalogue's ranges from the start; UpdateValidatorLimits
        // reads them again whenever the units change. A typed count, diameter or thickness
        // outside its range is taken as the limit it passes.
        const SettingLimits diameter = CatalogueRange(ReadSetting("d.limit"));
        const SettingLimits wall = CatalogueRange(ReadSetting("ds.limit"));
        const SettingLimits lining = CatalogueRange(ReadSetting("ds.gum.init"));
        const int typedToLimit = Validator::MinCheck | Validator::MaxCheck | Validator::ClampTyped;
        // An installed line's strong-acid filter shows its measured geometry to six significant
        // digits, as it was entered; the other filters in the design's formats.
        auto geometry = [rating](int p, VtTextCtrlFormat format, int precision) {
            return rating && p == POS_SAC ? std::pair{Significant, 6} : std::pair{format, precision};
        };
        FilterRow("Filters per component", "", [&](int p, wxSizer* cell) {
            Field(cell, p, "filter/count", Level::Filter, true, Fixed, 0, typedToLimit, 1.0, 20.0);
        });
        FilterRow(
            "Compartments per filter", "",
            [&](int p, wxSizer* cell) {
                Field(cell, p, "compartment/count", Level::Compartment, true, Fixed, 0, typedToLimit, 1.0, 20.0);
            },
            true);
        const RowCheck calculate{"Calculate diameter", "project/calculate.diameter", 10520, &m_calculateDiameter};
        FilterRow("Filter diameter", "mm", [&](int p, wxSizer* cell) {
            const auto [format, precision] = geometry(p, Fixed, 0);
            if (VtTextCtrl* d = Field(cell, p, "filter/d", Level::Filter, true, format, precision, typedToLimit,
                                      diameter.minimum, diameter.maximum))
                d->SetId(DiameterId(p, rating));
        }, false, rating ? nullptr : &calculate); // an installed line's vessels have their diameters
        FilterRow("Wall thickness", "mm", [&](int p, wxSizer* cell) {
            const auto [format, precision] = geometry(p, Significant, 2);
            Field(cell, p, "filter/ds", Level::Filter, true, format, precision, typedToLimit, wall.minimum,
                  wall.maximum);
        });
        FilterRow("Thickness of rubber lining", "mm", [&](int p, wxSizer* cell) {
            const auto [format, precision] = geometry(p, Significant, 2);
            Field(cell, p, "filter/ds.gum", Level::Filter, true, format, precision, typedToLimit, lining.minimum,
                  lining.maximum);
        });
        FilterRow("Cross flow velocity", "m/h", [&](int p, wxSizer* cell) {
            Field(cell, p, "filter/v", Level::Filter, false, Fixed, 2, Validator::MinCheck | Validator::MaxCheck);
        });
        // The per-compartment rows are built for every position: a lift bed's lower chamber
        // stands under the weak resin's place also without a weak resin (InCompartmentRow).
        FieldRow("Resin volume (delivered) / compart.", "l", [&](int p, wxSizer* cell) {
            if (InCompartmentRow(p, false))
                Field(cell, p, "compcomp/vol.deliver", Level::Component, false, Fixed, 0, kBelow);
        }, nullptr, true);
        WithBorders(wxALL, kFieldSides | wxBOTTOM, [&] {
            m_bedDepthLabel = FieldRow("Max. bed depth", "mm", [&](int p, wxSizer* cell) {
                if (InCompartmentRow(p, true))
                    Field(cell, p, "compartment/sh.max", Level::Compartment, false, Fixed, 0,
                          Validator::MinCheck | Validator::MaxCheck);
            }, nullptr, true, BedDepthText(*ProjectAs<VEBaseProject>()));
        });
        TotalsRows(rating);
        // Bound after the page's own Enter handler, so that it runs first: the dimensioning it
        // starts knows that the flow or the cycle was entered.
        for (VtTextCtrl* field : m_flowOrCycle)
            if (field)
                field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
                    m_flowOrCycleEntered = true;
                    event.Skip();
                });
        FieldRow("Pressure loss", "kPa", [&](int p, wxSizer* cell) {
            if (InCompartmentRow(p, false))
                PressureLoss(cell, p);
        }, nullptr, true);
        BindHeldInRankOrder([this](const wxString& detail, int position) { return BindingRank(detail, position); });
        // Long labels break into lines rather than widen the page.
        WrapLabels(m_grid, kLabelWidth);
        WrapChecks();
        gridHolder->Add(m_grid, 0, wxALL, FromDIP(3));
        AddMessageArea(this, top);
        SetSizer(top);
        FitScrolledGrid();
        // The anion filter of a multistep vessel has its three chambers.
        if (ms && HasPosition(POS_SBA))
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(POS_SBA, Level::Compartment, s, f, c, k);
            if (DetailData* count = Find("compartment/count", s, f, c))
                count->SetValue(3L);
        }
        ApplyCountRanges();
        UpdateValidatorLimits();
        ShowProcesses();
        ShowCompositeUnits();
        m_manualShown = project->GetBool("project/nk.manual.overwrite");
        // Without manual input no capacity of an earlier manual entry is kept.
        if (!m_manualShown)
            ClearManualCapacities();
    }

    // The limits come from the catalogue each time the units change: the settings are in ISO
    // units and the fields show the project's.
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        UpdateValidatorLimits();
        ShowCompositeUnits();
        FitScrolledGrid();
    }

    void DoLocalize() override
    {
        DetailPage::DoLocalize();
        ShowProcesses();
        WrapChecks();
        FitScrolledGrid();
    }

    void DoTransferDetailsToWindows() override
    {
        // Every Enter ends here: one in the flow or the cycle that changed nothing dimensioned
        // nothing, and the next dimensioning is not one from the flow or the cycle.
        m_flowOrCycleEntered = false;
        DetailPage::DoTransferDetailsToWindows();
        EnableInputs();
    }

    // Manual capacities replace the calculated ones with their own margin: switching them on
    // sets the safety factors to 1; switching them off forgets the entered capacities and leaves
    // the factors as they are (the engineer gives the margin back on the resins page).
    void DoUpdateValues() override
    {
        const bool manual = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
        if (manual != m_manualShown)
        {
            for (int p : manual ? Positions() : std::vector<int>{})
            {
                int s = -1, f = -1, c = -1, k = -1;
                IndicesOf(p, Level::Component, s, f, c, k);
                // An installed line's rating reads the factor its resins page edits.
                if (DetailData* factor = Find(ProjectAs<VEBaseProject>()->RatesInstalledLine() ? "compcomp/sf.init"
                                                                                              : "compcomp/sf",
                                              s, f, c, k))
                    factor->SetValue(1.0);
            }
            if (!manual)
                ClearManualCapacities();
            m_manualShown = manual;
        }
        DetailPage::DoUpdateValues();
    }

    // A new line's plant is dimensioned with the first-time defaults when the project is opened
    // for the first time, and anew from the flow or the cycle time after either was entered; an
    // installed line is rated as its project does.
    void RunCalculation() override
    {
        auto* project = ProjectAs<VEBaseProject>();
        if (project->RatesInstalledLine())
        {
            // A rating after a new vessel or flow may take a moment: the cursor says so.
            wxBusyCursor busy;
            DetailPage::RunCalculation();
            return;
        }
        const bool initialise = m_dimensioned ? m_flowOrCycleEntered : m_firstOpening;
        // A dimensioning an entry starts (a changed field, "Manual input") may take a moment:
        // the cursor says so. Opening the page, "Calculate diameter" and a typed manual capacity
        // dimension without it.
        std::optional<wxBusyCursor> busy;
        if (m_dimensioned && !m_quietDimensioning)
            busy.emplace();
        m_flowOrCycleEntered = false;
        m_dimensioned = true;
        project->SetPreCalculateConfigOptions();
        project->PlantDimension(initialise);
    }

private:
    SetUpStatus m_setUp;
    static constexpr int kBelow = Validator::MinCheck;
    // Window ids of the operating-capacity fields: this one for the weak-acid resin, then one
    // per position.
    static constexpr int kFirstCapacityId = 10515;
    // Widths (device-independent pixels): the narrowest field of a step column, the row labels'
    // column (longer labels break into lines, so that a line without a polisher fits beside the
    // project tree), the overrun fields (three in a cell of two fields, narrow, "100.00" whole).
    static constexpr int kFieldWidth = 110;
    static constexpr int kLabelWidth = 104;
    static constexpr int kOverrunWidth = 50;

    // The scrolled frame of an installed line's grid scrolls over the grid as it now stands
    // (labels and units change their widths with the language and the units).
    void FitScrolledGrid()
    {
        if (!m_scroll)
            return;
        m_scroll->Layout();
        m_scroll->FitInside();
    }

    int ColumnWidth()
    {
        int width = FromDIP(kFieldWidth);
        auto* measure = new wxTextCtrl(this, wxID_ANY, wxString());
        for (int p : Positions())
        {
            const wxString name = ResinOf(p);
            // The name's text field shows it on one line (see AddTextCell).
            if (name != "-")
                width = std::max({width, measure->GetSizeFromTextSize(measure->GetTextExtent(name)).x,
                                  GetTextExtent(name).x + FromDIP(36) + 1});
        }
        measure->Destroy();
        return width;
    }

    // The switches after the last step: each breaks its text at its last space.
    void WrapChecks()
    {
        for (wxCheckBox* check : {m_manual, m_calculateDiameter})
        {
            if (!check)
                continue;
            wxString label = check->GetLabel();
            label.Replace("\n", " ");
            const int space = label.Find(' ', true);
            check->SetLabel(space == wxNOT_FOUND ? label : label.Left(space) + "\n" + label.Mid(space + 1));
        }
    }

    // A row with a field per resin the line has (every position where `everyPosition`: the
    // row's own rule then says which), with its switch where it has one.
    wxStaticText* FieldRow(const wxString& label, const wxString& unit,
                           const std::function<void(int position, wxSizer* cell)>& fill,
                           const RowCheck* check = nullptr, bool everyPosition = false, const wxString& shown = {})
    {
        wxStaticText* text = BeginGridRow(label, unit, shown);
        StepCells([&](int column, wxSizer* cell) {
            for (int p : ColumnPositions(column))
                if (everyPosition || HasPosition(p))
                    fill(p, cell);
        });
        EndGridRow(check);
        return text;
    }

    // A row of the filters: a side's weak-resin field only where it has a filter of its own
    // (or, for the compartment counts, a compartment of its own beside the strong resin's), no
    // cation or polisher filters in a multistep vessel.
    void FilterRow(const wxString& label, const wxString& unit,
                   const std::function<void(int position, wxSizer* cell)>& fill, bool compartments = false,
                   const RowCheck* check = nullptr)
    {
        auto* project = ProjectAs<VEBaseProject>();
        const bool ms = project->IsMsProcess();
        BeginGridRow(label, unit);
        StepCells([&](int column, wxSizer* cell) {
            if (column == 2)
            {
                if (!ms && HasPosition(POS_POLISHER))
                    fill(POS_POLISHER, cell);
                return;
            }
            if (column == 0 && ms)
                return;
            const int weak = column == 0 ? POS_WAC : POS_WBA, strong = column == 0 ? POS_SAC : POS_SBA;
            const bool twoFilters = column == 0 ? project->IsTwoFilterC() : project->IsTwoFilterA();
            const bool layered = column == 0 ? project->IsLayeredC() : project->IsLayeredA();
            const bool ownCompartment = HasPosition(weak) && HasPosition(strong) && !layered;
            const bool weakField = HasPosition(weak) && (twoFilters || (compartments && ownCompartment));
            if (weakField)
                fill(weak, cell);
            // The strong resin's filter is the side's filter; a side of a weak resin alone has
            // it under that resin.
            if (HasPosition(strong))
                fill(strong, cell);
            else if (HasPosition(weak) && !weakField)
                fill(weak, cell);
        });
        EndGridRow(check);
    }

    // One field of the anion step (its silica and organic figures); the unit is a text of its
    // own ("" none, null the one the page composes, which it returns).
    // The window id of a position's diameter field. An installed line numbers each side's
    // fields first and second, the only one of a side counting as its second.
    int DiameterId(int p, bool rating)
    {
        if (p == POS_POLISHER)
            return 10513;
        if (!rating)
            return 10505 + p;
        const bool cation = p <= POS_SAC;
        auto* project = ProjectAs<VEBaseProject>();
        const bool twoFilters = cation ? project->IsTwoFilterC() : project->IsTwoFilterA();
        const int first = cation ? 10505 : 10507;
        return twoFilters && (p == POS_WAC || p == POS_WBA) ? first : first + 1;
    }

    wxStaticText* AnionRow(const wxString& label, int position, const wxString& detail, VtTextCtrlFormat format,
                           int precision, int flags, const char* unit = nullptr, bool translated = true)
    {
        RowLabel(label, translated);
        wxStaticText* composed = nullptr;
        if (!unit)
        {
            composed = new wxStaticText(m_host, wxID_STATIC, wxString());
            m_grid->Add(composed, 0, CellSides() | wxALIGN_CENTER_VERTICAL, FromDIP(3));
        }
        else if (*unit)
            m_grid->Add(new wxStaticText(m_host, wxID_STATIC, unit), 0, CellSides() | wxALIGN_CENTER_VERTICAL, FromDIP(3));
        else
            EmptyCell();
        // Every line shows the row's figure: a step of one anion resin has it at that resin, which
        // both of the step's places name.
        StepCells([&](int column, wxSizer* cell) {
            if (column != 1)
                return;
            // Under its own resin where the anion step has two: the strong-base resin's on the
            // right (past the weak-base field and its border).
            if (position == POS_SBA && HasPosition(POS_WBA) && HasPosition(POS_SBA) && !(m_singleInGrid & 2))
                cell->AddSpacer(m_columnWidth + (m_check ? FromDIP(3) : 4));
            Field(cell, position, detail, Level::Component, false, format, precision, flags);
        });
        EndGridRow();
        return composed;
    }

    void ShowCompositeUnits()
    {
        const std::string system = GetCurrentDisplayUnitSystem();
        const wxString gl = wxString::FromUTF8(UnitSystemManager::GetUnit("g/l", system, false));
        auto compose = [&](wxStaticText* label, int position) {
            if (!label)
                return;
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(position, Level::Component, s, f, c, k);
            const DetailData* type = s < 0 ? nullptr : Find("compcomp/resin.type", s, f, c, k);
            label->SetLabel("[" + gl + (type ? " " + type->GetStringValue() : wxString()) + "]");
        };
        compose(m_silicaUnit, POS_SBA);
        compose(m_organicUnit, OrganicPosition());
    }

    int OrganicPosition() const { return ProjectAs<VEBaseProject>()->HasWBA() ? POS_WBA : POS_SBA; }

    // The order the page binds its fields in: the switches and the pressure losses as
    // the grid is built; then resin by resin, each with its filter, then its figures (a side's
    // compound rows after its weak resin's), the polisher with its cycle and capacity; the anion
    // step's silica and organic figures; last the line's flow, cycle and capacity.
    int BindingRank(const wxString& detail, int position) const
    {
        static const std::set<wxString> filterRows = {"filter/count", "compartment/count", "filter/d",
                                                      "filter/ds",    "filter/ds.gum",     "filter/v"};
        static const std::set<wxString> compoundRows = {"stepcomp/overrun.init", "compcomp/overrun", "step/rmb",
                                                        "step/rb.th.init", "step/rb.th"};
        static const std::set<wxString> anionRows = {"compcomp/sio2spec", "compcomp/rmbsio2spec", "compcomp/tocspec",
                                                     "compcomp/fouling.index"};
        if (detail == "project/nk.manual.overwrite" || detail == "project/calculate.diameter")
            return 0;
        if (detail == "filter/dpmax" || detail == "compartment/dpmax")
            return 1;
        if (anionRows.count(detail))
            return 100;
        if (position < 0)
            return 110;
        const auto resin = [](int p, int part) { return 10 + 10 * p + part; };
        if (compoundRows.count(detail))
            return resin(position == POS_SAC || position == POS_SBA ? position - 1 : position, 2);
        if (filterRows.count(detail))
        {
            // A side of a weak resin alone has its filter where the strong resin's stands.
            const bool alone = (position == POS_WAC && !HasPosition(POS_SAC)) ||
                               (position == POS_WBA && !HasPosition(POS_SBA));
            return resin(alone ? position + 1 : position, 0);
        }
        if (position == POS_POLISHER && (detail == "step/lz" || detail == "step/wbrutto"))
            return resin(position, 3);
        return resin(position, 1);
    }

    // A number field of a position in a step cell, as wide as the column (or narrow, `width`). A detail
    // a cell before already shows (two resins in one filter) is not shown twice, and a position
    // the line lacks leaves its cell empty where the project has no detail for it.
    VtTextCtrl* Field(wxSizer* cell, int position, const wxString& detail, Level level, bool input,
                      VtTextCtrlFormat format, int precision, int flags, double isoMin = 0.0, double isoMax = 999999.0,
                      int width = 0)
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(position, level, s, f, c, k);
        const DetailData* d = s < 0 ? nullptr : Find(detail, s, f, c, k);
        if (d && !m_bound.insert(d).second)
            return nullptr;
        if (!d && !HasPosition(position))
            return nullptr;
        VtTextCtrl* field =
            AddCell(m_host, cell, detail, s, f, c, k, input, precision, isoMin, isoMax, position, flags, format);
        if (field && width > 0)
            MakeNarrow(field, width);
        else if (field)
            field->SetMinSize(wxSize(m_columnWidth, -1));
        return field;
    }

    // A field of the plant as a whole (project details) or of a step, not of one resin.
    // `position`: the resin position whose step it is (-1: the plant's).
    VtTextCtrl* PlantField(wxSizer* cell, const wxString& detail, int step, bool input, VtTextCtrlFormat format,
                           int precision, int flags, int position = -1)
    {
        VtTextCtrl* field =
            AddCell(m_host, cell, detail, step, -1, -1, -1, input, precision, 0.0, 999999.0, position, flags, format);
        if (field)
            field->SetMinSize(wxSize(m_columnWidth, -1));
        return field;
    }

    void HeaderRow()
    {
        RowLabel("Step");
        EmptyCell();
        static const char* titles[] = {"Cation step", "Anion step", "Polisher step"};
        for (int column = 0; column < StepColumns(); ++column)
        {
            if (column > 0)
                Gap(column);
            wxStaticText* title = AddBoldText(m_host, m_grid, wxGetTranslation(titles[column]), m_style.labelId,
                                              wxALIGN_CENTER, m_style.labelAlignment);
            AddTranslated(title, titles[column]);
            if (wxSizerItem* item = m_check ? m_grid->GetItem(title) : nullptr)
                item->SetFlag(CellSides() | wxALIGN_CENTER);
        }
        EndGridRow();
    }

    // The process of each step, as the catalogue describes it, over the width of its column.
    void ProcessRow()
    {
        BeginGridRow("Process", "");
        for (int column = 0; column < StepColumns(); ++column)
        {
            if (column > 0)
                Gap(column);
            auto* process = new wxTextCtrl(m_host, wxID_ANY, wxString(), wxDefaultPosition, wxSize(m_columnWidth, -1),
                                           wxTE_READONLY | wxBORDER_STATIC | wxTE_MULTILINE | wxTE_NO_VSCROLL |
                                               wxTE_BESTWRAP);
            process->SetName("process");
            process->SetBackgroundColour(vt_colours::ReadOnly());
            m_processes.emplace_back(process, ColumnPositions(column).back());
            if (!m_check)
                m_grid->Add(process, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
            else if (column == 2)
                m_grid->Add(process, 0, wxEXPAND | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, FromDIP(3));
            else
            {
                // The cation and anion descriptions fill their step's cell within a box, on a
                // border to their left and above like the step's fields.
                auto* cell = new wxBoxSizer(wxHORIZONTAL);
                cell->Add(process, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP, FromDIP(3));
                m_grid->Add(cell, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(3));
            }
        }
        EndGridRow();
    }

    // Read-only texts of the resins (kind and product). A product name longer than its field
    // wraps within it.
    void TextRow(const wxString& label, const wxString& detail, bool names = false)
    {
        FieldRow(label, "", [&](int p, wxSizer* cell) {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Component, s, f, c, k);
            const wxString name = names ? ResinOf(p) : wxString();
            wxTextCtrl* text = AddTextCell(m_host, cell, detail, s, f, c, k, name == "-" ? wxString() : name);
            // The text also takes its place among the bindings.
            if (const DetailData* d = s < 0 ? nullptr : Find(detail, s, f, c, k))
                Register(std::make_unique<ShownTextBinding>(text, d), detail, p, false);
        });
    }

    void CaptionRow(const wxString& caption)
    {
        RowLabel(caption);
        EmptyCell();
        for (int column = 0; column < StepColumns(); ++column)
        {
            if (column > 0)
                Gap(column);
            EmptyCell();
        }
        Gap(-1);
    }

    // The per-compartment rows: a lift bed without a weak resin shows its lower chamber under
    // the weak resin's place; the bed depth of a layered bed stands under its weak resin only.
    bool InCompartmentRow(int p, bool bedDepth) const
    {
        auto* project = ProjectAs<VEBaseProject>();
        switch (p)
        {
        case POS_WAC: return project->HasWAC() || project->GetProcessC() == "LB";
        case POS_SAC: return project->HasSAC() && !(bedDepth && project->IsLayeredC());
        case POS_WBA: return project->HasWBA() || project->GetProcessA() == "LB";
        case POS_SBA: return project->HasSBA() && !(bedDepth && project->IsLayeredA());
        default: return project->HasPolisher();
        }
    }

    // The pressure loss of the filter where the side has a filter per resin (and of the polisher
    // outside a multistep vessel), else that of the resin's compartment.
    void PressureLoss(wxSizer* cell, int p)
    {
        auto* project = ProjectAs<VEBaseProject>();
        const bool ownFilter = p <= POS_SAC   ? project->IsTwoFilterC()
                               : p <= POS_SBA ? project->IsTwoFilterA()
                                              : !project->IsMsProcess();
        Field(cell, p, ownFilter ? "filter/dpmax" : "compartment/dpmax", ownFilter ? Level::Filter : Level::Compartment,
              false, Fixed, 2, kBelow);
    }

    // The regeneration of a compound step (weak and strong resin regenerated in series): the
    // overrun of the weak resin and the regenerant amount, then the regenerant ratio. A new line
    // takes the initial overrun and ratio here: a typed overrun outside its range, and an anion
    // ratio, are taken as the limit they pass; a cation ratio outside the regenerant's range is
    // taken as typed and marked (a deliberate over-regeneration). The anion's actual ratio is
    // shown within the regenerant's range. An installed line shows what its rating found.
    void RegenerationRows(bool rating)
    {
        auto* project = ProjectAs<VEBaseProject>();
        const bool compound[] = {project->HasWAC() && project->HasSAC(), project->HasWBA() && project->HasSBA()};
        if (!compound[0] && !compound[1])
            return;
        const int typedToLimit = Validator::MinCheck | Validator::MaxCheck | Validator::ClampTyped;
        const int both = Validator::MinCheck | Validator::MaxCheck;
        // An installed line's overrun is a plain percentage: its unit is a text of its own.
        BeginGridRow(rating ? "Overrun" : "Overrun initial/actual", rating ? "[%]" : "%");
        // On the check's grid the cation's overrun cell is centred in its column, the anion's
        // centred vertically only; its two halves share the cell, their fields fill them.
        m_cellAlign[1] = wxALIGN_CENTER_VERTICAL;
        StepCells([&](int column, wxSizer* cell) {
            if (column == 2 || !compound[column])
                return;
            const int weak = ColumnPositions(column).front(), strong = ColumnPositions(column).back();
            auto* overrun = new wxBoxSizer(wxHORIZONTAL);
            auto* amount = new wxBoxSizer(wxHORIZONTAL);
            // Three figures where the other rows have two: narrower fields.
            if (!rating)
                Field(overrun, weak, "stepcomp/overrun.init", Level::StepComponent, true, Fixed, 2, typedToLimit, 0.0,
                      999999.0, kOverrunWidth);
            Field(overrun, weak, "compcomp/overrun", Level::Component, false, Fixed, 2, kBelow, 0.0, 999999.0,
                  rating ? 0 : kOverrunWidth);
            Field(amount, strong, "step/rmb", Level::Step, false, Fixed, 2, both, 0.0, 999999.0, 55);
            AddUnitLabel(m_host, amount, "g/l");
            if (rating)
                for (wxSizer* half : {overrun, amount})
                    for (wxSizerItem* part : half->GetChildren())
                        if (wxDynamicCast(part->GetWindow(), wxTextCtrl))
                            part->SetProportion(1);
            const int halfAlign = rating && column == 0 ? wxALIGN_CENTER : wxALIGN_CENTER_VERTICAL;
            cell->Add(overrun, 1, halfAlign);
            cell->Add(amount, 1, halfAlign);
        });
        m_cellAlign[1] = wxALIGN_CENTER;
        EndGridRow();
        BeginGridRow(rating ? "Spec. consumption" : "Spec. consumption initial/actual", "[% Th.]");
        // On the check's grid the ratio stands at the right of its cell.
        m_cellAlign[0] = m_cellAlign[1] = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT;
        StepCells([&](int column, wxSizer* cell) {
            if (column == 2 || !compound[column])
                return;
            const int strong = ColumnPositions(column).back();
            if (!rating)
                Field(cell, strong, "step/rb.th.init", Level::Step, true, Fixed, 2,
                      column == 0 ? both | Validator::MarkTyped : typedToLimit);
            Field(cell, strong, "step/rb.th", Level::Step, false, Fixed, 2,
                  column == 1 && !rating ? both | Validator::Clamp : both);
        });
        m_cellAlign[0] = m_cellAlign[1] = wxALIGN_CENTER;
        EndGridRow();
    }

    // The line's flow, cycle and capacity in the anion column, the polisher's own cycle and
    // capacity in its column; an installed line shows each step's cycle and capacity. The flow
    // and the cycle time are what the plant is dimensioned for (a typed negative one is taken as
    // 0, which leaves the plant without a design until a flow and a cycle are given); the gross
    // capacity follows from them.
    void TotalsRows(bool rating)
    {
        auto stepOf = [this](int column) {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(ColumnPositions(column).back(), Level::Step, s, f, c, k);
            return s;
        };
        const int fromZero = Validator::MinCheck | Validator::ClampTyped;
        // On the check's grid the flow and the cation and anion cycles stand in the grid itself,
        // to the right of their columns; the polisher's in its cell.
        WithFieldsInGrid(m_check ? 3 : 0, [&] {
            BeginGridRow("Gross flow rate", "m3/h");
            StepCells([&](int column, wxSizer* cell) {
                if (column == 1)
                    m_flowOrCycle.push_back(PlantField(cell, "project/qbrutto", -1, true, Significant, 6, fromZero));
            });
            EndGridRow();
            BeginGridRow("Cycle time", "h");
            StepCells([&](int column, wxSizer* cell) {
                if (rating && column == 2)
                {
                    // An installed polisher's cycle is shown, never typed; a negative one is shown
                    // as 0 and taken back as 0 with the page's next entry, which then rates the line.
                    m_bindShownFields = true;
                    PlantField(cell, "step/lz", stepOf(column), false, Fixed, 2, kBelow | Validator::Clamp,
                               POS_POLISHER);
                    m_bindShownFields = false;
                }
                else if (rating)
                    PlantField(cell, "step/lz", stepOf(column), false, Fixed, 2, kBelow);
                else if (column == 1)
                {
                    // The line's cycle time stands sunken among the entries.
                    const long plain = m_style.numberFieldStyle;
                    m_style.numberFieldStyle = plain | wxBORDER_SUNKEN;
                    m_flowOrCycle.push_back(
                        PlantField(cell, "project/lz", -1, true, Fixed, 2, fromZero | Validator::TrimZeros));
                    m_style.numberFieldStyle = plain;
                }
                else if (column == 2)
                    PlantField(cell, "step/lz", stepOf(column), true, Fixed, 2, fromZero, POS_POLISHER);
            });
            EndGridRow();
        });
        // The capacities keep a border all round; on the check's grid the cation and anion ones
        // stand in the grid itself, to the right of their columns.
        WithBorders(wxALL, wxALL, [&] {
            WithFieldsInGrid(m_check ? 3 : 0, [&] {
                BeginGridRow("Gross capacity", "m3");
                StepCells([&](int column, wxSizer* cell) {
                    if (rating || column == 2)
                        PlantField(cell, "step/wbrutto", stepOf(column), false, Fixed, 3, kBelow,
                                   column == 2 ? POS_POLISHER : -1);
                    else if (column == 1)
                        PlantField(cell, "project/wbrutto", -1, false, Fixed, 3, kBelow);
                });
                EndGridRow();
            });
        });
    }

    void ShowProcesses()
    {
        for (auto& [field, p] : m_processes)
        {
            const std::string code = ProcessOf(*ProjectAs<VEBaseProject>(), p).utf8_string();
            // The module catalogue's description, translated; a process it does not describe
            // shows none.
            const std::string text =
                KeptMasterCatalogue::GetProcessDescription(ProjectAs<VEBaseProject>()->GetModuleType(), code);
            const wxString shown = text.empty() ? wxString() : wxGetTranslation(wxString::FromUTF8(text));
            field->ChangeValue(shown);
            // A description longer than its column wraps onto up to three lines.
            if (field->HasFlag(wxTE_MULTILINE))
            {
                // The field spans its step's cell: one field per resin of the step.
                int resins = 0;
                for (int position : ColumnPositions(p == POS_POLISHER ? 2 : (p <= POS_SAC ? 0 : 1)))
                    resins += HasPosition(position) ? 1 : 0;
                const int width = std::max(1, resins) * (m_columnWidth + FromDIP(6)) - FromDIP(6);
                const int room = std::max(1, width - FromDIP(16));
                const int lines = std::min(3, GetTextExtent(shown).x / room + 1);
                field->SetMinSize(wxSize(m_columnWidth, lines * (GetCharHeight() + FromDIP(2)) + FromDIP(12)));
            }
        }
        // The bed depth's label is left as it reads already (broken or not): set again, it is
        // laid out and broken anew.
        wxString reads = m_bedDepthLabel ? m_bedDepthLabel->GetLabel() : wxString();
        reads.Replace("\n", " ");
        if (!m_bedDepthLabel || reads == BedDepthText(*ProjectAs<VEBaseProject>()))
            return;
        m_bedDepthLabel->SetLabel(BedDepthText(*ProjectAs<VEBaseProject>()));
        if (m_bedDepthLabel->GetBestSize().x > FromDIP(kLabelWidth))
            gui_utils::WrapLabel(m_bedDepthLabel, FromDIP(kLabelWidth));
    }

    // A catalogue setting of a resin, falling back to the one for every resin; a missing one is
    // named on the page.
    std::optional<SettingLimits> ResinSetting(const wxString& name, const wxString& resin)
    {
        const std::string module = ProjectAs<VEBaseProject>()->GetModuleType();
        DetailData d = Settings::GetSetting(module, name.utf8_string(), "-", resin.utf8_string(), "-");
        if (!d.IsOk() && resin != "-")
            d = Settings::GetSetting(module, name.utf8_string(), "-", "-", "-");
        if (!d.IsOk())
        {
            NoteMissingSetting(name);
            return std::nullopt;
        }
        return SettingLimits{d.GetMinValue(), d.GetMaxValue(), d.GetDoubleValue()};
    }

    wxString ResinOf(int p) const
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        const DetailData* d = s < 0 ? nullptr : Find("compcomp/resin.name", s, f, c, k);
        return d && !d->GetStringValue().empty() ? d->GetStringValue() : wxString("-");
    }

    // Limits a field of a position (ISO units): an input refuses entries outside, a result is
    // coloured outside and flagged in the project. Without a range the field keeps its limits.
    void Limit(const wxString& detail, int position, double minimum, double maximum)
    {
        VtTextCtrl* field = FindFieldAt(detail, position);
        if (!field || maximum <= minimum)
            return;
        // An input first, so that a maximum it did not check before is checked from now on;
        // then a result becomes one judged against the limits, on the sides it was made to
        // judge (a flow rate or a load only above its maximum, the caustic per silica only
        // below its minimum).
        const auto* before = dynamic_cast<DoubleValidator*>(field->GetValidator());
        const int judged = Validator::MinCheck | Validator::MaxCheck;
        const int sides = before && !field->IsEditable() ? before->GetFlags() & judged : 0;
        SetFieldLimits(detail, position, minimum, maximum);
        SetFieldLimits(field, minimum, maximum);
        if (auto* after = dynamic_cast<DoubleValidator*>(field->GetValidator()); after && sides != 0)
            after->SetFlags((after->GetFlags() & ~judged) | sides);
    }
    void Limit(const wxString& detail, int position, const std::optional<SettingLimits>& setting)
    {
        if (setting)
            Limit(detail, position, setting->minimum, setting->maximum);
    }

    // Every limit of the page that the catalogue gives, read again (the catalogue may have
    // changed, and the units with it).
    void UpdateValidatorLimits()
    {
        PlantRangeSources sources;
        sources.setting = [this](const wxString& name, const wxString& process, const wxString& regenerant) {
            return ReadSetting(name, process, regenerant);
        };
        sources.resinSetting = [this](const wxString& name, const wxString& resin) { return ResinSetting(name, resin); };
        sources.resinOf = [this](int p) { return ResinOf(p); };
        sources.hasField = [this](const char* detail, int p) { return FindFieldAt(detail, p) != nullptr; };
        sources.regenerantOf = [this](int p) {
            const DetailData* rm = Find("step/rm", ProjectAs<VEBaseProject>()->GetIndex(p));
            return rm && !rm->GetStringValue().empty() ? rm->GetStringValue() : wxString("-");
        };
        for (const PositionRange& r : PlantFieldRanges(*ProjectAs<VEBaseProject>(), Positions(), sources))
            Limit(r.detail, r.position, r.minimum, r.maximum);
    }

    void ClearManualCapacities()
    {
        for (int p : Positions())
        {
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(p, Level::Component, s, f, c, k);
            if (DetailData* capacity = s < 0 ? nullptr : Find("compcomp/nk.init", s, f, c, k))
                capacity->SetValue(0.0);
        }
    }

    // The counts a side's arrangement allows; a count with one possible value is fixed.
    void ApplyCountRanges()
    {
        for (int p : Positions())
        {
            int minFilters = 1, minCompartments = 1, maxFilters = 1, maxCompartments = 1;
            ProjectAs<VEBaseProject>()->GetMinMaxCounts(SideOf(p), minFilters, minCompartments, maxFilters, maxCompartments);
            auto apply = [](VtTextCtrl* field, int low, int high) {
                if (!field)
                    return;
                if (auto* v = dynamic_cast<IntegerValidator*>(field->GetValidator()))
                {
                    v->SetMinValue(low);
                    v->SetMaxValue(high);
                }
                field->Enable(low < high);
            };
            apply(FindFieldAt("filter/count", p), minFilters, maxFilters);
            apply(FindFieldAt("compartment/count", p), minCompartments, maxCompartments);
        }
    }

    void EnableInputs()
    {
        const bool calculate = !ProjectAs<VEBaseProject>()->RatesInstalledLine() &&
                               ProjectAs<VEBaseProject>()->GetBool("project/calculate.diameter");
        const bool manual = ProjectAs<VEBaseProject>()->GetBool("project/nk.manual.overwrite");
        for (int p : Positions())
        {
            // Switching the editability sets the field's background: only on a change, and the
            // range colour of the value shown is put back afterwards.
            VtTextCtrl* d = FindFieldAt("filter/d", p);
            if (d && d->IsEditable() == calculate)
            {
                d->SetEditable(!calculate);
                if (wxValidator* shown = d->GetValidator())
                    shown->TransferToWindow();
            }
            // The operating capacities are typed only under manual input: only then is their
            // Enter taken; otherwise it reaches no handler of the page.
            VtTextCtrl* nk = FindFieldAt("compcomp/nk", p);
            if (nk && nk->IsEditable() != manual)
            {
                nk->SetEditable(manual);
                if (manual)
                    nk->Bind(wxEVT_TEXT_ENTER, &VEPlantPanel::OnManualCapacityEnter, this);
                else
                    nk->Unbind(wxEVT_TEXT_ENTER, &VEPlantPanel::OnManualCapacityEnter, this);
                if (wxValidator* shown = nk->GetValidator())
                    shown->TransferToWindow();
            }
        }
    }

    // A capacity typed under manual input (in the units shown) becomes the resin's manual
    // operating capacity, and the plant is dimensioned with it, together with whatever else was
    // typed on the page. The Enter always dimensions; only a value that changed marks the
    // project, tells the window and sets the status back to the page's (a manual capacity is
    // project data, so a changed one counts although its field only shows the result).
    void OnManualCapacityEnter(wxCommandEvent& event)
    {
        Guarded("VEPlantPanel::OnManualCapacityEnter", [&] {
            auto* field = dynamic_cast<VtTextCtrl*>(event.GetEventObject());
            const int position = event.GetId() - kFirstCapacityId;
            if (!field || position < POS_WAC || position > POS_POLISHER)
                return;
            // Text that is no number as a whole was refused by the field's validator.
            double value = 0.0;
            if (!field_text::ParseTypedNumber(field->GetValue(), value))
                return;
            int s = -1, f = -1, c = -1, k = -1;
            IndicesOf(position, Level::Component, s, f, c, k);
            DetailData* manual = s < 0 ? nullptr : Find("compcomp/nk.init", s, f, c, k);
            if (!manual)
            {
                ReportMissing("compcomp/nk.init");
                return;
            }
            const double iso = UnitSystemManager::ToISO("eq/l", GetCurrentDisplayUnitSystem(), value);
            const bool capacityChanged =
                !(std::fabs(iso - manual->GetDoubleValue()) <= transfer_detail::kChangeTolerance);
            manual->SetValue(iso);
            manual->SetChanged(capacityChanged);
            m_quietDimensioning = true;
            wxON_BLOCK_EXIT_SET(m_quietDimensioning, false);
            const bool changed = SynchronizeProject(!capacityChanged) || capacityChanged;
            GetProject()->SetChanged(changed);
            if (changed)
                SendChangeEvent();
        });
    }

    wxScrolledWindow* m_scroll = nullptr;
    int m_columnWidth = 110;
    // The check's start compartment count (a count) as the build read it.
    DetailData m_compartmentCountStart;
    std::set<const DetailData*> m_bound;
    wxStaticText *m_silicaUnit = nullptr, *m_organicUnit = nullptr;
    wxStaticText* m_bedDepthLabel = nullptr;
    std::vector<std::pair<wxTextCtrl*, int>> m_processes;
    bool m_manualShown = false;
    // The gross flow and cycle time fields: an entry in them dimensions the plant anew from them.
    std::vector<VtTextCtrl*> m_flowOrCycle;
    bool m_flowOrCycleEntered = false;
    bool m_dimensioned = false;
    // While set, a dimensioning runs without the busy cursor.
    bool m_quietDimensioning = false;

    // The filter diameters' Enter reaches the page through its event table, by the fields' ids.
    static bool IsDiameterId(int id) { return (id >= 10505 && id <= 10508) || id == 10513; }
    bool EnterGoesToTable(int id) const override { return IsDiameterId(id); }
    // "Calculate diameter" is no input: the status later pages reached stays (OnCalculateDiameter).
    bool CheckGoesToTable(int id) const override { return id == 10520; }

public:
    void OnTextEnter(wxCommandEvent& event)
    {
        if (!EnterOfField(event))
            event.Skip();
    }

    // Told, then taken as an Enter: the plant is dimensioned anew, the diameter fields follow.
    void OnCalculateDiameter(wxCommandEvent& event)
    {
        Guarded("VEPlantPanel::OnCalculateDiameter", [&] {
            if (DetailData* calculate = Find("project/calculate.diameter"))
                calculate->SetValue(event.IsChecked());
            SendChangeEvent();
            m_quietDimensioning = true;
            wxON_BLOCK_EXIT_SET(m_quietDimensioning, false);
            SynchronizeProject(true);
        });
    }

private:
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(VEPlantPanel, PlantGridPage)
    EVT_TEXT_ENTER(10505, VEPlantPanel::OnTextEnter)
    EVT_TEXT_ENTER(10506, VEPlantPanel::OnTextEnter)
    EVT_TEXT_ENTER(10507, VEPlantPanel::OnTextEnter)
    EVT_TEXT_ENTER(10508, VEPlantPanel::OnTextEnter)
    EVT_TEXT_ENTER(10513, VEPlantPanel::OnTextEnter)
wxEND_EVENT_TABLE()

// Known to the toolkit by its name, for creation by name.
VE_IMPLEMENT_PAGE_CLASS(VEPlantPanel, "VEPlantPanel", "VECPlantPanel")

} // namespace

ModulePanelBase* CreatePlantPage(VEBaseProject* project, wxWindow* parent)
{
    return new VEPlantPanel(project, parent);
}

} // namespace iex::ve
