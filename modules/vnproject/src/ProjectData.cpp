#include <vnproject/ProjectData.h>

#include <wx/base64.h>

#include <vnproject/BoundedInput.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/HelperThreads.h>

#include "Identifiers.h"
#include "groups/GroupXml.h"
#include <vnproject/XmlText.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <wx/zstream.h>

#include <exception>
#include <optional>
#include <typeinfo>

namespace
{

wxXmlDocument* NewDocument()
{
    auto* doc = new wxXmlDocument();
    doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    return doc;
}

// An output stream appending to a byte vector.
class VectorOutputStream : public wxOutputStream
{
public:
    explicit VectorOutputStream(std::vector<char>& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const char* p = static_cast<const char*>(buffer);
        m_bytes.insert(m_bytes.end(), p, p + size);
        return size;
    }

private:
    std::vector<char>& m_bytes;
};

wxString IsoDateTime(const wxDateTime& d)
{
    if (!d.IsValid())
        return wxString();
    return d.FormatISODate() + " " + d.FormatISOTime();
}

ProjectData::StoreBatch*& CurrentStoreBatch()
{
    static thread_local ProjectData::StoreBatch* batch = nullptr;
    return batch;
}

ProjectData::ReadAhead*& CurrentReadAhead()
{
    static thread_local ProjectData::ReadAhead* reader = nullptr;
    return reader;
}

} // namespace

struct ProjectData::StoreBatch::Pending
{
    const ProjectData* data;
    DBObjects::ProjectInfo info;
};

ProjectData::StoreBatch::StoreBatch() : m_outer(CurrentStoreBatch())
{
    CurrentStoreBatch() = this;
}

ProjectData::StoreBatch::~StoreBatch()
{
    CurrentStoreBatch() = m_outer;
}

