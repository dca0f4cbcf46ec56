// The ultrafiltration hints: the water-analysis limits (strict, on the liquid tested last), the
// flag words that a stored project restores, and the feeds moving down when one is removed.

#include "UfTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const UFMessages kAnalysisMessages[] = {UFM_ANALYSIS_SOURCE_FLOW, UFM_ANALYSIS_TEMPERATURE, UFM_ANALYSIS_SDI,
                                        UFM_ANALYSIS_TSS,         UFM_ANALYSIS_ORGANICS,    UFM_ANALYSIS_TURBIDITY};

// The analysis messages that are active, in id order.
std::vector<UFMessages> ActiveAnalysis(const UFProject& p)
{
    std::vector<UFMessages> active;
    for (UFMessages id : kAnalysisMessages)
        if (p.IsMessageActive(id))
            active.push_back(id);
    return active;
}

// Every value of a liquid well inside its limit.
void EnterQuietWater(UFProject& p, long liquid)
{
    p.FindLiquidDetail("liquid/flow.rate", liquid)->SetValue(100.0);
    p.FindLiquidDetail("liquid/turbidity", liquid)->SetValue(2.0);
    p.FindLiquidDetail("liquid/temp", liquid)->SetValue(20.0);
    p.FindLiquidDetail("liquid/sdi", liquid)->SetValue(3.0);
    p.FindLiquidDetail("liquid/tss", liquid)->SetValue(1.0);
    p.FindLiquidDetail("liquid/toc", liquid)->SetValue(3.0);
}

TEST(UfMessages, AnalysisLimitsAreStrictAndEachValueRaisesOnlyItsOwnHint)
{
    auto p = uftest::NewProject();
    struct Case
    {
        const char* key;
        double limit;
        UFMessages message;
    } cases[] = {
        {"liquid/flow.rate", 10000.0, UFM_ANALYSIS_SOURCE_FLOW}, {"liquid/turbidity", 100.0, UFM_ANALYSIS_TURBIDITY},
        {"liquid/temp", 45.0, UFM_ANALYSIS_TEMPERATURE},         {"liquid/sdi", 20.0, UFM_ANALYSIS_SDI},
        {"liquid/tss", 500.0, UFM_ANALYSIS_TSS},                 {"liquid/toc", 80.0, UFM_ANALYSIS_ORGANICS},
    };
    for (const Case& c : cases)
    {
        EnterQuietWater(*p, 1);
        p->FindLiquidDetail(c.key, 1)->SetValue(c.limit);
        p->SetMessagesAnalysis(1);
        EXPECT_TRUE(ActiveAnalysis(*p).empty()) << c.key << " at its limit";
        p->FindLiquidDetail(c.key, 1)->SetValue(c.limit + 0.1);
        p->SetMessagesAnalysis(1);
        EXPECT_EQ(ActiveAnalysis(*p), std::vector<UFMessages>{c.message}) << c.key << " above its limit";
        // The flag word carries the message at the bit of its id, as the report reads it.
        const std::vector<long> words = p->GetMsgsFlags();
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words[0], 1L << c.message) << c.key;
    }
}

TEST(UfMessages, AnalysisHintsDescribeTheLiquidTestedLast)
{
    auto p = uftest::NewProject();
    EnterQuietWater(*p, 0);
    EnterQuietWater(*p, 2);
    p->FindLiquidDetail("liquid/turbidity", 0)->SetValue(150.0);
    p->FindLiquidDetail("liquid/tss", 2)->SetValue(600.0);
    p->SetMessagesAnalysis(0);
    EXPECT_EQ(ActiveAnalysis(*p), std::vector<UFMessages>{UFM_ANALYSIS_TURBIDITY});
    p->SetMessagesAnalysis(2);
    EXPECT_EQ(ActiveAnalysis(*p), std::vector<UFMessages>{UFM_ANALYSIS_TSS});
    // A liquid the project does not have changes nothing.
    p->SetMessagesAnalysis(7);
    EXPECT_EQ(ActiveAnalysis(*p), std::vector<UFMessages>{UFM_ANALYSIS_TSS});
    // The design hints are not analysis hints.
    EXPECT_FALSE(p->IsMessageActive(UFM_DESIGN_BW_FREQUENCY));
}

