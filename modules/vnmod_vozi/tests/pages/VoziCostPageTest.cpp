// The closed-circuit cost page driven through its controls: the defaults a new project gets on
// its first opening (per water type, in the project's currency), the stored sample shown as it
// is, the blocks' restore buttons, the item shares, the water savings with their empty values
// when no recovery is given, and the page in another currency, unit system and language.
// The cell layout, the fields and their limits, and the currency and language of the page stand
// in tests of their own beside this one.

#include "VoziCostPageFixture.h"

using namespace vozi_cost;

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
