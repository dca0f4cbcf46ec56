// The check rates the line the demineralization module designs: the installed resin volumes of a
// design give back its run time; a harder water shortens the run; a stored project rates again to
// the same figures; bad input is refused with a reason.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECMSDesign.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECSteps.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/IonTable.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using vectest::NewCheck;
using vectest::ScaleFeed;

struct Line
{
    double runTime, sac, sba;
};

// A line the demineralization module designs (strong-acid cation, strong-base anion) for the
// brackish well water at 100 m3/h for the given run time.
Line Design(double runTime)
{
    auto ve = vetest::NewProject();
    vetest::EnterFeed(*ve, 100.0, runTime);
    ve->CalculateDesign();
    return {ve->GetDouble("project/lz"), ve->GetDouble("compcomp/vol.total", 1, 1, 1, 1),
            ve->GetDouble("compcomp/vol.total", 2, 1, 1, 1)};
}

// The same line entered into a check: water, flow and installed resin volumes.
std::unique_ptr<iex::vec::VECProject> CheckOf(const Line& line)
{
    auto p = NewCheck();
    vetest::EnterFeed(*p, 100.0, 0.0);
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(line.sac);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(line.sba);
    return p;
}

} // namespace

TEST(VecRating, InstalledDesignGivesBackItsRunTime)
{
    for (double hours : {8.0, 12.0, 20.0})
    {
        SCOPED_TRACE(hours);
        const Line line = Design(hours);
        ASSERT_GT(line.sac, 0.0);
        auto p = CheckOf(line);
        p->CalculateDesign();
        const double rated = p->GetDouble("project/lz");
        // The design rounds its resin volumes up to whole steps, so the installed line runs a
        // little longer than it was designed for, never shorter.
        EXPECT_GE(rated, hours * (1.0 - 1e-6));
        EXPECT_LE(rated, hours * 1.01);
        EXPECT_NEAR(p->GetDouble("project/wbrutto"), 100.0 * rated, 1e-6 * rated);
        // Each line's cycle and the water it treats in it, as the plant page shows them: the
        // shorter one is the plant's.
        double shortest = 0.0;
        for (int s : {1, 2})
        {
            SCOPED_TRACE(s);
            const double own = p->GetDouble("step/wbrutto", s);
            EXPECT_GE(own, p->GetDouble("project/wbrutto") * (1.0 - 1e-9));
            EXPECT_NEAR(own, 100.0 * p->GetDouble("step/lz", s), 1e-6 * own);
            shortest = s == 1 ? own : std::min(shortest, own);
        }
        EXPECT_NEAR(shortest, p->GetDouble("project/wbrutto"), 1e-6 * shortest);
        // The installed volumes stay as entered.
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 1, 1, 1, 1), line.sac);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 2, 1, 1, 1), line.sba);
        EXPECT_GT(p->GetDouble("project/wnetto"), 0.0);
        EXPECT_LT(p->GetDouble("project/wnetto"), p->GetDouble("project/wbrutto"));
        EXPECT_TRUE(std::isfinite(p->GetDouble("cost/cost.npv")));
        EXPECT_LT(p->GetRatingPasses(), 20);
    }
}

TEST(VecRating, HarderWaterShortensTheRunInProportionToTheLoad)
{
    const Line line = Design(12.0);
    auto soft = CheckOf(line);
    soft->CalculateDesign();
    const double t1 = soft->GetDouble("project/lz");
    const double load1 = soft->GetDouble("compcomp/ia", 1, 1, 1, 1);

    auto hard = CheckOf(line);
    ScaleFeed(*hard, 1.5);
    hard->CalculateDesign();
    const double t2 = hard->GetDouble("project/lz");
    const double load2 = hard->GetDouble("compcomp/ia", 1, 1, 1, 1);

    EXPECT_NEAR(load2 / load1, 1.5, 0.02);
    EXPECT_LT(t2, t1);
    // Ion load per cycle carried by the installed resin stays about the same: the run shortens
    // in proportion to the load (the capacity shifts only a little with the specific ion load).
    EXPECT_NEAR(t2 / t1, load1 / load2, 0.1 * load1 / load2);
}

TEST(VecRating, SaveReloadAndRerateGiveTheSameFigures)
{
    const Line line = Design(12.0);
    auto standard = CheckOf(line);
    standard->CalculateDesign();
    const double sf = standard->GetDouble("compcomp/sf", 1, 1, 1, 1);
    ASSERT_GT(sf, 1.0);

    auto p = CheckOf(line);
    p->Detail("compcomp/sf.init", 1, 1, 1, 1).SetValue(sf * 1.1);
    p->CalculateDesign();
    const double runTime = p->GetDouble("project/lz");
    const double net = p->GetDouble("project/wnetto");
    const double regenerant = p->GetDouble("step/rb.ges", 1);
    const long flags1 = p->GetLong("project/msg.flags.1");
    const long flags2 = p->GetLong("project/msg.flags.2");
    const auto texts = p->GetActiveMessages();
    // The user's safety factor is an input: the rating applies it (the cation resin carries a
    // tenth less, and it limits the line) and leaves it as entered.
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", 1, 1, 1, 1), sf * 1.1);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), sf * 1.1);
    EXPECT_LT(runTime, standard->GetDouble("project/lz"));
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();

    iex::vec::VECProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VEC");
    ASSERT_TRUE(reloaded.Load());
    // Stored message flags survive the load and a save before any new rating.
    EXPECT_EQ(reloaded.GetActiveMessages(), texts);
    ASSERT_TRUE(reloaded.Save());
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), flags1);
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.2"), flags2);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/lz"), runTime);

    reloaded.CalculateDesign();
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/lz"), runTime);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/wnetto"), net);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rb.ges", 1), regenerant);
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), flags1);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/sf.init", 1, 1, 1, 1), sf * 1.1);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/sf", 1, 1, 1, 1), sf * 1.1);
}

