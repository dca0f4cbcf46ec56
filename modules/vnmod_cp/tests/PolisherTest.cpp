// The condensate polisher: the primary cation filter's sizing, the whole project on warm
// ammonia-conditioned condensate, and the plug-in's discovery by the module factory.
#include <vnmod_cp/CPDesign.h>
#include <vnmod_cp/CPDesignAdaptor.h>
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPPrimaryCation.h>
#include <vnmod_cp/CPProject.h>

#include <ModuleTestSupport.h>
#include <WaterCostChecks.h>
#include <vncore/WaterCost.h>
#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/Alkalization.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vnproject/groups/IEXProjectData.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

using iex::cp::CalculatePrimaryCation;
using iex::cp::CPPrimaryCationInput;
using iex::cp::CPProject;

void OpenDatabases() { moduletest::OpenPlainDatabases("vnmod_cp_tests"); }

// A new project as the module factory hands it out: no resin chosen, no flow or run time.
std::unique_ptr<CPProject> NewBareProject()
{
    OpenDatabases();
    auto project = std::make_unique<CPProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("CP");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

// The same with the catalogue's default resins chosen for the bed and the filter ahead, as the
// resins page chooses them.
std::unique_ptr<CPProject> NewProject()
{
    auto project = NewBareProject();
    moduletest::ChooseMixedBedResins(*project);
    return project;
}

// Returned condensate of a power plant conditioned with ammonia to about pH 9.2: ammonium with
// its bicarbonate, a little sodium and chloride slip, traces of silica (mg/l).
void EnterCondensate(CPProject& project, double temperature, double flow = 200.0, double runTime = 500.0)
{
    const std::pair<const char*, double> ions[] = {{"nh4", 0.5},   {"na", 0.01}, {"cl", 0.015},
                                                   {"hco3", 1.6}, {"sio2", 0.02}};
    for (const auto& [ion, mgl] : ions)
    {
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(flow);
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(temperature);
    project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(temperature);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(9.2);
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/qbrutto").SetChanged(true);
    // The plant's run time is entered at the mixed bed's step.
    project.Detail("step/lz", 1).SetValue(runTime);
    project.Detail("step/lz", 1).SetChanged(true);
    project.Detail("project/wbrutto").SetValue(0.0);
    project.CalculateFeed();
}

double RoundUp25(double litres) { return std::ceil(litres / 25.0 - 1e-13) * 25.0; }

double D(const CPProject& p, const char* key, int s = -1, int f = -1, int c = -1, int k = -1)
{
    return p.GetDouble(key, s, f, c, k);
}

// A stored project opened as the program opens it.
std::unique_ptr<CPProject> Reopen(CPProject& stored)
{
    if (!stored.Save())
        throw std::runtime_error("the project was not saved");
    auto project = std::make_unique<CPProject>(100, 1, 1, stored.GetProjectId(), false, LoggerRef());
    project->GetProjectData()->SetModuleType("CP");
    if (!project->Load())
        throw std::runtime_error("the stored project did not load");
    return project;
}

// Keys of the project's own details (not of its steps or waters) that begin with the prefix.
std::vector<std::string> ProjectKeysStartingWith(const CPProject& p, const wxString& prefix)
{
    std::vector<std::string> keys;
    for (const auto& [key, detail] : p.GetProjectData()->GetDetails())
        if (key.StartsWith(prefix))
            keys.push_back(key.ToStdString());
    return keys;
}

TEST(CpPrimaryCation, SizesTheResinForOneCyclesLoad)
{
    struct Case
    {
        double load, leakage, step, expectVolume;
    };
    // 200 m3/h x 500 h = 100000 m3; 0.03 meq/l -> 3000 eq before leakage; 1.2 eq/l. The volume is
    // found by halving to within 0.1 l, then rounded up to the step.
    const Case cases[] = {
        {0.03, 0.0, 0.0, 2500.0},    // 2500 l to within the halving's 0.1 l
        {0.03, 0.02, 0.0, 2450.0},   // the slip is not taken up
        {0.03, 0.0, 25.0, 2525.0},   // the last midpoint lies just above 2500 l: the next step
        {0.0301, 0.0, 25.0, 2525.0}, // raised to the next step
        {0.0, 0.0, 25.0, 25.0},      // nothing to take up: the smallest bed, 5 l, rounded up to the step
        {0.03, 1.0, 1.0, 5.0},       // all cations let through: about 5 l, rounded up to the litre
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.load);
        CPPrimaryCationInput in{200.0, 500.0, c.load, 1.2, c.leakage, c.step};
        const auto r = CalculatePrimaryCation(in);
        EXPECT_DOUBLE_EQ(r.throughputVolume, 100000.0);
        EXPECT_NEAR(r.resinVolume, c.expectVolume, c.step > 0.0 ? 1e-9 : 0.1);
        EXPECT_GE(r.installedCapacity, r.ionicLoad * (1.0 - 0.1 / 2500.0));
        EXPECT_NEAR(r.leakage, c.load * c.leakage, 1e-15);
    }
}

TEST(CpPrimaryCation, InputThatCannotGiveADesignFailsWithAReason)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CPPrimaryCationInput bad[] = {
        {0.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0}, {200.0, 0.0, 0.03, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, -1.0, 1.2, 0.02, 25.0, 0.0}, {200.0, 500.0, nan, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, 0.03, 0.0, 0.02, 25.0, 0.0}, {200.0, 500.0, 0.03, 1.2, 1.01, 25.0, 0.0},
        {200.0, 500.0, 0.03, 1.2, -0.1, 25.0, 0.0}, {nan, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0},
        {200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0, -100.0},
    };
    for (const auto& in : bad)
        EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
    // A safety factor of 0 (or below, or not a number) would size no resin at all; a negative
    // diameter no vessel.
    for (double sf : {0.0, -1.0, nan})
    {
        CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0};
        in.safetyFactor = sf;
        EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument) << sf;
    }
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 0.0};
    in.diameter = -1600.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
}

// The safety factor enlarges the bed the load needs before it is rounded; a diameter given by
// hand is built as given, whatever velocity it gives.
TEST(CpPrimaryCation, SafetyFactorAGivenDiameterWallAndLining)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.safetyFactor = 1.15; // 2450 l x 1.15 = 2817.5 l -> 2825 l
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    auto r = CalculatePrimaryCation(in);
    EXPECT_NEAR(r.resinVolume, 2825.0, 1e-9);
    // The resin is sized with the model's capacity over the safety factor.
    EXPECT_NEAR(r.capacity, 1.2 / 1.15, 1e-12);
    EXPECT_NEAR(r.installedCapacity, 2825.0 * 1.2 / 1.15, 1e-9);
    EXPECT_DOUBLE_EQ(r.diameter, 1600.0);
    // A capacity typed by hand stands as it is: 2940 eq / 1.2 eq/l = 2450 l, whatever the factor.
    in.capacityGiven = true;
    EXPECT_NEAR(CalculatePrimaryCation(in).resinVolume, 2450.0, 1e-9);
    EXPECT_NEAR(CalculatePrimaryCation(in).capacity, 1.2, 1e-12);
    in.capacityGiven = false;

    in.diameter = 1400.0; // not a multiple of the step: kept
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1400.0);
    EXPECT_NEAR(r.velocity, 200.0 / (3.14159265358979 / 4.0 * 1.4 * 1.4), 1e-9);
    EXPECT_NEAR(r.bedHeightMin, 2825.0 / r.area, 1e-9);

    in.velocity = 0.0; // a given vessel needs no design velocity
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).diameter, 1400.0);

    // Wall and lining are the outside's: 10 + 5 mm each side leave 1370 mm for the water.
    in.wallThickness = 10.0;
    in.liningThickness = 5.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1400.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 1.37 * 1.37, 1e-12);
    // Sized by the velocity, the inside keeps it: 1596 mm inside needs a 1700 mm outside.
    in.diameter = 0.0;
    in.velocity = 100.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 1700.0);
    EXPECT_LE(r.velocity, 100.0);
    // A shell that leaves no inside, or a negative thickness, gives no vessel.
    in.diameter = 30.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
    in.diameter = 0.0;
    in.liningThickness = -1.0;
    EXPECT_THROW(CalculatePrimaryCation(in), std::invalid_argument);
}

// Below the rounding limit a vessel is built in the finer step: 40 m3/h at 100 m/h need
// sqrt(4 x 0.4 / pi) = 713.65 mm, 230 m3/h need 1711.27 mm.
TEST(CpPrimaryCation, SmallVesselsAreRoundedInTheFinerStep)
{
    struct Case
    {
        double flow, step, step2, limit, diameter;
    };
    const Case cases[] = {
        {40.0, 100.0, 50.0, 1000.0, 750.0},    // below the limit: the fine step
        {230.0, 100.0, 50.0, 1000.0, 1800.0},  // from the limit on: the coarse step
        {40.0, 100.0, 0.0, 1000.0, 800.0},     // no fine step in the catalogue: the coarse one
        {40.0, 100.0, 50.0, 0.0, 800.0},       // no limit: the coarse one
        {40.0, 152.4, 76.2, 1000.0, 762.0},    // US steps: 10 x 76.2 mm
        {230.0, 152.4, 76.2, 1000.0, 1828.8},  // 12 x 152.4 mm
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flow) + " m3/h, steps " + std::to_string(c.step) + "/" +
                     std::to_string(c.step2) + ", limit " + std::to_string(c.limit));
        CPPrimaryCationInput in{c.flow, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
        in.velocity = 100.0;
        in.diameterStep = c.step;
        in.diameterStep2 = c.step2;
        in.diameterRoundLimit = c.limit;
        EXPECT_NEAR(CalculatePrimaryCation(in).diameter, c.diameter, 1e-9);
    }
}

// The wall is the catalogue table's for the vessel's size (the size the velocity asks for, then
// the size built), unless one is given: 300 m3/h at 100 m/h need 1954 mm inside, with an 8 mm
// wall a 2000 mm vessel, whose wall is 10 mm and leaves 1980 mm.
TEST(CpPrimaryCation, WallFollowsTheCatalogueTableUnlessGiven)
{
    CPPrimaryCationInput in{300.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.wallTable.rowKeys = {0.0, 1000.0, 2000.0, 3000.0};
    in.wallTable.values = {5.0, 8.0, 10.0, 12.0};
    in.wallTable.columnKeys = {0.0};
    in.wallTable.columnCount = 1;
    in.wallTable.rowCount = 4;
    auto r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.diameter, 2000.0);
    EXPECT_DOUBLE_EQ(r.wallThickness, 10.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 1.98 * 1.98, 1e-12);
    // A vessel given by hand takes its own size's wall; a wall given by hand stands for any size.
    in.diameter = 1400.0;
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 8.0);
    in.diameter = 900.0;
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 5.0);
    in.wallThickness = 12.0;
    r = CalculatePrimaryCation(in);
    EXPECT_DOUBLE_EQ(r.wallThickness, 12.0);
    EXPECT_NEAR(r.area, 3.14159265358979 / 4.0 * 0.876 * 0.876, 1e-12);
    // Without a table and without a given wall, the vessel has none.
    in.wallThickness = 0.0;
    in.wallTable = {};
    EXPECT_DOUBLE_EQ(CalculatePrimaryCation(in).wallThickness, 0.0);
}

// A filter checked by hand: 200 m3/h for 500 h on 0.03 meq/l less 2 % slip is 2940 eq, 2450 l
// of resin at just over 1.2 eq/l; 100 m/h gives a 1600 mm vessel (99.5 m/h); 7 % swelling a 1304 mm bed in
// a 2400 mm cylinder; 100 g/l of acid 245 kg, injected at 5 % and 5 m/h in 28.6 min.
TEST(CpPrimaryCation, VesselBedAndAcidRegenerationOfAHandCheckedFilter)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2449 l: 2450 on the 25 l step
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.freeboardRatio = 80.0;
    in.cylinderStep = 100.0;
    in.swelling = 7.0;
    in.temperature = 60.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    // The fast rinse runs at the displacement's flow (9.8 m3 in 68.5376 min: 8.5795 m3/h), its
    // 12.25 m3 in 85.672 min. Its waste: a third of the cations is hardness; the backwash with condensate brings its
    // cations too (100003.35 m3 in all); 245 kg of HCl are 6719.69 eq, 3779.69 beyond the 2940 eq
    // taken up, all of it chloride in 30.19 m3 of waste water.
    in.hardness = 0.01;
    in.regeneration.equivalentMass = 0.03646;
    const auto r = CalculatePrimaryCation(in);
    const std::pair<double, double> expect[] = {
        {r.wasteHardness, 980.0328},  {r.wasteAlkali, 1960.0657},  {r.wasteAcidAnion, 6719.693},
        {r.excessAcid, 3779.693},     {r.wasteAcidAnionConcentration, 222.6103},
        {r.wasteAlkaliConcentration, 64.9332},
        {r.resinVolume, 2450.0},      {r.diameter, 1600.0},        {r.velocity, 99.4718},
        {r.bedHeightMin, 1218.53},    {r.bedHeightMax, 1303.83},   {r.cylinderHeight, 2400.0},
        {r.freeboard, 1096.17},       {r.pressureDrop, 82.973},    {r.acidAmount, 245.0},
        {r.dilutionWater, 4.08333},   {r.injectionVolume, 4.78482}, {r.injectionTime, 28.5573},
        {r.displacementVolume, 9.8},  {r.displacementTime, 68.5376}, {r.backwashVolume, 3.35103},
        {r.fastRinseVolume, 12.25},   {r.fastRinseTime, 85.6720},  {r.serviceWater, 26.1333},
        {r.wasteWater, 30.1859},      {r.regenerationTime, 197.767}, {r.netThroughput, 99973.87},
    };
    for (std::size_t i = 0; i < std::size(expect); ++i)
        EXPECT_NEAR(expect[i].first, expect[i].second, 2e-5 * expect[i].second) << "value " << i;
    EXPECT_NEAR(r.netFlow, r.netThroughput / 500.0, 1e-9);
    // Backwashed with demineralised water, the waste holds just the cations taken up.
    in.regeneration.backwashWithDemin = true;
    const auto demin = CalculatePrimaryCation(in);
    EXPECT_NEAR(demin.wasteHardness + demin.wasteAlkali, demin.ionicLoad, 1e-9 * demin.ionicLoad);
    // Other cations in the load reach the waste as theirs, not as sodium, potassium and ammonium.
    in.otherCations = 0.1 * in.cationLoad;
    const auto other = CalculatePrimaryCation(in);
    EXPECT_NEAR(other.wasteOtherCations, 0.1 * other.ionicLoad, 1e-9 * other.ionicLoad);
    EXPECT_NEAR(other.wasteHardness, demin.wasteHardness, 1e-9 * demin.ionicLoad);
    EXPECT_NEAR(other.wasteHardness + other.wasteAlkali + other.wasteOtherCations, other.ionicLoad,
                1e-9 * other.ionicLoad);
    EXPECT_NEAR(other.wasteOtherCationsConcentration, other.wasteOtherCations / other.wasteWater, 1e-12);
    in.otherCations = 0.0;
    in.regeneration.backwashWithDemin = false;

    // Without a velocity no vessel is sized: nothing is divided by its zero area.
    in.velocity = 0.0;
    const auto bare = CalculatePrimaryCation(in);
    for (double x : {bare.area, bare.bedHeightMax, bare.cylinderHeight, bare.pressureDrop, bare.injectionTime,
                     bare.displacementTime, bare.fastRinseTime})
        EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(bare.acidAmount, 245.0);
    EXPECT_TRUE(std::isfinite(bare.regenerationTime));
}

// Progressive regeneration: the same acid in two dilutions. Two equal dilutions are one; a weak
// first share and a stronger rest take a volume between the two single strengths.
TEST(CpPrimaryCation, ProgressiveRegenerationInTwoDilutions)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.02, 25.0, 100.0};
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"H2SO4", 150.0, 96.0, 2.0, 5.0, 4.0, 10.0, 10.0, 5.0, 0.0, 0.0, false};
    const auto weak = CalculatePrimaryCation(in);
    in.regeneration.concentration = 5.0;
    const auto strong = CalculatePrimaryCation(in);
    in.regeneration.concentration = 2.0;
    in.regeneration.progressive = true;
    in.regeneration.portion1 = 40.0;
    in.regeneration.concentration2 = 2.0;
    const auto same = CalculatePrimaryCation(in);
    in.regeneration.concentration2 = 5.0;
    const auto two = CalculatePrimaryCation(in);

    for (const auto* r : {&strong, &same, &two})
        EXPECT_NEAR(r->acidAmount, weak.acidAmount, 1e-9 * weak.acidAmount);
    EXPECT_NEAR(same.injectionVolume, weak.injectionVolume, 1e-6 * weak.injectionVolume);
    EXPECT_NEAR(same.dilutionWater, weak.dilutionWater, 1e-6 * weak.dilutionWater);
    EXPECT_NEAR(same.stockVolume, weak.stockVolume, 1e-9 * weak.stockVolume);
    EXPECT_LT(two.injectionVolume, weak.injectionVolume);
    EXPECT_GT(two.injectionVolume, strong.injectionVolume);
    EXPECT_LT(two.injectionTime, weak.injectionTime);
    EXPECT_GT(two.injectionTime, strong.injectionTime);
    EXPECT_NEAR(two.wasteWater - weak.wasteWater, two.injectionVolume - weak.injectionVolume, 1e-9);

    // A share that leaves a dilution empty, or a second dilution without strength, is refused.
    for (const auto& [portion, c2] : {std::pair{0.0, 5.0}, {100.0, 5.0}, {-5.0, 5.0}, {40.0, 0.0}})
    {
        auto bad = in;
        bad.regeneration.portion1 = portion;
        bad.regeneration.concentration2 = c2;
        EXPECT_THROW(CalculatePrimaryCation(bad), std::invalid_argument) << portion << " " << c2;
    }
}

// The cycle rinse circulates the rinse water back: it adds its time to the regeneration, but
// neither own water nor waste; its velocity and bed volumes need a vessel and a bed.
TEST(CpPrimaryCation, CycleRinseTakesTimeButNoWater)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2449 l: 2450 on the 25 l step
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    const auto plain = CalculatePrimaryCation(in);
    ASSERT_NEAR(plain.area, 2.0106193, 1e-6);
    ASSERT_DOUBLE_EQ(plain.resinVolume, 2450.0);
    struct Case
    {
        bool on;
        double flow, time, designVelocity;
        double velocity, volume, bedVolumes, addedTime;
    };
    const Case cases[] = {
        {true, 200.0, 30.0, 100.0, 99.4718, 100.0, 40.8163, 30.0},
        {true, 100.0, 15.0, 100.0, 49.7359, 25.0, 10.2041, 15.0},
        {false, 200.0, 30.0, 100.0, 0.0, 0.0, 0.0, 0.0}, // off: a flow and time left behind count for nothing
        {true, 200.0, 30.0, 0.0, 0.0, 0.0, 0.0, 30.0},   // no vessel: nothing divided by its zero area
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.on << " " << c.flow << " " << c.time << " " << c.designVelocity);
        in.velocity = c.designVelocity;
        const auto base = CalculatePrimaryCation([&] { auto off = in; off.regeneration.cycleRinse = false; return off; }());
        in.regeneration.cycleRinse = c.on;
        in.regeneration.cycleRinseFlow = c.flow;
        in.regeneration.cycleRinseTime = c.time;
        const auto r = CalculatePrimaryCation(in);
        EXPECT_NEAR(r.cycleRinseVelocity, c.velocity, 1e-4 * c.velocity);
        EXPECT_NEAR(r.cycleRinseVolume, c.volume, 1e-9);
        EXPECT_NEAR(r.cycleRinseBedVolumes, c.bedVolumes, 1e-4 * c.bedVolumes);
        EXPECT_DOUBLE_EQ(r.cycleRinseTime, c.addedTime);
        EXPECT_NEAR(r.regenerationTime, base.regenerationTime + c.addedTime, 1e-9);
        EXPECT_DOUBLE_EQ(r.serviceWater, base.serviceWater);
        EXPECT_DOUBLE_EQ(r.wasteWater, base.wasteWater);
        EXPECT_DOUBLE_EQ(r.netThroughput, base.netThroughput);
    }
}

// The fast rinse runs at its own velocity where one is given, else at the washing (displacement)
// velocity; without bed volumes, or without a velocity to run at, it takes neither water nor
// time. Its water is own water and waste alike.
TEST(CpPrimaryCation, FastRinseRunsAtItsVelocityOrNotAtAll)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2005, 0.02, 25.0, 100.0}; // 2450 l on a 2.0106 m2 vessel
    in.velocity = 100.0;
    in.diameterStep = 100.0;
    in.regeneration = {"HCl", 100.0, 30.0, 5.0, 5.0, 4.0, 10.0, 10.0, 5.0, 5.0, 0.0, false};
    struct Case
    {
        double bedVolumes, given, injection; // fast-rinse bed volumes and velocity, acid injection velocity (m/h)
        double velocity, flow, volume, time, shownBedVolumes;
    };
    const Case cases[] = {
        {5.0, 0.0, 5.0, 4.26696, 8.57925, 12.25, 85.6720, 5.0}, // at the washing velocity
        {5.0, 8.0, 5.0, 8.0, 16.0850, 12.25, 45.69488, 5.0},     // at its own
        {0.0, 8.0, 5.0, 0.0, 0.0, 0.0, 0.0, 0.0},                // no bed volumes: no fast rinse
        {5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},                // nothing to run at: no water either
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bedVolumes << " BV at " << c.given << " m/h, injection " << c.injection);
        in.regeneration.fastRinseBedVolumes = c.bedVolumes;
        in.regeneration.fastRinseVelocity = c.given;
        in.regeneration.injectionVelocity = c.injection;
        const auto r = CalculatePrimaryCation(in);
        ASSERT_NEAR(r.area, 2.0106193, 1e-6);
        // The washing runs at the injection's flow: 4.26696 m/h after an injection at 5 m/h.
        ASSERT_NEAR(r.displacementVelocity, c.injection > 0.0 ? 4.26696 : 0.0, 1e-5);
        EXPECT_NEAR(r.fastRinseVelocity, c.velocity, 1e-5);
        EXPECT_NEAR(r.fastRinseFlow, c.flow, 1e-4);
        EXPECT_NEAR(r.fastRinseVolume, c.volume, 1e-9);
        EXPECT_NEAR(r.fastRinseTime, c.time, 1e-4);
        EXPECT_NEAR(r.fastRinseBedVolumes, c.shownBedVolumes, 1e-9);
        EXPECT_NEAR(r.serviceWater, r.dilutionWater + r.displacementVolume + c.volume, 1e-9);
        EXPECT_NEAR(r.wasteWater, r.backwashVolume + r.injectionVolume + r.displacementVolume + c.volume, 1e-9);
    }
}

// The mixed bed's cycle-rinse switch is the plant's: the primary filter follows it in the
// design, at the gross flow for the catalogue's time, and rinses less fast when it cycle-rinses.
TEST(CpProject, PrimaryFilterFollowsTheMixedBedsCycleRinse)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->PrimaryDouble("step/bv.fast.in"), p->Setting("bv.fast.init"), 1e-12);
    EXPECT_FALSE(p->PrimaryBool("step/cyclerinse"));

    auto fresh = NewProject();
    EnterCondensate(*fresh, 60.0);
    fresh->FindDetail("step/cyclerinse", 1)->SetValue(true);
    fresh->CalculateDesign();
    EXPECT_TRUE(fresh->PrimaryBool("step/cyclerinse"));
    // The fast rinse's bed volumes are an input: the new project's, whatever the rinse switch.
    EXPECT_NEAR(fresh->PrimaryDouble("step/bv.fast.in"), fresh->Setting("bv.fast.init"), 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/q.cyc"), 200.0, 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/t.cyc"), fresh->Setting("t.cyc.init"), 1e-12);
    EXPECT_NEAR(fresh->PrimaryDouble("step/vol.cyc"), 200.0 * fresh->Setting("t.cyc.init") / 60.0, 1e-9);
    EXPECT_GT(fresh->PrimaryDouble("step/t.serv"), fresh->PrimaryDouble("step/t.cyc"));

    // Switched on after the first design: the flow follows a later change of the plant's flow.
    p->FindDetail("step/cyclerinse", 1)->SetValue(true);
    p->FindDetail("project/qbrutto")->SetValue(150.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->PrimaryDouble("step/q.cyc"), 150.0, 1e-12);
    EXPECT_GT(p->PrimaryDouble("step/vol.cyc"), 0.0);
    // ... and off again, the primary filter's rinse is gone.
    p->FindDetail("step/cyclerinse", 1)->SetValue(false);
    p->CalculateDesign();
    for (const char* key : {"step/q.cyc", "step/t.cyc", "step/v.cyc", "step/vol.cyc", "step/bv.cyc"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    EXPECT_FALSE(p->PrimaryBool("step/cyclerinse"));
}

// The condensate comes back warm; its analysis, the primary filter and the mixed bed must give
// sound numbers at these temperatures.
// A primary filter regenerated in one dilution keeps no second one: whatever the second
// concentration held (the open default, 0, a value of an earlier progressive regeneration), it is
// stored as 0. Regenerated progressively, an open second concentration takes the catalogue's.
TEST(CpProject, PrimaryFilterInOneDilutionStoresNoSecondConcentration)
{
    for (const double stored : {-1.0, 0.0, 5.0})
    {
        SCOPED_TRACE(stored);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        ASSERT_FALSE(p->PrimaryBool("stepcomp/progressive"));
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(stored);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), 0.0);
        EXPECT_GT(p->PrimaryDouble("stepcomp/konz.a1"), 0.0);
    }
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->SetPrimaryAcid("H2SO4");
    // Ticked progressive on the resins page, which puts in the dilutions' catalogue values.
    p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
    p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(p->Setting("konza1.portion.min"));
    p->PrimaryDetail("stepcomp/konz.a2")->SetValue(p->Setting("konza2.init", "H2SO4"));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), p->Setting("konza2.init", "H2SO4"));
    EXPECT_GT(p->PrimaryDouble("stepcomp/konz.a2"), 0.0);
    // The second dilution's velocity is its rate through the filter, as the first dilution's.
    ASSERT_GT(p->PrimaryDouble("stepcomp/q.in2"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.in2") * p->PrimaryDouble("filter/fa"), p->PrimaryDouble("stepcomp/q.in2"),
                1e-9 * p->PrimaryDouble("stepcomp/q.in2"));
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.in1") * p->PrimaryDouble("filter/fa"), p->PrimaryDouble("stepcomp/q.in1"),
                1e-6 * p->PrimaryDouble("stepcomp/q.in1"));
}

