// Builds the mixed-bed designs from a project's details, the module's settings and the master
// data's capacity formulas, and writes their results back into the details. One builder per
// design kind (new mixed bed, check of an installed one, ready-to-use unit) over shared parts.
#include <vnmod_mb/MBDesign.h>
#include <vnmod_mb/MBDesignAdaptor.h>
#include <vnmod_mb/MBProject.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vneengine/IEXHelpers.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/IEXProjectData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using iex::mb::MBProject;

namespace
{

std::string Narrow(const wxString& s) { return s.ToStdString(wxConvUTF8); }

// ---- allocators ---------------------------------------------------------------------------

class ArrangementAllocatorMB : public ArrangementAllocatorBase
{
public:
    using ArrangementAllocatorBase::ArrangementAllocatorBase;

private:
    void DoAllocate() const override
    {
        AddComponent(1, 1, 1, 1);
        AddComponent(1, 1, 1, 2);
    }
    void DoAllocateRegSeq() const override {}
};

class ArrangementAllocatorRTUMB : public ArrangementAllocatorBase
{
public:
    using ArrangementAllocatorBase::ArrangementAllocatorBase;

private:
    void DoAllocate() const override { AddComponent(1, 1, 1, 1); }
    void DoAllocateRegSeq() const override {}
};

// ---- shared reading rules -----------------------------------------------------------------

// A linked design value and whether the user gave it since the last design; one edit is seen by
// one calculation.
LinkedValue ReadLinked(MBProject& p, const wxString& key, int step = -1)
{
    DetailData& d = p.Detail(key, step);
    LinkedValue v(d.GetDoubleValue(), d.HasChanged() ? 0 : 1);
    d.SetChanged(false);
    return v;
}

// A value the user may leave open: its substitute when it still needs initialisation or is 0.
template <typename F> double Initialisable(MBProject& p, const char* key, F substitute)
{
    DetailData& d = p.Detail(key, 1);
    if (d.NeedsInit() || d.GetDoubleValue() == 0.0)
    {
        d.SetNeedsInit(false);
        return substitute();
    }
    return d.GetDoubleValue();
}

// The resin of a component, or the catalogue's default of its kind when none is chosen.
std::string ResinWithDefault(MBProject& p, int component, const char* process = "MB")
{
    DetailData& d = p.Detail("compcomp/resin.name", 1, 1, 1, component);
    wxString name = d.GetStringValue();
    if (d.NeedsInit() || wxString(name).Trim().Trim(false).empty())
    {
        d.SetNeedsInit(false);
        const bool cation = component == 1;
        return KeptMasterCatalogue::GetDefaultResin(p.GetModuleType(), process, cation ? "C" : "A",
                                                    cation ? "SAC" : "SBA");
    }
    return Narrow(name);
}

// A resin the catalogue does not hold cannot be calculated: its name is reported, never guessed.
void RequireKnownResin(const MBProject& p, const std::string& resin)
{
    if (resin.empty())
        return;
    for (const auto& r : KeptMasterCatalogue::GetResins(p.GetModuleType()))
        if (r.resin == resin)
            return;
    throw std::invalid_argument("Unknown resin \"" + resin + "\": the master data holds no mixed-bed resin of "
                                "this name.");
}

double Liquid0(const MBProject& p, const char* key)
{
    const DetailData* d = p.FindLiquidDetail(key, 0);
    return d ? d->GetDoubleValue() : 0.0;
}

// A model without parameters ignores them; one with parameters must know every name handed to it
// (a catalogue error otherwise, reported with the name).
void SetModelParameter(iex::OperatingCapacity& m, const std::string& name, double value)
{
    m.SetParameter(name, value);
}

// The gross flow, throughput and run time as given or open, for every kind of design.
void ReadLinkedValues(MBProject& p, IEXConfig& c)
{
    c.grossFlowGiven = !p.GetBool("arrangement/calculate.qbrutto");
    c.grossThroughput = ReadLinked(p, "project/wbrutto");
    c.grossFlow = ReadLinked(p, "project/qbrutto");
    c.runTime = ReadLinked(p, p.RunTimeKey(), p.RunTimeStep());
}

MBConfig ReadDesignConfig(MBProject& p)
{
    MBConfig c;
    ReadLinkedValues(p, c);
    c.shInert = p.Setting("sh.inert.init");
    return c;
}

VECostInput CreateCostInput(MBProject& p)
{
    VECostInput in;
    auto v = [&](const char* key) { return p.GetDouble(key); };
    in.capital.resinPrices = {v("cost/cc.cost.resin1"), v("cost/cc.cost.resin2")};
    in.capital.inertPrice1 = v("cost/cc.cost.QT61");
    in.capital.inertPrice2 = v("cost/cc.cost.QT69");
    in.capital.filterVessels = v("cost/cc.cost.filtervessels");
    in.capital.valves = v("cost/cc.cost.valves");
    in.capital.nozzles = v("cost/cc.cost.nozzles");
    in.capital.electrics = v("cost/cc.cost.electrics");
    in.capital.measurementControl = v("cost/cc.cost.measctrl");
    in.capital.chemicalsLogistics = v("cost/cc.cost.chemneutralogistics");
    in.capital.piping = v("cost/cc.cost.piping");
    in.capital.pumps = v("cost/cc.cost.pumps");
    // Cation then anion regenerant, each priced per kg of the pure chemical.
    for (int c = 1; c <= 2; ++c)
        in.regenerantPrices.push_back(
            p.RegenerantPricePerKg(p.GetText("stepcomp/rm", 1, -1, -1, c), p.GetDouble("stepcomp/konz.d", 1, -1, -1, c), c)
                .value_or(0.0));
    in.interestRate = v("cost/cost.interest.rate");
    in.escalation = v("cost/cost.oper.escalation");
    in.plantLife = v("cost/cost.plant.life");
    in.serviceWaterPrice = v("cost/op.cost.servwater");
    in.wasteWaterPrice = v("cost/op.cost.wastewater");
    return in;
}

// End points of the treated water, with the catalogue's values for those not given. `process`
// is "-" for a regenerated bed and "RTUMB" for a ready-to-use unit.
// The resistivity that belongs to the catalogue's conductivity end point of the process.
double DefaultResistivity(MBProject& p, const std::string& process)
{
    const double lf = p.Setting("wqlf.init", "-", "-", process);
    return lf != 0.0 ? 1.0 / lf : 0.0;
}

// defaultResistivity gives the resistivity end point when none is given (the catalogue's of the
// process by default).
void ReadStepConfig(MBProject& p, IEXStepConfig& c, bool readyToUse, std::function<double()> defaultResistivity = {})
{
    c.stepType = readyToUse ? "RTU-MB" : "MB";
    c.cycleRinse = p.GetBool("step/cyclerinse", 1);
    c.backwashTemperature = Temperature(p.GetDouble("step/bw.temp", 1), Temperature::Celsius);
    c.separateBackwash = p.GetBool("step/bwsep.demi", 1);
    c.neutralization = p.GetBool("step/neutral", 1);
    c.regenerationType = Narrow(p.GetText("step/reg.type", 1));
    c.settlingTime = p.GetDouble("step/t.set", 1);
    c.drainTime = p.GetDouble("step/t.drain", 1);
    c.mixingVelocity = p.GetDouble("step/v.mix", 1);
    c.mixingTime = p.GetDouble("step/t.mix", 1);
    c.cycleTime = p.GetDouble("step/t.cyc", 1);
    c.backwashTime = p.GetDouble("step/t.bw", 1);
    c.cycleFlow = p.GetDouble("step/q.cyc", 1);
    c.fastRinseFlow = p.GetDouble("step/q.fast", 1);
    c.fastRinseReference = p.GetDouble("step/q.fill", 1);
    c.backwashVelocity = p.GetDouble("step/v.bw", 1);
    c.fastRinseBedVolumes = p.GetDouble("step/bv.fast.in", 1);
    c.backwashSafetyFactor = p.Setting("bwfactor.safety");
    c.conductivityEndPointChanged = p.Detail("step/wqlf", 1).HasChanged();
    const std::string process = readyToUse ? "RTUMB" : "-";
    const std::string cation = readyToUse ? ResinWithDefault(p, 1, "MB") : ResinWithDefault(p, 1);
    c.resistivityReference = Initialisable(p, "step/wqws.info", [&] { return p.Setting("wqws.init", "-", cation, process); });
    // The permissible conductivity follows from the resistivity; a stored one (only shown) out of
    // step with it, as an older file may hold, is not what the page shows.
    p.Detail("step/wqlf.info", 1).SetNeedsInit(false);
    c.conductivityReference = PermissibleConductivity(c.resistivityReference);
    c.resistivityEndPoint = Initialisable(
        p, "step/wqws", [&] { return defaultResistivity ? defaultResistivity() : DefaultResistivity(p, process); });
    c.conductivityEndPoint = Initialisable(p, "step/wqlf", [&] { return p.Setting("wqlf.init", "-", "-", process); });
    const std::string anion = readyToUse ? cation : ResinWithDefault(p, 2);
    c.silicaEndPoint = Initialisable(p, "step/wqsio2", [&] { return p.Setting("wqsio2.init", "-", anion, process); });
    c.silicaReference =
        Initialisable(p, "step/wqsio2.info", [&] { return p.Setting("wqsio2.init", "-", anion, process); });
}

std::shared_ptr<MBStepConfig> CreateStepConfig(MBProject& p)
{
    auto c = std::make_shared<MBStepConfig>();
    ReadStepConfig(p, *c, false);
    return c;
}

std::shared_ptr<IEXStepComponentConfig> CreateStepComponentConfig(MBProject& p, int c, bool check)
{
    auto k = std::make_shared<IEXStepComponentConfig>();
    k->progressive = p.GetBool("stepcomp/progressive", 1, -1, -1, c);
    k->slowRinseBedVolumes = p.GetDouble("stepcomp/bv.ww.in", 1, -1, -1, c);
    k->regenerant = Narrow(p.GetText("stepcomp/rm", 1, -1, -1, c));
    k->specificConsumption = p.GetDouble("stepcomp/rmb", 1, -1, -1, c);
    k->regenerantTemperature = p.GetDouble("stepcomp/reg.temp", 1, -1, -1, c);
    k->stockConcentration = p.GetDouble("stepcomp/konz.d", 1, -1, -1, c);
    k->concentration1 = p.GetDouble("stepcomp/konz.a1", 1, -1, -1, c);
    (void)check;
    if (k->progressive)
    {
        // The second portion is what the first leaves, in a check as in a new bed: a
        // progressive regeneration of an installed bed doses the same acid and caustic.
        k->portion1 = p.GetDouble("stepcomp/konz.a1.portion", 1, -1, -1, c);
        k->portion2 = 100.0 - k->portion1;
        k->concentration2 = p.GetDouble("stepcomp/konz.a2", 1, -1, -1, c);
    }
    else
    {
        // One dilution takes all of the regenerant, whatever second dilution is stored: the
        // design does not depend on whether the resins page tidied the details first.
        k->portion1 = 100.0;
        k->portion2 = 0.0;
        k->concentration2 = 0.0;
    }
    k->regenerantMolarMass =
        k->regenerant.empty() ? 0.0 : KeptMasterCatalogue::GetRegMol(p.GetModuleType(), k->regenerant);
    k->injectionVelocity1 = p.GetDouble("stepcomp/v.in1", 1, -1, -1, c);
    if (!k->regenerant.empty() && !(k->regenerantMolarMass > 0.0))
        throw std::invalid_argument("Unknown regenerant \"" + k->regenerant + "\" of the mixed bed.");
    return k;
}

// Diameter rounding, velocity limits and wall table of the vessel, the same for every kind of
// bed. The vessel stands as stored: 0 lets the design size it (again).
std::shared_ptr<IEXFilterConfig> CreateFilterConfig(MBProject& p, bool readyToUse)
{
    auto f = std::make_shared<IEXFilterConfig>();
    auto setting = [&](const std::string& name) { return p.GetSetting(name); };
    f->diameter = p.GetDouble("filter/d", 1, 1);
    // A ready-to-use vessel takes its wall from the table and is unlined.
    if (!readyToUse)
    {
        f->wallThickness = p.GetDouble("filter/ds", 1, 1);
        f->liningThickness = p.GetDouble("filter/ds.gum", 1, 1);
    }
    auto value = [&](const std::string& name) {
        const DetailData d = setting(name);
        return d.IsOk() ? d.GetDoubleValue() : 0.0;
    };
    f->diameterRoundingLimit = value("d.round.limit");
    const DetailData vmax = setting("v.max.init");
    f->initialVelocity = vmax.IsOk() ? vmax.GetDoubleValue() : 0.0;
    if (vmax.IsOk())
        f->velocityRange = Range{vmax.GetMaxValue(), vmax.GetMinValue()};
    f->diameterRoundingStep = value("d.round.iso");
    f->diameterRoundingStep2 = value("d.round2.iso");
    const DetailData limit = setting("d.limit");
    if (limit.IsOk())
        f->diameterRange = Range{limit.GetMaxValue(), limit.GetMinValue()};
    // The wall thickness over the diameter, interpolated between the catalogue's points.
    f->wallThicknessTable = InterpolatedCurve(KeptMasterCatalogue::GetTabular(p.GetModuleType(), "d.wall", "-"));
    // A ready-to-use vessel of a given size has the wall the table gives that size, as the one
    // the design sized had: the same vessel calculated again gives the same unit.
    if (readyToUse && f->diameter > 0.0)
        f->wallThickness = f->wallThicknessTable.GetValue(f->diameter);
    return f;
}

// The capacity models of a resin with their parameters. The end points are those the design works
// with (the catalogue's where the user left them open), so that no model is evaluated at an end
// point of 0; the feed values are those of the water the design treats.
void ConfigureCapacity(MBProject& p, MBComponentConfig& k, int c, const std::string& rm, const MBStepConfig& step)
{
    const auto [function, process] = p.CapacityModelOf(c, "nk");
    k.capacityModel = ::MakeOperatingCapacity(p.GetModuleType(), function, rm, k.resinName, process);
    k.initialCapacity = p.GetDouble("compcomp/nk.init", 1, 1, 1, c);
    k.initialSilicaCapacity = p.GetDouble("compcomp/nk.sio2.init", 1, 1, 1, c);
    k.initialA3Sio2Capacity = p.GetDouble("compcomp/nk.a3sio2.init", 1, 1, 1, c);
    const auto [functionSio2, processSio2] = p.CapacityModelOf(c, "nk.sio2");
    k.secondCapacityModel =
        ::MakeOperatingCapacity(p.GetModuleType(), functionSio2, rm, k.resinName, processSio2);
    k.wqws = step.resistivityEndPoint;
    k.wqsio2 = step.silicaEndPoint;
    k.rmb = p.GetDouble("stepcomp/rmb", 1, -1, -1, c);
    k.regTemp = p.GetDouble("stepcomp/reg.temp", 1, -1, -1, c);
    k.capacityParameters = p.CapacityParametersOf(c);
    for (const std::string& name : k.capacityParameters)
    {
        if (name == "step/leakage.max")
            k.leakageMax = p.GetDouble("step/leakage.max", 1);
        const std::optional<double> configured = ConfiguredCapacityParameter(k, name);
        SetModelParameter(k.capacityModel, name, configured ? *configured : Liquid0(p, name.c_str()));
    }
    SetModelParameter(k.secondCapacityModel, "step/wqsio2", k.wqsio2);
    SetModelParameter(k.secondCapacityModel, "stepcomp/rmb", k.rmb);
    SetModelParameter(k.secondCapacityModel, "stepcomp/reg.temp", k.regTemp);
    SetModelParameter(k.secondCapacityModel, "liquid/temp", Liquid0(p, "liquid/temp"));
    SetModelParameter(k.secondCapacityModel, "liquid/sio2", Liquid0(p, "liquid/sio2.meql"));
}

std::shared_ptr<MBComponentConfig> CreateComponentConfig(MBProject& p, int c, const MBStepConfig& step,
                                                         bool check)
{
    auto k = std::make_shared<MBComponentConfig>();
    // An installed bed without a chosen resin is a configuration of its defaults: neither its
    // type nor a volume typed for it counts.
    if (check)
    {
        k->resinName = Narrow(p.GetText("compcomp/resin.name", 1, 1, 1, c));
        if (k->resinName.empty())
            return k;
        k->resinType = Narrow(p.GetText("compcomp/resin.type", 1, 1, 1, c));
        k->installedVolume = p.GetDouble("compcomp/vol", 1, 1, 1, c);
    }
    else
    {
        k->resinType = Narrow(p.GetText("compcomp/resin.type", 1, 1, 1, c));
        k->resinName = ResinWithDefault(p, c);
    }
    if (k->resinName.empty())
        return k;
    RequireKnownResin(p, k->resinName);
    k->safetyFactor = p.GetDouble("compcomp/sf", 1, 1, 1, c);
    k->bedExpansion = std::shared_ptr<BedExpansionI>(BedExpansionDesktopFactory::Create(k->resinName));
    k->swelling = p.Setting("sr", "-", k->resinName);
    k->pressureDropCoefficient = p.Setting("dp.coef", "-", k->resinName);
    if (!check)
        k->volumeRoundingStep = p.Setting("vol.round." + Narrow(p.GetRoundSystem()));
    const std::string rm = Narrow(p.GetText("stepcomp/rm", 1, -1, -1, c));
    ConfigureCapacity(p, *k, c, rm, step);
    k->sio2Limit = p.Setting("sio2.limit", "-", k->resinName);
    k->tocLimit = p.Setting("toc.limit", "-", k->resinName);
    return k;
}

// ---- writers ------------------------------------------------------------------------------

void Put(MBProject& p, const wxString& key, double value, int step = -1, int filter = -1, int compartment = -1,
         int component = -1)
{
    if (DetailData* d = p.FindDetail(key, step, filter, compartment, component))
        d->SetValue(std::isfinite(value) ? value : 0.0);
}

// The order the plant's figures are written in: a new bed's writer ends with the throughput, a
// check's (whose run time and throughput are its results) with the run time after the flow, a
// rental unit's with the run time after the throughput.
enum class ProjectValueOrder
{
    Design,
    Check,
    ReadyToUse
};

void SaveProjectValues(MBProject& p, const IEXDesignResult& r, const FeedResult& feed,
                       ProjectValueOrder order = ProjectValueOrder::Design)
{
    Put(p, "project/wnetto", r.netThroughput);
    Put(p, "project/qnetto", r.netFlow);
    auto flow = [&] { Put(p, "project/qbrutto", r.grossFlow.value); };
    auto runTime = [&] { Put(p, p.RunTimeKey(), r.runTime.value, p.RunTimeStep()); };
    auto throughput = [&] { Put(p, "project/wbrutto", r.grossThroughput.value); };
    switch (order)
    {
    case ProjectValueOrder::Design:
        flow();
        runTime();
        throughput();
        break;
    case ProjectValueOrder::Check:
        throughput();
        flow();
        runTime();
        break;
    case ProjectValueOrder::ReadyToUse:
        flow();
        throughput();
        runTime();
        break;
    }
    DetailUtility::SaveFeed(&p, feed);
}

void SaveProjectValues(MBProject& p, MBDesign& design, ProjectValueOrder order = ProjectValueOrder::Design)
{
    SaveProjectValues(p, design.GetResult(), design.GetFeedResult(), order);
}

void SaveEndPoints(MBProject& p, const IEXStepResult& s)
{
    Put(p, "step/wqws", s.resistivityEndPoint, 1);
    Put(p, "step/wqlf", s.conductivityEndPoint, 1);
    if (DetailData* d = p.FindDetail("step/wqlf", 1))
        d->SetChanged(false);
    Put(p, "step/wqsio2", s.silicaEndPoint, 1);
    Put(p, "step/wqws.info", s.resistivityReference, 1);
    Put(p, "step/wqlf.info", s.conductivityReference, 1);
    Put(p, "step/wqsio2.info", s.silicaReference, 1);
}

void SaveFilterResults(MBProject& p, IEXStep& step)
{
    const IEXFilterResult& f = *step.GetFilter(1).GetResult();
    Put(p, "filter/d", f.diameter, 1, 1);
    Put(p, "filter/ds", f.wallThickness, 1, 1);
    Put(p, "filter/ds.gum", f.liningThickness, 1, 1);
    Put(p, "filter/fa", f.area, 1, 1);
    Put(p, "filter/v", f.velocity, 1, 1);
    Put(p, "filter/vmax", f.maximumVelocity, 1, 1);
}

// A ready-to-use unit has neither freeboard input nor inert resin: it leaves those details alone.
void SaveCompartmentResults(MBProject& p, const MBCompartmentResult& c, bool readyToUse, double inertVolume = 0.0)
{
    Put(p, "compartment/sh.min.total", c.bedHeightMinTotalIex, 1, 1, 1);
    Put(p, "compartment/sh.max.total", c.bedHeightMaxTotalIex, 1, 1, 1);
    Put(p, "compartment/h.cyl", c.cylinderHeightIex, 1, 1, 1);
    if (!readyToUse)
    {
        Put(p, "compartment/h.fb", c.freeboardHeightTarget, 1, 1, 1);
        Put(p, "compartment/h.fb.ratio", c.freeboardRatio, 1, 1, 1);
    }
    Put(p, "compartment/svb", c.specificFlowRate, 1, 1, 1);
    Put(p, "compartment/component.ratio", c.componentRatio, 1, 1, 1);
    if (!readyToUse)
        Put(p, "compartment/vol.inert", inertVolume, 1, 1, 1);
}

enum class ComponentWriter
{
    Design,
    Check,
    ReadyToUse
};

// Resin i (1-based) of the compartment.
void SaveComponentResult(MBProject& p, int i, const IEXComponentResult& r, ComponentWriter kind)
{
    Put(p, "compcomp/ia", r.ionLoad, 1, 1, 1, i);
    Put(p, "compcomp/il", r.cycleIonLoad, 1, 1, 1, i);
    Put(p, "compcomp/ik", r.ionCapacity, 1, 1, 1, i);
    if (kind != ComponentWriter::Check)
        Put(p, "compcomp/vol", r.volumeTotal, 1, 1, 1, i);
    Put(p, "compcomp/vol.min", r.volumeMin, 1, 1, 1, i);
    Put(p, "compcomp/vol.max", r.volumeMax, 1, 1, 1, i);
    Put(p, "compcomp/nk", r.operatingCapacity, 1, 1, 1, i);
    if (kind == ComponentWriter::Design)
        Put(p, "compcomp/nk.theoretical", r.theoreticalCapacity, 1, 1, 1, i);
    Put(p, "compcomp/nk.a3sio2", r.operatingCapacityA3Sio2, 1, 1, 1, i);
    Put(p, "compcomp/nk.sio2", r.operatingCapacitySio2, 1, 1, 1, i);
    Put(p, "compcomp/sh.min", r.heightMinUndivided, 1, 1, 1, i);
    Put(p, "compcomp/sh.max", r.heightMaxUndivided, 1, 1, 1, i);
    Put(p, "compcomp/dp", r.pressureDrop, 1, 1, 1, i);
    if (kind != ComponentWriter::ReadyToUse)
        Put(p, "compcomp/sr", r.swelling, 1, 1, 1, i);
    if (const auto* checked = dynamic_cast<const MBCheckComponentResult*>(&r); checked && kind == ComponentWriter::Check)
        Put(p, "compcomp/lz", checked->lz, 1, 1, 1, i);
    Put(p, "compcomp/sio2spec", r.silicaSpecificLoad, 1, 1, 1, i);
    Put(p, "compcomp/tocspec", r.tocSpecificLoad, 1, 1, 1, i);
}

template <typename Components> void SaveComponentResults(MBProject& p, Components& components, ComponentWriter kind)
{
    for (std::size_t n = 1; n <= components.size(); ++n)
        SaveComponentResult(p, static_cast<int>(n), components[n - 1]->GetResult(), kind);
}

void SaveStepComponentResults(MBProject& p, MBDesign& design)
{
    auto& list = design.BedStep().GetStepComponents();
    for (std::size_t n = 1; n <= list.size(); ++n)
    {
        const int i = static_cast<int>(n);
        const MBStepComponent& sc = *list[n - 1];
        const IEXStepComponentResult& r = *sc.GetResult();
        auto put = [&](const char* key, double v) { Put(p, key, v, 1, -1, -1, i); };
        put("stepcomp/q.in1", r.injection[0].flow);
        put("stepcomp/q.diln1", r.dilutionFlow[0]);
        put("stepcomp/t.in1", r.injection[0].time);
        put("stepcomp/vol.in1", r.injection[0].volume);
        put("stepcomp/bv.in1", r.injection[0].bedVolumes);
        put("stepcomp/v.in2", r.injection[1].velocity);
        put("stepcomp/q.in2", r.injection[1].flow);
        put("stepcomp/q.diln2", r.dilutionFlow[1]);
        put("stepcomp/t.in2", r.injection[1].time);
        put("stepcomp/vol.in2", r.injection[1].volume);
        put("stepcomp/bv.in2", r.injection[1].bedVolumes);
        put("stepcomp/v.ww", r.slowRinse.velocity);
        put("stepcomp/q.ww", r.slowRinse.flow);
        put("stepcomp/t.ww", r.slowRinse.time);
        put("stepcomp/vol.ww", r.slowRinse.volume);
        put("stepcomp/bv.ww", r.slowRinse.bedVolumes);
        put("stepcomp/v.block1", sc.block1.v);
        put("stepcomp/q.block1", sc.block1.q);
        put("stepcomp/t.block1", sc.block1.t);
        put("stepcomp/vol.block1", sc.block1.vol);
        put("stepcomp/bv.block1", sc.block1.bv);
        put("stepcomp/v.block2", sc.block2.v);
        put("stepcomp/q.block2", sc.block2.q);
        put("stepcomp/t.block2", sc.block2.t);
        put("stepcomp/vol.block2", sc.block2.vol);
        put("stepcomp/bv.block2", sc.block2.bv);
        put("stepcomp/m.neutral", sc.mNeutral);
        put("stepcomp/rb.neutral", sc.rbNeutral);
        put("stepcomp/rb.delivered", sc.neutralSolution);
        put("stepcomp/rb.delta", sc.rbDelta);
        put("stepcomp/rb.spec", sc.rbSpec);
        put("stepcomp/rmb", r.specificConsumption);
        put("stepcomp/vol.a1", r.dilutedVolume[0]);
        put("stepcomp/vol.a2", r.dilutedVolume[1]);
        put("stepcomp/vol.d1", r.stockVolume[0]);
        put("stepcomp/vol.d2", r.stockVolume[1]);
        put("stepcomp/rb1", r.amount[0]);
        put("stepcomp/rb2", r.amount[1]);
        put("stepcomp/rb.ges", r.totalAmount);
        put("stepcomp/konz.a2.portion", r.portion2);
    }
}

void SaveStepResults(MBProject& p, MBDesign& design, ComponentWriter kind)
{
    if (!design.HasBed())
        return;
    const MBStepResult& s = design.BedStep().GetResult();
    SaveEndPoints(p, s);
    const std::pair<const char*, double> values[] = {
        {"step/q.cyc", s.cycleFlow},              {"step/t.cyc", s.cycleTime},
        {"step/v.cyc", s.cycleVelocity},          {"step/vol.cyc", s.cycleVolume},
        {"step/bv.cyc", s.cycleBedVolumes},       {"step/q.bw", s.backwashFlow},
        {"step/vol.bw", s.backwashVolume},        {"step/v.bw", s.backwashVelocity},
        {"step/bv.bw", s.backwashBedVolumes},     {"step/t.set", s.settlingTime},
        {"step/q.drain", s.qDrain},               {"step/v.drain", s.vDrain},
        {"step/vol.drain", s.volDrain},           {"step/bv.drain", s.bvDrain},
        {"step/q.mix", s.qMix},                   {"step/vol.mix", s.volMix},
        {"step/bv.mix", s.bvMix},                 {"step/v.fill", s.vFill},
        {"step/t.fill", s.tFill},                 {"step/vol.fill", s.volFill},
        {"step/bv.fill", s.bvFill},               {"step/v.fast", s.fastRinseVelocity},
        {"step/t.fast", s.fastRinseTime},         {"step/vol.fast", s.fastRinseVolume},
        {"step/bv.fast", s.fastRinseBedVolumes},  {"step/vol.serv", s.serviceVolume},
        {"step/vol.waste", s.wasteVolume},        {"step/bv.waste", s.wasteBedVolumes},
        {"step/bv.serv", s.serviceBedVolumes},    {"step/t.serv", s.serviceTime},
        {"step/m.th", s.amountTh},                {"step/m.na_k_nh4", s.amountNaKNh4},
        {"step/m.other.c", s.amountOtherCations}, {"step/m.cl", s.amountCl},
        {"step/m.so4", s.amountSo4},              {"step/m.hco3", s.amountHco3},
        {"step/m.sio2", s.amountSio2},            {"step/m.other.a", s.amountOtherAnions},
        {"step/c.th", s.concentrationTh},         {"step/c.na_k_nh4", s.concentrationNaKNh4},
        {"step/c.other.c", s.concentrationOtherCations},
        {"step/c.cl", s.concentrationCl},         {"step/c.so4", s.concentrationSo4},
        {"step/c.hco3", s.concentrationHco3},     {"step/c.sio2", s.concentrationSio2},
        {"step/c.other.a", s.concentrationOtherAnions}};
    for (const auto& [key, v] : values)
        Put(p, key, v, 1);
    Put(p, "project/vol.serv.all", s.serviceVolume);
    Put(p, "project/vol.waste.all", s.wasteVolume);
    SaveStepComponentResults(p, design);
    SaveFilterResults(p, design.BedStep());
    SaveCompartmentResults(p, design.FirstCompartment().GetResult(), false, design.GetResult().volInert1);
    SaveComponentResults(p, design.FirstCompartment().GetComponents(), kind);
}

// Like every result, the flag words go into the details the project has; none is created.
void SaveMessageFlags(MBProject& p)
{
    const std::vector<long> words = p.GetMsgsFlags();
    DetailData* first = p.FindDetail("project/msg.flags.1");
    DetailData* second = p.FindDetail("project/msg.flags.2");
    if (!words.empty() && first)
        first->SetValue(words[0]);
    if (words.size() >= 2 && second)
        second->SetValue(words[1]);
}

void SaveCostResults(MBProject& p, const VECostResult& c)
{
    Put(p, "cost/cost.oper.annual", c.annualOperatingCost);
    Put(p, "cost/cost.npv", c.netPresentValue);
    Put(p, "cost/cc.watercost", c.capitalPerUnit);
    Put(p, "cost/op.watercost", c.operatingPerUnit);
    Put(p, "cost/system.watercost", c.totalPerUnit);
    Put(p, "cost/cost.op.total", c.operatingTotal);
    Put(p, "cost/cost.system.total", c.capitalTotal);
    Put(p, "cost/cc.cost.resin.total", c.capital.resinCapitalTotal);
    Put(p, "cost/op.cost.regen.total", c.regenerantCostTotal);
    Put(p, "cost/op.cost.water.total", c.waterCostTotal);
}

// ---- builders -----------------------------------------------------------------------------

// The cation resin's then the anion resin's regeneration, each on the configuration its adaptor
// reads for it.
template <typename F> void AppendRegenerations(MBStep& step, F config)
{
    for (int c = 1; c <= 2; ++c)
        step.GetStepComponents().push_back(
            std::make_shared<MBStepComponent>(std::make_shared<IEXStepComponentConfig>(config(c))));
}

// The design of the kind its writer expects; a design of another kind is a programming error.
template <typename Design> Design& AsKind(IEXDesign& design, const char* what)
{
    auto* d = dynamic_cast<Design*>(&design);
    if (!d)
        throw std::logic_error(std::string("The results of ") + what + " are written from such a design only.");
    return *d;
}

// The ready-to-use unit's adaptor: a rental vessel with one resin charge that is never
// regenerated on site, so no step component, cost or regeneration value is read or written. Where
// the unit has the mixed bed's details it reads and writes them as the mixed bed does. The unit
// runs on the plain ion-exchange step and filter.
class RTUMBDesignAdaptor
{
public:
    static std::unique_ptr<RTUMBDesign> CreateDesign(MBProject& p)
    {
        auto config = std::make_unique<RTUMBConfig>();
        ReadLinkedValues(p, *config);
        auto design =
            std::make_unique<RTUMBDesign>(std::move(config), MakeMBMessageManager(), std::make_unique<IEXDesignResult>());
        CreateStep(p, *design);
        design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
        return design;
    }

