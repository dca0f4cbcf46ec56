// The design guidelines of the maintenance cleaning and the backwash water, checked through the
// project as the pages change them: tolerant comparisons, each cleaning against its own
// guideline, intervals of 0 reported instead of turned into infinite frequencies.

#include "UfTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace
{

using uf::DesignBase;

std::unique_ptr<UFProject> Designed(const char* waterType, double flow = 100.0)
{
    auto p = uftest::NewProject();
    uftest::EnterSurfaceWater(*p, flow, waterType);
    p->CalculateDesign();
    return p;
}

bool AllSystemDetailsFinite(const UFProject& p)
{
    for (const char* key : {"system/flow.rate.net", "system/flow.rate.feed", "system/recovery", "system/flux",
                            "system/water.rejected", "system/tank.acid", "system/tank.base", "system/tank.hypo",
                            "system/mc.acid.frequency", "system/mc.base.frequency", "system/mc.acid.flow"})
        if (!std::isfinite(p.Value(key)))
            return false;
    return true;
}

TEST(UfGuidelines, CleaningIntervalsCompareWithTolerance)
{
    // Surface water at 2 NTU lies in the first band: acid every 30 days, base every 14, chlorine 7.
    struct Case
    {
        double acidDays;
        double baseDays;
        bool acidMessage;
        bool baseMessage;
    };
    const Case cases[] = {
        {30.0, 14.0, false, false},
        {30.0 * (1.0 + 1e-12), 14.0 - 1e-11, false, false}, // as typed back from the shown value
        {31.0, 14.0, true, false},
        {30.0, 7.0, false, true},
    };
    for (const Case& c : cases)
    {
        auto p = Designed("WT_SURFACE_MFUF");
        p->UpdateMaintanenceCleaningAcidFrequency(c.acidDays, DesignBase::RAW_FLOW);
        p->UpdateMaintanenceCleaningBasicFrequency(c.baseDays, DesignBase::RAW_FLOW);
        EXPECT_EQ(p->IsMessageActive(UFM_DESIGN_MC_ACID_FREQUENCY), c.acidMessage) << c.acidDays;
        EXPECT_EQ(p->IsMessageActive(UFM_DESIGN_MC_BASE_FREQUENCY), c.baseMessage) << c.baseDays;
    }
}

TEST(UfGuidelines, HypochloriteCleaningFollowsTheChlorineInterval)
{
    // Seawater at 2 NTU: the chlorine guideline is 3 days, the base one 14 days.
    auto p = Designed("WT_SEA_MFUF");
    ASSERT_TRUE(p->IsSeaWaterLiquid(0));
    p->UpdateMaintanenceCleaningHypoFrequency(3.0, DesignBase::RAW_FLOW);
    EXPECT_FALSE(p->IsMessageActive(UFM_DESIGN_MC_HYPO_FREQUENCY));
    EXPECT_NEAR(p->Value("system/mc.base.frequency"), 3.0, 1e-9);
    p->UpdateMaintanenceCleaningHypoFrequency(14.0, DesignBase::RAW_FLOW);
    EXPECT_TRUE(p->IsMessageActive(UFM_DESIGN_MC_HYPO_FREQUENCY));
}

TEST(UfGuidelines, ZeroOrNegativeIntervalsAreRefusedAndResultsStay)
{
    for (double days : {0.0, -2.0, std::nan("")})
    {
        auto fresh = Designed("WT_SURFACE_MFUF");
        const double net = fresh->Value("system/flow.rate.net");
        EXPECT_THROW(fresh->UpdateMaintanenceCleaningAcidFrequency(days, DesignBase::RAW_FLOW), std::invalid_argument);
        EXPECT_THROW(fresh->UpdateMaintanenceCleaningBasicFrequency(days, DesignBase::RAW_FLOW), std::invalid_argument);
        EXPECT_EQ(fresh->Value("system/flow.rate.net"), net);
        EXPECT_TRUE(AllSystemDetailsFinite(*fresh));

        auto sea = Designed("WT_SEA_MFUF");
        EXPECT_THROW(sea->UpdateMaintanenceCleaningHypoFrequency(days, DesignBase::RAW_FLOW), std::invalid_argument);
    }
}

TEST(UfGuidelines, WaterTypeWithoutCleaningBandGivesAMessage)
{
    // No band of the catalogue covers this water type: the interval lookup gives 0 days.
    for (const char* type : {"WT_NOT_IN_CATALOGUE"})
    {
        auto p = uftest::NewProject();
        uftest::EnterSurfaceWater(*p, 100.0, type);
        try
        {
            p->CalculateDesign();
            FAIL() << "a design without cleaning interval was made";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find("maintenance cleaning interval"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(p->DesignInitialized());
    }
    // A design that exists keeps its results when the new water quality has no band.
    auto p = Designed("WT_SURFACE_MFUF");
    const double net = p->Value("system/flow.rate.net");
    p->FindLiquidDetail("liquid/water.type", 0)->SetValue(wxString("WT_NOT_IN_CATALOGUE"));
    EXPECT_THROW(p->ResetDesignWaterQuality(DesignBase::RAW_FLOW), std::invalid_argument);
    EXPECT_EQ(p->Value("system/flow.rate.net"), net);
    EXPECT_TRUE(AllSystemDetailsFinite(*p));
}

TEST(UfGuidelines, RejectedBackwashWaterCountsEveryModule)
{
    // The plant's backwash water per day is what every module loses in the flow balance, for
    // every calculation basis, with one or several backwash lines and after a count set by hand.
    struct Case
    {
        DesignBase::DesignFlow flow;
        long lines;
        long moduleCount; // 0: as calculated
    };
    const Case cases[] = {{DesignBase::RAW_FLOW, 1, 0},  {DesignBase::FEED_FLOW, 1, 0}, {DesignBase::NET_FLOW, 1, 0},
                          {DesignBase::RAW_FLOW, 2, 0},  {DesignBase::NET_FLOW, 3, 0},  {DesignBase::RAW_FLOW, 1, 25}};
    for (const Case& c : cases)
    {
        auto p = Designed("WT_SURFACE_MFUF", 150.0);
        p->UpdateBackwashLines(c.lines, c.flow);
        if (c.moduleCount > 0)
            p->UpdateModuleCount(c.moduleCount);
        const uf::DesignBase& d = *p->GetDesign();
        const double perModule =
            d.GetCyclesPerDay() * d.GetBackwashDurationPerLine() / 3600.0 * d.GetMembrane().backwashFlow;
        const double modules = static_cast<double>(d.GetMembraneElements());
        EXPECT_GT(modules, 1.0);
        EXPECT_NEAR(p->Value("system/water.rejected.bw"), modules * perModule, 1e-9 * modules * perModule)
            << "lines " << c.lines << " flow " << c.flow;
        EXPECT_NEAR(p->Value("system/water.rejected"),
                    p->Value("system/water.rejected.bw") + p->Value("system/water.rejected.mc"), 1e-9);
    }
}

} // namespace
