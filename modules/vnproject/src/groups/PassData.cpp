/*
 * Keeps the data of a pass as a tree: a pass holds streams and stages, a stage holds streams and
 * elements, an element holds streams, and each of these groups has details of its own. Load and
 * Save follow that tree through the XML nodes. The Find functions descend it by ids, where a
 * negative id means staying on the current level, while lookups by a single id answer null for an
 * unknown child and the Insert functions create it. Saving may write fewer children than memory
 * holds, because counts among the details set limits. A stored stage start works only if it is set
 * before the pass is loaded.
 */
#include <vnproject/groups/PassData.h>

#include "ChildLookup.h"
#include "GroupChildren.h"
#include <vnproject/XmlText.h>

#include <stdexcept>

using namespace groupxml;

// ---- StreamData --------------------------------------------------------------------------------

StreamData::StreamData(const LoggerRef& logger) : ProjectDataGroup(0, "stream", logger) {}

StreamData::StreamData(long id, const LoggerRef& logger) : ProjectDataGroup(id, "stream", logger) {}

// ---- ElementData -------------------------------------------------------------------------------

ElementData::ElementData(const LoggerRef& logger) : ProjectDataGroup(0, std::string(), logger) {}

ElementData::ElementData(long id, const LoggerRef& logger) : ProjectDataGroup(id, std::string(), logger) {}

// The id is read into a local first, so a node without a usable id leaves the element as it was.
// After that the children are taken in file order until one fails; a false result can therefore
// leave the new id and part of the data behind. Child nodes with other names are passed over.
bool ElementData::Load(wxXmlNode* node)
{
    long id = 0;
    if (!ReadId(node, id))
        return false;
    SetId(id);
    bool ok = true;
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "details"))
            ok = GetDetails().Load(child);
        else if (IsElement(child, "streams"))
            ok = MergeChildren(child, "stream", m_streams, GetLogger());
    }
    return ok;
}

// No count is consulted for the streams of an element, unlike the elements of a stage in
// StageData::Save.
void ElementData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "element", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "streams", m_streams);
}

// The first id is the map key, the second goes to the StreamData constructor. If the key exists,
// try_emplace builds nothing and the present stream is returned with its data untouched, so
// calling this twice does no harm to the values.
StreamData* ElementData::InsertStream(long id)
{
    return &m_streams.try_emplace(id, id, GetLogger()).first->second;
}

// Null tells the caller that the stream does not exist; nothing is created, which is left to
// InsertStream.
DetailList* ElementData::GetStreamDetails(long id)
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second.GetDetails();
}

const DetailList* ElementData::GetStreamDetails(long id) const
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second.GetDetails();
}

// A negative stream selects the element's own details, so stream 0 is a real id. The lookup of a
// stream goes through groupchild::At, which yields a reference, and has no null branch as
// GetStreamDetails does.
const DetailData* ElementData::FindDetail(const wxString& name, long stream) const
{
    if (stream < 0)
        return GetDetails().GetDetail(name);
    return groupchild::At(m_streams, stream).GetDetails().GetDetail(name);
}

DetailData* ElementData::FindDetail(const wxString& name, long stream)
{
    // The cast to const picks the other overload; without it this function would call itself
    // without end. Dropping const from the result is legitimate because this object is not const
    // here.
    return const_cast<DetailData*>(static_cast<const ElementData*>(this)->FindDetail(name, stream));
}

// ---- StageData ---------------------------------------------------------------------------------

StageData::StageData(const LoggerRef& logger) : ProjectDataGroup(0, "stage", logger) {}

StageData::StageData(long id, const LoggerRef& logger) : ProjectDataGroup(id, "stage", logger) {}

// Works like ElementData::Load, one level higher: each "element" below "elements" becomes an
// ElementData with its own streams. The loop condition tests ok, so a failure in one part is not
// overwritten by the success of a later one.
bool StageData::Load(wxXmlNode* node)
{
    long id = 0;
    if (!ReadId(node, id))
        return false;
    SetId(id);
    bool ok = true;
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "details"))
            ok = GetDetails().Load(child);
        else if (IsElement(child, "streams"))
            ok = MergeChildren(child, "stream", m_streams, GetLogger());
        else if (IsElement(child, "elements"))
            ok = MergeChildren(child, "element", m_elements, GetLogger());
    }
    return ok;
}

