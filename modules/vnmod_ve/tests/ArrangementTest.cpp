// Identification of the arrangement and the data tree laid out for it.
#include "VeTestSupport.h"

#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/StepData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{

void SetArrangement(iex::ve::VEProject& p, const char* type, const char* c, const char* a, const char* pc,
                    const char* pa, bool layeredC, bool polisher)
{
    p.Detail("arrangement/type").SetValue(wxString(type));
    p.Detail("arrangement/cap.config.c").SetValue(wxString(c));
    p.Detail("arrangement/cap.config.a").SetValue(wxString(a));
    p.Detail("arrangement/cap.process.c").SetValue(wxString(pc));
    p.Detail("arrangement/cap.process.a").SetValue(wxString(pa));
    p.Detail("arrangement/cap.layered.bed.c").SetValue(layeredC);
    p.Detail("arrangement/cap.use.polisher").SetValue(polisher);
}

TEST(VeArrangement, IdentificationOfSidesAndStages)
{
    auto p = vetest::NewProject();
    struct Case
    {
        const char *type, *c, *a;
        bool wac, sac, wba, sba, twoC, compoundC, polisher;
    };
    const Case cases[] = {
        {"CAP", "SAC", "SBA", false, true, false, true, false, false, false},
        {"CAP", "WAC/SAC", "WBA-SBA", true, true, true, true, false, true, false},
        {"CAP", "WAC-SAC", "WBA", true, true, true, false, true, false, false},
        {"MS", "WAC", "WBA", false, true, false, true, false, false, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(std::string(k.type) + " " + k.c + " " + k.a);
        SetArrangement(*p, k.type, k.c, k.a, "GG", "GG", false, false);
        p->IdentifyArrangement();
        EXPECT_EQ(p->HasWAC(), k.wac);
        EXPECT_EQ(p->HasSAC(), k.sac);
        EXPECT_EQ(p->HasWBA(), k.wba);
        EXPECT_EQ(p->HasSBA(), k.sba);
        EXPECT_EQ(p->IsTwoFiltered(1), k.twoC);
        EXPECT_EQ(p->IsCompound(1), k.compoundC);
        EXPECT_EQ(p->HasPolisher(), k.polisher);
    }
    // An unknown type keeps the texts of the last identification.
    SetArrangement(*p, "XX", "WAC", "WBA", "GS", "GS", false, false);
    p->IdentifyArrangement();
    EXPECT_EQ(p->GetConfigC(), "SAC");
    EXPECT_EQ(p->GetProcessC(), "MS");
    EXPECT_FALSE(p->HasSAC());
    EXPECT_EQ(p->GetIndex(5), -1);
    EXPECT_EQ(p->GetIndex(35), -1);
    EXPECT_EQ(p->GetProcess(0), "");
    EXPECT_EQ(p->GetResinKind(3), "C");
}

TEST(VeArrangement, TwoFilterSidesAndPolisherGetFiveFilters)
{
    auto p = vetest::NewProject();
    SetArrangement(*p, "CAP", "WAC-SAC", "WBA-SBA", "GG", "GG", false, true);
    p->Detail("arrangement/cap.config.p").SetValue(wxString("SAC"));
    p->AllocateArrangement(true, false);
    const auto& filters = p->GetProjectData()->GetFilters();
    for (long f = 1; f <= 5; ++f)
        EXPECT_TRUE(filters.count(f)) << f;
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    EXPECT_EQ(indices[0].filter1, 1);
    EXPECT_EQ(indices[0].filter2, 2);
    EXPECT_EQ(indices[0].component2, 2);
    EXPECT_EQ(indices[2].step, 3);
    EXPECT_EQ(indices[2].filter2, indices[2].filter1);
    // The second resin of a two-filter side is component 2 of filter 2.
    ASSERT_NE(p->FindDetail("compcomp/resin.type", 1, 2, 1, 2), nullptr);
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 2, 1, 2), "SAC");
    // Safety factors preset on reset, anion from its own setting.
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 2, 1, 1, 1), p->Setting("sf.init.a"));
    // Weak stages get their overrun start; both weak and strong use the regenerant ratio.
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/overrun.init", 1, -1, -1, 1), p->Setting("overrun.init.c"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th.init", 1), p->Setting("rmf.init", "HCl"));
}

