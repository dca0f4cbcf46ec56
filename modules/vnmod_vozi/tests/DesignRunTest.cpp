// A full closed-circuit design run over the catalogue: its cycle tables, lists of keys, blending,
// power and costs, the chemicals' prices, messages, refused input, scaling and element records.

#include "VoziDesignFixture.h"

using namespace vozi_project;

namespace {

TEST_F(VoziDesign, WritesCycleTablesThatCloseOverEachCycle)
{
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    VOZIProject& p = *project;
    const long n = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GE(n, 3);
    const long vessels = p.GetLong("stage/vessel.count", 1, 0);
    double previousPressure = 0.0;
    for (int c = 1; c < n; ++c) {
        SCOPED_TRACE("cycle " + std::to_string(c));
        const int id = 101 + c; // cycle tables count from 1, the start-up plug flow first
        const double feed = p.GetDouble("cycle/flow.feed", 1, id) * vessels;
        const double concentrate = p.GetDouble("stream/flow", 1, id, -1, 3);
        const double permeate = p.GetDouble("stream/flow", 1, id, -1, 4);
        EXPECT_NEAR(feed, concentrate + permeate, 1e-6 * feed);
        EXPECT_NEAR(p.GetDouble("elemcycle/flow.feed", 1, id, 1) * vessels, feed, 1e-6 * feed);
        // Salt: what the stage feed of the cycle carries in leaves with the concentrate and the
        // permeate written into the table.
        const VOZICycleResult& record = p.GetDesign()->GetResults().GetCycle(c + 1);
        EXPECT_DOUBLE_EQ(p.GetDouble("stream/tds", 1, id, -1, 3), record.concentrate.tds);
        const double saltIn = record.feed.flowRate * record.feed.tds;
        const double saltOut = concentrate * p.GetDouble("stream/tds", 1, id, -1, 3) +
                               permeate * p.GetDouble("stream/tds", 1, id, -1, 4);
        EXPECT_NEAR(saltOut, saltIn, 0.01 * saltIn);
        const double pressure = p.GetDouble("cycle/pressure.feed", 1, id);
        EXPECT_GT(pressure, previousPressure);
        previousPressure = pressure;
    }
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/cc.max.pressure.feed", 1), previousPressure);
    EXPECT_NEAR(p.GetDouble("arrangement/recovery.rate"), 90.0, 1e-6);
    EXPECT_NEAR(p.GetDouble("pass/flow.total", 1), 20.0, 1e-9);
    EXPECT_EQ(p.GetText("project/element.list"), "BW element 8-400:24");
}

// Streams and cycle tables are written in one walk of their lists: a list that lacks some keys
// (an older project) or holds others gets exactly the keys it holds, each with its own value,
// as an untouched list of a second calculation of the same design has them.
TEST_F(VoziDesign, ListsLackingOrAddingKeysGetEachKeyTheyHoldWithItsOwnValue)
{
    auto reference = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*reference);
    vozitest::CalculateAll(*reference);
    const auto listOf = [](VOZIProject& p, long stage, long element, long stream) {
        PassData* pass = p.GetProjectData()->GetPass(1);
        DetailList* list = pass ? pass->FindStreamDetails(stage, element, stream) : nullptr;
        if (!list)
            throw std::runtime_error("no list");
        return list;
    };
    const auto keysOf = [](const DetailList& list) {
        std::vector<wxString> keys;
        for (const auto& [key, detail] : list)
            keys.push_back(key);
        return keys;
    };
    const Liquid storedBefore = project->LoadStream(1, 102, -1, 3);
    DetailList& stream = *listOf(*project, 102, -1, 3);
    const std::vector<wxString> keys = keysOf(stream);
    ASSERT_GT(keys.size(), 10u);
    // The first and the last key of the list and one between go; three others come in.
    const std::vector<wxString> removed{keys.front(), keys.back(), "stream/tds"};
    for (const wxString& key : removed)
        ASSERT_TRUE(stream.RemoveDetail(key)) << key;
    const std::vector<wxString> added{"stream/aa.extra", "stream/ph.extra", "stream/zz.extra"};
    for (const wxString& key : added) {
        DetailData extra("stream", key.AfterFirst('/'), "double", "");
        extra.SetValue(0.25);
        ASSERT_TRUE(stream.AddDetail(key, extra));
    }
    // A stream read from the list reads 0 for the key it lacks and the rest as stored.
    const Liquid stored = project->LoadStream(1, 102, -1, 3);
    EXPECT_EQ(stored.tds, 0.0);
    EXPECT_EQ(stored.flowRate, storedBefore.flowRate);
    EXPECT_EQ(stored.meql.cl.value, storedBefore.meql.cl.value);
    EXPECT_EQ(stored.mgl.so4.value, storedBefore.mgl.so4.value);

