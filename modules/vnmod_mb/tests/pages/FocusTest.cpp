// Where the focus stands as the mixed-bed pages with tabs open. A test program of its own, run
// alone: the focus is the display's, and test windows opened beside it would take it.
#include "MbPagesFixture.h"

namespace
{

class MbPageFocus : public MbPages
{
};

// The sequence page and the cost page open on their first tab with the focus in its first field.
TEST_F(MbPageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Regeneration sequence", "Filter dimensioning");
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Cost calculations", "Regeneration sequence");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
