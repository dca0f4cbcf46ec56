// Several feeds on the water analysis page: a second feed adds its tab before the blend, the
// blend must be looked at before the design may use it, its flows and fractions follow the
// feeds, and removing a feed moves the later one down and takes the blend away.

#include <vngui/controls/VtTextCtrl.h>
#include <pagesupport/CountryBox.h>
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/controls/AutoComboBox.h>
#include <vncore/IonTable.h>

#include <vngui/app/ImageLoader.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterLibDialog.h>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>

#include <wx/log.h>

#include <vngui/controls/VtStaticText.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{

class UfFeeds : public pagetest::PageScenario
{
protected:
    UfFeeds() : PageScenario("vnmod_uf") {}
};

std::vector<wxString> Tabs(wxNotebook* book)
{
    std::vector<wxString> tabs;
    for (std::size_t i = 0; i < book->GetPageCount(); ++i)
        tabs.push_back(book->GetPageText(i));
    return tabs;
}

// A button of a feed panel by its id (the panels' own ids lie in the same range).
wxBitmapButton* Button(wxWindow* panel, int id)
{
    for (wxBitmapButton* b : pagetest::FindAll<wxBitmapButton>(panel))
        if (b->GetId() == id)
            return b;
    return nullptr;
}

void SelectTab(wxNotebook* book, std::size_t index)
{
    book->SetSelection(index); // sends the page-changing and page-changed events the user's click sends
    pagetest::Idle();
}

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

// The country boxes of a feed and of the blend hold every country of the catalogue under its name
// in the language of the moment, sorted as the toolkit sorts those names, each carrying its code,
// with the water's country chosen and one menu item per entry: when the page is made, after a
// country is chosen, in German and back in English.
TEST_F(UfFeeds, CountryBoxesListEveryCountryWithItsCodeInTheLanguageOfTheMoment)
{
    NewProject("UF", "Countries");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    const auto stored = [this](int liquid) {
        return ModuleProject()->FindLiquidDetail("liquid/country", liquid)->GetStringValue();
    };
    const auto feedBox = [page] {
        return dynamic_cast<wxComboBox*>(page->GetFeedPanels().front()->FindWindow(6031));
    };
    pagetest::ExpectCountryBox(feedBox(), pagetest::CountryShownFor(stored(1)), true);
    ASSERT_TRUE(pagetest::Choose(feedBox(), wxGetTranslation("Austria")));
    EXPECT_EQ(stored(1), "AT");
    pagetest::ExpectCountryBox(feedBox(), "AT", true);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    const auto blendBox = [page] { return static_cast<wxComboBox*>(page->GetBlendPanel()->GetCountryField()); };
    const wxString blendCountry = pagetest::CountryShownFor(stored(0));
    pagetest::ExpectCountryBox(blendBox(), blendCountry, true);
    for (const char* language : {"de_DE", "en_GB"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        pagetest::ExpectCountryBox(feedBox(), "AT", true);
        pagetest::ExpectCountryBox(blendBox(), blendCountry, true);
    }
    EXPECT_EQ(stored(1), "AT");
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

} // namespace

namespace
{

wxRadioButton* Radio(wxWindow* panel, int id)
{
    return dynamic_cast<wxRadioButton*>(pagetest::FindById(panel, id));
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

// After a switch to German the feed tab shows no English tool tip and the blend's water-type
// list reads in German; back in English both are English again.
// The feed tab of a 1280 pixel window is about 760 pixels wide. With one feed the analysis types
// are offered, and side by side they needed about 1 000 pixels: the page scrolled sideways.
TEST_F(UfFeeds, OneFeedsAnalysisFitsTheTabOfA1280PixelWindowInBothLanguages)
{
    NewProject("UF", "Narrow");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    WaterAnalysisPanel* analysis = page->GetFeedPanels().front()->GetAnalysisPanel();
    ASSERT_NE(analysis, nullptr);
    EXPECT_LE(analysis->GetBestSize().x, 760);
    SwitchLanguage("de_DE");
    EXPECT_LE(analysis->GetBestSize().x, 760) << "German";
    SwitchLanguage("en_GB");
}

// The feed tab names its add and remove buttons in bold: the font a plain label made on the tab
// shows, in bold, in either language, each label as wide as its text in that font.
TEST_F(UfFeeds, TheAddAndRemoveLabelsStandInBold)
{
    NewProject("UF", "Bold labels");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    auto* probe = new wxStaticText(feed, wxID_ANY, "probe");
    const wxFont expected = probe->GetFont().Bold();
    probe->Destroy();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        int found = 0;
        for (VtStaticText* label : pagetest::FindAll<VtStaticText>(feed))
        {
            const wxString english = label->GetUntranslatedLabel();
            if (english != "Add feed" && english != "Remove feed")
                continue;
            ++found;
            EXPECT_EQ(label->GetFont().GetNativeFontInfoDesc(), expected.GetNativeFontInfoDesc()) << english;
            EXPECT_EQ(label->GetLabel(), wxGetTranslation(english)) << english;
            int width = 0;
            feed->GetTextExtent(label->GetLabel(), &width, nullptr, nullptr, nullptr, &expected);
            EXPECT_GE(label->GetSize().x, width) << english;
        }
        EXPECT_EQ(found, 2);
    }
    SwitchLanguage("en_GB");
}

// The blend table's two headers stand in the bold form of the font a plain label made beside
// them shows, as wide as their texts in it; the table's other labels stay plain.
TEST_F(UfFeeds, TheBlendTableHeadersStandInBold)
{
    NewProject("UF", "Blend headers");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    wxStaticText* feedNo = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(blend, "Feed No."));
    ASSERT_NE(feedNo, nullptr);
    auto* probe = new wxStaticText(feedNo->GetParent(), wxID_ANY, "probe");
    const wxFont plain = probe->GetFont();
    probe->Destroy();
    const wxFont bold = plain.Bold();
    for (const char* header : {"Feed No.", "Blend"})
    {
        wxStaticText* label = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(feedNo->GetParent(), header));
        ASSERT_NE(label, nullptr) << header;
        EXPECT_EQ(label->GetFont(), bold) << header;
        int width = 0;
        label->GetTextExtent(header, &width, nullptr, nullptr, nullptr, &bold);
        EXPECT_GE(label->GetSize().x, width) << header;
    }
    for (const char* other : {"Flow rate", "Fraction"})
    {
        wxStaticText* label = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(feedNo->GetParent(), other));
        ASSERT_NE(label, nullptr) << other;
        EXPECT_EQ(label->GetFont(), plain) << other;
    }
}

