// Analyses pasted into the feeds of the ultrafiltration water analysis page or taken from the water
// library: an empty clipboard, ions the page does not list, and a short analysis selecting its type.

#include "UfFeedsFixture.h"

using namespace uf_feeds;

namespace
{

// Paste with nothing on the clipboard does nothing at all, and a sampling day the feed already
// has is no change: neither marks the project changed.
TEST_F(UfFeeds, PasteWithAnEmptyClipboardAndTheSameSamplingDayChangeNothing)
{
    NewProject("UF", "Unchanged feed");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const wxDateTime day(3, wxDateTime::Feb, 2025);
    const auto pick = [&] {
        feed->GetSamplingDateField()->SetValue(day);
        wxDateEvent picked(feed->GetSamplingDateField(), day, wxEVT_DATE_CHANGED);
        feed->GetSamplingDateField()->GetEventHandler()->ProcessEvent(picked);
        pagetest::Idle();
    };
    pick();
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(day));
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    pick();
    EXPECT_FALSE(Panel()->IsProjectChanged());

    WaterClipboard::Clear();
    pagetest::Record().Clear();
    const double turbidity = ModuleProject()->FindLiquidDetail("liquid/turbidity", 1)->GetDoubleValue();
    pagetest::Click(Button(feed, 6028));
    EXPECT_TRUE(pagetest::Record().messages.empty());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/turbidity", 1)->GetDoubleValue(), turbidity);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A water with named extra ions (from another program or module) pasted into a feed: the extra
// ions become sodium and chloride as equivalents, their slots are cleared, automatic balancing
// is switched on, and one box names what was done. The blend tab's water-library box exists but
// stays hidden.
TEST_F(UfFeeds, PastedExtraIonsBecomeSodiumAndChloride)
{
    NewProject("UF", "Extra ions");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* first = page->GetFeedPanels().front();
    pagetest::TypeAndEnter(first->GetFlowRateField(), "60");
    auto set = [&](long liquid, const char* key, auto value) { project->FindLiquidDetail(key, liquid)->SetValue(value); };
    // A consistent analysis: the amounts as typed (".orig") and their equivalents.
    for (const auto& [ion, meql] : {std::pair<const char*, double>{"na", 2.0}, {"cl", 1.0}})
    {
        const std::string unit = project->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->GetStdStringValue();
        set(1, (std::string("liquid/") + ion + ".orig").c_str(), IonTable::Instance().ConvertFromMeql(meql, ion, unit));
        set(1, (std::string("liquid/") + ion + ".meql").c_str(), meql);
    }
    set(1, "liquid/x1.name", wxString("Li"));
    set(1, "liquid/x1.meql", 0.5);
    set(1, "liquid/y2.name", wxString("I"));
    set(1, "liquid/y2.meql", 0.2);
    set(1, "liquid/balance.auto", false);
    set(1, "liquid/balance.ph", false);
    pagetest::Click(Button(first, 6027));
    pagetest::Click(first->GetAddButton());
    uf::UFWaterAnalysisFeedPanel* second = page->GetFeedPanels().back();
    const wxString naUnit = project->FindLiquidDetail("liquid/na.unit", 2)->GetStringValue();
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(Button(second, 6028));
    // Sodium and chloride carry the extra equivalents (before the balance the analysis may add).
    EXPECT_GE(project->LiquidValue("liquid/na.meql", 2), 2.5 - 1e-9);
    EXPECT_GE(project->LiquidValue("liquid/cl.meql", 2), 1.2 - 1e-9);
    EXPECT_TRUE(project->FindLiquidDetail("liquid/x1.name", 2)->GetStringValue().empty());
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/x1.meql", 2), 0.0);
    EXPECT_TRUE(project->FindLiquidDetail("liquid/y2.name", 2)->GetStringValue().empty());
    EXPECT_TRUE(project->FindLiquidDetail("liquid/balance.auto", 2)->GetBoolValue());
    EXPECT_TRUE(project->FindLiquidDetail("liquid/balance.ph", 2)->GetBoolValue());
    // The typed sodium carries the lithium at least (the balance switched on may add more).
    if (naUnit == "meq/l")
    {
        EXPECT_GE(project->LiquidValue("liquid/na.orig", 2) - project->LiquidValue("liquid/na.orig", 1), 0.5 - 1e-9);
    }
    else if (naUnit == "mg/l")
    {
        EXPECT_GE(project->LiquidValue("liquid/na.orig", 2) - project->LiquidValue("liquid/na.orig", 1), 0.5 * 22.98977 - 0.01);
    }
    ASSERT_FALSE(pagetest::Record().messages.empty());
    const wxString box = pagetest::Record().messages.back();
    EXPECT_TRUE(box.Contains("Automatic balancing")) << box;
    EXPECT_TRUE(box.Contains("Li, I")) << box;

    // A water without extra ions pastes without a box beyond the question.
    pagetest::Click(Button(second, 6027));
    pagetest::Record().Clear();
    pagetest::Click(Button(first, 6028));
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("replace"));

    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(blend->GetLibraryBox(), nullptr);
    EXPECT_FALSE(blend->GetLibraryBox()->IsShown());
    EXPECT_NE(Button(blend->GetLibraryBox(), 6056), nullptr);
    EXPECT_NE(Button(blend->GetLibraryBox(), 6057), nullptr);
    EXPECT_NE(Button(blend, 6058), nullptr); // the blend's comment button
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A short (TDS) analysis pasted into a feed that holds a full one: the analysis editor takes it
// on, so the radio the user sees and the type the project stores agree, and the next edit works
// on the type shown.
TEST_F(UfFeeds, PastedShortAnalysisSelectsItsTypeOnTheFeed)
{
    NewProject("UF", "Short paste");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    WaterAnalysisPanel* analysis = feed->GetAnalysisPanel();
    pagetest::TypeAndEnter(feed->GetFlowRateField(), "60");
    ASSERT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "FULL");
    ASSERT_NE(Radio(analysis, 11201), nullptr);
    ASSERT_NE(Radio(analysis, 11202), nullptr);
    EXPECT_TRUE(Radio(analysis, 11201)->GetValue());

