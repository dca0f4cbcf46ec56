// A new project's default line (strong-acid cation, strong-base anion) calculated through the
// engine, saved, reloaded and recalculated, and the failures of bad input.
#include "VeTestSupport.h"
#include <SamplingChecks.h>

#include <vncore/IonTable.h>
#include <vnproject/Settings.h>
#include <vneengine/Design.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

struct Figures
{
    double sacVolume, sbaVolume, sacCapacity, diameter, netThroughput, regenerant;
    long flags1;
};

Figures Take(const iex::ve::VEProject& p)
{
    return {p.GetDouble("compcomp/vol.total", 1, 1, 1, 1),
            p.GetDouble("compcomp/vol.total", 2, 1, 1, 1),
            p.GetDouble("compcomp/nk", 1, 1, 1, 1),
            p.GetDouble("filter/d", 1, 1),
            p.GetDouble("project/wnetto"),
            p.GetDouble("step/rb.ges", 1),
            p.GetLong("project/msg.flags.1")};
}

TEST(VeCalculation, DefaultLineCalculatesToEngineeringFigures)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->CalculateDesign();
    const Figures f = Take(*p);

    // 1200 m3 per cycle; about 5.6 meq/l of cations on a strong-acid gel resin regenerated
    // counter-current with 80 g/l HCl (1.1 to 1.4 eq/l before the safety factor of 1.1), about
    // 6 meq/l of anions on a type 1 gel resin with 60 g/l NaOH in 15 degree water (about
    // 0.55 eq/l before 1.15).
    EXPECT_DOUBLE_EQ(p->GetDouble("project/wbrutto"), 1200.0);
    EXPECT_GT(f.sacVolume, 4500.0);
    EXPECT_LT(f.sacVolume, 7000.0);
    EXPECT_GT(f.sacCapacity, 1.1 / 1.1);
    EXPECT_LT(f.sacCapacity, 1.4 / 1.1);
    EXPECT_GT(f.sbaVolume, 10000.0);
    EXPECT_LT(f.sbaVolume, 20000.0);
    // 100 m3/h at up to 35 m/h: about two metres.
    EXPECT_GE(f.diameter, 1800.0);
    EXPECT_LE(f.diameter, 3200.0);
    // Regenerant at the default level (80 g/l HCl, counter-current).
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), 80.0);
    EXPECT_NEAR(f.regenerant, 80.0 * f.sacVolume / 1000.0, 1e-6 * f.regenerant);
    EXPECT_EQ(p->GetText("step/rm", 2), "NaOH");
    // Own water is a few per cent.
    EXPECT_GT(f.netThroughput, 1000.0);
    EXPECT_LT(f.netThroughput, 1200.0);
    EXPECT_GT(p->GetDouble("project/qnetto"), 80.0);
    // Without a resin chosen the line runs on the catalogue's default resins, and the beds are
    // given the names of the resins they were designed with.
    EXPECT_EQ(p->GetResinNameOrDefault(1), "SAC gel 1");
    EXPECT_EQ(p->GetResinNameOrDefault(3), "SBA type 1 gel 1");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "SAC gel 1");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 2, 1, 1, 1), "SBA type 1 gel 1");
    // The design always raises its standing notes: the flag words are stored.
    EXPECT_NE(f.flags1, 0);
    EXPECT_FALSE(p->GetActiveMessages().empty());
    EXPECT_TRUE(std::isfinite(p->GetDouble("cost/cost.npv")));
}

TEST(VeCalculation, SaveReloadAndRecalculateGiveTheSameResults)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 60.0, 16.0);
    p->CalculateDesign();
    const Figures before = Take(*p);
    const auto texts = p->GetActiveMessages();
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();
    ASSERT_GT(id, 0);

    iex::ve::VEProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VE");
    ASSERT_TRUE(reloaded.Load());
    const Figures stored = Take(reloaded);
    EXPECT_DOUBLE_EQ(stored.sacVolume, before.sacVolume);
    EXPECT_EQ(stored.flags1, before.flags1);
    // The stored message flags reach the design built on load.
    EXPECT_EQ(reloaded.GetActiveMessages(), texts);

    reloaded.CalculateDesign();
    const Figures after = Take(reloaded);
    EXPECT_DOUBLE_EQ(after.sacVolume, before.sacVolume);
    EXPECT_DOUBLE_EQ(after.sbaVolume, before.sbaVolume);
    EXPECT_DOUBLE_EQ(after.diameter, before.diameter);
    EXPECT_NEAR(after.netThroughput, before.netThroughput, 1e-9 * before.netThroughput);
    EXPECT_EQ(after.flags1, before.flags1);
}

