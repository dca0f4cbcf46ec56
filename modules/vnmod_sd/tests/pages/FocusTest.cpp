// Where the focus stands as the softening pages with tabs open. A test program of its own, run
// alone: the focus is the display's, and test windows opened beside it would take it.
#include "SdPagesFixture.h"

namespace
{

class SdPageFocus : public SdPages
{
};

// The sequence page and the cost page open on their first tab with the focus in its first field.
TEST_F(SdPageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Regeneration sequence", "Filter dimensioning");
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Cost calculations", "Regeneration sequence");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The resins and regenerants page scrolls its sections in a sunken frame of its own: a field
// taking the focus by Tab below the frame's view is scrolled into it.
TEST_F(SdPageFocus, TabIntoAFieldBelowTheFrameBringsItIntoView)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ExpectTabKeepsTheFocusInTheFrameView("Resins and regenerants");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
