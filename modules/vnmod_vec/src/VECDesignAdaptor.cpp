#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnveccalc/RunTimeRating.h>

#include <vnmod_ve/VEMSDesignAdaptor.h>

#include <vnproject/Settings.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/FeedCalculation.h>

#include <vneengine/IEXHelpers.h>
#include <vneengine/Regeneration.h>
#include <vneengine/SettingKeys.h>

#include <vncommon/messages/VECMessages.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

namespace iex::vec
{

namespace
{

RegenerantSpecification ReadRegenerantForm(iex::ve::VEBaseProject* project)
{
    const DetailData* choice = project->FindDetail("arrangement/rm.specification");
    return choice ? ParseRegenerantSpecification(choice->GetStringValue().utf8_string())
                  : RegenerantSpecification::Specific;
}

// The quantity the chosen form names must be a number not below zero; the other two are
// results of the last rating and are not read.
void CheckQuantity(double value, const std::string& where)
{
    if (!std::isfinite(value) || value < 0.0)
        throw std::invalid_argument("The regenerant quantity of the " + where + " must be a number not below zero.");
}

// The safety factor of every installed resin is the one typed on the resins page
// ("compcomp/sf.init"); the shared line reads "compcomp/sf", so it is handed over there first.
// A resin without a typed factor (0, as a new project holds it) keeps the factor the line
// already has.
void TakeTypedSafetyFactors(iex::ve::VEBaseProject* project, const std::vector<iex::ve::Indices>& indices)
{
    for (const iex::ve::Indices& x : indices)
        for (const auto& [s, f, c, k] : {std::tuple{x.step, x.filter1, x.compartment1, x.component1},
                                         std::tuple{x.step, x.filter2, x.compartment2, x.component2}})
        {
            if (s < 0 || f < 0 || c < 0 || k < 0)
                continue;
            const DetailData* typed = project->FindDetail("compcomp/sf.init", s, f, c, k);
            if (!typed)
                continue;
            const double factor = typed->GetDoubleValue();
            if (!std::isfinite(factor) || !(factor > 0.0))
                continue;
            if (DetailData* used = project->FindDetail("compcomp/sf", s, f, c, k))
                used->SetValue(factor);
        }
}

// The resistivity a step is rated to when none is entered: the reciprocal of the permissible
// conductivity behind the step (setting "wqlf.limit" of the check for the step's process), not
// of the conductivity entered for it. A setting of 0 gives an infinite resistivity.
double PermissibleResistivity(const iex::ve::VEBaseProject* project, int side)
{
    return 1.0 / project->Setting("wqlf.limit", "-", "-", project->GetProcess(side));
}

// Whether each line's end point of the given step detail ("step/wqws", "step/wqsio2") takes its
// default: marked as not set yet, or 0. Asked before the line is read, which consumes the marks.
std::vector<bool> EndPointDefaults(iex::ve::VEBaseProject* project,
                                   const std::vector<iex::ve::Indices>& indices, const char* name)
{
    std::vector<bool> defaults;
    for (const iex::ve::Indices& x : indices)
    {
        const DetailData* d = x.step >= 0 ? project->FindDetail(name, x.step) : nullptr;
        defaults.push_back(!d || d->NeedsInit() || d->GetDoubleValue() == 0.0);
    }
    return defaults;
}

// The check's general silica end point in mg/l (the catalogue gives it in ppb).
double GeneralSilicaEndPoint(iex::ve::VEBaseProject* project) { return project->Setting("wqsio2.init") / 1000.0; }

// A line without a silica end point of its own is rated to the check's general one,
// whatever its resin and process: the shared line reading would give the anion line its resin's.
void SetGeneralSilicaEndPoints(iex::ve::VEBaseProject* project, const std::vector<bool>& defaults,
                               VEBaseConfig& line)
{
    for (std::size_t i = 0; i < line.steps.size() && i < defaults.size(); ++i)
        if (defaults[i] && line.steps[i])
            line.steps[i]->silicaEndPoint = GeneralSilicaEndPoint(project);
}

void SetDefaultResistivities(iex::ve::VEBaseProject* project, const std::vector<bool>& defaults, VEBaseConfig& line)
{
    for (std::size_t i = 0; i < line.steps.size() && i < defaults.size(); ++i)
        if (defaults[i] && line.steps[i])
            line.steps[i]->resistivityEndPoint = PermissibleResistivity(project, static_cast<int>(i) + 1);
}

// The entry mark of every step's conductivity end point is taken by the reading (and given back by
// a rating that fails): the step is rated to the conductivity typed since the last rating, which
// the rating writes back with its reciprocal as the resistivity, so that a later rating without a
// new entry, rated to the resistivity, gives the same end point.
void TakeConductivityEntries(iex::ve::VEBaseProject* project, const std::vector<iex::ve::Indices>& indices)
{
    for (const iex::ve::Indices& x : indices)
        if (DetailData* d = x.step >= 0 ? project->FindDetail("step/wqlf", x.step) : nullptr)
        {
            if (d->HasChanged())
                iex::ve::InitMarkScope::ConsumedEntry(d);
            d->SetChanged(false);
        }
}

// The installed vessels' cylinder heights ("compartment/h.cyl"), each compartment's as entered:
// the rating derives every compartment's freeboard from it.
void SetInstalledCylinderHeights(iex::ve::VEBaseProject* project, const std::vector<int>& stepNumbers,
                                 VEBaseConfig& line)
{
    for (std::size_t i = 0; i < line.steps.size() && i < stepNumbers.size(); ++i)
    {
        if (!line.steps[i])
            continue;
        auto& filters = line.steps[i]->filters;
        for (std::size_t fi = 0; fi < filters.size(); ++fi)
            for (std::size_t ci = 0; ci < filters[fi].compartments.size(); ++ci)
            {
                const double h = project->GetDouble("compartment/h.cyl", stepNumbers[i], static_cast<int>(fi) + 1,
                                                    static_cast<int>(ci) + 1);
                filters[fi].compartments[ci].cylinderHeight = std::isfinite(h) && h > 0.0 ? h : 0.0;
            }
    }
}

} // namespace

std::unique_ptr<VECBaseConfig> VECDesignAdaptor::CreateConfig(iex::ve::VEBaseProject* project,
                                                              const std::vector<iex::ve::Indices>& indices,
                                                              bool plantDimension) const
{
    // The gross flow is taken as it stands: the rating decides what a line without flow delivers.
    const double grossFlow = project->GetDouble("project/qbrutto");

    ResinVolumes installed;
    std::vector<int> stepNumbers;
    std::vector<bool> liftBeds;
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        const iex::ve::Indices& x = indices[i];
        stepNumbers.push_back(x.step);
        liftBeds.push_back(project->IsLiftBed(static_cast<int>(i) + 1));
        for (const ResinPosition& p : {ResinPosition{x.step, x.filter1, x.compartment1, x.component1},
                                      ResinPosition{x.step, x.filter2, x.compartment2, x.component2}})
        {
            const auto& [s, f, c, k] = p;
            if (s < 0 || f < 0 || c < 0 || k < 0)
                continue;
            const double v = project->GetDouble("compcomp/vol.total", s, f, c, k);
            if (!std::isfinite(v) || v < 0.0)
                throw std::invalid_argument("The installed resin volume of the " + PositionText(p) +
                                            " must be a number not below zero.");
            installed[p] = v;
        }
    }
    // The line's own volume per cycle is set by its cation and anion resins; the polisher runs
    // on its own cycle and is rated with it.
    if (std::none_of(installed.begin(), installed.end(),
                     [](const auto& e) { return std::get<0>(e.first) != 3 && e.second > 0.0; }))
        throw std::invalid_argument("Enter the installed resin volumes of the line before rating it.");