// Stored message words hold one bit per message id (bit k of word w is message 32w + k): words
// written by earlier versions reopen with the same messages, and a calculated line stores its
// messages by id.
TEST(VeCalculation, StoredMessageWordsMeanTheSameMessages)
{
    auto text = [](int id)
    {
        const auto m = std::find_if(VEMessageTable.begin(), VEMessageTable.end(),
                                    [id](const messages::Message& r) { return r.id == id; });
        return m == VEMessageTable.end() ? std::string() : m->text;
    };
    // Messages whose place in the catalogue's table differs from their id.
    long word = 0;
    for (int id : {4, 5, 17, 19, 20, 21, 22, 23})
        word |= 1L << id;
    std::vector<std::string> shown;
    for (int id : {20, 17, 4, 5, 19, 21, 22, 23})
        shown.push_back(text(id));

    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 60.0, 16.0);
    p->Detail("project/msg.flags.1").SetValue(word);
    p->Detail("project/msg.flags.2").SetValue(0L);
    p->LoadMessageFlags();
    EXPECT_EQ(p->GetActiveMessages(), shown);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(VEG_WATER_ANALYSIS), (std::vector<std::string>{text(17), text(20)}));
    EXPECT_EQ(p->GetActiveMessagesFromGroup(VEG_ARRANGEMENT), (std::vector<std::string>{text(4), text(21)}));
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(p->GetLong("project/msg.flags.1"), word);

    iex::ve::VEProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("VE");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), word);
    EXPECT_EQ(reloaded.GetActiveMessages(), shown);
    EXPECT_EQ(reloaded.GetActiveMessagesFromGroup(VEG_REGENERATION_SEQUENCE), (std::vector<std::string>{text(22)}));

    // A calculation stores exactly the bits of the messages it raised, by id.
    reloaded.CalculateDesign();
    long raised = 0;
    for (const std::string& t : reloaded.GetActiveMessages())
    {
        const auto m = std::find_if(VEMessageTable.begin(), VEMessageTable.end(),
                                    [&t](const messages::Message& r) { return r.text == t; });
        ASSERT_NE(m, VEMessageTable.end()) << t;
        raised |= 1L << m->id;
    }
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), raised);
    EXPECT_EQ(raised & ((1L << VEM_RESINS_5) | (1L << VEM_DIMENSIONING_19)),
              (1L << VEM_RESINS_5) | (1L << VEM_DIMENSIONING_19));
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.2"), 0L);
}

TEST(VeCalculation, GroupMessagesComeFromTheDesign)
{
    auto p = vetest::NewProject();
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(VEG_COSTS).empty());
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->CalculateDesign();
    std::size_t inGroups = 0;
    for (int g = 0; g <= 7; ++g)
        inGroups += p->GetActiveMessagesFromGroup(static_cast<VEMessageGroups>(g)).size();
    EXPECT_GE(inGroups, 1u);
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(static_cast<VEMessageGroups>(99)).empty());
}

