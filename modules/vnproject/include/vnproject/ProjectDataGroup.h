#pragma once

#include <vnproject/DetailList.h>
#include <vnproject/Logger.h>

#include <ostream>
#include <string>

class wxXmlNode;

// Base of the data groups of a project: an id, the group's detail values and the name of the
// XML element the group writes. Groups are value types; parents own their children by value.
class ProjectDataGroup
{
public:
    ProjectDataGroup(long id, std::string nodeName, const LoggerRef& logger);
    explicit ProjectDataGroup(const LoggerRef& logger);
    ProjectDataGroup(const ProjectDataGroup& other) = default;
    ProjectDataGroup(ProjectDataGroup&& other) noexcept;
    ProjectDataGroup& operator=(const ProjectDataGroup& other);
    ProjectDataGroup& operator=(ProjectDataGroup&& other) noexcept;
    virtual ~ProjectDataGroup() = default;

    // Reads the "id" attribute (false when missing or not a decimal integer) and every
    // `details` child into the group's list.
    virtual bool Load(wxXmlNode* node);
    // Appends <nodeName id="..."><details>...</details></nodeName> to the parent.
    virtual void Save(wxXmlNode* parent) const;
    virtual const DetailData* FindDetail(const wxString& name) const;
    virtual DetailData* FindDetail(const wxString& name);

    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }
    DetailList& GetDetails() { return m_details; }
    const DetailList& GetDetails() const { return m_details; }
    const std::string& GetNodeName() const { return m_nodeName; }
    const LoggerRef& GetLogger() const { return m_logger; }

    friend void swap(ProjectDataGroup& a, ProjectDataGroup& b);

protected:
    // Shared by the groups and the liquid: the element's id, or false.
    static bool ReadId(const wxXmlNode* node, long& id);
    static bool LoadDetailsChildren(const wxXmlNode* node, DetailList& details);
    static wxXmlNode* WriteGroupElement(wxXmlNode* parent, const wxString& name, long id,
                                        const DetailList& details);

private:
    long m_id = 0;
    LoggerRef m_logger;
    DetailList m_details;
    std::string m_nodeName;
};

void swap(ProjectDataGroup& a, ProjectDataGroup& b);

// One water analysis or stream of a project (element "liquid").
class LiquidData
{
public:
    explicit LiquidData(const LoggerRef& logger);
    LiquidData(const LiquidData&) = default;
    LiquidData(LiquidData&& other) noexcept;
    LiquidData& operator=(const LiquidData& other);
    LiquidData& operator=(LiquidData&& other) noexcept;
    virtual ~LiquidData() = default;

    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }
    DetailList& GetDetails() { return m_details; }
    const DetailList& GetDetails() const { return m_details; }

    bool Load(wxXmlNode* node);
    void Save(wxXmlNode* parent) const;
    // The detail of that key; a missing key is logged.
    const DetailData* FindDetail(const wxString& name) const;
    DetailData* FindDetail(const wxString& name);

private:
    long m_id = 0;
    LoggerRef m_logger;
    DetailList m_details;
};

std::ostream& operator<<(std::ostream& out, const LiquidData& liquid);