TEST(VecRating, BadInputFailsWithAReason)
{
    const Line line = Design(12.0);
    struct Case
    {
        const char* what;
        std::function<void(iex::vec::VECProject&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"negative flow", [](auto& p) { p.Detail("project/qbrutto").SetValue(-10.0); }, "gross flow"},
        {"no resin", [](auto& p) {
             p.Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(0.0);
             p.Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(0.0);
         }, "installed resin volumes"},
        {"anion resin missing", [](auto& p) { p.Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(0.0); },
         "anion line"},
        {"negative volume", [](auto& p) { p.Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(-5.0); },
         "not below zero"},
        {"flow not a number", [](auto& p) { p.Detail("project/qbrutto").SetValue(std::nan("")); }, "gross flow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = CheckOf(line);
        c.spoil(*p);
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "rated without complaint";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(VecRating, HintsOfTheRating)
{
    const Line line = Design(12.0);
    auto has = [](const std::vector<std::string>& texts, const std::string& text)
    { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    const std::string sba = "Resins: Feed temperature surpasses SBA resin's maximum operating limit.";
    const std::string sac = "Resins: Feed temperature surpasses SAC resin's maximum operating limit.";

    auto cool = CheckOf(line);
    cool->CalculateDesign();
    const auto standing = cool->GetActiveMessages();
    EXPECT_TRUE(has(standing, "Dimensioning: The OEM is responsible for the construction parameters of the plant."));
    EXPECT_FALSE(has(standing, sba));
    // Contact times are the regeneration page's business on an installed line, not the rating's.
    EXPECT_FALSE(has(standing, "Regeneration: The contact time of the acid/caustic is too short."));

    // 70 degrees: above the strong-base resin's 60, below the cation resin's 120.
    auto warm = CheckOf(line);
    warm->FindLiquidDetail("liquid/temp", 1)->SetValue(70.0);
    warm->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(70.0);
    warm->CalculateFeed();
    warm->CalculateDesign();
    const auto hot = warm->GetActiveMessagesFromGroup(GROUP_RESINS_REGENERANTS);
    EXPECT_TRUE(has(hot, sba));
    EXPECT_FALSE(has(hot, sac));
    // The words stored with the project carry the same hints.
    EXPECT_EQ(warm->GetLong("project/msg.flags.1"), warm->GetMessagesBitFlags()[0]);
    EXPECT_EQ(warm->GetLong("project/msg.flags.2"), warm->GetMessagesBitFlags()[1]);
}

// With twice the cation resin the design needs, the anion line is exhausted first: its water per
// cycle is the line's, and the run time follows from it at the line's flow.
TEST(VecRating, AnionLineExhaustedFirstSetsTheLinesCycle)
{
    const Line line = Design(12.0);
    auto p = CheckOf({line.runTime, 2.0 * line.sac, line.sba});
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NE(p->GetDesign(), nullptr);
    const double W = p->GetDouble("project/wbrutto");
    ASSERT_GT(W, 0.0);
    EXPECT_NEAR(p->GetDesign()->GetCheckStep(1).GetGrossThroughput(), W, 1e-9 * W);
    EXPECT_GT(p->GetDesign()->GetCheckStep(0).GetGrossThroughput(), 1.5 * W);
    EXPECT_NEAR(p->GetDouble("project/lz"), W / 100.0, 1e-9 * W);
    EXPECT_NEAR(p->GetDouble("project/lz"), 12.0, 0.12);
}

TEST(VecRating, ResinThatDoesNotLimitTheLineShowsItsInstalledVolume)
{
    // Twice the anion resin the design needs: the cation resin limits the cycle; the anion
    // resin's figures are those of what is installed.
    const Line line = Design(12.0);
    auto p = CheckOf({line.runTime, line.sac, 2.0 * line.sba});
    p->CalculateDesign();
    const double nk = p->GetDouble("compcomp/nk", 2, 1, 1, 1);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 2, 1, 1, 1), 2.0 * line.sba);
    EXPECT_NEAR(p->GetDouble("compcomp/vol.deliver", 2, 1, 1, 1), 2.0 * line.sba, 1e-6 * line.sba);
    // The total as delivered is the resin installed, the cover resin above it not counted (the
    // filter page shows the cover's volume in a row of its own).
    double covers = 0.0;
    for (int s = 1; s <= 2; ++s)
    {
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.delivered", s, 1, 1, 1), p->GetDouble("compcomp/vol.total", s, 1, 1, 1))
            << s;
        covers += p->GetDouble("compartment/vol.cover", s, 1, 1);
    }
    EXPECT_GT(covers, 0.0);
    EXPECT_NEAR(p->GetDouble("compcomp/ik", 2, 1, 1, 1), nk * 2.0 * line.sba, 1e-6 * nk * line.sba);
    EXPECT_NEAR(p->GetDouble("compcomp/svb", 2, 1, 1, 1), 100.0 * 1000.0 / (2.0 * line.sba), 1e-9);
    // The cation line's cycle ends the line's; the anion line would run about twice as long but
    // takes up the ions of the line's cycle only.
    ASSERT_NE(p->GetDesign(), nullptr);
    const double W = p->GetDouble("project/wbrutto");
    EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1) / p->GetDouble("compcomp/ik", 1, 1, 1, 1), 1.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("compcomp/il", 2, 1, 1, 1) / p->GetDouble("compcomp/ik", 2, 1, 1, 1),
                W / p->GetDesign()->GetCheckStep(1).GetGrossThroughput(), 1e-9);
    EXPECT_NEAR(p->GetDesign()->GetCheckStep(0).GetGrossThroughput(), W, 1e-9 * W);
    EXPECT_GT(p->GetDesign()->GetCheckStep(1).GetGrossThroughput(), 1.8 * W);
    EXPECT_NEAR(p->GetDouble("project/lz"), 12.0, 0.12);
}

namespace
{

// A multistep vessel the demineralization module designs for the well water at 40 m3/h: the
// resin volumes of its cation, anion and polishing chambers.
struct Vessel
{
    double runTime;
    double chambers[3];
};

template <typename P> void MakeMultistep(P& p)
{
    p.Detail("arrangement/type").SetValue(wxString("MS"));
    p.AllocateArrangement(true, false);
}

Vessel DesignVessel(double runTime)
{
    auto ve = vetest::NewProject();
    MakeMultistep(*ve);
    vetest::EnterFeed(*ve, 40.0, runTime);
    ve->CalculateDesign();
    Vessel v{ve->GetDouble("project/lz"), {}};
    for (int s = 1; s <= 3; ++s)
        v.chambers[s - 1] = ve->GetDouble("compcomp/vol.total", s, 1, s, s);
    return v;
}

std::unique_ptr<iex::vec::VECProject> CheckOfVessel(const Vessel& v)
{
    auto p = NewCheck();
    MakeMultistep(*p);
    vetest::EnterFeed(*p, 40.0, 0.0);
    for (int s = 1; s <= 3; ++s)
        p->Detail("compcomp/vol.total", s, 1, s, s).SetValue(v.chambers[s - 1]);
    return p;
}

} // namespace

TEST(VecMultistepRating, InstalledVesselRatesToItsDesignAndItsOwnBalances)
{
    const Vessel vessel = DesignVessel(12.0);
    ASSERT_GT(vessel.chambers[0], 0.0);
    ASSERT_GT(vessel.chambers[1], 0.0);
    auto p = CheckOfVessel(vessel);
    ASSERT_EQ(p->GetProcessC(), "MS");
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NE(p->GetMultistepDesign(), nullptr);
    EXPECT_EQ(p->GetDesign(), nullptr);

    const double Q = 40.0;
    const double t = p->GetDouble("project/lz");
    // The design rounds its chambers up to whole steps: the vessel runs a little longer.
    EXPECT_GE(t, 12.0 * (1.0 - 1e-6));
    EXPECT_LE(t, 12.0 * 1.05);
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), Q * t, 1e-6 * t);

    // By hand: a chamber's cycle is its capacity (operating capacity x installed volume) over
    // the ions the flow brings it; the weaker of the cation and anion chambers sets the vessel's.
    double weakest = 0.0;
    for (int s = 1; s <= 2; ++s)
    {
        SCOPED_TRACE(s);
        const double V = p->GetDouble("compcomp/vol.total", s, 1, s, s);
        EXPECT_DOUBLE_EQ(V, vessel.chambers[s - 1]);
        const double nk = p->GetDouble("compcomp/nk", s, 1, s, s);
        const double c = p->GetDouble("compcomp/ia", s, 1, s, s);
        ASSERT_GT(c, 0.0);
        EXPECT_NEAR(p->GetDouble("compcomp/ik", s, 1, s, s), nk * V, 1e-9 * nk * V);
        const double own = nk * V / (c * Q);
        weakest = s == 1 ? own : std::min(weakest, own);
        // Neither chamber carries more than it holds.
        EXPECT_LE(p->GetDouble("compcomp/il", s, 1, s, s), p->GetDouble("compcomp/ik", s, 1, s, s) * (1 + 1e-6));
    }
    EXPECT_NEAR(t, weakest, 1e-6 * weakest);

    // Each step runs for the cycle its installed resin lasts: its water per cycle is its capacity
    // over the ions the flow brings it, the polishing chamber's the residual salt of two thirds of
    // the cation step's conductivity end point over 245. A step's net water is that water less
    // its own; its net flow refers to the run time its record is given, none, and is 0 (the
    // vessel's net flow is the vessel's).
    EXPECT_NEAR(p->GetDouble("compcomp/ia", 3, 1, 3, 3), p->GetDouble("step/wqlf", 1) * 2.0 / 3.0 / 245.0, 1e-12);
    double ownWater = 0.0;
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const double own = p->GetDouble("step/wbrutto", s);
        const double V = p->GetDouble("compcomp/vol.total", s, 1, s, s);
        EXPECT_NEAR(own, p->GetDouble("compcomp/nk", s, 1, s, s) * V / p->GetDouble("compcomp/ia", s, 1, s, s),
                    1e-9 * own);
        EXPECT_NEAR(p->GetDouble("step/lz", s), own / Q, 1e-9 * own);
        EXPECT_GE(own, Q * t * (1.0 - 1e-9));
        const double net = p->GetDouble("step/wnetto", s);
        EXPECT_NEAR(net, own - p->GetDouble("step/vol.serv", s), 1e-9 * net);
        EXPECT_GT(p->GetDouble("step/vol.serv", s), 0.0);
        EXPECT_EQ(p->GetDouble("step/qnetto", s), 0.0);
        EXPECT_EQ(p->GetMultistepDesign()->GetSteps()[s - 1].config.msRunTime, 0.0);
        EXPECT_DOUBLE_EQ(V, vessel.chambers[s - 1]);
        if (s < 3)
            ownWater += p->GetDouble("step/vol.serv", s);
    }
    const double net = p->GetDouble("project/wnetto");
    EXPECT_NEAR(net, Q * t - ownWater, 1e-9 * net);
    EXPECT_NEAR(p->GetDouble("project/qnetto"), net / t, 1e-9 * net);
    EXPECT_GT(p->GetDouble("step/rb.ges", 1), 0.0);
    EXPECT_LT(p->GetRatingPasses(), 10);
}

