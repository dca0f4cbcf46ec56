#include "BDSubPanels.h"

#include <algorithm>

#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtStaticText.h>

#include <vndb/MasterDatabase.h>

#include <wx/textctrl.h>

namespace bd
{

namespace layout
{
wxSizerFlags FlagsCentreLRB() { return wxSizerFlags(0).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3); }
wxSizerFlags FlagsRightAll() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxALL, 3); }
wxSizerFlags FlagsCentreLRBStretch() { return wxSizerFlags(1).Align(wxALIGN_CENTER).Border(wxLEFT | wxRIGHT | wxBOTTOM, 3); }
wxSizerFlags FlagsRightLRT() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3); }
wxSizerFlags FlagsVCentreLRT() { return wxSizerFlags(0).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxRIGHT | wxTOP, 3); }
wxSizerFlags FlagsRightLB() { return wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxBOTTOM, 3); }

void Place(wxSizer* sizer, wxWindow* window, const wxSizerFlags& flags)
{
    wxSizerItem* item = window && sizer ? sizer->GetItem(window) : nullptr;
    if (!item)
        return;
    item->SetFlag(flags.GetFlags());
    item->SetBorder(flags.GetBorderInPixels());
    item->SetProportion(flags.GetProportion());
}
} // namespace layout

namespace
{

std::vector<std::pair<wxString, wxString>> Entries(const std::vector<std::string>& ids)
{
    std::vector<std::pair<wxString, wxString>> entries;
    for (const std::string& id : ids)
        entries.emplace_back(wxString::FromUTF8(id), wxString::FromUTF8(id));
    return entries;
}

// The key of a per-dilution detail: no digit for dilution 1 and for any number but 2 and 3.
wxString DilutionKey(const char* base, int dilution)
{
    return dilution == 2 || dilution == 3 ? wxString::Format("%s%d", base, dilution) : wxString(base);
}

// The first row of a sub-panel's grid: stretching spacers that keep the columns apart.
void AddSpacerRow(wxFlexGridSizer* grid, int columns)
{
    for (int i = 0; i < columns; ++i)
        grid->Add(4, 4, layout::FlagsCentreLRBStretch());
}

// Gives a cell this module's own sizer settings: the shared page's helpers place their cells
// by the page's style, the sub-panels of this module by their presets.
void Place(wxSizerItem* item, const wxSizerFlags& flags)
{
    if (!item)
        return;
    item->SetFlag(flags.GetFlags());
    item->SetBorder(flags.GetBorderInPixels());
    item->SetProportion(flags.GetProportion());
}

void Place(wxSizer* grid, size_t index, const wxSizerFlags& flags) { Place(grid->GetItem(index), flags); }

// Makes a cell a spacer of the given size with the given settings.
void PlaceSpacer(wxSizer* grid, size_t index, const wxSize& size, const wxSizerFlags& flags)
{
    wxSizerItem* item = grid->GetItem(index);
    if (!item || !item->IsSpacer())
        return;
    item->AssignSpacer(size);
    Place(item, flags);
}

// Places a row label or heading as the parameter rows want it.
void PlaceAsRowLabel(wxSizer* grid, wxWindow* label) { Place(grid->GetItem(label), layout::FlagsRightLRT()); }

// The label of a line stands against its field, at the right of its cell.
void AlignLabelRight(wxSizer* grid, size_t labelCell)
{
    if (wxSizerItem* cell = grid->GetItem(labelCell); cell && cell->GetWindow())
    {
        cell->SetFlag(cell->GetFlag() | wxALIGN_RIGHT);
        cell->GetWindow()->SetWindowStyleFlag(cell->GetWindow()->GetWindowStyleFlag() | wxALIGN_RIGHT);
    }
}

} // namespace

// ---- backwash -------------------------------------------------------------------------------

BDBackwashPanel::BDBackwashPanel(BDProject* project, wxWindow* parent, const wxString& title, const wxString& label,
                                 const wxString& temperatureDetail)
    // The plant design page's status: an edit here must not set the project back below it.
    : DetailPage(project, parent, 2, BDLabelledPageModule(), -1), m_title(title), m_label(label),
      m_detail(temperatureDetail)
{
    Create();
}

