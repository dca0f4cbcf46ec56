/*
 * Checks how what-if tables are built from row definitions: each half of a row gets its label,
 * after replacements, and a pointer to a detail of the project or of a regeneration step. The
 * fixture supplies a project with cost details and a step list that a test fills through Steps. A
 * detail that cannot be found leaves a null pointer and does not remove the row.
 */
#include "PanelTestSupport.h"

#include <vngui/panels/WhatIfGridPairLoader.h>

#include <vnproject/groups/IEXProjectData.h>

using namespace paneltest;
namespace wl = WhatIfGridPairLoader;

namespace {

class WhatIfTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.Add("cost/cost.plant.life", "double", "a", "10");
        project.Add("cost/cost.npv", "double", "EUR", "0");
    }
    // A regeneration sequence whose steps carry a type, a velocity and a volume.
    std::map<long, RegSeqStepData>& Steps(const std::vector<std::string>& types)
    {
        auto& steps = project.GetProjectData()->GetRegSeqStepList();
        // The list belongs to the project and is refilled by each call, so pairs built from an
        // earlier filling must not be read afterwards.
        steps.clear();
        long id = 0;
        for (const auto& type : types) {
            RegSeqStepData step(static_cast<int>(id), LoggerRef());
            DetailData t("regseqstep", "type", "string", "");
            t.SetValueFromString(wxString::FromUTF8(type));
            step.GetDetails().AddDetail("regseqstep/type", t);
            step.GetDetails().AddDetail("regseqstep/v", DetailData("regseqstep", "v", "double", "m/h"));
            step.GetDetails().AddDetail("regseqstep/vol", DetailData("regseqstep", "vol", "double", "m3"));
            // Ids run from 0 in the order of types, so a test can reach a step by its position
            // with at().
            steps.emplace(id++, std::move(step));
        }
        return steps;
    }
    // Only the step types vary between calls, so they alone account for differing results.
    static DBObjects::WhatIfPair Row(const std::string& type1, const std::string& type2)
    {
        DBObjects::WhatIfPair row;
        row.detail1 = {"Velocity of REGENT", "regseqstep/v", -1, 1, -1, -1, -1, type1};
        row.detail2 = {"Volume", "regseqstep/vol", -1, 1, -1, -1, -1, type2};
        return row;
    }

    TestProject project;
};

TEST_F(WhatIfTablesTest, PlainTableBuildsEveryRowAgainstTheProject)
{
    const auto table = wl::GetTable(&project, "plant", {});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first.label, "Gross flow");
    // Addresses are compared: the table has to refer to the project's own details, not to copies.
    EXPECT_EQ(table[0].first.detail, project.FindDetail("project/qbrutto"));
    EXPECT_EQ(table[0].second.detail, project.FindDetail("project/wnetto"));
    EXPECT_EQ(table[1].first.detail, project.FindDetail("cost/cost.plant.life"));
    EXPECT_EQ(table[1].second.detail, project.FindDetail("cost/cost.npv"));
}

TEST_F(WhatIfTablesTest, NullProjectAndEmptyTables)
{
    wl::WifTable extra{{WifDataPoint{"a", nullptr}, WifDataPoint{"b", nullptr}}};
    // Without a project even the extra rows are left out, whereas a table name that yields no rows
    // still returns them.
    EXPECT_TRUE(wl::GetTable(nullptr, "plant", {}).empty());
    EXPECT_TRUE(wl::GetTableForStep(nullptr, "steps", 1, {}, extra).empty());
    const auto onlyExtra = wl::GetTableForStep(&project, "nothing", 1, {}, extra);
    ASSERT_EQ(onlyExtra.size(), 1u);
    EXPECT_EQ(onlyExtra[0].first.label, "a");
}

TEST_F(WhatIfTablesTest, StepFormsKeepRowsWithStepTypesAndMissingDetailsAreNull)
{
    wl::WifTable extra{{WifDataPoint{"extra", nullptr}, WifDataPoint{"pair", nullptr}}};
    const auto table = wl::GetTableForStep(&project, "steps", 1, {{"REGENT", "NaOH"}}, extra);
    // The extra row comes first, followed by the two rows of the table, with REGENT in the label
    // replaced by NaOH.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].first.label, "extra");
    EXPECT_EQ(table[1].first.label, "Velocity of NaOH");
    EXPECT_EQ(table[2].first.detail, nullptr);
    EXPECT_EQ(table[2].second.detail, nullptr);

    // The two-table form drops rows in which a half names a step type.
    const auto both = wl::GetTableForSteps(&project, "steps", 1, "plant", -1, {});
    // One row of "steps" is left, and the two of "plant" follow it.
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[0].first.label, "Missing");
    EXPECT_EQ(both[1].first.label, "Gross flow");
    EXPECT_EQ(both[2].first.label, "Plant life");
}

TEST_F(WhatIfTablesTest, StepMatchingPairsStepsOfMatchingTypes)
{
    auto& steps = Steps({"REGSEQ_REG_FIRST", "REGSEQ_REG", "REGSEQ_REG"});
    wl::WifTable result;
    wl::AppendStepPairs(result, &project, steps.begin(), steps.end(), Row("REGSEQ_REG_FIRST", "REGSEQ_REG"), {});
    // The two types match each other, so all three steps fit both halves. The first fit is paired
    // with the first, the second with the second, and so both details of a pair come from one
    // step. Labels are numbered from the second pair on.
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].first.label, "Velocity of REGENT");
    EXPECT_EQ(result[1].first.label, "Velocity of REGENT (2)");
    EXPECT_EQ(result[2].first.label, "Velocity of REGENT (3)");
    long i = 0;
    for (const auto& pair : result) {
        EXPECT_EQ(pair.first.detail, steps.at(i).FindDetail("regseqstep/v"));
        EXPECT_EQ(pair.second.detail, steps.at(i).FindDetail("regseqstep/vol"));
        ++i;
    }

    // Three steps of the first type but two of the second give two pairs.
    auto& mixed = Steps({"REGSEQ_BW", "REGSEQ_BW", "REGSEQ_BW", "REGSEQ_RINSE", "REGSEQ_RINSE"});
    result.clear();
    wl::AppendStepPairs(result, &project, mixed.begin(), mixed.end(), Row("REGSEQ_BW", "REGSEQ_RINSE"), {});
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1].second.detail, mixed.at(4).FindDetail("regseqstep/vol"));

    // Rows without step types are built against the project.
    result.clear();
    wl::AppendStepPairs(result, &project, mixed.begin(), mixed.end(), Row("", ""), {});
    // One row results, not one for each of the five steps.
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].first.detail, nullptr) << "the project itself has no step detail here";
}

TEST(WhatIfLabelTest, ReplacementsAndTypeMatching)
{
    // Every X is replaced, and case counts: the small a in "and" and in NaOH stays as it is.
    EXPECT_EQ(wl::ApplyLabelReplacements("A of X and X", {{"X", "NaOH"}, {"A", "Amount"}}),
              "Amount of NaOH and NaOH");
    // A first regeneration step and a plain one match in either order, but names that differ in
    // case do not.
    EXPECT_TRUE(wl::StepTypesMatch("REGSEQ_REG", "REGSEQ_REG_FIRST"));
    EXPECT_TRUE(wl::StepTypesMatch("REGSEQ_REG_FIRST", "REGSEQ_REG"));
    EXPECT_FALSE(wl::StepTypesMatch("REGSEQ_BW", "regseq_bw"));
}

} // namespace
