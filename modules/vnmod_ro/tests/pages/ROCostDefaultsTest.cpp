// The figures the cost page of a project starts from when it is opened for the first time: the
// capacity and recovery of the designed plant and the cost of the reference plant the capital
// cost is scaled from.

#include "ROPageScenarioFixture.h"

#include <ModuleTestSupport.h>

#include <vndb/ProjectDatabase.h>

#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace pagetest;
using namespace rotest;

double RoSetting(const char* name)
{
    return Settings::GetSetting("RO", name, "-", "-", "-").GetDoubleValue();
}

// Pass 1 feed and product flow, the number of passes, and the permeate flows and pass-2 recovery
// the second pass adds its share of the reference cost by. A figure the design does not define
// (no feed, no pass-1 permeate, no pass-2 recovery) is stored as not a number and its field
// stays empty, rather than shown as a recovery of 0 % or a reference cost without the second
// pass.
TEST_F(RoPages, TheCostPageStartsFromTheDesignedPlantAndTheReferencePlant)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    const double single = RoSetting("ref.system.cost.init.bw");
    struct Case {
        const char* name;
        double feed, product;
        long passes;
        double permeate1, permeate2, recovery2;
        double recovery, referenceCost; // NaN: not defined, shown empty
    };
    const double undefined = std::nan("");
    const Case cases[] = {
        {"one pass", 20.0, 15.0, 1, 15.0, 0.0, 0.0, 75.0, single},
        {"one pass without feed", 0.0, 15.0, 1, 15.0, 0.0, 0.0, undefined, single},
        // ceil(c + 0.242 c 4 / (0.8 x 10)) = ceil(1.121 c)
        {"two passes", 20.0, 15.0, 2, 10.0, 4.0, 80.0, 75.0, std::ceil(single + 0.242 * single * 4.0 / (0.8 * 10.0))},
        {"two passes, no pass-2 permeate", 20.0, 15.0, 2, 10.0, 0.0, 80.0, 75.0, std::ceil(single)},
        {"two passes, no pass-1 permeate", 20.0, 15.0, 2, 0.0, 4.0, 80.0, 75.0, undefined},
        {"two passes, no pass-2 recovery", 20.0, 15.0, 2, 10.0, 4.0, 0.0, 75.0, undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChoosePage("Post-treatment");
        // A project that has not reached its cost page yet: the page starts from the design.
        ModuleProject()->ResetStatus(4);
        Detail("pass/flow.feed", 1)->SetValue(c.feed);
        Detail("pass/flow.total", 1)->SetValue(c.product);
        Detail("arrangement/pass.count")->SetValue(c.passes);
        Detail("pass/flow.perm", 1)->SetValue(c.permeate1);
        Detail("pass/flow.perm", 2)->SetValue(c.permeate2);
        Detail("pass/recovery.rate", 2)->SetValue(c.recovery2);
        VtPanel* page = ChoosePage("Cost calculations");
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(Value("cost/system.capacity"), 24.0 * c.product);
        const struct {
            const char* key;
            double expected;
        } figures[] = {{"cost/system.recovery", c.recovery}, {"cost/ref.cost", c.referenceCost}};
        for (const auto& f : figures) {
            if (std::isnan(f.expected)) {
                EXPECT_FALSE(std::isfinite(Value(f.key))) << f.key << " = " << Value(f.key);
                EXPECT_EQ(Shown(FindByName(page, f.key)), "") << f.key;
            } else {
                EXPECT_NEAR(Value(f.key), f.expected, 1e-9) << f.key;
            }
        }
    }
    ExpectNoHandlerErrors();
}

