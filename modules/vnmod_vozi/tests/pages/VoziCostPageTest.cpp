// The closed-circuit cost page driven through its controls: the defaults a new project gets on
// its first opening (per water type, in the project's currency), the stored sample shown as it
// is, the blocks' restore buttons, the item shares, the water savings with their empty values
// when no recovery is given, and the page in another currency, unit system and language.

#include <ModuleTestSupport.h>
#include <NetTestSupport.h>
#include <pagesupport/PageScenario.h>
#include <vnmod_vozi/VOZIProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vndb/ProjectDatabase.h>
#include <vnnet/Network.h>
#include <vngui/membrane/CostsPanelBase.h>
#include <vngui/membrane/CurrencyBox.h>
#include <vnproject/Settings.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtDoubleSlider.h>

#include <map>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/tooltip.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <cmath>
#include <string>

using pagetest::TypeAndEnter;

namespace {

class VoziCostPage : public pagetest::PageScenario
{
protected:
    VoziCostPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The number a field bound to a detail shows; NaN for an empty field.
    static double Shown(wxWindow* page, const char* key)
    {
        wxWindow* field = pagetest::FindByName(page, key);
        EXPECT_NE(field, nullptr) << key;
        double v = NAN;
        if (field) {
            wxString text = pagetest::Shown(field);
            text.Replace(",", "");
            text.ToCDouble(&v);
        }
        return v;
    }
    static double Setting(const std::string& name) { return VOZIProject::Setting(name); }
    // Whether a static text of the page contains the text.
    static bool SaysSomewhere(wxWindow* page, const wxString& text)
    {
        for (auto* label : pagetest::FindAll<wxStaticText>(page))
            if (label->IsShownOnScreen() && label->GetLabel().Contains(text))
                return true;
        return false;
    }
    // What a sizer item shows: a text's label, the texts of a row one after the other ("[",
    // "USD", "/", "m3/d", "]" read "[USD/m3/d]"); nothing for a spacer or a hidden text.
    static wxString Texts(wxSizerItem* item)
    {
        if (wxWindow* w = item->GetWindow())
            return w->IsShown() && dynamic_cast<wxStaticText*>(w) ? w->GetLabel() : wxString();
        wxString all;
        if (wxSizer* row = item->GetSizer())
            for (wxSizerItem* piece : row->GetChildren())
                all += Texts(piece);
        return all;
    }
    // The cell after a field in its grid: its unit as the row shows it; "(none)" at the grid's end.
    static wxSizerItem* CellAfter(wxWindow* field)
    {
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        for (std::size_t i = 0; grid && i + 1 < grid->GetItemCount(); ++i)
            if (grid->GetItem(i)->GetWindow() == field)
                return grid->GetItem(i + 1);
        return nullptr;
    }
    static wxString UnitBeside(wxWindow* field)
    {
        wxSizerItem* cell = CellAfter(field);
        return cell ? Texts(cell) : wxString("(none)");
    }
    wxNotebook* Notebook(wxWindow* page) const
    {
        return dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10606));
    }
    // The sample opened on its cost page, laid out.
    VtPanel* SampleCostPage()
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        VtPanel* cost = ChoosePage("Cost calculations");
        pagetest::Idle();
        return cost;
    }
};

} // namespace

// A new project's cost study starts from the catalogue for its water type: the reference plant,
// the traditional recovery (held a margin below the design's), projection, prices, in the
// project's currency at its list rate.
TEST_F(VoziCostPage, ANewProjectGetsTheDefaultsOfItsWaterTypeOnFirstOpening)
{
    struct Case {
        const char* waterType;
        double recovery; // of the design, percent
        bool sea;
    };
    // Without feed the design has no recovery: the savings are then not formed (shown empty).
    const Case cases[] = {{"WT_SEA_MEDIA", 90.0, true},
                          {"WT_BRACKISH", 90.0, false},
                          {"WT_BRACKISH", 78.0, false},
                          {"WT_BRACKISH", 0.0, false}};
    const double usdBefore = ProjectDatabase::GetConversionRate("USD");
    ASSERT_TRUE(ProjectDatabase::SetConversionRate("USD", 1.25));
    double seaCost = 0.0, brackishCost = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waterType) + " at " + std::to_string(c.recovery));
        NewProject("VOZI", "Cost defaults");
        VOZIProject* p = Vozi();
        ASSERT_NE(p, nullptr);
        // The pages open in their order (the design only after a water with ions and a type);
        // the design's results are then set as the case needs.
        VtPanel* analysis = ChoosePage("Water analysis");
        ASSERT_NE(analysis, nullptr);
        for (const auto& [ion, value] : {std::pair{"Na:", "460"}, std::pair{"Cl:", "710"}})
            if (wxWindow* field = pagetest::FieldAfterLabel(analysis, ion))
                pagetest::TypeAndEnter(field, value);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(analysis, 12111), "Brackish water, SDI < 5"));
        for (const char* page : {"Design", "Power consumption", "Post-treatment"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        pagetest::Record().Clear();
        p->Detail("pass/water.type", 1).SetValue(wxString(c.waterType));
        p->SetNumber("pass/flow.total", 20.0, 1);
        p->SetNumber("pass/flow.feed", c.recovery > 0.0 ? 20.0 / (c.recovery / 100.0) : 0.0, 1);
        p->Detail("cost/currency").SetValue(wxString("USD"));
        VtPanel* cost = ChoosePage("Cost calculations");
        for (const wxString& m : pagetest::Record().messages)
            ADD_FAILURE() << m;
        ASSERT_NE(cost, nullptr);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());

        const std::string suffix = c.sea ? ".sw" : ".bw";
        EXPECT_EQ(p->Detail("cost/ref.type").GetStringValue(), c.sea ? "SEAWATER" : "BRACKISH");
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type")), c.sea ? "Seawater" : "Brackish");
        EXPECT_NEAR(p->GetDouble("cost/system.capacity"), 480.0, 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/system.recovery"), c.recovery, 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), Setting("ref.system.capacity.init" + suffix), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/ref.cost"), Setting("ref.system.cost.init" + suffix), 1e-9);
        (c.sea ? seaCost : brackishCost) = p->GetDouble("cost/ref.cost");
        const double traditional = Setting("savings.recovery.trad" + suffix);
        const double expected = traditional + Setting("savings.recovery.delta.1") > c.recovery
                                    ? std::max(0.0, c.recovery - Setting("savings.recovery.delta.2"))
                                    : traditional;
        EXPECT_NEAR(p->GetDouble("cost/savings.recovery.trad"), expected, 1e-9);
        EXPECT_NEAR(Shown(cost, "cost/savings.recovery.trad"), expected, 0.05);
        if (c.recovery > 0.0) {
            EXPECT_TRUE(std::isfinite(Shown(cost, "cost/savings.volume")));
        } else {
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/savings.volume")), "");
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/savings.cost")), "");
            EXPECT_TRUE(SaysSomewhere(cost, "A recovery of 0"));
        }
        EXPECT_NEAR(p->GetDouble("cost/cost.plant.life"), Setting("plant.life.init"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/cost.interest.rate"), Setting("interest.rate.init"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/cost.oper.escalation"), Setting("oper.escalation.init"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/cc.element8.cost"),
                    Settings::GetSetting("RO", "cost.element8.init" + suffix, "-", "-", "-").GetDoubleValue(), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/post.price.caco3"), Setting("price.init.caco3"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/pre.price.inhibitor"), Setting("price.init.inhibitor"), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/dist.contingency"), Setting("dist.contingency.init"), 1e-9);

        // Money is shown in the project's currency at its list rate; amounts stay in EUR.
        EXPECT_EQ(p->Detail("cost/currency").GetStringValue(), "USD");
        EXPECT_NEAR(p->GetDouble("cost/currency.rate"), 1.25, 1e-12);
        EXPECT_NEAR(Shown(cost, "cost/ref.cost"), 1.25 * p->GetDouble("cost/ref.cost"), 0.01);
        // Unit prices are whole amounts.
        EXPECT_NEAR(Shown(cost, "cost/cc.element8.cost"), 1.25 * p->GetDouble("cost/cc.element8.cost"), 0.5);
        EXPECT_EQ(UnitBeside(pagetest::FindByName(cost, "cost/ref.cost")), "[USD/m3/d]");
        if (c.sea)
            Screenshot("cost-new-seawater");

        // The reference block's Restore takes back what was typed, with the traditional recovery.
        const double capacity = p->GetDouble("cost/ref.capacity");
        TypeAndEnter(pagetest::FindByName(cost, "cost/ref.capacity"), "0");
        EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), capacity, 1e-9) << "below the least reference capacity: refused";
        pagetest::Idle();
        pagetest::Record().Clear();
        TypeAndEnter(pagetest::FindByName(cost, "cost/ref.capacity"), "0.1");
        EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), 0.1, 1e-9) << "the least reference capacity";
        TypeAndEnter(pagetest::FindByName(cost, "cost/savings.recovery.trad"), "50");
        ASSERT_TRUE(Save());
        pagetest::Click(pagetest::FindById(cost, 10607));
        EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), Setting("ref.system.capacity.init" + suffix), 1e-9);
        EXPECT_NEAR(p->GetDouble("cost/savings.recovery.trad"), expected, 1e-9);
        EXPECT_NEAR(Shown(cost, "cost/ref.capacity"), Setting("ref.system.capacity.init" + suffix), 0.05);
        EXPECT_TRUE(Panel()->IsProjectChanged());
        ASSERT_TRUE(Close(wxNO));
    }
    EXPECT_GT(seaCost, brackishCost) << "a seawater plant costs more per capacity";
    ProjectDatabase::SetConversionRate("USD", usdBefore);
}

