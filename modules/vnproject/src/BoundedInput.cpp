#include <vnproject/BoundedInput.h>

#include <vnproject/XmlText.h>

#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/xml/xml.h>

#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

#include "BoundedInputInternal.h"

namespace bounded_input {

using namespace internal;

namespace {

// Compares ASCII letters without their case (encoding names).
bool EqualsIgnoringCase(const char* a, const char* b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b))
            return false;
    return *a == *b;
}

// Whether an element's name is "detail" in any case, as the name lowered by the toolkit compares.
bool IsDetailName(const char* name)
{
    // Documents write it in small letters; any other spelling is lowered as the toolkit lowers it
    // (by the user's locale).
    return std::strcmp(name, "detail") == 0 || wxString::FromUTF8(name).Lower() == "detail";
}

// The number rule over a document read as a stream, giving what the check of a built tree gives:
// the first refused detail in document order. The module type of a project element is the value
// of the first "project/mtype" element of its "details" groups (the first group that names one);
// the details read before it is known wait for it, or for the end of their project element.
class DetailStreamCheck {
public:
    // `lengths` holds the length of each name and value of `attributes`, in their order.
    void Start(const XML_Char* element, const XML_Char** attributes, const std::size_t* lengths)
    {
        std::string_view cls, name, type, value;
        bool hasType = false;
        for (int i = 0; attributes && attributes[i]; i += 2) {
            const char* key = attributes[i];
            const std::string_view text =
                attributes[i + 1] ? std::string_view(attributes[i + 1], lengths[i + 1]) : std::string_view();
            // Told apart by their first letter, then compared once: most attributes of a
            // document are these four, and a chain of comparisons per attribute added up.
            switch (key[0]) {
            case 'c':
                if (std::strcmp(key, "class") == 0)
                    cls = text;
                break;
            case 'n':
                if (std::strcmp(key, "name") == 0)
                    name = text;
                break;
            case 't':
                if (std::strcmp(key, "type") == 0) {
                    type = text;
                    hasType = true;
                }
                break;
            case 'v':
                if (std::strcmp(key, "value") == 0)
                    value = text;
                break;
            default:
                break;
            }
        }
        const Kind parent = m_open.empty() ? Kind::Other : m_open.back();
        if (parent == Kind::ProjectDetails && !m_projects.back().resolved && !m_projects.back().matchedInGroup &&
            cls == "project" && name == "mtype") {
            Scope& scope = m_projects.back();
            scope.matchedInGroup = true;
            scope.type = value;
            if (!value.empty()) {
                scope.resolved = true;
                for (const Pending& waiting : scope.pending)
                    Judge(waiting, scope.type);
                std::vector<Pending>().swap(scope.pending);
            }
        }
        Kind kind = Kind::Other;
        if (std::strcmp(element, "project") == 0) {
            m_projects.emplace_back();
            kind = Kind::Project;
        } else if (parent == Kind::Project && std::strcmp(element, "details") == 0) {
            m_projects.back().matchedInGroup = false;
            kind = Kind::ProjectDetails;
        } else if (IsDetailName(element)) {
            // The nearest open project element is the one the detail belongs to.
            if (m_projects.empty())
                Judge(m_count++, cls, name, type, hasType, value, std::string_view());
            else if (m_projects.back().resolved)
                Judge(m_count++, cls, name, type, hasType, value, m_projects.back().type);
            else
                m_projects.back().pending.push_back(
                    Pending{m_count++, std::string(cls), std::string(name), std::string(type), std::string(value),
                            hasType});
        }
        m_open.push_back(kind);
    }

    void End()
    {
        if (m_open.empty())
            return;
        const Kind kind = m_open.back();
        m_open.pop_back();
        if (kind == Kind::Project)
            CloseProject();
    }

    // Whether every detail judged so far holds: the details of the elements read whole are.
    bool HoldsSoFar() const { return m_first == SIZE_MAX; }

    // The first refused detail's message once the text is read; empty when none is refused.
    wxString Problem()
    {
        while (!m_projects.empty())
            CloseProject();
        return m_problem;
    }

private:
    enum class Kind { Other, Project, ProjectDetails };
    struct Pending {
        std::size_t order;
        std::string cls, name, type, value;
        bool hasType;
    };
    struct Scope {
        std::string type;
        bool resolved = false;
        bool matchedInGroup = false;
        std::vector<Pending> pending;
    };

    void CloseProject()
    {
        const Scope& scope = m_projects.back();
        for (const Pending& waiting : scope.pending)
            Judge(waiting, scope.type);
        m_projects.pop_back();
    }

    void Judge(const Pending& detail, std::string_view moduleType)
    {
        Judge(detail.order, detail.cls, detail.name, detail.type, detail.hasType, detail.value, moduleType);
    }

