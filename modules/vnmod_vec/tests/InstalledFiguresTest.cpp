// Every figure of an installed resin belongs to the volume in the vessel: a resin that does not
// end the cycle is regenerated, costed, bedded and backwashed as installed; a line the
// demineralization module designs rates back to its design; a small weak resin ahead of a strong
// one passes its overrun on to the strong resin.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECDesign.h>
#include <vnveccalc/VECSteps.h>
#include <vneengine/Design.h>
#include <vncore/Evaluable.h>
#include <vncore/IonTable.h>
#include <vncore/OperatingCapacity.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace
{

using vectest::NewCheck;
using vectest::NewSampleCheck;

// The sample line with round installed volumes and resin prices: 4 000 l of cation resin at
// 3 per litre, 10 000 l of anion resin at 5 per litre; regenerated at 80 g/l HCl and 60 g/l NaOH.
std::unique_ptr<iex::vec::VECProject> SampleWith(double cationVolume)
{
    auto p = NewSampleCheck();
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(cationVolume);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(10000.0);
    p->Detail("cost/cc.cost.resin1").SetValue(3.0);
    p->Detail("cost/cc.cost.resin2").SetValue(5.0);
    p->Detail("step/rmb", 1).SetValue(80.0);
    p->Detail("step/rmb", 2).SetValue(60.0);
    p->CalculateDesign();
    return p;
}

} // namespace

TEST(VecInstalledFigures, DoublingTheResinThatDoesNotEndTheCycleDoublesItsRegenerantAndCost)
{
    auto single = SampleWith(4000.0);
    auto twice = SampleWith(8000.0);
    for (auto* p : {single.get(), twice.get()})
    {
        // The anion line's cycle is the shorter and ends the line's, which its resin just lasts;
        // the cation resin takes up the ions of that cycle only.
        ASSERT_NE(p->GetDesign(), nullptr);
        const double line = p->GetDouble("project/wbrutto");
        EXPECT_NEAR(p->GetDouble("compcomp/il", 2, 1, 1, 1) / p->GetDouble("compcomp/ik", 2, 1, 1, 1), 1.0, 1e-9);
        const double own = p->GetDesign()->GetCheckStep(0).GetGrossThroughput();
        EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1) / p->GetDouble("compcomp/ik", 1, 1, 1, 1), line / own,
                    1e-9);
        EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1), p->GetDouble("compcomp/ia", 1, 1, 1, 1) * line,
                    1e-9 * p->GetDouble("compcomp/il", 1, 1, 1, 1));
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/overrun", 1, 1, 1, 1), 0.0);
        EXPECT_NEAR(p->GetDesign()->GetCheckStep(1).GetGrossThroughput(), line, 1e-9 * line);
        EXPECT_GT(p->GetDesign()->GetCheckStep(0).GetGrossThroughput(), line);
    }
    // The run is the anion resin's: the cation volume does not change it.
    EXPECT_NEAR(twice->GetDouble("project/lz"), single->GetDouble("project/lz"), 1e-9);
    // The same ions meet twice the regenerant: the ratio doubles with the cation bed, its load
    // stays the line cycle's.
    EXPECT_NEAR(twice->GetDouble("compcomp/il", 1, 1, 1, 1), single->GetDouble("compcomp/il", 1, 1, 1, 1),
                1e-9 * single->GetDouble("compcomp/il", 1, 1, 1, 1));
    EXPECT_NEAR(twice->GetDouble("step/rb.th", 1), 2.0 * single->GetDouble("step/rb.th", 1),
                1e-6 * single->GetDouble("step/rb.th", 1));

    struct Row
    {
        const char* what;
        double single, twice; // figures of the cation resin
    };
    const Row rows[] = {
        // 80 g/l on 4 000 l and on 8 000 l.
        {"regenerant per regeneration", 320.0, 640.0},
        // 4 000 l x 3 + 10 000 l x 5, then 8 000 l x 3 + 10 000 l x 5.
        {"resin cost", 62000.0, 74000.0},
        {"installed volume", 4000.0, 8000.0},
    };
    const double got[][2] = {
        {single->GetDouble("step/rb.ges", 1), twice->GetDouble("step/rb.ges", 1)},
        {single->GetDouble("cost/cc.cost.resin.total"), twice->GetDouble("cost/cc.cost.resin.total")},
        {single->GetDouble("compcomp/vol.total", 1, 1, 1, 1), twice->GetDouble("compcomp/vol.total", 1, 1, 1, 1)},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].what);
        EXPECT_NEAR(got[i][0], rows[i].single, 1e-6 * rows[i].single);
        EXPECT_NEAR(got[i][1], rows[i].twice, 1e-6 * rows[i].twice);
    }
    // The ion capacity is the installed volume's.
    EXPECT_NEAR(twice->GetDouble("compcomp/ik", 1, 1, 1, 1),
                twice->GetDouble("compcomp/nk", 1, 1, 1, 1) * 8000.0, 1e-6 * 8000.0);
    // The anion figures stay as they were.
    EXPECT_DOUBLE_EQ(twice->GetDouble("step/rb.ges", 2), 600.0); // 60 g/l on 10 000 l
    EXPECT_DOUBLE_EQ(single->GetDouble("step/rb.ges", 2), 600.0);

    // The same vessel: the bed stands higher by the added volume over the cross-section. The
    // cation resin swells by 7 % between its forms, so its highest bed is 1.07 x 4 000 l higher.
    const double area = single->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(area, 0.0);
    EXPECT_DOUBLE_EQ(twice->GetDouble("filter/fa", 1, 1), area);
    EXPECT_DOUBLE_EQ(single->GetDouble("compcomp/sr", 1, 1, 1, 1), 7.0);
    EXPECT_NEAR(twice->GetDouble("compcomp/sh.max", 1, 1, 1, 1) - single->GetDouble("compcomp/sh.max", 1, 1, 1, 1),
                1.07 * 4000.0 / area, 1e-6);
    EXPECT_NEAR(twice->GetDouble("compartment/sh.max.total", 1, 1, 1) -
                    single->GetDouble("compartment/sh.max.total", 1, 1, 1),
                1.07 * 4000.0 / area, 1e-6);
    EXPECT_NEAR(twice->GetDouble("compcomp/sh.deliver", 1, 1, 1, 1), 8000.0 / area, 1e-6);
    // A deeper bed loses more pressure; the vessel's loss is the bed's and the inert layer's.
    EXPECT_GT(twice->GetDouble("compartment/dpmax", 1, 1, 1), single->GetDouble("compartment/dpmax", 1, 1, 1));
    for (auto* p : {single.get(), twice.get()})
        EXPECT_NEAR(p->GetDouble("filter/dpmax", 1, 1), p->GetDouble("compartment/dpmax", 1, 1, 1), 1e-9);
    // The 5 200 mm vessel the design sized for the sample's 3 900 l has no room for 8 000 l: the
    // freeboard the rating reports is what the entered height leaves, below zero.
    EXPECT_DOUBLE_EQ(twice->GetDouble("compartment/h.cyl", 1, 1, 1), 5200.0);
    EXPECT_NEAR(twice->GetDouble("compartment/h.fb", 1, 1, 1),
                5200.0 - twice->GetDouble("compartment/sh.inert", 1, 1, 1) -
                    twice->GetDouble("compartment/sh.max.total", 1, 1, 1),
                1e-6);
    EXPECT_LT(twice->GetDouble("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_GT(single->GetDouble("compartment/h.fb", 1, 1, 1), 0.0);
    // The hints judge the beds shown: the deep bed is reported, the other is not.
    const std::string deep = "Dimensioning: The maximum permitted bed depth of $(sh.limit,max) is exceeded in a filter.";
    auto has = [](const std::vector<std::string>& texts, const std::string& text)
    { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    EXPECT_TRUE(has(twice->GetActiveMessages(), deep));
    EXPECT_FALSE(has(single->GetActiveMessages(), deep));
}

namespace
{

// The installed resins of a designed line, by step, filter, compartment and component.
using Volumes = std::map<std::tuple<int, int, int, int>, double>;

Volumes InstalledVolumes(const iex::ve::VEBaseProject& design)
{
    Volumes v;
    for (int s = 1; s <= 3; ++s)
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= 2; ++c)
                for (int k = 1; k <= 2; ++k)
                    try
                    {
                        if (const DetailData* d = design.FindDetail("compcomp/vol.total", s, f, c, k);
                            d && d->GetDoubleValue() > 0.0)
                            v[{s, f, c, k}] = d->GetDoubleValue();
                    }
                    catch (const std::out_of_range&) // the arrangement has no such position
                    {
                    }
    return v;
}

// A check of the line the design describes: its arrangement, vessels, resins, regeneration
// levels and prices, on the same water and flow.
std::unique_ptr<iex::vec::VECProject> CheckOfDesign(iex::ve::VEBaseProject& design, double flow)
{
    auto p = NewCheck();
    // A new check starts with the design's default arrangement and regeneration entries; another
    // arrangement is set up anew with the check's entry defaults.
    bool same = true;
    for (const char* key : {"arrangement/type", "arrangement/cap.config.c", "arrangement/cap.config.a",
                            "arrangement/cap.process.c", "arrangement/cap.process.a", "arrangement/cap.config.p"})
    {
        same = same && p->GetText(key) == design.GetText(key);
        p->Detail(key).SetValue(design.GetText(key));
    }
    for (const char* key : {"arrangement/cap.use.decarbonater", "arrangement/cap.after.wba",
                            "arrangement/cap.use.polisher"})
    {
        same = same && p->GetBool(key) == design.GetBool(key);
        p->Detail(key).SetValue(design.GetBool(key));
    }
    if (!same)
        p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, flow, 0.0);
    p->Detail("project/calculate.diameter").SetValue(false);
    for (const auto& [where, volume] : InstalledVolumes(design))
    {
        const auto& [s, f, c, k] = where;
        p->Detail("compcomp/vol.total", s, f, c, k).SetValue(volume);
        for (const char* key : {"filter/d", "filter/ds", "filter/ds.gum"})
            p->Detail(key, s, f).SetValue(design.GetDouble(key, s, f));
        // The vessel as built, with the inert layer the design gave it.
        for (const char* key : {"compartment/h.cyl", "compartment/sh.inert"})
            p->Detail(key, s, f, c).SetValue(design.GetDouble(key, s, f, c));
    }
    for (int s = 1; s <= 2; ++s)
        p->Detail("step/rmb", s).SetValue(design.GetDouble("step/rmb", s));
    for (const char* key : {"cost/cc.cost.resin1", "cost/cc.cost.resin2"})
        p->Detail(key).SetValue(design.GetDouble(key));
    return p;
}

} // namespace