void BDBackwashPanel::DoCreateControls()
{
    m_grid = CreateFrame(m_title);
    Fit();
    // The first cell of the temperature line, so that label, value and unit stand in columns 2 to 4.
    m_grid->Add(15, 4, layout::FlagsCentreLRBStretch());
    m_temperature = AddInputRow(m_label, m_detail, wxString::FromUTF8("\xC2\xB0" "C"), 0.0, 100.0);
}

wxFlexGridSizer* BDBackwashPanel::CreateFrame(const wxString& title)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    wxStaticBoxSizer* box = NewBox(this, title);
    top->Add(box, 1, wxEXPAND | wxLEFT, 5);
    auto* grid = new wxFlexGridSizer(0, 4, 5, 0);
    box->Add(grid, 0, wxALL, 3);
    AddSpacerRow(grid, 4);
    return grid;
}

VtTextCtrl* BDBackwashPanel::AddInputRow(const wxString& label, const wxString& detail, const wxString& unitKey,
                                         double minimum, double maximum)
{
    const size_t labelCell = m_grid->GetItemCount();
    VtTextCtrl* field = AddNumber(this, m_grid, label, detail, 1, -1, -1, -1, true, 6, minimum, maximum, -1, Significant);
    // The unit label shows the line's own unit, in the display unit of the project's unit system.
    ShowUnitAs(field, unitKey);
    AlignLabelRight(m_grid, labelCell);
    return field;
}

// ---- chemical rinse -------------------------------------------------------------------------

BDChemicalRinsePanel* BDChemicalRinsePanel::MakePanel(int kind, int dilution, BDProject* project, wxWindow* parent)
{
    if (kind != RINSE_CONDITIONING && kind != RINSE_REGENERATION_FULL && kind != RINSE_REGENERATION_ORGANICS)
        return nullptr;
    auto* panel = new BDChemicalRinsePanel(project, parent, kind, kind == RINSE_REGENERATION_FULL ? dilution : 1);
    panel->Create();
    return panel;
}

BDChemicalRinsePanel::BDChemicalRinsePanel(BDProject* project, wxWindow* parent, int kind, int dilution)
    : DetailPage(project, parent, 2, BDLabelledPageModule(), -1), m_kind(kind), m_dilution(dilution)
{
}

