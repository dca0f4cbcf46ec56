/*
 * Builds designs that are ready to run out of plain input records: a water analysis, two step
 * configurations and the line's flow and run time. The step builders return shared, modifiable
 * configurations, so a test can adjust one before it is handed to a design. Both design builders
 * place the cation step before the anion step, attach the feed after construction and leave the
 * call of Run to the caller. They check nothing themselves: a zero flow or capacity only shows
 * when the design runs.
 */
#pragma once
// A typical demineralization line (strong-acid cation, strong-base anion, counter-current
// regeneration) on a brackish feed, for the tests and the benchmark.

#include <memory>

#include <vneengine/Design.h>

namespace vetest
{

// The analysis is balanced: the cations add up to 2.5 + 1.0 + 2.0 + 0.1 = 5.6 meq/l, as do
// chloride, sulfate, bicarbonate and nitrate with 2.2 + 1.0 + 2.3 + 0.1. Silica and carbon dioxide
// come on top. Tests rely on the 5.6 meq/l as the cation load.
inline Liquid BrackishFeed(double flow)
{
    Liquid l;
    l.flowRate = flow;
    l.temperature = MakeCelsius(15.0);
    l.ph = 7.5;
    Ions& i = l.meql;
    i.ca.value = 2.5;
    i.mg.value = 1.0;
    i.na.value = 2.0;
    i.k.value = 0.1;
    i.cl.value = 2.2;
    i.so4.value = 1.0;
    i.hco3.value = 2.3;
    i.no3.value = 0.1;
    i.sio2.value = 0.15; // 9 mg/l as SiO2... kept small
    i.co2.value = 0.5;
    return l;
}

// The one liquid serves both as the only feed and as the blend.
inline FeedConfig MakeFeed(const Liquid& liquid)
{
    FeedConfig f;
    PerLiquidInput in;
    in.liquid = liquid;
    // Must follow the assignment of the whole liquid, which would overwrite it, and precede the
    // copies of the input made below.
    in.liquid.enteredIons = liquid.meql;
    f.feeds.push_back(in);
    f.blendInput = in;
    f.balanceTolerance = 0.05;
    f.a2A1a2Limit = 60.0;
    f.khGscLimit = 0.1;
    return f;
}

// The capacity is in eq per litre of resin, rmb in g of regenerant per litre. The step has one
// filter with one compartment and one resin.
inline std::shared_ptr<VEStepConfig> MakeStep(bool cation, double capacity, double rmb)
{
    auto c = std::make_shared<VEStepConfig>();
    c->regenerant = cation ? "HCl" : "NaOH";
    c->regenerantKind = cation ? 0 : 2;
    c->capConfiguration = cation ? "SAC" : "SBA";
    c->hasWeakResin = false;
    c->hasStrongResin = true;
    c->regenerantAmount = rmb;
    c->conductivityEndPoint = 5.0;
    c->conductivityReference = 5.0;
    c->silicaEndPoint = 0.02;
    c->silicaReference = 0.02;
    c->fastRinseBedVolumes = 3.0;
    c->conductivityEndPointChanged = true; // the conductivity end point sets the resistivity
    c->backwashTemperature = Temperature(20.0, Temperature::Celsius);
    c->gsProcess = false;
    auto P = std::make_shared<VECapacityCalculationParameter>();
    P->regenerantMolarMass = cation ? 0.03646 : 0.040; // kg per eq
    P->isCation = cation;
    P->bedHeightMin = 800.0;
    P->bedHeightMax = 3000.0;
    P->volumeLoadLimitWeak = P->volumeLoadLimitStrong = 50.0;
    P->regenerantLevelLimit = 300.0;
    c->capacityParameters = P;

    VEFilterConfig f;
    // At 100 m3/h, 30 m/h asks for 3.33 m2, an inner diameter of about 2.06 m.
    f.filter.initialVelocity = 30.0;
    f.filter.liningThickness = 5.0;
    f.filter.diameterRoundingLimit = 1000.0;
    f.filter.diameterRoundingStep = 100.0;
    f.filter.diameterRoundingStep2 = 50.0;
    // One value per row key: the row count times the column count must match the number of values.
    f.filter.wallThicknessTable.values = {8.0, 10.0, 12.0};
    f.filter.wallThicknessTable.rowKeys = {0.0, 1500.0, 2500.0};
    f.filter.wallThicknessTable.rowCount = 3;
    f.filter.wallThicknessTable.columnCount = 1;
    // In these pairs the upper limit comes first.
    f.filter.diameterRange = {4000.0, 400.0};
    f.filter.bedHeightRange = {2500.0, 800.0};
    f.filter.velocityRange = {40.0, 5.0};
    f.filter.processVelocity = {50.0, 5.0};
    f.filter.filterCount = 1;
    VECompartmentInput comp;
    comp.count = 1;
    comp.inertHeight = 200.0;
    comp.inertPressureDropFactor = 1.0;
    comp.freeboardHeight = 500.0;
    comp.cylinderRoundingStep = 100.0;
    comp.bedHeightMin = 800.0;
    comp.bedHeightMax = 3000.0;
    auto resin = std::make_shared<VEComponentInput>();
    resin->resinType = cation ? "SAC-GEL" : "SBA-I";
    resin->givenCapacity = capacity;
    resin->filterCount = 1;
    resin->safetyFactor = 1.0;
    resin->swelling = cation ? 7.0 : 20.0;
    // In litres. The cation load of 5.6 meq/l over 1 200 m3 is 6 720 eq, which at 1.4 eq/l needs 4
    // 800 l, or 192 steps.
    resin->volumeRoundingStep = 25.0;
    resin->pressureDropCoefficient = 1.0;
    // Taken over once as a number: a test that changes the step's parameter afterwards leaves the
    // resin's own factor as it was.
    resin->regenerantFactor = P->regenerantMolarMass;
    resin->regenerantMolarMass = P->regenerantMolarMass;
    resin->tocLimit = 10.0;
    comp.swelling = resin->swelling;
    comp.components.push_back(resin);
    // The compartment and the filter are stored as copies, so each must be complete before it is
    // added; the resin stays shared through its pointer.
    f.compartments.push_back(comp);
    c->filters.push_back(f);

    // The injection times stay at 0 here, which leaves them to be calculated in the run.
    VEResinRegenerationInput r;
    r.filterCount = 1;
    r.settlingTime = 10.0;
    r.counterCurrent = true;
    r.blockIn = 30.0;
    r.injectionVelocity1 = 5.0;
    r.slowRinseBedVolumes = 2.0;
    c->regeneration.inputs.push_back(r);
    for (auto& d : c->regeneration.dilutions)
    {
        // In per cent: diluting HCl from 30 to 5 takes 100/5 - 100/30 = 16.7 kg of water per kg of
        // acid.
        d.stockConcentration = cation ? 30.0 : 50.0;
        d.dilutedConcentration = cation ? 5.0 : 4.0;
    }
    c->regeneration.amountInput.portion1 = 100.0;
    return c;
}

// A line of 100 m3/h over 12 h with SAC at 1.4 eq/l (HCl 90 g/l) and SBA at 0.7 eq/l (NaOH 80 g/l).
inline std::unique_ptr<VEDesign> MakeLine(double flow = 100.0, double runTime = 12.0, double sac = 1.4,
                                          double sba = 0.7)
{
    auto config = std::make_unique<VEBaseConfig>();
    config->grossFlow = LinkedValue(flow, 0);
    config->runTime = LinkedValue(runTime, 0);
    // The 1 marks the value to be found from the other two: 100 m3/h over 12 h gives 1 200 m3.
    config->grossThroughput = LinkedValue(0.0, 1);
    config->grossFlowGiven = true;
    config->steps.push_back(MakeStep(true, sac, 90.0));
    config->steps.push_back(MakeStep(false, sba, 80.0));
    auto design = std::make_unique<VEDesign>(std::move(config), MakeVEMessageManager(),
                                             std::make_unique<VECostCalculator>(VECostInput{}));
    design->SetFeedConfig(MakeFeed(BrackishFeed(flow)));
    return design;
}

} // namespace vetest