    TakeTypedSafetyFactors(project, indices);
    // A regenerant still to be initialised is the side's default for the line; its mark, taken
    // by the line's reading, is set again for the capacity parameters, which then read the same
    // regenerant and not the text the detail happens to hold.
    std::vector<DetailData*> markedRegenerants;
    for (const iex::ve::Indices& x : indices)
        if (DetailData* rm = project->FindDetail("step/rm", x.step); rm && rm->NeedsInit())
            markedRegenerants.push_back(rm);
    const std::vector<bool> resistivityDefaults = EndPointDefaults(project, indices, "step/wqws");
    const std::vector<bool> silicaDefaults = EndPointDefaults(project, indices, "step/wqsio2");
    std::unique_ptr<VEBaseConfig> line = CreateVEBaseConfig(project, indices, true);
    SetDefaultResistivities(project, resistivityDefaults, *line);
    SetGeneralSilicaEndPoints(project, silicaDefaults, *line);
    TakeConductivityEntries(project, indices);
    // A project being initialised has no lining of its own yet: its filters take the catalogue's.
    if (plantDimension)
    {
        const double lining = project->Setting("ds.gum.init");
        for (const auto& step : line->steps)
            if (step)
                for (VEFilterConfig& filter : step->filters)
                    filter.filter.liningThickness = lining;
    }
    // Every resin input holds what is installed: capacity, regeneration, beds, pressure drops and
    // costs all belong to the installed volume.
    SetInstalledVolumes(*line, stepNumbers, liftBeds, installed);
    SetInstalledCylinderHeights(project, stepNumbers, *line);

    auto config = std::make_unique<VECBaseConfig>();
    static_cast<IEXConfig&>(*config) = static_cast<const IEXConfig&>(*line);
    config->grossFlow = LinkedValue(grossFlow, 0);
    config->backwashSeparation = line->backwashDemineralized;
    config->neutralization = line->neutralize;
    config->useDecarbonator = line->useDecarbonator;
    config->decarbonatorAfterWba = line->decarbonatorAfterWba;
    config->co2AfterDecarbonator = line->co2After;
    // The installed vessels are rated as they are: no diameter is sized for them.
    config->calculateDiameter = false;
    config->hasWeakBaseAnion = project->HasWBA();
    config->decarbonatorBetweenAnionStages = project->HasWBA() && project->HasSBA() && project->UseDecarbonater() &&
                                             project->IsDecarbonaterAfterWBA();

    // The regenerant of every step as the user gives it: a level per litre of the dosed resin,
    // the solution volume as supplied, or the total amount.
    const RegenerantSpecification form = ReadRegenerantForm(project);
    for (std::size_t i = 0; i < line->steps.size(); ++i)
    {
        VEStepConfig& from = *line->steps[i];
        const int stepNumber = i < indices.size() ? indices[i].step : static_cast<int>(i) + 1;
        std::shared_ptr<VECStepConfig> step;
        if (const auto* polisher = dynamic_cast<const VEPolisherStepConfig*>(&from))
        {
            const double throughput = polisher->polisherValue;
            auto p = std::make_shared<VECPolisherStepConfig>(std::move(from));
            p->grossThroughput = throughput;
            // An installed polisher is rated to the end point asked of it, not to the cation
            // line's (which a design sizes the polisher's load on).
            p->conductivityEndPoint =
                ValueOrDefault(project->FindDetail("step/wqlf", stepNumber),
                               project->Setting("wqlf.limit", "-", "-", project->GetProcess(stepNumber)));
            step = p;
        }
        else
            step = std::make_shared<VECStepConfig>(std::move(from));
        const int side = static_cast<int>(i) + 1;
        // The stage configuration of the cation and anion line; the polisher has none of its own
        // (its bed is the one resin of its filter).
        step->configuration = side == 1   ? project->GetText("arrangement/cap.config.c").utf8_string()
                              : side == 2 ? project->GetText("arrangement/cap.config.a").utf8_string()
                                          : std::string();
        // Every step carries the regeneration type as entered, the lines as the polisher does.
        if (side <= 2)
            step->regenerationType = project->GetText("step/reg.type", stepNumber).utf8_string();
        step->twoFilters = side == 1 ? project->IsTwoFilterC() : side == 2 && project->IsTwoFilterA();
        // Resins in filters of their own each give off their own backwash, compaction and
        // blocking water, which the line's water balance adds up (installed filters are never
        // resized, so this changes no vessel).
        step->individualSizing = step->twoFilters;
        step->layeredBed = side == 1 ? project->IsLayeredC() : side == 2 && project->IsLayeredA();
        const wxString process = project->GetProcess(side);
        step->isProcessGsOrGg = process == "GS" || process == "GG";
        step->cycle.cycleFlow = step->cycleRinseFlow;
        step->cycle.cycleTime = step->cycleRinseTime;
        step->regenerantSpecification = form;
        if (i < indices.size())
        {
            if (DetailData* rm = project->FindDetail("step/rm", stepNumber);
                std::find(markedRegenerants.begin(), markedRegenerants.end(), rm) != markedRegenerants.end())
                rm->SetNeedsInit(true);
            step->capacityParameters = CreateCapacityParameters(project, indices[i], side);
        }
        const std::string where = std::string(i == 0 ? "cation" : i == 1 ? "anion" : "polisher") + " step";
        switch (form)
        {
        case RegenerantSpecification::Specific:
        {
            // The entered level (typed on the resins page, which leaves the entry mark of a new
            // line standing); without one the catalogue's level for the step's regenerant,
            // process and resins.
            const double level = project->GetDouble("step/rmb", stepNumber);
            const SettingKey key = MakeRegenerantConsumptionSettingKey(project->GetModuleType(), side,
                                                                       process.utf8_string(), step->regenerant,
                                                                       step->hasWeakResin);
            step->specificRegenerantAmount = std::isfinite(level) && level > 0.0
                                                 ? level
                                                 : project->Setting(key.name, step->regenerant, "-", key.process);
            break;
        }
        case RegenerantSpecification::Volume:
            step->regenerantVolume = project->GetDouble("step/vol.d", stepNumber);
            CheckQuantity(step->regenerantVolume, where);
            break;
        case RegenerantSpecification::Amount:
            step->totalRegenerantAmount = project->GetDouble("step/rb.ges", stepNumber);
            CheckQuantity(step->totalRegenerantAmount, where);
            break;
        }
        // Every compartment of the check names the count of its filter; the check's own record of
        // every resin: whether it is its line's weak resin, the highest temperature it stands and
        // the safety factor its rating starts from.
        for (std::size_t f = 0; f < step->filters.size(); ++f)
            for (VECompartmentInput& compartment : step->filters[f].compartments)
            {
                compartment.filterCount =
                    static_cast<int>(project->GetLong("filter/count", stepNumber, static_cast<int>(f) + 1));
                for (auto& component : compartment.components)
                {
                    if (!component)
                        continue;
                    std::shared_ptr<VECComponentInput> resin;
                    if (const auto p = std::dynamic_pointer_cast<VEPolisherComponentInput>(component))
                    {
                        auto polisher = std::make_shared<VECPolisherComponentInput>(*p);
                        polisher->polisherCapacityFactor = p->polisherCapacityFactor;
                        resin = polisher;
                    }
                    else
                    {
                        resin = std::make_shared<VECComponentInput>(*component);
                        // A resin built as its line's weak resin is of the weak kind of its side,
                        // also where it stands alone on the line.
                        resin->isWeakResin =
                            component->componentText1 == "WAC" || component->componentText1 == "WBA";
                    }
                    resin->initialSafetyFactor = resin->safetyFactor;
                    const DetailData limit = Settings::GetSetting(project->GetModuleType(), "temp.max", "-",
                                                                  resin->resinType, "-");
                    resin->maxTemperature = limit.IsOk() ? limit.GetDoubleValue() : 0.0;
                    component = resin;
                }
            }
        config->steps.push_back(step);
    }
    return config;
}

