/*
 * Writes the installed resin volumes, keyed by step, filter, compartment and resin number, into
 * the resin inputs of a line configuration. SetInstalledVolumes walks each step, has ResinNumber
 * work out the last part of the key and looks the volume up. A position without a usable volume
 * ends the run with an exception whose text PositionText words for the user.
 */
#include <vnveccalc/RunTimeRating.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace iex::vec
{

std::string PositionText(const ResinPosition& p)
{
    const auto& [s, f, c, k] = p;
    const char* side = s == 1 ? "cation line" : s == 2 ? "anion line" : s == 3 ? "polisher" : "step";
    return std::string(side) + ", filter " + std::to_string(f) + ", compartment " + std::to_string(c) +
           ", resin " + std::to_string(k);
}

int ResinNumber(int f, int c, std::size_t compartmentResins, std::size_t filterCompartments, bool liftBed,
                std::size_t k)
{
    // The strong partner of a pair is resin 2 even when it sits alone in its compartment, where k
    // is 0: in compartment 2 of a filter, or in filter 2 when that filter has one compartment.
    // Resins sharing a compartment otherwise count from 1 by their index.
    const bool second = (c == 2 && compartmentResins == 1 && !liftBed) || (filterCompartments == 1 && f == 2);
    return second ? 2 : static_cast<int>(k) + 1;
}

void SetInstalledVolumes(VEBaseConfig& config, const std::vector<int>& stepNumbers, const std::vector<bool>& liftBeds,
                         const ResinVolumes& installed)
{
    // Steps without a step number keep their volumes, and a step without a lift bed flag counts as
    // an ordinary bed.
    for (std::size_t i = 0; i < config.steps.size() && i < stepNumbers.size(); ++i)
    {
        if (!config.steps[i])
            continue;
        auto& filters = config.steps[i]->filters;
        const bool liftBed = i < liftBeds.size() && liftBeds[i];
        auto volumeAt = [&](const ResinPosition& p)
        {
            const auto it = installed.find(p);
            const double v = it == installed.end() ? 0.0 : it->second;
            // The negated comparison also rejects NaN, and the second test infinity; a missing
            // entry arrives here as 0.
            if (!(v > 0.0) || !std::isfinite(v))
                throw std::invalid_argument("Enter the installed resin volume of the " + PositionText(p) + ".");
            return v;
        };
        // The chambers of a lift bed share one bed, whose resin and volume the line keeps at its
        // second compartment (the one the resins page fills): each chamber carries the whole of it.
        std::vector<std::pair<ResinPosition, VEComponentInput*>> inputs;
        for (std::size_t fi = 0; fi < filters.size(); ++fi)
        {
            const int f = static_cast<int>(fi) + 1;
            auto& compartments = filters[fi].compartments;
            for (std::size_t ci = 0; ci < compartments.size(); ++ci)
            {
                const int c = static_cast<int>(ci) + 1;
                auto& components = compartments[ci].components;
                for (std::size_t pi = 0; pi < components.size(); ++pi)
                {
                    if (!components[pi])
                        continue;
                    const int kind = components[pi]->componentKind;
                    const bool chamber = liftBed && (kind == VEKindLiftBedSmall || kind == VEKindLiftBedBig);
                    inputs.emplace_back(
                        chamber ? ResinPosition{stepNumbers[i], f, 2, 1}
                                : ResinPosition{stepNumbers[i], f, c,
                                                ResinNumber(f, c, components.size(), compartments.size(), liftBed, pi)},
                        components[pi].get());
                }
            }
        }
        // Steps are filled one after the other, so when a volume is refused the inputs before it
        // already hold their new values.
        for (auto& [p, in] : inputs)
            in->installedVolume = volumeAt(p);
    }
}

} // namespace iex::vec