TEST(VeCalculation, BadInputFailsWithAReason)
{
    struct Case
    {
        const char* what;
        std::function<void(iex::ve::VEProject&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"empty analysis", [](iex::ve::VEProject&) {}, "water analysis is empty"},
        {"unknown regenerant",
         [](iex::ve::VEProject& p)
         {
             vetest::EnterFeed(p, 50.0, 10.0);
             p.Detail("step/rm", 1).SetValue(wxString("Vinegar"));
         },
         "Vinegar"},
        {"resin without capacity",
         [](iex::ve::VEProject& p)
         {
             vetest::EnterFeed(p, 50.0, 10.0);
             p.Detail("compcomp/resin.name", 2, 1, 1, 1).SetValue(wxString("No such resin"));
         },
         "No such resin"},
        {"no flow", [](iex::ve::VEProject& p) { vetest::EnterFeed(p, 0.0, 10.0); }, "flow"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        c.spoil(*p);
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "no failure";
        }
        catch (const std::exception& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A line that cannot be dimensioned yet (no water, no flow) still has its water judged: the
// failed design raises the analysis and arrangement messages and the two standard notices, and
// none about the steps it did not dimension.
TEST(VeCalculation, LineWithoutWaterOrFlowIsJudgedBeforeItFails)
{
    auto contains = [](const std::vector<std::string>& texts, const char* part)
    {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    {
        SCOPED_TRACE("empty analysis");
        auto p = vetest::NewProject();
        EXPECT_THROW(p->CalculateDesign(), std::exception);
        EXPECT_TRUE(contains(p->GetActiveMessagesFromGroup(VEG_WATER_ANALYSIS), "input for at least one out of"));
    }
    {
        SCOPED_TRACE("no flow");
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 0.0, 10.0);
        EXPECT_THROW(p->CalculateDesign(), std::exception);
        EXPECT_TRUE(contains(p->GetActiveMessagesFromGroup(VEG_PLANT), "OEM is responsible"));
        EXPECT_TRUE(contains(p->GetActiveMessagesFromGroup(VEG_RESINS), "Na leakage"));
        for (const char* step : {"bed depth", "velocity", "specific flow rate", "pressure loss"})
            EXPECT_FALSE(contains(p->GetActiveMessages(), step)) << step;
    }
}

// The anion chamber of a multistep vessel is held by blocking water from below and from above;
// the second one runs at the velocity the sequence page sets, over the vessel's area, for as long
// as the first (the regenerant's injection, displacing and fast rinse).
TEST(VeCalculation, MultistepAnionChamberTakesItsSecondBlockingWater)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->Detail("stepcomp/v.block2", 2, -1, -1, 2).SetValue(2.0);
    p->CalculateDesign();
    const double area = p->GetDouble("filter/fa", 1, 1);
    ASSERT_GT(area, 0.0);
    const double time = p->GetDouble("stepcomp/t.block1", 2, -1, -1, 2);
    ASSERT_GT(time, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.block2", 2, -1, -1, 2), 2.0);
    EXPECT_NEAR(p->GetDouble("stepcomp/q.block2", 2, -1, -1, 2), 2.0 * area, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/t.block2", 2, -1, -1, 2), time, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/vol.block2", 2, -1, -1, 2), time / 60.0 * 2.0 * area, 1e-9);
    // No second blocking water where it is not set.
    p->Detail("stepcomp/v.block2", 2, -1, -1, 2).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/vol.block2", 2, -1, -1, 2), 0.0);
}

// A multistep run stores its own messages: the words left by an earlier design of the project
// (here the pressure-loss note, which no check of this module raises) are not printed for the
// multistep line, and the notes every run raises (5 and 19) are.
TEST(VeCalculation, AMultistepRunReplacesTheStoredMessageWords)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->Detail("project/msg.flags.1").SetValue(1L << 14);
    p->CalculateDesign();
    const long word = p->GetLong("project/msg.flags.1");
    EXPECT_EQ(word & (1L << 14), 0L);
    EXPECT_NE(word & (1L << 5), 0L);
    EXPECT_NE(word & (1L << 19), 0L);
}

TEST(VeCalculation, MultistepLineCalculatesItsThreeChambers)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->CalculateDesign();
    // One vessel shared by the three steps: each chamber holds its own resin.
    const double sac = p->GetDouble("compcomp/vol.total", 1, 1, 1, 1);
    const double sba = p->GetDouble("compcomp/vol.total", 2, 1, 2, 2);
    EXPECT_GT(sac, 1000.0);
    EXPECT_LT(sac, 5000.0);
    EXPECT_GT(sba, 1000.0);
    EXPECT_GT(p->GetDouble("filter/d", 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), p->GetDouble("filter/d", 2, 1));
    EXPECT_EQ(p->GetResinNameOrDefault(3), "SBA type 1 gel 1");
    // The run leaves each chamber's regenerant concentrations as entered (none typed, the
    // catalogue's taken) and names the resin each chamber was designed with.
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_FALSE(p->GetText("compcomp/resin.name", s, 1, s, s).empty());
        EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.d", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.a1", s), 0.0);
    }
    EXPECT_GT(p->GetDouble("step/rb.ges", 3), 0.0);
    EXPECT_NE(p->GetLong("project/msg.flags.1"), 0);
    for (int s = 1; s <= 2; ++s)
    {
        SCOPED_TRACE(s);
        // A chamber is sized for the capacity it reports: what it holds carries the cycle's
        // ions with no more margin than the rounding of its volume (sizing at loads per cycle
        // instead of per hour gave a tenth more resin than the reported capacity needs).
        const double il = p->GetDouble("compcomp/il", s, 1, s, s);
        const double ik = p->GetDouble("compcomp/ik", s, 1, s, s);
        EXPECT_GE(ik, il);
        EXPECT_LT(ik / il, 1.03);
        // The net volume of a step is its volume per cycle less the cycle's own water.
        const double net = p->GetDouble("step/wnetto", s);
        EXPECT_GT(p->GetDouble("step/vol.serv", s), 0.0);
        EXPECT_NEAR(net, p->GetDouble("step/wbrutto", s) - p->GetDouble("step/vol.serv", s), 1e-9 * net);
    }
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        // Every chamber is regenerated at the velocities of the settings: injection at 5 m/h
        // over the vessel's area, then displacement and fast rinse, each taking its time.
        const double area = p->GetDouble("filter/fa", 1, 1);
        const double injected = p->GetDouble("stepcomp/vol.in1", s, -1, -1, s);
        EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.in1", s, -1, -1, s), 5.0);
        EXPECT_NEAR(p->GetDouble("stepcomp/t.in1", s, -1, -1, s), injected / (5.0 * area) * 60.0, 1e-9);
        EXPECT_GT(p->GetDouble("stepcomp/t.ww", s, -1, -1, s), 0.0);
        EXPECT_GT(p->GetDouble("stepcomp/vol.fast", s, -1, -1, s), 0.0);
        EXPECT_GT(p->GetDouble("step/t.serv", s), p->GetDouble("stepcomp/t.in1", s, -1, -1, s));
    }
    // Regenerant per m3 of the vessel's net water, in g/m3 (without neutralisation the
    // regenerant itself).
    for (int s = 1; s <= 2; ++s)
        EXPECT_NEAR(p->GetDouble("step/rb.spec", s),
                    p->GetDouble("step/rb.neutral", s) * 1000.0 / p->GetDouble("project/wnetto"), 1e-6)
            << s;
    if (!p->GetBool("step/neutral", 1))
    {
        EXPECT_NEAR(p->GetDouble("step/rb.neutral", 1), p->GetDouble("step/rb.ges", 1), 1e-9);
    }
}

