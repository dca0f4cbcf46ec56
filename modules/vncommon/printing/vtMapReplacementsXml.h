#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <algorithm>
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
inline const wxXmlNode* Child(const wxXmlNode* node, const char* name)
{
    if (!node)
        return nullptr;
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name)
            return c;
    return nullptr;
}

inline const wxXmlNode* ChildWithId(const wxXmlNode* node, const char* name, long id)
{
    if (!node)
        return nullptr;
    const wxString idText = wxString::Format("%ld", id);
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name && c->GetAttribute("id", "") == idText)
            return c;
    return nullptr;
}

inline const wxXmlNode* FilterOf(const wxXmlNode* project, long step, long filter)
{
    const wxXmlNode* f = ChildWithId(Child(ChildWithId(Child(project, "steps"), "step", step), "filters"), "filter", filter);
    if (!f)
        return nullptr;
    long ref = 0;
    const wxString refid = f->GetAttribute("refid", "");
    if (!refid.empty() && refid.ToLong(&ref, 10))
        return ChildWithId(Child(project, "filters"), "filter", ref);
    return f;
}

// A module's own place for a numbered part that the project's steps do not hold (see FillMapping).
using StepDetails = std::function<const wxXmlNode*(const wxXmlNode& project, long step)>;

template <typename Mapping>
const wxXmlNode* DetailsOf(const wxXmlNode* p, const Mapping& m, const StepDetails& stepDetails = {})
{
    if (m.liquid != -1)
        return Child(ChildWithId(Child(p, "liquids"), "liquid", m.liquid), "details");
    if (m.step == -1)
        return (m.filter == -1 && m.compartment == -1 && m.component == -1) ? Child(p, "details") : nullptr;
    if (m.filter == -1)
    {
        const wxXmlNode* step = ChildWithId(Child(p, "steps"), "step", m.step);
        if (!step && m.component == -1 && stepDetails && p)
            return stepDetails(*p, m.step);
        if (m.component == -1)
            return Child(step, "details");
        return Child(ChildWithId(Child(step, "components"), "component", m.component), "details");
    }
    const wxXmlNode* filter = FilterOf(p, m.step, m.filter);
    if (m.compartment == -1)
        return Child(filter, "details");
    const wxXmlNode* compartment = ChildWithId(Child(filter, "compartments"), "compartment", m.compartment);
    if (m.component == -1)
        return Child(compartment, "details");
    return Child(ChildWithId(Child(compartment, "components"), "component", m.component), "details");
}

inline bool ParsesAsNumber(const std::string& s, double& value)
{
    if (s.empty() || s[0] == ' ' || s[0] == '+' || s[0] == '\t')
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
std::string DetailText(const wxXmlNode* project, const Mapping& m, const StepDetails& stepDetails = {})
{
    const std::string key = m.value;
    const size_t slash = key.rfind('/');
    const wxString cls = wxString::FromUTF8(slash == std::string::npos ? std::string() : key.substr(0, slash));
    const wxString name = wxString::FromUTF8(slash == std::string::npos ? key : key.substr(slash + 1));
    const wxXmlNode* details = DetailsOf(project, m, stepDetails);
    if (!details)
        return {};
    for (const wxXmlNode* d = details->GetChildren(); d; d = d->GetNext())
    {
        if (d->GetType() != wxXML_ELEMENT_NODE || d->GetName() != "detail" || d->GetAttribute("class", "") != cls ||
            d->GetAttribute("name", "") != name)
            continue;
        const std::string value = d->GetAttribute("value", "").utf8_string();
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
            const std::string unit = d->GetAttribute("unit", "").utf8_string();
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
void FillMapping(const wxXmlNode* project, std::vector<Mapping>& mappings,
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
