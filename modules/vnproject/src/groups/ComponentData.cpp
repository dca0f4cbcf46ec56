/*
 * Holds the regeneration steps and the sums of one component in two ordered maps, edits them, and
 * loads and saves them as XML. A step's number is both its map key and the id inside the step, and
 * the edits here change the two together. To insert, the steps from a position on are copied one
 * number up, highest first, and the freed step is overwritten; to remove, they are copied down in
 * ascending order and the last is erased. A step pointer therefore stands for a number, and after
 * a shift it may show another step's contents.
 */
#include <vnproject/groups/ComponentData.h>

#include "ChildLookup.h"
#include "GroupXml.h"
#include <vnproject/XmlText.h>

#include <stdexcept>

using namespace groupxml;

namespace
{

void SetStepFields(RegSeqStepData& step, const std::string& type, const std::string& medium)
{
    SetText(step.GetDetails(), "regseqstep/type", wxString(type));
    SetText(step.GetDetails(), "regseqstep/medium", wxString(medium));
}

} // namespace

ComponentData::ComponentData(const LoggerRef& logger) : ProjectDataGroup(0, "component", logger) {}

ComponentData::ComponentData(int id, const LoggerRef& logger) : ProjectDataGroup(id, "component", logger) {}

ComponentData::ComponentData(int id, StepMap steps, SumMap sums, const LoggerRef& logger)
    : ProjectDataGroup(id, "component", logger), m_steps(std::move(steps)), m_sums(std::move(sums))
{
}

// A negative number asks for the component's own details. A number from 0 up that no step has
// throws std::out_of_range, whereas GetRegSeqStepDetails answers null.
const DetailData* ComponentData::FindDetail(const wxString& name, int regSeqStep) const
{
    if (regSeqStep < 0)
        return GetDetails().GetDetail(name);
    return groupchild::At(m_steps, regSeqStep).GetDetails().GetDetail(name);
}

DetailData* ComponentData::FindDetail(const wxString& name, int regSeqStep)
{
    // The cast is allowed because this overload runs on a component that is not const.
    return const_cast<DetailData*>(static_cast<const ComponentData*>(this)->FindDetail(name, regSeqStep));
}

DetailList* ComponentData::GetRegSeqStepDetails(long number)
{
    auto it = m_steps.find(number);
    return it == m_steps.end() ? nullptr : &it->second.GetDetails();
}

const DetailList* ComponentData::GetRegSeqStepDetails(long number) const
{
    auto it = m_steps.find(number);
    return it == m_steps.end() ? nullptr : &it->second.GetDetails();
}

// An existing step is returned as it stands. A new one is built from the logger alone, so its id
// has to be set to match the key.
RegSeqStepData* ComponentData::InsertRegSeqStep(long number)
{
    auto [it, inserted] = m_steps.try_emplace(number, GetLogger());
    if (inserted)
        it->second.SetId(number);
    return &it->second;
}

void ComponentData::ClearRegSeqSteps()
{
    m_steps.clear();
}

// Copying by number: inserting step k+1 would move what a reverse iterator designates, so the
// shifting operations work on numbers and never on iterators held across an insertion.
RegSeqStepData* ComponentData::CopyStepUp(long k)
{
    // A missing step k throws here, before the map has been changed.
    const RegSeqStepData copy = groupchild::At(m_steps, k);
    auto next = m_steps.find(k + 1);
    if (next != m_steps.end())
        next->second = copy;
    else
        next = m_steps.emplace(k + 1, copy).first;
    // The copy brought along the id of step k, which must be raised to agree with its new key.
    next->second.SetId(copy.GetId() + 1);
    return &next->second;
}

// Overwrites step k with step k+1, which itself stays in place for the caller to overwrite or
// erase. Without a step k+1 nothing happens, so callers may include the last number.
void ComponentData::CopyStepDown(long k)
{
    auto next = m_steps.find(k + 1);
    if (next == m_steps.end())
        return;
    RegSeqStepData& target = groupchild::At(m_steps, k);
    target = next->second;
    target.SetId(next->second.GetId() - 1);
}