std::unique_ptr<VECDesign> VECDesignAdaptor::CreateDesign(iex::ve::VEBaseProject* project,
                                                          const std::vector<iex::ve::Indices>& indices,
                                                          bool plantDimension) const
{
    std::unique_ptr<VECBaseConfig> config = CreateConfig(project, indices, plantDimension);
    auto design = std::make_unique<VECDesign>(
        std::move(config),
        MakeVECMessageManager(),
        std::make_unique<VECostCalculator>(CreateCostInput(project)));
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(project));
    return design;
}

void VECDesignAdaptor::WriteResults(iex::ve::VEBaseProject* project, const VECDesignFinalResult& result,
                                    const std::vector<iex::ve::Indices>& indices, VEDesign& line,
                                    const std::vector<long>& messageFlags) const
{
    // The feed first (every water of the line with its share, and the blend): a failure further on
    // leaves the project with the water the figures belong to.
    DetailUtility::SaveFeed(project, line.GetFeedResult());
    VEDesignAdaptor::WriteResults(project, LineView(result), indices, line.GetConfig(), line.GetFeedResult(),
                                  messageFlags);
    // The anion line's silica and organic loads over the line's cycle, and its caustic per silica
    // load, at its strong-base resin.
    if (result.stepResults.size() >= 2 && result.stepResults[1] && indices.size() >= 2)
    {
        const VECStepResult& anion = *result.stepResults[1];
        const iex::ve::Indices& x = indices[1];
        for (const auto& [key, value] : {std::pair{"compcomp/sio2spec", anion.silicaSpec},
                                         std::pair{"compcomp/tocspec", anion.tocSpec},
                                         std::pair{"compcomp/rmbsio2spec", anion.rmbSilicaSpec}})
            if (DetailData* d = project->FindDetail(key, x.step, x.filter2, x.compartment2, x.component2))
                d->SetValue(std::isfinite(value) ? value : 0.0);
        // The organic load is the load on the resin the organics meet first, the weak-base one
        // where the line has it: the plant page shows it there.
        if (project->HasWBA())
            if (DetailData* d = project->FindDetail("compcomp/tocspec", x.step, x.filter1, x.compartment1,
                                                    x.component1))
                d->SetValue(std::isfinite(anion.tocSpec) ? anion.tocSpec : 0.0);
    }
    for (std::size_t i = 0; i < result.stepResults.size() && i < indices.size(); ++i)
    {
        // A step without a result record keeps what it held.
        if (!result.stepResults[i])
            continue;
        const VECStepResult& step = *result.stepResults[i];
        const int s = indices[i].step;
        if (DetailData* d = project->FindDetail("step/vol.d", s, -1, -1, -1))
            d->SetValue(step.regenerantVolume);
        auto put = [&](const char* key, double v) {
            if (DetailData* d = project->FindDetail(key, s, -1, -1, -1))
                d->SetValue(v);
        };
        // Only the polisher reports net water of its own; the lines' net water is the plant's.
        if (std::dynamic_pointer_cast<VECPolisherStepResult>(result.stepResults[i]))
        {
            put("step/wnetto", step.netVolume);
            put("step/qnetto", step.netFlow);
            // An installed polisher is rated to its own end point: it is written back with its
            // reciprocal, as the lines' are, so that a later rating without a new entry (which
            // goes by the resistivity) rates it to the same end point.
            put("step/wqlf", step.conductivityEndPoint);
            put("step/wqws", step.resistivityEndPoint);
        }
        else // the water the cation or anion line treats in its cycle, as the plant page shows it
            put("step/wbrutto", step.grossThroughput);
        put("step/wqlf.info", step.conductivityReference);
        put("step/wqws.info", step.resistivityReference);
        put("step/wqsio2.info", step.silicaReference * 1000.0);
        const bool liftBed = project->IsLiftBed(static_cast<int>(i) + 1);
        const auto& filters = step.filterResultData;
        for (std::size_t fi = 0; fi < filters.size(); ++fi)
            for (std::size_t ci = 0; ci < filters[fi].compartments.size(); ++ci)
            {
                const int f = static_cast<int>(fi) + 1, c = static_cast<int>(ci) + 1;
                const auto& resins = filters[fi].compartments[ci].componentResults;
                // The factor the rating applied is shown and is where the next rating starts.
                for (std::size_t k = 0; k < resins.size(); ++k)
                    for (const char* key : {"compcomp/sf", "compcomp/sf.init"})
                        if (DetailData* d = project->FindDetail(
                                key, s, f, c,
                                ResinNumber(f, c, resins.size(), filters[fi].compartments.size(), liftBed, k)))
                            d->SetValue(resins[k].appliedSafetyFactor);
            }
    }
}

namespace
{

double SettingEnd(iex::ve::VEBaseProject* project, const std::string& name, bool upper,
                  const std::string& regenerant = "-", const std::string& resin = "-")
{
    const DetailData d = Settings::GetSetting(project->GetModuleType(), name, regenerant, resin, "-");
    if (!d.IsOk())
        return 0.0;
    if (upper)
        return d.HasMaxValue() ? d.GetMaxValue() : 0.0;
    return d.HasMinValue() ? d.GetMinValue() : 0.0;
}

// The chamber of a multistep vessel that holds step s's resin.
std::string ChamberName(int s)
{
    static const char* const kChamber[] = {"cation", "anion", "polishing"};
    return s >= 1 && s <= 3 ? kChamber[s - 1] : "third";
}

void Put(iex::ve::VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(std::isfinite(value) ? value : 0.0);
}

} // namespace

