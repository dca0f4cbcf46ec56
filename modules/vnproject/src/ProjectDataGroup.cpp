/*
 * Loads, saves, copies and moves two kinds of record that pair an id with a DetailList:
 * ProjectDataGroup, which keeps its XML element name per object, and LiquidData, whose element is
 * fixed as "liquid". Both go through the same static helpers and so share one XML form, an element
 * with an id attribute and a details child. Loading reads the id first and goes no further if that
 * fails; saving fills the element completely before hanging it under a parent. Lookups by name end
 * in DetailList::TryGetDetail, and LiquidData also logs a miss.
 */
#include <vnproject/ProjectDataGroup.h>

#include <vnproject/AsciiText.h>

#include "groups/GroupXml.h"

#include <wx/xml/xml.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>

ProjectDataGroup::ProjectDataGroup(long id, std::string nodeName, const LoggerRef& logger)
    : m_id(id), m_logger(logger), m_details(logger), m_nodeName(std::move(nodeName))
{
}

ProjectDataGroup::ProjectDataGroup(const LoggerRef& logger) : m_logger(logger), m_details(logger) {}

ProjectDataGroup::ProjectDataGroup(ProjectDataGroup&& other) noexcept
    : m_id(other.m_id), m_logger(other.m_logger), m_details(std::move(other.m_details)),
      m_nodeName(std::move(other.m_nodeName))
{
    // The moved-from group gets a fresh list on its own logger and an empty name, so it can be
    // filled or assigned again; its id stays as it was.
    other.m_details = DetailList(other.m_logger);
    other.m_nodeName.clear();
}

ProjectDataGroup& ProjectDataGroup::operator=(const ProjectDataGroup& other)
{
    if (this != &other)
    {
        // m_logger is left out here and in the move assignment: the target goes on with the logger
        // it was built with.
        m_id = other.m_id;
        m_details = other.m_details;
        m_nodeName = other.m_nodeName;
    }
    return *this;
}

ProjectDataGroup& ProjectDataGroup::operator=(ProjectDataGroup&& other) noexcept
{
    if (this != &other)
    {
        m_id = other.m_id;
        m_details = std::move(other.m_details);
        other.m_details = DetailList(other.m_logger);
        m_nodeName = std::move(other.m_nodeName);
        other.m_nodeName.clear();
    }
    return *this;
}

bool ProjectDataGroup::ReadId(const wxXmlNode* node, long& id)
{
    return groupxml::ReadId(node, id);
}

bool ProjectDataGroup::LoadDetailsChildren(const wxXmlNode* node, DetailList& details)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && asciitext::Equals(child->GetName(), "details"))
        {
            // Several details children all load into the one list, and the first failure ends the
            // walk. A node with no such child still counts as loaded.
            if (!details.Load(child))
                return false;
        }
    }
    return true;
}

wxXmlNode* ProjectDataGroup::WriteGroupElement(wxXmlNode* parent, const wxString& name, long id,
                                               const DetailList& details)
{
    static const wxString kId = asciitext::Text("id");
    static const wxString kDetails = asciitext::Text("details");
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    element->AddAttribute(kId, wxString::Format("%ld", id));
    auto* detailsNode = new wxXmlNode(wxXML_ELEMENT_NODE, kDetails);
    try
    {
        details.Save(detailsNode);
    }
    catch (...)
    {
        // Neither node has an owner before the AddChild calls below, so both must be deleted here
        // when Save throws; the exception then goes on to the caller.
        delete detailsNode;
        delete element;
        throw;
    }
    element->AddChild(detailsNode);
    // Without a parent, the returned element belongs to the caller.
    if (parent)
        parent->AddChild(element);
    return element;
}

bool ProjectDataGroup::Load(wxXmlNode* node)
{
    if (!node || !ReadId(node, m_id))
        return false;
    return LoadDetailsChildren(node, m_details);
}

void ProjectDataGroup::Save(wxXmlNode* parent) const
{
    // Asked for without a parent, so the element is this method's own to attach or to delete.
    auto* element = WriteGroupElement(nullptr, wxString::FromUTF8(m_nodeName), m_id, m_details);
    if (parent)
        parent->AddChild(element);
    else
        delete element;
}

const DetailData* ProjectDataGroup::FindDetail(const wxString& name) const
{
    return m_details.TryGetDetail(name);
}

DetailData* ProjectDataGroup::FindDetail(const wxString& name)
{
    // The cast only takes back the const added for the call; this object itself is not const here.
    return const_cast<DetailData*>(static_cast<const ProjectDataGroup*>(this)->FindDetail(name));
}

void swap(ProjectDataGroup& a, ProjectDataGroup& b)
{
    if (&a == &b)
        return;
    std::swap(a.m_id, b.m_id);
    DetailList tmp = std::move(a.m_details);
    a.m_details = std::move(b.m_details);
    b.m_details = std::move(tmp);
}

LiquidData::LiquidData(const LoggerRef& logger) : m_logger(logger), m_details(logger) {}

LiquidData::LiquidData(LiquidData&& other) noexcept
    : m_id(other.m_id), m_logger(other.m_logger), m_details(std::move(other.m_details))
{
    other.m_details = DetailList(other.m_logger);
}

LiquidData& LiquidData::operator=(const LiquidData& other)
{
    if (this != &other)
    {
        m_id = other.m_id;
        m_details = other.m_details;
    }
    return *this;
}

LiquidData& LiquidData::operator=(LiquidData&& other) noexcept
{
    if (this != &other)
    {
        m_id = other.m_id;
        m_details = std::move(other.m_details);
        other.m_details = DetailList(other.m_logger);
    }
    return *this;
}

namespace
{
// Same element form as the data groups, under the fixed name "liquid".
class LiquidIo : public ProjectDataGroup
{
public:
    using ProjectDataGroup::LoadDetailsChildren;
    using ProjectDataGroup::ReadId;
    using ProjectDataGroup::WriteGroupElement;
};
} // namespace

bool LiquidData::Load(wxXmlNode* node)
{
    if (!node || !LiquidIo::ReadId(node, m_id))
        return false;
    return LiquidIo::LoadDetailsChildren(node, m_details);
}

void LiquidData::Save(wxXmlNode* parent) const
{
    static const wxString kLiquid = asciitext::Text("liquid");
    LiquidIo::WriteGroupElement(parent, kLiquid, m_id, m_details);
}

const DetailData* LiquidData::FindDetail(const wxString& name) const
{
    if (const DetailData* detail = m_details.TryGetDetail(name))
        return detail;
    // A miss is logged on each call, so code that expects a detail to be absent at times asks
    // GetDetails().TryGetDetail instead.
    m_logger.Log(("LiquidData Detail: " + name + " doesn't exist.").utf8_string(), LogSource{});
    return nullptr;
}

DetailData* LiquidData::FindDetail(const wxString& name)
{
    return const_cast<DetailData*>(static_cast<const LiquidData*>(this)->FindDetail(name));
}

std::ostream& operator<<(std::ostream& out, const LiquidData& liquid)
{
    return out << liquid.GetDetails();
}