namespace vetest
{

// A two-filter weak/strong step (WAC-SAC or WBA-SBA): the weak resin runs first with an overrun
// allowance, the regenerant passes the strong filter first and its excess reaches the weak one.
inline std::shared_ptr<VEStepConfig> MakeSeriesStep(bool cation, double weakCapacity, double strongCapacity,
                                                    double ratio)
{
    auto c = MakeStep(cation, strongCapacity, cation ? 90.0 : 80.0);
    c->capConfiguration = cation ? "WAC-SAC" : "WBA-SBA";
    c->hasWeakResin = true;
    c->hasStrongResin = true;
    // The cast holds because MakeStep stores exactly this type.
    auto& P = static_cast<VECapacityCalculationParameter&>(*c->capacityParameters);
    P.regenerantDemandStart = ratio;
    P.allowedOverrun = 10.0;
    P.layered = false;
    VEFilterConfig weak = c->filters.front();
    // The copied filter still points to the strong resin, so the weak one needs a record of its
    // own; changing it in place would change both filters.
    auto resin = std::make_shared<VEComponentInput>(*weak.compartments.front().components.front());
    resin->resinType = cation ? "WAC" : "WBA";
    resin->givenCapacity = weakCapacity;
    resin->overrunIterationEnabled = true;
    resin->allowedOverrun = 10.0;
    resin->swelling = cation ? 60.0 : 25.0;
    weak.compartments.front().components = {resin};
    weak.compartments.front().swelling = resin->swelling;
    // Water meets the weak filter first, so the filters stand in the opposite order to the
    // regeneration records below.
    c->filters.insert(c->filters.begin(), weak);
    // Regeneration records: strong position first, then the weak one, which runs with the strong
    // position's injection and rinse times.
    VEResinRegenerationInput w = c->regeneration.inputs.front();
    w.injectionTimesGiven = true;
    w.weakPosition = true;
    c->regeneration.inputs.push_back(w);
    return c;
}

// A design of the two steps; Design may be a design derived from VEDesign.
template <class Design = VEDesign>
std::unique_ptr<Design> MakeDesign(std::shared_ptr<VEStepConfig> cation, std::shared_ptr<VEStepConfig> anion,
                                   double flow = 100.0, double runTime = 12.0)
{
    auto config = std::make_unique<VEBaseConfig>();
    config->grossFlow = LinkedValue(flow, 0);
    config->runTime = LinkedValue(runTime, 0);
    config->grossThroughput = LinkedValue(0.0, 1);
    config->grossFlowGiven = true;
    // Only the pointer moves: a caller that kept its own copy still refers to the configuration
    // the design uses.
    config->steps.push_back(std::move(cation));
    config->steps.push_back(std::move(anion));
    // A derived design must offer VEDesign's constructor, for example by inheriting it.
    auto design = std::make_unique<Design>(std::move(config), MakeVEMessageManager(),
                                           std::make_unique<VECostCalculator>(VECostInput{}));
    design->SetFeedConfig(MakeFeed(BrackishFeed(flow)));
    return design;
}

} // namespace vetest
