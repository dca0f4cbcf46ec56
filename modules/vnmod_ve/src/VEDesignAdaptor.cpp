#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncore/OperatingCapacity.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <stdexcept>

namespace iex::ve
{

namespace
{

// Min and max of a setting of the project's module (0 when it is missing).
Range SettingRange(const VEBaseProject* project, const std::string& name, const std::string& process = "-")
{
    DetailData d = Settings::GetSetting(project->GetModuleType(), name, "-", "-", process);
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting(project->GetModuleType(), name, "-", "-", "-");
    Range r;
    if (d.IsOk() && d.HasMinValue())
    {
        r.minimum = d.GetMinValue();
        r.maximum = d.GetMaxValue();
    }
    return r;
}

double ResinSetting(const VEBaseProject* project, const std::string& name, const std::string& resin)
{
    const DetailData d = Settings::GetSetting(project->GetModuleType(), name, "-", resin, "-");
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

std::string RoundSystem(const VEBaseProject* project)
{
    const wxString rs = project->GetText("project/round.system");
    return rs.empty() ? std::string("iso") : rs.ToStdString();
}

void Put(VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(value);
}

void PutText(VEBaseProject* project, const char* name, const std::string& value, int step = -1,
             int filter = -1, int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(wxString::FromUTF8(value));
}

int RegenerantKind(const std::string& rm)
{
    if (rm == "HCl")
        return 0;
    if (rm == "H2SO4")
        return 1;
    return 2;
}

} // namespace

double VEBaseDesignAdaptor::ValueOrDefault(DetailData* detail, double fallback)
{
    if (!detail)
        return fallback;
    if (detail->NeedsInit() || detail->GetDoubleValue() == 0.0)
    {
        detail->SetNeedsInit(false);
        return fallback;
    }
    return detail->GetDoubleValue();
}

wxString VEBaseDesignAdaptor::TextOrDefault(DetailData* detail, const wxString& fallback)
{
    if (!detail)
        return fallback;
    if (detail->NeedsInit() || detail->GetStringValue().Trim().Trim(false).empty())
    {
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
    auto config = CreateVEBaseConfig(project, indices, initialize);
    auto design = std::make_unique<VEDesign>(std::move(config), MakeVEMessageManager(),
                                             std::make_unique<VECostCalculator>(CreateCostInput(project)));
    AddFeed(project, *design);
    return design;
}

std::unique_ptr<VEBaseConfig> VEBaseDesignAdaptor::CreateVEBaseConfig(VEBaseProject* project,
                                                                      const std::vector<Indices>& indices,
                                                                      bool) const
{
    auto config = std::make_unique<VEBaseConfig>();
    const double flow = project->GetDouble("project/qbrutto");
    const double runTime = ValueOrDefault(project->FindDetail("project/lz"), project->Setting("t.cyc.init"));
    config->grossFlowGiven = flow > 0.0;
    config->grossFlow = LinkedValue(flow, flow > 0.0 ? 0 : 1);
    config->runTime = LinkedValue(runTime, 0);
    config->grossThroughput = LinkedValue(0.0, 1);
    config->useDecarbonator = project->UseDecarbonater();
    config->decarbonatorAfterWba = project->IsDecarbonaterAfterWBA();
    config->co2After = project->GetDouble("arrangement/cap.co2after") / 44.0;
    config->calculateDiameter = project->GetBool("project/calculate.diameter");
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        const int side = static_cast<int>(i) + 1;
        if (indices[i].step < 0)
            throw std::invalid_argument("The arrangement of side " + std::to_string(side) +
                                        " is not a configuration this module calculates.");
        config->steps.push_back(CreateStepConfig(project, side, indices[i]));
    }
    return config;
}

std::shared_ptr<VEStepConfig> VEBaseDesignAdaptor::CreateStepConfig(VEBaseProject* project, int side,
                                                                    const Indices& index) const
{
    const int s = index.step;
    const std::string process = project->GetProcess(side);
    std::shared_ptr<VEStepConfig> c =
        side == 3 ? std::make_shared<VEPolisherStepConfig>() : std::make_shared<VEStepConfig>();
    const std::string kind = project->GetResinKind(side);
    std::string defaultRegen;
    try
    {
        defaultRegen = MasterDatabase::GetDefaultRegen(project->GetModuleType(), kind);
    }
    catch (...)
    {
    }
    if (defaultRegen.empty())
        defaultRegen = side == 2 ? "NaOH" : "HCl";
    const std::string rm = TextOrDefault(project->FindDetail("step/rm", s), defaultRegen).ToStdString();
    c->regenerant = rm;
    c->regenerantKind = RegenerantKind(rm);
    c->configurationCode = project->GetConfig(side).ToStdString();
    const wxString config = project->GetConfig(side);
    c->weakStage = config.StartsWith("W");
    c->strongStage = config.EndsWith("SAC") || config.EndsWith("SBA");
    c->liftBed = process == "LB";
    c->configurationUC = process == "UC";

    const bool weakOnly = side == 2 && c->weakStage && !c->strongStage;
    std::string name = "rmb.init";
    std::string part = process == "GS" ? "GS" : "-";
    if (side == 3)
    {
        name = "rmb.init.pol";
        part = "-";
    }
    else if (weakOnly)
    {
        name = "rmb.init.wba";
        part = "-";
    }
    c->specificConsumption =
        ValueOrDefault(project->FindDetail("step/rmb", s), project->Setting(name, rm, "-", part));

    const double conductivity = ValueOrDefault(project->FindDetail("step/wqlf", s),
                                               project->Setting("wqlf.limit", "-", "-", process));
    const double silicaPpb = ValueOrDefault(project->FindDetail("step/wqsio2", s),
                                            project->Setting("wqsio2.init", "-", "-", process));
    c->conductivityTarget = c->conductivityLimit = conductivity;
    c->silicaTarget = c->silicaLimit = silicaPpb / 1000.0;
    c->resistivityTarget = c->resistivityLimit = conductivity > 0.0 ? 1.0 / conductivity : 0.0;
    const bool cycleRinse = project->GetBool("step/cyclerinse", s);
    c->cycleRinse = cycleRinse;
    c->fastRinseBedVolumes =
        ValueOrDefault(project->FindDetail("step/bv.fast.in", s),
                       project->Setting(cycleRinse && side != 3 ? "bv.fast.cycle.init" : "bv.fast.init"));
    c->runTime = project->GetDouble("project/lz");

    const double regmol = [&]
    {
        try
        {
            return MasterDatabase::GetRegMol(project->GetModuleType(), rm);
        }
        catch (...)
        {
            return 0.0;
        }
    }();
    if (regmol <= 0.0)
        throw std::invalid_argument("The regenerant \"" + rm + "\" is not known to the catalogue.");

    auto P = std::make_shared<VECapacityCalculationParameter>();
    P->configuration = process;
    P->twoComponents = c->weakStage && c->strongStage;
    const std::string type = c->strongStage ? (side == 2 ? "sba" : "sac") : (side == 2 ? "wba" : "wac");
    P->specificFlowLimit1 = P->specificFlowLimit2 =
        SettingRange(project, side == 3 ? "svb.limit.pol." + type : "svb.limit." + type).maximum;
    const Range sh = SettingRange(project, "sh.limit");
    P->bedHeightMin = sh.minimum;
    P->bedHeightMax = sh.maximum;
    P->regenerantLimit = project->Setting("rmb.limit", rm);
    P->regenerantFactor = regmol;
    P->regenerantRatio = project->GetDouble("step/rb.th.init", s);
    P->cation = side != 2;
    P->overrunStart =
        project->GetDouble(side == 2 ? "arrangement/cap.overrun.a" : "arrangement/cap.overrun.c");
    c->capacity = P;

    // Filters of the side: one, or two for a two-filter side.
    const int filters = index.filter2 > 0 && index.filter2 != index.filter1 ? 2 : 1;
    for (int f = 1; f <= filters; ++f)
        c->filters.push_back(CreateFilterConfig(project, side, s, f));
    // Components of each compartment.
    auto place = [&](int filter, int compartment, int component)
    {
        VEFilterConfig& fc = c->filters.at(static_cast<std::size_t>(filter - 1));
        while (static_cast<int>(fc.compartments.size()) < compartment)
        {
            const int n = static_cast<int>(fc.compartments.size()) + 1;
            VECompartmentInput in;
            in.count = std::max(1L, project->GetLong("compartment/count", s, filter, n));
            in.coverHeight = project->GetDouble("compartment/sh.cover", s, filter, n);
            in.freeboardRatio = project->GetDouble("compartment/h.fb.ratio.in", s, filter, n);
            in.freeboardHeight = project->GetDouble("compartment/h.fb.in", s, filter, n);
            in.freeboardAsRatio = in.freeboardRatio > 0.0;
            in.inertHeight = project->Setting("sh.inert.init.1", "-", "-", process);
            in.inertPressureDropFactor = project->Setting("fh.inert");
            in.cylinderRoundingStep = project->Setting("h.cyl.round." + RoundSystem(project));
            in.shLimitMin = sh.minimum;
            in.shLimitMax = sh.maximum;
            fc.compartments.push_back(in);
        }
        auto input = CreateComponentInput(project, side, s, filter, compartment, component, *c);
        VECompartmentInput& in = fc.compartments.at(static_cast<std::size_t>(compartment - 1));
        in.swelling = input->swelling;
        in.components.push_back(input);
    };
    place(index.filter1, index.compartment1, index.component1);
    const bool second =
        side < 3 && (index.filter2 != index.filter1 || index.compartment2 != index.compartment1 ||
                     index.component2 != index.component1);
    if (second)
        place(index.filter2, index.compartment2, index.component2);

    // Regeneration: one input per resin, the strong (last) resin first.
    const int resins = second ? 2 : 1;
    for (int r = resins; r >= 1; --r)
    {
        const int component = r == 1 ? index.component1 : index.component2;
        const int filter = r == 1 ? index.filter1 : index.filter2;
        VEResinRegenerationInput in;
        in.filterCount = std::max(1L, project->GetLong("filter/count", s, filter));
        in.settlingTime = ValueOrDefault(project->FindDetail("stepcomp/t.set", s, -1, -1, component),
                                         project->Setting("t.set.init", "-", "-", process));
        in.backwashProcess = process == "GS" || process == "GG";
        in.upcore = process == "UC";
        in.counterCurrent = process == "GG";
        in.injectionVelocity1 = ValueOrDefault(project->FindDetail("stepcomp/v.in1", s, -1, -1, component),
                                               project->Setting("v.in.init", "-", "-", process));
        in.slowRinseBedVolumes =
            ValueOrDefault(project->FindDetail("step/bv.ww.in", s),
                           project->Setting(side == 2 ? "bv.ww.a.init" : "bv.ww.c.init"));
        in.blockIn = ValueOrDefault(project->FindDetail("stepcomp/block.in", s, -1, -1, component),
                                    project->Setting("block.init"));
        c->regeneration.inputs.push_back(in);
    }
    const double stock =
        ValueOrDefault(project->FindDetail("step/konz.d", s), project->Setting("konzd.init", rm));
    const double diluted =
        ValueOrDefault(project->FindDetail("step/konz.a1", s), project->Setting("konza.single.init", rm));
    for (auto& d : c->regeneration.dilutions)
    {
        d.stockConcentration = stock;
        d.dilutedConcentration = diluted;
    }
    c->regeneration.specificConsumption = c->specificConsumption;
    c->regeneration.amountInput.specificConsumption = c->specificConsumption;
    c->regeneration.amountInput.portion1 = 100.0;
    return c;
}

VEFilterConfig VEBaseDesignAdaptor::CreateFilterConfig(VEBaseProject* project, int side, int step,
                                                       int filter) const
{
    const std::string process = project->GetProcess(side);
    const std::string rs = RoundSystem(project);
    VEFilterConfig f;
    IEXFilterConfig& c = f.filter;
    c.initialVelocity = project->Setting("v.max.init", "-", "-", process);
    c.processVelocity = SettingRange(project, "v.max.init", process);
    c.liningThickness =
        ValueOrDefault(project->FindDetail("filter/ds.gum", step, filter), project->Setting("ds.gum.init"));
    c.diameterRoundingLimit = project->Setting("d.round.limit");
    c.diameterRoundingStep = project->Setting("d.round." + rs);
    c.diameterRoundingStep2 = project->Setting("d.round2." + rs);
    c.diameterRange = SettingRange(project, "d.limit");
    c.bedHeightRange = SettingRange(project, "sh.limit.d.calc");
    c.velocityRange = SettingRange(project, "v.limit.d.calc");
    c.filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    if (!project->GetBool("project/calculate.diameter"))
        c.diameter = project->GetDouble("filter/d", step, filter);
    std::vector<std::pair<double, double>> wall;
    try
    {
        wall = MasterDatabase::GetTabular(project->GetModuleType(), "d.wall", "-");
    }
    catch (...)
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
    return f;
}

std::shared_ptr<VEComponentInput>
VEBaseDesignAdaptor::CreateComponentInput(VEBaseProject* project, int side, int step, int filter,
                                          int compartment, int component,
                                          const VEStepConfig& stepConfig) const
{
    const std::string process = project->GetProcess(side);
    std::shared_ptr<VEComponentInput> in =
        side == 3 ? std::make_shared<VEPolisherComponentInput>() : std::make_shared<VEComponentInput>();
    in->componentKind = side == 3 ? VEKindPolisher : VEKindNormal;
    const wxString type = project->GetText("compcomp/resin.type", step, filter, compartment, component);
    std::string fallback;
    try
    {
        fallback = MasterDatabase::GetDefaultResin(project->GetModuleType(), process,
                                                   project->GetResinKind(side), type.ToStdString());
    }
    catch (...)
    {
    }
    const std::string resin =
        TextOrDefault(project->FindDetail("compcomp/resin.name", step, filter, compartment, component),
                      fallback)
            .ToStdString();
    if (resin.empty())
        throw std::invalid_argument("No resin is chosen for the " + type.ToStdString() + " stage.");
    in->resinType = resin;
    in->componentText1 = type.ToStdString();
    in->filterCount = static_cast<int>(std::max(1L, project->GetLong("filter/count", step, filter)));
    in->compartmentCount =
        static_cast<int>(std::max(1L, project->GetLong("compartment/count", step, filter, compartment)));
    in->conductivityEndPoint = stepConfig.conductivityTarget;
    in->silicaEndPoint = stepConfig.silicaTarget;
    in->regenerantMolarMass =
        stepConfig.capacity
            ? static_cast<const VECapacityCalculationParameter&>(*stepConfig.capacity).regenerantFactor
            : 0.0;
    in->regenerantFactor = in->regenerantMolarMass;
    in->volumeRoundingStep = project->Setting("vol.round." + RoundSystem(project));
    in->safetyFactor =
        ValueOrDefault(project->FindDetail("compcomp/sf", step, filter, compartment, component),
                       project->Setting(side == 2 ? "sf.init.a" : "sf.init.c", "-", "-", process));
    in->swelling = ResinSetting(project, "sr", resin);
    const double dp = ResinSetting(project, "dp.coef", resin);
    in->pressureDropCoefficient = dp > 0.0 ? dp : 1.0;
    in->tocLimit = ResinSetting(project, "toc.limit", resin);
    in->overrunStart =
        project->GetDouble(side == 2 ? "arrangement/cap.overrun.a" : "arrangement/cap.overrun.c");
    in->decarbonatorBetweenStages = project->UseDecarbonater() && !project->IsDecarbonaterAfterWBA();
    in->hasWeakBaseStage = project->HasWBA();
    try
    {
        in->capacityModel =
            ::MakeOperatingCapacity(project->GetModuleType(), stepConfig.regenerant, resin, process);
    }
    catch (const std::logic_error&)
    {
        in->capacityModel = iex::OperatingCapacity();
    }
    if (project->GetBool("project/nk.manual.overwrite"))
        in->givenCapacity = project->GetDouble("compcomp/nk.init", step, filter, compartment, component);
    else if (in->capacityModel.GetFactors().empty())
        in->givenCapacity = ResinSetting(project, "nk.base", resin);
    return in;
}

VECostInput VEBaseDesignAdaptor::CreateCostInput(VEBaseProject* project) const
{
    VECostInput in;
    in.plantLife = project->GetDouble("cost/cost.plant.life");
    in.interestRate = project->GetDouble("cost/cost.interest.rate");
    in.escalation = project->GetDouble("cost/cost.oper.escalation");
    in.regenerantPrices = {project->GetDouble("cost/op.cost.regen1"),
                           project->GetDouble("cost/op.cost.regen2")};
    for (const char* key : {"cost/cc.cost.resin1", "cost/cc.cost.resin2", "cost/cc.cost.resin3",
                            "cost/cc.cost.resin4", "cost/cc.cost.resin5"})
        in.capital.resinPrices.push_back(project->GetDouble(key));
    in.serviceWaterPrice = project->GetDouble("cost/op.cost.servwater");
    in.wasteWaterPrice = project->GetDouble("cost/op.cost.wastewater");
    return in;
}

void VEBaseDesignAdaptor::AddFeed(VEBaseProject* project, VEDesign& design) const
{
    design.SetFeedConfig(DetailUtility::LoadFeedConfig(project));
}

// ---- write-back -------------------------------------------------------------------------------

void VEBaseDesignAdaptor::WriteResults(VEBaseProject* project, const VEDesignFinalResult& result,
                                       const std::vector<Indices>& indices, const VEBaseConfig&,
                                       const FeedResult& feed, const std::vector<long>& flags) const
{
    DetailUtility::SaveBlend(project, feed);

    const VEDesignResult& d = result.design;
    Put(project, "project/qbrutto", d.grossFlow.value);
    Put(project, "project/lz", d.runTime.value);
    Put(project, "project/wbrutto", d.grossThroughput.value);
    Put(project, "project/qnetto", d.netFlow);
    Put(project, "project/wnetto", d.netThroughput);
    Put(project, "project/vol.serv.all", d.ownWaterVolume);
    Put(project, "project/vol.waste.all", d.wasteWaterVolume);
    Put(project, "project/bv.serv", d.ownWaterBedVolumes);
    Put(project, "project/bv.waste", d.wasteWaterBedVolumes);
    Put(project, "project/t.serv", d.ownWaterTime);
    Put(project, "project/vol.inert.total", d.inertVolumeTotal);
    Put(project, "project/vol.inert.total.uc", d.inertVolumeTotalUC);

    for (std::size_t i = 0; i < indices.size() && i < result.steps.size(); ++i)
    {
        const VEStepResult& r = *result.steps[i];
        const Indices& x = indices[i];
        const int s = x.step;
        PutText(project, "step/rm", r.regenerant, s);
        Put(project, "step/rmb", r.specificConsumption, s);
        Put(project, "step/rb.th", r.regenerantRatio, s);
        Put(project, "step/rb.ges", r.regeneration.amount.total, s);
        Put(project, "step/lz", r.runTime, s);
        Put(project, "step/t.serv", r.serviceTime, s);
        Put(project, "step/vol.serv", r.ownWaterVolume, s);
        Put(project, "step/vol.waste", r.wasteWaterVolume, s);
        Put(project, "step/bv.serv", r.ownWaterBedVolumes, s);
        Put(project, "step/bv.waste", r.wasteWaterBedVolumes, s);
        Put(project, "step/vol.total", r.resinVolume, s);
        Put(project, "step/wqlf", r.wqlf, s);
        Put(project, "step/wqws", r.wqws, s);
        Put(project, "step/wqsio2", r.wqsio2 * 1000.0, s);
        Put(project, "step/qnetto", r.marginFlow, s);
        Put(project, "step/wnetto", r.marginVolume, s);
        Put(project, "step/m.th", r.mTh, s);
        Put(project, "step/m.na_k_nh4", r.mNaKNh4, s);
        Put(project, "step/m.cl", r.mCl, s);
        Put(project, "step/m.so4", r.mSo4, s);
        Put(project, "step/m.hco3", r.mHco3, s);
        Put(project, "step/m.sio2", r.mSio2, s);
        Put(project, "step/c.cl", r.cCl, s);
        Put(project, "step/c.so4", r.cSo4, s);

        auto writeResin = [&](int filter, int compartment, int component)
        {
            const std::size_t fi = static_cast<std::size_t>(filter - 1);
            if (fi >= r.filterResults.size())
                return;
            const VEFilterUnitResult& fu = r.filterResults[fi];
            const IEXFilterResult& f = fu.filter;
            Put(project, "filter/d", f.diameter, s, filter);
            Put(project, "filter/v", f.velocity, s, filter);
            Put(project, "filter/fa", f.area, s, filter);
            Put(project, "filter/ds", f.wallThickness, s, filter);
            Put(project, "filter/h.cyl", f.cylinderHeight, s, filter);
            Put(project, "filter/dpmax", f.maximumPressureLoss, s, filter);
            const std::size_t ci = static_cast<std::size_t>(compartment - 1);
            if (ci >= fu.compartments.size())
                return;
            const VECompartmentResult& c = fu.compartments[ci];
            Put(project, "compartment/sh.max.total", c.bedHeightMaxTotal, s, filter, compartment);
            Put(project, "compartment/sh.min.total", c.bedHeightMinTotal, s, filter, compartment);
            Put(project, "compartment/dpmax", c.pressureDropMax, s, filter, compartment);
            Put(project, "compartment/h.cyl", c.cylinderHeight, s, filter, compartment);
            Put(project, "compartment/h.fb", c.freeboardHeight, s, filter, compartment);
            Put(project, "compartment/h.fb.ratio", c.freeboardPercent, s, filter, compartment);
            Put(project, "compartment/sh.inert", c.inertHeight, s, filter, compartment);
            Put(project, "compartment/vol.inert", c.inertVolume, s, filter, compartment);
            Put(project, "compartment/vol.cover", c.coverVolume, s, filter, compartment);
            project->SetShFlags(s, filter, compartment, c.bedHeightMinTotal, c.bedHeightMaxTotal);
            const std::size_t k = c.components.size() > 1 ? static_cast<std::size_t>(component - 1) : 0;
            if (k >= c.components.size())
                return;
            const VEComponentResult& p = c.components[k];
            const int q[4] = {s, filter, compartment, component};
            auto put = [&](const char* key, double v) { Put(project, key, v, q[0], q[1], q[2], q[3]); };
            PutText(project, "compcomp/resin.name", p.resinType, s, filter, compartment, component);
            put("compcomp/vol.total", p.volumeTotal);
            put("compcomp/vol.min", p.volumeMin);
            put("compcomp/vol.delivered", p.volumeDelivered);
            put("compcomp/vol.deliver", p.volumeDelivered);
            put("compcomp/vol.regen", p.volumeRegenerated);
            put("compcomp/vol.exhaust", p.volumeExhausted);
            put("compcomp/nk", p.operatingCapacity);
            put("compcomp/ia", p.ionLoad);
            put("compcomp/il", p.cycleIonLoad);
            put("compcomp/ik", p.ionCapacity);
            put("compcomp/sh.min", p.heightMin);
            put("compcomp/sh.max", p.heightMax);
            put("compcomp/sh.deliver", p.heightDelivered);
            put("compcomp/sh.regen", p.heightRegenerated);
            put("compcomp/sh.exhaust", p.heightExhausted);
            put("compcomp/svb", p.specificVolumeLoad);
            put("compcomp/sib", p.specificIonLoad);
            put("compcomp/sr", p.swelling);
            put("compcomp/overrun", p.overrun);
            put("compcomp/fouling.index", p.foulingIndex);
            put("compcomp/dp", p.pressureDrop);
            put("compcomp/sio2spec", p.silicaSpecificLoad);
            put("compcomp/tocspec", p.tocSpecificLoad);
        };
        writeResin(x.filter1, x.compartment1, x.component1);
        if (i < 2 &&
            (x.filter2 != x.filter1 || x.compartment2 != x.compartment1 || x.component2 != x.component1))
            writeResin(x.filter2, x.compartment2, x.component2);
    }

    const VECostResult& c = result.cost;
    Put(project, "cost/cost.system.total", c.capitalTotal);
    Put(project, "cost/cost.op.total", c.operatingTotal);
    Put(project, "cost/cost.oper.annual", c.annualOperatingCost);
    Put(project, "cost/cost.npv", c.netPresentValue);
    Put(project, "cost/op.cost.regen.total", c.regenerantCostTotal);
    Put(project, "cost/op.cost.water.total", c.waterCostTotal);
    Put(project, "cost/cc.cost.resin.total", c.capital.resinCapitalTotal);
    Put(project, "cost/system.watercost", c.totalPerUnit);
    Put(project, "cost/op.watercost", c.operatingPerUnit);
    Put(project, "cost/cc.watercost", c.capitalPerUnit);

    for (std::size_t w = 0; w < 2; ++w)
        if (DetailData* det = project->FindDetail(w == 0 ? "project/msg.flags.1" : "project/msg.flags.2"))
            det->SetValue(w < flags.size() ? flags[w] : 0L);
}

} // namespace iex::ve
