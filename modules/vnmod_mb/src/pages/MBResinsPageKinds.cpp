// The resins and regenerants page of the mixed-bed modules: the regeneration table, the limits of
// its fields and the layouts and checks of the three design kinds.
#include "MBRegParmPanel.h"
#include <vncore/KeptMasterCatalogue.h>
#include <vneengine/IEXHelpers.h>
#include <algorithm>
#include <stdexcept>
#include <vngui/controls/LabelWrap.h>

#include <wx/log.h>

namespace iex::mb
{
namespace
{
// The units of the mixed bed's own page and of the check's: 3 pixels from their figure and from
// the row below; above them the row's own cells keep the rows apart.
void UnitsOnTheirSidesAndBelow(DetailPageStyle& style)
{
    style.unitBorder = 3;
    style.unitBorderSides = wxLEFT | wxRIGHT | wxBOTTOM;
}
} // namespace

wxSizer* MBRegParmPanel::CreateRegenerationTable(wxBoxSizer* sizer)
{
    const bool lead = m_lead.step > 0;
    // A bed's parameters stand in a row-wise box, a polisher's in a column-wise one.
    auto* parameters = NewBox(Body(), "Regeneration parameter", lead ? wxVERTICAL : wxHORIZONTAL);
    // Columns: [the leading filter's cation resin, its portions,] the bed's cation resin, the
    // cation resin's portions and the bed's own steps, the bed's anion resin.
    // An installed bed's grid and a polisher's have no gaps.
    const bool check = m_layout == Layout::Check;
    auto* grid = check || lead ? new wxFlexGridSizer(lead ? 6 : 4, 0, 0) : new wxFlexGridSizer(4, 2, 1);
    const int leadStep = m_lead.step;
    auto row = [&](const char* label, std::initializer_list<Item> cells, const wxFont& font = wxNullFont) {
        // Every row label but the rinse water's heading ends with a colon. An installed bed's
        // labels stand at the right of their cells, with a border at the right and above.
        const bool colon = label && wxString(label) != "Rinse water consumption";
        // A polisher's labels stand at the right of their cells, centred in the row's height;
        // its regenerant's text is set to the right as well.
        const bool rightText = check || (lead && label && wxString(label) == "Regenerant");
        wxStaticText* text =
            label ? AddTableText(Body(), grid, label, rightText ? wxALIGN_RIGHT : 0, colon ? ":" : "", false, font)
                  : nullptr;
        if (wxSizerItem* item = text && check ? grid->GetItem(text) : nullptr)
        {
            item->SetFlag(wxRIGHT | wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            item->SetBorder(3);
        }
        else if (wxSizerItem* item = text && lead ? grid->GetItem(text) : nullptr)
        {
            item->SetFlag(wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            item->SetBorder(3);
        }
        if (!label)
            grid->Add(5, 5);
        int column = 0;
        for (const Item& item : cells)
        {
            const int c = column++;
            if (!lead && c < 2)
                continue;
            PlaceItem(grid, item, c < 2 ? leadStep : 1, c == 4 ? 2 : 1, c < 2);
        }
        return text;
    };
    const Item empty{};
    auto text = [](const char* english, bool bold = false) {
        Item i;
        i.text = english;
        i.bold = bold;
        return i;
    };
    // A mixed bed's figures in six significant digits; a polisher's in fixed decimals, without
    // trailing zeros (the anion's first dilution keeps them).
    auto in = [lead](const char* key, int precision, double lo = 0.0, double hi = kNoMaximum) {
        Item i;
        i.key = key;
        i.precision = precision;
        i.lo = lo;
        i.hi = hi;
        if (lead)
        {
            i.format = Fixed;
            i.precision = wxString(key) == "stepcomp/konz.d" ? 3 : 2;
            i.trimmed = true;
            // A polisher's rinse and backwash take any figure up to 999999.
            if (hi == kNoMaximum)
                i.hi = kWideMaximum;
        }
        return i;
    };
    auto out = [&](const char* key, int precision) {
        Item i = in(key, precision);
        i.input = false;
        return i;
    };
    auto window = [](wxWindow* w) {
        Item i;
        i.window = w;
        return i;
    };
    // The headings take two lines where they are wider than the column's values.
    auto heading = [&](const char* english) {
        Item i = text(english, true);
        i.wrap = kHeadingWidth;
        return i;
    };
    row(nullptr, {heading("Cation step"), empty, heading("Mixbed (Cation)"), empty, heading("Mixbed (Anion)")});
    // One acid for both cation resins: the filter ahead of the bed takes the bed's.
    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    auto* kind = new wxBoxSizer(wxHORIZONTAL);
    AddRegenerantChoice(choices, 1, kind);
    wxChoice* acid = m_acidChoice;
    AddRegenerantChoice(choices, 2, kind);
    wxChoice* caustic = m_causticChoice;
    choices->Detach(acid);
    choices->Detach(caustic);
    delete choices;
    kind->Detach(m_progressive);
    delete kind;
    Item asInBed = text("(as in mixbed step)");
    asInBed.wrap = 95;
    row("Regenerant", {asInBed, empty, window(acid), empty, window(caustic)});
    constexpr int consumption = 6, supplied = 6, rinse = 6, whole = 6;
    row("Specific consumption", {in("stepcomp/rmb", consumption), empty, in("stepcomp/rmb", consumption), empty,
                                 in("stepcomp/rmb", consumption)});
    // The filter ahead regenerates with the bed's acid as supplied: one field for both.
    Item suppliedAsInBed = text("(as in mixbed step)");
    suppliedAsInBed.wrap = 95;
    row("Concentration as supplied", {suppliedAsInBed, empty, in("stepcomp/konz.d", supplied, 0.0, 100.0), empty,
                                      in("stepcomp/konz.d", supplied, 0.0, 100.0)});
    wxCheckBox* leadProgressive = nullptr;
    if (lead)
    {
        leadProgressive = new wxCheckBox(Body(), wxID_ANY, _("Progressive"));
        leadProgressive->SetName("progressive.lead");
        AddLeadControl(leadProgressive);
        m_leadProgressive = leadProgressive;
        leadProgressive->Bind(wxEVT_CHECKBOX, [this, leadProgressive](wxCommandEvent& event) {
            gui_utils::GuardHandler("MBRegParmPanel::OnProgressiveCationStep", [&] {
                ResetDimensioningMessages();
                TakePolisherEntries();
                ProjectAs<MBProject>()->Detail("stepcomp/progressive", m_lead.step, -1, -1, 1).SetValue(leadProgressive->GetValue());
                ProjectAs<MBProject>()->ResetStatus(ProjectAs<MBProject>()->PageStatus(3));
                ProjectAs<MBProject>()->UpdateCationDilution(false, true, m_lead.step);
                DoTransferDetailsToWindows();
                SendChangeEvent();
            });
            // The switch goes on to the windows around the page.
            event.Skip();
        });
    }
    row("Kind of regeneration", {window(leadProgressive), empty, window(m_progressive), empty, empty});
    // The bed's switch was made with its acid's choice; Tab reaches it where it stands, after the
    // filter ahead's, not between the two regenerants.
    if (leadProgressive && m_progressive)
        m_progressive->MoveAfterInTabOrder(leadProgressive);
    row("Concentration as applied", {empty, text("Portion [%]"), empty, text("Portion [%]"), empty});
    Item anionFirst = in("stepcomp/konz.a1", 2, 0.0, 100.0);
    anionFirst.trimmed = false;
    row("1. Dilution", {in("stepcomp/konz.a1", 2, 0.0, 100.0), in("stepcomp/konz.a1.portion", 2, 0.0, 100.0),
                        in("stepcomp/konz.a1", 2, 0.0, 100.0), in("stepcomp/konz.a1.portion", 2, 0.0, 100.0),
                        anionFirst});
    row("2. Dilution", {in("stepcomp/konz.a2", 2, 0.0, 100.0), out("stepcomp/konz.a2.portion", 2),
                        in("stepcomp/konz.a2", 2, 0.0, 100.0), out("stepcomp/konz.a2.portion", 2), empty});
    m_firstPortion = FindField("stepcomp/konz.a1.portion", 1, 1);
    m_secondConcentration = FindField("stepcomp/konz.a2", 1, 1);
    m_secondPortion = FindField("stepcomp/konz.a2.portion", 1, 1);
    // The second portion reads like the first one typed beside it: 70, not 70.00.
    for (int step : {1, leadStep})
        if (VtTextCtrl* f = step > 0 ? FindField("stepcomp/konz.a2.portion", step, 1) : nullptr)
            if (auto* v = dynamic_cast<Validator*>(f->GetValidator()))
                v->SetFlags(v->GetFlags() | Validator::TrimZeros);
    row("Temperature (Regenerant)", {empty, empty, empty, empty, in("stepcomp/reg.temp", whole)});
    row("Rinse water consumption", {empty, empty, empty, empty, empty}, GetFont().Underlined());
    {
        // The plant's one cycle-rinse switch: the bed's, which a leading filter follows.
        auto* label = new wxBoxSizer(wxHORIZONTAL);
        wxCheckBox* cycle = AddCheckAt(Body(), label, "Cycle rinse", "step/cyclerinse", 1, -1, -1,
                                       lead ? kPolisherCycleRinse : wxID_ANY);
        cycle->SetName("cyclerinse");
        // On a polisher's page the switch shows the bed and the filter ahead of it the
        // catalogue's fast rinse with, resp. without, cycle rinse, and sets the project back to
        // this page; the design follows with the next entry.
        if (lead)
            cycle->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
                gui_utils::GuardHandler("MBRegParmPanel::OnCycleRinse", [&] {
                    ResetDimensioningMessages();
                    TransferDetailsFromWindow();
                    MBProject* project = ProjectAs<MBProject>();
                    const bool on = event.IsChecked();
                    project->Detail("step/cyclerinse", 1).SetValue(on);
                    // A filter in use ahead of the bed rinses with it, at once.
                    if (const DetailData* used = project->FindDetail(wxString::FromUTF8(m_lead.useKey));
                        used && used->GetBoolValue())
                        if (DetailData* leadRinse = project->FindDetail("step/cyclerinse", m_lead.step))
                            leadRinse->SetValue(on);
                    project->ResetStatus(GetPanelProjectStatus());
                    DoTransferDetailsToWindows();
                    // The fast-rinse fields of the bed and of the filter ahead propose the
                    // catalogue's volume for the new way of rinsing; it is stored with the
                    // page's next transfer, as if typed, and can still be changed before.
                    const double volume = project->Setting(on ? "bv.fast.cycle.init" : "bv.fast.init");
                    for (int step : {1, m_lead.step})
                        ProposeFieldValue("step/bv.fast.in", step, volume);
                    SendChangeEvent();
                });
                // The switch goes on to the windows around the page.
                event.Skip();
            });
        AddTableText(Body(), label, "Slow rinse", wxALIGN_CENTER_VERTICAL, ":");
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        m_slowRinseLabel = label;
        int column = 0;
        for (const Item& item : {in("stepcomp/bv.ww.in", rinse), empty, in("stepcomp/bv.ww.in", rinse), empty,
                                 in("stepcomp/bv.ww.in", rinse)})
        {
            const int c = column++;
            if (!lead && c < 2)
                continue;
            PlaceItem(grid, item, c < 2 ? leadStep : 1, c == 4 ? 2 : 1, c < 2);
        }
    }
    row("Fast rinse", {in("step/bv.fast.in", rinse), empty, empty, in("step/bv.fast.in", rinse), empty});
    // Separating with demineralised water costs service water, and its backwash no longer
    // dilutes the waste water.
    auto* demi = new wxBoxSizer(wxHORIZONTAL);
    // A polisher's switch has its label before the box.
    wxCheckBox* demiCheck = AddCheckAt(Body(), demi, "with DEMI water", "step/bwsep.demi", 1, -1, -1,
                                       lead ? kPolisherBackwashDemi : wxID_ANY, lead ? wxALIGN_RIGHT : 0);
    demiCheck->SetName("bwsep.demi");
    // A polisher's page sets the project back to this page; the design follows with the next
    // entry.
    if (lead)
        demiCheck->Bind(wxEVT_CHECKBOX, [this, demiCheck](wxCommandEvent& event) {
            gui_utils::GuardHandler("MBRegParmPanel::OnBackwashSeparationDemi", [&] {
                ResetDimensioningMessages();
                TakePolisherEntries();
                ProjectAs<MBProject>()->Detail("step/bwsep.demi", 1).SetValue(demiCheck->GetValue());
                ProjectAs<MBProject>()->ResetStatus(GetPanelProjectStatus());
                DoTransferDetailsToWindows();
                SendChangeEvent();
            });
            // The switch goes on to the windows around the page.
            event.Skip();
        });
    Item demiItem;
    demiItem.sizer = demi;
    row("Backwash separation", {in("step/t.bw", whole), empty, empty, in("step/t.bw", whole), demiItem});
    const auto [coldest, warmest] = BackwashTemperatureRange();
    row("Backwash water temperature",
        {empty, empty, empty, in("step/bw.temp", whole, coldest, warmest), empty});
    // The grid stands between borders at the sides, expanded across the box's other direction.
    parameters->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
    sizer->Add(parameters, 0, wxALL | wxEXPAND, 3);
    return grid;
}

void MBRegParmPanel::WrapRowLabels()
{
    // With a filter ahead of the bed three resins stand beside each other, each choice as wide
    // as its longest name: the resins' labels take the lines they need for that.
    for (wxSizer* grid : m_labelledGrids)
        WrapLabels(grid, m_lead.step > 0 && grid == m_labelledGrids.front() ? kNarrowRowLabelWidth
                                                                              : kRowLabelWidth);
    for (wxSizer* cell : m_rowLabelCells)
        WrapLabels(cell, kNarrowRowLabelWidth);
    for (const auto& [text, width] : m_wrappedTexts)
        gui_utils::WrapLabel(text, FromDIP(width));
    ShowRatioText(); // the ratio reads as one, on one line
    // The cycle-rinse switch stands before the slow rinse's label, or above it.
    iex::StackWhenWider(m_slowRinseLabel, FromDIP(kRowLabelWidth + 40));
}

void MBRegParmPanel::UpdateRegenerantLimits()
{
    auto limits = [&](VtTextCtrl* field, const DetailData& setting, double lo = 0.0, double hi = kNoMaximum) {
        if (!field)
            return;
        SetFieldLimits(field, setting.HasMinValue() ? setting.GetMinValue() : lo,
                       setting.HasMaxValue() && setting.GetMaxValue() > 0.0 ? setting.GetMaxValue() : hi);
    };
    const std::string acid = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString();
    const std::string caustic = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 2).ToStdString();
    for (int k = 1; k <= 2; ++k)
    {
        const std::string& rm = k == 1 ? acid : caustic;
        limits(FindField("stepcomp/rmb", 1, k), ProjectAs<MBProject>()->GetSetting("rmb.init", rm));
        limits(FindField("stepcomp/konz.d", 1, k), ProjectAs<MBProject>()->GetSetting("konzd.init", rm), 0.0, 100.0);
    }
    // A filter ahead of the bed takes the bed's acid within the same limits; the slow rinses
    // stay within the catalogue's range for cation resins, resp. the anion resin, whatever the
    // regenerant.
    if (m_lead.step > 0)
    {
        limits(FindField("stepcomp/rmb", m_lead.step, 1), ProjectAs<MBProject>()->GetSetting("rmb.init", acid));
        for (int step : {1, m_lead.step})
            limits(FindField("stepcomp/bv.ww.in", step, 1), ProjectAs<MBProject>()->GetSetting("bv.ww.c.init"));
        limits(FindField("stepcomp/bv.ww.in", 1, 2), ProjectAs<MBProject>()->GetSetting("bv.ww.a.init"));
    }
    // The caustic's temperature stays within the catalogue's range for the anion resin; a
    // polisher's bed takes it from freezing point upwards, though never warmer than that range.
    const DetailData temperature = ProjectAs<MBProject>()->GetSetting("reg.temp.init", caustic);
    limits(FindField("stepcomp/reg.temp", 1, 2), temperature);
    if (m_lead.step > 0)
        limits(FindField("stepcomp/reg.temp", 1, 2), DetailData(), 0.0,
               temperature.HasMaxValue() && temperature.GetMaxValue() > 0.0 ? temperature.GetMaxValue() : kNoMaximum);
    limits(FindField("stepcomp/konz.a1", 1, 2), ProjectAs<MBProject>()->GetSetting("konza1.init", caustic), 0.0, 100.0);
    // One dilution takes the second dilution's concentration; the bed's cation resin and a
    // filter ahead of it, each by its own kind of regeneration.
    std::vector<int> cationSteps{1};
    if (m_lead.step > 0)
        cationSteps.push_back(m_lead.step);
    for (int step : cationSteps)
    {
        if (ProjectAs<MBProject>()->GetBool("stepcomp/progressive", step, -1, -1, 1))
        {
            limits(FindField("stepcomp/konz.a1", step, 1), ProjectAs<MBProject>()->GetSetting("konza1.init", acid), 0.0, 100.0);
            limits(FindField("stepcomp/konz.a2", step, 1), ProjectAs<MBProject>()->GetSetting("konza2.init", acid), 0.0, 100.0);
        }
        else
        {
            limits(FindField("stepcomp/konz.a1", step, 1), ProjectAs<MBProject>()->GetSetting("konza2.init", acid), 0.0, 100.0);
            if (VtTextCtrl* f = FindField("stepcomp/konz.a2", step, 1))
                SetFieldLimits(f, 0.0, 100.0);
        }
        if (VtTextCtrl* f = FindField("stepcomp/konz.a1.portion", step, 1))
            SetFieldLimits(f, std::max(0.0, ProjectAs<MBProject>()->Setting("konza1.portion.min")), 100.0);
    }
    UpdateEndPointLimits();
}

