#include <vnproject/DetailList.h>

#include <vnproject/AsciiText.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/Project.h>
#include <vnproject/XmlText.h>

#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

namespace
{

// The attribute and element names of the detail form, built once (from narrow literals each use
// would convert them through the locale again).
const wxString& DetailName()
{
    static const wxString text = asciitext::Text("detail");
    return text;
}

struct DetailAttributes
{
    wxString cls = asciitext::Text("class");
    wxString name = asciitext::Text("name");
    wxString type = asciitext::Text("type");
    wxString unit = asciitext::Text("unit");
    wxString value = asciitext::Text("value");
    wxString rangeflag = asciitext::Text("rangeflag");
};

const DetailAttributes& Attributes()
{
    static const DetailAttributes names;
    return names;
}

wxString DetailKey(const DetailData& detail)
{
    // Made in one allocation: joined piece by piece, every key of a project was built through
    // temporaries.
    const wxString& cls = detail.GetClass();
    const wxString& name = detail.GetName();
    wxString key;
    key.reserve(cls.length() + 1 + name.length());
    key.append(cls);
    key += wxUniChar('/');
    key.append(name);
    return key;
}

// One detail of an attribute group as LoadGroup inserts it. A date is the moment its text gives
// when that text names no date: such a detail is made anew from the text at every load, so that
// a kept group never hands out the moment it was first read.
struct PreparedDetail
{
    wxString key;
    DetailData detail;
    bool madeAtLoad = false;
    wxString defaultText;

    DetailData Made() const
    {
        if (!madeAtLoad)
            return detail;
        return DetailData(detail.GetClass(), detail.GetName(), detail.GetType(), detail.GetUnit(), defaultText, 0,
                          defaultText);
    }
};

// The details of one attribute group, in key order, rows without class or name left out.
using PreparedGroup = std::vector<PreparedDetail>;

// Attribute groups are read for every stream, stage and element of a project; converting the
// same catalogue rows again each time dominated building a project. While the access in force
// serves a fixed catalogue, each group is prepared once; a new access or a reopened catalogue
// (another generation) starts afresh.
class PreparedGroups
{
public:
    std::shared_ptr<const PreparedGroup> Find(std::uint64_t generation, const wxString& key)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
        {
            m_groups.clear();
            m_generation = generation;
            return nullptr;
        }
        auto it = m_groups.find(key);
        return it == m_groups.end() ? nullptr : it->second;
    }

    void Keep(std::uint64_t generation, const wxString& key, std::shared_ptr<const PreparedGroup> group)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
        {
            m_groups.clear();
            m_generation = generation;
        }
        m_groups.emplace(key, std::move(group));
    }

private:
    std::mutex m_mutex;
    std::uint64_t m_generation = 0;
    std::map<wxString, std::shared_ptr<const PreparedGroup>> m_groups;
};

PreparedGroups& KeptGroups()
{
    static PreparedGroups groups;
    return groups;
}

// The details of a list in a tree that goes straight to the text writer: read from the list when
// the tree is written, seven nodes and a dozen texts less per detail in the meantime.
class DeferredDetails final : public xmltext::DeferredElements
{
public:
    explicit DeferredDetails(const DetailList& details) : m_details(details) {}
    bool WriteElements(std::size_t indent, std::string& text) const override
    {
        return m_details.AppendElementsText(indent, text);
    }
    wxXmlNode* AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const override
    {
        return m_details.AppendNodes(parent, tail);
    }

private:
    const DetailList& m_details;
};

wxString WrittenValue(const DetailData& detail)
{
    // A vertical tab cannot stand in an XML document; it is dropped from the written value.
    static const wxString kVerticalTab(wxUniChar(11));
    wxString value = detail.GetValueAsString();
    if (value.find(wxUniChar(11)) != wxString::npos)
        value.Replace(kVerticalTab, wxString());
    return value;
}

