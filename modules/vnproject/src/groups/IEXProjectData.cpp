/*
 * Holds a project's tree in four maps by id: steps, project filters, feed compounds and the
 * project regeneration sequence. Calls that name a step are passed down to it, and the step finds
 * the filter, compartment and component. Project filters are shared pointers that steps may refer
 * to, so copying has to point the steps at the new filters, and loading needs the filters before
 * the steps. The regeneration sequence can also be read out as flat records and written back, and
 * the way back restores quantities that the records show as 0.
 */
#include <vnproject/groups/IEXProjectData.h>

#include <vnproject/DatabaseAccess.h>

#include "ChildLookup.h"
#include "GroupChildren.h"

#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>

using namespace groupxml;

namespace
{

// A detail that the list lacks reads as 0, so the caller cannot tell it from a stored 0. BoolOf
// and LongOf follow the same rule.
double DoubleOf(const DetailList& list, const char* key)
{
    const DetailData* d = list.TryGetDetail(key);
    return d ? d->GetDoubleValue() : 0.0;
}

bool BoolOf(const DetailList& list, const char* key)
{
    const DetailData* d = list.TryGetDetail(key);
    return d ? d->GetBoolValue() : false;
}

long LongOf(const DetailList& list, const char* key)
{
    const DetailData* d = list.TryGetDetail(key);
    return d ? d->GetLongValue() : 0;
}

// The quantities that the flat records show as 0 for inactive steps.
struct Quantities
{
    double velocity = 0.0;
    double flow = 0.0;
    double volume = 0.0;
    double bedVolumes = 0.0;
    // For a stored step, tells SaveRegSeqSteps whether zeros in a record may stem from the way
    // inactive steps are shown or must have been entered.
    bool active = true;
};

} // namespace

IEXProjectData::IEXProjectData(const LoggerRef& logger) : ProjectData(logger) {}

IEXProjectData::IEXProjectData(const IEXProjectData& other)
    : ProjectData(other), m_steps(other.m_steps), m_feedCompounds(other.m_feedCompounds),
      m_regSeqSteps(other.m_regSeqSteps)
{
    // Each filter is cloned, so editing the copy leaves the source's filters alone. An entry that
    // holds null stays in the map as null.
    for (const auto& [id, filter] : other.m_filters)
        m_filters.emplace(id, filter ? std::make_shared<FilterData>(*filter) : nullptr);
    // Referring steps still share the source's filters: point them at this copy's filters. A
    // reference to a filter that the project list lacks gets a private copy, so that the copy
    // never shares a filter with its source.
    for (auto& [stepId, step] : m_steps)
    {
        if (!step.UseFilterRefs())
            continue;
        for (auto& [localId, filter] : step.GetFilters())
        {
            if (!filter)
                continue;
            // Looked up by the filter's own id, not by its key inside the step, because m_filters
            // is keyed by that id. A step entry holding the source's filter 2 ends up on this
            // copy's clone of 2, so a change made through the step and one made through
            // GetFilter(2) meet in the same object.
            auto own = m_filters.find(filter->GetId());
            if (own != m_filters.end() && own->second)
                filter = own->second;
            else
                filter = std::make_shared<FilterData>(*filter);
        }
    }
}

// The base part is copied while the four maps are moved. Filters and steps travel together, so
// references from steps to project filters still fit and need no new pointing as they do in the
// copy constructor.
IEXProjectData::IEXProjectData(IEXProjectData&& other) noexcept
    : ProjectData(static_cast<const ProjectData&>(other)), m_filters(std::move(other.m_filters)),
      m_steps(std::move(other.m_steps)), m_feedCompounds(std::move(other.m_feedCompounds)),
      m_regSeqSteps(std::move(other.m_regSeqSteps))
{
    // A moved-from map is valid, but the standard leaves its content open, so the source is
    // emptied explicitly.
    other.m_filters.clear();
    other.m_steps.clear();
    other.m_feedCompounds.clear();
    other.m_regSeqSteps.clear();
}

// The argument is taken by value: the copy or move constructor has done the work on the maps,
// filter references included, before anything changes here. Self-assignment therefore works, and a
// copy that throws leaves this object as it was. The old maps are destroyed with the parameter.
IEXProjectData& IEXProjectData::operator=(IEXProjectData other)
{
    swap(*this, other);
    // swap leaves the base part alone, so it has to be assigned separately.
    ProjectData::operator=(static_cast<const ProjectData&>(other));
    return *this;
}

