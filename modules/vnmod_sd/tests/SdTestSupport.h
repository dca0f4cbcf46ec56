/*
 * Builds the input of a softening design from fixed values. A set of parts holds the input records
 * of one step; the dealkalization set starts from the softening set and overrides what differs.
 * MakeStep joins such a set with new result objects into a step, while the feed and the plant
 * settings are built separately. The parts are held by shared pointers, so changes to a record
 * reach every copy of the set.
 */
#pragma once
// Small builders of softening designs for the tests: a feed water, resin capacity and leakage
// formulas, and steps with one filter, compartment, resin and regeneration each.
#include <vnmod_sd/SDDesign.h>

#include <vncore/FeedRecords.h>

#include <memory>
#include <string>

namespace sdtest
{

// A formula of the one variable x with the coefficients a0 and a1; xmin and xmax give the range of
// x it is meant for.
inline vncore::ExpressionDefinition Formula(const std::string& f, double a0, double a1, double xmin = 0.0,
                                            double xmax = 1000.0)
{
    vncore::ExpressionDefinition d;
    d.xparam = "x";
    d.parameter = "x";
    d.formula = f;
    d.a[0] = a0;
    d.a[1] = a1;
    d.xminval = xmin;
    d.xmaxval = xmax;
    d.isformula = true;
    return d;
}

// Typical hard well water: 3 meq/l total hardness, 2.5 meq/l hydrogen carbonate.
inline Liquid HardWater(double flow = 20.0)
{
    Liquid l;
    l.flowRate = flow;
    l.temperature = MakeCelsius(15.0);
    l.ph = 7.4;
    Ions& i = l.meql;
    // Cations (2 + 1 + 1) and anions (2.5 + 1 + 0.5) both make 4 meq/l; the CO2 carries no charge
    // and stays out of the balance. A test that changes one ion has to change a counter-ion too to
    // keep it.
    i.ca.value = 2.0;
    i.mg.value = 1.0;
    i.na.value = 1.0;
    i.hco3.value = 2.5;
    i.cl.value = 1.0;
    i.so4.value = 0.5;
    i.co2.value = 0.3;
    return l;
}

// The one liquid serves both as the only feed and as the blend. Its meq/l values are also copied
// to the entered ions, so the entered and the current analysis start out equal.
inline FeedConfig MakeFeed(const Liquid& liquid)
{
    FeedConfig f;
    PerLiquidInput in;
    in.liquid = liquid;
    in.liquid.enteredIons = liquid.meql;
    f.feeds.push_back(in);
    f.blendInput = in;
    f.balanceTolerance = 0.05;
    f.a2A1a2Limit = 60.0;
    f.khGscLimit = 0.1;
    return f;
}

// SAC capacity over the salt dose: 1.45 eq/l x (1 - exp(-rmb / 95 g/l)).
inline iex::OperatingCapacity SacCapacity()
{
    // At the default dose of 120 g/l the factor gives 1.45 x (1 - exp(-1.263)) = 1.04 eq/l. Its
    // range of 40 to 400 covers the doses of 60 to 250 that SofteningConfig allows. Only the dose
    // has a factor here; the temperature is listed as an input without one.
    iex::OperatingCapacity::FactorList factors;
    factors.emplace_back(std::make_shared<Evaluable::EvaluableObject<MathExpression>>(
                             MathExpression(Formula("a0*(1-exp(-x/a1))", 1.45, 95.0, 40.0, 400.0))),
                         "step/rmb");
    return iex::OperatingCapacity({{"step/rmb", 0.0}, {"liquid/temp", 15.0}}, factors);
}

// Co-current hardness leakage over (rmb; gh, na): corner amplitudes times exp(-rmb / 80 g/l).
inline std::shared_ptr<MultiVariateFunction<MathExpression>> CoCurrentLeakage()
{
    // One curve for each corner of gh 1 or 5 and na 0 or 10. The two middle amplitudes are equal,
    // so the list reads the same whichever axis runs first. At 120 g/l the factor exp(-1.5) is
    // 0.223, which gives 0.011 at the lowest corner and 0.045 at the highest.
    std::vector<MathExpression> f;
    for (double a0 : {0.05, 0.10, 0.10, 0.20})
        f.emplace_back(Formula("a0*exp(-x/a1)", a0, 80.0, 0.0, 1000.0));
    return std::make_shared<MultiVariateFunction<MathExpression>>(std::vector<double>{1.0, 5.0},
                                                                  std::vector<double>{0.0, 10.0}, f);
}

// Copying this struct copies pointers, not records: a change to copy.resin shows in the original
// as well. For two independent steps, call the parts function twice. The four plain numbers are
// copied by value.
struct StepParts
{
    std::shared_ptr<SDStepConfig> stepConfig = std::make_shared<SDStepConfig>();
    std::shared_ptr<SDStepComponentConfig> regen = std::make_shared<SDStepComponentConfig>();
    std::shared_ptr<SDComponentConfig> resin = std::make_shared<SDComponentConfig>();
    std::shared_ptr<SDCompartmentConfig> compartment = std::make_shared<SDCompartmentConfig>();
    std::shared_ptr<IEXFilterConfig> filter = std::make_shared<IEXFilterConfig>();
    double rmb = 120.0, ratio = 0.0, vmax = 40.0, vmin = 5.0;
};

// Each call makes new records, so a test can alter its set without touching another's. The dose is
// not set here and stays at the default of 120 from StepParts.
inline StepParts SofteningParts()
{
    StepParts p;
    p.stepConfig->process = "GS";
    p.stepConfig->resinType = "SAC";
    p.stepConfig->useRmb = true;
    p.stepConfig->vBw = 10.0;
    p.stepConfig->tBw = 10.0;
    p.stepConfig->tSet = 5.0;
    p.stepConfig->bvFastIn = 4.0;
    p.stepConfig->vFast = -1.0; // the displacement velocity
    p.regen->regenerant = "NaCl";
    p.regen->konzD = 100.0; // delivered as solid salt
    p.regen->konzA1 = 10.0;
    p.regen->konzBrine = 26.0;
    p.regen->vIn1 = 5.0;
    p.regen->bvWwIn = 2.0;
    p.regen->rmbLimit = 250.0;
    // 58.44 g of NaCl per equivalent, written in kg. The default dose of 120 g/l is thus 2.05
    // eq/l, about twice the 1.04 eq/l that SacCapacity gives at that dose.
    p.regen->equivalentMass = 0.05844;
    p.resin->resinType = "SAC";
    p.resin->resinName = "SAC softening gel 1";
    p.resin->capacity = SacCapacity();
    p.resin->sr = 8.0;
    p.resin->dpCoef = 1.0;
    p.resin->volumeRoundingStep = 25.0;
    p.compartment->hFbRatioIn = 80.0;
    p.compartment->hFbIn = 500.0;
    p.compartment->dInertLimit1 = 1000.0;
    p.compartment->dInertLimit2 = 2000.0;
    p.compartment->shInertInit1 = 100.0;
    p.compartment->shInertInit2 = 150.0;
    p.compartment->shInertInit3 = 200.0;
    p.compartment->svbMax = 40.0;
    p.compartment->hCylRoundingStep = 100.0;
    p.filter->initialVelocity = 25.0;
    p.filter->diameterRoundingStep = 100.0;
    p.filter->diameterRoundingStep2 = 100.0;
    // Keys, counts and values have to be changed together: the values hold rowCount x columnCount
    // entries, here 2 x 1, with 6 for the row key 0 and 8 for 1500.
    p.filter->wallThicknessTable.rowKeys = {0.0, 1500.0};
    p.filter->wallThicknessTable.columnKeys = {0.0};
    p.filter->wallThicknessTable.rowCount = 2;
    p.filter->wallThicknessTable.columnCount = 1;
    p.filter->wallThicknessTable.values = {6.0, 8.0};
    return p;
}

// Whatever is not overridden here keeps its softening value, such as the backwash settings, the
// compartment and the filter, so an edit to SofteningParts also changes this set.
inline StepParts DealkalizationParts()
{
    StepParts p = SofteningParts();
    p.stepConfig->process = "GG";
    p.stepConfig->resinType = "WAC";
    p.regen->regenerant = "HCl";
    p.regen->konzD = 30.0;
    p.regen->konzA1 = 2.0;
    p.regen->konzBrine = 0.0;
    p.regen->equivalentMass = 0.03646;
    p.resin->resinType = "WAC";
    p.resin->resinName = "WAC dealk macro 1";
    p.resin->nkInit = 2.1;
    p.resin->sr = -15.0; // shrinks on exhaustion to the calcium form... regenerated form is larger
    p.resin->largerRegenerated = true;
    // The amount of acid is given as a ratio; the dose is zeroed because the default of 120 would
    // otherwise remain.
    p.ratio = 105.0;
    p.rmb = 0.0;
    return p;
}

// Every call makes new result objects, but passes on the input records of p by pointer.
// Velocities, dose and ratio are copied as numbers, so changing them in p afterwards has no effect
// on the step.
inline std::shared_ptr<SDStep> MakeStep(const StepParts& p, bool downstreamVariant = false)
{
    auto result = std::make_shared<SDStepResult>();
    // Both kinds of step take the same records; only the class differs, and with it the overrides
    // that calls through the SDStep pointer reach.
    std::shared_ptr<SDStep> s = downstreamVariant
                                    ? std::make_shared<SDStepWACLayeredBedDecarbonatorDownstream>(p.stepConfig, result)
                                    : std::make_shared<SDStep>(p.stepConfig, result);
    auto f = std::make_shared<SDFilter>(p.filter, std::make_shared<IEXFilterResult>());
    f->maximumVelocity = p.vmax;
    f->minimumVelocity = p.vmin;
    auto cp = std::make_shared<SDCompartment>(p.compartment, std::make_shared<SDCompartmentResult>());
    cp->GetComponents().push_back(std::make_shared<SDComponent>(p.resin, std::make_shared<SDComponentResult>()));
    f->GetCompartments().push_back(cp);
    s->GetFilters().push_back(f);
    // Dose and ratio belong to the result record, not to the input record, so they are filled in
    // before the step component is made from the two.
    auto scr = std::make_shared<SDStepComponentResult>();
    scr->rmb = p.rmb;
    scr->regenerationRatio = p.ratio;
    s->GetStepComponents().push_back(std::make_shared<SDStepComponent>(p.regen, scr));
    return s;
}

// The plant-level settings to go with a step from SofteningParts: the regeneration marker "GS" is
// that step's process, and its dose of 120 lies between rmbMin and rmbMax. The caller owns the
// object and can adjust it before use.
inline std::unique_ptr<SDConfig> SofteningConfig(double flow = 20.0, double runTime = 8.0)
{
    auto c = std::make_unique<SDConfig>();
    c->grossFlow = LinkedValue(flow, 0);
    c->runTime = LinkedValue(runTime, 0);
    c->grossThroughput = LinkedValue(0.0, 1);
    c->rmbMin = 60.0;
    c->rmbMax = 250.0;
    c->shMinLimit = 600.0;
    c->shMaxLimit = 2500.0;
    c->fhInert = 0.5;
    // Has to follow rhInit: a test that changes one should change the other.
    c->residualHardness = 0.3; // the catalogue gives it the value of rh.init
    c->rhInit = 0.3;
    c->rhInitMode = 0.01;
    c->rhFactor = 1.0;
    c->thLeakage = CoCurrentLeakage();
    c->arrangement = "SG";
    c->mode = 2;
    c->configS = "SAC";
    c->regenerationMarker = "GS";
    c->hasSoftening = true;
    return c;
}

} // namespace sdtest
