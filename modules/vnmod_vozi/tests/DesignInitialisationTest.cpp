// The design's starting values taken from the feed water, the default element type, the
// sequence's starting values, and the design messages a calculation leaves standing.

#include "VoziTestSupport.h"

#include <SamplingChecks.h>

#include <ModuleTestSupport.h>

#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <type_traits>
#include <utility>

#include <wx/mstream.h>

namespace {

// The brackish well water of the test support (about 1707 mg/l) as the analysis page leaves it,
// at the given temperature; the design page has not been opened yet.
std::unique_ptr<VOZIProject> FeedOnly(double temperature, double tds = 1707.0)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    for (long liquid : {0L, 1L}) {
        project->LiquidDetail("liquid/temp", liquid).SetValue(temperature);
        project->LiquidDetail("liquid/tds", liquid).SetValue(tds);
    }
    return project;
}

const char* const kPressures[] = {"pass/cc.avg.pressure.feed", "pass/cc.max.pressure.feed", "pass/pressure.feed"};

TEST(VoziDesignInitialisation, AColdFeedIsDesignedAtItsOwnTemperature)
{
    // Designed without touching the design page.
    auto fromFeed = FeedOnly(12.0);
    fromFeed->InitializeDesign(true);
    ASSERT_TRUE(fromFeed->IsDesignValid()) << fromFeed->GetDesignFailureReason();
    EXPECT_DOUBLE_EQ(fromFeed->GetDouble("pass/temperature", 1), 12.0);
    EXPECT_TRUE(fromFeed->GetBool("arrangement/calculated"));
    EXPECT_FALSE(fromFeed->GetBool("arrangement/recalculate"));

    // The same plant from a 25 degC analysis with 12 degC typed on the design page.
    auto typed = FeedOnly(25.0);
    typed->InitializeDesign(true);
    ASSERT_TRUE(typed->IsDesignValid()) << typed->GetDesignFailureReason();
    const double warmPressure = typed->GetDouble("pass/cc.avg.pressure.feed", 1);
    typed->SetNumber("pass/temperature", 12.0, 1);
    ASSERT_TRUE(typed->CalculatePass(1, true));
    ASSERT_TRUE(typed->IsDesignValid()) << typed->GetDesignFailureReason();

    ASSERT_EQ(fromFeed->GetLong("stage/vessel.count", 1, 0), typed->GetLong("stage/vessel.count", 1, 0));
    for (const char* name : kPressures) {
        const double expected = typed->GetDouble(name, 1);
        EXPECT_NEAR(fromFeed->GetDouble(name, 1), expected, 0.005 * expected) << name;
    }
    // Water is more viscous at 12 degC: the plant needs clearly more pressure than at 25 degC,
    // which a design left at the catalogue's 25 degC would hide.
    EXPECT_GT(fromFeed->GetDouble("pass/cc.avg.pressure.feed", 1), 1.1 * warmPressure);
}

TEST(VoziDesignInitialisation, ATypedTemperatureStaysUntilTheFeedTemperatureChanges)
{
    auto p = FeedOnly(12.0);
    p->InitializeDesign(true);
    p->SetNumber("pass/temperature", 15.0, 1);

    struct Step
    {
        const char* what;
        double feedTemperature;
        double feedPh;
        bool request;
        double temperature;
        double adjustedPh;
    };
    const Step steps[] = {
        {"page shown again, no request", 12.0, 7.6, false, 15.0, 7.6},
        {"feed pH changed", 12.0, 7.2, true, 15.0, 7.2},
        {"feed temperature changed", 10.0, 7.2, true, 10.0, 7.2},
        {"typed again, request without change", 10.0, 7.2, true, 10.0, 7.2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        p->LiquidDetail("liquid/temp", 0).SetValue(s.feedTemperature);
        p->LiquidDetail("liquid/ph", 0).SetValue(s.feedPh);
        p->Detail("arrangement/recalculate").SetValue(s.request);
        p->InitializeDesign(false);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/temperature", 1), s.temperature);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/ph.adjusted", 1), s.adjustedPh);
        EXPECT_FALSE(p->GetBool("arrangement/recalculate"));
    }
    // A temperature typed after the feed's last change stays through a request.
    p->SetNumber("pass/temperature", 18.0, 1);
    p->Detail("arrangement/recalculate").SetValue(true);
    p->InitializeDesign(false);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/temperature", 1), 18.0);
}

TEST(VoziDesignInitialisation, WaterTypeAndFlowsComeFromTheFeed)
{
    auto p = FeedOnly(20.0);
    p->Detail("pass/water.type", 1).SetValue(wxString("WT_SEA_WELL"));
    p->SetNumber("pass/flux.decline.ratio", 1.0, 1);
    p->InitializeDesign(true);
    EXPECT_EQ(p->GetText("pass/water.type", 1), "WT_BRACKISH");
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.decline.ratio", 1), VOZIProject::Setting("flux.decline.ratio", "WT_BRACKISH"));
    // 22.2 m3/h of feed at the catalogue's 90 % recovery.
    EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), 22.222, 0.001);
    EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), 20.0, 0.001);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/recovery.rate", 1), 90.0);
    EXPECT_EQ(p->GetText("pass/element.type", 1), "BW element 8-400");
    EXPECT_FALSE(p->GetBool("pass/feed.selected", 1));
    EXPECT_EQ(p->GetLong("pass/ccd.cycle.selected", 1), p->GetLong("pass/ccd.cycle.count.rounded", 1));

    // A recalculation request with the water type unchanged keeps the ageing values.
    p->SetNumber("pass/flux.decline.ratio", 4.0, 1);
    p->Detail("arrangement/recalculate").SetValue(true);
    p->InitializeDesign(false);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.decline.ratio", 1), 4.0);
}

// The project hands out its design calculation to readers and to those that may change it.
static_assert(std::is_same_v<decltype(std::declval<VOZIProject&>().GetDesign()), VOZIDesign*>);
static_assert(std::is_same_v<decltype(std::declval<const VOZIProject&>().GetDesign()), const VOZIDesign*>);