TEST(VeCalculation, MultistepStepRegeneratesProgressivelyInTwoDilutions)
{
    // Hydrochloric acid on the cation step: stock 30 %, first dilution 4 %, second 8 %.
    // Densities (kg/l) of the acid at these strengths, by hand from its density curve
    // 1 + 0.0047887 x + 5.1e-6 x^2.
    constexpr double kRho4 = 1.0192364, kRho8 = 1.038636, kRho30 = 1.148251;
    struct Case
    {
        const char* name;
        bool progressive;
        double portion; // % of the regenerant in the first dilution
    };
    for (const Case c : {Case{"single dilution", false, 100.0}, Case{"progressive 40/60", true, 40.0},
                         Case{"progressive 0/100", true, 0.0}})
    {
        SCOPED_TRACE(c.name);
        auto p = vetest::NewProject();
        p->Detail("arrangement/type").SetValue(wxString("MS"));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 40.0, 12.0);
        // As the resins page enters them: values of the user's, no longer awaiting defaults.
        auto enter = [&](const char* key, auto value)
        {
            DetailData& d = p->Detail(key, 1);
            d.SetValue(value);
            d.SetNeedsInit(false);
        };
        enter("step/rm", wxString("HCl"));
        enter("step/konz.d", 30.0);
        enter("step/konz.a1", 4.0);
        enter("step/progressive", c.progressive);
        enter("step/konz.a1.portion", c.portion);
        enter("step/konz.a2", c.progressive ? 8.0 : 0.0);
        p->CalculateDesign();

        const double total = p->GetDouble("step/rb.ges", 1);
        ASSERT_GT(total, 0.0);
        const double first = total * c.portion / 100.0, second = total - first;
        EXPECT_NEAR(p->GetDouble("step/rb1", 1), first, 1e-9 * total);
        EXPECT_NEAR(p->GetDouble("step/rb2", 1), c.progressive ? second : 0.0, 1e-9 * total);
        // Diluted volumes (l) of each dilution: amount / concentration / density.
        EXPECT_NEAR(p->GetDouble("step/vol.a1", 1), first / 4.0 * 100.0 / kRho4, 1e-6 * total);
        EXPECT_NEAR(p->GetDouble("step/vol.a2", 1), c.progressive ? second / 8.0 * 100.0 / kRho8 : 0.0,
                    1e-6 * total);
        EXPECT_NEAR(p->GetDouble("step/vol.d1", 1), first / 30.0 * 100.0 / kRho30, 1e-6 * total);
        EXPECT_NEAR(p->GetDouble("step/vol.d2", 1), c.progressive ? second / 30.0 * 100.0 / kRho30 : 0.0,
                    1e-6 * total);
        // The second injection runs only when regenerating progressively; its volume is the
        // second dilution in m3.
        const double in2 = p->GetDouble("stepcomp/vol.in2", 1, -1, -1, 1);
        EXPECT_NEAR(in2, c.progressive ? second / 8.0 * 100.0 / kRho8 / 1000.0 : 0.0, 1e-9 * total);
        if (!c.progressive)
        {
            EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.in2", 1, -1, -1, 1), 0.0);
        }
        else if (c.portion > 0.0) // the second injection runs at the first one's dilution flow
        {
            EXPECT_GT(p->GetDouble("stepcomp/t.in2", 1, -1, -1, 1), 0.0);
        }
    }
}

