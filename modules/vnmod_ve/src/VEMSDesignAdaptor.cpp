#include <vnmod_ve/VEMSDesignAdaptor.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vnproject/Settings.h>
#include <vneengine/IEXHelpers.h>
#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace iex::ve
{

namespace
{

void Put(VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(std::isfinite(value) ? value : 0.0);
}

// Every run writes back the cycle each chamber ran, the polishing chamber's too: a time of the
// polishing chamber equal to the one the first chamber ran last is the vessel's, written back,
// and follows the vessel's cycle when that changes. A time typed for the chamber is its own
// (typed with this entry, or different from the vessel's); an installed line's chambers keep
// the cycles they were rated for.
bool PolisherRunsItsOwnCycle(VEBaseProject* project, int firstStep, int polisherStep)
{
    const DetailData* own = project->FindDetail("step/lz", polisherStep);
    const double time = own ? own->GetDoubleValue() : 0.0;
    if (time <= 0.0)
        return false;
    if (project->RatesInstalledLine() || own->HasChanged())
        return true;
    const double vessel = project->GetDouble("step/lz", firstStep);
    return std::abs(time - vessel) > 1e-9 * std::max(1.0, vessel);
}

} // namespace

std::string VEMSDesignAdaptor::DefaultResinType(int step) { return step == 2 ? "SBA" : "SAC"; }

void VEMSDesignAdaptor::NameChamberResin(VEBaseProject* project, const VEMSComponentResult& p, int s)
{
    // As for a single bed: only a chamber left without a resin is given the one it was designed with.
    if (DetailData* name = project->FindDetail("compcomp/resin.name", s, 1, s, s);
        name && wxString(name->GetStringValue()).Trim().empty())
        name->SetValue(wxString::FromUTF8(p.resinName));
}

void VEMSDesignAdaptor::WriteComponentResults(VEBaseProject* project, const VEMSComponentResult& p, int s)
{
    auto put = [&](const char* key, double v) { Put(project, key, v, s, 1, s, s); };
    put("compcomp/ia", p.ionLoad);
    put("compcomp/il", p.ionAmount);
    put("compcomp/ik", p.ionCapacity);
    put("compcomp/vol", p.volumeTotal);
    put("compcomp/vol.deliver", p.volumeDelivered);
    put("compcomp/vol.delivered", p.volumeDelivered);
    // The resin volume of an installed vessel is what the user entered; a design sizes it.
    if (!project->RatesInstalledLine())
        put("compcomp/vol.total", p.volumeCalculated);
    put("compcomp/vol.min", p.volumeMin);
    put("compcomp/vol.max", p.volumeMax);
    put("compcomp/vol.regen", p.volumeRegenerated);
    put("compcomp/vol.exhaust", p.volumeExhausted);
    put("compcomp/nk", p.operatingCapacity);
    put("compcomp/sh.min", p.heightMin);
    put("compcomp/sh.max", p.heightMax);
    put("compcomp/sio2spec", p.silicaSpecificLoad);
    put("compcomp/tocspec", p.tocSpecificLoad);
    put("compcomp/dp", p.pressureDrop);
    put("compcomp/svb", p.specificVolumeLoad);
    put("compcomp/sh.deliver", p.heightDelivered);
    put("compcomp/sh.exhaust", p.heightExhausted);
    put("compcomp/sh.regen", p.heightRegenerated);
    put("compcomp/sio2spec", p.silicaSpecificLoad);
    put("compcomp/tocspec", p.tocSpecificLoad);
    put("compcomp/rmbsio2spec", p.levelPerSilicaLoad);
    put("compcomp/fouling.index", p.foulingIndex);
    put("compcomp/sr", p.swelling);
}

std::unique_ptr<VEMSDesign> VEMSDesignAdaptor::CreateConfig(VEBaseProject* project,
                                                            const std::vector<Indices>& indices, bool) const
{
    if (indices.size() < 3)
        throw std::invalid_argument("A multistep line needs its three steps.");
    // The entry marks the chambers' own reads below take, as they stood before the line's build
    // consumed them.
    struct ChamberMarks
    {
        bool block1 = false, block2 = false, cycleFlow = false, cycleTime = false, resistivity = false,
             silica = false;
    };
    std::vector<ChamberMarks> marks(3);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const int k = static_cast<int>(i) + 1;
        auto marked = [&](const char* key)
        {
            const DetailData* d = project->FindDetail(key, indices[i].step, -1, -1, k);
            return d && d->NeedsInit();
        };
        auto stepMarked = [&](const char* key)
        {
            const DetailData* d = project->FindDetail(key, indices[i].step);
            return d && d->NeedsInit();
        };
        marks[i] = {marked("stepcomp/v.block1"), marked("stepcomp/v.block2"), stepMarked("step/q.cyc"),
                    stepMarked("step/t.cyc"),        stepMarked("step/wqws"),       stepMarked("step/wqsio2")};
    }
    // The plant values and the per-step inputs are those of a CAP line built from the same details.
    std::unique_ptr<VEBaseConfig> base = CreateVEBaseConfig(project, indices, true);
    VEMSConfig config;
    static_cast<VEBaseConfig&>(config) = *base;
    config.steps.clear();
    config.calculateDiameter = project->GetBool("project/calculate.diameter");

    // The vessel's cycle as the design completes it from the plant values: a gross volume typed
    // for the vessel sets it, and the run time stored beside it is the one it ran before.
    const double vesselRunTime =
        std::get<2>(ResolveProductTriple(config.grossFlow, config.grossThroughput, config.runTime)).value;
    std::vector<VEMSStepConfig> steps;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const VEStepConfig& from = *base->steps[i];
        VEMSStepConfig s;
        static_cast<VEStepConfig&>(s) = from;
        s.result = std::make_shared<VEMSStepResult>();
        s.filters.clear();
        const int chamberStep = indices[i].step, k = static_cast<int>(i) + 1;
        // The vessel's permissible end point is that of its water as it leaves: its resistivity
        // belongs to the first chamber and its silica to the anion chamber, where the resins page
        // shows them; no chamber carries a reference of its own beside them. The first chamber's
        // water is judged against the permissible conductivity its step holds.
        s.resistivityReference = i == 0 ? from.resistivityReference : 0.0;
        s.conductivityReference = i == 0 ? from.conductivityReference : 0.0;
        s.silicaReference = i == 1 ? from.silicaReference : 0.0;
        // Each chamber's own switches and regeneration type.
        if (const DetailData* d = project->FindDetail("step/bwsep.demi", chamberStep))
            s.separateBackwash = d->GetBoolValue();
        if (const DetailData* d = project->FindDetail("step/neutral", chamberStep))
            s.neutralization = d->GetBoolValue();
        if (const DetailData* d = project->FindDetail("step/reg.type", chamberStep))
            s.regenerationType = d->GetStringValue().utf8_string();
        // The chamber's backwash temperature as stored, and the polishing chamber's own
        // conductivity end point (0: the catalogue's limit for its process), not the cation
        // line's a polisher behind a line takes up.
        s.backwashTemperature = MakeCelsius(project->GetDouble("step/bw.temp", chamberStep));
        // The cation and anion chambers' resistivity end point as entered, else the inverse of
        // the conductivity limit of the chamber's process; the anion chamber's silica end point
        // as entered, else the module's general one.
        if (i < 2)
        {
            DetailData* resistivity = project->FindDetail("step/wqws", chamberStep);
            if (resistivity && marks[i].resistivity)
                resistivity->SetNeedsInit(true);
            const double limit = project->Setting("wqlf.limit", "-", "-", project->GetProcess(chamberStep));
            s.resistivityEndPoint = ValueOrDefault(resistivity, SafeDivide(1.0, limit));
        }
        if (i == 1)
        {
            DetailData* silica = project->FindDetail("step/wqsio2", chamberStep);
            if (silica && marks[i].silica)
                silica->SetNeedsInit(true);
            s.silicaEndPoint = ValueOrDefault(silica, project->Setting("wqsio2.init")) / 1000.0;
        }
        // The polishing chamber's conductivity end point is its own, not the cation line's that a
        // polisher behind a line takes up; whether it or the chamber's resistivity counts goes by
        // the entry mark of the conductivity, as on every step.
        if (i == 2)
            s.conductivityEndPoint =
                ValueOrDefault(project->FindDetail("step/wqlf", chamberStep),
                               project->Setting("wqlf.limit", "-", "-", project->GetProcess(chamberStep)));
        // Without a cycle rinse the chamber spends nothing on it (the vessel's summary counts no
        // rinse), but keeps the flow and time entered for one (still to be initialised: the
        // vessel's gross flow and the catalogue's time).
        if (!s.cycleRinse)
        {
            s.cycleRinseFlow = marks[i].cycleFlow ? project->GetDouble("project/qbrutto")
                                                  : project->GetDouble("step/q.cyc", chamberStep);
            s.cycleRinseTime =
                marks[i].cycleTime ? project->Setting("t.cyc.init") : project->GetDouble("step/t.cyc", chamberStep);
        }
        // The chambers run the vessel's cycle; the polishing chamber keeps a cycle of its own when
        // one is entered (its "Cycle time" on the plant page), and its net flow follows it.
        s.runTime = vesselRunTime;
        if (i == 2 && PolisherRunsItsOwnCycle(project, indices[0].step, indices[i].step))
            s.runTime = project->GetDouble("step/lz", indices[i].step);

        // Step i's resin is chamber i of the shared vessel.
        const std::size_t at = static_cast<std::size_t>(std::max(1, indices[i].compartment1) - 1);
        const VECompartmentInput& chamber = from.filters.at(0).compartments.at(at);
        if (chamber.components.empty())
            throw std::invalid_argument("A multistep chamber has no resin.");
        const VEComponentInput& resin = *chamber.components.front();
        auto component = std::make_shared<IEXComponentConfig>();
        // The chamber's resin type as stored, else the type of its side.
        component->resinType =
            TextOrDefault(project->FindDetail("compcomp/resin.type", chamberStep, 1, k, k),
                          wxString::FromUTF8(DefaultResinType(k)))
                .utf8_string();
        component->resinName = resin.resinType;
        // The polishing chamber takes up what the chambers ahead of it leave, at the lower
        // capacity the catalogue grants a polisher: its margin is the factor over that share.
        component->safetyFactor = resin.safetyFactor;
        if (i == 2)
        {
            const double share = project->Setting("nk.pol.factor");
            if (share > 0.0)
                component->safetyFactor = resin.safetyFactor / share;
        }
        // The resin's bed expansion over the backwash velocity.
        component->bedExpansion = std::shared_ptr<BedExpansionI>(BedExpansionDesktopFactory::Create(component->resinName));
        component->swelling = resin.swelling;
        component->pressureDropCoefficient = resin.pressureDropCoefficient;
        component->initialCapacity = resin.givenCapacity;
        component->volumeRoundingStep = resin.volumeRoundingStep;
        component->capacityModel = resin.capacityModel;
        // Which swollen form the regenerated bed is decides the regenerated and exhausted volumes.
        component->regeneratedFormLarger = resin.regeneratedFormLarger;

        auto sc = std::make_shared<VEMSStepComponentConfig>();
        sc->regenerant = from.regenerant;
        sc->specificConsumption = from.regenerantAmount;
        sc->regenerantMolarMass = resin.regenerantMolarMass;
        sc->stockConcentration = from.regeneration.dilutions[0].stockConcentration;
        sc->concentration1 = from.regeneration.dilutions[0].dilutedConcentration;
        // Progressive regeneration: the first dilution takes its portion of the regenerant, the
        // second the rest at its own concentration.
        sc->progressive = from.regeneration.progressive;
        sc->portion1 = project->GetDouble("step/konz.a1.portion", indices[i].step);
        sc->portion2 = 100.0 - sc->portion1;
        sc->concentration2 = project->GetDouble("step/konz.a2", indices[i].step);
        sc->regenerantTemperature = project->GetDouble("step/reg.temp", indices[i].step);
        // The chamber's displacement as entered, none (0) included: a new vessel's starts at the
        // catalogue's figure (filled in when its arrangement is made).
        sc->slowRinseBedVolumes = project->GetDouble("step/bv.ww.in", indices[i].step);
        if (!from.regeneration.inputs.empty())
        {
            const VEResinRegenerationInput& in = from.regeneration.inputs.front();
            sc->injectionVelocity1 = in.injectionVelocity1;
            // The chamber's own fast-rinse velocity, as the sequence page shows it.
            s.fastRinseVelocity = in.fastVelocity;
        }
        // Its fast-rinse flow as stored (a chamber is no weak position whose input carries it).
        s.fastRinseFlow = project->GetDouble("stepcomp/q.fast", chamberStep, -1, -1, k);
        // Both blocking waters as entered (0: none), the catalogue's velocity where the entry
        // is still to be initialised: every chamber may be held from above as well.
        const double blockInit = project->Setting("v.block.init");
        auto blocking = [&](const char* key, bool marked)
        { return marked ? blockInit : project->GetDouble(key, chamberStep, -1, -1, k); };
        sc->blockVelocity1 = blocking("stepcomp/v.block1", marks[i].block1);
        sc->blockVelocity2 = blocking("stepcomp/v.block2", marks[i].block2);
        // The chamber's backwash time, velocity and settling time as entered on its sequence
        // (a settling time still to be initialised takes the catalogue's): the run hands them on
        // to its results, which are written back over them.
        s.backwashTime = from.regeneration.inputs.empty() ? project->GetDouble("stepcomp/t.bw", chamberStep, -1, -1, k)
                                                          : from.regeneration.inputs.front().backwashTime;
        s.backwashVelocity = project->GetDouble("stepcomp/v.bw", chamberStep, -1, -1, k);
        s.settlingTime = ValueOrDefaultWhenFlagged(project->FindDetail("stepcomp/t.set", chamberStep, -1, -1, k),
                                                   project->Setting("t.set.init"));
        // The chamber's backwash margin and least bed depth, as the catalogue has them.
        s.backwashSafetyFactor = project->Setting("bwfactor.safety");
        if (const auto depth = Settings::GetSetting(project->GetModuleType(), "sh.limit", "-", "-", "-");
            depth.IsOk() && depth.HasMinValue())
            s.minimumBedHeight = depth.GetMinValue();
        CompleteChamber(project, indices[i].step, s, *component, *sc);

        VEMSCompartmentConfig cc;
        cc.loadKind = i == 0 ? VEMSLoadKind::Cation : (i == 1 ? VEMSLoadKind::Anion : VEMSLoadKind::Polisher);
        cc.count = chamber.count;
        // The chamber's inert layer is that of a standard line: given, or by the vessel's
        // diameter from the catalogue's table.
        cc.bedHeightMax = chamber.bedHeightMax;
        cc.inertHeightTable = chamber.inertHeightTable;
        cc.inertHeight = chamber.inertHeight;
        cc.inertPressureDropFactor = chamber.inertPressureDropFactor;
        cc.freeboardHeight = chamber.freeboardHeight;
        cc.freeboardRatio = chamber.freeboardRatio;
        cc.cylinderRoundingStep = chamber.cylinderRoundingStep;
        s.compartments.push_back(std::make_shared<VEMSCompartment>(cc, *component));
        s.stepComponents.push_back(std::make_shared<VEMSStepComponent>(sc));
        s.CopyConfigToResult();
        steps.push_back(std::move(s));
    }
    VEFilterConfig vessel = CreateFilterConfig(project, 1, indices[0].step, 1);
    // The vessel's lining is the one entered, a lining of 0 mm included. It is one vessel whose
    // chambers are the steps above: no compartments of its own, no count of parallel filters and
    // no velocity range of a line's process.
    vessel.filter.liningThickness = project->GetDouble("filter/ds.gum", indices[0].step, 1);
    vessel.compartments.clear();
    vessel.filter.filterCount = 0;
    vessel.filter.processVelocity = Range{};
    auto design = std::make_unique<VEMSDesign>(config, std::move(steps), vessel,
                                               std::make_unique<VECostCalculator>(CreateCostInput(project)),
                                               MakeVEMessageManager());
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(project));
    return design;
}

