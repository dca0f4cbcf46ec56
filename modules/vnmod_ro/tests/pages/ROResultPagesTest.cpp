// The reverse-osmosis result pages as an engineer reads them after designing: the power consumption
// of each pass with its high-pressure pump, checked against a hand calculation from the figures the
// page shows.

#include <pagesupport/PageScenario.h>

#include "BrackishWellScenario.h"

#include <ModuleTestSupport.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <NetTestSupport.h>

#include <vnnet/Network.h>
#include <vnproject/groups/ROProjectData.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/bookctrl.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace pagetest;

class RoResultPages : public rotest::BrackishWellScenario {
protected:
    RoResultPages() = default;

    DetailData* Detail(const char* key, int pass = -1) { return ModuleProject()->FindDetail(key, pass, -1, -1, -1); }
    double Value(const char* key, int pass = -1)
    {
        DetailData* d = Detail(key, pass);
        return d ? d->GetDoubleValue() : std::nan("");
    }

    // A number as a field shows it (the test runs in the C locale).
    static double Number(wxWindow* field)
    {
        double value = std::nan("");
        wxString text = Shown(field);
        text.Replace(",", "");
        if (!text.ToCDouble(&value))
            ADD_FAILURE() << "not a number: " << text;
        return value;
    }

    // A new project with a brackish well water of 20 m3/h, designed with its default array.
    void NewDesign()
    {
        EnterBrackishWellAndShowDesign();
        if (HasFatalFailure())
            return;
        ASSERT_GT(Value("pass/flow.perm", 1), 0.0);
    }

    void ExpectNoHandlerErrors()
    {
        for (const wxString& e : Record().handlerErrors)
            ADD_FAILURE() << "handler error: " << e;
        Record().handlerErrors.clear();
    }
};

