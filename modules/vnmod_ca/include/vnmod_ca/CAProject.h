#pragma once
// The project of the chlor-alkali module (module type "CA"): one cation step of chelating resin
// in one filter of one or more compartments. Lays out its data tree, applies the module's
// defaults and limits, builds the design from the details before every calculation, writes the
// results back and keeps the design's hints and warnings.
#include <vnproject/IEXProject.h>

#include <vncommon/messages/CAMessages.h>
#include <vncore/Temperature.h>

#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ca
{
class CADesign;
class CAStep;
class CAFilter;
class CACompartment;
struct CACheckInput;
struct CADesignConfig;
struct CAStepConfig;
struct CAFilterConfig;
struct CACompartmentConfig;
struct CAComponentConfig;
struct CAStepComponentConfig;
}
namespace messages
{
template <typename TMessages, typename TGroups> class MessageManager;
}

namespace iex::ca
{

class CAProjectInitializer;

class __attribute__((visibility("default"))) CAProject : public iex::IEXProject
{
public:
    CAProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~CAProject() override;

    bool Load() override;
    void CalculateDesign() override;
    void AllocateArrangement();
    long GetRegSeqPanelStatus() override { return 6; }

    // Texts of the active messages of one message group of the held design (none before it has
    // calculated, also right after a load).
    std::vector<std::string> GetActiveMessagesFromGroup(int group) const;
    // The group's active messages as a page shows them, their placeholders filled; the
    // regeneration sequence's also carry the design's remarks (see GetRemarks).
    std::vector<std::string> GetPageMessages(int group) const;
    // Clears every message of the group in the project's own message manager; what the pages
    // show comes from the design's messages and stays.
    void ResetMessageGroup(int group);
    // Texts of every active message of the held design.
    std::vector<std::string> GetActiveMessages() const;
    // Problems of the last design that have no message of their own (a backwash velocity that
    // no bed expansion gives).
    const std::vector<std::string>& GetRemarks() const { return m_remarks; }

    bool HasFeedCations() const;
    bool HasFeedTds() const;
    bool HasFeedBarium() const;
    bool HasFeedStrontium() const;
    wxString GetCalciumUnit() const;
    void SetHardnessEndPointToMinimum(int step);
    void SetStrontiumEndPointToMinimum(int step);
    void SetBariumEndPointToMinimum(int step);
    void SaveRegSeqSums(const std::map<std::string, double>& sums);

    // Runs the project's initializer: the module's defaults and limits (CAProjectInitializer.h);
    // throws std::runtime_error naming the first setting the master data lack before any rule
    // changes a detail.
    void Initialize();

    // The design of the last calculation (null before the first one).
    const ::ca::CADesign* GetDesign() const { return m_design.get(); }

    double GetDouble(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    bool GetBool(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                 int component = -1) const;
    wxString GetText(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                     int component = -1) const;
    double GetLiquidDouble(const wxString& name, long liquid = 1) const;
    // The unit of the brine temperature as entered ("liquid/temp.unit").
    Temperature::Unit EnteredTemperatureUnit() const;
    DetailData& Detail(const wxString& name, int step = -1, int filter = -1, int compartment = -1,
                       int component = -1);

protected:
    std::vector<std::pair<std::string, std::vector<std::string>>> DoGetGraphicConfigTypes() override;
    // The flags of the last design go with the project when it is saved.
    std::vector<long> DoGetMsgsFlags() override;
    void DoLoadMsgsFlags() override;

private:
    void InitNewProject();
    void AllocateLiquid(int id);
    void StandInForAResinTheCatalogueLacks();
    // The writers of the calculated design into the details: the design's values, then each
    // filter of the step with its compartments and their components, the step component, the
    // sequence and the message flags.
    void SaveCADesignResults(const ::ca::CADesign& design);
    void SaveCAFilterResults(const ::ca::CAStep& step, int stepNumber, int filterNumber);
    void SaveCACompartmentResults(const ::ca::CAFilter& filter, int stepNumber, int filterNumber);
    void SaveCAComponentResults(const ::ca::CACompartment& compartment, int compartmentNumber);
    void SaveCAStepComponentResults(const ::ca::CADesign& design);
    std::unique_ptr<::ca::CADesign> CreateCADesign();
    // The design-wide inputs: flows, brine, and the levels the message checks compare.
    ::ca::CADesignConfig CreateCADesignConfig();
    // The builders of the design's tree: each reads its object's configuration for the given
    // numbers, builds its children and only then appends the object to its parent, so that a
    // reader that throws leaves the parent as it was.
    void CreateCAStep(::ca::CADesign& design, int step);
    void CreateCAFilter(::ca::CAStep& parent, int step, int filter);
    void CreateCACompartment(::ca::CAFilter& parent, int step, int filter, int compartment);
    void CreateCAComponent(::ca::CACompartment& parent, int step, int filter, int compartment);
    void CreateCAStepComponent(::ca::CAStep& parent, int step, int stepComponent);
    // The configuration readers of the builders, addressed by the object's numbers (the resin's
    // always reads component 1 of compartment 1 and the end points of step 1).
    ::ca::CAStepConfig CreateCAStepConfig(int step);
    ::ca::CAFilterConfig CreateCAFilterConfig(int step, int filter);
    ::ca::CACompartmentConfig CreateCACompartmentConfig(int step, int filter, int compartment);
    ::ca::CAComponentConfig CreateCAComponentConfig(int step, int filter, int compartment);
    ::ca::CAStepComponentConfig CreateCAStepComponentConfig(int step, int stepComponent);
    // The warn levels and inputs the design's message checks compare (the feed is the design's).
    ::ca::CACheckInput MessageCheckSettings();
    // The design's messages into their own manager, its flag details and the project's manager.
    void SaveCAMessageFlags(const ::ca::CADesign& design);

    using Manager = messages::MessageManager<CAMessages, CAMessageGroups>;
    // The project's own manager: the stored flags after a load, the ones the save writes.
    std::unique_ptr<Manager> m_messages;
    bool m_designCalculated = false;
    std::unique_ptr<::ca::CADesign> m_design;
    std::unique_ptr<CAProjectInitializer> m_initializer;
    std::vector<std::string> m_remarks;
};

} // namespace iex::ca
