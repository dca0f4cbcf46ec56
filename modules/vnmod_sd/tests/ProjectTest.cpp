// The softening project through its details: arrangement, calculation, persistence and the
// plug-in entry with its discovery by the module factory.
#include "SdProjectSupport.h"
#include <WaterCostChecks.h>

#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDModule.h>

#include <vnproject/ProjectFactory.h>
#include <vnproject/groups/DetailUtility.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/IonTable.h>
#include <vncore/Temperature.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailReplaceMapping.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace
{

using iex::sd::SDProject;

void Arrange(SDProject& p, const char* kind, bool layered = false, bool decarbonator = false,
             bool downstream = false)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(layered);
    p.Detail("arrangement/ds.use.decarbonator").SetValue(decarbonator);
    p.Detail("arrangement/ds.downstream.decarb").SetValue(downstream);
    p.AllocateArrangement(true);
    // The new line's steps hold no resin until the engineer picks them.
    sdproj::ChooseDefaultResins(p);
}

TEST(SdProject, NewProjectIsASoftenerThatCalculatesTypicalValues)
{
    auto p = sdproj::NewProject();
    EXPECT_EQ(p->GetDesign() != nullptr, true);
    EXPECT_EQ(p->FindDetail("project/prj.uuid")->GetStdStringValue().size(), 36u);
    ASSERT_EQ(p->GetStepInfos().size(), 1u);
    EXPECT_EQ(p->GetStepInfo(1u).config, "SAC");
    EXPECT_EQ(p->GetText("step/rm", 1), "NaCl");
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), 120.0);

    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), 160.0, 1e-9);
    // 3 meq/l x 160 m3 = 480 eq on 1.04 eq/l (120 g/l salt at 15 degC) with the safety factor
    // 1.1 of a new softening step: 507 l, rounded to 525 l.
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), 1.1);
    EXPECT_NEAR(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 1.45 * (1.0 - std::exp(-120.0 / 95.0)) / 1.1, 1e-3);
    EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1), 480.0, 0.5);
    EXPECT_EQ(p->FindDetail("compcomp/il", 1, 1, 1, 1)->GetUnit(), "eq"); // shown with its unit
    EXPECT_EQ(p->FindDetail("compcomp/ik", 1, 1, 1, 1)->GetUnit(), "eq");
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 525.0);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), 63.0, 1e-9); // kg salt per regeneration
    EXPECT_GT(p->GetDouble("filter/d", 1, 1), 900.0);
    EXPECT_LT(p->GetDouble("filter/v", 1, 1), 40.0);
    const double rh = p->GetDouble("project/residual.hardness");
    EXPECT_GT(rh, 0.0);
    EXPECT_LT(rh, 0.05); // meq/l
    EXPECT_GT(p->GetDouble("step/vol.waste", 1), 0.0);
    EXPECT_GT(p->GetDouble("cost/cost.op.total"), 0.0);
    // Treated water: hardness down to the leakage.
    EXPECT_LT(p->FindLiquidDetail("liquid/ca.meql", 20)->GetDoubleValue() +
                  p->FindLiquidDetail("liquid/mg.meql", 20)->GetDoubleValue(),
              0.05);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_PLANT).empty());
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(99).empty());
}

TEST(SdProject, ArrangementsAndTheirStepDescriptions)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS", true, true, true);
    EXPECT_TRUE(p->HasTwoSteps());
    EXPECT_FALSE(p->HasTwoFilters());
    EXPECT_TRUE(p->IsLayered());
    EXPECT_EQ(p->GetStepInfo(2u).componentNo, 2);
    EXPECT_EQ(p->GetRmbDetailName(SDProject::STEP_SOFTENING), "rmb.init.decarbonatordownstream");
    EXPECT_EQ(p->GetRmbDetailName(SDProject::STEP_DEALKALIZATION), "rmb.init");

    Arrange(*p, "SG", true);
    EXPECT_TRUE(p->IsDsLayeredBed());
    EXPECT_FALSE(p->IsLayered());
    EXPECT_EQ(p->GetStepInfo(1u).componentNo, 1);
    EXPECT_EQ(p->GetStepInfo(SDProject::STEP_DEALKALIZATION).config, "-");
    EXPECT_EQ(p->GetStepInfo(3u).stepNo, -1);

    Arrange(*p, "whatever");
    EXPECT_TRUE(p->HasTwoSteps());
    EXPECT_TRUE(p->HasTwoFilters());
}

TEST(SdProject, DealkalizationAndSofteningInTwoFiltersCalculate)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    EXPECT_EQ(p->GetText("step/rm", 1), "HCl");
    EXPECT_NEAR(p->GetDouble("compcomp/ia", 1, 1, 1, 1), 2.5, 0.01);
    EXPECT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(p->GetDouble("compcomp/vol", 2, 1, 1, 1), 0.0);
    // Dealkalized water keeps about rh.init of hydrogen carbonate.
    EXPECT_NEAR(p->FindLiquidDetail("liquid/hco3.meql", 20)->GetDoubleValue(), 0.3, 0.05);
}

// A product whose pH stands at the bound of its CO2 alone (1 mmol/l CO2 beside 0.001 meq/l
// bicarbonate, pH 4.68) is handed on with CO2 and bicarbonate that agree with that pH, the
// carbon kept: the next step, working the CO2 out from pH and bicarbonate, finds the CO2 the
// water holds (it found 0.047 mmol/l). The softener's own product water stays as it is.
TEST(SdProject, AProductWaterHandedOnKeepsItsCo2)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    Liquid stored = DetailUtility::LoadLiquidFromDetailList(p->GetLiquid(20)->GetDetails());
    stored.meql.hco3.value = 0.001;
    stored.meql.co2.value = 1.0;
    stored.meql.co3.value = 0.0;
    stored.UpdateMglIons();
    stored.ph = 4.68;
    DetailUtility::SaveLiquidToDetailList(stored, p->GetLiquid(20)->GetDetails());
    const LiquidData product = p->GetProductWater();
    Liquid next = DetailUtility::LoadLiquidFromDetailList(product.GetDetails());
    EXPECT_NEAR(next.meql.co2.value + next.meql.hco3.value, 1.001, 1e-6);
    const double co2 = next.meql.co2.value;
    next.CalculateCo2();
    EXPECT_NEAR(next.meql.co2.value, co2, 0.01 * co2);
    EXPECT_GT(next.meql.co2.value, 0.9);
    EXPECT_DOUBLE_EQ(p->FindLiquidDetail("liquid/co2.meql", 20)->GetDoubleValue(), 1.0);
}

TEST(SdProject, LeakageLimitsPutTheMaximumLevelFirst)
{
    auto p = sdproj::NewProject();
    const auto [atMax, atMin] = p->CalculateHardnessLeakageLimits();
    EXPECT_GT(atMin, atMax);
    EXPECT_GT(atMax, 0.0);
    Arrange(*p, "DG");
    EXPECT_EQ(p->CalculateHardnessLeakageLimits(), std::make_pair(0.0, 0.0));
}

TEST(SdProject, SaveReloadAndRecalculateGiveTheSameResults)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const double vol = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const double salt = p->GetDouble("step/rb.ges", 1);
    const double rh = p->GetDouble("project/residual.hardness");
    const double npv = p->GetDouble("cost/cost.npv");
    const auto flags = p->GetMessagesBitFlags();
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();
    ASSERT_GT(id, 0);

    SDProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("SD");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/vol", 1, 1, 1, 1), vol);
    EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
    reloaded.CalculateDesign();
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/vol", 1, 1, 1, 1), vol);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rb.ges", 1), salt);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/residual.hardness"), rh);
    EXPECT_NEAR(reloaded.GetDouble("cost/cost.npv"), npv, 1e-9 * std::abs(npv));
    EXPECT_NEAR(reloaded.GetDouble("project/wbrutto"), 160.0, 1e-9);
    EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
}

TEST(SdProject, BadInputFailsWithAReason)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("project/qbrutto").SetValue(-20.0);
    p->Detail("project/qbrutto").SetChanged(true);
    try
    {
        p->CalculateDesign();
        FAIL() << "a negative flow was accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("positive"), std::string::npos);
    }
}

// A new line holds no resin: the engineer picks each step's on the resins page. Designed without
// one, the line is refused with what to do, never sized for nothing. A line laid out anew starts
// again without resins; laid out over the steps it has, it keeps them.
TEST(SdProject, ResinIsTheEngineersChoiceAndADesignWithoutOneSaysSo)
{
    auto p = sdproj::NewBareProject();
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), "");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    try
    {
        p->CalculateDesign();
        ADD_FAILURE() << "designed without a resin";
    }
    catch (const std::exception& e)
    {
        EXPECT_NE(std::string(e.what()).find("choose another resin"), std::string::npos) << e.what();
    }
    sdproj::ChooseDefaultResins(*p);
    const wxString softener = p->GetText("compcomp/resin.name", 1, 1, 1, 1);
    ASSERT_FALSE(softener.empty());
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);

    p->AllocateArrangement(false);
    EXPECT_EQ(p->GetText("compcomp/resin.name", 1, 1, 1, 1), softener);
    p->Detail("arrangement/ds.type").SetValue(wxString("DS"));
    p->AllocateArrangement(true);
    ASSERT_EQ(p->GetStepInfos().size(), 2u);
    for (const auto& info : p->GetStepInfos())
        EXPECT_EQ(p->GetText("compcomp/resin.name", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo),
                  "")
            << info.config;
}

