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

// Leaving the resins page with an end point outside its limits puts the focus on the failing
// conductivity: the polisher's where only the polisher's end point fails, the line's where both do.
TEST_F(VePageFocus, AFailingEndPointTakesTheFocusToItsConductivity)
{
    struct Case
    {
        bool lineFails;
        int focused;
    };
    for (const Case c : {Case{false, 10442}, Case{true, 10440}})
    {
        SCOPED_TRACE(c.lineFails ? "both fail" : "the polisher's fails");
        ASSERT_NO_FATAL_FAILURE(NewFullCompoundLine("Failing end point"));
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
        pagetest::TypeAndEnter(pagetest::FindByName(page, "project/lz"), "12");
        pagetest::Idle();
        const int line = 1, polisher = 3;
        ASSERT_GT(Value("step/wqlf.info", line), 0.0) << Errors();
        ASSERT_GT(Value("step/wqlf.info", polisher), 0.0) << Errors();
        // Half the conductivity the resins reach is below what they can give.
        pagetest::TypeAndEnter(ById(10442), wxString::FromCDouble(0.5 * Value("step/wqlf.info", polisher), 6));
        if (c.lineFails)
            pagetest::TypeAndEnter(ById(10440), wxString::FromCDouble(0.5 * Value("step/wqlf.info", line), 6));
        pagetest::Idle();
        ById(10441)->SetFocus();
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits"));
        pagetest::Idle();
        ASSERT_NE(wxWindow::FindFocus(), nullptr);
        EXPECT_EQ(wxWindow::FindFocus()->GetId(), c.focused);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
