// The polisher's costs: hand-worked figures, the cost lines the details price the resins and
// regenerants by, and the acid as it is delivered.
#include "PolisherTestSupport.h"

namespace
{

// The plant's costs from a cost block, against figures worked out by hand: the capital spread
// over the plant life's net water without interest, each step's operating cost per hour of its
// cycle, the present value of a growing yearly cost, and the regenerants of both steps combined.
TEST(CpDesign, CostsFollowTheirHandWorkedFigures)
{
    using Named = std::vector<std::pair<std::string, double>>;
    struct Case
    {
        const char* what;
        iex::cp::CPCostData in;
        iex::cp::CPCostResult expect;
    };
    auto step = [](double t, Named regenerants, double service, double waste) {
        iex::cp::CPStepOperation s;
        s.runTime = t;
        s.regenerants = std::move(regenerants);
        s.serviceWaterVolume = service;
        s.wasteWaterVolume = waste;
        return s;
    };
    std::vector<Case> cases;
    {
        // Interest and escalation equal: n A / (1 + i). Caustic has no price: it costs nothing
        // but is still listed. Per hour (100 x 0.2 ... + 2 x 10 + 3 x 20) / 100 h = 1.8.
        Case c{"equal rates, one step", {}, {}};
        c.in.netFlow = 100.0;
        c.in.grossFlow = 110.0;
        c.in.plantLife = 10.0;
        c.in.interestRate = c.in.operEscalation = 0.05;
        c.in.serviceWaterPrice = 2.0;
        c.in.wasteWaterPrice = 3.0;
        c.in.resinCapital = {{{1000.0, 5.0}, {1500.0, 8.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}};
        c.in.stepOperation = {step(100.0, {{"HCl", 500.0}, {"NaOH", 400.0}}, 10.0, 20.0)};
        c.expect.systemTotal = 17000.0;
        c.expect.operWaterCost = 0.018;
        c.expect.operAnnual = 15768.0;
        c.expect.npv = 150171.42857142855;
        // 17000 repaid at 5 % over 10 years (annuity factor 0.1295046) over 876000 m3 a year.
        c.expect.capitalWaterCost = 0.0025132166374574917;
        c.expect.systemWaterCost = 0.018 + 0.0025132166374574917;
        c.expect.serviceWaterAmount = 876.0;
        c.expect.wasteWaterAmount = 1752.0;
        c.expect.netDailyVolume = 2400.0;
        c.expect.systemCapacity = 2640.0;
        c.expect.netFlow = 100.0;
        c.expect.regenerantAmounts = {{"HCl", 43800.0}, {"NaOH", 35040.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 43800.0}, {"NaOH", 35040.0}}};
        cases.push_back(c);
    }
    {
        // Two steps: the second's regenerants in its order, the first's same regenerant added,
        // then those only the first uses. Bed 380 / 100 h, second step 78 / 50 h, 3 per hour
        // of further items: 8.36 per hour.
        Case c{"two steps", {}, {}};
        c.in.netFlow = 100.0;
        c.in.grossFlow = 100.0;
        c.in.plantLife = 20.0;
        c.in.interestRate = 0.06;
        c.in.operEscalation = 0.02;
        c.in.serviceWaterPrice = 2.0;
        c.in.wasteWaterPrice = 3.0;
        c.in.extraCapitalItems = {{2.0, 1.5}};
        c.in.resinCapital = {{{1000.0, 5.0}}, {{300.0, 4.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}, {"NaOH", 0.5}, {"H2SO4", 0.1}};
        c.in.stepOperation = {step(100.0, {{"HCl", 500.0}, {"NaOH", 400.0}}, 10.0, 20.0),
                              step(50.0, {{"H2SO4", 100.0}, {"HCl", 200.0}}, 5.0, 6.0)};
        c.expect.systemTotal = 6200.0;
        c.expect.operWaterCost = 0.0836;
        c.expect.operAnnual = 73233.6;
        c.expect.npv = 982565.2844402264;
        // 6200 repaid at 6 % over 20 years (annuity factor 0.0871846) over 876000 m3 a year.
        c.expect.capitalWaterCost = 0.0006170596498361628;
        c.expect.systemWaterCost = 0.0836 + 0.0006170596498361628;
        c.expect.serviceWaterAmount = 1752.0;
        c.expect.wasteWaterAmount = 2803.2;
        c.expect.netDailyVolume = 2400.0;
        c.expect.systemCapacity = 2400.0;
        c.expect.netFlow = 100.0;
        c.expect.regenerantAmounts = {{"H2SO4", 17520.0}, {"HCl", 78840.0}, {"NaOH", 35040.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 43800.0}, {"NaOH", 35040.0}},
                                          {{"H2SO4", 17520.0}, {"HCl", 35040.0}}};
        cases.push_back(c);
    }
    {
        // A step without run time adds nothing; without net flow no cost per m3.
        Case c{"no run time, no net flow", {}, {}};
        c.in.grossFlow = 50.0;
        c.in.plantLife = 10.0;
        c.in.interestRate = 0.05;
        c.in.operEscalation = 0.03;
        c.in.serviceWaterPrice = 2.0;
        c.in.resinCapital = {{{10.0, 10.0}}};
        c.in.regenerantPrices = {{"HCl", 0.2}};
        c.in.stepOperation = {step(0.0, {{"HCl", 500.0}}, 10.0, 7.0), step(100.0, {{"HCl", 100.0}}, 10.0, 0.0)};
        c.expect.systemTotal = 100.0;
        c.expect.operAnnual = 3504.0;
        c.expect.npv = 30651.576921887317;
        c.expect.serviceWaterAmount = 876.0;
        c.expect.systemCapacity = 1200.0;
        c.expect.regenerantAmounts = {{"HCl", 8760.0}};
        c.expect.stepRegenerantAmounts = {{{"HCl", 0.0}}, {{"HCl", 8760.0}}};
        cases.push_back(c);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        iex::cp::CPDesign design(std::make_unique<iex::cp::CPConfig>(), MakeMBMessageManager(), nullptr);
        design.GetCostData() = c.in;
        design.CalculateCosts();
        const iex::cp::CPCostResult& r = design.GetCostData().result;
        const iex::cp::CPCostResult& e = c.expect;
        const std::pair<const char*, std::pair<double, double>> values[] = {
            {"capital water cost", {r.capitalWaterCost, e.capitalWaterCost}},
            {"operating per year", {r.operAnnual, e.operAnnual}},
            {"present value", {r.npv, e.npv}},
            {"capital total", {r.systemTotal, e.systemTotal}},
            {"operating water cost", {r.operWaterCost, e.operWaterCost}},
            {"water cost", {r.systemWaterCost, e.systemWaterCost}},
            {"service water", {r.serviceWaterAmount, e.serviceWaterAmount}},
            {"waste water", {r.wasteWaterAmount, e.wasteWaterAmount}},
            {"net per day", {r.netDailyVolume, e.netDailyVolume}},
            {"capacity per day", {r.systemCapacity, e.systemCapacity}},
            {"net flow", {r.netFlow, e.netFlow}}};
        for (const auto& [name, v] : values)
            EXPECT_NEAR(v.first, v.second, 1e-9 * (1.0 + std::abs(v.second))) << name;
        auto expectNamed = [](const Named& got, const Named& want) {
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i)
            {
                EXPECT_EQ(got[i].first, want[i].first) << i;
                EXPECT_NEAR(got[i].second, want[i].second, 1e-9 * (1.0 + want[i].second)) << i;
            }
        };
        expectNamed(r.regenerantAmounts, e.regenerantAmounts);
        ASSERT_EQ(r.stepRegenerantAmounts.size(), e.stepRegenerantAmounts.size());
        for (std::size_t k = 0; k < e.stepRegenerantAmounts.size(); ++k)
            expectNamed(r.stepRegenerantAmounts[k], e.stepRegenerantAmounts[k]);
        // Calculated again from the same block: the same figures, nothing added twice.
        design.CalculateCosts();
        EXPECT_NEAR(design.GetCostData().result.operAnnual, e.operAnnual, 1e-9 * (1.0 + e.operAnnual));
        EXPECT_EQ(design.GetCostData().result.regenerantAmounts.size(), e.regenerantAmounts.size());
    }
}

