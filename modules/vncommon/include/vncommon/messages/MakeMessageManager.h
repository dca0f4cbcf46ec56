#pragma once

#include "vncommon/messages/IMessageManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace messages {

// A fresh manager (all messages inactive) over the catalogue of the module type "VE", "VEC",
// "MB", "CP", "SD", "VOZI", "UF", "FOODC", "BD" or "CA"; null for any other type.
std::unique_ptr<IMessageManager> MakeMessageManager(const std::string& moduleType);

// The active texts of the module type's group `group` in the group's own order, repeated texts
// kept, read from a manager that MakeMessageManager made for that type. Group lists are the
// module's own look-up, not the manager interface's: empty for another type or manager.
std::vector<std::string> ActiveGroupMessageTexts(const IMessageManager& manager, const std::string& moduleType,
                                                 int32_t group);

} // namespace messages
