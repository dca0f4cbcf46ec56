/*
 * Holds a combined project, its general details and a chain of module projects, and moves it
 * between the project database and exchange documents. In memory a step owns its successor through
 * product and a side step through waste. The database document keeps only ids and types of the
 * steps and nests a successor inside its predecessor's element, while the module data lies in rows
 * of its own. The exchange document carries the module data itself, with successors beside it.
 * Writer and reader of a shape must change together. Loading appends to the chain, so it needs a
 * fresh object.
 */
#include <vnbase/MetaProject.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailData.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <uuid/uuid.h>

namespace {

wxString NewUuid()
{
    uuid_t id;
    uuid_generate(id);
    // 36 characters of the UUID and the terminating zero.
    char text[37];
    uuid_unparse_lower(id, text);
    return wxString(text);
}

// wxXmlNode's parent constructor puts the new node first among its siblings; the document
// order matters to the readers (general details before the structure, product before waste).
wxXmlNode* AppendElement(wxXmlNode* parent, const wxString& name)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    // The parent owns the node from here on and deletes it with itself.
    parent->AddChild(node);
    return node;
}

// Skips text and comment nodes, so layout between the tags does not matter. Null gives null, here
// and in NextElement, which lets the readers nest these calls without checking each step.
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

// A missing id and one that is not a number both return 0; `present` tells them apart, as it is
// true whenever the attribute exists, whatever its text.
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

wxString IsoDate(const wxDateTime& date)
{
    return date.IsValid() ? date.FormatISODate() : wxString();
}

} // namespace

MetaProject::MetaProject(const LoggerRef& logger) : m_logger(logger), m_general(logger) {}

// A missing detail, an invalid date and a value that throws when read all give an empty text, so
// callers can't tell these cases from an empty value. Dates come as ISO text, for example
// "2024-05-03".
wxString MetaProject::GetText(const wxString& key) const
{
    const DetailData* d = m_general.FindDetail(key);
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
    if (DetailData* d = m_general.FindDetail(key)) {
        d->SetValue(value);
        return;
    }
    // The key needs a slash: "project/prj.uuid" creates a string detail named "prj.uuid", while a
    // key without one would give an empty name.
    const wxString name = key.AfterFirst('/');
    DetailData detail("project", name, "string", "");
    detail.SetValue(value);
    m_general.AddDetail(key, &detail);
}

wxDateTime MetaProject::GetProjectDate() const
{
    const DetailData* d = m_general.FindDetail("project/prj.date");
    if (!d)
        return wxInvalidDateTime;
    try {
        // The date may be stored as a real date or as ISO text; both are accepted, and anything
        // else ends in the invalid date below.
        if (d->GetType() == "date")
            return d->GetDateValue();
        wxDateTime date;
        if (date.ParseISODate(d->GetValueAsString()))
            return date;
    } catch (...) {
    }
    return wxInvalidDateTime;
}

// The separators stay when a part is empty: number "A-1", no date and title "Plant" give "A-1 /  /
// Plant".
wxString MetaProject::GetInfoText() const
{
    return GetText("project/prj.no") + " / " + IsoDate(GetProjectDate()) + " / " + GetText("project/prj.title");
}

// Follows product links only; waste steps hang beside the chain and do not lengthen it. Null when
// there is no step yet.
MetaProject::Step* MetaProject::LastOfChain()
{
    Step* step = m_first.get();
    while (step && step->product)
        step = step->product.get();
    return step;
}

// Depth 0 is the first step; a depth beyond the end of the chain gives null.
MetaProject::Step* MetaProject::ChainAt(int depth)
{
    Step* step = m_first.get();
    for (int i = 0; step && i < depth; ++i)
        step = step->product.get();
    return step;
}

// Takes over the data. The returned pointer is not owned by the caller and is good only as long as
// the chain keeps the step.
MetaProject::Step* MetaProject::AppendStep(std::unique_ptr<ProjectData> data)
{
    auto step = std::make_unique<Step>();
    step->data = std::move(data);
    // Taken before the move below, which leaves `step` empty.
    Step* raw = step.get();
    if (Step* last = LastOfChain())
        last->product = std::move(step);
    else
        m_first = std::move(step);
    return raw;
}

