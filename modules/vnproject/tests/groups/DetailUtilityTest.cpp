/*
 * Checks how DetailUtility moves values between the details of a project and the structures a
 * calculation works with: Liquid, FeedConfig and FeedResult. The cases fill a detail list or a
 * whole project, load or save through it, then look at single details or load again. Missing
 * concentration or optional details are tolerated, whereas a missing water or a non-finite number
 * throws, and a refused save must leave the details as they were. Entered values, calculated
 * values and units live in separate details, and much of the checking is about which of them a
 * save may touch. Saving a feed result also clears the project's blend flag, so the order of saves
 * matters.
 */
#include "GroupsTestSupport.h"

#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace groupstest;

namespace
{

class DetailUtilityTest : public GroupsTest
{
protected:
    // Returned by value, so each test changes a list of its own.
    DetailList Water()
    {
        DetailList d{LoggerRef()};
        FillLiquidDetails(d);
        return d;
    }
};

TEST_F(DetailUtilityTest, TemperatureUnitIsReadFromItsTextAndSavedInCelsius)
{
    struct Case
    {
        // UTF-8 bytes. In the cases below the letter follows the degree sign in a literal of its
        // own, because a hex escape takes in all hex digits behind it, and both "f" and "C" are
        // hex digits.
        const char* unit;
        double entered;
        int32_t expectedUnit;
        double celsius;
    };
    // Upper-case "K" is Kelvin, but "k" falls back to Celsius, so 30 stays 30. Fahrenheit is
    // recognised in lower case too: (68 - 32) * 5 / 9 = 20.
    const Case cases[] = {
        {"K", 300.0, Temperature::Kelvin, 300.0 - 273.15},
        {"k", 30.0, Temperature::Celsius, 30.0},
        {"\xC2\xB0"
         "f",
         68.0, Temperature::Fahrenheit, 20.0},
        {"\xC2\xB0"
         "C",
         15.0, Temperature::Celsius, 15.0},
    };
    for (const auto& c : cases)
    {
        DetailList d = Water();
        d.GetDetail("liquid/temp.unit")->SetValue(wxString::FromUTF8(c.unit));
        // The number as typed belongs in liquid/temp.orig and is read together with the unit.
        // Saving puts the Celsius value into liquid/temp.
        SetValue(d, "liquid/temp.orig", c.entered);
        const Liquid l = DetailUtility::LoadLiquidFromDetailList(d);
        EXPECT_EQ(l.temperature.unit, c.expectedUnit) << c.unit;
        DetailUtility::SaveLiquidToDetailList(l, d);
        EXPECT_NEAR(d.GetDetail("liquid/temp")->GetDoubleValue(), c.celsius, 1e-9) << c.unit;
    }
}

TEST_F(DetailUtilityTest, ShortAnalysisTypeSetsModeAndStoresSodiumChlorideAsEntered)
{
    DetailList d = Water();
    // The filled water has no analysis type, so the detail has to be added before it can select a
    // mode.
    Add(d, "liquid/analysis.type", "string", "SHORT_TDS");
    EXPECT_EQ(DetailUtility::LoadLiquidFromDetailList(d).inputMode, Liquid::ShortTds);

    // No input mode is set on this liquid, while the list still says SHORT_TDS. The save takes the
    // mg/l values of sodium and chloride over as the entered ones and sets both units to mg/l.
    Liquid l;
    l.mgl.na.value = 39.3;
    l.mgl.cl.value = 60.7;
    DetailUtility::SaveLiquidToDetailList(l, d);
    EXPECT_EQ(d.GetDetail("liquid/na.unit")->GetStringValue(), "mg/l");
    EXPECT_EQ(d.GetDetail("liquid/cl.unit")->GetStringValue(), "mg/l");
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/na.orig")->GetDoubleValue(), 39.3);
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/cl.orig")->GetDoubleValue(), 60.7);

    // The name is matched with its case: the lower-case spelling is read as a full analysis.
    d.GetDetail("liquid/analysis.type")->SetValue(wxString("short_tds"));
    EXPECT_EQ(DetailUtility::LoadLiquidFromDetailList(d).inputMode, Liquid::Full);
    d.GetDetail("liquid/analysis.type")->SetValue(wxString("SHORT_COND"));
    EXPECT_EQ(DetailUtility::LoadLiquidFromDetailList(d).inputMode, Liquid::ShortCond);
}

TEST_F(DetailUtilityTest, LiquidRoundTripKeepsIonsScalarsAndUnsavedFurtherIons)
{
    DetailList d = Water();
    // Further ions are read from the list, so the 0.7 and 3.3 set here must still be there after
    // the save, although the liquid then holds 9.0 for x1.
    SetValue(d, "liquid/x1.meql", 0.7);
    SetValue(d, "liquid/y2.mgl", 3.3);
    Liquid l = DetailUtility::LoadLiquidFromDetailList(d);
    l.meql.ca.value = 2.5;
    l.meql.x1.value = 9.0; // further ions are never written
    l.mgl.ca.value = 50.1;
    l.ph = 7.4;
    l.flowRate = 33.0;
    l.conductivity = 480.0;
    l.sdi = 2.0;
    // Saving a flow rate also takes this mark away, as the first check after the save shows.
    d.GetDetail("liquid/flow.rate")->SetNeedsInit(true);
    DetailUtility::SaveLiquidToDetailList(l, d);

    EXPECT_FALSE(d.GetDetail("liquid/flow.rate")->NeedsInit());
    const Liquid back = DetailUtility::LoadLiquidFromDetailList(d);
    EXPECT_DOUBLE_EQ(back.meql.ca.value, 2.5);
    EXPECT_DOUBLE_EQ(back.mgl.ca.value, 50.1);
    EXPECT_DOUBLE_EQ(back.meql.x1.value, 0.7);
    EXPECT_DOUBLE_EQ(back.mgl.y2.value, 3.3);
    EXPECT_DOUBLE_EQ(back.ph, 7.4);
    EXPECT_DOUBLE_EQ(back.flowRate, 33.0);
    EXPECT_DOUBLE_EQ(back.conductivity, 480.0);
    // The sum is made from the ions of the liquid, not from the stored details: 2.5 calcium plus
    // 9.0 of x1. So x1 counts here even though its own detail keeps 0.7.
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/sum.c.meql")->GetDoubleValue(), 2.5 + 9.0);
    EXPECT_EQ(back.meql.ca.unit, "meq/l");
    EXPECT_EQ(back.mgl.ca.unit, "mg/l");
}

// A hard well water: 2 calcium, 1 magnesium, 2.5 hydrogen carbonate in meq/l. Its stored summary
// names the alkalinity in meq/l (2.5), not the hardness per alkalinity (3 / 2.5 = 1.2).
TEST_F(DetailUtilityTest, StoredSummaryHoldsTheAlkalinityInMeqPerLitre)
{
    DetailList d = Water();
    Liquid l = DetailUtility::LoadLiquidFromDetailList(d);
    l.meql.ca.value = 2.0;
    l.meql.mg.value = 1.0;
    l.meql.hco3.value = 2.5;
    l.CalculateIonGroupSums();
    l.CalculateSummaryRatios();
    DetailUtility::SaveLiquidToDetailList(l, d);
    EXPECT_DOUBLE_EQ(d.GetDetail("summary/alk")->GetDoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(d.GetDetail("summary/gh")->GetDoubleValue(), 3.0);
    // Stored as a percentage: 2.5 / 3.0 * 100 = 83.3333, hence the tolerance.
    EXPECT_NEAR(d.GetDetail("summary/kh_gh")->GetDoubleValue(), 83.3333, 1e-4);
}

TEST_F(DetailUtilityTest, OptionalValuesNeedBothDetailsAndNeverOverwriteTheMainValue)
{
    DetailList d = Water();
    Add(d, "liquid/hg", "double", "0.4");
    Add(d, "liquid/hg.enabled", "bool", "1");
    // The water already has liquid/tss, so adding the flag completes the pair. The optional value
    // is then read from the main detail, 8.0.
    Add(d, "liquid/tss.enabled", "bool", "1");
    Add(d, "liquid/h2o2", "double", "5"); // no flag detail: the pair does not count
    SetValue(d, "liquid/tss", 8.0);

    Liquid l = DetailUtility::LoadLiquidFromDetailList(d);
    EXPECT_DOUBLE_EQ(l.optionalValues[Liquid::OptHg].value, 0.4);
    EXPECT_TRUE(l.optionalValues[Liquid::OptHg].enabled);
    EXPECT_DOUBLE_EQ(l.optionalValues[Liquid::OptTss].value, 8.0);
    // The detail says 5, but without its flag the optional value stays at 0 and off.
    EXPECT_DOUBLE_EQ(l.optionalValues[Liquid::OptH2o2].value, 0.0);
    EXPECT_FALSE(l.optionalValues[Liquid::OptH2o2].enabled);

    // The main value and the optional one now disagree, 12 against 0. The shared detail must end
    // up with 12, and only the flag is taken from the optional value.
    l.tss = 12.0;
    l.optionalValues[Liquid::OptTss] = EnabledValue{0.0, false};
    l.optionalValues[Liquid::OptHg] = EnabledValue{0.9, false};
    DetailUtility::SaveLiquidToDetailList(l, d);
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/tss")->GetDoubleValue(), 12.0);
    EXPECT_FALSE(d.GetDetail("liquid/tss.enabled")->GetBoolValue());
    // Switching a value off does not keep it from being written: 0.9 is stored next to a flag that
    // is now false.
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/hg")->GetDoubleValue(), 0.9);
    EXPECT_FALSE(d.GetDetail("liquid/hg.enabled")->GetBoolValue());
    // The incomplete pair is skipped on saving as well, otherwise the 0 from the liquid would
    // replace the 5.
    EXPECT_DOUBLE_EQ(d.GetDetail("liquid/h2o2")->GetDoubleValue(), 5.0);
}

// A water without the details that may be missing (the analysis type, the water type, the
// optional values) is read and written as one that has them at their defaults; each lookup that
// misses leaves its line in the log, as every missing detail does.
TEST_F(DetailUtilityTest, OptionalDetailsMissingFromAWaterAreLogged)
{
    // Keeps the messages so that missed lookups can be counted. It is declared ahead of the list
    // and the project built on it and is therefore destroyed after them.
    struct CapturingLogger : ILogger
    {
        void Log(const std::string& message, const LogSource&) override { lines.push_back(message); }
        std::vector<std::string> lines;
    } logger;
    const auto logged = [&logger](const std::string& key) {
        // Has to match the logged message letter for letter, or the count is 0.
        const std::string line = "Detail: " + key + " doesn't exist.";
        return std::count(logger.lines.begin(), logger.lines.end(), line);
    };
    // Collects the keys whose lookup must miss: the analysis type, five values and six flags,
    // twelve in all.
    std::vector<std::string> optional = {"liquid/analysis.type"};
    for (const char* name : {"hg", "tss", "heavymetals", "h2o2", "fe2fe3", "cl.free"})
    {
        if (std::string(name) != "tss") // the water has the main TSS, only its flag is missing
            optional.push_back(std::string("liquid/") + name);
        optional.push_back(std::string("liquid/") + name + ".enabled");
    }

    DetailList d{LoggerRef(&logger)};
    FillLiquidDetails(d);
    // Drops whatever filling the list has logged, so that the counts below belong to the load
    // alone.
    logger.lines.clear();
    const Liquid l = DetailUtility::LoadLiquidFromDetailList(d);
    EXPECT_EQ(l.inputMode, Liquid::Full);
    for (const std::string& key : optional)
        EXPECT_EQ(logged(key), 1) << "load " << key;

    // Cleared again because load and save must each leave exactly one line per key; looking a key
    // up twice in one pass fails the test as well.
    logger.lines.clear();
    DetailUtility::SaveLiquidToDetailList(l, d);
    for (const std::string& key : optional)
        EXPECT_EQ(logged(key), 1) << "save " << key;
    // Saving a liquid does not ask for the water type. Reading a feed's input and saving the blend
    // do, once each, as the rest of the test shows.
    EXPECT_EQ(logged("liquid/water.type"), 0);

    // The water type of a feed and of the blend.
    auto project = std::make_unique<TestProject>(std::make_unique<ProjectData>(LoggerRef(&logger)));
    FillProjectDetails(project->GetProjectData()->GetDetails(), 2, false);
    // Water 0 is the blend, 1 and 2 are the feeds.
    for (long id = 0; id <= 2; ++id)
        FillLiquidDetails(project->GetProjectData()->InsertLiquid(id)->GetDetails());
    logger.lines.clear();
    const PerLiquidInput input = DetailUtility::GetLiquidInput(project.get(), 1);
    // A missing water type is read as an empty text.
    EXPECT_TRUE(input.waterType.empty());
    EXPECT_EQ(logged("liquid/water.type"), 1);
    logger.lines.clear();
    FeedResult result;
    result.waterType = "WELL";
    DetailUtility::SaveBlend(project.get(), result);
    EXPECT_EQ(logged("liquid/water.type"), 1);
}

TEST_F(DetailUtilityTest, NonFiniteValuesAreRefusedBeforeAnyDetailChanges)
{
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double value : bad)
    {
        DetailList d = Water();
        Liquid l;
        // A finite sodium value goes along with the bad conductivity. Its detail still being 0
        // after the throw shows that the whole liquid is checked before the first write.
        l.meql.na.value = 1.0;
        l.conductivity = value;
        EXPECT_THROW(DetailUtility::SaveLiquidToDetailList(l, d), std::invalid_argument);
        EXPECT_DOUBLE_EQ(d.GetDetail("liquid/na.meql")->GetDoubleValue(), 0.0);

        Ions ions;
        ions.so4.value = value;
        EXPECT_THROW(DetailUtility::SaveMeqlIonsToDetailList(ions, d), std::invalid_argument);
        EXPECT_THROW(DetailUtility::SaveOrigIonsToDetailList(ions, d), std::invalid_argument);
        // The same list has been through all three refused saves, so this finds a non-finite
        // number that any of them let in.
        for (const auto& [key, detail] : d)
        {
            if (detail.IsDouble())
            {
                EXPECT_TRUE(std::isfinite(detail.GetDoubleValue())) << key;
            }
        }
    }
}

TEST_F(DetailUtilityTest, MissingConcentrationDetailsReadAsZero)
{
    // Holds just two details. Reading it must give 0 for the other ions and Celsius for the
    // temperature unit, without throwing.
    DetailList sparse{LoggerRef()};
    Add(sparse, "liquid/na.meql", "double", "1.5");
    Add(sparse, "liquid/cl.meql", "double", "1.5");
    const Liquid l = DetailUtility::LoadLiquidFromDetailList(sparse);
    EXPECT_DOUBLE_EQ(l.meql.na.value, 1.5);
    EXPECT_DOUBLE_EQ(l.meql.ca.value, 0.0);
    EXPECT_EQ(l.temperature.unit, Temperature::Celsius);
    // Saving into the sparse list writes only the details it has.
    DetailUtility::SaveLiquidToDetailList(l, sparse);
    EXPECT_EQ(sparse.Size(), 2u);
}

TEST_F(DetailUtilityTest, FeedConfigWithOneFeedCopiesFeedOneIntoTheBlendInput)
{
    auto project = MakeWaterProject(1, false);
    DetailList& feed = project->GetLiquidDetails(1);
    // These values are set on feed 1 only, so finding them in the blend input below proves the
    // copy. It takes in the ions, the balance setting, the units, the needs-init mark and the
    // water type.
    SetValue(feed, "liquid/ca.meql", 3.0);
    SetValue(feed, "liquid/flow.rate", 20.0);
    feed.GetDetail("liquid/balance.auto")->SetValue(true);
    feed.GetDetail("liquid/ca.unit")->SetValue(wxString("mg/l"));
    feed.GetDetail("liquid/flow.rate")->SetNeedsInit(true);
    Add(feed, "liquid/water.type", "string", "WELL");

    const FeedConfig config = DetailUtility::LoadFeedConfig(project.get());
    ASSERT_EQ(config.feeds.size(), 1u);
    // The project is made with the blend flag off, yet with a single feed the config still asks
    // for the blend to be calculated.
    EXPECT_TRUE(config.calculateBlend);
    EXPECT_FALSE(config.takeEnteredSolids);
    EXPECT_DOUBLE_EQ(config.blendInput.liquid.meql.ca.value, 3.0);
    EXPECT_TRUE(config.blendInput.config.balanceAuto);
    EXPECT_TRUE(config.blendInput.flowRateNeedsInit);
    EXPECT_EQ(config.blendInput.waterType, "WELL");
    EXPECT_EQ(config.blendInput.units.ca, "mg/l");
    EXPECT_DOUBLE_EQ(config.initialFlowRate, 12.5);
    EXPECT_DOUBLE_EQ(config.balanceTolerance, 0.05);
    EXPECT_DOUBLE_EQ(config.khGscLimit, 40.0);
    EXPECT_DOUBLE_EQ(config.a2A1a2Limit, 60.0);
}

TEST_F(DetailUtilityTest, FeedConfigWithoutFeedsReadsOnlyTheBlend)
{
    auto project = MakeWaterProject(0, false);
    // With no feeds there is nothing to copy from, so the blend input has to come from water 0
    // itself.
    SetValue(project->GetLiquidDetails(0), "liquid/mg.meql", 1.25);
    const FeedConfig config = DetailUtility::LoadFeedConfig(project.get());
    EXPECT_TRUE(config.feeds.empty());
    EXPECT_FALSE(config.calculateBlend);
    EXPECT_DOUBLE_EQ(config.blendInput.liquid.meql.mg.value, 1.25);
    EXPECT_TRUE(config.blendInput.waterType.empty());
}

TEST_F(DetailUtilityTest, FeedConfigForAMissingWaterIsAClearError)
{
    auto project = MakeWaterProject(1, false);
    // The count now promises a second feed while the project has only waters 0 and 1, so the load
    // fails when it asks for water 2.
    project->GetProjectData()->GetDetails().GetDetail("arrangement/feed.count")->SetValue(2L);
    EXPECT_THROW(DetailUtility::LoadFeedConfig(project.get()), std::out_of_range);
}

TEST_F(DetailUtilityTest, SaveFeedWritesFractionsBlendAndSummaryAndClearsTheBlendFlag)
{
    auto project = MakeWaterProject(2, true);
    FeedResult result;
    // Index 0 is the share of the blend, and the feeds follow from 1. The list of feed liquids
    // starts at feed 1 instead, so f2 goes to water 2 together with the 40.
    result.flowFractions = {100.0, 60.0, 40.0};
    Liquid f1, f2, f3;
    f1.meql.ca.value = 1.0;
    f2.meql.ca.value = 2.0;
    f3.meql.ca.value = 3.0; // more liquids than fractions: not saved
    result.feedLiquids = {f1, f2, f3};
    // The result carries two blends. The mixed one goes to water 0, and the balanced one goes to
    // the details of the project itself, so the sodium values 1.0 and 1.5 tell them apart.
    result.blend.mgl.na.value = 23.0;
    result.blend.meql.na.value = 1.0;
    result.balancedBlend.meql.na.value = 1.5;
    result.balancedBlend.gsa = 4.0;
    result.waterType = "SEA";

    DetailUtility::SaveFeed(project.get(), result);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(1).GetDetail("liquid/flow.fraction")->GetDoubleValue(), 60.0);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(2).GetDetail("liquid/flow.fraction")->GetDoubleValue(), 40.0);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(2).GetDetail("liquid/ca.meql")->GetDoubleValue(), 2.0);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(0).GetDetail("liquid/flow.fraction")->GetDoubleValue(), 100.0);
    // The blend flag was set: the blend's entered values become its mg/l values.
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(0).GetDetail("liquid/na.orig")->GetDoubleValue(), 23.0);
    EXPECT_EQ(project->GetLiquidDetails(0).GetDetail("liquid/na.unit")->GetStringValue(), "mg/l");
    EXPECT_FALSE(project->FindDetail("arrangement/calculate.blend")->GetBoolValue());
    EXPECT_DOUBLE_EQ(project->FindDetail("liquid/na")->GetDoubleValue(), 1.5);
    // The names differ between structure and detail: gsa is stored under liquid/a3.
    EXPECT_DOUBLE_EQ(project->FindDetail("liquid/a3")->GetDoubleValue(), 4.0);

    // The flag is now off: a second blend save no longer writes the entered values.
    result.blend.mgl.na.value = 46.0;
    DetailUtility::SaveBlend(project.get(), result);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(0).GetDetail("liquid/na.orig")->GetDoubleValue(), 23.0);
    // The calculated mg/l value follows the new result; just the entered one stays at 23.
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(0).GetDetail("liquid/na.mgl")->GetDoubleValue(), 46.0);
}

