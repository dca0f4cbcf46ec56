// The primary filter within the polisher's project: what the user gives it by hand, how it
// follows the bed and the catalogue, what its step writes, and switched off and on again.
#include "PolisherTestSupport.h"

namespace
{

// The mixed bed's cycle-rinse switch is the plant's: the primary filter follows it in the
// design, at the gross flow for the catalogue's time, and rinses less fast when it cycle-rinses.
TEST(CpProject, PrimaryFilterFollowsTheMixedBedsCycleRinse)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->PrimaryDouble("step/bv.fast.in"), p->Setting("bv.fast.init"), 1e-12);
    EXPECT_FALSE(p->PrimaryBool("step/cyclerinse"));

    auto fresh = NewProject();
    EnterCondensate(*fresh, 60.0);
    fresh->FindDetail("step/cyclerinse", 1)->SetValue(true);
    fresh->CalculateDesign();
    EXPECT_TRUE(fresh->PrimaryBool("step/cyclerinse"));
    // The fast rinse's bed volumes are an input: the new project's, whatever the rinse switch.
    EXPECT_NEAR(fresh->PrimaryDouble("step/bv.fast.in"), fresh->Setting("bv.fast.init"), 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/q.cyc"), 200.0, 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/t.cyc"), fresh->Setting("t.cyc.init"), 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/vol.cyc"), 200.0 * fresh->Setting("t.cyc.init") / 60.0, 1e-9);
    EXPECT_GT(fresh->PrimaryDouble("step/t.serv"), fresh->PrimaryDouble("step/t.cyc"));

    // Switched on after the first design: the flow follows a later change of the plant's flow.
    p->FindDetail("step/cyclerinse", 1)->SetValue(true);
    p->FindDetail("project/qbrutto")->SetValue(150.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->PrimaryDouble("step/q.cyc"), 150.0, 1e-12);
    EXPECT_GT(p->PrimaryDouble("step/vol.cyc"), 0.0);
    // ... and off again, the primary filter's rinse is gone.
    p->FindDetail("step/cyclerinse", 1)->SetValue(false);
    p->CalculateDesign();
    for (const char* key : {"step/q.cyc", "step/t.cyc", "step/v.cyc", "step/vol.cyc", "step/bv.cyc"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    EXPECT_FALSE(p->PrimaryBool("step/cyclerinse"));
}

// The condensate comes back warm; its analysis, the primary filter and the mixed bed must give
// sound numbers at these temperatures.
// A primary filter regenerated in one dilution keeps no second one: whatever the second
// concentration held (the open default, 0, a value of an earlier progressive regeneration), it is
// stored as 0. Regenerated progressively, an open second concentration takes the catalogue's.
TEST(CpProject, PrimaryFilterInOneDilutionStoresNoSecondConcentration)
{
    for (const double stored : {-1.0, 0.0, 5.0})
    {
        SCOPED_TRACE(stored);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        ASSERT_FALSE(p->PrimaryBool("stepcomp/progressive"));
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(stored);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), 0.0);
        EXPECT_GT(p->PrimaryDouble("stepcomp/konz.a1"), 0.0);
    }
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->SetPrimaryAcid("H2SO4");
    // Ticked progressive on the resins page, which puts in the dilutions' catalogue values.
    p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
    p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(p->Setting("konza1.portion.min"));
    p->PrimaryDetail("stepcomp/konz.a2")->SetValue(p->Setting("konza2.init", "H2SO4"));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), p->Setting("konza2.init", "H2SO4"));
    EXPECT_GT(p->PrimaryDouble("stepcomp/konz.a2"), 0.0);
    // The second dilution's velocity is its rate through the filter, as the first dilution's.
    ASSERT_GT(p->PrimaryDouble("stepcomp/q.in2"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.in2") * p->PrimaryDouble("filter/fa"), p->PrimaryDouble("stepcomp/q.in2"),
                1e-9 * p->PrimaryDouble("stepcomp/q.in2"));
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.in1") * p->PrimaryDouble("filter/fa"), p->PrimaryDouble("stepcomp/q.in1"),
                1e-6 * p->PrimaryDouble("stepcomp/q.in1"));
}