// The calculated sample is shown as stored; its item shares add up; the projection's Restore
// brings back the catalogue's plant life, interest and escalation; a traditional recovery of 0
// leaves the savings empty and says why.
TEST_F(VoziCostPage, TheSampleIsShownAsStoredAndItsBlocksFollowTheirInputs)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    // Stored values that differ from the defaults show whether the page refilled them.
    p->SetNumber("cost/ref.capacity", 1234.0);
    p->SetNumber("cost/cost.plant.life", 17.0);
    p->SetNumber("cost/savings.recovery.trad", 61.0);
    ASSERT_TRUE(Save());
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), 1234.0, 1e-9);
    EXPECT_NEAR(Shown(cost, "cost/ref.capacity"), 1234.0, 0.05);
    EXPECT_NEAR(Shown(cost, "cost/cost.plant.life"), 17.0, 0.05);
    EXPECT_NEAR(Shown(cost, "cost/savings.recovery.trad"), 61.0, 0.05);

    // Item shares: each item's part of its total as shown, together 100 %.
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    struct Items {
        const char* prefix;
        std::vector<const char*> items;
        const char* total;
        int page;
    };
    const Items blocks[] = {
        {"cost/cc.", CostsPanelBase::CapitalItems(), "cost/cost.system.total", 0},
        {"cost/op.",
         {"power", "cartridges", "membranes", "pretreat", "posttreat", "cleanings", "maintenance", "labor", "water",
          "contingency"},
         "cost/cost.product.oper",
         1},
    };
    for (const Items& block : blocks) {
        book->SetSelection(static_cast<size_t>(block.page));
        wxWindow* page = book->GetPage(static_cast<size_t>(block.page));
        const double total = p->GetDouble(block.total);
        ASSERT_GT(total, 0.0) << block.total;
        double shares = 0.0;
        for (const char* item : block.items) {
            const std::string stem = std::string(block.prefix) + item;
            const double share = Shown(page, (stem + ".fraction").c_str());
            EXPECT_NEAR(share, 100.0 * p->GetDouble(wxString::FromUTF8(stem + ".cost")) / total, 0.051) << stem;
            shares += share;
        }
        EXPECT_NEAR(shares, 100.0, 0.6) << block.prefix;
    }
    book->SetSelection(0);
    // Vessels and elements of a size the design does not use are not shown.
    const std::pair<const char*, const char*> sizes[] = {{"cost/cc.element8.count", "cost/cc.element8.cost"},
                                                         {"cost/cc.element4.count", "cost/cc.element4.cost"}};
    for (const auto& [count, price] : sizes)
        EXPECT_EQ(pagetest::FindByName(cost, price)->IsShown(), p->Detail(count).GetLongValue() > 0) << price;
    Screenshot("cost-sample");
    // The item pages, scrolled into view as a user would.
    if (auto* scrolled = pagetest::FindAll<wxScrolledWindow>(cost).front()) {
        scrolled->Scroll(0, book->GetPosition().y + scrolled->GetViewStart().y);
        pagetest::Idle();
        Screenshot("cost-sample-capital");
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("cost-sample-operating");
        book->SetSelection(0);
        scrolled->Scroll(0, 0);
        pagetest::Idle();
    }

    // Projection: typed inputs change the present value; Restore puts the catalogue's back.
    const double npv = p->GetDouble("cost/cost.npv");
    TypeAndEnter(pagetest::FindByName(cost, "cost/cost.interest.rate"), "11");
    EXPECT_NEAR(p->GetDouble("cost/cost.interest.rate"), 11.0, 1e-9);
    EXPECT_NE(p->GetDouble("cost/cost.npv"), npv);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(Save());
    pagetest::Click(pagetest::FindById(cost, 10608));
    EXPECT_NEAR(p->GetDouble("cost/cost.plant.life"), Setting("plant.life.init"), 1e-9);
    EXPECT_NEAR(p->GetDouble("cost/cost.interest.rate"), Setting("interest.rate.init"), 1e-9);
    EXPECT_NEAR(p->GetDouble("cost/cost.oper.escalation"), Setting("oper.escalation.init"), 1e-9);
    EXPECT_NEAR(Shown(cost, "cost/cost.plant.life"), Setting("plant.life.init"), 0.05);
    EXPECT_NEAR(Shown(cost, "cost/cost.npv"), p->GetDouble("cost/cost.npv"), 0.5);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    // The reference plant and the savings do not depend on the projection.
    EXPECT_NEAR(p->GetDouble("cost/ref.capacity"), 1234.0, 1e-9);

    // Savings: a traditional recovery below the design's saves water; none at all gives no
    // value (never an infinite one) and a note; a valid one brings the values back.
    TypeAndEnter(pagetest::FindByName(cost, "cost/savings.recovery.trad"), "50");
    EXPECT_GT(Shown(cost, "cost/savings.volume"), 0.0);
    TypeAndEnter(pagetest::FindByName(cost, "cost/savings.recovery.trad"), "0");
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/savings.volume")), "");
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/savings.cost")), "");
    EXPECT_TRUE(SaysSomewhere(cost, "A recovery of 0"));
    Screenshot("cost-no-traditional-recovery");
    TypeAndEnter(pagetest::FindByName(cost, "cost/savings.recovery.trad"), "50");
    EXPECT_TRUE(std::isfinite(Shown(cost, "cost/savings.volume")));
    EXPECT_FALSE(SaysSomewhere(cost, "A recovery of 0"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The binding list holds the operating page as its tables give it: the eleven parameters (the
// water supply before the disposal, inputs writing back), then the ten component costs and then
// the ten shares, all display only; the capital components likewise, costs before shares. The
// train grid is bound size by size, the 4-inch size first, each count (shown) before its price
// (an input), the vessels before the elements.
TEST_F(VoziCostPage, TheCostBindingsFollowTheOrderOfTheirTables)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* page = dynamic_cast<CostsPanelBase*>(cost);
    ASSERT_NE(page, nullptr);
    const TransferDetail::List& bindings = page->GetBindings();
    const auto indexOf = [&](const char* key) {
        const DetailData* d = Vozi()->FindDetail(key);
        for (std::size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i]->GetDetail() == d)
                return i;
        return bindings.size();
    };
    const std::vector<std::pair<std::string, int>> train = {
        {"cost/cc.vessel4.count", 0},  {"cost/cc.vessel4.cost", 3},  {"cost/cc.vessel8.count", 0},
        {"cost/cc.vessel8.cost", 3},   {"cost/cc.element4.count", 0}, {"cost/cc.element4.cost", 3},
        {"cost/cc.element8.count", 0}, {"cost/cc.element8.cost", 3}};
    const std::vector<std::pair<std::string, int>> parameters = {
        {"cost/op.membrane.life.time", 3},  {"cost/op.cleaning.count", 3},     {"cost/op.cleaning.cost", 3},
        {"cost/op.operator.count", 3},      {"cost/op.operator.cost", 3},      {"cost/op.power.consumpt.pumps", 0},
        {"cost/op.power.consumpt.aux", 0},  {"cost/op.power.rate", 3},         {"cost/op.plant.load.factor", 3},
        {"cost/cost.supply.oper", 3},       {"cost/cost.waste.oper", 3}};
    const struct Section {
        const char* first; // the binding the section starts with
        std::vector<std::pair<std::string, int>> leading;
        const char* prefix;
        std::vector<const char*> items;
    } sections[] = {{"cost/op.membrane.life.time", parameters, "cost/op.",
                     {"power", "cartridges", "membranes", "pretreat", "posttreat", "cleanings", "maintenance", "labor",
                      "water", "contingency"}},
                    {"cost/cc.cartridges.cost",
                     {},
                     "cost/cc.",
                     {"cartridges", "rotrains", "membranes", "pumps", "piping", "posttreat", "cleaning", "electric",
                      "controls", "contingency"}},
                    {"cost/cc.vessel4.count", train, "", {}}};
    for (const Section& section : sections) {
        std::vector<std::pair<std::string, int>> expected = section.leading;
        for (const char* kind : {".cost", ".fraction"})
            for (const char* item : section.items)
                expected.emplace_back(section.prefix + std::string(item) + kind, 0);
        const std::size_t start = indexOf(section.first);
        ASSERT_LE(start + expected.size(), bindings.size()) << section.first;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TransferDetail& b = *bindings[start + i];
            EXPECT_EQ(b.GetDetail(), Vozi()->FindDetail(expected[i].first)) << i << ": " << expected[i].first;
            EXPECT_EQ(b.GetFlags(), expected[i].second) << expected[i].first;
        }
    }
}

// Each chemical page binds its fields kind by kind: the pre-treatment page its three chemical
// names first (the two of the passes shown, the extra one typed, each through a text validator),
// then every dosing, every price, every cost, each in row order, the page's total last; dosings
// the design gives and every cost are shown only, what the user types is taken back.
TEST_F(VoziCostPage, TheChemicalPagesBindTheirFieldsKindByKind)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* page = dynamic_cast<CostsPanelBase*>(cost);
    ASSERT_NE(page, nullptr);
    const TransferDetail::List& bindings = page->GetBindings();
    const struct Chemicals {
        const char* stem;
        std::vector<std::string> rows;
        std::set<std::string> typedDosings;
        const char* total;
        std::vector<std::pair<std::string, int>> names;
    } pages[] = {{"cost/pre.",
                  {"pass1", "pass2", "inhibitor", "biocide", "extra"},
                  {"inhibitor", "biocide", "extra"},
                  "cost/op.pretreat.cost",
                  {{"cost/pre.chemical.pass1", 0}, {"cost/pre.chemical.pass2", 0}, {"cost/pre.chemical.extra", 3}}},
                 {"cost/post.", {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"}, {},
                  "cost/op.posttreat.cost", {}}};
    for (const Chemicals& c : pages) {
        std::vector<std::pair<std::string, int>> expected = c.names;
        for (const std::string& row : c.rows)
            expected.emplace_back(c.stem + std::string("dosing.") + row, c.typedDosings.count(row) ? 3 : 0);
        for (const std::string& row : c.rows)
            expected.emplace_back(c.stem + std::string("price.") + row, 3);
        for (const std::string& row : c.rows)
            expected.emplace_back(c.stem + std::string("cost.") + row, 0);
        expected.emplace_back(c.total, 0);
        std::size_t start = bindings.size();
        for (std::size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i]->GetDetail() == Vozi()->FindDetail(expected.front().first))
                start = i;
        ASSERT_LE(start + expected.size(), bindings.size()) << c.stem;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TransferDetail& b = *bindings[start + i];
            EXPECT_EQ(b.GetDetail(), Vozi()->FindDetail(expected[i].first)) << i << ": " << expected[i].first;
            EXPECT_EQ(b.GetFlags(), expected[i].second) << expected[i].first;
            if (i < c.names.size()) {
                EXPECT_NE(dynamic_cast<wxTextValidator*>(b.GetWindow()->GetValidator()), nullptr) << expected[i].first;
            }
        }
    }
    // A typed extra name is taken with the page's fields at the next Enter, and shown as stored.
    auto* extra = dynamic_cast<wxTextCtrl*>(pagetest::FindById(cost, CostsPanelBase::ID_EXTRA_NAME));
    ASSERT_NE(extra, nullptr);
    extra->ChangeValue("Antiscalant");
    extra->MarkDirty();
    TypeAndEnter(pagetest::FindByName(cost, "cost/pre.dosing.inhibitor"), "2");
    EXPECT_EQ(Vozi()->FindDetail("cost/pre.chemical.extra")->GetStringValue(), "Antiscalant");
    EXPECT_EQ(extra->GetValue(), "Antiscalant");
}

// The number format a validator keeps to itself.
struct FormatOf : NumericValidator {
    static VtTextCtrlFormat Of(const NumericValidator& v) { return (v.*(&FormatOf::GetFormat))(); }
};

// Every calculated field of the study is a plain read-only, right-aligned text, and the counts'
// whole-number validators carry the integer format of the page's other whole numbers.
TEST_F(VoziCostPage, CalculatedFieldsArePlainAndCountsCarryTheIntegerFormat)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* page = dynamic_cast<CostsPanelBase*>(cost);
    ASSERT_NE(page, nullptr);
    int calculated = 0, counts = 0;
    for (const auto& binding : page->GetBindings()) {
        auto* field = dynamic_cast<wxTextCtrl*>(binding->GetWindow());
        ASSERT_NE(field, nullptr);
        const wxString name = field->GetName();
        // The passes' chemical names are shown as their boxes have them, left-aligned.
        if (binding->GetFlags() == 0 && dynamic_cast<NumericValidator*>(field->GetValidator())) {
            ++calculated;
            EXPECT_TRUE(field->HasFlag(wxTE_READONLY) && field->HasFlag(wxTE_RIGHT)) << name;
            EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << name;
        }
        if (auto* whole = dynamic_cast<IntegerValidator*>(field->GetValidator())) {
            ++counts;
            EXPECT_EQ(static_cast<int>(FormatOf::Of(*whole)), 3) << name;
        }
    }
    // System capacity and recovery, the four vessel and element counts, the twenty capital and the
    // twenty operating components, two power consumptions, the chemical pages' dosings and costs,
    // the projection, product water and savings results.
    EXPECT_GT(calculated, 60);
    // The trains, the four counts of the train grid, the cleanings and the operators.
    EXPECT_EQ(counts, 7);
}

// Every numeric field carries the maximum 999999 where its validator checks none; only the plant
// life (99) and the plant load factor (100), which are held to their limits, carry their own
// (their details named, as a detail gives its name, without the group).
TEST_F(VoziCostPage, FieldsThatCheckNoMaximumCarry999999)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* page = dynamic_cast<CostsPanelBase*>(cost);
    ASSERT_NE(page, nullptr);
    const std::map<std::string, double> checked = {{"cost.plant.life", 99.0},
                                                   {"op.plant.load.factor", 100.0}};
    std::size_t seen = 0;
    for (const auto& binding : page->GetBindings()) {
        auto* field = dynamic_cast<wxTextCtrl*>(binding->GetWindow());
        ASSERT_NE(field, nullptr);
        auto* v = dynamic_cast<NumericValidator*>(field->GetValidator());
        if (!v)
            continue; // a chemical's name
        const std::string key = binding->GetDetail()->GetName().utf8_string();
        SCOPED_TRACE(key);
        const bool checksMaximum = v->GetFlags() & (Validator::MaxCheck | Validator::MaxCheckInclusive);
        const auto own = checked.find(key);
        EXPECT_EQ(checksMaximum, own != checked.end());
        const double expected = own != checked.end() ? own->second : 999999.0;
        if (auto* whole = dynamic_cast<IntegerValidator*>(v)) {
            EXPECT_EQ(whole->GetMaxValue(), static_cast<long>(expected));
        } else {
            auto* number = dynamic_cast<DoubleValidator*>(v);
            ASSERT_NE(number, nullptr);
            EXPECT_DOUBLE_EQ(number->GetMaxValue(), expected);
        }
        ++seen;
    }
    EXPECT_GT(seen, 100u);
}

