/*
 * Designs an ultrafiltration plant twice, once with the large and once with the small membrane
 * module, and returns the candidate that the filter area calls for. The inputs are checked first,
 * then both membranes are looked up and checked. Each candidate gets its own cleaning record,
 * because the dilutions are made with the membrane's backwash flow. Fresh water is cleaned with
 * acid, base and hypochlorite, sea water with hypochlorite alone. No state is kept here between
 * calls.
 */
#include <vnmod_uf/UFModuleChoice.h>
#include <vnmod_uf/UFDesign.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vndb/MasterDatabase.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace uf
{

namespace
{
// Stops a catalogue entry without usable dimensions before a design is built on it; the message
// names the module, so the name must be set before the call.
void CheckMembrane(const DBObjects::UFMembrane& m)
{
    if (m.area <= 0 || m.deadVolume <= 0 || !(m.backwashFlow > 0.0))
        throw std::invalid_argument("The membrane module \"" + m.name +
                                    "\" has no area, dead volume or backwash flow");
}
} // namespace

// Throws std::invalid_argument at the first input that fails, so the caller hears of one problem
// at a time.
void CheckDesignInit(const DesignInit& init)
{
    // Written as a negated comparison so that NaN is refused too: NaN <= 0.0 would be false and
    // let it through.
    if (!(init.rawFlow > 0.0))
        throw std::invalid_argument("Raw flow must be greater than zero");
    if (!(init.turbidity > 0.0))
        throw std::invalid_argument("Turbidity must be greater than zero");
    // Zero is accepted here, unlike for flow and turbidity.
    if (!(init.toc >= 0.0))
        throw std::invalid_argument("TOC must not be negative");
    // The upper bound is inclusive: 24.0 h passes, 24.5 h is refused.
    if (!(init.productionDuration > 0.0 && init.productionDuration <= 24.0))
        throw std::invalid_argument("Daily production duration must be greater than zero and at most 24 h");
    if (init.backwashLines <= 0)
        throw std::invalid_argument("Number of lines must be greater than zero");
    // Comes after the turbidity and TOC checks because the flux is worked out from both; values
    // valid on their own can still leave no positive flux.
    if (!(DesignFluxOf(init.turbidity, init.toc) > 0.0))
        throw std::invalid_argument("The turbidity leaves no design flux greater than zero");
}

// Gathers the fresh-water cleaning record for one membrane in two groups, acid first, then base
// together with hypochlorite. Exceptions from the lookups pass through to the caller.
MaintenanceCleaningInit MakeMaintenanceCleaningInit(const DesignInit& init,
                                                    const DBObjects::UFMembrane& membrane,
                                                    double cleaningDuration, long backwashesAfterCleaning,
                                                    const std::string& acidName, const std::string& baseName,
                                                    const std::string& hypoName, long backwashLines)
{
    // One lookup by water type, turbidity and TSS gives both intervals, the acid one first in the
    // pair.
    const auto [acidInterval, baseInterval] =
        KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyAcidBasic(init.waterType, init.turbidity, init.tss);
    const auto acid = KeptMasterCatalogue::UF_GetChemicalByDisplayName(acidName);
    const auto base = KeptMasterCatalogue::UF_GetChemicalByDisplayName(baseName);
    const auto hypo = KeptMasterCatalogue::UF_GetChemicalByDisplayName(hypoName);
    const double flow = membrane.backwashFlow;
    MaintenanceCleaningInit record;
    record.groups.emplace_back(Dilution(acid, flow, cleaningDuration, 1),
                               GuidelineFrequency(acidInterval, "acid", init.waterType),
                               cleaningDuration);
    // Base and hypochlorite share one group, so they have a single frequency, the base interval,
    // and a single duration; hypochlorite gets no interval of its own here.
    record.groups.emplace_back(std::vector<Dilution>{Dilution(base, flow, cleaningDuration, 1),
                                                     Dilution(hypo, flow, cleaningDuration, 1)},
                               GuidelineFrequency(baseInterval, "base", init.waterType), cleaningDuration);
    record.flow = flow;
    record.backwashesAfterCleaning = backwashesAfterCleaning;
    record.lines = backwashLines;
    return record;
}

// The sea-water counterpart has a single group, hypochlorite, whose interval comes from the
// chlorine lookup instead of the acid and base one.
MaintenanceCleaningInit MakeMaintenanceCleaningInitSeaWater(const DesignInit& init,
                                                            const DBObjects::UFMembrane& membrane,
                                                            double cleaningDuration,
                                                            long backwashesAfterCleaning,
                                                            const std::string& hypoName, long backwashLines)
{
    const double interval =
        KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyChlorine(init.waterType, init.turbidity, init.tss);
    const auto hypo = KeptMasterCatalogue::UF_GetChemicalByDisplayName(hypoName);
    MaintenanceCleaningInit record;
    record.groups.emplace_back(Dilution(hypo, membrane.backwashFlow, cleaningDuration, 1),
                               GuidelineFrequency(interval, "hypochlorite", init.waterType),
                               cleaningDuration);
    record.flow = membrane.backwashFlow;
    record.backwashesAfterCleaning = backwashesAfterCleaning;
    record.lines = backwashLines;
    return record;
}

namespace
{
// Works on a copy, so both candidates start from the same inputs and the caller's init keeps its
// own membrane.
DesignInit WithMembrane(const DesignInit& init, const DBObjects::UFMembrane& membrane)
{
    DesignInit copy = init;
    copy.membrane = membrane;
    return copy;
}

// One candidate: its own cleaning record, and the design inputs with its membrane.
std::unique_ptr<Design> BuildDesign(const DesignInit& init, const DBObjects::UFMembrane& membrane,
                                    double cleaningDuration, long backwashesAfterCleaning,
                                    const std::string& acidName, const std::string& baseName,
                                    const std::string& hypoName, long backwashLines)
{
    MaintenanceCleaningInit record = MakeMaintenanceCleaningInit(init, membrane, cleaningDuration,
                                                                 backwashesAfterCleaning, acidName, baseName,
                                                                 hypoName, backwashLines);
    return std::make_unique<Design>(WithMembrane(init, membrane), record);
}

std::unique_ptr<DesignSeaWater> BuildDesignSeaWater(const DesignInit& init, const DBObjects::UFMembrane& membrane,
                                                    double cleaningDuration, long backwashesAfterCleaning,
                                                    const std::string& hypoName, long backwashLines)
{
    MaintenanceCleaningInit record = MakeMaintenanceCleaningInitSeaWater(init, membrane, cleaningDuration,
                                                                         backwashesAfterCleaning, hypoName,
                                                                         backwashLines);
    return std::make_unique<DesignSeaWater>(WithMembrane(init, membrane), record);
}
} // namespace

// Picks the module by the filter area of the large-module design. Both candidates are built in
// full, so an exception from either one ends the call, even if the other would have been chosen.
std::unique_ptr<Design> CreateDesignFreshWater(const DesignInit& init, double cleaningDuration,
                                               long backwashesAfterCleaning, const std::string& acidName,
                                               const std::string& baseName, const std::string& hypoName,
                                               long backwashLines, long areaThreshold)
{
    CheckDesignInit(init);
    auto large = KeptMasterCatalogue::UF_GetMembraneProperties(kLargeModuleName);
    auto small = KeptMasterCatalogue::UF_GetMembraneProperties(kSmallModuleName);
    // The name is set to the constant used for the lookup, so the check's message and the finished
    // design carry exactly that name.
    large.name = kLargeModuleName;
    small.name = kSmallModuleName;
    CheckMembrane(large);
    CheckMembrane(small);
    auto a = BuildDesign(init, large, cleaningDuration, backwashesAfterCleaning, acidName, baseName, hypoName,
                         backwashLines);
    auto b = BuildDesign(init, small, cleaningDuration, backwashesAfterCleaning, acidName, baseName, hypoName,
                         backwashLines);
    // The comparison is strict: with a threshold of 100, an area of 100.5 gives the large module
    // and 100.0 the small one. The moves are needed because a conditional expression does not move
    // a local by itself and unique_ptr cannot be copied; the candidate not chosen is destroyed on
    // return.
    return a->GetFilterAreaForTypeDecision() > static_cast<double>(areaThreshold) ? std::move(a)
                                                                                  : std::move(b);
}

// Takes the same steps as the fresh-water version, with hypochlorite as the only chemical; a
// change to the choice of module there usually belongs here as well.
std::unique_ptr<DesignSeaWater> CreateDesignSeaWater(const DesignInit& init, double cleaningDuration,
                                                     long backwashesAfterCleaning,
                                                     const std::string& hypoName, long backwashLines,
                                                     long areaThreshold)
{
    CheckDesignInit(init);
    auto large = KeptMasterCatalogue::UF_GetMembraneProperties(kLargeModuleName);
    auto small = KeptMasterCatalogue::UF_GetMembraneProperties(kSmallModuleName);
    large.name = kLargeModuleName;
    small.name = kSmallModuleName;
    CheckMembrane(large);
    CheckMembrane(small);
    auto a = BuildDesignSeaWater(init, large, cleaningDuration, backwashesAfterCleaning, hypoName, backwashLines);
    auto b = BuildDesignSeaWater(init, small, cleaningDuration, backwashesAfterCleaning, hypoName, backwashLines);
    // Again the large-module design's area decides, and an area equal to the threshold gives the
    // small module.
    return a->GetFilterAreaForTypeDecision() > static_cast<double>(areaThreshold) ? std::move(a)
                                                                                  : std::move(b);
}

} // namespace uf
