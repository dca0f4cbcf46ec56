// The cost page's grids: the cells beside fields that have no unit, the element sizes shown, the
// inputs' hints and Enter, and the order in which the fields are bound.

#include "ROPageScenarioFixture.h"

#include <vngui/controls/Validator.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/membrane/CostsPanelBase.h>
#include <vngui/membrane/CurrencyBox.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valtext.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pagetest;
using namespace rotest;

// The item that follows the window in its sizer (null when none does).
wxSizerItem* ItemAfter(wxWindow* window)
{
    wxSizer* cells = window ? window->GetContainingSizer() : nullptr;
    if (!cells)
        return nullptr;
    const wxSizerItemList& items = cells->GetChildren();
    for (auto it = items.begin(); it != items.end(); ++it)
        if ((*it)->GetWindow() == window)
            return std::next(it) == items.end() ? nullptr : *std::next(it);
    return nullptr;
}

// The cost page of a new design, opened as a user reaches it: the power and post-treatment pages
// are shown first, so that the page finds their results.
class RoCostPage : public RoPages {
protected:
    VtPanel* OpenCostPage()
    {
        ChoosePage("Power consumption");
        ChoosePage("Post-treatment");
        return ChoosePage("Cost calculations");
    }
    // A new design on the cost page; null, with the failure told, when no design could be made.
    VtPanel* NewDesignOnCostPage()
    {
        if (!NewDesign()) {
            ADD_FAILURE() << "no new design";
            return nullptr;
        }
        return OpenCostPage();
    }
    // The item by which the box around the field's grid holds that grid (null when none does).
    static const wxSizerItem* GridInItsBox(wxWindow* field)
    {
        wxSizer* grid = field->GetContainingSizer();
        if (!grid)
            return nullptr;
        for (wxWindow* child : field->GetParent()->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                if (wxSizer* boxSizer = box->GetContainingSizer(); boxSizer && boxSizer->GetItem(grid))
                    return boxSizer->GetItem(grid);
        return nullptr;
    }
    // The cell of the field bound to key: the sizer item that holds it in its grid.
    const wxSizerItem* CellOf(wxWindow* page, const char* key)
    {
        wxWindow* field = FindByName(page, key);
        EXPECT_NE(field, nullptr) << key;
        if (!field)
            return nullptr;
        EXPECT_NE(field->GetContainingSizer(), nullptr) << key;
        return field->GetContainingSizer() ? field->GetContainingSizer()->GetItem(field) : nullptr;
    }
};

// The number of trains, the vessel and element counts of both sizes' last column, the cleanings
// and the operators have no unit: an empty 5 x 5 cell stands where other rows show theirs, and
// no text (an empty label a reader would take for the unit).
TEST_F(RoCostPage, FieldsWithoutAUnitHaveAnEmptyFiveByFiveCellBesideThem)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    for (const char* key : {"cost/train.count", "cost/cc.vessel4.count", "cost/cc.element4.count",
                            "cost/op.cleaning.count", "cost/op.operator.count"}) {
        SCOPED_TRACE(key);
        wxSizerItem* cell = ItemAfter(FindByName(page, key));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->IsSpacer());
        if (cell->IsSpacer()) {
            EXPECT_EQ(cell->GetSpacer(), wxSize(5, 5));
        }
    }
    // The 8-inch count is followed by the 4-inch one: the row's one unit cell ends the row.
    for (const char* key : {"cost/cc.vessel8.count", "cost/cc.element8.count"}) {
        wxSizerItem* cell = ItemAfter(FindByName(page, key));
        ASSERT_NE(cell, nullptr) << key;
        EXPECT_NE(dynamic_cast<wxTextCtrl*>(cell->GetWindow()), nullptr) << key;
    }
    for (const ShownFigure& figure : ShownFigures(page))
        if (figure.name == "cost/train.count" || figure.name.EndsWith(".count")) {
            EXPECT_TRUE(figure.unit.empty()) << figure.name << ": " << figure.unit;
        }
}