void ProjectData::StoreBatch::Store()
{
    const std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    // Making a document only reads its project; the database is this thread's.
    helperthreads::Ordered<std::vector<char>> documents(
        pending.size(), [&pending](std::size_t i) { return pending[i].data->BuildCompressedDocument(); });
    DatabaseAccess& db = DatabaseAccess::Get();
    for (const Pending& project : pending)
    {
        const std::vector<char> bytes = documents.Take();
        db.StoreProject(project.info, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
}

// The stored rows are read here, on the thread whose database it is; unpacking and reading
// them, and loading them into a tree that reads nothing else, is the helpers' work.
struct ProjectData::ReadAhead::Impl
{
    // A step's document as read, or, once loaded into its tree, what that load gave.
    struct Read
    {
        std::unique_ptr<wxXmlDocument> document;
        std::optional<bool> loaded;
        std::exception_ptr loadFailed;
    };

    Impl(const std::vector<int>& wanted, const std::vector<ProjectData*>& into)
        : ids(wanted), targets(wanted.size(), nullptr), blobs(wanted.size())
    {
        // Only a tree that loads from its document alone is loaded beside this thread; the
        // others are loaded by their own LoadFromDatabase, as they always were.
        for (std::size_t i = 0; i < ids.size() && i < into.size(); ++i)
            if (into[i] && into[i]->LoadsOnAnyThread())
                targets[i] = into[i];
        DatabaseAccess& db = DatabaseAccess::Get();
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            try
            {
                blobs[i] = db.GetProjectData(ids[i]);
            }
            catch (...)
            {
                // Read again, and reported, by the load of that id.
            }
        }
        documents.emplace(ids.size(), [this](std::size_t i) {
            Read read;
            if (blobs[i])
            {
                wxMemoryInputStream in(blobs[i]->data(), blobs[i]->size());
                read.document = ReadCompressedDocument(in, true);
            }
            blobs[i].reset();
            if (read.document && targets[i])
            {
                // What the load throws is the load's failure, thrown where the tree is taken;
                // the document is let go as soon as it is in the tree.
                try
                {
                    read.loaded = targets[i]->LoadDocument(*read.document);
                }
                catch (...)
                {
                    read.loadFailed = std::current_exception();
                }
                read.document.reset();
            }
            return read;
        });
    }

    std::vector<int> ids;
    std::vector<ProjectData*> targets;
    std::vector<std::optional<std::vector<char>>> blobs;
    std::size_t next = 0;
    // Last: its helpers are stopped before what they read goes.
    std::optional<helperthreads::Ordered<Read>> documents;
};

ProjectData::ReadAhead::ReadAhead(const std::vector<int>& ids, const std::vector<ProjectData*>& targets)
    : m_impl(std::make_unique<Impl>(ids, targets)), m_outer(CurrentReadAhead())
{
    CurrentReadAhead() = this;
}

ProjectData::ReadAhead::~ReadAhead()
{
    CurrentReadAhead() = m_outer;
}

bool ProjectData::ReadAhead::Take(int id, const ProjectData* into, std::unique_ptr<wxXmlDocument>& document,
                                  std::optional<bool>& loaded)
{
    Impl& impl = *m_impl;
    if (impl.next >= impl.ids.size() || impl.ids[impl.next] != id)
        return false;
    const ProjectData* target = impl.targets[impl.next];
    ++impl.next;
    Impl::Read read;
    try
    {
        read = impl.documents->Take();
    }
    catch (...)
    {
        // The load's own reading of the id reports it.
        return false;
    }
    if (read.loadFailed)
    {
        if (target == into)
            std::rethrow_exception(read.loadFailed);
        return false;
    }
    if (read.loaded)
    {
        // Loaded into another tree than the one asking: that one reads its own.
        if (target != into)
            return false;
        loaded = read.loaded;
        return true;
    }
    document = std::move(read.document);
    return document != nullptr;
}

ProjectData::ProjectData(const LoggerRef& logger) : m_details(logger), m_logger(logger) {}

ProjectData::ProjectData(ProjectData&& other) noexcept
    : m_details(std::move(other.m_details)), m_projectId(other.m_projectId), m_id(other.m_id),
      m_logger(other.m_logger), m_liquids(std::move(other.m_liquids)), m_moduleType(other.m_moduleType),
      m_moduleVersion(other.m_moduleVersion), m_masterVersion(other.m_masterVersion),
      m_modDate(other.m_modDate), m_uuid(other.m_uuid), m_number(other.m_number),
      m_projectDate(other.m_projectDate), m_title(other.m_title), m_subtitle(other.m_subtitle),
      m_agent(other.m_agent), m_state(other.m_state), m_moduleGroups(std::move(other.m_moduleGroups)),
      m_storedRuns(std::move(other.m_storedRuns))
{
}

ProjectData& ProjectData::operator=(const ProjectData& other)
{
    if (this == &other)
        return *this;
    m_details = other.m_details;
    m_liquids.clear();
    for (const auto& [id, liquid] : other.m_liquids)
        m_liquids.emplace(id, liquid);
    m_projectId = other.m_projectId;
    m_id = other.m_id;
    m_moduleType = other.m_moduleType;
    m_moduleVersion = other.m_moduleVersion;
    m_masterVersion = other.m_masterVersion;
    m_modDate = other.m_modDate;
    m_uuid = other.m_uuid;
    m_number = other.m_number;
    m_projectDate = other.m_projectDate;
    m_title = other.m_title;
    m_subtitle = other.m_subtitle;
    m_agent = other.m_agent;
    m_state = other.m_state;
    m_moduleGroups = other.m_moduleGroups;
    m_storedRuns = other.m_storedRuns;
    return *this;
}

ProjectData& ProjectData::operator=(ProjectData&& other) noexcept
{
    if (this == &other)
        return *this;
    m_details = DetailList(m_logger);
    m_liquids.clear();
    std::swap(m_details, other.m_details);
    std::swap(m_liquids, other.m_liquids);
    m_projectId = other.m_projectId;
    m_id = other.m_id;
    m_moduleType = other.m_moduleType;
    m_moduleVersion = other.m_moduleVersion;
    m_masterVersion = other.m_masterVersion;
    m_modDate = other.m_modDate;
    m_uuid = other.m_uuid;
    m_number = other.m_number;
    m_projectDate = other.m_projectDate;
    m_title = other.m_title;
    m_subtitle = other.m_subtitle;
    m_agent = other.m_agent;
    m_state = other.m_state;
    m_moduleGroups = std::move(other.m_moduleGroups);
    m_storedRuns = std::move(other.m_storedRuns);
    return *this;
}

bool ProjectData::AssignWhole(const ProjectData& other)
{
    if (typeid(*this) != typeid(ProjectData) || typeid(other) != typeid(ProjectData))
        return false;
    *this = other;
    return true;
}

const DetailData* ProjectData::FindDetail(const wxString& name, long, long, long, long) const
{
    return m_details.GetDetail(name);
}

DetailData* ProjectData::FindDetail(const wxString& name, long, long, long, long)
{
    return m_details.GetDetail(name);
}

void ProjectData::SetModuleType(const wxString& type)
{
    m_moduleType = type;
}

void ProjectData::SetModuleVersion(int version)
{
    if (DetailData* d = m_details.TryGetDetail("project/mversion"))
    {
        m_moduleVersion = version;
        d->SetValue(static_cast<long>(version));
    }
}

void ProjectData::SetMasterVersion(int version)
{
    if (DetailData* d = m_details.TryGetDetail("project/master.version"))
    {
        m_masterVersion = version;
        d->SetValue(static_cast<long>(version));
    }
}

void ProjectData::SetModDate()
{
    if (DetailData* d = m_details.TryGetDetail("project/mod.date"))
        d->SetValue(wxDateTime::Now());
}

void ProjectData::ResetStatusWithoutHigh()
{
    if (DetailData* d = m_details.TryGetDetail("project/status"))
        d->SetValue(0L);
}

void ProjectData::ResetStatus()
{
    ResetStatusWithoutHigh();
    if (DetailData* d = m_details.TryGetDetail("project/status.high"))
        d->SetValue(0L);
}

LiquidData* ProjectData::GetLiquid(long id)
{
    auto it = m_liquids.find(id);
    return it == m_liquids.end() ? nullptr : &it->second;
}

const LiquidData* ProjectData::GetLiquid(long id) const
{
    auto it = m_liquids.find(id);
    return it == m_liquids.end() ? nullptr : &it->second;
}

LiquidData* ProjectData::InsertLiquid(long id)
{
    auto it = m_liquids.find(id);
    if (it == m_liquids.end())
    {
        LiquidData liquid(m_logger);
        liquid.SetId(id);
        it = m_liquids.emplace(id, std::move(liquid)).first;
    }
    return &it->second;
}

void ProjectData::DeleteLiquid(long id)
{
    m_liquids.erase(id);
}

DetailData* ProjectData::FindLiquidDetail(const wxString& name, long liquidId)
{
    LiquidData* liquid = GetLiquid(liquidId);
    return liquid ? liquid->FindDetail(name) : nullptr;
}

const DetailData* ProjectData::FindLiquidDetail(const wxString& name, long liquidId) const
{
    const LiquidData* liquid = GetLiquid(liquidId);
    return liquid ? liquid->FindDetail(name) : nullptr;
}

long ProjectData::GetNodeId(wxXmlNode* node)
{
    if (!node)
        return -1;
    return groupxml::NodeId(node);
}

void ProjectData::DoSave(wxXmlNode* project) const
{
    xmltext::SaveEachBehind(*project, m_moduleGroups, [this](const ModuleGroup& group, wxXmlNode* scratch) {
        if (group.node)
        {
            scratch->AddChild(xmltext::Copy(*group.node));
            return;
        }
        wxXmlDocument doc;
        wxString problem;
        // The text is the writer's own output of a tree that was read within the bounds.
        if (bounded_input::LoadXml(doc, group.text->data(), group.text->size(), problem))
            scratch->AddChild(doc.DetachRoot());
        else
            m_logger.Log("Module group unreadable: " + problem.utf8_string(), LogSource{});
    });
}

bool ProjectData::DoLoad(wxXmlNode* project)
{
    m_moduleGroups.clear();
    for (wxXmlNode* child = project->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() == "details" ||
            child->GetName() == "liquids" || child->GetName() == "runs")
            continue;
        auto text = std::make_shared<std::string>();
        if (xmltext::WriteDocument(*child, *text))
            m_moduleGroups.push_back({std::move(text), nullptr});
        else
            m_moduleGroups.push_back({nullptr, std::shared_ptr<const wxXmlNode>(xmltext::Copy(*child))});
    }
    return true;
}