    static void SaveDesign(MBProject& p, RTUMBDesign& design)
    {
        SaveProjectValues(p, design.GetResult(), design.GetFeedResult(), ProjectValueOrder::ReadyToUse);
        if (design.GetStepCount() >= 1)
            SaveStepResults(p, design);
        SaveMessageFlags(p);
    }

private:
    static void CreateStep(MBProject& p, RTUMBDesign& design)
    {
        std::shared_ptr<IEXStepConfig> config = CreateStepConfig(p);
        // Built, the step has copied its configuration into its result.
        auto step = std::make_shared<IEXStep>(config, std::make_shared<IEXStepResult>());
        CreateStepComponents(*step);
        CreateFilter(p, *step);
        design.AddStep(step);
    }

    // The mixed bed's step values, with the end points the unit is rented for as defaults.
    static std::shared_ptr<IEXStepConfig> CreateStepConfig(MBProject& p)
    {
        auto c = std::make_shared<IEXStepConfig>();
        ReadStepConfig(p, *c, true, [&p] { return GetDefaultResistivity(p); });
        return c;
    }

    // The resistivity that belongs to the unit's default conductivity end point.
    static double GetDefaultResistivity(MBProject& p) { return DefaultResistivity(p, "RTUMB"); }

    // One empty regenerant entry, never calculated.
    static void CreateStepComponents(IEXStep& step)
    {
        auto component = std::make_shared<IEXStepComponent>(std::make_shared<IEXStepComponentConfig>());
        component->CopyConfigToResult();
        step.AddStepComponent(component);
    }

