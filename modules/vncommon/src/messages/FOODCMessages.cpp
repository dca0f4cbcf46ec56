/*
 * Supplies the FOODC module's message catalogue as three constant vectors that MakeMessageManager
 * passes together to a message manager. The table ties an id to its text, the groups collect ids
 * under a group constant, and the order list fixes the sequence of all ids. Groups and order refer
 * to messages by number, not by constant, so a change to an id has to be carried through by hand.
 */
#include "vncommon/messages/FOODCMessages.h"

// Some texts carry a $(...) key, such as $(warn.limit.resin.volumes), which is plain text to C++
// and stays in the stored string, so its spelling must match whatever supplies the value. The
// number at the end of each constant is also the position of its record here, 0 to 27 with no gap.
const std::vector<messages::Message> FOODCMessageTable = {
    {FOODCM_RESIN_AND_REGENERANTS_0, "Resin and regenerants: Resin default values have been edited", 1, false},
    {FOODCM_FEED_1, "Feed: The flow rate is high.", 1, false},
    {FOODCM_FEED_2, "Feed: The running time of the plant is above one week.", 1, false},
    {FOODCM_FEED_3, "Feed: Temperature is above recommended limit for liquid type", 1, false},
    {FOODCM_FILTER_4, "Filter: The freeboard height $(h.fb.limit,unit) is above the recommended limit.", 1, false},
    {FOODCM_FILTER_5, "Filter: The freeboard ratio [%] is below the recommended limit.", 1, false},
    {FOODCM_FILTER_6, "Filter: The freeboard ratio [%] is above the recommended limit.", 1, false},
    {FOODCM_FILTER_7, "Filter: The cylindrical height is above the recommended limit.", 1, false},
    {FOODCM_FILTER_8, "Filter: The operating capacity of one resin is above its total capacity.", 1, false},
    {FOODCM_FILTER_9, "Filter: The actual operating capacity of one resin is above 2/3 total capacity.", 1, false},
    {FOODCM_FILTER_10, "Filter: Pressure drop is above recommended limit.", 1, false},
    {FOODCM_FILTER_11, "Filter: Resin bed height is above recommended limit.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_12, "Regeneration sequence: Default values have been edited", 1, false},
    {FOODCM_FEED_13, "Feed: The entered ion concentration differs from the calculated ion concentration.", 1, false},
    {FOODCM_RESIN_AND_REGENERANTS_14, "Resin and regenerants: Default total capacity has been edited", 1, false},
    {FOODCM_EXTERNAL_BACKWASH_FILTER_15, "External backwash filter: The cylindrical height is above the recommended limit.", 1, false},
    {FOODCM_EXTERNAL_BACKWASH_FILTER_16, "External backwash filter: The column volume is too small for the configured resin volume", 1, false},
    {FOODCM_FILTER_17, "Filter: The total cylindrical height is zero", 1, false},
    {FOODCM_RESIN_AND_REGENERANTS_18, "Resin and regenerants: Regeneration volume is below the recommended limit.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_19, "Regeneration sequence: Backwash bed expansion is above the freeboard ratio [%].", 1, false},
    {FOODCM_FILTER_20, "Filter: Actual resin volume differs from calculated resin volume by more than $(warn.limit.resin.volumes). Consider checking the service time.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_21, "Regeneration sequence: The acid injection velocity is below the recommended limit.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_22, "Regeneration sequence: The caustic injection velocity is below the recommended limit.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_23, "Regeneration sequence: The backwash separation velocity has been changed.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_24, "Regeneration sequence: The first displacement volume is above the freeboard volume.", 1, false},
    {FOODCM_REGENERATION_SEQUENCE_25, "Regeneration sequence: The second displacement volume is above the freeboard volume.", 1, false},
    {FOODCM_GENERAL_26, "Specific consumption of conditioning chemical exceeds $(cond.consumption.th.init,max), risking over-treatment.", 1, false},
    {FOODCM_FILTER_27, "Filter: Resin bed height is below recommended limit.", 1, false},
};

// One id may sit in several groups: 14, the edited total capacity, is under both resins and
// filter. The text prefix does not decide the group either, since the external backwash filter
// notes 15 and 16 stand with the regeneration sequence. The filter list puts 9 before 8, unlike
// the display order, so neither list can be derived from the other.
const std::vector<messages::MessageGroup> FOODCMessageGroupTable = {
    {FOODCG_FEED, {1, 2, 13, 3}},
    {FOODCG_RESERVED_1, {}},
    {FOODCG_RESINS, {0, 14, 18, 26}},
    {FOODCG_FILTER, {14, 27, 4, 5, 6, 7, 9, 8, 10, 11, 17, 20}},
    {FOODCG_RESERVED_4, {}},
    {FOODCG_REGENERATION_SEQUENCE, {12, 15, 16, 19, 21, 22, 23, 24, 25}},
    {FOODCG_RESERVED_6, {}},
};

// Holds each of the 28 ids once. Three are moved up from counting order: 13 goes between feed
// notes 2 and 3, 14 follows 3, and 27 precedes 11, so the notes for a resin bed too low and too
// high stand side by side. A new id has to be added here as well as in the table.
const std::vector<int32_t> FOODCMessageOrder = {
    0, 1, 2, 13, 3, 14, 4, 5, 6, 7, 8, 9, 10, 27, 11, 12,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
};
