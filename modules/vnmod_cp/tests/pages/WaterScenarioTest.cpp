// The condensate polisher's waters in a real project window: what the summary under an analysis
// marks, where the notebook stands, and an alkalization entered for the blend of two condensates,
// saved and opened again.
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Settings.h>

#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

class CpWaters : public pagetest::MixedBedScenario
{
protected:
    CpWaters() : MixedBedScenario("vnmod_cp") {}

    Project& P() const { return *ModuleProject(); }
    double Water(const char* key, int liquid) const { return P().FindLiquidDetail(key, liquid)->GetDoubleValue(); }

    WaterAnalysisNotebook* Notebook() const { return dynamic_cast<WaterAnalysisNotebook*>(CurrentPage()); }

    // Types meq/l values into the analysis of feed 1.
    void EnterIons(const std::vector<std::pair<const char*, const char*>>& ions)
    {
        ASSERT_NE(Notebook(), nullptr);
        WaterAnalysisPanel* analysis = Notebook()->GetFeedPanel(1)->GetAnalysis();
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&analysis->GetCationRows(), &analysis->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        pagetest::Idle();
    }

    // Condensate at 60 degC in meq/l: ammonium with its hydrogen carbonate, sodium and chloride
    // slip, a trace of silica.
    void EnterCondensate()
    {
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        EnterIons({{"nh4", "0.028"}, {"na", "0.0005"}, {"cl", "0.0005"}, {"hco3", "0.028"}, {"sio2", "0.0003"}});
    }
};

