// The reverse-osmosis cost study as an engineer reads it after designing: totals and the water
// cost from the shown items, chemical costs and their headings, the capital distribution, each
// figure's precision and limits, and the study on one panel.
#include "ROResultPagesFixture.h"

namespace {

using namespace pagetest;
using rotest::RoResultPages;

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


} // namespace
