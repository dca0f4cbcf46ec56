/*
 * Holds a project's tree of details together with its versions, unit systems, status, message
 * flags and database identity. Lookups go through FindDetail to the tree, and the typed readers
 * turn a missing detail into a zero or empty value. Load and Save move the tree to and from the
 * database, while LoadAndInitProjectFromXml reads it from XML and lets the module complete it. The
 * copy mark and the project id decide together whether Save writes a new project or an existing
 * one. Some settings exist both as a member and as a detail, and the methods that change them keep
 * the two in step.
 */
#include <vnproject/Project.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/UserUnitsXML.h>

#include "Identifiers.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <typeinfo>

namespace
{
std::string UserParameter(const std::string& name, const std::string& def)
{
    std::string value;
    DatabaseAccess::Get().GetUserParameter(name, value, def);
    return value;
}
} // namespace

Project::Project(const LoggerRef& logger)
    : m_projectData(std::make_unique<ProjectData>(logger)), m_logger(logger)
{
}

// The methods below use the tree without testing it, so a null argument is replaced by an empty
// plain ProjectData.
Project::Project(std::unique_ptr<ProjectData> data, const LoggerRef& logger)
    : m_projectData(std::move(data)), m_logger(logger)
{
    if (!m_projectData)
        m_projectData = std::make_unique<ProjectData>(logger);
}

// The copy gets its own clone of the tree, the id 0 and the copy mark, so its first Save gives it
// a new identifier and does not write to the source's id. An unsaved change in the source also
// counts as unsaved in the copy.
Project::Project(const Project& other)
    : m_projectData(other.m_projectData->Clone()), m_unitSystemDisplay(other.m_unitSystemDisplay),
      m_unitSystem(other.m_unitSystem), m_roundSystem(other.m_roundSystem), m_moduleType(other.m_moduleType),
      m_moduleVersion(other.m_moduleVersion), m_moduleMaster(other.m_moduleMaster),
      m_masterVersion(other.m_masterVersion), m_projectId(0), m_copy(true), m_changed(other.m_changed),
      m_folder(other.m_folder), m_logger(other.m_logger)
{
}

// The moved-from project is left without a tree, so methods that reach the tree must not be called
// on it any more.
Project::Project(Project&& other) noexcept = default;

Project::~Project() = default;

// Exchanges the contents of two projects, while each keeps its own logger. Pointers to a tree or
// its details held from before must be looked up again, since the contents are overwritten or the
// trees change owner.
void swap(Project& a, Project& b)
{
    if (&a == &b)
        return;
    // Each tree stays with its project and takes the other's contents whole: copying only what
    // every tree has would leave each project with the other's details over its own passes or
    // steps. Trees of two kinds cannot take each other's contents; those change places.
    // (Two trees of one kind both take the other's contents, or neither can.)
    const std::unique_ptr<ProjectData> aContents =
        typeid(*a.m_projectData) == typeid(*b.m_projectData) ? a.m_projectData->Clone() : nullptr;
    // The clone has to be made before this line, because the first AssignWhole overwrites the old
    // contents of a, which b still needs.
    if (aContents && a.m_projectData->AssignWhole(*b.m_projectData))
        b.m_projectData->AssignWhole(*aContents);
    else
        std::swap(a.m_projectData, b.m_projectData);
    std::swap(a.m_unitSystemDisplay, b.m_unitSystemDisplay);
    std::swap(a.m_unitSystem, b.m_unitSystem);
    std::swap(a.m_roundSystem, b.m_roundSystem);
    std::swap(a.m_moduleType, b.m_moduleType);
    // The mark of the water last taken over describes the feed the tree holds, so it goes with
    // the contents; left behind, each project would judge the other's feed by its own mark.
    std::swap(a.m_handoverMark, b.m_handoverMark);
    std::swap(a.m_moduleVersion, b.m_moduleVersion);
    std::swap(a.m_moduleMaster, b.m_moduleMaster);
    std::swap(a.m_masterVersion, b.m_masterVersion);
    std::swap(a.m_projectId, b.m_projectId);
    std::swap(a.m_copy, b.m_copy);
    std::swap(a.m_changed, b.m_changed);
    std::swap(a.m_folder, b.m_folder);
}

const ProjectData* Project::GetProjectData() const
{
    return m_projectData.get();
}

ProjectData* Project::GetProjectData()
{
    return m_projectData.get();
}

void Project::SetModDate()
{
    m_projectData->SetModDate();
}