TEST(SdProject, CapacityModelIsKeyedByArrangementAndProcess)
{
    // The catalogue's model for the softening resin regenerated with salt in a "DS" arrangement,
    // co-current ("DS.GS"): 1.45 (1 - exp(-rmb / 95)) eq/l at 15 degC, divided by the safety
    // factor 1.1 of a new softening step.
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    EXPECT_EQ(p->GetText("arrangement/type"), "DS");
    EXPECT_EQ(p->GetText("step/process", 1), "GS");
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 1.45 * (1.0 - std::exp(-120.0 / 95.0)) / 1.1, 1e-3);

    // Acid on the softening resin: the catalogue holds no model for it, and the calculation
    // says so instead of sizing a bed for no capacity.
    p->Detail("step/rm", 1).SetValue(wxString("HCl"));
    try
    {
        p->CalculateDesign();
        FAIL() << "a resin without a capacity was designed";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        EXPECT_NE(what.find("No operating capacity is known"), std::string::npos) << what;
        EXPECT_NE(what.find("regenerant \"HCl\" (process \"DS.GS\")"), std::string::npos) << what;
    }

    // A capacity entered by hand needs no model.
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    p->Detail("compcomp/nk.init", 1, 1, 1, 1).SetValue(0.9);
    EXPECT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 0.9, 1e-12);
}

TEST(SdProject, FilterDiameterStaysWithinTheCatalogueLimits)
{
    // "d.limit" allows 300 to 4000 mm. At 0.5 m3/h the flow alone would ask for a filter of about
    // 160 mm, at 2000 m3/h for about 8 m (run for an hour, so that the bed stays shallow enough
    // in 4 m not to need a wider filter).
    struct Case
    {
        double flow;     // m3/h
        double runTime;  // h
        double diameter; // mm
    };
    for (const Case c : {Case{0.5, 8.0, 300.0}, Case{2000.0, 1.0, 4000.0}})
    {
        SCOPED_TRACE(c.flow);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, c.flow, c.runTime);
        p->CalculateDesign();
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), c.diameter);
    }
}

TEST(SdProject, GivenDiameterKeepsTheFiltersWall)
{
    // 1200 mm outside with a 10 mm wall and no lining: 1180 mm inside, 1.0935884 m2.
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("filter/d.init", 1, 1).SetValue(1200.0);
    p->Detail("filter/ds", 1, 1).SetValue(10.0);
    p->Detail("filter/ds.gum", 1, 1).SetValue(0.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1200.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds", 1, 1), 10.0);
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), 1.0935884, 1e-6);
}

TEST(SdProject, FilterDiameterIsTheFiltersOwnOnceGiven)
{
    // 1000 mm outside with an 8 mm wall and a 2 mm lining: 980 mm inside, 0.7542964 m2, so
    // 20 m3/h flow at 26.5148 m/h and 10 m3/h at 13.2574 m/h.
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const double sized = p->GetDouble("filter/d", 1, 1);
    EXPECT_GT(sized, 0.0);
    // Typed on the filter page: the page keeps it as the given diameter.
    p->Detail("filter/d.init", 1, 1).SetValue(1000.0);
    p->Detail("filter/ds", 1, 1).SetValue(8.0);
    p->Detail("filter/ds.gum", 1, 1).SetValue(2.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1000.0);
    EXPECT_NEAR(p->GetDouble("filter/fa", 1, 1), 0.7542964, 1e-6);
    EXPECT_NEAR(p->GetDouble("filter/v", 1, 1), 26.5148, 1e-3);
    // Another flow goes through the same filter.
    p->Detail("project/qbrutto").SetValue(10.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1000.0);
    EXPECT_NEAR(p->GetDouble("filter/v", 1, 1), 13.2574, 1e-3);
}

TEST(SdProject, WasteWaterOfTheRegenerationBalances)
{
    // Feed (meq/l): 1 Na, 2 Ca, 1 Mg; 1 Cl, 0.5 SO4, 2.5 HCO3; 20 m3/h for 8 h. The waste
    // water of a regeneration holds the hardness the beds took out of the run's water (the
    // feed's less the product's) and the feed's ions in the waste volume with the regenerant the
    // resins did not keep; its cations and anions balance (with the acid the weak-acid resin
    // left free).
    struct Case
    {
        const char* name;
        const char* kind; // arrangement/ds.type
        bool progressive;
        bool treatedWater; // dilution, rinsing and backwash with treated water
    };
    for (const Case c : {Case{"softening", "SG", false, false}, Case{"softening, progressive", "SG", true, false},
                         Case{"softening with treated water", "SG", false, true},
                         Case{"dealkalization", "DG", false, false}, Case{"both in two filters", "DS", false, false}})
    {
        SCOPED_TRACE(c.name);
        auto p = sdproj::NewProject();
        Arrange(*p, c.kind);
        sdproj::EnterFeed(*p, 20.0, 8.0);
        if (c.progressive)
        {
            p->Detail("step/progressive", 1).SetValue(true);
            p->Detail("step/konz.a1.portion", 1).SetValue(60.0);
            p->Detail("step/konz.a2", 1).SetValue(15.0);
        }
        for (int step = 1; c.treatedWater && step <= static_cast<int>(p->GetStepInfos().size()); ++step)
            for (const char* key : {"step/dilution.treated", "step/bwsep.treated"})
                p->Detail(key, step).SetValue(true);
        p->CalculateDesign();
        if (c.treatedWater)
        {
            ASSERT_GT(p->GetDouble("step/vol.serv", 1), 0.0);
        }
        const double cations = p->GetDouble("step/m.th", 1) + p->GetDouble("step/m.na_k_nh4", 1) +
                               p->GetDouble("step/m.other.c", 1);
        const double anions = p->GetDouble("step/m.cl", 1) + p->GetDouble("step/m.so4", 1) +
                              p->GetDouble("step/m.hco3", 1) + p->GetDouble("step/m.other.a", 1);
        ASSERT_GT(cations, 0.0);
        if (std::string(c.kind) == "SG" && !c.treatedWater)
        {
            // Every chloride of the salt (58.44 g/mol) is there, with the chloride (35.45 mg/l, about
            // 1 meq/l) of the feed water the regeneration was made with.
            const double feedCl = p->FindLiquidDetail("liquid/cl.meql", 1)->GetDoubleValue();
            EXPECT_NEAR(feedCl, 1.0, 1e-3);
            EXPECT_NEAR(p->GetDouble("step/m.cl", 1),
                        p->GetDouble("step/rb.ges", 1) / 0.05844 + feedCl * p->GetDouble("project/vol.waste.all"),
                        1e-5 * anions);
        }
        const Ions& waste = p->GetDesign()->GetWasteWaterIons();
        EXPECT_NEAR(cations + waste.hPlus.value, anions + waste.ohMinus.value, 1e-3 * anions);
        const double waterOfPhases = p->GetDouble("project/vol.waste.all");
        const double run = p->GetDouble("project/wbrutto");
        const auto hardnessOf = [&](int liquid)
        {
            return p->FindLiquidDetail("liquid/ca.meql", liquid)->GetDoubleValue() +
                   p->FindLiquidDetail("liquid/mg.meql", liquid)->GetDoubleValue();
        };
        const Ions& product = p->GetDesign()->GetProductLiquid().meql;
        const double taken = (hardnessOf(1) - product.ca.value - product.mg.value) * run;
        // The phases' treated water has been softened already: it brings the product's hardness.
        const double treated = p->GetDouble("project/vol.serv.all");
        EXPECT_EQ(treated > 0.0, c.treatedWater);
        EXPECT_NEAR(p->GetDouble("step/m.th", 1),
                    hardnessOf(1) * (waterOfPhases - treated) + (product.ca.value + product.mg.value) * treated + taken,
                    1e-6 * cations);
        EXPECT_NEAR(p->GetDouble("step/c.th", 1) * p->GetDouble("project/vol.waste.all"),
                    p->GetDouble("step/m.th", 1), 1e-6 * cations);
    }
}

