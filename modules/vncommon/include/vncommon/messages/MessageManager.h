#pragma once

#include "vncommon/messages/IMessageManager.h"
#include "vncommon/messages/Message.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace messages {

// The catalogue of one module with the project's active flags. Header code: every library
// that needs a manager instantiates it over its own enumerations.
template <typename TMessages, typename TGroups>
class MessageManager : public IMessageManager
{
public:
    using MessageIterator = std::vector<Message>::iterator;
    using ConstMessageIterator = std::vector<Message>::const_iterator;
    using GroupIterator = std::vector<MessageGroup>::const_iterator;

    MessageManager(std::vector<Message> records, const std::vector<MessageGroup>& groups,
                   const std::vector<int32_t>& displayOrder)
        : m_messages(std::move(records)), m_groups(groups)
    {
        std::sort(m_messages.begin(), m_messages.end(),
                  [](const Message& a, const Message& b) { return a.id < b.id; });
        m_displayOrder.reserve(displayOrder.size());
        for (int32_t id : displayOrder)
        {
            // An id without a record is skipped: no pointer to a missing record is ever kept.
            auto it = std::find_if(m_messages.begin(), m_messages.end(),
                                   [id](const Message& m) { return m.id == id; });
            if (it != m_messages.end())
                m_displayOrder.push_back(&*it);
        }
    }

    ~MessageManager() override = default;
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;
    // A move hands the tables over: the records keep their place, so the display order stays valid.
    MessageManager(MessageManager&&) noexcept = default;
    MessageManager& operator=(MessageManager&&) = delete;

    void SetMessageFlags(const std::vector<uint32_t>& flags) override
    {
        const std::size_t n = m_messages.size();
        std::size_t k = 0;
        for (uint32_t word : flags)
        {
            for (unsigned j = 0; j < 32; ++j)
            {
                if (k >= n)
                    return;
                m_messages[k].active = (word & (uint32_t{1} << j)) != 0;
                ++k;
            }
        }
    }

    std::vector<std::string> GetActiveMessageTexts(int group) const override
    {
        return CollectTexts([group](const Message& m) { return m.group == group; });
    }

    std::vector<std::string> GetAllActiveMessageTexts() const override
    {
        return CollectTexts([](const Message&) { return true; });
    }

    std::vector<uint32_t> GetMessageFlags() const override
    {
        const std::size_t n = m_messages.size();
        const std::size_t words = (n + 31) / 32;
        std::vector<uint32_t> result(words, 0u);
        for (std::size_t k = 0; k < n; ++k)
            if (m_messages[k].active)
                result[k / 32] |= uint32_t{1} << (k % 32);
        return result;
    }

    std::vector<std::pair<std::string, int>> GetActiveMessages() const override
    {
        std::vector<std::pair<std::string, int>> result;
        for (const Message& m : m_messages)
            if (m.active)
                result.emplace_back(m.text, m.group);
        return result;
    }

    // The record with this id, or end() when the catalogue has none.
    MessageIterator FindMessage(int32_t id)
    {
        return std::find_if(m_messages.begin(), m_messages.end(),
                            [id](const Message& m) { return m.id == id; });
    }
    ConstMessageIterator FindMessage(int32_t id) const
    {
        return std::find_if(m_messages.begin(), m_messages.end(),
                            [id](const Message& m) { return m.id == id; });
    }
    MessageIterator MessagesEnd() { return m_messages.end(); }
    ConstMessageIterator MessagesEnd() const { return m_messages.end(); }

    // Switches one message on or off; unknown ids are ignored. Returns whether the id exists.
    bool SetActive(int32_t id, bool active = true)
    {
        auto it = FindMessage(id);
        if (it == m_messages.end())
            return false;
        it->active = active;
        return true;
    }

    // The first group entry with this value, or GroupsEnd() when the table has none.
    GroupIterator FindGroup(int32_t group) const
    {
        return std::find_if(m_groups.begin(), m_groups.end(),
                            [group](const MessageGroup& g) { return g.group == group; });
    }
    GroupIterator GroupsEnd() const { return m_groups.end(); }

    // Clears every message listed by the group; a group without an entry changes nothing.
    void ResetGroup(int32_t group)
    {
        auto g = FindGroup(group);
        if (g == m_groups.end())
            return;
        for (int32_t id : g->ids)
        {
            auto it = FindMessage(id);
            if (it != m_messages.end())
                it->active = false;
        }
    }

    // Active texts of a group's list in the group's order; repeated texts are kept.
    std::vector<std::string> GetActiveGroupMessageTexts(int32_t group) const
    {
        std::vector<std::string> result;
        auto g = FindGroup(group);
        if (g == m_groups.end())
            return result;
        for (int32_t id : g->ids)
        {
            auto it = FindMessage(id);
            if (it != m_messages.end() && it->active)
                result.push_back(it->text);
        }
        return result;
    }

    const std::vector<Message>& GetMessages() const { return m_messages; }
    const std::vector<MessageGroup>& GetGroups() const { return m_groups; }

private:
    template <typename Pred>
    std::vector<std::string> CollectTexts(Pred pred) const
    {
        std::vector<std::string> result;
        for (const Message* m : m_displayOrder)
        {
            if (!m->active || !pred(*m))
                continue;
            if (std::find(result.begin(), result.end(), m->text) == result.end())
                result.push_back(m->text);
        }
        return result;
    }

    std::vector<Message> m_messages;
    std::vector<MessageGroup> m_groups;
    std::vector<const Message*> m_displayOrder;
};

} // namespace messages
