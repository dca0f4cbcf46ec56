#pragma once
// The chemical rinse sub-panels of the plant design page: one framed group for the conditioner
// and one per regenerant dilution. Each is a module panel of its own with a three-column grid of
// lines (the chemical, its concentration, its specific consumption with a unit and its
// temperature) bound to details of step 1; an edit recalculates the project and tells the plant
// design page. Dilution 1 edits everything, a later dilution only its own applied concentration.
#include "BDPages.h"

#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/detail/DataCombination.h>

#include <vndb/DBObjects.h>

#include <wx/sizer.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bd
{

class BDChemicalRinsePanel : public DetailPage
{
public:
    int GetDilution() const { return m_dilution; }
    vtChoice* GetChemicalChoice() const { return m_chemicalChoice; }
    // Stores the chemical the choice shows when none is stored yet (the treatment was switched on).
    void TakeShownChemical();
    wxSizer* GetGridSizer() const { return m_grid; }

protected:
    // chemicals: the ids offered in the chemical choice, in their order. A panel made disabled
    // (`enabled` false) is so before any of its lines is made.
    BDChemicalRinsePanel(BDProject* project, wxWindow* parent, int id, std::vector<std::string> chemicals,
                         int dilution, bool enabled = true);

    // The consumption units (id, text) the consumption line offers; set before BuildPanel.
    void SetConsumptionUnits(const std::vector<std::pair<long, wxString>>& units);
    // Builds the frame and every line (the variant's concentration lines through
    // DoCreateConcentrationControls), then runs the framework's creation.
    void BuildPanel(const wxString& title, const wxString& chemicalLabel, const wxString& consumptionLabel,
                    const wxString& temperatureLabel, const wxString& chemical, const wxString& consumption,
                    const wxString& consumptionUnit, const wxString& temperature);
    virtual void DoCreateConcentrationControls() = 0;
    // A number line of the grid, shown again with the page's values; limits in the unit key's unit.
    InputCombination<double>* AddInputRow(const wxString& label, const wxString& detail, const wxString& unitKey,
                                          double minimum, double maximum);

    // The lines are made by BuildPanel, not by the framework's creation.
    void DoCreateControls() override {}
    // Shows the details again, then recalculates the project.
    void DoUpdateValues() override;
    // Labels longer than 150 pixels break again after the translation pass.
    void DoUpdateUnits() override;
    // No messages of its own: the embedding page posts the design's messages after an edit here.
    void DoSendVisualizeMessageEvent() override {}
    // Shows the details again, an unchosen chemical of a switched-off treatment left unchosen.
    void DoTransferDetailsToWindows() override;

private:
    wxFlexGridSizer* CreateFrame(const wxString& title);
    void AddChemicalChoice(const wxString& label, const wxString& detail);
    // Runs `show` and puts back an empty chemical that it filled in while the panel is disabled.
    void KeepUnchosenChemical(DetailData* chemical, const std::function<void()>& show);
    vtChoice* AddChoiceRow(const wxString& label, const wxString& detail, const vtChoice::Entries& entries);
    void AddConsumptionRow(const wxString& label, const wxString& consumption, const wxString& unit);

    int m_dilution;
    std::vector<std::string> m_chemicals;
    InputCombination<double>* m_temperature = nullptr;
    wxFlexGridSizer* m_grid = nullptr;
    std::vector<std::pair<long, wxString>> m_consumptionUnits;
    vtChoice* m_chemicalChoice = nullptr;
};

} // namespace bd
