/*
 * Holds one step of an ion exchange project with its components and filters. A flag decides what a
 * filter entry is: either the step's own object, or a reference to a filter that belongs to the
 * project and may be shared by several steps. Copying, loading and saving all depend on that flag.
 * Details are found by ids from the filter inwards, and the regeneration sequence functions only
 * pick the filter and pass the call on to it. Referenced filters must be in the project before the
 * step is loaded.
 */
#include <vnproject/groups/StepData.h>

#include <vnproject/groups/IEXProjectData.h>

#include "ChildLookup.h"
#include "GroupChildren.h"
#include <vnproject/XmlText.h>

#include <stdexcept>

using namespace groupxml;

StepData::StepData(const LoggerRef& logger, bool useFilterRefs)
    : ProjectDataGroup(logger), m_useFilterRefs(useFilterRefs)
{
}

StepData::StepData(int id, const LoggerRef& logger, bool useFilterRefs)
    : ProjectDataGroup(id, "step", logger), m_useFilterRefs(useFilterRefs)
{
}

// The filters are copied by hand because copying the map would copy only the pointers, and two
// steps would then change the same filter.
StepData::StepData(const StepData& other)
    : ProjectDataGroup(other), m_useFilterRefs(other.m_useFilterRefs), m_components(other.m_components)
{
    for (const auto& [id, filter] : other.m_filters)
    {
        // In reference mode sharing is wanted, so the pointer is copied. Otherwise the filter
        // itself is duplicated; the test for null keeps an empty entry from being dereferenced.
        if (m_useFilterRefs || !filter)
            m_filters.emplace(id, filter);
        else
            m_filters.emplace(id, std::make_shared<FilterData>(*filter));
    }
}

// The flag is copied and not reset, so the source keeps its mode and can be filled again.
StepData::StepData(StepData&& other) noexcept
    : ProjectDataGroup(std::move(other)), m_useFilterRefs(other.m_useFilterRefs),
      m_components(std::move(other.m_components)), m_filters(std::move(other.m_filters))
{
    // The source is left as a step just built from its logger and flag.
    other.SetId(0);
    other.m_components.clear();
    other.m_filters.clear();
}

// The parameter is taken by value, so the copy is made before this body runs. If copying throws,
// this step is still unchanged; the old content is released with the parameter.
StepData& StepData::operator=(StepData other) noexcept
{
    swap(*this, other);
    return *this;
}

void swap(StepData& a, StepData& b) noexcept
{
    if (&a == &b)
        return;
    // The casts select the swap of the base class. Without them the call would come back to this
    // function.
    swap(static_cast<ProjectDataGroup&>(a), static_cast<ProjectDataGroup&>(b));
    std::swap(a.m_useFilterRefs, b.m_useFilterRefs);
    a.m_components.swap(b.m_components);
    a.m_filters.swap(b.m_filters);
}

// Takes over everything from the source except the id. The id is set on the copy before the swap,
// so this step goes on under its own number. The filter mode comes from the source as well, along
// with filters that are shared or duplicated to match it.
void StepData::CopyDataFrom(const StepData& source)
{
    StepData copy(source);
    copy.SetId(GetId());
    swap(*this, copy);
}

// Null has two causes here: the id is unknown, or the entry exists but holds no filter.
FilterData* StepData::GetFilter(long id)
{
    auto it = m_filters.find(id);
    return it == m_filters.end() ? nullptr : it->second.get();
}

const FilterData* StepData::GetFilter(long id) const
{
    auto it = m_filters.find(id);
    return it == m_filters.end() ? nullptr : it->second.get();
}

// Without a filter argument this is "find or create": a present entry is returned, even if it is
// empty and the result is null. With an argument the entry is added or replaced. The id of a given
// filter is not changed, so the key and the filter's own id may differ, which reference mode
// relies on.
FilterData* StepData::InsertFilter(long id, std::shared_ptr<FilterData> filter)
{
    auto it = m_filters.find(id);
    if (it == m_filters.end())
    {
        if (!filter)
        {
            filter = std::make_shared<FilterData>(GetLogger());
            filter->SetId(id);
        }
        it = m_filters.emplace(id, std::move(filter)).first;
    }
    else if (filter)
    {
        it->second = std::move(filter);
    }
    return it->second.get();
}

void StepData::DeleteFilter(long id)
{
    m_filters.erase(id);
}

// For callers that need a filter and cannot handle null. The method is const but returns a
// changeable filter, since a const shared_ptr does not make its object const; the iterator
// functions below use this.
FilterData& StepData::FilterAt(long id) const
{
    const auto& filter = groupchild::At(m_filters, id);
    // An entry can exist without a filter, so finding the id is not enough.
    if (!filter)
        throw std::out_of_range("Filter " + std::to_string(id) + " of step " + std::to_string(GetId()) +
                                " is empty");
    return *filter;
}