TEST(VoziDesignInitialisation, APageShownAgainBuildsADesignThatIsNotRunYet)
{
    auto p = FeedOnly(20.0);
    EXPECT_EQ(p->GetDesign(), nullptr) << "no design object before a design calculation";
    p->InitializeDesign(true);
    ASSERT_TRUE(p->IsDesignRun());
    const long cycles = p->GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GE(cycles, 2);
    ASSERT_NE(p->GetCycleConcentrate(1), nullptr);
    EXPECT_EQ(p->GetCycleConcentrate(0), nullptr);
    EXPECT_EQ(p->GetCycleConcentrate(static_cast<int>(cycles) + 1), nullptr);
    const double pressure = p->GetDouble("pass/cc.avg.pressure.feed", 1);

    // Shown again without a request: nothing is recalculated, the stored results stand and no
    // cycle liquid comes from the design that has not been run.
    p->InitializeDesign(false);
    EXPECT_FALSE(p->IsDesignRun());
    EXPECT_FALSE(p->IsDesignValid());
    EXPECT_NE(p->GetDesign(), nullptr);
    EXPECT_EQ(p->GetCycleConcentrate(1), nullptr);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/cc.avg.pressure.feed", 1), pressure);
    EXPECT_TRUE(p->GetBool("arrangement/calculated"));
    // The stored product is still handed on.
    p->SetStatus(3);
    EXPECT_GT(p->GetProductWater().GetDetails().TryGetDetail("liquid/tds")->GetDoubleValue(), 0.0);
}

TEST(VoziDesignInitialisation, DefaultElementTypeByTdsBandWaterTypeAndFlow)
{
    vozitest::OpenDatabases();
    // Catalogue bands: 500 and 5000 mg/l (low), 15000 mg/l (high).
    struct Case
    {
        const char* water;
        double tds;
        bool lowFlow;
        const char* expected;
    };
    const Case cases[] = {
        {"WT_BRACKISH", 400.0, false, "LE element 8-400"},   {"WT_BRACKISH", 500.0, false, "LE element 8-400"},
        {"WT_BRACKISH", 500.0, true, "LE element 4-85"},     {"WT_BRACKISH", 1500.0, false, "BW element 8-400"},
        {"WT_BRACKISH", 5000.0, true, "BW element 4-85"},    {"WT_SURFACE_MEDIA", 8000.0, false, "FR element 8-400"},
        {"WT_SURFACE_MEDIA", 8000.0, true, "BW element 4-85"}, {"WT_POTABLE", 8000.0, false, "LE element 8-400"},
        {"WT_BRACKISH", 15000.0, false, "SW element 8-400"}, {"WT_PERMEATE", 20000.0, true, "SW element 4-80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VOZIProject::GetDefaultMembraneType(c.water, c.tds, c.lowFlow), c.expected)
            << c.water << " " << c.tds << " " << c.lowFlow;
}

TEST(VoziDesignInitialisation, SequenceStartingValuesFollowTheFeedTds)
{
    struct Case
    {
        double tds;
        double cc, pf, increase;
    };
    // Feed TDS limit 10000 mg/l: at the limit the standard values, above it those of a
    // high-salinity feed.
    const Case cases[] = {{1707.0, 35.0, 20.0, 10.0}, {10000.0, 35.0, 20.0, 10.0}, {10000.5, 25.0, 15.0, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tds);
        auto p = FeedOnly(20.0, c.tds);
        p->SetNumber("pass/ccd.recovery.cc", 40.0, 1);
        p->InitializeClosedCircuitParameters(1);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/ccd.recovery.cc.init", 1), c.cc);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/ccd.recovery.cc", 1), c.cc);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/ccd.recovery.pf", 1), c.pf);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/ccd.flow.increase.pf", 1), c.increase);
    }
    // The element count of a high-salinity feed on the stage positions the array leaves alone.
    auto high = FeedOnly(20.0, 12000.0);
    high->InitializeDesign(true);
    EXPECT_EQ(high->GetLong("stage/element.count", 1, 3), 5);
    EXPECT_DOUBLE_EQ(high->GetDouble("pass/ccd.recovery.cc.init", 1), 25.0);
    auto standard = FeedOnly(20.0, 10000.0);
    standard->InitializeDesign(true);
    EXPECT_EQ(standard->GetLong("stage/element.count", 1, 3), 6);
}

TEST(VoziDesignInitialisation, PassOneDefaultsWithoutFlows)
{
    auto p = FeedOnly(20.0, 300.0);
    p->InitializeDesign(true);
    const double feed = p->GetDouble("pass/flow.feed", 1);
    p->SetNumber("pass/flux.perm.avg", 99.0, 1);
    p->InitializePass1(false);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.perm.avg", 1), 99.0);
    EXPECT_EQ(p->GetText("pass/element.type", 1), "LE element 8-400");
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.feed", 1), feed);
    p->InitializePass1(true);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.perm.avg", 1), VOZIProject::Setting("flux.perm.avg", "WT_BRACKISH"));
}

