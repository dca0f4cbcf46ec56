#pragma once
// Summary numbers of an ion-exchange cost calculation from named cost figures.

#include <wx/string.h>

#include <map>
#include <utility>

namespace iex {

// Stateless; each operation reads the figures it needs by name (a missing one throws
// std::out_of_range). Priced items are (quantity, unit price) pairs; keys containing ".total"
// are subtotals and stay out of the sums.
class IRXCostCalculator {
public:
    using Figures = std::map<wxString, std::pair<double, double>>;

    IRXCostCalculator() = default;
    IRXCostCalculator(const IRXCostCalculator&) = default;
    IRXCostCalculator& operator=(const IRXCostCalculator&) = default;
    virtual ~IRXCostCalculator() = default;

    virtual double calcSystemTotal(const Figures& figures);
    virtual double calcCapProdWater(const Figures& figures);
    virtual double calcOpProdWater(const Figures& figures);
    virtual double calcTotalProdWater(const Figures& figures);
    virtual double calcOpCost(const Figures& figures);
    virtual double calcAnnualOpCost(const Figures& figures);
    virtual double calcNpv(const Figures& figures);
};

} // namespace iex
