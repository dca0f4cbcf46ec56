#pragma once
// The closed-circuit "Cost calculations" page: the shared cost page with the closed-circuit
// catalogue's defaults, a restore button for the reference plant, the capital and operating
// blocks and the cost projection, and the water saved against a plant of traditional recovery.

#include <vngui/membrane/CostsPanelBase.h>

class VOZIProject;

class VOZICostsPanel : public CostsPanelBase {
public:
    enum Ids { ID_REFERENCE_RESTORE = 10607, ID_PROJECTION_RESTORE = 10608, ID_NOTEBOOK = 10606,
               ID_CAPITAL_RESTORE = 10611, ID_OPERATING_RESTORE = 10621, ID_INCLUDE_IN_REPORT = 10700,
               ID_CAPITAL_PAGE = 10610, ID_OPERATING_PAGE = 10620 };

    VOZICostsPanel(VOZIProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    // A page without controls (for creation by class name).
    VOZICostsPanel() = default;

private:
    // The currency box's commands (ids 10601 to 10605), handed on to the box.
    void OnCurrencySelected(wxCommandEvent& event);
    void OnProjectRateEnter(wxCommandEvent& event);
    void OnUpdateRatesClick(wxCommandEvent& event);
    void OnCopyRateClick(wxCommandEvent& event);
    void OnSetRateClick(wxCommandEvent& event);
    // The distribution's commands (ids 10660 to 10699), handed on to the distribution.
    void OnDistributionRadio(wxCommandEvent& event);
    void OnRestoreDistributionClick(wxCommandEvent& event);
    void OnApplyDistributionClick(wxCommandEvent& event);
    void OnDistributionSlider(wxCommandEvent& event);
    // The restore buttons, each for its own block.
    void OnReferenceRestoreClick(wxCommandEvent& event);
    void OnCostProjectionRestoreClick(wxCommandEvent& event);
    void OnCapitalRestoreClick(wxCommandEvent& event);
    void OnOperatingRestoreClick(wxCommandEvent& event);
    void OnRestorePreTreatmentDefaults(wxCommandEvent& event);
    void OnRestorePostTreatmentDefaults(wxCommandEvent& event);

    void TakeDesignQuantities() override;
    double PassChemicalPrice(const wxString& chemical) const override;
    double SecondPassChemicalPrice(const wxString& chemical, double firstPassPrice) const override;
    // The reference plant, and the recovery of a traditional plant the savings are measured
    // against.
    void SetReferenceSystemDefaults() override;
    wxString CalculationNote() const override;

    VOZIProject* m_vozi = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZICostsPanel);
    wxDECLARE_EVENT_TABLE();
};
