#include <vnproject/BoundedInput.h>
#include <vnproject/CompoundsImporter.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace
{

// The library's texts are UTF-8 wherever they are stored and shown; the session's character set
// (in a C-locale session ASCII alone) would turn a name with an umlaut into the empty text.
std::string Text(const wxXmlNode* node, const char* name)
{
    return node->GetAttribute(name, wxString()).utf8_string();
}

// Missing or empty attributes give 0, and so do whole numbers too wide for the field. A value
// that is there but is no number of the field's type (a text, "nan", "7,5") marks the compound as
// unreadable: it would otherwise enter the library as 0.
int IntAttribute(const wxXmlNode* node, const char* name, bool& ok)
{
    const wxString text = node->GetAttribute(name, wxString());
    if (text.empty())
        return 0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    const std::size_t digits = trimmed.StartsWith("-") || trimmed.StartsWith("+") ? 1 : 0;
    if (trimmed.length() <= digits || trimmed.find_first_not_of("0123456789", digits) != wxString::npos) {
        ok = false;
        return 0;
    }
    long value = 0;
    if (!bounded_input::IsNumberOfType("long", trimmed) || !trimmed.ToLong(&value, 10))
        return 0;
    return static_cast<int>(value);
}

double DoubleAttribute(const wxXmlNode* node, const char* name, bool& ok)
{
    const wxString text = node->GetAttribute(name, wxString());
    if (text.empty())
        return 0.0;
    if (!bounded_input::IsNumberOfType("double", text) || text.find_first_not_of(" \t\r\n") == wxString::npos) {
        ok = false;
        return 0.0;
    }
    std::istringstream in(wxString(text).Trim(true).Trim(false).ToStdString());
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return value;
}

} // namespace

namespace CompoundsImporter
{

DBObjects::Compound ExtractCompound(wxXmlNode* node)
{
    bool ok = true;
    return ExtractCompound(node, ok);
}

DBObjects::Compound ExtractCompound(wxXmlNode* node, bool& ok)
{
    ok = true;
    DBObjects::Compound c;
    c.rowid = -1;
    c.baseElement = Text(node, "baseElement");
    c.name = Text(node, "name");
    c.formula = Text(node, "formula");
    c.pka = DoubleAttribute(node, "pka", ok);
    c.valency = IntAttribute(node, "valency", ok);
    c.oxidationNrCommon = IntAttribute(node, "oxidationNrCommon", ok);
    c.conjugate = IntAttribute(node, "conjugate", ok);
    c.ionicCharge = IntAttribute(node, "ionicCharge", ok);
    c.category = Text(node, "category");
    return c;
}

std::vector<DBObjects::Compound> Import(wxXmlNode* node)
{
    std::vector<DBObjects::Compound> result;
    if (!node)
        return result;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE) {
            bool ok = true;
            DBObjects::Compound compound = ExtractCompound(child, ok);
            if (ok)
                result.push_back(std::move(compound));
        }
    return result;
}

std::vector<DBObjects::Compound> Import(wxInputStream& stream)
{
    wxLogNull quiet;
    wxXmlDocument doc;
    wxString problem;
    if (!bounded_input::LoadXml(doc, stream, problem))
        return {};
    return Import(doc.GetRoot());
}

} // namespace CompoundsImporter
