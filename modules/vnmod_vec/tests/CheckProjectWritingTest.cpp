// What a rating of the check takes from its project and writes back into it beyond the figures of
// the rated line: the waters it was rated on, the end points it defaults from the check's own
// catalogue, and the multistep vessel's figures in the details its pages read.

#include "VecTestSupport.h"

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECModule.h>
#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECDesign.h>

#include <vnproject/Settings.h>

#include <ModuleTestSupport.h>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace
{

DetailData* FeedDetail(iex::ve::VEBaseProject& p, const char* key, int feed)
{
    return p.GetLiquidDetails(feed).TryGetDetail(key);
}

// The two kinds of installed line a check rates.
struct Line
{
    const char* name;
    std::unique_ptr<iex::vec::VECProject> (*make)();
};
const Line kLines[] = {{"single line", &vectest::NewSampleCheck}, {"multistep vessel", &vectest::NewVessel}};

// A rating stores the waters it was rated on, every feed with its share, before its figures:
// a blend marked for recalculation is taken over once, and the feeds' derived figures are the
// rating's.
TEST(VecCheckWriting, RatingStoresItsFeedsFirst)
{
    for (const Line& c : kLines)
    {
        SCOPED_TRACE(c.name);
        auto p = c.make();
        DetailData* conductivity = FeedDetail(*p, "liquid/cond", 1);
        DetailData* share = FeedDetail(*p, "liquid/flow.fraction", 1);
        ASSERT_NE(conductivity, nullptr);
        ASSERT_NE(share, nullptr);
        conductivity->SetValue(0.0);
        share->SetValue(0.0);
        p->Detail("arrangement/calculate.blend").SetValue(true);
        p->CalculateDesign();
        EXPECT_GT(conductivity->GetDoubleValue(), 0.0);
        EXPECT_DOUBLE_EQ(share->GetDoubleValue(), 100.0);
        EXPECT_FALSE(p->GetBool("arrangement/calculate.blend"));
        EXPECT_GT(p->GetDouble("project/lz"), 0.0);
    }
}

// The silica end points are entered and stored in ppb; the rating works in mg/l and a rating
// leaves the entered figures as they were typed, on a single line and in a vessel's chambers.
TEST(VecCheckWriting, SilicaEndPointsStayInTheStoredUnit)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<iex::vec::VECProject> (*make)();
        int steps;
    };
    for (const Case& c : {Case{"single line", &vectest::NewSampleCheck, 2}, Case{"multistep vessel", &vectest::NewVessel, 3}})
    {
        SCOPED_TRACE(c.name);
        auto p = c.make();
        for (int s = 1; s <= c.steps; ++s)
        {
            p->Detail("step/wqsio2", s).SetValue(25.0);
            p->Detail("step/wqsio2.info", s).SetValue(30.0);
        }
        p->CalculateDesign();
        ASSERT_GT(p->GetDouble("project/lz"), 0.0);
        for (int s = 1; s <= c.steps; ++s)
        {
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqsio2", s), 25.0) << s;
            EXPECT_DOUBLE_EQ(p->GetDouble("step/wqsio2.info", s), 30.0) << s;
        }
    }
}

// The regenerant a line uses per cubic metre of its net water is stored in g/m3, the unit its
// detail holds and the regeneration page converts from: the rating's kg of regenerant (with the
// neutralising share) over the line's net water, times 1000.
TEST(VecCheckWriting, RegenerantPerNetWaterIsStoredInItsDetailsUnit)
{
    for (const Line& c : kLines)
    {
        SCOPED_TRACE(c.name);
        auto p = c.make();
        p->CalculateDesign();
        const double net = p->GetDouble("project/wnetto");
        ASSERT_GT(net, 0.0);
        for (int s = 1; s <= 2; ++s)
        {
            SCOPED_TRACE(s);
            EXPECT_EQ(p->Detail("step/rb.spec", s).GetUnit(), "g/m3");
            const double regenerant = p->GetDouble("step/rb.neutral", s);
            ASSERT_GT(regenerant, 0.0);
            EXPECT_NEAR(p->GetDouble("step/rb.spec", s), regenerant / net * 1000.0, 1e-9 * regenerant / net * 1000.0);
        }
    }
}

