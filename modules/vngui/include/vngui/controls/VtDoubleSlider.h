/*
 * Wraps an integer wxSlider in a panel and converts between its positions and the decimal values
 * they stand for. GetValue, SetValue, SetRange and SetPageSize work in positions; GetDoubleValue,
 * FromDoubleValue and ToFormattedDoubleString cross between the two scales. The setters are const
 * because they change the windows behind the pointers, not the members.
 */
#pragma once
// An integer slider whose positions stand for decimal values with a fixed number of decimals
// (position p means p / 10^d), with optional labels for minimum, value and maximum.

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

class VtDoubleSlider : public wxPanel {
public:
    VtDoubleSlider();
    // Value and limits are positions: with 2 decimal places a range from 0.00 to 1.50 is passed as
    // 0 and 150.
    VtDoubleSlider(wxWindow* parent, int id, int decimalPlaces, int value, int minValue, int maxValue,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxSL_HORIZONTAL, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxSliderNameStr);

    int GetValue() const;
    double GetDoubleValue() const;
    void SetValue(int position) const;
    void SetRange(int minValue, int maxValue) const;
    void SetPageSize(int pageSize) const;

    wxSlider* GetSlider() const { return m_slider; }
    wxStaticText* GetMinLabel() const { return m_minLabel; }
    wxStaticText* GetMaxLabel() const { return m_maxLabel; }
    wxStaticText* GetValueLabel() const { return m_valueLabel; }
    // The way back from a decimal: 1.25 with 2 decimals is position 125. Rounding matters, since
    // 0.29 * 100 is slightly below 29 as a double and a bare cast would give 28.
    int FromDoubleValue(double value) const;
    wxString ToFormattedDoubleString(int position) const;
    // The toolkit's own slider labels show the raw position, 125 where 1.25 is meant, so the label
    // bits need separate treatment.
    static long GetStyleWithoutLabels(long style);
    static bool StyleHasLabels(long style);

private:
    static double ConvertDecimalPlacesToConversionFactor(int decimalPlaces);
    static int LimitDecimalPlacesToPositiveValue(int decimalPlaces);
    void CreateControls(int value, int minValue, int maxValue, const wxPoint& pos, const wxSize& size, long style,
                        const wxValidator& validator, const wxString& name);
    void CreateSizers();
    void CreateSlider(int value, int minValue, int maxValue, const wxPoint& pos, const wxSize& size, long style,
                      const wxValidator& validator, const wxString& name);
    void CreateSliderWithLabels(int value, int minValue, int maxValue, const wxPoint& pos, const wxSize& size,
                                long style, const wxValidator& validator, const wxString& name);
    void CreateLabels();
    void CreateMinLabel();
    void CreateValueLabel();
    void CreateMaxLabel();
    void SetMinLabel(int position) const;
    void SetMaxLabel(int position) const;
    void SetMinMaxLabels(int minValue, int maxValue) const;
    void SetValueLabel(int position) const;
    void SetSliderRange(int minValue, int maxValue) const;
    void SetSliderValue(int position) const;

    // Keep this ahead of m_factor: members are initialised in declaration order, so a factor
    // derived from the decimal places needs them set first.
    int m_decimalPlaces = 0;
    double m_factor = 0.0;
    wxSlider* m_slider = nullptr;
    // The three labels are optional and stay null until created, so test them before use.
    wxStaticText* m_minLabel = nullptr;
    wxStaticText* m_maxLabel = nullptr;
    wxStaticText* m_valueLabel = nullptr;
    wxSizer* m_mainSizer = nullptr;
    wxSizer* m_labelSizer = nullptr;
    wxSizer* m_sliderSizer = nullptr;
};
