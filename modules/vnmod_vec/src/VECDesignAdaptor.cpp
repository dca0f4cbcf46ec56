#include <vnmod_vec/VECDesignAdaptor.h>

#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <vneengine/Regeneration.h>

#include <vncommon/messages/VECMessages.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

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

} // namespace

std::unique_ptr<VECBaseConfig> VECDesignAdaptor::CreateConfig(iex::ve::VEBaseProject* project,
                                                              const std::vector<iex::ve::Indices>& indices) const
{
    const double grossFlow = project->GetDouble("project/qbrutto");
    if (!(grossFlow > 0.0) || !std::isfinite(grossFlow))
        throw std::invalid_argument("Enter the gross flow of the line: the installed resins are rated at that flow.");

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

    std::unique_ptr<VEBaseConfig> line = CreateVEBaseConfig(project, indices, true);
    // Every resin input holds what is installed: capacity, regeneration, beds, pressure drops and
    // costs all belong to the installed volume.
    SetInstalledVolumes(*line, stepNumbers, liftBeds, installed);

    auto config = std::make_unique<VECBaseConfig>();
    static_cast<IEXConfig&>(*config) = static_cast<const IEXConfig&>(*line);
    config->grossFlow = LinkedValue(grossFlow, 0);
    config->backwashSeparation = line->backwashDemineralized;
    config->neutralization = line->neutralize;
    config->useDecarbonator = line->useDecarbonator;
    config->decarbonatorAfterWba = line->decarbonatorAfterWba;
    config->co2AfterDecarbonator = line->co2After;
    config->calculateDiameter = project->GetBool("project/calculate.diameter");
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
            const double throughput = polisher->throughputValue;
            auto p = std::make_shared<VECPolisherStepConfig>(std::move(from));
            p->grossThroughput = throughput;
            step = p;
        }
        else
            step = std::make_shared<VECStepConfig>(std::move(from));
        const int side = static_cast<int>(i) + 1;
        step->configuration = side == 1   ? project->GetText("arrangement/cap.config.c").utf8_string()
                              : side == 2 ? project->GetText("arrangement/cap.config.a").utf8_string()
                                          : project->GetConfigP().utf8_string();
        step->twoFilters = side == 1 ? project->IsTwoFilterC() : side == 2 && project->IsTwoFilterA();
        step->layeredBed = side == 1 ? project->IsLayeredC() : side == 2 && project->IsLayeredA();
        const wxString process = project->GetProcess(side);
        step->isProcessGsOrGg = process == "GS" || process == "GG";
        step->cycle.cycleFlow = step->cycleRinseFlow;
        step->cycle.cycleTime = step->cycleRinseTime;
        step->regenerantSpecification = form;
        const std::string where = std::string(i == 0 ? "cation" : i == 1 ? "anion" : "polisher") + " step";
        switch (form)
        {
        case RegenerantSpecification::Specific:
        {
            // The entered level; without one the level the line's configuration starts from.
            const double level = project->GetDouble("step/rmb", stepNumber);
            step->specificRegenerantAmount = std::isfinite(level) && level > 0.0 ? level : step->specificConsumption;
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
        // The check's own record of every resin: the highest temperature it stands and the
        // safety factor its rating starts from.
        const std::size_t resins = std::accumulate(step->filters.begin(), step->filters.end(), std::size_t{0},
                                                   [](std::size_t n, const VEFilterConfig& f)
                                                   {
                                                       for (const VECompartmentInput& c : f.compartments)
                                                           n += c.components.size();
                                                       return n;
                                                   });
        std::size_t at = 0;
        for (VEFilterConfig& filter : step->filters)
            for (VECompartmentInput& compartment : filter.compartments)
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
                        resin = std::make_shared<VECComponentInput>(*component);
                    resin->isWeakResin = step->weakStage && resins > 1 && at == 0;
                    resin->initialSafetyFactor = resin->safetyFactor;
                    const DetailData limit =
                        Settings::GetSetting(project->GetModuleType(), "temp.max", "-", resin->resinType, "-");
                    resin->maxTemperature = limit.IsOk() ? limit.GetDoubleValue() : 0.0;
                    component = resin;
                    ++at;
                }
        config->steps.push_back(step);
    }
    return config;
}

std::unique_ptr<VECDesign> VECDesignAdaptor::CreateDesign(iex::ve::VEBaseProject* project,
                                                          const std::vector<iex::ve::Indices>& indices) const
{
    std::unique_ptr<VECBaseConfig> config = CreateConfig(project, indices);
    auto design = std::make_unique<VECDesign>(
        std::move(config),
        std::make_unique<VECMessageManager>(VECMessageTable, VECMessageGroupTable, VECMessageOrder),
        std::make_unique<VECostCalculator>(CreateCostInput(project)));
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(project));
    return design;
}