void MBRegParmPanel::UpdateEndPointLimits()
{
    const std::string cation = EndPointCationResin();
    // A ready-to-use unit holds one (mixed) resin.
    std::string anion = cation;
    if (m_layout != Layout::ReadyToUse)
        anion = ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString();
    if (m_layout == Layout::ReadyToUse)
    {
        // A rental charge's purest water is its own for the kind: no resistivity above it,
        // no conductivity below its inverse.
        const DetailData own = ProjectAs<MBProject>()->GetSetting(
            "wqws.init", "-", cation, ProjectAs<MBProject>()->GetArrangementType().ToStdString());
        // A charge that names no purest water allows none: its permissible resistivity is 0,
        // as the design reports it.
        const double r = own.IsOk() ? own.GetDoubleValue() : 0.0;
        // Judged on the side of the purest water only, as the polisher's: the resistivity at
        // most, the conductivity and silica at least what the charge reaches.
        if (VtTextCtrl* f = FindField("step/wqws.info", 1))
        {
            SetFieldLimits(f, 0.0, std::max(0.0, r));
            UncheckLimit(f, Validator::MinCheck);
        }
        if (VtTextCtrl* f = FindField("step/wqlf.info", 1))
        {
            SetFieldLimits(f, r > 0.0 ? 1.0 / r : 0.0, kWideMaximum);
            UncheckLimit(f, Validator::MaxCheck);
        }
        // The silica bound is a figure as the field shows it (ppb), not a stored mg/l.
        if (VtTextCtrl* f = FindField("step/wqsio2.info", 1))
        {
            SetFieldLimits(f, 0.0, kWideMaximum / kPpbPerMgPerLitre);
            UncheckLimit(f, Validator::MaxCheck);
        }
        return;
    }
    const DetailData resistivity = ProjectAs<MBProject>()->GetSetting("wqws.init", "-", cation);
    const double purest = resistivity.IsOk() ? resistivity.GetDoubleValue() : 0.0;
    // A polisher's permissible values follow the resin chosen last, the primary filter's as
    // well as the bed's: they are bounded on the side of the bed's purest water only.
    const bool polisher = m_lead.step > 0;
    // A polisher's permissible values are judged on the side of the purest water only: its
    // resistivity at most, its conductivity and silica at least, what the resins reach.
    if (VtTextCtrl* f = FindField("step/wqws.info", 1))
    {
        SetFieldLimits(f,
                       !polisher && resistivity.IsOk() && resistivity.HasMinValue()
                           ? std::max(0.0, resistivity.GetMinValue())
                           : 0.0,
                       // A resin whose purest water is 0 allows none; one the catalogue gives
                       // no figure for (or none chosen yet), or a negative figure, bounds nothing.
                       resistivity.IsOk() && purest >= 0.0 ? purest : kNoMaximum);
        if (polisher)
            UncheckLimit(f, Validator::MinCheck);
    }
    // The permissible conductivity is that resistivity's inverse, no more and no less (0 when
    // the resin gives none); a polisher's no less.
    if (VtTextCtrl* f = FindField("step/wqlf.info", 1))
    {
        const double lf = purest > 0.0 ? 1.0 / purest : 0.0;
        SetFieldLimits(f, lf, polisher ? kWideMaximum : lf);
        if (polisher)
            UncheckLimit(f, Validator::MaxCheck);
    }
    // The check's permissible silica is no better than the anion resin reaches, and so is a
    // design's or a polisher's once its anion resin has been chosen here (a polisher's starts at
    // 0). The resin's figure is held in mg/l as the field's value, so the limit follows its unit.
    const bool fromAnionResin = m_anionResinChosen || (!polisher && m_layout != Layout::Design);
    if (VtTextCtrl* f = FindField("step/wqsio2.info", 1))
    {
        SetFieldLimits(f,
                       fromAnionResin ? std::max(0.0, ProjectAs<MBProject>()->Setting("wqsio2.init", "-", anion)) : 0.0,
                       polisher ? kWideMaximum : kNoMaximum);
        if (polisher)
            UncheckLimit(f, Validator::MaxCheck);
    }
}

