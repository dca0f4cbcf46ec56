/*
 * Writes the figures of a calculated design into the project's details and raises the messages for
 * exceeded limits. The numbers arrive in result records for the design, a pass, a stage or an
 * element, while the water analyses are fetched from m_design, which must therefore still hold the
 * calculated state. Without a design the numbers are written and the streams skipped.
 * SaveStageResult raises limit flags but has no branch that lowers them, so ClearStageLimitFlags
 * has to run before a new set of stage results is saved.
 */
#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

void ROProject::SaveDesignTotals(const RODesignResult& result)
{
    Detail("project/element.list").SetValue(wxString::FromUTF8(result.elementList));
    Detail("arrangement/recovery.rate").SetValue(result.recoveryPercent);
    Detail("pass/flow.total", 1).SetValue(result.productFlow);
    // Both passes carry the same product flow; with a single pass result the detail of pass 2
    // stays as it was.
    if (result.passResults.size() > 1)
        Detail("pass/flow.total", 2).SetValue(result.productFlow);
}

void ROProject::SavePassResult(const ROPassResult& r)
{
    const int p = r.pass;
    // Decided once, so that the message here and the range flag on the flux detail below cannot
    // disagree.
    const bool fluxExceeded = r.averageFlux > r.fluxLimit;
    if (fluxExceeded)
        ActivateMessage(RO_MSG_FLUX_MAX, p);
    // Goes through SetNumber, which rounds for a whole-number detail: 2.6 becomes 3 there and
    // stays 2.6 in a double detail.
    const auto set = [&](const char* name, double value) { ro_detail::SetNumber(Detail(name, p), value); };
    set("pass/recovery.hydraulic", r.elementRecovery * 100.0);
    set("pass/flow.feed", p == 1 ? r.feedFlow : r.requiredFeedFlow);
    set("pass/flow.feed.raw", r.membraneFeedFlow);
    set("pass/flow.feed.stage1", r.stageOneFeedFlow);
    set("pass/flow.perm", r.permeateFlow);
    set("pass/flow.perm.final", r.productFlow);
    set("pass/flow.conc", r.concentrateFlow);
    set("pass/flow.conc.final", r.concentrateFlowFinal);
    set("pass/pressure.feed", r.feedPressure);
    set("pass/pressure.conc", r.concentratePressure);
    set("pass/pressure.perm", 0.0);
    set("pass/element.count.total", r.elementCount);

    // From status 3 on the extra pump pressure is the one stored in the project; below that the
    // setting's initial value stands in for it.
    const double additional = GetHighStatus() >= 3 ? GetDouble("pass/hpp.pressure.additional", p)
                                                   : SettingDouble("pump.pressure.additional.init");
    double discharge = additional + r.feedPressure;
    // A turbocharger at stage 1 takes over part of the pump's work, one at a later stage does not.
    // With an additional pressure of 0.5, a feed pressure of 12 and a boost of 3 the pump has to
    // deliver 9.5.
    if (r.turbochargerInstalled && r.turbochargerStage == 1)
        discharge -= r.turbochargerBoost;
    set("pass/hpp.pressure.discharge", discharge);

    DetailData& flux = Detail("pass/flux.perm.avg", p);
    flux.SetValue(r.averageFlux);
    // The flag is written in both cases, so a pass that is back within its limit loses the mark of
    // an earlier calculation.
    flux.SetRangeFlag(fluxExceeded ? 1 : 0);

    Detail("pass/partial", p).SetValue(r.partial);
    Detail("pass/blending.perm", p).SetValue(r.blending);
    set("pass/blending.perm.flow", r.blendingFlow);
    set("pass/membrane.age.avg", r.meanMembraneAge);
    set("pass/dosing", r.dose);
    // Details of a device that is not installed are left untouched and may still hold the values
    // of an earlier design.
    if (r.turbochargerInstalled) {
        set("pass/erd.ht.pressure", r.turbochargerBoost);
        set("pass/erd.ht.pressure.inlet", r.turbochargerInletPressure);
        set("pass/erd.ht.efficiency", r.turbochargerEfficiency * 100.0);
    }
    if (r.isobaricInstalled) {
        set("pass/erd.ib.size", r.isobaricFlowPerDevice);
        set("pass/erd.ib.count", r.isobaricCount);
        set("pass/erd.ib.pressure.inlet", r.isobaricInletPressure);
    }

    bool concentrateSaturated = false;
    ROPass* pass = m_design ? m_design->GetPass(p) : nullptr;
    for (int k : {2, 3, 4, 0, 1, 5}) {
        Liquid* liquid = pass ? pass->GetLiquid(k) : nullptr;
        // Declared outside the branch because liquid may point to it until the stream has been
        // saved.
        Liquid feed;
        if (!liquid && k == 0 && pass) {
            // The raw feed of a pass is the one the pass was given, with the indices the pass
            // formed for it; the design feed it was made from carries none.
            feed = pass->GetFeed();
            liquid = &feed;
        }
        if (!liquid)
            continue;
        // The number k serves both as the liquid's index in the pass and as the stream number. The
        // call sets liquid->flag anew, so the flag of the concentrate can be read only afterwards.
        SaveLiquidToStream(*this, *liquid, p, -1, -1, k);
        if (k == 3)
            concentrateSaturated = liquid->flag;
    }
    if (concentrateSaturated)
        ActivateMessage(RO_MSG_SATURATION, p);

    if (r.failed) {
        // The general message comes first and the known causes are added to it; several of them
        // may apply at once.
        ActivateMessage(RO_MSG_CALCULATION_FAILED, p);
        if (r.noPermeate)
            ActivateMessage(RO_MSG_FAILED_OSMOTIC, p);
        if (r.targetMissed)
            ActivateMessage(RO_MSG_FAILED_RECOVERY, p);
        if (r.notConverged)
            ActivateMessage(RO_MSG_FAILED_ITERATIONS, p);
    }
}