    void Judge(std::size_t order, std::string_view cls, std::string_view name, std::string_view type, bool hasType,
               std::string_view value, std::string_view moduleType)
    {
        if (order >= m_first)
            return;
        wxString problem = DetailProblem(cls, name, type, hasType, value, moduleType, m_catalogue);
        if (!problem.empty()) {
            m_first = order;
            m_problem = std::move(problem);
        }
    }

    std::vector<Kind> m_open;
    std::vector<Scope> m_projects;
    CatalogueTypes m_catalogue;
    std::size_t m_count = 0;
    std::size_t m_first = SIZE_MAX;
    wxString m_problem;
};

wxString TextTooLarge()
{
    return wxString::Format(_("The document holds a text longer than %zu characters."), kMaxXmlText);
}

wxString TagTooLarge()
{
    return wxString::Format(_("The document holds a tag whose attributes are longer than %zu characters."),
                            kMaxXmlText);
}

// A text the parser hands over (always UTF-8) written into `target` (empty). Names and numbers
// are plain ASCII almost always: those are widened byte by byte straight into the string's own
// characters, without the toolkit's converter that reads the text twice and without a copy made
// first.
void AssignParsedText(wxString& target, const char* text, std::size_t size)
{
    // The toolkit keeps its characters in a std::wstring that it hands out by reference.
    static_assert(std::is_reference_v<decltype(std::declval<const wxString&>().ToStdWstring())>,
                  "wxString must hold its characters as a std::wstring");
    auto& wide = const_cast<std::wstring&>(target.ToStdWstring());
    wide.resize(size);
    wchar_t* out = wide.data();
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            target = wxString::FromUTF8(text, size);
            return;
        }
        out[i] = static_cast<wchar_t>(c);
    }
}

wxString ParsedText(const char* text, std::size_t size)
{
    wxString result;
    AssignParsedText(result, text, size);
    return result;
}

wxString ParsedText(const char* text)
{
    return ParsedText(text, std::strlen(text));
}

// An attribute whose name and value are written into it in place: made first and then copied
// into the attribute, every text of a document was allocated twice.
wxXmlAttribute* NewAttribute(const char* name, std::size_t nameSize, const char* value, std::size_t valueSize)
{
    auto attribute = std::make_unique<wxXmlAttribute>();
    // The attribute's own texts, which it hands out only as constant references.
    AssignParsedText(const_cast<wxString&>(attribute->GetName()), name, nameSize);
    AssignParsedText(const_cast<wxString&>(attribute->GetValue()), value, valueSize);
    return attribute.release();
}

// One pass of expat over a document: counts what the bounds limit and, when a document is
// given, builds its tree. Children and attributes are appended behind the last one kept here,
// so that building is linear in the document's size (appending through the node would walk the
// list of siblings for every new one).
struct Reader {
    // The parser whose events these are; null when they come from the parsing thread, which
    // tells each event's position with it and is asked to stop through `stopAsked`.
    XML_Parser parser = nullptr;
    std::size_t eventIndex = 0;
    int eventCount = 0;
    std::atomic<bool>* stopAsked = nullptr;
    bool stopped = false;
    wxXmlDocument* doc = nullptr;
    int depth = 0;
    std::size_t nodes = 0;
    // Characters of text, CDATA, comments and processing instructions directly inside the open
    // element since its last child element: a text split by comments is counted as a whole.
    std::size_t run = 0;
    wxString error;

    // The tree being built: the open elements (the document node first) and the last child of
    // each; the text of the current run that is not yet a node.
    std::vector<wxXmlNode*> open;
    std::vector<wxXmlNode*> last;
    // The lengths of the attribute names and values of the tag being read.
    std::vector<std::size_t> lengths;
    std::string text;
    wxXmlNode* cdata = nullptr;

    // Header mode: only the root, its first element and that element's "details" groups are
    // built; every other subtree is read (and checked) without nodes. `skipped` counts the open
    // elements of the subtree being passed over; `rootElements` the elements below the root.
    bool headerOnly = false;
    int skipped = 0;
    std::size_t rootElements = 0;
    // The number check of the details, when asked for.
    DetailStreamCheck* details = nullptr;
    // Told of every element read whole, when given.
    const ElementRead* onElement = nullptr;
    // Asked of every element inside a built one whether it is built, when given.
    const KeepElement* keep = nullptr;

    // Elements kept as their text: asked of every element inside a built one, told of each such
    // element read whole. Only a text in UTF-8 without a document type is cut so: its bytes are the
    // characters the parser reads, and a part of it reads alone as it reads in place.
    const KeepAsText* asText = nullptr;
    const TextKept* kept = nullptr;
    const char* data = nullptr;
    bool cuttable = true;
    // The element being kept as text (`skipped` counts its open elements): its text so far, the
    // first byte not yet copied, the run of character data since the last tag (its byte range and
    // whether it is blanks only) and whether a CDATA section is open.
    bool cutting = false;
    std::string cut;
    std::size_t copied = 0;
    std::size_t runStart = SIZE_MAX, runEnd = 0;
    bool runBlank = true;
    bool cutCdata = false;
    wxXmlNode* cutAfter = nullptr;

