// Turns the project's details, the module's settings and its master-data formulas into the
// softening design before every calculation, and writes the calculation's results back.
#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDProject.h>

#include <vncore/OperatingCapacity.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/groups/DetailUtility.h>

#include <cmath>
#include <stdexcept>

using iex::sd::SDProject;

namespace
{

std::string Narrow(const wxString& s) { return s.ToStdString(); }

// A product-triple member: the value, and whether the user gave it since the last design.
LinkedValue ReadLinked(SDProject& p, const char* key)
{
    DetailData& d = p.Detail(key);
    LinkedValue v(d.GetDoubleValue(), d.HasChanged() ? 0 : 1);
    d.SetChanged(false);
    return v;
}

MultiVariateFunction<MathExpression> LoadMultiVariateFunction(const std::string& type, const std::string& name)
{
    const DBObjects::MVFunction row = MasterDatabase::GetMVFunction(type, name);
    if (row.mvfname.empty())
        return {};
    std::vector<double> p1 = MasterDatabase::GetMVGridPoints(type, row.mvfname, row.p1name);
    std::vector<double> p2 = MasterDatabase::GetMVGridPoints(type, row.mvfname, row.p2name);
    std::vector<MathExpression> formulas;
    for (const DBObjects::MVGridFunction& g : MasterDatabase::GetMVGridFunctions(type, row.mvfname))
        formulas.emplace_back(MasterDatabase::GetMathExpressionDefinition(type, "MV", g.fname));
    return MultiVariateFunction<MathExpression>(std::move(p1), std::move(p2), std::move(formulas));
}

double EquivalentMass(const std::string& regenerant)
{
    for (const auto& r : MasterDatabase::GetRegenerants("SD"))
        if (r.regid == regenerant)
            return r.regmol;
    return 0.0;
}

double Or(double value, double fallback) { return value != 0.0 ? value : fallback; }

std::shared_ptr<SDStep> CreateSDStep(SDProject& p, const SDProject::SDStepInfo& info, bool downstream)
{
    const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo, k = info.componentNo;
    const std::string rm = Narrow(p.GetText("step/rm", s));
    const std::string process = Narrow(info.process);
    const std::string resin = Narrow(p.GetText("compcomp/resin.name", s, f, c, k));
    const std::string round = Narrow(p.GetRoundSystem());

    auto sc = std::make_shared<SDStepConfig>();
    sc->process = process;
    sc->resinType = Narrow(info.config);
    sc->cyclerinse = p.GetBool("step/cyclerinse", s);
    sc->neutral = p.GetBool("step/neutral", s);
    sc->dilutionTreated = p.GetBool("step/dilution.treated", s);
    sc->bwsepTreated = p.GetBool("step/bwsep.treated", s);
    sc->useRmb = p.GetBool("step/use.rmb", s);
    sc->thLeakage = p.GetDouble("step/th.leakage", s);
    sc->bvFastIn = p.GetDouble("step/bv.fast.in", s);
    sc->tSet = p.GetDouble("step/t.set", s);
    sc->vBw = p.GetDouble("step/v.bw", s);
    sc->tBw = p.GetDouble("step/t.bw", s);
    sc->tCyc = p.GetDouble("step/t.cyc", s);
    sc->qCyc = p.GetDouble("step/q.cyc", s);
    sc->vFast = p.GetDouble("step/v.fast", s);
    sc->grossFlow = p.GetDouble("project/qbrutto");
    sc->grossFlowTenth = sc->grossFlow / 10.0;
    sc->bwfactorSafety = p.GetDouble("step/bwfactor.safety", s);
    sc->backwashTemperature = p.GetDouble("step/bw.temp", s);

    std::shared_ptr<SDStep> step =
        downstream && s == 1 && p.IsLayered()
            ? std::make_shared<SDStepWACLayeredBedDecarbonatorDownstream>(sc, std::make_shared<SDStepResult>())
            : std::make_shared<SDStep>(sc, std::make_shared<SDStepResult>());

    auto gc = std::make_shared<SDStepComponentConfig>();
    gc->regenerant = rm;
    gc->progressive = p.GetBool("step/progressive", s);
    gc->konzD = Or(p.GetDouble("step/konz.d", s), p.Setting("konz.d", rm));
    gc->konzA1 = Or(p.GetDouble("step/konz.a1", s), p.Setting("konz.a1", rm));
    gc->konzA1Portion = p.GetDouble("step/konz.a1.portion", s);
    gc->konzA2 = Or(p.GetDouble("step/konz.a2", s), p.Setting("konz.a2", rm));
    gc->konzBrine = p.GetDouble("step/konz.brine", s);
    gc->rmb = p.GetDouble("step/rmb", s);
    gc->bvWwIn = p.GetDouble("step/bv.ww.in", s);
    gc->rbThInit = p.GetDouble("step/rb.th.init", s) / 100.0;
    gc->vIn1 = p.GetDouble("step/v.in1", s);
    gc->vComp = p.GetDouble("step/v.comp", s);
    gc->tComp = p.GetDouble("step/t.comp", s);
    gc->rmbLimit = p.Setting("rmb.limit", rm);
    gc->equivalentMass = EquivalentMass(rm);
    auto gr = std::make_shared<SDStepComponentResult>();
    gr->rmb = gc->rmb;
    gr->regenerationRatio = gc->rbThInit * 100.0;
    step->GetStepComponents().push_back(std::make_shared<SDStepComponent>(gc, gr));

    auto fc = std::make_shared<IEXFilterConfig>();
    fc->initialVelocity = p.Setting("v.init");
    fc->liningThickness = p.Setting("lining");
    fc->diameter = p.GetDouble("filter/d.init", s, f);
    fc->diameterRoundingStep = p.Setting("d.round." + round);
    fc->diameterRoundingStep2 = fc->diameterRoundingStep;
    fc->velocityRange = {p.Setting("v.max"), p.Setting("v.min")};
    auto wall = MasterDatabase::GetTabular("SD", "d.wall", "-");
    fc->wallThicknessTable.columnKeys = {0.0};
    fc->wallThicknessTable.columnCount = 1;
    fc->wallThicknessTable.rowCount = static_cast<int32_t>(wall.size());
    for (const auto& [x, y] : wall)
    {
        fc->wallThicknessTable.rowKeys.push_back(x);
        fc->wallThicknessTable.values.push_back(y);
    }
    auto filter = std::make_shared<SDFilter>(fc, std::make_shared<IEXFilterResult>());
    filter->maximumVelocity = fc->velocityRange.maximum;
    filter->minimumVelocity = fc->velocityRange.minimum;

    auto cc = std::make_shared<SDCompartmentConfig>();
    cc->hFbRatioIn = p.GetDouble("compartment/h.fb.ratio.in", s, f, c);
    cc->hFbIn = p.GetDouble("compartment/h.fb.in", s, f, c);
    cc->shInert = p.GetDouble("compartment/sh.inert", s, f, c);
    cc->dInertLimit1 = p.Setting("d.inert.limit.1");
    cc->dInertLimit2 = p.Setting("d.inert.limit.2");
    cc->shInertInit1 = p.Setting("sh.inert.init.1");
    cc->shInertInit2 = p.Setting("sh.inert.init.2");
    cc->shInertInit3 = p.Setting("sh.inert.init.3");
    cc->svbMax = p.Setting(info.config == "WAC" ? "svb.max.wac" : "svb.max.sac");
    cc->hCylRoundingStep = p.Setting("h.cyl.round." + round);
    auto compartment = std::make_shared<SDCompartment>(cc, std::make_shared<SDCompartmentResult>());

    auto kc = std::make_shared<SDComponentConfig>();
    kc->resinType = Narrow(info.config);
    kc->resinName = resin;
    try
    {
        kc->capacity = ::MakeOperatingCapacity("SD", rm, resin, process);
    }
    catch (const std::logic_error&)
    {
        kc->capacity = iex::OperatingCapacity();
    }
    kc->sf = Or(p.GetDouble("compcomp/sf", s, f, c, k), 1.0);
    kc->sr = p.Setting("sr", "-", resin);
    kc->dpCoef = Or(p.Setting("dp.coef", "-", resin), 1.0);
    kc->volumeRoundingStep = p.Setting("vol.round." + round);
    kc->nkInit = p.GetDouble("compcomp/nk.init", s, f, c, k);
    if (downstream && info.stepType == SDProject::STEP_SOFTENING)
        kc->nkMax = Or(p.Setting("nk.max.sac.decarbonatordownstream"), kc->nkMax);
    {
        DetailData larger = p.GetSetting("larger.regenerated", "-", resin, "-");
        kc->largerRegenerated = larger.IsOk() && larger.GetBoolValue();
    }
    compartment->GetComponents().push_back(std::make_shared<SDComponent>(kc, std::make_shared<SDComponentResult>()));
    filter->GetCompartments().push_back(compartment);
    step->GetFilters().push_back(filter);
    return step;
}

SDCostInput CreateSDCostInput(SDProject& p)
{
    SDCostInput in;
    in.capital.resinPrices = {p.GetDouble("cost/cc.cost.resin1"), p.GetDouble("cost/cc.cost.resin2")};
    in.capital.inertPrice1 = p.GetDouble("cost/cc.cost.QT61");
    in.capital.inertPrice2 = p.GetDouble("cost/cc.cost.QT69");
    in.capital.filterVessels = p.GetDouble("cost/cc.cost.filtervessels");
    in.capital.valves = p.GetDouble("cost/cc.cost.valves");
    in.capital.nozzles = p.GetDouble("cost/cc.cost.nozzles");
    in.capital.electrics = p.GetDouble("cost/cc.cost.electrics");
    in.capital.measurementControl = p.GetDouble("cost/cc.cost.measctrl");
    in.capital.chemicalsLogistics = p.GetDouble("cost/cc.cost.chemneutralogistics");
    in.capital.piping = p.GetDouble("cost/cc.cost.piping");
    in.capital.pumps = p.GetDouble("cost/cc.cost.pumps");
    in.regenerantPrices = {p.GetDouble("cost/op.cost.regen1"), p.GetDouble("cost/op.cost.regen2")};
    in.interestRate = p.GetDouble("cost/cost.interest.rate");
    in.escalation = p.GetDouble("cost/cost.oper.escalation");
    in.plantLife = p.GetDouble("cost/cost.plant.life");
    in.serviceWaterPrice = p.GetDouble("cost/op.cost.servwater");
    in.wasteWaterPrice = p.GetDouble("cost/op.cost.wastewater");
    return in;
}

void Put(SDProject& p, const char* key, double value, int s = -1, int f = -1, int c = -1, int k = -1)
{
    if (DetailData* d = p.FindDetail(key, s, f, c, k))
        d->SetValue(std::isfinite(value) ? value : 0.0);
}

} // namespace