// The water's supply and disposal are one operating item, labelled so, holding both prices; the
// disposal has no item of its own that would stand at 0 beside it.
TEST_F(VoziCostPage, WaterSupplyAndDisposalAreOneItemHoldingBothPrices)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    Notebook(cost)->SetSelection(1);
    pagetest::Idle();
    EXPECT_EQ(pagetest::FindByName(cost, "cost/op.wastewater.cost"), nullptr);
    EXPECT_EQ(pagetest::FindByName(cost, "cost/op.wastewater.fraction"), nullptr);
    const double qt = p->GetDouble("pass/flow.total", 1);
    const double qc = p->GetDouble("pass/flow.conc.final", 1);
    const double qr = p->GetDouble("pass/flow.feed.raw", 1) + p->GetDouble("pass/blending.perm.flow", 1);
    ASSERT_GT(qt, 0.0);
    struct Prices {
        const char* supply;
        const char* disposal;
        double expected; // per m3 of product, EUR
    };
    const Prices cases[] = {{"0", "0.1", 0.1 * qc / qt}, {"0.2", "0", 0.2 * qr / qt}, {"0.2", "0.1", (0.2 * qr + 0.1 * qc) / qt}};
    for (const Prices& c : cases) {
        TypeAndEnter(pagetest::FindByName(cost, "cost/cost.supply.oper"), c.supply);
        TypeAndEnter(pagetest::FindByName(cost, "cost/cost.waste.oper"), c.disposal);
        EXPECT_NEAR(p->GetDouble("cost/op.water.cost"), c.expected, 1e-9) << c.supply << " " << c.disposal;
        wxWindow* row = pagetest::FieldAfterLabel(cost, "Water supply/disposal");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetName(), "cost/op.water.cost");
        const double rate = p->GetDouble("cost/currency.rate");
        EXPECT_NEAR(Shown(cost, "cost/op.water.cost"), c.expected * rate, 1e-3) << c.supply << " " << c.disposal;
    }
    Screenshot("cost-water-supply-disposal");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The page's rows, boxes and ids as the closed-circuit cost page names them: the header row with
