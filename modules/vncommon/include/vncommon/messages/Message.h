#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace messages {

// One record of a module's hint/warning catalogue. The text is stored as written (English,
// UTF-8, placeholders like "$(sdi.limit)" untouched); whoever shows it translates and fills it.
struct Message
{
    int32_t id = 0;
    std::string text;
    int32_t group = 1;
    bool active = false;
};

// The ids that belong to one group value, in the order in which a page lists them.
struct MessageGroup
{
    int32_t group = 0;
    std::vector<int32_t> ids;
};

} // namespace messages