    bool Building() const { return doc && skipped == 0; }

    std::size_t EventStart() const
    {
        return parser ? static_cast<std::size_t>(XML_GetCurrentByteIndex(parser)) : eventIndex;
    }
    std::size_t EventEnd() const
    {
        return EventStart() + static_cast<std::size_t>(std::max(parser ? XML_GetCurrentByteCount(parser) : eventCount, 0));
    }

    // Character data inside the element kept as text: a run of blanks only between two tags is
    // left out of its text, as a built tree leaves it out.
    void CutCharacters(const char* chars, std::size_t n)
    {
        if (cutCdata)
            return;
        if (runStart == SIZE_MAX) {
            runStart = EventStart();
            runBlank = true;
        }
        runEnd = EventEnd();
        if (runBlank)
            runBlank = std::all_of(chars, chars + n, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    }

    // A tag, comment, instruction or CDATA section inside the element kept as text ends the run
    // of character data before it.
    void CutMarkup()
    {
        if (runStart != SIZE_MAX && runBlank && runEnd > runStart) {
            cut.append(data + copied, runStart - copied);
            copied = runEnd;
        }
        runStart = SIZE_MAX;
    }

    void StartCut()
    {
        cutting = true;
        cut.clear();
        copied = EventStart();
        runStart = SIZE_MAX;
        cutCdata = false;
        cutAfter = last.back();
        skipped = 1;
    }

    void FinishCut()
    {
        const std::size_t end = EventEnd();
        cut.append(data + copied, end - copied);
        cutting = false;
        try {
            (*kept)(*open.back(), cutAfter, std::move(cut));
        } catch (const std::bad_alloc&) {
            Stop(_("Out of memory."));
        }
        cut.clear();
    }

    void Stop(const wxString& message)
    {
        if (error.empty())
            error = message;
        stopped = true;
        if (parser)
            XML_StopParser(parser, XML_FALSE);
        else if (stopAsked)
            stopAsked->store(true, std::memory_order_relaxed);
    }

    bool Count(std::size_t more)
    {
        if (++nodes > kMaxXmlNodes) {
            Stop(wxString::Format(_("The document holds more than %zu elements and attributes."), kMaxXmlNodes));
            return false;
        }
        run += more;
        if (run > kMaxXmlText) {
            Stop(TextTooLarge());
            return false;
        }
        return true;
    }

    void Append(wxXmlNode* node)
    {
        wxXmlNode* parent = open.back();
        node->SetParent(parent);
        if (last.back())
            last.back()->SetNext(node);
        else
            parent->SetChildren(node);
        last.back() = node;
    }

    // A run of text becomes one node; one of blanks only is left out, as the document loader
    // of the toolkit does.
    void FlushText()
    {
        if (!doc || text.empty())
            return;
        const bool blank =
            std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        if (!blank)
            Append(new wxXmlNode(wxXML_TEXT_NODE, wxString(), ParsedText(text.data(), text.size())));
        text.clear();
    }
};

// Whether a header-mode reader builds the element that starts at the reader's depth.
bool KeptInHeader(Reader& reader, const XML_Char* name)
{
    if (reader.skipped > 0)
        return false;
    switch (reader.depth) {
    case 1:
        return true;
    case 2:
        return ++reader.rootElements == 1;
    case 3:
        return std::strcmp(name, "details") == 0;
    default:
        return true;
    }
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* reader = static_cast<Reader*>(data);
    if (++reader->depth > kMaxXmlDepth) {
        reader->Stop(wxString::Format(_("The document nests deeper than %d levels."), kMaxXmlDepth));
        return;
    }
    reader->run = 0;
    std::size_t tag = 0;
    int i = 0;
    // The lengths of the names and values, measured once for the bound, the check and the nodes.
    std::vector<std::size_t>& lengths = reader->lengths;
    lengths.clear();
    for (; attributes && attributes[i]; i += 2) {
        const std::size_t key = std::strlen(attributes[i]);
        const std::size_t value = attributes[i + 1] ? std::strlen(attributes[i + 1]) : 0;
        lengths.push_back(key);
        lengths.push_back(value);
        tag += key + value;
        if (tag > kMaxXmlText) {
            // One value too long is named as a text; many together as the tag they make.
            reader->Stop(value > kMaxXmlText ? TextTooLarge() : TagTooLarge());
            return;
        }
    }
    reader->nodes += static_cast<std::size_t>(i / 2);
    if (!reader->Count(0))
        return;
    if (reader->details)
        reader->details->Start(name, attributes, lengths.data());
    if (!reader->doc)
        return;
    if (reader->cutting) {
        reader->CutMarkup();
        ++reader->skipped;
        return;
    }
    if (reader->skipped == 0 && reader->asText && reader->cuttable && (*reader->asText)(*reader->open.back(), name)) {
        reader->FlushText();
        reader->StartCut();
        return;
    }
    if (reader->skipped > 0 || (reader->headerOnly && !KeptInHeader(*reader, name)) ||
        (reader->keep && !(*reader->keep)(*reader->open.back(), name))) {
        if (reader->skipped++ == 0)
            reader->FlushText();
        return;
    }
    reader->FlushText();
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, ParsedText(name));
    reader->Append(node);
    wxXmlAttribute* tail = nullptr;
    for (int i = 0; attributes && attributes[i]; i += 2) {
        auto* attribute =
            NewAttribute(attributes[i], lengths[i], attributes[i + 1] ? attributes[i + 1] : "", lengths[i + 1]);
        if (tail)
            tail->SetNext(attribute);
        else
            node->SetAttributes(attribute);
        tail = attribute;
    }
    reader->open.push_back(node);
    reader->last.push_back(nullptr);
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    auto* reader = static_cast<Reader*>(data);
    --reader->depth;
    reader->run = 0;
    if (reader->details)
        reader->details->End();
    if (reader->skipped > 0) {
        --reader->skipped;
        if (reader->cutting) {
            reader->CutMarkup();
            if (reader->skipped == 0)
                reader->FinishCut();
        }
        return;
    }
    if (!reader->doc || reader->open.size() <= 1)
        return;
    reader->FlushText();
    if (reader->onElement && *reader->onElement) {
        try {
            (*reader->onElement)(*reader->open.back(), !reader->details || reader->details->HoldsSoFar());
        } catch (const std::bad_alloc&) {
            reader->Stop(_("Out of memory."));
        }
    }
    reader->open.pop_back();
    reader->last.pop_back();
}

