#include "FeedTestSupport.h"

#include <vngui/controls/GridHeadings.h>
#include <vngui/feed/FeedComposition.h>
#include <vngui/feed/FeedCompositionPanel.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr int kPhColumn = 12;
constexpr int kDeleteColumn = 13;

// The feed grid's pH column, shown, is as wide as the table's own fit to its label followed by
// the fit to its heading make it, whatever width it had before; hidden it is 0 wide. The delete
// column is as wide as the label fit, and never narrower than its 16-pixel picture and a margin.
// Each step is done on the page and, the table's own way, on a plain table with the same headings.
class FeedCompositionGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "feed", wxDefaultPosition, wxSize(1200, 900));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_panel = new FeedCompositionPanel(m_frame, wxID_ANY, nullptr);
        m_reference = new wxGrid(m_frame, wxID_ANY, wxDefaultPosition, wxSize(1000, 150));
        sizer->Add(m_reference, 0, wxEXPAND);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_reference->CreateGrid(0, 0);
        m_reference->SetRowLabelSize(0);
        wxGrid* feed = m_panel->GetFeedGrid();
        m_reference->AppendCols(feed->GetNumberCols());
        for (int c = 0; c < feed->GetNumberCols(); ++c)
            m_reference->SetColLabelValue(c, feed->GetColLabelValue(c));
        m_reference->UseNativeColHeader();
        m_reference->SetLabelFont(feed->GetLabelFont());
        m_frame->Show();
        m_frame->Layout();
        feedtest::Pump();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        feedtest::Pump();
    }

    static FeedComposition Composition(bool adjustPh)
    {
        FeedComposition composition;
        composition.AddCompound(feedtest::MakeCompound("Sodium chloride", "NaCl", 0, 1));
        composition.SetFeedMgl(0, 58.44);
        composition.SetPhAdjusted(adjustPh);
        return composition;
    }

    // The table's own steps for the pH column and the delete column.
    void ReferenceShows(bool phShown)
    {
        // The header hidden meanwhile, as the page sizes its columns.
        gui_utils::ColumnSizingGuard sizing(m_reference);
        if (phShown)
        {
            m_reference->AutoSizeColLabelSize(kPhColumn);
            gui_utils::FitColumnHeadings(m_reference);
        }
        else
            m_reference->SetColSize(kPhColumn, 0);
        m_reference->AutoSizeColLabelSize(kDeleteColumn);
        m_reference->SetColSize(kDeleteColumn, std::max(m_reference->GetColSize(kDeleteColumn), 16 + 8));
    }

    wxFrame* m_frame = nullptr;
    FeedCompositionPanel* m_panel = nullptr;
    wxGrid* m_reference = nullptr;
};

TEST_F(FeedCompositionGridTest, PhAndDeleteColumnsTakeTheTablesOwnLabelFit)
{
    struct Step
    {
        const char* what;
        bool adjustPh;
        int widenedTo; // the user's width of the pH column before the step, 0 for none
    };
    const Step steps[] = {
        {"shown at first", false, 0},
        {"shown again after the user widened it", false, 200},
        {"shown again after the user narrowed it", false, 20},
        {"hidden while pH is adjusted", true, 0},
        {"shown again once pH is no longer adjusted", false, 0},
        {"hidden after the user widened it", true, 150},
        {"shown again, widened while hidden", false, 180},
    };
    wxGrid* feed = m_panel->GetFeedGrid();
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.widenedTo > 0)
        {
            gui_utils::ColumnSizingGuard feedSizing(feed), referenceSizing(m_reference);
            feed->SetColSize(kPhColumn, step.widenedTo);
            m_reference->SetColSize(kPhColumn, step.widenedTo);
        }
        m_panel->SetComposition(Composition(step.adjustPh));
        ReferenceShows(!step.adjustPh);
        feedtest::Pump();
        ASSERT_EQ(feed->GetNumberRows(), 1);
        EXPECT_EQ(feed->GetColSize(kPhColumn), m_reference->GetColSize(kPhColumn));
        EXPECT_EQ(feed->GetColSize(kPhColumn) > 0, !step.adjustPh);
        EXPECT_EQ(feed->GetColSize(kDeleteColumn), m_reference->GetColSize(kDeleteColumn));
        EXPECT_GE(feed->GetColSize(kDeleteColumn), 16 + 8);
        EXPECT_FALSE(feed->CanDragColSize(kDeleteColumn));
    }
}