// Choosing sulphuric acid for the bed's cation resin makes its regeneration progressive only
// where the catalogue's table over the feed's calcium share asks for a first portion; otherwise
// it stays in one dilution unless it was stored as progressive, and then the first portion is the
// catalogue's smallest. The condensate holds no calcium: the table's first row decides.
TEST(CpProject, SulphuricAcidIsProgressiveOnlyWhereTheCalciumTableAsksForAFirstPortion)
{
    struct Case
    {
        const char* what;
        double tabulated; // the table's first portion at no calcium, %
        bool storedProgressive;
        bool progressive;
    };
    const Case cases[] = {
        {"the table asks for 20 %", 20.0, false, true},
        {"the table asks for none", 0.0, false, false},
        {"the table asks for none, stored as progressive", 0.0, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        moduletest::ChangeMasterCatalogue("UPDATE tabulars SET yval = " + std::to_string(c.tabulated) +
                                          " WHERE tname = 'ca.tds' AND tseqno = 1 AND mtype IN ('MB', 'CP');");
        ASSERT_DOUBLE_EQ(p->TabulatedFirstPortion(), c.tabulated);
        p->ChangeCationRegenerant("HCl");
        p->Detail("stepcomp/progressive", 1, -1, -1, 1).SetValue(c.storedProgressive);
        p->ChangeCationRegenerant("H2SO4");
        auto d = [&](const char* key) { return p->GetDouble(key, 1, -1, -1, 1); };
        EXPECT_EQ(p->GetBool("stepcomp/progressive", 1, -1, -1, 1), c.progressive);
        if (c.progressive)
        {
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1.portion"),
                             c.tabulated > 0.0 ? c.tabulated : p->Setting("konza1.portion.min"));
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a2"), p->Setting("konza2.init", "H2SO4"));
        }
        else
        {
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1.portion"), 100.0);
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a2"), 0.0);
            EXPECT_DOUBLE_EQ(d("stepcomp/konz.a1"), p->Setting("konza2.init", "H2SO4"));
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(d("stepcomp/vol.in2") > 0.0, c.progressive);
    }
}

TEST(CpProject, WarmAmmoniaConditionedCondensateIsPolished)
{
    for (double temperature : {60.0, 90.0})
    {
        SCOPED_TRACE(temperature);
        auto p = NewProject();
        EnterCondensate(*p, temperature);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double cond = p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue();
        const double ph = p->FindLiquidDetail("liquid/ph", 0)->GetDoubleValue();
        EXPECT_TRUE(std::isfinite(cond));
        EXPECT_GT(cond, 0.5);   // a few uS/cm of ammonium bicarbonate, not nothing ...
        EXPECT_LT(cond, 100.0); // ... and not a brine
        EXPECT_GT(ph, 6.0);
        EXPECT_LT(ph, 11.0);

        // Primary cation filter: takes up the ammonium and sodium less its slip.
        ASSERT_TRUE(p->UsesPrimaryCation());
        const double load = p->CationLoad();
        EXPECT_GT(load, 0.025); // 0.5 mg/l ammonium alone is 0.028 meq/l
        const double throughput = p->PrimaryDouble("step/wbrutto");
        EXPECT_DOUBLE_EQ(throughput, 200.0 * 500.0);
        EXPECT_NEAR(p->PrimaryDouble("compcomp/il"), load * 0.98 * throughput, 1e-9 * throughput);
        EXPECT_GE(p->PrimaryDouble("compcomp/ik"), p->PrimaryDouble("compcomp/il") * (1.0 - 1e-12));
        EXPECT_NEAR(p->PrimaryDouble("compcomp/ik"), p->PrimaryDouble("compcomp/vol") * p->PrimaryDouble("compcomp/nk"), 1e-9);
        EXPECT_LT((p->PrimaryDouble("compcomp/vol") - 25.0) * p->PrimaryDouble("compcomp/nk"), p->PrimaryDouble("compcomp/il"));
        EXPECT_NEAR(p->PrimaryDouble("step/leakage"), load * 0.02, 1e-15);
        EXPECT_GT(p->PrimaryDouble("stepcomp/rb.delivered"), 0.0);
        EXPECT_TRUE(p->GetPolisherMessages().empty());

        // Mixed bed: each resin carries its cycle's load.
        for (int k : {1, 2})
        {
            SCOPED_TRACE(k);
            const double il = D(*p, "compcomp/il", 1, 1, 1, k);
            EXPECT_GT(il, 0.0);
            EXPECT_GE(D(*p, "compcomp/ik", 1, 1, 1, k), il * (1.0 - 1e-12));
            EXPECT_TRUE(std::isfinite(D(*p, "compcomp/vol", 1, 1, 1, k)));
        }
        EXPECT_GT(D(*p, "filter/d", 1, 1), 0.0);
    }
}

// Condensate from two sources of different pH and bicarbonate. Asked to mix them anew, the plant,
// with or without its primary filter, is designed for their mix with the pH the mixed water has;
// otherwise for the blend as it stands, at the feeds' mean pH. Either way the blend is left as one
// feed calculation of the entered waters gives it, and the request to mix is used up.
TEST(CpProject, IsDesignedForTheBlendAsOneFeedCalculationGivesIt)
{
    for (const bool primary : {true, false})
        for (const bool mix : {true, false})
        {
            SCOPED_TRACE(std::string(primary ? "with" : "without") + " the primary filter, " +
                         (mix ? "blend to be mixed" : "blend as it stands"));
            auto p = NewProject();
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            EnterCondensate(*p, 60.0);
            p->Detail("arrangement/feed.count").SetValue(2L);
            const std::pair<const char*, double> second[] = {
                {"nh4", 0.2}, {"na", 0.02}, {"cl", 0.03}, {"hco3", 6.0}, {"sio2", 0.01}};
            for (const auto& [ion, mgl] : second)
            {
                p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 2)->SetValue(wxString("mg/l"));
                p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 2)->SetValue(mgl);
                p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 2)
                    ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
            }
            p->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(100.0);
            p->FindLiquidDetail("liquid/temp", 2)->SetValue(40.0);
            p->FindLiquidDetail("liquid/temp.orig", 2)->SetValue(40.0);
            p->FindLiquidDetail("liquid/ph", 2)->SetValue(8.4);
            // The blend stands mixed once, as the water analysis leaves it.
            p->Detail("arrangement/calculate.blend").SetValue(true);
            p->CalculateFeed();
            p->Detail("arrangement/calculate.blend").SetValue(mix);

            // The waters as the design takes them: the first dosed to its target pH, each pH as
            // measured.
            alkalization::DoseToTargetPh(*p);
            FeedConfig config = DetailUtility::LoadFeedConfig(p.get());
            for (PerLiquidInput& input : config.feeds)
                input.config.keepPh = true;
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

// A plant that cannot be designed yet, its primary filter without a resin, still has its feed
// worked out by the design: the water analysis of a new project shows the condensate's figures.
TEST(CpProject, APlantWithoutItsPrimaryResinStillHasItsFeedWorkedOut)
{
    auto p = NewBareProject();
    ASSERT_TRUE(p->UsesPrimaryCation());
    EnterCondensate(*p, 60.0);
    // More sodium, taken in by no feed calculation yet.
    const double sodium = 2.0;
    p->FindLiquidDetail("liquid/na.orig", 1)->SetValue(sodium);
    p->FindLiquidDetail("liquid/na.mgl", 1)->SetValue(sodium);
    p->FindLiquidDetail("liquid/na.meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(sodium, "na", "mg/l"));
    const double before = p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue();
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
    EXPECT_NEAR(p->FindLiquidDetail("liquid/na.meql", 0)->GetDoubleValue(),
                IonTable::Instance().ConvertToMeql(sodium, "na", "mg/l"), 1e-12);
    EXPECT_GT(p->FindLiquidDetail("liquid/cond", 0)->GetDoubleValue(), before + 1.0);
}

TEST(CpProject, PolisherWithoutPrimaryFilterAndWithoutConditioningAgent)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->CalculateDesign();
    ASSERT_GT(p->PrimaryDouble("compcomp/vol"), 0.0);
    // Behind the primary filter the mixed bed's cation resin only sees the filter's leakage.
    const double behindPrimary = D(*p, "compcomp/il", 1, 1, 1, 1);
    // Switching the primary filter off clears what an earlier run wrote.
    // The drawing shows the primary filter ahead of the bed while there is one.
    using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;
    EXPECT_EQ(p->GetGraphicConfigTypes(), (Types{{"CP_PRIMCAT_MIXED_BED", {"CP"}}}));
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    p->Detail("arrangement/cond.agent").SetValue(wxString("  "));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->GetGraphicConfigTypes(), (Types{{"CP_MIXED_BED", {"CP"}}}));
    // The catalogue draws both, with the texts of their values.
    for (const char* type : {"CP_PRIMCAT_MIXED_BED", "CP_MIXED_BED"})
    {
        const auto info = MasterDatabase::GetGraphicInfo("CP", type, {"CP"});
        EXPECT_FALSE(info.filename.empty()) << type;
    }
    for (const char* key : {"step/wbrutto", "compcomp/il", "compcomp/vol", "compcomp/ik", "stepcomp/rb.delivered"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    // No agent named: the condensate is designed as analysed, which is no hint's matter.
    EXPECT_TRUE(p->GetPolisherMessages().empty());
    EXPECT_GT(D(*p, "compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(behindPrimary, D(*p, "compcomp/il", 1, 1, 1, 1) * 0.02, 1e-9 * D(*p, "compcomp/il", 1, 1, 1, 1));
}

// The drawing goes by the primary filter alone: the arrangement text of the project (the mixed
// bed's detail, which the polisher never sets) does not change it.
TEST(CpProject, TheDrawingGoesByThePrimaryFilterAloneWhateverTheArrangementText)
{
    using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;
    auto p = NewBareProject();
    for (const char* text : {"MB", "RTUMB", "MBCHECK"})
    {
        SCOPED_TRACE(text);
        p->Detail("arrangement/type").SetValue(wxString(text));
        for (const bool primary : {true, false})
        {
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            EXPECT_EQ(p->GetGraphicConfigTypes(),
                      (Types{{primary ? "CP_PRIMCAT_MIXED_BED" : "CP_MIXED_BED", {"CP"}}}))
                << primary;
        }
    }
}

// A polisher has one design: a stored project whose mixed-bed kind text says otherwise (only a
// file edited by hand can) opens as the polisher's bed, and designs its primary filter and both
// resins, instead of being laid out as a ready-to-use unit or the check of an installed bed.
TEST(CpProject, AStoredPolisherOpensAsThePolisherWhateverItsKindText)
{
    for (const char* text : {"MB", "RTUMB", "MBCHECK", ""})
    {
        SCOPED_TRACE(std::string("kind \"") + text + "\"");
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        p->Detail("arrangement/use.primary.cation").SetValue(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        p->Detail("arrangement/type").SetValue(wxString(text));
        std::unique_ptr<CPProject> q;
        ASSERT_NO_THROW(q = Reopen(*p));
        EXPECT_EQ(q->GetText("arrangement/type"), "MB");
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_GT(q->PrimaryDouble("compcomp/vol"), 0.0);
        EXPECT_GT(D(*q, "compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_GT(D(*q, "compcomp/vol", 1, 1, 1, 2), 0.0);
    }
}

// Behind the primary filter the bed's cation resin is credited with at least 0.8 x the primary
// resin's 1.2 eq/l: a weaker resin is sized with 0.96 eq/l, a stronger one keeps its own capacity.
// The volume ratio is switched off so that the resin's own sizing shows.
TEST(CpProject, MixedBedCationResinIsCreditedWithAShareOfThePrimaryCapacity)
{
    struct Case
    {
        double safetyFactor, givenCapacity, creditedCapacity;
    };
    const Case cases[] = {{4.0, 0.0, 0.96}, {1.0, 1.5, 1.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.creditedCapacity);
        auto p = NewProject();
        EnterCondensate(*p, 60.0);
        p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
        p->Detail("step/use.manual.ratio", 1).SetValue(true);
        p->Detail("step/ratio.sac.sba", 1).SetValue(0.0);
        p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(c.safetyFactor);
        p->Detail("compcomp/nk.init", 1, 1, 1, 1).SetValue(c.givenCapacity);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.2, 1e-9); // the capacity model at 100 g/l
        const double il = D(*p, "compcomp/il", 1, 1, 1, 1);
        ASSERT_GT(il, 0.0);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 1), RoundUp25(il / c.creditedCapacity));
    }
}

// The plant's costs from a cost block, against figures worked out by hand: the capital spread
// over the plant life's net water without interest, each step's operating cost per hour of its
// cycle, the present value of a growing yearly cost, and the regenerants of both steps combined.
TEST(CpDesign, CostsFollowTheirHandWorkedFigures)
{
    using Named = std::vector<std::pair<std::string, double>>;
    struct Case
    {
        const char* what;
        iex::cp::CPCostData in;
        iex::cp::CPCostResult expect;
    };
    auto step = [](double t, Named regenerants, double service, double waste) {
        iex::cp::CPStepOperation s;
        s.runTime = t;
        s.regenerants = std::move(regenerants);
        s.serviceWaterVolume = service;
        s.wasteWaterVolume = waste;
        return s;
    };
    std::vector<Case> cases;
    {
        // Interest and escalation equal: n A / (1 + i). Caustic has no price: it costs nothing
        // but is still listed. Per hour (100 x 0.2 ... + 2 x 10 + 3 x 20) / 100 h = 1.8.
        Case c{"equal rates, one step", {}, {}};
        c.in.netFlow = 100.0;
        c.in.grossFlow = 110.0;
        c.in.plantLife = 10.0;
        c.in.interestRate = c.in.operEscalation = 0.05;
        c.in.serviceWaterPrice = 2.0;
        c.in.wasteWaterPrice = 3.0;
        c.in.resinCapital = {{{1000.0, 5.0}, {1500.0, 8.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}};
        c.in.stepOperation = {step(100.0, {{"HCl", 500.0}, {"NaOH", 400.0}}, 10.0, 20.0)};
        c.expect.systemTotal = 17000.0;
        c.expect.operWaterCost = 0.018;
        c.expect.operAnnual = 15768.0;
        c.expect.npv = 150171.42857142855;
        // 17000 repaid at 5 % over 10 years (annuity factor 0.1295046) over 876000 m3 a year.
        c.expect.capitalWaterCost = 0.0025132166374574917;
        c.expect.systemWaterCost = 0.018 + 0.0025132166374574917;
        c.expect.serviceWaterAmount = 876.0;
        c.expect.wasteWaterAmount = 1752.0;
        c.expect.netDailyVolume = 2400.0;
        c.expect.systemCapacity = 2640.0;
        c.expect.netFlow = 100.0;
        c.expect.regenerantAmounts = {{"HCl", 43800.0}, {"NaOH", 35040.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 43800.0}, {"NaOH", 35040.0}}};
        cases.push_back(c);
    }
    {
        // Two steps: the second's regenerants in its order, the first's same regenerant added,
        // then those only the first uses. Bed 380 / 100 h, second step 78 / 50 h, 3 per hour
        // of further items: 8.36 per hour.
        Case c{"two steps", {}, {}};
        c.in.netFlow = 100.0;
        c.in.grossFlow = 100.0;
        c.in.plantLife = 20.0;
        c.in.interestRate = 0.06;
        c.in.operEscalation = 0.02;
        c.in.serviceWaterPrice = 2.0;
        c.in.wasteWaterPrice = 3.0;
        c.in.extraCapitalItems = {{2.0, 1.5}};
        c.in.resinCapital = {{{1000.0, 5.0}}, {{300.0, 4.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}, {"NaOH", 0.5}, {"H2SO4", 0.1}};
        c.in.stepOperation = {step(100.0, {{"HCl", 500.0}, {"NaOH", 400.0}}, 10.0, 20.0),
                              step(50.0, {{"H2SO4", 100.0}, {"HCl", 200.0}}, 5.0, 6.0)};
        c.expect.systemTotal = 6200.0;
        c.expect.operWaterCost = 0.0836;
        c.expect.operAnnual = 73233.6;
        c.expect.npv = 982565.2844402264;
        // 6200 repaid at 6 % over 20 years (annuity factor 0.0871846) over 876000 m3 a year.
        c.expect.capitalWaterCost = 0.0006170596498361628;
        c.expect.systemWaterCost = 0.0836 + 0.0006170596498361628;
        c.expect.serviceWaterAmount = 1752.0;
        c.expect.wasteWaterAmount = 2803.2;
        c.expect.netDailyVolume = 2400.0;
        c.expect.systemCapacity = 2400.0;
        c.expect.netFlow = 100.0;
        c.expect.regenerantAmounts = {{"H2SO4", 17520.0}, {"HCl", 78840.0}, {"NaOH", 35040.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 43800.0}, {"NaOH", 35040.0}},
                                          {{"H2SO4", 17520.0}, {"HCl", 35040.0}}};
        cases.push_back(c);
    }
    {
        // A step without run time adds nothing; without net flow no cost per m3.
        Case c{"no run time, no net flow", {}, {}};
        c.in.grossFlow = 50.0;
        c.in.plantLife = 10.0;
        c.in.interestRate = 0.05;
        c.in.operEscalation = 0.03;
        c.in.serviceWaterPrice = 2.0;
        c.in.resinCapital = {{{10.0, 10.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}};
        c.in.stepOperation = {step(0.0, {{"HCl", 500.0}}, 10.0, 7.0), step(100.0, {{"HCl", 100.0}}, 10.0, 0.0)};
        c.expect.systemTotal = 100.0;
        c.expect.operAnnual = 3504.0;
        c.expect.npv = 30651.576921887317;
        c.expect.serviceWaterAmount = 876.0;
        c.expect.systemCapacity = 1200.0;
        c.expect.regenerantAmounts = {{"HCl", 8760.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 0.0}}, {{"HCl", 8760.0}}};
        cases.push_back(c);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        iex::cp::CPDesign design(std::make_unique<iex::cp::CPConfig>(), MakeMBMessageManager(), nullptr);
        design.GetCostData() = c.in;
        design.CalculateCosts();
        const iex::cp::CPCostResult& r = design.GetCostData().result;
        const iex::cp::CPCostResult& e = c.expect;
        const std::pair<const char*, std::pair<double, double>> values[] = {
            {"capital water cost", {r.capitalWaterCost, e.capitalWaterCost}},
            {"operating per year", {r.operAnnual, e.operAnnual}},
            {"present value", {r.npv, e.npv}},
            {"capital total", {r.systemTotal, e.systemTotal}},
            {"operating water cost", {r.operWaterCost, e.operWaterCost}},
            {"water cost", {r.systemWaterCost, e.systemWaterCost}},
            {"service water", {r.serviceWaterAmount, e.serviceWaterAmount}},
            {"waste water", {r.wasteWaterAmount, e.wasteWaterAmount}},
            {"net per day", {r.netDailyVolume, e.netDailyVolume}},
            {"capacity per day", {r.systemCapacity, e.systemCapacity}},
            {"net flow", {r.netFlow, e.netFlow}}};
        for (const auto& [name, v] : values)
            EXPECT_NEAR(v.first, v.second, 1e-9 * (1.0 + std::abs(v.second))) << name;
        auto expectNamed = [](const Named& got, const Named& want) {
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
            {
                EXPECT_EQ(got[i].first, want[i].first) << i;
                EXPECT_NEAR(got[i].second, want[i].second, 1e-9 * (1.0 + want[i].second)) << i;
            }
        };
        expectNamed(r.regenerantAmounts, e.regenerantAmounts);
        ASSERT_EQ(r.stepRegenerantAmounts.size(), e.stepRegenerantAmounts.size());
        for (std::size_t k = 0; k < e.stepRegenerantAmounts.size(); ++k)
            expectNamed(r.stepRegenerantAmounts[k], e.stepRegenerantAmounts[k]);
        // Calculated again from the same block: the same figures, nothing added twice.
        design.CalculateCosts();
        EXPECT_NEAR(design.GetCostData().result.operAnnual, e.operAnnual, 1e-9 * (1.0 + e.operAnnual));
        EXPECT_EQ(design.GetCostData().result.regenerantAmounts.size(), e.regenerantAmounts.size());
    }
}

// The plant's costs come from what the details hold when the design is built, those of the
// calculation before: the bed's two resins at the first two resin prices, the primary filter's
// resin at its own line's; each step's regenerants as delivered, priced per tonne of their line
// on the cost page; the yearly amounts written per line in tonnes.
TEST(CpProject, PlantIsPricedFromTheDetailsOfTheCalculationBefore)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    const std::pair<const char*, double> prices[] = {
        {"cost/cc.cost.resin1", 5.0},     {"cost/cc.cost.resin2", 8.0},     {"cost/cc.cost.resin3", 6.0},
        {"cost/op.cost.regen1", 200.0},   {"cost/op.cost.regen2", 400.0},   {"cost/op.cost.servwater", 1.5},
        {"cost/op.cost.wastewater", 2.5}, {"cost/cost.interest.rate", 5.0}, {"cost/cost.oper.escalation", 2.0},
        {"cost/cost.plant.life", 10.0}};
    for (const auto& [key, price] : prices)
        p->Detail(key).SetValue(price);
    p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
    p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
    p->PrimaryDetail("step/lz")->SetValue(84.0); // two primary regenerations per bed cycle

    // The plant's net flow: the bed's, less the water the primary filter takes for itself over
    // its own cycle.
    auto plantNet = [&](bool primary) {
        return D(*p, "step/qnetto", 1) - (primary ? p->PrimaryDouble("step/vol.serv") / p->PrimaryDouble("step/lz") : 0.0);
    };
    // A new project's first calculation finds no results yet: nothing is priced, but the plant's
    // net flow is the design's.
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(D(*p, "cost/cost.system.total"), 0.0);
    EXPECT_EQ(D(*p, "cost/cost.oper.annual"), 0.0);
    EXPECT_GT(D(*p, "project/qnetto"), 0.0);
    ASSERT_GT(p->PrimaryDouble("step/vol.serv"), 0.0);
    EXPECT_NEAR(D(*p, "project/qnetto"), plantNet(true), 1e-9 * D(*p, "project/qnetto"));
    EXPECT_LT(D(*p, "project/qnetto"), D(*p, "step/qnetto", 1));
    ASSERT_NO_THROW(p->CalculateDesign());

    // The bed's own water of a run: treated, and net of its own.
    EXPECT_NEAR(D(*p, "step/wbrutto", 1), 200.0 * 168.0, 1e-9);
    EXPECT_NEAR(D(*p, "step/wnetto", 1), D(*p, "step/wbrutto", 1) - D(*p, "step/vol.serv", 1), 1e-9);
    // As delivered: hydrochloric acid of 30 %, caustic of 50 %.
    EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1), D(*p, "stepcomp/rb.neutral", 1, -1, -1, 1) / 0.30, 1e-9);
    EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2), D(*p, "stepcomp/rb.neutral", 1, -1, -1, 2) / 0.50, 1e-9);
    const double primaryVolume = p->PrimaryDouble("compcomp/vol");
    ASSERT_GT(primaryVolume, 0.0);
    ASSERT_EQ(p->PrimaryResinCostSlot(), 3);
    auto expectPlantCost = [&](bool primary) {
        const double bedTime = D(*p, "step/lz", 1), primaryTime = p->PrimaryDouble("step/lz");
        const double hcl = D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1), naoh = D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2);
        const double primaryAcid = primary ? p->PrimaryDouble("stepcomp/rb.delivered") : 0.0;
        double capital = D(*p, "compcomp/vol", 1, 1, 1, 1) * 5.0 + D(*p, "compcomp/vol", 1, 1, 1, 2) * 8.0;
        double perHour = (hcl * 0.2 + naoh * 0.4 + 1.5 * D(*p, "step/vol.serv", 1) + 2.5 * D(*p, "step/vol.waste", 1)) /
                         bedTime;
        if (primary)
        {
            capital += primaryVolume * 6.0;
            perHour += (primaryAcid * 0.2 + 1.5 * p->PrimaryDouble("step/vol.serv") +
                        2.5 * p->PrimaryDouble("step/vol.waste")) /
                       primaryTime;
        }
        const double net = plantNet(primary);
        EXPECT_NEAR(D(*p, "project/qnetto"), net, 1e-9 * net);
        EXPECT_NEAR(D(*p, "cost/cost.system.total"), capital, 1e-9 * capital);
        EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), perHour * 8760.0, 1e-9 * perHour * 8760.0);
        EXPECT_NEAR(D(*p, "cost/op.watercost"), perHour / net, 1e-9 * perHour / net);
        // The capital repaid as an annuity at 5 % over 10 years, over a year's net water.
        EXPECT_NEAR(D(*p, "cost/cc.watercost"), capital * watercost::AnnuityFactor(5.0, 10.0) / (net * 8760.0),
                    1e-12 * capital);
        const double factor = (1.0 - std::pow(1.02 / 1.05, 10.0)) / 0.03;
        EXPECT_NEAR(D(*p, "cost/cost.npv"), factor * perHour * 8760.0, 1e-6 * perHour * 8760.0);
        // The acid of both steps on its one line, the caustic on its own (t per year).
        const double acidPerYear = (hcl / bedTime + (primary ? primaryAcid / primaryTime : 0.0)) * 8760.0;
        EXPECT_NEAR(D(*p, "cost/op.amount.regen1"), acidPerYear / 1000.0, 1e-9 * acidPerYear);
        EXPECT_NEAR(D(*p, "cost/op.amount.regen2"), naoh / bedTime * 8760.0 / 1000.0, 1e-9 * naoh);
        EXPECT_NEAR(D(*p, "project/wnetto"), net * 24.0, 1e-9 * net);
        EXPECT_NEAR(D(*p, "cost/system.capacity"), 200.0 * 24.0, 1e-9);
    };
    {
        SCOPED_TRACE("with the primary filter");
        expectPlantCost(true);
    }

    // A larger plant: its volumes are priced by the calculation after the one that sized them.
    const double before = D(*p, "cost/cost.system.total");
    p->Detail("project/qbrutto").SetValue(400.0);
    p->Detail("project/qbrutto").SetChanged(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*p, "cost/cost.system.total"), before);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(D(*p, "cost/cost.system.total"), before);
    p->Detail("project/qbrutto").SetValue(200.0);
    p->Detail("project/qbrutto").SetChanged(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());

    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    {
        SCOPED_TRACE("without the primary filter");
        expectPlantCost(false);
    }
}