// The alkalinity's share of the cation salinity is bounded from below by "kh.gsc.limit" (the
// low-carbonic-hardness message reads it so): a condensate whose anions are nearly all hydrogen
// carbonate is no fault, a share below the bound is marked in the below colour.
TEST_F(CpWaters, TheSummaryMarksTooLittleAlkalinityNotMuch)
{
    NewProject("CP", "Polisher summary");
    EnterCondensate();
    ASSERT_FALSE(HasFatalFailure());
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Notebook()->GetFeedPanel(1));
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* share = pagetest::FindByName(summaries.front(), "summary/kh_gsc");
    ASSERT_NE(share, nullptr);
    const wxColour above(255, 160, 144), below(128, 192, 255);
    const double limit = Settings::GetSetting("CP", "kh.gsc.limit", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(Water("summary/kh_gsc", 1), 90.0);
    ASSERT_GT(Water("summary/kh_gsc", 1), limit);
    EXPECT_EQ(P().FindLiquidDetail("summary/kh_gsc", 1)->GetRangeFlag(), 0);
    EXPECT_NE(share->GetBackgroundColour(), above);
    EXPECT_NE(share->GetBackgroundColour(), below);
    // A stored water the page did not check, with less alkalinity than none: below the bound.
    P().FindLiquidDetail("liquid/hco3.meql", 1)->SetValue(-0.01);
    Notebook()->TransferDetailsToWindow();
    ASSERT_LT(Water("summary/kh_gsc", 1), limit);
    EXPECT_EQ(P().FindLiquidDetail("summary/kh_gsc", 1)->GetRangeFlag(), -1);
    EXPECT_EQ(share->GetBackgroundColour(), below);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each share of the summary against its upper bound, 100 % or the catalogue's: a share at the
// bound is within it, one above it, if only in a decimal the field rounds up to, is marked in the
// above colour and flagged in its detail. Every share is shown from its own detail (the
// monovalent cations' share from "summary/mono_gsc", not from the sodium's).
TEST_F(CpWaters, EachShareOfTheSummaryIsMarkedAboveItsBoundOnly)
{
    NewProject("CP", "Polisher summary bounds");
    EnterCondensate();
    ASSERT_FALSE(HasFatalFailure());
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Notebook()->GetFeedPanel(1));
    ASSERT_EQ(summaries.size(), 1u);
    WaterAnalysisSummaryPanel* summary = summaries.front();
    const wxColour above(255, 160, 144);
    const DetailData weak = Settings::GetSetting("CP", "a2.a1a2.limit", "-", "-", "-");
    ASSERT_NE(weak.GetName(), "?");
    const double weakLimit = weak.GetDoubleValue();
    ASSERT_GT(weakLimit, 0.0);
    ASSERT_LT(weakLimit, 100.0);
    struct Share
    {
        const char* key;
        double bound;
    };
    const Share shares[] = {{"summary/kh_gh", 100.0},  {"summary/ca_gsc", 100.0},
                            {"summary/mono_gsc", 100.0}, {"summary/so4_a1", 100.0},
                            {"summary/sio2_a2", 100.0},  {"summary/a2_a1a2", weakLimit}};
    struct Case
    {
        double overBound;
        int flag;
    };
    const Case cases[] = {{0.0, 0}, {-0.5, 0}, {0.01, 1}, {0.001, 1}};
    for (const Share& share : shares)
    {
        wxWindow* window = pagetest::FindByName(summary, share.key);
        auto* field = dynamic_cast<wxTextCtrl*>(window);
        ASSERT_NE(field, nullptr) << share.key;
        DetailData* detail = P().FindLiquidDetail(share.key, 1);
        ASSERT_NE(detail, nullptr) << share.key;
        for (const Case& c : cases)
        {
            const double value = share.bound + c.overBound;
            // The sodium's own share apart from the monovalent cations', so that a field bound to
            // the wrong one shows the wrong figure.
            P().FindLiquidDetail("summary/na_gsc", 1)->SetValue(value / 2.0);
            detail->SetValue(value);
            summary->TransferDetailsToWindow();
            const std::string at = std::string(share.key) + " at " + std::to_string(value);
            EXPECT_EQ(detail->GetRangeFlag(), c.flag) << at;
            EXPECT_EQ(field->GetBackgroundColour() == above, c.flag == 1) << at;
            double shown = 0.0;
            ASSERT_TRUE(field->GetValue().ToCDouble(&shown)) << at << ": " << field->GetValue();
            EXPECT_NEAR(shown, value, 0.0051) << at;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The summary's two grids of seven cells a row: four full rows and the alkalinity, which ends
// after its unit label, on the left; two full rows and the weak-anion share behind four spacers
// on the right.
TEST_F(CpWaters, TheSummaryRowsHoldTheirCellsOnly)
{
    NewProject("CP", "Polisher summary rows");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(Notebook(), nullptr);
    auto summaries = pagetest::FindAll<WaterAnalysisSummaryPanel>(Notebook()->GetFeedPanel(1));
    ASSERT_EQ(summaries.size(), 1u);
    wxWindow* inner = summaries.front()->FindWindow(11302);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->GetSizer(), nullptr);
    // What each cell holds: a text's label, a field's detail, "spacer".
    auto cells = [](wxSizer* grid) {
        std::vector<std::string> out;
        for (wxSizerItem* item : grid->GetChildren())
            if (item->IsSpacer())
                out.push_back("spacer");
            else if (auto* text = dynamic_cast<wxStaticText*>(item->GetWindow()))
                out.push_back(text->GetLabel().utf8_string());
            else
                out.push_back(item->GetWindow()->GetName().utf8_string());
        return out;
    };
    wxSizer* left = inner->GetSizer()->GetItem(std::size_t{0})->GetSizer();
    wxSizer* right = inner->GetSizer()->GetItem(std::size_t{2})->GetSizer();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::vector<std::string> leftCells = cells(left);
    ASSERT_EQ(leftCells.size(), 4u * 7u + 3u);
    EXPECT_EQ(std::vector<std::string>(leftCells.begin() + 28, leftCells.end()),
              (std::vector<std::string>{"Alkalinity (ALK):", "summary/alk", "[meq/l]"}));
    EXPECT_EQ(std::vector<std::string>(leftCells.begin() + 21, leftCells.begin() + 28),
              (std::vector<std::string>{"Total anion salinity (TSa):", "summary/gsa", "[meq/l]", "spacer", "Na/TSc:",
                                        "summary/mono_gsc", "[%]"}));
    const std::vector<std::string> rightCells = cells(right);
    ASSERT_EQ(rightCells.size(), 3u * 7u);
    EXPECT_EQ(std::vector<std::string>(rightCells.begin() + 14, rightCells.end()),
              (std::vector<std::string>{"spacer", "spacer", "spacer", "spacer", "A2/(A1+A2):", "summary/a2_a1a2",
                                        "[%]"}));
}

// The page's notebook fills it, 3 pixels in from its left edge only.
TEST_F(CpWaters, TheNotebookStandsOnALeftBorder)
{
    NewProject("CP", "Polisher notebook border");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(Notebook(), nullptr);
    wxWindow* book = Notebook()->GetNotebook();
    ASSERT_NE(book->GetContainingSizer(), nullptr);
    wxSizerItem* item = book->GetContainingSizer()->GetItem(book);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetFlag() & (wxLEFT | wxRIGHT | wxTOP | wxBOTTOM | wxEXPAND), wxLEFT | wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 3);
}

// Two condensates, stored so (the polisher's pages add no feed): "Alkalize" on the blend's tab,
// confirmed, marks the project window like an alkalization of a feed, so that Save keeps the
// dosed blend; opened again, the blend holds the agent and the pH the dialog gave it.
TEST_F(CpWaters, AnAlkalizedBlendIsSavedAndFoundAfterReopening)
{
    NewProject("CP", "Polisher alkalized blend");
    EnterCondensate();
    ASSERT_FALSE(HasFatalFailure());
    WaterClipboard::PutLiquid(P().GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(P().GetProjectData()->GetLiquid(2)));
    P().FindDetail("arrangement/feed.count")->SetValue(2L);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    ASSERT_NE(Notebook(), nullptr);
    ASSERT_EQ(Notebook()->GetFeedCount(), 2);
    Notebook()->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    WaterAnalysisBlendPage* blend = Notebook()->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    wxWindow* alkalize = pagetest::FindById(blend, 11207);
    ASSERT_NE(alkalize, nullptr);
    // Ammonia to pH 9.4 at the reference temperature: the blend takes the pH that gives at the
    // plant's temperature, and the agent's ammonium.
    P().FindDetail("liquid/alk.type")->SetValue(wxString("ph"));
    P().FindDetail("liquid/alk.ph")->SetValue(9.4);
    const double phBefore = Water("liquid/ph", 0);
    int dialogs = 0;
    const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
        pagetest::OnModalDialogs([&](wxDialog&) {
            ++dialogs;
            return wxID_OK;
        });
        pagetest::Click(alkalize);
        pagetest::OnModalDialogs({});
    });
    EXPECT_EQ(dialogs, 1);
    const double ph = Water("liquid/ph", 0), ammonium = Water("liquid/nh4.meql", 0);
    ASSERT_GT(std::fabs(ph - phBefore), 1e-3);
    ASSERT_GT(std::fabs(ammonium - 0.028), 1e-4);
    EXPECT_TRUE(beyond.marked);
    EXPECT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Water("liquid/ph", 0), ph, 1e-9);
    EXPECT_NEAR(Water("liquid/nh4.meql", 0), ammonium, 1e-12);
    EXPECT_FALSE(P().FindLiquidDetail("liquid/balance.auto", 0)->GetBoolValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A water pasted into the feed is taken in as a change of its analysis, and once more after that
// change has gone through the notebook: the design water follows the pasted feed even where a
// receiver of the change touched it on the way.
TEST_F(CpWaters, APastedWaterIsTakenInAgainAfterItsChangeReachedTheNotebook)
{
    NewProject("CP", "Polisher paste");
    EnterCondensate();
    ASSERT_FALSE(HasFatalFailure());
    WaterAnalysisFeedPage* feed = Notebook()->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    pagetest::Click(pagetest::FindByName(feed, "copy.1"));
    pagetest::Idle();
    // The command a feed page raises for a changed analysis.
    const int analysisChanged = 11250;
    int notified = 0;
    auto touch = [&](wxCommandEvent& event) {
        ++notified;
        P().FindLiquidDetail("liquid/na.meql", 0)->SetValue(5.0);
        event.Skip();
    };
    Notebook()->Bind(wxEVT_BUTTON, touch, analysisChanged);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindByName(feed, "paste.1"));
    pagetest::Idle();
    Notebook()->Unbind(wxEVT_BUTTON, touch, analysisChanged);
    EXPECT_EQ(notified, 1);
    EXPECT_NEAR(Water("liquid/na.meql", 0), Water("liquid/na.meql", 1), 1e-12);
    EXPECT_NEAR(Water("liquid/na.meql", 1), 0.0005, 1e-12);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Enter in a feed's flow, water source or place designs the plant and leaves the project's changed
// flag set, changed or not; only a changed value tells the project window, so an Enter on the value
// as it stands asks no save question.
TEST_F(CpWaters, AnEnterInAFeedsFlowSourceOrPlaceSetsTheChangedFlagAndTellsTheWindowOnlyWhenItChanged)
{
    NewProject("CP", "Polisher feed enter");
    EnterCondensate();
    ASSERT_FALSE(HasFatalFailure());
    WaterAnalysisFeedPage* feed = Notebook()->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    for (const int id : {12109, 12110, 12124})
    {
        SCOPED_TRACE(id);
        wxWindow* field = pagetest::FindById(feed, id);
        ASSERT_NE(field, nullptr);
        P().SetChanged(false);
        const BeyondThePage same =
            EditOnPage([&](wxWindow*) { pagetest::TypeAndEnter(field, pagetest::Shown(field)); });
        EXPECT_TRUE(P().GetChanged());
        EXPECT_FALSE(same.marked);
        P().SetChanged(false);
        const wxString other = id == 12109 ? wxString("321") : wxString("Turbine hall");
        const BeyondThePage changed = EditOnPage([&](wxWindow*) { pagetest::TypeAndEnter(field, other); });
        EXPECT_TRUE(P().GetChanged());
        EXPECT_TRUE(changed.marked);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