// Copies the source by writing it to XML and reading it back, so the chain shares nothing with the
// caller's object. StepFromXml sets the copy's id to 0, so the next Save stores it as a row of its
// own. The versions, and a module type the copy lacks, are then taken from the source directly.
MetaProject::Step* MetaProject::AppendModuleProject(const ProjectData& source)
{
    wxXmlNode holder(wxXML_ELEMENT_NODE, "structure");
    source.Save(&holder);
    std::unique_ptr<ProjectData> copy = StepFromXml(FirstElement(&holder));
    if (copy->GetModuleType().empty())
        copy->SetModuleType(source.GetModuleType());
    copy->SetModuleVersion(source.GetModuleVersion());
    copy->SetMasterVersion(source.GetMasterVersion());
    return AppendStep(std::move(copy));
}

// A missing row, empty data and data that can't be unpacked or parsed all give an empty document,
// so callers must test IsOk before using it.
wxXmlDocument MetaProject::GetAsXml(int id)
{
    wxXmlDocument doc;
    std::uint32_t size = 0;
    std::shared_ptr<char> blob = ProjectDatabase::GetMetaProjectData(id, size);
    if (!blob || size == 0)
        return doc;
    wxLogNull quiet;
    // Reads the blob in place, so the blob must stay alive until the document is loaded.
    wxMemoryInputStream raw(blob.get(), size);
    // Detects the zlib or gzip header by itself; Save writes the zlib form.
    wxZlibInputStream zlib(raw, wxZLIB_AUTO);
    if (!doc.Load(zlib))
        return wxXmlDocument();
    return doc;
}

std::unique_ptr<ProjectData> MetaProject::StepFromDatabase(const wxXmlNode* project) const
{
    auto data = std::make_unique<ProjectData>(m_logger);
    // The id has to be set first, as it names the row to load. A failure throws, which
    // LoadFromDatabase turns into a log entry and false.
    data->SetProjectId(IdAttribute(project));
    if (!data->LoadFromDatabase())
        throw std::runtime_error("Module project " + std::to_string(IdAttribute(project)) + " cannot be read.");
    data->ExtractInfo();
    return data;
}

// Reads the nested shape that SaveToXmlNode writes. For A with product B and waste W, A is
// appended first; its "productwater" element then yields B at depth 1, and the "wastewater"
// element right after it is hung on ChainAt(0), which is A. The walk goes on inside B's element at
// depth 1.
void MetaProject::LoadStructure(const wxXmlNode* structure)
{
    const wxXmlNode* first = FirstElement(structure);
    if (!first)
        return;
    AppendStep(StepFromDatabase(first));
    int depth = 0;
    // The main chain is read level by level; one level per nesting depth of the document.
    for (wxXmlNode* e = FirstElement(first); e && depth < 10000; ++depth) {
        wxXmlNode* p = FirstElement(e);
        if (!p)
            break;
        if (e->GetName() == "productwater") {
            AppendStep(StepFromDatabase(p));
            wxXmlNode* sibling = NextElement(e);
            // Only the element directly after "productwater" is looked at, which relies on product
            // being written before waste.
            if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling)) {
                if (Step* at = ChainAt(depth)) {
                    at->waste = std::make_unique<Step>();
                    at->waste->data = StepFromDatabase(FirstElement(sibling));
                }
            }
        } else if (e->GetName() == "wastewater") {
            // Reached when a step has waste but no product, as at the end of a chain.
            if (Step* at = ChainAt(depth)) {
                at->waste = std::make_unique<Step>();
                at->waste->data = StepFromDatabase(p);
            }
        }
        e = FirstElement(p);
    }
}

