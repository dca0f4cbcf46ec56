// How the plant design page of the basic design is laid out: its rows, labels, window ids and
// number formats, the cells of its values, units, choices and switches, and the sub-panels of
// the chemical, regeneration and rinse lines.
#include "BdPagesFixture.h"

using namespace bd_pages;

namespace
{

// The cell of a window in the sizer that holds it, with the cells before and after it.
struct Cells
{
    wxSizerItem* before = nullptr;
    wxSizerItem* cell = nullptr;
    wxSizerItem* after = nullptr;
};

Cells CellsAround(wxWindow* window)
{
    Cells cells;
    wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
    if (!sizer)
        return cells;
    const wxSizerItemList& items = sizer->GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)->GetWindow() == window)
        {
            cells.cell = *it;
            if (it != items.begin())
                cells.before = *std::prev(it);
            if (std::next(it) != items.end())
                cells.after = *std::next(it);
        }
    return cells;
}

constexpr int kBorders = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;

// The operating capacity row: label and value field against the right of their cells, the unit
// choice vertically centred, each 3 pixels from left, right and top; the value field 80 pixels wide.
TEST_F(BdPages, PlantOperatingCapacityRowLayout)
{
    NewProject("BD", "Capacity row");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    wxWindow* field = Field("compcomp/nk");
    wxWindow* unit = Field("compcomp/nk.unit");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(unit, nullptr);
    wxSizer* grid = field->GetContainingSizer();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(field->GetMinSize().x, field->FromDIP(80));
    wxWindow* label = pagetest::FindByLabel(CurrentPage(), "Operating capacity:");
    ASSERT_NE(label, nullptr);
    struct Cell
    {
        wxWindow* window;
        bool right;
    };
    for (const Cell& c : {Cell{label, true}, Cell{field, true}, Cell{unit, false}})
    {
        SCOPED_TRACE(c.window->GetName());
        wxSizerItem* item = grid->GetItem(c.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, c.right);
    }
    // Above it, the resin's own label: a label that translates itself with its ":", at the right
    // of its cell and centred on the combo, 3 pixels from the left and below; in German too.
    auto* resin = dynamic_cast<VtStaticText*>(pagetest::FindByLabel(CurrentPage(), "Resin/Adsorber:"));
    ASSERT_NE(resin, nullptr);
    EXPECT_EQ(resin->GetId(), wxID_STATIC);
    EXPECT_TRUE(resin->HasFlag(wxALIGN_RIGHT));
    wxSizerItem* cell = grid->GetItem(resin);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFlag(), wxLEFT | wxBOTTOM | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(cell->GetBorder(), 3);
    SwitchLanguage("de_DE");
    EXPECT_EQ(resin->GetLabel(), wxGetTranslation("Resin/Adsorber") + ":");
    SwitchLanguage("en_GB");
    EXPECT_EQ(resin->GetLabel(), "Resin/Adsorber:");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The flow direction and inert choices hold their own entries and stand beside labels that
// translate themselves with their ":"; a label wider than 160 pixels breaks as the grid's other
// labels do, also once the language or the unit system changed (each shows its text whole again
// when it translates itself). The edit button shows by itself whether the resin was edited; the
// information button keeps its untranslated tip.
TEST_F(BdPages, PlantChoiceRowsAndResinButtonsAreTheirOwnControls)
{
    NewProject("BD", "Choice rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Row
    {
        const char* key;
        const char* english;
        const char* entries[2];
        const char* stored[2]; // what each entry writes into the project
    };
    const Row rows[] = {{"filter/flow.direction", "Flow direction (Operation)", {"Down", "Up"}, {"Down", "Up"}},
                        {"filter/use.inert", "Inert resin", {"No", "Yes"}, {"false", "true"}}};
    const auto labelBefore = [](wxWindow* window) -> wxWindow* {
        wxSizer* sizer = window ? window->GetContainingSizer() : nullptr;
        if (!sizer)
            return nullptr;
        wxWindow* before = nullptr;
        for (wxSizerItem* item : sizer->GetChildren())
        {
            if (item->GetWindow() == window)
                return before;
            before = item->GetWindow();
        }
        return nullptr;
    };
    const auto expectRows = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(CurrentLabel(), wxGetTranslation("Plant design"));
        for (const Row& r : rows)
        {
            SCOPED_TRACE(r.key);
            auto* choice = dynamic_cast<vtChoice*>(Field(r.key));
            ASSERT_NE(choice, nullptr);
            ASSERT_EQ(choice->GetCount(), 2u);
            for (unsigned i = 0; i < 2; ++i)
                EXPECT_EQ(choice->GetString(i), wxGetTranslation(r.entries[i]));
            auto* label = dynamic_cast<VtStaticText*>(labelBefore(choice));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->GetId(), wxID_STATIC);
            EXPECT_TRUE(label->HasFlag(wxALIGN_RIGHT));
            const wxString whole = wxGetTranslation(r.english) + ":";
            wxString shown = label->GetLabel();
            const bool broken = shown.Contains("\n");
            shown.Replace("\n", " ");
            EXPECT_EQ(shown, whole);
            EXPECT_EQ(broken, label->GetTextExtent(whole).x > label->FromDIP(160)) << label->GetLabel();
            for (const wxString& line : wxSplit(label->GetLabel(), '\n', '\0'))
                EXPECT_LE(label->GetTextExtent(line).x, label->FromDIP(160)) << line;
        }
    };
    expectRows("opened");
    EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Flow direction\n(Operation):")) << "breaks in English";
    SwitchLanguage("de_DE");
    expectRows("German");
    SwitchUnits("us");
    expectRows("German, US units");
    SwitchLanguage("en_GB");
    expectRows("English, US units");
    SwitchUnits("iso");
    expectRows("English, SI units");

    // Each entry picked writes its value and calculates.
    for (const Row& r : rows)
        for (int entry : {1, 0})
        {
            SCOPED_TRACE(testing::Message() << r.key << " " << entry);
            ModuleProject()->FindDetail("filter/vol.resin", 1, 1)->SetValue(-1.0);
            ASSERT_TRUE(pagetest::Choose(Field(r.key), entry));
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail(r.key, 1, 1)->GetValueAsString(), r.stored[entry]);
            EXPECT_GT(Value("filter/vol.resin", 1, 1), 0.0);
        }

    auto* edit = dynamic_cast<TwoStateBitmapButton*>(pagetest::FindById(CurrentPage(), 6007));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetName(), "edit material parameters");
    EXPECT_FALSE(edit->GetState());
    auto* info = dynamic_cast<VtBitmapButton*>(pagetest::FindById(CurrentPage(), 6011));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetName(), "product information");
    EXPECT_TRUE(info->HasFlag(wxBU_AUTODRAW));
    EXPECT_EQ(info->GetSibling(), nullptr);
    for (const char* language : {"de_DE", "en_GB"})
    {
        SwitchLanguage(language);
        EXPECT_EQ(info->GetToolTipText(), "Show product information in Prodivo") << language;
        EXPECT_EQ(edit->GetToolTipText(), wxGetTranslation("Edit material parameters")) << language;
    }
    // The edited mark follows the project whenever the page shows its values.
    ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->SetValue(true);
    dynamic_cast<VtPanel*>(CurrentPage())->TransferDetailsToWindow();
    EXPECT_TRUE(edit->GetState());
    ModuleProject()->FindDetail("compcomp/edited", 1, 1, 1, 1)->SetValue(false);
    dynamic_cast<VtPanel*>(CurrentPage())->TransferDetailsToWindow();
    EXPECT_FALSE(edit->GetState());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the plant page stands whole in its field, for the filters of this test in
