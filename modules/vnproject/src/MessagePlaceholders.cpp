/*
 * Translates a message and fills its "$(name,kind)" placeholders with settings of the module,
 * converted to the requested unit system.
 */
#include <vnproject/MessagePlaceholders.h>

#include <vnproject/Settings.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/intl.h>

#include <locale>
#include <sstream>

namespace
{

// The classic locale keeps the decimal point whatever the global locale is. The stream's default
// precision gives six significant digits, so 12.345678 becomes "12.3457".
std::string PlainNumber(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

} // namespace

std::string FillMessagePlaceholders(const std::string& moduleType, const std::string& english,
                                    const std::string& unitSystem)
{
    // Translated with its placeholders, as the catalogue holds the text; then filled.
    std::string text = wxGetTranslation(wxString::FromUTF8(english)).utf8_string();
    std::size_t from = 0;
    // Each pass fills or passes over one placeholder; a text holds fewer than it has characters.
    const std::size_t passes = text.size() + 1;
    for (std::size_t guard = 0; guard < passes; ++guard)
    {
        // An opening "$(" without a closing bracket ends the loop, and the rest of the text stays
        // as it is.
        const std::size_t open = text.find("$(", from);
        const std::size_t close = open == std::string::npos ? open : text.find(')', open);
        if (close == std::string::npos)
            break;
        const std::string inner = text.substr(open + 2, close - open - 2);
        const std::size_t comma = inner.find(',');
        // "$(flow,min)" gives the name "flow" and the kind "min". Without a comma the whole inner
        // text is the name, and the empty kind selects the setting's own value.
        const std::string name = inner.substr(0, comma);
        const std::string kind = comma == std::string::npos ? std::string() : inner.substr(comma + 1);
        const DetailData setting = Settings::GetSetting(moduleType, name, "-", "-", "-");
        if (!setting.IsOk())
        {
            // A name that is no known setting stays in the text as written; the search goes on
            // behind it, or it would find the same placeholder again.
            from = close + 1;
            continue;
        }
        const std::string unit = setting.GetUnit().utf8_string();
        // A unit of "-" counts as no unit: the number is then neither converted nor followed by a
        // unit.
        const bool hasUnit = !unit.empty() && unit != "-";
        const std::string unitText = hasUnit ? UnitSystemManager::GetUnit(unit, unitSystem, true) : std::string();
        auto number = [&](double iso) {
            return PlainNumber(hasUnit ? UnitSystemManager::FromISO(unit, unitSystem, iso) : iso);
        };
        auto withUnit = [&](const std::string& figure) { return unitText.empty() ? figure : figure + " " + unitText; };
        std::string value;
        if (kind == "unit")
            value = unitText;
        else if (kind == "min")
            value = withUnit(number(setting.GetMinValue()));
        else if (kind == "max")
            value = withUnit(number(setting.GetMaxValue()));
        else if (kind == "range")
            value = withUnit(number(setting.GetMinValue()) + " - " + number(setting.GetMaxValue()));
        else
            value = withUnit(number(setting.GetDoubleValue()));
        text.replace(open, close + 1 - open, value);
        // Continues behind the inserted value, so a "$(" inside it is not taken for a placeholder.
        from = open + value.size();
    }
    return text;
}