wxString RangeFlagText(int flag)
{
    static const wxString kRangeFlags[] = {asciitext::Text("-1"), asciitext::Text("0"), asciitext::Text("1")};
    return flag >= -1 && flag <= 1 ? kRangeFlags[flag + 1] : wxString::Format("%d", flag);
}

} // namespace

DetailList::DetailList(const LoggerRef& logger) : m_logger(logger) {}

void DetailList::TakeOwnCopy() const
{
    // Taken out first: a frozen list that is itself a shared copy hands over its own source.
    std::shared_ptr<const DetailList> source = std::move(m_sharedFrom);
    m_details = source->View();
}

void DetailList::ShareCopyOf(const std::shared_ptr<const DetailList>& frozen)
{
    if (!frozen || frozen.get() == this)
        return;
    m_details.clear();
    m_sharedFrom = frozen->m_sharedFrom ? frozen->m_sharedFrom : frozen;
    m_keySet = frozen->m_keySet;
    m_mergedGroups = frozen->m_mergedGroups;
}

DetailList& DetailList::operator=(const DetailList& other)
{
    if (this != &other)
    {
        // A shared copy is copied as one: both read the same frozen details.
        m_details = other.m_sharedFrom ? Map() : other.m_details;
        m_sharedFrom = other.m_sharedFrom;
        m_keySet = other.m_keySet;
        m_mergedGroups = other.m_mergedGroups;
    }
    return *this;
}

DetailList& DetailList::operator=(DetailList&& other) noexcept
{
    if (this != &other)
    {
        m_details = std::move(other.m_details);
        m_sharedFrom = std::move(other.m_sharedFrom);
        m_keySet = other.m_keySet;
        m_mergedGroups = std::move(other.m_mergedGroups);
    }
    return *this;
}

void DetailList::LogMissing(const wxString& key) const
{
    // Optional details are looked up on every calculation; without a logger the text is not made.
    if (!m_logger.Get())
        return;
    m_logger.Log(("Detail: " + key + " doesn't exist.").utf8_string(), LogSource{});
}

bool DetailList::AddDetail(const wxString& key, const DetailData& detail)
{
    if (!Own().emplace(key, detail).second)
        return false;
    ++m_keySet;
    return true;
}

bool DetailList::AddDetail(const wxString& key, DetailData* detail)
{
    if (!detail)
        return false;
    return AddDetail(key, *detail);
}

DetailData* DetailList::GetDetail(const wxString& key)
{
    auto it = FindDetail(key);
    return it == Own().end() ? nullptr : &it->second;
}

const DetailData* DetailList::GetDetail(const wxString& key) const
{
    auto it = FindDetail(key);
    return it == Own().end() ? nullptr : &it->second;
}

DetailData* DetailList::TryGetDetail(const wxString& key)
{
    auto it = Own().find(key);
    return it == Own().end() ? nullptr : &it->second;
}

const DetailData* DetailList::TryGetDetail(const wxString& key) const
{
    auto it = Own().find(key);
    return it == Own().end() ? nullptr : &it->second;
}

DetailData* DetailList::GetDetail(const char* key)
{
    return const_cast<DetailData*>(std::as_const(*this).GetDetail(key));
}

const DetailData* DetailList::GetDetail(const char* key) const
{
    if (!asciitext::IsAscii(key))
        return GetDetail(wxString(key));
    auto it = Own().find(AsciiKey{key});
    if (it != Own().end())
        return &it->second;
    if (m_logger.Get())
        LogMissing(asciitext::Text(key));
    return nullptr;
}

DetailData* DetailList::TryGetDetail(const char* key)
{
    return const_cast<DetailData*>(std::as_const(*this).TryGetDetail(key));
}

const DetailData* DetailList::TryGetDetail(const char* key) const
{
    if (!asciitext::IsAscii(key))
        return TryGetDetail(wxString(key));
    auto it = Own().find(AsciiKey{key});
    return it == Own().end() ? nullptr : &it->second;
}

