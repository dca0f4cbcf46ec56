// Turns the project's details, the module's settings and its master-data formulas into the
// softening design before every calculation, and writes the calculation's results back.
#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDProject.h>

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/groups/DetailUtility.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

using iex::sd::SDProject;

namespace
{

std::string Narrow(const wxString& s) { return s.ToStdString(); }

// A product-triple member: the value, and whether the user gave it since the last design.
LinkedValue ReadLinked(SDProject& p, const char* key)
{
    // Detail() throws when the key is missing, whereas a read through GetDouble() would give 0, so
    // all three product-triple keys must exist before a design is built.
    DetailData& d = p.Detail(key);
    // The second argument is the notGiven marker: 0 when the user changed the value since the last
    // build, 1 when it stands from before.
    LinkedValue v(d.GetDoubleValue(), d.HasChanged() ? 0 : 1);
    // Reading consumes the mark, so an entry counts as given for a single build. A second build
    // without an edit in between finds all three members unmarked and takes the fallback in
    // CreateSDDesign.
    d.SetChanged(false);
    return v;
}

// Assembles a two-parameter function from the catalogue: the header row names both parameters,
// their grid points span the grid, and each grid function contributes one formula. The formulas
// stay in the order the catalogue returns them; nothing here sorts or matches them to the points.
MultiVariateFunction<MathExpression> LoadMultiVariateFunction(const std::string& type, const std::string& name)
{
    const DBObjects::MVFunction row = KeptMasterCatalogue::GetMVFunction(type, name);
    // An empty name means the catalogue has no such function. The caller then gets a
    // default-constructed function, not an exception.
    if (row.mvfname.empty())
        return {};
    std::vector<double> p1 = KeptMasterCatalogue::GetMVGridPoints(type, row.mvfname, row.p1name);
    std::vector<double> p2 = KeptMasterCatalogue::GetMVGridPoints(type, row.mvfname, row.p2name);
    std::vector<MathExpression> formulas;
    for (const DBObjects::MVGridFunction& g : KeptMasterCatalogue::GetMVGridFunctions(type, row.mvfname))
        formulas.push_back(KeptMasterCatalogue::GetMathExpression(type, "MV", g.fname));
    return MultiVariateFunction<MathExpression>(std::move(p1), std::move(p2), std::move(formulas));
}

// Searches the module's regenerants for an exact, case-sensitive id and gives 0.0 for an unknown
// one. The result ends up in SDStepComponentConfig::equivalentMass, in kg/eq.
double EquivalentMass(const std::string& regenerant)
{
    for (const auto& r : KeptMasterCatalogue::GetRegenerants("SD"))
        if (r.regid == regenerant)
            return r.regmol;
    return 0.0;
}

// Reads 0 as "not set", so a stored 0 cannot be told from a missing value: a safety factor of 0
// becomes 1.0, while 1.2 and also a negative value pass unchanged. Use it just where 0 is no
// meaningful input.
double Or(double value, double fallback) { return value != 0.0 ? value : fallback; }

// The velocity setting of a process (its value the design velocity, its range the limits).
DetailData VelocitySetting(const SDProject& p, const std::string& process)
{
    // The row for the process wins over the general one. The general row can be missing too, so
    // callers have to test IsOk() on what they get.
    DetailData v = p.GetSetting("v.max.init", "-", "-", process);
    return v.IsOk() ? v : p.GetSetting("v.max.init");
}

// Builds one step with its whole tree: a step component for the regeneration, and a filter holding
// one compartment with one resin component. Configurations are filled from details and settings,
// while results start at their defaults apart from two seeded regeneration values. Each level gets
// its object even when regenerant or resin is missing, so the First...() accessors have something
// to return.
std::shared_ptr<SDStep> CreateSDStep(SDProject& p, const SDProject::SDStepInfo& info, bool downstream)
{
    const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo, k = info.componentNo;
    const std::string rm = Narrow(p.GetText("step/rm", s));
    const std::string process = Narrow(info.process);
    const std::string resin = Narrow(p.GetText("compcomp/resin.name", s, f, c, k));
    // The rounding system is the last part of several setting names below, so diameter, cylinder
    // height and resin volume are all rounded by the same system.
    const std::string round = Narrow(p.GetRoundSystem());

    // Same number as k. The "stepcomp/" keys are addressed by step and component alone, which is
    // why filter and compartment are passed as -1 with it.
    const int k1 = info.componentNo;
    auto sc = std::make_shared<SDStepConfig>();
    sc->process = process;
    sc->resinType = Narrow(p.GetText("step/type", s));
    // A step without a stored type takes the resin type the arrangement gives it, so the
    // configuration does not go on with an empty one.
    if (sc->resinType.empty())
        sc->resinType = Narrow(info.config);
    sc->cyclerinse = p.GetBool("step/cyclerinse", s);
    sc->backwashTemperature = p.GetDouble("step/bw.temp", s);
    sc->neutral = p.GetBool("step/neutral", s);
    sc->dilutionTreated = p.GetBool("step/dilution.treated", s);
    sc->bwsepTreated = p.GetBool("step/bwsep.treated", s);
    sc->qCyc = p.GetDouble("step/q.cyc", s);
    sc->tCyc = p.GetDouble("step/t.cyc", s);
    sc->grossFlow = p.GetDouble("project/qbrutto");
    // A tenth of the gross flow, for example 5 for a flow of 50.
    sc->grossFlowTenth = sc->grossFlow * 0.1;
    sc->thLeakage = p.GetDouble("step/th.leakage", s);
    sc->useRmb = p.GetBool("step/use.rmb", s);
    // This key is also a result key: SaveSDStepResults writes the calculated time back to it, so
    // the next build starts from that value. The same holds for "stepcomp/t.set" below, unlike the
    // velocities, which have separate ".in" keys.
    sc->tBw = p.GetDouble("stepcomp/t.bw", s, -1, -1, k1);
    // The velocities the user gave (0 and below: derived), not last calculation's results.
    sc->vBw = p.GetDouble("stepcomp/v.bw.in", s, -1, -1, k1);
    sc->tSet = p.GetDouble("stepcomp/t.set", s, -1, -1, k1);
    sc->bvFastIn = p.GetDouble("step/bv.fast.in", s);
    sc->vFast = p.GetDouble("stepcomp/v.fast.in", s, -1, -1, k1);
    // With no factor set, 1.0 is used, the same as the default in SDStepConfig.
    sc->bwfactorSafety = Or(p.Setting("bwfactor.safety"), 1.0);
    // Without a resin the pointer stays null, so code that uses the expansion model has to check
    // it first.
    if (!resin.empty())
        sc->bedExpansion = std::shared_ptr<BedExpansionI>(BedExpansionDesktopFactory::Create(resin));

    // The variant without its own backwash is chosen when three things hold together: the
    // decarbonator is downstream, the bed is layered and this is step 1. Step 2 of the same bed is
    // a plain SDStep, and so is step 1 of an arrangement with separate beds.
    std::shared_ptr<SDStep> step =
        downstream && s == 1 && p.IsLayered()
            ? std::make_shared<SDStepWACLayeredBedDecarbonatorDownstream>(sc, std::make_shared<SDStepResult>())
            : std::make_shared<SDStep>(sc, std::make_shared<SDStepResult>());

    auto gc = std::make_shared<SDStepComponentConfig>();
    gc->regenerant = rm;
    // Without a regenerant the configuration keeps its defaults: amounts and concentrations 0, and
    // a starting ratio of 1.0. The component is still added to the step below.
    if (!rm.empty())
    {
        gc->progressive = p.GetBool("step/progressive", s);
        gc->regTemp = p.GetDouble("step/reg.temp", s);
        // The concentration comes from the project's own lookup and not from "step/konz.d";
        // SaveSDStepComponentResults later writes the value used into that key.
        gc->konzD = p.GetDilutionConcentration(info);
        gc->konzA1 = p.GetDouble("step/konz.a1", s);
        gc->konzA1Portion = p.GetDouble("step/konz.a1.portion", s);
        gc->konzA2 = p.GetDouble("step/konz.a2", s);
        gc->konzBrine = p.GetDouble("step/konz.brine", s);
        gc->rmb = p.GetDouble("step/rmb", s);
        gc->bvWwIn = p.GetDouble("step/bv.ww.in", s);
        // The detail holds percent, the configuration a fraction: 80 becomes 0.8. The result
        // seeded below goes back to percent, so it reads 80 again.
        gc->rbThInit = p.GetDouble("step/rb.th.init", s) / 100.0;
        gc->vIn1 = p.GetDouble("stepcomp/v.in1", s, -1, -1, k1);
        gc->vComp = p.GetDouble("stepcomp/v.comp", s, -1, -1, k1);
        gc->tComp = p.GetDouble("stepcomp/t.comp", s, -1, -1, k1);
        gc->rmbLimit = p.Setting("rmb.limit", rm);
        gc->equivalentMass = EquivalentMass(rm);
    }
    auto gr = std::make_shared<SDStepComponentResult>();
    // The result starts from the entered regenerant amount. It is written back to "step/rmb", the
    // key it was read from, so a calculation that leaves it alone must not find 0 here and wipe
    // the input.
    gr->rmb = gc->rmb;
    // Results carry the ratio in percent; without a regenerant the default fraction of 1.0 gives
    // 100.
    gr->regenerationRatio = gc->rbThInit * 100.0;
    step->GetStepComponents().push_back(std::make_shared<SDStepComponent>(gc, gr));

    auto fc = std::make_shared<IEXFilterConfig>();
    const DetailData vmax = VelocitySetting(p, process);
    // One velocity row supplies the design velocity as its value and the limits as its range. When
    // neither the process row nor the general row exists, the separate settings "v.init", "v.max"
    // and "v.min" stand in for the three numbers.
    fc->initialVelocity = vmax.IsOk() ? vmax.GetDoubleValue() : p.Setting("v.init");
    fc->liningThickness = p.GetDouble("filter/ds.gum", s, f);
    // The diameter the user gave, kept apart from the filter's: the design sizes or widens a
    // filter for its flow, velocity or bed depth and writes the result into "filter/d", and a
    // vessel sized for an input no longer there (a mistyped flow or safety factor corrected)
    // must not stay. Without a given one the design sizes the filter on every run.
    const DetailData* given = p.FindDetail("filter/d.init", s, f);
    // Missing, zero and negative all come out as 0, which tells the design to size the filter. If
    // "filter/d.init" holds 2000 and the last run widened "filter/d" to 2400, this run starts from
    // 2000 again.
    fc->diameter = given && given->GetDoubleValue() > 0.0 ? given->GetDoubleValue() : 0.0;
    // The wall of a given diameter is the one the filter has; a sized one takes it from the table.
    fc->wallThickness = p.GetDouble("filter/ds", s, f);
    fc->diameterRoundingLimit = p.Setting("d.round.limit");
    fc->diameterRoundingStep = p.Setting("d.round." + round);
    // A system without a second rounding step uses the first one above the limit too, so the step
    // is not 0 there.
    fc->diameterRoundingStep2 = Or(p.Setting("d.round2." + round), fc->diameterRoundingStep);
    // The maximum comes first in these braces, then the minimum, as in diameterRange below.
    // Swapping them would turn the limits copied to the filter upside down.
    fc->velocityRange = vmax.IsOk() ? decltype(fc->velocityRange){vmax.GetMaxValue(), vmax.GetMinValue()}
                                    : decltype(fc->velocityRange){p.Setting("v.max"), p.Setting("v.min")};
    // The wall thickness over the diameter, interpolated between the catalogue's points.
    fc->wallThicknessTable = InterpolatedCurve(KeptMasterCatalogue::GetTabular("SD", "d.wall", "-"));
    // A sized diameter stays within the diameters the catalogue allows.
    if (const DetailData limit = p.GetSetting("d.limit"); limit.IsOk())
        fc->diameterRange = {limit.GetMaxValue(), limit.GetMinValue()};
    auto filter = std::make_shared<SDFilter>(fc, std::make_shared<IEXFilterResult>());
    // The limits are repeated on the filter object itself, since SDFilter keeps them as its own
    // members beside the configuration. They have to be copied after velocityRange is set.
    filter->maximumVelocity = fc->velocityRange.maximum;
    filter->minimumVelocity = fc->velocityRange.minimum;

    auto cc = std::make_shared<SDCompartmentConfig>();
    cc->hFbRatioIn = p.GetDouble("compartment/h.fb.ratio.in", s, f, c);
    cc->hFbIn = p.GetDouble("compartment/h.fb.in", s, f, c);
    cc->shInert = p.GetDouble("compartment/sh.inert", s, f, c);
    // The two limits are the same for all processes, while the three initial heights are looked up
    // by the step's process.
    cc->dInertLimit1 = p.Setting("d.inert.limit.1");
    cc->dInertLimit2 = p.Setting("d.inert.limit.2");
    cc->shInertInit1 = p.Setting("sh.inert.init.1", "-", "-", process);
    cc->shInertInit2 = p.Setting("sh.inert.init.2", "-", "-", process);
    cc->shInertInit3 = p.Setting("sh.inert.init.3", "-", "-", process);
    // The limit follows the role of the step, not the name of its resin: dealkalization takes the
    // "wac" setting and softening the "sac" one. A step of neither kind gets 0.
    cc->svbMax = info.stepType == SDProject::STEP_DEALKALIZATION ? p.Setting("svb.max.wac")
                 : info.stepType == SDProject::STEP_SOFTENING    ? p.Setting("svb.max.sac")
                                                                 : 0.0;
    cc->hCylRoundingStep = p.Setting("h.cyl.round." + round);
    auto compartment = std::make_shared<SDCompartment>(cc, std::make_shared<SDCompartmentResult>());

    auto kc = std::make_shared<SDComponentConfig>();
    kc->resinType = Narrow(info.config);
    kc->resinName = resin;
    // The catalogue keys a capacity model by the arrangement and the step's process together.
    kc->regenerant = rm;
    // For a step whose process detail is "GS" the key is the arrangement type followed by ".GS".
    // It is kept in the configuration as well as used for the lookup, so a message can name the
    // model that gave no capacity.
    kc->capacityKey = Narrow(p.GetText("arrangement/type")) + "." + Narrow(p.GetText("step/process", s));
    // Without a resin the component holds its type alone: no capacity, settings or safety factor
    // of a resin that is not there (the calculation names what is missing).
    if (resin.empty())
    {
        // The tree is joined from the inside out before the early return, exactly as at the end of
        // the function. Leaving out one of these lines would make the accessors of a step without
        // resin fail.
        compartment->GetComponents().push_back(std::make_shared<SDComponent>(kc, std::make_shared<SDComponentResult>()));
        filter->GetCompartments().push_back(compartment);
        step->GetFilters().push_back(filter);
        return step;
    }
    try
    {
        // A std::logic_error raised here or while the parameters are set leaves an empty capacity
        // and the build goes on; exceptions of other kinds reach the caller. A parameter that the
        // model names but the feed has no detail for keeps the model's own value.
        kc->capacity = ::MakeOperatingCapacity("SD", rm, resin, kc->capacityKey);
        // The model reads the feed it works on; parameters it does not name do not concern it.
        for (const char* name : {"liquid/alkalinity", "liquid/temp", "liquid/gh", "liquid/na"})
            if (kc->capacity.GetParameters().count(name) != 0)
                if (const DetailData* d = p.FindLiquidDetail(name, 0))
                    kc->capacity.SetParameter(name, d->GetDoubleValue());
    }
    catch (const std::logic_error&)
    {
        // Without a catalogue there is no model; the calculation names what is missing.
        kc->capacity = iex::OperatingCapacity();
    }
    // An empty or zero safety factor counts as 1.0. The "sr" setting in the next line has no such
    // fallback, so 0 stays 0 there.
    kc->sf = Or(p.GetDouble("compcomp/sf", s, f, c, k), 1.0);
    kc->sr = p.Setting("sr", "-", resin);
    kc->dpCoef = Or(p.Setting("dp.coef", "-", resin), 1.0);
    kc->volumeRoundingStep = p.Setting("vol.round." + round);
    kc->nkInit = p.GetDouble("compcomp/nk.init", s, f, c, k);
    // The cap applies to the softening step with the decarbonator downstream. Elsewhere, and when
    // the setting is 0, nkMax stays at the largest double, which amounts to no cap.
    if (downstream && info.stepType == SDProject::STEP_SOFTENING)
        kc->nkMax = Or(p.Setting("nk.max.sac.decarbonatordownstream"), kc->nkMax);
    {
        // A resin without this setting counts as not larger in the regenerated form, the same as
        // the default in SDComponentConfig.
        DetailData larger = p.GetSetting("larger.regenerated", "-", resin, "-");
        kc->largerRegenerated = larger.IsOk() && larger.GetBoolValue();
    }
    compartment->GetComponents().push_back(std::make_shared<SDComponent>(kc, std::make_shared<SDComponentResult>()));
    filter->GetCompartments().push_back(compartment);
    step->GetFilters().push_back(filter);
    return step;
}

// Collects prices in two passes. The first finds the distinct resin and regenerant lines and
// already prices the resins; the second prices the regenerants, whose line numbers are known only
// once all names are sorted. Both price lists end up with one entry per step, in step order, even
// when steps share a line.
SDCostInput CreateSDCostInput(SDProject& p)
{
    SDCostInput in;
    // The cost page prices one line per distinct resin (per litre) and one line per distinct
    // regenerant and delivered concentration (per t of the delivered product); each step takes
    // the price of its line. Lines the page has not named yet follow the order the page gives
    // them: resins in step order, regenerants sorted by their line name.
    std::vector<wxString> resins;
    std::map<wxString, int> regenerants;
    std::vector<std::pair<wxString, double>> steps;
    for (const SDProject::SDStepInfo& info : p.GetStepInfos())
    {
        const wxString resin = p.GetText("compcomp/resin.name", info.stepNo, info.filterNo, info.compartmentNo,
                                         info.componentNo);
        // A vector with a linear search keeps the resins in step order, which the line numbers
        // depend on; a sorted container would renumber them.
        if (std::find(resins.begin(), resins.end(), resin) == resins.end())
            resins.push_back(resin);
        wxString regenerant = p.GetText("step/rm", info.stepNo);
        if (regenerant.empty())
            regenerant = info.regenerant;
        const double konz = p.GetDilutionConcentration(info);
        // The line name carries the concentration with two decimals, as in "NaCl (10.00%)". Two
        // steps whose concentrations agree after rounding therefore share one line.
        const wxString chemical = regenerant + " (" + wxString::Format("%.2f", konz) + "%)";
        // The 0 is a placeholder: a later step can still add a name that sorts earlier, so
        // numbering waits until the loop is done. A repeated name leaves a single entry.
        regenerants[chemical] = 0;
        steps.emplace_back(regenerant, konz);
        int line = static_cast<int>(std::find(resins.begin(), resins.end(), resin) - resins.begin()) + 1;
        for (int m = 1; m <= 5; ++m)
            if (p.GetText(wxString::Format("cost/cc.name.resin%d", m)) == resin)
            {
                line = m;
                break;
            }
        // The page has five resin lines, so a computed number above 5 has no price key and counts
        // as 0. Pushing a value in that case too keeps the list aligned with the steps.
        in.capital.resinPrices.push_back(line <= 5 ? p.GetDouble(wxString::Format("cost/cc.cost.resin%d", line)) : 0.0);
    }
    int order = 1;
    // The map iterates in sorted order, so "HCl (30.00%)" becomes 1 and "NaCl (10.00%)" becomes 2,
    // whichever step uses them.
    for (auto& entry : regenerants)
        entry.second = order++;
    for (const auto& [regenerant, konz] : steps)
    {
        const int n = regenerants[regenerant + " (" + wxString::Format("%.2f", konz) + "%)"];
        in.regenerantPrices.push_back(p.RegenerantPricePerKg(regenerant, konz, n <= 3 ? n : 0).value_or(0.0));
    }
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
    // Interest rate and escalation are handed on as entered; no conversion between percent and
    // fraction happens here.
    in.interestRate = p.GetDouble("cost/cost.interest.rate");
    in.escalation = p.GetDouble("cost/cost.oper.escalation");
    in.plantLife = p.GetDouble("cost/cost.plant.life");
    in.serviceWaterPrice = p.GetDouble("cost/op.cost.servwater");
    in.wasteWaterPrice = p.GetDouble("cost/op.cost.wastewater");
    return in;
}

// Writes one result and quietly skips a key the project's tree does not have, so the save tables
// can list keys that an arrangement lacks. NaN and infinity are stored as 0, which keeps them out
// of the details that the next build reads.
void Put(SDProject& p, const char* key, double value, int s = -1, int f = -1, int c = -1, int k = -1)
{
    if (DetailData* d = p.FindDetail(key, s, f, c, k))
        d->SetValue(std::isfinite(value) ? value : 0.0);
}

} // namespace