bool IEXProjectData::AssignWhole(const ProjectData& other)
{
    // Both sides must be exactly this class. An object of a derived class would pass a mere cast,
    // but the assignment would leave out its additional part. When false is returned, nothing has
    // been changed.
    if (typeid(*this) != typeid(IEXProjectData) || typeid(other) != typeid(IEXProjectData))
        return false;
    *this = static_cast<const IEXProjectData&>(other);
    return true;
}

// Exchanges the four maps but not the ProjectData part. Swapping maps moves no elements, so
// pointers to steps or compounds stay valid and now belong to the other object.
void swap(IEXProjectData& a, IEXProjectData& b) noexcept
{
    if (&a == &b)
        return;
    a.m_filters.swap(b.m_filters);
    a.m_steps.swap(b.m_steps);
    a.m_feedCompounds.swap(b.m_feedCompounds);
    a.m_regSeqSteps.swap(b.m_regSeqSteps);
}

// ---- steps ------------------------------------------------------------------------------------

StepData* IEXProjectData::InsertStep(long id, bool useFilterRefs)
{
    // A step that already exists is returned as it is, and useFilterRefs then has no effect. The
    // pointer stays valid while other steps are inserted or deleted, because map nodes do not
    // move.
    return &m_steps.try_emplace(id, static_cast<int>(id), GetLogger(), useFilterRefs).first->second;
}

StepData* IEXProjectData::GetStep(long id)
{
    auto it = m_steps.find(id);
    return it == m_steps.end() ? nullptr : &it->second;
}

const StepData* IEXProjectData::GetStep(long id) const
{
    auto it = m_steps.find(id);
    return it == m_steps.end() ? nullptr : &it->second;
}

void IEXProjectData::DeleteStep(long id)
{
    m_steps.erase(id);
}

void IEXProjectData::ResetStep(long id)
{
    // Replaces the whole step, or creates it when the id is new. Either way the result is built
    // without filter references, even if the step had them before.
    m_steps.insert_or_assign(id, StepData(static_cast<int>(id), GetLogger(), false));
}

unsigned IEXProjectData::NumberFilters(int step) const
{
    return groupchild::At(m_steps, step).GetFilterCount();
}

unsigned IEXProjectData::NumberStepComponents(int step) const
{
    return static_cast<unsigned>(groupchild::At(m_steps, step).GetStepComponentCount());
}

unsigned IEXProjectData::NumberCompartments(int step, int filter) const
{
    return groupchild::At(m_steps, step).GetCompartmentCount(filter);
}

unsigned IEXProjectData::NumberComponents(int step, int filter, int compartment) const
{
    return groupchild::At(m_steps, step).GetComponentCount(filter, compartment);
}

// ---- project filters ---------------------------------------------------------------------------

std::shared_ptr<FilterData> IEXProjectData::InsertFilter(long id)
{
    // operator[] adds a null entry for a new id. The check below fills that one and also an entry
    // that already held null, while a filter already present is returned unchanged.
    auto& entry = m_filters[id];
    if (!entry)
    {
        entry = std::make_shared<FilterData>(GetLogger());
        entry->SetId(id);
    }
    return entry;
}

// Null means either that the id is unknown or that its entry holds no filter.
std::shared_ptr<FilterData> IEXProjectData::GetFilter(long id) const
{
    auto it = m_filters.find(id);
    return it == m_filters.end() ? nullptr : it->second;
}

void IEXProjectData::DeleteFilter(long id)
{
    // Drops only the project's own reference. A step that still refers to the filter keeps it
    // alive, though GetFilter no longer finds it.
    m_filters.erase(id);
}

// ---- feed compounds ----------------------------------------------------------------------------

FeedCompoundData* IEXProjectData::InsertFeedCompound(long id)
{
    // The id is set only on a new compound; a repeated call returns the existing one with its
    // details untouched.
    auto [it, inserted] = m_feedCompounds.try_emplace(id, GetLogger());
    if (inserted)
        it->second.SetId(id);
    return &it->second;
}