// the currency, the train grid, the ten components of each notebook page without a total row,
// the projection with the system's total below the notebook, and the units and formats of the
// values.
TEST_F(VoziCostPage, RowsBoxesAndIdsAreThoseOfTheClosedCircuitCostPage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    // The page is wider and taller than the window beside the project tree: all of it is
    // reached by scrolling, sideways too.
    pagetest::Idle();
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(book->GetParent()->GetParent());
    ASSERT_NE(scrolled, nullptr);
    const wxSize needed = scrolled->GetSizer()->GetMinSize();
    EXPECT_GT(needed.x, scrolled->GetClientSize().x);
    EXPECT_GE(scrolled->GetVirtualSize().x, needed.x);
    EXPECT_GE(scrolled->GetVirtualSize().y, needed.y);
    EXPECT_TRUE(scrolled->HasFlag(wxHSCROLL));
    EXPECT_EQ(book->GetPage(0)->GetId(), 10610);
    EXPECT_EQ(book->GetPage(1)->GetId(), 10620);
    const std::vector<wxString> pages{"Capital cost", "Operating cost", "Pre-treatment details",
                                      "Post-treatment details", "Capital cost distribution"};
    ASSERT_EQ(book->GetPageCount(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(book->GetPageText(i), pages[i]);

    const auto label = [](wxWindow* root, const char* text) {
        for (auto* l : pagetest::FindAll<wxStaticText>(root))
            if (l->GetLabel() == text)
                return static_cast<wxWindow*>(l);
        for (auto* b : pagetest::FindAll<wxStaticBox>(root))
            if (b->GetLabel() == text)
                return static_cast<wxWindow*>(b);
        return static_cast<wxWindow*>(nullptr);
    };
    struct Block {
        wxWindow* root;
        std::vector<const char*> texts;
    };
    const Block blocks[] = {
        {cost, {"Designed system", "System capacity", "System recovery", "Number of trains", "Reference system cost",
                "Application", "Capacity", "Cost", "Currency", "Cost projection", "Total system cost",
                "Projected plant life", "Interest rate", "Annual operating cost", "Operating cost escalation",
                "Net present value", "Product water cost", "Capital cost", "Operating cost", "Total water cost",
                "Water savings", "Volume savings", "Cost savings", "Traditional recovery"}},
        {book->GetPage(0), {"Cost parameters per train", "Number of pressure vessels", "Cost per pressure vessel",
                            "Number of membrane elements", "Cost per membrane element", "Cost components",
                            "Cartridge filters", "RO trains", "RO membranes", "High pressure pumps and ERDs",
                            "Interconnecting piping", "Post-treatment", "Membrane cleaning unit", "Electric system",
                            "Instrumentation and controls", "Contingency"}},
        {book->GetPage(1), {"Cost parameters", "Membrane life time", "Membrane cleanings per year",
                            "Cost of cleaning per vessel", "Number of plant operators", "Annual average salary",
                            "Power consumption, high pressure pumps", "Power consumption, auxiliary equipment",
                            "Power rate", "Plant load factor", "Water supply", "Waste water disposal",
                            "Cost components", "Power", "Cartridge replacement", "Membrane replacement",
                            "Pre-treatment chemicals", "Post-treatment chemicals", "Membrane cleanings",
                            "Maintenance and parts", "Labor", "Water supply/disposal", "Contingency"}},
    };
    for (const Block& b : blocks)
        for (const char* text : b.texts)
            EXPECT_NE(label(b.root, text), nullptr) << text;
    for (const char* absent : {"Total capital cost", "Total operating cost", "Reference capacity", "Specific cost",
                               "Vessels and elements", "Brackish water", "Plant life", "Labour"})
        EXPECT_EQ(label(cost, absent), nullptr) << absent;

    // The currency beside the reference plant; the projection, the product water cost and the
    // savings in one row below the notebook, the system's total first in the projection.
    const auto top = [](wxWindow* w) { return w->GetScreenPosition().y; };
    EXPECT_LT(std::abs(top(label(cost, "Currency")) - top(label(cost, "Designed system"))), 40);
    EXPECT_LT(top(label(cost, "Currency")), top(book));
    const int notebookBottom = book->GetScreenRect().GetBottom();
    for (const char* box : {"Cost projection", "Product water cost", "Water savings"})
        EXPECT_GT(top(label(cost, box)), notebookBottom) << box;
    EXPECT_LT(top(pagetest::FindByName(cost, "cost/cost.system.total")),
              top(pagetest::FindByName(cost, "cost/cost.plant.life")));
    // The projection in two grids: total, life, interest and Restore on the left; annual
    // operating cost, escalation and present value on the right, row by row beside them.
    const auto left = [](wxWindow* w) { return w->GetScreenPosition().x; };
    wxWindow* total = pagetest::FindByName(cost, "cost/cost.system.total");
    wxWindow* annual = pagetest::FindByName(cost, "cost/cost.oper.annual");
    wxWindow* npv = pagetest::FindByName(cost, "cost/cost.npv");
    wxWindow* interest = pagetest::FindByName(cost, "cost/cost.interest.rate");
    EXPECT_GT(left(annual), left(total) + total->GetSize().x);
    EXPECT_EQ(top(annual), top(total));
    EXPECT_EQ(top(npv), top(interest));
    // The bold present value stands whole: its width holds its text in the font it is drawn in.
    wxWindow* npvLabel = label(cost, "Net present value");
    ASSERT_NE(npvLabel, nullptr);
    EXPECT_GE(npvLabel->GetSize().x, npvLabel->GetTextExtent(npvLabel->GetLabel()).x);
    EXPECT_LE(npvLabel->GetScreenPosition().x + npvLabel->GetTextExtent(npvLabel->GetLabel()).x, left(npv));
    wxWindow* restore = pagetest::FindById(cost, 10608);
    ASSERT_NE(restore, nullptr);
    EXPECT_GT(top(restore), top(interest));
    EXPECT_LT(left(restore), left(total));
    {
        const wxPoint at = scrolled->CalcUnscrolledPosition(
            scrolled->ScreenToClient(label(cost, "Cost projection")->GetScreenPosition()));
        scrolled->Scroll(0, std::max(0, at.y - 10));
        pagetest::Idle();
        Screenshot("cost-projection");
        scrolled->Scroll(0, 0);
        pagetest::Idle();
    }

    // Units and formats: the escalation per year, component costs in whole amounts with digit
    // groups, product water costs with three decimals.
    EXPECT_NE(pagetest::FindByLabel(cost, "[%/a]"), nullptr);
    const wxString component = pagetest::Shown(pagetest::FindByName(cost, "cost/cc.rotrains.cost"));
    EXPECT_EQ(component.find('.'), wxString::npos) << component;
    if (p->GetDouble("cost/cc.rotrains.cost") >= 1000.0) {
        EXPECT_NE(component.find(','), wxString::npos) << component;
    }
    // The restores stand in the boxes of the values they restore, below them.
    {
        wxWindow* restoreOperating = pagetest::FindById(book->GetPage(1), 10621);
        ASSERT_NE(restoreOperating, nullptr);
        book->SetSelection(1);
        pagetest::Idle();
        EXPECT_TRUE(label(book->GetPage(1), "Cost parameters")->GetScreenRect().Contains(restoreOperating->GetScreenRect()));
        EXPECT_GT(restoreOperating->GetScreenPosition().y,
                  pagetest::FindByName(book->GetPage(1), "cost/cost.waste.oper")->GetScreenRect().GetBottom());
        book->SetSelection(0);
        pagetest::Idle();
    }
    {
        wxWindow* restoreCapital = pagetest::FindById(book->GetPage(0), 10611);
        ASSERT_NE(restoreCapital, nullptr);
        EXPECT_TRUE(label(book->GetPage(0), "Cost parameters per train")
                        ->GetScreenRect()
                        .Contains(restoreCapital->GetScreenRect()));
    }
    // The components grids carry their units once, above the costs and the shares: the costs'
    // money unit over the cost column, "[%]" over the shares, nothing beside each row.
    const struct {
        int page;
        const char* money;
        const char* costKey;
        const char* shareKey;
    } headings[] = {{0, "[EUR]", "cost/cc.rotrains.cost", "cost/cc.rotrains.fraction"},
                    {1, "[EUR/m3]", "cost/op.power.cost", "cost/op.power.fraction"}};
    for (const auto& h : headings) {
        book->SetSelection(static_cast<size_t>(h.page));
        pagetest::Idle();
        wxWindow* page = book->GetPage(static_cast<size_t>(h.page));
        wxWindow* costField = pagetest::FindByName(page, h.costKey);
        wxWindow* shareField = pagetest::FindByName(page, h.shareKey);
        ASSERT_NE(costField, nullptr) << h.costKey;
        ASSERT_NE(shareField, nullptr) << h.shareKey;
        const auto centreX = [](wxWindow* w) { return w->GetScreenRect().GetLeft() + w->GetSize().x / 2; };
        // The heading row: a spacer, the costs' money unit made of its texts, "[%]".
        wxSizer* grid = costField->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->GetItemCount(), 3u);
        EXPECT_TRUE(grid->GetItem(std::size_t{0})->IsSpacer()) << h.page;
        EXPECT_EQ(Texts(grid->GetItem(1)), h.money) << h.page;
        EXPECT_NE(grid->GetItem(1)->GetSizer(), nullptr) << h.page;
        int percentAbove = 0;
        for (auto* l : pagetest::FindAll<wxStaticText>(page)) {
            if (!l->IsShownOnScreen())
                continue;
            const bool above = l->GetScreenRect().GetBottom() <= costField->GetScreenPosition().y;
            if (l->GetLabel() == "[%]" && above && std::abs(centreX(l) - centreX(shareField)) < 20)
                ++percentAbove;
            const int labelY = l->GetScreenRect().GetTop() + l->GetSize().y / 2;
            const bool besideCost = std::abs(labelY - (costField->GetScreenPosition().y + costField->GetSize().y / 2)) < 6 &&
                                    l->GetScreenPosition().x > costField->GetScreenRect().GetRight();
            if (besideCost) {
                EXPECT_FALSE(l->GetLabel().StartsWith("[")) << h.costKey << " carries " << l->GetLabel();
            }
        }
        EXPECT_EQ(percentAbove, 1) << h.page;
    }
    book->SetSelection(0);
    pagetest::Idle();
    const wxString water = pagetest::Shown(pagetest::FindByName(cost, "cost/cost.product.total"));
    ASSERT_NE(water.find('.'), wxString::npos);
    EXPECT_EQ(water.size() - water.find('.') - 1, 3u) << water;
    // The projected life is held to 0 ... 99; the interest rate has no upper limit.
    TypeAndEnter(pagetest::FindByName(cost, "cost/cost.interest.rate"), "150");
    EXPECT_NEAR(p->GetDouble("cost/cost.interest.rate"), 150.0, 1e-9);
    TypeAndEnter(pagetest::FindByName(cost, "cost/cost.plant.life"), "0");
    EXPECT_NEAR(p->GetDouble("cost/cost.plant.life"), 0.0, 1e-9);
    Screenshot("cost-rows-and-labels");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Made in a window without a status bar, the page's fields take no Enter and tell no limits: an
// entry there, confirmed or left, in an input or a count, stores and calculates nothing. The
// project rate keeps its own Enter, which opens "Set rate".
TEST_F(VoziCostPage, FieldsTakeNoEnterInAWindowWithoutAStatusBar)
{
    ASSERT_NE(SampleCostPage(), nullptr);
    VtPanel* cost = PageInPlainWindow("Cost calculations");
    ASSERT_NE(cost, nullptr);
    ASSERT_EQ(dynamic_cast<wxFrame*>(wxGetTopLevelParent(cost))->GetStatusBar(), nullptr);
    // The shown count takes no Enter either: there, Enter would commit the whole page.
    ExpectEntriesTakeNothing(cost,
                             {{"cost/ref.capacity", "1234"},
                              {"cost/savings.recovery.trad", "55", true},
                              {"cost/op.operator.count", "7"},
                              {"cost/cc.element8.count", ""}},
                             "cost/cost.waste.total");

    wxWindow* rate = pagetest::FindById(cost, CurrencyBox::ID_PROJECT_RATE);
    wxWindow* set = pagetest::FindById(cost, CurrencyBox::ID_SET_RATE);
    ASSERT_TRUE(rate && set);
    ASSERT_FALSE(set->IsEnabled());
    TypeAndEnter(rate, "1.25");
    EXPECT_TRUE(set->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The limits of the inputs and of the counts are told in the frame's status bar when a field is
// entered; a calculated value tells none.
TEST_F(VoziCostPage, OnlyInputsAndCountsTellTheirLimitsInTheStatusBar)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(cost));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    const struct {
        const char* key;
        bool tells;
    } fields[] = {{"cost/train.count", true},          {"cost/ref.capacity", true},
                  {"cost/ref.cost", true},             {"cost/cc.vessel8.count", true},
                  {"cost/cc.element8.cost", true},     {"cost/op.cleaning.count", true},
                  {"cost/op.power.rate", true},        {"cost/cost.plant.life", true},
                  {"cost/savings.recovery.trad", true}, {"cost/system.capacity", false},
                  {"cost/system.recovery", false},     {"cost/cc.rotrains.cost", false},
                  {"cost/cc.rotrains.fraction", false}, {"cost/op.power.cost", false},
                  {"cost/cost.system.total", false},   {"cost/cost.npv", false},
                  {"cost/cost.product.total", false},  {"cost/savings.cost", false}};
    for (const auto& f : fields) {
        wxWindow* field = pagetest::FindByName(cost, f.key);
        ASSERT_NE(field, nullptr) << f.key;
        auto* validator = dynamic_cast<Validator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr) << f.key;
        EXPECT_EQ(validator->GetStatusBar() == status, f.tells) << f.key;
        // Entering the field as the focus does: the limits appear or the bar stays empty.
        for (int i = 0; i < status->GetFieldsCount(); ++i)
            status->SetStatusText(wxString(), i);
        wxFocusEvent entered(wxEVT_SET_FOCUS, field->GetId());
        entered.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(entered);
        EXPECT_EQ(status->GetStatusText(0).StartsWith("Min: "), f.tells) << f.key << " " << status->GetStatusText(0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The three counts take any whole number from their minimum up to 999999 (a large plant's trains
// are not cut at three digits); the salary is an amount per year in the currency alone; the net
// present value and the total water cost stand out in bold.
TEST_F(VoziCostPage, CountsReachSixDigitsTheSalaryReadsInCurrencyAndTheKeyResultsAreBold)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const struct {
        const char* key;
        long minimum;
    } counts[] = {{"cost/train.count", 1}, {"cost/op.cleaning.count", 0}, {"cost/op.operator.count", 0}};
    for (const auto& c : counts) {
        wxWindow* field = pagetest::FindByName(cost, c.key);
        ASSERT_NE(field, nullptr) << c.key;
        auto* validator = dynamic_cast<IntegerValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr) << c.key;
        EXPECT_EQ(validator->GetMinValue(), c.minimum) << c.key;
        EXPECT_EQ(validator->GetMaxValue(), 999999) << c.key;
        TypeAndEnter(field, "123456");
        EXPECT_EQ(p->Detail(c.key).GetLongValue(), 123456) << c.key;
        EXPECT_EQ(pagetest::Shown(field), "123456") << c.key;
    }

    const wxString code = p->Detail("cost/currency").GetStringValue();
    wxWindow* salary = pagetest::FindByName(cost, "cost/op.operator.cost");
    ASSERT_NE(salary, nullptr);
    EXPECT_EQ(UnitBeside(salary), "[" + code + "]");

    for (const char* text : {"Net present value", "Total water cost", "Total system cost", "Annual operating cost"}) {
        wxWindow* label = pagetest::FindByLabel(cost, text);
        ASSERT_NE(label, nullptr) << text;
        const bool bold = label->GetFont().GetWeight() >= wxFONTWEIGHT_BOLD;
        const bool wanted = std::string(text) == "Net present value" || std::string(text) == "Total water cost";
        EXPECT_EQ(bold, wanted) << text;
    }
    Screenshot("cost-counts-and-bold");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each kind of field is as wide as its values need: shares narrowest, then doses, then the
// operating, chemical and product water costs; every other field widest.
TEST_F(VoziCostPage, FieldsAreAsWideAsTheirKindOfValue)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const auto width = [&](const char* key) {
        wxWindow* field = pagetest::FindByName(cost, key);
        EXPECT_NE(field, nullptr) << key;
        return field ? field->GetSize().x : 0;
    };
    const int share = width("cost/op.power.fraction");
    const int dose = width("cost/pre.dosing.inhibitor");
    const int common = width("cost/ref.capacity");
    const int operating = width("cost/op.power.cost");
    EXPECT_LT(share, dose);
    EXPECT_LT(dose, operating);
    EXPECT_LT(operating, common);
    // Every other field shows a fifteen-digit value with its decimal whole.
    wxWindow* capacity = pagetest::FindByName(cost, "cost/ref.capacity");
    ASSERT_NE(capacity, nullptr);
    EXPECT_GE(common, capacity->GetTextExtent("123456789012345.0").x);
    for (const char* key : {"cost/train.count", "cost/op.membrane.life.time", "cost/op.power.rate",
                            "cost/cost.oper.annual", "cost/op.power.consumpt.pumps"})
        EXPECT_EQ(width(key), common) << key;
    for (const char* key : {"cost/cc.rotrains.fraction", "cost/op.labor.fraction"})
        EXPECT_EQ(width(key), share) << key;
    for (const char* key : {"cost/op.water.cost", "cost/cost.product.total", "cost/pre.cost.inhibitor",
                            "cost/op.pretreat.cost"})
        EXPECT_EQ(width(key), operating) << key;
    // A parameter named like a cost is a parameter: the common width.
    for (const char* key : {"cost/op.cleaning.cost", "cost/op.operator.cost", "cost/cc.rotrains.cost"})
        EXPECT_EQ(width(key), common) << key;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Where the page is wider than its rows need, the projection keeps the left edge, the product
// water cost and the water savings move to the right edge together, the currency to the right
// of the header row, and the notebook takes the whole width.
TEST_F(VoziCostPage, TheProductWaterAndSavingsBoxesSitAtTheRightEdgeOfAWidePage)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const auto box = [&](const char* title) {
        for (auto* b : pagetest::FindAll<wxStaticBox>(cost))
            if (b->GetLabel() == title)
                return b;
        return static_cast<wxStaticBox*>(nullptr);
    };
    wxStaticBox* projection = box("Cost projection");
    wxStaticBox* water = box("Product water cost");
    wxStaticBox* savings = box("Water savings");
    ASSERT_TRUE(projection && water && savings);
    wxWindow* content = projection->GetParent();
    const int needed = content->GetSizer()->GetMinSize().x;
    cost->SetSize(needed + 800, 1100);
    cost->Layout();
    content->GetSizer()->SetDimension(wxPoint(0, 0), wxSize(needed + 600, content->GetSizer()->GetMinSize().y));
    const wxRect p = projection->GetRect(), w = water->GetRect(), s = savings->GetRect();
    // The projection stays at the left, the two others keep their order and close ranks.
    EXPECT_LT(p.x, 20);
    EXPECT_GT(w.x - p.GetRight(), 500);
    EXPECT_LT(s.x - w.GetRight(), 20);
    EXPECT_GT(s.x, w.x);
    EXPECT_GT(s.GetRight(), needed + 600 - 30);
    // The header row and the notebook take the same width, the currency at the header's right.
    wxStaticBox* currency = box("Currency");
    wxStaticBox* reference = box("Reference system cost");
    ASSERT_TRUE(currency && reference);
    // The currency box and its controls stand on the page's content panel, as the other boxes.
    EXPECT_EQ(currency->GetParent(), reference->GetParent());
    ASSERT_NE(pagetest::FindById(cost, 10601), nullptr);
    EXPECT_EQ(pagetest::FindById(cost, 10601)->GetParent(), reference->GetParent());
    const wxRect c = currency->GetRect();
    EXPECT_GT(c.GetRight(), needed + 600 - 30);
    EXPECT_GT(c.x - reference->GetRect().GetRight(), 300);
    wxWindow* book = pagetest::FindById(cost, 10606);
    ASSERT_NE(book, nullptr);
    EXPECT_GT(book->GetRect().GetRight(), needed + 600 - 30);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The whole study stands on one panel inside the scrolled window, the notebook among its
// sections; the result row's boxes keep their own heights, centred on one line.
TEST_F(VoziCostPage, TheStudyStandsOnOneContentPanelWithTheResultBoxesCentred)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    wxWindow* content = book->GetParent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(dynamic_cast<wxScrolledWindow*>(content), nullptr);
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(content->GetParent());
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(scrolled->GetParent(), cost);
    for (const char* key : {"cost/system.capacity", "cost/ref.capacity", "cost/cost.npv", "cost/savings.volume"}) {
        wxWindow* field = pagetest::FindByName(cost, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->GetParent(), content) << key;
    }
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetPageText(0), "Capital cost");

    // Every field of the study is filled through the one panel.
    EXPECT_FALSE(pagetest::Shown(pagetest::FindByName(cost, "cost/cost.npv")).empty());
    EXPECT_FALSE(pagetest::Shown(pagetest::FindByName(cost, "cost/cc.element8.cost")).empty());

    std::vector<wxStaticBox*> boxes;
    for (const char* title : {"Cost projection", "Product water cost", "Water savings"})
        for (auto* b : pagetest::FindAll<wxStaticBox>(cost))
            if (b->GetLabel() == title)
                boxes.push_back(b);
    ASSERT_EQ(boxes.size(), 3u);
    const wxRect projection = boxes[0]->GetRect();
    for (wxStaticBox* b : boxes) {
        const wxRect r = b->GetRect();
        EXPECT_LE(std::abs((r.y + r.height / 2) - (projection.y + projection.height / 2)), 1) << b->GetLabel();
    }
    // The product water box is shorter than the projection beside it.
    EXPECT_LT(boxes[1]->GetRect().height, projection.height);

    // Built, the page takes its sizer's least size (the scrolled window's) as its own, so it can be
    // smaller than the study; a change of units or language leaves it the area the project
    // window gives it.
    EXPECT_EQ(cost->GetMinSize(), cost->GetSizer()->GetMinSize());
    EXPECT_LT(cost->GetMinSize().x, content->GetSize().x);
    const wxRect area = cost->GetRect();
    SwitchUnits("us");
    EXPECT_EQ(cost->GetRect(), area);
    SwitchUnits("iso");
    SwitchLanguage("de_DE");
    EXPECT_EQ(cost->GetRect(), area);
    SwitchLanguage("en_GB");
    EXPECT_EQ(cost->GetRect(), area);
    EXPECT_EQ(scrolled->GetRect(), wxRect(cost->GetClientSize()));

    // The application names the brackish plant for the exact type only.
    VOZIProject* p = Vozi();
    const wxString stored = p->Detail("cost/ref.type").GetStringValue();
    const struct {
        const char* type;
        const char* shown;
    } types[] = {{"BRACKISH", "Brackish"}, {"SEAWATER", "Seawater"}, {"brackish", "Seawater"}, {"", "Seawater"}};
    for (const auto& t : types) {
        p->Detail("cost/ref.type").SetValue(wxString(t.type));
        cost->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type")), t.shown) << t.type;
    }
    p->Detail("cost/ref.type").SetValue(stored);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A change of language re-texts every label, box, button, tip and page title of the study in
// place, the application field too; back in English the page reads as it was built.
TEST_F(VoziCostPage, ALanguageChangeRetextsEveryTextOfTheStudy)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const char* const texts[] = {
        // top, designed system, reference system, currency
        "Include in report", "Designed system", "System capacity", "System recovery", "Number of trains",
        "Reference system cost", "Application", "Capacity", "Cost", "Restore",
        "Restore default values for reference system", "Currency", "Select currency", "Update rates",
        "Update conversion rates", "List:", "Copy rate", "Copy conversion rate to project", "Project:", "Set rate",
        "Set user-defined conversion rate for project",
        // notebook page titles
        "Capital cost", "Operating cost", "Pre-treatment details", "Post-treatment details",
        "Capital cost distribution",
        // capital cost
        "Cost parameters per train", "Number of pressure vessels", "Cost per pressure vessel",
        "Number of membrane elements", "Cost per membrane element", "Restore default values", "Cost components",
        "Cartridge filters", "RO trains", "RO membranes", "High pressure pumps and ERDs", "Interconnecting piping",
        "Post-treatment", "Membrane cleaning unit", "Electric system", "Instrumentation and controls", "Contingency",
        // operating cost
        "Cost parameters", "Membrane life time", "Membrane cleanings per year", "Cost of cleaning per vessel",
        "Number of plant operators", "Annual average salary", "Power consumption, high pressure pumps",
        "Power consumption, auxiliary equipment", "Power rate", "Plant load factor", "Water supply",
        "Waste water disposal", "Power", "Cartridge replacement", "Membrane replacement", "Pre-treatment chemicals",
        "Post-treatment chemicals", "Membrane cleanings", "Maintenance and parts", "Labor", "Water supply/disposal",
        // chemical and distribution pages
        "Chemical cost", "in pass 1", "in pass 2", "Scale inhibitor", "Biocide", "Total", "Cost category",
        "Pressure vessels", "Restore default distribution", "Apply distribution",
        // cost projection, product water cost, savings
        "Cost projection", "Total system cost", "Projected plant life", "Interest rate", "Annual operating cost",
        "Operating cost escalation", "Net present value", "Restore default values for cost projection",
        "Product water cost", "Total water cost", "Water savings", "Volume savings", "Cost savings",
        "Traditional recovery"};
    const auto shown = [](wxWindow* page) {
        std::set<wxString> all;
        std::vector<wxWindow*> windows{page};
        for (std::size_t i = 0; i < windows.size(); ++i) {
            wxWindow* w = windows[i];
            all.insert(wxStripMenuCodes(w->GetLabel()));
            if (w->GetToolTip())
                all.insert(w->GetToolTipText());
            if (auto* book = dynamic_cast<wxNotebook*>(w))
                for (std::size_t k = 0; k < book->GetPageCount(); ++k)
                    all.insert(book->GetPageText(k));
            for (wxWindow* child : w->GetChildren())
                windows.push_back(child);
        }
        all.insert(pagetest::Shown(pagetest::FindByName(page, "cost/ref.type")));
        return all;
    };
    const auto german = [](const char* text) {
        wxString english(text);
        const bool colon = english.EndsWith(":");
        if (colon)
            english.RemoveLast();
        return wxGetTranslation(english) + (colon ? ":" : "");
    };
    const wxString application = pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type"));
    // Every text is shown whole, on every page of the notebook, the bold heads too.
    const auto wholeTexts = [](wxNotebook* book) {
        for (std::size_t k = 0; k < book->GetPageCount(); ++k) {
            book->SetSelection(k);
            pagetest::Idle();
            for (auto* t : pagetest::FindAll<wxStaticText>(book->GetPage(k)))
                if (t->IsShownOnScreen()) {
                    EXPECT_GE(t->GetSize().x, t->GetBestSize().x) << t->GetLabel();
                }
            for (auto* b : pagetest::FindAll<wxButton>(book->GetPage(k)))
                if (b->IsShownOnScreen()) {
                    EXPECT_GE(b->GetSize().x, b->GetBestSize().x) << b->GetLabel();
                }
        }
        book->SetSelection(0);
    };
    wholeTexts(Notebook(cost));

    SwitchLanguage("de_DE");
    ASSERT_EQ(CurrentPage(), cost) << "the page is re-texted, not built again";
    std::set<wxString> de = shown(cost);
    for (const char* text : texts) {
        EXPECT_TRUE(de.count(german(text))) << text << " -> " << german(text);
        if (german(text) != text) {
            EXPECT_FALSE(de.count(text)) << text;
        }
    }
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type")), wxGetTranslation(application));
    // Longer texts too.
    wholeTexts(Notebook(cost));
    Screenshot("cost-localized-de");

    SwitchLanguage("en_GB");
    const std::set<wxString> en = shown(cost);
    for (const char* text : texts)
        EXPECT_TRUE(en.count(text)) << text;
    wholeTexts(Notebook(cost));
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(cost, "cost/ref.type")), application);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The train grid gives each price row its currency once, after the columns of both sizes; the
// size the design does not use is not shown, the unit still is, beside the price.
TEST_F(VoziCostPage, EachPriceRowOfTheTrainGridCarriesItsCurrencyOnce)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const wxString unit = "[" + p->Detail("cost/currency").GetStringValue() + "]";
    for (const char* row : {"vessel", "element"}) {
        wxWindow* eight = pagetest::FindByName(cost, (std::string("cost/cc.") + row + "8.cost").c_str());
        wxWindow* four = pagetest::FindByName(cost, (std::string("cost/cc.") + row + "4.cost").c_str());
        ASSERT_NE(eight, nullptr) << row;
        ASSERT_NE(four, nullptr) << row;
        // The unit follows the 4-inch price, made of its texts, the currency centred in their
        // row; whichever sizes the design uses, nothing stands between the 8-inch and the
        // 4-inch price.
        EXPECT_EQ(UnitBeside(four), unit) << row;
        wxSizerItem* cell = CellAfter(four);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr) << row << ": the unit is a row of texts";
        EXPECT_EQ(cell->GetFlag() & (wxLEFT | wxRIGHT | wxBOTTOM | wxTOP | wxALIGN_CENTER_VERTICAL),
                  wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL) << row;
        for (wxSizerItem* piece : cell->GetSizer()->GetChildren())
            EXPECT_EQ(piece->GetFlag(), wxALIGN_CENTER_VERTICAL) << row;
        ASSERT_NE(CellAfter(eight), nullptr);
        EXPECT_EQ(CellAfter(eight)->GetWindow(), four) << row;
        EXPECT_EQ(dynamic_cast<wxStaticText*>(eight->GetNextSibling()), nullptr) << row;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Another currency shows every amount at its rate and leaves shares alone; US units relabel and
// convert the capacities; German texts the page.
TEST_F(VoziCostPage, CurrencyUnitsAndLanguageChangeOnlyHowThePageShowsTheCosts)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    const double capacity = p->GetDouble("cost/system.capacity");
    const double share = Shown(cost, "cost/cc.membranes.fraction");
    const double npv = p->GetDouble("cost/cost.npv");

    auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    ASSERT_NE(currency, nullptr);
    ASSERT_TRUE(pagetest::Choose(currency, currency->FindString("USD - US Dollar") != wxNOT_FOUND
                                               ? currency->FindString("USD - US Dollar")
                                               : currency->GetSelection() == 0 ? 1 : 0));
    const wxString code = p->Detail("cost/currency").GetStringValue();
    TypeAndEnter(pagetest::FindById(cost, 10602), "2");
    pagetest::Click(pagetest::FindById(cost, 10605));
    EXPECT_NEAR(p->GetDouble("cost/currency.rate"), 2.0, 1e-12);
    EXPECT_NEAR(p->GetDouble("cost/cost.npv"), npv, 1e-6 * std::fabs(npv));
    EXPECT_NEAR(Shown(cost, "cost/cost.npv"), 2.0 * npv, 1.0);
    EXPECT_NEAR(Shown(cost, "cost/cc.membranes.fraction"), share, 1e-9);
    EXPECT_EQ(UnitBeside(pagetest::FindByName(cost, "cost/ref.cost")), "[" + code + "/m3/d]");
    for (auto* label : pagetest::FindAll<wxStaticText>(cost))
        EXPECT_FALSE(label->IsShownOnScreen() && label->GetLabel() == "EUR") << "no amount is labelled in EUR any more";
    EXPECT_EQ(UnitBeside(pagetest::FindByName(cost, "cost/op.operator.cost")), "[" + code + "]");

    SwitchUnits("us");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    EXPECT_FALSE(SaysSomewhere(cost, "[m3/d]"));
    EXPECT_NEAR(p->GetDouble("cost/system.capacity"), capacity, 1e-9 * capacity);
    EXPECT_GT(std::fabs(Shown(cost, "cost/system.capacity") - capacity), 0.1 * capacity)
        << "the capacity is shown in a US unit";
    Screenshot("cost-us");
    SwitchUnits("iso");
    SwitchLanguage("de_DE");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    EXPECT_NE(pagetest::FindByLabel(cost, wxString::FromUTF8("Wassereinsparung")), nullptr);
    EXPECT_NE(pagetest::FindByLabel(cost, wxString::FromUTF8("Zurücksetzen")), nullptr);
    EXPECT_EQ(Notebook(cost)->GetPageText(0), "Investitionskosten");
    Screenshot("cost-de");
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every unit of the study follows the display unit system, and every money unit the project's
// currency: the rows beside their fields, the heads of the operating components and of both
// chemical tables, in metric and in US units.
TEST_F(VoziCostPage, EveryUnitFollowsTheUnitSystemAndTheCurrency)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    ASSERT_NE(currency, nullptr);
    const int usd = currency->FindString("USD - US Dollar");
    ASSERT_NE(usd, wxNOT_FOUND);
    ASSERT_TRUE(pagetest::Choose(currency, usd));
    ASSERT_EQ(Vozi()->Detail("cost/currency").GetStringValue(), "USD");
    // A row beside its field, or a head cell of the grid that holds the field.
    enum { Beside = -1 };
    const struct {
        const char* key;
        int headCell;
        const char* iso;
        const char* us;
    } units[] = {
        {"cost/system.capacity", Beside, "[m3/d]", "[gpd]"},
        {"cost/ref.capacity", Beside, "[m3/d]", "[gpd]"},
        {"cost/ref.cost", Beside, "[USD/m3/d]", "[USD/gpd]"},
        {"cost/op.membrane.life.time", Beside, "[a]", "[a]"},
        {"cost/cost.plant.life", Beside, "[a]", "[a]"},
        {"cost/op.power.consumpt.pumps", Beside, "[kWh/m3]", "[kWh/kgal]"},
        {"cost/op.power.consumpt.aux", Beside, "[kWh/m3]", "[kWh/kgal]"},
        {"cost/savings.volume", Beside, "[m3/a]", "[gal/a]"},
        {"cost/op.power.rate", Beside, "[USD/kWh]", "[USD/kWh]"},
        {"cost/cost.product.capital", Beside, "[USD/m3]", "[USD/kgal]"},
        {"cost/cost.product.total", Beside, "[USD/m3]", "[USD/kgal]"},
        {"cost/cost.oper.annual", Beside, "[USD/a]", "[USD/a]"},
        {"cost/savings.cost", Beside, "[USD/a]", "[USD/a]"},
        {"cost/cost.oper.escalation", Beside, "[%/a]", "[%/a]"},
        // The water prices name the unit their converted values are in.
        {"cost/cost.supply.oper", Beside, "[USD/m3]", "[USD/kgal]"},
        {"cost/op.power.cost", 1, "[USD/m3]", "[USD/kgal]"},
        {"cost/pre.dosing.pass1", 1, "[mg/l]", "[mg/l]"},
        {"cost/pre.dosing.pass1", 2, "[USD/t]", "[USD/ton]"},
        {"cost/pre.dosing.pass1", 4, "[USD/m3]", "[USD/kgal]"},
        {"cost/post.dosing.", 1, "[mg/l]", "[mg/l]"},
        {"cost/post.dosing.", 2, "[USD/t]", "[USD/ton]"},
        {"cost/post.dosing.", 4, "[USD/m3]", "[USD/kgal]"},
    };
    // A key ending in "." names the first field of the table whose keys begin with it.
    const auto field = [](wxWindow* page, const wxString& key) -> wxWindow* {
        if (!key.EndsWith("."))
            return pagetest::FindByName(page, key);
        for (auto* text : pagetest::FindAll<wxTextCtrl>(page))
            if (text->GetName().StartsWith(key))
                return text;
        return nullptr;
    };
    const auto check = [&](wxWindow* page, bool us) {
        for (const auto& u : units) {
            wxWindow* f = field(page, u.key);
            ASSERT_NE(f, nullptr) << u.key;
            wxString shown;
            if (u.headCell == Beside) {
                shown = UnitBeside(f);
            } else {
                wxSizer* grid = f->GetContainingSizer();
                ASSERT_NE(grid, nullptr) << u.key;
                ASSERT_GT(grid->GetItemCount(), static_cast<std::size_t>(u.headCell)) << u.key;
                shown = Texts(grid->GetItem(static_cast<std::size_t>(u.headCell)));
            }
            EXPECT_EQ(shown, us ? u.us : u.iso) << u.key << " head cell " << u.headCell << (us ? " (us)" : " (iso)");
        }
    };
    check(cost, false);
    SwitchUnits("us");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    check(cost, true);
    SwitchUnits("iso");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    check(cost, false);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Each input of the header, the operating parameters and the projection takes what its limits
// allow and refuses the rest with a message, keeping what it held; trailing zeros are dropped
// where the row says so and the power rate keeps three decimals.
TEST_F(VoziCostPage, EachInputTakesWhatItsLimitsAllowAndRefusesTheRest)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    VOZIProject* p = Vozi();
    const struct {
        const char* key;
        const char* typed;
        bool refused;
        double stored; // when taken
        const char* shown;
    } cases[] = {
        {"cost/train.count", "0", true, 0, nullptr},
        {"cost/train.count", "3", false, 3, "3"},
        {"cost/ref.capacity", "0.05", true, 0, nullptr},
        {"cost/ref.capacity", "0.1", false, 0.1, "0.1"},
        {"cost/ref.cost", "-1", true, 0, nullptr},
        {"cost/ref.cost", "412.50", false, 412.5, "412.5"},
        {"cost/op.membrane.life.time", "5.0", false, 5.0, "5"},
        {"cost/op.cleaning.cost", "-5", true, 0, nullptr},
        {"cost/op.cleaning.cost", "12.50", false, 12.5, "12.5"},
        {"cost/op.power.rate", "0.1", false, 0.1, "0.100"},
        {"cost/op.plant.load.factor", "120", true, 0, nullptr},
        {"cost/op.plant.load.factor", "30", true, 0, nullptr},
        {"cost/op.plant.load.factor", "50", false, 50, "50"},
        {"cost/cost.supply.oper", "0.3", false, 0.3, "0.30"},
        {"cost/cost.waste.oper", "0.25", false, 0.25, "0.25"},
        {"cost/cost.plant.life", "150", true, 0, nullptr},
        {"cost/cost.plant.life", "-5", true, 0, nullptr},
        {"cost/cost.plant.life", "99", false, 99, "99"},
        {"cost/cost.interest.rate", "-2", true, 0, nullptr},
        {"cost/cost.interest.rate", "250", false, 250, "250"},
        {"cost/cost.oper.escalation", "-3", true, 0, nullptr},
        {"cost/cost.oper.escalation", "2.5", false, 2.5, "2.5"},
        {"cost/savings.recovery.trad", "-1", true, 0, nullptr},
        {"cost/savings.recovery.trad", "62.34", false, 62.34, "62.3"},
        {"cost/cost.plant.life", "", true, 0, nullptr}, // emptied: no number, not a plant life of 0
    };
    for (const auto& c : cases) {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(cost, c.key));
        ASSERT_NE(field, nullptr) << c.key;
        const double before = p->GetDouble(c.key);
        const wxString shownBefore = pagetest::Shown(field);
        pagetest::Record().messages.clear();
        TypeAndEnter(field, c.typed);
        pagetest::Idle();
        const bool said = !pagetest::Record().messages.empty();
        EXPECT_EQ(said, c.refused) << c.key << " " << c.typed;
        if (c.refused) {
            EXPECT_NEAR(p->GetDouble(c.key), before, 1e-9) << c.key << " " << c.typed;
            EXPECT_EQ(pagetest::Shown(field), shownBefore) << c.key << " " << c.typed;
        } else {
            EXPECT_NEAR(p->GetDouble(c.key), c.stored, 1e-9) << c.key << " " << c.typed;
            EXPECT_EQ(pagetest::Shown(field), c.shown) << c.key << " " << c.typed;
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// "Restore default values" of the operating page puts every operating parameter back to the
// catalogue's (both water prices to 0.1), marks the project changed and recalculates.
TEST_F(VoziCostPage, TheOperatingRestorePutsBackEveryOperatingParameter)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    VOZIProject* p = Vozi();
    Notebook(cost)->SetSelection(1);
    pagetest::Idle();
    const struct {
        const char* key;
        const char* typed;
        double restored;
    } rows[] = {
        {"cost/op.membrane.life.time", "9", Setting("membrane.lifetime.init")},
        {"cost/op.cleaning.cost", "777", Setting("cleaning.cost.init")},
        {"cost/op.operator.cost", "12345", Setting("operator.cost.init")},
        {"cost/op.power.rate", "0.333", Setting("power.rate.init")},
        {"cost/op.plant.load.factor", "77", Setting("plant.load.factor.init")},
        {"cost/cost.supply.oper", "2", 0.1},
        {"cost/cost.waste.oper", "3", 0.1},
    };
    for (const auto& r : rows) {
        TypeAndEnter(pagetest::FindByName(cost, r.key), r.typed);
        ASSERT_NE(p->GetDouble(r.key), r.restored) << r.key;
    }
    const double waterCost = p->GetDouble("cost/op.water.cost");
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    pagetest::Click(pagetest::FindById(cost, 10621));
    pagetest::Idle();
    for (const auto& r : rows) {
        EXPECT_NEAR(p->GetDouble(r.key), r.restored, 1e-9) << r.key;
        EXPECT_NEAR(Shown(cost, r.key), r.restored, 0.0051) << r.key;
    }
    EXPECT_LT(p->GetDouble("cost/op.water.cost"), waterCost) << "the costs follow the restored prices";
    EXPECT_NEAR(Shown(cost, "cost/op.water.cost"), p->GetDouble("cost/op.water.cost"), 0.0006);
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The reference plant's defaults read every setting of the traditional recovery, whichever the
// rule takes: a catalogue without the margin below the design's recovery is named by the
// restore even when the catalogue's traditional recovery stands well below the design's.
TEST_F(VoziCostPage, TheReferenceRestoreNamesEverySettingOfTheTraditionalRecoveryItLacks)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    VOZIProject* p = Vozi();
    p->SetNumber("cost/system.recovery", 99.0);
    ASSERT_LE(Setting("savings.recovery.trad.bw") + Setting("savings.recovery.delta.1"), 99.0);
    ASSERT_LE(Setting("savings.recovery.trad.sw") + Setting("savings.recovery.delta.1"), 99.0);
    struct ShowTheMarginAgain {
        ~ShowTheMarginAgain()
        {
            try {
                moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'savings.recovery.delta.2' WHERE "
                                                  "mtype = 'VOZI' AND vname = 'savings.recovery.delta.2.hidden';");
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    } showAgain;
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'savings.recovery.delta.2.hidden' WHERE "
                                      "mtype = 'VOZI' AND vname = 'savings.recovery.delta.2';");
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(cost, 10607));
    pagetest::Idle();
    bool named = false;
    for (const wxString& m : pagetest::Record().handlerErrors)
        named = named || m.Contains("savings.recovery.delta.2");
    EXPECT_TRUE(named) << "the missing margin is named";
}