// The plant's costs come from what the details hold when the design is built, those of the
// calculation before: the bed's two resins at the first two resin prices, the primary filter's
// resin at its own line's; each step's regenerants as delivered, priced per tonne of their line
// on the cost page; the yearly amounts written per line in tonnes.
TEST(CpProject, PlantIsPricedFromTheDetailsOfTheCalculationBefore)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    const std::pair<const char*, double> prices[] = {
        {"cost/cc.cost.resin1", 5.0},     {"cost/cc.cost.resin2", 8.0},     {"cost/cc.cost.resin3", 6.0},
        {"cost/op.cost.regen1", 200.0},   {"cost/op.cost.regen2", 400.0},   {"cost/op.cost.servwater", 1.5},
        {"cost/op.cost.wastewater", 2.5}, {"cost/cost.interest.rate", 5.0}, {"cost/cost.oper.escalation", 2.0},
        {"cost/cost.plant.life", 10.0}};
    for (const auto& [key, price] : prices)
        p->Detail(key).SetValue(price);
    p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
    p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
    p->PrimaryDetail("step/lz")->SetValue(84.0); // two primary regenerations per bed cycle

    // The plant's net flow: the bed's, less the water the primary filter takes for itself over
    // its own cycle.
    auto plantNet = [&](bool primary) {
        return D(*p, "step/qnetto", 1) - (primary ? p->PrimaryDouble("step/vol.serv") / p->PrimaryDouble("step/lz") : 0.0);
    };
    // A new project's first calculation finds no results yet: nothing is priced, but the plant's
    // net flow is the design's.
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_EQ(D(*p, "cost/cost.system.total"), 0.0);
    EXPECT_EQ(D(*p, "cost/cost.oper.annual"), 0.0);
    EXPECT_GT(D(*p, "project/qnetto"), 0.0);
    ASSERT_GT(p->PrimaryDouble("step/vol.serv"), 0.0);
    EXPECT_NEAR(D(*p, "project/qnetto"), plantNet(true), 1e-9 * D(*p, "project/qnetto"));
    EXPECT_LT(D(*p, "project/qnetto"), D(*p, "step/qnetto", 1));
    ASSERT_NO_THROW(p->CalculateDesign());

    // The bed's own water of a run: treated, and net of its own.
    EXPECT_NEAR(D(*p, "step/wbrutto", 1), 200.0 * 168.0, 1e-9);
    EXPECT_NEAR(D(*p, "step/wnetto", 1), D(*p, "step/wbrutto", 1) - D(*p, "step/vol.serv", 1), 1e-9);
    // As delivered: hydrochloric acid of 30 %, caustic of 50 %.
    EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1), D(*p, "stepcomp/rb.neutral", 1, -1, -1, 1) / 0.30, 1e-9);
    EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2), D(*p, "stepcomp/rb.neutral", 1, -1, -1, 2) / 0.50, 1e-9);
    const double primaryVolume = p->PrimaryDouble("compcomp/vol");
    ASSERT_GT(primaryVolume, 0.0);
    ASSERT_EQ(p->PrimaryResinCostSlot(), 3);
    auto expectPlantCost = [&](bool primary) {
        const double bedTime = D(*p, "step/lz", 1), primaryTime = p->PrimaryDouble("step/lz");
        const double hcl = D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1), naoh = D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2);
        const double primaryAcid = primary ? p->PrimaryDouble("stepcomp/rb.delivered") : 0.0;
        double capital = D(*p, "compcomp/vol", 1, 1, 1, 1) * 5.0 + D(*p, "compcomp/vol", 1, 1, 1, 2) * 8.0;
        double perHour = (hcl * 0.2 + naoh * 0.4 + 1.5 * D(*p, "step/vol.serv", 1) + 2.5 * D(*p, "step/vol.waste", 1)) /
                         bedTime;
        if (primary)
        {
            capital += primaryVolume * 6.0;
            perHour += (primaryAcid * 0.2 + 1.5 * p->PrimaryDouble("step/vol.serv") +
                        2.5 * p->PrimaryDouble("step/vol.waste")) /
                       primaryTime;
        }
        const double net = plantNet(primary);
        EXPECT_NEAR(D(*p, "project/qnetto"), net, 1e-9 * net);
        EXPECT_NEAR(D(*p, "cost/cost.system.total"), capital, 1e-9 * capital);
        EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), perHour * 8760.0, 1e-9 * perHour * 8760.0);
        EXPECT_NEAR(D(*p, "cost/op.watercost"), perHour / net, 1e-9 * perHour / net);
        // The capital repaid as an annuity at 5 % over 10 years, over a year's net water.
        EXPECT_NEAR(D(*p, "cost/cc.watercost"), capital * watercost::AnnuityFactor(5.0, 10.0) / (net * 8760.0),
                    1e-12 * capital);
        const double factor = (1.0 - std::pow(1.02 / 1.05, 10.0)) / 0.03;
        EXPECT_NEAR(D(*p, "cost/cost.npv"), factor * perHour * 8760.0, 1e-6 * perHour * 8760.0);
        // The acid of both steps on its one line, the caustic on its own (t per year).
        const double acidPerYear = (hcl / bedTime + (primary ? primaryAcid / primaryTime : 0.0)) * 8760.0;
        EXPECT_NEAR(D(*p, "cost/op.amount.regen1"), acidPerYear / 1000.0, 1e-9 * acidPerYear);
        EXPECT_NEAR(D(*p, "cost/op.amount.regen2"), naoh / bedTime * 8760.0 / 1000.0, 1e-9 * naoh);
        EXPECT_NEAR(D(*p, "project/wnetto"), net * 24.0, 1e-9 * net);
        EXPECT_NEAR(D(*p, "cost/system.capacity"), 200.0 * 24.0, 1e-9);
    };
    {
        SCOPED_TRACE("with the primary filter");
        expectPlantCost(true);
    }

    // A larger plant: its volumes are priced by the calculation after the one that sized them.
    const double before = D(*p, "cost/cost.system.total");
    p->Detail("project/qbrutto").SetValue(400.0);
    p->Detail("project/qbrutto").SetChanged(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_DOUBLE_EQ(D(*p, "cost/cost.system.total"), before);
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_GT(D(*p, "cost/cost.system.total"), before);
    p->Detail("project/qbrutto").SetValue(200.0);
    p->Detail("project/qbrutto").SetChanged(true);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());

    p->Detail("arrangement/use.primary.cation").SetValue(false);
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    {
        SCOPED_TRACE("without the primary filter");
        expectPlantCost(false);
    }
}

