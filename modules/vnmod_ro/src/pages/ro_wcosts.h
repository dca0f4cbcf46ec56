#pragma once
// The reverse-osmosis "Cost calculations" page: the shared cost page with the reverse-osmosis
// catalogue's defaults and the design quantities of up to two passes of up to four stages.

#include <vngui/membrane/CostsPanelBase.h>

#include <vector>

class ROProject;

class ROCostsPanel : public CostsPanelBase {
public:
    ROCostsPanel() = default; // made by class name: no project, no window
    ROCostsPanel(ROProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

    // Beside the currency box (ids 10601 to 10605).
    enum ReportIds { ID_INCLUDE_IN_REPORT = 10700 };

    // The operating items in the order the page lists them (detail key stems).
    static const std::vector<const char*>& OperatingItems();

private:
    // A project whose cost page is opened for the first time: the currency at its list rate,
    // capacity, recovery and trains from the design, then every block's defaults.
    void InitializeFromDesign() override;
    // The currency box's commands (ids 10601 to 10605), handed on to the box.
    void OnCurrencySelected(wxCommandEvent& event);
    void OnConversionRateUpdate(wxCommandEvent& event);
    void OnUpdateRatesClick(wxCommandEvent& event);
    void OnCopyRateClick(wxCommandEvent& event);
    void OnSetRateClick(wxCommandEvent& event);
    // The distribution's commands (ids 10660 to 10699), handed on to the distribution.
    void OnBalanceCategorySelected(wxCommandEvent& event);
    void OnRestoreDistributionClick(wxCommandEvent& event);
    void OnApplyDistributionClick(wxCommandEvent& event);
    void OnDistributionSliderChanged(wxCommandEvent& event);
    // The restore buttons, each for its own block.
    void OnReferenceRestoreClick(wxCommandEvent& event);
    void OnCostProjectionRestoreClick(wxCommandEvent& event);
    void OnCapitalRestoreClick(wxCommandEvent& event);
    void OnOperatingCostRestoreClick(wxCommandEvent& event);
    void OnRestorePreTreatmentClick(wxCommandEvent& event);
    void OnRestorePostTreatmentClick(wxCommandEvent& event);

    void TakeDesignQuantities() override;
    // The cost step's selector; the project keeps no message of its own for it.
    void ResetCostMessages() override;
    double PassChemicalPrice(const wxString& chemical) const override;
    // The design's quantities the costs take, each written into its cost details.
    void UpdateCostParameterCapital();
    void UpdatePowerConsumption();
    void UpdatePassChemicals();
    void UpdatePostTreatmentDosings();

    ROProject* m_roProject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ROCostsPanel);
    wxDECLARE_EVENT_TABLE();
};
