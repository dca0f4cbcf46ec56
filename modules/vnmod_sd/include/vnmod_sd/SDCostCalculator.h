#pragma once
// Cost calculator of the softening module: capital, regenerant and water costs of a design, per
// m3 of water, per year and as present value over the plant life.
#include <vneengine/CostCalculator.h>

using SDCostInput = VECostInput;

class SDCostCalculator : public IIEXCostCalculator
{
public:
    explicit SDCostCalculator(const SDCostInput& input);
    // quantities.grossThroughput: water per cycle the costs relate to (m3);
    // quantities.grossFlow x 24: water per day (m3/d) for the annual cost.
    void Calculate(const VECostQuantities& quantities) override;
    VECostResult GetResult() const override { return m_result; }

private:
    SDCostInput m_input;
    VECostQuantities m_quantities;
    VECostResult m_result;
};
