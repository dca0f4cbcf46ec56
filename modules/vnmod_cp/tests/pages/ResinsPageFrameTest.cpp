// The frame the condensate polisher's resins and regenerants page scrolls its boxes in.
#include "CpPagesFixture.h"

#include <guitest/DrawnUnderline.h>
#include <pagesupport/Inventory.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

// The page's boxes scroll in a sunken window of their own (both scroll bars, a pixel at a time)
// that fills the page above the messages; inside it one panel, 3 pixels from its edges, holds
// every box and control, and the window scrolls over all of it.
TEST_F(CpPages, ResinsPageScrollsInASunkenWindowOfItsOwn)
{
    StartPlant("Polisher resins frame");
    ASSERT_FALSE(HasFatalFailure());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    wxWindow* sio2 = wxWindow::FindWindowByName("use.sio2", resins);
    ASSERT_NE(sio2, nullptr);
    // Every control of the page stands on that panel; only the messages stand below the window.
    pagetest::ExpectResinsPageFrame(resins, sio2->GetParent(), 60);
}

// A field that takes the focus (by Tab or by a message that leads to it) below the frame's view
// is scrolled into it, as it was while the page scrolled its boxes itself.
TEST_F(CpPages, ResinsPageFrameBringsTheFocusedFieldIntoView)
{
    StartPlant("Polisher resins frame focus");
    ASSERT_FALSE(HasFatalFailure());
    pagetest::Idle();
    wxWindow* low = Field("Backwash water temperature");
    ASSERT_NE(low, nullptr);
    auto* frame = dynamic_cast<wxScrolledWindow*>(ScrolledAbove(low));
    ASSERT_NE(frame, nullptr);
    const wxRect view(frame->GetScreenPosition(), frame->GetClientSize());
    ASSERT_FALSE(view.Contains(low->GetScreenRect())) << "the field must start out of view";
    low->SetFocus();
    pagetest::Idle();
    EXPECT_TRUE(view.Contains(low->GetScreenRect()));
}

// At the smallest window the page is made for, the resins and the end point do not fit side by
// side: the end point's box goes below the resins, to the start of a line of its own, as wide as
// it needs and wholly within the frame's width, not beyond the frame's right edge where only
// sideways scrolling would show it, nor over the resins.
TEST_F(CpPages, TheEndPointStandsBelowTheResinsWithinTheFramesWidthAtTheSmallestWindow)
{
    StartPlant("Polisher end point in view");
    ASSERT_FALSE(HasFatalFailure());
    Window()->SetSize(1280, 800);
    Window()->Layout();
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    wxWindow* sio2 = wxWindow::FindWindowByName("use.sio2", resins);
    ASSERT_NE(sio2, nullptr);
    // The page is measured at the size the window gives it, not at an earlier one.
    ASSERT_TRUE(pagetest::LayOutTheBooksOf(sio2));
    auto* frame = dynamic_cast<wxScrolledWindow*>(sio2->GetParent()->GetParent());
    ASSERT_NE(frame, nullptr);
    const auto boxTitled = [&](const wxString& title) -> wxStaticBox* {
        for (wxStaticBox* box : pagetest::FindAll<wxStaticBox>(sio2->GetParent()))
            if (box->GetLabel() == title)
                return box;
        return nullptr;
    };
    wxStaticBox* selection = boxTitled("Resin selection");
    wxStaticBox* end = boxTitled("End point");
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(end, nullptr);
    // The end point's place in the top row.
    wxSizerItem* place = nullptr;
    for (wxSizerItem* item : sio2->GetParent()->GetSizer()->GetChildren())
        if (auto* row = dynamic_cast<wxWrapSizer*>(item->GetSizer()))
            for (wxSizerItem* inRow : row->GetChildren())
                if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(inRow->GetSizer()); boxed && boxed->GetStaticBox() == end)
                    place = inRow;
    ASSERT_NE(place, nullptr);

    const wxRect view(frame->GetScreenPosition(), frame->GetClientSize());
    const wxRect above = selection->GetScreenRect();
    const wxRect box = end->GetScreenRect();
    ASSERT_GT(above.GetRight() + 6 + place->GetMinSize().x, view.GetRight())
        << "the window must be too narrow for both boxes side by side";
    // Below the resins, each box 3 pixels from the other, at the line's start.
    EXPECT_EQ(box.GetTop(), above.GetBottom() + 1 + 3 + 3);
    EXPECT_EQ(box.GetLeft(), above.GetLeft());
    EXPECT_FALSE(box.Intersects(above));
    // As wide as it needs, within the frame.
    EXPECT_EQ(box.GetWidth(), place->GetMinSize().x);
    EXPECT_GE(box.GetLeft(), view.GetLeft());
    EXPECT_LE(box.GetRight(), view.GetRight());
}

