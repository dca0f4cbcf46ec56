#include <vnbase/project/MetaProject.h>

#include <cstdlib>

#include <vnbase/messaging/DatabaseMessages.h>

#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vndb/DatabaseFailure.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>
#include <vnproject/BoundedInput.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string_view>
#include <optional>
#include <thread>
#include <vector>
#include <vnproject/DetailData.h>
#include <vnproject/DetailReplaceMapping.h>

#include <memory>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/XmlTagScanner.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/zstream.h>

#include "MetaProjectInternal.h"

using namespace metaproject_internal;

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

namespace {

// The structure element of the stored document `id` as the root of a document of its own;
// `documentRead` tells a document that holds no structure element from one that cannot be read.
wxXmlDocument ReadStoredStructure(int id, const LoggerRef& logger, bool& documentRead)
{
    documentRead = false;
    wxXmlDocument structure;
    std::string plain;
    if (!ReadStoredText(id, logger, plain))
        return structure;
    // The structure holds only the steps' ids and module types and ends the document: it is read
    // from there, the general data before it (of any size) is not parsed.
    const std::string_view tail = StructureAtTheEnd(plain);
    wxString problem;
    if (!tail.empty() && bounded_input::LoadXml(structure, tail.data(), tail.size(), problem)) {
        documentRead = true;
        return structure;
    }
    // A document not laid out as the program writes it: read whole, the general details not built.
    wxXmlDocument whole = ReadStoredDocument(id, logger, [](const wxXmlNode& parent, const char*) {
        const wxXmlNode* above = parent.GetParent();
        return !(parent.GetName() == "details" && above && above->GetName() == "metaproject");
    });
    documentRead = whole.IsOk() && whole.GetRoot();
    if (wxXmlNode* found = MetaProject::GetProjectStructureNode(whole)) {
        found->GetParent()->RemoveChild(found);
        structure.SetRoot(found);
    }
    return structure;
}

} // namespace

wxXmlDocument MetaProject::GetStructureAsXml(int id, const LoggerRef& logger)
{
    bool documentRead = false;
    return ReadStoredStructure(id, logger, documentRead);
}

wxXmlNode* MetaProject::GetProjectStructureNode(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.IsOk() ? document.GetRoot() : nullptr;
    wxXmlNode* meta = FirstElement(root);
    wxXmlNode* details = FirstElement(meta);
    return details ? NextElement(details) : nullptr;
}

bool MetaProject::LoadGeneralDataFromXml(const wxXmlNode* element)
{
    return m_projectData->Load(element);
}

bool MetaProject::Load(int id, const wxXmlNode* metaprojectElement)
{
    const bool loaded = LoadGeneralDataFromXml(FirstElement(metaprojectElement));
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
    const std::vector<PlannedStep> planned = PlanStructureSteps(first);
    // Every step is made first, so that helpers can load the stored documents straight into the
    // steps' trees while the steps before them are being finished here; only the steps that load
    // are read ahead, in the order they load.
    // A step that cannot be made (its module is not installed) ends the load there: the steps
    // before it are loaded and kept, as when each step is made only after the one before.
    std::vector<Handle> made;
    made.reserve(planned.size());
    std::vector<int> ids;
    std::vector<ProjectData*> trees;
    std::exception_ptr failure;
    for (const PlannedStep& step : planned) {
        try {
            made.push_back(AllocateProject(StepModuleType(step.element)));
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        const int id = IdAttribute(step.element);
        if (made.back() && id > 0) {
            made.back()->SetProjectId(id);
            made.back()->GetProjectData()->SetProjectId(id);
            ids.push_back(id);
            trees.push_back(made.back()->GetProjectData());
        }
    }
    {
        const ProjectData::ReadAhead documents(ids, trees);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Handle project = std::move(made[i]);
            if (project)
                LoadStep(*project, planned[i].element, IdAttribute(planned[i].element));
            if (planned[i].waste)
                InsertWasteWaterProject(std::move(project), planned[i].depth);
            else
                InsertProductWaterProject(std::move(project));
        }
    }
    if (failure)
        std::rethrow_exception(failure);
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
    // Every round makes the title longer and only so many titles are stored: the walk ends.
    for (;;) {
        const wxString title = GetProjectTitle();
        if (!ProjectDatabase::MetaProjectExists(GetProjectNo().utf8_string(), title.utf8_string(), m_pid))
            return;
        SetText("project/prj.title", title + " (" + _("Copy") + ")");
    }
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
    // The blob holds one zero byte after the stored bytes. A document not stored or too large
    // names no steps; the reader on the calling thread finds that too and logs it.
    listed.byReader = true;
    if (!blob || size <= 1)
        return listed;
    std::string plain;
    bounded_input::InflateAtMost(blob, size - 1, bounded_input::kMaxEntryBytes, plain);
    if (plain.size() >= bounded_input::kMaxEntryBytes)
        return listed;
    listed.byReader = false;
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
            bool documentRead = false;
            const wxXmlDocument doc = ReadStoredStructure(ids[k], LoggerRef(), documentRead);
            // The list shows the project without its modules; for a document that cannot be
            // read the log says which one it is (one without steps' structure names none).
            if (!documentRead)
                wxLogError("%s", wxString::Format("Project format invalid. Project id: %d", ids[k]));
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
