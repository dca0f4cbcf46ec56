// The mixed-bed project through its details: the three design kinds, persistence and
// the plug-in entry with its discovery by the module factory.
#include "MbProjectSupport.h"
#include <WaterCostChecks.h>

#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBModule.h>

#include <vncore/IonTable.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vndb/ProjectDatabase.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using iex::mb::MBProject;
using mbproj::D;
using mbproj::DesignedMixedBed;

// The project model reports a component it does not hold by throwing.
bool HasComponent(const MBProject& p, int k)
{
    try
    {
        return p.FindDetail("compcomp/resin.type", 1, 1, 1, k) != nullptr;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

TEST(MbProject, NewMixedBedAfterATwoBedLineBalancesLoadAgainstCapacity)
{
    auto p = DesignedMixedBed();
    const double step = 25.0; // vol.round.iso of the catalogue
    EXPECT_DOUBLE_EQ(D(*p, "project/wbrutto"), 50.0 * 168.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), 168.0);
    for (int k : {1, 2})
    {
        const double vol = D(*p, "compcomp/vol", 1, 1, 1, k), il = D(*p, "compcomp/il", 1, 1, 1, k);
        const double nk = D(*p, "compcomp/nk.theoretical", 1, 1, 1, k);
        SCOPED_TRACE(k);
        EXPECT_GT(il, 0.0);
        EXPECT_GT(nk, 0.0);
        // The volume carries the cycle's load ...
        EXPECT_GE(vol * nk, il * (1.0 - 1e-12));
        EXPECT_GE(D(*p, "compcomp/ik", 1, 1, 1, k), il * (1.0 - 1e-12));
        // Loads and capacities per cycle are equivalents (m3 times meq/l), shown with their unit.
        EXPECT_EQ(p->FindDetail("compcomp/il", 1, 1, 1, k)->GetUnit(), "eq");
        EXPECT_EQ(p->FindDetail("compcomp/ik", 1, 1, 1, k)->GetUnit(), "eq");
    }
    // ... and the resin that sets the size is no larger than one rounding step needs; the other
    // is raised to the mixing ratio.
    const double vc = D(*p, "compcomp/vol", 1, 1, 1, 1), va = D(*p, "compcomp/vol", 1, 1, 1, 2);
    const double ratio = D(*p, "step/ratio.sac.sba", 1);
    EXPECT_NEAR(va / vc, ratio, 1e-12);
    const bool anionSets = (va - step) * D(*p, "compcomp/nk.theoretical", 1, 1, 1, 2) <
                           D(*p, "compcomp/il", 1, 1, 1, 2);
    const bool cationSets = (vc - step) * D(*p, "compcomp/nk.theoretical", 1, 1, 1, 1) <
                            D(*p, "compcomp/il", 1, 1, 1, 1);
    EXPECT_TRUE(anionSets || cationSets);
    EXPECT_DOUBLE_EQ(std::fmod(anionSets ? va : vc, step), 0.0);
    // Regenerant: the level per litre of each resin.
    for (int k : {1, 2})
    {
        SCOPED_TRACE(k);
        const double rmb = D(*p, "stepcomp/rmb", 1, -1, -1, k);
        EXPECT_GT(rmb, 0.0);
        EXPECT_NEAR(D(*p, "stepcomp/rb.ges", 1, -1, -1, k), rmb * D(*p, "compcomp/vol", 1, 1, 1, k) / 1000.0, 1e-9);
    }
    EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 2), "NaOH");
    // The vessel: velocity within its limit, a freeboard for the separation backwash.
    EXPECT_GT(D(*p, "filter/d", 1, 1), 0.0);
    EXPECT_LE(D(*p, "filter/v", 1, 1), 40.0 + 1e-9);
    EXPECT_GT(D(*p, "compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_GT(D(*p, "step/v.bw", 1), 0.0);
    // The regeneration uses service water and makes waste; the costs price them.
    EXPECT_GT(D(*p, "step/vol.serv", 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/vol.serv.all"), D(*p, "step/vol.serv", 1));
    EXPECT_NEAR(D(*p, "project/wnetto"), 50.0 * 168.0 - D(*p, "step/vol.serv", 1), 1e-6);
    EXPECT_GT(D(*p, "step/m.cl", 1), 0.0);
}

// Each resin's capacity is its catalogue model evaluated at the values the design hands it: the
// cation resin's acid level, end-point resistivity and water temperature; the anion resin's
// caustic level, silica end point, sulphate share and water temperature (the water of the sample
// project "MB-SAMPLE-1", 20 degC, no sulphate). Worked out here from the catalogue's curves.
TEST(MbProject, EachResinsCapacityIsItsCatalogueModelAtTheDesignsValues)
{
    auto p = DesignedMixedBed();
    ASSERT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "MB SAC gel 1");
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    ASSERT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 2), "MB SBA type 1 gel 1");
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 2), "NaOH");
    ASSERT_DOUBLE_EQ(p->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 20.0); // the temperature curve's 1.0
    const double acid = D(*p, "stepcomp/rmb", 1, -1, -1, 1), caustic = D(*p, "stepcomp/rmb", 1, -1, -1, 2);
    const double wqws = D(*p, "step/wqws", 1), wqsio2 = D(*p, "step/wqsio2", 1);
    ASSERT_DOUBLE_EQ(acid, 80.0);
    ASSERT_DOUBLE_EQ(caustic, 80.0);
    ASSERT_DOUBLE_EQ(wqws, 10.0);    // 1 / 0.1 uS/cm
    ASSERT_DOUBLE_EQ(wqsio2, 0.01);  // the silica curve's 0.95
    const double cation = 1.9 * (1.0 - std::exp(-acid / 70.0)) * (1.02 - 0.004 * wqws) * 1.0;
    const double anion = 0.65 * (1.0 - std::exp(-caustic / 60.0)) * 0.95 * 1.0 * 1.0;
    EXPECT_NEAR(D(*p, "compcomp/nk.theoretical", 1, 1, 1, 1), cation / D(*p, "compcomp/sf", 1, 1, 1, 1), 1e-9);
    EXPECT_NEAR(D(*p, "compcomp/nk.theoretical", 1, 1, 1, 2), anion / D(*p, "compcomp/sf", 1, 1, 1, 2), 1e-9);
    EXPECT_NEAR(cation, 1.2682, 1e-4);
    EXPECT_NEAR(anion, 0.4547, 1e-4);
}

