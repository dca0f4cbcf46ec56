// The check's capacity parameters: what every line, the polisher and its bed carry from the
// catalogue and the project, and the regenerant's defaults and molar mass.

#include "VeTestSupport.h"
#include "VecTestSupport.h"
#include <ModuleTestSupport.h>

#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>
#include <vnveccalc/VECMSDesign.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <variant>

using namespace iex::vec;

TEST(VecCapacityParameters, EveryLineCarriesItsOwnAndTheRatingSetsTheWaterItTakesUp)
{
    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    VECDesignAdaptor adaptor;
    auto design = adaptor.CreateDesign(p.get(), p->GetIndices());
    const auto& steps = design->GetConfig().steps;
    ASSERT_GE(steps.size(), 2u);
    const char* kinds[] = {"C", "A"};
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const auto& limits = steps[i]->capacityParameters;
        ASSERT_NE(limits, nullptr);
        EXPECT_EQ(limits->resinKind, kinds[i]);
        EXPECT_DOUBLE_EQ(limits->minBedHeight, 800.0);
        EXPECT_DOUBLE_EQ(limits->maxBedHeight, 3000.0);
        EXPECT_GT(limits->regenerantMolarMass, 0.0);
        EXPECT_EQ(limits->hasSilicaFactor, i == 0);
        EXPECT_EQ(limits->stepInputA, 0.0);
        EXPECT_EQ(limits->stepInputB, 0.0);
    }
    design->Run();
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_GT(steps[i]->capacityParameters->stepInputB, 0.0) << i;
    EXPECT_LE(steps[0]->capacityParameters->stepInputA, steps[0]->capacityParameters->stepInputB);
}

