// The softening project through its details: arrangement, calculation, persistence and the
// plug-in entry with its discovery by the module factory.
#include "SdProjectTestSupport.h"

namespace
{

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