void ProjectData::AddModuleGroupText(std::string text)
{
    m_moduleGroups.push_back({std::make_shared<const std::string>(std::move(text)), nullptr});
}

void ProjectData::SaveLiquids(wxXmlNode* project) const
{
    auto* liquids = new wxXmlNode(wxXML_ELEMENT_NODE, "liquids");
    project->AddChild(liquids);
    xmltext::SaveEachBehind(*liquids, m_liquids,
                            [](const auto& entry, wxXmlNode* scratch) { entry.second.Save(scratch); });
}

void ProjectData::SaveRuns(wxXmlNode* project) const
{
    auto* runs = new wxXmlNode(wxXML_ELEMENT_NODE, "runs");
    project->AddChild(runs);
    for (const auto& [description, design] : m_storedRuns)
    {
        auto* run = new wxXmlNode(wxXML_ELEMENT_NODE, "run");
        run->AddAttribute("description", description);
        const std::size_t size = design ? design->GetLength() : 0;
        const wxString text = size > 0 ? wxBase64Encode(design->GetOutputStreamBuffer()->GetBufferStart(), size)
                                       : wxString();
        run->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), text));
        runs->AddChild(run);
    }
}

bool ProjectData::LoadRuns(wxXmlNode* runs)
{
    std::vector<StoredRun> loaded;
    for (wxXmlNode* run = runs->GetChildren(); run; run = run->GetNext())
    {
        if (run->GetType() != wxXML_ELEMENT_NODE || run->GetName() != "run")
            continue;
        const wxString text = run->GetNodeContent();
        size_t bad = 0;
        const wxMemoryBuffer bytes = wxBase64Decode(text, wxBase64DecodeMode_SkipWS, &bad);
        if (bad != 0 || bytes.GetDataLen() == 0)
        {
            // A run that cannot be read is dropped; the project itself stays readable.
            m_logger.Log("Stored run unreadable: " + run->GetAttribute("description").utf8_string(), LogSource{});
            continue;
        }
        auto design = std::make_shared<wxMemoryOutputStream>();
        design->Write(bytes.GetData(), bytes.GetDataLen());
        loaded.emplace_back(run->GetAttribute("description"), std::move(design));
    }
    m_storedRuns = std::move(loaded);
    return true;
}

