#include <vnproject/groups/DesignSnapshot.h>

#include <wx/datetime.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace designsnapshot
{
namespace
{

constexpr char kMagic[8] = {'V', 'O', 'Z', 'I', 'S', 'N', 'P', '2'};

// How a value is held: what the document text of the detail would say, without the text.
enum Tag : std::uint8_t
{
    kDouble,
    kNotComputable,
    kLong,
    kBool,
    kString,
    kDate,
    kNoValue, // a type the document writes no value for
    kZero     // a double of +0, without its eight bytes
};

// ---- Writing ------------------------------------------------------------------------------

bool SameText(const wxString& a, const wxString& b)
{
    return a.length() == b.length() && std::wmemcmp(a.wc_str(), b.wc_str(), a.length()) == 0;
}

class Writer
{
public:
    // Writes on after what out holds; Finish cuts out to the bytes written.
    explicit Writer(std::string& out) : m_out(out), m_used(out.size()) {}

    template <class T> void Put(T v) { std::memcpy(Room(sizeof v), &v, sizeof v); }

    void Bytes(const char* bytes, std::size_t n) { std::memcpy(Room(n), bytes, n); }

    void Finish() { m_out.resize(m_used); }

    // A text: one byte a character where all are ASCII (every key), else the wide characters.
    void Put(const wxString& s)
    {
        const wchar_t* p = s.wc_str();
        const std::size_t n = s.length();
        const auto count = static_cast<std::uint32_t>(n);
        char* head = Room(sizeof count + 1 + n);
        std::memcpy(head, &count, sizeof count);
        head[sizeof count] = 1;
        // Copied as ASCII while checking; the rare other text is written wide over it.
        char* q = head + sizeof count + 1;
        std::uint32_t seen = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const auto c = static_cast<std::uint32_t>(p[i]);
            seen |= c;
            q[i] = static_cast<char>(c);
        }
        if (seen >= 0x80)
        {
            head[sizeof count] = 0;
            m_used -= n;
            std::memcpy(Room(n * sizeof(wchar_t)), p, n * sizeof(wchar_t));
        }
    }

    void List(const DetailList& list)
    {
        // One walk of the list: its written details, compared with the lists written before as
        // a flat row and then written from it.
        m_row.clear();
        for (const auto& [key, d] : list)
            if (d.IsOk())
                m_row.push_back({&key, &d});
        const std::uint32_t schema = SchemaOf(list.Size());
        Put(schema);
        if (m_fresh)
        {
            Put(static_cast<std::uint32_t>(m_row.size()));
            for (const Entry& e : m_row)
            {
                Put(*e.key);
                Put(e.detail->GetClass());
                Put(e.detail->GetName());
                Put(e.detail->GetType());
                Put(e.detail->GetUnit());
            }
        }
        for (const Entry& e : m_row)
            Value(*e.detail);
    }

private:
    struct Entry
    {
        const wxString* key;
        const DetailData* detail;
    };

    // The keys of a list written before: its size (written details and others) and its written
    // details, which stay in place while the tree is written.
    struct Schema
    {
        unsigned size = 0;
        std::vector<Entry> row;
    };

    static bool SameKeys(const std::vector<Entry>& a, const std::vector<Entry>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const DetailData& x = *a[i].detail;
            const DetailData& y = *b[i].detail;
            if (!SameText(*a[i].key, *b[i].key))
                return false;
            // Copies of one catalogue row share their description: its texts need no comparing.
            if (!x.SharesDescriptionWith(y) &&
                (!SameText(x.GetClass(), y.GetClass()) || !SameText(x.GetName(), y.GetName()) ||
                 !SameText(x.GetType(), y.GetType()) || !SameText(x.GetUnit(), y.GetUnit())))
                return false;
        }
        return true;
    }

    // The index of a list with the same keys written before, or a new one (m_fresh).
    std::uint32_t SchemaOf(unsigned size)
    {
        m_fresh = false;
        for (std::size_t k = m_schemas.size(); k-- > 0;)
        {
            const Schema& seen = m_schemas[k];
            if (seen.size == size && SameKeys(seen.row, m_row))
                return static_cast<std::uint32_t>(k);
        }
        m_schemas.push_back({size, m_row});
        m_fresh = true;
        return static_cast<std::uint32_t>(m_schemas.size() - 1);
    }

    void Value(const DetailData& d)
    {
        const DetailData::Value& v = d.GetVariant();
        if (d.IsBool() && std::holds_alternative<bool>(v))
        {
            Put(kBool);
            Put(static_cast<std::uint8_t>(std::get<bool>(v)));
        }
        else if (d.IsLong() && std::holds_alternative<long>(v))
        {
            Put(kLong);
            Put(static_cast<std::int64_t>(std::get<long>(v)));
        }
        else if (d.IsDouble() && d.IsNotComputable())
            Put(kNotComputable);
        else if (d.IsDouble() && std::holds_alternative<double>(v))
        {
            const double x = std::get<double>(v);
            if (x == 0.0 && !std::signbit(x))
                Put(kZero);
            else
            {
                Put(kDouble);
                Put(x);
            }
        }
        else if (d.IsString() && std::holds_alternative<wxString>(v))
        {
            Put(kString);
            Put(std::get<wxString>(v));
        }
        else if (d.IsDate() && std::holds_alternative<wxDateTime>(v))
        {
            Put(kDate);
            Put(static_cast<std::int64_t>(std::get<wxDateTime>(v).GetValue().GetValue()));
        }
        else
        {
            // A value of another kind than its type fails as writing the document would.
            (void)d.GetValueAsString();
            Put(kNoValue);
        }
        // A detail's range flag is -1, 0 or 1: it takes no other.
        Put(static_cast<std::int8_t>(d.GetRangeFlag()));
    }

    // Room for n more bytes at the end of those written: the buffer grows by doubling, so that
    // each value is copied into place instead of appended.
    char* Room(std::size_t n)
    {
        if (m_out.size() - m_used < n)
            m_out.resize(std::max(2 * m_out.size(), m_used + n + 4096));
        char* at = m_out.data() + m_used;
        m_used += n;
        return at;
    }

    std::string& m_out;
    std::size_t m_used;
    std::vector<Schema> m_schemas;
    std::vector<Entry> m_row;
    bool m_fresh = false;
};

