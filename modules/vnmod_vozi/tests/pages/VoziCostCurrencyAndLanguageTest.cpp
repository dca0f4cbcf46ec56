// The closed-circuit cost page in another currency, unit system and language: the texts retexted,
// the units followed, the project rate and the rates read anew.

#include "VoziCostPageFixture.h"

using namespace vozi_cost;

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

// The currency the page starts from: the project's where the list holds it (at the project's
// rate), else the user's, and for a user without a listed currency of his own the first of the list,
// each at its list rate; the project is switched to it.
TEST_F(VoziCostPage, AProjectWithoutAListedCurrencyTakesTheUsersOrElseTheFirstListed)
{
    VtPanel* cost = SampleCostPage();
    ASSERT_NE(cost, nullptr);
    auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
    ASSERT_NE(choice, nullptr);
    ASSERT_GT(choice->GetCount(), 1u);
    const wxString first = choice->GetString(0).BeforeFirst(' ');
    ASSERT_NE(first, "EUR");
    const auto listRate = [](const wxString& code) {
        const double rate = ProjectDatabase::GetConversionRate(code.utf8_string());
        return rate > 0.0 ? rate : 1.0;
    };
    std::string kept;
    ProjectDatabase::GetUserParameter("/Settings/Currency", kept, "");
    const struct {
        const char* user;
        const char* project;
        wxString shown;
        bool projectRate;
    } cases[] = {
        {"", "", first, false},       {"", "XQX", first, false}, {"CHF", "", "CHF", false},
        {"CHF", "XQX", "CHF", false}, {"", "USD", "USD", true},  {"CHF", "USD", "USD", true},
        {"XQY", "", first, false}, // a user's currency the list does not hold counts as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("user '") + c.user + "', project '" + c.project + "'");
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string(c.user)));
        Vozi()->Detail("cost/currency").SetValue(wxString(c.project));
        Vozi()->Detail("cost/currency.rate").SetValue(2.5);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        cost = ChoosePage("Cost calculations");
        ASSERT_NE(cost, nullptr);
        pagetest::Idle();
        choice = dynamic_cast<wxChoice*>(pagetest::FindById(cost, 10601));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->GetStringSelection().BeforeFirst(' '), c.shown);
        EXPECT_EQ(Vozi()->Detail("cost/currency").GetStringValue(), c.shown);
        EXPECT_DOUBLE_EQ(Vozi()->GetDouble("cost/currency.rate"), c.projectRate ? 2.5 : listRate(c.shown));
    }
    ProjectDatabase::SetUserParameter("/Settings/Currency", kept);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
