// The layout of the mixed bed's filter dimensioning grid in a real project window: its row
// labels, columns, cell borders, the plant figures beside it and the step heads.
#include "MbPagesFixture.h"

#include <vncommon/messages/MBMessages.h>

#include <functional>

// The filter page of every kind: its row labels stand at the right of their column, next to
// their units, a label broken onto two lines as well, in English and in German; the step's
// title stands over both resins (a rental unit's at the left of its one column) and the remark
// beside the rounded freeboard starts at the left of its cell.
TEST_F(MbPages, FilterPageRowLabelsStandAtTheRightOfTheirColumn)
{
    NewProject("MB", "Mixed bed filter labels");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        std::vector<const char*> labels;
    };
    // Short and long labels of each kind, the rubber lining's broken onto two lines.
    const Kind kinds[] = {
        {"MB", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Specific flow rate",
                "Resin volume (as supplied)", "Thickness of rubber lining", "Required min. cyl. height"}},
        {"RTUMB", {"Step", "Resin type", "Ionic load", "Filter area", "Inner filter diameter",
                   "Resin volume (as supplied)", "Required min. cyl. height"}},
        {"MBCHECK", {"Step", "Component", "Ionic load", "Filter area", "Freeboard", "Running time",
                     "Resin volume (as supplied)", "Thickness of rubber lining", "Total cylindrical height"}},
    };
    auto rightEdges = [&](const std::vector<wxString>& labels, const std::string& where) {
        std::set<int> rights, lefts;
        for (const wxString& label : labels)
        {
            auto* text = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), label));
            if (!text)
            {
                ADD_FAILURE() << where << ": missing " << label;
                continue;
            }
            rights.insert(text->GetScreenRect().GetRight());
            lefts.insert(text->GetScreenRect().GetLeft());
            // Broken onto two lines, both keep to the right.
            EXPECT_TRUE(text->GetWindowStyleFlag() & wxALIGN_RIGHT) << where << ": " << label;
        }
        EXPECT_EQ(rights.size(), 1u) << where;
        EXPECT_GT(lefts.size(), 1u) << where;
    };
    for (const Kind& k : kinds)
    {
        if (std::string(k.kind) == "MB")
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        else
        {
            ChooseKind(k.kind);
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        }
        pagetest::Idle();
        std::vector<wxString> english(k.labels.begin(), k.labels.end());
        rightEdges(english, k.kind);
        // The step's title stands centred over both resins' figures, a rental unit's where its
        // one charge's figures start.
        wxWindow* title = pagetest::FindByLabel(CurrentPage(), "Mixbed step");
        VtTextCtrl* ionic = Page()->FindField("compcomp/ia", 1, 1);
        ASSERT_NE(title, nullptr) << k.kind;
        ASSERT_NE(ionic, nullptr) << k.kind;
        if (std::string(k.kind) == "RTUMB")
            EXPECT_NEAR(title->GetScreenRect().GetLeft(), ionic->GetScreenRect().GetLeft(), 3) << k.kind;
        else
        {
            VtTextCtrl* anion = Page()->FindField("compcomp/ia", 1, 2);
            ASSERT_NE(anion, nullptr) << k.kind;
            const wxRect t = title->GetScreenRect();
            EXPECT_NEAR(t.GetLeft() + t.GetRight(),
                        ionic->GetScreenRect().GetLeft() + anion->GetScreenRect().GetRight(), 4)
                << k.kind;
        }
        Screenshot(std::string("filter-dimensioning-labels-") + k.kind);
        SwitchLanguage("de");
        std::vector<wxString> german;
        for (const char* label : k.labels)
            german.push_back(wxGetTranslation(label));
        rightEdges(german, std::string(k.kind) + " de");
        SwitchLanguage("en");
    }
}