// Each section lays out its cells by its own flags: the fields centred in their cells, a cost
// and its share kept apart by a border to the cost's right, the restores without a border above,
// the designed and reference grids centred in their boxes, the post-treatment grid without one
// above, and the currency rows close together with a spacer before "Update rates" and the rates
// left-aligned in their fields.
TEST_F(VoziCostPage, EachSectionPlacesItsCellsByItsOwnFlags)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    const auto flags = [](wxWindow* w) {
        wxSizer* sizer = w ? w->GetContainingSizer() : nullptr;
        wxSizerItem* item = sizer ? sizer->GetItem(w) : nullptr;
        return item ? item->GetFlag() : -1;
    };
    const int align = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALIGN_BOTTOM;
    const int sides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    const int mask = align | sides | wxEXPAND;
    const wxString capitalItem = wxString("cost/cc.") + CostsPanelBase::CapitalItems().front();
    wxString postCost;
    for (auto* t : pagetest::FindAll<wxTextCtrl>(cost))
        if (t->GetName().StartsWith("cost/post.cost."))
            postCost = t->GetName();
    ASSERT_FALSE(postCost.empty());
    const struct {
        wxString key;
        int flags;
    } fields[] = {
        {"cost/system.capacity", wxALIGN_CENTER | wxBOTTOM},
        {"cost/ref.capacity", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cc.vessel8.count", wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM},
        {"cost/cc.element4.cost", wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM},
        {capitalItem + ".cost", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {capitalItem + ".fraction", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/op.membrane.life.time", wxALIGN_CENTER | wxBOTTOM},
        {"cost/op.power.cost", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/op.power.fraction", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/pre.dosing.inhibitor", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/pre.cost.inhibitor", wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {postCost, wxALIGN_CENTER | wxRIGHT | wxBOTTOM},
        {"cost/cost.plant.life", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cost.npv", wxALIGN_CENTER | wxBOTTOM},
        {"cost/cost.product.total", wxALIGN_CENTER | wxBOTTOM},
        {"cost/savings.volume", wxALIGN_CENTER | wxBOTTOM},
    };
    for (const auto& f : fields)
        EXPECT_EQ(flags(pagetest::FindByName(cost, f.key)) & mask, f.flags) << f.key;
    const struct {
        int id;
        int flags;
    } controls[] = {
        {10607, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM},
        {10608, wxLEFT | wxRIGHT | wxBOTTOM},
        {CostsPanelBase::ID_EXTRA_NAME, wxEXPAND | wxRIGHT | wxBOTTOM},
        {10601, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxBOTTOM},
        {10603, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM},
        {10604, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT},
        {10602, wxALIGN_CENTER | sides},
    };
    for (const auto& c : controls)
        EXPECT_EQ(flags(pagetest::FindById(cost, c.id)) & mask, c.flags) << c.id;
    // The labels of the two chemical pages (pre-treatment 10630, post-treatment 10640): centred
    // vertically with their border on all sides, "Total" also right-aligned.
    const struct {
        int page;
        const char* label;
        int flags;
    } labels[] = {
        {10630, "Scale inhibitor", wxALIGN_CENTER_VERTICAL | sides},
        {10630, "Biocide", wxALIGN_CENTER_VERTICAL | sides},
        {10630, "Total", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | sides},
        {10640, "HCl", wxALIGN_CENTER_VERTICAL | sides},
        {10640, "CO2", wxALIGN_CENTER_VERTICAL | sides},
        {10640, "Total", wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | sides},
    };
    for (const auto& l : labels) {
        wxWindow* page = pagetest::FindById(cost, l.page);
        ASSERT_NE(page, nullptr) << l.page;
        EXPECT_EQ(flags(pagetest::FindByLabel(page, l.label)) & mask, l.flags) << l.page << " " << l.label;
    }

    // The grids inside their boxes.
    const auto gridFlags = [&](const wxString& key) {
        wxWindow* field = pagetest::FindByName(cost, key);
        wxSizer* grid = field ? field->GetContainingSizer() : nullptr;
        for (auto* box : pagetest::FindAll<wxStaticBox>(cost))
            if (wxSizer* boxSizer = box->GetContainingSizer(); boxSizer && grid)
                if (wxSizerItem* item = boxSizer->GetItem(grid))
                    return item->GetFlag() & mask;
        return -1;
    };
    EXPECT_EQ(gridFlags("cost/system.capacity"), wxALIGN_CENTER_HORIZONTAL | sides);
    EXPECT_EQ(gridFlags("cost/ref.capacity"), wxALIGN_CENTER_HORIZONTAL | sides);
    EXPECT_EQ(gridFlags(postCost), wxLEFT | wxRIGHT | wxBOTTOM);
    EXPECT_EQ(gridFlags("cost/pre.cost.inhibitor"), sides);

    // The currency: the spacer of row 0, the rate labels right-aligned, the rates left-aligned.
    wxWindow* projectRate = pagetest::FindById(cost, 10602);
    ASSERT_NE(projectRate, nullptr);
    auto* bag = dynamic_cast<wxGridBagSizer*>(projectRate->GetContainingSizer());
    ASSERT_NE(bag, nullptr);
    wxGBSizerItem* spacer = bag->FindItemAtPosition(wxGBPosition(0, 4));
    ASSERT_NE(spacer, nullptr);
    EXPECT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetFlag() & mask, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP);
    for (int row : {1, 2}) {
        wxGBSizerItem* label = bag->FindItemAtPosition(wxGBPosition(row, 0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetFlag() & mask,
                  wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | (row == 1 ? wxLEFT | wxRIGHT : sides))
            << row;
        wxGBSizerItem* rate = bag->FindItemAtPosition(wxGBPosition(row, 2));
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(rate->GetWindow(), nullptr);
        EXPECT_FALSE(rate->GetWindow()->HasFlag(wxTE_RIGHT)) << row;
        EXPECT_EQ(rate->GetFlag() & mask, wxALIGN_CENTER | (row == 1 ? wxLEFT | wxRIGHT : sides)) << row;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

namespace {

// The grid sizer that a static box's sizer holds first.
wxSizerItem* FirstItemOfBox(wxWindow* root, const char* title)
{
    for (auto* b : pagetest::FindAll<wxStaticBox>(root))
        if (b->GetLabel() == title)
            if (wxSizer* boxSizer = b->GetContainingSizer(); boxSizer && boxSizer->GetItemCount() > 0)
                return boxSizer->GetItem(static_cast<size_t>(0));
    return nullptr;
}

// The components grids stand in their boxes with a border left, right and below; the heading of
// the vessels and elements begins with a centred 5 x 5 spacer with a border on all sides.
TEST_F(VoziCostPage, ComponentGridsAndTheSizeHeadingHaveTheirBorders)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    wxNotebook* book = Notebook(cost);
    ASSERT_NE(book, nullptr);
    for (size_t page : {0u, 1u}) {
        SCOPED_TRACE(page);
        wxSizerItem* grid = FirstItemOfBox(book->GetPage(page), "Cost components");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxBOTTOM);
        EXPECT_EQ(grid->GetBorder(), 3);
    }
    wxSizerItem* sizes = FirstItemOfBox(book->GetPage(0), "Cost parameters per train");
    ASSERT_NE(sizes, nullptr);
    ASSERT_NE(sizes->GetSizer(), nullptr);
    wxSizerItem* spacer = sizes->GetSizer()->GetItem(static_cast<size_t>(0));
    ASSERT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(spacer->GetBorder(), 3);
}

// The report switch, the currency box's choice, project rate and three buttons, the six
// restore buttons and the distribution's radio buttons, sliders and two buttons reach their own
// handlers through the page's event table, in the order the page lists them, each by its window
// id; none is bound at run time besides, which would run a command twice.
TEST_F(VoziCostPage, TheButtonsAreTakenThroughThePagesEventTable)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    std::vector<int> radios, sliders;
    for (int row = 0; row < 11; ++row) {
        radios.push_back(10660 + row);
        sliders.push_back(10680 + row);
    }
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(cost, {{wxEVT_CHECKBOX, {10700}, "OnIncludeInReportClick"},
                                                              {wxEVT_CHOICE, {10601}, "OnCurrencySelected"},
                                                              {wxEVT_TEXT_ENTER, {10602}, "OnProjectRateEnter"},
                                                              {wxEVT_BUTTON, {10603}, "OnUpdateRatesClick"},
                                                              {wxEVT_BUTTON, {10604}, "OnCopyRateClick"},
                                                              {wxEVT_BUTTON, {10605}, "OnSetRateClick"},
                                                              {wxEVT_BUTTON, {10607}, "OnReferenceRestoreClick"},
                                                              {wxEVT_BUTTON, {10608}, "OnCostProjectionRestoreClick"},
                                                              {wxEVT_BUTTON, {10611}, "OnCapitalRestoreClick"},
                                                              {wxEVT_BUTTON, {10621}, "OnOperatingRestoreClick"},
                                                              {wxEVT_BUTTON, {10632}, "OnRestorePreTreatmentDefaults"},
                                                              {wxEVT_BUTTON, {10641}, "OnRestorePostTreatmentDefaults"},
                                                              {wxEVT_RADIOBUTTON, {10660}, "OnDistributionRadio"},
                                                              {wxEVT_BUTTON, {10698}, "OnRestoreDistributionClick"},
                                                              {wxEVT_BUTTON, {10699}, "OnApplyDistributionClick"},
                                                              {wxEVT_SLIDER, {10680}, "OnDistributionSlider"}}));
    // The project rate's Enter is answered by the table alone, not by the box or the field.
    wxWindow* rate = pagetest::FindById(cost, 10602);
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(pagetest::BoundAtRunTime(rate, wxEVT_TEXT_ENTER, 10602));
    EXPECT_FALSE(pagetest::BoundAtRunTime(rate->GetParent(), wxEVT_TEXT_ENTER, 10602));
    // The radio buttons and sliders of all eleven categories reach the table's two ranges and
    // are bound nowhere else.
    for (const auto& [type, ids] : {std::pair<int, std::vector<int>>{wxEVT_RADIOBUTTON, radios}, {wxEVT_SLIDER, sliders}})
        for (int id : ids) {
            wxWindow* control = pagetest::FindById(cost, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_FALSE(pagetest::BoundAtRunTime(control, type, id)) << id;
            EXPECT_FALSE(pagetest::BoundAtRunTime(control->GetParent(), type, id)) << id;
        }
    // A category chosen at the end of the range becomes the balancing one: its slider is
    // disabled and that of "Contingency" enabled again.
    auto* radio = dynamic_cast<wxRadioButton*>(pagetest::FindById(cost, 10669));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, 10669);
    chosen.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(pagetest::FindById(cost, 10689)->IsEnabled());
    EXPECT_TRUE(pagetest::FindById(cost, 10690)->IsEnabled());
}

} // namespace

// The unit cell beside each kind of field: a field without unit has a centred 5 x 5 spacer, a
// unit of money is a row of its texts with a border on both sides (the currency filling the
// row's height, centred too in the product water box), the water prices keep their one text.
TEST_F(VoziCostPage, EachUnitCellIsOfItsRowsKind)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    const wxString code = Vozi()->Detail("cost/currency").GetStringValue();
    const int cv = wxALIGN_CENTER_VERTICAL;
    const int lrb = wxLEFT | wxRIGHT | wxBOTTOM;
    enum Kind { Spacer, Row, Text };
    const struct {
        const char* key;
        Kind kind;
        int flags;
        wxString shows;
    } cells[] = {
        {"cost/train.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/cc.vessel4.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/cc.element4.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/op.cleaning.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/op.operator.count", Spacer, wxALL | wxALIGN_CENTER, ""},
        {"cost/ref.cost", Row, lrb | cv, "[" + code + "/m3/d]"},
        {"cost/op.cleaning.cost", Row, lrb | cv, "[" + code + "]"},
        {"cost/op.power.rate", Row, lrb | cv, "[" + code + "/kWh]"},
        {"cost/cost.system.total", Row, lrb | cv, "[" + code + "]"},
        {"cost/cost.oper.annual", Row, lrb | cv, "[" + code + "/a]"},
        {"cost/cost.product.total", Row, lrb | cv | wxALIGN_CENTER_HORIZONTAL, "[" + code + "/m3]"},
        {"cost/savings.cost", Row, lrb | cv, "[" + code + "/a]"},
        {"cost/savings.recovery.trad", Row, lrb | cv, "[%]"},
        {"cost/savings.volume", Text, lrb | cv, "[m3/a]"},
        {"cost/cost.supply.oper", Text, wxLEFT | wxBOTTOM | cv, "[" + code + "/m3]"},
        {"cost/system.recovery", Text, wxLEFT | wxBOTTOM | cv, "[%]"},
    };
    const int mask = wxALL | wxALIGN_CENTER | wxEXPAND;
    for (const auto& c : cells) {
        wxSizerItem* cell = CellAfter(pagetest::FindByName(cost, c.key));
        ASSERT_NE(cell, nullptr) << c.key;
        EXPECT_EQ(cell->GetFlag() & mask, c.flags) << c.key;
        EXPECT_EQ(cell->GetBorder(), 3) << c.key;
        EXPECT_EQ(Texts(cell), c.shows) << c.key;
        switch (c.kind) {
        case Spacer:
            EXPECT_TRUE(cell->IsSpacer()) << c.key;
            EXPECT_EQ(cell->GetSpacer(), wxSize(5, 5)) << c.key;
            break;
        case Text:
            EXPECT_NE(dynamic_cast<wxStaticText*>(cell->GetWindow()), nullptr) << c.key;
            break;
        case Row:
            ASSERT_NE(cell->GetSizer(), nullptr) << c.key;
            for (wxSizerItem* piece : cell->GetSizer()->GetChildren()) {
                const bool currency = piece->GetWindow() && piece->GetWindow()->GetLabel() == code;
                EXPECT_EQ(piece->GetFlag(), currency ? wxEXPAND : cv) << c.key;
                EXPECT_EQ(piece->GetBorder(), 0) << c.key;
            }
            break;
        }
    }
    // The product water and the savings box lay their one grid out across, centred in height.
    std::function<wxStaticBoxSizer*(wxSizer*, const wxString&)> boxSizer = [&](wxSizer* in, const wxString& title) {
        for (wxSizerItem* item : in->GetChildren()) {
            wxSizer* sizer = item->GetSizer();
            if (!sizer)
                continue;
            if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer); box && box->GetStaticBox()->GetLabel() == title)
                return box;
            if (wxStaticBoxSizer* found = boxSizer(sizer, title))
                return found;
        }
        return static_cast<wxStaticBoxSizer*>(nullptr);
    };
    wxWindow* content = pagetest::FindByName(cost, "cost/savings.cost")->GetParent();
    for (const char* title : {"Product water cost", "Water savings"}) {
        wxStaticBoxSizer* box = boxSizer(content->GetSizer(), title);
        ASSERT_NE(box, nullptr) << title;
        EXPECT_EQ(box->GetOrientation(), wxHORIZONTAL) << title;
        ASSERT_EQ(box->GetItemCount(), 1u) << title;
        EXPECT_EQ(box->GetItem(std::size_t{0})->GetFlag() & mask, wxALL | cv) << title;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The distribution page's share and total fields are plain read-only right-aligned texts, its
// sliders carry no window name.
TEST_F(VoziCostPage, DistributionFieldsArePlainAndSlidersUnnamed)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    wxWindow* page = pagetest::FindById(cost, 10650);
    ASSERT_NE(page, nullptr);
    int fields = 0;
    for (auto* field : pagetest::FindAll<wxTextCtrl>(page)) {
        ++fields;
        EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << field->GetName();
        EXPECT_TRUE(field->HasFlag(wxTE_READONLY) && field->HasFlag(wxTE_RIGHT)) << field->GetName();
    }
    EXPECT_EQ(fields, 12);
    for (int id = 10680; id <= 10690; ++id) {
        wxWindow* slider = pagetest::FindById(page, id);
        ASSERT_NE(slider, nullptr) << id;
        EXPECT_EQ(slider->GetName(), "") << id;
    }
}