void ProjectData::Save(wxXmlNode* parent, bool withRuns) const
{
    auto project = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "project");
    project->AddAttribute("id", wxString::Format("%ld", m_id));
    auto* details = new wxXmlNode(wxXML_ELEMENT_NODE, "details");
    project->AddChild(details);
    m_details.Save(details);
    if (!m_liquids.empty())
        SaveLiquids(project.get());
    DoSave(project.get());
    if (withRuns && !m_storedRuns.empty())
        SaveRuns(project.get());
    parent->AddChild(project.release());
}

bool ProjectData::HoldsReadableId(const wxXmlNode* project)
{
    long id = 0;
    return project && project->HasAttribute("id") && groupxml::ReadId(project, id);
}

bool ProjectData::Load(wxXmlNode* project)
{
    if (!project)
        return false;
    long id = 0;
    // A details or liquid element the program could not have written marks the document as
    // damaged; the module's hook still reads its own elements, but the load is not reported as
    // a success, so that the damaged project is not taken (and saved again) as whole.
    bool result = true;
    // An id that is written but is no 32-bit number (letters, or beyond 32 bits) is a document
    // the program could not have written: nothing of the element is taken, the module's hook
    // is not asked either, and the load fails, so that the project is left as it was and an
    // element with data in it is not taken (and saved again) as empty. An element without an
    // id has only its module elements read here; a step read into a project asks
    // HoldsReadableId, the same reading, first and refuses such an element.
    const bool hasId = project->HasAttribute("id");
    if (hasId && !groupxml::ReadId(project, id))
    {
        m_logger.Log("Project element unreadable: its id is no 32-bit number", LogSource{});
        return false;
    }
    if (hasId)
    {
        m_id = id;
        for (wxXmlNode* child = project->GetChildren(); child && result; child = child->GetNext())
        {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (child->GetName() == "details")
            {
                result = m_details.Load(child);
            }
            else if (child->GetName() == "runs")
            {
                result = LoadRuns(child);
            }
            else if (child->GetName() == "liquids")
            {
                for (wxXmlNode* l = child->GetChildren(); l && result; l = l->GetNext())
                {
                    if (l->GetType() != wxXML_ELEMENT_NODE || l->GetName() != "liquid")
                        continue;
                    const long liquidId = GetNodeId(l);
                    if (LiquidData* existing = GetLiquid(liquidId))
                    {
                        result = existing->Load(l);
                    }
                    else
                    {
                        LiquidData fresh(m_logger);
                        result = fresh.Load(l);
                        if (result)
                            m_liquids.emplace(fresh.GetId(), std::move(fresh));
                    }
                }
            }
        }
    }
    const bool moduleRead = DoLoad(project);
    return result && moduleRead;
}

