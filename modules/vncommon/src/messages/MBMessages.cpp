/*
 * Defines what the MB module can report about water analysis, arrangement, resins, dimensioning
 * and regeneration. The group table and the order list refer to the records' ids as bare numbers.
 * MakeMessageManager passes the three vectors as one set, and an id has a meaning only within its
 * own catalogue: 20 is the resin ratio note here, but a raw water note in the SD one.
 */
#include "vncommon/messages/MBMessages.h"

// The records in the order the catalogue has them; the manager sorts them by id, so a stored
// flag word means the same whatever the order here.

const std::vector<messages::Message> MBMessageTable = {
    {MBM_WATER_ANALYSIS_0, "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.", 1, false},
    {MBM_WATER_ANALYSIS_1, "Water analysis: Low Carbonic hardness content.", 1, false},
    {MBM_WATER_ANALYSIS_2, "Water analysis: High amount of weak dissolved anions in relation to total amount of anions.", 1, false},
    {MBM_WATER_ANALYSIS_3, "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.", 1, false},
    {MBM_WATER_ANALYSIS_17, "Water analysis: No silica load specified. The end point of the anion exchange step is related to the anion content.", 1, false},
    {MBM_WATER_ANALYSIS_18, "Water analysis: Attention, input for at least one out of Ca, Mg, Na, Cl or HCO3 is missing!", 1, false},
    {MBM_ARRANGEMENT_4, "Arrangement: Residual conductivity essentially a function of CO2 content. The running time and the end point are not related to silica leakage.", 1, false},
    {MBM_RESINS_5, "Resins: Residual conductivity relates to Na leakage.", 1, false},
    {MBM_DIMENSIONING_6, "Dimensioning: Please take note of the bed depth to filter diameter ratio.", 1, false},
    {MBM_DIMENSIONING_7, "Dimensioning: The maximum permitted bed depth of $(sh.max.limit) is exceeded in a filter.", 1, false},
    {MBM_DIMENSIONING_8, "Dimensioning: The velocity is below the permitted level in a filter.", 1, false},
    {MBM_DIMENSIONING_9, "Dimensioning: The maximum permitted velocity is exceeded in a filter.", 1, false},
    {MBM_DIMENSIONING_10, "Dimensioning: The specific regenerant consumption is high.", 1, false},
    {MBM_DIMENSIONING_11, "Dimensioning: The specific flow rate of one product is too high.", 1, false},
    {MBM_DIMENSIONING_12, "Dimensioning: Quantity of caustic should be increased due to high SiO2 loading.", 1, false},
    {MBM_DIMENSIONING_13, "Dimensioning: High organic load.", 1, false},
    {MBM_DIMENSIONING_14, "Dimensioning: The maximum permitted pressure loss is exceeded.", 1, false},
    {MBM_DIMENSIONING_19, "Dimensioning: The OEM is responsible for the construction parameters of the plant.", 1, false},
    {MBM_DIMENSIONING_20, "Dimensioning: The ratio of cation / anion resin volume is not within the recommended range (1 : $(ratio.min) .. $(ratio.max)). This might result in kinetic problems.", 1, false},
    {MBM_REGENERATION_15, "Regeneration: The contact time of the acid/caustic is too short.", 1, false},
    {MBM_REGENERATION_16, "Regeneration: The contact time of the acid is too long.", 1, false},
    {MBM_REGENERATION_21, "Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount.", 1, false},
};

// Groups overlap: 6 and 7 count for both dimensioning and the filter limits, and 20 for both
// resins and the resin ratio. The text prefix does not decide the group, as 20 starts with
// "Dimensioning" yet is listed with the resins, and pressure loss note 14 is under the filter
// limits, not under dimensioning. Code that walks several groups can therefore meet the same id
// more than once.
const std::vector<messages::MessageGroup> MBMessageGroupTable = {
    {MBG_WATER_ANALYSIS, {0, 1, 2, 3, 17, 18}},
    {MBG_RESINS, {5, 20}},
    {MBG_SPARE, {}},
    {MBG_DIMENSIONING, {19, 6, 7, 8, 9, 10, 11, 12, 13}},
    {MBG_FILTER_LIMITS, {6, 7, 14}},
    {MBG_REGENERATION, {15, 16, 21}},
    {MBG_RESIN_RATIO, {20}},
    {MBG_PLANT_OVERVIEW, {}},
};

// Lists each of the 22 ids once, in neither table order nor plain counting: 20 comes right after
// resin note 5, and 19 leads dimensioning notes 6 to 14, while in the table both follow 14. Moving
// a number here changes the sequence only, not the id that stored flags depend on.
const std::vector<int32_t> MBMessageOrder = {
    0, 1, 2, 3, 17, 18, 4, 5, 20, 19, 6, 7, 8, 9, 10, 11,
    12, 13, 14, 15, 16, 21,
};
