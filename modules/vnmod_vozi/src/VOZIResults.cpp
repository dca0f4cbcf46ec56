#include <vnmod_vozi/VOZIProject.h>
#include "VOZIOrderedKeys.h"
#include "VOZISettings.h"

#include <vnproject/Settings.h>
#include <vnproject/groups/PostTreatmentDosing.h>
#include <vnproject/groups/PreTreatmentCost.h>
#include <vnproject/groups/ROProjectData.h>
#include <vnproject/groups/DetailUtility.h>
#include <vnproject/groups/HandedOnWater.h>

#include <wx/datetime.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// --- Results writer ----------------------------------------------------------------------------

namespace {

// The figures of a cycle table and of each element's row in it, in the order the writer forms
// them: each table is written in one walk of its list (some 1 400 values per calculation).
const vozikeys::OrderedKeys& CycleKeys()
{
    static const vozikeys::OrderedKeys keys({"cycle/element.count", "cycle/recovery.rate", "cycle/pressure.feed",
                                             "cycle/pressure.conc", "cycle/pressure.perm", "cycle/flux.perm",
                                             "cycle/flow.feed", "cycle/flow.conc"});
    return keys;
}

const vozikeys::OrderedKeys& ElementCycleKeys()
{
    static const vozikeys::OrderedKeys keys(
        {"elemcycle/recovery.rate", "elemcycle/beta", "elemcycle/pressure.feed", "elemcycle/pressure.drop",
         "elemcycle/flux.perm", "elemcycle/flow.feed", "elemcycle/flow.conc", "elemcycle/flow.perm",
         "elemcycle/tds.feed", "elemcycle/tds.conc", "elemcycle/tds.perm"});
    return keys;
}

constexpr size_t kElementCycleBeta = 1;
constexpr size_t kElementCycleFlux = 4;

// Every detail of the keys in a cycle's list (null: the tree lacks the cycle or the element); a
// detail it lacks is named as the project's lookup names a missing one.
void FindCycleDetails(const vozikeys::OrderedKeys& keys, const DetailList* list, std::vector<DetailData*>& found,
                      int cycle, int element)
{
    if (list)
        keys.Find(*list, found);
    else
        found.assign(keys.Size(), nullptr);
    for (size_t i = 0; i < found.size(); ++i)
        if (!found[i])
            throw std::runtime_error("Closed-circuit reverse osmosis: detail " + keys.Key(i) + " is missing pass 1 stage " +
                                     std::to_string(cycle) +
                                     (element >= 0 ? " element " + std::to_string(element) : std::string()));
}

} // namespace

void VOZIProject::WriteStageResults(const ROStageResult& r, int pass, int slot)
{
    if (r.feedFlowHigh) {
        SetMessage(true, MSG_DESIGN_FEED_FLOW_PER_VESSEL);
        Detail("stage/flow.feed", pass, slot).SetRangeFlag(1);
    }
    if (r.concentrateFlowLow) {
        SetMessage(true, MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL);
        Detail("stage/flow.conc", pass, slot).SetRangeFlag(-1);
    }
    if (r.pressureHigh) {
        SetMessage(true, MSG_DESIGN_FEED_PRESSURE);
        Detail("stage/pressure.feed", pass, slot).SetRangeFlag(1);
    }
    SetNumber("stage/flow.feed", r.feedFlowPerVessel, pass, slot);
    SetNumber("stage/flow.conc", r.concentrateFlowPerVessel, pass, slot);
    SetNumber("stage/pressure.feed", r.feedPressure, pass, slot);
    SetNumber("stage/pressure.conc", r.concentratePressure, pass, slot);
    SetNumber("stage/flux.perm", r.averageFlux, pass, slot);
    if (!m_design)
        return;
    const VOZIStageState& state = m_design->GetResults().GetStage(slot);
    Liquid streams[3] = {state.feed, state.concentrate, state.permeate};
    for (int k = 0; k < 3; ++k)
        SaveStream(streams[k], pass, slot, -1, 2 + k);
}

