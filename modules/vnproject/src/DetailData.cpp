#include <vnproject/DetailData.h>

#include <vncore/NumberConverter.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/log.h>

#include <charconv>
#include <climits>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace
{

// Storage and display texts of details: "." as decimal point, "," as (ignored) group
// separator, no grouping, whatever the user's locale.
const NumberConverter kStorageConverter(false, '.', ',');

bool IsForbiddenControl(wxUniChar::value_type c)
{
    return (c >= 1 && c <= 8) || c == 11 || c == 12 || (c >= 14 && c <= 31) || (c >= 127 && c <= 132) ||
           (c >= 134 && c <= 159);
}

// Stored numbers are ASCII: those are narrowed directly, without the converter.
std::string Utf8(const wxString& s)
{
    std::string out;
    out.reserve(s.length());
    for (const wchar_t c : s.ToStdWstring())
    {
        if (static_cast<std::uint32_t>(c) >= 0x80)
            return s.utf8_string();
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

const std::shared_ptr<DetailData::Description>& DetailData::EmptyDescription()
{
    // Held here for good: a detail never edits a part it shares, so this one stays empty.
    static const std::shared_ptr<Description> empty = std::make_shared<Description>();
    return empty;
}

DetailData::Kind DetailData::KindOf(const wxString& type)
{
    if (asciitext::Equals(type, "bool"))
        return Kind::Bool;
    if (asciitext::Equals(type, "long"))
        return Kind::Long;
    if (asciitext::Equals(type, "double"))
        return Kind::Double;
    if (asciitext::Equals(type, "string"))
        return Kind::String;
    if (asciitext::Equals(type, "date"))
        return Kind::Date;
    return Kind::Other;
}

DetailData::Description& DetailData::EditDescription()
{
    if (m_description.use_count() != 1)
        m_description = std::make_shared<Description>(*m_description);
    return *m_description;
}

std::shared_ptr<DetailData::Description> DetailData::ReadDescription(const wxString& cls, const wxString& name,
                                                                     const wxString& type, const wxString& unit)
{
    // Every description handed out stays held here as well, so a detail never finds itself its
    // only holder and edits one in place that another detail reads (it copies it first). The
    // number of different ones is that of the catalogue's rows; should a file name many more,
    // the store starts afresh, the details keeping theirs.
    constexpr std::size_t kMostKept = 200000;
    static std::mutex mutex;
    static std::unordered_multimap<std::size_t, std::shared_ptr<Description>> kept;
    const std::hash<std::wstring_view> hash;
    auto mix = [&hash](std::size_t seed, const wxString& text) {
        return seed ^ (hash(std::wstring_view(text.wc_str(), text.length())) + 0x9e3779b97f4a7c15ULL + (seed << 6) +
                       (seed >> 2));
    };
    const std::size_t key = mix(mix(mix(mix(0, cls), name), type), unit);
    std::lock_guard<std::mutex> lock(mutex);
    auto [first, last] = kept.equal_range(key);
    for (auto it = first; it != last; ++it)
    {
        const Description& d = *it->second;
        if (d.cls == cls && d.name == name && d.type == type && d.unit == unit)
            return it->second;
    }
    if (kept.size() >= kMostKept)
        kept.clear();
    auto made = std::make_shared<Description>();
    made->cls = cls;
    made->name = name;
    made->unit = unit;
    made->type = type;
    made->kind = KindOf(type);
    // The default an empty text gives, as the constructor with texts sets it.
    DetailData shape;
    shape.m_description = made;
    shape.SetVariantFromString(made->defaultValue, wxString());
    kept.emplace(key, made);
    return made;
}

DetailData DetailData::Read(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit,
                            const wxString& value, long rangeFlag)
{
    DetailData read;
    read.m_description = ReadDescription(cls, name, type, unit);
    read.SetVariantFromString(read.m_value, value);
    read.m_notComputable = read.IsDouble() && value.empty();
    if (IsValidRangeFlag(rangeFlag))
        read.m_rangeFlag = static_cast<std::int32_t>(rangeFlag);
    return read;
}

DetailData::DetailData() : m_description(EmptyDescription()) {}

DetailData::DetailData(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit)
    : m_description(std::make_shared<Description>())
{
    m_description->cls = cls;
    m_description->name = name;
    m_description->unit = unit;
    m_description->type = type;
    m_description->kind = KindOf(type);
}

void DetailData::SetType(const wxString& v)
{
    Description& description = EditDescription();
    description.type = v;
    description.kind = KindOf(v);
}

DetailData::DetailData(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit,
                       const wxString& value, long rangeFlag, const wxString& defaultValue)
    : DetailData(cls, name, type, unit)
{
    SetVariantFromString(m_value, value);
    m_notComputable = IsDouble() && value.empty();
    SetVariantFromString(m_description->defaultValue, defaultValue);
    if (IsValidRangeFlag(rangeFlag))
        m_rangeFlag = static_cast<std::int32_t>(rangeFlag);
}

void DetailData::SetRangeFlag(int flag)
{
    if (IsValidRangeFlag(flag))
        m_rangeFlag = flag;
}

bool DetailData::IsOk() const
{
    return !(m_description->name.empty() || asciitext::Equals(m_description->name, "?") || m_description->cls.empty());
}

void DetailData::ThrowWrongTypeException(const wxString& typeName) const
{
    throw std::runtime_error(("Detail " + m_description->name + " is not from type " + typeName).utf8_string());
}

bool DetailData::GetBoolValue() const
{
    if (auto p = std::get_if<bool>(&m_value))
        return *p;
    ThrowWrongTypeException("bool");
}

long DetailData::GetLongValue() const
{
    if (auto p = std::get_if<long>(&m_value))
        return *p;
    ThrowWrongTypeException("long");
}

double DetailData::GetDoubleValue() const
{
    if (auto p = std::get_if<double>(&m_value))
        return *p;
    ThrowWrongTypeException("double");
}

wxString DetailData::GetStringValue() const
{
    if (auto p = std::get_if<wxString>(&m_value))
        return *p;
    ThrowWrongTypeException("wxString");
}

std::string DetailData::GetStdStringValue() const
{
    return GetStringValue().ToStdString();
}

wxDateTime DetailData::GetDateValue() const
{
    if (auto p = std::get_if<wxDateTime>(&m_value))
        return *p;
    ThrowWrongTypeException("wxDateTime");
}

void DetailData::SetValue(const wxString& v)
{
    wxString cleaned;
    cleaned.reserve(v.length());
    for (wxUniChar c : v)
    {
        if (!IsForbiddenControl(c.GetValue()))
            cleaned += c;
    }
    m_value = cleaned;
    m_notComputable = false;
}

void DetailData::SetNotComputable()
{
    if (IsDouble())
        m_value = 0.0;
    m_notComputable = true;
}

void DetailData::SetValue(const char* v)
{
    SetValue(wxString(v ? v : ""));
}

void DetailData::SetValueFromString(const wxString& text)
{
    SetVariantFromString(m_value, text);
    m_notComputable = IsDouble() && text.empty();
}

bool DetailData::TakeValueOf(const DetailData& other)
{
    // A number goes through its text: the stored text keeps fewer digits than the value, and a
    // loaded number is the one its text gives.
    if ((m_description != other.m_description && m_description->type != other.m_description->type) || m_value.index() != other.m_value.index() ||
        !(IsBool() || IsLong() || IsString()))
        return false;
    m_value = other.m_value;
    m_notComputable = other.m_notComputable;
    return true;
}

void DetailData::SetDefaultValueFromString(const wxString& text)
{
    Value value{false};
    SetVariantFromString(value, text);
    EditDescription().defaultValue = std::move(value);
}

void DetailData::SetValueLimited(long v)
{
    // The limits are read first: when they are of another kind the detail stays exactly as it
    // was, not-computable mark included.
    const long lo = std::get<long>(m_description->min);
    const long hi = std::get<long>(m_description->max);
    m_notComputable = false;
    if (v > hi)
        m_value = hi;
    else if (v < lo)
        m_value = lo;
    else
        m_value = Within32Bits(v);
}

void DetailData::SetValueLimited(double v)
{
    if (!m_description->hasLimits)
    {
        m_value = v;
        m_notComputable = false;
        return;
    }
    const double lo = std::get<double>(m_description->min);
    const double hi = std::get<double>(m_description->max);
    m_notComputable = false;
    if (v > hi)
        m_value = hi;
    else if (v < lo)
        m_value = lo;
    else
        m_value = v;
}

void DetailData::SetMinValue(long v)
{
    Description& description = EditDescription();
    description.min = Within32Bits(v);
    description.hasLimits = true;
}

void DetailData::SetMinValue(double v)
{
    Description& description = EditDescription();
    description.min = v;
    description.hasLimits = true;
}

void DetailData::SetMaxValue(long v)
{
    Description& description = EditDescription();
    description.max = Within32Bits(v);
    description.hasLimits = true;
}

void DetailData::SetMaxValue(double v)
{
    Description& description = EditDescription();
    description.max = v;
    description.hasLimits = true;
}

void DetailData::SetVariantFromString(Value& target, const wxString& text) const
{
    switch (m_description->kind)
    {
    case Kind::Bool:
        target = StringToBool(text);
        break;
    case Kind::Long:
        target = StringToLong(text);
        break;
    case Kind::Double:
        target = StringToDouble(text);
        break;
    case Kind::String:
        target = text;
        break;
    case Kind::Date:
        target = ISOStringToDate(text);
        break;
    case Kind::Other:
        break;
    }
}

bool DetailData::StringToBool(const wxString& text)
{
    return text.Lower() == "true" || text == "1";
}

long DetailData::StringToLong(const wxString& text)
{
    if (text.empty())
        return 0;
    long value = 0;
    // Blanks around the number are read past, as for a decimal number (the import's check
    // allows them): otherwise " 42 " would be taken and stored as 0.
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    // A detail's whole number is 32 bits wide in every stored project; a wider number is an
    // overflow like any other.
    if (!trimmed.ToLong(&value, 10) || value < INT32_MIN || value > INT32_MAX)
    {
        wxLogDebug("Invalid long value: %s", text);
        return 0;
    }
    return value;
}

double DetailData::StringToDouble(const wxString& text)
{
    if (text.empty())
        return 0.0;
    double value = 0.0;
    if (!kStorageConverter.TryParseDouble(Utf8(text), value))
    {
        wxLogDebug("Invalid double value: %s", text);
        return 0.0;
    }
    return value;
}

wxDateTime DetailData::ISOStringToDate(const wxString& text)
{
    wxString stripped = text;
    stripped.Trim(true).Trim(false);
    if (stripped.empty())
        return wxDateTime::Now();
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseFormat(text, "%Y-%m-%d", wxDefaultDateTime, &end) || !date.IsValid())
        return wxDateTime::Now();
    date.ResetTime();
    return date;
}

wxString DetailData::DateToISOString(const wxDateTime& date)
{
    return date.FormatISODate();
}

wxString DetailData::BoolToString(bool v)
{
    return v ? "true" : "false";
}

wxString DetailData::LongToString() const
{
    return wxString::Format("%ld", GetLongValue());
}

wxString DetailData::DoubleToString(int digits) const
{
    return wxString::FromUTF8(kStorageConverter.FormatSignificant(GetDoubleValue(), digits));
}

wxString DetailData::LongToLocalizedString(const wxString& unitSystem) const
{
    const double converted = UnitSystemManager::FromISO(Utf8(m_description->unit), unitSystem.ToStdString(),
                                                        static_cast<double>(GetLongValue()));
    // Rounded, so that a whole number converted out and back keeps its value.
    return wxString::Format("%ld", static_cast<long>(std::lround(converted)));
}

wxString DetailData::DoubleToLocalizedString(const wxString& unitSystem, int digits) const
{
    const double converted =
        UnitSystemManager::FromISO(Utf8(m_description->unit), unitSystem.ToStdString(), GetDoubleValue());
    return wxString::FromUTF8(kStorageConverter.FormatSignificant(converted, digits));
}

int DetailData::GetNumberLength(double x)
{
    return static_cast<int>(std::floor(std::log10(x))) + 1;
}

bool DetailData::IsPrecisionShrinkingPossible(int precision, int maxLength, int numberLength)
{
    return numberLength > maxLength - precision && maxLength > 0;
}

int DetailData::ShrinkPrecision(int precision, int maxLength, double value)
{
    if (maxLength <= 0)
        return precision;
    const double logValue = std::log10(value);
    if (std::isfinite(logValue))
    {
        const int n = static_cast<int>(std::floor(logValue)) + 1;
        if (n > maxLength - precision)
            precision = maxLength - n;
    }
    if (precision > maxLength)
        return maxLength;
    if (precision < 0)
        return 0;
    return precision;
}

wxString DetailData::GetValueAsString() const
{
    if (IsBool())
        return BoolToString(GetBoolValue());
    if (IsLong())
        return LongToString();
    if (IsDouble())
    {
        if (m_notComputable)
            return wxString();
        const double value = GetDoubleValue();
        // What is written must read back: a file is refused for a number that is not finite or
        // too small to be held in full, so such a result is written as not computed, or as 0.
        if (!std::isfinite(value))
            return wxString();
        if (std::fpclassify(value) == FP_SUBNORMAL)
            return "0";
        const wxString text = DoubleToString(16);
        // At the two ends of the range the rounded text can fall outside it (above the largest
        // number, or below the smallest one held in full): there the exact shortest text is
        // written instead, so that the file still reads.
        if (std::fabs(value) < 1e-300 || std::fabs(value) > 1e300)
        {
            double back = 0.0;
            if (!kStorageConverter.TryParseDouble(Utf8(text), back) || !std::isfinite(back) ||
                std::fpclassify(back) == FP_SUBNORMAL)
            {
                char exact[32];
                const auto written = std::to_chars(std::begin(exact), std::end(exact), value);
                return wxString::FromUTF8(exact, static_cast<size_t>(written.ptr - exact));
            }
        }
        return text;
    }
    if (IsString())
        return GetStringValue();
    if (IsDate())
        return DateToISOString(GetDateValue());
    return wxString();
}

wxString DetailData::GetValueAsString(double precision, int maxLength) const
{
    if (IsDouble() && m_notComputable)
        return wxString();
    if (IsDouble())
        return DoubleToString(ShrinkPrecision(static_cast<int>(precision), maxLength, GetDoubleValue()));
    return GetValueAsString();
}

wxString DetailData::GetDisplayUnit(const wxString& unitSystem) const
{
    return wxString::FromUTF8(UnitSystemManager::GetUnit(Utf8(m_description->unit), unitSystem.ToStdString(), false));
}

wxString DetailData::CreateUnitLabel(const wxString& unitSystem) const
{
    return " " + GetDisplayUnit(unitSystem);
}

wxString DetailData::GetDisplayValueAsString(const wxString& unitSystem) const
{
    if (IsLong())
        return LongToLocalizedString(unitSystem);
    if (IsDouble())
        return m_notComputable ? wxString() : DoubleToLocalizedString(unitSystem, 6);
    return GetValueAsString();
}

wxString DetailData::DoubleToStringWithUnit(const wxString& unitSystem, int precision, int maxLength) const
{
    if (m_notComputable)
        return wxString();
    return DoubleToLocalizedString(unitSystem, ShrinkPrecision(precision, maxLength, GetDoubleValue())) +
           CreateUnitLabel(unitSystem);
}

wxString DetailData::LongToStringWithUnit(const wxString& unitSystem) const
{
    return LongToString() + CreateUnitLabel(unitSystem);
}

wxString DetailData::GetValueAsStringWithUnit(const wxString& unitSystem, int precision, int maxLength) const
{
    if (IsLong())
        return LongToStringWithUnit(unitSystem);
    if (IsDouble())
        return DoubleToStringWithUnit(unitSystem, precision, maxLength);
    return GetValueAsString();
}