// Without an entered resistivity end point every line is rated to the reciprocal of the check's
// permissible conductivity for its process, whatever conductivity is entered; an entered
// resistivity stays. The permissible conductivity, the backwash temperature and the safety
// factors a line defaults to come from the check's catalogue rows, not the design module's.
TEST(VecCheckWriting, EndPointsDefaultFromTheCheckCatalogue)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    for (int s : {1, 2})
    {
        p->Detail("step/wqlf", s).SetValue(2.0);
        p->Detail("step/wqws", s).SetValue(0.0);
        p->Detail("step/bw.temp", s).SetValue(0.0);
        p->Detail("compcomp/sf.init", s, 1, 1, 1).SetValue(0.0);
        p->Detail("compcomp/sf", s, 1, 1, 1).SetValue(0.0);
    }
    p->Detail("step/wqws", 2).SetValue(0.4);
    // The check's catalogue differs from the design module's in these rows.
    moduletest::EditedSettings catalogue("VEC", [](const std::string& name, Setting& row) {
        if (name == "wqlf.limit")
            row.vdefault = "8";
        else if (name == "bw.temp.init")
            row.vdefault = "22";
        else if (name == "sf.init.c")
            row.vdefault = "1.3";
    });
    iex::vec::VECDesignAdaptor adaptor;
    const auto config = adaptor.CreateConfig(p.get(), p->GetIndices());
    ASSERT_GE(config->steps.size(), 2u);
    const VEStepConfig& cation = *config->steps[0];
    const VEStepConfig& anion = *config->steps[1];
    EXPECT_DOUBLE_EQ(cation.resistivityEndPoint, 1.0 / 8.0);
    EXPECT_DOUBLE_EQ(anion.resistivityEndPoint, 0.4);
    EXPECT_DOUBLE_EQ(cation.conductivityEndPoint, 2.0);
    p->Detail("step/wqlf", 1).SetValue(0.0);
    const auto defaulted = adaptor.CreateConfig(p.get(), p->GetIndices());
    EXPECT_DOUBLE_EQ(defaulted->steps[0]->conductivityEndPoint, 8.0);
    EXPECT_DOUBLE_EQ(defaulted->steps[0]->backwashTemperature.GetCelsius(), 22.0);
    const auto& resin = defaulted->steps[0]->filters.at(0).compartments.at(0).components.at(0);
    ASSERT_NE(resin, nullptr);
    EXPECT_DOUBLE_EQ(resin->safetyFactor, 1.3);
    EXPECT_DOUBLE_EQ(resin->conductivityEndPoint, 8.0);
}

// The same rule for the chambers of a multistep vessel.
TEST(VecCheckWriting, VesselChambersDefaultTheirResistivityToThePermissibleConductivity)
{
    auto p = vectest::NewVessel();
    p->SetPreCalculateConfigOptions();
    for (int s = 1; s <= 3; ++s)
    {
        p->Detail("step/wqlf", s).SetValue(2.5);
        p->Detail("step/wqws", s).SetValue(0.0);
    }
    iex::vec::VECDesignAdaptor adaptor;
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        const iex::vec::VECMSStepConfig step = adaptor.MSStepConfig(p.get(), s);
        const double limit = p->Setting("wqlf.limit", "-", "-", p->GetProcess(s));
        ASSERT_GT(limit, 0.0);
        EXPECT_DOUBLE_EQ(step.resistivityEndPoint, 1.0 / limit);
        EXPECT_DOUBLE_EQ(step.conductivityEndPoint, 2.5);
    }
}