TEST(CpProject, PrimaryCapacityBackwashAndFastRinseFollowTheirModels)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    // Backwash water at 20 degC: the expansion of the gel resin is 4 % per m/h without a
    // viscosity correction.
    p->PrimaryDetail("step/bw.temp")->SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    // A new filter is regenerated at the catalogue's 80 g/l of hydrochloric acid, where the
    // capacity model gives 1.2 / (1 - exp(-100/70)) x (1 - exp(-80/70)) = 1.07492 eq/l...
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rmb"), 80.0, 1e-12);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.074917137, 1e-9);
    // ... and 1.2 / (1 - exp(-100/70)) x (1 - exp(-150/70)) = 1.39306 eq/l at 150 g/l.
    p->PrimaryDetail("stepcomp/rmb")->SetValue(150.0);
    // The backwash velocity the first design found stands; 0 asks for it again on the new bed.
    p->PrimaryDetail("step/v.bw")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.39306, 1e-5);
    // The backwash expands the bed into its freeboard: 0.04 x v x bed height = freeboard.
    const double v = p->PrimaryDouble("step/v.bw");
    const double freeboard = p->PrimaryDouble("compartment/h.fb"), bed = p->PrimaryDouble("compartment/sh.min.total");
    ASSERT_GT(freeboard, 0.0);
    EXPECT_NEAR(0.04 * v * bed, freeboard, 1e-4 * freeboard);
    EXPECT_NEAR(p->PrimaryDouble("compartment/h.fb.ratio"),
                freeboard / p->PrimaryDouble("compartment/sh.max.total") * 100.0, 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("step/q.bw"), v * p->PrimaryDouble("filter/fa"), 1e-9);
    // A velocity given by hand stands.
    p->PrimaryDetail("step/v.bw")->SetValue(12.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("step/q.bw"), 12.0 * p->PrimaryDouble("filter/fa"), 1e-9);
    // The fast rinse runs at the displacement's flow.
    const double fast = p->PrimaryDouble("step/vol.fast");
    ASSERT_GT(fast, 0.0);
    EXPECT_NEAR(p->PrimaryDouble("step/t.fast"), fast / p->PrimaryDouble("stepcomp/q.ww") * 60.0, 1e-9);
    // The fast-rinse rate is a result: the rinse's velocity through the filter, whatever was stored.
    p->PrimaryDetail("step/q.fast")->SetValue(77.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("step/q.fast"), p->PrimaryDouble("step/v.fast") * p->PrimaryDouble("filter/fa"), 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("step/t.fast"), fast / p->PrimaryDouble("step/q.fast") * 60.0, 1e-9);
    // The sequence shows every water also in bed volumes of the resin, and the displacement's velocity.
    const double resin = p->PrimaryDouble("compcomp/vol") / 1000.0;
    ASSERT_GT(resin, 0.0);
    const std::pair<const char*, const char*> bedVolumes[] = {
        {"step/bv.bw", "step/vol.bw"},         {"step/bv.fast", "step/vol.fast"},
        {"step/bv.serv", "step/vol.serv"},     {"step/bv.waste", "step/vol.waste"},
        {"stepcomp/bv.in1", "stepcomp/vol.in1"}, {"stepcomp/bv.ww", "stepcomp/vol.ww"}};
    for (const auto& [bv, volume] : bedVolumes)
    {
        EXPECT_GT(p->PrimaryDouble(bv), 0.0) << bv;
        EXPECT_NEAR(p->PrimaryDouble(bv), p->PrimaryDouble(volume) / resin, 1e-9) << bv;
    }
    EXPECT_NEAR(p->PrimaryDouble("step/bv.fast"), p->PrimaryDouble("step/bv.fast.in"), 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.ww"), p->PrimaryDouble("stepcomp/q.ww") / p->PrimaryDouble("filter/fa"),
                1e-9);
}

// The primary vessel follows the project's round system, in the fine step below 1000 mm: with
// a 5 mm wall, 40 m3/h at 100 m/h need 713.65 + 10 = 723.65 mm outside.
TEST(CpProject, PrimaryVesselIsRoundedByTheProjectsRoundSystem)
{
    for (const auto& [system, diameter] : {std::pair<const char*, double>{"iso", 750.0}, {"us", 762.0}})
    {
        SCOPED_TRACE(system);
        auto p = NewProject();
        p->Detail("project/round.system").SetValue(wxString(system));
        EnterCondensate(*p, 60.0, 40.0, 168.0);
        p->PrimaryDetail("filter/ds")->SetValue(5.0);
        p->PrimaryDetail("filter/ds.gum")->SetValue(0.0);
        p->PrimaryDetail("filter/vmax")->SetValue(100.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("filter/d"), diameter, 1e-9);
    }
}