TEST(VeCalculation, MultistepRegeneratedBedTakesTheLargerFormOfItsResin)
{
    // Both strong resins of the line swell on regeneration: the regenerated bed is the
    // larger of the two volumes, the exhausted one the smaller.
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->CalculateDesign();
    for (int s = 1; s <= 2; ++s)
    {
        SCOPED_TRACE(s);
        const double small = p->GetDouble("compcomp/vol.min", s, 1, s, s);
        const double large = p->GetDouble("compcomp/vol.max", s, 1, s, s);
        ASSERT_GT(large, small);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.regen", s, 1, s, s), large);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.exhaust", s, 1, s, s), small);
    }
}

TEST(VeCalculation, ArrangementOtherThanCapOrMsCalculatesNothing)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("NONE"));
    EXPECT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 1, 1, 1, 1), 0.0);
}

// The page keeps a filter count to 1..20, but a stored project can hold less. Read as stored, the
// exchanger would be sized with no resin (the per-filter volume of 0 filters is 0) while the line
// still reported its net production as if designed. A count below 1 is designed as one filter,
// the same line the count of 1 gives.
TEST(VeCalculation, AStoredFilterCountBelowOneIsDesignedAsOneFilter)
{
    auto reference = vetest::NewProject();
    vetest::EnterFeed(*reference, 100.0, 12.0);
    reference->CalculateDesign();
    const Figures one = Take(*reference);
    ASSERT_GT(one.sacVolume, 0.0);
    ASSERT_GT(one.sbaVolume, 0.0);

    struct Case
    {
        int step;
        long count;
    };
    for (const Case c : {Case{1, 0}, Case{1, -2}, Case{2, 0}})
    {
        SCOPED_TRACE(testing::Message() << "step " << c.step << ", count " << c.count);
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 100.0, 12.0);
        p->Detail("filter/count", c.step, 1).SetValue(c.count);
        p->CalculateDesign();
        const Figures f = Take(*p);
        EXPECT_DOUBLE_EQ(f.sacVolume, one.sacVolume);
        EXPECT_DOUBLE_EQ(f.sbaVolume, one.sbaVolume);
        EXPECT_DOUBLE_EQ(f.diameter, one.diameter);
        EXPECT_DOUBLE_EQ(f.netThroughput, one.netThroughput);
        EXPECT_DOUBLE_EQ(f.regenerant, one.regenerant);
    }
}

TEST(VeCalculation, BedHeightFlagFollowsTheLimits)
{
    auto p = vetest::NewProject();
    const DetailData* d = p->FindDetail("compartment/sh.max.total", 1, 1, 1);
    ASSERT_NE(d, nullptr);
    p->SetShFlags(1, 1, 1, 100.0, 5000.0);
    EXPECT_EQ(d->GetRangeFlag(), -1);
    p->SetShFlags(1, 1, 1, 1000.0, 5000.0);
    EXPECT_EQ(d->GetRangeFlag(), 1);
    p->SetShFlags(1, 1, 1, 1000.0, 2000.0);
    EXPECT_EQ(d->GetRangeFlag(), 0);
}

