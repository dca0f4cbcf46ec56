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

// The pages that scroll their controls in a sunken frame of their own keep a control taking the
// focus by Tab in the frame's view. The arrangement page has choices, check boxes and radio
// buttons where the others have text fields.
TEST_F(VePageFocus, TabIntoAFieldBelowTheFrameBringsItIntoView)
{
    ASSERT_NE(OpenSample("VE"), 0);
    for (const char* name : {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Arrangement"})
        ExpectTabKeepsTheFocusInTheFrameView(name);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