void VOZIProject::SaveDesignResults(const VOZIDesignResult& result)
{
    Detail("project/element.list").SetValue(wxString::FromUTF8(result.elementList));
    if (result.failed) {
        SetMessage(true, MSG_DESIGN_CALCULATION_FAILED);
        const VOZIPassResult& p = result.pass;
        if (p.failedInfeasible)
            SetMessage(true, MSG_DESIGN_FAILED_OSMOTIC_PRESSURE);
        if (p.failedNotConverged)
            SetMessage(true, MSG_DESIGN_FAILED_RECOVERY);
        if (p.failedReserved)
            SetMessage(true, MSG_DESIGN_FAILED_ITERATIONS);
        if (result.cycles.empty()) {
            WriteMessageFlags();
            return; // refused input: nothing was calculated
        }
    }
    SetNumber("arrangement/recovery.rate", result.recovery);
    SetNumber("pass/flow.total", result.productFlow, 1);

    const VOZIPassResult& p = result.pass;
    SetNumber("pass/element.count.total", p.elementCount, 1);
    SetNumber("pass/pressure.feed", p.feedPressure, 1);
    SetNumber("pass/pressure.conc", p.concentratePressure, 1);
    SetNumber("pass/pressure.perm", 0.0, 1);
    // Over the closed-circuit average feed pressure, as the pump operating points have it: a page
    // that only runs the design must not leave another discharge pressure than the pump pages.
    SetNumber("pass/hpp.pressure.discharge", AdditionalPumpPressure(1) + p.ccAvgFeedPressure, 1);
    // The average flux above the lead element's maximum.
    const bool fluxHigh = p.fluxAvg > p.fluxLeadMax;
    if (fluxHigh)
        SetMessage(true, MSG_DESIGN_MAX_FLUX);
    SetNumber("pass/flux.perm.avg", p.fluxAvg, 1);
    Detail("pass/flux.perm.avg", 1).SetRangeFlag(fluxHigh ? 1 : 0);
    SetNumber("pass/membrane.age.avg", p.membraneAgeAvg, 1);
    SetNumber("pass/dosing", p.dosing, 1);
    SetNumber("pass/cc.max.pressure.feed", p.ccMaxFeedPressure, 1);
    SetNumber("pass/cc.avg.pressure.feed", p.ccAvgFeedPressure, 1);
    SetNumber("pass/cc.avg.pressure.conc", p.ccAvgConcentratePressure, 1);
    SetNumber("pass/cc.avg.pressure.perm", p.ccAvgPermeatePressure, 1);
    SetNumber("pass/cc.avg.flux.perm", p.ccAvgFlux, 1);
    SetNumber("pass/cc.avg.flow.feed", p.ccAvgFeedFlowPerVessel, 1);
    SetNumber("pass/cc.avg.flow.conc", p.ccAvgConcentrateFlowPerVessel, 1);

    // Stage slots 0 to 3: the flush, the start-up plug flow, the first and the last sequence,
    // each with its limits and its streams.
    for (size_t s = 0; s < result.stages.size() && s < 4; ++s)
        WriteStageResults(result.stages[s], 1, static_cast<int>(s));
    // The sequence's flows per vessel hold for the plant as calculated.
    CheckFlowsPerVessel(1);

    // Pass streams: raw feed, adjusted feed, stage feed, recirculated concentrate, permeate, product.
    if (m_design) {
        const VOZIPass& pass = m_design->GetResults();
        Liquid streams[6] = {pass.GetRawFeed(),     pass.GetAdjustedFeed(), pass.GetStageFeed(),
                             pass.GetRecirculated(), pass.GetPermeate(),     pass.GetProduct()};
        for (int k = 0; k < 6; ++k)
            SaveStream(streams[k], 1, -1, -1, k);
        bool saturated = false;
        for (int k : {3})
            saturated = saturated || streams[k].flag;
        // Elements of the working stage (the flush) with their streams.
        const long perVessel = GetLong("stage/element.count", 1, 0);
        for (int e = 1; e <= perVessel && e <= 10; ++e) {
            const Liquid* l = m_design->GetElementLiquids(0, e);
            if (!l)
                break;
            for (int k = 0; k < 3; ++k) {
                Liquid copy = l[k];
                SaveStream(copy, 1, 0, e, 2 + k);
            }
        }
        // Element records of the array: the type on the working and the configuration stage,
        // the results and streams on the working stage (a later slot's record of the same
        // position is the one that stays).
        for (const ROElementResult& e : result.elements) {
            const int pos = e.element;
            if (pos < 1 || pos > 10)
                continue;
            // Element positions the stage does not hold (more than its allocated elements) are
            // left out rather than looked up.
            PassData* passData = GetProjectData()->GetPass(1);
            const auto details = [&](int stage) -> DetailList* {
                StageData* st = passData ? passData->GetStage(stage) : nullptr;
                return st ? st->GetElementDetails(pos) : nullptr;
            };
            for (int stage : {1, 0})
                if (DetailList* list = details(stage))
                    if (DetailData* type = list->TryGetDetail("element/element.type"))
                        type->SetValue(wxString::FromUTF8(e.elementType));
            DetailList* working = details(1);
            if (!working)
                continue;
            const auto put = [&](const char* name, double value, int flag) {
                DetailData* d = working->TryGetDetail(name);
                if (!d)
                    return;
                vozikeys::StoreNumber(*d, value);
                if (flag >= 0)
                    d->SetRangeFlag(flag);
            };
            put("element/membrane.age", e.membraneAge, -1);
            put("element/recovery.rate", e.recovery * 100.0, 0);
            // Against the limits the element's record carries, as the catalogue gives them.
            const bool betaHigh = e.beta > e.betaMax;
            put("element/beta", e.beta, betaHigh ? 1 : 0);
            if (betaHigh)
                SetMessage(true, MSG_DESIGN_BETA);
            put("element/pressure.feed", e.feedPressure, -1);
            put("element/pressure.drop", e.pressureDrop, -1);
            const bool fluxHigh = e.flux > e.fluxMax;
            put("element/flux.perm", e.flux, fluxHigh ? 1 : 0);
            if (fluxHigh)
                SetMessage(true, MSG_DESIGN_LEAD_ELEMENT_FLUX);
            if (const Liquid* l = m_design->GetElementLiquids(1, pos)) {
                for (int k = 0; k < 3; ++k)
                    if (passData->FindStreamDetails(1, pos, 2 + k)) {
                        Liquid copy = l[k];
                        SaveStream(copy, 1, 1, pos, 2 + k);
                    }
            }
        }
        // Cycle tables.
        // Cycle record k (0 the start-up plug flow) is cycle k + 1 of the tables, on stage 101 + k.
        const int n = static_cast<int>(result.cycles.size());
        if (m_allocatedCycles < n)
            AllocateCycles(1, n);
        const double betaMax = m_design->GetResults().GetConfig().betaMax;
        PassData* tables = GetProjectData()->GetPass(1);
        std::vector<DetailData*> row;
        for (int c = 0; c < n; ++c) {
            const VOZICycleResult& r = result.cycles[static_cast<size_t>(c)];
            const int id = 101 + c;
            StageData* cycle = tables ? tables->GetStage(id) : nullptr;
            FindCycleDetails(CycleKeys(), cycle ? &cycle->GetDetails() : nullptr, row, id, -1);
            const double figures[] = {static_cast<double>(r.elementCount),
                                      r.recovery * 100.0,
                                      r.feedPressure,
                                      r.concentratePressure,
                                      r.permeatePressure,
                                      r.flux,
                                      r.feedFlowPerVessel,
                                      r.concentrateFlowPerVessel};
            for (size_t i = 0; i < std::size(figures); ++i)
                vozikeys::StoreNumber(*row[i], figures[i]);
            Liquid concentrate = r.concentrate;
            Liquid permeate = r.permeate;
            SaveStream(concentrate, 1, id, -1, 3);
            SaveStream(permeate, 1, id, -1, 4);
            saturated = saturated || concentrate.flag;
            for (size_t e = 0; e < r.elements.size() && e < 10; ++e) {
                const VOZIElementCycleResult& x = r.elements[e];
                const int element = static_cast<int>(e) + 1;
                ElementData* position = cycle ? cycle->GetElement(element) : nullptr;
                FindCycleDetails(ElementCycleKeys(), position ? &position->GetDetails() : nullptr, row, id, element);
                const double values[] = {x.recovery * 100.0, x.beta,     x.feedPressure,    x.pressureDrop,
                                         x.flux,             x.feedFlow, x.concentrateFlow, x.permeateFlow,
                                         x.feedTds,          x.concentrateTds, x.permeateTds};
                for (size_t i = 0; i < std::size(values); ++i)
                    vozikeys::StoreNumber(*row[i], values[i]);
                // Marks against the pass's concentration polarisation limit and the cycle's lead
                // flux value.
                const bool betaHigh = x.beta > betaMax;
                row[kElementCycleBeta]->SetRangeFlag(betaHigh ? 1 : 0);
                if (betaHigh)
                    SetMessage(true, MSG_DESIGN_BETA);
                const bool fluxHigh = x.flux > r.leadFlux;
                row[kElementCycleFlux]->SetRangeFlag(fluxHigh ? 1 : 0);
                if (fluxHigh)
                    SetMessage(true, MSG_DESIGN_LEAD_ELEMENT_FLUX);
                if (x.recovery > x.recoveryLimit && x.recoveryLimit > 0.0)
                    SetMessage(true, MSG_DESIGN_ELEMENT_RECOVERY);
            }
            if (r.limitFlags[2])
                SetMessage(true, MSG_DESIGN_FEED_PRESSURE);
        }
        if (saturated)
            SetMessage(true, MSG_DESIGN_SATURATION);
    }
    WriteMessageFlags();
}

