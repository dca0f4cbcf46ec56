#pragma once
#include "BDChemicalRinsePanel.h"

namespace bd
{

// The concentration as two percentages, as supplied and as applied (the conditioning group, and
// the regeneration groups of a feed given by its compounds).
class BDChemicalRinsePanelFullInput : public BDChemicalRinsePanel
{
public:
    BDChemicalRinsePanelFullInput(BDProject* project, wxWindow* parent, int id, const wxString& title,
                                  const wxString& chemicalLabel, const wxString& consumptionLabel,
                                  const wxString& appliedLabel, const wxString& suppliedLabel,
                                  const wxString& temperatureLabel, const wxString& chemical,
                                  const wxString& consumption, const wxString& consumptionUnit,
                                  const wxString& applied, const wxString& supplied, const wxString& temperature,
                                  std::vector<std::string> chemicals, int dilution, bool enabled = true);

protected:
    void DoCreateConcentrationControls() override;

private:
    InputCombination<double>* m_supplied = nullptr;
    InputCombination<double>* m_applied = nullptr;
    wxString m_suppliedLabel, m_appliedLabel;
    wxString m_suppliedDetail, m_appliedDetail;
};

} // namespace bd
