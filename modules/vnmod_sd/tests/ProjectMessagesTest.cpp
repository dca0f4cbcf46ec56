// The softening project's checks and messages: each raised and cleared with its text, the
// flag details they are stored in, the pages' hints, and what an unsized or failed design keeps.
#include "SdProjectTestSupport.h"

namespace
{

// The softening messages fit one flag word: the design stores it in the first flag detail and
// leaves the second one as it is. The word is the one the design left, before the design checks
// (here the velocity through a small vessel); the save stores the flags as they then stand.
TEST(SdProject, OneMessageWordIsStoredInTheFirstFlagDetailOnly)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("filter/d.init", 1, 1).SetValue(500.0);
    p->Detail("step/rmb", 1).SetValue(240.0); // above the high salt dose of co-current beds
    p->FindDetail("project/msg.flags.2")->SetValue(7L);
    p->CalculateDesign();
    ASSERT_EQ(p->GetMessagesBitFlags().at(1), 0L);
    const long now = p->GetMessagesBitFlags().at(0);
    const long velocity = 1L << SDM_DIMENSIONING_9;
    const long consumption = 1L << SDM_DIMENSIONING_10;
    ASSERT_NE(now & velocity, 0L);
    ASSERT_NE(now & consumption, 0L);
    // The flags are stored as the design's own evaluation left them, before the project's checks:
    // the narrow vessel's velocity is judged by both, the salt dose by the project alone.
    const long stored = p->FindDetail("project/msg.flags.1")->GetLongValue();
    EXPECT_NE(stored & velocity, 0L);
    EXPECT_EQ(stored & consumption, 0L);
    EXPECT_NE(stored & (1L << SDM_DIMENSIONING_19), 0L);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(p->FindDetail("project/msg.flags.1")->GetLongValue(), now);
    // The save too stores the one word the messages have and leaves the second detail alone.
    EXPECT_EQ(p->GetMsgsFlags().size(), 1u);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
}

// The hints the pages raise about their inputs stay with the project across its designs, whose
// evaluation starts the message groups anew.
TEST(SdProject, PageHintsStayAcrossDesigns)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    for (SDMessages id : {SDM_RESINS_4, SDM_RESINS_5, SDM_REGENERATION_20})
    {
        SCOPED_TRACE(id);
        p->SetMessage(id);
        p->CalculateDesign();
        EXPECT_NE(p->GetMessagesBitFlags().at(0) & (1L << id), 0L);
        p->ClearMessage(id);
        p->CalculateDesign();
        EXPECT_EQ(p->GetMessagesBitFlags().at(0) & (1L << id), 0L);
    }
}

TEST(SdProject, DesignChecksAgainstTheModuleLimits)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("step/rmb", 1).SetValue(240.0);   // above the high salt dose of co-current beds
    p->Detail("filter/d.init", 1, 1).SetValue(500.0); // 20 m3/h through half a metre
    p->CalculateDesign();
    const auto active = p->GetActiveMessages();
    const auto has = [&](const char* text) {
        return std::any_of(active.begin(), active.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("specific regenerant consumption is high"));
    EXPECT_TRUE(has("maximum permitted velocity is exceeded"));
    EXPECT_FALSE(has("velocity is below"));
    // An analysis without chloride is reported once it is checked.
    p->FindLiquidDetail("liquid/cl.meql", 1)->SetValue(0.0);
    p->SetMessagesAnalysis(1);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS).empty());
    // ... and stays reported after the next design calculation.
    p->CalculateFeed();
    p->CalculateDesign();
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS).empty());
}

} // namespace

