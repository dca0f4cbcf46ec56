/*
 * Models the vessel level of an ion-exchange step as nested ordered maps from id to value: a
 * filter owns compartments and also components of its own, a compartment owns components, and a
 * component owns its regeneration sequence. Many of the component's sequence operations are
 * declared again at each level with one more id argument, so a caller names a place by ids instead
 * of walking the tree. Everything is held by value, so destroying a filter or compartment ends all
 * pointers and iterators into it.
 */
#pragma once
// A filter (vessel) of an ion-exchange step with its compartments and its filter-level
// component groups, and a compartment with its components.

#include <vnproject/ProjectDataGroup.h>
#include <vnproject/groups/ComponentData.h>

#include <map>
#include <string>
#include <vector>

class CompartmentData : public ProjectDataGroup
{
public:
    explicit CompartmentData(const LoggerRef& logger);
    CompartmentData(int id, const LoggerRef& logger);
    // Copies the whole component map, sequences and sums included. Pointers and iterators taken
    // from the source still refer to the source, not to the copy.
    CompartmentData(const CompartmentData&) = default;
    CompartmentData(CompartmentData&&) noexcept = default;
    CompartmentData& operator=(const CompartmentData&) = default;
    CompartmentData& operator=(CompartmentData&&) noexcept = default;
    ~CompartmentData() override = default;

    ComponentData* GetComponentData(long id);
    const ComponentData* GetComponentData(long id) const;
    // The map is open to change. ComponentData has no default constructor, so operator[] does not
    // compile on it: use find or at. Erasing one entry leaves pointers to the others valid, as
    // std::map does not move its elements.
    std::map<long, ComponentData>& GetComponents() { return m_components; }
    const std::map<long, ComponentData>& GetComponents() const { return m_components; }
    unsigned GetComponentCount() const { return static_cast<unsigned>(m_components.size()); }
    DetailList* GetComponentDetails(long id);
    const DetailList* GetComponentDetails(long id) const;
    ComponentData* InsertComponent(long id);

    using ProjectDataGroup::FindDetail;
    // The using-declaration above keeps the base's overloads visible, which this one would
    // otherwise hide. ComponentData's own lookup reads a negative step as the component itself and
    // throws for a step that does not exist.
    DetailData* FindDetail(const wxString& name, long component, long regSeqStep);
    const DetailData* FindDetail(const wxString& name, long component, long regSeqStep) const;

    // Sequence operations of one component; a missing component gives null, an empty vector or
    // no change.
    RegSeqStepData* DublicateLastRegSeqStepOfType(const std::string& type, long component);
    RegSeqStepData* GetLastRegSeqStepOfType(const std::string& type, long component);
    RegSeqStepData* InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                          long component, bool removable, bool active);
    // The component comes before the limit here, but after the number in RemoveRegSeqStep. Both
    // are long, so a swap compiles: (type, 2, 1) means component 2 with limit 1 here, and n = 2 in
    // component 1 there.
    void LimitNumberOfRegenerationSteps(const std::string& type, long component, long max);
    void RemoveRegSeqStep(const std::string& type, long n, long component);
    void SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, long component);
    // The sums come back by value, so editing the vector changes nothing in the component until it
    // is handed to SetRegSeqSums.
    std::vector<MediumSumsData> GetRegSeqSums(int component, const wxString& mediumKey,
                                              const wxString& sumKey) const;
    void SetRegSeqSums(int component, const std::vector<MediumSumsData>& sums);
    // The iterator operations need an existing component (std::out_of_range otherwise).
    ComponentData::iterator RegSeqBegin(long component);
    // Pair it only with RegSeqBegin of the same component: each component has its own step map,
    // and comparing iterators of two maps is undefined.
    ComponentData::iterator RegSeqEnd(long component);
    // Walks from the highest step number down, the order needed when shifting steps up with
    // CopyRegStepAndIncreaseId. To free number 2 among steps 1 to 3, copy 3 to 4 first, then 2 to
    // 3; the other way round, step 3 would be overwritten before it was copied.
    ComponentData::reverse_iterator RegSeqRBegin(long component);
    ComponentData::reverse_iterator RegSeqREnd(long component);
    ComponentData::const_iterator RegSeqBeginConst(long component) const;
    ComponentData::const_iterator RegSeqEndConst(long component) const;
    ComponentData::const_reverse_iterator RegSeqRBeginConst(long component) const;
    // The end that belongs to RegSeqRBeginConst, despite the different word order in its name.
    ComponentData::const_reverse_iterator RegSeqEndRConst(long component) const;

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;

