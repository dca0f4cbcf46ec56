#pragma once

#include <vncommon/report/WxXmlBackend.h>
#include <vncommon/report/XmlNodeView.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

// Fills the text-to-detail mappings of a plant graphic from one project's XML: each mapping's
// `value` (a "class/name" detail key) becomes the text to show. Works on any mapping record
// with the catalogue's fields (type, value, liquid, step, filter, compartment, component,
// precision, displayUnit); -1 means "index not given".
namespace vtMapReplacementsXml {

namespace detail {
using View = XmlNodeView<WxXmlBackend>;

inline View ChildWithId(const View& node, const char* name, long id)
{
    return node.ChildWithId(name, std::to_string(id));
}

inline View FilterOf(const View& project, long step, long filter)
{
    const View f = ChildWithId(ChildWithId(project.Child("steps"), "step", step).Child("filters"), "filter", filter);
    if (!f)
        return View();
    const std::string refid = f.Attribute("refid");
    char* end = nullptr;
    const long ref = refid.empty() ? 0 : std::strtol(refid.c_str(), &end, 10);
    if (!refid.empty() && end && *end == '\0')
        return ChildWithId(project.Child("filters"), "filter", ref);
    return f;
}

// A module's own place for a numbered part that the project's steps do not hold (see FillMapping).
using StepDetails = std::function<const wxXmlNode*(const wxXmlNode& project, long step)>;

template <typename Mapping>
View DetailsOf(const View& p, const Mapping& m, const StepDetails& stepDetails = {})
{
    if (m.liquid != -1)
        return ChildWithId(p.Child("liquids"), "liquid", m.liquid).Child("details");
    if (m.step == -1)
        return (m.filter == -1 && m.compartment == -1 && m.component == -1) ? p.Child("details") : View();
    if (m.filter == -1)
    {
        const View step = ChildWithId(p.Child("steps"), "step", m.step);
        if (!step && m.component == -1 && stepDetails && p)
            return View(stepDetails(*p.Get(), m.step));
        if (m.component == -1)
            return step.Child("details");
        return ChildWithId(step.Child("components"), "component", m.component).Child("details");
    }
    const View filter = FilterOf(p, m.step, m.filter);
    if (m.compartment == -1)
        return filter.Child("details");
    const View compartment = ChildWithId(filter.Child("compartments"), "compartment", m.compartment);
    if (m.component == -1)
        return compartment.Child("details");
    return ChildWithId(compartment.Child("components"), "component", m.component).Child("details");
}

// The stream would skip any leading white space (a line break too) and read the number after it.
inline bool ParsesAsNumber(const std::string& s, double& value)
{
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+')
        return false;
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// A number with the given significant digits, written out in full: a drawing reads "1200 m3/d",
// never "1.2e+03 m3/d" (which the printout could not convert into its units either). Trailing
// zeros after the point are dropped, so 80 reads "80". No significant digits asked for: a whole
// number, as the plant pages and the report's own tables show these values (diameters, heights,
// counts, resin volumes); one digit would print a 1500 mm vessel as "2000" or "2e+03".
inline std::string SignificantText(double number, int precision)
{
    int decimals = 0;
    if (precision > 0 && number != 0.0 && std::isfinite(number))
        decimals = std::max(0, precision - 1 - static_cast<int>(std::floor(std::log10(std::fabs(number)))));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(std::min(decimals, 12)) << number;
    std::string text = out.str();
    if (text.find('.') != std::string::npos)
    {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    return text;
}

template <typename Mapping>
std::string DetailText(const View& project, const Mapping& m, const StepDetails& stepDetails = {})
{
    const std::string key = m.value;
    const size_t slash = key.rfind('/');
    const std::string cls = slash == std::string::npos ? std::string() : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    const View details = DetailsOf(project, m, stepDetails);
    for (View d = details.FirstChild(); d; d = d.Next())
    {
        if (!d.NameIs("detail") || d.Attribute("class") != cls || d.Attribute("name") != name)
            continue;
        const std::string value = d.Attribute("value");
        std::ostringstream out;
        out.imbue(std::locale::classic());
        double number = 0;
        if (ParsesAsNumber(value, number))
        {
            out << SignificantText(number, m.precision);
        }
        else
            out << value;
        if (m.displayUnit)
        {
            const std::string unit = d.Attribute("unit");
            if (!unit.empty() && unit != "-" && unit != "n/a")
                out << ' ' << unit;
        }
        return out.str();
    }
    return {};
}
} // namespace detail

// `stepDetails`, when given, is asked for the details of a numbered part that the project has no
// step for (a module whose plant is numbered otherwise); without it such a value stays empty.
template <typename Mapping>
void FillMapping(XmlNodeView<WxXmlBackend> project, std::vector<Mapping>& mappings,
                 const std::function<std::string(const std::string&)>& replace,
                 const detail::StepDetails& stepDetails = {})
{
    for (Mapping& m : mappings)
    {
        if (m.type == "T_DETAIL")
            m.value = detail::DetailText(project, m, stepDetails);
        else if (m.type == "T_DETAIL_REPLACE")
            m.value = replace ? replace(detail::DetailText(project, m, stepDetails))
                              : detail::DetailText(project, m, stepDetails);
    }
}

} // namespace vtMapReplacementsXml
