/*
 * Turns the project's entries and the settings catalogue into the inputs of the filter and
 * regeneration calculations. One path fills the regeneration phases of a filter, from backwash to
 * blocking. The other builds a filter from the outside in: the regenerant and end points are
 * settled, the vessel values are read, then the process and the resin arrangement decide which
 * compartments are added and which components they hold. Compartments are told apart by their
 * position in the list, so the order of adding counts. Whether an installed line is rated or a new
 * one designed decides in several places if a stored 0 is kept or replaced.
 */
#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncore/OperatingCapacity.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vneengine/SettingKeys.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "VEDesignAdaptorInternal.h"

namespace iex::ve
{

using namespace internal;

namespace
{

// The result becomes the last part of setting names, so "iso" leads to "d.round.iso" or
// "vol.round.iso". A project without an entry is rounded by the "iso" steps.
std::string RoundSystem(const VEBaseProject* project)
{
    const wxString rs = project->GetText("project/round.system");
    return rs.empty() ? std::string("iso") : rs.ToStdString();
}


} // namespace

// Two fallbacks are used side by side, and the difference matters: ValueOrDefault replaces a value
// marked for initialising and also a 0, while ValueOrDefaultWhenFlagged replaces only the marked
// one and lets a 0 stand. Swapping them changes what an entered 0 means for that phase.
VEResinRegenerationInput VEBaseDesignAdaptor::CreateFilterRegenerationInput(VEBaseProject* project,
                                                                           const wxString& side,
                                                                           const wxString& processText,
                                                                           bool weakPosition, int s, int filter,
                                                                           int, int k) const
{
    const std::string process = processText.ToStdString();
    // Reads an entry kept by step and component; filter and compartment do not take part and stay
    // at -1.
    auto comp = [&](const char* name) { return project->FindDetail(name, s, -1, -1, k); };
    VEResinRegenerationInput in;
    // A count of 0 or less is raised to 1, so the calculation has at least one filter to work
    // with.
    in.filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", s, filter)));
    in.backwashProcess = process == "GS" || process == "GG";
    in.upcore = process == "UC";
    in.counterCurrent = process == "GG";
    // Only the processes "GS", "GG" and "UC" get a settling time; for the others the field keeps
    // its initial value.
    if (in.backwashProcess || in.upcore)
        in.settlingTime = ValueOrDefaultWhenFlagged(comp("stepcomp/t.set"), ProjectSetting(project, "t.set.init"));
    // A velocity marked for a new determination is found again by the calculation (0).
    in.backwashVelocity = ValueOrDefaultWhenFlagged(comp("stepcomp/v.bw"), 0.0);
    // An installed line's backwash, compaction and fast rinse run as the catalogue has them
    // where none is stored; a design's inputs stand as they are, 0 included.
    const bool installed = project->RatesInstalledLine();
    // Takes a phase value with its catalogue fallback. With 0 stored and 5 in the catalogue, an
    // installed line gets 5 and a design gets 0; a value marked for initialising becomes 5 in both
    // cases.
    auto phase = [&](const char* key, const char* setting)
    {
        const double fallback = ProjectSetting(project, setting);
        return installed ? ValueOrDefault(comp(key), fallback) : ValueOrDefaultWhenFlagged(comp(key), fallback);
    };
    // A multistep chamber's backwash time is its entry, 0 included, as for a design.
    in.backwashTime = installed && process != "MS"
                          ? phase("stepcomp/t.bw", "bwsep.time.init")
                          : ValueOrDefaultWhenFlagged(comp("stepcomp/t.bw"),
                                                      ProjectSetting(project, "bwsep.time.init"));
    in.compactionVelocity = phase("stepcomp/v.comp", "v.comp.init");
    in.compactionTime = phase("stepcomp/t.comp", "t.comp.init");
    // Injection.
    in.progressive = project->GetBool("step/progressive", s);
    in.sulfuricAcidOnWeakCation = side == "C" && weakPosition && project->GetText("step/rm", s) == "H2SO4";
    // The flag follows the resin position, not the entries: both injection times are read below in
    // either case, and this tells the calculation whether they count as given.
    in.injectionTimesGiven = weakPosition;
    in.injectionTime1 = project->GetDouble("stepcomp/t.in1", s, -1, -1, k);
    in.injectionVelocity1 =
        ValueOrDefaultWhenFlagged(comp("stepcomp/v.in1"), ProjectSetting(project, "v.in.init", "-", "-", process));
    in.concentrationA1 = project->GetDouble("step/konz.a1", s);
    in.concentrationA3 = project->GetDouble("step/konz.a3", s);
    in.injectionTime2 = project->GetDouble("stepcomp/t.in2", s, -1, -1, k);
    // The name of the slow rinse setting depends on the module type and the step, so it is
    // composed first; only the name part of the key is used for the lookup.
    const SettingKey ww = MakeWwBedVolumesSettingKey(project->GetModuleType(), s);
    in.slowRinseBedVolumes = ValueOrDefault(project->FindDetail("step/bv.ww.in", s), ProjectSetting(project, ww.name));
    in.slowRinseTime = project->GetDouble("stepcomp/t.ww", s, -1, -1, k);
    in.slowRinseFlow = project->GetDouble("stepcomp/q.ww", s, -1, -1, k);
    const Range limits = SettingRange(project, "t.in.init");
    in.injectionTimeMax = limits.maximum;
    in.injectionTimeMin = limits.minimum;
    // Fast rinse.
    in.fastVelocity = phase("stepcomp/v.fast", "v.fast.init");
    in.weakPosition = weakPosition;
    // Flow and time of the fast rinse are handed over only for a weak resin; otherwise both keep
    // their initial values and the velocity above is what the calculation receives.
    if (weakPosition)
    {
        in.fastFlow = project->GetDouble("stepcomp/q.fast", s, -1, -1, k);
        in.fastTime = project->GetDouble("stepcomp/t.fast", s, -1, -1, k);
    }
    // Blocking.
    in.blockingVelocity1 =
        ValueOrDefault(comp("stepcomp/v.block1"), ProjectSetting(project, "v.block.init"));
    // The blocking water of an installed line is counted only where it is blocked ("GG"), and
    // a share entered as 0 % stays 0.
    if (!installed)
        in.blockIn = ValueOrDefault(comp("stepcomp/block.in"), ProjectSetting(project, "block.init"));
    else if (process == "GG")
        in.blockIn = ValueOrDefaultWhenFlagged(comp("stepcomp/block.in"), ProjectSetting(project, "block.init"));
    // Has to follow the general assignment above, which it replaces: under "GG" the blocking
    // velocity is the entry as it stands, so a stored 0 is not exchanged for "v.block.init".
    if (process == "GG")
        in.blockingVelocity1 = project->GetDouble("stepcomp/v.block1", s, -1, -1, k);
    return in;
}

// Settles the step's values first, then hands over to the polisher's builder for side 3 or the
// line's builder for sides 1 and 2. The probe carries only what the component inputs read from it,
// namely the regenerant and the two end points.
VEFilterConfig VEBaseDesignAdaptor::CreateFilterConfig(VEBaseProject* project, int side, int step,
                                                       int filter) const
{
    // The component inputs need the regenerant and the end points of the step.
    VEStepConfig probe;
    probe.regenerant =
        TextOrDefault(project->FindDetail("step/rm", step), DefaultRegenerant(project, side)).ToStdString();
    // An end point counts as entered only when it is above 0; a 0 or a negative entry gives way to
    // the catalogue's limit for the side's process.
    const double conductivity = project->GetDouble("step/wqlf", step);
    probe.conductivityEndPoint = conductivity > 0.0 ? conductivity
                                                  : ProjectSetting(project, "wqlf.limit", "-", "-", project->GetProcess(side));
    const double silica = project->GetDouble("step/wqsio2", step);
    // The division applies to the entry and to the catalogue value alike, so both must be kept in
    // the same unit: 20 from either source becomes 0.02.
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

// Fills the vessel part of the configuration and leaves the compartments alone. A missing
// diameter, lining or rounding entry is treated differently for an installed line and a design, as
// noted at the lines concerned.
void VEBaseDesignAdaptor::ReadFilterValues(VEBaseProject* project, const std::string& process, int step, int filter,
                                           bool, VEFilterConfig& f) const
{
    const std::string rs = RoundSystem(project);
    IEXFilterConfig& c = f.filter;
    c.filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    c.wallThickness = project->GetDouble("filter/ds", step, filter);
    c.initialVelocity = ProjectSetting(project, "v.max.init", "-", "-", process);
    // A table the catalogue cannot deliver ends the build, as every other catalogue read does.
    c.wallThicknessTable = TableOfPoints(KeptMasterCatalogue::GetTabular(project->GetModuleType(), "d.wall", "-"));
    // An installed line is rated in the vessels it has: their diameter and lining as entered, a
    // lining of 0 mm included (a multistep vessel follows its own switch). A design takes the
    // lining entered, the catalogue's where none is.
    const bool installed = project->RatesInstalledLine() && process != "MS";
    // The diameter is taken over for an installed line, or when the project does not ask for it to
    // be calculated. In the remaining case the field keeps its initial value and the entered
    // diameter is not passed on.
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

// Builds one compartment with its components and appends it. Each pair gives a component number
// and whether its resin is weak. The compartment number selects the heights and the count, while
// componentCompartment selects where the component entries are stored; the two differ for a lift
// bed. The step also serves as the side, so this relies on steps 1, 2 and 3 being cation, anion
// and polisher.
void VEBaseDesignAdaptor::AddCompartment(VEBaseProject* project, int step, int filter, int compartment,
                                         bool readCount, std::initializer_list<std::pair<int, bool>> components,
                                         int kind, int componentCompartment, const VEStepConfig& stepConfig,
                                         VEFilterConfig& f) const
{
    VECompartmentInput in = MakeCompartment(project, step, step, filter, compartment, readCount);
    for (const auto& [k, weak] : components)
    {
        auto input = MakeComponent(project, step, step, filter, componentCompartment, k, weak, stepConfig);
        // Replaces the kind chosen in MakeComponent, which knows only normal and polisher and
        // cannot tell the two lift bed chambers apart.
        input->componentKind = kind;
        in.components.push_back(input);
    }
    // A compartment has one swelling value, that of its first component. In a layered bed this is
    // the weak resin, because it is listed first.
    if (!in.components.empty())
        in.swelling = in.components.front()->swelling;
    f.compartments.push_back(std::move(in));
}

void VEBaseDesignAdaptor::AddMultistepChamber(VEBaseProject* project, int step, int filter,
                                              const VEStepConfig& stepConfig, VEFilterConfig& f) const
{
    // One vessel: the chamber of the side is the compartment of its index.
    const int chamber = step;
    // Chambers before the wanted one are added without components, only to keep the positions
    // right. For step 3 the list becomes two empty compartments and then the third, which holds
    // component 3.
    for (int n = 1; n < chamber; ++n)
        f.compartments.push_back(MakeCompartment(project, step, step, filter, n, false));
    AddCompartment(project, step, filter, chamber, false, {{chamber, false}}, VEKindNormal, chamber, stepConfig, f);
}

// Chooses the layout by the first condition that fits, so the order of the branches matters. A
// layered bed holds weak and strong resin too and would be split into two compartments if it were
// tested later. With neither a weak nor a strong resin, and no earlier branch fitting, the filter
// is returned without compartments.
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
        // Weak and strong resin in one vessel get a compartment each, and the component number
        // stays tied to the resin: 1 is weak, 2 is strong. The two-filter branches keep this
        // numbering, though each filter has only compartment 1.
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
        // Both chambers read their component entries from compartment 2, so the shared resin is
        // described once, while heights and freeboard still come from compartments 1 and 2
        // separately.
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

// Reads the geometry of one compartment. When readCount is false the count is 1 whatever is
// stored, which callers use where the arrangement itself fixes the number of chambers.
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
    // These processes give the freeboard as a ratio in every compartment; a lift bed does so only
    // in compartment 1, and its second chamber uses the height.
    in.freeboardAsRatio =
        process == "GS" || process == "GG" || process == "RB" || (process == "LB" && compartment == 1);
    // Must come after the count is set. The second factor is not read from the project here and
    // enters with its initial value.
    in.countProduct = in.count * in.secondCount;
    const Range sh = SettingRange(project, "sh.limit");
    in.bedHeightMin = sh.minimum;
    in.bedHeightMax = sh.maximum;
    // Inert layer height by filter diameter.
    LookupTable& t = in.inertHeightTable;
    // Two diameter limits make three rows, and the very large last key closes the table so that a
    // diameter above the second limit still has a row. The values stand in the same order as the
    // keys, and rowCount and columnCount must match them.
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
    // Component 1 is the weak resin when the step has one, and any other component is strong. This
    // is the same numbering the filter layouts use.
    return MakeComponent(project, side, step, filter, compartment, component, stepConfig.hasWeakResin && component == 1,
                         stepConfig);
}

// Collects what the calculation needs to know about one resin. The resin name and the regenerant
// are the keys for most of the lookups, so both are fixed before the settings are read. For side 3
// the more specific polisher input is created and the caller's weak flag is overruled by the
// configuration.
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
    // Without an entry or a default there is nothing to look up, so the build ends here. The throw
    // lies outside the try block below and therefore reaches the caller.
    if (resin.empty())
        throw std::invalid_argument("No resin is chosen for the " + type + " stage.");
    const std::string& rm = stepConfig.regenerant;
    in->resinType = resin;
    in->componentText1 = type;
    in->pressureDropCoefficient = ProjectSetting(project, "dp.coef", "-", resin);
    // Written as a negated comparison so that NaN is caught along with 0 and negative values; each
    // of them becomes a coefficient of 1.0.
    if (!(in->pressureDropCoefficient > 0.0))
        in->pressureDropCoefficient = 1.0;
    // Side 2 has its own starting safety factor; the polisher shares the cation one. An entered 0
    // is replaced by it as well.
    in->safetyFactor =
        ValueOrDefault(project->FindDetail("compcomp/sf", step, filter, compartment, component),
                       ProjectSetting(project, side == 2 ? "sf.init.a" : "sf.init.c", "-", "-", process));
    in->conductivityEndPoint = stepConfig.conductivityEndPoint;
    in->silicaEndPoint = stepConfig.silicaEndPoint;
    in->filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    // The setting may be absent for a resin; it then counts as not set, just like a stored 0.
    const DetailData maxForm = FindSetting(project->GetModuleType(), "has.maxform", "-", resin, "-");
    in->regeneratedFormLarger = maxForm.IsOk() && maxForm.GetLongValue() != 0;
    in->overrunIterationEnabled = weak && side != 3;
    in->regenerantLevelLimit = ProjectSetting(project, "rmb.limit", rm);
    in->regenerantMolarMass = RegenerantMolarMass(project, rm);
    in->regenerantFactor = in->regenerantMolarMass;
    in->volumeRoundingStep = ProjectSetting(project, "vol.round." + RoundSystem(project));
    in->swelling = ProjectSetting(project, "sr", "-", resin);
    // A combination of regenerant, resin and process that raises a logic_error here does not end
    // the build: an empty model takes its place, and the base capacity below fills the gap. Other
    // kinds of exception pass through.
    try
    {
        in->capacityModel = ::MakeOperatingCapacity(project->GetModuleType(), rm, resin, process);
    }
    catch (const std::logic_error&)
    {
        in->capacityModel = iex::OperatingCapacity();
    }
    // The manual capacity comes first, even where the model has factors. Without it the resin's
    // "nk.base" is used only for an empty model; when factors exist, givenCapacity keeps its
    // initial value.
    if (project->GetBool("project/nk.manual.overwrite"))
        in->givenCapacity = project->GetDouble("compcomp/nk.init", step, filter, compartment, component);
    else if (in->capacityModel.GetFactors().empty())
        in->givenCapacity = ProjectSetting(project, "nk.base", "-", resin);
    in->maxTemperature = ProjectSetting(project, "temp.max", "-", resin);
    // The resins of the cation and anion lines carry the line's anion arrangement and their own
    // organic limit; the polisher stands behind the whole line and is given neither.
    if (side != 3)
    {
        in->decarbonatorBetweenStages =
            project->HasWBA() && project->HasSBA() && project->UseDecarbonater() && project->IsDecarbonaterAfterWBA();
        in->hasWeakBaseStage = project->HasWBA();
        in->tocLimit = ProjectSetting(project, "toc.limit", "-", resin);
    }
    return in;
}

} // namespace iex::ve