// Fills the configuration first, then creates the design, then adds steps and feed. The
// arrangement and step infos are taken as the project holds them, so they have to be up to date
// before the call. Building also changes the project: the changed marks of throughput, flow and
// run time are cleared. The caller owns the design.
std::unique_ptr<SDDesign> CreateSDDesign(SDProject& p)
{
    const SDProject::ArrangementInfo a = p.GetArrangementInfo();
    auto c = std::make_unique<SDConfig>();
    c->arrangement = Narrow(a.arrangementType);
    c->mode = a.dsType;
    c->configD = Narrow(p.GetStepConfig(SDProject::STEP_DEALKALIZATION));
    c->configS = Narrow(p.GetStepConfig(SDProject::STEP_SOFTENING));
    c->processD = Narrow(p.GetStepProcess(SDProject::STEP_DEALKALIZATION));
    c->processS = Narrow(p.GetStepProcess(SDProject::STEP_SOFTENING));
    c->hasSoftening = a.hasSoftening;
    c->hasDealkalization = a.hasDealkalization;
    c->isDsLayeredBed = a.isDsLayeredBed;
    c->hasDecarbonator = a.hasDecarbonator;
    c->hasDecarbonatorDownStream = a.hasDecarbonatorDownStream;
    c->co2After = a.co2After;
    const std::string softProcess = c->processS;
    // The marker reduces the process to "GS" or "-". The range lookup for the regenerant amount
    // below makes the same distinction.
    c->regenerationMarker = softProcess == "GS" ? "GS" : "-";
    c->configThird = "-";
    // The general value is the one stored under "DG", whatever the mode. In mode 1 it is therefore
    // the same setting as rhInitMode; in modes 0 and 2 the two can differ.
    c->rhInit = p.Setting("rh.init", "-", "-", "DG");
    c->residualHardness = p.Setting("residual.hardness");
    c->shMinLimit = p.Setting("sh.min.limit");
    c->shMaxLimit = p.Setting("sh.max.limit");
    c->fhInert = p.Setting("fh.inert");
    static const char* const modes[] = {"DS", "DG", "SG"};
    // The range test keeps the index inside the table of three names; their order has to match the
    // mode numbers 0, 1 and 2 of SDConfig.
    c->rhInitMode = p.Setting("rh.init", "-", "-", a.dsType >= 0 && a.dsType <= 2 ? modes[a.dsType] : "");
    c->rhFactor = p.Setting("rh.factor");
    // The detail asks for the opposite: it is true when the flow is to be calculated, hence the
    // negation.
    c->grossFlowGiven = !p.GetBool("arrangement/calculate.qbrutto");
    c->grossThroughput = ReadLinked(p, "project/wbrutto");
    c->grossFlow = ReadLinked(p, "project/qbrutto");
    c->runTime = ReadLinked(p, "project/lz");
    // Nothing marked as entered (a loaded project): flow and run time hold.
    if (c->grossThroughput.notGiven && c->grossFlow.notGiven && c->runTime.notGiven)
        c->grossFlow.notGiven = c->runTime.notGiven = 0;
    // The range is looked up for NaCl regardless of the regenerant the softening step has. Without
    // such a row, both limits stay 0.
    DetailData range = p.GetSetting(p.GetRmbDetailName(SDProject::STEP_SOFTENING), "NaCl", "-",
                                    softProcess == "GS" ? "GS" : "-");
    if (range.IsOk())
    {
        c->rmbMax = range.GetMaxValue();
        c->rmbMin = range.GetMinValue();
    }
    // This pointer is set in every case, but the function behind it can be empty when the
    // catalogue has no entry.
    c->thLeakage =
        std::make_shared<MultiVariateFunction<MathExpression>>(LoadMultiVariateFunction("SD", "th.leakage"));
    const auto counter = KeptMasterCatalogue::GetMathExpressionDefinition("SD", "-", "th.leakage.counter");
    // Unlike thLeakage above, this pointer stays null when there is no formula, so it has to be
    // tested before use.
    if (!counter.formula.empty())
        c->thLeakageCounter = std::make_shared<MathExpression>(counter);
    auto costs = std::make_unique<SDCostCalculator>(CreateSDCostInput(p));
    // The configuration moves into the design here and c is null afterwards, so all settings must
    // be written before this line.
    auto design = std::make_unique<SDDesign>(std::move(c), MakeSDMessageManager(), std::move(costs));
    // Both flags are needed: a decarbonator that is not downstream leaves the usual step class and
    // no cap on nk.
    const bool downstream = a.hasDecarbonator && a.hasDecarbonatorDownStream;
    // Steps are added in the order of the step infos. The save functions later fetch them by
    // stepNo, so an info's stepNo has to equal its position counted from 1.
    for (const SDProject::SDStepInfo& info : p.GetStepInfos())
        design->AddStep(CreateSDStep(p, info, downstream));
    design->SetFeedConfig(DetailUtility::LoadFeedConfig(&p));
    return design;
}

