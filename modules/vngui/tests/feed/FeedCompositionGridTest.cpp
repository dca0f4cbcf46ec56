#include "FeedTestSupport.h"

#include <vngui/controls/GridHeadings.h>
#include <vngui/feed/FeedComposition.h>
#include <vngui/feed/FeedCompositionPanel.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