void XMLCALL OnText(void* data, const XML_Char* chars, int length)
{
    auto* reader = static_cast<Reader*>(data);
    const std::size_t n = static_cast<std::size_t>(std::max(length, 0));
    reader->run += n;
    if (reader->run > kMaxXmlText) {
        reader->Stop(TextTooLarge());
        return;
    }
    if (!reader->Building()) {
        if (reader->cutting)
            reader->CutCharacters(chars, n);
        return;
    }
    if (reader->cdata) {
        reader->cdata->SetContent(reader->cdata->GetContent() + wxString::FromUTF8(chars, n));
        return;
    }
    // Text outside the root element is not kept.
    if (reader->open.size() > 1)
        reader->text.append(chars, n);
}

void XMLCALL OnCdataStart(void* data)
{
    auto* reader = static_cast<Reader*>(data);
    if (!reader->Count(0))
        return;
    if (reader->cutting) {
        reader->CutMarkup();
        reader->cutCdata = true;
        return;
    }
    if (!reader->Building() || reader->open.size() <= 1)
        return;
    reader->FlushText();
    reader->cdata = new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxString(), wxString());
    reader->Append(reader->cdata);
}

void XMLCALL OnCdataEnd(void* data)
{
    static_cast<Reader*>(data)->cdata = nullptr;
    static_cast<Reader*>(data)->cutCdata = false;
}

void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* content)
{
    auto* reader = static_cast<Reader*>(data);
    if (!reader->Count(std::strlen(target) + (content ? std::strlen(content) : 0)))
        return;
    if (reader->cutting)
        reader->CutMarkup();
    if (!reader->Building())
        return;
    reader->FlushText();
    reader->Append(new wxXmlNode(wxXML_PI_NODE, wxString::FromUTF8(target), wxString::FromUTF8(content ? content : "")));
}

void XMLCALL OnComment(void* data, const XML_Char* content)
{
    auto* reader = static_cast<Reader*>(data);
    if (!reader->Count(std::strlen(content)))
        return;
    if (reader->cutting)
        reader->CutMarkup();
    if (!reader->Building())
        return;
    reader->FlushText();
    reader->Append(new wxXmlNode(wxXML_COMMENT_NODE, wxT("comment"), wxString::FromUTF8(content)));
}

void XMLCALL OnDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int)
{
    auto* reader = static_cast<Reader*>(data);
    if (encoding && !EqualsIgnoringCase(encoding, "UTF-8") && !EqualsIgnoringCase(encoding, "US-ASCII"))
        reader->cuttable = false;
    if (!reader->doc)
        return;
    if (version)
        reader->doc->SetVersion(wxString::FromUTF8(version));
    if (encoding)
        reader->doc->SetFileEncoding(wxString::FromUTF8(encoding));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // Its entities and default attributes would give a part of the text another reading alone.
    static_cast<Reader*>(data)->cuttable = false;
}