// The filter ahead regenerates with the bed's acid as it is supplied: a strength typed for the
// bed's acid is the primary filter's as well, in its delivered acid and in the one cost line of
// that acid, whatever the catalogue's strength.
TEST(CpProject, BedAcidStrengthIsThePrimaryFiltersToo)
{
    for (const double supplied : {30.0, 33.0, 15.0})
    {
        SCOPED_TRACE(supplied);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 200.0, 168.0);
        p->Detail("cost/op.cost.regen1").SetValue(200.0);
        p->Detail("cost/op.cost.regen2").SetValue(400.0);
        p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
        p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
        ASSERT_TRUE(p->UsesPrimaryCation());
        ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
        ASSERT_EQ(p->PrimaryAcid(), "HCl");
        p->PrimaryDetail("step/lz")->SetValue(0.0); // runs as long as the bed
        p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(supplied);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryAcidSupplyConcentration(), supplied);
        const double neutral = p->PrimaryDouble("stepcomp/rb.neutral");
        ASSERT_GT(neutral, 0.0);
        EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.delivered"), neutral / (supplied / 100.0), 1e-9 * neutral);
        EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1),
                    D(*p, "stepcomp/rb.neutral", 1, -1, -1, 1) / (supplied / 100.0), 1e-9);
        // Both steps' acid on the bed's acid line, each at the strength typed.
        const double t = D(*p, "step/lz", 1);
        const double acidPerYear =
            (D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) + p->PrimaryDouble("stepcomp/rb.delivered")) / t * 8760.0;
        EXPECT_NEAR(D(*p, "cost/op.amount.regen1"), acidPerYear / 1000.0, 1e-9 * acidPerYear);
        EXPECT_DOUBLE_EQ(D(*p, "cost/op.amount.regen3"), 0.0);
    }
}

// An acid the bed does not use is priced on its own line of the cost page; until the page has
// given it a line the plant's cost says the acid is missing. A primary filter without a run time
// of its own runs, and is priced, on the bed's.
TEST(CpProject, PrimaryAcidIsPricedByItsOwnCostLine)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    for (const auto& [key, price] :
         {std::pair<const char*, double>{"cost/op.cost.regen1", 200.0}, {"cost/op.cost.regen2", 400.0},
          {"cost/op.cost.regen3", 90.0}})
        p->Detail(key).SetValue(price);
    p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
    p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
    // The chemicals alone: water free of charge.
    p->Detail("cost/op.cost.servwater").SetValue(0.0);
    p->Detail("cost/op.cost.wastewater").SetValue(0.0);
    p->PrimaryDetail("step/lz")->SetValue(0.0);
    auto missing = [&] {
        for (const std::string& m : p->GetPolisherMessages())
            if (m.find("no line on the cost page") != std::string::npos)
                return true;
        return false;
    };
    auto bedOnly = [&] {
        const double t = D(*p, "step/lz", 1);
        return (0.2 * D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) + 0.4 * D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2)) /
               t * 8760.0;
    };
    auto primaryAcidPerYear = [&] { return p->PrimaryDouble("stepcomp/rb.delivered") / D(*p, "step/lz", 1) * 8760.0; };
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    EXPECT_FALSE(missing());
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly() + 0.2 * primaryAcidPerYear(), 1e-9 * bedOnly());

    p->SetPrimaryAcid("H2SO4");
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_TRUE(missing());
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly(), 1e-9 * bedOnly());
    // The page's lines: the bed's acid and caustic, then the primary filter's acid, which takes
    // its own yearly amount; the bed's acid line keeps the bed's alone.
    p->Detail("cost/op.name.regen3").SetValue(wxString("H2SO4 (96.00%)"));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(missing());
    const double sulphuric = primaryAcidPerYear();
    ASSERT_GT(sulphuric, 0.0);
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly() + 0.09 * sulphuric, 1e-9 * bedOnly());
    EXPECT_NEAR(D(*p, "cost/op.amount.regen3"), sulphuric / 1000.0, 1e-9 * sulphuric);
    EXPECT_NEAR(D(*p, "cost/op.amount.regen1"),
                D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) / D(*p, "step/lz", 1) * 8760.0 / 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->PrimaryAcidSupplyConcentration(), 96.0);
}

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

TEST(CpMixedBedStep, PrimaryLeakageSetsTheShareOfTheCationsTheBedSees)
{
    struct Case
    {
        double percent, share;
    };
    const Case cases[] = {{2.0, 0.02}, {0.0, 0.0}, {100.0, 1.0}, {150.0, 1.0}, {-5.0, 0.0},
                          {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        auto config = std::make_shared<iex::cp::CPMBStepConfig>();
        config->runTime = 168.0;
        iex::cp::CPMBStep step(config, std::make_shared<iex::cp::CPMBStepResult>());
        auto filter = std::make_shared<MBFilter>(std::make_shared<IEXFilterConfig>(), std::make_shared<IEXFilterResult>());
        filter->GetCompartments().push_back(
            std::make_shared<MBCompartment>(std::make_shared<MBCompartmentConfig>(), std::make_shared<MBCompartmentResult>()));
        auto resin = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        filter->FirstCompartment().GetComponents().push_back(std::make_shared<iex::cp::CPMBSacComponent>(resin));
        step.AddFilter(filter);
        step.SetPrimaryCationLeakage(c.percent);
        EXPECT_DOUBLE_EQ(resin->primaryLeakageMax, 100.0 * c.share); // the bed's cation resin keeps it too
        EXPECT_DOUBLE_EQ(step.CationShare(), c.share);
        EXPECT_DOUBLE_EQ(step.GetCPConfig().primaryLeakageMax, 100.0 * c.share);
        EXPECT_DOUBLE_EQ(filter->FirstCompartment().GetConfig().cationLoadFactor, c.share);
        step.SetStepGrossWater(300.0);
        EXPECT_DOUBLE_EQ(step.GetCPResult().throughputVolume, 50400.0);
    }
}

// Cations in a cycle's waste of a step (eq).
double WasteCations(const CPProject& p, int step)
{
    return D(p, "step/m.th", step) + D(p, "step/m.na_k_nh4", step) + D(p, "step/m.other.c", step);
}

TEST(CpProject, MixedBedWasteFollowsThePrimaryFilterAndNoIonIsCountedTwice)
{
    // 300 m3/h of condensate for 168 h (50400 m3) with 0.5 mg/l of ammonium and 0.01 mg/l of
    // sodium: 0.02815 meq/l, 1419 eq of cations in a cycle. The primary filter takes 98 % of
    // them (1390 eq); the mixed bed's waste then holds its caustic's sodium and the 2 % that slip
    // through (28.4 eq), not the whole condensate's cations once more.
    const double condensateCations = 1419.0, slip = 28.4;
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    // The ammonium as analysed: no agent is dosed on top of it.
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString(""));
    p->Detail("step/neutral", 1).SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_TRUE(p->UsesPrimaryCation());
    const double caustic = D(*p, "stepcomp/m.neutral", 1, -1, -1, 2); // eq of caustic in the waste
    const double withPrimary = WasteCations(*p, 1);
    EXPECT_NEAR(withPrimary, caustic + slip, 0.01 * slip);
    // Each cation of the condensate reaches the plant's waste once: from the primary filter or
    // from the mixed bed (the backwash water of each adds well under 1 %).
    const double primary = WasteCations(*p, CPProject::kPrimaryStep);
    EXPECT_NEAR(primary + (withPrimary - caustic), condensateCations, 0.01 * condensateCations);
    // The primary filter's waste holds all of its hydrochloric acid (36.46 g/eq) as chloride.
    const double acid = p->PrimaryDouble("stepcomp/rb.neutral") / 0.03646;
    EXPECT_NEAR(p->PrimaryDouble("step/m.cl"), acid, 1e-6 * acid);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/m.neutral"), acid, 1e-6 * acid);
    // The primary filter's backwash and waste water go to the plant's drain with the bed's: the
    // bed's loads are concentrations in the plant's waste water, and the ions of the primary
    // filter's backwash water that it does not take up itself (its anions) are counted with the
    // bed's, once.
    const double plantWaste = D(*p, "step/vol.waste", 1) + p->PrimaryDouble("step/vol.waste");
    ASSERT_GT(p->PrimaryDouble("step/vol.waste"), 0.0);
    // The plant's water totals are written by the calculation, after both steps are designed.
    EXPECT_NEAR(D(*p, "project/vol.waste.all"), plantWaste, 1e-9);
    EXPECT_NEAR(D(*p, "project/vol.serv.all"), D(*p, "step/vol.serv", 1) + p->PrimaryDouble("step/vol.serv"), 1e-9);
    for (const char* ion : {"cl", "na_k_nh4", "hco3"})
        EXPECT_NEAR(D(*p, (std::string("step/c.") + ion).c_str(), 1),
                    D(*p, (std::string("step/m.") + ion).c_str(), 1) / plantWaste, 1e-9)
            << ion;
    ASSERT_FALSE(p->GetBool("step/bwsep.demi", 1));
    const double water = 300.0 * 168.0 + D(*p, "step/vol.bw", 1) + p->PrimaryDouble("step/vol.bw");
    const double hco3 = p->FindLiquidDetail("liquid/hco3.meql", 0)->GetDoubleValue() +
                        p->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue() +
                        0.5 * p->FindLiquidDetail("liquid/co3.meql", 0)->GetDoubleValue();
    EXPECT_NEAR(D(*p, "step/m.hco3", 1), hco3 * water, 0.02 * hco3 * water);

    // Without the primary filter the mixed bed takes them all.
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double without = WasteCations(*p, 1);
    EXPECT_NEAR(D(*p, "project/vol.waste.all"), D(*p, "step/vol.waste", 1), 1e-9);
    EXPECT_GT(without, withPrimary + 0.9 * condensateCations);
    EXPECT_NEAR(without - D(*p, "stepcomp/m.neutral", 1, -1, -1, 2), condensateCations, 0.01 * condensateCations);
}

// Anions in a cycle's waste of a step (eq).
double WasteAnions(const CPProject& p, int step)
{
    return D(p, "step/m.cl", step) + D(p, "step/m.so4", step) + D(p, "step/m.hco3", step) +
           D(p, "step/m.sio2", step) + D(p, "step/m.other.a", step);
}

TEST(CpProject, MixedBedWasteBalancesOnceNeutralised)
{
    // The waste-water table of the mixed bed's regeneration, with and without the primary filter
    // ahead of it: every counter-ion of both regenerants is in it, and neutralised its cations
    // and anions balance; without neutralisation the caustic's sodium beyond the anions it took
    // from the resin (the free hydroxide) is what the cations exceed the anions by.
    for (bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        p->Detail("step/neutral", 1).SetValue(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        const double cations = WasteCations(*p, 1), anions = WasteAnions(*p, 1);
        ASSERT_GT(cations, 0.0);
        EXPECT_NEAR(cations, anions, 0.005 * cations);
        const double dose = D(*p, "stepcomp/rb.delta", 1, -1, -1, 1) + D(*p, "stepcomp/rb.delta", 1, -1, -1, 2);
        EXPECT_GT(dose, 0.0);

        p->Detail("step/neutral", 1).SetValue(false);
        ASSERT_NO_THROW(p->CalculateDesign());
        // The caustic's sodium is counted in full: the cations exceed the anions, never the reverse.
        EXPECT_GT(WasteCations(*p, 1), WasteAnions(*p, 1));
        EXPECT_NEAR(WasteCations(*p, 1), cations, 0.005 * cations);
    }
}

TEST(CpProject, NeutralisationOfThePolisherNeverDosesANegativeAmount)
{
    for (bool primary : {true, false})
        for (bool neutral : {true, false})
        {
            SCOPED_TRACE(testing::Message() << primary << " " << neutral);
            auto p = NewProject();
            EnterCondensate(*p, 60.0, 300.0, 168.0);
            p->Detail("arrangement/use.primary.cation").SetValue(primary);
            p->Detail("step/neutral", 1).SetValue(neutral);
            ASSERT_NO_THROW(p->CalculateDesign());
            for (int k : {1, 2})
            {
                EXPECT_GE(D(*p, "stepcomp/rb.delta", 1, -1, -1, k), 0.0);
                EXPECT_GE(D(*p, "stepcomp/m.neutral", 1, -1, -1, k), 0.0);
            }
            if (!neutral)
            {
                EXPECT_EQ(D(*p, "stepcomp/rb.delta", 1, -1, -1, 1) + D(*p, "stepcomp/rb.delta", 1, -1, -1, 2), 0.0);
            }
        }
}

TEST(CpProject, PrimaryCapacityBackwashAndFastRinseFollowTheirModels)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    // Backwash water at 20 degC: the expansion of the gel resin is 4 % per m/h without a
    // viscosity correction.
    p->PrimaryDetail("step/bw.temp")->SetValue(20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    // A new filter is regenerated at the catalogue's 80 g/l of hydrochloric acid, where the
    // capacity model gives 1.2 / (1 - exp(-100/70)) x (1 - exp(-80/70)) = 1.07492 eq/l...
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rmb"), 80.0, 1e-12);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.074917137, 1e-9);
    // ... and 1.2 / (1 - exp(-100/70)) x (1 - exp(-150/70)) = 1.39306 eq/l at 150 g/l.
    p->PrimaryDetail("stepcomp/rmb")->SetValue(150.0);
    // The backwash velocity the first design found stands; 0 asks for it again on the new bed.
    p->PrimaryDetail("step/v.bw")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.39306, 1e-5);
    // The backwash expands the bed into its freeboard: 0.04 x v x bed height = freeboard.
    const double v = p->PrimaryDouble("step/v.bw");
    const double freeboard = p->PrimaryDouble("compartment/h.fb"), bed = p->PrimaryDouble("compartment/sh.min.total");
    ASSERT_GT(freeboard, 0.0);
    EXPECT_NEAR(0.04 * v * bed, freeboard, 1e-4 * freeboard);
    EXPECT_NEAR(p->PrimaryDouble("compartment/h.fb.ratio"),
                freeboard / p->PrimaryDouble("compartment/sh.max.total") * 100.0, 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("step/q.bw"), v * p->PrimaryDouble("filter/fa"), 1e-9);
    // A velocity given by hand stands.
    p->PrimaryDetail("step/v.bw")->SetValue(12.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("step/q.bw"), 12.0 * p->PrimaryDouble("filter/fa"), 1e-9);
    // The fast rinse runs at the displacement's flow.
    const double fast = p->PrimaryDouble("step/vol.fast");
    ASSERT_GT(fast, 0.0);
    EXPECT_NEAR(p->PrimaryDouble("step/t.fast"), fast / p->PrimaryDouble("stepcomp/q.ww") * 60.0, 1e-9);
    // The fast-rinse rate is a result: the rinse's velocity through the filter, whatever was stored.
    p->PrimaryDetail("step/q.fast")->SetValue(77.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("step/q.fast"), p->PrimaryDouble("step/v.fast") * p->PrimaryDouble("filter/fa"), 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("step/t.fast"), fast / p->PrimaryDouble("step/q.fast") * 60.0, 1e-9);
    // The sequence shows every water also in bed volumes of the resin, and the displacement's velocity.
    const double resin = p->PrimaryDouble("compcomp/vol") / 1000.0;
    ASSERT_GT(resin, 0.0);
    const std::pair<const char*, const char*> bedVolumes[] = {
        {"step/bv.bw", "step/vol.bw"},         {"step/bv.fast", "step/vol.fast"},
        {"step/bv.serv", "step/vol.serv"},     {"step/bv.waste", "step/vol.waste"},
        {"stepcomp/bv.in1", "stepcomp/vol.in1"}, {"stepcomp/bv.ww", "stepcomp/vol.ww"}};
    for (const auto& [bv, volume] : bedVolumes)
    {
        EXPECT_GT(p->PrimaryDouble(bv), 0.0) << bv;
        EXPECT_NEAR(p->PrimaryDouble(bv), p->PrimaryDouble(volume) / resin, 1e-9) << bv;
    }
    EXPECT_NEAR(p->PrimaryDouble("step/bv.fast"), p->PrimaryDouble("step/bv.fast.in"), 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/v.ww"), p->PrimaryDouble("stepcomp/q.ww") / p->PrimaryDouble("filter/fa"),
                1e-9);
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

// The adaptor's records of the primary filter, from the details of step 2: the vessel, cylinder
// and resin rounded by the project's round system, one dilution taking all of the acid unless the
// regeneration is progressive, a capacity typed by hand kept apart from the model's, and a safety
// factor of 0 taken as 1.
TEST(CpAdaptor, PrimaryFilterRecordsFollowTheDetails)
{
    using iex::cp::CPDesignAdaptor;
    struct Case
    {
        const char* roundSystem;
        bool progressive;
        double givenCapacity; // compcomp/nk.init
        double safetyFactor;  // compcomp/sf
        double portion1, portion2, concentration2;
        double initialCapacity, appliedSafetyFactor;
        bool bedDemi, primaryDemi; // step/bwsep.demi of the bed's step and of the filter's
        double supplied;           // stepcomp/konz.d of the filter's acid
    };
    const Case cases[] = {
        {"iso", false, 0.0, 1.5, 100.0, 0.0, 0.0, 0.0, 1.5, true, false, 30.0},
        {"us", true, 0.0, 0.0, 30.0, 70.0, 8.0, 0.0, 1.0, false, true, 33.0},
        {"iso", true, 1.1, 1.2, 30.0, 70.0, 8.0, 1.1, 1.2, true, true, 31.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.roundSystem) + (c.progressive ? " progressive" : " one dilution"));
        auto p = NewProject();
        p->Detail("project/round.system").SetValue(wxString(c.roundSystem));
        p->PrimaryDetail("stepcomp/progressive")->SetValue(c.progressive);
        p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(30.0);
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(8.0);
        p->PrimaryDetail("stepcomp/konz.d")->SetValue(c.supplied);
        p->PrimaryDetail("compcomp/nk.init")->SetValue(c.givenCapacity);
        p->PrimaryDetail("compcomp/sf")->SetValue(c.safetyFactor);
        p->Detail("step/bwsep.demi", 1).SetValue(c.bedDemi);
        p->PrimaryDetail("step/bwsep.demi")->SetValue(c.primaryDemi);
        // Whether the filter's waste is neutralised, here with the regeneration's kind.
        p->PrimaryDetail("step/neutral")->SetValue(c.progressive);
        // The capacity model's parameters, each from its own step.
        p->PrimaryDetail("step/leakage.max")->SetValue(3.0);
        p->Detail("step/wqws", 1).SetValue(17.5);
        p->PrimaryDetail("stepcomp/rmb")->SetValue(120.0);
        p->PrimaryDetail("step/q.fill")->SetValue(42.0);
        const std::string round = c.roundSystem;

        const auto filter = CPDesignAdaptor::CreatePrimaryFilterConfig(*p);
        EXPECT_DOUBLE_EQ(filter.diameterRoundingStep, p->Setting("d.round." + round));
        EXPECT_DOUBLE_EQ(filter.diameterRoundingStep2, p->Setting("d.round2." + round));
        EXPECT_FALSE(filter.wallThicknessTable.values.empty());
        const DetailData limit = p->GetSetting("d.limit");
        ASSERT_TRUE(limit.IsOk());
        ASSERT_LT(limit.GetMinValue(), limit.GetMaxValue());
        EXPECT_DOUBLE_EQ(filter.diameterRange.maximum, limit.GetMaxValue());
        EXPECT_DOUBLE_EQ(filter.diameterRange.minimum, limit.GetMinValue());
        const auto compartment = CPDesignAdaptor::CreatePrimaryCompartmentConfig(*p);
        EXPECT_DOUBLE_EQ(compartment.cylinderRoundingStep, p->Setting("h.cyl.round." + round));
        EXPECT_DOUBLE_EQ(compartment.bedHeightMax, p->Setting("sh.max.limit"));
        EXPECT_GT(compartment.bedHeightMax, 0.0);
        EXPECT_DOUBLE_EQ(compartment.specificFlowRateDefault, p->Setting("svb.default"));
        EXPECT_GT(compartment.specificFlowRateDefault, 0.0);

        const auto acid = CPDesignAdaptor::CreatePrimaryStepComponentConfig(*p);
        EXPECT_EQ(acid.regenerant, p->PrimaryAcid());
        EXPECT_GT(acid.regenerantMolarMass, 0.0);
        EXPECT_DOUBLE_EQ(acid.stockConcentration, c.supplied);
        EXPECT_DOUBLE_EQ(acid.portion1, c.portion1);
        EXPECT_DOUBLE_EQ(acid.portion2, c.portion2);
        EXPECT_DOUBLE_EQ(acid.concentration2, c.concentration2);

        const auto resin = CPDesignAdaptor::CreatePrimarySacComponentConfig(*p);
        EXPECT_EQ(resin.resinType, "SAC");
        EXPECT_DOUBLE_EQ(resin.initialCapacity, c.initialCapacity);
        EXPECT_DOUBLE_EQ(resin.capacity, 0.0);
        EXPECT_DOUBLE_EQ(resin.safetyFactor, c.appliedSafetyFactor);
        EXPECT_DOUBLE_EQ(resin.volumeRoundingStep, p->Setting("vol.round." + round));
        EXPECT_NE(resin.bedExpansion, nullptr);
        // The catalogue's model of the resin with its acid in a cation filter, its leakage the
        // filter's, its end point the mixed bed's, its acid level the filter's.
        EXPECT_FALSE(resin.capacityModel.GetFactors().empty());
        const auto& parameters = resin.capacityModel.GetParameters();
        for (const auto& [name, value] : {std::pair<const char*, double>{"step/leakage.max", 3.0},
                                          {"step/wqws", 17.5},
                                          {"stepcomp/rmb", 120.0}})
        {
            ASSERT_TRUE(parameters.count(name)) << name;
            EXPECT_DOUBLE_EQ(parameters.at(name), value) << name;
        }

        const auto step = CPDesignAdaptor::CreatePrimaryStepConfig(*p);
        EXPECT_EQ(step.stepType, "GS");
        EXPECT_DOUBLE_EQ(step.leakageMax, 3.0);
        EXPECT_GT(step.backwashSafetyFactor, 0.0);
        EXPECT_EQ(step.neutralization, c.progressive);
        EXPECT_EQ(step.separateBackwash, c.primaryDemi);
        EXPECT_DOUBLE_EQ(step.fastRinseReference, 42.0);
    }
}

// A resin without a name has nothing of a resin: its type is read, no model is built.
TEST(CpAdaptor, PrimaryResinWithoutANameKeepsItsDefaults)
{
    auto p = NewProject();
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString());
    const auto resin = iex::cp::CPDesignAdaptor::CreatePrimarySacComponentConfig(*p);
    EXPECT_EQ(resin.resinType, "SAC");
    EXPECT_TRUE(resin.capacityModel.GetFactors().empty());
    EXPECT_EQ(resin.bedExpansion, nullptr);
    EXPECT_DOUBLE_EQ(resin.initialCapacity, 0.0);
}