TEST_F(RoResultPages, PowerOfThePumpIsFlowTimesHeadOverEfficiency)
{
    NewDesign();
    ModuleProject()->SetStatus(2);
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 3);
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10401));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 1u);
    wxWindow* pass = FindById(page, 10402);
    ASSERT_NE(pass, nullptr);
    auto field = [&](const char* key) { return FindByName(pass, key); };

    // The motor power from the shown pump flow, pressures and efficiencies (kPa * m3/h / 3600 = kW).
    auto handPower = [&] {
        const double head = Number(field("pass/hpp.pressure.discharge")) - Number(field("pass/hpp.pressure.suction"));
        return Number(field("pass/hpp.flow.pump")) * head / 3600.0 /
               (Number(field("pass/hpp.efficiency.pump")) / 100.0) / (Number(field("pass/hpp.efficiency.motor")) / 100.0);
    };
    // Two decimals of the shown pressures and flow bound the difference.
    auto tolerance = [&](double power) { return 0.01 + 2e-3 * power; };
    EXPECT_GT(Number(field("pass/hpp.motor.load")), 0.0);
    EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower()));
    EXPECT_NEAR(Number(FindByName(page, "project/power.total")), Number(field("pass/hpp.motor.load")), 0.011);
    EXPECT_NEAR(Number(FindByName(page, "cost/system.capacity")), 24.0 * Value("pass/flow.total", 1), 0.051);
    EXPECT_NEAR(Number(FindByName(page, "project/power.consumpt")),
                Value("project/power.total") / Value("pass/flow.total", 1), 0.0051);
    EXPECT_TRUE(Screenshot("power"));

    // Edits through the fields: each recalculates the power and keeps the hand calculation.
    struct Edit {
        const char* key;
        const char* typed;
        double stored; // internal units
    };
    const Edit edits[] = {{"pass/hpp.efficiency.pump", "70", 70.0},
                          {"pass/hpp.efficiency.motor", "90", 90.0},
                          {"pass/hpp.pressure.additional", "150", 150.0},
                          {"pass/hpp.pressure.additional", "-20", 150.0}}; // below 0: refused, kept
    for (const Edit& e : edits) {
        TypeAndEnter(field(e.key), e.typed);
        EXPECT_NEAR(Value(e.key, 1), e.stored, 1e-9) << e.key << " " << e.typed;
        EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower())) << e.key;
        EXPECT_NEAR(Value("project/power.total"), Value("pass/hpp.motor.load", 1), 1e-9) << e.key;
    }

    // The frequency converter: its efficiency counts only while it is used.
    auto* vfd = dynamic_cast<wxCheckBox*>(FindById(pass, 10412));
    ASSERT_NE(vfd, nullptr);
    EXPECT_FALSE(vfd->GetValue());
    EXPECT_FALSE(field("pass/hpp.efficiency.vfd")->IsEnabled());
    const double withoutVfd = Value("project/power.total");
    SetChecked(vfd, true);
    EXPECT_TRUE(Detail("pass/hpp.vfd.use", 1)->GetBoolValue());
    EXPECT_TRUE(field("pass/hpp.efficiency.vfd")->IsEnabled());
    EXPECT_NEAR(Value("project/power.total"), withoutVfd / (Value("pass/hpp.efficiency.vfd", 1) / 100.0), 1e-9);

    // A suction pressure above its limit is replaced by the limit.
    TypeAndEnter(field("pass/hpp.pressure.suction"), "99999");
    EXPECT_LT(Value("pass/hpp.pressure.suction", 1), 99999.0);
    EXPECT_GT(Value("pass/hpp.pressure.suction", 1), 0.0);

    // Restoring the defaults: efficiencies back, no frequency converter.
    Click(FindById(pass, 10411));
    EXPECT_FALSE(vfd->GetValue());
    EXPECT_FALSE(Detail("pass/hpp.vfd.use", 1)->GetBoolValue());
    EXPECT_NE(Value("pass/hpp.efficiency.pump", 1), 70.0);
    EXPECT_NEAR(Number(field("pass/hpp.motor.load")), handPower(), tolerance(handPower()));

    // US units: the fields follow, the stored power does not change.
    const double total = Value("project/power.total");
    SwitchUnits("us");
    page = CurrentPage();
    EXPECT_TRUE(Screenshot("power-us"));
    // Inputs shown with six digits may go back through the converted fields: a rounding, no more.
    EXPECT_NEAR(Value("project/power.total"), total, 1e-4 * total);
    SwitchUnits("iso");
    page = CurrentPage();
    EXPECT_NEAR(Number(FindByName(page, "project/power.total")), total, 0.0051);
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, CostTotalsAndWaterCostFollowFromTheShownItems)
{
    NewDesign();
    // An amount left in the hidden waste-water item of a stored project must not reach the total.
    Detail("cost/op.wastewater.cost")->SetValue(5.0);
    // The later pages open one after the other, as the project window offers them.
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    auto shown = [&](const std::string& key) { return Number(FindByName(page, key)); };

    const char* capital[] = {"cartridges", "rotrains", "membranes", "pumps", "piping",
                             "posttreat", "cleaning", "electric", "controls", "contingency"};
    const char* operating[] = {"power", "cartridges", "membranes", "pretreat", "posttreat",
                               "cleanings", "maintenance", "labor", "water", "contingency"};
    auto checkTotals = [&](const char* when) {
        double capitalSum = 0.0;
        for (const char* item : capital)
            capitalSum += shown(std::string("cost/cc.") + item + ".cost");
        // Whole currency units: each shown item is off by at most half a unit.
        EXPECT_NEAR(capitalSum, shown("cost/cost.system.total"), 6.0) << when;
        EXPECT_GT(capitalSum, 0.0) << when;
        double operatingSum = 0.0;
        for (const char* item : operating)
            operatingSum += shown(std::string("cost/op.") + item + ".cost");
        // Ten items shown to a thousandth: each is off by at most half of one.
        EXPECT_NEAR(operatingSum, shown("cost/cost.product.oper"), 5.1e-3) << when;
        EXPECT_GT(operatingSum, 0.0) << when;

        // Capital share of the water cost: the capital cost repaid as an annuity over the plant
        // life, spread over the water produced in a year at the plant load factor.
        const double i = shown("cost/cost.interest.rate") / 100.0;
        const double n = shown("cost/cost.plant.life");
        const double annuity = i * std::pow(1.0 + i, n) / (std::pow(1.0 + i, n) - 1.0);
        const double yearly = 365.0 * shown("cost/op.plant.load.factor") / 100.0 * shown("cost/system.capacity");
        const double capitalShare = shown("cost/cost.system.total") * annuity / yearly;
        EXPECT_NEAR(shown("cost/cost.product.capital"), capitalShare, 1e-3 * capitalShare + 5.1e-4) << when;
        EXPECT_NEAR(shown("cost/cost.product.total"), shown("cost/cost.product.capital") + shown("cost/cost.product.oper"),
                    1.1e-3) << when;
    };
    checkTotals("first visit");
    EXPECT_NEAR(Value("cost/op.wastewater.cost"), 0.0, 1e-12);
    EXPECT_TRUE(Screenshot("cost"));
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10606));
    auto* scrolled = FindAll<wxScrolledWindow>(page).front();
    if (book && scrolled) {
        // The cost items, scrolled into view as a user would.
        scrolled->Scroll(0, book->GetPosition().y + scrolled->GetViewStart().y);
        book->SetSelection(1);
        Idle();
        EXPECT_TRUE(Screenshot("cost-operating"));
        book->SetSelection(0);
        Idle();
        EXPECT_TRUE(Screenshot("cost-capital"));
        scrolled->Scroll(0, 0);
        Idle();
    }
    // Inputs typed into the page: the results follow and the hand calculation still holds.
    struct Edit {
        const char* key;
        const char* typed;
        double stored;
    };
    const Edit edits[] = {{"cost/cost.interest.rate", "8", 8.0},
                          {"cost/cost.plant.life", "15", 15.0},
                          {"cost/op.plant.load.factor", "30", Value("cost/op.plant.load.factor")}, // below the lowest: refused
                          {"cost/op.power.rate", "0.2", 0.2}};
    for (const Edit& e : edits) {
        TypeAndEnter(FindByName(page, e.key), e.typed);
        EXPECT_NEAR(Value(e.key), e.stored, 1e-9) << e.key;
        checkTotals(e.key);
    }

    // Another currency: shown money scales with the rate, the stored EUR amounts do not change.
    auto* currency = dynamic_cast<wxChoice*>(FindById(page, 10601));
    ASSERT_NE(currency, nullptr);
    const double totalEur = Value("cost/cost.product.total");
    const double shownEur = shown("cost/cost.product.total");
    if (currency->GetCount() > 1) {
        const int other = currency->GetString(0) == "EUR" ? 1 : 0;
        ASSERT_TRUE(Choose(currency, other));
        const double rate = Value("cost/currency.rate");
        EXPECT_TRUE(currency->GetString(other).StartsWith(Detail("cost/currency")->GetStringValue() + " - "));
        EXPECT_NEAR(Value("cost/cost.product.total"), totalEur, 1e-12);
        EXPECT_NEAR(shown("cost/cost.product.total"), shownEur * rate, 1e-4 + 1e-4 * rate);
        checkTotals("other currency");
    }
    // A rate of 0 never reaches the project: it would make every amount infinite.
    const double rate = Value("cost/currency.rate");
    if (FindById(page, 10602)->IsEnabled()) {
        TypeAndEnter(FindById(page, 10602), "0");
        EXPECT_NEAR(Number(FindById(page, 10602)), 1.0, 1e-9);
        EXPECT_NEAR(Value("cost/currency.rate"), rate, 1e-12);
    }

    // Each block's "Restore" brings its own defaults back and leaves the other blocks as typed.
    struct Restore {
        int id;
        const char* restored; // a value of the block, typed away from its default
        const char* kept;     // a value of another block, typed as well
    };
    const Restore restores[] = {{10621, "cost/op.power.rate", "cost/cost.interest.rate"},
                                {10608, "cost/cost.interest.rate", "cost/ref.capacity"},
                                {10607, "cost/ref.capacity", "cost/cc.vessel8.cost"},
                                {10611, "cost/cc.vessel8.cost", "cost/op.power.rate"}};
    for (const Restore& r : restores) {
        SCOPED_TRACE(r.id);
        ASSERT_NE(FindById(page, r.id), nullptr);
        Click(FindById(page, r.id));
        const double fallback = Value(r.restored);
        const double other = Value(r.kept);
        TypeAndEnter(FindByName(page, r.restored), wxString::Format("%g", fallback + 3.0));
        TypeAndEnter(FindByName(page, r.kept), wxString::Format("%g", other + 2.0));
        ASSERT_NEAR(Value(r.restored), fallback + 3.0, 1e-9);
        Click(FindById(page, r.id));
        EXPECT_NEAR(Value(r.restored), fallback, 1e-9);
        EXPECT_NEAR(Value(r.kept), other + 2.0, 1e-9);
    }
    EXPECT_NEAR(Value("cost/op.plant.load.factor"), 95.0, 1e-9);
    checkTotals("restored");
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, SampleProjectShowsPowerAndCostAndRefusesText)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.front()), nullptr);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    EXPECT_GT(Number(FindByName(power, "project/power.total")), 0.0);
    EXPECT_TRUE(Screenshot("power-consumption-sample"));

    // Text in a number field is refused and the stored value shown again.
    wxWindow* efficiency = FindByName(FindById(power, 10402), "pass/hpp.efficiency.pump");
    const double pumpEfficiency = Value("pass/hpp.efficiency.pump", 1);
    Record().messages.clear();
    TypeAndEnter(efficiency, "eighty");
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 1), pumpEfficiency, 1e-12);
    EXPECT_NEAR(Number(efficiency), pumpEfficiency, 1e-6);
    EXPECT_FALSE(Record().messages.empty());
    TypeAndEnter(efficiency, "75");
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    EXPECT_GT(Number(FindByName(cost, "cost/cost.product.total")), 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-sample"));
    // The sample uses 8-inch elements only: the capital cost page shows no 4-inch fields and,
    // with one size alone, no column headings.
    ASSERT_EQ(Detail("cost/cc.element4.count")->GetLongValue(), 0);
    const std::pair<const char*, bool> sizes[] = {{"cost/cc.vessel4.count", false}, {"cost/cc.vessel4.cost", false},
                                                  {"cost/cc.element4.count", false}, {"cost/cc.element4.cost", false},
                                                  {"cost/cc.element8.count", true}, {"cost/cc.element8.cost", true}};
    for (const auto& [key, shown] : sizes) {
        wxWindow* field = FindByName(cost, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->IsShown(), shown) << key;
    }
    for (const char* heading : {"8\"", "4\""}) {
        wxWindow* text = FindByLabel(cost, heading);
        ASSERT_NE(text, nullptr) << heading;
        EXPECT_FALSE(text->IsShown()) << heading;
    }
    // The post-treatment dosings are what the sample's adding steps dose, chemical by chemical.
    std::map<std::string, double> added;
    Project* project = ModuleProject();
    auto* ro = dynamic_cast<ROProjectData*>(project->GetProjectData());
    ASSERT_NE(ro, nullptr);
    const long steps = project->FindDetail("arrangement/treat.count", -1, -1, -1, -1)->GetLongValue();
    for (long i = 1; i <= steps; ++i) {
        TreatmentData* step = ro->GetTreatment(i);
        ASSERT_NE(step, nullptr);
        if (step->GetDetails().GetDetail("treat/type")->GetStringValue().StartsWith("PTS_ADD"))
            added[step->GetDetails().GetDetail("treat/chemical")->GetStringValue().utf8_string()] +=
                step->GetDetails().GetDetail("treat/amount")->GetDoubleValue();
    }
    for (const char* key : {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"})
        EXPECT_NEAR(Value((std::string("cost/post.dosing.") + key).c_str()), added[key], 1e-9) << key;
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, PowerAndCostInputsAreKeptThroughSaveUnitsAndLanguage)
{
    NewDesign();
    VtPanel* power = ChoosePage("Power consumption");
    ASSERT_NE(power, nullptr);
    TypeAndEnter(FindByName(FindById(power, 10402), "pass/hpp.efficiency.pump"), "75");
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    TypeAndEnter(FindByName(cost, "cost/cost.interest.rate"), "7.5");
    const double water = Number(FindByName(cost, "cost/cost.product.total"));
    EXPECT_GT(water, 0.0);

    // Saved, closed and opened again: the same inputs and the same water cost.
    ASSERT_TRUE(Save()) << (Record().messages.empty() ? wxString() : Record().messages.back());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Value("pass/hpp.efficiency.pump", 1), 75.0, 1e-9);
    EXPECT_NEAR(Value("cost/cost.interest.rate"), 7.5, 1e-9);
    cost = ChoosePage("Cost calculations");
    ASSERT_NE(cost, nullptr);
    EXPECT_NEAR(Number(FindByName(cost, "cost/cost.product.total")), water, 1e-4);

    // US units and German, and back: the values return unchanged.
    const double capacity = Value("cost/system.capacity");
    SwitchUnits("us");
    cost = CurrentPage();
    ASSERT_NE(cost, nullptr);
    EXPECT_NE(Number(FindByName(cost, "cost/system.capacity")), 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("cost-calculations-de"));
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    cost = CurrentPage();
    EXPECT_NEAR(Value("cost/system.capacity"), capacity, 1e-9 * capacity);
    EXPECT_NEAR(Number(FindByName(cost, "cost/cost.product.total")), water, 1e-4);
    ExpectNoHandlerErrors();
}

// The currency list takes each currency's rate as the project database holds it when the cost page
// is built, and holds no lock on the database while the page stands: a rate another program window
// stores meanwhile is stored, and shown when the page is built again.
TEST_F(RoResultPages, TheCurrencyListTakesTheRatesStoredWhenThePageIsBuilt)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const std::pair<const char*, double> rates[] = {{"USD", 1.2345}, {"GBP", 0.8765}};
    for (const auto& [code, rate] : rates)
        ASSERT_NO_THROW(moduletest::ChangeProjectDatabase(
            "INSERT OR REPLACE INTO conversionrates (currency, convrate) VALUES ('" + std::string(code) + "', " +
            std::to_string(rate) + ")"));
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    auto* choice = dynamic_cast<wxChoice*>(FindById(page, 10601));
    ASSERT_NE(choice, nullptr);
    for (const auto& [code, rate] : rates) {
        SCOPED_TRACE(code);
        int entry = wxNOT_FOUND;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            if (choice->GetString(i).StartsWith(wxString(code) + " - "))
                entry = static_cast<int>(i);
        ASSERT_NE(entry, wxNOT_FOUND);
        ASSERT_TRUE(Choose(choice, entry));
        Click(FindById(page, 10604)); // copy the list rate
        EXPECT_NEAR(Value("cost/currency.rate"), rate, 1e-12);
    }
    ASSERT_NO_THROW(moduletest::ChangeProjectDatabase("DELETE FROM conversionrates WHERE currency IN ('USD', 'GBP')"));
    ExpectNoHandlerErrors();
}

