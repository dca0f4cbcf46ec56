// What an edit of a feed on the ultrafiltration water analysis page marks and checks: a transfer
// or an Enter that changes nothing, every text taken, the general texts, the analysis hints and
// the raw water check.

#include "UfFeedsFixture.h"

using namespace uf_feeds;

namespace
{

// A transfer from a feed or the blend that changes nothing leaves an earlier, unsaved change
// marked: closing the window still asks to save it.
TEST_F(UfFeeds, ATransferThatChangesNothingKeepsTheProjectMarkedChanged)
{
    NewProject("UF", "Marks");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    project->SetChanged(true);
    page->GetFeedPanels().front()->TransferValuesFromWindow();
    EXPECT_TRUE(project->GetChanged());
    page->GetBlendPanel()->TransferValuesFromWindow();
    EXPECT_TRUE(project->GetChanged());
    // Pressing "Recalculate Blend" on an unchanged table likewise.
    pagetest::Click(pagetest::FindById(page->GetBlendPanel(), 6060));
    EXPECT_TRUE(project->GetChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A text typed into a feed's general data and taken with Enter is stored and marks the project
// changed, whichever binding it is: the place, which tells no design input, included. Closing
// the window then asks to save it.
TEST_F(UfFeeds, EveryTakenFeedTextMarksTheProjectChanged)
{
    struct Case {
        int id;
        const char* key;
    };
    const Case cases[] = {{6029, "liquid/water.source"}, {6039, "liquid/place"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        NewProject("UF", "Feed texts");
        auto* project = dynamic_cast<UFProject*>(ModuleProject());
        ASSERT_NE(project, nullptr);
        auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
        ASSERT_NE(page, nullptr);
        pagetest::Idle();
        project->SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
        wxWindow* field = pagetest::FindById(page->GetFeedPanels().front(), c.id);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, "Wellhead 7");
        pagetest::Idle();
        EXPECT_EQ(project->FindLiquidDetail(c.key, 1)->GetStringValue(), "Wellhead 7");
        EXPECT_TRUE(project->GetChanged());
        EXPECT_TRUE(Panel()->IsProjectChanged());
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    }
}

// The general texts of the feeds and of the blend are the program's own text fields, as every
// other string field is, and still take a typed text with Enter into their liquid: a plain
// toolkit field would miss the shared field's colours and its text kept for an unshown tab.
TEST_F(UfFeeds, TheGeneralTextsAreTheProgramsTextFields)
{
    NewProject("UF", "General texts");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* first = page->GetFeedPanels().front();
    pagetest::Click(first->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    pagetest::Idle();
    struct Case
    {
        const char* what;
        std::function<wxWindow*()> field;
        const char* key;
        int liquid;
    };
    const Case cases[] = {
        {"water source of feed 1", [&]() -> wxWindow* { return pagetest::FindById(first, 6029); },
         "liquid/water.source", 1},
        {"place of feed 1", [&]() -> wxWindow* { return pagetest::FindById(first, 6039); }, "liquid/place", 1},
        {"water source of the blend", [&]() -> wxWindow* { return pagetest::FindById(blend, 6052); },
         "liquid/water.source", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* field = c.field();
        ASSERT_NE(field, nullptr);
        EXPECT_NE(dynamic_cast<VtTextCtrl*>(field), nullptr);
        Panel()->GetMetaProject().SetIsChanged(false);
        pagetest::TypeAndEnter(field, "Wellhead 7");
        pagetest::Idle();
        EXPECT_EQ(project->FindLiquidDetail(c.key, c.liquid)->GetStringValue(), "Wellhead 7");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(c.field())->GetValue(), "Wellhead 7");
        EXPECT_TRUE(Panel()->IsProjectChanged());
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// An Enter that takes nothing new marks nothing on a feed: the window asks to save only what was
// changed. On the blend it leaves the project's own mark as it is, but the blend's transfer always
// tells the window. A changed blend flow marks both, and so does Recalculate Blend.
TEST_F(UfFeeds, AnEnterThatChangesNothingMarksNothing)
{
    NewProject("UF", "Unchanged Enter");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* first = page->GetFeedPanels().front();
    pagetest::TypeAndEnter(first->GetFlowRateField(), "60");
    pagetest::TypeAndEnter(pagetest::FindById(first, 6039), "Wellhead 7");
    pagetest::Click(first->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    pagetest::Idle();
    const auto clearMarks = [&] {
        project->SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
    };
    struct Case
    {
        const char* what;
        std::function<wxWindow*()> field;
        bool windowHears;
    };
    const Case cases[] = {
        {"blend flow of feed 1", [&]() -> wxWindow* { return blend->GetFeedFlowField(1); }, true},
        {"blend flow of feed 2", [&]() -> wxWindow* { return blend->GetFeedFlowField(2); }, true},
        {"place of feed 1", [&]() -> wxWindow* { return pagetest::FindById(first, 6039); }, false},
        {"turbidity of feed 1",
         [&]() -> wxWindow* { return pagetest::FieldAfterLabel(first->GetAnalysisPanel(), "Turbidity:"); }, false},
        {"turbidity of feed 2",
         [&]() -> wxWindow* {
             return pagetest::FieldAfterLabel(page->GetFeedPanels().back()->GetAnalysisPanel(), "Turbidity:");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* field = c.field();
        ASSERT_NE(field, nullptr);
        auto* text = dynamic_cast<wxTextCtrl*>(field);
        ASSERT_NE(text, nullptr);
        clearMarks();
        pagetest::TypeAndEnter(field, text->GetValue().utf8_string());
        pagetest::Idle();
        EXPECT_FALSE(project->GetChanged());
        EXPECT_EQ(Panel()->IsProjectChanged(), c.windowHears);
    }
    // Recalculate Blend asks for the blend anew: the window hears of it.
    clearMarks();
    pagetest::Click(Button(blend, 6060));
    pagetest::Idle();
    EXPECT_TRUE(Panel()->IsProjectChanged());
    clearMarks();
    pagetest::TypeAndEnter(blend->GetFeedFlowField(2), "25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 2), 25.0);
    EXPECT_TRUE(project->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The water-analysis hints of a feed's edit: with one feed they judge that feed, with several the
// blend (the design water), so a feed above a limit says nothing while the blend stays below it.
// With one feed, Add feed is offered only for a full analysis.
TEST_F(UfFeeds, AFeedsEditJudgesTheFeedAloneOrTheBlendOfSeveral)
{
    NewProject("UF", "Analysis hints");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* first = page->GetFeedPanels().front();
    const auto turbidityOf = [](uf::UFWaterAnalysisFeedPanel* feed) {
        return pagetest::FieldAfterLabel(feed->GetAnalysisPanel(), "Turbidity:");
    };
    ASSERT_NE(turbidityOf(first), nullptr);

    // One feed: its own turbidity decides, above the limit of 100 NTU and back below it.
    pagetest::TypeAndEnter(turbidityOf(first), "150");
    EXPECT_TRUE(project->IsMessageActive(UFM_ANALYSIS_TURBIDITY));
    pagetest::TypeAndEnter(turbidityOf(first), "10");
    EXPECT_FALSE(project->IsMessageActive(UFM_ANALYSIS_TURBIDITY));

    // A short analysis leaves nothing to blend another feed with; a full one offers it again.
    ASSERT_NE(Radio(first->GetAnalysisPanel(), 11202), nullptr);
    pagetest::SetChecked(Radio(first->GetAnalysisPanel(), 11202), true);
    EXPECT_FALSE(first->GetAddButton()->IsEnabled());
    pagetest::SetChecked(Radio(first->GetAnalysisPanel(), 11201), true);
    EXPECT_TRUE(first->GetAddButton()->IsEnabled());

    // Two feeds of equal flow: feed 2 above the limit, the blend of both below it.
    pagetest::Click(first->GetAddButton());
    ASSERT_EQ(page->GetFeedPanels().size(), 2u);
    uf::UFWaterAnalysisFeedPanel* second = page->GetFeedPanels().back();
    project->FindLiquidDetail("liquid/flow.rate", 1)->SetValue(50.0);
    project->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(50.0);
    ASSERT_NE(turbidityOf(second), nullptr);
    pagetest::TypeAndEnter(turbidityOf(second), "150");
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/turbidity", 2), 150.0);
    EXPECT_LE(project->LiquidValue("liquid/turbidity", 0), 100.0);
    EXPECT_FALSE(project->IsMessageActive(UFM_ANALYSIS_TURBIDITY));
    // With two feeds the Add buttons follow the feed count, not an analysis edit.
    EXPECT_TRUE(first->GetAddButton()->IsEnabled());
    EXPECT_TRUE(second->GetAddButton()->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The raw water check before the design: the first fault it finds is said once, at error level,
// under the page's own source and check; the limits themselves pass.
TEST_F(UfFeeds, TheRawWaterCheckSaysItsFirstFaultAndLetsItsLimitsPass)
{
    NewProject("UF", "Checked water");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    const DetailData range = Settings::GetSetting("UF", "temp.init", "-", "-", "-");
    const std::string type = project->FindLiquidDetail("liquid/water.type", 0)->GetStdStringValue();
    const double low = MasterDatabase::UF_GetMinQualityValue(type);
    const double high = MasterDatabase::UF_GetMaxQualityValue(type);
    ASSERT_LT(low, high) << type;
    const double mid = (low + high) / 2.0;
    const wxString description = wxString::FromUTF8(MasterDatabase::GetWaterTypeDescription(type));
    const wxString temperature = "Raw feed water temperature is out of range.\n\nPlease adjust the temperature.";
    const wxString turbidity = wxString::Format("The turbidity value is out of range.\n\n The turbidity value for "
                                                "water type %s has to be in (%.2f, %.2f).You have to enter a proper "
                                                "value for turbidity or TSS.",
                                                description, low, high);
    const wxString tss = wxString::Format("The TSS value is out of range.\n\n The TSS value for water type %s has "
                                          "to be in (%.2f, %.2f). You have to enter a proper value for turbidity or "
                                          "TSS. ",
                                          description, low, high);
    struct Case
    {
        double temp, turbidity, tss;
        wxString said; // empty: the water passes
    } cases[] = {
        {range.GetMinValue(), mid, mid, ""},
        {range.GetMaxValue(), mid, mid, ""},
        {range.GetMinValue() - 0.5, mid, mid, temperature},
        {range.GetMaxValue() + 0.5, mid, mid, temperature},
        {20.0, high, mid, turbidity},         // the turbidity at its maximum is out
        {20.0, low, mid, ""},                 // at its minimum it passes while the TSS is above it
        {20.0, low, low, turbidity},          // both at the minimum: out
        {20.0, mid, high, tss},               // the TSS at its maximum is out
        {range.GetMinValue() - 0.5, high, high, temperature}, // only the first fault is said
    };
    struct Capture : wxLog
    {
        std::vector<std::pair<wxString, wxLogRecordInfo>> errors;
        void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
        {
            if (level == wxLOG_Error)
                errors.emplace_back(message, info);
        }
    };
    for (const Case& c : cases)
    {
        project->FindLiquidDetail("liquid/temp", 0)->SetValue(c.temp);
        project->FindLiquidDetail("liquid/turbidity", 0)->SetValue(c.turbidity);
        project->FindLiquidDetail("liquid/tss", 0)->SetValue(c.tss);
        auto* capture = new Capture;
        wxLog* previous = wxLog::SetActiveTarget(capture);
        const bool passed = page->Check();
        wxLog::SetActiveTarget(previous);
        const auto errors = capture->errors;
        delete capture;
        const std::string tag = "at " + std::to_string(c.temp) + " degC, turbidity " + std::to_string(c.turbidity) +
                                ", TSS " + std::to_string(c.tss);
        EXPECT_EQ(passed, c.said.empty()) << tag;
        if (c.said.empty())
        {
            EXPECT_TRUE(errors.empty()) << tag;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << tag;
        EXPECT_EQ(errors[0].first, c.said) << tag;
        EXPECT_STREQ(errors[0].second.func, "Check") << tag;
        EXPECT_STREQ(errors[0].second.filename, "uf_wwateranalysis") << tag;
    }
}

} // namespace
