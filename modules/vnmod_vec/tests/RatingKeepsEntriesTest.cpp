// A rating describes the line as it is installed and leaves what the user entered as entered: a
// compartment without inert layer, a regeneration sequence's compaction and blocking share, a
// vessel without lining and a chamber's cycle-rinse flow; and a line with its resins in filters of
// their own counts the water of both filters.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using vectest::NewSampleCheck;
using vectest::NewVessel;

// The demineralization sample line (a weak and a strong resin on each side, in filters of their
// own) installed as designed. Not yet rated.
std::unique_ptr<iex::vec::VECProject> NewTwoFilterCheck()
{
    auto design = vetest::NewProject();
    vetest::SetUpSampleLine(*design);
    design->CalculateDesign();
    auto p = vectest::NewCheck();
    for (const char* key : {"arrangement/type", "arrangement/cap.config.c", "arrangement/cap.config.a",
                            "arrangement/cap.process.c", "arrangement/cap.process.a"})
        p->Detail(key).SetValue(design->GetText(key));
    for (const char* key : {"arrangement/cap.use.decarbonater", "arrangement/cap.after.wba"})
        p->Detail(key).SetValue(design->GetBool(key));
    p->AllocateArrangement(true, false);
    EXPECT_TRUE(p->IsTwoFilterC());
    vetest::EnterFeed(*p, 100.0, 0.0);
    p->Detail("project/calculate.diameter").SetValue(false);
    for (int s = 1; s <= 2; ++s)
        for (int f = 1; f <= 2; ++f)
        {
            const double v = design->GetDouble("compcomp/vol.total", s, f, 1, f);
            EXPECT_GT(v, 0.0) << s << f;
            p->Detail("compcomp/vol.total", s, f, 1, f).SetValue(v);
            for (const char* key : {"filter/d", "filter/ds", "filter/ds.gum"})
                p->Detail(key, s, f).SetValue(design->GetDouble(key, s, f));
            p->Detail("compartment/h.cyl", s, f, 1).SetValue(design->GetDouble("compartment/h.cyl", s, f, 1));
        }
    return p;
}

} // namespace

// An installed compartment built without inert layer has none: no inert volume, no inert
// pressure loss, and the whole height above its bed as freeboard.
TEST(VecRatingKeepsEntries, CompartmentWithoutInertLayerHasNone)
{
    auto p = NewSampleCheck();
    p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/vol.inert", 1, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.inert", 1, 1, 1), 0.0);
    const double height = p->GetDouble("compartment/h.cyl", 1, 1, 1);
    ASSERT_GT(height, 0.0);
    EXPECT_NEAR(p->GetDouble("compartment/h.fb", 1, 1, 1),
                height - p->GetDouble("compartment/sh.max.total", 1, 1, 1), 1e-6);
    const double withoutLayer = p->GetDouble("compartment/dpmax", 1, 1, 1);

    // A layer of 300 mm adds its volume and its pressure loss.
    p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(300.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("compartment/vol.inert", 1, 1, 1), 300.0 * p->GetDouble("filter/fa", 1, 1), 1e-6);
    EXPECT_GT(p->GetDouble("compartment/dpmax", 1, 1, 1), withoutLayer);
}

