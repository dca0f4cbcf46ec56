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

} // namespace messages