const DetailData* Project::FindLiquidDetail(const wxString& name, long liquidId) const
{
    return m_projectData->FindLiquidDetail(name, liquidId);
}

DetailData* Project::FindLiquidDetail(const wxString& name, long liquidId)
{
    return m_projectData->FindLiquidDetail(name, liquidId);
}

const DetailData* Project::FindDetail(const wxString& name, int step, int filter, int compartment,
                                      int component) const
{
    return m_projectData->FindDetail(name, step, filter, compartment, component);
}

DetailData* Project::FindDetail(const wxString& name, int step, int filter, int compartment, int component)
{
    return m_projectData->FindDetail(name, step, filter, compartment, component);
}

const DetailData* Project::FindDetail(const wxString& name, long liquidId, int step, int filter,
                                      int compartment, int component) const
{
    // Any liquid id from 0 up selects a liquid, and step, filter, compartment and component are
    // then ignored. A negative id means a detail of the project tree.
    if (liquidId >= 0)
        return FindLiquidDetail(name, liquidId);
    return FindDetail(name, step, filter, compartment, component);
}

DetailData* Project::FindDetail(const wxString& name, long liquidId, int step, int filter, int compartment,
                                int component)
{
    if (liquidId >= 0)
        return FindLiquidDetail(name, liquidId);
    return FindDetail(name, step, filter, compartment, component);
}

// This and the next three methods throw instead of returning an empty liquid or a flow of 0, which
// a caller could take for a real result.
LiquidData Project::GetWasteWater()
{
    throw std::logic_error("GetWasteWater() is not implemented for this module");
}

LiquidData Project::GetProductWater()
{
    throw std::logic_error("GetProductWater() is not implemented for this module");
}

double Project::GetProductWaterFlow()
{
    throw std::logic_error("GetProductWaterFlow() is not implemented for this module");
}

double Project::GetWasteWaterFlow()
{
    throw std::logic_error("GetWasteWaterFlow() is not implemented for this module");
}

LiquidData* Project::GetLiquid(long id)
{
    return m_projectData->GetLiquid(id);
}

const LiquidData* Project::GetLiquid(long id) const
{
    return m_projectData->GetLiquid(id);
}

// A reference cannot stand for "no such liquid", so an unknown id throws here, where GetLiquid
// returns null. The list belongs to the liquid and must not be used after it is gone.
DetailList& Project::GetLiquidDetails(long id)
{
    LiquidData* liquid = GetLiquid(id);
    if (!liquid)
        throw std::out_of_range("No liquid with id " + std::to_string(id));
    return liquid->GetDetails();
}

const DetailList& Project::GetLiquidDetails(long id) const
{
    const LiquidData* liquid = GetLiquid(id);
    if (!liquid)
        throw std::out_of_range("No liquid with id " + std::to_string(id));
    return liquid->GetDetails();
}

// The typed readers accept null, so the result of FindDetail can be passed straight in. A missing
// detail reads as 0, false, an empty text or an invalid date, and the caller cannot tell it from a
// stored value of that kind.
template <> long Project::GetValueFromDetail<long>(const DetailData* d) const
{
    return d ? d->GetLongValue() : 0L;
}
template <> double Project::GetValueFromDetail<double>(const DetailData* d) const
{
    return d ? d->GetDoubleValue() : 0.0;
}
template <> wxDateTime Project::GetValueFromDetail<wxDateTime>(const DetailData* d) const
{
    return d ? d->GetDateValue() : wxDateTime();
}
template <> wxString Project::GetValueFromDetail<wxString>(const DetailData* d) const
{
    return d ? d->GetStringValue() : wxString();
}
template <> bool Project::GetValueFromDetail<bool>(const DetailData* d) const
{
    return d ? d->GetBoolValue() : false;
}

// The prefix of the name decides which of the given indexes count; the others are replaced by -1.
// For a "filter/" name with step 2, filter 1, compartment 3 and component 1, the lookup uses step
// 2 and filter 1 alone. An unknown prefix gives null.
DetailData* Project::GetParameterDetail(const wxString& name, int step, int filter, int compartment,
                                        int component)
{
    // A "liquid/" name means the project's own detail here, not one of a single liquid; those are
    // reached through FindLiquidDetail.
    if (name.StartsWith("project/") || name.StartsWith("liquid/"))
        return FindDetail(name, -1, -1, -1, -1);
    if (name.StartsWith("step/"))
        return FindDetail(name, step, -1, -1, -1);
    if (name.StartsWith("stepcomp/"))
        return FindDetail(name, step, -1, -1, component);
    if (name.StartsWith("filter/"))
        return FindDetail(name, step, filter, -1, -1);
    if (name.StartsWith("filtcomp/"))
        return FindDetail(name, step, filter, -1, component);
    if (name.StartsWith("compartment/"))
        return FindDetail(name, step, filter, compartment, -1);
    if (name.StartsWith("compcomp/"))
        return FindDetail(name, step, filter, compartment, component);
    return nullptr;
}

