// Design runs kept for comparison: stored values, returning to a run, the limit of stored runs
// and the spreadsheet export with its failure.

#include "VoziTestSupport.h"

#include <vnmod_vozi/VOZIRuns.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Keeps calculated designs and brings them back in two ways: a store of runs picked by index, and
// an undo history walked step by step. Each test starts from the fixture's calculated design at 90
// % recovery; those that compare designs then set 85 %, recalculate and keep the second state as
// well. Returning to a kept design must restore the calculated pressures along with the input. The
// two export tests write real workbooks into a temporary folder and check both the written file
// and the failure text.
class VoziRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        vozitest::CalculateAll(*project);
    }
    // Finds the column by its detail key, since a run's values stand in the same order as
    // Attributes(). An unknown key gives NAN, which fails every EXPECT_NEAR and EXPECT_GT, so a
    // misspelt key cannot pass unnoticed.
    double Value(std::size_t run, const char* detail)
    {
        const auto& a = VOZIRunStore::Attributes();
        for (std::size_t c = 0; c < a.size(); ++c)
            if (std::string(a[c].detail) == detail)
                return store.Get(run).values.at(c);
        return NAN;
    }
    std::unique_ptr<VOZIProject> project;
    VOZIRunStore store;
};

TEST_F(VoziRuns, TwoRunsCompareAndTheFirstComesBack)
{
    ASSERT_TRUE(store.Add(*project, ""));
    // Read before the recovery changes, because the next calculation overwrites it in the project.
    const double pressure90 = project->GetDouble("pass/cc.max.pressure.feed", 1);
    project->SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(*project);
    ASSERT_TRUE(store.Add(*project, "85 %"));
    EXPECT_EQ(store.Get(0).description, "Run 1");
    EXPECT_EQ(store.Get(1).description, "85 %");
    EXPECT_NEAR(Value(0, "pass/recovery.rate"), 90.0, 1e-9);
    EXPECT_NEAR(Value(1, "pass/recovery.rate"), 85.0, 1e-9);
    EXPECT_NEAR(Value(0, "pass/cc.max.pressure.feed"), pressure90, 1e-9);
    // The higher recovery concentrates the loop further: a higher end pressure.
    EXPECT_GT(Value(0, "pass/cc.max.pressure.feed"), Value(1, "pass/cc.max.pressure.feed"));
    EXPECT_EQ(store.Units().size(), VOZIRunStore::Attributes().size());

    // No CalculateAll follows: the pressure checked below has to come out of the stored run
    // itself.
    ASSERT_TRUE(store.Revert(*project, 0));
    EXPECT_NEAR(project->GetDouble("pass/recovery.rate", 1), 90.0, 1e-9);
    EXPECT_NEAR(project->GetDouble("pass/cc.max.pressure.feed", 1), pressure90, 1e-9);
    // Only indices 0 and 1 exist here; an index past the end is refused with false.
    EXPECT_FALSE(store.Revert(*project, 7));

    // Removing a run moves the later ones down, so "85 %" goes from index 1 to index 0.
    store.Remove({0});
    ASSERT_EQ(store.Count(), 1u);
    EXPECT_EQ(store.Get(0).description, "85 %");
}

TEST_F(VoziRuns, TheStoreHoldsAsManyRunsAsTheUndoHistory)
{
    for (std::size_t i = 0; i < VOZIRunStore::kMaxRuns; ++i)
        ASSERT_TRUE(store.Add(*project, ""));
    // A full store refuses the new run instead of dropping its oldest.
    EXPECT_FALSE(store.Add(*project, "one more"));
    EXPECT_EQ(store.Count(), VOZIRunStore::kMaxRuns);
}

TEST_F(VoziRuns, ExportWritesAWorkbookOrSaysWhyNot)
{
    ASSERT_TRUE(store.Add(*project, ""));
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vozi_runs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "runs.xlsx";
    EXPECT_EQ(store.Export(file.string(), "us", {}), "");
    std::ifstream in(file, std::ios::binary);
    // An xlsx file is a zip archive, which begins with "PK". The zeroed buffer makes the
    // comparison fail if nothing could be read.
    char magic[2] = {};
    in.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");
    // A folder that does not exist: the failure is reported, not passed off as written.
    const std::string error = store.Export((folder / "missing" / "runs.xlsx").string(), "iso", {});
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(folder);
}

} // namespace