DetailList::Map::iterator DetailList::FindDetail(const wxString& key)
{
    auto it = Own().find(key);
    if (it == Own().end())
        LogMissing(key);
    return it;
}

DetailList::Map::const_iterator DetailList::FindDetail(const wxString& key) const
{
    auto it = Own().find(key);
    if (it == Own().end())
        LogMissing(key);
    return it;
}

DetailList::Map::iterator DetailList::FindDetail(const DetailData& detail)
{
    return FindDetail(DetailKey(detail));
}

void DetailList::CopyValues(const DetailList& other)
{
    // Own copy first: taking it may release the shared details that `other` reads.
    Map& details = Own();
    for (const auto& [key, detail] : other.View())
    {
        auto it = details.find(key);
        if (it != details.end())
            it->second = detail;
    }
}

void DetailList::ClearValues()
{
    for (auto& [key, detail] : Own())
    {
        if (detail.IsString() || detail.IsDate())
            detail.SetValueFromString(wxString());
        else
            detail.SetValueFromString("0");
    }
}

void DetailList::ClearNumericValues()
{
    for (auto& [key, detail] : Own())
    {
        if (!detail.IsString() && !detail.IsDate())
            detail.SetValueFromString("0");
    }
}

void DetailList::InsertDetail(const DetailData& detail)
{
    if (!detail.IsOk())
        return;
    if (Own().emplace(DetailKey(detail), detail).second)
        ++m_keySet;
}

std::vector<DBObjects::Attribute> DetailList::GetModuleAttributeGroup(const wxString& moduleType,
                                                                      const wxString& className) const
{
    return DatabaseAccess::Get().GetAttributes(moduleType.ToStdString(), className.ToStdString());
}

void DetailList::LoadGroup(const wxString& moduleType, const wxString& className)
{
    DatabaseAccess& access = DatabaseAccess::Get();
    const bool keep = access.IsCatalogueFixed();
    const std::uint64_t generation = DatabaseAccess::GetCatalogueGeneration();
    const wxString key = moduleType + wxUniChar(0x1f) + className;
    std::shared_ptr<const PreparedGroup> group;
    if (keep)
        group = KeptGroups().Find(generation, key);
    if (!group)
    {
        auto prepared = std::make_shared<PreparedGroup>();
        for (const auto& row : GetModuleAttributeGroup(moduleType, className))
        {
            const wxString cls(row.vclass);
            const wxString name(row.vname);
            if (cls.empty() || name.empty())
                continue;
            const wxString type(row.vtype);
            const wxString unit = wxString::FromUTF8(row.vunit);
            const wxString defaultText = wxString::FromUTF8(row.vdefault);
            DetailData detail(cls, name, type, unit, defaultText, 0, defaultText);
            if (!detail.IsOk())
                continue;
            const bool madeAtLoad = detail.IsDate();
            prepared->push_back({cls + "/" + name, std::move(detail), madeAtLoad, defaultText});
        }
        // In key order, the first row of a key only: a list takes the group in one forward walk.
        std::stable_sort(prepared->begin(), prepared->end(),
                         [](const auto& a, const auto& b) { return a.key < b.key; });
        prepared->erase(std::unique(prepared->begin(), prepared->end(),
                                    [](const auto& a, const auto& b) { return a.key == b.key; }),
                        prepared->end());
        group = prepared;
        if (keep)
            KeptGroups().Keep(generation, key, std::move(prepared));
    }
    // Merged before, and no key added or removed since: the list holds every key of the group.
    for (const auto& [merged, keySet] : m_mergedGroups)
        if (merged == group && keySet == m_keySet)
            return;
    // A detail already in the list keeps its value; within a group the first row counts.
    const std::size_t before = Own().size();
    if (group->size() * 8 < Own().size())
    {
        for (const PreparedDetail& prepared : *group)
            if (Own().find(prepared.key) == Own().end())
                Own().emplace(prepared.key, prepared.Made());
    }
    else
    {
        auto it = Own().begin();
        for (const PreparedDetail& prepared : *group)
        {
            while (it != Own().end() && it->first < prepared.key)
                ++it;
            if (it != Own().end() && !(prepared.key < it->first))
                continue;
            it = Own().emplace_hint(it, prepared.key, prepared.Made());
        }
    }
    if (Own().size() != before)
        ++m_keySet;
    // Only a group kept for the catalogue can come again; a freshly read one is never the same.
    if (keep)
    {
        for (auto& entry : m_mergedGroups)
            if (entry.first == group)
            {
                entry.second = m_keySet;
                return;
            }
        m_mergedGroups.emplace_back(group, m_keySet);
    }
}