// Highest number first, so that each step is copied up before the one below overwrites it: steps 1
// to 4 from 2 give 4, 3, 2. The list is finished before the map is changed.
std::vector<long> ComponentData::NumbersDescendingFrom(long first) const
{
    std::vector<long> numbers;
    for (auto it = m_steps.rbegin(); it != m_steps.rend() && it->first >= first; ++it)
        numbers.push_back(it->first);
    return numbers;
}

RegSeqStepData* ComponentData::CopyRegStepAndIncreaseId(reverse_iterator it)
{
    return CopyStepUp(it->first);
}

void ComponentData::CopyRegStepAndDecreaseId(iterator it)
{
    CopyStepDown(it->first);
}

RegSeqStepData* ComponentData::GetLastRegSeqStepOfType(const std::string& type)
{
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        if (RegSeqStepContainsType(it->second, type))
            return &it->second;
    return nullptr;
}

// With types A, B, B, C at 1 to 4, duplicating B finds step 3, copies 4 to 5 and 3 to 4, and
// returns step 4. Step 3 stays as it was.
RegSeqStepData* ComponentData::DublicateLastRegSeqStepOfType(const std::string& type)
{
    const RegSeqStepData* last = GetLastRegSeqStepOfType(type);
    if (!last)
        return nullptr;
    const long f = last->GetId();
    for (long k : NumbersDescendingFrom(f))
        CopyStepUp(k);
    return &groupchild::At(m_steps, f + 1);
}

// The new step comes behind pos, which must exist; otherwise null is returned and nothing moves.
// For steps 1 to 3 and pos 2, step 3 moves to 4 and step 2 is copied to 3, which is then
// overwritten. The new step thus starts as a copy of its predecessor and keeps whatever is not
// cleared or set below.
RegSeqStepData* ComponentData::InsertRegSeqStepAtPos(int pos, const std::string& type,
                                                     const std::string& medium, bool removable, bool active)
{
    if (!m_steps.count(pos))
        return nullptr;
    for (long k : NumbersDescendingFrom(pos))
        CopyStepUp(k);
    RegSeqStepData& step = groupchild::At(m_steps, pos + 1);
    step.GetDetails().ClearNumericValues();
    SetStepFields(step, type, medium);
    SetBool(step.GetDetails(), "regseqstep/removeable", removable);
    SetBool(step.GetDetails(), "regseqstep/active", active);
    return &step;
}

RegSeqStepData* ComponentData::InsertStepAfterLastStepOfType(const std::string& lastType, std::string type,
                                                             const std::string& medium, bool removable,
                                                             bool active)
{
    const RegSeqStepData* last = GetLastRegSeqStepOfType(lastType);
    if (!last)
        return nullptr;
    return InsertRegSeqStepAtPos(static_cast<int>(last->GetId()), type, medium, removable, active);
}

// Unlike InsertRegSeqStepAtPos, this does not set the removeable and active details itself.
RegSeqStepData* ComponentData::InsertRegSeqStepAfterStep(std::string afterType, const std::string& type,
                                                         const std::string& medium)
{
    RegSeqStepData* copy = DublicateLastRegSeqStepOfType(afterType);
    if (!copy)
        return nullptr;
    copy->GetDetails().ClearNumericValues();
    SetStepFields(*copy, type, medium);
    return copy;
}

// The whole sequence is searched, not just the part behind afterType. A step found is returned
// without its medium being changed.
RegSeqStepData* ComponentData::InsertRegSeqStepAfterStepIfNotExists(std::string afterType,
                                                                    const std::string& type,
                                                                    const std::string& medium)
{
    for (auto& [number, step] : m_steps)
        if (RegSeqStepContainsType(step, type))
            return &step;
    return InsertRegSeqStepAfterStep(std::move(afterType), type, medium);
}

// n counts from 0 among the steps of the type. With A, B, A, C at 1 to 4, type A and n = 1 select
// step 3; step 4 is copied onto it and then erased. If there are too few matches, nothing changes.
void ComponentData::RemoveRegSeqStep(const std::string& type, long n)
{
    long count = 0;
    long found = -1;
    bool hit = false;
    for (const auto& [number, step] : m_steps)
    {
        if (!RegSeqStepContainsType(step, type))
            continue;
        if (count == n)
        {
            found = number;
            hit = true;
            break;
        }
        ++count;
    }
    if (!hit)
        return;
    std::vector<long> numbers;
    for (auto it = m_steps.find(found); it != m_steps.end(); ++it)
        numbers.push_back(it->first);
    // Ascending order matters: each step is read by its lower neighbour before it is overwritten.
    for (long k : numbers)
        CopyStepDown(k);
    m_steps.erase(std::prev(m_steps.end()));
}