TEST(VecInstalledFigures, CheckOfADesignedLineReproducesTheDesign)
{
    auto design = vetest::NewProject();
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->Detail("cost/cc.cost.resin1").SetValue(3.0);
    design->Detail("cost/cc.cost.resin2").SetValue(5.0);
    design->CalculateDesign();
    ASSERT_DOUBLE_EQ(design->GetDouble("project/lz"), 16.0);

    auto p = CheckOfDesign(*design, 50.0);
    p->CalculateDesign();
    // The design rounds its resin up to whole steps: the installed line runs a little longer
    // (less than 1 %), never shorter.
    const double t = p->GetDouble("project/lz");
    EXPECT_GE(t, 16.0 * (1.0 - 1e-9));
    EXPECT_LE(t, 16.0 * 1.01);
    // Regenerant and own water follow from the installed resin and vessels alone: the same.
    for (int s = 1; s <= 2; ++s)
    {
        SCOPED_TRACE(s);
        for (const char* key : {"step/rb.ges", "step/rmb", "step/vol.serv", "step/vol.waste"})
            EXPECT_NEAR(p->GetDouble(key, s), design->GetDouble(key, s), 1e-9 * (1.0 + design->GetDouble(key, s)))
                << key;
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/fa", s, 1), design->GetDouble("filter/fa", s, 1));
        EXPECT_NEAR(p->GetDouble("compartment/sh.max.total", s, 1, 1),
                    design->GetDouble("compartment/sh.max.total", s, 1, 1), 1e-9);
        EXPECT_NEAR(p->GetDouble("compartment/dpmax", s, 1, 1), design->GetDouble("compartment/dpmax", s, 1, 1),
                    1e-9);
    }
    EXPECT_NEAR(p->GetDouble("project/vol.serv"), design->GetDouble("project/vol.serv"), 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("cost/cc.cost.resin.total"), design->GetDouble("cost/cc.cost.resin.total"));
    // The gross water per cycle follows the run time; costs per cycle the same within rounding.
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), 50.0 * t, 1e-6);
    for (const char* key : {"project/wnetto", "cost/op.cost.regen.total", "cost/op.cost.water.total", "cost/cost.npv"})
        EXPECT_NEAR(p->GetDouble(key), design->GetDouble(key), 0.01 * std::fabs(design->GetDouble(key))) << key;
}