wxXmlNode* DetailList::InsertDetailNode(wxXmlNode* parent, wxXmlNode* after, const DetailData& detail) const
{
    if (!parent || !detail.IsOk())
        return nullptr;
    const DetailAttributes& names = Attributes();
    // The value text first: a detail whose value does not match its type throws here, before a
    // node exists that nothing would own.
    const wxString value = WrittenValue(detail);
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, DetailName());
    node->AddAttribute(names.cls, detail.GetClass());
    node->AddAttribute(names.name, detail.GetName());
    node->AddAttribute(names.type, detail.GetType());
    node->AddAttribute(names.unit, detail.GetUnit());
    node->AddAttribute(names.value, value);
    node->AddAttribute(names.rangeflag, RangeFlagText(detail.GetRangeFlag()));
    // Behind the known last child: appending through the parent would walk all earlier details
    // for each new one.
    parent->InsertChildAfter(node, after);
    return node;
}

void DetailList::Save(wxXmlNode* parent) const
{
    if (!parent)
        return;
    wxXmlNode* last = parent->GetChildren();
    while (last && last->GetNext())
        last = last->GetNext();
    if (xmltext::DeferredWriting::IsOpen())
    {
        // Only a list with an element to write is stood for: an empty one leaves the parent as
        // it was.
        const Map& details = View();
        if (std::any_of(details.begin(), details.end(), [](const auto& entry) { return entry.second.IsOk(); }))
            parent->InsertChildAfter(new DeferredDetails(*this), last);
        return;
    }
    AppendNodes(*parent, last);
}

wxXmlNode* DetailList::AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const
{
    for (const auto& [key, detail] : View())
        if (wxXmlNode* node = InsertDetailNode(&parent, tail, detail))
            tail = node;
    return tail;
}

bool DetailList::AppendElementsText(std::size_t indent, std::string& text) const
{
    bool first = true;
    for (const auto& [key, detail] : View())
    {
        if (!detail.IsOk())
            continue;
        if (!first)
        {
            text += '\n';
            text.append(indent, ' ');
        }
        first = false;
        // As the text writer writes the element Save makes: its attributes in their order.
        text += "<detail class=\"";
        if (!xmltext::AppendText(detail.GetClass(), true, text))
            return false;
        text += "\" name=\"";
        if (!xmltext::AppendText(detail.GetName(), true, text))
            return false;
        text += "\" type=\"";
        if (!xmltext::AppendText(detail.GetType(), true, text))
            return false;
        text += "\" unit=\"";
        if (!xmltext::AppendText(detail.GetUnit(), true, text))
            return false;
        text += "\" value=\"";
        if (!xmltext::AppendText(WrittenValue(detail), true, text))
            return false;
        text += "\" rangeflag=\"";
        if (!xmltext::AppendText(RangeFlagText(detail.GetRangeFlag()), true, text))
            return false;
        text += "\"/>";
    }
    return !first;
}

