#include <vnbase/project/MetaProject.h>

#include <cstdlib>

#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vndb/DatabaseFailure.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/AsciiText.h>
#include <vnproject/BoundedInput.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <optional>
#include <vector>
#include <vnproject/DetailData.h>

#include <memory>
#include <vnproject/XmlText.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/XmlTagScanner.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "MetaProjectInternal.h"

using namespace metaproject_internal;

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
// as "<name/>" when it writes none. Positions count from the document's start: `taken` bytes of
// it may have been handed on and taken from the front of the text meanwhile.
template <typename WriteChildren>
bool WriteContainer(const char* name, std::size_t depth, std::string& text, const std::size_t& taken,
                    WriteChildren&& writeChildren)
{
    xmltext::AppendLineAtDepth(depth, text);
    const std::size_t start = taken + text.size();
    text += '<';
    text += name;
    text += '>';
    const std::size_t open = taken + text.size();
    if (!writeChildren(depth + 1))
        return false;
    if (taken + text.size() == open) {
        // Nothing was written inside, so nothing of it was handed on either.
        if (start < taken)
            return false;
        text.resize(start - taken);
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

bool MetaProject::WriteStepsText(const Node* node, std::size_t depth, const StepText& step, std::string& text,
                                 const std::size_t& taken)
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
        if (child && !WriteContainer(line == 0 ? "productwater" : "wastewater", depth, text, taken,
                                     [&](std::size_t inner) { return WriteStepsText(child, inner, step, text, taken); }))
            return false;
    }
    return true;
}

