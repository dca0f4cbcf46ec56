// Where the focus stands as the check's pages with tabs open. A test program of its own, run
// alone: the focus is the display's, and test windows opened beside it would take it.
#include "VECPagesFixture.h"

namespace
{

class VecPageFocus : public VecPages
{
};

// The sequence page and the cost page (with its third tab, the performance check) open on their
// first tab with the focus in its first field.
TEST_F(VecPageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_TRUE(OpenSampleCheck());
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Regeneration sequence", "Filter dimensioning");
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Cost calculations", "Regeneration sequence");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