// either unit system: a field that cuts its last digits shows another number.
TEST_F(BdPages, PlantFiguresStandWholeInTheirFields)
{
    for (const Filter* filter : {&kCation, &kSoftener})
        for (bool us : {false, true})
        {
            SCOPED_TRACE(std::string(filter->name) + (us ? " in US units" : " in international units"));
            NewProject("BD", filter->name);
            if (us)
                SwitchUnits("us");
            Design(*filter, us);
            ASSERT_NE(ChoosePage("Plant design"), nullptr);
            pagetest::Idle();
            const std::vector<wxTextCtrl*> fields = pagetest::FindAll<wxTextCtrl>(CurrentPage());
            ASSERT_FALSE(fields.empty());
            for (wxTextCtrl* field : fields)
            {
                if (!field->IsShownOnScreen())
                    continue;
                // Measured in a left-aligned twin of the field: a right-aligned one counts the
                // room its text leaves at the left as needed.
                auto* twin = new wxTextCtrl(field->GetParent(), wxID_ANY, field->GetValue(), wxDefaultPosition,
                                            field->GetSize(), field->GetWindowStyleFlag() & ~wxTE_RIGHT);
                const int needed = twin->GetSizeFromTextSize(twin->GetTextExtent(twin->GetValue()).x).x;
                twin->Destroy();
                EXPECT_GE(field->GetSize().x, needed) << field->GetName() << " shows " << field->GetValue();
            }
            // The two loads per cycle in view, to be looked at.
            if (filter == &kCation && !us)
                if (wxWindow* load = Field("compcomp/ilg"))
                    if (auto* page = dynamic_cast<wxScrolled<wxPanel>*>(load->GetParent()))
                    {
                        int unit = 1;
                        page->GetScrollPixelsPerUnit(nullptr, &unit);
                        page->Scroll(-1, page->CalcUnscrolledPosition(load->GetPosition()).y / std::max(1, unit) / 2);
                        pagetest::Idle();
                        EXPECT_TRUE(Screenshot("plant-design-loads"));
                    }
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every numeric row of the plant grid stands as the shared value line lays one out: the label
// and the unit without a border, centred vertically; the value against the right of its cell,
// 3 pixels from left, right and top. The unit of the count of compartments is empty. The column beside
// the grid places its switches and dilutions as the page's layout says.
TEST_F(BdPages, PlantRowsAndSwitchesStandWhereTheLayoutPutsThem)
{
    NewProject("BD", "Plant value lines");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    for (const char* key : {"project/qbrutto", "project/qbrutto.bv", "project/lz", "project/lz.days",
                            "project/wbrutto", "project/wbrutto.bv", "feedcomposition/conc.effluent.meql",
                            "feedcomposition/conc.effluent.mgl", "compcomp/il", "compcomp/ilg", "filter/contact.time",
                            "filter/d", "filter/compartment.count", "filter/vol.resin", "filter/fa", "filter/h.cyl",
                            "filter/dp", "filter/v", "compartment/vol.resin", "compartment/h.fb.ratio.in",
                            "compartment/h.fb.ratio", "compartment/h.fb", "compcomp/sh.deliver",
                            "compartment/vol.inert", "compartment/sh.inert"})
    {
        SCOPED_TRACE(key);
        wxWindow* field = Field(key);
        ASSERT_NE(field, nullptr);
        wxSizer* grid = field->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        const wxSizerItemList& items = grid->GetChildren();
        const auto at = std::find_if(items.begin(), items.end(), [field](wxSizerItem* i) { return i->GetWindow() == field; });
        ASSERT_NE(at, items.end());
        ASSERT_NE(at, items.begin());
        ASSERT_NE(std::next(at), items.end());
        const wxSizerItem* label = *std::prev(at);
        const wxSizerItem* value = *at;
        const wxSizerItem* unit = *std::next(at);
        ASSERT_NE(dynamic_cast<wxStaticText*>(label->GetWindow()), nullptr);
        EXPECT_EQ(label->GetBorder(), 0);
        EXPECT_EQ(label->GetFlag(), wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(value->GetBorder(), 3);
        EXPECT_EQ(value->GetFlag(), wxLEFT | wxRIGHT | wxTOP | wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* unitLabel = dynamic_cast<wxStaticText*>(unit->GetWindow());
        ASSERT_NE(unitLabel, nullptr);
        EXPECT_EQ(unit->GetFlag(), wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(unit->GetBorder(), 0);
        if (wxString(key) == "filter/compartment.count")
        {
            EXPECT_EQ(unitLabel->GetLabel(), wxString());
        }
    }
    // Beside the grid: the two switches 5 pixels from everything, the dilutions 5 pixels from
    // the left and as wide as the column.
    struct Placed
    {
        wxWindow* window;
        int flags;
        int border;
    };
    for (const Placed& p : {Placed{pagetest::FindById(CurrentPage(), 6004), wxALL, 5},
                            Placed{pagetest::FindById(CurrentPage(), 6005), wxALL, 5},
                            Placed{pagetest::FindByName(CurrentPage(), "dilutions"), wxLEFT | wxEXPAND, 5}})
    {
        ASSERT_NE(p.window, nullptr);
        SCOPED_TRACE(p.window->GetName());
        wxSizer* column = p.window->GetContainingSizer();
        ASSERT_NE(column, nullptr);
        wxSizerItem* item = column->GetItem(p.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), p.flags);
        EXPECT_EQ(item->GetBorder(), p.border);
    }
    // The frames: the resin across the page; below it the columns, the plant frame on the left
    // as it is and the column of switches and panels beside it.
    auto* host = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    ASSERT_NE(host, nullptr);
    wxSizer* top = host->GetPage()->GetSizer();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetItemCount(), 2u);
    const auto expectItem = [](wxSizerItem* item, const char* title, int proportion, int flags, int border) {
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(title);
        if (*title)
        {
            auto* box = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetStaticBox()->GetLabel(), title);
        }
        EXPECT_EQ(item->GetProportion(), proportion);
        EXPECT_EQ(item->GetFlag(), flags);
        EXPECT_EQ(item->GetBorder(), border);
    };
    expectItem(top->GetItem(std::size_t{0}), "Resin/Adsorber selection", 0, wxALL | wxEXPAND, 5);
    expectItem(top->GetItem(std::size_t{1}), "", 1, wxALL | wxEXPAND, 5);
    wxSizer* columns = top->GetItem(std::size_t{1})->GetSizer();
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(columns->GetItemCount(), 2u);
    expectItem(columns->GetItem(std::size_t{0}), "Plant and filter dimensioning", 0, 0, 0);
    expectItem(columns->GetItem(std::size_t{1}), "", 0, wxALL | wxEXPAND, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design page as a table of rows (first column: a spacer or the design-mode button;
// then label, value and unit): labels, window ids and number formats in the page's order, an
// empty row above each heading; the flow direction offers "Down" and "Up". No input of the
// plant has an upper limit of its own.
TEST_F(BdPages, PlantDesignRowsLabelsIdsAndFormats)
{
    NewProject("BD", "Plant rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Row
    {
        const char* label;
        const char* key; // null: a heading, a choice or an empty row
        int filter, compartment, component;
        bool fixedDecimals;
        int precision;
        int id;
    };
    const Row empty{"", nullptr, 0, 0, 0, false, 0, 0};
    const std::vector<Row> expected = {
        empty,
        {"Flow rate:", "project/qbrutto", -1, -1, -1, false, 6, 6001},
        {"Specific flow rate:", "project/qbrutto.bv", -1, -1, -1, false, 3, 6002},
        {"Cycle time:", "project/lz", -1, -1, -1, true, 2, 6003},
        {"Cycle time:", "project/lz.days", -1, -1, -1, true, 2, 6010},
        {"Throughput per cycle:", "project/wbrutto", -1, -1, -1, true, 2, 6006},
        {"Throughput per cycle:", "project/wbrutto.bv", -1, -1, -1, true, 2, 0},
        {"Flow direction (Operation):", nullptr, 0, 0, 0, false, 0, 0},
        {"Inert resin:", nullptr, 0, 0, 0, false, 0, 0},
        {"Avg. effluent concentration:", "feedcomposition/conc.effluent.meql", -1, -1, -1, false, 5, 0},
        {"Avg. effluent concentration:", "feedcomposition/conc.effluent.mgl", -1, -1, -1, false, 5, 0},
        {"Load per cycle:", "compcomp/il", 1, 1, 1, false, 6, 0},
        {"Load per cycle:", "compcomp/ilg", 1, 1, 1, true, 2, 0},
        {"Contact time:", "filter/contact.time", 1, -1, -1, true, 2, 0},
        empty,
        {"Filter", nullptr, 0, 0, 0, false, 0, 0},
        {"Inner filter diameter:", "filter/d", 1, -1, -1, false, 6, 0},
        {"Compartments per filter:", nullptr, 0, 0, 0, false, 0, 0},
        {"Resin/Adsorber volume:", "filter/vol.resin", 1, -1, -1, false, 5, 0},
        {"Filter area:", "filter/fa", 1, -1, -1, false, 3, 0},
        {"Minimum cylindrical filter height:", "filter/h.cyl", 1, -1, -1, false, 5, 0},
        {"Pressure loss:", "filter/dp", 1, -1, -1, false, 3, 0},
        {"Cross flow velocity:", "filter/v", 1, -1, -1, false, 3, 0},
        empty,
        {"Filter compartment", nullptr, 0, 0, 0, false, 0, 0},
        {"Resin/Adsorber volume per compartment:", "compartment/vol.resin", 1, 1, -1, false, 5, 0},
        {"Freeboard ratio:", "compartment/h.fb.ratio.in", 1, 1, -1, false, 6, 0},
        {"Freeboard ratio (after rounding):", "compartment/h.fb.ratio", 1, 1, -1, false, 3, 0},
        {"Freeboard (after rounding):", "compartment/h.fb", 1, 1, -1, false, 4, 0},
        {"Bed depth (as delivered):", "compcomp/sh.deliver", 1, 1, 1, false, 5, 0},
        {"Resin volume (inert):", "compartment/vol.inert", 1, 1, -1, false, 6, 0},
        {"Bed depth (inert):", "compartment/sh.inert", 1, 1, -1, false, 5, 0}};
    wxWindow* flow = Field("project/qbrutto");
    ASSERT_NE(flow, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(flow->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetEffectiveColsCount(), 4);
    std::vector<std::vector<wxWindow*>> rows;
    int cell = 0;
    for (wxSizerItem* item : grid->GetChildren())
    {
        if (cell++ % 4 == 0)
            rows.emplace_back();
        rows.back().push_back(item->GetWindow());
    }
    ASSERT_EQ(rows.size(), expected.size());
    const auto rounded = [](double value, bool fixedDecimals, int precision) {
        if (value == 0.0)
            return value;
        const int decimals = fixedDecimals ? precision
                                           : precision - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
        const double scale = std::pow(10.0, decimals);
        return std::round(value * scale) / scale;
    };
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        SCOPED_TRACE(testing::Message() << r << " " << expected[r].label);
        const auto& cells = rows[r];
        auto* label = dynamic_cast<wxStaticText*>(cells[1]);
        wxString shown = label ? label->GetLabel() : wxString();
        shown.Replace("\n", " ");
        EXPECT_EQ(shown, expected[r].label);
        if (!expected[r].key)
            continue;
        wxWindow* value = cells[2];
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetName(), expected[r].key);
        if (expected[r].id)
        {
            EXPECT_EQ(value->GetId(), expected[r].id);
        }
        const DetailData* detail =
            ModuleProject()->FindDetail(expected[r].key, expected[r].filter > 0 ? 1 : -1, expected[r].filter,
                                        expected[r].compartment, expected[r].component);
        ASSERT_NE(detail, nullptr);
        EXPECT_NEAR(Number(value), rounded(detail->GetDoubleValue(), expected[r].fixedDecimals, expected[r].precision),
                    1e-9 * std::max(1.0, std::fabs(detail->GetDoubleValue())));
        // An input keeps no upper limit of its own.
        if (dynamic_cast<wxTextCtrl*>(value)->IsEditable())
        {
            EXPECT_GE(MaximumOf(value), 1e9);
        }
    }
    // The design-mode buttons stand before the specific flow rate and the cycle time, against
    // the right of their cells without a border.
    EXPECT_EQ(rows[2][0], Field("CALC_BY_FLOWRATE_BV"));
    EXPECT_EQ(rows[3][0], Field("CALC_BY_LZ"));
    for (int r : {2, 3})
    {
        wxSizerItem* item = grid->GetItem(rows[r][0]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), wxALIGN_RIGHT) << r;
        EXPECT_EQ(item->GetBorder(), 0) << r;
    }
    // The two headings are bold texts of their own (not row labels) placed without flags or
    // border, each followed by two 4 x 4 spacers.
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        if (wxString(expected[r].label) != "Filter" && wxString(expected[r].label) != "Filter compartment")
            continue;
        SCOPED_TRACE(expected[r].label);
        auto* heading = dynamic_cast<wxStaticText*>(rows[r][1]);
        ASSERT_NE(heading, nullptr);
        EXPECT_NE(heading->GetId(), 5105);
        EXPECT_LT(heading->GetId(), 0) << "a window id of its own";
        EXPECT_EQ(heading->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        // A translatable label of the controls, in the bold form of its plain neighbours' font,
        // at the width of its text in bold as the toolkit draws it.
        EXPECT_NE(dynamic_cast<VtStaticText*>(heading), nullptr);
        if (auto* plain = dynamic_cast<wxStaticText*>(rows[2][1]))
        {
            EXPECT_EQ(heading->GetFont(), plain->GetFont().Bold());
        }
        EXPECT_NEAR(heading->GetBestSize().x, heading->GetTextExtent(heading->GetLabel()).x, 3);
        wxSizerItem* item = grid->GetItem(heading);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), 0);
        EXPECT_EQ(item->GetBorder(), 0);
        EXPECT_EQ(item->GetProportion(), 0);
        const auto& children = grid->GetChildren();
        const int at = static_cast<int>(r) * 4 + 1;
        for (int k : {at + 1, at + 2})
        {
            ASSERT_LT(k, static_cast<int>(children.size()));
            const wxSizerItem* spacer = children[static_cast<std::size_t>(k)];
            EXPECT_TRUE(spacer->IsSpacer());
            EXPECT_EQ(spacer->GetSpacer(), wxSize(4, 4));
        }
    }
    auto* direction = dynamic_cast<wxChoice*>(rows[7][2]);
    ASSERT_NE(direction, nullptr);
    ASSERT_EQ(direction->GetCount(), 2u);
    EXPECT_EQ(direction->GetString(0), "Down");
    EXPECT_EQ(direction->GetString(1), "Up");
    // Both choices are 80 pixels wide.
    auto* inert = dynamic_cast<wxChoice*>(rows[8][2]);
    ASSERT_NE(inert, nullptr);
    for (wxChoice* choice : {direction, inert})
        EXPECT_EQ(choice->GetMinSize().x, choice->FromDIP(80));
    // The page's fields give no help on the status bar; the backwash line of its sub-panel does
    // where the window has one.
    for (const char* key : {"project/qbrutto", "filter/d", "compartment/h.fb.ratio.in"})
    {
        auto* validator = dynamic_cast<Validator*>(Field(key)->GetValidator());
        ASSERT_NE(validator, nullptr) << key;
        EXPECT_EQ(validator->GetStatusBar(), nullptr) << key;
    }
    if (wxStatusBar* bar = field_text::StatusBarOf(CurrentPage()))
    {
        auto* validator = dynamic_cast<Validator*>(Field("step/bw.temp")->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), bar);
    }
    // "Down" shows as entry 0, every other stored direction as "Up".
    struct DirectionCase
    {
        const char* stored;
        int shown;
    };
    for (const DirectionCase& c : {DirectionCase{"Down", 0}, DirectionCase{"Up", 1}, DirectionCase{"UP", 1},
                                   DirectionCase{"", 1}, DirectionCase{"Down", 0}})
    {
        SCOPED_TRACE(c.stored);
        ModuleProject()->FindDetail("filter/flow.direction", 1, 1)->SetValue(wxString(c.stored));
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        auto* shown = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "filter/flow.direction"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetSelection(), c.shown);
    }
    for (const auto& [id, detail] : {std::pair<int, const char*>{6004, "step/use.regeneration"}, {6005, "step/use.conditioning"}})
    {
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(box, nullptr) << id;
        EXPECT_EQ(box->GetValue(), ModuleProject()->FindDetail(detail, 1)->GetBoolValue()) << detail;
    }
    EXPECT_TRUE(Screenshot("plant-design-rows"));
    // The page and its backwash panel are windows without a name.
    for (const char* key : {"project/qbrutto", "step/bw.temp"})
    {
        wxWindow* field = Field(key);
        ASSERT_NE(field, nullptr) << key;
        auto* panel = dynamic_cast<DetailPage*>(field->GetParent());
        ASSERT_NE(panel, nullptr) << key;
        EXPECT_EQ(panel->GetName(), wxString()) << "the panel of " << key;
    }
    EXPECT_NE(Field("project/qbrutto")->GetParent(), Field("step/bw.temp")->GetParent());

    // The backwash and regenerant sub-panels: labels with ":", numbers to six significant
    // digits; the backwash line stands in columns 2 to 4 of its grid.
    {
        wxWindow* temperature = Field("step/bw.temp");
        ASSERT_NE(temperature, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(temperature->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetEffectiveColsCount(), 4);
        EXPECT_EQ(pagetest::FieldAfterLabel(CurrentPage(), "Temperature (Backwash):"), temperature);
        // Its label stands to the right of its cell, against the field.
        wxWindow* label = pagetest::FindByLabel(CurrentPage(), "Temperature (Backwash):");
        ASSERT_NE(label, nullptr);
        wxSizerItem* cell = grid->GetItem(label);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->GetFlag() & wxALIGN_RIGHT);
        EXPECT_TRUE(label->GetWindowStyleFlag() & wxALIGN_RIGHT);
        EXPECT_EQ(BackwashUnit(), wxString::FromUTF8("[\xC2\xB0" "C]"));
        EXPECT_NE(pagetest::FieldAfterLabel(CurrentPage(), "Concentration as supplied:"), nullptr);
        Enter("step/konz.d", 31.1234567);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Shown(Field("step/konz.d")), "31.1235");
    }

    // A design mode of neither kind leaves the three fields as they were.
    ModuleProject()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_SOMETHING"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    for (const char* key : {"project/qbrutto.bv", "project/lz", "project/lz.days"})
        EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field(key))->IsEditable()) << key;
    // The backwash line's unit follows the unit system.
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    EXPECT_EQ(BackwashUnit(), wxString::FromUTF8("[\xC2\xB0" "F]"));
    // Typed in degF, the backwash temperature is held to 0 to 100 degC and stored in degC.
    Enter("step/bw.temp", 212.0);
    EXPECT_NEAR(Value("step/bw.temp", 1), 100.0, 1e-6);
    Enter("step/bw.temp", 68.0);
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "220");
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    pagetest::TypeAndEnter(Field("step/bw.temp"), "20");
    EXPECT_NEAR(Value("step/bw.temp", 1), 20.0, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The chemical lines of the plant page and the read-only regeneration figures stand as this
// module lays its sub-panels out, not as the shared detail page places its rows; and without a
// dilution the regeneration figures list no regenerant.
TEST_F(BdPages, ChemicalAndRegenerationSubPanelsKeepTheirOwnRowLayout)
{
    NewProject("BD", "Sub-panel rows");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);

    // The plant page's own rows: the resin's label at the right with 3 pixels left and below, its
    // combo centred; the flow direction's label at the right with 3 pixels all round.
    const Cells resin = CellsAround(Field("compcomp/resin.name"));
    ASSERT_NE(resin.before, nullptr);
    EXPECT_EQ(resin.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxLEFT | wxBOTTOM | wxALIGN_RIGHT);
    EXPECT_EQ(resin.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
    const Cells direction = CellsAround(Field("filter/flow.direction"));
    ASSERT_NE(direction.before, nullptr);
    EXPECT_EQ(direction.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxALL | wxALIGN_RIGHT);
    EXPECT_EQ(direction.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);

    // The chemical: label at the right with 3 pixels all round, the choice centred with 3 pixels
    // left, right and below, a stretching 4 x 4 spacer in the third column; rows 5 pixels apart.
    const Cells chemical = CellsAround(Field("step/rm"));
    ASSERT_NE(chemical.cell, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(Field("step/rm")->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetCols(), 3);
    EXPECT_EQ(grid->GetVGap(), 5);
    EXPECT_EQ(grid->GetHGap(), 0);
    ASSERT_NE(chemical.before, nullptr);
    EXPECT_EQ(chemical.before->GetFlag() & (kBorders | wxALIGN_RIGHT), wxALL | wxALIGN_RIGHT);
    EXPECT_EQ(chemical.before->GetBorder(), 3);
    EXPECT_EQ(chemical.cell->GetFlag() & (kBorders | wxALIGN_CENTER), wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER);
    EXPECT_EQ(chemical.cell->GetBorder(), 3);
    ASSERT_NE(chemical.after, nullptr);
    ASSERT_TRUE(chemical.after->IsSpacer());
    EXPECT_EQ(chemical.after->GetSpacer(), wxSize(4, 4));
    EXPECT_EQ(chemical.after->GetProportion(), 1);

    // A concentration line's label stands at the right of its cell.
    const Cells supplied = CellsAround(Field("step/konz.d"));
    ASSERT_NE(supplied.before, nullptr);
    EXPECT_NE(supplied.before->GetFlag() & wxALIGN_RIGHT, 0);

    // The consumption: label and value at the right, unit centred, 3 pixels left, right and above.
    const Cells consumption = CellsAround(Field("step/rmb"));
    ASSERT_NE(consumption.cell, nullptr);
    ASSERT_NE(consumption.before, nullptr);
    ASSERT_NE(consumption.after, nullptr);
    for (wxSizerItem* item : {consumption.before, consumption.cell, consumption.after})
    {
        EXPECT_EQ(item->GetFlag() & kBorders, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_EQ(item->GetBorder(), 3);
    }
    EXPECT_NE(consumption.before->GetFlag() & wxALIGN_RIGHT, 0);
    EXPECT_NE(consumption.cell->GetFlag() & wxALIGN_RIGHT, 0);
    EXPECT_EQ(consumption.after->GetFlag() & wxALIGN_RIGHT, 0);

    // The figures: label, unit centred with 3 pixels left, right and above, the value without
    // flags or border in a static frame, and the chemical's row with a unit cell of its own.
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const char* key : {"step/rmb", "step/rm"})
    {
        SCOPED_TRACE(key);
        wxWindow* value = Field(key);
        ASSERT_NE(value, nullptr);
        const Cells row = CellsAround(value);
        ASSERT_NE(row.cell, nullptr);
        EXPECT_EQ(row.cell->GetFlag(), 0);
        EXPECT_EQ(row.cell->GetBorder(), 0);
        EXPECT_NE(value->GetWindowStyleFlag() & wxBORDER_STATIC, 0);
        ASSERT_NE(row.before, nullptr);
        ASSERT_NE(dynamic_cast<wxStaticText*>(row.before->GetWindow()), nullptr);
        EXPECT_EQ(row.before->GetFlag() & (kBorders | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT),
                  wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(row.before->GetBorder(), 3);
    }

    // No dilution: the regeneration section holds no regenerant rows.
    ModuleProject()->FindDetail("step/regen.dilution.count", 1)->SetValue(0L);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    for (const char* key : {"step/rm", "step/rmb", "step/konz.d", "step/konz.a"})
        EXPECT_EQ(Field(key), nullptr) << key;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The chemical rinse sub-panels are made of the shared bound controls: the chemical a choice
// keeping the chosen id, the concentrations and the temperature number lines with their unit
// labels, refusing a value outside 0 to 100; a language switch translates their labels, a unit
// switch their temperature. With an organic load the applied concentration is picked from the
// catalogue's mixed concentrations of the chosen regenerant.
TEST_F(BdPages, RinsePanelsAreBuiltOfTheSharedBoundControls)
{
    NewProject("BD", "Rinse lines");
    Design(kCation, false);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* regenerant = dynamic_cast<vtChoice*>(Field("step/rm"));
    ASSERT_NE(regenerant, nullptr);
    // The dilution's tab shows its panel whole: no scroll bar in the notebook.
    {
        wxWindow* rinse = regenerant->GetParent();
        ASSERT_NE(rinse->GetSizer(), nullptr);
        EXPECT_GE(rinse->GetSize().x, rinse->GetSizer()->GetMinSize().x);
        EXPECT_GE(rinse->GetSize().y, rinse->GetSizer()->GetMinSize().y);
    }
    EXPECT_EQ(regenerant->GetSelectedData().second, ModuleProject()->FindDetail("step/rm", 1)->GetStringValue());
    EXPECT_EQ(regenerant->GetSelectedData().second, "HCl");
    EXPECT_EQ(regenerant->GetEntries().front().first, 0L);
    // The chemical choices carry the toolkit's own name for a choice.
    for (const char* key : {"step/rm", "step/cond.chemical"})
        EXPECT_EQ(Field(key)->GetName(), wxChoiceNameStr) << key;
    // Lines of label, field and unit label, as every bound row of the program has them.
    struct Line
    {
        const char* key;
        const char* label;
        const char* unit;
    };
    for (const Line& line : {Line{"step/konz.d", "Concentration as supplied:", "[%]"},
                             Line{"step/konz.a", "Concentration as applied:", "[%]"},
                             Line{"step/reg.temp", "Temperature (Regenerant):", "[\xC2\xB0" "C]"}})
    {
        SCOPED_TRACE(line.key);
        wxWindow* field = Field(line.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::FieldAfterLabel(CurrentPage(), line.label), field);
        const Cells cells = CellsAround(field);
        ASSERT_NE(cells.after, nullptr);
        auto* unit = dynamic_cast<VtUnitLabel*>(cells.after->GetWindow());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetLabel(), wxString::FromUTF8(line.unit));
    }
    const double applied = Value("step/konz.a", 1);
    for (const char* typed : {"150", "-1"})
    {
        pagetest::TypeAndEnter(Field("step/konz.a"), typed);
        EXPECT_DOUBLE_EQ(Value("step/konz.a", 1), applied) << typed;
    }
    // The specific consumption takes any number.
    Enter("step/rmb", 1500.0);
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 1500.0);
    Enter("step/rmb", kCation.dose);
    // A new regenerant is stored by its id.
    ASSERT_TRUE(pagetest::Choose(Field("step/rm"), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("step/rm", 1)->GetStringValue(), "H2SO4");
    ASSERT_TRUE(pagetest::Choose(Field("step/rm"), "HCl"));

    SwitchLanguage("de_DE");
    for (const char* label : {"Concentration as applied", "Temperature (Regenerant)", "Regenerant"})
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(label) + ":"), nullptr) << label;
    EXPECT_NE(wxGetTranslation("Concentration as applied"), "Concentration as applied");
    SwitchLanguage("en_GB");
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    {
        const Cells cells = CellsAround(Field("step/reg.temp"));
        ASSERT_NE(cells.after, nullptr);
        EXPECT_EQ(cells.after->GetWindow()->GetLabel(), wxString::FromUTF8("[\xC2\xB0" "F]"));
    }
    SwitchUnits("iso");

    // An organic load: the applied concentration is one of the regenerant's mixed concentrations.
    ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
    pagetest::SetChecked(Field("INPUT_ORGANICS"), true);
    Enter("organics value", 5.0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* mixed = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(Field("step/mixedregconc"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetName(), wxChoiceNameStr);
    const wxString chosen = ModuleProject()->FindDetail("step/rm", 1)->GetStringValue();
    const auto rows = MasterDatabase::GetMixedChemicalConcentrations("BD", chosen.utf8_string());
    ASSERT_EQ(mixed->GetEntries().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(mixed->GetEntries()[i].first, wxString::FromUTF8(rows[i].id));
    ASSERT_FALSE(rows.empty());
    pagetest::Choose(mixed, wxString::FromUTF8(rows.back().label));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->FindDetail("step/mixedregconc", 1)->GetStringValue(), wxString::FromUTF8(rows.back().id));
    // A stored id of no concentration of this regenerant shows no selection and stays stored.
    ModuleProject()->FindDetail("step/mixedregconc", 1)->SetValue(wxString("no such concentration"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    mixed = dynamic_cast<vtChoiceT<wxString, ChoiceDetail>*>(Field("step/mixedregconc"));
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(ModuleProject()->FindDetail("step/mixedregconc", 1)->GetStringValue(), "no such concentration");
    // The organics panel doses in bed volumes only.
    auto* units = dynamic_cast<wxChoice*>(Field("step/rmb.unit"));
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetCount(), 1u);
    EXPECT_EQ(units->GetString(0), "BV");
}

} // namespace