// --- Pumps and power -------------------------------------------------------------------------

void VOZIProject::SetPowerDefaults(long pass)
{
    const int p = static_cast<int>(pass);
    const double suction = Setting("pump.pressure.suction.init");
    const double pump = Setting("efficiency.pump.init");
    const double motor = Setting("efficiency.motor.init");
    const double vfd = Setting("efficiency.vfd.init");
    SetNumber("pass/hpp.pressure.suction", suction, p);
    SetNumber("pass/hpp.pressure.additional", Setting("pump.pressure.additional.init"), p);
    SetNumber("pass/hpp.efficiency.pump", pump, p);
    SetNumber("pass/hpp.efficiency.motor", motor, p);
    SetNumber("pass/hpp.efficiency.vfd", vfd, p);
    Detail("pass/hpp.vfd.use", p).SetValue(false);
    for (const char* b : {"pass/erd.bp", "pass/erd.bp2"}) {
        const wxString prefix(b);
        SetNumber(prefix + ".efficiency.boost", pump, p);
        SetNumber(prefix + ".efficiency.motor", motor, p);
        SetNumber(prefix + ".efficiency.vfd", vfd, p);
        Detail(prefix + ".vfd.use", p).SetValue(false);
    }
    SetNumber("pass/erd.ib.pressure.feed", suction, p);
}