// The currency box's grid: every cell centred vertically with its border all round, the choice
// and the buttons at the widths they take (none stretched over its cells), and a 5 x 5 spacer
// between the choice and "Update rates".
TEST_F(RoResultPages, TheCurrencyCellsAreCentredVerticallyWithTheirBorderAllRound)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    wxWindow* choice = FindById(page, 10601);
    ASSERT_NE(choice, nullptr);
    auto* grid = dynamic_cast<wxGridBagSizer*>(choice->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    const int sides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;
    const int mask = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALIGN_BOTTOM | sides |
                     wxEXPAND;
    const int cell = wxALIGN_CENTER_VERTICAL | sides;
    const struct {
        int row, column;
        const char* what;
    } cells[] = {{0, 0, "currency choice"}, {0, 4, "spacer"},         {0, 5, "Update rates"},
                 {1, 2, "list rate"},       {1, 5, "Copy rate"},      {2, 2, "project rate"},
                 {2, 5, "Set rate"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        wxSizerItem* item = grid->FindItemAtPosition(wxGBPosition(c.row, c.column));
        if (!item) {
            ADD_FAILURE() << "no cell";
            continue;
        }
        EXPECT_EQ(item->GetFlag() & mask, cell);
        EXPECT_EQ(item->GetBorder(), 3);
        if (item->IsSpacer()) {
            EXPECT_EQ(item->GetMinSize(), wxSize(5, 5));
        } else if (c.column != 2) {
            EXPECT_EQ(item->GetWindow()->GetSize().x, item->GetWindow()->GetBestSize().x);
        }
    }
    if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(choice->GetParent()->GetParent())) {
        scrolled->Scroll(scrolled->GetVirtualSize().x, 0);
        pagetest::Idle();
    }
    EXPECT_TRUE(SaveScreenshot(page, "vnmod_ro", "cost-currency-cells"));
    ExpectNoHandlerErrors();
}

