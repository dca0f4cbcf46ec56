// The condensate polisher's project on warm ammonia-conditioned condensate: the primary filter
// and the mixed bed designed together, their vessels, resins, regenerations and waste.
#include "PolisherTestSupport.h"

namespace
{

// Choosing sulphuric acid for the bed's cation resin makes its regeneration progressive only
// where the catalogue's table over the feed's calcium share asks for a first portion; otherwise
// it stays in one dilution unless it was stored as progressive, and then the first portion is the
// catalogue's smallest. The condensate holds no calcium: the table's first row decides.
TEST(CpProject, SulphuricAcidIsProgressiveOnlyWhereTheCalciumTableAsksForAFirstPortion)
{
    struct Case
    {
        const char* what;
        double tabulated; // the table's first portion at no calcium, %
        bool storedProgressive;
        bool progressive;
    };
    const Case cases[] = {
        {"the table asks for 20 %", 20.0, false, true},
        {"the table asks for none", 0.0, false, false},
        {"the table asks for none, stored as progressive", 0.0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        moduletest::ChangeMasterCatalogue("UPDATE tabulars SET yval = " + std::to_string(c.tabulated) +
                                          " WHERE tname = 'ca.tds' AND tseqno = 1 AND mtype IN ('MB', 'CP');");
        ASSERT_DOUBLE_EQ(p->TabulatedFirstPortion(), c.tabulated);
        p->ChangeCationRegenerant("HCl");
        p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(c.storedProgressive);
        p->ChangeCationRegenerant("H2SO4");
        auto d = [&](const char* key) { return p->GetDouble(key, 1, -1, -1, 1); };
        EXPECT_EQ(p->GetBool("stepcomp/progressive", 1, -1, -1, 1), c.progressive);
        if (c.progressive)
        {
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1.portion"),
                             c.tabulated > 0.0 ? c.tabulated : p->Setting("konza1.portion.min"));
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a2"), p->Setting("konza2.init", "H2SO4"));
        }
        else
        {
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1.portion"), 100.0);
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a2"), 0.0);
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1"), p->Setting("konza2.init", "H2SO4"));
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(d("stepcomp/vol.in2") > 0.0, c.progressive);
    }
}

TEST(CpProject, WarmAmmoniaConditionedCondensateIsPolished)
{
    for (double temperature : {60.0, 90.0})
    {
        SCOPED_TRACE(temperature);
        auto p = NewProject();
        EnterCondensate(*p, temperature);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double cond = p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue();
        const double ph = p->FindLiquidDetail("liquid/ph", 0)->GetDoubleValue();
        EXPECT_TRUE(std::isfinite(cond));
        EXPECT_GT(cond, 0.5);   // a few uS/cm of ammonium bicarbonate, not nothing ...
        EXPECT_LT(cond, 100.0); // ... and not a brine
        EXPECT_GT(ph, 6.0);
        EXPECT_LT(ph, 11.0);

        // Primary cation filter: takes up the ammonium and sodium less its slip.
        ASSERT_TRUE(p->UsesPrimaryCation());
        const double load = p->CationLoad();
        EXPECT_GT(load, 0.025); // 0.5 mg/l ammonium alone is 0.028 meq/l
        const double throughput = p->PrimaryDouble("step/wbrutto");
        EXPECT_DOUBLE_EQ(throughput, 200.0 * 500.0);
        EXPECT_NEAR(p->PrimaryDouble("compcomp/il"), load * 0.98 * throughput, 1e-9 * throughput);
        EXPECT_GE(p->PrimaryDouble("compcomp/ik"), p->PrimaryDouble("compcomp/il") * (1.0 - 1e-12));
        EXPECT_NEAR(p->PrimaryDouble("compcomp/ik"), p->PrimaryDouble("compcomp/vol") * p->PrimaryDouble("compcomp/nk"), 1e-9);
        EXPECT_LT((p->PrimaryDouble("compcomp/vol") - 25.0) * p->PrimaryDouble("compcomp/nk"), p->PrimaryDouble("compcomp/il"));
        EXPECT_NEAR(p->PrimaryDouble("step/leakage"), load * 0.02, 1e-15);
        EXPECT_GT(p->PrimaryDouble("stepcomp/rb.delivered"), 0.0);
        EXPECT_TRUE(p->GetPolisherMessages().empty());

        // Mixed bed: each resin carries its cycle's load.
        for (int k : {1, 2})
        {
            SCOPED_TRACE(k);
            const double il = D(*p, "compcomp/il", 1, 1, 1, k);
            EXPECT_GT(il, 0.0);
            EXPECT_GE(D(*p, "compcomp/ik", 1, 1, 1, k), il * (1.0 - 1e-12));
            EXPECT_TRUE(std::isfinite(D(*p, "compcomp/vol", 1, 1, 1, k)));
        }
        EXPECT_GT(D(*p, "filter/d", 1, 1), 0.0);
    }
}

// Condensate from two sources of different pH and bicarbonate. Asked to mix them anew, the plant,
// with or without its primary filter, is designed for their mix with the pH the mixed water has;
// otherwise for the blend as it stands, at the feeds' mean pH. Either way the blend is left as one
// feed calculation of the entered waters gives it, and the request to mix is used up.
TEST(CpProject, IsDesignedForTheBlendAsOneFeedCalculationGivesIt)
{
    for (const bool primary : {true, false})
        for (const bool mix : {true, false})
        {
            SCOPED_TRACE(std::string(primary ? "with" : "without") + " the primary filter, " +
                         (mix ? "blend to be mixed" : "blend as it stands"));
            auto p = NewProject();
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            EnterCondensate(*p, 60.0);
            p->Detail("arrangement/feed.count").SetValue(2L);
            const std::pair<const char*, double> second[] = {
                {"nh4", 0.2}, {"na", 0.02}, {"cl", 0.03}, {"hco3", 6.0}, {"sio2", 0.01}};
            for (const auto& [ion, mgl] : second)
            {
                p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 2)->SetValue(wxString("mg/l"));
                p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 2)
                    ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
            }
            p->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(100.0);
            p->FindLiquidDetail("liquid/temp", 2)->SetValue(40.0);
            p->FindLiquidDetail("liquid/temp.orig", 2)->SetValue(40.0);
            p->FindLiquidDetail("liquid/ph", 2)->SetValue(8.4);
            // The blend stands mixed once, as the water analysis leaves it.
            p->Detail("arrangement/calculate.blend").SetValue(true);
            p->CalculateFeed();
            p->Detail("arrangement/calculate.blend").SetValue(mix);

            // The waters as the design takes them: the first dosed to its target pH, each pH as
            // measured.
            alkalization::DoseToTargetPh(*p);
            FeedConfig config = DetailUtility::LoadFeedConfig(p.get());
            for (PerLiquidInput& input : config.feeds)
                input.config.keepPh = true;
            FeedCalculation expected(config);
            expected.Calculate();
            const Liquid& blend = expected.GetResult().blend;
            FeedConfig other = config;
            other.calculateBlend = !mix;
            FeedCalculation otherWay(other);
            otherWay.Calculate();
            ASSERT_GT(std::abs(blend.ph - otherWay.GetResult().blend.ph), 0.01) << "the fixture tells the two apart";

            ASSERT_NO_THROW(p->CalculateDesign());
            EXPECT_NEAR(p->FindLiquidDetail("liquid/ph", 0)->GetDoubleValue(), blend.ph, 1e-9);
            EXPECT_NEAR(p->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue(), blend.meql.co2.value, 1e-12);
            EXPECT_NEAR(p->FindLiquidDetail("liquid/hco3.meql", 0)->GetDoubleValue(), blend.meql.hco3.value, 1e-12);
            EXPECT_FALSE(p->Detail("arrangement/calculate.blend").GetBoolValue());
        }
}

