/*
 * Holds the message catalogue of the BD module: texts with ids, groups that list ids, and a
 * display order, which MakeMessageManager hands to one manager.
 */
#include "vncommon/messages/BDMessages.h"

const std::vector<messages::Message> BDMessageTable = {
    {BD_MSG_PRESSURE_LOSS_UNAVAILABLE, "Plant design: Pressure loss calculations not available for selected resin/adsorber type.", 1, false},
    {BD_MSG_RESIN_EDITED, "Plant design: Resin/Adsorber has been edited", 1, false},
    {BD_MSG_NO_BED_EXPANSION_COEFFICIENT, "Regeneration sequence: No backwash bed expansion coefficient available for selected resin/adsorber. Calculation of initial backwash velocity not possible.", 1, false},
};

// The numbers are message ids, so 0 and 1 belong to two groups while 2 is in one; {} is a group
// with no messages.
const std::vector<messages::MessageGroup> BDMessageGroupTable = {
    {BD_MSGGROUP_DESIGN, {0, 1}},
    {BD_MSGGROUP_RESERVED, {}},
    {BD_MSGGROUP_FEED_ANALYSIS, {}},
    {BD_MSGGROUP_PLANT_DESIGN, {0, 1}},
    {BD_MSGGROUP_REGENERATION_SEQUENCE, {2}},
    {BD_MSGGROUP_PLANT_OVERVIEW, {}},
};

const std::vector<int32_t> BDMessageOrder = {
    0, 1, 2,
};