// The currency box: a chosen currency, a rate set by hand and one copied from the list, and the
// list updated from the rate service on a transfer thread while the page stays usable.
TEST_F(RoResultPages, CurrencyRatesAreChosenSetCopiedAndUpdated)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    auto shown = [&](const std::string& key) { return Number(FindByName(page, key)); };
    auto* choice = dynamic_cast<wxChoice*>(FindById(page, 10601));
    ASSERT_NE(choice, nullptr);
    int usd = wxNOT_FOUND;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (choice->GetString(i).StartsWith("USD - "))
            usd = static_cast<int>(i);
    ASSERT_NE(usd, wxNOT_FOUND);
    const double totalEur = Value("cost/cost.system.total");
    ASSERT_GT(totalEur, 0.0);

    ASSERT_TRUE(Choose(choice, usd));
    EXPECT_EQ(Detail("cost/currency")->GetStringValue(), "USD");
    EXPECT_TRUE(FindById(page, 10602)->IsEnabled());
    EXPECT_FALSE(FindById(page, 10605)->IsEnabled());

    // A rate typed by hand waits for "Set rate"; then every amount is shown at it.
    TypeAndEnter(FindById(page, 10602), "1.25");
    EXPECT_TRUE(FindById(page, 10605)->IsEnabled());
    EXPECT_NE(Value("cost/currency.rate"), 1.25);
    Click(FindById(page, 10605));
    EXPECT_NEAR(Value("cost/currency.rate"), 1.25, 1e-12);
    EXPECT_NEAR(Value("cost/cost.system.total"), totalEur, 1e-6 * totalEur);
    EXPECT_NEAR(shown("cost/cost.system.total"), totalEur * 1.25, 1.0);
    EXPECT_FALSE(FindById(page, 10605)->IsEnabled());
    EXPECT_TRUE(Screenshot("cost-currency"));

    // The rate service cannot be reached: the user is told, the list stays.
    Network::SetConnectionVerified(true);
    Network::SetCurrencyFeedAddress(wxString::Format("http://127.0.0.1:%d/rates", nettest::ClosedPort()));
    auto waitFor = [&](const char* caption) {
        for (int i = 0; i < 500; ++i) {
            for (const wxString& m : Record().messages)
                if (m.Contains(caption))
                    return true;
            wxMilliSleep(10);
            Idle(1);
        }
        return false;
    };
    Record().Clear();
    Click(FindById(page, 10603));
    ASSERT_TRUE(waitFor("Conversion Rate Update Error"));
    EXPECT_TRUE(FindById(page, 10603)->IsEnabled());
    EXPECT_NEAR(Value("cost/currency.rate"), 1.25, 1e-12);

    // The service answers with rates per US dollar (0.8 EUR, 1.1 USD): the list gets 1.375 USD per
    // EUR; the project keeps its rate until the list rate is copied. A currency the reply leaves out
    // keeps its stored rate, here 0, which the list then holds as stored.
    ASSERT_NO_THROW(moduletest::ChangeProjectDatabase(
        "INSERT OR REPLACE INTO conversionrates (currency, convrate) VALUES ('GBP', 0)"));
    {
        // The service answers once the test lets it: until then the download runs, under the
        // busy cursor.
        std::atomic<bool> answer{false};
        nettest::LocalHttpServer server([&answer](const nettest::Request&) {
            for (int i = 0; i < 1000 && !answer; ++i)
                wxMilliSleep(5);
            return nettest::Response{200, "<UN_OPERATIONAL_RATES_DATASET>"
                                          "<UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.8</rate></UN_OPERATIONAL_RATES>"
                                          "<UN_OPERATIONAL_RATES><f_curr_code>USD</f_curr_code><rate>1.1</rate></UN_OPERATIONAL_RATES>"
                                          "</UN_OPERATIONAL_RATES_DATASET>"};
        });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        Network::SetConnectionVerified(true); // the failed attempt made the connection unverified
        Record().Clear();
        Click(FindById(page, 10603));
        EXPECT_TRUE(wxIsBusy());
        EXPECT_FALSE(FindById(page, 10603)->IsEnabled());
        answer = true;
        ASSERT_TRUE(waitFor("Conversion Rate Update Info"));
        EXPECT_FALSE(wxIsBusy());
    }
    Network::SetCurrencyFeedAddress("");
    EXPECT_NEAR(Value("cost/currency.rate"), 1.25, 1e-12);
    Click(FindById(page, 10604)); // copy the fresh list rate
    EXPECT_NEAR(Value("cost/currency.rate"), 1.1 / 0.8, 1e-9);
    EXPECT_NEAR(shown("cost/cost.system.total"), totalEur * 1.1 / 0.8, 1.0);

    // The stored 0 of the left-out currency is what "Copy rate" copies; money shows at 1 then.
    int gbp = wxNOT_FOUND;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        if (choice->GetString(i).StartsWith("GBP - "))
            gbp = static_cast<int>(i);
    ASSERT_NE(gbp, wxNOT_FOUND);
    ASSERT_TRUE(Choose(choice, gbp));
    Click(FindById(page, 10604));
    EXPECT_EQ(Value("cost/currency.rate"), 0.0);
    EXPECT_EQ(Number(FindById(page, 10602)), 0.0);
    EXPECT_NEAR(shown("cost/cost.system.total"), totalEur, 1.0);
    ASSERT_NO_THROW(moduletest::ChangeProjectDatabase("DELETE FROM conversionrates WHERE currency = 'GBP'"));

    // "Include in report" is kept in the project: the project window learns of the change, the
    // costs are not calculated again and the page leaves the project's own changed flag alone.
    auto* include = dynamic_cast<wxCheckBox*>(FindById(page, 10700));
    ASSERT_NE(include, nullptr);
    ASSERT_TRUE(Save());
    ASSERT_FALSE(Panel()->IsProjectChanged());
    ModuleProject()->SetChanged(false);
    DetailData* total = ModuleProject()->FindDetail("cost/cost.system.total", -1, -1, -1, -1);
    const double before = total->GetDoubleValue();
    total->SetValue(before + 1000.0); // a recalculation would put it back
    SetChecked(include, !include->GetValue());
    EXPECT_EQ(ModuleProject()->FindDetail("cost/used", -1, -1, -1, -1)->GetBoolValue(), include->GetValue());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    EXPECT_FALSE(ModuleProject()->GetChanged());
    EXPECT_EQ(total->GetDoubleValue(), before + 1000.0);
    total->SetValue(before);
    ExpectNoHandlerErrors();
}

// The chemical pages head their dosing, price and cost columns with the units shown: the price and
// cost headings are "[", the currency, "/", the mass or volume unit and "]", each a text of its
// own, and follow another currency and another unit system.
TEST_F(RoResultPages, ChemicalCostHeadingsFollowTheCurrencyAndTheUnits)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    auto* currency = dynamic_cast<wxChoice*>(FindById(page, 10601));
    ASSERT_NE(currency, nullptr);
    int usd = wxNOT_FOUND;
    for (unsigned i = 0; i < currency->GetCount(); ++i)
        if (currency->GetString(i).StartsWith("USD - "))
            usd = static_cast<int>(i);
    ASSERT_NE(usd, wxNOT_FOUND);
    struct Case {
        const char* state;
        std::function<void()> reach;
        const char* code;
        const char* mass;
        const char* volume;
    };
    const Case cases[] = {
        {"as created", [] {}, "EUR", "t", "m3"},
        {"another currency", [&] { ASSERT_TRUE(Choose(currency, usd)); }, "USD", "t", "m3"},
        {"US units", [&] { SwitchUnits("us"); }, "USD", "ton", "kgal"},
        {"back to metric", [&] { SwitchUnits("iso"); }, "USD", "t", "m3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.reach();
        page = CurrentPage();
        ASSERT_NE(page, nullptr);
        auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10606));
        ASSERT_NE(book, nullptr);
        for (const std::size_t chemicals : {std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE(book->GetPageText(chemicals));
            std::vector<wxString> texts;
            for (auto* text : FindAll<wxStaticText>(book->GetPage(chemicals)))
                texts.push_back(text->GetLabel());
            const auto heading = [&](const wxString& unit) {
                for (std::size_t i = 0; i + 4 < texts.size(); ++i)
                    if (texts[i] == "[" && texts[i + 1] == c.code && texts[i + 2] == "/" && texts[i + 3] == unit &&
                        texts[i + 4] == "]")
                        return true;
                return false;
            };
            EXPECT_TRUE(heading(c.mass));
            EXPECT_TRUE(heading(c.volume));
            EXPECT_NE(std::find(texts.begin(), texts.end(), wxString("[mg/l]")), texts.end());
        }
    }
    ExpectNoHandlerErrors();
}