TEST(SdProject, NewProjectTakesTheUsersContactAndCountryAndItsProductWaterIsPotable)
{
    sdproj::OpenDatabases();
    ProjectDatabase::SetUserParameter("/Licensee/Name", std::string("Water Works Example"));
    ProjectDatabase::SetUserParameter("/Settings/Country", std::string("DE"));
    auto p = sdproj::NewProject();
    EXPECT_EQ(p->GetText("project/ac.name"), "Water Works Example");
    EXPECT_EQ(p->FindLiquidDetail("liquid/country", 1)->GetStringValue(), "DE");
    EXPECT_EQ(p->FindLiquidDetail("liquid/water.type", 1)->GetStringValue(), "WT_UNKNOWN");
    EXPECT_EQ(p->GetText("project/mtype"), "SD");
    const wxString uuid = p->GetText("project/prj.uuid");
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid.Upper(), uuid);
    // The plant's gross flow is the engineer's to give (the resins page asks for it): a new
    // project has none.
    EXPECT_DOUBLE_EQ(p->GetDouble("project/qbrutto"), 0.0);

    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->FindLiquidDetail("liquid/na.plus.meql", 0)->SetValue(0.2);
    p->CalculateDesign();
    const LiquidData product = p->GetProductWater();
    const DetailList& d = product.GetDetails();
    EXPECT_EQ(d.TryGetDetail("liquid/water.type")->GetStringValue(), "WT_POTABLE");
    EXPECT_FALSE(d.TryGetDetail("liquid/balance.ph")->GetBoolValue());
    EXPECT_DOUBLE_EQ(d.TryGetDetail("liquid/na.plus.meql")->GetDoubleValue(), 0.0);
    // Softening swaps hardness for sodium, equivalent for equivalent.
    const auto feed = [&](const char* key) { return p->FindLiquidDetail(key, 0)->GetDoubleValue(); };
    const auto treated = [&](const char* key) { return d.TryGetDetail(key)->GetDoubleValue(); };
    const double hardnessRemoved = feed("liquid/ca.meql") + feed("liquid/mg.meql") - treated("liquid/ca.meql") -
                                   treated("liquid/mg.meql");
    EXPECT_NEAR(hardnessRemoved, 3.0, 0.05);
    EXPECT_NEAR(treated("liquid/na.meql") - feed("liquid/na.meql"), hardnessRemoved, 1e-6);
    EXPECT_DOUBLE_EQ(treated("liquid/na.orig"), treated("liquid/na.meql"));
    EXPECT_EQ(d.TryGetDetail("liquid/na.unit")->GetStringValue(), "meq/l");
    EXPECT_DOUBLE_EQ(p->GetProductWaterFlow(), p->GetDouble("project/qbrutto"));

    // The product water keeps the type of the first feed; only an unknown type reads as potable
    // water. A feed without a type hands on none, for the next step to choose its own.
    struct TypeCase
    {
        const char* feed;
        const char* product;
    };
    for (const TypeCase& c : {TypeCase{"WT_UNKNOWN", "WT_POTABLE"}, TypeCase{"WT_BRACKISH", "WT_BRACKISH"},
                              TypeCase{"", ""}})
    {
        SCOPED_TRACE(c.feed);
        p->FindLiquidDetail("liquid/water.type", 1)->SetValue(wxString(c.feed));
        EXPECT_EQ(p->GetProductWater().GetDetails().TryGetDetail("liquid/water.type")->GetStringValue().utf8_string(),
                  std::string(c.product));
    }
}

TEST(SdProject, ResultsGoUnderTheKeysOfTheirGroups)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    // Regeneration phases belong to the step component, the inert bed to the compartment.
    EXPECT_GT(p->GetDouble("stepcomp/t.in1", 1, -1, -1, 1), 0.0);
    EXPECT_GT(p->GetDouble("stepcomp/vol.ww", 1, -1, -1, 1), 0.0);
    EXPECT_GT(p->GetDouble("stepcomp/v.bw", 1, -1, -1, 1), 0.0); // from the bed expansion
    EXPECT_GT(p->GetDouble("stepcomp/vol.bw", 1, -1, -1, 1), 0.0);
    EXPECT_GT(p->GetDouble("compartment/sh.inert", 1, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds.gum", 1, 1), 3.0); // the catalogue's rubber lining
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", 1, 1, 1, 1), p->GetDouble("compcomp/vol.delivered", 1, 1, 1, 1));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.d", 1), 100.0); // salt is delivered solid
    EXPECT_GT(p->GetDouble("cost/cost.system.total"), 0.0);
    EXPECT_GT(p->GetDouble("cost/op.cost.regen.total"), 0.0);
    EXPECT_GT(p->GetDouble("cost/cost.npv"), 0.0);
    EXPECT_LT(p->GetDouble("cost/cc.watercost"), 0.1);
    EXPECT_NEAR(p->GetDouble("cost/system.watercost"),
                p->GetDouble("cost/cc.watercost") + p->GetDouble("cost/op.watercost"), 1e-12);
    EXPECT_NE(p->FindDetail("project/msg.flags.1")->GetLongValue(), 0L);
}

// The softening messages fit one flag word: the design stores it in the first flag detail and
// leaves the second one as it is. The word is the one the design left, before the design checks
// (here the velocity through a small vessel); the save stores the flags as they then stand.
TEST(SdProject, OneMessageWordIsStoredInTheFirstFlagDetailOnly)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("filter/d.init", 1, 1).SetValue(500.0);
    p->Detail("step/rmb", 1).SetValue(240.0); // above the high salt dose of co-current beds
    p->FindDetail("project/msg.flags.2")->SetValue(7L);
    p->CalculateDesign();
    ASSERT_EQ(p->GetMessagesBitFlags().at(1), 0L);
    const long now = p->GetMessagesBitFlags().at(0);
    const long velocity = 1L << SDM_DIMENSIONING_9;
    const long consumption = 1L << SDM_DIMENSIONING_10;
    ASSERT_NE(now & velocity, 0L);
    ASSERT_NE(now & consumption, 0L);
    // The flags are stored as the design's own evaluation left them, before the project's checks:
    // the narrow vessel's velocity is judged by both, the salt dose by the project alone.
    const long stored = p->FindDetail("project/msg.flags.1")->GetLongValue();
    EXPECT_NE(stored & velocity, 0L);
    EXPECT_EQ(stored & consumption, 0L);
    EXPECT_NE(stored & (1L << SDM_DIMENSIONING_19), 0L);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
    ASSERT_TRUE(p->Save());
    EXPECT_EQ(p->FindDetail("project/msg.flags.1")->GetLongValue(), now);
    // The save too stores the one word the messages have and leaves the second detail alone.
    EXPECT_EQ(p->GetMsgsFlags().size(), 1u);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
}

// The hints the pages raise about their inputs stay with the project across its designs, whose
// evaluation starts the message groups anew.
TEST(SdProject, PageHintsStayAcrossDesigns)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    for (SDMessages id : {SDM_RESINS_4, SDM_RESINS_5, SDM_REGENERATION_20})
    {
        SCOPED_TRACE(id);
        p->SetMessage(id);
        p->CalculateDesign();
        EXPECT_NE(p->GetMessagesBitFlags().at(0) & (1L << id), 0L);
        p->ClearMessage(id);
        p->CalculateDesign();
        EXPECT_EQ(p->GetMessagesBitFlags().at(0) & (1L << id), 0L);
    }
}

// The capital is repaid as an annuity over the plant life and spread over a year's net water
// (20 m3/h around the clock), never over one cycle's water; the operating cost per net m3.
TEST(SdProject, WaterCostPerNetCubicMetreFollowsThePlantLife)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    moduletest::SetFinancing(*p, 5.0, 10.0);
    p->CalculateDesign();
    const double ten = moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver10Years, "10 years");
    moduletest::SetFinancing(*p, 5.0, 20.0);
    p->CalculateDesign();
    const double twenty =
        moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver20Years, "20 years");
    EXPECT_NEAR(twenty / ten, 0.0802425872 / 0.1295045750, 1e-9);
}

TEST(SdProject, RecalculatingGivesTheSameResults)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const char* keys[] = {"project/vol.waste.all", "project/wnetto", "cost/cost.npv", "project/residual.hardness"};
    std::vector<double> first;
    for (const char* k : keys)
        first.push_back(p->GetDouble(k));
    for (int round = 0; round < 3; ++round)
    {
        p->CalculateDesign();
        for (std::size_t i = 0; i < first.size(); ++i)
            EXPECT_NEAR(p->GetDouble(keys[i]), first[i], 1e-9 * (1.0 + std::abs(first[i]))) << keys[i] << " round " << round;
    }
}