TEST(VecMultistepRating, LargerAnionChamberLeavesTheCationChamberLimitingAndRatesAgainIdentically)
{
    Vessel vessel = DesignVessel(12.0);
    vessel.chambers[1] *= 2.0;
    auto p = CheckOfVessel(vessel);
    p->CalculateDesign();
    const double t = p->GetDouble("project/lz");
    // The cation chamber is used up and ends the vessel's cycle; the doubled anion chamber is
    // rated over its own cycle, which lasts about twice as long.
    EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1) / p->GetDouble("compcomp/ik", 1, 1, 1, 1), 1.0, 1e-6);
    EXPECT_NEAR(p->GetDouble("step/lz", 1), t, 1e-9 * t);
    EXPECT_NEAR(p->GetDouble("compcomp/il", 2, 1, 2, 2) / p->GetDouble("compcomp/ik", 2, 1, 2, 2), 1.0, 1e-6);
    EXPECT_GT(p->GetDouble("step/lz", 2), 1.8 * t);
    EXPECT_LT(p->GetDouble("step/lz", 2), 2.2 * t);
    // The bigger anion chamber takes more caustic per regeneration, at the same level.
    EXPECT_NEAR(t, 12.0, 0.6);

    ASSERT_TRUE(p->Save());
    iex::vec::VECProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VEC");
    ASSERT_TRUE(reloaded.Load());
    reloaded.CalculateDesign();
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/lz"), t);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/wnetto"), p->GetDouble("project/wnetto"));
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rb.ges", 2), p->GetDouble("step/rb.ges", 2));
}

TEST(VecMultistepRating, ChambersSwellByTheirExpansionRateAndRecordTheirSafetyFactor)
{
    const Vessel vessel = DesignVessel(12.0);
    auto p = CheckOfVessel(vessel);
    p->CalculateDesign();
    const double t = p->GetDouble("project/lz");
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        // The chamber's resin: none was chosen, the catalogue's default is rated.
        const std::string resin = p->GetResinNameOrDefault(s == 1 ? 1 : (s == 2 ? 3 : 4)).utf8_string();
        const double rate = p->Setting("rate.exp", "-", resin);
        ASSERT_GT(rate, 0.0) << resin;
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sr", s, 1, s, s), rate);
        // The factor the rating used is where the next one starts.
        EXPECT_GT(p->GetDouble("compcomp/sf.init", s, 1, s, s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", s, 1, s, s), p->GetDouble("compcomp/sf", s, 1, s, s));
    }

    // A safety factor half as large again entered for the limiting cation chamber: by hand its
    // operating capacity, and with it the cycle, shrinks by that factor, and the factor is
    // recorded as where the next rating starts.
    const double sf = p->GetDouble("compcomp/sf", 1, 1, 1, 1);
    const double nk = p->GetDouble("compcomp/nk", 1, 1, 1, 1);
    p->Detail("compcomp/sf.init", 1, 1, 1, 1).SetValue(sf * 1.5);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", 1, 1, 1, 1), sf * 1.5);
    EXPECT_NEAR(p->GetDouble("compcomp/nk", 1, 1, 1, 1), nk / 1.5, 1e-6 * nk);
    EXPECT_LT(p->GetDouble("project/lz"), t);
}

TEST(VecMultistepRating, BadInputFailsWithAReason)
{
    const Vessel vessel = DesignVessel(12.0);
    struct Case
    {
        const char* what;
        std::function<void(iex::vec::VECProject&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"negative flow", [](auto& p) { p.Detail("project/qbrutto").SetValue(-10.0); }, "gross flow"},
        {"flow not a number", [](auto& p) { p.Detail("project/qbrutto").SetValue(std::nan("")); }, "gross flow"},
        {"anion chamber empty", [](auto& p) { p.Detail("compcomp/vol.total", 2, 1, 2, 2).SetValue(0.0); },
         "anion chamber"},
        {"polishing chamber not a number",
         [](auto& p) { p.Detail("compcomp/vol.total", 3, 1, 3, 3).SetValue(std::nan("")); }, "polishing chamber"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = CheckOfVessel(vessel);
        c.spoil(*p);
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "rated without complaint";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// Capacities typed by hand: each chamber treats its installed resin times the typed capacity over
// its safety factor, over the ions it takes up; the capacity is reported as typed and the bed
// holds the typed capacity times its volume. The polishing chamber's capacity is what its own
// cycle takes up per litre.
TEST(VecMultistepRating, TypedCapacitiesRateEachChamberByHand)
{
    auto p = vectest::NewVessel();
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    const double typed[] = {1.1, 0.6, 1.0};
    for (int s = 1; s <= 3; ++s)
        p->Detail("compcomp/nk.init", s, 1, s, s).SetValue(typed[s - 1]);
    p->Detail("compcomp/sf.init", 1, 1, 1, 1).SetValue(1.25);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double Q = 40.0;
    double shortest = INFINITY;
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const double V = p->GetDouble("compcomp/vol.total", s, 1, s, s);
        const double sf = p->GetDouble("compcomp/sf.init", s, 1, s, s);
        ASSERT_GT(sf, 0.0);
        const double ia = p->GetDouble("compcomp/ia", s, 1, s, s);
        ASSERT_GT(ia, 0.0);
        const double own = V * typed[s - 1] / sf / ia;
        EXPECT_NEAR(p->GetDouble("step/wbrutto", s), own, 1e-9 * own);
        EXPECT_NEAR(p->GetDouble("step/lz", s), own / Q, 1e-9 * own);
        EXPECT_NEAR(p->GetDouble("compcomp/il", s, 1, s, s), own * ia, 1e-9 * own * ia);
        const double nk = s < 3 ? typed[s - 1] : typed[s - 1] / sf;
        EXPECT_NEAR(p->GetDouble("compcomp/nk", s, 1, s, s), nk, 1e-12);
        EXPECT_NEAR(p->GetDouble("compcomp/ik", s, 1, s, s), nk * V, 1e-9 * nk * V);
        if (s < 3)
            shortest = std::min(shortest, own);
    }
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", 1, 1, 1, 1), 1.25);
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), shortest, 1e-9 * shortest);
    EXPECT_NEAR(p->GetDouble("project/lz"), shortest / Q, 1e-9 * shortest);
}

// A vessel without flow treats no water: no cycle, no run time, no net flow, but every chamber's
// resin is rated and dosed on its installed volume, and only the hints of the water, the
// arrangement and those of every line stay; the plant page says why the figures are 0.
TEST(VecMultistepRating, VesselWithoutFlowRatesToNoWater)
{
    auto p = CheckOfVessel(DesignVessel(12.0));
    p->CalculateDesign();
    const double runTime = p->GetDouble("project/lz");
    ASSERT_GT(runTime, 0.0);
    const double area = p->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(area, 0.0);
    // The vessel as installed: its diameter is the one the rating found, no longer calculated.
    p->Detail("project/calculate.diameter").SetValue(false);
    p->Detail("project/qbrutto").SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NE(p->GetMultistepDesign(), nullptr);
    for (const char* key : {"project/wbrutto", "project/lz", "project/qnetto", "project/qbrutto", "filter/v"})
        EXPECT_DOUBLE_EQ(key[0] == 'f' ? p->GetDouble(key, 1, 1) : p->GetDouble(key), 0.0) << key;
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/fa", 1, 1), area);
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wbrutto", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/qnetto", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/il", s, 1, s, s), 0.0);
        const double level = p->GetDouble("step/rmb", s);
        const double installed = p->GetDouble("compcomp/vol.total", s, 1, s, s);
        ASSERT_GT(level, 0.0);
        EXPECT_NEAR(p->GetDouble("step/rb.ges", s), level * installed / 1000.0, 1e-6 * level * installed);
        const double swollen = installed * (1.0 + p->GetDouble("compcomp/sr", s, 1, s, s) / 100.0);
        const double highest = std::max(installed, swollen) / area;
        EXPECT_NEAR(p->GetDouble("compartment/sh.max.total", s, 1, s), highest, 1e-9 * highest);
    }
    EXPECT_GT(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 0.0);
    for (const char* key : {"project/wnetto", "project/bv.serv", "cost/cost.npv", "cost/op.watercost",
                            "cost/system.watercost", "cost/perf.total"})
        EXPECT_TRUE(std::isfinite(p->GetDouble(key))) << key;
    const std::set<int> allowed = {0, 1, 2, 3, 4, 5, 17, 18, 21, 24, 30};
    const std::vector<long> words = p->GetMessagesBitFlags();
    for (std::size_t w = 0; w < words.size(); ++w)
        for (int b = 0; b < 32; ++b)
            if ((static_cast<unsigned long>(words[w]) >> b) & 1u)
            {
                EXPECT_TRUE(allowed.count(static_cast<int>(32 * w) + b)) << "hint " << 32 * w + b;
            }
    // The plant page lists the module's own messages of its group, and no text of its own.
    const std::vector<std::string> page = p->GetPageMessages(GROUP_PLANT_PARAMETER);
    EXPECT_TRUE(std::none_of(page.begin(), page.end(),
                             [](const std::string& t) { return t.find("No gross flow") != std::string::npos; }));

    p->Detail("project/qbrutto").SetValue(40.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), runTime, 1e-9 * runTime);
}