TEST_F(UfFeeds, LanguageSwitchReachesToolTipsAndTheBlendWaterTypes)
{
    NewProject("UF", "Languages");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    SelectTab(page->GetNotebook(), 2);
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    auto* blendType = dynamic_cast<wxChoice*>(pagetest::FindById(blend, 6053));
    ASSERT_NE(blendType, nullptr);
    ASSERT_GT(blendType->GetCount(), 1u);
    std::vector<wxString> english;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        english.push_back(blendType->GetString(i));
    const int selected = blendType->GetSelection();
    const auto toolTips = [](wxWindow* panel) {
        std::vector<wxString> tips;
        for (wxBitmapButton* b : pagetest::FindAll<wxBitmapButton>(panel))
            if (b->GetParent() == panel && !b->GetToolTipText().empty())
                tips.push_back(b->GetToolTipText());
        return tips;
    };
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const std::vector<wxString> englishTips = toolTips(feed);
    ASSERT_EQ(englishTips.size(), 7u);

    // Every tab has the notebook's page size, before and after the switch.
    const wxSize tabSize = blend->GetSize();
    SwitchLanguage("de_DE");
    EXPECT_EQ(blend->GetSize(), tabSize);
    EXPECT_EQ(page->GetFeedPanels().front()->GetSize(), tabSize);
    // The tips of paste, copy and comments keep the language they were made in.
    const std::set<wxString> kept = {"Paste water analysis", "Copy water analysis", "Edit comments"};
    const std::vector<wxString> germanTips = toolTips(feed);
    ASSERT_EQ(germanTips.size(), englishTips.size());
    for (std::size_t i = 0; i < englishTips.size(); ++i)
        EXPECT_EQ(germanTips[i] == englishTips[i], kept.count(englishTips[i]) == 1) << englishTips[i];
    EXPECT_EQ(blendType->GetCount(), english.size());
    EXPECT_EQ(blendType->GetSelection(), selected);
    std::size_t translated = 0;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        translated += blendType->GetString(i) != english[i] ? 1 : 0;
    EXPECT_EQ(translated, english.size()) << "water types left in English";
    // The blend tab is laid out again for the texts it now shows: no label is cut, and its
    // scrolled area holds every control.
    std::size_t labelsSeen = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(blend))
        if (label->IsShownOnScreen() && !label->GetLabel().empty())
        {
            ++labelsSeen;
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << label->GetLabel();
        }
    EXPECT_GT(labelsSeen, 5u);
    EXPECT_TRUE(Screenshot("water-analysis-blend-german"));
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(blend->GetChildren().GetFirst()->GetData());
    ASSERT_NE(scrolled, nullptr);
    ASSERT_NE(scrolled->GetSizer(), nullptr);
    EXPECT_GE(scrolled->GetVirtualSize().x, scrolled->GetSizer()->GetMinSize().x);
    EXPECT_GE(scrolled->GetVirtualSize().y, scrolled->GetSizer()->GetMinSize().y);
    // No English label on the feed tab either.
    for (const char* label : {"Add feed", "Remove feed", "Source flow rate", "Water source:", "Water type:",
                              "Country:", "Date of sampling:", "Water library:"})
        EXPECT_EQ(pagetest::FindByLabel(feed, label), nullptr) << label;
    SelectTab(page->GetNotebook(), 0);
    // Sized again to the German texts, the feed tab still fills its page like the blend tab, and
    // its scrolled area holds every control.
    EXPECT_EQ(feed->GetSize(), blend->GetSize());
    EXPECT_GE(feed->GetVirtualSize().x, feed->GetSizer()->GetMinSize().x);
    EXPECT_GE(feed->GetVirtualSize().y, feed->GetSizer()->GetMinSize().y);
    EXPECT_TRUE(Screenshot("water-analysis-feed-german"));

    SwitchLanguage("en_GB");
    EXPECT_EQ(toolTips(feed), englishTips);
    // Back in English every general label ends in its colon, the water library's too.
    for (const char* label : {"Water source:", "Water type:", "Country:", "Date of sampling:", "Water library:"})
        EXPECT_NE(pagetest::FindByLabel(feed, label), nullptr) << label;
    for (unsigned i = 0; i < blendType->GetCount(); ++i)
        EXPECT_EQ(blendType->GetString(i), english[i]);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The blend panel's own labels and tool tips are the same in every language: its Localize sets