FeedCompoundData* IEXProjectData::GetFeedCompound(long id)
{
    auto it = m_feedCompounds.find(id);
    return it == m_feedCompounds.end() ? nullptr : &it->second;
}

void IEXProjectData::DeleteFeedCompound(long id)
{
    m_feedCompounds.erase(id);
}

// ---- project regeneration sequence ---------------------------------------------------------

RegSeqStepData* IEXProjectData::InsertRegSeqStep(long id)
{
    auto [it, inserted] = m_regSeqSteps.try_emplace(id, GetLogger());
    if (inserted)
        it->second.SetId(id);
    return &it->second;
}

RegSeqStepData* IEXProjectData::InsertRegSeqStepAtFirstNewIndex(long first)
{
    // At most one candidate per existing entry can be taken, so the search ends within
    // size + 1 candidates.
    long id = first;
    // With ids 0, 1 and 3 taken and first 0, the candidates 0 and 1 are passed over and the new
    // step gets id 2.
    for (std::size_t tries = 0; tries <= m_regSeqSteps.size(); ++tries)
    {
        if (!m_regSeqSteps.count(id))
            return InsertRegSeqStep(id);
        // Tested before the increment, because ReadIdText refuses ids beyond 32 bits: a step
        // numbered past this limit could be saved but its id not read again.
        if (id == std::numeric_limits<int32_t>::max())
            break;
        ++id;
    }
    // Reached only when the ids from first up to the 32-bit maximum are all taken.
    throw std::overflow_error("No free regeneration-sequence step id from " + std::to_string(first));
}

// Compares the text exactly and counts inactive steps too. A step without the type detail matches
// nothing, not even an empty type.
bool IEXProjectData::ExistsRegSeqStepType(const wxString& type) const
{
    for (const auto& [id, step] : m_regSeqSteps)
    {
        const DetailData* d = step.GetDetails().TryGetDetail("regseqstep/type");
        if (d && d->GetStringValue() == type)
            return true;
    }
    return false;
}

// Records come out in ascending id order but carry no id, so their position in the vector is all
// that tells their place in the sequence.
std::vector<RegSeqStep> IEXProjectData::GetRegSeqSteps() const
{
    std::vector<RegSeqStep> records;
    std::vector<DBObjects::RegSeqType> types;
    bool typesRead = false;
    const std::string moduleType = GetModuleType().ToStdString();
    for (const auto& [id, step] : m_regSeqSteps)
    {
        const DetailList& d = step.GetDetails();
        RegSeqStep r;
        r.active = BoolOf(d, "regseqstep/active");
        r.type = TextOf(d, "regseqstep/type");
        // The type table is read at the first step and reused for the others, so an empty sequence
        // causes no database access.
        if (!typesRead)
        {
            types = DatabaseAccess::Get().GetRegSeqStepTypes(moduleType);
            typesRead = true;
        }
        // The type's row counts only when it is the one row of that id.
        const DBObjects::RegSeqType* row = nullptr;
        int rows = 0;
        for (const auto& t : types)
            if (t.id == r.type)
            {
                row = &t;
                ++rows;
            }
        if (rows == 1)
        {
            r.velocityInputAllowed = row->velocityinputallowed;
            r.timeInputAllowed = row->timeinputallowed;
        }
        // The fixed direction matters beyond display: SaveRegSeqSteps puts the same "NONE" into
        // its match key, and a change here alone would stop soaking steps from being recognised.
        if (r.type == "REGSEQ_SOAKING")
        {
            r.direction = "NONE";
            r.velocity = 0.0;
        }
        else
        {
            r.direction = TextOf(d, "regseqstep/direction");
            r.velocity = DoubleOf(d, "regseqstep/v");
        }
        r.removeable = BoolOf(d, "regseqstep/removeable");
        r.lastInput = static_cast<int32_t>(LongOf(d, "regseqstep/lastinput"));
        r.bedVolumes = DoubleOf(d, "regseqstep/bv");
        r.volume = DoubleOf(d, "regseqstep/vol");
        r.durationMinutes = DoubleOf(d, "regseqstep/t.minutes");
        r.durationHours = DoubleOf(d, "regseqstep/t");
        r.specificFlow = DoubleOf(d, "regseqstep/q.bv");
        r.flow = DoubleOf(d, "regseqstep/q");
        r.medium = TextOf(d, "regseqstep/medium");
        // Only these four quantities are blanked. Durations and specific flow stay as stored
        // because SaveRegSeqSteps finds the step again by them, and the last input stays because
        // it shows whether something was entered since.
        if (!r.velocityInputAllowed || !r.active)
        {
            r.velocity = 0.0;
            r.flow = 0.0;
            r.volume = 0.0;
            r.bedVolumes = 0.0;
        }
        records.push_back(std::move(r));
    }
    return records;
}

