// The project window's splitters draw their sash for every paint that reaches it, and leave out
// the drawing for paints of their panes' area only.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/SplitterSash.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/region.h>
#include <wx/splitter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using pagetest::Idle;

// A framed splitter with two panes whose handler records the paints the handler under test lets
// through. The frame owns the splitter and the panes, so destroying it frees them all. The paint
// handler captures `this`, so an instance must not be copied or moved.
struct Splitter {
    wxFrame* frame = nullptr;
    wxSplitterWindow* splitter = nullptr;
    int drawn = 0;              // paints that reached the splitter's own drawing
    std::vector<wxRect> boxes; // and the bounds of each one's area

    // With `vertical` the panes stand side by side and the sash is asked for at x 150; otherwise
    // they lie one above the other with the sash asked for at y 120.
    Splitter(long style, bool vertical)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Splitter", wxPoint(0, 0), wxSize(400, 300));
        splitter = new wxSplitterWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
        auto* one = new wxPanel(splitter);
        auto* two = new wxPanel(splitter);
        if (vertical)
            splitter->SplitVertically(one, two, 150);
        else
            splitter->SplitHorizontally(one, two, 120);
        // Bound first, so called after the handler under test: counts the paints it passes on.
        splitter->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++drawn;
            // The update region is only meaningful while a paint is being handled, so its bounds
            // are taken here; several areas painted at once leave one box around them all.
            boxes.push_back(splitter->GetUpdateRegion().GetBox());
            // Without the skip, the splitter's own paint handling would not run and the sash would
            // stay undrawn.
            event.Skip();
        });
        splitter_sash::PaintOnlyWhereReached(splitter);
        frame->Show();
        // Until the first paints of the new window are over (the server's exposures come late).
        for (int round = 0; round < 50; ++round) {
            // `drawn` counts one round at a time. A quiet round 0 is not trusted, because the
            // first exposure may still be on its way; a quiet round 1 or later ends the wait, and
            // 50 rounds is the limit. `boxes` is not emptied here, so the tests clear it
            // themselves before they refresh.
            drawn = 0;
            Idle();
            if (drawn == 0 && round > 0)
                break;
        }
    }
    ~Splitter()
    {
        // A top-level window is deleted later, from the event loop; idling here lets that happen
        // while the members its paint handler writes to still exist.
        frame->Destroy();
        Idle();
    }
    // The sash in the splitter's client coordinates, read afresh at each call, spanning the full
    // client height or width. With a sash at x 150 and 5 pixels wide, GetLeft() is 150, GetRight()
    // is 154, and 155 is the first column of the right pane.
    wxRect Sash() const
    {
        const wxSize size = splitter->GetClientSize();
        const int at = splitter->GetSashPosition(), width = splitter->GetSashSize();
        return splitter->GetSplitMode() == wxSPLIT_VERTICAL ? wxRect(at, 0, width, size.y)
                                                            : wxRect(0, at, size.x, width);
    }
};

TEST(SplitterSash, APaintReachesTheSashOrTheBorderOnly)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    const struct {
        const char* what;
        long style;
        bool vertical;
        // A function rather than a fixed rectangle, since the sash's place is known only once the
        // case's splitter exists. A pane area of width GetLeft() starting at 0 ends one pixel
        // short of the sash: for a sash at 150 it covers columns 0 to 149.
        wxRect (*area)(const Splitter&); // the painted area
        bool reaches;
    } cases[] = {
        {"the sash", wxSP_3DSASH, true, [](const Splitter& s) { return s.Sash(); }, true},
        {"one pixel of the sash", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(s.Sash().GetLeft(), 40, 1, 1); }, true},
        {"the sash's last pixel", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(s.Sash().GetRight(), 40, 1, 1); }, true},
        {"the pane's column along the sash", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(s.Sash().GetRight() + 1, 0, 1, 200); }, false},
        {"a pane ending at the sash", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(0, 0, s.Sash().GetLeft(), 200); }, false},
        {"the left pane", wxSP_3DSASH, true, [](const Splitter&) { return wxRect(20, 20, 100, 100); }, false},
        {"the right pane", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(s.Sash().GetRight() + 20, 20, 100, 100); }, false},
        {"all of it", wxSP_3DSASH, true,
         [](const Splitter& s) { return wxRect(wxPoint(0, 0), s.splitter->GetClientSize()); }, true},
        {"the sash across", wxSP_3DSASH, false, [](const Splitter& s) { return s.Sash(); }, true},
        {"the upper pane", wxSP_3DSASH, false, [](const Splitter&) { return wxRect(20, 20, 200, 60); }, false},
        {"the upper pane down to the sash", wxSP_3DSASH, false,
         [](const Splitter& s) { return wxRect(0, 0, 300, s.Sash().GetTop()); }, false},
        {"the sash's first row", wxSP_3DSASH, false,
         [](const Splitter& s) { return wxRect(0, s.Sash().GetTop(), 300, 1); }, true},
        {"the lower pane", wxSP_3DSASH, false,
         [](const Splitter& s) { return wxRect(20, s.Sash().GetBottom() + 20, 200, 40); }, false},
        {"the edge, with a 3D border", wxSP_3D, true, [](const Splitter&) { return wxRect(0, 50, 1, 20); }, true},
        {"inside a pane, with a 3D border", wxSP_3D, true,
         [](const Splitter&) { return wxRect(30, 50, 40, 20); }, false},
        {"the edge, without a 3D border", wxSP_3DSASH, true,
         [](const Splitter&) { return wxRect(0, 50, 1, 20); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each case, destroyed at the end of the round, so no case sees another's
        // paints.
        Splitter s(c.style, c.vertical);
        const wxRect area = c.area(s);
        // The decision is asked for directly first, then checked again through a real paint of the
        // same area.
        EXPECT_EQ(splitter_sash::PaintReaches(*s.splitter, wxRegion(area)), c.reaches);
        s.boxes.clear();
        // RefreshRect only queues the area, and Update has it painted at once; the boxes are
        // cleared just before, so paints from the window's creation do not count.
        s.splitter->RefreshRect(area, false);
        s.splitter->Update();
        Idle();
        // A late exposure of the whole new window may come in between; only the paint of the
        // area refreshed counts here.
        const auto covers = [&](const wxRect& box) { return box.Contains(area); };
        // An exposure of the whole window is not within a pane's area such as 100 by 100 at (20,
        // 20), so it does not fail a case that expects no drawing.
        const auto within = [&](const wxRect& box) { return area.Contains(box); };
        if (c.reaches)
            EXPECT_TRUE(std::any_of(s.boxes.begin(), s.boxes.end(), covers))
                << "the sash is not drawn for a paint that reaches it";
        else
            EXPECT_FALSE(std::any_of(s.boxes.begin(), s.boxes.end(), within))
                << "the sash is drawn for a paint of a pane only";
    }
    // With one pane there is no sash, and this style has no 3D border, so even an area of the
    // whole window reaches nothing; an empty region does not either.
    Splitter unsplit(wxSP_3DSASH, true);
    unsplit.splitter->Unsplit();
    Idle();
    EXPECT_FALSE(splitter_sash::PaintReaches(*unsplit.splitter, wxRegion(wxRect(0, 0, 400, 300))));
    EXPECT_FALSE(splitter_sash::PaintReaches(*unsplit.splitter, wxRegion()));
}

