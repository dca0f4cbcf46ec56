// The summary under a mixed bed's feed analysis: the alkalinity's share of the cation salinity
// runs from 0 to the catalogue's "kh.gsc.limit", and a share above it is marked.
#include "MbPagesFixture.h"

#include <vngui/feed/WaterAnalysisPages.h>

// A water with alkalinity lies above the catalogue's share and is shown in the above-maximum
// colour, its detail flagged high; without alkalinity it is within the field's range.
TEST_F(MbPages, TheAlkalinityShareIsMarkedAboveTheCataloguesShare)
{
    NewProject("MB", "Mixed bed alkalinity share");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(notebook->GetFeedPanel(1));
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* share = pagetest::FindByName(summaries.front(), "summary/kh_gsc");
    ASSERT_NE(share, nullptr);
    const DetailData limit = Settings::GetSetting("MB", "kh.gsc.limit", "-", "-", "-");
    EXPECT_EQ(limit.GetUnit(), "%");
    EXPECT_GT(limit.GetDoubleValue(), 0.0);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(share), 0.0);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(share), limit.GetDoubleValue());
    const wxColour above(255, 160, 144);
    DetailData* flag = ModuleProject()->FindLiquidDetail("summary/kh_gsc", 1);
    ASSERT_GT(flag->GetDoubleValue(), limit.GetDoubleValue());
    EXPECT_EQ(flag->GetRangeFlag(), 1);
    EXPECT_EQ(share->GetBackgroundColour(), above);
    // The hydrogen carbonate taken out: no alkalinity, inside the range.
    for (const auto& row : notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows())
        if (row.key == "hco3")
            pagetest::TypeAndEnter(row.input, "0");
    pagetest::Idle();
    ASSERT_LT(flag->GetDoubleValue(), limit.GetDoubleValue());
    EXPECT_EQ(flag->GetRangeFlag(), 0);
    EXPECT_NE(share->GetBackgroundColour(), above);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