namespace
{

// Earlier versions wrote a message-flag word with bit 31 set as a number beyond 32 bits, which a
// whole-number detail refuses (it would read as 0 and switch off every message of the word): such
// a text is read as the same 32 bits. Every other text, and every other detail, is read as it stands.
wxString FlagWordText(const wxString& cls, const wxString& name, const wxString& type, const wxString& value)
{
    long word = 0;
    // Most details are no flag word: only those of their class and name are read twice.
    if (!asciitext::Equals(type, "long") || !asciitext::Equals(cls, "project") || !name.StartsWith("msg.flags.") ||
        !Project::ReadUnsignedFlagWord(cls.utf8_string(), name.utf8_string(), value.utf8_string(), word))
        return value;
    return wxString::Format("%ld", word);
}

DetailData ReadDetail(const wxString& cls, const wxString& name, const wxString& type, const wxString& unit,
                      const wxString& value, const wxString& flagText)
{
    // The whole number at the start of the text; 0 when there is none. The three flags the
    // program writes are taken as they are.
    long flag = 0;
    if (asciitext::Equals(flagText, "1"))
        flag = 1;
    else if (asciitext::Equals(flagText, "-1"))
        flag = -1;
    else if (!asciitext::Equals(flagText, "0"))
    {
        const std::string s = flagText.ToStdString();
        char* end = nullptr;
        flag = std::strtol(s.c_str(), &end, 10);
        if (end == s.c_str())
            flag = 0;
    }
    return DetailData::Read(cls, name, type, unit, FlagWordText(cls, name, type, value), flag);
}

} // namespace

DetailData DetailList::ExtractDetailFromXmlNode(const wxXmlNode* node) const
{
    static const wxString kNoFlag = asciitext::Text("0");
    static const wxString kNone;
    const DetailAttributes& names = Attributes();
    // One walk over the attributes, the first of each name counting (as GetAttribute finds it);
    // a walk per attribute asked for was the larger part of reading a detail.
    const wxString* const wanted[] = {&names.cls, &names.name, &names.type, &names.unit, &names.value, &names.rangeflag};
    const wxString* found[] = {&kNone, &kNone, &kNone, &kNone, &kNone, &kNoFlag};
    bool seen[6] = {};
    int position = 0;
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext(), ++position)
    {
        // Written in this order, each is where it is expected.
        const int expected = position < 6 ? position : 0;
        for (int k = 0; k < 6; ++k)
        {
            const int i = (expected + k) % 6;
            if (!seen[i] && a->GetName() == *wanted[i])
            {
                seen[i] = true;
                found[i] = &a->GetValue();
                break;
            }
        }
    }
    return ReadDetail(*found[0], *found[1], *found[2], *found[3], *found[4], *found[5]);
}

namespace
{

// Whether the text GetValueAsString writes for a number (its 15 significant digits in the fixed
// form, FormatSignificant's) reads back as the number itself. So it is when the shortest text
// that reads as the number has no more decimals than the written one keeps: that text is then
// the nearest of the written form's texts to the number, and the one written. A number this
// cannot tell so cheaply is left to its text.
bool ReadsBackAsItself(double value)
{
    if (value == 0.0)
        return !std::signbit(value);
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL || magnitude < 1e-300 || magnitude > 1e300)
        return false;
    constexpr int kDigits = 15;
    int e = static_cast<int>(std::floor(std::log10(magnitude)));
    if (e < 0)
        --e;
    if (e < -kDigits || e >= kDigits)
        return false;
    const int kept = kDigits - std::max(e, 0);
    char text[40];
    const auto written = std::to_chars(std::begin(text), std::end(text), magnitude, std::chars_format::scientific);
    if (written.ec != std::errc())
        return false;
    // d[.ddd]e±xx: the digits after the point less the power of ten are the decimals.
    const std::string_view shortest(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t exponent = shortest.find('e');
    if (exponent == std::string_view::npos)
        return false;
    const std::size_t point = shortest.find('.');
    const int fraction = point == std::string_view::npos || point > exponent ? 0 : static_cast<int>(exponent - point - 1);
    int power = 0;
    const char* from = shortest.data() + exponent + 1;
    if (*from == '+')
        ++from;
    if (std::from_chars(from, shortest.data() + shortest.size(), power).ec != std::errc())
        return false;
    return fraction - power <= kept;
}

// Sets the number detail `to` from the number detail `read` as read's written text would set it
// (SetValueFromString(read.GetValueAsString())), without the text, where that text reads back as
// read's number. False, and nothing changed, otherwise.
bool TakeNumberOf(DetailData& to, const DetailData& read)
{
    if (!to.IsDouble() || !read.IsDouble() || read.IsNotComputable())
        return false;
    const double number = read.GetDoubleValue();
    if (!ReadsBackAsItself(number))
        return false;
    to.SetValue(number);
    return true;
}

bool& LoadsAsTwice()
{
    static thread_local bool twice = false;
    return twice;
}

} // namespace