// The reference plant and the unit prices of vessels and elements are the catalogue's seawater
// figures when pass 1's water type begins with "WT_SEA" as written (upper case), the brackish
// ones for every other type; each restore reads the water type as it stands when it is pressed,
// and neither restore touches the other's figures.
TEST_F(RoPages, TheRestoresPriceTheReferenceAndTheTrainsByTheWaterTypeOfPassOne)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    // One pass: the reference cost is the setting as it stands.
    ASSERT_EQ(Detail("arrangement/pass.count")->GetLongValue(), 1);
    const char* const capital[] = {"vessel4", "vessel8", "element4", "element8"};
    for (const char* item : capital) {
        const std::string name = std::string("cost.") + item + ".init";
        ASSERT_NE(RoSetting((name + ".sw").c_str()), RoSetting((name + ".bw").c_str())) << name;
    }
    ASSERT_NE(RoSetting("ref.system.cost.init.sw"), RoSetting("ref.system.cost.init.bw"));
    const struct {
        const char* waterType;
        bool seawater;
    } cases[] = {{"WT_SEA", true},      {"WT_SEA_MFUF", true}, {"WT_UNKNOWN", false},
                 {"WT_PERMEATE", false}, {"", false},           {"wt_sea", false}};
    const wxString waterType = Text("pass/water.type", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waterType);
        const std::string suffix = c.seawater ? ".sw" : ".bw";
        Detail("pass/water.type", 1)->SetValue(wxString(c.waterType));
        // Figures no default has, so that a restore that does not run is seen.
        Detail("cost/ref.capacity")->SetValue(1.0);
        Detail("cost/ref.cost")->SetValue(1.0);
        for (const char* item : capital)
            Detail((std::string("cost/cc.") + item + ".cost").c_str())->SetValue(1.0);

        Click(FindById(page, 10607));
        EXPECT_EQ(Text("cost/ref.type"), c.seawater ? "SEAWATER" : "BRACKISH");
        EXPECT_DOUBLE_EQ(Value("cost/ref.capacity"), RoSetting(("ref.system.capacity.init" + suffix).c_str()));
        EXPECT_DOUBLE_EQ(Value("cost/ref.cost"), RoSetting(("ref.system.cost.init" + suffix).c_str()));
        for (const char* item : capital)
            EXPECT_DOUBLE_EQ(Value((std::string("cost/cc.") + item + ".cost").c_str()), 1.0) << item;

        Click(FindById(page, 10611));
        for (const char* item : capital) {
            const std::string setting = std::string("cost.") + item + ".init" + suffix;
            EXPECT_DOUBLE_EQ(Value((std::string("cost/cc.") + item + ".cost").c_str()), RoSetting(setting.c_str()))
                << item;
        }
    }
    Detail("pass/water.type", 1)->SetValue(waterType);
    ExpectNoHandlerErrors();
}

// The cost page opens in the project's currency at the project's rate: the choice on that
// currency, both rates and both code labels showing it, the project rate open to typing for any
// currency but EUR, every amount of money shown at the rate. A currency the currency table does
// not know gives way to the user's currency at its list rate, and the project keeps that.
TEST_F(RoPages, TheCostPageOpensInTheProjectsCurrencyOrTheUsersWhereTheTableLacksIt)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    std::string user;
    ProjectDatabase::GetUserParameter("/Settings/Currency", user, "EUR");
    double userRate = ProjectDatabase::GetConversionRate(user);
    if (userRate == 0.0)
        userRate = 1.0;
    const struct {
        const char* stored;
        double rate;
        std::string shown;
        double shownRate;
    } cases[] = {{"USD", 1.1, "USD", 1.1}, {"ZZZ", 3.0, user, userRate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ChoosePage("Post-treatment");
        Detail("cost/currency")->SetValue(wxString(c.stored));
        Detail("cost/currency.rate")->SetValue(c.rate);
        VtPanel* page = ChoosePage("Cost calculations");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Text("cost/currency"), c.shown);
        EXPECT_NEAR(Value("cost/currency.rate"), c.shownRate, 1e-12);
        auto* choice = dynamic_cast<wxChoice*>(FindById(page, 10601));
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(choice->GetStringSelection().StartsWith(wxString(c.shown) + " - ")) << choice->GetStringSelection();
        EXPECT_EQ(FindById(page, 10602)->IsEnabled(), c.shown != "EUR");
        auto* grid = dynamic_cast<wxGridBagSizer*>(choice->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        for (int row : {1, 2}) {
            SCOPED_TRACE(row);
            wxSizerItem* rate = grid->FindItemAtPosition(wxGBPosition(row, 2));
            wxSizerItem* code = grid->FindItemAtPosition(wxGBPosition(row, 3));
            ASSERT_TRUE(rate && rate->GetWindow() && code && code->GetWindow());
            double shown = 0.0;
            EXPECT_TRUE(Shown(rate->GetWindow()).ToCDouble(&shown)) << Shown(rate->GetWindow());
            EXPECT_NEAR(shown, c.shownRate, 5e-5);
            EXPECT_EQ(code->GetWindow()->GetLabel(), c.shown);
        }
        // An amount of money is shown at the rate; the project keeps it in EUR.
        const double total = Value("cost/cost.system.total");
        ASSERT_GT(total, 0.0);
        wxString text = Shown(FindByName(page, "cost/cost.system.total"));
        text.Replace(",", "");
        double shownTotal = 0.0;
        ASSERT_TRUE(text.ToCDouble(&shownTotal)) << text;
        EXPECT_NEAR(shownTotal, total * c.shownRate, 1.0);
    }
    ExpectNoHandlerErrors();
}

