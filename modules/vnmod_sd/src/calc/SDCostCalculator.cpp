/*
 * Prices a water treatment plant from fixed cost inputs and the quantities of one design. The
 * constructor seeds the result with the inputs, so prices and rates can be read before any
 * calculation. Calculate then merges regenerants, sums capital and operating cost, has watercost
 * turn both into figures per net cubic metre, and discounts the annual operating cost to a present
 * value. It builds a fresh result and replaces the stored one at the end, so repeated calls do not
 * accumulate.
 */
#include <vnmod_sd/SDCostCalculator.h>

#include <cmath>
#include <algorithm>
#include <string>
#include <vector>

#include <vncore/WaterCost.h>

SDCostCalculator::SDCostCalculator(const SDCostInput& input) : m_input(input)
{
    m_result.plantLife = input.plantLife;
    m_result.interestRate = input.interestRate;
    m_result.escalation = input.escalation;
    m_result.text = input.text;
    m_result.flag = input.flag;
    m_result.capital = input.capital;
    // One price per input item here; after Calculate the list holds one price per distinct name
    // instead.
    m_result.regenerantPrices = input.regenerantPrices;
    m_result.serviceWaterPrice = input.serviceWaterPrice;
    m_result.wasteWaterPrice = input.wasteWaterPrice;
    m_result.factor = 1.0;
}

void SDCostCalculator::Calculate(const VECostQuantities& q)
{
    m_quantities = q;
    VECostResult r;
    r.plantLife = m_input.plantLife;
    r.interestRate = m_input.interestRate;
    r.escalation = m_input.escalation;
    r.text = m_input.text;
    r.flag = m_input.flag;
    r.factor = 1.0;
    r.serviceWaterPrice = m_input.serviceWaterPrice;
    r.wasteWaterPrice = m_input.wasteWaterPrice;
    r.capital = m_input.capital;

    // Regenerants of equal name are bought together: amounts summed, the item's price kept.
    std::vector<std::string> names;
    std::vector<double> amounts, prices;
    // The three lists are matched by index, so entries beyond the shortest are left out of the
    // cost.
    const std::size_t n = std::min({q.regenerantAmounts.size(), q.regenerantNames.size(),
                                    m_input.regenerantPrices.size()});
    for (std::size_t i = 0; i < n; ++i)
    {
        auto it = std::find(names.begin(), names.end(), q.regenerantNames[i]);
        // The first occurrence sets the price. Names A, B, A with amounts 10, 5, 7 and prices 2,
        // 3, 4 become A 17 at 2 and B 5 at 3, costing 49.
        if (it != names.end())
            amounts[static_cast<std::size_t>(it - names.begin())] += q.regenerantAmounts[i];
        else
        {
            names.push_back(q.regenerantNames[i]);
            amounts.push_back(q.regenerantAmounts[i]);
            prices.push_back(m_input.regenerantPrices[i]);
        }
    }
    r.regenerantNames = names;
    r.regenerantAmounts = amounts;
    r.regenerantPrices = prices;

    const VECostCapital& in = m_input.capital;
    double resin = 0.0;
    for (std::size_t i = 0; i < std::min(in.resinPrices.size(), q.resinVolumes.size()); ++i)
        resin += in.resinPrices[i] * q.resinVolumes[i];
    r.capital.resinVolumes = q.resinVolumes;
    r.capital.resinNames = q.resinNames;
    r.capital.resinCapitalTotal = resin;
    r.capital.inertQuantity1 = q.inertQuantity1;
    r.capital.inertQuantity2 = q.inertQuantity2;
    r.capitalTotal = resin + in.inertPrice1 * q.inertQuantity1 + in.inertPrice2 * q.inertQuantity2 + in.piping +
                     in.pumps + in.valves + in.measurementControl + in.electrics + in.filterVessels + in.nozzles +
                     in.chemicalsLogistics;
    for (std::size_t i = 0; i < names.size(); ++i)
        r.regenerantCostTotal += prices[i] * amounts[i];
    r.waterCostTotal = m_input.serviceWaterPrice * q.serviceWater + m_input.wasteWaterPrice * q.wasteWater;
    // The base regenerant cost enters only this sum, so regenerantCostTotal plus waterCostTotal
    // can be less than operatingTotal.
    r.operatingTotal = r.regenerantCostTotal + m_input.baseRegenerantCost + r.waterCostTotal;

    // Per m3 of the water the plant delivers: the capital as the annuity of the plant life over a
    // year's net water, the operating cost of a cycle over that cycle's net water.
    const double i = m_input.interestRate / 100.0, e = m_input.escalation / 100.0, L = m_input.plantLife;
    r.dailyGrossVolume = q.grossFlow * 24.0;
    watercost::CycleFigures figures;
    figures.capitalTotal = r.capitalTotal;
    figures.operatingTotal = r.operatingTotal;
    figures.grossPerCycle = q.grossThroughput;
    figures.netPerCycle = q.netThroughput;
    figures.grossFlow = q.grossFlow;
    figures.interestPercent = m_input.interestRate;
    figures.plantLifeYears = L;
    const watercost::PerUnit perUnit = watercost::CostPerNetCubicMetre(figures);
    r.operatingPerUnit = perUnit.operating;
    r.capitalPerUnit = perUnit.capital;
    r.totalPerUnit = perUnit.total;
    r.annualOperatingCost = perUnit.annualOperatingCost;
    double npv;
    // With equal rates the general formula would be 0/0. Escalation then cancels discounting, each
    // year is worth cost / (1 + i), and L years give the limit: 1030 a year at 3 % over 10 years
    // is 10000.
    if (std::abs(i - e) < 1e-10)
        npv = r.annualOperatingCost * L / (1.0 + i);
    else
        npv = r.annualOperatingCost * (1.0 - std::pow(1.0 + e, L) / std::pow(1.0 + i, L)) / (i - e);
    // An infinite or NaN value, as an interest rate of -100 % can produce, is stored as 0.
    r.netPresentValue = std::isfinite(npv) ? npv : 0.0;
    m_result = r;
}
