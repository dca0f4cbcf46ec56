// The softening cost page in a real project window: totals in every currency and unit, and what
// its entries leave to the later pages.
#include "SdPagesFixture.h"

TEST_F(SdPages, CostPageTotalsFollowTheShownItemsInEveryCurrencyAndUnit)
{
    NewProject("SD", "Softener costs");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    auto* page = dynamic_cast<IRXCostsPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_GE(Sd()->GetStatus(), 7);
    const wxString resin = Sd()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    EXPECT_EQ(Text("cost/cc.name.resin1"), resin);
    EXPECT_EQ(Text("cost/op.name.regen1"), "NaCl (100.00%)");

    // The capital is the resin line (the equipment items have no fields and stay 0); the
    // operating cost per m3 is the regenerant and water of one cycle over its net throughput.
    auto check = [&](const char* when, bool iso = true) {
        SCOPED_TRACE(when);
        auto grouped = [](wxWindow* field) {
            wxString text = pagetest::Shown(field);
            text.Replace(",", "");
            double v = NAN;
            text.ToCDouble(&v);
            return v;
        };
        double capital = Number(FieldAfter(page, resin, 0)) * Number(FieldAfter(page, resin, 1));
        EXPECT_GT(capital, 0.0);
        if (pagetest::FindByLabel(page, "QT61"))
            capital += Number(FieldAfter(page, "QT61", 0)) * Number(FieldAfter(page, "QT61", 1));
        const double total = grouped(Field("Total system cost"));
        EXPECT_NEAR(total, capital, 0.002 * total + 1.0);
        if (!iso)
            return;
        // Quantities of one cycle as the project holds them, prices as shown.
        EXPECT_NEAR(Value("cost/op.amount.regen1"), Value("step/rb.ges", 1) / 1000.0, 1e-9);
        const double perCycle = Value("cost/op.amount.regen1") * Number(FieldAfter(page, "NaCl (100.00%)", 1)) +
                                Value("project/vol.serv.all") * Number(FieldAfter(page, "Supply and service water", 1)) +
                                Value("project/vol.waste.all") * Number(FieldAfter(page, "Waste water", 1));
        const double operating = Number(FieldAfter(page, "Operating cost"));
        EXPECT_GT(operating, 0.0);
        EXPECT_NEAR(operating, perCycle / Value("project/wnetto"), 0.0006 + 0.005 * operating);
        EXPECT_NEAR(Number(Field("Total water cost")), Number(Field("Capital cost")) + operating, 0.0011);
    };
    check("EUR");
    EXPECT_TRUE(Screenshot("cost-calculations"));

    // A dearer salt raises the operating cost; the price is kept per t of the delivered salt.
    const double before = Value("cost/op.watercost");
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "240");
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    EXPECT_GT(Value("cost/op.watercost"), before);
    check("dearer salt");
    // A negative price is refused (below the field's lower limit): the price stays.
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "-5");
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    pagetest::Idle();
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(FieldAfter(page, "NaCl (100.00%)", 1), "240");

    // Another currency shows every amount at the project's rate; the stored values stay in EUR.
    const int usd = page->GetCurrencyCodes().Index("USD");
    ASSERT_NE(usd, wxNOT_FOUND);
    auto totalShown = [&] {
        wxString text = pagetest::Shown(Field("Total system cost"));
        text.Replace(",", "");
        double v = NAN;
        text.ToCDouble(&v);
        return v;
    };
    const double totalEur = totalShown();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, IRXCostsPanel::ID_CURRENCY), usd));
    const double rate = Value("cost/currency.rate");
    EXPECT_EQ(Text("cost/currency"), "USD");
    EXPECT_GT(rate, 0.0);
    EXPECT_NEAR(totalShown(), totalEur * rate, 0.002 * totalEur * rate + 1.0);
    check("USD");
    EXPECT_TRUE(Screenshot("cost-calculations-usd"));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, IRXCostsPanel::ID_CURRENCY),
                                 page->GetCurrencyCodes().Index("EUR")));
    EXPECT_NEAR(totalShown(), totalEur, 0.002 * totalEur + 1.0);

    // US units: resin priced per gallon, the totals unchanged.
    const double perLitre = Value("cost/cc.cost.resin1");
    SwitchUnits("us");
    page = dynamic_cast<IRXCostsPanel*>(CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(Number(FieldAfter(page, resin, 1)), perLitre * 3.785411784, 0.01);
    check("US units", false);
    EXPECT_TRUE(Screenshot("cost-calculations-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(Value("cost/cc.cost.resin1"), perLitre, 1e-9);

    // Saved from another page (a field that keeps the focus commits once more when the window
    // takes the focus to save).
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    EXPECT_NEAR(Value("cost/op.cost.regen1"), 240.0, 1e-9);
    EXPECT_NEAR(Number(FieldAfter(CurrentPage(), "NaCl (100.00%)", 1)), 240.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// What the later pages were set up with stays when an entry on an earlier page only sets the
// status back: the CO2 after the decarbonator typed on the arrangement page, a price typed on the
// cost page. The settling time typed on the sequence page survives both, and a cost entry leaves
// the project's status where it was.
TEST_F(SdPages, EntriesOnTheArrangementAndCostPagesKeepWhatLaterPagesWereSetUpWith)
{
    NewProject("SD", "Decarbonator after the sequence");
    EnterFeed();
    VtPanel* arrangement = WalkTo("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10311), true); // dealkalization before the softening
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/ds.use.decarbonator")->GetBoolValue());
    ASSERT_NE(WalkTo("Regeneration sequence"), nullptr);
    VtTextCtrl* settling = SettlingTimeOnTheSequencePage();
    ASSERT_NE(settling, nullptr);
    const double typed = std::max(Value("stepcomp/t.set", 1, -1, -1, 1), Value("stepcomp/t.set", 2, -1, -1, 1)) + 7.0;
    pagetest::TypeAndEnter(settling, wxString::FromCDouble(typed));
    pagetest::Idle();
    // The step whose settling time the tab shows.
    const int step = Value("stepcomp/t.set", 1, -1, -1, 1) == typed ? 1 : 2;
    ASSERT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);
    for (const char* page : {"Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    const long high = Sd()->GetHighStatus();
    ASSERT_GE(high, 7);

    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    wxWindow* co2 = Field("CO2 after decarbonator");
    ASSERT_NE(co2, nullptr);
    ASSERT_TRUE(co2->IsEnabled());
    const double carbonDioxide = Value("arrangement/ds.co2after") + 0.25;
    pagetest::TypeAndEnter(co2, wxString::FromCDouble(carbonDioxide, 2));
    pagetest::Idle();
    ASSERT_NEAR(Value("arrangement/ds.co2after"), carbonDioxide, 1e-9);
    EXPECT_EQ(Sd()->GetStatus(), 2);
    EXPECT_EQ(Sd()->GetHighStatus(), high);
    for (const char* page : {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);

    for (const char* page : {"Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    const long reached = Sd()->GetStatus();
    ASSERT_GT(reached, 7);
    auto* costs = dynamic_cast<IRXCostsPanel*>(ChoosePage("Cost calculations"));
    ASSERT_NE(costs, nullptr);
    wxWindow* price = FieldAfter(costs, "Waste water", 1);
    ASSERT_NE(price, nullptr);
    pagetest::TypeAndEnter(price, wxString::FromCDouble(Number(price) + 0.5, 2));
    pagetest::Idle();
    EXPECT_EQ(Sd()->GetStatus(), reached);
    EXPECT_DOUBLE_EQ(Value("stepcomp/t.set", step, -1, -1, 1), typed);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
