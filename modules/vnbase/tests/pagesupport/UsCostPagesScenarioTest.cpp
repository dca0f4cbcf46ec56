// The cost page of every ion-exchange module in US units: prices per gallon of resin, per
// 1 000 gal of water and per short ton of regenerant are typed and stored per litre, per m3 and
// per tonne, each water cost the page shows is per 1 000 gal what the same plant costs per m3
// times 3.785, and the US report prints its costs per 1 000 gal under their own names.
#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/notebook.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kGallon = 3.785411784; // litres in a US gallon, m3 in 1 000 gal
constexpr double kTonnesPerShortTon = 0.90718474; // a price per short ton is one per tonne times this

struct Module {
    const char* type;
    const char* folder;
    const char* capitalRow; // the report's row of the capital cost
    const char* netCapacityUnit; // the project's own unit of the net capacity shown
};

class UsCostPages : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    UsCostPages() : PageScenario(GetParam().folder) {}

    double Value(const char* key)
    {
        Project* p = ModuleProject();
        DetailData* d = p ? p->FindDetail(key) : nullptr;
        return d ? d->GetDoubleValue() : std::nan("");
    }
    // The project's currency, in which the page and the report show money.
    wxString Currency()
    {
        Project* p = ModuleProject();
        DetailData* d = p ? p->FindDetail("cost/currency") : nullptr;
        const wxString code = d ? wxString::FromUTF8(d->GetStringValue()) : wxString();
        return code.empty() ? wxString("EUR") : code;
    }
    // What a field shows in English, its thousands grouped ("44,396") or not.
    static double Number(wxWindow* field)
    {
        if (!field)
            return std::nan("");
        wxString shown = pagetest::Shown(field);
        shown.Replace(",", "");
        double value = 0.0;
        return shown.ToCDouble(&value) ? value : std::nan("");
    }
    // The editable fields of a tab, those standing on the tab itself when `direct`.
    static std::vector<VtTextCtrl*> Inputs(wxWindow* tab, bool direct)
    {
        std::vector<VtTextCtrl*> inputs;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
            if (field->IsEditable() && field->IsEnabled() && (!direct || field->GetParent() == tab))
                inputs.push_back(field);
        return inputs;
    }
    wxString Errors() const
    {
        wxString all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all << e << "\n";
        return all;
    }
};