TEST(CpProject, PrimaryNeutralisationSwitchIsTheCataloguesAfterLoading)
{
    auto p = NewProject();
    EXPECT_FALSE(p->PrimaryBool("step/neutral"));
    p->PrimaryDetail("step/neutral")->SetValue(true);
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto reopened = Reopen(*p);
    EXPECT_FALSE(reopened->PrimaryBool("step/neutral"));
}

// The acid is the user's choice among the catalogue's: its own capacity, level, concentrations
// and displacement come in, what was put in for the acid before goes; a capacity given by hand
// stands before the catalogue's, also for a resin the catalogue has no capacity for with that acid.
TEST(CpProject, PrimaryAcidSafetyFactorAndGivenCapacityReachTheDesign)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryAcid(), "HCl");
    EXPECT_TRUE(p->GetPolisherMessages().empty());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 80.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1"), 5.0);
    const double hclVolume = p->PrimaryDouble("compcomp/vol");
    const double ia = p->PrimaryDouble("compcomp/il");

    p->SetPrimaryAcid("H2SO4");
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryText("stepcomp/rm"), "H2SO4");
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 0.9, 1e-9); // the capacity model at 150 g/l
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 150.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1"), 2.0);
    const double h2so4Volume = p->PrimaryDouble("compcomp/vol");
    EXPECT_EQ(h2so4Volume, std::max(RoundUp25(ia / 0.9), hclVolume));
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.neutral"), h2so4Volume * 0.150, 1e-9 * h2so4Volume);
    // As delivered: sulphuric acid of 96 %.
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.delivered"), h2so4Volume * 0.150 / 0.96, 1e-9 * h2so4Volume);
    // Sulphuric acid progressively: half in the first, weak dilution, the rest at the catalogue's
    // second strength; less volume to inject than all of it weak.
    {
        const double single = p->PrimaryDouble("stepcomp/vol.in1");
        // Ticked on the resins page, which puts in the dilutions' values.
        p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
        p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(50.0);
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(p->Setting("konza2.init", "H2SO4"));
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1.portion"), 50.0);
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), 4.0);
        // Each dilution's share is kept in its own injection; together less than all of it weak.
        const double first = p->PrimaryDouble("stepcomp/vol.in1"), second = p->PrimaryDouble("stepcomp/vol.in2");
        EXPECT_NEAR(first, 0.5 * single, 1e-9 * single);
        EXPECT_GT(second, 0.0);
        EXPECT_LT(first + second, single);
        EXPECT_GT(p->PrimaryDouble("stepcomp/vol.d2"), 0.0);
        EXPECT_GT(p->PrimaryDouble("stepcomp/t.in2"), 0.0);
        p->PrimaryDetail("stepcomp/progressive")->SetValue(false);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("stepcomp/vol.in1"), single, 1e-9 * single);
        EXPECT_EQ(p->PrimaryDouble("stepcomp/vol.in2"), 0.0);
    }

    // Choosing the same acid again keeps what the user entered.
    p->PrimaryDetail("stepcomp/rmb")->SetValue(180.0);
    p->SetPrimaryAcid("H2SO4");
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 180.0);

    // A safety factor divides the catalogue's capacity (that of 180 g/l).
    ASSERT_NO_THROW(p->CalculateDesign());
    const double model = p->PrimaryDouble("compcomp/nk");
    p->PrimaryDetail("compcomp/sf")->SetValue(1.2);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), model / 1.2, 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / model * 1.2), 1e-9);
    // A capacity of one's own stands as typed: the safety factor does not divide it again.
    p->PrimaryDetail("compcomp/nk.init")->SetValue(0.75);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/nk"), 0.75);
    ASSERT_GT(ia / 0.75, p->PrimaryDouble("filter/fa") * 800.0); // the load, not the depth, decides
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / 0.75), 1e-9);
    // A safety factor of 0 cannot be meant: it is the factor 1 again.
    p->PrimaryDetail("compcomp/sf")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/sf"), 1.0);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / 0.75), 1e-9);

    // An acid the catalogue gives no capacity for with this resin: the reason names the way out.
    p->PrimaryDetail("compcomp/nk.init")->SetValue(0.0);
    p->SetPrimaryAcid("NaOH");
    try
    {
        p->CalculateDesign();
        FAIL() << "no failure";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("by hand"), std::string::npos) << e.what();
    }
    p->PrimaryDetail("compcomp/nk.init")->SetValue(1.0);
    EXPECT_NO_THROW(p->CalculateDesign());
}

