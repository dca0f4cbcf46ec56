// One plant per design: a stored reverse-osmosis pass whose feed, permeate and recovery disagree
// is made to agree as the design page keeps them; an array no page accepts (no vessels, more
// elements in a vessel than it holds) is refused with its fields named, never designed.
#include "RoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The sample designed and stored, then opened again as a stored or imported file is.
std::unique_ptr<ROProject> Reopen(ROProject& stored)
{
    stored.Detail("arrangement/recalculate").SetValue(false);
    EXPECT_TRUE(stored.Save());
    auto p = std::make_unique<ROProject>(100, 1, 1, stored.GetProjectId(), false, LoggerRef());
    p->GetProjectData()->SetModuleType("RO");
    EXPECT_TRUE(p->Load());
    return p;
}

TEST(PassConsistency, AConsistentStoredDesignOpensAsItWasStored)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    auto p = Reopen(*project);
    EXPECT_FALSE(p->GetBool("arrangement/recalculate"));
    EXPECT_FALSE(p->GetChanged());
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.feed", 1), project->GetDouble("pass/flow.feed", 1));
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.perm", 1), project->GetDouble("pass/flow.perm", 1));
}

TEST(PassConsistency, StoredFlowsThatDisagreeAreMadeOnePlantAndDesigned)
{
    struct Case
    {
        bool feedGiven;
        double feed, permeate; // as the design page keeps them at 75 %
    };
    // 75 % with 30 m3/h of feed and 16 m3/h of permeate.
    for (const Case c : {Case{false, 16.0 / 0.75, 16.0}, Case{true, 30.0, 0.75 * 30.0}}) {
        SCOPED_TRACE(c.feedGiven ? "feed given" : "permeate given");
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        project->Detail("pass/feed.selected", 1).SetValue(c.feedGiven);
        project->Detail("pass/recovery.rate", 1).SetValue(75.0);
        project->Detail("pass/flow.feed", 1).SetValue(30.0);
        project->Detail("pass/flow.perm", 1).SetValue(16.0);
        auto p = Reopen(*project);
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), c.feed, 1e-9);
        EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), c.permeate, 1e-9);
        // Its results are of other flows: it runs again when opened and asks to be saved.
        EXPECT_TRUE(p->GetBool("arrangement/recalculate"));
        EXPECT_TRUE(p->GetChanged());
        p->CalculateDesign();
        ASSERT_TRUE(p->GetDesignSucceeded()) << p->GetDesignFailureReason();
        EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), c.permeate, 1e-3 * c.permeate);
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), c.feed, 1e-3 * c.feed);
    }
}

TEST(PassConsistency, AnArrayOrFlowsThatFormNoPlantAreRefusedNamingTheFields)
{
    struct Case
    {
        const char* what;
        long vessels, elements;
        double recovery, permeate;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {"no vessels, 18 elements", 0, 18, 75.0, 16.0,
         {"stage 1 \"Vessels\" 0", "stage 1 \"Elements per vessel\" 18"}},
        {"no vessels", 0, 6, 75.0, 16.0, {"stage 1 \"Vessels\" 0"}},
        {"no permeate", 3, 6, 75.0, 0.0, {"\"Permeate flow pass 1\" given", "\"Feed flow\"", "\"Recovery\""}},
        {"recovery of 100 %", 3, 6, 100.0, 16.0, {"\"Permeate flow pass 1\" given", "\"Recovery\" (100 %)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        ASSERT_TRUE(project->GetDesignSucceeded());
        project->Detail("pass/feed.selected", 1).SetValue(false);
        project->Detail("stage/vessel.count", 1, 1).SetValue(c.vessels);
        project->Detail("stage/element.count", 1, 1).SetValue(c.elements);
        project->Detail("pass/recovery.rate", 1).SetValue(c.recovery);
        project->Detail("pass/flow.perm", 1).SetValue(c.permeate);
        project->Detail("pass/flow.feed", 1).SetValue(30.0);
        auto p = Reopen(*project);
        // Left as stored: nothing the user did not enter is made up.
        EXPECT_EQ(p->GetLong("stage/vessel.count", 1, 1), c.vessels);
        EXPECT_EQ(p->GetLong("stage/element.count", 1, 1), c.elements);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.feed", 1), 30.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.perm", 1), c.permeate);
        // The stored results count other elements than this array, or came from other flows.
        if (c.vessels == 0) {
            EXPECT_TRUE(p->GetBool("arrangement/recalculate"));
        }
        p->CalculateDesign();
        EXPECT_FALSE(p->GetDesignSucceeded());
        EXPECT_TRUE(p->HasCalculationFailedMessage());
        const std::string reason = p->GetDesignFailureReason();
        for (const std::string& field : c.named)
            EXPECT_NE(reason.find(field), std::string::npos) << reason;
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.feed", 1), 30.0);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.perm", 1), c.permeate);
    }
}

// Pass 2 takes what pass 1 gives; a recovery outside 0-100 % or a partial pass without permeate
// forms no second pass, and the design is refused naming pass 2's fields, on opening a stored
// design as on a design of the pages.
TEST(PassConsistency, ASecondPassThatFormsNoPlantIsRefusedNamingItsFields)
{
    struct Case
    {
        const char* what;
        bool partial;
        double recovery, permeate;
        std::string named; // empty: not refused for pass 2
    };
    const Case cases[] = {
        {"no recovery", false, 0.0, 5.0, "Pass 2's \"Recovery\" (0 %) forms no plant"},
        {"all recovered", false, 100.0, 5.0, "Pass 2's \"Recovery\" (100 %) forms no plant"},
        {"partial without permeate", true, 85.0, 0.0,
         "Pass 2's \"Permeate flow pass 2\" (0 m3/h) and \"Recovery\" (85 %) do not form one plant"},
        {"partial beyond 100 %", true, 120.0, 5.0, "\"Recovery\" (120 %) do not form one plant"},
        {"partial with permeate", true, 85.0, 5.0, ""},
        {"full pass", false, 85.0, 0.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        project->Detail("arrangement/pass.count").SetValue(2L);
        project->InitializePass2(true);
        project->Detail("pass/partial", 2).SetValue(c.partial);
        project->Detail("pass/recovery.rate", 2).SetValue(c.recovery);
        project->Detail("pass/flow.perm", 2).SetValue(c.permeate);
        auto p = Reopen(*project);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/recovery.rate", 2), c.recovery);
        p->CalculateDesign();
        const std::string reason = p->GetDesignFailureReason();
        if (c.named.empty()) {
            EXPECT_EQ(reason.find("Pass 2's"), std::string::npos) << reason;
            continue;
        }
        EXPECT_FALSE(p->GetDesignSucceeded());
        EXPECT_TRUE(p->HasCalculationFailedMessage());
        EXPECT_NE(reason.find(c.named), std::string::npos) << reason;
        EXPECT_EQ(p->ImportRefusal(), reason);
    }
}

} // namespace
