// The polisher's checks: the catalogue's limits of the primary filter and the bed, the messages
// each check raises, their texts and flags, and the pages that clear them.
#include "PolisherTestSupport.h"

namespace
{

// The checks speak the polisher's catalogue: its velocity limits are a polisher's (60 to
// 120 m/h), the primary filter is only checked when it runs, and the stored flags are those of
// this run.
TEST(CpProject, ChecksUseThePolishersCatalogueAndLimits)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double v = D(*p, "filter/v", 1, 1);
    EXPECT_GE(v, 60.0);
    EXPECT_LE(v, 120.0);
    auto plant = [&] { return p->GetActiveMessagesFromGroup(CPG_PLANT); };
    auto has = [](const std::vector<std::string>& texts, const char* part) {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(has(plant(), "velocity"));
    // The OEM's responsibility is the filter page's to say; a design leaves it off.
    EXPECT_FALSE(has(plant(), "OEM"));
    p->SetMsg(CPM_DIMENSIONING_19);
    EXPECT_TRUE(has(plant(), "OEM"));
    EXPECT_TRUE(p->GetCPMessageManager().GetActiveGroupMessageTexts(CPG_COSTS).empty());

    // 200 m3/h through a 1300 mm bed is 151 m/h: too fast even for a polisher.
    p->Detail("filter/d", 1, 1).SetValue(1300.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(D(*p, "filter/v", 1, 1), 120.0);
    EXPECT_TRUE(has(plant(), "maximum permitted velocity"));
    EXPECT_EQ(p->GetPageMessages(MBG_DIMENSIONING), plant());
    // The details hold the flags of the run before, up to the next run or the saving.
    auto stored = [&] {
        return p->GetProjectData()->FindDetail("project/msg.flags.1", -1, -1, -1, -1)->GetLongValue();
    };
    EXPECT_EQ(stored() & (1L << CPM_DIMENSIONING_9), 0L);
    const uint32_t flags = p->GetCPMessageManager().GetMessageFlags().at(0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(static_cast<uint32_t>(stored()), flags);
    EXPECT_NE(stored() & (1L << CPM_DIMENSIONING_9), 0L);
    // One flag word: the second is not written.
    p->Detail("project/msg.flags.2").SetValue(7L);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->GetProjectData()->FindDetail("project/msg.flags.2", -1, -1, -1, -1)->GetLongValue(), 7L);

    // Acid pushed through the primary bed in under the catalogue's shortest contact time: the
    // polisher's design checks do not judge contact times.
    p->PrimaryDetail("stepcomp/v.in1")->SetValue(30.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_LT(p->PrimaryDouble("stepcomp/t.in1"), p->Setting("t.in.min"));
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/q.ww") * p->PrimaryDouble("stepcomp/t.ww") / 60.0,
                p->PrimaryDouble("stepcomp/vol.ww"), 1e-9);
    EXPECT_FALSE(has(p->GetActiveMessagesFromGroup(CPG_REGENERATION), "contact time"));
    p->PrimaryDetail("stepcomp/v.in1")->SetValue(5.0);

    // A primary filter pushed to 150 m/h is too fast; switched off, it is not checked at all.
    p->Detail("filter/d", 1, 1).SetValue(1600.0);
    p->PrimaryDetail("filter/vmax")->SetValue(150.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(p->PrimaryDouble("filter/v"), 120.0);
    EXPECT_TRUE(has(plant(), "maximum permitted velocity"));
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(has(plant(), "maximum permitted velocity"));
    EXPECT_EQ(p->PrimaryDouble("filter/v"), 0.0);
}

TEST(CpProject, PrimaryFilterIsCheckedAgainstTheCataloguesLimits)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const auto& messages = p->GetCPMessageManager();
    auto active = [&](int id) { return messages.GetMessageFlags().at(id / 32) & (1u << (id % 32)); };
    EXPECT_FALSE(active(CPM_DIMENSIONING_21));
    // A 4200 mm vessel is above the catalogue's 4000 mm (named in the units shown, bracketed as
    // every filled message names its unit).
    p->PrimaryDetail("filter/d")->SetValue(4200.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_TRUE(active(CPM_DIMENSIONING_21));
    bool named = false;
    for (const std::string& t : p->GetActiveMessages())
        named = named || t.find("4000 [mm]") != std::string::npos;
    EXPECT_TRUE(named);
}

// The acid level against the catalogue's upper level of the acid (200 g/l of hydrochloric,
// 250 g/l of sulphuric acid), the bed's pressure loss against the 200 kPa of the resin.
TEST(CpProject, PrimaryAcidLevelAndPressureLossAreCheckedAgainstTheCatalogue)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    const auto& messages = p->GetCPMessageManager();
    auto active = [&](int id) { return (messages.GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0; };
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(active(CPM_DIMENSIONING_10));
    EXPECT_FALSE(active(CPM_DIMENSIONING_14));
    ASSERT_LT(p->PrimaryDouble("compcomp/dp"), 200.0);

    struct Level
    {
        const char* acid;
        double level; // g/l
        bool tooHigh;
    };
    for (const Level& c : {Level{"HCl", 190.0, false}, Level{"HCl", 210.0, true}, Level{"H2SO4", 240.0, false},
                           Level{"H2SO4", 260.0, true}})
    {
        SCOPED_TRACE(std::string(c.acid) + " " + std::to_string(c.level));
        p->SetPrimaryAcid(c.acid);
        p->PrimaryDetail("stepcomp/rmb")->SetValue(c.level);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), c.level);
        EXPECT_EQ(active(CPM_DIMENSIONING_10), c.tooHigh);
        EXPECT_FALSE(active(CPM_DIMENSIONING_14));
    }

    // A 1400 mm vessel for 300 m3/h: 195 m/h through a bed several metres deep.
    p->SetPrimaryAcid("HCl");
    p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
    p->PrimaryDetail("filter/d")->SetValue(1400.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(p->PrimaryDouble("compcomp/dp"), 200.0);
    EXPECT_TRUE(active(CPM_DIMENSIONING_14));
    EXPECT_FALSE(active(CPM_DIMENSIONING_10));
    // 195 m/h is above the 120 m/h a filter of the primary filter's process may run at.
    EXPECT_GT(p->PrimaryDouble("filter/v"), 120.0);
    EXPECT_TRUE(active(CPM_DIMENSIONING_9));
    EXPECT_FALSE(active(CPM_DIMENSIONING_8));
    // 245 bed volumes an hour are above the 150 of the catalogue; a bed 814 mm deep is not below
    // its 600 mm.
    EXPECT_GT(p->PrimaryDouble("compartment/svb"), 150.0);
    EXPECT_TRUE(active(CPM_DIMENSIONING_11));
    EXPECT_GT(p->PrimaryDouble("compartment/sh.min.total"), 600.0);
    EXPECT_FALSE(active(CPM_DIMENSIONING_6));
}

// The mixed bed's filter, compartment and resins are held to the same catalogue limits as the
// primary filter: without a primary filter only the bed can raise them.
TEST(CpProject, MixedBedIsCheckedAgainstTheCataloguesLimitsLikeThePrimaryFilter)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    const auto& messages = p->GetCPMessageManager();
    auto active = [&](int id) { return (messages.GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0; };
    ASSERT_NO_THROW(p->CalculateDesign());
    const double svb = D(*p, "compartment/svb", 1, 1, 1);
    const double shallowest = std::min(D(*p, "compcomp/sh.min", 1, 1, 1, 1), D(*p, "compcomp/sh.min", 1, 1, 1, 2));
    const double dp = std::max(D(*p, "compcomp/dp", 1, 1, 1, 1), D(*p, "compcomp/dp", 1, 1, 1, 2));
    const double diameter = D(*p, "filter/d", 1, 1);
    ASSERT_GT(svb, 0.0);
    ASSERT_GT(shallowest, 0.0);
    ASSERT_GT(dp, 0.0);
    for (int id : {CPM_DIMENSIONING_6, CPM_DIMENSIONING_11, CPM_DIMENSIONING_14, CPM_DIMENSIONING_21})
        EXPECT_FALSE(active(id)) << id;

    struct Case
    {
        const char* setting;
        double value;  // the catalogue's limit as edited
        bool maximum;  // the limit is the row's maximum, not its value
        int message;
    };
    const Case cases[] = {
        {"svb.max", svb - 1.0, false, CPM_DIMENSIONING_11},
        {"sh.min.limit", shallowest + 1.0, false, CPM_DIMENSIONING_6},
        {"dp.max", dp / 2.0, false, CPM_DIMENSIONING_14},
        {"d.limit.warning", diameter - 1.0, true, CPM_DIMENSIONING_21},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        moduletest::EditedSettings catalogue("CP", [&c](const std::string& name, Setting& row) {
            if (name != c.setting)
                return;
            if (c.maximum)
                row.vmaxval = c.value;
            else
                row.vdefault = std::to_string(c.value);
        });
        ASSERT_NO_THROW(p->CalculateDesign());
        for (const Case& other : cases)
            EXPECT_EQ(active(other.message), other.message == c.message) << other.setting;
    }
}

// The mixed bed's regeneration levels against the catalogue's upper levels of its process
// (130 g/l of hydrochloric acid or caustic, 180 g/l of sulphuric acid): message 10, as for the
// primary filter.
TEST(CpProject, MixedBedRegenerationLevelsAreCheckedAgainstTheCatalogue)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    const auto& messages = p->GetCPMessageManager();
    auto active = [&](int id) { return (messages.GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0; };
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 2), "NaOH");
    EXPECT_FALSE(active(CPM_DIMENSIONING_10));