void MBRegParmPanel::UncheckLimit(VtTextCtrl* field, int check)
{
    if (auto* v = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr)
        v->SetFlags(v->GetFlags() & ~check);
}

void MBRegParmPanel::DoTransferDetailsToWindows()
{
    if (m_layout != Layout::ReadyToUse)
        UpdateRegenerantLimits();
    else
        UpdateEndPointLimits();
    // A leading step without a cycle time of its own (0) runs with the bed's: its field
    // shows the cycle time the step runs with.
    DetailData* leadTime = m_lead.step > 0 ? ProjectAs<MBProject>()->FindDetail("step/lz", m_lead.step) : nullptr;
    const bool followsBed = leadTime && !(leadTime->GetDoubleValue() > 0.0);
    const bool leadChanged = leadTime && leadTime->HasChanged();
    if (followsBed)
        leadTime->SetValue(ProjectAs<MBProject>()->GetDouble("step/lz", 1));
    ShowSharedDetails();
    m_leadRunTimeShown.reset();
    if (followsBed)
    {
        leadTime->SetValue(0.0);
        leadTime->SetChanged(leadChanged);
        if (VtTextCtrl* field = FindField("step/lz", m_lead.step))
            m_leadRunTimeShown = field->GetValue();
    }
    if (m_secondPortion)
        m_secondPortion->Enable(DilutionFieldState("stepcomp/konz.a2.portion", 1).value_or(true));
    if (m_lead.useKey.empty())
        return;
    // The leading column stays in its place but takes no entries while its filter is off.
    const bool on = ProjectAs<MBProject>()->GetBool(m_lead.useKey);
    // Its two dilutions as the bed's: only for sulphuric acid, and only when chosen.
    const bool sulphuric = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 1) == "H2SO4";
    const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", m_lead.step, -1, -1, 1);
    // Each control is given its final state once: one turned on with the column and off again
    // by its own rule would be restyled by the toolkit twice in every showing.
    std::vector<std::pair<wxWindow*, bool>> own;
    if (VtTextCtrl* sf = FindField("compcomp/sf", m_lead.step, 1))
        own.emplace_back(sf, on && !ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"));
    if (m_leadProgressive)
    {
        m_leadProgressive->SetValue(progressive);
        own.emplace_back(m_leadProgressive, on && sulphuric);
    }
    for (const char* key : {"stepcomp/konz.a1.portion", "stepcomp/konz.a2", "stepcomp/konz.a2.portion"})
        if (VtTextCtrl* f = FindField(key, m_lead.step, 1))
            own.emplace_back(f, DilutionFieldState(key, m_lead.step).value_or(on));
    for (wxWindow* control : m_leadControls)
    {
        auto rule = std::find_if(own.begin(), own.end(), [control](const auto& o) { return o.first == control; });
        control->Enable(rule == own.end() ? on : rule->second);
    }
    for (const auto& [control, enabled] : own)
        control->Enable(enabled);
    for (const auto& [choice, text] : {std::pair{"primary.resin", m_lead.resin}})
        if (auto* c = dynamic_cast<wxChoice*>(FindWindowByName(choice, this)); c && text)
            c->SetStringSelection(text());
}

