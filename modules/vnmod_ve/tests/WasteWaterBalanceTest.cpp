// The waste water of a regeneration is electrically neutral: its cations equal its anions, with
// every equivalent of regenerant counted with its counter-ion and the regenerant left over after
// the exchange (free acid or free caustic) counted as what it is.
#include "VeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct Loads
{
    double cations, anions, other_c, other_a;
};

Loads LoadsOf(const iex::ve::VEBaseProject& p, int cation)
{
    auto m = [&](const char* ion) { return p.GetDouble(wxString("step/m.") + ion, cation); };
    return {m("th") + m("na_k_nh4") + m("other.c"), m("cl") + m("so4") + m("hco3") + m("sio2") + m("other.a"),
            m("other.c"), m("other.a")};
}

} // namespace

TEST(VeWasteWater, RegenerationWasteBalancesWithEveryRegenerantIonCounted)
{
    vetest::OpenDatabases();
    struct Case
    {
        const char* name;
        bool sample, neutral;
    };
    const Case cases[] = {{"SAC-SBA", false, false},
                          {"SAC-SBA neutralised", false, true},
                          {"WAC-SAC, decarbonator, WBA-SBA", true, false},
                          {"WAC-SAC, decarbonator, WBA-SBA neutralised", true, true}};
    double free = 0.0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto p = vetest::NewProject();
        if (c.sample)
            vetest::SetUpSampleLine(*p);
        else
            vetest::EnterFeed(*p, 100.0, 12.0);
        const int cation = p->GetIndex(1), anion = p->GetIndex(3);
        p->Detail("step/neutral", cation).SetValue(c.neutral);
        ASSERT_NO_THROW(p->CalculateDesign());
        const Loads l = LoadsOf(*p, cation);
        ASSERT_GT(l.cations, 1000.0);
        EXPECT_NEAR(l.cations, l.anions, 1e-9 * l.cations);
        // Each regenerant's counter-ion: the chloride of the hydrochloric acid (36.46 g/eq) and the
        // sodium of the caustic soda (40.00 g/eq) are in the waste, besides the water's own.
        EXPECT_EQ(p->GetText("step/rm", cation), "HCl");
        EXPECT_EQ(p->GetText("step/rm", anion), "NaOH");
        const double acid = p->GetDouble("step/rb.ges", cation) * 1000.0 / 36.46;
        const double caustic = p->GetDouble("step/rb.ges", anion) * 1000.0 / 40.00;
        ASSERT_GT(acid, 0.0);
        ASSERT_GT(caustic, 0.0);
        EXPECT_GT(p->GetDouble("step/m.cl", cation), acid);
        EXPECT_GT(p->GetDouble("step/m.na_k_nh4", cation), caustic);
        // Neutralised waste keeps less free acid or caustic than the same line's waste left as
        // it is (the water's own other ions are the same in both).
        if (c.neutral)
            EXPECT_LT(l.other_c + l.other_a, free - 100.0);
        else
            free = l.other_c + l.other_a;
        // The concentrations are the loads in the waste water's volume.
        const double ratio = p->GetDouble("step/c.th", cation) / p->GetDouble("step/m.th", cation);
        EXPECT_NEAR(p->GetDouble("step/c.other.a", cation), ratio * p->GetDouble("step/m.other.a", cation), 1e-9);
        EXPECT_NEAR(p->GetDouble("step/c.other.c", cation), ratio * p->GetDouble("step/m.other.c", cation), 1e-9);
    }
}
