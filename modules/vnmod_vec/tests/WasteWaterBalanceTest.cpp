// The waste water of a regeneration of an installed line balances: its cations equal its anions,
// with the chloride of the acid, the sodium of the caustic and the regenerant left over (free
// acid or caustic) counted.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_vec/VECProject.h>

#include <gtest/gtest.h>

TEST(VecWasteWater, RegenerationWasteOfTheRatedLineBalances)
{
    for (const bool neutral : {false, true})
    {
        SCOPED_TRACE(neutral);
        auto p = vectest::NewSampleCheck();
        const int cation = p->GetIndex(1), anion = p->GetIndex(3);
        p->Detail("step/neutral", cation).SetValue(neutral);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto m = [&](const char* ion) { return p->GetDouble(wxString("step/m.") + ion, cation); };
        const double cations = m("th") + m("na_k_nh4") + m("other.c");
        const double anions = m("cl") + m("so4") + m("hco3") + m("sio2") + m("other.a");
        ASSERT_GT(cations, 1000.0);
        EXPECT_NEAR(cations, anions, 1e-9 * cations);
        // Hydrochloric acid 36.46 g/eq, caustic soda 40.00 g/eq: every equivalent dosed is in the
        // waste with the water's own chloride and sodium.
        ASSERT_EQ(p->GetText("step/rm", cation), "HCl");
        ASSERT_EQ(p->GetText("step/rm", anion), "NaOH");
        EXPECT_GT(m("cl"), p->GetDouble("step/rb.ges", cation) * 1000.0 / 36.46);
        EXPECT_GT(m("na_k_nh4"), p->GetDouble("step/rb.ges", anion) * 1000.0 / 40.00);
        // Concentrations are the loads in one waste-water volume.
        const double volume = m("th") / p->GetDouble("step/c.th", cation);
        EXPECT_NEAR(p->GetDouble("step/c.other.a", cation) * volume, m("other.a"), 1e-6 * cations);
        EXPECT_NEAR(p->GetDouble("step/c.other.c", cation) * volume, m("other.c"), 1e-6 * cations);
    }
}