void IEXProjectData::SaveRegSeqSteps(const std::vector<RegSeqStep>& steps)
{
    // The records show an inactive step's quantities as 0. So that switching a step off (and on
    // again) does not lose them, a record whose quantities are all 0 keeps those of the stored
    // step it stands for when the record is inactive, or when that stored step was inactive and
    // nothing was entered in the record since (its last input is the stored one's). The step a
    // record stands for is found by what the record carries unchanged from it (type, medium,
    // direction, durations, specific flow, removeable), and only where exactly one stored step
    // and exactly one record carry it: the records hold no ids, so a step moved in the sequence
    // is still found, and among steps alike nobody's quantities are given to another.
    struct Identity
    {
        std::string type, medium, direction;
        double hours = 0.0, minutes = 0.0, specificFlow = 0.0;
        bool removeable = false;
        bool operator<(const Identity& o) const
        {
            // Doubles are compared exactly, which fits because the records carry them over
            // unchanged. If a duration goes from 0.5 to 0.6, the key is a different one, no stored
            // step is found, and the record is saved as it stands.
            return std::tie(type, medium, direction, hours, minutes, specificFlow, removeable) <
                   std::tie(o.type, o.medium, o.direction, o.hours, o.minutes, o.specificFlow, o.removeable);
        }
    };
    struct Stored
    {
        Quantities quantities;
        long lastInput = 0;
        // Stored steps sharing one identity. Above 1, quantities and lastInput are merely those of
        // the last step seen, and the restore below does not use them.
        int count = 0;
    };
    // Must be built before m_regSeqSteps is cleared further down, as the stored quantities are
    // gone after that.
    std::map<Identity, Stored> previous;
    for (const auto& [id, step] : m_regSeqSteps)
    {
        const DetailList& d = step.GetDetails();
        const std::string type = TextOf(d, "regseqstep/type");
        // As the records read it: a soaking step's direction is "NONE".
        const std::string direction = type == "REGSEQ_SOAKING" ? std::string("NONE") : TextOf(d, "regseqstep/direction");
        Stored& stored = previous[Identity{type, TextOf(d, "regseqstep/medium"), direction, DoubleOf(d, "regseqstep/t"),
                                           DoubleOf(d, "regseqstep/t.minutes"), DoubleOf(d, "regseqstep/q.bv"),
                                           BoolOf(d, "regseqstep/removeable")}];
        stored.quantities = Quantities{type == "REGSEQ_SOAKING" ? 0.0 : DoubleOf(d, "regseqstep/v"),
                                       DoubleOf(d, "regseqstep/q"), DoubleOf(d, "regseqstep/vol"),
                                       DoubleOf(d, "regseqstep/bv"), BoolOf(d, "regseqstep/active")};
        stored.lastInput = LongOf(d, "regseqstep/lastinput");
        ++stored.count;
    }
    const auto identityOf = [](const RegSeqStep& r) {
        return Identity{r.type, r.medium, r.direction, r.durationHours, r.durationMinutes, r.specificFlow, r.removeable};
    };
    // Counts the incoming side as well: if a record appears twice, neither gets the stored
    // quantities, since nothing shows which of the two stands for the old step.
    std::map<Identity, int> records;
    for (const RegSeqStep& r : steps)
        ++records[identityOf(r)];

    m_regSeqSteps.clear();
    const wxString moduleType = GetModuleType();
    // Ids are given anew from 0 in record order, so a step may have another id after saving, and
    // pointers to the former steps are no longer valid.
    long id = 0;
    for (const RegSeqStep& r : steps)
    {
        Quantities q{r.velocity, r.flow, r.volume, r.bedVolumes, r.active};
        const Identity identity = identityOf(r);
        const bool zeroed = q.velocity == 0.0 && q.flow == 0.0 && q.volume == 0.0 && q.bedVolumes == 0.0;
        const auto old = previous.find(identity);
        if (zeroed && old != previous.end() && old->second.count == 1 && records[identity] == 1)
        {
            const Stored& stored = old->second;
            // Take a stored active step with velocity 10 and last input 2. Switched off, its
            // record arrives with zeros, and 10 is kept in the now inactive step. Switched on
            // again with last input still 2, the zeros come from the display and 10 is kept once
            // more. With last input 3 the zeros count as entered and are saved.
            if (!r.active || (!stored.quantities.active && r.lastInput == stored.lastInput))
            {
                q = stored.quantities;
                q.active = r.active;
            }
        }

        RegSeqStepData* step = InsertRegSeqStep(id++);
        DetailList& d = step->GetDetails();
        // Loaded before the values are set, so that the record has the last word on each detail
        // written below. The setters also add a detail that the group lacks.
        d.LoadGroup(moduleType, "regseqstep");
        SetText(d, "regseqstep/type", wxString(r.type));
        SetText(d, "regseqstep/medium", wxString(r.medium));
        SetDouble(d, "regseqstep/v", q.velocity);
        SetDouble(d, "regseqstep/q", q.flow);
        SetDouble(d, "regseqstep/t", r.durationHours);
        SetDouble(d, "regseqstep/t.minutes", r.durationMinutes);
        SetDouble(d, "regseqstep/vol", q.volume);
        SetDouble(d, "regseqstep/bv", q.bedVolumes);
        SetDouble(d, "regseqstep/q.bv", r.specificFlow);
        SetLong(d, "regseqstep/lastinput", r.lastInput);
        SetBool(d, "regseqstep/removeable", r.removeable);
        SetText(d, "regseqstep/direction", wxString(r.direction));
        SetBool(d, "regseqstep/active", r.active);
    }
}

