#include <vnbase/project/MetaProject.h>

#include <cstdlib>

#include <cmath>

#include <vnbase/environment/IPaths.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>
#include <vnproject/BoundedInput.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include <vnproject/DetailData.h>
#include <vnproject/DetailReplaceMapping.h>

#include <memory>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/XmlTagScanner.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/intl.h>
#include <wx/log.h>

#include <uuid/uuid.h>

#include "MetaProjectInternal.h"

using namespace metaproject_internal;

namespace {

// A new identifier: the 16 bytes in memory order as upper-case hexadecimal digits with "-"
// after the 4th, 6th, 8th and 10th byte.
wxString NewIdentifier()
{
    uuid_t id;
    uuid_generate(id);
    wxString text;
    // The dashes follow the bytes with index 3, 5, 7 and 9, which gives groups of 8, 4, 4, 4 and
    // 12 digits.
    for (int i = 0; i < 16; ++i) {
        text += wxString::Format("%02X", static_cast<unsigned>(id[i]));
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += "-";
    }
    return text;
}

// An invalid date becomes an empty text, so callers can join the result without a check.
wxString IsoDate(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatISODate() : wxString();
}

} // namespace

std::string MetaProject::DocumentText(const wxXmlDocument& doc)
{
    // The library's writer converts every name and value through its charset converter, which
    // made it the larger part of an export; the project's own writer gives the same bytes for a
    // document of elements and attributes alone, the only kind the program builds.
    const wxXmlNode* root = doc.GetRoot();
    const wxXmlNode* top = doc.GetDocumentNode();
    // The short way is taken only if the root is the sole top-level node and the header is the
    // usual one; a comment or instruction beside the root would otherwise be lost.
    if (root && top && top->GetChildren() == root && !root->GetNext() && doc.GetVersion() == "1.0" &&
        doc.GetFileEncoding() == "UTF-8") {
        std::string text;
        // When the writer declines the document, what it has written so far is dropped and the
        // library's writer starts on an empty buffer.
        if (xmltext::WriteDocument(*root, text))
            return text;
    }
    std::string bytes;
    BytesOutputStream buffer(bytes);
    // The characters are dropped from a copy, because the caller's document is const and must keep
    // its content.
    if (root && xmltext::HoldsNonXmlCharacters(*root)) {
        // The library's writer would write what the reader then refuses: it is left out.
        wxXmlDocument readable(doc);
        xmltext::DropNonXmlCharacters(*readable.GetRoot());
        readable.Save(buffer, 2);
        return bytes;
    }
    doc.Save(buffer, 2);
    return bytes;
}

ModuleProjectHandle VtProjectAllocator::Allocate(const std::string& moduleType, int moduleVersion,
                                                 int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                                                 const LoggerRef& logger) const
{
    return ProjectFactory::AllocateProject(wxString::FromUTF8(moduleType), moduleVersion, moduleMasterVersion,
                                           masterVersion, projectId, copy, logger);
}

// Data-only steps --------------------------------------------------------------------------

