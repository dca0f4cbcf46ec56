#pragma once

#include "vncommon/messages/Message.h"

#include <map>
#include <string>

#include <cstdint>
#include <vector>

// Message catalogue of the closed-circuit reverse-osmosis module type, shared by every library that carries it.

enum VOZIMessages : int32_t
{
    MSG_ANALYSIS_TOC = 0,
    MSG_ANALYSIS_TURBIDITY = 1,
    MSG_ANALYSIS_FREE_CHLORINE = 2,
    MSG_ANALYSIS_BALANCED = 3,
    MSG_DESIGN_CALCULATION_FAILED = 4,
    MSG_DESIGN_FEED_FLOW_PER_VESSEL = 5,
    MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL = 6,
    MSG_DESIGN_MAX_FLUX = 7,
    MSG_DESIGN_SATURATION = 8,
    MSG_DESIGN_FEED_PRESSURE = 9,
    MSG_ANALYSIS_SDI = 10,
    MSG_DESIGN_BETA = 11,
    MSG_DESIGN_LEAD_ELEMENT_FLUX = 12,
    MSG_DESIGN_ELEMENT_RECOVERY = 13,
    MSG_DESIGN_FAILED_OSMOTIC_PRESSURE = 15,
    MSG_DESIGN_FAILED_RECOVERY = 16,
    MSG_DESIGN_FAILED_ITERATIONS = 17,
    MSG_DESIGN_RANGE_RECOVERY = 19,
    MSG_DESIGN_RANGE_RECOVERY_CC = 20,
    MSG_DESIGN_RANGE_RECOVERY_PF = 21,
    MSG_DESIGN_RANGE_FLOW_INC_PF = 22,
    MSG_DESIGN_RANGE_VOL_ADJUST = 23,
    MSG_DESIGN_RANGE_TIME_CC = 24,
    MSG_DESIGN_LIMIT_CYCLE_COUNT = 25,
    MSG_DESIGN_LIMIT_TIME_CC = 26,
    MSG_DESIGN_LIMIT_TIME_PF = 27,
    MSG_NOTICE_HIGH_TDS_TITLE = 28,
    MSG_NOTICE_HIGH_TDS = 29,
    MSG_NOTICE_HIGH_TDS_CONTACT = 30,
    MSG_ELEMENT_DISCONTINUED_1 = 32,
    MSG_ELEMENT_DISCONTINUED_2 = 33,
    MSG_ELEMENT_DISCONTINUED_3 = 34,
    MSG_ELEMENT_DISCONTINUED_4 = 35,
    MSG_ELEMENT_DISCONTINUED_5 = 36,
    MSG_ELEMENT_DISCONTINUED_6 = 37,
    MSG_ANALYSIS_ALUMINIUM = 38,
    MSG_ANALYSIS_MANGANESE = 39,
    MSG_ANALYSIS_IRON = 40,
    MSG_ELEMENT_TO_BE_DISCONTINUED = 41,
};

enum VOZIMessageGroups : int32_t
{
    MSGGROUP_ANALYSIS = 0,
    MSGGROUP_ELEMENT = 1,
    MSGGROUP_CC_RANGES = 2,
    MSGGROUP_DESIGN = 3,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> VOZIMessageTable;
extern const std::vector<messages::MessageGroup> VOZIMessageGroupTable;
extern const std::vector<int32_t> VOZIMessageOrder;

// Element types that are or will be withdrawn, mapped to the message that says so.
extern const std::map<std::string, int> VOZIDiscontinuedElementTypes;

// Contact-page addresses quoted by the high-TDS contact notice.
extern const std::string VOZIMakerContactAddress;
extern const std::string VOZIPartnerContactAddress;