// The cation line carries the organic-load limit of the resin named at its weak-bed position, and
// none while that position names no resin (the rating then takes the default resin, whose limit
// the line does not carry); the anion line never carries one.
TEST(VecCapacityParameters, CationLineCarriesTheOrganicLimitOfTheResinNamedAtItsWeakBed)
{
    auto p = vectest::NewCheck();
    p->Detail("arrangement/cap.config.c").SetValue(wxString("WAC-SAC"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 2u);
    const iex::ve::Indices& x = indices[0];
    ASSERT_GE(x.filter1, 0);
    const wxString wac = p->GetResinNameOrDefault(0);
    ASSERT_FALSE(wac.IsEmpty());
    const double limit = p->Setting("toc.limit", "-", wac.utf8_string());
    ASSERT_GT(limit, 0.0);
    VECDesignAdaptor adaptor;
    for (const auto& [name, expected] : {std::pair{wac, limit}, std::pair{wxString(""), 0.0}, std::pair{wxString("  "), 0.0}})
    {
        SCOPED_TRACE(name.utf8_string());
        p->Detail("compcomp/resin.name", x.step, x.filter1, x.compartment1, x.component1).SetValue(name);
        EXPECT_DOUBLE_EQ(adaptor.CreateCapacityParameters(p.get(), x, 1)->tocLimit, expected);
        EXPECT_DOUBLE_EQ(adaptor.CreateCapacityParameters(p.get(), indices[1], 2)->tocLimit, 0.0);
    }
}

TEST(VecCapacityParameters, PolisherTakesTheCationRulesForItsOwnBedAndItsOwnLoadLimits)
{
    auto p = vectest::NewInstalledLineWithPolisher();
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    p->Detail("step/wqlf", p->GetIndex(1)).SetValue(5.0);
    VECDesignAdaptor adaptor;
    const auto config = adaptor.CreateConfig(p.get(), indices);
    ASSERT_EQ(config->steps.size(), 3u);
    const auto* polisher =
        dynamic_cast<const VECCapacityCalculationParamtersPolisher*>(config->steps[2]->capacityParameters.get());
    ASSERT_NE(polisher, nullptr);
    const auto& cation = *config->steps[0]->capacityParameters;
    EXPECT_EQ(dynamic_cast<const VECCapacityCalculationParamtersPolisher*>(&cation), nullptr);
    EXPECT_EQ(polisher->resinKind, "C");
    EXPECT_EQ(polisher->process, p->GetProcessP().utf8_string());
    EXPECT_TRUE(polisher->hasSilicaFactor);
    EXPECT_DOUBLE_EQ(polisher->silicaFactor, cation.silicaFactor);
    // The load reaching the polisher follows from the cation line's end point.
    EXPECT_DOUBLE_EQ(polisher->stepInputB, 5.0);
    EXPECT_EQ(polisher->weakStageSvbLimit, polisher->strongStageSvbLimit);
    EXPECT_DOUBLE_EQ(polisher->initialPolisherLoad, p->Setting("svb.init.pol.sac"));
}

// The polisher's start specific flow is the weak or the strong resin's as asked, whatever its
// configuration; the configuration alone chooses the specific-flow limit of both stages.
TEST(VecCapacityParameters, PolisherStartFlowFollowsTheResinAskedForAndItsLimitTheConfiguration)
{
    auto p = vectest::NewCheck();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    const double wacStart = p->Setting("svb.init.pol.wac");
    const double sacStart = p->Setting("svb.init.pol.sac");
    ASSERT_NE(wacStart, sacStart);
    VECDesignAdaptor adaptor;
    struct Case
    {
        bool weak;
        double start;
    };
    for (const Case& c : {Case{true, wacStart}, Case{false, sacStart}})
    {
        SCOPED_TRACE(c.weak);
        const auto polisher = adaptor.CreateCapacityCalculationBasePolisher(p.get(), c.weak, indices[2]);
        ASSERT_NE(polisher, nullptr);
        EXPECT_DOUBLE_EQ(polisher->initialPolisherLoad, c.start);
        const std::string bed = p->GetConfigP() == "WAC" ? "wac" : "sac";
        const DetailData limit = Settings::GetSetting(p->GetModuleType(), "svb.limit.pol." + bed, "-", "-", "-");
        ASSERT_TRUE(limit.HasMaxValue());
        EXPECT_DOUBLE_EQ(polisher->weakStageSvbLimit, limit.GetMaxValue());
        EXPECT_DOUBLE_EQ(polisher->strongStageSvbLimit, limit.GetMaxValue());
    }
    // The rated line asks for the strong resin's.
    EXPECT_DOUBLE_EQ(
        dynamic_cast<const VECCapacityCalculationParamtersPolisher&>(*adaptor.CreateCapacityParameters(p.get(), indices[2], 3))
            .initialPolisherLoad,
        sacStart);
}

// An installed polisher is rated to the conductivity asked of it; without an entry, to the
// catalogue's limit for its process. The cation line's end point is not the polisher's.
TEST(VecCapacityParameters, PolisherIsRatedToItsOwnConductivityEndPoint)
{
    auto p = vectest::NewCheck();
    p->Detail("arrangement/cap.use.polisher").SetValue(true);
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_EQ(indices.size(), 3u);
    for (const auto& x : indices)
        for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                      std::tuple{x.filter2, x.compartment2, x.component2}})
            if (f >= 0 && k >= 0 && n >= 0)
                p->Detail("compcomp/vol.total", x.step, f, k, n).SetValue(1000.0);
    const int cation = indices[0].step;
    const int polisher = indices[2].step;
    const double limit = p->Setting("wqlf.limit", "-", "-", p->GetProcess(polisher));
    ASSERT_GT(limit, 0.0);
    p->Detail("step/wqlf", cation).SetValue(25.0);
    VECDesignAdaptor adaptor;
    struct Case
    {
        double entered;
        double expected;
    };
    for (const Case& c : {Case{0.2, 0.2}, Case{0.0, limit}})
    {
        SCOPED_TRACE(c.entered);
        p->Detail("step/wqlf", polisher).SetValue(c.entered);
        const auto config = adaptor.CreateConfig(p.get(), indices);
        ASSERT_EQ(config->steps.size(), 3u);
        EXPECT_DOUBLE_EQ(config->steps[2]->conductivityEndPoint, c.expected);
        EXPECT_DOUBLE_EQ(config->steps[0]->conductivityEndPoint, 25.0);
    }
}

