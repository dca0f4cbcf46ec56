/*
 * Fixes the message and group numbers of one module type and declares the tables from which a
 * MessageManager takes its records, groups and display order. Module code can switch a message by
 * its id, while saved flags address it by its position in ascending id order. Renumbering or
 * inserting an id therefore shifts the meaning of flags already stored.
 */
#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the demineralization check module type, shared by every library that carries it.

enum VECMessages : int32_t
{
    WA_NON_POLAR_ORGANICS = 0,
    WA_LOW_CARBONIC_HARDNESS = 1,
    WA_HIGH_WEAK_ANIONS = 2,
    WA_NOT_CONSISTENT = 3,
    ARR_CONDUCTIVITY_CO2 = 4,
    RES_CONDUCTIVITY_NA = 5,
    DIM_BED_DEPTH_RATIO = 6,
    DIM_MAX_BED_DEPTH = 7,
    DIM_VELOCITY_LOW = 8,
    DIM_VELOCITY_HIGH = 9,
    DIM_REGENERANT_CONSUMPTION_HIGH = 10,
    DIM_SPECIFIC_FLOW_HIGH = 11,
    DIM_CAUSTIC_SIO2 = 12,
    DIM_HIGH_ORGANIC_LOAD = 13,
    DIM_PRESSURE_LOSS_HIGH = 14,
    REG_CONTACT_TIME_SHORT = 15,
    REG_CONTACT_TIME_LONG = 16,
    WA_NO_SILICA = 17,
    WA_INPUT_MISSING = 18,
    DIM_NO_LOAD_WAC = 19,
    DIM_NO_LOAD_SAC = 20,
    WA_TOC_ASSUMPTION = 21,
    DIM_NO_LOAD_WBA = 22,
    DIM_NO_LOAD_SBA = 23,
    DIM_OEM_RESPONSIBLE = 24,
    COST_PERFORMANCE_CRITICAL = 25,
    COST_REPLACE_RESINS = 26,
    COST_PERFORMANCE_HIGH = 27,
    DIM_FREEBOARD_LOW = 28,
    DIM_FREEBOARD_HIGH = 29,
    ARR_NO_ALKALINITY = 30,
    RES_TEMP_SAC = 31,
    RES_TEMP_WAC = 32,
    RES_TEMP_SBA = 33,
    RES_TEMP_WBA = 34,
    RES_TEMP_SAC_POLISHER = 35,
    // With one record for each id from 0 to 36, the flags need (37 + 31) / 32 = 2 words, and this
    // id is bit 4 of word 1.
    REG_NET_CAPACITY_NEGATIVE = 36,
};

enum VECMessageGroups : int32_t
{
    // Unscoped enumerators without a module prefix land in the global namespace, so another header
    // included alongside must not define the same names.
    GROUP_ANALYSIS = 0,
    GROUP_ARRANGEMENT = 1,
    GROUP_RESINS_REGENERANTS = 2,
    GROUP_PLANT_PARAMETER = 3,
    GROUP_FILTER_DIMENSIONING = 4,
    GROUP_REGENERATION_SEQUENCE = 5,
    GROUP_COST_CALCULATIONS = 6,
    GROUP_PLANT_OVERVIEW = 7,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> VECMessageTable;
// ResetGroup and GetActiveGroupMessageTexts look ids up here, whereas GetActiveMessageTexts
// compares the group stored in the record.
extern const std::vector<messages::MessageGroup> VECMessageGroupTable;
extern const std::vector<int32_t> VECMessageOrder;