// The filter ahead regenerates with the bed's acid as it is supplied: a strength typed for the
// bed's acid is the primary filter's as well, in its delivered acid and in the one cost line of
// that acid, whatever the catalogue's strength.
TEST(CpProject, BedAcidStrengthIsThePrimaryFiltersToo)
{
    for (const double supplied : {30.0, 33.0, 15.0})
    {
        SCOPED_TRACE(supplied);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 200.0, 168.0);
        p->Detail("cost/op.cost.regen1").SetValue(200.0);
        p->Detail("cost/op.cost.regen2").SetValue(400.0);
        p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
        p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
        ASSERT_TRUE(p->UsesPrimaryCation());
        ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
        ASSERT_EQ(p->PrimaryAcid(), "HCl");
        p->PrimaryDetail("step/lz")->SetValue(0.0); // runs as long as the bed
        p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(supplied);
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_NO_THROW(p->CalculateDesign());
        EXPECT_DOUBLE_EQ(p->PrimaryAcidSupplyConcentration(), supplied);
        const double neutral = p->PrimaryDouble("stepcomp/rb.neutral");
        ASSERT_GT(neutral, 0.0);
        EXPECT_NEAR(p->PrimaryDouble("stepcomp/rb.delivered"), neutral / (supplied / 100.0), 1e-9 * neutral);
        EXPECT_NEAR(D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1),
                    D(*p, "stepcomp/rb.neutral", 1, -1, -1, 1) / (supplied / 100.0), 1e-9);
        // Both steps' acid on the bed's acid line, each at the strength typed.
        const double t = D(*p, "step/lz", 1);
        const double acidPerYear =
            (D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) + p->PrimaryDouble("stepcomp/rb.delivered")) / t * 8760.0;
        EXPECT_NEAR(D(*p, "cost/op.amount.regen1"), acidPerYear / 1000.0, 1e-9 * acidPerYear);
        EXPECT_DOUBLE_EQ(D(*p, "cost/op.amount.regen3"), 0.0);
    }
}