// Without its bed-height limit in the catalogue the flag cannot be judged: the write-back fails
// and the page that started it reports the failure, rather than leaving an unjudged flag.
TEST(VeCalculation, BedHeightFlagFailsWithoutItsLimit)
{
    vetest::OpenDatabases();
    const std::string where = " WHERE mtype = 'VE' AND processid = '-' AND resin = '-' AND regid = '-' AND vname = ";
    struct Mend
    {
        std::string where;
        ~Mend()
        {
            try {
                moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'sh.limit'" + where + "'sh.limit.gone';");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } mend{where};
    auto p = vetest::NewProject();
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'sh.limit.gone'" + where + "'sh.limit';");
    ASSERT_FALSE(Settings::GetSetting("VE", "sh.limit", "-", "-", "-").IsOk());
    try {
        p->SetShFlags(1, 1, 1, 100.0, 5000.0);
        ADD_FAILURE() << "a missing limit judged the flag";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"sh.limit\""), std::string::npos) << e.what();
    }
}

TEST(VeCalculation, ProductWaterIsEmptyBeforeTheLineIsDesigned)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    LiquidData water = p->GetProductWater();
    const DetailData* na = water.GetDetails().TryGetDetail("liquid/na.meql");
    ASSERT_NE(na, nullptr);
    EXPECT_DOUBLE_EQ(na->GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(p->GetProductWaterFlow(), 100.0);
}

// The water the line hands on, the end water of a designed line with a strong anion resin as
// well as the plain feed description before, is sampled at that moment: the date stands in the
// shared liquid details the water is made of, as a date.
TEST(VeCalculation, TheProductWaterIsSampledWhenHandedOn)
{
    struct Case {
        const char* water;
        bool designed;
    };
    const Case cases[] = {{"before the design", false}, {"end water", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        auto p = vetest::NewProject();
        if (c.designed) {
            vetest::SetUpSampleLine(*p);
            p->CalculateDesign();
            p->FindDetail("project/status.high")->SetValue(6L);
        } else {
            vetest::EnterFeed(*p, 100.0, 12.0);
        }
        const wxDateTime before = moduletest::MomentBefore();
        const LiquidData water = p->GetProductWater();
        const wxDateTime after = moduletest::MomentAfter();
        if (c.designed) {
            const DetailData* sodium = water.GetDetails().TryGetDetail("liquid/na.orig");
            ASSERT_NE(sodium, nullptr);
            EXPECT_GT(sodium->GetDoubleValue(), 0.0) << "the end water of the designed line";
        }
        EXPECT_TRUE(moduletest::SampledBetween(water.GetDetails(), before, after));
    }
}

// A stored line keeps its identity when it is opened again, and a line that reached a design
// starts its next regenerant ratio from the ratio it ran with, where none was entered; a new line
// gets an identity of its own.
TEST(VeCalculation, ReopenedLineKeepsItsIdentityAndTakesItsLastRatioOnceDesigned)
{
    struct Case
    {
        long status;
        double entered; // "step/rb.th.init" as stored
        bool takesRan;  // the ratio it ran with ("step/rb.th") stands in
    };
    const Case cases[] = {{1, 0.0, false}, {2, 0.0, true}, {3, -1.0, true}, {2, 1.2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("status " + std::to_string(c.status) + ", entered " + std::to_string(c.entered));
        auto p = vetest::NewProject();
        vetest::EnterFeed(*p, 60.0, 16.0);
        for (int s = 1; s <= 2; ++s)
        {
            p->Detail("step/rb.th.init", s).SetValue(c.entered);
            p->Detail("step/rb.th", s).SetValue(1.5 + 0.25 * s);
        }
        p->Detail("project/status").SetValue(c.status);
        ASSERT_TRUE(p->Save());
        const wxString uuid = p->GetText("project/prj.uuid");
        ASSERT_EQ(uuid.size(), 36u);
        EXPECT_NE(vetest::NewProject()->GetText("project/prj.uuid"), uuid);

        iex::ve::VEProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("VE");
        ASSERT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetText("project/prj.uuid"), uuid);
        for (int s = 1; s <= 2; ++s)
            EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rb.th.init", s), c.takesRan ? 1.5 + 0.25 * s : c.entered)
                << "step " << s;
    }
}

// The end water a designed line hands on follows its end points: a co-current cation side ("GS")
// lets through twice the leakage of a counter-current one, for sodium, chloride, hydroxide and
// silica alike; its silica never exceeds the feed's; its organic load is what the anion resins
// leave of the blend's. A line without a strong anion resin hands on no analysis at all.
TEST(VeCalculation, EndWaterFollowsTheLinesEndPointsAndAnionResins)
{
    auto p = vetest::NewProject();
    vetest::SetUpSampleLine(*p);
    p->CalculateDesign();
    p->FindDetail("project/status.high")->SetValue(6L);
    p->FindLiquidDetail("liquid/toc", 0)->SetValue(10.0);
    const int cation = p->GetIndices()[0].step, anion = p->GetIndices()[1].step;
    p->Detail("step/wqlf", cation).SetValue(2.47); // 0.01 meq/l of sodium at the full factor
    const double feedSilica = p->FindLiquidMeqlValue("liquid/sio2.meql", 0);
    ASSERT_GT(feedSilica, 0.0);
    const double feedSilicaMgl = IonTable::Instance().MeqlToMgl(feedSilica, "sio2");

    struct Case
    {
        const char* anionConfig;
        const char* cationProcess;
        double silicaPpb;  // the anion side's silica end point
        double factor;     // 0: no end water
        double silicaMgl;  // expected silica of the end water; < 0: the leakage times the factor
        double tocShare;
    };
    const Case cases[] = {
        {"WBA-SBA", "GG", 20.0, 0.5, -1.0, 0.4},
        {"WBA-SBA", "GS", 20.0, 1.0, -1.0, 0.4},
        {"SBA", "GG", 20.0, 0.5, -1.0, 0.8},
        {"WBA-SBA", "GS", 1.0e7, 1.0, feedSilicaMgl, 0.4},
        {"WBA", "GG", 20.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.anionConfig) + " after " + c.cationProcess + " at " + std::to_string(c.silicaPpb));
        p->Detail("arrangement/cap.config.a").SetValue(wxString(c.anionConfig));
        p->Detail("arrangement/cap.process.c").SetValue(wxString(c.cationProcess));
        p->SetPreCalculateConfigOptions();
        p->Detail("step/wqsio2", anion).SetValue(c.silicaPpb);
        const LiquidData water = p->GetProductWater();
        auto value = [&](const char* key)
        {
            const DetailData* d = water.GetDetails().TryGetDetail(key);
            return d ? d->GetDoubleValue() : -1.0;
        };
        if (c.factor == 0.0)
        {
            EXPECT_DOUBLE_EQ(value("liquid/na.orig"), 0.0);
            EXPECT_DOUBLE_EQ(value("liquid/toc"), 0.0);
            continue;
        }
        const double sodium = 0.01 * c.factor;
        EXPECT_NEAR(value("liquid/na.orig"), sodium, 1e-12);
        EXPECT_NEAR(value("liquid/cl.orig"), 2.47 * c.factor * 0.00008, 1e-12);
        EXPECT_NEAR(value("liquid/oh.minus.orig"), sodium - 2.47 * c.factor * 0.00008, 1e-12);
        const double leakage = IonTable::Instance().MeqlToMgl(
            IonTable::Instance().ConvertToMeql(c.silicaPpb, "sio2", "ppb") * c.factor, "sio2");
        EXPECT_NEAR(value("liquid/sio2.orig"), c.silicaMgl < 0.0 ? leakage : c.silicaMgl, 1e-9);
        EXPECT_NEAR(value("liquid/toc"), 10.0 * c.tocShare, 1e-12);
    }
}

} // namespace

