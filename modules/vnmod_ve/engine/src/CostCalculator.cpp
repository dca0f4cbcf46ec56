/*
 * Turns the quantities of a dimensioned plant into capital, operating cost, cost per net cubic
 * metre and net present value. The constructor copies prices and terms into m_result; Calculate
 * then merges regenerants and resins by name, sums the totals and hands them to
 * watercost::CostPerNetCubicMetre, whose annual figure feeds the present value. Calculate adds to
 * the totals in m_result instead of setting them, so it is meant to run once per object.
 */
#include <vneengine/CostCalculator.h>

#include <algorithm>
#include <cmath>
#include <map>

#include <vncore/WaterCost.h>
#include <vneengine/IEXHelpers.h>

VECostCalculator::VECostCalculator(const VECostInput& input) : m_input(input)
{
    m_result.capital = input.capital;
    m_result.regenerantPrices = input.regenerantPrices;
    m_result.serviceWaterPrice = input.serviceWaterPrice;
    m_result.wasteWaterPrice = input.wasteWaterPrice;
    m_result.plantLife = input.plantLife;
    m_result.interestRate = input.interestRate;
    m_result.escalation = input.escalation;
    m_result.text = input.text;
    m_result.flag = input.flag;
    m_result.factor = 1.0;
    // The base cost is only the starting value of this sum; Calculate adds the priced regenerants
    // on top of it.
    m_result.regenerantCostTotal = input.baseRegenerantCost;
}

void VECostCalculator::Calculate(const VECostQuantities& q)
{
    m_quantities = q;
    const VECostCapital& in = m_input.capital;

    // Regenerants merged by name, listed in byte-wise name order.
    std::map<std::string, std::pair<double, double>> regenerants; // name -> (amount, price)
    // Amount, name and price belong together by index, so the shortest of the three lists sets how
    // many regenerants are counted.
    const std::size_t nr =
        std::min({q.regenerantAmounts.size(), q.regenerantNames.size(), m_input.regenerantPrices.size()});
    for (std::size_t i = 0; i < nr; ++i)
    {
        auto it = regenerants.find(q.regenerantNames[i]);
        // A repeated name adds its amount but keeps the price of its first entry: 100 at 0.2 and
        // 50 at 0.3 under one name become 150 at 0.2.
        if (it != regenerants.end())
            it->second.first += q.regenerantAmounts[i];
        else
            regenerants.emplace(q.regenerantNames[i],
                                std::make_pair(q.regenerantAmounts[i], m_input.regenerantPrices[i]));
    }
    m_result.regenerantNames.clear();
    m_result.regenerantAmounts.clear();
    m_result.regenerantPrices.clear();
    for (const auto& [name, ap] : regenerants)
    {
        m_result.regenerantNames.push_back(name);
        m_result.regenerantAmounts.push_back(ap.first);
        m_result.regenerantPrices.push_back(ap.second);
    }

    const std::size_t npos = std::min(in.resinPrices.size(), q.resinVolumes.size());
    for (std::size_t i = 0; i < npos; ++i)
        m_result.capitalTotal += q.resinVolumes[i] * in.resinPrices[i];
    m_result.capitalTotal += q.inertQuantity1 * in.inertPrice1 + q.inertQuantity2 * in.inertPrice2 + in.electrics +
                             in.measurementControl + in.chemicalsLogistics + in.nozzles + in.piping + in.pumps +
                             in.valves + in.filterVessels;

    // Resins merged by name in order of first occurrence, or each kept at its own place.
    std::vector<std::string> names;
    std::vector<double> volumes, prices;
    const std::size_t nm = std::min({q.resinNames.size(), q.resinVolumes.size(), in.resinPrices.size()});
    for (std::size_t i = 0; i < nm; ++i)
    {
        // With grouping off the search is skipped and the iterator set to the end, so each resin
        // gets its own entry even when names repeat.
        auto it = m_groupsResinsByName ? std::find(names.begin(), names.end(), q.resinNames[i]) : names.end();
        if (it != names.end())
            volumes[static_cast<std::size_t>(it - names.begin())] += q.resinVolumes[i];
        else
        {
            names.push_back(q.resinNames[i]);
            volumes.push_back(q.resinVolumes[i]);
            prices.push_back(in.resinPrices[i]);
        }
    }
    m_result.capital.resinNames = names;
    m_result.capital.resinVolumes = volumes;
    m_result.capital.resinPrices = prices;
    m_result.capital.resinCapitalTotal = 0.0;
    for (std::size_t i = 0; i < names.size(); ++i)
        m_result.capital.resinCapitalTotal += volumes[i] * prices[i];
    m_result.capital.inertQuantity1 = q.inertQuantity1;
    m_result.capital.inertQuantity2 = q.inertQuantity2;

    const std::size_t nc = std::min(m_result.regenerantAmounts.size(), m_result.regenerantNames.size());
    for (std::size_t i = 0; i < nc; ++i)
        if (i < m_result.regenerantPrices.size())
            m_result.regenerantCostTotal += m_result.regenerantPrices[i] * m_result.regenerantAmounts[i];

    m_result.waterCostTotal = q.serviceWater * m_input.serviceWaterPrice + q.wasteWater * m_input.wasteWaterPrice;
    m_result.operatingTotal += m_result.regenerantCostTotal + m_result.waterCostTotal;

    // Per m3 of the water the plant delivers (the net throughput); the capital as the annuity of
    // the plant life over a year's net water, the annual operating cost over that same volume.
    watercost::CycleFigures figures;
    figures.capitalTotal = m_result.capitalTotal;
    figures.operatingTotal = m_result.operatingTotal;
    figures.grossPerCycle = q.grossThroughput;
    figures.netPerCycle = q.netThroughput;
    figures.grossFlow = q.grossFlow;
    figures.interestPercent = m_input.interestRate;
    figures.plantLifeYears = m_input.plantLife;
    const watercost::PerUnit perUnit = watercost::CostPerNetCubicMetre(figures);
    m_result.capitalPerUnit = perUnit.capital;
    m_result.operatingPerUnit = perUnit.operating;
    m_result.totalPerUnit = perUnit.total;
    const double A = perUnit.annualOperatingCost;
    m_result.annualOperatingCost = A;

    // Rates arrive in percent. With A = 1000, i = 0.05, e = 0.02 and L = 10 the general branch
    // gives (1 - 0.748) * 1000 / 0.03, about 8390.
    const double i = m_input.interestRate / 100.0, e = m_input.escalation / 100.0, L = m_input.plantLife;
    double npv = 0.0;
    // The general formula divides by i - e, so nearly equal rates take its limit instead: 1000 a
    // year for 10 years at 5 percent for both gives 10000 / 1.05, about 9524.
    if (std::abs(i - e) < 1e-10)
        npv = (1.0 + i) != 0.0 ? A * L / (1.0 + i) : 0.0;
    else
        npv = (1.0 - std::pow(1.0 + e, L) / std::pow(1.0 + i, L)) * A / (i - e);
    // An infinite or undefined value, as extreme rates can produce, is reported as zero.
    m_result.netPresentValue = std::isfinite(npv) ? npv : 0.0;
    m_result.dailyGrossVolume = q.grossFlow * 24.0;
}