void VEMSDesignAdaptor::WriteResults(VEBaseProject* project, VEMSDesign& design) const
{
    // The feeds first (each water with its share, and the blend), as a line's design writes them.
    DetailUtility::SaveFeed(project, design.GetFeedResult());
    WriteProjectResults(project, design.GetResult());
    WriteFilterResults(project, design.GetVessel().result);
    const auto& steps = design.GetSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const int s = static_cast<int>(i) + 1;
        WriteStepResults(project, *steps[i].result, s);
        const VEMSCompartment& chamber = steps[i].FirstCompartment();
        WriteCompartmentResults(project, chamber.GetResult(), s);
        const VEMSComponentResult& resin = *chamber.GetComponent().GetResult();
        WriteComponentResults(project, resin, s);
        NameChamberResin(project, resin, s);
        WriteStepComponentResults(project, *steps[i].StepComponent().GetResult(), s, *steps[i].result);
        WriteNeutralizationResults(project, *steps[i].result, s);
    }
    WriteCostResults(project, design.GetResult().cost);
    std::vector<long> words;
    for (uint32_t w : design.GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    WriteMessageFlags(project, words);
}

void VEMSDesignAdaptor::WriteProjectResults(VEBaseProject* project, const VEMSDesignResult& d)
{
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
    // The totals the multistep regeneration tab shows.
    Put(project, "project/vol.serv", d.ownWaterVolume);
    Put(project, "project/vol.waste", d.wasteWaterVolume);
}