    struct Level
    {
        const char* acid;
        int component; // 1 the bed's acid, 2 its caustic
        double level;  // g/l
        bool tooHigh;
    };
    const Level levels[] = {{"HCl", 1, 125.0, false}, {"HCl", 1, 135.0, true}, {"HCl", 2, 125.0, false},
                            {"HCl", 2, 135.0, true},  {"H2SO4", 1, 175.0, false}, {"H2SO4", 1, 185.0, true}};
    for (const Level& c : levels)
    {
        SCOPED_TRACE(std::string(c.acid) + " component " + std::to_string(c.component) + " " +
                     std::to_string(c.level));
        if (p->GetText("stepcomp/rm", 1, -1, -1, 1) != c.acid)
            p->ChangeCationRegenerant(c.acid);
        ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), c.acid);
        for (int k : {1, 2})
            p->Detail("stepcomp/rmb", 1, -1, -1, k).SetValue(k == c.component ? c.level : 100.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_DOUBLE_EQ(D(*p, "stepcomp/rmb", 1, -1, -1, c.component), c.level);
        EXPECT_EQ(active(CPM_DIMENSIONING_10), c.tooHigh);
    }
}

// The bed's silica is judged as the polisher's filter page shows it: the anion resin's silica
// per litre and cycle against "sio2spec.limit2", whatever the feed's silica concentration.
TEST(CpProject, MixedBedSilicaIsTheAnionResinsSpecificLoadAgainstTheCataloguesLimit)
{
    struct Case
    {
        const char* what;
        double silica;       // mg/l in the condensate
        double limitOfLoad;  // the catalogue's limit as a share of the bed's specific silica load
        bool high;
    };
    const Case cases[] = {
        {"little silica, the load above the limit", 0.02, 0.5, true},
        {"little silica, the load below the limit", 0.02, 2.0, false},
        {"more silica than the resin's feed limit, the load below the limit", 0.8, 2.0, false},
        {"more silica, the load above the limit", 0.8, 0.5, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->FindLiquidDetail("liquid/sio2.orig", 1)->SetValue(c.silica);
        p->FindLiquidDetail("liquid/sio2.mgl", 1)->SetValue(c.silica);
        p->FindLiquidDetail("liquid/sio2.meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(c.silica, "sio2", "mg/l"));
        p->CalculateFeed();
        ASSERT_NO_THROW(p->CalculateDesign());
        const double load = D(*p, "compcomp/sio2spec", 1, 1, 1, 2);
        ASSERT_GT(load, 0.0);
        const auto& messages = p->GetCPMessageManager();
        auto active = [&](int id) { return (messages.GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0; };
        moduletest::EditedSettings catalogue("CP", [&](const std::string& name, Setting& row) {
            if (name == "sio2spec.limit2")
                row.vdefault = std::to_string(load * c.limitOfLoad);
        });
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_DOUBLE_EQ(D(*p, "compcomp/sio2spec", 1, 1, 1, 2), load);
        EXPECT_EQ(active(CPM_DIMENSIONING_12), c.high) << load;
    }
}

// The bed's organic load likewise: the anion resin's organic carbon per litre and cycle against
// the resin's "toc.limit" (1 g/l), not the condensate's TOC in mg/l.
TEST(CpProject, MixedBedOrganicLoadIsTheAnionResinsSpecificLoadAgainstItsLimit)
{
    for (const double toc : {0.05, 0.5})
    {
        SCOPED_TRACE(toc);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->FindLiquidDetail("liquid/toc", 1)->SetValue(toc);
        p->CalculateFeed();
        ASSERT_NO_THROW(p->CalculateDesign());
        const double load = D(*p, "compcomp/tocspec", 1, 1, 1, 2);
        const double limit = p->Setting("toc.limit", "-", p->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString());
        ASSERT_DOUBLE_EQ(limit, 1.0);
        // Both feeds are far below 1 mg/l; only the larger one loads the resin above 1 g/l.
        ASSERT_EQ(load > limit, toc > 0.1) << load;
        const auto& messages = p->GetCPMessageManager();
        auto active = [&](int id) { return (messages.GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0; };
        EXPECT_TRUE(active(CPM_WATER_ANALYSIS_0));
        EXPECT_EQ(active(CPM_DIMENSIONING_13), load > limit);
    }
}

} // namespace

// The pages clear their messages by selector, and the analysis check judges one water: its
// balance only where sodium or chloride was added to balance it, organic substances and silica.
TEST(CpProject, MessagesAreClearedByPageAndTheAnalysisCheckJudgesOneWater)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    const auto& messages = p->GetCPMessageManager();
    auto active = [&](int id) { return (messages.GetMessageFlags().at(0) & (1u << id)) != 0; };
    for (int id = 0; id < 24; ++id)
        p->SetMsg(id);
    p->ResetMessages(2);
    for (int id = 0; id < 24; ++id)
    {
        const bool cleared = id == 19 || (id >= 8 && id <= 13) || id == 6 || id == 7 || id == 14 || id == 21;
        EXPECT_EQ(active(id), !cleared) << id;
    }
    for (int selector : {4, -1})
    {
        const auto before = messages.GetMessageFlags();
        p->ResetMessages(selector);
        EXPECT_EQ(messages.GetMessageFlags(), before) << selector;
    }
    p->ResetMessages(0);
    for (int id : {0, 1, 2, 3, 17, 18})
        EXPECT_FALSE(active(id)) << id;

    auto set = [&](const char* key, double v) { p->FindLiquidDetail(key, 1)->SetValue(v); };
    struct Case
    {
        double c, a, naPlus, toc, silica;
        bool imbalance, organic, noSilica;
    } const cases[] = {
        {1.0, 1.0, 0.0, 0.0, 0.1, false, false, false},
        {1.0, 0.5, 0.2, 0.0, 0.1, true, false, false},  // a third off, balanced with sodium
        {1.0, 0.5, 0.0, 0.0, 0.1, false, false, false}, // off, but nothing was added
        {0.0, 0.0, 0.2, 1.0, 0.0, false, true, true},   // nothing to balance; TOC; no silica
    };
    for (const Case& c : cases)
    {
        set("liquid/sum.c.meql", c.c);
        set("liquid/sum.a.meql", c.a);
        set("liquid/na.plus.meql", c.naPlus);
        set("liquid/cl.plus.meql", 0.0);
        set("liquid/toc", c.toc);
        set("liquid/sio2.meql", c.silica);
        p->SetMessagesAnalysis(1);
        // The summary is worked out again from the water's ions; judge what it gave.
        const double sc = p->FindLiquidDetail("liquid/sum.c.meql", 1)->GetDoubleValue();
        const double sa = p->FindLiquidDetail("liquid/sum.a.meql", 1)->GetDoubleValue();
        const double off = sa + sc > 0.0 ? std::abs(sc - sa) / (sa + sc) : 0.0;
        const bool added = p->FindLiquidDetail("liquid/na.plus.meql", 1)->GetDoubleValue() > 0.0 ||
                           p->FindLiquidDetail("liquid/cl.plus.meql", 1)->GetDoubleValue() > 0.0;
        EXPECT_EQ(active(CPM_WATER_ANALYSIS_3), off > p->Setting("tol.balance") / 100.0 && added);
        EXPECT_EQ(active(CPM_WATER_ANALYSIS_0), p->FindLiquidDetail("liquid/toc", 1)->GetDoubleValue() > 0.0);
        EXPECT_EQ(active(CPM_WATER_ANALYSIS_17), !(p->FindLiquidDetail("liquid/sio2.meql", 1)->GetDoubleValue() > 0.0));
    }
    // A mixed bed without its anion resin is not judged on its anion resin's loads nor on the
    // net water.
    p->Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString());
    p->Detail("step/lz", 1).SetValue(100000.0);
    try
    {
        p->CalculateDesign();
    }
    catch (const std::exception&)
    {
    }
    for (int id : {12, 13, 22, 23})
        EXPECT_FALSE(active(id)) << id;
}

// Each check of the design against one catalogue limit, with the limit edited so that the
// fixture's result just crosses it (or, for the last case, just meets it): exactly its message
// is raised, and the result it judges is the one the design gave without the edit.
TEST(CpProject, EachDesignCheckRaisesItsMessageOnlyWhenTheResultCrossesItsLimit)
{
    auto p = CheckedPolisher();
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_EQ(ActiveDesignMessages(*p), std::vector<int>{});
    const int primary = CPProject::kPrimaryStep;
    const std::string anion = p->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString();
    ASSERT_FALSE(anion.empty());
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 2), "NaOH");
    ASSERT_EQ(p->PrimaryAcid(), "HCl");
    ASSERT_GT(D(*p, "compcomp/tocspec", 1, 1, 1, 2), 0.0);

    enum class Field
    {
        Value,
        Minimum,
        Maximum
    };
    struct Case
    {
        const char* what;
        const char* setting;
        const char* process;    // "" any
        std::string qualifier;  // the row's regenerant or resin; "" any
        Field field;
        const char* key;        // the result judged
        int step, index;
        double offset;          // the limit is the result plus this
        int message;            // -1 none
    };
    const Case cases[] = {
        {"primary acid level", "rmb.limit.high", "GS", "HCl", Field::Value, "stepcomp/rmb", primary, 1, -1.0,
         CPM_DIMENSIONING_10},
        {"bed's caustic level", "rmb.limit.high", "MB", "NaOH", Field::Value, "stepcomp/rmb", 1, 2, -1.0,
         CPM_DIMENSIONING_10},
        {"bed too fast", "v.max.init", "MB", "", Field::Maximum, "filter/v", 1, 1, -1.0, CPM_DIMENSIONING_9},
        {"bed too slow", "v.max.init", "MB", "", Field::Minimum, "filter/v", 1, 1, 1.0, CPM_DIMENSIONING_8},
        {"primary filter too fast", "v.max.init", "GS", "", Field::Maximum, "filter/v", primary, 1, -1.0,
         CPM_DIMENSIONING_9},
        {"primary filter too slow", "v.max.init", "GS", "", Field::Minimum, "filter/v", primary, 1, 1.0,
         CPM_DIMENSIONING_8},
        {"primary filter at its highest velocity", "v.max.init", "GS", "", Field::Maximum, "filter/v", primary, 1,
         0.0, -1},
        {"bed's vessel too wide", "d.limit.warning", "", "", Field::Maximum, "filter/d", 1, 1, -1.0,
         CPM_DIMENSIONING_21},
        {"primary vessel too wide", "d.limit.warning", "", "", Field::Maximum, "filter/d", primary, 1, -1.0,
         CPM_DIMENSIONING_21},
        {"bed's specific flow", "svb.max", "", "", Field::Value, "compartment/svb", 1, 1, -1.0, CPM_DIMENSIONING_11},
        {"primary specific flow", "svb.max", "", "", Field::Value, "compartment/svb", primary, 1, -1.0,
         CPM_DIMENSIONING_11},
        {"bed's cation resin too shallow", "sh.min.limit", "", "", Field::Value, "compcomp/sh.min", 1, 1, 1.0,
         CPM_DIMENSIONING_6},
        {"primary resin too shallow", "sh.min.limit", "", "", Field::Value, "compcomp/sh.min", primary, 1, 1.0,
         CPM_DIMENSIONING_6},
        {"bed's anion resin too deep", "sh.max.limit", "", "", Field::Value, "compcomp/sh.max", 1, 2, -1.0,
         CPM_DIMENSIONING_7},
        {"primary resin too deep", "sh.max.limit", "", "", Field::Value, "compcomp/sh.max", primary, 1, -1.0,
         CPM_DIMENSIONING_7},
        {"bed's anion resin loses too much pressure", "dp.max", "", anion, Field::Value, "compcomp/dp", 1, 2, -0.1,
         CPM_DIMENSIONING_14},
        {"primary resin loses too much pressure", "dp.max", "",
         p->PrimaryText("compcomp/resin.name").ToStdString(), Field::Value, "compcomp/dp", primary, 1, -0.1,
         CPM_DIMENSIONING_14},
        {"silica load", "sio2spec.limit2", "", "", Field::Value, "compcomp/sio2spec", 1, 2, -1e-4, CPM_DIMENSIONING_12},
        {"organic load", "toc.limit", "", anion, Field::Value, "compcomp/tocspec", 1, 2, -1e-4, CPM_DIMENSIONING_13},
    };
    auto result = [&](const Case& c) {
        return c.step == primary ? p->PrimaryDouble(c.key) : BedDouble(*p, c.key, c.index);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double judged = result(c);
        ASSERT_GT(judged, 0.0);
        const double limit = judged + c.offset;
        {
            moduletest::EditedSettings catalogue("CP", [&](const std::string& name, Setting& row) {
                if (name != c.setting || (*c.process && row.processid != c.process) ||
                    (!c.qualifier.empty() && row.regid != c.qualifier && row.resin != c.qualifier))
                    return;
                if (c.field == Field::Maximum)
                    row.vmaxval = limit;
                else if (c.field == Field::Minimum)
                    row.vminval = limit;
                else
                    row.vdefault = std::to_string(limit);
            });
            ASSERT_NO_THROW(p->CalculateDesign());
            ASSERT_DOUBLE_EQ(result(c), judged);
            EXPECT_EQ(ActiveDesignMessages(*p), c.message < 0 ? std::vector<int>{} : std::vector<int>{c.message});
        }
        // With the catalogue as it was, the next design clears the message again.
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(ActiveDesignMessages(*p), std::vector<int>{});
    }
}

