#include <vngui/controls/VtDoubleSlider.h>

#include <cmath>

VtDoubleSlider::VtDoubleSlider() = default;

VtDoubleSlider::VtDoubleSlider(wxWindow* parent, int id, int decimalPlaces, int value, int minValue, int maxValue,
                               const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                               const wxString& name)
    : wxPanel(parent, id, pos, size, 0, name)
{
    m_decimalPlaces = LimitDecimalPlacesToPositiveValue(decimalPlaces);
    m_factor = ConvertDecimalPlacesToConversionFactor(decimalPlaces);
    CreateControls(value, minValue, maxValue, pos, size, style, validator, name);
}

double VtDoubleSlider::ConvertDecimalPlacesToConversionFactor(int decimalPlaces)
{
    return std::pow(10.0, decimalPlaces);
}

int VtDoubleSlider::LimitDecimalPlacesToPositiveValue(int decimalPlaces)
{
    return decimalPlaces < 0 ? 0 : decimalPlaces;
}

long VtDoubleSlider::GetStyleWithoutLabels(long style)
{
    return style & ~(wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL);
}

bool VtDoubleSlider::StyleHasLabels(long style)
{
    return (style & (wxSL_MIN_MAX_LABELS | wxSL_VALUE_LABEL)) != 0;
}

void VtDoubleSlider::CreateControls(int value, int minValue, int maxValue, const wxPoint& pos, const wxSize& size,
                                    long style, const wxValidator& validator, const wxString& name)
{
    CreateSizers();
    if (StyleHasLabels(style))
        CreateSliderWithLabels(value, minValue, maxValue, pos, size, style, validator, name);
    else
        CreateSlider(value, minValue, maxValue, pos, size, style, validator, name);
    SetMinMaxLabels(minValue, maxValue);
    SetSliderValue(value);
    SetValueLabel(value);
    // The panel is as tall as the slider and its labels need (a height the caller leaves open
    // would otherwise squeeze the native slider below its own least height).
    SetInitialSize(size);
}

void VtDoubleSlider::CreateSizers()
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_mainSizer);
    m_sliderSizer = new wxBoxSizer(wxHORIZONTAL);
    m_labelSizer = new wxBoxSizer(wxHORIZONTAL);
    m_mainSizer->Add(m_sliderSizer, 1, wxEXPAND);
    m_mainSizer->Add(m_labelSizer, 1, wxEXPAND);
}

void VtDoubleSlider::CreateSlider(int value, int minValue, int maxValue, const wxPoint& pos, const wxSize& size,
                                  long style, const wxValidator& validator, const wxString& name)
{
    // The native control draws no labels of its own: the panel's labels show decimal values.
    m_slider = new wxSlider(this, GetId(), value, minValue, maxValue, pos, size, GetStyleWithoutLabels(style),
                            validator, name);
    m_sliderSizer->Add(m_slider, 1, wxEXPAND);
}

void VtDoubleSlider::CreateSliderWithLabels(int value, int minValue, int maxValue, const wxPoint& pos,
                                            const wxSize& size, long style, const wxValidator& validator,
                                            const wxString& name)
{
    CreateSlider(value, minValue, maxValue, pos, size, style, validator, name);
    CreateLabels();
}

void VtDoubleSlider::CreateLabels()
{
    CreateMinLabel();
    m_labelSizer->AddStretchSpacer(1);
    CreateValueLabel();
    m_labelSizer->AddStretchSpacer(1);
    CreateMaxLabel();
}

void VtDoubleSlider::CreateMinLabel()
{
    m_minLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_labelSizer->Add(m_minLabel, 0);
}

void VtDoubleSlider::CreateValueLabel()
{
    m_valueLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_labelSizer->Add(m_valueLabel, 0);
}

void VtDoubleSlider::CreateMaxLabel()
{
    m_maxLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_labelSizer->Add(m_maxLabel, 0);
}

int VtDoubleSlider::GetValue() const
{
    return m_slider ? m_slider->GetValue() : 0;
}

double VtDoubleSlider::GetDoubleValue() const
{
    if (!m_slider || m_factor <= 0.0)
        return 0.0;
    return m_slider->GetValue() / m_factor;
}

void VtDoubleSlider::SetValue(int position) const
{
    SetSliderValue(position);
    SetValueLabel(position);
}

void VtDoubleSlider::SetRange(int minValue, int maxValue) const
{
    SetSliderRange(minValue, maxValue);
    SetMinMaxLabels(minValue, maxValue);
}

void VtDoubleSlider::SetPageSize(int pageSize) const
{
    if (m_slider)
        m_slider->SetPageSize(pageSize);
}

int VtDoubleSlider::FromDoubleValue(double value) const
{
    return static_cast<int>(std::trunc(value * m_factor));
}

wxString VtDoubleSlider::ToFormattedDoubleString(int position) const
{
    const wxString format = wxString::Format("%%.%df", m_decimalPlaces);
    return wxString::Format(format, m_factor != 0.0 ? position / m_factor : 0.0);
}

void VtDoubleSlider::SetMinLabel(int position) const
{
    if (m_minLabel)
        m_minLabel->SetLabel(ToFormattedDoubleString(position));
}

void VtDoubleSlider::SetMaxLabel(int position) const
{
    if (m_maxLabel)
        m_maxLabel->SetLabel(ToFormattedDoubleString(position));
}

void VtDoubleSlider::SetMinMaxLabels(int minValue, int maxValue) const
{
    SetMinLabel(minValue);
    SetMaxLabel(maxValue);
}

void VtDoubleSlider::SetValueLabel(int position) const
{
    if (m_valueLabel)
        m_valueLabel->SetLabel(ToFormattedDoubleString(position));
}

void VtDoubleSlider::SetSliderRange(int minValue, int maxValue) const
{
    if (m_slider)
        m_slider->SetRange(minValue, maxValue);
}

void VtDoubleSlider::SetSliderValue(int position) const
{
    if (m_slider)
        m_slider->SetValue(position);
}
