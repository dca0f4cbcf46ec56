#pragma once
#include "BDChemicalRinsePanel.h"

namespace bd
{

// The regeneration group of a feed given as an organic load: the applied concentration is one of
// the mixed-regenerant concentrations the catalogue holds for the chosen regenerant.
class BDChemicalRinsePanelOrganicsInput : public BDChemicalRinsePanel
{
public:
    using ConcentrationSource = std::function<std::vector<DBObjects::MixedChemicalConcentration>(const wxString&)>;

    BDChemicalRinsePanelOrganicsInput(BDProject* project, wxWindow* parent, int id, const wxString& title,
                                      const wxString& chemicalLabel, const wxString& consumptionLabel,
                                      const wxString& concentrationLabel, const wxString& temperatureLabel,
                                      const wxString& chemical, const wxString& consumption,
                                      const wxString& consumptionUnit, const wxString& concentration,
                                      const wxString& temperature, std::vector<std::string> chemicals,
                                      ConcentrationSource source, bool enabled = true);

    vtChoiceT<wxString, ChoiceDetail>* GetConcentrationChoice() const { return m_concentrationChoice; }

protected:
    void DoPrepare() override;
    void DoUpdateValues() override;
    void DoCreateConcentrationControls() override;

private:
    // Fills the concentration choice with the concentrations of the chosen regenerant.
    void UpdateConcentrationChoice();

    ConcentrationSource m_source;
    vtChoiceT<wxString, ChoiceDetail>* m_concentrationChoice = nullptr;
    wxString m_concentrationLabel;
    wxString m_concentrationDetail;
};

} // namespace bd