// In the grid of the vessels and elements the counts stand at the right of their cells, the
// prices at the left; every cell is centred in its row's height.
TEST_F(RoCostPage, TheTrainGridCountsStandAtTheRightOfTheirCells)
{
    ASSERT_NE(NewDesign(), nullptr);
    Detail("pass/same.elements", 1)->SetValue(false);
    Detail("stage/element.type", 1, 1)->SetValue(wxString("BW element 8-400"));
    Detail("stage/element.type", 1, 2)->SetValue(wxString("BW element 4-85"));
    VtPanel* page = OpenCostPage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* key;
        int horizontal;
    } cells[] = {{"cost/cc.vessel8.count", wxALIGN_RIGHT},  {"cost/cc.vessel4.count", wxALIGN_RIGHT},
                 {"cost/cc.element8.count", wxALIGN_RIGHT}, {"cost/cc.element4.count", wxALIGN_RIGHT},
                 {"cost/cc.vessel8.cost", 0},               {"cost/cc.element4.cost", 0}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.key);
        const wxSizerItem* item = CellOf(page, c.key);
        ASSERT_NE(item, nullptr);
        const int flags = item->GetFlag();
        EXPECT_EQ(flags & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL), c.horizontal);
        EXPECT_EQ(flags & wxALIGN_CENTER_VERTICAL, wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(item->GetBorder(), 3);
    }
}

// The fields above and below the notebook (designed and reference system, cost projection,
// product water cost) are centred in their cells both ways; those of the operating and capital
// pages only in their row's height, standing at the left.
TEST_F(RoCostPage, TheFieldsOutsideTheNotebookAreCentredAcrossTheirCells)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* key;
        int horizontal;
    } cells[] = {{"cost/system.capacity", wxALIGN_CENTER_HORIZONTAL},   {"cost/train.count", wxALIGN_CENTER_HORIZONTAL},
                 {"cost/ref.cost", wxALIGN_CENTER_HORIZONTAL},          {"cost/cost.plant.life", wxALIGN_CENTER_HORIZONTAL},
                 {"cost/cost.npv", wxALIGN_CENTER_HORIZONTAL},          {"cost/cost.product.total", wxALIGN_CENTER_HORIZONTAL},
                 {"cost/op.cleaning.cost", 0},                          {"cost/op.membrane.life.time", 0}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.key);
        const wxSizerItem* item = CellOf(page, c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & (wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL), c.horizontal);
        EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER_VERTICAL, wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(item->GetFlag() & (wxTOP | wxBOTTOM), wxBOTTOM);
    }
}

// The grids of the capital and operating components stand in their boxes with a border at the
// left, right and bottom; the heading row above the amounts needs none at the top. The grid of
// the vessels and elements has its border on all sides.
TEST_F(RoCostPage, TheComponentGridsHaveNoBorderAtTheirTop)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* field;
        int sides;
    } grids[] = {{"cost/cc.rotrains.cost", wxLEFT | wxRIGHT | wxBOTTOM},
                 {"cost/op.power.cost", wxLEFT | wxRIGHT | wxBOTTOM},
                 {"cost/cc.vessel8.cost", wxALL}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.field);
        wxWindow* field = FindByName(page, g.field);
        ASSERT_NE(field, nullptr);
        const wxSizerItem* item = GridInItsBox(field);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & wxALL, g.sides);
        EXPECT_EQ(item->GetBorder(), 3);
    }
}

// The grids of the designed and the reference system stand centred across their boxes with a
// border on all sides; the reference's Restore is centred in its cell, with a border at the left,
// right and bottom.
TEST_F(RoCostPage, TheDesignedAndReferenceGridsAndTheirRestoreAreCentred)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    for (const char* key : {"cost/system.capacity", "cost/ref.capacity"}) {
        SCOPED_TRACE(key);
        wxWindow* field = FindByName(page, key);
        ASSERT_NE(field, nullptr);
        const wxSizerItem* item = GridInItsBox(field);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL, wxALIGN_CENTER_HORIZONTAL);
        EXPECT_EQ(item->GetBorder(), 3);
    }
    wxWindow* restore = page->FindWindow(10607);
    ASSERT_NE(restore, nullptr);
    ASSERT_NE(restore->GetContainingSizer(), nullptr);
    const wxSizerItem* cell = restore->GetContainingSizer()->GetItem(restore);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxBOTTOM);
    EXPECT_EQ(cell->GetFlag() & wxALIGN_CENTER_HORIZONTAL, wxALIGN_CENTER_HORIZONTAL);
    EXPECT_EQ(cell->GetBorder(), 3);
}

// The chemical pages show their units once, in the heading row: no field has a unit text of its
// own, not even a hidden one.
TEST_F(RoCostPage, TheChemicalPagesHoldNoHiddenUnitTexts)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    for (const wxWindowID id : {10630, 10640}) {
        wxWindow* chemicals = FindById(page, id);
        ASSERT_NE(chemicals, nullptr) << id;
        int hidden = 0;
        for (wxWindow* child : chemicals->GetChildren())
            if (dynamic_cast<wxStaticText*>(child) && !child->IsShown())
                ++hidden;
        EXPECT_EQ(hidden, 0) << id;
    }
}

