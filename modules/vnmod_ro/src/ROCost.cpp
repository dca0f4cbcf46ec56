/*
 * Works out the capital and operating costs of the plant and the resulting cost per m3 of product.
 * CalculateCost first has UpdateWasteFlow refresh the discarded flow, then prices water and
 * chemicals, scales a reference system to the plant's capacity, and spreads yearly costs over the
 * yearly production. The present value and the capital share come last, as they need both totals.
 * Flows must have been calculated before, because they are read here and not derived.
 */
#include <vnmod_ro/ROProject.h>

#include <vnproject/Settings.h>

#include <cmath>
#include <string>
#include <vector>

// The concentrate the plant discards: that of pass 1, and of pass 2 unless it goes back.
double ROProject::UpdateWasteFlow()
{
    double waste = GetDouble("pass/flow.conc.final", 1);
    if (GetLong("arrangement/pass.count") >= 2 && !GetBool("pass/recirculation.conc", 2))
        waste += GetDouble("pass/flow.conc.final", 2);
    // The flow is per hour, so 2.5 gives 60 per day.
    Detail("project/flow.waste.total").SetValue(waste);
    Detail("project/flow.waste.perday").SetValue(24.0 * waste);
    return waste;
}

void ROProject::CalculateCost()
{
    const auto value = [&](const std::string& name) { return GetDouble(wxString(name)); };
    const auto write = [&](const std::string& name, double v) { Detail(wxString(name)).SetValue(v); };
    const long passes = GetLong("arrangement/pass.count");

    // Waste and supply water.
    const double waste = UpdateWasteFlow();
    const double wasteCost = value("cost/cost.waste.oper") * waste;
    const double supplyCost =
        (GetDouble("pass/flow.feed.raw", 1) + GetDouble("pass/blending.perm.flow", 1)) * value("cost/cost.supply.oper");
    // Water and chemical costs are divided by this flow to become costs per m3 of product. With a
    // supply cost of 3, a waste cost of 1.5 and a product flow of 7.5, water costs 0.6 per m3.
    const double product = GetDouble("pass/flow.total", 1);
    write("cost/cost.waste.total", wasteCost);
    write("cost/cost.supply.total", supplyCost);
    const double waterCost =
        GuardedDivide(supplyCost + wasteCost, product, "Costs: the plant produces no water, water costs are 0.");
    write("cost/op.water.cost", waterCost);

    // Chemicals dosed before the membranes, weighted with the feed flow of their pass.
    const double f1 = GuardedDivide(DesignInput("pass/flow.feed", 1), product,
                                    "Costs: the plant produces no water, chemical costs are 0.");
    // With a single pass this factor is 0, so the pass 2 dosing costs nothing and the chemicals
    // weighted with f1 + f2 count the first pass alone.
    const double f2 = passes > 1 ? GuardedDivide(DesignInput("pass/flow.feed", 2), product,
                                                 "Costs: the plant produces no water, chemical costs are 0.")
                                 : 0.0;
    double pretreat = 0.0;
    const std::pair<const char*, double> pre[] = {
        {"pass1", f1}, {"pass2", f2}, {"inhibitor", f1 + f2}, {"biocide", f1 + f2}, {"extra", f1 + f2}};
    for (const auto& [key, factor] : pre) {
        const std::string k(key);
        // Doses refer to the feed, and the factor turns them into an amount per m3 of product. A
        // dose of 3 at a price of 2000 with feed 10 and product 7.5 costs 3 * 2000 * 1e-6 * 1.333
        // = 0.008.
        const double cost = value("cost/pre.dosing." + k) * value("cost/pre.price." + k) * 1e-6 * factor;
        write("cost/pre.cost." + k, cost);
        pretreat += cost;
    }
    write("cost/op.pretreat.cost", pretreat);

    double posttreat = 0.0;
    for (const char* key : {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"}) {
        const std::string k(key);
        // No flow factor here: these doses count directly per m3 of product.
        const double cost = value("cost/post.price." + k) * value("cost/post.dosing." + k) * 1e-6;
        write("cost/post.cost." + k, cost);
        posttreat += cost;
    }
    write("cost/op.posttreat.cost", posttreat);

    const auto share = [&](const char* key) { return value(std::string("cost/dist.") + key) / 100.0; };

    // Reference system scaled to this plant.
    const double capacity = value("cost/system.capacity");
    double refCapacity = value("cost/ref.capacity");
    // Written as a negated comparison so that NaN takes the fallback as well as 0 and negative
    // values.
    if (!(refCapacity > 0.0))
        refCapacity = capacity;
    const double daily = 24.0 * DesignInput("pass/flow.perm", 1);
    const double exponent =
        SettingDouble(GetText("cost/ref.type") == "SEAWATER" ? "ref.system.cost.power.sw" : "ref.system.cost.power.bw");
    double system = 0.0;
    if (refCapacity > 0.0) {
        // The reference cost is per unit of capacity. With cost 1000, reference capacity 100, a
        // daily flow of 400 and an exponent of 0.5, the system costs 1000 * 100 * 2 = 200000, not
        // the 400000 of linear scaling.
        system = value("cost/ref.cost") * refCapacity * std::pow(daily / refCapacity, exponent);
        // A negative daily flow under a fractional exponent gives NaN, which would spread into
        // every total below.
        if (!std::isfinite(system))
            system = 0.0;
    } else {
        AddCalculationNote("Costs: the plant has no capacity, the reference system cost is 0.");
    }

    const double vessels4 = static_cast<double>(GetLong("cost/cc.vessel4.count"));
    const double vessels8 = static_cast<double>(GetLong("cost/cc.vessel8.count"));
    const double elements4 = static_cast<double>(GetLong("cost/cc.element4.count"));
    const double elements8 = static_cast<double>(GetLong("cost/cc.element8.count"));
    // The operating costs below take cartridges and membranes from this list by position, 0 and 2,
    // so the order must stay. Membranes are priced by element count, while the rotrains item adds
    // the vessels to its share of the system.
    std::vector<std::pair<std::string, double>> capital = {
        {"cartridges", system * share("cartridges")},
        {"rotrains", system * share("rotrains") + vessels4 * value("cost/cc.vessel4.cost") +
                         vessels8 * value("cost/cc.vessel8.cost")},
        {"membranes", elements4 * value("cost/cc.element4.cost") + elements8 * value("cost/cc.element8.cost")},
        {"pumps", system * share("pumps")},
        {"piping", system * share("piping")},
        {"posttreat", system * share("posttreat")},
        {"cleaning", system * share("cleaning")},
        {"electric", system * share("electric")},
        {"controls", system * share("controls")},
        {"contingency", system * share("contingency")}};
    share("vessels");
    share("membranes");
    double capitalTotal = 0.0;
    for (const auto& item : capital)
        capitalTotal += item.second;
    for (const auto& [key, cost] : capital) {
        write("cost/cc." + key + ".cost", cost);
        write("cost/cc." + key + ".fraction", capitalTotal > 0.0 ? 100.0 * cost / capitalTotal : 0.0);
    }

    // Operating cost per m3 of product.
    // The catalogue may hold the two factors in percent; a factor is then a fraction of it.
    const auto factor = [](const char* name) {
        const double v = SettingDouble(name);
        // A factor of 3 with the unit % becomes 0.03; one stored as 0.03 with another unit is used
        // as it is.
        return Settings::GetSetting("RO", name, "-", "-", "-").GetUnit() == "%" ? v / 100.0 : v;
    };
    const double maintenance = factor("maintenance.cost.factor");
    const double contingency = factor("contingency.cost.factor");
    double load = value("cost/op.plant.load.factor") / 100.0;
    if (!(load > 0.0))
        load = SettingDouble("plant.load.factor.init") / 100.0;
    // Production follows from the entered capacity, not from the calculated flow: capacity 1000 at
    // a load of 90 % gives 900 per day and 328500 per year.
    const double perDay = load * capacity;
    const double perYear = 365.0 * perDay;
    const std::string noProduction = "Costs: the plant produces no water, costs per m3 are 0.";
    // Each item is a cost per m3 of product. Yearly amounts are divided by perYear, and the
    // membranes by the production over their whole life.
    std::vector<std::pair<std::string, double>> operating = {
        {"power", (value("cost/op.power.consumpt.pumps") + value("cost/op.power.consumpt.aux")) *
                      value("cost/op.power.rate")},
        {"cartridges", GuardedDivide(0.000326 * capital[0].second, perDay, noProduction)},
        {"membranes",
         GuardedDivide(capital[2].second, value("cost/op.membrane.life.time") * perDay * 365.0,
                       "Costs: the membrane life or the production is 0, membrane replacement costs are 0.")},
        {"pretreat", pretreat},
        {"posttreat", posttreat},
        {"cleanings", GuardedDivide((vessels4 + vessels8) * static_cast<double>(GetLong("cost/op.cleaning.count")) *
                                        value("cost/op.cleaning.cost"),
                                    perYear, noProduction)},
        {"maintenance", GuardedDivide(maintenance * capitalTotal, perYear, noProduction)},
        {"labor", GuardedDivide(static_cast<double>(GetLong("cost/op.operator.count")) * value("cost/op.operator.cost"),
                                perYear, noProduction)},
        {"water", waterCost},
        // The disposal of the waste water is priced in the water item above; the separate item is
        // written here rather than read, so that an amount left in a stored project cannot count
        // twice or enter the total without being shown.
        {"wastewater", 0.0}};
    double subtotal = 0.0;
    for (const auto& item : operating)
        subtotal += item.second;
    // Added after the summing loop so that the contingency is not charged on itself. A subtotal of
    // 0.50 with a factor of 0.1 gives 0.05 and a total of 0.55.
    operating.emplace_back("contingency", contingency * subtotal);
    const double operatingTotal = subtotal + contingency * subtotal;
    for (const auto& [key, cost] : operating) {
        write("cost/op." + key + ".cost", cost);
        write("cost/op." + key + ".fraction", operatingTotal > 0.0 ? 100.0 * cost / operatingTotal : 0.0);
    }

    // Present value of the operating cost over the plant life.
    const double life = value("cost/cost.plant.life");
    const double interest = value("cost/cost.interest.rate") / 100.0;
    const double escalation = value("cost/cost.oper.escalation") / 100.0;
    const double annual = perYear * operatingTotal;
    double npv = 0.0;
    // Sums yearly payments that grow with the escalation and are discounted from the end of the
    // first year. An annual cost of 100 over 2 years at 5 % interest without escalation gives
    // 95.24 + 90.70 = 185.94. Equal rates would divide by zero, so they take the limit of the
    // formula in the other branch.
    if (interest != escalation)
        npv = annual * (1.0 - std::pow((1.0 + escalation) / (1.0 + interest), life)) / (interest - escalation);
    else
        npv = annual * life / (1.0 + interest);
    if (!std::isfinite(npv)) {
        AddCalculationNote("Costs: the present value cannot be formed from the interest and escalation rates; it is 0.");
        npv = 0.0;
    }
    write("cost/cost.system.total", capitalTotal);
    write("cost/cost.oper.annual", annual);
    write("cost/cost.npv", npv);

    double recoveryFactor = 0.0;
    if (interest > 0.0) {
        // The yearly payment that repays one unit of capital over the plant life. At 10 % over 2
        // years growth is 0.21 and the factor 0.1 * (1 + 1 / 0.21) = 0.576.
        const double growth = std::pow(1.0 + interest, life) - 1.0;
        recoveryFactor = growth != 0.0 ? interest * (1.0 + 1.0 / growth) : 0.0;
        if (growth == 0.0)
            AddCalculationNote("Costs: the plant life is 0, the capital share of the water cost is 0.");
    }
    // The yearly repayment spread over the yearly production, so that it can be added to the
    // operating cost per m3.
    const double capitalShare = GuardedDivide(capitalTotal * recoveryFactor, perYear, noProduction);
    write("cost/cost.product.capital", capitalShare);
    write("cost/cost.product.oper", operatingTotal);
    write("cost/cost.product.total", operatingTotal + capitalShare);
}
