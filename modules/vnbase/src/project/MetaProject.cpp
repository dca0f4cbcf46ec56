#include <vnbase/project/MetaProject.h>

#include <cstdlib>

#include <cmath>

#include <vnbase/messaging/DatabaseMessages.h>

#include <fmt/format.h>


#include <vnbase/environment/IPaths.h>
#include <vnbase/messaging/MessageBuilder.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vncore/IonTable.h>
#include <vndb/DatabaseFailure.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>
#include <vnproject/BoundedInput.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <optional>
#include <thread>
#include <vector>
#include <vnproject/DetailData.h>
#include <vnproject/DetailReplaceMapping.h>

#include <memory>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/XmlTagScanner.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>
#include <wx/uilocale.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <uuid/uuid.h>

namespace {

// Bound of the structure walks: a real plant has a handful of steps; a damaged document must
// not hang the program.
constexpr int kMaxDepth = 10000;

// A new identifier: the 16 bytes in memory order as upper-case hexadecimal digits with "-"
// after the 4th, 6th, 8th and 10th byte.
wxString NewIdentifier()
{
    uuid_t id;
    uuid_generate(id);
    wxString text;
    for (int i = 0; i < 16; ++i) {
        text += wxString::Format("%02X", static_cast<unsigned>(id[i]));
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += "-";
    }
    return text;
}

// wxXmlNode's parent constructor puts the new node first among its siblings; the document
// order matters to the readers (general details before the structure, product before waste).
wxXmlNode* AppendElement(wxXmlNode* parent, const wxString& name)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(node);
    return node;
}

wxXmlNode* FirstElement(const wxXmlNode* node)
{
    wxXmlNode* child = node ? node->GetChildren() : nullptr;
    while (child && child->GetType() != wxXML_ELEMENT_NODE)
        child = child->GetNext();
    return child;
}

wxXmlNode* NextElement(const wxXmlNode* node)
{
    wxXmlNode* next = node ? node->GetNext() : nullptr;
    while (next && next->GetType() != wxXML_ELEMENT_NODE)
        next = next->GetNext();
    return next;
}

int IdAttribute(const wxXmlNode* node, bool* present = nullptr)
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
int CountStructureSteps(const wxXmlNode* structure, bool exchangeForm)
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

wxString TooManyStepsMessage()
{
    return wxString::Format(_("The project has more than %d treatment steps."), MetaProject::kMaxSteps);
}

wxString IsoDate(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatISODate() : wxString();
}

bool IsReverseOsmosis(const std::string& type)
{
    return type == "RO" || type == "VOZI";
}

DetailData* Find(DetailList& list, const wxString& key)
{
    return list.TryGetDetail(key);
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

} // namespace

std::string MetaProject::DocumentText(const wxXmlDocument& doc)
{
    // The library's writer converts every name and value through its charset converter, which
    // made it the larger part of an export; the project's own writer gives the same bytes for a
    // document of elements and attributes alone, the only kind the program builds.
    const wxXmlNode* root = doc.GetRoot();
    const wxXmlNode* top = doc.GetDocumentNode();
    if (root && top && top->GetChildren() == root && !root->GetNext() && doc.GetVersion() == "1.0" &&
        doc.GetFileEncoding() == "UTF-8") {
        std::string text;
        if (xmltext::WriteDocument(*root, text))
            return text;
    }
    std::string bytes;
    BytesOutputStream buffer(bytes);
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
    DataOnlyProject(std::unique_ptr<ProjectData> data, const LoggerRef& logger) : Project(std::move(data), logger)
    {
        SetModuleType(GetProjectData()->GetModuleType());
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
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
    void LoadFromElement(wxXmlNode* element)
    {
        ProjectData& data = *GetProjectData();
        data.Load(element);
        data.ExtractInfo();
        const auto readDatesAgain = [](DetailList& details) {
            for (DetailList::const_iterator it = details.Begin(); it != details.End(); ++it)
                if (it->second.IsDate())
                    const_cast<DetailData&>(it->second).SetValueFromString(it->second.GetValueAsString());
        };
        readDatesAgain(data.GetDetails());
        for (const auto& [id, liquid] : data.GetLiquids())
            readDatesAgain(data.GetLiquid(id)->GetDetails());
    }

protected:
    // Saving writes the flags of the module's messages back into the details; without the
    // module they are the stored ones, so the hints and warnings survive an import.
    std::vector<long> DoGetMsgsFlags() override { return {StoredFlags("project/msg.flags.1"), StoredFlags("project/msg.flags.2")}; }

private:
    long StoredFlags(const char* key)
    {
        const DetailData* detail = FindDetail(key);
        try {
            return detail ? detail->GetLongValue() : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
};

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
    return ModuleProjectHandle(new DataOnlyProject(std::move(data), logger), [](Project* p) { delete p; });
}

ModuleProjectHandle DataOnlyProjectAllocator::Allocate(const std::string& moduleType, int, int, int, int projectId,
                                                       bool copy, const LoggerRef& logger) const
{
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
    const int id = data ? data->GetProjectId() : 0;
    Handle step = DataOnlyProjectAllocator::Wrap(std::move(data), m_logger);
    step->SetProjectId(id);
    InsertProductWaterProject(std::move(step));
}

const MetaProject::Step* MetaProject::GetFirstStep() const
{
    std::function<std::unique_ptr<Step>(const Node*, int)> view = [&](const Node* node, int depth) {
        if (!node || depth > kMaxDepth)
            return std::unique_ptr<Step>();
        auto step = std::make_unique<Step>();
        step->data = node->m_value ? node->m_value->GetProjectData() : nullptr;
        step->product = view(node->m_children[0].get(), depth + 1);
        step->waste = view(node->m_children[1].get(), depth + 1);
        return step;
    };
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
        wxDateTime date;
        if (date.ParseISODate(d->GetValueAsString()))
            return date;
    } catch (...) {
    }
    return wxInvalidDateTime;
}

wxDateTime MetaProject::GetModDate()
{
    const wxDateTime now = wxDateTime::Now();
    if (DetailData* d = m_projectData->FindDetail("project/mod.date"))
        d->SetValue(now);
    return now;
}

wxString MetaProject::GetLongProjectTitle() const
{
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
    if (!m_projectData->FindDetail("project/prj.uuid"))
        CreateNewUuid();
    return m_projectData->FindDetail("project/prj.uuid")->GetValueAsString();
}

void MetaProject::CreateMetaPID(bool force)
{
    if (m_pid == 0 || force)
        m_pid = ProjectDatabase::GetNextMetaProjectId();
}

void MetaProject::CreateModulePids(int firstId, bool force)
{
    int next = firstId;
    Walk([&](Node& node) {
        Project* p = node.m_value.get();
        if (!p || (!force && p->GetProjectId() != 0))
            return;
        p->SetProjectId(next);
        p->GetProjectData()->SetProjectId(next);
        ++next;
    });
}

// Steps -------------------------------------------------------------------------------------

MetaProject::Handle MetaProject::AllocateProject(const std::string& moduleType) const
{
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
    const wxXmlNode* child = group.GetChildren();
    return child && child->GetType() == wxXML_PI_NODE ? dynamic_cast<const xmltext::ReadDetails*>(child) : nullptr;
}

} // namespace

wxString MetaProject::ExtractModuleType(const wxXmlNode* projectElement) const
{
    for (const wxXmlNode* c = FirstElement(projectElement); c; c = NextElement(c)) {
        if (c->GetName().Lower() != "details")
            continue;
        // Details read straight from the text stand in the group as one node beside no others.
        if (const auto* read = ReadDetailsIn(*c)) {
            std::string scratch;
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
    auto* dataOnly = readOnce ? dynamic_cast<DataOnlyProject*>(project.get()) : nullptr;
    if (dataOnly)
        dataOnly->LoadFromElement(projectElement);
    else
        project->LoadAndInitProjectFromXml(projectElement);
    return project;
}

namespace {

std::string StepModuleType(const wxXmlNode* structureElement)
{
    return structureElement ? structureElement->GetAttribute("mtype").utf8_string() : std::string();
}

// The stored step of the id loaded into the project made for the structure's element.
void LoadStep(Project& project, const wxXmlNode* structureElement, int projectId)
{
    project.SetProjectId(projectId);
    if (!project.Load())
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + structureElement->GetAttribute("mtype"));
}

} // namespace

MetaProject::Handle MetaProject::CreateProjectFromDB(const wxXmlNode* structureElement, int projectId) const
{
    Handle project = AllocateProject(StepModuleType(structureElement));
    if (project)
        LoadStep(*project, structureElement, projectId);
    return project;
}

MetaProject::Node* MetaProject::GetNode(const Route& route) const
{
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
    return node->m_value.get();
}

std::string MetaProject::GetModuleType(const Route& route) const
{
    try {
        Node* node = GetNode(route);
        return node && node->m_value ? node->m_value->GetModuleType() : std::string();
    } catch (const std::logic_error&) {
        return {};
    }
}

void MetaProject::InsertFirstNode(std::unique_ptr<Node> node)
{
    std::unique_ptr<Node> old = m_tree.m_root->ReleaseChild(0);
    if (old)
        node->AdoptChild(std::move(old), 0);
    m_tree.m_root->AdoptChild(std::move(node), 0);
}

bool MetaProject::HasRoomForStep() const
{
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
        Node* at = GetNode(Route(depth, 0));
        if (!at)
            throw std::logic_error("The main chain does not reach depth " + std::to_string(depth));
        if (!at->m_children[1])
            CheckRoomForStep();
        auto node = std::make_unique<Node>();
        node->m_value = std::move(project);
        at->AdoptChild(std::move(node), 1);
    } catch (const std::exception& e) {
        throw std::logic_error(e.what());
    }
}

void MetaProject::RemoveNode(const Route& route)
{
    if (route.empty()) {
        std::unique_ptr<Node> first = m_tree.m_root->ReleaseChild(0);
        if (first && first->m_children[0])
            m_tree.m_root->AdoptChild(first->ReleaseChild(0), 0);
        return; // the old first step goes with its waste-water step
    }
    Node* parent = GetNode(Route(route.begin(), route.end() - 1));
    if (!parent)
        throw std::logic_error("Tree has no child at route pos: " + std::to_string(route.back()));
    parent->ReleaseChild(route.back()); // destroyed with its successors
}