// The capital cost page shows the fields of the element sizes the design uses; with one size
// alone the columns need no headings. Decided when the page is built.
TEST_F(RoCostPage, TheCapitalCostPageShowsTheElementSizesTheDesignUses)
{
    const struct {
        const char* name;
        const char* stage1;
        const char* stage2;
        bool eight, four;
    } cases[] = {{"8-inch only", "BW element 8-400", "BW element 8-400", true, false},
                 {"both sizes", "BW element 8-400", "BW element 4-85", true, true},
                 {"4-inch only", "BW element 4-85", "BW element 4-85", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(NewDesign(), nullptr);
        ASSERT_GE(Detail("pass/stage.count", 1)->GetLongValue(), 2);
        Detail("pass/same.elements", 1)->SetValue(false);
        Detail("stage/element.type", 1, 1)->SetValue(wxString(c.stage1));
        Detail("stage/element.type", 1, 2)->SetValue(wxString(c.stage2));
        VtPanel* page = OpenCostPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Detail("cost/cc.element8.count")->GetLongValue() > 0, c.eight);
        EXPECT_EQ(Detail("cost/cc.element4.count")->GetLongValue() > 0, c.four);
        for (const char* size : {"8", "4"}) {
            const bool shown = std::string(size) == "8" ? c.eight : c.four;
            for (const char* item : {"vessel", "element"})
                for (const char* what : {"count", "cost"}) {
                    const std::string key = std::string("cost/cc.") + item + size + "." + what;
                    wxWindow* field = FindByName(page, key.c_str());
                    ASSERT_NE(field, nullptr) << key;
                    EXPECT_EQ(field->IsShown(), shown) << key;
                }
        }
        for (const char* heading : {"8\"", "4\""}) {
            wxWindow* text = FindByLabel(page, heading);
            ASSERT_NE(text, nullptr) << heading;
            EXPECT_EQ(text->IsShown(), c.eight && c.four) << heading;
        }
        ExpectNoHandlerErrors();
    }
}

// The inputs and the counts tell their limits in the frame's status bar, a calculated value
// none; Enter in a count commits the page as Enter in an input does.
TEST_F(RoCostPage, InputsAndCountsTellTheirLimitsAndTakeEnter)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(page));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const struct {
        const char* key;
        bool tells;
    } fields[] = {{"cost/train.count", true},           {"cost/ref.capacity", true},
                  {"cost/cc.vessel8.count", true},      {"cost/cc.element8.count", true},
                  {"cost/cc.element8.cost", true},      {"cost/op.cleaning.count", true},
                  {"cost/op.power.rate", true},         {"cost/cost.plant.life", true},
                  {"cost/post.price.naoh", true},       {"cost/system.capacity", false},
                  {"cost/system.recovery", false},      {"cost/cc.rotrains.cost", false},
                  {"cost/cc.rotrains.fraction", false}, {"cost/op.power.cost", false},
                  {"cost/cost.npv", false},             {"cost/cost.product.total", false}};
    for (const auto& f : fields) {
        wxWindow* field = FindByName(page, f.key);
        ASSERT_NE(field, nullptr) << f.key;
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr) << f.key;
        EXPECT_EQ(validator->GetStatusBar() == status, f.tells) << f.key;
    }
    // A price typed but not confirmed is taken when Enter is pressed in a count.
    auto* price = dynamic_cast<wxTextCtrl*>(FindByName(page, "cost/cc.element8.cost"));
    ASSERT_NE(price, nullptr);
    const double before = Detail("cost/cc.element8.cost")->GetDoubleValue();
    price->ChangeValue(wxString::Format("%g", before + 100.0));
    price->MarkDirty();
    PressEnter(FindByName(page, "cost/cc.element8.count"));
    EXPECT_NEAR(Detail("cost/cc.element8.cost")->GetDoubleValue(), before + 100.0, 1e-9);
    ExpectNoHandlerErrors();
}