// A line's capacity parameters hold the limits and molar mass of the regenerant the line is
// regenerated with: a regenerant still to be initialised is the side's default for both, not the
// text the detail holds; an entered one is taken by both.
TEST(VecCapacityParameters, RegenerantStillToBeInitialisedGivesTheDefaultsLimits)
{
    struct Case
    {
        bool marked;
        bool expectDefault;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.marked);
        auto p = vectest::NewCheck();
        p->AllocateArrangement(true, false);
        vetest::EnterFeed(*p, 50.0, 0.0);
        p->SetPreCalculateConfigOptions();
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 2u);
        for (const auto& x : indices)
            for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                          std::tuple{x.filter2, x.compartment2, x.component2}})
                if (f >= 0 && k >= 0 && n >= 0)
                    p->Detail("compcomp/vol.total", x.step, f, k, n).SetValue(1000.0);
        const int s = indices[0].step;
        const std::string fallback = MasterDatabase::GetDefaultRegen(p->GetModuleType(), "C");
        const std::string other = fallback == "H2SO4" ? "HCl" : "H2SO4";
        ASSERT_NE(p->Setting("rmb.limit.high", other), p->Setting("rmb.limit.high", fallback));
        DetailData& rm = p->Detail("step/rm", s);
        rm.SetValue(wxString(other));
        rm.SetNeedsInit(c.marked);
        VECDesignAdaptor adaptor;
        const auto config = adaptor.CreateConfig(p.get(), indices);
        ASSERT_GE(config->steps.size(), 2u);
        const std::string expected = c.expectDefault ? fallback : other;
        EXPECT_EQ(config->steps[0]->regenerant, expected);
        const auto& P = *config->steps[0]->capacityParameters;
        EXPECT_DOUBLE_EQ(P.regenerantMolarMass, MasterDatabase::GetRegMol(p->GetModuleType(), expected));
        EXPECT_DOUBLE_EQ(P.specificAmountLimitHigh, p->Setting("rmb.limit.high", expected));
        EXPECT_DOUBLE_EQ(P.specificAmountLimit, p->Setting("rmb.limit", expected));
        EXPECT_FALSE(p->Detail("step/rm", s).NeedsInit());
    }
}

// The molar mass a line's capacity parameters take is the regenerant's as the catalogue holds it:
// a changed catalogue row reaches the next design.
TEST(VecCapacityParameters, RegenerantsMolarMassFollowsTheCatalogue)
{
    auto p = vectest::NewCheck();
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 50.0, 0.0);
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 2u);
    for (const auto& x : indices)
        for (const auto& [f, k, n] : {std::tuple{x.filter1, x.compartment1, x.component1},
                                      std::tuple{x.filter2, x.compartment2, x.component2}})
            if (f >= 0 && k >= 0 && n >= 0)
                p->Detail("compcomp/vol.total", x.step, f, k, n).SetValue(1000.0);
    VECDesignAdaptor adaptor;
    const auto molarMass = [&] {
        const auto config = adaptor.CreateConfig(p.get(), indices);
        return std::pair{config->steps.at(0)->regenerant, config->steps.at(0)->capacityParameters->regenerantMolarMass};
    };
    const auto [regenerant, catalogued] = molarMass();
    ASSERT_GT(catalogued, 0.0);
    const auto change = [&](double value) {
        moduletest::ChangeMasterCatalogue("UPDATE regenerants SET regmol = " + std::to_string(value) +
                                          " WHERE mtype = 'VEC' AND regid = '" + regenerant + "';");
    };
    change(catalogued * 2.0);
    const double changed = molarMass().second;
    change(catalogued);
    EXPECT_NEAR(changed, catalogued * 2.0, 1e-9 * catalogued);
    EXPECT_DOUBLE_EQ(molarMass().second, catalogued);
}
