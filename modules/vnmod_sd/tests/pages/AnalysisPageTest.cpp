// The softening water analysis pages in a real project window: feeds, blend, sampling details
// and summaries.
#include "SdPagesFixture.h"

#include <pagesupport/AnalysisEnterDesign.h>

TEST_F(SdPages, SecondFeedIsAddedBlendedAndRemoved)
{
    NewProject("SD", "Two wells");
    EnterFeed();
    VtPanel* page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // add a feed
    pagetest::Idle();
    EXPECT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 3u); // two feeds and the blend
    // The second well: soft water, 1 meq/l of sodium hydrogen carbonate.
    for (const auto& [ion, value] : {std::pair<const char*, const char*>{"na", "1"}, {"hco3", "1"}})
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    // Equal flows of both wells, entered in the blend page's table.
    for (const char* field : {"flow.rate.1", "flow.rate.2"})
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), field), "10");
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102)); // calculate the blend
    pagetest::Idle();
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 1.0, 0.02); // half of the first well's calcium
    EXPECT_TRUE(Screenshot("water-analysis-two-feeds"));

    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(CurrentPage(), 12101)); // remove the second feed
    pagetest::Idle();
    EXPECT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 1L);
    EXPECT_EQ(pagetest::FindAll<WaterAnalysisPanel>(CurrentPage()).size(), 1u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The flows typed for the feeds are what the plant treats: the resins page's source flow rate is
// the blend's flow and follows a change of it. A flow changed without the blend mixed anew is
// said in the message list until "Recalculate Blend" is pressed.
TEST_F(SdPages, SourceFlowIsTheBlendsAndAStaleBlendIsSaid)
{
    NewProject("SD", "Two wells, one plant");
    EnterFeed();
    pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
    pagetest::Idle();
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 3u);
    for (const auto& [ion, value] : {std::pair<const char*, const char*>{"na", "1"}, {"hco3", "1"}})
        for (const auto* rows : {&panels[1]->GetCationRows(), &panels[1]->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    const auto listed = [this] {
        pagetest::Idle();
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains("no longer matches the flow rates"))
                return true;
        return false;
    };
    const auto openBlend = [this] {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_FALSE(books.empty());
        books.front()->SetSelection(books.front()->GetPageCount() - 1);
        pagetest::Idle();
    };
    // The feeds' own flow fields stay open until the blend is looked at; from there on the flows
    // are entered on the blend page alone.
    const auto flowOpen = [this](int feedPage) {
        wxWindow* flow = pagetest::FindByName(pagetest::FindById(CurrentPage(), feedPage), "flow.rate");
        return flow != nullptr && flow->IsEnabled();
    };
    EXPECT_TRUE(flowOpen(10121));
    EXPECT_TRUE(flowOpen(10122));
    openBlend();
    EXPECT_FALSE(flowOpen(10121));
    EXPECT_FALSE(flowOpen(10122));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102)); // mix the blend
    pagetest::Idle();
    EXPECT_FALSE(listed());
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate.2"), "80");
    EXPECT_TRUE(listed()) << "the blend was mixed for other flows";
    EXPECT_TRUE(Screenshot("water-analysis-stale-blend"));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102));
    pagetest::Idle();
    EXPECT_FALSE(listed());
    EXPECT_NEAR(Water("liquid/ca.meql", 0), 0.4, 0.01); // a fifth of the first well's calcium

    const auto shownFlow = [this](VtPanel* page) {
        auto blocks = pagetest::FindAll<FeedWaterSpecification>(page);
        return blocks.empty() ? NAN : Number(pagetest::FindAll<VtTextCtrl>(blocks.front()).front());
    };
    VtPanel* resins = WalkTo("Resins and regenerants");
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    ASSERT_NE(resins, nullptr);
    EXPECT_NEAR(Value("project/qbrutto"), 100.0, 1e-9);
    EXPECT_NEAR(shownFlow(resins), 100.0, 1e-9);

    // A third more from the second well: the plant follows.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    openBlend();
    wxWindow* flow2 = pagetest::FindByName(CurrentPage(), "flow.rate.2");
    ASSERT_NE(flow2, nullptr);
    pagetest::TypeAndEnter(flow2, "100");
    pagetest::Click(pagetest::FindById(CurrentPage(), 12102));
    pagetest::Idle();
    resins = WalkTo("Resins and regenerants");
    ASSERT_NE(resins, nullptr);
    EXPECT_NEAR(shownFlow(resins), 120.0, 1e-9);
    EXPECT_NEAR(Value("project/wbrutto"), 120.0 * Value("project/lz"), 1e-6);
    // A gross flow given on the plant afterwards is what the plant treats.
    SpecifyFeedWater(resins, "90", "8");
    EXPECT_NEAR(Value("project/qbrutto"), 90.0, 1e-9);
    EXPECT_NEAR(shownFlow(resins), 90.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Country, place, date of sampling and comment of a feed, and its water copied into a second feed
// through the water clipboard; all of it kept by the stored project.
TEST_F(SdPages, SampleDetailsAndClipboardWaterSurviveReopen)
{
    NewProject("SD", "Sampled wells");
    EnterFeed();
    auto feedFrame = [this](int feed) {
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
        return static_cast<size_t>(feed) <= panels.size() ? panels[static_cast<size_t>(feed) - 1]->GetParent()
                                                         : nullptr;
    };
    wxWindow* first = feedFrame(1);
    ASSERT_NE(first, nullptr);
    // The summary under the analysis: 3 meq/l hardness, 2.5 alkalinity, ALK/TH 83 %.
    const std::pair<const char*, const char*> summary[] = {
        {"Total hardness (TH):", "3.00"}, {"Alkalinity (ALK):", "2.50"}, {"ALK/TH:", "83.33"},
        {"Free mineralic acids (A1):", "1.50"}};
    for (const auto& [label, shown] : summary)
    {
        wxWindow* field = pagetest::FieldAfterLabel(first, label);
        ASSERT_NE(field, nullptr) << label;
        EXPECT_EQ(pagetest::Shown(field), shown) << label;
    }
    // ALK/TSc is 62 %: the analysis check must not call the alkalinity low.
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(text->GetLabel().Contains("Low Carbonic")) << text->GetLabel();

    auto* country = dynamic_cast<wxComboBox*>(pagetest::FindById(first, 12112));
    ASSERT_NE(country, nullptr);
    ASSERT_GT(country->GetCount(), 2u);
    const wxString before = Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue();
    const wxString chosen = country->GetString(country->GetString(2) == country->GetValue() ? 3 : 2);
    ASSERT_TRUE(pagetest::Choose(country, chosen));
    const wxString code = Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue();
    EXPECT_FALSE(code.empty());
    EXPECT_NE(code, before);

    pagetest::TypeAndEnter(pagetest::FindById(first, 12124), "Well 3, north field");
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/place", 1)->GetStringValue(), "Well 3, north field");

    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(first, 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(picked);
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    // A date in the future is not a sampling date: it becomes today.
    const wxDateTime future = wxDateTime::Today() + wxDateSpan::Days(30);
    date->SetValue(future);
    wxDateEvent later(date, future, wxEVT_DATE_CHANGED);
    date->GetEventHandler()->ProcessEvent(later);
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(wxDateTime::Today()));
    date->SetValue(sampled);
    date->GetEventHandler()->ProcessEvent(picked);

    // The comment dialog: cancelled first (nothing kept), then written and saved.
    pagetest::OnModalDialogs({});
    pagetest::Click(pagetest::FindById(first, 12117));
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue().empty());
    pagetest::OnModalDialogs([](wxDialog& dialog) {
        auto* comment = dynamic_cast<CommentEntryDialog*>(&dialog);
        if (!comment)
            return static_cast<int>(wxID_CANCEL);
        comment->GetTextField()->SetValue("Sampled after heavy rain");
        pagetest::Click(pagetest::FindById(&dialog, wxID_SAVE));
        return static_cast<int>(wxID_SAVE);
    });
    pagetest::Click(pagetest::FindById(first, 12117));
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled after heavy rain");

    // The first well's water into a second feed: the whole water replaces the feed's, its flow too.
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(first, 12105));
    pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
    pagetest::Idle();
    Sd()->FindLiquidDetail("liquid/flow.rate", 2)->SetValue(7.0);
    wxWindow* second = feedFrame(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 0.0, 1e-9);
    pagetest::Click(pagetest::FindById(second, 12106));
    pagetest::Idle();
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 2.0, 0.01);
    EXPECT_NEAR(Water("liquid/hco3.meql", 2), 2.5, 0.01);
    EXPECT_NEAR(Water("liquid/flow.rate", 2), Water("liquid/flow.rate", 1), 1e-9);
    EXPECT_GT(std::abs(Water("liquid/flow.rate", 2) - 7.0), 1.0);
    EXPECT_TRUE(Screenshot("water-analysis-sample-details"));

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    first = feedFrame(1);
    second = feedFrame(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/country", 1)->GetStringValue(), code);
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(first, 12124)), "Well 3, north field");
    EXPECT_EQ(pagetest::Shown(pagetest::FindById(first, 12112)), chosen);
    EXPECT_TRUE(dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(first, 12113))->GetValue().IsSameDate(sampled));
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/comments", 1)->GetStringValue(), "Sampled after heavy rain");
    EXPECT_NEAR(Water("liquid/ca.meql", 2), 2.0, 0.01);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every summary of the analysis page shows the alkalinity as what its label says: the hydrogen
