// The layout of the softening regeneration-sequence page in a real project window: its tabs'
// grids, fields, borders and scrolling, and figures that stand whole in every unit and language.
#include "SdPagesFixture.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/statline.h>

#include <functional>
#include <map>

// The net production stands in a grid without gaps, in fields 110 wide; the waste water and the
// regenerants in fields 80 wide, or as wide as the longest six-digit figure needs where that is
// more; the regenerant's name in a field of the toolkit's own width. With both steps the second
// step's net production has a column of its own. The regenerant table's empty cells of its head
// and unit row are empty texts.
TEST_F(SdPages, NetProductionTabSizesItsGridAndFields)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        const int figure = measure->GetSizeFromTextSize(measure->GetTextExtent("0.0000123456").x).x;
        measure->Destroy();
        // The tab's figures carry no window name; they are found through their bindings.
        ASSERT_NE(ShownDetailPage(), nullptr);
        for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(tab))
            EXPECT_TRUE(f->GetName().empty()) << f->GetName();
        const auto field = [&](const char* detail, int step = -1) -> wxWindow* {
            VtTextCtrl* f = ShownDetailPage()->FindField(detail, step);
            return f && tab->IsDescendant(f) ? f : nullptr;
        };
        const struct
        {
            const char* detail;
            int step; // -1: the plant's
            int width;
        } cases[] = {{"project/wnetto", -1, 110}, {"project/qnetto", -1, 110}, {"step/m.th", 1, 80},
                     {"step/c.other.a", 1, 80},   {"step/m.neutral", 1, 80},   {"step/rb.spec", 1, 80},
                     {"step/wnetto", 2, 110},     {"step/qnetto", 2, 110},     {"step/rb.neutral", 2, 80}};
        for (const auto& c : cases)
        {
            if (c.step == 2 && !twoSteps)
                continue;
            SCOPED_TRACE(std::string(c.detail) + " " + std::to_string(c.step));
            wxWindow* f = field(c.detail, c.step);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->GetMinSize().x, c.width == 80 ? std::max(f->FromDIP(80), figure) : f->FromDIP(c.width));
        }
        auto* grid = dynamic_cast<wxFlexGridSizer*>(field("project/wnetto")->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), twoSteps ? 5 : 3);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        // Both boxes lay out side by side; the waste water's column holds the tables over a spacer,
        // the note, the regenerants and a closing spacer, the cation table two spacers below it.
        wxSizer* content = field("project/wnetto")->GetParent()->GetSizer();
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(content->GetItemCount(), 2u);
        std::vector<wxStaticBoxSizer*> boxes;
        for (size_t i = 0; i < 2; ++i)
            boxes.push_back(dynamic_cast<wxStaticBoxSizer*>(content->GetItem(i)->GetSizer()));
        for (wxStaticBoxSizer* box : boxes)
        {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL) << box->GetStaticBox()->GetLabel();
        }
        ASSERT_EQ(boxes[1]->GetItemCount(), 1u);
        wxSizer* column = boxes[1]->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(column, nullptr);
        const auto isSpacer = [](wxSizerItem* item) { return item->IsSpacer() && item->GetSize() == wxSize(5, 5); };
        ASSERT_EQ(column->GetItemCount(), 5u);
        EXPECT_TRUE(isSpacer(column->GetItem(1)));
        EXPECT_TRUE(isSpacer(column->GetItem(4)));
        wxSizer* tables = column->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(tables, nullptr);
        wxSizer* cations = tables->GetItem(size_t{0})->GetSizer();
        ASSERT_NE(cations, nullptr);
        ASSERT_EQ(cations->GetItemCount(), 3u);
        EXPECT_TRUE(isSpacer(cations->GetItem(1)));
        EXPECT_TRUE(isSpacer(cations->GetItem(2)));
        // The regenerant table's head leaves its second column, and its unit row its first, an
        // empty text.
        wxSizer* regenerants = column->GetItem(3)->GetSizer();
        ASSERT_NE(regenerants, nullptr);
        for (size_t cell : {size_t{1}, size_t{4}})
        {
            SCOPED_TRACE("regenerant table cell " + std::to_string(cell));
            auto* text = dynamic_cast<wxStaticText*>(regenerants->GetItem(cell)->GetWindow());
            ASSERT_NE(text, nullptr);
            EXPECT_TRUE(text->GetLabel().empty());
        }
        int names = 0;
        for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
            if (!dynamic_cast<VtTextCtrl*>(t))
            {
                ++names;
                EXPECT_EQ(t->GetMinSize().x, wxDefaultCoord) << t->GetValue();
            }
        EXPECT_EQ(names, twoSteps ? 2 : 1);
    };

    OnTheSequencePagesOfOneAndOfBothSteps("Net production of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The regeneration-parameter tab gives all its fields one width: the widest of 110 pixels, the
// first step's resin name and the second step's resin type, as a text field needs it. Each
// step's regenerant stretches over its column, and the two dilution heads share their cell.
TEST_F(SdPages, RegenerationParameterTabGivesAllFieldsTheWidthOfTheWidestResinText)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10710);
        ASSERT_NE(tab, nullptr);
        Project* project = ModuleProject();
        ASSERT_NE(project, nullptr);
        const int steps = twoSteps ? 2 : 1;
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        int width = tab->FromDIP(110);
        // Each step's resin is the first component of its first compartment and filter.
        for (int s = 1; s <= steps; ++s)
        {
            const DetailData* d = project->FindDetail(s == 1 ? "compcomp/resin.name" : "compcomp/resin.type", s, 1, 1, 1);
            ASSERT_NE(d, nullptr) << s;
            width = std::max(width, measure->GetSizeFromTextSize(measure->GetTextExtent(d->GetStringValue()).x).x);
        }
        measure->Destroy();
        std::vector<wxTextCtrl*> texts;
        const std::vector<wxTextCtrl*> fields = pagetest::FindAll<wxTextCtrl>(tab);
        ASSERT_FALSE(fields.empty());
        for (wxTextCtrl* f : fields)
        {
            EXPECT_EQ(f->GetMinSize().x, width) << f->GetName() << " " << f->GetValue();
            if (!dynamic_cast<VtTextCtrl*>(f))
                texts.push_back(f);
        }
        // The resin names first, then the regenerants, a step each.
        ASSERT_EQ(texts.size(), 2u * steps);
        EXPECT_EQ(texts.front()->GetValue(), project->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue());
        wxSizer* content = fields.front()->GetParent()->GetSizer();
        ASSERT_NE(content, nullptr);
        const auto stretched = [&](wxWindow* w) {
            wxSizer* cell = w->GetContainingSizer();
            ASSERT_NE(cell, nullptr);
            wxSizerItem* item = cell->GetItem(w);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetProportion(), 1) << w->GetName();
            wxSizerItem* inGrid = content->GetItem(cell, true);
            ASSERT_NE(inGrid, nullptr);
            EXPECT_TRUE(inGrid->GetFlag() & wxEXPAND) << w->GetName();
        };
        for (std::size_t n = steps; n < texts.size(); ++n)
        {
            SCOPED_TRACE("regenerant " + std::to_string(n));
            stretched(texts[n]);
        }
        int heads = 0;
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(tab))
            if (t->GetLabel() == "1. Dilution" || t->GetLabel() == "2. Dilution")
            {
                ++heads;
                SCOPED_TRACE(t->GetLabel().ToStdString());
                stretched(t);
            }
        EXPECT_EQ(heads, 2 * steps);
    };

    OnTheSequencePagesOfOneAndOfBothSteps("Regeneration parameters of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The regeneration-parameter grid has borders of 3 pixels, each kind of cell on its own sides: a
// row label above and beside it, a unit above and after it, a spacer all round, a step's cell
// after it, and inside the cell each field and heading above and before it; the regenerant,
// specific consumption and concentration as supplied stand in the step's column itself with their
// borders above and before them, the stretched regenerant's also after it. The grid has no gaps,
// and it and its box stretch in borders of 3.
TEST_F(SdPages, RegenerationParameterGridCellsHaveTheirBordersOnTheirOwnSides)
{
    const auto check = [this](bool twoSteps) {
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10710);
        ASSERT_NE(tab, nullptr);
        const std::vector<VtTextCtrl*> fields = pagetest::FindAll<VtTextCtrl>(tab);
        ASSERT_FALSE(fields.empty());
        // The grid is the table the first figure's cell stands in.
        std::function<wxFlexGridSizer*(wxSizer*)> gridOf = [&](wxSizer* sizer) -> wxFlexGridSizer* {
            for (wxSizerItem* item : sizer->GetChildren())
                if (wxSizer* inner = item->GetSizer())
                {
                    if (auto* grid = dynamic_cast<wxFlexGridSizer*>(inner))
                        return grid;
                    if (wxFlexGridSizer* grid = gridOf(inner))
                        return grid;
                }
            return nullptr;
        };
        wxFlexGridSizer* grid = gridOf(fields.front()->GetParent()->GetSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), twoSteps ? 5 : 3);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        // The grid stretches over its box, a horizontal one, which stretches over the tab.
        wxSizerItem* boxItem = fields.front()->GetParent()->GetSizer()->GetItem(size_t{0});
        auto* box = dynamic_cast<wxStaticBoxSizer*>(boxItem->GetSizer());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Resins and regenerants");
        EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL);
        wxSizerItem* gridItem = box->GetItem(grid);
        ASSERT_NE(gridItem, nullptr);
        for (wxSizerItem* framed : {boxItem, gridItem})
        {
            EXPECT_EQ(framed->GetFlag() & (wxEXPAND | wxALL), wxEXPAND | wxALL);
            EXPECT_EQ(framed->GetBorder(), 3);
        }
        const auto sides = [](const wxSizerItem* item) { return item->GetFlag() & wxALL; };
        const int columns = grid->GetCols();
        int index = 0, cells = 0, inCells = 0, direct = 0;
        for (wxSizerItem* item : grid->GetChildren())
        {
            const int column = index++ % columns;
            SCOPED_TRACE("item " + std::to_string(index - 1));
            EXPECT_EQ(item->GetBorder(), 3);
            if (item->IsSpacer())
                EXPECT_EQ(sides(item), wxALL);
            else if (item->IsWindow() && column >= 2)
            {
                // The regenerant, specific consumption and concentration as supplied stand in the
                // step's column itself.
                ++direct;
                const bool stretched = item->GetProportion() > 0;
                EXPECT_EQ(stretched, dynamic_cast<VtTextCtrl*>(item->GetWindow()) == nullptr);
                EXPECT_EQ(sides(item), stretched ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxLEFT);
                EXPECT_TRUE(item->GetFlag() & (stretched ? wxEXPAND : wxALIGN_CENTER_VERTICAL));
            }
            else if (item->IsWindow())
                EXPECT_EQ(sides(item), column == 0 ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxRIGHT);
            else if (wxSizer* cell = item->GetSizer())
            {
                ++cells;
                EXPECT_EQ(sides(item), wxRIGHT);
                for (wxSizerItem* inner : cell->GetChildren())
                    if (inner->IsWindow())
                    {
                        ++inCells;
                        const bool stretched = inner->GetProportion() > 0 && dynamic_cast<wxTextCtrl*>(inner->GetWindow());
                        EXPECT_EQ(inner->GetBorder(), 3);
                        EXPECT_EQ(sides(inner), stretched ? wxTOP | wxLEFT | wxRIGHT : wxTOP | wxLEFT);
                        EXPECT_TRUE(inner->GetFlag() & wxALIGN_CENTER_VERTICAL);
                    }
            }
        }
        EXPECT_GT(cells, 0);
        EXPECT_GT(inCells, cells);
        EXPECT_EQ(direct, 3 * (twoSteps ? 2 : 1));
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Regeneration parameter borders of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the net production tab stands whole in its field, in each unit system and
// language: a waste-water or regenerant figure of six significant digits below 0.1 (the sample's
// specific consumption in lb/ft3) needs more room than 80 pixels leave inside the field's frame.
TEST_F(SdPages, NetProductionFiguresStandWholeInEveryUnitSystemAndLanguage)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const struct
    {
        const char* language;
        const char* page;
        const char* units;
    } settings[] = {{"en_GB", "Regeneration sequence", "iso"}, {"en_GB", "Regeneration sequence", "us"},
                    {"en_GB", "Regeneration sequence", "user"}, {"de_DE", "Regenerierablauf", "iso"},
                    {"de_DE", "Regenerierablauf", "us"},       {"de_DE", "Regenerierablauf", "user"}};
    for (const auto& s : settings)
    {
        SCOPED_TRACE(std::string(s.language) + " " + s.units);
        SwitchLanguage(s.language);
        SwitchUnits(s.units);
        ASSERT_NE(ChoosePage(s.page), nullptr);
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        int figures = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
        {
            const wxString shown = field->GetValue();
            ASSERT_FALSE(shown.empty()) << field->GetName();
            EXPECT_LE(measure->GetSizeFromTextSize(measure->GetTextExtent(shown).x).x, field->GetMinSize().x)
                << field->GetName() << " \"" << shown << "\"";
            ++figures;
        }
        measure->Destroy();
        EXPECT_EQ(figures, 21); // net capacity and flow, 16 waste-water figures, 3 of the regenerant
    }
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A waste-water or regenerant figure stands whole however small it is: six significant digits are
// written out down to 0.00001 (a soft feed's specific consumption in lb/ft3 reads "0.000390175"),
// and below that with a power of ten. Each figure is put into a waste-water amount, a concentration
// and a regenerant field, with the decimal point and with the decimal comma.
TEST_F(SdPages, SmallWasteWaterAndRegenerantFiguresStandWhole)
{
    ASSERT_NE(OpenSample("SD"), 0);
    const struct
    {
        double value;
        const char* shown;
    } figures[] = {{0.0238007, "0.0238007"},
                   {0.000390175, "0.000390175"},
                   {0.0000123456, "0.0000123456"},
                   {0.00000123456, "1.23456e-06"},
                   {999999.0, "999999"}};
    for (const char* language : {"en_GB", "de_DE"})
    {
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(std::string(language) == "en_GB" ? "Regeneration sequence" : "Regenerierablauf"), nullptr);
        wxWindow* tab = pagetest::FindById(CurrentPage(), 10730);
        ASSERT_NE(tab, nullptr);
        auto* measure = new wxTextCtrl(tab, wxID_ANY);
        for (const auto& f : figures)
            for (const char* detail : {"step/m.other.c", "step/c.sio2", "step/rb.spec"})
            {
                SCOPED_TRACE(std::string(language) + " " + detail + " " + f.shown);
                DetailData* d = Sd()->FindDetail(detail, 1);
                ASSERT_NE(d, nullptr);
                d->SetValue(f.value);
                CurrentPage()->TransferDetailsToWindow();
                // The tab's figures carry no name: they are found through their bindings.
                ASSERT_NE(ShownDetailPage(), nullptr);
                VtTextCtrl* field = ShownDetailPage()->FindField(detail, 1);
                ASSERT_NE(field, nullptr);
                ASSERT_TRUE(tab->IsDescendant(field));
                wxString expected = f.shown;
                if (std::string(language) == "de_DE")
                    expected.Replace(".", ",");
                const wxString shown = field->GetValue();
                EXPECT_EQ(shown, expected);
                EXPECT_LE(measure->GetSizeFromTextSize(measure->GetTextExtent(shown).x).x, field->GetMinSize().x);
            }
        measure->Destroy();
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A step table's eight columns stand without gaps. Every figure, entered or shown, stands in a
// field 80 wide, the regenerant's concentration in one 50 wide or as wide as its figure needs; the regenerant's name and the
// resin type in plain fields 50 wide, the resin's name in one as wide as its text; every field
// sits centred in its cell.
TEST_F(SdPages, StepTabsSizeTheirGridAndFields)
{
    const auto check = [this](bool twoSteps) {
        for (int id : twoSteps ? std::vector<int>{10720, 10721} : std::vector<int>{10720})
        {
            SCOPED_TRACE(id);
            wxWindow* tab = pagetest::FindById(CurrentPage(), id);
            ASSERT_NE(tab, nullptr);
            const struct
            {
                const char* detail;
                int width;
                bool always;
            } cases[] = {{"stepcomp/v.bw", 80, false},  {"stepcomp/t.bw", 80, false}, {"stepcomp/q.bw", 80, false},
                         {"stepcomp/t.set", 80, false}, {"stepcomp/v.in1", 80, true}, {"stepcomp/q.in1", 80, true},
                         {"stepcomp/t.in1", 80, true},  {"stepcomp/bv.ww", 80, true}, {"stepcomp/v.fast", 80, true},
                         {"step/q.cyc", 80, true},      {"step/t.cyc", 80, true},     {"step/t.serv", 80, true},
                         {"step/vol.waste", 80, true}};
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.detail);
                wxWindow* f = pagetest::FindByName(tab, c.detail);
                if (!f && !c.always)
                    continue;
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->GetMinSize().x, f->FromDIP(c.width));
            }
            // The concentration stands 50 wide, or wider where its figure would be cut there.
            auto* concentration = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "step/konz.a1"));
            ASSERT_NE(concentration, nullptr);
            EXPECT_GE(concentration->GetMinSize().x, concentration->FromDIP(50));
            EXPECT_GE(concentration->GetSize().x,
                      concentration->GetSizeFromTextSize(concentration->GetTextExtent(concentration->GetValue())).x)
                << concentration->GetValue();
            auto* grid = dynamic_cast<wxFlexGridSizer*>(pagetest::FindByName(tab, "stepcomp/v.in1")->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetCols(), 8);
            EXPECT_EQ(grid->GetHGap(), 0);
            EXPECT_EQ(grid->GetVGap(), 0);
            // The unit row opens with the resin's name and type.
            ASSERT_GT(grid->GetItemCount(), 9u);
            auto* name = dynamic_cast<wxTextCtrl*>(grid->GetItem(size_t{8})->GetWindow());
            auto* type = dynamic_cast<wxTextCtrl*>(grid->GetItem(size_t{9})->GetWindow());
            ASSERT_NE(name, nullptr);
            ASSERT_NE(type, nullptr);
            EXPECT_FALSE(name->GetValue().empty());
            auto* measure = new wxTextCtrl(tab, wxID_ANY);
            EXPECT_EQ(name->GetMinSize().x, measure->GetSizeFromTextSize(measure->GetTextExtent(name->GetValue()).x).x);
            measure->Destroy();
            EXPECT_EQ(type->GetSize().x, type->FromDIP(50));
            int regenerants = 0;
            for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
                if (!dynamic_cast<VtTextCtrl*>(t) && t != name && t != type)
                {
                    ++regenerants;
                    EXPECT_EQ(t->GetSize().x, t->FromDIP(50)) << t->GetValue();
                }
            EXPECT_EQ(regenerants, 1);
            // Fields sit centred in their cells, the text fields as the figures.
            for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(tab))
                if (wxSizerItem* item = grid->GetItem(t))
                {
                    const int centred = dynamic_cast<VtTextCtrl*>(t) ? wxALIGN_CENTER_VERTICAL : wxALIGN_CENTER;
                    EXPECT_EQ(item->GetFlag() & centred, centred) << t->GetName() << " " << t->GetValue();
                }
        }
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Step tables of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every tab holds a scrolled window over its whole panel and in it the tab's content at its own
// height, in a border of 3 all round. The scrolled window stands without a border on the
// regeneration-parameter and step tabs, in one of 3 on the net production and final water tabs.
TEST_F(SdPages, EveryTabScrollsItsContentAtTheContentsOwnHeight)
{
    const auto check = [this](bool) {
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        const std::map<int, int> scrolledBorder = {{10710, 0}, {10720, 0}, {10721, 0}, {10730, 3}};
        for (size_t n = 0; n < books.front()->GetPageCount(); ++n)
        {
            SCOPED_TRACE(books.front()->GetPageText(n).ToStdString());
            wxWindow* tab = books.front()->GetPage(n);
            ASSERT_EQ(scrolledBorder.count(tab->GetId()), 1u) << tab->GetId();
            ASSERT_NE(tab->GetSizer(), nullptr);
            ASSERT_EQ(tab->GetSizer()->GetItemCount(), 1u);
            wxSizerItem* scrolledItem = tab->GetSizer()->GetItem(size_t{0});
            auto* scrolled = dynamic_cast<wxScrolledWindow*>(scrolledItem->GetWindow());
            ASSERT_NE(scrolled, nullptr);
            ASSERT_NE(scrolled->GetSizer(), nullptr);
            wxSizerItem* contentItem = scrolled->GetSizer()->GetItem(size_t{0});
            ASSERT_NE(dynamic_cast<wxPanel*>(contentItem->GetWindow()), nullptr);
            const int border = scrolledBorder.at(tab->GetId());
            const struct
            {
                const char* item;
                wxSizerItem* sizerItem;
                int proportion, border;
            } cases[] = {{"scrolled window", scrolledItem, 1, border}, {"content", contentItem, 0, 3}};
            for (const auto& c : cases)
            {
                SCOPED_TRACE(c.item);
                EXPECT_EQ(c.sizerItem->GetProportion(), c.proportion);
                EXPECT_EQ(c.sizerItem->GetFlag() & (wxEXPAND | wxALL), c.border ? wxEXPAND | wxALL : wxEXPAND);
                EXPECT_EQ(c.sizerItem->GetBorder(), c.border);
            }
        }
    };
    OnTheSequencePagesOfOneAndOfBothSteps("Tab frames of both steps", check);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The final water's general grid (label, value, unit) and its ion grid stand without gaps, every
// cell vertically centred in a border of 3 (the general grid's labels at the right); the general
// grid has a border of 3 all round, the line between the grids 3 at each side, and the row of
// both 3 at the sides and below.
TEST_F(SdPages, FinalWaterGridsStandWithoutGapsInBordersOfThree)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    const auto field = [this](const char* detail) -> wxWindow* {
        for (wxWindow* w : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (w->GetName() == detail)
                return w;
        return nullptr;
    };
    ASSERT_NE(field("liquid/tds"), nullptr);
    ASSERT_NE(field("liquid/na.meql"), nullptr);
    auto* general = dynamic_cast<wxFlexGridSizer*>(field("liquid/tds")->GetContainingSizer());
    auto* ions = dynamic_cast<wxFlexGridSizer*>(field("liquid/na.meql")->GetContainingSizer());
    ASSERT_NE(general, nullptr);
    ASSERT_NE(ions, nullptr);
    const struct
    {
        const char* name;
        wxFlexGridSizer* grid;
        int columns;
    } grids[] = {{"general", general, 3}, {"ions", ions, 9}};
    for (const auto& g : grids)
    {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.grid->GetCols(), g.columns);
        EXPECT_EQ(g.grid->GetHGap(), 0);
        EXPECT_EQ(g.grid->GetVGap(), 0);
        int index = 0;
        for (wxSizerItem* item : g.grid->GetChildren())
        {
            SCOPED_TRACE(index);
            const bool row1 = g.grid == general && index == 0;
            const bool label = g.grid == general && index % 3 == 0 && !row1;
            ++index;
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
            if (row1)
                continue;
            EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER_VERTICAL, wxALIGN_CENTER_VERTICAL);
            EXPECT_EQ((item->GetFlag() & wxALIGN_RIGHT) != 0, label);
        }
    }
    // The first cell: the copy button, a stretching 5 x 5 spacer, the TDS label.
    wxSizer* first = general->GetItem(size_t{0})->GetSizer();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetItemCount(), 3u);
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(first->GetItem(size_t{0})->GetWindow()), nullptr);
    EXPECT_TRUE(first->GetItem(1)->IsSpacer());
    EXPECT_EQ(first->GetItem(1)->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(first->GetItem(1)->GetProportion(), 1);

    wxSizer* row = nullptr;
    // The row holding both grids: found as the sizer whose first item is the general grid.
    wxSizer* box = nullptr;
    wxWindow* content = field("liquid/tds")->GetParent();
    std::function<void(wxSizer*)> find = [&](wxSizer* s) {
        for (wxSizerItem* item : s->GetChildren())
            if (wxSizer* inner = item->GetSizer())
            {
                if (inner->GetItemCount() == 3u && inner->GetItem(size_t{0})->GetSizer() == general)
                {
                    row = inner;
                    box = s;
                }
                else
                    find(inner);
            }
    };
    find(content->GetSizer());
    ASSERT_NE(row, nullptr);
    ASSERT_NE(box, nullptr);
    const struct
    {
        const char* name;
        wxSizerItem* item;
        int sides;
    } items[] = {{"general grid", row->GetItem(size_t{0}), wxALL},
                 {"line", row->GetItem(1), wxLEFT | wxRIGHT | wxEXPAND},
                 {"ion grid", row->GetItem(2), wxLEFT | wxRIGHT | wxBOTTOM},
                 {"row of the grids", box->GetItem(row), wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND}};
    for (const auto& i : items)
    {
        SCOPED_TRACE(i.name);
        ASSERT_NE(i.item, nullptr);
        EXPECT_EQ(i.item->GetFlag() & (wxALL | wxEXPAND), i.sides);
        EXPECT_EQ(i.item->GetBorder(), 3);
    }
    EXPECT_NE(dynamic_cast<wxStaticLine*>(row->GetItem(1)->GetWindow()), nullptr);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every figure of the sequence page is right-aligned rich text, read-only where it is a result
// and taking Enter where it is an input; the final water's figures are rich text of both kinds.
// The step tabs' resin, resin type and regenerant and the final water's ion names are plain
// read-only texts, the other tabs' names rich text.
TEST_F(SdPages, SequenceFiguresAreRightAlignedRichText)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    auto* book = pagetest::FindAll<wxNotebook>(CurrentPage()).front();
    ASSERT_NE(book, nullptr);
    struct Tab
    {
        const char* title;
        long figure; // what every figure has besides wxTE_RIGHT
        bool richNames;
    };
    const Tab tabs[] = {
        {"Regeneration parameter", wxTE_RICH2, true},
        {"Regeneration Softening", wxTE_RICH2, false},
        {"Net production and waste water", wxTE_RICH2, true},
        {"Final water analysis", wxTE_RICH | wxTE_RICH2, false},
    };
    ASSERT_EQ(book->GetPageCount(), std::size(tabs));
    for (size_t t = 0; t < std::size(tabs); ++t)
    {
        SCOPED_TRACE(tabs[t].title);
        EXPECT_EQ(book->GetPageText(t), tabs[t].title);
        int figures = 0, names = 0;
        for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(book->GetPage(t)))
        {
            SCOPED_TRACE((f->GetName() + " " + f->GetValue()).ToStdString());
            const long style = f->GetWindowStyleFlag();
            if (dynamic_cast<VtTextCtrl*>(f))
            {
                ++figures;
                EXPECT_EQ(style & (tabs[t].figure | wxTE_RIGHT), tabs[t].figure | wxTE_RIGHT);
                EXPECT_TRUE(f->IsEditable() ? (style & wxTE_PROCESS_ENTER) != 0 : (style & wxTE_READONLY) != 0);
                continue;
            }
            ++names;
            EXPECT_TRUE(style & wxTE_READONLY);
            EXPECT_EQ((style & wxTE_RICH2) != 0, tabs[t].richNames);
        }
        EXPECT_GT(figures, 0);
        EXPECT_GT(names, 0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