    project->SetNumber("pass/recovery.rate", 88.0, 1);
    reference->SetNumber("pass/recovery.rate", 88.0, 1);
    for (VOZIProject* p : {project.get(), reference.get()}) {
        p->CalculateClosedCircuitParameters(1);
        ASSERT_TRUE(p->CalculatePass(1, true));
    }
    const DetailList& expected = *listOf(*reference, 102, -1, 3);
    for (const wxString& key : keys) {
        SCOPED_TRACE(key.utf8_string());
        const DetailData* d = stream.TryGetDetail(key);
        if (std::find(removed.begin(), removed.end(), key) != removed.end()) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetValueAsString(), expected.TryGetDetail(key)->GetValueAsString());
        EXPECT_EQ(d->GetRangeFlag(), expected.TryGetDetail(key)->GetRangeFlag());
    }
    for (const wxString& key : added)
        EXPECT_EQ(stream.TryGetDetail(key)->GetDoubleValue(), 0.25) << key;

    // A cycle table's element row that lacks a figure is named like any missing detail.
    PassData* pass = project->GetProjectData()->GetPass(1);
    ASSERT_TRUE(pass->GetStage(103)->GetElement(2)->GetDetails().RemoveDetail("elemcycle/tds.perm"));
    try {
        project->CalculatePass(1, true);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("elemcycle/tds.perm is missing pass 1 stage 103 element 2"),
                  std::string::npos)
            << e.what();
    }
}

// The raw water blended into the permeate counts only while blending is on: switched off, the
// flow entered for it stays in its field but the plant neither delivers it nor draws it, so the
// product flow handed on, the overall recovery and the raw-water cost are those of the permeate.
TEST_F(VoziDesign, AnEnteredBlendingFlowCountsOnlyWhileBlendingIsOn)
{
    VOZIProject& p = *project;
    const double permeate = p.GetDouble("pass/flow.perm", 1);
    const double feed = p.GetDouble("pass/flow.feed", 1);
    const double supplyPrice = p.GetDouble("cost/cost.supply.oper");
    ASSERT_GT(supplyPrice, 0.0);
    struct Case
    {
        bool blending;
        double entered, blended;
    };
    for (const Case& c : {Case{false, 0.0, 0.0}, Case{false, 5.0, 0.0}, Case{true, 5.0, 5.0}}) {
        SCOPED_TRACE(::testing::Message() << (c.blending ? "blending " : "no blending ") << c.entered);
        p.Detail("pass/blending.perm", 1).SetValue(c.blending);
        p.SetNumber("pass/blending.perm.flow", c.entered, 1);
        ASSERT_TRUE(p.CalculatePass(1, true)) << p.GetDesignFailureReason();
        p.CalculateCost();
        EXPECT_DOUBLE_EQ(p.GetDouble("pass/blending.perm.flow", 1), c.entered);
        EXPECT_NEAR(p.GetProductWaterFlow(), permeate + c.blended, 1e-6);
        EXPECT_NEAR(p.GetDouble("pass/flow.total", 1), permeate + c.blended, 1e-6);
        EXPECT_NEAR(p.GetDouble("arrangement/recovery.rate"), (permeate + c.blended) / (feed + c.blended) * 100.0,
                    1e-6);
        EXPECT_NEAR(p.GetDouble("cost/cost.supply.total"), supplyPrice * (feed + c.blended), 1e-6);
    }
}