// carbonate of its water in meq/l, also for the blend the feed calculation has just written.
TEST_F(SdPages, AlkalinityOfEverySummaryIsTheHydrogenCarbonate)
{
    ASSERT_NE(OpenSample("SD"), 0);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12100)); // add a feed
    page = CurrentPage();
    ASSERT_NE(page, nullptr);
    pagetest::Click(pagetest::FindById(page, 12102)); // recalculate the blend
    std::vector<wxWindow*> summaries;
    pagetest::detail::Walk(page, [&](wxWindow* w) {
        if (wxString(w->GetClassInfo()->GetClassName()) == "SDWaterAnalysisSummaryPanel")
            summaries.push_back(w);
    });
    // Feed 1, the new and still empty feed 2, then the blend (half of feed 1 in it).
    ASSERT_EQ(summaries.size(), 3u);
    for (const auto& [summary, liquid] : {std::pair{summaries[0], 1}, std::pair{summaries[2], 0}})
    {
        SCOPED_TRACE(liquid);
        const double hco3 = Water("liquid/hco3.meql", liquid);
        const double hardness = Water("summary/gh", liquid);
        ASSERT_GT(hco3, 0.0);
        // A water whose hardness differs from its hydrogen carbonate tells the two apart.
        ASSERT_GT(std::fabs(hardness / hco3 - hco3), 0.01);
        wxWindow* alk = pagetest::FieldAfterLabel(summary, "Alkalinity (ALK):");
        ASSERT_NE(alk, nullptr);
        EXPECT_EQ(pagetest::Shown(alk), wxString::Format("%.2f", hco3));
    }
    // The blend's tab, scrolled down to its summary, as a user looks at it.
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    books.front()->SetSelection(2);
    if (auto* frame = dynamic_cast<wxScrolledWindow*>(books.front()->GetPage(2)))
        frame->Scroll(0, frame->GetVirtualSize().y);
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("water-analysis-blend-summary"));
}