std::shared_ptr<VECCapacityCalculationParametersBase>
VECDesignAdaptor::CreateCapacityParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& x,
                                           int side) const
{
    if (side == 3)
        return CreateCapacityCalculationBasePolisher(project, false, x);
    return side == 2 ? CreateAnionParameters(project, x) : CreateCationParameters(project, x);
}

std::shared_ptr<VECCapacityCalculationParametersBase>
VECDesignAdaptor::CreateBaseParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& x) const
{
    auto p = std::make_shared<VECCapacityCalculationParametersBase>();
    const int s = x.step;
    // The regenerant the step runs with: a blank one, or one still to be initialised, is the
    // side's default, so that its limits and molar mass are those of the regenerant dosed.
    std::string regenerant;
    if (DetailData* rm = project->FindDetail("step/rm", s))
    {
        if (!rm->NeedsInit())
            regenerant = wxString(rm->GetStringValue()).utf8_string();
        rm->SetNeedsInit(false);
    }
    if (regenerant.find_first_not_of(" \t") == std::string::npos)
        regenerant = KeptMasterCatalogue::GetDefaultRegen(project->GetModuleType(), project->GetResinKind(s));
    p->minBedHeight = SettingEnd(project, "sh.limit", false);
    p->maxBedHeight = SettingEnd(project, "sh.limit", true);
    // Every showing of a page designs the line, each step again: the catalogue's answers are kept
    // while its session lasts (KeptMasterCatalogue.h).
    p->regenerantMolarMass = KeptMasterCatalogue::GetRegMol(project->GetModuleType(), regenerant);
    p->initialRegenerationRatio = project->GetDouble("step/rb.th.init", s) / 100.0;
    p->specificAmountStart = project->Setting("rmb.start", regenerant);
    p->specificAmountLimit = project->Setting("rmb.limit", regenerant);
    p->specificAmountLimitHigh = project->Setting("rmb.limit.high", regenerant);
    return p;
}

std::shared_ptr<VECCapacityCalculationParametersBase>
VECDesignAdaptor::CreateCationParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& x) const
{
    auto p = CreateBaseParameters(project, x);
    p->resinKind = "C";
    p->process = project->GetProcessC().utf8_string();
    p->layeredBed = project->IsLayeredC();
    p->weakStageSvbLimit = SettingEnd(project, "svb.limit.wac", true);
    p->strongStageSvbLimit = SettingEnd(project, "svb.limit.sac", true);
    p->hasSilicaFactor = true;
    p->silicaFactor = project->Setting("sio2spec.factor");
    // The organic-load limit of the resin named at the line's first (weak-bed) position; without
    // a name there the line carries none.
    const std::string weakResin =
        x.filter1 < 0 || x.compartment1 < 0 || x.component1 < 0
            ? std::string()
            : project->GetText("compcomp/resin.name", x.step, x.filter1, x.compartment1, x.component1).utf8_string();
    if (weakResin.find_first_not_of(" \t") != std::string::npos)
        p->tocLimit = project->Setting("toc.limit", "-", weakResin);
    return p;
}

std::shared_ptr<VECCapacityCalculationParametersBase>
VECDesignAdaptor::CreateAnionParameters(iex::ve::VEBaseProject* project, const iex::ve::Indices& x) const
{
    auto p = CreateBaseParameters(project, x);
    p->resinKind = "A";
    p->process = project->GetProcessA().utf8_string();
    p->layeredBed = project->IsLayeredA();
    p->weakStageSvbLimit = SettingEnd(project, "svb.limit.wba", true);
    p->strongStageSvbLimit = SettingEnd(project, "svb.limit.sba", true);
    return p;
}

std::shared_ptr<VECCapacityCalculationParamtersPolisher>
VECDesignAdaptor::CreateCapacityCalculationBasePolisher(iex::ve::VEBaseProject* project, bool weak,
                                                        const iex::ve::Indices& x) const
{
    auto polisher = std::make_shared<VECCapacityCalculationParamtersPolisher>();
    static_cast<VECCapacityCalculationParametersBase&>(*polisher) = *CreateCationParameters(project, x);
    polisher->initialPolisherLoad = 0.0;
    polisher->process = project->GetProcessP().utf8_string();
    // The polisher's load follows from the permissible conductivity behind the strong-acid bed.
    polisher->stepInputB = project->GetDouble("step/wqlf", project->GetIndex(1));
    const std::string bed = project->GetConfigP() == "WAC" ? "wac" : "sac";
    polisher->weakStageSvbLimit = polisher->strongStageSvbLimit =
        SettingEnd(project, "svb.limit.pol." + bed, true);
    polisher->initialPolisherLoad = project->Setting(std::string("svb.init.pol.") + (weak ? "wac" : "sac"));
    return polisher;
}

class VECDesignAdaptor::MSReadScope
{
public:
    explicit MSReadScope(const VECDesignAdaptor& adaptor) : m_read(adaptor.m_msRead) { ++m_read.depth; }
    ~MSReadScope()
    {
        if (--m_read.depth == 0)
        {
            m_read.project = nullptr;
            m_read.indices.clear();
            m_read.line.reset();
            m_read.cycleFlows.clear();
            m_read.cycleTimes.clear();
            m_read.silicaDefaults.clear();
        }
    }
    MSReadScope(const MSReadScope&) = delete;
    MSReadScope& operator=(const MSReadScope&) = delete;

private:
    MSLineRead& m_read;
};

