#include "BDSubPanels.h"

#include <algorithm>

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

// The key of a per-dilution detail: no digit for dilution 1 and for any number but 2 and 3.
wxString DilutionKey(const char* base, int dilution)
{
    return dilution == 2 || dilution == 3 ? wxString::Format("%s%d", base, dilution) : wxString(base);
}

// The title of a dilution's rows in the user's language.
wxString DilutionTitle(int dilution)
{
    return wxString::Format(wxGetTranslation("%d. Dilution"), dilution);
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

} // namespace

// ---- backwash -------------------------------------------------------------------------------

BDBackwashPanel::BDBackwashPanel(BDProject* project, wxWindow* parent, int id, const wxString& title,
                                 const wxString& label, const wxString& temperatureDetail)
    // The plant design page's status: an edit here must not set the project back below it.
    : DetailPage(project, parent, 2, BDLabelledPageModule(), -1), m_title(title), m_label(label),
      m_detail(temperatureDetail)
{
    SetName(wxString()); // the panel's window has no name
    if (id != wxID_ANY)
        SetId(id);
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
    auto* box = new VtStaticBoxSizer(wxVERTICAL, this, title);
    top->Add(box, 1, wxEXPAND | wxLEFT, 5);
    AddLocalizeableCtrl(box);
    auto* grid = new wxFlexGridSizer(0, 4, 5, 0);
    box->Add(grid, 0, wxALL, 3);
    AddSpacerRow(grid, 4);
    return grid;
}

InputCombination<double>* BDBackwashPanel::AddInputRow(const wxString& label, const wxString& detail,
                                                       const wxString& unitKey, double minimum, double maximum)
{
    // Shown again by the translation pass (on creation, a unit-system change and a language
    // switch), not with the page's values: nothing but this line writes the temperature.
    return AddInputLine(this, m_grid, label, detail, 1, unitKey, minimum, maximum, false);
}

void BDBackwashPanel::DoUpdateValues()
{
    CalculateDesign();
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
    SetName(wxString()); // the sub-panel's window has no name
}

void BDRegenerationParametersSubpanel::DoCreateControls()
{
    CreateSections();
    // The sub-panel opens on a design of the project as it stands: the framework's first
    // transfer, before the panel is fitted, shows its figures.
    CalculateDesign();
}

void BDRegenerationParametersSubpanel::CreateSections()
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
    const auto label = [&](wxSizer* grid, const wxString& english, bool bold = false, bool localize = true) {
        // A bold heading is made in its bold font: styled and measured once, in that font.
        auto* text = bold ? new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_ANY, english, wxString(),
                                             wxALIGN_RIGHT, wxStaticTextNameStr)
                          : new VtStaticText(this, wxID_ANY, english, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                             wxStaticTextNameStr, wxString(), wxString());
        if (localize)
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
    const auto bold = [&](wxSizer* grid, const wxString& text, bool localize = true) {
        // An empty text is not translated (the catalogue's header would stand there).
        VtStaticText* made = label(grid, text, true, localize);
        stretch(grid, 3);
        return made;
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
                    // The title is made from the number and the translated pattern, again at
                    // each language switch (as a text of its own it would stay in the language
                    // it was made in).
                    m_dilutionTitles.emplace_back(bold(grid, DilutionTitle(dilution), false), dilution);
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

void BDRegenerationParametersSubpanel::DoPrepare() { ShowMixedConcentration(); }

void BDRegenerationParametersSubpanel::DoLocalize()
{
    DetailPage::DoLocalize();
    for (const auto& [title, dilution] : m_dilutionTitles)
        if (const wxString text = DilutionTitle(dilution); text != title->GetLabel())
            title->SetLabel(text);
}

void BDRegenerationParametersSubpanel::DoTransferDetailsToWindows()
{
    DetailPage::DoTransferDetailsToWindows();
    ShowMixedConcentration();
}

// The organics input shows the mixed regenerant's concentration by its catalogue label.
void BDRegenerationParametersSubpanel::ShowMixedConcentration()
{
    if (m_mixedConcentration)
        m_mixedConcentration->ChangeValue(wxString::FromUTF8(MasterDatabase::GetMixedChemicalConcentrationLabel(
            ProjectAs<BDProject>()->GetModuleType(), ProjectAs<BDProject>()->GetText("step/mixedregconc", 1).ToStdString())));
}

} // namespace bd