// A plant that cannot be designed yet, its primary filter without a resin, still has its feed
// worked out by the design: the water analysis of a new project shows the condensate's figures.
TEST(CpProject, APlantWithoutItsPrimaryResinStillHasItsFeedWorkedOut)
{
    auto p = NewBareProject();
    ASSERT_TRUE(p->UsesPrimaryCation());
    EnterCondensate(*p, 60.0);
    // More sodium, taken in by no feed calculation yet.
    const double sodium = 2.0;
    p->FindLiquidDetail("liquid/na.orig", 1)->SetValue(sodium);
    p->FindLiquidDetail("liquid/na.mgl", 1)->SetValue(sodium);
    p->FindLiquidDetail("liquid/na.meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(sodium, "na", "mg/l"));
    const double before = p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue();
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
    EXPECT_NEAR(p->FindLiquidDetail("liquid/na.meql", 0)->GetDoubleValue(),
                IonTable::Instance().ConvertToMeql(sodium, "na", "mg/l"), 1e-12);
    EXPECT_GT(p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue(), before + 1.0);
}

TEST(CpProject, PolisherWithoutPrimaryFilterAndWithoutConditioningAgent)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->CalculateDesign();
    ASSERT_GT(p->PrimaryDouble("compcomp/vol"), 0.0);
    // Behind the primary filter the mixed bed's cation resin only sees the filter's leakage.
    const double behindPrimary = D(*p, "compcomp/il", 1, 1, 1, 1);
    // Switching the primary filter off clears what an earlier run wrote.
    // The drawing shows the primary filter ahead of the bed while there is one.
    using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(p->GetGraphicConfigTypes(), (Types{{"CP_PRIMCAT_MIXED_BED", {"CP"}}}));
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    p->Detail("arrangement/cond.agent").SetValue(wxString("  "));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->GetGraphicConfigTypes(), (Types{{"CP_MIXED_BED", {"CP"}}}));
    // The catalogue draws both, with the texts of their values.
    for (const char* type : {"CP_PRIMCAT_MIXED_BED", "CP_MIXED_BED"})
    {
        const auto info = MasterDatabase::GetGraphicInfo("CP", type, {"CP"});
        EXPECT_FALSE(info.filename.empty()) << type;
    }
    for (const char* key : {"step/wbrutto", "compcomp/il", "compcomp/vol", "compcomp/ik", "stepcomp/rb.delivered"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    // No agent named: the condensate is designed as analysed, which is no hint's matter.
    EXPECT_TRUE(p->GetPolisherMessages().empty());
    EXPECT_GT(D(*p, "compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(behindPrimary, D(*p, "compcomp/il", 1, 1, 1, 1) * 0.02, 1e-9 * D(*p, "compcomp/il", 1, 1, 1, 1));
}

// The drawing goes by the primary filter alone: the arrangement text of the project (the mixed
// bed's detail, which the polisher never sets) does not change it.
TEST(CpProject, TheDrawingGoesByThePrimaryFilterAloneWhateverTheArrangementText)
{
    using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;
    auto p = NewBareProject();
    for (const char* text : {"MB", "RTUMB", "MBCHECK"})
    {
        SCOPED_TRACE(text);
        p->Detail("arrangement/type").SetValue(wxString(text));
        for (const bool primary : {true, false})
        {
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            EXPECT_EQ(p->GetGraphicConfigTypes(),
                      (Types{{primary ? "CP_PRIMCAT_MIXED_BED" : "CP_MIXED_BED", {"CP"}}}))
                << primary;
        }
    }
}

// Behind the primary filter the bed's cation resin is credited with at least 0.8 x the primary
// resin's 1.2 eq/l: a weaker resin is sized with 0.96 eq/l, a stronger one keeps its own capacity.
// The volume ratio is switched off so that the resin's own sizing shows.
TEST(CpProject, MixedBedCationResinIsCreditedWithAShareOfThePrimaryCapacity)
{
    struct Case
    {
        double safetyFactor, givenCapacity, creditedCapacity;
    };
    const Case cases[] = {{4.0, 0.0, 0.96}, {1.0, 1.5, 1.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.creditedCapacity);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
        p->Detail("step/use.manual.ratio", 1).SetValue(true);
        p->Detail("step/ratio.sac.sba", 1).SetValue(0.0);
        p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(c.safetyFactor);
        p->Detail("compcomp/nk.init", 1, 1, 1, 1).SetValue(c.givenCapacity);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.2, 1e-9); // the capacity model at 100 g/l
        const double il = D(*p, "compcomp/il", 1, 1, 1, 1);
        ASSERT_GT(il, 0.0);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 1), RoundUp25(il / c.creditedCapacity));
    }
}

