// Where the focus stands as the demineralization pages with tabs open. A test program of its
// own, run alone: the focus is the display's, and test windows opened beside it would take it.
#include "VEPagesFixture.h"

namespace
{

class VePageFocus : public VePages
{
};

// The sequence page and the cost page open on their first tab with the focus in its first field.
TEST_F(VePageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_NE(OpenSample("VE"), 0);
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Regeneration sequence", "Filter dimensioning");
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Cost calculations", "Regeneration sequence");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
