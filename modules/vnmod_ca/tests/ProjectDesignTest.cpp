// Chlor-alkali designs on the real master catalogue: a hot saturated brine's balanced cycles, the
// ions that govern them, the design feed, the brine temperature, the messages that go with the
// project and its pages, impurities, and what stops a design.
#include "CaProjectSupport.h"

using namespace ca_project;

namespace
{

TEST(CaProject, HotSaturatedBrineCalculatesBalancedCycles)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());

    const double V = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const double nk = p->GetDouble("compcomp/nk.ca.mg", 1, 1, 1, 1);
    EXPECT_DOUBLE_EQ(V, 2000.0);
    EXPECT_GT(nk, 8.0);
    EXPECT_LT(nk, 16.0);
    // The load of one cycle fills the capacity of the bed.
    EXPECT_NEAR(p->GetDouble("compcomp/ilg.ca.mg", 1, 1, 1, 1), nk * V, 1e-6 * nk * V);
    const double rho = ca::BrineDensity(300.0, 60.0);
    // The 5 mg/l of calcium and magnesium as the brine holds them, 5 g per m3 at 40 m3/h.
    EXPECT_NEAR(p->GetDouble("project/lz.ca.mg"), nk * V / (5.0 * 40.0), 1e-6);
    EXPECT_NEAR(p->GetDouble("project/wbrutto.ca.mg"), 40.0 * p->GetDouble("project/lz.ca.mg"), 1e-6);
    EXPECT_NEAR(p->GetLiquidDouble("liquid/viscosity"), ca::BrineViscosity(300.0, 60.0), 0.02);
    // The design takes the density of the salt content; the user's blank "Density" stays blank.
    EXPECT_NEAR(p->GetDesign()->GetResult().density, rho, 5e-3);
    EXPECT_EQ(p->GetLiquidDouble("liquid/density"), 0.0);
    // The cation sum of the brine is stored with it (the feed checks read it).
    double cations = 0.0;
    for (const char* ion : {"na", "ca", "mg"})
        cations += p->GetLiquidDouble(wxString("liquid/") + ion + ".meql");
    EXPECT_NEAR(p->GetLiquidDouble("liquid/sum.c.meql"), cations, 1e-9 * cations);
    EXPECT_TRUE(p->HasFeedCations());

    // Filter and bed: a 1.6 m vessel, about 1 m of resin with its free-board and pressure drop.
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), M_PI / 4 * 1.6 * 1.6, 1e-9);
    EXPECT_NEAR(p->GetDouble("compartment/sh.max.total", 1, 1, 1), 2000.0 / (M_PI / 4 * 1.6 * 1.6), 1e-6);
    EXPECT_GT(p->GetDouble("filter/h.cyl", 1, 1), p->GetDouble("compartment/sh.max.total", 1, 1, 1));
    EXPECT_GT(p->GetDouble("filter/dp", 1, 1), 0.0);

    // Chemicals: 120 kg/m3 HCl on 2 m3 of resin.
    EXPECT_NEAR(p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1), 240.0, 1e-9);
    EXPECT_NEAR(p->GetDouble("stepcomp/cond.rb.ges", 1, -1, -1, 1), 160.0, 1e-9);
    const auto steps = p->GetProjectData()->GetRegSeqSteps();
    EXPECT_NEAR(steps[2].volume, p->GetDouble("stepcomp/vol.a1", 1, -1, -1, 1) / 1000.0, 1e-9);
    // The backwash velocity comes from the bed expansion the free-board allows.
    // A hot brine needs a brisk flow to lift the bed into a free-board as high as the bed.
    EXPECT_GT(steps[1].velocity, 5.0);
    EXPECT_LT(steps[1].velocity, 30.0);
    EXPECT_NEAR(steps[1].durationMinutes, 20.0, 1e-9);
}

