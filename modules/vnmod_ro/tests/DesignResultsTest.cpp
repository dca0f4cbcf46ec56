// The writers that put a design run's results into the project's details and messages, and the
// set-up records of the plant diagrams.
#include "RoTestSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vncore/Liquid.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Hands result records filled in by hand to the writers for passes, design totals, stages,
// elements and streams, then reads back the stored values, range flags and active messages; no
// design is run. The diagram tests go the other way, from project details to the set-up records.
// Messages and range flags stay in a project once set, so each case starts with a new one.
// Messages are compared as a whole list, so one too many fails just like one missing.
const std::vector<ROMessages>& DesignMessages()
{
    // ActiveDesignMessages walks this list from front to back, so expected vectors must name their
    // messages in this order. A message left out here would be raised unnoticed by the tests.
    static const std::vector<ROMessages> ids = {
        RO_MSG_CALCULATION_FAILED, RO_MSG_FEED_FLOW_HIGH, RO_MSG_CONC_FLOW_LOW,   RO_MSG_FLUX_MAX,
        RO_MSG_SATURATION,         RO_MSG_FEED_PRESSURE_HIGH, RO_MSG_BETA,        RO_MSG_LEAD_FLUX,
        RO_MSG_FAILED_OSMOTIC,     RO_MSG_FAILED_RECOVERY, RO_MSG_FAILED_ITERATIONS};
    return ids;
}

// The design messages that are active, in id order.
std::vector<ROMessages> ActiveDesignMessages(const ROProject& project)
{
    std::vector<ROMessages> active;
    for (ROMessages id : DesignMessages())
        if (project.IsMessageActive(id))
            active.push_back(id);
    return active;
}

// A pass that raises no message: its flux of 20 is below the limit of 25 and no failure flag is
// set by the test. Cases change only what they are about.
ROPassResult PlainPass(int pass)
{
    ROPassResult r;
    r.pass = pass;
    r.averageFlux = 20.0;
    r.fluxLimit = 25.0;
    r.feedPressure = 1200.0;
    // The two feed flows differ so that a test can tell which of them was stored.
    r.feedFlow = 40.0;
    r.requiredFeedFlow = 30.0;
    r.elementRecovery = 0.75;
    return r;
}

