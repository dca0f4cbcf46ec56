// Several feeds on the water analysis page: a second feed adds its tab before the blend, the
// blend must be looked at before the design may use it, its flows and fractions follow the
// feeds, and removing a feed moves the later one down and takes the blend away.
// Pasted analyses, the page's texts and layout, and what an edit marks stand in tests of their own.

#include "UfFeedsFixture.h"

using namespace uf_feeds;

namespace
{

TEST_F(UfFeeds, AddBlendAndRemoveFeeds)
{
    NewProject("UF", "Two feeds");
    auto* project = dynamic_cast<UFProject*>(ModuleProject());
    ASSERT_NE(project, nullptr);
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    wxNotebook* book = page->GetNotebook();
    uf::UFWaterAnalysisFeedPanel* first = page->GetFeedPanels().front();
    EXPECT_FALSE(first->GetRemoveButton()->IsEnabled());
    pagetest::TypeAndEnter(first->GetFlowRateField(), "60");
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(first->GetAnalysisPanel(), "Turbidity:"), "2");

    // A second feed: its tab goes before the new blend tab and is selected.
    pagetest::Click(first->GetAddButton());
    EXPECT_EQ(Tabs(book), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(page->GetFeedCount(), 2);
    EXPECT_EQ(project->FindDetail("arrangement/feed.count")->GetLongValue(), 2);
    // The feed flows go on the blend tab: they are disabled once it is first selected.
    EXPECT_TRUE(first->GetFlowRateField()->IsEnabled());
    EXPECT_TRUE(first->GetRemoveButton()->IsEnabled());
    uf::UFWaterAnalysisFeedPanel* second = page->GetFeedPanels().back();
    // Feed 1's analysis copied and pasted into feed 2 (asked first): the whole copied water,
    // its flow with it, takes the place of feed 2's.
    ASSERT_NE(project->LiquidValue("liquid/flow.rate", 2), 60.0);
    pagetest::Click(Button(first, 6027));
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("copied")) << pagetest::Record().messages.back();
    pagetest::Record().answer = wxYES;
    pagetest::Click(Button(second, 6028));
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("replace")) << pagetest::Record().messages.back();
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/turbidity", 2), 2.0);
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 2), 60.0);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(second->GetAnalysisPanel(), "Turbidity:"), "6");
    // The design may not use a blend nobody has looked at.
    EXPECT_FALSE(page->Check());

    SelectTab(book, 2);
    EXPECT_TRUE(page->IsBlendUpToDate());
    EXPECT_FALSE(first->GetFlowRateField()->IsEnabled());
    EXPECT_FALSE(second->GetFlowRateField()->IsEnabled());
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    {
        // The blend panel does not scroll itself: its one child is a scrolled window whose
        // inner panel carries the table and the analysis.
        EXPECT_EQ(dynamic_cast<wxScrollHelperBase*>(static_cast<wxWindow*>(blend)), nullptr);
        ASSERT_EQ(blend->GetChildren().size(), 1u);
        auto* scrolled = dynamic_cast<wxScrolledWindow*>(blend->GetChildren().front());
        ASSERT_NE(scrolled, nullptr);
        ASSERT_EQ(scrolled->GetChildren().size(), 1u);
        wxWindow* inner = scrolled->GetChildren().front();
        EXPECT_EQ(blend->GetAnalysisPanel()->GetParent(), inner);
        EXPECT_EQ(blend->GetFeedFlowField(2)->GetParent(), inner);
        EXPECT_TRUE(blend->IsShown());
    }
    EXPECT_TRUE(blend->GetFeedFlowField(2)->IsEnabled());
    EXPECT_FALSE(blend->GetFeedFlowField(3)->IsEnabled());
    EXPECT_FALSE(blend->GetFractionField(1)->IsEditable());
    pagetest::TypeAndEnter(blend->GetFeedFlowField(2), "40");
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 2), 40.0);
    EXPECT_NEAR(project->LiquidValue("liquid/flow.rate", 0), 100.0, 1e-9);
    EXPECT_NEAR(project->LiquidValue("liquid/flow.fraction", 1), 60.0, 1e-6);
    // The blend carries the flow-weighted particle load of the feeds, which the design needs.
    EXPECT_NEAR(project->LiquidValue("liquid/turbidity", 0), 0.6 * 2.0 + 0.4 * 6.0, 1e-9);
    EXPECT_TRUE(page->Check());
    EXPECT_TRUE(Screenshot("water-analysis-blend"));

    // Removing feed 1 (answered Yes): feed 2's water moves to place 1, the blend tab goes.
    pagetest::Record().answer = wxYES;
    pagetest::Click(first->GetRemoveButton());
    EXPECT_EQ(Tabs(book), (std::vector<wxString>{"Feed 1"}));
    EXPECT_EQ(page->GetFeedCount(), 1);
    EXPECT_DOUBLE_EQ(project->LiquidValue("liquid/flow.rate", 1), 40.0);
    EXPECT_TRUE(page->GetFeedPanels().front()->GetFlowRateField()->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

    // The removal designed the plant for the feed left before the design page was ever open:
    // its first visit asks nothing, as for any new project.
    ASSERT_TRUE(project->DesignInitialized());
    std::size_t shown = pagetest::Record().messages.size();
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(pagetest::Record().messages.size(), shown);
    EXPECT_EQ(project->GetStatus(), 2);

    // A design seen on its page, then a changed analysis: the next visit asks; "No" keeps it.
    page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page->GetFeedPanels().front()->GetAnalysisPanel(), "Turbidity:"),
                           "8");
    ASSERT_LT(project->GetStatus(), 2);
    const double modules = project->Value("system/module.count");
    shown = pagetest::Record().messages.size();
    pagetest::Record().answer = wxNO;
    ASSERT_NE(ChoosePage("Design"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), shown + 1);
    EXPECT_EQ(pagetest::Record().messages.back(),
              "Recalculate: Do you want to recalculate the design by new entered water analysis data?");
    EXPECT_EQ(project->GetStatus(), 2);
    EXPECT_EQ(project->Value("system/module.count"), modules);
}