double VOZIProject::AdditionalPumpPressure(int pass)
{
    // The pump's pressure reserve entered by the user counts once the project has reached the
    // pump pages; a design calculated before that uses the catalogue's reserve.
    if (GetHighStatus() >= 3)
        return GetDouble("pass/hpp.pressure.additional", pass);
    return Setting("pump.pressure.additional.init");
}

void VOZIProject::UpdatePowerParameters(long pass)
{
    const int p = static_cast<int>(pass);
    if (GetDouble("pass/hpp.efficiency.pump", p) / 100.0 <= 0.0)
        SetPowerDefaults(pass);
    const double qcc = GetDouble("pass/ccd.flow.perm.cc", p);
    const double increase = GetDouble("pass/ccd.flow.increase.pf", p) / 100.0;
    SetNumber("pass/hpp.flow.pump", qcc, p);
    SetNumber("pass/hpp.flow.pump.pf", (1.0 + increase) * qcc, p);
    const double pf = GetDouble("pass/cc.avg.pressure.feed", p);
    const double pc = GetDouble("pass/cc.avg.pressure.conc", p);
    const double a = AdditionalPumpPressure(p);
    SetNumber("pass/hpp.pressure.feed", pf, p);
    SetNumber("pass/hpp.pressure.discharge", a + pf, p);
    const double ppf = GetDouble("stage/pressure.feed", p, 0);
    SetNumber("pass/hpp.pressure.feed.pf", ppf, p);
    SetNumber("pass/hpp.pressure.discharge.pf", ppf + a, p);
    SetNumber("pass/erd.bp.flow.pump", GetDouble("pass/ccd.recirculation.flow", p), p);
    SetNumber("pass/erd.bp.pressure", pf - pc, p);
}

void VOZIProject::CalculatePowerPass(long pass, double& motorLoad, double& power)
{
    motorLoad = 0.0;
    power = 0.0;
    const int p = static_cast<int>(pass);
    VOZIPumpInputs in;
    in.pumpEfficiency = GetDouble("pass/hpp.efficiency.pump", p) / 100.0;
    in.motorEfficiency = GetDouble("pass/hpp.efficiency.motor", p) / 100.0;
    in.vfdEfficiency = GetDouble("pass/hpp.efficiency.vfd", p) / 100.0;
    in.vfdUsed = GetBool("pass/hpp.vfd.use", p);
    in.ccFlow = GetDouble("pass/hpp.flow.pump", p);
    in.pfFlow = GetDouble("pass/hpp.flow.pump.pf", p);
    in.suctionPressure = GetDouble("pass/hpp.pressure.suction", p);
    in.ccDischargePressure = GetDouble("pass/hpp.pressure.discharge", p);
    in.pfDischargePressure = GetDouble("pass/hpp.pressure.discharge.pf", p);
    in.maxFeedPressure = GetDouble("pass/cc.max.pressure.feed", p);
    in.additionalPressure = GetDouble("pass/hpp.pressure.additional", p);
    in.ccTimeFraction = GetDouble("pass/ccd.time.cc.fraction", p) / 100.0;
    in.pfTimeFraction = GetDouble("pass/ccd.time.pf.fraction", p) / 100.0;
    in.boosterEfficiency = GetDouble("pass/erd.bp.efficiency.boost", p) / 100.0;
    in.boosterMotorEfficiency = GetDouble("pass/erd.bp.efficiency.motor", p) / 100.0;
    in.boosterVfdEfficiency = GetDouble("pass/erd.bp.efficiency.vfd", p) / 100.0;
    in.boosterVfdUsed = GetBool("pass/erd.bp.vfd.use", p);
    in.boosterFlow = GetDouble("pass/erd.bp.flow.pump", p);
    in.boosterPressure = GetDouble("pass/erd.bp.pressure", p);
    const VOZIPumpPower out = CalculatePumpPower(in);
    for (const std::string& note : out.notes)
        m_calculationNotes.push_back(note);
    SetNumber("pass/hpp.motor.load", out.hppMotorLoad, p);
    SetNumber("pass/hpp.power.consumpt", out.hppSpecificEnergy, p);
    SetNumber("pass/erd.bp.motor.load", out.boosterMotorLoad, p);
    SetNumber("pass/erd.bp.power.consumpt", out.boosterSpecificEnergy, p);
    motorLoad = out.motorLoad;
    power = out.powerDrawn;
}

