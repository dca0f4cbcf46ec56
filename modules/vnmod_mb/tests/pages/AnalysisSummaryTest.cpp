// The summary under a mixed bed's feed analysis: the alkalinity's share of the cation salinity
// is bounded by the catalogue's lowest share, the one below which the design reports too little
// carbonic hardness.
#include "MbPagesFixture.h"

#include <vngui/feed/WaterAnalysisPages.h>

// The catalogue's share lies above 0, so that a water without alkalinity is marked, as the
// design's low-carbonic-hardness message says; the field names that share as its lowest value.
TEST_F(MbPages, TheAlkalinityShareIsMarkedBelowTheCataloguesLowestShare)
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
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(share), limit.GetDoubleValue());
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(share), 100.0);
    const wxColour below(128, 192, 255);
    DetailData* flag = ModuleProject()->FindLiquidDetail("summary/kh_gsc", 1);
    ASSERT_GT(flag->GetDoubleValue(), limit.GetDoubleValue());
    EXPECT_EQ(flag->GetRangeFlag(), 0);
    EXPECT_NE(share->GetBackgroundColour(), below);
    // The hydrogen carbonate taken out: no alkalinity, below the lowest share.
    for (const auto& row : notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows())
        if (row.key == "hco3")
            pagetest::TypeAndEnter(row.input, "0");
    pagetest::Idle();
    ASSERT_LT(flag->GetDoubleValue(), limit.GetDoubleValue());
    EXPECT_EQ(flag->GetRangeFlag(), -1);
    EXPECT_EQ(share->GetBackgroundColour(), below);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A language switch gives the summary's row labels their new translation, each with its
// abbreviation as before; the ratio labels and the percent signs are formulae and stay as they are.
TEST_F(MbPages, TheSummaryTranslatesItsRowLabelsAndKeepsItsRatios)
{
    NewProject("MB", "Mixed bed summary language");
    EnterFeed();
    ASSERT_FALSE(HasFatalFailure());
    struct Row
    {
        const char* english;
        const char* german;
    };
    const Row rows[] = {{"Total hardness (TH):", "Gesamthärte (TH):"},
                        {"Total salinity (TS):", "Gesamtsalzgehalt (TS):"},
                        {"Total cation salinity (TSc):", "Summe Kationen (TSc):"},
                        {"Total anion salinity (TSa):", "Summe Anionen (TSa):"},
                        {"Alkalinity (ALK):", "Alkalität (ALK):"},
                        {"Free mineralic acids (A1):", "Freie Mineralsäuren (A1):"},
                        {"Weak anions (A2):", "Schwache Anionen (A2):"}};
    const char* const ratios[] = {"ALK/TH:", "ALK/TSc:", "Ca/TSc:", "Na/TSc:", "SO4/A1:", "SiO2/A2:", "A2/(A1+A2):",
                                  "[%]"};
    auto summary = [&]() -> wxWindow* {
        auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
        if (!notebook)
            return nullptr;
        auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(notebook->GetFeedPanel(1));
        return summaries.size() == 1 ? summaries.front() : nullptr;
    };
    for (const char* language : {"de", "en"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        wxWindow* panel = summary();
        ASSERT_NE(panel, nullptr);
        const bool german = std::string(language) == "de";
        for (const Row& r : rows)
        {
            EXPECT_NE(pagetest::FindByLabel(panel, wxString::FromUTF8(german ? r.german : r.english)), nullptr);
            EXPECT_EQ(pagetest::FindByLabel(panel, wxString::FromUTF8(german ? r.english : r.german)), nullptr);
        }
        for (const char* ratio : ratios)
            EXPECT_NE(pagetest::FindByLabel(panel, ratio), nullptr) << ratio;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