// The governing cycle is the shortest of the ion groups the brine holds.
TEST(CaProject, TheShortestCycleOfTheHeldIonsGoverns)
{
    struct Case
    {
        double sr;
        const char* governing;
    };
    for (const Case c : {Case{0.0, "Ca+Mg"}, Case{5.0, "Sr"}})
    {
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0, c.sr);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(p->GetText("project/lz.governing"), c.governing) << c.sr;
        double shortest = p->GetDouble("project/lz.ca.mg");
        if (c.sr > 0.0)
            shortest = std::min(shortest, p->GetDouble("project/lz.sr"));
        EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), shortest);
        EXPECT_GT(shortest, 0.0);
    }
}

// A brine with strontium and barium, by hand: each ion group's operating capacity (g/l) is the
// alkaline-earth load the resin takes until that group breaks through, and all groups load the
// same sites, so each cycle is its capacity times the resin volume over the whole load S of
// Ca + Mg + Sr + Ba times the flow; the load of a group per cycle is its share of that. The
// shortest cycle governs and is the plant's cycle.
TEST(CaProject, CyclesOfAStrontiumAndBariumBrineFollowTheirCapacitiesByHand)
{
    auto p = NewProject();
    const double ca = 4.0, mg = 1.0, sr = 3.0, ba = 1.0;
    EnterBrine(*p, ca, mg, sr, ba);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double V = p->GetDouble("compcomp/vol", 1, 1, 1, 1); // l
    ASSERT_DOUBLE_EQ(V, 2000.0);
    const double Q = 40.0;                  // m3/h
    const double S = ca + mg + sr + ba;     // g/m3
    struct Group
    {
        const char* name;
        const char* suffix;
        double content;
    };
    double shortest = 0.0;
    std::string governing;
    for (const Group& g : {Group{"Ca+Mg", "ca.mg", ca + mg}, Group{"Sr", "sr", sr}, Group{"Ba", "ba", ba}})
    {
        SCOPED_TRACE(g.name);
        const std::string s = g.suffix;
        const double capacity = p->GetDouble("compcomp/nk." + s, 1, 1, 1, 1); // g/l
        ASSERT_GT(capacity, 0.0);
        const double cycle = capacity * V / (S * Q);                          // h
        EXPECT_NEAR(p->GetDouble("project/lz." + s), cycle, 1e-9 * cycle);
        EXPECT_NEAR(p->GetDouble("project/wbrutto." + s), Q * cycle, 1e-9 * Q * cycle);
        EXPECT_NEAR(p->GetDouble("project/wbrutto.bv." + s), Q * cycle / (V / 1000.0), 1e-9 * Q * cycle);
        // Taken per cycle: the group's share of the capacity of the whole bed.
        const double load = capacity * V * g.content / S;                     // g
        EXPECT_NEAR(p->GetDouble("compcomp/ilg." + s, 1, 1, 1, 1), load, 1e-9 * load);
        if (governing.empty() || cycle < shortest)
        {
            shortest = cycle;
            governing = g.name;
        }
    }
    EXPECT_EQ(p->GetText("project/lz.governing").ToStdString(), governing);
    EXPECT_NEAR(p->GetDouble("project/lz"), shortest, 1e-9 * shortest);
    // Barium, the scarcest, has the smallest capacity and ends the cycle.
    EXPECT_EQ(governing, "Ba");
}