bool ProjectData::ExtractInfo()
{
    // A detail of an unexpected type (a damaged or crafted document) makes the information
    // unreadable; that is a failure to report, not an exception for the caller.
    try
    {
        return ExtractInfoOrThrow();
    }
    catch (const std::exception& e)
    {
        m_logger.Log(std::string("Project information unreadable: ") + e.what(), LogSource{});
        return false;
    }
}

bool ProjectData::ExtractInfoOrThrow()
{
    const DetailData* d = m_details.GetDetail("project/mtype");
    if (!d)
        return false;
    m_moduleType = d->GetStringValue();
    if (m_moduleType.empty())
    {
        // A project without a module type is a broken document: worth a report to whoever runs
        // the program, but the rest of its information is still read.
        wxFAIL_MSG("No module type found in details");
        m_logger.Log("No module type found in details", LogSource{});
    }

    d = m_details.GetDetail("project/mversion");
    if (!d)
        return false;
    m_moduleVersion = static_cast<int>(d->GetLongValue());

    d = m_details.GetDetail("project/master.version");
    if (d)
        m_masterVersion = static_cast<int>(d->GetLongValue());
    else if (m_moduleVersion == 1)
        m_masterVersion = 1;
    else
        return false;

    d = m_details.GetDetail("project/prj.uuid");
    if (d)
    {
        m_uuid = d->GetStringValue();
    }
    else
    {
        m_uuid = NewProjectIdentifier();
        DetailData uuid("project", "prj.uuid", "string", "n/a");
        uuid.SetValue(m_uuid);
        m_details.AddDetail("project/prj.uuid", uuid);
    }

    d = m_details.GetDetail("project/prj.no");
    if (!d)
        return false;
    m_number = d->GetStringValue();

    d = m_details.GetDetail("project/prj.date");
    if (!d)
        return false;
    m_projectDate = d->GetDateValue();

    d = m_details.GetDetail("project/mod.date");
    if (d)
        m_modDate = d->GetDateValue();
    else if (m_moduleVersion == 1)
        m_modDate = m_projectDate;
    else
        return false;

    d = m_details.GetDetail("project/prj.title");
    if (!d)
        return false;
    m_title = d->GetStringValue();

    d = m_details.GetDetail("project/prj.subtitle");
    m_subtitle = d ? d->GetStringValue() : wxString();

    d = m_details.GetDetail("project/ac.agent");
    if (!d)
        return false;
    m_agent = d->GetStringValue();

    m_state = "E";
    return true;
}

std::vector<char> ProjectData::BuildCompressedDocument(bool withRuns) const
{
    std::string text;
    bool written = false;
    {
        std::unique_ptr<wxXmlDocument> doc(NewDocument());
        {
            // The tree goes to the text writer at once: the details are written from the data.
            xmltext::DeferredWriting deferred;
            Save(doc->GetRoot(), withRuns);
        }
        written = xmltext::WriteDocument(*doc->GetRoot(), text);
    }
    std::vector<char> bytes;
    {
        // Straight into the vector: a memory stream grows by small steps and copies all it
        // holds at each.
        VectorOutputStream sink(bytes);
        wxZlibOutputStream zlib(sink, -1, wxZLIB_ZLIB);
        if (written)
        {
            zlib.Write(text.data(), text.size());
        }
        else
        {
            // A text the project's writer cannot write is the document writer's, from full nodes.
            std::unique_ptr<wxXmlDocument> doc(NewDocument());
            Save(doc->GetRoot(), withRuns);
            xmltext::DropNonXmlCharacters(*doc->GetRoot());
            doc->Save(zlib, 2);
        }
        zlib.Close();
    }
    return bytes;
}

std::unique_ptr<wxXmlDocument> ProjectData::ReadCompressedDocument(wxInputStream& compressed, bool straight)
{
    auto plain = std::make_shared<std::string>();
    {
        wxLogNull quiet;
        wxZlibInputStream zlib(compressed, wxZLIB_AUTO);
        bounded_input::ReadAtMost(zlib, bounded_input::kMaxEntryBytes, *plain);
    }
    if (plain->size() >= bounded_input::kMaxEntryBytes)
        return nullptr;
    if (straight)
        if (std::unique_ptr<wxXmlDocument> doc = xmltext::ReadWrittenDocument(plain))
            return doc;
    auto doc = std::make_unique<wxXmlDocument>();
    wxString problem;
    if (!bounded_input::LoadXml(*doc, plain->data(), plain->size(), problem))
        return nullptr;
    return doc;
}

