#include <vnmod_vec/VECDesignAdaptor.h>

#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <vneengine/Regeneration.h>

#include <algorithm>
#include <cmath>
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
    auto config = std::make_unique<VECBaseConfig>();
    config->grossFlow = project->GetDouble("project/qbrutto");
    if (!(config->grossFlow > 0.0) || !std::isfinite(config->grossFlow))
        throw std::invalid_argument("Enter the gross flow of the line: the installed resins are rated at that flow.");

    ResinVolumes installed;
    std::vector<int> stepNumbers;
    std::vector<bool> liftBeds;
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        const iex::ve::Indices& x = indices[i];
        VECStepConfig step;
        step.stepNumber = x.step;
        config->steps.push_back(step);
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

    config->line = CreateVEBaseConfig(project, indices, true);
    config->line->calculateDiameter = project->GetBool("project/calculate.diameter");
    // Every resin input holds what is installed: capacity, regeneration, beds, pressure drops and
    // costs all belong to the installed volume.
    SetInstalledVolumes(*config->line, stepNumbers, liftBeds, installed);

    // The regenerant of every step as the user gives it: a level per litre of the dosed resin,
    // the solution volume as supplied, or the total amount.
    const RegenerantSpecification form = ReadRegenerantForm(project);
    for (std::size_t i = 0; i < config->steps.size() && i < config->line->steps.size(); ++i)
    {
        VECStepConfig& step = config->steps[i];
        const VEStepConfig* line = config->line->steps[i].get();
        const std::string where = std::string(i == 0 ? "cation" : i == 1 ? "anion" : "polisher") + " step";
        step.regenerantSpecification = form;
        switch (form)
        {
        case RegenerantSpecification::Specific:
        {
            // The entered level; without one the level the line's configuration starts from.
            const double level = project->GetDouble("step/rmb", step.stepNumber);
            step.specificRegenerantAmount =
                std::isfinite(level) && level > 0.0 ? level : (line ? line->specificConsumption : 0.0);
            break;
        }
        case RegenerantSpecification::Volume:
            step.regenerantVolume = project->GetDouble("step/vol.d", step.stepNumber);
            CheckQuantity(step.regenerantVolume, where);
            break;
        case RegenerantSpecification::Amount:
            step.totalRegenerantAmount = project->GetDouble("step/rb.ges", step.stepNumber);
            CheckQuantity(step.totalRegenerantAmount, where);
            break;
        }
    }
    config->feed = DetailUtility::LoadFeedConfig(project);
    config->costs = CreateCostInput(project);
    return config;
}

void VECDesignAdaptor::WriteRegenerantQuantities(iex::ve::VEBaseProject* project, const VECBaseConfig& config,
                                                 const std::vector<RegenerantQuantities>& quantities) const
{
    for (std::size_t i = 0; i < quantities.size() && i < config.steps.size(); ++i)
        if (DetailData* d = project->FindDetail("step/vol.d", config.steps[i].stepNumber, -1, -1, -1))
            d->SetValue(quantities[i].solutionVolume);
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

    // A chamber swells by its resin's expansion rate, and its rating starts from the safety factor
    // the last rating used (the line's own factor until there is one).
    std::string resinName = project->GetText("compcomp/resin.name", s, 1, s, s).utf8_string();
    if (resinName.find_first_not_of(" \t") == std::string::npos)
        resinName = resin.resinName;
    const DetailData rate = Settings::GetSetting(project->GetModuleType(), "rate.exp", "-", resinName, "-");
    if (rate.IsOk())
        resin.swelling = rate.GetDoubleValue();
    const double startFactor = project->GetDouble("compcomp/sf.init", s, 1, s, s);
    if (std::isfinite(startFactor) && startFactor > 0.0)
        resin.safetyFactor = startFactor;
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
