// The ion loads of a regeneration's waste water: the water that passed the line in one cycle,
// with the regenerant the resins did not keep, grouped ion by ion; each group holds its own ions
// and nothing else.
#include "VeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VeWasteWater, RegenerationWasteLoadsHoldEachGroupsOwnIons)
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
    double hardness = 0.0;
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
        auto m = [&](const char* ion) { return p->GetDouble(wxString("step/m.") + ion, cation); };
        auto feed = [&](const char* ion)
        {
            const DetailData* d = p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1);
            return d ? d->GetDoubleValue() : 0.0;
        };
        // Sulphate, hardness and nitrate come from the water alone (the acid is hydrochloric), so
        // their loads stand as they stand in the water: the volume is the same for every group.
        ASSERT_GT(feed("so4"), 0.0);
        const double V = m("so4") / feed("so4");
        ASSERT_GT(V, 1000.0);
        EXPECT_NEAR(m("th"), V * (feed("ca") + feed("mg")), 1e-6 * m("th"));
        EXPECT_NEAR(m("other.a"), V * feed("no3"), 1e-6 * m("other.a"));
        // The water has no other cations, and the free acid or caustic is none of them.
        EXPECT_DOUBLE_EQ(m("other.c"), 0.0);
        // Neutralising changes the regenerant, never the water's own ions.
        if (c.neutral)
            EXPECT_NEAR(m("th"), hardness, 1e-9 * hardness);
        else
            hardness = m("th");
        // Each regenerant's counter-ion: the chloride of the hydrochloric acid (36.46 g/eq) and the
        // sodium of the caustic soda (40.00 g/eq) are in the waste, besides the water's own.
        EXPECT_EQ(p->GetText("step/rm", cation), "HCl");
        EXPECT_EQ(p->GetText("step/rm", anion), "NaOH");
        const double acid = p->GetDouble("step/rb.ges", cation) * 1000.0 / 36.46;
        const double caustic = p->GetDouble("step/rb.ges", anion) * 1000.0 / 40.00;
        ASSERT_GT(acid, 0.0);
        ASSERT_GT(caustic, 0.0);
        EXPECT_GT(m("cl"), V * feed("cl"));
        EXPECT_GT(m("na_k_nh4"), V * (feed("na") + feed("k")));
        // The concentrations are the loads in the waste water's volume.
        const double ratio = p->GetDouble("step/c.th", cation) / m("th");
        for (const char* ion : {"na_k_nh4", "other.c", "cl", "so4", "hco3", "sio2", "other.a"})
            EXPECT_NEAR(p->GetDouble(wxString("step/c.") + ion, cation), ratio * m(ion), 1e-9) << ion;
    }
}
