// The water summary under each ion-exchange analysis: it takes its sizer's least size as its own
// as it is made, stands centred in a parent that places no window, and keeps that least size
// right as its texts change (another language, another unit system), so that its host never
// gives it less than its labels and fields need.
#include "IonExchangeWaterAnalysisFixture.h"

#include <wx/sizer.h>

#include <functional>

namespace {

using iexwater::IonExchangeWaterAnalysis;
using iexwater::Module;

class WaterSummarySize : public IonExchangeWaterAnalysis {
protected:
    // The summary's least size is its sizer's, and every text in it stands at least as wide as
    // its label needs.
    static void ExpectItsLeastSizeFollowsItsTexts(WaterAnalysisSummaryPanel* summary, const char* state)
    {
        SCOPED_TRACE(state);
        ASSERT_NE(summary->GetSizer(), nullptr);
        EXPECT_EQ(summary->GetMinSize(), summary->GetSizer()->GetMinSize());
        EXPECT_GE(summary->GetSize().x, summary->GetSizer()->GetMinSize().x);
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(summary)) {
            EXPECT_GE(text->GetSize().x, text->GetBestSize().x) << text->GetLabel();
            EXPECT_LE(text->GetRect().GetRight(), text->GetParent()->GetClientSize().x - 1) << text->GetLabel();
        }
    }
};

TEST_P(WaterSummarySize, MadeInAParentThatPlacesNothingItStandsCentredAtItsLeastSize)
{
    NewProject(GetParam().type, "Summary alone");
    auto* parent = new wxPanel(Window(), wxID_ANY, wxDefaultPosition, wxSize(1200, 700));
    auto* summary = new WaterAnalysisSummaryPanel(&P(), 1, parent, "Na/TSc:");
    const wxSize least = summary->GetSizer()->GetMinSize();
    EXPECT_EQ(summary->GetMinSize(), least);
    EXPECT_EQ(summary->GetSize(), least);
    const wxSize room = parent->GetClientSize();
    EXPECT_EQ(summary->GetPosition(), wxPoint((room.x - least.x) / 2, (room.y - least.y) / 2));
    parent->Destroy();
}

// Each state changes what the summary's texts say; the summary on the shown tab must follow. The
// page is built in German, whose labels are shorter than the English ones, and the window is as
// small as it goes, so that the host gives the summary no more than its least size: a least size
// kept from the German texts cuts the English labels.
TEST_P(WaterSummarySize, ItsLeastSizeFollowsItsTextsInEveryState)
{
    NewProject(GetParam().type, "Summary texts");
    Window()->SetSize(200, 200);
    SwitchLanguage("de_DE");
    ASSERT_NE(ChoosePage(wxGetTranslation("Water analysis")), nullptr);
    struct Step {
        const char* state;
        const char* screenshot;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"built in German", "water-summary-de", [] {}},
        {"English", "water-summary-en", [this] { SwitchLanguage("en_GB"); }},
        {"English, US units", "water-summary-en-us", [this] { SwitchUnits("us"); }},
        {"German, US units", "water-summary-de-us", [this] { SwitchLanguage("de_DE"); }},
        {"German, SI units", "water-summary-de-si", [this] { SwitchUnits("iso"); }},
        {"English, SI units", "water-summary-en-si", [this] { SwitchLanguage("en_GB"); }},
    };
    for (const Step& step : steps) {
        step.change();
        pagetest::Idle();
        auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Tab(0));
        ASSERT_EQ(summaries.size(), 1u) << step.state;
        ExpectItsLeastSizeFollowsItsTexts(summaries.front(), step.state);
        // Scrolled to its end and its right edge, the summary stands in the window for the
        // screenshot.
        for (wxScrolledWindow* scrolled : pagetest::FindAll<wxScrolledWindow>(Tab(0)))
            scrolled->Scroll(scrolled->GetVirtualSize().x, scrolled->GetVirtualSize().y);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                             step.screenshot));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Modules, WaterSummarySize,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"},
                                           Module{"CP", "vnmod_cp"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
