#include "BDChemicalRinsePanel.h"
#include "BDSubPanels.h"

#include <vngui/app/Events.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtStaticText.h>

#include <algorithm>
#include <functional>

namespace bd
{

namespace
{
// Gives the cell of an item these settings.
void Place(wxSizerItem* item, const wxSizerFlags& flags)
{
    if (!item)
        return;
    item->SetFlag(flags.GetFlags());
    item->SetBorder(flags.GetBorderInPixels());
    item->SetProportion(flags.GetProportion());
}
} // namespace

BDChemicalRinsePanel::BDChemicalRinsePanel(BDProject* project, wxWindow* parent, int id,
                                           std::vector<std::string> chemicals, int dilution, bool enabled)
    // The plant design page's status: an edit here must not set the project back below it.
    : DetailPage(project, parent, 2, BDLabelledPageModule(), -1), m_dilution(dilution),
      m_chemicals(std::move(chemicals))
{
    SetName(wxString()); // the panel's window has no name
    if (id != wxID_ANY)
        SetId(id);
    // A control made inside a disabled panel takes its disabled look as it is made; disabling the
    // panel once its lines stand would restyle and measure every one of them again.
    if (!enabled)
        Disable();
}

void BDChemicalRinsePanel::SetConsumptionUnits(const std::vector<std::pair<long, wxString>>& units)
{
    if (&units != &m_consumptionUnits)
        m_consumptionUnits = units;
}

void BDChemicalRinsePanel::BuildPanel(const wxString& title, const wxString& chemicalLabel,
                                      const wxString& consumptionLabel, const wxString& temperatureLabel,
                                      const wxString& chemical, const wxString& consumption,
                                      const wxString& consumptionUnit, const wxString& temperature)
{
    m_grid = CreateFrame(title);
    Fit();
    // A stored chemical that the list does not offer (another feed input mode) gives way to the
    // first offered one: the design must not run on a chemical the choice cannot show.
    KeepUnchosenChemical(Find(chemical, 1), [&] { TakeOfferedChemical(chemical, m_chemicals); });
    AddChemicalChoice(chemicalLabel, chemical);
    DoCreateConcentrationControls();
    AddConsumptionRow(consumptionLabel, consumption, consumptionUnit);
    m_temperature = AddInputRow(temperatureLabel, temperature, wxString::FromUTF8("\xC2\xB0" "C"), 0.0, 100.0);
    if (m_temperature)
        m_temperature->EnableCtrl(m_dilution == 1);
    WrapLabels(m_grid, 150);
    Create();
    // The panel's least size is that of its lines as the creation left them (translated, the
    // labels broken, the choices as wide as their entries), so that the embedding page gives it
    // room for all of them.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}

void BDChemicalRinsePanel::DoUpdateUnits()
{
    DetailPage::DoUpdateUnits();
    // The translation pass shows every label whole again: the chemical's, the consumption's and
    // the concentration choice's break again where they are longer than 150 pixels.
    if (!m_grid)
        return;
    for (wxSizerItem* item : m_grid->GetChildren())
        if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow()))
            if (label->GetBestSize().x > FromDIP(150))
                label->Wrap(FromDIP(150));
}

wxFlexGridSizer* BDChemicalRinsePanel::CreateFrame(const wxString& title)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* box = new VtStaticBoxSizer(wxVERTICAL, this, title);
    top->Add(box, 1, wxEXPAND | wxLEFT, 5);
    AddLocalizeableCtrl(box);
    // Three columns, 5 pixels between the rows and none between the columns.
    auto* grid = new wxFlexGridSizer(0, 3, 5, 0);
    box->Add(grid, 0, wxALL, 3);
    for (int i = 0; i < 3; ++i)
        grid->Add(4, 4, layout::FlagsCentreLRBStretch());
    return grid;
}

void BDChemicalRinsePanel::AddChemicalChoice(const wxString& label, const wxString& detail)
{
    vtChoice::Entries entries;
    for (const std::string& id : m_chemicals)
        entries.emplace_back(static_cast<long>(entries.size()), wxString::FromUTF8(id));
    KeepUnchosenChemical(Find(detail, 1), [&] { m_chemicalChoice = AddChoiceRow(label, detail, entries); });
    if (m_chemicalChoice)
        m_chemicalChoice->Enable(m_dilution == 1);
}