// The vessel given by hand: its diameter is built as given, its freeboard, wall and lining are
// the user's.
TEST(CpProject, PrimaryVesselDiameterAndFreeboardGivenByHand)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compartment/h.fb.ratio.in"), 80.0); // the catalogue's, shown
    EXPECT_GT(p->PrimaryDouble("filter/d.calculated"), 0.0); // sized by the design
    p->PrimaryDetail("filter/d")->SetValue(1900.0);
    p->PrimaryDetail("compartment/h.fb.ratio.in")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), 1900.0);
    // The catalogue's wall of a 1.9 m vessel, read between its 8 mm at 1 m and 10 mm at 2 m.
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d.calculated"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("filter/ds"), 9.8, 1e-12);
    // Inside the wall and the new project's 5 mm lining.
    EXPECT_NEAR(p->PrimaryDouble("filter/v"), 200.0 / (3.14159265358979 / 4.0 * 1.8704 * 1.8704), 1e-9);
    // No freeboard asked: the cylinder is the exhausted bed, rounded up to its step only.
    EXPECT_GE(p->PrimaryDouble("compartment/h.cyl"), p->PrimaryDouble("compartment/sh.max.total"));
    EXPECT_LT(p->PrimaryDouble("compartment/h.fb"), 100.0 + 1e-9);
    // Wall and lining narrow the inside the water flows through.
    p->PrimaryDetail("filter/ds")->SetValue(12.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(4.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), 12.0);
    EXPECT_NEAR(p->PrimaryDouble("filter/fa"), 3.14159265358979 / 4.0 * 1.868 * 1.868, 1e-12);
    // A wall of 0 is the catalogue's again.
    p->PrimaryDetail("filter/ds")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("filter/ds"), 9.8, 1e-12);
    EXPECT_NEAR(p->PrimaryDouble("filter/fa"), 3.14159265358979 / 4.0 * 1.8724 * 1.8724, 1e-12);
    // 300 m3/h sized by 100 m/h: a 2 m vessel with the 10 mm wall of its size.
    EnterCondensate(*p, 60.0, 300.0);
    p->PrimaryDetail("filter/d")->SetValue(0.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(0.0);
    p->PrimaryDetail("filter/vmax")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), 2000.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), 10.0);
    EXPECT_LE(p->PrimaryDouble("filter/v"), 100.0);
}

TEST(CpProject, UnknownPrimaryResinFailsWithAReason)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString("No such resin'; --"));
    try
    {
        p->CalculateDesign();
        FAIL() << "no failure";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("operating capacity"), std::string::npos);
    }
}

} // namespace

// The primary resin's capacity model is evaluated at the leakage the filter may let through, the
// mixed bed's end point and the acid level: more permitted leakage runs the resin further.
TEST(CpProject, PrimaryCapacityFollowsThePermittedLeakage)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
    struct Case
    {
        double leakage, factor;
    } const cases[] = {{2.0, 1.0}, {0.0, 0.9}, {10.0, 1.05819767068693 - 0.158197670686933 * std::exp(-5.0)}};
    for (const Case& c : cases)
    {
        p->PrimaryDetail("step/leakage.max")->SetValue(c.leakage);
        ASSERT_NO_THROW(p->CalculateDesign()) << c.leakage;
        EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.2 * c.factor, 1e-9) << c.leakage;
    }
}