void SaveSDCostResults(SDProject& p, const VECostResult& cost)
{
    const std::pair<const char*, double> costs[] = {
        {"cost/cost.oper.annual", cost.annualOperatingCost},  {"cost/cost.npv", cost.netPresentValue},
        {"cost/cc.watercost", cost.capitalPerUnit},           {"cost/op.watercost", cost.operatingPerUnit},
        {"cost/system.watercost", cost.totalPerUnit},         {"cost/cost.op.total", cost.operatingTotal},
        {"cost/cost.system.total", cost.capitalTotal},        {"cost/cc.cost.resin.total", cost.capital.resinCapitalTotal},
        {"cost/op.cost.regen.total", cost.regenerantCostTotal}, {"cost/op.cost.water.total", cost.waterCostTotal}};
    // Nothing is converted on the way; a cost key the project does not have is passed over by Put.
    for (const auto& [key, value] : costs)
        Put(p, key, value);
}

void SaveSDStepComponentResults(SDProject& p, SDDesign& design, const SDProject::SDStepInfo& info)
{
    const int s = info.stepNo, k = info.componentNo;
    // GetSDStep counts from 1, so stepNo 1 is the first step added. The unset value -1 ends in a
    // std::out_of_range from at().
    SDStep& step = design.GetSDStep(static_cast<std::size_t>(s));
    const SDStepComponentResult& g = step.FirstStepComponent().GetResult();
    const std::pair<const char*, double> regeneration[] = {
        {"stepcomp/q.in1", g.qIn1},   {"stepcomp/q.diln1", g.qDiln1}, {"stepcomp/t.in1", g.tIn1},
        {"stepcomp/vol.in1", g.volIn1}, {"stepcomp/bv.in1", g.bvIn1}, {"stepcomp/v.in2", g.vIn2},
        {"stepcomp/q.in2", g.qIn2},   {"stepcomp/q.diln2", g.qDiln2}, {"stepcomp/t.in2", g.tIn2},
        {"stepcomp/vol.in2", g.volIn2}, {"stepcomp/bv.in2", g.bvIn2}, {"stepcomp/v.ww", g.vWw},
        {"stepcomp/q.ww", g.qWw},     {"stepcomp/t.ww", g.tWw},       {"stepcomp/vol.ww", g.volWw},
        {"stepcomp/bv.ww", g.bvWw},   {"stepcomp/vol.brine1", g.volBrine1}, {"stepcomp/vol.brine2", g.volBrine2},
        {"stepcomp/v.comp", g.vComp}, {"stepcomp/q.comp", g.qComp},   {"stepcomp/t.comp", g.tComp},
        {"stepcomp/vol.comp", g.volComp}, {"stepcomp/bv.comp", g.bvComp}};
    // These are addressed by step and component, without filter and compartment, just as
    // CreateSDStep reads the same group.
    for (const auto& [key, value] : regeneration)
        Put(p, key, value, s, -1, -1, k);
    // "step/rmb" receives the calculated amount and is what the next build starts from. The ratio
    // goes to "step/rb.th" in percent, while the entered "step/rb.th.init" is left alone. The
    // concentration comes from the configuration because it is an input the calculation has no
    // result for.
    const std::pair<const char*, double> regenerationStep[] = {
        {"step/m.neutral", g.mNeutral}, {"step/rb.neutral", g.rbNeutral}, {"step/rb.delta", g.rbDelta},
        {"step/rb.spec", g.rbSpec},     {"step/vol.a1", g.volA1},         {"step/vol.a2", g.volA2},
        {"step/vol.d1", g.volD1},       {"step/vol.d2", g.volD2},         {"step/rb1", g.rb1},
        {"step/rb2", g.rb2},            {"step/rmb", g.rmb},              {"step/konz.d", step.FirstStepComponent().GetConfig().konzD},
        {"step/rb.ges", g.totalMass},   {"step/rb.th", g.regenerationRatio},
        {"step/dil.water1", g.dilution1}, {"step/dil.water2", g.dilution2}};
    for (const auto& [key, value] : regenerationStep)
        Put(p, key, value, s);
}