// The chemical pages price what the passes and the post-treatment dose, the distribution page
// moves capital shares against a balancing category; the cost page's totals follow.
TEST_F(RoResultPages, ChemicalCostsAndCapitalDistributionFollowTheirInputs)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    // Post-treatment: CO2 stripped (a removal, not a dosing), then 4 mg/l caustic soda.
    VtPanel* treatment = ChoosePage("Post-treatment");
    ASSERT_NE(treatment, nullptr);
    auto* steps = dynamic_cast<wxListCtrl*>(FindById(treatment, 10303));
    ASSERT_NE(steps, nullptr);
    ASSERT_TRUE(Choose(steps, "Remove CO2"));
    Click(FindById(treatment, 10304));
    ASSERT_TRUE(Choose(steps, "Add NaOH"));
    Click(FindById(treatment, 10304));
    {
        auto* book = dynamic_cast<wxBookCtrlBase*>(FindById(treatment, 10310));
        ASSERT_NE(book, nullptr);
        MoveSlider(FindAll<wxSlider>(book->GetCurrentPage()).front(), 40);
    }
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    auto shown = [&](const std::string& key) { return Number(FindByName(page, key)); };
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10606));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 5u);
    // The notebook scrolled into view as a user would.
    if (auto scrolled = FindAll<wxScrolledWindow>(page); !scrolled.empty()) {
        scrolled.front()->Scroll(0, book->GetPosition().y + scrolled.front()->GetViewStart().y);
        Idle();
    }
    EXPECT_EQ(book->GetPageText(2), "Pre-treatment details");
    EXPECT_EQ(book->GetPageText(4), "Capital cost distribution");

    // Pre-treatment: costs per m3 of product are dosing x price x feed per product; the total is
    // their sum and the operating item of the same name.
    book->SetSelection(2);
    Idle();
    // The price and cost headings: "[", the currency, "/", the unit, "]", each a text of its own.
    {
        std::vector<wxString> texts;
        for (auto* text : FindAll<wxStaticText>(book->GetPage(2)))
            texts.push_back(text->GetLabel());
        const wxString code = Detail("cost/currency")->GetStringValue();
        ASSERT_FALSE(code.empty());
        const auto heading = [&](const wxString& unit) {
            for (std::size_t i = 0; i + 4 < texts.size(); ++i)
                if (texts[i] == "[" && texts[i + 1] == code && texts[i + 2] == "/" && texts[i + 3] == unit &&
                    texts[i + 4] == "]")
                    return true;
            return false;
        };
        EXPECT_TRUE(heading("t"));
        EXPECT_TRUE(heading("m3"));
    }
    const double perProduct = (Value("pass/flow.feed", 1)) / Value("pass/flow.total", 1);
    EXPECT_NEAR(Value("cost/pre.dosing.inhibitor"), 3.0, 1e-9); // the catalogue's default
    TypeAndEnter(FindByName(page, "cost/pre.price.inhibitor"), "3000");
    EXPECT_NEAR(Value("cost/pre.price.inhibitor"), 3000.0, 1e-9);
    EXPECT_NEAR(Value("cost/pre.cost.inhibitor"), 3.0 * 3000.0 * 1e-6 * perProduct, 1e-9);
    Type(FindById(page, 10631), "Antifoam");
    TypeAndEnter(FindByName(page, "cost/pre.dosing.extra"), "2");
    TypeAndEnter(FindByName(page, "cost/pre.price.extra"), "500");
    EXPECT_EQ(Detail("cost/pre.chemical.extra")->GetStringValue(), "Antifoam");
    EXPECT_NEAR(Value("cost/pre.cost.extra"), 2.0 * 500.0 * 1e-6 * perProduct, 1e-9);
    double sum = 0.0;
    for (const char* k : {"pass1", "pass2", "inhibitor", "biocide", "extra"})
        sum += shown(std::string("cost/pre.cost.") + k);
    EXPECT_NEAR(shown("cost/op.pretreat.cost"), sum, 0.003);
    EXPECT_NEAR(Value("cost/op.pretreat.cost"), Value("cost/pre.cost.pass1") + Value("cost/pre.cost.pass2") +
                                                    Value("cost/pre.cost.inhibitor") + Value("cost/pre.cost.biocide") +
                                                    Value("cost/pre.cost.extra"), 1e-12);
    // A negative price is refused; the restore brings the defaults back and keeps the extra row.
    const double biocide = Value("cost/pre.price.biocide");
    TypeAndEnter(FindByName(page, "cost/pre.price.biocide"), "-4");
    EXPECT_NEAR(Value("cost/pre.price.biocide"), biocide, 1e-12);
    EXPECT_TRUE(Screenshot("cost-pre-treatment"));
    Click(FindById(page, 10632));
    EXPECT_NEAR(Value("cost/pre.price.inhibitor"), 2500.0, 1e-9);
    EXPECT_GT(Value("cost/pre.price.biocide"), 0.0);
    EXPECT_EQ(Detail("cost/pre.chemical.extra")->GetStringValue(), "Antifoam");
    EXPECT_NEAR(Value("cost/pre.price.extra"), 500.0, 1e-9);

    // Post-treatment: the dosings are what the steps add; a price changes the cost.
    book->SetSelection(3);
    Idle();
    EXPECT_NEAR(Value("cost/post.dosing.naoh"), 4.0, 1e-9);
    EXPECT_NEAR(Value("cost/post.dosing.co2"), 0.0, 1e-12);
    EXPECT_NEAR(Number(FindByName(page, "cost/post.dosing.naoh")), 4.0, 1e-9);
    TypeAndEnter(FindByName(page, "cost/post.price.naoh"), "700");
    EXPECT_NEAR(Value("cost/post.cost.naoh"), 4.0 * 700.0 * 1e-6, 1e-12);
    EXPECT_TRUE(Screenshot("cost-post-treatment"));
    Click(FindById(page, 10641));
    EXPECT_NEAR(Value("cost/post.price.naoh"), 350.0, 1e-9);

    // Distribution: RO trains 20 %, contingency 12 % balances. Moving the trains to 40 % is cut
    // where contingency reaches 0; cartridges to 0 gives contingency their 2 %.
    book->SetSelection(4);
    Idle();
    // The slider moved as the toolkit moves it: its position first, then its event.
    auto slide = [&](int row, int position) {
        wxSlider* slider = nullptr;
        for (auto* s : FindAll<wxSlider>(page))
            if (s->GetId() == 10680 + row)
                slider = s;
        ASSERT_NE(slider, nullptr);
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, 10680 + row);
        moved.SetInt(position);
        moved.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(moved);
    };
    EXPECT_FALSE(FindById(page, 10699)->IsEnabled());
    const double capitalBefore = Value("cost/cost.system.total");
    slide(1, 400);
    EXPECT_EQ(Shown(FindByName(page, "cost/dist.rotrains")), "32.0");
    EXPECT_EQ(Shown(FindByName(page, "cost/dist.contingency")), "0.0");
    slide(0, 0);
    EXPECT_EQ(Shown(FindByName(page, "cost/dist.cartridges")), "0.0");
    EXPECT_EQ(Shown(FindByName(page, "cost/dist.contingency")), "2.0");
    EXPECT_NEAR(Value("cost/dist.rotrains"), 20.0, 1e-9); // nothing reaches the project before Apply
    EXPECT_TRUE(FindById(page, 10699)->IsEnabled());
    EXPECT_TRUE(Screenshot("cost-capital-distribution"));
    Click(FindById(page, 10699));
    EXPECT_NEAR(Value("cost/dist.rotrains"), 32.0, 1e-9);
    EXPECT_NEAR(Value("cost/dist.contingency"), 2.0, 1e-9);
    EXPECT_FALSE(FindById(page, 10699)->IsEnabled());
    // The shares are balanced against each other, so the plant's capital cost stays what it was.
    EXPECT_NEAR(Value("cost/cost.system.total"), capitalBefore, 1e-9 * capitalBefore);
    double shares = 0.0;
    for (const char* k : {"cartridges", "rotrains", "vessels", "membranes", "pumps", "piping", "posttreat",
                          "cleaning", "electric", "controls", "contingency"})
        shares += Value((std::string("cost/dist.") + k).c_str());
    EXPECT_NEAR(shares, 100.0, 1e-9);
    // Another balancing category: its slider is fixed, the former one moves again.
    SetChecked(FindById(page, 10661), true);
    EXPECT_FALSE(FindById(page, 10681)->IsEnabled());
    EXPECT_TRUE(FindById(page, 10690)->IsEnabled());
    // Restore writes the defaults at once; the costs follow with Apply.
    Click(FindById(page, 10698));
    EXPECT_NEAR(Value("cost/dist.rotrains"), 20.0, 1e-9);
    EXPECT_TRUE(FindById(page, 10699)->IsEnabled());
    ExpectNoHandlerErrors();
}