// A count the document writer limits a level by; false when the details hold none.
bool CountOf(const DetailList& details, const char* key, long& count)
{
    const DetailData* d = details.TryGetDetail(key);
    if (!d)
        return false;
    count = d->GetLongValue();
    return true;
}

template <class Group> void Streams(Writer& w, const std::map<long, Group>& streams)
{
    w.Put(static_cast<std::uint32_t>(streams.size()));
    for (const auto& [id, stream] : streams)
    {
        w.Put(static_cast<std::int64_t>(stream.GetId()));
        w.List(stream.GetDetails());
    }
}

// The levels below are written exactly as far as the project document writes them.
void WriteElement(Writer& w, const ElementData& element)
{
    w.Put(static_cast<std::int64_t>(element.GetId()));
    w.List(element.GetDetails());
    Streams(w, element.GetStreams());
}

void WriteStage(Writer& w, const StageData& stage)
{
    w.Put(static_cast<std::int64_t>(stage.GetId()));
    w.List(stage.GetDetails());
    Streams(w, stage.GetStreams());
    long count = 0;
    const bool limited = CountOf(stage.GetDetails(), "cycle/element.count", count) ||
                         CountOf(stage.GetDetails(), "stage/element.count", count);
    std::vector<const ElementData*> written;
    for (const auto& [id, element] : stage.GetElements())
        if (!limited || id <= count)
            written.push_back(&element);
    w.Put(static_cast<std::uint32_t>(written.size()));
    for (const ElementData* element : written)
        WriteElement(w, *element);
}

void WritePass(Writer& w, const PassData& pass)
{
    w.Put(static_cast<std::int64_t>(pass.GetId()));
    w.List(pass.GetDetails());
    Streams(w, pass.GetStreams());
    long cycles = 0;
    const bool closedCircuit = CountOf(pass.GetDetails(), "pass/ccd.cycle.count.rounded", cycles);
    long limit = 3;
    const bool limited = closedCircuit || CountOf(pass.GetDetails(), "pass/stage.count", limit);
    std::vector<const StageData*> written;
    for (const auto& [id, stage] : pass.GetStages())
    {
        const bool counted = !limited || id <= limit;
        const bool cycle = closedCircuit && id > 100 && id <= 100 + cycles;
        if (counted || cycle)
            written.push_back(&stage);
    }
    w.Put(static_cast<std::uint32_t>(written.size()));
    for (const StageData* stage : written)
        WriteStage(w, *stage);
}

