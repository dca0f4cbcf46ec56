// The grids of the check's plant and filter pages: cells on their borders, processes and single
// fields in the grid, the sunken frames, and every input naming its row; the row labels of the
// resins page's regeneration grid.
#include "VECPagesFixture.h"

namespace
{

// The plant grid of the check: every cell stands on a top border of 3 with none below, the
// empty cells are 5 x 5 spacers bordered like them, the gap between the cation and the anion
// step has no border, and the row's end keeps 3 to its left; the "Manual input" box sits on
// the same top border.
TEST_F(VecPages, PlantGridCellsStandOnATopBorderWithNoneBelow)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();

    wxStaticText* step = nullptr;
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        if (text->GetLabel() == "Step")
            step = text;
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    const int cols = grid->GetCols();
    ASSERT_TRUE(cols == 6 || cols == 8) << cols;

    struct Case
    {
        const char* what;
        int index;  // in the header row
        bool spacer;
        int sides;  // the border sides the cell has; the others it must not have
    };
    const int sides = wxLEFT | wxRIGHT | wxTOP;
    const Case cases[] = {
        {"row label", 0, false, sides},
        {"empty unit cell", 1, true, sides},
        {"cation step header", 2, false, sides},
        {"gap before the anion step", 3, true, 0},
        {"anion step header", 4, false, sides},
        {"end of the row", cols - 1, true, wxLEFT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxSizerItem* item = grid->GetItem(static_cast<size_t>(c.index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsSpacer(), c.spacer);
        if (c.spacer)
        {
            EXPECT_EQ(item->GetSpacer(), wxSize(5, 5));
        }
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides);
        if (c.sides)
        {
            EXPECT_EQ(item->GetBorder(), 3);
        }
    }

    wxWindow* manual = CurrentPage()->FindWindow(10514);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(manual->GetContainingSizer(), nullptr);
    wxSizerItem* box = manual->GetContainingSizer()->GetItem(manual);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFlag() & wxALL, sides);
    EXPECT_EQ(box->GetBorder(), 3);