// each of them again, whatever they showed before.
TEST_F(UfFeeds, BlendLocalizeSetsItsOwnTextsAgain)
{
    NewProject("UF", "Blend texts");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    pagetest::Click(page->GetFeedPanels().front()->GetAddButton());
    uf::UFWaterAnalysisBlendPanel* blend = page->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    // The flow label reads "Flow rate" until the panel is first localized.
    blend->Localize();
    const std::vector<const char*> labels = {"Feed No.", "Water source:", "Water type:", "Country:",
                                             "Date of sampling:", "Maximal flow rate"};
    std::vector<wxWindow*> labelWindows;
    for (const char* label : labels)
    {
        labelWindows.push_back(pagetest::FindByLabel(blend, label));
        ASSERT_NE(labelWindows.back(), nullptr) << label;
    }
    struct Tip
    {
        int id;
        const char* text;
    };
    const Tip tips[] = {{6060, "Recalculate Blend"},
                        {6056, "Select water analysis from water library"},
                        {6057, "Store current analysis to water library"}};
    for (wxWindow* window : labelWindows)
        window->SetLabel("changed");
    for (const Tip& tip : tips)
    {
        wxWindow* button = pagetest::FindById(blend, tip.id);
        ASSERT_NE(button, nullptr) << tip.text;
        button->SetToolTip("changed");
    }
    SwitchLanguage("de_DE");
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labelWindows[i]->GetLabel(), labels[i]);
    for (const Tip& tip : tips)
        EXPECT_EQ(pagetest::FindById(blend, tip.id)->GetToolTipText(), tip.text);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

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

// The general data of a feed: "Water source", "Water type", "Country", "Place" and "Date of
// sampling" carry their colon from the start; "Water library" is made without one and takes it
// when the page is translated, as all six then have it.
TEST_F(UfFeeds, TheWaterLibraryLabelTakesItsColonWithTheTranslation)
{
    NewProject("UF", "Labels");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    const auto shown = [feed](const wxString& text) {
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(feed))
            if (label->GetParent() == feed && label->GetLabel().StartsWith(text))
                return label->GetLabel();
        return wxString("(none)");
    };
    const char* withColon[] = {"Water source", "Water type", "Country", "Place", "Date of sampling"};
    for (const char* text : withColon)
        EXPECT_EQ(shown(text), wxString(text) + ":");
    EXPECT_EQ(shown("Water library"), "Water library");
    feed->Localize();
    for (const char* text : withColon)
        EXPECT_EQ(shown(text), wxString(text) + ":");
    EXPECT_EQ(shown("Water library"), "Water library:");
}