// The energy recovery sections of a pass power page follow the device the design chose; a
// booster's drive switch and efficiencies are entered here.
TEST_F(RoResultPages, EnergyRecoverySectionsFollowTheDeviceType)
{
    NewDesign();
    struct Case {
        const char* type;
        bool secondBooster;
        long secondStage;
        bool booster, booster2, isobaric, turbocharger;
        const char* boosterTitle;
    };
    const Case cases[] = {{"NO", false, 0, false, false, false, false, nullptr},
                          {"XX", true, 2, false, false, false, false, nullptr},
                          {"BP", false, 2, true, false, false, false, "Booster pump"},
                          {"BP", true, 1, true, false, false, false, "Booster pump 1"},
                          {"BP", true, 2, true, true, false, false, "Booster pump 1"},
                          {"IB", true, 2, true, false, true, false, "Circulation pump"},
                          {"HT", false, 0, false, false, false, true, nullptr}};
    auto box = [](wxWindow* root, const wxString& start) -> wxStaticBox* {
        for (auto* b : FindAll<wxStaticBox>(root))
            if (b->GetLabel().StartsWith(start))
                return b;
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.secondBooster ? " with second booster" : ""));
        Detail("pass/erd.type", 1)->SetValue(wxString(c.type));
        Detail("pass/erd.bp2.use", 1)->SetValue(c.secondBooster);
        Detail("pass/erd.bp2.stage", 1)->SetValue(c.secondStage);
        // The design sizes the device it now has (as the design page does after its choice).
        ModuleProject()->CalculateDesign();
        ASSERT_NE(ChoosePage("Design"), nullptr);
        VtPanel* page = ChoosePage("Power consumption");
        ASSERT_NE(page, nullptr);
        wxWindow* pass = FindById(page, 10402);
        ASSERT_NE(pass, nullptr);
        const wxStaticBox* first = box(pass, c.type == std::string("IB") ? "Circulation pump" : "Booster pump");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->IsShown(), c.booster);
        if (c.boosterTitle) {
            EXPECT_EQ(first->GetLabel(), c.boosterTitle);
        }
        EXPECT_EQ(box(pass, "Booster pump 2")->IsShown(), c.booster2);
        EXPECT_EQ(box(pass, "Isobaric ERD")->IsShown(), c.isobaric);
        EXPECT_EQ(box(pass, "Hydraulic turbocharger")->IsShown(), c.turbocharger);
        // Every control of a section is a child of its box.
        for (const char* title : {"Isobaric ERD", "Hydraulic turbocharger", "Booster pump 2"}) {
            wxStaticBox* section = box(pass, title);
            ASSERT_NE(section, nullptr);
            EXPECT_FALSE(section->GetChildren().empty()) << title;
            const auto* sizer = dynamic_cast<wxStaticBoxSizer*>(section->GetContainingSizer());
            ASSERT_NE(sizer, nullptr);
            for (const wxSizerItem* item : sizer->GetChildren())
                if (const wxSizer* grid = item->GetSizer())
                    for (const wxSizerItem* cell : grid->GetChildren())
                        if (const wxWindow* w = cell->GetWindow()) {
                            EXPECT_EQ(w->GetParent(), section) << title << ": " << w->GetLabel();
                        }
        }
        // The sections scrolled into view as a user would.
        if (auto scrolled = FindAll<wxScrolledWindow>(page); !scrolled.empty() && first->IsShown()) {
            wxScrolledWindow* sc = scrolled.front();
            sc->Scroll(0, first->GetScreenPosition().y - sc->GetScreenPosition().y + sc->GetViewStart().y - 150);
            Idle();
        }
        if (std::string(c.type) == "BP" && c.booster2) {
            EXPECT_TRUE(Screenshot("power-boosters"));
        }
        if (std::string(c.type) == "IB") {
            EXPECT_TRUE(Screenshot("power-isobaric-erd"));
            // A small low-pressure device: no negative lubrication, no efficiency above 100 %.
            EXPECT_GE(Value("pass/erd.ib.lubrication", 1), 0.0);
            EXPECT_LE(Value("pass/erd.bp.flow.pump", 1), Value("pass/erd.ib.flow.conc", 1) + 1e-9);
            EXPECT_LE(Value("pass/erd.ib.efficiency", 1), 100.0);
        }
    }

    // A booster: its drive switch enables its VFD efficiency; an efficiency above the setting's
    // maximum is taken as the maximum; the motor power is pressure x flow over the efficiencies.
    Detail("pass/erd.type", 1)->SetValue(wxString("BP"));
    Detail("pass/erd.bp2.use", 1)->SetValue(false);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    wxWindow* pass = FindById(page, 10402);
    wxWindow* vfdField = FindByName(pass, "pass/erd.bp.efficiency.vfd");
    ASSERT_NE(vfdField, nullptr);
    EXPECT_FALSE(vfdField->IsEnabled());
    SetChecked(FindById(pass, 10414), true);
    EXPECT_TRUE(Detail("pass/erd.bp.vfd.use", 1)->GetBoolValue());
    EXPECT_TRUE(vfdField->IsEnabled());
    TypeAndEnter(FindByName(pass, "pass/erd.bp.efficiency.boost"), "150");
    const double efficiency = Value("pass/erd.bp.efficiency.boost", 1);
    EXPECT_LE(efficiency, 100.0);
    EXPECT_GT(efficiency, 0.0);
    EXPECT_NEAR(Number(FindByName(pass, "pass/erd.bp.efficiency.boost")), efficiency, 1e-6);
    const double flow = Value("pass/erd.bp.flow.pump", 1), pressure = Value("pass/erd.bp.pressure", 1);
    const double motor = Value("pass/erd.bp.efficiency.motor", 1);
    EXPECT_NEAR(Value("pass/erd.bp.motor.load", 1),
                flow > 0.0 ? pressure * flow / (3600.0 * efficiency / 100.0 * motor / 100.0) : 0.0, 1e-6);
    ExpectNoHandlerErrors();
}

// The number format a validator keeps to itself.
struct FormatOf : NumericValidator {
    static VtTextCtrlFormat Of(const NumericValidator& v) { return (v.*(&FormatOf::GetFormat))(); }
};

// On both pass pages of the power consumption a shown-only field is a plain right-aligned
// read-only text, and the isobaric device's number of units is shown as a whole number in the
// pages' integer format.
TEST_F(RoResultPages, PowerPassFieldsAreRightAlignedAndTheUnitCountIsWhole)
{
    NewDesign();
    Detail("arrangement/pass.count")->SetValue(2L);
    ModuleProject()->CalculateDesign();
    VtPanel* page = ChoosePage("Power consumption");
    ASSERT_NE(page, nullptr);
    for (int id : {10402, 10403}) {
        SCOPED_TRACE(id);
        wxWindow* pass = FindById(page, id);
        ASSERT_NE(pass, nullptr);
        int shown = 0;
        for (auto* field : FindAll<VtTextCtrl>(pass)) {
            const std::string name = field->GetName().utf8_string();
            EXPECT_TRUE(field->HasFlag(wxTE_RIGHT)) << name;
            if (!field->HasFlag(wxTE_READONLY))
                continue;
            ++shown;
            EXPECT_FALSE(field->HasFlag(wxTE_RICH) || field->HasFlag(wxTE_RICH2)) << name;
        }
        // Feed flow, recovery, four pump results, two of each booster, nine of the isobaric
        // device and six of the turbocharger.
        EXPECT_GE(shown, 23);
        auto* count = dynamic_cast<VtTextCtrl*>(FindByName(pass, "pass/erd.ib.count"));
        ASSERT_NE(count, nullptr);
        auto* whole = dynamic_cast<IntegerValidator*>(count->GetValidator());
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(static_cast<int>(FormatOf::Of(*whole)), 3);
    }
    ExpectNoHandlerErrors();
}