// A single-byte encoding expat does not know itself is mapped through the toolkit's converter,
// byte by byte; bytes that do not convert stand for themselves. An encoding of wider characters
// ("UTF16", "UCS-4") cannot be given to the parser as such a table: the document is refused.
// Each byte is converted with its length given: a converter reading up to a terminator of its
// own width would read past the byte.
int XMLCALL OnUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conv(wxString::FromUTF8(name));
    if (conv.IsOk() && conv.GetMBNulLen() != 1)
        return XML_STATUS_ERROR;
    info->map[0] = 0;
    for (int i = 1; i < 256; ++i) {
        const char in[1] = {static_cast<char>(i)};
        wchar_t out[4] = {0, 0, 0, 0};
        const bool converted = conv.IsOk() && conv.ToWChar(out, 4, in, 1) == 1 && out[0] != 0;
        info->map[i] = converted ? static_cast<int>(out[0]) : i;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// A large text is parsed on a second thread while this one builds from what the parser found:
// the parsing thread writes each event (its kind, its place in the text and what it holds) into
// blocks that this thread takes in their order and hands to the same handlers, one event after
// the other as the parser itself would. Once a handler stops the reading, the events after it
// are not handed over and the parsing thread is stopped. Only a text in UTF-8 (or plain ASCII)
// by its declaration is parsed so: another encoding may ask the toolkit's converters, which are
// left to one thread.
constexpr std::size_t kParsedAsideFrom = std::size_t{1} << 20;
constexpr std::size_t kEventBlock = std::size_t{1} << 16;
constexpr std::size_t kBlocksAhead = 4;
constexpr std::size_t kParseChunk = std::size_t{1} << 16;

// Feeds the whole text to the parser in pieces; false when it is no well-formed XML (or a
// handler stopped the parser).
bool ParseInPieces(XML_Parser parser, const char* data, std::size_t size)
{
    std::size_t offset = 0;
    do {
        const std::size_t n = std::min(kParseChunk, size - offset);
        const bool last = offset + n >= size;
        if (XML_Parse(parser, data ? data + offset : "", static_cast<int>(n), last) != XML_STATUS_OK)
            return false;
        offset += n;
    } while (offset < size);
    return true;
}

enum class EventKind : char { Start, End, Text, CdataStart, CdataEnd, Instruction, Comment, Declaration, Doctype };

struct EventChannel {
    XML_Parser parser = nullptr;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> full;
    std::vector<std::string> spare;
    bool ended = false;
    bool wellFormed = true;
    std::exception_ptr failure;
    // The block the parsing thread is writing, and how much of it holds whole events: what a
    // failure leaves of the event being written is not handed over.
    std::string block;
    std::size_t whole = 0;

    // The parsing thread's side.
    bool Stopping()
    {
        if (!stop.load(std::memory_order_relaxed))
            return false;
        XML_StopParser(parser, XML_FALSE);
        return true;
    }
    void Put(EventKind kind)
    {
        const auto index = static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser));
        const auto count = static_cast<std::int32_t>(XML_GetCurrentByteCount(parser));
        block.push_back(static_cast<char>(kind));
        Bytes(&index, sizeof index);
        Bytes(&count, sizeof count);
    }
    void Bytes(const void* bytes, std::size_t n) { block.append(static_cast<const char*>(bytes), n); }
    // A text with its terminator.
    void Text(const char* text) { block.append(text, std::strlen(text) + 1); }
    void Number(std::uint32_t n) { Bytes(&n, sizeof n); }
    void EventDone()
    {
        whole = block.size();
        if (block.size() < kEventBlock)
            return;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return full.size() < kBlocksAhead || stop.load(); });
        if (stop.load())
            return;
        full.push_back(std::move(block));
        block = std::string();
        if (!spare.empty()) {
            block = std::move(spare.back());
            spare.pop_back();
        }
        block.clear();
        whole = 0;
        // Only a reader that found nothing to take waits to be told.
        if (full.size() == 1)
            changed.notify_all();
    }
    void Parse(const char* data, std::size_t size)
    {
        try {
            wellFormed = ParseInPieces(parser, data, size);
        } catch (...) {
            failure = std::current_exception();
            block.resize(whole);
        }
        // Nothing may leave the thread: the reader learns of every end through `ended`.
        std::lock_guard<std::mutex> lock(mutex);
        try {
            if (!block.empty())
                full.push_back(std::move(block));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        ended = true;
        changed.notify_all();
    }
};

EventChannel& Channel(void* data)
{
    return *static_cast<EventChannel*>(data);
}