TEST(VecInstalledFigures, SmallWeakResinPassesItsOverrunOnToTheStrongResin)
{
    // A weak and a strong acid cation line with a weak and a strong base anion line, designed
    // for the well water at 100 m3/h and 12 h; installed with half the weak acid resin.
    auto design = vetest::NewProject();
    vetest::SetUpSampleLine(*design);
    design->CalculateDesign();
    auto p = CheckOfDesign(*design, 100.0);
    const Volumes volumes = InstalledVolumes(*design);
    ASSERT_GE(volumes.size(), 4u);
    const auto weak = volumes.begin()->first; // the first cation position holds the weak resin
    ASSERT_EQ(std::get<0>(weak), 1);
    const auto& [s, f, c, k] = weak;
    p->Detail("compcomp/vol.total", s, f, c, k).SetValue(volumes.at(weak) / 2.0);
    p->CalculateDesign();
    ASSERT_EQ(p->GetText("compcomp/resin.type", s, f, c, k), "WAC");

    // The strong resin behind it ends the cycle.
    std::tuple<int, int, int, int> strong{};
    for (const auto& [where, v] : volumes)
        if (std::get<0>(where) == 1 && where != weak)
            strong = where;
    const auto& [s2, f2, c2, k2] = strong;
    const double Q = 100.0;
    const double t = p->GetDouble("project/lz");
    const double ikWeak = p->GetDouble("compcomp/ik", s, f, c, k);
    const double ikStrong = p->GetDouble("compcomp/ik", s2, f2, c2, k2);
    const double iaWeak = p->GetDouble("compcomp/ia", s, f, c, k);
    // The weak resin alone would be exhausted after ik / (ia x Q): the line runs on beyond it,
    // the weak resin overrunning its capacity and the strong resin taking up the rest.
    EXPECT_GT(t, 1.05 * ikWeak / (iaWeak * Q));
    EXPECT_GT(p->GetDouble("compcomp/overrun", s, f, c, k), 0.0);
    // Over the cycle the weak resin holds its capacity and passes the rest of its share on: the
    // strong resin carries the cation sum less what the weak resin held.
    const double W = p->GetDouble("project/wbrutto");
    // The well water balanced with sodium carries as many cations as anions: 2.200 chloride,
    // 0.999 sulphate, 2.294 hydrogen carbonate and 0.097 nitrate, 5.591 meq/l.
    const double cations = 5.591;
    EXPECT_NEAR(p->GetDouble("compcomp/il", s, f, c, k), iaWeak * W, 1e-6 * iaWeak * W);
    EXPECT_NEAR(p->GetDouble("compcomp/overrun", s, f, c, k),
                (p->GetDouble("compcomp/il", s, f, c, k) / ikWeak - 1.0) * 100.0, 1e-6);
    EXPECT_NEAR(p->GetDouble("compcomp/ia", s2, f2, c2, k2) + ikWeak / W, cations, 1e-3);
    EXPECT_NEAR(p->GetDouble("compcomp/il", s2, f2, c2, k2), p->GetDouble("compcomp/ia", s2, f2, c2, k2) * W,
                1e-6 * cations * W);
    // The strong resin just lasts the cation line's cycle, which ends the line's.
    EXPECT_NEAR(p->GetDouble("compcomp/il", s2, f2, c2, k2) / ikStrong, 1.0, 1e-6);
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_NEAR(p->GetDesign()->GetCheckStep(0).GetGrossThroughput(), W, 1e-9 * W);
    EXPECT_GE(p->GetDesign()->GetCheckStep(1).GetGrossThroughput(), W);
    // A small weak resin raises no note about the pair's volume ratio.
    EXPECT_FALSE(p->GetDisplaySfFactorInfo());
    // The strong resin's result carries the weak resin's overrun; each result the water its
    // regenerant matches: level x installed volume over (ion load x 1000 x molar mass of HCl,
    // 0.03646 g/meq).
    ASSERT_NE(p->GetDesign(), nullptr);
    const auto results = p->GetDesign()->GetStep(1).GetComponentResults();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_NEAR(results.back()->weakOverrun, p->GetDouble("compcomp/overrun", s, f, c, k), 1e-9);
    EXPECT_GT(results.back()->weakOverrun, 0.0);
    EXPECT_DOUBLE_EQ(results.front()->weakOverrun, 0.0);
    for (const auto& [r, where] : {std::pair{results.front(), weak}, std::pair{results.back(), strong}})
    {
        const auto& [rs, rf, rc, rk] = where;
        EXPECT_NEAR(r->regenerationValue,
                    r->regenerantLevel * p->GetDouble("compcomp/vol.total", rs, rf, rc, rk) /
                        (p->GetDouble("compcomp/ia", rs, rf, rc, rk) * 1000.0 * 0.03646),
                    1e-6 * r->regenerationValue);
    }

    // Four times the designed weak resin outlasts the strong resin behind it: the strong resin
    // ends the cycle with weak capacity left over, and the plant page is told so.
    p->Detail("compcomp/vol.total", s, f, c, k).SetValue(volumes.at(weak) * 4.0);
    p->CalculateDesign();
    EXPECT_LT(p->GetDouble("compcomp/il", s, f, c, k), p->GetDouble("compcomp/ik", s, f, c, k));
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/overrun", s, f, c, k), 0.0);
    EXPECT_TRUE(p->GetDisplaySfFactorInfo());
}

TEST(VecInstalledFigures, WeakResinsOverrunIsFoundNotGiven)
{
    // The weak and strong line of the sample, installed as designed.
    auto design = vetest::NewProject();
    vetest::SetUpSampleLine(*design);
    design->CalculateDesign();
    auto p = CheckOfDesign(*design, 100.0);
    const int step = p->GetIndex(0), component = p->GetIndex(30);
    ASSERT_GE(step, 1);
    // The demineralization project starts its weak resin from the catalogue's overrun; the check
    // gives it none.
    EXPECT_GT(design->GetDouble("stepcomp/overrun.init", step, -1, -1, component), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/overrun.init", step, -1, -1, component), 0.0);
    // Whatever overrun the entry holds, the installed pair rates to the same cycle.
    p->CalculateDesign();
    const double runTime = p->GetDouble("project/lz");
    const double regenerant = p->GetDouble("step/rb.ges", 1);
    p->Detail("stepcomp/overrun.init", step, -1, -1, component).SetValue(10.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), regenerant, 1e-9 * regenerant);
}