TEST(VeArrangement, LayeredCompoundSideSharesOneCompartment)
{
    auto p = vetest::NewProject();
    SetArrangement(*p, "CAP", "WAC/SAC", "SBA", "UC", "GG", true, false);
    p->AllocateArrangement(true, false);
    EXPECT_NE(p->FindDetail("compcomp/resin.type", 1, 1, 1, 2), nullptr);
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 2), "SAC");
    int minF, minC, maxF, maxC;
    p->GetMinMaxCounts("C", minF, minC, maxF, maxC);
    EXPECT_EQ(maxF, 1);
    EXPECT_EQ(maxC, 1);
    p->Detail("arrangement/cap.layered.bed.c").SetValue(false);
    p->IdentifyArrangement();
    p->GetMinMaxCounts("C", minF, minC, maxF, maxC);
    EXPECT_EQ(maxC, 5);
}

// A new line's freeboard is preset in the form its calculation reads: a share of the bed where
// the bed is backwashed in its vessel, else a height. A layered bed compacted up-flow ("UC") is
// dimensioned with a height, so it gets the weak resin's height like any other "UC" bed
// (besides the ratio it keeps); without it the vessel was sized with no freeboard at all, below
// the smallest height its field takes.
TEST(VeArrangement, NewLineFreeboardIsPresetInTheFormItsCalculationReads)
{
    const struct
    {
        const char* what;
        const char *c, *a, *pc, *pa;
        bool layeredC, layeredA;
        bool cation; // the line looked at
        const char* height; // the setting preset as its height, or none
        bool ratio;         // the ratio preset too
    } cases[] = {
        {"layered cation, up-flow compacted", "WAC/SAC", "SBA", "UC", "GG", true, false, true, "h.fb.ratio.limit.wac",
         true},
        {"layered anion, up-flow compacted", "SAC", "WBA/SBA", "GG", "UC", false, true, false, "h.fb.ratio.limit.wba",
         true},
        {"single bed, up-flow compacted", "SAC", "SBA", "UC", "GG", false, false, true, "h.fb.ratio.limit.sac", false},
        {"single bed, backwashed in its vessel", "SAC", "SBA", "GG", "GG", false, false, true, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        SetArrangement(*p, "CAP", c.c, c.a, c.pc, c.pa, c.layeredC, false);
        p->Detail("arrangement/cap.layered.bed.a").SetValue(c.layeredA);
        p->AllocateArrangement(true, false);
        ASSERT_EQ(p->IsLayeredC(), c.layeredC);
        ASSERT_EQ(p->IsLayeredA(), c.layeredA);
        const auto lines = p->GetIndices();
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const iex::ve::Indices& i)
                                     { return i.step == (c.cation ? 1 : 2); });
        ASSERT_NE(at, lines.end());
        const int filter = at->filter1 > 0 ? at->filter1 : at->filter2;
        const int compartment = at->filter1 > 0 ? at->compartment1 : at->compartment2;
        const std::string process = c.cation ? c.pc : c.pa;
        const double height = p->GetDouble("compartment/h.fb.in", at->step, filter, compartment);
        if (c.height)
        {
            EXPECT_GT(height, 0.0);
            EXPECT_DOUBLE_EQ(height, p->Setting(c.height, "-", "-", process));
        }
        else
            EXPECT_DOUBLE_EQ(height, 0.0);
        const double ratio = p->GetDouble("compartment/h.fb.ratio.in", at->step, filter, compartment);
        EXPECT_DOUBLE_EQ(ratio, c.ratio ? p->Setting("h.fb.ratio.limit", "-", "-", process) : 0.0);
    }
}