void VECDesignAdaptor::WriteResults(iex::ve::VEBaseProject* project, const VECDesignFinalResult& result,
                                    const std::vector<iex::ve::Indices>& indices, VEDesign& line,
                                    const std::vector<long>& messageFlags) const
{
    VEDesignAdaptor::WriteResults(project, LineView(result), indices, line.GetConfig(), line.GetFeedResult(),
                                  messageFlags);
    for (std::size_t i = 0; i < result.stepResults.size() && i < indices.size(); ++i)
    {
        const VECStepResult& step = *result.stepResults[i];
        const int s = indices[i].step;
        if (DetailData* d = project->FindDetail("step/vol.d", s, -1, -1, -1))
            d->SetValue(step.regenerantVolume);
        const bool liftBed = project->IsLiftBed(static_cast<int>(i) + 1);
        const auto& filters = step.filterResultData;
        for (std::size_t fi = 0; fi < filters.size(); ++fi)
            for (std::size_t ci = 0; ci < filters[fi].compartments.size(); ++ci)
            {
                const int f = static_cast<int>(fi) + 1, c = static_cast<int>(ci) + 1;
                const auto& resins = filters[fi].compartments[ci].componentResults;
                for (std::size_t k = 0; k < resins.size(); ++k)
                    if (DetailData* d = project->FindDetail(
                            "compcomp/sf.init", s, f, c,
                            ResinNumber(f, c, resins.size(), filters[fi].compartments.size(), liftBed, k)))
                        d->SetValue(resins[k].appliedSafetyFactor);
            }
    }
}

std::unique_ptr<VEMSDesign> VECMSDesignAdaptor::CreateConfig(iex::ve::VEBaseProject* project,
                                                             const std::vector<iex::ve::Indices>& indices,
                                                             bool flag) const
{
    m_quantities.clear();
    m_safetyFactors.clear();
    return VEMSDesignAdaptor::CreateConfig(project, indices, flag);
}

void VECMSDesignAdaptor::CompleteChamber(iex::ve::VEBaseProject* project, int s, VEMSStepConfig& stepConfig,
                                         IEXComponentConfig& resin, VEMSStepComponentConfig& regeneration) const
{
    // Chamber s of the vessel holds the resin of step s (cation, anion, polishing cation).
    static const char* const kChamber[] = {"cation", "anion", "polishing"};
    const std::string chamber = s >= 1 && s <= 3 ? kChamber[s - 1] : "third";
    const double installed = project->GetDouble("compcomp/vol.total", s, 1, s, s);
    if (!std::isfinite(installed) || !(installed > 0.0))
        throw std::invalid_argument("Enter the installed resin volume of the " + chamber +
                                    " chamber of the multistep vessel.");
    resin.installedVolume = installed;

    // A chamber swells by its resin's expansion rate. Its safety factor is the one the pages edit
    // ("compcomp/sf", the resins and the plant page); the rating records it as where the next
    // one starts.
    std::string resinName = project->GetText("compcomp/resin.name", s, 1, s, s).utf8_string();
    if (resinName.find_first_not_of(" \t") == std::string::npos)
        resinName = resin.resinName;
    const DetailData rate = Settings::GetSetting(project->GetModuleType(), "rate.exp", "-", resinName, "-");
    if (rate.IsOk())
        resin.swelling = rate.GetDoubleValue();
    if (m_safetyFactors.size() < static_cast<std::size_t>(std::max(s, 0)))
        m_safetyFactors.resize(static_cast<std::size_t>(std::max(s, 0)), 0.0);
    if (s >= 1)
        m_safetyFactors[static_cast<std::size_t>(s - 1)] = resin.safetyFactor;

    // The chamber's regenerant in the form the user gives it, dosed on the chamber's installed
    // resin. The polishing chamber takes the cation chamber's acid when it names none.
    std::string regenerant = regeneration.regenerant;
    if (regenerant.empty() && s == 3)
        regenerant = project->GetText("step/rm", 1).utf8_string();
    double c = regeneration.stockConcentration;
    if (!(c > 0.0))
    {
        const DetailData setting =
            Settings::GetSetting(project->GetModuleType(), "konzd.init", regenerant, "-", "-");
        c = setting.IsOk() ? setting.GetDoubleValue() : 0.0;
    }
    const RegenerantSpecification form = ReadRegenerantForm(project);
    RegenerantQuantities given;
    given.level = regeneration.specificConsumption;
    given.solutionVolume = project->GetDouble("step/vol.d", s);
    given.total = project->GetDouble("step/rb.ges", s);
    const std::string where = chamber + " chamber";
    if (form == RegenerantSpecification::Volume)
        CheckQuantity(given.solutionVolume, where);
    else if (form == RegenerantSpecification::Amount)
        CheckQuantity(given.total, where);
    else
        CheckQuantity(given.level, where);
    const RegenerantQuantities q =
        ApplyRegenerantSpecification(form, given, c, RegenerantDensity(regenerant, c), installed);
    regeneration.specificConsumption = q.level;
    stepConfig.specificConsumption = q.level;
    if (m_quantities.size() < static_cast<std::size_t>(std::max(s, 0)))
        m_quantities.resize(static_cast<std::size_t>(std::max(s, 0)));
    if (s >= 1)
        m_quantities[static_cast<std::size_t>(s - 1)] = q;
}

void VECMSDesignAdaptor::WriteResults(iex::ve::VEBaseProject* project, VEMSDesign& design) const
{
    VEMSDesignAdaptor::WriteResults(project, design);
    for (std::size_t i = 0; i < m_quantities.size(); ++i)
        if (DetailData* d = project->FindDetail("step/vol.d", static_cast<int>(i) + 1, -1, -1, -1))
            d->SetValue(m_quantities[i].solutionVolume);
    // The factor each chamber was rated with is where its next rating starts.
    for (std::size_t i = 0; i < m_safetyFactors.size(); ++i)
    {
        const int s = static_cast<int>(i) + 1;
        if (DetailData* d = project->FindDetail("compcomp/sf.init", s, 1, s, s))
            d->SetValue(m_safetyFactors[i]);
    }
}

} // namespace iex::vec