    static void CreateFilter(MBProject& p, IEXStep& step)
    {
        auto filter = std::make_shared<IEXFilter>(CreateFilterConfig(p), std::make_shared<IEXFilterResult>());
        filter->CopyConfigToResult();
        CreateCompartment(p, *filter, step.GetConfig());
        step.AddFilter(filter);
    }

    static std::shared_ptr<IEXFilterConfig> CreateFilterConfig(MBProject& p) { return ::CreateFilterConfig(p, true); }

    static void CreateCompartment(MBProject& p, IEXFilter& filter, const IEXStepConfig& step)
    {
        auto compartment = std::make_shared<RTUMBCompartment>(CreateCompartmentConfig(p));
        CreateComponents(p, *compartment, step);
        filter.AddCompartment(std::make_shared<RTUMBCompartment>(*compartment));
    }

    // No freeboard input and one resin: the bed-depth limit and the cylinder rounding only.
    static std::shared_ptr<RTUMBCompartmentConfig> CreateCompartmentConfig(MBProject& p)
    {
        auto cc = std::make_shared<RTUMBCompartmentConfig>();
        cc->bedHeightMax = p.Setting("sh.max.limit");
        cc->cylinderRoundingStep = p.Setting("h.cyl.round." + Narrow(p.GetRoundSystem()));
        return cc;
    }

