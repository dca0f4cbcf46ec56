// The demineralization line's water analysis page: its hints before a flow is entered, the flow
// that becomes the line's gross flow, the feed count, and the summary's salinity, carbon dioxide
// and alkalinity share.
#include "VEPagesFixture.h"

#include <pagesupport/AnalysisEnterDesign.h>

#include <vngui/feed/WaterAnalysisPages.h>

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

namespace
{

// A second feed added on the analysis page, its blend page brought to the front and the two
// feed flows entered there: the blend page and its feed flow fields.
void OpenBlendOfTwoFeeds(wxWindow* page, const char* flow1, const char* flow2, wxWindow*& blend,
                         std::vector<wxWindow*>& flows)
{
    pagetest::Click(pagetest::FindById(page, 12100));
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    ASSERT_EQ(books.front()->GetPageCount(), 3u);
    books.front()->SetSelection(2);
    pagetest::Idle();
    blend = books.front()->GetPage(2);
    for (wxWindow* w : pagetest::FindAll<VtTextCtrl>(blend))
        if (w->GetId() == 12109)
            flows.push_back(w);
    ASSERT_GE(flows.size(), 2u);
    pagetest::TypeAndEnter(flows[0], flow1);
    pagetest::TypeAndEnter(flows[1], flow2);
    pagetest::Idle();
}

// A new line whose analysis is typed before any flow shows the analysis hints and the standard
// notices in the project window at once (the line cannot be dimensioned yet), and no hint about
// filters it has not dimensioned.
TEST_F(VePages, NewLineShowsItsAnalysisHintsBeforeAFlowIsEntered)
{
    NewProject("VE", "Analysis first");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed(); // no silica, no flow
    pagetest::Idle();
    auto listed = [&](const char* part)
    {
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains(part))
                return true;
        return false;
    };
    EXPECT_TRUE(listed("Water analysis: No silica load specified.")) << Errors();
    for (const char* step : {"bed depth", "velocity", "specific flow rate"})
        EXPECT_FALSE(listed(step)) << step;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Typing a water designs nothing while it is being entered: the line keeps the resin of its last
// design until an Enter in the feed's flow rate (or a step to another page) designs it on the new
// water.
TEST_F(VePages, TypingAnAnalysisDesignsOnlyAtTheEnterInTheFlow)
{
    ASSERT_NE(NewLineResinsPage("Typing a water"), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    const double before = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(before, 0.0);
    EnterFeed({{"ca", "5"}, {"mg", "2"}, {"cl", "4.5"}, {"so4", "2"}});
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), before);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), before);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The flow the analysis page shows a new line, the one it starts with or one typed there, is the
// line's gross flow: the resins page shows it, and the line is designed at it once a run time is
// given.
TEST_F(VePages, FlowShownOnTheAnalysisIsTheNewLinesGrossFlow)
{
    for (const char* typed : {"", "50"})
    {
        SCOPED_TRACE(*typed ? "typed" : "as the new project starts");
        NewProject("VE", "Flow of a new line");
        ASSERT_NE(Ve(), nullptr);
        EnterFeed();
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        wxWindow* flow = pagetest::FindByName(CurrentPage(), "flow.rate");
        ASSERT_NE(flow, nullptr);
        if (*typed)
            pagetest::TypeAndEnter(flow, typed);
        pagetest::Idle();
        const double shown = Number(flow);
        EXPECT_GT(shown, 0.0);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), shown);
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("project/qbrutto"), shown);
        EXPECT_NEAR(Value("project/wbrutto"), 10.0 * shown, 1e-6);
        EXPECT_NEAR(Number(Field("Gross flow rate")), shown, 0.005);
        EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close());
    }
}

