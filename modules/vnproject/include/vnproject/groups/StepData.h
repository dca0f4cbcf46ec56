#pragma once
// One treatment step of an ion-exchange project with its components and its filters. A step
// either owns its filters or refers to filters of the project filter list (shared objects).

#include <vnproject/ProjectDataGroup.h>
#include <vnproject/groups/ComponentData.h>
#include <vnproject/groups/FilterData.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class IEXProjectData;

class StepData : public ProjectDataGroup
{
public:
    using FilterMap = std::map<long, std::shared_ptr<FilterData>>;
    using ComponentMap = std::map<long, ComponentData>;

    StepData(const LoggerRef& logger, bool useFilterRefs);
    StepData(int id, const LoggerRef& logger, bool useFilterRefs);
    StepData(const StepData& other);
    StepData(StepData&& other) noexcept;
    StepData& operator=(StepData other) noexcept;
    ~StepData() override = default;

    // Takes a copy of the source's details, flag, components and filters; keeps its own id.
    void CopyDataFrom(const StepData& source);
    friend void swap(StepData& a, StepData& b) noexcept;

    bool UseFilterRefs() const { return m_useFilterRefs; }
    FilterMap& GetFilters() { return m_filters; }
    const FilterMap& GetFilters() const { return m_filters; }
    unsigned GetFilterCount() const { return static_cast<unsigned>(m_filters.size()); }
    FilterData* GetFilter(long id);
    const FilterData* GetFilter(long id) const;
    // Stores the given filter under the local id (a new owned filter when the pointer is empty
    // and the id is free); an empty pointer leaves an existing entry unchanged.
    FilterData* InsertFilter(long id, std::shared_ptr<FilterData> filter = nullptr);
    void DeleteFilter(long id);
    unsigned GetCompartmentCount(int filter) const;
    unsigned GetComponentCount(int filter, int compartment) const;
    ComponentMap& GetComponents() { return m_components; }
    const ComponentMap& GetComponents() const { return m_components; }
    int GetStepComponentCount() const { return static_cast<int>(m_components.size()); }
    ComponentData* GetComponentData(long id);
    const ComponentData* GetComponentData(long id) const;
    DetailList* GetComponentDetails(long id);
    const DetailList* GetComponentDetails(long id) const;
    ComponentData* InsertComponent(long id);

    using ProjectDataGroup::FindDetail;
    DetailData* FindDetail(const wxString& name, long filter, long compartment, long component,
                           long regSeqStep);
    const DetailData* FindDetail(const wxString& name, long filter, long compartment, long component,
                                 long regSeqStep) const;

    // A step is read only together with its project data (filter references).
    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;
    virtual bool Load(wxXmlNode* node, IEXProjectData* projectData);

    // Sequence operations of one component, routed through filter and compartment; a missing
    // filter gives null, an empty vector or no change.
    RegSeqStepData* DublicateLastRegSeqStepOfType(const std::string& type, long filter, long compartment,
                                                  long component);
    RegSeqStepData* GetLastRegSeqStepOfType(const std::string& type, long filter, long compartment,
                                            long component);
    RegSeqStepData* InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                          long filter, long compartment, long component, bool removable,
                                          bool active);
    void LimitNumberOfRegenerationSteps(const std::string& type, long filter, long compartment,
                                        long component, long max);
    void RemoveRegSeqStep(const std::string& type, long n, long filter, long compartment, long component);
    void SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, long filter,
                                       long compartment, long component);
    std::vector<MediumSumsData> GetRegSeqSums(int filter, int compartment, int component,
                                              const wxString& mediumKey, const wxString& sumKey) const;
    void SetRegSeqSums(int filter, int compartment, int component, const std::vector<MediumSumsData>& sums);
    // The iterator operations need the addressed groups (std::out_of_range otherwise).
    ComponentData::iterator RegSeqBegin(long filter, long compartment, long component);
    ComponentData::iterator RegSeqEnd(long filter, long compartment, long component);
    ComponentData::reverse_iterator RegSeqRBegin(long filter, long compartment, long component);
    ComponentData::reverse_iterator RegSeqREnd(long filter, long compartment, long component);
    ComponentData::const_iterator RegSeqBeginConst(long filter, long compartment, long component) const;
    ComponentData::const_iterator RegSeqEndConst(long filter, long compartment, long component) const;
    ComponentData::const_reverse_iterator RegSeqRBeginConst(long filter, long compartment,
                                                            long component) const;
    ComponentData::const_reverse_iterator RegSeqEndRConst(long filter, long compartment,
                                                          long component) const;

private:
    FilterData& FilterAt(long id) const;
    bool LoadFilters(wxXmlNode* filters, IEXProjectData* projectData);

    bool m_useFilterRefs = false;
    ComponentMap m_components;
    FilterMap m_filters;
};

void swap(StepData& a, StepData& b) noexcept;
