// The check's cost page in a real project window.
#include "VECPagesFixture.h"

#include <map>

namespace
{

// An installed line whose own water exceeds what it treats (a brine-like feed exhausts the beds
// within a few bed volumes) prices nothing and says why, as a designed line's cost page does: the
// prices stay empty, the net capacity and flow show the shortfall, not a cost that looks like a
// result, and the page lists that the net capacity is negative; an ordinary feed prices the water
// and lists no such reason.
TEST_F(VecPages, CostPageOfALineWithoutNetWaterSaysSoAndPricesNothing)
{
    struct Case
    {
        const char* meql; // of each of the feed's six ions
        bool netWater;
    };
    for (const Case c : {Case{"150", false}, Case{"3", true}})
    {
        SCOPED_TRACE(c.meql);
        NewProject("VEC", "No net water");
        ASSERT_NE(Check(), nullptr);
        EnterFeed({{"ca", c.meql}, {"mg", c.meql}, {"na", c.meql}, {"cl", c.meql}, {"so4", c.meql}, {"hco3", c.meql}});
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
        ASSERT_EQ(volumes.size(), 2u);
        pagetest::TypeAndEnter(volumes[0], "6000");
        pagetest::TypeAndEnter(volumes[1], "15000");
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "100");
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        // The installed vessels' cylinder heights.
        for (wxWindow* height : RowCells("Minimum cylindric height", 2))
            pagetest::TypeAndEnter(height, "8000");
        for (const char* p : {"Regeneration sequence", "Cost calculations"})
            ASSERT_NE(ChoosePage(p), nullptr) << p << Errors();
        std::map<wxString, wxString> shown;
        for (const pagetest::ShownFigure& f : pagetest::ShownFigures(CurrentPage()))
            shown[f.label] = f.text;
        const char* const prices[] = {"Capital cost", "Operating cost", "Total water cost"};
        bool listed = false;
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            listed = listed || line.Contains("System net capacity is negative");
        EXPECT_EQ(listed, !c.netWater);
        if (!c.netWater)
        {
            ASSERT_LT(Value("project/wnetto"), 0.0);
            for (const char* label : prices)
                EXPECT_EQ(shown[label], "") << label;
            EXPECT_LT(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), "Net capacity")), 0.0);
            EXPECT_LT(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), "Net flow rate")), 0.0);
        }
        else
        {
            ASSERT_GT(Value("project/wnetto"), 0.0);
            for (const char* label : prices)
                EXPECT_GT(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), label)), 0.0) << label;
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace

// The figures of the current performance take the range flag their field shows, as every other
// figure of the page does: a flag the project brought along (read from a stored file) does not
// outlive the showing. The fields hold a figure to their limits, so a net capacity above the
// line's own is shown at that limit and flagged as inside it.
TEST_F(VecPages, PerformanceFiguresCarryTheRangeFlagTheirFieldsShow)
{
    NewProject("VEC", "Performance range");
    ASSERT_NE(Check(), nullptr);
    EnterFeed({{"ca", "3"}, {"mg", "3"}, {"na", "3"}, {"cl", "3"}, {"so4", "3"}, {"hco3", "3"}});
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    pagetest::TypeAndEnter(volumes[0], "6000");
    pagetest::TypeAndEnter(volumes[1], "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "100");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    for (wxWindow* height : RowCells("Minimum cylindric height", 2))
        pagetest::TypeAndEnter(height, "8000");
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr) << Errors();
    const double own = Value("project/wnetto");
    ASSERT_GT(own, 0.0);
    DetailData* netcap = Check()->FindDetail("cost/perf.netcap");
    ASSERT_NE(netcap, nullptr);
    struct Case
    {
        double share; // of the line's own net capacity
        int broughtAlong;
    };
    for (const Case c : {Case{3.0, 1}, Case{0.5, -1}, Case{0.5, 1}})
    {
        SCOPED_TRACE(c.share);
        netcap->SetValue(c.share * own);
        netcap->SetRangeFlag(c.broughtAlong);
        costs->TransferDetailsToWindow();
        EXPECT_EQ(netcap->GetRangeFlag(), 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}