// The polisher's top row, the resins beside the end point, stands on the page's edge with no
// border of its own: only its two boxes keep theirs.
TEST_F(CpPages, TheTopRowHasNoBorderOfItsOwn)
{
    StartPlant("Polisher top row");
    ASSERT_FALSE(HasFatalFailure());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    wxWindow* sio2 = wxWindow::FindWindowByName("use.sio2", resins);
    ASSERT_NE(sio2, nullptr);
    // The row is the page's one wrapping sizer.
    std::function<wxSizerItem*(wxSizer*)> rowOf = [&](wxSizer* sizer) -> wxSizerItem* {
        for (wxSizerItem* item : sizer->GetChildren())
            if (wxSizer* inner = item->GetSizer()) {
                if (dynamic_cast<wxWrapSizer*>(inner))
                    return item;
                if (wxSizerItem* found = rowOf(inner))
                    return found;
            }
        return nullptr;
    };
    ASSERT_NE(sio2->GetParent()->GetSizer(), nullptr);
    wxSizerItem* row = rowOf(sio2->GetParent()->GetSizer());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetBorder(), 0);
    EXPECT_EQ(row->GetFlag() & wxALL, 0);
}

// In a window wide enough for both, the end point's box takes what width the top row leaves
// beside the resins; every box stands 3 pixels from its neighbours, the row on the page's edge;
// the end point is a row-wise box with its grid centred in it, the regeneration parameters a
// column-wise one.
TEST_F(CpPages, ResinsPageBoxesKeepTheirBordersAndTheEndPointTakesTheRowsSpareWidth)
{
    StartPlant("Polisher boxes");
    ASSERT_FALSE(HasFatalFailure());
    Window()->SetSize(2600, 1200);
    SettleWindowSize();
    pagetest::ExpectResinsPageBoxesLaidOut(Inner(CurrentPage()), true);
}

// The cells inside the polisher's grids: the resins' grid bag and the regeneration grid without
// gaps, the end point's empty cells 5 x 5, its resistivity button without a border above, every
// regenerant choice 3 pixels from its neighbours.
TEST_F(CpPages, ResinsPageGridCellsStandAsThePolishersPageHasThem)
{
    StartPlant("Polisher grid cells");
    ASSERT_FALSE(HasFatalFailure());
    pagetest::ExpectResinsPageGridCells(Inner(CurrentPage()), pagetest::ResinsPageKind::Polisher);
}

// The page's five choices, the three resins' and the two regenerants', are inputs coloured as
// its entry fields are.
TEST_F(CpPages, ResinsPageChoicesAreColouredAsInputs)
{
    StartPlant("Polisher choices coloured");
    ASSERT_FALSE(HasFatalFailure());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    std::vector<int> ids;
    for (wxChoice* choice : pagetest::FindAll<wxChoice>(resins))
    {
        ids.push_back(choice->GetId());
        EXPECT_EQ(choice->GetBackgroundColour(), wxColour(255, 248, 208))
            << choice->GetName() << " " << choice->GetBackgroundColour().GetAsString();
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{10051, 10052, 10053, 10054, 10055}));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The page reads the three status pictures its end points show (ok, attention, error) and no
// other, and the product-information buttons beside the three resins carry no tip.
TEST_F(CpPages, ResinsPageReadsItsThreeStatusPicturesAndItsProductButtonsCarryNoTip)
{
    pagetest::PictureRecorder asked;
    StartPlant("Polisher status pictures");
    ASSERT_FALSE(HasFatalFailure());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    const std::vector<std::string>& names = asked.All();
    for (const char* status : {"/icons/i16/status-ok.xpm", "/icons/i16/status-attention.xpm",
                               "/icons/i16/status-error.xpm"})
        EXPECT_NE(std::find(names.begin(), names.end(), status), names.end()) << status;
    EXPECT_TRUE(std::find(names.begin(), names.end(), "/icons/i16/status-warning.xpm") == names.end());
    for (const char* name : {"product.info.lead", "product.info.1", "product.info.2"})
    {
        auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowByName(name, resins));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->GetToolTipText().utf8_string(), "") << name;
    }
}