bool ProjectData::LoadDocument(const wxXmlDocument& doc)
{
    wxLogNull quiet;
    wxXmlNode* project = doc.GetRoot() ? doc.GetRoot()->GetChildren() : nullptr;
    while (project && project->GetType() != wxXML_ELEMENT_NODE)
        project = project->GetNext();
    if (!project)
        return false;
    return Load(project);
}

bool ProjectData::LoadCompressedDocument(wxInputStream& compressed)
{
    // The document is only loaded into this tree: its details may stand in it as read.
    const std::unique_ptr<wxXmlDocument> doc = ReadCompressedDocument(compressed, true);
    return doc && LoadDocument(*doc);
}

bool ProjectData::SaveToDatabase()
{
    ExtractInfo();
    StoreBatch* batch = CurrentStoreBatch();
    // A project without an id is given the next free one, which only its store takes up: the
    // projects saved before it are stored first, or it could be given one of theirs.
    const bool deferred = batch && m_projectId != 0;
    if (batch && !deferred)
        batch->Store();
    std::vector<char> bytes;
    if (!deferred)
        bytes = BuildCompressedDocument();
    DatabaseAccess& db = DatabaseAccess::Get();
    const int previousId = m_projectId;
    if (m_projectId == 0)
        m_projectId = db.GetNextProjectId();

    DBObjects::ProjectInfo info;
    info.pid = m_projectId;
    info.mtype = m_moduleType.ToStdString();
    info.mversion = m_moduleVersion;
    info.dversion = m_masterVersion;
    info.moddate = IsoDateTime(m_modDate).ToStdString();
    info.prjuuid = m_uuid.ToStdString();
    info.prjno = m_number.utf8_string();
    info.prjdate = IsoDateTime(m_projectDate).ToStdString();
    info.prjtitle = m_title.utf8_string();
    info.prjsubtitle = m_subtitle.utf8_string();
    info.prjagent = m_agent.utf8_string();
    info.prjstate = m_state.ToStdString();
    if (deferred)
    {
        batch->m_pending.push_back({this, std::move(info)});
        return true;
    }
    try
    {
        // The summary row and the blob go in together: a failure leaves neither.
        db.StoreProject(info, bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    catch (...)
    {
        m_projectId = previousId;
        throw;
    }
    return true;
}

bool ProjectData::LoadFromDatabase()
{
    if (ReadAhead* reader = CurrentReadAhead())
    {
        std::unique_ptr<wxXmlDocument> document;
        std::optional<bool> loaded;
        if (reader->Take(m_projectId, this, document, loaded))
            return loaded ? *loaded : LoadDocument(*document);
    }
    const std::vector<char> blob = DatabaseAccess::Get().GetProjectData(m_projectId);
    wxMemoryInputStream in(blob.data(), blob.size());
    return LoadCompressedDocument(in);
}

bool ProjectData::SaveToMemory(wxMemoryOutputStream& stream)
{
    ExtractInfo();
    const std::vector<char> bytes = BuildCompressedDocument(false);
    stream.Write(bytes.data(), bytes.size());
    return stream.IsOk();
}

std::unique_ptr<wxXmlDocument> ProjectData::ReadMemoryDocument(const wxMemoryOutputStream& stream)
{
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    wxMemoryInputStream in(buffer->GetBufferStart(), stream.GetLength());
    return ReadCompressedDocument(in);
}

bool ProjectData::LoadFromMemoryDocument(const wxXmlDocument& doc)
{
    if (!LoadDocument(doc))
        return false;
    return ExtractInfo();
}

bool ProjectData::LoadFromMemory(const wxMemoryOutputStream& stream)
{
    const std::unique_ptr<wxXmlDocument> doc = ReadMemoryDocument(stream);
    return doc && LoadFromMemoryDocument(*doc);
}

bool ProjectData::DeleteFromDatabase(int projectId)
{
    try
    {
        DatabaseAccess::Get().DeleteProjectFromDb(projectId);
        DatabaseAccess::Get().DeleteFromFolderProjects(projectId, -1);
        return true;
    }
    catch (...)
    {
        return false;
    }
}