    // Row by row: the label's borders, and those of the first field in the row's cation (or,
    // for the anion's own rows, anion) cell. The fields of a step cell stand on a border to
    // their left and above; the resin volumes and bed depths keep one below as well, the
    // organic load, fouling index and gross capacity one all round; the organic load's, fouling
    // index's, bed depth's and capacity's labels have a border all round, the volume label's
    // second line one below.
    struct Row
    {
        const char* label;
        int labelSides;
        int fieldSides; // 0: the row has no field
    };
    const int field = wxLEFT | wxTOP;
    const Row rows[] = {
        {"Component", sides, field},
        {"Ionic load", sides, field},
        {"(without cover layer resin)", wxLEFT | wxRIGHT | wxBOTTOM, 0},
        {"Specific organic load", wxALL, wxALL},
        {"Fouling index", wxALL, wxALL},
        {"Gross capacity", wxALL, wxALL},
        {"Cycle time", sides, sides},
    };
    auto firstField = [](wxSizerItem* item, auto& self) -> wxSizerItem* {
        if (!item)
            return nullptr;
        if (item->GetWindow())
            return item;
        if (wxSizer* inner = item->GetSizer())
            for (wxSizerItem* child : inner->GetChildren())
                if (wxSizerItem* found = self(child, self))
                    return found;
        return nullptr;
    };
    const std::size_t count = grid->GetChildren().GetCount();
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.label);
        std::size_t at = count;
        for (std::size_t i = 0; i < count; i += static_cast<std::size_t>(cols))
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
            {
                wxString label = text->GetLabel(); // long labels are broken into lines
                label.Replace("\n", " ");
                if (label.Contains(r.label))
                    at = i;
            }
        ASSERT_LT(at, count);
        EXPECT_EQ(grid->GetItem(at)->GetFlag() & wxALL, r.labelSides);
        EXPECT_EQ(grid->GetItem(at)->GetBorder(), 3);
        if (!r.fieldSides)
            continue;
        wxSizerItem* found = nullptr;
        for (std::size_t c : {std::size_t{2}, std::size_t{4}})
            if (!found)
                found = firstField(grid->GetItem(at + c), firstField);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetFlag() & wxALL, r.fieldSides);
        EXPECT_EQ(found->GetBorder(), 3);
    }
    // The resin volumes keep a border below (the label's wrapped text is a label of its own).
    for (VtTextCtrl* volume : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (volume->GetName() == "compcomp/vol.total" && volume->GetContainingSizer())
        {
            wxSizerItem* item = volume->GetContainingSizer()->GetItem(volume);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag() & wxALL, field | wxBOTTOM);
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cation and anion process descriptions fill their cells within a box, standing on a border
// to their left and above; the polisher's fills its cell directly. The single fields of the
// silica rows, the fouling index, the gross flow and the cation and anion cycles and capacities
// stand in the grid itself with the row labels' flags, to the right of their columns; the
// organic load stands after a small spacer in a box without border (at the column's right where
// the anion step has no weak-base resin, in the column's place where it has one). The polisher's
// fields stand in the grid itself, centred in their column.
TEST_F(VecPages, PlantGridProcessesFillTheirCellsAndSingleFieldsStandRightInTheGrid)
{
    enum Line
    {
        Any,
        NoWeakBase,
        WeakBase
    };
    struct Cell
    {
        const char* label;  // the row label begins with it
        int column;         // 0 cation, 1 anion, 2 polisher
        bool box;           // a box holding the field, else the field itself
        int flags;          // of the grid's item
        int border;         // of the grid's item
        int fieldFlags;     // of the field inside the box
        int fieldProportion;
        bool spacerFirst;   // the box starts with a 5 x 5 spacer
        Line line = Any;
    };
    const int polisherField = wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP;
    const int right = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP;
    const int rightAll = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL;
    const int processBox = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
    const int processField = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;
    const Cell cells[] = {
        {"Process", 0, true, processBox, 3, processField, 1, false},
        {"Process", 1, true, processBox, 3, processField, 1, false},
        {"Process", 2, false, wxEXPAND | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 3, 0, 0, false},
        {"Specific silica load", 1, false, right, 3, 0, 0, false},
        {"g NaOH / g SiO2", 1, false, right, 3, 0, 0, false},
        {"Specific organic load", 1, true, wxALIGN_RIGHT, 0, wxALL, 0, true, NoWeakBase},
        {"Specific organic load", 1, true, 0, 0, wxALL, 0, true, WeakBase},
        {"Fouling index", 1, false, rightAll, 3, 0, 0, false},
        {"Gross flow rate", 1, false, right, 3, 0, 0, false},
        {"Cycle time", 0, false, right, 3, 0, 0, false},
        {"Cycle time", 1, false, right, 3, 0, 0, false},
        {"Gross capacity", 0, false, rightAll, 3, 0, 0, false},
        {"Gross capacity", 1, false, rightAll, 3, 0, 0, false},
        {"Component", 2, false, polisherField, 3, 0, 0, false},
        {"Active resin volume", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
        {"Operating capacity", 2, false, polisherField, 3, 0, 0, false},
        {"Filter diameter", 2, false, polisherField, 3, 0, 0, false},
        {"Max. bed depth", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
        {"Cycle time", 2, false, polisherField, 3, 0, 0, false},
        {"Gross capacity", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
    };
    auto expectCells = [&](bool polisher, bool weakBase = false) {
        wxWindow* page = CurrentPage();
        wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
        ASSERT_NE(stepLabel, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        const auto cols = static_cast<std::size_t>(grid->GetCols());
        ASSERT_EQ(cols, polisher ? 8u : 6u);
        const std::size_t count = grid->GetChildren().GetCount();
        for (const Cell& c : cells)
        {
            if ((c.column == 2 && !polisher) || (c.line == NoWeakBase && weakBase) || (c.line == WeakBase && !weakBase))
                continue;
            SCOPED_TRACE(std::string(c.label) + " column " + std::to_string(c.column));
            std::size_t at = count;
            for (std::size_t i = 0; i < count && at == count; i += cols)
                if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
                {
                    wxString label = text->GetLabel();
                    label.Replace("\n", " ");
                    if (label.StartsWith(c.label))
                        at = i;
                }
            ASSERT_LT(at, count);
            wxSizerItem* item = grid->GetItem(at + 2 + 2 * static_cast<std::size_t>(c.column));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag(), c.flags);
            EXPECT_EQ(item->GetBorder(), c.border);
            EXPECT_EQ(item->GetProportion(), 0);
            if (!c.box)
            {
                EXPECT_NE(dynamic_cast<wxTextCtrl*>(item->GetWindow()), nullptr);
                continue;
            }
            ASSERT_NE(item->GetSizer(), nullptr);
            ASSERT_EQ(item->GetSizer()->GetItemCount(), c.spacerFirst ? 2u : 1u);
            if (c.spacerFirst)
            {
                wxSizerItem* spacer = item->GetSizer()->GetItem(std::size_t{0});
                ASSERT_TRUE(spacer->IsSpacer());
                EXPECT_EQ(spacer->GetSpacer(), wxSize(5, 5));
                EXPECT_EQ(spacer->GetFlag(), wxALIGN_CENTER);
                EXPECT_EQ(spacer->GetBorder(), 3);
            }
            wxSizerItem* field = item->GetSizer()->GetItem(std::size_t{c.spacerFirst ? 1u : 0u});
            EXPECT_NE(dynamic_cast<wxTextCtrl*>(field->GetWindow()), nullptr);
            EXPECT_EQ(field->GetFlag(), c.fieldFlags);
            EXPECT_EQ(field->GetBorder(), 3);
            EXPECT_EQ(field->GetProportion(), c.fieldProportion);
        }
    };
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("sample line");
        expectCells(false);
    }
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Check with polisher"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("line with polisher");
        expectCells(true);
    }
    EXPECT_TRUE(Screenshot("plant-parameter-polisher"));
    ASSERT_NE(NewArrangedLine("Full line with polisher",
                              [](wxWindow* page) {
                                  for (int id : {10312, 10332, 10340})
                                      pagetest::SetChecked(pagetest::FindById(page, id), true);
                              },
                              {"2000", "4000", "3000", "6000", "500"}, "100"),
              nullptr)
        << Errors();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA-SBA");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("line with both anion resins");
        expectCells(true, true);
    }
    EXPECT_TRUE(Screenshot("plant-parameter-full-line"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration rows of a compound step on the check's grid: an overrun cell is a box of two
// halves sharing it, the percentage in the first, the regenerant level with its unit in the
// second, each field filling its half; the cation's cell is centred, the anion's centred
// vertically. The specific consumption stands at the right of its cell. The "Manual input"
// switch fills the row's last cell itself, and the gap between the cation and the anion step is
// a centred spacer.
TEST_F(VecPages, PlantGridRegenerationCellsShareTheirRoomAndTheSwitchStandsInTheGrid)
{
    ASSERT_NE(NewArrangedLine("Compound steps",
                              [](wxWindow* page) {
                                  for (int id : {10312, 10332})
                                      pagetest::SetChecked(pagetest::FindById(page, id), true);
                              },
                              {"2000", "4000", "3000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    wxWindow* page = CurrentPage();
    wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(stepLabel, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    const auto cols = static_cast<std::size_t>(grid->GetCols());
    ASSERT_EQ(cols, 6u);
    auto rowOf = [&](const wxString& wanted) {
        const std::size_t count = grid->GetChildren().GetCount();
        for (std::size_t i = 0; i < count; i += cols)
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
            {
                wxString label = text->GetLabel();
                label.Replace("\n", " ");
                if (label == wanted)
                    return i;
            }
        return count;
    };
    const int fieldFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;

    const std::size_t overrun = rowOf("Overrun");
    ASSERT_LT(overrun, grid->GetChildren().GetCount());
    auto* unit = dynamic_cast<wxStaticText*>(grid->GetItem(overrun + 1)->GetWindow());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetLabel(), "[%]");
    for (const auto& [column, outer, half] :
         {std::tuple{0, wxALIGN_CENTER | wxLEFT | wxRIGHT, static_cast<int>(wxALIGN_CENTER)},
          std::tuple{1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, static_cast<int>(wxALIGN_CENTER_VERTICAL)}})
    {
        SCOPED_TRACE(column);
        wxSizerItem* cell = grid->GetItem(overrun + 2 + 2 * static_cast<std::size_t>(column));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr);
        EXPECT_EQ(cell->GetFlag(), outer);
        EXPECT_EQ(cell->GetBorder(), 3);
        ASSERT_EQ(cell->GetSizer()->GetItemCount(), 2u);
        std::vector<std::size_t> parts;
        for (wxSizerItem* halfItem : cell->GetSizer()->GetChildren())
        {
            ASSERT_NE(halfItem->GetSizer(), nullptr);
            EXPECT_EQ(halfItem->GetProportion(), 1);
            EXPECT_EQ(halfItem->GetFlag(), half);
            parts.push_back(halfItem->GetSizer()->GetItemCount());
            for (wxSizerItem* part : halfItem->GetSizer()->GetChildren())
            {
                ASSERT_NE(part->GetWindow(), nullptr);
                EXPECT_EQ(part->GetFlag(), fieldFlags);
                EXPECT_EQ(part->GetBorder(), 3);
                if (wxDynamicCast(part->GetWindow(), wxTextCtrl))
                {
                    EXPECT_EQ(part->GetProportion(), 1);
                }
            }
        }
        // The percentage alone; the level with its unit.
        EXPECT_EQ(parts, (std::vector<std::size_t>{1u, 2u}));
    }

    const std::size_t consumption = rowOf("Spec. consumption");
    ASSERT_LT(consumption, grid->GetChildren().GetCount());
    for (std::size_t column : {std::size_t{0}, std::size_t{1}})
    {
        SCOPED_TRACE(column);
        wxSizerItem* cell = grid->GetItem(consumption + 2 + 2 * column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr);
        EXPECT_EQ(cell->GetFlag(), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT);
        EXPECT_EQ(cell->GetBorder(), 3);
    }

    wxWindow* manual = page->FindWindow(10514);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetContainingSizer(), grid);
    wxSizerItem* switchItem = grid->GetItem(manual);
    ASSERT_NE(switchItem, nullptr);
    EXPECT_EQ(switchItem->GetFlag(), wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(switchItem->GetBorder(), 3);

    wxSizerItem* gap = grid->GetItem(std::size_t{3});
    ASSERT_NE(gap, nullptr);
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetFlag(), wxALIGN_CENTER);
    EXPECT_TRUE(Screenshot("plant-parameter-compound-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's grid scrolls within a sunken frame: the page holds the frame (and its
// messages below it), the frame one borderless panel, and every control of the grid stands on
// that panel, so that the frame scrolls over the whole grid and the page itself never scrolls.
TEST_F(VecPages, PlantGridStandsOnOnePanelInASunkenScrolledFrame)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Plant parameter");
    ASSERT_NE(shown, nullptr) << Errors();
    auto* page = dynamic_cast<wxScrolled<wxPanel>*>(pagetest::FindByClassName(shown, "VECPlantPanel"));
    ASSERT_NE(page, nullptr);
    wxSizer* top = page->GetSizer();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetItemCount(), 2u);
    wxSizerItem* frameItem = top->GetItem(std::size_t{0});
    auto* frame = dynamic_cast<wxScrolledWindow*>(frameItem->GetWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameItem->GetProportion(), 1);
    EXPECT_EQ(frameItem->GetFlag(), wxEXPAND);
    EXPECT_EQ(frameItem->GetBorder(), 3);
    EXPECT_TRUE(frame->HasFlag(wxVSCROLL));
    EXPECT_TRUE(frame->HasFlag(wxHSCROLL));
    EXPECT_EQ(frame->GetBorder(), wxBORDER_SUNKEN);
    int unitX = 0, unitY = 0;
    frame->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 1);
    EXPECT_EQ(unitY, 1);
    // The page's messages stand below the frame, on the page.
    auto* messages = dynamic_cast<wxStaticText*>(top->GetItem(std::size_t{1})->GetWindow());
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->GetParent(), page);

    ASSERT_EQ(frame->GetChildren().GetCount(), 1u);
    ASSERT_NE(frame->GetSizer(), nullptr);
    ASSERT_EQ(frame->GetSizer()->GetItemCount(), 1u);
    wxSizerItem* innerItem = frame->GetSizer()->GetItem(std::size_t{0});
    wxWindow* inner = innerItem->GetWindow();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(innerItem->GetProportion(), 0);
    EXPECT_EQ(innerItem->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(innerItem->GetBorder(), 3);
    EXPECT_TRUE(inner->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(inner->GetBorder(), wxBORDER_NONE);
    EXPECT_EQ(inner->GetExtraStyle(), 0);
    ASSERT_NE(inner->GetSizer(), nullptr);
    ASSERT_EQ(inner->GetSizer()->GetItemCount(), 1u);
    wxSizerItem* gridItem = inner->GetSizer()->GetItem(std::size_t{0});
    EXPECT_NE(dynamic_cast<wxFlexGridSizer*>(gridItem->GetSizer()), nullptr);
    EXPECT_EQ(gridItem->GetProportion(), 0);
    EXPECT_EQ(gridItem->GetFlag(), wxALL);
    EXPECT_EQ(gridItem->GetBorder(), 3);

    // Every control but the messages stands on the panel: labels, fields, the switch.
    int onPanel = 0;
    for (wxControl* control : pagetest::FindAll<wxControl>(page))
    {
        if (control == messages)
            continue;
        EXPECT_EQ(control->GetParent(), inner) << control->GetName() << " " << control->GetLabel();
        onPanel += control->GetParent() == inner ? 1 : 0;
    }
    EXPECT_GT(onPanel, 80);
    ASSERT_NE(page->FindWindow(10514), nullptr);
    EXPECT_EQ(page->FindWindow(10514)->GetParent(), inner);

    // The frame scrolls over the whole grid; the page has nothing to scroll.
    pagetest::Idle();
    EXPECT_GE(frame->GetVirtualSize().y, inner->GetBestSize().y + 6);
    EXPECT_GE(frame->GetVirtualSize().x, inner->GetBestSize().x + 6);
    EXPECT_LE(page->GetVirtualSize().y, page->GetClientSize().y);
    EXPECT_TRUE(Screenshot("plant-parameter-frame"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's filter grid scrolls within a sunken frame, its controls on one borderless
// panel, the page's messages below the frame. In the grid, labels, units and step heads stand on a
// border of 3 beside and above them (the rows that close a group below as well), the section
// headings on one of 5; the cation and anion cells are centred boxes whose fields stand on a
// border to their left and above; the polisher's field and the step heads stand in the grid
// itself; every empty cell is a centred 5 x 5 spacer.
TEST_F(VecPages, FilterGridStandsInASunkenFrameWithItsCellsOnTheirBorders)
{
    ASSERT_NE(NewFullLineWithPolisher("Filter grid", "500"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    auto* page = dynamic_cast<wxWindow*>(pagetest::FindByClassName(shown, "VECFilterPanel"));
    ASSERT_NE(page, nullptr);

    // The frame, its panel and the grid on it.
    ASSERT_NE(page->GetSizer(), nullptr);
    wxSizerItem* frameItem = page->GetSizer()->GetItem(std::size_t{0});
    auto* frame = dynamic_cast<wxScrolledWindow*>(frameItem->GetWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameItem->GetProportion(), 1);
    EXPECT_EQ(frameItem->GetFlag(), wxEXPAND);
    EXPECT_EQ(frame->GetBorder(), wxBORDER_SUNKEN);
    int unitX = 0, unitY = 0;
    frame->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 1);
    EXPECT_EQ(unitY, 1);
    ASSERT_NE(frame->GetSizer(), nullptr);
    wxSizerItem* innerItem = frame->GetSizer()->GetItem(std::size_t{0});
    wxWindow* inner = innerItem->GetWindow();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(innerItem->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(innerItem->GetBorder(), 3);
    EXPECT_EQ(inner->GetBorder(), wxBORDER_NONE);
    wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(stepLabel, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCols(), 7);
    ASSERT_NE(inner->GetSizer(), nullptr);
    wxSizerItem* gridItem = inner->GetSizer()->GetItem(grid);
    ASSERT_NE(gridItem, nullptr);
    EXPECT_EQ(gridItem->GetFlag(), wxALL);
    EXPECT_EQ(gridItem->GetBorder(), 3);
    int onPanel = 0;
    for (wxControl* control : pagetest::FindAll<wxControl>(frame))
        onPanel += control->GetParent() == inner ? 1 : 0;
    EXPECT_EQ(onPanel, static_cast<int>(pagetest::FindAll<wxControl>(frame).size()));
    EXPECT_GT(onPanel, 100);

    // The grid's rows by the label they start with (the section headings and the step row by
    // their own texts) or by the details their fields show.
    const auto cols = static_cast<std::size_t>(grid->GetCols());
    const std::size_t count = grid->GetItemCount();
    auto shows = [](wxSizerItem* item, const wxString& key, auto& self) -> bool {
        if (item->GetWindow())
            return item->GetWindow()->GetName() == key;
        if (item->GetSizer())
            for (wxSizerItem* child : item->GetSizer()->GetChildren())
                if (self(child, key, self))
                    return true;
        return false;
    };
    auto rowOf = [&](const wxString& labelOrKey) {
        for (std::size_t i = 0; i < count; i += cols)
        {
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow());
                text && text->GetLabel() == labelOrKey)
                return i;
            if (shows(grid->GetItem(i + 2), labelOrKey, shows))
                return i;
        }
        return count;
    };
    enum Kind
    {
        Text,
        Field,
        Box,
        Spacer
    };
    struct Cell
    {
        const char* row; // a label or a detail the row shows
        std::size_t column;
        Kind kind;
        int flags;
        int border;
        int fieldFlags = 0; // of the windows in a box
    };
    const int sides = wxLEFT | wxRIGHT | wxTOP;
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | sides;
    const int unit = wxALIGN_CENTER_VERTICAL | sides;
    const int box = wxALIGN_CENTER | wxLEFT | wxRIGHT;
    const int inBox = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;
    const int polisher = wxALIGN_CENTER | sides;
    const Cell cells[] = {
        {"Step", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 3},
        {"Step", 1, Spacer, wxALIGN_CENTER, 0},
        {"Step", 2, Text, wxALIGN_CENTER | sides, 3},
        {"Step", 3, Spacer, wxALIGN_CENTER, 0},
        {"Step", 6, Text, wxALIGN_CENTER | sides, 3},
        {"process", 0, Text, label, 3},
        {"process", 2, Box, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3, wxEXPAND | wxLEFT | wxTOP},
        {"process", 6, Field, wxEXPAND | wxALIGN_RIGHT | sides, 5},
        {"compcomp/vol.delivered", 1, Text, unit, 3},
        {"compcomp/vol.delivered", 2, Box, box, 3, inBox},
        {"compcomp/vol.delivered", 4, Box, box, 3, inBox},
        {"compcomp/vol.delivered", 6, Field, polisher, 3},
        {"compcomp/sr", 0, Text, label | wxBOTTOM, 3},
        {"compcomp/sr", 1, Text, unit | wxBOTTOM, 3},
        {"compcomp/sr", 2, Box, box | wxBOTTOM, 3, inBox},
        {"compcomp/sr", 3, Spacer, wxALIGN_CENTER | wxBOTTOM, 3},
        {"compcomp/sr", 6, Field, polisher | wxBOTTOM, 3},
        {"Filter geometry", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 5},
        {"Filter geometry", 2, Spacer, wxALIGN_CENTER, 0},
        {"filter/fa", 2, Box, box, 3, inBox},
        {"filter/fa", 6, Field, polisher, 3},
        {"Filter compartment", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 5},
        {"compartment/sh.cover", 0, Text, label | wxBOTTOM, 3},
        {"compartment/sh.cover", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/sh.cover", 6, Spacer, wxALIGN_CENTER, 0}, // the polisher has no cover layer
        {"compartment/sh.max.total", 0, Text, label | wxBOTTOM, 3},
        {"compcomp/sh.deliver", 1, Text, unit, 3},
        {"compcomp/sh.regen", 0, Text, label, 3},
        {"compcomp/sh.regen", 1, Text, unit | wxBOTTOM, 3},
        {"compcomp/sh.exhaust", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/h.cyl", 0, Text, label, 3},
        {"compartment/h.cyl", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/h.cyl", 4, Box, box, 3, inBox},
        {"compartment/h.cyl", 6, Field, polisher, 3},
    };
    for (const Cell& c : cells)
    {
        SCOPED_TRACE(std::string(c.row) + " column " + std::to_string(c.column));
        const std::size_t row = rowOf(c.row);
        ASSERT_LT(row, count);
        wxSizerItem* item = grid->GetItem(row + c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), c.flags);
        EXPECT_EQ(item->GetBorder(), c.border);
        switch (c.kind)
        {
        case Text: EXPECT_NE(dynamic_cast<wxStaticText*>(item->GetWindow()), nullptr); break;
        case Field:
            ASSERT_NE(dynamic_cast<wxTextCtrl*>(item->GetWindow()), nullptr);
            EXPECT_EQ(item->GetWindow()->GetContainingSizer(), grid);
            break;
        case Spacer:
            ASSERT_TRUE(item->IsSpacer());
            EXPECT_EQ(item->GetSpacer(), wxSize(5, 5));
            break;
        case Box:
            ASSERT_NE(item->GetSizer(), nullptr);
            for (wxSizerItem* part : item->GetSizer()->GetChildren())
                if (part->GetWindow())
                {
                    EXPECT_EQ(part->GetFlag(), c.fieldFlags);
                    EXPECT_EQ(part->GetBorder(), 3);
                }
            break;
        }
    }
    // The row between the compartment volumes and the freeboards is empty.
    const std::size_t freeboard = rowOf("compartment/h.fb.ratio");
    ASSERT_LT(freeboard, count);
    for (std::size_t c = 0; c < cols; ++c)
    {
        wxSizerItem* item = grid->GetItem(freeboard - cols + c);
        ASSERT_TRUE(item->IsSpacer()) << c;
        EXPECT_EQ(item->GetSpacer(), wxSize(5, 5)) << c;
    }
    pagetest::Idle();
    EXPECT_GE(frame->GetVirtualSize().y, inner->GetBestSize().y + 6);
    EXPECT_TRUE(Screenshot("filter-dimensioning-frame"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A refused entry names its field by the row it stands in, in every column of the check's
// grids: behind another column's field, inside a cell of its own or a box within one, standing
// in the grid itself, beside a switch, and on one line where the row's label breaks onto two;
// with the row's unit where it has one.
TEST_F(VecPages, EveryInputNamesItsRowInEveryColumn)
{
    ASSERT_NE(NewFullLineWithPolisher("Named rows", "100"), nullptr) << Errors();
    struct Named
    {
        const char* detail;
        const char* row;
    };
    const std::pair<const char*, std::vector<Named>> pages[] = {
        {"Resins and regenerants",
         // with the unit beside the field, where the row has one
         {{"step/rmb", "Specific consumption [g/l]"},
          {"step/konz.a1.portion", "1. Dilution"},
          {"step/bv.ww.in", "Slow rinse [BV]"},
          {"step/bv.fast.in", "Fast rinse [BV]"}}},
        {"Plant parameter",
         {{"filter/count", "Filters per component"},
          {"compartment/count", "Compartments per filter"},
          {"filter/ds.gum", "Thickness of rubber lining [mm]"},
          {"filter/d", "Filter diameter [mm]"},
          // standing in the grid itself, behind its row's unit
          {"project/qbrutto", "Gross flow rate [m3/h]"}}},
        {"Filter dimensioning",
         {{"compartment/sh.cover", "Bed depth (cover) [mm]"}, {"compartment/h.cyl", "Minimum cylindric height [mm]"}}},
    };
    for (const auto& [title, rows] : pages)
    {
        SCOPED_TRACE(title);
        VtPanel* page = ChoosePage(title);
        ASSERT_NE(page, nullptr) << Errors();
        int inputs = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        {
            auto* validator = dynamic_cast<Validator*>(field->GetValidator());
            if (!validator || !field->IsEditable())
                continue;
            ++inputs;
            const wxString name = validator->GetFieldName();
            SCOPED_TRACE(field->GetName().utf8_string());
            EXPECT_NE(name, "This field");
            EXPECT_EQ(name.Find('\n'), wxNOT_FOUND) << name;
            for (const Named& n : rows)
                if (field->GetName() == n.detail)
                {
                    EXPECT_EQ(name, n.row);
                }
        }
        // The filter page takes the cover depths and cylinder heights only.
        EXPECT_GT(inputs, wxString(title) == "Filter dimensioning" ? 8 : 10);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration grid of the check's resins page: every row label stands at the right of its
// cell against the fields, the slow-rinse label with the cycle-rinse switch before it included;
// only the rinse heading keeps its own place. Where a planned line's labels stand is the
// demineralization design's and no matter of the check.
TEST_F(VecPages, RegenerationGridRowLabelsStandRightInTheirCells)
{
    const struct
    {
        const char* name;
        bool polisher;
    } cases[] = {
        {"weak and strong resins with a polisher", true},
        {"weak and strong cation resins", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.polisher ? NewFullLineWithPolisher(c.name, "100") : NewCompoundCationLine(c.name), nullptr)
            << Errors();
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        wxWindow* regenerant = pagetest::FindByLabel(page, "Regenerant:");
        ASSERT_NE(regenerant, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(regenerant->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        const int columns = grid->GetCols();
        ASSERT_EQ(columns, c.polisher ? 6 : 5);
        std::vector<wxString> labels;
        bool slowRinse = false;
        const wxSizerItemList& items = grid->GetChildren();
        int index = 0;
        for (wxSizerItem* item : items)
        {
            if (index++ % columns != 0 || item->IsSpacer())
                continue;
            if (auto* text = dynamic_cast<wxStaticText*>(item->GetWindow()))
            {
                // a label broken onto lines read as one
                wxString label = text->GetLabel();
                label.Replace("\n", " ");
                if (label.StartsWith("Rinse water consumption"))
                    continue;
                labels.push_back(label);
                SCOPED_TRACE(label.utf8_string());
                EXPECT_NE(item->GetFlag() & wxALIGN_RIGHT, 0);
                EXPECT_NE(text->GetWindowStyle() & wxALIGN_RIGHT, 0);
            }
            else if (wxSizer* box = item->GetSizer())
            {
                // the switch and its label, or a label set in a box of its own
                bool holdsSlowRinse = false;
                for (wxSizerItem* inner : box->GetChildren())
                    if (auto* text = dynamic_cast<wxStaticText*>(inner->GetWindow()))
                        holdsSlowRinse = holdsSlowRinse || text->GetLabel().StartsWith("Slow rinse");
                slowRinse = slowRinse || holdsSlowRinse;
                SCOPED_TRACE(holdsSlowRinse ? "slow rinse" : "boxed label");
                EXPECT_NE(item->GetFlag() & wxALIGN_RIGHT, 0);
            }
        }
        EXPECT_TRUE(slowRinse);
        auto listed = [&](const char* label)
        { return std::find(labels.begin(), labels.end(), wxString(label)) != labels.end(); };
        for (const char* label : {"Regenerant:", "Specific consumption:", "Volume as supplied:", "Amount:",
                                  "Kind of regeneration:", "Concentration as applied:", "1. Dilution:",
                                  "2. Dilution:", "Temperature (Regenerant):", "Fast rinse:"})
            EXPECT_TRUE(listed(label)) << label;
        EXPECT_TRUE(listed("Dilution in WAC:"));
        if (wxWindow* note = pagetest::FindByLabel(page, "(as in Cation step)"))
        {
            wxSizerItem* cell = grid->GetItem(note);
            ASSERT_NE(cell, nullptr);
            EXPECT_NE(cell->GetFlag() & wxALIGN_RIGHT, 0);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