// A user without a currency of his own works in EUR here: a project whose currency is empty or
// not in the table opens in EUR at its list rate, not in the first currency of the table.
TEST_F(RoPages, WithoutAUserCurrencyTheCostPageWorksInEur)
{
    std::string kept;
    ProjectDatabase::GetUserParameter("/Settings/Currency", kept, "");
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string()));
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    double eurRate = ProjectDatabase::GetConversionRate("EUR");
    if (eurRate <= 0.0)
        eurRate = 1.0;
    for (const char* stored : {"", "ZZZ"}) {
        SCOPED_TRACE(std::string("project currency '") + stored + "'");
        ChoosePage("Post-treatment");
        Detail("cost/currency")->SetValue(wxString(stored));
        Detail("cost/currency.rate")->SetValue(3.0);
        VtPanel* page = ChoosePage("Cost calculations");
        ASSERT_NE(page, nullptr);
        auto* choice = dynamic_cast<wxChoice*>(FindById(page, 10601));
        ASSERT_NE(choice, nullptr);
        ASSERT_GT(choice->GetCount(), 1u);
        ASSERT_FALSE(choice->GetString(0).StartsWith("EUR - ")) << "the table must not start with EUR";
        EXPECT_TRUE(choice->GetStringSelection().StartsWith("EUR - ")) << choice->GetStringSelection();
        EXPECT_EQ(Text("cost/currency"), "EUR");
        EXPECT_NEAR(Value("cost/currency.rate"), eurRate, 1e-12);
    }
    ProjectDatabase::SetUserParameter("/Settings/Currency", kept);
    ExpectNoHandlerErrors();
}

// The operating restore staffs the plant by its capacity: one operator per 1/0.00035 m3/d above
// 1.5, cut to a whole number, and never fewer than the catalogue's least number. It takes the
// power consumption from the design only when the page is opened, not again on the restore.
TEST_F(RoPages, TheOperatingRestoreStaffsThePlantByItsCapacity)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    const long least = Settings::GetSetting("RO", "operator.count.init", "-", "-", "-").GetLongValue();
    const double pumps = Value("cost/op.power.consumpt.pumps");
    const struct {
        double capacity;
        long byCapacity;
    } cases[] = {{0.0, 1}, {5000.0, 3}, {20000.0, 8}, {60000.0, 22}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        Detail("cost/system.capacity")->SetValue(c.capacity);
        Detail("project/power.consumpt")->SetValue(pumps + 1.0);
        Click(FindById(page, 10621));
        EXPECT_EQ(Detail("cost/op.operator.count")->GetLongValue(), std::max(least, c.byCapacity));
        EXPECT_DOUBLE_EQ(Value("cost/op.power.consumpt.pumps"), pumps);
    }
    ExpectNoHandlerErrors();
}

// The auxiliary equipment draws a share of the pumps' power: the catalogue's factor, in percent,
// for seawater when the reference plant is "SEAWATER" exactly, for brackish water otherwise.
TEST_F(RoPages, TheAuxiliaryPowerIsAShareOfThePumpsByTheReferenceWater)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const struct {
        const char* type;
        const char* factor;
    } cases[] = {{"SEAWATER", "power.aux.factor.sw"},
                 {"BRACKISH", "power.aux.factor.bw"},
                 {"Seawater", "power.aux.factor.bw"},
                 {"", "power.aux.factor.bw"}};
    ASSERT_NE(RoSetting("power.aux.factor.sw"), RoSetting("power.aux.factor.bw"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ChoosePage("Post-treatment");
        Detail("cost/ref.type")->SetValue(wxString(c.type));
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        const double pumps = Value("cost/op.power.consumpt.pumps");
        EXPECT_DOUBLE_EQ(pumps, Value("project/power.consumpt"));
        EXPECT_GT(pumps, 0.0);
        EXPECT_NEAR(Value("cost/op.power.consumpt.aux"), pumps * RoSetting(c.factor) / 100.0, 1e-12);
    }
    ExpectNoHandlerErrors();
}