TEST(VecInstalledFigures, PolisherRunsItsOwnCycleOnItsInstalledResin)
{
    // The sample line with a strong acid polisher behind it, designed for the well water; the
    // check installs the designed cation and anion resins and 25 l, then 50 l of polisher resin.
    auto design = vetest::NewProject();
    design->Detail("arrangement/cap.use.polisher").SetValue(true);
    design->AllocateArrangement(true, false);
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->CalculateDesign();
    const Volumes volumes = InstalledVolumes(*design);
    auto rate = [&](double polisher)
    {
        auto p = NewCheck();
        p->Detail("arrangement/cap.use.polisher").SetValue(true);
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 50.0, 0.0);
        for (const auto& [where, volume] : volumes)
        {
            const auto& [s, f, c, k] = where;
            p->Detail("compcomp/vol.total", s, f, c, k).SetValue(s == 3 ? polisher : volume);
        }
        p->Detail("step/rmb", 3).SetValue(100.0);
        p->CalculateDesign();
        return p;
    };
    auto small = rate(25.0);
    auto large = rate(50.0);
    // What reaches the polisher is derived from the cation line's end point, 5 uS/cm:
    // 5 x 2/3 / 245 = 0.013605 meq/l.
    const double ia = 5.0 * 2.0 / 3.0 / 245.0;
    for (const auto& [p, volume] : {std::pair{small.get(), 25.0}, std::pair{large.get(), 50.0}})
    {
        SCOPED_TRACE(volume);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", 1), 5.0);
        EXPECT_NEAR(p->GetDouble("compcomp/ia", 3, 1, 1, 1), ia, 1e-9);
        const double nk = p->GetDouble("compcomp/nk", 3, 1, 1, 1);
        ASSERT_GT(nk, 0.0);
        // The polisher runs until its installed capacity has taken up what reaches it.
        EXPECT_NEAR(p->GetDouble("compcomp/ik", 3, 1, 1, 1), nk * volume, 1e-9);
        EXPECT_NEAR(p->GetDouble("step/wbrutto", 3), nk * volume / ia, 1e-6);
        EXPECT_NEAR(p->GetDouble("step/lz", 3), nk * volume / ia / 50.0, 1e-6);
        // 100 g/l on the installed polisher resin.
        EXPECT_NEAR(p->GetDouble("step/rb.ges", 3), 100.0 * volume / 1000.0, 1e-9);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 3, 1, 1, 1), volume);
        // Its net water is its own cycle's, less its own water, over its own run time.
        const double own = p->GetDouble("step/vol.serv", 3);
        EXPECT_GT(own, 0.0);
        const double net = nk * volume / ia - own;
        EXPECT_NEAR(p->GetDouble("step/wnetto", 3), net, 1e-6);
        EXPECT_NEAR(p->GetDouble("step/qnetto", 3), net / (nk * volume / ia / 50.0), 1e-6);
        const auto final = p->GetDesign()->GetFinalResult();
        ASSERT_EQ(final.stepResults.size(), 3u);
        EXPECT_NEAR(final.stepResults[2]->netVolume, net, 1e-6);
        // Its regenerant ratio: 100 g/l on its resin over the ions of its own cycle, without the
        // factor 10 of the lines' ratio; the step reports none.
        const auto polisher = std::dynamic_pointer_cast<iex::vec::VECPolisherStepResult>(final.stepResults[2]);
        ASSERT_NE(polisher, nullptr);
        EXPECT_NEAR(polisher->polisherValue, 100.0 * volume / (ia * (nk * volume / ia) * 0.03646),
                    1e-6 * polisher->polisherValue);
        EXPECT_DOUBLE_EQ(polisher->regenerationRatio, 0.0);
        // The design's record of the polisher holds the run time its rating found.
        EXPECT_DOUBLE_EQ(p->GetDesign()->GetConfig().steps.at(2)->runTime, polisher->polisherRunTime);
        EXPECT_GT(polisher->polisherRunTime, 0.0);
    }
    // The line's cycle is the cation and anion resins' own: the polisher does not change it.
    EXPECT_NEAR(large->GetDouble("project/lz"), small->GetDouble("project/lz"), 1e-9);
    EXPECT_NEAR(large->GetDouble("step/lz", 3), 2.0 * small->GetDouble("step/lz", 3),
                1e-3 * small->GetDouble("step/lz", 3));
}

// The check judges the organic fouling of a resin by the anion arrangement of the line it stands
// in: behind a decarbonator that stands between the weak- and the strong-base resin the strong one
// sees only the hydrogencarbonate left; the polisher stands behind the whole line and is judged on
// the whole anion load of the water that reaches it.
TEST(VecInstalledFigures, PolisherFoulingIsJudgedOnTheWholeAnionLoad)
{
    auto design = vetest::NewProject();
    design->Detail("arrangement/cap.config.a").SetValue(wxString("WBA-SBA"));
    design->Detail("arrangement/cap.use.decarbonater").SetValue(true);
    design->Detail("arrangement/cap.after.wba").SetValue(true);
    design->Detail("arrangement/cap.use.polisher").SetValue(true);
    design->Detail("arrangement/cap.config.p").SetValue(wxString("SAC"));
    design->AllocateArrangement(true, false);
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->CalculateDesign();

    auto p = CheckOfDesign(*design, 50.0);
    p->FindLiquidDetail("liquid/toc", 1)->SetValue(4.0);
    p->CalculateFeed();
    p->Detail("step/rmb", 3).SetValue(100.0);
    p->CalculateDesign();
    const iex::vec::VECDesign* rated = p->GetDesign();
    ASSERT_NE(rated, nullptr);
    // Every resin sees the feed with its 4 mg/l of organic carbon; the cation and anion resins
    // carry the line's arrangement, the polisher none of it.
    auto hydrogencarbonate = [](const Ions& i) { return i.hco3.value; };
    auto wholeLoad = [](const Ions& i) { return SumAnionLoad(i); };
    struct Row
    {
        std::size_t step;
        const char* type;
        bool lineArrangement;
        double (*reference)(const Ions&);
    };
    const Row rows[] = {{0, "SAC", true, hydrogencarbonate},
                        {1, "WBA", true, hydrogencarbonate},
                        {1, "SBA", true, hydrogencarbonate},
                        {2, "SAC", false, wholeLoad}};
    std::size_t seen = 0;
    for (const Row& row : rows)
        for (const iex::vec::VECComponentBase* c : rated->GetCheckStep(row.step).GetComponents())
        {
            const VEComponentInput& in = *c->Rated().GetInput();
            if (in.componentText1 != row.type)
                continue;
            SCOPED_TRACE(std::to_string(row.step) + " " + row.type);
            ++seen;
            EXPECT_EQ(in.decarbonatorBetweenStages, row.lineArrangement);
            EXPECT_EQ(in.hasWeakBaseStage, row.lineArrangement);
            const double reference = row.reference(in.liquid.meql);
            ASSERT_GT(reference, 0.0);
            EXPECT_DOUBLE_EQ(in.liquid.toc, 4.0);
            EXPECT_NEAR(c->Rated().GetResult()->foulingIndex, 4.0 * 5.25 / reference, 1e-9);
        }
    EXPECT_EQ(seen, std::size(rows));
    // The water reaching the polisher holds more anions than its hydrogencarbonate: judged by the
    // hydrogencarbonate alone it would foul more than twice as much. The project keeps the index.
    const Ions& feed = rated->GetCheckStep(2).GetComponents().at(0)->Rated().GetInput()->liquid.meql;
    EXPECT_GT(SumAnionLoad(feed), 2.0 * feed.hco3.value);
    EXPECT_NEAR(p->GetDouble("compcomp/fouling.index", 3, 1, 1, 1), 4.0 * 5.25 / SumAnionLoad(feed), 1e-9);
}