// The regenerant's contact time follows the injection velocity; the design checks raise no
// contact-time message (the messages of the checks are the bed depth, velocity, consumption,
// specific flow, pressure loss and net capacity ones). Only sulphuric acid before a downstream
// decarbonator has an upper injection time ("t.in.max.decarbonatordownstream", 60 min), every
// other case 9999 min.
TEST(SdProject, ContactTimeOfTheRegenerantIsChecked)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const int k = p->GetStepInfo(1u).componentNo;
    const double t = p->GetDouble("stepcomp/t.in1", 1, -1, -1, k);
    ASSERT_GT(t, 0.0);
    ASSERT_LT(t, 20.0); // 5 m/h through a bed of about 1.9 m: a few minutes
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_15));
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_16));
    // Half the velocity doubles the contact time.
    p->Detail("stepcomp/v.in1", 1, -1, -1, k).SetValue(2.5);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("stepcomp/t.in1", 1, -1, -1, k), 2.0 * t, 1e-9 * t);
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_15));

    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("HCl"), 9999.0);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("H2SO4"), 9999.0); // no downstream decarbonator
    Arrange(*p, "DG", false, true, true);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("H2SO4"), 60.0);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("h2so4"), 9999.0);
}

// Every message the checks of the analysis and of the design raise, raised by a design and
// cleared by the next one once the cause is gone, with the catalogue's text on the pages of its
// groups. The base is a softener of 20 m3/h for 10 h on a balanced water (4.5 meq/l each side,
// 56 % hydrogen carbonate) that raises none of them.
TEST(SdProject, EveryCheckedMessageIsRaisedAndClearedWithItsText)
{
    const std::vector<MessageCase> cases = {
        {SDM_WATER_ANALYSIS_0, {SDG_WATER_ANALYSIS},
         "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.",
         [](SDProject& p) { p.FindLiquidDetail("liquid/toc", 1)->SetValue(2.0); },
         [](SDProject& p) { p.FindLiquidDetail("liquid/toc", 1)->SetValue(0.0); }, true},
        // 0.001 of 4.5 meq/l is 0.02 %, below the catalogue's 0.1 %.
        {SDM_WATER_ANALYSIS_1, {SDG_WATER_ANALYSIS}, "Water analysis: Low Carbonic hardness content.",
         [](SDProject& p) { SetIon(p, "hco3", 0.001), SetIon(p, "cl", 3.999); },
         [](SDProject& p) { SetIon(p, "hco3", 2.5), SetIon(p, "cl", 1.5); }, true},
        // 4 of 6 meq/l anions are weak: 67 % against 60 %.
        {SDM_WATER_ANALYSIS_2, {SDG_WATER_ANALYSIS},
         "Water analysis: High amount of weak dissolved anions in relation to total amount of anions.",
         [](SDProject& p) { SetIon(p, "hco3", 4.0), SetIon(p, "na", 3.0); },
         [](SDProject& p) { SetIon(p, "hco3", 2.5), SetIon(p, "na", 1.5); }, true},
        // 4.0 against 4.5 meq/l: 5.9 % off, balanced with sodium.
        {SDM_WATER_ANALYSIS_3, {SDG_WATER_ANALYSIS},
         "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.",
         [](SDProject& p) { SetIon(p, "na", 1.0); }, [](SDProject& p) { SetIon(p, "na", 1.5); }, true},
        {SDM_WATER_ANALYSIS_17, {SDG_WATER_ANALYSIS},
         "Water analysis: Iron load specified. Cleaning the resin with acid might be required.",
         [](SDProject& p) { SetIon(p, "fe2", 0.1); }, [](SDProject& p) { SetIon(p, "fe2", 0.0); }, true},
        {SDM_WATER_ANALYSIS_18, {SDG_WATER_ANALYSIS},
         "Water analysis: Attention, input for at least one out of Ca, Mg, Na, Cl or HCO3 is missing!",
         [](SDProject& p) { SetIon(p, "mg", 0.0), SetIon(p, "na", 2.5); },
         [](SDProject& p) { SetIon(p, "mg", 1.0), SetIon(p, "na", 1.5); }, true},
        // 20 m3/h through a vessel of 3 m: 2.9 m/h and a bed of 0.1 m.
        {SDM_DIMENSIONING_6, {SDG_PLANT, SDG_FILTER},
         "Dimensioning: Please take note of the bed depth to filter diameter ratio.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(3000.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        // A line of two filters on a hard water for 120 h: the softener's bed is 3.9 m deep.
        {SDM_DIMENSIONING_7, {SDG_PLANT, SDG_FILTER},
         "Dimensioning: The maximum permitted bed depth of $(sh.max.limit) is exceeded in a filter.",
         [](SDProject& p) {
             p.Detail("arrangement/ds.type").SetValue(wxString("DS"));
             p.AllocateArrangement(true);
             sdproj::ChooseDefaultResins(p);
             SetIon(p, "ca", 5.0), SetIon(p, "hco3", 5.0), SetIon(p, "cl", 2.5);
             SetRunTime(p, 120.0);
         },
         [](SDProject& p) { SetRunTime(p, 10.0); }, false},
        {SDM_DIMENSIONING_8, {SDG_PLANT}, "Dimensioning: The velocity is below the permitted level in a filter.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(3000.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        {SDM_DIMENSIONING_9, {SDG_PLANT}, "Dimensioning: The maximum permitted velocity is exceeded in a filter.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(600.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        // 240 g/l of salt against the co-current limit of 220 g/l.
        {SDM_DIMENSIONING_10, {SDG_PLANT}, "Dimensioning: The specific regenerant consumption is high.",
         [](SDProject& p) { p.Detail("step/rmb", 1).SetValue(240.0); },
         [](SDProject& p) { p.Detail("step/rmb", 1).SetValue(120.0); }, false},
        // Half an hour's water on 50 l of resin: 400 bed volumes an hour against 40.
        {SDM_DIMENSIONING_11, {SDG_PLANT}, "Dimensioning: The specific flow rate of one product is too high.",
         [](SDProject& p) { SetRunTime(p, 0.5); }, [](SDProject& p) { SetRunTime(p, 10.0); }, false},
        // Six minutes of service for a regeneration on softened water.
        {SDM_REGENERATION_21, {SDG_REGENERATION_SEQUENCE},
         "Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount.",
         [](SDProject& p) {
             p.Detail("step/dilution.treated", 1).SetValue(true);
             p.Detail("step/bwsep.treated", 1).SetValue(true);
             SetRunTime(p, 0.1);
         },
         [](SDProject& p) { SetRunTime(p, 10.0); }, false},
    };
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        SetIon(*p, "na", 1.5), SetIon(*p, "cl", 1.5);
        p->CalculateFeed();
        p->CalculateDesign();
        for (int g : c.groups)
            ASSERT_FALSE(Lists(*p, g, c.text)) << "group " << g;

        c.raise(*p);
        p->CalculateFeed();
        p->CalculateDesign();
        for (int g = 0; g <= SDG_PLANT_OVERVIEW; ++g)
            EXPECT_EQ(Lists(*p, g, c.text), std::count(c.groups.begin(), c.groups.end(), g) == 1) << "group " << g;
        EXPECT_NE(p->GetMessagesBitFlags().at(0) & (1L << c.id), 0L);

        c.undo(*p);
        p->CalculateFeed();
        if (c.analysis)
        {
            // The analysis check takes it back on its own.
            p->SetMessagesAnalysis(1);
            EXPECT_FALSE(Lists(*p, c.groups.front(), c.text));
        }
        p->CalculateDesign();
        for (int g : c.groups)
            EXPECT_FALSE(Lists(*p, g, c.text)) << "group " << g;
        EXPECT_EQ(p->GetMessagesBitFlags().at(0) & (1L << c.id), 0L);
        // The hint on who answers for the construction comes with every design.
        EXPECT_TRUE(Lists(*p, SDG_PLANT, "Dimensioning: The OEM is responsible for the construction parameters of the plant."));
    }
}

// A new project is designed at its load before any flow is entered: that design ends before
// the plant is sized and is judged as it stands: the notice on the construction parameters, the
// warnings of its still empty water (no carbonic hardness, ions missing) and those of the plant
// not sized (its velocity below the permitted level, its bed depth below the least), and nothing
// else.
TEST(SdProject, ANewProjectHoldsTheNoticeAndTheWarningsOfItsEmptyWaterAndUnsizedPlant)
{
    auto p = sdproj::NewProject();
    EXPECT_EQ(p->GetMessagesBitFlags().at(0), (1L << SDM_DIMENSIONING_19) | (1L << SDM_WATER_ANALYSIS_1) |
                                                  (1L << SDM_WATER_ANALYSIS_18) | (1L << SDM_DIMENSIONING_6) |
                                                  (1L << SDM_DIMENSIONING_8));
}

// A designed plant whose flow or cycle is set to 0 is no longer sized, and is not refused: the
// design ends before the filters and is judged as it stands, the same way for either, with the
// warnings of its water still there.
TEST(SdProject, NoFlowOrNoCycleIsJudgedAsThePlantNotSized)
{
    const struct
    {
        const char* what;
        const char* key;
    } cases[] = {{"no flow", "project/qbrutto"}, {"no cycle", "project/lz"}};
    const auto active = [](const SDProject& p, int id) { return (p.GetMessagesBitFlags().at(0) & (1L << id)) != 0; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        SetIon(*p, "fe2", 0.1);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
        ASSERT_FALSE(active(*p, SDM_DIMENSIONING_8));

        p->Detail(c.key).SetValue(0.0);
        p->Detail(c.key).SetChanged(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->GetDouble("project/wbrutto"), 0.0);
        for (int id : {SDM_DIMENSIONING_19, SDM_DIMENSIONING_8, SDM_DIMENSIONING_6, SDM_WATER_ANALYSIS_17})
            EXPECT_TRUE(active(*p, id)) << id;
        EXPECT_FALSE(active(*p, SDM_DIMENSIONING_9));
    }
}

// A design that fails (a page calculates before the line is complete, or its input cannot be
// designed) still leaves the warnings its water gives, judged on the water as it now stands, the
// hints the pages raised and the notice every evaluation raises; only what the design itself
// would have judged of the plant is missing.
TEST(SdProject, AFailedDesignKeepsTheWarningsOfItsWaterAndThePagesHints)
{
    struct Case
    {
        const char* what;
        std::function<void(SDProject&)> fail;
    };
    const std::vector<Case> cases = {
        {"a flow below zero",
         [](SDProject& p) {
             p.Detail("project/qbrutto").SetValue(-1.0);
             p.Detail("project/qbrutto").SetChanged(true);
         }},
        {"no resin chosen", [](SDProject& p) { p.Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString()); }},
    };
    const auto active = [](const SDProject& p, int id) { return (p.GetMessagesBitFlags().at(0) & (1L << id)) != 0; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        // 4.0 against 4.5 meq/l with the iron, balanced with sodium.
        SetIon(*p, "na", 0.9), SetIon(*p, "cl", 1.5), SetIon(*p, "fe2", 0.1);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_TRUE(active(*p, SDM_WATER_ANALYSIS_3));
        p->SetMessage(SDM_RESINS_4);

        c.fail(*p);
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_TRUE(active(*p, SDM_WATER_ANALYSIS_3));
        EXPECT_TRUE(active(*p, SDM_WATER_ANALYSIS_17));
        EXPECT_TRUE(active(*p, SDM_RESINS_4));
        EXPECT_TRUE(active(*p, SDM_DIMENSIONING_19));

        // The water is judged anew, not carried over: balanced, its warning goes.
        SetIon(*p, "na", 1.5), SetIon(*p, "fe2", 0.0);
        p->CalculateFeed();
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_FALSE(active(*p, SDM_WATER_ANALYSIS_3));
        EXPECT_FALSE(active(*p, SDM_WATER_ANALYSIS_17));
        EXPECT_TRUE(active(*p, SDM_RESINS_4));
    }
}