// The blend tab's table: a column per feed and the blend, the rows "Flow rate" and "Fraction"
// with their units; the Recalculate Blend and Copy buttons beside it. The blend's analysis is a
// calculated one: it offers no choice of analysis type. Copy puts the blend on the clipboard.
TEST_F(UfFeeds, BlendTableCopyAndNoChoiceOfAnalysisType)
{
    NewProject("UF", "Blend table");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(page->GetFeedPanels().front()->GetFlowRateField(), "60");
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    for (const char* label : {"Feed No.", "1", "2", "3", "Blend", "Flow rate", "Fraction", "[%]"})
        EXPECT_NE(pagetest::FindByLabel(blend, label), nullptr) << label;
    // The fraction row follows the flow row, feed by feed in the same column.
    for (int feed = 1; feed <= 3; ++feed)
    {
        SCOPED_TRACE(feed);
        EXPECT_EQ(blend->GetFractionField(feed)->GetPosition().x, blend->GetFeedFlowField(feed)->GetPosition().x);
        EXPECT_GT(blend->GetFractionField(feed)->GetPosition().y, blend->GetFeedFlowField(feed)->GetPosition().y);
    }
    // The table's fields are the application's text fields, with no id of their own.
    std::vector<wxTextCtrl*> tableFields{blend->GetBlendFlowField()};
    for (int feed = 1; feed <= 3; ++feed)
    {
        tableFields.push_back(blend->GetFeedFlowField(feed));
        tableFields.push_back(blend->GetFractionField(feed));
    }
    for (wxTextCtrl* field : tableFields)
    {
        EXPECT_NE(dynamic_cast<VtTextCtrl*>(field), nullptr);
        EXPECT_LT(field->GetId(), 0) << "an automatic id, not one of the page's own";
    }
    // No analysis-type choice on the computed blend (the feeds have theirs).
    for (wxWindow* w : pagetest::FindAll<wxWindow>(blend->GetAnalysisPanel()))
        if (w->GetLabel() == "Full analysis" || w->GetLabel() == "Short analysis based on TDS/conductivity")
        {
            EXPECT_FALSE(w->IsShownOnScreen()) << w->GetLabel();
        }
    bool feedOffersIt = false;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page->GetFeedPanels().front()->GetAnalysisPanel()))
        feedOffersIt = feedOffersIt || w->GetLabel() == "Full analysis";
    EXPECT_TRUE(feedOffersIt);
    // The buttons: the calculator picture that the data folder holds, and Copy.
    wxBitmapButton* recalculate = Button(blend, 6060);
    ASSERT_NE(recalculate, nullptr);
    EXPECT_EQ(recalculate->GetToolTipText(), "Recalculate Blend");
    const wxImage calculator = ImageLoader::LoadPageBitmap("/icons/i16/calculator.xpm").ConvertToImage();
    ASSERT_TRUE(calculator.IsOk());
    const wxImage shown = recalculate->GetBitmap().ConvertToImage();
    ASSERT_EQ(shown.GetSize(), calculator.GetSize());
    // The archive's picture, not a stock one: the same pixels.
    for (int x = 0; x < shown.GetWidth(); x += 3)
        for (int y = 0; y < shown.GetHeight(); y += 3)
            EXPECT_EQ(shown.GetRed(x, y), calculator.GetRed(x, y)) << x << "," << y;
    wxBitmapButton* copy = Button(blend, 6051);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetToolTipText(), "Copy water analysis");
    WaterClipboard::Clear();
    pagetest::Record().Clear();
    pagetest::Click(copy);
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("Water analysis copied to Zuvuvuz clipboard."));
    EXPECT_TRUE(WaterClipboard::LiquidAvailable());
    EXPECT_TRUE(Screenshot("water-analysis-blend-table"));
    // A water type the list lacks selects the list's first entry.
    ModuleProject()->FindLiquidDetail("liquid/water.type", 0)->SetValue(wxString("WT_NOT_IN_THE_LIST"));
    blend->TransferDetailsToWindow();
    auto* type = dynamic_cast<wxChoice*>(pagetest::FindById(blend, 6053));
    ASSERT_NE(type, nullptr);
    ASSERT_GT(type->GetCount(), 1u);
    EXPECT_EQ(type->GetSelection(), 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(UfFeeds, RemovingAFeedAnsweredNoChangesNothing)
{
    NewProject("UF", "Kept feeds");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    ASSERT_EQ(page->GetFeedCount(), 2);
    const long status = ModuleProject()->GetStatus();
    pagetest::Record().answer = wxNO;
    pagetest::Click(page->GetFeedPanels().back()->GetRemoveButton());
    EXPECT_EQ(page->GetFeedCount(), 2);
    EXPECT_EQ(Tabs(page->GetNotebook()), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_EQ(ModuleProject()->GetStatus(), status);
    pagetest::Record().answer = wxYES;
}

// The blend tab keeps its own country, sampling date and comment (liquid 0), apart from the
// feeds', and shows them again after the project is saved and reopened.
TEST_F(UfFeeds, BlendKeepsItsOwnCountryDateAndComment)
{
    NewProject("UF", "Blend data");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    ASSERT_TRUE(blend->GetCountryField() && blend->GetSamplingDateField() && blend->GetCommentButton());
    // The country and date fields of feed and blend carry their window names and the input colour.
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const std::pair<wxWindow*, const char*> named[] = {{feed->FindWindow(6031), "Auto Text Control"},
                                                       {feed->FindWindow(6032), "datectrl"},
                                                       {blend->GetCountryField(), "Auto Text Control"},
                                                       {blend->GetSamplingDateField(), "datectrl"}};
    for (const auto& [window, name] : named)
    {
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->GetName(), name);
        EXPECT_EQ(window->GetBackgroundColour(), wxColour(255, 248, 208)) << name;
    }
    const wxString feedCountry = ModuleProject()->FindLiquidDetail("liquid/country", 1)->GetStringValue();

    // Country: the entry's code is stored, not its (translated) name.
    wxComboBox* country = blend->GetCountryField();
    ASSERT_GT(country->GetCount(), 3u);
    int index = 0;
    while (static_cast<wxStringClientData*>(country->GetClientObject(static_cast<unsigned>(index)))->GetData() ==
           ModuleProject()->FindLiquidDetail("liquid/country", 0)->GetStringValue())
        ++index;
    const wxString code = static_cast<wxStringClientData*>(country->GetClientObject(static_cast<unsigned>(index)))->GetData();
    const wxString name = country->GetString(static_cast<unsigned>(index));
    ASSERT_TRUE(pagetest::Choose(country, index));
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/country", 0)->GetStringValue(), code);
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/country", 1)->GetStringValue(), feedCountry);

    // Sampling date, as the picker reports a day the user picked.
    const wxDateTime day(14, wxDateTime::Mar, 2024);
    blend->GetSamplingDateField()->SetValue(day);
    wxDateEvent picked(blend->GetSamplingDateField(), day, wxEVT_DATE_CHANGED);
    blend->GetSamplingDateField()->GetEventHandler()->ProcessEvent(picked);
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(day))
        << ModuleProject()->FindLiquidDetail("liquid/sampling.date", 0)->GetType();
    // Mixed again, the blend keeps the day, in its detail and on its picker.
    wxWindow* recalculate = pagetest::FindById(blend, 6060);
    ASSERT_NE(recalculate, nullptr);
    pagetest::Click(recalculate);
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(day));
    EXPECT_TRUE(blend->GetSamplingDateField()->GetValue().IsSameDate(day));

    // Comment through its dialog.
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        pagetest::Type(pagetest::FindAll<wxTextCtrl>(&dialog).front(), "Blend sampled after the mixing tank");
        pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
        return wxID_CANCEL;
    });
    pagetest::Click(blend->GetCommentButton());
    pagetest::OnModalDialogs({});
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 0)->GetStringValue(),
              "Blend sampled after the mixing tank");
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "");
    EXPECT_TRUE(Screenshot("water-analysis-blend-data"));
    // The tab titles are not translated, and the blend panel's own labels stay in English.
    SwitchLanguage("de_DE");
    EXPECT_EQ(Tabs(page->GetNotebook()), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_NE(pagetest::FindByLabel(blend, "Country:"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(blend, "Land:"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(blend, "Maximal flow rate"), nullptr);
    EXPECT_TRUE(Screenshot("water-analysis-blend-german"));
    SwitchLanguage("en_GB");
    EXPECT_EQ(Tabs(page->GetNotebook()), (std::vector<wxString>{"Feed 1", "Feed 2", "Blend"}));
    EXPECT_NE(pagetest::FindByLabel(blend, "Country:"), nullptr);

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->GetCountryField()->GetValue(), name);
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(day));
    EXPECT_TRUE(blend->GetSamplingDateField()->GetValue().IsSameDate(day))
        << blend->GetSamplingDateField()->GetValue().FormatISODate();
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 0)->GetStringValue(),
              "Blend sampled after the mixing tank");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A switch to US units reaches the Blend tab as it reaches the feeds: its flows are shown in