// Each opening of the cost page takes the pH adjustment chemical and dosing of each pass from the
// design: a changed chemical brings its default price, an unchanged one keeps the price typed, a
// pass without adjustment (or a second pass the plant does not have) an empty row. The restore
// gives the passes their default prices whether the chemical changed or not, and keeps the extra
// chemical as typed.
TEST_F(RoPages, TheCostPageTakesThePassChemicalsFromTheDesign)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const double hcl = RoSetting("price.init.hcl"), h2so4 = RoSetting("price.init.h2so4");
    ASSERT_NE(hcl, h2so4);
    const struct {
        const char* name;
        long passes;
        bool adjust1;
        const char* chemical1;
        bool adjust2;
        const char* before;   // the chemical the cost page took last time
        double expectedPrice; // of pass 1, after a typed 999
        const char* expected2;
    } cases[] = {
        {"same chemical keeps the typed price", 2, true, "H2SO4", true, "H2SO4", 999.0, "NaOH"},
        {"changed chemical brings its price", 2, true, "HCl", true, "H2SO4", hcl, "NaOH"},
        {"no adjustment gives an empty row", 2, false, "HCl", true, "HCl", 0.0, "NaOH"},
        {"one pass leaves the second row empty", 1, true, "HCl", true, "HCl", 999.0, ""},
        {"case matters in the chemical's name", 1, true, "HCl", false, "hcl", hcl, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChoosePage("Post-treatment");
        Detail("arrangement/pass.count")->SetValue(c.passes);
        Detail("pass/adjust.ph", 1)->SetValue(c.adjust1);
        Detail("pass/chemical", 1)->SetValue(wxString(c.chemical1));
        Detail("pass/dosing", 1)->SetValue(12.5);
        Detail("pass/adjust.ph", 2)->SetValue(c.adjust2);
        Detail("pass/chemical", 2)->SetValue(wxString("NaOH"));
        Detail("pass/dosing", 2)->SetValue(3.0);
        Detail("cost/pre.chemical.pass1")->SetValue(wxString(c.before));
        Detail("cost/pre.price.pass1")->SetValue(999.0);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        EXPECT_EQ(Detail("cost/pre.chemical.pass1")->GetStringValue(), c.adjust1 ? c.chemical1 : "");
        EXPECT_DOUBLE_EQ(Value("cost/pre.dosing.pass1"), c.adjust1 ? 12.5 : 0.0);
        EXPECT_DOUBLE_EQ(Value("cost/pre.price.pass1"), c.expectedPrice);
        EXPECT_EQ(Detail("cost/pre.chemical.pass2")->GetStringValue(), c.expected2);
        EXPECT_DOUBLE_EQ(Value("cost/pre.dosing.pass2"), *c.expected2 ? 3.0 : 0.0);
        if (!*c.expected2) {
            EXPECT_DOUBLE_EQ(Value("cost/pre.price.pass2"), 0.0);
        }
    }
    // The restore: the unchanged chemical's typed price goes back to the default; the extra
    // chemical stays as typed.
    Detail("cost/pre.chemical.extra")->SetValue(wxString("Antifoam"));
    Detail("cost/pre.dosing.extra")->SetValue(2.0);
    Detail("cost/pre.price.extra")->SetValue(700.0);
    Detail("cost/pre.price.pass1")->SetValue(999.0);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    ASSERT_DOUBLE_EQ(Value("cost/pre.price.pass1"), 999.0);
    Click(FindById(page, 10632));
    EXPECT_DOUBLE_EQ(Value("cost/pre.price.pass1"), hcl);
    EXPECT_DOUBLE_EQ(Value("cost/pre.dosing.inhibitor"), RoSetting("dosing.init.inhibitor"));
    EXPECT_DOUBLE_EQ(Value("cost/pre.price.biocide"), RoSetting("price.init.biocide"));
    EXPECT_EQ(Detail("cost/pre.chemical.extra")->GetStringValue(), "Antifoam");
    EXPECT_DOUBLE_EQ(Value("cost/pre.dosing.extra"), 2.0);
    EXPECT_DOUBLE_EQ(Value("cost/pre.price.extra"), 700.0);
    ExpectNoHandlerErrors();
}