// A water analysis started again: every ion of the analysis in mg/l and 0, the balance
// additions and sums 0, the catalogue's temperature and pH; the spare ion slots keep what they
// hold. The module's own and the shared initialisation leave the same liquid.
TEST(VoziDesignInitialisation, ALiquidStartsAgainFromTheCatalogueInBothForms)
{
    auto own = FeedOnly(12.0);
    auto shared = FeedOnly(12.0);
    for (VOZIProject* p : {own.get(), shared.get()}) {
        p->LiquidDetail("liquid/na.plus.meql", 1).SetValue(0.7);
        p->LiquidDetail("liquid/cl.plus.mgl", 1).SetValue(21.0);
        p->LiquidDetail("liquid/x1.orig", 1).SetValue(5.0);
        p->LiquidDetail("liquid/so4.unit", 1).SetValue(wxString("meq/l"));
    }
    own->InitializeLiquid(own->GetLiquid(1));
    const VOZIProject& fixed = *shared;
    fixed.InitializeLiquid(shared->GetLiquid(1));

    const LiquidData& liquid = *own->GetLiquid(1);
    for (const char* ion : {"na", "ca", "mg", "k", "cl", "so4", "hco3", "co3", "sio2", "co2", "h.plus", "oh.minus"}) {
        const std::string key = std::string("liquid/") + ion;
        EXPECT_EQ(own->LiquidDetail(key + ".unit", 1).GetStringValue(), "mg/l") << ion;
        for (const char* part : {".orig", ".meql", ".mgl"})
            EXPECT_EQ(own->LiquidDetail(key + part, 1).GetDoubleValue(), 0.0) << ion << part;
    }
    for (const char* key : {"liquid/na.plus.meql", "liquid/cl.plus.mgl", "liquid/sum.c.meql", "liquid/sum.a.meql"})
        EXPECT_EQ(own->LiquidDetail(key, 1).GetDoubleValue(), 0.0) << key;
    EXPECT_EQ(own->LiquidDetail("liquid/x1.orig", 1).GetDoubleValue(), 5.0);
    EXPECT_DOUBLE_EQ(own->LiquidDetail("liquid/temp", 1).GetDoubleValue(), VOZIProject::Setting("temp.init"));
    EXPECT_DOUBLE_EQ(own->LiquidDetail("liquid/ph", 1).GetDoubleValue(), VOZIProject::Setting("ph.range"));

    const LiquidData& other = *shared->GetLiquid(1);
    ASSERT_EQ(liquid.GetDetails().Size(), other.GetDetails().Size());
    for (const auto& [key, detail] : liquid.GetDetails()) {
        const DetailData* same = other.GetDetails().TryGetDetail(key);
        ASSERT_NE(same, nullptr) << key;
        EXPECT_TRUE(detail.GetVariant() == same->GetVariant()) << key;
    }
}

// Without the module's starting temperature or pH in the catalogue, both forms still leave the
// liquid the shared initialisation leaves (the water's own catalogue defaults), and neither fails.
TEST(VoziDesignInitialisation, BothFormsAgreeWithoutTheStartingTemperatureOrPh)
{
    vozitest::OpenDatabases();
    for (const char* hidden : {"temp.init", "ph.range"}) {
        SCOPED_TRACE(hidden);
        auto own = FeedOnly(12.0);
        auto shared = FeedOnly(12.0);
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = vname || '.hidden' WHERE mtype = 'VOZI' AND "
                                          "vname = '" + std::string(hidden) + "'");
        std::string failure;
        try {
            own->InitializeLiquid(own->GetLiquid(1));
            const VOZIProject& fixed = *shared;
            fixed.InitializeLiquid(shared->GetLiquid(1));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = substr(vname, 1, length(vname) - 7) WHERE "
                                          "mtype = 'VOZI' AND vname LIKE '%.hidden'");
        EXPECT_EQ(failure, "");
        for (const char* key : {"liquid/temp", "liquid/temp.orig", "liquid/ph"})
            EXPECT_DOUBLE_EQ(own->LiquidDetail(key, 1).GetDoubleValue(), shared->LiquidDetail(key, 1).GetDoubleValue())
                << key;
        EXPECT_GT(own->LiquidDetail("liquid/ph", 1).GetDoubleValue(), 0.0);
    }
}

// A new design reads the catalogue step by step and a missing row stops it where it is read, with
// the row's name, after what the steps before have written: the low-flow flag comes before the
// flux and ageing values, the default element type after them.
TEST(VoziDesignInitialisation, AMissingCatalogueRowStopsANewDesignWhereItIsRead)
{
    struct Case
    {
        const char* hidden; // the rows taken out of the catalogue, as a condition on their names
        const char* named;  // what the failure names
        bool fluxAndAgeWritten;
    };
    const Case cases[] = {
        {"vname = 'flow.perm.low'", "\"flow.perm.low\"", false},
        {"vname LIKE 'model.%'", "\"model.", true},
        {"vname LIKE 'model.%' OR vname = 'flux.perm.avg'", "\"flux.perm.avg\"", false},
    };
    vozitest::OpenDatabases();
    const double flux = VOZIProject::Setting("flux.perm.avg", "WT_BRACKISH");
    const double age = VOZIProject::Setting("membrane.age.init");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        auto p = FeedOnly(20.0);
        p->SetNumber("pass/flux.perm.avg", flux + 1.0, 1);
        p->SetNumber("pass/membrane.age", age + 1.0, 1);
        p->Detail("pass/element.type", 1).SetValue(wxString("kept"));
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = vname || '.hidden' WHERE mtype = 'VOZI' AND (" +
                                          std::string(c.hidden) + ")");
        std::string reason;
        try {
            p->InitializeDesign(true);
        } catch (const std::exception& e) {
            reason = e.what();
        }
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = substr(vname, 1, length(vname) - 7) WHERE "
                                          "mtype = 'VOZI' AND vname LIKE '%.hidden'");
        EXPECT_NE(reason.find(c.named), std::string::npos) << reason;
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.perm.avg", 1), c.fluxAndAgeWritten ? flux : flux + 1.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/membrane.age", 1), c.fluxAndAgeWritten ? age : age + 1.0);
        EXPECT_EQ(p->GetText("pass/element.type", 1), "kept");
    }
}

// --- Messages ------------------------------------------------------------------------------------

bool HasText(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos)
            return true;
    return false;
}

TEST(VoziDesignMessages, AFreshProjectShowsNoDesignWarning)
{
    auto p = vozitest::NewProject();
    EXPECT_TRUE(p->GetActiveMessageTexts(MSGGROUP_DESIGN).empty());
    EXPECT_TRUE(p->GetActiveMessageTexts(MSGGROUP_CC_RANGES).empty());
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL));
}

TEST(VoziDesignMessages, FeedFlowPerVesselAboveTheLimitSurvivesTheRun)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    // 20 m3/h of permeate in two vessels: far above 17 m3/h of feed per vessel.
    p->SetNumber("stage/vessel.count", 2, 1, 0);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_GT(p->GetDouble("pass/ccd.flow.feed.cc.pv", 1), 17.0);
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    ASSERT_TRUE(p->CalculatePass(1, true));

    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_TRUE(HasText(p->GetActiveMessageTexts(MSGGROUP_DESIGN), "Feed flow rate per pressure vessel exceeds"));
    // Message 5 is bit 5 of the stored flags the report prints from.
    EXPECT_NE(p->GetLong("project/msg.flags.1") & (1L << 5), 0);

    // A stored run (as the run comparison keeps it) still carries it.
    wxMemoryOutputStream run;
    p->SaveDesignToMemory(run);
    auto other = vozitest::NewProject();
    ASSERT_TRUE(other->LoadDesignFromMemory(run));
    EXPECT_TRUE(other->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));

    // Within the limits again: the next run clears it.
    p->SetNumber("stage/vessel.count", 4, 1, 0);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->CalculatePass(1, true));
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    for (int slot = 0; slot <= 3; ++slot)
        EXPECT_EQ(p->Detail("stage/flow.feed", 1, slot).GetRangeFlag(), 0) << slot;
}

