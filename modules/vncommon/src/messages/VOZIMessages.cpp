/*
 * Gathers the VOZI module's messages with their groups and sequence, two contact addresses, and a
 * map from membrane type names to message ids. The addresses are built into one of the notice
 * texts; the table, groups and sequence go to the message manager through MakeMessageManager. The
 * map leads from a type name to the id of its discontinuation message, whose text is in the table.
 * The table uses constants while the groups and the sequence use bare numbers, so renumbering a
 * constant means editing those two by hand.
 */
#include "vncommon/messages/VOZIMessages.h"

// Both addresses must stay above the table: objects in one unit are initialised from top to
// bottom, and the high TDS contact notice copies them into its text with operator+. Placed below
// the table, they would be read before they are constructed. The copy is made at start-up, so an
// edit here reaches the notice text without touching the table.
const std::string VOZIMakerContactAddress = "https://www.korvane.example/membranes/contact";
const std::string VOZIPartnerContactAddress = "https://www.circulon.example/contact";

// Records stand in the catalogue's own order (analysis notes and notices first, then the design
// messages as the report lists them); the manager sorts them by id, so the stored flag
// words keep their meaning whatever the table's order.
const std::vector<messages::Message> VOZIMessageTable = {
    {MSG_ANALYSIS_TOC, "Water analysis: Non-polar organic substances above the recommended limit of $(toc.limit).", 1, false},
    {MSG_ANALYSIS_TURBIDITY, "Water analysis: Pretreatment recommended that will reduce turbidity below $(turbidity.limit).", 1, false},
    {MSG_ANALYSIS_FREE_CHLORINE, "Water analysis: Operation with feed water containing free chlorine could result in membrane damage.", 1, false},
    {MSG_ANALYSIS_BALANCED, "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.", 1, false},
    {MSG_ANALYSIS_SDI, "Water analysis: Pretreatment recommended that will reduce SDI below $(sdi.limit).", 1, false},
    {MSG_NOTICE_HIGH_TDS_TITLE, "Notice: High feed water TDS guidance", 1, false},
    {MSG_NOTICE_HIGH_TDS, "Feed water TDS > $(limit.feed.tds) detected. CCRO can be applied; however, specific adjustments in equipment and process variables are usually required for successful application.", 1, false},
    {MSG_NOTICE_HIGH_TDS_CONTACT, std::string("The designer is strongly encouraged to contact Korvane (") + VOZIMakerContactAddress + ") and/ or Circulon (" + VOZIPartnerContactAddress + ") for design review and validation.", 1, false},
    {MSG_ANALYSIS_ALUMINIUM, "Water analysis: Al concentration above recommended limit. Adjust pretreatment or contact your scale inhibitor supplier to prevent from fouling.", 1, false},
    {MSG_ANALYSIS_MANGANESE, "Water analysis: Please reduce Mn (2+) to < 0,05 mg/l.", 1, false},
    {MSG_ANALYSIS_IRON, "Water analysis: Please ensure that the concentration of Fe(3+) and Fe(2+) is < 0,05 mg/l. If the dissoved oxygen is > 0, 05 mg / l and pH < 6 a concentration up to 4 mg / l for Fe(2 + ) is possible.", 1, false},
    {MSG_DESIGN_CALCULATION_FAILED, "Design: Calculation failed. Please adjust array or design parameters", 1, false},
    {MSG_DESIGN_FAILED_OSMOTIC_PRESSURE, "Design: Calculation failed - Osmotic pressure exceeds feed pressure for one or more elements.", 1, false},
    {MSG_DESIGN_FAILED_RECOVERY, "Design: Calculation failed - Requested recovery could not be achieved.", 1, false},
    {MSG_DESIGN_FAILED_ITERATIONS, "Design: Calculation failed - Maximum number of iterations exceeded.", 1, false},
    {MSG_DESIGN_FEED_FLOW_PER_VESSEL, "Design: Feed flow rate per pressure vessel exceeds the recommended maximum value for the selected element type.", 1, false},
    {MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL, "Design: Concentrate flow rate per pressure vessel is below the recommended value for selected element type.", 1, false},
    {MSG_DESIGN_MAX_FLUX, "Design: Maximum flux for the selected water type exceeded.", 1, false},
    {MSG_DESIGN_SATURATION, "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.", 1, false},
    {MSG_DESIGN_FEED_PRESSURE, "Design: Feed pressure exceeds recommended maximum value for the selected element type.", 1, false},
    {MSG_DESIGN_BETA, "Design: Concentration polarization (beta value) of single element exceeded. Change of array recommended.", 1, false},
    {MSG_DESIGN_LEAD_ELEMENT_FLUX, "Design: Maximum lead element flux for the water type exceeded; this may be acceptable in some cases (check with design guidelines).", 1, false},
    {MSG_DESIGN_ELEMENT_RECOVERY, "Design: Maximum element recovery rate for the water type exceeded; this may be acceptable in some cases (check with design guidelines).", 1, false},
    {MSG_DESIGN_RANGE_RECOVERY, "Design: Overall recovery not within recommended range ($(range.recovery.min) .. $(range.recovery.max)). This may be acceptable in some cases.", 1, false},
    {MSG_DESIGN_RANGE_RECOVERY_CC, "Design: CC recovery not within recommended range ($(range.recovery.cc.min) .. $(range.recovery.cc.max)). This may be acceptable in some cases.", 1, false},
    {MSG_DESIGN_RANGE_RECOVERY_PF, "Design: PF recovery not within recommended range ($(range.recovery.pf.min) .. $(range.recovery.pf.max)). This may be acceptable in some cases.", 1, false},
    {MSG_DESIGN_RANGE_FLOW_INC_PF, "Design: PF flow increase not within recommended range ($(range.flow.inc.pf.min) .. $(range.flow.inc.pf.max)). This may be acceptable in some cases.", 1, false},
    {MSG_DESIGN_RANGE_VOL_ADJUST, "Design: Volume adjustment not within recommended range ($(range.vol.adjust.min) .. $(range.vol.adjust.max)). This may be acceptable in some cases.", 1, false},
    {MSG_DESIGN_RANGE_TIME_CC, "Design: CC sequence time not within recommended range ($(range.time.cc.min) .. $(range.time.cc.max)).  This may be acceptable in some cases. Increase volume.", 1, false},
    {MSG_DESIGN_LIMIT_CYCLE_COUNT, "Design: Number of cycles not within allowed range ($(limit.cycle.count.min) .. $(limit.cycle.count.max)).", 1, false},
    {MSG_DESIGN_LIMIT_TIME_CC, "Design: CC sequence time below $(limit.time.cc.min). Please adjust design parameters.", 1, false},
    {MSG_DESIGN_LIMIT_TIME_PF, "Design: PF flush time below $(limit.time.pf.min). Please adjust design parameters.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_1, "RO Q710 HF: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_2, "RO Q714 HF: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_3, "RO Q710 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_4, "RO Q714 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_5, "RO Q708 HF 4040: This membrane type has been discontinued. Please use RO Q708 FR 4040 instead.", 1, false},
    {MSG_ELEMENT_DISCONTINUED_6, "RO Q737 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {MSG_ELEMENT_TO_BE_DISCONTINUED, "RO Q710 LE: This membrane type will be discontinued.", 1, false},
};

// The design group contains the whole element and range groups: 19 to 27, 32 to 37 and 41 occur in
// both places, so an id added to either smaller group has to be added to design too. 4 to 9, 11 to
// 13 and 15 to 17 belong to design alone. Code that goes through several groups will meet the
// shared ids twice. The analysis group, with 0, 1, 2 and 10, shares nothing with the others.
const std::vector<messages::MessageGroup> VOZIMessageGroupTable = {
    {MSGGROUP_ANALYSIS, {0, 1, 2, 10}},
    {MSGGROUP_ELEMENT, {32, 33, 34, 35, 36, 37, 41}},
    {MSGGROUP_CC_RANGES, {19, 20, 21, 22, 23, 24, 25, 26, 27}},
    {MSGGROUP_DESIGN, {4, 15, 16, 17, 5, 6, 7, 8, 9, 11, 12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 32, 33, 34, 35, 36, 37, 41}},
};

// Follows the same pattern as the RO sequence, with other ids in two places: 38 to 40 stand where
// RO has 24 to 26, and 32 to 37 and 41 close the list where RO has 18 to 23 and 27. The numbers
// are not interchangeable, since 19 to 23 are membrane notes in RO but range group ids here.
const std::vector<int32_t> VOZIMessageOrder = {
    1, 10, 0, 2, 3, 38, 39, 40, 4, 15, 16, 17, 5, 6, 7, 8,
    9, 11, 12, 13, 32, 33, 34, 35, 36, 37, 41,
};

// Finds the message for a membrane type. The key is the full type name, the same words that stand
// before the colon in the message text, and must match exactly, including case, blanks and a size
// suffix such as 4040. A type not listed has no entry; the map is const, so operator[] is not
// available, and find tells a miss from a hit where at would throw. Keys are kept sorted, so the
// order written here has no effect, and a repeated key would leave just one entry.
const std::map<std::string, int> VOZIDiscontinuedElementTypes = {
    {"RO Q710 HF", MSG_ELEMENT_DISCONTINUED_1},
    {"RO Q714 HF", MSG_ELEMENT_DISCONTINUED_2},
    {"RO Q710 HR", MSG_ELEMENT_DISCONTINUED_3},
    {"RO Q714 HR", MSG_ELEMENT_DISCONTINUED_4},
    {"RO Q708 HF 4040", MSG_ELEMENT_DISCONTINUED_5},
    {"RO Q737 HR", MSG_ELEMENT_DISCONTINUED_6},
    {"RO Q710 LE", MSG_ELEMENT_TO_BE_DISCONTINUED},
};