// A seawater design with an isobaric device at 45 %, then at a recovery no element reaches: the
// failed run keeps the last design, and the power and cost pages go on showing that design's
// figures, not a device sized for the failed target.
// The cost figures in the precision a cost estimate reads: whole prices per vessel, grouped
// capital amounts, energy to a tenth, prices per volume to a thousandth; the plant life held to
// 0 … 99 years, the interest rate without an upper limit, the escalation per year.
TEST_F(RoResultPages, CostFiguresShowTheirOwnPrecisionAndLimits)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    const auto decimals = [&](const char* key) {
        const wxString text = Shown(FindByName(page, key));
        const int point = text.Find('.');
        return point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
    };
    struct Case {
        const char* key;
        int decimals;
    };
    for (const Case& c : {Case{"cost/cc.vessel8.cost", 0}, Case{"cost/op.power.consumpt.pumps", 1},
                          Case{"cost/op.power.rate", 3}, Case{"cost/op.power.cost", 3},
                          Case{"cost/cost.product.total", 3}, Case{"cost/ref.cost", 0}})
        EXPECT_EQ(decimals(c.key), c.decimals) << c.key << " shows " << Shown(FindByName(page, c.key));
    // Amounts of a thousand and more are grouped.
    EXPECT_GE(Value("cost/cc.rotrains.cost"), 1000.0);
    EXPECT_TRUE(Shown(FindByName(page, "cost/cc.rotrains.cost")).Contains(",")) << Shown(FindByName(page, "cost/cc.rotrains.cost"));
    EXPECT_TRUE(Shown(FindByName(page, "cost/cost.npv")).Contains(","));
    EXPECT_NE(FindByLabel(page, "[%/a]"), nullptr);
    // The rows and boxes named in full; the components stand without total rows.
    for (const char* label : {"Cost parameters per train", "Cost components", "Number of pressure vessels",
                              "RO membranes", "High pressure pumps and ERDs", "Membrane cleanings per year",
                              "Power consumption, high pressure pumps", "Projected plant life", "Total system cost"})
        EXPECT_NE(FindByLabel(page, label), nullptr) << label;
    for (const char* label : {"Total capital cost", "Total operating cost", "Pressure vessels 8\""})
        EXPECT_EQ(FindByLabel(page, label), nullptr) << label;
    // The application of a brackish reference reads "Brackish"; any type but "BRACKISH" reads
    // "Seawater".
    // It stands in a read-only text field as wide as the reference capacity.
    EXPECT_EQ(Detail("cost/ref.type")->GetStringValue(), "BRACKISH");
    auto* application = dynamic_cast<wxTextCtrl*>(FindByName(page, "cost/ref.type"));
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(application->IsEditable());
    EXPECT_EQ(application->GetSize().x, FindByName(page, "cost/ref.capacity")->GetSize().x);
    EXPECT_EQ(application->GetValue(), "Brackish");
    Detail("cost/ref.type")->SetValue(wxString());
    page->TransferDetailsToWindow();
    EXPECT_EQ(application->GetValue(), "Seawater");
    Detail("cost/ref.type")->SetValue(wxString("BRACKISH"));
    page->TransferDetailsToWindow();
    // The component grids carry their units once, in a heading row; a price row of the train
    // grid carries its currency once.
    {
        const auto labels = [](wxWindow* root, const wxString& text) {
            int n = 0;
            for (wxStaticText* label : FindAll<wxStaticText>(root))
                if (label->IsShown() && label->GetLabel() == text)
                    ++n;
            return n;
        };
        wxWindow* capital = FindById(page, 10610);
        wxWindow* operating = FindById(page, 10620);
        ASSERT_TRUE(capital && operating);
        // A unit of money is composed of its texts, "[", the currency, "/", the unit, "]"; only
        // the two water prices carry theirs in one text.
        EXPECT_EQ(labels(capital, "[%]"), 1);
        EXPECT_EQ(labels(capital, "[EUR]"), 0);
        EXPECT_EQ(labels(capital, "EUR"), 3) << "two price rows and the components' heading";
        EXPECT_EQ(labels(operating, "[%]"), 2) << "the plant load factor and the components' heading";
        EXPECT_EQ(labels(operating, "[EUR/m3]"), 2) << "water supply and disposal";
        // "Power rate": "[" "EUR" "/" "kWh" "]", side by side in that order.
        wxWindow* rate = FindByName(operating, "cost/op.power.rate");
        ASSERT_NE(rate, nullptr);
        std::vector<wxString> texts;
        int left = rate->GetRect().GetRight();
        for (int i = 0; i < 5; ++i) {
            wxStaticText* next = nullptr;
            for (wxStaticText* label : FindAll<wxStaticText>(operating))
                if (label->IsShown() && label->GetRect().GetLeft() >= left &&
                    std::abs(label->GetRect().GetY() + label->GetRect().GetHeight() / 2 -
                             (rate->GetRect().GetY() + rate->GetRect().GetHeight() / 2)) < 6 &&
                    (!next || label->GetRect().GetLeft() < next->GetRect().GetLeft()))
                    next = label;
            if (!next)
                break;
            texts.push_back(next->GetLabel());
            left = next->GetRect().GetRight();
        }
        EXPECT_EQ(texts, (std::vector<wxString>{"[", "EUR", "/", "kWh", "]"}));
    }
    // Below the notebook the projection stands left, the product water cost at the right edge.
    {
        wxWindow* projection = FindByLabel(page, "Cost projection");
        wxWindow* water = FindByLabel(page, "Product water cost");
        wxWindow* notebook = FindById(page, 10606);
        ASSERT_TRUE(projection && water && notebook);
        EXPECT_GT(water->GetRect().GetLeft(), projection->GetRect().GetRight());
        EXPECT_GE(water->GetRect().GetRight(), notebook->GetRect().GetRight() - 8)
            << water->GetRect().GetRight() << " " << notebook->GetRect().GetRight();
    }
    // Field widths by kind: counts, prices, inputs and projection as wide as the widest sample,
    // operating amounts and product water costs narrower, shares narrowest.
    {
        const auto width = [&](const char* key) { return FindByName(page, key)->GetSize().x; };
        const int wide = width("cost/ref.capacity");
        for (const char* key : {"cost/system.capacity", "cost/train.count", "cost/cc.vessel8.cost",
                                "cost/cc.rotrains.cost", "cost/op.power.rate", "cost/cost.npv"})
            EXPECT_EQ(width(key), wide) << key;
        const int amount = width("cost/op.power.cost");
        EXPECT_EQ(width("cost/cost.product.total"), amount);
        const int share = width("cost/op.power.fraction");
        EXPECT_EQ(width("cost/cc.rotrains.fraction"), share);
        EXPECT_GT(wide, amount);
        EXPECT_GT(amount, share);
        EXPECT_GE(wide, FindByName(page, "cost/ref.capacity")->GetTextExtent("123456789012345.0").x);
    }

    // A value outside the limits is refused, as everywhere in the program.
    TypeAndEnter(FindByName(page, "cost/cost.plant.life"), "100");
    EXPECT_EQ(Value("cost/cost.plant.life"), 20.0);
    TypeAndEnter(FindByName(page, "cost/cost.plant.life"), "99");
    EXPECT_EQ(Value("cost/cost.plant.life"), 99.0);
    Record().handlerErrors.clear();
    TypeAndEnter(FindByName(page, "cost/cost.interest.rate"), "120");
    EXPECT_EQ(Value("cost/cost.interest.rate"), 120.0);
    ExpectNoHandlerErrors();
}