void MetaProject::DeleteProject(const Route& route)
{
    Node* node = GetNode(route);
    if (node && node->m_value && node->m_value->GetProjectId() != 0)
        m_deletedProjectIds.push_back(node->m_value->GetProjectId());
    RemoveNode(route);
}

void MetaProject::MoveNode(const Route& from, const Route& to)
{
    Node* targetParent = to.empty() ? m_tree.m_root.get() : GetNode(Route(to.begin(), to.end() - 1));
    if (!targetParent)
        throw std::logic_error("Tree has no child at route pos: " + std::to_string(to.back()));
    const int pos = to.empty() ? 0 : to.back();
    std::unique_ptr<Node> moved = DetachNode(from);
    if (!moved)
        return;
    if (from.empty()) {
        if (moved->m_children[0])
            m_tree.m_root->AdoptChild(moved->ReleaseChild(0), 0);
    }
    if ((pos == 0 || pos == 1) && targetParent->m_children[static_cast<std::size_t>(pos)]) {
        std::unique_ptr<Node> taken = targetParent->ReleaseChild(pos);
        moved->AdoptChild(std::move(taken), 0);
    }
    if (pos == 0 || pos == 1)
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
    std::function<void(Node*, Route)> go = [&](Node* node, Route route) {
        if (!node || route.size() > static_cast<std::size_t>(kMaxDepth))
            return;
        routes.push_back(route);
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
    if (Project* p = GetProject(route))
        p->SetStatus(status);
}

std::vector<std::pair<wxString, long>> MetaProject::GetMaxModulesStati() const
{
    std::vector<std::pair<wxString, long>> list;
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        const wxString type = wxString::FromUTF8(node.m_value->GetModuleType());
        const long status = node.m_value->GetStatus();
        for (auto& entry : list)
            if (entry.first == type) {
                entry.second = std::max(entry.second, status);
                return;
            }
        list.emplace_back(type, status);
    });
    return list;
}

