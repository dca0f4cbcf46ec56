// How the ion-exchange modules' "Water analysis" page stands: its notebook, feed and flow rows on
// their borders, the controls each tab carries, the ion grids' headers, a tab in a new language and
// the page's fit as the unit system changes.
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

// The notebook of feeds fills the page on a border of 3 pixels: the mixed bed's on the left
// only, the softening plant's on every side.
TEST_P(IonExchangeWaterAnalysis, TheNotebookStandsOnItsModulesBorder)
{
    const std::string module = GetParam().type;
    if (module != "SD" && module != "MB")
        GTEST_SKIP() << "the demineralization's notebook is its engineer's";
    NewProject(GetParam().type, "Notebook border");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(Book(), nullptr);
    ASSERT_NE(Book()->GetContainingSizer(), nullptr);
    wxSizerItem* item = Book()->GetContainingSizer()->GetItem(Book());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), (module == "MB" ? wxLEFT : wxALL) | wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 3);
}

// The sizer items that hold a feed page's feed-button row and its flow row (null where missing).
std::pair<wxSizerItem*, wxSizerItem*> FeedAndFlowRowItems(wxWindow* tab)
{
    wxWindow* add = pagetest::FindById(tab, 12100);
    wxWindow* paste = pagetest::FindById(tab, 12106);
    if (!add || !paste || !add->GetContainingSizer() || !add->GetParent()->GetSizer())
        return {nullptr, nullptr};
    wxSizerItem* buttonRow = nullptr;
    wxSizerItem* flowRow = nullptr;
    std::function<void(wxSizer*)> find = [&](wxSizer* sizer) {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* child = item->GetSizer())
            {
                if (child == add->GetContainingSizer())
                    buttonRow = item;
                else if (child == paste->GetContainingSizer())
                    flowRow = item;
                else
                    find(child);
            }
    };
    find(add->GetParent()->GetSizer());
    return {buttonRow, flowRow};
}

