// The "Water analysis" page of the ion-exchange modules with feeds (demineralization, its check,
// softening, mixed bed), driven through its controls: two feeds entered with their flows on the
// blend page blend by those flows; removing a feed asks first; leaving the page checks the
// blend, the temperature and that ions were entered.
#include "IonExchangeWaterAnalysisFixture.h"

#include <pagesupport/StandardErrorCapture.h>
#include <vncore/IonTable.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/panels/vtCO2CalculatorDialog.h>

#include <wx/statline.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using iexwater::IonExchangeWaterAnalysis;
using iexwater::Module;

// Feeds of 20 and 60 m3/h: shares of 25 and 75 %, and every ion of the blend their flow-weighted
// mean, Ca (20 x 2.5 + 60 x 0.5) / 80 = 1.0 and Na (20 x 1.5 + 60 x 5.5) / 80 = 4.5 meq/l,
// Cl (20 x 1.5 + 60 x 4) / 80 = 3.375 meq/l. The summary below shows the blend's sums.
TEST_P(IonExchangeWaterAnalysis, TwoFeedsBlendByTheFlowsEnteredOnTheBlendPage)
{
    NewProject(GetParam().type, "Two feeds");
    pagetest::Record().Clear();
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    ASSERT_NE(dynamic_cast<WaterAnalysisBlendPage*>(blend), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.2"), "60");
    pagetest::Idle();
    // The blend is mixed anew from the flows with the button.
    Recalculate(blend);

    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 20.0);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 2), 60.0);
    EXPECT_NEAR(Water("liquid/flow.fraction", 1), 25.0, 1e-9);
    EXPECT_NEAR(Water("liquid/flow.fraction", 2), 75.0, 1e-9);
    EXPECT_NEAR(Water("liquid/flow.rate", 0), 80.0, 1e-9);
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 1.0, 1e-6);
    EXPECT_NEAR(Water("liquid/na.meql", 0), 4.5, 1e-6);
    EXPECT_NEAR(Water("liquid/cl.meql", 0), 3.375, 1e-6);
    // The table shows the shares; the summary the blend's total hardness (Ca only here).
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(blend, "flow.rate.2")), "60");
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(blend);
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* hardness = pagetest::FindByName(summaries.front(), "summary/gh");
    ASSERT_NE(hardness, nullptr);
    double shown = 0.0;
    ASSERT_TRUE(pagetest::Shown(hardness).ToCDouble(&shown)) << pagetest::Shown(hardness);
    EXPECT_NEAR(shown, 1.0, 0.01);
    // In the 1280 x 800 window the description of the blend stands whole inside the page.
    ExpectInsidePage(Tab(2), {WaterAnalysisBlendPage::ID_WATER_SOURCE, WaterAnalysisBlendPage::ID_WATER_TYPE,
                              WaterAnalysisBlendPage::ID_COUNTRY, WaterAnalysisBlendPage::ID_COMMENTS,
                              WaterAnalysisBlendPage::ID_SAMPLING_DATE, WaterAnalysisBlendPage::ID_RECALCULATE});
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-blend"));

    // The blend was looked at: the user may move on, and the design takes the blend.
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Feeds of 30 and 10 m3/h at 12 and 32 degC: the blend mixed with "Recalculate Blend" is at
// 17 degC, whatever temperature it held before, and its page shows that as the blend's
// temperature (entered and taken).
TEST_P(IonExchangeWaterAnalysis, AMixedBlendIsAtTheFlowWeightedTemperatureOfItsFeeds)
{
    NewProject(GetParam().type, "Blend temperature");
    EnterTwoFeeds();
    constexpr int kTemperatureEntered = 11219, kTemperatureTaken = 11221;
    for (const auto& [tab, text] : {std::pair{0, "12"}, std::pair{1, "32"}}) {
        Book()->SetSelection(tab);
        pagetest::Idle();
        wxWindow* field = pagetest::FindById(Tab(tab), kTemperatureEntered);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, text);
        pagetest::Idle();
    }
    ASSERT_NEAR(Water("liquid/temp.orig", 1), 12.0, 1e-9);
    ASSERT_NEAR(Water("liquid/temp.orig", 2), 32.0, 1e-9);
    OpenBlend();
    wxWindow* blend = Tab(2);
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.1"), "30");
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.2"), "10");
    pagetest::Idle();
    Recalculate(blend);

    EXPECT_NEAR(Water("liquid/temp", 0), 17.0, 1e-9);
    EXPECT_NEAR(Water("liquid/temp.orig", 0), 17.0, 1e-9);
    for (int id : {kTemperatureEntered, kTemperatureTaken}) {
        wxWindow* field = pagetest::FindById(blend, id);
        ASSERT_NE(field, nullptr) << id;
        double shown = 0.0;
        ASSERT_TRUE(pagetest::Shown(field).ToCDouble(&shown)) << pagetest::Shown(field);
        EXPECT_NEAR(shown, 17.0, 1e-6) << id;
    }
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-blend-temperature"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Enter in a feed's flow on the blend page: the demineralization, softening and mixed-bed
// pages design the plant with the blend as it stands (the shares follow the flows, the blend's
// analysis waits for "Recalculate Blend", which mixes the stored flows and does not take a flow
// typed without Enter); the check's page stores the flow and keeps the shares and the blend as
// they were mixed until "Recalculate Blend", and the page is not left while the blend shown was
// mixed with other flows.
TEST_P(IonExchangeWaterAnalysis, AFeedFlowEnteredOnTheBlendPageReachesTheBlend)
{
    NewProject(GetParam().type, "Flow entered");
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    const double mixed = Water("liquid/na.meql", 0);
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.2"), "60");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 2), 60.0);
    if (FlowEnterOnlyStores()) {
        EXPECT_GT(std::abs(Water("liquid/flow.fraction", 2) - 75.0), 0.01);
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
        EXPECT_TRUE(Said("The blend wasn't checked after changes were applied to one of the feeds.")) << Messages();
        // Going to a feed and back is no recalculation either.
        Book()->SetSelection(0);
        OpenBlend();
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
        EXPECT_TRUE(Said("The blend wasn't checked")) << Messages();
        Recalculate(blend);
    } else {
        // The shares and the blend's flow follow; its analysis is the one mixed before.
        EXPECT_NEAR(Water("liquid/flow.fraction", 1), 25.0, 1e-9);
        EXPECT_NEAR(Water("liquid/flow.fraction", 2), 75.0, 1e-9);
        EXPECT_NEAR(Water("liquid/flow.rate", 0), 80.0, 1e-9);
        EXPECT_DOUBLE_EQ(Water("liquid/na.meql", 0), mixed);
        ASSERT_GT(std::abs(mixed - 4.5), 0.01);
        // A flow typed without Enter is not what the button mixes.
        pagetest::Type(pagetest::FindByName(blend, "flow.rate.1"), "40");
        Recalculate(blend);
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 20.0);
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(blend, "flow.rate.1")), "20");
    }
    EXPECT_NEAR(Water("liquid/flow.fraction", 1), 25.0, 1e-9);
    EXPECT_NEAR(Water("liquid/flow.fraction", 2), 75.0, 1e-9);
    EXPECT_NEAR(Water("liquid/na.meql", 0), 4.5, 1e-6);
    // (20 x 1.5 + 60 x 5.5) / 80 = 4.5 meq/l sodium: the blend the shares give, so the page is left.
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Enter in a feed's water source stores it and designs the plant again, but is no change of the
// feed's analysis: the blend looked at stays checked and the arrangement is not marked.
TEST_P(IonExchangeWaterAnalysis, EnterInAFeedsDescriptionIsNoChangeOfItsAnalysis)
{
    NewProject(GetParam().type, "Feed description");
    EnterTwoFeeds();
    OpenBlend();
    Book()->SetSelection(1);
    pagetest::Idle();
    DetailData* recalculate = P().FindDetail("arrangement/recalculate");
    ASSERT_NE(recalculate, nullptr);
    recalculate->SetValue(false);
    pagetest::TypeAndEnter(pagetest::FindById(Tab(1), WaterAnalysisFeedPage::ID_WATER_SOURCE), "River");
    pagetest::Idle();
    // In the 1280 x 800 window the feed's description stands whole inside the page.
    ExpectInsidePage(Tab(1), {WaterAnalysisFeedPage::ID_WATER_SOURCE, WaterAnalysisFeedPage::ID_WATER_TYPE,
                              WaterAnalysisFeedPage::ID_COUNTRY, WaterAnalysisFeedPage::ID_PLACE,
                              WaterAnalysisFeedPage::ID_COMMENTS, WaterAnalysisFeedPage::ID_SAMPLING_DATE});
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-feed-2"));
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 2)->GetStringValue(), "River");
    EXPECT_FALSE(recalculate->GetBoolValue());
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The summary below a feed's analysis: the weak anions above the catalogue's share
// ("a2.a1a2.limit", 60 %) are shown in the above colour and flagged in their details; inside,
// neither. The alkalinity's share of the cation salinity is bounded by "kh.gsc.limit" from below,
// as every module's low-carbonic-hardness message reads the setting (a water with 2.5 meq/l
// hydrogen carbonate is no fault; one with less than the share is, in the below colour).
TEST_P(IonExchangeWaterAnalysis, TheSummaryColoursAndFlagsTheRatiosTheCatalogueBounds)
{
    NewProject(GetParam().type, "Summary limits");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    const wxColour above(255, 160, 144), below(128, 192, 255);
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Tab(0));
    ASSERT_EQ(summaries.size(), 1u);
    auto field = [&](const char* key) { return pagetest::FindByName(summaries.front(), key); };
    auto flag = [&](const char* key) { return P().FindLiquidDetail(key, 1)->GetRangeFlag(); };
    // The figures stand on a sunken, tinted panel, its two grids apart by a vertical line.
    wxWindow* tinted = pagetest::FindById(summaries.front(), 11302);
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->HasFlag(wxBORDER_SUNKEN));
    EXPECT_EQ(tinted->GetBackgroundColour(), wxColour(254, 244, 231));
    const auto lines = pagetest::FindAll<wxStaticLine>(tinted);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.front()->IsVertical());
    EXPECT_EQ(lines.front()->GetId(), wxID_STATIC);
    // 2.5 meq/l hydrogen carbonate beside 1.5 meq/l chloride: above 60 % weak anions.
    EnterIons(Tab(0), {{"ca", "2.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
    ASSERT_GT(Water("summary/a2_a1a2", 1), 60.0);
    EXPECT_EQ(flag("summary/a2_a1a2"), 1);
    EXPECT_EQ(field("summary/a2_a1a2")->GetBackgroundColour(), above);
    const double khLimit = Settings::GetSetting(GetParam().type, "kh.gsc.limit", "-", "-", "-").GetDoubleValue();
    const std::string type = GetParam().type;
    ASSERT_NEAR(Water("summary/kh_gsc", 1), 62.5, 1e-6);
    ASSERT_GT(Water("summary/kh_gsc", 1), khLimit);
    EXPECT_EQ(flag("summary/kh_gsc"), 0);
    EXPECT_NE(field("summary/kh_gsc")->GetBackgroundColour(), above);
    EXPECT_NE(field("summary/kh_gsc")->GetBackgroundColour(), below);
    // The picture shows the weak anions' share: the page scrolled to its lower right.
    for (wxWindow* w = summaries.front(); w; w = w->GetParent())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
            scrolled->Scroll(scrolled->GetVirtualSize().x, scrolled->GetVirtualSize().y);
            break;
        }
    pagetest::Idle();
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-summary-limits"));
    // No hydrogen carbonate, all chloride: few weak anions, no alkalinity.
    EnterIons(Tab(0), {{"cl", "4"}, {"hco3", "0"}});
    ASSERT_LT(Water("summary/a2_a1a2", 1), 60.0);
    EXPECT_EQ(flag("summary/a2_a1a2"), 0);
    EXPECT_NE(field("summary/a2_a1a2")->GetBackgroundColour(), above);
    // The alkalinity is a sum like the others: shown as the hydrogen carbonate, flagged and
    // coloured below 0 (a stored analysis the page did not check), not at 0.
    EXPECT_EQ(flag("summary/alk"), 0);
    EXPECT_EQ(pagetest::Shown(field("summary/alk")), "0.00");
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    P().FindLiquidDetail("liquid/hco3.meql", 1)->SetValue(-0.5);
    notebook->TransferDetailsToWindow();
    EXPECT_EQ(pagetest::Shown(field("summary/alk")), "-0.50");
    EXPECT_EQ(flag("summary/alk"), -1);
    EXPECT_EQ(field("summary/alk")->GetBackgroundColour(), below);
    // Its share then lies below every bound.
    ASSERT_LT(Water("summary/kh_gsc", 1), std::min(khLimit, 0.0));
    EXPECT_EQ(flag("summary/kh_gsc"), -1);
    EXPECT_EQ(field("summary/kh_gsc")->GetBackgroundColour(), below);
    P().FindLiquidDetail("liquid/hco3.meql", 1)->SetValue(0.0);
    notebook->TransferDetailsToWindow();
    EXPECT_EQ(flag("summary/alk"), 0);
    // Without alkalinity its share is at 0: below a lowest share that lies above 0
    // (demineralization's and softening's 0.1 %), not below the mixed bed's 0.
    const bool tooLittle = khLimit > 0.0;
    EXPECT_EQ(flag("summary/kh_gsc"), tooLittle ? -1 : 0);
    EXPECT_NE(field("summary/kh_gsc")->GetBackgroundColour(), above);
    EXPECT_EQ(field("summary/kh_gsc")->GetBackgroundColour() == below, tooLittle);
    if (type == "SD") {
        EXPECT_TRUE(tooLittle) << "the softening catalogue's lowest share lies above 0";
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A user who just typed a feed's flow clicks "Add feed" while the field still has the focus: the
// new tabs are drawn without a word from the toolkit on standard error (a tab drawn before it
// was given a size is one line there).
TEST_P(IonExchangeWaterAnalysis, AddingAFeedFromAFieldWritesNothingOnStandardError)
{
    pagetest::StandardErrorCapture capture;
    ASSERT_TRUE(capture.Capturing()) << "standard error cannot be taken over";
    NewProject(GetParam().type, "Feeds added from a field");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EnterIons(Tab(0), {{"ca", "2.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
    SettleWindowSize();
    pagetest::Idle();
    capture.Take();
    std::string lines;
    for (int feeds = 2; feeds <= 3; ++feeds) {
        wxWindow* last = Tab(feeds - 2);
        auto* flow = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(last, "flow.rate"));
        wxWindow* add = pagetest::FindById(last, WaterAnalysisFeedPage::ID_ADD_FEED);
        ASSERT_NE(flow, nullptr) << feeds;
        ASSERT_NE(add, nullptr) << feeds;
        if (!add->IsEnabled())
            GTEST_SKIP() << "the module adds no feeds here";
        flow->SetFocus();
        pagetest::Idle();
        pagetest::Click(add);
        pagetest::Idle();
        EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), feeds);
        lines += pagetest::MessagesOf(capture.Take(), "adding feed " + std::to_string(feeds));
    }
    EXPECT_TRUE(lines.empty()) << "written on standard error:\n" << lines;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Enter in the blend's water source stores it. The mixed bed keeps its blend and design as they
// are (its blend follows the flows); the other modules mix the blend again and design the plant.
TEST_P(IonExchangeWaterAnalysis, EnterInTheBlendsWaterSourceStoresIt)
{
    NewProject(GetParam().type, "Blend description");
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    P().FindLiquidDetail("liquid/ca.meql", 0)->SetValue(99.0);
    P().SetStatus(2);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(pagetest::FindById(blend, WaterAnalysisFeedPage::ID_WATER_SOURCE), "Lake");
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), "Lake");
    EXPECT_EQ(P().GetStatus(), 1);
    if (std::string(GetParam().type) == "MB")
        EXPECT_DOUBLE_EQ(Water("liquid/ca.meql", 0), 99.0);
    else
        EXPECT_LT(Water("liquid/ca.meql", 0), 3.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The notebook of feeds fills the page on a border of 3 pixels: the mixed bed's on the left
// only, the softening plant's on every side.
TEST_P(IonExchangeWaterAnalysis, TheNotebookStandsOnItsModulesBorder)
{
    const std::string module = GetParam().type;
    if (module != "SD" && module != "MB")
        GTEST_SKIP() << "the demineralization's notebook is its engineer's";
    NewProject(GetParam().type, "Notebook border");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(Book(), nullptr);
    ASSERT_NE(Book()->GetContainingSizer(), nullptr);
    wxSizerItem* item = Book()->GetContainingSizer()->GetItem(Book());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), (module == "MB" ? wxLEFT : wxALL) | wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 3);
}

// The sizer items that hold a feed page's feed-button row and its flow row (null where missing).
std::pair<wxSizerItem*, wxSizerItem*> FeedAndFlowRowItems(wxWindow* tab)
{
    wxWindow* add = pagetest::FindById(tab, 12100);
    wxWindow* paste = pagetest::FindById(tab, 12106);
    if (!add || !paste || !add->GetContainingSizer() || !add->GetParent()->GetSizer())
        return {nullptr, nullptr};
    wxSizerItem* buttonRow = nullptr;
    wxSizerItem* flowRow = nullptr;
    std::function<void(wxSizer*)> find = [&](wxSizer* sizer) {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* child = item->GetSizer())
            {
                if (child == add->GetContainingSizer())
                    buttonRow = item;
                else if (child == paste->GetContainingSizer())
                    flowRow = item;
                else
                    find(child);
            }
    };
    find(add->GetParent()->GetSizer());
    return {buttonRow, flowRow};
}

// A softening feed's header is parted from its analysis by a line on a 5-pixel border left, right
// and above it (none below), and the analysis and its summary stand on a border of 3 pixels.
TEST_P(IonExchangeWaterAnalysis, ASofteningFeedsLineAndAnalysisStandOnTheirBorders)
{
    if (std::string(GetParam().type) != "SD")
        GTEST_SKIP() << "the softening feed page's borders";
    NewProject(GetParam().type, "Feed borders");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* tab = Tab(0);
    auto lines = pagetest::FindAll<wxStaticLine>(tab);
    ASSERT_FALSE(lines.empty());
    wxSizerItem* line = lines.front()->GetContainingSizer()->GetItem(lines.front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxTOP | wxEXPAND);
    EXPECT_EQ(line->GetBorder(), 5);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(tab);
    ASSERT_FALSE(panels.empty());
    wxWindow* below[] = {panels.front(), pagetest::FindById(tab, 12120)};
    for (wxWindow* w : below)
    {
        ASSERT_NE(w, nullptr);
        wxSizerItem* item = w->GetContainingSizer()->GetItem(w);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << w->GetId();
        EXPECT_EQ(item->GetBorder(), 3) << w->GetId();
    }
    // The comments button under a spacer of 13 pixels and its own border of 3, the label "Date of
    // sampling" under a spacer of 14 and its own border of 3.
    wxWindow* comments = pagetest::FindById(tab, 12117);
    ASSERT_NE(comments, nullptr);
    ASSERT_NE(comments->GetContainingSizer(), nullptr);
    EXPECT_EQ(comments->GetPosition().y - comments->GetContainingSizer()->GetPosition().y, 13 + 3);
    wxWindow* dateLabel = pagetest::FindByLabel(tab, "Date of sampling:");
    ASSERT_NE(dateLabel, nullptr);
    EXPECT_EQ(dateLabel->GetPosition().y - comments->GetRect().GetBottom() - 1, 14 + 3);
    // The feed buttons' line on a 3-pixel border right, above and below; the flow line under it
    // takes the spare height.
    const auto [buttonRow, flowRow] = FeedAndFlowRowItems(tab);
    ASSERT_NE(buttonRow, nullptr);
    EXPECT_EQ(buttonRow->GetFlag() & wxALL, wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(buttonRow->GetBorder(), 3);
    ASSERT_NE(flowRow, nullptr);
    EXPECT_EQ(flowRow->GetProportion(), 1);
}

// A mixed bed's feed-button row stands on no border of its own: the flow row follows it at once.
TEST_P(IonExchangeWaterAnalysis, AMixedBedsFeedButtonRowStandsOnNoBorder)
{
    if (std::string(GetParam().type) != "MB")
        GTEST_SKIP() << "the mixed bed's feed-button row";
    NewProject(GetParam().type, "Feed button row");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    const auto [buttonRow, flowRow] = FeedAndFlowRowItems(Tab(0));
    ASSERT_NE(buttonRow, nullptr);
    EXPECT_EQ(buttonRow->GetFlag() & wxALL, 0);
    EXPECT_EQ(buttonRow->GetBorder(), 0);
    ASSERT_NE(flowRow, nullptr);
}

// On the blend tab of a softening plant and of a mixed bed, an Enter that changes nothing marks
// neither the project window nor the project's changed flag, in the blend's water source and in
// a feed flow. A changed water source marks both.
TEST_P(IonExchangeWaterAnalysis, AnUnchangedEnterOnTheBlendTabMarksNothing)
{
    const std::string module = GetParam().type;
    if (module != "SD" && module != "MB")
        GTEST_SKIP() << "the demineralization's blend tells its window of every commit";
    NewProject(GetParam().type, "Unchanged blend Enter");
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    pagetest::TypeAndEnter(pagetest::FindById(blend, WaterAnalysisFeedPage::ID_WATER_SOURCE), "Lake");
    pagetest::Idle();
    DetailData* result = P().FindDetail("project/qnetto");
    ASSERT_NE(result, nullptr);
    struct Case {
        const char* field;
        const char* typed; // empty: Enter as the field shows
        bool marks;
    };
    for (const Case& c : {Case{"water.source", "", false}, Case{"flow.rate.1", "", false},
                          Case{"water.source", "River", true}}) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.typed + "'");
        wxWindow* field = std::string(c.field) == "water.source"
                              ? pagetest::FindById(blend, WaterAnalysisFeedPage::ID_WATER_SOURCE)
                              : pagetest::FindByName(blend, c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(EnterIn(field, c.typed, *result).marked, c.marks);
    }
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), "River");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Removing a feed asks first: "No" keeps it with its analysis, "Yes" removes it and the blend.
TEST_P(IonExchangeWaterAnalysis, RemovingAFeedAsksFirst)
{
    NewProject(GetParam().type, "Remove a feed");
    EnterTwoFeeds();
    wxWindow* remove = pagetest::FindById(Tab(1), WaterAnalysisFeedPage::ID_REMOVE_FEED);
    ASSERT_NE(remove, nullptr);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO;
    pagetest::Click(remove);
    pagetest::Idle();
    EXPECT_TRUE(Said("Do you really want to remove feed 2?")) << Messages();
    EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    EXPECT_EQ(Book()->GetPageCount(), 3u);
    EXPECT_NEAR(Water("liquid/na.meql", 2), 5.5, 1e-9);

    // The plant is designed again with the feed that remains: the design's net flow is written
    // anew.
    DetailData* netFlow = NetFlowAwaitingDesign();
    ASSERT_NE(netFlow, nullptr);
    pagetest::Record().answer = wxYES;
    pagetest::Click(remove);
    pagetest::Idle();
    // (A check line without installed resin volumes cannot be rated: it keeps what it had.)
    if (std::string(GetParam().type) != "VEC") {
        EXPECT_NE(netFlow->GetDoubleValue(), kUndesigned) << Messages();
    }
    EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    EXPECT_NEAR(Water("liquid/ca.meql", 1), 2.5, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The numbers of a water (its ions, their sums, pH, carbon dioxide, flow) as stored.
std::map<std::string, double> Numbers(const Project& project, int liquid)
{
    std::map<std::string, double> numbers;
    for (const auto& [key, detail] : project.GetLiquidDetails(liquid))
        if (detail.IsDouble())
            numbers[key.utf8_string()] = detail.GetDoubleValue();
    return numbers;
}

// An analysis change marks a one-feed project; the page built next works the feed out again, as
// an edit would, and clears the mark. A stored sample so marked opens with the same water and
// the same design (its carbon dioxide calculated from pH and hydrogen carbonate stays; the
// run time of the line stays); an entry changed elsewhere reaches the design water at once.
TEST_P(IonExchangeWaterAnalysis, AMarkedOneFeedAnalysisIsWorkedOutAgainWhenThePageOpens)
{
    ASSERT_GT(OpenSample(GetParam().type), 0);
    ASSERT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    DetailData* recalculate = P().FindDetail("arrangement/recalculate");
    ASSERT_NE(recalculate, nullptr);
    // The sample as the page and the design leave it.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    const auto feed = Numbers(P(), 1);
    const auto design = Numbers(P(), 0);
    const DetailData* runTime = P().FindDetail("project/lz");
    const double hours = runTime ? runTime->GetDoubleValue() : 0.0;
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();

    recalculate->SetValue(true);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    EXPECT_FALSE(recalculate->GetBoolValue());
    for (const auto& [water, before] : {std::pair{1, &feed}, std::pair{0, &design}}) {
        const auto after = Numbers(P(), water);
        for (const auto& [key, value] : *before)
            EXPECT_NEAR(after.at(key), value, 1e-9 * std::max(1.0, std::abs(value))) << key << " of water " << water;
    }
    if (runTime) {
        EXPECT_NEAR(runTime->GetDoubleValue(), hours, 1e-9 * std::max(1.0, hours));
    }
    if (P().FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue()) {
        EXPECT_GT(Water("liquid/co2.meql", 1), 0.0);
    }

    // Edited on the page: marked again.
    EnterIons(Tab(0), {{"na", "1.2345"}});
    EXPECT_TRUE(recalculate->GetBoolValue());
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    const double sodium = Water("liquid/na.meql", 1);
    ASSERT_GT(sodium, 0.0);
    EXPECT_NEAR(Water("liquid/na.meql", 0), sodium, 1e-9);
    // The entered sodium doubled elsewhere, the mark set: the design water follows when the page
    // opens. Unmarked, the feed's own concentrations follow too (the editor derives them when it
    // shows the water), and so does the design water: the page designs as soon as it is built.
    DetailData* entered = P().FindLiquidDetail("liquid/na.orig", 1);
    const double typed = entered->GetDoubleValue();
    entered->SetValue(2.0 * typed);
    recalculate->SetValue(true);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_NEAR(Water("liquid/na.meql", 1), 2.0 * sodium, 1e-9);
    EXPECT_NEAR(Water("liquid/na.meql", 0), 2.0 * sodium, 1e-9);
    EXPECT_FALSE(recalculate->GetBoolValue());
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    entered->SetValue(typed);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_NEAR(Water("liquid/na.meql", 1), sodium, 1e-9);
    EXPECT_NEAR(Water("liquid/na.meql", 0), sodium, 1e-9);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_NEAR(Water("liquid/na.meql", 0), sodium, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// "Calculate CO2" off, the carbon dioxide typed in the field is the feed's, in the unit the field
// shows, and later Enters keep it; on again, the feed's carbon dioxide is the one calculated from
// pH and hydrogen carbonate, not the typed one, also after an unchanged Enter in the flow, and the
// design that Enter makes is made for it.
TEST_P(IonExchangeWaterAnalysis, TheCarbonDioxideIsTypedWhileNotCalculatedAndCalculatedAgainWhenTicked)
{
    ASSERT_GT(OpenSample(GetParam().type), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* feed = Tab(0);
    wxWindow* calculate = pagetest::FindById(feed, 11226);
    wxWindow* field = pagetest::FieldAfterLabel(feed, "CO2:");
    ASSERT_NE(calculate, nullptr);
    ASSERT_NE(field, nullptr);
    const IonTable& ions = IonTable::Instance();
    struct Case {
        const char* typed;
        double value;
    };
    for (const Case& c : {Case{"17.5", 17.5}, Case{"0.25", 0.25}}) {
        SCOPED_TRACE(c.typed);
        pagetest::SetChecked(calculate, false);
        pagetest::Idle();
        ASSERT_FALSE(P().FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
        ASSERT_TRUE(field->IsEnabled());
        const std::string unit = P().FindLiquidDetail("liquid/co2.unit", 1)->GetStringValue().utf8_string();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        const double typedMeql = ions.ConvertToMeql(c.value, "co2", unit);
        EXPECT_NEAR(Water("liquid/co2.orig", 1), c.value, 1e-12);
        EXPECT_NEAR(Water("liquid/co2.meql", 1), typedMeql, 1e-9 * std::max(1.0, typedMeql));
        // A further Enter elsewhere on the page keeps what was typed.
        wxWindow* ph = pagetest::FindById(feed, 11222);
        ASSERT_NE(ph, nullptr);
        pagetest::TypeAndEnter(ph, pagetest::Shown(ph));
        pagetest::Idle();
        EXPECT_NEAR(Water("liquid/co2.meql", 1), typedMeql, 1e-9 * std::max(1.0, typedMeql));

        pagetest::SetChecked(calculate, true);
        pagetest::Idle();
        ASSERT_TRUE(P().FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
        EXPECT_FALSE(field->IsEnabled());
        // One feed is the water designed for, whether or not the tick designed the plant.
        EXPECT_NEAR(Water("liquid/co2.meql", 0), Water("liquid/co2.meql", 1), 1e-9 * std::max(1.0, typedMeql));
        // An unchanged Enter in the flow (where the demineralization line designs) keeps it too.
        if (wxWindow* flow = pagetest::FindByName(feed, "flow.rate")) {
            pagetest::TypeAndEnter(flow, pagetest::Shown(flow));
            pagetest::Idle();
        }
        // The water the plant was designed for (one feed: the feed itself) holds it as well.
        const double kept = Water("liquid/co2.meql", 1);
        const double designed = Water("liquid/co2.meql", 0);
        P().CalculateFeed();
        P().CalculateDesign();
        const double calculated = Water("liquid/co2.meql", 1);
        EXPECT_GT(calculated, 0.0);
        EXPECT_GT(std::fabs(calculated - typedMeql), 1e-6) << "the case must tell the two apart";
        EXPECT_NEAR(kept, calculated, 1e-9 * std::max(1.0, calculated));
        EXPECT_NEAR(designed, calculated, 1e-9 * std::max(1.0, calculated));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The CO2 calculator computes the carbon dioxide of the feed from its pH, temperature and
// hydrogen carbonate, and designs the plant for it while it is open. Cancelled or closed, at once
// or after edits in it, it leaves the feed as it was, the carbon dioxide typed on the page
// included, and the water the plant is designed for as well.
TEST_P(IonExchangeWaterAnalysis, ACancelledCO2CalculatorLeavesTheFeedAndTheDesignedWaterAsTheyWere)
{
    ASSERT_GT(OpenSample(GetParam().type), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* feed = Tab(0);
    wxWindow* calculate = pagetest::FindById(feed, 11226);
    wxWindow* co2 = pagetest::FieldAfterLabel(feed, "CO2:");
    ASSERT_NE(calculate, nullptr);
    ASSERT_NE(co2, nullptr);
    pagetest::SetChecked(calculate, false);
    pagetest::Idle();
    // Far from what pH and hydrogen carbonate give, so that the two cannot be taken for each other.
    pagetest::TypeAndEnter(co2, "17.5");
    pagetest::Idle();
    auto values = [&](int liquid) {
        std::map<wxString, double> numbers;
        for (const auto& [key, detail] : P().GetLiquidDetails(liquid))
            if (detail.IsDouble())
                numbers[key] = detail.GetDoubleValue();
        return numbers;
    };
    const auto feedBefore = values(1);
    const auto designedBefore = values(0);
    const double typed = feedBefore.at("liquid/co2.meql");

    struct Case {
        const char* name;
        bool edited;      // pH and hydrogen carbonate typed in the calculator first
        bool closeWindow; // ended by closing its window instead of "Cancel"
    };
    for (const Case& c : {Case{"cancelled at once", false, false}, Case{"cancelled after edits", true, false},
                          Case{"closed after edits", true, true}}) {
        SCOPED_TRACE(c.name);
        {
            vtCO2CalculatorDialog dialog(&P(), 1, feed);
            EXPECT_GT(std::fabs(Water("liquid/co2.meql", 1) - typed), 0.1 * typed)
                << "open, the carbon dioxide is the calculated one";
            if (c.edited) {
                std::vector<VtTextCtrl*> fields;
                for (wxWindow* child : dialog.GetPanel()->GetChildren())
                    if (auto* field = dynamic_cast<VtTextCtrl*>(child))
                        fields.push_back(field);
                ASSERT_EQ(fields.size(), 4u);
                pagetest::TypeAndEnter(fields[0], "6.8");
                pagetest::TypeAndEnter(fields[2], "100");
                pagetest::Idle();
                EXPECT_NEAR(Water("liquid/ph", 1), 6.8, 1e-12);
            }
            if (c.closeWindow) {
                dialog.Close();
            } else {
                wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                dialog.FindWindow(wxID_CANCEL)->GetEventHandler()->ProcessEvent(cancel);
                EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
            }
        }
        EXPECT_FALSE(P().FindLiquidDetail("liquid/calculate.co2", 1)->GetBoolValue());
        for (const auto& [liquid, before] : {std::pair{1, feedBefore}, std::pair{0, designedBefore}}) {
            const auto after = values(liquid);
            for (const auto& [key, value] : before) {
                SCOPED_TRACE(::testing::Message() << "liquid " << liquid << ", " << key);
                ASSERT_EQ(after.count(key), 1u);
                EXPECT_NEAR(after.at(key), value, 1e-9 * std::max(1.0, std::fabs(value)));
            }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Feeds at pH 7 and 6.2 mix to a water whose pH follows from its mixed carbon dioxide and
// hydrogen carbonate, not to the feeds' mean pH. Wherever the page has the blend mixed anew and
// the plant designed (an Enter in a feed's analysis, the blend tab shown, "Recalculate Blend",
// a feed added), the blend stored is the water one feed calculation mixes from the feeds.
TEST_P(IonExchangeWaterAnalysis, AMixedBlendHasTheMixedWatersPhWhereverThePageMixesIt)
{
    struct Case {
        const char* path;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Enter in a feed's analysis", [] {}},
        {"the blend tab shown", [this] { OpenBlend(); }},
        {"Recalculate Blend",
         [this] {
             OpenBlend();
             // A blend left otherwise, so that only the button can bring the mix back.
             P().FindLiquidDetail("liquid/ph", 0)->SetValue(9.0);
             Recalculate(Tab(2));
         }},
        {"a feed added",
         [this] {
             P().FindLiquidDetail("liquid/ph", 0)->SetValue(9.0);
             pagetest::Click(pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_ADD_FEED));
             pagetest::Idle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(TwoFeedsToMix("Mixed pH"));
        c.act();
        // A request to mix still open is met by the next calculation: nothing to compare yet.
        if (P().FindDetail("arrangement/calculate.blend")->GetBoolValue())
            continue;
        FeedConfig config = DetailUtility::LoadFeedConfig(&P());
        config.calculateBlend = true;
        FeedCalculation mixed(config);
        mixed.Calculate();
        const Liquid& blend = mixed.GetResult().blend;
        double meanPh = 0.0;
        for (std::size_t i = 0; i < mixed.GetResult().feedLiquids.size(); ++i)
            meanPh += mixed.GetResult().flowFractions[i + 1] / 100.0 * mixed.GetResult().feedLiquids[i].ph;
        ASSERT_GT(std::fabs(blend.ph - meanPh), 0.01) << "the case must tell the mix from the mean";
        EXPECT_NEAR(Water("liquid/ph", 0), blend.ph, 1e-6);
        EXPECT_NEAR(Water("liquid/co2.meql", 0), blend.meql.co2.value, 1e-6);
        EXPECT_NEAR(Water("liquid/hco3.meql", 0), blend.meql.hco3.value, 1e-6);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A blend once mixed stays the mix: what follows without a request to mix (the page left, a
// design started elsewhere, the project saved and opened again, printed) keeps the mixed water's
// pH beside its mixed carbon dioxide and hydrogen carbonate, also once its flows moved and came
// back, or its pH alone was typed. A blend whose analysis is no longer the mix is taken as it
// stands, at the feeds' mean pH.
TEST_P(IonExchangeWaterAnalysis, AMixedBlendKeepsTheMixedWatersPhUntilItsFeedsChange)
{
    const auto designElsewhere = [this] {
        try {
            P().CalculateDesign();
        } catch (const std::exception&) {
            // A plant the design stops on (the check's here, before its feed calculation).
        }
    };
    double ph = 0.0; // the mixed water's, of the case running
    struct Case {
        const char* path;
        std::function<void()> act;
        bool staysMixed;
    };
    const Case cases[] = {
        {"the page left", [this] { ChoosePage("Arrangement"); }, true},
        {"a design started elsewhere", designElsewhere, true},
        {"a feed calculation", [this] { P().CalculateFeed(); }, true},
        {"saved, opened again and its blend shown",
         [this] {
             ASSERT_TRUE(Save());
             ASSERT_NE(Reopen(), nullptr);
             ASSERT_NE(ChoosePage("Water analysis"), nullptr);
             OpenBlend();
         },
         true},
        {"the page left, the project saved and printed",
         [this, &ph] {
             ChoosePage("Arrangement");
             ASSERT_TRUE(Save());
             const std::string report = pagetest::ReadPdfText(PrintReport("mixed-blend-ph"));
             ASSERT_FALSE(report.empty());
             // The mixed bed's report prints no pH of its water.
             const pagetest::PrintedFigure printed = pagetest::PrintedAfter(report, "pH");
             if (!std::isnan(printed.value))
                 EXPECT_NEAR(printed.value, ph, 0.5 * std::pow(10.0, -printed.decimals)) << printed.line;
         },
         true},
        {"a flow changed on the blend tab and set back, a feed calculation after each",
         [this] {
             wxWindow* flow = pagetest::FindByName(Tab(2), "flow.rate.1");
             const wxString kept = pagetest::Shown(flow);
             pagetest::TypeAndEnter(flow, "35");
             pagetest::Idle();
             P().CalculateFeed();
             ASSERT_NEAR(Water("liquid/flow.rate", 1), 35.0, 1e-9);
             // The tab shown again shows the shares that calculation stored.
             Book()->SetSelection(0);
             OpenBlend();
             flow = pagetest::FindByName(Tab(2), "flow.rate.1");
             pagetest::TypeAndEnter(flow, kept);
             pagetest::Idle();
             P().CalculateFeed();
             if (std::string(GetParam().type) != "VE")
                 return;
             // By hand: the shares are 2/3 and 1/3 (flows 20 and 10), so the hydrogen carbonate
             // is 2/3 x 2.5 + 1/3 x 2 = 2.3333 meq/l; the feeds' carbon dioxide at pH 7.5 and 6.2
             // (about 0.19 and 3.06 mmol/l at pK1 6.385) mixes to about 1.145 mmol/l, and
             // pH = 6.385 + log10(2.3333 / 1.145) = 6.694, where the feeds' mean pH is
             // 2/3 x 7.5 + 1/3 x 6.2 = 7.0667.
             EXPECT_NEAR(Water("liquid/hco3.meql", 0), 7.0 / 3.0, 1e-9);
             EXPECT_NEAR(Water("liquid/co2.meql", 0), 1.145, 0.005);
             EXPECT_NEAR(Water("liquid/ph", 0), 6.694, 0.005);
         },
         true},
        // Taken as it stands the blend would get the feeds' mean pH, not the one typed.
        {"its pH alone typed on the blend tab, then a feed calculation",
         [this] {
             pagetest::TypeAndEnter(pagetest::FindById(Tab(2), 11222), "7.3");
             pagetest::Idle();
             P().CalculateFeed();
         },
         true},
        {"its analysis changed, then a feed calculation",
         [this] {
             DetailData* ca = P().FindLiquidDetail("liquid/ca.meql", 0);
             ca->SetValue(ca->GetDoubleValue() + 0.5);
             P().CalculateFeed();
         },
         false},
        // Where an Enter in a flow designs the plant, the design leaves no request to mix behind:
        // the blend changed afterwards is taken as it stands.
        {"a flow changed on the blend tab and set back, then its analysis changed and a feed calculation",
         [this] {
             wxWindow* flow = pagetest::FindByName(Tab(2), "flow.rate.1");
             const wxString kept = pagetest::Shown(flow);
             for (const wxString& typed : {wxString("35"), kept}) {
                 pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.1"), typed);
                 pagetest::Idle();
                 EXPECT_FALSE(P().FindDetail("arrangement/calculate.blend")->GetBoolValue()) << typed;
             }
             DetailData* ca = P().FindLiquidDetail("liquid/ca.meql", 0);
             ca->SetValue(ca->GetDoubleValue() + 0.5);
             P().CalculateFeed();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(TwoFeedsToMix("Mixed pH kept"));
        OpenBlend();
        ASSERT_FALSE(P().FindDetail("arrangement/calculate.blend")->GetBoolValue());
        ph = Water("liquid/ph", 0);
        const double co2 = Water("liquid/co2.meql", 0);
        double meanPh = 0.0;
        for (int feed : {1, 2})
            meanPh += Water("liquid/flow.fraction", feed) / 100.0 * Water("liquid/ph", feed);
        ASSERT_GT(std::fabs(ph - meanPh), 0.01) << "the case must tell the mix from the mean";
        c.act();
        if (c.staysMixed) {
            EXPECT_NEAR(Water("liquid/ph", 0), ph, 1e-9);
            EXPECT_NEAR(Water("liquid/co2.meql", 0), co2, 1e-9);
        } else {
            EXPECT_NEAR(Water("liquid/ph", 0), meanPh, 1e-9);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Leaving the page: refused while no ions are entered, while the design water is outside the
// catalogue's temperature range, and while the blend was not looked at after a feed changed.
TEST_P(IonExchangeWaterAnalysis, LeavingThePageChecksTheDesignWater)
{
    NewProject(GetParam().type, "Leaving checks");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("No ion concentrations were entered.")) << Messages();
    ASSERT_EQ(CurrentLabel(), "Water analysis");

    EnterTwoFeeds();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("The blend wasn't checked after changes were applied to one of the feeds.")) << Messages();

    OpenBlend();
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.2"), "60");
    // A stored blend far hotter than the catalogue allows.
    P().FindLiquidDetail("liquid/temp", 0)->SetValue(150.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("Raw feed water temperature is out of range.")) << Messages();
    P().FindLiquidDetail("liquid/temp", 0)->SetValue(Water("liquid/temp", 1));

    // A changed feed makes the blend unchecked again, until its tab is opened.
    Book()->SetSelection(0);
    EnterIons(Tab(0), {{"na", "2.5"}});
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Said("The blend wasn't checked")) << Messages();
    OpenBlend();
    // (20 x 2.5 + 60 x 5.5) / 80 = 4.75 meq/l sodium, at the feeds' temperature again.
    EXPECT_NEAR(Water("liquid/na.meql", 0), 4.75, 1e-6);
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The analysis messages of the water reach the project window's message list: when the page
// opens, and after an analysis edited on a feed tab (here one without magnesium).
TEST_P(IonExchangeWaterAnalysis, AnalysisMessagesReachTheProjectWindowsList)
{
    // A line that can be designed (the check: rated, which needs the installed line of its
    // sample), since the design brings the analysis messages.
    if (std::string(GetParam().type) == "VEC") {
        ASSERT_GT(OpenSample(GetParam().type), 0);
    } else {
        NewProject(GetParam().type, "Messages");
        if (DetailData* flow = P().FindDetail("project/qbrutto"))
            flow->SetValue(100.0);
        NetFlowAwaitingDesign(); // the run time and resins as well
    }
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Idle(); // the messages of the opened page are listed
    auto* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    list->Clear();
    list->Append("stale");
    EnterIons(Tab(0), {{"ca", "2.5"}, {"mg", "0"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
    // Demineralization and its check design for the water at the page's moments, not while it
    // is typed: the Enter in the feed's flow brings the messages of the water typed.
    const std::string type = GetParam().type;
    if (type == "VE" || type == "VEC") {
        wxWindow* flow = pagetest::FindByName(Tab(0), "flow.rate");
        ASSERT_NE(flow, nullptr);
        pagetest::TypeAndEnter(flow, pagetest::Shown(flow));
    }
    pagetest::Idle();
    std::vector<std::string> shown;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        shown.push_back(list->GetString(i).utf8_string());
    std::string all;
    for (const std::string& m : shown)
        all += m + "\n";
    // The list was filled anew by the feed tab's edit.
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "stale"), shown.end()) << all;
    bool waterMessage = false;
    for (const std::string& m : shown)
        waterMessage = waterMessage || m.find("Water analysis") != std::string::npos ||
                       m.find("water analysis") != std::string::npos;
    EXPECT_TRUE(waterMessage) << all;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The feed tab's controls carry the ion-exchange pages' ids (place 12124, library 12122 and
// 12123, source flow 12109 but on the mixed bed's tab, summary 12120); the blend tab keeps its water-library box hidden
// (buttons 12115, 12116) beside the comments and its copy button beside the recalculation. The
// check's blend shows the plant's gross water volume per cycle.
TEST_P(IonExchangeWaterAnalysis, FeedAndBlendTabsCarryTheirControls)
{
    NewProject(GetParam().type, "Controls");
    EnterTwoFeeds();
    wxWindow* feed = Tab(0);
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(pagetest::FindById(feed, 12124)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(feed, 12122)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(feed, 12123)), nullptr);
    ASSERT_NE(pagetest::FindByName(feed, "flow.rate"), nullptr);
    EXPECT_EQ(pagetest::FindByName(feed, "flow.rate")->GetId() == 12109, std::string(GetParam().type) != "MB");
    EXPECT_NE(dynamic_cast<WaterAnalysisSummaryPanel*>(pagetest::FindById(feed, 12120)), nullptr);
    // The clipboard buttons stand at the two ends of the flow row: paste before the flow rate,
    // copy after its unit.
    {
        wxWindow* flow = pagetest::FindByName(feed, "flow.rate");
        wxWindow* paste = pagetest::FindByName(feed, "paste.1");
        wxWindow* copy = pagetest::FindByName(feed, "copy.1");
        ASSERT_NE(paste, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(paste->GetContainingSizer(), flow->GetContainingSizer());
        EXPECT_EQ(copy->GetContainingSizer(), flow->GetContainingSizer());
        EXPECT_LT(paste->GetRect().GetRight(), flow->GetRect().GetLeft());
        EXPECT_GT(copy->GetRect().GetLeft(), flow->GetRect().GetRight());
    }
    // Enter in the place field stores it.
    pagetest::TypeAndEnter(pagetest::FindById(feed, 12124), "Well 7");
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/place", 1)->GetStringValue(), "Well 7");

    OpenBlend();
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(Tab(2));
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(blend->GetLibraryBox(), nullptr);
    EXPECT_FALSE(blend->GetLibraryBox()->IsShown());
    EXPECT_NE(pagetest::FindById(blend->GetLibraryBox(), 12115), nullptr);
    EXPECT_NE(pagetest::FindById(blend->GetLibraryBox(), 12116), nullptr);
    wxWindow* copy = pagetest::FindByName(blend, "copy.0");
    wxWindow* recalculate = pagetest::FindByName(blend, "blend.calculate");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(recalculate, nullptr);
    EXPECT_EQ(copy->GetContainingSizer(), recalculate->GetContainingSizer());
    EXPECT_EQ(blend->GetFlowField(1)->GetId(), 12109);
    pagetest::TypeAndEnter(blend->GetFlowField(1), "20");
    pagetest::TypeAndEnter(blend->GetFlowField(2), "60");
    pagetest::Idle();
    // The blend of a line being rated and of a mixed bed shows the gross water volume per cycle.
    wxWindow* gross = pagetest::FindByName(blend, "project/wbrutto");
    if (std::string(GetParam().type) == "VEC" || std::string(GetParam().type) == "MB") {
        ASSERT_NE(gross, nullptr);
        double shown = -1.0;
        ASSERT_TRUE(pagetest::Shown(gross).ToCDouble(&shown)) << pagetest::Shown(gross);
        EXPECT_NEAR(shown, P().FindDetail("project/wbrutto")->GetDoubleValue(),
                    1e-5 * std::max(1.0, shown));
        EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                             "water-analysis-blend-gross-volume"));
    } else {
        EXPECT_EQ(gross, nullptr);
    }
    // An edit of the blend's own analysis shows in its sums at once: 40.08 mg/l of calcium (the
    // blend's unit), a hardness of 2 meq/l.
    EnterIons(blend, {{"ca", "40.08"}});
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(blend);
    ASSERT_EQ(summaries.size(), 1u);
    double hardness = 0.0;
    ASSERT_TRUE(pagetest::Shown(pagetest::FindByName(summaries.front(), "summary/gh")).ToCDouble(&hardness));
    EXPECT_NEAR(hardness, 2.0, 0.01);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A feed added and never given a flow takes the catalogue's initial flow ("flow.rate.init")
// when the blend is first calculated, so that the blend weighs it.
TEST_P(IonExchangeWaterAnalysis, AnAddedFeedStartsWithTheCataloguesFlow)
{
    NewProject(GetParam().type, "Initial flow");
    EnterTwoFeeds();
    OpenBlend();
    const double initial =
        Settings::GetSetting(GetParam().type, "flow.rate.init", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(initial, 0.0);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 2), initial);
    EXPECT_GT(Water("liquid/flow.fraction", 2), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// The blend tab's column of a feed that does not exist is empty, whatever its liquid still
// holds, and an Enter on the tab leaves that liquid alone; the column shows its feed again
// once the feed is added.
TEST_P(IonExchangeWaterAnalysis, TheColumnOfAnUnusedFeedShowsNothing)
{
    NewProject(GetParam().type, "Unused feed");
    EnterTwoFeeds();
    // An old value in the third liquid, as a feed removed before leaves it.
    P().FindLiquidDetail("liquid/flow.rate", 3)->SetValue(100.0);
    P().FindLiquidDetail("liquid/flow.fraction", 3)->SetValue(100.0);
    OpenBlend();
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(Tab(2));
    ASSERT_NE(blend, nullptr);
    for (int f = 1; f <= 3; ++f) {
        SCOPED_TRACE(f);
        const bool used = f < 3;
        for (VtTextCtrl* field : {blend->GetFlowField(f), blend->GetShareField(f)}) {
            EXPECT_EQ(field->IsEnabled(), used);
            EXPECT_EQ(field->GetValue().empty(), !used) << field->GetValue();
        }
    }
    pagetest::TypeAndEnter(blend->GetFlowField(1), "20");
    pagetest::Idle();
    blend->UpdateUnits(true);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 20.0);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 3), 100.0);
    EXPECT_TRUE(blend->GetFlowField(3)->GetValue().empty());
    EXPECT_TRUE(blend->GetShareField(3)->GetValue().empty());

    pagetest::Click(pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_ADD_FEED));
    pagetest::Idle();
    ASSERT_EQ(Book()->GetPageCount(), 4u);
    OpenBlend();
    blend = dynamic_cast<WaterAnalysisBlendPage*>(Tab(3));
    ASSERT_NE(blend, nullptr);
    EXPECT_TRUE(blend->GetFlowField(3)->IsEnabled());
    EXPECT_FALSE(blend->GetFlowField(3)->GetValue().empty());
    EXPECT_FALSE(blend->GetShareField(3)->GetValue().empty());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// After a language switch the feed tab reads in the new language: its labels (the source flow
// with its colon) and a water source named in the catalogue's words ("Brackish water"), which
// is taken in the new language with the next Enter.
TEST_P(IonExchangeWaterAnalysis, AFeedTabReadsInTheNewLanguage)
{
    NewProject(GetParam().type, "Language");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    wxWindow* source = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_WATER_SOURCE);
    ASSERT_NE(source, nullptr);
    pagetest::TypeAndEnter(source, "Brackish water");
    pagetest::Idle();
    ASSERT_EQ(P().FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Brackish water");
    bool flowLabel = false;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(Tab(0)))
        flowLabel = flowLabel || label->GetLabel() == "Source flow rate:";
    EXPECT_TRUE(flowLabel);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    source = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_WATER_SOURCE);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(pagetest::Shown(source), "Brackwasser");
    pagetest::TypeAndEnter(source, pagetest::Shown(source));
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Brackwasser");
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// On the feed and the blend tabs every text of the ion grids stands whole: as wide as its words
// in its own font (the bold "Cations" and "Anions" headers included) and clear of the control
// beside it (the "Unit" header and its default-unit button).
TEST_P(IonExchangeWaterAnalysis, TheIonGridsHeadersStandWhole)
{
    NewProject(GetParam().type, "Headers");
    EnterTwoFeeds();
    OpenBlend();
    for (int tab : {2, 0}) {
        SCOPED_TRACE(tab);
        if (tab == 0) {
            Book()->SetSelection(0);
            pagetest::Idle();
        }
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(Tab(tab));
        ASSERT_EQ(panels.size(), 1u);
        int headers = 0;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(panels.front())) {
            if (!text->IsShownOnScreen() || text->GetLabel().empty())
                continue;
            const wxString label = text->GetLabel();
            headers += label == "Cations" || label == "Anions" || label == "Unit";
            EXPECT_GE(text->GetSize().x, text->GetTextExtent(label).x) << label;
            for (wxWindow* sibling : text->GetParent()->GetChildren())
                if (sibling != text && sibling->IsShownOnScreen() && !dynamic_cast<wxStaticLine*>(sibling)) {
                    EXPECT_FALSE(text->GetRect().Intersects(sibling->GetRect()))
                        << label << " overlaps " << sibling->GetClassInfo()->GetClassName() << " "
                        << sibling->GetLabel();
                }
            // The default-unit button beside "Unit" stands apart from the word.
            if (label == "Unit")
                for (wxWindow* sibling : text->GetParent()->GetChildren())
                    if (dynamic_cast<wxBitmapButton*>(sibling) && sibling->GetPosition().y < text->GetRect().GetBottom() &&
                        sibling->GetRect().GetBottom() > text->GetPosition().y) {
                        EXPECT_GE(sibling->GetPosition().x - text->GetRect().GetRight(), 3);
                    }
        }
        EXPECT_EQ(headers, 4);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Removing a feed: the feeds behind it move down one place, the last feed tab goes, and the
// tab shown is the one the removed feed leaves nearest (feed 1 of three: the former feed 2 on the
// first tab; of two feeds the blend tab goes too).
TEST_P(IonExchangeWaterAnalysis, RemovingAFeedMovesTheLaterFeedsDown)
{
    struct Case {
        int feeds, removed;
        std::vector<double> sodiumAfter; // of the remaining feeds, in order
        int selected;
    };
    const std::vector<Case> cases = {
        {3, 1, {5.5, 3.0}, 0}, {3, 2, {1.5, 3.0}, 1}, {3, 3, {1.5, 5.5}, 1}, {2, 1, {5.5}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "feed " << c.removed << " of " << c.feeds);
        NewProject(GetParam().type, "Remove a feed of several");
        EnterTwoFeeds();
        if (c.feeds == 3) {
            pagetest::Click(pagetest::FindById(Tab(1), WaterAnalysisFeedPage::ID_ADD_FEED));
            pagetest::Idle();
            ASSERT_EQ(Book()->GetPageCount(), 4u);
            EnterIons(Tab(2), {{"ca", "1"}, {"na", "3"}, {"cl", "2"}, {"hco3", "2"}});
        }
        pagetest::Record().Clear();
        pagetest::Record().answer = wxYES;
        pagetest::Click(pagetest::FindById(Tab(c.removed - 1), WaterAnalysisFeedPage::ID_REMOVE_FEED));
        pagetest::Idle();
        const int left = c.feeds - 1;
        EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), left);
        EXPECT_EQ(Book()->GetPageCount(), static_cast<std::size_t>(left > 1 ? left + 1 : 1));
        EXPECT_EQ(Book()->GetSelection(), c.selected);
        for (int f = 1; f <= left; ++f)
            EXPECT_NEAR(Water("liquid/na.meql", f), c.sodiumAfter[f - 1], 1e-9) << "feed " << f;
        auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
        ASSERT_NE(notebook, nullptr);
        EXPECT_EQ(notebook->GetFeedCount(), left);
        EXPECT_EQ(notebook->GetBlendPanel() != nullptr, left > 1);
        if (left > 1) {
            EXPECT_FALSE(notebook->IsBlendChecked());
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
    }
}

// An analysis change signalled while a feed tab is shown makes the blend unchecked; the same
// signal while the blend tab is shown leaves it checked. Moving between feed tabs calculates
// nothing.
TEST_P(IonExchangeWaterAnalysis, OnlyAChangeOnAFeedTabUnchecksTheBlend)
{
    struct Case {
        int tab; // shown when the change is signalled (2: the blend)
        bool checkedAfter;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{1, false}}) {
        SCOPED_TRACE(::testing::Message() << "tab " << c.tab);
        NewProject(GetParam().type, "Blend checked");
        EnterTwoFeeds();
        OpenBlend();
        auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
        ASSERT_NE(notebook, nullptr);
        ASSERT_TRUE(notebook->IsBlendChecked());
        Book()->SetSelection(static_cast<std::size_t>(c.tab));
        pagetest::Idle();
        P().ResetStatus(5);
        wxCommandEvent changed(wxEVT_BUTTON, WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED);
        changed.SetEventObject(Tab(c.tab));
        Tab(c.tab)->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(notebook->IsBlendChecked(), c.checkedAfter);
        EXPECT_EQ(P().GetStatus(), 1);
    }
    // Between feed tabs: the design water stays as the last calculation left it.
    DetailData* blendSodium = P().FindLiquidDetail("liquid/na.meql", 0);
    blendSodium->SetValue(-7.0);
    Book()->SetSelection(0);
    pagetest::Idle();
    Book()->SetSelection(1);
    pagetest::Idle();
    EXPECT_EQ(blendSodium->GetDoubleValue(), -7.0);
}

// Counts the analysis-changed signals that reach the window it is pushed onto and lets them go on.
class ChangeSignals : public wxEvtHandler {
public:
    ChangeSignals()
    {
        Bind(
            wxEVT_BUTTON,
            [this](wxCommandEvent& event) {
                ++count;
                event.Skip();
            },
            WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED);
    }
    int count = 0;
};

// The plant is designed when the blend tab is opened after a feed changed, and only then: not on
// a second visit, not between feed tabs. An edit of the blend's own analysis reaches the notebook
// and leaves the blend checked; an edit of a feed unchecks it, and the next visit designs again.
// The page built anew for a project with several feeds designs with its blend, and looking at it
// marks nothing changed.
TEST_P(IonExchangeWaterAnalysis, TheBlendTabDesignsThePlantWhileTheBlendIsUnchecked)
{
    NewProject(GetParam().type, "Blend designs");
    EnterTwoFeeds();
    // The line given what its design needs besides the water (the check its installed resins).
    NetFlowAwaitingDesign();
    // The volumes stand on a line that is set up (an engineer types them on the resins page,
    // reached through the arrangement); a line still to be set up is built anew from its
    // arrangement page.
    if (std::string(GetParam().type) == "VEC") {
        for (const auto& [component, volume] : {std::pair{1, 4000.0}, std::pair{2, 9000.0}})
            P().FindDetail("compcomp/vol.total", component, 1, 1, 1)->SetValue(volume);
        if (P().GetHighStatus() < 3)
            P().FindDetail("project/status.high")->SetValue(3L);
    }
    DetailData* netFlow = P().FindDetail("project/qnetto");
    ASSERT_NE(netFlow, nullptr);
    // A design writes the net flow anew over a value no design gives.
    const double unset = -123.0;
    const auto designed = [&] {
        const bool written = netFlow->GetDoubleValue() != unset;
        netFlow->SetValue(unset);
        return written;
    };
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    ChangeSignals signals;
    notebook->PushEventHandler(&signals);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool designs, checkedAfter;
        int signalsAfter;
    };
    const std::vector<Step> steps = {
        {"blend opened after a feed was added", [&] { OpenBlend(); }, true, true, 0},
        {"back to feed 1", [&] { Book()->SetSelection(0); }, false, true, 0},
        {"feed 1 to feed 2", [&] { Book()->SetSelection(1); }, false, true, 0},
        {"blend opened again", [&] { OpenBlend(); }, false, true, 0},
        {"the blend's analysis edited", [&] {
             EnterIons(Tab(2), {{"na", "4.75"}});
             netFlow->SetValue(unset); // an edited analysis is designed for at once
         }, false, true, 1},
        {"feed 2's analysis edited", [&] {
             Book()->SetSelection(1);
             pagetest::Idle();
             EnterIons(Tab(1), {{"na", "5.25"}});
             netFlow->SetValue(unset); // the feed's edit designs with the blend as it stands
         }, false, false, 2},
        {"blend opened after the edit", [&] { OpenBlend(); }, true, true, 2},
    };
    netFlow->SetValue(unset);
    pagetest::Record().Clear();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        pagetest::Idle();
        EXPECT_EQ(designed(), step.designs) << Messages();
        EXPECT_EQ(notebook->IsBlendChecked(), step.checkedAfter);
        EXPECT_EQ(signals.count, step.signalsAfter);
    }
    notebook->PopEventHandler();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
    // The mixing took the feed as edited, weighted by the feeds' flows.
    const double f1 = Water("liquid/flow.rate", 1), f2 = Water("liquid/flow.rate", 2);
    ASSERT_GT(f1 + f2, 0.0);
    EXPECT_NEAR(Water("liquid/na.meql", 0),
                (f1 * Water("liquid/na.meql", 1) + f2 * Water("liquid/na.meql", 2)) / (f1 + f2), 1e-6);

    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    Panel()->GetMetaProject().SetIsChanged(false);
    netFlow->SetValue(unset);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Idle();
    EXPECT_TRUE(designed()) << Messages();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// An analysis typed into the blend itself is the design water: the page built again keeps it
// (and shows it); an edit of a feed afterwards has the blend mixed from the feeds again.
TEST_P(IonExchangeWaterAnalysis, TheBlendsOwnAnalysisStaysWhenThePageIsBuiltAgain)
{
    NewProject(GetParam().type, "Blend typed");
    EnterTwoFeeds();
    OpenBlend();
    Recalculate(Tab(2));
    // (in the unit the blend's analysis shows)
    EnterIons(Tab(2), {{"na", "4.75"}});
    const double typed = Water("liquid/na.meql", 0);
    const double f1 = Water("liquid/flow.rate", 1), f2 = Water("liquid/flow.rate", 2);
    ASSERT_GT(f1 + f2, 0.0);
    // The mix of the feeds is another water: a blend mixed again would show.
    ASSERT_GT(std::abs(typed - (f1 * 1.5 + f2 * 5.5) / (f1 + f2)), 0.01);

    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Idle();
    EXPECT_NEAR(Water("liquid/na.meql", 0), typed, 1e-9);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(Tab(2));
    ASSERT_FALSE(panels.empty());
    for (const auto& row : panels.front()->GetCationRows())
        if (row.key == "na") {
            double shown = 0.0;
            ASSERT_TRUE(pagetest::Shown(row.input).ToCDouble(&shown)) << pagetest::Shown(row.input);
            EXPECT_NEAR(shown, 4.75, 0.005);
        }
    OpenBlend();
    EXPECT_NEAR(Water("liquid/na.meql", 0), typed, 1e-9);

    Book()->SetSelection(1);
    pagetest::Idle();
    EnterIons(Tab(1), {{"na", "5.25"}});
    OpenBlend();
    EXPECT_NEAR(Water("liquid/na.meql", 0),
                (f1 * Water("liquid/na.meql", 1) + f2 * Water("liquid/na.meql", 2)) / (f1 + f2), 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A feed added, or removed on "Yes", is a change of the project the window marks (closing then
// asks to save); "No" changes nothing.
TEST_P(IonExchangeWaterAnalysis, AddingOrRemovingAFeedMarksTheProjectChanged)
{
    struct Case {
        const char* what;
        int feedsBefore;
        int button;
        int answer;
        int feedsAfter;
        bool changed;
    };
    const Case cases[] = {
        {"feed 2 added", 1, WaterAnalysisFeedPage::ID_ADD_FEED, wxYES, 2, true},
        {"feed 3 added", 2, WaterAnalysisFeedPage::ID_ADD_FEED, wxYES, 3, true},
        {"feed 2 removed", 2, WaterAnalysisFeedPage::ID_REMOVE_FEED, wxYES, 1, true},
        {"removal answered No", 2, WaterAnalysisFeedPage::ID_REMOVE_FEED, wxNO, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewProject(GetParam().type, "Feed count changed");
        if (c.feedsBefore == 2)
            EnterTwoFeeds();
        else
            ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        pagetest::Idle();
        Panel()->GetMetaProject().SetIsChanged(false);
        ASSERT_FALSE(Panel()->IsProjectChanged());
        pagetest::Record().answer = c.answer;
        pagetest::Click(pagetest::FindById(Tab(c.feedsBefore - 1), c.button));
        pagetest::Idle();
        EXPECT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), c.feedsAfter);
        EXPECT_EQ(Panel()->IsProjectChanged(), c.changed);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
    }
}

// A third feed added to a mixed bed designs the bed at once with the blend mixed anew.
TEST_P(IonExchangeWaterAnalysis, AFeedAddedToAMixedBedDesignsTheBed)
{
    TwoFeedsOfOnly("MB", "Feed added");
    if (IsSkipped())
        return;
    OpenBlend();
    DetailData* netFlow = NetFlowAwaitingDesign();
    ASSERT_NE(netFlow, nullptr);
    const double twoFeedSodium = Water("liquid/na.meql", 0);
    pagetest::Click(pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_ADD_FEED));
    pagetest::Idle();
    ASSERT_EQ(P().FindDetail("arrangement/feed.count")->GetLongValue(), 3);
    EXPECT_NE(netFlow->GetDoubleValue(), kUndesigned) << Messages();
    // The new feed (no ions yet) takes its share of the blend.
    EXPECT_LT(Water("liquid/na.meql", 0), twoFeedSodium - 0.01);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Moving between the tabs of a softening plant first makes its gross flow, run time and gross
// volume per cycle agree: a flow and run time typed on the plant page give the volume.
TEST_P(IonExchangeWaterAnalysis, ASofteningPlantsFlowRunTimeAndVolumeAgreeWhenTheTabChanges)
{
    TwoFeedsOfOnly("SD", "Tab changed");
    if (IsSkipped())
        return;
    DetailData* flow = P().FindDetail("project/qbrutto");
    DetailData* runTime = P().FindDetail("project/lz");
    DetailData* volume = P().FindDetail("project/wbrutto");
    ASSERT_TRUE(flow && runTime && volume);
    flow->SetValue(40.0);
    flow->SetChanged(true);
    runTime->SetValue(12.0);
    volume->SetValue(-1.0);
    Book()->SetSelection(0);
    pagetest::Idle();
    EXPECT_NEAR(volume->GetDoubleValue(), 480.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// Leaving the page: a design water at either end of the catalogue's temperature range is
// accepted, beyond it refused; ions of one sign alone are ions entered.
TEST_P(IonExchangeWaterAnalysis, TheLeavingCheckTakesTheTemperatureRangeInclusiveAndEitherIonSum)
{
    NewProject(GetParam().type, "Leaving bounds");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EnterIons(Tab(0), {{"ca", "2.5"}, {"na", "1.5"}, {"cl", "1.5"}, {"hco3", "2.5"}});
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    const DetailData range = Settings::GetSetting(GetParam().type, "temp.init", "-", "-", "-");
    ASSERT_LT(range.GetMinValue(), range.GetMaxValue());
    struct Case {
        double temperature, cations, anions;
        bool passes;
        const char* said;
    };
    const char* hot = "Raw feed water temperature is out of range.";
    const char* noIons = "No ion concentrations were entered.";
    const double lo = range.GetMinValue(), hi = range.GetMaxValue();
    const std::vector<Case> cases = {
        {lo, 4.0, 4.0, true, nullptr},        {hi, 4.0, 4.0, true, nullptr},
        {lo - 0.01, 4.0, 4.0, false, hot},    {hi + 0.01, 4.0, 4.0, false, hot},
        {lo, 0.0, 4.0, true, nullptr},        {lo, 4.0, 0.0, true, nullptr},
        {lo, 0.0, 0.0, false, noIons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C, " << c.cations << "/" << c.anions << " meq/l");
        for (const auto& [key, value] : {std::pair{"liquid/temp", c.temperature}, std::pair{"liquid/sum.c.meql", c.cations},
                                         std::pair{"liquid/sum.a.meql", c.anions}})
            P().FindLiquidDetail(key, 1)->SetValue(value);
        pagetest::Record().Clear();
        EXPECT_EQ(notebook->Check(), c.passes) << Messages();
        if (c.said)
            EXPECT_TRUE(Said(c.said)) << Messages();
        else
            EXPECT_TRUE(pagetest::Record().messages.empty()) << Messages();
    }
}

// A blend whose shares agree with its flows but one of whose feeds has no flow is no blend the
// plant can be designed on: the page is not left until every feed has its flow.
TEST_P(IonExchangeWaterAnalysis, TheLeavingCheckRefusesABlendWithAFeedOfNoFlow)
{
    NewProject(GetParam().type, "Feed of no flow");
    EnterTwoFeeds();
    OpenBlend();
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    pagetest::Record().Clear();
    ASSERT_TRUE(notebook->Check()) << Messages();
    for (const auto& [key, liquid, value] : {std::tuple{"liquid/flow.rate", 2, 0.0}, std::tuple{"liquid/flow.fraction", 1, 100.0},
                                             std::tuple{"liquid/flow.fraction", 2, 0.0}})
        P().FindLiquidDetail(key, liquid)->SetValue(value);
    pagetest::Record().Clear();
    EXPECT_FALSE(notebook->Check());
    EXPECT_TRUE(Said("Feed 2 has no flow rate.")) << Messages();
}

// One feed has its flow on its own tab and no blend tab; with several the feeds keep their own
// flows until the blend is first looked at, from then on the flows are entered on the blend tab
// alone. A project opened again with several feeds counts its blend as looked at.
TEST_P(IonExchangeWaterAnalysis, TheFeedFlowIsEnteredWhereTheBlendIsMade)
{
    NewProject(GetParam().type, "Flow where the blend is made");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_EQ(Book()->GetPageCount(), 1u);
    ASSERT_NE(pagetest::FindByName(Tab(0), "flow.rate"), nullptr);
    EXPECT_TRUE(pagetest::FindByName(Tab(0), "flow.rate")->IsEnabled());

    EnterTwoFeeds();
    for (int tab : {0, 1})
        EXPECT_TRUE(pagetest::FindByName(Tab(tab), "flow.rate")->IsEnabled()) << tab;
    OpenBlend();
    for (int tab : {0, 1})
        EXPECT_FALSE(pagetest::FindByName(Tab(tab), "flow.rate")->IsEnabled()) << tab;
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(Tab(2), "flow.rate.2"), "60");
    if (FlowEnterOnlyStores())
        Recalculate(Tab(2));
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Messages();

    // Built anew from the project: the feed tab shown, the blend not visited, and left at once.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(Book()->GetSelection(), 0);
    EXPECT_TRUE(notebook->IsBlendChecked());
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Arrangement"), nullptr) << Messages();
    EXPECT_FALSE(Said("The blend wasn't checked")) << Messages();

    // Back to one feed: its flow is its own again.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(Tab(1), WaterAnalysisFeedPage::ID_REMOVE_FEED));
    pagetest::Idle();
    ASSERT_EQ(Book()->GetPageCount(), 1u);
    EXPECT_TRUE(pagetest::FindByName(Tab(0), "flow.rate")->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A feed's controls stand on one panel in the tab's scrolled window, which fills the tab. The
// demineralization's panels (line and check) keep their own height at the top of the window; the
// other modules' stretch over the window's height. Either way the window scrolls down to the
// summary under the analysis.
TEST_P(IonExchangeWaterAnalysis, AFeedsPanelKeepsItsOwnHeightOnlyOnTheDemineralization)
{
    NewProject(GetParam().type, "Feed panel");
    const bool ownHeight = std::string(GetParam().type) == "VEC" || std::string(GetParam().type) == "VE";
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* tab = Tab(0);
    ASSERT_NE(dynamic_cast<WaterAnalysisFeedPage*>(tab), nullptr);
    wxWindow* flow = pagetest::FindByName(tab, "flow.rate");
    ASSERT_NE(flow, nullptr);
    wxWindow* inner = flow->GetParent();
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent());
    ASSERT_NE(scrolled, nullptr);
    ASSERT_NE(inner->GetContainingSizer(), nullptr);
    wxSizerItem* item = inner->GetContainingSizer()->GetItem(inner);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), ownHeight ? 0 : 1);
    EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(item->GetBorder(), 3);

    // The scrolled window fills the tab (the demineralization line's on a border of 3 pixels), the
    // panel its width; the demineralization's panel is as high as its controls need, the others'
    // at least as high as the window.
    const int frame = std::string(GetParam().type) == "VE" ? 3 : 0;
    EXPECT_EQ(scrolled->GetSize(), tab->GetClientSize() - wxSize(2 * frame, 2 * frame));
    const wxSize own = inner->GetEffectiveMinSize();
    EXPECT_EQ(inner->GetSize().x, scrolled->GetVirtualSize().x - 6);
    if (ownHeight)
        EXPECT_EQ(inner->GetSize().y, own.y);
    else
        EXPECT_EQ(inner->GetSize().y, std::max(own.y, scrolled->GetClientSize().y - 6));
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-feed"));
    // Scrolled to its end, the summary under the analysis stands whole in the window.
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(tab);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_GE(scrolled->GetVirtualSize().y, own.y + 6);
    scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    const wxRect shown = scrolled->GetScreenRect();
    const wxRect summary = summaries.front()->GetScreenRect();
    EXPECT_LE(summary.GetBottom(), shown.GetBottom());
    EXPECT_GE(summary.GetTop(), shown.GetTop());
    if (scrolled->GetVirtualSize().y > scrolled->GetClientSize().y) {
        EXPECT_GT(scrolled->GetViewStart().y, 0);
    }
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-feed-end"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A language or unit switch fits the page to what its sizer needs and lays out the window
// holding it again: in the project window the page fills its place as before; taken out of the
// host's sizer it keeps the size its sizer asks for, not a size it was given from outside.
TEST_P(IonExchangeWaterAnalysis, ASwitchFitsThePageAndItsHostLaysItOutAgain)
{
    NewProject(GetParam().type, "Fitted");
    EnterTwoFeeds();
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    wxWindow* host = notebook->GetParent();
    ASSERT_NE(host, nullptr);
    const std::function<void()> switches[] = {[&] { notebook->Localize(); }, [&] { notebook->UpdateUnits(true); }};
    for (const char* name : {"Localize", "UpdateUnits"}) {
        SCOPED_TRACE(name);
        const auto& doSwitch = switches[std::string(name) == "Localize" ? 0 : 1];
        const wxSize placed = notebook->GetSize();
        doSwitch();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), placed);

        wxSizer* sizer = notebook->GetContainingSizer();
        ASSERT_NE(sizer, nullptr);
        int index = 0;
        while (sizer->GetItem(static_cast<std::size_t>(index))->GetWindow() != notebook)
            ++index;
        ASSERT_TRUE(sizer->Detach(notebook));
        const wxSize needed = notebook->GetBestSize();
        notebook->SetSize(needed + wxSize(120, 90));
        doSwitch();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), needed);
        sizer->Insert(static_cast<std::size_t>(index), notebook, 1, wxEXPAND);
        host->Layout();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), placed);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangeWaterAnalysis,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