TEST(CpProject, MixedBedWasteFollowsThePrimaryFilterAndNoIonIsCountedTwice)
{
    // 300 m3/h of condensate for 168 h (50400 m3) with 0.5 mg/l of ammonium and 0.01 mg/l of
    // sodium: 0.02815 meq/l, 1419 eq of cations in a cycle. The primary filter takes 98 % of
    // them (1390 eq); the mixed bed's waste then holds its caustic's sodium and the 2 % that slip
    // through (28.4 eq), not the whole condensate's cations once more.
    const double condensateCations = 1419.0, slip = 28.4;
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    // The ammonium as analysed: no agent is dosed on top of it.
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString(""));
    p->Detail("step/neutral", 1).SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_TRUE(p->UsesPrimaryCation());
    const double caustic = D(*p, "stepcomp/m.neutral", 1, -1, -1, 2); // eq of caustic in the waste
    const double withPrimary = WasteCations(*p, 1);
    EXPECT_NEAR(withPrimary, caustic + slip, 0.01 * slip);
    // Each cation of the condensate reaches the plant's waste once: from the primary filter or
    // from the mixed bed (the backwash water of each adds well under 1 %).
    const double primary = WasteCations(*p, CPProject::kPrimaryStep);
    EXPECT_NEAR(primary + (withPrimary - caustic), condensateCations, 0.01 * condensateCations);
    // The primary filter's waste holds all of its hydrochloric acid (36.46 g/eq) as chloride.
    const double acid = p->PrimaryDouble("stepcomp/rb.neutral") / 0.03646;
    EXPECT_NEAR(p->PrimaryDouble("step/m.cl"), acid, 1e-6 * acid);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/m.neutral"), acid, 1e-6 * acid);
    // The primary filter's backwash and waste water go to the plant's drain with the bed's: the
    // bed's loads are concentrations in the plant's waste water, and the ions of the primary
    // filter's backwash water that it does not take up itself (its anions) are counted with the
    // bed's, once.
    const double plantWaste = D(*p, "step/vol.waste", 1) + p->PrimaryDouble("step/vol.waste");
    ASSERT_GT(p->PrimaryDouble("step/vol.waste"), 0.0);
    // The plant's water totals are written by the calculation, after both steps are designed.
    EXPECT_NEAR(D(*p, "project/vol.waste.all"), plantWaste, 1e-9);
    EXPECT_NEAR(D(*p, "project/vol.serv.all"), D(*p, "step/vol.serv", 1) + p->PrimaryDouble("step/vol.serv"), 1e-9);
    for (const char* ion : {"cl", "na_k_nh4", "hco3"})
        EXPECT_NEAR(D(*p, (std::string("step/c.") + ion).c_str(), 1),
                    D(*p, (std::string("step/m.") + ion).c_str(), 1) / plantWaste, 1e-9)
            << ion;
    ASSERT_FALSE(p->GetBool("step/bwsep.demi", 1));
    const double water = 300.0 * 168.0 + D(*p, "step/vol.bw", 1) + p->PrimaryDouble("step/vol.bw");
    const double hco3 = p->FindLiquidDetail("liquid/hco3.meql", 0)->GetDoubleValue() +
                        p->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue() +
                        0.5 * p->FindLiquidDetail("liquid/co3.meql", 0)->GetDoubleValue();
    EXPECT_NEAR(D(*p, "step/m.hco3", 1), hco3 * water, 0.02 * hco3 * water);

    // Without the primary filter the mixed bed takes them all.
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double without = WasteCations(*p, 1);
    EXPECT_NEAR(D(*p, "project/vol.waste.all"), D(*p, "step/vol.waste", 1), 1e-9);
    EXPECT_GT(without, withPrimary + 0.9 * condensateCations);
    EXPECT_NEAR(without - D(*p, "stepcomp/m.neutral", 1, -1, -1, 2), condensateCations, 0.01 * condensateCations);
}