// The comments buttons of a feed and of the blend are 32 pixels wide, narrower than the
// toolkit's own size for a button with a 16-pixel picture. Their comment dialog hangs under them:
// 225 by 100 pixels, its top right corner on the button's bottom right corner, whatever its
// contents would fit into.
TEST_F(UfFeeds, TheCommentsButtonsOfFeedAndBlendAre32PixelsWideWithTheirDialogUnderThem)
{
    NewProject("UF", "Comment buttons");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    pagetest::Click(feed->GetAddButton());
    ASSERT_NE(page->GetBlendPanel(), nullptr);
    const struct {
        const char* name;
        wxWindow* panel;
        int id;
    } cases[] = {{"feed", feed, 6035}, {"blend", page->GetBlendPanel(), 6058}};
    for (const auto& c : cases) {
        wxBitmapButton* button = Button(c.panel, c.id);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->GetSize().x, 32) << c.name;
        wxRect shown;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            if (auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog))
                shown = wxRect(entry->GetRequestedPosition(), dialog.GetSize());
            return static_cast<int>(wxID_CANCEL);
        });
        pagetest::Click(button);
        pagetest::OnModalDialogs({});
        const wxPoint corner = button->GetScreenPosition() + button->GetSize();
        EXPECT_EQ(shown.GetPosition(), wxPoint(corner.x - 225, corner.y)) << c.name;
        EXPECT_EQ(shown.GetWidth(), 225) << c.name;
        EXPECT_GE(shown.GetHeight(), 100) << c.name;
    }
}

// Under the flow row stands room three times the Remove button's height while the general data
// stand beside it, so that the feed's rows end level with theirs; where the general data go below
// the flow the room is left out and they follow the flow row at once.
TEST_F(UfFeeds, TheFlowRowHasRoomUnderItOnlyBesideTheGeneralData)
{
    NewProject("UF", "Flow room");
    auto* page = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(page, nullptr);
    uf::UFWaterAnalysisFeedPanel* feed = page->GetFeedPanels().front();
    wxWindow* source = pagetest::FindById(feed, 6029);
    ASSERT_NE(source, nullptr);
    wxStaticLine* line = nullptr;
    for (wxStaticLine* l : pagetest::FindAll<wxStaticLine>(feed))
        if (l->GetParent() == feed)
            line = l;
    ASSERT_NE(line, nullptr);
    // The window as the tests open it shows the tab too narrow for both blocks on one line; a
    // wide window has room for them side by side.
    wxWindow* frame = wxGetTopLevelParent(feed);
    const wxSize opened = frame->GetSize();
    std::set<std::string> seen;
    for (const wxSize size : {opened, wxSize(1580, opened.y)})
        for (const char* language : {"en_GB", "de_DE"})
        {
            frame->SetSize(size);
            SwitchLanguage(language);
            pagetest::Idle();
            const int remove = feed->GetRemoveButton()->GetSize().y;
            const wxRect flow = feed->GetFlowRateField()->GetRect();
            const wxSizer* flowRow = feed->GetFlowRateField()->GetContainingSizer();
            const bool beside = source->GetPosition().y < flow.GetBottom();
            SCOPED_TRACE(std::string(language) + (beside ? " beside" : " below"));
            seen.insert(beside ? "beside" : "below");
            // The item after the flow row in the column that holds it.
            const wxSizerItem* room = nullptr;
            const std::function<void(wxSizer*)> look = [&](wxSizer* sizer) {
                const wxSizerItemList& items = sizer->GetChildren();
                for (auto it = items.begin(); it != items.end(); ++it)
                {
                    if ((*it)->GetSizer() == flowRow && std::next(it) != items.end())
                        room = *std::next(it);
                    else if ((*it)->GetSizer())
                        look((*it)->GetSizer());
                }
            };
            look(feed->GetSizer());
            ASSERT_NE(room, nullptr);
            EXPECT_TRUE(room->IsSpacer());
            EXPECT_EQ(room->GetMinSize().y, 3 * remove);
            EXPECT_EQ(room->IsShown(), beside);
            if (beside)
                EXPECT_GE(line->GetPosition().y - flow.GetBottom(), 3 * remove);
            else
                EXPECT_LT(source->GetPosition().y - flow.GetBottom(), remove);
        }
    EXPECT_EQ(seen.size(), 2u) << "both layouts are looked at";
    frame->SetSize(opened);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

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