void MetaProject::ChangePrintoutUnitSystem(wxString system)
{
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

// Water handover ----------------------------------------------------------------------------

namespace water_handover {

void SwitchBalancingOn(DetailList& liquid, bool& balancingTurnedOn)
{
    DetailData* automatic = Find(liquid, "liquid/balance.auto");
    if (!automatic || automatic->GetBoolValue())
        return;
    automatic->SetValue(true);
    if (DetailData* ph = Find(liquid, "liquid/balance.ph"))
        ph->SetValue(true);
    balancingTurnedOn = true;
}

namespace {
void MergeFreeIon(DetailList& liquid, const wxString& freeIon, const wxString& target, bool& ionsMerged,
                  wxString& names)
{
    DetailData* name = Find(liquid, "liquid/" + freeIon + ".name");
    // Only an ion the user named is moved. The catalogue gives each free ion its key as a
    // placeholder name, which no user gave it.
    if (!name || name->GetStringValue().empty() || name->GetStringValue() == freeIon)
        return;
    if (!names.empty())
        names += ", ";
    names += name->GetStringValue();
    DetailData* freeMeql = Find(liquid, "liquid/" + freeIon + ".meql");
    DetailData* freeOrig = Find(liquid, "liquid/" + freeIon + ".orig");
    DetailData* unit = Find(liquid, "liquid/" + target + ".unit");
    DetailData* meql = Find(liquid, "liquid/" + target + ".meql");
    DetailData* orig = Find(liquid, "liquid/" + target + ".orig");
    const double amount = freeMeql ? freeMeql->GetDoubleValue() : 0.0;
    if (meql)
        meql->SetValue(meql->GetDoubleValue() + amount);
    if (orig && unit)
        orig->SetValue(orig->GetDoubleValue() + IonTable::Instance().ConvertFromMeql(amount, target.utf8_string(),
                                                                                     unit->GetStringValue().utf8_string()));
    name->SetValue(wxString());
    if (freeOrig)
        freeOrig->SetValue(0.0);
    if (freeMeql)
        freeMeql->SetValue(0.0);
    ionsMerged = true;
}
} // namespace

void MergeFreeIons(DetailList& liquid, bool& ionsMerged, wxString& mergedIonNames)
{
    MergeFreeIon(liquid, "x1", "na", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "x2", "na", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "y1", "cl", ionsMerged, mergedIonNames);
    MergeFreeIon(liquid, "y2", "cl", ionsMerged, mergedIonNames);
}

} // namespace water_handover

bool MetaProject::IsWaterProject(const ProjectData* data) const
{
    if (!data)
        return false;
    const wxString type = data->GetModuleType();
    for (const char* t : {"CP", "MB", "RO", "VOZI", "SD", "VE", "VEC"})
        if (type == t)
            return true;
    return false;
}

void MetaProject::CopyFeedAnalyses(Project& source, Project& target, bool& ionsMerged, bool& balancingTurnedOn,
                                   wxString& mergedIonNames)
{
    DetailData* sourceCount = source.FindDetail("arrangement/feed.count", -1, -1, -1, -1);
    DetailData* targetCount = target.FindDetail("arrangement/feed.count", -1, -1, -1, -1);
    if (!sourceCount || !targetCount)
        return;
    const long n = sourceCount->GetLongValue();
    targetCount->SetValue(n);
    std::vector<long> liquids;
    if (n == 1)
        liquids = {1};
    else if (n > 1)
        for (long i = 0; i <= n; ++i)
            liquids.push_back(i);
    const std::string sourceType = source.GetModuleType();
    const std::string targetType = target.GetModuleType();
    for (long i : liquids) {
        LiquidData* from = source.GetProjectData()->GetLiquid(i);
        LiquidData* to = target.GetProjectData()->GetLiquid(i);
        if (!from || !to)
            continue;
        DetailList& details = to->GetDetails();
        details.LoadGroup("BASE", "liquid");
        details.CopyValues(from->GetDetails());
        if (sourceType == "UF" && targetType != "UF")
            if (DetailData* water = Find(details, "liquid/water.type"))
                water->SetValue(true);
        if (!IsReverseOsmosis(sourceType) && IsReverseOsmosis(targetType)) {
            water_handover::SwitchBalancingOn(details, balancingTurnedOn);
            water_handover::MergeFreeIons(details, ionsMerged, mergedIonNames);
        }
    }
}

void MetaProject::InsertFeedWaterProject(Handle&& project, bool& ionsMerged, bool& balancingTurnedOn,
                                         wxString& mergedIonNames)
{
    CheckRoomForStep();
    Node* first = FirstNode();
    if (first && first->m_value && project && first->m_value->GetStatus() > 0)
        CopyFeedAnalyses(*first->m_value, *project, ionsMerged, balancingTurnedOn, mergedIonNames);
    auto node = std::make_unique<Node>();
    node->m_value = std::move(project);
    InsertFirstNode(std::move(node));
}

void MetaProject::DeleteFeedWaterProject(bool& ionsMerged, bool& balancingTurnedOn, wxString& mergedIonNames)
{
    Node* first = FirstNode();
    Node* next = first ? first->m_children[0].get() : nullptr;
    if (first && first->m_value && next && next->m_value && first->m_value->GetStatus() > 0 &&
        IsWaterProject(first->m_value->GetProjectData())) {
        Project& f = *first->m_value;
        Project& p = *next->m_value;
        if (const DetailData* count = f.GetProjectData()->FindDetail("arrangement/feed.count", -1, -1, -1, -1)) {
            const long n = count->GetLongValue();
            LiquidData* from = f.GetProjectData()->GetLiquid(n <= 1 ? n : 0);
            LiquidData* to = p.GetProjectData()->GetLiquid(1);
            if (from && to) {
                DetailList& details = to->GetDetails();
                details.LoadGroup("BASE", "liquid");
                details.CopyValues(from->GetDetails());
                if (!IsReverseOsmosis(f.GetModuleType()) && IsReverseOsmosis(p.GetModuleType())) {
                    water_handover::SwitchBalancingOn(details, balancingTurnedOn);
                    water_handover::MergeFreeIons(details, ionsMerged, mergedIonNames);
                }
                const DetailData* type = Find(from->GetDetails(), "liquid/analysis.type");
                if (type && type->GetStringValue().empty())
                    if (DetailData* targetType = Find(details, "liquid/analysis.type"))
                        targetType->SetValue(wxString("FULL"));
            }
        }
    }
    DeleteProject({});
}

void MetaProject::Move(const Route& from, const Route& to, bool& ionsMerged, bool& balancingTurnedOn,
                       wxString& mergedIonNames)
{
    MoveNode(from, to);
    if (!to.empty())
        return;
    Node* first = FirstNode();
    Node* next = first ? first->m_children[0].get() : nullptr;
    if (first && first->m_value && next && next->m_value)
        CopyFeedAnalyses(*next->m_value, *first->m_value, ionsMerged, balancingTurnedOn, mergedIonNames);
}

namespace {

// The number a hand-over mark ("key=value;" pairs) holds for a key; not a number when it has none.
double MarkedDouble(const std::string& mark, const std::string& key)
{
    const std::string wanted = key + "=";
    for (std::size_t start = 0; start < mark.size();) {
        std::size_t end = mark.find(';', start);
        if (end == std::string::npos)
            end = mark.size();
        if (mark.compare(start, wanted.size(), wanted) == 0) {
            const std::string text = mark.substr(start + wanted.size(), end - start - wanted.size());
            char* stop = nullptr;
            const double value = std::strtod(text.c_str(), &stop);
            return stop && *stop == '\0' && !text.empty() ? value : std::nan("");
        }
        start = end + 1;
    }
    return std::nan("");
}

// Gives the step's feed its own temperature again, in degrees Celsius and as entered.
void KeepTemperature(Project& step, double celsius)
{
    if (DetailData* temp = step.FindLiquidDetail("liquid/temp", 1))
        temp->SetValue(celsius);
    DetailData* entered = step.FindLiquidDetail("liquid/temp.orig", 1);
    if (!entered)
        return;
    const DetailData* unit = step.FindLiquidDetail("liquid/temp.unit", 1);
    const wxString u = unit ? unit->GetStringValue() : wxString();
    if (u == "K")
        entered->SetValue(celsius + 273.15);
    else if (u == wxString::FromUTF8("°F"))
        entered->SetValue(celsius * 9.0 / 5.0 + 32.0);
    else
        entered->SetValue(celsius);
}

} // namespace

void MetaProject::SetInputWaterAnalysisFromParentOutput(const Route& route)
{
    Node* node = nullptr;
    try {
        node = GetNode(route);
    } catch (const std::logic_error&) {
        return;
    }
    if (!node || !node->m_value)
        return;
    Project& step = *node->m_value;
    step.ChangePrintoutUnitSystem(m_projectData->GetUnitSystem());
    step.ChangeRoundSystem(m_projectData->GetRoundSystem());
    step.ChangeUnitSystemDisplay(m_projectData->GetUnitSystemDisplay());
    if (route.empty() || !node->m_parent || !node->m_parent->m_value)
        return;
    Project& parent = *node->m_parent->m_value;
    if (route.back() != 0 && route.back() != 1)
        return;
    // A water taken over again keeps the water type the step was given since (the user's choice
    // for the step's design): the predecessor's water changed, not what the step is to treat.
    DetailData* typeDetail = step.FindLiquidDetail("liquid/water.type", 1);
    const wxString chosenType = typeDetail ? typeDetail->GetStringValue() : wxString();
    const bool keepType = !step.GetHandoverMark().empty() && !chosenType.empty() && chosenType != "WT_UNKNOWN";
    // So does a temperature the user gave the step since: one that differs from the temperature
    // of the water last taken over.
    DetailData* tempDetail = step.FindLiquidDetail("liquid/temp", 1);
    const double ownTemp = tempDetail ? tempDetail->GetDoubleValue() : std::nan("");
    const double handedTemp = MarkedDouble(step.GetHandoverMark(), "liquid/temp");
    const bool keepTemp = std::isfinite(ownTemp) && std::isfinite(handedTemp) &&
                          std::fabs(ownTemp - handedTemp) > 1e-6 * std::max(1.0, std::fabs(handedTemp));
    try {
        if (route.back() == 0) {
            step.SetInputWaterAnalysis(parent.GetProductWater());
            step.SetInputWaterFlow(parent.GetProductWaterFlow());
        } else if (route.back() == 1) {
            step.SetInputWaterAnalysis(parent.GetWasteWater());
            step.SetInputWaterFlow(parent.GetWasteWaterFlow());
        }
        if (keepType)
            if (DetailData* type = step.FindLiquidDetail("liquid/water.type", 1))
                type->SetValue(chosenType);
        if (keepTemp)
            KeepTemperature(step, ownTemp);
    } catch (const std::exception& e) {
        const wxString text = wxString(_("Copying analysis failed")) + ": " + wxString::FromUTF8(e.what());
        m_logger.Log(text.utf8_string());
        wxLogError("%s", text);
        return;
    }
    // The water taken over is summed up (ion sums, salinity, conductivity) as an entered one is,
    // so that the step's checks and pages see it at once. A water the step cannot yet design
    // for is the step's own pages' to report.
    try {
        step.CalculateFeed();
    } catch (const std::exception& e) {
        m_logger.Log(std::string("Water taken over, feed not calculated: ") + e.what());
    }
    step.SetHandoverMark(HandoverMark(parent, route.back()));
}

std::string MetaProject::HandoverMark(Project& step, int kind)
{
    const LiquidData water = kind == 0 ? step.GetProductWater() : step.GetWasteWater();
    const double flow = kind == 0 ? step.GetProductWaterFlow() : step.GetWasteWaterFlow();
    std::string mark = fmt::format("flow={:.9g};", flow);
    for (const auto& [key, detail] : water.GetDetails()) {
        // The day a calculated water is dated is no change of the water.
        if (detail.IsDate())
            continue;
        mark += key.utf8_string() + "=";
        mark += detail.IsDouble() ? fmt::format("{:.9g}", detail.GetDoubleValue())
                                  : detail.GetValueAsString().utf8_string();
        mark += ";";
    }
    return mark;
}

bool MetaProject::IsHandoverStale(const Route& route) const
{
    if (route.empty())
        return false;
    Node* node = nullptr;
    try {
        node = GetNode(route);
    } catch (const std::logic_error&) {
        return false;
    }
    if (!node || !node->m_value || !node->m_parent || !node->m_parent->m_value)
        return false;
    const std::string& taken = node->m_value->GetHandoverMark();
    if (taken.empty() || (route.back() != 0 && route.back() != 1))
        return false;
    try {
        return HandoverMark(*node->m_parent->m_value, route.back()) != taken;
    } catch (const std::exception&) {
        // A predecessor that hands on no water cannot have changed it.
        return false;
    }
}

void MetaProject::SetValuesFromParent(const Route& route)
{
    Node* node = nullptr;
    try {
        node = GetNode(route);
    } catch (const std::logic_error&) {
        return;
    }
    if (!node || route.empty() || !node->m_value || !node->m_parent || !node->m_parent->m_value)
        return;
    if (node->m_value->GetModuleType() == "FOODC" && node->m_parent->m_value->GetModuleType() == "FOODC")
        node->m_value->MakeItACopyFrom(node->m_parent->m_value.get());
}

// Storage -----------------------------------------------------------------------------------

namespace {

// The decompressed stored document of a combined project; false (logged) when it exceeds the
// document bound. Bytes after the compressed stream are ignored.
bool ReadStoredText(int id, const LoggerRef& logger, std::string& plain)
{
    std::uint32_t size = 0;
    std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(id, size);
    if (!blob || size <= 1)
        return false;
    // The blob holds one zero byte after the stored bytes.
    bounded_input::InflateAtMost(blob.get(), size - 1, bounded_input::kMaxEntryBytes, plain);
    if (plain.size() >= bounded_input::kMaxEntryBytes) {
        logger.Log("Project format invalid. Project id: " + std::to_string(id) + " the document is too large");
        return false;
    }
    return true;
}

// The stored document of a combined project, built as far as `keep` asks (everything when empty).
wxXmlDocument ReadStoredDocument(int id, const LoggerRef& logger, const bounded_input::KeepElement& keep)
{
    // One document, returned by every path: the toolkit copies a document child by child, each
    // after a walk over the siblings before it, so a copy of a large one would take minutes.
    wxXmlDocument doc;
    std::string plain;
    if (ReadStoredText(id, logger, plain)) {
        wxString problem;
        if (!bounded_input::LoadXmlPruned(doc, plain.data(), plain.size(), problem, keep)) {
            logger.Log("Project format invalid. Project id: " + std::to_string(id) + " " + problem.utf8_string());
            doc.SetDocumentNode(nullptr);
        }
    }
    return doc;
}

// The structure element as the program writes it, the last element of the stored document:
// "<structure/>" or "<structure>" up to the last "</structure>". Empty when there is none.
std::string_view StructureAtTheEnd(const std::string& plain)
{
    const std::size_t start = plain.rfind("<structure");
    if (start == std::string::npos)
        return {};
    const std::string_view empty = "<structure/>";
    if (plain.compare(start, empty.size(), empty) == 0)
        return std::string_view(plain).substr(start, empty.size());
    const std::string_view close = "</structure>";
    const std::size_t end = plain.rfind(close);
    if (plain.compare(start, 11, "<structure>") != 0 || end == std::string::npos || end < start)
        return {};
    return std::string_view(plain).substr(start, end + close.size() - start);
}

// The outline of a structure element: per element its name, its "mtype" and the indices of its
// first child and next sibling elements (-1: none); the root element is the first.
struct StructureOutline {
    struct Element {
        std::string_view name;
        std::string_view mtype;
        long first = -1;
        long next = -1;
    };
    std::vector<Element> elements;
};

// The structure element as the program writes it, read without the XML reader: the project list
// reads it for every stored project at every start. Only what the writer produces is taken
// (elements, attributes in double quotes holding plain ASCII without references, white space
// between tags) within the reader's own bounds; anything else gives false, and the caller reads
// the element with the XML reader, which then decides.
bool ScanStructure(std::string_view text, StructureOutline& outline)
{
    using xmltext::XmlTagScanner;
    std::vector<StructureOutline::Element>& elements = outline.elements;
    elements.clear();
    XmlTagScanner::Rules rules;
    rules.names = XmlTagScanner::NameRule::Loose;
    rules.maxOpen = static_cast<std::size_t>(bounded_input::kMaxXmlDepth);
    XmlTagScanner scanner(text, 0, rules);
    // The open elements, each with the index of its last child element so far (-1: none).
    std::vector<std::pair<std::size_t, long>> open;
    for (;;) {
        const XmlTagScanner::Token token = scanner.Next();
        if (token == XmlTagScanner::Token::End)
            break;
        if (token == XmlTagScanner::Token::Fail)
            return false;
        if (token == XmlTagScanner::Token::Close) {
            open.pop_back();
            continue;
        }
        StructureOutline::Element element;
        element.name = scanner.Name();
        for (const XmlTagScanner::Attribute& attribute : scanner.Attributes()) {
            for (const char byte : attribute.value) {
                const unsigned char c = static_cast<unsigned char>(byte);
                if (c == '&' || c == '<' || c < 0x20 || c >= 0x80)
                    return false;
            }
            if (attribute.value.size() > bounded_input::kMaxXmlText)
                return false;
            if (attribute.name == "mtype")
                element.mtype = attribute.value;
        }
        if (elements.size() >= bounded_input::kMaxXmlNodes)
            return false;
        const std::size_t index = elements.size();
        elements.push_back(element);
        if (!open.empty()) {
            long& last = open.back().second;
            if (last < 0)
                elements[open.back().first].first = static_cast<long>(index);
            else
                elements[static_cast<std::size_t>(last)].next = static_cast<long>(index);
            last = static_cast<long>(index);
        }
        if (!scanner.Empty())
            open.emplace_back(index, -1);
    }
    if (elements.empty() || elements.front().name != "structure")
        return false;
    return true;
}

} // namespace

wxXmlDocument MetaProject::GetAsXml(int id, const LoggerRef& logger)
{
    return ReadStoredDocument(id, logger, bounded_input::KeepElement());
}

wxXmlDocument MetaProject::GetStructureAsXml(int id, const LoggerRef& logger)
{
    wxXmlDocument structure;
    std::string plain;
    if (!ReadStoredText(id, logger, plain))
        return structure;
    // The structure holds only the steps' ids and module types and ends the document: it is read
    // from there, the general data before it (of any size) is not parsed.
    const std::string_view tail = StructureAtTheEnd(plain);
    wxString problem;
    if (!tail.empty() && bounded_input::LoadXml(structure, tail.data(), tail.size(), problem))
        return structure;
    // A document not laid out as the program writes it: read whole, the general details not built.
    wxXmlDocument whole = ReadStoredDocument(id, logger, [](const wxXmlNode& parent, const char*) {
        const wxXmlNode* above = parent.GetParent();
        return !(parent.GetName() == "details" && above && above->GetName() == "metaproject");
    });
    if (wxXmlNode* found = GetProjectStructureNode(whole)) {
        found->GetParent()->RemoveChild(found);
        structure.SetRoot(found);
    }
    return structure;
}

wxXmlNode* MetaProject::GetProjectStructureNode(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    wxXmlNode* meta = FirstElement(root);
    wxXmlNode* details = FirstElement(meta);
    return details ? NextElement(details) : nullptr;
}

bool MetaProject::Load(int id, const wxXmlNode* metaprojectElement)
{
    const bool loaded = m_projectData->Load(FirstElement(metaprojectElement));
    m_pid = id;
    return loaded;
}

void MetaProject::LoadStructure(const wxXmlNode* structure)
{
    const wxXmlNode* first = FirstElement(structure);
    if (!first)
        return;
    if (CountStructureSteps(structure, false) > kMaxSteps)
        throw ZuvuvuzException(TooManyStepsMessage());
    // The steps in the order they are made, so that their documents can be read ahead of them.
    struct Planned {
        const wxXmlNode* element;
        bool waste;
        unsigned depth;
    };
    std::vector<Planned> planned{{first, false, 0}};
    unsigned depth = 0;
    // The main chain is read level by level; one level per nesting depth of the document.
    for (wxXmlNode* e = FirstElement(first); e && depth < static_cast<unsigned>(kMaxDepth); ++depth) {
        wxXmlNode* p = FirstElement(e);
        if (!p)
            break;
        if (e->GetName() == "productwater") {
            planned.push_back({p, false, depth});
            wxXmlNode* sibling = NextElement(e);
            if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling))
                planned.push_back({FirstElement(sibling), true, depth});
        } else if (e->GetName() == "wastewater") {
            planned.push_back({p, true, depth});
        }
        e = FirstElement(p);
    }
    // Every step is made first, so that helpers can load the stored documents straight into the
    // steps' trees while the steps before them are being finished here; only the steps that load
    // are read ahead, in the order they load.
    std::vector<Handle> made;
    made.reserve(planned.size());
    std::vector<int> ids;
    std::vector<ProjectData*> trees;
    for (const Planned& step : planned) {
        made.push_back(AllocateProject(StepModuleType(step.element)));
        const int id = IdAttribute(step.element);
        if (made.back() && id > 0) {
            made.back()->SetProjectId(id);
            made.back()->GetProjectData()->SetProjectId(id);
            ids.push_back(id);
            trees.push_back(made.back()->GetProjectData());
        }
    }
    const ProjectData::ReadAhead documents(ids, trees);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        Handle project = std::move(made[i]);
        if (project)
            LoadStep(*project, planned[i].element, IdAttribute(planned[i].element));
        if (planned[i].waste)
            InsertWasteWaterProject(std::move(project), planned[i].depth);
        else
            InsertProductWaterProject(std::move(project));
    }
}