void VOZIProject::CalculatePower()
{
    double total = 0.0;
    const long passes = GetLong("arrangement/pass.count");
    for (long p = 1; p <= passes && p <= 1; ++p) {
        double load = 0.0, power = 0.0;
        CalculatePowerPass(p, load, power);
        total += power;
    }
    const double qt = GetDouble("pass/flow.total", 1);
    SetNumber("cost/system.capacity", qt * 24.0);
    SetNumber("cost/system.recovery", GetDouble("arrangement/recovery.rate"));
    SetNumber("project/power.total", total);
    SetNumber("project/power.consumpt",
              Guarded(total, qt, "The plant delivers no product: its specific energy is not formed."));
}

// --- Product and waste water -------------------------------------------------------------------

namespace {

void SetIfPresent(LiquidData& data, const char* name, const wxString& value)
{
    if (DetailData* d = data.GetDetails().TryGetDetail(name))
        d->SetValue(value);
}

// An outlet water as the next treatment step receives it: the analysis with the country, the
// moment it was taken and no pH balancing.
LiquidData OutletWater(const LoggerRef& logger, const wxString& country, const wxString& waterType, Liquid water)
{
    LiquidData data = handed_water::OutletWater(logger, waterType, country);
    water.UpdateMglIons();
    DetailUtility::SaveLiquidToDetailList(water, data.GetDetails());
    // As entered values too, in mg/l: the next step forms its analysis from them.
    Ions entered = water.mgl;
    for (int i = 0; i < Ions::Count; ++i)
        entered.Entry(i).unit = "mg/l";
    DetailUtility::SaveOrigIonsToDetailList(entered, data.GetDetails());
    const auto set = [&](const char* name, double value) {
        if (DetailData* d = data.GetDetails().TryGetDetail(name))
            d->SetValue(value);
    };
    set("liquid/temp.orig", water.temperature.GetCelsius());
    SetIfPresent(data, "liquid/temp.unit", wxString::FromUTF8("\xC2\xB0" "C"));
    for (const char* name : {"liquid/na.plus.meql", "liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/cl.plus.mgl"})
        set(name, 0.0);
    return data;
}

} // namespace

LiquidData VOZIProject::GetProductWater()
{
    // After the post-treatment the product is the treated water.
    if (GetStatus() >= 4) {
        LiquidDetail("liquid/balance.ph", 20).SetValue(false);
        LiquidData treated = *GetProjectData()->GetLiquid(20);
        HandOnAsCalculated(treated);
        return treated;
    }
    // The product of the last calculation: that of the design in memory, otherwise the one the
    // calculation stored. Without either there is no water to hand on.
    Liquid product;
    if (m_design && m_designRun && m_designValid)
        product = m_design->GetResults().GetProduct();
    else if (GetBool("arrangement/calculated"))
        product = LoadStream(1, -1, -1, 5);
    if (!(product.flowRate > 0.0) || !(product.tds > 0.0 || product.meql.SumCations() > 0.0))
        throw std::runtime_error(
            "The closed-circuit step has not been calculated: it has no product water to hand on. Calculate its "
            "design first.");
    LiquidData water = OutletWater(GetLogger(), LiquidDetail("liquid/country", 0).GetStringValue(), "WT_PERMEATE", product);
    HandOnAsCalculated(water);
    return water;
}