TEST(VecInstalledFigures, RegenerantGivenAsAmountOrSolutionDosesTheInstalledResin)
{
    // 480 kg of HCl per regeneration on 4 000 l of cation resin: 120 g/l.
    auto p = NewSampleCheck();
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(4000.0);
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(10000.0);
    p->Detail("arrangement/rm.specification").SetValue(wxString("amount"));
    p->Detail("step/rb.ges", 1).SetValue(480.0);
    p->Detail("step/rb.ges", 2).SetValue(600.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("step/rmb", 1), 120.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), 480.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("step/rmb", 2), 60.0, 1e-9);
    const double solution = p->GetDouble("step/vol.d", 1);
    ASSERT_GT(solution, 0.0);

    // The solution volume the rating showed gives the same 480 kg back.
    p->Detail("arrangement/rm.specification").SetValue(wxString("volume"));
    p->Detail("step/rb.ges", 1).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), 480.0, 1e-6);
    EXPECT_NEAR(p->GetDouble("step/rmb", 1), 120.0, 1e-6);

    // A quantity that is not a number or below zero is refused with a reason.
    p->Detail("step/vol.d", 1).SetValue(-1.0);
    try
    {
        p->CalculateDesign();
        ADD_FAILURE() << "rated without complaint";
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(std::string(e.what()).find("regenerant quantity of the cation step"), std::string::npos) << e.what();
    }
}

TEST(VecInstalledFigures, BedAndFlowHintsJudgeTheInstalledResin)
{
    // The catalogue allows beds of 800 to 3 000 mm and 50 bed volumes per hour of strong acid
    // resin. At 50 m3/h through the 1 500 mm cation vessel (1.744 m2 inside):
    //   800 l: 62.5 /h and a bed of 459 mm, 759 mm with its 300 mm cover: too fast and too low;
    //   4 000 l: 12.5 /h, 2 294 to 2 755 mm with the cover: within every limit;
    //   8 000 l: 6.25 /h, the swollen bed with its cover 5 209 mm: too deep.
    const std::string low = "Dimensioning: Please take note of the bed depth to filter diameter ratio.";
    const std::string deep = "Dimensioning: The maximum permitted bed depth of $(sh.limit,max) is exceeded in a filter.";
    const std::string fast = "Dimensioning: The specific flow rate of one product is too high.";
    struct Case
    {
        double volume, svb;
        bool low, deep, fast;
    };
    const Case cases[] = {{800.0, 62.5, true, false, true},
                          {4000.0, 12.5, false, false, false},
                          {8000.0, 6.25, false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.volume);
        auto p = SampleWith(c.volume);
        EXPECT_NEAR(p->GetDouble("compcomp/svb", 1, 1, 1, 1), c.svb, 1e-9);
        const auto texts = p->GetActiveMessages();
        auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
        EXPECT_EQ(has(low), c.low);
        EXPECT_EQ(has(deep), c.deep);
        EXPECT_EQ(has(fast), c.fast);
        // The figures the filter page shows agree with the hints.
        EXPECT_EQ(p->GetDouble("compartment/sh.min.total", 1, 1, 1) < 800.0, c.low);
        EXPECT_EQ(p->GetDouble("compartment/sh.max.total", 1, 1, 1) > 3000.0, c.deep);
        // The plant and filter pages say which depth is permitted, in the units shown.
        if (!c.deep)
            continue;
        struct Shown
        {
            const char* system;
            const char* text;
        };
        for (const Shown& u : {Shown{"iso", "Dimensioning: The maximum permitted bed depth of 3000 [mm] is exceeded in a filter."},
                               Shown{"us", "Dimensioning: The maximum permitted bed depth of 118.11 [in] is exceeded in a filter."}})
        {
            SCOPED_TRACE(u.system);
            p->ChangeUnitSystemDisplay(u.system);
            for (int group : {int(GROUP_PLANT_PARAMETER), int(GROUP_FILTER_DIMENSIONING)})
            {
                const std::vector<std::string> page = p->GetPageMessages(group);
                EXPECT_NE(std::find(page.begin(), page.end(), u.text), page.end()) << group;
                for (const std::string& t : page)
                    EXPECT_EQ(t.find("$("), std::string::npos) << t;
            }
        }
    }
}

TEST(VecInstalledFigures, LiftBedIsJudgedAsItsTwoChambers)
{
    // A strong acid cation lift bed designed for the well water at 50 m3/h and 16 h.
    auto design = vetest::NewProject();
    design->Detail("arrangement/cap.process.c").SetValue(wxString("LB"));
    design->AllocateArrangement(true, false);
    vetest::EnterFeed(*design, 50.0, 16.0);
    design->CalculateDesign();
    auto p = CheckOfDesign(*design, 50.0);
    const Volumes volumes = InstalledVolumes(*design);
    const double bed = volumes.begin()->second; // the whole bed, shown at both chambers
    ASSERT_GT(bed, 0.0);
    ASSERT_TRUE(p->IsLiftBed(1));
    const std::string low = "Dimensioning: Please take note of the bed depth to filter diameter ratio.";
    auto lowHint = [&](double installed)
    {
        for (const auto& [where, v] : volumes)
            if (std::get<0>(where) == 1)
            {
                const auto& [s, f, c, k] = where;
                p->Detail("compcomp/vol.total", s, f, c, k).SetValue(installed);
            }
        p->CalculateDesign();
        const auto texts = p->GetActiveMessages();
        return std::find(texts.begin(), texts.end(), low) != texts.end();
    };
    // The upper chamber holds a third of the bed: the bed is judged too low when a third of its
    // depth falls below the 800 mm the catalogue asks for.
    const double area = design->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(area, 0.0);
    const double third = 3.0 * 800.0 * area; // the bed whose third stands exactly 800 mm
    EXPECT_TRUE(lowHint(0.9 * third));
    EXPECT_FALSE(lowHint(1.1 * third));
    // Each chamber's bed is its share, but the bed is regenerated whole: the level on the whole
    // installed bed, once.
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), p->GetDouble("step/rmb", 1) * 1.1 * third / 1000.0,
                1e-9 * p->GetDouble("step/rb.ges", 1));
    EXPECT_NEAR(p->GetDouble("compcomp/vol.deliver", 1, 1, 1, 1) + p->GetDouble("compcomp/vol.deliver", 1, 1, 2, 1),
                1.1 * third, 1e-6 * third);
}