void BDChemicalRinsePanel::DoCreateControls()
{
    const bool conditioning = m_kind == RINSE_CONDITIONING;
    const bool editable = m_dilution == 1;
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* box = NewBox(this, conditioning ? wxTRANSLATE("Conditioning parameters")
                                                      : wxTRANSLATE("Regeneration parameters"));
    // Three columns, 5 pixels between the rows and none between the columns.
    auto* grid = new wxFlexGridSizer(0, 3, 5, 0);
    AddSpacerRow(grid, 3);
    const wxString p = conditioning ? "step/cond." : "step/";
    // A choice line: the label at the right of its cell, the choice centred, a 4 x 4 spacer after.
    const auto placeChoiceRow = [grid](size_t first) {
        Place(grid, first, layout::FlagsRightAll());
        AlignLabelRight(grid, first);
        Place(grid, first + 1, layout::FlagsCentreLRB());
        PlaceSpacer(grid, first + 2, wxSize(4, 4), layout::FlagsCentreLRBStretch());
    };
    // A number line as the backwash panel has it: its label stands at the right of its cell.
    const auto addInputRow = [&](const wxString& label, const wxString& detail) {
        const size_t labelCell = grid->GetItemCount();
        VtTextCtrl* field =
            AddNumber(this, grid, label, detail, 1, -1, -1, -1, true, 6, 0.0, 100.0, -1, Significant);
        AlignLabelRight(grid, labelCell);
        return field;
    };
    size_t first = grid->GetItemCount();
    wxChoice* chemical =
        AddTextChoice(this, grid, conditioning ? wxTRANSLATE("Conditioner") : wxTRANSLATE("Regenerant"),
                      conditioning ? "step/cond.chemical" : "step/rm", 1, -1, -1, -1,
                      Entries(conditioning ? ProjectAs<BDProject>()->GetConditioners() : ProjectAs<BDProject>()->GetRegenerants()));
    placeChoiceRow(first);
    // 90 pixels, wider where a chemical's name needs it ("NaCl/NaOH" cut to "NaCl/..." hides
    // which regenerant is chosen).
    const wxSize chemicalSize(std::max(FromDIP(90), drop_down::EntriesWidth(chemical)), -1);
    chemical->SetMinSize(chemicalSize);
    chemical->SetSize(chemicalSize);
    chemical->Enable(editable);
    if (m_kind == RINSE_REGENERATION_ORGANICS)
    {
        // Label and choice without borders, a stretching cell after them.
        first = grid->GetItemCount();
        m_concentration =
            AddTextChoice(this, grid, wxTRANSLATE("Concentration as applied"), "step/mixedregconc", 1, -1, -1, -1, {});
        Place(grid, first, wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
        AlignLabelRight(grid, first);
        Place(grid, first + 1, wxSizerFlags(0).Align(wxALIGN_CENTER));
        PlaceSpacer(grid, first + 2, wxSize(0, 0), wxSizerFlags(1));
    }
    else
    {
        addInputRow(wxTRANSLATE("Concentration as supplied"), p + "konz.d")->Enable(editable);
        addInputRow(wxTRANSLATE("Concentration as applied"),
                    conditioning ? wxString("step/cond.konz.a") : DilutionKey("step/konz.a", m_dilution));
    }
    // The specific consumption in grams per litre of resin or in bed volumes; a regenerant for an
    // organic load is dosed in bed volumes only.
    const std::vector<wxString> units =
        m_kind == RINSE_REGENERATION_ORGANICS ? std::vector<wxString>{"BV"} : std::vector<wxString>{"g/l", "BV"};
    first = grid->GetItemCount();
    AddValueWithUnitChoice(this, grid, wxID_ANY, wxTRANSLATE("Specific consumption"),
                           conditioning ? "step/cond.consumption" : "step/rmb",
                           conditioning ? "step/cond.consumption.unit" : "step/rmb.unit", 1, -1, -1, -1, units)
        ->EnableCtrl(editable);
    // Label and value at the right, the unit choice centred; 3 pixels left, right and above.
    const auto lrt = [](int align) { return wxSizerFlags(0).Align(align).Border(wxLEFT | wxRIGHT | wxTOP, 3); };
    Place(grid, first, lrt(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    AlignLabelRight(grid, first);
    Place(grid, first + 1, lrt(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    Place(grid, first + 2, lrt(wxALIGN_CENTER_VERTICAL));
    addInputRow(conditioning ? wxTRANSLATE("Temperature (Conditioner)") : wxTRANSLATE("Temperature (Regenerant)"),
                conditioning ? "step/cond.temp" : "step/reg.temp")
        ->Enable(editable);
    WrapLabels(grid, 150);
    box->Add(grid, 0, wxALL, 3);
    top->Add(box, 1, wxEXPAND | wxLEFT, 5);
    SetSizer(top);
}

void BDChemicalRinsePanel::DoPrepare()
{
    if (m_kind == RINSE_CONDITIONING)
        TakeOfferedChemical("step/cond.chemical", ProjectAs<BDProject>()->GetConditioners());
    else
        TakeOfferedChemical("step/rm", ProjectAs<BDProject>()->GetRegenerants());
    UpdateConcentrationChoice();
    ShowChoices();
}

void BDChemicalRinsePanel::DoUpdateValues()
{
    DetailPage::DoUpdateValues();
    // Another regenerant brings its own mixed concentrations.
    UpdateConcentrationChoice();
}

void BDChemicalRinsePanel::UpdateConcentrationChoice()
{
    if (!m_concentration)
        return;
    std::vector<std::pair<wxString, wxString>> entries;
    const std::string regenerant = ProjectAs<BDProject>()->GetText("step/rm", 1).ToStdString();
    for (const DBObjects::MixedChemicalConcentration& c :
         MasterDatabase::GetMixedChemicalConcentrations(ProjectAs<BDProject>()->GetModuleType(), regenerant))
        entries.emplace_back(wxString::FromUTF8(c.id), wxString::FromUTF8(c.label));
    SetTextChoiceEntries(m_concentration, entries);
}

// ---- regeneration parameters (read only) ----------------------------------------------------

BDRegenerationParametersSubpanel* BDRegenerationParametersSubpanel::Make(int mode, BDProject* project, wxWindow* parent)
{
    if (mode != 0 && mode != 1)
        return nullptr;
    auto* panel = new BDRegenerationParametersSubpanel(project, parent, mode == 1);
    panel->Create();
    return panel;
}

BDRegenerationParametersSubpanel::BDRegenerationParametersSubpanel(BDProject* project, wxWindow* parent, bool organics)
    : DetailPage(project, parent, 4, BDPageModule(), BD_MSGGROUP_REGENERATION_SEQUENCE), m_organics(organics)
{
}

void BDRegenerationParametersSubpanel::DoCreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const bool regeneration = ProjectAs<BDProject>()->GetBool("step/use.regeneration", 1);
    const bool conditioning = ProjectAs<BDProject>()->GetBool("step/use.conditioning", 1);
    if (!regeneration && !conditioning)
    {
        auto* hint = new VtStaticText(this, wxID_ANY, wxTRANSLATE("Select regeneration and/or conditioning to see values here"));
        AddLocalizeableCtrl(hint);
        top->Add(hint, wxSizerFlags(0).Border(wxALL, 10));
        return;
    }
    constexpr double kMax = 999999.0;
    // Four columns: label, unit, value and an empty stretching cell. Every number to 6
    // significant digits (the organics amount to 4).
    const auto stretch = [](wxSizer* grid, int n) {
        for (int i = 0; i < n; ++i)
            grid->Add(4, 4, layout::FlagsCentreLRBStretch());
    };
    // A row label translates itself with the page; a label broken onto two lines keeps both on
    // the right.
    const auto label = [&](wxSizer* grid, const wxString& english) {
        auto* text = new VtStaticText(this, wxID_ANY, english, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                      wxStaticTextNameStr, wxString(), wxString());
        AddLocalizeableCtrl(text);
        grid->Add(text, layout::FlagsRightLRT());
        return text;
    };
    // The unit of the row's detail in the page's unit system, centred in its cell, 3 pixels left,
    // right and above it.
    const auto unit = [&](wxSizer* grid, const wxString& isoUnit) {
        auto* text = new VtUnitLabel(this, isoUnit, true, true);
        text->Localize(GetCurrentDisplayUnitSystem());
        AddLocalizeableCtrl(text);
        grid->Add(text, layout::FlagsVCentreLRT());
    };
    // The value fields go into their cells without flags or borders.
    const auto placeValue = [](wxSizer* grid, wxWindow* field) {
        if (field)
            Place(grid->GetItem(field), wxSizerFlags(0));
    };
    const long valueStyle = wxTE_READONLY | wxTE_RIGHT | wxTE_RICH2 | wxBORDER_STATIC;
    const auto show = [&](wxSizer* grid, const wxString& text, const wxString& detail, int precision = 6) {
        label(grid, text);
        const DetailData* d = Find(detail, 1);
        unit(grid, d ? d->GetUnit() : wxString());
        VtTextCtrl* field =
            AddCell(this, grid, detail, 1, -1, -1, -1, false, precision, 0.0, kMax, -1, -1, Significant);
        if (field)
            field->SetWindowStyleFlag(field->GetWindowStyleFlag() | wxTE_RICH2 | wxBORDER_STATIC);
        placeValue(grid, field);
        stretch(grid, 1);
    };
    // The chemical's row: label, its (empty) unit, the name and a stretching cell.
    const auto chemical = [&](wxSizer* grid, const wxString& text, const wxString& detail) {
        label(grid, text);
        const DetailData* d = Find(detail, 1);
        unit(grid, d ? d->GetUnit() : wxString());
        // The name is bound to its detail like the figures: every transfer shows it anew.
        wxString* name = &m_names.emplace_back();
        auto* field = new VtTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, valueStyle,
                                     TextEnterValidator(name));
        field->SetName(detail);
        if (DetailData* d = Find(detail, 1))
            AddTransfer(TransferDetail(TransferDetailBase::Input, name, field, d));
        grid->Add(field);
        stretch(grid, 1);
    };
    const auto bold = [&](wxSizer* grid, const wxString& text) {
        // An empty text is not translated (the catalogue's header would stand there).
        VtStaticText* heading = label(grid, text);
        heading->SetFontWeight(wxFONTWEIGHT_BOLD);
        stretch(grid, 3);
    };
    const auto newGrid = [] { return new wxFlexGridSizer(0, 4, 0, 0); };
    if (regeneration)
    {
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Regeneration"));
        wxFlexGridSizer* grid = newGrid();
        const long count = ProjectAs<BDProject>()->GetDilutionCount();
        // The regenerant rows belong to the first dilution: without any there is nothing to show
        // (the organics panel always has its one).
        if (m_organics || count >= 1)
        {
            chemical(grid, wxTRANSLATE("Regenerant"), "step/rm");
            show(grid, wxTRANSLATE("Specific consumption"), "step/rmb");
        }
        if (m_organics)
        {
            label(grid, wxTRANSLATE("Concentration as applied"));
            unit(grid, "-");
            m_mixedConcentration =
                new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, valueStyle);
            m_mixedConcentration->SetName("step/mixedregconc");
            grid->Add(m_mixedConcentration);
            stretch(grid, 1);
            show(grid, wxTRANSLATE("Amount"), "step/reg.rb", 4);
            show(grid, wxTRANSLATE("Volume as applied"), "step/vol.reg.a");
        }
        else
        {
            if (count >= 1)
                show(grid, wxTRANSLATE("Concentration as supplied"), "step/konz.d");
            // One block per dilution; a stored count far beyond any plant's ends the list.
            constexpr long kMostDilutionBlocks = 99;
            for (long n = 1; n <= count && n <= kMostDilutionBlocks; ++n)
            {
                const int dilution = static_cast<int>(n);
                if (count > 1)
                {
                    // Above each block an empty row, an empty bold row and the block's title.
                    stretch(grid, 4);
                    bold(grid, wxString());
                    bold(grid, wxString::Format(wxGetTranslation("%d. Dilution"), dilution));
                }
                show(grid, wxTRANSLATE("Concentration as applied"), DilutionKey("step/konz.a", dilution));
                show(grid, wxTRANSLATE("Amount"), DilutionKey("step/reg.rb", dilution));
                show(grid, wxTRANSLATE("Volume as supplied"), DilutionKey("step/vol.reg.d", dilution));
                show(grid, wxTRANSLATE("Volume as applied"), DilutionKey("step/vol.reg.a", dilution));
            }
        }
        box->Add(grid, 0, 0, 0);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
    }
    if (conditioning)
    {
        wxStaticBoxSizer* box = NewBox(this, wxTRANSLATE("Conditioning"));
        wxFlexGridSizer* grid = newGrid();
        chemical(grid, wxTRANSLATE("Conditioner"), "step/cond.chemical");
        show(grid, wxTRANSLATE("Specific consumption"), "step/cond.consumption");
        show(grid, wxTRANSLATE("Concentration as supplied"), "step/cond.konz.d");
        show(grid, wxTRANSLATE("Concentration as applied"), "step/cond.konz.a");
        show(grid, wxTRANSLATE("Amount"), "step/cond.rb");
        show(grid, wxTRANSLATE("Volume as supplied"), "step/vol.cond.d");
        show(grid, wxTRANSLATE("Volume as applied"), "step/vol.cond.a");
        box->Add(grid, 0, 0, 0);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
    }
}

// An edit the sub-panel passes on leaves the project at the plant design's status: the
// regeneration figures are worked out again from there.
void BDRegenerationParametersSubpanel::DoResetProjectStatus() { GetProject()->SetStatus(2); }

void BDRegenerationParametersSubpanel::DoPrepare()
{
    Recalculate();
    DoTransferDetailsToWindows();
}

void BDRegenerationParametersSubpanel::DoTransferDetailsToWindows()
{
    DetailPage::DoTransferDetailsToWindows();
    if (m_mixedConcentration)
        m_mixedConcentration->ChangeValue(wxString::FromUTF8(MasterDatabase::GetMixedChemicalConcentrationLabel(
            ProjectAs<BDProject>()->GetModuleType(), ProjectAs<BDProject>()->GetText("step/mixedregconc", 1).ToStdString())));
}

} // namespace bd
