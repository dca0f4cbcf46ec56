// The mixed bed's cost page in a real project window: its resin and inert rows, the amounts'
// units and a resin volume beyond its field's range.
#include "MbPagesFixture.h"

// A cost entry recalculates the costs; the project stays at the level the plant overview gave it.
TEST_F(MbPages, ACostEntryKeepsTheStatusTheOverviewReached)
{
    ASSERT_NE(OpenSample("MB"), 0);
    ExpectACostEntryKeepsTheStatus(kPages, "Cost calculations");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The cost page prices each resin name once, in the order the bed's components hold them, with the
// volume of every component that holds it; a component without a resin is priced under its empty
// name. Opening the page lifts a lower status to the page's, and leaves the highest reached and a
// later status as they are.
TEST_F(MbPages, CostPageRegistersTheBedsResinsByName)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Project* p = ModuleProject();
    const wxString cation = p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    const wxString anion = p->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue();
    ASSERT_NE(cation, anion);
    struct Case
    {
        const char* what;
        wxString first, second; // the components' resin names
        std::vector<std::pair<wxString, double>> rows; // name and volume of each cost line
    };
    const Case cases[] = {
        {"different", cation, anion, {{cation, 1000.0}, {anion, 1500.0}}},
        {"the same", cation, cation, {{cation, 2500.0}, {wxString(), 0.0}}},
        {"one empty", wxString(), anion, {{wxString(), 1000.0}, {anion, 1500.0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        p->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->SetValue(c.first);
        p->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->SetValue(c.second);
        p->FindDetail("compcomp/vol", 1, 1, 1, 1)->SetValue(1000.0);
        p->FindDetail("compcomp/vol", 1, 1, 1, 2)->SetValue(1500.0);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        for (std::size_t n = 0; n < c.rows.size(); ++n)
        {
            const std::string suffix = std::to_string(n + 1);
            EXPECT_EQ(p->FindDetail("cost/cc.name.resin" + suffix)->GetStringValue(), c.rows[n].first) << n;
            EXPECT_DOUBLE_EQ(Value(("cost/cc.volume.resin" + suffix).c_str()), c.rows[n].second) << n;
        }
    }
    for (const auto& [before, after] : {std::pair<long, long>{2, 6}, {7, 7}})
    {
        SCOPED_TRACE(before);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        p->ResetStatus(7);
        p->SetStatus(before);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        EXPECT_EQ(p->GetStatus(), after);
        EXPECT_EQ(p->GetHighStatus(), 7);
    }
}

// The bed's inert layer is priced with the bed's capital: its row on the cost page shows the
// inert volume the bed holds, and a price typed there costs that volume.
TEST_F(MbPages, CostPageShowsAndPricesTheBedsInertLayer)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    const double inert = Value("compartment/vol.inert", 1, 1, 1);
    ASSERT_GT(inert, 0.0);
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    wxWindow* capital = pagetest::FindById(costs, IRXCostsPanel::ID_CAPITAL_PAGE);
    ASSERT_NE(capital, nullptr);
    wxWindow* name = pagetest::FindByLabel(capital, "QT61");
    ASSERT_NE(name, nullptr);
    // The row's fields after its name: the volume, then the price.
    std::vector<VtTextCtrl*> row;
    bool after = false;
    for (wxWindow* w : name->GetParent()->GetChildren())
    {
        after = after || w == name;
        if (auto* field = dynamic_cast<VtTextCtrl*>(w); after && field && row.size() < 2)
            row.push_back(field);
    }
    ASSERT_EQ(row.size(), 2u);
    EXPECT_NEAR(Number(row[0]), inert, 0.051);
    EXPECT_NEAR(Value("cost/cc.volume.QT61"), inert, 1e-9);
    const double rate = Value("cost/currency.rate") > 0.0 ? Value("cost/currency.rate") : 1.0;
    const double price = Value("cost/cc.cost.QT61"), total = Value("cost/cost.system.total");
    pagetest::TypeAndEnter(row[1], wxString::FromCDouble((price + 2.0) * rate));
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/cc.cost.QT61"), price + 2.0, 1e-9);
    EXPECT_NEAR(Value("cost/cost.system.total") - total, 2.0 * inert, 1e-6 * total);
    Screenshot("cost-calculations-inert-layer");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The regenerant amounts on the cost page follow a switch of the unit system with the page open:
// their unit beside them is the one their figures are shown in.
TEST_F(MbPages, CostPageRegenerantAmountUnitFollowsTheUnitSystem)
{
    ASSERT_NE(OpenSample("MB"), 0);
    for (const wxString& page : kPages)
        ASSERT_NE(ChoosePage(page), nullptr) << page.utf8_string();
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    const std::pair<const char*, const char*> cases[] = {{"us", "[ton]"}, {"iso", "[t]"}, {"us", "[ton]"}};
    for (const auto& [system, unit] : cases)
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        pagetest::Idle();
        // The same page, shown anew in the other units.
        EXPECT_EQ(CurrentPage(), costs);
        wxWindow* operating = pagetest::FindById(CurrentPage(), 6111);
        ASSERT_NE(operating, nullptr);
        int shown = 0, other = 0;
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            if (auto* t = dynamic_cast<wxStaticText*>(w))
            {
                shown += t->GetLabel() == unit ? 1 : 0;
                other += t->GetLabel() == (std::string(unit) == "[t]" ? "[ton]" : "[t]") ? 1 : 0;
            }
        });
        EXPECT_GE(shown, 1);
        EXPECT_EQ(other, 0);
    }
    // The regenerants' box and its rows follow a switch of the language made with the page open,
    // as the rest of the page does.
    SwitchLanguage("de");
    pagetest::Idle();
    wxWindow* operating = pagetest::FindById(CurrentPage(), 6111);
    ASSERT_NE(operating, nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, wxString::FromUTF8("Regeneriermittel")), nullptr);
    EXPECT_NE(pagetest::FindByLabel(operating, "Kosten"), nullptr);
    for (const char* english : {"Regenerants", "Cost"})
        EXPECT_EQ(pagetest::FindByLabel(operating, english), nullptr) << english;
    if (auto* book = dynamic_cast<wxNotebook*>(operating->GetParent()))
    {
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("cost-calculations-operating-cost-de");
    }
    SwitchLanguage("en");
    EXPECT_NE(pagetest::FindByLabel(operating, "Regenerants"), nullptr);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A bed far beyond what a vessel holds: the cost page shows each resin's volume as the design
// sized and prices it, above the field's range and coloured so, never cut to the range's end.
TEST_F(MbPages, CostPageShowsAResinVolumeBeyondItsRangeAsItIs)
{
    NewProject("MB", "Mixed bed beyond its vessels");
    EnterFeed();
    ASSERT_NE(WalkTo("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "500");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/lz"), "20000");
    pagetest::Idle();
    ASSERT_NE(WalkTo("Cost calculations"), nullptr);
    const double anion = Value("compcomp/vol", 1, 1, 1, 2);
    ASSERT_GT(anion, 999999.0);
    const wxColour above(255, 160, 144);
    bool shown = false;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
    {
        if (field->IsEditable())
            continue;
        const double number = Number(field);
        EXPECT_NE(number, 999999.0) << field->GetName();
        if (std::abs(number - anion) < 0.1)
        {
            shown = true;
            EXPECT_EQ(field->GetBackgroundColour(), above);
        }
    }
    EXPECT_TRUE(shown) << anion;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}