TEST(CpProject, MixedBedWasteBalancesOnceNeutralised)
{
    // The waste-water table of the mixed bed's regeneration, with and without the primary filter
    // ahead of it: every counter-ion of both regenerants is in it, and neutralised its cations
    // and anions balance; without neutralisation the caustic's sodium beyond the anions it took
    // from the resin (the free hydroxide) is what the cations exceed the anions by.
    for (bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        p->Detail("step/neutral", 1).SetValue(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double cations = WasteCations(*p, 1), anions = WasteAnions(*p, 1);
        ASSERT_GT(cations, 0.0);
        EXPECT_NEAR(cations, anions, 0.005 * cations);
        const double dose = D(*p, "stepcomp/rb.delta", 1, -1, -1, 1) + D(*p, "stepcomp/rb.delta", 1, -1, -1, 2);
        EXPECT_GT(dose, 0.0);

        p->Detail("step/neutral", 1).SetValue(false);
        ASSERT_NO_THROW(p->CalculateDesign());
        // The caustic's sodium is counted in full: the cations exceed the anions, never the reverse.
        EXPECT_GT(WasteCations(*p, 1), WasteAnions(*p, 1));
        EXPECT_NEAR(WasteCations(*p, 1), cations, 0.005 * cations);
    }
}

TEST(CpProject, NeutralisationOfThePolisherNeverDosesANegativeAmount)
{
    for (bool primary : {true, false})
        for (bool neutral : {true, false})
        {
            SCOPED_TRACE(testing::Message() << primary << " " << neutral);
            auto p = NewProject();
            EnterCondensate(*p, 60.0, 300.0, 168.0);
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            p->Detail("step/neutral", 1).SetValue(neutral);
            ASSERT_NO_THROW(p->CalculateDesign());
            for (int k : {1, 2})
            {
                EXPECT_GE(D(*p, "stepcomp/rb.delta", 1, -1, -1, k), 0.0);
                EXPECT_GE(D(*p, "stepcomp/m.neutral", 1, -1, -1, k), 0.0);
            }
            if (!neutral)
            {
                EXPECT_EQ(D(*p, "stepcomp/rb.delta", 1, -1, -1, 1) + D(*p, "stepcomp/rb.delta", 1, -1, -1, 2), 0.0);
            }
        }
}

// With the silica capacity in use, a condensate without silica is designed without touching the
// silica model: a run with silica between two silica-free ones leaves nothing behind, and no
// result of the bed is infinite or undefined.
TEST(CpProject, SilicaFreeCondensateLeavesTheSilicaModelAsItWas)
{
    auto p = NewProject();
    p->Detail("project/nk.use.sio2capacity").SetValue(true);
    auto silica = [&](double mgl) {
        EnterCondensate(*p, 60.0);
        p->FindLiquidDetail("liquid/sio2.orig", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/sio2.mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/sio2.meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(mgl, "sio2", "mg/l"));
        p->CalculateFeed();
        p->CalculateDesign();
    };
    const char* results[] = {"compcomp/vol", "compcomp/nk", "compcomp/nk.sio2", "compcomp/nk.a3sio2", "compcomp/il",
                             "compcomp/sio2spec"};
    ASSERT_NO_THROW(silica(0.0));
    std::vector<double> first;
    for (const char* key : results)
    {
        first.push_back(D(*p, key, 1, 1, 1, 2));
        EXPECT_TRUE(std::isfinite(first.back())) << key;
    }
    EXPECT_EQ(D(*p, "compcomp/nk.sio2", 1, 1, 1, 2), 0.0);
    ASSERT_NO_THROW(silica(0.05));
    EXPECT_GT(D(*p, "compcomp/nk.sio2", 1, 1, 1, 2), 0.0);
    ASSERT_NO_THROW(silica(0.0));
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_DOUBLE_EQ(D(*p, results[i], 1, 1, 1, 2), first[i]) << results[i];
}

// The bed's vessel: one the design sized is sized again when the flow changes, as the primary
// filter's is; one the engineer gave stands through every later change, stored or not.
TEST(CpProject, BedVesselTheDesignSizedFollowsTheFlowAndAGivenOneStands)
{
    auto p = NewProject();
    auto bed = [&](const char* key) { return D(*p, key, 1, 1); };
    EnterCondensate(*p, 60.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double small = bed("filter/d");
    ASSERT_GT(small, 0.0);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), small);
    // The flow typed after the first run: the vessel is sized for it, within the bed's velocity.
    EnterCondensate(*p, 60.0, 300.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double sized = bed("filter/d");
    EXPECT_GT(sized, small);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), sized);
    EXPECT_LE(bed("filter/v"), bed("filter/vmax") + 1e-9);
    // The vessel, its wall and its velocity as a design made for that flow from the start.
    {
        auto fresh = NewProject();
        EnterCondensate(*fresh, 60.0, 300.0);
        ASSERT_NO_THROW(fresh->CalculateDesign());
        for (const char* key : {"filter/d", "filter/ds", "filter/v"})
            EXPECT_DOUBLE_EQ(bed(key), D(*fresh, key, 1, 1)) << key;
    }

    // A sized vessel stored and opened again is still the design's, and the same flow sizes
    // the same vessel.
    {
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "filter/d.calculated", 1, 1), sized);
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), sized);
    }

    // Given by hand: it stands through a flow, a bed resin and a primary filter changed, and
    // through saving and opening.
    p->Detail("filter/d", 1, 1).SetValue(2400.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(bed("filter/d"), 2400.0);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), 0.0);
    std::string otherAnion;
    for (const auto& r : MasterDatabase::GetResins("CP"))
        if (r.resintype == "SBA" && r.resin != p->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString())
            otherAnion = r.resin;
    ASSERT_FALSE(otherAnion.empty()) << "the catalogue holds a second anion resin for the bed";
    struct Change
    {
        const char* what;
        std::function<void(CPProject&)> apply;
    };
    const Change changes[] = {
        {"flow", [](CPProject& q) { EnterCondensate(q, 60.0, 100.0); }},
        {"bed anion resin",
         [&](CPProject& q) { q.Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString::FromUTF8(otherAnion)); }},
        {"primary filter off", [](CPProject& q) { q.Detail("arrangement/use.primary.cation").SetValue(false); }},
        {"primary filter on", [](CPProject& q) { q.Detail("arrangement/use.primary.cation").SetValue(true); }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        c.apply(*p);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(bed("filter/d"), 2400.0);
    }
    auto q = Reopen(*p);
    EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), 2400.0);
    EnterCondensate(*q, 60.0, 20.0);
    ASSERT_NO_THROW(q->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), 2400.0);
    EXPECT_DOUBLE_EQ(D(*q, "filter/d.calculated", 1, 1), 0.0);
}