bool MetaProject::LoadFromDatabase(int id)
{
    try {
        // The stamp is read before the document: a save of another window in between makes
        // the next save here refuse, rather than overwrite what it cannot have seen.
        std::optional<std::string> stamp = ProjectDatabase::GetMetaProjectModDate(id);
        wxXmlDocument doc = GetAsXml(id, m_logger);
        if (!doc.IsOk() || !doc.GetRoot()) {
            wxLogError("%s", wxString::Format("Project format invalid. Project id: %d", id));
            return false;
        }
        wxXmlNode* meta = FirstElement(doc.GetRoot());
        if (!meta)
            return false;
        const bool loaded = Load(id, meta);
        LoadStructure(NextElement(FirstElement(meta)));
        m_storedStamp = std::move(stamp);
        return loaded;
    } catch (const std::exception& e) {
        // Memory that ran out is not a project that cannot be read: the command that asked for
        // it says so and stops.
        if (vndb::IsOutOfMemory(e))
            throw std::bad_alloc();
        m_logger.Log(std::string("Loading combined project failed: ") + e.what());
        return false;
    } catch (const ZuvuvuzException& e) {
        m_logger.Log("Loading combined project failed: " + e.GetErrorMessage().utf8_string());
        return false;
    } catch (...) {
        m_logger.Log("Loading combined project failed.");
        return false;
    }
}

void MetaProject::SaveModules(bool asNew)
{
    // The steps' documents are made together once every step has been saved; nothing changes a
    // step's data in between.
    ProjectData::StoreBatch batch;
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        node.m_value->SetCopy(asNew);
        if (!node.m_value->Save())
            throw std::runtime_error("Module project " + std::to_string(node.m_value->GetProjectId()) +
                                     " cannot be stored.");
    });
    batch.Store();
}

wxString MetaProject::NextModDate(const std::optional<std::string>& stored)
{
    // Every save leaves a stamp other than the one it found, also within the same second: that
    // is what another window's next save compares with.
    wxDateTime now = wxDateTime::Now();
    wxString stamp = now.Format("%Y-%m-%d %H:%M:%S");
    for (int guard = 0; stored && stamp.utf8_string() == *stored && guard < 2; ++guard) {
        now += wxTimeSpan::Second();
        stamp = now.Format("%Y-%m-%d %H:%M:%S");
    }
    if (DetailData* d = m_projectData->FindDetail("project/mod.date"))
        d->SetValue(now);
    return stamp;
}

void MetaProject::SaveToXmlNode(wxXmlNode* parent, const Node* node) const
{
    auto* project = AppendElement(parent, "project");
    project->AddAttribute("id", wxString::Format("%d", node->m_value ? node->m_value->GetProjectId() : 0));
    project->AddAttribute("mtype", node->m_value ? wxString::FromUTF8(node->m_value->GetModuleType()) : wxString());
    if (node->m_children[0]) {
        auto* product = AppendElement(project, "productwater");
        product->AddAttribute("id", "1");
        SaveToXmlNode(product, node->m_children[0].get());
    }
    if (node->m_children[1]) {
        auto* waste = AppendElement(project, "wastewater");
        waste->AddAttribute("id", "1");
        SaveToXmlNode(waste, node->m_children[1].get());
    }
}