    static void CreateComponents(MBProject& p, RTUMBCompartment& compartment, const IEXStepConfig& step)
    {
        compartment.GetComponents().push_back(std::make_shared<RTUMBComponent>(CreateComponentConfig(p, 1, step)));
    }

    // The charge's resin, rated by its capacity model without a regenerant at the resistivity end
    // point; no resin named: the defaults.
    static std::shared_ptr<RTUMBComponentConfig> CreateComponentConfig(MBProject& p, int c, const IEXStepConfig& step)
    {
        auto k = std::make_shared<RTUMBComponentConfig>();
        k->resinName = Narrow(p.GetText("compcomp/resin.name", 1, 1, 1, c));
        if (k->resinName.empty())
            return k;
        RequireKnownResin(p, k->resinName);
        k->resinType = Narrow(p.GetText("compcomp/resin.type", 1, 1, 1, c));
        k->safetyFactor = p.GetDouble("compcomp/sf", 1, 1, 1, c);
        k->swelling = p.Setting("sr", "-", k->resinName);
        k->pressureDropCoefficient = p.Setting("dp.coef", "-", k->resinName);
        k->volumeRoundingStep = p.Setting("vol.round." + Narrow(p.GetRoundSystem()));
        k->capacityModel = ::MakeOperatingCapacity(p.GetModuleType(), "nk", "-", k->resinName, "-");
        k->initialCapacity = p.GetDouble("compcomp/nk.init", 1, 1, 1, c);
        k->initialSilicaCapacity = p.GetDouble("compcomp/nk.sio2.init", 1, 1, 1, c);
        k->initialA3Sio2Capacity = p.GetDouble("compcomp/nk.a3sio2.init", 1, 1, 1, c);
        if (!k->capacityModel.GetParameters().empty())
            k->capacityModel.SetParameter("step/wqws", step.resistivityEndPoint);
        return k;
    }

