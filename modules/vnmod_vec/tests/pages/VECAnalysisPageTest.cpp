// The check's water analysis pages: the flow the line is rated at, the controls answered by
// window id, and the feed, flow and blend lines on their borders.
#include "VECPagesFixture.h"

#include <pagesupport/AnalysisEnterDesign.h>

#include <vngui/controls/FieldText.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/UnitSystemManager.h>

#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>

namespace
{

// Typing a water rates the line on it at once, as every water page designs on each entry: the
// harder water shortens the cycle without an Enter in the feed's flow rate.
TEST_F(VecPages, TypingAnAnalysisRatesTheLineAtOnce)
{
    NewProject("VEC", "Typing a water");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double rated = Value("project/lz");
    ASSERT_GT(rated, 0.0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    EnterFeed({{"ca", "10"}, {"mg", "4"}, {"cl", "6"}, {"so4", "4"}, {"hco3", "10"}});
    const double retyped = Value("project/lz");
    EXPECT_LT(retyped, rated);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "100");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/lz"), retyped);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "Recalculate Blend" mixes the blend and rates the line with it, so that the gross water volume
// the blend page shows belongs to the blend shown.
TEST_F(VecPages, RecalculateBlendRatesTheLine)
{
    NewProject("VEC", "Recalculate blend rates");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_GT(Value("project/wbrutto"), 0.0);

    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    pagetest::Click(pagetest::FindById(pagetest::FindById(page, 10121), 12100));
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u) << Errors();
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* blend = pagetest::FindById(page, 10124);
    ASSERT_NE(blend, nullptr);
    int typed = 0;
    for (wxTextCtrl* flow : pagetest::FindAll<wxTextCtrl>(blend))
        if (flow->GetId() == 12109 && flow->IsEnabled() && typed < 2)
        {
            pagetest::TypeAndEnter(flow, "50");
            ++typed;
        }
    ASSERT_EQ(typed, 2);
    pagetest::Idle();
    // A figure the rating writes, set aside: only a rating gives it back.
    Check()->FindDetail("project/wbrutto")->SetValue(-1.0);
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(blend, 12102));
    pagetest::Idle();
    EXPECT_GT(Value("project/wbrutto"), 0.0) << Errors();
    EXPECT_EQ(Check()->GetStatus(), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The flow typed on the analysis page is the flow the check rates the installed line at: its
// resins page shows it, and the rating runs on it without asking for a flow.
TEST_F(VecPages, FlowTypedOnTheAnalysisIsTheFlowTheLineIsRatedAt)
{
    NewProject("VEC", "Flow on the analysis");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    // The arrangement does not call the flow zero.
    bool zeroFlow = pagetest::AllLabels(CurrentPage()).Contains("gross flow must be above zero");
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
        zeroFlow = zeroFlow || line.Contains("gross flow must be above zero");
    EXPECT_FALSE(zeroFlow);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 50.0);
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    // The plant page shows the line rated at that flow.
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate")), 50.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The water-analysis notebook of a check answers its controls by their window ids: a feed's
// water source and place (Enter), its sampling date (a date still to come taken as today), the
// copy and paste of an analysis (the paste asked first), adding a feed, the blend tab, the
// blend's "Recalculate Blend" and removing a feed (asked first; "No" keeps it). The notebook
// takes its tabs, the feeds' add and remove buttons and the analysis change notice through its
// own event table.
TEST_F(VecPages, AnalysisPagesAnswerTheirControlsByWindowId)
{
    NewProject("VEC", "Analysis page events");
    ASSERT_NE(Check(), nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterFeed());
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 1u);
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(book->GetParent(),
                                                       {{wxEVT_NOTEBOOK_PAGE_CHANGED, {10111}, "OnPageChanged"},
                                                        {wxEVT_BUTTON, {12100}, "OnAddFeed"},
                                                        {wxEVT_BUTTON, {12101}, "OnRemoveFeed"},
                                                        {wxEVT_BUTTON, {11250}, "OnAnalysisChanged"}}));
    wxWindow* feed1 = pagetest::FindById(page, 10121);
    ASSERT_NE(feed1, nullptr);
    // A feed page's controls reach it through its own table; its flow field keeps the Enter bound
    // to it when it was made, and the blend's library ids, no controls of the feed page, are
    // passed on by handlers bound at run time.
    for (int blendLibraryId : {12115, 12116})
        EXPECT_TRUE(pagetest::BoundAtRunTime(feed1, wxEVT_BUTTON, blendLibraryId)) << blendLibraryId;
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(feed1,
                                                       {{wxEVT_BUTTON, {12100, 12101}, "OnFeedButton"},
                                                        {wxEVT_BUTTON, {12105}, "OnCopyAnalysis"},
                                                        {wxEVT_BUTTON, {12106}, "OnPasteAnalysis"},
                                                        {wxEVT_TEXT_ENTER, {12110, 12124}, "OnEntered"},
                                                        {wxEVT_COMBOBOX, {12112}, "OnCountrySelected"},
                                                        {wxEVT_DATE_CHANGED, {12113}, "OnDateChanged"},
                                                        {wxEVT_BUTTON, {12117}, "OnEditComments"},
                                                        {wxEVT_BUTTON, {11250}, "OnAnalysisChanged"},
                                                        {wxEVT_BUTTON, {12122}, "OnLoadFromLibrary"},
                                                        {wxEVT_BUTTON, {12123}, "OnStoreToLibrary"}}));
    auto liquidText = [&](const char* key, int liquid) {
        const DetailData* d = Check()->FindLiquidDetail(key, liquid);
        return d ? d->GetStringValue() : wxString("(missing)");
    };
    auto liquidValue = [&](const char* key, int liquid) {
        const DetailData* d = Check()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : NAN;
    };
    auto asked = [](const wxString& text) {
        for (const wxString& m : pagetest::Record().messages)
            if (m.Contains(text))
                return true;
        return false;
    };

    // The feed's description, each by its Enter.
    const struct
    {
        int id;
        const char* key;
        const char* typed;
    } texts[] = {{12110, "liquid/water.source", "Well 4"}, {12124, "liquid/place", "Pump house"}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.id);
        wxWindow* field = pagetest::FindById(feed1, t.id);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, t.typed);
        pagetest::Idle();
        EXPECT_EQ(liquidText(t.key, 1), t.typed) << Errors();
    }
    // A sampling date still to come is taken as today.
    {
        auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(feed1, 12113));
        ASSERT_NE(date, nullptr);
        const wxDateTime future = wxDateTime::Today() + wxDateSpan::Year();
        date->SetValue(future);
        wxDateEvent ahead(date, future, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(ahead);
        pagetest::Idle();
        EXPECT_TRUE(Check()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(wxDateTime::Today()));
        EXPECT_TRUE(date->GetValue().IsSameDate(wxDateTime::Today()));
    }
    // The feed's analysis to the water clipboard, confirmed.
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(feed1, 12105));
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(asked("copied")) << Errors();

    // A second feed: its page and the blend's come, the project goes back to the analysis. The
    // feed page takes over what was typed on it before the notebook adds the feed.
    pagetest::Type(pagetest::FindById(feed1, 12110), "Well 5");
    Check()->SetStatus(4);
    pagetest::Click(pagetest::FindById(feed1, 12100));
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u) << Errors();
    EXPECT_EQ(liquidText("liquid/water.source", 1), "Well 5");
    EXPECT_EQ(Check()->FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    EXPECT_EQ(Check()->GetStatus(), 1);
    wxWindow* feed2 = pagetest::FindById(page, 10122);
    ASSERT_NE(feed2, nullptr);
    const double calcium = liquidValue("liquid/ca.meql", 1);
    ASSERT_GT(calcium, 0.0);
    ASSERT_NE(liquidValue("liquid/ca.meql", 2), calcium);

    // Pasting asks first: "No" keeps the second feed's water, "Yes" gives it the first's.
    for (const int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        const double before = liquidValue("liquid/ca.meql", 2);
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(pagetest::FindById(feed2, 12106));
        pagetest::Idle();
        EXPECT_TRUE(asked("Do you really want to replace your water analysis?")) << Errors();
        EXPECT_DOUBLE_EQ(liquidValue("liquid/ca.meql", 2), answer == wxYES ? calcium : before);
    }
    pagetest::Record().answer = wxYES;

    // The blend tab mixes the feeds; "Recalculate Blend" mixes them again and keeps the project
    // at the analysis.
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* blend = pagetest::FindById(page, 10124);
    ASSERT_NE(blend, nullptr);
    EXPECT_NEAR(liquidValue("liquid/ca.meql", 0), calcium, 1e-6 * calcium) << Errors();
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(blend, {{wxEVT_BUTTON, {12102}, "OnRecalculate"},
                                                               {wxEVT_BUTTON, {12105}, "OnCopyAnalysis"},
                                                               {wxEVT_TEXT_ENTER, {12110}, "OnSourceEnter"},
                                                               {wxEVT_BUTTON, {12117}, "OnEditComments"},
                                                               {wxEVT_COMBOBOX, {12112}, "OnCountrySelected"},
                                                               {wxEVT_DATE_CHANGED, {12113}, "OnDateChanged"},
                                                               {wxEVT_BUTTON, {12115, 12116}, "OnWaterLibraryButton"},
                                                               {wxEVT_BUTTON, {11250}, "OnAnalysisPassedOn"}}));
    Check()->SetStatus(4);
    pagetest::Click(pagetest::FindById(blend, 12102));
    pagetest::Idle();
    EXPECT_NEAR(liquidValue("liquid/ca.meql", 0), calcium, 1e-6 * calcium) << Errors();
    EXPECT_EQ(Check()->GetStatus(), 1);

    // Removing the second feed asks first; "No" keeps it.
    book->SetSelection(1);
    pagetest::Idle();
    for (const int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(pagetest::FindById(feed2, 12101));
        pagetest::Idle();
        EXPECT_TRUE(asked("Do you really want to remove feed 2?")) << Errors();
        EXPECT_EQ(book->GetPageCount(), answer == wxYES ? 1u : 3u);
        EXPECT_EQ(Check()->FindDetail("arrangement/feed.count")->GetLongValue(), answer == wxYES ? 1L : 2L);
    }
    pagetest::Record().answer = wxYES;
    EXPECT_EQ(liquidText("liquid/water.source", 1), "Well 5");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The analysis notebook keeps the blend true to its feeds: choosing the blend tab first takes
