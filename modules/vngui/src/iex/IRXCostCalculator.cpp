/*
 * Turns a map of named figures, each a pair of numbers, into the totals of a cost estimate, with
 * no state of its own. Later totals read earlier ones from the same map: "opTotal" and "capTotal"
 * must be in it before the water costs are asked for, and "annualOperatingCost" before the present
 * value. A key that is absent makes at() throw std::out_of_range.
 */
#include <vngui/iex/IRXCostCalculator.h>

#include <cmath>

#include <vncore/WaterCost.h>

namespace iex {

namespace {

double First(const IRXCostCalculator::Figures& figures, const char* key)
{
    return figures.at(wxString(key)).first;
}

// Sums first times second: {2, 10} and {3, 5} give 35. Keys containing ".total" are passed over,
// so sums kept in the map are not counted again.
double SumOfPricedItems(const IRXCostCalculator::Figures& figures)
{
    double sum = 0.0;
    for (const auto& [key, item] : figures)
        if (!key.Contains(".total"))
            sum += item.second * item.first;
    return sum;
}

} // namespace

double IRXCostCalculator::calcSystemTotal(const Figures& figures)
{
    return SumOfPricedItems(figures);
}

double IRXCostCalculator::calcOpCost(const Figures& figures)
{
    return SumOfPricedItems(figures) + First(figures, "servWater");
}

// The capital is paid back as an annuity over the plant life ("interestRate" a fraction, as for
// the present value) and spread over the same yearly volume the annual operating cost counts.
double IRXCostCalculator::calcCapProdWater(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    const double yearly = First(figures, "systemCapacity") * 365.0;
    // The negated form also catches NaN, which would pass a plain "<= 0" test.
    if (!(net > 0.0) || !(yearly > 0.0))
        return 0.0;
    return First(figures, "capTotal") *
           watercost::AnnuityFactor(First(figures, "interestRate") * 100.0, First(figures, "plantLife")) / yearly;
}

double IRXCostCalculator::calcOpProdWater(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    return net > 0.0 ? First(figures, "opTotal") / net : 0.0;
}

double IRXCostCalculator::calcTotalProdWater(const Figures& figures)
{
    return calcCapProdWater(figures) + calcOpProdWater(figures);
}

double IRXCostCalculator::calcAnnualOpCost(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    return net > 0.0 ? First(figures, "opTotal") / net * (First(figures, "systemCapacity") * 365.0) : 0.0;
}

double IRXCostCalculator::calcNpv(const Figures& figures)
{
    const double annual = First(figures, "annualOperatingCost");
    const double interest = First(figures, "interestRate");
    const double escalation = First(figures, "operEscalation");
    const double years = First(figures, "plantLife");
    const double difference = interest - escalation;
    // With equal rates the formula below would be 0/0; this is its limit: 1000 a year over 10
    // years at 0.05 gives about 9523.81.
    if (difference == 0.0)
        return annual * years / (1.0 + interest);
    return (1.0 - std::pow(1.0 + escalation, years) / std::pow(1.0 + interest, years)) / difference * annual;
}

} // namespace iex
