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

std::string Text(const wxXmlNode* node, const char* name)
{
    return node->GetAttribute(name, wxString()).ToStdString();
}

// Missing, empty or non-numeric attributes give 0, and so do numbers too wide for the field.
int IntAttribute(const wxXmlNode* node, const char* name)
{
    long value = 0;
    const wxString text = node->GetAttribute(name, wxString());
    if (text.empty() || !text.ToLong(&value, 10) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

double DoubleAttribute(const wxXmlNode* node, const char* name)
{
    const std::string text = node->GetAttribute(name, wxString()).ToStdString();
    if (text.empty())
        return 0.0;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return in.fail() ? 0.0 : value;
}

} // namespace

namespace CompoundsImporter
{

DBObjects::Compound ExtractCompound(wxXmlNode* node)
{
    DBObjects::Compound c;
    c.rowid = -1;
    c.baseElement = Text(node, "baseElement");
    c.name = Text(node, "name");
    c.formula = Text(node, "formula");
    c.pka = DoubleAttribute(node, "pka");
    c.valency = IntAttribute(node, "valency");
    c.oxidationNrCommon = IntAttribute(node, "oxidationNrCommon");
    c.conjugate = IntAttribute(node, "conjugate");
    c.ionicCharge = IntAttribute(node, "ionicCharge");
    c.category = Text(node, "category");
    return c;
}

std::vector<DBObjects::Compound> Import(wxXmlNode* node)
{
    std::vector<DBObjects::Compound> result;
    if (!node)
        return result;
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            result.push_back(ExtractCompound(child));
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