// Status --------------------------------------------------------------------------------------

long Project::GetStatus() const
{
    return GetValueFromDetail<long>(FindDetail("project/status"));
}

long Project::GetHighStatus() const
{
    return GetValueFromDetail<long>(FindDetail("project/status.high"));
}

void Project::SetStatus(long status)
{
    DetailData* d = FindDetail("project/status");
    // Storing the status it already has does not mark the project as changed. The high status is
    // not raised here; that takes a call of UpdateHighStatus.
    if (d && GetValueFromDetail<long>(d) != status)
    {
        d->SetValue(status);
        m_changed = true;
    }
}

// Sets both the status and the high status, so this is also the way to lower the high one.
void Project::ResetStatus(long status)
{
    if (DetailData* d = FindDetail("project/status"))
        d->SetValue(status);
    if (DetailData* d = FindDetail("project/status.high"))
        d->SetValue(status);
}

// The high status only rises here: with high = 3 and status = 2 it stays 3.
void Project::UpdateHighStatus()
{
    DetailData* high = FindDetail("project/status.high");
    const long status = GetStatus();
    if (high && high->GetLongValue() < status)
        high->SetValue(status);
}

// True for a project without a high status and for one whose status has passed it: high = 2 and
// status = 3 give true, high = 3 and status = 2 give false. Calling UpdateHighStatus first would
// hide the second case.
bool Project::NeedsInitialization() const
{
    const long high = GetHighStatus();
    return high == 0 || high < GetStatus();
}

// Message flags -------------------------------------------------------------------------------

namespace
{
// Words count from 0 in the code but from 1 in the keys: word 0 is "project/msg.flags.1".
wxString FlagKey(unsigned word)
{
    return wxString::Format("project/msg.flags.%d", static_cast<int>(word) + 1);
}
} // namespace

void Project::SetMsgFlag(long mask, unsigned word)
{
    // There are two flag words, 0 and 1; a higher number is ignored here and in ResetMsgFlag, and
    // tests as false in TestMsgFlag.
    if (word > 1)
        return;
    if (DetailData* d = FindDetail(FlagKey(word)))
        d->SetValue(StoredFlagWord(d->GetLongValue() | mask));
}

void Project::ResetMsgFlag(long mask, unsigned word)
{
    if (word > 1)
        return;
    // Clears the bits of the mask and keeps the others: 7 with mask 2 becomes 5.
    if (DetailData* d = FindDetail(FlagKey(word)))
        d->SetValue(StoredFlagWord(d->GetLongValue() & ~mask));
}

bool Project::TestMsgFlag(long mask, unsigned word)
{
    if (word > 1)
        return false;
    // Compared as the 32 bits of the word, whichever form the word and the mask are in.
    const auto bits = static_cast<std::uint32_t>(GetValueFromDetail<long>(FindDetail(FlagKey(word))));
    const auto wanted = static_cast<std::uint32_t>(mask);
    // All bits of the mask must be set: a word of 6 passes for mask 2 but not for mask 10. A mask
    // of 0 always passes, and a missing detail reads as 0.
    return (bits & wanted) == wanted;
}

// Reads a flag word written as an unsigned number too large for a signed 32-bit one. False means
// the text is not such a case, and word is then left untouched.
bool Project::ReadUnsignedFlagWord(std::string_view cls, std::string_view name, std::string_view text, long& word)
{
    if (cls != "project" || name.substr(0, 10) != "msg.flags.")
        return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    unsigned long long bits = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, bits, 10);
    // Accepts 2147483648 to 4294967295 only. A smaller number such as 5 also returns false, as do
    // an empty text, a sign, trailing characters and a number too large to parse.
    if (text.empty() || ec != std::errc() || ptr != end || bits <= static_cast<unsigned long long>(INT32_MAX) ||
        bits > UINT32_MAX)
        return false;
    word = StoredFlagWord(static_cast<long>(bits));
    return true;
}