// Every field that takes part in the page's Enter flow shows its limits in the status bar, and
// Enter in any of them commits the whole page: a price typed elsewhere and not confirmed is taken.
// The water supply and disposal amount is a calculated result like the other amounts.
TEST_F(RoCostPage, EnterInAnyFieldOfTheEnterFlowCommitsThePage)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(page));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const char* keys[] = {
        "cost/ref.capacity",         "cost/ref.cost",           "cost/cost.plant.life",     "cost/cost.interest.rate",
        "cost/cost.oper.escalation", "cost/cc.vessel4.cost",    "cost/cc.vessel8.cost",     "cost/cc.element4.cost",
        "cost/cc.element8.cost",     "cost/op.membrane.life.time", "cost/op.cleaning.cost", "cost/op.operator.cost",
        "cost/op.power.rate",        "cost/cost.supply.oper",   "cost/cost.waste.oper",     "cost/op.plant.load.factor",
        "cost/pre.dosing.inhibitor", "cost/pre.dosing.biocide", "cost/pre.dosing.extra",
        "cost/pre.price.pass1",      "cost/pre.price.pass2",    "cost/pre.price.inhibitor", "cost/pre.price.biocide",
        "cost/pre.price.extra",      "cost/post.price.hcl",     "cost/post.price.h2so4",    "cost/post.price.naoh",
        "cost/post.price.caoh2",     "cost/post.price.caco3",   "cost/post.price.cacl2",    "cost/post.price.nahco3",
        "cost/post.price.co2",       "cost/train.count",        "cost/cc.vessel4.count",    "cost/cc.vessel8.count",
        "cost/cc.element4.count",    "cost/cc.element8.count",  "cost/op.cleaning.count",   "cost/op.operator.count"};
    auto* price = dynamic_cast<wxTextCtrl*>(FindByName(page, "cost/cc.element8.cost"));
    ASSERT_NE(price, nullptr);
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        wxWindow* field = FindByName(page, key);
        ASSERT_NE(field, nullptr);
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), status);
        if (field == price)
            continue;
        const double typed = Detail("cost/cc.element8.cost")->GetDoubleValue() + 10.0;
        price->ChangeValue(wxString::Format("%g", typed));
        price->MarkDirty();
        PressEnter(field);
        EXPECT_NEAR(Detail("cost/cc.element8.cost")->GetDoubleValue(), typed, 1e-6);
    }
    ExpectNoHandlerErrors();
}

// Made in a window without a status bar, the page's fields take no Enter and tell no limits: an
// entry there, confirmed or left, in an input or a count, stores and calculates nothing. The
// project rate keeps its own Enter, which opens "Set rate".
TEST_F(RoCostPage, FieldsTakeNoEnterInAWindowWithoutAStatusBar)
{
    ASSERT_NE(NewDesignOnCostPage(), nullptr);
    VtPanel* page = PageInPlainWindow("Cost calculations");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(dynamic_cast<wxFrame*>(wxGetTopLevelParent(page))->GetStatusBar(), nullptr);
    // The shown count takes no Enter either: there, Enter would commit the whole page.
    ExpectEntriesTakeNothing(page,
                             {{"cost/ref.capacity", "1234"},
                              {"cost/cost.interest.rate", "9.5", true},
                              {"cost/op.cleaning.count", "7"},
                              {"cost/cc.vessel8.count", ""}},
                             "cost/cost.waste.total");

    wxWindow* rate = FindById(page, CurrencyBox::ID_PROJECT_RATE);
    wxWindow* set = FindById(page, CurrencyBox::ID_SET_RATE);
    ASSERT_TRUE(rate && set);
    ASSERT_FALSE(set->IsEnabled());
    TypeAndEnter(rate, "1.25");
    EXPECT_TRUE(set->IsEnabled());
    ExpectNoHandlerErrors();
}

// The cost page tells the project window no messages when it is built: the design's messages are
// the design calculation's to show.
TEST_F(RoCostPage, OpeningThePageTellsNoMessages)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    Idle();
    struct MessageCounter : wxEvtHandler {
        int told = 0;
        void OnMessages(VisualizeMessageEvent& e)
        {
            ++told;
            e.Skip();
        }
    } counter;
    Panel()->Bind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    VtPanel* page = ChoosePage("Cost calculations");
    Idle();
    Panel()->Unbind(vtVISUALIZE_MESSAGE, &MessageCounter::OnMessages, &counter);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(counter.told, 0);
    ExpectNoHandlerErrors();
}