// A stored feed count outside 1 to 3 (a damaged or foreign project) opens the analysis page with
// the feeds it can show, never more than three and never none.
TEST_F(VePages, FeedCountOutsideItsRangeOpensTheAnalysis)
{
    NewProject("VE", "Feed count");
    EnterFeed();
    for (const long count : {7L, 0L, -2L})
    {
        SCOPED_TRACE(count);
        Ve()->FindDetail("arrangement/feed.count")->SetValue(count);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr) << Errors();
        const auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        EXPECT_GE(panels.size(), 1u);
        EXPECT_LE(panels.size(), 4u);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A feed page stands in its scrolled window on a border of 3 pixels, and the analysis and the
// summary under it each stand on 3 pixels all round, expanded over the page's width.
TEST_F(VePages, AFeedPageFramesItsScrolledWindowAnalysisAndSummary)
{
    NewProject("VE", "Feed page borders");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    WaterAnalysisFeedPage* feed = feeds.front();
    const auto framed = [](wxWindow* window)
    {
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(window->GetName().utf8_string());
        wxSizer* sizer = window->GetContainingSizer();
        ASSERT_NE(sizer, nullptr);
        wxSizerItem* item = sizer->GetItem(window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    };
    const auto scrolled = pagetest::FindAll<wxScrolledWindow>(feed);
    ASSERT_FALSE(scrolled.empty());
    framed(scrolled.front());
    framed(pagetest::FindById(feed, WaterAnalysisFeedPage::ID_ANALYSIS));
    framed(pagetest::FindById(feed, 12120));
    EXPECT_TRUE(Screenshot("water-analysis-feed-borders"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A feed page's flow line: the paste button, a stretching gap, then the label, the flow, its unit
// and the copy button one after the other, so that the flow's group stands at the line's right.
TEST_F(VePages, AFeedPagesFlowLineStretchesOnlyBeforeItsLabel)
{
    NewProject("VE", "Feed flow line");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    wxWindow* paste = pagetest::FindById(feeds.front(), 12106);
    wxWindow* copy = pagetest::FindById(feeds.front(), 12105);
    ASSERT_TRUE(paste && copy);
    wxSizer* row = copy->GetContainingSizer();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(paste->GetContainingSizer(), row);
    const wxSizerItemList& items = row->GetChildren();
    std::vector<wxSizerItem*> line(items.begin(), items.end());
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[0]->GetWindow(), paste);
    EXPECT_TRUE(line[1]->IsSpacer());
    EXPECT_EQ(line[1]->GetProportion(), 1);
    for (std::size_t i = 2; i < line.size(); ++i)
        EXPECT_TRUE(line[i]->IsWindow()) << i;
    EXPECT_EQ(line.back()->GetWindow(), copy);
    EXPECT_EQ(line[3]->GetWindow(), pagetest::FindByName(feeds.front(), "flow.rate"));
}

// A feed page's header: the feed buttons parted by a 20 x 5 spacer; the comments button 13 pixels
// and the sampling date 14 pixels below what stands above them; the panel of controls keeps its
// own height at the top of the scrolled window.
TEST_F(VePages, AFeedPagesHeaderKeepsItsGapsAndItsOwnHeight)
{
    NewProject("VE", "Feed header gaps");
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    const auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
    ASSERT_FALSE(feeds.empty());
    WaterAnalysisFeedPage* feed = feeds.front();
    const auto itemOf = [](wxWindow* window) -> wxSizerItem*
    {
        wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
        return sizer ? sizer->GetItem(window) : nullptr;
    };
    // The spacer before the window `window` in its line, or null.
    const auto spacerBefore = [](wxWindow* window) -> wxSizerItem*
    {
        wxSizerItem* before = nullptr;
        for (wxSizerItem* item : window->GetContainingSizer()->GetChildren()) {
            if (item->GetWindow() == window)
                return before && before->IsSpacer() ? before : nullptr;
            before = item;
        }
        return nullptr;
    };
    struct Gap {
        const char* name;
        wxWindow* window;
        wxSize size;
    };
    wxWindow* date = pagetest::FindByName(feed, "datectrl");
    ASSERT_NE(date, nullptr);
    wxWindow* dateLabel = nullptr;
    {
        wxWindow* before = nullptr;
        for (wxSizerItem* item : date->GetContainingSizer()->GetChildren())
            if (item->GetWindow() == date)
                dateLabel = before;
            else if (item->IsWindow())
                before = item->GetWindow();
    }
    const Gap gaps[] = {
        {"between the feed buttons", pagetest::FindByName(feed, "feed.remove"), wxSize(20, 5)},
        {"above the comments", pagetest::FindById(feed, WaterAnalysisFeedPage::ID_COMMENTS), wxSize(0, 13)},
        {"above the sampling date", dateLabel, wxSize(0, 14)},
    };
    for (const Gap& gap : gaps) {
        SCOPED_TRACE(gap.name);
        ASSERT_NE(gap.window, nullptr);
        wxSizerItem* spacer = spacerBefore(gap.window);
        ASSERT_NE(spacer, nullptr);
        EXPECT_EQ(spacer->GetSpacer(), gap.size);
        EXPECT_EQ(spacer->GetProportion(), 0);
    }
    // The line under the header stands on 5 pixels all round, expanded.
    wxWindow* inner = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_ANALYSIS)->GetParent();
    wxSizerItem* line = nullptr;
    for (wxSizerItem* item : inner->GetSizer()->GetChildren())
        if (dynamic_cast<wxStaticLine*>(item->GetWindow()))
            line = item;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetWindow()->GetId(), wxID_STATIC);
    EXPECT_EQ(line->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
    EXPECT_EQ(line->GetBorder(), 5);
    wxSizerItem* panel = itemOf(inner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetProportion(), 0);
    EXPECT_EQ(panel->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND);
    EXPECT_EQ(panel->GetBorder(), 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The analysis summary shows the water the line is calculated for and the report prints: the
// salinity with the silica in it, and with "Calculate CO2" the carbon dioxide derived from pH
// and hydrogen carbonate.
TEST_F(VePages, AnalysisSummaryShowsTheSalinityAndCarbonDioxideThatAreCalculatedAndPrinted)
{
    NewProject("VE", "Demineralization summary");
    ASSERT_NE(Ve(), nullptr);
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    WaterAnalysisPanel* feed = pagetest::FindAll<WaterAnalysisPanel>(page).front();
    wxWindow* silica = nullptr;
    for (const auto& row : feed->GetAnionRows())
        if (row.key == "sio2")
            silica = row.input;
    ASSERT_NE(silica, nullptr);
    wxWindow* co2 = pagetest::FindById(page, 11226);
    ASSERT_NE(co2, nullptr);
    pagetest::SetChecked(co2, true);
    pagetest::TypeAndEnter(silica, "0.1665"); // 10 mg/l SiO2
    pagetest::Idle();
    // Na 34.49 + Ca 50.10 + Mg 12.15 + Cl 53.18 + SO4 48.03 + HCO3 152.54 + SiO2 10.00 mg/l.
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "TDS:")), 360.5, 0.05);

    // The line designed: the water it is designed for is the one the page shows.
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "40");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "12");
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    const double printedTds = Ve()->FindLiquidDetail("liquid/tds", 0)->GetDoubleValue();
    const double printedCo2 = Ve()->FindLiquidDetail("liquid/co2.mgl", 0)->GetDoubleValue();
    const double printedCo2Meql = Ve()->FindLiquidDetail("liquid/co2.meql", 0)->GetDoubleValue();
    EXPECT_NEAR(printedTds, 360.5, 0.05);
    EXPECT_GT(printedCo2, 1.0); // 2.5 meq/l hydrogen carbonate at pH 7.5 carries some CO2
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "TDS:")), printedTds, 0.006);
    // The carbon dioxide row: the entered value (off while calculated), its unit, the mg/l.
    wxWindow* co2Entered = pagetest::FieldAfterLabel(page, "CO2:");
    ASSERT_NE(co2Entered, nullptr);
    EXPECT_FALSE(co2Entered->IsEnabled());
    const wxWindowList& row = co2Entered->GetParent()->GetChildren();
    auto at = std::find(row.begin(), row.end(), co2Entered);
    ASSERT_NE(at, row.end());
    ++at;
    ASSERT_NE(at, row.end());
    ++at;
    ASSERT_NE(at, row.end());
    EXPECT_NEAR(Number(*at), printedCo2, 0.006) << pagetest::Shown(*at);
    EXPECT_NEAR(printedCo2Meql * 44.01, printedCo2, 0.01);
    EXPECT_TRUE(Screenshot("water-analysis-summary"));

    // The printout's analysis page: the same salinity and carbon dioxide.
    ASSERT_TRUE(Save());
    const fs::path target = PrintReport("report-summary");
    ASSERT_TRUE(fs::exists(target)) << Errors();
    const std::string text = pagetest::ReadPdfText(target);
    EXPECT_NE(text.find(wxString::Format("%.1f", printedTds).utf8_string()), std::string::npos) << text;
    EXPECT_NE(text.find(wxString::Format("%.2f", printedCo2).utf8_string()), std::string::npos) << text;
}