// A vessel is neither costed nor judged and raises no hint. A line rated before leaves costs, a
// judgement and hints in the project; rated as a vessel the project shows and stores none of
// them (else the pages and the report would give the line's as the vessel's), keeps the running
// time the user requires, and a save and reload keep it so.
TEST(VecMultistepRating, VesselRatedAfterALineShowsNoCostJudgementOrHint)
{
    static const char* const kCosts[] = {"cost/cost.oper.annual",   "cost/cost.npv",         "cost/cc.watercost",
                                         "cost/op.watercost",       "cost/system.watercost", "cost/cost.op.total",
                                         "cost/cost.system.total",  "cost/cc.cost.resin.total",
                                         "cost/op.cost.regen.total", "cost/op.cost.water.total"};
    static const char* const kJudged[] = {"cost/perf.eff.costop", "cost/perf.costop.incr", "cost/perf.netcap.decr",
                                          "cost/perf.total"};
    auto p = vectest::NewSampleCheck();
    // The line is seen to run for a few hours in service, far shorter than it is rated: its
    // performance is judged a critical decline.
    p->Detail("cost/perf.runtime").SetValue(4.0);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    for (const char* key : kCosts)
        ASSERT_GT(p->GetDouble(key), 0.0) << key;
    ASSERT_GT(p->GetDouble("cost/perf.total"), 0.0);
    ASSERT_EQ(p->GetLong("cost/perf.indicator"), 2L);
    ASSERT_FALSE(p->GetActiveMessages().empty());
    ASSERT_NE(p->GetLong("project/msg.flags.1"), 0L);

    vectest::InstallVessel(*p);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NE(p->GetMultistepDesign(), nullptr);
    ASSERT_GT(p->GetDouble("project/lz"), 0.0);
    ASSERT_GT(p->GetDouble("step/rb.ges", 1), 0.0);

    auto expectNothingOfTheLine = [&](iex::vec::VECProject& q)
    {
        for (const char* key : kCosts)
            EXPECT_EQ(q.GetDouble(key), 0.0) << key;
        for (const char* key : kJudged)
            EXPECT_EQ(q.GetDouble(key), 0.0) << key;
        EXPECT_EQ(q.GetLong("cost/perf.indicator"), 0L);
        EXPECT_EQ(q.GetLong("project/msg.flags.1"), 0L);
        EXPECT_EQ(q.GetLong("project/msg.flags.2"), 0L);
        EXPECT_TRUE(q.GetActiveMessages().empty());
        for (int g = GROUP_ANALYSIS; g <= GROUP_PLANT_OVERVIEW; ++g)
            EXPECT_TRUE(q.GetActiveMessagesFromGroup(static_cast<VECMessageGroups>(g)).empty()) << "group " << g;
        // The requirement is the user's: it stays for the next rating of a line.
        EXPECT_EQ(q.GetDouble("cost/perf.runtime"), 4.0);
    };
    expectNothingOfTheLine(*p);

    const double runTime = p->GetDouble("project/lz");
    ASSERT_TRUE(p->Save());
    iex::vec::VECProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VEC");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/lz"), runTime);
    expectNothingOfTheLine(reloaded);
    ASSERT_TRUE(reloaded.Save());
    expectNothingOfTheLine(reloaded);
    reloaded.CalculateDesign();
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/lz"), runTime);
    expectNothingOfTheLine(reloaded);
}

// A vessel whose diameter is derived from the flow is widened until its largest bed stands
// within the bed heights a diameter is chosen for; every chamber's beds, inert layer, freeboard
// and pressure loss are those of the widened vessel. (Bed heights left on the first, narrower
// area would not hold the installed resin: height x area would exceed its volume.)
TEST(VecMultistepRating, WidenedVesselCarriesItsBedsOnItsFinalArea)
{
    auto p = vectest::NewVessel();
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    for (int s = 1; s <= 3; ++s)
        p->Detail("compartment/h.cyl", s, 1, s).SetValue(30000.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double Q = p->GetDouble("project/qbrutto");
    const double area = p->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(area, 0.0);
    const double firstArea = Q / p->Setting("v.max.init", "-", "-", p->GetProcessC().utf8_string());
    const DetailData range = Settings::GetSetting(p->GetModuleType(), "sh.limit.d.calc", "-", "-", "-");
    ASSERT_TRUE(range.IsOk() && range.HasMinValue() && range.HasMaxValue());
    double largest = 0.0;
    for (int s = 1; s <= 3; ++s)
        largest = std::max(largest, p->GetDouble("compcomp/vol.max", s, 1, s, s));
    // On the area the flow alone gives, the largest bed would stand above the range.
    ASSERT_GT(largest / firstArea, range.GetMaxValue());
    EXPECT_GT(area, 1.5 * firstArea);
    double highest = 0.0;
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const double lower = p->GetDouble("compcomp/vol.min", s, 1, s, s) / area;
        const double upper = p->GetDouble("compcomp/vol.max", s, 1, s, s) / area;
        EXPECT_NEAR(p->GetDouble("compartment/sh.min.total", s, 1, s), lower, 1e-9 * upper);
        EXPECT_NEAR(p->GetDouble("compartment/sh.max.total", s, 1, s), upper, 1e-9 * upper);
        EXPECT_NEAR(p->GetDouble("compcomp/sh.max", s, 1, s, s), upper, 1e-9 * upper);
        const double freeboard = p->GetDouble("compartment/h.fb", s, 1, s);
        const double inert = p->GetDouble("compartment/vol.inert", s, 1, s) / area;
        EXPECT_NEAR(p->GetDouble("compartment/h.cyl", s, 1, s), upper + freeboard + inert, 1e-6 * upper);
        highest = std::max(highest, upper);
    }
    // Rounded up to a whole diameter step, the widened vessel holds its largest bed just within.
    EXPECT_LE(highest, range.GetMaxValue());
    EXPECT_GT(highest, range.GetMinValue());
    const double v = Q / area;
    EXPECT_NEAR(p->GetDouble("filter/v", 1, 1), v, 1e-9 * v);
}

