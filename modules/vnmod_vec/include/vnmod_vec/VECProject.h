#pragma once
// The project of the demineralization check (module type "VEC"): an installed demineralization
// line, its installed resin volumes ("compcomp/vol.total") and a water; a calculation rates the
// line, that is finds the run time, volume per cycle, regeneration and costs the installed
// resins give on that water.

#include <vnmod_ve/VEBaseProject.h>
#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VECMessages.h>

#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <variant>
#include <vector>

struct VEBaseConfig;

namespace iex::vec
{

class VECDesign;
class VECMSDesign;
class VECMessageHolder;
using VECMessageManager = messages::MessageManager<VECMessages, VECMessageGroups>;

class __attribute__((visibility("default"))) VECProject : public iex::ve::VEBaseProject
{
public:
    VECProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
               const LoggerRef& logger);
    ~VECProject() override;

    void CalculateCost() override;

    // The hints of the calculation the project holds (the last rating, or the design a load
    // built, which carries the loaded hints over).
    std::vector<std::string> GetActiveMessages() const;
    std::vector<std::string> GetActiveMessagesFromGroup(VECMessageGroups group) const;
    // The hints of the page's group, their placeholders filled in the project's display units.
    std::vector<std::string> GetPageMessages(int group) const override;
    void ResetPageMessages(int group) override { ResetMsgGroup(static_cast<VECMessageGroups>(group)); }
    bool RatesInstalledLine() const override { return true; }
    bool TakeSafetyFactorNote() override
    {
        const bool note = m_displaySfFactorInfo;
        m_displaySfFactorInfo = false;
        return note;
    }
    void ResetMsgGroup(VECMessageGroups group);
    void SetMsg(VECMessages id);
    std::vector<long> GetMessagesBitFlags() const;

    bool GetDisplaySfFactorInfo() const { return m_displaySfFactorInfo; }
    bool GetInitFlag() const { return m_initFlag; }
    void SetDisplaySfFactorInfo(bool show) { m_displaySfFactorInfo = show; }

    // The single-line design the project holds: the last rating's, or one not yet run (null while
    // the project holds a multistep vessel's calculation).
    const VECDesign* GetDesign() const;
    // The calculation of the last rating of a multistep vessel (null otherwise).
    const VECMSDesign* GetMultistepDesign() const;
    // Trials the last rating took to find the run time.
    int GetRatingPasses() const { return m_ratingPasses; }
    // The judgement of the line's performance of the last rating.
    const VECPerformanceResult& GetPerformance() const { return m_performance; }

private:
    std::vector<long> DoGetMsgsFlags() override { return GetMessagesBitFlags(); }
    void DoCreateDesign() override;
    void DoSetShFlags(int step, int filter, int compartment, double low, double high) override;
    void DoPlantDimensionCapProcess(bool flag) override;
    void DoPlantDimensionMultiStepProcess(bool flag) override;
    void DoSetMessagesBitFlags(std::vector<long> words) override;
    void DoInitializeOverrun() override;

    // The calculation held, whose catalogue the message operations reach.
    VECMessageHolder& Held();
    const VECMessageHolder& Held() const;
    VECPerformanceInput ReadPerformanceInput();
    void WritePerformance();
    // The judged performance figures set to 0 (the entered requirement stays).
    void ClearJudgement();

    // The project holds one calculation at a time, a single line's design or a vessel's, and
    // always one: the hints are in its catalogue.
    std::variant<std::unique_ptr<VECDesign>, std::unique_ptr<VECMSDesign>> m_design;
    bool m_displaySfFactorInfo = false;
    // The flag of the last calculation hook: set by a plant dimensioning of a project being
    // initialised, false after CalculateDesign.
    bool m_initFlag = false;
    int m_ratingPasses = 0;
    VECPerformanceResult m_performance;
    bool m_runTimeGiven = true;
};

} // namespace iex::vec