// The capital and operating pages append their bindings as their tables read: the train grid
// size by size, the 4-inch size first, each count (shown) before its price (an input), the
// vessels before the elements; then the ten component costs and then their ten shares, all shown
// only. The operating page's parameters come first on their page, the supply before the
// disposal; its water item is a result shown like the other components.
TEST_F(RoCostPage, TheCostBindingsFollowTheOrderOfTheirTables)
{
    auto* page = dynamic_cast<CostsPanelBase*>(NewDesignOnCostPage());
    ASSERT_NE(page, nullptr);
    const TransferDetail::List& bindings = page->GetBindings();
    using Row = std::pair<std::string, int>;
    const auto components = [](const char* prefix, std::vector<const char*> items) {
        std::vector<Row> rows;
        for (const char* kind : {".cost", ".fraction"})
            for (const char* item : items)
                rows.emplace_back(prefix + std::string(item) + kind, 0);
        return rows;
    };
    std::vector<Row> capital = {{"cost/cc.vessel4.count", 0},  {"cost/cc.vessel4.cost", 3},
                                {"cost/cc.vessel8.count", 0},  {"cost/cc.vessel8.cost", 3},
                                {"cost/cc.element4.count", 0}, {"cost/cc.element4.cost", 3},
                                {"cost/cc.element8.count", 0}, {"cost/cc.element8.cost", 3}};
    for (const Row& row : components("cost/cc.",
                                     {"cartridges", "rotrains", "membranes", "pumps", "piping", "posttreat",
                                      "cleaning", "electric", "controls", "contingency"}))
        capital.push_back(row);
    std::vector<Row> operating = {
        {"cost/op.membrane.life.time", 3}, {"cost/op.cleaning.count", 3},    {"cost/op.cleaning.cost", 3},
        {"cost/op.operator.count", 3},     {"cost/op.operator.cost", 3},     {"cost/op.power.consumpt.pumps", 0},
        {"cost/op.power.consumpt.aux", 0}, {"cost/op.power.rate", 3},        {"cost/op.plant.load.factor", 3},
        {"cost/cost.supply.oper", 3},      {"cost/cost.waste.oper", 3}};
    for (const Row& row : components("cost/op.",
                                     {"power", "cartridges", "membranes", "pretreat", "posttreat", "cleanings",
                                      "maintenance", "labor", "water", "contingency"}))
        operating.push_back(row);
    for (const std::vector<Row>* section : {&capital, &operating}) {
        const DetailData* first = Detail(section->front().first.c_str());
        ASSERT_NE(first, nullptr) << section->front().first;
        std::size_t start = 0;
        while (start < bindings.size() && bindings[start]->GetDetail() != first)
            ++start;
        ASSERT_LE(start + section->size(), bindings.size()) << section->front().first;
        for (std::size_t i = 0; i < section->size(); ++i) {
            const auto& [key, flags] = (*section)[i];
            const TransferDetail& b = *bindings[start + i];
            EXPECT_EQ(b.GetDetail(), Detail(key.c_str())) << i << ": " << key;
            EXPECT_EQ(b.GetFlags(), flags) << key;
        }
    }
    ExpectNoHandlerErrors();
}

// The number format a validator keeps to itself.
struct FormatOf : NumericValidator {
    static VtTextCtrlFormat Of(const NumericValidator& v) { return (v.*(&FormatOf::GetFormat))(); }
};

// A shown-only field (the distribution's too) is a plain right-aligned read-only text, and every count (trains, the vessels
// and elements of both sizes, cleanings, operators) is shown as a whole number by format 3.
TEST_F(RoCostPage, ShownFieldsArePlainAndCountsCarryTheIntegerFormat)
{
    auto* page = dynamic_cast<CostsPanelBase*>(NewDesignOnCostPage());
    ASSERT_NE(page, nullptr);
    int shown = 0;
    std::vector<std::string> counts;
    for (const auto& binding : page->GetBindings()) {
        auto* field = dynamic_cast<wxTextCtrl*>(binding->GetWindow());
        ASSERT_NE(field, nullptr);
        const std::string name = field->GetName().utf8_string();
        if (binding->GetFlags() == 0) {
            ++shown;
            // A number stands at the right; a pass chemical's name at the left of its field.
            const bool number = dynamic_cast<NumericValidator*>(field->GetValidator()) != nullptr;
            EXPECT_TRUE(field->HasFlag(wxTE_READONLY) && field->HasFlag(wxTE_RIGHT) == number) << name;
            EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << name;
        }
        if (auto* whole = dynamic_cast<IntegerValidator*>(field->GetValidator())) {
            counts.push_back(name);
            EXPECT_EQ(static_cast<int>(FormatOf::Of(*whole)), 3) << name;
        }
    }
    // Capacity and recovery, the four counts, twenty capital and twenty operating components, two
    // power consumptions, the chemical pages' dosings and costs, the projection and water costs.
    EXPECT_GT(shown, 60);
    const std::vector<std::string> expected = {"cost/train.count",       "cost/cc.vessel4.count",
                                               "cost/cc.vessel8.count",  "cost/cc.element4.count",
                                               "cost/cc.element8.count", "cost/op.cleaning.count",
                                               "cost/op.operator.count"};
    EXPECT_EQ(counts, expected);
    // The distribution's eleven shares and its total are shown only, and plain as well.
    wxWindow* distribution = FindById(page, 10650);
    ASSERT_NE(distribution, nullptr);
    int distributionFields = 0;
    for (auto* field : FindAll<wxTextCtrl>(distribution)) {
        ++distributionFields;
        EXPECT_TRUE(field->HasFlag(wxTE_READONLY) && field->HasFlag(wxTE_RIGHT)) << field->GetName();
        EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << field->GetName();
    }
    EXPECT_EQ(distributionFields, 12);
    // No shown-only field of the page, bound or not (the currency's list rate), is a rich text.
    for (auto* field : FindAll<VtTextCtrl>(page))
        if (field->HasFlag(wxTE_READONLY))
            EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << field->GetName();
    ExpectNoHandlerErrors();
}

