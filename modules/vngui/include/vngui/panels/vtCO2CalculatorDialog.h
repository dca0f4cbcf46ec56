#pragma once
// The free carbon dioxide of a water from its pH, temperature and hydrogen carbonate: a modal
// dialog whose page writes each edit into the liquid and lets the project recalculate. "Cancel"
// and closing put the values of the opening back.

#include <vngui/detail/DataCombination.h>
#include <vngui/panels/ModulePanelBase.h>

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <memory>
#include <vector>

class VtButton;

class vtCO2CalculatorPanel : public ModulePanelBase {
public:
    vtCO2CalculatorPanel(Project* project, int liquidId, wxWindow* parent, int id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);

protected:
    long GetPanelProjectStatus() const override { return 0; }
    void DoCreateControls() override;
    void DoUpdateValues() override;
    void DoResetProjectStatus() override {}
    void DoResetMessages() override {}
    void DoSetTransferDetails() override {}
    void DoSetValidators() override {}
    void DoBindEvents() override {}
    void DoPrepare() override {}
    void DoUpdateUnits() override {}
    void DoLocalize() override {}
    void DoConnectVtTextCtrlsToStatusbar() override {}
    void DoSendVisualizeMessageEvent() override {}

private:
    DetailData* GetLiquidDetail(const wxString& key) const;
    void AddInputCombinationControl(const wxString& label, const wxString& key, double minimum, double maximum);
    void AddInputCombinationUnitControl(const wxString& label, const wxString& valueKey, const wxString& unitKey,
                                        double minimum, double maximum);
    void AddDoubleOutputCombinationControl(const wxString& label, const wxString& key);
    DataCombinationConfig RowConfig() const;

    // The value rows are no windows: the panel owns them, the window tree only their controls.
    std::vector<std::unique_ptr<DataBaseCombination>> m_rows;
    wxFlexGridSizer* m_grid = nullptr;
    wxBoxSizer* m_topSizer = nullptr;
    Project* m_project;
    int m_liquidId;
};

class vtCO2CalculatorDialog : public wxDialog {
public:
    vtCO2CalculatorDialog(Project* project, int liquidId, wxWindow* parent, int id = wxID_ANY,
                          const wxString& title = "CO2 Calculator", const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
                          const wxString& name = "CO2 Calculator");
    ~vtCO2CalculatorDialog() override;

    vtCO2CalculatorPanel* GetPanel() const { return m_panel; }

private:
    void CreateControls();
    void BindEvents();
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void RestoreData() const;
    void Finish(int code);

    vtCO2CalculatorPanel* m_panel = nullptr;
    VtButton* m_okButton = nullptr;
    VtButton* m_cancelButton = nullptr;
    Project* m_project;
    int m_liquidId;
    double m_savedPh = 0.0;
    double m_savedTemperature = 0.0;
    double m_savedHco3 = 0.0;
    double m_savedHco3Meql = 0.0;
    // The carbon dioxide the liquid held: the calculator replaces it with the calculated one.
    double m_savedCo2Meql = 0.0;
    double m_savedCo2Mgl = 0.0;
};