// The capital repaid over the plant life and spread over a year's net water; the operating cost
// per net m3 (the bed takes its regeneration water from its own product).
TEST(MbProject, WaterCostPerNetCubicMetreFollowsThePlantLife)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    for (auto [key, price] : {std::pair{"cost/op.cost.regen1", 250.0}, std::pair{"cost/op.cost.regen2", 400.0},
                              std::pair{"cost/op.cost.servwater", 1.5}, std::pair{"cost/cc.cost.resin1", 5.0},
                              std::pair{"cost/cc.cost.resin2", 9.0}})
        p->Detail(key).SetValue(price);
    moduletest::SetFinancing(*p, 5.0, 10.0);
    p->CalculateDesign();
    const double ten = moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver10Years, "10 years");
    moduletest::SetFinancing(*p, 5.0, 20.0);
    p->CalculateDesign();
    const double twenty =
        moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver20Years, "20 years");
    EXPECT_NEAR(twenty / ten, 0.0802425872 / 0.1295045750, 1e-9);
}

// Loads of the regeneration waste (eq per cycle): cations and anions, as the groups are stored.
struct WasteLoads
{
    double cations, anions;
};
WasteLoads Waste(const MBProject& p)
{
    return {D(p, "step/m.th", 1) + D(p, "step/m.na_k_nh4", 1) + D(p, "step/m.other.c", 1),
            D(p, "step/m.cl", 1) + D(p, "step/m.so4", 1) + D(p, "step/m.hco3", 1) + D(p, "step/m.sio2", 1) +
                D(p, "step/m.other.a", 1)};
}

TEST(MbProject, RegenerationWasteCarriesEveryCounterIonAndIsNeutralisedByWhatIsFree)
{
    // The bed after a two-bed line, 50 m3/h for 168 h. Hand balance of one regeneration: all the
    // chloride of the hydrochloric acid (57.3 kg / 36.46 g/eq) and the chloride the anion resin
    // took from the water: 1909 eq; all the sodium of the caustic and the sodium the cation resin
    // took: 2570 eq. Beyond the ions it exchanged, the caustic leaves 516 eq of free hydroxide.
    const double chloride = 1909.0, sodium = 2570.0, freeHydroxide = 516.0;
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    p->Detail("step/neutral", 1).SetValue(false);
    p->CalculateDesign();
    EXPECT_NEAR(D(*p, "stepcomp/rb.ges", 1, -1, -1, 1), 57.3, 0.05);
    EXPECT_NEAR(D(*p, "step/m.cl", 1), chloride, 0.005 * chloride);
    EXPECT_NEAR(D(*p, "step/m.na_k_nh4", 1), sodium, 0.005 * sodium);
    // Without neutralisation the waste's cations exceed its anions by the free hydroxide.
    WasteLoads w = Waste(*p);
    EXPECT_NEAR(w.cations - w.anions, freeHydroxide, 0.01 * freeHydroxide);
    for (int k : {1, 2})
        EXPECT_DOUBLE_EQ(D(*p, "stepcomp/rb.delta", 1, -1, -1, k), 0.0);

    // With it, acid as much as the hydroxide left free goes in, none of the caustic, and the waste
    // is neutral: its chloride rises by the dose.
    p->Detail("step/neutral", 1).SetValue(true);
    p->CalculateDesign();
    const double dose = D(*p, "stepcomp/rb.delta", 1, -1, -1, 1) / 0.03646;
    EXPECT_NEAR(dose, freeHydroxide, 0.01 * freeHydroxide);
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/rb.delta", 1, -1, -1, 2), 0.0);
    EXPECT_NEAR(D(*p, "step/m.cl", 1), chloride + dose, 0.005 * chloride);
    EXPECT_NEAR(D(*p, "stepcomp/m.neutral", 1, -1, -1, 1), D(*p, "stepcomp/rb.ges", 1, -1, -1, 1) / 0.03646 + dose,
                1e-6 * chloride);
    w = Waste(*p);
    EXPECT_NEAR(w.cations, w.anions, 0.01 * freeHydroxide);
}

TEST(MbProject, CostsIncludeRegenerantsWaterAndInertResin)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    const std::pair<const char*, double> prices[] = {
        {"cost/op.cost.regen1", 250.0}, {"cost/op.cost.regen2", 400.0}, {"cost/op.cost.servwater", 1.5},
        {"cost/op.cost.wastewater", 2.0}, {"cost/cc.cost.QT61", 10.0}, {"cost/cc.cost.resin1", 5.0},
        {"cost/cc.cost.resin2", 9.0}};
    for (const auto& [key, price] : prices)
        p->Detail(key).SetValue(price);
    p->CalculateDesign();
    // Regenerants are priced per tonne of the product as supplied: kg of pure chemical / (percent x 10).
    auto tonnesOfProduct = [&](int k) {
        return D(*p, "stepcomp/rb.ges", 1, -1, -1, k) / (D(*p, "stepcomp/konz.d", 1, -1, -1, k) * 10.0);
    };
    EXPECT_GT(D(*p, "stepcomp/konz.d", 1, -1, -1, 1), 0.0);
    EXPECT_NEAR(D(*p, "cost/op.cost.regen.total"), 250.0 * tonnesOfProduct(1) + 400.0 * tonnesOfProduct(2), 1e-9);
    EXPECT_NEAR(D(*p, "cost/op.cost.water.total"),
                1.5 * D(*p, "step/vol.serv", 1) + 2.0 * D(*p, "step/vol.waste", 1), 1e-9);
    const double inert = D(*p, "compartment/vol.inert", 1, 1, 1);
    EXPECT_NEAR(inert, 150.0 * D(*p, "filter/fa", 1, 1), 1e-9);
    EXPECT_NEAR(D(*p, "cost/cost.system.total"),
                5.0 * D(*p, "compcomp/vol", 1, 1, 1, 1) + 9.0 * D(*p, "compcomp/vol", 1, 1, 1, 2) + 10.0 * inert,
                1e-6);
}