// Every bound field of the page, in the order of the bindings: the detail, the binding's flags
// and the field's validator (number format, flags, limits), and the text the field shows for 1.2
// (a count for 2), which shows its decimals, trimmed zeros and a limit applied on display.
// A limit the flags do not check is still handed over as 999999.
TEST_F(RoCostPage, EveryBoundFieldCarriesTheValidatorOfItsRow)
{
    auto* page = dynamic_cast<CostsPanelBase*>(NewDesignOnCostPage());
    ASSERT_NE(page, nullptr);
    enum Kind { Sig = 0, Fix = 1, Int = 3, Name = -1 };
    struct Row {
        std::string key;
        int binding;
        Kind kind;
        int flags;
        double minimum, maximum;
        const char* shown;
    };
    constexpr double kMax = 999999.0;
    std::vector<Row> rows = {{"cost/system.capacity", 0, Fix, 17, 0, kMax, "1.2"},
                             {"cost/system.recovery", 0, Fix, 17, 0, kMax, "1.2"},
                             {"cost/train.count", 3, Int, 17, 1, kMax, "2"},
                             {"cost/ref.capacity", 3, Fix, 49, 0.1, kMax, "1.2"},
                             {"cost/ref.cost", 3, Fix, 49, 0, kMax, "1.2"}};
    for (const char* item : {"vessel4", "vessel8", "element4", "element8"}) {
        rows.push_back({std::string("cost/cc.") + item + ".count", 0, Int, 17, 0, kMax, "2"});
        rows.push_back({std::string("cost/cc.") + item + ".cost", 3, Fix, 17, 0, kMax, "1"});
    }
    const std::vector<const char*> capital = {"cartridges", "rotrains", "membranes", "pumps",    "piping",
                                              "posttreat",  "cleaning", "electric",  "controls", "contingency"};
    for (const char* item : capital)
        rows.push_back({std::string("cost/cc.") + item + ".cost", 0, Fix, 257, 0, kMax, "1"});
    for (const char* item : capital)
        rows.push_back({std::string("cost/cc.") + item + ".fraction", 0, Fix, 1, 0, kMax, "1.2"});
    const std::vector<Row> operating = {{"cost/op.membrane.life.time", 3, Fix, 49, 0, kMax, "1.2"},
                                        {"cost/op.cleaning.count", 3, Int, 17, 0, kMax, "2"},
                                        {"cost/op.cleaning.cost", 3, Fix, 49, 0, kMax, "1.2"},
                                        {"cost/op.operator.count", 3, Int, 17, 0, kMax, "2"},
                                        {"cost/op.operator.cost", 3, Fix, 49, 0, kMax, "1.2"},
                                        {"cost/op.power.consumpt.pumps", 0, Fix, 1, 0, kMax, "1.2"},
                                        {"cost/op.power.consumpt.aux", 0, Fix, 1, 0, kMax, "1.2"},
                                        {"cost/op.power.rate", 3, Fix, 17, 0, kMax, "1.200"},
                                        {"cost/op.plant.load.factor", 3, Fix, 53, 50, 100, "50"},
                                        {"cost/cost.supply.oper", 3, Fix, 1, 0, kMax, "1.20"},
                                        {"cost/cost.waste.oper", 3, Fix, 1, 0, kMax, "1.20"}};
    rows.insert(rows.end(), operating.begin(), operating.end());
    const std::vector<const char*> items = {"power",     "cartridges",  "membranes", "pretreat", "posttreat",
                                            "cleanings", "maintenance", "labor",     "water",    "contingency"};
    for (const char* item : items)
        rows.push_back({std::string("cost/op.") + item + ".cost", 0, Fix, 1, 0, kMax, "1.200"});
    for (const char* item : items)
        rows.push_back({std::string("cost/op.") + item + ".fraction", 0, Fix, 1, 0, kMax, "1.2"});
    // The chemical rows: dosing, price, cost; a dosing the design gives is shown only.
    const auto chemical = [&](const std::string& stem, const char* suffix, bool dosingInput) {
        // A pre-treatment row of a named chemical begins with its name: the pass chemicals'
        // shown, the extra one's typed (the inhibitor and the biocide have labels).
        const std::string row = suffix;
        if (stem == "cost/pre." && row != "inhibitor" && row != "biocide")
            rows.push_back({stem + "chemical." + suffix, std::string(suffix).rfind("pass", 0) == 0 ? 0 : 3, Name, 0,
                            0, 0, "NaOH"});
        rows.push_back({stem + "dosing." + suffix, dosingInput ? 3 : 0, Fix, dosingInput ? 49 : 33, 0, kMax, "1.2"});
        rows.push_back({stem + "price." + suffix, 3, Fix, 49, 0, kMax, "1.2"});
        rows.push_back({stem + "cost." + suffix, 0, Fix, 1, 0, kMax, "1.200"});
    };
    for (const char* suffix : {"pass1", "pass2"})
        chemical("cost/pre.", suffix, false);
    for (const char* suffix : {"inhibitor", "biocide", "extra"})
        chemical("cost/pre.", suffix, true);
    rows.push_back({"cost/op.pretreat.cost", 0, Fix, 17, 0, kMax, "1.200"});
    for (const char* suffix : {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"})
        chemical("cost/post.", suffix, false);
    rows.push_back({"cost/op.posttreat.cost", 0, Fix, 1, 0, kMax, "1.200"});
    const std::vector<Row> projection = {{"cost/cost.system.total", 0, Fix, 257, 0, kMax, "1"},
                                         {"cost/cost.plant.life", 3, Sig, 21, 0, 99, "1.2"},
                                         {"cost/cost.interest.rate", 3, Sig, 17, 0, kMax, "1.2"},
                                         {"cost/cost.oper.annual", 0, Fix, 257, 0, kMax, "1"},
                                         {"cost/cost.oper.escalation", 3, Sig, 49, 0, kMax, "1.2"},
                                         {"cost/cost.npv", 0, Fix, 257, 0, kMax, "1"},
                                         {"cost/cost.product.capital", 0, Fix, 1, 0, kMax, "1.200"},
                                         {"cost/cost.product.oper", 0, Fix, 1, 0, kMax, "1.200"},
                                         {"cost/cost.product.total", 0, Fix, 1, 0, kMax, "1.200"}};
    rows.insert(rows.end(), projection.begin(), projection.end());

    const TransferDetail::List& bindings = page->GetBindings();
    ASSERT_EQ(bindings.size(), rows.size());
    // Every bound detail holds 1.2 (a count 2, a name "NaOH"), shown at the rate 1.
    Detail("cost/currency.rate")->SetValue(1.0);
    for (const auto& binding : bindings)
        if (binding->GetDetail()->IsString())
            binding->GetDetail()->SetValue(wxString("NaOH"));
        else if (dynamic_cast<IntegerValidator*>(binding->GetWindow()->GetValidator()))
            binding->GetDetail()->SetValue(2L);
        else
            binding->GetDetail()->SetValue(1.2);
    page->TransferDetailsToWindow();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::to_string(i) + ": " + row.key);
        const TransferDetail& b = *bindings[i];
        EXPECT_EQ(b.GetDetail(), Detail(row.key.c_str()));
        EXPECT_EQ(b.GetFlags(), row.binding);
        auto* field = dynamic_cast<wxTextCtrl*>(b.GetWindow());
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetValue(), row.shown);
        if (row.kind == Name) {
            EXPECT_NE(dynamic_cast<wxTextValidator*>(field->GetValidator()), nullptr);
            continue;
        }
        auto* v = dynamic_cast<NumericValidator*>(field->GetValidator());
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->GetFlags(), row.flags);
        if (auto* whole = dynamic_cast<IntegerValidator*>(v)) {
            EXPECT_EQ(row.kind, Int);
            EXPECT_EQ(static_cast<int>(FormatOf::Of(*whole)), 3);
            EXPECT_EQ(whole->GetMinValue(), static_cast<long>(row.minimum));
            EXPECT_EQ(whole->GetMaxValue(), static_cast<long>(row.maximum));
        } else {
            auto* number = dynamic_cast<DoubleValidator*>(v);
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(static_cast<int>(FormatOf::Of(*number)), static_cast<int>(row.kind));
            EXPECT_DOUBLE_EQ(number->GetMinValue(), row.minimum);
            EXPECT_DOUBLE_EQ(number->GetMaxValue(), row.maximum);
        }
    }
    ExpectNoHandlerErrors();
}

} // namespace