// The primary step stands on the adaptor's tree from its construction: the vessel it is built
// on is the one the calculation sizes, the input it checks is what the records hold (so the
// sizing equals that of a vessel made from the input alone), and a second calculation of the same
// step starts afresh.
TEST(CpAdaptor, PrimaryStepIsSizedOnItsOwnTree)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("filter/vmax")->SetValue(100.0);
    p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
    p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(40.0);
    p->PrimaryDetail("stepcomp/konz.a2")->SetValue(6.0);
    auto step = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
    ASSERT_EQ(step->GetFilterCount(), 1u);
    iex::cp::CPPrimSacFilter* vessel = step->GetPrimSacFilter();
    ASSERT_NE(step->GetAcidConfig(), nullptr);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().regeneration.portion1, 40.0);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().regeneration.concentration2, 6.0);
    EXPECT_DOUBLE_EQ(step->GetFilterInput().velocity, 100.0);
    step->SetLoad(p->CationLoad(), p->HardnessLoad(), 60.0);
    step->CalculateStep(300.0, 168.0);
    EXPECT_EQ(step->GetPrimSacFilter(), vessel);
    const iex::cp::CPPrimaryCationResult first = step->GetResult().filter;
    // The resin's own calculation evaluated the model its record carries.
    iex::OperatingCapacity model = vessel->GetCompartment()->GetComponent().GetConfig().capacityModel;
    const double sf = vessel->GetCompartment()->GetComponent().GetConfig().safetyFactor;
    ASSERT_GT(model.Calculate(), 0.0);
    EXPECT_NEAR(first.capacity, model.Calculate() / sf, 1e-12);
    EXPECT_GT(first.resinVolume, 0.0);
    EXPECT_GT(first.diameter, 0.0);
    EXPECT_GT(first.acidAmount, 0.0);

    CPPrimaryCationInput in = step->GetFilterInput();
    const iex::cp::CPPrimaryCationResult alone = CalculatePrimaryCation(in);
    for (const auto& [name, a, b] : {std::tuple{"resin volume", first.resinVolume, alone.resinVolume},
                                     std::tuple{"diameter", first.diameter, alone.diameter},
                                     std::tuple{"cylinder", first.cylinderHeight, alone.cylinderHeight},
                                     std::tuple{"backwash velocity", first.backwashVelocity, alone.backwashVelocity},
                                     std::tuple{"acid", first.acidAmount, alone.acidAmount},
                                     std::tuple{"waste water", first.wasteWater, alone.wasteWater}})
        EXPECT_DOUBLE_EQ(a, b) << name;

    // Half the flow in the same step: the vessel is sized again, not left at the first run's.
    step->CalculateStep(150.0, 168.0);
    EXPECT_LT(step->GetResult().filter.diameter, first.diameter);
    step->CalculateStep(300.0, 168.0);
    EXPECT_DOUBLE_EQ(step->GetResult().filter.diameter, first.diameter);
    EXPECT_DOUBLE_EQ(step->GetResult().filter.resinVolume, first.resinVolume);
}

// Seen as any ion-exchange step, the primary step's calculation at the gross flow sizes and
// regenerates its filter as its own call does: on the filter's own run time, or, for a filter
// that runs as long as the bed, on the bed's run time the design gave it at an earlier flow.
TEST(CpAdaptor, PrimaryStepRunAsAnyIonExchangeStepSizesItsFilter)
{
    struct Case
    {
        const char* name;
        double ownRunTime;   // h, 0: the bed's
        double earlierFlow;  // m3/h of a design run before, at the bed's 168 h; 0: none
    };
    for (const Case& c : {Case{"own run time", 84.0, 0.0}, Case{"bed's run time", 0.0, 200.0}})
    {
        SCOPED_TRACE(c.name);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->PrimaryDetail("step/lz")->SetValue(c.ownRunTime);
        auto own = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
        auto seen = iex::cp::CPDesignAdaptor::CreatePrimaryCationStep(*p);
        for (const auto& step : {own, seen})
            step->SetLoad(p->CationLoad(), p->HardnessLoad(), 60.0);
        own->CalculateStep(300.0, 168.0);
        if (c.earlierFlow > 0.0)
            seen->CalculateStep(c.earlierFlow, 168.0);
        ASSERT_NO_THROW(static_cast<IEXStep&>(*seen).CombineComponentResults(300.0));
        const iex::cp::CPPrimaryCationResult& a = own->GetResult().filter;
        const iex::cp::CPPrimaryCationResult& b = seen->GetResult().filter;
        ASSERT_GT(a.resinVolume, 0.0);
        for (const auto& [name, x, y] : {std::tuple{"resin volume", a.resinVolume, b.resinVolume},
                                         std::tuple{"diameter", a.diameter, b.diameter},
                                         std::tuple{"acid", a.acidAmount, b.acidAmount},
                                         std::tuple{"waste water", a.wasteWater, b.wasteWater},
                                         std::tuple{"step waste", own->GetResult().wasteVolume,
                                                    seen->GetResult().wasteVolume},
                                         std::tuple{"throughput", own->GetResult().throughputVolume,
                                                    seen->GetResult().throughputVolume}})
            EXPECT_DOUBLE_EQ(x, y) << name;
        EXPECT_EQ(seen->GetFilterCount(), 1u);
    }
}

// The primary vessel follows the project's round system, in the fine step below 1000 mm: with
// a 5 mm wall, 40 m3/h at 100 m/h need 713.65 + 10 = 723.65 mm outside.
TEST(CpProject, PrimaryVesselIsRoundedByTheProjectsRoundSystem)
{
    for (const auto& [system, diameter] : {std::pair<const char*, double>{"iso", 750.0}, {"us", 762.0}})
    {
        SCOPED_TRACE(system);
        auto p = NewProject();
        p->Detail("project/round.system").SetValue(wxString(system));
        EnterCondensate(*p, 60.0, 40.0, 168.0);
        p->PrimaryDetail("filter/ds")->SetValue(5.0);
        p->PrimaryDetail("filter/ds.gum")->SetValue(0.0);
        p->PrimaryDetail("filter/vmax")->SetValue(100.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("filter/d"), diameter, 1e-9);
    }
}

// The polisher's design carries the primary filter as a step of its own, sized at the bed's
// gross flow and over the bed's run time (300 m3/h x 168 h = 50 400 m3) unless it has its own,
// on the condensate the design prepared; without the filter the step stands there uncalculated.
TEST(CpDesign, RunsThePrimaryFilterAndTheCoupledMixedBed)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->GetCPConfig().usePrimaryCation);
    iex::cp::CPPrimSacStep* primary = design->GetPrimaryStep();
    ASSERT_NE(primary, nullptr);
    EXPECT_NEAR(primary->GetResult().throughputVolume, 50400.0, 1e-6);
    EXPECT_DOUBLE_EQ(primary->GetResult().filter.resinVolume, p->GetPrimaryResult().resinVolume);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol"), p->GetPrimaryResult().resinVolume);
    // The step keeps the vessel and the resin it was sized with.
    ASSERT_NE(primary->GetPrimSacComponent(), nullptr);
    ASSERT_NE(primary->GetPrimSacFilter(), nullptr);
    EXPECT_DOUBLE_EQ(primary->GetPrimSacComponent()->GetResult().volumeTotal,
                     p->PrimaryDouble("compcomp/vol"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacComponent()->GetResult().operatingCapacity, p->PrimaryDouble("compcomp/nk"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacFilter()->GetPrimSacResult().diameter, p->PrimaryDouble("filter/d"));
    EXPECT_DOUBLE_EQ(primary->GetPrimSacFilter()->GetPrimSacResult().cylinderHeight, p->PrimaryDouble("compartment/h.cyl"));
    // The condensate's cations as the design saw them (meq/l): those the project stored.
    EXPECT_DOUBLE_EQ(primary->GetFilterInput().cationLoad, p->CationLoad());
    EXPECT_GT(p->CationLoad(), 0.0);
    // Step 1 of the design's step list is the primary filter's, step 2 the bed.
    ASSERT_EQ(design->GetMBStepCount(), 2u);
    EXPECT_EQ(&design->GetStep(1), primary);
    // It is an ion-exchange step on its own records, not a mixed-bed step; its filter is the
    // vessel it was sized in.
    IEXStep& first = design->GetStep(1);
    EXPECT_NE(dynamic_cast<iex::cp::CPPrimSacStepConfig*>(&first.GetConfig()), nullptr);
    EXPECT_NE(dynamic_cast<const iex::cp::CPPrimSacStepResult*>(&std::as_const(first).GetResult()), nullptr);
    EXPECT_THROW(design->GetMBStep(1), std::bad_cast);
    ASSERT_EQ(first.GetFilterCount(), 1u);
    EXPECT_EQ(&first.GetFilter(1), primary->GetPrimSacFilter());
    EXPECT_THROW(first.GetFilter(2), std::out_of_range);
    EXPECT_EQ(design->GetStep(2).GetFilterCount(), 1u);
    auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetMBStep(2));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(&design->BedStep(), bed);
    EXPECT_NEAR(bed->GetCPResult().throughputVolume, 50400.0, 1e-6); // 300 m3/h x 168 h
    EXPECT_DOUBLE_EQ(bed->GetCPConfig().primaryLeakageMax, p->PrimaryDouble("step/leakage.max"));

    // Its own run time: 250 h.
    p->PrimaryDetail("step/lz")->SetValue(250.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    EXPECT_NEAR(design->GetPrimaryStep()->GetResult().throughputVolume, 75000.0, 1e-6);

    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    EXPECT_FALSE(design->GetCPConfig().usePrimaryCation);
    // The filter's tree still stands ahead of the bed, and nothing calculated it.
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    ASSERT_EQ(design->GetMBStepCount(), 2u);
    EXPECT_EQ(&design->GetStep(1), design->GetPrimaryStep());
    EXPECT_EQ(design->GetPrimaryStep()->GetResult().throughputVolume, 0.0);
    ASSERT_EQ(design->GetStep(1).GetFilterCount(), 1u);
    ASSERT_NE(design->GetPrimaryStep()->GetPrimSacComponent(), nullptr);
    EXPECT_EQ(design->GetPrimaryStep()->GetPrimSacComponent()->GetResult().volumeTotal, 0.0);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBStep*>(&design->BedStep()), nullptr);
    EXPECT_DOUBLE_EQ(p->GetPrimaryResult().resinVolume, 0.0);
}

// The polisher's records extend the ion-exchange base records and the mixed bed's by their few
// values, start from the base's defaults, and copy every added value.
TEST(CpDesign, RecordsExtendTheirBaseRecordsAndCopyTheirValues)
{
    using namespace iex::cp;
    static_assert(std::is_base_of_v<MBConfig, CPConfig>);
    static_assert(std::is_base_of_v<IEXConfig, MBConfig>);
    static_assert(std::is_base_of_v<MBStepConfig, CPMBStepConfig>);
    static_assert(std::is_base_of_v<IEXStepConfig, MBStepConfig>);
    static_assert(std::is_base_of_v<MBStepResult, CPMBStepResult>);
    static_assert(std::is_base_of_v<IEXStepResult, MBStepResult>);
    static_assert(std::is_base_of_v<IEXStepConfig, CPPrimSacStepConfig>);
    static_assert(!std::is_base_of_v<MBStepConfig, CPPrimSacStepConfig>);
    static_assert(std::is_base_of_v<IEXStepResult, CPPrimSacStepResult>);
    static_assert(!std::is_base_of_v<MBStepResult, CPPrimSacStepResult>);
    static_assert(std::is_base_of_v<MBCompartmentConfig, CPMBCompartmentConfig>);
    static_assert(std::is_base_of_v<MBCompartmentResult, CPMBCompartmentResult>);
    static_assert(std::is_base_of_v<MBComponentConfig, CPMBSacComponentConfig>);
    static_assert(std::is_base_of_v<IEXComponentConfig, MBComponentConfig>);
    static_assert(std::is_base_of_v<MBComponentResult, CPMBSacComponentResult>);
    static_assert(std::is_base_of_v<MBComponentConfig, CPMBSbaComponentConfig>);
    static_assert(std::is_base_of_v<MBComponentResult, CPMBSbaComponentResult>);
    static_assert(std::is_base_of_v<IEXFilterConfig, CPPrimSacFilterConfig>);
    static_assert(std::is_base_of_v<IEXFilterResult, CPPrimSacFilterResult>);
    static_assert(std::is_base_of_v<IEXComponentConfig, CPPrimSacComponentConfig>);
    static_assert(std::is_base_of_v<IEXCompartmentConfig, MBCompartmentConfig>);
    static_assert(std::is_base_of_v<IEXCompartmentResult, MBCompartmentResult>);
    static_assert(std::is_base_of_v<IEXComponentResult, MBComponentResult>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, MbComponentCalculateInput>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, CPMbSacComponentCalculateInput>);
    static_assert(std::is_base_of_v<IEXComponent::IEXComponentCalculateInput, CPMbSbaComponentCalculateInput>);
    static_assert(!std::is_base_of_v<MbComponentCalculateInput, CPMbSacComponentCalculateInput>);
    static_assert(!std::is_base_of_v<MbComponentCalculateInput, CPMbSbaComponentCalculateInput>);
    static_assert(std::has_virtual_destructor_v<IEXCompartmentConfig> &&
                  std::has_virtual_destructor_v<IEXCompartmentResult> &&
                  std::has_virtual_destructor_v<IEXComponentResult> &&
                  std::has_virtual_destructor_v<IEXComponent::IEXComponentCalculateInput>);
    static_assert(std::has_virtual_destructor_v<CPPrimSacStepConfig> &&
                  std::has_virtual_destructor_v<CPPrimSacStepResult> &&
                  std::has_virtual_destructor_v<CPMBStepConfig> && std::has_virtual_destructor_v<CPMBStepResult> &&
                  std::has_virtual_destructor_v<CPMBCompartmentConfig> &&
                  std::has_virtual_destructor_v<CPMBSacComponentConfig>);

    const CPMBSacComponentConfig resin;
    EXPECT_DOUBLE_EQ(resin.primaryCapacityFactor, 0.8);
    EXPECT_DOUBLE_EQ(resin.primaryLeakageMax, 0.0);
    EXPECT_DOUBLE_EQ(resin.primaryCapacity, 0.0);
    const CPPrimSacStepConfig primary;
    EXPECT_DOUBLE_EQ(primary.runTime, 0.0);
    EXPECT_DOUBLE_EQ(primary.leakageMax, 0.0);
    EXPECT_DOUBLE_EQ(CPPrimSacStepResult{}.throughputVolume, 0.0);
    const CPMBStepConfig bed;
    EXPECT_DOUBLE_EQ(bed.runTime, 0.0);
    EXPECT_DOUBLE_EQ(bed.primaryLeakageMax, 0.0);
    EXPECT_EQ(bed.stepType, ""); // the adaptor names the step
    EXPECT_EQ(primary.backwashTemperature.GetCelsius(), 0.0);
    EXPECT_DOUBLE_EQ(CPMBStepResult{}.throughputVolume, 0.0);
    EXPECT_FALSE(CPConfig{}.usePrimaryCation);
    EXPECT_FALSE(CPMBCompartmentConfig{}.usePrimaryCation);
    // The base records start empty: nothing of the ion-exchange compartment or resin that the
    // mixed bed does not set reaches its calculation.
    const CPMBCompartmentConfig space;
    EXPECT_DOUBLE_EQ(space.freeboardRatio, 0.0);
    EXPECT_DOUBLE_EQ(space.cylinderRoundingStep, 0.0);
    EXPECT_DOUBLE_EQ(space.specificFlowRateDefault, 0.0);
    EXPECT_EQ(space.compartmentCount, 0);
    EXPECT_DOUBLE_EQ(MbComponentCalculateInput{}.extra, 0.0);
    // The mixed bed's resin values are the ion-exchange resin's: no second field of its own.
    const CPMBSbaComponentConfig sba;
    EXPECT_DOUBLE_EQ(sba.safetyFactor, 1.0);
    EXPECT_DOUBLE_EQ(sba.swelling, 0.0);
    EXPECT_DOUBLE_EQ(sba.pressureDropCoefficient, 0.0);
    EXPECT_FALSE(sba.bedExpansion);
    EXPECT_TRUE(sba.capacityModel.GetParameters().empty() && sba.secondCapacityModel.GetParameters().empty());
    const CPMBSacComponentResult cation;
    EXPECT_TRUE(cation.resinName.empty() && cation.resinType.empty());
    EXPECT_DOUBLE_EQ(cation.volumeMax, 0.0);
    const CPMbSacComponentCalculateInput pass;
    EXPECT_DOUBLE_EQ(pass.ionLoad, 0.0);
    EXPECT_DOUBLE_EQ(pass.wBrutto, 0.0);
    // The resin reads the load and water of the input as the ion-exchange input holds them.
    CPMbSbaComponentCalculateInput anion;
    anion.ionLoad = 0.35;
    anion.sacSbaRatio = 1.5;
    const IEXComponent::IEXComponentCalculateInput& seen = anion;
    EXPECT_DOUBLE_EQ(seen.ionLoad, 0.35);
    EXPECT_DOUBLE_EQ(dynamic_cast<const CPMbSbaComponentCalculateInput&>(seen).sacSbaRatio, 1.5);

    CPMBSacComponentConfig given;
    given.primaryLeakageMax = 2.5;
    given.primaryCapacity = 1.1;
    given.primaryCapacityFactor = 0.6;
    struct Expansion : BedExpansionI
    {
        double GetExpansion(double, const Temperature&) const override { return 0.0; }
        std::string GetCoefficientText() const override { return {}; }
        bool IsValid() const override { return true; }
    };
    given.bedExpansion = std::make_shared<Expansion>();
    given.capacityModel = iex::OperatingCapacity({{"step/wqws", 10.0}}, {});
    const CPMBSacComponentConfig copied = given;
    EXPECT_DOUBLE_EQ(copied.primaryLeakageMax, 2.5);
    EXPECT_DOUBLE_EQ(copied.primaryCapacity, 1.1);
    EXPECT_DOUBLE_EQ(copied.primaryCapacityFactor, 0.6);
    // The bed expansion is shared, the capacity model is the copy's own.
    EXPECT_EQ(copied.bedExpansion, given.bedExpansion);
    given.capacityModel.SetParameter("step/wqws", 20.0);
    EXPECT_DOUBLE_EQ(copied.capacityModel.GetParameters().at("step/wqws"), 10.0);
    // Held and destroyed through the base type, and found again by its run-time type.
    std::shared_ptr<IEXStepConfig> base = std::make_shared<CPPrimSacStepConfig>(primary);
    EXPECT_NE(dynamic_cast<CPPrimSacStepConfig*>(base.get()), nullptr);
    EXPECT_EQ(dynamic_cast<MBStepConfig*>(base.get()), nullptr);
}

// The bed's cation resin keeps what the primary filter hands it: its leakage (0..100 %) and its
// resin's capacity, of which the catalogue's 0.8 is credited (1.2 eq/l -> 0.96 eq/l).
TEST(CpDesign, BedsCationResinIsCreditedWithAShareOfThePrimaryCapacity)
{
    struct Case
    {
        double leakage, capacity, factor;
        double leakageKept, capacityKept, threshold;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2.0, 1.2, 0.8, 2.0, 1.2, 0.96},
        {150.0, 1.2, 0.8, 100.0, 1.2, 0.96},
        {2.0, 0.0, 0.8, 2.0, 0.0, 0.0},   // no capacity: nothing credited
        {2.0, nan, 0.8, 2.0, 0.0, 0.0},
        {2.0, 1.2, 0.0, 2.0, 1.2, 0.0},   // no share: nothing credited
        {nan, 1.0, 0.5, 0.0, 1.0, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.leakage) + " % " + std::to_string(c.capacity) + " eq/l x " +
                     std::to_string(c.factor));
        auto config = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        config->primaryCapacityFactor = c.factor;
        iex::cp::CPMBSacComponent resin(config, std::make_shared<MBComponentResult>());
        resin.SetPrimary(c.leakage, c.capacity);
        EXPECT_DOUBLE_EQ(config->primaryLeakageMax, c.leakageKept);
        EXPECT_DOUBLE_EQ(config->primaryCapacity, c.capacityKept);
        EXPECT_NEAR(resin.GetConfig().primaryCapacityThreshold, c.threshold, 1e-12);
    }
    // A default record carries the catalogue's usual share.
    EXPECT_DOUBLE_EQ(iex::cp::CPMBSacComponentConfig{}.primaryCapacityFactor, 0.8);

    // In the polisher's design the bed's cation resin is this class, coupled to the filter.
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* resin = dynamic_cast<iex::cp::CPMBSacComponent*>(p->GetDesign()->FirstCompartment().GetComponents().front().get());
    ASSERT_NE(resin, nullptr);
    EXPECT_DOUBLE_EQ(resin->GetCPConfig().primaryCapacity, p->PrimaryDouble("compcomp/nk"));
    EXPECT_DOUBLE_EQ(resin->GetCPConfig().primaryLeakageMax, p->PrimaryDouble("step/leakage.max"));
    EXPECT_NEAR(resin->GetConfig().primaryCapacityThreshold, 0.8 * p->PrimaryDouble("compcomp/nk"), 1e-12);
}

// What a strong-acid cation resin takes up from the water: every cation, hardness and metals
// counted apart; anions and negative entries count nothing.
TEST(CpDesign, CationAndHardnessLoadsOfAWater)
{
    Liquid water;
    water.meql.ca.value = 1.0;
    water.meql.mg.value = 0.5;
    water.meql.na.value = 0.2;
    water.meql.k.value = 0.1;
    water.meql.nh4.value = 2.0;
    water.meql.fe2.value = 0.05;
    water.meql.mn.value = -0.3;
    water.meql.cl.value = 3.0;
    EXPECT_NEAR(iex::cp::CationLoadOf(water), 3.85, 1e-12);
    EXPECT_NEAR(iex::cp::HardnessLoadOf(water), 1.55, 1e-12);
    EXPECT_DOUBLE_EQ(iex::cp::OtherCationLoadOf(water), 0.0);
    // Aluminium is a metal; the two other cations are taken up and counted on their own.
    water.meql.al.value = 0.04;
    water.meql.x1.value = 0.3;
    water.meql.x2.value = 0.01;
    EXPECT_NEAR(iex::cp::CationLoadOf(water), 4.2, 1e-12);
    EXPECT_NEAR(iex::cp::HardnessLoadOf(water), 1.59, 1e-12);
    EXPECT_NEAR(iex::cp::OtherCationLoadOf(water), 0.31, 1e-12);
}

TEST(CpProject, PrimaryNeutralisationSwitchIsTheCataloguesAfterLoading)
{
    auto p = NewProject();
    EXPECT_FALSE(p->PrimaryBool("step/neutral"));
    p->PrimaryDetail("step/neutral")->SetValue(true);
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto reopened = Reopen(*p);
    EXPECT_FALSE(reopened->PrimaryBool("step/neutral"));
}

