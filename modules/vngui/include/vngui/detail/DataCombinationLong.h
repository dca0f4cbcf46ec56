#pragma once
// The standard row bound to a whole-number detail: label, value field and unit label. Counts,
// durations in whole seconds and areas in whole square metres are edited or shown here; the
// field always shows a whole number.

#include <vngui/detail/DataCombination.h>

template <>
class DataCombination<long> : public DataBaseCombination {
public:
    DataCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                    const DataCombinationConfig& config, const wxColour& background, long valueFieldStyle,
                    int bindingFlags);
    ~DataCombination() override = default;

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string& unitSystem) override { m_unitSystem = unitSystem; }
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    long GetId() override { return m_valueField ? m_valueField->GetId() : -1; }

    VtTextCtrl* GetValueField() const { return m_valueField; }
    wxStaticText* GetLabel() const { return m_label; }
    VtUnitLabel* GetUnitLabel() const { return m_unitLabel; }
    long GetValue() const { return m_value; }

protected:
    TransferDetailT<long>& GetTransfer() { return m_transfer; }
    wxWindow* GetParent() const { return m_parent; }
    // Whole numbers are not converted between unit systems.
    std::string EffectiveUnitSystem() const { return "iso"; }

private:
    void InitCtrls(const wxColour& background);
    void UpdateValidatorLimits();

    wxWindow* m_parent;
    wxSizer* m_sizer;
    wxStaticText* m_label;
    VtUnitLabel* m_unitLabel;
    wxString m_labelText;
    wxString m_unitKey;
    long m_value;
    VtTextCtrl* m_valueField;
    TransferDetailT<long> m_transfer;
    std::string m_unitSystem{"iso"};
    DataCombinationConfig m_config;
    RowLabel m_rowLabel;
};

template <>
class InputCombination<long> : public DataCombination<long> {
public:
    InputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                     DataCombinationConfig config);

private:
    void OnTextEnter(wxCommandEvent& event);
};

template <>
class OutputCombination<long> : public DataCombination<long> {
public:
    OutputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                      DataCombinationConfig config);
};