const VEBaseConfig& VECDesignAdaptor::MSLine(iex::ve::VEBaseProject* project,
                                             const std::vector<iex::ve::Indices>* indices) const
{
    if (m_msRead.line && m_msRead.project == project)
        return *m_msRead.line;
    std::vector<iex::ve::Indices> read = indices ? *indices : project->GetIndices();
    if (read.size() < 3)
        throw std::invalid_argument("A multistep vessel has three chambers: the arrangement lacks one.");
    // The vessel's steps read their details as a single line's steps do.
    TakeTypedSafetyFactors(project, read);
    const std::vector<bool> resistivityDefaults = EndPointDefaults(project, read, "step/wqws");
    std::vector<double> cycleFlows, cycleTimes;
    std::vector<bool> silicaDefaults = EndPointDefaults(project, read, "step/wqsio2");
    // A chamber's backwash temperature is read as it is stored; the line's build would give a
    // temperature waiting for its first value the catalogue's and consume the mark, which stays.
    std::vector<DetailData*> temperaturesMarked;
    for (const iex::ve::Indices& x : read)
    {
        const DetailData* d = project->FindDetail("step/q.cyc", x.step);
        cycleFlows.push_back(d && d->NeedsInit() ? project->GetDouble("project/qbrutto")
                                                 : project->GetDouble("step/q.cyc", x.step));
        const DetailData* time = project->FindDetail("step/t.cyc", x.step);
        cycleTimes.push_back(time && time->NeedsInit() ? project->Setting("t.cyc.init")
                                                       : project->GetDouble("step/t.cyc", x.step));
        DetailData* temperature = project->FindDetail("step/bw.temp", x.step);
        if (temperature && temperature->NeedsInit())
            temperaturesMarked.push_back(temperature);
    }
    // The vessel's cycle is rated, never given: its run time and water per cycle are not read, and
    // their entry marks stay as the user left them.
    DetailData* const unread[] = {project->FindDetail("project/lz"), project->FindDetail("project/wbrutto")};
    std::vector<DetailData*> entered;
    for (DetailData* d : unread)
        if (d && d->HasChanged())
            entered.push_back(d);
    std::unique_ptr<VEBaseConfig> line = CreateVEBaseConfig(project, read, true);
    for (DetailData* d : entered)
        d->SetChanged(true);
    for (DetailData* temperature : temperaturesMarked)
        temperature->SetNeedsInit(true);
    SetDefaultResistivities(project, resistivityDefaults, *line);
    TakeConductivityEntries(project, read);
    if (line->steps.size() < 3)
        throw std::invalid_argument("A multistep vessel has three chambers: the arrangement lacks one.");
    m_msRead.project = project;
    m_msRead.indices = std::move(read);
    m_msRead.line = std::move(line);
    m_msRead.cycleFlows = std::move(cycleFlows);
    m_msRead.cycleTimes = std::move(cycleTimes);
    m_msRead.silicaDefaults = std::move(silicaDefaults);
    return *m_msRead.line;
}

const VEStepConfig& VECDesignAdaptor::MSLineStep(iex::ve::VEBaseProject* project, int step) const
{
    const VEBaseConfig& line = MSLine(project, nullptr);
    if (step < 1 || step > 3)
        throw std::out_of_range("A multistep vessel has the steps 1 to 3.");
    return *line.steps[static_cast<std::size_t>(step - 1)];
}

int VECDesignAdaptor::MSStepNumber(iex::ve::VEBaseProject* project, int step) const
{
    MSLineStep(project, step);
    return m_msRead.indices[static_cast<std::size_t>(step - 1)].step;
}

const VECompartmentInput& VECDesignAdaptor::MSCell(iex::ve::VEBaseProject* project, int step) const
{
    const VEStepConfig& from = MSLineStep(project, step);
    // Step i's resin is chamber i of the shared vessel.
    const int compartment = m_msRead.indices[static_cast<std::size_t>(step - 1)].compartment1;
    const std::size_t at = static_cast<std::size_t>(std::max(1, compartment) - 1);
    return from.filters.at(0).compartments.at(at);
}

VECMSConfig VECDesignAdaptor::CreateMSBaseConfig(iex::ve::VEBaseProject* project,
                                                 const std::vector<iex::ve::Indices>& indices) const
{
    const MSReadScope scope(*this);
    const VEBaseConfig& line = MSLine(project, &indices);
    VECMSConfig config;
    // The gross flow pair and the fixed-flow flag as the line's plant values read them.
    static_cast<IEXConfig&>(config) = static_cast<const IEXConfig&>(line);
    // The vessel's cycle is rated, never given: its stored run time and water per cycle are not
    // read.
    config.runTime = LinkedValue(0.0, 1);
    config.grossThroughput = LinkedValue(0.0, 1);
    config.co2AfterDecarbonator = line.co2After;
    config.useDecarbonator = line.useDecarbonator;
    config.decarbonatorAfterWba = line.decarbonatorAfterWba;
    config.calculateDiameter = project->GetBool("project/calculate.diameter");
    return config;
}

VECMSFilterConfig VECDesignAdaptor::MSFilterConfig(iex::ve::VEBaseProject* project) const
{
    const MSReadScope scope(*this);
    VECMSFilterConfig vessel;
    const int s = MSStepNumber(project, 1);
    static_cast<IEXFilterConfig&>(vessel) = CreateFilterConfig(project, 1, s, 1).filter;
    // The vessel as it is built: its diameter (0 until it is known: the rating derives one from
    // the flow) and its lining, a vessel without lining (0 mm) included.
    vessel.diameter = project->GetDouble("filter/d", s, 1);
    vessel.liningThickness = project->GetDouble("filter/ds.gum", s, 1);
    return vessel;
}

VECMSStepConfig VECDesignAdaptor::MSStepConfig(iex::ve::VEBaseProject* project, int i) const
{
    const MSReadScope scope(*this);
    const VEStepConfig& line = MSLineStep(project, i);
    const int s = MSStepNumber(project, i);
    VECMSStepConfig step;
    static_cast<VEStepConfig&>(step) = line;
    // Each trial of the rating sets the run time of every step; none is read.
    step.runTime = 0.0;
    // The chamber's own switches and regeneration type: the line's step configurations carry the
    // plant's backwash switch (the cation step's), no neutralisation and no regeneration type.
    step.separateBackwash = project->GetBool("step/bwsep.demi", s);
    step.neutralization = project->GetBool("step/neutral", s);
    step.regenerationType = project->GetText("step/reg.type", s).utf8_string();
    // The chamber backwashes at its temperature as stored, 0 included: the vessel's rating
    // derives no backwash of its own from it.
    step.backwashTemperature = Temperature(project->GetDouble("step/bw.temp", s), Temperature::Celsius);
    // A chamber without a silica end point of its own is rated to the module's general one,
    // whatever its resin and process; the shared line reading gives the anion step its resin's.
    if (m_msRead.silicaDefaults.at(static_cast<std::size_t>(i - 1)))
        step.silicaEndPoint = GeneralSilicaEndPoint(project);
    // The polishing chamber's conductivity end point is its own (the limit of its process where
    // it has none), not the cation step's that a polisher behind a line takes up.
    if (i == 3)
        step.conductivityEndPoint = ValueOrDefault(project->FindDetail("step/wqlf", s),
                                                   project->Setting("wqlf.limit", "-", "-", project->GetProcess(s)));
    step.minBedHeight = SettingEnd(project, "sh.limit", false);
    step.backwashSafetyFactor = project->Setting("bwfactor.safety");
    step.regenerantSpecification = ReadRegenerantForm(project);
    // Without a cycle rinse the chamber's rating spends nothing on it (its summary shows no cycle
    // time), but the chamber keeps its cycle as entered: the flow (the gross flow for one still to
    // be given its first value), which the rating hands back, and the time.
    if (!step.cycleRinse)
    {
        step.cycleRinseFlow = m_msRead.cycleFlows.at(static_cast<std::size_t>(i - 1));
        step.cycleRinseTime = m_msRead.cycleTimes.at(static_cast<std::size_t>(i - 1));
    }
    // The chamber's settling, backwash and fast-rinse flow as entered, whatever its process and
    // bed position: the vessel's rating computes no settling and backwash and shows them as they
    // stand, and finds the fast-rinse flow from the vessel's area.
    if (!step.regeneration.inputs.empty())
    {
        VEResinRegenerationInput& sequence = step.regeneration.inputs.front();
        sequence.settlingTime = project->GetDouble("stepcomp/t.set", s, -1, -1, s);
        sequence.backwashVelocity = project->GetDouble("stepcomp/v.bw", s, -1, -1, s);
        sequence.fastFlow = project->GetDouble("stepcomp/q.fast", s, -1, -1, s);
    }
    return step;
}