// A mixed blend's temperature (that of its feeds) becomes the blend's entered temperature, in the
// unit the blend shows; a blend taken as entered keeps the temperature typed for it.
TEST_F(DetailUtilityTest, SaveFeedGivesAMixedBlendTheTemperatureOfItsFeeds)
{
    // One temperature in three units: 17 * 1.8 + 32 = 62.6 and 17 + 273.15 = 290.15.
    const struct
    {
        const char* unit;
        double entered;
    } cases[] = {{"\xC2\xB0" "C", 17.0}, {"\xC2\xB0" "F", 62.6}, {"K", 290.15}};
    for (const auto& c : cases)
        for (bool blended : {true, false})
        {
            auto project = MakeWaterProject(2, blended);
            DetailList& blend = project->GetLiquidDetails(0);
            blend.GetDetail("liquid/temp.unit")->SetValue(wxString::FromUTF8(c.unit));
            // None of the three conversions gives 99, so this number shows whether the typed value
            // was kept.
            SetValue(blend, "liquid/temp.orig", 99.0);
            FeedResult result;
            result.flowFractions = {100.0, 75.0, 25.0};
            result.feedLiquids = {Liquid(), Liquid()};
            result.blended = blended;
            result.blend.temperature = Temperature(17.0, Temperature::Celsius);
            // Copied after the temperature is set, so both blends carry the 17 degrees.
            result.balancedBlend = result.blend;
            DetailUtility::SaveFeed(project.get(), result);
            // The Celsius detail is written in either case; only the entered one depends on
            // whether the blend was mixed.
            EXPECT_NEAR(blend.GetDetail("liquid/temp")->GetDoubleValue(), 17.0, 1e-9) << c.unit;
            EXPECT_NEAR(blend.GetDetail("liquid/temp.orig")->GetDoubleValue(), blended ? c.entered : 99.0, 1e-9)
                << c.unit << " " << blended;
            // Read back as the next calculation's blend input: the mixed temperature again.
            if (blended)
            {
                EXPECT_NEAR(DetailUtility::LoadLiquidFromDetailList(blend).temperature.GetCelsius(), 17.0, 1e-9);
            }
        }
}

TEST_F(DetailUtilityTest, SaveFeedWithANonFiniteFeedChangesNothing)
{
    auto project = MakeWaterProject(2, true);
    FeedResult result;
    result.flowFractions = {100.0, 50.0, 50.0};
    Liquid good, bad;
    good.meql.ca.value = 1.0;
    // The bad liquid comes second. If each feed were checked just before its own save, the calcium
    // of feed 1 would already be written when the error is thrown.
    bad.ph = std::nan("");
    result.feedLiquids = {good, bad};
    result.blend.meql.na.value = 2.0;
    EXPECT_THROW(DetailUtility::SaveFeed(project.get(), result), std::invalid_argument);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(0).GetDetail("liquid/na.meql")->GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(project->GetLiquidDetails(1).GetDetail("liquid/ca.meql")->GetDoubleValue(), 0.0);
    // The flag must survive the failure, so that a later save that succeeds still writes the
    // blend's entered values.
    EXPECT_TRUE(project->FindDetail("arrangement/calculate.blend")->GetBoolValue());
}

} // namespace
