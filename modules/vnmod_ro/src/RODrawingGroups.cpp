// The reverse-osmosis plant drawings hold every part a design may have (the layouts of one to
// four stages, the second pass's dosing, up to four post-treatment steps) as groups. A group's
// value in the drawing's configuration is "inline" to show it and "none" to leave it out; the
// groups without a value keep what the drawing gives them. What is left out is taken out of the
// drawing before it is filled and drawn, so the report draws only the design's own parts. The
// drawing's numbered values are read from the project's passes.

#include <printing/DrawingAdapters.h>

#include <wx/xml/xml.h>

#include <algorithm>

namespace {

wxString DisplayOf(const wxXmlNode& node)
{
    wxString display = node.GetAttribute("display", "");
    display.Trim(true).Trim(false);
    return display;
}

// Sets the display of every group that has a value, and takes those values out of the list.
void SetGroupDisplays(wxXmlNode& node, std::vector<std::shared_ptr<TextReplaceMapping>>& replacements,
                      const wxString& unitSystem)
{
    if (node.GetName() == "g") {
        const wxString id = node.GetAttribute("id", "");
        const auto it = std::find_if(replacements.begin(), replacements.end(),
                                     [&](const auto& r) { return r && !id.empty() && r->GetId() == id; });
        if (it != replacements.end()) {
            node.DeleteAttribute("display");
            node.AddAttribute("display", (*it)->GetDisplayValue(unitSystem));
            replacements.erase(it);
        }
    }
    for (wxXmlNode* child = node.GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            SetGroupDisplays(*child, replacements, unitSystem);
}

void RemoveHidden(wxXmlNode& node)
{
    wxXmlNode* child = node.GetChildren();
    while (child) {
        wxXmlNode* next = child->GetNext();
        if (child->GetType() == wxXML_ELEMENT_NODE) {
            if (DisplayOf(*child) == "none") {
                node.RemoveChild(child);
                delete child;
            } else {
                RemoveHidden(*child);
            }
        }
        child = next;
    }
}

void AdaptRODrawing(wxXmlNode& root, std::vector<std::shared_ptr<TextReplaceMapping>>& replacements,
                    const wxString& unitSystem)
{
    SetGroupDisplays(root, replacements, unitSystem);
    RemoveHidden(root);
}

const wxXmlNode* ChildElement(const wxXmlNode* node, const wxString& name, const wxString& id = {})
{
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == name && (id.empty() || c->GetAttribute("id", "") == id))
            return c;
    return nullptr;
}

// A reverse-osmosis plant is numbered by its passes: the drawing's values of pass n (its feed
// flow, its dosing) are the details of the project's pass n.
const wxXmlNode* PassDetails(const wxXmlNode& project, long pass)
{
    return ChildElement(ChildElement(ChildElement(&project, "passes"), "pass", wxString::Format("%ld", pass)), "details");
}

const bool kRegistered = [] {
    printing::SetDrawingAdapter("RO", AdaptRODrawing);
    printing::SetStepDetailsLocator("RO", PassDetails);
    return true;
}();

} // namespace