TEST(SdProject, BackwashExpandsTheBedIntoItsFreeboard)
{
    sdproj::OpenDatabases();
    // 5 % per m/h at 20 degC: 10 m/h expands the gel resin by half.
    const auto gel = BedExpansionDesktopFactory::Create("SAC softening gel 1");
    ASSERT_TRUE(gel->IsValid());
    EXPECT_NEAR(gel->GetExpansion(10.0, Temperature(20.0, Temperature::Celsius)), 0.5, 1e-3);
    // A resin the catalogue does not know still gives an object: no formula, no expansion.
    const auto unknown = BedExpansionDesktopFactory::Create("no such resin");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_EQ(unknown->GetExpansion(10.0, Temperature(20.0, Temperature::Celsius)), 0.0);
    EXPECT_EQ(unknown->GetCoefficientText(), "N/A");

    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const double ratio = p->GetDouble("compartment/h.fb.ratio", 1, 1, 1) / 100.0;
    const double v = p->GetDouble("stepcomp/v.bw", 1, -1, -1, 1);
    // The bed fills the freeboard at the velocity times the safety factor.
    EXPECT_NEAR(gel->GetExpansion(v * 1.2, Temperature(15.0, Temperature::Celsius)), ratio, 0.01);
    EXPECT_GT(v, 5.0);
    EXPECT_LT(v, 25.0);
    // A smaller freeboard lowers it on the next calculation: the velocity follows the bed, it
    // is not frozen at its first value.
    p->Detail("compartment/h.fb.ratio.in", 1, 1, 1).SetValue(50.0);
    p->CalculateDesign();
    EXPECT_LT(p->GetDouble("stepcomp/v.bw", 1, -1, -1, 1), v);
    // A velocity the user gives is used as given.
    p->Detail("stepcomp/v.bw.in", 1, -1, -1, 1).SetValue(12.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw", 1, -1, -1, 1), 12.0);
}

TEST(SdProject, AllocationKeepsWhatTheUserEntered)
{
    auto p = sdproj::NewProject();
    p->Detail("compartment/sh.inert", 1, 1, 1).SetValue(333.0);
    p->Detail("compartment/h.fb.ratio.in", 1, 1, 1).SetValue(95.0);
    p->Detail("stepcomp/t.set", 1, -1, -1, 1).SetValue(7.0);
    p->Detail("step/rmb", 1).SetValue(150.0);
    p->AllocateArrangement(false);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.inert", 1, 1, 1), 333.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/h.fb.ratio.in", 1, 1, 1), 95.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", 1, -1, -1, 1), 7.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), 150.0);
    // A new arrangement starts from the defaults again; the two-filter one drops back cleanly.
    Arrange(*p, "DS");
    EXPECT_NE(p->GetProjectData()->GetStep(2), nullptr);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", 1, -1, -1, 1), 5.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th.init", 1), 105.0);
    // Laid out again over what it holds, the line keeps its steps: only a new arrangement
    // removes them. The design takes the steps of the arrangement.
    p->Detail("arrangement/ds.type").SetValue(wxString("SG"));
    p->AllocateArrangement(false);
    EXPECT_NE(p->GetProjectData()->GetStep(2), nullptr);
    sdproj::EnterFeed(*p, 20.0, 8.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
    Arrange(*p, "SG");
    EXPECT_EQ(p->GetProjectData()->GetStep(2), nullptr);
}

// A special softener with a weakly acidic resin keeps its conditioning as step 3: laid out with
// caustic soda at the catalogue's concentrations, kept over a layout again, started anew by a
// reset and gone with an arrangement that has none.
TEST(SdProject, TheConditioningOfAWeaklyAcidicSpecialSoftenerIsItsThirdStep)
{
    auto p = sdproj::NewProject();
    auto conditioning = [&] { return p->GetProjectData()->GetStep(SDProject::kConditioningStep); };
    ASSERT_EQ(conditioning(), nullptr);
    struct Case
    {
        const char* type;
        const char* config;
        bool reset;
        bool hasStep;
        double supply; // step/konz.d of step 3 afterwards (entered 40 before)
    };
    const Case cases[] = {
        {"SP", "WAC", false, true, 50.0},      // new: the lye's catalogue concentration
        {"SP", "SAC-WAC", false, true, 40.0},  // laid out again: what was entered stays
        {"SP", "WAC-WAC", true, true, 50.0},   // reset: started anew
        {"SP", "SAC-SAC", false, false, 0.0},  // no weakly acidic resin
        {"SP", "WAC", false, true, 50.0},      // back again: anew
        {"DS", "WAC", false, false, 0.0},      // a line
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.config + (c.reset ? " reset" : ""));
        if (conditioning())
            p->Detail("step/konz.d", SDProject::kConditioningStep).SetValue(40.0);
        p->Detail("arrangement/type").SetValue(wxString(c.type));
        p->Detail("arrangement/sp.config").SetValue(wxString(c.config));
        p->AllocateArrangement(c.reset);
        ASSERT_EQ(conditioning() != nullptr, c.hasStep);
        if (!c.hasStep)
            continue;
        EXPECT_EQ(p->GetText("step/rm", SDProject::kConditioningStep), "NaOH");
        EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.d", SDProject::kConditioningStep), c.supply);
        EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.a1", SDProject::kConditioningStep), 4.0);
        // The design knows the project's line steps only.
        EXPECT_EQ(p->GetStepInfos().size(), 1u);
    }
}

// The conditioning step holds a lye and its concentrations, no resin component: asked for a
// conditioning to cost (as the cost page asks), a special softener has none, whether its step 3
// follows two line steps or one.
TEST(SdProject, TheConditioningStepIsNoConditioningToCost)
{
    auto p = sdproj::NewProject();
    const std::pair<const char*, const char*> cases[] = {{"SAC-WAC", "DS"}, {"WAC", "SG"}, {"WAC-WAC", "DG"}};
    for (const auto& [config, dsType] : cases)
    {
        SCOPED_TRACE(std::string(config) + " " + dsType);
        p->Detail("arrangement/type").SetValue(wxString("SP"));
        p->Detail("arrangement/sp.config").SetValue(wxString(config));
        p->Detail("arrangement/ds.type").SetValue(wxString(dsType));
        p->AllocateArrangement(true);
        ASSERT_NE(p->GetProjectData()->GetStep(SDProject::kConditioningStep), nullptr);
        bool conditioning = true;
        EXPECT_NO_THROW(conditioning = p->HasConditioning());
        EXPECT_FALSE(conditioning);
        EXPECT_NO_THROW(conditioning = p->StepHasConditioning(SDProject::kConditioningStep));
        EXPECT_FALSE(conditioning);
    }
}

TEST(SdProject, LeakageLimitsFollowTheFeedAndKeepTheDesign)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const auto before = p->GetActiveMessages();
    const double volume = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const auto soft = p->CalculateHardnessLeakageLimits();
    EXPECT_EQ(p->GetActiveMessages(), before);
    ASSERT_NE(p->GetDesign(), nullptr);
    EXPECT_DOUBLE_EQ(p->GetDesign()->GetSDStep(1).FirstComponent().GetResult().vol, volume);
    // Harder water leaks more at the same regeneration level.
    for (const char* ion : {"ca", "mg"})
        p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)->GetDoubleValue() * 2.0);
    p->CalculateFeed();
    const auto hard = p->CalculateHardnessLeakageLimits();
    EXPECT_GT(hard.first, soft.first);
    EXPECT_GT(hard.second, soft.second);
}

TEST(SdProject, DesignChecksAgainstTheModuleLimits)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("step/rmb", 1).SetValue(240.0);   // above the high salt dose of co-current beds
    p->Detail("filter/d.init", 1, 1).SetValue(500.0); // 20 m3/h through half a metre
    p->CalculateDesign();
    const auto active = p->GetActiveMessages();
    const auto has = [&](const char* text) {
        return std::any_of(active.begin(), active.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("specific regenerant consumption is high"));
    EXPECT_TRUE(has("maximum permitted velocity is exceeded"));
    EXPECT_FALSE(has("velocity is below"));
    // An analysis without chloride is reported once it is checked.
    p->FindLiquidDetail("liquid/cl.meql", 1)->SetValue(0.0);
    p->SetMessagesAnalysis(1);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS).empty());
    // ... and stays reported after the next design calculation.
    p->CalculateFeed();
    p->CalculateDesign();
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_WATER_ANALYSIS).empty());
}

TEST(SdModuleEntry, PageFactoryKnowsTheEightPagesInOrder)
{
    iex::sd::SDModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {
        "Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
        "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    auto* sd = dynamic_cast<iex::sd::sd_ProjectPanelFactory*>(factory);
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(sd->FindPage("Plant overview"), 7);
    EXPECT_EQ(sd->FindPage("plant overview"), -1);
    module.DeleteProjectPanelFactory(factory);
    // No factory to delete is no error.
    module.DeleteProjectPanelFactory(nullptr);
}

TEST(SdModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectThatCalculates)
{
    wxLogNull quiet;
    sdproj::OpenDatabases();
    DatabaseAccess::Install(nullptr);
    sdproj::ModuleFileAccess access(DatabaseAccess::Get());
    access.moduleFiles["SD"] = "vnmod_sd";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("SD");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("SD", 100, 1, 1, 0, false, LoggerRef());
    double volume = -1.0;
    if (project)
    {
        auto* sd = dynamic_cast<SDProject*>(project.get());
        if (sd)
        {
            sdproj::ChooseDefaultResins(*sd);
            sdproj::EnterFeed(*sd, 20.0, 8.0);
            sd->CalculateDesign();
            volume = sd->GetDouble("compcomp/vol", 1, 1, 1, 1);
        }
    }
    const std::string type = project ? project->GetModuleType() : std::string();
    project.reset();
    DatabaseAccess::Install(nullptr);
    ASSERT_TRUE(installed);
    EXPECT_EQ(type, "SD");
    EXPECT_DOUBLE_EQ(volume, 525.0);
}

TEST(SdProject, PlantDrawingShowsLargeVolumesAndFlowsAsPlainNumbers)
{
    // A municipal softener: several cubic metres of resin in litres, a flow in the hundreds.
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 150.0, 12.0);
    p->CalculateDesign();
    ASSERT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 1000.0);
    const auto types = p->GetGraphicConfigTypes();
    ASSERT_FALSE(types.empty());
    for (const auto& [graphic, configurations] : types)
    {
        SCOPED_TRACE(graphic);
        const auto info = MasterDatabase::GetGraphicInfo("SD", graphic, configurations);
        int numbers = 0;
        for (const auto& entry : info.mappings)
        {
            if (entry.type != "T_DETAIL")
                continue;
            DetailData* d = p->FindDetail(wxString::FromUTF8(entry.value), entry.liquid, entry.step, entry.filter,
                                          entry.compartment, entry.component);
            if (!d || !d->IsDouble())
                continue;
            const wxString shown = DetailReplaceMapping(entry.textid, d, entry.precision, entry.displayUnit)
                                       .GetDisplayValue("iso");
            ++numbers;
            EXPECT_FALSE(shown.Contains("e+")) << entry.textid << ": " << shown;
            if (entry.textid == "T_VOL1")
            {
                EXPECT_TRUE(shown.StartsWith(wxString::Format("%.0f", p->GetDouble("compcomp/vol", 1, 1, 1, 1))))
                    << shown;
            }
        }
        EXPECT_GT(numbers, 0);
    }
}

} // namespace