void MetaProject::SaveXmlMetaStructure()
{
    wxXmlDocument doc;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz");
    doc.SetRoot(root);
    auto* meta = AppendElement(root, "metaproject");
    meta->AddAttribute("id", wxString::Format("%d", m_pid));
    m_projectData->Save(meta);
    auto* structure = AppendElement(meta, "structure");
    if (FirstNode())
        SaveToXmlNode(structure, FirstNode());
    // What the reader would refuse is left out, so that the stored structure opens again.
    xmltext::DropNonXmlCharacters(*root);
    std::string bytes;
    {
        // Written through the library's writer, piece by piece: the compressed bytes depend on the
        // pieces the stream is fed in, and the stored bytes stay those of every earlier save.
        BytesOutputStream buffer(bytes);
        wxZlibOutputStream zlib(buffer, -1, wxZLIB_ZLIB);
        doc.Save(zlib, 2);
        zlib.Close();
    }
    ProjectDatabase::InsertIntoMetaProjectsData(m_pid, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

bool MetaProject::Save(int folderId, bool asNew)
{
    const std::string number = GetProjectNo().utf8_string();
    const std::string title = GetProjectTitle().utf8_string();
    // What a failed save must give back: ids handed out inside the rolled-back transaction
    // would otherwise be reused by the next save and could overwrite another project's rows.
    const int previousPid = m_pid;
    const std::vector<int> previousDeleted = m_deletedProjectIds;
    std::vector<std::pair<Project*, int>> previousStepIds;
    Walk([&](Node& node) {
        if (node.m_value)
            previousStepIds.emplace_back(node.m_value.get(), node.m_value->GetProjectId());
    });
    const auto restore = [&] {
        m_pid = previousPid;
        m_deletedProjectIds = previousDeleted;
        for (const auto& [project, id] : previousStepIds) {
            project->SetProjectId(id);
            project->GetProjectData()->SetProjectId(id);
        }
        m_isChanged = true;
    };
    try {
        // Header, structure, every step's rows and the folder link are one transaction: after a
        // crash or a failed write the project is entirely the old or entirely the new one, and
        // no row is left behind that no folder shows.
        ProjectDatabase::Transaction transaction;
        if (ProjectDatabase::MetaProjectExists(number, title, m_pid)) {
            wxLogError("%s", wxString(_("Unable to save project")) + ":\n" + wxString::FromUTF8(number) + " / " +
                                 wxString::FromUTF8(title) + "\n" +
                                 _("A project with that projectnumber already exists"));
            return false;
        }
        // The write lock is held from the transaction's start, so no other window can store
        // this project between the comparison and the write.
        if (!asNew && m_pid != 0 && m_storedStamp) {
            const std::optional<std::string> stored = ProjectDatabase::GetMetaProjectModDate(m_pid);
            if (stored && *stored != *m_storedStamp) {
                m_logger.Log("Combined project " + std::to_string(m_pid) + " was stored as of " + *stored +
                             " since it was read here as of " + *m_storedStamp + "; not saved.");
                wxLogError("%s", wxString(_("Unable to save project")) + ":\n" + wxString::FromUTF8(number) + " / " +
                                     wxString::FromUTF8(title) + "\n" + database_messages::SavedElsewhere());
                return false;
            }
        }
        m_isChanged = false;
        if (asNew)
            CreateNewUuid();
        CreateMetaPID(asNew);
        const wxString modDate = NextModDate(ProjectDatabase::GetMetaProjectModDate(m_pid));
        // The project date in the form of the modification date: ISO date, a blank, ISO time.
        const wxDateTime projectDate = GetProjectDate();
        const wxString prjDate =
            projectDate.IsValid() ? projectDate.Format("%Y-%m-%d %H:%M:%S") : GetText("project/prj.date");
        ProjectDatabase::InsertIntoMetaProjects(MasterDatabase::GetMasterVersion(), modDate.utf8_string(),
                                                GetUuid().utf8_string(), number, prjDate.utf8_string(), title,
                                                GetProjectSubtitle().utf8_string(), GetAgent().utf8_string(),
                                                m_projectData->GetState().utf8_string(), m_pid);
        // A save as a new project leaves the removed steps' rows to the stored original, which
        // still refers to them.
        if (!asNew)
            for (int id : m_deletedProjectIds)
                ProjectDatabase::DeleteProjectFromDb(id);
        CreateModulePids(ProjectDatabase::GetNextProjectId(), asNew);
        SaveModules(asNew);
        SaveXmlMetaStructure();
        ProjectDatabase::InsertIntoFolderProjects(folderId, m_pid);
        transaction.Commit();
        m_deletedProjectIds.clear();
        m_storedStamp = modDate.utf8_string();
        return true;
    } catch (const ZuvuvuzException& e) {
        restore();
        throw std::runtime_error(e.GetErrorMessage().utf8_string());
    } catch (const std::exception& e) {
        restore();
        // The database's own text carries the statement and its values: the user is told what
        // happened to which file, the log keeps the rest.
        const wxString words = database_messages::Describe(e, ProjectDatabase::GetPath());
        if (words.empty())
            throw;
        m_logger.Log(std::string("Saving combined project failed: ") + e.what());
        throw std::runtime_error(words.utf8_string());
    } catch (...) {
        restore();
        throw;
    }
}

void MetaProject::MakeProjectTitleUnique()
{
    for (int guard = 0; guard < 1000; ++guard) {
        const wxString title = GetProjectTitle();
        if (!ProjectDatabase::MetaProjectExists(GetProjectNo().utf8_string(), title.utf8_string(), m_pid))
            return;
        SetText("project/prj.title", title + " (" + _("Copy") + ")");
    }
    throw std::runtime_error("No unique project title found.");
}

namespace {

// The module type of each step the project list names, in the order of its walk: the steps of
// the main chain and, at each of them, the first step of its waste water.
template <class Tree>
std::vector<std::string> ListedModuleTypes(const Tree& tree)
{
    std::vector<std::string> types;
    int guard = 0;
    for (auto e = tree.First(tree.Root()); tree.Valid(e) && guard < kMaxDepth; ++guard) {
        std::string mtype = tree.Type(e);
        if (!mtype.empty())
            types.push_back(std::move(mtype));
        auto next = tree.First(e);
        if (tree.Named(e, "productwater")) {
            const auto sibling = tree.Next(e);
            if (tree.Valid(sibling) && tree.Named(sibling, "wastewater")) {
                const auto p = tree.First(sibling);
                if (tree.Valid(p))
                    types.push_back(tree.Type(p));
            }
        } else if (tree.Named(e, "wastewater")) {
            const auto p = tree.First(e);
            if (tree.Valid(p)) {
                types.push_back(tree.Type(p));
                next = tree.First(p);
            }
        }
        e = next;
    }
    return types;
}

struct XmlTree {
    const wxXmlNode* root;
    const wxXmlNode* Root() const { return root; }
    static bool Valid(const wxXmlNode* e) { return e != nullptr; }
    static const wxXmlNode* First(const wxXmlNode* e) { return FirstElement(e); }
    static const wxXmlNode* Next(const wxXmlNode* e) { return NextElement(e); }
    static bool Named(const wxXmlNode* e, const char* name) { return e->GetName() == name; }
    static std::string Type(const wxXmlNode* e) { return e->GetAttribute("mtype").utf8_string(); }
};

struct OutlineTree {
    const StructureOutline& outline;
    static long Root() { return 0; }
    static bool Valid(long e) { return e >= 0; }
    long First(long e) const { return outline.elements[static_cast<std::size_t>(e)].first; }
    long Next(long e) const { return outline.elements[static_cast<std::size_t>(e)].next; }
    bool Named(long e, const char* name) const { return outline.elements[static_cast<std::size_t>(e)].name == name; }
    std::string Type(long e) const { return std::string(outline.elements[static_cast<std::size_t>(e)].mtype); }
};

// What one stored document gives the list: its steps' module types, or that it must be read by
// the XML reader.
struct ListedSteps {
    bool byReader = false;
    std::vector<std::string> types;
};

ListedSteps ReadListedSteps(const char* blob, std::uint32_t size)
{
    ListedSteps listed;
    // The blob holds one zero byte after the stored bytes; a document not stored or too large
    // names no steps, as for the reader.
    if (!blob || size <= 1)
        return listed;
    std::string plain;
    bounded_input::InflateAtMost(blob, size - 1, bounded_input::kMaxEntryBytes, plain);
    if (plain.size() >= bounded_input::kMaxEntryBytes)
        return listed;
    StructureOutline outline;
    const std::string_view tail = StructureAtTheEnd(plain);
    if (!tail.empty() && ScanStructure(tail, outline))
        listed.types = ListedModuleTypes(OutlineTree{outline});
    else
        listed.byReader = true;
    return listed;
}

// A stored document waiting to be read by a worker.
struct StoredBlob {
    std::size_t index = 0;
    std::shared_ptr<char> bytes;
    std::uint32_t size = 0;
};

// The workers that read the documents the calling thread takes from the database: inflating
// them is most of the time of a long list's load. At most `kQueuedBytes` wait at a time.
class ListedStepsReaders {
public:
    explicit ListedStepsReaders(std::vector<ListedSteps>& results) : m_results(results)
    {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
        for (unsigned k = 0; k < count; ++k)
            m_workers.emplace_back([this] { Work(); });
    }
    ~ListedStepsReaders() { Finish(); }
    ListedStepsReaders(const ListedStepsReaders&) = delete;
    ListedStepsReaders& operator=(const ListedStepsReaders&) = delete;

    void Add(StoredBlob blob)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [this] { return m_queuedBytes < kQueuedBytes || m_queue.empty(); });
        m_queuedBytes += blob.size;
        m_queue.push_back(std::move(blob));
        lock.unlock();
        m_ready.notify_one();
    }

    void Finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ready.notify_all();
        for (std::thread& worker : m_workers)
            if (worker.joinable())
                worker.join();
    }

private:
    static constexpr std::size_t kQueuedBytes = std::size_t{64} << 20;

    void Work()
    {
        for (;;) {
            StoredBlob blob;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_queue.empty() || m_done; });
                if (m_queue.empty())
                    return;
                blob = std::move(m_queue.front());
                m_queue.pop_front();
                m_queuedBytes -= blob.size;
            }
            m_room.notify_one();
            ListedSteps& listed = m_results[blob.index];
            try {
                listed = ReadListedSteps(blob.bytes.get(), blob.size);
            } catch (...) {
                // Read again by the XML reader on the calling thread, which reports as it does.
                listed = ListedSteps{true, {}};
            }
        }
    }

    std::vector<ListedSteps>& m_results;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<StoredBlob> m_queue;
    std::size_t m_queuedBytes = 0;
    bool m_done = false;
    std::vector<std::thread> m_workers;
};

} // namespace

std::vector<wxString> MetaProject::GetUsedModulesShorthandle(int id)
{
    ShortHandles known;
    return GetUsedModulesShorthandle(id, known);
}

std::vector<wxString> MetaProject::GetUsedModulesShorthandle(int id, ShortHandles& known)
{
    return GetUsedModulesShorthandles({id}, known).front();
}

std::vector<std::vector<wxString>> MetaProject::GetUsedModulesShorthandles(const std::vector<int>& ids,
                                                                          ShortHandles& known)
{
    std::vector<ListedSteps> listed(ids.size());
    // A short list is read on the calling thread; a long one by workers while this thread takes
    // the next documents from the database.
    constexpr std::size_t kLongList = 32;
    if (ids.size() < kLongList) {
        ProjectDatabase::ReadTogether together;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            std::uint32_t size = 0;
            const std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(ids[k], size);
            listed[k] = ReadListedSteps(blob.get(), size);
        }
    } else {
        ListedStepsReaders readers(listed);
        // The documents are taken a run at a time, each run from one state of the file: locking
        // and checking the file for each document took more time than reading it, and between
        // runs other windows' saves get through.
        constexpr std::size_t kReadTogether = 64;
        std::optional<ProjectDatabase::ReadTogether> together;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (k % kReadTogether == 0) {
                together.reset();
                together.emplace();
            }
            StoredBlob blob;
            blob.index = k;
            blob.bytes = ProjectDatabase::GetMetaProjectData(ids[k], blob.size);
            readers.Add(std::move(blob));
        }
        together.reset();
        readers.Finish();
    }
    auto handle = [&known](const std::string& type) {
        auto found = known.find(type);
        if (found == known.end())
            found = known.emplace(type, wxString::FromUTF8(MasterDatabase::GetModuleDescription(type).shorthandle))
                        .first;
        return found->second;
    };
    std::vector<std::vector<wxString>> handles(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (listed[k].byReader) {
            const wxXmlDocument doc = GetStructureAsXml(ids[k]);
            if (!doc.IsOk() || !doc.GetRoot())
                continue;
            listed[k].types = ListedModuleTypes(XmlTree{doc.GetRoot()});
        }
        handles[k].reserve(listed[k].types.size());
        for (const std::string& type : listed[k].types)
            handles[k].push_back(handle(type));
    }
    return handles;
}

// Exchange document -------------------------------------------------------------------------

void MetaProject::SaveToXmlNodeForFile(wxXmlNode* parent, const Node* node)
{
    if (node->m_value)
        node->m_value->GetProjectData()->Save(parent);
    if (node->m_children[0])
        SaveToXmlNodeForFile(AppendElement(parent, "productwater"), node->m_children[0].get());
    if (node->m_children[1])
        SaveToXmlNodeForFile(AppendElement(parent, "wastewater"), node->m_children[1].get());
}

void MetaProject::SaveToXml(wxXmlNode* parent) const
{
    auto* meta = AppendElement(parent, "metaproject");
    meta->AddAttribute("id", wxString::Format("%d", m_pid));
    m_projectData->Save(meta);
    auto* structure = AppendElement(meta, "structure");
    if (FirstNode())
        SaveToXmlNodeForFile(structure, FirstNode());
}

