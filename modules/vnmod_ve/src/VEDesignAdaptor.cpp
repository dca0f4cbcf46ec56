#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vneengine/SettingKeys.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace iex::ve
{

namespace
{

// A setting of the given module; a missing row with a resin or process qualifier falls back to
// the row without it, so the catalogue only lists what really differs.
DetailData FindSetting(const std::string& module, const std::string& name, const std::string& regenerant,
                       const std::string& resin, const std::string& process)
{
    DetailData d = Settings::GetSetting(module, name, regenerant, resin, process);
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting(module, name, regenerant, resin, "-");
    if (!d.IsOk() && resin != "-")
        d = Settings::GetSetting(module, name, regenerant, "-", process);
    if (!d.IsOk() && resin != "-" && process != "-")
        d = Settings::GetSetting(module, name, regenerant, "-", "-");
    return d;
}

double SettingValue(const std::string& module, const std::string& name, const std::string& regenerant = "-",
                    const std::string& resin = "-", const std::string& process = "-")
{
    const DetailData d = FindSetting(module, name, regenerant, resin, process);
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

double ProjectSetting(const VEBaseProject* project, const std::string& name, const std::string& regenerant = "-",
                      const std::string& resin = "-", const std::string& process = "-")
{
    return SettingValue(project->GetModuleType(), name, regenerant, resin, process);
}

// Min and max of a setting of the project's module (0 when it is missing).
Range SettingRange(const VEBaseProject* project, const std::string& name, const std::string& regenerant = "-",
                   const std::string& process = "-")
{
    const DetailData d = FindSetting(project->GetModuleType(), name, regenerant, "-", process);
    Range r;
    if (d.IsOk() && d.HasMinValue())
    {
        r.minimum = d.GetMinValue();
        r.maximum = d.GetMaxValue();
    }
    return r;
}

std::string RoundSystem(const VEBaseProject* project)
{
    const wxString rs = project->GetText("project/round.system");
    return rs.empty() ? std::string("iso") : rs.ToStdString();
}

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

void Put(VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(Finite(value));
}

std::string ResinKindLetter(int side)
{
    return side == 2 ? "A" : "C";
}

std::string DefaultResin(const VEBaseProject* project, int side, bool weak)
{
    try
    {
        return KeptMasterCatalogue::GetDefaultResin(project->GetModuleType(), project->GetProcess(side),
                                                    ResinKindLetter(side), VEBaseDesignAdaptor::MakeResinKindText(side, weak));
    }
    catch (const std::exception&)
    {
        return std::string();
    }
}

std::string DefaultRegenerant(const VEBaseProject* project, int side)
{
    std::string rm;
    try
    {
        rm = KeptMasterCatalogue::GetDefaultRegen(project->GetModuleType(), ResinKindLetter(side));
    }
    catch (const std::exception&)
    {
        rm.clear();
    }
    if (rm.empty())
        rm = side == 2 ? "NaOH" : "HCl";
    return rm;
}

double RegenerantMolarMass(const VEBaseProject* project, const std::string& rm)
{
    double regmol = 0.0;
    try
    {
        regmol = KeptMasterCatalogue::GetRegMol(project->GetModuleType(), rm);
    }
    catch (const std::exception&)
    {
        regmol = 0.0;
    }
    if (!(regmol > 0.0))
        throw std::invalid_argument("The regenerant \"" + rm + "\" is not known to the catalogue.");
    return regmol;
}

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
    config.specificConsumption = amount;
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

} // namespace

void VEBaseDesignAdaptor::TakeRegenerationAndCycle(VEBaseProject* project, const std::string& side,
                                                   const std::string& process, const Indices& indices, bool hasWeak,
                                                   bool hasStrong, bool twoFilters, VEStepConfig& c) const
{
    const int s = indices.step;
    c.regeneration = CreateStepRegeneration(project, side, process, indices, hasWeak, hasStrong, twoFilters);
    c.weakStage = hasWeak;
    c.strongStage = hasStrong;
    const bool cycleRinse = project->GetBool("step/cyclerinse", s);
    c.cycleRinse = cycleRinse;
    // Without a cycle rinse the step spends no time and water on it.
    const StepCycleInput cycle = CreateCycleInput(project, indices);
    c.cycleRinseTime = cycleRinse ? cycle.cycleTime : 0.0;
    c.cycleRinseFlow = cycleRinse ? cycle.cycleFlow : 0.0;
    // The separate backwash and the neutralisation are the plant's, set at the cation step.
    c.separateBackwash = project->GetBool("step/bwsep.demi", 1);
    c.dilutionDemi = project->GetBool("step/dilution.demi", s);
    c.neutralization = project->GetBool("step/neutral", 1);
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

    // The line and its process.
    VEStepConfig c;
    c.liftBed = process == "LB";
    c.configurationUC = process == "UC";
    c.configurationCode = project->GetConfig(s).ToStdString();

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
    // The cation and anion lines run the plant's cycle.
    c.runTime = project->GetDouble("project/lz");

    // Backwash of each resin position; only a line backwashed in its own filter works
    // out a backwash velocity.
    c.backwash = CreateBackwashInputs(project, hasStrong, hasWeak, indices, layered);
    c.backwashInFilter = process == "GS" || process == "GG";

    // A conductivity just entered sets the end point; otherwise the resistivity does.
    TakeEndPointEntries(project, s, c);

    // End points, the informative references and the silica end point.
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
    const Range injection = SettingRange(project, "t.in.init", "-", process);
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
        c.capacity = MakeCationCapacityParameters(project, hasWeak, hasStrong, indices);
    else
        c.capacity = MakeAnionCapacityParameters(project, hasWeak, hasStrong, indices);
    // Only a weak resin may run beyond its capacity before it is enlarged.
    const auto* lineParameters = dynamic_cast<const VECapacityCalculationParameter*>(c.capacity.get());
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
    c.throughputValue = project->GetDouble("step/wbrutto", s);
    c.runTime = project->GetDouble("step/lz", s);
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", s), DefaultRegenerant(project, s)).ToStdString();
    c.regenerant = rm;
    c.regenerationType = project->GetText("step/reg.type", s).utf8_string();
    c.regenerantKind = RegenerantKind(rm);
    c.configurationCode = configuration.ToStdString();

    // Regeneration, resins, cycle rinse and the plant's switches as on a line, with the
    // regenerant the polisher runs with.
    regenerant.Restore();
    TakeRegenerationAndCycle(project, side, process, indices, hasWeak, hasStrong, twoFilters, c);

    // Backwash.
    c.backwash = CreateBackwashInputs(project, hasStrong, hasWeak, indices, false);
    c.backwashInFilter = process == "GS" || process == "GG";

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
    c.conductivityReference =
        ValueOrDefault(project->FindDetail("step/wqlf.info", s), SafeDivide(1.0, c.resistivityReference));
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

    const Range injection = SettingRange(project, "t.in.init", "-", process);
    c.timeLimits.push_back({injection.minimum, injection.maximum, c.regeneration.progressive});

    // The one filter.
    c.filters.push_back(PolisherFilterConfig(project, process, s, indices.filter2, designFlag, c));

    // Capacity parameters of the polisher's resin, with the resin flags the polisher is built
    // with: its start specific flow is the strong resin's whatever its configuration (the
    // configuration chooses only the specific-flow limit).
    regenerant.Restore();
    c.capacity = MakePolisherCapacityParameters(project, hasWeak, hasStrong, indices, designFlag);
    return c;
}

void VEBaseDesignAdaptor::TakeEndPointEntries(VEBaseProject* project, int step, VEStepConfig& config)
{
    const DetailData* wqlf = project->FindDetail("step/wqlf", step);
    config.conductivityEndPointChanged = wqlf && wqlf->HasChanged();
    // The entry marks are consumed (and given back by a calculation that fails).
    for (const char* key : {"step/wqlf", "step/wqws"})
        if (DetailData* d = project->FindDetail(key, step))
        {
            if (d->HasChanged())
                InitMarkScope::ConsumedEntry(d);
            d->SetChanged(false);
        }
}

void VEBaseDesignAdaptor::TakeLineEndPoints(VEBaseProject* project, int step, const std::string& process,
                                            bool hasStrong, const Indices& indices, VEStepConfig& config) const
{
    // The entered end points, else the catalogue's; the informative references likewise, by the
    // strong resin (the weak one on an anion side without a strong resin).
    const bool strong = step != 2 || hasStrong;
    const int f = strong ? indices.filter2 : indices.filter1;
    const int k = strong ? indices.compartment2 : indices.compartment1;
    const int n = strong ? indices.component2 : indices.component1;
    const std::string resin =
        TextOrDefault(project->FindDetail("compcomp/resin.name", step, f, k, n),
                      wxString::FromUTF8(DefaultResin(project, step, !strong)))
            .ToStdString();
    config.resistivityReference = ValueOrDefault(project->FindDetail("step/wqws.info", step),
                                                 ProjectSetting(project, "wqws.init", "-", resin, process));
    config.conductivityReference =
        ValueOrDefault(project->FindDetail("step/wqlf.info", step), SafeDivide(1.0, config.resistivityReference));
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

VEResinRegenerationInput VEBaseDesignAdaptor::CreateFilterRegenerationInput(VEBaseProject* project,
                                                                           const wxString& side,
                                                                           const wxString& processText,
                                                                           bool weakPosition, int s, int filter,
                                                                           int, int k) const
{
    const std::string process = processText.ToStdString();
    auto comp = [&](const char* name) { return project->FindDetail(name, s, -1, -1, k); };
    VEResinRegenerationInput in;
    in.filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", s, filter)));
    in.backwashProcess = process == "GS" || process == "GG";
    in.upcore = process == "UC";
    in.counterCurrent = process == "GG";
    if (in.backwashProcess || in.upcore)
        in.settlingTime = ValueOrDefaultWhenFlagged(comp("stepcomp/t.set"), ProjectSetting(project, "t.set.init", "-", "-", process));
    // A velocity marked for a new determination is found again by the calculation (0).
    in.backwashVelocity = ValueOrDefaultWhenFlagged(comp("stepcomp/v.bw"), 0.0);
    // An installed line's backwash, compaction and fast rinse run as the catalogue has them
    // where none is stored; a design's inputs stand as they are, 0 included.
    const bool installed = project->RatesInstalledLine();
    auto phase = [&](const char* key, const char* setting)
    {
        const double fallback = ProjectSetting(project, setting, "-", "-", process);
        return installed ? ValueOrDefault(comp(key), fallback) : ValueOrDefaultWhenFlagged(comp(key), fallback);
    };
    // A multistep chamber's backwash time is its entry, 0 included, as for a design.
    in.backwashTime = installed && process != "MS"
                          ? phase("stepcomp/t.bw", "bwsep.time.init")
                          : ValueOrDefaultWhenFlagged(comp("stepcomp/t.bw"),
                                                      ProjectSetting(project, "bwsep.time.init", "-", "-", process));
    in.compactionVelocity = phase("stepcomp/v.comp", "v.comp.init");
    in.compactionTime = phase("stepcomp/t.comp", "t.comp.init");
    // Injection.
    in.progressive = project->GetBool("step/progressive", s);
    in.sulfuricAcidOnWeakCation = side == "C" && weakPosition && project->GetText("step/rm", s) == "H2SO4";
    in.injectionTimesGiven = weakPosition;
    in.injectionTime1 = project->GetDouble("stepcomp/t.in1", s, -1, -1, k);
    in.injectionVelocity1 =
        ValueOrDefaultWhenFlagged(comp("stepcomp/v.in1"), ProjectSetting(project, "v.in.init", "-", "-", process));
    in.concentrationA1 = project->GetDouble("step/konz.a1", s);
    in.concentrationA3 = project->GetDouble("step/konz.a3", s);
    in.injectionTime2 = project->GetDouble("stepcomp/t.in2", s, -1, -1, k);
    const SettingKey ww = MakeWwBedVolumesSettingKey(project->GetModuleType(), s);
    in.slowRinseBedVolumes = ValueOrDefault(project->FindDetail("step/bv.ww.in", s), ProjectSetting(project, ww.name));
    in.slowRinseTime = project->GetDouble("stepcomp/t.ww", s, -1, -1, k);
    in.slowRinseFlow = project->GetDouble("stepcomp/q.ww", s, -1, -1, k);
    const Range limits = SettingRange(project, "t.in.init", "-", process);
    in.injectionTimeMax = limits.maximum;
    in.injectionTimeMin = limits.minimum;
    // Fast rinse.
    in.fastVelocity = phase("stepcomp/v.fast", "v.fast.init");
    in.weakPosition = weakPosition;
    if (weakPosition)
    {
        in.fastFlow = project->GetDouble("stepcomp/q.fast", s, -1, -1, k);
        in.fastTime = project->GetDouble("stepcomp/t.fast", s, -1, -1, k);
    }
    // Blocking.
    in.blockingVelocity1 =
        ValueOrDefault(comp("stepcomp/v.block1"), ProjectSetting(project, "v.block.init", "-", "-", process));
    // The blocking water of an installed line is counted only where it is blocked ("GG"), and
    // a share entered as 0 % stays 0.
    if (!installed)
        in.blockIn = ValueOrDefault(comp("stepcomp/block.in"), ProjectSetting(project, "block.init", "-", "-", process));
    else if (process == "GG")
        in.blockIn = ValueOrDefaultWhenFlagged(comp("stepcomp/block.in"), ProjectSetting(project, "block.init", "-", "-", process));
    if (process == "GG")
        in.blockingVelocity1 = project->GetDouble("stepcomp/v.block1", s, -1, -1, k);
    return in;
}

VEFilterConfig VEBaseDesignAdaptor::CreateFilterConfig(VEBaseProject* project, int side, int step,
                                                       int filter) const
{
    // The component inputs need the regenerant and the end points of the step.
    VEStepConfig probe;
    probe.regenerant =
        TextOrDefault(project->FindDetail("step/rm", step), DefaultRegenerant(project, side)).ToStdString();
    const double conductivity = project->GetDouble("step/wqlf", step);
    probe.conductivityEndPoint = conductivity > 0.0 ? conductivity
                                                  : ProjectSetting(project, "wqlf.limit", "-", "-", project->GetProcess(side));
    const double silica = project->GetDouble("step/wqsio2", step);
    probe.silicaEndPoint = (silica > 0.0 ? silica : ProjectSetting(project, "wqsio2.init")) / 1000.0;
    const bool hasWeak = side == 1 ? project->HasWAC() : (side == 2 ? project->HasWBA() : false);
    const bool hasStrong = side == 1 ? project->HasSAC() : (side == 2 ? project->HasSBA() : true);
    const bool layered = side == 1 ? project->IsLayeredC() : (side == 2 ? project->IsLayeredA() : false);
    const bool twoFilters =
        side == 1 ? project->IsTwoFilterC() : (side == 2 ? project->IsTwoFilterA() : false);
    const std::string process = project->GetProcess(side);
    if (side == 3)
        return PolisherFilterConfig(project, process, step, filter, true, probe);
    return FilterConfig(project, process, step, filter, true, twoFilters, layered, process == "LB", hasWeak, hasStrong,
                        probe);
}

void VEBaseDesignAdaptor::ReadFilterValues(VEBaseProject* project, const std::string& process, int step, int filter,
                                           bool, VEFilterConfig& f) const
{
    const std::string rs = RoundSystem(project);
    IEXFilterConfig& c = f.filter;
    c.filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    c.wallThickness = project->GetDouble("filter/ds", step, filter);
    c.initialVelocity = ProjectSetting(project, "v.max.init", "-", "-", process);
    std::vector<std::pair<double, double>> wall;
    try
    {
        wall = KeptMasterCatalogue::GetTabular(project->GetModuleType(), "d.wall", "-");
    }
    catch (const std::exception&)
    {
        wall.clear();
    }
    for (const auto& [x, y] : wall)
    {
        c.wallThicknessTable.rowKeys.push_back(x);
        c.wallThicknessTable.values.push_back(y);
    }
    c.wallThicknessTable.rowCount = static_cast<int32_t>(wall.size());
    c.wallThicknessTable.columnCount = 1;
    // An installed line is rated in the vessels it has: their diameter and lining as entered, a
    // lining of 0 mm included (a multistep vessel follows its own switch). A design takes the
    // lining entered, the catalogue's where none is.
    const bool installed = project->RatesInstalledLine() && process != "MS";
    if (installed || !project->GetBool("project/calculate.diameter"))
        c.diameter = project->GetDouble("filter/d", step, filter);
    c.liningThickness = installed ? project->GetDouble("filter/ds.gum", step, filter)
                                  : ValueOrDefault(project->FindDetail("filter/ds.gum", step, filter),
                                                   ProjectSetting(project, "ds.gum.init"));
    c.diameterRoundingLimit = ProjectSetting(project, "d.round.limit");
    c.bedHeightRange = SettingRange(project, "sh.limit.d.calc");
    c.velocityRange = SettingRange(project, "v.limit.d.calc");
    c.diameterRoundingStep = ProjectSetting(project, "d.round." + rs);
    c.diameterRoundingStep2 = ProjectSetting(project, "d.round2." + rs);
    c.diameterRange = SettingRange(project, "d.limit");
    c.processVelocity = SettingRange(project, "v.max.init", "-", project->GetProcess(step));
}

void VEBaseDesignAdaptor::AddCompartment(VEBaseProject* project, int step, int filter, int compartment,
                                         bool readCount, std::initializer_list<std::pair<int, bool>> components,
                                         int kind, int componentCompartment, const VEStepConfig& stepConfig,
                                         VEFilterConfig& f) const
{
    VECompartmentInput in = MakeCompartment(project, step, step, filter, compartment, readCount);
    for (const auto& [k, weak] : components)
    {
        auto input = MakeComponent(project, step, step, filter, componentCompartment, k, weak, stepConfig);
        input->componentKind = kind;
        in.components.push_back(input);
    }
    if (!in.components.empty())
        in.swelling = in.components.front()->swelling;
    f.compartments.push_back(std::move(in));
}

void VEBaseDesignAdaptor::AddMultistepChamber(VEBaseProject* project, int step, int filter,
                                              const VEStepConfig& stepConfig, VEFilterConfig& f) const
{
    // One vessel: the chamber of the side is the compartment of its index.
    const int chamber = step;
    for (int n = 1; n < chamber; ++n)
        f.compartments.push_back(MakeCompartment(project, step, step, filter, n, false));
    AddCompartment(project, step, filter, chamber, false, {{chamber, false}}, VEKindNormal, chamber, stepConfig, f);
}

VEFilterConfig VEBaseDesignAdaptor::FilterConfig(VEBaseProject* project, const std::string& process, int step,
                                                 int filter, bool designFlag, bool twoFilters, bool layered,
                                                 bool liftBed, bool weak, bool strong,
                                                 const VEStepConfig& stepConfig) const
{
    VEFilterConfig f;
    ReadFilterValues(project, process, step, filter, designFlag, f);
    auto add = [&](int compartment, bool readCount, std::initializer_list<std::pair<int, bool>> components,
                   int kind, int componentCompartment)
    { AddCompartment(project, step, filter, compartment, readCount, components, kind, componentCompartment, stepConfig, f); };
    if (process == "MS")
        AddMultistepChamber(project, step, filter, stepConfig, f);
    else if (layered)
        add(1, false, {{1, true}, {2, false}}, VEKindNormal, 1);
    else if (weak && strong && !twoFilters)
    {
        add(1, true, {{1, true}}, VEKindNormal, 1);
        add(2, true, {{2, false}}, VEKindNormal, 2);
    }
    else if (twoFilters && filter == 1)
        add(1, true, {{1, true}}, VEKindNormal, 1);
    else if (twoFilters && filter == 2)
        add(1, true, {{2, false}}, VEKindNormal, 1);
    else if (weak)
        add(1, !liftBed, {{1, true}}, VEKindNormal, 1);
    else if (strong && liftBed)
    {
        // Two chambers of one resin: the small (one third) below, the big (two thirds) above.
        add(1, false, {{1, false}}, VEKindLiftBedSmall, 2);
        add(2, false, {{1, false}}, VEKindLiftBedBig, 2);
    }
    else if (strong)
        add(1, true, {{1, false}}, VEKindNormal, 1);
    return f;
}

VEFilterConfig VEBaseDesignAdaptor::PolisherFilterConfig(VEBaseProject* project, const std::string& process, int step,
                                                         int filter, bool designFlag,
                                                         const VEStepConfig& stepConfig) const
{
    VEFilterConfig f;
    ReadFilterValues(project, process, step, filter, designFlag, f);
    // A multistep vessel holds the polisher as its last chamber.
    if (process == "MS")
        AddMultistepChamber(project, step, filter, stepConfig, f);
    else
        AddCompartment(project, step, filter, 1, true, {{1, project->GetConfig(step) == "WAC"}}, VEKindPolisher, 1,
                       stepConfig, f);
    return f;
}

VECompartmentInput VEBaseDesignAdaptor::MakeCompartment(VEBaseProject* project, int side, int step, int filter,
                                                        int compartment, bool readCount) const
{
    const std::string process = project->GetProcess(side);
    VECompartmentInput in;
    in.count = readCount ? static_cast<int>(std::max(1L, project->GetLong("compartment/count", step, filter, compartment)))
                         : 1;
    in.coverHeight = project->GetDouble("compartment/sh.cover", step, filter, compartment);
    in.inertHeight = project->GetDouble("compartment/sh.inert", step, filter, compartment);
    in.freeboardHeight = project->GetDouble("compartment/h.fb.in", step, filter, compartment);
    in.freeboardRatio = project->GetDouble("compartment/h.fb.ratio.in", step, filter, compartment);
    in.cylinderRoundingStep = ProjectSetting(project, "h.cyl.round." + RoundSystem(project));
    in.inertPressureDropFactor = ProjectSetting(project, "fh.inert");
    in.freeboardAsRatio =
        process == "GS" || process == "GG" || process == "RB" || (process == "LB" && compartment == 1);
    const Range sh = SettingRange(project, "sh.limit");
    in.shLimitMin = sh.minimum;
    in.shLimitMax = sh.maximum;
    // Inert layer height by filter diameter.
    LookupTable& t = in.inertHeightTable;
    t.rowKeys = {ProjectSetting(project, "d.inert.limit.1"), ProjectSetting(project, "d.inert.limit.2"), 99999999.0};
    t.values = {ProjectSetting(project, "sh.inert.init.1", "-", "-", process),
                ProjectSetting(project, "sh.inert.init.2", "-", "-", process),
                ProjectSetting(project, "sh.inert.init.3", "-", "-", process)};
    t.rowCount = 3;
    t.columnCount = 1;
    return in;
}

std::shared_ptr<VEComponentInput> VEBaseDesignAdaptor::CreateComponentInput(VEBaseProject* project, int side,
                                                                            int step, int filter,
                                                                            int compartment, int component,
                                                                            const VEStepConfig& stepConfig) const
{
    return MakeComponent(project, side, step, filter, compartment, component, stepConfig.weakStage && component == 1,
                         stepConfig);
}

std::shared_ptr<VEComponentInput> VEBaseDesignAdaptor::MakeComponent(VEBaseProject* project, int side, int step,
                                                                     int filter, int compartment, int component,
                                                                     bool weak, const VEStepConfig& stepConfig) const
{
    const std::string process = project->GetProcess(side);
    std::shared_ptr<VEComponentInput> in;
    if (side == 3)
    {
        auto p = std::make_shared<VEPolisherComponentInput>();
        p->polisherCapacityFactor = ProjectSetting(project, "nk.pol.factor");
        in = p;
    }
    else
        in = std::make_shared<VEComponentInput>();
    in->componentKind = side == 3 ? VEKindPolisher : VEKindNormal;
    // The polisher's resin is of the kind it is configured for.
    if (side == 3)
        weak = project->GetConfigP() == "WAC";
    const std::string type = VEBaseDesignAdaptor::MakeResinKindText(side, weak);
    const std::string resin =
        TextOrDefault(project->FindDetail("compcomp/resin.name", step, filter, compartment, component),
                      wxString::FromUTF8(DefaultResin(project, side, weak)))
            .ToStdString();
    if (resin.empty())
        throw std::invalid_argument("No resin is chosen for the " + type + " stage.");
    const std::string& rm = stepConfig.regenerant;
    in->resinType = resin;
    in->componentText1 = type;
    in->pressureDropCoefficient = ProjectSetting(project, "dp.coef", "-", resin);
    if (!(in->pressureDropCoefficient > 0.0))
        in->pressureDropCoefficient = 1.0;
    in->safetyFactor =
        ValueOrDefault(project->FindDetail("compcomp/sf", step, filter, compartment, component),
                       ProjectSetting(project, side == 2 ? "sf.init.a" : "sf.init.c", "-", "-", process));
    in->conductivityEndPoint = stepConfig.conductivityEndPoint;
    in->silicaEndPoint = stepConfig.silicaEndPoint;
    in->filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    const DetailData maxForm = FindSetting(project->GetModuleType(), "has.maxform", "-", resin, "-");
    in->regeneratedFormLarger = maxForm.IsOk() && maxForm.GetLongValue() != 0;
    in->overrunIterationEnabled = weak && side != 3;
    in->regenerantMolarMass = RegenerantMolarMass(project, rm);
    in->regenerantFactor = in->regenerantMolarMass;
    in->volumeRoundingStep = ProjectSetting(project, "vol.round." + RoundSystem(project));
    in->swelling = ProjectSetting(project, "sr", "-", resin);
    try
    {
        in->capacityModel = ::MakeOperatingCapacity(project->GetModuleType(), rm, resin, process);
    }
    catch (const std::logic_error&)
    {
        in->capacityModel = iex::OperatingCapacity();
    }
    if (project->GetBool("project/nk.manual.overwrite"))
        in->givenCapacity = project->GetDouble("compcomp/nk.init", step, filter, compartment, component);
    else if (in->capacityModel.GetFactors().empty())
        in->givenCapacity = ProjectSetting(project, "nk.base", "-", resin);
    if (side != 3)
    {
        in->decarbonatorBetweenStages =
            project->HasWBA() && project->HasSBA() && project->UseDecarbonater() && project->IsDecarbonaterAfterWBA();
        in->hasWeakBaseStage = project->HasWBA();
        in->tocLimit = ProjectSetting(project, "toc.limit", "-", resin);
    }
    return in;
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

// ---- write-back -------------------------------------------------------------------------------

void VEBaseDesignAdaptor::WriteMessageFlags(VEBaseProject* project, const std::vector<long>& flags)
{
    for (std::size_t w = 0; w < 2 && w < flags.size(); ++w)
        if (DetailData* det = project->FindDetail(w == 0 ? "project/msg.flags.1" : "project/msg.flags.2"))
            det->SetValue(Project::StoredFlagWord(flags[w]));
}

void VEBaseDesignAdaptor::WriteResults(VEBaseProject* project, const VEDesignFinalResult& result,
                                       const std::vector<Indices>& indices, const VEBaseConfig& config,
                                       const FeedResult& feed, const std::vector<long>& flags) const
{
    // The feeds' shares and waters, the blend and its summary, as the design mixed them.
    DetailUtility::SaveFeed(project, feed);

    const VEDesignResult& d = result.design;
    Put(project, "project/wnetto", d.netThroughput);
    Put(project, "project/qnetto", d.netFlow);
    Put(project, "project/qbrutto", d.grossFlow.value);
    Put(project, "project/lz", d.runTime.value);
    Put(project, "project/wbrutto", d.grossThroughput.value);
    Put(project, "project/t.serv", d.ownWaterTime);
    Put(project, "project/vol.serv.all", d.ownWaterVolume);
    Put(project, "project/vol.waste.all", d.wasteWaterVolume);
    Put(project, "project/bv.serv", d.ownWaterBedVolumes);
    Put(project, "project/bv.waste", d.wasteWaterBedVolumes);
    Put(project, "project/vol.inert.total", d.inertVolumeTotal);
    Put(project, "project/vol.inert.total.uc", d.inertVolumeTotalUC);

    for (std::size_t i = 0; i < indices.size() && i < result.steps.size(); ++i)
    {
        const VEStepResult& r = *result.steps[i];
        const int s = indices[i].step;
        if (i == 2)
        {
            if (const auto* p = dynamic_cast<const VEPolisherStepResult*>(&r))
                Put(project, "step/wbrutto", p->grossThroughput, s);
        }
        WriteStep(project, r, indices[i], static_cast<int>(i) + 1);
        if (i < config.steps.size())
        {
            const VEStepConfig& c = *config.steps[i];
            Put(project, "step/wqlf.info", c.conductivityReference, s);
            Put(project, "step/wqws.info", c.resistivityReference, s);
            Put(project, "step/wqsio2.info", c.silicaReference * 1000.0, s);
            Put(project, "step/bv.fast.in", c.fastRinseBedVolumes, s);
            Put(project, "step/bw.temp", c.backwashTemperature.GetCelsius(), s);
        }
        if (i < 2)
        {
            Put(project, "step/m.neutral", r.mNeutral, s);
            Put(project, "step/rb.neutral", r.rbNeutral, s);
            Put(project, "step/rb.delta", r.rbDelta, s);
            // kg per m3 of treated water from the calculation; the detail holds grams.
            Put(project, "step/rb.spec", r.rbSpec * 1000.0, s);
        }
        if (i == 0)
        {
            // Loads of the line's waste water (the cation side carries them for the line).
            Put(project, "step/m.th", r.amountTh, s);
            Put(project, "step/m.na_k_nh4", r.amountNaKNh4, s);
            Put(project, "step/m.other.c", r.amountOtherCations, s);
            Put(project, "step/m.cl", r.amountCl, s);
            Put(project, "step/m.so4", r.amountSo4, s);
            Put(project, "step/m.hco3", r.amountHco3, s);
            Put(project, "step/m.sio2", r.amountSio2, s);
            Put(project, "step/m.other.a", r.amountOtherAnions, s);
            Put(project, "step/c.th", r.concentrationTh, s);
            Put(project, "step/c.na_k_nh4", r.concentrationNaKNh4, s);
            Put(project, "step/c.other.c", r.concentrationOtherCations, s);
            Put(project, "step/c.cl", r.concentrationCl, s);
            Put(project, "step/c.so4", r.concentrationSo4, s);
            Put(project, "step/c.hco3", r.concentrationHco3, s);
            Put(project, "step/c.sio2", r.concentrationSio2, s);
            Put(project, "step/c.other.a", r.concentrationOtherAnions, s);
        }
    }

    const VECostResult& c = result.cost;
    Put(project, "cost/cost.oper.annual", c.annualOperatingCost);
    Put(project, "cost/cost.npv", c.netPresentValue);
    Put(project, "cost/cc.watercost", c.capitalPerUnit);
    Put(project, "cost/op.watercost", c.operatingPerUnit);
    Put(project, "cost/system.watercost", c.totalPerUnit);
    Put(project, "cost/cost.op.total", c.operatingTotal);
    Put(project, "cost/cost.system.total", c.capitalTotal);
    Put(project, "cost/cc.cost.resin.total", c.capital.resinCapitalTotal);
    Put(project, "cost/op.cost.regen.total", c.regenerantCostTotal);
    Put(project, "cost/op.cost.water.total", c.waterCostTotal);

    WriteMessageFlags(project, flags);
}

void VEBaseDesignAdaptor::WriteStep(VEBaseProject* project, const VEStepResult& r, const Indices& x,
                                    int side) const
{
    const int s = x.step;
    const bool hasWeak = side == 1 ? project->HasWAC() : (side == 2 ? project->HasWBA() : false);
    const bool hasStrong = side == 1 ? project->HasSAC() : (side == 2 ? project->HasSBA() : true);
    Put(project, "step/vol.serv", r.serviceVolume, s);
    Put(project, "step/vol.waste", r.wasteVolume, s);
    Put(project, "step/vol.total", r.resinVolume, s);
    Put(project, "step/bv.serv", r.serviceBedVolumes, s);
    Put(project, "step/bv.waste", r.wasteBedVolumes, s);
    Put(project, "step/t.serv", r.serviceTime, s);
    // The polisher's end points ran as the line's (its load is what the line lets through); its
    // own requested conductivity and resistivity stay as the user gave them.
    if (side != 3)
    {
        Put(project, "step/wqlf", r.conductivityEndPoint, s);
        Put(project, "step/wqws", r.resistivityEndPoint, s);
    }
    Put(project, "step/wqsio2", r.silicaEndPoint * 1000.0, s);
    Put(project, "step/rmb", r.specificConsumption, s);
    // A designed line's cation and anion steps run the plant's cycle, only its polisher one of
    // its own; every step of an installed line runs until its own resin is exhausted. Net water
    // of its own has only the polisher: that of the cation and anion lines is the plant's.
    if (side == 3 || project->RatesInstalledLine())
        Put(project, "step/lz", r.runTime, s);
    if (side == 3)
    {
        Put(project, "step/wnetto", r.netVolume, s);
        Put(project, "step/qnetto", r.netFlow, s);
    }

    // Regeneration totals and the quantities of the dilutions.
    const RegenerationRunResult& g = r.regeneration;
    Put(project, "step/rb.ges", g.amount.total, s);
    Put(project, "step/rb1", g.amount.amount1, s);
    Put(project, "step/rb2", g.amount.amount2, s);
    Put(project, "step/rb.th", r.regenerantRatio, s);
    const auto& q = g.result.quantities;
    Put(project, "step/vol.d1", q[0].stockVolume, s);
    Put(project, "step/vol.a1", q[0].dilutedVolume, s);
    Put(project, "step/vol.a2", q[1].dilutedVolume, s);
    Put(project, "step/vol.d2", q[1].stockVolume, s);
    for (int k : {x.component1, x.component2})
    {
        Put(project, "stepcomp/vol.diln1", q[0].dilutionWater, s, -1, -1, k);
        Put(project, "stepcomp/vol.diln2", q[1].dilutionWater, s, -1, -1, k);
    }

    // Phases of each resin: the strong resin's first, the weak resin's last.
    const bool installed = project->RatesInstalledLine();
    auto writePhases = [&](const VEResinRegenerationPhases& p, int k)
    {
        auto put = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, k); };
        put("stepcomp/t.bw", p.backwashTime);
        put("stepcomp/q.bw", p.backwashFlow);
        put("stepcomp/vol.bw", p.backwashVolume);
        put("stepcomp/bv.bw", p.backwashBedVolumes);
        put("stepcomp/q.comp", p.compactionFlow);
        put("stepcomp/vol.comp", p.compactionVolume);
        put("stepcomp/bv.comp", p.compactionBedVolumes);
        // An installed line's compaction and blocking share are the user's sequence entries: it
        // is rated with the catalogue's compaction where none is entered and with no blocking
        // water where it is not blocked, and neither replaces what was entered.
        if (!installed)
        {
            put("stepcomp/t.comp", p.compactionTime);
            put("stepcomp/v.comp", p.compactionVelocity);
        }
        put("stepcomp/t.set", p.settlingTime);
        put("stepcomp/v.in1", p.injection1.velocity);
        put("stepcomp/q.in1", p.injection1.flow);
        put("stepcomp/q.diln1", p.dilutionFlow1);
        put("stepcomp/t.in1", p.injection1.time);
        put("stepcomp/vol.in1", p.injection1.volume);
        put("stepcomp/bv.in1", p.injection1.bedVolumes);
        put("stepcomp/v.in2", p.injection2.velocity);
        put("stepcomp/q.in2", p.injection2.flow);
        put("stepcomp/q.diln2", p.dilutionFlow2);
        put("stepcomp/t.in2", p.injection2.time);
        put("stepcomp/vol.in2", p.injection2.volume);
        put("stepcomp/bv.in2", p.injection2.bedVolumes);
        put("stepcomp/v.ww", p.slowRinse.velocity);
        put("stepcomp/q.ww", p.slowRinse.flow);
        put("stepcomp/t.ww", p.slowRinse.time);
        put("stepcomp/vol.ww", p.slowRinse.volume);
        put("stepcomp/bv.ww", p.slowRinse.bedVolumes);
        put("stepcomp/vol.diln3", p.dilution3Volume);
        put("stepcomp/v.fast", p.fastRinse.velocity);
        put("stepcomp/q.fast", p.fastRinse.flow);
        put("stepcomp/t.fast", p.fastRinse.time);
        put("stepcomp/vol.fast", p.fastRinse.volume);
        put("stepcomp/bv.fast", p.fastRinse.bedVolumes);
        put("stepcomp/v.block1", p.blockVelocity1);
        put("stepcomp/q.block1", p.blockFlow1);
        put("stepcomp/t.block1", p.blockTime);
        put("stepcomp/vol.block1", p.blockVolume1);
        put("stepcomp/bv.block1", p.blockBedVolumes1);
        if (!installed)
            put("stepcomp/block.in", p.blockInput);
        if (p.secondBlock)
        {
            put("stepcomp/q.block2", p.blockFlow2);
            put("stepcomp/t.block2", p.blockTime);
            put("stepcomp/vol.block2", p.blockVolume2);
            put("stepcomp/bv.block2", p.blockBedVolumes2);
        }
    };
    if (!r.phases.empty())
    {
        if (hasStrong)
            writePhases(r.phases.front(), x.component2);
        if (hasWeak)
            writePhases(r.phases.back(), x.component1);
    }

    // Backwash velocities, numbered over the step's resin positions. One filter holding both
    // resins is backwashed as one bed: the strong resin carries the velocity the engineer gives
    // and the weak resin shows the same one.
    const bool oneFilterBothResins = hasWeak && hasStrong && !project->IsTwoFiltered(side);
    if (oneFilterBothResins && !r.backwashVelocities.empty() && !r.backwashVelocities.front().empty())
    {
        const double v = r.backwashVelocities.front().front();
        Put(project, "stepcomp/v.bw", v, s, -1, -1, x.component2);
        Put(project, "stepcomp/v.bw", v, s, -1, -1, x.component1);
    }
    else
    {
        int k = 1;
        for (const auto& list : r.backwashVelocities)
            for (double v : list)
                Put(project, "stepcomp/v.bw", v, s, -1, -1, k++);
    }

    // Cycle rinse.
    Put(project, "step/v.cyc", r.cycleVelocity, s);
    Put(project, "step/vol.cyc", r.cycleVolume, s);
    Put(project, "step/bv.cyc", r.cycleBedVolumes, s);
    if (r.cycleFlow > 0.0 || r.cycleTime > 0.0)
    {
        Put(project, "step/q.cyc", r.cycleFlow, s);
        Put(project, "step/t.cyc", r.cycleTime, s);
    }

    // Filters, compartments and resins.
    const bool liftBed = project->IsLiftBed(side);
    for (std::size_t fi = 0; fi < r.filterResults.size(); ++fi)
    {
        const int f = static_cast<int>(fi) + 1;
        const VEFilterUnitResult& fu = r.filterResults[fi];
        const IEXFilterResult& fr = fu.filter;
        Put(project, "filter/v", fr.velocity, s, f);
        Put(project, "filter/d", fr.diameter, s, f);
        Put(project, "filter/ds", fr.wallThickness, s, f);
        Put(project, "filter/fa", fr.area, s, f);
        Put(project, "filter/ds.gum", fr.liningThickness, s, f);
        Put(project, "filter/dpmax", fr.maximumPressureLoss, s, f);
        Put(project, "filter/h.cyl", fr.cylinderHeight, s, f);
        for (std::size_t ci = 0; ci < fu.compartments.size(); ++ci)
        {
            const int c = static_cast<int>(ci) + 1;
            const VECompartmentResult& cr = fu.compartments[ci];
            auto putC = [&](const char* key, double v) { Put(project, key, v, s, f, c); };
            putC("compartment/sh.min.total", cr.bedHeightMinTotal);
            putC("compartment/sh.max.total", cr.bedHeightMaxTotal);
            putC("compartment/dpmax", cr.pressureDropMax);
            putC("compartment/vol.inert", cr.inertVolume);
            putC("compartment/vol.cover", cr.coverVolume);
            putC("compartment/sh.max", cr.bedHeightMaxTotal);
            putC("compartment/sh.inert", cr.inertHeight);
            putC("compartment/h.cyl", cr.cylinderHeight);
            putC("compartment/h.fb", cr.freeboardHeight);
            putC("compartment/h.fb.ratio", cr.freeboardPercent);
            const bool second = (c == 2 && cr.components.size() == 1 && !liftBed) ||
                                (fu.compartments.size() == 1 && f == 2);
            for (std::size_t pi = 0; pi < cr.components.size(); ++pi)
            {
                const int component = second ? 2 : static_cast<int>(pi) + 1;
                const VEComponentResult& p = cr.components[pi];
                DoWriteComponentResults(project, p, s, f, c, component);
                // A chosen resin is never touched; a position left without one is given the resin
                // the calculation took, or the plant pages and the printed report name no resin
                // for a bed that was designed with one.
                if (DetailData* name = project->FindDetail("compcomp/resin.name", s, f, c, component);
                    name && wxString(name->GetStringValue()).Trim().empty())
                    name->SetValue(wxString::FromUTF8(p.resinType));
            }
            project->SetShFlags(s, f, c, cr.bedHeightMinTotal, cr.bedHeightMaxTotal);
        }
    }
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCapacityParametersCommon(VEBaseProject* project, const Indices& index)
{
    const int s = index.step;
    auto P = std::make_shared<VECapacityCalculationParameter>();
    // A step without a regenerant of its own is regenerated with its side's default one.
    const std::string rm =
        TextOrDefault(project->FindDetail("step/rm", s), DefaultRegenerant(project, s == 2 ? 2 : 1)).ToStdString();
    const Range sh = SettingRange(project, "sh.limit");
    P->bedHeightMin = sh.minimum;
    P->bedHeightMax = sh.maximum;
    P->regenerantMolarMass = RegenerantMolarMass(project, rm);
    P->regenerantDemandStart = project->GetDouble("step/rb.th.init", s);
    P->regenerantLevelStart = ProjectSetting(project, "rmb.start", rm);
    P->regenerantLevelLimit = ProjectSetting(project, "rmb.limit", rm);
    P->regenerantLevelHigh =
        ProjectSetting(project, "rmb.limit.high", rm, "-", project->GetText("step/process", s).utf8_string());
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCationParameters(VEBaseProject* project, const Indices& index, const std::string& process)
{
    auto P = CreateCapacityParametersCommon(project, index);
    P->side = "C";
    P->process = process;
    P->layered = project->IsLayeredC();
    P->volumeLoadLimitWeak = SettingRange(project, "svb.limit.wac").maximum;
    P->volumeLoadLimitStrong = SettingRange(project, "svb.limit.sac").maximum;
    P->isCation = true;
    P->silicaSpecFactor = ProjectSetting(project, "sio2spec.factor");
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateAnionParameters(VEBaseProject* project, const Indices& index)
{
    auto P = CreateCapacityParametersCommon(project, index);
    P->side = "A";
    P->process = project->GetProcessA().utf8_string();
    P->layered = project->IsLayeredA();
    P->volumeLoadLimitWeak = SettingRange(project, "svb.limit.wba").maximum;
    P->volumeLoadLimitStrong = SettingRange(project, "svb.limit.sba").maximum;
    P->isCation = false;
    P->silicaSpecFactor = ProjectSetting(project, "sio2spec.factor");
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::CreateCapacityCalculationBasePolisher(VEBaseProject* project, bool weakPolisherResin, bool,
                                                           const Indices& index, bool, double) const
{
    const auto cation = CreateCationParameters(project, index, project->GetProcessP().utf8_string());
    auto P = std::make_shared<CapacityCalculationParamtersPolisher>();
    static_cast<CapacityCalculationParametersBase&>(*P) = *cation;
    const std::string limit = project->GetConfigP() == "WAC" ? "wac" : "sac";
    P->volumeLoadLimitWeak = P->volumeLoadLimitStrong =
        SettingRange(project, "svb.limit.pol." + limit).maximum;
    P->volumeLoadStart = ProjectSetting(project, std::string("svb.init.pol.") + (weakPolisherResin ? "wac" : "sac"));
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase> VEBaseDesignAdaptor::MakeLineCapacityParameters(
    const std::shared_ptr<CapacityCalculationParametersBase>& built, VEBaseProject* project,
    const Indices& index, bool cation)
{
    auto P = std::make_shared<VECapacityCalculationParameter>();
    static_cast<CapacityCalculationParametersBase&>(*P) = *built;
    const DetailData* overrun = project->FindDetail("stepcomp/overrun.init", index.step, -1, -1, index.component1);
    P->allowedOverrun =
        overrun ? overrun->GetDoubleValue()
                : project->GetDouble(cation ? "arrangement/cap.overrun.c" : "arrangement/cap.overrun.a");
    if (cation)
        P->isCation = true;
    return P;
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakeCationCapacityParameters(VEBaseProject* project, bool, bool,
                                                  const Indices& index) const
{
    return MakeLineCapacityParameters(
        CreateCationParameters(project, index, project->GetProcessC().utf8_string()), project, index, true);
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakeAnionCapacityParameters(VEBaseProject* project, bool, bool,
                                                 const Indices& index) const
{
    return MakeLineCapacityParameters(CreateAnionParameters(project, index), project, index, false);
}

std::shared_ptr<CapacityCalculationParametersBase>
VEBaseDesignAdaptor::MakePolisherCapacityParameters(VEBaseProject* project, bool weakPolisherResin,
                                                    bool hasStrong, const Indices& index, bool designFlag) const
{
    // The anion line's safety factor (its first resin position) over the polisher's capacity
    // factor; a factor still to be initialised, or 0, is the catalogue's.
    const double anionSafety = ValueOrDefault(project->FindDetail("compcomp/sf", 2, 1, 1, 1),
                                              SettingValue("VE", "sf.init.a", "-", "-", project->GetProcess(2)));
    const double factor = SafeDivide(anionSafety, ProjectSetting(project, "nk.pol.factor"));
    return CreateCapacityCalculationBasePolisher(project, weakPolisherResin, hasStrong, index, designFlag, factor);
}

void VEBaseDesignAdaptor::DoWriteComponentResults(VEBaseProject* project, const VEComponentResult& p, int step,
                                                  int filter, int compartment, int component) const
{
    auto put = [&](const char* key, double v) { Put(project, key, v, step, filter, compartment, component); };
    put("compcomp/sh.deliver", p.heightDelivered);
    put("compcomp/sh.regen", p.heightRegenerated);
    put("compcomp/sh.exhaust", p.heightExhausted);
    put("compcomp/vol.deliver", p.volumeDelivered);
    put("compcomp/vol.min", p.volumeMin);
    put("compcomp/vol.regen", p.volumeRegenerated);
    put("compcomp/vol.exhaust", p.volumeExhausted);
    put("compcomp/sh.min", p.heightMin);
    put("compcomp/sh.max", p.heightMax);
    put("compcomp/vol.delivered", p.volumeDeliveredGiven);
    put("compcomp/il", p.cycleIonLoad);
    put("compcomp/ia", p.ionLoad);
    // An installed resin's volume is the entry the rating reads (a lift bed's whole bed at each
    // chamber, whose own share is its delivered volume): it is not written over.
    if (!project->RatesInstalledLine())
        put("compcomp/vol.total", p.volumeTotal);
    put("compcomp/nk", p.operatingCapacity);
    put("compcomp/ik", p.ionCapacity);
    put("compcomp/sib", p.specificIonLoad);
    put("compcomp/svb", p.specificVolumeLoad);
    put("compcomp/overrun", p.overrun);
    put("compcomp/sr", p.swelling);
    // An installed line's specific silica and organic loads are its anion line's figures, which the
    // check stores at the resins its pages show them for; a component's own would stand beside them.
    if (!project->RatesInstalledLine())
    {
        put("compcomp/sio2spec", p.silicaSpecificLoad);
        put("compcomp/tocspec", p.tocSpecificLoad);
    }
    put("compcomp/rmbsio2spec", p.levelPerSilicaLoad);
    put("compcomp/fouling.index", p.foulingIndex);
    put("compcomp/sf", p.safetyFactor);
}

} // namespace iex::ve
