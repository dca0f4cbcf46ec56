#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace messages {

// Module-independent view of a message catalogue with its active flags.
class IMessageManager
{
public:
    virtual ~IMessageManager() = default;

    // Bit j of word i governs the record at position 32*i + j in ascending id order.
    virtual void SetMessageFlags(const std::vector<uint32_t>& flags) = 0;
    // Active texts whose record group equals `group`, in display order, repeated texts once.
    virtual std::vector<std::string> GetActiveMessageTexts(int group) const = 0;
    // All active texts in display order, repeated texts once.
    virtual std::vector<std::string> GetAllActiveMessageTexts() const = 0;
    virtual std::vector<uint32_t> GetMessageFlags() const = 0;
    // (text, group) of every active record in record (ascending id) order.
    virtual std::vector<std::pair<std::string, int>> GetActiveMessages() const = 0;
};

} // namespace messages
