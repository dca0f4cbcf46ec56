#include <vnveccalc/RunTimeRating.h>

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

namespace
{

// Visits every resin result of a design with the position its details use.
template <typename Visit>
void ForEachResin(const VEDesignFinalResult& result, const std::vector<int>& stepNumbers,
                  const std::vector<bool>& liftBeds, Visit&& visit)
{
    for (std::size_t i = 0; i < result.steps.size() && i < stepNumbers.size(); ++i)
    {
        VEStepResult& r = *result.steps[i];
        const bool liftBed = i < liftBeds.size() && liftBeds[i];
        for (std::size_t fi = 0; fi < r.filterResults.size(); ++fi)
        {
            const int f = static_cast<int>(fi) + 1;
            auto& fu = r.filterResults[fi];
            for (std::size_t ci = 0; ci < fu.compartments.size(); ++ci)
            {
                const int c = static_cast<int>(ci) + 1;
                auto& cr = fu.compartments[ci];
                // The second resin of a line sits in compartment 2 or in filter 2 as component 2.
                const bool second = (c == 2 && cr.components.size() == 1 && !liftBed) ||
                                    (fu.compartments.size() == 1 && f == 2);
                for (std::size_t pi = 0; pi < cr.components.size(); ++pi)
                {
                    const int k = second ? 2 : static_cast<int>(pi) + 1;
                    visit(ResinPosition{stepNumbers[i], f, c, k}, cr.components[pi]);
                }
            }
        }
    }
}

} // namespace

ResinVolumes RequiredResinVolumes(const VEDesignFinalResult& result, const std::vector<int>& stepNumbers,
                                  const std::vector<bool>& liftBeds)
{
    ResinVolumes volumes;
    ForEachResin(result, stepNumbers, liftBeds,
                 [&](const ResinPosition& p, const VEComponentResult& r) { volumes[p] = r.volumeTotal; });
    return volumes;
}

void ApplyInstalledVolumes(VEDesignFinalResult& result, const std::vector<int>& stepNumbers,
                           const std::vector<bool>& liftBeds, const ResinVolumes& installed)
{
    const double flow = result.design.grossFlow.value;
    ForEachResin(result, stepNumbers, liftBeds,
                 [&](const ResinPosition& p, VEComponentResult& r)
                 {
                     const auto it = installed.find(p);
                     if (it == installed.end() || !(it->second > 0.0))
                         return;
                     const double v = it->second;
                     // Volumes and bed heights of one resin grow with its volume at the same
                     // cross-section: the installed resin stands higher than the need.
                     const double factor = r.volumeTotal > 0.0 ? v / r.volumeTotal : 1.0;
                     // The delivered volume with the cover layer holds the cover as sized.
                     const double cover = r.volumeDeliveredGiven - r.volumeDelivered;
                     for (double* x : {&r.volumeMin, &r.volumeMax, &r.volumeDelivered, &r.volumeRegenerated,
                                       &r.volumeExhausted, &r.heightMinUndivided, &r.heightMaxUndivided,
                                       &r.heightDelivered, &r.heightRegenerated, &r.heightExhausted, &r.heightMin,
                                       &r.heightMax})
                         *x *= factor;
                     r.volumeTotal = v;
                     r.volumeDeliveredGiven = r.volumeDelivered + cover;
                     r.ionCapacity = r.operatingCapacity * v;
                     if (flow > 0.0)
                         r.specificVolumeLoad = flow * 1000.0 / v;
                 });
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
    for (auto& step : trial->steps)
    {
        if (!step)
            continue;
        for (auto& filter : step->filters)
            for (auto& compartment : filter.compartments)
                for (auto& component : compartment.components)
                    if (component)
                    {
                        // A millilitre: fine enough to follow the run time, never zero.
                        component->volumeRoundingStep = 0.001;
                        component->overrunIterationEnabled = false;
                    }
    }
    return trial;
}

} // namespace iex::vec