void MBRegParmPanel::DoLocalize()
{
    LocalizeShared();
    for (const auto& [label, english, suffix] : m_colonLabels)
        label->SetLabel(wxGetTranslation(english) + suffix);
    if (m_layout == Layout::ReadyToUse)
        return;
    if (m_leadProgressive)
        m_leadProgressive->SetLabel(_("Progressive"));
    WrapRowLabels();
    // The toolkit measures a label in the font it had when it was made: a bold heading takes
    // the width of its widest line in bold.
    for (wxStaticText* t : m_boldTexts)
    {
        int widest = 0;
        for (const wxString& line : wxSplit(t->GetLabel(), '\n', '\0'))
            widest = std::max(widest, t->GetTextExtent(line).x);
        t->SetMinSize(wxSize(widest + 2, -1));
    }
}

void MBRegParmPanel::AnionRegenerantChanged()
{
    if (m_lead.step <= 0)
        return;
    const std::string caustic = ProjectAs<MBProject>()->GetText("stepcomp/rm", 1, -1, -1, 2).ToStdString();
    for (const auto& [key, setting] : {std::pair{"stepcomp/rmb", "rmb.init"}, std::pair{"stepcomp/konz.d", "konzd.init"},
                                       std::pair{"stepcomp/konz.a1", "konza1.init"},
                                       std::pair{"stepcomp/reg.temp", "reg.temp.init"}})
    {
        const DetailData value = ProjectAs<MBProject>()->GetSetting(setting, caustic);
        if (DetailData* d = ProjectAs<MBProject>()->FindDetail(key, 1, -1, -1, 2); d && value.IsOk())
            d->SetValue(value.GetDoubleValue());
    }
}