namespace {

// Writes the elements a save appends to a holder, each on its own line at `depth`, and lets the
// holder free them again: one step's tree at a time.
template <typename Save>
bool WriteSaved(std::size_t depth, std::string& text, Save&& save)
{
    wxXmlNode holder(wxXML_ELEMENT_NODE, "holder");
    {
        // The tree is written at once and dropped: the details go straight from the data into
        // the text. Where writing fails, the document's own writer saves the project afresh.
        xmltext::DeferredWriting deferred;
        save(&holder);
    }
    for (const wxXmlNode* child = holder.GetChildren(); child; child = child->GetNext()) {
        xmltext::AppendLineAtDepth(depth, text);
        if (!xmltext::AppendSubtree(*child, depth, text))
            return false;
    }
    return true;
}

// Writes an element without attributes whose children `writeChildren` writes at the next depth,
// as "<name/>" when it writes none.
template <typename WriteChildren>
bool WriteContainer(const char* name, std::size_t depth, std::string& text, WriteChildren&& writeChildren)
{
    xmltext::AppendLineAtDepth(depth, text);
    const std::size_t start = text.size();
    text += '<';
    text += name;
    text += '>';
    const std::size_t open = text.size();
    if (!writeChildren(depth + 1))
        return false;
    if (text.size() == open) {
        text.resize(start);
        text += '<';
        text += name;
        text += "/>";
        return true;
    }
    xmltext::AppendLineAtDepth(depth, text);
    text += "</";
    text += name;
    text += '>';
    return true;
}

} // namespace

bool MetaProject::WriteStepsText(const Node* node, std::size_t depth, const StepText& step, std::string& text)
{
    // As SaveToXmlNodeForFile: the step's own elements, then its product and waste water lines.
    if (node->m_value) {
        const std::optional<std::string> own = step();
        if (!own)
            return false;
        text += *own;
    }
    for (int line = 0; line < 2; ++line) {
        const Node* child = node->m_children[line].get();
        if (child && !WriteContainer(line == 0 ? "productwater" : "wastewater", depth, text,
                                     [&](std::size_t inner) { return WriteStepsText(child, inner, step, text); }))
            return false;
    }
    return true;
}

bool MetaProject::WriteXmlText(std::string& text, const std::function<void()>& beforeStep) const
{
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zuvuvuz2>";
    xmltext::AppendLineAtDepth(1, text);
    // The identifier's text goes through the same escaping as every other attribute.
    {
        wxXmlNode meta(wxXML_ELEMENT_NODE, "metaproject");
        meta.AddAttribute("id", wxString::Format("%d", m_pid));
        std::string start;
        if (!xmltext::AppendSubtree(meta, 1, start) || start.size() < 2)
            return false;
        start.erase(start.size() - 2); // "/>" of the element without children
        text += start;
        text += '>';
    }
    if (!WriteSaved(2, text, [&](wxXmlNode* holder) { m_projectData->Save(holder); }))
        return false;
    // Each step's elements only read that step's data: they are written a few at a time on
    // helper threads and put into the text in document order as each is done.
    std::vector<std::pair<const ProjectData*, std::size_t>> order;
    const std::function<void(const Node*, std::size_t)> collect = [&](const Node* node, std::size_t depth) {
        if (node->m_value)
            order.emplace_back(node->m_value->GetProjectData(), depth);
        for (const auto& child : node->m_children)
            if (child)
                collect(child.get(), depth + 1);
    };
    if (FirstNode())
        collect(FirstNode(), 3);
    helperthreads::Ordered<std::optional<std::string>> steps(order.size(), [&order](std::size_t i) {
        std::string own;
        if (!WriteSaved(order[i].second, own, [&](wxXmlNode* holder) { order[i].first->Save(holder); }))
            return std::optional<std::string>();
        return std::optional<std::string>(std::move(own));
    });
    if (!WriteContainer("structure", 2, text, [&](std::size_t inner) {
            bool reserved = false;
            return !FirstNode() || WriteStepsText(FirstNode(), inner, [&steps, &text, &reserved, &beforeStep] {
                       // Every element open now holds this step: none of it is taken back.
                       if (beforeStep)
                           beforeStep();
                       std::optional<std::string> own = steps.Take();
                       // The steps are most of the text. Room for twice what the first one
                       // suggests is taken at once: what is never written is never touched,
                       // while a text grown by doubling holds the old and the new copy at once.
                       if (own && !reserved)
                           text.reserve(text.size() + 2 * own->size() * steps.Size() + 65536);
                       reserved = true;
                       return own;
                   }, text);
        }))
        return false;
    xmltext::AppendLineAtDepth(1, text);
    text += "</metaproject>\n</zuvuvuz2>\n";
    return true;
}

std::string MetaProject::SaveToXmlText() const
{
    std::string text;
    if (WriteXmlText(text))
        return text;
    return DocumentText(SaveToXmlDocument());
}

std::string MetaProject::SaveToXmlText(const TextWritten& written) const
{
    std::string text;
    std::size_t handed = 0;
    const auto handOn = [&] {
        if (text.size() > handed)
            written(std::string_view(text).substr(handed));
        handed = text.size();
    };
    if (WriteXmlText(text, handOn)) {
        handOn();
        return text;
    }
    // The document's writer writes what the project's writer wrote the same way; only from where
    // that one failed can the text differ. Should what was handed on not begin it, the text
    // cannot be completed.
    std::string whole = DocumentText(SaveToXmlDocument());
    if (whole.size() < handed || whole.compare(0, handed, text, 0, handed) != 0)
        throw std::runtime_error("The exchange text of the project cannot be completed as it was begun.");
    text.clear();
    if (whole.size() > handed)
        written(std::string_view(whole).substr(handed));
    return whole;
}

wxXmlDocument MetaProject::SaveToXmlDocument() const
{
    wxXmlDocument doc;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz2");
    doc.SetRoot(root);
    SaveToXml(root);
    return doc;
}

bool MetaProject::SaveToFile(const wxString& path, wxString* reason) const
{
    const std::string bytes = SaveToXmlText();
    // Renamed over the target only when complete: an export that fails keeps the earlier file.
    ReplacingFile file(path);
    if (file.IsOk()) {
        wxZipOutputStream zip(file.GetStream(), -1, wxConvUTF8);
        zip.PutNextEntry("project.dat", wxDateTime::Now());
        zip.Write(bytes.data(), bytes.size());
        zip.SetComment(GetLongProjectTitle());
        const wxString sum =
            ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksumOfBytes(bytes.data(),
                                                                                                       bytes.size());
        zip.PutNextEntry("checksum.dat", wxDateTime::Now());
        const wxScopedCharBuffer text = sum.utf8_str();
        zip.Write(text.data(), text.length());
        // A file that cannot be completed is reported, not passed off as an export.
        if (!zip.Close())
            file.Fail(EIO);
    }
    if (file.Commit())
        return true;
    if (reason)
        *reason = file.GetReason();
    return false;
}

bool MetaProject::LoadFromFile(const wxString& path, int index, wxString& message)
{
    const wxString checksumName = index < 1 ? wxString("checksum.dat") : wxString::Format("checksum%d.dat", index);
    const wxString projectName = index < 1 ? wxString("project.dat") : wxString::Format("project%d.dat", index);
    wxLogNull quiet;
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString bound;
    bool read = false;
    try {
        wxFFileInputStream file(path, "rb");
        // Only the two entries asked for are unpacked, each within the entry bound.
        read = file.IsOk() && bounded_input::ReadArchive(
                                  file, [&](const wxString& name) { return name == checksumName || name == projectName; },
                                  entries, bound);
    } catch (const std::bad_alloc&) {
        bound = _("Out of memory.");
    }
    if (!bound.empty()) {
        message = wxString(_("Invalid data in Zuvuvuz Exchange File")) + " " + bound;
        return false;
    }
    const bounded_input::ArchiveEntry* sumEntry = nullptr;
    const bounded_input::ArchiveEntry* projectEntry = nullptr;
    for (const auto& entry : entries) {
        if (entry.name == checksumName && !sumEntry)
            sumEntry = &entry;
        else if (entry.name == projectName && !projectEntry)
            projectEntry = &entry;
    }
    if (!read || !sumEntry) {
        message = _("No checksum data found in Zuvuvuz Exchange File");
        return false;
    }
    const wxString stored = bounded_input::ChecksumWord(sumEntry->bytes.data(), sumEntry->bytes.size());
    if (!projectEntry) {
        message = _("No project data found in Zuvuvuz Exchange File");
        return false;
    }
    const wxString sum = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)
                             ->CalculateChecksumOfBytes(projectEntry->bytes.data(), projectEntry->bytes.size());
    if (!projectEntry->complete || sum != stored) {
        message = _("Checksum error in Zuvuvuz Exchange File");
        return false;
    }
    bool unreadable = false;
    const auto [ok, text] = LoadFromXmlText(projectEntry->bytes, unreadable);
    message = unreadable ? wxString(_("Invalid XML format in Zuvuvuz Exchange File")) + (text.empty() ? "" : " " + text)
                         : text;
    return ok;
}

namespace {

// The data of a step's element once the step holds it: released when the document is consumed,
// so that the document and the project it becomes are not both held in full.
void ReleaseContent(wxXmlNode* element, bool release)
{
    if (!release || !element)
        return;
    while (wxXmlNode* child = element->GetChildren()) {
        element->RemoveChild(child);
        delete child;
    }
}

} // namespace

bool MetaProject::ImportFromZuvuvuz1Vxf(wxXmlNode* root, bool consume)
{
    try {
        wxXmlNode* project = FirstElement(root);
        if (!project)
            return false;
        bool hasId = false;
        m_pid = IdAttribute(project, &hasId);
        const bool loaded = m_projectData->Load(project);
        Handle step = CreateProject(project);
        step->SetProjectId(0);
        InsertProductWaterProject(std::move(step));
        ReleaseContent(project, consume);
        return hasId && loaded;
    } catch (const std::exception&) {
        return false;
    }
}

bool MetaProject::ImportFromZuvuvuz2Vxf(wxXmlNode* metaprojectElement, bool consume)
{
    bool hasId = false;
    m_pid = IdAttribute(metaprojectElement, &hasId);
    const bool loaded = m_projectData->Load(FirstElement(metaprojectElement));
    LoadProjectDataFromXml(NextElement(FirstElement(metaprojectElement)), consume);
    return hasId && loaded;
}

