#include <vngui/detail/TransferDetail.h>

#include <limits>

#include <vngui/controls/Validator.h>

#include <vnproject/AsciiText.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/datectrl.h>

#include <cmath>
#include <stdexcept>

namespace transfer_detail {

wxString EffectiveUnitSystem(int flags, const wxString& unitSystem)
{
    return (flags & TransferDetailBase::AlwaysIso) ? wxString("iso") : unitSystem;
}

namespace {
bool IsCurrencyUnit(const DetailData& detail)
{
    // Compared character by character: a narrow literal would go through the locale on every value.
    return asciitext::StartsWith(detail.GetUnit(), "EUR");
}
} // namespace

double ToDisplay(const DetailData& detail, const wxString& unitSystem, double factor)
{
    // A value that cannot be computed for this case shows as an empty field: the numeric
    // validators leave a control empty for a value that is not a number.
    if (detail.IsNotComputable())
        return std::numeric_limits<double>::quiet_NaN();
    double value = UnitSystemManager::FromISO(detail.GetUnit().ToStdString(wxConvUTF8),
                                              unitSystem.ToStdString(wxConvUTF8), detail.GetDoubleValue());
    if (IsCurrencyUnit(detail))
        value *= factor;
    return value;
}

double FromDisplay(const DetailData& detail, const wxString& unitSystem, double value, double factor)
{
    // A rate of 0 would turn every entered cost into infinity; pages use 1 in that case.
    if (IsCurrencyUnit(detail) && factor != 0.0)
        value /= factor;
    return UnitSystemManager::ToISO(detail.GetUnit().ToStdString(wxConvUTF8), unitSystem.ToStdString(wxConvUTF8),
                                    value);
}

bool CopyRangeFlag(wxWindow* window, DetailData& detail)
{
    if (!window)
        return false;
    auto* validator = dynamic_cast<NumericValidator*>(window->GetValidator());
    if (!validator)
        return false;
    detail.SetRangeFlag(validator->GetRangeFlag());
    return true;
}

} // namespace transfer_detail

using namespace transfer_detail;

TransferDetail::TransferDetail(int flags, void* variable, wxWindow* window, DetailData* detail)
    : m_flags(flags), m_variable(variable), m_window(window), m_detail(detail)
{
}

void TransferDetail::TransferToWindow(const wxString& unitSystem, double factor)
{
    if (!m_detail)
        throw std::runtime_error("TransferDetail::ConvertDetailToDisplay: TransferDetail doesn't exist");
    wxString system = EffectiveUnitSystem(m_flags, unitSystem);
    // The detail's kind says its type without comparing the type's text on every transfer.
    const DetailData& d = *m_detail;
    if (d.IsDouble()) {
        *static_cast<double*>(m_variable) = ToDisplay(*m_detail, system, factor);
    } else if (d.IsLong()) {
        *static_cast<long*>(m_variable) = m_detail->GetLongValue();
    } else if (d.IsBool()) {
        *static_cast<bool*>(m_variable) = m_detail->GetBoolValue();
    } else if (d.IsString()) {
        *static_cast<wxString*>(m_variable) = m_detail->GetStringValue();
    } else if (d.IsDate()) {
        wxDateTime date = m_detail->GetDateValue();
        *static_cast<wxDateTime*>(m_variable) = date;
        // Only a date picker can show the date; any other window keeps its content.
        if (auto* picker = wxDynamicCast(m_window, wxDatePickerCtrl); picker && date.IsValid())
            picker->SetValue(date);
    }
}