VECMSCompartmentConfig VECDesignAdaptor::MSCompartmentConfig(iex::ve::VEBaseProject* project, int i) const
{
    const MSReadScope scope(*this);
    const VECompartmentInput& cell = MSCell(project, i);
    VECMSCompartmentConfig chamber;
    chamber.lineKind = i == 1 ? MSLineKind{MSCationLine{}} : i == 2 ? MSLineKind{MSAnionLine{}} : MSLineKind{MSThirdLine{}};
    chamber.compartmentCount = cell.count;
    chamber.bedHeightMax = cell.bedHeightMax;
    chamber.inertHeight = cell.inertHeight;
    // Without an entered inert layer the chamber takes the layer the vessel's diameter calls for.
    chamber.inertHeightTable = cell.inertHeightTable;
    chamber.inertPressureDropFactor = cell.inertPressureDropFactor;
    chamber.freeboardHeight = cell.freeboardHeight;
    chamber.freeboardRatio = cell.freeboardRatio;
    chamber.cylinderRoundingStep = cell.cylinderRoundingStep;
    // The installed chamber's cylinder height as entered on the filter page: its freeboard
    // follows from it. A chamber without one has no freeboard yet; the page asks for the height.
    const int s = MSStepNumber(project, i);
    const double h = project->GetDouble("compartment/h.cyl", s, 1, s);
    chamber.cylinderHeight = std::isfinite(h) && h > 0.0 ? h : 0.0;
    return chamber;
}

std::shared_ptr<VECMSStepComponentConfig> VECDesignAdaptor::MSStepComponentConfig(iex::ve::VEBaseProject* project,
                                                                                int i) const
{
    const MSReadScope scope(*this);
    const VEStepConfig& line = MSLineStep(project, i);
    const int s = MSStepNumber(project, i);
    const VECompartmentInput& cell = MSCell(project, i);
    if (cell.components.empty() || !cell.components.front())
        throw std::invalid_argument("A multistep chamber has no resin.");
    const VEComponentInput& resin = *cell.components.front();
    auto regeneration = std::make_shared<VECMSStepComponentConfig>();
    regeneration->text1 = resin.componentText1;
    regeneration->regenerant = line.regenerant;
    regeneration->specificConsumption = line.regenerantAmount;
    regeneration->regenerantMolarMass = resin.regenerantMolarMass;
    regeneration->stockConcentration = line.regeneration.dilutions[0].stockConcentration;
    regeneration->concentration1 = line.regeneration.dilutions[0].dilutedConcentration;
    // Progressive regeneration: the first dilution takes its portion of the regenerant, the
    // second the rest at its own concentration.
    regeneration->progressive = line.regeneration.progressive;
    regeneration->portion1 = project->GetDouble("step/konz.a1.portion", s);
    regeneration->portion2 = 100.0 - regeneration->portion1;
    regeneration->concentration2 = project->GetDouble("step/konz.a2", s);
    regeneration->regenerantTemperature = project->GetDouble("step/reg.temp", s);
    if (!line.regeneration.inputs.empty())
    {
        const VEResinRegenerationInput& in = line.regeneration.inputs.front();
        // A chamber is injected at the velocity entered, the module's for a multistep vessel
        // where none is.
        regeneration->injectionVelocity1 =
            in.injectionVelocity1 > 0.0 ? in.injectionVelocity1 : project->Setting("v.in.init", "-", "-", "MS");
        regeneration->slowRinseBedVolumes = in.slowRinseBedVolumes;
        regeneration->blockVelocity1 = in.blockingVelocity1;
    }
    // Every chamber of the vessel is held from above as well while its neighbours regenerate: its
    // second blocking water flows at the entered velocity, or the module's when none is entered.
    regeneration->blockVelocity2 =
        ValueOrDefault(project->FindDetail("stepcomp/v.block2", s, -1, -1, s), project->Setting("v.block.init"));
    return regeneration;
}

VECComponentInput VECDesignAdaptor::CreateMSComponentInput(iex::ve::VEBaseProject* project, int i) const
{
    const MSReadScope scope(*this);
    const VECompartmentInput& cell = MSCell(project, i);
    const int s = MSStepNumber(project, i);
    if (cell.components.empty() || !cell.components.front())
        throw std::invalid_argument("A multistep chamber has no resin.");
    VECComponentInput resin(*cell.components.front());
    // The chamber's resin is read with its type: a type still waiting for its first value is no
    // longer waiting once the chamber is built.
    if (DetailData* type = project->FindDetail("compcomp/resin.type", s, 1, s, s))
        type->SetNeedsInit(false);
    resin.installedVolume = project->GetDouble("compcomp/vol.total", s, 1, s, s);
    if (!std::isfinite(resin.installedVolume) || !(resin.installedVolume > 0.0))
        throw std::invalid_argument("Enter the installed resin volume of the " + ChamberName(s) +
                                    " chamber of the multistep vessel.");
    // A chamber swells by its resin's expansion rate. Its safety factor is the one the pages
    // edit; the rating records it as where the next one starts.
    std::string resinName = project->GetText("compcomp/resin.name", s, 1, s, s).utf8_string();
    if (resinName.find_first_not_of(" \t") == std::string::npos)
        resinName = resin.resinType;
    const DetailData rate = Settings::GetSetting(project->GetModuleType(), "rate.exp", "-", resinName, "-");
    if (rate.IsOk())
        resin.swelling = rate.GetDoubleValue();
    resin.initialSafetyFactor = resin.safetyFactor;
    // A chamber is one compartment of the one vessel.
    resin.compartmentCount = 1;
    return resin;
}

void VECDesignAdaptor::DoseMSChamber(iex::ve::VEBaseProject* project, int s, VECMSStepConfig& step,
                                     VECMSStepComponentConfig& regeneration, double installedVolume) const
{
    // The chamber's regenerant in the form the user gives it, dosed on the chamber's installed
    // resin. The polishing chamber takes the cation chamber's acid when it names none.
    std::string regenerant = regeneration.regenerant;
    if (regenerant.empty() && s == 3)
        regenerant = project->GetText("step/rm", 1).utf8_string();
    double c = regeneration.stockConcentration;
    if (!(c > 0.0))
        c = project->Setting("konzd.init", regenerant);
    const RegenerantSpecification form = step.regenerantSpecification;
    RegenerantQuantities given;
    given.level = regeneration.specificConsumption;
    given.solutionVolume = project->GetDouble("step/vol.d", s);
    given.total = project->GetDouble("step/rb.ges", s);
    CheckQuantity(form == RegenerantSpecification::Volume   ? given.solutionVolume
                  : form == RegenerantSpecification::Amount ? given.total
                                                            : given.level,
                  ChamberName(s) + " chamber");
    const RegenerantQuantities q =
        ApplyRegenerantSpecification(form, given, c, RegenerantDensity(regenerant, c), installedVolume);
    regeneration.specificConsumption = q.level;
    step.regenerantAmount = q.level;
    step.specificRegenerantAmount = q.level;
    step.regenerantVolume = q.solutionVolume;
    step.totalRegenerantAmount = q.total;
}

