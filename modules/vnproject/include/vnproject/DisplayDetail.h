#pragma once

#include <vnproject/DetailData.h>

#include <functional>
#include <optional>
#include <vector>

// Shows a detail's value in a display unit system. Units named in the optional exempt list are
// shown as they are held, in the internal system "iso".
class DisplayFromDetail
{
public:
    DisplayFromDetail() = default;
    explicit DisplayFromDetail(const std::vector<wxString>& exemptUnits) : m_exempt(std::cref(exemptUnits)) {}

    double GetValue(const DetailData* detail, const wxString& unitSystem) const;
    wxString GetValueAsString(const DetailData* detail, const wxString& unitSystem) const;
    wxString GetUnitLabel(const DetailData* detail, const wxString& unitSystem) const;

private:
    bool IsExempt(const DetailData* detail) const;
    std::optional<std::reference_wrapper<const std::vector<wxString>>> m_exempt;
};

// Stores a number or text given in a display unit system into a detail in internal units.
class SetDetailFromDisplay
{
public:
    SetDetailFromDisplay() = default;
    explicit SetDetailFromDisplay(const std::vector<wxString>& exemptUnits) : m_exempt(std::cref(exemptUnits))
    {
    }

    void SetValue(DetailData* detail, double value, const wxString& unitSystem) const;
    void SetValue(DetailData* detail, const wxString& text, const wxString& unitSystem) const;

private:
    bool IsExempt(const DetailData* detail) const;
    std::optional<std::reference_wrapper<const std::vector<wxString>>> m_exempt;
};