bool TransferDetail::TransferFromWindow(const wxString& unitSystem, bool& changed, double factor)
{
    if (!(m_flags & Input))
        return false;
    if (!m_detail)
        throw std::runtime_error("TransferDetail::ConvertDetailFromDisplay: TransferDetail doesn't exist");
    wxString system = EffectiveUnitSystem(m_flags, unitSystem);
    const DetailData& d = *m_detail;
    bool thisChanged = false;
    if (d.IsDouble()) {
        double value = FromDisplay(*m_detail, system, *static_cast<double*>(m_variable), factor);
        thisChanged = std::fabs(value - m_detail->GetDoubleValue()) > kChangeTolerance;
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else if (d.IsLong()) {
        long value = *static_cast<long*>(m_variable);
        thisChanged = value != m_detail->GetLongValue();
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else if (d.IsBool()) {
        bool value = *static_cast<bool*>(m_variable);
        thisChanged = value != m_detail->GetBoolValue();
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else if (d.IsDate()) {
        wxDateTime value = *static_cast<wxDateTime*>(m_variable);
        wxDateTime old = m_detail->GetDateValue();
        thisChanged = value.GetValue() != old.GetValue();
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else if (d.IsString()) {
        wxString value = *static_cast<wxString*>(m_variable);
        thisChanged = value != m_detail->GetStringValue();
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else {
        return false;
    }
    return thisChanged;
}

void TransferDetail::TransferRangeFlags()
{
    if (!m_detail)
        throw std::runtime_error("TransferDetail::ConvertDetailFromDisplay: TransferDetail doesn't exist");
    if (m_detail->IsLong() || m_detail->IsDouble())
        CopyRangeFlag(m_window, *m_detail);
}

bool TransferDetail::TransferFromWindow(List& list, const wxString& unitSystem, bool& changed, double factor)
{
    changed = false;
    bool any = false;
    for (auto& t : list)
        if (t && t->TransferFromWindow(unitSystem, changed, factor))
            any = true;
    return any;
}

void TransferDetail::TransferToWindow(List& list, const wxString& unitSystem, double factor)
{
    for (auto& t : list)
        if (t)
            t->TransferToWindow(unitSystem, factor);
}

void TransferDetail::TransferRangeFlags(const List& list)
{
    for (const auto& t : list)
        if (t)
            t->TransferRangeFlags();
}

// --- TransferDetailT ---------------------------------------------------------------------

namespace {
[[noreturn]] void ThrowNoDetail()
{
    throw std::runtime_error("TransferDetail::ConvertDetailFromDisplay: TransferDetail doesn't exist");
}

template <typename T>
T DetailValue(const DetailData& d);
template <>
long DetailValue<long>(const DetailData& d) { return d.GetLongValue(); }
template <>
bool DetailValue<bool>(const DetailData& d) { return d.GetBoolValue(); }
template <>
wxString DetailValue<wxString>(const DetailData& d) { return d.GetStringValue(); }
template <>
wxDateTime DetailValue<wxDateTime>(const DetailData& d) { return d.GetDateValue(); }
template <>
double DetailValue<double>(const DetailData& d) { return d.GetDoubleValue(); }
} // namespace

template <typename T>
bool TransferDetailT<T>::HasChanged() const
{
    if constexpr (std::is_same_v<T, wxDateTime>)
        return m_variable->GetValue() != m_detail->GetDateValue().GetValue();
    else
        return *m_variable != DetailValue<T>(*m_detail);
}

template <typename T>
bool TransferDetailT<T>::TransferFromWindow(const wxString& unitSystem, bool& changed, double factor)
{
    if (!(m_flags & Input))
        return false;
    if (!m_detail)
        ThrowNoDetail();
    bool thisChanged = false;
    if constexpr (std::is_same_v<T, double>) {
        double value = FromDisplay(*m_detail, EffectiveUnitSystem(m_flags, unitSystem), *m_variable, factor);
        thisChanged = std::fabs(value - m_detail->GetDoubleValue()) > kChangeTolerance;
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(value);
    } else {
        thisChanged = HasChanged();
        m_detail->SetChanged(thisChanged);
        if (thisChanged && (m_flags & ReportChange))
            changed = true;
        m_detail->SetValue(*m_variable);
    }
    return thisChanged;
}

template <typename T>
void TransferDetailT<T>::TransferToWindow(const wxString& unitSystem, double factor)
{
    if (!m_detail)
        throw std::runtime_error("TransferDetail::ConvertDetailToDisplay: TransferDetail doesn't exist");
    if constexpr (std::is_same_v<T, double>)
        *m_variable = ToDisplay(*m_detail, EffectiveUnitSystem(m_flags, unitSystem), factor);
    else
        *m_variable = DetailValue<T>(*m_detail);
}

template <typename T>
void TransferDetailT<T>::TransferRangeFlags()
{
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, long>) {
        if (!m_detail)
            throw std::runtime_error("TransferDetail::ConvertDetailFromDisplay: TransferDetail doesn't exist");
        CopyRangeFlag(m_window, *m_detail);
    }
}

template class TransferDetailT<double>;
template class TransferDetailT<long>;
template class TransferDetailT<bool>;
template class TransferDetailT<wxString>;
template class TransferDetailT<wxDateTime>;

// --- TransferContainer -------------------------------------------------------------------

void TransferContainer::AddTransfer(std::unique_ptr<TransferDetailBase> transfer)
{
    m_transfers.push_back(std::move(transfer));
}

std::vector<const DetailData*> TransferContainer::BoundDetails() const
{
    std::vector<const DetailData*> details;
    for (const auto& t : m_transfers)
        details.push_back(t ? t->BoundDetail() : nullptr);
    return details;
}

bool TransferContainer::TransferFromWindow(const wxString& unitSystem, bool& changed, double factor)
{
    changed = false;
    bool any = false;
    for (auto& t : m_transfers)
        if (t && t->TransferFromWindow(unitSystem, changed, factor))
            any = true;
    return any;
}

void TransferContainer::TransferToWindow(const wxString& unitSystem, double factor)
{
    for (auto& t : m_transfers)
        if (t)
            t->TransferToWindow(unitSystem, factor);
}

void TransferContainer::TransferRangeFlags()
{
    for (auto& t : m_transfers)
        if (t)
            t->TransferRangeFlags();
}

// --- TwoStateBitmapButton ----------------------------------------------------------------

TwoStateBitmapButton::TwoStateBitmapButton(wxWindow* parent, int id, DetailData* detail, const StateBitmaps& bitmaps,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxBitmapButton(parent, id, bitmaps.trueState, pos, size, style), m_bitmaps(bitmaps),
      m_state(detail ? detail->GetBoolValue() : false), m_transfer(TransferDetailBase::Input, &m_state, this, detail)
{
}

void TwoStateBitmapButton::TransferDetailToWindow()
{
    DoTransferDetailToWindow();
    UpdateBitmap();
}

void TwoStateBitmapButton::UpdateBitmap()
{
    SetBitmap(m_state ? m_bitmaps.trueState : m_bitmaps.falseState, wxLEFT);
}

void TwoStateBitmapButton::DoTransferDetailToWindow()
{
    m_transfer.TransferToWindow("iso", 1.0);
}