void MetaProject::LoadProjectDataFromXml(wxXmlNode* structure, bool consume)
{
    wxXmlNode* first = FirstElement(structure);
    if (!first)
        return;
    if (CountStructureSteps(structure, true) > kMaxSteps)
        throw ZuvuvuzException(TooManyStepsMessage());
    auto make = [this, consume](wxXmlNode* element) {
        if (!element)
            throw ZuvuvuzException(_("Invalid data in Zuvuvuz Exchange File"));
        const auto prebuilt = m_prebuilt.find(element);
        if (prebuilt != m_prebuilt.end()) {
            Handle step = std::move(prebuilt->second);
            m_prebuilt.erase(prebuilt);
            return step;
        }
        Handle step = CreateProject(element);
        // Ids of another database mean nothing here: the steps get new ids when saved.
        step->SetProjectId(0);
        step->GetProjectData()->SetProjectId(0);
        // The element itself stays: the successors' elements follow it.
        ReleaseContent(element, consume);
        return step;
    };
    InsertProductWaterProject(make(first));
    unsigned depth = 0;
    for (wxXmlNode* n = NextElement(first); n && depth < static_cast<unsigned>(kMaxDepth);) {
        if (n->GetName() != "productwater" && n->GetName() != "wastewater") {
            n = NextElement(n);
            continue;
        }
        wxXmlNode* child = FirstElement(n);
        if (n->GetName() == "productwater") {
            InsertProductWaterProject(make(child));
            wxXmlNode* sibling = NextElement(n);
            if (sibling && sibling->GetName() == "wastewater")
                InsertWasteWaterProject(make(FirstElement(sibling)), depth);
        } else {
            InsertWasteWaterProject(make(child), depth);
        }
        ++depth;
        // The successors of the nested step follow it as siblings inside n.
        n = child;
    }
}

std::pair<bool, wxString> MetaProject::LoadFromXmlDocument(const wxXmlDocument& document)
{
    return ReadXmlDocument(document, Reading::Whole);
}

std::pair<bool, wxString> MetaProject::LoadFromXmlDocument(wxXmlDocument&& document)
{
    return ReadXmlDocument(document, Reading::Consuming);
}

namespace {

// Compared character by character: comparing with the narrow name would convert it through the
// locale at every element the reader builds.
bool IsNamed(const wxXmlNode* node, const char* name)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE && asciitext::Equals(node->GetName(), name);
}

// Whether an element read whole is a step of the exchange form: the first element of the
// structure, or of a product-water or waste-water element inside the structure's chain of them.
// A step this misses is built from the document where the steps are placed; one it takes that
// is not placed is dropped.
bool IsStepElement(const wxXmlNode& element)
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

// Whether a step's child of that name is a module group the reader may keep as its text: a name
// the step's own reading takes for anything else ("details", "liquids", "runs", and the module type
// is looked for in groups whose lowered name is "details") stays built, and so does a name the
// locale's lowering could make "details".
bool IsCutModuleGroup(const char* name)
{
    if (std::strcmp(name, "liquids") == 0 || std::strcmp(name, "runs") == 0)
        return false;
    std::string lowered;
    for (const char* c = name; *c; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80)
            return false;
        lowered += *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c;
    }
    return lowered != "details";
}

// Whether the step element still holds a module group as nodes.
bool HoldsModuleGroupNodes(const wxXmlNode& element)
{
    for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != "details" && child->GetName() != "liquids" &&
            child->GetName() != "runs")
            return true;
    return false;
}

bool IsProjectDocument(const wxXmlNode* root)
{
    const wxString name = root ? root->GetName() : wxString();
    return name == "ionara" || name == "zuvuvuz" || name == "zuvuvuz2" || name == "zuvuvuz-online";
}

} // namespace

std::pair<bool, wxString> MetaProject::LoadFromXmlText(const char* data, std::size_t size, bool& unreadable)
{
    return LoadFromXmlText(data, size, unreadable, TextRead());
}

void MetaProject::TakeContent(MetaProject&& other)
{
    if (&other == this)
        return;
    m_prebuilt.clear();
    m_stepView.reset();
    m_tree = std::move(other.m_tree);
    m_projectData = std::move(other.m_projectData);
    m_deletedProjectIds = std::move(other.m_deletedProjectIds);
    m_pid = other.m_pid;
    m_isChanged = other.m_isChanged;
    other.m_tree.m_root = std::make_unique<Node>();
    other.m_stepView.reset();
    other.m_pid = 0;
    other.m_storedStamp.reset();
    other.m_isChanged = false;
}

void MetaProject::RestoreCutGroups(wxXmlNode& element, std::vector<CutGroup>& groups)
{
    // Each goes back behind the child it followed; several that followed the same one keep
    // their order.
    const wxXmlNode* previousAfter = nullptr;
    wxXmlNode* previous = nullptr;
    for (CutGroup& group : groups) {
        wxXmlDocument document;
        wxString problem;
        // The text is a part of a document read within the bounds, which reads alone as it did there.
        if (!bounded_input::LoadXml(document, group.text.data(), group.text.size(), problem))
            continue;
        wxXmlNode* node = document.DetachRoot();
        element.InsertChildAfter(node, previous && group.after == previousAfter ? previous : group.after);
        previousAfter = group.after;
        previous = node;
    }
    groups.clear();
}

bool MetaProject::LoadWrittenText(const char* data, std::size_t size, const std::string* text,
                                  const TextRead& onRead, std::pair<bool, wxString>& result)
{
    // Only a project without steps is read so: the read one takes this one's place whole.
    static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (!IsEmpty() || std::string_view(data, size).substr(0, kDeclaration.size()) != kDeclaration)
        return false;
    try {
        // The caller's text is read where it is (the reading ends before the call does); only
        // bytes of no string are copied into one.
        const std::shared_ptr<const std::string> shared =
            text ? std::shared_ptr<const std::string>(std::shared_ptr<const std::string>(), text)
                 : std::make_shared<const std::string>(data, size);
        const std::unique_ptr<wxXmlDocument> document = xmltext::ReadWrittenDocument(shared);
        wxXmlNode* root = document ? document->GetRoot() : nullptr;
        wxString problem;
        // Every number is checked before any step is built, as the XML reader's reading does.
        if (!IsProjectDocument(root) || !bounded_input::CheckDetailValues(root, problem))
            return false;
        MetaProject read(m_paths, m_logger, *m_moduleInformation, *m_allocator);
        read.m_projectData = std::make_unique<GeneralProjectData>(*m_projectData);
        read.m_pid = m_pid;
        read.m_isChanged = m_isChanged;
        read.m_deletedProjectIds = m_deletedProjectIds;
        // The steps are built as the XML reader's reading builds them when their element is read
        // whole, in the order of the document (no step element lies inside another).
        std::vector<wxXmlNode*> pending{root};
        while (!pending.empty()) {
            wxXmlNode* node = pending.back();
            pending.pop_back();
            if (node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (read.m_prebuilt.size() < static_cast<std::size_t>(kMaxSteps) && IsStepElement(*node)) {
                Handle step;
                try {
                    step = read.CreateStep(node, true);
                } catch (const std::bad_alloc&) {
                    throw;
                } catch (...) {
                    // Left in the document: built again where the steps are placed, and refused there.
                }
                if (step) {
                    step->SetProjectId(0);
                    step->GetProjectData()->SetProjectId(0);
                    read.m_prebuilt.emplace(node, std::move(step));
                    ReleaseContent(node, true);
                    continue;
                }
            }
            const std::size_t before = pending.size();
            for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
                pending.push_back(child);
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(before), pending.end());
        }
        std::pair<bool, wxString> built = read.ReadXmlDocument(*document, Reading::Consuming);
        read.m_prebuilt.clear();
        if (!built.first)
            return false;
        TakeContent(std::move(read));
        if (onRead)
            onRead(*document, wxString(), wxString());
        result = std::move(built);
        return true;
    } catch (const std::bad_alloc&) {
        // Read again by the XML reader, which tells it.
        return false;
    }
}

std::pair<bool, wxString> MetaProject::LoadFromXmlText(const char* data, std::size_t size, bool& unreadable,
                                                       const TextRead& onRead)
{
    return ReadXmlText(data, size, nullptr, unreadable, onRead);
}

std::pair<bool, wxString> MetaProject::LoadFromXmlText(const std::string& text, bool& unreadable,
                                                       const TextRead& onRead)
{
    return ReadXmlText(text.data(), text.size(), &text, unreadable, onRead);
}

std::pair<bool, wxString> MetaProject::ReadXmlText(const char* data, std::size_t size, const std::string* text,
                                                   bool& unreadable, const TextRead& onRead)
{
    unreadable = false;
    if (std::pair<bool, wxString> written; LoadWrittenText(data, size, text, onRead, written))
        return written;
    m_prebuilt.clear();
    m_cutGroups.clear();
    const bounded_input::ElementRead build = [this](wxXmlNode& element, bool numbersHold) {
        std::vector<CutGroup> groups;
        if (const auto cut = m_cutGroups.find(&element); cut != m_cutGroups.end()) {
            groups = std::move(cut->second);
            m_cutGroups.erase(cut);
        }
        // A step is built only while every number read so far holds, as a whole document's
        // numbers are checked before any of its steps is built; and no more steps than a
        // project takes.
        if (!numbersHold || m_prebuilt.size() >= static_cast<std::size_t>(kMaxSteps) || !IsStepElement(element)) {
            RestoreCutGroups(element, groups);
            return;
        }
        // With a module group left as nodes, the groups keep their order only as nodes.
        if (!groups.empty() && HoldsModuleGroupNodes(element))
            RestoreCutGroups(element, groups);
        Handle step;
        try {
            step = CreateStep(&element, true);
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            // Left in the document: built again where the steps are placed, and refused there.
            RestoreCutGroups(element, groups);
            return;
        }
        // Ids of another database mean nothing here: the steps get new ids when saved.
        step->SetProjectId(0);
        step->GetProjectData()->SetProjectId(0);
        // The step read its other groups from the element; its module groups are these texts.
        for (CutGroup& group : groups)
            step->GetProjectData()->AddModuleGroupText(std::move(group.text));
        m_prebuilt.emplace(&element, std::move(step));
        ReleaseContent(&element, true);
    };
    // Steps that keep their module groups as text take them as the reader cut them out of the
    // document, without nodes.
    bounded_input::KeepAsText asText;
    bounded_input::TextKept kept;
    if (m_allocator->KeepsModuleGroupsAsText()) {
        asText = [](const wxXmlNode& parent, const char* name) {
            return IsCutModuleGroup(name) && IsStepElement(parent);
        };
        kept = [this](wxXmlNode& parent, wxXmlNode* after, std::string&& text) {
            m_cutGroups[&parent].push_back({after, std::move(text)});
        };
    }
    std::pair<bool, wxString> result;
    try {
        wxXmlDocument document;
        wxString problem, invalidDetail;
        const bool parsed = bounded_input::LoadXml(document, data, size, problem, build, invalidDetail, asText, kept);
        m_cutGroups.clear();
        if (onRead)
            onRead(document, problem, invalidDetail);
        if (!parsed) {
            unreadable = true;
            result = {false, problem};
        } else if (!invalidDetail.empty() && IsProjectDocument(document.GetRoot())) {
            result = {false, wxString(_("Invalid data in Zuvuvuz Exchange File")) + "\n" + invalidDetail};
        } else {
            result = ReadXmlDocument(document, Reading::Consuming);
        }
    } catch (...) {
        m_prebuilt.clear();
        m_cutGroups.clear();
        throw;
    }
    m_prebuilt.clear();
    return result;
}