TEST_F(VoziDesign, PowerAndCostsAreFiniteAndPositive)
{
    VOZIProject& p = *project;
    const double energy = p.GetDouble("project/power.consumpt");
    EXPECT_GT(energy, 0.1);
    EXPECT_LT(energy, 2.0);
    EXPECT_GT(p.GetDouble("pass/erd.bp.motor.load", 1), 0.0);
    EXPECT_NEAR(p.GetDouble("pass/hpp.flow.pump.pf", 1), 1.1 * p.GetDouble("pass/hpp.flow.pump", 1), 1e-9);
    EXPECT_TRUE(p.GetCalculationNotes().empty());
    for (const char* name : {"cost/cost.npv", "cost/cost.product.total", "cost/savings.volume", "cost/op.water.cost"})
        EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
    // Maintenance and contingency factors are percentages: the operating cost of a small brackish
    // plant stays at a few currency units per m3.
    EXPECT_GT(p.GetDouble("cost/cost.product.oper"), 0.1);
    EXPECT_LT(p.GetDouble("cost/cost.product.oper"), 5.0);
    // 90 % instead of the conventional 75 %: less concentrate to discard.
    EXPECT_GT(p.GetDouble("cost/savings.volume"), 0.0);
}

// The pressure of the loop rises through the cycle: the discharge pressure shown for the
// high-pressure pump is its mean over the closed-circuit phase, which is what the energy is
// drawn at, while the motor must deliver the highest feed pressure of the cycle and is sized
// for it.
TEST_F(VoziDesign, HighPressurePumpMotorIsSizedForTheHighestFeedPressure)
{
    VOZIProject& p = *project;
    const double additional = p.GetDouble("pass/hpp.pressure.additional", 1);
    const double highest = p.GetDouble("pass/cc.max.pressure.feed", 1);
    const double mean = p.GetDouble("pass/cc.avg.pressure.feed", 1);
    ASSERT_GT(highest, mean);
    EXPECT_DOUBLE_EQ(p.GetDouble("pass/hpp.pressure.discharge", 1), mean + additional);
    const double flow = p.GetDouble("pass/hpp.flow.pump", 1);
    const double suction = p.GetDouble("pass/hpp.pressure.suction", 1);
    const double efficiencies =
        p.GetDouble("pass/hpp.efficiency.pump", 1) / 100.0 * p.GetDouble("pass/hpp.efficiency.motor", 1) / 100.0;
    const double sizedForHighest = (highest + additional - suction) * flow / (3600.0 * efficiencies);
    EXPECT_NEAR(p.GetDouble("pass/hpp.motor.load", 1), sizedForHighest, 1e-9 * sizedForHighest);
    // At the mean pressure the motor would be too small for the end of the cycle.
    EXPECT_GT(sizedForHighest, (mean + additional - suction) * flow / (3600.0 * efficiencies));
}

TEST_F(VoziDesign, ZeroEfficienciesAndFlowsGiveNotesNeverInfinities)
{
    VOZIProject& p = *project;
    p.SetNumber("pass/hpp.efficiency.motor", 0.0, 1);
    p.SetNumber("cost/op.membrane.life.time", 0.0);
    p.SetNumber("pass/flow.total", 0.0, 1);
    p.CalculatePower();
    p.CalculateCost();
    EXPECT_GE(p.GetCalculationNotes().size(), 3u);
    for (const char* name : {"project/power.consumpt", "project/power.total", "cost/op.water.cost",
                             "cost/op.membranes.cost", "cost/cost.product.total"})
        EXPECT_TRUE(std::isfinite(p.GetDouble(name))) << name;
    EXPECT_TRUE(std::isfinite(p.GetDouble("pass/hpp.motor.load", 1)));
}

