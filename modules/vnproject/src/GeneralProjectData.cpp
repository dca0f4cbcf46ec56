/*
 * Holds a project's general values in one detail list and keeps the unit system members in step
 * with it. Writes by key reach only details already in the list, so the list has to be filled
 * before values are set. Both constructors and Load therefore fill it first and then run
 * LoadUnitSystem, which takes the project's own unit system or falls back to the user's settings.
 */
#include <vnproject/GeneralProjectData.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/UserUnitsXML.h>

#include <wx/xml/xml.h>

namespace
{
std::string UserParameter(const std::string& name, const std::string& def)
{
    std::string value;
    DatabaseAccess::Get().GetUserParameter(name, value, def);
    return value;
}
} // namespace

GeneralProjectData::GeneralProjectData(const LoggerRef& logger) : m_details(logger)
{
    // Must come first: the unit system and licensee texts below are dropped without notice if
    // their details do not exist yet.
    m_details.LoadGroup("RO", "project");
    LoadUnitSystem();
    SetText("project/ac.fax", wxString::FromUTF8(UserParameter("/Licensee/Fax", "")));
    SetText("project/ac.location", wxString::FromUTF8(UserParameter("/Licensee/Location", "")));
    SetText("project/ac.phone", wxString::FromUTF8(UserParameter("/Licensee/Phone", "")));
}

GeneralProjectData::GeneralProjectData(const DetailList& details, const LoggerRef& logger) : m_details(logger)
{
    m_details = details;
    LoadUnitSystem();
}

void GeneralProjectData::SetText(const wxString& key, const wxString& value)
{
    // A key that is not in the list is ignored; no detail is created for it.
    if (DetailData* d = m_details.TryGetDetail(key))
        d->SetValue(value);
}

DetailData* GeneralProjectData::FindDetail(const wxString& key)
{
    return m_details.TryGetDetail(key);
}

const DetailData* GeneralProjectData::FindDetail(const wxString& key) const
{
    return m_details.TryGetDetail(key);
}

bool GeneralProjectData::AddDetail(const wxString& key, DetailData* detail)
{
    return m_details.AddDetail(key, detail);
}

void GeneralProjectData::SetData(const DetailList& details)
{
    // Skips the copy when a caller hands back this object's own list.
    if (&details != &m_details)
        m_details = details;
}

// Without a "project/unit.system" detail the three members keep their former values. Example:
// nothing stored, user system "user" and base "iso" give unit system "user" and round system
// "iso"; a stored "iso" gives "iso" for both, whatever the user's settings are.
void GeneralProjectData::LoadUnitSystem()
{
    const DetailData* stored = m_details.TryGetDetail("project/unit.system");
    if (!stored)
        return;
    const wxString storedSystem = stored->GetStringValue();
    const wxString userSystem = wxString::FromUTF8(UserParameter("/Settings/UnitSystem", "iso"));
    const wxString userBase = wxString::FromUTF8(UserParameter("/Settings/UserBaseSystem", "iso"));
    // The stored system when there is one, else the user's; the units are the user's either way.
    ChangePrintoutUnitSystem(storedSystem.empty() ? userSystem : storedSystem);
    // "user" is replaced by the base system it builds on; any other name serves as round system
    // itself.
    m_roundSystem = m_unitSystem == "user" ? userBase : m_unitSystem;
    SetText("project/round.system", m_roundSystem);
    m_unitSystemDisplay = m_unitSystem;
}

// Leaves the round system and m_unitSystemDisplay alone; LoadUnitSystem sets both after this call.
void GeneralProjectData::ChangePrintoutUnitSystem(const wxString& name)
{
    m_unitSystem = name;
    SetText("project/unit.system", name);
    const UserUnitsXML::UserUnitChoices units = UserUnitsXML::GetUnitChoices();
    SetText("project/tempunit", wxString::FromUTF8(units.temperature));
    SetText("project/flowunit", wxString::FromUTF8(units.flow));
    SetText("project/pressureunit", wxString::FromUTF8(units.pressure));
}

void GeneralProjectData::ChangeRoundSystem(const wxString& name)
{
    m_roundSystem = name;
    SetText("project/round.system", name);
}

void GeneralProjectData::ChangePrintoutLanguage(const wxString& language)
{
    SetText("project/printout.language", language);
}

wxString GeneralProjectData::GetPrintoutLanguage() const
{
    const DetailData* d = m_details.TryGetDetail("project/printout.language");
    return d ? d->GetStringValue() : wxString();
}

const DetailData* GeneralProjectData::GetPrintoutLanguageDetail() const
{
    return m_details.TryGetDetail("project/printout.language");
}

void GeneralProjectData::Save(wxXmlNode* parent) const
{
    auto* details = new wxXmlNode(wxXML_ELEMENT_NODE, "details");
    // The parent node owns the new node from here on, so it is not deleted here.
    parent->AddChild(details);
    m_details.Save(details);
}

// Accepts a "project" node, the "details" node itself, or another node whose first child is taken
// as the details. A "project" without a "details" element falls back to its first child too.
bool GeneralProjectData::Load(const wxXmlNode* node)
{
    if (!node)
        return false;
    const wxXmlNode* details = nullptr;
    if (node->GetName() == "project")
    {
        for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
            if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "details")
            {
                details = c;
                break;
            }
        if (!details)
            details = node->GetChildren();
    }
    else if (node->GetName() == "details")
    {
        details = node;
    }
    else
    {
        details = node->GetChildren();
    }
    const bool result = details != nullptr && m_details.Load(details);
    // Runs after a failed load as well, so that the members follow whatever the list now holds;
    // the result reports the list's load alone.
    LoadUnitSystem();
    return result;
}