// ---- whole tree --------------------------------------------------------------------------------

void IEXProjectData::Clear()
{
    // Empties the step tree and the project filters; feed compounds, the project regeneration
    // sequence and the base part stay.
    m_steps.clear();
    m_filters.clear();
}

// A negative step addresses the project's own details, and the lower indices are then ignored.
// From 0 up, the step resolves the rest; its last argument has no counterpart here and is passed
// as -1.
const DetailData* IEXProjectData::FindDetail(const wxString& name, long step, long filter, long compartment,
                                             long component) const
{
    if (step < 0)
        return ProjectData::FindDetail(name, -1, -1, -1, -1);
    return groupchild::At(m_steps, step).FindDetail(name, filter, compartment, component, -1);
}

DetailData* IEXProjectData::FindDetail(const wxString& name, long step, long filter, long compartment,
                                       long component)
{
    if (step < 0)
        return ProjectData::FindDetail(name, -1, -1, -1, -1);
    return groupchild::At(m_steps, step).FindDetail(name, filter, compartment, component, -1);
}

// ---- routing to component sequences -------------------------------------------------------------

RegSeqStepData* IEXProjectData::DublicateLastRegSeqStepOfType(const std::string& type, int step, int filter,
                                                              int compartment, int component)
{
    // Only the step is resolved at this level, and it finds the component from the remaining three
    // indices. The other routing calls work the same way.
    return groupchild::At(m_steps, step).DublicateLastRegSeqStepOfType(type, filter, compartment, component);
}

RegSeqStepData* IEXProjectData::GetLastRegSeqStepOfType(const std::string& type, int step, int filter,
                                                        int compartment, int component)
{
    return groupchild::At(m_steps, step).GetLastRegSeqStepOfType(type, filter, compartment, component);
}

RegSeqStepData* IEXProjectData::InsertRegSeqStepAtPos(int pos, const std::string& type,
                                                      const std::string& medium, int step, int filter,
                                                      int compartment, int component, bool removable,
                                                      bool active)
{
    return groupchild::At(m_steps, step).InsertRegSeqStepAtPos(pos, type, medium, filter, compartment, component,
                                                  removable, active);
}

void IEXProjectData::LimitNumberOfRegenerationSteps(const std::string& type, int step, int filter,
                                                    int compartment, int component, long max)
{
    groupchild::At(m_steps, step).LimitNumberOfRegenerationSteps(type, filter, compartment, component, max);
}