TEST(UfMessages, StoredFlagWordsRestoreTheirMessagesOnly)
{
    auto p = uftest::NewProject();
    struct Case
    {
        long word1, word2;
        std::vector<UFMessages> active;
    } cases[] = {
        {513, 0, {UFM_DESIGN_BW_FREQUENCY, UFM_ANALYSIS_TURBIDITY}},
        // Bits above the ten messages and a second word set nothing more.
        {(1L << 3) | (1L << 10) | (1L << 20), 0xFF, {UFM_DESIGN_MC_HYPO_FREQUENCY}},
        {0, 0xFFFF, {}},
        {1023, 0, {UFM_DESIGN_BW_FREQUENCY, UFM_DESIGN_MC_ACID_FREQUENCY, UFM_DESIGN_MC_BASE_FREQUENCY,
                   UFM_DESIGN_MC_HYPO_FREQUENCY, UFM_ANALYSIS_SOURCE_FLOW, UFM_ANALYSIS_TEMPERATURE, UFM_ANALYSIS_SDI,
                   UFM_ANALYSIS_TSS, UFM_ANALYSIS_ORGANICS, UFM_ANALYSIS_TURBIDITY}},
    };
    for (const Case& c : cases)
    {
        p->FindDetail("project/msg.flags.1")->SetValue(c.word1);
        p->FindDetail("project/msg.flags.2")->SetValue(c.word2);
        p->LoadMessageFlags();
        std::vector<UFMessages> active;
        for (int id = 0; id < 10; ++id)
            if (p->IsMessageActive(static_cast<UFMessages>(id)))
                active.push_back(static_cast<UFMessages>(id));
        EXPECT_EQ(active, c.active) << c.word1 << " / " << c.word2;
        // Ten messages make one flag word.
        EXPECT_EQ(p->GetMsgsFlags().size(), 1u);
    }
}

TEST(UfProjectFeeds, RemovingAFeedMovesTheLaterOnesDownAndEmptiesTheLastPlace)
{
    auto p = uftest::NewProject();
    struct Case
    {
        int removed;
        double after[3]; // turbidity of feeds 1 to 3 afterwards
        int types[3];    // whose water type feeds 1 to 3 show afterwards
    } cases[] = {
        {1, {20.0, 30.0, 0.0}, {2, 3, 3}},
        {2, {10.0, 30.0, 0.0}, {1, 3, 3}},
        {3, {10.0, 20.0, 0.0}, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        for (int id = 1; id <= 3; ++id)
        {
            p->GetTurbidity(id)->SetValue(10.0 * id);
            p->FindLiquidDetail("liquid/water.type", id)->SetValue(wxString::Format("WT_%d", id));
        }
        p->ShiftLiquids(c.removed);
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(p->GetTurbidity(id)->GetDoubleValue(), c.after[id - 1])
                << "feed " << id << " after removing feed " << c.removed;
        // The texts move with the values; the last place keeps its own.
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(p->LiquidText("liquid/water.type", id), wxString::Format("WT_%d", c.types[id - 1]).ToStdString())
                << "feed " << id << " after removing feed " << c.removed;
    }
}

TEST(UfProject, WasteWaterIsNotOffered)
{
    auto p = uftest::NewProject();
    try
    {
        p->GetWasteWater();
        ADD_FAILURE() << "no waste water expected";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "GetWasteWater() is not implemented for this module");
    }
    try
    {
        p->GetWasteWaterFlow();
        ADD_FAILURE() << "no waste water flow expected";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "GetWasteWaterFlow() is not implemented for this module");
    }
}

} // namespace
