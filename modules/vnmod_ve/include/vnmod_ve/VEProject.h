#pragma once
// The project that the demineralization module creates for module type "VE": it builds and owns
// the calculation model of its line, runs it and keeps the design's hints and warnings.

#include <vnmod_ve/VEBaseProject.h>

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VEMessages.h>

#include <memory>
#include <string>
#include <vector>

class VEDesign;

namespace iex::ve
{

class __attribute__((visibility("default"))) VEProject : public VEBaseProject
{
public:
    VEProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
              const LoggerRef& logger);
    ~VEProject() override;

    void CalculateCost() override;
    std::vector<long> GetMessagesBitFlags() const;
    std::vector<std::string> GetActiveMessages() const;
    std::vector<std::string> GetActiveMessagesFromGroup(VEMessageGroups group) const;
    // The group's active messages as a page shows them: translated, their placeholders filled.
    std::vector<std::string> GetPageMessages(int group) const override;
    // The model of the last calculation (null before the first load).
    const VEDesign* GetDesign() const { return m_design.get(); }

private:
    std::vector<long> DoGetMsgsFlags() override { return GetMessagesBitFlags(); }
    void DoCreateDesign() override;
    void DoSetShFlags(int step, int filter, int compartment, double low, double high) override;
    void DoPlantDimensionCapProcess(bool flag) override;
    void DoPlantDimensionMultiStepProcess(bool flag) override;
    void DoSetMessagesBitFlags(std::vector<long> words) override;
    void DoInitializeOverrun() override;
    // A manager holding the stored flags, for the pages' questions before a design exists.
    std::unique_ptr<messages::MessageManager<VEMessages, VEMessageGroups>> PendingMessages() const;

    std::unique_ptr<VEDesign> m_design;
    // Flags restored from a stored project before a design exists; handed to the first design.
    std::vector<long> m_pendingFlags;
};

} // namespace iex::ve
