#include "GuiTestSupport.h"

#include <vngui/controls/CheckTreeCtrl.h>
#include <vngui/controls/GridHeadings.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/app/Events.h>
#include <vngui/controls/VtDatePickerCtrl.h>
#include <vngui/controls/VtDoubleSlider.h>
#include <vngui/iex/VTRegSeqGrid.h>

#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <functional>
#include <vector>

using namespace guitest;

// --- Check tree ----------------------------------------------------------------------------

class CheckTreeTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        tree = new wxCheckTreeCtrl(panel, 660, wxPoint(0, 0), wxSize(300, 300));
        root = tree->AddRoot("root", false, nullptr);
        a = tree->AppendItem(root, "a", true, nullptr);
        b = tree->AppendItem(root, "b", false, nullptr);
        b1 = tree->AppendItem(b, "b1", true, nullptr);
        b2 = tree->AppendItem(b, "b2", 3, 3, nullptr);
        tree->ExpandAll();
        frame->SetSize(400, 400);
        frame->Layout();
        tree->SetSize(300, 300);
        Pump();
        tree->Bind(wxEventTypeTag<wxCheckTreeCtrlEvent>(wxEVT_CKTR_ITEM_SELECTED), [this](wxCheckTreeCtrlEvent& e) { Record(e, "selected"); });
        tree->Bind(wxEventTypeTag<wxCheckTreeCtrlEvent>(wxEVT_CKTR_ITEM_UNSELECTED), [this](wxCheckTreeCtrlEvent& e) { Record(e, "unselected"); });
    }
    void Record(wxCheckTreeCtrlEvent& e, const std::string& kind)
    {
        requests.push_back(kind + ":" + tree->GetItemText(e.GetItem()).utf8_string());
        if (veto)
            e.Veto();
    }
    // Presses the left button at a point relative to the item's text.
    void ClickNearText(const wxTreeItemId& item, int dx)
    {
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(rect.x + dx, rect.y + rect.height / 2));
        down.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(down);
    }
    void ClickIcon(const wxTreeItemId& item) { ClickNearText(item, -8); }

    wxCheckTreeCtrl* tree = nullptr;
    wxTreeItemId root, a, b, b1, b2;
    std::vector<std::string> requests;
    bool veto = false;
};

TEST_F(CheckTreeTest, ClickOnIconAsksOwnerThenTogglesUnlessVetoed)
{
    ClickIcon(b2); // no check box: asks to check and checks
    ClickIcon(a);  // checked: asks to uncheck
    EXPECT_EQ(requests, (std::vector<std::string>{"selected:b2", "unselected:a"}));
    EXPECT_TRUE(tree->IsChecked(b2));
    EXPECT_FALSE(tree->IsChecked(a));

    veto = true;
    ClickIcon(a);
    EXPECT_FALSE(tree->IsChecked(a)) << "a vetoed request leaves the state";
    EXPECT_EQ(requests.size(), 3u);

    requests.clear();
    ClickNearText(a, 3); // on the text: ordinary selection, no request
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(tree->IsChecked(a));
}

TEST_F(CheckTreeTest, DisablingKeepsStatesAndCheckDropsTheDisabledLook)
{
    tree->SetState(b, wxCheckTreeCtrl::partial);
    EXPECT_TRUE(tree->Enable(false));
    EXPECT_FALSE(tree->Enable(false)) << "no change, no walk";
    EXPECT_EQ(tree->GetItemImage(a), 5);
    EXPECT_EQ(tree->GetItemImage(b), 6);
    EXPECT_EQ(tree->GetItemImage(b2), 7);
    EXPECT_TRUE(tree->IsChecked(a));
    EXPECT_TRUE(tree->IsPartial(b));
    ClickIcon(a);
    EXPECT_TRUE(requests.empty()) << "a disabled item ignores clicks";
    tree->Check(b1, false);
    EXPECT_EQ(tree->GetItemImage(b1), 0);
    EXPECT_TRUE(tree->Enable(true));
    EXPECT_EQ(tree->GetItemImage(a), 1);
    EXPECT_EQ(tree->GetItemImage(b), 2);
}