TEST(MbProject, CheckOfAnInstalledBedGivesItsRunLength)
{
    auto p = mbproj::NewProject("MBCHECK");
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    p->Detail("filter/d", 1, 1).SetValue(1400.0);
    p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
    p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
    p->CalculateDesign();
    const double lzCation = D(*p, "compcomp/lz", 1, 1, 1, 1), lzAnion = D(*p, "compcomp/lz", 1, 1, 1, 2);
    EXPECT_GT(lzCation, 0.0);
    EXPECT_GT(lzAnion, 0.0);
    // The bed runs until the first resin is spent; its capacity then just carries that load.
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), std::min(lzCation, lzAnion));
    EXPECT_NEAR(D(*p, "project/wbrutto"), 50.0 * std::min(lzCation, lzAnion), 1e-9);
    EXPECT_NEAR(lzCation * 50.0 * D(*p, "compcomp/ia", 1, 1, 1, 1),
                1000.0 * D(*p, "compcomp/nk", 1, 1, 1, 1), 1e-6);
    // The installed volumes stay what the user entered.
    EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 1), 1000.0);
    EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 2), 1500.0);
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), 1400.0);
    // A vessel of no given height is taken as the beds plus the catalogue's freeboard, and that
    // height is kept as the vessel's: the next check reads it back.
    const double freeboard = p->Setting("fb.ratio.init", "-", "-", "MBCHECK");
    ASSERT_GT(freeboard, 0.0);
    const double cylinder = D(*p, "compartment/h.cyl", 1, 1, 1);
    EXPECT_NEAR(cylinder, (1.0 + freeboard / 100.0) * D(*p, "compartment/sh.min.total", 1, 1, 1), 1e-9 * cylinder);
    // A larger anion charge lasts longer.
    p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(3000.0);
    p->CalculateDesign();
    EXPECT_NEAR(D(*p, "compcomp/lz", 1, 1, 1, 2), 2.0 * lzAnion, 1e-9 * lzAnion);
    // In the same vessel, whose freeboard the larger charge takes up.
    EXPECT_DOUBLE_EQ(D(*p, "compartment/h.cyl", 1, 1, 1), cylinder);
    EXPECT_NEAR(D(*p, "compartment/h.fb", 1, 1, 1), cylinder - D(*p, "compartment/sh.min.total", 1, 1, 1), 1e-9 * cylinder);
}

TEST(MbProject, ReadyToUseUnitIsSizedByTheFilterRounding)
{
    auto p = mbproj::NewProject("RTUMB");
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 1), "RTUMB");
    EXPECT_FALSE(HasComponent(*p, 2));
    // The defaults go to every regeneration entry the layout has, the unit's one included.
    const int entries = p->GetProjectData()->GetStep(1)->GetStepComponentCount();
    ASSERT_GE(entries, 1);
    for (int k = 1; k <= entries; ++k)
    {
        EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, k), k == 1 ? "HCl" : "NaOH") << k;
        EXPECT_GT(D(*p, "stepcomp/rmb", 1, -1, -1, k), 0.0) << k;
    }
    // The vessel a flow needs at the design velocity with its wall, rounded up by the catalogue's
    // steps and held to its diameter range: the largest one is too small for the last flow.
    const std::pair<double, double> cases[] = {{2.0, 400.0}, {5.0, 450.0}, {20.0, 850.0}, {500.0, 4000.0}};
    for (const auto& [flow, vessel] : cases)
    {
        SCOPED_TRACE(flow);
        mbproj::EnterTwoBedWater(*p, flow, 240.0);
        p->Detail("filter/d", 1, 1).SetValue(0.0);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), vessel);
        const double vol = D(*p, "compcomp/vol", 1, 1, 1, 1);
        EXPECT_GT(vol, 0.0);
        EXPECT_GE(vol * D(*p, "compcomp/nk", 1, 1, 1, 1), D(*p, "compcomp/il", 1, 1, 1, 1) * (1 - 1e-12));
        EXPECT_DOUBLE_EQ(D(*p, "compartment/component.ratio", 1, 1, 1), 0.5);
        if (flow < 100.0)
        {
            EXPECT_LE(D(*p, "filter/v", 1, 1), D(*p, "filter/vmax", 1, 1) + 1e-9);
        }
        // The unit sized is the unit kept: calculated again, nothing moves.
        const double area = D(*p, "filter/fa", 1, 1), dp = D(*p, "compcomp/dp", 1, 1, 1, 1);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), vessel);
        EXPECT_NEAR(D(*p, "filter/fa", 1, 1), area, 1e-12);
        EXPECT_NEAR(D(*p, "compcomp/dp", 1, 1, 1, 1), dp, 1e-9 * (1.0 + dp));
    }
    EXPECT_GT(D(*p, "filter/v", 1, 1), D(*p, "filter/vmax", 1, 1));
}

// A vessel the design sized follows the flow it is sized for: another flow typed afterwards
// sizes it again (and a mistyped flow corrected gives the first vessel back, saved and reopened
// too). One given by the user stands, and another flow is put through it (and judged by its
// velocity), until its diameter is cleared to 0, which sizes it for the flow of the next run.
TEST(MbProject, SizedVesselFollowsTheFlowAndAGivenOneStandsUntilCleared)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 20.0, 168.0);
    p->CalculateDesign();
    const double small = D(*p, "filter/d", 1, 1), wall = D(*p, "filter/ds", 1, 1);
    const double vmax = D(*p, "filter/vmax", 1, 1);
    ASSERT_GT(small, 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "filter/d.calculated", 1, 1), small);
    mbproj::EnterTwoBedWater(*p, 200.0, 168.0);
    p->CalculateDesign();
    const double large = D(*p, "filter/d", 1, 1);
    EXPECT_GT(large, small);
    EXPECT_LE(D(*p, "filter/v", 1, 1), vmax + 1e-9);
    mbproj::EnterTwoBedWater(*p, 20.0, 168.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), small);
    EXPECT_DOUBLE_EQ(D(*p, "filter/ds", 1, 1), wall);

    p->Detail("filter/d", 1, 1).SetValue(2500.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), 2500.0);
    EXPECT_DOUBLE_EQ(D(*p, "filter/d.calculated", 1, 1), 0.0);
    mbproj::EnterTwoBedWater(*p, 400.0, 168.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), 2500.0);
    EXPECT_GT(D(*p, "filter/v", 1, 1), vmax);
    EXPECT_TRUE((p->GetMessagesBitFlags().at(0) >> MBM_DIMENSIONING_9 & 1L) != 0);
    p->Detail("filter/d", 1, 1).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_GT(D(*p, "filter/d", 1, 1), large);
    EXPECT_LE(D(*p, "filter/v", 1, 1), vmax + 1e-9);
}