// The cation resins' capacity models are named after the condensate's conditioning agent and the
// polisher's process: "nk.nh3" for ammonia; an agent the catalogue has no model for leaves the
// resins without capacity, and the design says which resin.
TEST(CpProject, CationCapacityModelsAreNamedAfterTheConditioningAgent)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    EXPECT_EQ(p->CationCapacityFunction(), "nk.nh3");
    EXPECT_EQ(p->CapacityModelOf(1, "nk"), std::make_pair(std::string("nk.nh3"), std::string("MB")));
    EXPECT_EQ(p->CapacityModelOf(1, "nk.sio2"), std::make_pair(std::string("nk.sio2"), std::string("MB")));
    EXPECT_EQ(p->CapacityModelOf(2, "nk"), std::make_pair(std::string("nk"), std::string("MB")));
    p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double bed = D(*p, "compcomp/vol", 1, 1, 1, 1);
    const double nk = D(*p, "compcomp/nk", 2, 1, 1, 1);
    EXPECT_NEAR(nk, 1.2, 1e-9); // the primary resin's model at 100 g/l HCl
    // A condensate without agent: the models in ammonia service. An amine is held less firmly:
    // the same resins' models with the catalogue's factor on the capacity.
    const std::pair<const char*, double> agents[] = {{"", 1.0}, {"mor", 0.85}, {"eta", 0.9}};
    for (const auto& [agent, factor] : agents)
    {
        SCOPED_TRACE(agent);
        p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString(agent));
        EXPECT_EQ(p->CationCapacityFunction(), std::string("nk.") + agent);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(D(*p, "compcomp/nk", 2, 1, 1, 1), nk * factor, 1e-9);
        if (factor == 1.0)
            EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 1), bed);
        else
            EXPECT_GE(D(*p, "compcomp/vol", 1, 1, 1, 1), bed);
    }
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString("hydrazine"));
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
}