TEST_F(CheckTreeTest, SubtreeCheckAndPartialAncestors)
{
    tree->RecursiveCheck(b, true);
    EXPECT_TRUE(tree->IsChecked(b));
    EXPECT_TRUE(tree->IsChecked(b2));
    EXPECT_FALSE(tree->IsChecked(root));

    tree->PropagatePartialToRoot(root);
    EXPECT_FALSE(tree->IsPartial(root));
    tree->PropagatePartialToRoot(b1);
    EXPECT_TRUE(tree->IsPartial(b)) << "even though all of b's children are checked";
    EXPECT_TRUE(tree->IsPartial(root));
    EXPECT_TRUE(tree->IsChecked(b1));
}

// --- Double slider -------------------------------------------------------------------------

class SliderTest : public FrameFixture {};

TEST_F(SliderTest, LabelsShowDecimalValuesOfPositions)
{
    NumericLocale c("C");
    auto* slider = new VtDoubleSlider(panel, wxID_ANY, 1, 55, 0, 100, wxDefaultPosition, wxDefaultSize,
                                      wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
    ASSERT_NE(slider->GetMinLabel(), nullptr) << "one label flag creates all three labels";
    EXPECT_EQ(slider->GetMinLabel()->GetLabel(), "0.0");
    EXPECT_EQ(slider->GetValueLabel()->GetLabel(), "5.5");
    EXPECT_EQ(slider->GetMaxLabel()->GetLabel(), "10.0");
    EXPECT_DOUBLE_EQ(slider->GetDoubleValue(), 5.5);
    EXPECT_FALSE(slider->GetSlider()->HasFlag(wxSL_VALUE_LABEL));
    slider->SetRange(-20, 200);
    slider->SetValue(123);
    EXPECT_EQ(slider->GetMinLabel()->GetLabel(), "-2.0");
    EXPECT_EQ(slider->GetValueLabel()->GetLabel(), "12.3");
    EXPECT_EQ(slider->GetValue(), 123);

    auto* coarse = new VtDoubleSlider(panel, wxID_ANY, -1, 3, 0, 10, wxDefaultPosition, wxDefaultSize,
                                      wxSL_HORIZONTAL | wxSL_MIN_MAX_LABELS);
    EXPECT_EQ(coarse->GetValueLabel()->GetLabel(), "30");
    EXPECT_DOUBLE_EQ(coarse->GetDoubleValue(), 30.0);

    auto* fine = new VtDoubleSlider(panel, wxID_ANY, 2, 0, 0, 1000);
    EXPECT_EQ(fine->GetMinLabel(), nullptr);
    fine->SetValue(10);
    fine->SetRange(0, 20);
    EXPECT_EQ(fine->GetValue(), 10);
    EXPECT_EQ(fine->FromDoubleValue(1.239), 123);
    EXPECT_EQ(VtDoubleSlider().GetValue(), 0);
    EXPECT_EQ(VtDoubleSlider().GetDoubleValue(), 0.0);
}

// --- Date picker and grid choice editor ----------------------------------------------------

class PickerTest : public FrameFixture {
protected:
    static void Pick(VtDatePickerCtrl* picker, const wxDateTime& date)
    {
        wxDateEvent event(picker, date, wxEVT_DATE_CHANGED);
        picker->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(PickerTest, FutureDateSnapsBackToNowPastDateIsKept)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData date("project", "date", "date", "");
    date.SetValue(wxDateTime(1, wxDateTime::Mar, 2020));
    auto* picker = new VtDatePickerCtrl(&date, panel, 670);
    EXPECT_TRUE(picker->GetValue().IsSameDate(wxDateTime(1, wxDateTime::Mar, 2020)));

    const wxDateTime before = wxDateTime::Now();
    Pick(picker, wxDateTime::Today() + wxDateSpan::Day());
    const wxDateTime stored = date.GetDateValue();
    EXPECT_FALSE(stored.IsLaterThan(wxDateTime::Now()));
    EXPECT_FALSE(stored.IsEarlierThan(before - wxTimeSpan::Seconds(1)));
    EXPECT_TRUE(picker->GetValue().IsSameDate(wxDateTime::Today()));
    EXPECT_FALSE(date.HasChanged()) << "the changed flag is not touched";

    Pick(picker, wxDateTime(15, wxDateTime::Jun, 2019));
    EXPECT_EQ(date.GetDateValue(), wxDateTime(15, wxDateTime::Jun, 2019));
    Pump();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 670);
}

TEST_F(PickerTest, GridEditorOffersKindSButFindsEveryId)
{
    UseTranslations({{"Backwash", "R\xC3\xBC" "cksp\xC3\xBC" "lung"}});
    std::vector<SelectionChoice> choices{{"BW", "Backwash", "S"}, {"HID", "Hidden", "H"}, {"RI", "Rinse", "S"},
                                         {"RI2", "Rinse", "S"}};
    auto* editor = new VtGridCellChoiceEditor(choices, true);
    // The grid clones editors before creating their controls.
    wxGridCellEditor* clone = editor->Clone();
    EXPECT_EQ(static_cast<VtGridCellChoiceEditor*>(clone)->GetChoices().size(), 4u);
    clone->DecRef();
    editor->Create(panel, wxID_ANY, new wxEvtHandler); // the editor pops and deletes it
    auto* combo = wxDynamicCast(editor->GetControl(), wxComboBox);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), wxString::FromUTF8("R\xC3\xBC" "cksp\xC3\xBC" "lung"));
    combo->SetValue("Hidden");
    EXPECT_EQ(editor->GetSelectedId(), "HID");
    combo->SetValue("Rinse");
    EXPECT_EQ(editor->GetSelectedId(), "RI") << "the first of two equal texts";
    combo->SetValue("Backwash");
    EXPECT_EQ(editor->GetSelectedId(), "") << "the untranslated text is not what the list shows";

    editor->DecRef();
}