// The messages of a too deep bed and a too wide vessel name their limits in the units shown: a
// 900 mm limit reads in inches in US units, never in millimetres.
TEST(CpProject, DimensioningMessagesNameTheirLimitsInTheUnitsShown)
{
    struct Case
    {
        const char* system;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"iso", {"bed depth of 900 [mm] is exceeded", "recommended limit of 1200 [mm]"}},
        {"us", {"bed depth of 35.4331 [in] is exceeded", "recommended limit of 47.2441 [in]"}},
    };
    auto p = CheckedPolisher();
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(BedDouble(*p, "compcomp/sh.max", 2), 900.0);
    ASSERT_GT(BedDouble(*p, "filter/d", 1), 1200.0);
    moduletest::EditedSettings catalogue("CP", [](const std::string& name, Setting& row) {
        if (name == "sh.max.limit")
            row.vdefault = "900";
        else if (name == "d.limit.warning")
            row.vmaxval = 1200.0;
    });
    ASSERT_NO_THROW(p->CalculateDesign());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.system);
        p->ChangeUnitSystemDisplay(c.system);
        std::string all;
        for (const std::string& text : p->GetActiveMessages())
            all += text + "\n";
        for (const std::string& part : c.parts)
            EXPECT_NE(all.find(part), std::string::npos) << all;
        EXPECT_EQ(all.find("$("), std::string::npos) << all;
        if (std::string(c.system) == "us")
        {
            for (const char* metric : {" mm", "[mm]"})
                EXPECT_EQ(all.find(metric), std::string::npos) << all;
        }
    }
}