// The vessel's writers store what the rating's records hold, computing nothing: without a rated
// cycle (a vessel without gross flow) its water and times are 0; the installed volumes stay as
// entered; the vessel's maximum velocity is stored with its other figures.
TEST(VecCheckWriting, VesselWritersStoreTheRecordsAsTheyStand)
{
    auto p = vectest::NewVessel();
    p->SetPreCalculateConfigOptions();
    p->Detail("project/qbrutto").SetValue(0.0);
    for (const char* key : {"project/wbrutto", "project/lz", "project/qnetto"})
        p->Detail(key).SetValue(9.0);
    for (int s = 1; s <= 3; ++s)
        for (const char* key : {"step/wbrutto", "step/lz"})
            p->Detail(key, s).SetValue(9.0);
    iex::vec::VECDesignAdaptor adaptor;
    // A vessel without flow is built; what its rating makes of it is the rating's.
    const auto design = adaptor.CreateMSDesign(p.get(), p->GetIndices(), false);
    ASSERT_NE(design, nullptr);
    EXPECT_DOUBLE_EQ(design->GetConfig().grossFlow.value, 0.0);
    adaptor.WriteMSResults(p.get(), *design);
    for (const char* key : {"project/wbrutto", "project/lz", "project/qnetto"})
        EXPECT_DOUBLE_EQ(p->GetDouble(key), 0.0) << key;
    for (int s = 1; s <= 3; ++s)
        for (const char* key : {"step/wbrutto", "step/lz"})
            EXPECT_DOUBLE_EQ(p->GetDouble(key, s), 0.0) << key << " " << s;

    auto rated = vectest::NewVessel();
    rated->CalculateDesign();
    const iex::vec::VECMSDesign* vessel = rated->GetMultistepDesign();
    ASSERT_NE(vessel, nullptr);
    const double volumes[] = {5200.0, 7300.0, 900.0};
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(rated->GetDouble("compcomp/vol.total", s, 1, s, s), volumes[s - 1]);
        const VEMSComponentResult& resin = *vessel->GetSteps()[s - 1].compartments.front()->GetComponentResult();
        EXPECT_DOUBLE_EQ(rated->GetDouble("compcomp/vol", s, 1, s, s), resin.volumeTotal);
        EXPECT_DOUBLE_EQ(rated->GetDouble("compartment/sh.max", s, 1, s),
                         rated->GetDouble("compartment/sh.max.total", s, 1, s));
    }
    ASSERT_NE(rated->FindDetail("filter/vmax", 1, 1), nullptr);
    EXPECT_DOUBLE_EQ(rated->GetDouble("filter/vmax", 1, 1), vessel->GetFilter().result.maximumVelocity);
}

// Opening the plant page dimensions the line: the first time the project reaches the page as
// being initialised (the filters take the catalogue's lining over the stored one), afterwards as
// it stands; a line that cannot be rated yet opens without a rating. Either way the plant is
// marked as checked.
TEST(VecCheckWriting, PlantPageOpeningDimensionsTheLine)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    const double catalogue = p->Setting("ds.gum.init");
    ASSERT_GT(catalogue, 0.0);
    const double entered = catalogue + 2.0;
    for (int s : {1, 2})
        p->Detail("filter/ds.gum", s, 1).SetValue(entered);
    p->Detail("project/ds.check").SetValue(false);
    ASSERT_TRUE(p->NeedsInitialization());
    iex::vec::DimensionOnPlantPageOpening(*p);
    EXPECT_TRUE(p->GetInitFlag());
    EXPECT_TRUE(p->GetBool("project/ds.check"));
    EXPECT_GT(p->GetDouble("project/lz"), 0.0);
    for (int s : {1, 2})
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", s, 1), catalogue) << s;

    // The page raised the project to its status: the next opening keeps the stored lining.
    p->ResetStatus(4);
    for (int s : {1, 2})
        p->Detail("filter/ds.gum", s, 1).SetValue(entered);
    ASSERT_FALSE(p->NeedsInitialization());
    iex::vec::DimensionOnPlantPageOpening(*p);
    EXPECT_FALSE(p->GetInitFlag());
    for (int s : {1, 2})
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", s, 1), entered) << s;

    auto unrated = vectest::NewCheck();
    unrated->Detail("project/ds.check").SetValue(false);
    EXPECT_NO_THROW(iex::vec::DimensionOnPlantPageOpening(*unrated));
    EXPECT_TRUE(unrated->GetBool("project/ds.check"));
}

} // namespace

