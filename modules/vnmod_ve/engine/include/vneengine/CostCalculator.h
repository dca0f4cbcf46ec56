#pragma once
// Prices a demineralization design: capital of resins, inert material and equipment, operating
// cost of regenerants and water, costs per m3 of delivered (net) water and the net present value.

#include <string>
#include <vector>

struct VECostCapital
{
    double piping = 0.0, pumps = 0.0, valves = 0.0, measurementControl = 0.0, electrics = 0.0,
           filterVessels = 0.0, nozzles = 0.0, chemicalsLogistics = 0.0;
    std::vector<double> resinPrices;
    double inertPrice1 = 0.0, inertPrice2 = 0.0;
    std::vector<double> resinVolumes;
    double inertQuantity1 = 0.0, inertQuantity2 = 0.0;
    std::vector<std::string> resinNames;
    double resinCapitalTotal = 0.0;
};

struct VECostInput
{
    double plantLife = 0.0;    // years
    double interestRate = 0.0; // %
    double escalation = 0.0;   // % per year
    std::string text;
    bool flag = false;
    VECostCapital capital;
    std::vector<double> regenerantPrices;
    std::vector<double> furtherValues;
    std::vector<std::string> furtherTexts;
    double baseRegenerantCost = 0.0;
    double serviceWaterPrice = 0.0;
    double wasteWaterPrice = 0.0;
    double furtherValue = 0.0;
    double factor = 1.0;
};

struct VECostQuantities
{
    std::vector<double> unused;
    std::vector<double> regenerantAmounts;
    std::vector<std::string> regenerantNames;
    double unused2 = 0.0;
    double serviceWater = 0.0;
    double wasteWater = 0.0;
    double unused3 = 0.0;
    double grossThroughput = 0.0; // m3 treated per cycle
    double netThroughput = 0.0;   // m3 delivered per cycle
    double grossFlow = 0.0;       // m3/h
    std::vector<double> resinVolumes;
    double inertQuantity1 = 0.0, inertQuantity2 = 0.0;
    std::vector<std::string> resinNames;
};

struct VECostResult
{
    double capitalTotal = 0.0;
    double operatingTotal = 0.0;
    double annualOperatingCost = 0.0;
    double netPresentValue = 0.0;
    double dailyGrossVolume = 0.0;
    double plantLife = 0.0, interestRate = 0.0, escalation = 0.0;
    std::string text;
    bool flag = false;
    double factor = 1.0;
    double capitalPerUnit = 0.0, operatingPerUnit = 0.0, totalPerUnit = 0.0;
    std::vector<double> regenerantPrices;
    std::vector<double> regenerantAmounts;
    std::vector<std::string> regenerantNames;
    double regenerantCostTotal = 0.0;
    double serviceWaterPrice = 0.0, wasteWaterPrice = 0.0;
    double waterCostTotal = 0.0;
    VECostCapital capital;
};

class IIEXCostCalculator
{
public:
    virtual ~IIEXCostCalculator() = default;
    virtual void Calculate(const VECostQuantities& quantities) = 0;
    virtual VECostResult GetResult() const = 0;
};

class VECostCalculator : public IIEXCostCalculator
{
public:
    explicit VECostCalculator(const VECostInput& input);
    // Adds to the totals held: one calculator serves one calculation.
    void Calculate(const VECostQuantities& quantities) override;
    VECostResult GetResult() const override { return m_result; }
    // Whether resins of one name are priced together, as one group at the price of the first of
    // them (the default), or each resin at the price of its own place in the price list.
    void SetGroupsResinsByName(bool groups) { m_groupsResinsByName = groups; }

private:
    VECostInput m_input;
    bool m_groupsResinsByName = true;
    VECostQuantities m_quantities;
    VECostResult m_result;
};