std::vector<long> Project::GetMsgsFlags()
{
    std::vector<long> words = DoGetMsgsFlags();
    for (long& word : words)
        word = StoredFlagWord(word);
    return words;
}

// Copies the current flags into the tree. Save calls this before writing, since otherwise the
// database would get the words last stored in the details. Words beyond the second are not stored,
// and a shorter list leaves the remaining detail as it was.
void Project::SaveMessageFlagsToDetails()
{
    const std::vector<long> words = GetMsgsFlags();
    for (unsigned i = 0; i < words.size() && i < 2; ++i)
        if (DetailData* d = FindDetail(FlagKey(i)))
            d->SetValue(words[i]);
}

// Units ---------------------------------------------------------------------------------------

void Project::SetUnitSystems()
{
    const wxString base = wxString::FromUTF8(UserParameter("/Settings/UserBaseSystem", "iso"));
    // "user" names a set of the user's own units, so rounding follows the base system from the
    // user parameters. Any other unit system is its own round system.
    m_roundSystem = m_unitSystem == "user" ? base : m_unitSystem;
    m_unitSystemDisplay = m_unitSystem;
}

// Settles members against details: a value stored in the tree wins over the member, and an empty
// detail is filled from the member.
void Project::UpdateUnitSystems()
{
    if (DetailData* d = FindDetail("project/unit.system"))
    {
        if (d->GetStringValue().empty())
            d->SetValue(m_unitSystem);
        else
            m_unitSystem = m_unitSystemDisplay = d->GetStringValue();
    }
    if (DetailData* d = FindDetail("project/round.system"))
    {
        if (d->GetStringValue().empty())
            d->SetValue(m_roundSystem);
        else
            m_roundSystem = d->GetStringValue();
    }
}

// Sets the unit system in both the member and the detail, and stores the user's current
// temperature, flow and pressure units beside it. The display system keeps its value.
void Project::ChangePrintoutUnitSystem(const wxString& name)
{
    m_unitSystem = name;
    if (DetailData* d = FindDetail("project/unit.system"))
        d->SetValue(name);
    const UserUnitsXML::UserUnitChoices units = UserUnitsXML::GetUnitChoices();
    auto set = [&](const char* key, const std::string& unit)
    {
        if (DetailData* d = FindDetail(key))
            d->SetValue(wxString::FromUTF8(unit));
    };
    set("project/tempunit", units.temperature);
    set("project/flowunit", units.flow);
    set("project/pressureunit", units.pressure);
}

void Project::ChangeRoundSystem(const wxString& name)
{
    m_roundSystem = name;
    if (DetailData* d = FindDetail("project/round.system"))
        d->SetValue(name);
}

wxString Project::GetRoundSystem()
{
    // The detail wins over the member, which is refreshed on the way; the member alone answers
    // only if the detail is missing.
    if (const DetailData* d = FindDetail("project/round.system"))
        m_roundSystem = d->GetStringValue();
    return m_roundSystem;
}

// Persistence ---------------------------------------------------------------------------------

bool Project::Load()
{
    // A project without a database id has nothing to read, which counts as success.
    if (m_projectId <= 0)
        return true;
    m_projectData->SetProjectId(m_projectId);
    if (!m_projectData->LoadFromDatabase())
        return false;
    // The details are extracted before the message flags are read. The flags are loaded even if
    // the extraction fails, and its result is what the caller gets.
    const bool result = m_projectData->ExtractInfo();
    DoLoadMsgsFlags();
    return result;
}

// Writes the tree to the database. On success the project takes the id it was stored under and is
// neither a copy nor changed any more.
bool Project::Save()
{
    DetailData* uuid = m_projectData->FindDetail("project/prj.uuid", -1, -1, -1, -1);
    const wxString oldIdentifier = uuid ? uuid->GetStringValue() : wxString();
    m_projectData->SetModDate();
    SaveMessageFlagsToDetails();
    // A copy gets a new identifier, set both in the tree's own field and in the detail, or it
    // would share that of its source.
    if (m_copy)
    {
        const wxString fresh = NewProjectIdentifier();
        m_projectData->SetProjectUuid(fresh);
        if (uuid)
            uuid->SetValue(fresh);
    }
    // A copy carries the database id of its source in its copied data; saving it under that id
    // would overwrite the source, so the data always takes the project's own id (0 for a copy,
    // which gets the next free one).
    m_projectData->SetProjectId(m_projectId);
    const bool saved = m_projectData->SaveToDatabase();
    if (!saved)
    {
        // Undoes the new identifier. The copy and changed marks stay set, so another attempt again
        // saves a copy under a new identifier.
        m_projectData->SetProjectUuid(oldIdentifier);
        if (uuid)
            uuid->SetValue(oldIdentifier);
        return false;
    }
    m_projectId = m_projectData->GetProjectId();
    // With the mark left set, the next Save would give the same project yet another identifier.
    m_copy = false;
    m_changed = false;
    return true;
}