unsigned StepData::GetCompartmentCount(int filter) const
{
    return FilterAt(filter).GetCompartmentCount();
}

unsigned StepData::GetComponentCount(int filter, int compartment) const
{
    return FilterAt(filter).GetComponentCount(compartment);
}

ComponentData* StepData::GetComponentData(long id)
{
    auto it = m_components.find(id);
    return it == m_components.end() ? nullptr : &it->second;
}

const ComponentData* StepData::GetComponentData(long id) const
{
    auto it = m_components.find(id);
    return it == m_components.end() ? nullptr : &it->second;
}

DetailList* StepData::GetComponentDetails(long id)
{
    ComponentData* c = GetComponentData(id);
    return c ? &c->GetDetails() : nullptr;
}

const DetailList* StepData::GetComponentDetails(long id) const
{
    const ComponentData* c = GetComponentData(id);
    return c ? &c->GetDetails() : nullptr;
}

// The key is a long while the constructor takes an int, hence the cast. An existing component is
// returned unchanged.
ComponentData* StepData::InsertComponent(long id)
{
    return &m_components.try_emplace(id, static_cast<int>(id), GetLogger()).first->second;
}

// A filter id of 0 or more hands the other ids to that filter. With a negative filter the
// compartment is ignored and the component is one of the step itself; if the component is negative
// too, the step's own details are searched and regSeqStep has no effect.
const DetailData* StepData::FindDetail(const wxString& name, long filter, long compartment, long component,
                                       long regSeqStep) const
{
    if (filter >= 0)
        return FilterAt(filter).FindDetail(name, compartment, component, regSeqStep);
    if (component < 0)
        return GetDetails().GetDetail(name);
    return groupchild::At(m_components, component).FindDetail(name, static_cast<int>(regSeqStep));
}

DetailData* StepData::FindDetail(const wxString& name, long filter, long compartment, long component,
                                 long regSeqStep)
{
    return const_cast<DetailData*>(
        static_cast<const StepData*>(this)->FindDetail(name, filter, compartment, component, regSeqStep));
}

// Reports failure without touching the step. Loading goes through the overload with the project,
// which is needed to resolve filter references.
bool StepData::Load(wxXmlNode*)
{
    return false;
}

// Stops at the first filter that fails; the ones handled before it stay in the map.
bool StepData::LoadFilters(wxXmlNode* filters, IEXProjectData* projectData)
{
    for (wxXmlNode* child = filters->GetChildren(); child; child = child->GetNext())
    {
        if (!IsElement(child, "filter"))
            continue;
        if (!m_useFilterRefs)
        {
            // A filter that is already present is loaded in place, so pointers to it keep their
            // target. An empty entry is not loaded into but replaced by the new filter below.
            auto it = m_filters.find(NodeId(child));
            if (it != m_filters.end() && it->second)
            {
                if (!it->second->Load(child))
                    return false;
                continue;
            }
            auto fresh = std::make_shared<FilterData>(GetLogger());
            if (!fresh->Load(child))
                return false;
            // The filter is stored only after it loaded, so a failed one never gets into the map.
            // std::move is just a cast, so GetId still reads a filled pointer before the
            // assignment empties it.
            m_filters[fresh->GetId()] = std::move(fresh);
            continue;
        }
        long localId = 0;
        long refId = 0;
        if (!ReadId(child, localId))
            return false;
        if (!ReadIdText(child->GetAttribute("refid", wxString()), refId))
            return false;
        // A node with id 1 and refid 5 makes entry 1 share the project's filter 5. Without a
        // project, or if filter 5 is not there yet, loading fails instead of leaving an empty
        // entry.
        std::shared_ptr<FilterData> shared = projectData ? projectData->GetFilter(refId) : nullptr;
        if (!shared)
            return false;
        m_filters[localId] = std::move(shared);
    }
    return true;
}

// The filter mode is not read from the node but must already be right from construction, as
// LoadFilters interprets the nodes by it.
bool StepData::Load(wxXmlNode* node, IEXProjectData* projectData)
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
        else if (IsElement(child, "components"))
            ok = MergeChildren(child, "component", m_components, GetLogger());
        else if (IsElement(child, "filters"))
            ok = LoadFilters(child, projectData);
    }
    return ok;
}