// With the silica capacity in use, a condensate without silica is designed without touching the
// silica model: a run with silica between two silica-free ones leaves nothing behind, and no
// result of the bed is infinite or undefined.
TEST(CpProject, SilicaFreeCondensateLeavesTheSilicaModelAsItWas)
{
    auto p = NewProject();
    p->Detail("project/nk.use.sio2capacity").SetValue(true);
    auto silica = [&](double mgl) {
        EnterCondensate(*p, 60.0);
        p->FindLiquidDetail("liquid/sio2.orig", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/sio2.mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail("liquid/sio2.meql", 1)->SetValue(IonTable::Instance().ConvertToMeql(mgl, "sio2", "mg/l"));
        p->CalculateFeed();
        p->CalculateDesign();
    };
    const char* results[] = {"compcomp/vol", "compcomp/nk", "compcomp/nk.sio2", "compcomp/nk.a3sio2", "compcomp/il",
                             "compcomp/sio2spec"};
    ASSERT_NO_THROW(silica(0.0));
    std::vector<double> first;
    for (const char* key : results)
    {
        first.push_back(D(*p, key, 1, 1, 1, 2));
        EXPECT_TRUE(std::isfinite(first.back())) << key;
    }
    EXPECT_EQ(D(*p, "compcomp/nk.sio2", 1, 1, 1, 2), 0.0);
    ASSERT_NO_THROW(silica(0.05));
    EXPECT_GT(D(*p, "compcomp/nk.sio2", 1, 1, 1, 2), 0.0);
    ASSERT_NO_THROW(silica(0.0));
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_DOUBLE_EQ(D(*p, results[i], 1, 1, 1, 2), first[i]) << results[i];
}

// The acid is the user's choice among the catalogue's: its own capacity, level, concentrations
// and displacement come in, what was put in for the acid before goes; a capacity given by hand
// stands before the catalogue's, also for a resin the catalogue has no capacity for with that acid.
TEST(CpProject, PrimaryAcidSafetyFactorAndGivenCapacityReachTheDesign)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryAcid(), "HCl");
    EXPECT_TRUE(p->GetPolisherMessages().empty());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 80.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1"), 5.0);
    const double hclVolume = p->PrimaryDouble("compcomp/vol");
    const double ia = p->PrimaryDouble("compcomp/il");

    p->SetPrimaryAcid("H2SO4");
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryText("stepcomp/rm"), "H2SO4");
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 0.9, 1e-9); // the capacity model at 150 g/l
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 150.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1"), 2.0);
    const double h2so4Volume = p->PrimaryDouble("compcomp/vol");
    EXPECT_EQ(h2so4Volume, std::max(RoundUp25(ia / 0.9), hclVolume));
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.neutral"), h2so4Volume * 0.150, 1e-9 * h2so4Volume);
    // As delivered: sulphuric acid of 96 %.
    EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.delivered"), h2so4Volume * 0.150 / 0.96, 1e-9 * h2so4Volume);
    // Sulphuric acid progressively: half in the first, weak dilution, the rest at the catalogue's
    // second strength; less volume to inject than all of it weak.
    {
        const double single = p->PrimaryDouble("stepcomp/vol.in1");
        // Ticked on the resins page, which puts in the dilutions' values.
        p->PrimaryDetail("stepcomp/progressive")->SetValue(true);
        p->PrimaryDetail("stepcomp/konz.a1.portion")->SetValue(50.0);
        p->PrimaryDetail("stepcomp/konz.a2")->SetValue(p->Setting("konza2.init", "H2SO4"));
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a1.portion"), 50.0);
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.a2"), 4.0);
        // Each dilution's share is kept in its own injection; together less than all of it weak.
        const double first = p->PrimaryDouble("stepcomp/vol.in1"), second = p->PrimaryDouble("stepcomp/vol.in2");
        EXPECT_NEAR(first, 0.5 * single, 1e-9 * single);
        EXPECT_GT(second, 0.0);
        EXPECT_LT(first + second, single);
        EXPECT_GT(p->PrimaryDouble("stepcomp/vol.d2"), 0.0);
        EXPECT_GT(p->PrimaryDouble("stepcomp/t.in2"), 0.0);
        p->PrimaryDetail("stepcomp/progressive")->SetValue(false);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(p->PrimaryDouble("stepcomp/vol.in1"), single, 1e-9 * single);
        EXPECT_EQ(p->PrimaryDouble("stepcomp/vol.in2"), 0.0);
    }

    // Choosing the same acid again keeps what the user entered.
    p->PrimaryDetail("stepcomp/rmb")->SetValue(180.0);
    p->SetPrimaryAcid("H2SO4");
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/rmb"), 180.0);

    // A safety factor divides the catalogue's capacity (that of 180 g/l).
    ASSERT_NO_THROW(p->CalculateDesign());
    const double model = p->PrimaryDouble("compcomp/nk");
    p->PrimaryDetail("compcomp/sf")->SetValue(1.2);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), model / 1.2, 1e-9);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / model * 1.2), 1e-9);
    // A capacity of one's own stands as typed: the safety factor does not divide it again.
    p->PrimaryDetail("compcomp/nk.init")->SetValue(0.75);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/nk"), 0.75);
    ASSERT_GT(ia / 0.75, p->PrimaryDouble("filter/fa") * 800.0); // the load, not the depth, decides
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / 0.75), 1e-9);
    // A safety factor of 0 cannot be meant: it is the factor 1 again.
    p->PrimaryDetail("compcomp/sf")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/sf"), 1.0);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol"), RoundUp25(ia / 0.75), 1e-9);

    // An acid the catalogue gives no capacity for with this resin: the reason names the way out.
    p->PrimaryDetail("compcomp/nk.init")->SetValue(0.0);
    p->SetPrimaryAcid("NaOH");
    try
    {
        p->CalculateDesign();
        FAIL() << "no failure";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("by hand"), std::string::npos) << e.what();
    }
    p->PrimaryDetail("compcomp/nk.init")->SetValue(1.0);
    EXPECT_NO_THROW(p->CalculateDesign());
}

// The vessel given by hand: its diameter is built as given, its freeboard, wall and lining are
// the user's.
TEST(CpProject, PrimaryVesselDiameterAndFreeboardGivenByHand)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compartment/h.fb.ratio.in"), 80.0); // the catalogue's, shown
    EXPECT_GT(p->PrimaryDouble("filter/d.calculated"), 0.0); // sized by the design
    p->PrimaryDetail("filter/d")->SetValue(1900.0);
    p->PrimaryDetail("compartment/h.fb.ratio.in")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), 1900.0);
    // The catalogue's wall of a 1.9 m vessel, read between its 8 mm at 1 m and 10 mm at 2 m.
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d.calculated"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("filter/ds"), 9.8, 1e-12);
    // Inside the wall and the new project's 5 mm lining.
    EXPECT_NEAR(p->PrimaryDouble("filter/v"), 200.0 / (3.14159265358979 / 4.0 * 1.8704 * 1.8704), 1e-9);
    // No freeboard asked: the cylinder is the exhausted bed, rounded up to its step only.
    EXPECT_GE(p->PrimaryDouble("compartment/h.cyl"), p->PrimaryDouble("compartment/sh.max.total"));
    EXPECT_LT(p->PrimaryDouble("compartment/h.fb"), 100.0 + 1e-9);
    // Wall and lining narrow the inside the water flows through.
    p->PrimaryDetail("filter/ds")->SetValue(12.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(4.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), 12.0);
    EXPECT_NEAR(p->PrimaryDouble("filter/fa"), 3.14159265358979 / 4.0 * 1.868 * 1.868, 1e-12);
    // A wall of 0 is the catalogue's again.
    p->PrimaryDetail("filter/ds")->SetValue(0.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->PrimaryDouble("filter/ds"), 9.8, 1e-12);
    EXPECT_NEAR(p->PrimaryDouble("filter/fa"), 3.14159265358979 / 4.0 * 1.8724 * 1.8724, 1e-12);
    // 300 m3/h sized by 100 m/h: a 2 m vessel with the 10 mm wall of its size.
    EnterCondensate(*p, 60.0, 300.0);
    p->PrimaryDetail("filter/d")->SetValue(0.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(0.0);
    p->PrimaryDetail("filter/vmax")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), 2000.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), 10.0);
    EXPECT_LE(p->PrimaryDouble("filter/v"), 100.0);
}

// The bed's vessel: one the design sized is sized again when the flow changes, as the primary
// filter's is; one the engineer gave stands through every later change, stored or not.
TEST(CpProject, BedVesselTheDesignSizedFollowsTheFlowAndAGivenOneStands)
{
    auto p = NewProject();
    auto bed = [&](const char* key) { return D(*p, key, 1, 1); };
    EnterCondensate(*p, 60.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double small = bed("filter/d");
    ASSERT_GT(small, 0.0);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), small);
    // The flow typed after the first run: the vessel is sized for it, within the bed's velocity.
    EnterCondensate(*p, 60.0, 300.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double sized = bed("filter/d");
    EXPECT_GT(sized, small);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), sized);
    EXPECT_LE(bed("filter/v"), bed("filter/vmax") + 1e-9);
    // The vessel, its wall and its velocity as a design made for that flow from the start.
    {
        auto fresh = NewProject();
        EnterCondensate(*fresh, 60.0, 300.0);
        ASSERT_NO_THROW(fresh->CalculateDesign());
        for (const char* key : {"filter/d", "filter/ds", "filter/v"})
            EXPECT_DOUBLE_EQ(bed(key), D(*fresh, key, 1, 1)) << key;
    }

    // A sized vessel stored and opened again is still the design's, and the same flow sizes
    // the same vessel.
    {
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "filter/d.calculated", 1, 1), sized);
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), sized);
    }

    // Given by hand: it stands through a flow, a bed resin and a primary filter changed, and
    // through saving and opening.
    p->Detail("filter/d", 1, 1).SetValue(2400.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(bed("filter/d"), 2400.0);
    EXPECT_DOUBLE_EQ(bed("filter/d.calculated"), 0.0);
    std::string otherAnion;
    for (const auto& r : MasterDatabase::GetResins("CP"))
        if (r.resintype == "SBA" && r.resin != p->GetText("compcomp/resin.name", 1, 1, 1, 2).ToStdString())
            otherAnion = r.resin;
    ASSERT_FALSE(otherAnion.empty()) << "the catalogue holds a second anion resin for the bed";
    struct Change
    {
        const char* what;
        std::function<void(CPProject&)> apply;
    };
    const Change changes[] = {
        {"flow", [](CPProject& q) { EnterCondensate(q, 60.0, 100.0); }},
        {"bed anion resin",
         [&](CPProject& q) { q.Detail("compcomp/resin.name", 1, 1, 1, 2).SetValue(wxString::FromUTF8(otherAnion)); }},
        {"primary filter off", [](CPProject& q) { q.Detail("arrangement/use.primary.cation").SetValue(false); }},
        {"primary filter on", [](CPProject& q) { q.Detail("arrangement/use.primary.cation").SetValue(true); }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        c.apply(*p);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(bed("filter/d"), 2400.0);
    }
    auto q = Reopen(*p);
    EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), 2400.0);
    EnterCondensate(*q, 60.0, 20.0);
    ASSERT_NO_THROW(q->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*q, "filter/d", 1, 1), 2400.0);
    EXPECT_DOUBLE_EQ(D(*q, "filter/d.calculated", 1, 1), 0.0);
}

TEST(CpProject, UnknownPrimaryResinFailsWithAReason)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString("No such resin'; --"));
    try
    {
        p->CalculateDesign();
        FAIL() << "no failure";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("operating capacity"), std::string::npos);
    }
}

// Each step carries its run time; the plant holds none. A project stored while the plant held
// it is handed it on opening: both steps take it (also over a run time the primary step held,
// which nothing read while the plant held the run time), the plant's is 0 and the project is
// calculated at once with the results it had. Saved and opened again, it stays so.
TEST(CpProject, StoredRunTimeIsHandedToTheStepsOnceAndCalculated)
{
    auto p = NewProject();
    // A new project holds no run time, neither at the plant nor at the bed's step.
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), 0.0);
    EnterCondensate(*p, 60.0, 300.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 20.0);
    EXPECT_DOUBLE_EQ(D(*p, "project/lz"), 0.0); // the design writes the run time at the step
    const double primaryVolume = p->PrimaryDouble("compcomp/vol"), bedVolume = D(*p, "compcomp/vol", 1, 1, 1, 1);
    const double bedThroughput = D(*p, "project/wbrutto"), netFlow = D(*p, "project/qnetto");
    ASSERT_GT(primaryVolume, 0.0);
    {
        // Saved and opened again: nothing to hand over, the same values.
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
        ASSERT_NO_THROW(q->CalculateDesign());
        EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(D(*q, "project/wbrutto"), bedThroughput);
    }
    struct Case
    {
        double bedRunTime;     // stored in the bed's step
        double primaryRunTime; // stored in the primary filter's step
        double expectPrimary;
    };
    // The plant's run time goes to both steps, whatever they held.
    for (const Case& c : {Case{0.0, 0.0, 20.0}, Case{20.0, 0.0, 20.0}, Case{0.0, 10.0, 20.0}, Case{20.0, 30.0, 20.0},
                          Case{168.0, 10.0, 20.0}})
    {
        SCOPED_TRACE(c.primaryRunTime);
        // As stored while the plant held the run time, with results that are out of date.
        p->Detail("project/lz").SetValue(20.0);
        p->Detail("step/lz", 1).SetValue(c.bedRunTime);
        p->PrimaryDetail("step/lz")->SetValue(c.primaryRunTime);
        p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("step/lz"), c.expectPrimary);
        EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
        // Calculated on opening: the results are those of the run times it carries.
        EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(D(*q, "project/wbrutto"), bedThroughput);
        EXPECT_DOUBLE_EQ(D(*q, "project/qnetto"), netFlow);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("compcomp/vol"), primaryVolume);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("step/wbrutto"), 300.0 * c.expectPrimary);
        // Once handed over, a later opening finds nothing to hand over: stale results stay as
        // stored, and the run times stay where they are.
        q->PrimaryDetail("compcomp/vol")->SetValue(1.0);
        auto r = Reopen(*q);
        EXPECT_DOUBLE_EQ(r->PrimaryDouble("compcomp/vol"), 1.0);
        EXPECT_DOUBLE_EQ(D(*r, "step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(D(*r, "project/lz"), 0.0);
    }
    // A stored project with no run time at the plant is not calculated on opening.
    p->Detail("project/lz").SetValue(0.0);
    p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
    EXPECT_DOUBLE_EQ(Reopen(*p)->PrimaryDouble("compcomp/vol"), 1.0);
    // A stored project that no longer calculates still opens, with its stored results and the reason.
    p->Detail("project/lz").SetValue(20.0);
    p->PrimaryDetail("compcomp/resin.name")->SetValue(wxString("No such resin"));
    p->PrimaryDetail("compcomp/vol")->SetValue(1.0);
    std::unique_ptr<CPProject> q;
    ASSERT_NO_THROW(q = Reopen(*p));
    EXPECT_DOUBLE_EQ(q->PrimaryDouble("compcomp/vol"), 1.0);
    EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
    EXPECT_DOUBLE_EQ(D(*q, "project/lz"), 0.0);
    bool said = false;
    for (const std::string& m : q->GetPolisherMessages())
        said = said || m.find("could not be calculated on opening") != std::string::npos;
    EXPECT_TRUE(said);
}

// Every value of the project's document, one line each: where it sits (its groups with their
// numbering attributes), its class, name, type and value.
void CollectStoredValues(const wxXmlNode* node, const std::string& path, std::vector<std::string>& lines)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        std::string here = path + "/" + child->GetName().utf8_string();
        for (const wxXmlAttribute* a = child->GetAttributes(); a; a = a->GetNext())
            here += "[" + a->GetName().utf8_string() + "=" + a->GetValue().utf8_string() + "]";
        if (child->GetName() == "detail")
            lines.push_back(here);
        else
            CollectStoredValues(child, here, lines);
    }
}

std::vector<std::string> StoredValues(const CPProject& p)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    p.GetProjectData()->Save(&root);
    std::vector<std::string> lines;
    CollectStoredValues(&root, "", lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A project saved by this program (the run time at the steps only) opens as it was stored: nothing
// is recalculated, no value changes and the project is not marked modified.
TEST(CpProject, SavedProjectOpensWithItsStoredValuesAndUnmodified)
{
    struct Case
    {
        const char* what;
        double plantRunTime; // left at the plant after the calculation, before saving
    };
    for (const Case& c : {Case{"run time at the step only", 0.0}})
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 20.0);
        ASSERT_NO_THROW(p->CalculateDesign());
        p->Detail("project/lz").SetValue(c.plantRunTime);
        p->Detail("project/lz").SetChanged(c.plantRunTime > 0.0);
        ASSERT_TRUE(p->Save());
        const std::vector<std::string> saved = StoredValues(*p);
        auto q = Reopen(*p);
        EXPECT_FALSE(q->GetChanged());
        const std::vector<std::string> opened = StoredValues(*q);
        std::vector<std::string> differ;
        std::set_symmetric_difference(saved.begin(), saved.end(), opened.begin(), opened.end(),
                                      std::back_inserter(differ));
        EXPECT_TRUE(differ.empty()) << differ.size() << " lines differ, the first: " << differ.front();
        EXPECT_DOUBLE_EQ(D(*q, "step/lz", 1), 20.0);
        // Opening builds no design: the first calculation does.
        EXPECT_EQ(q->GetDesign(), nullptr);
        for (const std::string& m : q->GetPolisherMessages())
            EXPECT_EQ(m.find("on opening"), std::string::npos) << m;
    }
}

// Opening builds no design, so a stored project whose bed the catalogue no longer knows opens
// with its stored results; the calculation then says what is wrong.
TEST(CpProject, StoredProjectWithAnUnknownBedResinStillOpens)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 20.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double volume = D(*p, "compcomp/vol", 1, 1, 1, 1);
    p->Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString("No such resin"));
    std::unique_ptr<CPProject> q;
    ASSERT_NO_THROW(q = Reopen(*p));
    EXPECT_EQ(q->GetDesign(), nullptr);
    EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 1, 1, 1, 1), volume);
    EXPECT_THROW(q->CalculateDesign(), std::invalid_argument);
}

TEST(CpProject, PrimaryFilterIsStepTwoOfTheStoredProject)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    // Step 2 stands from the start, with the primary filter's own resin and acid.
    EXPECT_EQ(p->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8");
    EXPECT_EQ(p->GetText("stepcomp/rm", 2, -1, -1, 1), "HCl");
    p->Detail("step/leakage.max", 2).SetValue(3.0);
    p->Detail("filter/vmax", 2, 1).SetValue(100.0); // a smaller vessel than the bed's
    p->CalculateDesign();
    auto q = Reopen(*p);
    // The primary filter's inputs and results are those of step 2 with filter, compartment,
    // resin and acid 1; the mixed bed's stay with step 1.
    EXPECT_DOUBLE_EQ(D(*q, "step/leakage.max", 2), 3.0);
    EXPECT_DOUBLE_EQ(D(*q, "step/wbrutto", 2), 200.0 * 500.0);
    EXPECT_DOUBLE_EQ(D(*q, "compcomp/vol", 2, 1, 1, 1), p->PrimaryDouble("compcomp/vol"));
    EXPECT_GT(D(*q, "compcomp/vol", 2, 1, 1, 1), 0.0);
    EXPECT_GT(D(*q, "filter/d", 2, 1), 0.0);
    EXPECT_GT(D(*q, "compartment/h.cyl", 2, 1, 1), 0.0);
    EXPECT_GT(D(*q, "stepcomp/rb.delivered", 2, -1, -1, 1), 0.0);
    EXPECT_GT(D(*q, "step/vol.waste", 2), 0.0);
    EXPECT_NE(D(*q, "compcomp/vol", 1, 1, 1, 1), D(*q, "compcomp/vol", 2, 1, 1, 1));
    EXPECT_NE(D(*q, "filter/d", 1, 1), D(*q, "filter/d", 2, 1));
    EXPECT_TRUE(ProjectKeysStartingWith(*q, "arrangement/prim.").empty());
    // The mixed bed behind it sees the permitted leakage of step 2.
    EXPECT_NEAR(D(*q, "step/leakage", 2), q->CationLoad() * 0.03, 1e-12);

    // Switched off, the step is still kept (and its values with it).
    q->Detail("arrangement/use.primary.cation").SetValue(false);
    q->CalculateDesign();
    auto r = Reopen(*q);
    EXPECT_DOUBLE_EQ(D(*r, "step/leakage.max", 2), 3.0);
    EXPECT_EQ(r->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8");
}

TEST(CpProject, PolisherStoredWithThePrimaryFilterInTheArrangementOpensAndCalculatesAsBefore)
{
    // Today's form, calculated: the reference.
    auto now = NewProject();
    EnterCondensate(*now, 60.0);
    now->Detail("step/leakage.max", 2).SetValue(3.0);
    now->Detail("step/lz", 2).SetValue(250.0);
    now->Detail("compcomp/resin.name", 2, 1, 1, 1).SetValue(wxString("Polycat SAC 8 macro"));
    now->Detail("stepcomp/rmb", 2, -1, -1, 1).SetValue(120.0);
    now->Detail("filter/ds.gum", 2, 1).SetValue(3.0);
    // Twice, as the walk to the cost page calculates it: the plant is priced from the figures
    // of the calculation before.
    now->CalculateDesign();
    now->CalculateDesign();

    // The same plant as it was stored before: the primary filter's values with the arrangement
    // under "arrangement/prim.", the project (calculated then) without a step 2.
    auto old = NewProject();
    EnterCondensate(*old, 60.0);
    old->CalculateDesign();
    IEXProjectData* data = old->GetProjectData();
    data->DeleteStep(2);
    ASSERT_EQ(data->GetStep(2), nullptr);
    struct Stored
    {
        const char* name;
        const char* type;
        double number;
        const char* text;
    };
    const Stored stored[] = {
        {"lz", "double", 250.0, nullptr},   {"leakage.max", "double", 3.0, nullptr},
        {"rmb", "double", 120.0, nullptr},  {"ds.gum", "double", 3.0, nullptr},
        {"v", "double", -1.0, nullptr},     {"konz.a1", "double", -1.0, nullptr},
        {"sf", "double", 1.0, nullptr},     {"progressive", "bool", 0.0, nullptr},
        {"vol.stock", "double", 0.25, nullptr}, // a result of an earlier run, m3
        {"resin.name", "string", 0.0, "Polycat SAC 8 macro"},
        {"rm", "string", 0.0, "HCl"},
    };
    DetailList& details = data->GetDetails();
    for (const Stored& s : stored)
    {
        DetailData d("arrangement", wxString("prim.") + s.name, s.type, "");
        if (s.text)
            d.SetValue(wxString(s.text));
        else if (wxString(s.type) == "bool")
            d.SetValue(s.number != 0.0);
        else
            d.SetValue(s.number);
        details.AddDetail(wxString("arrangement/prim.") + s.name, d);
    }
    ASSERT_EQ(ProjectKeysStartingWith(*old, "arrangement/prim.").size(), std::size(stored));
    ASSERT_TRUE(old->Save());

    auto opened = Reopen(*old);
    // Opened, the values stand in step 2 and the arrangement keeps none of them.
    EXPECT_TRUE(ProjectKeysStartingWith(*opened, "arrangement/prim.").empty());
    EXPECT_DOUBLE_EQ(D(*opened, "step/lz", 2), 250.0);
    EXPECT_DOUBLE_EQ(D(*opened, "step/leakage.max", 2), 3.0);
    EXPECT_DOUBLE_EQ(D(*opened, "stepcomp/rmb", 2, -1, -1, 1), 120.0);
    EXPECT_DOUBLE_EQ(D(*opened, "filter/ds.gum", 2, 1), 3.0);
    EXPECT_DOUBLE_EQ(D(*opened, "stepcomp/vol.d1", 2, -1, -1, 1), 250.0); // litres in the step
    EXPECT_EQ(opened->GetText("compcomp/resin.name", 2, 1, 1, 1), "Polycat SAC 8 macro");
    // Values the old project did not hold take the new project's.
    EXPECT_DOUBLE_EQ(D(*opened, "step/t.bw", 2), opened->Setting("bwsep.time.init"));

    // The same within the last digits the stored water analysis rounds to.
    auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); };
    opened->CalculateDesign();
    for (const char* key : {"compcomp/vol", "compcomp/il", "filter/d", "compartment/h.cyl", "stepcomp/rb.delivered",
                            "step/vol.waste", "step/wnetto", "stepcomp/konz.a1", "filter/vmax"})
        EXPECT_PRED2(same, opened->PrimaryDouble(key), now->PrimaryDouble(key)) << key;
    EXPECT_GT(opened->PrimaryDouble("compcomp/vol"), 0.0);
    // The mixed bed behind it, and the plant's costs, come out the same.
    EXPECT_PRED2(same, D(*opened, "compcomp/vol", 1, 1, 1, 1), D(*now, "compcomp/vol", 1, 1, 1, 1));
    EXPECT_PRED2(same, D(*opened, "compcomp/il", 1, 1, 1, 1), D(*now, "compcomp/il", 1, 1, 1, 1));
    opened->CalculateDesign();
    EXPECT_GT(D(*now, "cost/cost.system.total"), 0.0);
    EXPECT_PRED2(same, D(*opened, "cost/cost.system.total"), D(*now, "cost/cost.system.total"));

    // Saved again it is of today's form.
    auto again = Reopen(*opened);
    EXPECT_TRUE(ProjectKeysStartingWith(*again, "arrangement/prim.").empty());
    EXPECT_DOUBLE_EQ(D(*again, "compcomp/vol", 2, 1, 1, 1), opened->PrimaryDouble("compcomp/vol"));
}

TEST(CpModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectThatCalculates)
{
    wxLogNull quiet;
    OpenDatabases();
    DatabaseAccess::Install(nullptr);
    moduletest::ForwardingAccess access(DatabaseAccess::Get());
    access.moduleFiles["CP"] = "vnmod_cp";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("CP");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("CP", 100, 1, 1, 0, false, LoggerRef());
    double volume = -1.0;
    std::string error;
    if (auto* cp = dynamic_cast<CPProject*>(project.get()))
    {
        try
        {
            moduletest::ChooseMixedBedResins(*cp);
            EnterCondensate(*cp, 90.0);
            cp->CalculateDesign();
            volume = cp->PrimaryDouble("compcomp/vol");
        }
        catch (const std::exception& e)
        {
            error = e.what();
        }
    }
    const std::string type = project ? project->GetModuleType() : std::string();
    project.reset();
    DatabaseAccess::Install(nullptr);
    ASSERT_TRUE(installed);
    EXPECT_EQ(type, "CP");
    EXPECT_EQ(error, "");
    EXPECT_GT(volume, 0.0);

    iex::cp::CPModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    // The polisher's own six pages; the primary cation step stands on them beside the mixed bed.
    const std::vector<wxString> pages = {"Water analysis",        "Resins and regenerants", "Filter dimensioning",
                                         "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), pages);
    ProjectPanelFactory* second = module.CreateProjectPanelFactory();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getModulePanelNames(), pages);
    module.DeleteProjectPanelFactory(second);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

// The resin volume that holds a cycle's load: load / capacity x safety factor, found by halving
// between 5 l and the load at 0.1 eq/l (times the safety factor) to within 0.1 l.
TEST(CpPrimaryCation, ResinVolumeLiesBetweenTheSmallestAndTheLargestBed)
{
    struct Case
    {
        double load, capacity, safety, litres;
    };
    const Case cases[] = {
        {3000.0, 1.2, 1.0, 2500.0}, // 3000 eq / 1.2 eq/l
        {3000.0, 1.2, 1.2, 3000.0}, // with the safety factor
        {0.3, 1.2, 1.0, 5.0},       // 0.25 l: the smallest bed
        {0.0, 1.2, 1.0, 5.0},       // nothing to take up (all cations let through)
        {100.0, 0.05, 1.0, 1000.0}, // 2000 l asked, 100 eq / 0.1 eq/l at most
        {100.0, 0.05, 2.0, 2000.0}, // 4000 l asked, 2000 at most
        {100.0, 0.0, 1.0, 1000.0},  // no capacity: the largest bed
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.load) + " eq " + std::to_string(c.capacity) + " eq/l");
        const double v = iex::cp::SizedResinVolume(c.load, c.capacity, c.safety);
        EXPECT_NEAR(v, c.litres, 0.1);
        // The last midpoint, not the exact quotient: at most the last interval away from it.
        EXPECT_NE(v, c.litres);
    }
}