TEST_F(VoziDesign, UnusableInputIsRefusedWithAReason)
{
    VOZIProject& p = *project;
    struct Case
    {
        const char* name;
        double value;
    };
    const Case cases[] = {{"pass/recovery.rate", 100.0}, {"pass/ccd.recovery.cc", 0.0}, {"pass/ccd.recovery.pf", 100.0},
                          {"stage/vessel.count", 0.0}};
    for (const Case& c : cases) {
        auto fresh = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*fresh);
        const int stage = std::string(c.name).rfind("stage/", 0) == 0 ? 0 : -1;
        fresh->SetNumber(c.name, c.value, 1, stage);
        EXPECT_THROW(fresh->CalculateClosedCircuitParameters(1), std::invalid_argument) << c.name;
    }
    // A frozen feed reaches the run only through a temperature of 0 °C: the run refuses it.
    p.SetNumber("pass/temperature", 0.0, 1);
    p.CalculateDesign();
    EXPECT_FALSE(p.IsDesignValid());
    EXPECT_NE(p.GetDesignFailureReason().find("0 °C"), std::string::npos);
    EXPECT_TRUE(p.IsMessageActive(MSG_DESIGN_CALCULATION_FAILED));
}

TEST_F(VoziDesign, MessageFlagsRoundTripAndGroupsListInTheirOrder)
{
    VOZIProject& p = *project;
    p.ResetMessages(0);
    p.SetMessage(true, MSG_ELEMENT_DISCONTINUED_1);
    p.SetMessage(true, MSG_DESIGN_FEED_FLOW_PER_VESSEL);
    const auto texts = p.GetActiveMessageTexts(MSGGROUP_DESIGN);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Feed flow rate per pressure vessel"), std::string::npos);
    p.SetMessage(true, MSG_ANALYSIS_TOC);
    ASSERT_TRUE(p.Save());
    // Id 32 is bit 29 of the first word.
    EXPECT_EQ(p.GetLong("project/msg.flags.1") & (1L << 29), 1L << 29);
    // The design reset clears group 3, which lists the element notices too; analysis stays.
    p.ResetMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ANALYSIS_TOC));
    EXPECT_FALSE(p.IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_FALSE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_1));
    // Id 41, the 39th record, is bit 6 of the second word.
    p.SetMessage(true, MSG_ELEMENT_TO_BE_DISCONTINUED);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.GetLong("project/msg.flags.2"), 64);
}

TEST_F(VoziDesign, SaturatedConcentrateRaisesTheSaturationMessage)
{
    // Ten times the feed's hardness and alkalinity: the loop's concentrate is over-saturated with
    // calcite, and the design says so.
    EXPECT_GT(project->GetDouble("stream/lsi", 1, 101 + 17, -1, 3), 0.0);
    EXPECT_TRUE(project->IsMessageActive(MSG_DESIGN_SATURATION));
}

// The largest concentration polarisation of the pass and of its stage is the general setting of
// the module: a row the catalogue holds for the pass's water type does not replace it.
TEST_F(VoziDesign, MaximumBetaIsTheGeneralSetting)
{
    VOZIProject& p = *project;
    const struct {
        const char* water;
        const char* key;
    } cases[] = {{"WT_PERMEATE", "beta.max.2"}, {"WT_BRACKISH", "beta.max.1"}};
    for (const auto& c : cases) {
        const double general = VOZIProject::Setting(c.key);
        // The water type's own row made different from the general one (1.4 becomes 1.45), and
        // put back after.
        const std::string row = std::string(" WHERE mtype = 'VOZI' AND vname = '") + c.key + "' AND processid = '" +
                                c.water + "' AND resin = '-' AND regid = '-'";
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = vdefault || '5'" + row);
        p.Detail("pass/water.type", 1).SetValue(wxString(c.water));
        const double ownRow = VOZIProject::Setting(c.key, c.water);
        const double pass = p.CreatePassConfig().betaMax;
        const double stage = p.CreateStageConfig(1, 0).betaMax;
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = substr(vdefault, 1, length(vdefault) - 1)" +
                                          row);
        ASSERT_NE(ownRow, general) << c.water;
        EXPECT_DOUBLE_EQ(pass, general) << c.water;
        EXPECT_DOUBLE_EQ(stage, general) << c.water;
    }
}

