#include <vnproject/DisplayDetail.h>

#include <vnproject/UnitSystemManager.h>

#include <fmt/format.h>

#include <algorithm>

namespace
{
const char* const kIso = "iso";

bool Contains(const std::vector<wxString>& list, const wxString& unit)
{
    return std::find(list.begin(), list.end(), unit) != list.end();
}
} // namespace

bool DisplayFromDetail::IsExempt(const DetailData* detail) const
{
    return m_exempt && Contains(m_exempt->get(), detail->GetUnit());
}

double DisplayFromDetail::GetValue(const DetailData* detail, const wxString& unitSystem) const
{
    const double stored = detail->GetDoubleValue();
    if (IsExempt(detail))
        return stored;
    return UnitSystemManager::FromISO(detail->GetUnit().utf8_string(), unitSystem.ToStdString(), stored);
}

wxString DisplayFromDetail::GetValueAsString(const DetailData* detail, const wxString& unitSystem) const
{
    if (IsExempt(detail))
        return detail->GetDisplayValueAsString(kIso);
    return detail->GetDisplayValueAsString(unitSystem);
}

wxString DisplayFromDetail::GetUnitLabel(const DetailData* detail, const wxString& unitSystem) const
{
    if (IsExempt(detail))
        return detail->GetUnit();
    return wxString::FromUTF8(
        UnitSystemManager::GetUnit(detail->GetUnit().utf8_string(), unitSystem.ToStdString(), false));
}

bool SetDetailFromDisplay::IsExempt(const DetailData* detail) const
{
    return m_exempt && Contains(m_exempt->get(), detail->GetUnit());
}

void SetDetailFromDisplay::SetValue(DetailData* detail, double value, const wxString& unitSystem) const
{
    if (IsExempt(detail))
    {
        detail->SetValue(value);
        return;
    }
    detail->SetValue(
        UnitSystemManager::ToISO(detail->GetUnit().utf8_string(), unitSystem.ToStdString(), value));
}

void SetDetailFromDisplay::SetValue(DetailData* detail, const wxString& text,
                                    const wxString& unitSystem) const
{
    // The longest leading part that reads as a number; 0 when nothing does. The text is cut as
    // it stands: taken to the session's character set first, a unit with a letter outside ASCII
    // behind the number emptied the whole text in a C-locale session.
    double number = 0.0;
    for (std::size_t len = text.length(); len > 0; --len)
    {
        if (text.Left(len).ToDouble(&number))
            break;
        number = 0.0;
    }
    const wxString system = IsExempt(detail) ? wxString(kIso) : unitSystem;
    const double converted =
        UnitSystemManager::ToISO(detail->GetUnit().utf8_string(), system.ToStdString(), number);
    // Shortest text that reads back to the same number, "." as decimal point in every locale.
    detail->SetValueFromString(wxString::FromUTF8(fmt::format("{}", converted)));
}