// The flow limits per vessel belong to an element type: without one the sequence is still formed,
// and the two warnings keep whatever state they had.
TEST(VoziDesignMessages, WithoutAnElementTypeTheFlowChecksKeepTheirState)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    p->SetNumber("stage/vessel.count", 2, 1, 0);
    const wxString type = wxString::FromUTF8(p->GetText("stage/element.type", 1, 0));
    ASSERT_FALSE(type.empty());

    p->Detail("stage/element.type", 1, 0).SetValue(wxString());
    p->CalculateClosedCircuitParameters(1);
    ASSERT_GT(p->GetDouble("pass/ccd.flow.feed.cc.pv", 1), 17.0);
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL));

    p->Detail("stage/element.type", 1, 0).SetValue(type);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    p->SetMessage(true, MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL);

    // Back within the limits but without a type: nothing is checked, so nothing is cleared.
    p->SetNumber("stage/vessel.count", 4, 1, 0);
    p->Detail("stage/element.type", 1, 0).SetValue(wxString());
    p->CalculateClosedCircuitParameters(1);
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL));
}

TEST(VoziPumpPressure, TheEnteredReserveCountsOnceThePumpPagesAreReached)
{
    // Catalogue reserve 100 kPa; the user has entered 300 kPa.
    struct Case
    {
        long highStatus;
        double reserve;
    };
    const Case cases[] = {{1, 100.0}, {2, 100.0}, {3, 300.0}, {4, 300.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highStatus);
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        p->CalculateClosedCircuitParameters(1);
        ASSERT_TRUE(p->CalculatePass(1, true)); // pump defaults in place
        p->SetNumber("pass/hpp.pressure.additional", 300.0, 1);
        p->ResetStatus(c.highStatus);

        // The design run alone: reserve over the closed-circuit average feed pressure.
        p->CalculateDesign();
        ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.discharge", 1),
                         p->GetDouble("pass/cc.avg.pressure.feed", 1) + c.reserve);

        // With the pump operating points: over the closed-circuit and the flush pressure.
        ASSERT_TRUE(p->CalculatePass(1, true));
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.discharge", 1),
                         p->GetDouble("pass/cc.avg.pressure.feed", 1) + c.reserve);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.discharge.pf", 1),
                         p->GetDouble("stage/pressure.feed", 1, 0) + c.reserve);
        // The entered value itself is kept for when the pump pages are reached.
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.additional", 1), 300.0);
    }
}

// A pump efficiency of 0 or below means the pass has no pump data: every pump default comes in,
// the three drives switched off; any positive efficiency is the user's and only the operating
// points follow the closed-circuit results.
TEST(VoziPumpDefaults, MissingPumpDataTakeTheDefaultsAndTheOperatingPointsFollowTheCycle)
{
    struct Case
    {
        double efficiency;
        bool defaults;
    };
    const Case cases[] = {{0.0, true}, {-5.0, true}, {0.5, false}, {80.0, false}};
    const char* const drives[] = {"pass/hpp.vfd.use", "pass/erd.bp.vfd.use", "pass/erd.bp2.vfd.use"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.efficiency);
        auto p = vozitest::NewProject();
        p->SetNumber("pass/hpp.efficiency.pump", c.efficiency, 1);
        p->SetNumber("pass/hpp.pressure.additional", 333.0, 1);
        p->SetNumber("pass/erd.bp2.efficiency.motor", 11.0, 1);
        for (const char* drive : drives)
            p->Detail(drive, 1).SetValue(true);
        p->SetNumber("pass/ccd.flow.perm.cc", 10.0, 1);
        p->SetNumber("pass/ccd.flow.increase.pf", 20.0, 1);
        p->SetNumber("pass/cc.avg.pressure.feed", 900.0, 1);
        p->SetNumber("pass/cc.avg.pressure.conc", 700.0, 1);
        p->SetNumber("pass/ccd.recirculation.flow", 40.0, 1);
        p->SetNumber("stage/pressure.feed", 800.0, 1, 0);
        p->SetNumber("pass/erd.ib.pressure.feed", 55.0, 1);
        // The pump pages reached: the pass's own reserve counts.
        p->ResetStatus(3);
        p->UpdatePowerParameters(1);

        const double reserve = c.defaults ? VOZIProject::Setting("pump.pressure.additional.init") : 333.0;
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.efficiency.pump", 1),
                         c.defaults ? VOZIProject::Setting("efficiency.pump.init") : c.efficiency);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/erd.bp2.efficiency.motor", 1),
                         c.defaults ? VOZIProject::Setting("efficiency.motor.init") : 11.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/erd.ib.pressure.feed", 1),
                         c.defaults ? VOZIProject::Setting("pump.pressure.suction.init") : 55.0);
        for (const char* drive : drives)
            EXPECT_EQ(p->GetBool(drive, 1), !c.defaults) << drive;

        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.flow.pump", 1), 10.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.flow.pump.pf", 1), 12.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.feed", 1), 900.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.feed.pf", 1), 800.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/erd.bp.flow.pump", 1), 40.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/erd.bp.pressure", 1), 200.0);
        // With the defaults the reserve is the catalogue's: the discharge pressures use it.
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.discharge", 1), 900.0 + reserve);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/hpp.pressure.discharge.pf", 1), 800.0 + reserve);
    }
}