namespace {

// The sizer that holds `child` among its own items, searched from `sizer` down.
wxSizer* HolderOf(wxSizer* sizer, const wxSizer* child)
{
    if (!sizer)
        return nullptr;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->GetSizer() == child)
            return sizer;
        if (wxSizer* found = HolderOf(item->GetSizer(), child))
            return found;
        if (item->GetWindow())
            if (wxSizer* found = HolderOf(item->GetWindow()->GetSizer(), child))
                return found;
    }
    return nullptr;
}

} // namespace

// Both boxes below the notebook lay their grids out side by side in a horizontal box.
TEST_F(RoCostPage, TheBoxesBelowTheNotebookAreHorizontal)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* field;
        const char* box;
    } cases[] = {{"cost/cost.plant.life", "Cost projection"}, {"cost/cost.product.total", "Product water cost"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        wxWindow* field = FindByName(page, c.field);
        ASSERT_NE(field, nullptr);
        auto* box = dynamic_cast<wxStaticBoxSizer*>(HolderOf(page->GetSizer(), field->GetContainingSizer()));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetStaticBox()->GetLabel(), c.box);
        EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL);
    }
    ExpectNoHandlerErrors();
}

// A unit price of the train grid has no maximum: a price above a million is taken as typed (a
// price in a currency of small units); one below 0 is refused with a message that names the
// minimum alone, and the price before it stays.
TEST_F(RoCostPage, TrainGridPricesHaveNoMaximumAndRefuseANegativeOne)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* typed;
        double taken;
        bool refused;
    } cases[] = {{"2e12", 2e12, false}, {"-5", 2e12, true}, {"1500000", 1.5e6, false}};
    for (const char* key : {"cost/cc.vessel8.cost", "cost/cc.element8.cost", "cost/cc.vessel4.cost",
                            "cost/cc.element4.cost"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.typed);
            wxWindow* field = FindByName(page, key);
            ASSERT_NE(field, nullptr);
            Record().Clear();
            TypeAndEnter(field, c.typed);
            Idle();
            EXPECT_DOUBLE_EQ(Detail(key)->GetDoubleValue(), c.taken);
            if (!c.refused) {
                EXPECT_TRUE(Record().messages.empty());
                continue;
            }
            ASSERT_EQ(Record().messages.size(), 1u);
            EXPECT_TRUE(Record().messages[0].Contains(": -5 is outside the range. Enter a number of at least 0;"))
                << Record().messages[0];
        }
    ExpectNoHandlerErrors();
}