// The vessels are installed: a rating never replaces an entered cylinder height with the one a
// new vessel would need; the freeboard is what the height leaves above the beds. A vessel whose
// height is not entered yet keeps none (and no freeboard), for the filter page to ask for.
TEST(VecRating, EnteredCylinderHeightsAreKeptAndGiveTheFreeboard)
{
    const Line line = Design(12.0);
    auto p = CheckOf(line);
    p->Detail("compartment/h.cyl", 1, 1, 1).SetValue(4000.0);
    p->CalculateDesign();
    const double bed = p->GetDouble("compartment/sh.inert", 1, 1, 1) + p->GetDouble("compartment/sh.max.total", 1, 1, 1);
    ASSERT_GT(bed, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", 1, 1, 1), 4000.0);
    EXPECT_NEAR(p->GetDouble("compartment/h.fb", 1, 1, 1), 4000.0 - bed, 1e-9);
    EXPECT_NEAR(p->GetDouble("compartment/h.fb.ratio", 1, 1, 1),
                (4000.0 - bed) / p->GetDouble("compartment/sh.max.total", 1, 1, 1) * 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", 1, 1), 4000.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", 2, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.fb", 2, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", 2, 1), 0.0);

    // A height too low for the bed is kept as well (the freeboard goes negative, the page says
    // so); the run time does not depend on the heights.
    const double runTime = p->GetDouble("project/lz");
    p->Detail("compartment/h.cyl", 1, 1, 1).SetValue(1000.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", 1, 1, 1), 1000.0);
    EXPECT_LT(p->GetDouble("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), runTime);
}

// Only a line backwashed in its filter ("GG", "GS") works out its backwash velocity: on either
// side, the one at which its resin, at the backwash temperature, expands into the freeboard its
// vessel leaves, over the safety factor. Any other keeps the velocity its regeneration sequence
// gives.
TEST(VecRating, OnlyALineBackwashedInItsFilterWorksOutItsBackwashVelocity)
{
    const Line line = Design(16.0);
    for (const auto& c : vetest::kBackwashProcesses)
    {
        SCOPED_TRACE(c.process);
        auto p = NewCheck();
        p->Detail("arrangement/cap.process.c").SetValue(wxString(c.process));
        p->Detail("arrangement/cap.process.a").SetValue(wxString(c.process));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 100.0, 0.0);
        p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(line.sac);
        p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(line.sba);
        ASSERT_NO_THROW(p->CalculateDesign());
        // Vessels with room above the beds, about as much again as each bed; the velocity handed
        // to the rating (0), resp. typed.
        for (int s = 1; s <= 2; ++s)
        {
            const double bed = p->GetDouble("compartment/sh.inert", s, 1, 1) +
                               p->GetDouble("compartment/sh.max.total", s, 1, 1);
            ASSERT_GT(bed, 0.0) << s;
            p->Detail("compartment/h.cyl", s, 1, 1).SetValue(std::round(1.9 * bed));
            p->Detail("stepcomp/v.bw", s, -1, -1, 1).SetValue(c.backwashed ? 0.0 : 7.0);
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_GT(p->GetDouble("project/lz"), 0.0);
        for (int s = 1; s <= 2; ++s)
            if (c.backwashed)
                vetest::ExpectBackwashFillsFreeboard(*p, s, 50.0);
            else
                EXPECT_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, 1), 7.0) << s;
    }
}

namespace
{

// A check of the line the demineralization module designs at 100 m3/h for 12 h with the given
// cation and anion configurations, both backwashed in their filters ("GG"), each resin installed
// with its designed volume; rated once.
std::unique_ptr<iex::vec::VECProject> RatedCheckOfDesignedLine(const char* cation, const char* anion, bool layeredCation,
                                                               bool layeredAnion, bool polisher = false)
{
    auto arrange = [&](iex::ve::VEBaseProject& p)
    {
        p.Detail("arrangement/type").SetValue(wxString("CAP"));
        p.Detail("arrangement/cap.use.polisher").SetValue(polisher);
        p.Detail("arrangement/cap.layered.bed.c").SetValue(layeredCation);
        p.Detail("arrangement/cap.layered.bed.a").SetValue(layeredAnion);
        p.Detail("arrangement/cap.config.c").SetValue(wxString(cation));
        p.Detail("arrangement/cap.config.a").SetValue(wxString(anion));
        p.Detail("arrangement/cap.process.c").SetValue(wxString("GG"));
        p.Detail("arrangement/cap.process.a").SetValue(wxString("GG"));
        p.AllocateArrangement(true, false);
    };
    auto design = vetest::NewProject();
    arrange(*design);
    vetest::EnterFeed(*design, 100.0, 12.0);
    design->CalculateDesign();
    auto p = NewCheck();
    arrange(*p);
    vetest::EnterFeed(*p, 100.0, 0.0);
    for (const iex::ve::Indices& x : p->GetIndices())
        for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                      std::tuple{x.filter2, x.compartment2, x.component2}})
            if (f >= 0 && k >= 0 && n >= 0)
                p->Detail("compcomp/vol.total", x.step, f, k, n)
                    .SetValue(design->GetDouble("compcomp/vol.total", x.step, f, k, n));
    p->CalculateDesign();
    return p;
}

// The vessel of a compartment made twice as tall as its inert layer and bed.
void DoubleTheRoomOfTheBed(iex::ve::VEBaseProject& p, int s, int f, int k)
{
    const double bed = p.GetDouble("compartment/sh.inert", s, f, k) + p.GetDouble("compartment/sh.max.total", s, f, k);
    ASSERT_GT(bed, 0.0);
    p.Detail("compartment/h.cyl", s, f, k).SetValue(std::round(2.0 * bed));
}

} // namespace

// Two resins layered in one installed bed are backwashed at the velocity at which the one that
// expands the most (at 1 m/h) expands by the freeboard's percentage of the bed; the other
// expands less, so the bed stays below the vessel's freeboard (solved for the freeboard height
// with both beds expanding, the velocity would be higher and the most expanding resin would rise
// above that percentage).
TEST(VecRating, LayeredBedIsBackwashedAtItsMostExpandingResinsShareOfTheFreeboard)
{
    struct Case
    {
        const char *what, *cation, *anion;
        int step;
    };
    const Case cases[] = {{"layered cation", "WAC/SAC", "SBA", 1}, {"layered anion", "SAC", "WBA/SBA", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<iex::vec::VECProject> p;
        ASSERT_NO_THROW(p = RatedCheckOfDesignedLine(c.cation, c.anion, c.step == 1, c.step == 2));
        const iex::ve::Indices x = p->GetIndices()[c.step - 1];
        ASSERT_EQ(x.filter1, x.filter2);
        ASSERT_EQ(x.compartment1, x.compartment2);
        const int s = x.step, f = x.filter2, k = x.compartment2;
        DoubleTheRoomOfTheBed(*p, s, f, k);
        p->Detail("stepcomp/v.bw", s, -1, -1, x.component1).SetValue(0.0);
        p->Detail("stepcomp/v.bw", s, -1, -1, x.component2).SetValue(0.0);
        ASSERT_NO_THROW(p->CalculateDesign());

        const double velocity = p->GetDouble("stepcomp/v.bw", s, -1, -1, 1);
        ASSERT_GT(velocity, 0.0);
        const double safety = p->Setting("bwfactor.safety");
        ASSERT_GT(safety, 0.0);
        const double ratio = p->GetDouble("compartment/h.fb.ratio", s, f, k);
        ASSERT_GT(ratio, 50.0);
        const Temperature T = MakeCelsius(p->GetDouble("step/bw.temp", s));
        std::vector<std::shared_ptr<BedExpansionI>> beds;
        // The side's weak and strong resins (none chosen: the catalogue's defaults).
        for (int position : {c.step == 1 ? 0 : 2, c.step == 1 ? 1 : 3})
        {
            beds.emplace_back(BedExpansionDesktopFactory::Create(p->GetResinNameOrDefault(position).utf8_string()));
            ASSERT_TRUE(beds.back() && beds.back()->IsValid());
        }
        const std::size_t most = beds[1]->GetExpansion(1.0, T) > beds[0]->GetExpansion(1.0, T) ? 1 : 0;
        EXPECT_NEAR(100.0 * beds[most]->GetExpansion(velocity * safety, T), ratio, 1e-3 * ratio);
        // The other resin expands less: the bed as a whole rises less than its freeboard.
        EXPECT_LT(beds[1 - most]->GetExpansion(velocity * safety, T), beds[most]->GetExpansion(velocity * safety, T));
    }
}

// The water a rated line works on after its steps is what leaves the anion line: the cation
// line's share of the monovalent cations (here of a weak resin ahead of the strong one, which
// takes up some of them) reaches it, the polisher's of its own cycle does not.
TEST(VecRating, LinesWaterAfterItsStepsIsTheAnionLinesNotThePolishers)
{
    std::unique_ptr<iex::vec::VECProject> p;
    ASSERT_NO_THROW(p = RatedCheckOfDesignedLine("WAC-SAC", "SBA", false, false, true));
    ASSERT_GT(p->GetDouble("project/lz"), 0.0);
    const iex::vec::VECDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    const VEDesign* line = design->GetLineDesign();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetStepCount(), 3u);
    const double anion = line->GetStep(2).GetLiquid().monoGsc;
    const double polisher = line->GetStep(3).GetLiquid().monoGsc;
    ASSERT_NE(anion, polisher);
    EXPECT_DOUBLE_EQ(line->GetLiquid().monoGsc, anion);
    EXPECT_DOUBLE_EQ(line->GetStep(2).GetLiquid().monoGsc, line->GetStep(1).GetLiquid().monoGsc);
}