Liquid VOZIProject::BrineFromBalance()
{
    // The brine leaving the plant carries what the feed brings and the permeate does not: the
    // loop's concentrate at the end of a sequence is saltier and flows at the recirculation rate.
    const int pass = static_cast<int>(GetLong("arrangement/pass.count"));
    Liquid feed = LoadStream(pass, -1, -1, 1);
    Liquid permeate = LoadStream(pass, -1, -1, 4);
    const double qf = GetDouble("pass/flow.feed", pass);
    const double qp = GetDouble("pass/flow.perm", pass);
    const double qc = qf - qp;
    if (!GetBool("arrangement/calculated") || !(qf > 0.0) || !(qc > 0.0) || !(feed.meql.SumCations() > 0.0))
        throw std::runtime_error(
            "The closed-circuit step has not been calculated: it has no concentrate to hand on. Calculate its design "
            "first.");
    Liquid brine = feed;
    brine.flowRate = qc;
    for (int i = 0; i < Ions::Count; ++i) {
        const double salt = qf * feed.meql.Entry(i).value - qp * permeate.meql.Entry(i).value;
        brine.meql.Entry(i).value = std::max(0.0, salt / qc);
    }
    brine.UpdateMglIons();
    brine.UpdateTds();
    brine.UpdateIonicStrength();
    brine.CalculatePh();
    brine.CalculateOsmoticPressure();
    brine.CalculateConductivity();
    return brine;
}

LiquidData VOZIProject::GetWasteWater()
{
    LiquidData water = OutletWater(GetLogger(), LiquidDetail("liquid/country", 0).GetStringValue(),
                                   LiquidDetail("liquid/water.type", 1).GetStringValue(), BrineFromBalance());
    HandOnAsCalculated(water);
    return water;
}

double VOZIProject::GetProductWaterFlow()
{
    return GetDouble("pass/flow.perm.final", static_cast<int>(GetLong("arrangement/pass.count")));
}

double VOZIProject::GetWasteWaterFlow()
{
    return GetDouble("pass/flow.conc.final", static_cast<int>(GetLong("arrangement/pass.count")));
}

// --- Costs -----------------------------------------------------------------------------------

namespace {

// Notes of the cost calculation about values it could not form.
const char* const kNoProductWater = "The plant delivers no product: the water cost per m3 is not formed.";
const char* const kNoProductDosing = "The plant delivers no product: dosing per m3 is not formed.";
const char* const kNoCapacity = "No plant capacity: the capital cost of the plant is not formed.";
const char* const kNoProduction = "The plant produces nothing: its operating cost per m3 is not formed.";
const char* const kNoMembraneLife = "A membrane life of 0 years or no production: the membrane cost per m3 is not formed.";
const char* const kNoRecovery = "A recovery of 0 or less: the savings against a conventional plant are not formed.";
const char* const kNoPlantLife = "A plant life of 0 years: the capital cost per m3 is not formed.";

// A cost factor as a fraction: the catalogue keeps the shares in percent.
double PercentSetting(const std::string& name)
{
    const double v = VOZIProject::Setting(name);
    return vozisettings::Get("VOZI", name, "-", "-", "-").GetUnit() == "%" ? v / 100.0 : v;
}

} // namespace

double VOZIProject::PreTreatmentPrice(const wxString& chemical)
{
    // The pass stores the chemical as its choice names it: "HCl" or "H2SO4", anything else is
    // the alkali. The three prices are one set: a catalogue lacking one is named whichever
    // chemical is priced.
    const double acid = Setting("price.init.hcl");
    const double sulphuric = Setting("price.init.h2so4");
    const double alkali = Setting("price.init.naoh");
    if (chemical == "HCl")
        return acid;
    if (chemical == "H2SO4")
        return sulphuric;
    return alkali;
}

double VOZIProject::SecondPassPreTreatmentPrice(const wxString& chemical, double firstPassPrice)
{
    if (chemical == "HCl" || chemical == "H2SO4" || chemical == "NaOH")
        return PreTreatmentPrice(chemical);
    return firstPassPrice;
}