    // End points, vessel, compartment without freeboard and the one resin.
    static void SaveStepResults(MBProject& p, RTUMBDesign& design)
    {
        IEXStep& step = design.GetStep(1);
        SaveEndPoints(p, step.GetResult());
        SaveFilterResults(p, step);
        SaveCompartmentResults(p, design);
        SaveComponentResults(p, design);
    }

    static void SaveCompartmentResults(MBProject& p, RTUMBDesign& design)
    {
        ::SaveCompartmentResults(p, design.FirstCompartment().GetResult(), true);
    }

    static void SaveComponentResults(MBProject& p, RTUMBDesign& design)
    {
        ::SaveComponentResults(p, design.FirstCompartment().GetComponents(), ComponentWriter::ReadyToUse);
    }
};

} // namespace

std::unique_ptr<ArrangementAllocatorBase> MakeArrangementAllocator(IEXProjectData* data, const wxString& moduleType)
{
    const DetailData* d = data ? data->FindDetail("arrangement/type", -1, -1, -1, -1) : nullptr;
    const wxString kind = d ? d->GetStringValue() : wxString();
    if (kind == "MB" || kind == "MBCHECK")
        return std::make_unique<ArrangementAllocatorMB>(data, moduleType);
    if (kind == "RTUMB")
        return std::make_unique<ArrangementAllocatorRTUMB>(data, moduleType);
    return nullptr;
}