// On a line that is not blocked ("GS" here) the blocking share counts for nothing, but the share
// stored for it stays; a compaction entered as 0 stays 0 whatever the rating ran with.
TEST(VecRatingKeepsEntries, SequenceEntriesStayThroughARating)
{
    auto p = NewSampleCheck();
    p->Detail("arrangement/cap.process.c").SetValue(wxString("GS"));
    p->IdentifyArrangement();
    ASSERT_EQ(p->GetProcess(1), "GS");
    p->Detail("stepcomp/block.in", 1, -1, -1, 1).SetValue(40.0);
    p->Detail("stepcomp/v.comp", 1, -1, -1, 1).SetValue(0.0);
    p->Detail("stepcomp/t.comp", 1, -1, -1, 1).SetValue(0.0);
    ASSERT_GT(p->Setting("v.comp.init", "-", "-", "GS") + p->Setting("t.comp.init", "-", "-", "GS"), 0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/block.in", 1, -1, -1, 1), 40.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.comp", 1, -1, -1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.comp", 1, -1, -1, 1), 0.0);
    // Back on a blocked line the share counts again.
    p->Detail("arrangement/cap.process.c").SetValue(wxString("GG"));
    p->IdentifyArrangement();
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/block.in", 1, -1, -1, 1), 40.0);
}

// A weak and a strong resin in filters of their own: the line's waste water holds the injections,
// displacement, slow and fast rinse of the last filter and the backwash, compaction and blocking
// water of both.
TEST(VecRatingKeepsEntries, TwoFilterLineCountsTheWaterOfBothFilters)
{
    auto p = NewTwoFilterCheck();
    p->CalculateDesign();

    auto at = [&](const char* key, int k) { return p->GetDouble(key, 1, -1, -1, k); };
    double own = 0.0;
    for (int k = 1; k <= 2; ++k)
        own += at("stepcomp/vol.bw", k) + at("stepcomp/vol.comp", k) + at("stepcomp/vol.block1", k) +
               at("stepcomp/vol.block2", k);
    // Both filters backwash; the last one (the weak resin's) is the one the step's other phases
    // are taken from.
    ASSERT_GT(at("stepcomp/vol.bw", 1), 0.0);
    ASSERT_GT(at("stepcomp/vol.bw", 2), 0.0);
    const double last = at("stepcomp/vol.in1", 1) + at("stepcomp/vol.in2", 1) + at("stepcomp/vol.diln3", 1) +
                        at("stepcomp/vol.ww", 1) + at("stepcomp/vol.fast", 1);
    const double waste = p->GetDouble("step/vol.waste", 1);
    EXPECT_NEAR(waste, last + own, 1e-6 * waste);
}

// A multistep vessel entered without lining is rated as it is, and keeps its 0 mm; a chamber's
// cycle-rinse flow and time stay when cycle rinse is off, and a rinse switched on again after
// the rating runs with them.
TEST(VecRatingKeepsEntries, VesselKeepsItsLiningAndItsCycleFlowAndTime)
{
    auto p = NewVessel();
    p->Detail("project/calculate.diameter").SetValue(false);
    p->Detail("filter/d", 1, 1).SetValue(2000.0);
    p->Detail("filter/ds.gum", 1, 1).SetValue(0.0);
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("step/cyclerinse", s).SetValue(false);
        p->Detail("step/q.cyc", s).SetValue(10.0 + s);
        p->Detail("step/t.cyc", s).SetValue(20.0 + s);
        p->Detail("step/t.cyc", s).SetNeedsInit(false);
    }
    ASSERT_GT(p->Setting("ds.gum.init"), 0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 0.0);
    const double inner = 2000.0 - 2.0 * p->GetDouble("filter/ds", 1, 1);
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), M_PI / 4.0 * inner * inner * 1e-6, 1e-9);
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/q.cyc", s), 10.0 + s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", s), 20.0 + s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.cyc", s), 0.0);
    }
    p->Detail("step/cyclerinse", 1).SetValue(true);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", 1), 21.0);
    EXPECT_NEAR(p->GetDouble("step/vol.cyc", 1), p->GetDouble("step/q.cyc", 1) * 21.0 / 60.0,
                1e-9 * p->GetDouble("step/vol.cyc", 1));
}

// The line's specific silica and organic loads are the anion line's: silica and the caustic per
// silica at the strong-base resin, the organic load also at the weak-base resin the organics meet
// first (where the plant page shows it). No other resin is given a figure of its own.
TEST(VecRatingKeepsEntries, SpecificLoadsAreTheAnionLines)
{
    auto p = NewTwoFilterCheck();
    ASSERT_TRUE(p->HasWBA());
    p->FindLiquidDetail("liquid/toc", 1)->SetValue(4.0);
    for (int f = 1; f <= 2; ++f)
        for (const char* key : {"compcomp/sio2spec", "compcomp/tocspec"})
            p->Detail(key, 1, f, 1, f).SetValue(7.0);
    p->CalculateDesign();
    for (int f = 1; f <= 2; ++f)
        for (const char* key : {"compcomp/sio2spec", "compcomp/tocspec"})
            EXPECT_DOUBLE_EQ(p->GetDouble(key, 1, f, 1, f), 7.0) << key << f;
    const double silica = p->GetDouble("compcomp/sio2spec", 2, 2, 1, 2);
    EXPECT_GT(silica, 0.0);
    const double organic = p->GetDouble("compcomp/tocspec", 2, 2, 1, 2);
    EXPECT_GT(organic, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/tocspec", 2, 1, 1, 1), organic);
}

// A chamber's cycle flow still to be given its first value is the vessel's gross flow, with cycle
// rinse off as well: the rating stores it and takes the mark, and spends no water on it.
TEST(VecRatingKeepsEntries, VesselChamberWithoutCycleRinseTakesTheGrossFlowAsItsFirstCycleFlow)
{
    auto p = NewVessel();
    const double gross = p->GetDouble("project/qbrutto");
    ASSERT_GT(gross, 0.0);
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("step/cyclerinse", s).SetValue(false);
        p->Detail("step/q.cyc", s).SetValue(0.0);
        p->Detail("step/q.cyc", s).SetNeedsInit(true);
    }
    p->CalculateDesign();
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/q.cyc", s), gross);
        EXPECT_FALSE(p->Detail("step/q.cyc", s).NeedsInit());
        EXPECT_DOUBLE_EQ(p->GetDouble("step/vol.cyc", s), 0.0);
    }
}