std::unique_ptr<SDDesign> CreateSDDesign(SDProject& p)
{
    const SDProject::ArrangementInfo a = p.GetArrangementInfo();
    auto c = std::make_unique<SDConfig>();
    c->arrangement = Narrow(a.arrangementType);
    c->mode = a.dsType;
    c->configD = Narrow(p.GetStepConfig(SDProject::STEP_DEALKALIZATION));
    c->configS = Narrow(p.GetStepConfig(SDProject::STEP_SOFTENING));
    c->hasSoftening = a.hasSoftening;
    c->hasDealkalization = a.hasDealkalization;
    c->isDsLayeredBed = a.isDsLayeredBed;
    c->hasDecarbonator = a.hasDecarbonator;
    c->hasDecarbonatorDownStream = a.hasDecarbonatorDownStream;
    c->co2After = a.co2After;
    const std::string softProcess = Narrow(p.GetStepProcess(SDProject::STEP_SOFTENING));
    c->regenerationMarker = softProcess == "GS" ? "GS" : "-";
    c->configThird = "-";
    c->rhInit = p.Setting("rh.init", "-", "-", "DG");
    c->residualHardness = p.Setting("residual.hardness");
    c->shMinLimit = p.Setting("sh.min.limit");
    c->shMaxLimit = p.Setting("sh.max.limit");
    c->fhInert = p.Setting("fh.inert");
    static const char* const modes[] = {"DS", "DG", "SG"};
    c->rhInitMode = p.Setting("rh.init", "-", "-", a.dsType >= 0 && a.dsType <= 2 ? modes[a.dsType] : "");
    c->rhFactor = p.Setting("rh.factor");
    c->grossFlowGiven = !p.GetBool("arrangement/calculate.qbrutto");
    c->grossThroughput = ReadLinked(p, "project/wbrutto");
    c->grossFlow = ReadLinked(p, "project/qbrutto");
    c->runTime = ReadLinked(p, "project/lz");
    // Nothing marked as entered (a loaded project): flow and run time hold.
    if (c->grossThroughput.notGiven && c->grossFlow.notGiven && c->runTime.notGiven)
        c->grossFlow.notGiven = c->runTime.notGiven = 0;
    DetailData range = p.GetSetting(p.GetRmbDetailName(SDProject::STEP_SOFTENING), "NaCl", "-",
                                    softProcess == "GS" ? "GS" : "-");
    if (range.IsOk())
    {
        c->rmbMax = range.GetMaxValue();
        c->rmbMin = range.GetMinValue();
    }
    c->thLeakage =
        std::make_shared<MultiVariateFunction<MathExpression>>(LoadMultiVariateFunction("SD", "th.leakage"));
    const auto counter = MasterDatabase::GetMathExpressionDefinition("SD", "-", "th.leakage.counter");
    if (!counter.formula.empty())
        c->thLeakageCounter = std::make_shared<MathExpression>(counter);
    auto costs = std::make_unique<SDCostCalculator>(CreateSDCostInput(p));
    auto design = std::make_unique<SDDesign>(std::move(c), MakeSDMessageManager(), std::move(costs));
    const bool downstream = a.hasDecarbonator && a.hasDecarbonatorDownStream;
    for (const SDProject::SDStepInfo& info : p.GetStepInfos())
        design->AddStep(CreateSDStep(p, info, downstream));
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
    return design;
}