// ---- the new bed's adaptor ---------------------------------------------------------------

MBDesignAdaptor::~MBDesignAdaptor() = default;

MBConfig MBDesignAdaptor::CreateDesignConfig(MBProject& project) { return ReadDesignConfig(project); }

std::unique_ptr<MBDesign> MBDesignAdaptor::CreateDesign(MBProject* project)
{
    MBProject& p = *project;
    auto config = std::make_unique<MBConfig>(CreateDesignConfig(p));
    auto costs = std::make_unique<MBCostCalculator>(CreateCostInput(p));
    auto design = std::make_unique<MBDesign>(std::move(config), MakeMBMessageManager(), std::move(costs));
    CreateStep(p, *design, std::make_shared<MBStep>(std::make_shared<MBStepConfig>(CreateStepConfig(p)),
                                                    std::make_shared<MBStepResult>()));
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
    return design;
}

void MBDesignAdaptor::CreateStep(MBProject& p, MBDesign& design, std::shared_ptr<MBStep> step)
{
    CreateStepComponents(*step, p);
    CreateFilter(*step, p);
    design.AddStep(step);
}

MBStepConfig MBDesignAdaptor::CreateStepConfig(MBProject& p) const { return *::CreateStepConfig(p); }

void MBDesignAdaptor::CreateStepComponents(MBStep& step, MBProject& p)
{
    AppendRegenerations(step, [&](int c) { return CreateStepComponentConfig(p, c); });
}

