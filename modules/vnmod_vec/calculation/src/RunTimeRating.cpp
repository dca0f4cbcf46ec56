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
    const bool second = (c == 2 && compartmentResins == 1 && !liftBed) || (filterCompartments == 1 && f == 2);
    return second ? 2 : static_cast<int>(k) + 1;
}

void SetInstalledVolumes(VEBaseConfig& config, const std::vector<int>& stepNumbers, const std::vector<bool>& liftBeds,
                         const ResinVolumes& installed)
{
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
            if (!(v > 0.0) || !std::isfinite(v))
                throw std::invalid_argument("Enter the installed resin volume of the " + PositionText(p) + ".");
            return v;
        };
        // The chambers of a lift bed share one bed: each carries the whole of it.
        double liftBedVolume = 0.0;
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
                    if (components[pi])
                        inputs.emplace_back(
                            ResinPosition{stepNumbers[i], f, c,
                                          ResinNumber(f, c, components.size(), compartments.size(), liftBed, pi)},
                            components[pi].get());
            }
        }
        for (auto& [p, in] : inputs)
        {
            in->installedVolume = volumeAt(p);
            liftBedVolume = std::max(liftBedVolume, in->installedVolume);
        }
        if (liftBed)
            for (auto& [p, in] : inputs)
                in->installedVolume = liftBedVolume;
    }
}

LoadRatio LargestLoadRatio(const ResinVolumes& needed, const ResinVolumes& installed)
{
    LoadRatio largest;
    bool any = false;
    for (const auto& [position, need] : needed)
    {
        if (!(need > 0.0))
            continue;
        const auto it = installed.find(position);
        const double have = it == installed.end() ? 0.0 : it->second;
        if (!(have > 0.0) || !std::isfinite(have))
            throw std::invalid_argument("Enter the installed resin volume of the " + PositionText(position) + ".");
        const double ratio = need / have;
        if (!any || ratio > largest.ratio)
        {
            largest = {ratio, position};
            any = true;
        }
    }
    return largest;
}

RunTimeRating RateRunTime(const std::function<LoadRatio(double)>& ratioAt, const RunTimeSearch& search)
{
    auto trial = [&](double t)
    {
        const LoadRatio r = ratioAt(t);
        if (!std::isfinite(r.ratio) || r.ratio < 0.0)
            throw std::invalid_argument("The resin load of the line cannot be calculated for this water.");
        return r;
    };
    RunTimeRating rating;
    double t0 = search.start > 0.0 ? search.start : 10.0;
    LoadRatio r0 = trial(t0);
    rating.passes = 1;
    if (!(r0.ratio > 0.0))
        throw std::invalid_argument("The water leaves the resins nothing to remove: the line has no run time to rate.");
    // First step: in proportion to the load.
    double t1 = t0 / r0.ratio;
    while (rating.passes < search.maxPasses)
    {
        if (!(t1 > 0.0) || t1 > search.maxRunTime)
            throw std::invalid_argument("The installed resin carries (almost) no load: the run time exceeds " +
                                        std::to_string(static_cast<long>(search.maxRunTime)) + " h.");
        const LoadRatio r1 = trial(t1);
        ++rating.passes;
        rating = {t1, r1.ratio, rating.passes, r1.limiting};
        if (std::fabs(r1.ratio - 1.0) <= search.tolerance)
            return rating;
        if (!(r1.ratio > 0.0))
            throw std::invalid_argument("The water leaves the resins nothing to remove: the line has no run time to rate.");
        // The need grows about as a power of the run time; take the power the last two trials show
        // and fall back to plain proportion where they show none.
        double exponent = 1.0;
        if (t1 != t0 && r1.ratio != r0.ratio)
        {
            const double e = std::log(r1.ratio / r0.ratio) / std::log(t1 / t0);
            if (std::isfinite(e) && e > 0.1 && e < 10.0)
                exponent = e;
        }
        const double next = t1 * std::pow(r1.ratio, -1.0 / exponent);
        t0 = t1;
        r0 = r1;
        t1 = next;
    }
    throw std::runtime_error("The run time of the line did not settle within " + std::to_string(search.maxPasses) +
                             " trials.");
}

} // namespace iex::vec

namespace iex::vec
{

namespace
{

std::shared_ptr<VEComponentInput> CloneInput(const std::shared_ptr<VEComponentInput>& in)
{
    if (!in)
        return nullptr;
    if (auto p = std::dynamic_pointer_cast<VEPolisherComponentInput>(in))
        return std::make_shared<VEPolisherComponentInput>(*p);
    return std::make_shared<VEComponentInput>(*in);
}

std::shared_ptr<CapacityCalculationParametersBase>
CloneCapacity(const std::shared_ptr<CapacityCalculationParametersBase>& c)
{
    if (!c)
        return nullptr;
    if (auto p = std::dynamic_pointer_cast<VECapacityCalculationParameter>(c))
        return std::make_shared<VECapacityCalculationParameter>(*p);
    if (auto p = std::dynamic_pointer_cast<CapacityCalculationParamtersPolisher>(c))
        return std::make_shared<CapacityCalculationParamtersPolisher>(*p);
    return std::make_shared<CapacityCalculationParametersBase>(*c);
}

} // namespace

std::unique_ptr<VEBaseConfig> CloneConfig(const VEBaseConfig& config)
{
    auto copy = std::make_unique<VEBaseConfig>(config);
    for (auto& step : copy->steps)
    {
        if (!step)
            continue;
        if (auto p = std::dynamic_pointer_cast<VEPolisherStepConfig>(step))
            step = std::make_shared<VEPolisherStepConfig>(*p);
        else
            step = std::make_shared<VEStepConfig>(*step);
        step->capacity = CloneCapacity(step->capacity);
        for (auto& filter : step->filters)
            for (auto& compartment : filter.compartments)
                for (auto& component : compartment.components)
                    component = CloneInput(component);
    }
    return copy;
}

std::unique_ptr<VEBaseConfig> MakeTrialConfig(const VEBaseConfig& config, double grossFlow, double runTime)
{
    auto trial = CloneConfig(config);
    trial->grossFlow = LinkedValue(grossFlow, 0);
    trial->runTime = LinkedValue(runTime, 1);
    trial->grossThroughput = LinkedValue(0.0, 1);
    trial->grossFlowGiven = true;
    return trial;
}

} // namespace iex::vec
