#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the condensate polishing module type, shared by every library that carries it.

enum CPMessages : int32_t
{
    CPM_WATER_ANALYSIS_0 = 0,
    CPM_WATER_ANALYSIS_1 = 1,
    CPM_WATER_ANALYSIS_2 = 2,
    CPM_WATER_ANALYSIS_3 = 3,
    CPM_ARRANGEMENT_4 = 4,
    CPM_RESINS_5 = 5,
    CPM_DIMENSIONING_6 = 6,
    CPM_DIMENSIONING_7 = 7,
    CPM_DIMENSIONING_8 = 8,
    CPM_DIMENSIONING_9 = 9,
    CPM_DIMENSIONING_10 = 10,
    CPM_DIMENSIONING_11 = 11,
    CPM_DIMENSIONING_12 = 12,
    CPM_DIMENSIONING_13 = 13,
    CPM_DIMENSIONING_14 = 14,
    CPM_REGENERATION_15 = 15,
    CPM_REGENERATION_16 = 16,
    CPM_WATER_ANALYSIS_17 = 17,
    CPM_WATER_ANALYSIS_18 = 18,
    CPM_DIMENSIONING_19 = 19,
    CPM_DIMENSIONING_20 = 20,
    CPM_DIMENSIONING_21 = 21,
    CPM_REGENERATION_22 = 22,
    CPM_REGENERATION_23 = 23,
};

enum CPMessageGroups : int32_t
{
    CPG_WATER_ANALYSIS = 0,
    CPG_RESINS = 1,
    CPG_PLANT = 2,
    CPG_FILTER = 3,
    CPG_REGENERATION = 4,
    CPG_COSTS = 5,
    CPG_PLANT_OVERVIEW = 6,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> CPMessageTable;
extern const std::vector<messages::MessageGroup> CPMessageGroupTable;
extern const std::vector<int32_t> CPMessageOrder;
