// Where the focus stands as the check's pages with tabs open and as a page that may not be left
// keeps the user on the field to mend. A test program of its own, run alone: the focus is the
// display's, and test windows opened beside it would take it, so the focus is judged here only.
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

// An installed line's input emptied and entered counts as 0: a cylinder height is then stored as
// 0 and reported as missing when the page is left, with the focus on the leftmost such height;
// an emptied or too small cover depth is refused (its least value is above 0) and the stored
// depth stays.
TEST_F(VecPageFocus, FilterPageEmptiedInputCountsAsZero)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    DetailPage* page = FilterPageOf(shown);
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* key;
        int position;
        int step; // of the position's compartment (filter and compartment 1)
        const char* typed;
        bool taken; // stored as 0 (else refused with a message, the stored value kept)
    };
    const Case cases[] = {{"compartment/sh.cover", 3, 2, "", false},
                          {"compartment/sh.cover", 1, 1, "50", false},
                          {"compartment/h.cyl", 3, 2, "", true},
                          {"compartment/h.cyl", 1, 1, "", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position) + " typed '" + c.typed + "'");
        VtTextCtrl* field = page->FindFieldAt(c.key, c.position);
        ASSERT_NE(field, nullptr);
        const double before = Value(c.key, c.step, 1, 1);
        ASSERT_GT(before, 0.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        if (c.taken)
        {
            EXPECT_DOUBLE_EQ(Value(c.key, c.step, 1, 1), 0.0);
            EXPECT_EQ(pagetest::Shown(field), "0");
            EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        }
        else
        {
            EXPECT_DOUBLE_EQ(Value(c.key, c.step, 1, 1), before);
            EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        }
    }
    // Both heights now stand at 0: leaving names only the missing heights, and the page stays
    // with the cation's height (the leftmost) to be given first.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    EXPECT_FALSE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_EQ(wxWindow::FindFocus(), page->FindFieldAt("compartment/h.cyl", 1));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift bed holding the strong-acid resin alone: its lower chamber stands in the weak resin's
// place with its own compartment inputs, the inert layer held from the least depth of the bed's
// filter diameter; the component rows and the cover volume have no field there. Leaving with
// that chamber's height missing names the missing heights and gives it the focus.
TEST_F(VecPageFocus, FilterPageLiftBedShowsTheLowerChamberInTheWeakResinsPlace)
{
    ASSERT_NE(NewArrangedLine("Lift bed filters",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    DetailPage* page = FilterPageOf(CurrentPage());
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* key;
        bool shown; // in the weak resin's place
        bool input;
    };
    for (const Case& c : {Case{"compcomp/resin.type", false, false}, Case{"compcomp/vol.delivered", false, false},
                          Case{"compartment/vol.cover", false, false}, Case{"compartment/dpmax", true, false},
                          Case{"compcomp/vol.deliver", true, false}, Case{"compartment/h.fb", true, false},
                          Case{"compartment/sh.inert", true, true}, Case{"compartment/h.cyl", true, true}})
    {
        SCOPED_TRACE(c.key);
        VtTextCtrl* field = page->FindFieldAt(c.key, 0);
        EXPECT_EQ(field != nullptr, c.shown);
        if (field)
        {
            EXPECT_EQ(field->IsEditable(), c.input);
        }
    }
    // Both chambers in the one filter of the bed.
    const double d = Value("filter/d", 1, 1);
    ASSERT_GT(d, 0.0);
    const int n = d < CheckSetting("d.inert.limit.1").GetDoubleValue() ? 1 : d > CheckSetting("d.inert.limit.2").GetDoubleValue() ? 3 : 2;
    const std::string inertName = "sh.inert.init." + std::to_string(n);
    const double least = CheckSetting(inertName.c_str(), "LB").GetMinValue();
    ASSERT_GT(least, 0.0);
    EXPECT_NEAR(pagetest::MinimumOf(page->FindFieldAt("compartment/sh.inert", 0)), least, 1e-9 * least);

    VtTextCtrl* lower = page->FindFieldAt("compartment/h.cyl", 0);
    VtTextCtrl* upper = page->FindFieldAt("compartment/h.cyl", 1);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, upper);
    for (VtTextCtrl* height : {upper, page->FindFieldAt("compartment/h.cyl", 3)})
    {
        ASSERT_NE(height, nullptr);
        pagetest::TypeAndEnter(height, "6000");
    }
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    EXPECT_EQ(wxWindow::FindFocus(), lower);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Leaving the page checks the end point before the resin volumes: with an end point the resins do
// not reach only that is said, whatever volumes are missing, and the focus goes to its
// conductivity; set right, the missing volumes are said, the focus on the first of them in the
// page's order (the weak cation's, before the strong anion's).
TEST_F(VecPageFocus, EndPointIsCheckedBeforeTheVolumesAndTheFirstMissingVolumeTakesTheFocus)
{
    VtPanel* page = NewFullLineWithPolisher("End point before volumes", "100");
    ASSERT_NE(page, nullptr) << Errors();
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 5);
    ASSERT_EQ(volumes.size(), 5u);
    for (std::size_t missing : {3u, 0u})
        pagetest::TypeAndEnter(volumes[missing], "0");
    pagetest::Idle();
    struct Case
    {
        const char* conductivity; // typed as the requested one behind the anion line
        const char* said;
        int focusId;      // the field that takes the focus; -1: the first volume field
    };
    for (const Case& c : {Case{"4", "not within the permissible limits", 10440},
                          Case{"20", "resin volumes are not specified", -1}})
    {
        SCOPED_TRACE(c.conductivity);
        pagetest::TypeAndEnter(pagetest::FindById(page, 10440), c.conductivity);
        pagetest::Idle();
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains(c.said)) << Errors();
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        wxWindow* focus = c.focusId < 0 ? volumes[0] : pagetest::FindById(page, c.focusId);
        EXPECT_EQ(wxWindow::FindFocus(), focus);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