    LiquidData shortWater = *project->GetProjectData()->GetLiquid(1);
    shortWater.GetDetails().GetDetail("liquid/analysis.type")->SetValue(wxString("SHORT_TDS"));
    shortWater.GetDetails().GetDetail("liquid/tds")->SetValue(850.0);
    if (DetailData* tds = shortWater.GetDetails().TryGetDetail("liquid/tds.short"))
        tds->SetValue(850.0);
    WaterClipboard::PutLiquid(&shortWater);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    project->FindDetail("arrangement/calculate.blend")->SetValue(false);
    pagetest::Click(Button(feed, 6028));
    pagetest::Idle();
    EXPECT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "SHORT_TDS");
    EXPECT_TRUE(Radio(analysis, 11202)->GetValue());
    EXPECT_FALSE(Radio(analysis, 11201)->GetValue());
    EXPECT_FALSE(analysis->IsFullAnalysis());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The next edit keeps the type shown.
    pagetest::TypeAndEnter(feed->GetFlowRateField(), "65");
    EXPECT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "SHORT_TDS");
    EXPECT_TRUE(Radio(analysis, 11202)->GetValue());
    EXPECT_TRUE(Screenshot("water-analysis-short-pasted"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    WaterClipboard::Clear();
}

// A short (TDS) analysis taken from the water library into a feed that holds a full one goes
// through the analysis editor as a pasted one does: radio and stored type agree.
TEST_F(UfFeeds, ShortAnalysisFromTheWaterLibrarySelectsItsTypeOnTheFeed)
{
    NewProject("UF", "Short library water");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    WaterAnalysisPanel* analysis = feed->GetAnalysisPanel();
    pagetest::TypeAndEnter(feed->GetFlowRateField(), "60");
    ASSERT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "FULL");
    ASSERT_NE(Radio(analysis, 11202), nullptr);
    EXPECT_TRUE(Radio(analysis, 11201)->GetValue());

    LiquidData shortWater = *project->GetProjectData()->GetLiquid(1);
    shortWater.GetDetails().GetDetail("liquid/analysis.type")->SetValue(wxString("SHORT_TDS"));
    shortWater.GetDetails().GetDetail("liquid/tds")->SetValue(850.0);
    if (DetailData* tds = shortWater.GetDetails().TryGetDetail("liquid/tds.short"))
        tds->SetValue(850.0);
    shortWater.GetDetails().GetDetail("liquid/place")->SetValue(wxString("Shortford"));
    shortWater.GetDetails().GetDetail("liquid/water.source")->SetValue(wxString("Reservoir"));
    shortWater.GetDetails().GetDetail("liquid/country")->SetValue(wxString("AT"));
    WaterLibDialog::SetMessageBoxFunction([](const wxString&, const wxString&, long, wxWindow*) { return wxYES; });
    ASSERT_TRUE(WaterLibDialog::SaveLiquidData(&shortWater));

    // The user opens the library, picks the stored water and takes it.
    bool taken = false;
    pagetest::OnModalDialogs([&taken](wxDialog& dialog) {
        auto* library = dynamic_cast<WaterLibDialog*>(&dialog);
        if (!library)
            return static_cast<int>(wxID_CANCEL);
        wxTreeCtrl* tree = library->GetTree();
        wxTreeItemIdValue c1, c2;
        for (auto category = tree->GetFirstChild(tree->GetRootItem(), c1); category.IsOk();
             category = tree->GetNextChild(tree->GetRootItem(), c1))
            for (auto node = tree->GetFirstChild(category, c2); node.IsOk(); node = tree->GetNextChild(category, c2))
            {
                auto* data = dynamic_cast<WaterLibTreeItemData*>(tree->GetItemData(node));
                if (data && data->m_userEntry && tree->GetItemText(node) == "Austria")
                    library->SelectTreeNode(node);
            }
        wxListCtrl* list = library->GetWaterList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 1) == "Shortford")
            {
                library->SelectWaterRow(row);
                wxCommandEvent click(wxEVT_BUTTON, library->GetUseButton()->GetId());
                click.SetEventObject(library->GetUseButton());
                library->GetUseButton()->GetEventHandler()->ProcessEvent(click);
                taken = true;
            }
        return static_cast<int>(wxID_OK);
    });
    pagetest::Record().Clear();
    project->SetChanged(false);
    Panel()->GetMetaProject().SetIsChanged(false);
    pagetest::Click(Button(feed, 6037));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    WaterLibDialog::SetMessageBoxFunction({});
    ASSERT_TRUE(taken);
    EXPECT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "SHORT_TDS");
    EXPECT_TRUE(Radio(analysis, 11202)->GetValue());
    EXPECT_FALSE(Radio(analysis, 11201)->GetValue());
    EXPECT_FALSE(analysis->IsFullAnalysis());
    EXPECT_TRUE(project->GetChanged());
    // Closing the window now asks to save the water taken.
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The next edit keeps the type shown.
    pagetest::TypeAndEnter(feed->GetFlowRateField(), "65");
    EXPECT_EQ(project->FindLiquidDetail("liquid/analysis.type", 1)->GetStringValue(), "SHORT_TDS");
    EXPECT_TRUE(Radio(analysis, 11202)->GetValue());
    EXPECT_TRUE(Screenshot("water-analysis-short-from-library"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