// ---- Reading --------------------------------------------------------------------------------

// A text the document writes and reads back unchanged.
bool DocumentSafe(const wxString& s)
{
    const wchar_t* p = s.wc_str();
    for (std::size_t i = 0, n = s.length(); i < n; ++i)
    {
        const auto c = static_cast<std::uint32_t>(p[i]);
        if (c < 0x20 ? !(c == '\t' || c == '\n' || c == '\r')
                     : (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
                           c > 0x10FFFF)
            return false;
    }
    return true;
}

struct SchemaEntry
{
    wxString key, cls, name, type, unit;
    bool plain = false; // key is class "/" name and every text reads back unchanged
};

struct Damaged
{
};

class Reader
{
public:
    Reader(const char* bytes, std::size_t size) : m_p(bytes), m_end(bytes + size) {}

    template <class T> T Get()
    {
        if (static_cast<std::size_t>(m_end - m_p) < sizeof(T))
            throw Damaged{};
        T v;
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }

    wxString Text()
    {
        const auto n = Get<std::uint32_t>();
        const bool ascii = Get<std::uint8_t>() != 0;
        const std::size_t width = ascii ? 1 : sizeof(wchar_t);
        if (static_cast<std::size_t>(m_end - m_p) / width < n)
            throw Damaged{};
        std::wstring s(n, L'\0');
        if (ascii)
            for (std::size_t i = 0; i < n; ++i)
            {
                const auto c = static_cast<unsigned char>(m_p[i]);
                if (c >= 0x80)
                    throw Damaged{};
                s[i] = static_cast<wchar_t>(c);
            }
        else
            std::memcpy(s.data(), m_p, n * sizeof(wchar_t));
        m_p += n * width;
        return wxString(s);
    }

    // The schema of the next list (read on first use).
    const std::vector<SchemaEntry>& Schema()
    {
        const auto index = Get<std::uint32_t>();
        if (index < m_schemas.size())
            return m_schemas[index];
        if (index != m_schemas.size())
            throw Damaged{};
        const auto n = Get<std::uint32_t>();
        if (static_cast<std::size_t>(m_end - m_p) / (5 * (sizeof(std::uint32_t) + 1)) < n)
            throw Damaged{};
        std::vector<SchemaEntry> entries(n);
        for (SchemaEntry& e : entries)
        {
            e.key = Text();
            e.cls = Text();
            e.name = Text();
            e.type = Text();
            e.unit = Text();
            e.plain = e.key.length() == e.cls.length() + 1 + e.name.length() && e.key.StartsWith(e.cls) &&
                      e.key[e.cls.length()] == '/' && e.key.EndsWith(e.name) && DocumentSafe(e.cls) &&
                      DocumentSafe(e.name) && DocumentSafe(e.type) && DocumentSafe(e.unit);
        }
        m_schemas.push_back(std::move(entries));
        return m_schemas.back();
    }

    bool AtEnd() const { return m_p == m_end; }

private:
    const char* m_p;
    const char* m_end;
    std::vector<std::vector<SchemaEntry>> m_schemas;
};

// One value as read: its tag and payload.
struct Held
{
    Tag tag = kNoValue;
    double number = 0.0;
    std::int64_t whole = 0;
    wxString text;
    std::int32_t flag = 0;
};

Held ReadValue(Reader& r)
{
    Held h;
    h.tag = static_cast<Tag>(r.Get<std::uint8_t>());
    switch (h.tag)
    {
    case kDouble: h.number = r.Get<double>(); break;
    case kNotComputable: break;
    case kLong:
    case kDate: h.whole = r.Get<std::int64_t>(); break;
    case kBool: h.whole = r.Get<std::uint8_t>(); break;
    case kString: h.text = r.Text(); break;
    case kNoValue: break;
    case kZero: h.tag = kDouble; break;
    default: throw Damaged{};
    }
    h.flag = r.Get<std::int8_t>();
    return h;
}

// The detail as the document would hold it, for rebuilding a tree.
DetailData Rebuilt(const SchemaEntry& e, const Held& h)
{
    DetailData d(e.cls, e.name, e.type, e.unit);
    switch (h.tag)
    {
    case kDouble: d.SetValue(h.number); break;
    case kNotComputable: d.SetNotComputable(); break;
    case kLong: d.SetValue(static_cast<long>(h.whole)); break;
    case kBool: d.SetValue(h.whole != 0); break;
    case kString: d.SetValueFromString(h.text); break;
    case kDate: d.SetValue(wxDateTime(wxLongLong(h.whole))); break;
    default: break;
    }
    d.SetRangeFlag(h.flag);
    return d;
}

// The text the document would carry for the value.
wxString DocumentText(const SchemaEntry& e, const Held& h)
{
    wxString text = Rebuilt(e, h).GetValueAsString();
    text.Replace(wxString(wxUniChar(11)), wxString());
    return text;
}

// Takes one value into the tree's detail as loading the document does: a value of the
// detail's own type as it is, another through its text. Numbers keep every bit.
void Take(DetailData& target, const SchemaEntry& e, const Held& h)
{
    const DetailData::Value& v = target.GetVariant();
    const bool sameType = target.GetType() == e.type;
    bool done = true;
    switch (h.tag)
    {
    case kDouble:
        if (target.IsDouble())
            target.SetValue(h.number);
        else
            done = false;
        break;
    case kNotComputable: target.SetValueFromString(wxString()); break;
    case kLong:
    {
        // The document's whole numbers are 32 bits wide; a wider one reads as 0.
        const long n = h.whole < INT32_MIN || h.whole > INT32_MAX ? 0L : static_cast<long>(h.whole);
        if (sameType && target.IsLong() && std::holds_alternative<long>(v))
            target.SetValue(n);
        else
            target.SetValueFromString(wxString::Format("%ld", n));
        break;
    }
    case kBool:
        if (sameType && target.IsBool() && std::holds_alternative<bool>(v))
            target.SetValue(h.whole != 0);
        else
            target.SetValueFromString(h.whole != 0 ? "true" : "false");
        break;
    case kString: target.SetValueFromString(h.text); break;
    case kDate:
        // To the millisecond: the document's text would keep whole seconds only.
        if (sameType && target.IsDate() && std::holds_alternative<wxDateTime>(v))
            target.SetValue(wxDateTime(wxLongLong(h.whole)));
        else
            done = false;
        break;
    default: done = false; break;
    }
    if (!done)
    {
        const DetailData read(e.cls, e.name, e.type, e.unit, DocumentText(e, h), h.flag, wxString());
        if (!target.TakeValueOf(read))
            target.SetValueFromString(read.GetValueAsString());
    }
    target.SetRangeFlag(h.flag >= -1 && h.flag <= 1 ? h.flag : 0);
}

// Walks the snapshot against a tree, finding every group and key of the snapshot there
// (false otherwise) and noting what is to be taken; Commit then takes it. `out`, when given,
// instead receives the snapshot's own tree.
class Walk
{
public:
    Walk(const char* bytes, std::size_t size) : m_reader(bytes, size)
    {
        m_pending.reserve(size / 12); // about a value's bytes
    }

    // Takes what the walk found into the tree it walked.
    void Commit(ROProjectData& data)
    {
        data.SetId(m_projectId);
        for (const auto& [liquid, id] : m_liquidIds)
            liquid->SetId(id);
        for (const auto& [treatment, id] : m_treatmentIds)
            treatment->SetId(id);
        for (const auto& [group, id] : m_groupIds)
            group->SetId(id);
        for (Pending& p : m_pending)
            Take(*p.target, *p.entry, p.held);
    }

    bool Project(ROProjectData* data, ROProjectData* out)
    {
        m_out = out;
        char magic[sizeof kMagic];
        for (char& c : magic)
            c = m_reader.Get<char>();
        if (std::memcmp(magic, kMagic, sizeof kMagic) != 0)
            throw Damaged{};
        m_readable = m_reader.Get<std::uint8_t>() != 0;
        const long id = Id();
        if (m_out)
            m_out->SetId(id);
        m_projectId = id;
        bool ok = List(m_out ? &m_out->GetDetails() : &data->GetDetails());
        for (auto n = Count(); n > 0; --n)
        {
            const long liquid = Id();
            DetailList* target = nullptr;
            if (m_out)
                target = &m_out->InsertLiquid(liquid)->GetDetails();
            else if (LiquidData* l = data->GetLiquid(liquid))
            {
                m_liquidIds.emplace_back(l, liquid);
                target = &l->GetDetails();
            }
            ok = List(target) && ok;
        }
        for (auto n = Count(); n > 0; --n)
            ok = Pass(m_out ? nullptr : data, m_out) && ok;
        for (auto n = Count(); n > 0; --n)
        {
            const long treatment = Id();
            DetailList* target = nullptr;
            if (m_out)
                target = &m_out->InsertTreatment(treatment)->GetDetails();
            else if (TreatmentData* t = data->GetTreatment(treatment))
            {
                m_treatmentIds.emplace_back(t, treatment);
                target = &t->GetDetails();
            }
            ok = List(target) && ok;
        }
        if (!m_reader.AtEnd())
            throw Damaged{};
        return ok;
    }

    bool Readable() const { return m_readable; }

private:
    long Id()
    {
        const auto id = m_reader.Get<std::int64_t>();
        if (id < LONG_MIN || id > LONG_MAX)
            throw Damaged{};
        return static_cast<long>(id);
    }

    std::uint32_t Count() { return m_reader.Get<std::uint32_t>(); }

    // One list; false when the tree lacks it or one of its keys (or a text needs the document).
    bool List(DetailList* target)
    {
        const std::vector<SchemaEntry>& schema = m_reader.Schema();
        bool ok = target != nullptr;
        if (m_out && target)
        {
            for (const SchemaEntry& e : schema)
                target->AddDetail(e.key, Rebuilt(e, ReadValue(m_reader)));
            return true;
        }
        // Both in key order: the tree's details are met walking forward.
        auto it = target ? target->begin() : DetailList::const_iterator();
        for (const SchemaEntry& e : schema)
        {
            Held h = ReadValue(m_reader);
            if (!ok)
                continue;
            while (it != target->end() && !SameText(it->first, e.key) && it->first < e.key)
                ++it;
            if (it == target->end() || !SameText(it->first, e.key) || !e.plain ||
                (h.tag == kString && !DocumentSafe(h.text)))
            {
                ok = false;
                continue;
            }
            // The list hands out its details read-only; the tree itself is ours to change.
            m_pending.push_back({&const_cast<DetailData&>(it->second), &e, std::move(h)});
        }
        return ok;
    }

    template <class Parent> bool StreamsOf(Parent* parent, Parent* out)
    {
        bool ok = true;
        for (auto n = Count(); n > 0; --n)
        {
            const long id = Id();
            DetailList* target = nullptr;
            if (out)
                target = &out->InsertStream(id)->GetDetails();
            else if (parent)
                target = parent->GetStreamDetails(id);
            ok = List(target) && ok;
        }
        return ok;
    }

    bool Element(StageData* stage, StageData* out)
    {
        const long id = Id();
        ElementData* element = out ? out->InsertElement(id) : stage ? stage->GetElement(id) : nullptr;
        if (element && !out)
            m_groupIds.emplace_back(element, id);
        bool ok = List(element ? &element->GetDetails() : nullptr);
        ok = StreamsOf<ElementData>(out ? nullptr : element, out ? element : nullptr) && ok;
        return ok && element;
    }

    bool Stage(PassData* pass, PassData* out)
    {
        const long id = Id();
        StageData* stage = out ? out->InsertStage(id) : pass ? pass->GetStage(id) : nullptr;
        if (stage && !out)
            m_groupIds.emplace_back(stage, id);
        bool ok = List(stage ? &stage->GetDetails() : nullptr);
        ok = StreamsOf<StageData>(out ? nullptr : stage, out ? stage : nullptr) && ok;
        for (auto n = Count(); n > 0; --n)
            ok = Element(out ? nullptr : stage, out ? stage : nullptr) && ok;
        return ok && stage;
    }

    bool Pass(ROProjectData* data, ROProjectData* out)
    {
        const long id = Id();
        PassData* pass = out ? out->InsertPass(id) : data ? data->GetPass(id) : nullptr;
        if (pass && !out)
            m_groupIds.emplace_back(pass, id);
        bool ok = List(pass ? &pass->GetDetails() : nullptr);
        ok = StreamsOf<PassData>(out ? nullptr : pass, out ? pass : nullptr) && ok;
        for (auto n = Count(); n > 0; --n)
            ok = Stage(out ? nullptr : pass, out ? pass : nullptr) && ok;
        return ok && pass;
    }

    struct Pending
    {
        DetailData* target;
        const SchemaEntry* entry;
        Held held;
    };

    Reader m_reader;
    bool m_readable = false;
    long m_projectId = 0;
    std::vector<std::pair<LiquidData*, long>> m_liquidIds;
    std::vector<std::pair<TreatmentData*, long>> m_treatmentIds;
    std::vector<std::pair<ProjectDataGroup*, long>> m_groupIds;
    std::vector<Pending> m_pending;
    ROProjectData* m_out = nullptr;
};

} // namespace