bool MetaProject::WriteXmlText(std::string& text, const BeforeStep& beforeStep, const StepSource* source) const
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
    helperthreads::Ordered<std::optional<std::string>> steps(order.size(), [&order, source](std::size_t i) {
        if (source)
            return source->make(i, order[i].second);
        std::string own;
        if (!WriteSaved(order[i].second, own, [&](wxXmlNode* holder) { order[i].first->Save(holder); }))
            return std::optional<std::string>();
        return std::optional<std::string>(std::move(own));
    });
    // Destroyed before the helpers are joined: a helper waiting for a step that will now never
    // be read is let go.
    const struct Stop {
        const StepSource* source;
        ~Stop()
        {
            if (source && source->stop)
                source->stop();
        }
    } stop{source};
    std::size_t taken = 0;
    std::size_t next = 0;
    if (!WriteContainer("structure", 2, text, taken, [&](std::size_t inner) {
            bool reserved = false;
            return !FirstNode() || WriteStepsText(FirstNode(), inner, [&steps, &text, &reserved, &beforeStep, &taken,
                                                                       &next, source] {
                       // Every element open now holds this step: none of it is taken back.
                       if (beforeStep)
                           taken += beforeStep();
                       if (source && source->ready)
                           source->ready(next);
                       ++next;
                       std::optional<std::string> own = steps.Take();
                       // The steps are most of the text. Room for twice what the first one
                       // suggests is taken at once: what is never written is never touched,
                       // while a text grown by doubling holds the old and the new copy at once.
                       // A text handed on as it is written holds one step at a time.
                       if (own && !reserved && taken == 0)
                           text.reserve(text.size() + 2 * own->size() * steps.Size() + 65536);
                       reserved = true;
                       return own;
                   }, text, taken);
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
    HandOnXmlText([&](std::string_view piece) {
        written(piece);
        text += piece;
    });
    return text;
}

void MetaProject::HandOnXmlText(const TextWritten& written) const
{
    HandOn(written, nullptr, [this] { return DocumentText(SaveToXmlDocument()); });
}

void MetaProject::HandOn(const TextWritten& written, const StepSource* source,
                         const std::function<std::string()>& whole) const
{
    std::string text;
    // Each piece handed on is kept only as its size and hash: enough to tell whether the
    // document's writer, should it have to finish the text, begins with the same bytes.
    std::vector<std::pair<std::size_t, std::size_t>> handed;
    const auto handOn = [&]() -> std::size_t {
        if (text.empty())
            return 0;
        written(text);
        handed.emplace_back(text.size(), std::hash<std::string_view>()(text));
        const std::size_t size = text.size();
        text.clear();
        return size;
    };
    if (WriteXmlText(text, handOn, source)) {
        handOn();
        return;
    }
    // The document's writer writes what the project's writer wrote the same way; only from where
    // that one failed can the text differ. Should what was handed on not begin it, the text
    // cannot be completed.
    text.clear();
    const std::string document = whole();
    const std::string_view rest(document);
    std::size_t at = 0;
    for (const auto& [size, hash] : handed) {
        if (rest.size() - at < size || std::hash<std::string_view>()(rest.substr(at, size)) != hash)
            throw std::runtime_error("The exchange text of the project cannot be completed as it was begun.");
        at += size;
    }
    if (rest.size() > at)
        written(rest.substr(at));
}

namespace {

// The steps of a stored project read one after the other on the calling thread, a few ahead of
// the one whose text is being written, and each let go as soon as a helper has written its text:
// a project of many large steps is never held whole.
class StoredSteps {
public:
    using Handle = MetaProject::Handle;

    // The steps are made beforehand, each with its id, so that helpers can load the stored
    // documents straight into their trees.
    StoredSteps(std::vector<const wxXmlNode*> elements, std::vector<Handle> made)
        : m_elements(std::move(elements)), m_steps(std::move(made)), m_read(m_elements.size(), false)
    {
    }

    // On the calling thread, before the text of step i is taken.
    void Ready(std::size_t i)
    {
        const std::size_t last = std::min(m_elements.size(), i + 1 + kAhead);
        while (m_next < last)
            Read(m_next++);
    }

    // On a helper: waits for step i, writes its own elements and lets it go.
    std::optional<std::string> Make(std::size_t i, std::size_t depth)
    {
        Handle step;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopped || m_read[i]; });
            if (!m_read[i])
                return std::nullopt;
            step = std::move(m_steps[i]);
        }
        // A step no module could be made for writes nothing, as a step left empty in the tree.
        std::string own;
        if (step && !WriteSaved(depth, own, [&](wxXmlNode* holder) { step->GetProjectData()->Save(holder); }))
            return std::nullopt;
        return own;
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    // Steps read beyond the one being written: enough that the helpers never wait for the
    // reading, few enough that only a handful are held at once.
    static constexpr std::size_t kAhead = helperthreads::kMostHelpers;

    // As LoadStructure reads a step; what it cannot read ends the text as the project's load
    // would have failed.
    void Read(std::size_t k)
    {
        const wxXmlNode* element = m_elements[k];
        Handle step = std::move(m_steps[k]);
        try {
            if (step)
                LoadStep(*step, element, IdAttribute(element));
        } catch (const std::bad_alloc&) {
            Stop();
            throw;
        } catch (const std::exception& e) {
            Stop();
            if (vndb::IsOutOfMemory(e))
                throw std::bad_alloc();
            throw MetaProject::StoredStepUnreadable(e.what());
        } catch (const ZuvuvuzException& e) {
            Stop();
            throw MetaProject::StoredStepUnreadable(e.GetErrorMessage().utf8_string());
        } catch (...) {
            Stop();
            throw MetaProject::StoredStepUnreadable("A step of the combined project cannot be read.");
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_steps[k] = std::move(step);
            m_read[k] = true;
        }
        m_changed.notify_all();
    }

    const std::vector<const wxXmlNode*> m_elements;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Handle> m_steps;
    std::vector<bool> m_read;
    bool m_stopped = false;
    std::size_t m_next = 0;
};

} // namespace