// Filling and fast rinse: a rate left open (0) follows the plant flow (a tenth of it, all of
// it), a rate given by hand stands; rate, velocity and time agree. The flow goes through the
// vessel's inside: 2.5 m less its 5 mm lining on each side, 2.49 m across, 4.8695 m2.
TEST(MbProject, FillingAndFastRinseRatesAgreeWithTheirVelocities)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 100.0, 168.0);
    p->Detail("filter/d", 1, 1).SetValue(2500.0);
    const double area = 3.14159265358979 * 2.49 * 2.49 / 4.0;
    struct Case
    {
        double fill, fast;         // given rates, m3/h (0: left open)
        double vFill, vFast;       // m/h, by hand
    };
    for (const Case c : {Case{0.0, 0.0, 0.1 * D(*p, "project/qbrutto") / area, D(*p, "project/qbrutto") / area},
                         Case{4.0, 30.0, 0.8214, 6.1607}})
    {
        SCOPED_TRACE(c.fast);
        p->Detail("step/q.fill", 1).SetValue(c.fill);
        p->Detail("step/q.fast", 1).SetValue(c.fast);
        p->CalculateDesign();
        ASSERT_DOUBLE_EQ(D(*p, "filter/ds.gum", 1, 1), 5.0);
        EXPECT_NEAR(D(*p, "step/v.fill", 1), c.vFill, 1e-4);
        EXPECT_NEAR(D(*p, "step/v.fast", 1), c.vFast, 1e-4);
        const double fill = D(*p, "step/v.fill", 1) * area, fast = D(*p, "step/v.fast", 1) * area;
        EXPECT_NEAR(D(*p, "step/vol.fast", 1), fast * D(*p, "step/t.fast", 1) / 60.0, 1e-6);
        EXPECT_NEAR(D(*p, "step/vol.fill", 1), fill * D(*p, "step/t.fill", 1) / 60.0, 1e-6);
    }
}

// The resin volume ratio against its band: inside, nothing is proposed; outside, the safety
// factor of the short resin is searched, but the bed's volume balance keeps the ratio where it
// is, so the search ends (bounded) with "not reachable" and leaves factors and results as they
// were. A ratio the user fixed is not questioned.
TEST(MbProject, RatioOutsideItsBandIsReportedWithoutEndlessSearch)
{
    auto p = DesignedMixedBed();
    const double anionPerCation = 1.0 / D(*p, "compartment/component.ratio", 1, 1, 1);
    ASSERT_GT(anionPerCation, 1.0);
    ASSERT_LT(anionPerCation, 2.5);
    const double volumes[] = {D(*p, "compcomp/vol", 1, 1, 1, 1), D(*p, "compcomp/vol", 1, 1, 1, 2)};
    struct Case
    {
        double minimum, maximum;
        bool outside;
        int component;
    };
    const Case cases[] = {
        {1.0, 2.5, false, 0},                    // the catalogue's band
        {anionPerCation + 0.2, 3.0, true, 2},    // too little anion resin
        {0.5, anionPerCation - 0.2, true, 1},    // too little cation resin
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.minimum);
        const auto r = p->ProposeRatioSafetyFactor(c.minimum, c.maximum);
        EXPECT_EQ(r.outside, c.outside);
        EXPECT_EQ(r.component, c.component);
        EXPECT_FALSE(r.reachable);
        EXPECT_NEAR(r.ratio, anionPerCation, 1e-9);
        for (int k : {1, 2})
        {
            EXPECT_DOUBLE_EQ(D(*p, "compcomp/sf", 1, 1, 1, k), 1.0);
            EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, k), volumes[k - 1]);
        }
    }
    p->Detail("step/use.manual.ratio", 1).SetValue(true);
    EXPECT_FALSE(p->ProposeRatioSafetyFactor(anionPerCation + 0.2, 3.0).outside);
}

// Before each run: a ratio typed without "manual ratio input" returns to the catalogue's, a
// manual one stays; cycle rinse switched on gives the fast rinse the cycle-rinse volume unless the
// user changed it, and a fast rinse of 0 nobody changed is the catalogue's again. The ratio asked
// for is the one of the run it makes.
TEST(MbProject, EachRunResetsWhatTheUserDidNotGive)
{
    auto p = DesignedMixedBed();
    DetailData& ratio = p->Detail("step/ratio.sac.sba", 1);
    const double catalogueRatio = ratio.GetDoubleValue();
    ratio.SetValue(2.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(ratio.GetDoubleValue(), catalogueRatio);
    p->Detail("step/use.manual.ratio", 1).SetValue(true);
    ratio.SetValue(2.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(ratio.GetDoubleValue(), 2.0);
    const double manualRatio = p->CalculateRatio();
    EXPECT_DOUBLE_EQ(manualRatio, D(*p, "compartment/component.ratio", 1, 1, 1));
    p->Detail("step/use.manual.ratio", 1).SetValue(false);
    EXPECT_NE(p->CalculateRatio(), manualRatio) << "the ratio of the run just made";

    DetailData& cycle = p->Detail("step/cyclerinse", 1);
    DetailData& fast = p->Detail("step/bv.fast.in", 1);
    const double cycleVolume = p->Setting("bv.fast.cycle.init");
    const double plainVolume = p->Setting("bv.fast.init");
    ASSERT_NE(cycleVolume, plainVolume);
    cycle.SetValue(true);
    cycle.SetChanged(true);
    fast.SetChanged(false);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(fast.GetDoubleValue(), cycleVolume);
    cycle.SetValue(false);
    cycle.SetChanged(true);
    fast.SetValue(7.0);
    fast.SetChanged(true);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(fast.GetDoubleValue(), 7.0) << "the user's fast rinse stays";
    cycle.SetChanged(false);
    fast.SetValue(0.0);
    fast.SetChanged(false);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(fast.GetDoubleValue(), plainVolume);
}

// Sulphuric acid is injected in two dilutions (the weak one first, its share from the feed's
// calcium); hydrochloric acid, or sulphuric acid switched to one step, in one dilution.
TEST(MbProject, CationRegenerantSetsItsDilutionRule)
{
    auto p = DesignedMixedBed();
    auto c = [&](const char* key) { return D(*p, key, 1, -1, -1, 1); };
    p->ChangeCationRegenerant("H2SO4");
    EXPECT_TRUE(p->GetBool("stepcomp/progressive", 1, -1, -1, 1));
    EXPECT_DOUBLE_EQ(c("stepcomp/rmb"), 120.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.d"), 96.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1"), 2.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a2"), 4.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1.portion"), 20.0); // no calcium in this feed
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(c("stepcomp/vol.in1"), 0.0);
    EXPECT_GT(c("stepcomp/vol.in2"), 0.0);
    EXPECT_GT(c("stepcomp/rb.ges"), 0.0);

    p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(false);
    p->UpdateCationDilution(false, true);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1"), 4.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a2"), 0.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1.portion"), 100.0);

    p->ChangeCationRegenerant("HCl");
    EXPECT_FALSE(p->GetBool("stepcomp/progressive", 1, -1, -1, 1));
    EXPECT_DOUBLE_EQ(c("stepcomp/rmb"), 80.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1"), 5.0);
    EXPECT_DOUBLE_EQ(c("stepcomp/konz.a1.portion"), 100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(c("stepcomp/vol.in2"), 0.0);
}

// The dilution rule sets the project's changed flag to whether it moved the progressive state:
// a rule that keeps the state clears a flag set before it, one that switches it marks the
// project. It holds for the bed and for a cation filter ahead of it alike.
TEST(MbProject, CationDilutionMarksTheProjectOnlyWhenItSwitchesTheScheme)
{
    struct Case
    {
        const char* acid;
        bool stored;
        bool force;
        bool flagBefore;
        bool changed;
    };
    const Case cases[] = {{"HCl", false, false, true, false},   {"HCl", false, true, true, false},
                          {"HCl", true, false, false, true},    {"H2SO4", true, false, true, false},
                          {"H2SO4", false, false, true, false}, {"H2SO4", false, true, false, true}};
    auto p = DesignedMixedBed();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.acid) + (c.stored ? " stored" : "") + (c.force ? " forced" : ""));
        p->Detail("stepcomp/rm", 1, -1, -1, 1).SetValue(wxString(c.acid));
        p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(c.stored);
        p->SetChanged(c.flagBefore);
        p->UpdateCationDilution(c.force, false);
        EXPECT_EQ(p->GetChanged(), c.changed);
    }
}