// The data tree each kind of side is laid out as: where every resin stands, how many vessels the
// line has and which counts the plant page may offer for the side.
TEST(VeArrangement, EachKindOfSideIsLaidOutWhereItsIndicesPoint)
{
    struct Resin
    {
        int step, filter, compartment, component;
        const char* type;
    };
    struct Counts
    {
        const char* side;
        int minFilters, maxFilters, minCompartments, maxCompartments;
    };
    const struct
    {
        const char* what;
        const char *type, *c, *a, *pc, *pa;
        std::size_t filters;
        std::vector<Resin> resins;
        std::vector<std::pair<int, int>> codes; // position code, index it holds
        Counts counts;
    } cases[] = {
        {"lift-bed cation: one vessel, two chambers of one resin",
         "CAP", "SAC", "SBA", "LB", "GG", 2,
         {{1, 1, 1, 1, "SAC"}, {1, 1, 2, 1, "SAC"}, {2, 1, 1, 1, "SBA"}},
         {{20, 1}, {21, 2}, {30, 1}, {31, 1}, {12, 1}},
         {"C", 1, 5, 2, 2}},
        {"weak and strong cation in one vessel, own compartments",
         "CAP", "WAC/SAC", "SBA", "GG", "GG", 2,
         {{1, 1, 1, 1, "WAC"}, {1, 1, 2, 2, "SAC"}, {2, 1, 1, 1, "SBA"}},
         {{20, 1}, {21, 2}, {30, 1}, {31, 2}, {11, 1}},
         {"C", 1, 1, 1, 1}},
        {"multistep: three steps in one vessel",
         "MS", "WAC", "WBA", "GG", "GG", 1,
         {{1, 1, 1, 1, "SAC"}, {2, 1, 2, 2, "SBA"}, {3, 1, 3, 3, "SAC"}},
         {{4, 3}, {24, 3}, {34, 3}, {2, 2}, {23, 2}},
         {"A", 1, 1, 3, 3}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vetest::NewProject();
        SetArrangement(*p, c.type, c.c, c.a, c.pc, c.pa, false, false);
        p->AllocateArrangement(true, false);
        EXPECT_EQ(p->GetProjectData()->GetFilters().size(), c.filters);
        for (const Resin& r : c.resins)
        {
            SCOPED_TRACE(testing::Message() << r.step << "/" << r.filter << "/" << r.compartment << "/" << r.component);
            ASSERT_NE(p->FindDetail("compcomp/resin.type", r.step, r.filter, r.compartment, r.component), nullptr);
            EXPECT_EQ(p->GetText("compcomp/resin.type", r.step, r.filter, r.compartment, r.component), r.type);
        }
        for (const auto& [code, index] : c.codes)
            EXPECT_EQ(p->GetIndex(code), index) << code;
        int minF = 0, minC = 0, maxF = 0, maxC = 0;
        p->GetMinMaxCounts(c.counts.side, minF, minC, maxF, maxC);
        EXPECT_EQ(minF, c.counts.minFilters);
        EXPECT_EQ(maxF, c.counts.maxFilters);
        EXPECT_EQ(minC, c.counts.minCompartments);
        EXPECT_EQ(maxC, c.counts.maxCompartments);
    }
    // The multistep steps share the one vessel.
    auto p = vetest::NewProject();
    SetArrangement(*p, "MS", "SAC", "SBA", "GG", "GG", false, false);
    p->AllocateArrangement(true, false);
    const auto vessel = p->GetProjectData()->GetFilter(1);
    ASSERT_TRUE(vessel);
    for (long s = 1; s <= 3; ++s)
        EXPECT_EQ(p->GetProjectData()->GetStep(s)->GetFilter(1), vessel.get()) << s;
}

// What an allocation presets and what it leaves: feeds beyond the used count start afresh, a
// chosen regenerant stays and its own level is read, the overruns are always the catalogue's,
// a cover height already entered stays, and manual capacities start every resin at factor 1.
TEST(VeArrangement, AllocationPresetsOnlyWhatItOwns)
{
    auto p = vetest::NewProject();
    SetArrangement(*p, "CAP", "SAC", "SBA", "GG", "GG", false, false);
    p->AllocateArrangement(true, false);

    p->Detail("arrangement/feed.count").SetValue(2L);
    for (long id = 0; id <= 3; ++id)
        p->FindLiquidDetail("liquid/balance.auto", id)->SetValue(false);
    p->AllocateArrangement(false, false);
    for (long id = 0; id <= 3; ++id)
        EXPECT_EQ(p->FindLiquidDetail("liquid/balance.auto", id)->GetBoolValue(), id == 3) << id;

    p->Detail("step/rm", 1).SetValue(wxString("H2SO4"));
    p->Detail("arrangement/cap.overrun.c").SetValue(99.0);
    p->InitializeArrangement();
    EXPECT_EQ(p->GetText("step/rm", 1), "H2SO4");
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), p->Setting("rmb.init", "H2SO4"));
    EXPECT_DOUBLE_EQ(p->GetDouble("arrangement/cap.overrun.c"), p->Setting("overrun.init.c"));

    ASSERT_GT(p->Setting("sh.cover.limit"), 0.0);
    p->Detail("compartment/sh.cover", 1, 1, 1).SetValue(123.0);
    p->Detail("compartment/sh.cover", 2, 1, 1).SetValue(0.0);
    p->InitializeFilter();
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.cover", 1, 1, 1), 123.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.cover", 2, 1, 1), p->Setting("sh.cover.limit"));

    ASSERT_NE(p->Setting("sf.init.c", "-", "-", "GG"), 1.0);
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    p->AllocateArrangement(true, false);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 2, 1, 1, 1), 1.0);
}

} // namespace