// The chemical pages' figures stand centred in their cells, kept apart by a border of 3 at the
// right and the bottom (no gaps in the grid: without it the dosing, price and cost fields of a
// row touch), and the grid keeps its border on all sides in both boxes.
TEST_F(RoCostPage, TheChemicalFieldsAreCentredAndKeptApart)
{
    VtPanel* page = NewDesignOnCostPage();
    ASSERT_NE(page, nullptr);
    for (const wxWindowID id : {10630, 10640}) {
        SCOPED_TRACE(id);
        wxWindow* chemicals = FindById(page, id);
        ASSERT_NE(chemicals, nullptr);
        int figures = 0;
        wxSizer* grid = nullptr;
        for (wxWindow* child : chemicals->GetChildren()) {
            if (!dynamic_cast<VtTextCtrl*>(child))
                continue;
            SCOPED_TRACE(child->GetName().utf8_string());
            wxSizer* cells = child->GetContainingSizer();
            ASSERT_NE(cells, nullptr);
            grid = cells;
            wxSizerItem* cell = cells->GetItem(child);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetFlag() & wxALL, wxRIGHT | wxBOTTOM);
            EXPECT_EQ(cell->GetBorder(), 3);
            EXPECT_TRUE(cell->GetFlag() & wxALIGN_CENTER_HORIZONTAL);
            EXPECT_TRUE(cell->GetFlag() & wxALIGN_CENTER_VERTICAL);
            ++figures;
        }
        EXPECT_GE(figures, id == 10630 ? 16 : 25);
        ASSERT_NE(grid, nullptr);
        bool found = false;
        for (wxWindow* child : chemicals->GetChildren())
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                if (auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(box->GetContainingSizer()))
                    for (wxSizerItem* item : boxSizer->GetChildren())
                        if (item->GetSizer() == grid) {
                            found = true;
                            EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
                            EXPECT_EQ(item->GetBorder(), 3);
                        }
        EXPECT_TRUE(found);
    }
}