// Net water: a step whose own water exceeds what one of its runs treats. Backwashed with
// demineralised water for hours after a run of an hour, a step uses more water than it gives:
// the primary filter's is message 22, the mixed bed's 23.
TEST(CpProject, NegativeNetWaterOfEitherStepIsNamed)
{
    struct Case
    {
        const char* what;
        bool primaryShort, bedShort;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"both steps give water", false, false, {}},
        {"the primary filter uses more than it gives", true, false, {CPM_REGENERATION_22}},
        {"the mixed bed uses more than it gives", false, true, {CPM_REGENERATION_23}},
        {"both use more than they give", true, true, {CPM_REGENERATION_22, CPM_REGENERATION_23}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = CheckedPolisher(c.bedShort ? 1.0 : 300.0);
        p->Detail("step/bwsep.demi", 1).SetValue(true);
        p->PrimaryDetail("step/bwsep.demi")->SetValue(true);
        p->PrimaryDetail("step/lz")->SetValue(c.primaryShort ? 1.0 : 300.0);
        if (c.bedShort)
            p->Detail("step/t.bw", 1).SetValue(600.0);
        if (c.primaryShort)
            p->PrimaryDetail("step/t.bw")->SetValue(600.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_EQ(p->PrimaryDouble("step/wnetto") < 0.0, c.primaryShort) << p->PrimaryDouble("step/wnetto");
        ASSERT_EQ(D(*p, "step/wnetto", 1) < 0.0, c.bedShort) << D(*p, "step/wnetto", 1);
        // The bed's net water is what its run treats less its own water.
        EXPECT_NEAR(D(*p, "step/wnetto", 1),
                    D(*p, "project/qbrutto") * D(*p, "step/lz", 1) - D(*p, "step/vol.serv", 1), 1e-6);
        EXPECT_NEAR(D(*p, "step/qnetto", 1), D(*p, "step/wnetto", 1) / D(*p, "step/lz", 1), 1e-9);
        std::vector<int> net;
        for (int id : ActiveDesignMessages(*p))
            if (id == CPM_REGENERATION_22 || id == CPM_REGENERATION_23)
                net.push_back(id);
        EXPECT_EQ(net, c.messages);
    }
}

// A primary filter that takes no part has no velocity, vessel or bed to judge: none of its limits
// is named, while the bed is still checked.
TEST(CpProject, PrimaryFilterThatTakesNoPartIsNotChecked)
{
    auto p = CheckedPolisher();
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_EQ(p->PrimaryDouble("filter/v"), 0.0);
    EXPECT_EQ(ActiveDesignMessages(*p), std::vector<int>{});
    // The bed pushed through a 1300 mm vessel runs above the 120 m/h of its process.
    p->Detail("filter/d", 1, 1).SetValue(1300.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(D(*p, "filter/v", 1, 1), 120.0);
    EXPECT_TRUE(MessageActive(*p, CPM_DIMENSIONING_9));
    EXPECT_FALSE(MessageActive(*p, CPM_DIMENSIONING_8));
    // The message is the project's check; the design itself raises none of the mixed bed's.
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_TRUE(p->GetDesign()->GetMessageManager().GetAllActiveMessageTexts().empty());
}

// Without an anion resin the bed's silica, organic load and the steps' net water are not judged,
// whatever they come to; with it, the same plant raises all four.
TEST(CpProject, BedWithoutAnionResinIsNotJudgedByItsLoadsOrNetWater)
{
    for (const bool anion : {true, false})
    {
        SCOPED_TRACE(anion ? "with anion resin" : "without anion resin");
        auto p = CheckedPolisher(1.0);
        p->Detail("step/bwsep.demi", 1).SetValue(true);
        p->PrimaryDetail("step/bwsep.demi")->SetValue(true);
        p->Detail("step/t.bw", 1).SetValue(600.0);
        p->PrimaryDetail("step/t.bw")->SetValue(600.0);
        if (!anion)
            p->Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString());
        moduletest::EditedSettings catalogue("CP", [](const std::string& name, Setting& row) {
            if (name == "sio2spec.limit2" || name == "toc.limit")
                row.vdefault = "-1";
        });
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_LT(p->PrimaryDouble("step/wnetto"), 0.0);
        ASSERT_LT(D(*p, "step/wnetto", 1), 0.0);
        for (int id : {CPM_DIMENSIONING_12, CPM_DIMENSIONING_13, CPM_REGENERATION_22, CPM_REGENERATION_23})
            EXPECT_EQ(MessageActive(*p, id), anion) << id;
    }
}

// A group of the polisher's catalogue lists its own active messages, in the group's order; the
// cost and overview groups are empty, a group the catalogue does not hold gives nothing. The
// mixed bed's pages ask with their own group numbers, mapped onto the polisher's.
TEST(CpProject, ActiveMessagesOfAGroupFollowThePolishersCatalogue)
{
    auto p = NewProject();
    for (int id : {CPM_WATER_ANALYSIS_3, CPM_ARRANGEMENT_4, CPM_DIMENSIONING_20, CPM_DIMENSIONING_21,
                   CPM_DIMENSIONING_8, CPM_DIMENSIONING_19, CPM_REGENERATION_22})
        p->SetMsg(id);
    const auto& table = p->GetCPMessageManager();
    auto text = [&](int id) { return table.FindMessage(id)->text; };
    struct Case
    {
        int group;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {CPG_WATER_ANALYSIS, {CPM_WATER_ANALYSIS_3}},
        {CPG_RESINS, {CPM_DIMENSIONING_20}},
        {CPG_PLANT, {CPM_DIMENSIONING_19, CPM_DIMENSIONING_8}},
        {CPG_FILTER, {CPM_DIMENSIONING_21}},
        {CPG_REGENERATION, {CPM_REGENERATION_22}},
        {CPG_COSTS, {}},
        {CPG_PLANT_OVERVIEW, {}},
        {7, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        std::vector<std::string> expected;
        for (int id : c.ids)
            expected.push_back(text(id));
        std::vector<std::string> shown = p->GetActiveMessagesFromGroup(c.group);
        // Placeholders are filled; the texts start as the catalogue's.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t n = 0; n < shown.size(); ++n)
            EXPECT_EQ(shown[n].substr(0, 30), expected[n].substr(0, 30));
    }
    EXPECT_EQ(p->GetPageMessages(MBG_REGENERATION), p->GetActiveMessagesFromGroup(CPG_REGENERATION));
    EXPECT_EQ(p->GetPageMessages(MBG_FILTER_LIMITS), p->GetActiveMessagesFromGroup(CPG_FILTER));
    EXPECT_EQ(p->GetPageMessages(MBG_DIMENSIONING), p->GetActiveMessagesFromGroup(CPG_PLANT));
}

// The catalogue stores its records out of id order; the flag words still give each message the
// bit of its id, and saved flags come back to the same messages.
TEST(CpProject, MessageFlagBitsFollowTheMessageIds)
{
    for (int id : {CPM_WATER_ANALYSIS_3, CPM_WATER_ANALYSIS_17, CPM_ARRANGEMENT_4, CPM_DIMENSIONING_19,
                   CPM_REGENERATION_15, CPM_DIMENSIONING_21, CPM_REGENERATION_23})
    {
        SCOPED_TRACE(id);
        auto p = NewProject();
        p->SetMsg(id);
        const std::vector<long> words = p->GetMsgsFlags();
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0], 1L << id);
    }
}