std::string Write(const ROProjectData& data, bool readable)
{
    // A design's snapshots keep nearly one size: sized as the last one, the bytes are not moved
    // as they grow.
    static thread_local std::size_t lastSize = 0;
    std::string out;
    out.reserve(lastSize);
    Writer w(out);
    w.Bytes(kMagic, sizeof kMagic);
    w.Put(static_cast<std::uint8_t>(readable ? 1 : 0));
    w.Put(static_cast<std::int64_t>(data.GetId()));
    w.List(data.GetDetails());
    w.Put(static_cast<std::uint32_t>(data.GetLiquids().size()));
    for (const auto& [id, liquid] : data.GetLiquids())
    {
        w.Put(static_cast<std::int64_t>(liquid.GetId()));
        w.List(liquid.GetDetails());
    }

    const DetailList& details = data.GetDetails();
    std::vector<const PassData*> passes;
    if (!data.GetPasses().empty())
    {
        long count = 0;
        const bool limited = CountOf(details, "arrangement/pass.count", count);
        for (const auto& [id, pass] : data.GetPasses())
            if (!limited || id <= count)
                passes.push_back(&pass);
    }
    w.Put(static_cast<std::uint32_t>(passes.size()));
    for (const PassData* pass : passes)
        WritePass(w, *pass);

    std::vector<const TreatmentData*> treatments;
    if (!data.GetTreatments().empty())
    {
        long count = 0;
        const bool limited = CountOf(details, "arrangement/treat.count", count);
        if (!limited || count >= 1)
            for (const auto& [id, treatment] : data.GetTreatments())
                if (!limited || (id >= 0 && id <= count))
                    treatments.push_back(&treatment);
    }
    w.Put(static_cast<std::uint32_t>(treatments.size()));
    for (const TreatmentData* treatment : treatments)
    {
        w.Put(static_cast<std::int64_t>(treatment->GetId()));
        w.List(treatment->GetDetails());
    }
    w.Finish();
    lastSize = out.size();
    return out;
}

bool IsSnapshot(const char* bytes, std::size_t size)
{
    return size >= sizeof kMagic && std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

Restore Apply(const char* bytes, std::size_t size, ROProjectData& data)
{
    try
    {
        Walk walk(bytes, size);
        const bool fits = walk.Project(&data, nullptr);
        if (!walk.Readable())
            return Restore::Unreadable;
        if (!fits)
            return Restore::Document;
        walk.Commit(data);
        return Restore::Done;
    }
    catch (const Damaged&)
    {
        return Restore::Unreadable;
    }
}

bool Rebuild(const char* bytes, std::size_t size, ROProjectData& out)
{
    try
    {
        Walk walk(bytes, size);
        walk.Project(nullptr, &out);
        return true;
    }
    catch (const Damaged&)
    {
        return false;
    }
}

} // namespace designsnapshot