private:
    std::map<long, ComponentData> m_components;
};

class FilterData : public ProjectDataGroup
{
public:
    explicit FilterData(const LoggerRef& logger);
    FilterData(const FilterData&) = default;
    FilterData(FilterData&&) noexcept = default;
    FilterData& operator=(const FilterData&) = default;
    FilterData& operator=(FilterData&&) noexcept = default;
    ~FilterData() override = default;

    CompartmentData* GetCompartment(long id);
    const CompartmentData* GetCompartment(long id) const;
    std::map<long, CompartmentData>& GetCompartments() { return m_compartments; }
    const std::map<long, CompartmentData>& GetCompartments() const { return m_compartments; }
    unsigned GetCompartmentCount() const { return static_cast<unsigned>(m_compartments.size()); }
    // The compartment must exist (std::out_of_range otherwise).
    unsigned GetComponentCount(int compartment) const;
    DetailList* GetComponentDetails(long id);
    const DetailList* GetComponentDetails(long id) const;
    ComponentData* GetComponentData(long id);
    // GetComponentData has no const overload in this class, so a const filter reaches its whole
    // component groups through this map. Components inside compartments are not in it.
    const std::map<long, ComponentData>& GetComponents() const { return m_components; }
    CompartmentData* InsertCompartment(long id);
    ComponentData* InsertComponent(long id);
    void DeleteCompartment(long id);

    using ProjectDataGroup::FindDetail;
    DetailData* FindDetail(const wxString& name, long compartment, long component, long regSeqStep);
    const DetailData* FindDetail(const wxString& name, long compartment, long component,
                                 long regSeqStep) const;

    RegSeqStepData* DublicateLastRegSeqStepOfType(const std::string& type, long compartment, long component);
    RegSeqStepData* GetLastRegSeqStepOfType(const std::string& type, long compartment, long component);
    RegSeqStepData* InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                          long compartment, long component, bool removable, bool active);
    void LimitNumberOfRegenerationSteps(const std::string& type, long compartment, long component, long max);
    // The number n stands before the two ids, whereas LimitNumberOfRegenerationSteps takes its
    // limit after them. All three are long, so the compiler does not catch a mix-up.
    void RemoveRegSeqStep(const std::string& type, long n, long compartment, long component);
    void SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, long compartment,
                                       long component);
    std::vector<MediumSumsData> GetRegSeqSums(int compartment, int component, const wxString& mediumKey,
                                              const wxString& sumKey) const;
    void SetRegSeqSums(int compartment, int component, const std::vector<MediumSumsData>& sums);
    ComponentData::iterator RegSeqBegin(long compartment, long component);
    ComponentData::iterator RegSeqEnd(long compartment, long component);
    ComponentData::reverse_iterator RegSeqRBegin(long compartment, long component);
    ComponentData::reverse_iterator RegSeqREnd(long compartment, long component);
    ComponentData::const_iterator RegSeqBeginConst(long compartment, long component) const;
    ComponentData::const_iterator RegSeqEndConst(long compartment, long component) const;
    ComponentData::const_reverse_iterator RegSeqRBeginConst(long compartment, long component) const;
    ComponentData::const_reverse_iterator RegSeqEndRConst(long compartment, long component) const;

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;

private:
    // Components directly under the filter. Ids are separate from those inside compartments:
    // component 1 here and component 1 of compartment 1 are two objects with their own sequences.
    std::map<long, ComponentData> m_components;
    // Erasing an entry destroys its components and their sequences with it.
    std::map<long, CompartmentData> m_compartments;
};
