// The fields of the closed-circuit cost page: their formats, widths and bold results, the limits
// an input takes or refuses and tells in the status bar, and the distribution's fields and headings.

#include "VoziCostPageFixture.h"

#include <vngui/membrane/CurrencyBox.h>

using namespace vozi_cost;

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