// A weak and a strong resin in filters of their own are each backwashed at their own velocity,
// over their own filter's area: a velocity typed for the strong resin stays the strong resin's,
// the weak one's is worked out from its own bed's expansion. (Paired the other way round, the
// typed velocity would move to the weak resin and each backwash water would be worked out with
// the other filter's velocity.)
TEST(VecRating, EachFilterOfALineIsBackwashedAtItsOwnResinsVelocity)
{
    std::unique_ptr<iex::vec::VECProject> p;
    ASSERT_NO_THROW(p = RatedCheckOfDesignedLine("WAC-SAC", "SBA", false, false));
    const iex::ve::Indices x = p->GetIndices()[0];
    ASSERT_NE(x.filter1, x.filter2);
    const int s = x.step;
    for (const auto& [f, k] : {std::pair{x.filter1, x.compartment1}, std::pair{x.filter2, x.compartment2}})
        DoubleTheRoomOfTheBed(*p, s, f, k);
    p->Detail("stepcomp/v.bw", s, -1, -1, x.component1).SetValue(0.0);
    p->Detail("stepcomp/v.bw", s, -1, -1, x.component2).SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());

    const double weakArea = p->GetDouble("filter/fa", s, x.filter1), strongArea = p->GetDouble("filter/fa", s, x.filter2);
    ASSERT_GT(weakArea, 0.0);
    ASSERT_GT(strongArea, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", s, -1, -1, x.component2), 20.0);
    EXPECT_NEAR(p->GetDouble("stepcomp/q.bw", s, -1, -1, x.component2), 20.0 * strongArea, 1e-9 * strongArea);
    const double weak = p->GetDouble("stepcomp/v.bw", s, -1, -1, x.component1);
    ASSERT_GT(weak, 0.0);
    EXPECT_NE(weak, 20.0);
    EXPECT_NEAR(p->GetDouble("stepcomp/q.bw", s, -1, -1, x.component1), weak * weakArea, 1e-9 * weakArea);
    // By hand: the weak velocity, times the safety factor, expands the weak resin into its own
    // vessel's freeboard ratio.
    const auto bed = BedExpansionDesktopFactory::Create(p->GetResinNameOrDefault(0).utf8_string());
    ASSERT_TRUE(bed && bed->IsValid());
    const double ratio = p->GetDouble("compartment/h.fb.ratio", s, x.filter1, x.compartment1);
    const Temperature T = MakeCelsius(p->GetDouble("step/bw.temp", s));
    EXPECT_NEAR(100.0 * bed->GetExpansion(weak * p->Setting("bwfactor.safety"), T), ratio, 1e-3 * ratio);
}

// Heights of every compartment an arrangement has: weak and strong resins in two filters, both
// layered in one compartment, and a lift bed (two compartments in one filter, whose filter height
// is their sum).
TEST(VecRating, EveryCompartmentKeepsItsEnteredHeight)
{
    struct Case
    {
        const char *name, *cation, *anion, *processC, *processA;
    };
    const Case cases[] = {{"two filters", "WAC-SAC", "SBA", "GG", "GG"},
                          {"layered", "WAC/SAC", "SBA", "GG", "GG"},
                          {"lift bed", "SAC", "SBA", "LB", "GG"}};
    auto arrange = [](iex::ve::VEBaseProject& p, const Case& c)
    {
        p.Detail("arrangement/type").SetValue(wxString("CAP"));
        p.Detail("arrangement/cap.config.c").SetValue(wxString(c.cation));
        p.Detail("arrangement/cap.config.a").SetValue(wxString(c.anion));
        p.Detail("arrangement/cap.process.c").SetValue(wxString(c.processC));
        p.Detail("arrangement/cap.process.a").SetValue(wxString(c.processA));
        p.AllocateArrangement(true, false);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto design = vetest::NewProject();
        arrange(*design, c);
        vetest::EnterFeed(*design, 100.0, 12.0);
        design->CalculateDesign();
        auto p = NewCheck();
        arrange(*p, c);
        vetest::EnterFeed(*p, 100.0, 0.0);
        // The designed line installed, each compartment 300 mm taller than the design needs.
        std::map<std::tuple<int, int, int>, double> entered;
        for (const iex::ve::Indices& x : p->GetIndices())
            for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                          std::tuple{x.filter2, x.compartment2, x.component2}})
            {
                if (f < 0 || k < 0 || n < 0)
                    continue;
                p->Detail("compcomp/vol.total", x.step, f, k, n)
                    .SetValue(design->GetDouble("compcomp/vol.total", x.step, f, k, n));
                const double height = design->GetDouble("compartment/h.cyl", x.step, f, k) + 300.0;
                ASSERT_GT(height, 300.0);
                p->Detail("compartment/h.cyl", x.step, f, k).SetValue(height);
                entered[{x.step, f, k}] = height;
            }
        ASSERT_GE(entered.size(), 2u);
        p->CalculateDesign();
        ASSERT_GT(p->GetDouble("project/lz"), 0.0);
        std::map<std::pair<int, int>, double> filters;
        for (const auto& [where, height] : entered)
        {
            const auto& [s, f, k] = where;
            EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", s, f, k), height) << s << f << k;
            EXPECT_NEAR(p->GetDouble("compartment/h.fb", s, f, k),
                        height - p->GetDouble("compartment/sh.inert", s, f, k) -
                            p->GetDouble("compartment/sh.max.total", s, f, k),
                        1e-9);
            filters[{s, f}] += height;
        }
        for (const auto& [where, height] : filters)
            EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", where.first, where.second), height);
    }
}

namespace
{

// A new check shows the catalogue's safety factors and end points before it is first rated (they
// were 0, flagged out of range, until then), again after its arrangement changes; an entered
// value is kept, and rating the installed line takes what is shown.
TEST(VecRating, NewCheckShowsTheDefaultSafetyFactorsAndEndPoints)
{
    auto p = vectest::NewCheck();
    auto expectDefaults = [&p]
    {
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), p->Setting("sf.init.c", "-", "-", p->GetProcess(1)));
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 2, 1, 1, 1), p->Setting("sf.init.a", "-", "-", p->GetProcess(2)));
        for (int s = 1; s <= 2; ++s)
        {
            SCOPED_TRACE(s);
            const double conductivity = p->Setting("wqlf.limit", "-", "-", p->GetProcess(s));
            ASSERT_GT(conductivity, 0.0);
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", s), conductivity);
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", s), 1.0 / conductivity);
            EXPECT_GT(p->GetDouble("step/wqsio2", s), 0.0);
            EXPECT_GT(p->GetDouble("step/wqws.info", s), 0.0);
            EXPECT_GT(p->GetDouble("step/wqsio2.info", s), 0.0);
        }
    };
    expectDefaults();
    p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(1.3);
    p->Detail("step/wqlf", 1).SetValue(2.0);
    p->AllocateArrangement(false, false);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), 1.3);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", 1), 2.0);
    // A new arrangement starts from the defaults again.
    p->AllocateArrangement(true, false);
    expectDefaults();
}