// The distribution page's two column headings stand in the bold form of the page's font, as
// wide as their texts in it; the category names below them stay plain.
TEST_F(VoziCostPage, DistributionHeadingsAreBoldAndTheCategoriesPlain)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    wxWindow* page = pagetest::FindById(cost, 10650);
    ASSERT_NE(page, nullptr);
    const wxFont bold = page->GetFont().Bold();
    int headings = 0;
    int plain = 0;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(page)) {
        const bool heading = label->GetLabel() == "[%]" || label->GetLabel() == wxGetTranslation("Cost category");
        if (heading) {
            ++headings;
            EXPECT_EQ(label->GetFont(), bold) << label->GetLabel();
            EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << label->GetLabel();
            EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x) << label->GetLabel();
        } else if (!label->GetLabel().empty()) {
            ++plain;
            EXPECT_NE(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << label->GetLabel();
        }
    }
    EXPECT_EQ(headings, 2);
    EXPECT_GT(plain, 0);
}

// The cost page's "Include in report" box stands in the bold form of the font a plain box made
// beside it shows, wide enough for its mark and its bold label.
TEST_F(VoziCostPage, IncludeInReportStandsInBold)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindByLabel(cost, "Include in report"));
    ASSERT_NE(box, nullptr);
    auto* probe = new wxCheckBox(box->GetParent(), wxID_ANY, "Include in report");
    const wxFont expected = probe->GetFont().Bold();
    const int mark = probe->GetBestSize().x - probe->GetTextExtent(probe->GetLabelText()).x;
    probe->Destroy();
    EXPECT_EQ(box->GetFont(), expected);
    EXPECT_EQ(box->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    int width = 0;
    box->GetTextExtent(box->GetLabelText(), &width, nullptr, nullptr, nullptr, &expected);
    EXPECT_GE(box->GetSize().x, mark + width);
}