// --- Regeneration-sequence grid ------------------------------------------------------------

class RegSeqGridTest : public FrameFixture {};

TEST_F(RegSeqGridTest, NewGridHasTheTenColumnsOfTheTableAndNoRows)
{
    auto* grid = new VTRegSeqGrid({}, {}, {}, "us", panel, 6001);
    EXPECT_EQ(grid->GetNumberCols(), 10);
    EXPECT_EQ(grid->GetNumberRows(), 0);
    const auto& table = regseq::GetColumnTable();
    std::vector<int> ids;
    for (const auto& c : table)
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(grid->GetColLabelValue(4), "Flow rate\n[BV/h]");
    EXPECT_EQ(grid->GetColLabelValue(3), "Flow rate\n[gpm]");
    EXPECT_EQ(grid->GetColLabelValue(0), "Type");
}

TEST(RegSeqRowTest, CopyLeavesIndependentPointLists)
{
    RegSeqRow source;
    source.curve.points = {{1.0, 2.0}, {3.0, 4.0}};
    source.medium = "NaCl";
    source.velocity = 5.0;
    RegSeqRow target;
    target.curve.points = {{9.0, 9.0}};
    target = source;
    EXPECT_EQ(target.curve.points, source.curve.points);
    EXPECT_EQ(target.medium, "NaCl");
    source.curve.points[0].first = 7.0;
    EXPECT_EQ(target.curve.points[0].first, 1.0);
}

// --- Column headings of a table with a native header ---------------------------------------

class NativeHeaderHeadingsTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        grid = new wxGrid(panel, wxID_ANY, wxPoint(0, 0), wxSize(180, 160));
        grid->CreateGrid(2, 6);
        grid->UseNativeColHeader(true);
        frame->SetSize(400, 300);
        frame->Show();
        Pump();
    }
    wxGrid* grid = nullptr;
};