IEXStepComponentConfig MBDesignAdaptor::CreateStepComponentConfig(MBProject& p, int c) const
{
    return *::CreateStepComponentConfig(p, c, false);
}

void MBDesignAdaptor::CreateFilter(MBStep& step, MBProject& p)
{
    auto filter = std::make_shared<MBFilter>(std::make_shared<IEXFilterConfig>(CreateFilterConfig(p)),
                                             std::make_shared<IEXFilterResult>());
    CreateCompartment(*filter, p, step.GetConfig());
    step.AddFilter(filter);
}

IEXFilterConfig MBDesignAdaptor::CreateFilterConfig(MBProject& p) const
{
    IEXFilterConfig c = *::CreateFilterConfig(p, false);
    // A vessel the design sized itself is sized again for this run's flow (a flow typed
    // afterwards would otherwise keep the vessel of the flow it was first sized for); a diameter
    // the user gave stands, and so does a wall other than the table's for the last sized vessel.
    const DetailData* sized = p.FindDetail("filter/d.calculated", 1, 1);
    const double calculated = sized ? sized->GetDoubleValue() : 0.0;
    if (calculated > 0.0 && c.diameter == calculated)
    {
        c.diameter = 0.0;
        if (c.wallThickness == c.wallThicknessTable.GetValue(calculated))
            c.wallThickness = 0.0;
    }
    return c;
}

void MBDesignAdaptor::CreateCompartment(MBFilter& filter, MBProject& p, const MBStepConfig& step)
{
    auto compartment = std::make_shared<MBCompartment>(std::make_shared<MBCompartmentConfig>(CreateCompartmentConfig(p)),
                                                       std::make_shared<MBCompartmentResult>());
    CreateComponents(*compartment, p, step);
    filter.GetCompartments().push_back(compartment);
}

MBCompartmentConfig MBDesignAdaptor::CreateCompartmentConfig(MBProject& p) const
{
    MBCompartmentConfig cc;
    cc.bedHeightMax = p.Setting("sh.max.limit");
    cc.freeboardRatio = p.GetDouble("compartment/h.fb.ratio.in", 1, 1, 1);
    cc.cylinderRoundingStep = p.Setting("h.cyl.round." + Narrow(p.GetRoundSystem()));
    cc.ratioSacSba = p.GetDouble("step/ratio.sac.sba", 1);
    return cc;
}

void MBDesignAdaptor::CreateComponents(MBCompartment& compartment, MBProject& p, const MBStepConfig& step)
{
    compartment.GetComponents().push_back(std::make_shared<MBSacComponent>(
        std::make_shared<MBComponentConfig>(CreateComponentConfig(p, 1, step)), std::make_shared<MBComponentResult>()));
    const bool silica = p.GetBool("project/nk.use.sio2capacity");
    auto anion = std::make_shared<MBComponentConfig>(CreateComponentConfig(p, 2, step));
    if (silica)
        compartment.GetComponents().push_back(
            std::make_shared<MBSbaComponentSiO2>(anion, std::make_shared<MBComponentResult>()));
    else
        compartment.GetComponents().push_back(std::make_shared<MBSbaComponent>(anion, std::make_shared<MBComponentResult>()));
}

