/*
 * Provides the SD module's notes on water analysis, resins, dimensioning and regeneration, with
 * the groups and the sequence that go with them. MakeMessageManager hands the three vectors over
 * as one set. The ids are local to this module: 17 speaks of iron load here but of missing silica
 * load in the MB and VE catalogues, so ids and stored flags cannot be carried from one to another.
 */
#include "vncommon/messages/SDMessages.h"

// In display order; the manager keeps its records by id.
const std::vector<messages::Message> SDMessageTable = {
    {SDM_WATER_ANALYSIS_0, "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.", 1, false},
    {SDM_WATER_ANALYSIS_1, "Water analysis: Low Carbonic hardness content.", 1, false},
    {SDM_WATER_ANALYSIS_2, "Water analysis: High amount of weak dissolved anions in relation to total amount of anions.", 1, false},
    {SDM_WATER_ANALYSIS_3, "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.", 1, false},
    {SDM_WATER_ANALYSIS_17, "Water analysis: Iron load specified. Cleaning the resin with acid might be required.", 1, false},
    {SDM_WATER_ANALYSIS_18, "Water analysis: Attention, input for at least one out of Ca, Mg, Na, Cl or HCO3 is missing!", 1, false},
    {SDM_RESINS_4, "Resins: Residual conductivity relates to Na leakage.", 1, false},
    {SDM_RESINS_5, "Resins: Residual conductivity relates to Na leakage.", 1, false},
    {SDM_REGENERATION_20, "Regeneration: Using raw water for dilution and rinsing may have an impact on leakage.", 1, false},
    {SDM_DIMENSIONING_6, "Dimensioning: Please take note of the bed depth to filter diameter ratio.", 1, false},
    {SDM_DIMENSIONING_7, "Dimensioning: The maximum permitted bed depth of $(sh.max.limit) is exceeded in a filter.", 1, false},
    {SDM_DIMENSIONING_8, "Dimensioning: The velocity is below the permitted level in a filter.", 1, false},
    {SDM_DIMENSIONING_9, "Dimensioning: The maximum permitted velocity is exceeded in a filter.", 1, false},
    {SDM_DIMENSIONING_10, "Dimensioning: The specific regenerant consumption is high.", 1, false},
    {SDM_DIMENSIONING_11, "Dimensioning: The specific flow rate of one product is too high.", 1, false},
    {SDM_DIMENSIONING_12, "Dimensioning: Quantity of caustic should be increased due to high SiO2 loading.", 1, false},
    {SDM_DIMENSIONING_13, "Dimensioning: High organic load.", 1, false},
    {SDM_DIMENSIONING_14, "Dimensioning: The maximum permitted pressure loss is exceeded.", 1, false},
    {SDM_DIMENSIONING_19, "Dimensioning: The OEM is responsible for the construction parameters of the plant.", 1, false},
    {SDM_REGENERATION_15, "Regeneration: The contact time of the acid/caustic is too short.", 1, false},
    {SDM_REGENERATION_16, "Regeneration: The contact time of the acid is too long.", 1, false},
    {SDM_REGENERATION_21, "Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount.", 1, false},
};

// Ids 4 and 5 have the same text yet are separate messages, 4 for the resins and 5 for the
// regeneration parameters, so merging them would take the note away from one of the two groups. 6
// and 7 are in both the plant and the filter group, whereas 14 is in the filter group only.
const std::vector<messages::MessageGroup> SDMessageGroupTable = {
    {SDG_WATER_ANALYSIS, {0, 1, 2, 3, 17, 18}},
    {SDG_RESINS, {4}},
    {SDG_REGENERATION_PARAMETERS, {5, 20}},
    {SDG_PLANT, {19, 6, 7, 8, 9, 10, 11, 12, 13}},
    {SDG_FILTER, {6, 7, 14}},
    {SDG_REGENERATION_SEQUENCE, {15, 16, 21}},
    {SDG_PLANT_OVERVIEW, {}},
};

// Repeats the id sequence of the table, all 22 entries, so a record moved there should move here
// as well. The plant group differs: it starts with 19, which this list places after 14.
const std::vector<int32_t> SDMessageOrder = {
    0, 1, 2, 3, 17, 18, 4, 5, 20, 6, 7, 8, 9, 10, 11, 12,
    13, 14, 19, 15, 16, 21,
};