// The feed page tells the project window of every value it takes, and only then: an Enter on a
// value as shown leaves the window unmarked, a changed flow, source or place and a picked
// sampling date mark it, and each reaches the saved project.
TEST_F(SdPages, FeedPageMarksTheWindowForEveryValueItTakes)
{
    NewProject("SD", "Feed values told");
    EnterFeed();
    auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(CurrentPage());
    ASSERT_FALSE(feeds.empty());
    WaterAnalysisFeedPage* feed = feeds.front();
    wxWindow* flow = feed->GetFlowField();
    wxWindow* source = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_WATER_SOURCE);
    wxWindow* place = pagetest::FindById(feed, 12124);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(feed, WaterAnalysisFeedPage::ID_SAMPLING_DATE));
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(place, nullptr);
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(9, wxDateTime::Feb, 2026);
    struct Case
    {
        const char* what;
        wxWindow* field; // Enter in it with `typed` (null: the date is picked)
        const char* typed; // null: as it shows
        bool marked;
    };
    const Case cases[] = {{"flow as shown", flow, nullptr, false},     {"source as shown", source, nullptr, false},
                          {"place as shown", place, nullptr, false},   {"flow changed", flow, "12", true},
                          {"source changed", source, "Well 7", true},  {"place changed", place, "North field", true},
                          {"sampling date picked", nullptr, nullptr, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
            if (!c.field)
            {
                date->SetValue(sampled);
                wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
                date->GetEventHandler()->ProcessEvent(picked);
                return;
            }
            pagetest::TypeAndEnter(c.field, c.typed ? wxString::FromUTF8(c.typed) : pagetest::Shown(c.field));
        });
        EXPECT_EQ(beyond.marked, c.marked);
    }
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.0);
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Well 7");
    EXPECT_EQ(Sd()->FindLiquidDetail("liquid/place", 1)->GetStringValue(), "North field");
    EXPECT_TRUE(Sd()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(sampled));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A stored one-feed project marked for recalculation has its feed worked out again when the water