// The acid given against what the resin took up: 200 m3/h x 500 h of 0.03 meq/l give 3000 eq;
// 2500 l at 100 g/l give 250 kg HCl, against 3000 eq x 36.46 g/eq = 109.38 kg: 228.56 %.
TEST(CpPrimaryCation, RegenerantRatioInPercentOfTheLoadTakenUp)
{
    CPPrimaryCationInput in{200.0, 500.0, 0.03, 1.2, 0.0, 0.0, 0.0};
    in.regeneration.level = 100.0;
    in.regeneration.equivalentMass = 0.03646;
    auto r = CalculatePrimaryCation(in);
    // Not rounded: the volume the halving ends at, within 0.1 l of 2500 l.
    EXPECT_NEAR(r.resinVolume, 2500.0, 0.1);
    EXPECT_NEAR(r.regenerantRatio, r.resinVolume * 0.1 / 109.38 * 100.0, 1e-9);
    EXPECT_NEAR(r.capacity, 1.2, 1e-15);
    // The slip is not taken up: 2 % leakage, 2940 eq, 2450 l at 100 g/l against 107.19 kg.
    in.leakage = 0.02;
    r = CalculatePrimaryCation(in);
    EXPECT_NEAR(r.regenerantRatio, r.resinVolume * 0.1 / (2940.0 * 0.03646) * 100.0, 1e-9);
    EXPECT_NEAR(r.resinVolume, 2450.0, 0.1);
    // An acid whose equivalent mass is unknown has no ratio.
    in.regeneration.equivalentMass = 0.0;
    EXPECT_EQ(CalculatePrimaryCation(in).regenerantRatio, 0.0);
}

// The polisher's design tree: its own compartment and resin classes on records of their own, the
// capacity models by process and conditioning agent, the primary filter calculated first.
TEST(CpDesign, BedIsBuiltOfThePolishersOwnCompartmentAndResins)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    MBCompartment& compartment = p->GetDesign()->FirstCompartment();
    auto* cp = dynamic_cast<iex::cp::CPMBCompartment*>(&compartment);
    ASSERT_NE(cp, nullptr);
    EXPECT_TRUE(cp->GetCPConfig().usePrimaryCation);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBCompartmentResult*>(&compartment.GetResult()), nullptr);
    ASSERT_EQ(compartment.GetComponents().size(), 2u);
    MBComponent& cation = *compartment.GetComponents()[0];
    MBComponent& anion = *compartment.GetComponents()[1];
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSacComponentResult*>(&cation.GetResult()), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponent*>(&anion), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponentConfig*>(&anion.GetConfig()), nullptr);
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaComponentResult*>(&anion.GetResult()), nullptr);
    // The bed's cation resin is sized on the primary filter's 2 % slip of the condensate's
    // cations, with the capacity the primary filter was sized with.
    EXPECT_NEAR(cp->GetConfig().cationLoadFactor, p->PrimaryDouble("step/leakage.max") / 100.0, 1e-15);
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->GetPrimaryStep(), nullptr);
    auto& sac = dynamic_cast<iex::cp::CPMBSacComponentConfig&>(cation.GetConfig());
    EXPECT_DOUBLE_EQ(sac.primaryCapacity, design->GetPrimaryStep()->GetResult().filter.capacity);
    EXPECT_NEAR(sac.primaryCapacityThreshold, sac.primaryCapacityFactor * sac.primaryCapacity, 1e-15);
    // The share credited is the bed's setting (process "MB"), not the primary filter's.
    EXPECT_TRUE(p->GetSetting("primsac.nk.factor", "-", "-", "MB").IsOk());
    EXPECT_DOUBLE_EQ(sac.primaryCapacityFactor, p->Setting("primsac.nk.factor", "-", "-", "MB"));
    // The primary filter's net water: what it treats less its own water, over its run time.
    const double net = D(*p, "step/wbrutto", 2) - D(*p, "step/vol.serv", 2);
    EXPECT_NEAR(D(*p, "step/wnetto", 2), net, 1e-9 * std::abs(net));
    EXPECT_NEAR(D(*p, "step/qnetto", 2), net / 168.0, 1e-9 * std::abs(net));

    // With the silica capacity the anion resin is the polisher's silica class.
    p->Detail("project/nk.use.sio2capacity").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NE(dynamic_cast<iex::cp::CPMBSbaSiO2Component*>(
                  p->GetDesign()->FirstCompartment().GetComponents()[1].get()),
              nullptr);
    p->Detail("project/nk.use.sio2capacity").SetValue(false);

    // Without the primary filter the bed takes all the condensate's cations and no credit, even
    // where its cation resin still carries the filter's values.
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* alone = dynamic_cast<iex::cp::CPMBCompartment*>(&p->GetDesign()->FirstCompartment());
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->GetCPConfig().usePrimaryCation);
    auto& resin = dynamic_cast<iex::cp::CPMBSacComponentConfig&>(alone->GetComponent(1).GetConfig());
    resin.primaryLeakageMax = 2.0;
    resin.primaryCapacity = 1.2;
    const Liquid& water = p->GetDesign()->GetSummaryLiquid();
    alone->CalculateComponents(50400.0, 300.0, 3.0, 100.0, water);
    EXPECT_EQ(alone->GetConfig().cationLoadFactor, 1.0);
    EXPECT_EQ(resin.primaryCapacityThreshold, 0.0);
    EXPECT_NEAR(alone->GetComponent(1).GetResult().ionLoad, water.gsc, 1e-12);
}

// The polisher's adaptor on its own, outside a calculation: the primary filter's whole tree is
// step 1 whether or not the plant uses it, the bed step 2 with the plant's run time, and the cost
// data one record per step that runs.
TEST(CpDesign, AdaptorBuildsThePrimaryPlaceThenTheBedAndTheCostDataOfTheStepsThatRun)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        ASSERT_TRUE(design);
        EXPECT_NE(dynamic_cast<iex::cp::CPPrimSacStep*>(&design->GetStep(1)), nullptr);
        auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetStep(2));
        ASSERT_NE(bed, nullptr);
        EXPECT_DOUBLE_EQ(bed->GetCPConfig().runTime, 168.0);
        EXPECT_EQ(bed->GetStepComponents().size(), 2u);
        EXPECT_NE(dynamic_cast<iex::cp::CPMBCompartment*>(&design->FirstCompartment()), nullptr);
        EXPECT_NE(dynamic_cast<iex::cp::CPMBSacComponent*>(design->FirstCompartment().GetComponents()[0].get()),
                  nullptr);
        // The gross flow the user gave is the design's, once.
        EXPECT_FALSE(design->GetConfig().grossFlow.notGiven);
        EXPECT_DOUBLE_EQ(design->GetConfig().grossFlow.value, 300.0);
        EXPECT_EQ(design->GetCostData().stepOperation.size(), primary ? 2u : 1u);
        // The primary filter's whole tree is step 1 either way: the acid's step component, the
        // vessel, its compartment and its resin; the switch only says whether it is calculated.
        iex::cp::CPPrimSacStep* first = design->GetPrimaryStep();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(&design->GetStep(1), first);
        EXPECT_EQ(first->GetConfig().stepType, "GS");
        ASSERT_EQ(first->GetStepComponents().size(), 1u);
        EXPECT_EQ(first->GetAcidConfig()->regenerant, p->PrimaryAcid());
        ASSERT_EQ(first->GetFilterCount(), 1u);
        ASSERT_NE(first->GetPrimSacComponent(), nullptr);
        EXPECT_EQ(first->GetPrimSacComponent()->GetConfig().resinName,
                  p->PrimaryText("compcomp/resin.name").ToStdString());
        EXPECT_EQ(design->GetCPConfig().usePrimaryCation, primary);
        // What the primary filter hands the bed is the calculation's to fill.
        EXPECT_EQ(bed->GetCPConfig().primaryLeakageMax, 0.0);
        auto* cation = dynamic_cast<iex::cp::CPMBSacComponent*>(design->FirstCompartment().GetComponents()[0].get());
        EXPECT_EQ(cation->GetCPConfig().primaryLeakageMax, 0.0);
        EXPECT_EQ(cation->GetCPConfig().primaryCapacity, 0.0);
        auto again = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        EXPECT_TRUE(again->GetConfig().grossFlow.notGiven);
    }
}

// The records the adaptor fills for the bed and the primary filter from what the user entered:
// the bed's vessel at its own design velocity (the catalogue's where it holds none), both steps'
// resin ratio, the bed's fast-rinse velocity, and a cation resin whose silica capacity is never
// evaluated.
TEST(CpDesign, AdaptorTakesTheStepsOwnInputs)
{
    struct Case
    {
        const char* what;
        double vmax;         // "filter/vmax" of the bed
        double expectedVmax; // the vessel's design velocity
    };
    for (const Case& c : {Case{"a velocity of its own", 95.0, 95.0}, Case{"none", 0.0, 110.0}})
    {
        SCOPED_TRACE(c.what);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("filter/vmax", 1, 1).SetValue(c.vmax);
        p->Detail("step/ratio.sac.sba", 1).SetValue(0.65);
        p->PrimaryDetail("step/ratio.sac.sba")->SetValue(0.4);
        p->Detail("step/v.fast", 1).SetValue(33.0);
        p->Detail("compcomp/nk.sio2.init", 1, 1, 1, 1).SetValue(0.5);
        p->Detail("compcomp/nk.sio2.init", 1, 1, 1, 2).SetValue(0.25);
        std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
        auto& bed = dynamic_cast<iex::cp::CPMBStep&>(design->GetStep(2));
        EXPECT_DOUBLE_EQ(bed.GetFilter(1).GetConfig()->initialVelocity, c.expectedVmax);
        EXPECT_DOUBLE_EQ(bed.GetCPConfig().resinRatio, 0.65);
        EXPECT_DOUBLE_EQ(bed.GetCPConfig().fastRinseVelocity, 33.0);
        EXPECT_DOUBLE_EQ(design->GetPrimaryStep()->GetConfig().resinRatio, 0.4);

        auto& resins = design->FirstCompartment().GetComponents();
        auto& cation = dynamic_cast<iex::cp::CPMBSacComponent&>(*resins[0]);
        const MBComponentConfig& sac = cation.GetConfig();
        EXPECT_EQ(sac.initialSilicaCapacity, 0.0);
        EXPECT_EQ(sac.initialA3Sio2Capacity, 0.0);
        const iex::OperatingCapacity fresh = ::MakeOperatingCapacity(
            "CP", "nk.sio2", p->GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString(), sac.resinName, "MB");
        EXPECT_EQ(sac.secondCapacityModel.GetParameters(), fresh.GetParameters());
        // The anion resin keeps its own.
        EXPECT_DOUBLE_EQ(resins[1]->GetConfig().initialSilicaCapacity, 0.25);
        // The share of the primary capacity the bed's cation resin is credited with.
        const DetailData factor = p->GetSetting("primsac.nk.factor", "-", "-", "MB");
        EXPECT_DOUBLE_EQ(cation.GetCPConfig().primaryCapacityFactor, factor.IsOk() ? factor.GetDoubleValue() : 0.8);
        // The resins' builders on their own give the records the design holds.
        const iex::cp::CPMBSacComponentConfig alone = iex::cp::CPDesignAdaptor::CreateSacComponentConfig(*p);
        EXPECT_EQ(alone.resinName, sac.resinName);
        EXPECT_EQ(alone.initialSilicaCapacity, 0.0);
        EXPECT_DOUBLE_EQ(alone.primaryCapacityFactor, cation.GetCPConfig().primaryCapacityFactor);
        EXPECT_DOUBLE_EQ(iex::cp::CPDesignAdaptor::CreateSbaComponentConfig(*p).initialSilicaCapacity, 0.25);
    }
}

// Each of the three regenerants' records: its regenerant as stored; in two dilutions the second
// portion is what the first leaves, in one dilution the first takes it all whatever is stored.
TEST(CpDesign, StepComponentRecordsOfBothSteps)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    for (const bool progressive : {true, false})
        for (const auto& [step, component] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}})
        {
            SCOPED_TRACE(testing::Message() << "step " << step << ", regenerant " << component
                                            << (progressive ? ", two dilutions" : ", one dilution"));
            p->Detail("stepcomp/progressive", step, -1, -1, component).SetValue(progressive);
            p->Detail("stepcomp/konz.a1.portion", step, -1, -1, component).SetValue(30.0);
            p->Detail("stepcomp/konz.a2", step, -1, -1, component).SetValue(5.0);
            p->Detail("stepcomp/v.in1", step, -1, -1, component).SetValue(4.5 + component);
            const IEXStepComponentConfig c = iex::cp::CPDesignAdaptor::CreateStepComponentConfig(*p, step, component);
            EXPECT_EQ(c.regenerant, p->GetText("stepcomp/rm", step, -1, -1, component).ToStdString());
            EXPECT_GT(c.regenerantMolarMass, 0.0);
            EXPECT_DOUBLE_EQ(c.portion1, progressive ? 30.0 : 100.0);
            EXPECT_DOUBLE_EQ(c.portion2, progressive ? 70.0 : 0.0);
            EXPECT_DOUBLE_EQ(c.concentration2, progressive ? 5.0 : 0.0);
            EXPECT_DOUBLE_EQ(c.injectionVelocity1, 4.5 + component);
        }
}

// The primary filter's tree is built for every calculation; inputs of it that do not build (here
// a backwash time that holds no number) stop a plant that uses the filter, and not one without it.
TEST(CpDesign, UnbuildablePrimaryInputsStopOnlyAPlantThatUsesTheFilter)
{
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->Detail("arrangement/use.primary.cation").SetValue(primary);
        p->PrimaryDetail("step/t.bw")->SetValue(wxString("ten"));
        if (primary)
            EXPECT_ANY_THROW(p->CalculateDesign());
        else
        {
            ASSERT_NO_THROW(p->CalculateDesign());
            EXPECT_GT(D(*p, "compcomp/vol", 1, 1, 1, 1), 0.0);
        }
    }
}

// The cation resins' capacity models are named after the condensate's conditioning agent and the
// polisher's process: "nk.nh3" for ammonia; an agent the catalogue has no model for leaves the
// resins without capacity, and the design says which resin.
TEST(CpProject, CationCapacityModelsAreNamedAfterTheConditioningAgent)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    EXPECT_EQ(p->CationCapacityFunction(), "nk.nh3");
    EXPECT_EQ(p->CapacityModelOf(1, "nk"), std::make_pair(std::string("nk.nh3"), std::string("MB")));
    EXPECT_EQ(p->CapacityModelOf(1, "nk.sio2"), std::make_pair(std::string("nk.sio2"), std::string("MB")));
    EXPECT_EQ(p->CapacityModelOf(2, "nk"), std::make_pair(std::string("nk"), std::string("MB")));
    p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double bed = D(*p, "compcomp/vol", 1, 1, 1, 1);
    const double nk = D(*p, "compcomp/nk", 2, 1, 1, 1);
    EXPECT_NEAR(nk, 1.2, 1e-9); // the primary resin's model at 100 g/l HCl
    // A condensate without agent: the models in ammonia service. An amine is held less firmly:
    // the same resins' models with the catalogue's factor on the capacity.
    const std::pair<const char*, double> agents[] = {{"", 1.0}, {"mor", 0.85}, {"eta", 0.9}};
    for (const auto& [agent, factor] : agents)
    {
        SCOPED_TRACE(agent);
        p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString(agent));
        EXPECT_EQ(p->CationCapacityFunction(), std::string("nk.") + agent);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(D(*p, "compcomp/nk", 2, 1, 1, 1), nk * factor, 1e-9);
        if (factor == 1.0)
            EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol", 1, 1, 1, 1), bed);
        else
            EXPECT_GE(D(*p, "compcomp/vol", 1, 1, 1, 1), bed);
    }
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString("hydrazine"));
    EXPECT_THROW(p->CalculateDesign(), std::invalid_argument);
}

// The condensate is dosed with its agent by the base constant the catalogue lists for it: a
// weaker base needs more of it for the same target pH, and the dose follows a changed catalogue
// row (the agents are read once a catalogue session).
TEST(CpProject, TheDoseFollowsTheAgentsBaseConstantInTheCatalogue)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0);
    p->FindDetail("liquid/alk.1.add.name")->SetValue(wxString("nh3"));
    p->FindDetail("liquid/alk.ph")->SetValue(9.6);
    auto dose = [&] {
        p->CalculateDesign();
        return p->FindDetail("liquid/alk.1.add.mgl")->GetDoubleValue();
    };
    const double catalogued = dose();
    ASSERT_GT(catalogued, 0.0);
    EXPECT_EQ(dose(), catalogued);
    moduletest::ChangeMasterCatalogue("UPDATE mediums SET kbvalue = 1.8e-6 WHERE mtype = 'CP' AND ionid1 = 'nh3';");
    const double weaker = dose();
    moduletest::ChangeMasterCatalogue("UPDATE mediums SET kbvalue = 1.8e-5 WHERE mtype = 'CP' AND ionid1 = 'nh3';");
    EXPECT_GT(weaker, catalogued * 1.5);
    EXPECT_DOUBLE_EQ(dose(), catalogued);
}

// The primary filter's vessel and resin as objects of their own: a 1600 mm vessel given by hand
// (no wall, no lining: 2.0106 m2), 100 000 m3 of 0.03 meq/l (3000 eq) at 1.2 eq/l in 25 l steps:
// 2500 l, 7 % larger regenerated (2675 l); the bed 2675 l / 2.0106 m2 = 1330.4 mm deep, the
// cylinder with 80 % freeboard 2394.8 mm, rounded up to 2400 mm.
TEST(CpPrimaryCation, VesselAndResinAreSizedByObjectsOfTheirOwn)
{
    auto vessel = std::make_shared<iex::cp::CPPrimSacFilterConfig>();
    vessel->diameter = 1600.0;
    iex::cp::CPPrimSacFilter filter(vessel, std::make_shared<iex::cp::CPPrimSacFilterResult>());
    // The base's accessors answer the vessel's own records.
    const IEXFilter& asBase = filter;
    EXPECT_EQ(asBase.GetResult().get(), &filter.GetPrimSacResult());
    EXPECT_EQ(asBase.GetConfig().get(), &filter.GetPrimSacConfig());
    filter.DimensionFilter(200.0);
    const double area = std::numbers::pi / 4.0 * 1.6 * 1.6;
    EXPECT_NEAR(filter.GetPrimSacResult().area, area, 1e-12);
    EXPECT_NEAR(filter.GetPrimSacResult().velocity, 200.0 / area, 1e-9);

    auto resinConfig = std::make_shared<iex::cp::CPPrimSacComponentConfig>();
    resinConfig->capacity = 1.2;
    resinConfig->volumeRoundingStep = 25.0;
    resinConfig->swelling = 7.0;
    resinConfig->regeneratedFormLarger = true;
    auto resinPointer =
        std::make_shared<iex::cp::CPPrimSacComponent>(resinConfig, std::make_shared<IEXComponentResult>());
    iex::cp::CPPrimSacComponent& resin = *resinPointer;
    resin.Calculate(99600.0, 0.03, area); // 2988 eq: 2490 l, 2500 on the 25 l step
    const auto& k = resin.GetResult();
    EXPECT_NEAR(k.cycleIonLoad, 2988.0, 1e-9);
    EXPECT_NEAR(k.volumeTotal, 2500.0, 1e-9);
    EXPECT_NEAR(k.ionCapacity, 3000.0, 1e-9);
    EXPECT_DOUBLE_EQ(k.operatingCapacity, 1.2);
    EXPECT_NEAR(k.volumeMax, 2675.0, 1e-9);
    EXPECT_NEAR(k.volumeRegenerated, 2675.0, 1e-9);
    EXPECT_NEAR(k.volumeExhausted, 2500.0, 1e-9);
    EXPECT_NEAR(k.heightMinUndivided, 2500.0 / area, 1e-9);
    EXPECT_NEAR(k.heightMaxUndivided, 2675.0 / area, 1e-9);

    // The bed lies in the vessel's compartment, which holds its freeboard and cylinder; without
    // one the vessel has no bed heights to take.
    filter.CalculateBedHeights(25.0);
    EXPECT_DOUBLE_EQ(filter.GetPrimSacResult().cylinderHeight, 0.0);
    auto space = std::make_shared<IEXCompartmentConfig>();
    space->freeboardRatio = 80.0;
    space->cylinderRoundingStep = 100.0;
    filter.SetCompartment(std::make_shared<iex::cp::CPPrimSacCompartment>(
        space, std::make_shared<IEXCompartmentResult>(), resinPointer));
    filter.CalculateBedHeights(25.0);
    EXPECT_DOUBLE_EQ(filter.GetPrimSacResult().cylinderHeight, 2400.0);
    const double v = 200.0 / area, h = 2675.0 / area;
    const double dp = 1.364 * std::exp(-0.0207 * 25.0) * (4e-5 * v * v + 0.0033 * v + 0.9) * v * h * 0.001;
    EXPECT_NEAR(filter.GetPrimSacResult().maximumPressureLoss, dp, 1e-9);
    EXPECT_NEAR(k.pressureDrop, dp, 1e-9);
    EXPECT_NEAR(k.heightRegenerated, 2675.0 / area, 1e-9);
    const auto& bed = filter.GetCompartment()->GetResult();
    EXPECT_DOUBLE_EQ(bed.cylinderHeightIex, 2400.0);
    EXPECT_NEAR(bed.bedHeightMaxTotalIex, h, 1e-9);
    EXPECT_NEAR(bed.bedHeightMinTotalIex, 2500.0 / area, 1e-9);
    EXPECT_NEAR(bed.freeboardHeightTarget, 2400.0 - h, 1e-9);
    EXPECT_NEAR(bed.freeboardRatio, (2400.0 - h) / h * 100.0, 1e-9);
    EXPECT_NEAR(bed.pressureDrop, dp, 1e-9);
    filter.GetCompartment()->CalculateSpecificFlow(200.0);
    EXPECT_NEAR(bed.specificFlowRate, 200.0 * 1000.0 / 2500.0, 1e-9);
    // A resin whose bed expansion is not known gives no backwash velocity to solve.
    EXPECT_EQ(filter.GetCompartment()->CalculateBackwashVelocity(Temperature(20.0, Temperature::Celsius), 1.0, bed.freeboardHeightTarget),
              0.0);

    // Half the throughput at the same load per litre: 1500 eq, 1250 l.
    EXPECT_NEAR(resin.CalculateVolume(50000.0), 1250.0, 1e-9);
    // A resin smaller regenerated than exhausted swaps the two forms.
    resinConfig->regeneratedFormLarger = false;
    resin.Calculate(99600.0, 0.03, area);
    EXPECT_NEAR(resin.GetResult().volumeRegenerated, 2500.0, 1e-9);
    EXPECT_NEAR(resin.GetResult().volumeExhausted, 2675.0, 1e-9);
}

// A resin that notes what its compartment hands it on each pass and sizes itself to a set volume.
class NotingResin : public MBComponent
{
public:
    NotingResin(std::vector<std::string>& notes, bool anion, double volume,
                std::shared_ptr<MBComponentConfig> config = std::make_shared<MBComponentConfig>())
        : MBComponent(std::move(config), std::make_shared<MBComponentResult>()),
          m_notes(notes), m_anion(anion), m_volume(volume)
    {
    }
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override
    {
        Note("1", in);
        GetResult().volumeTotal = m_volume;
    }
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override { Note("2", in); }

private:
    void Note(const char* pass, const IEXComponent::IEXComponentCalculateInput& in)
    {
        char text[160];
        if (m_anion)
        {
            const auto& a = dynamic_cast<const iex::cp::CPMbSbaComponentCalculateInput&>(in);
            std::snprintf(text, sizeof text, "A%s load %.3f second %d ratio %.2f", pass, a.ionLoad, a.secondPass,
                          a.sacSbaRatio);
        }
        else
        {
            const auto& c = dynamic_cast<const iex::cp::CPMbSacComponentCalculateInput&>(in);
            std::snprintf(text, sizeof text, "C%s load %.3f second %d ratio %.2f anion %.0f primary %d", pass,
                          c.ionLoad, c.secondPass, c.sacSbaRatio, c.sbaVolume, c.usePrimaryCation);
        }
        m_notes.emplace_back(text);
    }
    std::vector<std::string>& m_notes;
    bool m_anion;
    double m_volume;
};

