/*
 * Sets up the degree unit strings, then the UF message catalogue with its groups and display
 * order. These objects are initialised at start-up in the order they stand here, so a string used
 * by the table has to come before it. The limits in the texts are fixed numbers, not $(...) keys,
 * and change only by editing the text.
 */
#include "vncommon/messages/UFMessages.h"

#include <string>

// The degree symbols are defined in this unit, ahead of the catalogue that uses them.
namespace units {
const std::string DegreeSign = "\xc2\xb0";
// The sign and the letter are joined at run time, since a hex escape takes in every hex digit
// after it: in a single literal, "\xb0C" would read C as part of the number. The other suffixes
// below begin with hex digits too.
const std::string DegreeCelsius = DegreeSign + "C";
const std::string DegreeFahrenheit = DegreeSign + "F";
const std::string DegreeBrix = DegreeSign + "Bx";
const std::string DegreeGermanHardness = DegreeSign + "d";
const std::string DegreeEnglishHardness = DegreeSign + "e";
const std::string DegreeFrenchHardness = DegreeSign + "f";
const std::string DegreeAmericanHardness = DegreeSign + "a";
const std::string Kelvin = "K";
} // namespace units

const std::vector<messages::Message> UFMessageTable = {
    {UFM_DESIGN_BW_FREQUENCY, "Design: Backwash frequency differs from design guidelines.", 1, false},
    {UFM_DESIGN_MC_ACID_FREQUENCY, "Design: Acid maintenance cleaning frequency differs from design guidelines.", 1, false},
    {UFM_DESIGN_MC_BASE_FREQUENCY, "Design: Base maintenance cleaning frequency differs from design guidelines.", 1, false},
    {UFM_DESIGN_MC_HYPO_FREQUENCY, "Design: Hypochlorite maintenance cleaning frequency differs from design guidelines.", 1, false},
    {UFM_ANALYSIS_SOURCE_FLOW, "Water analysis: Source flow above the recommended limit of 10000 m\xc2""\xb3""/h.", 1, false},
    {UFM_ANALYSIS_TEMPERATURE, std::string("Water analysis: Temperature above the recommended limit of 45 ") + units::DegreeCelsius + ".", 1, false},
    {UFM_ANALYSIS_SDI, "Water analysis: SDI above the recommended limit of 20.", 1, false},
    {UFM_ANALYSIS_TSS, "Water analysis: TSS above the recommended limit of 500 ppm.", 1, false},
    {UFM_ANALYSIS_ORGANICS, "Water analysis: Non-polar organic substances above the recommended limit of 80.", 1, false},
    {UFM_ANALYSIS_TURBIDITY, "Water analysis: Turbidity above the recommended limit of 100 NTU", 1, false},
};

const std::vector<messages::MessageGroup> UFMessageGroupTable = {
    {UFMG_ANALYSIS, {4, 5, 6, 7, 8, 9}},
    {UFMG_DESIGN, {0, 1, 2, 3}},
};

// Analysis ids 4 to 9 come before design ids 0 to 3, with 9 moved to the front.
const std::vector<int32_t> UFMessageOrder = {
    9, 4, 5, 6, 7, 8, 0, 1, 2, 3,
};