// Rating the sample check gives the same figures whether its entries start from the defaults
// or from 0 (the calculation's own defaults are those values).
TEST(VecRating, DefaultEntriesRateAsTheCalculationsOwnDefaults)
{
    auto filled = vectest::NewSampleCheck();
    auto blank = vectest::NewSampleCheck();
    for (int s = 1; s <= 2; ++s)
    {
        for (const char* key : {"step/wqlf", "step/wqws", "step/wqsio2", "step/wqlf.info", "step/wqws.info",
                                "step/wqsio2.info"})
            blank->Detail(key, s).SetValue(0.0);
        blank->Detail("compcomp/sf", s, 1, 1, 1).SetValue(0.0);
    }
    filled->CalculateDesign();
    blank->CalculateDesign();
    EXPECT_DOUBLE_EQ(filled->GetDouble("project/lz"), blank->GetDouble("project/lz"));
    EXPECT_DOUBLE_EQ(filled->GetDouble("project/wbrutto"), blank->GetDouble("project/wbrutto"));
    for (int s = 1; s <= 2; ++s)
        EXPECT_DOUBLE_EQ(filled->GetDouble("compcomp/sf", s, 1, 1, 1), blank->GetDouble("compcomp/sf", s, 1, 1, 1));
}

} // namespace

// The chambers of a multistep vessel take their regenerant in the form the user gives it: an
// amount per regeneration doses each chamber's installed resin at amount / volume, and that
// level gives the same vessel as the level entered directly.
TEST(VecMultistepRating, ChamberRegenerantGivenAsAmountDosesTheInstalledResin)
{
    const Vessel vessel = DesignVessel(12.0);
    auto byLevel = CheckOfVessel(vessel);
    byLevel->CalculateDesign();
    ASSERT_GT(byLevel->GetDouble("project/lz"), 0.0);
    const double levelRunTime = byLevel->GetDouble("project/lz");

    auto byAmount = CheckOfVessel(vessel);
    byAmount->Detail("arrangement/rm.specification").SetValue(wxString("amount"));
    // Twice the amount the level-rated vessel used in every chamber.
    double amounts[3] = {};
    for (int s = 1; s <= 3; ++s)
    {
        amounts[s - 1] = 2.0 * byLevel->GetDouble("step/rb.ges", s);
        ASSERT_GT(amounts[s - 1], 0.0) << s;
        byAmount->Detail("step/rb.ges", s).SetValue(amounts[s - 1]);
    }
    byAmount->CalculateDesign();
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        // kg x 1000 over litres: g per litre of the chamber's resin.
        EXPECT_NEAR(byAmount->GetDouble("step/rmb", s), amounts[s - 1] * 1000.0 / vessel.chambers[s - 1], 1e-9);
        EXPECT_NEAR(byAmount->GetDouble("step/rmb", s), 2.0 * byLevel->GetDouble("step/rmb", s), 1e-9);
        EXPECT_NEAR(byAmount->GetDouble("step/rb.ges", s), amounts[s - 1], 1e-6 * amounts[s - 1]);
        EXPECT_GT(byAmount->GetDouble("step/vol.d", s), 0.0);
    }
    EXPECT_GT(byAmount->GetDouble("project/lz"), levelRunTime);

    // A negative amount is refused with a reason.
    auto bad = CheckOfVessel(vessel);
    bad->Detail("arrangement/rm.specification").SetValue(wxString("amount"));
    bad->Detail("step/rb.ges", 2).SetValue(-1.0);
    EXPECT_THROW(bad->CalculateDesign(), std::exception);
}

// The three forms of the regenerant in the chambers of a multistep vessel holding 6 000 l of
// cation, 10 000 l of anion and 1 000 l of polishing resin (30 % hydrochloric acid of 1.148251 kg/l
// in the cation and polishing chambers, 50 % caustic soda of 1.52655 kg/l in the anion chamber):
// each chamber is dosed on its own installed resin.
TEST(VecMultistepRating, RegenerantFormsDoseEachChamberByHand)
{
    struct Chamber
    {
        double entry, level, total, solution;
    };
    struct Case
    {
        const char* form;
        const char* key;
        Chamber chambers[3];
    } const cases[] = {
        // 80 g/l: 480 kg in 1 393.4235 l; 60 g/l: 600 kg in 786.0863 l; 80 g/l: 80 kg in 232.2373 l.
        {"specific", "step/rmb", {{80.0, 80.0, 480.0, 1393.4235}, {60.0, 60.0, 600.0, 786.0863}, {80.0, 80.0, 80.0, 232.2373}}},
        // 1 000 l of acid: 344.4753 kg; 1 000 l of lye: 763.275 kg; 100 l of acid: 34.44753 kg.
        {"volume", "step/vol.d",
         {{1000.0, 57.41255, 344.4753, 1000.0}, {1000.0, 76.3275, 763.275, 1000.0}, {100.0, 34.44753, 34.44753, 100.0}}},
        {"amount", "step/rb.ges", {{480.0, 80.0, 480.0, 1393.4235}, {600.0, 60.0, 600.0, 786.0863}, {80.0, 80.0, 80.0, 232.2373}}},
    };
    const double installed[3] = {6000.0, 10000.0, 1000.0};
    const double concentration[3] = {30.0, 50.0, 30.0};
    double runTimeAt80 = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        auto p = NewCheck();
        MakeMultistep(*p);
        vetest::EnterFeed(*p, 40.0, 0.0);
        p->Detail("arrangement/rm.specification").SetValue(wxString(c.form));
        for (int s = 1; s <= 3; ++s)
        {
            p->Detail("compcomp/vol.total", s, 1, s, s).SetValue(installed[s - 1]);
            p->Detail("step/konz.d", s).SetValue(concentration[s - 1]);
            // Entered as the resins page enters it: no longer a default still to be taken.
            p->Detail(c.key, s).SetValue(c.chambers[s - 1].entry);
            p->Detail(c.key, s).SetNeedsInit(false);
        }
        p->CalculateDesign();
        for (int s = 1; s <= 3; ++s)
        {
            SCOPED_TRACE(s);
            const Chamber& e = c.chambers[s - 1];
            EXPECT_NEAR(p->GetDouble("step/rmb", s), e.level, 1e-4);
            EXPECT_NEAR(p->GetDouble("step/rb.ges", s), e.total, 1e-3);
            EXPECT_NEAR(p->GetDouble("step/vol.d", s), e.solution, 1e-3);
        }
        if (runTimeAt80 == 0.0)
        {
            runTimeAt80 = p->GetDouble("project/lz");
        }
        else if (c.chambers[0].level == 80.0)
        {
            EXPECT_NEAR(p->GetDouble("project/lz"), runTimeAt80, 1e-9 * runTimeAt80);
        }
    }
}

// A rating of the vessel writes the forms of each chamber's regenerant that follow from the one
// given, not the one given: a level left at 0 doses the catalogue's level and stays 0 (the next
// regenerant chosen sets its own); a chamber without a resin name is rated with the default resin
// and named by it.
TEST(VecMultistepRating, GivenRegenerantLevelAndBlankResinStayAsEntered)
{
    auto p = CheckOfVessel(DesignVessel(12.0));
    p->Detail("arrangement/rm.specification").SetValue(wxString("specific"));
    p->Detail("step/rmb", 2).SetValue(0.0);
    p->Detail("step/vol.d", 2).SetValue(0.0);
    p->Detail("compcomp/resin.name", 3, 1, 3, 3).SetValue(wxString(""));
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NE(p->GetMultistepDesign(), nullptr);
    const auto& steps = p->GetMultistepDesign()->GetSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 2), 0.0);
    const double level = steps[1].result->specificRegenerantAmount;
    ASSERT_GT(level, 0.0);
    const double installed = p->GetDouble("compcomp/vol.total", 2, 1, 2, 2);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 2), level * installed / 1000.0, 1e-6 * level * installed);
    // The solution volume follows from the level dosed.
    EXPECT_NEAR(p->GetDouble("step/vol.d", 2), steps[1].config.regenerantVolume, 1e-9);
    EXPECT_GT(p->GetDouble("step/vol.d", 2), 0.0);
    EXPECT_FALSE(p->GetText("compcomp/resin.name", 3, 1, 3, 3).Trim().IsEmpty());
    EXPECT_GT(p->GetDouble("compcomp/nk", 3, 1, 3, 3), 0.0);
}

