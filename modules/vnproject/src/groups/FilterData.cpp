/*
 * Holds a tree in which a filter owns components directly and also owns compartments, which own
 * components of their own, each level keyed by id. Calls enter at the filter and are handed down
 * one level at a time until the component that holds the regeneration steps does the work. Along
 * the way a missing id is met in two ways: pointer lookups give null, an empty result or no
 * action, while detail searches and step iterators go through groupchild::At. Load and Save walk
 * the same tree as nested XML elements.
 */
#include <vnproject/groups/FilterData.h>

#include "ChildLookup.h"
#include "GroupChildren.h"

using namespace groupxml;

namespace
{

// The return type follows the constness of the map, so one template serves both the const and the
// non-const getters. An unknown id gives null and adds no entry, as operator[] would.
template <class Map> auto Find(Map& map, long id) -> decltype(&map.begin()->second)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

// ---- CompartmentData -----------------------------------------------------------------------

CompartmentData::CompartmentData(const LoggerRef& logger) : ProjectDataGroup(logger) {}

// The name passed here is the one Load checks for, so an object built this way skips the renaming
// there.
CompartmentData::CompartmentData(int id, const LoggerRef& logger)
    : ProjectDataGroup(id, "compartment", logger)
{
}

ComponentData* CompartmentData::GetComponentData(long id)
{
    return Find(m_components, id);
}

const ComponentData* CompartmentData::GetComponentData(long id) const
{
    return Find(m_components, id);
}

DetailList* CompartmentData::GetComponentDetails(long id)
{
    ComponentData* c = GetComponentData(id);
    return c ? &c->GetDetails() : nullptr;
}

const DetailList* CompartmentData::GetComponentDetails(long id) const
{
    const ComponentData* c = GetComponentData(id);
    return c ? &c->GetDetails() : nullptr;
}

// try_emplace leaves an existing component untouched and returns it, so calling this twice with
// one id yields the same object and loses no data. Only a new id constructs a component.
ComponentData* CompartmentData::InsertComponent(long id)
{
    return &m_components.try_emplace(id, static_cast<int>(id), GetLogger()).first->second;
}

// A negative component selects the compartment's own details, and regSeqStep is then ignored:
// component -1 with step 3 searches the same list as component -1 with step 0.
const DetailData* CompartmentData::FindDetail(const wxString& name, long component, long regSeqStep) const
{
    if (component < 0)
        return GetDetails().GetDetail(name);
    return groupchild::At(m_components, component).FindDetail(name, static_cast<int>(regSeqStep));
}

// The cast to const picks the other overload; without it this function would call itself forever.
// Removing const from the result is valid because this object is itself not const.
DetailData* CompartmentData::FindDetail(const wxString& name, long component, long regSeqStep)
{
    return const_cast<DetailData*>(
        static_cast<const CompartmentData*>(this)->FindDetail(name, component, regSeqStep));
}

// Null comes back when the component id is unknown; otherwise the result is whatever the component
// returns.
RegSeqStepData* CompartmentData::DublicateLastRegSeqStepOfType(const std::string& type, long component)
{
    ComponentData* c = GetComponentData(component);
    return c ? c->DublicateLastRegSeqStepOfType(type) : nullptr;
}

RegSeqStepData* CompartmentData::GetLastRegSeqStepOfType(const std::string& type, long component)
{
    ComponentData* c = GetComponentData(component);
    return c ? c->GetLastRegSeqStepOfType(type) : nullptr;
}

// The component id sits in the middle of this parameter list and is dropped when forwarding, so
// the two adjacent bool arguments must keep their order.
RegSeqStepData* CompartmentData::InsertRegSeqStepAtPos(int pos, const std::string& type,
                                                       const std::string& medium, long component,
                                                       bool removable, bool active)
{
    ComponentData* c = GetComponentData(component);
    return c ? c->InsertRegSeqStepAtPos(pos, type, medium, removable, active) : nullptr;
}

// An unknown component is skipped silently, so the caller gets no sign that no limit was applied.
void CompartmentData::LimitNumberOfRegenerationSteps(const std::string& type, long component, long max)
{
    if (ComponentData* c = GetComponentData(component))
        c->LimitNumberOfRegenerationSteps(type, max);
}

void CompartmentData::RemoveRegSeqStep(const std::string& type, long n, long component)
{
    if (ComponentData* c = GetComponentData(component))
        c->RemoveRegSeqStep(type, n);
}

void CompartmentData::SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName,
                                                    long component)
{
    if (ComponentData* c = GetComponentData(component))
        c->SetNeedsInitForAllRegSeqSteps(type, detailName);
}

