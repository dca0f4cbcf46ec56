#pragma once
// Lines of an analysis page: ion label, entered value in a chosen unit, the unit choice and
// the converted value; a named variant for user-defined ions; and a line whose input limits
// follow the chosen unit.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

// Converts ion concentrations between entry units through meq/l (ion table of the core library).
class UnitConverter {
public:
    virtual ~UnitConverter() = default;
    virtual double Convert(double value, const std::string& ion, const std::string& fromUnit,
                           const std::string& toUnit) const;
};

class InputCombinationIonConcentrationCtrl : public wxPanel, public DetailContainerWindow {
public:
    InputCombinationIonConcentrationCtrl(wxWindow* parent, int id, const wxString& label, const wxString& suffix,
                                         DetailData* inputDetail, DetailData* unitDetail, DetailData* outputDetail,
                                         wxSizer* sizer, const std::vector<wxString>& units, wxStatusBar* statusBar,
                                         double minimum, double maximum, const wxPoint& pos = wxDefaultPosition,
                                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    InputCombinationIonConcentrationCtrl(wxWindow* parent, int id, const wxString& label, const wxString& suffix,
                                         DetailData* inputDetail, DetailData* unitDetail, DetailData* outputDetail,
                                         const std::vector<wxString>& units, wxStatusBar* statusBar, double minimum,
                                         double maximum, const wxPoint& pos = wxDefaultPosition,
                                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    virtual void UpdateValidator(const std::string& unitSystem) { DoUpdateValidator(unitSystem); }
    // The input field keeps the line's own limits even where its detail has limits of its own
    // (a quantity whose allowed range the calculation keeps, not the entry).
    void KeepOwnLimits() { m_ownLimits = true; }
    void Localize(const std::string& unitSystem) const;
    void TransferDetailToWindow() override;
    void TransferDetailsFromWindow() const;
    void UpdateUnit(const std::string& text) override;
    bool Enable(bool enable = true) override;
    wxString GetSelectedUnit() const;
    wxString GetUnlocalizedSelectedUnit() const;

    VtStaticText* GetLabelCtrl() const { return m_label; }
    VtValidatedDoubleTextCtrl* GetOutputControl() const { return m_output; }
    vtUnitChoice* GetUnitChoice() const { return m_unitChoice; }

protected:
    const VtValidatedDoubleTextCtrl* GetInputControl() const { return m_input; }
    VtValidatedDoubleTextCtrl* GetInputControl() { return m_input; }
    const DetailData* GetInputDetail() const { return m_inputDetail; }
    DetailData* GetInputDetail() { return m_inputDetail; }

private:
    virtual void DoUpdateValidator(const std::string& unitSystem);
    wxWindow* GetActiveParent();
    wxSizer* GetActiveSizer() const;
    void CreateControls();
    void CreateLabelCtrl();
    void CreateInputCtrl();
    void CreateUnitChoiceCtrl();
    void CreateOutputCtrl();
    void CreateInternalComboSizer();
    void BindEvents();
    void OnUpdate(wxCommandEvent& event);
    void SendVtChangeEvent();
    VtValidatedDoubleTextCtrl* MakeNumberField(DetailData* detail, int width, long style, int precision, int flags);

    VtStaticText* m_label = nullptr;
    VtValidatedDoubleTextCtrl* m_input = nullptr;
    vtUnitChoice* m_unitChoice = nullptr;
    VtValidatedDoubleTextCtrl* m_output = nullptr;
    LocalizeableCtrl::List m_localizables;
    wxString m_labelText;
    wxString m_suffix;
    DetailData* m_inputDetail;
    DetailData* m_unitDetail;
    DetailData* m_outputDetail;
    wxSizer* m_externalSizer = nullptr;
    wxBoxSizer* m_ownSizer = nullptr;
    wxStatusBar* m_statusBar;
    vtChoice::Entries m_units;
    double m_maximum;
    double m_minimum;
    bool m_ownLimits = false;
};

class InputCombinationNamedIonConcentrationCtrl : public wxPanel, public DetailContainerWindow {
public:
    InputCombinationNamedIonConcentrationCtrl(wxWindow* parent, int id, DetailData* nameDetail,
                                              DetailData* inputDetail, DetailData* unitDetail,
                                              DetailData* outputDetail, wxSizer* sizer,
                                              const std::vector<wxString>& units, wxStatusBar* statusBar,
                                              const wxPoint& pos = wxDefaultPosition,
                                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    InputCombinationNamedIonConcentrationCtrl(wxWindow* parent, int id, DetailData* nameDetail,
                                              DetailData* inputDetail, DetailData* unitDetail,
                                              DetailData* outputDetail, const std::vector<wxString>& units,
                                              wxStatusBar* statusBar, const wxPoint& pos = wxDefaultPosition,
                                              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void Localize(const std::string& unitSystem) const;
    void TransferDetailToWindow() override;
    void TransferDetailsFromWindow() const;
    void UpdateUnit(const std::string& text) override;
    bool Enable(bool enable = true) override;
    wxString GetSelectedUnit() const;
    wxString GetUnlocalizedSelectedUnit() const;
    VtValidatedTextCtrl* GetNameControl() const { return m_name; }

private:
    wxWindow* GetActiveParent();
    wxSizer* GetActiveSizer() const;
    void CreateControls();
    void CreateLabelCtrl();
    void CreateInputCtrl();
    void CreateUnitChoiceCtrl();
    void CreateOutputCtrl();
    void CreateInternalComboSizer();
    void BindEvents();
    void OnUpdate(wxCommandEvent& event);
    VtValidatedDoubleTextCtrl* MakeNumberField(DetailData* detail, int width, long style, int precision, int flags);

    VtValidatedTextCtrl* m_name = nullptr;
    VtValidatedDoubleTextCtrl* m_input = nullptr;
    vtUnitChoice* m_unitChoice = nullptr;
    VtValidatedDoubleTextCtrl* m_output = nullptr;
    LocalizeableCtrl::List m_localizables;
    DetailData* m_nameDetail;
    DetailData* m_inputDetail;
    DetailData* m_unitDetail;
    DetailData* m_outputDetail;
    wxSizer* m_externalSizer = nullptr;
    wxBoxSizer* m_ownSizer = nullptr;
    wxStatusBar* m_statusBar;
    vtChoice::Entries m_units;
};

class DynamicLimitIonInputCtrl : public InputCombinationIonConcentrationCtrl {
public:
    DynamicLimitIonInputCtrl(wxWindow* parent, int id, const wxString& label, const wxString& suffix,
                             DetailData* inputDetail, DetailData* unitDetail, DetailData* outputDetail, wxSizer* sizer,
                             const std::vector<wxString>& units, std::unique_ptr<UnitConverter> converter,
                             wxStatusBar* statusBar, double minimum, double maximum,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxTAB_TRAVERSAL);

private:
    void DoUpdateValidator(const std::string& unitSystem) override;
    void UpdateLimits();

    std::unique_ptr<UnitConverter> m_converter;
};
