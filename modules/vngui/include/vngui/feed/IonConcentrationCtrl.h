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

// What both lines share: the entered value, its unit choice and the converted value, made on the
// page's own sizer (the line itself hidden) or on a row sizer of the line's own.
class IonConcentrationLine : public wxPanel, public DetailContainerWindow {
public:
    void Localize(const std::string& unitSystem) const;
    void TransferDetailToWindow() override;
    bool Enable(bool enable = true) override;
    wxString GetSelectedUnit() const;
    wxString GetUnlocalizedSelectedUnit() const;

protected:
    // `minimum` and `maximum`: the limits of the line's number fields (in the detail's unit).
    IonConcentrationLine(wxWindow* parent, int id, DetailData* inputDetail, DetailData* unitDetail,
                         DetailData* outputDetail, wxSizer* sizer, const std::vector<wxString>& units,
                         wxStatusBar* statusBar, double minimum, double maximum, const wxPoint& pos,
                         const wxSize& size, long style);

    const VtValidatedDoubleTextCtrl* GetInputControl() const { return m_input; }
    VtValidatedDoubleTextCtrl* GetInputControl() { return m_input; }
    const DetailData* GetInputDetail() const { return m_inputDetail; }
    DetailData* GetInputDetail() { return m_inputDetail; }
    wxWindow* GetActiveParent();
    wxSizer* GetActiveSizer() const;
    // A number field of the line within its limits, on the parent its controls stand in.
    VtValidatedDoubleTextCtrl* MakeNumberField(DetailData* detail, int width, long style, int precision, int flags);
    // The entered value's field, beside the label or name.
    void CreateInputCtrl();
    // The entered value and the unit into their details. Each line hands its details in through
    // its own TransferDetailsFromWindow, so that the named line's name is never left behind.
    void TransferValuesFromWindow() const;

    VtValidatedDoubleTextCtrl* m_input = nullptr;
    vtUnitChoice* m_unitChoice = nullptr;
    VtValidatedDoubleTextCtrl* m_output = nullptr;
    LocalizeableCtrl::List m_localizables;
    DetailData* m_inputDetail;
    DetailData* m_unitDetail;
    DetailData* m_outputDetail;
    wxSizer* m_externalSizer = nullptr;
    wxBoxSizer* m_ownSizer = nullptr;
    wxStatusBar* m_statusBar;
    vtChoice::Entries m_units;
    double m_maximum;
    double m_minimum;

private:
    // The line's own row sizer, where no page sizer is given.
    void CreateInternalComboSizer();
};

class InputCombinationIonConcentrationCtrl : public IonConcentrationLine {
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
    void UpdateUnit(const std::string& text) override;
    void TransferDetailsFromWindow() const { TransferValuesFromWindow(); }

    VtStaticText* GetLabelCtrl() const { return m_label; }
    VtValidatedDoubleTextCtrl* GetOutputControl() const { return m_output; }
    vtUnitChoice* GetUnitChoice() const { return m_unitChoice; }

private:
    virtual void DoUpdateValidator(const std::string& unitSystem);
    void CreateControls();
    void CreateLabelCtrl();
    void CreateUnitChoiceCtrl();
    void CreateOutputCtrl();
    void BindEvents();
    void OnUpdate(wxCommandEvent& event);
    void SendVtChangeEvent();

    VtStaticText* m_label = nullptr;
    wxString m_labelText;
    wxString m_suffix;
    bool m_ownLimits = false;
};

class InputCombinationNamedIonConcentrationCtrl : public IonConcentrationLine {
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

    // The name first, then the line's value fields.
    void TransferDetailToWindow() override;
    void TransferDetailsFromWindow() const;
    void UpdateUnit(const std::string& text) override;
    VtValidatedTextCtrl* GetNameControl() const { return m_name; }

private:
    void CreateControls();
    void CreateLabelCtrl();
    void CreateUnitChoiceCtrl();
    void CreateOutputCtrl();
    void BindEvents();
    void OnUpdate(wxCommandEvent& event);

    VtValidatedTextCtrl* m_name = nullptr;
    DetailData* m_nameDetail;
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