// A softening feed's header is parted from its analysis by a line on a 5-pixel border left, right
// and above it (none below), and the analysis and its summary stand on a border of 3 pixels.
TEST_P(IonExchangeWaterAnalysis, ASofteningFeedsLineAndAnalysisStandOnTheirBorders)
{
    if (std::string(GetParam().type) != "SD")
        GTEST_SKIP() << "the softening feed page's borders";
    NewProject(GetParam().type, "Feed borders");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* tab = Tab(0);
    auto lines = pagetest::FindAll<wxStaticLine>(tab);
    ASSERT_FALSE(lines.empty());
    wxSizerItem* line = lines.front()->GetContainingSizer()->GetItem(lines.front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFlag() & (wxALL | wxEXPAND), wxLEFT | wxRIGHT | wxTOP | wxEXPAND);
    EXPECT_EQ(line->GetBorder(), 5);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(tab);
    ASSERT_FALSE(panels.empty());
    wxWindow* below[] = {panels.front(), pagetest::FindById(tab, 12120)};
    for (wxWindow* w : below)
    {
        ASSERT_NE(w, nullptr);
        wxSizerItem* item = w->GetContainingSizer()->GetItem(w);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << w->GetId();
        EXPECT_EQ(item->GetBorder(), 3) << w->GetId();
    }
    // The comments button under a spacer of 13 pixels and its own border of 3, the label "Date of
    // sampling" under a spacer of 14 and its own border of 3.
    wxWindow* comments = pagetest::FindById(tab, 12117);
    ASSERT_NE(comments, nullptr);
    ASSERT_NE(comments->GetContainingSizer(), nullptr);
    EXPECT_EQ(comments->GetPosition().y - comments->GetContainingSizer()->GetPosition().y, 13 + 3);
    wxWindow* dateLabel = pagetest::FindByLabel(tab, "Date of sampling:");
    ASSERT_NE(dateLabel, nullptr);
    EXPECT_EQ(dateLabel->GetPosition().y - comments->GetRect().GetBottom() - 1, 14 + 3);
    // The feed buttons' line on a 3-pixel border right, above and below; the flow line under it
    // takes the spare height.
    const auto [buttonRow, flowRow] = FeedAndFlowRowItems(tab);
    ASSERT_NE(buttonRow, nullptr);
    EXPECT_EQ(buttonRow->GetFlag() & wxALL, wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(buttonRow->GetBorder(), 3);
    ASSERT_NE(flowRow, nullptr);
    EXPECT_EQ(flowRow->GetProportion(), 1);
}

// A mixed bed's feed-button row stands on no border of its own: the flow row follows it at once.
TEST_P(IonExchangeWaterAnalysis, AMixedBedsFeedButtonRowStandsOnNoBorder)
{
    if (std::string(GetParam().type) != "MB")
        GTEST_SKIP() << "the mixed bed's feed-button row";
    NewProject(GetParam().type, "Feed button row");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    const auto [buttonRow, flowRow] = FeedAndFlowRowItems(Tab(0));
    ASSERT_NE(buttonRow, nullptr);
    EXPECT_EQ(buttonRow->GetFlag() & wxALL, 0);
    EXPECT_EQ(buttonRow->GetBorder(), 0);
    ASSERT_NE(flowRow, nullptr);
}

// The feed tab's controls carry the ion-exchange pages' ids (place 12124, library 12122 and
// 12123, source flow 12109 but on the mixed bed's tab, summary 12120); the blend tab keeps its water-library box hidden
// (buttons 12115, 12116) beside the comments and its copy button beside the recalculation. The
// check's blend shows the plant's gross water volume per cycle.
TEST_P(IonExchangeWaterAnalysis, FeedAndBlendTabsCarryTheirControls)
{
    NewProject(GetParam().type, "Controls");
    EnterTwoFeeds();
    wxWindow* feed = Tab(0);
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(pagetest::FindById(feed, 12124)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(feed, 12122)), nullptr);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(feed, 12123)), nullptr);
    ASSERT_NE(pagetest::FindByName(feed, "flow.rate"), nullptr);
    EXPECT_EQ(pagetest::FindByName(feed, "flow.rate")->GetId() == 12109, std::string(GetParam().type) != "MB");
    EXPECT_NE(dynamic_cast<WaterAnalysisSummaryPanel*>(pagetest::FindById(feed, 12120)), nullptr);
    // The clipboard buttons stand at the two ends of the flow row: paste before the flow rate,
    // copy after its unit.
    {
        wxWindow* flow = pagetest::FindByName(feed, "flow.rate");
        wxWindow* paste = pagetest::FindByName(feed, "paste.1");
        wxWindow* copy = pagetest::FindByName(feed, "copy.1");
        ASSERT_NE(paste, nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(paste->GetContainingSizer(), flow->GetContainingSizer());
        EXPECT_EQ(copy->GetContainingSizer(), flow->GetContainingSizer());
        EXPECT_LT(paste->GetRect().GetRight(), flow->GetRect().GetLeft());
        EXPECT_GT(copy->GetRect().GetLeft(), flow->GetRect().GetRight());
    }
    // Enter in the place field stores it.
    pagetest::TypeAndEnter(pagetest::FindById(feed, 12124), "Well 7");
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/place", 1)->GetStringValue(), "Well 7");

    OpenBlend();
    auto* blend = dynamic_cast<WaterAnalysisBlendPage*>(Tab(2));
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(blend->GetLibraryBox(), nullptr);
    EXPECT_FALSE(blend->GetLibraryBox()->IsShown());
    EXPECT_NE(pagetest::FindById(blend->GetLibraryBox(), 12115), nullptr);
    EXPECT_NE(pagetest::FindById(blend->GetLibraryBox(), 12116), nullptr);
    wxWindow* copy = pagetest::FindByName(blend, "copy.0");
    wxWindow* recalculate = pagetest::FindByName(blend, "blend.calculate");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(recalculate, nullptr);
    EXPECT_EQ(copy->GetContainingSizer(), recalculate->GetContainingSizer());
    EXPECT_EQ(blend->GetFlowField(1)->GetId(), 12109);
    pagetest::TypeAndEnter(blend->GetFlowField(1), "20");
    pagetest::TypeAndEnter(blend->GetFlowField(2), "60");
    pagetest::Idle();
    // The blend of a line being rated and of a mixed bed shows the gross water volume per cycle.
    wxWindow* gross = pagetest::FindByName(blend, "project/wbrutto");
    if (std::string(GetParam().type) == "VEC" || std::string(GetParam().type) == "MB") {
        ASSERT_NE(gross, nullptr);
        double shown = -1.0;
        ASSERT_TRUE(pagetest::Shown(gross).ToCDouble(&shown)) << pagetest::Shown(gross);
        EXPECT_NEAR(shown, P().FindDetail("project/wbrutto")->GetDoubleValue(),
                    1e-5 * std::max(1.0, shown));
        EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                             "water-analysis-blend-gross-volume"));
    } else {
        EXPECT_EQ(gross, nullptr);
    }
    // An edit of the blend's own analysis shows in its sums at once: 40.08 mg/l of calcium (the
    // blend's unit), a hardness of 2 meq/l.
    EnterIons(blend, {{"ca", "40.08"}});
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(blend);
    ASSERT_EQ(summaries.size(), 1u);
    double hardness = 0.0;
    ASSERT_TRUE(pagetest::Shown(pagetest::FindByName(summaries.front(), "summary/gh")).ToCDouble(&hardness));
    EXPECT_NEAR(hardness, 2.0, 0.01);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// After a language switch the feed tab reads in the new language: its labels (the source flow