bool MetaProject::LoadFromDatabase(int id)
{
    try {
        wxXmlDocument doc = GetAsXml(id);
        if (!doc.IsOk() || !doc.GetRoot()) {
            m_logger.Log("Project format invalid. Project id: " + std::to_string(id));
            return false;
        }
        wxXmlNode* meta = FirstElement(doc.GetRoot());
        if (!meta)
            return false;
        // The parts are found by position, not by name: general details first, structure second. A
        // failed load of the details does not stop the structure from being read, but the result
        // is false.
        const bool loaded = m_general.Load(FirstElement(meta));
        m_pid = id;
        LoadStructure(NextElement(FirstElement(meta)));
        return loaded;
    } catch (const std::exception& e) {
        m_logger.Log(std::string("Loading combined project failed: ") + e.what());
        return false;
    }
}

void MetaProject::AdaptVersions()
{
    m_general.SetState("E");
}

// Writes references only, so the steps must have their final ids before this runs; Save therefore
// stores them first.
void MetaProject::SaveToXmlNode(wxXmlNode* parent, const Step& step) const
{
    auto* project = AppendElement(parent, "project");
    project->AddAttribute("id", wxString::Format("%d", step.data->GetProjectId()));
    project->AddAttribute("mtype", step.data->GetModuleType());
    if (step.product) {
        auto* product = AppendElement(project, "productwater");
        product->AddAttribute("id", "1");
        SaveToXmlNode(product, *step.product);
    }
    if (step.waste) {
        auto* waste = AppendElement(project, "wastewater");
        waste->AddAttribute("id", "1");
        SaveToXmlNode(waste, *step.waste);
    }
}

