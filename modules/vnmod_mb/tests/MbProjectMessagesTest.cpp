// The mixed-bed design's messages: what a run starts with, bad input, each message's trigger,
// an unbalanced or missing water, a failed design and the loads judged against their limits.
#include "MbProjectSupport.h"
#include <WaterCostChecks.h>

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vncore/IonTable.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vndb/ProjectDatabase.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using iex::mb::MBProject;
using mbproj::D;
using mbproj::DesignedMixedBed;

// Every design run replaces the design and its messages: one active before the run (here one the
// evaluation never judges, and one it does) is not active after it unless the run raises it.
TEST(MbProject, ADesignRunStartsWithTheMessagesOfItsOwnDesign)
{
    auto p = DesignedMixedBed();
    for (MBMessages id : {MBM_ARRANGEMENT_4, MBM_RESINS_5})
    {
        p->SetMessage(id);
        ASSERT_NE(p->GetMessagesBitFlags().at(0) & (1L << id), 0) << id;
        p->CalculateDesign();
        EXPECT_EQ(p->GetMessagesBitFlags().at(0) & (1L << id), 0) << id;
    }
}

TEST(MbProject, BadInputFailsWithAReason)
{
    struct Case
    {
        const char* what;
        std::function<void(MBProject&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"zero flow",
         [](MBProject& p) {
             p.Detail("project/qbrutto").SetValue(0.0);
             p.Detail("project/qbrutto").SetChanged(true);
         },
         "gross flow"},
        {"empty analysis",
         [](MBProject& p) {
             for (const char* ion : {"na", "cl", "hco3", "sio2", "co2"})
             {
                 p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(0.0);
                 p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(0.0);
                 p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)->SetValue(0.0);
             }
             p.CalculateFeed();
         },
         "analysis is empty"},
        {"unknown resin",
         [](MBProject& p) { p.Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString("No such resin")); },
         "Unknown resin \"No such resin\""},
        // A name is data, never SQL: it finds nothing and is reported like any unknown name.
        {"quoted resin name",
         [](MBProject& p) {
             p.Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString("x' OR '1'='1"));
         },
         "Unknown resin \"x' OR '1'='1\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = mbproj::NewProject();
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        c.spoil(*p);
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(MbProject, DesignMessagesFollowTheirTriggers)
{
    auto p = DesignedMixedBed();
    // A well-sized bed: only the standing hint, no velocity or load warnings.
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(MBG_DIMENSIONING).empty());
    auto active = [&](int id) { return (p->GetMessagesBitFlags().at(0) >> id & 1L) != 0; };
    EXPECT_TRUE(active(MBM_DIMENSIONING_19));
    for (int id : {MBM_DIMENSIONING_8, MBM_DIMENSIONING_9, MBM_DIMENSIONING_12, MBM_DIMENSIONING_13,
                   MBM_REGENERATION_21, MBM_WATER_ANALYSIS_17})
        EXPECT_FALSE(active(id)) << id;
    // A vessel far too narrow for the flow exceeds the velocity limit.
    p->Detail("filter/d", 1, 1).SetValue(600.0);
    p->CalculateDesign();
    EXPECT_TRUE(active(MBM_DIMENSIONING_9));
    // Organic load above the anion resin's limit.
    p->FindLiquidDetail("liquid/toc", 1)->SetValue(3.0);
    p->CalculateFeed();
    p->CalculateDesign();
    EXPECT_TRUE(active(MBM_WATER_ANALYSIS_0));
    EXPECT_TRUE(active(MBM_DIMENSIONING_13));
}