// Uses FindDetail and skips what it does not find, so the fixed range of two passes with four
// stages also suits a smaller design.
void ROProject::ClearStageLimitFlags()
{
    for (const char* name : {"stage/flow.feed", "stage/flow.conc", "stage/pressure.feed"})
        for (int p = 1; p <= 2; ++p)
            for (int s = 1; s <= 4; ++s)
                if (DetailData* d = FindDetail(wxString(name), p, s))
                    d->SetRangeFlag(0);
}

void ROProject::SaveStageResult(const ROStageResult& r)
{
    const int p = r.pass;
    const int s = r.stage;
    if (r.feedFlowHigh) {
        ActivateMessage(RO_MSG_FEED_FLOW_HIGH, p);
        Detail("stage/flow.feed", p, s).SetRangeFlag(1);
    }
    if (r.concentrateFlowLow) {
        ActivateMessage(RO_MSG_CONC_FLOW_LOW, p);
        // The sign tells the direction: -1 for a value below its minimum, 1 for one above its
        // maximum.
        Detail("stage/flow.conc", p, s).SetRangeFlag(-1);
    }
    if (r.pressureHigh) {
        ActivateMessage(RO_MSG_FEED_PRESSURE_HIGH, p);
        Detail("stage/pressure.feed", p, s).SetRangeFlag(1);
    }
    Detail("stage/flow.feed", p, s).SetValue(r.feedFlowPerVessel);
    Detail("stage/flow.conc", p, s).SetValue(r.concentrateFlowPerVessel);
    Detail("stage/pressure.feed", p, s).SetValue(r.feedPressure);
    Detail("stage/pressure.conc", p, s).SetValue(r.concentratePressure);
    Detail("stage/flux.perm", p, s).SetValue(r.averageFlux);

    ROPass* pass = m_design ? m_design->GetPass(p) : nullptr;
    // Stages count from 1. For a number outside the pass the figures above are kept and the
    // streams skipped.
    if (!pass || s < 1 || s > pass->GetStageCount())
        return;
    const ROStage& stage = pass->GetStage(s);
    // Copies, because SaveLiquidToStream changes the liquid it is given while the stage is
    // read-only here.
    Liquid feed = stage.GetFeed();
    Liquid concentrate = stage.GetConcentrate();
    Liquid permeate = stage.GetPermeate();
    SaveLiquidToStream(*this, feed, p, s, -1, 2);
    SaveLiquidToStream(*this, concentrate, p, s, -1, 3);
    SaveLiquidToStream(*this, permeate, p, s, -1, 4);
}

void ROProject::SaveElementResult(const ROElementResult& r)
{
    const int p = r.pass;
    const int s = r.stage;
    const int e = r.element;
    Detail("element/element.type", p, s, e).SetValue(wxString::FromUTF8(r.elementType));
    ro_detail::SetNumber(Detail("element/membrane.age", p, s, e), r.membraneAge);
    DetailData& recovery = Detail("element/recovery.rate", p, s, e);
    // The result holds a fraction and the detail a percentage: 0.12 is stored as 12.
    recovery.SetValue(r.recovery * 100.0);
    recovery.SetRangeFlag(0);
    DetailData& beta = Detail("element/beta", p, s, e);
    beta.SetValue(r.beta);
    // A value equal to its limit still passes; the same holds for the flux below.
    beta.SetRangeFlag(r.beta > r.betaMax ? 1 : 0);
    if (r.beta > r.betaMax)
        ActivateMessage(RO_MSG_BETA, p);
    Detail("element/pressure.feed", p, s, e).SetValue(r.feedPressure);
    Detail("element/pressure.drop", p, s, e).SetValue(r.pressureDrop);
    DetailData& flux = Detail("element/flux.perm", p, s, e);
    flux.SetValue(r.flux);
    flux.SetRangeFlag(r.flux > r.fluxMax ? 1 : 0);
    if (r.flux > r.fluxMax)
        ActivateMessage(RO_MSG_LEAD_FLUX, p);

    // Three liquids in a row, feed, concentrate and permeate, stored as streams 2, 3 and 4. They
    // are handed over in place, so the saving also updates the flags in the design's own liquids.
    Liquid* liquids = m_design ? m_design->GetElementLiquids(p, s, e) : nullptr;
    if (!liquids)
        return;
    SaveLiquidToStream(*this, liquids[0], p, s, e, 2);
    SaveLiquidToStream(*this, liquids[1], p, s, e, 3);
    SaveLiquidToStream(*this, liquids[2], p, s, e, 4);
}