// Type texts, reference types and chemicals select by their exact text: a differently cased one
// is another text ("bp" is no booster, "wt_permeate" no permeate, "Seawater" no seawater
// reference, "hcl" not hydrochloric acid).
TEST_F(VoziDesign, TypeTextsAreMatchedExactly)
{
    VOZIProject& p = *project;
    p.Detail("pass/erd.type", 1).SetValue(wxString("BP"));
    EXPECT_TRUE(p.CreateStageConfig(1, 0).boosterInstalled);
    p.Detail("pass/erd.type", 1).SetValue(wxString("bp"));
    EXPECT_FALSE(p.CreateStageConfig(1, 0).boosterInstalled);
    p.Detail("pass/water.type", 1).SetValue(wxString("WT_PERMEATE"));
    EXPECT_DOUBLE_EQ(p.CreateStageConfig(1, 0).betaMax, VOZIProject::Setting("beta.max.2"));
    p.Detail("pass/water.type", 1).SetValue(wxString("wt_permeate"));
    EXPECT_DOUBLE_EQ(p.CreateStageConfig(1, 0).betaMax, VOZIProject::Setting("beta.max.1"));
    ASSERT_NE(VOZIProject::Setting("beta.max.1"), VOZIProject::Setting("beta.max.2"));

    const auto pumpsCost = [&](const char* reference) {
        p.Detail("cost/ref.type").SetValue(wxString(reference));
        p.CalculateCost();
        return p.GetDouble("cost/cc.pumps.cost");
    };
    const double seawater = pumpsCost("SEAWATER");
    const double brackish = pumpsCost("BRACKISH");
    ASSERT_NE(seawater, brackish);
    EXPECT_DOUBLE_EQ(pumpsCost("Seawater"), brackish) << "mixed case takes the brackish exponent";

    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("HCl"), VOZIProject::Setting("price.init.hcl"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("H2SO4"), VOZIProject::Setting("price.init.h2so4"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("hcl"), VOZIProject::Setting("price.init.naoh"));
    EXPECT_DOUBLE_EQ(VOZIProject::PreTreatmentPrice("NaOH"), VOZIProject::Setting("price.init.naoh"));
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.naoh"));
}

// A second pass's chemical takes its own catalogue price when it is one of the three the
// catalogue prices, and otherwise the price the first pass's chemical took (the alkali's when
// the first pass doses nothing); names are matched exactly.
TEST_F(VoziDesign, TheSecondPassChemicalIsPricedByItsNameOrAsTheFirstPass)
{
    VOZIProject& p = *project;
    ROProjectData* data = p.GetProjectData();
    ASSERT_NE(data, nullptr);
    const PassData first = *data->GetPass(1);
    *data->InsertPass(2) = first;
    p.Detail("arrangement/pass.count").SetValue(2L);
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.h2so4"));
    ASSERT_NE(VOZIProject::Setting("price.init.hcl"), VOZIProject::Setting("price.init.naoh"));
    struct Case {
        const char* firstChemical; // empty: the first pass doses nothing
        const char* secondChemical;
        const char* expectedPrice;
    };
    const Case cases[] = {
        {"HCl", "Citric acid", "price.init.hcl"},
        {"H2SO4", "Citric acid", "price.init.h2so4"},
        {"", "Citric acid", "price.init.naoh"},
        {"HCl", "hcl", "price.init.hcl"},
        {"H2SO4", "hcl", "price.init.h2so4"},
        {"HCl", "H2SO4", "price.init.h2so4"},
        {"H2SO4", "NaOH", "price.init.naoh"},
        {"NaOH", "HCl", "price.init.hcl"},
    };
    for (const Case& c : cases) {
        const std::string firstChemical = c.firstChemical;
        p.Detail("pass/adjust.ph", 1).SetValue(!firstChemical.empty());
        p.Detail("pass/chemical", 1).SetValue(wxString(c.firstChemical));
        p.Detail("pass/adjust.ph", 2).SetValue(true);
        p.Detail("pass/chemical", 2).SetValue(wxString(c.secondChemical));
        // A chemical not priced before takes its default price.
        p.Detail("cost/pre.chemical.pass2").SetValue(wxString());
        p.TakeCostQuantities();
        EXPECT_EQ(p.Detail("cost/pre.chemical.pass2").GetStringValue(), wxString(c.secondChemical));
        EXPECT_DOUBLE_EQ(p.GetDouble("cost/pre.price.pass2"), VOZIProject::Setting(c.expectedPrice))
            << "first " << c.firstChemical << ", second " << c.secondChemical;
    }
}

// The design quantities of the costs: the power consumption first, then the chemicals. A
// catalogue without the auxiliary power share stops the update (naming the setting) before the
// chemicals of the pre-treatment change.
TEST_F(VoziDesign, CostQuantitiesTakeThePowerBeforeTheChemicals)
{
    VOZIProject& p = *project;
    p.Detail("cost/ref.type").SetValue(wxString("BRACKISH"));
    p.Detail("pass/adjust.ph", 1).SetValue(true);
    p.Detail("pass/chemical", 1).SetValue(wxString("HCl"));
    p.Detail("cost/pre.chemical.pass1").SetValue(wxString());
    const std::string hide = "UPDATE settings SET vname = 'power.aux.factor.bw.hidden' WHERE mtype = 'VOZI' AND "
                             "vname = 'power.aux.factor.bw'";
    const std::string show = "UPDATE settings SET vname = 'power.aux.factor.bw' WHERE mtype = 'VOZI' AND "
                             "vname = 'power.aux.factor.bw.hidden'";
    moduletest::ChangeMasterCatalogue(hide);
    std::string reason;
    try {
        p.TakeCostQuantities();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    moduletest::ChangeMasterCatalogue(show);
    EXPECT_NE(reason.find("power.aux.factor.bw"), std::string::npos) << reason;
    EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString());
    // With the setting the chemicals follow.
    p.TakeCostQuantities();
    EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString("HCl"));
}