// An acid the bed does not use is priced on its own line of the cost page; until the page has
// given it a line the plant's cost says the acid is missing. A primary filter without a run time
// of its own runs, and is priced, on the bed's.
TEST(CpProject, PrimaryAcidIsPricedByItsOwnCostLine)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    for (const auto& [key, price] :
         {std::pair<const char*, double>{"cost/op.cost.regen1", 200.0}, {"cost/op.cost.regen2", 400.0},
          {"cost/op.cost.regen3", 90.0}})
        p->Detail(key).SetValue(price);
    p->Detail("cost/op.name.regen1").SetValue(wxString("HCl (30.00%)"));
    p->Detail("cost/op.name.regen2").SetValue(wxString("NaOH (50.00%)"));
    // The chemicals alone: water free of charge.
    p->Detail("cost/op.cost.servwater").SetValue(0.0);
    p->Detail("cost/op.cost.wastewater").SetValue(0.0);
    p->PrimaryDetail("step/lz")->SetValue(0.0);
    auto missing = [&] {
        for (const std::string& m : p->GetPolisherMessages())
            if (m.find("no line on the cost page") != std::string::npos)
                return true;
        return false;
    };
    auto bedOnly = [&] {
        const double t = D(*p, "step/lz", 1);
        return (0.2 * D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) + 0.4 * D(*p, "stepcomp/rb.delivered", 1, -1, -1, 2)) /
               t * 8760.0;
    };
    auto primaryAcidPerYear = [&] { return p->PrimaryDouble("stepcomp/rb.delivered") / D(*p, "step/lz", 1) * 8760.0; };
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_EQ(p->GetText("stepcomp/rm", 1, -1, -1, 1), "HCl");
    EXPECT_FALSE(missing());
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly() + 0.2 * primaryAcidPerYear(), 1e-9 * bedOnly());

    p->SetPrimaryAcid("H2SO4");
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_TRUE(missing());
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly(), 1e-9 * bedOnly());
    // The page's lines: the bed's acid and caustic, then the primary filter's acid, which takes
    // its own yearly amount; the bed's acid line keeps the bed's alone.
    p->Detail("cost/op.name.regen3").SetValue(wxString("H2SO4 (96.00%)"));
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_FALSE(missing());
    const double sulphuric = primaryAcidPerYear();
    ASSERT_GT(sulphuric, 0.0);
    EXPECT_NEAR(D(*p, "cost/cost.oper.annual"), bedOnly() + 0.09 * sulphuric, 1e-9 * bedOnly());
    EXPECT_NEAR(D(*p, "cost/op.amount.regen3"), sulphuric / 1000.0, 1e-9 * sulphuric);
    EXPECT_NEAR(D(*p, "cost/op.amount.regen1"),
                D(*p, "stepcomp/rb.delivered", 1, -1, -1, 1) / D(*p, "step/lz", 1) * 8760.0 / 1000.0, 1e-9);
    EXPECT_DOUBLE_EQ(p->PrimaryAcidSupplyConcentration(), 96.0);
}

} // namespace