// analysis opens: the feed's own water is judged (an organic load raises its message), the
// design water follows the feed and the mark is cleared; unmarked, the page only shows.
TEST_F(SdPages, WaterAnalysisOpenedOnAMarkedFeedJudgesThatFeed)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 1);
    DetailData* mark = Sd()->FindDetail("arrangement/recalculate");
    ASSERT_NE(mark, nullptr);
    const wxString organic = "Non-polar organic substances";
    EXPECT_FALSE(Listed(organic));
    Sd()->FindLiquidDetail("liquid/toc", 1)->SetValue(4.0);
    Sd()->FindLiquidDetail("liquid/toc", 0)->SetValue(0.0);
    mark->SetValue(true);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    EXPECT_FALSE(mark->GetBoolValue());
    EXPECT_DOUBLE_EQ(Water("liquid/toc", 0), 4.0);
    EXPECT_TRUE(Listed(organic));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The feed's source flow is held to 0 - 999999 m3/h: a value beyond a limit is refused with a
// message naming the field's range, and the stored flow stays; one inside is taken and shown
// without trailing zeros.
TEST_F(SdPages, FeedFlowOutsideItsRangeIsRefused)
{
    NewProject("SD", "Feed flow range");
    EnterFeed();
    auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(CurrentPage());
    ASSERT_FALSE(feeds.empty());
    wxWindow* flow = feeds.front()->GetFlowField();
    pagetest::TypeAndEnter(flow, "12.50");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.5);
    EXPECT_EQ(pagetest::Shown(flow), "12.5");
    for (const char* typed : {"-5", "2000000"})
    {
        SCOPED_TRACE(typed);
        pagetest::Record().messages.clear();
        pagetest::TypeAndEnter(flow, typed);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.5);
        ASSERT_FALSE(pagetest::Record().messages.empty());
        EXPECT_TRUE(pagetest::Record().messages.back().Contains("999999")) << pagetest::Record().messages.back();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Of the softening analysis pages only the blend names the limits of its flows in the window's
// status bar; a feed's source flow shows none there.
TEST_F(SdPages, OnlyTheBlendsFlowsNameTheirLimitsInTheStatusBar)
{
    NewProject("SD", "Limits in the status bar");
    EnterFeed();
    pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
    pagetest::Idle();
    const auto hintsShown = [](wxWindow* field) {
        auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
        return validator && validator->GetStatusBar() != nullptr;
    };
    for (const int feedPage : {10121, 10122})
    {
        SCOPED_TRACE(feedPage);
        wxWindow* flow = pagetest::FindByName(pagetest::FindById(CurrentPage(), feedPage), "flow.rate");
        ASSERT_NE(flow, nullptr);
        EXPECT_FALSE(hintsShown(flow));
    }
    for (const char* field : {"flow.rate.1", "flow.rate.2"})
    {
        SCOPED_TRACE(field);
        EXPECT_TRUE(hintsShown(pagetest::FindByName(CurrentPage(), field)));
    }
}

