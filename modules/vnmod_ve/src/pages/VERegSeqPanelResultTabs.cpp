// The two tabs of the regeneration-sequence page that only show what the design worked out: the
// regenerant quantities of every step ("Regeneration parameter") and the line's net production
// with its waste water ("Net production and waste water"). Nothing on them is typed; their
// figures reach the fields through the page's bindings.
#include "VERegSeqPanel.h"

#include "VEPages.h"
#include <vngui/controls/FieldText.h>
#include <vngui/detail/TransferDetail.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/controls/VtTextCtrl.h>

#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace iex::ve
{

using namespace regseq_parts;

namespace
{
// A specific consumption shown in kilograms per cubic metre of resin in the units shown, from
// the figure the calculation keeps; nothing is written back.
class SpecificConsumptionBinding : public TransferDetailBase
{
public:
    SpecificConsumptionBinding(double& value, wxWindow* field, const DetailData* detail)
        : m_value(value), m_field(field), m_detail(detail)
    {
    }

    bool TransferFromWindow(const wxString&, bool&, double) override { return false; }
    void TransferToWindow(const wxString& unitSystem, double) override
    {
        const double perCubicMetre =
            ToKilogramsPerCubicMetre(m_detail->GetDoubleValue(), m_detail->GetUnit().utf8_string());
        m_value = UnitSystemManager::FromISO(kSpecificConsumptionUnit, unitSystem.utf8_string(), perCubicMetre);
        if (wxValidator* shown = m_field->GetValidator())
            shown->TransferToWindow();
    }
    void TransferRangeFlags() override {}
    const DetailData* BoundDetail() const override { return m_detail; }

private:
    double& m_value;
    wxWindow* m_field;
    const DetailData* m_detail;
};
} // namespace

void VERegSeqPanel::CreateRegenerationParameterTab(wxWindow* panel)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = NewBox(panel, "Resins and regenerants");
    const bool polisher = ProjectAs<VEBaseProject>()->HasPolisher();
    m_progressive[0] = ProjectAs<VEBaseProject>()->GetBool("step/progressive", SideStep(0));
    m_progressive[1] = ProjectAs<VEBaseProject>()->GetBool("step/progressive", SideStep(1));
    // Every field of the tab is as wide as the line's widest resin name needs, so that no
    // name breaks onto a second line: at least 100 pixels, an installed line's at least 110.
    const bool installed = ProjectAs<VEBaseProject>()->RatesInstalledLine();
    const int width = ResinNameWidth(installed ? 110 : 100);
    // The grid is made row by row; its figures are bound side by side (see the end).
    m_holdBindings = true;
    // Each row's label and unit stand in boxes of their own, so that the units can move
    // between their column and the label column as the tab's width asks (FitParameterUnits).
    auto* grid = new wxFlexGridSizer(polisher ? 7 : 5, 0, 0);
    const auto rowHead = [&](const char* label, const wxString& unit)
    {
        ParameterRow row;
        row.head = new wxBoxSizer(wxVERTICAL);
        if (label)
            row.label = AddText(panel, row.head, label, wxALIGN_RIGHT);
        else
            row.head->AddSpacer(5);
        grid->Add(row.head, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        row.units = new wxBoxSizer(wxVERTICAL);
        if (!unit.empty())
            row.unit = AddUnitLabel(panel, row.units, unit);
        grid->Add(row.units, 0, wxALIGN_CENTER_VERTICAL);
        m_parameterRows.push_back(row);
        m_parameterLabels.emplace_back(label ? label : "");
    };
    struct Side
    {
        std::vector<int> positions;
        int step;
        bool progressive;
    };
    std::vector<Side> sides = {{{POS_WAC, POS_SAC}, SideStep(0), m_progressive[0]},
                               {{POS_WBA, POS_SBA}, SideStep(1), m_progressive[1]}};
    if (polisher)
        sides.push_back({{POS_POLISHER}, SideStep(2), false});
    // A cell per side; a stretched one takes the whole width of its column.
    const auto cells = [&](const std::function<void(const Side&, wxSizer*)>& fill, bool stretched = false)
    {
        for (std::size_t i = 0; i < sides.size(); ++i)
        {
            if (i > 0)
                grid->AddSpacer(5);
            auto* cell = new wxBoxSizer(wxHORIZONTAL);
            fill(sides[i], cell);
            grid->Add(cell, 0, stretched ? static_cast<int>(wxEXPAND) : wxALIGN_CENTER_VERTICAL);
        }
    };
    const auto unitOf = [&](const char* key, int step, int component = -1, int filter = -1, int compartment = -1)
    {
        const DetailData* d = Find(key, step, filter, compartment, component);
        return d ? d->GetUnit() : wxString();
    };
    const auto resinCells = [&](bool names)
    {
        cells([&](const Side& side, wxSizer* cell)
              {
                  for (int p : side.positions)
                  {
                      if (!HasPosition(p))
                      {
                          // The strong acid resin's fields stand in every line; a line
                          // without one shows them empty rather than another resin's.
                          if (p == POS_SAC)
                              cell->Add(new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition,
                                                       wxSize(width, -1), wxTE_READONLY | m_style.shownFieldStyle),
                                        0, wxALL | wxALIGN_CENTER_VERTICAL, 2)
                                  ->GetWindow()
                                  ->Disable();
                          continue;
                      }
                      int s = -1, f = -1, c = -1, k = -1;
                      IndicesOf(p, Level::Component, s, f, c, k);
                      if (names)
                      {
                          if (DetailData* d = Find("compcomp/resin.name", s, f, c, k))
                              AddResinName(panel, cell, d, width, p);
                      }
                      else if (VtTextCtrl* volume = AddCell(panel, cell, "compcomp/vol.total", s, f, c, k,
                                                                    false, 0, 0.0, 1e9, p, kShownChecks);
                               volume && p != POS_POLISHER && !installed)
                          ShowSignificant(volume, 6);
                  }
              });
    };
    // Resins with their volumes.
    rowHead("Resin type", wxString());
    resinCells(true);
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(HasPosition(POS_SAC) ? POS_SAC : POS_WAC, Level::Component, s, f, c, k);
        rowHead("Volume", unitOf("compcomp/vol.total", s, k, f, c));
    }
    resinCells(false);
    // The regenerant and how it is supplied.
    rowHead("Regenerant", wxString());
    // The cation's and the anion's regenerant fill their column, the polisher's keeps the
    // common width.
    cells(
        [&](const Side& side, wxSizer* cell)
        {
            if (DetailData* d = Find("step/rm", side.step))
                if (wxTextCtrl* field = AddBoundShownText(panel, cell, d, side.positions.back()))
                {
                    field->SetName("step/rm");
                    if (wxSizerItem* item = cell->GetItem(field); item && side.positions.size() > 1)
                        item->SetProportion(1);
                }
        },
        true);
    const std::pair<const char*, const char*> single[] = {{"Specific consumption", "step/rmb"},
                                                           {"Concentration as supplied", "step/konz.d"}};
    for (const auto& [label, key] : single)
    {
        rowHead(label, unitOf(key, sides.front().step));
        cells([&](const Side& side, wxSizer* cell)
              {
                  Significant(AddCell(panel, cell, key, side.step, -1, -1, -1, false, 2, 0.0, 1e9,
                                      side.positions.back()));
              });
    }
    // Per dilution: the second one only where the side is regenerated progressively.
    rowHead(nullptr, wxString());
    cells([&](const Side& side, wxSizer* cell)
          {
              for (int n = 0; n < (side.positions.size() > 1 ? 2 : 1); ++n)
              {
                  wxStaticText* head = AddText(panel, cell, n == 0 ? "1. Dilution" : "2. Dilution",
                                               wxALIGN_CENTER_VERTICAL);
                  // As wide as the field below it with its border, so that the heading
                  // stands over its field and takes no room of its own; a longer one
                  // breaks onto a second line.
                  m_dilutionHeads.push_back(head);
                  FitHead(head, width - 2);
              }
          });
    // Quantities in six significant digits, the volumes in whole litres.
    const std::tuple<const char*, const char*, const char*, int> dilutions[] = {
        {"Concentration as applied", "step/konz.a1", "step/konz.a2", -1},
        {"Portion", "step/konz.a1.portion", "step/konz.a2.portion", -1},
        {"Amount", "step/rb1", "step/rb2", -1},
        {"Volume as supplied", "step/vol.d1", "step/vol.d2", 0},
        {"Volume as applied", "step/vol.a1", "step/vol.a2", 0}};
    for (const auto& [label, first, second, precision] : dilutions)
    {
        // Amounts are of the regenerant as 100 % substance.
        rowHead(label, wxString(first) == "step/rb1" ? wxString("kg 100%") : unitOf(first, sides.front().step));
        cells([&](const Side& side, wxSizer* cell)
              {
                  VtTextCtrl* one = AddCell(panel, cell, first, side.step, -1, -1, -1, false, std::max(0, precision),
                                            0.0, 1e9, side.positions.back(), kShownChecks);
                  if (precision < 0)
                      Significant(one);
                  if (side.positions.size() < 2)
                      return;
                  VtTextCtrl* two = AddCell(panel, cell, second, side.step, -1, -1, -1, false, std::max(0, precision),
                                            0.0, 1e9, side.positions.back(), kShownChecks);
                  if (precision < 0)
                      Significant(two);
                  if (two)
                      two->Enable(side.progressive);
              });
    }
    for (wxWindow* child : panel->GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            field->SetMinSize(wxSize(width, field->GetMinSize().y));
    // The cation side's resins and figures, the anion side's, then the polisher's.
    BindHeldInRankOrder(
        [](const wxString& detail, int position)
        {
            // Each resin's name and volume, then its side's figures.
            const int side = position == POS_WAC || position == POS_SAC ? 0 : position == POS_POLISHER ? 2 : 1;
            const bool resin = detail == "compcomp/resin.name" || detail == "compcomp/vol.total";
            return 10 * side + (resin ? position : 9);
        });
    m_parameterGrid = grid;
    m_parameterGridItem = box->Add(grid, 0, wxALL | wxEXPAND, 3);
    outer->Add(box, 0, wxALL | wxEXPAND, 3);
    PlaceParameterUnits(false);
    m_parameterTab = panel->GetParent();
    // Laying the page out sends the tab the same size again and again while it settles: the
    // units are placed again for a size they were not placed for (a change of language or
    // unit system places them itself).
    m_parameterTab->Bind(wxEVT_SIZE,
                         [this, fitted = wxSize(-1, -1)](wxSizeEvent& event) mutable
                         {
                             const wxSize room = m_parameterTab->GetClientSize();
                             if (room != fitted && !m_fittingUnits)
                             {
                                 fitted = room;
                                 FitParameterUnits();
                             }
                             event.Skip();
                         });
    panel->SetSizer(outer);
}