// An empty vector also stands for an unknown component, so callers cannot tell that case from a
// component whose sums are empty.
std::vector<MediumSumsData> CompartmentData::GetRegSeqSums(int component, const wxString& mediumKey,
                                                           const wxString& sumKey) const
{
    const ComponentData* c = GetComponentData(component);
    return c ? c->GetRegSeqSums(mediumKey, sumKey) : std::vector<MediumSumsData>();
}

// Sums for an unknown component are dropped; no component is created to hold them.
void CompartmentData::SetRegSeqSums(int component, const std::vector<MediumSumsData>& sums)
{
    if (ComponentData* c = GetComponentData(component))
        c->WriteRegSeqSums(sums);
}

// Begin and end must be asked for with the same component id, since iterators of two different
// components cannot be compared.
ComponentData::iterator CompartmentData::RegSeqBegin(long component)
{
    return groupchild::At(m_components, component).RegSeqBegin();
}
ComponentData::iterator CompartmentData::RegSeqEnd(long component)
{
    return groupchild::At(m_components, component).RegSeqEnd();
}
ComponentData::reverse_iterator CompartmentData::RegSeqRBegin(long component)
{
    return groupchild::At(m_components, component).RegSeqRBegin();
}
ComponentData::reverse_iterator CompartmentData::RegSeqREnd(long component)
{
    return groupchild::At(m_components, component).RegSeqREnd();
}
// The separate Const names let code holding a non-const compartment ask for const iterators
// without a cast.
ComponentData::const_iterator CompartmentData::RegSeqBeginConst(long component) const
{
    return groupchild::At(m_components, component).RegSeqBeginConst();
}
ComponentData::const_iterator CompartmentData::RegSeqEndConst(long component) const
{
    return groupchild::At(m_components, component).RegSeqEndConst();
}
ComponentData::const_reverse_iterator CompartmentData::RegSeqRBeginConst(long component) const
{
    return groupchild::At(m_components, component).RegSeqRBeginConst();
}
// This is the end that pairs with RegSeqRBeginConst, despite the different word order in its name.
ComponentData::const_reverse_iterator CompartmentData::RegSeqEndRConst(long component) const
{
    return groupchild::At(m_components, component).RegSeqEndRConst();
}

// Details and components are accepted in any order, and elements with other names are ignored. On
// failure the parts already read stay in place, so a false result can leave a partly filled
// compartment.
bool CompartmentData::Load(wxXmlNode* node)
{
    if (GetNodeName() != "compartment")
    {
        // A compartment read from the file is named like one, whatever it was built with.
        ProjectDataGroup named(GetId(), "compartment", GetLogger());
        // The details are moved out first because the assignment below replaces the whole base
        // part, including the list they sit in.
        named.GetDetails() = std::move(GetDetails());
        // Assigning through the base reference changes only the base part, so m_components keeps
        // its entries.
        static_cast<ProjectDataGroup&>(*this) = std::move(named);
    }
    long id = 0;
    if (!ReadId(node, id))
        return false;
    // The id is set only after a successful read, so a node without a usable id leaves the old one
    // standing.
    SetId(id);
    bool ok = true;
    for (wxXmlNode* child = node->GetChildren(); child && ok; child = child->GetNext())
    {
        if (IsElement(child, "details"))
            ok = GetDetails().Load(child);
        else if (IsElement(child, "components"))
            ok = MergeChildren(child, "component", m_components, GetLogger());
    }
    return ok;
}