// An event that holds nothing but its kind and place.
void PutMark(void* data, EventKind kind)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    channel.Put(kind);
    channel.EventDone();
}

void XMLCALL PutStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    channel.Put(EventKind::Start);
    channel.Text(name);
    // The attributes up to the one that takes the tag over its bound: the reader stops there,
    // so the rest of such a tag is not copied.
    std::uint32_t n = 0;
    std::size_t tag = 0;
    while (attributes && attributes[n] && tag <= kMaxXmlText) {
        tag += std::strlen(attributes[n]) + (attributes[n + 1] ? std::strlen(attributes[n + 1]) : 0);
        n += 2;
    }
    channel.Number(n);
    for (std::uint32_t i = 0; i < n; ++i)
        channel.Text(attributes[i] ? attributes[i] : "");
    channel.EventDone();
}

void XMLCALL PutEnd(void* data, const XML_Char*)
{
    PutMark(data, EventKind::End);
}

void XMLCALL PutText(void* data, const XML_Char* chars, int length)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    const auto n = static_cast<std::uint32_t>(std::max(length, 0));
    channel.Put(EventKind::Text);
    channel.Number(n);
    channel.Bytes(chars, n);
    channel.EventDone();
}

void XMLCALL PutCdataStart(void* data)
{
    PutMark(data, EventKind::CdataStart);
}

void XMLCALL PutCdataEnd(void* data)
{
    PutMark(data, EventKind::CdataEnd);
}

void XMLCALL PutInstruction(void* data, const XML_Char* target, const XML_Char* content)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    channel.Put(EventKind::Instruction);
    channel.Text(target);
    channel.block.push_back(content ? 1 : 0);
    if (content)
        channel.Text(content);
    channel.EventDone();
}

void XMLCALL PutComment(void* data, const XML_Char* content)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    channel.Put(EventKind::Comment);
    channel.Text(content);
    channel.EventDone();
}

void XMLCALL PutDeclaration(void* data, const XML_Char* version, const XML_Char* encoding, int standalone)
{
    EventChannel& channel = Channel(data);
    if (channel.Stopping())
        return;
    channel.Put(EventKind::Declaration);
    channel.block.push_back(static_cast<char>((version ? 1 : 0) | (encoding ? 2 : 0)));
    if (version)
        channel.Text(version);
    if (encoding)
        channel.Text(encoding);
    channel.Bytes(&standalone, sizeof standalone);
    channel.EventDone();
}

void XMLCALL PutDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    PutMark(data, EventKind::Doctype);
}

// Hands the events of one block to the reader's handlers, until one of them stops the reading.
// The parser itself still ends an empty element whose start stopped it, so that end is handed
// over too: the handlers see the same events in either reading.
void Replay(Reader& reader, const char* data, std::size_t size, const std::string& block,
            std::vector<const XML_Char*>& attributes)
{
    const char* p = block.data();
    const char* const end = p + block.size();
    const auto text = [&p] {
        const char* t = p;
        p += std::strlen(p) + 1;
        return t;
    };
    const auto number = [&p] {
        std::uint32_t n;
        std::memcpy(&n, p, sizeof n);
        p += sizeof n;
        return n;
    };
    while (p < end && !reader.stopped) {
        const auto kind = static_cast<EventKind>(*p++);
        std::uint64_t index;
        std::int32_t count;
        std::memcpy(&index, p, sizeof index);
        p += sizeof index;
        std::memcpy(&count, p, sizeof count);
        p += sizeof count;
        reader.eventIndex = static_cast<std::size_t>(index);
        reader.eventCount = count;
        switch (kind) {
        case EventKind::Start: {
            const XML_Char* name = text();
            const std::uint32_t n = number();
            attributes.clear();
            for (std::uint32_t i = 0; i < n; ++i)
                attributes.push_back(text());
            attributes.push_back(nullptr);
            OnStart(&reader, name, attributes.data());
            if (reader.stopped && count >= 2 && index + static_cast<std::uint64_t>(count) <= size &&
                std::memcmp(data + index + count - 2, "/>", 2) == 0) {
                // Where the parser puts that end: just after the tag.
                reader.eventIndex = static_cast<std::size_t>(index + static_cast<std::uint64_t>(count));
                reader.eventCount = 0;
                OnEnd(&reader, name);
            }
            break;
        }
        case EventKind::End:
            OnEnd(&reader, "");
            break;
        case EventKind::Text: {
            const std::uint32_t n = number();
            OnText(&reader, p, static_cast<int>(n));
            p += n;
            break;
        }
        case EventKind::CdataStart:
            OnCdataStart(&reader);
            break;
        case EventKind::CdataEnd:
            OnCdataEnd(&reader);
            break;
        case EventKind::Instruction: {
            const XML_Char* target = text();
            const bool hasContent = *p++ != 0;
            OnInstruction(&reader, target, hasContent ? text() : nullptr);
            break;
        }
        case EventKind::Comment:
            OnComment(&reader, text());
            break;
        case EventKind::Declaration: {
            const char present = *p++;
            const XML_Char* version = (present & 1) ? text() : nullptr;
            const XML_Char* encoding = (present & 2) ? text() : nullptr;
            int standalone;
            std::memcpy(&standalone, p, sizeof standalone);
            p += sizeof standalone;
            OnDeclaration(&reader, version, encoding, standalone);
            break;
        }
        case EventKind::Doctype:
            OnDoctype(&reader, nullptr, nullptr, nullptr, 0);
            break;
        }
    }
}