// Areas repainted together on both sides of the sash do not reach it, although their bounds span
// it (a page beside the sash and a line of the tree on its other side); an area on the sash among
// them does.
TEST(SplitterSash, AreasRepaintedTogetherReachTheSashOnlyWhereOneOfThemDoes)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    const struct {
        const char* what;
        bool vertical;
        std::vector<wxRect> (*areas)(const Splitter&);
        bool reaches;
    } cases[] = {
        {"a line of the left pane and the right pane", true,
         [](const Splitter& s) {
             return std::vector<wxRect>{wxRect(10, 60, 100, 20),
                                        wxRect(s.Sash().GetRight() + 1, 0, 120, 150)};
         },
         false},
        {"the upper pane and the lower pane", false,
         [](const Splitter& s) {
             return std::vector<wxRect>{wxRect(20, 20, 200, 60), wxRect(20, s.Sash().GetBottom() + 10, 200, 40)};
         },
         false},
        {"a line of the left pane and the sash", true,
         [](const Splitter& s) { return std::vector<wxRect>{wxRect(10, 60, 100, 20), s.Sash()}; }, true},
        {"the upper pane and a pixel of the sash", false,
         [](const Splitter& s) {
             return std::vector<wxRect>{wxRect(20, 20, 200, 60), wxRect(50, s.Sash().GetTop(), 1, 1)};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Splitter s(wxSP_3DSASH, c.vertical);
        const std::vector<wxRect> areas = c.areas(s);
        // The region keeps the areas apart, while the rectangle fills the gap between them. For
        // the upper and lower panes, the region holds rows 20 to 79 and a strip below the sash,
        // but the bounds run from row 20 across the sash.
        wxRegion together;
        wxRect bounds = areas.front();
        for (const wxRect& area : areas) {
            together.Union(area);
            bounds.Union(area);
        }
        // A case whose bounds missed the sash could not tell a check of the areas from a check of
        // their bounds.
        ASSERT_TRUE(bounds.Intersects(s.Sash())) << "the areas' bounds span the sash";
        EXPECT_EQ(splitter_sash::PaintReaches(*s.splitter, together), c.reaches);
        s.boxes.clear();
        // All areas are queued before the one Update, so that they can arrive together in a single
        // paint.
        for (const wxRect& area : areas)
            s.splitter->RefreshRect(area, false);
        s.splitter->Update();
        Idle();
        // Compared with the bounds and not with each area, because a recorded box surrounds
        // everything painted together.
        const auto covers = [&](const wxRect& box) { return box.Contains(bounds); };
        const auto within = [&](const wxRect& box) { return bounds.Contains(box); };
        if (c.reaches)
            EXPECT_TRUE(std::any_of(s.boxes.begin(), s.boxes.end(), covers))
                << "the sash is not drawn for a paint that reaches it";
        else
            EXPECT_FALSE(std::any_of(s.boxes.begin(), s.boxes.end(), within))
                << "the sash is drawn for a paint of the panes only";
    }
}

} // namespace