// Element names here must match those tested in Load, or the data would be written but passed over
// on reading.
void CompartmentData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "compartment", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "components", m_components);
}

// ---- FilterData ------------------------------------------------------------------------------

FilterData::FilterData(const LoggerRef& logger) : ProjectDataGroup(logger) {}

CompartmentData* FilterData::GetCompartment(long id)
{
    return Find(m_compartments, id);
}

const CompartmentData* FilterData::GetCompartment(long id) const
{
    return Find(m_compartments, id);
}

// Counts the components inside one compartment, not those the filter owns directly.
unsigned FilterData::GetComponentCount(int compartment) const
{
    return groupchild::At(m_compartments, compartment).GetComponentCount();
}

// Looks only among the filter's direct components; the same id inside a compartment is a different
// component.
DetailList* FilterData::GetComponentDetails(long id)
{
    ComponentData* c = GetComponentData(id);
    return c ? &c->GetDetails() : nullptr;
}

const DetailList* FilterData::GetComponentDetails(long id) const
{
    auto it = m_components.find(id);
    return it == m_components.end() ? nullptr : &it->second.GetDetails();
}

ComponentData* FilterData::GetComponentData(long id)
{
    return Find(m_components, id);
}

// An existing compartment is returned unchanged, with its components, rather than replaced by an
// empty one.
CompartmentData* FilterData::InsertCompartment(long id)
{
    return &m_compartments.try_emplace(id, static_cast<int>(id), GetLogger()).first->second;
}

ComponentData* FilterData::InsertComponent(long id)
{
    return &m_components.try_emplace(id, static_cast<int>(id), GetLogger()).first->second;
}

// Pointers and step iterators obtained from this compartment become invalid, because its
// components are destroyed with it. An unknown id erases nothing.
void FilterData::DeleteCompartment(long id)
{
    m_compartments.erase(id);
}

// Negative ids choose the level. Compartment -1 with component -1 searches the filter's own
// details, and -1 with 2 searches the filter's direct component 2. Compartment 1 with component -1
// reaches that compartment's own details, and 1 with 2 its component 2.
const DetailData* FilterData::FindDetail(const wxString& name, long compartment, long component,
                                         long regSeqStep) const
{
    if (compartment < 0)
    {
        if (component < 0)
            return GetDetails().GetDetail(name);
        return groupchild::At(m_components, component).FindDetail(name, static_cast<int>(regSeqStep));
    }
    return groupchild::At(m_compartments, compartment).FindDetail(name, component, regSeqStep);
}

// As in CompartmentData, the const cast selects the searching overload and prevents endless
// recursion.
DetailData* FilterData::FindDetail(const wxString& name, long compartment, long component, long regSeqStep)
{
    return const_cast<DetailData*>(
        static_cast<const FilterData*>(this)->FindDetail(name, compartment, component, regSeqStep));
}

// Unlike in FindDetail, a negative compartment has no special meaning here: it is looked up as an
// ordinary id. The filter's direct components are therefore not reached through this call.
RegSeqStepData* FilterData::DublicateLastRegSeqStepOfType(const std::string& type, long compartment,
                                                          long component)
{
    CompartmentData* c = GetCompartment(compartment);
    return c ? c->DublicateLastRegSeqStepOfType(type, component) : nullptr;
}

RegSeqStepData* FilterData::GetLastRegSeqStepOfType(const std::string& type, long compartment, long component)
{
    CompartmentData* c = GetCompartment(compartment);
    return c ? c->GetLastRegSeqStepOfType(type, component) : nullptr;
}

// Two lookups must succeed before a step is inserted, the compartment here and the component one
// level down; null from either ends the call.
RegSeqStepData* FilterData::InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                                  long compartment, long component, bool removable,
                                                  bool active)
{
    CompartmentData* c = GetCompartment(compartment);
    return c ? c->InsertRegSeqStepAtPos(pos, type, medium, component, removable, active) : nullptr;
}

