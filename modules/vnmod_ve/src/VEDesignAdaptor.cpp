#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/OperatingCapacity.h>
#include <vneengine/SettingKeys.h>
#include <vnproject/groups/DetailUtility.h>

#include <stdexcept>

#include "VEDesignAdaptorInternal.h"

namespace iex::ve
{

using namespace internal;

namespace
{

// Reads one of the three linked plant values and whether the user entered it since the last
// calculation; the entry mark is consumed.
struct PlantValue
{
    double value = 0.0;
    bool entered = false;
};

PlantValue TakePlantValue(VEBaseProject* project, const char* name)
{
    PlantValue v;
    if (DetailData* d = project->FindDetail(name))
    {
        v.value = d->GetDoubleValue();
        v.entered = d->HasChanged();
        if (v.entered)
            InitMarkScope::ConsumedEntry(d);
        d->SetChanged(false);
    }
    return v;
}

} // namespace

namespace
{
struct ConsumedMarks
{
    std::vector<DetailData*> init, entries;
};
ConsumedMarks* g_consumedMarks = nullptr;
} // namespace

InitMarkScope::InitMarkScope()
{
    if (g_consumedMarks)
        return;
    m_outer = true;
    g_consumedMarks = new ConsumedMarks();
}

InitMarkScope::~InitMarkScope()
{
    if (!m_outer)
        return;
    if (!m_committed)
    {
        for (DetailData* d : g_consumedMarks->init)
            d->SetNeedsInit(true);
        for (DetailData* d : g_consumedMarks->entries)
            d->SetChanged(true);
    }
    delete g_consumedMarks;
    g_consumedMarks = nullptr;
}

void InitMarkScope::Consumed(DetailData* detail)
{
    if (g_consumedMarks && detail)
        g_consumedMarks->init.push_back(detail);
}

void InitMarkScope::ConsumedEntry(DetailData* detail)
{
    if (g_consumedMarks && detail)
        g_consumedMarks->entries.push_back(detail);
}

double VEBaseDesignAdaptor::ValueOrDefault(DetailData* detail, double fallback)
{
    if (!detail)
        return fallback;
    if (detail->NeedsInit() || detail->GetDoubleValue() == 0.0)
    {
        if (detail->NeedsInit())
            InitMarkScope::Consumed(detail);
        detail->SetNeedsInit(false);
        return fallback;
    }
    return detail->GetDoubleValue();
}

double VEBaseDesignAdaptor::ValueOrDefaultWhenFlagged(DetailData* detail, double fallback)
{
    if (!detail)
        return fallback;
    if (detail->NeedsInit())
    {
        InitMarkScope::Consumed(detail);
        detail->SetNeedsInit(false);
        return fallback;
    }
    return detail->GetDoubleValue();
}

wxString VEBaseDesignAdaptor::TextOrDefault(DetailData* detail, const wxString& fallback)
{
    if (!detail)
        return fallback;
    if (detail->NeedsInit() || wxString(detail->GetStringValue()).Trim().Trim(false).empty())
    {
        if (detail->NeedsInit())
            InitMarkScope::Consumed(detail);
        detail->SetNeedsInit(false);
        return fallback;
    }
    return detail->GetStringValue();
}

// ---- configuration ----------------------------------------------------------------------------

std::unique_ptr<VEDesign> VEDesignAdaptor::CreateDesign(VEBaseProject* project,
                                                        const std::vector<Indices>& indices,
                                                        bool initialize) const
{
    auto costs = std::make_unique<VECostCalculator>(CreateCostInput(project));
    auto messages = MakeVEMessageManager();
    auto config = CreateVEBaseConfig(project, indices, initialize);
    config->calculateDiameter = project->GetBool("project/calculate.diameter");
    auto design = std::make_unique<VEDesign>(std::move(config), std::move(messages), std::move(costs));
    AddFeed(project, *design);
    return design;
}

std::unique_ptr<VEBaseConfig> VEBaseDesignAdaptor::CreateVEBaseConfig(VEBaseProject* project,
                                                                      const std::vector<Indices>& indices,
                                                                      bool designFlag) const
{
    auto config = std::make_unique<VEBaseConfig>();
    const PlantValue volume = TakePlantValue(project, "project/wbrutto");
    const PlantValue flow = TakePlantValue(project, "project/qbrutto");
    const PlantValue time = TakePlantValue(project, "project/lz");
    config->grossThroughput = LinkedValue(volume.value, volume.entered ? 0 : 1);
    config->grossFlow = LinkedValue(flow.value, flow.entered ? 0 : 1);
    config->runTime = LinkedValue(time.value, time.entered ? 0 : 1);
    if (!volume.entered && !flow.entered && !time.entered)
    {
        // Values stored or set without an entry mark: the flow and the run time stand, the
        // volume per cycle follows from them.
        config->grossFlow.notGiven = flow.value > 0.0 ? 0 : 1;
        config->runTime.notGiven = time.value > 0.0 ? 0 : 1;
    }
    config->grossFlowGiven = !project->GetBool("arrangement/calculate.qbrutto");
    if (indices.size() < 2)
        throw std::invalid_argument("A demineralization line needs a cation and an anion side.");
    const int cationStep = indices[0].step;
    config->steps.push_back(std::make_shared<VEStepConfig>(CreateCationStepConfig(project, indices[0], designFlag)));
    config->neutralize = project->GetBool("step/neutral", cationStep);
    config->co2After = project->GetDouble("arrangement/cap.co2after"); // meq/l
    config->useDecarbonator = project->UseDecarbonater();
    config->decarbonatorAfterWba = project->IsDecarbonaterAfterWBA();
    config->backwashDemineralized = project->GetBool("step/bwsep.demi", cationStep);
    config->steps.push_back(std::make_shared<VEStepConfig>(CreateAnionStepConfig(project, indices[1], designFlag)));
    if (project->HasPolisher())
    {
        if (indices.size() < 3)
            throw std::invalid_argument("The polisher of the line has no position.");
        config->steps.push_back(std::make_shared<VEPolisherStepConfig>(PolisherStepConfig(
            project, "P", project->GetProcess(3), true, false, indices[2], false, designFlag)));
    }
    for (std::size_t i = 0; i < config->steps.size(); ++i)
        if (indices[i].step < 0)
            throw std::invalid_argument("The arrangement of side " + std::to_string(i + 1) +
                                        " is not a configuration this module calculates.");
    return config;
}

VEStepConfig VEBaseDesignAdaptor::CreateCationStepConfig(VEBaseProject* project, const Indices& indices,
                                                         bool designFlag) const
{
    return CreateStepConfig(project, "C", project->GetProcess(1), project->HasSAC(), project->HasWAC(), indices,
                            project->IsTwoFilterC(), designFlag, project->IsLayeredC());
}

VEStepConfig VEBaseDesignAdaptor::CreateAnionStepConfig(VEBaseProject* project, const Indices& indices,
                                                        bool designFlag) const
{
    return CreateStepConfig(project, "A", project->GetProcess(2), project->HasSBA(), project->HasWBA(), indices,
                            project->IsTwoFilterA(), designFlag, project->IsLayeredA());
}

VEStepConfig VEBaseDesignAdaptor::CreateStepConfig(VEBaseProject* project, const std::string& side,
                                                   const std::string& process, bool hasStrong, bool hasWeak,
                                                   const Indices& indices, bool twoFilters, bool designFlag,
                                                   bool layered) const
{
    return StepConfig(project, side, process, hasStrong, hasWeak, indices, twoFilters, designFlag, layered);
}

VEStepConfig VEDesignAdaptor::CreateStepConfig(VEBaseProject* project, const std::string& side,
                                               const std::string& process, bool hasStrong, bool hasWeak,
                                               const Indices& indices, bool twoFilters, bool designFlag,
                                               bool layered) const
{
    const int s = indices.step;
    DetailData* level = project->FindDetail("step/rmb", s);
    const bool levelMarked = level && level->NeedsInit();
    DetailData* regenerant = project->FindDetail("step/rm", s);
    const bool regenerantMarked = regenerant && regenerant->NeedsInit();
    VEStepConfig c = StepConfig(project, side, process, hasStrong, hasWeak, indices, twoFilters, designFlag, layered);
    // The line's regenerant amount once more: a line with both resins starts from the start
    // level of its regenerant, any other from the level the project holds. A level marked for
    // initialisation or holding 0 keeps the catalogue's level just taken: a dose of 0 would
    // regenerate nothing.
    if (hasStrong && hasWeak)
    {
        // The regenerant the line was just built with.
        if (regenerantMarked)
            regenerant->SetNeedsInit(true);
        const std::string rm = TextOrDefault(regenerant, DefaultRegenerant(project, s)).ToStdString();
        SetRegenerantAmount(c, ProjectSetting(project, "rmb.start", rm));
    }
    else if (level && !levelMarked && level->GetDoubleValue() > 0.0)
        SetRegenerantAmount(c, level->GetDoubleValue());
    return c;
}

void VEBaseDesignAdaptor::SetRegenerantAmount(VEStepConfig& config, double amount)
{
    config.regenerantAmount = amount;
    config.regeneration.specificConsumption = amount;
    config.regeneration.amountInput.specificConsumption = amount;
}

std::string VEBaseDesignAdaptor::MakeResinKindText(int side, bool weak)
{
    if (side == 2)
        return weak ? "WBA" : "SBA";
    if (side == 1 || side == 3)
        return weak ? "WAC" : "SAC";
    return "SAC";
}

int VEBaseDesignAdaptor::RegenerantKind(const std::string& regenerant)
{
    if (regenerant == "HCl")
        return 0;
    if (regenerant == "H2SO4")
        return 1;
    return 2;
}

namespace
{

// A mark consumed by an earlier reader of the same configuration is set again, so that every
// reader of one build takes the same default.
void Remark(DetailData* detail, bool marked)
{
    if (detail && marked)
        detail->SetNeedsInit(true);
}

bool Marked(const DetailData* detail)
{
    return detail && detail->NeedsInit();
}

// A detail's needs-initialisation mark as it stood when a step's build began. The builders that
// read the detail one after another each give the mark back first, so all of them take the same
// default.
struct EntryMark
{
    explicit EntryMark(DetailData* d) : detail(d), marked(Marked(d)) {}
    void Restore() const { Remark(detail, marked); }
    DetailData* detail;
    bool marked;
};

// The resin the end points of a line belong to: the strong resin, the weak one on an anion side
// without a strong resin.
DetailData* EndPointResin(VEBaseProject* project, int step, bool hasStrong, const Indices& indices)
{
    const bool strong = step != 2 || hasStrong;
    return project->FindDetail("compcomp/resin.name", step, strong ? indices.filter2 : indices.filter1,
                               strong ? indices.compartment2 : indices.compartment1,
                               strong ? indices.component2 : indices.component1);
}

} // namespace

void VEBaseDesignAdaptor::TakeRegenerationAndCycle(VEBaseProject* project, const std::string& side,
                                                   const std::string& process, const Indices& indices, bool hasWeak,
                                                   bool hasStrong, bool twoFilters, VEStepConfig& c) const
{
    const int s = indices.step;
    c.regeneration = CreateStepRegeneration(project, side, process, indices, hasWeak, hasStrong, twoFilters);
    c.hasWeakResin = hasWeak;
    c.hasStrongResin = hasStrong;
    const bool cycleRinse = project->GetBool("step/cyclerinse", s);
    c.cycleRinse = cycleRinse;
    // Without a cycle rinse the step spends no time and water on it.
    const StepCycleInput cycle = CreateCycleInput(project, indices);
    c.cycleRinseTime = cycleRinse ? cycle.cycleTime : 0.0;
    c.cycleRinseFlow = cycleRinse ? cycle.cycleFlow : 0.0;
    // The separate backwash is the plant's, set at the cation step. So is the neutralisation,
    // which the design configuration carries; a line or polisher keeps its own flag unset.
    c.separateBackwash = project->GetBool("step/bwsep.demi", 1);
    c.dilutionDemi = project->GetBool("step/dilution.demi", s);
    c.twoFilters = twoFilters;
}

VEStepConfig VEBaseDesignAdaptor::StepConfig(VEBaseProject* project, const std::string& side,
                                             const std::string& process, bool hasStrong, bool hasWeak,
                                             const Indices& indices, bool twoFilters, bool designFlag,
                                             bool layered) const
{
    const int s = indices.step;
    const std::string module = project->GetModuleType();
    const EntryMark level(project->FindDetail("step/rmb", s));
    const EntryMark temperature(project->FindDetail("step/bw.temp", s));
    const EntryMark regenerant(project->FindDetail("step/rm", s));
    const EntryMark endPointResin(EndPointResin(project, s, hasStrong, indices));

    // The line and its process.
    VEStepConfig c;
    c.liftBed = process == "LB";
    c.upcore = process == "UC";
    c.capConfiguration = project->GetConfig(s).ToStdString();

    // Regenerant: a blank one is the side's default, which the calculation then runs with.
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", s), DefaultRegenerant(project, s)).ToStdString();
    c.regenerant = rm;
    c.regenerantKind = RegenerantKind(rm);

    // Fast-rinse bed volumes: an entered 0 stands.
    const bool cycleRinse = project->GetBool("step/cyclerinse", s);
    const SettingKey fastKey = MakeFastRinseBedVolumesSettingKey(module, s, cycleRinse);
    c.fastRinseBedVolumes =
        ValueOrDefaultWhenFlagged(project->FindDetail("step/bv.fast.in", s), ProjectSetting(project, fastKey.name));

    // Every reader of the regenerant takes the one the line runs with.
    regenerant.Restore();
    TakeRegenerationAndCycle(project, side, process, indices, hasWeak, hasStrong, twoFilters, c);
    c.layered = layered;
    // The cation and anion lines carry no run time of their own: they run the plant's cycle,
    // which the design configuration holds.

    // Backwash of each resin position; only a line backwashed in its own filter works
    // out a backwash velocity.
    c.backwash = CreateBackwashInputs(project, hasStrong, hasWeak, indices, layered);
    c.gsProcess = process == "GS" || process == "GG";

    // A conductivity just entered sets the end point; otherwise the resistivity does.
    TakeEndPointEntries(project, s, c);

    // End points, the informative references and the silica end point.
    if (m_stepReadsDefaultResin)
        endPointResin.Restore();
    TakeLineEndPoints(project, s, process, hasStrong, indices, c);

    // Backwash temperature.
    temperature.Restore();
    c.backwashTemperature = MakeCelsius(ValueOrDefault(temperature.detail, ProjectSetting(project, "bw.temp.init")));

    // Specific regenerant consumption: a line with both resins starts from the start
    // level (the weak resin takes the excess of the strong one); otherwise the entered level.
    if (hasWeak && hasStrong)
        SetRegenerantAmount(c, ProjectSetting(project, "rmb.start", rm));
    else
    {
        level.Restore();
        const SettingKey key = MakeRegenerantConsumptionSettingKey(module, s, process, rm, hasWeak);
        SetRegenerantAmount(c, ValueOrDefault(level.detail, ProjectSetting(project, key.name, rm, "-", key.process)));
    }

    // Injection time limits of the regenerant contact (messages on too short or too long a
    // contact); a progressive regeneration counts both dilutions.
    const Range injection = SettingRange(project, "t.in.init");
    c.timeLimits.push_back({injection.minimum, injection.maximum, c.regeneration.progressive});

    // Filters: the weak resin's own filter, then the strong resin's; one filter, built for the
    // second filter index, for a layered or compound line.
    if (hasWeak && (twoFilters || !hasStrong))
        c.filters.push_back(FilterConfig(project, process, s, indices.filter1, designFlag, twoFilters, layered,
                                         c.liftBed, hasWeak, hasStrong, c));
    if (hasStrong)
        c.filters.push_back(FilterConfig(project, process, s, indices.filter2, designFlag, twoFilters, layered,
                                         c.liftBed, hasWeak, hasStrong, c));

    // Capacity parameters of the side.
    regenerant.Restore();
    if (side == "C")
        c.capacityParameters = MakeCationCapacityParameters(project, hasWeak, hasStrong, indices);
    else
        c.capacityParameters = MakeAnionCapacityParameters(project, hasWeak, hasStrong, indices);
    // Only a weak resin may run beyond its capacity before it is enlarged.
    const auto* lineParameters = dynamic_cast<const VECapacityCalculationParameter*>(c.capacityParameters.get());
    const double overrunStart = lineParameters && hasWeak ? lineParameters->allowedOverrun : 0.0;
    for (auto& f : c.filters)
        for (auto& compartment : f.compartments)
            for (auto& component : compartment.components)
                if (component->overrunIterationEnabled)
                    component->allowedOverrun = overrunStart;
    return c;
}

VEPolisherStepConfig VEBaseDesignAdaptor::PolisherStepConfig(VEBaseProject* project, const std::string& side,
                                                             const std::string& process, bool hasStrong,
                                                             bool hasWeak, const Indices& indices, bool twoFilters,
                                                             bool designFlag) const
{
    const int s = indices.step;
    const std::string module = project->GetModuleType();
    const EntryMark level(project->FindDetail("step/rmb", s));
    const EntryMark temperature(project->FindDetail("step/bw.temp", s));
    const wxString configuration = project->GetConfigP();
    const EntryMark regenerant(project->FindDetail("step/rm", s));

    // Volume, its own cycle, regenerant and regeneration type. The polisher runs the cycle
    // typed (or found by an earlier design) for it, and without one the cycle its bed gives.
    VEPolisherStepConfig c;
    c.polisherValue = project->GetDouble("step/wbrutto", s);
    c.runTime = project->GetDouble("step/lz", s);
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", s), DefaultRegenerant(project, s)).ToStdString();
    c.regenerant = rm;
    c.regenerationType = project->GetText("step/reg.type", s).utf8_string();
    c.regenerantKind = RegenerantKind(rm);
    // The counter-flow arrangement text belongs to the cation and anion lines; the polisher's
    // configuration chooses its resin below.

    // Regeneration, resins, cycle rinse and the plant's switches as on a line, with the
    // regenerant the polisher runs with.
    regenerant.Restore();
    TakeRegenerationAndCycle(project, side, process, indices, hasWeak, hasStrong, twoFilters, c);

    // Backwash.
    c.backwash = CreateBackwashInputs(project, hasStrong, hasWeak, indices, false);
    c.gsProcess = process == "GS" || process == "GG";

    // The resin the end-point defaults belong to: a weak cation resin when the polisher is
    // configured so.
    const std::string resin =
        TextOrDefault(project->FindDetail("compcomp/resin.name", s, indices.filter2, indices.compartment2,
                                          indices.component2),
                      wxString::FromUTF8(DefaultResin(project, s, configuration == "WAC")))
            .ToStdString();
    // The informative references.
    c.resistivityReference = ValueOrDefault(project->FindDetail("step/wqws.info", s),
                                            ProjectSetting(project, "wqws.init", "-", resin, process));
    // The permissible conductivity as stored; one still waiting for its first value, or 0,
    // follows from the resistivity reference.
    c.conductivityReference =
        ValueOrDefault(project->FindDetail("step/wqlf.info", s), PermissibleConductivity(c.resistivityReference));
    // Resistivity end point: its own, else the inverse of the catalogue's conductivity limit.
    const double conductivityLimit = ProjectSetting(project, "wqlf.limit", "-", "-", process);
    c.resistivityEndPoint = ValueOrDefault(project->FindDetail("step/wqws", s), SafeDivide(1.0, conductivityLimit));
    // The polisher takes up what the line ahead of it lets through: its load follows the end
    // point requested of the cation line (its second position), not one of the polisher's own.
    const int line = project->GetIndex(1);
    c.conductivityEndPoint =
        ValueOrDefault(project->FindDetail("step/wqlf", line > 0 ? line : s), conductivityLimit);

    // Backwash temperature, fast-rinse bed volumes, the entry of its own end point, silica.
    temperature.Restore();
    c.backwashTemperature = MakeCelsius(ValueOrDefault(temperature.detail, ProjectSetting(project, "bw.temp.init")));
    const SettingKey fastKey = MakeFastRinseBedVolumesSettingKey(module, s, c.cycleRinse);
    c.fastRinseBedVolumes =
        ValueOrDefaultWhenFlagged(project->FindDetail("step/bv.fast.in", s), ProjectSetting(project, fastKey.name));
    TakeEndPointEntries(project, s, c);
    c.silicaEndPoint =
        ValueOrDefault(project->FindDetail("step/wqsio2", s), ProjectSetting(project, "wqsio2.init")) /
        1000.0;
    c.silicaReference = ValueOrDefault(project->FindDetail("step/wqsio2.info", s),
                                       ProjectSetting(project, "wqsio2.init", "-", resin, process)) /
                        1000.0;

    // Specific regenerant consumption.
    level.Restore();
    const SettingKey key = MakeRegenerantConsumptionSettingKey(module, s, process, rm, hasWeak);
    SetRegenerantAmount(c, ValueOrDefault(level.detail, ProjectSetting(project, key.name, rm, "-", key.process)));

    const Range injection = SettingRange(project, "t.in.init");
    c.timeLimits.push_back({injection.minimum, injection.maximum, c.regeneration.progressive});

    // The one filter.
    c.filters.push_back(PolisherFilterConfig(project, process, s, indices.filter2, designFlag, c));

    // Capacity parameters of the polisher's resin, with the resin flags the polisher is built
    // with: its start specific flow is the strong resin's whatever its configuration (the
    // configuration chooses only the specific-flow limit).
    regenerant.Restore();
    c.capacityParameters = MakePolisherCapacityParameters(project, hasWeak, hasStrong, indices, designFlag);
    return c;
}

void VEBaseDesignAdaptor::TakeEndPointEntries(VEBaseProject* project, int step, VEStepConfig& config)
{
    // The mark is read, not cleared: it tells which end point the user typed last, and the page
    // that holds both fields sets it again with every entry it takes.
    const DetailData* wqlf = project->FindDetail("step/wqlf", step);
    config.conductivityEndPointChanged = wqlf && wqlf->HasChanged();
}

void VEBaseDesignAdaptor::TakeLineEndPoints(VEBaseProject* project, int step, const std::string& process,
                                            bool hasStrong, const Indices& indices, VEStepConfig& config) const
{
    // The entered end points, else the catalogue's; the informative references likewise, by the
    // strong resin (the weak one on an anion side without a strong resin).
    const bool strong = step != 2 || hasStrong;
    const std::string resin = TextOrDefault(EndPointResin(project, step, hasStrong, indices),
                                            wxString::FromUTF8(DefaultResin(project, step, !strong)))
                                  .ToStdString();
    config.resistivityReference = ValueOrDefault(project->FindDetail("step/wqws.info", step),
                                                 ProjectSetting(project, "wqws.init", "-", resin, process));
    config.conductivityReference = ValueOrDefault(project->FindDetail("step/wqlf.info", step),
                                                  PermissibleConductivity(config.resistivityReference));
    config.conductivityEndPoint = ValueOrDefault(project->FindDetail("step/wqlf", step),
                                                 ProjectSetting(project, "wqlf.limit", "-", "-", process));
    config.resistivityEndPoint =
        ValueOrDefault(project->FindDetail("step/wqws", step), SafeDivide(1.0, config.conductivityEndPoint));
    // The anion line's silica default belongs to its resin and process; the cation line takes the
    // module's general one.
    const double silicaDefault = ProjectSetting(project, "wqsio2.init", "-", resin, process);
    const double silicaEndPointDefault =
        step == 2 ? silicaDefault : ProjectSetting(project, "wqsio2.init");
    config.silicaEndPoint =
        ValueOrDefault(project->FindDetail("step/wqsio2", step), silicaEndPointDefault) / 1000.0;
    config.silicaReference = ValueOrDefault(project->FindDetail("step/wqsio2.info", step), silicaDefault) / 1000.0;
}

StepCycleInput VEBaseDesignAdaptor::CreateCycleInput(VEBaseProject* project, const Indices& indices)
{
    StepCycleInput cycle;
    cycle.cycleTime = ValueOrDefaultWhenFlagged(project->FindDetail("step/t.cyc", indices.step),
                                                ProjectSetting(project, "t.cyc.init"));
    cycle.cycleFlow = ValueOrDefaultWhenFlagged(project->FindDetail("step/q.cyc", indices.step),
                                                project->GetDouble("project/qbrutto"));
    return cycle;
}

std::vector<BackwashVelocityInput> VEBaseDesignAdaptor::CreateBackwashInputs(VEBaseProject* project, bool hasStrong,
                                                                             bool hasWeak, const Indices& indices,
                                                                             bool layered)
{
    const int s = indices.step;
    // Each bed reads the step's backwash temperature; a mark for initialisation taken by the first
    // is given back to the next, so that every bed of the step runs at the same temperature.
    DetailData* temperatureDetail = project->FindDetail("step/bw.temp", s);
    const bool temperatureMarked = temperatureDetail && temperatureDetail->NeedsInit();
    const double temperatureDefault = ProjectSetting(project, "bw.temp.init");
    const double safetyFactor = SettingValue(project->GetModuleType(), "bwfactor.safety");
    // The bed expansion of each resin at the backwash temperature, with the safety factor on the
    // velocity; a layered bed takes the resin that expands most.
    auto input = [&](int filter, int compartment, int component, bool weak, bool layeredBed)
    {
        BackwashVelocityInput b;
        b.safetyFactor = safetyFactor;
        if (temperatureDetail && temperatureMarked)
            temperatureDetail->SetNeedsInit(true);
        b.temperature = MakeCelsius(ValueOrDefault(temperatureDetail, temperatureDefault));
        b.mostExpanding = layeredBed;
        auto model = [&](int k, bool w)
        {
            const std::string resin =
                TextOrDefault(project->FindDetail("compcomp/resin.name", s, filter, compartment, k),
                              wxString::FromUTF8(DefaultResin(project, s, w)))
                    .ToStdString();
            return std::shared_ptr<BedExpansionI>(BedExpansionDesktopFactory::Create(resin));
        };
        b.models.push_back(model(component, weak));
        if (layeredBed)
            b.models.push_back(model(component + 1, false));
        return b;
    };
    std::vector<BackwashVelocityInput> list;
    if (layered)
        list.push_back(input(indices.filter2, indices.compartment2, indices.component1, true, true));
    else
    {
        if (hasWeak)
            list.push_back(input(indices.filter1, indices.compartment1, indices.component1, true, false));
        if (hasStrong)
            list.push_back(input(indices.filter2, indices.compartment2, indices.component2, false, false));
    }
    return list;
}

VEStepRegenerationRequest VEBaseDesignAdaptor::CreateStepRegeneration(VEBaseProject* project, const wxString& side,
                                                                      const wxString& process, const Indices& indices,
                                                                      bool hasWeak, bool hasStrong,
                                                                      bool twoFilters) const
{
    VEStepRegenerationRequest r;
    // A multistep vessel regenerates its chambers in one pass.
    r.multistep = process == "MS";
    // The dosage: one dilution, or two for a progressive regeneration; without one the whole
    // amount goes in the first.
    const RegenerantDosage dosage = CreateRegenerantDosage(project, indices.step);
    r.progressive = dosage.progressive;
    r.dilutions[0].stockConcentration = dosage.regenerant.concentrationD;
    r.dilutions[0].dilutedConcentration = dosage.regenerant.concentrationA1;
    if (dosage.progressive)
    {
        r.dilutions[1].stockConcentration = dosage.regenerant.concentrationD2;
        r.dilutions[1].dilutedConcentration = dosage.regenerant.concentrationA2;
    }
    r.amountInput.unit = dosage.amountUnit;
    r.specificConsumption = dosage.regenerant.amount;
    r.amountInput.specificConsumption = dosage.regenerant.amount;
    r.amountInput.portion1 = dosage.progressive ? dosage.portionA1 : 100.0;
    r.amountInput.portion2 = dosage.progressive ? dosage.portionA2 : 0.0;
    // One input per resin, the strong resin first.
    const int s = indices.step;
    if (hasStrong)
        r.inputs.push_back(CreateFilterRegenerationInput(project, side, process, false, s, indices.filter2,
                                                         indices.compartment2, indices.component2));
    if (hasWeak)
        r.inputs.push_back(CreateFilterRegenerationInput(project, side, process, hasStrong, s, indices.filter1,
                                                         indices.compartment1, indices.component1));
    // The weak resin follows the strong one's fast rinse and, in one filter, its backwash and
    // compaction.
    if (r.inputs.size() == 2)
    {
        const VEResinRegenerationInput& strong = r.inputs.front();
        VEResinRegenerationInput& weak = r.inputs.back();
        weak.fastFlow = strong.fastFlow;
        weak.fastTime = strong.fastTime;
        if (!twoFilters)
        {
            // An installed weak bed keeps its own backwash time.
            if (!project->RatesInstalledLine())
                weak.backwashTime = strong.backwashTime;
            weak.compactionVelocity = strong.compactionVelocity;
            weak.compactionTime = strong.compactionTime;
        }
    }
    return r;
}

RegenerantDosage VEBaseDesignAdaptor::CreateRegenerantDosage(VEBaseProject* project, int step)
{
    RegenerantDosage d;
    d.progressive = project->GetBool("step/progressive", step);
    d.portionA1 = project->GetDouble("step/konz.a1.portion", step);
    d.portionA2 = project->GetDouble("step/konz.a2.portion", step);
    const DetailData* level = project->FindDetail("step/rmb", step);
    d.amountUnit = level ? level->GetUnit().ToStdString() : std::string("g/l");
    d.regenerant = CreateRegenerantSpec(project, step);
    return d;
}

RegenerantSpec VEBaseDesignAdaptor::CreateRegenerantSpec(VEBaseProject* project, int step)
{
    // A blank regenerant is the side's default, as the step runs with it.
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", step), DefaultRegenerant(project, step)).ToStdString();
    RegenerantSpec r;
    r.concentrationD =
        ValueOrDefault(project->FindDetail("step/konz.d", step), ProjectSetting(project, "konzd.init", rm));
    r.concentrationA1 =
        ValueOrDefault(project->FindDetail("step/konz.a1", step), ProjectSetting(project, "konza.single.init", rm));
    const SettingKey key =
        MakeRegenerantConsumptionSettingKey(project->GetModuleType(), step, project->GetProcess(step), rm, false);
    DetailData* level = project->FindDetail("step/rmb", step);
    r.amount = ValueOrDefault(level, ProjectSetting(project, key.name, rm, "-", key.process));
    r.amountUnit = level ? level->GetUnit().ToStdString() : std::string("g/l");
    r.progressive = project->GetBool("step/progressive", step);
    if (r.progressive)
    {
        r.concentrationD2 = r.concentrationD;
        r.concentrationA2 = project->GetDouble("step/konz.a2", step);
    }
    return r;
}

VECostInput VEBaseDesignAdaptor::CreateCostInput(VEBaseProject* project) const
{
    VECostInput in;
    auto cost = [&](const char* key) { return project->GetDouble(key); };
    for (const char* key : {"cost/cc.cost.resin1", "cost/cc.cost.resin2", "cost/cc.cost.resin3",
                            "cost/cc.cost.resin4", "cost/cc.cost.resin5"})
        in.capital.resinPrices.push_back(cost(key));
    in.capital.inertPrice1 = cost("cost/cc.cost.QT61");
    in.capital.inertPrice2 = cost("cost/cc.cost.QT69");
    in.capital.filterVessels = cost("cost/cc.cost.filtervessels");
    in.capital.valves = cost("cost/cc.cost.valves");
    in.capital.nozzles = cost("cost/cc.cost.nozzles");
    in.capital.electrics = cost("cost/cc.cost.electrics");
    in.capital.measurementControl = cost("cost/cc.cost.measctrl");
    in.capital.chemicalsLogistics = cost("cost/cc.cost.chemneutralogistics");
    in.capital.piping = cost("cost/cc.cost.piping");
    in.capital.pumps = cost("cost/cc.cost.pumps");
    // Cation step, then anion step: each priced per kg of its pure regenerant.
    for (int s = 1; s <= 2; ++s)
    {
        const DetailData* name = project->FindDetail("step/rm", s);
        const wxString rm = name ? name->GetStringValue() : wxString();
        const DetailData* supplied = project->FindDetail("step/konz.d", s);
        double percent = supplied ? supplied->GetDoubleValue() : 0.0;
        if (!(percent > 0.0))
            percent = ProjectSetting(project, "konzd.init", rm.ToStdString());
        in.regenerantPrices.push_back(project->RegenerantPricePerKg(rm, percent, s).value_or(0.0));
    }
    in.interestRate = cost("cost/cost.interest.rate");
    in.escalation = cost("cost/cost.oper.escalation");
    in.plantLife = cost("cost/cost.plant.life");
    in.serviceWaterPrice = cost("cost/op.cost.servwater");
    in.wasteWaterPrice = cost("cost/op.cost.wastewater");
    return in;
}

void VEBaseDesignAdaptor::AddFeed(VEBaseProject* project, VEDesign& design) const
{
    design.SetFeedConfig(DetailUtility::LoadFeedConfig(project));
}


} // namespace iex::ve