void IEXProjectData::RemoveRegSeqStep(const std::string& type, long n, int step, int filter, int compartment,
                                      int component)
{
    groupchild::At(m_steps, step).RemoveRegSeqStep(type, n, filter, compartment, component);
}

void IEXProjectData::SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, int step,
                                                   int filter, int compartment, int component)
{
    groupchild::At(m_steps, step).SetNeedsInitForAllRegSeqSteps(type, detailName, filter, compartment, component);
}

std::vector<MediumSumsData> IEXProjectData::GetRegSeqSums(int step, int filter, int compartment,
                                                          int component, const wxString& mediumKey,
                                                          const wxString& sumKey) const
{
    return groupchild::At(m_steps, step).GetRegSeqSums(filter, compartment, component, mediumKey, sumKey);
}

void IEXProjectData::SetRegSeqSums(int step, int filter, int compartment, int component,
                                   const std::vector<MediumSumsData>& sums)
{
    groupchild::At(m_steps, step).SetRegSeqSums(filter, compartment, component, sums);
}

// The range is the sequence of a single component, so begin and end must be asked for with the
// same four indices; iterators into different containers cannot be compared.
ComponentData::iterator IEXProjectData::RegSeqBegin(int step, int filter, int compartment, int component)
{
    return groupchild::At(m_steps, step).RegSeqBegin(filter, compartment, component);
}
ComponentData::iterator IEXProjectData::RegSeqEnd(int step, int filter, int compartment, int component)
{
    return groupchild::At(m_steps, step).RegSeqEnd(filter, compartment, component);
}
ComponentData::reverse_iterator IEXProjectData::RegSeqRBegin(int step, int filter, int compartment,
                                                             int component)
{
    return groupchild::At(m_steps, step).RegSeqRBegin(filter, compartment, component);
}
ComponentData::reverse_iterator IEXProjectData::RegSeqREnd(int step, int filter, int compartment,
                                                           int component)
{
    return groupchild::At(m_steps, step).RegSeqREnd(filter, compartment, component);
}
ComponentData::const_iterator IEXProjectData::RegSeqBeginConst(int step, int filter, int compartment,
                                                               int component) const
{
    return groupchild::At(m_steps, step).RegSeqBeginConst(filter, compartment, component);
}
ComponentData::const_iterator IEXProjectData::RegSeqEndConst(int step, int filter, int compartment,
                                                             int component) const
{
    return groupchild::At(m_steps, step).RegSeqEndConst(filter, compartment, component);
}
ComponentData::const_reverse_iterator IEXProjectData::RegSeqRBeginConst(int step, int filter, int compartment,
                                                                        int component) const
{
    return groupchild::At(m_steps, step).RegSeqRBeginConst(filter, compartment, component);
}
ComponentData::const_reverse_iterator IEXProjectData::RegSeqEndRConst(int step, int filter, int compartment,
                                                                      int component) const
{
    return groupchild::At(m_steps, step).RegSeqEndRConst(filter, compartment, component);
}

// ---- XML ---------------------------------------------------------------------------------------

void IEXProjectData::DoSave(wxXmlNode* project) const
{
    // Filters come first: a reader decides from them whether the steps refer to project filters.
    if (!m_filters.empty())
    {
        wxXmlNode* filters = AppendElement(project, "filters");
        // An entry may hold null, which the copy constructor preserves; such an id does not appear
        // in the saved tree.
        for (const auto& [id, filter] : m_filters)
            if (filter)
                filter->Save(filters);
    }
    // An empty map writes no list element. On loading, a missing list leaves the map as it is, so
    // loading into a filled project merges and does not empty it.
    if (!m_steps.empty())
        SaveChildren(project, "steps", m_steps);
    if (!m_feedCompounds.empty())
        SaveChildren(project, "feedcompounds", m_feedCompounds);
    if (!m_regSeqSteps.empty())
        SaveChildren(project, "regseqsteps", m_regSeqSteps);
}

