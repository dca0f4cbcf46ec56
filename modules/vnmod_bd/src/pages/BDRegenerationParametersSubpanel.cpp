#include "BDRegenerationParametersSubpanel.h"

#include "BDRegenerationParametersSubpanelFullInput.h"
#include "BDRegenerationParametersSubpanelOrganics.h"
#include "BDSubPanels.h"

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/textctrl.h>

#include <algorithm>

namespace bd
{

namespace
{

// The title of a dilution's rows in the user's language.
wxString DilutionTitle(int dilution)
{
    return wxString::Format(wxGetTranslation("%d. Dilution"), dilution);
}

// A stored dilution count far beyond any plant's ends the list of blocks.
constexpr long kMostDilutionBlocks = 99;

} // namespace

BDRegenerationParametersSubpanel* MakeRegenerationParametersSubpanel(int mode, BDProject* project, wxWindow* parent)
{
    if (mode == 0)
        return new BDRegenerationParametersSubpanelFullInput(project, parent);
    if (mode == 1)
        return new BDRegenerationParametersSubpanelOrganics(project, parent);
    return nullptr;
}

BDRegenerationParametersSubpanel::BDRegenerationParametersSubpanel(BDProject* project, wxWindow* parent)
    : DetailPage(project, parent, 4, BDPageModule(), BD_MSGGROUP_REGENERATION_SEQUENCE)
{
    SetName(wxString()); // the sub-panel's window has no name
    const long dilutions = project->GetDilutionCount();
    m_regenerationBlocks = static_cast<std::size_t>(std::clamp(dilutions, 0L, kMostDilutionBlocks));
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
    }
    else
    {
        if (regeneration)
        {
            OpenSection(wxTRANSLATE("Regeneration"));
            OpenGrid();
            DoCreateRegenerantRows();
            DoCreateDilutionRows();
        }
        if (conditioning)
        {
            OpenSection(wxTRANSLATE("Conditioning"));
            OpenGrid();
            AddChemicalRow(wxTRANSLATE("Conditioner"), "step/cond.chemical");
            AddParameterRow(wxTRANSLATE("Specific consumption"), "step/cond.consumption");
            AddParameterRow(wxTRANSLATE("Concentration as supplied"), "step/cond.konz.d");
            AddParameterRow(wxTRANSLATE("Concentration as applied"), "step/cond.konz.a");
            AddParameterRow(wxTRANSLATE("Amount"), "step/cond.rb");
            AddParameterRow(wxTRANSLATE("Volume as supplied"), "step/vol.cond.d");
            AddParameterRow(wxTRANSLATE("Volume as applied"), "step/vol.cond.a");
        }
    }
    CalculateDesign();
}

void BDRegenerationParametersSubpanel::OpenSection(const wxString& title)
{
    wxStaticBoxSizer* box = NewBox(this, title);
    m_sections.push_back(box);
    GetSizer()->Add(box, 0, wxEXPAND | wxALL, 5);
}

void BDRegenerationParametersSubpanel::OpenGrid()
{
    // Four columns: label, unit, value and an empty stretching cell.
    auto* grid = new wxFlexGridSizer(0, 4, 0, 0);
    m_grids.push_back(grid);
    m_sections.back()->Add(grid, 0, 0, 0);
}

VtStaticText* BDRegenerationParametersSubpanel::AddRowLabel(const wxString& english, bool bold, bool localize)
{
    // A bold heading is made in its bold font: styled and measured once, in that font. A label
    // broken onto two lines keeps both on the right.
    auto* text = bold ? new VtStaticText(VtStaticText::BoldFontOn(*this), this, wxID_ANY, english, wxString(),
                                         wxALIGN_RIGHT, wxStaticTextNameStr)
                      : new VtStaticText(this, wxID_ANY, english, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                         wxStaticTextNameStr, wxString(), wxString());
    if (localize)
        AddLocalizeableCtrl(text);
    GetGrid()->Add(text, layout::FlagsRightLRT());
    return text;
}

void BDRegenerationParametersSubpanel::AddUnitCell(const wxString& unit)
{
    // The unit in the page's unit system, centred in its cell, 3 pixels left, right and above it.
    auto* text = new VtUnitLabel(this, unit, true, true);
    text->Localize(GetCurrentDisplayUnitSystem());
    AddLocalizeableCtrl(text);
    GetGrid()->Add(text, layout::FlagsVCentreLRT());
}

void BDRegenerationParametersSubpanel::AddStretchCells(int count)
{
    for (int i = 0; i < count; ++i)
        GetGrid()->Add(4, 4, layout::FlagsCentreLRBStretch());
}

void BDRegenerationParametersSubpanel::AddParameterRow(const wxString& label, const wxString& detail, int precision)
{
    constexpr double kMax = 999999.0;
    wxFlexGridSizer* grid = GetGrid();
    AddRowLabel(label);
    const DetailData* d = Find(detail, 1);
    AddUnitCell(d ? d->GetUnit() : wxString());
    VtTextCtrl* field = AddCell(this, grid, detail, 1, -1, -1, -1, false, precision, 0.0, kMax, -1, -1, Significant);
    if (field)
    {
        // A figure beyond what the field can show is shown as the limit it passes: the limits are
        // those of the shown figure, in whatever unit system the page shows it.
        if (auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator()))
            validator->SetFlags(Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros);
        field->SetWindowStyleFlag(field->GetWindowStyleFlag() | wxTE_RICH2 | wxBORDER_STATIC);
        // The value field goes into its cell without flags or border.
        layout::Place(grid, field, wxSizerFlags(0));
    }
    AddStretchCells(1);
}

void BDRegenerationParametersSubpanel::AddChemicalRow(const wxString& label, const wxString& detail)
{
    AddRowLabel(label);
    const DetailData* d = Find(detail, 1);
    AddUnitCell(d ? d->GetUnit() : wxString());
    // The name is bound to its detail like the figures: every transfer shows it anew.
    wxString* name = &m_names.emplace_back();
    auto* field = new VtTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, kValueStyle,
                                 TextEnterValidator(name));
    field->SetName(detail);
    if (DetailData* found = Find(detail, 1))
        AddTransfer(TransferDetail(TransferDetailBase::Input, name, field, found));
    GetGrid()->Add(field);
    AddStretchCells(1);
}

void BDRegenerationParametersSubpanel::AddDilutionHeader(int dilution)
{
    AddStretchCells(4);
    AddRowLabel(wxString(), true);
    AddStretchCells(3);
    // The title is made from the number and the translated pattern, again at each language switch
    // (as a text of its own it would stay in the language it was made in).
    m_dilutionTitles.emplace_back(AddRowLabel(DilutionTitle(dilution), true, false), dilution);
    AddStretchCells(3);
}

// An edit the sub-panel passes on leaves the project at the plant design's status: the
// regeneration figures are worked out again from there.
void BDRegenerationParametersSubpanel::DoResetProjectStatus() { GetProject()->SetStatus(2); }

void BDRegenerationParametersSubpanel::DoLocalize()
{
    DetailPage::DoLocalize();
    for (const auto& [title, dilution] : m_dilutionTitles)
        if (const wxString text = DilutionTitle(dilution); text != title->GetLabel())
            title->SetLabel(text);
}

} // namespace bd
