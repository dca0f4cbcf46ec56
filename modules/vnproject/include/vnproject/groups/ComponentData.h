#pragma once
// One resin component of an ion-exchange project (under a step, a filter or a compartment) with
// its own regeneration sequence and per-medium sums. Sequence steps are numbered consecutively;
// the map key of a step always equals its own id.

#include <vnproject/ProjectDataGroup.h>
#include <vnproject/groups/RegSeqStepData.h>

#include <map>
#include <string>
#include <vector>

class ComponentData : public ProjectDataGroup
{
public:
    using StepMap = std::map<long, RegSeqStepData>;
    using SumMap = std::map<long, RegSeqSumData>;
    using iterator = StepMap::iterator;
    using const_iterator = StepMap::const_iterator;
    using reverse_iterator = StepMap::reverse_iterator;
    using const_reverse_iterator = StepMap::const_reverse_iterator;

    explicit ComponentData(const LoggerRef& logger);
    ComponentData(int id, const LoggerRef& logger);
    ComponentData(int id, StepMap steps, SumMap sums, const LoggerRef& logger);
    ComponentData(const ComponentData&) = default;
    ComponentData(ComponentData&&) noexcept = default;
    ComponentData& operator=(const ComponentData&) = default;
    ComponentData& operator=(ComponentData&&) noexcept = default;
    ~ComponentData() override = default;

    using ProjectDataGroup::FindDetail;
    // regSeqStep < 0: the component's own detail; otherwise that step's (std::out_of_range when
    // there is no such step).
    DetailData* FindDetail(const wxString& name, int regSeqStep);
    const DetailData* FindDetail(const wxString& name, int regSeqStep) const;
    DetailList* GetRegSeqStepDetails(long number);
    const DetailList* GetRegSeqStepDetails(long number) const;

    iterator RegSeqBegin() { return m_steps.begin(); }
    iterator RegSeqEnd() { return m_steps.end(); }
    reverse_iterator RegSeqRBegin() { return m_steps.rbegin(); }
    reverse_iterator RegSeqREnd() { return m_steps.rend(); }
    const_iterator RegSeqBeginConst() const { return m_steps.cbegin(); }
    const_iterator RegSeqEndConst() const { return m_steps.cend(); }
    const_reverse_iterator RegSeqRBeginConst() const { return m_steps.crbegin(); }
    const_reverse_iterator RegSeqEndRConst() const { return m_steps.crend(); }
    const StepMap& GetRegSeqSteps() const { return m_steps; }
    const SumMap& GetRegSeqSumGroups() const { return m_sums; }

    RegSeqStepData* InsertRegSeqStep(long number);
    void ClearRegSeqSteps();
    // Copies step k (at the iterator) to k+1; returns step k+1.
    RegSeqStepData* CopyRegStepAndIncreaseId(reverse_iterator it);
    // Step k (at the iterator) takes the content of step k+1, when there is one.
    void CopyRegStepAndDecreaseId(iterator it);
    RegSeqStepData* GetLastRegSeqStepOfType(const std::string& type);
    RegSeqStepData* DublicateLastRegSeqStepOfType(const std::string& type);
    RegSeqStepData* InsertRegSeqStepAtPos(int pos, const std::string& type, const std::string& medium,
                                          bool removable, bool active);
    RegSeqStepData* InsertStepAfterLastStepOfType(const std::string& lastType, std::string type,
                                                  const std::string& medium, bool removable, bool active);
    RegSeqStepData* InsertRegSeqStepAfterStep(std::string afterType, const std::string& type,
                                              const std::string& medium);
    RegSeqStepData* InsertRegSeqStepAfterStepIfNotExists(std::string afterType, const std::string& type,
                                                         const std::string& medium);
    void RemoveRegSeqStep(const std::string& type, long n);
    void LimitNumberOfRegenerationSteps(const std::string& type, long max);
    void SetNeedsInitForAllRegSeqSteps(const wxString& type, const wxString& detailName);

    RegSeqSumData* InsertRegSeqSum(long id);
    std::vector<MediumSumsData> GetRegSeqSums(const wxString& mediumKey, const wxString& sumKey) const;
    // Replaces the sums by copies of sum 0 (std::out_of_range when there is none) numbered from 0.
    void WriteRegSeqSums(const std::vector<MediumSumsData>& sums);

    bool Load(wxXmlNode* node) override;
    void Save(wxXmlNode* parent) const override;

private:
    RegSeqStepData* CopyStepUp(long k);
    void CopyStepDown(long k);
    std::vector<long> NumbersDescendingFrom(long first) const;

    StepMap m_steps;
    SumMap m_sums;
};