// over what was typed on the feed left, without its Enter; an analysis changed on a feed page
// sets the project back to the analysis and has the blend mixed anew when its tab is chosen next.
TEST_F(VecPages, AnalysisNotebookMixesTheBlendFromTheFeedsAsTyped)
{
    NewProject("VEC", "Analysis notebook and blend");
    ASSERT_NE(Check(), nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterFeed());
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    wxWindow* feed1 = pagetest::FindById(page, 10121);
    ASSERT_NE(feed1, nullptr);
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(feed1, 12100));
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u) << Errors();
    wxWindow* feed2 = pagetest::FindById(page, 10122);
    ASSERT_NE(feed2, nullptr);
    // The second feed gets the first one's water.
    pagetest::Click(pagetest::FindById(feed1, 12105));
    pagetest::Click(pagetest::FindById(feed2, 12106));
    pagetest::Idle();
    auto calcium = [&](int liquid) {
        const DetailData* d = Check()->FindLiquidDetail("liquid/ca.meql", liquid);
        return d ? d->GetDoubleValue() : NAN;
    };
    const double first = calcium(1);
    ASSERT_GT(first, 0.0);
    ASSERT_DOUBLE_EQ(calcium(2), first);

    // Typed on the second feed and left for the blend without an Enter: taken over.
    pagetest::Type(pagetest::FindById(feed2, 12110), "Well 7");
    book->SetSelection(2);
    pagetest::Idle();
    const DetailData* source = Check()->FindLiquidDetail("liquid/water.source", 2);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetStringValue(), "Well 7") << Errors();
    EXPECT_NEAR(calcium(0), first, 1e-6 * first) << Errors();

    // A harder first feed, typed on its page: the project goes back to the analysis, and the
    // blend is no longer the mix of its feeds until its tab is chosen again.
    book->SetSelection(0);
    pagetest::Idle();
    Check()->SetStatus(4);
    wxWindow* input = nullptr;
    for (WaterAnalysisPanel* panel : pagetest::FindAll<WaterAnalysisPanel>(feed1))
        for (const auto& row : panel->GetCationRows())
            if (row.key == std::string("ca"))
                input = row.input;
    ASSERT_NE(input, nullptr);
    pagetest::TypeAndEnter(input, "20");
    pagetest::Idle();
    const double harder = calcium(1);
    ASSERT_GT(harder, 2.0 * first) << Errors();
    EXPECT_EQ(Check()->GetStatus(), 1);
    book->SetSelection(2);
    pagetest::Idle();
    EXPECT_GT(calcium(0), first * 1.01) << Errors();
    EXPECT_LT(calcium(0), harder) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The line under a feed page's header keeps 5 pixels beside and above it and none below, so