// The condensate is dosed with its agent by the base constant the catalogue lists for it: a
// weaker base needs more of it for the same target pH, and the dose follows a changed catalogue
// row (the agents are read once a catalogue session).
TEST(CpProject, TheDoseFollowsTheAgentsBaseConstantInTheCatalogue)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString("nh3"));
    p->FindDetail("liquid/alk.ph")->SetValue(9.6);
    auto dose = [&] {
        p->CalculateDesign();
        return p->FindDetail("liquid/alk.1.add.mgl")->GetDoubleValue();
    };
    const double catalogued = dose();
    ASSERT_GT(catalogued, 0.0);
    EXPECT_EQ(dose(), catalogued);
    moduletest::ChangeMasterCatalogue("UPDATE mediums SET kbvalue = 1.8e-6 WHERE mtype = 'CP' AND ionid1 = 'nh3';");
    const double weaker = dose();
    moduletest::ChangeMasterCatalogue("UPDATE mediums SET kbvalue = 1.8e-5 WHERE mtype = 'CP' AND ionid1 = 'nh3';");
    EXPECT_GT(weaker, catalogued * 1.5);
    EXPECT_DOUBLE_EQ(dose(), catalogued);
}

} // namespace

// Without water to treat or without a run of the bed the design stops quietly with nothing
// calculated and leaves the flow and run time as they were given, and the primary filter's design
// velocity, lining and a vessel given by hand as entered: given the missing value, the next
// design sizes the filter as if it had never stopped. A design that runs totals the acid of both cation
// regenerations of a cycle.
TEST(CpProject, DesignWithoutFlowOrRunTimeStopsQuietlyAndTotalsTheCationRegenerants)
{
    auto reference = NewProject();
    EnterCondensate(*reference, 60.0, 300.0, 168.0);
    const std::pair<const char*, double> entered[] = {
        {"filter/vmax", 90.0}, {"filter/ds.gum", 4.0}, {"filter/d", 2100.0}, {"filter/ds", 12.0}};
    for (const auto& [key, value] : entered)
        reference->PrimaryDetail(key)->SetValue(value);
    ASSERT_NO_THROW(reference->CalculateDesign());
    ASSERT_DOUBLE_EQ(reference->PrimaryDouble("filter/d"), 2100.0);
    for (const char* zero : {"project/qbrutto", "step/lz"})
    {
        SCOPED_TRACE(zero);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        for (const auto& [key, value] : entered)
            p->PrimaryDetail(key)->SetValue(value);
        if (std::string(zero) == "step/lz")
            p->Detail("step/lz", 1).SetValue(0.0);
        else
        {
            p->Detail("project/qbrutto").SetValue(0.0);
            p->Detail("arrangement/calculate.qbrutto").SetValue(false);
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_EQ(p->PrimaryDouble("compcomp/vol"), 0.0);
        // What was given stays as given: a flow typed before the run time is not lost.
        EXPECT_EQ(p->GetDouble("project/qbrutto"), zero == std::string("step/lz") ? 300.0 : 0.0);
        EXPECT_EQ(p->GetDouble("step/lz", 1), zero == std::string("step/lz") ? 0.0 : 168.0);
        for (const auto& [key, value] : entered)
            EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), value) << key;
        p->Detail("project/qbrutto").SetValue(300.0);
        p->Detail("project/qbrutto").SetChanged(true);
        p->Detail("step/lz", 1).SetValue(168.0);
        p->Detail("step/lz", 1).SetChanged(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        for (const char* key : {"filter/d", "filter/fa", "step/vol.bw", "step/vol.waste"})
            EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), reference->PrimaryDouble(key)) << key;
    }
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    const double bed = design->BedStep().GetStepComponent(1).GetResult()->totalAmount;
    const double primary = design->GetPrimaryStep()->GetResult().filter.acidAmount;
    ASSERT_GT(bed, 0.0);
    ASSERT_GT(primary, 0.0);
    EXPECT_DOUBLE_EQ(design->CationRegenerantTotal(), bed + primary);
}