// The units of the regeneration parameters stand in a column of their own, right of the row
// labels; where the tab is too narrow for that (three steps with long resin names, a larger
// font, German labels) they stand beneath their row labels, the labels break earlier and
// the fields stand closer, so that every step is still seen without scrolling sideways.
// Decided from what the tab needs in the column form against the room it has, whenever
// that room or the labels' language changes.
void VERegSeqPanel::FitParameterUnits()
{
    if (!m_parameterTab || m_fittingUnits)
        return;
    const int room = m_parameterTab->GetClientSize().x;
    // Not laid out yet: the tab keeps its form until it has its size.
    if (room < FromDIP(200))
    {
        PlaceParameterUnits(m_unitsBeneath);
        return;
    }
    m_fittingUnits = true;
    PlaceParameterUnits(false);
    if (m_parameterTab->GetSizer()->CalcMin().x > room)
        PlaceParameterUnits(true);
    m_parameterTab->Layout();
    m_parameterTab->FitInside();
    m_fittingUnits = false;
}

void VERegSeqPanel::PlaceParameterUnits(bool beneath)
{
    m_unitsBeneath = beneath;
    const int border = FromDIP(beneath ? 2 : 3);
    for (ParameterRow& row : m_parameterRows)
    {
        if (row.label)
        {
            // Broken again from the whole text, at the width of the form; a label still showing
            // what it was given for this text and width shows it already.
            const wxString whole = wxGetTranslation(m_parameterLabels[&row - m_parameterRows.data()]);
            const int width = FromDIP(beneath ? 100 : 120);
            if (whole != row.placedFrom || width != row.placedWidth || row.label->GetLabel() != row.placedShown)
            {
                row.label->SetLabel(whole);
                if (row.label->GetBestSize().x > width)
                    gui_utils::WrapLabel(row.label, width);
                row.placedFrom = whole;
                row.placedWidth = width;
                row.placedShown = row.label->GetLabel();
            }
            if (wxSizerItem* item = row.head->GetItem(row.label))
            {
                item->SetFlag((beneath ? wxLEFT | wxRIGHT : wxALL) | wxALIGN_RIGHT);
                item->SetBorder(border);
            }
        }
        if (!row.unit)
            continue;
        wxBoxSizer* from = beneath ? row.units : row.head;
        wxBoxSizer* to = beneath ? row.head : row.units;
        if (from->Detach(row.unit))
            to->Add(row.unit, 0, beneath ? wxLEFT | wxRIGHT | wxALIGN_RIGHT : wxALL, FromDIP(2));
    }
    // Beneath their labels the fields stand 2 pixels apart and the grid takes the box's own
    // margin.
    for (wxSizerItem* item : m_parameterGrid->GetChildren())
        if (auto* cell = dynamic_cast<wxBoxSizer*>(item->GetSizer()); cell && cell->GetOrientation() == wxHORIZONTAL)
            for (wxSizerItem* field : cell->GetChildren())
                if (field->IsWindow())
                    field->SetBorder(FromDIP(beneath ? 1 : 2));
    m_parameterGridItem->SetBorder(beneath ? 0 : FromDIP(3));
}

