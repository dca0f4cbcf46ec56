#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the mixed-bed module type, shared by every library that carries it.

enum MBMessages : int32_t
{
    MBM_WATER_ANALYSIS_0 = 0,
    MBM_WATER_ANALYSIS_1 = 1,
    MBM_WATER_ANALYSIS_2 = 2,
    MBM_WATER_ANALYSIS_3 = 3,
    MBM_ARRANGEMENT_4 = 4,
    MBM_RESINS_5 = 5,
    MBM_DIMENSIONING_6 = 6,
    MBM_DIMENSIONING_7 = 7,
    MBM_DIMENSIONING_8 = 8,
    MBM_DIMENSIONING_9 = 9,
    MBM_DIMENSIONING_10 = 10,
    MBM_DIMENSIONING_11 = 11,
    MBM_DIMENSIONING_12 = 12,
    MBM_DIMENSIONING_13 = 13,
    MBM_DIMENSIONING_14 = 14,
    MBM_REGENERATION_15 = 15,
    MBM_REGENERATION_16 = 16,
    MBM_WATER_ANALYSIS_17 = 17,
    MBM_WATER_ANALYSIS_18 = 18,
    MBM_DIMENSIONING_19 = 19,
    MBM_DIMENSIONING_20 = 20,
    MBM_REGENERATION_21 = 21,
};

enum MBMessageGroups : int32_t
{
    MBG_WATER_ANALYSIS = 0,
    MBG_RESINS = 1,
    MBG_SPARE = 2,
    MBG_DIMENSIONING = 3,
    MBG_FILTER_LIMITS = 4,
    MBG_REGENERATION = 5,
    MBG_RESIN_RATIO = 6,
    MBG_COSTS = 7,
    MBG_PLANT_OVERVIEW = 8,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> MBMessageTable;
extern const std::vector<messages::MessageGroup> MBMessageGroupTable;
extern const std::vector<int32_t> MBMessageOrder;
