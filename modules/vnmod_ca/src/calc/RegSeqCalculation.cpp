/*
 * Completes a regeneration step from the value entered last. CalculateRegSeqStep picks the branch
 * by lastInput and derives the remaining quantities from flow, volume and duration. The velocity
 * branch may first search for the velocity at which the weighted bed expansions meet the balance
 * target. False comes back only when that search does not converge.
 */
#include <vnmod_ca/RegSeqCalculation.h>

#include <vncommon/report/BedExpansionI.h>

#include <algorithm>
#include <cmath>

namespace ca
{

// Positive while the weighted expansions stay below the target, zero at the velocity sought. Terms
// without an expansion contribute nothing.
double StepBalanceResidual(const ExpansionBalance& balance, double x)
{
    double sum = 0.0;
    for (const ExpansionTerm& term : balance.terms)
        if (term.expansion)
            sum += term.weight * term.expansion->GetExpansion(x, balance.temperature);
    return balance.target - sum;
}

namespace
{

// V is resinVolume / 1000, so testing resinVolume keeps the division away from zero.
void BedVolumesFromVolume(RegSeqStep& s, double V, double resinVolume)
{
    s.bedVolumes = resinVolume > 0.0 ? s.volume / V : 0.0;
}

void SpecificFlowFromFlow(RegSeqStep& s, double V, double resinVolume)
{
    s.specificFlow = (resinVolume > 0.0 && s.flow > 0.0) ? s.flow / V : 0.0;
}

void VelocityFromFlow(RegSeqStep& s, double area)
{
    s.velocity = area > 0.0 ? s.flow / area : 0.0;
}

} // namespace

// Returns true with the step untouched when there is nothing to solve, for instance when a
// velocity is already set. Otherwise the default time is stored before the search and stays even
// if the search fails.
bool SolveVelocity(RegSeqStep& step, const RegSeqStepInput& input)
{
    const ExpansionBalance& b = input.balance;
    if (!(input.defaultTime > 0.0) || step.velocity > 0.0 || b.terms.empty() || !b.terms.front().expansion ||
        !b.terms.front().expansion->IsValid())
        return true;
    step.durationHours = input.defaultTime;

    // False position with the Anderson-Bjorck modification, bounded; a point at 0 would make the
    // relative step test divide by zero, so it stops the search as not converged.
    double xlo = 0.5, xhi = 100.0;
    double rlo = StepBalanceResidual(b, xlo), rhi = StepBalanceResidual(b, xhi);
    double x = 0.0;
    bool converged = false;
    for (int i = 0; i < kMaxVelocitySolveSteps; ++i)
    {
        const double s = (rhi - rlo) / (xhi - xlo);
        // A nearly flat secant would throw x far away, so the midpoint is taken instead: 50.25 for
        // the starting points 0.5 and 100.
        x = std::abs(s) > 1e-12 ? xlo - rlo / s : (xlo + xhi) / 2.0;
        const double r = StepBalanceResidual(b, x);
        if (!std::isfinite(x) || !std::isfinite(r))
            break;
        // On a sign change the previous point becomes the other end. Otherwise the old end stays
        // and its residual is scaled down, which pulls the next secant towards it: with rhi = -4
        // and r = -1, rlo keeps 75 percent. A zero rhi lands in the first branch, so the division
        // by rhi below cannot meet it.
        if (r * rhi <= 0.0)
        {
            xlo = xhi;
            rlo = rhi;
        }
        else
        {
            const double m = 1.0 - r / rhi;
            rlo *= m > 1e-5 ? m : 0.5;
        }
        xhi = x;
        rhi = r;
        if (x == 0.0)
            break;
        if (std::abs(x - xlo) / std::abs(x) <= 1e-5)
        {
            // The steps have shrunk; it is a root only if the balance is met there too (a resin
            // that never expands enough lets the search creep to a standstill far from any root).
            converged = std::abs(r) <= 1e-3 * std::max(1.0, std::abs(b.target));
            break;
        }
    }
    // A converged search with no positive divisor also leaves velocity 0 but still returns true.
    if (!converged || !(b.divisor > 0.0))
    {
        step.velocity = 0.0;
        return converged;
    }
    step.velocity = x / b.divisor;
    return true;
}

bool CalculateFromVelocity(RegSeqStep& s, const RegSeqStepInput& in)
{
    const bool solved = SolveVelocity(s, in);
    const double V = in.resinVolume / 1000.0;
    s.flow = in.filterArea * s.velocity;
    if (!(in.resinVolume > 0.0))
    {
        s.volume = 0.0;
        s.bedVolumes = 0.0;
        s.durationHours = 0.0;
    }
    else if (!(in.fixedVolume > 0.0))
    {
        s.volume = s.durationHours * s.flow;
        s.bedVolumes = s.volume / V;
        s.specificFlow = s.flow / V;
    }
    else
    {
        s.volume = in.fixedVolume;
        s.bedVolumes = in.fixedVolume / V;
        s.specificFlow = s.flow / V;
        if (s.flow > 0.0)
            s.durationHours = s.volume / s.flow;
    }
    s.durationMinutes = 60.0 * s.durationHours;
    return solved;
}

bool CalculateRegSeqStep(RegSeqStep& s, const RegSeqStepInput& in)
{
    const double V = in.resinVolume / 1000.0;
    switch (s.lastInput)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 10:
        return CalculateFromVelocity(s, in);
    case 4:
        if (s.flow > 0.0)
        {
            VelocityFromFlow(s, in.filterArea);
            s.durationHours = s.volume / s.flow;
            s.volume = s.flow * s.durationHours;
        }
        else
        {
            s.durationHours = 0.0;
            s.volume = 0.0;
        }
        BedVolumesFromVolume(s, V, in.resinVolume);
        SpecificFlowFromFlow(s, V, in.resinVolume);
        s.durationMinutes = 60.0 * s.durationHours;
        break;
    case 5:
        s.volume = s.durationHours * s.flow;
        s.durationMinutes = 60.0 * s.durationHours;
        BedVolumesFromVolume(s, V, in.resinVolume);
        SpecificFlowFromFlow(s, V, in.resinVolume);
        break;
    // Minutes were entered, so hours are derived from them before the volume: 90 minutes at flow 4
    // give 1.5 hours and volume 6.
    case 6:
        s.durationHours = s.durationMinutes / 60.0;
        s.volume = s.durationHours * s.flow;
        BedVolumesFromVolume(s, V, in.resinVolume);
        SpecificFlowFromFlow(s, V, in.resinVolume);
        break;
    case 7:
        if (s.flow > 0.0)
            s.durationHours = s.volume / s.flow;
        // Without a flow the duration already held determines it: volume 8 over 2 hours gives 4.
        s.flow = s.durationHours > 0.0 ? s.volume / s.durationHours : 0.0;
        if (s.flow > 0.0)
            VelocityFromFlow(s, in.filterArea);
        BedVolumesFromVolume(s, V, in.resinVolume);
        SpecificFlowFromFlow(s, V, in.resinVolume);
        s.durationMinutes = 60.0 * s.durationHours;
        break;
    // The duration is kept and the flow adapts to the new volume.
    case 8:
        s.volume = V * s.bedVolumes;
        s.flow = s.durationHours > 0.0 ? s.volume / s.durationHours : 0.0;
        SpecificFlowFromFlow(s, V, in.resinVolume);
        s.durationMinutes = 60.0 * s.durationHours;
        break;
    default:
        break;
    }
    return true;
}

} // namespace ca