std::string MBRegParmPanel::EndPointCationResin() const
{
    return ProjectAs<MBProject>()->GetText("compcomp/resin.name", 1, 1, 1, 1).ToStdString();
}

void MBRegParmPanel::TakePermissibleEndPoint(int k, const std::string& resin)
{
    MBProject* project = ProjectAs<MBProject>();
    auto put = [project](const char* key, double value) {
        if (DetailData* d = project->FindDetail(key, 1); d && d->GetDoubleValue() != value)
            d->SetValue(value);
    };
    if (k == 2)
    {
        if (const DetailData silica = project->GetSetting("wqsio2.init", "-", resin); silica.IsOk())
            put("step/wqsio2.info", silica.GetDoubleValue());
        return;
    }
    if (const DetailData purest = project->GetSetting("wqws.init", "-", resin); purest.IsOk())
    {
        const double ws = purest.GetDoubleValue();
        put("step/wqws.info", ws);
        put("step/wqlf.info", PermissibleConductivity(ws));
    }
}

void MBRegParmPanel::ResinChosen(int step, int k, const wxString& resin)
{
    MBProject* project = ProjectAs<MBProject>();
    const std::string name = resin.ToStdString();
    if (m_layout == Layout::ReadyToUse)
    {
        // A rental unit's charge brings its own swelling and the purest water it gives.
        if (DetailData* swelling = project->FindDetail("compcomp/sr", 1, 1, 1, 1))
            if (const DetailData sr = project->GetSetting("sr", "-", name); sr.IsOk())
                swelling->SetValue(sr.GetDoubleValue());
        const std::string kind = project->GetArrangementType().ToStdString();
        if (const DetailData purest = project->GetSetting("wqws.init", "-", name, kind); purest.IsOk())
        {
            const double ws = purest.GetDoubleValue();
            project->Detail("step/wqws.info", 1).SetValue(ws);
            project->Detail("step/wqlf.info", 1).SetValue(PermissibleConductivity(ws));
        }
        return;
    }
    if (m_lead.step <= 0)
        return;
    if (DetailData* swelling = project->FindDetail("compcomp/sr", step, 1, 1, k))
        if (const DetailData sr = project->GetSetting("sr", "-", name); sr.IsOk())
            swelling->SetValue(sr.GetDoubleValue());
    if (step == 1 && k == 1 && !m_lead.useKey.empty() && project->GetBool(m_lead.useKey))
        return;
    TakePermissibleEndPoint(k, name);
}

std::vector<DBObjects::Resin> MBRegParmPanel::PolisherResins(int step, int k, const std::string& process, const char* type,
                                             const char* kind, double feedTemperature)
{
    MBProject* project = ProjectAs<MBProject>();
    std::vector<DBObjects::Resin> offered =
        KeptMasterCatalogue::GetResins(project->GetModuleType(), process, type, kind, feedTemperature);
    DetailData* name = project->FindDetail("compcomp/resin.name", step, 1, 1, k);
    const wxString current = name ? name->GetStringValue() : wxString();
    wxString chosen;
    for (const DBObjects::Resin& r : offered)
    {
        const wxString resin = wxString::FromUTF8(r.resin);
        if (resin == current || (r.status == "D" && chosen.empty()))
            chosen = resin;
    }
    if (name && name->GetStringValue() != chosen)
        name->SetValue(chosen);
    return offered;
}

void ResinsRowSizer::RepositionChildren(const wxSize& minSize)
{
    // Each line shares out its spare width by the boxes' proportions; a box with a proportion
    // that stands alone on its line is then put back to the width it needs.
    wxWrapSizer::RepositionChildren(minSize);
    std::vector<wxSizerItem*> shown;
    for (wxSizerItem* item : GetChildren())
        if (item->IsShown())
            shown.push_back(item);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        wxSizerItem* item = shown[i];
        const int y = item->GetPosition().y;
        const bool alone = (i == 0 || shown[i - 1]->GetPosition().y != y) &&
                           (i + 1 == shown.size() || shown[i + 1]->GetPosition().y != y);
        const int needed = item->GetMinSizeWithBorder().x;
        if (item->GetProportion() > 0 && alone && item->GetSize().x > needed)
            item->SetDimension(item->GetPosition(), wxSize(needed, item->GetSize().y));
    }
}

void MBRegParmPanel::DoCreateControls()
{
    if (m_layout == Layout::Check)
        return CreateCheckControls();
    if (m_layout == Layout::ReadyToUse)
        return CreateReadyToUseControls();
    wxBoxSizer* sizer = NewContentSizer();
    try
    {
        PrepareRegeneration();
        // Every field of a polisher's page is as wide as a text field needs for "0.123456789".
        if (m_lead.step > 0)
        {
            int width = 0, height = 0;
            GetTextFieldSize("0.123456789", width, height);
            m_style.fieldWidth = ToDIP(width);
            // Every cell of its tables stands 3 pixels from its neighbours.
            m_style.cellBorder = 3;
            m_style.unitBorder = 3;
        }
        else
            UnitsOnTheirSidesAndBelow(m_style);
        // The resins beside the end point where the page is wide enough, the end point below
        // them where it is not; then the feed water, the kind of regeneration and its figures.
        auto* top = new ResinsRowSizer;
        // The polisher's top row stands on the page's edge, its boxes keeping their own borders;
        // the mixed bed's own row keeps a border of 3 round it.
        const bool polisher = ProjectAs<MBProject>()->GetModuleType() == "CP";
        sizer->Add(top, 0, polisher ? wxEXPAND : wxEXPAND | wxALL, polisher ? 0 : 3);
        wxSizer* table = CreateResinSelection(top);
        AddEndPoints(top);
        AddFeedWater(sizer, false);
        AddRegenerationType(sizer);
        // The amounts each regeneration takes stand on the regeneration sequence.
        wxSizer* grid = CreateRegenerationTable(sizer);
        if (m_lead.step > 0)
            NumberPolisherControls();
        // Long row labels (German ones above all) take two lines, so that both tables with the
        // filter ahead of the bed fit the page beside the project tree.
        m_labelledGrids = {table, grid};
        WrapRowLabels();
        Finish(sizer);
    }
    catch (const std::exception& e)
    {
        // The page keeps what was built up to the failure.
        wxLogError("Exception in Regeneration Parameter: %s", e.what());
        if (GetSizer())
            return;
        if (m_frame)
            Finish(sizer);
        else
            SetSizer(sizer);
    }
}