void StepData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "step", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "components", m_components);
    wxXmlNode* filters = AppendElement(element, "filters");
    xmltext::SaveEachBehind(*filters, m_filters, [this](const auto& entry, wxXmlNode* scratch) {
        const auto& filter = entry.second;
        // Empty entries are left out of the file, so they do not come back on loading.
        if (!filter)
            return;
        if (m_useFilterRefs)
        {
            // Only the link is written: the map key as id and the filter's own id as refid,
            // matching what LoadFilters reads. The content of a shared filter is not repeated in
            // each step.
            wxXmlNode* ref = AppendElementWithId(scratch, "filter", entry.first);
            ref->AddAttribute("refid", IdText(filter->GetId()));
        }
        else
        {
            filter->Save(scratch);
        }
    });
}

// ---- routing to one component -------------------------------------------------------------------

RegSeqStepData* StepData::DublicateLastRegSeqStepOfType(const std::string& type, long filter,
                                                        long compartment, long component)
{
    // A missing filter gives null here, and the functions down to SetRegSeqSums are just as
    // lenient: they return null or an empty result, or do nothing. A caller that must know whether
    // a change took place has to check the filter itself.
    FilterData* f = GetFilter(filter);
    return f ? f->DublicateLastRegSeqStepOfType(type, compartment, component) : nullptr;
}

RegSeqStepData* StepData::GetLastRegSeqStepOfType(const std::string& type, long filter, long compartment,
                                                  long component)
{
    FilterData* f = GetFilter(filter);
    return f ? f->GetLastRegSeqStepOfType(type, compartment, component) : nullptr;
}

RegSeqStepData* StepData::InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                                long filter, long compartment, long component, bool removable,
                                                bool active)
{
    FilterData* f = GetFilter(filter);
    return f ? f->InsertRegSeqStepAtPos(pos, type, medium, compartment, component, removable, active)
             : nullptr;
}

void StepData::LimitNumberOfRegenerationSteps(const std::string& type, long filter, long compartment,
                                              long component, long max)
{
    if (FilterData* f = GetFilter(filter))
        f->LimitNumberOfRegenerationSteps(type, compartment, component, max);
}

void StepData::RemoveRegSeqStep(const std::string& type, long n, long filter, long compartment,
                                long component)
{
    if (FilterData* f = GetFilter(filter))
        f->RemoveRegSeqStep(type, n, compartment, component);
}

void StepData::SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, long filter,
                                             long compartment, long component)
{
    if (FilterData* f = GetFilter(filter))
        f->SetNeedsInitForAllRegSeqSteps(type, detailName, compartment, component);
}

// An empty vector may also mean that the filter is missing, not only that there are no sums.
std::vector<MediumSumsData> StepData::GetRegSeqSums(int filter, int compartment, int component,
                                                    const wxString& mediumKey, const wxString& sumKey) const
{
    const FilterData* f = GetFilter(filter);
    return f ? f->GetRegSeqSums(compartment, component, mediumKey, sumKey) : std::vector<MediumSumsData>();
}

void StepData::SetRegSeqSums(int filter, int compartment, int component,
                             const std::vector<MediumSumsData>& sums)
{
    if (FilterData* f = GetFilter(filter))
        f->SetRegSeqSums(compartment, component, sums);
}

// There is no iterator that could stand for "no filter", so this function and the other iterator
// functions use FilterAt, which throws for an empty entry. Begin and end must be fetched with the
// same three ids, because iterators of different sequences cannot be compared.
ComponentData::iterator StepData::RegSeqBegin(long filter, long compartment, long component)
{
    return FilterAt(filter).RegSeqBegin(compartment, component);
}
ComponentData::iterator StepData::RegSeqEnd(long filter, long compartment, long component)
{
    return FilterAt(filter).RegSeqEnd(compartment, component);
}
ComponentData::reverse_iterator StepData::RegSeqRBegin(long filter, long compartment, long component)
{
    return FilterAt(filter).RegSeqRBegin(compartment, component);
}
ComponentData::reverse_iterator StepData::RegSeqREnd(long filter, long compartment, long component)
{
    return FilterAt(filter).RegSeqREnd(compartment, component);
}
// The const versions let a const step be walked through without offering write access to its
// sequence.
ComponentData::const_iterator StepData::RegSeqBeginConst(long filter, long compartment, long component) const
{
    return FilterAt(filter).RegSeqBeginConst(compartment, component);
}
ComponentData::const_iterator StepData::RegSeqEndConst(long filter, long compartment, long component) const
{
    return FilterAt(filter).RegSeqEndConst(compartment, component);
}
ComponentData::const_reverse_iterator StepData::RegSeqRBeginConst(long filter, long compartment,
                                                                  long component) const
{
    return FilterAt(filter).RegSeqRBeginConst(compartment, component);
}
ComponentData::const_reverse_iterator StepData::RegSeqEndRConst(long filter, long compartment,
                                                                long component) const
{
    return FilterAt(filter).RegSeqEndRConst(compartment, component);
}