// Whether the text starts with markup in single bytes and declares no encoding but UTF-8 or
// US-ASCII. A '<' followed by a zero byte is UTF-16 to the parser, which then asks for an
// encoding it does not know itself whatever the declaration's bytes look like here.
bool ParsedAsideByItsEncoding(const char* data, std::size_t size)
{
    if (!data || size < 2 || data[0] != '<' || data[1] == 0)
        return false;
    const std::string_view start(data, std::min<std::size_t>(size, 1024));
    if (start.rfind("<?xml", 0) != 0)
        return true;
    const std::size_t close = start.find("?>");
    if (close == std::string_view::npos)
        return false;
    const std::string_view declaration = start.substr(0, close);
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return true;
    at = declaration.find_first_of("\"'", at);
    if (at == std::string_view::npos)
        return false;
    const std::size_t to = declaration.find(declaration[at], at + 1);
    if (to == std::string_view::npos)
        return false;
    const std::string name(declaration.substr(at + 1, to - at - 1));
    return EqualsIgnoringCase(name.c_str(), "UTF-8") || EqualsIgnoringCase(name.c_str(), "US-ASCII");
}

// Parses the text on a second thread, the reader building from its events here (see above).
// False when no second thread is to be had: nothing has been read then.
bool ReadAside(Reader& reader, XML_Parser parser, const char* data, std::size_t size, bool& wellFormed)
{
    EventChannel channel;
    channel.parser = parser;
    channel.block.reserve(kEventBlock + 4096);
    XML_SetUserData(parser, &channel);
    XML_SetElementHandler(parser, PutStart, PutEnd);
    XML_SetCharacterDataHandler(parser, PutText);
    XML_SetCdataSectionHandler(parser, PutCdataStart, PutCdataEnd);
    XML_SetProcessingInstructionHandler(parser, PutInstruction);
    XML_SetCommentHandler(parser, PutComment);
    XML_SetXmlDeclHandler(parser, PutDeclaration);
    XML_SetStartDoctypeDeclHandler(parser, PutDoctype);
    std::thread parsing;
    try {
        parsing = std::thread([&channel, data, size] { channel.Parse(data, size); });
    } catch (const std::system_error&) {
        return false;
    }
    reader.parser = nullptr;
    reader.stopAsked = &channel.stop;
    std::exception_ptr failure;
    std::vector<const XML_Char*> attributes;
    std::string block;
    try {
        while (true) {
            {
                std::unique_lock<std::mutex> lock(channel.mutex);
                if (!block.empty() || block.capacity() > 0) {
                    channel.spare.push_back(std::move(block));
                    block = std::string();
                }
                channel.changed.wait(lock, [&channel] { return !channel.full.empty() || channel.ended; });
                if (channel.full.empty())
                    break;
                block = std::move(channel.full.front());
                channel.full.pop_front();
                // Only a parsing thread that found no room waits to be told.
                if (channel.full.size() + 1 == kBlocksAhead)
                    channel.changed.notify_all();
            }
            Replay(reader, data, size, block, attributes);
            if (reader.stopped)
                break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> lock(channel.mutex);
        channel.stop.store(true);
        channel.changed.notify_all();
    }
    parsing.join();
    if (failure)
        std::rethrow_exception(failure);
    // What failed on the parsing thread (out of memory) comes after every event it handed over.
    if (!reader.stopped && channel.failure)
        std::rethrow_exception(channel.failure);
    wellFormed = channel.wellFormed;
    return true;
}

// Runs the reader over the text; false when a bound stopped it (message in error) or when the
// text is no well-formed XML (error empty).
bool Read(const char* data, std::size_t size, wxXmlDocument* doc, wxString& error, bool headerOnly = false,
          DetailStreamCheck* details = nullptr, const ElementRead* onElement = nullptr,
          const KeepElement* keep = nullptr, const KeepAsText* asText = nullptr, const TextKept* kept = nullptr)
{
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                          &XML_ParserFree);
    if (!parser) {
        error = _("Out of memory.");
        return false;
    }
    Reader reader;
    reader.parser = parser.get();
    reader.doc = doc;
    reader.headerOnly = headerOnly;
    reader.details = details;
    reader.onElement = onElement;
    reader.keep = keep;
    if (asText && *asText && kept && *kept) {
        reader.asText = asText;
        reader.kept = kept;
        reader.data = data;
        // UTF-16 or UTF-32 (by its mark or its first character) is no text to cut.
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        reader.cuttable = data && size >= 2 && !(bytes[0] == 0xFE || bytes[0] == 0xFF || bytes[0] == 0 || bytes[1] == 0);
    }
    std::unique_ptr<wxXmlNode> root;
    if (doc) {
        root = std::make_unique<wxXmlNode>(wxXML_DOCUMENT_NODE, wxString());
        reader.open.push_back(root.get());
        reader.last.push_back(nullptr);
    }
    XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);
    bool wellFormed = true;
    // A reading that builds no tree, or only the header's, has too little to do beside the
    // parser for a second thread to pay.
    if (!doc || headerOnly || size < kParsedAsideFrom || !ParsedAsideByItsEncoding(data, size) ||
        !ReadAside(reader, parser.get(), data, size, wellFormed)) {
        XML_SetUserData(parser.get(), &reader);
        XML_SetElementHandler(parser.get(), OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser.get(), OnText);
        XML_SetCdataSectionHandler(parser.get(), OnCdataStart, OnCdataEnd);
        XML_SetProcessingInstructionHandler(parser.get(), OnInstruction);
        XML_SetCommentHandler(parser.get(), OnComment);
        XML_SetXmlDeclHandler(parser.get(), OnDeclaration);
        XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
        wellFormed = ParseInPieces(parser.get(), data, size);
    }
    if (!reader.error.empty()) {
        error = reader.error;
        return false;
    }
    if (!wellFormed || size == 0)
        return false;
    if (doc) {
        doc->SetDocumentNode(root.release());
        if (!doc->GetRoot())
            return false;
    }
    return true;
}

} // namespace