void FilterData::LimitNumberOfRegenerationSteps(const std::string& type, long compartment, long component,
                                                long max)
{
    if (CompartmentData* c = GetCompartment(compartment))
        c->LimitNumberOfRegenerationSteps(type, component, max);
}

// The compartment's version takes the same values in the order type, n, component; n and component
// are both long, so the compiler would not notice a swap.
void FilterData::RemoveRegSeqStep(const std::string& type, long n, long compartment, long component)
{
    if (CompartmentData* c = GetCompartment(compartment))
        c->RemoveRegSeqStep(type, n, component);
}

void FilterData::SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName,
                                               long compartment, long component)
{
    if (CompartmentData* c = GetCompartment(compartment))
        c->SetNeedsInitForAllRegSeqSteps(type, detailName, component);
}

// An unknown compartment and an unknown component both end in an empty vector.
std::vector<MediumSumsData> FilterData::GetRegSeqSums(int compartment, int component,
                                                      const wxString& mediumKey, const wxString& sumKey) const
{
    const CompartmentData* c = GetCompartment(compartment);
    return c ? c->GetRegSeqSums(component, mediumKey, sumKey) : std::vector<MediumSumsData>();
}

void FilterData::SetRegSeqSums(int compartment, int component, const std::vector<MediumSumsData>& sums)
{
    if (CompartmentData* c = GetCompartment(compartment))
        c->SetRegSeqSums(component, sums);
}

// Both ids must match those given to RegSeqEnd for the pair to form a valid range.
ComponentData::iterator FilterData::RegSeqBegin(long compartment, long component)
{
    return groupchild::At(m_compartments, compartment).RegSeqBegin(component);
}
ComponentData::iterator FilterData::RegSeqEnd(long compartment, long component)
{
    return groupchild::At(m_compartments, compartment).RegSeqEnd(component);
}
ComponentData::reverse_iterator FilterData::RegSeqRBegin(long compartment, long component)
{
    return groupchild::At(m_compartments, compartment).RegSeqRBegin(component);
}
ComponentData::reverse_iterator FilterData::RegSeqREnd(long compartment, long component)
{
    return groupchild::At(m_compartments, compartment).RegSeqREnd(component);
}
ComponentData::const_iterator FilterData::RegSeqBeginConst(long compartment, long component) const
{
    return groupchild::At(m_compartments, compartment).RegSeqBeginConst(component);
}
ComponentData::const_iterator FilterData::RegSeqEndConst(long compartment, long component) const
{
    return groupchild::At(m_compartments, compartment).RegSeqEndConst(component);
}
ComponentData::const_reverse_iterator FilterData::RegSeqRBeginConst(long compartment, long component) const
{
    return groupchild::At(m_compartments, compartment).RegSeqRBeginConst(component);
}
ComponentData::const_reverse_iterator FilterData::RegSeqEndRConst(long compartment, long component) const
{
    return groupchild::At(m_compartments, compartment).RegSeqEndRConst(component);
}

// Components directly under the filter and those nested in compartments go into separate maps, so
// equal ids at the two levels do not collide. Reading stops at the first child that fails, keeping
// what was loaded before it.
bool FilterData::Load(wxXmlNode* node)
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
        else if (IsElement(child, "compartments"))
            ok = MergeChildren(child, "compartment", m_compartments, GetLogger());
    }
    return ok;
}

// The filter's own components are written beside the compartments, not inside them, which is how
// Load tells the two levels apart.
void FilterData::Save(wxXmlNode* parent) const
{
    wxXmlNode* element = AppendElementWithId(parent, "filter", GetId());
    GetDetails().Save(AppendElement(element, "details"));
    SaveChildren(element, "components", m_components);
    SaveChildren(element, "compartments", m_compartments);
}