// Keeps the first max steps of the type and erases later ones. The rest are not renumbered, so
// with max 2 and matches at 1, 3 and 5 only step 5 goes.
void ComponentData::LimitNumberOfRegenerationSteps(const std::string& type, long max)
{
    long count = 0;
    for (auto it = m_steps.begin(); it != m_steps.end();)
    {
        if (RegSeqStepContainsType(it->second, type) && ++count > max)
            it = m_steps.erase(it);
        else
            ++it;
    }
}

void ComponentData::SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName)
{
    const std::string wanted = type.ToStdString();
    for (auto& [number, step] : m_steps)
        if (RegSeqStepContainsType(step, wanted))
            if (DetailData* d = step.GetDetails().TryGetDetail(detailName))
                d->SetNeedsInit(true);
}

RegSeqSumData* ComponentData::InsertRegSeqSum(long id)
{
    return &m_sums.try_emplace(id, static_cast<int>(id), GetLogger()).first->second;
}

// Each sum yields a record, in order of id, even if its details lack one of the keys; that field
// then keeps its initial value.
std::vector<MediumSumsData> ComponentData::GetRegSeqSums(const wxString& mediumKey,
                                                         const wxString& sumKey) const
{
    std::vector<MediumSumsData> result;
    for (const auto& [id, sum] : m_sums)
    {
        MediumSumsData record;
        record.mediumKey = mediumKey;
        record.sumKey = sumKey;
        if (const DetailData* medium = sum.GetDetails().TryGetDetail(mediumKey))
            record.medium = medium->GetStringValue();
        if (const DetailData* value = sum.GetDetails().TryGetDetail(sumKey))
            record.sum = value->GetDoubleValue();
        result.push_back(record);
    }
    return result;
}

void ComponentData::WriteRegSeqSums(const std::vector<MediumSumsData>& sums)
{
    // Sum 0 serves as the pattern for all new sums. It is copied because the map is cleared next,
    // and if it is missing the lookup throws while the old sums are still intact.
    const RegSeqSumData model = groupchild::At(m_sums, 0);
    m_sums.clear();
    long id = 0;
    for (const auto& record : sums)
    {
        RegSeqSumData sum(model);
        SetText(sum.GetDetails(), record.mediumKey, record.medium);
        SetDouble(sum.GetDetails(), record.sumKey, record.sum);
        sum.SetId(id);
        m_sums.emplace(id, std::move(sum));
        ++id;
    }
}

// Steps are replaced, while sums already present are loaded over by id and others are added. The
// first child that fails ends the loop, leaving what was read up to then.
bool ComponentData::Load(wxXmlNode* node)
{
    long id = 0;
    if (!ReadId(node, id))
        return false;
    SetId(id);
    m_steps.clear();
    bool ok = true;
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "details"))
        {
            ok = GetDetails().Load(child);
        }
        else if (IsElement(child, "regseqstep"))
        {
            RegSeqStepData step(GetLogger());
            ok = step.Load(child);
            // For two steps with the same id the first one stays, since emplace does not replace
            // an entry.
            if (ok)
                m_steps.emplace(step.GetId(), std::move(step));
        }
        else if (IsElement(child, "regseqsum"))
        {
            long sumId = 0;
            // A sum whose id cannot be read is treated as new, and its own Load then decides
            // whether it is accepted.
            auto existing = ReadId(child, sumId) ? m_sums.find(sumId) : m_sums.end();
            if (existing != m_sums.end())
            {
                ok = existing->second.Load(child);
            }
            else
            {
                RegSeqSumData sum(GetLogger());
                ok = sum.Load(child);
                if (ok)
                    m_sums.emplace(sum.GetId(), std::move(sum));
            }
        }
    }
    return ok;
}

void ComponentData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "component", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    const auto save = [](const auto& entry, wxXmlNode* scratch) { entry.second.Save(scratch); };
    xmltext::SaveEachBehind(*element, m_steps, save);
    xmltext::SaveEachBehind(*element, m_sums, save);
}
