// The mixed bed's water analysis pages in a real project window: feeds, blend and summary.
#include "MbPagesFixture.h"

#include <pagesupport/AnalysisEnterDesign.h>

// Two feed waters: their blend is what the bed treats; feeds reach the water library, the
// blend (calculated, not entered) has no library buttons; removing a feed takes its tab away.
TEST_F(MbPages, SeveralFeedsAreBlendedAndTheLibraryIsReached)
{
    NewProject("MB", "Mixed bed with two feeds");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(pagetest::FindByName(page, "library.from.0"), nullptr);
    // The buttons are pictures from the graphics archive; what they do is in their tooltips.
    struct IconCase
    {
        const char* name;
        const char* icon;
        const char* tooltip;
    };
    const IconCase icons[] = {
        {"feed.add", "/icons/i16/list-add.xpm", "Add feed"},
        {"feed.remove", "/icons/i16/delete.xpm", "Remove feed"},
        {"library.from.1", "/icons/i16/folder.png", "Select water analysis from water library"},
        {"library.into.1", "/icons/i16/floppy.xpm", "Store current analysis to water library"},
        {"copy.1", "/icons/i16/wa-copy.png", "Copy water analysis"},
        {"paste.1", "/icons/i16/wa-paste.png", "Paste water analysis"},
        {"comments.1", "/icons/i16/gtk-edit.png", "Edit comments"},
    };
    auto checkIcons = [&] {
        for (const IconCase& c : icons)
        {
            auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, c.name));
            ASSERT_NE(button, nullptr) << c.name;
            EXPECT_TRUE(SamePicture(button->GetBitmapLabel(), c.icon)) << c.name;
            EXPECT_EQ(button->GetBitmapLabel().GetSize(), wxSize(16, 16)) << c.name;
            EXPECT_EQ(button->GetToolTipText(), wxGetTranslation(c.tooltip)) << c.name;
        }
    };
    checkIcons();
    // One feed: it cannot be removed, and the button shows so in grey.
    {
        auto* remove = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "feed.remove"));
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->IsEnabled());
        EXPECT_TRUE(SamePicture(remove->GetBitmapDisabled(), "/icons/i16/delete-dis.png"));
    }
    Screenshot("water-analysis-buttons");
    // Feeds are blended ion by ion: a short analysis (a salt content only) takes no second feed.
    {
        DetailData* type = ModuleProject()->FindLiquidDetail("liquid/analysis.type", 1);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->GetStringValue(), "FULL");
        EXPECT_TRUE(pagetest::FindByName(page, "feed.add")->IsEnabled());
        type->SetValue(wxString("SHORT_TDS"));
        page->TransferDetailsToWindow();
        EXPECT_FALSE(pagetest::FindByName(page, "feed.add")->IsEnabled());
        type->SetValue(wxString("FULL"));
        page->TransferDetailsToWindow();
        EXPECT_TRUE(pagetest::FindByName(page, "feed.add")->IsEnabled());
    }

    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u);
    // The feeds' own flow fields stay open until the blend is looked at.
    const auto flowOpen = [&](int feedPage) {
        wxWindow* flow = pagetest::FindByName(pagetest::FindById(CurrentPage(), feedPage), "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    // The blend page, there from the second feed on, recalculates the blend.
    {
        auto* recalculate = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "blend.calculate"));
        ASSERT_NE(recalculate, nullptr);
        EXPECT_TRUE(SamePicture(recalculate->GetBitmapLabel(), "/icons/i16/calculator.xpm"));
        EXPECT_EQ(recalculate->GetToolTipText(), "Recalculate Blend");
    }
    EXPECT_EQ(book->GetPageText(1), "Feed 2");
    EXPECT_EQ(book->GetPageText(2), "Blend");
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& [ion, value] : std::vector<std::pair<const char*, const char*>>{
             {"na", "0.25"}, {"cl", "0.2"}, {"hco3", "0.05"}})
    {
        wxWindow* input = nullptr;
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    input = row.input;
        ASSERT_NE(input, nullptr) << ion;
        pagetest::TypeAndEnter(input, value);
    }
    ASSERT_NE(pagetest::FindById(panels[1], 11222), nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(panels[1], 11222), "7");
    // A feed changed and its blend not looked at: the engineer is kept on the page.
    pagetest::Record().messages.clear();
    ChoosePage("Arrangement");
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.front().Contains("blend wasn't checked"));
    pagetest::Record().messages.clear();
    page = CurrentPage();
    books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    book = books.front();
    // The flows are typed where the user sees them, on the blend's tab.
    book->SetSelection(2);
    pagetest::Idle();
    // From there on the flows are entered on the blend page alone.
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    // Equal flows: the blend lies halfway between the feeds.
    const double flow1 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
    ASSERT_GT(flow1, 0.0);
    // The flows are entered in the blend page's table; a text that is no number is refused.
    wxWindow* flow2 = pagetest::FindByName(page, "flow.rate.2");
    ASSERT_NE(flow2, nullptr);
    const double initial2 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue();
    pagetest::TypeAndEnter(flow2, "lots");
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), initial2);
    // A flow is shown with six significant digits.
    pagetest::TypeAndEnter(flow2, "12.3456");
    pagetest::Idle();
    EXPECT_EQ(pagetest::Shown(flow2), "12.3456");
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), 12.3456);
    // Equal flows: the blend lies halfway between the feeds.
    pagetest::TypeAndEnter(flow2, wxString::FromCDouble(flow1, 2));
    pagetest::Idle();
    EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), flow1, 1e-9);
    pagetest::Record().messages.clear(); // the refusal of "lots"
    pagetest::Click(pagetest::FindById(page, 12102)); // "Calculate blend"
    pagetest::Idle();
    // A feed flow's Enter on the value as shown designs the bed but marks nothing.
    {
        const EnterEffect same = EnterIn(flow2, wxString(), *ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1));
        EXPECT_TRUE(same.calculated);
        EXPECT_FALSE(same.marked);
    }
    const double blendNa = ModuleProject()->FindLiquidDetail("liquid/na.meql", 0)->GetDoubleValue();
    EXPECT_GT(blendNa, 0.1);
    EXPECT_LT(blendNa, 0.2);
    EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 0)->GetDoubleValue(), 2.0 * flow1, 1e-6);
    EXPECT_NE(pagetest::FindByName(page, "library.from.1"), nullptr);
    EXPECT_NE(pagetest::FindByName(page, "library.into.2"), nullptr);
    EXPECT_EQ(pagetest::FindByName(page, "library.from.0"), nullptr);
    EXPECT_EQ(pagetest::FindByName(page, "library.into.0"), nullptr);
    book->SetSelection(2);
    pagetest::Idle();
    {
        // Beside the flows, what the bed treats per cycle, as the design gave it.
        wxWindow* gross = pagetest::FindByName(page, "project/wbrutto");
        ASSERT_NE(gross, nullptr);
        EXPECT_TRUE(gross->IsShownOnScreen());
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        EXPECT_EQ(pagetest::Shown(gross), wxString::FromUTF8(numbers.FormatSignificantDigits(Value("project/wbrutto"), 6)));
        EXPECT_GT(Value("project/wbrutto"), 0.0);
    }
    Screenshot("water-analysis-blend");
    {
        // Each water's summary: the blend's cation salinity lies between its feeds', as shown.
        auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(page);
        ASSERT_EQ(summaries.size(), 3u);
        auto shown = [&](int tab, const char* key) {
            return Number(pagetest::FindByName(summaries[static_cast<std::size_t>(tab)], key));
        };
        const double feed1 = shown(0, "summary/gsc"), feed2 = shown(1, "summary/gsc"), blend = shown(2, "summary/gsc");
        EXPECT_NEAR(feed1, 0.05, 0.006);
        EXPECT_NEAR(feed2, 0.25, 0.006);
        EXPECT_NEAR(blend, 0.5 * (feed1 + feed2), 0.011);
        EXPECT_NEAR(blend, ModuleProject()->FindLiquidDetail("summary/gsc", 0)->GetDoubleValue(), 0.006);
        // A ratio in percent: the weak anions' share of all anions of feed 1 (hydrogen
        // carbonate and silica against chloride).
        EXPECT_GT(shown(0, "summary/a2_a1a2"), 10.0);
        EXPECT_LT(shown(0, "summary/a2_a1a2"), 50.0);
        // A second feed's sodium raised: its summary follows at once.
        book->SetSelection(1);
        pagetest::Idle();
        wxWindow* sodium = nullptr;
        for (const auto& row : pagetest::FindAll<WaterAnalysisPanel>(page)[1]->GetCationRows())
            if (row.key == "na")
                sodium = row.input;
        ASSERT_NE(sodium, nullptr);
        pagetest::TypeAndEnter(sodium, "0.45");
        pagetest::Idle();
        EXPECT_NEAR(shown(1, "summary/gsc"), 0.45, 0.006);
        book->SetSelection(2);
        pagetest::Idle();
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(book->GetPage(2)))
            scrolled->Scroll(0, 10000);
        pagetest::Idle();
        Screenshot("water-analysis-blend-summary");
    }

    // The library dialog opens from a feed; closed without a choice, the feed stays as it was.
    const double feedNa = ModuleProject()->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue();
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_CANCEL; });
    book->SetSelection(0);
    pagetest::Click(pagetest::FindByName(page, "library.from.1"));
    pagetest::Idle();
    pagetest::OnModalDialogs({});
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue(), feedNa);

    // Feed 1's water into feed 2 through the clipboard: the whole water comes, its flow too, as
    // a full analysis. Pasting is asked first; "No" keeps the feed.
    {
        const double flow1 = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
        pagetest::Click(pagetest::FindByName(page, "copy.1"));
        pagetest::Record().answer = wxNO;
        pagetest::Click(pagetest::FindByName(page, "paste.2"));
        pagetest::Idle();
        EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/na.meql", 2)->GetDoubleValue(), 0.45, 1e-9);
        pagetest::Record().answer = wxYES;
        pagetest::Click(pagetest::FindByName(page, "paste.2"));
        pagetest::Idle();
        EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/na.meql", 2)->GetDoubleValue(), feedNa, 1e-9);
        EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), flow1);
        EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/analysis.type", 2)->GetStringValue(), "FULL");
        ASSERT_EQ(pagetest::Record().messages.size(), 3u);
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("copied"));
        pagetest::Record().messages.clear();
    }
    // A note on feed 1: cancelled, nothing kept; written, kept and the button says so.
    {
        auto* comment = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.1"));
        ASSERT_NE(comment, nullptr);
        EXPECT_TRUE(SamePicture(comment->GetBitmapLabel(), "/icons/i16/gtk-edit.png"));
        EXPECT_TRUE(SamePicture(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.2"))
                                    ->GetBitmapLabel(),
                                "/icons/i16/gtk-edit.png"));
        pagetest::OnModalDialogs({});
        pagetest::Click(comment);
        EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue().empty());
        pagetest::OnModalDialogs([](wxDialog& dialog) {
            auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog);
            if (!entry)
                return static_cast<int>(wxID_CANCEL);
            entry->GetTextField()->SetValue("Condensate return, line B");
            pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
            return static_cast<int>(wxID_SAVE);
        });
        pagetest::Click(comment);
        pagetest::OnModalDialogs({});
        EXPECT_EQ(ModuleProject()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Condensate return, line B");
        EXPECT_TRUE(SamePicture(comment->GetBitmapLabel(), "/icons/i16/gtk-edit-mark.png"));
        // The comment window opens below the button, its right edge on the button's.
        Screenshot("water-analysis-feed-row");
    }

    SwitchLanguage("de");
    EXPECT_EQ(book->GetPageText(2), wxGetTranslation("Blend"));
    // The copy button's tooltip keeps the language it was built in; the feed buttons' follow.
    EXPECT_EQ(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "copy.1"))->GetToolTipText(),
              "Copy water analysis");
    EXPECT_EQ(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "feed.add"))->GetToolTipText(),
              wxString::FromUTF8("Zulauf hinzufügen"));
    EXPECT_TRUE(SamePicture(dynamic_cast<wxBitmapButton*>(pagetest::FindByName(page, "comments.1"))->GetBitmapLabel(),
                            "/icons/i16/gtk-edit-mark.png"));
    book->SetSelection(0);
    pagetest::Idle();
    Screenshot("water-analysis-de");
    SwitchLanguage("en");

    // Removing a feed is asked first; "No" keeps it.
    book->SetSelection(1);
    pagetest::Record().answer = wxNO;
    pagetest::Click(pagetest::FindById(page, 12101)); // "Remove feed"
    pagetest::Idle();
    EXPECT_EQ(book->GetPageCount(), 3u);
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(page, 12101));
    pagetest::Idle();
    EXPECT_EQ(book->GetPageCount(), 1u);
    EXPECT_EQ(ModuleProject()->FindDetail("arrangement/feed.count")->GetLongValue(), 1L);
    // One feed with its ions: the engineer goes on.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The blend's table of flows stands without gaps, its feed numbers and "Blend" framed, its