void MBRegParmPanel::PrepareRegeneration()
{
    // A regenerant never chosen is the catalogue's first of its kind; a polisher's acid is
    // hydrochloric acid. A stored one is taken without trailing blanks.
    for (int k = 1; k <= 2; ++k)
        if (DetailData* rm = ProjectAs<MBProject>()->FindDetail("stepcomp/rm", 1, -1, -1, k))
        {
            if (m_lead.step > 0 && rm->GetStringValue() != wxString(rm->GetStringValue()).Trim())
                rm->SetValue(wxString(rm->GetStringValue()).Trim());
            if (!rm->GetStringValue().empty())
                continue;
            const std::vector<std::string> ids =
                KeptMasterCatalogue::GetRegIds(ProjectAs<MBProject>()->GetModuleType(), k == 1 ? "C" : "A");
            if (m_lead.step > 0 && k == 1 && std::find(ids.begin(), ids.end(), "HCl") != ids.end())
                rm->SetValue(wxString("HCl"));
            else if (!ids.empty())
                rm->SetValue(wxString::FromUTF8(ids.front()));
        }
    // A polisher's resins are of the types their columns hold (a stored type is compared
    // without trailing blanks), each with the catalogue's swelling for it.
    // Each column's resin is then one offered for the feed water's temperature.
    if (m_lead.step > 0)
    {
        MBProject* project = ProjectAs<MBProject>();
        const DetailData* feed = project->FindLiquidDetail("liquid/temp", 0);
        const double feedTemperature = feed ? feed->GetDoubleValue() : 0.0;
        for (const auto& [step, k, type, kind] :
             {std::tuple{m_lead.step, 1, "SAC", "C"}, {1, 1, "SAC", "C"}, {1, 2, "SBA", "A"}})
        {
            if (DetailData* d = project->FindDetail("compcomp/resin.type", step, 1, 1, k);
                d && wxString(d->GetStringValue()).Trim() != type)
                d->SetValue(wxString(type));
            const bool lead = step == m_lead.step;
            if (!lead || !m_lead.process.empty())
            {
                std::vector<DBObjects::Resin> offered =
                    PolisherResins(step, k, lead ? m_lead.process : std::string("MB"), type, kind, feedTemperature);
                if (lead)
                {
                    m_lead.resins.clear();
                    for (const DBObjects::Resin& r : offered)
                        m_lead.resins.push_back(wxString::FromUTF8(r.resin));
                }
                else
                    m_polisherResins[k] = std::move(offered);
            }
            const std::string resin = project->GetText("compcomp/resin.name", step, 1, 1, k).ToStdString();
            if (DetailData* swelling = project->FindDetail("compcomp/sr", step, 1, 1, k))
                if (const DetailData sr = project->GetSetting("sr", "-", resin);
                    sr.IsOk() && swelling->GetDoubleValue() != sr.GetDoubleValue())
                    swelling->SetValue(sr.GetDoubleValue());
        }
        // The permissible end point opens as the bed's resins give it.
        for (int k = 1; k <= 2; ++k)
            TakePermissibleEndPoint(k, project->GetText("compcomp/resin.name", 1, 1, 1, k).ToStdString());
    }
    // A backwash separation without a time takes the catalogue's, each time the page is built:
    // the bed's, and then the filter ahead's as well.
    if (DetailData* t = ProjectAs<MBProject>()->FindDetail("step/t.bw", 1); t && !(t->GetDoubleValue() > 0.0))
    {
        const double initial = ProjectAs<MBProject>()->Setting("bwsep.time.init");
        t->SetValue(initial);
        if (m_lead.step > 0)
            if (DetailData* lead = ProjectAs<MBProject>()->FindDetail("step/t.bw", m_lead.step))
                lead->SetValue(initial);
    }
    // The cation resin's dilutions as its acid allows (the stored ones kept), for a filter
    // ahead of the bed that takes the same acid, then for the bed.
    if (m_lead.step > 0)
        ProjectAs<MBProject>()->UpdateCationDilution(false, false, m_lead.step);
    ProjectAs<MBProject>()->UpdateCationDilution(false, false);
    // The anion resin is regenerated in one dilution.
    if (DetailData* d = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 2))
        d->SetValue(100.0);
    if (DetailData* d = ProjectAs<MBProject>()->FindDetail("stepcomp/konz.a2.portion", 1, -1, -1, 2))
        d->SetValue(0.0);
}

void MBRegParmPanel::DoPrepare()
{
    DetailPage::DoPrepare();
    // A polisher reached for the first time rinses both its steps fast with the catalogue's
    // volume for the way its bed rinses, with or without cycle rinse.
    if (m_startsDesign && m_lead.step > 0)
    {
        MBProject* project = ProjectAs<MBProject>();
        const double volume = project->Setting(project->GetBool("step/cyclerinse", 1) ? "bv.fast.cycle.init" : "bv.fast.init");
        for (int step : {1, m_lead.step})
            try
            {
                if (DetailData* d = project->FindDetail("step/bv.fast.in", step))
                    d->SetValue(volume);
            }
            catch (const std::out_of_range&)
            {
                // no filter ahead laid out
            }
        DoTransferDetailsToWindows();
    }
    // An installed bed's backwash water is the feed at its temperature while the project
    // is still to be calculated up to this page.
    if (m_startsDesign || (m_layout == Layout::Check && ProjectAs<MBProject>()->NeedsInitialization()))
        if (DetailData* t = ProjectAs<MBProject>()->FindDetail("step/bw.temp", 1))
            if (const DetailData* feed = ProjectAs<MBProject>()->FindLiquidDetail("liquid/temp", 0))
            {
                t->SetValue(feed->GetDoubleValue());
                DoTransferDetailsToWindows();
            }
}

