// "Plant parameter": one column per step, every limit from the catalogue's settings, values
// outside them shown in the range colours.
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>
#include "SDPages.h"
#include "SDStepColumns.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace iex::sd
{

namespace
{

class SDPlantPanel : public DetailPage
{
public:
    // Unattached, for creation by class name.
    SDPlantPanel() : DetailPage(SDEnteredChangesPageModule()) {}
    SDPlantPanel(SDProject* project, wxWindow* parent) : DetailPage(project, parent, 4, SDEnteredChangesPageModule(), SDG_PLANT), m_setUp(project)
    {
        if (m_firstOpening)
            for (int group : {3, 4, 5})
                ProjectAs<SDProject>()->ResetMessages(group);
        ProjectAs<SDProject>()->SetMessage(SDM_DIMENSIONING_19);
        // Without manual input no capacity of an earlier manual entry may stay in force.
        m_manualShown = ProjectAs<SDProject>()->GetBool("project/nk.manual.overwrite");
        if (!m_manualShown)
            ClearManualCapacities();
        // The page shows the design of what is entered now, whichever page changed it last.
        Recalculate();
        if (DetailData* check = ProjectAs<SDProject>()->FindDetail("project/ds.check"))
            check->SetValue(true);
        // What the page's own controls send stops at the page: it handles them itself.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        // Every field of the page, text or figure, shown or entered, is a rich-text field.
        m_style.textCellStyle |= wxTE_RICH2;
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

    void DoCreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        wxFlexGridSizer* grid = NewGrid(4);
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        const bool twoSteps = steps.size() == 2;
        const bool filterPerStep = twoSteps && ProjectAs<SDProject>()->HasTwoFilters() && !ProjectAs<SDProject>()->IsLayered();
        // Rows for every step, for every filter, and rows a layered bed has once.
        const size_t stepCount = twoSteps ? 2 : 1;
        const size_t filterCount = filterPerStep ? 2 : 1;
        const size_t bedCount = twoSteps && !ProjectAs<SDProject>()->IsLayered() ? 2 : 1;

        MeasureTextColumn(ColumnTexts(*ProjectAs<SDProject>(), steps));
        m_numberWidth = FigureWidth(this);
        auto textRow = [&](const wxString& label, auto&& make) {
            wxBoxSizer* cells = BeginRow(this, grid, label, wxString());
            for (size_t n = 0; n < stepCount; ++n)
                make(cells, steps[n]);
            grid->AddSpacer(5);
        };
        // The steps' titles and processes follow a change of language.
        textRow(wxTRANSLATE("Step"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, i.title, true); });
        textRow(wxTRANSLATE("Process"),
                [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo, ProcessText(i.process), true); });
        textRow(wxTRANSLATE("Component"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "compcomp/resin.type", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo); });
        textRow(wxTRANSLATE("Resin type"), [&](wxSizer* s, const auto& i) { AddTextCell(this, s, "compcomp/resin.name", i.stepNo, i.filterNo, i.compartmentNo, i.componentNo); });

        // A number row: one field per step (count), bound to the step's component, filter,
        // compartment or the project (level 0 to 3).
        enum Level { Component, Filter, Compartment, Plant };
        auto numberRow = [&](const wxString& label, const wxString& unit, const wxString& detail, Level level,
                             size_t count, bool input, int precision, int flags, auto&& limits) {
            wxBoxSizer* cells = BeginRow(this, grid, label, unit);
            std::vector<VtTextCtrl*> made;
            for (size_t n = 0; n < count; ++n)
            {
                const SDProject::SDStepInfo& i = steps[n];
                const int f = level == Plant ? -1 : i.filterNo;
                const int c = level == Component || level == Compartment ? i.compartmentNo : -1;
                const int k = level == Component ? i.componentNo : -1;
                const Range r = limits(i);
                // A negative precision counts significant digits, a positive one decimals.
                made.push_back(AddCell(this, cells, detail, level == Plant ? -1 : i.stepNo, f, c, k, input,
                                       std::abs(precision), r.minimum, r.maximum, -1, flags == 0 ? -1 : flags,
                                       precision < 0 ? Significant : Fixed));
                made.back()->SetMinSize(wxSize(m_numberWidth, -1));
            }
            grid->AddSpacer(5);
            return made;
        };
        const auto open = [](const SDProject::SDStepInfo&) { return Range{}; };
        numberRow(wxTRANSLATE("Active resin volume (as delivered)"), "l", "compcomp/vol.total", Component, stepCount,
                  false, 0, kBelow, open);
        numberRow(wxTRANSLATE("Ionic load"), "meq/l", "compcomp/ia", Component, stepCount, false, -3, kBelow, open);
        numberRow(wxTRANSLATE("Ionic load per cycle"), "eq", "compcomp/il", Component, stepCount, false, 0, kBelow, open);
        numberRow(wxTRANSLATE("Installed capacity"), "eq", "compcomp/ik", Component, stepCount, false, 0, kBelow, open);
        {
            // The operating capacity is the design's, or in manual input the one entered here.
            m_capacities = numberRow(wxTRANSLATE("Operating capacity"), "eq/l", "compcomp/nk", Component, stepCount,
                                     false, -3, kBelow, open);
            grid->Remove(grid->GetItemCount() - 1);
            m_manual = AddCheck(this, grid, wxTRANSLATE("Manual input"), "project/nk.manual.overwrite");
            // The switch keeps the label it was made with when the language changes.
            if (m_manual)
                KeepLabel(m_manual);
            for (size_t n = 0; n < m_capacities.size(); ++n)
            {
                VtTextCtrl* field = m_capacities[n];
                const SDProject::SDStepInfo info = steps[n];
                field->Bind(wxEVT_TEXT_ENTER, [this, field, info](wxCommandEvent& event) {
                    if (!field->IsEditable())
                        return;
                    gui_utils::GuardHandler("SDPlantPanel::OnCapacityEntered", [&] { SetManualCapacity(field, info); });
                    OnFieldUpdate(event);
                });
            }
        }
        m_svb = numberRow(wxTRANSLATE("Specific flow rate"), "BV/h", "compcomp/svb", Component, stepCount, false, 2,
                          kAbove, [&](const SDProject::SDStepInfo& i) {
                              const auto s = ReadSetting("svb.max." + i.config.Lower());
                              return Range{0.0, s ? s->value : 1e9, 0.0};
                          });
        // A typed diameter, wall or lining outside the catalogue's range is taken as the limit it
        // passes.
        const int typedToLimit = kBelow | kAbove | Validator::ClampTyped;
        m_diameters = numberRow(wxTRANSLATE("Filter diameter"), "mm", "filter/d", Filter, filterCount, true, 0,
                                typedToLimit, [&](const SDProject::SDStepInfo&) { return SettingRange("d.limit"); });
        m_walls = numberRow(wxTRANSLATE("Wall thickness"), "mm", "filter/ds", Filter, filterCount, true, -2,
                            typedToLimit, [&](const SDProject::SDStepInfo&) { return SettingRange("ds.limit"); });
        m_linings = numberRow(wxTRANSLATE("Thickness of rubber lining"), "mm", "filter/ds.gum", Filter, filterCount,
                              true, -2, typedToLimit,
                              [&](const SDProject::SDStepInfo&) { return SettingRange("ds.gum.init"); });
        m_velocities = numberRow(wxTRANSLATE("Cross flow velocity"), "m/h", "filter/v", Filter, filterCount, false, 2,
                                 kBelow | kAbove,
                                 [&](const SDProject::SDStepInfo& i) { return SettingRange("v.max.init", i.process); });
        // The fixed window numbers other parts of the program know these fields by.
        for (size_t n = 0; n < m_diameters.size(); ++n)
            m_diameters[n]->SetId(10505 + static_cast<int>(n));
        for (size_t n = 0; n < m_capacities.size(); ++n)
            m_capacities[n]->SetId(10508 + static_cast<int>(n));
        m_manual->SetId(10507);
        numberRow(wxTRANSLATE("Resin volume (delivered)"), "l", "compcomp/vol.deliver", Component, stepCount, false, 0,
                  kBelow, open);
        m_bedDepths = numberRow(wxTRANSLATE("Max. bed depth"), "mm", "compartment/sh.max", Compartment, bedCount, false, 0,
                                kBelow | kAbove, [&](const SDProject::SDStepInfo&) { return BedDepthRange(); });
        const auto plant = [](const SDProject::SDStepInfo&) { return Range{0.0, kNoMaximum, 0.0}; };
        // A typed negative flow is taken as 0; a negative cycle time is refused. Neither has a
        // maximum.
        numberRow(wxTRANSLATE("Gross flow rate"), "m3/h", "project/qbrutto", Plant, 1, true, -6,
                  kBelow | Validator::ClampTyped, plant);
        numberRow(wxTRANSLATE("Cycle time"), "h", "project/lz", Plant, 1, true, 2, kBelow | Validator::TrimZeros, plant);
        numberRow(wxTRANSLATE("Gross capacity"), "m3", "project/wbrutto", Plant, 1, false, -6, kBelow, plant);
        FrameRows(*grid);
        top->Add(grid, 0, wxALL, 3);
        AddMessageArea(this, top);
        SetSizer(top);
        ShowCapacityMode();
    }

    void DoTransferDetailsToWindows() override
    {
        DetailPage::DoTransferDetailsToWindows();
        ShowCapacityMode();
    }

    // The limits come from the catalogue each time the units change, so a changed catalogue
    // shows on the next switch as well as on the next opening.
    void DoUpdateUnits() override
    {
        DetailPage::DoUpdateUnits();
        UpdateValidatorLimits();
    }

    // Gross flow rate and cycle time give the gross capacity before the design runs.
    void DoUpdateValues() override
    {
        // An entry designs the plant under the busy cursor.
        wxBusyCursor busy;
        // Switching to manual input takes the entered capacities as they are (safety factor 1);
        // switching back forgets them.
        const bool manual = ProjectAs<SDProject>()->GetBool("project/nk.manual.overwrite");
        if (manual != m_manualShown)
        {
            m_manualShown = manual;
            for (const SDProject::SDStepInfo& info : ProjectAs<SDProject>()->GetStepInfos())
                if (manual)
                    ProjectAs<SDProject>()->Detail("compcomp/sf", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo)
                        .SetValue(1.0);
            if (!manual)
                ClearManualCapacities();
        }
        if (ProjectAs<SDProject>()->Detail("project/qbrutto").HasChanged() || ProjectAs<SDProject>()->Detail("project/lz").HasChanged())
            ProjectAs<SDProject>()->CalculateGrossThroughput();
        // A diameter typed here is the filter's given one, which the design starts from on every
        // run; the field itself shows the filter as the design leaves it.
        for (const SDProject::SDStepInfo& info : ProjectAs<SDProject>()->GetStepInfos())
            if (const DetailData* d = ProjectAs<SDProject>()->FindDetail("filter/d", info.stepNo, info.filterNo);
                d && d->HasChanged())
                if (DetailData* given = ProjectAs<SDProject>()->FindDetail("filter/d.init", info.stepNo, info.filterNo))
                    given->SetValue(d->GetDoubleValue());
        DetailPage::DoUpdateValues();
    }

    // An entry sets back the messages of the pages after this one; the page's own dimensioning
    // messages stay until a design is made again, so that one which cannot even be built (its
    // feed cannot be worked out) leaves the previous design's messages with its figures. A design
    // that is built but fails to run (no resin, one the catalogue lacks) replaces the previous
    // one, and its messages with it.
    void ClearMessages() override { ProjectAs<SDProject>()->ResetMessages(SDG_FILTER); }