// that the analysis stands close under it.
TEST_F(VecPages, FeedHeaderLineHasNoBorderBelow)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
        if (w->GetName() == "flow.rate")
            flow = w;
    ASSERT_NE(flow, nullptr);
    int lines = 0;
    for (wxStaticLine* line : pagetest::FindAll<wxStaticLine>(page))
    {
        if (line->GetParent() != flow->GetParent() || line->IsVertical() || !line->GetContainingSizer())
            continue;
        wxSizerItem* item = line->GetContainingSizer()->GetItem(line);
        ASSERT_NE(item, nullptr);
        ++lines;
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    }
    EXPECT_EQ(lines, 1);
}

// A feed page's feed and flow lines: every control on a border of 3, the flow beside the
// paste button and the line's gap after the flow's unit, before the copy button; the flow
// line takes the column's spare height, and the column ends in room three buttons high.
TEST_F(VecPages, FeedAndFlowLinesStandOnTheirBordersWithTheGapAfterTheUnit)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = nullptr;
    wxWindow* add = nullptr;
    wxWindow* remove = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
    {
        if (w->GetName() == "flow.rate" && !flow)
            flow = w;
        if (w->GetName() == "feed.add" && !add)
            add = w;
        if (w->GetName() == "feed.remove" && !remove)
            remove = w;
    }
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    wxSizer* flowRow = flow->GetContainingSizer();
    wxSizer* feedRow = add->GetContainingSizer();
    ASSERT_NE(flowRow, nullptr);
    ASSERT_NE(feedRow, nullptr);
    // The sizer holding a sizer, and the item it holds it by.
    std::function<wxSizerItem*(wxSizer*, const wxSizer*, wxSizer**)> itemOf =
        [&](wxSizer* in, const wxSizer* of, wxSizer** holder) -> wxSizerItem* {
        for (wxSizerItem* item : in ? in->GetChildren() : wxSizerItemList())
        {
            if (item->GetSizer() == of)
            {
                *holder = in;
                return item;
            }
            if (wxSizerItem* found = itemOf(item->GetSizer(), of, holder))
                return found;
        }
        return nullptr;
    };

    struct Case
    {
        const char* what;
        wxSizer* row;
        size_t index;
        wxWindow* window;  // null: a spacer of `spacer`
        wxSize spacer;
        int proportion;
        int sides;
    };
    const int lrb = wxLEFT | wxTOP | wxBOTTOM;
    const Case cases[] = {
        {"add button", feedRow, 0, add, {}, 0, lrb},
        {"add label", feedRow, 1, nullptr, {}, 0, wxALL},
        {"gap between the feed buttons", feedRow, 2, nullptr, wxSize(20, 5), 0, wxALL},
        {"remove button", feedRow, 3, remove, {}, 0, lrb},
        {"remove label", feedRow, 4, nullptr, {}, 0, wxALL},
        {"paste button", flowRow, 0, nullptr, {}, 0, wxALL},
        {"flow label", flowRow, 1, nullptr, {}, 0, lrb},
        {"flow field", flowRow, 2, flow, {}, 0, lrb},
        {"flow unit", flowRow, 3, nullptr, {}, 0, wxALL},
        {"gap after the unit", flowRow, 4, nullptr, wxSize(5, 5), 1, wxALL},
        {"copy button", flowRow, 5, nullptr, {}, 0, wxALL},
    };
    EXPECT_EQ(feedRow->GetItemCount(), 5u);
    EXPECT_EQ(flowRow->GetItemCount(), 6u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxSizerItem* item = c.row->GetItem(c.index);
        ASSERT_NE(item, nullptr);
        if (c.window)
        {
            EXPECT_EQ(item->GetWindow(), c.window);
        }
        EXPECT_EQ(item->IsSpacer(), c.spacer != wxSize());
        if (item->IsSpacer())
        {
            EXPECT_EQ(item->GetSpacer(), c.spacer);
        }
        EXPECT_EQ(item->GetProportion(), c.proportion);
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
    }
    auto* label = dynamic_cast<wxStaticText*>(flowRow->GetItem(static_cast<size_t>(1))->GetWindow());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), wxGetTranslation("Source flow rate") + ":");
    EXPECT_EQ(flowRow->GetItem(static_cast<size_t>(0))->GetWindow()->GetName(), "paste.1");
    EXPECT_EQ(flowRow->GetItem(static_cast<size_t>(5))->GetWindow()->GetName(), "copy.1");

    wxSizer* column = nullptr;
    wxSizerItem* feedItem = itemOf(flow->GetParent()->GetSizer(), feedRow, &column);
    ASSERT_NE(feedItem, nullptr);
    wxSizer* flowColumn = nullptr;
    wxSizerItem* flowItem = itemOf(flow->GetParent()->GetSizer(), flowRow, &flowColumn);
    ASSERT_NE(flowItem, nullptr);
    ASSERT_EQ(flowColumn, column);
    EXPECT_EQ(feedItem->GetProportion(), 0);
    EXPECT_EQ(feedItem->GetFlag() & (wxALL | wxEXPAND), wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(feedItem->GetBorder(), 3);
    EXPECT_EQ(flowItem->GetProportion(), 1);
    EXPECT_EQ(flowItem->GetFlag() & (wxALL | wxEXPAND), wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(flowItem->GetBorder(), 3);
    ASSERT_EQ(column->GetItemCount(), 3u);
    wxSizerItem* room = column->GetItem(static_cast<size_t>(2));
    ASSERT_TRUE(room->IsSpacer());
    EXPECT_EQ(room->GetSpacer().y, 3 * remove->GetBestSize().y);
    // Under the header's line the analysis and its summary stand on a border of 3 all round.
    wxSizer* pageColumn = flow->GetParent()->GetSizer();
    ASSERT_NE(pageColumn, nullptr);
    bool underLine = false;
    std::vector<wxWindow*> below;
    for (wxSizerItem* item : pageColumn->GetChildren())
    {
        if (wxDynamicCast(item->GetWindow(), wxStaticLine))
        {
            underLine = true;
            continue;
        }
        if (!underLine || !item->GetWindow())
            continue;
        below.push_back(item->GetWindow());
        EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << below.size();
        EXPECT_EQ(item->GetBorder(), 3) << below.size();
    }
    ASSERT_EQ(below.size(), 2u);
    EXPECT_NE(dynamic_cast<WaterAnalysisPanel*>(below[0]), nullptr);
    EXPECT_TRUE(Screenshot("water-analysis-feed-rows"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A feed page's description of the water and its comment and date column: every cell on the
// sides that part it from its neighbours, the inputs filling their column, the comment button
// between its two spacers, and the three header blocks on their own borders.
TEST_F(VecPages, FeedDescriptionCellsAndCommentColumnStandOnTheirBorders)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* source = pagetest::FindById(page, 12110);
    wxWindow* type = pagetest::FindById(page, 12111);
    wxWindow* country = pagetest::FindById(page, 12112);
    wxWindow* date = pagetest::FindById(page, 12113);
    wxWindow* comments = pagetest::FindById(page, 12117);
    wxWindow* place = pagetest::FindById(page, 12124);
    wxWindow* fromLibrary = pagetest::FindById(page, 12122);
    wxWindow* intoLibrary = pagetest::FindById(page, 12123);
    for (wxWindow* w : {source, type, country, date, comments, place, fromLibrary, intoLibrary})
        ASSERT_NE(w, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(source->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetHGap(), 0);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_TRUE(grid->IsColGrowable(1));
    ASSERT_EQ(grid->GetItemCount(), 8u);
    wxSizer* countryRow = country->GetContainingSizer();
    wxSizer* libraryRow = fromLibrary->GetContainingSizer();

    struct Cell
    {
        const char* what;
        wxSizerItem* item;
        const char* label;  // the label's key, or null
        int proportion;
        int sides;  // wxALL and wxEXPAND bits
        bool centred;
        int border;
    };
    const int c = wxALIGN_CENTER_VERTICAL;
    const Cell cells[] = {
        {"source label", grid->GetItem(size_t{0}), "Water source", 0, wxALL, true, 3},
        {"source field", grid->GetItem(source), nullptr, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, false, 3},
        {"type label", grid->GetItem(size_t{2}), "Water type", 0, wxLEFT | wxRIGHT | wxBOTTOM, true, 3},
        {"type choice", grid->GetItem(type), nullptr, 0, wxEXPAND | wxRIGHT | wxBOTTOM, false, 3},
        {"country label", grid->GetItem(size_t{4}), "Country", 0, wxLEFT | wxRIGHT | wxBOTTOM, true, 3},
        {"country row", grid->GetItem(countryRow), nullptr, 0, wxEXPAND, false, 0},
        {"library label", grid->GetItem(size_t{6}), "Water library", 0, wxALL, true, 3},
        {"library row", grid->GetItem(libraryRow), nullptr, 0, 0, false, 0},
        {"country box", countryRow->GetItem(country), nullptr, 1, wxEXPAND | wxRIGHT | wxBOTTOM, false, 3},
        {"place label", countryRow->GetItem(size_t{1}), "Place", 0, wxALL, true, 3},
        {"place field", countryRow->GetItem(place), nullptr, 1, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, false, 3},
        {"from the library", libraryRow->GetItem(fromLibrary), nullptr, 0, wxALL, true, 3},
        {"into the library", libraryRow->GetItem(intoLibrary), nullptr, 0, wxALL, true, 3},
    };
    for (const Cell& cell : cells)
    {
        SCOPED_TRACE(cell.what);
        ASSERT_NE(cell.item, nullptr);
        EXPECT_EQ(cell.item->GetProportion(), cell.proportion);
        EXPECT_EQ(cell.item->GetFlag() & (wxALL | wxEXPAND), cell.sides);
        if (cell.centred)
        {
            EXPECT_TRUE(cell.item->GetFlag() & c);
        }
        EXPECT_EQ(cell.item->GetBorder(), cell.border);
        if (cell.label)
        {
            auto* text = dynamic_cast<wxStaticText*>(cell.item->GetWindow());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->GetLabel(), wxGetTranslation(cell.label) + ":");
        }
    }
    EXPECT_EQ(libraryRow->GetItem(size_t{0})->GetWindow(), fromLibrary);
    EXPECT_EQ(libraryRow->GetItem(size_t{1})->GetWindow(), intoLibrary);
    EXPECT_EQ(type->GetSize().x, source->GetSize().x);

    // The comment and date column: a 13-pixel spacer, the 32-pixel comment button, a 14-pixel
    // spacer, the date's label and its picker.
    wxSizer* side = comments->GetContainingSizer();
    ASSERT_NE(side, nullptr);
    ASSERT_EQ(side->GetItemCount(), 5u);
    EXPECT_EQ(side->GetItem(size_t{0})->GetSpacer(), wxSize(0, 13));
    EXPECT_EQ(side->GetItem(size_t{1})->GetWindow(), comments);
    EXPECT_EQ(side->GetItem(size_t{1})->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(side->GetItem(size_t{2})->GetSpacer(), wxSize(0, 14));
    auto* dateLabel = dynamic_cast<wxStaticText*>(side->GetItem(size_t{3})->GetWindow());
    ASSERT_NE(dateLabel, nullptr);
    EXPECT_EQ(dateLabel->GetLabel(), wxGetTranslation("Date of sampling") + ":");
    EXPECT_EQ(side->GetItem(size_t{3})->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(side->GetItem(date)->GetFlag() & wxALL, wxLEFT | wxRIGHT);
    for (size_t i : {size_t{1}, size_t{3}, size_t{4}})
        EXPECT_EQ(side->GetItem(i)->GetBorder(), 3) << i;
    EXPECT_EQ(comments->GetSize().x, 32);
    EXPECT_EQ(date->GetName(), "datectrl");

    // The header row: the feed block takes the spare width, the description grows beside it,
    // the comment column keeps its own width.
    wxSizer* header = nullptr;
    for (wxSizerItem* item : source->GetParent()->GetSizer()->GetChildren())
        if (item->GetSizer() && item->GetSizer()->GetItem(grid))
            header = item->GetSizer();
    ASSERT_NE(header, nullptr);
    wxSizerItem* gridItem = header->GetItem(grid);
    EXPECT_EQ(gridItem->GetProportion(), 1);
    EXPECT_EQ(gridItem->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT);
    EXPECT_TRUE(gridItem->GetFlag() & c);
    EXPECT_EQ(gridItem->GetBorder(), 3);
    wxSizerItem* sideItem = header->GetItem(side);
    ASSERT_NE(sideItem, nullptr);
    EXPECT_EQ(sideItem->GetProportion(), 0);
    EXPECT_EQ(sideItem->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT);
    EXPECT_EQ(sideItem->GetBorder(), 3);
    wxSizerItem* feedBlock = header->GetItem(size_t{0});
    ASSERT_NE(feedBlock->GetSizer(), nullptr);
    EXPECT_EQ(feedBlock->GetProportion(), 1);
    EXPECT_TRUE(feedBlock->GetFlag() & wxEXPAND);
    wxSizerItem* room = feedBlock->GetSizer()->GetItem(size_t{1});
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->IsSpacer());
    // A stretching spacer's laid-out size is the room it takes; its own is 5 x 5.
    EXPECT_EQ(room->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(room->GetProportion(), 1);
    EXPECT_TRUE(Screenshot("water-analysis-feed-description"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The blend page: the table of flows and the blend's description are grids without gaps whose
// controls stand on a border of 3, vertically centred; the description's three inputs fill
// their column; the comment button stands on the same border beside a 5 x 5 spacer and the
// water-library place.
TEST_F(VecPages, BlendCellsStandOnTheirBordersAndTheDescriptionFillsItsColumn)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* add = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
        if (w->GetName() == "feed.add" && !add)
            add = w;
    ASSERT_NE(add, nullptr);
    pagetest::Click(add);
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    ASSERT_EQ(book->GetPageCount(), 3u);
    book->SetSelection(book->GetPageCount() - 1);
    pagetest::Idle();
    wxWindow* blend = book->GetPage(book->GetPageCount() - 1);
    wxWindow* flow = pagetest::FindByName(blend, "flow.rate.1");
    wxWindow* source = pagetest::FindById(blend, 12110);
    wxWindow* type = pagetest::FindById(blend, 12111);
    wxWindow* country = pagetest::FindById(blend, 12112);
    wxWindow* comments = pagetest::FindById(blend, 12117);
    for (wxWindow* w : {flow, source, type, country, comments})
        ASSERT_NE(w, nullptr);

    struct Grid
    {
        const char* what;
        wxWindow* member;
        int columns;
    };
    for (const Grid& g : {Grid{"table of flows", flow, 6}, Grid{"description", source, 2}})
    {
        SCOPED_TRACE(g.what);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(g.member->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), g.columns);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        for (size_t i = 0; i < grid->GetItemCount(); ++i)
        {
            SCOPED_TRACE(i);
            wxSizerItem* item = grid->GetItem(i);
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_TRUE(item->GetFlag() & (wxALIGN_CENTER_VERTICAL | wxEXPAND));
        }
    }
    auto* description = dynamic_cast<wxFlexGridSizer*>(source->GetContainingSizer());
    for (wxWindow* input : {source, type, country})
    {
        SCOPED_TRACE(input->GetId());
        EXPECT_EQ(input->GetContainingSizer(), description);
        EXPECT_TRUE(description->GetItem(input)->GetFlag() & wxEXPAND);
    }
    // The three inputs are as wide as their column.
    EXPECT_EQ(type->GetSize().x, source->GetSize().x);
    EXPECT_EQ(country->GetSize().x, source->GetSize().x);

    wxSizer* buttons = comments->GetContainingSizer();
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->GetItemCount(), 2u);
    wxSizerItem* button = buttons->GetItem(static_cast<size_t>(0));
    EXPECT_EQ(button->GetWindow(), comments);
    EXPECT_EQ(button->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(button->GetBorder(), 3);
    wxSizerItem* gap = buttons->GetItem(static_cast<size_t>(1));
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetSpacer(), wxSize(5, 5));
    EXPECT_TRUE(Screenshot("water-analysis-blend-cells"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The blend's column of a feed the line does not have stays empty: when the blend tab is shown,
// and when its values are shown again after a change of language.
TEST_F(VecPages, BlendColumnOfAMissingFeedStaysEmptyAfterALanguageChange)
{
    NewProject("VEC", "Missing feed column");
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::Click(pagetest::FindById(page, 12100));
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    ASSERT_EQ(book->GetPageCount(), 3u);
    book->SetSelection(2);
    pagetest::Idle();
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(book->GetPage(2));
    ASSERT_NE(blend, nullptr);
    auto third = [&] {
        return std::vector<wxString>{pagetest::Shown(blend->GetFlowField(3)), pagetest::Shown(blend->GetShareField(3))};
    };
    EXPECT_EQ(third(), (std::vector<wxString>{"", ""}));
    SwitchLanguage("de_DE");
    pagetest::Idle();
    EXPECT_EQ(third(), (std::vector<wxString>{"", ""}));
    SwitchLanguage("en_GB");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's blend page tells the project window of a commit only when it changed a value, and
// a date picked there is stored alone: a flow typed without Enter waits for its Enter or for
// "Recalculate Blend", the line's status stays, and one change event goes out.
TEST_F(VecPages, BlendTellsOfChangesOnlyAndStoresAPickedDateAlone)
{
    NewProject("VEC", "Blend commits");
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    pagetest::Click(pagetest::FindById(page, 12100));
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    ASSERT_EQ(books.front()->GetPageCount(), 3u);
    books.front()->SetSelection(2);
    pagetest::Idle();
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(books.front()->GetPage(2));
    ASSERT_NE(blend, nullptr);
    wxWindow* flow1 = blend->GetFlowField(1);
    wxWindow* flow2 = blend->GetFlowField(2);
    ASSERT_NE(flow1, nullptr);
    ASSERT_NE(flow2, nullptr);
    pagetest::TypeAndEnter(flow1, "30");
    pagetest::TypeAndEnter(flow2, "10");
    pagetest::Idle();

    int changeEvents = 0;
    auto count = [&](wxCommandEvent& event) {
        ++changeEvents;
        event.Skip();
    };
    Panel()->Bind(vtCHANGE_EVENT, count);
    // A commit that changes nothing tells nothing.
    blend->TransferDetailsFromWindow();
    pagetest::Idle();
    EXPECT_EQ(changeEvents, 0);

    // A flow typed without Enter, then a date picked.
    const double stored = Check()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue();
    pagetest::Type(flow2, "25");
    Check()->SetStatus(2);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(blend, 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    changeEvents = 0;
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    Panel()->Unbind(vtCHANGE_EVENT, count);
    EXPECT_TRUE(Check()->FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(sampled));
    EXPECT_DOUBLE_EQ(Check()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), stored);
    EXPECT_EQ(Check()->GetStatus(), 2);
    EXPECT_TRUE(Check()->GetChanged());
    EXPECT_EQ(changeEvents, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's feed page shows its copy and paste buttons with their own pictures: they are never
// disabled there and carry no greyed pictures.
TEST_F(VecPages, FeedClipboardButtonsCarryNoGreyedPictures)
{
    NewProject("VEC", "Clipboard pictures");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    for (int id : {12105, 12106})
    {
        SCOPED_TRACE(id);
        auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindById(page, id));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_FALSE(button->GetBitmapDisabled().IsOk());
    }
}

// A blend tab that "Add feed" makes shows the gross water volume in cubic metres, the unit it is
// stored in, until the page is first relabelled or its units change; from then on in the project's
// display units, as every other value of the page.
TEST_F(VecPages, BlendGrossVolumeFollowsTheDisplayUnitsFromTheFirstRelabelling)
{
    const std::pair<const char*, std::function<void(WaterAnalysisBlendPage&)>> cases[] = {
        {"language change", [this](WaterAnalysisBlendPage&) { SwitchLanguage("de_DE"); }},
        {"unit change", [](WaterAnalysisBlendPage& blend) { blend.UpdateUnits(true); }},
    };
    for (const auto& [name, relabel] : cases)
    {
        SCOPED_TRACE(name);
        NewProject("VEC", wxString("Gross volume ") + name);
        SwitchUnits("us");
        EnterFeed();
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr) << Errors();
        pagetest::Click(pagetest::FindById(page, 12100));
        pagetest::Idle();
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_FALSE(books.empty());
        ASSERT_EQ(books.front()->GetPageCount(), 3u);
        books.front()->SetSelection(2);
        pagetest::Idle();
        auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(books.front()->GetPage(2));
        ASSERT_NE(blend, nullptr);
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(blend, "project/wbrutto"));
        ASSERT_NE(field, nullptr);
        auto* unit = dynamic_cast<wxStaticText*>(field->GetContainingSizer()->GetItem(2)->GetWindow());
        ASSERT_NE(unit, nullptr);
        auto shown = [&] {
            double v = 0.0;
            EXPECT_TRUE(field_text::ParseTypedNumber(pagetest::Shown(field), v)) << pagetest::Shown(field);
            return v;
        };
        // The volume of the rated line; the new blend has no flows of its own yet.
        const double stored = 1234.5;
        Check()->FindDetail("project/wbrutto")->SetValue(stored);
        blend->TransferDetailsToWindow();
        const wxString displayed = field_text::UnitLabel(*Check(), "m3");
        ASSERT_NE(displayed, "[m3]");

        EXPECT_EQ(unit->GetLabel(), "[m3]");
        EXPECT_NEAR(shown(), stored, 1e-5 * stored);

        relabel(*blend);
        pagetest::Idle();
        const double converted = UnitSystemManager::FromISO(std::string("m3"), "us", stored);
        EXPECT_EQ(unit->GetLabel(), displayed);
        EXPECT_NEAR(shown(), converted, 1e-5 * converted);
        SwitchLanguage("en_GB");
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's summary holds ALK/TSc, a share in percent, to the catalogue's lowest share as the
// design's does: an ordinary water is not marked, a water without hydrogen carbonate is.
TEST_F(VecPages, AlkalinityShareIsMarkedOnlyBelowTheCataloguesLowestShare)
{
    struct Case
    {
        const char* hco3; // meq/l, of a feed of 10 meq/l cations
        double share;     // %
        bool marked;
    };
    NewProject("VEC", "Alkalinity share");
    ASSERT_NE(Check(), nullptr);
    for (const Case& c : {Case{"5", 50.0, false}, Case{"0", 0.0, true}})
    {
        SCOPED_TRACE(c.hco3);
        const std::string chloride = std::to_string(8 - std::stoi(c.hco3));
        EnterFeed({{"ca", "5"}, {"mg", "2"}, {"na", "3"}, {"cl", chloride.c_str()}, {"so4", "2"}, {"hco3", c.hco3}});
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr) << Errors();
        wxWindow* share = pagetest::FindByName(page, "summary/kh_gsc");
        ASSERT_NE(share, nullptr);
        EXPECT_NEAR(pagetest::ShownNumber(share), c.share, 0.01);
        EXPECT_DOUBLE_EQ(pagetest::MinimumOf(share), 0.1);
        EXPECT_DOUBLE_EQ(pagetest::MaximumOf(share), 100.0);
        bool marked = false;
        for (const wxString& f : pagetest::FieldsOutsideTheirLimits(page))
            marked = marked || f.Contains("summary/kh_gsc");
        EXPECT_EQ(marked, c.marked);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// With "Calculate CO2" on, the design an Enter in the analysis leaves the plant with (and its
// later pages and printout show) is made for the water with its calculated carbon dioxide, not
// for the carbon dioxide of the closed input field the analysis was normalised from.
TEST_F(VecPages, DesignAfterAnAnalysisEnterIsMadeForTheCalculatedCarbonDioxide)
{
    ASSERT_TRUE(OpenSampleCheck());
    pagetest::ExpectEveryPhEnterLeavesTheStoredWatersDesign(*this, kPages, nullptr);
}