// with its colon) and a water source named in the catalogue's words ("Brackish water"), which
// is taken in the new language with the next Enter.
TEST_P(IonExchangeWaterAnalysis, AFeedTabReadsInTheNewLanguage)
{
    NewProject(GetParam().type, "Language");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    wxWindow* source = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_WATER_SOURCE);
    ASSERT_NE(source, nullptr);
    pagetest::TypeAndEnter(source, "Brackish water");
    pagetest::Idle();
    ASSERT_EQ(P().FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Brackish water");
    bool flowLabel = false;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(Tab(0)))
        flowLabel = flowLabel || label->GetLabel() == "Source flow rate:";
    EXPECT_TRUE(flowLabel);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    source = pagetest::FindById(Tab(0), WaterAnalysisFeedPage::ID_WATER_SOURCE);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(pagetest::Shown(source), "Brackwasser");
    pagetest::TypeAndEnter(source, pagetest::Shown(source));
    pagetest::Idle();
    EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 1)->GetStringValue(), "Brackwasser");
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// On the feed and the blend tabs every text of the ion grids stands whole: as wide as its words
// in its own font (the bold "Cations" and "Anions" headers included) and clear of the control
// beside it (the "Unit" header and its default-unit button).
TEST_P(IonExchangeWaterAnalysis, TheIonGridsHeadersStandWhole)
{
    NewProject(GetParam().type, "Headers");
    EnterTwoFeeds();
    OpenBlend();
    for (int tab : {2, 0}) {
        SCOPED_TRACE(tab);
        if (tab == 0) {
            Book()->SetSelection(0);
            pagetest::Idle();
        }
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(Tab(tab));
        ASSERT_EQ(panels.size(), 1u);
        int headers = 0;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(panels.front())) {
            if (!text->IsShownOnScreen() || text->GetLabel().empty())
                continue;
            const wxString label = text->GetLabel();
            headers += label == "Cations" || label == "Anions" || label == "Unit";
            EXPECT_GE(text->GetSize().x, text->GetTextExtent(label).x) << label;
            for (wxWindow* sibling : text->GetParent()->GetChildren())
                if (sibling != text && sibling->IsShownOnScreen() && !dynamic_cast<wxStaticLine*>(sibling)) {
                    EXPECT_FALSE(text->GetRect().Intersects(sibling->GetRect()))
                        << label << " overlaps " << sibling->GetClassInfo()->GetClassName() << " "
                        << sibling->GetLabel();
                }
            // The default-unit button beside "Unit" stands apart from the word.
            if (label == "Unit")
                for (wxWindow* sibling : text->GetParent()->GetChildren())
                    if (dynamic_cast<wxBitmapButton*>(sibling) && sibling->GetPosition().y < text->GetRect().GetBottom() &&
                        sibling->GetRect().GetBottom() > text->GetPosition().y) {
                        EXPECT_GE(sibling->GetPosition().x - text->GetRect().GetRight(), 3);
                    }
        }
        EXPECT_EQ(headers, 4);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A feed's controls stand on one panel in the tab's scrolled window, which fills the tab. The
// demineralization's panels (line and check) keep their own height at the top of the window; the
// other modules' stretch over the window's height. Either way the window scrolls down to the
// summary under the analysis.
TEST_P(IonExchangeWaterAnalysis, AFeedsPanelKeepsItsOwnHeightOnlyOnTheDemineralization)
{
    NewProject(GetParam().type, "Feed panel");
    const bool ownHeight = std::string(GetParam().type) == "VEC" || std::string(GetParam().type) == "VE";
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Messages();
    wxWindow* tab = Tab(0);
    ASSERT_NE(dynamic_cast<WaterAnalysisFeedPage*>(tab), nullptr);
    wxWindow* flow = pagetest::FindByName(tab, "flow.rate");
    ASSERT_NE(flow, nullptr);
    wxWindow* inner = flow->GetParent();
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(inner->GetParent());
    ASSERT_NE(scrolled, nullptr);
    ASSERT_NE(inner->GetContainingSizer(), nullptr);
    wxSizerItem* item = inner->GetContainingSizer()->GetItem(inner);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), ownHeight ? 0 : 1);
    EXPECT_EQ(item->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(item->GetBorder(), 3);

    // The scrolled window fills the tab (the demineralization line's on a border of 3 pixels), the
    // panel its width; the demineralization's panel is as high as its controls need, the others'
    // at least as high as the window.
    const int frame = std::string(GetParam().type) == "VE" ? 3 : 0;
    EXPECT_EQ(scrolled->GetSize(), tab->GetClientSize() - wxSize(2 * frame, 2 * frame));
    const wxSize own = inner->GetEffectiveMinSize();
    EXPECT_EQ(inner->GetSize().x, scrolled->GetVirtualSize().x - 6);
    if (ownHeight)
        EXPECT_EQ(inner->GetSize().y, own.y);
    else
        EXPECT_EQ(inner->GetSize().y, std::max(own.y, scrolled->GetClientSize().y - 6));
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-feed"));
    // Scrolled to its end, the summary under the analysis stands whole in the window.
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(tab);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_GE(scrolled->GetVirtualSize().y, own.y + 6);
    scrolled->Scroll(0, scrolled->GetVirtualSize().y);
    pagetest::Idle();
    const wxRect shown = scrolled->GetScreenRect();
    const wxRect summary = summaries.front()->GetScreenRect();
    EXPECT_LE(summary.GetBottom(), shown.GetBottom());
    EXPECT_GE(summary.GetTop(), shown.GetTop());
    if (scrolled->GetVirtualSize().y > scrolled->GetClientSize().y) {
        EXPECT_GT(scrolled->GetViewStart().y, 0);
    }
    EXPECT_TRUE(pagetest::SaveScreenshot(wxGetTopLevelParent(CurrentPage()), GetParam().folder,
                                         "water-analysis-feed-end"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A language or unit switch fits the page to what its sizer needs and lays out the window
// holding it again: in the project window the page fills its place as before; taken out of the
// host's sizer it keeps the size its sizer asks for, not a size it was given from outside.
TEST_P(IonExchangeWaterAnalysis, ASwitchFitsThePageAndItsHostLaysItOutAgain)
{
    NewProject(GetParam().type, "Fitted");
    EnterTwoFeeds();
    auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(CurrentPage());
    ASSERT_NE(notebook, nullptr);
    wxWindow* host = notebook->GetParent();
    ASSERT_NE(host, nullptr);
    const std::function<void()> switches[] = {[&] { notebook->Localize(); }, [&] { notebook->UpdateUnits(true); }};
    for (const char* name : {"Localize", "UpdateUnits"}) {
        SCOPED_TRACE(name);
        const auto& doSwitch = switches[std::string(name) == "Localize" ? 0 : 1];
        const wxSize placed = notebook->GetSize();
        doSwitch();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), placed);

        wxSizer* sizer = notebook->GetContainingSizer();
        ASSERT_NE(sizer, nullptr);
        int index = 0;
        while (sizer->GetItem(static_cast<std::size_t>(index))->GetWindow() != notebook)
            ++index;
        ASSERT_TRUE(sizer->Detach(notebook));
        const wxSize needed = notebook->GetBestSize();
        notebook->SetSize(needed + wxSize(120, 90));
        doSwitch();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), needed);
        sizer->Insert(static_cast<std::size_t>(index), notebook, 1, wxEXPAND);
        host->Layout();
        pagetest::Idle();
        EXPECT_EQ(notebook->GetSize(), placed);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

} // namespace