// An Enter in a feed's field sets the project's changed flag to what the page took: cleared when
// nothing changed (an earlier mark included), set when a value did. The project window's own
// mark, which the save question reads, is the test above's.
TEST_F(SdPages, AFeedsEnterSetsTheChangedFlagToWhatItTook)
{
    NewProject("SD", "Changed flag of the feed");
    EnterFeed();
    auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(CurrentPage());
    ASSERT_FALSE(feeds.empty());
    wxWindow* flow = feeds.front()->GetFlowField();
    wxWindow* source = pagetest::FindById(feeds.front(), WaterAnalysisFeedPage::ID_WATER_SOURCE);
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(source, nullptr);
    struct Case
    {
        const char* what;
        wxWindow* field;
        const char* typed; // null: as it shows
        bool changed;
    };
    const Case cases[] = {{"flow as shown", flow, nullptr, false},
                          {"flow changed", flow, "14", true},
                          {"source as shown", source, nullptr, false},
                          {"source changed", source, "Spring 3", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Sd()->SetChanged(!c.changed);
        pagetest::TypeAndEnter(c.field, c.typed ? wxString::FromUTF8(c.typed) : pagetest::Shown(c.field));
        pagetest::Idle();
        EXPECT_EQ(Sd()->GetChanged(), c.changed);
    }
    EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 14.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// With "Calculate CO2" on, the design an Enter in the analysis leaves the plant with (and its
// later pages and printout show) is made for the water with its calculated carbon dioxide, not
// for the carbon dioxide of the closed input field the analysis was normalised from.
TEST_F(SdPages, DesignAfterAnAnalysisEnterIsMadeForTheCalculatedCarbonDioxide)
{
    ASSERT_NE(OpenSample("SD"), 0);
    pagetest::ExpectEveryPhEnterLeavesTheStoredWatersDesign(*this, kPages, nullptr);
}

// The page chosen after a feed is removed is selected as a user selects it: the notebook's
// page-changed event runs, so the page change's own steps (the feed water worked out again, the
// chosen feed shown) are taken for it too.
TEST_F(SdPages, ThePageChosenAfterARemovalIsSelectedWithItsPageEvent)
{
    NewProject("SD", "Three wells");
    EnterFeed();
    for (int added = 0; added < 2; ++added) {
        pagetest::Click(pagetest::FindById(CurrentPage(), 12100)); // add a feed
        pagetest::Idle();
    }
    ASSERT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 3L);
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    ASSERT_EQ(book->GetPageCount(), 4u); // three feeds and the blend
    book->SetSelection(0);
    pagetest::Idle();
    std::vector<std::pair<int, int>> changes; // (new, old) of every page-changed event
    book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
        changes.emplace_back(event.GetSelection(), event.GetOldSelection());
        event.Skip();
    });
    // Feed 2 removed while feed 1 is shown: feed 2's page, which now shows the former feed 3, is chosen.
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(pagetest::FindById(CurrentPage(), 10122), 12101));
    pagetest::Idle();
    EXPECT_EQ(Sd()->FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    EXPECT_EQ(book->GetSelection(), 1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(1, 0));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A language switch translates a feed's labels again, but its "Source flow rate" keeps the
// language the page was built in.
TEST_F(SdPages, AFeedsSourceFlowLabelKeepsItsLanguageOnASwitch)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(pagetest::FindByLabel(CurrentPage(), "Source flow rate:"), nullptr);
    SwitchLanguage("de_DE");
    ASSERT_NE(wxGetTranslation("Water source"), wxString("Water source"));
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Water source") + ":"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Source flow rate:"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Source flow rate") + ":"), nullptr);
    // So do the tooltips of the copy, paste and comment buttons; those of the feed buttons follow
    // the switch.
    const std::pair<int, const char*> tips[] = {
        {12105, "Copy water analysis"}, {12106, "Paste water analysis"}, {12117, "Edit comments"}};
    for (const auto& [id, tip] : tips) {
        wxWindow* button = pagetest::FindById(CurrentPage(), id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_NE(wxGetTranslation(tip), wxString(tip)) << tip;
        EXPECT_EQ(button->GetToolTipText(), tip) << id;
    }
    ASSERT_NE(pagetest::FindById(CurrentPage(), 12100), nullptr);
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 12100)->GetToolTipText(), wxGetTranslation("Add feed"));
    SwitchLanguage("en_GB");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A feed's description grid has no gaps: every cell, and every control of the country and
// library rows, stands in a border of 3 pixels, as every item of the feed and flow rows.
TEST_F(SdPages, AFeedsDescriptionGridHasNoGapsAndCellsInABorderOfThree)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    wxWindow* source = pagetest::FindById(CurrentPage(), 12110);
    ASSERT_NE(source, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(source->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_EQ(grid->GetHGap(), 0);
    int cells = 0;
    for (wxSizerItem* item : grid->GetChildren())
    {
        const std::vector<wxSizerItem*> inner =
            item->IsSizer() ? std::vector<wxSizerItem*>(item->GetSizer()->GetChildren().begin(),
                                                        item->GetSizer()->GetChildren().end())
                            : std::vector<wxSizerItem*>{item};
        for (wxSizerItem* cell : inner)
        {
            SCOPED_TRACE(cells);
            ++cells;
            EXPECT_EQ(cell->GetFlag() & wxALL, wxALL);
            EXPECT_EQ(cell->GetBorder(), 3);
        }
    }
    EXPECT_EQ(cells, 11);
    // Every button, label, field and spacer of the feed row and of the flow row stands in a
    // border of 3 pixels too.
    for (int id : {12100, 12109})
    {
        wxSizer* row = pagetest::FindById(CurrentPage(), id)->GetContainingSizer();
        ASSERT_NE(row, nullptr) << id;
        EXPECT_GE(row->GetItemCount(), 5u) << id;
        for (wxSizerItem* item : row->GetChildren())
        {
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL) << id;
            EXPECT_EQ(item->GetBorder(), 3) << id;
        }
    }
    // The water source's field and the water type's choice fill their column.
    for (int id : {12110, 12111})
    {
        wxSizerItem* item = grid->GetItem(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_NE(item->GetFlag() & wxEXPAND, 0) << id;
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