void WriteSDDesignResults(SDProject& p, SDDesign& design)
{
    const SDDesignResult& d = design.GetResult();
    Put(p, "project/qbrutto", d.grossFlow.value);
    Put(p, "project/lz", d.runTime.value);
    Put(p, "project/wbrutto", d.grossThroughput.value);
    Put(p, "project/qnetto", d.netFlow);
    Put(p, "project/wnetto", d.netThroughput);
    Put(p, "project/vol.serv.all", d.ownWaterVolume);
    Put(p, "project/vol.waste.all", d.wasteWaterVolume);
    Put(p, "project/vol.inert.total", d.inertVolumeTotal);
    Put(p, "project/vol.inert.total.uc", d.inertVolumeTotalUC);
    Put(p, "project/residual.hardness", d.residualHardness);
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        if (DetailData* x = p.FindDetail(key))
            x->SetChanged(false);

    const auto infos = p.GetStepInfos();
    for (std::size_t i = 0; i < infos.size() && i < design.GetSDStepCount(); ++i)
    {
        const SDProject::SDStepInfo& info = infos[i];
        const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo, k = info.componentNo;
        SDStep& step = design.GetSDStep(i + 1);
        const SDStepResult& r = step.GetResult();
        const SDStepComponentResult& g = step.FirstStepComponent().GetResult();
        const std::pair<const char*, double> stepValues[] = {
            {"step/rmb", g.rmb}, {"step/rb.th", g.regenerationRatio}, {"step/rb.ges", g.totalMass},
            {"step/rb1", g.rb1}, {"step/rb2", g.rb2}, {"step/vol.d1", g.volD1}, {"step/vol.d2", g.volD2},
            {"step/vol.a1", g.volA1}, {"step/vol.a2", g.volA2}, {"step/vol.brine1", g.volBrine1},
            {"step/vol.brine2", g.volBrine2}, {"step/dil.water1", g.dilution1}, {"step/dil.water2", g.dilution2},
            {"step/m.neutral", g.mNeutral}, {"step/rb.neutral", g.rbNeutral}, {"step/rb.delta", g.rbDelta},
            {"step/rb.spec", g.rbSpec}, {"step/v.in1", g.vIn1}, {"step/q.in1", g.qIn1}, {"step/t.in1", g.tIn1},
            {"step/vol.in1", g.volIn1}, {"step/bv.in1", g.bvIn1}, {"step/v.in2", g.vIn2}, {"step/q.in2", g.qIn2},
            {"step/t.in2", g.tIn2}, {"step/vol.in2", g.volIn2}, {"step/bv.in2", g.bvIn2},
            {"step/q.diln1", g.qDiln1}, {"step/q.diln2", g.qDiln2}, {"step/v.ww", g.vWw}, {"step/q.ww", g.qWw},
            {"step/t.ww", g.tWw}, {"step/vol.ww", g.volWw}, {"step/bv.ww", g.bvWw}, {"step/v.comp", g.vComp},
            {"step/q.comp", g.qComp}, {"step/t.comp", g.tComp}, {"step/vol.comp", g.volComp},
            {"step/bv.comp", g.bvComp}, {"step/v.bw", r.vBw}, {"step/bv.bw", r.bvBw}, {"step/q.bw", r.qBw},
            {"step/t.bw", r.tBw}, {"step/vol.bw", r.volBw}, {"step/t.set", r.tSet}, {"step/t.serv", r.tServ},
            {"step/vol.serv", r.volServ}, {"step/bv.serv", r.bvServ}, {"step/vol.waste", r.volWaste},
            {"step/bv.waste", r.bvWaste}, {"step/vol.total", r.resinVolume}, {"step/th.leakage", r.thLeakage},
            {"step/v.cyc", r.vCyc}, {"step/q.cyc", r.qCyc}, {"step/t.cyc", r.tCyc}, {"step/vol.cyc", r.volCyc},
            {"step/bv.cyc", r.bvCyc}, {"step/v.fast", r.vFast}, {"step/q.fast", r.qFast},
            {"step/t.fast", r.tFast}, {"step/vol.fast", r.volFast}, {"step/bv.fast", r.bvFast},
            {"step/m.th", r.mTh}, {"step/m.na_k_nh4", r.mNaKNh4}, {"step/m.other.c", r.mOtherC},
            {"step/m.cl", r.mCl}, {"step/m.so4", r.mSo4}, {"step/m.hco3", r.mHco3}, {"step/m.sio2", r.mSio2},
            {"step/m.other.a", r.mOtherA}, {"step/c.th", r.cTh}, {"step/c.na_k_nh4", r.cNaKNh4},
            {"step/c.other.c", r.cOtherC}, {"step/c.cl", r.cCl}, {"step/c.so4", r.cSo4},
            {"step/c.hco3", r.cHco3}, {"step/c.sio2", r.cSio2}, {"step/c.other.a", r.cOtherA}};
        for (const auto& [key, value] : stepValues)
            Put(p, key, value, s);

        const IEXFilterResult& fr = *step.GetFilter(1).GetResult();
        Put(p, "filter/d", fr.diameter, s, f);
        Put(p, "filter/ds", fr.wallThickness, s, f);
        Put(p, "filter/ds.gum", fr.liningThickness, s, f);
        Put(p, "filter/fa", fr.area, s, f);
        Put(p, "filter/v", fr.velocity, s, f);
        Put(p, "filter/vmax", fr.maximumVelocity, s, f);
        Put(p, "filter/dpmax", fr.maximumPressureLoss, s, f);
        Put(p, "filter/h.cyl", fr.cylinderHeight, s, f);

        const SDCompartmentResult& cr = step.FirstCompartment().GetResult();
        const std::pair<const char*, double> compartmentValues[] = {
            {"compartment/sh.min.total", cr.shMinTotal}, {"compartment/sh.max.total", cr.shMaxTotal},
            {"compartment/sh.max", cr.shMax}, {"compartment/h.fb.ratio", cr.hFbRatio}, {"compartment/h.fb", cr.hFb},
            {"compartment/h.cyl", cr.hCyl}, {"compartment/dpmax", cr.dpmax}, {"compartment/svb", cr.svb},
            {"compartment/sib", cr.sib}, {"compartment/vol.inert", cr.volInert}};
        for (const auto& [key, value] : compartmentValues)
            Put(p, key, value, s, f, c);

        const SDComponentResult& kr = step.FirstComponent().GetResult();
        const std::pair<const char*, double> componentValues[] = {
            {"compcomp/sr", step.FirstComponent().GetConfig().sr}, {"compcomp/nk", kr.nk},
            {"compcomp/ia", kr.ia}, {"compcomp/il", kr.il}, {"compcomp/ik", kr.ik}, {"compcomp/vol", kr.vol},
            {"compcomp/vol.min", kr.volMin}, {"compcomp/vol.max", kr.volMax},
            {"compcomp/vol.deliver", kr.volDeliver}, {"compcomp/vol.delivered", kr.volDelivered},
            {"compcomp/vol.regen", kr.volRegen}, {"compcomp/vol.exhaust", kr.volExhaust},
            {"compcomp/sh.min", kr.shMin}, {"compcomp/sh.max", kr.shMax}, {"compcomp/sh.deliver", kr.shDeliver},
            {"compcomp/sh.regen", kr.shRegen}, {"compcomp/sh.exhaust", kr.shExhaust},
            {"compcomp/dp", kr.pressureDrop}, {"compcomp/svb", cr.svb}};
        for (const auto& [key, value] : componentValues)
            Put(p, key, value, s, f, c, k);
    }

    // Costs of one cycle: resins, regenerants, own water and waste water.
    VECostQuantities q;
    for (std::size_t i = 1; i <= design.GetSDStepCount(); ++i)
    {
        SDStep& step = design.GetSDStep(i);
        q.resinVolumes.push_back(step.FirstComponent().GetResult().vol / 1000.0);
        q.resinNames.push_back(step.FirstComponent().GetConfig().resinName);
        q.regenerantNames.push_back(step.FirstStepComponent().GetConfig().regenerant);
        q.regenerantAmounts.push_back(step.FirstStepComponent().GetResult().totalMass);
        q.serviceWater += step.GetResult().volServ;
        q.wasteWater += step.GetResult().volWaste;
        q.inertQuantity1 += step.FirstCompartment().GetResult().volInert / 1000.0;
    }
    q.grossThroughput = d.grossThroughput.value;
    q.netThroughput = d.netThroughput;
    q.grossFlow = d.grossFlow.value;
    design.GetCostCalculator().Calculate(q);
    const VECostResult cost = design.GetCostCalculator().GetResult();
    Put(p, "cost/cost.system.total", cost.capitalTotal);
    Put(p, "cost/cost.op.total", cost.operatingTotal);
    Put(p, "cost/cost.oper.annual", cost.annualOperatingCost);
    Put(p, "cost/cost.npv", cost.netPresentValue);
    Put(p, "cost/cc.watercost", cost.capitalPerUnit);
    Put(p, "cost/op.watercost", cost.operatingPerUnit);
    Put(p, "cost/system.watercost", cost.totalPerUnit);
    Put(p, "cost/cc.cost.resin.total", cost.capital.resinCapitalTotal);
    Put(p, "cost/op.cost.regen.total", cost.regenerantCostTotal);
    Put(p, "cost/op.cost.water.total", cost.waterCostTotal);

    // Treated water into liquid 20 and the prepared blend into liquid 0.
    DetailUtility::SaveBlend(&p, design.GetFeedResult());
    if (design.GetResult().grossThroughput.value > 0.0)
        DetailUtility::SaveLiquid(&p, design.GetProductLiquid(), 20);
}