TEST(VoziDesignMessages, StageLimitsOfTheRunRaiseTheirMessagesAndMarks)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->CalculatePass(1, true));
    // A stage record beyond its limits written as the run's own.
    ROStageResult stage;
    stage.feedFlowHigh = true;
    stage.concentrateFlowLow = true;
    stage.pressureHigh = true;
    stage.feedFlowPerVessel = 20.0;
    VOZIDesignResult result;
    result.pass.fluxAvg = 30.0;
    result.pass.fluxLeadMax = 29.0;
    result.stages = {ROStageResult{}, stage};
    result.cycles.resize(1);
    p->ResetMessageGroup(MSGGROUP_DESIGN);
    p->SaveDesignResults(result);
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL));
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FEED_PRESSURE));
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_MAX_FLUX));
    EXPECT_EQ(p->Detail("stage/flow.feed", 1, 1).GetRangeFlag(), 1);
    EXPECT_EQ(p->Detail("stage/flow.conc", 1, 1).GetRangeFlag(), -1);
    EXPECT_EQ(p->Detail("stage/pressure.feed", 1, 1).GetRangeFlag(), 1);
    EXPECT_EQ(p->Detail("pass/flux.perm.avg", 1).GetRangeFlag(), 1);
    EXPECT_DOUBLE_EQ(p->GetDouble("stage/flow.feed", 1, 1), 20.0);

    // An average flux equal to the maximum is no excess; a stage record within its limits leaves
    // the marks of the earlier write as they are (the design run clears them, not the writer).
    result.stages = {ROStageResult{}, ROStageResult{}};
    result.pass.fluxAvg = 29.0;
    p->ResetMessageGroup(MSGGROUP_DESIGN);
    p->SaveDesignResults(result);
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_MAX_FLUX));
    EXPECT_EQ(p->Detail("pass/flux.perm.avg", 1).GetRangeFlag(), 0);
    EXPECT_EQ(p->Detail("stage/flow.feed", 1, 1).GetRangeFlag(), 1);
    EXPECT_EQ(p->Detail("stage/flow.conc", 1, 1).GetRangeFlag(), -1);
    EXPECT_EQ(p->Detail("stage/pressure.feed", 1, 1).GetRangeFlag(), 1);
}

TEST(VoziDesignMessages, EachStageSlotKeepsItsOwnStreams)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->CalculatePass(1, true));
    ASSERT_TRUE(p->IsDesignValid());
    const VOZIPass& pass = p->GetDesign()->GetResults();
    for (int slot = 0; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        const VOZIStageState& s = pass.GetStage(slot);
        EXPECT_NEAR(p->GetDouble("stream/tds", 1, slot, -1, 2), s.feed.tds, 1e-9);
        EXPECT_NEAR(p->GetDouble("stream/tds", 1, slot, -1, 3), s.concentrate.tds, 1e-9);
        EXPECT_NEAR(p->GetDouble("stream/flow", 1, slot, -1, 4), s.permeate.flowRate, 1e-9);
        // The flush (slot 0) shows the start-up concentrate; every other slot concentrates its feed.
        if (slot > 0)
        {
            EXPECT_GT(p->GetDouble("stream/tds", 1, slot, -1, 3), p->GetDouble("stream/tds", 1, slot, -1, 2));
        }
    }
}

TEST(VoziDesignMessages, CycleElementsAreMarkedAgainstTheLeadFluxAndBetaLimits)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    // Three vessels: the lead elements run above the brackish lead flux of 30 l/(m2 h).
    p->SetNumber("stage/vessel.count", 3, 1, 0);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->CalculatePass(1, true));
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    const long cycles = p->GetLong("pass/ccd.cycle.count.rounded", 1);
    const long elements = p->GetLong("stage/element.count", 1, 0);
    int fluxMarks = 0, betaMarks = 0;
    for (int c = 1; c <= cycles; ++c)
        for (int e = 1; e <= elements; ++e) {
            const double flux = p->GetDouble("elemcycle/flux.perm", 1, 100 + c, e);
            const double beta = p->GetDouble("elemcycle/beta", 1, 100 + c, e);
            EXPECT_EQ(p->Detail("elemcycle/flux.perm", 1, 100 + c, e).GetRangeFlag(), flux > 30.0 ? 1 : 0) << c << "/" << e;
            EXPECT_EQ(p->Detail("elemcycle/beta", 1, 100 + c, e).GetRangeFlag(), beta > 1.2 ? 1 : 0) << c << "/" << e;
            fluxMarks += flux > 30.0;
            betaMarks += beta > 1.2;
        }
    ASSERT_GT(fluxMarks, 0);
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_LEAD_ELEMENT_FLUX));
    EXPECT_EQ(p->IsMessageActive(MSG_DESIGN_BETA), betaMarks > 0 || p->GetDouble("element/beta", 1, 1, 1) > 1.2);
}

// The array's elements are marked against the limits their own records carry, strictly: a limit
// of 0 marks every element that polarises or yields permeate, a limit equal to the element's value
// marks nothing.
TEST(VoziDesignMessages, ArrayElementsAreMarkedAgainstTheLimitsOfTheirRecords)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    p->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(p->CalculatePass(1, true));
    ASSERT_TRUE(p->IsDesignValid()) << p->GetDesignFailureReason();
    struct Case
    {
        const char* what;
        bool zero;                      // every limit 0
        double betaOffset, fluxOffset; // otherwise: the element's own value plus these
    };
    const Case cases[] = {{"limits of 0", true, 0.0, 0.0}, {"limits at the values", false, 0.0, 0.0},
                          {"limits above the values", false, 0.5, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VOZIDesignResult r = p->GetDesign()->GetResult();
        ASSERT_FALSE(r.elements.empty());
        for (ROElementResult& e : r.elements) {
            e.betaMax = c.zero ? 0.0 : e.beta + c.betaOffset;
            e.fluxMax = c.zero ? 0.0 : e.flux + c.fluxOffset;
        }
        p->ResetMessages(1);
        p->SaveDesignResults(r);
        // Each position shows the last record written to it.
        std::map<int, const ROElementResult*> shown;
        for (const ROElementResult& e : r.elements)
            shown[e.element] = &e;
        int betaMarks = 0, fluxMarks = 0;
        for (const auto& [pos, e] : shown) {
            SCOPED_TRACE(pos);
            const int beta = c.zero && e->beta > 0.0 ? 1 : 0;
            const int flux = c.zero && e->flux > 0.0 ? 1 : 0;
            EXPECT_EQ(p->Detail("element/beta", 1, 1, pos).GetRangeFlag(), beta);
            EXPECT_EQ(p->Detail("element/flux.perm", 1, 1, pos).GetRangeFlag(), flux);
            betaMarks += beta;
            fluxMarks += flux;
        }
        if (c.zero) {
            ASSERT_GT(betaMarks, 0);
            ASSERT_GT(fluxMarks, 0);
            EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_BETA));
            EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_LEAD_ELEMENT_FLUX));
        }
    }
}