void StageData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "stage", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "streams", m_streams);
    // A closed-circuit cycle stage counts its elements in the cycle details. Without either
    // count every element is written, so nothing is dropped from the file.
    long count = 0;
    // The cycle count has precedence: if it is found, || skips the second lookup and count keeps
    // the cycle value. The stage count is only asked for when the first is missing.
    const bool limited = CountOf(GetDetails(), "cycle/element.count", count) ||
                         CountOf(GetDetails(), "stage/element.count", count);
    wxXmlNode* elements = AppendElement(element, "elements");
    // Elements are chosen by id, not by position. With a count of 6, ids 1 to 6 are written and id
    // 7 stays in memory only, so it will be gone after saving and loading again.
    xmltext::SaveEachBehind(*elements, m_elements, [&](const auto& entry, wxXmlNode* scratch) {
        if (!limited || entry.first <= count)
            entry.second.Save(scratch);
    });
}

// Returns the present element unchanged if the id is taken, otherwise a new one with that id and
// this stage's logger.
ElementData* StageData::InsertElement(long id)
{
    return &m_elements.try_emplace(id, id, GetLogger()).first->second;
}

StreamData* StageData::InsertStream(long id)
{
    return &m_streams.try_emplace(id, id, GetLogger()).first->second;
}

ElementData* StageData::GetElement(long id)
{
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : &it->second;
}

const ElementData* StageData::GetElement(long id) const
{
    auto it = m_elements.find(id);
    return it == m_elements.end() ? nullptr : &it->second;
}

// Passes on the null of GetElement, so callers can test one pointer instead of two.
DetailList* StageData::GetElementDetails(long id)
{
    ElementData* element = GetElement(id);
    return element ? &element->GetDetails() : nullptr;
}

DetailList* StageData::GetStreamDetails(long id)
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second.GetDetails();
}

const DetailList* StageData::GetStreamDetails(long id) const
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second.GetDetails();
}

// The ids are resolved from the outside in. Element -1 with stream 2 means stream 2 of the stage
// itself, element 3 with stream -1 means the own details of element 3, and element 3 with stream 2
// means that element's stream.
const DetailData* StageData::FindDetail(const wxString& name, long element, long stream) const
{
    if (element < 0)
    {
        if (stream < 0)
            return GetDetails().GetDetail(name);
        return groupchild::At(m_streams, stream).GetDetails().GetDetail(name);
    }
    return groupchild::At(m_elements, element).FindDetail(name, stream);
}

DetailData* StageData::FindDetail(const wxString& name, long element, long stream)
{
    return const_cast<DetailData*>(static_cast<const StageData*>(this)->FindDetail(name, element, stream));
}

// The two ids fail differently: an unknown stream gives null from GetStreamDetails, whereas the
// element is looked up through groupchild::At, which has no null result.
const DetailList* StageData::FindStreamDetails(long element, long stream) const
{
    if (element < 0)
        return GetStreamDetails(stream);
    return groupchild::At(m_elements, element).GetStreamDetails(stream);
}

DetailList* StageData::FindStreamDetails(long element, long stream)
{
    return const_cast<DetailList*>(static_cast<const StageData*>(this)->FindStreamDetails(element, stream));
}

// ---- PassData ----------------------------------------------------------------------------------

PassData::PassData(const LoggerRef& logger) : ProjectDataGroup(0, "pass", logger) {}

PassData::PassData(long id, const LoggerRef& logger) : ProjectDataGroup(id, "pass", logger) {}

// Follows the same order as the other groups: id first, then the children until one fails. Only
// the stages get an extra hook, which gives them their starting data.
bool PassData::Load(wxXmlNode* node)
{
    long id = 0;
    if (!ReadId(node, id))
        return false;
    SetId(id);
    bool ok = true;
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "details"))
            ok = GetDetails().Load(child);
        else if (IsElement(child, "streams"))
            ok = MergeChildren(child, "stream", m_streams, GetLogger());
        else if (IsElement(child, "stages"))
            ok = MergeChildren(child, "stage", m_stages, GetLogger(), [this](long stageId, StageData& fresh) {
                // A stage handed over as fresh is overwritten with a copy of the stored start if
                // its id reaches the first stored id. With a first id of 101, stage 3 keeps its
                // own state and stage 102 takes the copy. The copy leaves the shared start
                // unchanged for the next stage.
                if (m_storedStageStart && stageId >= m_storedStageFirst)
                    fresh = *m_storedStageStart;
            });
    }
    return ok;
}