std::pair<bool, wxString> MetaProject::LoadGeneralDataFromXmlDocument(const wxXmlDocument& document)
{
    return ReadXmlDocument(document, Reading::GeneralData);
}

std::pair<bool, wxString> MetaProject::ReadXmlDocument(const wxXmlDocument& document, Reading reading)
{
    wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    const wxString name = root ? root->GetName() : wxString();
    if (!IsProjectDocument(root))
        return {false, _("Invalid document type in Zuvuvuz Exchange File")};
    if (name == "ionara" || name == "zuvuvuz")
        m_projectData->SetState("U");
    // Numbers are checked before anything is built: a detail that holds no real number would
    // otherwise become 0 and be calculated with.
    wxString problem;
    if (!bounded_input::CheckDetailValues(root, problem))
        return {false, wxString(_("Invalid data in Zuvuvuz Exchange File")) + "\n" + problem};
    bool ok = false;
    try {
        wxXmlNode* first = FirstElement(root);
        const bool combined = first && first->GetName() == "metaproject";
        if (reading == Reading::GeneralData) {
            // The general data of a combined project is its first group; a single project's
            // are the details of its one step.
            bool hasId = false;
            m_pid = first ? IdAttribute(first, &hasId) : 0;
            ok = first && m_projectData->Load(combined ? FirstElement(first) : first) && hasId;
        } else if (combined) {
            ok = ImportFromZuvuvuz2Vxf(first, reading == Reading::Consuming);
        } else {
            ok = ImportFromZuvuvuz1Vxf(root, reading == Reading::Consuming);
        }
        // A step whose inputs disagree beyond what its pages make agree is not taken: it would be
        // stored and designed on two sets at once.
        if (ok && reading != Reading::GeneralData)
            Walk([&](Node& node) {
                if (node.m_value && problem.empty())
                    problem = wxString::FromUTF8(node.m_value->ImportRefusal());
            });
        ok = ok && problem.empty();
    } catch (const ZuvuvuzException& e) {
        problem = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        problem = _("Out of memory.");
    } catch (const std::exception& e) {
        problem = wxString::FromUTF8(e.what());
    }
    if (!ok)
        return {false, wxString(_("Invalid data in Zuvuvuz Exchange File")) + (problem.empty() ? "" : "\n" + problem)};
    return {true, wxString()};
}

// Report inputs -----------------------------------------------------------------------------

wxXmlNode* MetaProject::GetGeneralDataXMLNode() const
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz");
    m_projectData->Save(element);
    return element;
}

std::vector<std::pair<wxXmlNode*, wxString>> MetaProject::GetProjectDataXMLNodes() const
{
    // Owned here until every step is written: a step whose document cannot be made leaves no
    // element of the steps before it behind.
    std::vector<std::pair<std::unique_ptr<wxXmlNode>, wxString>> owned;
    const wxString system = m_projectData->GetUnitSystem();
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        node.m_value->ChangePrintoutUnitSystem(system);
        auto element = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
        // A report reads no comparison runs: they stay out of its input.
        node.m_value->GetProjectData()->Save(element.get(), false);
        // A step's own title is its name in the plant; its report names the combined project
        // by the project's number and title, which only the general data holds.
        auto* general = new wxXmlNode(wxXML_ELEMENT_NODE, "general");
        element->AddChild(general);
        m_projectData->Save(general);
        owned.emplace_back(std::move(element), wxString::FromUTF8(node.m_value->GetModuleType()));
    });
    std::vector<std::pair<wxXmlNode*, wxString>> nodes;
    nodes.reserve(owned.size());
    for (auto& [element, type] : owned)
        nodes.emplace_back(element.release(), type);
    return nodes;
}

std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> MetaProject::GetGraphicConfigTypes() const
{
    std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> list;
    Walk([&](Node& node) {
        if (node.m_value)
            list.push_back(node.m_value->GetGraphicConfigTypes());
    });
    return list;
}

std::string MetaProject::GetCompanyLogoPath() const
{
    std::string path;
    ProjectDatabase::GetUserParameter("/Licensee/CompanyLogo", path, std::string());
    return path;
}

wxString MetaProject::GetDecimalSeparatorType() const
{
    const wxString language = GetPrintoutLanguage();
    wxLocaleIdent ident = wxLocaleIdent::FromTag(language);
    wxString separator;
    if (!language.empty() && !ident.IsEmpty())
        separator = wxUILocale::FromTag(language).GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    else
        separator = wxUILocale::GetCurrent().GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    return separator.empty() || separator == "." ? "point" : "comma";
}

wxString MetaProject::GetProgramVersionInfo() const
{
    return wxString::Format("B%d-MD%d", m_moduleInformation->GetModuleVersion("BASE"),
                            MasterDatabase::GetMasterVersion());
}

wxString MetaProject::CreatePDFAuthorString() const
{
    std::string name;
    std::string location;
    ProjectDatabase::GetUserParameter("/Licensee/Name", name, std::string());
    ProjectDatabase::GetUserParameter("/Licensee/Location", location, std::string());
    wxString author;
    for (const std::string& part : {name, location}) {
        if (part.empty())
            continue;
        if (!author.empty())
            author += ", ";
        author += wxString::FromUTF8(part.c_str(), part.size());
    }
    return author;
}

std::unique_ptr<IMessageBuilder> MetaProject::MakeMessageBuilder() const
{
    return std::make_unique<MessageBuilder>(
        [](const std::string& mtype, const std::string& process, const std::string& resin, const std::string& regid,
           const std::string& name) { return MasterDatabase::GetSetting(mtype, process, resin, regid, name); },
        [](const std::string& quantity, const std::string& system, double value) {
            return UnitSystemManager::FromISO(quantity, system, value);
        },
        // The report writes UTF-8: the unit text goes through as the unit table holds it.
        [](const std::string& quantity, const std::string& system, bool flag) {
            return UnitSystemManager::GetUnit(quantity, system, flag);
        });
}

ZuvuvuzReportConfig::FontInfo GetLocaleFontInfo(const wxString& language)
{
    const std::string lcid = language.empty() ? std::string("en_GB") : language.utf8_string();
    auto rows = MasterDatabase::GetLocales(lcid);
    if (rows.empty())
        rows = MasterDatabase::GetLocales("en_GB");
    if (rows.empty() || rows.front().printable != "Y")
        return {};
    return {wxString::FromUTF8(rows.front().fonttype), wxString::FromUTF8(rows.front().fontfamily)};
}

std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> MetaProject::GetGraphicInfos() const
{
    std::map<wxString, std::vector<SvgGraphicInfo<ArchiveLoadPolicy>>> infos;
    const std::string unitSystem = GetUnitSystem().utf8_string();
    // The drawings of the report read in the printout's language, as its text does.
    const wxUniChar mark = GetDecimalSeparatorType() == "comma" ? ',' : '.';
    const wxString dataPath = wxString::FromUTF8(m_paths.GetDataPath());
    Walk([&](Node& node) {
        if (!node.m_value)
            return;
        Project& project = *node.m_value;
        const auto types = project.GetGraphicConfigTypes();
        if (types.empty())
            return;
        auto& list = infos[project.GetProjectData()->GetProjectUuid()];
        for (const auto& [type, ids] : types) {
            const auto records = MasterDatabase::GetGraphicInfo(project.GetModuleType(), type, ids);
            list.push_back(FromDbGraphicInfo(
                records, &project, dataPath,
                [](std::string id) { return MasterDatabase::GetDetailValueReplacement(id); }, unitSystem));
            list.back().decimalMark = mark;
        }
    });
    return infos;
}

ProjectDataToXmlConverter::Input MetaProject::CreateXmlConverterConfig() const
{
    ProjectDataToXmlConverter::Input input;
    // The trees are handed over only when everything is built; until then they are ours.
    std::unique_ptr<wxXmlNode> general;
    std::vector<std::unique_ptr<wxXmlNode>> steps;
    try {
        input.unitSystem = GetUnitSystem();
        input.decimalSeparator = GetDecimalSeparatorType();
        input.styleSheetFolder = wxString::FromUTF8(m_paths.GetXsltPath());
        general.reset(GetGeneralDataXMLNode());
        for (auto& [element, moduleType] : GetProjectDataXMLNodes()) {
            steps.emplace_back(element);
            input.projects.push_back({element, moduleType});
        }
        input.graphicConfigTypes = GetGraphicConfigTypes();
    } catch (...) {
        input.projects.clear();
        throw;
    }
    input.generalData = general.release();
    for (auto& step : steps)
        step.release();
    return input;
}

ZuvuvuzReportConfig MetaProject::GetPrintConfig() const
{
    ZuvuvuzReportConfig config;
    config.unitSystem = GetUnitSystem();
    config.author = CreatePDFAuthorString();
    config.longTitle = GetLongProjectTitle();
    config.shortTitle = GetProjectSubtitle();
    config.versionInfo = GetProgramVersionInfo();
    config.projectNumber = GetText("project/prj.no");
    config.projectTitle = GetProjectTitle();
    config.projectAgent = GetAgent();
    config.companyLogo = wxString::FromUTF8(GetCompanyLogoPath());
    config.language = GetPrintoutLanguage();
    config.resourcePath = wxString::FromUTF8(m_paths.GetXsltPath());
    config.fontPath = wxString::FromUTF8(m_paths.GetFontPath());
    config.graphicsFolder = wxString::FromUTF8(m_paths.GetDataPath());
    config.font = GetLocaleFontInfo(GetPrintoutLanguage());
    config.diagramFactory = std::make_unique<ZuvuvuzReportDiagramFactory>();
    config.messageBuilder = MakeMessageBuilder();
    return config;
}