void SaveSDFilterResults(SDProject& p, SDDesign& design, const SDProject::SDStepInfo& info)
{
    const int s = info.stepNo, f = info.filterNo;
    // The design side takes the step's first filter, since CreateSDStep adds just one; the details
    // side uses the filter number of the step info.
    const IEXFilterResult& fr = *design.GetSDStep(static_cast<std::size_t>(s)).GetFilter(1).GetResult();
    // The diameter goes to "filter/d" and not to "filter/d.init", so a sized vessel does not
    // become the given one of the next run. Wall and lining thickness, in contrast, share their
    // keys with the input.
    const std::pair<const char*, double> filterValues[] = {
        {"filter/d", fr.diameter}, {"filter/ds", fr.wallThickness}, {"filter/ds.gum", fr.liningThickness},
        {"filter/fa", fr.area},    {"filter/v", fr.velocity},       {"filter/vmax", fr.maximumVelocity},
        {"filter/h.cyl", fr.cylinderHeight}, {"filter/dpmax", fr.maximumPressureLoss}};
    for (const auto& [key, value] : filterValues)
        Put(p, key, value, s, f);
}

void SaveSDCompartmentResults(SDProject& p, SDDesign& design, const SDProject::SDStepInfo& info)
{
    const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo;
    const SDCompartmentResult& cr = design.GetSDStep(static_cast<std::size_t>(s)).FirstCompartment().GetResult();
    // "compartment/sh.inert" is also read by CreateSDStep, so the height written here is the input
    // of the next build.
    const std::pair<const char*, double> compartmentValues[] = {
        {"compartment/sh.min.total", cr.shMinTotal}, {"compartment/sh.max.total", cr.shMaxTotal},
        {"compartment/sh.max", cr.shMax},            {"compartment/h.cyl", cr.hCyl},
        {"compartment/h.fb", cr.hFb},                {"compartment/h.fb.ratio", cr.hFbRatio},
        {"compartment/sh.inert", cr.shInert},        {"compartment/vol.inert", cr.volInert},
        {"compartment/dpmax", cr.dpmax}};
    for (const auto& [key, value] : compartmentValues)
        Put(p, key, value, s, f, c);
}