// The condensate's pH is measured: each feed keeps the pH entered, even where its analysis holds
// hydroxide ions from which another pH would follow.
TEST(CpProject, CondensateKeepsThePhEntered)
{
    auto p = NewProject();
    EnterCondensate(*p, 25.0, 300.0, 168.0);
    p->FindLiquidDetail("liquid/oh.minus.orig", 1)->SetValue(0.1);
    p->FindLiquidDetail("liquid/oh.minus.unit", 1)->SetValue(wxString("meq/l"));
    p->FindLiquidDetail("liquid/oh.minus.meql", 1)->SetValue(0.1);
    ASSERT_NO_THROW(p->CalculateDesign());
    const FeedConfig feed = p->GetDesign()->GetFeedConfig();
    ASSERT_FALSE(feed.feeds.empty());
    for (const PerLiquidInput& input : feed.feeds)
        EXPECT_TRUE(input.config.keepPh);
    EXPECT_DOUBLE_EQ(p->FindLiquidDetail("liquid/ph", 1)->GetDoubleValue(), 9.2);
}

// The bed's cation resin is rated by exactly two values: the cation leakage its step permits and
// the resistivity it is run to. At the catalogue's acid level (80 g/l HCl) and a 60 degC
// condensate the mixed bed's resin held 1.9 x (1 - exp(-80/70)) x 1.03 = 1.33290 eq/l before the
// end-point factor; the polisher's curve gives that at 2 % leakage, 95 % of it at none, and rises
// gently towards 1.029 times it. The end-point factor at 10 MOhm cm is 1.02 - 0.004 x 10 = 0.98.
// The acid level the bed is regenerated at no longer enters the cation resin's model.
TEST(CpProject, BedsCationCapacityFollowsItsPermittedLeakageAndEndPoint)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    EXPECT_EQ(p->CapacityParametersOf(1), (std::vector<std::string>{"step/leakage.max", "step/wqws"}));
    EXPECT_EQ(p->CapacityParametersOf(2), MixedBedCapacityParameters());
    const double today = 1.9 * (1.0 - std::exp(-80.0 / 70.0)) * 1.03;
    auto shape = [](double leakage) {
        const double b = 0.05 / (1.0 - std::exp(-1.0));
        return 0.95 + b - b * std::exp(-leakage / 2.0);
    };
    p->Detail("step/wqws", 1).SetValue(10.0);
    p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(80.0);
    p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(1.0);
    struct Case
    {
        double leakage, level, factor;
    } const cases[] = {{2.0, 80.0, 1.0}, {0.0, 80.0, 0.95}, {10.0, 80.0, shape(10.0)}, {2.0, 120.0, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.leakage) + " % at " + std::to_string(c.level) + " g/l");
        p->Detail("step/leakage.max", 1).SetValue(c.leakage);
        p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(c.level);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(shape(c.leakage), c.factor, 1e-12);
        EXPECT_NEAR(D(*p, "compcomp/nk.theoretical", 1, 1, 1, 1), today * c.factor * 0.98, 1e-9);
        MBComponent& cation = *p->GetDesign()->FirstCompartment().GetComponents()[0];
        EXPECT_EQ(cation.GetConfig().capacityParameters,
                  (std::vector<std::string>{"step/leakage.max", "step/wqws"}));
        EXPECT_DOUBLE_EQ(cation.GetConfig().capacityModel.GetParameters().at("step/leakage.max"), c.leakage);
        EXPECT_DOUBLE_EQ(cation.GetConfig().capacityModel.GetParameters().at("step/wqws"), 10.0);
    }
    // Every conditioning agent's cation model is built over the same two values.
    for (const char* agent : {"", "nh3", "mor", "eta"})
        for (const char* acid : {"HCl", "H2SO4"})
        {
            SCOPED_TRACE(std::string(agent) + " " + acid);
            const auto model = ::MakeOperatingCapacity("CP", std::string("nk.") + agent, acid, "MB SAC gel 1", "MB");
            ASSERT_FALSE(model.GetFactors().empty());
            for (const auto& factor : model.GetFactors())
            {
                // An amine's factor on the capacity is a constant.
                const bool amine = std::string(agent) == "mor" || std::string(agent) == "eta";
                EXPECT_TRUE(factor.second == "step/leakage.max" || factor.second == "step/wqws" ||
                            (amine && factor.second == "liquid/temp"))
                    << factor.second;
            }
        }
}