TEST(VoziDesignMessages, FailuresNameTheirCause)
{
    struct Case
    {
        const char* what;
        bool failed, infeasible, notConverged, reserved;
        std::vector<VOZIMessages> expected;
    };
    const Case cases[] = {
        {"recovery out of reach", true, false, true, false, {MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_RECOVERY}},
        {"osmotic pressure", true, true, false, false,
         {MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_OSMOTIC_PRESSURE}},
        {"step limit", true, false, false, true, {MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_ITERATIONS}},
        {"flags without failure", false, true, true, true, {}},
    };
    const VOZIMessages all[] = {MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_OSMOTIC_PRESSURE,
                                MSG_DESIGN_FAILED_RECOVERY, MSG_DESIGN_FAILED_ITERATIONS};
    auto p = vozitest::NewProject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VOZIDesignResult r;
        r.failed = c.failed;
        r.pass.failed = c.failed;
        r.pass.failedInfeasible = c.infeasible;
        r.pass.failedNotConverged = c.notConverged;
        r.pass.failedReserved = c.reserved;
        p->ResetMessageGroup(MSGGROUP_DESIGN);
        p->SaveDesignResults(r);
        for (VOZIMessages id : all) {
            const bool expected = std::find(c.expected.begin(), c.expected.end(), id) != c.expected.end();
            EXPECT_EQ(p->IsMessageActive(id), expected) << id;
        }
    }
}

TEST(VoziDesignMessages, AnUnreachableRecoveryIsReportedAsSuch)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    // A sea water of about 34 g/l at the brackish plant's 90 % recovery: no feed pressure the
    // elements could take reaches it.
    for (long liquid : {0L, 1L})
        for (const char* ion : {"na", "cl", "mg", "so4", "ca", "k"}) {
            DetailData& meql = p->LiquidDetail(wxString("liquid/") + ion + ".meql", liquid);
            meql.SetValue(meql.GetDoubleValue() * 20.0);
            DetailData& mgl = p->LiquidDetail(wxString("liquid/") + ion + ".mgl", liquid);
            mgl.SetValue(mgl.GetDoubleValue() * 20.0);
        }
    p->CalculateClosedCircuitParameters(1);
    p->CalculatePass(1, true);
    ASSERT_FALSE(p->IsDesignValid());
    EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_FAILED_RECOVERY)) << p->GetDesignFailureReason();
    EXPECT_FALSE(p->IsMessageActive(MSG_DESIGN_FAILED_ITERATIONS));
    EXPECT_TRUE(HasText(p->GetActiveMessageTexts(MSGGROUP_DESIGN), "Requested recovery could not be achieved"));
}