void SaveSDComponentResults(SDProject& p, SDDesign& design, const SDProject::SDStepInfo& info)
{
    const int s = info.stepNo, f = info.filterNo, c = info.compartmentNo, k = info.componentNo;
    SDStep& step = design.GetSDStep(static_cast<std::size_t>(s));
    const SDComponentResult& kr = step.FirstComponent().GetResult();
    // The specific flow is the compartment's: the bed as a whole carries the flow.
    const SDCompartmentResult& cr = step.FirstCompartment().GetResult();
    // "vol.total" and "vol.delivered" get the same number, as a step has a single resin component
    // here. "sr" is a resin setting taken from the configuration, stored so the details show the
    // value used.
    const std::pair<const char*, double> componentValues[] = {
        {"compcomp/ia", kr.ia}, {"compcomp/il", kr.il}, {"compcomp/ik", kr.ik}, {"compcomp/vol", kr.vol},
        {"compcomp/vol.delivered", kr.volDelivered}, {"compcomp/vol.deliver", kr.volDeliver},
        {"compcomp/vol.regen", kr.volRegen}, {"compcomp/vol.exhaust", kr.volExhaust},
        {"compcomp/sh.deliver", kr.shDeliver}, {"compcomp/sh.exhaust", kr.shExhaust},
        {"compcomp/sh.regen", kr.shRegen}, {"compcomp/vol.total", kr.volDelivered},
        {"compcomp/vol.min", kr.volMin}, {"compcomp/vol.max", kr.volMax}, {"compcomp/nk", kr.nk},
        {"compcomp/sh.min", kr.shMin}, {"compcomp/sh.max", kr.shMax}, {"compcomp/dp", kr.pressureDrop},
        {"compcomp/sr", step.FirstComponent().GetConfig().sr}, {"compcomp/svb", cr.svb}};
    for (const auto& [key, value] : componentValues)
        Put(p, key, value, s, f, c, k);
}