void IEXProjectData::LoadFilters(bool& ok, wxXmlNode* filters)
{
    // The flag is also the loop condition: the first child that fails ends this list, and DoLoad
    // stops on the same flag. Children loaded up to then stay in the map.
    for (wxXmlNode* child = filters->GetChildren(); child && ok; child = child->GetNext())
    {
        if (!IsElement(child, "filter"))
            continue;
        auto it = m_filters.find(NodeId(child));
        if (it != m_filters.end() && it->second)
        {
            // Loaded in place and not replaced, so steps that share this filter see the new
            // values.
            ok = it->second->Load(child);
            continue;
        }
        auto fresh = std::make_shared<FilterData>(GetLogger());
        ok = fresh->Load(child);
        // Assignment, unlike emplace, also fills an entry that holds null for this id. std::move
        // is only a cast, so GetId still reads the loaded filter before the pointer is handed
        // over.
        if (ok)
            m_filters[fresh->GetId()] = std::move(fresh);
    }
}

void IEXProjectData::LoadSteps(bool& ok, wxXmlNode* steps)
{
    for (wxXmlNode* child = steps->GetChildren(); child && ok; child = child->GetNext())
    {
        if (!IsElement(child, "step"))
            continue;
        auto it = m_steps.find(NodeId(child));
        if (it != m_steps.end())
        {
            ok = it->second.Load(child, this);
            continue;
        }
        // Whether a new step refers to project filters is decided here by whether the project has
        // any, so the filters must already be loaded. A step that exists already is not given this
        // choice again.
        StepData fresh(GetLogger(), !m_filters.empty());
        ok = fresh.Load(child, this);
        if (ok)
        {
            const long id = fresh.GetId();
            // The id is the one the step carries after loading; if it is already taken, emplace
            // keeps the earlier step and drops this one.
            m_steps.emplace(id, std::move(fresh));
        }
    }
}

void IEXProjectData::LoadFeedCompounds(bool& ok, wxXmlNode* compounds)
{
    for (wxXmlNode* child = compounds->GetChildren(); child && ok; child = child->GetNext())
    {
        if (!IsElement(child, "feedcompound"))
            continue;
        auto it = m_feedCompounds.find(NodeId(child));
        if (it != m_feedCompounds.end())
        {
            ok = it->second.Load(child);
            continue;
        }
        FeedCompoundData fresh(GetLogger());
        // The module's group goes in first and the element is read over it, so what the file
        // states has the last word.
        fresh.GetDetails()->LoadGroup(GetModuleType(), "feedcompound");
        ok = fresh.Load(child);
        if (ok)
        {
            const long id = fresh.GetId();
            m_feedCompounds.emplace(id, std::move(fresh));
        }
    }
}

void IEXProjectData::LoadRegSeqSteps(bool& ok, wxXmlNode* regSeqSteps)
{
    for (wxXmlNode* child = regSeqSteps->GetChildren(); child && ok; child = child->GetNext())
    {
        if (!IsElement(child, "regseqstep"))
            continue;
        auto it = m_regSeqSteps.find(NodeId(child));
        if (it != m_regSeqSteps.end())
        {
            // Unlike feed compounds, a step that already exists also has its group loaded again
            // before its element is read.
            it->second.GetDetails().LoadGroup("BD", "regseqstep");
            ok = it->second.Load(child);
            continue;
        }
        RegSeqStepData fresh(GetLogger());
        fresh.GetDetails().LoadGroup("BD", "regseqstep");
        ok = fresh.Load(child);
        if (ok)
        {
            const long id = fresh.GetId();
            m_regSeqSteps.emplace(id, std::move(fresh));
        }
    }
}

bool IEXProjectData::DoLoad(wxXmlNode* project)
{
    // Read before anything is changed, so an element without a readable id leaves the project as
    // it was.
    long id = 0;
    if (!ReadId(project, id))
        return false;
    SetId(id);
    bool ok = true;
    // Lists are handled in the order of the file, which is why DoSave writes filters ahead of
    // steps. Elements with other names are passed over. When the result is false, whatever was
    // loaded before the failure remains, the new id included.
    for (wxXmlNode* child = project->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "filters"))
            LoadFilters(ok, child);
        else if (IsElement(child, "steps"))
            LoadSteps(ok, child);
        else if (IsElement(child, "feedcompounds"))
            LoadFeedCompounds(ok, child);
        else if (IsElement(child, "regseqsteps"))
            LoadRegSeqSteps(ok, child);
    }
    return ok;
}
