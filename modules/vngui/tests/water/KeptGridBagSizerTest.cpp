// The grid that keeps its measured rows and columns lays its items out exactly where the
// toolkit's own grid-bag sizer puts them, after every kind of change an item or the grid can take.
#include "WaterTestSupport.h"

#include "feed/KeptGridBagSizer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One grid of the kind the analysis's "Others" block is: a header, label-field-unit rows, a row
// whose checkbox and button span three columns, and a thin spacer row.
struct Grid {
    // The pointers are borrowed. The panel owns its child windows and, once SetSizer has run, the
    // sizer too, so destroying the panel ends them all.
    wxPanel* panel = nullptr;
    wxGridBagSizer* sizer = nullptr;
    wxStaticText* header = nullptr;
    wxStaticText* label = nullptr;
    wxTextCtrl* field = nullptr;
    wxStaticText* unit = nullptr;
    wxCheckBox* check = nullptr;
    wxButton* button = nullptr;
    wxStaticText* lower = nullptr;
    wxTextCtrl* lowerField = nullptr;
};

// The sizer comes from the caller, so the same steps fill the toolkit's grid and the keeping one.
// It passes to the panel here, and the caller must not delete it.
Grid Build(wxWindow* parent, wxGridBagSizer* sizer)
{
    Grid g;
    g.panel = new wxPanel(parent);
    g.sizer = sizer;
    sizer->SetEmptyCellSize(wxSize(10, 20));
    g.header = new wxStaticText(g.panel, wxID_ANY, "Others");
    sizer->Add(g.header, wxGBPosition(0, 0));
    g.label = new wxStaticText(g.panel, wxID_ANY, "Temperature:");
    sizer->Add(g.label, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    g.field = new wxTextCtrl(g.panel, wxID_ANY, "25.0", wxDefaultPosition, wxSize(60, -1));
    sizer->Add(g.field, wxGBPosition(1, 1), wxDefaultSpan, wxALL, 1);
    // No pointer is kept, as the cases leave this field alone. Column 2 stays free in this row, so
    // its width comes from the spacer and the spanning row below.
    sizer->Add(new wxTextCtrl(g.panel, wxID_ANY, "77.0", wxDefaultPosition, wxSize(60, -1)), wxGBPosition(1, 3),
               wxDefaultSpan, wxALL, 1);
    g.unit = new wxStaticText(g.panel, wxID_ANY, "C");
    sizer->Add(g.unit, wxGBPosition(1, 4), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    g.check = new wxCheckBox(g.panel, wxID_ANY, "Calculate CO2");
    row->Add(g.check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    g.button = new wxButton(g.panel, wxID_ANY, "CO2 Calculator", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(g.button, 0, wxALIGN_CENTER_VERTICAL);
    // Starts in column 2 and covers columns 2 to 4, so its width is shared out over columns that
    // other items have already measured.
    sizer->Add(row, wxGBPosition(2, 2), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL);
    // Spacers 1 wide and 4 high in columns 0 to 2. They give row 3 a height of 4; without them it
    // would take the empty cell's height of 20.
    for (int c = 0; c < 3; ++c)
        sizer->Add(1, 4, wxGBPosition(3, c));
    g.lower = new wxStaticText(g.panel, wxID_ANY, "TOC:");
    sizer->Add(g.lower, wxGBPosition(4, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    g.lowerField = new wxTextCtrl(g.panel, wxID_ANY, "1.0", wxDefaultPosition, wxSize(60, -1));
    sizer->Add(g.lowerField, wxGBPosition(4, 1), wxDefaultSpan, wxALL, 1);
    g.panel->SetSizer(sizer);
    sizer->Fit(g.panel);
    return g;
}

// The panel is first sized to the least size the sizer asks for, and then laid out again at that
// size. The second pass meets an unchanged grid, so it also exercises the measures kept from the
// first.
void LayOut(Grid& g)
{
    g.sizer->Layout();
    g.panel->SetSize(g.sizer->GetMinSize());
    g.sizer->Layout();
}

// Reads the sizer items, not the windows, so the spacers and the nested row count as well. They
// come in the order of adding, which is the same for both grids.
std::vector<wxRect> Places(const Grid& g)
{
    std::vector<wxRect> places;
    for (wxSizerItem* item : g.sizer->GetChildren())
        places.push_back(wxRect(item->GetPosition(), item->GetSize()));
    return places;
}

// A text such as "(0,0 40x15) " for each item makes a failed comparison show where the grids part.
std::string Describe(const std::vector<wxRect>& places)
{
    std::string text;
    for (const wxRect& r : places)
        text += wxString::Format("(%d,%d %dx%d) ", r.x, r.y, r.width, r.height).utf8_string();
    return text;
}

class KeptGridBagSizerTest : public watertest::FrameTest {};

TEST_F(KeptGridBagSizerTest, EveryChangeOfAnItemOrTheGridIsLaidOutAsTheToolkitsGridLaysItOut)
{
    struct Case {
        const char* change;
        std::function<void(Grid&)> apply;
    };
    const Case cases[] = {
        {"laid out again unchanged", [](Grid&) {}},
        {"a label takes a longer text", [](Grid& g) { g.label->SetLabel("Temperatur des Rohwassers:"); }},
        {"a label takes a shorter text", [](Grid& g) { g.label->SetLabel("T:"); }},
        {"the unit takes a longer text", [](Grid& g) { g.unit->SetLabel("degrees Fahrenheit"); }},
        {"a field is hidden", [](Grid& g) { g.field->Hide(); }},
        {"a field is hidden and shown again",
         [](Grid& g) {
             // The layout between hiding and showing matters: without it the two calls would
             // cancel out before the grid had measured the hidden state.
             g.field->Hide();
             LayOut(g);
             g.field->Show();
         }},
        {"the spanning row outgrows its columns", [](Grid& g) { g.button->SetMinSize(wxSize(400, -1)); }},
        {"the spanning row shrinks again",
         [](Grid& g) {
             // The wide state has to be measured first, so that going from 400 down to 20 shows
             // whether an outgrown width is given up again. The -1 leaves the height to the
             // control.
             g.button->SetMinSize(wxSize(400, -1));
             LayOut(g);
             g.button->SetMinSize(wxSize(20, -1));
         }},
        {"a field takes a taller least size", [](Grid& g) { g.lowerField->SetMinSize(wxSize(60, 70)); }},
        {"the gaps widen",
         [](Grid& g) {
             // Here the items keep their own sizes and just the grid's spacing changes.
             g.sizer->SetHGap(7);
             g.sizer->SetVGap(5);
         }},
        {"empty cells take another size", [](Grid& g) { g.sizer->SetEmptyCellSize(wxSize(40, 30)); }},
        {"an item moves to another cell", [](Grid& g) { g.sizer->SetItemPosition(g.lower, wxGBPosition(5, 2)); }},
        {"an item spans one more column", [](Grid& g) { g.sizer->SetItemSpan(g.lowerField, wxGBSpan(1, 2)); }},
    };
    // Each case builds a fresh pair of grids, so one change doesn't carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Grid plain = Build(frame, new wxGridBagSizer(0, 0));
        Grid kept = Build(frame, new KeptGridBagSizer(0, 0));
        LayOut(plain);
        LayOut(kept);
        // The grids must agree before the change; otherwise a later difference couldn't be put
        // down to it.
        ASSERT_EQ(Describe(Places(kept)), Describe(Places(plain)));
        c.apply(plain);
        c.apply(kept);
        LayOut(plain);
        LayOut(kept);
        EXPECT_EQ(kept.sizer->GetMinSize(), plain.sizer->GetMinSize());
        EXPECT_EQ(Describe(Places(kept)), Describe(Places(plain)));
        // Destroying the panels after each case keeps the frame from filling up with old grids.
        plain.panel->Destroy();
        kept.panel->Destroy();
    }
}

} // namespace