// The design first completes the brine and blends it into the design feed (liquid 0), which it
// reads and stores. The completed brine is stored as liquid 1 too (its derived contents, solids,
// cation sum and the chloride the balance adds), while what the user typed stays as typed.
TEST(CaProject, TheDesignFeedIsTheCompletedBrineAndTheBrineStaysAsTyped)
{
    auto p = NewProject();
    for (const char* name : {"flow.rate.init", "tol.balance", "kh.gsc.limit", "a2.a1a2.limit"})
        EXPECT_TRUE(Settings::GetSetting("CA", name, "-", "-", "-").IsOk()) << name;
    EnterBrine(*p, 4.0, 1.0, 0.5);
    const auto typed = [&](const char* name) { return p->GetLiquidDouble(name, 1); };
    EXPECT_EQ(typed("liquid/tds"), 0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double caMeql = IonTable::Instance().ConvertToMeql(4.0, "ca", "mg/l");
    const double naMgl = 300000.0 * 22.99 / 58.44;
    const double clMgl = 300000.0 * 35.45 / 58.44;
    const auto stored = [&] {
        std::vector<double> values;
        for (const char* name : {"liquid/tds", "liquid/sum.c.meql", "liquid/cl.plus.meql", "liquid/na.plus.meql",
                                 "liquid/ca.meql", "liquid/na.mgl", "liquid/flow.fraction"})
            values.push_back(typed(name));
        return values;
    };
    const std::vector<double> first = stored();
    // A second calculation starts from what the first stored and stores the same.
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(stored(), first);

    const FeedResult& completed = p->GetDesign()->GetFeedResult();
    ASSERT_FALSE(completed.feedLiquids.empty());
    const Liquid& brine = completed.feedLiquids.front();
    EXPECT_GT(typed("liquid/tds"), 290000.0);
    EXPECT_DOUBLE_EQ(typed("liquid/tds"), brine.tds);
    EXPECT_DOUBLE_EQ(typed("liquid/sum.c.meql"), brine.GetSumCations());
    EXPECT_DOUBLE_EQ(typed("liquid/cl.plus.meql"), brine.meql.clPlus.value);
    EXPECT_DOUBLE_EQ(typed("liquid/na.plus.meql"), brine.meql.naPlus.value);
    EXPECT_GT(typed("liquid/cl.plus.meql") + typed("liquid/na.plus.meql"), 0.0);
    ASSERT_GE(completed.flowFractions.size(), 2u);
    EXPECT_DOUBLE_EQ(typed("liquid/flow.fraction"), completed.flowFractions[1]);
    EXPECT_NEAR(typed("liquid/ca.meql"), caMeql, 1e-12);
    // The typed values and their units are the user's.
    EXPECT_NEAR(typed("liquid/na.orig"), naMgl, 1e-9);
    EXPECT_NEAR(typed("liquid/cl.orig"), clMgl, 1e-9);
    EXPECT_NEAR(typed("liquid/ca.orig"), 4.0, 1e-12);
    EXPECT_NEAR(typed("liquid/temp.orig"), 60.0, 1e-12);
    for (const char* ion : {"na", "cl", "ca", "mg", "sr"})
        EXPECT_EQ(p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->GetStringValue(), "mg/l") << ion;

    const auto blend = [&](const char* name) { return p->GetLiquidDouble(name, 0); };
    EXPECT_NEAR(blend("liquid/ca.mgl"), 4.0, 1e-9);
    EXPECT_NEAR(blend("liquid/mg.mgl"), 1.0, 1e-9);
    EXPECT_NEAR(blend("liquid/sr.mgl"), 0.5, 1e-9);
    EXPECT_NEAR(blend("liquid/temp"), 60.0, 1e-9);
    EXPECT_NEAR(blend("liquid/ph"), 9.5, 1e-9);
    // The rounded molar masses leave the typed brine a little short of chloride: the blend is
    // balanced, the brine is not.
    EXPECT_GT(blend("liquid/cl.plus.meql") + blend("liquid/na.plus.meql"), 0.0);
    EXPECT_GT(blend("liquid/tds"), 290000.0);

    // The design reads the contents of that blend.
    const ca::CADesignResult& r = p->GetDesign()->GetResult();
    const FeedResult& feed = p->GetDesign()->GetFeedResult();
    EXPECT_DOUBLE_EQ(r.caMgContent, feed.balancedBlend.concCaMg);
    EXPECT_DOUBLE_EQ(r.srContent, feed.balancedBlend.concSr);
    EXPECT_NEAR(r.caMgContent, 5.0, 1e-9);
    EXPECT_NEAR(r.srContent, 0.5, 1e-9);
}

// The brine temperature is entered in a unit of the user's choice and held within the allowed
// range (40 to 90 degC) in that unit; the design takes it in degrees Celsius.
TEST(CaProject, BrineTemperatureInTheEnteredUnitWithinTheAllowedRange)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    struct Case
    {
        const char* unit;
        double entered, heldAt, celsius;
    } const cases[] = {
        {"°C", 60.0, 60.0, 60.0},      {"°C", 20.0, 40.0, 40.0},        {"°F", 140.0, 140.0, 60.0},
        {"°F", 300.0, 194.0, 90.0},   {"K", 333.15, 333.15, 60.0},     {"K", 60.0, 313.15, 40.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.entered));
        p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8(c.unit));
        p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(c.entered);
        p->CalculateDesign();
        EXPECT_NEAR(p->GetLiquidDouble("liquid/temp.orig"), c.heldAt, 1e-9);
        EXPECT_NEAR(p->GetLiquidDouble("liquid/temp"), c.celsius, 1e-9);
    }

    // Stored and loaded again the brine keeps its temperature and unit; a brine stored with its
    // temperature in degrees Celsius only keeps that temperature too.
    p->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°F"));
    p->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(131.0);
    p->CalculateDesign();
    auto again = Reload(*p);
    EXPECT_NEAR(again->GetLiquidDouble("liquid/temp.orig"), 131.0, 1e-9);
    again->CalculateDesign();
    EXPECT_NEAR(again->GetLiquidDouble("liquid/temp"), 55.0, 1e-9);
    again->FindLiquidDetail("liquid/temp.unit", 1)->SetValue(wxString::FromUTF8("°C"));
    again->FindLiquidDetail("liquid/temp.orig", 1)->SetValue(20.0);
    again->FindLiquidDetail("liquid/temp", 1)->SetValue(65.0);
    auto older = Reload(*again);
    older->CalculateDesign();
    EXPECT_NEAR(older->GetLiquidDouble("liquid/temp"), 65.0, 1e-9);
}