// Of the page's switches in its regeneration boxes, "Neutralization:" and "with DEMI water" have
// their label before the box; the others after it.
TEST_F(CpPages, ResinsPageNeutralizationAndDemiWaterSwitchesAreLabelledBefore)
{
    StartPlant("Polisher switch styles");
    ASSERT_FALSE(HasFatalFailure());
    struct Row
    {
        int id;
        bool labelFirst;
    };
    for (const Row& row : {Row{10070, false}, Row{10071, false}, Row{10072, true}, Row{10073, false},
                           Row{10074, true}})
    {
        SCOPED_TRACE(row.id);
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), row.id));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((box->GetWindowStyleFlag() & wxALIGN_RIGHT) != 0, row.labelFirst);
    }
}

// The row labels of the page's grids stand at the right of their cells, centred in the row's
// height; the texts of "Safety factor:", "Max. leakage [%]:", the ratio, "Silica:" and
// "Regenerant:" are set to the right as well (a label broken onto two lines keeps both there),
// the others' to the left.
TEST_F(CpPages, ResinsPageRowLabelsStandAtTheRightOfTheirCells)
{
    StartPlant("Polisher row labels");
    ASSERT_FALSE(HasFatalFailure());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    auto find = [&](const wxString& text) -> wxStaticText* {
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(resins))
        {
            wxString shown = label->GetLabel();
            shown.Replace("\n", " ");
            if (shown == text)
                return label;
        }
        return nullptr;
    };
    struct Row
    {
        const char* text;
        bool rightText;
        bool inGrid; // a label of its own in a grid's first column (not in a cell box)
    };
    for (const Row& row : {Row{"Resin:", false, false}, Row{"Safety factor:", true, false},
                           Row{"Max. leakage [%]:", true, false}, Row{"Ratio SAC : SBA = 1 :", true, false},
                           Row{"Conductivity:", false, true}, Row{"Resistivity:", false, true},
                           Row{"Silica:", true, true}, Row{"Regenerant:", true, true},
                           Row{"Specific consumption:", false, true}, Row{"Concentration as applied:", false, true},
                           Row{"Backwash water temperature:", false, true}})
    {
        SCOPED_TRACE(row.text);
        wxStaticText* label = find(row.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((label->GetWindowStyleFlag() & wxALIGN_RIGHT) != 0, row.rightText);
        wxSizer* holder = label->GetContainingSizer();
        ASSERT_NE(holder, nullptr);
        if (!row.inGrid)
            continue;
        wxSizerItem* item = holder->GetItem(label);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetFlag() & wxALIGN_RIGHT, 0);
        EXPECT_NE(item->GetFlag() & wxALIGN_CENTER_VERTICAL, 0);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The factory makes the water analysis, resins, filter and sequence pages with the window styles
// of the module's page table (among them the resizable border); without them a page has the
// default style. (The start size is only a start: the project window lays the page out anew.)
TEST_F(CpPages, PagesStartAtTheSizeAndStyleOfThePageTable)
{
    StartPlant("Polisher page sizes");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char* page;
        bool inner;
        long style;
    };
    const Case cases[] = {
        {"Water analysis", false, 0x20081840},
        {"Resins and regenerants", true, 0x80040},
        {"Filter dimensioning", true, 0x80020},
        {"Regeneration sequence", false, 0x640},
    };
    for (const Case& c : cases)
    {
        VtPanel* tab = ChoosePage(c.page);
        ASSERT_NE(tab, nullptr) << c.page;
        wxWindow* page = c.inner ? static_cast<wxWindow*>(Inner(tab)) : tab;
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_EQ(page->GetWindowStyleFlag() & c.style, c.style) << c.page;
    }
}

// The rinse water's heading of the regeneration table is drawn underlined, not only given an
// underlined font, in either language; the row labels beside it stay plain.
TEST_F(CpPages, ResinsPageDrawsItsRinseWaterHeadingUnderlined)
{
    StartPlant("Polisher rinse heading");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* language : {"de", "en"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        auto* rinse = dynamic_cast<wxStaticText*>(
            pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Rinse water consumption")));
        ASSERT_NE(rinse, nullptr);
        EXPECT_TRUE(rinse->GetFont().GetUnderlined());
        auto* slow = dynamic_cast<wxStaticText*>(
            pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Slow rinse") + ":"));
        ASSERT_NE(slow, nullptr);
        EXPECT_FALSE(slow->GetFont().GetUnderlined());
#ifdef __WXGTK3__
        EXPECT_TRUE(guitest::DrawnUnderlined(rinse));
        EXPECT_FALSE(guitest::DrawnUnderlined(slow));
#endif
    }
}
