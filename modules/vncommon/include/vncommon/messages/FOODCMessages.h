/*
 * Numbers the hints of one module type and their groups, and declares the three tables a
 * MessageManager is constructed from. The manager sorts the records by id and ties each flag bit
 * to a position in that order, so stored flags stay meaningful just as long as the set of ids
 * does.
 */
#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the FOODC module type, shared by every library that carries it.

enum FOODCMessages : int32_t
{
    FOODCM_RESIN_AND_REGENERANTS_0 = 0,
    FOODCM_FEED_1 = 1,
    FOODCM_FEED_2 = 2,
    FOODCM_FEED_3 = 3,
    FOODCM_FILTER_4 = 4,
    FOODCM_FILTER_5 = 5,
    FOODCM_FILTER_6 = 6,
    FOODCM_FILTER_7 = 7,
    FOODCM_FILTER_8 = 8,
    FOODCM_FILTER_9 = 9,
    FOODCM_FILTER_10 = 10,
    FOODCM_FILTER_11 = 11,
    FOODCM_REGENERATION_SEQUENCE_12 = 12,
    FOODCM_FEED_13 = 13,
    FOODCM_RESIN_AND_REGENERANTS_14 = 14,
    FOODCM_EXTERNAL_BACKWASH_FILTER_15 = 15,
    FOODCM_EXTERNAL_BACKWASH_FILTER_16 = 16,
    FOODCM_FILTER_17 = 17,
    FOODCM_RESIN_AND_REGENERANTS_18 = 18,
    FOODCM_REGENERATION_SEQUENCE_19 = 19,
    FOODCM_FILTER_20 = 20,
    FOODCM_REGENERATION_SEQUENCE_21 = 21,
    FOODCM_REGENERATION_SEQUENCE_22 = 22,
    FOODCM_REGENERATION_SEQUENCE_23 = 23,
    FOODCM_REGENERATION_SEQUENCE_24 = 24,
    FOODCM_REGENERATION_SEQUENCE_25 = 25,
    FOODCM_GENERAL_26 = 26,
    // The ids run from 0 without a gap, so with one record per id, id 27 is bit 27 of flag word 0.
    FOODCM_FILTER_27 = 27,
};

enum FOODCMessageGroups : int32_t
{
    FOODCG_FEED = 0,
    FOODCG_RESERVED_1 = 1,
    FOODCG_RESINS = 2,
    FOODCG_FILTER = 3,
    FOODCG_RESERVED_4 = 4,
    FOODCG_REGENERATION_SEQUENCE = 5,
    FOODCG_RESERVED_6 = 6,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> FOODCMessageTable;
extern const std::vector<messages::MessageGroup> FOODCMessageGroupTable;
// A record whose id is not listed here never appears in GetAllActiveMessageTexts, even when it is
// active.
extern const std::vector<int32_t> FOODCMessageOrder;