TEST(MbProject, SaveReloadAndRecalculateGiveTheSameResults)
{
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        auto p = mbproj::NewProject(kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
        if (HasComponent(*p, 2))
            p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
        p->CalculateDesign();
        const char* keys[] = {"compcomp/vol", "compcomp/nk", "compcomp/il", "compcomp/dp"};
        std::vector<double> before;
        for (const char* key : keys)
            before.push_back(D(*p, key, 1, 1, 1, 1));
        for (const char* key : {"project/lz", "project/wbrutto", "project/wnetto", "filter/d", "cost/cost.npv",
                                "step/vol.waste"})
            before.push_back(p->GetDouble(key, key[0] == 'f' || key[0] == 's' ? 1 : -1, key[0] == 'f' ? 1 : -1));
        const auto flags = p->GetMessagesBitFlags();
        ASSERT_TRUE(p->Save());
        const int id = p->GetProjectId();
        ASSERT_GT(id, 0);

        MBProject reloaded(100, 1, 1, id, false, LoggerRef());
        reloaded.GetProjectData()->SetModuleType("MB");
        ASSERT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.GetArrangementType(), kind);
        EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
        for (int pass = 0; pass < 2; ++pass)
        {
            std::vector<double> after;
            for (const char* key : keys)
                after.push_back(D(reloaded, key, 1, 1, 1, 1));
            for (const char* key : {"project/lz", "project/wbrutto", "project/wnetto", "filter/d", "cost/cost.npv",
                                    "step/vol.waste"})
                after.push_back(
                    reloaded.GetDouble(key, key[0] == 'f' || key[0] == 's' ? 1 : -1, key[0] == 'f' ? 1 : -1));
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_NEAR(after[i], before[i], 1e-9 * (1.0 + std::abs(before[i]))) << "value " << i << " pass "
                                                                                      << pass;
            reloaded.CalculateDesign();
        }
        EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
    }
}

