#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vnpdf/PdfDocument.h>

class wxXmlNode;

// Typed readers of mark-up attributes and small tree helpers. None of them
// throws for a missing attribute or a null node: they return the defaults.
namespace XMLHelpers
{
wxString AttributeAsString(const wxXmlNode* node, const wxString& name, const wxString& defaultValue);
long AttributeAsLong(const wxXmlNode* node, const wxString& name);
inline int AttributeAsInt(const wxXmlNode* node, const wxString& name)
{
    return static_cast<int>(AttributeAsLong(node, name));
}
bool AttributeAsBool(const wxXmlNode* node, const wxString& name);
double AttributeAsDouble(const wxXmlNode* node, const wxString& name);
wxString AttributeAsLocalizedString(const wxXmlNode* node, const wxString& name);
vnpdf::PdfAlign AttributeAsAlignment(const wxXmlNode* node);
// Border bits of vnpdf::PdfBorder.
int AttributeAsBorderType(const wxXmlNode* node);
wxPoint AttributePairAsPoint(const wxXmlNode* node, const std::pair<wxString, wxString>& names,
                             const wxPoint& defaultPoint);
wxString GetNodeContent(const wxXmlNode* node);
// A deep copy of the first tree with deep copies of the root children of every
// further tree appended in order. `nodes` must hold at least one tree.
std::unique_ptr<wxXmlNode> MergeNodes(const std::vector<wxXmlNode*>& nodes);
wxString StringWithoutMarkUp(const wxString& text);
} // namespace XMLHelpers