// The three forms of the regenerant on the sample line with 6 000 l of cation resin (30 %
// hydrochloric acid, 1.148251 kg/l) and 10 000 l of anion resin (50 % caustic soda, 1.52655 kg/l):
// each form gives the other two, and the regeneration doses what the form says.
TEST(VecInstalledFigures, RegenerantFormsDoseTheInstalledResinsByHand)
{
    struct Case
    {
        const char* form;
        const char* key;      // the detail the form reads
        double cation, anion; // the entries
        double cationLevel, cationTotal, cationSolution;
        double anionLevel, anionTotal;
    } const cases[] = {
        // 80 g/l on 6 000 l: 480 kg, 1 600 kg of acid as supplied, 1 393.4235 l.
        {"specific", "step/rmb", 80.0, 60.0, 80.0, 480.0, 1393.4235, 60.0, 600.0},
        // 1 000 l of acid: 1 148.251 kg, 344.4753 kg HCl, 57.41255 g/l; 1 000 l of lye: 1 526.55 kg,
        // 763.275 kg NaOH, 76.3275 g/l.
        {"volume", "step/vol.d", 1000.0, 1000.0, 57.41255, 344.4753, 1000.0, 76.3275, 763.275},
        // 480 kg: 80 g/l and the same 1 393.4235 l; 600 kg on 10 000 l: 60 g/l.
        {"amount", "step/rb.ges", 480.0, 600.0, 80.0, 480.0, 1393.4235, 60.0, 600.0},
    };
    double runTimeAt80 = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.form);
        auto p = NewSampleCheck();
        p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(6000.0);
        p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(10000.0);
        p->Detail("step/konz.d", 1).SetValue(30.0);
        p->Detail("step/konz.d", 2).SetValue(50.0);
        p->Detail("arrangement/rm.specification").SetValue(wxString(c.form));
        p->Detail(c.key, 1).SetValue(c.cation);
        p->Detail(c.key, 2).SetValue(c.anion);
        p->CalculateDesign();
        ASSERT_EQ(p->GetText("step/rm", 1), "HCl");
        ASSERT_EQ(p->GetText("step/rm", 2), "NaOH");
        EXPECT_NEAR(p->GetDouble("step/rmb", 1), c.cationLevel, 1e-4);
        EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), c.cationTotal, 1e-3);
        EXPECT_NEAR(p->GetDouble("step/vol.d", 1), c.cationSolution, 1e-3);
        EXPECT_NEAR(p->GetDouble("step/rmb", 2), c.anionLevel, 1e-4);
        EXPECT_NEAR(p->GetDouble("step/rb.ges", 2), c.anionTotal, 1e-3);
        // The same level, however given, rates the same line.
        if (runTimeAt80 == 0.0)
        {
            runTimeAt80 = p->GetDouble("project/lz");
        }
        else if (c.cationLevel == 80.0)
        {
            EXPECT_NEAR(p->GetDouble("project/lz"), runTimeAt80, 1e-9 * runTimeAt80);
        }
    }
}

TEST(VecInstalledFigures, StepsReportTheEndPointsTheyWereRatedAgainst)
{
    auto p = NewSampleCheck();
    // The anion line's references as entered (silica in ppb); the cation line's from the catalogue.
    // The permissible conductivity is the inverse of the resistivity the line ran with, whatever
    // the project held (a stored 0.5 is out of step with 8 MOhm cm).
    p->Detail("step/wqws.info", 2).SetValue(8.0);
    p->Detail("step/wqlf.info", 2).SetValue(0.5);
    p->Detail("step/wqsio2.info", 2).SetValue(20.0);
    const double cationResistivity = p->GetDouble("step/wqws.info", 1);
    const double cationConductivity = 1.0 / cationResistivity;
    const double cationSilica = p->GetDouble("step/wqsio2.info", 1);
    ASSERT_GT(cationResistivity, 0.0);
    p->CalculateDesign();
    ASSERT_NE(p->GetDesign(), nullptr);
    const auto final = p->GetDesign()->GetFinalResult();
    ASSERT_GE(final.stepResults.size(), 2u);
    struct Row
    {
        std::size_t step;
        double resistivity, conductivity, silicaMgPerL;
    };
    for (const Row& row : {Row{0, cationResistivity, cationConductivity, cationSilica / 1000.0},
                           Row{1, 8.0, 0.125, 0.02}})
    {
        SCOPED_TRACE(row.step);
        const auto& r = *final.stepResults[row.step];
        EXPECT_DOUBLE_EQ(r.resistivityReference, row.resistivity);
        EXPECT_DOUBLE_EQ(r.conductivityReference, row.conductivity);
        EXPECT_NEAR(r.silicaReference, row.silicaMgPerL, 1e-12);
        // Written back as the line ran with them.
        const int s = static_cast<int>(row.step) + 1;
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws.info", s), row.resistivity);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf.info", s), row.conductivity);
        EXPECT_NEAR(p->GetDouble("step/wqsio2.info", s), row.silicaMgPerL * 1000.0, 1e-9);
        // A line's net water is the engine's margin of the plant's cycle, as written to the step.
        EXPECT_DOUBLE_EQ(r.netVolume, p->GetDouble("step/wnetto", s));
        EXPECT_DOUBLE_EQ(r.netFlow, p->GetDouble("step/qnetto", s));
    }
    EXPECT_GT(p->GetDouble("project/wnetto"), 0.0);
}

TEST(VecInstalledFigures, CalculationHooksKeepTheirFlagAndAnInitialisingOneTakesTheCatalogueLining)
{
    auto p = NewSampleCheck();
    EXPECT_FALSE(p->GetInitFlag());
    p->Detail("filter/ds.gum", 1, 1).SetValue(3.0);
    p->CalculateDesign();
    EXPECT_FALSE(p->GetInitFlag());
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 3.0);
    p->PlantDimension(true);
    EXPECT_TRUE(p->GetInitFlag());
    const double catalogue = p->Setting("ds.gum.init");
    ASSERT_GT(catalogue, 0.0);
    ASSERT_NE(catalogue, 3.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), catalogue);
    p->Detail("filter/ds.gum", 1, 1).SetValue(3.0);
    p->PlantDimension(false);
    EXPECT_FALSE(p->GetInitFlag());
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 3.0);
}

// The bed-depth flag of a compartment judges its lowest and highest total depth against the
// check's "sh.limit" range, the lower end first and both ends strictly: a depth on a limit is
// within it, a bed too low is flagged low even when it is also too high.
TEST(VecInstalledFigures, BedDepthFlagJudgesBothEndsStrictlyLowerFirst)
{
    auto p = NewSampleCheck();
    const DetailData limit = Settings::GetSetting("VEC", "sh.limit", "-", "-", "-");
    ASSERT_TRUE(limit.IsOk() && limit.HasMinValue() && limit.HasMaxValue());
    const double lo = limit.GetMinValue(), hi = limit.GetMaxValue();
    ASSERT_LT(lo, hi);
    struct Case
    {
        const char* what;
        double low, high;
        int flag;
    };
    const Case cases[] = {
        {"both on the limits", lo, hi, 0},
        {"within", lo + 1.0, hi - 1.0, 0},
        {"lowest below the minimum", lo - 1.0, hi, -1},
        {"below and above", lo - 1.0, hi + 1.0, -1},
        {"highest above the maximum", lo, hi + 1.0, 1},
    };
    DetailData& flagged = p->Detail("compartment/sh.max.total", 1, 1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        flagged.SetRangeFlag(c.flag == 0 ? 1 : 0);
        p->SetShFlags(1, 1, 1, c.low, c.high);
        EXPECT_EQ(flagged.GetRangeFlag(), c.flag);
    }
}