TEST(CaProject, MessagesGoWithTheProjectAndFollowTheResults)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0); // far below the usual range
    p->CalculateDesign();
    // 50: specific flow below 5 BV/h; 25: strontium in the brine with lead/lag.
    const std::vector<long> flags = p->GetMsgsFlags();
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags[1] & (1L << (50 - 32)));
    EXPECT_TRUE(flags[0] & (1L << 25));
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty());
    // 54 (velocity) and 55 (bed depth) judge the computed values: 4 BV/h makes a deep bed.
    EXPECT_TRUE(flags[1] & (1L << (55 - 32)));
}

// A filter of two compartments: each compartment's resin component keeps its own results in its
// own details (the second one's are not written over the first's).
TEST(CaProject, EachCompartmentKeepsItsComponentResults)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->FindDetail("filter/compartment.count", 1, 1)->SetValue(2L);
    p->CalculateDesign();
    const auto& compartments = p->GetDesign()->GetSteps().front()->GetFilters().front()->GetCompartments();
    ASSERT_EQ(compartments.size(), 2u);
    // Each compartment holds one resin of its own, with a result of its own.
    ASSERT_EQ(compartments[0]->GetComponents().size(), 1u);
    ASSERT_EQ(compartments[1]->GetComponents().size(), 1u);
    EXPECT_NE(&compartments[0]->GetComponents().front()->GetResult(), &compartments[1]->GetComponents().front()->GetResult());
    EXPECT_NE(&compartments[0]->GetResult(), &compartments[1]->GetResult());
    for (int c = 1; c <= 2; ++c)
    {
        SCOPED_TRACE(c);
        const auto& x = compartments[static_cast<std::size_t>(c - 1)]->GetComponents().front()->GetResult();
        ASSERT_GT(x.resinVolume, 0.0);
        ASSERT_NE(p->FindDetail("compcomp/vol", 1, 1, c, 1), nullptr);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/vol", 1, 1, c, 1)->GetDoubleValue(), x.resinVolume);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/sh.deliver", 1, 1, c, 1)->GetDoubleValue(), x.bedDepthDelivered);
        EXPECT_DOUBLE_EQ(p->FindDetail("compcomp/ilg.ca.mg", 1, 1, c, 1)->GetDoubleValue(), x.loadCaMg);
    }
}

