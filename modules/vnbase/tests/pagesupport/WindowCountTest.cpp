// The page benchmarks make a plain page of as many windows of each kind as a module's page holds:
// each window must be counted once, in its kind, and a control's own inner windows (a grid's cell
// and label windows, a drop-down, a date picker's calendar) not as windows of the page.
#include <pagesupport/PageScenario.h>
#include <pagesupport/WindowCount.h>

#include <vngui/controls/VtStaticText.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/bmpcbox.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <gtest/gtest.h>

namespace {

wxArrayString Entries(int n)
{
    wxArrayString entries;
    for (int i = 0; i < n; ++i)
        entries.Add(wxString::Format("Entry %d", i));
    return entries;
}

TEST(WindowCount, CountsEachWindowOnceInItsKind)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Counted", wxPoint(0, 0), wxSize(800, 600));
    auto* page = new wxPanel(frame);
    new wxStaticText(page, wxID_ANY, "Label");
    new VtStaticText(page, wxID_ANY, "Flow");
    new VtUnitLabel(page, "m3/h", false, false);
    new wxTextCtrl(page, wxID_ANY, "12.5");
    new wxSpinCtrl(page, wxID_ANY);
    new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, Entries(3));
    new wxComboBox(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, Entries(1));
    new wxBitmapComboBox(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, Entries(2), 0);
    new wxOwnerDrawnComboBox(page, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, Entries(4));
    new wxButton(page, wxID_ANY, "Calculate");
    new wxBitmapButton(page, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION));
    new wxToggleButton(page, wxID_ANY, "Details");
    new wxCheckBox(page, wxID_ANY, "Option");
    new wxRadioButton(page, wxID_ANY, "One");
    new wxRadioBox(page, wxID_ANY, "Unit", wxDefaultPosition, wxDefaultSize, Entries(2));
    auto* book = new wxNotebook(page, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
    auto* tab = new wxPanel(book);
    new wxStaticText(tab, wxID_ANY, "On the tab");
    book->AddPage(tab, "First");
    book->AddPage(new wxPanel(book), "Second");
    auto* grid = new wxGrid(page, wxID_ANY);
    grid->CreateGrid(3, 4);
    auto* list = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    list->AppendColumn("Name");
    auto* box = new wxStaticBox(page, wxID_ANY, "Box", wxDefaultPosition, wxSize(150, 80));
    new wxStaticText(box, wxID_ANY, "In the box", wxPoint(10, 30));
    new wxDatePickerCtrl(page, wxID_ANY);
    new wxScrolledWindow(page);
    // Laid out side by side, so that no control is given a size below its least one.
    auto* sizer = new wxFlexGridSizer(6, 4, 4);
    for (wxWindow* child : page->GetChildren())
        sizer->Add(child);
    page->SetSizer(sizer);
    frame->Show();
    page->Layout();
    pagetest::Idle();

    const pagetest::ControlCount count = pagetest::CountControls(page);
    EXPECT_EQ(count.labels, 5);
    EXPECT_EQ(count.texts, 1);
    EXPECT_EQ(count.choices, 4);
    EXPECT_EQ(count.choiceItems, 10);
    EXPECT_EQ(count.AverageItems(), 3);
    EXPECT_EQ(count.buttons, 3);
    EXPECT_EQ(count.checks, 3);
    EXPECT_EQ(count.notebooks, 1);
    EXPECT_EQ(count.tabs, 2);
    EXPECT_EQ(count.grids, 2);
    EXPECT_EQ(count.tables, 1);
    EXPECT_EQ(count.AverageGridRows(), 3);
    EXPECT_EQ(count.AverageGridColumns(), 4);
    EXPECT_EQ(count.panels, 4); // the page, its two tabs and the scrolled window
    EXPECT_EQ(count.other, 3) << count.OtherSummary();
    EXPECT_EQ(count.otherClasses.count("wxStaticBox"), 1u) << count.OtherSummary();
    EXPECT_EQ(count.Total(), 26);
    frame->Destroy();
    pagetest::Idle();
}

} // namespace
