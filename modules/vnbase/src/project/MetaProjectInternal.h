#pragma once

// What the combined project's sources share: the bound of its structure walks, the element
// steps over the XML nodes, the step counts of a structure document, a stream onto a string and
// the loading of a stored step.

#include <vnbase/project/MetaProject.h>
#include <vnproject/AsciiText.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/intl.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

namespace metaproject_internal {

// Bound of the structure walks: a real plant has a handful of steps; a damaged document must
// not hang the program.
constexpr int kMaxDepth = 10000;

// wxXmlNode's parent constructor puts the new node first among its siblings; the document
// order matters to the readers (general details before the structure, product before waste).
inline wxXmlNode* AppendElement(wxXmlNode* parent, const wxString& name)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(node);
    return node;
}

inline wxXmlNode* FirstElement(const wxXmlNode* node)
{
    wxXmlNode* child = node ? node->GetChildren() : nullptr;
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child;
}

inline wxXmlNode* NextElement(const wxXmlNode* node)
{
    wxXmlNode* next = node ? node->GetNext() : nullptr;
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

inline int IdAttribute(const wxXmlNode* node, bool* present = nullptr)
{
    wxString text;
    const bool has = node && node->GetAttribute("id", &text);
    if (present)
        *present = has;
    long value = 0;
    if (!has || !text.ToLong(&value))
        return 0;
    return static_cast<int>(value);
}

// Step counts of a structure document, taken before a single step is built, so that a
// document listing thousands of steps is refused without allocating any of them. Each count
// walks the document exactly as its loader does (LoadStructure for the stored form, in which
// each successor nests inside its predecessor's element; LoadProjectDataFromXml for the exchange
// form, which puts the successor elements beside the step's data), so that it counts the steps
// that would be made, up to one more than the maximum.
inline int CountStructureSteps(const wxXmlNode* structure, bool exchangeForm)
{
    const wxXmlNode* first = FirstElement(structure);
    if (!first)
        return 0;
    int count = 1;
    unsigned depth = 0;
    if (!exchangeForm) {
        for (const wxXmlNode* e = FirstElement(first); e && depth < static_cast<unsigned>(kMaxDepth); ++depth) {
            const wxXmlNode* p = FirstElement(e);
            if (!p)
                break;
            if (e->GetName() == "productwater") {
                ++count;
                const wxXmlNode* sibling = NextElement(e);
                if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling))
                    ++count;
            } else if (e->GetName() == "wastewater") {
                ++count;
            }
            if (count > MetaProject::kMaxSteps)
                return count;
            e = FirstElement(p);
        }
        return count;
    }
    for (const wxXmlNode* n = NextElement(first); n && depth < static_cast<unsigned>(kMaxDepth);) {
        if (n->GetName() != "productwater" && n->GetName() != "wastewater") {
            n = NextElement(n);
            continue;
        }
        ++count;
        if (n->GetName() == "productwater") {
            const wxXmlNode* sibling = NextElement(n);
            if (sibling && sibling->GetName() == "wastewater")
                ++count;
        }
        if (count > MetaProject::kMaxSteps)
            return count;
        ++depth;
        n = FirstElement(n);
    }
    return count;
}

// A step of a stored structure: its element, whether it takes the waste water, and the depth of
// the main chain's step it follows.
struct PlannedStep {
    const wxXmlNode* element;
    bool waste;
    unsigned depth;
};

// The steps of a stored structure from its first step's element, in the order the project's
// steps are inserted (InsertProductWaterProject, InsertWasteWaterProject at the depth): the main
// chain level by level, one level per nesting depth of the document.
inline std::vector<PlannedStep> PlanStructureSteps(const wxXmlNode* first)
{
    std::vector<PlannedStep> planned{{first, false, 0}};
    unsigned depth = 0;
    for (const wxXmlNode* e = FirstElement(first); e && depth < static_cast<unsigned>(kMaxDepth);
         ++depth) {
        const wxXmlNode* p = FirstElement(e);
        if (!p)
            break;
        if (e->GetName() == "productwater") {
            planned.push_back({p, false, depth});
            const wxXmlNode* sibling = NextElement(e);
            if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling))
                planned.push_back({FirstElement(sibling), true, depth});
        } else if (e->GetName() == "wastewater") {
            planned.push_back({p, true, depth});
        }
        e = FirstElement(p);
    }
    return planned;
}

// Compared character by character: comparing with the narrow name would convert it through the
// locale at every element the reader builds.
inline bool IsNamed(const wxXmlNode* node, const char* name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && asciitext::Equals(node->GetName(), name);
}

// Whether an element read whole is a step of the exchange form: the first element of the
// structure, or of a product-water or waste-water element inside the structure's chain of them.
// A step this misses is built from the document where the steps are placed; one it takes that
// is not placed is dropped.
inline bool IsStepElement(const wxXmlNode& element)
{
    const wxXmlNode* parent = element.GetParent();
    if (!parent || FirstElement(parent) != &element)
        return false;
    while (IsNamed(parent, "productwater") || IsNamed(parent, "wastewater"))
        parent = parent->GetParent();
    const wxXmlNode* meta = parent ? parent->GetParent() : nullptr;
    const wxXmlNode* root = meta ? meta->GetParent() : nullptr;
    return IsNamed(parent, "structure") && IsNamed(meta, "metaproject") && root && root->GetParent() &&
           root->GetParent()->GetType() == wxXML_DOCUMENT_NODE;
}

inline wxString TooManyStepsMessage()
{
    return wxString::Format(_("The project has more than %d treatment steps."), MetaProject::kMaxSteps);
}

// The bytes written to it, appended to a string. A memory stream of the library grows its buffer
// to exactly the size each write needs, so a writer that hands it a document in many small writes has
// it copy everything written so far again and again; a string grows by doubling.
class BytesOutputStream : public wxOutputStream {
public:
    explicit BytesOutputStream(std::string& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_bytes.size()); }

private:
    std::string& m_bytes;
};

inline std::string StepModuleType(const wxXmlNode* structureElement)
{
    return structureElement ? structureElement->GetAttribute("mtype").utf8_string() : std::string();
}

// The stored step of the id loaded into the project made for the structure's element.
inline void LoadStep(Project& project, const wxXmlNode* structureElement, int projectId)
{
    project.SetProjectId(projectId);
    if (!project.Load())
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + structureElement->GetAttribute("mtype"));
}

} // namespace metaproject_internal