// The design is told how the plant is dimensioned: only the exact "CALC_BY_LZ" gives the cycle
// time; the flow-rate text, a text in other case and an empty one all give the flow rate.
TEST(CaProject, TheDesignKnowsWhetherTheCycleTimeOrTheFlowRateIsGiven)
{
    using ca::DesignInputMode;
    const std::pair<const char*, DesignInputMode> cases[] = {{"CALC_BY_LZ", DesignInputMode::ByCycleTime},
                                                             {"CALC_BY_FLOWRATE_BV", DesignInputMode::ByFlowRate},
                                                             {"calc_by_lz", DesignInputMode::ByFlowRate},
                                                             {"", DesignInputMode::ByFlowRate}};
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    for (const auto& [text, mode] : cases)
    {
        SCOPED_TRACE(text);
        p->FindDetail("project/plant.design.inputmode")->SetValue(wxString(text));
        p->CalculateDesign();
        ASSERT_NE(p->GetDesign(), nullptr);
        EXPECT_EQ(p->GetDesign()->GetConfig().inputMode, mode);
    }
}

// What the pages show are the messages of the design the project holds: a design freshly built
// by a load has calculated nothing and shows none, whatever flags the project stored; the flags
// themselves stay with the project and go into the next save. Clearing a group in the project's
// own manager leaves the design's messages, shown and saved, as they are.
TEST(CaProject, ThePagesShowTheMessagesOfTheHeldDesign)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0);
    p->CalculateDesign();
    const std::vector<std::string> design = p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN);
    ASSERT_FALSE(design.empty());
    const std::vector<long> flags = p->GetMsgsFlags();
    EXPECT_EQ(p->FindDetail("project/msg.flags.1")->GetLongValue(), flags[0]);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    for (int group : {CAG_FEED_ANALYSIS, CAG_PLANT_DESIGN})
        p->ResetMessageGroup(group);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN), design);
    EXPECT_FALSE(p->GetActiveMessages().empty());

    auto again = Reload(*p);
    EXPECT_TRUE(again->GetActiveMessages().empty());
    EXPECT_TRUE(again->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty());
    EXPECT_EQ(again->GetMsgsFlags(), flags); // stored, and saved again unchanged
    EXPECT_EQ(again->FindDetail("project/msg.flags.2")->GetLongValue(), flags[1]);
    again->CalculateDesign();
    EXPECT_EQ(again->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN), design);
    EXPECT_EQ(again->GetMsgsFlags(), flags);
}

// Each impurity of the brine counts once its box is ticked, also at 0 (the engineer says the
// brine was analysed for it); unticked, whatever value stands in the field counts for nothing.
TEST(CaProject, AnImpurityCountsOnlyWithItsBoxTicked)
{
    struct Case
    {
        const char* key;
        double value;
        bool ticked;
        std::set<int> messages; // of the feed analysis
    };
    const Case cases[] = {
        {"tss", 0.0, true, {0, 1}},        {"tss", 2.0, false, {}},
        {"heavymetals", 0.0, true, {2, 3}}, {"heavymetals", 1.0, false, {}},
        {"hg", 0.0, true, {16}},            {"hg", 0.05, false, {}},
        {"cl.free", 0.0, true, {20}},       {"h2o2", 0.0, true, {21}},
    };
    const std::set<int> impurityMessages = {0, 1, 2, 3, 16, 20, 21};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + (c.ticked ? " ticked" : " unticked"));
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        DetailData* value = p->FindLiquidDetail(wxString("liquid/") + c.key, 1);
        DetailData* ticked = p->FindLiquidDetail(wxString("liquid/") + c.key + ".enabled", 1);
        ASSERT_NE(value, nullptr);
        ASSERT_NE(ticked, nullptr);
        value->SetValue(c.value);
        ticked->SetValue(c.ticked);
        p->CalculateDesign();
        const std::vector<long> flags = p->GetMsgsFlags();
        ASSERT_FALSE(flags.empty());
        std::set<int> active;
        for (int id : impurityMessages)
            if (flags[0] & (1L << id))
                active.insert(id);
        EXPECT_EQ(active, c.messages);
    }
}