// The rate field takes a rate of its own for every currency but the euro, whose rate is fixed.
TEST_F(VoziCostPage, TheProjectRateIsOpenForEveryCurrencyButTheEuro)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    wxWindow* rate = pagetest::FindById(cost, 10602);
    ASSERT_NE(currency, nullptr);
    ASSERT_NE(rate, nullptr);
    int eur = wxNOT_FOUND;
    for (unsigned i = 0; i < currency->GetCount(); ++i)
        if (currency->GetString(i).StartsWith("EUR "))
            eur = static_cast<int>(i);
    ASSERT_NE(eur, wxNOT_FOUND);
    ASSERT_GT(currency->GetCount(), 1u);
    const int other = eur == 0 ? 1 : 0;
    for (const auto& [index, open] : {std::pair{other, true}, std::pair{eur, false}, std::pair{other, true}}) {
        ASSERT_TRUE(pagetest::Choose(currency, index));
        EXPECT_EQ(rate->IsEnabled(), open) << currency->GetString(static_cast<unsigned>(index));
        EXPECT_EQ(Vozi()->Detail("cost/currency").GetStringValue(), currency->GetString(static_cast<unsigned>(index)).BeforeFirst(' '));
    }
}

// Rates read anew by "Update rates" are listed as the page lists them when it is made: a currency
// the reply leaves out keeps its stored rate, and a stored 0 stands in the list as 1, so that
// "Copy rate" gives the project 1 and never the rate 0.
TEST_F(VoziCostPage, UpdatedRatesListAStoredZeroAsOne)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    ASSERT_NE(currency, nullptr);
    const auto indexOf = [&](const char* code) {
        for (unsigned i = 0; i < currency->GetCount(); ++i)
            if (currency->GetString(i).StartsWith(wxString(code) + " - "))
                return static_cast<int>(i);
        return static_cast<int>(wxNOT_FOUND);
    };
    const int gbp = indexOf("GBP");
    const int usd = indexOf("USD");
    ASSERT_NE(gbp, wxNOT_FOUND);
    ASSERT_NE(usd, wxNOT_FOUND);
    ASSERT_NO_THROW(moduletest::ChangeProjectDatabase(
        "INSERT OR REPLACE INTO conversionrates (currency, convrate) VALUES ('GBP', 0)"));
    {
        // Rates per US dollar: 0.8 EUR and 1.1 USD give 1.375 USD per EUR.
        nettest::LocalHttpServer server([](const nettest::Request&) {
            return nettest::Response{200, "<UN_OPERATIONAL_RATES_DATASET>"
                                          "<UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.8</rate></UN_OPERATIONAL_RATES>"
                                          "<UN_OPERATIONAL_RATES><f_curr_code>USD</f_curr_code><rate>1.1</rate></UN_OPERATIONAL_RATES>"
                                          "</UN_OPERATIONAL_RATES_DATASET>"};
        });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        Network::SetConnectionVerified(true);
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(cost, 10603));
        bool done = false;
        for (int i = 0; i < 500 && !done; ++i) {
            for (const wxString& m : pagetest::Record().messages)
                done = done || m.Contains("Conversion Rate Update Info");
            if (!done) {
                wxMilliSleep(10);
                pagetest::Idle(1);
            }
        }
        ASSERT_TRUE(done);
    }
    Network::SetCurrencyFeedAddress("");
    const struct {
        int index;
        double rate;
    } cases[] = {{usd, 1.1 / 0.8}, {gbp, 1.0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(pagetest::Choose(currency, c.index));
        pagetest::Click(pagetest::FindById(cost, 10604));
        EXPECT_NEAR(Vozi()->GetDouble("cost/currency.rate"), c.rate, 1e-9)
            << currency->GetString(static_cast<unsigned>(c.index));
    }
    ASSERT_NO_THROW(moduletest::ChangeProjectDatabase("DELETE FROM conversionrates WHERE currency = 'GBP'"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Enter in the project rate only accepts the rate and opens "Set rate": nothing else on the page
// is taken and nothing is worked out again, and the project keeps its rate. "Set rate" then takes
// every field, the amount typed elsewhere at the rate it was shown in.
TEST_F(VoziCostPage, EnterInTheProjectRateOnlyOpensSetRate)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    auto* rate = dynamic_cast<wxTextCtrl*>(pagetest::FindById(cost, 10602));
    auto* reference = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(cost, "cost/ref.capacity"));
    ASSERT_TRUE(currency && rate && reference);
    ASSERT_TRUE(pagetest::Choose(currency, currency->GetString(0).StartsWith("EUR ") ? 1 : 0));
    ASSERT_TRUE(rate->IsEnabled());
    const double projectRate = Vozi()->GetDouble("cost/currency.rate");
    const double capacity = Vozi()->GetDouble("cost/ref.capacity");
    // A result the calculation writes: a stale value stays only if nothing is worked out.
    const double npv = Vozi()->GetDouble("cost/cost.npv");
    Vozi()->Detail("cost/cost.npv").SetValue(npv + 12345.0);
    // Typed without leaving either field: only an update on the rate's Enter could take it.
    reference->ChangeValue(wxString::FromCDouble(capacity + 100.0));
    reference->MarkDirty();
    rate->ChangeValue("1.5");
    rate->MarkDirty();
    pagetest::PressEnter(rate);
    EXPECT_NEAR(Vozi()->GetDouble("cost/ref.capacity"), capacity, 1e-6);
    EXPECT_EQ(Vozi()->GetDouble("cost/cost.npv"), npv + 12345.0);
    EXPECT_EQ(Vozi()->GetDouble("cost/currency.rate"), projectRate);
    EXPECT_EQ(rate->GetValue().ToStdString(), "1.5");
    EXPECT_TRUE(pagetest::FindById(cost, 10605)->IsEnabled());
    pagetest::Click(pagetest::FindById(cost, 10605));
    EXPECT_NEAR(Vozi()->GetDouble("cost/currency.rate"), 1.5, 1e-12);
    EXPECT_NEAR(Vozi()->GetDouble("cost/ref.capacity"), capacity + 100.0, 1e-6);
    EXPECT_NE(Vozi()->GetDouble("cost/cost.npv"), npv + 12345.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// One share at a time balances the others: choosing it locks its slider and frees the one locked
// before; a move takes from it or gives to it, never beyond 0 or 50 %, so the sum of the shares
// stays; a move of the balancing slider itself changes nothing. Nothing reaches the project
// before "Apply distribution".
TEST_F(VoziCostPage, TheBalancingShareFollowsEveryMoveWithinWhatItCanGiveOrTake)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    wxWindow* dist = pagetest::FindById(cost, 10650);
    ASSERT_NE(dist, nullptr);
    const auto slider = [&](int id) { return dynamic_cast<VtDoubleSlider*>(pagetest::FindById(dist, id)); };
    for (int id = 10680; id <= 10690; ++id)
        ASSERT_NE(slider(id), nullptr) << id;
    const auto sum = [&] {
        int total = 0;
        for (int id = 10680; id <= 10690; ++id)
            total += slider(id)->GetValue();
        return total;
    };
    const auto move = [&](int id, int position) {
        slider(id)->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, id);
        moved.SetInt(position);
        moved.SetEventObject(slider(id)->GetSlider());
        slider(id)->GetSlider()->GetEventHandler()->ProcessEvent(moved);
    };
    const auto shown = [&](const char* key) { return pagetest::Shown(pagetest::FindByName(dist, key)); };

    EXPECT_FALSE(slider(10690)->IsEnabled()) << "Contingency balances first";
    auto* trainsRadio = dynamic_cast<wxRadioButton*>(pagetest::FindById(dist, 10661));
    ASSERT_NE(trainsRadio, nullptr);
    trainsRadio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, 10661);
    chosen.SetInt(1);
    chosen.SetEventObject(trainsRadio);
    trainsRadio->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(slider(10681)->IsEnabled());
    EXPECT_TRUE(slider(10690)->IsEnabled());

    const double storedTrains = Vozi()->GetDouble("cost/dist.rotrains");
    const double storedCartridges = Vozi()->GetDouble("cost/dist.cartridges");
    const int total = sum();
    const int trains = slider(10681)->GetValue();
    const int cartridges = slider(10680)->GetValue();
    ASSERT_GT(trains, 0);
    ASSERT_LE(cartridges + trains + 10, 500);

    // More than the balancing share holds: the move stops where it is used up.
    move(10680, cartridges + trains + 10);
    EXPECT_EQ(slider(10680)->GetValue(), cartridges + trains);
    EXPECT_EQ(slider(10681)->GetValue(), 0);
    EXPECT_EQ(shown("cost/dist.cartridges"), wxString::Format("%.1f", (cartridges + trains) / 10.0));
    EXPECT_EQ(shown("cost/dist.rotrains"), "0.0");
    EXPECT_EQ(sum(), total);

    // The balancing slider's own event is no move.
    move(10681, 100);
    slider(10681)->SetValue(0);
    EXPECT_EQ(shown("cost/dist.rotrains"), "0.0");
    EXPECT_EQ(slider(10680)->GetValue(), cartridges + trains);

    // Back down to 0: the balancing share takes it all (it stays below 50 %).
    move(10680, 0);
    EXPECT_EQ(slider(10681)->GetValue(), cartridges + trains);
    EXPECT_EQ(shown("cost/dist.rotrains"), wxString::Format("%.1f", (cartridges + trains) / 10.0));
    EXPECT_EQ(sum(), total);

    EXPECT_DOUBLE_EQ(Vozi()->GetDouble("cost/dist.rotrains"), storedTrains);
    EXPECT_DOUBLE_EQ(Vozi()->GetDouble("cost/dist.cartridges"), storedCartridges);
    EXPECT_TRUE(pagetest::FindById(dist, 10699)->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