void VOZIProject::TakeCostQuantities()
{
    ROProjectData* data = GetProjectData();
    if (!data)
        return;
    // The power consumption first, then the pre- and post-treatment chemicals: a setting the
    // power lacks stops the update before the chemicals change. The auxiliary equipment draws a
    // share of the pumps' power; the catalogue keeps the share in percent, the reference plant's
    // water type decides which one.
    const std::string suffix = Detail("cost/ref.type").GetStringValue() == "SEAWATER" ? ".sw" : ".bw";
    const double pumps = GetDouble("project/power.consumpt");
    const double specific = std::isfinite(pumps) ? pumps : 0.0;
    SetNumber("cost/op.power.consumpt.pumps", specific);
    SetNumber("cost/op.power.consumpt.aux", specific * PercentSetting("power.aux.factor" + suffix));
    pre_treatment_cost::TakePassChemicals(*data, PreTreatmentPrice, true, SecondPassPreTreatmentPrice);
    post_treatment_cost::StoreDosings(*data);
}

void VOZIProject::CalculateCost()
{
    // The notes of an earlier cost calculation no longer hold; those of the design stay.
    const std::string costNotes[] = {kNoProductWater, kNoProductDosing, kNoCapacity, kNoProduction, kNoMembraneLife,
                                     kNoRecovery, kNoPlantLife};
    m_calculationNotes.erase(std::remove_if(m_calculationNotes.begin(), m_calculationNotes.end(),
                                            [&](const std::string& note) {
                                                return std::find(std::begin(costNotes), std::end(costNotes), note) !=
                                                       std::end(costNotes);
                                            }),
                             m_calculationNotes.end());
    // Without the vessel and element counts the membranes, vessels and cleanings cost nothing.
    CountVesselsAndElements();
    // Cost keys are ASCII: looked up as literals, without a wxString of each.
    const auto cost = [&](const std::string& name) { return GetDouble(("cost/" + name).c_str()); };
    const auto set = [&](const std::string& name, double value) { SetNumber(("cost/" + name).c_str(), value); };
    const double qc = GetDouble("pass/flow.conc.final", 1);
    const double qr = GetDouble("pass/flow.feed.raw", 1) + BlendingFlow(1);
    const double qt = GetDouble("pass/flow.total", 1);
    const double qf = GetDouble("pass/flow.feed", 1);
    const double qp = GetDouble("pass/flow.perm", 1);
    const double r = GetDouble("pass/recovery.rate", 1) / 100.0;

    SetNumber("project/flow.waste.total", qc);
    SetNumber("project/flow.waste.perday", qc * 24.0);
    const double cw = cost("cost.waste.oper") * qc;
    const double cs = cost("cost.supply.oper") * qr;
    set("cost.waste.total", cw);
    set("cost.supply.total", cs);
    const double waterCost = Guarded(cs + cw, qt, kNoProductWater);
    set("op.water.cost", waterCost);

    double pre = 0.0;
    for (const char* x : {"pass1", "pass2", "inhibitor", "biocide", "extra"}) {
        const std::string k(x);
        const double factor = k == "pass2" ? 0.0 : Guarded(qf, qt, kNoProductDosing);
        const double c = cost("pre.dosing." + k) * cost("pre.price." + k) * 1e-6 * factor;
        set("pre.cost." + k, c);
        pre += c;
    }
    set("op.pretreat.cost", pre);
    double post = 0.0;
    for (const char* x : {"hcl", "h2so4", "naoh", "caoh2", "caco3", "cacl2", "nahco3", "co2"}) {
        const std::string k(x);
        const double c = cost("post.dosing." + k) * cost("post.price." + k) * 1e-6;
        set("post.cost." + k, c);
        post += c;
    }
    set("op.posttreat.cost", post);

    const double capacity = cost("system.capacity");
    double refCapacity = cost("ref.capacity");
    if (refCapacity <= 0.0)
        refCapacity = capacity;
    const std::string suffix = Detail("cost/ref.type").GetStringValue() == "SEAWATER" ? ".sw" : ".bw";
    const double e = Setting("ref.system.cost.power" + suffix);
    const double scaled = refCapacity > 0.0 ? std::pow(qp * 24.0 / refCapacity, e) * cost("ref.cost") * refCapacity : 0.0;
    if (!(refCapacity > 0.0))
        m_calculationNotes.emplace_back(kNoCapacity);

    const auto share = [&](const std::string& y) { return cost("dist." + y) / 100.0; };
    const char* capitalItems[] = {"cartridges", "rotrains", "membranes", "pumps", "piping",
                                  "posttreat",  "cleaning", "electric",  "controls", "contingency"};
    double capital[10];
    const double nv4 = cost("cc.vessel4.count"), nv8 = cost("cc.vessel8.count");
    for (int i = 0; i < 10; ++i) {
        const std::string y(capitalItems[i]);
        if (y == "rotrains")
            capital[i] = nv4 * cost("cc.vessel4.cost") + scaled * share(y) + nv8 * cost("cc.vessel8.cost");
        else if (y == "membranes")
            capital[i] = cost("cc.element4.count") * cost("cc.element4.cost") +
                         cost("cc.element8.count") * cost("cc.element8.cost");
        else
            capital[i] = scaled * share(y);
    }
    double u = 0.0;
    for (double c : capital)
        u += c;
    for (int i = 0; i < 10; ++i) {
        const std::string y(capitalItems[i]);
        set("cc." + y + ".cost", capital[i]);
        set("cc." + y + ".fraction", u > 0.0 ? capital[i] / u * 100.0 : 0.0);
    }

    double lf = cost("op.plant.load.factor") / 100.0;
    if (!(lf > 0.0))
        lf = Setting("plant.load.factor.init") / 100.0;
    const double production = lf * capacity * 365.0;
    const char* operatingItems[] = {"power", "cartridges", "membranes",   "pretreat", "posttreat", "cleanings",
                                    "maintenance", "labor", "water", "wastewater", "contingency"};
    const std::string noProduction = kNoProduction;
    double op[11];
    op[0] = (cost("op.power.consumpt.pumps") + cost("op.power.consumpt.aux")) * cost("op.power.rate");
    op[1] = Guarded(capital[0] * 0.000326, lf * capacity, noProduction);
    op[2] = Guarded(capital[2], cost("op.membrane.life.time") * production,
                    kNoMembraneLife);
    op[3] = pre;
    op[4] = post;
    op[5] = Guarded((nv4 + nv8) * cost("op.cleaning.count") * cost("op.cleaning.cost"), production, noProduction);
    op[6] = Guarded(PercentSetting("maintenance.cost.factor") * u, production, noProduction);
    op[7] = Guarded(cost("op.operator.count") * cost("op.operator.cost"), production, noProduction);
    op[8] = cost("op.water.cost");
    op[9] = cost("op.wastewater.cost");
    double sum = 0.0;
    for (int i = 0; i < 10; ++i)
        sum += op[i];
    op[10] = PercentSetting("contingency.cost.factor") * sum;
    double o = 0.0;
    for (double c : op)
        o += c;
    for (int i = 0; i < 11; ++i) {
        const std::string y(operatingItems[i]);
        set("op." + y + ".cost", op[i]);
        set("op." + y + ".fraction", o > 0.0 ? op[i] / o * 100.0 : 0.0);
    }

    const double annual = production * o;
    const double years = cost("cost.plant.life");
    const double i = cost("cost.interest.rate") / 100.0;
    const double g = cost("cost.oper.escalation") / 100.0;
    const double npv = i - g != 0.0 ? annual * (1.0 - std::pow(1.0 + g, years) / std::pow(1.0 + i, years)) / (i - g)
                                    : annual * years / (1.0 + i);
    set("cost.system.total", u);
    set("cost.oper.annual", annual);
    set("cost.npv", npv);
    // Paid back at interest over no years at all, the capital has no cost per m3: the capital part
    // and the total are not formed (0 would show a plant whose capital costs nothing).
    const bool noLife = i > 0.0 && !(years > 0.0);
    if (noLife && production > 0.0)
        m_calculationNotes.emplace_back(kNoPlantLife);
    const double crf = i > 0.0 && !noLife ? i * (1.0 / (std::pow(1.0 + i, years) - 1.0) + 1.0) : 0.0;
    const double capitalPerM3 = Guarded(u * crf, production, noProduction);
    set("cost.product.capital", capitalPerM3);
    set("cost.product.oper", o);
    set("cost.product.total", capitalPerM3 + o);
    // Without production the costs per m3 are not formed: they show empty (with the note), not 0.
    if (!(production > 0.0))
        for (const char* name : {"cost/cost.product.capital", "cost/cost.product.oper", "cost/cost.product.total"})
            Detail(name).SetNotComputable();
    else if (noLife)
        for (const char* name : {"cost/cost.product.capital", "cost/cost.product.total"})
            Detail(name).SetNotComputable();

    const double rt = cost("savings.recovery.trad") / 100.0;
    const double volume = (rt > 0.0 && r > 0.0) ? (qp / rt * (1.0 - rt) - qp / r * (1.0 - r)) * 24.0 * lf * 365.0 : 0.0;
    if (!(rt > 0.0 && r > 0.0))
        m_calculationNotes.emplace_back(kNoRecovery);
    set("savings.volume", volume);
    set("savings.cost", waterCost * volume);
    if (!(rt > 0.0 && r > 0.0))
        for (const char* name : {"cost/savings.volume", "cost/savings.cost"})
            Detail(name).SetNotComputable();
}