void Project::LoadProjectDataFromXml(wxXmlNode* node)
{
    m_projectData->Load(node);
    DoLoadMsgsFlags();
}

namespace
{

// Set by the initialisation that leaves the tree as it was read.
bool& TreeLeftAsRead()
{
    // Kept per thread, so projects imported at the same time on different threads do not see each
    // other's mark.
    static thread_local bool left = false;
    return left;
}

} // namespace

// The base completes nothing and says so through the mark. A module's version that adds to the
// tree must leave the mark unset, or the second reading could be skipped and its values would
// stand over the stored ones.
void Project::DoInitXmlProject()
{
    TreeLeftAsRead() = true;
}

bool Project::LoadAndInitProjectFromXml(wxXmlNode* node)
{
    // The data are read a second time after the module has completed its tree, so that the
    // stored values win over what the completion set. Where it completed nothing and the second
    // reading would only merge every group with itself, the first reading already leaves the
    // values as the second would, and the second is left out: it was half of an import's time.
    // An element the data cannot be read from (an id that is no 32-bit number, a damaged group)
    // is reported to the caller: taken as it stands, the project would be saved again empty.
    const bool once = m_projectData->LoadsAgainByMerging();
    bool read = false;
    if (once)
    {
        // Lives for this one reading only and ends with the block, so a second reading below runs
        // without it.
        DetailList::LoadingAsTwice twice;
        read = m_projectData->Load(node);
    }
    else
    {
        read = m_projectData->Load(node);
    }
    DoLoadMsgsFlags();
    m_projectData->ExtractInfo();
    // Cleared right before the call, because the mark may still be set from an earlier import on
    // this thread.
    TreeLeftAsRead() = false;
    DoInitXmlProject();
    // Load stands before "&& read" so that the second reading takes place even if the first one
    // failed. A failure in either makes the result false.
    if (!once || !TreeLeftAsRead())
        read = m_projectData->Load(node) && read;
    // Read again because the second reading may have replaced the flag words in the tree.
    DoLoadMsgsFlags();
    return read;
}

// Raises the versions stored in the tree to the given ones and never lowers them. Each rise marks
// the project as changed.
void Project::AdaptVersions(int moduleVersion, int masterVersion)
{
    const int moduleMaster = m_moduleMaster;
    if (m_projectData->GetModuleVersion() < moduleVersion)
    {
        m_changed = true;
        m_moduleVersion = moduleVersion;
        m_projectData->SetModuleVersion(moduleVersion);
    }
    if (m_projectData->GetMasterVersion() >= masterVersion)
        return;
    // The status is reset only if the tree's master version lies below the module's own. With a
    // module master of 12 and a given version of 15, a tree at 10 is reset and raised to 15, while
    // a tree at 13 is only raised.
    if (m_projectData->GetMasterVersion() < moduleMaster)
    {
        m_projectData->ResetStatusWithoutHigh();
        if (m_moduleType == "RO" || m_moduleType == "VOZI")
        {
            if (DetailData* d = m_projectData->FindDetail("arrangement/recalculate", -1, -1, -1, -1))
                d->SetValue(true);
        }
    }
    m_changed = true;
    m_masterVersion = masterVersion;
    // Must stay behind the comparison above, which needs the tree's old master version.
    m_projectData->SetMasterVersion(masterVersion);
}

// Joins number and title for display, each cut to 15 characters plus "...". If just one is empty
// the separator stays: number "P-7" without a title gives "P-7 - ".
wxString Project::GetTitle()
{
    wxString number = GetValueFromDetail<wxString>(FindDetail("project/prj.no"));
    wxString title = GetValueFromDetail<wxString>(FindDetail("project/prj.title"));
    if (number.empty() && title.empty())
        return wxString();
    if (number.length() > 15)
        number = number.Left(15) + "...";
    if (title.length() > 15)
        title = title.Left(15) + "...";
    return number + " - " + title;
}