// Call this before Load, as the values are read only while stages are loaded. The start is shared
// with the caller and const, and a null pointer switches the replacement off.
void PassData::SetStoredStageStart(long firstId, std::shared_ptr<const StageData> start)
{
    m_storedStageFirst = firstId;
    m_storedStageStart = std::move(start);
}

void PassData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "pass", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "streams", m_streams);

    // A closed-circuit pass has three ordinary stages and one stage per cycle (ids 101...).
    long cycles = 0;
    // For a closed-circuit pass the || below is already decided, so "pass/stage.count" is not read
    // and limit stays 3. Other passes take their limit from that detail, and without it all stages
    // are written.
    const bool closedCircuit = CountOf(GetDetails(), "pass/ccd.cycle.count.rounded", cycles);
    long limit = 3;
    const bool limited = closedCircuit || CountOf(GetDetails(), "pass/stage.count", limit);
    wxXmlNode* stages = AppendElement(element, "stages");
    xmltext::SaveEachBehind(*stages, m_stages, [&](const auto& entry, wxXmlNode* scratch) {
        const long stageId = entry.first;
        const bool counted = !limited || stageId <= limit;
        // With 4 cycles the ids 101 to 104 pass this test and 1 to 3 pass the one above; a stage 4
        // or 105 left from an earlier calculation is not written. With 0 cycles no id can pass
        // here.
        const bool cycle = closedCircuit && stageId > 100 && stageId <= 100 + cycles;
        if (counted || cycle)
            entry.second.Save(scratch);
    });
}

// An existing stage is returned as it is. The stored stage start plays no part here; it applies to
// loading only.
StageData* PassData::InsertStage(long id)
{
    return &m_stages.try_emplace(id, id, GetLogger()).first->second;
}

StreamData* PassData::InsertStream(long id)
{
    return &m_streams.try_emplace(id, id, GetLogger()).first->second;
}

StageData* PassData::GetStage(long id)
{
    auto it = m_stages.find(id);
    return it == m_stages.end() ? nullptr : &it->second;
}

const StageData* PassData::GetStage(long id) const
{
    auto it = m_stages.find(id);
    return it == m_stages.end() ? nullptr : &it->second;
}

// Null stands for a missing stage, as in GetStage.
DetailList* PassData::GetStageDetails(long id)
{
    StageData* stage = GetStage(id);
    return stage ? &stage->GetDetails() : nullptr;
}

StreamData* PassData::GetStream(long id)
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second;
}

DetailList* PassData::GetStreamDetails(long id)
{
    StreamData* stream = GetStream(id);
    return stream ? &stream->GetDetails() : nullptr;
}

const DetailList* PassData::GetStreamDetails(long id) const
{
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second.GetDetails();
}

// Each level uses up one id and hands the rest down. With a negative stage the element id is
// ignored, because a pass has no elements of its own: stage -1, element 5, stream 2 finds stream 2
// of the pass.
const DetailData* PassData::FindDetail(const wxString& name, long stage, long element, long stream) const
{
    if (stage < 0)
    {
        if (stream < 0)
            return GetDetails().GetDetail(name);
        return groupchild::At(m_streams, stream).GetDetails().GetDetail(name);
    }
    return groupchild::At(m_stages, stage).FindDetail(name, element, stream);
}

DetailData* PassData::FindDetail(const wxString& name, long stage, long element, long stream)
{
    return const_cast<DetailData*>(
        static_cast<const PassData*>(this)->FindDetail(name, stage, element, stream));
}

// Here the stream id is not tested for being negative: it is looked up like any other id, since
// there is no stream that stands for the pass itself.
const DetailList* PassData::FindStreamDetails(long stage, long element, long stream) const
{
    if (stage < 0)
        return GetStreamDetails(stream);
    return groupchild::At(m_stages, stage).FindStreamDetails(element, stream);
}

DetailList* PassData::FindStreamDetails(long stage, long element, long stream)
{
    // Uses the const version for the search, so both overloads follow the same path through the
    // tree.
    return const_cast<DetailList*>(
        static_cast<const PassData*>(this)->FindStreamDetails(stage, element, stream));
}