std::unique_ptr<VECMSDesign> VECDesignAdaptor::CreateMSDesign(iex::ve::VEBaseProject* project,
                                                              const std::vector<iex::ve::Indices>& indices,
                                                              bool) const
{
    // Every part of the vessel reads through the one reading of the line.
    const MSReadScope scope(*this);
    MSLine(project, &indices);
    auto design = std::make_unique<VECMSDesign>(CreateMSBaseConfig(project, indices), MakeVECMessageManager());
    design->GetFilter().config = MSFilterConfig(project);
    design->GetFeed() = DetailUtility::LoadFeedConfig(project);

    for (int i = 1; i <= 3; ++i)
    {
        VECMSStepData step;
        step.config = MSStepConfig(project, i);
        const VECMSCompartmentConfig chamber = MSCompartmentConfig(project, i);
        const std::shared_ptr<VECMSStepComponentConfig> regeneration = MSStepComponentConfig(project, i);
        const VECComponentInput resin = CreateMSComponentInput(project, i);
        DoseMSChamber(project, MSStepNumber(project, i), step.config, *regeneration, resin.installedVolume);
        step.compartments.push_back(std::make_shared<VECMSCompartment>(chamber, resin));
        step.stepComponents.push_back(std::make_shared<VECMSStepComponent>(regeneration));
        step.CopyConfigToResult();
        design->GetSteps().push_back(std::move(step));
    }
    return design;
}

void VECDesignAdaptor::WriteMSProjectResults(iex::ve::VEBaseProject* project, const VECMSDesignResult& d) const
{
    Put(project, "project/wnetto", d.netThroughput);
    Put(project, "project/qnetto", d.netFlow);
    Put(project, "project/qbrutto", d.grossFlow.value);
    Put(project, "project/lz", d.runTime.value);
    Put(project, "project/wbrutto", d.grossThroughput.value);
    Put(project, "project/t.serv", d.serviceTime);
    Put(project, "project/vol.serv.all", d.ownWaterVolume);
    Put(project, "project/vol.waste.all", d.wasteWaterVolume);
    Put(project, "project/bv.serv", d.serviceBedVolumes);
    Put(project, "project/bv.waste", d.wasteBedVolumes);
    Put(project, "project/vol.inert.total", d.inertVolumeTotal);
    // The vessel's service and waste water as the regeneration sequence page shows them for a
    // multistep vessel (its totals row reads the project's figures, not a step's).
    Put(project, "project/vol.serv", d.ownWaterVolume);
    Put(project, "project/vol.waste", d.wasteWaterVolume);
}

void VECDesignAdaptor::WriteMSFilterResults(iex::ve::VEBaseProject* project, const VECMSFilterResult& f) const
{
    // The one vessel of the line, described at step 1.
    Put(project, "filter/d", f.diameter, 1, 1);
    Put(project, "filter/ds", f.wallThickness, 1, 1);
    Put(project, "filter/ds.gum", f.liningThickness, 1, 1);
    Put(project, "filter/fa", f.area, 1, 1);
    Put(project, "filter/v", f.velocity, 1, 1);
    Put(project, "filter/vmax", f.maximumVelocity, 1, 1);
    Put(project, "filter/dpmax", f.maximumPressureLoss, 1, 1);
    Put(project, "filter/h.cyl", f.cylinderHeight, 1, 1);
}

void VECDesignAdaptor::WriteMSStepResults(iex::ve::VEBaseProject* project, const VECMSStepData& data, int s) const
{
    const VECMSStepResult& r = *data.result;
    const VEResinRegenerationPhases& phases = r.Phases();
    auto step = [&](const char* key, double v) { Put(project, key, v, s); };
    auto comp = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, s); };
    // Without a cycle rinse the chamber spends no water or time on it, and its cycle flow and time
    // stay as read, for when the rinse is switched on again.
    step("step/q.cyc", data.config.cycleRinse ? r.cycleFlow : data.config.cycleRinseFlow);
    step("step/t.cyc", data.config.cycleRinse ? r.cycleTime : data.config.cycleRinseTime);
    step("step/v.cyc", r.cycleVelocity);
    step("step/vol.cyc", r.cycleVolume);
    step("step/bv.cyc", r.cycleBedVolumes);
    comp("stepcomp/t.bw", phases.backwashTime);
    comp("stepcomp/q.bw", phases.backwashFlow);
    comp("stepcomp/vol.bw", phases.backwashVolume);
    comp("stepcomp/v.bw", phases.backwashVelocity);
    comp("stepcomp/bv.bw", phases.backwashBedVolumes);
    comp("stepcomp/t.set", phases.settlingTime);
    comp("stepcomp/v.fast", phases.fastRinse.velocity);
    comp("stepcomp/t.fast", phases.fastRinse.time);
    comp("stepcomp/q.fast", phases.fastRinse.flow);
    comp("stepcomp/vol.fast", phases.fastRinse.volume);
    comp("stepcomp/bv.fast", phases.fastRinse.bedVolumes);
    step("step/vol.serv", r.serviceVolume);
    step("step/vol.waste", r.wasteVolume);
    step("step/bv.waste", r.wasteBedVolumes);
    step("step/bv.serv", r.serviceBedVolumes);
    step("step/t.serv", r.serviceTime);
    const char* const loads[] = {"step/m.th", "step/m.na_k_nh4", "step/m.other.c", "step/m.cl",
                                 "step/m.so4", "step/m.hco3",    "step/m.sio2",    "step/m.other.a"};
    const double m[] = {r.amountTh,  r.amountNaKNh4, r.amountOtherCations, r.amountCl,
                        r.amountSo4, r.amountHco3,   r.amountSio2,         r.amountOtherAnions};
    const char* const concentrations[] = {"step/c.th", "step/c.na_k_nh4", "step/c.other.c", "step/c.cl",
                                          "step/c.so4", "step/c.hco3",    "step/c.sio2",    "step/c.other.a"};
    const double c[] = {r.concentrationTh,  r.concentrationNaKNh4, r.concentrationOtherCations, r.concentrationCl,
                        r.concentrationSo4, r.concentrationHco3,   r.concentrationSio2,         r.concentrationOtherAnions};
    for (std::size_t k = 0; k < 8; ++k)
        step(loads[k], m[k]);
    for (std::size_t k = 0; k < 8; ++k)
        step(concentrations[k], c[k]);
    step("step/wnetto", r.netVolume);
    step("step/qnetto", r.netFlow);
    step("step/lz", r.runTime);
    step("step/wbrutto", r.grossThroughput);
    step("step/wqlf", r.conductivityEndPoint);
    step("step/wqws", r.resistivityEndPoint);
    // The rating holds silica in mg/l; the details hold it in ppb, the unit the entries are read in.
    step("step/wqsio2", r.silicaEndPoint * 1000.0);
    step("step/wqlf.info", r.conductivityReference);
    step("step/wqws.info", r.resistivityReference);
    step("step/wqsio2.info", r.silicaReference * 1000.0);
    // The level the chamber's regenerant was dosed at, where the regenerant is given as a volume
    // or an amount: what that quantity gives on the installed resin, which the resins page shows
    // and judges beside it. A level the user gives stays as entered (a level left at 0 doses the
    // catalogue's and stays 0).
    if (data.config.regenerantSpecification != RegenerantSpecification::Specific)
        step("step/rmb", r.specificRegenerantAmount);
}