// The pass chemicals' prices come from one set of three catalogue prices, all read whichever
// chemical the passes dose: a catalogue lacking one is named even when no pass doses it.
TEST_F(VoziDesign, ThePassChemicalsReadAllThreeCataloguePrices)
{
    VOZIProject& p = *project;
    p.Detail("cost/ref.type").SetValue(wxString("BRACKISH"));
    struct Case {
        const char* dosed; // empty: the pass has no pH adjustment
        const char* hidden;
    } cases[] = {{"HCl", "price.init.h2so4"}, {"HCl", "price.init.naoh"}, {"H2SO4", "price.init.hcl"},
                 {"", "price.init.hcl"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dosed) + " without " + c.hidden);
        p.Detail("pass/adjust.ph", 1).SetValue(std::string(c.dosed) != "");
        p.Detail("pass/chemical", 1).SetValue(wxString(c.dosed));
        const std::string name(c.hidden);
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + name + ".hidden' WHERE mtype = 'VOZI' AND "
                                          "vname = '" + name + "'");
        std::string reason;
        try {
            p.TakeCostQuantities();
        } catch (const std::exception& e) {
            reason = e.what();
        }
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + name + "' WHERE mtype = 'VOZI' AND "
                                          "vname = '" + name + ".hidden'");
        EXPECT_NE(reason.find(name), std::string::npos) << reason;
        p.TakeCostQuantities();
        EXPECT_EQ(p.Detail("cost/pre.chemical.pass1").GetStringValue(), wxString(c.dosed));
    }
}

