// A project read back from the project database: the upgrade of files written by older module
// versions, the catalogue-version check, and the comparison runs held beside the design.
#include "RoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A designed sample, changed by `edit` before it is stored, then opened again as a stored project
// by a module of version 100 and catalogue version `masterVersion`.
std::unique_ptr<ROProject> StoreAndReopen(const std::function<void(ROProject&)>& edit, int masterVersion = 1)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    // The edit comes after the calculation and nothing is calculated again before Save, so edited
    // details are stored next to the results of the unedited design.
    edit(*project);
    // Failures are thrown because GoogleTest's ASSERT macros need a function returning void; the
    // exception fails the calling test.
    if (!project->Save())
        throw std::runtime_error("the project was not stored");
    auto reopened =
        std::make_unique<ROProject>(100, 1, masterVersion, project->GetProjectId(), false, LoggerRef());
    reopened->GetProjectData()->SetModuleType("RO");
    if (!reopened->Load())
        throw std::runtime_error("the stored project did not load");
    return reopened;
}

// Overwrites the version the project is stored with, so that Load treats the file as one from that
// module version.
void SetVersion(ROProject& p, long version)
{
    p.Detail("project/mversion").SetValue(version);
}

TEST(StoredProject, AFileOfModuleVersion13TakesOverTheRecirculationAndPartialFlags)
{
    // The older flags are stored true and the newer ones false, so a true value after loading can
    // only come from the upgrade. The pass count is raised to 2 because one pair of flags sits on
    // pass 2.
    auto p = StoreAndReopen([](ROProject& p) {
        SetVersion(p, 13);
        p.Detail("arrangement/pass.count").SetValue(2L);
        p.Detail("pass/recirculation.conc", 1).SetValue(true);
        p.Detail("pass/recirculation.conc.local", 1).SetValue(false);
        p.Detail("pass/blending.perm", 2).SetValue(true);
        p.Detail("pass/partial", 2).SetValue(false);
        // Two different numbers show which one survives: 7 means the ratio was left alone, 3 that
        // the decline was copied over it.
        p.Detail("pass/flux.decline", 1).SetValue(3.0);
        p.Detail("pass/flux.decline.ratio", 1).SetValue(7.0);
    });
    EXPECT_TRUE(p->GetBool("pass/recirculation.conc.local", 1));
    EXPECT_TRUE(p->GetBool("pass/partial", 2));
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.decline.ratio", 1), 7.0); // only files up to version 1
    // Loading also raises the stored version to the module's own.
    EXPECT_EQ(p->GetLong("project/mversion"), 100);
}

// The counterpart of the version 13 case: the same 3 and 7 are stored, but here the decline
// replaces the ratio.
TEST(StoredProject, AFileOfModuleVersion1TakesTheFluxDeclineAsItsRatio)
{
    auto p = StoreAndReopen([](ROProject& p) {
        SetVersion(p, 1);
        p.Detail("pass/flux.decline", 1).SetValue(3.0);
        p.Detail("pass/flux.decline.ratio", 1).SetValue(7.0);
    });
    EXPECT_DOUBLE_EQ(p->GetDouble("pass/flux.decline.ratio", 1), 3.0);
}

TEST(StoredProject, ABoosterIsDroppedOnlyFromASingleStagePass)
{
    struct Case
    {
        long stages;
        const char* stored;
        const char* expected;
    };
    // Both conditions have to hold for "NO": one stage and exactly "BP". The comparison respects
    // case, so "bp" stays, as do "BP" on two stages and another type on one.
    const Case cases[] = {{1, "BP", "NO"}, {1, "bp", "bp"}, {2, "BP", "BP"}, {1, "HT", "HT"}};
    for (const Case& c : cases) {
        auto p = StoreAndReopen([&](ROProject& p) {
            // Each case stores a project of its own; the stage count is overwritten after the
            // design, so it need not match what the design chose.
            p.Detail("pass/stage.count", 1).SetValue(c.stages);
            p.Detail("pass/erd.type", 1).SetValue(wxString(c.stored));
        });
        EXPECT_EQ(p->GetText("pass/erd.type", 1), c.expected) << c.stages << " stage(s), stored " << c.stored;
    }
}

// A stored version 1 opened under catalogue 2 sets the recalculate flag; under catalogue 1 it
// stays false. Either way the project then carries the catalogue version of the module that opened
// it.
TEST(StoredProject, AnOlderCatalogueAsksForTheDesignToRunAgain)
{
    struct Case
    {
        int moduleCatalogue;
        bool recalculate;
    };
    // The sample is stored with catalogue version 1.
    const Case cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        auto p = StoreAndReopen([](ROProject&) {}, c.moduleCatalogue);
        EXPECT_EQ(p->GetBool("arrangement/recalculate"), c.recalculate) << "catalogue " << c.moduleCatalogue;
        EXPECT_EQ(p->GetLong("project/master.version"), c.moduleCatalogue);
    }
}

// The runs carry empty snapshots, since only labels and positions are checked, and no design is
// needed.
TEST(StoredProject, RunsAreCountedFromZeroAndCloseUpWhenOneGoes)
{
    auto p = rotest::NewProject();
    for (const char* label : {"Run 1", "Run 2", "Run 3"})
        p->AddRun(label, std::make_unique<wxMemoryOutputStream>());
    // With three runs the valid indexes are 0 to 2, so the count itself, 3, is the first one out
    // of range.
    EXPECT_THROW(p->GetRunSnapshot(p->GetRunCount()), std::out_of_range);
    EXPECT_THROW(p->GetRun(p->GetRunCount()), std::out_of_range);
    p->RemoveRun(0);
    // Stops the test on a wrong count, as GetRun(1) below would throw with fewer than two runs.
    // After run 0 goes, "Run 2" moves from index 1 to 0 and "Run 3" from 2 to 1, so an index held
    // across a removal names another run.
    ASSERT_EQ(p->GetRunCount(), 2u);
    EXPECT_EQ(p->GetRun(0).first, "Run 2");
    EXPECT_EQ(p->GetRun(1).first, "Run 3");
    p->ClearRuns();
    EXPECT_EQ(p->GetRunCount(), 0u);
}

} // namespace