// Each pass runs the anion resin first and hands the cation resin the anion volume of that pass;
// between the passes the smaller resin is raised to the ratio (1 : 1.5 -> 400 l of cation resin
// for 600 l of anion resin). Behind the primary filter the cation resin sees its 2 % slip of the
// 1.5 meq/l of cations.
TEST(CpDesign, CompartmentHandsItsResinsThePolishersInputsAnionFirst)
{
    auto config = std::make_shared<iex::cp::CPMBCompartmentConfig>();
    config->ratioSacSba = 1.5;
    config->usePrimaryCation = true;
    iex::cp::CPMBCompartment compartment(config);
    std::vector<std::string> notes;
    auto sacConfig = std::make_shared<iex::cp::CPMBSacComponentConfig>();
    sacConfig->primaryLeakageMax = 2.0;
    // The cation resin's records are the polisher's, so that the compartment finds the slip.
    compartment.GetComponents().push_back(std::make_shared<NotingResin>(notes, false, 100.0, sacConfig));
    compartment.GetComponents().push_back(std::make_shared<NotingResin>(notes, true, 600.0));
    Liquid water;
    water.gsc = 1.5;
    water.a1 = 1.0;
    water.a2 = 0.2;
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    const std::vector<std::string> expected = {
        "A1 load 1.200 second 0 ratio 1.50",
        "C1 load 0.030 second 0 ratio 1.50 anion 600 primary 1",
        "A2 load 1.200 second 1 ratio 1.50",
        "C2 load 0.030 second 1 ratio 1.50 anion 600 primary 1",
    };
    EXPECT_EQ(notes, expected);
    EXPECT_NEAR(compartment.GetComponent(1).GetResult().volumeTotal, 400.0, 1e-9);
    EXPECT_NEAR(compartment.GetComponent(2).GetResult().volumeTotal, 600.0, 1e-9);

    // With a share of the primary resin's capacity to credit, still one run of two passes: the
    // design runs the filter twice, the credit is judged on the volume the run before left.
    sacConfig->primaryCapacity = 1.2;
    sacConfig->primaryCapacityFactor = 0.8;
    notes.clear();
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    EXPECT_EQ(notes, expected);

    // Without the primary filter the cation resin takes all the cations.
    config->usePrimaryCation = false;
    notes.clear();
    compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1], "C1 load 1.500 second 0 ratio 1.50 anion 600 primary 0");
}

} // namespace

// An anion resin with nothing to take up (or without capacity) is sized by the catalogue's default
// specific flow at the gross flow, its share of the bed by the ratio: 300 m3/h at 100 bed volumes
// per hour are 3000 l of resin, 1.5 : 1 gives the anion resin 1800 l. With a load it is sized by it.
TEST(CpDesign, AnionResinWithoutLoadIsSizedByTheDefaultSpecificFlow)
{
    auto config = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
    config->volumeRoundingStep = 25.0;
    config->initialCapacity = 0.5;
    iex::cp::CPMBSbaComponent resin(config);
    iex::cp::CPMbSbaComponentCalculateInput in;
    in.wBrutto = 50400.0;
    in.qBrutto = 300.0;
    in.filterArea = 3.0;
    in.filterVelocity = 100.0;
    in.specificFlowRateDefault = 100.0;
    in.sacSbaRatio = 1.5;
    in.ionLoad = 0.0;
    resin.CalculateFirstStage(in);
    EXPECT_NEAR(resin.GetResult().volumeTotal, 1800.0, 1e-9);
    EXPECT_NEAR(resin.GetResult().heightMinUndivided, 1800.0 / 3.0, 1e-9);
    in.specificFlowRateDefault = 0.0; // no default: the volume the load gives, none
    resin.CalculateFirstStage(in);
    EXPECT_EQ(resin.GetResult().volumeTotal, 0.0);
    in.ionLoad = 0.01; // 504 eq at 0.5 eq/l: 1008 l -> 1025 l
    in.specificFlowRateDefault = 100.0;
    resin.CalculateFirstStage(in);
    EXPECT_NEAR(resin.GetResult().volumeTotal, 1025.0, 1e-9);
    // A plain mixed-bed input carries no default: the resin is sized by its load alone.
    MbComponentCalculateInput plain;
    static_cast<IEXComponent::IEXComponentCalculateInput&>(plain) = in;
    plain.ionLoad = 0.0;
    resin.CalculateFirstStage(plain);
    EXPECT_EQ(resin.GetResult().volumeTotal, 0.0);
}

// The primary resin's capacity model is evaluated at the leakage the filter may let through, the
// mixed bed's end point and the acid level: more permitted leakage runs the resin further.
TEST(CpProject, PrimaryCapacityFollowsThePermittedLeakage)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("stepcomp/rmb")->SetValue(100.0);
    struct Case
    {
        double leakage, factor;
    } const cases[] = {{2.0, 1.0}, {0.0, 0.9}, {10.0, 1.05819767068693 - 0.158197670686933 * std::exp(-5.0)}};
    for (const Case& c : cases)
    {
        p->PrimaryDetail("step/leakage.max")->SetValue(c.leakage);
        ASSERT_NO_THROW(p->CalculateDesign()) << c.leakage;
        EXPECT_NEAR(p->PrimaryDouble("compcomp/nk"), 1.2 * c.factor, 1e-9) << c.leakage;
    }
}

// Everything the primary step's result holds reaches the details of step 2: the vessel's
// cylinder, pressure loss, design velocity and lining, the resin's volumes in both forms and
// bed depths, the fast rinse's velocity (the washing velocity, not 0), the cycle-rinse flow and
// the dilution water flows; the phases only a mixed bed has are 0.
TEST(CpProject, PrimaryStepWritesEveryResultOfItsStep)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("step/cyclerinse", 1).SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double vol = p->PrimaryDouble("compcomp/vol"), fa = p->PrimaryDouble("filter/fa");
    ASSERT_GT(vol, 0.0);
    ASSERT_GT(fa, 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/h.cyl"), p->PrimaryDouble("compartment/h.cyl"));
    EXPECT_GT(p->PrimaryDouble("filter/h.cyl"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/dpmax"), p->PrimaryDouble("compcomp/dp"));
    EXPECT_GT(p->PrimaryDouble("filter/dpmax"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/vmax"), p->Setting("v.max.init"));
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.deliver"), vol);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.total"), vol);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/vol.min"), vol);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/vol.max"), 1.07 * vol, 1e-9 * vol); // swells 7 %
    EXPECT_NEAR(p->PrimaryDouble("compcomp/sh.min"), vol / fa, 1e-9 * vol / fa);
    EXPECT_NEAR(p->PrimaryDouble("compcomp/sh.max"), 1.07 * vol / fa, 1e-9 * vol / fa);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/nk.theoretical"), p->PrimaryDouble("compcomp/nk"));
    EXPECT_GT(p->PrimaryDouble("step/v.fast"), 0.0);
    EXPECT_NEAR(p->PrimaryDouble("step/v.fast"), p->PrimaryDouble("stepcomp/v.ww"), 1e-9);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("step/q.cyc"), 300.0);
    EXPECT_GT(p->PrimaryDouble("stepcomp/q.diln1"), 0.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/q.diln2"), 0.0);
    for (const char* key : {"step/q.drain", "step/vol.drain", "step/q.mix", "step/vol.mix", "step/vol.fill"})
        EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), 0.0) << key;
}

// Without water to treat or without a run of the bed the design stops quietly with nothing
// calculated and leaves the flow and run time as they were given, and the primary filter's design
// velocity, lining and a vessel given by hand as entered: given the missing value, the next
// design sizes the filter as if it had never stopped. A design that runs totals the acid of both cation
// regenerations of a cycle.
TEST(CpProject, DesignWithoutFlowOrRunTimeStopsQuietlyAndTotalsTheCationRegenerants)
{
    auto reference = NewProject();
    EnterCondensate(*reference, 60.0, 300.0, 168.0);
    const std::pair<const char*, double> entered[] = {
        {"filter/vmax", 90.0}, {"filter/ds.gum", 4.0}, {"filter/d", 2100.0}, {"filter/ds", 12.0}};
    for (const auto& [key, value] : entered)
        reference->PrimaryDetail(key)->SetValue(value);
    ASSERT_NO_THROW(reference->CalculateDesign());
    ASSERT_DOUBLE_EQ(reference->PrimaryDouble("filter/d"), 2100.0);
    for (const char* zero : {"project/qbrutto", "step/lz"})
    {
        SCOPED_TRACE(zero);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        for (const auto& [key, value] : entered)
            p->PrimaryDetail(key)->SetValue(value);
        if (std::string(zero) == "step/lz")
            p->Detail("step/lz", 1).SetValue(0.0);
        else
        {
            p->Detail("project/qbrutto").SetValue(0.0);
            p->Detail("arrangement/calculate.qbrutto").SetValue(false);
        }
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_EQ(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
        EXPECT_EQ(p->PrimaryDouble("compcomp/vol"), 0.0);
        // What was given stays as given: a flow typed before the run time is not lost.
        EXPECT_EQ(p->GetDouble("project/qbrutto"), zero == std::string("step/lz") ? 300.0 : 0.0);
        EXPECT_EQ(p->GetDouble("step/lz", 1), zero == std::string("step/lz") ? 0.0 : 168.0);
        for (const auto& [key, value] : entered)
            EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), value) << key;
        p->Detail("project/qbrutto").SetValue(300.0);
        p->Detail("project/qbrutto").SetChanged(true);
        p->Detail("step/lz", 1).SetValue(168.0);
        p->Detail("step/lz", 1).SetChanged(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        for (const char* key : {"filter/d", "filter/fa", "step/vol.bw", "step/vol.waste"})
            EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), reference->PrimaryDouble(key)) << key;
    }
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
    ASSERT_NE(design, nullptr);
    const double bed = design->BedStep().GetStepComponent(1).GetResult()->totalAmount;
    const double primary = design->GetPrimaryStep()->GetResult().filter.acidAmount;
    ASSERT_GT(bed, 0.0);
    ASSERT_GT(primary, 0.0);
    EXPECT_DOUBLE_EQ(design->CationRegenerantTotal(), bed + primary);
}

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

// The volume the balance raises a resin to is rounded up to the volume step on the second pass:
// 625 l of cation and 600 l of anion resin in the ratio 1.5 give the anion resin 937.5 l, built
// as 950 l; in the ratio 0.7 the cation resin 857.1 l, built as 875 l. A capacity typed by hand
// stands on the bed built.
TEST(CpDesign, BalancedResinVolumesAreRoundedUpOnTheSecondPass)
{
    struct Case
    {
        double ratio, sac, sba;
    } const cases[] = {{1.5, 625.0, 950.0}, {0.7, 875.0, 600.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        auto config = std::make_shared<iex::cp::CPMBCompartmentConfig>();
        config->ratioSacSba = c.ratio;
        iex::cp::CPMBCompartment compartment(config);
        auto sac = std::make_shared<iex::cp::CPMBSacComponentConfig>();
        sac->volumeRoundingStep = 25.0;
        sac->initialCapacity = 1.6;
        auto sba = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
        sba->volumeRoundingStep = 25.0;
        sba->initialCapacity = 2.0;
        compartment.GetComponents().push_back(std::make_shared<iex::cp::CPMBSacComponent>(sac));
        compartment.GetComponents().push_back(std::make_shared<iex::cp::CPMBSbaComponent>(sba));
        Liquid water;
        water.gsc = 1.0;
        water.a1 = 1.2;
        compartment.CalculateComponents(1000.0, 100.0, 1.0, 100.0, water);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().volumeTotal, c.sac);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().volumeTotal, c.sba);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(2).GetResult().ionCapacity, 2.0 * c.sba);
        EXPECT_DOUBLE_EQ(compartment.GetComponent(1).GetResult().ionCapacity, 1.6 * c.sac);
    }
}

// A new project's primary filter and bed start from the catalogue: the primary filter's leakage
// is the catalogue's cation leakage, its sequence the catalogue's first values; the bed lets no
// cation leak of its own and its vessel is still to be sized. The plant's flow, run time and the
// resins are the engineer's: a new project holds none, and the rinses start at the flow it holds.
TEST(CpProject, NewProjectStartsBothStepsFromTheCatalogue)
{
    auto p = NewBareProject();
    EXPECT_EQ(p->PrimaryText("compcomp/resin.name"), "");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "");
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 2), "");
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        EXPECT_DOUBLE_EQ(D(*p, key), 0.0) << key;
    EXPECT_DOUBLE_EQ(D(*p, "step/lz", 1), 0.0);
    EXPECT_EQ(p->PrimaryText("compcomp/resin.type"), "SAC");
    EXPECT_EQ(p->PrimaryText("stepcomp/rm"), "HCl");
    const double flow = p->GetDouble("project/qbrutto");
    const std::pair<const char*, double> primary[] = {
        {"step/leakage.max", p->Setting("cation.leakage")},
        {"step/t.set", p->Setting("t.set.init")},
        {"stepcomp/bv.ww.in", p->Setting("bv.ww.c.init")},
        {"step/bv.fast.in", p->Setting("bv.fast.init")},
        {"stepcomp/rmb", p->Setting("rmb.init", "HCl")},
        {"stepcomp/konz.d", p->Setting("konzd.init", "HCl")},
        {"stepcomp/konz.a1", p->Setting("konza1.init", "HCl")},
        {"filter/ds.gum", p->Setting("ds.gum.init")},
        {"filter/vmax", p->Setting("v.max.init")},
        {"step/bv.fast", p->Setting(p->PrimaryBool("step/cyclerinse") ? "bv.fast.cycle.init" : "bv.fast.init")},
        {"stepcomp/v.in1", p->Setting("v.in.init")},
        {"step/q.fast", flow},
        {"step/q.cyc", flow},
        {"step/q.fill", flow},
        {"step/t.bw", p->Setting("bwsep.time.init")},
        {"step/t.drain", p->Setting("t.drain.init")},
        {"step/v.mix", p->Setting("v.mix.init")},
        {"step/t.mix", p->Setting("t.mix.init")},
        {"step/t.cyc", p->Setting("t.cyc.init")},
        {"compartment/h.fb.ratio.in", 80.0},
    };
    for (const auto& [key, value] : primary)
        EXPECT_DOUBLE_EQ(p->PrimaryDouble(key), value) << key;
    EXPECT_GT(p->Setting("t.set.init"), 0.0);
    EXPECT_EQ(p->PrimaryBool("step/neutral"), p->GetSetting("primsac.neutralization").GetBoolValue());
    EXPECT_DOUBLE_EQ(D(*p, "step/leakage.max", 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "step/t.set", 1), p->Setting("t.set.init"));
    EXPECT_DOUBLE_EQ(D(*p, "filter/d", 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "filter/vmax", 1, 1), p->Setting("v.max.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/v.in1", 1, -1, -1, 1), p->Setting("v.in.init"));
    // The bed's rinses start at the plant's flow as the primary filter's do; its washing water
    // is the catalogue's whatever the regenerant.
    for (const char* key : {"step/q.fast", "step/q.cyc", "step/q.fill"})
        EXPECT_DOUBLE_EQ(D(*p, key, 1), flow) << key;
    EXPECT_GT(p->Setting("bv.ww.c.init"), 0.0);
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/bv.ww.in", 1, -1, -1, 1), p->Setting("bv.ww.c.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/bv.ww.in", 1, -1, -1, 2), p->Setting("bv.ww.a.init"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/rmb", 1, -1, -1, 1), p->Setting("rmb.init", "HCl"));
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/reg.temp", 1, -1, -1, 2), p->Setting("reg.temp.init", "NaOH"));
    EXPECT_DOUBLE_EQ(D(*p, "step/bwsep.time", 1), p->Setting("bwsep.time.init"));
    // The caustic is injected at the acid's velocity.
    EXPECT_DOUBLE_EQ(D(*p, "stepcomp/v.in1", 1, -1, -1, 2), p->Setting("v.in.init"));
    // The standard mixed bed's second dilutions and acid temperature are not a polisher's: they
    // keep the catalogue's defaults (a single dilution; no temperature for the acid).
    const std::tuple<const char*, int, double> untouched[] = {
        {"stepcomp/konz.a2", 1, 0.0}, {"stepcomp/konz.a2", 2, 0.0}, {"stepcomp/reg.temp", 1, 0.0}};
    for (const auto& [key, component, value] : untouched)
        EXPECT_DOUBLE_EQ(D(*p, key, 1, -1, -1, component), value) << key << " " << component;
}

// A new polisher carries who made it and for which module and catalogue: the user's contact data
// (each parameter into its own detail, empty where none is stored), the module's type and
// version and the master data's version, an identifier of its own in upper-case hexadecimal
// groups of 8-4-4-4-12 written in the bytes' storage order, and an unknown kind of water for feed 1.
TEST(CpProject, NewProjectCarriesTheUsersContactDataAndAnIdentifierOfItsOwn)
{
    OpenDatabases();
    const std::pair<const char*, const char*> contact[] = {
        {"/Licensee/Name", "project/ac.name"},   {"/Licensee/Location", "project/ac.location"},
        {"/Licensee/Agent", "project/ac.agent"}, {"/Licensee/Phone", "project/ac.phone"},
        {"/Licensee/Fax", "project/ac.fax"},     {"/Licensee/Mail", "project/ac.mail"}};
    auto make = [] {
        auto project = std::make_unique<CPProject>(100, 7, 9, 0, false, LoggerRef());
        project->GetProjectData()->SetModuleType("CP");
        if (!project->Load())
            throw std::runtime_error("a new project did not load");
        return project;
    };
    for (const auto& [parameter, key] : contact)
        ProjectDatabase::SetUserParameter(parameter, std::string());
    auto bare = make();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(bare->GetText(key), "") << key;
    for (const auto& [parameter, key] : contact)
        ASSERT_TRUE(ProjectDatabase::SetUserParameter(parameter, std::string("value of ") + parameter));
    auto p = make();
    for (const auto& [parameter, key] : contact)
        EXPECT_EQ(p->GetText(key), wxString("value of ") + parameter) << key;
    for (const auto& [parameter, key] : contact)
        ProjectDatabase::SetUserParameter(parameter, std::string());
    EXPECT_EQ(p->GetText("project/mtype"), "CP");
    EXPECT_EQ(p->FindDetail("project/mversion")->GetLongValue(), 100);
    EXPECT_EQ(p->FindDetail("project/master.version")->GetLongValue(), 9);
    EXPECT_EQ(p->FindLiquidDetail("liquid/water.type", 1)->GetStdStringValue(), "WT_UNKNOWN");
    const std::string uuid = p->GetText("project/prj.uuid").ToStdString();
    ASSERT_EQ(uuid.size(), 36u);
    for (size_t i = 0; i < uuid.size(); ++i)
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(uuid[i], '-') << i;
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(uuid[i])) || (uuid[i] >= 'A' && uuid[i] <= 'F'))
                << uuid;
    EXPECT_NE(bare->GetText("project/prj.uuid"), p->GetText("project/prj.uuid"));
    const unsigned char bytes[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                     0x09, 0x0a, 0xbc, 0xde, 0xf0, 0x10, 0x20, 0xff};
    EXPECT_EQ(CPProject::MakeUuidText(bytes), "01020304-0506-0708-090A-BCDEF01020FF");
}

// A new polisher is priced in the catalogue's currency at rate 1, whatever currency the user
// works in; the user's country still reaches its feed.
TEST(CpProject, NewProjectKeepsTheCataloguesCurrencyAndTakesTheUsersCountry)
{
    OpenDatabases();
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("USD")));
    ASSERT_TRUE(ProjectDatabase::SetConversionRate("USD", 1.25));
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("NL")));
    auto p = NewBareProject();
    EXPECT_EQ(p->GetText("cost/currency"), "EUR");
    EXPECT_DOUBLE_EQ(D(*p, "cost/currency.rate"), 1.0);
    EXPECT_EQ(p->FindLiquidDetail("liquid/country", 1)->GetStdStringValue(), "NL");
    ProjectDatabase::SetUserParameter("/Settings/Currency", std::string());
    ProjectDatabase::SetUserParameter("/Settings/Country", std::string());
}

// A new polisher's bed regenerates both resins with water flowing: the caustic is injected,
// diluted and rinsed out as the acid is, and the regeneration's water counts all of it.
TEST(CpProject, NewBedInjectsAndRinsesTheCausticAsTheAcid)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(D(*p, "compcomp/vol", 1, 1, 1, 2), 0.0);
    for (int component : {1, 2})
        for (const char* key : {"stepcomp/q.in1", "stepcomp/q.diln1", "stepcomp/q.ww"})
            EXPECT_GT(D(*p, key, 1, -1, -1, component), 0.0) << key << " of component " << component;
    // Both injections run at one velocity through one vessel: the same flow of diluted regenerant.
    EXPECT_NEAR(D(*p, "stepcomp/q.in1", 1, -1, -1, 2), D(*p, "stepcomp/q.in1", 1, -1, -1, 1),
                1e-9 * D(*p, "stepcomp/q.in1", 1, -1, -1, 1));
}

// The polisher's costs come with each design calculation: its cost calculation changes nothing,
// not even after a price was changed (the next design calculation prices it).
TEST(CpProject, CostCalculationLeavesEveryDetailUnchanged)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("cost/cc.cost.resin1").SetValue(10.0);
    p->Detail("cost/cc.cost.resin2").SetValue(12.0);
    // The costs are those of the resins the calculation before sized.
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(D(*p, "cost/cost.system.total"), 0.0);
    p->Detail("cost/cc.cost.resin1").SetValue(15.0);
    p->SetChanged(true);
    const std::vector<std::string> before = StoredValues(*p);
    p->CalculateCost();
    EXPECT_EQ(StoredValues(*p), before);
    EXPECT_TRUE(p->GetChanged());
    // The design calculation does price it.
    const double total = D(*p, "cost/cost.system.total");
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(D(*p, "cost/cost.system.total") - total, 5.0 * D(*p, "compcomp/vol", 1, 1, 1, 1), 1e-6);
}

// The primary filter's acid as delivered is its step's strength: the acid delivered is the pure
// acid at that strength. A project stored with a strength of 0 (when the catalogue's was taken)
// opens with the catalogue's strength of its acid, so that it delivers acid again; one it holds
// stays. The bed's acid (hydrochloric) is one stock for both steps: its strength is the bed's.
TEST(CpProject, PrimaryAcidIsDeliveredAtItsStepsStrength)
{
    struct Case
    {
        const char* acid;
        double stored, opened;
    };
    const Case cases[] = {{"HCl", 0.0, 30.0}, {"HCl", 33.0, 33.0}, {"H2SO4", 0.0, 96.0}, {"H2SO4", -1.0, 96.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.acid) + " stored at " + std::to_string(c.stored));
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->SetPrimaryAcid(c.acid);
        p->PrimaryDetail("compcomp/nk.init")->SetValue(1.0); // a capacity for either acid
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.d"), p->Setting("konzd.init", c.acid));
        p->PrimaryDetail("stepcomp/konz.d")->SetValue(c.stored);
        if (c.stored > 0.0 && wxString(c.acid) == p->GetText("stepcomp/rm", 1, -1, -1, 1))
            p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(c.stored);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("stepcomp/konz.d"), c.opened);
        EXPECT_DOUBLE_EQ(q->PrimaryAcidSupplyConcentration(), c.opened);
        ASSERT_NO_THROW(q->CalculateDesign());
        const double pure = q->PrimaryDouble("stepcomp/rb.neutral");
        ASSERT_GT(pure, 0.0);
        EXPECT_NEAR(q->PrimaryDouble("stepcomp/rb.delivered"), pure / (c.opened / 100.0), 1e-9 * pure);
        EXPECT_GT(q->PrimaryDouble("stepcomp/vol.d1"), 0.0);
    }
}

// The condensate's pH is measured: each feed keeps the pH entered, even where its analysis holds
// hydroxide ions from which another pH would follow.
TEST(CpProject, CondensateKeepsThePhEntered)
{
    auto p = NewProject();
    EnterCondensate(*p, 25.0, 300.0, 168.0);
    p->FindLiquidDetail("liquid/oh.minus.orig", 1)->SetValue(0.1);
    p->FindLiquidDetail("liquid/oh.minus.unit", 1)->SetValue(wxString("meq/l"));
    p->FindLiquidDetail("liquid/oh.minus.meql", 1)->SetValue(0.1);
    ASSERT_NO_THROW(p->CalculateDesign());
    const FeedConfig feed = p->GetDesign()->GetFeedConfig();
    ASSERT_FALSE(feed.feeds.empty());
    for (const PerLiquidInput& input : feed.feeds)
        EXPECT_TRUE(input.config.keepPh);
    EXPECT_DOUBLE_EQ(p->FindLiquidDetail("liquid/ph", 1)->GetDoubleValue(), 9.2);
}

// Switched off, the primary filter's results are 0, but its design velocity and lining stay as
// given: switched on again, its vessel is sized as before.
TEST(CpProject, PrimaryFilterSwitchedOffAndOnAgainIsSizedAsBefore)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("filter/vmax")->SetValue(90.0);
    p->PrimaryDetail("filter/ds.gum")->SetValue(4.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double diameter = p->PrimaryDouble("filter/d");
    ASSERT_GT(diameter, 0.0);
    ASSERT_GT(p->PrimaryDouble("step/vol.serv"), 0.0);
    const double settling = p->PrimaryDouble("step/t.set");
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(p->PrimaryDouble("filter/d"), 0.0);
    // Nothing of the run before stays with the filter that took no part: its water, ions and
    // net water are 0 (no negative net water to name), its inputs stay as entered.
    for (const char* key : {"step/wbrutto", "step/vol.serv", "step/vol.waste", "step/vol.bw", "step/t.serv",
                            "step/m.th", "step/m.cl", "step/wnetto", "step/qnetto", "compcomp/vol.regen"})
        EXPECT_EQ(p->PrimaryDouble(key), 0.0) << key;
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("step/t.set"), settling);
    EXPECT_FALSE(p->GetCPMessageManager().FindMessage(CPM_REGENERATION_22)->active);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/vmax"), 90.0);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds.gum"), 4.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), diameter);
    EXPECT_GT(p->PrimaryDouble("compartment/h.cyl"), 0.0);
}

