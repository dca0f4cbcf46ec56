/*
 * Keeps an ion-exchange project as four maps keyed by id and passes calls that address something
 * deeper down to the step concerned. A step leads to filters, a filter to compartments and a
 * compartment to components, and a component has a regeneration sequence of its own, apart from
 * the project-wide one held here. Filters are the shared state: a step either owns its filters or
 * points at objects in the project list, so an edit to a project filter shows in every step that
 * refers to it. Copying therefore has to rebuild those references, and loading a step needs the
 * tree around it.
 */
#pragma once
// Data tree of an ion-exchange project: the project details and liquids with the project
// filters, the treatment steps, the feed compounds and the project regeneration sequence.

#include <vnproject/ProjectData.h>
#include <vnproject/groups/FeedCompoundData.h>
#include <vnproject/groups/FilterData.h>
#include <vnproject/groups/RegSeqStep.h>
#include <vnproject/groups/RegSeqStepData.h>
#include <vnproject/groups/StepData.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class IEXProjectData : public ProjectData
{
public:
    using FilterMap = std::map<long, std::shared_ptr<FilterData>>;
    using StepMap = std::map<long, StepData>;
    using FeedCompoundMap = std::map<long, FeedCompoundData>;
    using RegSeqStepMap = std::map<long, RegSeqStepData>;

    explicit IEXProjectData(const LoggerRef& logger);
    // A deep copy: the copy owns its own project filters, and its referring steps point at them.
    IEXProjectData(const IEXProjectData& other);
    IEXProjectData(IEXProjectData&& other) noexcept;
    // Taking the argument by value serves copy and move assignment alike; the deep copy is
    // complete before this tree is touched, so a copy that throws leaves it as it was.
    IEXProjectData& operator=(IEXProjectData other);
    ~IEXProjectData() override = default;
    friend void swap(IEXProjectData& a, IEXProjectData& b) noexcept;

    std::unique_ptr<ProjectData> Clone() const override { return std::make_unique<IEXProjectData>(*this); }
    bool AssignWhole(const ProjectData& other) override;
    // The regeneration steps of its components are read afresh by every loading.
    bool LoadsAgainByMerging() const override { return false; }

    // Steps
    StepData* InsertStep(long id, bool useFilterRefs);
    StepData* GetStep(long id);
    const StepData* GetStep(long id) const;
    StepMap& GetSteps() { return m_steps; }
    const StepMap& GetSteps() const { return m_steps; }
    // A count, not the highest id: steps 1 and 5 give 2, so it can't serve as a loop bound over
    // ids.
    unsigned NumberSteps() const { return static_cast<unsigned>(m_steps.size()); }
    void DeleteStep(long id);
    void ResetStep(long id);
    // The counting operations need the addressed step, filter and compartment
    // (std::out_of_range otherwise).
    unsigned NumberFilters(int step) const;
    unsigned NumberStepComponents(int step) const;
    unsigned NumberCompartments(int step, int filter) const;
    unsigned NumberComponents(int step, int filter, int compartment) const;

    // Project filters
    std::shared_ptr<FilterData> InsertFilter(long id);
    // Shares ownership, so the filter outlives its removal from the list while the pointer is
    // held. Even from a const tree the filter itself can be changed.
    std::shared_ptr<FilterData> GetFilter(long id) const;
    void DeleteFilter(long id);
    const FilterMap& GetFilters() const { return m_filters; }

    // Feed compounds
    FeedCompoundData* InsertFeedCompound(long id);
    FeedCompoundData* GetFeedCompound(long id);
    // Returns a copy of the map: edits to it never reach the tree, and begin() and end() taken
    // from two calls belong to different maps. Use GetFeedCompound to change an entry.
    FeedCompoundMap GetFeedCompounds() const { return m_feedCompounds; }
    void DeleteFeedCompound(long id);
    void ClearFeedCompounds() { m_feedCompounds.clear(); }

    // Project regeneration sequence
    RegSeqStepMap& GetRegSeqStepList() { return m_regSeqSteps; }
    const RegSeqStepMap& GetRegSeqStepList() const { return m_regSeqSteps; }
    RegSeqStepData* InsertRegSeqStepAtFirstNewIndex(long first);
    void ClearRegSeqSteps() { m_regSeqSteps.clear(); }
    // The sequence as flat records for the sequence editor, and back.
    std::vector<RegSeqStep> GetRegSeqSteps() const;
    void SaveRegSeqSteps(const std::vector<RegSeqStep>& steps);

    // Removes all steps and project filters; feed compounds and the sequence stay.
    void Clear();

    // step < 0: a project detail; otherwise the step (which must exist) resolves the rest.
    const DetailData* FindDetail(const wxString& name, long step, long filter, long compartment,
                                 long component) const override;
    // The four numbers take their meaning from the tree: here step, filter, compartment and
    // component, in a membrane project pass, stage, element and stream. -1, -1, -1, -1 reaches a
    // project detail in both.
    DetailData* FindDetail(const wxString& name, long step, long filter, long compartment,
                           long component) override;

    // Component-level sequences, reached by step id (the step must exist).
    RegSeqStepData* DublicateLastRegSeqStepOfType(const std::string& type, int step, int filter,
                                                  int compartment, int component);
    // Null can mean a missing filter, whereas a missing step breaks the precondition.
    RegSeqStepData* GetLastRegSeqStepOfType(const std::string& type, int step, int filter, int compartment,
                                            int component);
    RegSeqStepData* InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                          int step, int filter, int compartment, int component,
                                          bool removable, bool active);
    void LimitNumberOfRegenerationSteps(const std::string& type, int step, int filter, int compartment,
                                        int component, long max);
    void RemoveRegSeqStep(const std::string& type, long n, int step, int filter, int compartment,
                          int component);
    void SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName, int step, int filter,
                                       int compartment, int component);
    // The two keys name the details to read; each record carries its own names, so SetRegSeqSums
    // needs no keys.
    std::vector<MediumSumsData> GetRegSeqSums(int step, int filter, int compartment, int component,
                                              const wxString& mediumKey, const wxString& sumKey) const;
    void SetRegSeqSums(int step, int filter, int compartment, int component,
                       const std::vector<MediumSumsData>& sums);
    // Stricter than the operations above: a missing filter, compartment or component throws
    // std::out_of_range. Take begin and end with the same four ids.
    ComponentData::iterator RegSeqBegin(int step, int filter, int compartment, int component);
    ComponentData::iterator RegSeqEnd(int step, int filter, int compartment, int component);
    ComponentData::reverse_iterator RegSeqRBegin(int step, int filter, int compartment, int component);
    ComponentData::reverse_iterator RegSeqREnd(int step, int filter, int compartment, int component);
    ComponentData::const_iterator RegSeqBeginConst(int step, int filter, int compartment,
                                                   int component) const;
    ComponentData::const_iterator RegSeqEndConst(int step, int filter, int compartment, int component) const;
    ComponentData::const_reverse_iterator RegSeqRBeginConst(int step, int filter, int compartment,
                                                            int component) const;
    // The end that belongs to RegSeqRBeginConst, despite the different word order.
    ComponentData::const_reverse_iterator RegSeqEndRConst(int step, int filter, int compartment,
                                                          int component) const;

protected:
    bool ExistsRegSeqStepType(const wxString& type) const;
    void DoSave(wxXmlNode* project) const override;
    bool DoLoad(wxXmlNode* project) override;

private:
    RegSeqStepData* InsertRegSeqStep(long id);
    void LoadFilters(bool& ok, wxXmlNode* filters);
    // Steps that use references look for their filters in this tree, so the project filters have
    // to be loaded before them.
    void LoadSteps(bool& ok, wxXmlNode* steps);
    void LoadFeedCompounds(bool& ok, wxXmlNode* compounds);
    void LoadRegSeqSteps(bool& ok, wxXmlNode* regSeqSteps);

    // Keyed by project id, while a step files the same object under its local id: filter 7 here
    // may be filter 1 of a step.
    FilterMap m_filters;
    StepMap m_steps;
    FeedCompoundMap m_feedCompounds;
    // Iterates in ascending id whatever the order of insertion; gaps between ids do no harm.
    RegSeqStepMap m_regSeqSteps;
};

void swap(IEXProjectData& a, IEXProjectData& b) noexcept;