// A slider move is balanced by the balancing category in whole tenths and cut where that share
// would leave 0 to 50 %, the moved slider set back to the position that keeps the sum. The
// total reads 100.0 whatever the stored shares add up to; Apply stores the shares in tenths.
TEST_F(RoPages, TheDistributionBalancesAMoveWithinTheBalancingShare)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    // The slider moved as the toolkit moves it: its position first, then its event.
    const auto slide = [](VtPanel* page, int row, int position) {
        wxSlider* slider = nullptr;
        for (auto* s : FindAll<wxSlider>(page))
            if (s->GetId() == 10680 + row)
                slider = s;
        if (!slider)
            return slider;
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, 10680 + row);
        moved.SetInt(position);
        moved.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(moved);
        return slider;
    };
    const struct {
        const char* name;
        int row;
        const char* key;
        double share, contingency;
        int moveTo;
        const char* shown;
        int position;
        const char* contingencyShown;
    } cases[] = {
        {"cut where the balance reaches 0", 1, "cost/dist.rotrains", 24.2, 10.0, 400, "34.2", 342, "0.0"},
        {"cut where the balance reaches 50", 0, "cost/dist.cartridges", 4.7, 48.0, 0, "2.7", 27, "50.0"},
        {"within the balance", 0, "cost/dist.cartridges", 4.7, 45.0, 0, "0.0", 0, "49.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChoosePage("Post-treatment");
        Detail(c.key)->SetValue(c.share);
        Detail("cost/dist.contingency")->SetValue(c.contingency);
        VtPanel* page = ChoosePage("Cost calculations");
        ASSERT_NE(page, nullptr);
        wxSlider* slider = slide(page, c.row, c.moveTo);
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(Shown(FindByName(page, c.key)), c.shown);
        EXPECT_EQ(slider->GetValue(), c.position);
        EXPECT_EQ(Shown(FindByName(page, "cost/dist.contingency")), c.contingencyShown);
        EXPECT_DOUBLE_EQ(Value("cost/dist.contingency"), c.contingency); // nothing stored before Apply
    }
    // A stored share in hundredths shows and stands in tenths, the total reads 100.0 although the
    // shares add up to another sum, and Apply stores the tenths.
    ChoosePage("Post-treatment");
    Detail("cost/dist.cartridges")->SetValue(4.74);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(FindByName(page, "cost/dist.cartridges")), "4.7");
    wxWindow* distribution = FindById(page, 10650);
    ASSERT_NE(distribution, nullptr);
    int totals = 0;
    for (auto* field : FindAll<wxTextCtrl>(distribution))
        if (!field->GetName().StartsWith("cost/")) {
            EXPECT_EQ(Shown(field), "100.0");
            ++totals;
        }
    EXPECT_EQ(totals, 1);
    wxSlider* trains = slide(page, 1, 200);
    ASSERT_NE(trains, nullptr);
    Click(FindById(page, 10699));
    EXPECT_DOUBLE_EQ(Value("cost/dist.cartridges"), 4.7);
    EXPECT_DOUBLE_EQ(Value("cost/dist.rotrains"), 20.0);
    ExpectNoHandlerErrors();
}

} // namespace

// A recovery and a reference cost the design leaves undefined are written to the file as not
// computed and read back so: the reopened cost page shows them empty again, not as 0, and takes
// them back unchanged when the user enters something else.
TEST_F(RoPages, UndefinedCostFiguresStayUndefinedWhenTheProjectIsReopened)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    ModuleProject()->ResetStatus(4);
    Detail("pass/flow.feed", 1)->SetValue(0.0);
    Detail("pass/flow.total", 1)->SetValue(15.0);
    Detail("arrangement/pass.count")->SetValue(2L);
    Detail("pass/flow.perm", 1)->SetValue(10.0);
    Detail("pass/flow.perm", 2)->SetValue(4.0);
    Detail("pass/recovery.rate", 2)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    for (const char* key : {"cost/system.recovery", "cost/ref.cost"}) {
        SCOPED_TRACE(key);
        // Read back as not computed (the file holds no number for it).
        EXPECT_TRUE(Detail(key)->IsNotComputable() || !std::isfinite(Value(key))) << Value(key);
        EXPECT_EQ(Shown(FindByName(page, key)), "");
    }
    EXPECT_NEAR(Value("cost/system.capacity"), 24.0 * 15.0, 1e-9);
    // Working on with the page takes the empty fields back as they are, without a word.
    Record().Clear();
    TypeAndEnter(FindByName(page, "cost/train.count"), "2");
    EXPECT_EQ(Detail("cost/train.count")->GetLongValue(), 2);
    for (const wxString& m : Record().messages)
        ADD_FAILURE() << m;
    for (const char* key : {"cost/system.recovery", "cost/ref.cost"})
        EXPECT_EQ(Shown(FindByName(page, key)), "") << key;
    ExpectNoHandlerErrors();
}