// The width a text field needs to show the widest resin name of the line (its text with the
// margins a name field keeps, see AddResinName), at least the given pixels.
int VERegSeqPanel::ResinNameWidth(int least) const
{
    std::vector<wxString> names;
    for (int p : Positions())
    {
        int s = -1, f = -1, c = -1, k = -1;
        IndicesOf(p, Level::Component, s, f, c, k);
        if (const DetailData* name = Find("compcomp/resin.name", s, f, c, k))
            names.push_back(name->GetStringValue());
    }
    return field_text::TextFieldWidth(const_cast<VERegSeqPanel*>(this), names, FromDIP(least));
}

void VERegSeqPanel::CreateNetProductionTab(wxWindow* panel)
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const bool polisher = ProjectAs<VEBaseProject>()->HasPolisher();
    const int cation = CationStep();
    const int anion = SideStep(1);
    // The grids make each ion's load beside its concentration and the polisher's net figures
    // beside the line's; the bindings are listed as the tab reads them (see the end).
    m_holdBindings = true;

    // Both boxes lay their content out side by side, the figures of the net production centred.
    wxStaticBoxSizer* net = NewBox(panel, "Net production", wxHORIZONTAL);
    auto* netGrid = new wxFlexGridSizer(polisher ? 5 : 3, 0, 0);
    netGrid->AddSpacer(5);
    netGrid->AddSpacer(5);
    BoldText(panel, netGrid, "Cation / Anion", wxALIGN_CENTER);
    if (polisher)
    {
        netGrid->AddSpacer(5);
        BoldText(panel, netGrid, "Polisher", wxALIGN_CENTER);
    }
    const std::pair<const char*, const char*> netRows[] = {{"Net capacity", "wnetto"}, {"Net flow rate", "qnetto"}};
    for (const auto& [label, key] : netRows)
    {
        AddText(panel, netGrid, label, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        const DetailData* d = Find(wxString("project/") + key);
        AddUnitLabel(panel, netGrid, d ? d->GetUnit() : wxString());
        // The figures stand at the right of their columns, as their labels do.
        const auto rightAligned = [netGrid, this](VtTextCtrl* field) {
            if (!field)
                return;
            field->SetMinSize(wxSize(FromDIP(110), -1));
            if (wxSizerItem* item = netGrid->GetItem(field))
                item->SetFlag(item->GetFlag() | wxALIGN_RIGHT);
        };
        rightAligned(AddCell(panel, netGrid, wxString("project/") + key, -1, -1, -1, -1, false, 2, 0.0, 999999.0, -1,
                             kShownChecks));
        if (polisher)
        {
            netGrid->AddSpacer(5);
            rightAligned(AddCell(panel, netGrid, wxString("step/") + key, SideStep(2), -1, -1, -1, false, 2, 0.0,
                                 999999.0, POS_POLISHER, kShownChecks));
        }
    }
    net->Add(netGrid, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER, 3);
    outer->Add(net, 0, wxALL | wxEXPAND, 3);

    wxStaticBoxSizer* waste = NewBox(panel, "Waste water and neutralisation (without polisher)", wxHORIZONTAL);
    // The ions' grids side by side, a spacer, then the regenerants, one below the other.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    const auto ionGrid = [&](wxSizer* into, const char* title,
                             std::initializer_list<std::pair<std::function<wxString()>, const char*>> ions)
    {
        auto* grid = new wxFlexGridSizer(3, 2, 4);
        BoldText(panel, grid, title);
        // The units stand centred over their columns of figures.
        for (const char* unit : {"eq", "meq/l"})
            if (wxSizerItem* item = grid->GetItem(AddUnitLabel(panel, grid, unit)))
                item->SetFlag(item->GetFlag() | wxALIGN_CENTER_HORIZONTAL);
        for (const auto& [label, ion] : ions)
        {
            AddComposed(panel, grid, label, wxALIGN_RIGHT);
            Significant(AddCell(panel, grid, wxString("step/m.") + ion, cation, -1, -1, -1, false, 3));
            Significant(AddCell(panel, grid, wxString("step/c.") + ion, cation, -1, -1, -1, false, 3));
        }
        into->Add(grid, 0, wxALL, 3);
    };
    const auto fixed = [](const char* text) { return std::function<wxString()>([text] { return wxString(text); }); };
    const auto translated = [](const char* text)
    { return std::function<wxString()>([text] { return wxGetTranslation(text) + ":"; }); };
    ionGrid(left, "Cations",
            {{translated("TH"), "th"}, {fixed("Na, K, NH4:"), "na_k_nh4"}, {translated("Other cations"), "other.c"}});
    left->AddSpacer(5);
    // Bold from the start: a font given to a box already made is styled and measured again.
    m_neutralization = new wxCheckBox;
    field_text::BeginBold(m_neutralization, *panel);
    m_neutralization->Create(panel, 10740, wxGetTranslation("Neutralization"), wxDefaultPosition, wxDefaultSize,
                             wxCHK_2STATE | wxALIGN_RIGHT);
    FitCheck(m_neutralization);
    m_neutralization->SetValue(ProjectAs<VEBaseProject>()->GetBool("step/neutral", cation));
    m_neutralization->Disable();
    m_checkLabels.emplace_back(m_neutralization, "Neutralization");
    // The switch takes what height the cations leave beside the anions.
    left->Add(m_neutralization, 1, wxLEFT | wxRIGHT | wxTOP, 3);
    row->Add(left, 1, wxALL, 0);
    ionGrid(row, "Anions",
            {{fixed("Cl:"), "cl"},
             {fixed("SO4:"), "so4"},
             {fixed("HCO3:"), "hco3"},
             {fixed("SiO2:"), "sio2"},
             {translated("Other anions"), "other.a"}});
    column->Add(row, 0, wxALL, 0);
    column->AddSpacer(5);

    // The table's corner cells, above the load's unit and left of the units, are labels
    // without text.
    const auto emptyLabel = [panel](wxSizer* grid)
    { grid->Add(new wxStaticText(panel, wxID_STATIC, wxString()), 0, wxALL | wxALIGN_CENTER, 3); };
    auto* regenerants = new wxFlexGridSizer(5, 0, 0);
    BoldText(panel, regenerants, "Regenerants");
    emptyLabel(regenerants);
    for (const char* head : {"Total", "Neutralization", "Spec. consumption"})
        AddText(panel, regenerants, head, wxALIGN_CENTER);
    emptyLabel(regenerants);
    for (const char* key : {"step/m.neutral", "step/rb.neutral", "step/rb.delta", "step/rb.spec"})
    {
        // The load is in equivalents, the quantities of regenerant as 100 % substance, the
        // specific consumption in kilograms per cubic metre of resin.
        const DetailData* d = Find(key, cation);
        const wxString stored = d ? d->GetUnit() : wxString();
        const wxString shown = wxString(key) == "step/m.neutral"  ? wxString("eq")
                               : wxString(key) == "step/rb.spec" ? wxString(kSpecificConsumptionUnit)
                               : stored == "kg"                  ? wxString("kg 100%")
                                                                 : stored;
        wxStaticText* unit = AddUnitLabel(panel, regenerants, shown);
        regenerants->GetItem(unit)->SetFlag(wxALL | wxALIGN_CENTER);
    }
    for (int step : {cation, anion})
    {
        // Each row's regenerant is bound at the head of its figures.
        if (DetailData* rm = Find("step/rm", step))
            AddBoundShownText(panel, regenerants, rm, -1, true);
        else
            regenerants->AddSpacer(5);
        for (const char* key : {"step/m.neutral", "step/rb.neutral", "step/rb.delta"})
            Significant(AddCell(panel, regenerants, key, step, -1, -1, -1, false, 3));
        AddSpecificConsumption(panel, regenerants, step);
    }
    auto* regenerantRow = new wxBoxSizer(wxHORIZONTAL);
    regenerantRow->Add(regenerants, 0, wxALL, 3);
    regenerantRow->AddSpacer(5);
    column->Add(regenerantRow, 0, wxEXPAND, 0);
    waste->Add(column, 0, wxALL, 0);
    outer->Add(waste, 0, wxALL | wxEXPAND, 3);
    panel->SetSizer(outer);
    // The line's net figures, the polisher's, the waste water's loads, its concentrations, then
    // the regenerant rows of the cation and the anion step.
    BindHeldInRankOrder(
        [](const wxString& detail, int position)
        {
            if (detail.StartsWith("project/"))
                return 0;
            if (position == POS_POLISHER)
                return 1;
            if (detail.StartsWith("step/m.") && detail != "step/m.neutral")
                return 2;
            return detail.StartsWith("step/c.") ? 3 : 4;
        });
}

// The specific consumption of a regeneration is kept as the calculation gives it (grams per
// cubic metre of resin) and shown in kilograms per cubic metre. Its binding takes its place
// among the tab's figures and only shows it: the stored figure is never written back.
void VERegSeqPanel::AddSpecificConsumption(wxWindow* panel, wxSizer* grid, int step)
{
    DetailData* d = Find("step/rb.spec", step);
    if (!d)
    {
        grid->AddSpacer(5);
        return;
    }
    m_specificConsumptions.push_back(std::make_unique<double>(0.0));
    double& value = *m_specificConsumptions.back();
    auto* control = new VtTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(80, -1)),
                                   wxTE_RIGHT | wxTE_READONLY | m_style.shownFieldStyle,
                                   DoubleValidator(&value, VtTextCtrlFormat::Significant, 6, Validator::MinCheck, 0.0,
                                                   999999.0, 0.0));
    control->SetName("step/rb.spec");
    control->SetBackgroundColour(vt_colours::ReadOnly());
    grid->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
    Register(std::make_unique<SpecificConsumptionBinding>(value, control, d), "step/rb.spec", -1, false);
}

} // namespace iex::ve
