#pragma once
// What a grid shows of the deletions its table passes on: a deletion the table passes on makes
// the grid lay out and draw its labels anew, one it keeps to itself leaves them as drawn.

#include <gtest/gtest.h>
#include <wx/grid.h>

#include <functional>

namespace pagetest {

// Checks, in this order, that a refresh of the labels is seen (so that their drawing is seen at
// all), that a deletion of no rows and one of no columns leave the labels as drawn, and that the
// grid keeps its rows.
inline void ExpectDeletionsOfNothingLeaveTheGridAlone(wxGrid& grid)
{
    struct Paints {
        int count = 0;
        void OnPaint(wxPaintEvent& e)
        {
            ++count;
            e.Skip();
        }
    } paints;
    wxWindow* labels[] = {grid.GetGridRowLabelWindow(), grid.GetGridColLabelWindow()};
    for (wxWindow* w : labels)
        w->Bind(wxEVT_PAINT, &Paints::OnPaint, &paints);
    const auto drawNow = [&] {
        for (wxWindow* w : labels)
            w->Update();
    };
    const int rows = grid.GetNumberRows();
    const struct {
        const char* what;
        std::function<void()> act;
        bool drawn;
    } steps[] = {
        {"the labels refreshed", [&] { for (wxWindow* w : labels) w->Refresh(); }, true},
        {"no rows deleted", [&] { grid.GetTable()->DeleteRows(0, 0); }, false},
        {"no columns deleted", [&] { grid.GetTable()->DeleteCols(0, 0); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        drawNow();
        const int before = paints.count;
        step.act();
        drawNow();
        EXPECT_EQ(paints.count > before, step.drawn);
    }
    for (wxWindow* w : labels)
        w->Unbind(wxEVT_PAINT, &Paints::OnPaint, &paints);
    EXPECT_EQ(grid.GetNumberRows(), rows);
}

} // namespace pagetest