TEST_P(UsCostPages, PricesAreTypedAndWaterCostsShownPerTheUsUnitsTheyAreLabelledIn)
{
    ASSERT_GT(OpenSample(GetParam().type), 0);
    SwitchDisplayAndPrintout("us", "");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_FALSE(books.empty());
    wxWindow* capital = books.front()->GetPage(0);
    wxWindow* operating = books.front()->GetPage(1);

    // Resin per gallon, water per 1 000 gal; no metric price unit anywhere on the page.
    const wxString currency = Currency();
    EXPECT_NE(pagetest::FindByLabel(capital, "[" + currency + "/gal]"), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "[" + currency + "/kgal]"), nullptr);
    for (const wxString& metric : {"[" + currency + "/l]", "[" + currency + "/m3]", "[" + currency + "/t]",
                                   wxString("[m3]"), wxString("[l]")})
        EXPECT_EQ(pagetest::FindByLabel(page, metric), nullptr) << metric;

    // Typed per gallon, stored per litre; typed per 1 000 gal, stored per m3.
    std::vector<VtTextCtrl*> resinPrices = Inputs(capital, false);
    ASSERT_FALSE(resinPrices.empty());
    EXPECT_NEAR(Number(resinPrices[0]), Value("cost/cc.cost.resin1") * kGallon, 0.006);
    pagetest::TypeAndEnter(resinPrices[0], "9.46");
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/cc.cost.resin1"), 9.46 / kGallon, 1e-9);
    std::vector<VtTextCtrl*> waterPrices = Inputs(operating, true);
    ASSERT_EQ(waterPrices.size(), 2u); // supply and service water, waste water
    pagetest::TypeAndEnter(waterPrices[0], "2");
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/op.cost.servwater"), 2.0 / kGallon, 1e-9);
    // A regenerant typed per short ton, stored per tonne.
    std::vector<VtTextCtrl*> regenerantPrices;
    for (VtTextCtrl* field : Inputs(operating, false))
        if (field->GetParent() != operating)
            regenerantPrices.push_back(field);
    ASSERT_FALSE(regenerantPrices.empty());
    EXPECT_NE(pagetest::FindByLabel(operating, "[" + currency + "/ton]"), nullptr);
    pagetest::TypeAndEnter(regenerantPrices[0], "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 100.0 / kTonnesPerShortTon, 1e-6);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Each water cost per 1 000 gal is the one per m3 the project holds times 3.785, per m3 it is
    // that one (both at the currency's rate, three decimals shown); the capital cost is money
    // alone and stays.
    const char* const perVolume[] = {"Capital cost", "Operating cost", "Total water cost"};
    const char* const stored[] = {"cost/cc.watercost", "cost/op.watercost", "cost/system.watercost"};
    double us[3] = {};
    for (int i = 0; i < 3; ++i)
        us[i] = Number(pagetest::FieldAfterLabel(page, perVolume[i]));
    const double total = Number(pagetest::FieldAfterLabel(page, "Total system cost"));
    ASSERT_GT(Value("cost/cost.system.total"), 0.0);
    const double rate = total / Value("cost/cost.system.total");
    EXPECT_GT(us[2], 0.0);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    // The designed system in US units, each figure whole however large it is in gallons (a net
    // capacity of some thousand m3 is above a million gallons).
    struct Quantity {
        const char *label, *key, *unit;
    };
    const Quantity quantities[] = {{"System capacity", "cost/system.capacity", "m3/d"},
                                   {"Net capacity", "project/wnetto", GetParam().netCapacityUnit},
                                   {"Gross flow rate", "project/qbrutto", "m3/h"},
                                   {"Net flow rate", "project/qnetto", "m3/h"}};
    for (const Quantity& q : quantities) {
        SCOPED_TRACE(q.label);
        const double expected = UnitSystemManager::FromISO(q.unit, "us", Value(q.key));
        EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, q.label)), expected, 0.051 + 1e-9 * expected);
    }
    SwitchUnits("iso");
    page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(perVolume[i]);
        const double perM3 = Value(stored[i]) * rate;
        EXPECT_NEAR(us[i], perM3 * kGallon, 0.0006 + 0.001 * us[i]);
        EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, perVolume[i])), perM3, 0.0006 + 0.001 * perM3);
    }
    EXPECT_NEAR(Number(pagetest::FieldAfterLabel(page, "Total system cost")), total, 0.5);

    // The US report: the water costs per 1 000 gal under their names, amounts grouped as the
    // page groups them, no cost per m3.
    SwitchDisplayAndPrintout("us", "");
    ASSERT_TRUE(Save());
    const std::string text = pagetest::ReadPdfText(PrintReport("report-us-costs"));
    ASSERT_FALSE(text.empty());
    for (const char* metric : {"EUR/m3", "per m3", "EUR/l", "EUR/t\n", "Cross flow velocity"})
        EXPECT_EQ(text.find(metric), std::string::npos) << metric;
    const std::string code = currency.utf8_string();
    const std::vector<std::string> water = pagetest::PrintedRow(text, "Cost", "Total water cost");
    ASSERT_GE(water.size(), 5u);
    EXPECT_EQ(water.back(), code + "/kgal");
    EXPECT_NEAR(std::stod(water[water.size() - 2]), us[2], 0.0006 + 0.001 * us[2]);
    const std::string label = GetParam().capitalRow;
    const std::vector<std::string> capitalRow = pagetest::PrintedRow(text, "Cost", label);
    const std::size_t words = std::count(label.begin(), label.end(), ' ') + 1;
    ASSERT_GE(capitalRow.size(), words + 2);
    EXPECT_EQ(capitalRow.back(), code);
    std::string printed;
    for (std::size_t i = words; i + 1 < capitalRow.size(); ++i)
        printed += capitalRow[i];
    EXPECT_NEAR(std::stod(printed), total, 0.5) << "grouped as the page shows it";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

INSTANTIATE_TEST_SUITE_P(Modules, UsCostPages,
                         ::testing::Values(Module{"SD", "vnmod_sd", "Capital cost of the system", "m3"},
                                           Module{"MB", "vnmod_mb", "Capital cost of the system", "m3"},
                                           Module{"CP", "vnmod_cp", "Capital cost of the system", "m3/d"},
                                           Module{"VEC", "vnmod_vec", "Total capital cost", "m3"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
