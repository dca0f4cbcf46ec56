#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the demineralization module type, shared by every library that carries it.

enum VEMessages : int32_t
{
    VEM_WATER_ANALYSIS_0 = 0,
    VEM_WATER_ANALYSIS_1 = 1,
    VEM_WATER_ANALYSIS_2 = 2,
    VEM_WATER_ANALYSIS_3 = 3,
    VEM_ARRANGEMENT_4 = 4,
    VEM_RESINS_5 = 5,
    VEM_DIMENSIONING_6 = 6,
    VEM_DIMENSIONING_7 = 7,
    VEM_DIMENSIONING_8 = 8,
    VEM_DIMENSIONING_9 = 9,
    VEM_DIMENSIONING_10 = 10,
    VEM_DIMENSIONING_11 = 11,
    VEM_DIMENSIONING_12 = 12,
    VEM_DIMENSIONING_13 = 13,
    VEM_DIMENSIONING_14 = 14,
    VEM_REGENERATION_15 = 15,
    VEM_REGENERATION_16 = 16,
    VEM_WATER_ANALYSIS_17 = 17,
    VEM_WATER_ANALYSIS_18 = 18,
    VEM_DIMENSIONING_19 = 19,
    VEM_WATER_ANALYSIS_20 = 20,
    VEM_ARRANGEMENT_21 = 21,
    VEM_REGENERATION_22 = 22,
    VEM_RESINS_AND_REGENERANTS_23 = 23,
};

enum VEMessageGroups : int32_t
{
    VEG_WATER_ANALYSIS = 0,
    VEG_ARRANGEMENT = 1,
    VEG_RESINS = 2,
    VEG_PLANT = 3,
    VEG_FILTER = 4,
    VEG_REGENERATION_SEQUENCE = 5,
    VEG_COSTS = 6,
    VEG_PLANT_OVERVIEW = 7,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> VEMessageTable;
extern const std::vector<messages::MessageGroup> VEMessageGroupTable;
extern const std::vector<int32_t> VEMessageDisplayOrder;