void VEMSDesignAdaptor::WriteFilterResults(VEBaseProject* project, const VEFilterUnitResult& vessel)
{
    // The one vessel of the line, described at step 1.
    const IEXFilterResult& f = vessel.filter;
    Put(project, "filter/d", f.diameter, 1, 1);
    Put(project, "filter/ds", f.wallThickness, 1, 1);
    Put(project, "filter/ds.gum", f.liningThickness, 1, 1);
    Put(project, "filter/fa", f.area, 1, 1);
    Put(project, "filter/v", f.velocity, 1, 1);
    Put(project, "filter/vmax", f.maximumVelocity, 1, 1);
    Put(project, "filter/dpmax", f.maximumPressureLoss, 1, 1);
    Put(project, "filter/h.cyl", f.cylinderHeight, 1, 1);
}

void VEMSDesignAdaptor::WriteStepResults(VEBaseProject* project, const VEMSStepResult& r, int s)
{
    auto step = [&](const char* key, double v) { Put(project, key, v, s); };
    auto comp = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, s); };
    // Cycle rinse, backwash, fast rinse. Without a cycle rinse the chamber spends no water on
    // it, and the flow and time entered for one stay for when it is switched on.
    if (r.cycleRinse)
    {
        step("step/q.cyc", r.cycleFlow);
        step("step/t.cyc", r.cycleTime);
    }
    step("step/v.cyc", r.cycleVelocity);
    step("step/vol.cyc", r.cycleVolume);
    step("step/bv.cyc", r.cycleBedVolumes);
    comp("stepcomp/t.bw", r.backwashTime);
    comp("stepcomp/q.bw", r.backwashFlow);
    comp("stepcomp/vol.bw", r.backwashVolume);
    comp("stepcomp/v.bw", r.backwashVelocity);
    comp("stepcomp/bv.bw", r.backwashBedVolumes);
    comp("stepcomp/t.set", r.settlingTime);
    comp("stepcomp/v.fast", r.fastRinseVelocity);
    comp("stepcomp/t.fast", r.fastRinseTime);
    comp("stepcomp/q.fast", r.fastRinseFlow);
    comp("stepcomp/vol.fast", r.fastRinseVolume);
    comp("stepcomp/bv.fast", r.fastRinseBedVolumes);
    // Service water and waste water.
    step("step/vol.serv", r.serviceVolume);
    step("step/vol.waste", r.wasteVolume);
    step("step/bv.waste", r.wasteBedVolumes);
    step("step/bv.serv", r.serviceBedVolumes);
    step("step/t.serv", r.serviceTime);
    step("step/m.th", r.amountTh);
    step("step/m.na_k_nh4", r.amountNaKNh4);
    step("step/m.other.c", r.amountOtherCations);
    step("step/m.cl", r.amountCl);
    step("step/m.so4", r.amountSo4);
    step("step/m.hco3", r.amountHco3);
    step("step/m.sio2", r.amountSio2);
    step("step/m.other.a", r.amountOtherAnions);
    step("step/c.th", r.concentrationTh);
    step("step/c.na_k_nh4", r.concentrationNaKNh4);
    step("step/c.other.c", r.concentrationOtherCations);
    step("step/c.cl", r.concentrationCl);
    step("step/c.so4", r.concentrationSo4);
    step("step/c.hco3", r.concentrationHco3);
    step("step/c.sio2", r.concentrationSio2);
    step("step/c.other.a", r.concentrationOtherAnions);
    // Flows and end points.
    step("step/wnetto", r.netVolume);
    step("step/qnetto", r.netFlow);
    step("step/lz", r.runTime);
    step("step/wbrutto", r.throughput);
    // Each chamber's end points are those it was judged on, its own target (the polishing
    // chamber is sized on what the cation chamber lets through, but reports its own end point).
    step("step/wqlf", r.conductivityEndPoint);
    step("step/wqws", r.resistivityEndPoint);
    step("step/wqsio2", r.silicaEndPoint * 1000.0);
    step("step/wqlf.info", r.conductivityReference);
    step("step/wqws.info", r.resistivityReference);
    step("step/wqsio2.info", r.silicaReference * 1000.0);
    step("step/bv.fast.in", r.fastRinseBedVolumesGiven);
}