// A vessel the user gave the primary filter is his input, not a result: switched off, the filter
// keeps it (and its wall), and switched on again it is designed with it. A vessel the design sized
// is sized afresh, as the test before shows.
TEST(CpProject, PrimaryFilterSwitchedOffKeepsTheVesselTheUserGaveIt)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const double sized = p->PrimaryDouble("filter/d");
    ASSERT_GT(sized, 0.0);
    const double given = sized + 400.0;
    p->PrimaryDetail("filter/d")->SetValue(given);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    const double wall = p->PrimaryDouble("filter/ds");
    const double area = p->PrimaryDouble("filter/fa");
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/ds"), wall);
    EXPECT_EQ(p->PrimaryDouble("step/wbrutto"), 0.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/d"), given);
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("filter/fa"), area);
}

// The bed's cation resin is rated by exactly two values: the cation leakage its step permits and
// the resistivity it is run to. At the catalogue's acid level (80 g/l HCl) and a 60 degC
// condensate the mixed bed's resin held 1.9 x (1 - exp(-80/70)) x 1.03 = 1.33290 eq/l before the
// end-point factor; the polisher's curve gives that at 2 % leakage, 95 % of it at none, and rises
// gently towards 1.029 times it. The end-point factor at 10 MOhm cm is 1.02 - 0.004 x 10 = 0.98.
// The acid level the bed is regenerated at no longer enters the cation resin's model.
TEST(CpProject, BedsCationCapacityFollowsItsPermittedLeakageAndEndPoint)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    EXPECT_EQ(p->CapacityParametersOf(1), (std::vector<std::string>{"step/leakage.max", "step/wqws"}));
    EXPECT_EQ(p->CapacityParametersOf(2), MixedBedCapacityParameters());
    const double today = 1.9 * (1.0 - std::exp(-80.0 / 70.0)) * 1.03;
    auto shape = [](double leakage) {
        const double b = 0.05 / (1.0 - std::exp(-1.0));
        return 0.95 + b - b * std::exp(-leakage / 2.0);
    };
    p->Detail("step/wqws", 1).SetValue(10.0);
    p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(80.0);
    p->Detail("compcomp/sf", 1, 1, 1, 1).SetValue(1.0);
    struct Case
    {
        double leakage, level, factor;
    } const cases[] = {{2.0, 80.0, 1.0}, {0.0, 80.0, 0.95}, {10.0, 80.0, shape(10.0)}, {2.0, 120.0, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.leakage) + " % at " + std::to_string(c.level) + " g/l");
        p->Detail("step/leakage.max", 1).SetValue(c.leakage);
        p->Detail("stepcomp/rmb", 1, -1, -1, 1).SetValue(c.level);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_NEAR(shape(c.leakage), c.factor, 1e-12);
        EXPECT_NEAR(D(*p, "compcomp/nk.theoretical", 1, 1, 1, 1), today * c.factor * 0.98, 1e-9);
        MBComponent& cation = *p->GetDesign()->FirstCompartment().GetComponents()[0];
        EXPECT_EQ(cation.GetConfig().capacityParameters,
                  (std::vector<std::string>{"step/leakage.max", "step/wqws"}));
        EXPECT_DOUBLE_EQ(cation.GetConfig().capacityModel.GetParameters().at("step/leakage.max"), c.leakage);
        EXPECT_DOUBLE_EQ(cation.GetConfig().capacityModel.GetParameters().at("step/wqws"), 10.0);
    }
    // Every conditioning agent's cation model is built over the same two values.
    for (const char* agent : {"", "nh3", "mor", "eta"})
        for (const char* acid : {"HCl", "H2SO4"})
        {
            SCOPED_TRACE(std::string(agent) + " " + acid);
            const auto model = ::MakeOperatingCapacity("CP", std::string("nk.") + agent, acid, "MB SAC gel 1", "MB");
            ASSERT_FALSE(model.GetFactors().empty());
            for (const auto& factor : model.GetFactors())
            {
                // An amine's factor on the capacity is a constant.
                const bool amine = std::string(agent) == "mor" || std::string(agent) == "eta";
                EXPECT_TRUE(factor.second == "step/leakage.max" || factor.second == "step/wqws" ||
                            (amine && factor.second == "liquid/temp"))
                    << factor.second;
            }
        }
}

namespace
{
// A capacity model of one constant value (eq/l) that knows every parameter the mixed bed's resins
// hand their models.
iex::OperatingCapacity ConstantCapacity(double value)
{
    const iex::OperatingCapacity::ParameterMap names = {
        {"step/wqws", 0.0},    {"step/wqsio2", 0.0}, {"stepcomp/rmb", 0.0}, {"stepcomp/reg.temp", 0.0},
        {"liquid/so4_gsa", 0.0}, {"liquid/temp", 0.0}, {"liquid/sio2", 0.0}};
    auto curve = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
        InterpolatingTabular(std::vector<std::pair<double, double>>{{0.0, value}}));
    return iex::OperatingCapacity(names, {{curve, "liquid/temp"}});
}

// A silica-capacity anion resin in 25 l steps whose models hold the other anions at the capacity
// given and silica at 0.25 eq/l, and its input: 1000 m3 of the anion load (meq/l) of which the
// silica given, at the gross flow (m3/h) in a vessel of the area (m2).
struct SilicaAnionResin
{
    std::shared_ptr<iex::cp::CPMBSbaComponentConfig> config = std::make_shared<iex::cp::CPMBSbaComponentConfig>();
    iex::cp::CPMbSbaComponentCalculateInput in;
    SilicaAnionResin(double capacity, double load, double silica, double flow, double area)
    {
        config->volumeRoundingStep = 25.0;
        config->safetyFactor = 1.0;
        config->capacityModel = ConstantCapacity(capacity);
        config->secondCapacityModel = ConstantCapacity(0.25);
        in.wBrutto = 1000.0;
        in.qBrutto = flow;
        in.filterArea = area;
        in.filterVelocity = 50.0;
        in.ionLoad = load;
        in.liquid.a1 = load - silica;
        in.liquid.a2 = silica;
        in.liquid.gsa = load;
        in.liquid.meql.sio2.value = silica;
    }
    iex::cp::CPMBSbaSiO2Component Make() const
    {
        return iex::cp::CPMBSbaSiO2Component(config, std::make_shared<iex::cp::CPMBSbaComponentResult>());
    }
};
} // namespace

// The anion resin with a silica capacity, on its second pass: 1000 m3 of 1.2 meq/l anions of
// which 0.1 meq/l silica. The first pass sizes 1.1 eq / 0.5 eq/l = 2200 l for the other anions and
// 0.1 eq / 0.25 eq/l = 400 l for silica, 2600 l; the balance then raises the resin to 2610 l. The
// second pass rounds that up to 2625 l; the other anions load 1100 eq on the 2210 l silica leaves
// them, spread over the rounded volume: 1100 / 2210 x 2610 / 2625 eq/l; silica 0.25 x 2610 / 2625;
// the resin as a whole 1200 eq / 2625 l. Capacities typed by hand stand; a feed without silica
// gives the other anions the whole held volume and the silica capacity 0.
TEST(CpDesign, SilicaCapacityAnionResinIsRoundedAgainOnTheSecondPass)
{
    struct Case
    {
        const char* name;
        double silica, givenOther, givenSilica;
        double volume, other, silicaCapacity, capacity;
    } const cases[] = {
        {"models", 0.1, 0.0, 0.0, 2625.0, 1100.0 / 2210.0 * 2610.0 / 2625.0, 0.25 * 2610.0 / 2625.0, 1200.0 / 2625.0},
        {"typed", 0.1, 0.6, 0.3, 2625.0, 0.6, 0.3, 1200.0 / 2625.0},
        {"no silica", 0.0, 0.0, 0.0, 2625.0, 1200.0 / 2610.0 * 2610.0 / 2625.0, 0.0, 1200.0 / 2625.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SilicaAnionResin fixture(0.5, 1.2, c.silica, 100.0, 2.0);
        fixture.config->swelling = 10.0;
        fixture.config->initialA3Sio2Capacity = c.givenOther;
        fixture.config->initialSilicaCapacity = c.givenSilica;
        iex::cp::CPMBSbaSiO2Component resin = fixture.Make();
        iex::cp::CPMbSbaComponentCalculateInput& in = fixture.in;
        resin.CalculateFirstStage(in);
        if (c.givenOther == 0.0)
        {
            EXPECT_DOUBLE_EQ(resin.GetResult().volumeTotal, 2600.0 - (c.silica > 0.0 ? 0.0 : 200.0));
        }
        resin.GetResult().volumeTotal = 2610.0; // as the compartment's balance leaves it
        in.secondPass = true;
        resin.CalculateSecondStage(in);
        const MBComponentResult& r = resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.volume);
        EXPECT_NEAR(r.operatingCapacityA3Sio2, c.other, 1e-12);
        EXPECT_NEAR(r.operatingCapacitySio2, c.silicaCapacity, 1e-12);
        EXPECT_NEAR(r.operatingCapacity, c.capacity, 1e-12);
        EXPECT_NEAR(r.ionCapacity, 1200.0, 1e-9);
        EXPECT_NEAR(r.volumeMax, 2625.0 * 1.1, 1e-9);
        EXPECT_NEAR(r.heightMaxUndivided, 2625.0 * 1.1 / 2.0, 1e-9);
    }
}

// The primary step's water is the ion-exchange step record's: its backwash, settling, rinses,
// regeneration time, own and waste water and the ions of its waste are those of the filter's
// regeneration, its net water is the treated water less its own, and the details of step 2 and
// the plant's totals are written from the step record. Sulphuric acid sends sulphate, not
// chloride, to the waste.
TEST(CpDesign, PrimaryStepKeepsItsWaterInTheStepRecord)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->FindDetail("step/cyclerinse", 1)->SetValue(true); // the primary filter follows the bed
    for (const char* acid : {"HCl", "H2SO4"})
    {
        SCOPED_TRACE(acid);
        p->SetPrimaryAcid(acid);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
        ASSERT_NE(design, nullptr);
        ASSERT_NE(design->GetPrimaryStep(), nullptr);
        const iex::cp::CPPrimSacStepResult& s = design->GetPrimaryStep()->GetResult();
        const iex::cp::CPPrimaryCationResult& f = s.filter;
        ASSERT_GT(f.wasteWater, 0.0);
        const bool chloride = std::string(acid) == "HCl";
        struct Field
        {
            const char* key;
            double step, filter;
        } const fields[] = {
            {"step/v.bw", s.backwashVelocity, f.backwashVelocity},
            {"step/q.bw", s.backwashFlow, f.backwashFlow},
            {"step/vol.bw", s.backwashVolume, f.backwashVolume},
            {"step/bv.bw", s.backwashBedVolumes, f.backwashBedVolumes},
            {"step/v.fast", s.fastRinseVelocity, f.fastRinseVelocity},
            {"step/q.fast", s.fastRinseFlow, f.fastRinseFlow},
            {"step/vol.fast", s.fastRinseVolume, f.fastRinseVolume},
            {"step/t.fast", s.fastRinseTime, f.fastRinseTime},
            {"step/bv.fast", s.fastRinseBedVolumes, f.fastRinseBedVolumes},
            {"step/q.cyc", s.cycleFlow, f.cycleRinseFlow},
            {"step/v.cyc", s.cycleVelocity, f.cycleRinseVelocity},
            {"step/t.cyc", s.cycleTime, f.cycleRinseTime},
            {"step/vol.cyc", s.cycleVolume, f.cycleRinseVolume},
            {"step/bv.cyc", s.cycleBedVolumes, f.cycleRinseBedVolumes},
            {"step/vol.serv", s.serviceVolume, f.serviceWater},
            {"step/bv.serv", s.serviceBedVolumes, f.serviceWaterBedVolumes},
            {"step/vol.waste", s.wasteVolume, f.wasteWater},
            {"step/bv.waste", s.wasteBedVolumes, f.wasteWaterBedVolumes},
            {"step/t.serv", s.serviceTime, f.regenerationTime},
            {"step/m.th", s.amountTh, f.wasteHardness},
            {"step/m.na_k_nh4", s.amountNaKNh4, f.wasteAlkali},
            {"step/m.other.c", s.amountOtherCations, f.wasteOtherCations},
            {"step/m.cl", s.amountCl, chloride ? f.wasteAcidAnion : 0.0},
            {"step/m.so4", s.amountSo4, chloride ? 0.0 : f.wasteAcidAnion},
            {"step/c.na_k_nh4", s.concentrationNaKNh4, f.wasteAlkaliConcentration},
            {"step/c.cl", s.concentrationCl, chloride ? f.wasteAcidAnionConcentration : 0.0},
            {"step/c.so4", s.concentrationSo4, chloride ? 0.0 : f.wasteAcidAnionConcentration},
            {"step/wnetto", s.netVolume, s.throughputVolume - f.serviceWater},
            {"step/qnetto", s.netFlow, (s.throughputVolume - f.serviceWater) / 168.0},
        };
        for (const Field& field : fields)
        {
            SCOPED_TRACE(field.key);
            EXPECT_NEAR(field.step, field.filter, 1e-9 * std::max(1.0, std::abs(field.filter)));
            EXPECT_NEAR(D(*p, field.key, 2), field.step, 1e-9 * std::max(1.0, std::abs(field.step)));
        }
        EXPECT_GT(s.cycleTime, 0.0);
        EXPECT_GT(chloride ? s.amountCl : s.amountSo4, 0.0);
        EXPECT_EQ(s.regenerant, acid);
        EXPECT_DOUBLE_EQ(s.backwashTime, p->PrimaryDouble("step/t.bw"));
        EXPECT_DOUBLE_EQ(s.settlingTime, p->PrimaryDouble("step/t.set"));
        EXPECT_DOUBLE_EQ(p->GetPrimaryStepResult().wasteVolume, s.wasteVolume);
        EXPECT_DOUBLE_EQ(p->GetPrimaryStepResult().netVolume, s.netVolume);
    }
}

// The silica-capacity anion resin with nothing to take up, or without a capacity, is sized as the
// plain one: 300 m3/h at 100 bed volumes per hour are 3000 l, the anion resin's 1.5 : 1 share
// 1800 l; its capacity for the other anions is its model's, the whole load per litre 0 without a
// load. With a load and a capacity it is sized by them (1.1 eq / 0.5 eq/l + 0.1 eq / 0.25 eq/l).
TEST(CpDesign, SilicaCapacityAnionResinWithoutLoadIsSizedByTheDefaultSpecificFlow)
{
    struct Case
    {
        const char* name;
        double load, capacity, volume, other, whole;
    } const cases[] = {
        {"no load", 0.0, 0.5, 1800.0, 0.5, 0.0},
        {"no capacity", 1.2, 0.0, 1800.0, 0.0, 1200.0 / 1800.0},
        {"sized by its load", 1.2, 0.5, 2600.0, 0.5, 1200.0 / 2600.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SilicaAnionResin fixture(c.capacity, c.load, c.load > 0.0 ? 0.1 : 0.0, 300.0, 3.0);
        fixture.in.specificFlowRateDefault = 100.0;
        fixture.in.sacSbaRatio = 1.5;
        iex::cp::CPMBSbaSiO2Component resin = fixture.Make();
        const iex::cp::CPMbSbaComponentCalculateInput& in = fixture.in;
        resin.CalculateFirstStage(in);
        const MBComponentResult& r = resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.volume);
        EXPECT_NEAR(r.operatingCapacityA3Sio2, c.other, 1e-12);
        EXPECT_NEAR(r.operatingCapacity, c.whole, 1e-12);
        EXPECT_NEAR(r.heightMinUndivided, c.volume / 3.0, 1e-9);
    }
}

namespace
{

bool MessageActive(const CPProject& p, int id)
{
    return (p.GetCPMessageManager().GetMessageFlags().at(id / 32) & (1u << (id % 32))) != 0;
}

// The messages the design's checks may set; message 15 (contact time) is none of them.
constexpr int kDesignMessages[] = {CPM_DIMENSIONING_6,  CPM_DIMENSIONING_7,  CPM_DIMENSIONING_8,
                                   CPM_DIMENSIONING_9,  CPM_DIMENSIONING_10, CPM_DIMENSIONING_11,
                                   CPM_DIMENSIONING_12, CPM_DIMENSIONING_13, CPM_DIMENSIONING_14,
                                   CPM_REGENERATION_15, CPM_REGENERATION_16, CPM_DIMENSIONING_21,
                                   CPM_REGENERATION_22, CPM_REGENERATION_23};

// A result of the mixed bed's step (its filter, compartment, resin or regenerant "index").
double BedDouble(const CPProject& p, const std::string& key, int index)
{
    auto is = [&](const char* group) { return key.rfind(group, 0) == 0; };
    if (is("compcomp/"))
        return D(p, key.c_str(), 1, 1, 1, index);
    if (is("compartment/"))
        return D(p, key.c_str(), 1, 1, 1);
    if (is("filter/"))
        return D(p, key.c_str(), 1, 1);
    if (is("stepcomp/"))
        return D(p, key.c_str(), 1, -1, -1, index);
    return D(p, key.c_str(), 1);
}

// The design messages active now, by id.
std::vector<int> ActiveDesignMessages(const CPProject& p)
{
    std::vector<int> ids;
    for (int id : kDesignMessages)
        if (MessageActive(p, id))
            ids.push_back(id);
    return ids;
}

// 300 m3/h of condensate with a little organic carbon, 300 h a cycle, with the primary filter.
std::unique_ptr<CPProject> CheckedPolisher(double bedRunTime = 300.0)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, bedRunTime);
    p->FindLiquidDetail("liquid/toc", 1)->SetValue(0.05);
    p->CalculateFeed();
    return p;
}

} // namespace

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

// The bed's vessel and resins carry every volume of their results: delivered, total, regenerated
// and exhausted, the cylinder and the pressure loss of the vessel, as the primary filter's do.
TEST(CpProject, MixedBedStepWritesTheVolumesOfItsResinsAndItsVessel)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    for (const char* key : {"compcomp/vol.regen", "compcomp/vol.exhaust"})
        for (int k = 1; k <= 2; ++k)
            p->Detail(key, 1, 1, 1, k).SetValue(-1.0); // stale
    ASSERT_NO_THROW(p->CalculateDesign());
    MBDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    const auto& resins = design->FirstCompartment().GetComponents();
    ASSERT_EQ(resins.size(), 2u);
    for (int k = 1; k <= 2; ++k)
    {
        SCOPED_TRACE(k);
        const auto& r = resins[k - 1]->GetResult();
        EXPECT_GT(D(*p, "compcomp/vol.total", 1, 1, 1, k), 0.0);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.total", 1, 1, 1, k), r.volumeTotal);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.deliver", 1, 1, 1, k), r.volumeDelivered);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.regen", 1, 1, 1, k), r.volumeRegenerated);
        EXPECT_DOUBLE_EQ(D(*p, "compcomp/vol.exhaust", 1, 1, 1, k), r.volumeExhausted);
    }
    const auto& f = *design->BedStep().GetFilter(1).GetResult();
    EXPECT_DOUBLE_EQ(D(*p, "filter/h.cyl", 1, 1), f.cylinderHeight);
    EXPECT_DOUBLE_EQ(D(*p, "filter/dpmax", 1, 1), f.maximumPressureLoss);
    // The primary filter's resin in both its forms.
    const double vol = p->PrimaryDouble("compcomp/vol");
    ASSERT_GT(vol, 0.0);
    EXPECT_DOUBLE_EQ(std::min(p->PrimaryDouble("compcomp/vol.regen"), p->PrimaryDouble("compcomp/vol.exhaust")),
                     p->PrimaryDouble("compcomp/vol.min"));
    EXPECT_DOUBLE_EQ(std::max(p->PrimaryDouble("compcomp/vol.regen"), p->PrimaryDouble("compcomp/vol.exhaust")),
                     p->PrimaryDouble("compcomp/vol.max"));
}

// A primary filter that lets every cation through takes nothing up: it is the smallest bed, about
// 5 l before rounding, and the bed behind it sees the whole condensate.
TEST(CpProject, PrimaryFilterLettingEveryCationThroughIsTheSmallestBed)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->PrimaryDetail("step/leakage.max")->SetValue(100.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(p->PrimaryDouble("compcomp/il"), 0.0);
    const double vol = p->PrimaryDouble("compcomp/vol");
    EXPECT_GT(vol, 4.8);
    EXPECT_LE(vol, 5.0 + p->Setting("vol.round." + p->GetRoundSystem().ToStdString()));
    // Without a primary filter the bed takes the same cations.
    const double bedLoad = D(*p, "compcomp/il", 1, 1, 1, 1);
    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(D(*p, "compcomp/il", 1, 1, 1, 1), bedLoad, 1e-9 * bedLoad);
}

// The yearly regenerants of the plant: the bed's in their order, then what only the primary
// filter uses; a regenerant both use is listed once.
TEST(CpProject, PlantRegenerantsListTheBedsThenThePrimaryFiltersOwn)
{
    struct Case
    {
        const char* primaryAcid;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"H2SO4", {"HCl", "NaOH", "H2SO4"}}, Case{"HCl", {"HCl", "NaOH"}}})
    {
        SCOPED_TRACE(c.primaryAcid);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->SetPrimaryAcid(c.primaryAcid);
        // The costs are worked out on the details of the calculation before.
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_NO_THROW(p->CalculateDesign());
        auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
        ASSERT_NE(design, nullptr);
        std::vector<std::string> names;
        for (const auto& [name, amount] : design->GetCostData().result.regenerantAmounts)
        {
            names.push_back(name);
            EXPECT_GT(amount, 0.0) << name;
        }
        EXPECT_EQ(names, c.names);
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

// A backwash velocity still to be initialised is 0 for the calculation, which then finds it from
// the bed's expansion, in both steps; one already entered stands.
TEST(CpProject, BackwashVelocityStillToBeInitialisedIsFoundByTheCalculation)
{
    struct Case
    {
        int step;
        bool needsInit;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{2, false}})
    {
        SCOPED_TRACE(std::to_string(c.step) + (c.needsInit ? " to be initialised" : " entered"));
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        DetailData& v = p->Detail("step/v.bw", c.step);
        v.SetValue(7.0);
        v.SetNeedsInit(c.needsInit);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_FALSE(p->Detail("step/v.bw", c.step).NeedsInit());
        if (c.needsInit)
        {
            EXPECT_GT(D(*p, "step/v.bw", c.step), 0.0);
            EXPECT_NE(D(*p, "step/v.bw", c.step), 7.0);
        }
        else
            EXPECT_DOUBLE_EQ(D(*p, "step/v.bw", c.step), 7.0);
    }
}

// The cost page lists the plant's distinct resins in name order, and the design prices each
// resin by the line that lists it: a primary resin whose name comes first takes line 1 and moves
// the bed's resins down; one of the bed's names shares that resin's line; without the primary
// filter its resin has no line.
TEST(CpProject, ResinsArePricedByTheirCostLineInNameOrder)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const wxString sac = p->GetText("compcomp/resin.name", 1, 1, 1, 1), sba = p->GetText("compcomp/resin.name", 1, 1, 1, 2);
    struct Case
    {
        const char* primary; // the primary filter's resin ("": the catalogue's)
        bool used;
        int primaryLine, sacLine, sbaLine;
    };
    const Case cases[] = {{"", true, 3, 1, 2},
                          {"A primary resin", true, 1, 2, 3},
                          {"=sac", true, 1, 1, 2},
                          {"A primary resin", false, 0, 1, 2}};
    const wxString catalogue = p->PrimaryText("compcomp/resin.name");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.primary) + (c.used ? "" : ", no primary filter"));
        const wxString primary = std::string(c.primary).empty() ? catalogue : std::string(c.primary) == "=sac" ? sac : wxString(c.primary);
        p->PrimaryDetail("compcomp/resin.name")->SetValue(primary);
        p->Detail("arrangement/use.primary.cation").SetValue(c.used);
        EXPECT_EQ(p->ResinCostLine(primary), c.primaryLine);
        EXPECT_EQ(p->PrimaryResinCostSlot(), c.primaryLine);
        EXPECT_EQ(p->ResinCostLine(sac), c.sacLine);
        EXPECT_EQ(p->ResinCostLine(sba), c.sbaLine);
    }
}

// Both vessels read their wall between the points of the catalogue's table "d.wall" (1000 mm: 8 mm,
// 2000 mm: 10 mm): a 1500 mm vessel has a 9 mm wall, the bed's and the primary filter's alike.
TEST(Polisher, TheWallThicknessIsInterpolatedBetweenTheTablesDiameters)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("arrangement/use.primary.cation").SetValue(true);
    std::unique_ptr<iex::cp::CPDesign> design = iex::cp::CPDesignAdaptor().CreateDesign(p.get());
    ASSERT_TRUE(design);
    auto* bed = dynamic_cast<iex::cp::CPMBStep*>(&design->GetStep(2));
    ASSERT_NE(bed, nullptr);
    const LookupTable& bedWall = bed->GetFilter(1).GetConfig()->wallThicknessTable;
    const LookupTable primaryWall = iex::cp::CPDesignAdaptor::CreatePrimaryFilterConfig(*p).wallThicknessTable;
    for (const LookupTable* table : {&bedWall, &primaryWall})
        for (const auto& [diameter, wall] : {std::pair{1500.0, 9.0}, {1000.0, 8.0}, {1250.0, 8.5}})
            EXPECT_DOUBLE_EQ(table->GetValue(diameter), wall) << diameter;
}