TEST(VoziAnalysisMessages, EachLimitIsStrictAndSwitchesBackOff)
{
    auto p = vozitest::NewProject();
    // Catalogue limits: SDI 5, TOC 3 mg/l, turbidity 1 NTU, free chlorine 0.1 mg/l, Al, Mn and
    // Fe 0.05 mg/l, feed TDS 10000 mg/l.
    struct Case
    {
        const char* detail;
        double limit;
        std::vector<VOZIMessages> ids;
    };
    const Case cases[] = {
        {"liquid/sdi", 5.0, {MSG_ANALYSIS_SDI}},
        {"liquid/toc", 3.0, {MSG_ANALYSIS_TOC}},
        {"liquid/turbidity", 1.0, {MSG_ANALYSIS_TURBIDITY}},
        {"liquid/cl.free", 0.1, {MSG_ANALYSIS_FREE_CHLORINE}},
        {"liquid/al.mgl", 0.05, {MSG_ANALYSIS_ALUMINIUM}},
        {"liquid/mn.mgl", 0.05, {MSG_ANALYSIS_MANGANESE}},
        {"liquid/fe2.mgl", 0.05, {MSG_ANALYSIS_IRON}},
        {"liquid/tds", 10000.0, {MSG_NOTICE_HIGH_TDS_TITLE, MSG_NOTICE_HIGH_TDS, MSG_NOTICE_HIGH_TDS_CONTACT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        for (const auto& [value, on] : {std::pair{c.limit, false}, {c.limit * 1.02, true}, {0.0, false}}) {
            p->LiquidDetail(c.detail, 1).SetValue(value);
            p->SetMessagesAnalysis(1);
            for (VOZIMessages id : c.ids)
                EXPECT_EQ(p->IsMessageActive(id), on) << value << " message " << id;
        }
    }
}

TEST(VoziAnalysisMessages, IonBalanceNeedsASodiumOrChlorideAddition)
{
    auto p = vozitest::NewProject();
    // Tolerance 2 %: 10 against 9 meq/l differ by 1/19, about 5.3 %.
    struct Case
    {
        double cations, anions, naPlus, clPlus;
        bool on;
    };
    const Case cases[] = {{10.0, 9.0, 0.0, 0.0, false}, {10.0, 9.0, 0.5, 0.0, true}, {10.0, 9.0, 0.0, 0.5, true},
                          {10.0, 9.9, 0.5, 0.0, false}, {0.0, 0.0, 0.5, 0.5, false}};
    for (const Case& c : cases) {
        p->LiquidDetail("liquid/sum.c.meql", 0).SetValue(c.cations);
        p->LiquidDetail("liquid/sum.a.meql", 0).SetValue(c.anions);
        p->LiquidDetail("liquid/na.plus.meql", 0).SetValue(c.naPlus);
        p->LiquidDetail("liquid/cl.plus.meql", 0).SetValue(c.clPlus);
        p->SetMessagesAnalysis(0);
        EXPECT_EQ(p->IsMessageActive(MSG_ANALYSIS_BALANCED), c.on)
            << c.cations << "/" << c.anions << " +" << c.naPlus << "/" << c.clPlus;
    }
    // A design reset leaves the analysis messages alone; a full reset clears group 0 only.
    p->LiquidDetail("liquid/sdi", 0).SetValue(6.0);
    p->SetMessagesAnalysis(0);
    p->LiquidDetail("liquid/na.plus.meql", 0).SetValue(0.5);
    p->LiquidDetail("liquid/sum.c.meql", 0).SetValue(10.0);
    p->LiquidDetail("liquid/sum.a.meql", 0).SetValue(9.0);
    p->SetMessagesAnalysis(0);
    p->ResetMessages(1);
    EXPECT_TRUE(p->IsMessageActive(MSG_ANALYSIS_SDI));
    p->ResetMessages(0);
    EXPECT_FALSE(p->IsMessageActive(MSG_ANALYSIS_SDI));
    EXPECT_TRUE(p->IsMessageActive(MSG_ANALYSIS_BALANCED));
}

// --- Waters handed on ------------------------------------------------------------------------------

double Value(const LiquidData& data, const char* name)
{
    const DetailData* d = data.GetDetails().TryGetDetail(name);
    return d ? d->GetDoubleValue() : std::nan("");
}

TEST(VoziOutletWaters, NothingIsHandedOnBeforeTheDesignIsCalculated)
{
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    p->SetStatus(3);
    EXPECT_THROW(p->GetProductWater(), std::runtime_error);
    EXPECT_THROW(p->GetWasteWater(), std::runtime_error);
}

TEST(VoziOutletWaters, TheBrineCarriesTheSaltOfTheBalance)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->LiquidDetail("liquid/country", 0).SetValue(wxString("DE"));
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsDesignValid());
    step->SetStatus(3);

    const LiquidData brine = step->GetWasteWater();
    const double qf = step->GetDouble("pass/flow.feed", 1);
    const double qp = step->GetDouble("pass/flow.perm", 1);
    const double qc = qf - qp;
    EXPECT_NEAR(step->GetWasteWaterFlow(), qc, 1e-9);
    // 460 mg/l sodium and 560 mg/l chloride at 90 % recovery: about ten times in the brine.
    for (const auto& [ion, feedMgl] : {std::pair{"na", 460.0}, {"cl", 560.0}}) {
        SCOPED_TRACE(ion);
        const std::string key = std::string("liquid/") + ion + ".mgl";
        const double permeate = step->GetDouble(wxString("stream/") + ion + ".mgl", 1, -1, -1, 4);
        const double expected = (qf * feedMgl - qp * permeate) / qc;
        EXPECT_NEAR(Value(brine, key.c_str()), expected, 0.01 * expected);
        EXPECT_GT(Value(brine, key.c_str()), 9.0 * feedMgl);
        EXPECT_LT(Value(brine, key.c_str()), 10.0 * feedMgl);
    }
    EXPECT_EQ(brine.GetDetails().TryGetDetail("liquid/water.type")->GetStdStringValue(), "WT_BRACKISH");
    EXPECT_EQ(brine.GetDetails().TryGetDetail("liquid/country")->GetStdStringValue(), "DE");

    const LiquidData product = step->GetProductWater();
    EXPECT_EQ(product.GetDetails().TryGetDetail("liquid/water.type")->GetStdStringValue(), "WT_PERMEATE");
    EXPECT_NEAR(Value(product, "liquid/na.mgl"), step->GetDouble("stream/na.mgl", 1, -1, -1, 5), 1e-6);

    // The next step receives that brine as its feed.
    auto next = vozitest::NewProject();
    next->SetInputWaterAnalysis(brine);
    next->SetInputWaterFlow(step->GetWasteWaterFlow());
    const double handed = Value(brine, "liquid/na.mgl");
    EXPECT_NEAR(Value(*next->GetProjectData()->GetLiquid(1), "liquid/na.mgl"), handed, 0.01 * handed);
}

// Before the post-treatment the product is the design's own; from the post-treatment on it is
// the treated water, handed on without pH balancing. The brine is typed as the first feed.
TEST(VoziOutletWaters, TheProductFollowsTheStatusAndTheBrineTheFirstFeed)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsDesignValid());
    const double designed = step->GetDouble("stream/na.mgl", 1, -1, -1, 5);
    const double treated = designed + 17.0;
    step->LiquidDetail("liquid/na.mgl", 20).SetValue(treated);
    step->LiquidDetail("liquid/water.type", 1).SetValue(wxString("WT_SEA_WELL"));
    struct Case
    {
        long status;
        double sodium;
        bool balancedAfter;
    };
    const Case cases[] = {{3, designed, true}, {4, treated, false}, {5, treated, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        step->LiquidDetail("liquid/balance.ph", 20).SetValue(true);
        step->SetStatus(c.status);
        const LiquidData product = step->GetProductWater();
        EXPECT_NEAR(Value(product, "liquid/na.mgl"), c.sodium, 1e-6);
        EXPECT_EQ(step->LiquidDetail("liquid/balance.ph", 20).GetBoolValue(), c.balancedAfter);
        if (c.status == 3) {
            EXPECT_EQ(product.GetDetails().TryGetDetail("liquid/water.type")->GetStdStringValue(), "WT_PERMEATE");
            EXPECT_FALSE(product.GetDetails().TryGetDetail("liquid/balance.ph")->GetBoolValue());
        }
        EXPECT_EQ(step->GetWasteWater().GetDetails().TryGetDetail("liquid/water.type")->GetStdStringValue(),
                  "WT_SEA_WELL");
    }
    EXPECT_EQ(step->GetPassCount(), 1);
    EXPECT_DOUBLE_EQ(step->GetProductWaterFlow(), step->GetDouble("pass/flow.perm.final", 1));
    EXPECT_DOUBLE_EQ(step->GetWasteWaterFlow(), step->GetDouble("pass/flow.conc.final", 1));
}