// The header is hidden while the columns are sized (its redraws of a column right of its edge
// would be refused by the toolkit); afterwards it stands shown, as high as the heading row made
// higher meanwhile, and every column is as wide as its heading.
TEST_F(NativeHeaderHeadingsTest, HeaderIsShownAtTheNewHeightAfterTheColumnsAreFitted)
{
    wxWindow* header = grid->GetGridColLabelWindow();
    ASSERT_TRUE(header->IsShown());
    const int before = grid->GetColLabelSize();
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        grid->SetColLabelValue(col, "Regenerant volume\nof the step\n[m3]");
    gui_utils::FitColumnHeadings(grid);
    Pump();

    EXPECT_TRUE(header->IsShown());
    EXPECT_GT(grid->GetColLabelSize(), before);
    EXPECT_EQ(header->GetSize().y, grid->GetColLabelSize());
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        EXPECT_GT(grid->GetColSize(col), grid->GetTextExtent("Regenerant volume").x) << "column " << col;
}

TEST_F(NativeHeaderHeadingsTest, NestedGuardsLeaveTheHeaderToTheOutermost)
{
    wxWindow* header = grid->GetGridColLabelWindow();
    {
        gui_utils::ColumnSizingGuard outer(grid);
        EXPECT_FALSE(header->IsShown());
        {
            gui_utils::ColumnSizingGuard inner(grid);
            grid->SetColSize(5, 120);
        }
        EXPECT_FALSE(header->IsShown()) << "the inner guard showed the header while the outer still sizes";
    }
    EXPECT_TRUE(header->IsShown());
    // A table drawing its own headings has nothing to hide.
    auto* plain = new wxGrid(panel, wxID_ANY, wxPoint(0, 170), wxSize(180, 100));
    plain->CreateGrid(1, 2);
    {
        gui_utils::ColumnSizingGuard sizing(plain);
        EXPECT_TRUE(plain->GetGridColLabelWindow()->IsShown());
    }
    EXPECT_TRUE(plain->GetGridColLabelWindow()->IsShown());
}

// --- Wrapped labels ----------------------------------------------------------------------------

// A label wrapped through the kept lines ends with exactly what the toolkit's own wrapping gives
// it in its font: a label in the theme's font, one set bold, one taking a larger font from its
// parent, each wrapped twice (the second time from what was kept), in an order where a text
// kept for one font would be handed to a label of another.
using WrappedLabels = FrameFixture;

TEST_F(WrappedLabels, GetTheToolkitsLinesInTheirOwnFont)
{
    const wxString text = "Regenerant concentration of the second dilution at the inlet of the vessel";
    struct Case {
        const char* name;
        std::function<wxStaticText*(wxWindow*)> make;
    };
    auto* larger = new wxPanel(panel);
    larger->SetFont(panel->GetFont().Scaled(1.6f));
    const std::vector<Case> cases = {
        {"theme font", [&](wxWindow* parent) { return new wxStaticText(parent, wxID_ANY, text); }},
        {"bold", [&](wxWindow* parent) {
             auto* label = new wxStaticText(parent, wxID_ANY, text);
             label->SetFont(label->GetFont().Bold());
             return label;
         }},
        {"inherited larger font", [&](wxWindow*) { return new wxStaticText(larger, wxID_ANY, text); }},
        {"theme font again", [&](wxWindow* parent) { return new wxStaticText(parent, wxID_ANY, text); }},
    };
    for (const Case& c : cases) {
        wxStaticText* plain = c.make(panel);
        plain->Wrap(160);
        for (int time = 0; time < 2; ++time) {
            wxStaticText* label = c.make(panel);
            gui_utils::WrapLabel(label, 160);
            EXPECT_EQ(label->GetLabel(), plain->GetLabel()) << c.name << ", wrapping " << time + 1;
        }
    }
}

