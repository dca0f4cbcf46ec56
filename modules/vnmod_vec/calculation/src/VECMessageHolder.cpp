/*
 * Holds the messages of a calculation in one owned manager and forwards to it: messages are
 * switched on by id, reset by group, and read back as texts or as flag words.
 */
#include <vnveccalc/VECMessageHolder.h>

namespace iex::vec
{

// Each call builds a new manager over the same three tables, and the caller owns it.
std::unique_ptr<VECMessageManager> MakeVECMessageManager()
{
    return std::make_unique<VECMessageManager>(VECMessageTable, VECMessageGroupTable, VECMessageOrder);
}

// A null argument is replaced by a newly made manager, so the methods below use m_messages without
// a null check.
VECMessageHolder::VECMessageHolder(std::unique_ptr<VECMessageManager> messages)
    : m_messages(messages ? std::move(messages) : MakeVECMessageManager())
{
}

void VECMessageHolder::SetMsg(VECMessages id)
{
    m_messages->SetActive(id);
}

void VECMessageHolder::ResetMsgGroup(VECMessageGroups group)
{
    m_messages->ResetGroup(group);
}

std::vector<std::string> VECMessageHolder::GetActiveMessages() const
{
    return m_messages->GetAllActiveMessageTexts();
}

std::vector<std::string> VECMessageHolder::GetActiveMessagesFromGroup(VECMessageGroups group) const
{
    return m_messages->GetActiveGroupMessageTexts(group);
}

std::vector<uint32_t> VECMessageHolder::GetMsgsFlags() const
{
    return m_messages->GetMessageFlags();
}

void VECMessageHolder::ApplyMsgsFlags(const std::vector<uint32_t>& words)
{
    m_messages->SetMessageFlags(words);
}

} // namespace iex::vec