// The three chambers of a multistep vessel are in series in one vessel and carry the vessel's
// water. A polishing chamber with no cycle time of its own (0, as a new line has it) runs the
// vessel's cycle, which would otherwise rate it for no water at all; a time typed for it is kept.
TEST(VeCalculation, MultistepChambersRunTheVesselsCycle)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    for (double own : {0.0, 24.0})
    {
        SCOPED_TRACE(own);
        p->Detail("step/lz", 3).SetValue(own);
        p->CalculateDesign();
        for (int s = 1; s <= 3; ++s)
            EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), s == 3 && own > 0.0 ? own : 12.0) << s;
        EXPECT_NEAR(p->GetDouble("step/wbrutto", 3), 40.0 * 12.0, 1e-6);
        EXPECT_GT(p->GetDouble("compcomp/vol.total", 3, 1, 3, 3), 0.0);
    }
}

// A gross volume per cycle typed for a multistep vessel sets its run time, and its cation and
// anion chambers show that cycle, not the one the vessel ran before the volume was typed.
TEST(VeCalculation, MultistepChambersRunTheCycleOfATypedGrossVolume)
{
    struct Case
    {
        const char* what;
        double grossVolume; // m3; 0: none typed, the 12 h entered stand
        double runTime;     // h
    };
    const Case cases[] = {
        {"run time entered", 0.0, 12.0},
        {"a shorter cycle", 400.0, 10.0},
        {"a longer cycle", 600.0, 15.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/type").SetValue(wxString("MS"));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 40.0, 12.0);
        p->CalculateDesign();
        if (c.grossVolume > 0.0)
        {
            p->Detail("project/wbrutto").SetValue(c.grossVolume);
            p->Detail("project/wbrutto").SetChanged(true);
            p->CalculateDesign();
        }
        EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), c.runTime);
        for (int s : {1, 2})
            EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), c.runTime) << s;
    }
}