// The whole study stands on one panel inside the scrolled window, which fills the page:
// "Include in report" first, then the header row across the panel's width, its designed and
// reference boxes centred on one line and the currency at the right edge, the notebook as wide
// as the panel with its first page shown, and the results below it.
TEST_F(RoResultPages, CostStudyStandsOnOnePanelWithTheCurrencyAtTheHeadersRightEdge)
{
    NewDesign();
    ASSERT_NE(ChoosePage("Power consumption"), nullptr);
    ASSERT_NE(ChoosePage("Post-treatment"), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(SaveScreenshot(page, "vnmod_ro", "cost-frame"));
    auto* book = dynamic_cast<wxNotebook*>(FindById(page, 10606));
    ASSERT_NE(book, nullptr);
    wxWindow* content = book->GetParent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(dynamic_cast<wxScrolledWindow*>(content), nullptr);
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(content->GetParent());
    ASSERT_NE(scrolled, nullptr);
    EXPECT_EQ(scrolled->GetParent(), page);
    EXPECT_EQ(scrolled->GetRect(), wxRect(page->GetClientSize()));
    EXPECT_EQ(book->GetSelection(), 0);
    wxWindow* include = FindById(page, 10700);
    ASSERT_NE(include, nullptr);
    EXPECT_EQ(include->GetParent(), content);
    for (const char* key : {"cost/system.capacity", "cost/ref.capacity", "cost/cost.npv", "cost/cost.product.total"}) {
        wxWindow* field = FindByName(page, key);
        ASSERT_NE(field, nullptr) << key;
        EXPECT_EQ(field->GetParent(), content) << key;
    }
    const auto box = [&](const char* title) -> wxStaticBox* {
        for (auto* b : FindAll<wxStaticBox>(page))
            if (b->GetLabel() == title)
                return b;
        return nullptr;
    };
    wxStaticBox* designed = box("Designed system");
    wxStaticBox* reference = box("Reference system cost");
    wxStaticBox* currency = box("Currency");
    ASSERT_TRUE(designed && reference && currency);
    // The currency box is a panel of its own, its box drawn inside it.
    wxWindow* currencyPanel = currency->GetParent() == content ? currency : currency->GetParent();
    const wxRect d = designed->GetScreenRect(), r = reference->GetScreenRect(), c = currencyPanel->GetScreenRect();
    const wxRect b = book->GetScreenRect();
    EXPECT_LE(std::abs((d.y + d.height / 2) - (r.y + r.height / 2)), 1);
    EXPECT_GE(include->GetScreenRect().GetBottom(), 0);
    EXPECT_LT(include->GetScreenRect().GetBottom(), std::min(d.y, c.y));
    // The currency at the right end of the row, the free width before it.
    EXPECT_GT(c.x, r.GetRight());
    EXPECT_NEAR(c.GetRight(), b.GetRight(), 8);
    EXPECT_EQ(book->GetSize().x, content->GetClientSize().x - 6);
    EXPECT_GT(b.y, std::max({d.GetBottom(), r.GetBottom(), c.GetBottom()}))
        << d.y << "+" << d.height << " " << r.y << "+" << r.height << " " << c.y << "+" << c.height;
    EXPECT_GT(box("Cost projection")->GetScreenRect().y, b.GetBottom());
    // Where the page is narrower than the header row, the currency is scrolled into view.
    scrolled->Scroll(scrolled->GetVirtualSize().x, 0);
    EXPECT_TRUE(SaveScreenshot(page, "vnmod_ro", "cost-frame-right"));
    EXPECT_LE(currencyPanel->GetScreenRect().GetRight(), scrolled->GetScreenRect().GetRight());

    // The page takes its sizer's least size as its own (the scrolled window's), so it can be
    // smaller than the study; fitted to its sizer after a change of units or language, it is
    // laid out by the project window again and keeps its area.
    EXPECT_EQ(page->GetMinSize(), page->GetSizer()->GetMinSize());
    EXPECT_LT(page->GetMinSize().x, content->GetSize().x);
    const wxRect area = page->GetRect();
    SwitchUnits("us");
    EXPECT_EQ(page->GetRect(), area);
    SwitchUnits("iso");
    SwitchLanguage("de_DE");
    EXPECT_EQ(page->GetRect(), area);
    EXPECT_EQ(book->GetPageText(0), wxGetTranslation("Capital cost"));
    SwitchLanguage("en_GB");
    EXPECT_EQ(page->GetRect(), area);
    EXPECT_EQ(scrolled->GetRect(), wxRect(page->GetClientSize()));
    ExpectNoHandlerErrors();
}

TEST_F(RoResultPages, FailedDesignKeepsThePowerAndCostOfTheKeptDesign)
{
    NewProject("RO", "Seawater");
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    auto* water = FindAll<WaterAnalysisPanel>(analysis).front();
    const std::map<std::string, const char*> ions = {{"na", "10800"}, {"mg", "1290"}, {"ca", "410"},
                                                     {"k", "390"},    {"cl", "19400"}, {"so4", "2700"},
                                                     {"hco3", "140"}};
    for (const auto* rows : {&water->GetCationRows(), &water->GetAnionRows()})
        for (const auto& row : *rows)
            if (auto it = ions.find(row.key.utf8_string()); it != ions.end()) {
                Choose(row.unit, "mg/l");
                TypeAndEnter(row.input, it->second);
            }
    TypeAndEnter(FindById(water, 11219), "20");
    TypeAndEnter(FindById(water, 11222), "8");
    TypeAndEnter(FindByName(analysis, "flow.rate"), "200");
    ASSERT_TRUE(Choose(FindById(analysis, 12111), "Seawater, MF/UF pretreatment"));
    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    wxWindow* pass = FindById(design, 13102);
    ASSERT_NE(pass, nullptr);
    auto* erd = dynamic_cast<wxBookCtrlBase*>(FindByName(pass, "erd"));
    ASSERT_NE(erd, nullptr);
    auto* erdChoice = dynamic_cast<wxChoice*>(erd->GetChildren().GetFirst()->GetData());
    ASSERT_TRUE(Choose(erdChoice, "Isobaric ERD"));
    ASSERT_EQ(Detail("pass/erd.type", 1)->GetValueAsString(), "IB");
    TypeAndEnter(FindByName(pass, "pass/recovery.rate"), "45");
    ASSERT_NEAR(Value("arrangement/recovery.rate"), 45.0, 0.5);

    struct Figures {
        double pump, recovery, total, specific, operating, water;
    };
    auto figures = [&](const char* when) {
        Figures f{};
        VtPanel* power = ChoosePage("Power consumption");
        EXPECT_NE(power, nullptr) << when;
        if (!power)
            return f;
        f.pump = Number(FindByName(FindById(power, 10402), "pass/hpp.flow.pump"));
        f.recovery = Number(FindByName(FindById(power, 10402), "pass/recovery.achieved"));
        f.total = Number(FindByName(power, "project/power.total"));
        f.specific = Number(FindByName(power, "project/power.consumpt"));
        ChoosePage("Post-treatment");
        VtPanel* cost = ChoosePage("Cost calculations");
        EXPECT_NE(cost, nullptr) << when;
        if (!cost)
            return f;
        f.operating = Number(FindByName(cost, "cost/cost.product.oper"));
        f.water = Number(FindByName(cost, "cost/cost.product.total"));
        return f;
    };
    const Figures before = figures("after the design at 45 %");
    // The high-pressure pump of an isobaric device carries the feed less the concentrate that
    // passes the device: Qf - ((1 - 0.45) Qf - n L), with the kept feed flow Qf.
    const double qf = Value("pass/flow.feed", 1);
    const double qhp = (1.0 - 0.45) * qf - static_cast<double>(Detail("pass/erd.ib.count", 1)->GetLongValue()) *
                                                  Value("pass/erd.ib.lubrication", 1);
    EXPECT_NEAR(before.pump, qf - qhp, 0.011 + 1e-3 * qf);
    EXPECT_NEAR(before.recovery, 45.0, 0.05);
    EXPECT_GT(before.total, 0.0);

    design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    TypeAndEnter(FindByName(FindById(design, 13102), "pass/recovery.rate"), "85");
    // The design failed: the target stays entered, the plant keeps the recovery it reached.
    EXPECT_NEAR(Value("pass/recovery.rate", 1), 85.0, 1e-9);
    EXPECT_NEAR(Value("arrangement/recovery.rate"), 45.0, 0.5);
    const Figures after = figures("after the failed design at 85 %");
    const struct {
        const char* name;
        double before, after;
    } shown[] = {{"high-pressure pump flow", before.pump, after.pump},
                 {"recovery of the pump's pass", before.recovery, after.recovery},
                 {"power", before.total, after.total},
                 {"specific energy", before.specific, after.specific},
                 {"operating cost", before.operating, after.operating},
                 {"water cost", before.water, after.water}};
    for (const auto& v : shown)
        EXPECT_DOUBLE_EQ(v.after, v.before) << v.name;
    // The overview's pass recovery is the kept design's 45 %, not the entered 85 %.
    design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    wxWindow* overview = FindById(design, 13104);
    ASSERT_NE(book, nullptr);
    ASSERT_NE(overview, nullptr);
    book->SetSelection(static_cast<std::size_t>(book->FindPage(overview)));
    Idle();
    EXPECT_NEAR(Number(FindByName(overview, "recovery:0")), 45.0, 0.05);
    EXPECT_NEAR(Number(FindByName(overview, "recovery:4")), 45.0, 0.5);
    Record().handlerErrors.clear(); // the failed design is reported, as it should be
}

} // namespace