// The polisher's costs come with each design calculation: its cost calculation changes nothing,
// not even after a price was changed (the next design calculation prices it).
TEST(CpProject, CostCalculationLeavesEveryDetailUnchanged)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 300.0, 168.0);
    p->Detail("cost/cc.cost.resin1").SetValue(10.0);
    p->Detail("cost/cc.cost.resin2").SetValue(12.0);
    // The costs are those of the resins the calculation before sized.
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_NO_THROW(p->CalculateDesign());
    ASSERT_GT(D(*p, "cost/cost.system.total"), 0.0);
    p->Detail("cost/cc.cost.resin1").SetValue(15.0);
    p->SetChanged(true);
    const std::vector<std::string> before = StoredValues(*p);
    p->CalculateCost();
    EXPECT_EQ(StoredValues(*p), before);
    EXPECT_TRUE(p->GetChanged());
    // The design calculation does price it.
    const double total = D(*p, "cost/cost.system.total");
    ASSERT_NO_THROW(p->CalculateDesign());
    EXPECT_NEAR(D(*p, "cost/cost.system.total") - total, 5.0 * D(*p, "compcomp/vol", 1, 1, 1, 1), 1e-6);
}

// The primary filter's acid as delivered is its step's strength: the acid delivered is the pure
// acid at that strength. A project stored with a strength of 0 (when the catalogue's was taken)
// opens with the catalogue's strength of its acid, so that it delivers acid again; one it holds
// stays. The bed's acid (hydrochloric) is one stock for both steps: its strength is the bed's.
TEST(CpProject, PrimaryAcidIsDeliveredAtItsStepsStrength)
{
    struct Case
    {
        const char* acid;
        double stored, opened;
    };
    const Case cases[] = {{"HCl", 0.0, 30.0}, {"HCl", 33.0, 33.0}, {"H2SO4", 0.0, 96.0}, {"H2SO4", -1.0, 96.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.acid) + " stored at " + std::to_string(c.stored));
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->SetPrimaryAcid(c.acid);
        p->PrimaryDetail("compcomp/nk.init")->SetValue(1.0); // a capacity for either acid
        EXPECT_DOUBLE_EQ(p->PrimaryDouble("stepcomp/konz.d"), p->Setting("konzd.init", c.acid));
        p->PrimaryDetail("stepcomp/konz.d")->SetValue(c.stored);
        if (c.stored > 0.0 && wxString(c.acid) == p->GetText("stepcomp/rm", 1, -1, -1, 1))
            p->Detail("stepcomp/konz.d", 1, -1, -1, 1).SetValue(c.stored);
        ASSERT_NO_THROW(p->CalculateDesign());
        auto q = Reopen(*p);
        EXPECT_DOUBLE_EQ(q->PrimaryDouble("stepcomp/konz.d"), c.opened);
        EXPECT_DOUBLE_EQ(q->PrimaryAcidSupplyConcentration(), c.opened);
        ASSERT_NO_THROW(q->CalculateDesign());
        const double pure = q->PrimaryDouble("stepcomp/rb.neutral");
        ASSERT_GT(pure, 0.0);
        EXPECT_NEAR(q->PrimaryDouble("stepcomp/rb.delivered"), pure / (c.opened / 100.0), 1e-9 * pure);
        EXPECT_GT(q->PrimaryDouble("stepcomp/vol.d1"), 0.0);
    }
}

