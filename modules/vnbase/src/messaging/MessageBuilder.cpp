/*
 * Fills placeholders of the form "$(name)" or "$(name,modifier)" in a message text with values of
 * module settings. BuildMessage finds a placeholder, looks its name up through the injected
 * lookup, converts the number into the wanted unit system and puts the result in its place. The
 * lookup, the conversion and the unit texts are callables given at construction, so the code here
 * reads no database itself.
 */
#include <vnbase/messaging/MessageBuilder.h>

#include <vncore/StringToDouble.h>

#include <locale>
#include <sstream>

namespace {

const std::string kOpen = "$(";
const std::string kMissing = "?!?";

enum class Kind { Value, Min, Max, Range, Unit };

// An unknown modifier counts as none: "$(p,foo)" prints the default value just as "$(p)" does.
Kind KindOf(const std::string& modifier, bool hasModifier)
{
    if (!hasModifier)
        return Kind::Value;
    if (modifier == "min")
        return Kind::Min;
    if (modifier == "max")
        return Kind::Max;
    if (modifier == "range")
        return Kind::Range;
    if (modifier == "unit")
        return Kind::Unit;
    return Kind::Value;
}

std::string Number(double value)
{
    // The classic locale keeps the point as decimal sign and adds no digit grouping, whatever the
    // user's language. The stream's default precision gives six significant digits: 1234567 prints
    // as 1.23457e+06.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

MessageBuilder::MessageBuilder(SettingLookup lookup, ValueConversion convert, UnitText unitText)
    : m_lookup(std::move(lookup)), m_convert(std::move(convert)), m_unitText(std::move(unitText))
{
}

std::string MessageBuilder::BuildMessage(const std::string& moduleType, const std::string& text,
                                         const std::string& unitSystem) const
{
    std::string result = text;
    std::size_t searchFrom = 0;
    // Every pass replaces one placeholder; a text has at most as many as it has characters.
    for (std::size_t guard = 0; guard <= text.size() + 1; ++guard) {
        const std::size_t open = result.find(kOpen, searchFrom);
        if (open == std::string::npos)
            break;
        const std::size_t close = result.find(')', open);
        std::string name;
        std::string modifier;
        bool hasModifier = false;
        std::size_t end = 0; // one past the placeholder
        if (close == std::string::npos) {
            // A placeholder that is never closed swallows the rest of the text, and the missing
            // mark stands in its place.
            name = kMissing;
            end = result.size();
        } else {
            // For "$(ab,min)" open is 0 and close is 8, so inner is the 6 characters "ab,min",
            // split into name "ab" and modifier "min".
            const std::string inner = result.substr(open + 2, close - open - 2);
            const std::size_t comma = inner.find(',');
            if (comma == std::string::npos) {
                name = inner;
            } else {
                name = inner.substr(0, comma);
                modifier = inner.substr(comma + 1);
                hasModifier = true;
            }
            end = close + 1;
        }
        // "$()" ends the whole search: it and the text after it stay as they are.
        if (name.empty())
            break;
        const Kind kind = KindOf(modifier, hasModifier);
        const Setting setting = m_lookup(moduleType, "-", "-", "-", name);
        std::string replacement = kMissing;
        // An empty vname means that the lookup found no such setting; the mark then stays as the
        // replacement.
        if (!setting.vname.empty() && name != kMissing) {
            auto converted = [&](double v) { return Number(m_convert(setting.vunit, unitSystem, v)); };
            switch (kind) {
            case Kind::Value:
                replacement = converted(vncore::ReadCNumber(setting.vdefault));
                break;
            case Kind::Min:
                replacement = converted(setting.vminval);
                break;
            case Kind::Max:
                replacement = converted(setting.vmaxval);
                break;
            case Kind::Range:
                // Both limits are converted before the unit is added once below: limits 1 and 5
                // with unit text "bar" give "1 - 5 bar" when no conversion changes them.
                replacement = converted(setting.vminval) + " - " + converted(setting.vmaxval);
                break;
            case Kind::Unit:
                replacement = m_unitText(setting.vunit, unitSystem, true);
                break;
            }
            if (kind != Kind::Unit && setting.vunit != "-") {
                // A setting without a unit ("ratio.max") takes no blank after its number.
                const std::string unit = m_unitText(setting.vunit, unitSystem, true);
                if (!unit.empty())
                    replacement += " " + unit;
            }
        }
        result.replace(open, end - open, replacement);
        searchFrom = open == 0 ? 0 : open + 2;
    }
    return result;
}