TEST_F(VoziDesign, ScalingOfAFeedAndItsRefusals)
{
    VOZIProject& p = *project;
    p.LiquidDetail("liquid/tds", 1).SetValue(1700.0);
    p.LiquidDetail("scaling/recovery.rate", 1).SetValue(90.0);
    p.LiquidDetail("scaling/salt.passage", 1).SetValue(1.0);
    p.LiquidDetail("scaling/temperature", 1).SetValue(25.0);
    p.LiquidDetail("scaling/ph.adjusted", 1).SetValue(7.6);
    p.LiquidDetail("scaling/chemical", 1).SetValue(wxString(""));
    p.CalculateScaling(1);
    EXPECT_GT(p.LiquidDetail("scaling/lsi", 1).GetDoubleValue(), 0.0);
    EXPECT_GT(p.LiquidDetail("scaling/sio2", 1).GetDoubleValue(), 50.0);
    EXPECT_DOUBLE_EQ(p.LiquidDetail("scaling/lsi", 2).GetDoubleValue(), 0.0); // only liquid 1 written
    p.LiquidDetail("scaling/temperature", 1).SetValue(0.0);
    EXPECT_THROW(p.CalculateScaling(1), std::invalid_argument);
    p.LiquidDetail("scaling/temperature", 1).SetValue(25.0);
    p.LiquidDetail("scaling/recovery.rate", 1).SetValue(100.0);
    EXPECT_THROW(p.CalculateScaling(1), std::invalid_argument);
}

TEST_F(VoziDesign, DiscontinuedElementNoticesFollowTheStages)
{
    VOZIProject& p = *project;
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("RO Q710 LE"));
    p.Detail("stage/element.type", 1, 1).SetValue(wxString("RO Q710 LE"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_TO_BE_DISCONTINUED));
    EXPECT_EQ(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).size(), 1u);
    p.Detail("stage/element.type", 1, 0).SetValue(wxString("ro q710 le"));
    p.Detail("stage/element.type", 1, 1).SetValue(wxString("BW element 8-400"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).empty());
    // The four stage places are looked at whatever the pass's stage count: a withdrawn type left
    // in the last one is still named, each withdrawn type by its own notice.
    ASSERT_EQ(p.GetLong("pass/stage.count", 1), 1);
    p.Detail("stage/element.type", 1, 3).SetValue(wxString("RO Q737 HR"));
    p.Detail("stage/element.type", 1, 2).SetValue(wxString("RO Q710 HF"));
    p.UpdateDiscontinuedElementMessages(1);
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_6));
    EXPECT_TRUE(p.IsMessageActive(MSG_ELEMENT_DISCONTINUED_1));
    EXPECT_FALSE(p.IsMessageActive(MSG_ELEMENT_TO_BE_DISCONTINUED));
    EXPECT_EQ(p.GetActiveMessageTexts(MSGGROUP_ELEMENT).size(), 2u);
    p.Detail("stage/element.type", 1, 2).SetValue(wxString(""));
    p.Detail("stage/element.type", 1, 3).SetValue(wxString(""));
}

TEST_F(VoziDesign, ElementRecordsNameTheirTypeAndCarryTheirResults)
{
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    VOZIProject& p = *project;
    const long perVessel = p.GetLong("stage/element.count", 1, 0);
    double previousFlux = 1e9;
    for (int e = 1; e <= perVessel; ++e) {
        SCOPED_TRACE("element " + std::to_string(e));
        EXPECT_EQ(p.GetText("element/element.type", 1, 0, e), "BW element 8-400");
        EXPECT_EQ(p.GetText("element/element.type", 1, 1, e), "BW element 8-400");
        const double flux = p.GetDouble("element/flux.perm", 1, 1, e);
        EXPECT_GT(flux, 0.0);
        EXPECT_LE(flux, previousFlux + 1e-9) << "the flux falls along the vessel";
        previousFlux = flux;
        EXPECT_GE(p.GetDouble("element/beta", 1, 1, e), 1.0);
        EXPECT_GT(p.GetDouble("stream/tds", 1, 1, e, 3), p.GetDouble("stream/tds", 1, 1, e, 2));
    }
}

} // namespace