void VEMSDesignAdaptor::WriteCompartmentResults(VEBaseProject* project, const VEMSCompartmentResult& c, int s)
{
    auto cell = [&](const char* key, double v) { Put(project, key, v, s, 1, s); };
    cell("compartment/sh.min.total", c.bedHeightMinTotal);
    cell("compartment/sh.max.total", c.bedHeightMaxTotal);
    cell("compartment/sh.max", c.bedHeightMaxTotal);
    cell("compartment/h.cyl", c.cylinderHeight);
    cell("compartment/h.fb", c.freeboard);
    cell("compartment/h.fb.ratio", c.freeboardRatio);
    cell("compartment/dpmax", c.pressureDropTotal);
    cell("compartment/vol.inert", c.inertVolume);
}

void VEMSDesignAdaptor::WriteStepComponentResults(VEBaseProject* project, const IEXStepComponentResult& g, int s,
                                                  const VEMSStepResult& blocks)
{
    auto step = [&](const char* key, double v) { Put(project, key, v, s); };
    auto comp = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, s); };
    auto phase = [&](const char* v, const char* q, const char* t, const char* vol, const char* bv,
                     const PhaseValues& x)
    {
        comp(v, x.velocity);
        comp(q, x.flow);
        comp(t, x.time);
        comp(vol, x.volume);
        comp(bv, x.bedVolumes);
    };
    phase("stepcomp/v.in1", "stepcomp/q.in1", "stepcomp/t.in1", "stepcomp/vol.in1", "stepcomp/bv.in1",
          g.injection[0]);
    comp("stepcomp/q.diln1", g.dilutionFlow[0]);
    phase("stepcomp/v.in2", "stepcomp/q.in2", "stepcomp/t.in2", "stepcomp/vol.in2", "stepcomp/bv.in2",
          g.injection[1]);
    comp("stepcomp/q.diln2", g.dilutionFlow[1]);
    phase("stepcomp/v.ww", "stepcomp/q.ww", "stepcomp/t.ww", "stepcomp/vol.ww", "stepcomp/bv.ww", g.slowRinse);
    // The two blocking phases are worked out with the step's rinse times and kept with the step.
    phase("stepcomp/v.block1", "stepcomp/q.block1", "stepcomp/t.block1", "stepcomp/vol.block1",
          "stepcomp/bv.block1", blocks.block1);
    phase("stepcomp/v.block2", "stepcomp/q.block2", "stepcomp/t.block2", "stepcomp/vol.block2",
          "stepcomp/bv.block2", blocks.block2);
    step("step/vol.d1", g.stockVolume[0]);
    step("step/vol.d2", g.stockVolume[1]);
    step("step/vol.a1", g.dilutedVolume[0]);
    step("step/vol.a2", g.dilutedVolume[1]);
    step("step/rb.ges", g.totalAmount);
    step("step/rb1", g.amount[0]);
    step("step/rb2", g.amount[1]);
}

void VEMSDesignAdaptor::WriteNeutralizationResults(VEBaseProject* project, const VEMSStepResult& r, int s)
{
    auto step = [&](const char* key, double v) { Put(project, key, v, s); };
    // Neutralisation and the regenerant per m3 of net water (kg/m3 → g/m3).
    step("step/m.neutral", r.regenerantEquivalents);
    step("step/rb.neutral", r.neutralizedAmount);
    step("step/rb.delta", r.neutralizingAmount);
    step("step/rb.spec", r.specificNeutralized * 1000.0);
}

void VEMSDesignAdaptor::WriteCostResults(VEBaseProject* project, const VECostResult& c)
{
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
}

} // namespace iex::ve
