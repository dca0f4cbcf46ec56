#pragma once
// Quantities of one regeneration-sequence step, derived from the quantity the user entered last,
// with the backwash velocity solved from the bed expansion the free-board allows.

#include <vncore/Temperature.h>
#include <vnproject/groups/RegSeqStep.h>

#include <vector>

class BedExpansionI;

namespace ca
{

struct ExpansionTerm
{
    const BedExpansionI* expansion = nullptr; // not owned
    double weight = 0.0;
};

struct ExpansionBalance
{
    double target = 0.0;
    double divisor = 0.0;
    Temperature temperature{0.0, Temperature::Celsius};
    double referenceTemperature = 0.0;
    std::vector<ExpansionTerm> terms;
};

struct RegSeqStepInput
{
    double resinVolume = 0.0; // l
    double filterArea = 0.0;  // m2
    double fixedVolume = 0.0; // m3, 0 = none
    double defaultTime = 0.0; // h, 0 = never solve the velocity
    ExpansionBalance balance;
};

// target minus the weighted sum of the expansions at velocity x.
double StepBalanceResidual(const ExpansionBalance& balance, double x);

// The most steps the velocity solve takes; a balance that does not settle within them leaves the
// step without a velocity (and reports it through the return value of SolveVelocity).
inline constexpr int kMaxVelocitySolveSteps = 200;

// Recomputes the step's quantities from its last-input code; false when a due velocity solve
// did not converge.
bool CalculateRegSeqStep(RegSeqStep& step, const RegSeqStepInput& input);
bool CalculateFromVelocity(RegSeqStep& step, const RegSeqStepInput& input);
// False when a solve was due but did not converge; the velocity is then 0.
bool SolveVelocity(RegSeqStep& step, const RegSeqStepInput& input);

} // namespace ca