// Every water handed on (the design's product, the treated product, the brine) is the plant's
// calculated water: the next step takes it as it is, without balancing it again. The project's
// own treated water keeps its balancing.
TEST(VoziOutletWaters, HandedOnWatersAreNotBalancedAgain)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsDesignValid());
    step->LiquidDetail("liquid/balance.auto", 20).SetValue(true);
    struct Case {
        const char* water;
        long status;
        bool product;
    };
    const Case cases[] = {{"permeate", 3, true}, {"treated product", 4, true}, {"brine", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        step->SetStatus(c.status);
        const LiquidData handed = c.product ? step->GetProductWater() : step->GetWasteWater();
        for (const char* flag : {"liquid/balance.auto", "liquid/balance.ph"}) {
            const DetailData* d = handed.GetDetails().TryGetDetail(flag);
            ASSERT_NE(d, nullptr) << flag;
            EXPECT_FALSE(d->GetBoolValue()) << flag;
        }
        EXPECT_TRUE(step->LiquidDetail("liquid/balance.auto", 20).GetBoolValue());
    }
}

// The design's product and the brine are handed on sampled at that moment: the date stands in
// the shared liquid details every outlet water is made of, and it is a date, as the next step's
// feed page reads it.
TEST(VoziOutletWaters, TheDesignsWatersAreSampledWhenHandedOn)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsDesignValid());
    step->SetStatus(3);
    struct Case {
        const char* water;
        bool product;
    };
    const Case cases[] = {{"permeate", true}, {"brine", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        const wxDateTime before = moduletest::MomentBefore();
        const LiquidData handed = c.product ? step->GetProductWater() : step->GetWasteWater();
        const wxDateTime after = moduletest::MomentAfter();
        EXPECT_TRUE(moduletest::SampledBetween(handed.GetDetails(), before, after));
    }
}

// --- Load ----------------------------------------------------------------------------------------------

TEST(VoziLoad, ANewProjectTakesTheUsersCountryAndCurrency)
{
    vozitest::OpenDatabases();
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("NL")));
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("USD")));
    auto p = vozitest::NewProject();
    EXPECT_EQ(p->LiquidDetail("liquid/country", 1).GetStdStringValue(), "NL");
    EXPECT_EQ(p->GetText("cost/currency"), "USD");
    const double stored = ProjectDatabase::GetConversionRate("USD");
    EXPECT_DOUBLE_EQ(p->GetDouble("cost/currency.rate"), stored == 0.0 ? 1.0 : stored);
    // A currency without a rate converts 1 : 1.
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("XQX")));
    auto q = vozitest::NewProject();
    EXPECT_DOUBLE_EQ(q->GetDouble("cost/currency.rate"), 1.0);
    // Without a currency of the user's own the catalogue's currency stays.
    ProjectDatabase::SetUserParameter("/Settings/Country", std::string());
    ProjectDatabase::SetUserParameter("/Settings/Currency", std::string());
    auto plain = vozitest::NewProject();
    EXPECT_EQ(plain->GetText("cost/currency"), "EUR");
    EXPECT_EQ(plain->LiquidDetail("liquid/country", 1).GetStdStringValue(), "");
}

TEST(VoziLoad, EachNewProjectGetsItsOwnIdentifierInGroupsOfUppercaseHexDigits)
{
    const std::string first = vozitest::NewProject()->GetText("project/prj.uuid");
    const std::string second = vozitest::NewProject()->GetText("project/prj.uuid");
    EXPECT_NE(first, second);
    for (const std::string& id : {first, second}) {
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t i = 0; i < id.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23)
                EXPECT_EQ(id[i], '-') << id;
            else
                EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(id[i])) || (id[i] >= 'A' && id[i] <= 'F')) << id;
        }
    }
}

TEST(VoziLoad, AStoredProjectKeepsItsVersionsAndLosesABoosterItCannotHave)
{
    struct Case
    {
        long stages;
        const char* stored;
        const char* loaded;
    };
    const Case cases[] = {{1, "BP", "NO"}, {2, "BP", "BP"}, {1, "bp", "bp"}, {1, "NO", "NO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stages) + " " + c.stored);
        auto p = vozitest::NewProject();
        p->Detail("project/prj.no").SetValue(wxString("CC-2"));
        p->SetNumber("pass/stage.count", static_cast<double>(c.stages), 1);
        p->Detail("pass/erd.type", 1).SetValue(wxString(c.stored));
        ASSERT_TRUE(p->Save());
        const int id = p->GetProjectId();
        ASSERT_GT(id, 0);
        // A newer module and master data open it.
        VOZIProject loaded(107, 1, 9, id, false, LoggerRef());
        loaded.GetProjectData()->SetModuleType("VOZI");
        ASSERT_TRUE(loaded.Load());
        EXPECT_EQ(loaded.GetText("pass/erd.type", 1), c.loaded);
        EXPECT_EQ(loaded.GetLong("project/mversion"), 100);
        EXPECT_EQ(loaded.GetLong("project/master.version"), 1);
        EXPECT_EQ(loaded.GetText("project/prj.uuid"), p->GetText("project/prj.uuid"));
    }
}

} // namespace

// The default feed flow and the smallest permeate flow are the reverse-osmosis catalogue's
// figures: the module's own copies of those rows, changed, move nothing.
TEST(VoziDesignInitialisation, TheDefaultFeedFlowIsTheReverseOsmosisCataloguesFigure)
{
    auto p = FeedOnly(20.0);
    const std::string water = "WT_BRACKISH";
    const std::string own = " WHERE mtype = 'VOZI' AND processid = '" + water + "' AND vname = 'flow.feed.init'";
    LiquidData* feed = p->GetProjectData()->GetLiquid(0);
    ASSERT_NE(feed, nullptr);
    feed->GetDetails().GetDetail("liquid/water.type")->SetValue(wxString(water));
    feed->GetDetails().GetDetail("liquid/flow.rate")->SetValue(0.0);
    p->SetNumber("pass/flow.feed", 0.0, 1);
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = '7.5'" + own);
    p->InitializeFeedFlows(80.0, feed);
    const double feedFlow = p->GetDouble("pass/flow.feed", 1);
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vdefault = (SELECT vdefault FROM settings WHERE "
                                      "mtype = 'RO' AND processid = '" + water + "' AND vname = 'flow.feed.init')" + own);
    EXPECT_DOUBLE_EQ(feedFlow, VOZIProject::ElementSetting("flow.feed.init", "-", water));
    EXPECT_NE(feedFlow, 7.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.perm", 1), 0.8 * feedFlow);
}
