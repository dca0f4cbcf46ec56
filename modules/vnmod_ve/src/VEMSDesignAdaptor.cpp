#include <vnmod_ve/VEMSDesignAdaptor.h>

#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <stdexcept>

namespace iex::ve
{

namespace
{

void Put(VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(value);
}

} // namespace

std::unique_ptr<VEMSDesign> VEMSDesignAdaptor::CreateConfig(VEBaseProject* project,
                                                            const std::vector<Indices>& indices, bool) const
{
    if (indices.size() < 3)
        throw std::invalid_argument("A multistep line needs its three steps.");
    // The plant values and the per-step inputs are those of a CAP line built from the same details.
    std::unique_ptr<VEBaseConfig> base = CreateVEBaseConfig(project, indices, true);
    VEMSConfig config;
    static_cast<VEBaseConfig&>(config) = *base;
    config.steps.clear();

    std::vector<VEMSStepConfig> steps;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const VEStepConfig& from = *base->steps[i];
        VEMSStepConfig s;
        static_cast<VEStepConfig&>(s) = from;
        s.result = std::make_shared<VEMSStepResult>();
        s.filters.clear();
        s.runTime = config.runTime.value;

        // Step i's resin is chamber i of the shared vessel.
        const std::size_t at = static_cast<std::size_t>(std::max(1, indices[i].compartment1) - 1);
        const VECompartmentInput& chamber = from.filters.at(0).compartments.at(at);
        if (chamber.components.empty())
            throw std::invalid_argument("A multistep chamber has no resin.");
        const VEComponentInput& resin = *chamber.components.front();
        auto component = std::make_shared<IEXComponentConfig>();
        component->resinType = resin.componentText1;
        component->resinName = resin.resinType;
        component->safetyFactor = resin.safetyFactor;
        component->swelling = resin.swelling;
        component->pressureDropCoefficient = resin.pressureDropCoefficient;
        component->initialCapacity = resin.givenCapacity;
        component->volumeRoundingStep = resin.volumeRoundingStep;
        component->capacityModel = resin.capacityModel;

        VEMSCompartmentConfig cc;
        cc.loadKind = i == 0 ? VEMSLoadKind::Cation : (i == 1 ? VEMSLoadKind::Anion : VEMSLoadKind::Polisher);
        cc.count = chamber.count;
        cc.inertHeight = chamber.inertHeight;
        cc.inertPressureDropFactor = chamber.inertPressureDropFactor;
        cc.freeboardHeight = chamber.freeboardHeight;
        cc.freeboardRatio = chamber.freeboardRatio;
        cc.cylinderRoundingStep = chamber.cylinderRoundingStep;
        s.compartments.push_back(std::make_shared<VEMSCompartment>(cc, *component));

        auto sc = std::make_shared<VEMSStepComponentConfig>();
        sc->text1 = component->resinType;
        sc->regenerant = from.regenerant;
        sc->specificConsumption = from.specificConsumption;
        sc->regenerantMolarMass = resin.regenerantMolarMass;
        sc->stockConcentration = from.regeneration.dilutions[0].stockConcentration;
        sc->concentration1 = from.regeneration.dilutions[0].dilutedConcentration;
        sc->portion1 = 100.0;
        if (!from.regeneration.inputs.empty())
        {
            sc->injectionVelocity1 = from.regeneration.inputs.front().injectionVelocity1;
            sc->slowRinseBedVolumes = from.regeneration.inputs.front().slowRinseBedVolumes;
        }
        s.stepComponents.push_back(std::make_shared<VEMSStepComponent>(sc));
        s.CopyConfigToResult();
        steps.push_back(std::move(s));
    }
    const VEFilterConfig vessel = CreateFilterConfig(project, 1, indices[0].step, 1);
    auto design = std::make_unique<VEMSDesign>(config, std::move(steps), vessel,
                                               std::make_unique<VECostCalculator>(CreateCostInput(project)),
                                               MakeVEMessageManager());
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(project));
    return design;
}

void VEMSDesignAdaptor::WriteResults(VEBaseProject* project, VEMSDesign& design) const
{
    const VEMSDesignResult& d = design.GetResult();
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

    const IEXFilterResult& f = design.GetVessel().result.filter;
    const auto& steps = design.GetSteps();
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const int s = static_cast<int>(i) + 1;
        const VEMSStepResult& r = *steps[i].result;
        Put(project, "step/rmb", r.specificConsumption, s);
        Put(project, "step/lz", r.runTime, s);
        Put(project, "step/t.serv", r.serviceTime, s);
        Put(project, "step/vol.serv", r.ownWaterVolume, s);
        Put(project, "step/vol.waste", r.wasteWaterVolume, s);
        Put(project, "step/vol.total", r.volumeTotal, s);
        Put(project, "step/wqlf", r.wqlf, s);
        Put(project, "step/wqws", r.wqws, s);
        Put(project, "step/wqsio2", r.wqsio2 * 1000.0, s);
        Put(project, "step/rb.ges", steps[i].StepComponent().GetResult()->totalAmount, s);
        Put(project, "filter/d", f.diameter, s, 1);
        Put(project, "filter/v", f.velocity, s, 1);
        Put(project, "filter/fa", f.area, s, 1);
        Put(project, "filter/ds", f.wallThickness, s, 1);
        const VEMSCompartment& chamber = steps[i].FirstCompartment();
        const VEMSCompartmentResult& c = chamber.GetResult();
        Put(project, "compartment/sh.max.total", c.bedHeightMaxTotal, s, 1, s);
        Put(project, "compartment/sh.min.total", c.bedHeightMinTotal, s, 1, s);
        Put(project, "compartment/dpmax", c.pressureDropTotal, s, 1, s);
        Put(project, "compartment/h.cyl", c.cylinderHeight, s, 1, s);
        Put(project, "compartment/h.fb", c.freeboard, s, 1, s);
        Put(project, "compartment/vol.inert", c.inertVolume, s, 1, s);
        const VEMSComponentResult& p = *chamber.GetComponent().GetResult();
        auto put = [&](const char* key, double v) { Put(project, key, v, s, 1, s, s); };
        if (DetailData* name = project->FindDetail("compcomp/resin.name", s, 1, s, s))
            name->SetValue(wxString::FromUTF8(p.resinName));
        put("compcomp/vol.total", p.volumeTotal);
        put("compcomp/vol.min", p.volumeMin);
        put("compcomp/vol.deliver", p.volumeDelivered);
        put("compcomp/vol.regen", p.volumeRegenerated);
        put("compcomp/vol.exhaust", p.volumeExhausted);
        put("compcomp/nk", p.operatingCapacity);
        put("compcomp/ia", p.ionLoad);
        put("compcomp/il", p.ionAmount);
        put("compcomp/ik", p.ionCapacity);
        put("compcomp/sh.min", p.heightMin);
        put("compcomp/sh.max", p.heightMax);
        put("compcomp/svb", p.specificVolumeLoad);
        put("compcomp/sib", p.specificIonLoad);
        put("compcomp/dp", p.pressureDrop);
    }
    const VECostResult& c = d.cost;
    Put(project, "cost/cost.system.total", c.capitalTotal);
    Put(project, "cost/cost.op.total", c.operatingTotal);
    Put(project, "cost/cost.oper.annual", c.annualOperatingCost);
    Put(project, "cost/cost.npv", c.netPresentValue);
    std::vector<long> words;
    for (uint32_t w : design.GetMessageManager().GetMessageFlags())
        words.push_back(static_cast<long>(w));
    WriteMessageFlags(project, words);
}

} // namespace iex::ve
