// The blend of the ion-exchange modules' "Water analysis" page, driven through its controls: the
// feeds' flows entered where the blend is made, its temperature and pH as the feeds mix, its own
// analysis and water source, and when the blend tab designs the plant.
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

} // namespace