// A polishing chamber without a cycle of its own runs the vessel's, also the cycle a gross volume
// typed for the vessel sets: it treats the vessel's water from the first calculation on, and
// stays with the vessel's cycle in the calculations after, whatever the vessel ran before.
TEST(VeCalculation, MultistepPolishingChamberFollowsTheCycleOfATypedGrossVolume)
{
    struct Case
    {
        const char* what;
        double grossVolume; // m3 per cycle typed for the vessel at 40 m3/h
        double runTime;     // h
    };
    const Case cases[] = {
        {"a shorter cycle", 400.0, 10.0},
        {"a longer cycle", 600.0, 15.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        p->Detail("arrangement/type").SetValue(wxString("MS"));
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 40.0, 12.0);
        p->CalculateDesign();
        p->Detail("project/wbrutto").SetValue(c.grossVolume);
        p->Detail("project/wbrutto").SetChanged(true);
        for (int run = 1; run <= 3; ++run)
        {
            SCOPED_TRACE(run);
            p->CalculateDesign();
            EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), c.runTime);
            for (int s = 1; s <= 3; ++s)
            {
                EXPECT_DOUBLE_EQ(p->GetDouble("step/lz", s), c.runTime) << s;
                EXPECT_NEAR(p->GetDouble("step/wbrutto", s), c.grossVolume, 1e-6) << s;
            }
        }
    }
}

// A bed deeper than the catalogue allows: the plant and filter pages name the permitted depth in
// the units shown, the placeholder filled (the catalogue's text keeps it).
TEST(VeCalculation, PagesNameThePermittedBedDepthInTheUnitsShown)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 50.0, 48.0);
    p->Detail("project/calculate.diameter").SetValue(false);
    for (int s : {1, 2})
        p->Detail("filter/d", s, 1).SetValue(800.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const std::string held = "Dimensioning: The maximum permitted bed depth of $(sh.limit,max) is exceeded in a filter.";
    const auto plant = p->GetActiveMessagesFromGroup(VEG_PLANT);
    ASSERT_NE(std::find(plant.begin(), plant.end(), held), plant.end());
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
        for (int group : {int(VEG_PLANT), int(VEG_FILTER)})
        {
            const std::vector<std::string> page = p->GetPageMessages(group);
            EXPECT_NE(std::find(page.begin(), page.end(), u.text), page.end()) << group;
            for (const std::string& t : page)
                EXPECT_EQ(t.find("$("), std::string::npos) << t;
        }
    }
}

// The pages of a multistep line show the messages of its last run at once, as the printed report
// and a reopened project do: the notes every run raises on the resins and the plant page, none
// of the words stored before the run.
TEST(VeCalculation, TheMultistepRunsMessagesAreThoseThePagesShow)
{
    auto p = vetest::NewProject();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 12.0);
    p->Detail("project/msg.flags.1").SetValue(1L << 14);
    p->CalculateDesign();
    const std::vector<std::string> resins = p->GetActiveMessagesFromGroup(VEG_RESINS);
    const std::vector<std::string> plant = p->GetActiveMessagesFromGroup(VEG_PLANT);
    ASSERT_FALSE(resins.empty());
    EXPECT_EQ(resins.front(), "Resins: Residual conductivity relates to Na leakage.");
    ASSERT_FALSE(plant.empty());
    EXPECT_EQ(plant.front(), "Dimensioning: The OEM is responsible for the construction parameters of the plant.");
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(VEG_FILTER).empty() ||
                p->GetActiveMessagesFromGroup(VEG_FILTER).back() !=
                    "Dimensioning: The maximum permitted pressure loss is exceeded.");
    std::vector<long> words = p->GetMessagesBitFlags();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), p->GetLong("project/msg.flags.1"));
}