// The factor typed on the resins page is the one the rating divides the operating capacity by,
// whatever the last rating left in "compcomp/sf", and it is still there, as typed, afterwards.
TEST(VecInstalledFigures, TypedSafetyFactorIsTheOneTheRatingApplies)
{
    struct Case
    {
        const char* what;
        bool vessel;
        int s, f, c, k;
    };
    const Case cases[] = {{"cation resin of the sample line", false, 1, 1, 1, 1},
                          {"anion resin of the sample line", false, 2, 1, 1, 1},
                          {"cation chamber of a multistep vessel", true, 1, 1, 1, 1},
                          {"anion chamber of a multistep vessel", true, 2, 1, 2, 2}};
    for (const Case& x : cases)
    {
        SCOPED_TRACE(x.what);
        auto rate = [&](double typed)
        {
            auto p = x.vessel ? vectest::NewVessel() : NewSampleCheck();
            p->Detail("compcomp/sf.init", x.s, x.f, x.c, x.k).SetValue(typed);
            // A stale factor of an earlier rating must not be what the rating takes.
            p->Detail("compcomp/sf", x.s, x.f, x.c, x.k).SetValue(3.0);
            p->CalculateDesign();
            EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf.init", x.s, x.f, x.c, x.k), typed);
            EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", x.s, x.f, x.c, x.k), typed);
            return std::pair{p->GetDouble("compcomp/nk", x.s, x.f, x.c, x.k), p->GetDouble("project/lz")};
        };
        const auto [low, lowRun] = rate(1.0);
        const auto [high, highRun] = rate(1.5);
        ASSERT_GT(low, 0.0);
        // Capacity / factor: 1.5 times the factor leaves two thirds of the operating capacity.
        EXPECT_NEAR(high, low / 1.5, 1e-6 * low);
        // Less capacity in the same installed volume never runs longer.
        EXPECT_LE(highRun, lowRun + 1e-9);
    }
}

// Each step finds the water its installed resins treat; the line runs until the first of its
// lines is exhausted. Under typed capacities every figure follows by hand: the weak resin alone
// treats o = V_weak x nk_weak / sf_weak / A, the strong one s = V_strong x nk_strong / sf_strong /
// (B - A); once the weak resin is exhausted the strong one takes up all B, so the pair treats
// (s - o) x (B - A) / B + o, or s when the weak resin outlasts it. A weak resin larger than the
// pair needs takes the safety factor at which it would last just as long as the strong one.
TEST(VecInstalledFigures, StepsRateTheirCycleOnTheResinThatEndsIt)
{
    auto design = vetest::NewProject();
    vetest::SetUpSampleLine(*design);
    design->CalculateDesign();
    const Volumes volumes = InstalledVolumes(*design);
    for (double weakShare : {0.5, 4.0})
    {
        SCOPED_TRACE("weak resins x " + std::to_string(weakShare));
        auto p = CheckOfDesign(*design, 100.0);
        p->Detail("project/nk.manual.overwrite").SetValue(true);
        std::map<std::tuple<int, int, int, int>, double> capacity;
        double nk = 1.1;
        for (const auto& [where, v] : volumes)
        {
            const auto& [s, f, c, k] = where;
            const bool weak = p->GetText("compcomp/resin.type", s, f, c, k).StartsWith("W");
            p->Detail("compcomp/vol.total", s, f, c, k).SetValue(weak ? v * weakShare : v);
            p->Detail("compcomp/nk.init", s, f, c, k).SetValue(nk);
            capacity[where] = nk;
            nk += 0.2;
        }
        p->SetPreCalculateConfigOptions();
        iex::vec::VECDesignAdaptor adaptor;
        std::unique_ptr<iex::vec::VECDesign> rated = adaptor.CreateDesign(p.get(), p->GetIndices());
        rated->Run();
        const double Q = rated->GetResult().grossFlow.value;
        ASSERT_NEAR(Q, 100.0, 1e-9);

        double line = 0.0;
        for (std::size_t i = 0; i < 2; ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const iex::vec::VECStep& step = rated->GetCheckStep(i);
            const std::vector<const iex::vec::VECComponentBase*> resins = step.GetComponents();
            ASSERT_EQ(resins.size(), 2u);
            const iex::vec::VECComponentInput& weakIn = resins.front()->GetCheckInput();
            const iex::vec::VECComponentInput& strongIn = resins.back()->GetCheckInput();
            const auto& P = *rated->GetConfig().steps.at(i)->capacityParameters;
            const double A = P.stepInputA, B = P.stepInputB;
            ASSERT_GT(B, A);
            const double o = weakIn.installedVolume * weakIn.givenCapacity / weakIn.initialSafetyFactor / A;
            const double s = strongIn.installedVolume * strongIn.givenCapacity / strongIn.initialSafetyFactor / (B - A);
            const double gross = s >= o ? (s - o) * (B - A) / B + o : s;
            EXPECT_NEAR(step.GetGrossThroughput(), gross, 1e-9 * gross);
            line = i == 0 ? gross : std::min(line, gross);

            // The weak resin holds at most its capacity; the strong one takes up the rest.
            const auto results = step.GetComponentResults();
            ASSERT_EQ(results.size(), 2u);
            const iex::vec::VECComponentResult& weak = *results.front();
            const iex::vec::VECComponentResult& strong = *results.back();
            EXPECT_DOUBLE_EQ(weak.operatingCapacity, weakIn.givenCapacity);
            EXPECT_DOUBLE_EQ(weak.appliedSafetyFactor, 1.0);
            EXPECT_NEAR(weak.cycleIonLoad, gross * A, 1e-9 * gross * A);
            const double held = std::min(gross * A, weakIn.installedVolume * weakIn.givenCapacity);
            EXPECT_NEAR(weak.acceptedIonLoad, held, 1e-9 * held);
            EXPECT_NEAR(strong.ionLoad, B - held / gross, 1e-9 * B);
            EXPECT_NEAR(strong.stepValue, weak.overrun, 1e-12);
            // The strong resin is dosed at the step's level; the weak one receives the share of it
            // its ions took up, per litre of weak resin.
            const double level = rated->GetConfig().steps.at(i)->regenerantAmount;
            EXPECT_DOUBLE_EQ(strong.calculationValue, level);
            EXPECT_NEAR(weak.calculationValue,
                        A * strongIn.installedVolume / (B * weakIn.installedVolume) * level, 1e-9 * level);
            // The strong resin's level x its volume over (B x the cycle's water x 10 x the molar mass).
            const double ratio = strong.calculationValue * strongIn.installedVolume /
                                 (B * gross * 10.0 * strongIn.regenerantMolarMass);
            EXPECT_NEAR(step.GetRegenerationRatio(), ratio, 1e-9 * ratio);
            EXPECT_NEAR(rated->GetFinalResult().stepResults.at(i)->regenerationRatio, ratio, 1e-9 * ratio);

            const bool outlasts = o > s;
            EXPECT_EQ(rated->GetStep(i + 1).GetResult().weakResinOutlastsStrong, outlasts);
            const auto weakInput = rated->GetStep(i + 1).GetFilterUnits().front().GetCompartments().front()
                                       .GetFirstComponent()->GetInput();
            EXPECT_NEAR(weakInput->safetyFactor,
                        outlasts ? o * weakIn.initialSafetyFactor / s : weakIn.initialSafetyFactor, 1e-9);
        }
        EXPECT_NEAR(rated->GetResult().grossThroughput.value, line, 1e-9 * line);
        EXPECT_NEAR(rated->GetResult().runTime.value, line / Q, 1e-9 * line);
        EXPECT_GE(rated->GetRatingPasses(), 2);
        EXPECT_LT(rated->GetRatingPasses(), 10);
    }
}