// The bed's vessel and resins carry every volume of their results: delivered, total, regenerated
// and exhausted, the cylinder and the pressure loss of the vessel, as the primary filter's do.
TEST(CpProject, MixedBedStepWritesTheVolumesOfItsResinsAndItsVessel)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    for (const char* key : {"compcomp/vol.regen", "compcomp/vol.exhaust"})
        for (int k = 1; k <= 2; ++k)
            p->Detail(key, 1, 1, 1, k).SetValue(-1.0); // stale
    ASSERT_NO_THROW(p->CalculateDesign());
    MBDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    const auto& resins = design->FirstCompartment().GetComponents();
    ASSERT_EQ(resins.size(), 2u);
    for (int k = 1; k <= 2; ++k)
    {
        SCOPED_TRACE(k);
        const auto& r = resins[k - 1]->GetResult();
        EXPECT_GT(D(*p, "compcomp/vol.total", 1, 1, 1, k), 0.0);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.total", 1, 1, 1, k), r.volumeTotal);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.deliver", 1, 1, 1, k), r.volumeDelivered);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.regen", 1, 1, 1, k), r.volumeRegenerated);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.exhaust", 1, 1, 1, k), r.volumeExhausted);
    }
    const auto& f = *design->BedStep().GetFilter(1).GetResult();
    EXPECT_DOUBLE_EQ(D(*p, "filter/h.cyl", 1, 1), f.cylinderHeight);
    EXPECT_DOUBLE_EQ(D(*p, "filter/dpmax", 1, 1), f.maximumPressureLoss);
    // The primary filter's resin in both its forms.
    const double vol = p->PrimaryDouble("compcomp/vol");
    ASSERT_GT(vol, 0.0);
    EXPECT_DOUBLE_EQ(std::min(p->PrimaryDouble("compcomp/vol.regen"), p->PrimaryDouble("compcomp/vol.exhaust")),
                     p->PrimaryDouble("compcomp/vol.min"));
    EXPECT_DOUBLE_EQ(std::max(p->PrimaryDouble("compcomp/vol.regen"), p->PrimaryDouble("compcomp/vol.exhaust")),
                     p->PrimaryDouble("compcomp/vol.max"));
}

// A backwash velocity still to be initialised is 0 for the calculation, which then finds it from
// the bed's expansion, in both steps; one already entered stands.
TEST(CpProject, BackwashVelocityStillToBeInitialisedIsFoundByTheCalculation)
{
    struct Case
    {
        int step;
        bool needsInit;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{2, false}})
    {
        SCOPED_TRACE(std::to_string(c.step) + (c.needsInit ? " to be initialised" : " entered"));
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        DetailData& v = p->Detail("step/v.bw", c.step);
        v.SetValue(7.0);
        v.SetNeedsInit(c.needsInit);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_FALSE(p->Detail("step/v.bw", c.step).NeedsInit());
        if (c.needsInit)
        {
            EXPECT_GT(D(*p, "step/v.bw", c.step), 0.0);
            EXPECT_NE(D(*p, "step/v.bw", c.step), 7.0);
        }
        else
            EXPECT_DOUBLE_EQ(D(*p, "step/v.bw", c.step), 7.0);
    }
}
