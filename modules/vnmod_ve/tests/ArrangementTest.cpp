// Identification of the arrangement and the data tree laid out for it.
#include "VeTestSupport.h"

#include <vnproject/groups/IEXProjectData.h>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