namespace
{
bool MessageActive(const SDProject& p, int id)
{
    for (const std::string& text : p.GetActiveMessagesFromGroup(SDG_REGENERATION_SEQUENCE))
        if (text == (id == SDM_REGENERATION_15 ? "Regeneration: The contact time of the acid/caustic is too short."
                                               : "Regeneration: The contact time of the acid is too long."))
            return true;
    return false;
}
} // namespace

// The regenerant's contact time follows the injection velocity; the design checks raise no
// contact-time message (the messages of the checks are the bed depth, velocity, consumption,
// specific flow, pressure loss and net capacity ones). Only sulphuric acid before a downstream
// decarbonator has an upper injection time ("t.in.max.decarbonatordownstream", 60 min), every
// other case 9999 min.
TEST(SdProject, ContactTimeOfTheRegenerantIsChecked)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const int k = p->GetStepInfo(1u).componentNo;
    const double t = p->GetDouble("stepcomp/t.in1", 1, -1, -1, k);
    ASSERT_GT(t, 0.0);
    ASSERT_LT(t, 20.0); // 5 m/h through a bed of about 1.9 m: a few minutes
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_15));
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_16));
    // Half the velocity doubles the contact time.
    p->Detail("stepcomp/v.in1", 1, -1, -1, k).SetValue(2.5);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("stepcomp/t.in1", 1, -1, -1, k), 2.0 * t, 1e-9 * t);
    EXPECT_FALSE(MessageActive(*p, SDM_REGENERATION_15));

    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("HCl"), 9999.0);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("H2SO4"), 9999.0); // no downstream decarbonator
    Arrange(*p, "DG", false, true, true);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("H2SO4"), 60.0);
    EXPECT_DOUBLE_EQ(p->GetMaxInjectionTime("h2so4"), 9999.0);
}

// The sequence starts again from the catalogue: injection 5 m/h ("v.in.init"), settling 5 min,
// backwash 10 min, the backwash velocity following the bed (0).
TEST(SdProject, RegenerationSequenceIsInitialisedFromTheCatalogue)
{
    auto p = sdproj::NewProject();
    const int k = p->GetStepInfo(1u).componentNo;
    p->Detail("stepcomp/v.in1", 1, -1, -1, k).SetValue(3.0);
    p->Detail("stepcomp/t.set", 1, -1, -1, k).SetValue(12.0);
    p->Detail("stepcomp/v.bw.in", 1, -1, -1, k).SetValue(9.0);
    p->InitializeRegenerationSequence();
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.in1", 1, -1, -1, k), 5.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/t.set", 1, -1, -1, k), p->Setting("t.set.init"));
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.bw.in", 1, -1, -1, k), 0.0);
}

// The injection velocity and the filter velocity band are read with the step's own process (the
// sequence page holds each injection velocity to its row's minimum): every process the catalogue
// offers resins for has both rows, each with a band that admits its default.
TEST(SdProject, EveryStepProcessHasItsVelocityRows)
{
    auto p = sdproj::NewProject();
    std::vector<std::string> processes;
    for (const auto& r : MasterDatabase::GetResins("SD"))
        if (std::find(processes.begin(), processes.end(), r.processid) == processes.end())
            processes.push_back(r.processid);
    ASSERT_GE(processes.size(), 4u);
    for (const std::string& process : processes)
        for (const char* name : {"v.in.init", "v.max.init"})
        {
            SCOPED_TRACE(process + " " + name);
            const DetailData d = p->GetSetting(name, "-", "-", process);
            ASSERT_TRUE(d.IsOk());
            ASSERT_TRUE(d.HasMinValue());
            EXPECT_GT(d.GetMinValue(), 0.0);
            EXPECT_GE(d.GetDoubleValue(), d.GetMinValue());
            EXPECT_LE(d.GetDoubleValue(), d.GetMaxValue());
        }
}

// Each step's net production is the gross volume less the treated water of that step's
// regeneration (dilution water, backwash, compaction, displacement and fast rinse, when taken
// from the product); on raw water the step delivers its whole gross volume.
TEST(SdProject, EachStepsNetProductionIsTheGrossLessItsOwnTreatedWater)
{
    for (bool treated : {false, true})
    {
        SCOPED_TRACE(treated ? "treated water" : "raw water");
        auto p = sdproj::NewProject();
        Arrange(*p, "DS");
        for (int s : {1, 2})
        {
            p->Detail("step/dilution.treated", s).SetValue(treated);
            p->Detail("step/bwsep.treated", s).SetValue(treated);
        }
        sdproj::EnterFeed(*p, 20.0, 8.0);
        p->CalculateDesign();
        double all = 0.0;
        for (int s : {1, 2})
        {
            const int k = p->GetStepInfo(static_cast<std::size_t>(s)).componentNo;
            auto phase = [&](const char* key) { return p->GetDouble(key, s, -1, -1, k); };
            const double own = (p->GetDouble("step/dil.water1", s) + p->GetDouble("step/dil.water2", s)) / 1000.0 +
                               phase("stepcomp/vol.bw") + phase("stepcomp/vol.comp") + phase("stepcomp/vol.ww") +
                               phase("stepcomp/vol.fast");
            ASSERT_GT(own, 0.0) << s;
            EXPECT_LT(own, p->GetDouble("step/vol.waste", s)) << s;
            // The treated water among it is what the regeneration takes from the product.
            EXPECT_EQ(p->GetDouble("step/vol.serv", s) > 0.0, treated) << s;
            // Only that is lost to the product: raw water never was product water.
            const double serv = p->GetDouble("step/vol.serv", s);
            EXPECT_NEAR(serv, treated ? own : 0.0, 1e-9) << s;
            EXPECT_NEAR(p->GetDouble("step/wnetto", s), 160.0 - serv, 1e-9) << s;
            EXPECT_NEAR(p->GetDouble("step/qnetto", s), (160.0 - serv) / 8.0, 1e-9) << s;
            all += serv;
        }
        EXPECT_NEAR(p->GetDouble("project/wnetto"), 160.0 - all, 1e-9);
        EXPECT_NEAR(p->GetDouble("project/qnetto"), (160.0 - all) / 8.0, 1e-9);
    }
}

// A vessel the design sized follows the flow: a mistyped flow corrected sizes the vessel again,
// saved and reopened as well; a diameter typed on the filter page stands.
TEST(SdProject, CalculatedDiameterFollowsTheFlowItWasCalculatedFor)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 3.0, 24.0);
    p->CalculateDesign();
    const double right = p->GetDouble("filter/d", 1, 1);
    const double wall = p->GetDouble("filter/ds", 1, 1);
    ASSERT_GT(right, 0.0);
    // The 72 m3 of a cycle at the mistyped flow, then at the right one again.
    auto flow = [&](double q) {
        p->Detail("project/qbrutto").SetValue(q);
        p->Detail("project/qbrutto").SetChanged(true);
        p->Detail("project/wbrutto").SetValue(72.0);
        p->Detail("project/wbrutto").SetChanged(true);
        p->CalculateDesign();
    };
    flow(1000.0);
    ASSERT_GT(p->GetDouble("filter/d", 1, 1), right);
    flow(3.0);
    EXPECT_NEAR(p->GetDouble("project/lz"), 24.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), right);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/ds", 1, 1), wall);
    EXPECT_GT(p->GetDouble("project/wnetto"), 0.9 * 72.0);

    // Given: it stands whatever the flow.
    p->Detail("filter/d.init", 1, 1).SetValue(1400.0);
    p->CalculateDesign();
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1400.0);
    flow(5.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", 1, 1), 1400.0);
}

// A new softener regenerates as an engineer would start: the fast rinse at a service-like
// velocity, the whole regeneration within a few hours.
TEST(SdProject, NewSoftenersRegenerationIsOneToStartFrom)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 3.0, 24.0);
    p->CalculateDesign();
    const int k = p->GetStepInfo(1u).componentNo;
    EXPECT_DOUBLE_EQ(p->GetDouble("stepcomp/v.fast", 1, -1, -1, k), p->Setting("v.fast.init"));
    EXPECT_GE(p->Setting("v.fast.init"), 10.0);
    EXPECT_LE(p->GetDouble("stepcomp/t.fast", 1, -1, -1, k), 60.0);
    EXPECT_GT(p->GetDouble("stepcomp/t.fast", 1, -1, -1, k), 0.0);
    EXPECT_LE(p->GetDouble("step/t.serv", 1), 180.0);
}