// Everything the primary step's result holds reaches the details of step 2: the vessel's
// cylinder, pressure loss, design velocity and lining, the resin's volumes in both forms and
// bed depths, the fast rinse's velocity (the washing velocity, not 0), the cycle-rinse flow and
// the dilution water flows; the phases only a mixed bed has are 0.
TEST(CpProject, PrimaryStepWritesEveryResultOfItsStep)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("step/cyclerinse", 1).SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double vol = p->PrimaryDouble("compcomp/vol"), fa = p->PrimaryDouble("filter/fa");
    ASSERT_GT(vol, 0.0);
    ASSERT_GT(fa, 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/h.cyl"), p->PrimaryDouble("compartment/h.cyl"));
    EXPECT_GT(p->PrimaryDouble("filter/h.cyl"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/dpmax"), p->PrimaryDouble("compcomp/dp"));
    EXPECT_GT(p->PrimaryDouble("filter/dpmax"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/vmax"), p->Setting("v.max.init"));
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.deliver"), vol);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.total"), vol);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.min"), vol);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol.max"), 1.07 * vol, 1e-9 * vol); // swells 7 %
    EXPECT_NEAR(p->PrimaryDouble("compcomp/sh.min"), vol / fa, 1e-9 * vol / fa);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/sh.max"), 1.07 * vol / fa, 1e-9 * vol / fa);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/nk.theoretical"), p->PrimaryDouble("compcomp/nk"));
    EXPECT_GT(p->PrimaryDouble("step/v.fast"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("step/v.fast"), p->PrimaryDouble("stepcomp/v.ww"), 1e-9);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("step/q.cyc"), 300.0);
    EXPECT_GT(p->PrimaryDouble("stepcomp/q.diln1"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/q.diln2"), 0.0);
    for (const char* key : {"step/q.drain", "step/vol.drain", "step/q.mix", "step/vol.mix", "step/vol.fill"})
        EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), 0.0) << key;
}

// Switched off, the primary filter's results are 0, but its design velocity and lining stay as
// given: switched on again, its vessel is sized as before.
TEST(CpProject, PrimaryFilterSwitchedOffAndOnAgainIsSizedAsBefore)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("filter/vmax")->SetValue(90.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(4.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double diameter = p->PrimaryDouble("filter/d");
    ASSERT_GT(diameter, 0.0);
    ASSERT_GT(p->PrimaryDouble("step/vol.serv"), 0.0);
    const double settling = p->PrimaryDouble("step/t.set");
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryDouble("filter/d"), 0.0);
    // Nothing of the run before stays with the filter that took no part: its water, ions and
    // net water are 0 (no negative net water to name), its inputs stay as entered.
    for (const char* key : {"step/wbrutto", "step/vol.serv", "step/vol.waste", "step/vol.bw", "step/t.serv",
                            "step/m.th", "step/m.cl", "step/wnetto", "step/qnetto", "compcomp/vol.regen"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("step/t.set"), settling);
    EXPECT_FALSE(p->GetCPMessageManager().FindMessage(CPM_REGENERATION_22)->active);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/vmax"), 90.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds.gum"), 4.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), diameter);
    EXPECT_GT(p->PrimaryDouble("compartment/h.cyl"), 0.0);
}

// A vessel the user gave the primary filter is his input, not a result: switched off, the filter
// keeps it (and its wall), and switched on again it is designed with it. A vessel the design sized
// is sized afresh, as the test before shows.
TEST(CpProject, PrimaryFilterSwitchedOffKeepsTheVesselTheUserGaveIt)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double sized = p->PrimaryDouble("filter/d");
    ASSERT_GT(sized, 0.0);
    const double given = sized + 400.0;
    p->PrimaryDetail("filter/d")->SetValue(given);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    const double wall = p->PrimaryDouble("filter/ds");
    const double area = p->PrimaryDouble("filter/fa");
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), wall);
    EXPECT_EQ(p->PrimaryDouble("step/wbrutto"), 0.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/fa"), area);
}

// A primary filter that lets every cation through takes nothing up: it is the smallest bed, about
// 5 l before rounding, and the bed behind it sees the whole condensate.
TEST(CpProject, PrimaryFilterLettingEveryCationThroughIsTheSmallestBed)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("step/leakage.max")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/il"), 0.0);
    const double vol = p->PrimaryDouble("compcomp/vol");
    EXPECT_GT(vol, 4.8);
    EXPECT_LE(vol, 5.0 + p->Setting("vol.round." + p->GetRoundSystem().ToStdString()));
    // Without a primary filter the bed takes the same cations.
    const double bedLoad = D(*p, "compcomp/il", 1, 1, 1, 1);
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(D(*p, "compcomp/il", 1, 1, 1, 1), bedLoad, 1e-9 * bedLoad);
}
