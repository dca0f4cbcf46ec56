// The ion loads of the regeneration waste of an installed line: the water that passed the line in
// one cycle with the regenerant the resins did not keep, grouped ion by ion; each group holds its
// own ions and nothing else.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECProject.h>

#include <gtest/gtest.h>

TEST(VecWasteWater, RegenerationWasteLoadsOfTheRatedLineHoldEachGroupsOwnIons)
{
    for (const bool neutral : {false, true})
    {
        SCOPED_TRACE(neutral);
        auto p = vectest::NewSampleCheck();
        const int cation = p->GetIndex(1), anion = p->GetIndex(3);
        p->Detail("step/neutral", cation).SetValue(neutral);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto m = [&](const char* ion) { return p->GetDouble(wxString("step/m.") + ion, cation); };
        auto feed = [&](const char* ion)
        {
            const DetailData* d = p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1);
            return d ? d->GetDoubleValue() : 0.0;
        };
        // Sulphate, hardness and nitrate come from the water alone (the acid is hydrochloric):
        // one volume of water carries each of them.
        ASSERT_EQ(p->GetText("step/rm", cation), "HCl");
        ASSERT_EQ(p->GetText("step/rm", anion), "NaOH");
        ASSERT_GT(feed("so4"), 0.0);
        const double V = m("so4") / feed("so4");
        ASSERT_GT(V, 100.0);
        EXPECT_NEAR(m("th"), V * (feed("ca") + feed("mg")), 1e-6 * m("th"));
        EXPECT_NEAR(m("other.a"), V * feed("no3"), 1e-6 * V);
        // No other cations in the water, and the free acid or caustic is none of them.
        EXPECT_DOUBLE_EQ(m("other.c"), 0.0);
        // Hydrochloric acid 36.46 g/eq, caustic soda 40.00 g/eq: every equivalent dosed is in the
        // waste with the water's own chloride and sodium.
        EXPECT_GT(m("cl"), p->GetDouble("step/rb.ges", cation) * 1000.0 / 36.46);
        EXPECT_GT(m("na_k_nh4"), p->GetDouble("step/rb.ges", anion) * 1000.0 / 40.00);
        // Concentrations are the loads in one waste-water volume.
        const double volume = m("th") / p->GetDouble("step/c.th", cation);
        EXPECT_NEAR(p->GetDouble("step/c.other.a", cation) * volume, m("other.a"), 1e-6 * m("th"));
        EXPECT_NEAR(p->GetDouble("step/c.other.c", cation) * volume, m("other.c"), 1e-6 * m("th"));
    }
}

// The water the regenerants are spread over is the line's water per cycle, with the cation and
// anion lines' backwash water unless the lines are backwashed with demineralized water; the acid
// goes into the waste as chloride when it is hydrochloric acid, as sulphate otherwise.
TEST(VecWasteWater, RegenerantsAreSpreadOverTheCyclesWaterAndTheAcidKeepsItsAnion)
{
    struct Case
    {
        const char* acid;
        bool demineralizedBackwash;
    } const cases[] = {{"HCl", false}, {"HCl", true}, {"H2SO4", false}, {"H2SO4", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.acid) + (c.demineralizedBackwash ? ", backwash demineralized" : ""));
        auto p = vectest::NewSampleCheck();
        const int cation = p->GetIndex(1), anion = p->GetIndex(3);
        p->Detail("step/rm", cation).SetValue(wxString(c.acid));
        p->Detail("step/bwsep.demi", cation).SetValue(c.demineralizedBackwash);
        p->Detail("step/neutral", cation).SetValue(false);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto m = [&](const char* ion) { return p->GetDouble(wxString("step/m.") + ion, cation); };
        auto feed = [&](const char* ion)
        {
            const DetailData* d = p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1);
            return d ? d->GetDoubleValue() : 0.0;
        };
        // The hardness is the water's alone: it gives the volume the loads were formed on.
        ASSERT_GT(feed("ca") + feed("mg"), 0.0);
        const double W = m("th") / (feed("ca") + feed("mg"));
        const double gross = p->GetDouble("project/wbrutto");
        ASSERT_GT(gross, 0.0);
        const double backwash = p->GetDouble("stepcomp/vol.bw", cation, -1, -1, 1) +
                                p->GetDouble("stepcomp/vol.bw", anion, -1, -1, 1);
        ASSERT_GT(backwash, 0.0);
        EXPECT_NEAR(W, c.demineralizedBackwash ? gross : gross + backwash, 1e-9 * gross);
        // The acid's anion carries the acid; the other one is the water's.
        const bool chloride = std::string(c.acid) == "HCl";
        EXPECT_NEAR(chloride ? m("so4") : m("cl"), W * feed(chloride ? "so4" : "cl"), 1e-9 * m("th"));
        EXPECT_GT(chloride ? m("cl") : m("so4"), W * feed(chloride ? "cl" : "so4") * (1.0 + 1e-6));
    }
}