// A hard alkaline water, 5.5 meq/l hardness (3.5 Ca, 2 Mg) and 5.0 meq/l hydrogen carbonate, 20
// m3/h for 8 h, dealkalized and softened in two filters: the softener is loaded with the 0.8
// meq/l of hardness the dealkalized water keeps (the catalogue's residual.hardness is its
// rh.init), holds it for the whole run, and the waste water balances.
TEST(SdProject, HardAlkalineWaterDealkalizedAndSoftenedRunsItsWholeRun)
{
    auto p = sdproj::NewProject();
    EXPECT_DOUBLE_EQ(p->Setting("residual.hardness"), p->Setting("rh.init", "-", "-", "DG"));
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    const std::pair<const char*, double> ions[] = {{"ca", 3.5}, {"mg", 2.0}, {"na", 1.0}, {"hco3", 5.0},
                                                   {"cl", 1.5}, {"so4", 0.0}};
    for (const auto& [ion, meql] : ions)
    {
        const double mgl = IonTable::Instance().MeqlToMgl(meql, ion);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)->SetValue(meql);
    }
    p->CalculateFeed();
    p->CalculateDesign();
    SDDesign& d = *p->GetDesign();
    const double rh = p->Setting("rh.init", "-", "-", "DG");
    const double dealkalized = 5.5 - (5.0 - rh);
    const SDComponentResult& sac = d.GetSDStep(2).FirstComponent().GetResult();
    EXPECT_NEAR(sac.ia, dealkalized, 1e-6);
    EXPECT_GE(sac.ik, dealkalized * 20.0 * 8.0);
    const SDStepResult& r = d.GetSDStep(1).GetResult();
    const double cations = r.mTh + r.mNaKNh4 + r.mOtherC + d.GetWasteWaterIons().hPlus.value;
    const double anions = r.mCl + r.mSo4 + r.mHco3 + r.mOtherA + d.GetWasteWaterIons().ohMinus.value;
    EXPECT_NEAR(cations, anions, 1e-3 * anions);
    const Ions& product = d.GetProductLiquid().meql;
    EXPECT_NEAR(r.mTh, 5.5 * d.GetResult().wasteWaterVolume + (5.5 - product.ca.value - product.mg.value) * 160.0,
                1e-6 * r.mTh);
}

namespace
{
void SetIon(SDProject& p, const char* ion, double meql)
{
    const double mgl = IonTable::Instance().MeqlToMgl(meql, ion);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
    p.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
    p.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)->SetValue(meql);
}

void SetRunTime(SDProject& p, double hours)
{
    p.Detail("project/lz").SetValue(hours);
    p.Detail("project/lz").SetChanged(true);
}

bool Lists(const SDProject& p, int group, const std::string& text)
{
    const auto texts = p.GetActiveMessagesFromGroup(group);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// One message of the project's checks: what raises it in a plain softener and what takes it
// back, the text it shows and the pages (groups) that list it.
struct MessageCase
{
    int id;
    std::vector<int> groups;
    const char* text;
    std::function<void(SDProject&)> raise;
    std::function<void(SDProject&)> undo;
    bool analysis; // also judged by the analysis check alone, without a design
};
} // namespace

// Every message the checks of the analysis and of the design raise, raised by a design and
// cleared by the next one once the cause is gone, with the catalogue's text on the pages of its
// groups. The base is a softener of 20 m3/h for 10 h on a balanced water (4.5 meq/l each side,
// 56 % hydrogen carbonate) that raises none of them.
TEST(SdProject, EveryCheckedMessageIsRaisedAndClearedWithItsText)
{
    const std::vector<MessageCase> cases = {
        {SDM_WATER_ANALYSIS_0, {SDG_WATER_ANALYSIS},
         "Water analysis: Non-polar organic substances are not adsorbed by ion exchange resins.",
         [](SDProject& p) { p.FindLiquidDetail("liquid/toc", 1)->SetValue(2.0); },
         [](SDProject& p) { p.FindLiquidDetail("liquid/toc", 1)->SetValue(0.0); }, true},
        // 0.001 of 4.5 meq/l is 0.02 %, below the catalogue's 0.1 %.
        {SDM_WATER_ANALYSIS_1, {SDG_WATER_ANALYSIS}, "Water analysis: Low Carbonic hardness content.",
         [](SDProject& p) { SetIon(p, "hco3", 0.001), SetIon(p, "cl", 3.999); },
         [](SDProject& p) { SetIon(p, "hco3", 2.5), SetIon(p, "cl", 1.5); }, true},
        // 4 of 6 meq/l anions are weak: 67 % against 60 %.
        {SDM_WATER_ANALYSIS_2, {SDG_WATER_ANALYSIS},
         "Water analysis: High amount of weak dissolved anions in relation to total amount of anions.",
         [](SDProject& p) { SetIon(p, "hco3", 4.0), SetIon(p, "na", 3.0); },
         [](SDProject& p) { SetIon(p, "hco3", 2.5), SetIon(p, "na", 1.5); }, true},
        // 4.0 against 4.5 meq/l: 5.9 % off, balanced with sodium.
        {SDM_WATER_ANALYSIS_3, {SDG_WATER_ANALYSIS},
         "Water analysis: The water analysis is not consistent. Balanced with Sodium/Chloride.",
         [](SDProject& p) { SetIon(p, "na", 1.0); }, [](SDProject& p) { SetIon(p, "na", 1.5); }, true},
        {SDM_WATER_ANALYSIS_17, {SDG_WATER_ANALYSIS},
         "Water analysis: Iron load specified. Cleaning the resin with acid might be required.",
         [](SDProject& p) { SetIon(p, "fe2", 0.1); }, [](SDProject& p) { SetIon(p, "fe2", 0.0); }, true},
        {SDM_WATER_ANALYSIS_18, {SDG_WATER_ANALYSIS},
         "Water analysis: Attention, input for at least one out of Ca, Mg, Na, Cl or HCO3 is missing!",
         [](SDProject& p) { SetIon(p, "mg", 0.0), SetIon(p, "na", 2.5); },
         [](SDProject& p) { SetIon(p, "mg", 1.0), SetIon(p, "na", 1.5); }, true},
        // 20 m3/h through a vessel of 3 m: 2.9 m/h and a bed of 0.1 m.
        {SDM_DIMENSIONING_6, {SDG_PLANT, SDG_FILTER},
         "Dimensioning: Please take note of the bed depth to filter diameter ratio.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(3000.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        // A line of two filters on a hard water for 120 h: the softener's bed is 3.9 m deep.
        {SDM_DIMENSIONING_7, {SDG_PLANT, SDG_FILTER},
         "Dimensioning: The maximum permitted bed depth of $(sh.max.limit) is exceeded in a filter.",
         [](SDProject& p) {
             p.Detail("arrangement/ds.type").SetValue(wxString("DS"));
             p.AllocateArrangement(true);
             sdproj::ChooseDefaultResins(p);
             SetIon(p, "ca", 5.0), SetIon(p, "hco3", 5.0), SetIon(p, "cl", 2.5);
             SetRunTime(p, 120.0);
         },
         [](SDProject& p) { SetRunTime(p, 10.0); }, false},
        {SDM_DIMENSIONING_8, {SDG_PLANT}, "Dimensioning: The velocity is below the permitted level in a filter.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(3000.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        {SDM_DIMENSIONING_9, {SDG_PLANT}, "Dimensioning: The maximum permitted velocity is exceeded in a filter.",
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(600.0); },
         [](SDProject& p) { p.Detail("filter/d.init", 1, 1).SetValue(0.0); }, false},
        // 240 g/l of salt against the co-current limit of 220 g/l.
        {SDM_DIMENSIONING_10, {SDG_PLANT}, "Dimensioning: The specific regenerant consumption is high.",
         [](SDProject& p) { p.Detail("step/rmb", 1).SetValue(240.0); },
         [](SDProject& p) { p.Detail("step/rmb", 1).SetValue(120.0); }, false},
        // Half an hour's water on 50 l of resin: 400 bed volumes an hour against 40.
        {SDM_DIMENSIONING_11, {SDG_PLANT}, "Dimensioning: The specific flow rate of one product is too high.",
         [](SDProject& p) { SetRunTime(p, 0.5); }, [](SDProject& p) { SetRunTime(p, 10.0); }, false},
        // Six minutes of service for a regeneration on softened water.
        {SDM_REGENERATION_21, {SDG_REGENERATION_SEQUENCE},
         "Regeneration: System net capacity is negative. The self-water demand exceeds the inflow water amount.",
         [](SDProject& p) {
             p.Detail("step/dilution.treated", 1).SetValue(true);
             p.Detail("step/bwsep.treated", 1).SetValue(true);
             SetRunTime(p, 0.1);
         },
         [](SDProject& p) { SetRunTime(p, 10.0); }, false},
    };
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        SetIon(*p, "na", 1.5), SetIon(*p, "cl", 1.5);
        p->CalculateFeed();
        p->CalculateDesign();
        for (int g : c.groups)
            ASSERT_FALSE(Lists(*p, g, c.text)) << "group " << g;

        c.raise(*p);
        p->CalculateFeed();
        p->CalculateDesign();
        for (int g = 0; g <= SDG_PLANT_OVERVIEW; ++g)
            EXPECT_EQ(Lists(*p, g, c.text), std::count(c.groups.begin(), c.groups.end(), g) == 1) << "group " << g;
        EXPECT_NE(p->GetMessagesBitFlags().at(0) & (1L << c.id), 0L);

        c.undo(*p);
        p->CalculateFeed();
        if (c.analysis)
        {
            // The analysis check takes it back on its own.
            p->SetMessagesAnalysis(1);
            EXPECT_FALSE(Lists(*p, c.groups.front(), c.text));
        }
        p->CalculateDesign();
        for (int g : c.groups)
            EXPECT_FALSE(Lists(*p, g, c.text)) << "group " << g;
        EXPECT_EQ(p->GetMessagesBitFlags().at(0) & (1L << c.id), 0L);
        // The hint on who answers for the construction comes with every design.
        EXPECT_TRUE(Lists(*p, SDG_PLANT, "Dimensioning: The OEM is responsible for the construction parameters of the plant."));
    }
}

