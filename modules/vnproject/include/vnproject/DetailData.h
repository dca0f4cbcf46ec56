#pragma once

#include <vnproject/AsciiText.h>

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// One typed value of a project: its group (class), key (name), the unit it is held in (an
// internal ISO unit), type text, limits, default and flags. Storage and display texts never
// depend on the user's locale.
class DetailData
{
public:
    using Value = std::variant<bool, long, double, wxString, wxDateTime>;

    DetailData();
    DetailData(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit);
    DetailData(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit,
               const wxString& value, long rangeFlag, const wxString& defaultValue);
    // A detail as a stored document holds it: no default, limits or range of its own. Details
    // read so share one description per class, name, type and unit, as the copies of a detail
    // do: a project of many steps holds the same few thousand over and over.
    static DetailData Read(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit,
                           const wxString& value, long rangeFlag);
    DetailData(const DetailData&) = default;
    // A moved-from detail keeps what it is (only its value goes), so that it stays usable.
    DetailData(DetailData&& other) noexcept
        : m_description(other.m_description), m_rangeFlag(other.m_rangeFlag), m_changed(other.m_changed),
          m_needsInit(other.m_needsInit), m_notComputable(other.m_notComputable)
    {
        TakeValue(m_value, other.m_value);
    }
    DetailData& operator=(const DetailData&) = default;
    DetailData& operator=(DetailData&& other) noexcept
    {
        if (this == &other)
            return *this;
        m_description = other.m_description;
        TakeValue(m_value, other.m_value);
        m_rangeFlag = other.m_rangeFlag;
        m_changed = other.m_changed;
        m_needsInit = other.m_needsInit;
        m_notComputable = other.m_notComputable;
        return *this;
    }
    virtual ~DetailData() = default;

private:
    // The toolkit's string has no move of its own: moved as a variant it would be copied, and a
    // copy that finds no memory would end the program inside the moves that promise not to
    // throw. Its text is handed over by a swap, which allocates nothing.
    static void TakeValue(Value& to, Value& from) noexcept
    {
        if (auto* text = std::get_if<wxString>(&from)) {
            to.emplace<wxString>();
            std::get<wxString>(to).swap(*text);
        } else {
            to = from;
        }
    }

public:

    const wxString& GetClass() const { return m_description->cls; }
    void SetClass(const wxString& v) { EditDescription().cls = v; }
    const wxString& GetName() const { return m_description->name; }
    void SetName(const wxString& v) { EditDescription().name = v; }
    const wxString& GetType() const { return m_description->type; }
    void SetType(const wxString& v);
    const wxString& GetUnit() const { return m_description->unit; }
    void SetUnit(const wxString& v) { EditDescription().unit = v; }
    const wxString& GetRange() const { return m_description->range; }
    void SetRange(const wxString& v) { EditDescription().range = v; }
    wxString GetLimitUnit() const { return m_description->limitUnit; }
    bool HasLimitUnit() const { return !m_description->limitUnit.empty(); }
    void SetLimitUnit(const wxString& v) { EditDescription().limitUnit = v; }
    int GetRangeFlag() const { return m_rangeFlag; }
    void SetRangeFlag(int flag);
    bool HasChanged() const { return m_changed; }
    void SetChanged(bool v) { m_changed = v; }
    bool NeedsInit() const { return m_needsInit; }
    void SetNeedsInit(bool v) { m_needsInit = v; }

    bool IsBool() const { return m_description->kind == Kind::Bool; }
    bool IsLong() const { return m_description->kind == Kind::Long; }
    bool IsDouble() const { return m_description->kind == Kind::Double; }
    bool IsString() const { return m_description->kind == Kind::String; }
    bool IsDate() const { return m_description->kind == Kind::Date; }
    bool IsOk() const;
    // Whether both are copies of one description (so class, name, type and unit are the same).
    bool SharesDescriptionWith(const DetailData& other) const { return m_description == other.m_description; }

    bool GetBoolValue() const;
    long GetLongValue() const;
    double GetDoubleValue() const;
    wxString GetStringValue() const;
    std::string GetStdStringValue() const;
    wxDateTime GetDateValue() const;
    const Value& GetVariant() const { return m_value; }