// number fields on a left border (the flows' also below); after a language switch "Feed No."
// follows while "Blend" and "Fraction" keep the language the page was built in.
TEST_F(MbPages, BlendFeedTableIsFramedAndKeepsItsBuiltLabels)
{
    wxWindow* blend = OpenBlendPage("Mixed bed blend table");
    ASSERT_NE(blend, nullptr);
    auto cell = [&](wxWindow* w) -> wxSizerItem* {
        return w && w->GetContainingSizer() ? w->GetContainingSizer()->GetItem(w) : nullptr;
    };
    wxWindow* feedNo = pagetest::FindByLabel(blend, "Feed No.");
    ASSERT_NE(feedNo, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(feedNo->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 18u);
    EXPECT_EQ(grid->GetCols(), 6);
    EXPECT_EQ(grid->GetHGap(), 0);
    EXPECT_EQ(grid->GetVGap(), 0);
    struct Case
    {
        wxWindow* window;
        int sides;
        const char* what;
    };
    const Case cases[] = {
        {grid->GetItem(1)->GetWindow(), wxALL, "feed number"},
        {grid->GetItem(4)->GetWindow(), wxALL, "Blend"},
        {pagetest::FindByName(blend, "flow.rate.2"), wxLEFT | wxBOTTOM, "feed flow"},
        {grid->GetItem(10)->GetWindow(), wxLEFT | wxBOTTOM, "blend flow"},
        {grid->GetItem(14)->GetWindow(), wxLEFT, "feed fraction"},
    };
    for (const Case& c : cases)
    {
        wxSizerItem* item = cell(c.window);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides) << c.what;
        EXPECT_EQ(item->GetBorder(), 3) << c.what;
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL) << c.what;
    }
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(blend, wxGetTranslation("Feed No.")), nullptr);
    EXPECT_NE(pagetest::FindByLabel(blend, "Blend"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(blend, "Fraction"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(blend, wxGetTranslation("Fraction")), nullptr);
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The blend's description: source, type and country fill the growing column, their captions
// centred beside them; the comments button stands on no border, a 5 x 5 square before the
// library's place.
TEST_F(MbPages, BlendDescriptionFieldsFillTheirColumn)
{
    wxWindow* blend = OpenBlendPage("Mixed bed blend description");
    ASSERT_NE(blend, nullptr);
    wxWindow* source = pagetest::FindById(blend, 12110);
    ASSERT_NE(source, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(source->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_TRUE(grid->IsColGrowable(1));
    // The three stand flush: each as wide as the column, the source's width, and wider than the
    // 200 pixels the type and country ask for on their own.
    const int width = source->GetSize().x;
    EXPECT_GT(width, 200);
    for (int id : {12110, 12111, 12112}) {
        wxSizerItem* item = grid->GetItem(pagetest::FindById(blend, id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->GetFlag() & wxEXPAND) << id;
        EXPECT_EQ(item->GetWindow()->GetSize().x, width) << id;
    }
    for (std::size_t i = 0; i < grid->GetItemCount(); i += 2)
        EXPECT_TRUE(grid->GetItem(i)->GetFlag() & wxALIGN_CENTER_VERTICAL) << i;

    wxWindow* comments = pagetest::FindById(blend, 12117);
    ASSERT_NE(comments, nullptr);
    wxSizer* buttons = comments->GetContainingSizer();
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->GetItemCount(), 2u);
    EXPECT_EQ(buttons->GetItem(comments)->GetFlag() & wxALL, 0);
    wxSizerItem* square = buttons->GetItem(1);
    ASSERT_TRUE(square->IsSpacer());
    EXPECT_EQ(square->GetMinSize(), wxSize(5, 5));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

TEST_F(MbPages, FeedSamplingDetailsAreKeptWithTheProject)
{
    NewProject("MB", "Mixed bed sampling");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::TypeAndEnter(pagetest::FindById(page, 12110), "Condensate return");
    pagetest::TypeAndEnter(pagetest::FindById(page, 12124), "Turbine hall, line B");
    auto* type = dynamic_cast<wxChoice*>(pagetest::FindById(page, 12111));
    auto* country = dynamic_cast<wxComboBox*>(pagetest::FindById(page, 12112));
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(page, 12113));
    ASSERT_NE(type, nullptr);
    ASSERT_NE(country, nullptr);
    ASSERT_NE(date, nullptr);
    ASSERT_GT(type->GetCount(), 1u);
    ASSERT_GT(country->GetCount(), 2u);
    ASSERT_TRUE(pagetest::Choose(type, 1));
    const wxString chosenCountry = country->GetString(2);
    ASSERT_TRUE(pagetest::Choose(country, chosenCountry));
    // A date not yet come is taken as today, in the project and on the picker.
    {
        const wxDateTime future = wxDateTime::Today() + wxDateSpan::Year();
        date->SetValue(future);
        wxDateEvent ahead(date, future, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(ahead);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(
            wxDateTime::Today()));
        EXPECT_TRUE(date->GetValue().IsSameDate(wxDateTime::Today()));
    }
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    auto text = [&](const char* key) { return ModuleProject()->FindLiquidDetail(key, 1)->GetStringValue(); };
    EXPECT_EQ(text("liquid/water.source"), "Condensate return");
    EXPECT_EQ(text("liquid/place"), "Turbine hall, line B");
    const wxString typeCode = text("liquid/water.type"), countryCode = text("liquid/country");
    EXPECT_FALSE(typeCode.empty());
    EXPECT_EQ(countryCode.length(), 2u);
    EXPECT_TRUE(ModuleProject()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    EXPECT_TRUE(Panel()->IsProjectChanged());
    Screenshot("water-analysis-sampling");

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12110)), "Condensate return");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12124)), "Turbine hall, line B");
    EXPECT_EQ(dynamic_cast<wxChoice*>(pagetest::FindById(page, 12111))->GetSelection(), 1);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, 12112)), chosenCountry);
    EXPECT_TRUE(dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(page, 12113))->GetValue().IsSameDate(sampled));
    // Leaving a field without typing keeps the project as it was.
    pagetest::Leave(pagetest::FindById(page, 12124));
    pagetest::Idle();
    EXPECT_FALSE(Panel()->IsProjectChanged());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A water whose type or country the module does not list (one pasted from another module's
// project) shows no water type and the stored country code, not the entry of the water shown
// before; picking an entry then stores it. So it does after a language switch, which fills the
// choices anew.
TEST_F(MbPages, AnUnlistedTypeOrCountryIsShownAsNoEntryAndReplacedByTheEntryPicked)
{
    for (const bool languageSwitched : {false, true}) {
        SCOPED_TRACE(languageSwitched ? "after a language switch" : "shown again");
        NewProject("MB", "Mixed bed unlisted water type");
        EnterFeed();
        VtPanel* page = CurrentPage();
        ASSERT_NE(page, nullptr);
        auto* type = dynamic_cast<wxChoice*>(pagetest::FindById(page, 12111));
        auto* country = dynamic_cast<wxComboBox*>(pagetest::FindById(page, 12112));
        ASSERT_NE(type, nullptr);
        ASSERT_NE(country, nullptr);
        ASSERT_GT(type->GetCount(), 1u);
        ASSERT_GT(country->GetCount(), 2u);
        ASSERT_TRUE(pagetest::Choose(type, 1));
        ASSERT_TRUE(pagetest::Choose(country, country->GetString(2)));
        DetailData* storedType = ModuleProject()->FindLiquidDetail("liquid/water.type", 1);
        DetailData* storedCountry = ModuleProject()->FindLiquidDetail("liquid/country", 1);
        const wxString listedType = storedType->GetStringValue();
        const wxString listedCountry = storedCountry->GetStringValue();
        const wxString shownCountry = country->GetValue();

        storedType->SetValue(wxString("WT_SEA_MEDIA"));
        storedCountry->SetValue(wxString("QQ"));
        page->TransferDetailsToWindow();
        pagetest::Idle();
        if (languageSwitched) {
            SwitchLanguage("de");
            SwitchLanguage("en");
        }
        // The page shows no entry the water does not have: no water type, and the stored code
        // as the country's text; the stored codes stay.
        EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(country->GetValue(), "QQ");
        EXPECT_EQ(storedType->GetStringValue(), "WT_SEA_MEDIA");
        EXPECT_EQ(storedCountry->GetStringValue(), "QQ");

        const int pickedType = 1;
        const wxString pickedCountry = shownCountry;
        ASSERT_TRUE(pagetest::Choose(type, pickedType));
        ASSERT_TRUE(pagetest::Choose(country, pickedCountry));
        EXPECT_EQ(storedType->GetStringValue(), listedType);
        EXPECT_EQ(storedCountry->GetStringValue(), listedCountry);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
}

// Enter in a feed's flow, water source or place designs the bed; only a changed value tells the
// project window (once) and marks it, so that an Enter on the value as shown asks no save question.
TEST_F(MbPages, AFeedsEnterDesignsTheBedAndMarksTheWindowOnlyForAChange)
{
    ASSERT_NE(OpenSample("MB"), 0);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    struct Case
    {
        const char* field;
        wxWindow* control;
        const char* typed; // "": Enter on the value as shown
    };
    const Case cases[] = {{"water source", pagetest::FindById(page, 12110), ""},
                          {"place", pagetest::FindById(page, 12124), ""},
                          {"flow", feeds.front()->GetFlowField(), ""},
                          {"place", pagetest::FindById(page, 12124), "Condensate tank"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " typed \"" + c.typed + "\"");
        ASSERT_NE(c.control, nullptr);
        DetailData& volume = *ModuleProject()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        int changeEvents = 0;
        auto count = [&](wxCommandEvent& event) {
            ++changeEvents;
            event.Skip();
        };
        Panel()->Bind(vtCHANGE_EVENT, count);
        const EnterEffect effect = EnterIn(c.control, c.typed, volume);
        Panel()->Unbind(vtCHANGE_EVENT, count);
        const bool changed = *c.typed != '\0';
        EXPECT_TRUE(effect.calculated);
        EXPECT_EQ(effect.marked, changed);
        EXPECT_EQ(changeEvents, changed ? 1 : 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A feed page's commit sets the project's changed flag to what it took: cleared when nothing
// changed, set when a value did.
TEST_F(MbPages, AFeedsCommitSetsTheChangedFlagToWhatItTook)
{
    ASSERT_NE(OpenSample("MB"), 0);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    VtTextCtrl* flow = feeds.front()->GetFlowField();
    ASSERT_NE(flow, nullptr);
    ModuleProject()->SetChanged(true);
    feeds.front()->TransferDetailsFromWindow();
    EXPECT_FALSE(ModuleProject()->GetChanged());
    const double stored = ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue();
    pagetest::Type(flow, wxString::FromCDouble(std::round(stored) + 7.0));
    feeds.front()->TransferDetailsFromWindow();
    EXPECT_NEAR(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), std::round(stored) + 7.0, 1e-9);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The feed water block on the resins page of every kind: flow, running time, volume and lines
// for a design, the flow and lines alone for a check; the page is not left without them.
// The row labels of the design's resins page end with a colon, in every language; the rinse
// water heading has none.
// The summary under each water is the mixed bed's own, known to the toolkit by its class name
// and made from it as an empty panel.
TEST_F(MbPages, AnalysisSummaryIsTheMixedBedsOwnByClassName)
{
    NewProject("MB", "Mixed bed summary");
    const wxClassInfo* info = wxClassInfo::FindClass("MBWaterAnalysisSummaryPanel");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("MBWaterAnalysisSummaryPanel"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassInfo(), info);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), wxString(wxPanelNameStr));
    int summaries = 0;
    pagetest::detail::Walk(page, [&](wxWindow* w) { summaries += w->GetClassInfo() == info ? 1 : 0; });
    EXPECT_GE(summaries, 1);
}

// The factory gives the water-analysis, arrangement and sequence pages the window styles its
// page table names (the analysis page framed like a dialog, the others resizable); the pages a
// wrapper holds carry them on the inner page.
TEST_F(MbPages, PagesCarryTheWindowStylesOfThePageTable)
{
    NewProject("MB", "Mixed bed styles");
    EnterFeed();
    const long framed = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
    EXPECT_EQ(framed, 0x20081840);
    const std::pair<const char*, long> cases[] = {{"Water analysis", framed},
                                                  {"Arrangement", 0x80040},
                                                  {"Regeneration sequence", 0x640}};
    for (const auto& [label, style] : cases)
    {
        SCOPED_TRACE(label);
        VtPanel* shown = WalkTo(label);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(pagetest::FactoryStyle(shown), style);
    }
}

// The check and the ready-to-use unit have page tables of their own: the check's sequence page is
// the standard's, the ready-to-use unit's resins and filter pages carry the styles its factory
// names (on the page inside the wrapper).
TEST_F(MbPages, PagesOfTheCheckAndTheReadyToUseUnitCarryTheirFactoryStyles)
{
    NewProject("MB", "Mixed bed kind styles");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    const struct {
        const char* kind;
        const char* page;
        long style;
    } cases[] = {{"MBCHECK", "Regeneration sequence", 0x640},
                 {"RTUMB", "Resins and regenerants", 0x80040},
                 {"RTUMB", "Filter dimensioning", 0x80020}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.page);
        ChooseKind(c.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << CurrentLabel();
        VtPanel* shown = ChoosePage(c.page);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(pagetest::FactoryStyle(shown), c.style);
    }
}

// The plant overview (the same for every kind of bed) has nothing to type: neither it nor its wrapper has tab
// traversal, and the wrapper takes its least size from the page it holds.
TEST_F(MbPages, PlantOverviewInItsWrapperHasNoTabTraversal)
{
    NewProject("MB", "Mixed bed overview");
    EnterFeed();
    pagetest::ExpectViewInWrapper(WalkTo("Plant overview"));
}

// A water handed on by the step before (as a combined project hands it: the analysis, then its
// flow) brings its flow: the resins page's source flow rate and the filter page's gross flow show
// it, and the bed is laid out for it over the running time typed before.
TEST_F(MbPages, HandedOnWaterBringsItsFlow)
{
    NewProject("MB", "Mixed bed after a line");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto field = [&](const char* key) -> wxWindow* {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
        return blocks.size() == 1 ? pagetest::FindByName(blocks.front(), key) : nullptr;
    };
    pagetest::TypeAndEnter(field("project/qbrutto"), "40");
    pagetest::TypeAndEnter(field("project/lz"), "100");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    const double resin40 = Value("compcomp/vol", 1, 1, 1, 1);
    ASSERT_GT(resin40, 0.0);

    Project* mb = ModuleProject();
    const LiquidData water = *mb->GetLiquid(1);
    mb->SetInputWaterAnalysis(water);
    mb->SetInputWaterFlow(57.0);
    mb->CalculateFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    EXPECT_NEAR(Number(field("project/qbrutto")), 57.0, 1e-9);
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    EXPECT_NEAR(Value("project/qbrutto"), 57.0, 1e-9);
    EXPECT_NEAR(Number(Field("Gross flow rate:")), 57.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 5700.0, 1e-6);
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), resin40 * 1.2) << "a bed for the larger flow";
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The mixed bed is laid out for the gross flow of its resins page ("Source flow rate"), not for
// the flow on its analysis page: no step of the mixed bed marks the feed's flow as the one to
// design for. A new project, whose gross flow is 0, keeps its 0 there whatever the analysis says,
// and the resins page is not left without it: the design sizes nothing at a gross flow of 0.
TEST_F(MbPages, TheGrossFlowIsTheResinsPagesAndANewProjectIsNotDesignedWithout)
{
    NewProject("MB", "Gross flow");
    // What a new project holds before anything is typed (the scenario gives it a plant).
    for (const char* key : {"project/qbrutto", "project/wbrutto"})
        ModuleProject()->FindDetail(key)->SetValue(0.0);
    EnterFeed();
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* flow = pagetest::FieldAfterLabel(analysis, "Source flow rate:");
    ASSERT_NE(flow, nullptr);
    pagetest::TypeAndEnter(flow, "500");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), 500.0);
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_DOUBLE_EQ(Number(pagetest::FindByName(blocks.front(), "project/qbrutto")), 0.0);
    pagetest::Record().messages.clear();
    EXPECT_EQ(WalkTo("Filter dimensioning"), nullptr) << "the resins page is not left without a gross flow";
    // One message: the end-point check's refusal asking for the flow and the running time.
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    const wxString& refusal = pagetest::Record().messages.front();
    EXPECT_TRUE(refusal.StartsWith("Check end point: Feed water ")) << refusal;
    EXPECT_TRUE(refusal.EndsWith("is missing.\n\nPlease provide source flow rate and running time!")) << refusal;
    EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), 0.0) << "no bed is sized";
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