// The flow typed on the analysis page is the line's gross flow from the next design on: the
// arrangement page, opened before a run time is typed, does not call the flow zero, the resins
// page shows it, and the line is designed for it; a later change of the flow follows the same way.
TEST_F(VePages, FlowTypedOnTheAnalysisIsTheLinesGrossFlow)
{
    NewProject("VE", "Flow on the analysis");
    EnterFeed();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    auto saysTheFlowIsZero = [&]
    {
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            if (line.Contains("gross flow must be above zero"))
                return true;
        return pagetest::AllLabels(CurrentPage()).Contains("gross flow must be above zero");
    };
    EXPECT_FALSE(saysTheFlowIsZero());
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 50.0);
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Number(Field("Gross flow rate")), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 500.0);
    const double volume = Value("compcomp/vol.total", 1, 1, 1, 1);
    EXPECT_GT(volume, 0.0);

    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "60");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 60.0);
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 60.0);
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), volume);
    EXPECT_FALSE(saysTheFlowIsZero());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The summary's ALK/TSc, a share in percent, is held to the catalogue's lowest share of
// carbonic hardness, the one below which the line says the water has too little: an ordinary
// water is not marked, a water without hydrogen carbonate is marked below it.
TEST_F(VePages, AlkalinityShareIsMarkedOnlyBelowTheCataloguesLowestShare)
{
    NewProject("VE", "Alkalinity share");
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* share = pagetest::FindByName(page, "summary/kh_gsc");
    ASSERT_NE(share, nullptr);
    EXPECT_NEAR(pagetest::ShownNumber(share), 50.0, 0.01); // 2.5 of 5 meq/l
    auto marked = [&]
    {
        std::vector<wxString> names;
        for (const wxString& f : pagetest::FieldsOutsideTheirLimits(page))
            if (f.Contains("summary/kh_gsc"))
                names.push_back(f);
        return names;
    };
    EXPECT_TRUE(marked().empty()) << pagetest::FieldsOutsideTheirLimits(page).front();
    EXPECT_EQ(Ve()->FindLiquidDetail("summary/kh_gsc", 1)->GetRangeFlag(), 0);
    EXPECT_DOUBLE_EQ(pagetest::MinimumOf(share), 0.1);
    EXPECT_DOUBLE_EQ(pagetest::MaximumOf(share), 100.0);

    EnterFeed({{"cl", "4"}, {"hco3", "0"}});
    pagetest::Idle();
    EXPECT_NEAR(pagetest::ShownNumber(share), 0.0, 1e-9);
    EXPECT_EQ(marked().size(), 1u);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The blend page tells the project window of a commit only when it changed a value, and a date
// picked there is stored alone: a flow typed without Enter waits, the design's status stays, and
// one change event goes out.
TEST_F(VePages, BlendTellsOfChangesOnlyAndStoresAPickedDateAlone)
{
    NewProject("VE", "Blend commits");
    EnterFeed();
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* blend = nullptr;
    std::vector<wxWindow*> flows;
    ASSERT_NO_FATAL_FAILURE(OpenBlendOfTwoFeeds(page, "30", "10", blend, flows));

    int changeEvents = 0;
    auto count = [&](wxCommandEvent& event) {
        ++changeEvents;
        event.Skip();
    };
    Panel()->Bind(vtCHANGE_EVENT, count);
    // A commit that changes nothing tells nothing.
    dynamic_cast<WaterAnalysisBlendPage*>(blend)->TransferDetailsFromWindow();
    pagetest::Idle();
    EXPECT_EQ(changeEvents, 0);

    // A flow typed without Enter, then a date picked.
    const double flow2 = Ve()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue();
    pagetest::Type(flows[1], "25");
    Ve()->SetStatus(2);
    auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(blend, 12113));
    ASSERT_NE(date, nullptr);
    const wxDateTime sampled(14, wxDateTime::Mar, 2026);
    date->SetValue(sampled);
    wxDateEvent picked(date, sampled, wxEVT_DATE_CHANGED);
    changeEvents = 0;
    date->GetEventHandler()->ProcessEvent(picked);
    pagetest::Idle();
    Panel()->Unbind(vtCHANGE_EVENT, count);
    EXPECT_TRUE(Ve()->FindLiquidDetail("liquid/sampling.date", 0)->GetDateValue().IsSameDate(sampled));
    EXPECT_DOUBLE_EQ(Ve()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), flow2);
    EXPECT_EQ(Ve()->GetStatus(), 2);
    EXPECT_TRUE(Ve()->GetChanged());
    EXPECT_EQ(changeEvents, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// "Recalculate Blend" designs the line on the blend of the stored flows, in the same click: a
// flow stored behind the page's back moves the line's resin volume, while a flow typed in a field
// without Enter is not taken and the field shows the stored flow again.
TEST_F(VePages, RecalculateBlendDesignsTheLineOnTheStoredFlows)
{
    ASSERT_NE(NewLineResinsPage("Recalculate blend"), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr);
    wxWindow* blend = nullptr;
    std::vector<wxWindow*> flows;
    ASSERT_NO_FATAL_FAILURE(OpenBlendOfTwoFeeds(page, "30", "20", blend, flows));
    const double before = Value("compcomp/vol.total", 1, 1, 1, 1);
    ASSERT_GT(before, 0.0) << Errors();

    Ve()->FindLiquidDetail("liquid/flow.rate", 1)->SetValue(80.0);
    pagetest::Type(flows[1], "70");
    Ve()->SetStatus(2);
    pagetest::Click(pagetest::FindById(blend, 12102));
    pagetest::Idle();
    EXPECT_GT(Value("compcomp/vol.total", 1, 1, 1, 1), before) << Errors();
    EXPECT_DOUBLE_EQ(Ve()->FindLiquidDetail("liquid/flow.rate", 2)->GetDoubleValue(), 20.0);
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(flows[1]), 20.0);
    EXPECT_NEAR(Ve()->FindLiquidDetail("liquid/flow.rate", 0)->GetDoubleValue(), 100.0, 1e-9);
    EXPECT_EQ(Ve()->GetStatus(), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// With "Calculate CO2" on, the design an Enter in the analysis leaves the plant with (and its
// later pages and printout show) is made for the water with its calculated carbon dioxide, not
// for the carbon dioxide of the closed input field the analysis was normalised from.
TEST_F(VePages, DesignAfterAnAnalysisEnterIsMadeForTheCalculatedCarbonDioxide)
{
    ASSERT_NE(OpenSample("VE"), 0);
    pagetest::ExpectEveryPhEnterLeavesTheStoredWatersDesign(*this, kPages, [this] {
        // The line is designed at the Enter in its flow, not while the analysis is typed.
        wxWindow* flow = pagetest::FindByName(CurrentPage(), "flow.rate");
        ASSERT_NE(flow, nullptr);
        pagetest::TypeAndEnter(flow, pagetest::Shown(flow));
    });
}