// The flux counts as too high only strictly above its limit: 25.0 passes, 25.01 is flagged. A
// failed pass raises the general message plus one for its reason; the reason flags alone, without
// the failure, raise nothing. The average flux is stored in the failed cases too.
TEST(PassResult, RaisesTheMessagesItsFlagsAndFluxCallFor)
{
    struct Case
    {
        const char* what;
        double averageFlux; // the limit is 25
        bool failed, noPermeate, targetMissed, notConverged;
        std::vector<ROMessages> messages;
        int fluxFlag;
    };
    const Case cases[] = {
        {"flux at its limit", 25.0, false, false, false, false, {}, 0},
        {"flux above its limit", 25.01, false, false, false, false, {RO_MSG_FLUX_MAX}, 1},
        {"failed without a reason", 20.0, true, false, false, false, {RO_MSG_CALCULATION_FAILED}, 0},
        {"no permeate", 20.0, true, true, false, false, {RO_MSG_CALCULATION_FAILED, RO_MSG_FAILED_OSMOTIC}, 0},
        {"recovery missed", 20.0, true, false, true, false, {RO_MSG_CALCULATION_FAILED, RO_MSG_FAILED_RECOVERY}, 0},
        {"rounds exhausted", 20.0, true, false, false, true,
         {RO_MSG_CALCULATION_FAILED, RO_MSG_FAILED_ITERATIONS}, 0},
        {"reasons without the failure", 20.0, false, true, true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        ROPassResult r = PlainPass(1);
        r.averageFlux = c.averageFlux;
        r.failed = c.failed;
        r.noPermeate = c.noPermeate;
        r.targetMissed = c.targetMissed;
        r.notConverged = c.notConverged;
        project->SavePassResult(r);
        EXPECT_EQ(ActiveDesignMessages(*project), c.messages);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flux.perm.avg", 1), c.averageFlux);
        EXPECT_EQ(project->Detail("pass/flux.perm.avg", 1).GetRangeFlag(), c.fluxFlag);
    }
}

// Pump discharge is the additional pressure plus the feed pressure, less the turbocharger's boost
// if that sits at stage 1: 100 + 1200 - 150 = 1150. At stage 2 the boost acts behind the pump and
// the discharge stays 1300. Pass 1 stores its feed flow of 40, pass 2 the required 30.
TEST(PassResult, FlowsAndPumpDischarge)
{
    struct Case
    {
        const char* what;
        int pass;
        long highStatus;
        bool turbocharger;
        int turbochargerStage;
        double expectedFeedFlow;
        double expectedDischarge; // additional pressure 100 from the settings, 300 typed
    };
    const Case cases[] = {
        {"pass 1 before a design was stored", 1, 0, false, 0, 40.0, 100.0 + 1200.0},
        {"pass 2 takes the feed flow it needs", 2, 0, false, 0, 30.0, 100.0 + 1200.0},
        {"a typed additional pressure counts from high status 3", 1, 3, false, 0, 40.0, 300.0 + 1200.0},
        {"below high status 3 the setting counts", 1, 2, false, 0, 40.0, 100.0 + 1200.0},
        {"a turbocharger at stage 2 boosts inside the pass", 1, 0, true, 2, 40.0, 100.0 + 1200.0},
        {"a turbocharger at stage 1 lowers the pump discharge", 1, 0, true, 1, 40.0, 100.0 + 1200.0 - 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        // The expected discharges are built on this setting; if the catalogue changes it, the test
        // stops here instead of failing case by case.
        ASSERT_DOUBLE_EQ(ROProject::SettingDouble("pump.pressure.additional.init"), 100.0);
        // Typed in every case, so only the high status decides whether 300 or the setting's 100
        // counts.
        project->Detail("pass/hpp.pressure.additional", c.pass).SetValue(300.0);
        project->Detail("project/status.high").SetValue(c.highStatus);
        ROPassResult r = PlainPass(c.pass);
        r.turbochargerInstalled = c.turbocharger;
        r.turbochargerStage = c.turbochargerStage;
        // Given even where no turbocharger is installed, which shows that the boost is ignored
        // then.
        r.turbochargerBoost = 150.0;
        r.turbochargerEfficiency = 0.6;
        project->SavePassResult(r);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed", c.pass), c.expectedFeedFlow);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/hpp.pressure.discharge", c.pass), c.expectedDischarge);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/recovery.hydraulic", c.pass), 75.0);
        if (c.turbocharger) {
            EXPECT_DOUBLE_EQ(project->GetDouble("pass/erd.ht.pressure", c.pass), 150.0);
            // Efficiencies and recoveries arrive as fractions and are stored in percent: 0.6
            // becomes 60, as the 0.75 of PlainPass becomes 75.
            EXPECT_DOUBLE_EQ(project->GetDouble("pass/erd.ht.efficiency", c.pass), 60.0);
        }
    }
}

TEST(DesignTotals, TheTotalFlowGoesToEveryPassOfTheResult)
{
    for (int passes : {1, 2}) {
        SCOPED_TRACE(passes);
        auto project = rotest::NewProject();
        // A marker no result would give: with one pass in the result it must still be there
        // afterwards.
        project->Detail("pass/flow.total", 2).SetValue(-1.0);
        RODesignResult result;
        // The entries are all alike, so it is their number that decides which passes get the total
        // flow.
        result.passResults.resize(static_cast<std::size_t>(passes));
        result.productFlow = 42.0;
        result.recoveryPercent = 61.5;
        result.elementList = "4 x X";
        project->SaveDesignTotals(result);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.total", 1), 42.0);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.total", 2), passes == 2 ? 42.0 : -1.0);
        EXPECT_DOUBLE_EQ(project->GetDouble("arrangement/recovery.rate"), 61.5);
        EXPECT_EQ(project->GetText("project/element.list"), "4 x X");
    }
}

// The writer marks a limit that is exceeded but does not take the mark away when the same stage is
// saved again within its limits. Whoever saves stages anew must clear old marks first, as a
// CalculateDesign run does.
TEST(StageResult, LimitFlagsRaiseTheirMessagesAndTheStageWriterOnlySetsThem)
{
    auto project = rotest::NewProject();
    ROStageResult r;
    r.pass = 1;
    r.stage = 2;
    r.feedFlowHigh = r.concentrateFlowLow = r.pressureHigh = true;
    r.feedFlowPerVessel = 12.0;
    project->SaveStageResult(r);
    EXPECT_EQ(ActiveDesignMessages(*project),
              (std::vector<ROMessages>{RO_MSG_FEED_FLOW_HIGH, RO_MSG_CONC_FLOW_LOW, RO_MSG_FEED_PRESSURE_HIGH}));
    EXPECT_DOUBLE_EQ(project->GetDouble("stage/flow.feed", 1, 2), 12.0);

    r.feedFlowHigh = r.concentrateFlowLow = r.pressureHigh = false;
    project->SaveStageResult(r);
    EXPECT_EQ(project->Detail("stage/flow.feed", 1, 2).GetRangeFlag(), 1);
    // Minus one marks a value that is too low, plus one a value that is too high.
    EXPECT_EQ(project->Detail("stage/flow.conc", 1, 2).GetRangeFlag(), -1);
    EXPECT_EQ(project->Detail("stage/pressure.feed", 1, 2).GetRangeFlag(), 1);
}