// The rating takes every compartment's entered cylinder height into its records and writes the
// heights and freeboards it calculates from them; a compartment without a height keeps none and
// no freeboard, and the filter's height is the sum of its compartments'.
TEST(VecCheckWriting, EnteredCylinderHeightsGoIntoTheRatingAndItsFreeboards)
{
    auto p = vectest::NewSampleCheck();
    p->Detail("compartment/h.cyl", 1, 1, 1).SetValue(4200.0);
    p->Detail("compartment/h.cyl", 2, 1, 1).SetValue(0.0);
    {
        p->SetPreCalculateConfigOptions();
        const std::unique_ptr<iex::vec::VECBaseConfig> config =
            iex::vec::VECDesignAdaptor().CreateConfig(p.get(), p->GetIndices());
        EXPECT_DOUBLE_EQ(config->steps.at(0)->filters.at(0).compartments.at(0).cylinderHeight, 4200.0);
        EXPECT_DOUBLE_EQ(config->steps.at(1)->filters.at(0).compartments.at(0).cylinderHeight, 0.0);
    }
    p->CalculateDesign();
    const double inert = p->GetDouble("compartment/sh.inert", 1, 1, 1);
    const double bed = p->GetDouble("compartment/sh.max.total", 1, 1, 1);
    ASSERT_GT(bed, 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.cyl", 1, 1, 1), 4200.0);
    EXPECT_NEAR(p->GetDouble("compartment/h.fb", 1, 1, 1), 4200.0 - inert - bed, 1e-9);
    EXPECT_NEAR(p->GetDouble("compartment/h.fb.ratio", 1, 1, 1), (4200.0 - inert - bed) / bed * 100.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", 1, 1), 4200.0);
    for (const char* key : {"compartment/h.cyl", "compartment/h.fb", "compartment/h.fb.ratio"})
        EXPECT_DOUBLE_EQ(p->GetDouble(key, 2, 1, 1), 0.0) << key;
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/h.cyl", 2, 1), 0.0);
    // The figures are the calculation's: the rated compartment holds them.
    const auto& unit = p->GetDesign()->GetLineDesign()->GetSteps().at(0)->GetFilterUnits().at(0).GetUnitResult();
    EXPECT_DOUBLE_EQ(unit.compartments.at(0).cylinderHeight, 4200.0);
    EXPECT_NEAR(unit.compartments.at(0).freeboardHeight, 4200.0 - inert - bed, 1e-9);
}

// The anion line's silica and organic loads over the line's cycle and its caustic per silica
// load are stored at its strong-base resin: silica (mg/l) x water per cycle (m3) / resin (l).
TEST(VecCheckWriting, AnionSpecificLoadsAreThoseOfTheLinesCycle)
{
    auto p = vectest::NewSampleCheck();
    p->CalculateDesign();
    const iex::ve::Indices x = p->GetIndices().at(1);
    const Liquid& water = p->GetDesign()->GetLineDesign()->GetSteps().at(1)->GetLiquid();
    const double W = p->GetDouble("project/wbrutto");
    const double V = p->GetDouble("compcomp/vol.total", x.step, x.filter2, x.compartment2, x.component2);
    ASSERT_GT(W, 0.0);
    ASSERT_GT(V, 0.0);
    ASSERT_GT(water.mgl.sio2.value, 0.0);
    const double silica = water.mgl.sio2.value * W / V;
    auto at = [&](const char* key) { return p->GetDouble(key, x.step, x.filter2, x.compartment2, x.component2); };
    EXPECT_NEAR(at("compcomp/sio2spec"), silica, 1e-9 * silica);
    EXPECT_NEAR(at("compcomp/tocspec"), water.toc * W / V, 1e-9 * (1.0 + water.toc * W / V));
    EXPECT_NEAR(at("compcomp/rmbsio2spec"), p->GetDouble("step/rmb", x.step) / silica, 1e-9 * at("compcomp/rmbsio2spec"));
}

// What an engineer enters for an installed line is rated as entered, zeros included: a blocking
// water of 0 % on a counter-current line, a rubber lining of 0 mm, the vessel's own diameter.
// Only a blocking water still to be set up, or a backwash or compaction figure left at 0, takes
// the catalogue's figure.
TEST(VecCheckWriting, EnteredZerosAndDiametersAreRatedAsEntered)
{
    struct Case
    {
        const char* what;
        const char* key;
        int component; // -1: a filter detail of the cation step
        double entered;
        bool flagged;
        const char* setting; // the catalogue's figure taken instead, none where the entry stands
    };
    const Case cases[] = {{"blocking water 0 %", "stepcomp/block.in", 1, 0.0, false, nullptr},
                          {"blocking water to be set up", "stepcomp/block.in", 1, 0.0, true, "block.init"},
                          {"lining 0 mm", "filter/ds.gum", -1, 0.0, false, nullptr},
                          {"backwash time left at 0", "stepcomp/t.bw", 1, 0.0, false, "bwsep.time.init"},
                          {"compaction velocity left at 0", "stepcomp/v.comp", 1, 0.0, false, "v.comp.init"},
                          {"vessel of 1 234 mm", "filter/d", -1, 1234.0, false, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = vectest::NewSampleCheck();
        ASSERT_EQ(p->GetProcess(1), "GG");
        p->SetPreCalculateConfigOptions();
        // The box that sized the vessels of a design has no say over an installed line.
        p->Detail("project/calculate.diameter").SetValue(true);
        DetailData& d = c.component < 0 ? p->Detail(c.key, 1, 1) : p->Detail(c.key, 1, -1, -1, c.component);
        d.SetValue(c.entered);
        d.SetNeedsInit(c.flagged);
        iex::vec::VECDesignAdaptor adaptor;
        const auto config = adaptor.CreateConfig(p.get(), p->GetIndices());
        ASSERT_FALSE(config->steps.empty());
        const VEStepConfig& cation = *config->steps[0];
        ASSERT_FALSE(cation.filters.empty());
        ASSERT_FALSE(cation.regeneration.inputs.empty());
        const VEResinRegenerationInput& bed = cation.regeneration.inputs.front();
        const std::string key = c.key;
        const double rated = key == "stepcomp/block.in"  ? bed.blockIn
                             : key == "filter/ds.gum"    ? cation.filters.front().filter.liningThickness
                             : key == "stepcomp/t.bw"    ? bed.backwashTime
                             : key == "stepcomp/v.comp"  ? bed.compactionVelocity
                                                         : cation.filters.front().filter.diameter;
        const double expected = c.setting ? p->Setting(c.setting, "-", "-", "GG") : c.entered;
        if (c.setting)
        {
            ASSERT_GT(expected, 0.0);
        }
        EXPECT_DOUBLE_EQ(rated, expected);
        EXPECT_FALSE(config->calculateDiameter);
    }
}

// A single line's rating runs each step to its own exhaustion and writes each step's cycle, but
// net water only the polisher has of its own: the cation and anion steps' net figures are the
// plant's and stay as they were (the rating works none out for them; zeros were written).
TEST(VecCheckWriting, LineStepsKeepTheirNetWaterAndGetTheirCycle)
{
    auto p = vectest::NewSampleCheck();
    for (int s : {1, 2})
        for (const char* key : {"step/lz", "step/qnetto", "step/wnetto"})
            p->Detail(key, s).SetValue(-1.0);
    p->CalculateDesign();
    ASSERT_GT(p->GetDouble("project/wnetto"), 0.0);
    for (int s : {1, 2})
    {
        SCOPED_TRACE(s);
        EXPECT_GT(p->GetDouble("step/lz", s), 0.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wnetto", s), -1.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/qnetto", s), -1.0);
    }
}

namespace
{

// The waste water's ion loads and concentrations are the cation step's: a rating writes them
// there, in the line's ion groups, and the anion step keeps what it held; the design's totals
// reach the project's figures.
TEST(VecCheckWriting, IonLoadsGoToTheCationStepOnly)
{
    auto p = vectest::NewSampleCheck();
    const char* const keys[] = {"step/m.th",       "step/m.na_k_nh4", "step/m.other.c", "step/m.cl",
                                "step/m.so4",      "step/m.hco3",     "step/m.sio2",    "step/m.other.a",
                                "step/c.th",       "step/c.na_k_nh4", "step/c.other.c", "step/c.cl",
                                "step/c.so4",      "step/c.hco3",     "step/c.sio2",    "step/c.other.a"};
    for (int s : {1, 2})
        for (const char* key : keys)
            p->Detail(key, s).SetValue(-1.0);
    for (const char* key : {"project/wbrutto", "project/vol.inert.total.uc", "project/bv.serv"})
        p->Detail(key).SetValue(-1.0);
    p->CalculateDesign();
    const iex::vec::VECDesign* design = p->GetDesign();
    ASSERT_NE(design, nullptr);
    const iex::vec::VECDesignFinalResult result = design->GetFinalResult();
    ASSERT_GE(result.stepResults.size(), 2u);
    const auto& cation = *result.stepResults[0];
    const double loads[] = {cation.amountTh,  cation.amountNaKNh4, cation.amountOtherCations, cation.amountCl,
                            cation.amountSo4, cation.amountHco3,   cation.amountSio2,         cation.amountOtherAnions,
                            cation.concentrationTh,  cation.concentrationNaKNh4, cation.concentrationOtherCations,
                            cation.concentrationCl,  cation.concentrationSo4,    cation.concentrationHco3,
                            cation.concentrationSio2, cation.concentrationOtherAnions};
    for (std::size_t k = 0; k < std::size(keys); ++k)
    {
        SCOPED_TRACE(keys[k]);
        EXPECT_DOUBLE_EQ(p->GetDouble(keys[k], 1), loads[k]);
        EXPECT_DOUBLE_EQ(p->GetDouble(keys[k], 2), -1.0);
    }
    EXPECT_GT(p->GetDouble("step/m.cl", 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/wbrutto"), result.grossThroughput.value);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/vol.inert.total.uc"), result.inertVolumeTotalUC);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/bv.serv"), result.ownWaterBedVolumes);
}

} // namespace

namespace
{

// A step the design left without a result record writes nothing for that step: its figures keep
// what they held, the other steps and the line totals are written as usual.
TEST(VecCheckWriting, StepWithoutResultKeepsItsFigures)
{
    const char* const keys[] = {"step/lz", "step/vol.serv", "step/vol.d", "step/rmb", "step/wqlf.info"};
    for (std::size_t missing : {std::size_t{0}, std::size_t{1}})
    {
        SCOPED_TRACE(missing);
        auto p = vectest::NewSampleCheck();
        const std::vector<iex::ve::Indices> indices = p->GetIndices();
        iex::vec::VECDesignAdaptor adaptor;
        std::unique_ptr<iex::vec::VECDesign> design = adaptor.CreateDesign(p.get(), indices, false);
        design->Run();
        iex::vec::VECDesignFinalResult result = design->GetFinalResult();
        ASSERT_GE(result.stepResults.size(), 2u);
        result.stepResults[missing].reset();
        const int kept = indices[missing].step, written = indices[1 - missing].step;
        for (int s : {kept, written})
            for (const char* key : keys)
                p->Detail(key, s).SetValue(-1.0);
        p->Detail("project/lz").SetValue(-1.0);
        adaptor.WriteResults(p.get(), result, indices, *design->GetLineDesign(), p->GetMessagesBitFlags());
        for (const char* key : keys)
        {
            SCOPED_TRACE(key);
            EXPECT_DOUBLE_EQ(p->GetDouble(key, kept), -1.0);
            EXPECT_NE(p->GetDouble(key, written), -1.0);
        }
        EXPECT_GT(p->GetDouble("project/lz"), 0.0);
    }
}

} // namespace

namespace
{

// The polisher's end point is written back as it was rated, its resistivity the inverse of the
// conductivity the user typed: a later rating without a new entry, which goes by the resistivity,
// rates and judges the polisher against the same end point.
TEST(VecCheckWriting, PolisherEndPointIsWrittenBackAsRated)
{
    auto p = vectest::NewInstalledLineWithPolisher();
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    const int polisher = indices[2].step;
    DetailData& conductivity = p->Detail("step/wqlf", polisher);
    conductivity.SetValue(0.2);
    conductivity.SetChanged(true);
    p->Detail("step/wqws", polisher).SetValue(3.0); // out of step with the typed conductivity
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        p->CalculateDesign();
        const iex::vec::VECDesign* design = p->GetDesign();
        ASSERT_NE(design, nullptr);
        const auto result = design->GetFinalResult();
        ASSERT_EQ(result.stepResults.size(), 3u);
        ASSERT_TRUE(result.stepResults[2]);
        EXPECT_DOUBLE_EQ(result.stepResults[2]->conductivityEndPoint, 0.2);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf", polisher), 0.2);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws", polisher), 5.0);
    }
}

} // namespace
