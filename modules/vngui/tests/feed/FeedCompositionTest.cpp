/*
 * Checks the arithmetic of a feed composition without any window: compounds are added, an amount
 * is set in one unit, and the other units, the totals and the pH are read back. Each test builds
 * its own FeedComposition, so no state passes between them. Compounds are addressed by index, so
 * one is added before its amount is set. The medium's density enters through mg/kg; the conversion
 * tests set it before the amount, the recalculation test after it.
 */
#include "FeedTestSupport.h"

#include <vngui/feed/FeedComposition.h>

#include <gtest/gtest.h>

#include <cmath>

using feedtest::MakeCompound;

namespace
{

// Sodium chloride with the molar weight 58.44 and valency 1.
Compound Salt()
{
    return MakeCompound("Sodium chloride", "NaCl", 0, 1);
}

TEST(FeedComposition, NewEntryIsZeroAndNeutral)
{
    FeedComposition fc;
    fc.AddCompound(MakeCompound("Hydrochloric acid", "HCl", 1));
    const auto entry = fc.GetCompoundEntry(0);
    ASSERT_TRUE(entry.has_value());
    for (int u = 0; u < FeedComposition::UnitCount; ++u)
    {
        EXPECT_EQ(entry->feed[u], 0.0);
        EXPECT_EQ(entry->effluent[u], 0.0);
    }
    EXPECT_EQ(entry->ph, 7.0);
    // With nothing fed the sum is that of neutral water, 1e-7, whose negative logarithm is the pH
    // of 7. The bound is absolute, so it has to lie far below 1e-7 to mean anything.
    EXPECT_NEAR(fc.GetHydrogenSum(), 1e-7, 1e-20);
    EXPECT_NEAR(fc.GetPh(), 7.0, 1e-12);
    // An index past the last entry gives an empty optional.
    EXPECT_FALSE(fc.GetCompoundEntry(1).has_value());
}

TEST(FeedComposition, DerivesAllUnitsFromMgl)
{
    FeedComposition fc;
    FeedMedium::Data medium;
    medium.density = 1.2;
    fc.SetMedium(medium);
    fc.AddCompound(Salt());
    fc.SetFeedMgl(0, 10.0);
    const auto e = *fc.GetCompoundEntry(0);
    // 10 mg/l / 58.44 = 0.17112 mmol/l; valency 1 makes meq/l the same number, and 10 / 1.2 gives
    // 8.3333 mg/kg.
    EXPECT_NEAR(e.feed[FeedComposition::Mmoll], 0.17112, 5e-6);
    EXPECT_NEAR(e.feed[FeedComposition::Meql], 0.17112, 5e-6);
    EXPECT_NEAR(e.feed[FeedComposition::Ueql], 171.12, 5e-3);
    EXPECT_NEAR(e.feed[FeedComposition::Ppb], 10000.0, 1e-9);
    EXPECT_NEAR(e.feed[FeedComposition::Ppt], 10000000.0, 1e-6);
    EXPECT_NEAR(e.feed[FeedComposition::Mgkg], 8.3333, 5e-5);
    // The totals follow the single entry.
    for (int u = 0; u < FeedComposition::UnitCount; ++u)
        EXPECT_DOUBLE_EQ(fc.GetFeedTotals()[u], e.feed[u]);

    // With no medium set, mg/kg must come out as 0, not as the infinity a division by zero would
    // give.
    FeedComposition noDensity;
    noDensity.AddCompound(Salt());
    noDensity.SetFeedMgl(0, 10.0);
    EXPECT_EQ(noDensity.GetCompoundEntry(0)->feed[FeedComposition::Mgkg], 0.0);
}

// An amount entered in one unit and the mg/l it must become for the compound and density of the
// test below.
struct UnitCase
{
    FeedComposition::Unit unit;
    double value;
    double mgl;
};

class FeedUnitEntry : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(FeedUnitEntry, ComesBackInEveryUnit)
{
    FeedComposition fc;
    FeedMedium::Data medium;
    medium.density = 2.0;
    fc.SetMedium(medium);
    fc.AddCompound(MakeCompound("Calcium hydroxide", "Ca(OH)2", 3, 2));
    fc.SetFeed(0, GetParam().unit, GetParam().value);
    const auto e = *fc.GetCompoundEntry(0);
    // The tolerance grows with the value (about 2e-6 for 2000); the added 1e-12 keeps it above
    // zero for a value of 0.
    EXPECT_NEAR(e.feed[GetParam().unit], GetParam().value, 1e-9 * std::fabs(GetParam().value) + 1e-12);
    EXPECT_NEAR(e.feed[FeedComposition::Mgl], GetParam().mgl, 1e-9);
    EXPECT_NEAR(e.feed[FeedComposition::Meql], 2.0 * e.feed[FeedComposition::Mmoll], 1e-12);
    EXPECT_NEAR(e.feed[FeedComposition::Mmoll] * 74.092, e.feed[FeedComposition::Mgl], 1e-9);
    EXPECT_NEAR(e.feed[FeedComposition::Mgkg] * 2.0, e.feed[FeedComposition::Mgl], 1e-9);
}

// With valency 2, 2 meq/l is 1 mmol/l and so 74.092 mg/l; with density 2.0, 37.046 mg/kg is the
// same amount.
INSTANTIATE_TEST_SUITE_P(Units, FeedUnitEntry,
                         ::testing::Values(UnitCase{FeedComposition::Mgl, 74.092, 74.092},
                                           UnitCase{FeedComposition::Ppb, 5.0, 0.005},
                                           UnitCase{FeedComposition::Ppt, 5.0, 5e-6},
                                           UnitCase{FeedComposition::Mmoll, 1.0, 74.092},
                                           UnitCase{FeedComposition::Meql, 2.0, 74.092},
                                           UnitCase{FeedComposition::Ueql, 2000.0, 74.092},
                                           UnitCase{FeedComposition::Mgkg, 37.046, 74.092}));

TEST(FeedComposition, AcidAndBasePh)
{
    FeedComposition acid;
    acid.AddCompound(MakeCompound("Hydrochloric acid", "HCl", 1));
    acid.SetFeedMeql(0, 1.0);
    // 1 meq/l is 1e-3 mol/l of hydrogen ions, hence pH 3. The bound leaves no room for adding
    // water's own 1e-7, which would move the result by about 4e-5.
    EXPECT_NEAR(acid.GetCompoundEntry(0)->ph, 3.0, 1e-12);
    EXPECT_NEAR(acid.GetPh(), 3.0, 1e-12);

    FeedComposition base;
    base.AddCompound(MakeCompound("Sodium hydroxide", "NaOH", 3));
    base.SetFeedMeql(0, 1.0);
    // 1e-3 mol/l of hydroxide gives 14 - 3 = 11.
    EXPECT_NEAR(base.GetCompoundEntry(0)->ph, 11.0, 1e-12);
    EXPECT_NEAR(base.GetPh(), 11.0, 1e-12);

    FeedComposition both;
    both.AddCompound(MakeCompound("Hydrochloric acid", "HCl", 1));
    both.AddCompound(MakeCompound("Sodium hydroxide", "NaOH", 3));
    both.SetFeedMeql(0, 1.0);
    both.SetFeedMeql(1, 1.0);
    // Equal equivalents of acid and base cancel, which brings the total back to neutral.
    EXPECT_NEAR(both.GetPh(), 7.0, 1e-9);
}

TEST(FeedComposition, EffluentIsLimitedToFeedAndClearedWithoutInput)
{
    FeedComposition fc;
    fc.AddCompound(Salt());
    fc.SetFeedMgl(0, 10.0);
    fc.SetUseEffluentInput(true);
    fc.SetEffluentMgl(0, 12.0);
    EXPECT_DOUBLE_EQ(fc.GetCompoundEntry(0)->effluent[FeedComposition::Mgl], 10.0);
    // 4000 ppb is 4 mg/l, below the feed of 10, so it is taken unchanged.
    fc.SetEffluentPpb(0, 4000.0);
    EXPECT_DOUBLE_EQ(fc.GetCompoundEntry(0)->effluent[FeedComposition::Mgl], 4.0);
    EXPECT_DOUBLE_EQ(fc.GetEffluentTotals()[FeedComposition::Ppb], 4000.0);
    fc.SetEffluentMgl(0, -3.0);
    EXPECT_DOUBLE_EQ(fc.GetCompoundEntry(0)->effluent[FeedComposition::Mgl], 0.0);

    fc.SetUseEffluentInput(false);
    // 5.0 would fit under the feed, so the zeros below come from the input being switched off, not
    // from the limit.
    fc.SetEffluentMgl(0, 5.0);
    for (int u = 0; u < FeedComposition::UnitCount; ++u)
    {
        EXPECT_EQ(fc.GetCompoundEntry(0)->effluent[u], 0.0);
        EXPECT_EQ(fc.GetEffluentTotals()[u], 0.0);
    }
}

TEST(FeedComposition, PhAdjustmentAndLimits)
{
    FeedComposition fc;
    // Without adjustment 15 is kept as set; the upper limit of 14 shows once adjustment is on.
    fc.SetPh(15.0);
    EXPECT_EQ(fc.GetPh(), 15.0);
    fc.SetPhAdjusted(true);
    EXPECT_EQ(fc.GetPh(), 14.0);
    fc.SetPh(5.5);
    fc.AddCompound(Salt()); // recalculates; the adjusted pH stays
    EXPECT_EQ(fc.GetPh(), 5.5);
    fc.SetPhAdjusted(false);
    // Without adjustment the pH follows the compounds again, and salt with no feed is neutral.
    EXPECT_NEAR(fc.GetPh(), 7.0, 1e-12);
}

TEST(FeedComposition, RemoveAndRecalculateFromMgl)
{
    FeedComposition fc;
    fc.AddCompound(Salt());
    fc.AddCompound(MakeCompound("Water", "H2O"));
    fc.AddCompound(MakeCompound("Hydrochloric acid", "HCl", 1));
    fc.SetFeedMgl(0, 10.0);
    fc.SetFeedMgl(1, 20.0);
    fc.SetFeedMgl(2, 30.0);
    // Only indices 0 to 2 exist, so this must change nothing.
    fc.RemoveCompound(5);
    EXPECT_EQ(fc.GetEntries().size(), 3u);
    fc.RemoveCompound(1);
    ASSERT_EQ(fc.GetEntries().size(), 2u);
    // Later entries move down one place: the acid goes from index 2 to 1, and the total is 10 +
    // 30.
    EXPECT_EQ(fc.GetEntries()[1].compound.name, "Hydrochloric acid");
    EXPECT_DOUBLE_EQ(fc.GetFeedTotals()[FeedComposition::Mgl], 40.0);

    FeedMedium::Data medium;
    medium.density = 2.0;
    fc.SetMedium(medium);
    // Read after the density changed but before the recalculation, which must leave this total as
    // it is.
    const double mgkgTotalBefore = fc.GetFeedTotals()[FeedComposition::Mgkg];
    fc.RecalculateFeedFromMgl();
    EXPECT_DOUBLE_EQ(fc.GetEntries()[0].feed[FeedComposition::Mgkg], 5.0);
    EXPECT_DOUBLE_EQ(fc.GetFeedTotals()[FeedComposition::Mgkg], mgkgTotalBefore);
}

} // namespace