// Both maxima may be reached: beta 1.2 and flux 30 raise nothing, 1.21 and 30.5 do. Each has its
// own message and marks only its own detail.
TEST(ElementResult, BetaAndFluxAboveTheirMaximaAreFlagged)
{
    struct Case
    {
        const char* what;
        double beta, flux; // maxima 1.2 and 30
        std::vector<ROMessages> messages;
        int betaFlag, fluxFlag;
    };
    const Case cases[] = {
        {"both at their maxima", 1.2, 30.0, {}, 0, 0},
        {"beta above", 1.21, 30.0, {RO_MSG_BETA}, 1, 0},
        {"lead flux above", 1.2, 30.5, {RO_MSG_LEAD_FLUX}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        ROElementResult r;
        r.pass = 1;
        r.stage = 1;
        r.element = 1;
        r.elementType = "X";
        r.recovery = 0.12;
        r.beta = c.beta;
        r.betaMax = 1.2;
        r.flux = c.flux;
        r.fluxMax = 30.0;
        project->SaveElementResult(r);
        EXPECT_EQ(ActiveDesignMessages(*project), c.messages);
        EXPECT_EQ(project->Detail("element/beta", 1, 1, 1).GetRangeFlag(), c.betaFlag);
        EXPECT_EQ(project->Detail("element/flux.perm", 1, 1, 1).GetRangeFlag(), c.fluxFlag);
        EXPECT_DOUBLE_EQ(project->GetDouble("element/recovery.rate", 1, 1, 1), 12.0);
    }
}

// A water whose only exceeded index is the one named, with the Mg(OH)2 saturation above its limit.
Liquid SaturatedIn(const std::string& index)
{
    Liquid l;
    l.flowRate = 10.0;
    l.sdsi = index == "sdsi" ? 0.4 : -0.4;
    // This value ends up in stream/lsi; the plain lsi further down goes to stream/lsi.perm.
    l.lsiTds = index == "lsi" ? 0.3 : -0.3;
    l.streamCcpp = -1.0;
    l.saturationCaso4 = l.saturationBaso4 = l.saturationSrso4 = l.saturationSio2 = l.saturationCaf2 = 0.5;
    l.indexCa3po42 = -1.0;
    // Exceeded in every liquid made here, yet it makes the stream saturated only where the pass
    // adjusts its pH.
    l.saturationMgoh2 = 1.5;
    // These three belong to the permeate indices. Their values are well above zero, so a writer
    // that judged them like the concentrate's would set a flag.
    l.lsi = 0.8;
    l.rsi = 6.0;
    l.ccpp = 3.0;
    return l;
}

// Pass 1 is judged by the S&DSI and pass 2 by the LSI. An exceeded LSI is marked in either pass
// but makes only pass 2 saturated, while an exceeded S&DSI in pass 2 is not even marked. Mg(OH)2
// is stored as 150 for a ratio of 1.5 with pH adjustment, and as 0 without it.
TEST(StreamWriter, SaturationFlagsDependOnThePass)
{
    struct Case
    {
        const char* what;
        const char* index;
        int pass;
        bool adjustPh;
        bool saturated;
        int sdsiFlag, lsiFlag;
        double mgoh2;
        int mgoh2Flag;
    };
    const Case cases[] = {
        {"S&DSI in pass 1", "sdsi", 1, false, true, 1, 0, 0.0, 0},
        {"S&DSI in pass 2", "sdsi", 2, false, false, 0, 0, 0.0, 0},
        {"LSI alone in pass 1", "lsi", 1, false, false, 0, 1, 0.0, 0},
        {"LSI alone in pass 2", "lsi", 2, false, true, 0, 1, 0.0, 0},
        {"Mg(OH)2 with pH adjustment", "none", 1, true, true, 0, 0, 150.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        // Has to be set before the stream is saved, since the writer reads it to decide about
        // Mg(OH)2.
        project->Detail("pass/adjust.ph", c.pass).SetValue(c.adjustPh);
        // Not const: the writer also reports the verdict back in the liquid's flag.
        Liquid liquid = SaturatedIn(c.index);
        SaveLiquidToStream(*project, liquid, c.pass, -1, -1, 3);
        EXPECT_EQ(liquid.flag, c.saturated);
        EXPECT_EQ(project->Detail("stream/sdsi", c.pass, -1, -1, 3).GetRangeFlag(), c.sdsiFlag);
        EXPECT_EQ(project->Detail("stream/lsi", c.pass, -1, -1, 3).GetRangeFlag(), c.lsiFlag);
        EXPECT_DOUBLE_EQ(project->GetDouble("stream/mgoh2", c.pass, -1, -1, 3), c.mgoh2);
        EXPECT_EQ(project->Detail("stream/mgoh2", c.pass, -1, -1, 3).GetRangeFlag(), c.mgoh2Flag);
        // The permeate indices never count as exceeded.
        EXPECT_DOUBLE_EQ(project->GetDouble("stream/lsi.perm", c.pass, -1, -1, 3), 0.8);
        EXPECT_EQ(project->Detail("stream/lsi.perm", c.pass, -1, -1, 3).GetRangeFlag(), 0);
        EXPECT_EQ(project->Detail("stream/ccpp.perm", c.pass, -1, -1, 3).GetRangeFlag(), 0);
        EXPECT_DOUBLE_EQ(project->GetDouble("stream/flow", c.pass, -1, -1, 3), 10.0);
    }
}

// A count of zero is read as one, so the diagrams have a pass and a stage to draw. The vectors
// follow the corrected counts, and their index 0 stands for stage 1, whose pressure of 50 must
// arrive there.
TEST(DiagramSetUp, EmptyCountsGiveOnePassAndOneStage)
{
    auto project = rotest::NewProject();
    project->Detail("arrangement/pass.count").SetValue(0L);
    project->Detail("pass/stage.count", 1).SetValue(0L);
    project->Detail("stage/pressure.perm", 1, 1).SetValue(50.0);

    const ROOverviewInitConfig overview = MakeROOverviewInitConfig(*project);
    EXPECT_EQ(overview.passCount, 1);
    EXPECT_EQ(overview.phAdjust.size(), 1u);
    EXPECT_EQ(overview.phChemicals.size(), 1u);
    EXPECT_FALSE(overview.pass2ConcentrateRecirculation);

    const ROPassInitConfig pass = MakeROPassInitConfig(*project, 1);
    EXPECT_EQ(pass.stageCount, 1);
    ASSERT_EQ(pass.permeatePressures.size(), 1u);
    EXPECT_DOUBLE_EQ(pass.permeatePressures[0], 50.0);
}

// A device's stage is passed on only if erd.type names that device, and 0 means none. The second
// booster also needs its own use flag. The comparison is case-sensitive: "ht" gives no
// turbocharger stage.
TEST(DiagramSetUp, OnlyTheNamedRecoveryDeviceGivesItsStages)
{
    struct Case
    {
        const char* erd;
        bool secondBooster;
        int booster, booster2, turbo;
    };
    const Case cases[] = {
        {"BP", true, 2, 3, 0}, {"BP", false, 2, 0, 0}, {"HT", true, 0, 0, 2}, {"ht", true, 0, 0, 0}, {"NO", true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.erd) + (c.secondBooster ? " with a second booster" : ""));
        auto project = rotest::NewProject();
        project->Detail("pass/erd.type", 1).SetValue(wxString(c.erd));
        // The stages of all devices are filled in every case, so a 0 in the record comes from the
        // choice of device and not from an empty detail.
        project->Detail("pass/erd.bp.stage", 1).SetValue(2L);
        project->Detail("pass/erd.bp2.use", 1).SetValue(c.secondBooster);
        project->Detail("pass/erd.bp2.stage", 1).SetValue(3L);
        project->Detail("pass/erd.ht.stage", 1).SetValue(2L);
        const ROPassInitConfig pass = MakeROPassInitConfig(*project, 1);
        EXPECT_EQ(pass.boosterStage, c.booster);
        EXPECT_EQ(pass.secondBoosterStage, c.booster2);
        EXPECT_EQ(pass.turboStage, c.turbo);
    }
}

} // namespace
