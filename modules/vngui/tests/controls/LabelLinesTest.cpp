// Only labels whose wrapping can never show keep to their lines: one that always gets its
// measured width stops wrapping, one that may be given less (grown, given a share of a row,
// shaped, sized by hand, without sizer or with a smaller least width) keeps wrapping.
#include "GuiTestSupport.h"

#include <vngui/controls/LabelLines.h>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

using namespace guitest;

namespace {

class LabelLinesTest : public FrameFixture {};

// All the labels stand on one panel, so a single call has to decide for each label separately. The
// test first shows that every label wraps, then makes that call and lays the panel out, and last
// compares each label with its case.
TEST_F(LabelLinesTest, OnlyLabelsThatAlwaysGetTheirWidthKeepToTheirLines)
{
    // The text has several spaces where it could break. The makers below capture it by reference,
    // so it has to outlive their calls.
    const wxString text = "Flow rate of the feed water [m3/h]";
    struct Case {
        std::string name;
        // Makes the label on `parent` and places it in `column` (the parent's own sizer).
        std::function<wxStaticText*(wxWindow* parent, wxBoxSizer* column)> make;
        // The expected answer both to whether wrapping can show and to whether the label still
        // wraps after the call.
        bool wraps;
    };
    const std::vector<Case> cases = {
        {"alone in a column",
         [&](wxWindow* p, wxBoxSizer* c) { auto* l = new wxStaticText(p, wxID_ANY, text); c->Add(l, 0, wxALL, 3); return l; },
         false},
        {"in a row without a share",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             auto* l = new wxStaticText(p, wxID_ANY, text);
             row->Add(l, 0, wxALIGN_CENTER_VERTICAL);
             // Neither the label nor its row is given a share or grown, so spare width in the
             // column doesn't change the label's width.
             c->Add(row);
             return l;
         },
         false},
        {"given a share of a column (only its height)",
         [&](wxWindow* p, wxBoxSizer* c) { auto* l = new wxStaticText(p, wxID_ANY, text); c->Add(l, 1); return l; },
         false},
        {"in a cell of a grid",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* grid = new wxFlexGridSizer(2, 4, 4);
             auto* l = new wxStaticText(p, wxID_ANY, text);
             grid->Add(l);
             grid->Add(new wxStaticText(p, wxID_ANY, "x"));
             // The growing column widens the cell, not the label: without wxEXPAND the label keeps
             // its measured width inside it.
             grid->AddGrowableCol(0);
             c->Add(grid, 0, wxEXPAND);
             return l;
         },
         false},
        {"in a group box",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* box = new wxStaticBoxSizer(wxVERTICAL, p, "Group");
             // The label is a child of the box, not of the panel, so it is found only by going
             // below the panel's direct children.
             auto* l = new wxStaticText(box->GetStaticBox(), wxID_ANY, text);
             box->Add(l);
             c->Add(box);
             return l;
         },
         false},
        {"on a sub-panel",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* sub = new wxPanel(p);
             auto* inner = new wxBoxSizer(wxVERTICAL);
             auto* l = new wxStaticText(sub, wxID_ANY, text);
             inner->Add(l);
             sub->SetSizer(inner);
             c->Add(sub);
             return l;
         },
         false},
        {"a least width at its text's width",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* l = new wxStaticText(p, wxID_ANY, text);
             // With a best width of 200 the least width becomes 210, so the text still fits; -1
             // leaves the height to be measured.
             l->SetMinSize(wxSize(l->GetBestSize().x + 10, -1));
             c->Add(l);
             return l;
         },
         false},
        {"grown across a column",
         [&](wxWindow* p, wxBoxSizer* c) { auto* l = new wxStaticText(p, wxID_ANY, text); c->Add(l, 0, wxEXPAND | wxALL, 10); return l; },
         true},
        {"given a share of a row",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* row = new wxBoxSizer(wxHORIZONTAL);
             auto* l = new wxStaticText(p, wxID_ANY, text);
             // In a horizontal row a share sets the width, unlike the share of a column above,
             // which sets the height.
             row->Add(l, 1);
             c->Add(row, 0, wxEXPAND);
             return l;
         },
         true},
        {"shaped",
         [&](wxWindow* p, wxBoxSizer* c) { auto* l = new wxStaticText(p, wxID_ANY, text); c->Add(l, 0, wxSHAPED); return l; },
         true},
        {"a least width below its text's width",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* l = new wxStaticText(p, wxID_ANY, text);
             // With a best width of 200 the sizer takes 100 as the label's least width, half of
             // what the text needs on one line.
             l->SetMinSize(wxSize(l->GetBestSize().x / 2, -1));
             c->Add(l);
             return l;
         },
         true},
        {"sized by hand (no auto-resize)",
         [&](wxWindow* p, wxBoxSizer* c) {
             auto* l = new wxStaticText(p, wxID_ANY, text, wxDefaultPosition, wxSize(60, -1), wxST_NO_AUTORESIZE);
             c->Add(l);
             return l;
         },
         true},
        {"outside any sizer",
         [&](wxWindow* p, wxBoxSizer*) { return new wxStaticText(p, wxID_ANY, text, wxPoint(0, 300)); },
         true},
    };
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    std::vector<wxStaticText*> labels;
    // The label at an index belongs to the case at the same index; the loops below rely on this.
    // The pointers only borrow the labels, which their parent windows own.
    for (const Case& c : cases)
        labels.push_back(c.make(panel, column));
    // Without this check the cases expecting no wrapping could pass even if the call below did
    // nothing.
    for (std::size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(field_text::ToolkitWraps(*labels[i])) << cases[i].name << ": the framework's labels wrap";

    field_text::KeepLabelsToTheirLines(*panel);
    // The widths compared below are the ones the sizers hand out here.
    panel->Layout();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(field_text::LabelWrapCanShow(*labels[i]), cases[i].wraps);
        EXPECT_EQ(field_text::ToolkitWraps(*labels[i]), cases[i].wraps);
        // A label that no longer wraps would be cut off if it got less than its best width. It may
        // get more, as the one with 10 added to its least width does.
        if (!cases[i].wraps) {
            EXPECT_GE(labels[i]->GetSize().x, labels[i]->GetBestSize().x) << "a kept label stands whole";
        }
    }
}

} // namespace