namespace {

// A step whose module library is not loaded: it keeps and stores the module's data unchanged
// and calculates nothing.
class DataOnlyProject : public Project {
public:
    // The data are handed to the base first, so the type is read back through GetProjectData
    // rather than from the moved-from parameter.
    DataOnlyProject(std::unique_ptr<ProjectData> data, const LoggerRef& logger) : Project(std::move(data), logger)
    {
        SetModuleType(GetProjectData()->GetModuleType());
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
    // The type is held by the step and by its data; both are set together so that a later save and
    // GetModuleType agree.
    void SetType(const wxString& type)
    {
        SetModuleType(type);
        GetProjectData()->SetModuleType(type);
    }
    // What LoadAndInitProjectFromXml gives a project without a module, in one reading of the
    // element: there, the data are read, their header taken and the data read again. Reading them
    // again merges each detail with the one it read before, which leaves every value as it is but
    // a date's, which goes through its text (a missing or unreadable date read as now becomes the
    // day); so only the dates go through their texts once more.
    bool LoadFromElement(wxXmlNode* element)
    {
        ProjectData& data = *GetProjectData();
        // A failed read does not stop the remaining steps; its result is kept and returned at the
        // end, and CreateStep then refuses the document.
        const bool read = data.Load(element);
        data.ExtractInfo();
        const auto readDatesAgain = [](DetailList& details) {
            // The loop runs over const entries. Only the value is changed, never the key, so the
            // iteration stays valid.
            for (DetailList::const_iterator it = details.Begin(); it != details.End(); ++it)
                if (it->second.IsDate())
                    const_cast<DetailData&>(it->second).SetValueFromString(it->second.GetValueAsString());
        };
        readDatesAgain(data.GetDetails());
        for (const auto& [id, liquid] : data.GetLiquids())
            readDatesAgain(data.GetLiquid(id)->GetDetails());
        return read;
    }

protected:
    // Saving writes the flags of the module's messages back into the details; without the
    // module they are the stored ones, so the hints and warnings survive an import.
    std::vector<long> DoGetMsgsFlags() override { return {StoredFlags("project/msg.flags.1"), StoredFlags("project/msg.flags.2")}; }

private:
    long StoredFlags(const char* key)
    {
        // A flag detail that is missing or holds no number counts as 0, that is, no flag set.
        const DetailData* detail = FindDetail(key);
        try {
            return detail ? detail->GetLongValue() : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
};

// Paths for a project used without an installation: every path is empty, and code that needs a
// real folder must not be reached with it.
class NoPaths : public IPaths {
public:
    void SetLogger(ILogger*) override {}
    bool IsPortableInstallation() const override { return true; }
    std::string GetExecutablePath() const override { return {}; }
    std::string GetResourcePath(const std::string&) const override { return {}; }
    std::string GetUserDataPath() const override { return {}; }
    std::string GetDataPath() const override { return {}; }
    std::string GetFontPath() const override { return {}; }
    std::string GetLocalePath() const override { return {}; }
    std::string GetXsltPath() const override { return {}; }
    std::string GetModulePath() const override { return {}; }
    std::string GetDownloadPath() const override { return {}; }
    std::string GetCachePath() const override { return {}; }
    std::string GetUpdatePath() const override { return {}; }
    std::string GetProjectDatabasePath() const override { return {}; }
    std::string GetMasterDatabasePath() const override { return {}; }
    std::string GetLogPath() const override { return {}; }
    std::string GetUserProfilePath() const override { return {}; }
};

const NoPaths& DataOnlyPaths()
{
    // The project keeps a reference to its paths, so the object has to outlive every project; a
    // static one does. The same holds for the module information and the allocator below, whose
    // addresses are kept.
    static const NoPaths paths;
    return paths;
}

const VtModuleInformation& DataOnlyInformation()
{
    static const VtModuleInformation information;
    return information;
}

const DataOnlyProjectAllocator& DataOnlyAllocator()
{
    static const DataOnlyProjectAllocator allocator;
    return allocator;
}

} // namespace

ModuleProjectHandle DataOnlyProjectAllocator::Wrap(std::unique_ptr<ProjectData> data, const LoggerRef& logger)
{
    // The handle carries its own deleter, so the step is freed by the matching delete wherever the
    // handle ends up.
    return ModuleProjectHandle(new DataOnlyProject(std::move(data), logger), [](Project* p) { delete p; });
}

// The three version numbers are ignored, since there is no module to match them against. A project
// id above 0 loads the stored step; 0 gives an empty one.
ModuleProjectHandle DataOnlyProjectAllocator::Allocate(const std::string& moduleType, int, int, int, int projectId,
                                                       bool copy, const LoggerRef& logger) const
{
    // The unique_ptr owns the step until the handle takes it over, so the throw after a failed
    // load leaks nothing.
    auto project = std::make_unique<DataOnlyProject>(std::make_unique<ProjectData>(logger), logger);
    project->SetType(wxString::FromUTF8(moduleType));
    project->SetProjectId(projectId);
    project->SetCopy(copy);
    if (projectId > 0 && !project->Load())
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + wxString::FromUTF8(moduleType).Upper());
    return ModuleProjectHandle(project.release(), [](Project* p) { delete p; });
}

MetaProject::MetaProject(const LoggerRef& logger)
    : MetaProject(DataOnlyPaths(), logger, DataOnlyInformation(), DataOnlyAllocator())
{
}

void MetaProject::AppendStep(std::unique_ptr<ProjectData> data)
{
    // The id is read before the data are moved away and then set on the step, so an appended step
    // keeps the id its data came with.
    const int id = data ? data->GetProjectId() : 0;
    Handle step = DataOnlyProjectAllocator::Wrap(std::move(data), m_logger);
    step->SetProjectId(id);
    InsertProductWaterProject(std::move(step));
}

const MetaProject::Step* MetaProject::GetFirstStep() const
{
    // Builds a plain copy of the tree's shape whose entries point to the data of the real steps.
    // Nodes deeper than kMaxDepth are left out.
    std::function<std::unique_ptr<Step>(const Node*, int)> view = [&](const Node* node, int depth) {
        if (!node || depth > kMaxDepth)
            return std::unique_ptr<Step>();
        auto step = std::make_unique<Step>();
        step->data = node->m_value ? node->m_value->GetProjectData() : nullptr;
        step->product = view(node->m_children[0].get(), depth + 1);
        step->waste = view(node->m_children[1].get(), depth + 1);
        return step;
    };
    // The new view replaces the old one, so a pointer from an earlier call is dead afterwards. The
    // view does not follow later changes of the tree; without steps the result is null.
    m_stepView = view(FirstNode(), 0);
    return m_stepView.get();
}

// Construction ------------------------------------------------------------------------------

MetaProject::MetaProject(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                         const ProjectAllocator& allocator)
    : m_projectData(std::make_unique<GeneralProjectData>(logger)), m_moduleInformation(&moduleInformation),
      m_allocator(&allocator), m_paths(paths), m_logger(logger)
{
    CreateNewUuid();
}

MetaProject::MetaProject(const IPaths& paths, const LoggerRef& logger, const ModuleInformation& moduleInformation,
                         const ProjectAllocator& allocator, const GeneralProjectData& startingData)
    : m_projectData(std::make_unique<GeneralProjectData>(startingData)), m_moduleInformation(&moduleInformation),
      m_allocator(&allocator), m_paths(paths), m_logger(logger)
{
    // Starting data may carry the identifier of the project they were copied from; a new one is
    // made so that two projects never share it.
    CreateNewUuid();
}

MetaProject::MetaProject(MetaProject&& other) noexcept
    : m_tree(std::move(other.m_tree)), m_projectData(std::move(other.m_projectData)),
      m_deletedProjectIds(std::move(other.m_deletedProjectIds)), m_pid(other.m_pid),
      m_storedStamp(std::move(other.m_storedStamp)),
      m_moduleInformation(other.m_moduleInformation), m_allocator(other.m_allocator), m_paths(other.m_paths),
      m_isChanged(other.m_isChanged), m_logger(other.m_logger), m_stepView(std::move(other.m_stepView))
{
    // The source stays a usable, empty combined project.
    other.m_tree.m_root = std::make_unique<Node>();
    // Moving a number or a flag only copies it. They are cleared here, or the emptied source would
    // still carry the id and stamp of the project that has moved on.
    other.m_pid = 0;
    other.m_storedStamp.reset();
    other.m_isChanged = false;
}

MetaProject::~MetaProject()
{
    m_prebuilt.clear();
    m_deletedProjectIds.clear();
    m_projectData.reset();
    if (m_tree.m_root)
        m_tree.m_root.reset();
}

// General data ------------------------------------------------------------------------------

wxString MetaProject::GetText(const wxString& key) const
{
    const DetailData* d = m_projectData->FindDetail(key);
    if (!d)
        return {};
    try {
        // Date details come out as ISO text and others as their stored text. A missing detail and
        // a value that cannot be read both give an empty text, so callers cannot tell them apart.
        return d->GetType() == "date" ? IsoDate(d->GetDateValue()) : d->GetValueAsString();
    } catch (...) {
        return {};
    }
}

void MetaProject::SetText(const wxString& key, const wxString& value)
{
    if (DetailData* d = m_projectData->FindDetail(key)) {
        d->SetValue(value);
        return;
    }
    // A missing detail is created as a string. The key has to be of the form "project/prj.no": the
    // part after the first slash, "prj.no", becomes the detail's name.
    DetailData detail("project", key.AfterFirst('/'), "string", "n/a");
    detail.SetValue(value);
    m_projectData->AddDetail(key, &detail);
}

wxString MetaProject::GetProjectNo() const
{
    return GetText("project/prj.no");
}

wxString MetaProject::GetProjectTitle() const
{
    return GetText("project/prj.title");
}

wxString MetaProject::GetProjectSubtitle() const
{
    return GetText("project/prj.subtitle");
}

wxString MetaProject::GetAgent() const
{
    return GetText("project/ac.agent");
}

void MetaProject::SetProjectTitle(const wxString& title)
{
    // Unlike SetText, this changes an existing title only; without that detail the call does
    // nothing.
    if (DetailData* d = m_projectData->FindDetail("project/prj.title"))
        d->SetValue(title);
}

wxDateTime MetaProject::GetProjectDate() const
{
    const DetailData* d = m_projectData->FindDetail("project/prj.date");
    if (!d)
        return wxInvalidDateTime;
    try {
        if (d->GetType() == "date")
            return d->GetDateValue();
        // A date stored as text is accepted in ISO form. Any other text, and a value that throws,
        // ends in the invalid date below.
        wxDateTime date;
        if (date.ParseISODate(d->GetValueAsString()))
            return date;
    } catch (...) {
    }
    return wxInvalidDateTime;
}

// Not a plain getter: each call writes the current time into the project's modification date, if
// that detail exists, and returns the same time.
wxDateTime MetaProject::GetModDate()
{
    const wxDateTime now = wxDateTime::Now();
    if (DetailData* d = m_projectData->FindDetail("project/mod.date"))
        d->SetValue(now);
    return now;
}

wxString MetaProject::GetLongProjectTitle() const
{
    // The separators are always written, so an invalid date leaves an empty middle: number "7" and
    // title "Plant" give "7 /  / Plant".
    return GetProjectNo() + " / " + IsoDate(GetProjectDate()) + " / " + GetProjectTitle();
}

wxString MetaProject::GetProjectStatus() const
{
    return m_projectData->GetState();
}

void MetaProject::CreateNewUuid()
{
    const wxString id = NewIdentifier();
    if (DetailData* d = m_projectData->FindDetail("project/prj.uuid")) {
        d->SetValue(id);
        return;
    }
    DetailData detail("project", "prj.uuid", "string", "n/a");
    detail.SetValue(id);
    m_projectData->AddDetail("project/prj.uuid", &detail);
}

wxString MetaProject::GetUuid()
{
    // The detail is created first if it is absent, so the lookup below can be used without a null
    // check.
    if (!m_projectData->FindDetail("project/prj.uuid"))
        CreateNewUuid();
    return m_projectData->FindDetail("project/prj.uuid")->GetValueAsString();
}

void MetaProject::CreateMetaPID(bool force)
{
    // An id already given is kept, so repeated calls do not use up new ones; force takes a new id
    // in any case.
    if (m_pid == 0 || force)
        m_pid = ProjectDatabase::GetNextMetaProjectId();
}

void MetaProject::CreateModulePids(int firstId, bool force)
{
    int next = firstId;
    // Ids are handed out in the order of the walk. With firstId 10 and steps holding 0, 7 and 0,
    // the result is 10, 7 and 11; with force it is 10, 11 and 12.
    Walk([&](Node& node) {
        Project* p = node.m_value.get();
        if (!p || (!force && p->GetProjectId() != 0))
            return;
        // The step and its data each hold the id, and both must change together.
        p->SetProjectId(next);
        p->GetProjectData()->SetProjectId(next);
        ++next;
    });
}

// Steps -------------------------------------------------------------------------------------

MetaProject::Handle MetaProject::AllocateProject(const std::string& moduleType) const
{
    // Project id 0 asks for a new step, so nothing is loaded from the database here.
    const int master = MasterDatabase::GetMasterVersion();
    return m_allocator->Allocate(moduleType, m_moduleInformation->GetModuleVersion(moduleType), master, master, 0,
                                 false, m_logger);
}

namespace {

// Whether the element's first "name" attribute (the one GetAttribute finds) reads "mtype". Asked
// of every detail before the module type: a text made of each literal and a copy of each value
// cost more than the rest of finding it.
bool NameAttributeIsModuleType(const wxXmlNode& detail)
{
    for (const wxXmlAttribute* a = detail.GetAttributes(); a; a = a->GetNext())
        if (asciitext::Equals(a->GetName(), "name"))
            return asciitext::Equals(a->GetValue(), "mtype");
    return false;
}

// The details of a group read straight from the text; null for a group of detail elements.
const xmltext::ReadDetails* ReadDetailsIn(const wxXmlNode& group)
{
    // A processing-instruction node serves as carrier of the compactly read details. The cast
    // tells it from a real instruction, for which the result is null.
    const wxXmlNode* child = group.GetChildren();
    return child && child->GetType() == wxXML_PI_NODE ? dynamic_cast<const xmltext::ReadDetails*>(child) : nullptr;
}

} // namespace

wxString MetaProject::ExtractModuleType(const wxXmlNode* projectElement) const
{
    // Searches the "details" groups, whose name may be in any case, for the entry "mtype" and
    // returns the first value found. Without one the failure is logged and the type is empty.
    for (const wxXmlNode* c = FirstElement(projectElement); c; c = NextElement(c)) {
        if (c->GetName().Lower() != "details")
            continue;
        // Details read straight from the text stand in the group as one node beside no others.
        if (const auto* read = ReadDetailsIn(*c)) {
            std::string scratch;
            // Column 1 is the name and column 4 the value, the same pair that the attributes
            // "name" and "value" hold in a group of elements.
            for (std::size_t i = 0; i < read->Count(); ++i)
                if (read->Utf8Value(i, 1, scratch) == "mtype")
                    return wxString::FromUTF8(std::string(read->Utf8Value(i, 4, scratch)));
        }
        for (const wxXmlNode* d = FirstElement(c); d; d = NextElement(d))
            if (NameAttributeIsModuleType(*d))
                return d->GetAttribute("value");
    }
    m_logger.Log("Module type not found in XML");
    wxLogError("%s", "Module type not found in XML");
    return {};
}

MetaProject::Handle MetaProject::CreateProject(wxXmlNode* projectElement) const
{
    return CreateStep(projectElement, false);
}

MetaProject::Handle MetaProject::CreateStep(wxXmlNode* projectElement, bool readOnce) const
{
    Handle project = AllocateProject(ExtractModuleType(projectElement).utf8_string());
    if (!project)
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + ExtractModuleType(projectElement));
    // Reading once is possible for data-only steps alone. For a step with a real module the cast
    // gives null, and the full load and initialisation runs even if readOnce is set.
    auto* dataOnly = readOnce ? dynamic_cast<DataOnlyProject*>(project.get()) : nullptr;
    // A step whose element cannot be read (an id that is missing or no 32-bit number, a damaged
    // group) would be taken empty and saved so: the whole document is refused instead.
    const bool read = ProjectData::HoldsReadableId(projectElement) &&
                      (dataOnly ? dataOnly->LoadFromElement(projectElement)
                                : project->LoadAndInitProjectFromXml(projectElement));
    if (!read)
        throw ZuvuvuzException(_("A treatment step of the project cannot be read."));
    return project;
}

MetaProject::Handle MetaProject::PrebuildStep(wxXmlNode* projectElement) const
{
    Handle step;
    // A step that cannot be built gives a null handle instead of an exception. Running out of
    // memory says nothing about the element, so that one is passed on.
    try {
        step = CreateStep(projectElement, true);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return nullptr;
    }
    if (step) {
        // The id from the document is dropped in the step and in its data, so the step counts as
        // new and CreateModulePids gives it an id.
        step->SetProjectId(0);
        step->GetProjectData()->SetProjectId(0);
    }
    return step;
}

MetaProject::Handle MetaProject::CreateProjectFromDB(const wxXmlNode* structureElement, int projectId) const
{
    Handle project = AllocateProject(StepModuleType(structureElement));
    // When no step can be allocated the null handle is returned to the caller, whereas CreateStep
    // throws in that case.
    if (project)
        LoadStep(*project, structureElement, projectId);
    return project;
}

MetaProject::Node* MetaProject::GetNode(const Route& route) const
{
    // The empty route is the first step. {0, 0, 1} goes over the second to the third step of the
    // main chain and ends at the waste-water step of the third. An empty last place gives null;
    // going on beyond an empty place throws, as does a position other than 0 or 1.
    Node* node = FirstNode();
    for (std::size_t i = 0; i < route.size(); ++i) {
        const int pos = route[i];
        if (pos != 0 && pos != 1)
            throw std::logic_error("Tree has no child at route pos: " + std::to_string(pos));
        if (!node)
            throw std::logic_error("Tree has no child at route pos: " + std::to_string(pos));
        node = node->m_children[static_cast<std::size_t>(pos)].get();
    }
    return node;
}

std::unique_ptr<MetaProject::Node> MetaProject::DetachNode(const Route& route)
{
    Node* node = GetNode(route);
    // The first step has no route position of its own and is released from the root. In both cases
    // the caller receives the step with all its successors.
    if (route.empty())
        return m_tree.m_root->ReleaseChild(0);
    if (node && node->m_parent)
        return node->m_parent->ReleaseChild(route.back());
    return nullptr;
}

Project* MetaProject::GetProject(const Route& route) const
{
    Node* node = GetNode(route);
    if (!node)
        throw std::logic_error("No step at the route");
    // The result can still be null, for a node that holds no project; only a missing node throws.
    return node->m_value.get();
}

std::string MetaProject::GetModuleType(const Route& route) const
{
    // A position other than 0 and 1 is refused as by every operation that takes a route; a
    // route that runs past the steps leads to no step and names no type.
    for (const int pos : route)
        if (pos != 0 && pos != 1)
            throw std::logic_error("Tree has no child at route pos: " + std::to_string(pos));
    Node* node = TryGetNode(route);
    return node && node->m_value ? node->m_value->GetModuleType() : std::string();
}

void MetaProject::InsertFirstNode(std::unique_ptr<Node> node)
{
    // The old first step becomes the product successor of the new one and takes its whole branch
    // along.
    std::unique_ptr<Node> old = m_tree.m_root->ReleaseChild(0);
    if (old)
        node->AdoptChild(std::move(old), 0);
    m_tree.m_root->AdoptChild(std::move(node), 0);
}

bool MetaProject::HasRoomForStep() const
{
    // Steps of both kinds count, not just those of the main chain.
    return GetRoutes().size() < static_cast<std::size_t>(kMaxSteps);
}

void MetaProject::CheckRoomForStep() const
{
    // A project with more steps could be saved but never be opened again.
    if (!HasRoomForStep())
        throw std::length_error(
            wxString::Format(_("A project holds at most %d treatment steps."), kMaxSteps).utf8_string());
}

void MetaProject::InsertProductWaterProject(Handle&& project)
{
    // The check stands before the handle is moved from, so a refused step stays with the caller
    // and the tree is unchanged.
    CheckRoomForStep();
    auto node = std::make_unique<Node>();
    node->m_value = std::move(project);
    Node* last = FirstNode();
    if (!last) {
        m_tree.m_root->AdoptChild(std::move(node), 0);
        return;
    }
    for (int guard = 0; last->m_children[0] && guard < kMaxDepth; ++guard)
        last = last->m_children[0].get();
    last->AdoptChild(std::move(node), 0);
}

void MetaProject::InsertWasteWaterProject(Handle&& project, unsigned int depth)
{
    try {
        // The route is made of depth zeros: depth 0 means the first step, and depth 2 gives {0,
        // 0}, the third step of the main chain.
        Node* at = GetNode(Route(depth, 0));
        if (!at)
            throw std::logic_error("The main chain does not reach depth " + std::to_string(depth));
        // Putting a step in a place already taken does not raise the number of steps, so a full
        // project still allows it.
        if (!at->m_children[1])
            CheckRoomForStep();
        auto node = std::make_unique<Node>();
        node->m_value = std::move(project);
        at->AdoptChild(std::move(node), 1);
    } catch (const std::exception& e) {
        // Callers meet one exception type whatever went wrong; the message is kept, the original
        // type is not.
        throw std::logic_error(e.what());
    }
}

void MetaProject::RemoveNode(const Route& route)
{
    // Removing the first step closes the gap: in the chain A, B, C the empty route removes A, and
    // B with its successor C moves up. Any other route takes the successors along, so {0} removes
    // B and C.
    if (route.empty()) {
        std::unique_ptr<Node> first = m_tree.m_root->ReleaseChild(0);
        if (first && first->m_children[0])
            m_tree.m_root->AdoptChild(first->ReleaseChild(0), 0);
        return; // the old first step goes with its waste-water step
    }
    // The route without its last position leads to the parent, which owns the step to be removed.
    Node* parent = GetNode(Route(route.begin(), route.end() - 1));
    if (!parent)
        throw std::logic_error("Tree has no child at route pos: " + std::to_string(route.back()));
    parent->ReleaseChild(route.back()); // destroyed with its successors
}

void MetaProject::DeleteProject(const Route& route)
{
    Node* node = GetNode(route);
    // The id has to be noted before RemoveNode destroys the step. Id 0 means that none was given
    // yet, so there is nothing to note.
    if (node && node->m_value && node->m_value->GetProjectId() != 0)
        m_deletedProjectIds.push_back(node->m_value->GetProjectId());
    RemoveNode(route);
}

void MetaProject::MoveNode(const Route& from, const Route& to)
{
    // The target is resolved before the step is taken out, so its route refers to the tree as it
    // stands before the move.
    Node* targetParent = to.empty() ? m_tree.m_root.get() : GetNode(Route(to.begin(), to.end() - 1));
    if (!targetParent)
        throw std::logic_error("Tree has no child at route pos: " + std::to_string(to.back()));
    const int pos = to.empty() ? 0 : to.back();
    // A place that is no successor position takes no step: the step stays where it is, rather
    // than being taken out and lost.
    if (pos != 0 && pos != 1)
        return;
    std::unique_ptr<Node> moved = DetachNode(from);
    if (!moved)
        return;
    // The first step moves alone and its product successor takes its place. Moving A of the chain
    // A, B, C from {} to {0, 0} finds B as target parent, makes B the first step, hangs C below A
    // and A below B: B, A, C.
    if (from.empty()) {
        if (moved->m_children[0])
            m_tree.m_root->AdoptChild(moved->ReleaseChild(0), 0);
    }
    if (targetParent->m_children[static_cast<std::size_t>(pos)]) {
        std::unique_ptr<Node> taken = targetParent->ReleaseChild(pos);
        moved->AdoptChild(std::move(taken), 0);
    }
    targetParent->AdoptChild(std::move(moved), pos);
}

std::vector<std::string> MetaProject::GetAllowedModules()
{
    std::vector<std::string> types;
    for (const auto& m : MasterDatabase::GetModules(true))
        types.push_back(m.mtype);
    return types;
}

// Walks -------------------------------------------------------------------------------------

void MetaProject::Walk(const std::function<void(Node&)>& visit) const
{
    // Visits a step first, then its whole product branch, then its waste-water branch;
    // CreateModulePids relies on this order for its numbering. The depth limit bounds the
    // recursion. The visitor may change the steps although the method is const.
    std::function<void(Node*, int)> go = [&](Node* node, int depth) {
        if (!node || depth > kMaxDepth)
            return;
        visit(*node);
        go(node->m_children[0].get(), depth + 1);
        go(node->m_children[1].get(), depth + 1);
    };
    go(FirstNode(), 0);
}

std::vector<MetaProject::Route> MetaProject::GetRoutes() const
{
    std::vector<Route> routes;
    // The length of a route equals the depth Walk counts, so both stop at the same limit. A first
    // step with one successor of each kind gives {}, {0} and {1}, in that order.
    std::function<void(Node*, Route)> go = [&](Node* node, Route route) {
        if (!node || route.size() > static_cast<std::size_t>(kMaxDepth))
            return;
        routes.push_back(route);
        // The product branch needs its own copy, because route itself is extended with 1 for the
        // waste-water branch.
        Route product = route;
        product.push_back(0);
        go(node->m_children[0].get(), product);
        route.push_back(1);
        go(node->m_children[1].get(), route);
    };
    go(FirstNode(), {});
    return routes;
}

void MetaProject::AdaptVersions()
{
    m_projectData->SetState("E");
    // Read once before the walk, so that all steps are adapted to the same master version.
    const int master = MasterDatabase::GetMasterVersion();
    Walk([&](Node& node) {
        if (node.m_value)
            node.m_value->AdaptVersions(ProjectFactory::GetModuleVersion(wxString::FromUTF8(node.m_value->GetModuleType())),
                                        master);
    });
}

void MetaProject::CalculateDesigns()
{
    Walk([](Node& node) {
        if (node.m_value)
            node.m_value->CalculateDesign();
    });
}

void MetaProject::SetAllStatusNew(long status)
{
    Walk([&](Node& node) {
        if (node.m_value)
            node.m_value->SetStatus(status);
    });
}

void MetaProject::SetStatusNew(long status, const Route& route)
{
    // A route that leads to no step throws in GetProject; a node without a project is passed over.
    if (Project* p = GetProject(route))
        p->SetStatus(status);
}

std::vector<std::pair<wxString, long>> MetaProject::GetMaxModulesStati() const
{
    std::vector<std::pair<wxString, long>> list;
    // Gives one entry per module type, in the order the types are first met, with the highest
    // status among its steps. Types A, B, A with status 1, 4, 3 give A 3 and B 4.
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        const wxString type = wxString::FromUTF8(node.m_value->GetModuleType());
        const long status = node.m_value->GetStatus();
        for (auto& entry : list)
            if (entry.first == type) {
                entry.second = std::max(entry.second, status);
                // Leaves the visitor for this step only; the walk goes on with the next one.
                return;
            }
        list.emplace_back(type, status);
    });
    return list;
}

void MetaProject::ChangePrintoutUnitSystem(wxString system)
{
    // The general data and the steps each keep their own setting, so both have to be changed or
    // one printout would mix unit systems.
    m_projectData->ChangePrintoutUnitSystem(system);
    Walk([&](Node& node) {
        if (node.m_value)
            node.m_value->ChangePrintoutUnitSystem(system);
    });
}

void MetaProject::ChangeUnitSystemDisplay(wxString system)
{
    m_projectData->ChangeUnitSystemDisplay(system);
    Walk([&](Node& node) {
        if (node.m_value)
            node.m_value->ChangeUnitSystemDisplay(system);
    });
}

void MetaProject::SetRoundSystem(const wxString& system)
{
    m_projectData->ChangeRoundSystem(system);
    Walk([&](Node& node) {
        if (node.m_value)
            node.m_value->ChangeRoundSystem(system);
    });
}
