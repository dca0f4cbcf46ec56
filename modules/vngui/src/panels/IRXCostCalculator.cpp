#include <vngui/IRXCostCalculator.h>

#include <cmath>

namespace iex {

namespace {

double First(const IRXCostCalculator::Figures& figures, const char* key)
{
    return figures.at(wxString(key)).first;
}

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

double IRXCostCalculator::calcCapProdWater(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    return net > 0.0 ? First(figures, "capTotal") / net : 0.0;
}

double IRXCostCalculator::calcOpProdWater(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    return net > 0.0 ? First(figures, "opTotal") / net : 0.0;
}

double IRXCostCalculator::calcTotalProdWater(const Figures& figures)
{
    const double net = First(figures, "systemNetCapacity");
    return net > 0.0 ? (First(figures, "capTotal") + First(figures, "opTotal")) / net : 0.0;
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
    if (difference == 0.0)
        return annual * years / (1.0 + interest);
    return (1.0 - std::pow(1.0 + escalation, years) / std::pow(1.0 + interest, years)) / difference * annual;
}

} // namespace iex