// A new project is designed at its load before any flow is entered: that design ends before
// the plant is sized and is judged as it stands: the notice on the construction parameters, the
// warnings of its still empty water (no carbonic hardness, ions missing) and those of the plant
// not sized (its velocity below the permitted level, its bed depth below the least), and nothing
// else.
TEST(SdProject, ANewProjectHoldsTheNoticeAndTheWarningsOfItsEmptyWaterAndUnsizedPlant)
{
    auto p = sdproj::NewProject();
    EXPECT_EQ(p->GetMessagesBitFlags().at(0), (1L << SDM_DIMENSIONING_19) | (1L << SDM_WATER_ANALYSIS_1) |
                                                  (1L << SDM_WATER_ANALYSIS_18) | (1L << SDM_DIMENSIONING_6) |
                                                  (1L << SDM_DIMENSIONING_8));
}

// A designed plant whose flow or cycle is set to 0 is no longer sized, and is not refused: the
// design ends before the filters and is judged as it stands, the same way for either, with the
// warnings of its water still there.
TEST(SdProject, NoFlowOrNoCycleIsJudgedAsThePlantNotSized)
{
    const struct
    {
        const char* what;
        const char* key;
    } cases[] = {{"no flow", "project/qbrutto"}, {"no cycle", "project/lz"}};
    const auto active = [](const SDProject& p, int id) { return (p.GetMessagesBitFlags().at(0) & (1L << id)) != 0; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        SetIon(*p, "fe2", 0.1);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
        ASSERT_FALSE(active(*p, SDM_DIMENSIONING_8));

        p->Detail(c.key).SetValue(0.0);
        p->Detail(c.key).SetChanged(true);
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->GetDouble("project/wbrutto"), 0.0);
        for (int id : {SDM_DIMENSIONING_19, SDM_DIMENSIONING_8, SDM_DIMENSIONING_6, SDM_WATER_ANALYSIS_17})
            EXPECT_TRUE(active(*p, id)) << id;
        EXPECT_FALSE(active(*p, SDM_DIMENSIONING_9));
    }
}

// A design that fails (a page calculates before the line is complete, or its input cannot be
// designed) still leaves the warnings its water gives, judged on the water as it now stands, the
// hints the pages raised and the notice every evaluation raises; only what the design itself
// would have judged of the plant is missing.
TEST(SdProject, AFailedDesignKeepsTheWarningsOfItsWaterAndThePagesHints)
{
    struct Case
    {
        const char* what;
        std::function<void(SDProject&)> fail;
    };
    const std::vector<Case> cases = {
        {"a flow below zero",
         [](SDProject& p) {
             p.Detail("project/qbrutto").SetValue(-1.0);
             p.Detail("project/qbrutto").SetChanged(true);
         }},
        {"no resin chosen", [](SDProject& p) { p.Detail("compcomp/resin.name", 1, 1, 1, 1).SetValue(wxString()); }},
    };
    const auto active = [](const SDProject& p, int id) { return (p.GetMessagesBitFlags().at(0) & (1L << id)) != 0; };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = sdproj::NewProject();
        sdproj::EnterFeed(*p, 20.0, 10.0);
        // 4.0 against 4.5 meq/l with the iron, balanced with sodium.
        SetIon(*p, "na", 0.9), SetIon(*p, "cl", 1.5), SetIon(*p, "fe2", 0.1);
        p->CalculateFeed();
        p->CalculateDesign();
        ASSERT_TRUE(active(*p, SDM_WATER_ANALYSIS_3));
        p->SetMessage(SDM_RESINS_4);

        c.fail(*p);
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_TRUE(active(*p, SDM_WATER_ANALYSIS_3));
        EXPECT_TRUE(active(*p, SDM_WATER_ANALYSIS_17));
        EXPECT_TRUE(active(*p, SDM_RESINS_4));
        EXPECT_TRUE(active(*p, SDM_DIMENSIONING_19));

        // The water is judged anew, not carried over: balanced, its warning goes.
        SetIon(*p, "na", 1.5), SetIon(*p, "fe2", 0.0);
        p->CalculateFeed();
        EXPECT_ANY_THROW(p->CalculateDesign());
        EXPECT_FALSE(active(*p, SDM_WATER_ANALYSIS_3));
        EXPECT_FALSE(active(*p, SDM_WATER_ANALYSIS_17));
        EXPECT_TRUE(active(*p, SDM_RESINS_4));
    }
}

namespace
{
// The result writers put each value of a calculated design into its detail, step by step with
// the indices of the step's own description, and nothing they were not given.
TEST(SdProject, DesignWritersPutEachResultIntoItsStepsDetails)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    SDDesign& design = *p->GetDesign();
    // Details overwritten after the design are set back from its results.
    for (int s : {1, 2})
    {
        p->Detail("step/rmb", s).SetValue(-1.0);
        p->Detail("filter/d", s, 1).SetValue(-1.0);
        p->Detail("compcomp/vol.total", s, 1, 1, p->GetStepInfo(static_cast<unsigned>(s)).componentNo).SetValue(-1.0);
    }
    p->Detail("project/qbrutto").SetValue(99.0);
    p->Detail("project/lz").SetValue(99.0);
    // The specific flow shown with the resin is the compartment's.
    design.GetSDStep(2).FirstCompartment().GetResult().svb = 12.5;
    // The message words as the design holds them: one word, the second detail left alone.
    design.GetMessageManager().SetActive(SDM_DIMENSIONING_13, true);
    p->Detail("project/msg.flags.2").SetValue(7L);

    SaveSDDesign(*p, design);
    for (int s : {1, 2})
    {
        SCOPED_TRACE(s);
        const int k = p->GetStepInfo(static_cast<unsigned>(s)).componentNo;
        SDStep& step = design.GetSDStep(static_cast<std::size_t>(s));
        EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", s), step.FirstStepComponent().GetResult().rmb);
        EXPECT_DOUBLE_EQ(p->GetDouble("filter/d", s, 1), step.GetFilter(1).GetResult()->diameter);
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.total", s, 1, 1, k), p->GetDouble("compcomp/vol.delivered", s, 1, 1, k));
        EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol.delivered", s, 1, 1, k), step.FirstComponent().GetResult().volDelivered);
    }
    EXPECT_NE(p->GetDouble("step/rmb", 1), p->GetDouble("step/rmb", 2)); // acid and salt
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/svb", 2, 1, 1, p->GetStepInfo(2u).componentNo), 12.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/qbrutto"), 20.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("project/lz"), 8.0);
    EXPECT_NE(p->FindDetail("project/msg.flags.1")->GetLongValue() & (1L << SDM_DIMENSIONING_13), 0L);
    EXPECT_EQ(p->FindDetail("project/msg.flags.2")->GetLongValue(), 7L);
    // Two filters keep their own bed depths; the layered bed reports the whole depth of both
    // resins on the first step too.
    EXPECT_NE(p->GetDouble("compartment/sh.max", 1, 1, 1), p->GetDouble("compartment/sh.max", 2, 1, 1));
    Arrange(*p, "DS", true);
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->Detail("compartment/sh.max", 1, 1, 1).SetValue(-1.0);
    SaveSDDesign(*p, *p->GetDesign());
    EXPECT_GT(p->GetDouble("compartment/sh.max", 2, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.max", 1, 1, 1), p->GetDouble("compartment/sh.max", 2, 1, 1));
}
} // namespace

namespace
{
// The treated water is an extended analysis exactly when the designed water is, unless a
// dealkalization changed it; nothing else decides it.
TEST(SdProject, ProductWaterIsExtendedAsTheDesignedWaterIs)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    DetailData* projectLevel = p->FindDetail("liquid/analysis.extended");
    const auto productExtended = [&] {
        return p->FindLiquidDetail("liquid/analysis.extended", 20)->GetBoolValue();
    };
    for (const bool feedExtended : {false, true})
    {
        SCOPED_TRACE(feedExtended);
        if (projectLevel)
            projectLevel->SetValue(!feedExtended);
        p->FindLiquidDetail("liquid/analysis.extended", 0)->SetValue(feedExtended);
        p->WriteProductWater();
        EXPECT_EQ(productExtended(), feedExtended);
    }
    Arrange(*p, "DG");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->FindLiquidDetail("liquid/analysis.extended", 0)->SetValue(true);
    p->WriteProductWater();
    EXPECT_FALSE(productExtended());
}
} // namespace