    void SetValue(bool v) { m_value = v; m_notComputable = false; }
    // A whole number beyond 32 bits is held at the nearest 32-bit one: every stored project holds
    // whole numbers of 32 bits, and a wider one would not read back.
    void SetValue(long v) { m_value = Within32Bits(v); m_notComputable = false; }
    void SetValue(int v) { m_value = static_cast<long>(v); m_notComputable = false; }
    void SetValue(double v) { m_value = v; m_notComputable = false; }
    void SetValue(const wxDateTime& v) { m_value = v; m_notComputable = false; }
    // A number that has no meaning for this case (a calcite index of a water without calcium):
    // it reads 0 and is shown and stored as empty text, never as a number that looks real.
    // Any later value clears it; an empty stored text of a double reads back as such.
    void SetNotComputable();
    bool IsNotComputable() const { return m_notComputable; }
    void SetValue(const wxString& v);
    void SetValue(const char* v);
    void SetValueFromString(const wxString& text);
    void SetDefaultValueFromString(const wxString& text);
    // Takes the value of a detail of the same type exactly as its text would set it
    // (SetValueFromString(other.GetValueAsString())), without the text. False, and nothing
    // changed, for another type, a number or a date: those need the text.
    bool TakeValueOf(const DetailData& other);
    void ResetToDefault() { m_value = m_description->defaultValue; m_notComputable = false; }
    void SetValueLimited(long v);
    void SetValueLimited(double v);

    void SetMinValue(long v);
    void SetMinValue(double v);
    void SetMaxValue(long v);
    void SetMaxValue(double v);
    double GetMinValue() const { return std::get<double>(m_description->min); }
    double GetMaxValue() const { return std::get<double>(m_description->max); }
    long GetMinLong() const { return std::get<long>(m_description->min); }
    long GetMaxLong() const { return std::get<long>(m_description->max); }
    bool HasMinValue() const { return std::holds_alternative<double>(m_description->min); }
    bool HasMaxValue() const { return std::holds_alternative<double>(m_description->max); }
    bool HasLimits() const { return m_description->hasLimits; }

    wxString GetValueAsString() const;
    wxString GetValueAsString(double precision, int maxLength) const;
    wxString GetDisplayUnit(const wxString& unitSystem) const;
    wxString CreateUnitLabel(const wxString& unitSystem) const;
    wxString GetDisplayValueAsString(const wxString& unitSystem) const;
    wxString DoubleToStringWithUnit(const wxString& unitSystem, int precision, int maxLength) const;
    wxString LongToStringWithUnit(const wxString& unitSystem) const;
    wxString GetValueAsStringWithUnit(const wxString& unitSystem, int precision, int maxLength) const;
    static int GetNumberLength(double x);
    static bool IsPrecisionShrinkingPossible(int precision, int maxLength, int numberLength);

private:
    enum class Kind : std::uint8_t
    {
        Other,
        Bool,
        Long,
        Double,
        String,
        Date
    };
    // What a detail is, as opposed to the value it holds: a project holds thousands of details
    // made from a few hundred catalogue rows, and copying a detail used to copy all of its texts.
    // Copies share this part; a detail that changes it takes its own copy first.
    struct Description
    {
        wxString cls;
        wxString name;
        wxString unit;
        wxString type;
        wxString range;
        wxString limitUnit;
        Value defaultValue{false};
        Value min{false};
        Value max{false};
        bool hasLimits = false;
        Kind kind = Kind::Other;
    };
    static Kind KindOf(const wxString& type);
    static std::shared_ptr<Description> ReadDescription(const wxString& cls, const wxString& name,
                                                        const wxString& type, const wxString& unit);
    static const std::shared_ptr<Description>& EmptyDescription();
    Description& EditDescription();
    void SetVariantFromString(Value& target, const wxString& text) const;
    static bool StringToBool(const wxString& text);
    static long StringToLong(const wxString& text);
    static double StringToDouble(const wxString& text);
    static wxDateTime ISOStringToDate(const wxString& text);
    static wxString DateToISOString(const wxDateTime& date);
    static wxString BoolToString(bool v);
    wxString LongToString() const;
    wxString DoubleToString(int digits) const;
    wxString LongToLocalizedString(const wxString& unitSystem) const;
    wxString DoubleToLocalizedString(const wxString& unitSystem, int digits) const;
    static int ShrinkPrecision(int precision, int maxLength, double value);
    static bool IsValidRangeFlag(long flag) { return flag >= -1 && flag <= 1; }
    static long Within32Bits(long v)
    {
        return v > INT32_MAX ? long{INT32_MAX} : v < INT32_MIN ? long{INT32_MIN} : v;
    }
    [[noreturn]] void ThrowWrongTypeException(const wxString& typeName) const;

    std::shared_ptr<Description> m_description;
    Value m_value{false};
    std::int32_t m_rangeFlag = 0;
    bool m_changed = false;
    bool m_needsInit = false;
    bool m_notComputable = false;
};