// Returns false only for a number and title already in use, before anything is changed; failures
// while writing are thrown. The steps are stored first, then the document that refers to them,
// then the link to the folder.
bool MetaProject::Save(int folderId, bool asNew)
{
    const std::string number = GetText("project/prj.no").utf8_string();
    const std::string title = GetText("project/prj.title").utf8_string();
    if (ProjectDatabase::MetaProjectExists(number, title, m_pid)) {
        wxLogError("%s", wxString(_("Unable to save project")) + ":\n" + wxString::FromUTF8(number) + " / " +
                             wxString::FromUTF8(title) + "\n" + _("A project with that projectnumber already exists"));
        return false;
    }
    // A copy must not share the original's UUID; a project saved in place keeps the one it has.
    if (asNew || GetText("project/prj.uuid").empty())
        SetText("project/prj.uuid", NewUuid());
    const int oldPid = m_pid;
    const bool newRow = m_pid == 0 || asNew;
    // Fetched before writing because the id also goes into the document.
    if (newRow)
        m_pid = ProjectDatabase::GetNextMetaProjectId();

    // Rows written here that must go again when a later write fails.
    std::vector<int> newSteps;
    bool metaWritten = false;
    try {
        // Main chain in order, each step followed by its waste step. A waste step counts as a
        // leaf, as the loaders build it with data alone.
        std::vector<Step*> walk;
        for (Step* s = m_first.get(); s; s = s->product.get()) {
            walk.push_back(s);
            if (s->waste)
                walk.push_back(s->waste.get());
        }
        for (Step* s : walk) {
            // With asNew, steps with ids 7 and 8 are reset to 0 and stored under new ids, so the
            // original project keeps its rows.
            const bool fresh = asNew || s->data->GetProjectId() == 0;
            if (fresh)
                s->data->SetProjectId(0);
            s->data->SaveToDatabase();
            // Rows that existed before are left out, as the cleanup below must not delete them.
            // The id is read after saving, when the new row has one.
            if (fresh)
                newSteps.push_back(s->data->GetProjectId());
        }

        wxXmlDocument doc;
        auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz");
        doc.SetRoot(root);
        auto* meta = AppendElement(root, "metaproject");
        meta->AddAttribute("id", wxString::Format("%d", m_pid));
        m_general.Save(meta);
        auto* structure = AppendElement(meta, "structure");
        if (m_first)
            SaveToXmlNode(structure, *m_first);
        wxMemoryOutputStream buffer;
        {
            wxZlibOutputStream zlib(buffer, -1, wxZLIB_ZLIB);
            doc.Save(zlib, 2);
            // Closing flushes the compressor; the buffer's length is not final before that.
            zlib.Close();
        }
        std::vector<char> bytes(buffer.GetLength());
        if (!bytes.empty())
            buffer.CopyTo(bytes.data(), bytes.size());
        const wxString modDate = wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S");
        ProjectDatabase::InsertMetaProjectWithData(
            MasterDatabase::GetMasterVersion(), modDate.ToStdString(), GetText("project/prj.uuid").ToStdString(),
            number, GetText("project/prj.date").utf8_string(), title,
            GetText("project/prj.subtitle").utf8_string(), GetText("project/ac.agent").utf8_string(),
            m_general.GetState().ToStdString(), m_pid, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        // Set right after the insert, so that a failure of the folder link removes the project row
        // too, while a failed insert has none to remove.
        metaWritten = true;
        ProjectDatabase::InsertIntoFolderProjects(folderId, m_pid);
    } catch (...) {
        // Leave nothing half stored behind: a failed save of a new project removes its rows.
        for (int id : newSteps) {
            // Errors of the cleanup are swallowed so that the remaining rows are still tried and
            // the original exception is the one passed on.
            try {
                ProjectDatabase::DeleteProjectFromDb(id);
            } catch (...) {
            }
        }
        if (metaWritten && newRow) {
            try {
                ProjectDatabase::DeleteFromFolderProjects(m_pid, -1);
                ProjectDatabase::DeleteFromMetaProjects(m_pid);
            } catch (...) {
            }
        }
        // Gives a new project its 0 back, so that another attempt is again treated as new.
        m_pid = oldPid;
        throw;
    }
    return true;
}

// Puts the module's own element and the elements of its successors side by side in `parent`,
// unlike SaveToXmlNode, which nests them in the project element. LoadFromXmlDocument depends on
// this layout.
void MetaProject::SaveToXmlNodeForFile(wxXmlNode* parent, const Step& step) const
{
    step.data->Save(parent);
    if (step.product) {
        auto* product = AppendElement(parent, "productwater");
        SaveToXmlNodeForFile(product, *step.product);
    }
    if (step.waste) {
        auto* waste = AppendElement(parent, "wastewater");
        SaveToXmlNodeForFile(waste, *step.waste);
    }
}

void MetaProject::SaveToXml(wxXmlNode* parent) const
{
    auto* meta = AppendElement(parent, "metaproject");
    meta->AddAttribute("id", wxString::Format("%d", m_pid));
    m_general.Save(meta);
    auto* structure = AppendElement(meta, "structure");
    if (m_first)
        SaveToXmlNodeForFile(structure, *m_first);
}

// Throws on unreadable data; LoadFromXmlDocument catches that, AppendModuleProject lets it through
// to its caller.
std::unique_ptr<ProjectData> MetaProject::StepFromXml(wxXmlNode* project) const
{
    auto data = std::make_unique<ProjectData>(m_logger);
    if (!data->Load(project))
        throw std::runtime_error("Invalid module project in exchange document.");
    data->ExtractInfo();
    // The id in the document belongs to the database it was written from; 0 makes Save create a
    // new row.
    data->SetProjectId(0);
    return data;
}

// Accepts two forms below the root: a "metaproject" with details and structure, or a single module
// project, whose first child gives the general details and which becomes the only step added.
// Steps read before an error stay in the object, so it should be dropped when the result is false.
std::pair<bool, wxString> MetaProject::LoadFromXmlDocument(const wxXmlDocument& document)
{
    const wxXmlNode* root = document.GetRoot();
    const wxString name = root ? root->GetName() : wxString();
    if (name != "ionara" && name != "zuvuvuz" && name != "zuvuvuz2" && name != "zuvuvuz-online")
        return {false, _("Invalid document type in Zuvuvuz Exchange File")};
    if (name == "ionara" || name == "zuvuvuz")
        m_general.SetState("U");
    bool ok = false;
    try {
        wxXmlNode* first = FirstElement(root);
        bool hasId = false;
        if (first && first->GetName() == "metaproject") {
            // Overwrites the project id with the document's; an import has to set it to 0 again
            // before saving. A missing id attribute makes the document invalid.
            m_pid = IdAttribute(first, &hasId);
            ok = m_general.Load(FirstElement(first)) && hasId;
            wxXmlNode* structure = NextElement(FirstElement(first));
            if (wxXmlNode* p = FirstElement(structure)) {
                AppendStep(StepFromXml(p));
                int depth = 0;
                // Successors are siblings of the step, so the walk starts beside p. For A with
                // product B and waste W, and B with product C: "productwater" gives B, the
                // "wastewater" after it hangs W on A at depth 0, then the walk moves beside B and
                // finds C at depth 1.
                for (wxXmlNode* n = NextElement(p); n && depth < 10000;) {
                    if (n->GetName() != "productwater" && n->GetName() != "wastewater") {
                        // Unknown elements are passed over without counting as a level, so depth
                        // stays the index of the step whose successors are being read.
                        n = NextElement(n);
                        continue;
                    }
                    wxXmlNode* child = FirstElement(n);
                    if (!child)
                        break;
                    if (n->GetName() == "productwater") {
                        AppendStep(StepFromXml(child));
                        wxXmlNode* sibling = NextElement(n);
                        if (sibling && sibling->GetName() == "wastewater" && FirstElement(sibling)) {
                            if (Step* at = ChainAt(depth)) {
                                at->waste = std::make_unique<Step>();
                                at->waste->data = StepFromXml(FirstElement(sibling));
                            }
                        }
                    } else if (Step* at = ChainAt(depth)) {
                        at->waste = std::make_unique<Step>();
                        at->waste->data = StepFromXml(child);
                    }
                    ++depth;
                    // The successors of the nested step follow it as siblings inside n.
                    n = NextElement(child);
                }
            }
        } else if (first) {
            m_pid = IdAttribute(first, &hasId);
            ok = m_general.Load(FirstElement(first)) && hasId;
            AppendStep(StepFromXml(first));
        }
    } catch (const std::exception&) {
        // Parsing errors become the general message below; their own text is not passed on.
        ok = false;
    }
    if (!ok)
        return {false, _("Invalid data in Zuvuvuz Exchange File")};
    return {true, wxString()};
}

// Reads the types from the stored document alone, without loading the module projects. The list
// follows the structure and keeps duplicates; a project that can't be read gives an empty list.
std::vector<wxString> MetaProject::GetUsedModulesShorthandle(int id)
{
    std::vector<wxString> handles;
    wxXmlDocument doc = GetAsXml(id);
    if (!doc.IsOk() || !doc.GetRoot())
        return handles;
    wxXmlNode* meta = FirstElement(doc.GetRoot());
    wxXmlNode* structure = meta ? NextElement(FirstElement(meta)) : nullptr;
    if (!structure)
        return handles;
    auto handle = [](const wxString& mtype) {
        return wxString::FromUTF8(MasterDatabase::GetModuleDescription(mtype.ToStdString()).shorthandle);
    };
    int guard = 0;
    // Goes down one element at a time, so project and "productwater" elements take turns. For A
    // with waste W and product B the order is A, W, B, because the waste beside a "productwater"
    // element is added before going down into it.
    for (wxXmlNode* e = FirstElement(structure); e && guard < 100000; ++guard) {
        const wxString mtype = e->GetAttribute("mtype");
        if (!mtype.empty())
            handles.push_back(handle(mtype));
        wxXmlNode* next = FirstElement(e);
        if (e->GetName() == "productwater") {
            wxXmlNode* sibling = NextElement(e);
            if (sibling && sibling->GetName() == "wastewater")
                if (wxXmlNode* p = FirstElement(sibling))
                    handles.push_back(handle(p->GetAttribute("mtype")));
        } else if (e->GetName() == "wastewater") {
            if (wxXmlNode* p = FirstElement(e)) {
                handles.push_back(handle(p->GetAttribute("mtype")));
                // Jumps past the waste project, whose type was just added; stepping to it would
                // list it twice.
                next = FirstElement(p);
            }
        }
        e = next;
    }
    return handles;
}