void SaveSDStepResults(SDProject& p, SDDesign& design, const SDProject::SDStepInfo& info)
{
    const SDDesignResult& d = design.GetResult();
    const int s = info.stepNo, k = info.componentNo;
    const SDStepResult& r = design.GetSDStep(static_cast<std::size_t>(s)).GetResult();
    // Some of these keys are inputs as well: "step/th.leakage", "step/q.cyc" and "step/t.cyc" are
    // read again by the next build.
    const std::pair<const char*, double> stepValues[] = {
        {"step/vol.serv", r.volServ}, {"step/vol.waste", r.volWaste}, {"step/bv.waste", r.bvWaste},
        {"step/bv.serv", r.bvServ}, {"step/t.serv", r.tServ}, {"step/m.th", r.mTh},
        {"step/m.na_k_nh4", r.mNaKNh4}, {"step/m.other.c", r.mOtherC}, {"step/m.cl", r.mCl},
        {"step/m.so4", r.mSo4}, {"step/m.hco3", r.mHco3}, {"step/m.sio2", r.mSio2},
        {"step/m.other.a", r.mOtherA}, {"step/c.th", r.cTh}, {"step/c.na_k_nh4", r.cNaKNh4},
        {"step/c.other.c", r.cOtherC}, {"step/c.cl", r.cCl}, {"step/c.so4", r.cSo4},
        {"step/c.hco3", r.cHco3}, {"step/c.sio2", r.cSio2}, {"step/c.other.a", r.cOtherA},
        {"step/vol.brine1", r.volBrine1}, {"step/vol.brine2", r.volBrine2}, {"step/th.leakage", r.thLeakage},
        {"step/v.cyc", r.vCyc}, {"step/q.cyc", r.qCyc}, {"step/t.cyc", r.tCyc}, {"step/vol.cyc", r.volCyc},
        {"step/bv.cyc", r.bvCyc}};
    for (const auto& [key, value] : stepValues)
        Put(p, key, value, s);
    // What the step alone delivers of the gross volume, the treated water its regeneration takes
    // back taken off.
    const double stepNet = d.grossThroughput.value - r.volServ;
    // With 1000 m3 gross and 40 m3 of treated water for the regeneration, the step delivers 960
    // m3. Raw water the regeneration takes is not deducted, as it is not part of volServ.
    Put(p, "step/wnetto", stepNet, s);
    // The net volume spread over the run time: 960 m3 in 24 h give 40 m3/h. A run time of 0 stores
    // 0 and avoids the division.
    Put(p, "step/qnetto", d.runTime.value > 0.0 ? stepNet / d.runTime.value : 0.0, s);
    // Velocities go to "stepcomp/v.bw" and "stepcomp/v.fast", apart from the ".in" keys the user
    // fills. A velocity left to be derived therefore stays derived on the next run.
    const std::pair<const char*, double> stepPhases[] = {
        {"stepcomp/v.bw", r.vBw},     {"stepcomp/q.bw", r.qBw},       {"stepcomp/t.bw", r.tBw},
        {"stepcomp/vol.bw", r.volBw}, {"stepcomp/bv.bw", r.bvBw},     {"stepcomp/t.set", r.tSet},
        {"stepcomp/v.fast", r.vFast}, {"stepcomp/q.fast", r.qFast},   {"stepcomp/t.fast", r.tFast},
        {"stepcomp/vol.fast", r.volFast}, {"stepcomp/bv.fast", r.bvFast}};
    for (const auto& [key, value] : stepPhases)
        Put(p, key, value, s, -1, -1, k);
    SaveSDStepComponentResults(p, design, info);
    SaveSDFilterResults(p, design, info);
    SaveSDCompartmentResults(p, design, info);
    SaveSDComponentResults(p, design, info);
}