MBComponentConfig MBDesignAdaptor::CreateComponentConfig(MBProject& p, int c, const MBStepConfig& step) const
{
    return *::CreateComponentConfig(p, c, step, false);
}

void MBDesignAdaptor::SaveDesign(MBProject* project, MBDesign* design)
{
    MBProject& p = *project;
    SaveProjectValues(p, *design);
    SaveStepResults(p, *design, ComponentWriter::Design);
    SaveMessageFlags(p);
    p.SaveDesignCosts(*design);
}

VECostInput MBDesignAdaptor::CreateCostInput(MBProject& project) { return ::CreateCostInput(project); }

void MBDesignAdaptor::SaveCostResults(MBProject& project, const VECostResult& cost) { ::SaveCostResults(project, cost); }

// ---- the check's adaptor ------------------------------------------------------------------

MBCheckDesignAdaptor::~MBCheckDesignAdaptor() = default;

std::unique_ptr<MBCheckDesign> MBCheckDesignAdaptor::CreateDesign(MBProject* project)
{
    MBProject& p = *project;
    auto config = std::make_unique<MBCheckConfig>();
    static_cast<MBConfig&>(*config) = ReadDesignConfig(p);
    auto costs = std::make_unique<MBCostCalculator>(MBDesignAdaptor::CreateCostInput(p));
    auto design = std::make_unique<MBCheckDesign>(std::move(config), MakeMBMessageManager(), std::move(costs));
    CreateStep(p, *design);
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
    return design;
}

void MBCheckDesignAdaptor::CreateStep(MBProject& p, MBCheckDesign& design)
{
    auto step = std::make_shared<MBCheckStep>(std::make_shared<MBCheckStepConfig>(CreateStepConfig(p)));
    CreateStepComponents(*step, p);
    CreateFilter(*step, p);
    design.AddStep(step);
}

MBCheckStepConfig MBCheckDesignAdaptor::CreateStepConfig(MBProject& p) const
{
    MBCheckStepConfig c;
    static_cast<MBStepConfig&>(c) = *::CreateStepConfig(p);
    return c;
}

void MBCheckDesignAdaptor::CreateStepComponents(MBStep& step, MBProject& p)
{
    AppendRegenerations(step, [&](int c) { return CreateStepComponentConfig(p, c); });
}

IEXStepComponentConfig MBCheckDesignAdaptor::CreateStepComponentConfig(MBProject& p, int c) const
{
    return *::CreateStepComponentConfig(p, c, true);
}

void MBCheckDesignAdaptor::CreateFilter(MBCheckStep& step, MBProject& p)
{
    auto filter = std::make_shared<MBCheckFilter>(std::make_shared<MBCheckFilterConfig>(CreateFilterConfig(p)),
                                                  std::make_shared<MBCheckFilterResult>());
    CreateCompartment(*filter, p, step.GetConfig());
    step.AddFilter(filter);
}

MBCheckFilterConfig MBCheckDesignAdaptor::CreateFilterConfig(MBProject& p) const
{
    MBCheckFilterConfig f;
    static_cast<IEXFilterConfig&>(f) = *::CreateFilterConfig(p, false);
    return f;
}

void MBCheckDesignAdaptor::CreateCompartment(MBCheckFilter& filter, MBProject& p, const MBStepConfig& step)
{
    auto compartment = std::make_shared<MBCheckCompartment>(std::make_shared<MBCheckCompartmentConfig>(CreateCompartmentConfig(p)));
    CreateComponents(*compartment, p, step);
    filter.GetCompartments().push_back(compartment);
}

MBCheckCompartmentConfig MBCheckDesignAdaptor::CreateCompartmentConfig(MBProject& p) const
{
    MBCheckCompartmentConfig cc;
    cc.bedHeightMax = p.Setting("sh.max.limit");
    cc.hCyl = p.GetDouble("compartment/h.cyl", 1, 1, 1);
    cc.fbRatioInit = p.Setting("fb.ratio.init", "-", "-", "MBCHECK");
    return cc;
}

void MBCheckDesignAdaptor::CreateComponents(MBCheckCompartment& compartment, MBProject& p, const MBStepConfig& step)
{
    auto resin = [&](int c) { return std::make_shared<MBCheckComponentConfig>(CreateComponentConfig(p, c, step)); };
    compartment.GetComponents().push_back(std::make_shared<MBCheckCationComponent>(resin(1)));
    auto anion = resin(2);
    if (p.GetBool("project/nk.use.sio2capacity"))
        compartment.GetComponents().push_back(std::make_shared<MBCheckAnionComponentSio2>(anion));
    else
        compartment.GetComponents().push_back(std::make_shared<MBCheckAnionComponent>(anion));
}

MBCheckComponentConfig MBCheckDesignAdaptor::CreateComponentConfig(MBProject& p, int c, const MBStepConfig& step) const
{
    MBCheckComponentConfig k;
    static_cast<MBComponentConfig&>(k) = *::CreateComponentConfig(p, c, step, true);
    return k;
}

void MBCheckDesignAdaptor::SaveDesign(MBProject* project, MBCheckDesign* design)
{
    MBProject& p = *project;
    SaveProjectValues(p, *design, ProjectValueOrder::Check);
    SaveStepResults(p, *design, ComponentWriter::Check);
    SaveMessageFlags(p);
    p.SaveDesignCosts(*design);
}

// ---- dispatch by design kind --------------------------------------------------------------

std::unique_ptr<IEXDesign> CreateMixedBedDesign(MBProject& project)
{
    const wxString kind = project.GetArrangementType();
    if (kind == "RTUMB")
        return RTUMBDesignAdaptor::CreateDesign(project);
    if (kind == "MBCHECK")
        return MBCheckDesignAdaptor().CreateDesign(&project);
    return project.CreateNewBedDesign();
}

void SaveMixedBedDesign(MBProject& project, IEXDesign& design)
{
    const wxString kind = project.GetArrangementType();
    if (kind == "RTUMB")
        RTUMBDesignAdaptor::SaveDesign(project, AsKind<RTUMBDesign>(design, "a ready-to-use unit"));
    else if (kind == "MBCHECK")
        MBCheckDesignAdaptor::SaveDesign(&project, &AsKind<MBCheckDesign>(design, "a check"));
    else
        MBDesignAdaptor::SaveDesign(&project, &AsKind<MBDesign>(design, "a mixed bed"));
}