#include <vnmod_vozi/VOZIDesignExport.h>

#include <cstdio>

namespace {

// Returns one archive member as text through the unzip command, which must be on the path. If the
// command or the member is missing, the result is empty.
std::string Unzipped(const std::filesystem::path& file, const char* member)
{
    std::string text;
    if (FILE* pipe = ::popen(("unzip -p '" + file.string() + "' " + member).c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

TEST_F(VoziRuns, DesignDataWorkbookHoldsTheModesAndTheStreams)
{
    project->Detail("project/prj.title").SetValue(wxString("Well 3"));
    EXPECT_EQ(DesignExportFileName(*project), "CC-1 Well 3DesignData.xlsx");
    const auto folder = std::filesystem::temp_directory_path() / ("vozi_design_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "design.xlsx";
    ASSERT_EQ(ExportDesignData(*project, file.string()), "");
    // The labels are looked for here because the sheet's cells refer to this table for their text.
    const std::string strings = Unzipped(file, "xl/sharedStrings.xml");
    const std::string sheet = Unzipped(file, "xl/worksheets/sheet1.xml");
    for (const char* text : {"System parameters", "Closed circuit details", "CC1", "PF", "Composition", "HCO3"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    // The last label is one below the cycle count: 12 cycles would end at "CC11".
    const std::string last = "CC" + std::to_string(project->GetLong("pass/ccd.cycle.count.rounded", 1) - 1);
    EXPECT_NE(strings.find(last), std::string::npos) << last;
    // Blending off: "No" in its row.
    EXPECT_NE(strings.find(">No<"), std::string::npos);
    EXPECT_FALSE(sheet.empty());
    // A path that cannot be written: the failure is said.
    const auto taken = folder / "taken.xlsx";
    // A folder already holding the file's name keeps the workbook from being created there.
    std::filesystem::create_directories(taken);
    EXPECT_FALSE(ExportDesignData(*project, taken.string()).empty());
    std::filesystem::remove_all(folder);
}

} // namespace

#include <vnmod_vozi/VOZIUndoHistory.h>

namespace {

TEST_F(VoziRuns, UndoAndRedoReturnTheDesignsAndTheFirstIsKept)
{
    VOZIUndoHistory history;
    history.Add(*project, "Initial design");
    // The first entry is the starting point, with nothing before it to return to.
    EXPECT_FALSE(history.CanUndo());
    project->SetNumber("pass/recovery.rate", 85.0, 1);
    vozitest::CalculateAll(*project);
    const double pressure85 = project->GetDouble("pass/cc.max.pressure.feed", 1);
    history.Add(*project, "Recovery changed");
    ASSERT_TRUE(history.Undo(*project));
    EXPECT_NEAR(project->GetDouble("pass/recovery.rate", 1), 90.0, 1e-9);
    ASSERT_TRUE(history.Redo(*project));
    EXPECT_NEAR(project->GetDouble("pass/recovery.rate", 1), 85.0, 1e-9);
    EXPECT_NEAR(project->GetDouble("pass/cc.max.pressure.feed", 1), pressure85, 1e-9);
    EXPECT_FALSE(history.Redo(*project));

    // With the two entries above, 42 are added in all. The size check below therefore holds only
    // while kMaxSteps is at most 42.
    for (int i = 0; i < 40; ++i)
        history.Add(*project, "Step " + std::to_string(i));
    const auto rows = history.Descriptions();
    EXPECT_EQ(rows.size(), VOZIUndoHistory::kMaxSteps);
    EXPECT_EQ(rows.front(), "Initial design");
    EXPECT_EQ(rows.back(), "Step 39");
    // Clearing keeps the first entry and adds one for the present design at 85 %, so a single undo
    // leads back to 90 %.
    history.Clear(*project);
    EXPECT_EQ(history.Descriptions(), (std::vector<std::string>{"Initial design", "Cleared undo history"}));
    ASSERT_TRUE(history.Undo(*project));
    EXPECT_NEAR(project->GetDouble("pass/recovery.rate", 1), 90.0, 1e-9);
}

} // namespace