TEST(CaProject, AnEmptyConditioningChemicalStopsTheDesignAndKeepsTheLastOneWhole)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->Detail("project/qbrutto.bv").SetValue(4.0); // below the usual range: the design has messages
    p->CalculateDesign();
    const double cycle = p->GetDouble("project/lz.ca.mg");
    const double regenerant = p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1);
    const ca::CADesign* held = p->GetDesign();
    const std::vector<std::string> messages = p->GetActiveMessages();
    ASSERT_FALSE(messages.empty());
    // The brine changes, the conditioning chemical is emptied at its stock concentration.
    EnterBrine(*p, 8.0, 2.0);
    p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString());
    ASSERT_GT(p->GetDouble("stepcomp/cond.konz.d", 1, -1, -1, 1), 0.0);
    try
    {
        p->CalculateDesign();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Regenerant unknown");
    }
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz.ca.mg"), cycle);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/rb.ges", 1, -1, -1, 1), regenerant);
    // The project holds the design whose results and messages the pages show: the last one
    // that calculated.
    EXPECT_EQ(p->GetDesign(), held);
    EXPECT_DOUBLE_EQ(p->GetDesign()->GetResult().cycleTimeCaMg, cycle);
    EXPECT_EQ(p->GetActiveMessages(), messages);
    EXPECT_EQ(p->GetActiveMessagesFromGroup(CAG_PLANT_DESIGN).empty(), false);
}

// A backwash velocity that no bed expansion gives is said among the sequence's messages, the
// ones the window's message list shows for the sequence pages (the pages have no message area).
TEST(CaProject, AnUnsolvedBackwashIsSaidWithTheSequenceMessages)
{
    const std::string remark = "The backwash velocity could not be found from the bed expansion.";
    const auto has = [&](const CAProject& p, int group) {
        const std::vector<std::string> texts = p.GetPageMessages(group);
        return std::find(texts.begin(), texts.end(), remark) != texts.end();
    };
    auto solved = NewProject();
    EnterBrine(*solved, 4.0, 1.0);
    solved->CalculateDesign();
    EXPECT_FALSE(has(*solved, CAG_REGENERATION_SEQUENCE));
    // Resins that do not expand: no velocity lifts the bed into its free-board.
    const ChangedCatalogueRows stiffResins("bedexpansion", "resin LIKE 'Chelate%'", "a1 = 0");
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0);
    p->CalculateDesign();
    EXPECT_TRUE(has(*p, CAG_REGENERATION_SEQUENCE));
    for (int group : {CAG_FEED_ANALYSIS, CAG_PLANT_DESIGN, CAG_RESINS_REGENERANTS, CAG_PLANT_OVERVIEW})
        EXPECT_FALSE(has(*p, group)) << group;
}

// A limit the message checks or the sizing need, missing from the catalogue, stops the design
// and names it: taken as 0, the checks would judge the brine against nothing.
TEST(CaProject, ALimitTheCatalogueLacksStopsTheDesignWithItsName)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 0.5);
    ASSERT_NO_THROW(p->CalculateDesign());
    for (const char* missing : {"sr.warnlevel.high", "temp.standardrange", "bw.temp.standardrange",
                                "qkv.koh.warnlevel.high", "bwfactor.safety"})
    {
        SCOPED_TRACE(missing);
        moduletest::EditedSettings catalogue("CA", [missing](const std::string& name, Setting& row) {
            if (name == missing)
                row = Setting{};
        });
        try
        {
            p->CalculateDesign();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(std::string(e.what()),
                      std::string("The master data lack the chlor-alkali setting \"") + missing + "\".");
        }
    }
    ASSERT_NO_THROW(p->CalculateDesign());
}

