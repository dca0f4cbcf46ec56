#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the reverse-osmosis module type: the module computes the flags, the
// project window and the printed report show the texts.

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

// Records (all inactive, ascending id), group table and display order.
extern const std::vector<messages::Message> ROMessageTable;
extern const std::vector<messages::MessageGroup> ROMessageGroupTable;
extern const std::vector<int32_t> ROMessageOrder;
