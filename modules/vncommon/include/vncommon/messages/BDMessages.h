#pragma once

#include "vncommon/messages/Message.h"

#include <cstdint>
#include <vector>

// Message catalogue of the basic design module type, shared by every library that carries it.

enum BDMessages : int32_t
{
    BD_MSG_PRESSURE_LOSS_UNAVAILABLE = 0,
    BD_MSG_RESIN_EDITED = 1,
    BD_MSG_NO_BED_EXPANSION_COEFFICIENT = 2,
};

enum BDMessageGroups : int32_t
{
    BD_MSGGROUP_DESIGN = 0,
    BD_MSGGROUP_RESERVED = 1,
    BD_MSGGROUP_FEED_ANALYSIS = 2,
    BD_MSGGROUP_PLANT_DESIGN = 3,
    BD_MSGGROUP_REGENERATION_SEQUENCE = 4,
    BD_MSGGROUP_PLANT_OVERVIEW = 5,
};

// Records (group 1, inactive), group table and display order, built once at library load.
extern const std::vector<messages::Message> BDMessageTable;
extern const std::vector<messages::MessageGroup> BDMessageGroupTable;
extern const std::vector<int32_t> BDMessageOrder;