// The regeneration checks of the two resin families run for the catalogue's resins of those
// families: each of messages 29 to 47 is raised by a resin, a regenerant or conditioning chemical
// and its applied concentration. Levels of the catalogue: HCl 4 % to 8 %, NaOH and KOH 3 % to 6 %.
TEST(CaProject, RegenerationChecksOfTheResinFamiliesRaiseTheirMessages)
{
    struct Case
    {
        const char* resin;
        double hcl;         // applied HCl, %
        const char* cond;   // conditioning chemical
        double condPercent; // its applied concentration, %
        std::set<int> messages;
    };
    const Case cases[] = {
        {"Chelate IDA Unigra 1", 3.0, "NaOH", 2.0, {30, 42, 32, 43}},
        {"Chelate IDA Unigra 1", 9.0, "NaOH", 7.0, {31, 42, 33, 43}},
        {"Chelate IDA Unigra 1", 5.0, "KOH", 2.0, {42, 34, 44}},
        {"Chelate IDA Unigra 1", 5.0, "KOH", 7.0, {42, 35, 44}},
        {"Chelate AMP QKV 1", 3.0, "NaOH", 2.0, {29, 36, 45, 38, 46}},
        {"Chelate AMP QKV 1", 9.0, "NaOH", 7.0, {29, 37, 45, 39, 46}},
        {"Chelate AMP QKV 1", 5.0, "KOH", 2.0, {29, 45, 40, 47}},
        {"Chelate AMP QKV 1", 5.0, "KOH", 7.0, {29, 45, 41, 47}},
        {"Chelate IDA 1", 3.0, "NaOH", 2.0, {}},
    };
    std::set<int> raised;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.resin) + " " + c.cond + " " + std::to_string(c.condPercent));
        auto p = NewProject();
        EnterBrine(*p, 4.0, 1.0);
        p->Detail("project/qbrutto").SetValue(40.0);
        p->Detail("project/qbrutto.bv").SetValue(20.0);
        ASSERT_FALSE(MasterDatabase::GetResin("CA", c.resin).resin.empty()) << "not in the catalogue";
        p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString(c.resin));
        p->Detail("stepcomp/rm", 1, -1, -1, 1).SetValue(wxString("HCl"));
        p->Detail("stepcomp/konz.a1", 1, -1, -1, 1).SetValue(c.hcl);
        p->Detail("stepcomp/cond.chemical", 1, -1, -1, 1).SetValue(wxString(c.cond));
        p->Detail("stepcomp/cond.konz.a1", 1, -1, -1, 1).SetValue(c.condPercent);
        ASSERT_NO_THROW(p->CalculateDesign());
        const std::vector<long> flags = p->GetMsgsFlags();
        ASSERT_EQ(flags.size(), 2u);
        std::set<int> active;
        for (int id = 29; id <= 47; ++id)
            if (flags[static_cast<std::size_t>(id / 32)] & (1L << (id % 32)))
                active.insert(id);
        EXPECT_EQ(active, c.messages);
        raised.insert(active.begin(), active.end());
    }
    for (int id = 29; id <= 47; ++id)
        EXPECT_EQ(raised.count(id), 1u) << "message " << id << " was raised by no case";
}

// The end points' permissible limits are the lowest values the catalogue lets them take (10 ppb
// for each); "Adopt" moves the requested end point onto its limit.
TEST(CaProject, PermissibleEndPointsAreTheLimitsTheRequestedOnesAdopt)
{
    auto p = NewProject();
    EnterBrine(*p, 4.0, 1.0, 2.0);
    p->Detail("project/qbrutto").SetValue(40.0);
    p->Detail("project/qbrutto.bv").SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const struct
    {
        const char* key;
        double start;
        void (CAProject::*adopt)(int);
    } rows[] = {{"step/wqcamg", 20.0, &CAProject::SetHardnessEndPointToMinimum},
                {"step/wqsr", 50.0, &CAProject::SetStrontiumEndPointToMinimum},
                {"step/wqba", 50.0, &CAProject::SetBariumEndPointToMinimum}};
    for (const auto& row : rows)
    {
        EXPECT_DOUBLE_EQ(p->GetDouble(wxString(row.key) + ".info", 1), 10.0) << row.key;
        EXPECT_DOUBLE_EQ(p->GetDouble(row.key, 1), row.start) << row.key;
        ((*p).*row.adopt)(1);
        EXPECT_DOUBLE_EQ(p->GetDouble(row.key, 1), 10.0) << row.key;
    }
    // The limits come back after saving and loading.
    auto r = Reload(*p);
    EXPECT_DOUBLE_EQ(r->GetDouble("step/wqsr.info", 1), 10.0);
    EXPECT_DOUBLE_EQ(r->GetDouble("step/wqsr", 1), 10.0);
}

} // namespace