bool CheckXmlBounds(const char* data, std::size_t size, wxString& error)
{
    wxString problem;
    if (!Read(data, size, nullptr, problem) && !problem.empty()) {
        error = problem;
        return false;
    }
    return true;
}

bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error)
{
    return LoadXmlPruned(doc, data, size, error, KeepElement());
}

bool LoadXmlPruned(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const KeepElement& keep)
{
    error.clear();
    // A document that is refused is left empty, as the toolkit's loader leaves it.
    doc.SetDocumentNode(nullptr);
    try {
        return Read(data, size, &doc, error, false, nullptr, nullptr, keep ? &keep : nullptr);
    } catch (const std::bad_alloc&) {
        doc.SetDocumentNode(nullptr);
        error = _("Out of memory.");
        return false;
    }
}

namespace {

// A read that checks the numbers of the details as well; the document is left empty when refused.
bool ReadCheckingNumbers(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error,
                         wxString& invalidDetail, bool headerOnly, const ElementRead* onElement,
                         const KeepAsText* asText = nullptr, const TextKept* kept = nullptr)
{
    error.clear();
    invalidDetail.clear();
    doc.SetDocumentNode(nullptr);
    try {
        DetailStreamCheck details;
        if (!Read(data, size, &doc, error, headerOnly, &details, onElement, nullptr, asText, kept))
            return false;
        invalidDetail = details.Problem();
        return true;
    } catch (const std::bad_alloc&) {
        doc.SetDocumentNode(nullptr);
        error = _("Out of memory.");
        return false;
    }
}

} // namespace

bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const ElementRead& onElement,
             wxString& invalidDetail)
{
    return ReadCheckingNumbers(doc, data, size, error, invalidDetail, false, &onElement);
}

bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const ElementRead& onElement,
             wxString& invalidDetail, const KeepAsText& asText, const TextKept& kept)
{
    return ReadCheckingNumbers(doc, data, size, error, invalidDetail, false, &onElement, &asText, &kept);
}

bool LoadXmlHeader(wxXmlDocument& header, const char* data, std::size_t size, wxString& error,
                   wxString& invalidDetail)
{
    return ReadCheckingNumbers(header, data, size, error, invalidDetail, true, nullptr);
}

bool LoadXml(wxXmlDocument& doc, wxInputStream& in, wxString& error, std::size_t maxBytes)
{
    std::string bytes;
    error.clear();
    if (ReadBounded(in, maxBytes, bytes) == ReadOutcome::TooLarge) {
        error = wxString::Format(_("The document is larger than %s."), Megabytes(maxBytes));
        return false;
    }
    return LoadXml(doc, bytes.data(), bytes.size(), error);
}

} // namespace bounded_input
