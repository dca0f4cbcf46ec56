// The "Water analysis" page of the ion-exchange modules with feeds (demineralization, its check,
// softening, mixed bed), driven through its controls: feeds added and removed (removing asks
// first), a feed's analysis and its carbon dioxide, the summary's ratios and the messages, and
// leaving the page, which checks the blend, the temperature and that ions were entered. The
// blend itself and the page's layout are tested beside this file; the modules are instantiated here.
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

INSTANTIATE_TEST_SUITE_P(Modules, IonExchangeWaterAnalysis,
                         ::testing::Values(Module{"VE", "vnmod_ve"}, Module{"VEC", "vnmod_vec"},
                                           Module{"SD", "vnmod_sd"}, Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
