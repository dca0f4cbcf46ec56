/*
 * Keeps the RO message catalogue: texts for water analysis, design limits, failed calculations and
 * discontinued membrane types. Ids are written as bare numbers throughout, so the table, the
 * groups and the order list are linked by nothing but equal numbers, and the compiler cannot
 * notice a mismatch. The groups select ids by topic; the order list gives the sequence for all of
 * them.
 */
#include "vncommon/messages/ROMessages.h"

// There is no id 14, so from there on an id is not its index: 15 stands at index 14 and 27 at
// index 26. Look a message up by id, not by subscript. Long texts are split into adjacent literals
// that C++ joins without adding anything, so the blank at the end of a piece is needed; without it
// "selected element " and "type." would run together.
const std::vector<messages::Message> ROMessageTable = {
    {0, "Water analysis: Non-polar organic substances above the recommended limit of $(toc.limit).", 1, false},
    {1, "Water analysis: Pretreatment recommended that will reduce turbidity below $(turbidity.limit).", 1, false},
    {2, "Water analysis: Operation with feed water containing free chlorine could result in membrane damage.", 1,
     false},
    {3, "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.", 1, false},
    {4, "Design: Calculation failed. Please adjust array or design parameters", 1, false},
    {5,
     "Design: Feed flow rate per pressure vessel exceeds the recommended maximum value for the selected element "
     "type.",
     1, false},
    {6, "Design: Concentrate flow rate per pressure vessel is below the recommended value for selected element type.",
     1, false},
    {7, "Design: Maximum flux for the selected water type exceeded.", 1, false},
    {8, "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.", 1, false},
    {9, "Design: Feed pressure exceeds recommended maximum value for the selected element type.", 1, false},
    {10, "Water analysis: Pretreatment recommended that will reduce SDI below $(sdi.limit).", 1, false},
    {11,
     "Design: Concentration polarization (beta value) of single element exceeded. Change of array recommended.", 1,
     false},
    {12,
     "Design: Maximum lead element flux for the water type exceeded; this may be acceptable in some cases (check "
     "with design guidelines).",
     1, false},
    {13,
     "Design: Maximum element recovery rate for the water type exceeded; this may be acceptable in some cases "
     "(check with design guidelines).",
     1, false},
    {15, "Design: Calculation failed - Osmotic pressure exceeds feed pressure for one or more elements.", 1, false},
    {16, "Design: Calculation failed - Requested recovery could not be achieved.", 1, false},
    {17, "Design: Calculation failed - Maximum number of iterations exceeded.", 1, false},
    {18, "RO Q710 HF: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {19, "RO Q714 HF: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {20, "RO Q710 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {21, "RO Q714 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {22, "RO Q708 HF 4040: This membrane type has been discontinued. Please use RO Q708 FR 4040 instead.", 1, false},
    {23, "RO Q737 HR: This membrane type has been discontinued. Please use QP product range instead.", 1, false},
    {24,
     "Water analysis: Al concentration above recommended limit. Adjust pretreatment or contact your scale "
     "inhibitor supplier to prevent from fouling.",
     1, false},
    {25, "Water analysis: Please reduce Mn (2+) to < 0,05 mg/l.", 1, false},
    {26,
     "Water analysis: Please ensure that the concentration of Fe(3+) and Fe(2+) is < 0,05 mg/l. If the dissoved "
     "oxygen is > 0, 05 mg / l and pH < 6 a concentration up to 4 mg / l for Fe(2 + ) is possible.",
     1, false},
    {27, "RO Q710 LE: This membrane type will be discontinued.", 1, false},
};

// The design group repeats the whole discontinued group, 18 to 23 and 27, so a membrane type added
// to one list belongs in the other too. It also puts the failed calculations 4, 15, 16 and 17
// ahead of the limit notes that start with 5.
const std::vector<messages::MessageGroup> ROMessageGroupTable = {
    {RO_GROUP_ANALYSIS, {0, 1, 2, 10}},
    {RO_GROUP_DISCONTINUED, {18, 19, 20, 21, 22, 23, 27}},
    {RO_GROUP_DESIGN, {4, 15, 16, 17, 5, 6, 7, 8, 9, 11, 12, 13, 18, 19, 20, 21, 22, 23, 27}},
};

// Has the same 27 ids as the table. Related notes stand together whatever their number: 1 and 10
// both recommend pretreatment, 24 to 26 close the water analysis notes, and 27 follows 23 as the
// last membrane note.
const std::vector<int32_t> ROMessageOrder = {1,  10, 0,  2,  3,  24, 25, 26, 4,  15, 16, 17, 5, 6,
                                           7,  8,  9,  11, 12, 13, 18, 19, 20, 21, 22, 23, 27};