// gpm, not the m3/h figures left under the new unit; back in metric they read as before.
TEST_F(UfFeeds, BlendFlowsFollowAUnitSwitch)
{
    NewProject("UF", "Blend units");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(page->GetFeedPanels().front()->GetFlowRateField(), "60");
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    pagetest::TypeAndEnter(page->GetBlendPanel()->GetFeedFlowField(2), "40");
    const auto shown = [&](wxTextCtrl* field) {
        double value = 0.0;
        EXPECT_TRUE(field->GetValue().ToCDouble(&value)) << field->GetValue();
        return value;
    };
    const wxString metric = page->GetBlendPanel()->GetFeedFlowField(1)->GetValue();
    ASSERT_NEAR(shown(page->GetBlendPanel()->GetFeedFlowField(1)), 60.0, 1e-6);

    SwitchUnits("us");
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    const double gpmPerM3h = 4.402868;
    EXPECT_NEAR(shown(blend->GetFeedFlowField(1)), 60.0 * gpmPerM3h, 0.5);
    EXPECT_NEAR(shown(blend->GetFeedFlowField(2)), 40.0 * gpmPerM3h, 0.5);
    EXPECT_NEAR(shown(blend->GetBlendFlowField()), 100.0 * gpmPerM3h, 0.5);
    EXPECT_TRUE(Screenshot("water-analysis-blend-us"));
    SwitchUnits("iso");
    EXPECT_EQ(page->GetBlendPanel()->GetFeedFlowField(1)->GetValue(), metric);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