void MBRegParmPanel::AddRatio(wxSizer* grid)
{
    // An empty cell, the text at the right of the cation resin's, the field under the anion
    // resin; below it, behind two empty cells, the switch.
    grid->AddSpacer(1);
    m_ratioText = AddText(Body(), grid, "Ratio");
    if (wxSizerItem* item = grid->GetItem(m_ratioText))
        item->SetFlag(wxALL | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    ShowRatioText();
    const double lo = ProjectAs<MBProject>()->Setting("ratio.min"), hi = ProjectAs<MBProject>()->Setting("ratio.max");
    m_ratioField = AddField(Body(), grid, "step/ratio.sac.sba", 1, -1, -1, -1, true, 2, lo > 0.0 ? lo : 0.0,
                            hi > 0.0 ? hi : 5.0);
    if (m_ratioField)
        m_ratioField->Enable(RatioTakesEntries());
    grid->AddSpacer(1);
    grid->AddSpacer(1);
    wxCheckBox* manual = AddCheck(Body(), grid, "Manual ratio input", "step/use.manual.ratio", 1);
    manual->SetName("manual.ratio");
    // Like the silica switch above it, it keeps the label it was made with when the language changes.
    KeepLabel(manual);
}

void MBRegParmPanel::ShowRatioText()
{
    if (m_ratioText)
        m_ratioText->SetLabel(_("Ratio") + " SAC : SBA = 1 :");
}

bool MBRegParmPanel::CheckEndPointInputs()
{
    if (m_layout == Layout::Check)
        return CheckInstalledBed();
    if (!CheckSharedInputs())
        return false;
    // A polisher's ratio is the engineer's entry: nothing is proposed for it. The ratio comes
    // from a design of the bed, which needs the flow and run time it treats: without them the
    // feed water's message says what is missing (a design would fill them from its defaults).
    const bool proposes = m_layout != Layout::ReadyToUse && m_lead.step <= 0 &&
                          ProjectAs<MBProject>()->GetStatus() <= 3 && (!m_feedWater || m_feedWater->Check());
    return !proposes || AcceptProposedRatio();
}

bool MBRegParmPanel::AcceptProposedRatio()
{
    const auto p = ProjectAs<MBProject>()->ProposeRatioSafetyFactor(ProjectAs<MBProject>()->Setting("ratio.min"), ProjectAs<MBProject>()->Setting("ratio.max"));
    if (!p.outside)
        return true;
    const wxString caption = _("Cation / anion resin volume ratio");
    wxString text = wxString::Format(_("The ratio of cation / anion should be within the range %.2f and %.2f."),
                                     p.minimum, p.maximum) +
                    "\n" + wxString::Format(_("Current ratio: %.2f."), p.ratio) + "\n\n";
    if (!p.reachable)
    {
        // The bed's volume balance keeps the ratio where it is: no safety factor changes it.
        text += _("No safety factor brings the ratio into this range; adjust the volume ratio of the resins.");
        gui_utils::ShowMessage(text, caption, wxOK | wxICON_INFORMATION, this);
        DoTransferDetailsToWindows();
        return true;
    }
    text += wxString::Format(p.component == 1 ? _("Adjust cation volume by increasing the safety factor to %.2f.")
                                              : _("Adjust anion volume by increasing the safety factor to %.2f."),
                             p.proposedFactor) +
            "\n\n" + _("Do you accept the recommended safety factor?") + "\n- " +
            _("Yes, continue with the recommended safety factor") + "\n- " +
            _("No, continue with the current safety factor") + "\n- " +
            _("Cancel, adjust the safety factor manually");
    const int answer = gui_utils::ShowMessage(text, caption, wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
    {
        ProjectAs<MBProject>()->Detail("compcomp/sf", 1, 1, 1, p.component).SetValue(p.proposedFactor);
        Recalculate();
        DoTransferDetailsToWindows();
        SendChangeEvent();
    }
    return answer != wxCANCEL;
}

void MBRegParmPanel::CreateCheckControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    UnitsOnTheirSidesAndBelow(m_style);
    PrepareRegeneration();
    // The resins beside the end point where the page is wide enough, the end point below
    // them where it is not.
    auto* top = new ResinsRowSizer;
    sizer->Add(top, 0, wxEXPAND | wxALL, 3);
    auto* selection = NewBox(Body(), "Resin selection");
    AddCheck(Body(), selection, "Calculate and use SiO2 capacity", "project/nk.use.sio2capacity")->SetName("use.sio2");
    auto* resins = new wxFlexGridSizer(3, 0, 0);
    resins->AddSpacer(1);
    for (const char* heading : {"SAC", "SBA"})
        if (wxSizerItem* item = resins->GetItem(AddText(Body(), resins, heading)))
            item->SetFlag(wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM);
    // Row labels at the right of their cells with a border above; the installed volumes and
    // safety factors expanded in theirs, the anion resin's without a border at the right.
    auto rowLabel = [&](const char* english) {
        wxStaticText* text = AddTableText(Body(), resins, english, wxALIGN_RIGHT, ":");
        if (wxSizerItem* item = resins->GetItem(text))
        {
            item->SetFlag(wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
            item->SetBorder(3);
        }
    };
    auto resinField = [&](VtTextCtrl* field, int k) {
        if (wxSizerItem* item = field ? resins->GetItem(field) : nullptr)
        {
            item->SetFlag(wxEXPAND | wxALIGN_CENTER_VERTICAL | (k == 1 ? wxALL : wxLEFT | wxTOP | wxBOTTOM));
            item->SetBorder(3);
        }
    };
    rowLabel("Resin");
    const double temperature = FeedTemperature();
    for (int k = 1; k <= 2; ++k)
        AddResinChoice(resins, k, "MBCHECK", k == 1 ? "SAC" : "SBA", k == 1 ? "C" : "A", false, temperature);
    // The installed volumes and the safety factors keep only their least value.
    constexpr int kMinimumOnly = Validator::MinCheck | Validator::Clamp | 128;
    rowLabel("Resin volume");
    for (int k = 1; k <= 2; ++k)
        resinField(
            AddCell(Body(), resins, "compcomp/vol", 1, 1, 1, k, true, 6, 0.0, kNoMaximum, -1, kMinimumOnly, Significant),
            k);
    rowLabel("Safety factor");
    for (int k = 1; k <= 2; ++k)
        resinField(AddCell(Body(), resins, "compcomp/sf", 1, 1, 1, k, true, 2, 1.0, kNoMaximum, -1, kMinimumOnly, Fixed),
                   k);
    selection->Add(resins, 0, wxALL, 0);
    top->Add(selection, 0, wxEXPAND | wxALL, 3);
    AddEndPoints(top);
    AddFeedWater(sizer, true);
    AddRegenerationType(sizer);
    wxSizer* grid = CreateRegenerationTable(sizer);
    m_labelledGrids = {resins, grid};
    WrapRowLabels();
    Finish(sizer);
    UpdateAdoptButtons();
    if (GetProjectStatus() <= GetPanelProjectStatus())
        SynchronizeOnOpening();
}

void MBRegParmPanel::SynchronizeOnOpening()
{
    // The fields show the project first, so that nothing is taken from an empty control.
    DoTransferDetailsToWindows();
    SynchronizeProject();
}

bool MBRegParmPanel::CheckInstalledBed()
{
    if (!IsEndPointWithinLimits())
        return RejectEndPoint();
    for (int k = 1; k <= 2; ++k)
        if (!(ProjectAs<MBProject>()->GetDouble("compcomp/vol", 1, 1, 1, k) > 0.0))
        {
            gui_utils::ShowMessage(_("One or more resin volumes are not specified!\n\nPlease specify ALL resin "
                                     "volumes!"),
                                   _("Resin volumes missing"), wxOK | wxICON_ERROR, this);
            if (VtTextCtrl* field = FindField("compcomp/vol", 1, k))
                field->SetFocus();
            return false;
        }
    // The ratio comes from a calculation of the bed, which needs the flow it treats: without
    // one the feed water's message below says what is missing.
    return ProjectAs<MBProject>()->GetStatus() > 3 || (m_feedWater && !m_feedWater->Check()) ||
           AcceptInstalledRatio();
}

bool MBRegParmPanel::AcceptInstalledRatio()
{
    const double minimum = ProjectAs<MBProject>()->Setting("ratio.min"), maximum = ProjectAs<MBProject>()->Setting("ratio.max");
    // The band is one of anion resin per cation resin (1 : ratio.min .. ratio.max), as on the
    // resins page of a new bed; the design gives the volumes as cation per anion.
    const double perAnion = ProjectAs<MBProject>()->CalculateRatio();
    const double ratio = std::isfinite(perAnion) && perAnion > 0.0 ? 1.0 / perAnion : 0.0;
    DoTransferDetailsToWindows();
    if (!(ratio > 0.0) || (ratio >= minimum && ratio <= maximum) || ProjectAs<MBProject>()->GetBool("project/nk.manual.overwrite"))
        return true;
    const wxString text =
        wxString::Format(_("The ratio of cation / anion should be within the range %.2f and %.2f."), minimum,
                         maximum) +
        "\n" + wxString::Format(_("Current ratio: %.2f."), ratio) + "\n\n" + _("Do you want to proceed?");
    return gui_utils::ShowMessage(text, _("Cation / anion resin volume ratio"), wxYES_NO | wxICON_QUESTION,
                                  this) == wxYES;
}

bool MBRegParmPanel::IsEndPointWithinLimits() const
{
    const MBProject* p = ProjectAs<MBProject>();
    return WithinEndPointTolerance(p->GetDouble("step/wqlf", 1), p->GetDouble("step/wqlf.info", 1),
                                   p->GetDouble("step/wqws", 1), p->GetDouble("step/wqws.info", 1),
                                   p->GetDouble("step/wqsio2", 1), p->GetDouble("step/wqsio2.info", 1));
}

void MBRegParmPanel::CreateReadyToUseControls()
{
    wxBoxSizer* sizer = NewContentSizer();
    // The charge beside its end point where the page is wide enough, the end point below it
    // where it is not; the feed water below both.
    auto* boxes = new ResinsRowSizer;
    // A row-wise box round two columns without gaps: the labels and the charge's values.
    auto* box = NewBox(Body(), "Resin selection", wxHORIZONTAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // An empty bold heading over the rows, as the other resin pages have their step's; it is
    // numbered as the page's labels are.
    auto* heading = NewStaticTextInFont(Body(), m_style.labelId, GetFont().Bold());
    grid->Add(heading, 0, wxALL, 2);
    grid->AddSpacer(1);
    // Every resin of the kind that stands the feed's temperature.
    const double temperature = FeedTemperature();
    AddTableText(Body(), grid, "Resin", wxALIGN_CENTER_VERTICAL, ":");
    auto* cell = new wxBoxSizer(wxVERTICAL);
    AddResinChoice(cell, 1, "RTUMB", "-", "-", false, temperature);
    grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
    // The safety factor's label stands at the right of its cell; the factor in hundredths,
    // trailing zeros included: 1 reads "1.00".
    AddTableText(Body(), grid, "Safety factor", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT, ":");
    KeepDecimals(AddCell(Body(), grid, "compcomp/sf", 1, 1, 1, 1, true, 2, 0.0, 1e9));
    box->Add(grid, 0, wxALL, 4);
    boxes->Add(box, 0, wxALL | wxEXPAND, 3);
    AddEndPoints(boxes);
    sizer->Add(boxes, 0, wxEXPAND);
    // The window numbers of the page's controls.
    if (wxWindow* choice = FindWindowByName("resin1", this))
        choice->SetId(10051);
    const std::pair<const char*, wxWindowID> fields[] = {{"compcomp/sf", 10055},      {"step/wqlf", 10090},
                                                         {"step/wqws", 10091},        {"step/wqlf.info", 10100},
                                                         {"step/wqws.info", 10101},   {"step/wqsio2.info", 10102}};
    for (const auto& [key, id] : fields)
        if (VtTextCtrl* field = FindField(key, 1))
            field->SetId(id);
    for (const auto& [button, id] : {std::pair{m_conductivityAdopt, 10110}, std::pair{m_resistivityAdopt, 10111},
                                     std::pair{m_silicaAdopt, 10112}})
        if (button)
            button->SetId(id);
    AddFeedWater(sizer, false);
    Finish(sizer);
}

wxStaticText* MBRegParmPanel::AddTableText(wxWindow* parent, wxSizer* sizer, const wxString& english, int flags,
                                           const wxString& suffix, bool bold, const wxFont& font)
{
    if (suffix.empty() && !bold && !font.IsOk())
        return AddText(parent, sizer, english, flags);
    // A page style with an ending of its own gives it through AddText.
    if (!m_style.labelSuffix.empty())
    {
        wxStaticText* text = WithColon(AddText(parent, sizer, english, flags), english, suffix);
        if (font.IsOk())
            text->SetFont(font);
        else if (bold)
            text->SetFont(text->GetFont().Bold());
        return text;
    }
    if (!(flags & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL)))
        flags |= m_style.labelAlignment;
    wxStaticText* text = AddTableLabel(parent, sizer, m_style.labelId, wxGetTranslation(english) + suffix, flags,
                                       font.IsOk() ? font : bold ? VtStaticText::BoldFontOn(*parent) : wxNullFont);
    if (suffix.empty())
        AddTranslated(text, english);
    else
        m_colonLabels.push_back({text, english, suffix});
    return text;
}

std::optional<bool> MBRegParmPanel::DilutionFieldState(const wxString& key, int step) const
{
    const bool portion = key == "stepcomp/konz.a2.portion";
    if (!portion && key != "stepcomp/konz.a2" && key != "stepcomp/konz.a1.portion")
        return std::nullopt;
    const bool progressive = ProjectAs<MBProject>()->GetBool("stepcomp/progressive", step, -1, -1, 1);
    if (step > 0 && step == m_lead.step)
    {
        if (m_lead.useKey.empty())
            return std::nullopt;
        return ProjectAs<MBProject>()->GetBool(m_lead.useKey) && progressive;
    }
    // The bed's second share follows its choice always; its other two fields where it has the choice.
    if (step == 1 && (portion || m_progressive))
        return progressive;
    return std::nullopt;
}

bool MBRegParmPanel::RatioTakesEntries() const
{
    return m_lead.step > 0 || ProjectAs<MBProject>()->GetBool("step/use.manual.ratio", 1);
}

} // namespace iex::mb