bool MetaProject::HandOnStoredXmlText(int id, const TextWritten& written)
{
    // What LoadFromDatabase reads before any step, and refuses as it does.
    std::vector<const wxXmlNode*> elements;
    std::vector<Handle> made;
    std::vector<int> ids;
    std::vector<ProjectData*> trees;
    // Made in place: the toolkit copies a document node by node.
    std::unique_ptr<wxXmlDocument> doc;
    try {
        doc.reset(new wxXmlDocument(GetAsXml(id, m_logger)));
        wxXmlNode* meta = doc->IsOk() && doc->GetRoot() ? FirstElement(doc->GetRoot()) : nullptr;
        if (!meta) {
            if (!doc->IsOk() || !doc->GetRoot())
                wxLogError("%s", wxString::Format("Project format invalid. Project id: %d", id));
            return false;
        }
        if (!Load(id, meta))
            return false;
        const wxXmlNode* structure = NextElement(FirstElement(meta));
        const wxXmlNode* first = FirstElement(structure);
        if (first && CountStructureSteps(structure, false) > kMaxSteps)
            return false;
        // The tree holds the steps' places only; each place stands for the step read into it when
        // the text reaches it.
        std::map<const Project*, const wxXmlNode*> places;
        if (first)
            for (const PlannedStep& step : PlanStructureSteps(first)) {
                Handle place = DataOnlyProjectAllocator::Wrap(std::make_unique<ProjectData>(m_logger), m_logger);
                places.emplace(place.get(), step.element);
                if (step.waste)
                    InsertWasteWaterProject(std::move(place), step.depth);
                else
                    InsertProductWaterProject(std::move(place));
            }
        // In the order the text is written (WriteXmlText).
        const std::function<void(const Node*)> collect = [&](const Node* node) {
            if (node->m_value)
                elements.push_back(places.at(node->m_value.get()));
            for (const auto& child : node->m_children)
                if (child)
                    collect(child.get());
        };
        if (FirstNode())
            collect(FirstNode());
        // Made as LoadStructure makes them.
        for (const wxXmlNode* element : elements) {
            made.push_back(AllocateProject(StepModuleType(element)));
            const int stepId = IdAttribute(element);
            if (made.back() && stepId > 0) {
                made.back()->SetProjectId(stepId);
                made.back()->GetProjectData()->SetProjectId(stepId);
                ids.push_back(stepId);
                trees.push_back(made.back()->GetProjectData());
            }
        }
    } catch (const std::exception& e) {
        if (vndb::IsOutOfMemory(e))
            throw std::bad_alloc();
        m_logger.Log(std::string("Loading combined project failed: ") + e.what());
        return false;
    } catch (const ZuvuvuzException& e) {
        m_logger.Log("Loading combined project failed: " + e.GetErrorMessage().utf8_string());
        return false;
    }
    // The stored documents are unpacked and loaded into the steps' trees on helpers ahead of the
    // steps that load them.
    StoredSteps steps(std::move(elements), std::move(made));
    const ProjectData::ReadAhead documents(ids, trees);
    const StepSource source{[&steps](std::size_t i, std::size_t depth) { return steps.Make(i, depth); },
                            [&steps](std::size_t i) { steps.Ready(i); }, [&steps] { steps.Stop(); }};
    HandOn(written, &source, [&] {
        // Written by the document's writer from the whole project, as a loaded project's text is.
        MetaProject whole(m_paths, m_logger, *m_moduleInformation, *m_allocator);
        if (!whole.LoadFromDatabase(id))
            throw StoredStepUnreadable("The combined project cannot be read again.");
        return DocumentText(whole.SaveToXmlDocument());
    });
    return true;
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
        const bool loaded = LoadGeneralDataFromXml(project);
        Handle step = CreateProject(project);
        // Ids of another database mean nothing here: the step gets a new id when saved.
        step->SetProjectId(0);
        step->GetProjectData()->SetProjectId(0);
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
    const bool loaded = LoadGeneralDataFromXml(FirstElement(metaprojectElement));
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
                // One that cannot be built is left in the document: built again where the steps
                // are placed, and refused there.
                if (Handle step = read.PrebuildStep(node)) {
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
            ok = first && LoadGeneralDataFromXml(combined ? FirstElement(first) : first) && hasId;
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
