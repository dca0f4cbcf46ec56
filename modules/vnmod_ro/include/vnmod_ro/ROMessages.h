#pragma once
// The reverse-osmosis hint and warning catalogue: message ids, groups, display order and the
// notices of element types that are no longer offered.

#include <vncommon/messages/Message.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum ROMessages : int32_t
{
    RO_MSG_TOC = 0,
    RO_MSG_TURBIDITY = 1,
    RO_MSG_CHLORINE = 2,
    RO_MSG_BALANCE = 3,
    RO_MSG_CALCULATION_FAILED = 4,
    RO_MSG_FEED_FLOW_HIGH = 5,
    RO_MSG_CONC_FLOW_LOW = 6,
    RO_MSG_FLUX_MAX = 7,
    RO_MSG_SATURATION = 8,
    RO_MSG_FEED_PRESSURE_HIGH = 9,
    RO_MSG_SDI = 10,
    RO_MSG_BETA = 11,
    RO_MSG_LEAD_FLUX = 12,
    RO_MSG_ELEMENT_RECOVERY = 13,
    RO_MSG_FAILED_OSMOTIC = 15,
    RO_MSG_FAILED_RECOVERY = 16,
    RO_MSG_FAILED_ITERATIONS = 17,
    RO_MSG_DISCONTINUED_Q710HF = 18,
    RO_MSG_DISCONTINUED_Q714HF = 19,
    RO_MSG_DISCONTINUED_Q710HR = 20,
    RO_MSG_DISCONTINUED_Q714HR = 21,
    RO_MSG_DISCONTINUED_Q708HF4040 = 22,
    RO_MSG_DISCONTINUED_Q737HR = 23,
    RO_MSG_ALUMINIUM = 24,
    RO_MSG_MANGANESE = 25,
    RO_MSG_IRON = 26,
    RO_MSG_DISCONTINUED_Q710LE = 27
};

enum ROMessageGroups : int32_t
{
    RO_GROUP_ANALYSIS = 0,
    RO_GROUP_DISCONTINUED = 1,
    RO_GROUP_DESIGN = 2
};

namespace ro_messages {

// The 27 records, all inactive, in ascending id order.
const std::vector<messages::Message>& Catalogue();
const std::vector<messages::MessageGroup>& Groups();
const std::vector<int32_t>& DisplayOrder();
// Element type (exact text of stage/element.type) to the id of its notice.
const std::map<std::string, ROMessages>& DiscontinuedElements();

} // namespace ro_messages
