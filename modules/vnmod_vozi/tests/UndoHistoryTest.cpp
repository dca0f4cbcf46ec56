// The undo history of the closed-circuit design: what waits while the design is not calculated,
// how far undo and redo go, and what clearing keeps.

#include "VoziTestSupport.h"

#include <vnmod_vozi/VOZIUndoHistory.h>

#include <gtest/gtest.h>

namespace {

class VoziUndoHistory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
    }
    // Records a recovery as a calculated step (or a pending one).
    void Step(double recovery, const std::string& description, bool calculated = true)
    {
        project->SetNumber("pass/recovery.rate", recovery, 1);
        history.Record(*project, description, calculated);
    }
    double Recovery() { return project->GetDouble("pass/recovery.rate", 1); }
    std::unique_ptr<VOZIProject> project;
    VOZIUndoHistory history;
};

// Changes made without a calculated design wait, the newest first, and label the next snapshot;
// an empty description adds nothing to them.
TEST_F(VoziUndoHistory, PendingDescriptionsLabelTheNextSnapshot)
{
    EXPECT_FALSE(history.Record(*project, "Initial design", false));
    EXPECT_TRUE(history.Empty());
    history.Record(*project, "Pass 1: Recovery changed", false);
    history.Record(*project, "", false);
    EXPECT_EQ(history.Pending(), "Pass 1: Recovery changed, Initial design");
    EXPECT_TRUE(history.Record(*project, "", true));
    EXPECT_EQ(history.Descriptions(), std::vector<std::string>{"Pass 1: Recovery changed, Initial design"});
    EXPECT_TRUE(history.Pending().empty());
    history.Record(*project, "Pass 1: Water type", false);
    history.Record(*project, "Pass 1: pH adjusted", true);
    EXPECT_EQ(history.Descriptions().back(), "Pass 1: pH adjusted, Pass 1: Water type");
}

// Undo stops at the first design and redo at the newest, whatever the steps asked for; undoing
// nothing reloads the design shown, and a new step drops what could be redone.
TEST_F(VoziUndoHistory, StepsAreCutToWhatTheHistoryHolds)
{
    const struct {
        bool undo;
        int steps;
        double recovery;
        std::size_t undoSize, redoSize;
    } moves[] = {{true, 1, 87.0, 3, 1},  {true, 10, 85.0, 1, 3}, {true, 3, 85.0, 1, 3},
                 {false, 2, 87.0, 3, 1}, {false, 9, 88.0, 4, 0}, {false, 1, 50.0, 4, 0}};
    for (double r : {85.0, 86.0, 87.0, 88.0})
        Step(r, "Recovery " + std::to_string(static_cast<int>(r)));
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.undo ? "undo " : "redo ") + std::to_string(m.steps));
        project->SetNumber("pass/recovery.rate", 50.0, 1); // stays when nothing is loaded
        ASSERT_TRUE(m.undo ? history.UndoSteps(*project, m.steps) : history.RedoSteps(*project, m.steps));
        EXPECT_NEAR(Recovery(), m.recovery, 1e-9);
        EXPECT_EQ(history.Descriptions().size(), m.undoSize);
        EXPECT_EQ(history.RedoDescriptions().size(), m.redoSize);
    }
    ASSERT_TRUE(history.UndoSteps(*project, 2));
    Step(89.0, "Recovery 89");
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Descriptions(), (std::vector<std::string>{"Recovery 85", "Recovery 86", "Recovery 89"}));
}

// The history holds at most 32 designs: the 33rd takes the place of the oldest after the first,
// and the first design stays whatever follows; undo then goes back to it.
TEST_F(VoziUndoHistory, AFullHistoryDropsTheOldestAfterTheFirst)
{
    Step(80.0, "Initial design");
    for (int k = 1; k <= 32; ++k)
        Step(80.0 + 0.25 * k, "Step " + std::to_string(k));
    std::vector<std::string> rows = history.Descriptions();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], "Initial design");
    EXPECT_EQ(rows[1], "Step 2") << "step 1 made room";
    EXPECT_EQ(rows.back(), "Step 32");
    for (int k = 33; k <= 40; ++k)
        Step(80.0 + 0.25 * k, "Step " + std::to_string(k));
    rows = history.Descriptions();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], "Initial design");
    EXPECT_EQ(rows[1], "Step 10");
    ASSERT_TRUE(history.UndoSteps(*project, 100));
    EXPECT_NEAR(Recovery(), 80.0, 1e-9);
    EXPECT_EQ(history.RedoDescriptions().size(), 31u);
}

// Clearing keeps the first design; what was pending stays for the next snapshot.
TEST_F(VoziUndoHistory, TruncateKeepsTheFirstOrNothing)
{
    Step(85.0, "Initial design");
    Step(86.0, "Recovery 86");
    history.Record(*project, "Pass 1: Water type", false);
    history.Truncate(true);
    EXPECT_EQ(history.Descriptions(), std::vector<std::string>{"Initial design"});
    EXPECT_EQ(history.Pending(), "Pass 1: Water type");
    history.Record(*project, "Cleared undo history", true);
    EXPECT_EQ(history.Descriptions().back(), "Cleared undo history, Pass 1: Water type");
    history.Truncate(false);
    EXPECT_TRUE(history.Empty());
    EXPECT_TRUE(history.UndoSteps(*project, 1)) << "an empty history loads nothing";
    EXPECT_NEAR(Recovery(), 86.0, 1e-9);
}

} // namespace