void SaveSDDesign(SDProject& p, SDDesign& design)
{
    const SDDesignResult& d = design.GetResult();
    Put(p, "project/wnetto", d.netThroughput);
    Put(p, "project/qnetto", d.netFlow);
    Put(p, "project/vol.inert.total.uc", d.inertVolumeTotalUC);
    Put(p, "project/vol.inert.total", d.inertVolumeTotal);
    Put(p, "project/residual.hardness", d.residualHardness);
    // All three members of the product triple are written, including the one the design derived,
    // so the details agree with each other afterwards.
    Put(p, "project/qbrutto", d.grossFlow.value);
    Put(p, "project/lz", d.runTime.value);
    Put(p, "project/wbrutto", d.grossThroughput.value);
    Put(p, "project/vol.serv.all", d.ownWaterVolume);
    Put(p, "project/vol.waste.all", d.wasteWaterVolume);
    // The marks are cleared after the values are written, so that calculated numbers are not taken
    // for user entries by ReadLinked on the next build.
    for (const char* key : {"project/qbrutto", "project/lz", "project/wbrutto"})
        if (DetailData* x = p.FindDetail(key))
            x->SetChanged(false);

    // The prepared feed: blend, flow fractions and summaries of the entered waters.
    if (d.grossThroughput.value > 0.0)
        DetailUtility::SaveFeed(&p, design.GetFeedResult());

    // Costs are written even when no step was calculated, so the cost page does not keep the
    // figures of an earlier design.
    SaveSDCostResults(p, d.cost);

    // A design that had no water to treat calculated no step: the inputs that share their keys
    // with results (lining, inert bed, phase times) keep what the user or the defaults gave.
    const bool calculated = d.grossFlow.value > 0.0 && d.grossThroughput.value > 0.0;
    const auto infos = p.GetStepInfos();
    // The loop stops at the shorter of the two lists, so an info without a matching step is left
    // out and GetSDStep is not asked for a step that does not exist.
    for (std::size_t i = 0; calculated && i < infos.size() && i < design.GetSDStepCount(); ++i)
        SaveSDStepResults(p, design, infos[i]);
    // In a layered bed both steps show the depth of step 2. This has to follow the loop, which
    // writes step 1's own value: with 1.0 for step 1 and 1.8 for step 2, both end at 1.8.
    if (p.IsLayered())
        if (const DetailData* second = p.FindDetail("compartment/sh.max", 2, 1, 1))
            Put(p, "compartment/sh.max", second->GetDoubleValue(), 1, 1, 1);

    // The project's message words (its design's), one detail per word the message table has (a
    // second word only where it has one).
    const std::vector<long> words = p.GetMsgsFlags();
    // Word 0 goes to detail 1 and word 1 to detail 2. The size checks protect the index when the
    // project returns fewer words than there are details.
    if (DetailData* w = p.FindDetail("project/msg.flags.1"); w && !words.empty())
        w->SetValue(words[0]);
    if (DetailData* w = p.FindDetail("project/msg.flags.2"); w && words.size() >= 2)
        w->SetValue(words[1]);
}
