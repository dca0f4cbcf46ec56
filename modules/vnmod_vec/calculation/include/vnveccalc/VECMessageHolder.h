#pragma once
// The hints of a check calculation live in the message catalogue the calculation owns: a new
// calculation starts with every hint off and raises its own. The check project reaches the hints
// of the calculation it holds through these operations.

#include <vncommon/messages/MessageManager.h>
#include <vncommon/messages/VECMessages.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iex::vec
{

using VECMessageManager = messages::MessageManager<VECMessages, VECMessageGroups>;

// A new catalogue of the check's messages, every one inactive.
std::unique_ptr<VECMessageManager> MakeVECMessageManager();

class VECMessageHolder
{
public:
    // Without a catalogue the holder makes a new one.
    explicit VECMessageHolder(std::unique_ptr<VECMessageManager> messages);
    virtual ~VECMessageHolder() = default;

    // Sets the message with this id; an id the catalogue lacks changes nothing.
    void SetMsg(VECMessages id);
    // Clears every message the group lists; a group the catalogue lacks changes nothing.
    void ResetMsgGroup(VECMessageGroups group);
    // The texts of every active message in display order, each text once.
    std::vector<std::string> GetActiveMessages() const;
    // The texts of the group's active messages in the group's order; none for a group the
    // catalogue lacks.
    std::vector<std::string> GetActiveMessagesFromGroup(VECMessageGroups group) const;
    // The active flags, 32 messages to a word.
    std::vector<uint32_t> GetMsgsFlags() const;

    VECMessageManager& GetMessageManager() { return *m_messages; }
    const VECMessageManager& GetMessageManager() const { return *m_messages; }

protected:
    // Word i sets messages 32 i to 32 i + 31; messages no word reaches keep their flags.
    void ApplyMsgsFlags(const std::vector<uint32_t>& words);

    std::unique_ptr<VECMessageManager> m_messages;
};

} // namespace iex::vec