// The column headings stand as a fresh fit leaves them after every refill, also where the grid
// takes the widths the fit gave before without measuring again: the same composition handed
// twice (as while the page is built), the pH column hidden and shown, the headings in German and
// back in English, a column widened by the user. A column narrower than its heading cuts it.
TEST_F(FeedCompositionGridTest, HeadingsStandAsAFreshFitLeavesThemAfterEveryRefill)
{
    struct Columns
    {
        std::vector<int> widths;
        int height = 0;
    };
    const auto columns = [](wxGrid* grid) {
        Columns c;
        c.height = grid->GetColLabelSize();
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            c.widths.push_back(grid->GetColSize(col));
        return c;
    };
    const auto shown = [](const Columns& c) {
        std::string text = "height " + std::to_string(c.height) + ":";
        for (std::size_t i = 0; i < c.widths.size(); ++i)
            text += " " + std::to_string(c.widths[i]);
        return text;
    };
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    const auto language = [&](const char* name) {
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(name);
        translations->AddCatalog("zuvuvuz");
        m_panel->Localize(name);
        for (CompositionGridBase* grid : {static_cast<CompositionGridBase*>(m_panel->GetFeedGrid()),
                                          static_cast<CompositionGridBase*>(m_panel->GetEffluentGrid())})
            grid->Localize(name);
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
    };
    wxGrid* feed = m_panel->GetFeedGrid();
    const std::vector<Step> steps = {
        {"the composition shown", [&] { m_panel->SetComposition(Composition(false)); }},
        {"the same composition again", [&] { m_panel->SetComposition(Composition(false)); }},
        {"pH adjusted: its column hidden", [&] { m_panel->SetComposition(Composition(true)); }},
        {"pH no longer adjusted: shown again", [&] { m_panel->SetComposition(Composition(false)); }},
        {"and once more", [&] { m_panel->SetComposition(Composition(false)); }},
        {"the headings in German", [&] { language("de"); }},
        {"the composition in German", [&] { m_panel->SetComposition(Composition(false)); }},
        {"back in English", [&] { language("en"); }},
        {"the composition in English", [&] { m_panel->SetComposition(Composition(false)); }},
        {"the formula column widened by the user",
         [&] {
             gui_utils::ColumnSizingGuard sizing(feed);
             feed->SetColSize(1, 260);
             m_panel->SetComposition(Composition(false));
         }},
        {"then pH hidden and shown", [&] {
             m_panel->SetComposition(Composition(true));
             m_panel->SetComposition(Composition(false));
         }},
    };
    bool german = false;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        feedtest::Pump();
        if (std::string(step.what).find("German") != std::string::npos && feed->GetColLabelValue(2) != "Acid/Base")
            german = true;
        for (wxGrid* grid : {feed, static_cast<wxGrid*>(m_panel->GetEffluentGrid())})
        {
            const Columns left = columns(grid);
            gui_utils::FitColumnHeadings(grid);
            EXPECT_EQ(shown(columns(grid)), shown(left)) << "a fresh fit changes nothing";
        }
    }
    EXPECT_TRUE(german) << "the German headings were loaded";
    EXPECT_EQ(feed->GetColSize(1), 260) << "the user's width stays";
    wxTranslations::Set(nullptr);
}

} // namespace

// Both grids are made where and as large as their maker asks.
TEST(CompositionGridPlacement, GridsTakeTheGivenPositionAndSize)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "grids", wxDefaultPosition, wxSize(800, 600));
    const wxPoint where(17, 23);
    const wxSize size(420, 180);
    const std::vector<std::pair<const char*, std::function<wxGrid*()>>> grids = {
        {"feed", [&] { return new FeedCompositionGrid(frame, wxID_ANY, where, size); }},
        {"effluent", [&] { return new EffluentCompositionGrid(frame, wxID_ANY, where, size); }},
    };
    for (const auto& [name, make] : grids)
    {
        wxGrid* grid = make();
        EXPECT_EQ(grid->GetPosition(), where) << name;
        EXPECT_EQ(grid->GetSize(), size) << name;
        grid->Destroy();
    }
    frame->Destroy();
    feedtest::Pump();
}