// The yearly regenerants of the plant: the bed's in their order, then what only the primary
// filter uses; a regenerant both use is listed once.
TEST(CpProject, PlantRegenerantsListTheBedsThenThePrimaryFiltersOwn)
{
    struct Case
    {
        const char* primaryAcid;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{"H2SO4", {"HCl", "NaOH", "H2SO4"}}, Case{"HCl", {"HCl", "NaOH"}}})
    {
        SCOPED_TRACE(c.primaryAcid);
        auto p = NewProject();
        EnterCondensate(*p, 60.0, 300.0, 168.0);
        p->SetPrimaryAcid(c.primaryAcid);
        // The costs are worked out on the details of the calculation before.
        ASSERT_NO_THROW(p->CalculateDesign());
        ASSERT_NO_THROW(p->CalculateDesign());
        auto* design = dynamic_cast<iex::cp::CPDesign*>(p->GetDesign());
        ASSERT_NE(design, nullptr);
        std::vector<std::string> names;
        for (const auto& [name, amount] : design->GetCostData().result.regenerantAmounts)
        {
            names.push_back(name);
            EXPECT_GT(amount, 0.0) << name;
        }
        EXPECT_EQ(names, c.names);
    }
}

// The cost page lists the plant's distinct resins in name order, and the design prices each
// resin by the line that lists it: a primary resin whose name comes first takes line 1 and moves
// the bed's resins down; one of the bed's names shares that resin's line; without the primary
// filter its resin has no line.
TEST(CpProject, ResinsArePricedByTheirCostLineInNameOrder)
{
    auto p = NewProject();
    EnterCondensate(*p, 60.0, 200.0, 168.0);
    ASSERT_NO_THROW(p->CalculateDesign());
    const wxString sac = p->GetText("compcomp/resin.name", 1, 1, 1, 1), sba = p->GetText("compcomp/resin.name", 1, 1, 1, 2);
    struct Case
    {
        const char* primary; // the primary filter's resin ("": the catalogue's)
        bool used;
        int primaryLine, sacLine, sbaLine;
    };
    const Case cases[] = {{"", true, 3, 1, 2},
                          {"A primary resin", true, 1, 2, 3},
                          {"=sac", true, 1, 1, 2},
                          {"A primary resin", false, 0, 1, 2}};
    const wxString catalogue = p->PrimaryText("compcomp/resin.name");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.primary) + (c.used ? "" : ", no primary filter"));
        const wxString primary = std::string(c.primary).empty() ? catalogue : std::string(c.primary) == "=sac" ? sac : wxString(c.primary);
        p->PrimaryDetail("compcomp/resin.name")->SetValue(primary);
        p->Detail("arrangement/use.primary.cation").SetValue(c.used);
        EXPECT_EQ(p->ResinCostLine(primary), c.primaryLine);
        EXPECT_EQ(p->PrimaryResinCostSlot(), c.primaryLine);
        EXPECT_EQ(p->ResinCostLine(sac), c.sacLine);
        EXPECT_EQ(p->ResinCostLine(sba), c.sbaLine);
    }
}
