#include <vnmod_cp/CPDesignAdaptor.h>

#include <vnmod_cp/CPDesign.h>
#include <vnmod_cp/CPMixedBed.h>
#include <vnmod_cp/CPProject.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vncore/OperatingCapacity.h>
#include <vnproject/groups/DetailUtility.h>

#include <cmath>

namespace iex::cp
{

std::unique_ptr<CPDesign> CPDesignAdaptor::CreateDesign(CPProject* project)
{
    CPProject& p = *project;
    auto config = std::make_unique<CPConfig>();
    static_cast<MBConfig&>(*config) = CreateDesignConfig(p);
    config->usePrimaryCation = p.UsesPrimaryCation();
    // The polisher prices its plant by its own cost data, not by the mixed bed's calculator.
    auto design = std::make_unique<CPDesign>(std::move(config), MakeMBMessageManager(), nullptr);
    AddPrimaryCationStep(p, *design);
    AddMixedBedStep(p, *design);
    // A condensate's pH is measured: the feed keeps it as entered rather than deriving it from
    // its hydrogen or hydroxide ions.
    FeedConfig feed = DetailUtility::LoadFeedConfig(&p);
    for (PerLiquidInput& input : feed.feeds)
        input.config.keepPh = true;
    design->SetFeedConfig(std::move(feed));
    // The costs are worked out at the end of the run from what the details hold before it.
    SetCostData(p, *design);
    return design;
}

void CPDesignAdaptor::AddMixedBedStep(CPProject& p, CPDesign& design)
{
    auto config = std::make_shared<CPMBStepConfig>();
    static_cast<MBStepConfig&>(*config) = CreateStepConfig(p);
    config->runTime = p.PlantRunTime();
    config->resinRatio = p.GetDouble("step/ratio.sac.sba", 1);
    config->fastRinseVelocity = p.GetDouble("step/v.fast", 1);
    auto step = std::make_shared<CPMBStep>(config, std::make_shared<CPMBStepResult>());
    step->SetStepGrossWater(p.GetDouble("project/qbrutto"));
    CreateStep(p, design, step);
}

void CPDesignAdaptor::AddPrimaryCationStep(CPProject& p, CPDesign& design)
{
    // The filter's tree is built whether or not the plant uses it; the design calculates it only
    // when it does. A plant without the filter must still calculate when the unused filter's
    // inputs do not build (a stored value of the wrong kind): it keeps a blank step then.
    try
    {
        design.SetPrimaryStep(CreatePrimaryCationStep(p));
    }
    catch (const std::exception&)
    {
        if (design.GetCPConfig().usePrimaryCation)
            throw;
    }
}

namespace
{
// A value of the primary filter's details; one that is no number counts as 0.
double PrimaryInput(const CPProject& p, const char* key)
{
    const double x = p.PrimaryDouble(key);
    return std::isfinite(x) ? x : 0.0;
}
} // namespace

std::shared_ptr<CPPrimSacStep> CPDesignAdaptor::CreatePrimaryCationStep(CPProject& p)
{
    auto config = std::make_shared<CPPrimSacStepConfig>(CreatePrimaryStepConfig(p));
    auto acid = std::make_shared<IEXStepComponent>(
        std::make_shared<IEXStepComponentConfig>(CreateStepComponentConfig(p, CPProject::kPrimaryStep, 1)));
    auto filter = std::make_shared<CPPrimSacFilter>(std::make_shared<CPPrimSacFilterConfig>(CreatePrimaryFilterConfig(p)),
                                                    std::make_shared<CPPrimSacFilterResult>());
    auto resin = std::make_shared<CPPrimSacComponent>(
        std::make_shared<CPPrimSacComponentConfig>(CreatePrimarySacComponentConfig(p)),
        std::make_shared<IEXComponentResult>());
    filter->SetCompartment(std::make_shared<CPPrimSacCompartment>(
        std::make_shared<IEXCompartmentConfig>(CreatePrimaryCompartmentConfig(p)),
        std::make_shared<IEXCompartmentResult>(), std::move(resin)));
    return std::make_shared<CPPrimSacStep>(config, std::make_shared<CPPrimSacStepResult>(), std::move(acid),
                                           std::move(filter));
}

CPPrimSacStepConfig CPDesignAdaptor::CreatePrimaryStepConfig(CPProject& p)
{
    CPPrimSacStepConfig c;
    c.stepType = "GS";
    c.runTime = p.PrimaryDouble("step/lz");
    if (const DetailData* d = p.PrimaryDetail("step/ratio.sac.sba"))
        c.resinRatio = d->GetDoubleValue();
    c.leakageMax = p.PrimaryDouble("step/leakage.max");
    // A backwash velocity of 0 follows from the bed's expansion into its freeboard.
    c.backwashVelocity = PrimaryInput(p, "step/v.bw");
    c.backwashTemperature = Temperature(p.PrimaryDouble("step/bw.temp"), Temperature::Celsius);
    const double bwSafety = p.Setting("bwfactor.safety");
    c.backwashSafetyFactor = std::isfinite(bwSafety) && bwSafety > 0.0 ? bwSafety : 1.0;
    c.backwashTime = PrimaryInput(p, "step/t.bw");
    c.settlingTime = PrimaryInput(p, "step/t.set");
    c.cycleRinse = p.PrimaryBool("step/cyclerinse");
    c.cycleFlow = p.PrimaryDouble("step/q.cyc");
    c.cycleTime = p.PrimaryDouble("step/t.cyc");
    c.fastRinseBedVolumes = PrimaryInput(p, "step/bv.fast.in");
    c.fastRinseVelocity = PrimaryInput(p, "step/v.fast");
    c.separateBackwash = p.PrimaryBool("step/bwsep.demi");
    // The rest of the step's record as its details hold it (a detail the step lacks leaves the
    // record's default); the filter's sizing does not read them.
    if (const DetailData* d = p.PrimaryDetail("step/neutral"))
        c.neutralization = d->GetBoolValue();
    if (const DetailData* d = p.PrimaryDetail("step/reg.type"))
        c.regenerationType = d->GetStringValue().ToStdString();
    const std::pair<const char*, double CPPrimSacStepConfig::*> values[] = {
        {"step/wqws", &CPPrimSacStepConfig::resistivityEndPoint},
        {"step/wqsio2", &CPPrimSacStepConfig::silicaEndPoint},
        {"step/q.fast", &CPPrimSacStepConfig::fastRinseFlow},
        {"step/q.fill", &CPPrimSacStepConfig::fastRinseReference},
        {"step/t.drain", &CPPrimSacStepConfig::drainTime},
        {"step/v.mix", &CPPrimSacStepConfig::mixingVelocity},
        {"step/t.mix", &CPPrimSacStepConfig::mixingTime}};
    for (const auto& [key, field] : values)
        if (p.PrimaryDetail(key))
            c.*field = PrimaryInput(p, key);
    return c;
}

IEXStepComponentConfig CPDesignAdaptor::CreateStepComponentConfig(CPProject& p, int step, int stepComponent)
{
    if (step == CPProject::kPrimaryStep)
        return CreatePrimaryStepComponentConfig(p);
    return CPDesignAdaptor().MBDesignAdaptor::CreateStepComponentConfig(p, stepComponent);
}

IEXStepComponentConfig CPDesignAdaptor::CreatePrimaryStepComponentConfig(CPProject& p)
{
    IEXStepComponentConfig c;
    c.progressive = p.PrimaryBool("stepcomp/progressive");
    c.slowRinseBedVolumes = PrimaryInput(p, "stepcomp/bv.ww.in");
    c.regenerant = p.PrimaryAcid();
    c.specificConsumption = p.PrimaryLevel();
    c.regenerantTemperature = PrimaryInput(p, "stepcomp/reg.temp");
    c.regenerantMolarMass = KeptMasterCatalogue::GetRegMol(p.GetModuleType(), c.regenerant);
    c.stockConcentration = PrimaryInput(p, "stepcomp/konz.d");
    c.concentration1 = PrimaryInput(p, "stepcomp/konz.a1");
    // A regeneration in one dilution gives all of the acid in the first, whatever the stored
    // portions and second concentration say.
    c.portion1 = c.progressive ? PrimaryInput(p, "stepcomp/konz.a1.portion") : 100.0;
    c.portion2 = 100.0 - c.portion1;
    c.concentration2 = c.progressive ? PrimaryInput(p, "stepcomp/konz.a2") : 0.0;
    c.injectionVelocity1 = PrimaryInput(p, "stepcomp/v.in1");
    return c;
}

CPPrimSacFilterConfig CPDesignAdaptor::CreatePrimaryFilterConfig(CPProject& p)
{
    const std::string round = p.GetRoundSystem().ToStdString();
    CPPrimSacFilterConfig c;
    c.diameterRoundingLimit = p.Setting("d.round.limit");
    // The wall thickness over the diameter, interpolated between the catalogue's points.
    c.wallThicknessTable = InterpolatedCurve(KeptMasterCatalogue::GetTabular(p.GetModuleType(), "d.wall", "-"));
    // A vessel the design sized itself is sized again for this run's flow; one the user gave (a
    // diameter other than the one calculated last) stays. A wall the user gave stands; the
    // catalogue's wall of the last sized vessel (and 0) follows the table for the vessel built.
    c.diameter = PrimaryInput(p, "filter/d");
    c.wallThickness = PrimaryInput(p, "filter/ds");
    const double calculated = PrimaryInput(p, "filter/d.calculated");
    const bool sizedLast = calculated > 0.0;
    if ((sizedLast && c.diameter == calculated) || !(c.diameter > 0.0))
    {
        c.diameter = 0.0;
        if (!sizedLast)
            c.wallThickness = 0.0;
    }
    if (sizedLast && c.wallThickness == c.wallThicknessTable.GetValue(calculated))
        c.wallThickness = 0.0;
    c.liningThickness = PrimaryInput(p, "filter/ds.gum");
    c.initialVelocity = PrimaryInput(p, "filter/vmax");
    // The vessel is rounded by the project's round system, as its bed and cylinder.
    c.diameterRoundingStep = p.Setting("d.round." + round);
    c.diameterRoundingStep2 = p.Setting("d.round2." + round);
    const DetailData limit = p.GetSetting("d.limit");
    if (limit.IsOk())
        c.diameterRange = Range{limit.GetMaxValue(), limit.GetMinValue()};
    return c;
}

IEXCompartmentConfig CPDesignAdaptor::CreatePrimaryCompartmentConfig(CPProject& p)
{
    IEXCompartmentConfig c;
    c.bedHeightMax = p.Setting("sh.max.limit");
    c.cylinderRoundingStep = p.Setting("h.cyl.round." + p.GetRoundSystem().ToStdString());
    c.freeboardRatio = PrimaryInput(p, "compartment/h.fb.ratio.in");
    c.specificFlowRateDefault = p.Setting("svb.default");
    return c;
}

CPPrimSacComponentConfig CPDesignAdaptor::CreatePrimarySacComponentConfig(CPProject& p)
{
    CPPrimSacComponentConfig c;
    const std::string resin = p.PrimaryText("compcomp/resin.name").ToStdString();
    c.resinName = resin;
    c.resinType = p.PrimaryText("compcomp/resin.type").ToStdString();
    // No resin chosen: nothing of a resin to read.
    if (resin.empty())
        return c;
    c.bedExpansion = std::shared_ptr<BedExpansionI>(BedExpansionDesktopFactory::Create(resin));
    c.swelling = p.Setting("sr", "-", resin);
    c.pressureDropCoefficient = p.Setting("dp.coef", "-", resin);
    const DetailData maxForm = p.GetSetting("has.maxform", "-", resin);
    c.regeneratedFormLarger = maxForm.IsOk() && maxForm.GetLongValue() != 0;
    c.safetyFactor = p.PrimarySafetyFactor();
    c.volumeRoundingStep = p.Setting("vol.round." + p.GetRoundSystem().ToStdString());
    // The catalogue's capacity of the resin with its acid in a cation filter, named after the
    // conditioning agent; a model that cannot be built fails the design.
    const double leakage = p.PrimaryDouble("step/leakage.max");
    c.capacityModel =
        ::MakeOperatingCapacity(p.GetModuleType(), p.CationCapacityFunction(), p.PrimaryAcid(), resin, "GS");
    c.initialCapacity = p.PrimaryDouble("compcomp/nk.init");
    // At the leakage the filter may let through and the end point the mixed bed behind it is run
    // to; the primary resins' models are curves over the acid level as well, so the level the
    // filter is regenerated at reaches its model too (without it the curve stands at 0).
    c.capacityModel.SetParameter("step/leakage.max", leakage);
    c.capacityModel.SetParameter("step/wqws", p.GetDouble("step/wqws", 1));
    c.capacityModel.SetParameter("stepcomp/rmb", p.PrimaryLevel());
    return c;
}

IEXFilterConfig CPDesignAdaptor::CreateFilterConfig(iex::mb::MBProject& project) const
{
    // The bed's vessel as the mixed bed's: one the design sized itself is sized again.
    IEXFilterConfig c = MBDesignAdaptor::CreateFilterConfig(project);
    // The velocity the vessel is designed for is the bed's own; the catalogue's range still bounds
    // it, and its initial value stands in for a bed that holds none.
    const double vmax = project.GetDouble("filter/vmax", 1, 1);
    if (vmax > 0.0)
        c.initialVelocity = vmax;
    return c;
}

void CPDesignAdaptor::CreateCompartment(MBFilter& filter, iex::mb::MBProject& project, const MBStepConfig& step)
{
    auto config = std::make_shared<CPMBCompartmentConfig>();
    static_cast<MBCompartmentConfig&>(*config) = CreateCompartmentConfig(project);
    config->usePrimaryCation = project.GetBool("arrangement/use.primary.cation");
    config->specificFlowRateDefault = project.Setting("svb.default");
    auto compartment = std::make_shared<CPMBCompartment>(config);
    CreateComponents(*compartment, project, step);
    filter.GetCompartments().push_back(compartment);
}

CPMBSacComponentConfig CPDesignAdaptor::CreateSacComponentConfig(CPProject& project)
{
    CPDesignAdaptor adaptor;
    return SacComponentConfig(adaptor, project, adaptor.MBDesignAdaptor::CreateStepConfig(project));
}

CPMBSbaComponentConfig CPDesignAdaptor::CreateSbaComponentConfig(CPProject& project)
{
    CPDesignAdaptor adaptor;
    return SbaComponentConfig(adaptor, project, adaptor.MBDesignAdaptor::CreateStepConfig(project));
}

CPMBSacComponentConfig CPDesignAdaptor::SacComponentConfig(const CPDesignAdaptor& adaptor,
                                                           iex::mb::MBProject& project, const MBStepConfig& step)
{
    CPMBSacComponentConfig cation;
    static_cast<MBComponentConfig&>(cation) = adaptor.CreateComponentConfig(project, 1, step);
    // No resin chosen: the share of the primary capacity keeps its default.
    if (cation.resinName.empty())
        return cation;
    // The cation resin's silica capacity is not evaluated: its model goes without parameters,
    // and the resin has no initial silica capacities.
    const auto [function, process] = project.CapacityModelOf(1, "nk.sio2");
    cation.secondCapacityModel =
        ::MakeOperatingCapacity(project.GetModuleType(), function,
                                project.GetText("stepcomp/rm", 1, -1, -1, 1).ToStdString(wxConvUTF8),
                                cation.resinName, process);
    cation.initialSilicaCapacity = 0.0;
    cation.initialA3Sio2Capacity = 0.0;
    const DetailData factor = project.GetSetting("primsac.nk.factor", "-", "-", "MB");
    if (factor.IsOk())
        cation.primaryCapacityFactor = factor.GetDoubleValue();
    return cation;
}

CPMBSbaComponentConfig CPDesignAdaptor::SbaComponentConfig(const CPDesignAdaptor& adaptor,
                                                           iex::mb::MBProject& project, const MBStepConfig& step)
{
    CPMBSbaComponentConfig anion;
    static_cast<MBComponentConfig&>(anion) = adaptor.CreateComponentConfig(project, 2, step);
    return anion;
}

void CPDesignAdaptor::CreateComponents(MBCompartment& compartment, iex::mb::MBProject& project, const MBStepConfig& step)
{
    compartment.GetComponents().push_back(
        std::make_shared<CPMBSacComponent>(std::make_shared<CPMBSacComponentConfig>(SacComponentConfig(*this, project, step))));
    const bool silica = project.GetBool("project/nk.use.sio2capacity");
    auto anion = std::make_shared<CPMBSbaComponentConfig>(SbaComponentConfig(*this, project, step));
    if (silica)
        compartment.GetComponents().push_back(
            std::make_shared<CPMBSbaSiO2Component>(anion, std::make_shared<CPMBSbaComponentResult>()));
    else
        compartment.GetComponents().push_back(std::make_shared<CPMBSbaComponent>(anion));
}

} // namespace iex::cp