void VECDesignAdaptor::WriteMSCompartmentResults(iex::ve::VEBaseProject* project, const VECMSCompartmentResult& cell,
                                                 int s) const
{
    auto put3 = [&](const char* key, double v) { Put(project, key, v, s, 1, s); };
    put3("compartment/sh.min.total", cell.bedHeightMinTotal);
    put3("compartment/sh.max.total", cell.bedHeightMaxTotal);
    put3("compartment/sh.max", cell.bedHeightMaxTotal);
    put3("compartment/h.cyl", cell.cylinderHeight);
    put3("compartment/h.fb", cell.freeboard);
    put3("compartment/h.fb.ratio", cell.freeboardRatio);
    put3("compartment/dpmax", cell.pressureDropTotal);
    put3("compartment/vol.inert", cell.inertVolume);
}

void VECDesignAdaptor::WriteMSComponentResults(iex::ve::VEBaseProject* project, const VEMSComponentResult& p,
                                               int s) const
{
    // The chamber's resin figures; its installed volume and a chosen resin stay as entered. A
    // chamber left without a resin name is rated with the default resin and, as a single bed of
    // the check is, named by it: the plant and filter pages and the printed report show the
    // stored name and would otherwise show the chamber without its resin.
    iex::ve::VEMSDesignAdaptor::WriteComponentResults(project, p, s);
    iex::ve::VEMSDesignAdaptor::NameChamberResin(project, p, s);
}

void VECDesignAdaptor::WriteMSStepComponentResults(iex::ve::VEBaseProject* project,
                                                   const VECMSStepComponent& regeneration, int s) const
{
    auto step = [&](const char* key, double v) { Put(project, key, v, s); };
    auto comp = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, s); };
    const std::shared_ptr<VECMSStepComponentResult> g = regeneration.GetCheckResult();
    if (!g)
        return;
    auto injection = [&](const char* v, const char* q, const char* diln, const char* t, const char* vol,
                         const char* bv, const PhaseValues& x, double dilutionFlow)
    {
        comp(v, x.velocity);
        comp(q, x.flow);
        comp(diln, dilutionFlow);
        comp(t, x.time);
        comp(vol, x.volume);
        comp(bv, x.bedVolumes);
    };
    auto phase = [&](const char* v, const char* q, const char* t, const char* vol, const char* bv,
                     const PhaseValues& x)
    {
        comp(v, x.velocity);
        comp(q, x.flow);
        comp(t, x.time);
        comp(vol, x.volume);
        comp(bv, x.bedVolumes);
    };
    injection("stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/q.diln1", "stepcomp/t.in1", "stepcomp/vol.in1",
              "stepcomp/bv.in1", g->injection[0], g->dilutionFlow[0]);
    injection("stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/q.diln2", "stepcomp/t.in2", "stepcomp/vol.in2",
              "stepcomp/bv.in2", g->injection[1], g->dilutionFlow[1]);
    phase("stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww", g->slowRinse);
    phase("stepcomp/v.block1", "stepcomp/q.block1", "stepcomp/t.block1", "stepcomp/vol.block1",
          "stepcomp/bv.block1", g->block1);
    phase("stepcomp/v.block2", "stepcomp/q.block2", "stepcomp/t.block2", "stepcomp/vol.block2",
          "stepcomp/bv.block2", g->block2);
    step("step/vol.d1", g->stockVolume[0]);
    step("step/vol.d2", g->stockVolume[1]);
    step("step/vol.a1", g->dilutedVolume[0]);
    step("step/vol.a2", g->dilutedVolume[1]);
    step("step/rb.ges", g->totalAmount);
    step("step/rb1", g->amount[0]);
    step("step/rb2", g->amount[1]);
    step("step/m.neutral", g->neutralAmount);
    step("step/rb.neutral", g->neutralRegenerant);
    step("step/rb.delta", g->regenerantDelta);
    // Regenerant per m3 of net water: the rating gives kg/m3, the detail holds g/m3.
    step("step/rb.spec", g->specificNeutral * 1000.0);
}

void VECDesignAdaptor::WriteMSResults(iex::ve::VEBaseProject* project, VECMSDesign& design) const
{
    // The feed first, as the vessel's rating blended it: a failure further on leaves the project
    // with the water the figures belong to.
    FeedCalculation feed(design.GetFeed());
    feed.Calculate();
    DetailUtility::SaveFeed(project, feed.GetResult());

    WriteMSProjectResults(project, design.GetResult());
    WriteMSFilterResults(project, design.GetFilter().result);
    const auto& steps = design.GetSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const int s = static_cast<int>(i) + 1;
        WriteMSStepResults(project, steps[i], s);
        if (!steps[i].compartments.empty() && steps[i].compartments.front())
        {
            const VECMSCompartment& chamber = *steps[i].compartments.front();
            WriteMSCompartmentResults(project, chamber.GetResult(), s);
            if (const std::shared_ptr<VEMSComponentResult> resin = chamber.GetComponentResult())
                WriteMSComponentResults(project, *resin, s);
        }
        if (!steps[i].stepComponents.empty() && steps[i].stepComponents.front())
            WriteMSStepComponentResults(project, *steps[i].stepComponents.front(), s);
    }
    // A vessel is not costed: the cost figures a line rated before left in the project would be
    // shown and reported as the vessel's, so they are cleared.
    for (const char* key : {"cost/cost.oper.annual", "cost/cost.npv", "cost/cc.watercost", "cost/op.watercost",
                            "cost/system.watercost", "cost/cost.op.total", "cost/cost.system.total",
                            "cost/cc.cost.resin.total", "cost/op.cost.regen.total", "cost/op.cost.water.total"})
        Put(project, key, 0.0);

    // The solution volume of each chamber's regenerant, which the resins page shows beside the
    // level or the amount the regenerant is given as; a volume the user gives stays as entered.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].config.regenerantSpecification != RegenerantSpecification::Volume)
            Put(project, "step/vol.d", steps[i].config.regenerantVolume, static_cast<int>(i) + 1);
}

} // namespace iex::vec
