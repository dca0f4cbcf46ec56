/*
 * Builds a rinse panel whose concentration is picked from a list instead of typed. The list
 * depends on the chemical chosen in the base panel: it is filled when the panel is prepared and
 * again after a value has changed, each time by asking the source passed to the constructor.
 */
#include "BDChemicalRinsePanelOrganicsInput.h"

#include <vngui/app/Events.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtStaticText.h>

namespace bd
{

BDChemicalRinsePanelOrganicsInput::BDChemicalRinsePanelOrganicsInput(
    BDProject* project, wxWindow* parent, int id, const wxString& title, const wxString& chemicalLabel,
    const wxString& consumptionLabel, const wxString& concentrationLabel, const wxString& temperatureLabel,
    const wxString& chemical, const wxString& consumption, const wxString& consumptionUnit,
    const wxString& concentration, const wxString& temperature, std::vector<std::string> chemicals,
    ConcentrationSource source, bool enabled)
    : BDChemicalRinsePanel(project, parent, id, std::move(chemicals), 1, enabled), m_source(std::move(source)),
      m_concentrationLabel(concentrationLabel), m_concentrationDetail(concentration)
{
    // BV has key 0 here but key 1 in the panel with two percentages, so a key has a meaning only
    // together with its own list.
    SetConsumptionUnits({{0, "BV"}});
    BuildPanel(title, chemicalLabel, consumptionLabel, temperatureLabel, chemical, consumption, consumptionUnit,
               temperature);
}

void BDChemicalRinsePanelOrganicsInput::DoCreateConcentrationControls()
{
    wxSizer* grid = GetGridSizer();
    auto* label = new VtStaticText(this, wxID_ANY, m_concentrationLabel, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT, wxStaticTextNameStr, ":", wxString());
    AddLocalizeableCtrl(label);
    grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    DetailData* detail = Find(m_concentrationDetail, 1);
    // A detail that is not found is reported, but the choice is still made, with a null detail, so
    // the row keeps its place in the grid.
    if (!detail)
        ReportMissing(m_concentrationDetail);
    m_concentrationChoice = new vtChoiceT<wxString, ChoiceDetail>({}, this, wxID_ANY, detail, wxDefaultPosition,
                                                                  wxSize(FromDIP(90), -1));
    AddToDetailContainerWindows(m_concentrationChoice);
    BindControlToOnFieldUpdate(static_cast<wxWindow*>(m_concentrationChoice), vtCHANGE_EVENT);
    grid->Add(m_concentrationChoice, 0, wxALIGN_CENTER);
    grid->AddStretchSpacer(1);
}

void BDChemicalRinsePanelOrganicsInput::DoPrepare()
{
    UpdateConcentrationChoice();
}

void BDChemicalRinsePanelOrganicsInput::DoUpdateValues()
{
    // Another regenerant brings its own mixed concentrations.
    CalculateDesign();
    UpdateConcentrationChoice();
}

void BDChemicalRinsePanelOrganicsInput::UpdateConcentrationChoice()
{
    // Without a source or any chemical entry there is no selection to ask about, and the list
    // stays as it was.
    vtChoice* chemical = GetChemicalChoice();
    if (!m_concentrationChoice || !chemical || chemical->GetEntries().empty() || !m_source)
        return;
    vtChoiceT<wxString, ChoiceDetail>::Entries entries;
    for (const DBObjects::MixedChemicalConcentration& c : m_source(chemical->GetSelectedData().second))
        entries.emplace_back(wxString::FromUTF8(c.id), wxString::FromUTF8(c.label));
    // The client data set below points into the choice's own entries, not into the local list,
    // which ends with this method. New entries therefore need their client data set again.
    m_concentrationChoice->SetEntries(entries);
    // Each item's data is its entry.
    for (unsigned i = 0; i < m_concentrationChoice->GetCount() && i < entries.size(); ++i)
        m_concentrationChoice->SetClientData(
            i, const_cast<vtChoiceT<wxString, ChoiceDetail>::Entry*>(&m_concentrationChoice->GetEntries()[i]));
    // A label longer than the 90 pixels widens the choice, so that the chosen one is read whole.
    if (drop_down::FitToEntries(m_concentrationChoice))
        Layout();
}

} // namespace bd