// "The water analysis is not consistent" speaks of an analysis balanced with sodium or chloride
// whose sides differ by more than the catalogue's tolerance (5 % of their sum): a 1 % gap is
// within it, a 6 % gap is not.
TEST(MbProject, UnbalancedAnalysisIsReportedBeyondTheToleranceOnly)
{
    // An analysis that neither sodium nor chloride balanced (automatic balancing off) is not
    // reported, however far apart its sides are.
    struct Case
    {
        double deviation;
        bool balanced;
        bool reported;
    } const cases[] = {{0.01, true, false}, {0.04, true, false}, {0.06, true, true}, {0.2, true, true},
                       {0.2, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.deviation << (c.balanced ? " balanced" : " not balanced"));
        auto p = mbproj::NewProject();
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->FindLiquidDetail("liquid/balance.auto", 1)->SetValue(c.balanced);
        // Sodium the only cation; chloride and hydrogen carbonate the anions, chloride set so
        // that the two sides differ by the case's share of their sum.
        const double na = p->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue();
        const double hco3 = p->FindLiquidDetail("liquid/hco3.meql", 1)->GetDoubleValue();
        const double cl = na * (1.0 - c.deviation) / (1.0 + c.deviation) - hco3;
        ASSERT_GT(cl, 0.0);
        const double mgl = IonTable::Instance().MeqlToMgl(cl, "cl");
        p->FindLiquidDetail("liquid/cl.orig", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/cl.mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/cl.meql", 1)->SetValue(cl);
        p->CalculateFeed();
        p->CalculateDesign();
        const double sc = p->FindLiquidDetail("liquid/sum.c.meql", 1)->GetDoubleValue();
        const double sa = p->FindLiquidDetail("liquid/sum.a.meql", 1)->GetDoubleValue();
        ASSERT_NEAR(std::abs(sc - sa) / (sc + sa), c.deviation, 0.002);
        ASSERT_NEAR(p->Setting("tol.balance"), 5.0, 1e-9);
        const double added = p->FindLiquidDetail("liquid/na.plus.meql", 1)->GetDoubleValue() +
                             p->FindLiquidDetail("liquid/cl.plus.meql", 1)->GetDoubleValue();
        ASSERT_EQ(added > 0.0, c.balanced) << added;
        const bool active = (p->GetMessagesBitFlags().at(0) >> MBM_WATER_ANALYSIS_3 & 1L) != 0;
        EXPECT_EQ(active, c.reported);
    }
}

// A design that fails (a page designs before the plant is complete, or its input cannot be
// designed) still leaves the warnings its water gives, judged on the water as it now stands; what
// the design itself would have judged is missing. Every run makes a new design: a message of the
// design it replaced is gone with it.
TEST(MbProject, AFailedDesignKeepsTheWarningsOfItsWaterOnly)
{
    struct Case
    {
        const char* what;
        const char* kind;
        std::function<void(MBProject&)> fail;
    };
    const auto flow = [](double q) {
        return [q](MBProject& p) {
            p.Detail("project/qbrutto").SetValue(q);
            p.Detail("project/qbrutto").SetChanged(true);
        };
    };
    const Case cases[] = {
        {"flow below zero", "MB", flow(-5.0)},
        {"no flow", "MB", flow(0.0)},
        {"no run time", "MB",
         [](MBProject& p) {
             p.Detail("project/lz").SetValue(0.0);
             p.Detail("project/lz").SetChanged(true);
         }},
        {"check without flow", "MBCHECK", flow(0.0)},
        {"check without an installed anion resin", "MBCHECK",
         [](MBProject& p) { p.Detail("compcomp/vol", 1, 1, 1, 2).SetValue(0.0); }},
    };
    // Chloride that leaves the sides the given share of their sum apart once sodium balanced them.
    const auto setChloride = [](MBProject& p, double deviation) {
        const double na = p.FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue();
        const double hco3 = p.FindLiquidDetail("liquid/hco3.meql", 1)->GetDoubleValue();
        const double cl = na * (1.0 - deviation) / (1.0 + deviation) - hco3;
        const double mgl = IonTable::Instance().MeqlToMgl(cl, "cl");
        p.FindLiquidDetail("liquid/cl.orig", 1)->SetValue(mgl);
        p.FindLiquidDetail("liquid/cl.mgl", 1)->SetValue(mgl);
        p.FindLiquidDetail("liquid/cl.meql", 1)->SetValue(cl);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = mbproj::NewProject(c.kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        if (std::string(c.kind) == "MBCHECK")
        {
            p->Detail("filter/d", 1, 1).SetValue(1400.0);
            p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
            p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
        }
        const auto active = [&](int id) { return (p->GetMessagesBitFlags().at(0) >> id & 1L) != 0; };
        p->FindLiquidDetail("liquid/balance.auto", 1)->SetValue(true);
        p->FindLiquidDetail("liquid/toc", 1)->SetValue(2.0);
        setChloride(*p, 0.2);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_TRUE(active(MBM_WATER_ANALYSIS_0));
        ASSERT_TRUE(active(MBM_WATER_ANALYSIS_3));
        p->SetMessage(MBM_RESINS_5);

        c.fail(*p);
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_TRUE(active(MBM_WATER_ANALYSIS_0));
        EXPECT_TRUE(active(MBM_WATER_ANALYSIS_3));
        EXPECT_FALSE(active(MBM_RESINS_5)) << "a message of the replaced design";
        EXPECT_TRUE(active(MBM_DIMENSIONING_19)) << "the notice stands after every run";
        const long stored = p->GetMessagesBitFlags().at(0);
        ASSERT_TRUE(p->Save());
        EXPECT_EQ(p->Detail("project/msg.flags.1").GetLongValue(), stored) << "the saved flags are those shown";

        // The water is judged anew, not carried over: without organics and balanced, both go.
        p->FindLiquidDetail("liquid/toc", 1)->SetValue(0.0);
        setChloride(*p, 0.01);
        p->CalculateFeed();
        c.fail(*p);
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_FALSE(active(MBM_WATER_ANALYSIS_0));
        EXPECT_FALSE(active(MBM_WATER_ANALYSIS_3));
    }
}

// A new project's first design stops for want of a flow. An analysis nobody has entered yet is
// not judged (the run's own error names what is missing), while one with a single ion typed is:
// it lacks silica and the main ions. The notice on the construction parameters stands either way.
TEST(MbProject, AFailedDesignJudgesOnlyAWaterThatHasBeenEntered)
{
    const struct
    {
        const char* what;
        std::vector<const char*> ions;
        bool judged;
    } cases[] = {{"nothing entered", {}, false}, {"sodium only", {"na"}, true}, {"chloride only", {"cl"}, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = mbproj::NewProject("MB");
        for (const char* ion : c.ions)
        {
            p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(1.0);
            p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
            p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(1.0);
            p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                ->SetValue(IonTable::Instance().ConvertToMeql(1.0, ion, "mg/l"));
        }
        p->CalculateFeed();
        EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
        const auto active = [&](int id) { return (p->GetMessagesBitFlags().at(0) >> id & 1L) != 0; };
        EXPECT_EQ(active(MBM_WATER_ANALYSIS_17), c.judged);
        EXPECT_EQ(active(MBM_WATER_ANALYSIS_18), c.judged);
        EXPECT_TRUE(active(MBM_DIMENSIONING_19));
    }
}

// The regeneration's own water above what one cycle treats: the plant gives no net water, and
// says so; a cycle that leaves net water does not.
// Silica: a feed with silica raises neither the "no silica load" hint nor, below the anion
// resin's limit, the caustic warning; one without silica raises the hint and never the warning.
TEST(MbProject, AFeedWithoutSilicaSaysSoAndAsksForNoMoreCaustic)
{
    auto p = DesignedMixedBed();
    auto active = [&](int id) { return (p->GetMessagesBitFlags().at(0) >> id & 1L) != 0; };
    EXPECT_FALSE(active(MBM_WATER_ANALYSIS_17));
    EXPECT_FALSE(active(MBM_DIMENSIONING_12));
    for (const char* key : {"liquid/sio2.orig", "liquid/sio2.mgl", "liquid/sio2.meql"})
        p->FindLiquidDetail(key, 1)->SetValue(0.0);
    p->CalculateFeed();
    p->CalculateDesign();
    EXPECT_TRUE(active(MBM_WATER_ANALYSIS_17));
    EXPECT_FALSE(active(MBM_DIMENSIONING_12));
    EXPECT_TRUE(active(MBM_DIMENSIONING_19)) << "the standing hint of every design";
}

TEST(MbProject, NegativeNetThroughputIsReported)
{
    struct Case
    {
        double runTime;
        bool negative;
    } const cases[] = {{0.1, true}, {168.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.runTime);
        auto p = mbproj::NewProject();
        mbproj::EnterTwoBedWater(*p, 5.0, c.runTime);
        p->CalculateDesign();
        ASSERT_EQ(D(*p, "project/wnetto") < 0.0, c.negative) << D(*p, "project/wnetto");
        EXPECT_EQ((p->GetMessagesBitFlags().at(0) >> MBM_REGENERATION_21 & 1L) != 0, c.negative);
    }
}

// The anion resin's organic limit ("toc.limit", 1 g/l of the gel resin) bounds the organic load
// per litre of resin and cycle, not the feed's TOC in mg/l: a low TOC over a long cycle of a
// lightly loaded bed is high, a higher TOC in a salty water that needs much resin is not.
TEST(MbProject, HighOrganicLoadIsTheAnionResinsSpecificLoadAgainstItsLimit)
{
    struct Case
    {
        const char* what;
        double toc;        // mg/l in the feed
        double salt;       // mg/l of sodium chloride added to the feed (as Na and Cl)
        bool tocAboveLimit; // the feed's TOC alone is above the resin's 1 g/l
        bool loadAboveLimit;
    };
    const Case cases[] = {
        {"little TOC, lightly loaded bed", 0.5, 0.0, false, true},
        {"more TOC, salty water", 2.0, 400.0, true, false},
        {"no TOC", 0.0, 0.0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = mbproj::NewProject();
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        if (c.salt > 0.0)
            for (const auto& [ion, share] : {std::pair{"na", 0.3934}, std::pair{"cl", 0.6066}})
            {
                const double mgl = D(*p, (std::string("liquid/") + ion + ".mgl").c_str(), 1) + c.salt * share;
                p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
                    ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
            }
        p->FindLiquidDetail("liquid/toc", 1)->SetValue(c.toc);
        p->CalculateFeed();
        ASSERT_NO_THROW(p->CalculateDesign());
        const double limit = p->Setting("toc.limit", "-", p->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString());
        ASSERT_DOUBLE_EQ(limit, 1.0);
        const double load = D(*p, "compcomp/tocspec", 1, 1, 1, 2);
        ASSERT_EQ(c.toc > limit, c.tocAboveLimit);
        ASSERT_EQ(load > limit, c.loadAboveLimit) << load;
        auto active = [&](int id) { return (p->GetMessagesBitFlags().at(0) >> id & 1L) != 0; };
        EXPECT_EQ(active(MBM_WATER_ANALYSIS_0), c.toc > 0.0);
        EXPECT_EQ(active(MBM_DIMENSIONING_13), c.loadAboveLimit);
    }
}

} // namespace
