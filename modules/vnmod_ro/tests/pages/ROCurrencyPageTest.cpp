// The currencies of the reverse-osmosis cost study: the list with the rates stored when the page
// is built, its cells, and rates chosen, set, copied and updated.
#include "ROResultPagesFixture.h"

namespace {

using namespace pagetest;
using rotest::RoResultPages;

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


} // namespace
