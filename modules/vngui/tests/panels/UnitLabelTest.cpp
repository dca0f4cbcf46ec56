// The bracketed unit label that the membrane pages put beside their figures.
#include "PanelTestSupport.h"

#include <vngui/controls/FieldText.h>

#include <gtest/gtest.h>

// A unit the display unit system knows is shown in brackets; a quantity it lacks, and a unit
// system that does not exist, give an empty label, as the unit tables give it everywhere else.
TEST(MembraneUnitLabel, ShowsTheDisplayUnitOrNothing)
{
    struct Case
    {
        const char* system;
        const char* quantity;
        const char* expected;
    };
    const Case cases[] = {
        {"iso", "m3/h", "[m3/h]"},
        {"us", "m3/h", "[gpm]"},
        {"iso", "no.such.quantity", ""},
        {"no.such.system", "m3/h", ""},
    };
    paneltest::TestProject project;
    for (const Case& c : cases) {
        project.ChangeUnitSystemDisplay(c.system);
        EXPECT_EQ(field_text::UnitLabel(project, c.quantity).utf8_string(), c.expected) << c.system << " " << c.quantity;
    }
}
