#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the softening and dealkalization module type, shared by every library that carries it.

enum SDMessages : int32_t
{
    SDM_WATER_ANALYSIS_0 = 0,
    SDM_WATER_ANALYSIS_1 = 1,
    SDM_WATER_ANALYSIS_2 = 2,
    SDM_WATER_ANALYSIS_3 = 3,
    SDM_RESINS_4 = 4,
    SDM_RESINS_5 = 5,
    SDM_DIMENSIONING_6 = 6,
    SDM_DIMENSIONING_7 = 7,
    SDM_DIMENSIONING_8 = 8,
    SDM_DIMENSIONING_9 = 9,
    SDM_DIMENSIONING_10 = 10,
    SDM_DIMENSIONING_11 = 11,
    SDM_DIMENSIONING_12 = 12,
    SDM_DIMENSIONING_13 = 13,
    SDM_DIMENSIONING_14 = 14,
    SDM_REGENERATION_15 = 15,
    SDM_REGENERATION_16 = 16,
    SDM_WATER_ANALYSIS_17 = 17,
    SDM_WATER_ANALYSIS_18 = 18,
    SDM_DIMENSIONING_19 = 19,
    SDM_REGENERATION_20 = 20,
    SDM_REGENERATION_21 = 21,
};

enum SDMessageGroups : int32_t
{
    SDG_WATER_ANALYSIS = 0,
    SDG_RESINS = 1,
    SDG_REGENERATION_PARAMETERS = 2,
    SDG_PLANT = 3,
    SDG_FILTER = 4,
    SDG_REGENERATION_SEQUENCE = 5,
    SDG_COSTS = 6,
    SDG_PLANT_OVERVIEW = 7,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> SDMessageTable;
extern const std::vector<messages::MessageGroup> SDMessageGroupTable;
extern const std::vector<int32_t> SDMessageOrder;