// The plant and filter pages and the report show a bed's stored resin name: a rating of a line or
// of a multistep vessel whose beds name no resin (empty or spaces only) names each bed by the
// resin it was rated with, the one a design of the same line names it by, as a single bed is
// named; a chosen resin is kept.
TEST(VecRating, BedsLeftWithoutAResinAreNamedByTheResinRated)
{
    struct Position
    {
        int s, f, c, k;
    };
    struct Case
    {
        const char* what;
        bool multistep;
        std::vector<Position> beds;
    };
    const std::vector<Case> cases = {
        {"line", false, {{1, 1, 1, 1}, {2, 1, 1, 1}}},
        {"vessel", true, {{1, 1, 1, 1}, {2, 1, 2, 2}, {3, 1, 3, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double flow = c.multistep ? 40.0 : 100.0;
        auto ve = vetest::NewProject();
        if (c.multistep)
            MakeMultistep(*ve);
        vetest::EnterFeed(*ve, flow, 12.0);
        ve->CalculateDesign();
        for (const char* blank : {"", "  "})
        {
            SCOPED_TRACE(std::string("blank '") + blank + "'");
            auto p = NewCheck();
            if (c.multistep)
                MakeMultistep(*p);
            vetest::EnterFeed(*p, flow, 0.0);
            for (const Position& b : c.beds)
            {
                p->Detail("compcomp/vol.total", b.s, b.f, b.c, b.k)
                    .SetValue(ve->GetDouble("compcomp/vol.total", b.s, b.f, b.c, b.k));
                p->Detail("compcomp/resin.name", b.s, b.f, b.c, b.k).SetValue(wxString(blank));
            }
            ASSERT_NO_THROW(p->CalculateDesign());
            for (const Position& b : c.beds)
            {
                SCOPED_TRACE(b.s);
                const wxString designed = ve->GetText("compcomp/resin.name", b.s, b.f, b.c, b.k);
                ASSERT_FALSE(designed.empty());
                EXPECT_EQ(p->GetText("compcomp/resin.name", b.s, b.f, b.c, b.k), designed);
            }
            // Rated again with the names now stored, the line keeps them and rates the same.
            const double runTime = p->GetDouble("project/lz");
            ASSERT_NO_THROW(p->CalculateDesign());
            EXPECT_NEAR(p->GetDouble("project/lz"), runTime, 1e-9 * runTime);
            for (const Position& b : c.beds)
                EXPECT_EQ(p->GetText("compcomp/resin.name", b.s, b.f, b.c, b.k),
                          ve->GetText("compcomp/resin.name", b.s, b.f, b.c, b.k));
        }
    }
}

// A rating that fails after the line was read (here: the anion vessel holds no resin) leaves the
// entries that still wait for their defaults waiting: the next rating takes the same defaults as
// a rating of the complete line straight away (an injection velocity marked for its default
// takes the default, not the stale value the detail holds).
TEST(VecRating, FailedRatingKeepsTheDefaultsForTheNext)
{
    auto waiting = [](iex::vec::VECProject& p)
    {
        p.Detail("stepcomp/v.in1", 1, -1, -1, 1).SetValue(99.0);
        p.Detail("stepcomp/v.in1", 1, -1, -1, 1).SetNeedsInit(true);
    };
    auto fresh = vectest::NewSampleCheck();
    waiting(*fresh);
    fresh->CalculateDesign();
    const double velocity = fresh->GetDouble("stepcomp/v.in1", 1, -1, -1, 1);
    ASSERT_GT(velocity, 0.0);
    ASSERT_LT(velocity, 99.0);

    auto p = vectest::NewSampleCheck();
    waiting(*p);
    const double anion = p->GetDouble("compcomp/vol.total", 2, 1, 1, 1);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(0.0);
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
    EXPECT_TRUE(p->Detail("stepcomp/v.in1", 1, -1, -1, 1).NeedsInit());

    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(anion);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.in1", 1, -1, -1, 1), velocity);
    EXPECT_NEAR(p->GetDouble("project/lz"), fresh->GetDouble("project/lz"), 1e-9 * fresh->GetDouble("project/lz"));
    EXPECT_NEAR(p->GetDouble("project/wnetto"), fresh->GetDouble("project/wnetto"),
                1e-9 * fresh->GetDouble("project/wnetto"));
}

// A line without flow treats no water: the rating completes with no water per cycle, no run time
// and no net flow, every figure a number; the resins are still dosed as installed (level x
// installed volume); the hints are those of the water and the arrangement, and the plant page
// says why the figures are 0. Given a flow again, the line rates as before.
TEST(VecRating, LineWithoutFlowRatesToNoWater)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const double runTime = p->GetDouble("project/lz");
    ASSERT_GT(runTime, 0.0);
    const double flow = p->GetDouble("project/qbrutto");
    p->Detail("project/qbrutto").SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    for (const char* key : {"project/wbrutto", "project/lz", "project/qnetto", "project/qbrutto"})
        EXPECT_DOUBLE_EQ(p->GetDouble(key), 0.0) << key;
    for (int s = 1; s <= 2; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wbrutto", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/v", s, 1), 0.0);
        // Each resin is dosed at its level on the installed volume, as in service.
        const double level = p->GetDouble("step/rmb", s);
        const double installed = p->GetDouble("compcomp/vol.total", s, 1, 1, 1);
        ASSERT_GT(level, 0.0);
        EXPECT_NEAR(p->GetDouble("step/rb.ges", s), level * installed / 1000.0, 1e-6 * level * installed);
        EXPECT_GT(p->GetDouble("compartment/sh.max.total", s, 1, 1), 0.0);
    }
    // No quotient of the figures divides by the missing flow or water.
    const iex::vec::VECDesignFinalResult r = p->GetDesign()->GetFinalResult();
    for (double v : {r.netThroughput, r.netFlow, r.serviceBedVolumes, r.wasteBedVolumes, r.costResult.capitalPerUnit,
                     r.costResult.operatingPerUnit, r.costResult.totalPerUnit, r.costResult.annualOperatingCost,
                     r.costResult.netPresentValue, r.performance.totalPerformance})
        EXPECT_TRUE(std::isfinite(v));
    for (const auto& step : r.stepResults)
        for (double v : {step->regenerationRatio, step->runTime, step->netFlow, step->silicaSpec, step->rmbSilicaSpec})
            EXPECT_TRUE(std::isfinite(v));
    const std::vector<std::string> hints = p->GetActiveMessagesFromGroup(GROUP_PLANT_PARAMETER);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(GROUP_REGENERATION_SEQUENCE), std::vector<std::string>{});
    ASSERT_FALSE(hints.empty());
    // The plant page lists the module's own messages of its group, and no text of its own.
    const std::vector<std::string> page = p->GetPageMessages(GROUP_PLANT_PARAMETER);
    EXPECT_TRUE(std::none_of(page.begin(), page.end(),
                             [](const std::string& t) { return t.find("No gross flow") != std::string::npos; }));

    p->Detail("project/qbrutto").SetValue(flow);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), runTime, 1e-9 * runTime);
    const std::vector<std::string> rated = p->GetPageMessages(GROUP_PLANT_PARAMETER);
    EXPECT_TRUE(std::none_of(rated.begin(), rated.end(),
                             [](const std::string& t) { return t.find("No gross flow") != std::string::npos; }));
}