void BDChemicalRinsePanel::KeepUnchosenChemical(DetailData* chemical, const std::function<void()>& show)
{
    // A chemical not chosen yet stays unchosen while its treatment is switched off (the panel
    // disabled): showing the page fills in nothing, although the choice shows its first entry.
    // Switching the treatment on takes that entry (TakeShownChemical).
    const bool unchosen = chemical && chemical->GetStringValue().empty() && !IsThisEnabled();
    const bool changed = chemical && chemical->HasChanged();
    show();
    if (unchosen && !chemical->GetStringValue().empty())
    {
        chemical->SetValue(wxString());
        chemical->SetChanged(changed);
    }
}

void BDChemicalRinsePanel::DoTransferDetailsToWindows()
{
    KeepUnchosenChemical(m_chemicalChoice ? m_chemicalChoice->GetDetail() : nullptr,
                         [&] { DetailPage::DoTransferDetailsToWindows(); });
}

void BDChemicalRinsePanel::TakeShownChemical()
{
    // The choice writes the entry it shows into an empty detail.
    if (m_chemicalChoice)
        m_chemicalChoice->TransferDetailToWindow();
}

vtChoice* BDChemicalRinsePanel::AddChoiceRow(const wxString& label, const wxString& detail,
                                             const vtChoice::Entries& entries)
{
    vtChoice* choice = AddChoiceLine(this, m_grid, label, detail, 1, entries, wxSize(FromDIP(90), -1),
                                     layout::FlagsRightAll(), layout::FlagsCentreLRB());
    if (choice)
    {
        // The toolkit's own name for a choice: the chemical is found through its detail.
        choice->SetName(wxChoiceNameStr);
        // 90 pixels, wider where a chemical's name needs it ("NaCl/NaOH" cut to "NaCl/..." hides
        // which regenerant is chosen).
        const wxSize size(std::max(FromDIP(90), drop_down::EntriesWidth(choice)), -1);
        choice->SetMinSize(size);
        choice->SetSize(size);
    }
    m_grid->Add(4, 4, layout::FlagsCentreLRBStretch());
    return choice;
}

InputCombination<double>* BDChemicalRinsePanel::AddInputRow(const wxString& label, const wxString& detail,
                                                            const wxString& unitKey, double minimum, double maximum)
{
    // Only a label longer than 150 pixels breaks, in every language.
    return AddInputLine(this, m_grid, label, detail, 1, unitKey, minimum, maximum, true, 150);
}

void BDChemicalRinsePanel::AddConsumptionRow(const wxString& label, const wxString& consumption,
                                             const wxString& unit)
{
    std::vector<wxString> units;
    for (const auto& [id, text] : m_consumptionUnits)
        units.push_back(text);
    const size_t first = m_grid->GetItemCount();
    InputCombinationUnitChoice* line =
        AddValueWithUnitChoice(this, m_grid, wxID_ANY, label, consumption, unit, 1, -1, -1, -1, units);
    // Label and value at the right, the unit choice centred; 3 pixels left, right and above.
    const auto lrt = [](int align) { return wxSizerFlags(0).Align(align).Border(wxLEFT | wxRIGHT | wxTOP, 3); };
    Place(m_grid->GetItem(first), lrt(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    if (wxSizerItem* cell = m_grid->GetItem(first); cell && cell->GetWindow())
        cell->GetWindow()->SetWindowStyleFlag(cell->GetWindow()->GetWindowStyleFlag() | wxALIGN_RIGHT);
    Place(m_grid->GetItem(first + 1), lrt(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    Place(m_grid->GetItem(first + 2), lrt(wxALIGN_CENTER_VERTICAL));
    line->EnableCtrl(m_dilution == 1);
}

void BDChemicalRinsePanel::DoUpdateValues()
{
    TransferDetailsToWindow();
    CalculateDesign();
}

} // namespace bd