// Opened as the project window opens it: built and loaded as a new project (laid out for the
// standard bed), then given its stored id and loaded again.
TEST(MbProject, ReopenedProjectIsLaidOutForItsOwnKindWithItsStoredValues)
{
    struct Case
    {
        const char* kind;
        const char* firstResin;
        bool secondComponent;
    };
    for (const Case& c : {Case{"MB", "SAC", true}, Case{"MBCHECK", "SAC", true}, Case{"RTUMB", "RTUMB", false}})
    {
        SCOPED_TRACE(c.kind);
        auto p = mbproj::NewProject(c.kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
        if (HasComponent(*p, 2))
            p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
        p->Detail("step/t.bw", 1).SetValue(33.0);
        p->Detail("filter/ds.gum", 1, 1).SetValue(7.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double lining = D(*p, "filter/ds.gum", 1, 1); // a rental unit's design writes its own
        ASSERT_TRUE(p->Save());
        const int id = p->GetProjectId();

        MBProject reopened(100, 1, 1, 0, false, LoggerRef());
        reopened.GetProjectData()->SetModuleType("MB");
        ASSERT_TRUE(reopened.Load());
        ASSERT_TRUE(HasComponent(reopened, 2));
        reopened.SetProjectId(id);
        ASSERT_TRUE(reopened.Load());
        EXPECT_EQ(reopened.GetArrangementType(), c.kind);
        EXPECT_EQ(reopened.GetText("compcomp/resin.type", 1, 1, 1, 1), c.firstResin);
        EXPECT_EQ(HasComponent(reopened, 2), c.secondComponent);
        // The defaults of the kind were applied, then the stored values read over them.
        EXPECT_DOUBLE_EQ(D(reopened, "step/t.bw", 1), 33.0);
        EXPECT_DOUBLE_EQ(D(reopened, "filter/ds.gum", 1, 1), lining);
        EXPECT_DOUBLE_EQ(D(reopened, "project/qbrutto"), 50.0);
        EXPECT_NO_THROW(reopened.CalculateDesign());
    }
    // A project stored with an empty design kind still opens, laid out and designed as the
    // standard mixed bed.
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double volume = D(*p, "compcomp/vol", 1, 1, 1, 2);
    p->Detail("arrangement/type").SetValue(wxString());
    ASSERT_TRUE(p->Save());
    MBProject reopened(100, 1, 1, 0, false, LoggerRef());
    reopened.GetProjectData()->SetModuleType("MB");
    ASSERT_TRUE(reopened.Load());
    reopened.SetProjectId(p->GetProjectId());
    ASSERT_NO_THROW(reopened.Load());
    EXPECT_TRUE(HasComponent(reopened, 2));
    ASSERT_NO_THROW(reopened.CalculateDesign());
    EXPECT_DOUBLE_EQ(D(reopened, "compcomp/vol", 1, 1, 1, 2), volume);
}

// A project stored with a resin the catalogue does not hold (an older catalogue's, another
// installation's) opens and designs: a default resin of the catalogue stands in for it, one of the
// bed's kind, or for a ready-to-use unit a charge of its own list. A resin the catalogue holds is
// kept.
TEST(MbProject, AStoredResinTheCatalogueLacksGivesWayToADefaultOne)
{
    struct Case
    {
        const char* kind;
        const char* stored; // the name given to every resin of the project before it is saved
        bool replaced;
    };
    for (const Case& c : {Case{"MB", "No such resin", true}, Case{"MBCHECK", "No such resin", true},
                          Case{"RTUMB", "No such resin", true}, Case{"MB", nullptr, false}})
    {
        SCOPED_TRACE(std::string(c.kind) + (c.stored ? " unknown" : " kept"));
        auto p = mbproj::NewProject(c.kind);
        mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
        p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
        if (HasComponent(*p, 2))
            p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        std::vector<wxString> before;
        for (int k = 1; k <= 2 && HasComponent(*p, k); ++k)
        {
            before.push_back(p->GetText("compcomp/resin.name", 1, 1, 1, k));
            if (c.stored)
                p->Detail("compcomp/resin.name", 1, 1, 1, k).SetValue(wxString(c.stored));
        }
        ASSERT_TRUE(p->Save());

        MBProject reopened(100, 1, 1, 0, false, LoggerRef());
        reopened.GetProjectData()->SetModuleType("MB");
        ASSERT_TRUE(reopened.Load());
        reopened.SetProjectId(p->GetProjectId());
        ASSERT_NO_THROW(reopened.Load());
        for (int k = 1; k <= static_cast<int>(before.size()); ++k)
        {
            const std::string name = reopened.GetText("compcomp/resin.name", 1, 1, 1, k).utf8_string();
            const DBObjects::Resin held = KeptMasterCatalogue::GetResin("MB", name);
            EXPECT_EQ(held.resin, name) << "component " << k << " holds a resin the catalogue lacks";
            if (!c.replaced)
                EXPECT_EQ(wxString::FromUTF8(name), before[static_cast<size_t>(k - 1)]);
            else if (std::string(c.kind) == "RTUMB")
                EXPECT_EQ(held.processid, "RTUMB") << name;
            else
                EXPECT_EQ(held.resintype, k == 1 ? "SAC" : "SBA") << name;
        }
        EXPECT_NO_THROW(reopened.CalculateDesign());
        EXPECT_GT(D(reopened, "compcomp/vol", 1, 1, 1, 1), 0.0);
    }
}

TEST(MbProject, StoredMessageFlagsSurviveLoading)
{
    auto p = DesignedMixedBed();
    p->SetMessage(MBM_RESINS_5);
    ASSERT_TRUE(p->Save());
    const auto flags = p->GetMessagesBitFlags();
    ASSERT_NE(flags.at(0) & (1L << MBM_RESINS_5), 0);
    MBProject reloaded(100, 1, 1, p->GetProjectId(), false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("MB");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
    EXPECT_FALSE(reloaded.GetActiveMessagesFromGroup(MBG_RESINS).empty());
}

// Each kind lays out its resins by type; which products, and the plant's flow and run time, are
// the engineer's: a new project and a kind laid out anew hold none.
TEST(MbProject, ArrangementsLayOutTheirComponentsAndDefaults)
{
    auto p = mbproj::NewBareProject();
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 1), "SAC");
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 2), "SBA");
    for (int k = 1; k <= 2; ++k)
        EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, k), "") << k;
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        EXPECT_DOUBLE_EQ(D(*p, key), 0.0) << key;
    EXPECT_DOUBLE_EQ(D(*p, "step/t.bw", 1), 15.0);
    EXPECT_DOUBLE_EQ(D(*p, "compartment/h.fb.ratio.in", 1, 1, 1), 80.0);
    const std::string uuid = p->GetText("project/prj.uuid").ToStdString();
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[8], '-');
    EXPECT_EQ(uuid[23], '-');
    for (std::size_t i = 0; i < uuid.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_TRUE(dash ? uuid[i] == '-' : std::isxdigit(static_cast<unsigned char>(uuid[i])) && !std::islower(uuid[i]))
            << uuid << " at " << i;
    }
    p->Detail("arrangement/type").SetValue(wxString("RTUMB"));
    p->ChangeArrangement();
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 1), "RTUMB");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "");
    EXPECT_FALSE(HasComponent(*p, 2));
    // The defaults go to every regeneration entry the layout has, the unit's one included.
    const int entries = p->GetProjectData()->GetStep(1)->GetStepComponentCount();
    ASSERT_GE(entries, 1);
    for (int k = 1; k <= entries; ++k)
    {
        EXPECT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, k), k == 1 ? "HCl" : "NaOH") << k;
        EXPECT_GT(D(*p, "stepcomp/rmb", 1, -1, -1, k), 0.0) << k;
    }
    p->Detail("arrangement/type").SetValue(wxString("MB"));
    p->ChangeArrangement();
    EXPECT_EQ(p->GetText("compcomp/resin.type", 1, 1, 1, 2), "SBA");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 2), "");
    EXPECT_EQ(p->GetGraphicConfigTypes().front().first, "DEMI_MIXED_BED");
    p->Detail("arrangement/type").SetValue(wxString("mb"));
    EXPECT_THROW(p->ChangeArrangement(), std::invalid_argument);
}

// The project's identifier is its sixteen bytes in storage order, two upper-case hexadecimal
// digits each, in groups of 4, 2, 2, 2 and 6 bytes.
TEST(MbProject, IdentifierTextIsTheBytesInOrderInUpperCaseGroups)
{
    const struct
    {
        unsigned char bytes[16];
        const char* text;
    } cases[] = {
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f},
         "00010203-0405-0607-0809-0A0B0C0D0E0F"},
        {{0xff, 0xfe, 0xab, 0xcd, 0xef, 0x10, 0x9a, 0xbc, 0x00, 0x00, 0xde, 0xad, 0xbe, 0xef, 0x7f, 0x80},
         "FFFEABCD-EF10-9ABC-0000-DEADBEEF7F80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MBProject::MakeUuidText(c.bytes), c.text);
}

// A new mixed bed is priced in the user's currency at the rate the program holds for it: none
// set leaves the currency empty at rate 1, and a rate of 0 is no rate (1).
TEST(MbProject, NewProjectTakesTheUsersCurrencyAndItsRate)
{
    struct Case
    {
        const char* currency;
        double stored; // < 0: no rate stored
        double rate;
    };
    for (const Case& c : {Case{"", -1.0, 1.0}, Case{"USD", 1.25, 1.25}, Case{"GBP", 0.0, 1.0}})
    {
        SCOPED_TRACE(c.currency);
        mbproj::NewBareProject(); // the databases are open
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string(c.currency)));
        if (c.stored >= 0.0)
        {
            ASSERT_TRUE(ProjectDatabase::SetConversionRate(c.currency, c.stored));
        }
        auto p = mbproj::NewBareProject();
        EXPECT_EQ(p->GetText("cost/currency"), c.currency);
        EXPECT_DOUBLE_EQ(D(*p, "cost/currency.rate"), c.rate);
    }
    ProjectDatabase::SetUserParameter("/Settings/Currency", std::string());
}