private:
    SetUpStatus m_setUp{nullptr};

    // Every text and figure of a row stands 3 pixels off the one before it and the row above;
    // the resin volume's figures (row 5), the bed depths (row 16) and the gross capacity (row 19)
    // keep 3 pixels below them as well. Labels and units stand in 3 pixels all round, "Manual
    // input" in 3 pixels left, right and above, centred in its cell. The grid has four cells a
    // row: label, unit, the steps' fields, and a spacer or the switch.
    void FrameRows(wxFlexGridSizer& grid)
    {
        int index = 0;
        for (wxSizerItem* item : grid.GetChildren())
        {
            const int row = index / 4 + 1, column = index % 4;
            ++index;
            if (column == 1 && item->GetWindow())
                item->SetBorder(3);
            else if (column == 2 && item->GetSizer())
            {
                const int below = row == 5 || row == 16 || row == 19 ? wxBOTTOM : 0;
                for (wxSizerItem* cell : item->GetSizer()->GetChildren())
                    if (cell->GetWindow())
                    {
                        cell->SetFlag((cell->GetFlag() & ~wxALL) | wxLEFT | wxTOP | below);
                        cell->SetBorder(3);
                    }
            }
            else if (column == 3 && m_manual && item->GetWindow() == m_manual)
            {
                item->SetFlag((item->GetFlag() & ~(wxALL | wxALIGN_RIGHT | wxALIGN_BOTTOM)) | wxLEFT | wxRIGHT | wxTOP |
                              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
                item->SetBorder(3);
            }
        }
    }

    Range BedDepthRange()
    {
        const auto low = ReadSetting("sh.min.limit");
        const auto high = ReadSetting("sh.max.limit");
        return Range{low ? low->value : 0.0, high ? high->value : 1e9, 0.0};
    }

    void UpdateValidatorLimits()
    {
        const std::vector<SDProject::SDStepInfo> steps = ProjectAs<SDProject>()->GetStepInfos();
        auto apply = [&](const std::vector<VtTextCtrl*>& fields, auto&& limits) {
            for (size_t n = 0; n < fields.size() && n < steps.size(); ++n)
            {
                const Range r = limits(steps[n]);
                SetFieldLimits(fields[n], r.minimum, r.maximum);
            }
        };
        apply(m_svb, [&](const auto& i) {
            const auto s = ReadSetting("svb.max." + i.config.Lower());
            return Range{0.0, s ? s->value : 1e9, 0.0};
        });
        apply(m_diameters, [&](const auto&) { return SettingRange("d.limit"); });
        apply(m_walls, [&](const auto&) { return SettingRange("ds.limit"); });
        apply(m_linings, [&](const auto&) { return SettingRange("ds.gum.init"); });
        apply(m_velocities, [&](const auto& i) { return SettingRange("v.max.init", i.process); });
        apply(m_bedDepths, [&](const auto&) { return BedDepthRange(); });
    }

    // A capacity typed in manual input goes into the step's given capacity (ISO); an emptied field
    // gives 0, so that the design calculates that capacity again. Text that is no number as a
    // whole was refused by the field's validator and changes nothing.
    void SetManualCapacity(VtTextCtrl* field, const SDProject::SDStepInfo& info)
    {
        wxString text = field->GetValue();
        text.Trim().Trim(false);
        double value = 0.0;
        if (!text.empty() && !field_text::ParseTypedNumber(text, value))
            return;
        DetailData& given = ProjectAs<SDProject>()->Detail("compcomp/nk.init", info.stepNo, info.filterNo, info.compartmentNo,
                                         info.componentNo);
        given.SetValue(UnitSystemManager::ToISO("eq/l", GetCurrentDisplayUnitSystem(), std::max(0.0, value)));
    }

    void ClearManualCapacities()
    {
        for (const SDProject::SDStepInfo& info : ProjectAs<SDProject>()->GetStepInfos())
            if (DetailData* d = ProjectAs<SDProject>()->FindDetail("compcomp/nk.init", info.stepNo, info.filterNo, info.compartmentNo,
                                                 info.componentNo))
                d->SetValue(0.0);
    }

    // Manual input: the capacities are entered (the safety factor, an input of the resins page,
    // is 1 then); otherwise they are the design's.
    void ShowCapacityMode()
    {
        const bool manual = ProjectAs<SDProject>()->GetBool("project/nk.manual.overwrite");
        for (VtTextCtrl* field : m_capacities)
        {
            field->SetEditable(manual);
            field->SetBackgroundColour(manual ? wxColour(255, 248, 208) : vt_colours::ReadOnly());
        }
    }

    std::vector<VtTextCtrl*> m_capacities, m_svb, m_diameters, m_walls, m_linings, m_velocities, m_bedDepths;
    wxCheckBox* m_manual = nullptr;
    bool m_manualShown = false; // the manual mode as last shown
    int m_numberWidth = 110;    // pixels of every figure's field

    wxDECLARE_DYNAMIC_CLASS(SDPlantPanel);
};

// Registered by class name, with the panel as base.
wxIMPLEMENT_DYNAMIC_CLASS(SDPlantPanel, wxPanel);

} // namespace

ModulePanelBase* CreatePlantPage(SDProject* project, wxWindow* parent)
{
    return new SDPlantPanel(project, parent);
}

} // namespace iex::sd