// Around the width where a text just fits, the label keeps or breaks its lines exactly as the
// toolkit's wrapping does: each text is wrapped at every width a few pixels either side of its
// own width, in the theme's font, bold and in a larger font taken from its parent, one line or
// several, with spaces at a line's end, empty, and with a mnemonic whose '&' is measured but not
// shown.
TEST_F(WrappedLabels, KeepOrBreakLinesAsTheToolkitAtTheWidthOfTheirText)
{
    const std::vector<wxString> texts = {
        "Feed",
        "Regenerant concentration",
        "Bed depth  ",
        "Service flow\nRinse volume of the second step",
        "First line that is the widest of all\nshort",
        "",
        "&Regenerate the vessel now",
        "Flow && pressure",
    };
    auto* larger = new wxPanel(panel);
    larger->SetFont(panel->GetFont().Scaled(1.3f));
    enum class Font { Theme, Bold, Larger };
    for (Font font : {Font::Theme, Font::Bold, Font::Larger}) {
        const auto make = [&](const wxString& text) {
            auto* label = new wxStaticText(font == Font::Larger ? larger : panel, wxID_ANY, text);
            if (font == Font::Bold)
                label->SetFont(label->GetFont().Bold());
            return label;
        };
        for (const wxString& text : texts) {
            wxStaticText* probe = make(text);
            const int own = probe->GetBestSize().x;
            for (int width = std::max(own - 12, 1); width <= own + 12; ++width) {
                wxStaticText* plain = make(text);
                wxStaticText* label = make(text);
                plain->Wrap(width);
                gui_utils::WrapLabel(label, width);
                EXPECT_EQ(label->GetLabel(), plain->GetLabel())
                    << "\"" << text << "\" in font " << static_cast<int>(font) << " at " << width << " (own width "
                    << own << ")";
                plain->Destroy();
                label->Destroy();
            }
            probe->Destroy();
        }
    }
}

// Breaking a label measures its text on a context kept for its window: the lines stay the
// toolkit's at every width from one pixel to wider than the text, in the theme's font, bold and
// larger, for words wider than the width, texts of several lines, spaces at a line's end or in a
// row, and mnemonics; in a second window, in a window not yet shown (measured off the screen),
// and again in the first once the second is gone. Each
// place takes its own widths, so that no lines kept from an earlier place answer for it.
TEST_F(WrappedLabels, BreakAtEveryWidthAsTheToolkitDoes)
{
    const std::vector<wxString> texts = {
        "Concentration of the regenerant as supplied",
        "Demineralisationsanlagenbetriebsparameter und Regenerierung",
        "Rinse  water   volume of the   last step",
        "Trailing spaces after the text   ",
        "  Leading spaces",
        "First line of several\nthe second line is longer than the first\n\nafter an empty one",
        "&Regenerate the vessel && rinse it afterwards",
        "x",
    };
    auto* larger = new wxPanel(panel);
    larger->SetFont(panel->GetFont().Scaled(1.5f));
    enum class Font { Theme, Bold, Larger };
    struct Place {
        const char* name;
        bool ownWindow;
        bool shown;
    };
    const std::vector<Place> places = {
        {"the test window", false, true},
        {"a second window", true, true},
        {"a window not yet shown", true, false},
        {"the test window again", false, true},
    };
    for (std::size_t at = 0; at < places.size(); ++at) {
        const Place& place = places[at];
        wxFrame* other = nullptr;
        wxPanel* plainParent = panel;
        wxPanel* largerParent = larger;
        if (place.ownWindow) {
            other = new wxFrame(nullptr, wxID_ANY, "second", wxDefaultPosition, wxSize(700, 500));
            plainParent = new wxPanel(other);
            largerParent = new wxPanel(plainParent);
            largerParent->SetFont(plainParent->GetFont().Scaled(1.25f));
            if (place.shown) {
                other->Show();
                Pump();
            }
        }
        for (Font font : {Font::Theme, Font::Bold, Font::Larger}) {
            const auto make = [&](const wxString& text) {
                auto* label = new wxStaticText(font == Font::Larger ? largerParent : plainParent, wxID_ANY, text);
                if (font == Font::Bold)
                    label->SetFont(label->GetFont().Bold());
                return label;
            };
            for (const wxString& text : texts) {
                for (int width = 1 + static_cast<int>(at); width <= 520; width += static_cast<int>(places.size())) {
                    wxStaticText* plain = make(text);
                    wxStaticText* label = make(text);
                    plain->Wrap(width);
                    gui_utils::WrapLabel(label, width);
                    EXPECT_EQ(label->GetLabel(), plain->GetLabel())
                        << "\"" << text << "\" in font " << static_cast<int>(font) << " at " << width << " in "
                        << place.name;
                    plain->Destroy();
                    label->Destroy();
                }
            }
        }
        if (other) {
            other->Destroy();
            Pump();
        }
    }
}
