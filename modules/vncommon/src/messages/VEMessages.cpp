/*
 * Holds the VE module's message texts, their groups and the sequence in which they are listed;
 * MakeMessageManager gives all three to one manager. The records stand in neither id nor display
 * order, which has no effect on groups, sequence or stored flags, as these go by id. For example,
 * id 20 is the seventh record, but its flag is bit 20 of word 0, mask 0x100000. With ids 0 to 23
 * one word is enough; the first id to need a second would be 32.
 */
#include "vncommon/messages/VEMessages.h"

// The records in the catalogue's storage order: the water-analysis notes first, then the
// arrangement, resin and dimensioning notes. The manager sorts them by id, so a stored flag
// word keeps one bit per id (bit k of word w is message 32w + k) whatever this order is, and
// the words of projects stored before stand unchanged.
const std::vector<messages::Message> VEMessageTable = {
    {VEM_WATER_ANALYSIS_0, "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.", 1, false},
    {VEM_WATER_ANALYSIS_1, "Water analysis: Low Carbonic hardness content.", 1, false},
    {VEM_WATER_ANALYSIS_2, "Water analysis: High amount of weak dissolved anions in relation to total amount of anions.", 1, false},
    {VEM_WATER_ANALYSIS_3, "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.", 1, false},
    {VEM_WATER_ANALYSIS_17, "Water analysis: No silica load specified. The end point of the anion exchange step is related to the anion content.", 1, false},
    {VEM_WATER_ANALYSIS_18, "Water analysis: Attention, input for at least one out of Ca, Mg, Na, Cl or HCO3 is missing!", 1, false},
    {VEM_WATER_ANALYSIS_20, "Water analysis: The reduction of the TOC is only an assumption and only valid for substances which can be reversibly adsorbed by the implemeted ion exchange resins.", 1, false},
    {VEM_ARRANGEMENT_4, "Arrangement: Residual conductivity essentially a function of CO2 content. The running time and the end point are not related to silica leakage.", 1, false},
    {VEM_ARRANGEMENT_21, "Arrangement: Attention - No alkalinity in water analysis.", 1, false},
    {VEM_RESINS_5, "Resins: Residual conductivity relates to Na leakage.", 1, false},
    {VEM_DIMENSIONING_6, "Dimensioning: Please take note of the bed depth to filter diameter ratio.", 1, false},
    {VEM_DIMENSIONING_7, "Dimensioning: The maximum permitted bed depth of $(sh.limit,max) is exceeded in a filter.", 1, false},
    {VEM_DIMENSIONING_8, "Dimensioning: The velocity is below the permitted level in a filter.", 1, false},
    {VEM_DIMENSIONING_9, "Dimensioning: The maximum permitted velocity is exceeded in a filter.", 1, false},
    {VEM_DIMENSIONING_10, "Dimensioning: The specific regenerant consumption is high.", 1, false},
    {VEM_DIMENSIONING_11, "Dimensioning: The specific flow rate of one product is too high.", 1, false},
    {VEM_DIMENSIONING_12, "Dimensioning: Quantity of caustic should be increased due to high SiO2 loading.", 1, false},
    {VEM_DIMENSIONING_13, "Dimensioning: High organic load.", 1, false},
    {VEM_DIMENSIONING_14, "Dimensioning: The maximum permitted pressure loss is exceeded.", 1, false},
    {VEM_DIMENSIONING_19, "Dimensioning: The OEM is responsible for the construction parameters of the plant.", 1, false},
    {VEM_REGENERATION_15, "Regeneration: The contact time of the acid/caustic is too short.", 1, false},
    {VEM_REGENERATION_16, "Regeneration: The contact time of the acid is too long.", 1, false},
    {VEM_REGENERATION_22, "Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount.", 1, false},
    {VEM_RESINS_AND_REGENERANTS_23, "Resins and regenerants: The maximum allowed H2SO4 concentration of the first dilution is reduced to avoid risk of CaSO4 precipitation due to calcium in the feed water.", 1, false},
};

// Each of the 24 ids is in at least one group, and 6 and 7 are in two, plant and filter. Pressure
// loss note 14 is in the filter group alone, although its text starts with "Dimensioning". Numbers
// cannot be copied from the MB or SD groups: the negative net capacity note is 22 here and 21
// there, while 21 here is the missing alkalinity note.
const std::vector<messages::MessageGroup> VEMessageGroupTable = {
    {VEG_WATER_ANALYSIS, {0, 1, 2, 3, 17, 18, 20}},
    {VEG_ARRANGEMENT, {4, 21}},
    {VEG_RESINS, {5, 23}},
    {VEG_PLANT, {19, 6, 7, 8, 9, 10, 11, 12, 13}},
    {VEG_FILTER, {6, 7, 14}},
    {VEG_REGENERATION_SEQUENCE, {15, 16, 22}},
    {VEG_PLANT_OVERVIEW, {}},
};

// Lists all 24 ids once. 20 follows 0, next to the other note on organic substances, and 19 opens
// the dimensioning notes. 21 comes after regeneration note 16, away from the other arrangement
// note 4, so the sequence does not keep groups together; code that needs a group as a block has to
// use the group table.
const std::vector<int32_t> VEMessageDisplayOrder = {
    0, 20, 1, 2, 3, 17, 18, 4, 5, 19, 6, 7, 8, 9, 10, 11,
    12, 13, 14, 15, 16, 21, 22, 23,
};
