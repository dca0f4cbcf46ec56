// Identification of the arrangement and the data tree laid out for it.
#include "VeTestSupport.h"

#include <vnproject/groups/IEXProjectData.h>

#include <gtest/gtest.h>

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

} // namespace
