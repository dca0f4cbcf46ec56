#pragma once
// The standard row of a page: label, value field bound to a detail, and unit label.

#include <vngui/detail/DetailContainerWindow.h>
#include <vngui/detail/RowLabel.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/sizer.h>

struct DataCombinationConfig {
    wxWindow* parent = nullptr;
    wxSizer* sizer = nullptr;
    double minimum = 0.0;
    double maximum = 0.0;
    int validatorFlags = 32;
    VtTextCtrlFormat format = Significant;
    int precision = 6;
    wxSize valueFieldSize{80, -1};
    wxPoint valueFieldPosition = wxDefaultPosition;
    wxSize size = wxDefaultSize;
    long style = wxTAB_TRAVERSAL;
    wxString name{wxPanelNameStr};
    int integer = 0;
    wxString labelSuffix;
    int labelAlignment = 0;
    int unitLabelAlignment = wxALIGN_RIGHT;
    wxSizerFlags valueFieldSizerFlags = wxSizerFlags(0).Align(wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL).Border(
        wxLEFT | wxRIGHT | wxTOP, 3);
    wxSizerFlags labelSizerFlags = wxSizerFlags(0).Align(wxALIGN_CENTER);
    bool convertUnits = true;
    bool unitLabelFirst = false;
    // Above 0: the label breaks onto further lines beyond this width (in pixels), in every
    // language, so that a long translation keeps the field and its unit in view.
    int labelWrapWidth = 0;
    // The label's own alignment of its lines (wxALIGN_RIGHT: every line of a broken label stands
    // against the field). The toolkit takes it only when the label is made.
    long labelTextAlignment = 0;
};

// The flags of a row's control as the sizer it stands in takes them: a horizontal box ignores
// horizontal alignment and a vertical box vertical alignment, and the toolkit asserts when it is
// given one; a grid takes both.
int RowSizerFlags(const wxSizer* sizer, int flags);

template <typename T>
class DataCombination;

template <>
class DataCombination<double> : public DataBaseCombination {
public:
    DataCombination(wxWindow* parent, int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                    wxSizer* sizer, double minimum, double maximum, int validatorFlags, VtTextCtrlFormat format,
                    int precision, const wxSize& valueFieldSize, const wxPoint& valueFieldPosition,
                    const wxSize& size, long style, const wxString& name, const wxColour& background,
                    long valueFieldStyle, int bindingFlags, int labelAlignment, wxString labelSuffix,
                    int unitLabelAlignment, wxSizerFlags valueFieldSizerFlags, wxSizerFlags labelSizerFlags,
                    bool convertUnits, bool unitLabelFirst);
    ~DataCombination() override = default;

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string& unitSystem) override { m_unitSystem = unitSystem; }
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    long GetId() override { return m_valueField ? m_valueField->GetId() : -1; }
    virtual void InitCtrls(const wxColour& background);
    // Money (a detail held in EUR) shown and typed in another currency: the code replaces "EUR" in
    // the unit label and values are shown at `rate` units of it per EUR.
    void SetCurrency(const wxString& code, double rate);
    double GetCurrencyRate() const { return m_rate; }

    VtTextCtrl* GetValueField() const { return m_valueField; }
    // New limits, in the unit of the row's unit key; the validator takes them at once (converted
    // into the shown unit system).
    void SetLimits(double minimum, double maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
        UpdateValidatorLimits();
    }
    wxStaticText* GetLabel() const { return m_label; }
    VtUnitLabel* GetUnitLabel() const { return m_unitLabel; }
    wxSizer* GetSizer() const { return m_sizer; }
    double GetValue() const { return m_value; }
    // See DataCombinationConfig::labelWrapWidth.
    void SetLabelWrapWidth(int width);

protected:
    // The same, with the label broken at `labelWrapWidth` from the start when it is above 0 and
    // its lines aligned by `labelTextAlignment` (see DataCombinationConfig).
    DataCombination(wxWindow* parent, int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                    wxSizer* sizer, double minimum, double maximum, int validatorFlags, VtTextCtrlFormat format,
                    int precision, const wxSize& valueFieldSize, const wxPoint& valueFieldPosition,
                    const wxSize& size, long style, const wxString& name, const wxColour& background,
                    long valueFieldStyle, int bindingFlags, int labelAlignment, wxString labelSuffix,
                    int unitLabelAlignment, wxSizerFlags valueFieldSizerFlags, wxSizerFlags labelSizerFlags,
                    bool convertUnits, bool unitLabelFirst, int labelWrapWidth, long labelTextAlignment = 0);

    std::string EffectiveUnitSystem() const { return m_convertUnits ? m_unitSystem : std::string("iso"); }
    TransferDetailT<double>& GetTransfer() { return m_transfer; }
    wxWindow* GetParent() const { return m_parent; }

private:
    void UpdateValidatorLimits();
    void ShowLabel();

    wxWindow* m_parent;
    wxSizer* m_sizer;
    wxStaticText* m_label;
    VtUnitLabel* m_unitLabel;
    wxString m_labelText;
    wxString m_unitKey;
    double m_value;
    VtTextCtrl* m_valueField;
    TransferDetailT<double> m_transfer;
    std::string m_unitSystem{"iso"};
    int m_labelAlignment;
    wxString m_labelSuffix;
    int m_unitLabelAlignment;
    wxSizerFlags m_valueFieldSizerFlags;
    wxSizerFlags m_labelSizerFlags;
    bool m_convertUnits;
    bool m_unitLabelFirst;
    double m_minimum;
    double m_maximum;
    int m_labelWrapWidth = 0;
    RowLabel m_rowLabel;
    wxString m_currency{"EUR"};
    double m_rate = 1.0;
};

template <typename T>
class InputCombination;

template <>
class InputCombination<double> : public DataCombination<double> {
public:
    InputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                     DataCombinationConfig config);

    // A read-only row stores nothing: its field is not editable and Enter in it takes nothing;
    // editable again, Enter stores the typed value as when the row was built.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }

private:
    void OnTextEnter(wxCommandEvent& event);
    bool m_readOnly = false;
};

template <typename T>
class OutputCombination;

template <>
class OutputCombination<double> : public DataCombination<double> {
public:
    OutputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                      DataCombinationConfig config);
};