TEST(MbModuleEntry, PageFactoryKnowsTheSevenPagesInOrder)
{
    iex::mb::MBModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                            "Filter dimensioning", "Regeneration sequence", "Cost calculations",
                                            "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

TEST(MbModuleEntry, ProcessPagesComeFromTheFactoryOfTheDesignKind)
{
    using namespace iex::mb;
    enum Kind { Standard, Check, ReadyToUse };
    const std::pair<const char*, Kind> cases[] = {{"MB", Standard},       {"MBCHECK", Check}, {"RTUMB", ReadyToUse},
                                                  {"", Standard},         {"rtumb", Standard}, {"MBCHECK ", Standard},
                                                  {"RTUMBCHECK", Standard}};
    const std::vector<wxString> names = {"Resins and regenerants", "Filter dimensioning", "Regeneration sequence",
                                         "Cost calculations", "Plant overview"};
    for (const auto& [type, kind] : cases)
    {
        SCOPED_TRACE(type);
        std::unique_ptr<MBProcessPanelFactory> factory = MakeProcessPanelFactory(type);
        ASSERT_NE(factory, nullptr);
        EXPECT_EQ(dynamic_cast<MBProcessPanelFactoryStandard*>(factory.get()) != nullptr, kind == Standard);
        EXPECT_EQ(dynamic_cast<MBProcessPanelFactoryCheck*>(factory.get()) != nullptr, kind == Check);
        EXPECT_EQ(dynamic_cast<MBProcessPanelFactoryRTU*>(factory.get()) != nullptr, kind == ReadyToUse);
        EXPECT_EQ(factory->GetPageNames(), names);
    }
}

TEST(MbModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectThatCalculates)
{
    wxLogNull quiet;
    mbproj::OpenDatabases();
    DatabaseAccess::Install(nullptr);
    mbproj::ModuleFileAccess access(DatabaseAccess::Get());
    access.moduleFiles["MB"] = "vnmod_mb";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("MB");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("MB", 100, 1, 1, 0, false, LoggerRef());
    double volume = -1.0;
    std::string error;
    if (project)
    {
        auto* mb = dynamic_cast<MBProject*>(project.get());
        if (mb)
        {
            try
            {
                mbproj::EnterTwoBedWater(*mb, 50.0, 168.0);
                mb->CalculateDesign();
                volume = mb->GetDouble("compcomp/vol", 1, 1, 1, 2);
            }
            catch (const std::exception& e)
            {
                error = e.what();
            }
        }
    }
    const std::string type = project ? project->GetModuleType() : std::string();
    project.reset();
    DatabaseAccess::Install(nullptr);
    ASSERT_TRUE(installed);
    EXPECT_EQ(type, "MB");
    EXPECT_EQ(error, "");
    EXPECT_GT(volume, 0.0);
}

} // namespace

// The messages the design run never raises, whatever it sized: a bed beyond what a vessel holds
// is shown so on the filter page (its depth and specific flow coloured against the catalogue).
constexpr int kNeverRaisedByTheRun[] = {MBM_ARRANGEMENT_4,   MBM_RESINS_5,        MBM_DIMENSIONING_6,
                                        MBM_DIMENSIONING_7,  MBM_DIMENSIONING_10, MBM_DIMENSIONING_11,
                                        MBM_DIMENSIONING_14, MBM_REGENERATION_15, MBM_REGENERATION_16,
                                        MBM_DIMENSIONING_20};

// A bed higher than the catalogue's permitted depth ("sh.max.limit") or run at more bed volumes
// per hour than "svb.max" stands as calculated, and the design run raises none of the messages
// it never raises, for every kind that evaluates; a bed within both likewise.
TEST(MbProject, ABedBeyondItsDepthOrSpecificFlowRaisesNoneOfTheMessagesTheRunNeverRaises)
{
    struct Case
    {
        double flow, runTime, diameter;
        bool deep, fast;
    };
    for (const char* kind : {"MB", "MBCHECK"})
        for (const Case& c : {Case{50.0, 168.0, 0.0, false, false}, Case{50.0, 20000.0, 1000.0, true, false},
                              Case{50.0, 0.5, 0.0, false, true}})
        {
            SCOPED_TRACE(testing::Message() << kind << ": " << c.flow << " m3/h for " << c.runTime << " h");
            auto design = mbproj::NewProject();
            mbproj::EnterTwoBedWater(*design, c.flow, c.runTime);
            design->Detail("filter/d", 1, 1).SetValue(c.diameter);
            design->CalculateDesign();
            auto p = mbproj::NewProject(kind);
            if (std::string(kind) == "MBCHECK")
            {
                // The check rates the bed the design has just sized, in the same vessel.
                mbproj::EnterTwoBedWater(*p, c.flow, c.runTime);
                p->Detail("filter/d", 1, 1).SetValue(D(*design, "filter/d", 1, 1));
                for (int k : {1, 2})
                    p->Detail("compcomp/vol", 1, 1, 1, k).SetValue(D(*design, "compcomp/vol", 1, 1, 1, k));
                p->CalculateDesign();
            }
            else
                p = std::move(design);
            const long flags = p->GetMessagesBitFlags().at(0);
            const double depthLimit = p->Setting("sh.max.limit"), flowLimit = p->Setting("svb.max");
            const bool deep =
                std::max(D(*p, "compcomp/sh.max", 1, 1, 1, 1), D(*p, "compcomp/sh.max", 1, 1, 1, 2)) > depthLimit;
            const bool fast = D(*p, "compartment/svb", 1, 1, 1) > flowLimit;
            if (std::string(kind) == "MB")
            {
                EXPECT_EQ(deep, c.deep);
                EXPECT_EQ(fast, c.fast);
            }
            EXPECT_NE(flags >> MBM_DIMENSIONING_19 & 1L, 0L);
            for (int id : kNeverRaisedByTheRun)
                EXPECT_EQ(flags >> id & 1L, 0L) << "message " << id;
        }
}

