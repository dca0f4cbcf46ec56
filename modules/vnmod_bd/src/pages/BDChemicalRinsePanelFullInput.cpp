/*
 * Builds a rinse panel whose concentration is two percentage rows, supplied above applied, both
 * limited to 0 to 100.
 */
#include "BDChemicalRinsePanelFullInput.h"

namespace bd
{

BDChemicalRinsePanelFullInput::BDChemicalRinsePanelFullInput(
    BDProject* project, wxWindow* parent, int id, const wxString& title, const wxString& chemicalLabel,
    const wxString& consumptionLabel, const wxString& appliedLabel, const wxString& suppliedLabel,
    const wxString& temperatureLabel, const wxString& chemical, const wxString& consumption,
    const wxString& consumptionUnit, const wxString& applied, const wxString& supplied, const wxString& temperature,
    std::vector<std::string> chemicals, int dilution, bool enabled)
    : BDChemicalRinsePanel(project, parent, id, std::move(chemicals), dilution, enabled), m_suppliedLabel(suppliedLabel),
      m_appliedLabel(appliedLabel), m_suppliedDetail(supplied), m_appliedDetail(applied)
{
    // The units are set before BuildPanel receives the unit detail. BuildPanel runs in this
    // constructor's body, where the override below and the stored labels and details are already
    // in place.
    SetConsumptionUnits({{0, "g/l"}, {1, "BV"}});
    BuildPanel(title, chemicalLabel, consumptionLabel, temperatureLabel, chemical, consumption, consumptionUnit,
               temperature);
}

void BDChemicalRinsePanelFullInput::DoCreateConcentrationControls()
{
    m_supplied = AddInputRow(m_suppliedLabel, m_suppliedDetail, "%", 0.0, 100.0);
    // The supplied percentage can be edited for a dilution of exactly 1; 0 or 2 leaves the row
    // disabled.
    if (m_supplied)
        m_supplied->EnableCtrl(GetDilution() == 1);
    m_applied = AddInputRow(m_appliedLabel, m_appliedDetail, "%", 0.0, 100.0);
}

} // namespace bd