// The filter page of every kind in four columns: label, unit, figures, remark. The cation's and
// the anion's figures stand side by side under their resins' names; the anion's own figures under
// its name; a figure of the filter or the bed alone centred between both resins (an installed
// bed's total depths under the cation's); the manual switch and the remark right of the figures.
// So in English and German, in international and US units.
TEST_F(MbPages, FilterPageColumnsAreLabelUnitFiguresAndRemark)
{
    NewProject("MB", "Mixed bed filter columns");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    enum Place
    {
        PerResin,
        AnionOnly,
        Between,
        UnderCation,
        OneCharge
    };
    struct Cell
    {
        const char* label;
        const char* key;
        Place place;
    };
    struct Kind
    {
        const char* kind;
        std::vector<Cell> cells;
    };
    const std::vector<Cell> bed = {{"Ionic load", "compcomp/ia", PerResin},
                                   {"Installed capacity", "compcomp/ik", PerResin},
                                   {"Operating capacity", "compcomp/nk", PerResin},
                                   {"Operating capacity A3-SiO2", "compcomp/nk.a3sio2", AnionOnly},
                                   {"Operating capacity SiO2", "compcomp/nk.sio2", AnionOnly},
                                   {"Specific flow rate", "compartment/svb", Between},
                                   {"Spec. silica load", "compcomp/sio2spec", AnionOnly},
                                   {"Spec. organic load", "compcomp/tocspec", AnionOnly},
                                   {"Resin volume (as supplied)", "compcomp/vol", PerResin},
                                   {"Linear velocity", "filter/v", Between},
                                   {"Filter diameter", "filter/d", Between},
                                   {"Thickness of rubber lining", "filter/ds.gum", Between},
                                   {"Min. bed depth", "compcomp/sh.min", PerResin},
                                   {"Freeboard", "compartment/h.fb", Between},
                                   {"Pressure loss", "compcomp/dp", PerResin}};
    auto with = [](std::vector<Cell> a, const std::vector<Cell>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Kind kinds[] = {
        {"MB", with(bed, {{"Theoretical capacity", "compcomp/nk.theoretical", PerResin},
                          {"Min. total bed depth", "compartment/sh.min.total", Between},
                          {"Max. total bed depth", "compartment/sh.max.total", Between},
                          {"Required min. cyl. height", "compartment/h.cyl", Between}})},
        {"MBCHECK", with(bed, {{"Min. total bed depth", "compartment/sh.min.total", UnderCation},
                               {"Max. total bed depth", "compartment/sh.max.total", UnderCation},
                               {"Total cylindrical height", "compartment/h.cyl", Between},
                               {"Running time", "compcomp/lz", PerResin}})},
        {"RTUMB", {{"Ionic load", "compcomp/ia", OneCharge},
                   {"Operating capacity", "compcomp/nk", OneCharge},
                   {"Specific flow rate", "compartment/svb", OneCharge},
                   {"Inner filter diameter", "filter/d", OneCharge},
                   {"Pressure loss", "compcomp/dp", OneCharge},
                   {"Required min. cyl. height", "compartment/h.cyl", OneCharge}}},
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    // The window made right after a row's label: its unit.
    auto unitOf = [](wxWindow* label) -> wxStaticText* {
        const wxWindowList& siblings = label->GetParent()->GetChildren();
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (*it == label && ++it != siblings.end())
                return dynamic_cast<wxStaticText*>(*it);
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        const bool twoResins = std::string(k.kind) != "RTUMB";
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr) << k.kind;
        for (const Display& d : displays)
        {
            const std::string where = std::string(k.kind) + " " + d.language + " " + d.units;
            SCOPED_TRACE(where);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            // The resins' names head their columns, the components' kinds above them.
            wxWindow* cation = pagetest::FindByName(CurrentPage(), "resin.name.1");
            wxWindow* anion = twoResins ? pagetest::FindByName(CurrentPage(), "resin.name.2") : cation;
            ASSERT_NE(cation, nullptr);
            ASSERT_NE(anion, nullptr);
            const wxRect c = cation->GetScreenRect(), a = anion->GetScreenRect();
            if (twoResins)
            {
                EXPECT_GT(a.GetLeft(), c.GetRight());
                for (wxTextCtrl* heading : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
                    if (heading->GetValue() == "SAC" || heading->GetValue() == "SBA")
                    {
                        EXPECT_NEAR(heading->GetScreenRect().GetLeft(),
                                    (heading->GetValue() == "SAC" ? c : a).GetLeft(), 1)
                            << heading->GetValue();
                    }
            }
            std::set<int> unitLefts;
            for (const Cell& cell : k.cells)
            {
                SCOPED_TRACE(cell.label);
                wxWindow* label = pagetest::FindByLabel(CurrentPage(), wxGetTranslation(cell.label));
                ASSERT_NE(label, nullptr);
                const bool perResin = wxString(cell.key).StartsWith("compcomp/");
                VtTextCtrl* first = Page()->FindField(cell.key, 1, perResin ? (cell.place == AnionOnly ? 2 : 1) : -1);
                VtTextCtrl* second = cell.place == PerResin ? Page()->FindField(cell.key, 1, 2) : nullptr;
                ASSERT_NE(first, nullptr);
                const wxRect f = first->GetScreenRect();
                // The unit after the label, before the figures.
                wxStaticText* unit = unitOf(label);
                ASSERT_NE(unit, nullptr);
                EXPECT_FALSE(unit->GetLabel().empty());
                const wxRect u = unit->GetScreenRect();
                EXPECT_GE(u.GetLeft(), label->GetScreenRect().GetRight());
                EXPECT_LT(u.GetRight(), std::min(f.GetLeft(), c.GetLeft()));
                unitLefts.insert(u.GetLeft());
                switch (cell.place)
                {
                case PerResin:
                    ASSERT_NE(second, nullptr);
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    EXPECT_NEAR(second->GetScreenRect().GetLeft(), a.GetLeft(), 1);
                    break;
                case AnionOnly:
                    EXPECT_EQ(Page()->FindField(cell.key, 1, 1), nullptr);
                    EXPECT_NEAR(f.GetLeft(), a.GetLeft(), 1);
                    break;
                case Between:
                    EXPECT_NEAR(f.GetLeft() + f.GetRight(), c.GetLeft() + a.GetRight(), 3);
                    break;
                case UnderCation:
                case OneCharge:
                    EXPECT_NEAR(f.GetLeft(), c.GetLeft(), 1);
                    break;
                }
            }
            // The units stand in one column.
            EXPECT_EQ(unitLefts.size(), 1u);
            // The manual switch and the remark right of every figure.
            wxWindow* manual = pagetest::FindByName(CurrentPage(), "manual.input");
            ASSERT_NE(manual, nullptr);
            EXPECT_GT(manual->GetScreenRect().GetLeft(), a.GetRight());
            if (std::string(k.kind) == "MB")
            {
                wxWindow* remark = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("(after rounding)"));
                ASSERT_NE(remark, nullptr);
                EXPECT_GT(remark->GetScreenRect().GetLeft(), a.GetRight());
            }
            // A page of two resins and its switch fit beside the project tree.
            EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-columns-") + wxString(k.kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter grid's cells: labels and units with a border of 3 on every side, the figures, the
// headings, the resins' names, the empty cells and the manual switch with 3 on the left, right and
// top, so that the rows close up under each other. A rental unit's result sheet borders every cell
// with 3 on every side, vertically centred, its plant figures too (their labels at the right).
TEST_F(MbPages, FilterPageGridCellsAreBorderedLeftRightAndTop)
{
    NewProject("MB", "Mixed bed filter borders");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    ModuleProject()->FindDetail("project/nk.use.sio2capacity")->SetValue(true);
    constexpr int kSides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    enum Expect
    {
        AllRound,  // labels, remarks and units
        OpenBelow, // figures, headings, names, empty cells, the switch
    };
    auto sidesOf = [&](const wxSizerItem* item) { return item->GetFlag() & kSides; };
    bool rental = false;
    auto check = [&](const wxSizerItem* item, Expect expect, const std::string& what) {
        EXPECT_EQ(sidesOf(item), expect == AllRound || rental ? kSides : (wxLEFT | wxRIGHT | wxTOP)) << what;
        EXPECT_EQ(item->GetBorder(), 3) << what;
        if (rental)
            EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL) << what;
    };
    struct Display
    {
        const char* language;
        const char* units;
    };
    const Display displays[] = {{"en", "iso"}, {"de", "iso"}, {"en", "us"}};
    for (const char* kind : {"MB", "MBCHECK", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        rental = std::string(kind) == "RTUMB";
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != kind)
            ChooseKind(kind);
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const Display& d : displays)
        {
            SCOPED_TRACE(std::string(d.language) + " " + d.units);
            SwitchLanguage(d.language);
            SwitchUnits(d.units);
            pagetest::Idle();
            wxWindow* ionic = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Ionic load"));
            ASSERT_NE(ionic, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(ionic->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            ASSERT_EQ(grid->GetCols(), 4);
            int figures = 0, spacers = 0;
            const wxSizerItemList& items = grid->GetChildren();
            int index = 0;
            for (auto it = items.begin(); it != items.end(); ++it, ++index)
            {
                const wxSizerItem* item = *it;
                const int column = index % 4;
                const std::string where =
                    "row " + std::to_string(index / 4 + 1) + " column " + std::to_string(column + 1);
                if (item->IsSpacer())
                {
                    EXPECT_EQ(item->GetSpacer(), wxSize(5, 5)) << where;
                    check(item, OpenBelow, where);
                    ++spacers;
                }
                else if (item->IsSizer())
                {
                    // The resins' figures side by side: each bordered as a single figure is.
                    for (const wxSizerItem* cell : item->GetSizer()->GetChildren())
                    {
                        check(cell, OpenBelow, where + " (resin's cell)");
                        ++figures;
                    }
                }
                else if (wxWindow* w = item->GetWindow(); dynamic_cast<wxTextCtrl*>(w) || dynamic_cast<wxCheckBox*>(w))
                {
                    check(item, OpenBelow, where + " " + w->GetName().ToStdString());
                    ++figures;
                }
                else
                    check(item, AllRound, where + " " + (w ? w->GetLabel().ToStdString() : std::string()));
            }
            EXPECT_GT(figures, 10);
            EXPECT_GT(spacers, 3);
            // The plant's rows in their box: 3 pixels apart side by side, closed up under each
            // other; a rental unit's apart on every side, label, figure and unit.
            VtTextCtrl* flow = Page()->FindField("project/qbrutto");
            ASSERT_NE(flow, nullptr);
            int plantIndex = 0;
            for (const wxSizerItem* item : flow->GetContainingSizer()->GetChildren())
            {
                const std::string where = "plant cell " + std::to_string(plantIndex + 1);
                EXPECT_EQ(sidesOf(item), rental ? kSides : wxLEFT | wxRIGHT) << where;
                EXPECT_EQ(item->GetBorder(), 3) << where;
                if (rental)
                {
                    EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL) << where;
                    if (plantIndex % 3 == 0)
                        EXPECT_TRUE(item->GetFlag() & wxALIGN_RIGHT) << where;
                }
                ++plantIndex;
            }
            // Gross flow, cycle time and capacity; a check's flow alone.
            EXPECT_EQ(plantIndex, std::string(kind) == "MBCHECK" ? 3 : 9);
            // With the wider borders a page of two resins and its switch still fit beside the tree;
            // a rental unit's sheet scrolls in a window of its own.
            if (rental)
            {
                auto* frame = dynamic_cast<wxScrolledWindow*>(flow->GetParent()->GetParent());
                ASSERT_NE(frame, nullptr);
                EXPECT_LE(frame->GetVirtualSize().x, frame->GetClientSize().x);
            }
            else
                EXPECT_LE(Page()->GetVirtualSize().x, Page()->GetClientSize().x);
            Screenshot(std::string("filter-dimensioning-borders-") + wxString(kind).Lower().ToStdString() + "-" +
                       d.language + "-" + d.units);
        }
        SwitchUnits("iso");
        SwitchLanguage("en");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page of each kind of bed: in a wide window the box of the plant's figures (gross flow,
// cycle time, capacity) stands right of the bed's grid, in the same row; in the 1280 x 800 window it goes below the grid,
// where the grid leaves no room, nothing cut off, nothing over anything else and nothing beyond the page's right edge, also
// after the window was wide and narrowed again.
TEST_F(MbPages, FilterPagePlantFiguresStandRightOfTheGridWhereThePageIsWide)
{
    NewProject("MB", "Mixed bed filter page row");
    EnterFeed();
    pagetest::Record().answer = wxNO;
    struct Kind
    {
        const char* kind;
        const char* grid; // the title of the bed's box
        const char* shot; // screenshot prefix
        bool besideWhenNarrow; // one resin's grid leaves room for the box at 1280 x 800
    };
    const Kind kinds[] = {{"MB", nullptr, "filter-dimensioning", false},
                          {"MBCHECK", nullptr, "filter-dimensioning-check", false},
                          {"RTUMB", nullptr, "filter-dimensioning-rental-unit", true}};
    struct WindowSize
    {
        int width, height;
        const char* shot;
        bool wide;
    };
    const WindowSize windows[] = {{1280, 800, "1280", false}, {1920, 1080, "wide", true}, {1280, 800, "1280", false}};
    auto box = [](wxWindow* page, const char* title) -> wxStaticBox* {
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetLabel() == title)
                return b;
        return nullptr;
    };
    // The box around the plant's gross flow field.
    auto plantBox = [](wxWindow* page) -> wxStaticBox* {
        wxWindow* flow = pagetest::FindByName(page, "project/qbrutto");
        if (!flow)
            return nullptr;
        for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
            if (b->IsShown() && b->GetScreenRect().Contains(flow->GetScreenRect()))
                return b;
        return nullptr;
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.kind);
        if (ModuleProject()->FindDetail("arrangement/type")->GetStringValue() != k.kind)
            ChooseKind(k.kind);
        // An installed bed shows its page before its volumes are entered.
        ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        for (const WindowSize& w : windows)
        {
            SCOPED_TRACE(w.width);
            Window()->SetSize(0, 0, w.width, w.height);
            SettleWindowSize();
            ASSERT_EQ(Window()->GetSize(), wxSize(w.width, w.height));
            DetailPage* page = Page();
            ASSERT_NE(page, nullptr);
            wxStaticBox* plant = plantBox(page);
            ASSERT_NE(plant, nullptr);
            const wxRect s = plant->GetScreenRect();
            // A framed grid is its box; an unframed one spans its first label to its last field
            // and the manual switch.
            wxRect g;
            if (k.grid)
            {
                wxStaticBox* grid = box(page, k.grid);
                ASSERT_NE(grid, nullptr);
                g = grid->GetScreenRect();
            }
            else
            {
                for (const char* title : {"Project specification", "Mixed bed", "Resin charge"})
                    if (wxStaticBox* other = box(page, title))
                    {
                        EXPECT_EQ(other, plant) << title;
                    }
                wxWindow* step = pagetest::FindByLabel(page, "Step");
                wxWindow* height = pagetest::FindByName(page, "compartment/h.cyl");
                wxWindow* manual = pagetest::FindByName(page, "manual.input");
                ASSERT_NE(step, nullptr);
                ASSERT_NE(height, nullptr);
                ASSERT_NE(manual, nullptr);
                g = step->GetScreenRect().Union(height->GetScreenRect()).Union(manual->GetScreenRect());
            }
            EXPECT_FALSE(g.Intersects(s));
            if (w.wide || k.besideWhenNarrow)
            {
                EXPECT_GT(s.GetLeft(), g.GetRight());
                if (k.grid)
                    EXPECT_EQ(s.GetTop(), g.GetTop());
                else
                    EXPECT_NEAR(s.GetTop(), g.GetTop(), 24) << "the box and the grid start one row";
            }
            else
            {
                EXPECT_GT(s.GetTop(), g.GetBottom());
            }
            // No sideways scrolling: the page scrolls over no more than its width.
            EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x);
            EXPECT_LE(s.GetRight(), page->GetScreenRect().GetRight());
            // Every control whole inside the area the page scrolls over and clear of the others,
            // but for those a box frames.
            const wxRect area(wxPoint(0, 0), page->GetVirtualSize());
            std::vector<std::pair<wxWindow*, wxRect>> shown;
            for (wxWindow* child : page->GetChildren())
            {
                if (!child->IsShown() || child->IsTopLevel())
                    continue;
                wxRect r = child->GetRect();
                r.SetPosition(page->CalcUnscrolledPosition(r.GetPosition()));
                EXPECT_TRUE(area.Contains(r)) << child->GetName() << " at " << r.x << ", " << r.y << " (" << r.width
                                              << " x " << r.height << ") outside " << area.width << " x "
                                              << area.height;
                auto frames = [](wxWindow* b, const wxRect& outer, const wxRect& inner) {
                    return dynamic_cast<wxStaticBox*>(b) && outer.Contains(inner);
                };
                for (const auto& [other, rect] : shown)
                    EXPECT_FALSE(rect.Intersects(r) && !frames(other, rect, r) && !frames(child, r, rect))
                        << child->GetName() << " over " << other->GetName();
                shown.emplace_back(child, r);
            }
            EXPECT_TRUE(Screenshot(std::string(k.shot) + "-" + w.shot));
        }
    }
}

// The step's head stands in the bold form of the page's font and is drawn in it (the toolkit's
// width of the head is its text's width in bold), as made and after a language switch and back,
// on the design's page and on a rental unit's.
TEST_F(MbPages, FilterStepHeadShowsTheBoldFormOfThePageFont)
{
    NewProject("MB", "Mixed bed filter head");
    EnterFeed();
    for (const char* kind : {"MB", "RTUMB"})
    {
        SCOPED_TRACE(kind);
        if (std::string(kind) == "MB")
            ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
        else
        {
            ChooseKind(kind);
            ASSERT_NE(WalkToFilterOfTheKind(), nullptr);
        }
        for (const char* language : {"en_GB", "de_DE", "en_GB"})
        {
            SCOPED_TRACE(language);
            SwitchLanguage(language);
            pagetest::Idle();
            ASSERT_NE(Page(), nullptr);
            auto* head =
                dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Mixbed step")));
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->GetFont(), Page()->GetFont().Bold());
            EXPECT_NEAR(head->GetBestSize().x, head->GetTextExtent(head->GetLabel()).x, 3);
            wxWindow* step = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Step"));
            ASSERT_NE(step, nullptr);
            EXPECT_NE(step->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        }
    }
}