DetailList::LoadingAsTwice::LoadingAsTwice() : m_outer(LoadsAsTwice())
{
    LoadsAsTwice() = true;
}

DetailList::LoadingAsTwice::~LoadingAsTwice()
{
    LoadsAsTwice() = m_outer;
}

void DetailList::TakeRead(DetailData read)
{
    // One key and one search: where the detail is not yet, it goes in at the place found.
    Map& details = Own();
    wxString key = DetailKey(read);
    auto it = details.lower_bound(key);
    if (it == details.end() || details.key_comp()(key, it->first))
    {
        LogMissing(key);
        DetailData& placed = details.emplace_hint(it, std::move(key), std::move(read))->second;
        ++m_keySet;
        // A second reading would merge the detail read again (the same one) into this one: a
        // value of its own type stays as it is, any other goes through its text once more.
        if (LoadsAsTwice() && !(placed.IsBool() || placed.IsLong() || placed.IsString()) &&
            !TakeNumberOf(placed, placed))
            placed.SetValueFromString(placed.GetValueAsString());
        return;
    }
    // A value of the detail's own type is taken as read; only another type goes through
    // the text, which converts it.
    // A number goes through its text only where the text would not read back as the number.
    if (!it->second.TakeValueOf(read) && !TakeNumberOf(it->second, read))
        it->second.SetValueFromString(read.GetValueAsString());
    it->second.SetRangeFlag(read.GetRangeFlag());
}

bool DetailList::Load(const wxXmlNode* parent)
{
    wxString values[xmltext::ReadDetails::kFields];
    for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        // Details read straight from the text: the same values as their elements give.
        if (child->GetType() == wxXML_PI_NODE)
        {
            if (const auto* read = dynamic_cast<const xmltext::ReadDetails*>(child))
            {
                for (std::size_t i = 0; i < read->Count(); ++i)
                {
                    read->Values(i, values);
                    DetailData detail = ReadDetail(values[0], values[1], values[2], values[3], values[4], values[5]);
                    if (!detail.IsOk())
                        return false;
                    TakeRead(std::move(detail));
                }
            }
            continue;
        }
        // The name as the program writes it is told by a plain comparison; only another is
        // compared regardless of case.
        const wxString& element = child->GetName();
        if (child->GetType() != wxXML_ELEMENT_NODE ||
            !(asciitext::Equals(element, "detail") || element.IsSameAs(DetailName(), false)))
            continue;
        DetailData read = ExtractDetailFromXmlNode(child);
        if (!read.IsOk())
            return false;
        TakeRead(std::move(read));
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const DetailList& list)
{
    for (const auto& [key, detail] : list)
    {
        out << key.utf8_string() << ": ";
        if (detail.IsDouble())
            out << detail.GetDoubleValue();
        else if (detail.IsString())
            out << detail.GetStringValue().utf8_string();
        out << '\n';
    }
    return out;
}