// A weak resin that takes up every ion of its line (a water of sodium chloride alone: the weak
// base resin takes up all its anions) leaves the strong resin behind it nothing to take up until
// it is exhausted; from then on the strong resin takes up the whole load with its own capacity.
// By hand, with D the smallest load the rating counts (1e-4 meq/l) in place of the strong
// stage's load of 0: o = V_weak x nk_weak / sf / A, s = V_strong x nk_strong / sf / D, and the
// pair treats (s - o) x D / B + o, that is about both resins' capacities over the load.
TEST(VecInstalledFigures, WeakResinTakingUpEveryIonLeavesTheStrongOneTheWholeLoadAfterIt)
{
    auto design = vetest::NewProject();
    vetest::SetUpSampleLine(*design);
    design->CalculateDesign();
    auto p = CheckOfDesign(*design, 100.0);
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    double nk = 1.1;
    for (const auto& [where, v] : InstalledVolumes(*design))
    {
        const auto& [s, f, c, k] = where;
        p->Detail("compcomp/vol.total", s, f, c, k).SetValue(v);
        p->Detail("compcomp/nk.init", s, f, c, k).SetValue(nk);
        nk += 0.2;
    }
    const double sodium = 10.0; // meq/l
    for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "sio2", "no3"})
    {
        const std::string name(ion);
        const double meql = name == "na" || name == "cl" ? sodium : 0.0;
        const double mgl = meql / IonTable::Instance().ConvertToMeql(1.0, name, "mg/l");
        const wxString base = wxString("liquid/") + ion;
        p->FindLiquidDetail(base + ".orig", 1)->SetValue(mgl);
        p->FindLiquidDetail(base + ".mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail(base + ".meql", 1)->SetValue(meql);
    }
    p->CalculateFeed();
    p->SetPreCalculateConfigOptions();
    iex::vec::VECDesignAdaptor adaptor;
    std::unique_ptr<iex::vec::VECDesign> rated = adaptor.CreateDesign(p.get(), p->GetIndices());
    rated->Run();

    const iex::vec::VECStep& step = rated->GetCheckStep(1);
    const std::vector<const iex::vec::VECComponentBase*> resins = step.GetComponents();
    ASSERT_EQ(resins.size(), 2u);
    const iex::vec::VECComponentInput& weakIn = resins.front()->GetCheckInput();
    const iex::vec::VECComponentInput& strongIn = resins.back()->GetCheckInput();
    const auto& P = *rated->GetConfig().steps.at(1)->capacityParameters;
    const double A = P.stepInputA, B = P.stepInputB;
    ASSERT_GT(A, 0.0);
    ASSERT_EQ(A, B);
    constexpr double D = 1e-4;
    const double o = weakIn.installedVolume * weakIn.givenCapacity / weakIn.initialSafetyFactor / A;
    const double s = strongIn.installedVolume * strongIn.givenCapacity / strongIn.initialSafetyFactor / D;
    const double gross = (s - o) * D / B + o;
    EXPECT_NEAR(step.GetGrossThroughput(), gross, 1e-9 * gross);
    const double both = (weakIn.installedVolume * weakIn.givenCapacity / weakIn.initialSafetyFactor +
                         strongIn.installedVolume * strongIn.givenCapacity / strongIn.initialSafetyFactor) / B;
    EXPECT_NEAR(step.GetGrossThroughput(), both, 1e-4 * both);
    EXPECT_FALSE(rated->GetStep(2).GetResult().weakResinOutlastsStrong);
}

namespace
{

// A capacity that never settles: 1, 2 and 3 eq/l in turn.
struct Restless : Evaluable::EvaluableTrait
{
    int calls = 0;
    double Evaluate(double) override { return 1.0 + (calls++ % 3); }
};

} // namespace

// The weak and strong resin's cycle is found by substitution; one that does not settle is refused
// with a reason after a bounded number of passes.
TEST(VecInstalledFigures, PairWhoseCycleDoesNotSettleIsRefused)
{
    auto ve = vetest::NewProject();
    vetest::SetUpSampleLine(*ve);
    ve->CalculateDesign();
    auto p = CheckOfDesign(*ve, 100.0);
    p->SetPreCalculateConfigOptions();
    iex::vec::VECDesignAdaptor adaptor;
    std::unique_ptr<iex::vec::VECDesign> design = adaptor.CreateDesign(p.get(), p->GetIndices());
    const auto& cation = *design->GetConfig().steps.at(0);
    ASSERT_TRUE(cation.hasWeakResin && cation.hasStrongResin);
    iex::OperatingCapacity::ParameterMap names;
    for (const char* name : {"filter/v", "liquid/a1_a3", "liquid/a2nr_a3", "liquid/alkalinity", "liquid/co2.nk",
                             "liquid/kh_gsc", "liquid/mono_gsc", "liquid/so4_gsa", "liquid/temp", "step/rmb",
                             "step/wqlf", "step/wqsio2", "compcomp/sib", "compcomp/svb"})
        names[name] = 0.0;
    auto& strong = cation.filters.back().compartments.back().components.back();
    ASSERT_TRUE(strong);
    strong->givenCapacity = 0.0;
    strong->capacityModel = iex::OperatingCapacity(names, {{std::make_shared<Restless>(), "liquid/mono_gsc"}});
    try
    {
        design->Run();
        ADD_FAILURE() << "rated without complaint";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("did not settle within " + std::to_string(iex::vec::VECStep::kMaxStagePasses)),
                  std::string::npos)
            << e.what();
    }
}