namespace {

// A restore marks the project changed and tells the project window so before the costs are
// worked out: when the calculation fails (here the catalogue lacks a factor of the operating
// cost) the window still learns of the defaults written, and shows the unsaved mark.
TEST_F(RoPages, ARestoreTellsTheProjectWindowBeforeTheCostsAreCalculated)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(FindById(page, 10607), nullptr);
    wxTheApp->ProcessPendingEvents();
    ChangeNotificationCounter notifications;
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'maintenance.cost.factor.hidden' WHERE mtype = "
                                      "'RO' AND vname = 'maintenance.cost.factor'");
    Click(FindById(page, 10607));
    moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = 'maintenance.cost.factor' WHERE mtype = 'RO' AND "
                                      "vname = 'maintenance.cost.factor.hidden'");
    wxTheApp->ProcessPendingEvents();
    // The calculation did fail, and said so.
    EXPECT_FALSE(Record().handlerErrors.empty());
    Record().handlerErrors.clear();
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_EQ(notifications.count, 1);
}

// The report switch, the currency box's choice, project rate and three buttons and the six
// restore buttons reach their own handlers through the page's event table, in the order the page
// lists them, each by its window id; none is bound at run time besides, which would run a
// command twice.
TEST_F(RoPages, TheCostPageTakesItsButtonsThroughItsEventTable)
{
    ASSERT_NE(NewDesign(), nullptr);
    ChoosePage("Power consumption");
    ChoosePage("Post-treatment");
    VtPanel* page = ChoosePage("Cost calculations");
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectEventTable(page, {{wxEVT_CHECKBOX, {10700}, "OnIncludeInReportClick"},
                                                    {wxEVT_CHOICE, {10601}, "OnCurrencySelected"},
                                                    {wxEVT_TEXT_ENTER, {10602}, "OnConversionRateUpdate"},
                                                    {wxEVT_BUTTON, {10603}, "OnUpdateRatesClick"},
                                                    {wxEVT_BUTTON, {10604}, "OnCopyRateClick"},
                                                    {wxEVT_BUTTON, {10605}, "OnSetRateClick"},
                                                    {wxEVT_BUTTON, {10607}, "OnReferenceRestoreClick"},
                                                    {wxEVT_BUTTON, {10608}, "OnCostProjectionRestoreClick"},
                                                    {wxEVT_BUTTON, {10611}, "OnCapitalRestoreClick"},
                                                    {wxEVT_BUTTON, {10621}, "OnOperatingCostRestoreClick"},
                                                    {wxEVT_BUTTON, {10632}, "OnRestorePreTreatmentClick"},
                                                    {wxEVT_BUTTON, {10641}, "OnRestorePostTreatmentClick"},
                                                    {wxEVT_RADIOBUTTON, {10660}, "OnBalanceCategorySelected"},
                                                    {wxEVT_BUTTON, {10698}, "OnRestoreDistributionClick"},
                                                    {wxEVT_BUTTON, {10699}, "OnApplyDistributionClick"},
                                                    {wxEVT_SLIDER, {10680}, "OnDistributionSliderChanged"}}));
    // The radio buttons and sliders of all eleven categories reach the table's two ranges and
    // are bound nowhere else.
    for (int row = 0; row < 11; ++row)
    {
        SCOPED_TRACE(row);
        for (const auto& [type, id] : {std::pair<int, int>{wxEVT_RADIOBUTTON, 10660 + row}, {wxEVT_SLIDER, 10680 + row}})
        {
            wxWindow* control = FindById(page, id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_FALSE(BoundAtRunTime(control, type, id)) << id;
            EXPECT_FALSE(BoundAtRunTime(control->GetParent(), type, id)) << id;
        }
    }
    // A category chosen at the end of the range becomes the balancing one: its slider is
    // disabled and that of "Contingency" enabled again.
    auto* radio = dynamic_cast<wxRadioButton*>(FindById(page, 10669));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, 10669);
    chosen.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(FindById(page, 10689)->IsEnabled());
    EXPECT_TRUE(FindById(page, 10690)->IsEnabled());
}

} // namespace