// A reverse osmosis permeate that still carries its carbon dioxide (156 mg/l) loads the anion
// resin with it: at 500 m3/h for a week the bed is far beyond what a vessel holds, deeper than the
// catalogue permits (the filter page colours that depth); the design raises the constructor's note
// and none of the messages it never raises, and the treated water's
// quality stays the end point the resins give (conductivity, resistivity and silica), with the
// permissible values beside the requested ones; no other figure stands for it.
TEST(MbProject, APermeateFullOfCarbonDioxideIsSizedBeyondItsVesselAndSaysSo)
{
    auto p = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*p, 500.0, 168.0);
    const std::pair<const char*, double> permeate[] = {
        {"na", 1.6}, {"cl", 0.5}, {"hco3", 3.6}, {"sio2", 0.05}, {"co2", 156.0}};
    for (const auto& [ion, mgl] : permeate)
    {
        p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    // The pH that such a permeate has.
    p->FindLiquidDetail("liquid/ph", 1)->SetValue(4.6);
    p->CalculateFeed();
    ASSERT_NO_THROW(p->CalculateDesign());
    const double anion = D(*p, "compcomp/vol", 1, 1, 1, 2);
    EXPECT_GT(anion, 500000.0) << "an anion bed sized by the carbon dioxide";
    const long flags = p->GetMessagesBitFlags().at(0);
    EXPECT_GT(std::max(D(*p, "compcomp/sh.max", 1, 1, 1, 1), D(*p, "compcomp/sh.max", 1, 1, 1, 2)),
              p->Setting("sh.max.limit"))
        << "bed depth";
    for (int id : kNeverRaisedByTheRun)
        EXPECT_EQ(flags >> id & 1L, 0L) << "message " << id;
    EXPECT_NE(flags >> MBM_DIMENSIONING_19 & 1L, 0L);
    EXPECT_EQ(flags >> MBM_WATER_ANALYSIS_17 & 1L, 0L) << "the permeate holds silica";
    for (const char* key : {"step/wqlf", "step/wqlf.info", "step/wqws", "step/wqws.info", "step/wqsio2", "step/wqsio2.info"})
        EXPECT_GT(D(*p, key, 1), 0.0) << key;
}

// Two feeds of different pH and hydrogen carbonate. Asked to mix them anew, every kind of bed is
// designed for their mix, with the pH the mixed water has; otherwise for the blend as it stands
// (changed since it was mixed), at the feeds' mean pH. Either way the blend is left as one feed calculation of the entered
// waters gives it, and the request to mix is used up.
TEST(MbProject, EveryKindIsDesignedForTheBlendAsTheFeedCalculationGivesIt)
{
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
        for (const bool mix : {true, false})
        {
            SCOPED_TRACE(std::string(kind) + (mix ? ", blend to be mixed" : ", blend as it stands"));
            auto p = mbproj::NewProject(kind);
            mbproj::EnterTwoBedWater(*p, 50.0, 168.0);
            p->Detail("compcomp/vol", 1, 1, 1, 1).SetValue(1000.0);
            if (HasComponent(*p, 2))
                p->Detail("compcomp/vol", 1, 1, 1, 2).SetValue(1500.0);
            p->Detail("arrangement/feed.count").SetValue(2L);
            const std::pair<const char*, double> second[] = {{"na", 5.75}, {"cl", 3.55}, {"hco3", 30.5}};
            for (const auto& [ion, mgl] : second)
            {
                p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 2)->SetValue(wxString("mg/l"));
                p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 2)
                    ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
            }
            p->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(25.0);
            p->FindLiquidDetail("liquid/temp", 2)->SetValue(20.0);
            p->FindLiquidDetail("liquid/temp.orig", 2)->SetValue(20.0);
            p->FindLiquidDetail("liquid/ph", 2)->SetValue(6.2);
            // The blend stands mixed once, as the water analysis leaves it.
            p->Detail("arrangement/calculate.blend").SetValue(true);
            p->CalculateFeed();
            p->Detail("arrangement/calculate.blend").SetValue(mix);
            // A blend still the mix of its feeds is the mix again; one changed since is not.
            if (!mix)
            {
                DetailData* ca = p->FindLiquidDetail("liquid/ca.meql", 0);
                ca->SetValue(ca->GetDoubleValue() + 0.2);
            }

            const FeedConfig config = DetailUtility::LoadFeedConfig(p.get());
            FeedCalculation expected(config);
            expected.Calculate();
            const Liquid& blend = expected.GetResult().blend;
            FeedConfig other = config;
            other.calculateBlend = !mix;
            FeedCalculation otherWay(other);
            otherWay.Calculate();
            ASSERT_GT(std::abs(blend.ph - otherWay.GetResult().blend.ph), 0.01) << "the fixture tells the two apart";

            ASSERT_NO_THROW(p->CalculateDesign());
            EXPECT_NEAR(p->FindLiquidDetail("liquid/ph", 0)->GetDoubleValue(), blend.ph, 1e-9);
            EXPECT_NEAR(p->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue(), blend.meql.co2.value, 1e-12);
            EXPECT_NEAR(p->FindLiquidDetail("liquid/hco3.meql", 0)->GetDoubleValue(), blend.meql.hco3.value, 1e-12);
            EXPECT_FALSE(p->Detail("arrangement/calculate.blend").GetBoolValue());
        }
}

// The plant diagram offers a ready-to-use unit its own drawing with the one resin charge; a new bed
// and a check of an installed bed share the mixed bed's drawing with its two resin variants, in
// that order. The kind is compared as stored, so a kind spelled otherwise is drawn as a bed.
TEST(MbProject, TheDiagramTypesFollowTheDesignKind)
{
    using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;
    const Types bed = {{"DEMI_MIXED_BED", {"DEMI_MIXED_BED", "DEMI_MIXED_BED_RESIN2"}}};
    const Types unit = {{"DEMI_RTU_MIXED_BED", {"DEMI_MIXED_BED"}}};
    struct Case
    {
        const char* kind;
        const char* stored;
        const Types* expected;
    };
    const Case cases[] = {
        {"MB", "MB", &bed},
        {"MBCHECK", "MBCHECK", &bed},
        {"RTUMB", "RTUMB", &unit},
        {"RTUMB", "rtumb", &bed},
    };
    for (const Case& c : cases)
    {
        auto p = mbproj::NewBareProject(c.kind);
        p->Detail("arrangement/type").SetValue(wxString(c.stored));
        EXPECT_EQ(p->GetGraphicConfigTypes(), *c.expected) << c.kind << " stored as " << c.stored;
    }
}