namespace {
// The show and hide events of the blend page (window 10124), in the order they come.
class BlendShowEvents : public wxEventFilter
{
public:
    BlendShowEvents() { wxEvtHandler::AddFilter(this); }
    ~BlendShowEvents() override { wxEvtHandler::RemoveFilter(this); }
    BlendShowEvents(const BlendShowEvents&) = delete;
    BlendShowEvents& operator=(const BlendShowEvents&) = delete;

    std::vector<bool> shown;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && event.GetId() == 10124)
            shown.push_back(static_cast<wxShowEvent&>(event).IsShown());
        return Event_Skip;
    }
};
} // namespace

// The blend page hides itself before it builds its controls (nothing half-built is drawn) and the
// notebook shows it once it is filled.
TEST_F(MbPages, TheBlendPageBuildsItselfHiddenAndIsShownFilled)
{
    NewProject("MB", "Blend built hidden");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    BlendShowEvents events;
    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    ASSERT_NE(pagetest::FindById(page, 10124), nullptr);
    EXPECT_EQ(events.shown, (std::vector<bool>{false, true}));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// With "Calculate CO2" on, the design an Enter in the analysis leaves the plant with (and its
// later pages and printout show) is made for the water with its calculated carbon dioxide, not
// for the carbon dioxide of the closed input field the analysis was normalised from.
TEST_F(MbPages, DesignAfterAnAnalysisEnterIsMadeForTheCalculatedCarbonDioxide)
{
    ASSERT_NE(OpenSample("MB"), 0);
    pagetest::ExpectEveryPhEnterLeavesTheStoredWatersDesign(*this, kPages, nullptr);
}

// A date picked on the blend page is stored at once, and alone: a feed flow typed there without
// Enter stays typed, to be taken (with the design it starts) by its Enter.
TEST_F(MbPages, ABlendDatePickedIsStoredAloneAndLeavesATypedFlowWaiting)
{
    NewProject("MB", "Blend date alone");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    page = CurrentPage();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(2);
    pagetest::Idle();
    Project& p = *ModuleProject();
    const double stored = p.FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue();
    wxWindow* flow2 = pagetest::FindByName(page, "flow.rate.2");
    ASSERT_NE(flow2, nullptr);
    pagetest::Type(flow2, wxString::FromCDouble(std::round(stored) + 11.0));
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(pagetest::FindById(page, 10124), 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    p.SetChanged(false);
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    EXPECT_TRUE(p.FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(sampled));
    EXPECT_EQ(p.FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), stored);
    EXPECT_TRUE(p.GetChanged());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// On every page of the notebook, feeds and blend alike, the analysis and the summary under it
// each stand on 3 pixels all round, stretched over the page's width. A feed's comments button
// stands under a spacer of 15 pixels and the label "Date of sampling" under one of 14, each on
// its own top border of 3.
TEST_F(MbPages, EveryWaterPageFramesItsAnalysisAndSummary)
{
    NewProject("MB", "Analysis borders");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // "Add feed"
    pagetest::Idle();
    page = CurrentPage();
    wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
    ASSERT_EQ(book->GetPageCount(), 3u);
    for (std::size_t tab = 0; tab < book->GetPageCount(); ++tab)
    {
        book->SetSelection(tab);
        pagetest::Idle();
        wxWindow* water = book->GetPage(tab);
        SCOPED_TRACE(book->GetPageText(tab).utf8_string());
        for (int id : {12118, 12120})
        {
            wxWindow* w = pagetest::FindById(water, id);
            ASSERT_NE(w, nullptr) << id;
            ASSERT_NE(w->GetContainingSizer(), nullptr) << id;
            wxSizerItem* item = w->GetContainingSizer()->GetItem(w);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << id;
            EXPECT_EQ(item->GetBorder(), 3) << id;
        }
        if (tab == 2)
            continue;
        wxWindow* comments = pagetest::FindById(water, 12117);
        ASSERT_NE(comments, nullptr);
        ASSERT_NE(comments->GetContainingSizer(), nullptr);
        EXPECT_EQ(comments->GetPosition().y - comments->GetContainingSizer()->GetPosition().y, 15 + 3);
        wxWindow* dateLabel = pagetest::FindByLabel(water, "Date of sampling:");
        ASSERT_NE(dateLabel, nullptr);
        EXPECT_EQ(dateLabel->GetPosition().y - comments->GetRect().GetBottom() - 1, 14 + 3);
    }
    book->SetSelection(0);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("water-analysis-feed-borders"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
