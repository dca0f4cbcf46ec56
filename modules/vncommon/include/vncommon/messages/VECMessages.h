#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the demineralization check module type, shared by every library that carries it.

enum VECMessages : int32_t
{
    VECM_WATER_ANALYSIS_0 = 0,
    VECM_WATER_ANALYSIS_1 = 1,
    VECM_WATER_ANALYSIS_2 = 2,
    VECM_WATER_ANALYSIS_3 = 3,
    VECM_ARRANGEMENT_4 = 4,
    VECM_RESINS_5 = 5,
    VECM_DIMENSIONING_6 = 6,
    VECM_DIMENSIONING_7 = 7,
    VECM_DIMENSIONING_8 = 8,
    VECM_DIMENSIONING_9 = 9,
    VECM_DIMENSIONING_10 = 10,
    VECM_DIMENSIONING_11 = 11,
    VECM_DIMENSIONING_12 = 12,
    VECM_DIMENSIONING_13 = 13,
    VECM_DIMENSIONING_14 = 14,
    VECM_REGENERATION_15 = 15,
    VECM_REGENERATION_16 = 16,
    VECM_WATER_ANALYSIS_17 = 17,
    VECM_WATER_ANALYSIS_18 = 18,
    VECM_DIMENSIONING_19 = 19,
    VECM_DIMENSIONING_20 = 20,
    VECM_WATER_ANALYSIS_21 = 21,
    VECM_DIMENSIONING_22 = 22,
    VECM_DIMENSIONING_23 = 23,
    VECM_DIMENSIONING_24 = 24,
    VECM_COST_CALCULATION_25 = 25,
    VECM_COST_CALCULATION_26 = 26,
    VECM_COST_CALCULATION_27 = 27,
    VECM_DIMENSIONING_28 = 28,
    VECM_DIMENSIONING_29 = 29,
    VECM_ARRANGEMENT_30 = 30,
    VECM_RESINS_31 = 31,
    VECM_RESINS_32 = 32,
    VECM_RESINS_33 = 33,
    VECM_RESINS_34 = 34,
    VECM_RESINS_35 = 35,
    VECM_REGENERATION_36 = 36,
};

enum VECMessageGroups : int32_t
{
    VECG_WATER_ANALYSIS = 0,
    VECG_ARRANGEMENT = 1,
    VECG_RESINS = 2,
    VECG_PLANT = 3,
    VECG_FILTER = 4,
    VECG_REGENERATION_SEQUENCE = 5,
    VECG_COSTS = 6,
    VECG_PLANT_OVERVIEW = 7,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> VECMessageTable;
extern const std::vector<messages::MessageGroup> VECMessageGroupTable;
extern const std::vector<int32_t> VECMessageOrder;
