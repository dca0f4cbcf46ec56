#pragma once
// The reverse-osmosis hint and warning catalogue: message ids, groups, display order and the
// notices of element types that are no longer offered.

#include <vncommon/messages/ROMessages.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ro_messages {

// The 27 records, all inactive, in ascending id order.
const std::vector<messages::Message>& Catalogue();
const std::vector<messages::MessageGroup>& Groups();
const std::vector<int32_t>& DisplayOrder();
// Element type (exact text of stage/element.type) to the id of its notice.
const std::map<std::string, ROMessages>& DiscontinuedElements();

} // namespace ro_messages