namespace
{
// A stored project whose arrangement details were changed outside the arrangement page takes
// the steps' kind, process, resin class and resin type from them when it is loaded, and keeps
// every other step input as stored.
TEST(SdProject, LoadingDerivesTheStepsFromTheStoredArrangementOnly)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    p->Detail("arrangement/ds.process.s").SetValue(wxString("UC"));
    p->Detail("step/rmb", 1).SetValue(175.0);
    p->Detail("step/konz.brine", 1).SetValue(8.5);
    p->Detail("compcomp/resin.type", 1, 1, 1, 1).SetValue(wxString("WAC"));
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();

    SDProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("SD");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetText("step/process", 1), "UC");
    EXPECT_EQ(reloaded.GetText("step/type", 1), "SAC");
    EXPECT_EQ(reloaded.GetText("stepcomp/resin.class", 1, -1, -1, 1), "S");
    EXPECT_EQ(reloaded.GetText("compcomp/resin.type", 1, 1, 1, 1), "SAC");
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rmb", 1), 175.0);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/konz.brine", 1), 8.5);
}
// The softener's vessel reads its wall between the points of the catalogue's table "d.wall"
// (0 mm: 6 mm, 1000 mm: 8 mm, 2000 mm: 10 mm) and holds it at the ends.
TEST(SdProject, TheWallThicknessIsInterpolatedBetweenTheTablesDiameters)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    const LookupTable& wall = design->GetSDStep(1).GetFilter(1).GetConfig()->wallThicknessTable;
    for (const auto& [diameter, thickness] : {std::pair{1500.0, 9.0}, {500.0, 7.0}, {2000.0, 10.0}, {4000.0, 12.0}})
        EXPECT_DOUBLE_EQ(wall.GetValue(diameter), thickness) << diameter;
}
// The design record names the configuration and process of each kind of step; a kind the
// arrangement lacks is "-".
TEST(SdProject, TheDesignRecordNamesTheStepsOfItsArrangement)
{
    for (const char* kind : {"DS", "DG", "SG"})
    {
        SCOPED_TRACE(kind);
        auto p = sdproj::NewProject();
        Arrange(*p, kind);
        sdproj::EnterFeed(*p, 20.0, 8.0);
        std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
        ASSERT_TRUE(design);
        const SDConfig& c = design->GetConfig();
        const bool dealkalization = std::string(kind) != "SG", softening = std::string(kind) != "DG";
        const SDProject::SDStepInfo d = p->GetStepInfo(SDProject::STEP_DEALKALIZATION);
        const SDProject::SDStepInfo s = p->GetStepInfo(SDProject::STEP_SOFTENING);
        EXPECT_EQ(d.process != "-", dealkalization);
        EXPECT_EQ(s.process != "-", softening);
        EXPECT_EQ(c.configD, d.config.utf8_string());
        EXPECT_EQ(c.processD, d.process.utf8_string());
        EXPECT_EQ(c.configS, s.config.utf8_string());
        EXPECT_EQ(c.processS, s.process.utf8_string());
    }
}

// A step without a resin gets a component of its type alone: the safety factor 1, no capacity
// model and no capacity limit, whatever the step's details hold.
TEST(SdProject, AComponentWithoutAResinHoldsItsTypeAlone)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    const SDProject::SDStepInfo info = p->GetStepInfo(1u);
    p->Detail("compcomp/resin.name", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo)
        .SetValue(wxString());
    p->Detail("compcomp/sf", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo).SetValue(1.5);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    const SDComponentConfig& c = design->GetSDStep(1).FirstComponent().GetConfig();
    EXPECT_EQ(c.resinType, "SAC");
    EXPECT_TRUE(c.resinName.empty());
    EXPECT_DOUBLE_EQ(c.sf, 1.0);
    EXPECT_TRUE(c.capacity.GetFactors().empty());
    EXPECT_EQ(c.nkMax, std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(c.sr, 0.0);
}

// The catalogue's defaults of a laid-out step at their edges: the inert bed by the vessel's
// diameter (a limit itself belongs to the larger class), the freeboard of a counter-current
// softening step as a ratio in a layered bed and as a height in a filter of its own, the safety
// factor of manual capacities, the acid's amount of a dealkalization step, the salt's delivered
// strength and the cycle rinse, which the first step's switch decides for both steps.
TEST(SdProject, StepDefaultsAtTheirEdges)
{
    auto p = sdproj::NewProject();
    const SDProject::SDStepInfo softening = p->GetStepInfo(1u);
    struct Inert
    {
        double diameter;
        const char* setting;
    };
    const double limit1 = p->Setting("d.inert.limit.1"), limit2 = p->Setting("d.inert.limit.2");
    ASSERT_LT(limit1, limit2);
    const Inert inert[] = {{limit1 - 1.0, "sh.inert.init.1"},
                           {limit1, "sh.inert.init.2"},
                           {limit2 - 1.0, "sh.inert.init.2"},
                           {limit2, "sh.inert.init.3"}};
    for (const Inert& c : inert)
    {
        p->Detail("filter/d", 1, 1).SetValue(c.diameter);
        p->InitFilterDefaults(softening);
        EXPECT_DOUBLE_EQ(p->GetDouble("compartment/sh.inert", 1, 1, 1),
                         p->Setting(c.setting, "-", "-", softening.process.ToStdString()))
            << c.diameter;
    }

    // Counter-current softening behind dealkalization: in one layered vessel its freeboard is a
    // share of the bed, in a vessel of its own a height by its resin.
    p->Detail("arrangement/ds.process.s").SetValue(wxString("UC"));
    struct Freeboard
    {
        bool layered;
        const char* ratioSetting;  // nullptr: given as a height
        const char* heightSetting; // nullptr: given as a ratio
    };
    const Freeboard freeboard[] = {{true, "h.fb.ratio.limit", nullptr}, {false, nullptr, "h.fb.ratio.limit."}};
    for (const Freeboard& c : freeboard)
    {
        Arrange(*p, "DS", c.layered);
        const SDProject::SDStepInfo s = p->GetStepInfo(SDProject::STEP_SOFTENING);
        ASSERT_EQ(s.process, "UC");
        p->InitFilterDefaults(s);
        const double height = p->GetDouble("compartment/h.fb.in", s.stepNo, s.filterNo, s.compartmentNo);
        const double ratio = p->GetDouble("compartment/h.fb.ratio.in", s.stepNo, s.filterNo, s.compartmentNo);
        if (c.ratioSetting)
        {
            EXPECT_DOUBLE_EQ(height, 0.0);
            EXPECT_DOUBLE_EQ(ratio, p->Setting(c.ratioSetting, "-", "-", "UC"));
        }
        else
        {
            EXPECT_DOUBLE_EQ(ratio, 0.0);
            EXPECT_DOUBLE_EQ(height, p->Setting(c.heightSetting + s.config.Lower().ToStdString(), "-", "-", "UC"));
            EXPECT_GT(height, 0.0);
        }
    }

    // Capacities stated by hand carry the margin: a reset gives the safety factor 1 exactly.
    Arrange(*p, "DS");
    p->Detail("project/nk.manual.overwrite").SetValue(true);
    const SDProject::SDStepInfo dealkalization = p->GetStepInfo(SDProject::STEP_DEALKALIZATION);
    p->InitStepData(dealkalization, true, 1);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/sf", 1, 1, 1, 1), 1.0);

    // No amount and no ratio given: the acid's both from "rmf.init".
    p->Detail("step/rb.th", 1).SetValue(0.0);
    p->Detail("step/rb.th.init", 1).SetValue(0.0);
    p->InitStepDefaults(dealkalization);
    EXPECT_GT(p->GetDouble("step/rb.th.init", 1), 0.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th.init", 1), p->Setting("rmf.init", "HCl"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rb.th", 1), p->GetDouble("step/rb.th.init", 1));

    // The salt is delivered at the catalogue's strength whatever the step holds; the acid at the
    // strength given.
    const SDProject::SDStepInfo salt = p->GetStepInfo(SDProject::STEP_SOFTENING);
    p->Detail("step/konz.d", salt.stepNo).SetValue(26.0);
    p->Detail("step/konz.d", dealkalization.stepNo).SetValue(26.0);
    EXPECT_DOUBLE_EQ(p->GetDilutionConcentration(salt), p->Setting("konzd.init", "NaCl"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/konz.d", salt.stepNo), 26.0);
    EXPECT_DOUBLE_EQ(p->GetDilutionConcentration(dealkalization), 26.0);

    // The first step without cycle rinse, the second with it: neither step rinses in cycles,
    // the second's fast rinse takes the cycle-rinse volume.
    p->Detail("step/cyclerinse", 1).SetValue(false);
    p->Detail("step/cyclerinse", 2).SetValue(true);
    for (const SDProject::SDStepInfo& s : p->GetStepInfos())
    {
        p->InitStepDefaults(s);
        p->InitOperatingDefaults(s);
    }
    for (int step : {1, 2})
    {
        EXPECT_DOUBLE_EQ(p->GetDouble("step/q.cyc", step), 0.0) << step;
        EXPECT_DOUBLE_EQ(p->GetDouble("step/t.cyc", step), 0.0) << step;
    }
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", 1), p->Setting("bv.fast.init"));
    EXPECT_DOUBLE_EQ(p->GetDouble("step/bv.fast.in", 2), p->Setting("bv.fast.cycle.init"));
}

} // namespace
