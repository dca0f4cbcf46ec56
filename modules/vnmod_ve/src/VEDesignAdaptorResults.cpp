#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncore/OperatingCapacity.h>
#include <vnproject/groups/DetailUtility.h>

#include <cmath>

#include "VEDesignAdaptorInternal.h"

namespace iex::ve
{

using namespace internal;

namespace
{

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

void Put(VEBaseProject* project, const char* name, double value, int step = -1, int filter = -1,
         int compartment = -1, int component = -1)
{
    if (DetailData* d = project->FindDetail(name, step, filter, compartment, component))
        d->SetValue(Finite(value));
}

} // namespace

// ---- write-back -------------------------------------------------------------------------------

void VEBaseDesignAdaptor::WriteMessageFlags(VEBaseProject* project, const std::vector<long>& flags)
{
    for (std::size_t w = 0; w < 2 && w < flags.size(); ++w)
        if (DetailData* det = project->FindDetail(w == 0 ? "project/msg.flags.1" : "project/msg.flags.2"))
            det->SetValue(Project::StoredFlagWord(flags[w]));
}

void VEBaseDesignAdaptor::WriteResults(VEBaseProject* project, const VEDesignFinalResult& result,
                                       const std::vector<Indices>& indices, const VEBaseConfig& /*config*/,
                                       const FeedResult& feed, const std::vector<long>& flags) const
{
    // The feeds' shares and waters, the blend and its summary, as the design mixed them.
    DetailUtility::SaveFeed(project, feed);

    const VEDesignResult& d = result.design;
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
    Put(project, "project/vol.inert.total.uc", d.inertVolumeTotalUC);

    for (std::size_t i = 0; i < indices.size() && i < result.steps.size(); ++i)
    {
        // A step without a result record keeps what it held.
        if (!result.steps[i])
            continue;
        const VEStepResult& r = *result.steps[i];
        const int s = indices[i].step;
        if (i == 2)
        {
            if (const auto* p = dynamic_cast<const VEPolisherStepResult*>(&r))
                Put(project, "step/wbrutto", p->grossThroughput, s);
        }
        WriteStep(project, r, indices[i], static_cast<int>(i) + 1);
        // The references as the step ran with them. The permissible conductivity is no entry
        // (the resins page shows it read-only): it is the one the run reached, the inverse of
        // its resistivity reference, so a stored value out of step with that is set right.
        Put(project, "step/wqlf.info", r.conductivityReference, s);
        Put(project, "step/wqws.info", r.resistivityReference, s);
        Put(project, "step/wqsio2.info", r.silicaReference * 1000.0, s);
        Put(project, "step/bv.fast.in", r.fastRinseBedVolumesGiven, s);
        Put(project, "step/bw.temp", r.backwashTemperature.GetCelsius(), s);
        if (i < 2)
        {
            Put(project, "step/m.neutral", r.mNeutral, s);
            Put(project, "step/rb.neutral", r.rbNeutral, s);
            Put(project, "step/rb.delta", r.rbDelta, s);
            // kg per m3 of treated water from the calculation; the detail holds grams.
            Put(project, "step/rb.spec", r.rbSpec * 1000.0, s);
        }
        if (i == 0)
        {
            // Loads of the line's waste water (the cation side carries them for the line).
            Put(project, "step/m.th", r.amountTh, s);
            Put(project, "step/m.na_k_nh4", r.amountNaKNh4, s);
            Put(project, "step/m.other.c", r.amountOtherCations, s);
            Put(project, "step/m.cl", r.amountCl, s);
            Put(project, "step/m.so4", r.amountSo4, s);
            Put(project, "step/m.hco3", r.amountHco3, s);
            Put(project, "step/m.sio2", r.amountSio2, s);
            Put(project, "step/m.other.a", r.amountOtherAnions, s);
            Put(project, "step/c.th", r.concentrationTh, s);
            Put(project, "step/c.na_k_nh4", r.concentrationNaKNh4, s);
            Put(project, "step/c.other.c", r.concentrationOtherCations, s);
            Put(project, "step/c.cl", r.concentrationCl, s);
            Put(project, "step/c.so4", r.concentrationSo4, s);
            Put(project, "step/c.hco3", r.concentrationHco3, s);
            Put(project, "step/c.sio2", r.concentrationSio2, s);
            Put(project, "step/c.other.a", r.concentrationOtherAnions, s);
        }
    }

    // The run's message words, then its costs.
    WriteMessageFlags(project, flags);

    const VECostResult& c = result.cost;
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

void VEBaseDesignAdaptor::WriteStep(VEBaseProject* project, const VEStepResult& r, const Indices& x,
                                    int side) const
{
    const int s = x.step;
    const bool hasWeak = side == 1 ? project->HasWAC() : (side == 2 ? project->HasWBA() : false);
    const bool hasStrong = side == 1 ? project->HasSAC() : (side == 2 ? project->HasSBA() : true);
    Put(project, "step/vol.serv", r.serviceVolume, s);
    Put(project, "step/vol.waste", r.wasteVolume, s);
    Put(project, "step/vol.total", r.resinVolume, s);
    Put(project, "step/bv.serv", r.serviceBedVolumes, s);
    Put(project, "step/bv.waste", r.wasteBedVolumes, s);
    Put(project, "step/t.serv", r.serviceTime, s);
    // The polisher's end points ran as the line's (its load is what the line lets through); its
    // own requested conductivity and resistivity stay as the user gave them.
    if (side != 3)
    {
        Put(project, "step/wqlf", r.conductivityEndPoint, s);
        Put(project, "step/wqws", r.resistivityEndPoint, s);
    }
    Put(project, "step/wqsio2", r.silicaEndPoint * 1000.0, s);
    Put(project, "step/rmb", r.specificConsumption, s);
    // A designed line's cation and anion steps run the plant's cycle, only its polisher one of
    // its own; every step of an installed line runs until its own resin is exhausted. Net water
    // of its own has only the polisher: that of the cation and anion lines is the plant's.
    if (side == 3 || project->RatesInstalledLine())
        Put(project, "step/lz", r.runTime, s);
    if (side == 3)
    {
        Put(project, "step/wnetto", r.netVolume, s);
        Put(project, "step/qnetto", r.netFlow, s);
    }

    // Regeneration totals and the quantities of the dilutions.
    const RegenerationRunResult& g = r.regeneration;
    Put(project, "step/rb.ges", g.amount.total, s);
    Put(project, "step/rb1", g.amount.amount1, s);
    Put(project, "step/rb2", g.amount.amount2, s);
    Put(project, "step/rb.th", r.regenerantRatio, s);
    const auto& q = g.result.quantities;
    Put(project, "step/vol.d1", q[0].stockVolume, s);
    Put(project, "step/vol.a1", q[0].dilutedVolume, s);
    Put(project, "step/vol.a2", q[1].dilutedVolume, s);
    Put(project, "step/vol.d2", q[1].stockVolume, s);
    for (int k : {x.component1, x.component2})
    {
        Put(project, "stepcomp/vol.diln1", q[0].dilutionWater, s, -1, -1, k);
        Put(project, "stepcomp/vol.diln2", q[1].dilutionWater, s, -1, -1, k);
    }

    // Phases of each resin: the strong resin's first, the weak resin's last.
    const bool installed = project->RatesInstalledLine();
    auto writePhases = [&](const VEResinRegenerationPhases& p, int k)
    {
        auto put = [&](const char* key, double v) { Put(project, key, v, s, -1, -1, k); };
        put("stepcomp/t.bw", p.backwashTime);
        put("stepcomp/q.bw", p.backwashFlow);
        put("stepcomp/vol.bw", p.backwashVolume);
        put("stepcomp/bv.bw", p.backwashBedVolumes);
        put("stepcomp/q.comp", p.compactionFlow);
        put("stepcomp/vol.comp", p.compactionVolume);
        put("stepcomp/bv.comp", p.compactionBedVolumes);
        // An installed line's compaction and blocking share are the user's sequence entries: it
        // is rated with the catalogue's compaction where none is entered and with no blocking
        // water where it is not blocked, and neither replaces what was entered.
        if (!installed)
        {
            put("stepcomp/t.comp", p.compactionTime);
            put("stepcomp/v.comp", p.compactionVelocity);
        }
        put("stepcomp/t.set", p.settlingTime);
        put("stepcomp/v.in1", p.injection1.velocity);
        put("stepcomp/q.in1", p.injection1.flow);
        put("stepcomp/q.diln1", p.dilutionFlow1);
        put("stepcomp/t.in1", p.injection1.time);
        put("stepcomp/vol.in1", p.injection1.volume);
        put("stepcomp/bv.in1", p.injection1.bedVolumes);
        put("stepcomp/v.in2", p.injection2.velocity);
        put("stepcomp/q.in2", p.injection2.flow);
        put("stepcomp/q.diln2", p.dilutionFlow2);
        put("stepcomp/t.in2", p.injection2.time);
        put("stepcomp/vol.in2", p.injection2.volume);
        put("stepcomp/bv.in2", p.injection2.bedVolumes);
        put("stepcomp/v.ww", p.slowRinse.velocity);
        put("stepcomp/q.ww", p.slowRinse.flow);
        put("stepcomp/t.ww", p.slowRinse.time);
        put("stepcomp/vol.ww", p.slowRinse.volume);
        put("stepcomp/bv.ww", p.slowRinse.bedVolumes);
        put("stepcomp/vol.diln3", p.dilution3Volume);
        put("stepcomp/v.fast", p.fastRinse.velocity);
        put("stepcomp/q.fast", p.fastRinse.flow);
        put("stepcomp/t.fast", p.fastRinse.time);
        put("stepcomp/vol.fast", p.fastRinse.volume);
        put("stepcomp/bv.fast", p.fastRinse.bedVolumes);
        put("stepcomp/v.block1", p.blockVelocity1);
        put("stepcomp/q.block1", p.blockFlow1);
        put("stepcomp/t.block1", p.blockTime);
        put("stepcomp/vol.block1", p.blockVolume1);
        put("stepcomp/bv.block1", p.blockBedVolumes1);
        if (!installed)
            put("stepcomp/block.in", p.blockInput);
        if (p.secondBlock)
        {
            put("stepcomp/q.block2", p.blockFlow2);
            put("stepcomp/t.block2", p.blockTime);
            put("stepcomp/vol.block2", p.blockVolume2);
            put("stepcomp/bv.block2", p.blockBedVolumes2);
        }
    };
    if (!r.phases.empty())
    {
        if (hasStrong)
            writePhases(r.phases.front(), x.component2);
        if (hasWeak)
            writePhases(r.phases.back(), x.component1);
    }

    // Backwash velocities, numbered over the step's resin positions. One filter holding both
    // resins is backwashed as one bed: the strong resin carries the velocity the engineer gives
    // and the weak resin shows the same one.
    const bool oneFilterBothResins = hasWeak && hasStrong && !project->IsTwoFiltered(side);
    if (oneFilterBothResins && !r.backwashVelocities.empty() && !r.backwashVelocities.front().empty())
    {
        const double v = r.backwashVelocities.front().front();
        Put(project, "stepcomp/v.bw", v, s, -1, -1, x.component2);
        Put(project, "stepcomp/v.bw", v, s, -1, -1, x.component1);
    }
    else
    {
        int k = 1;
        for (const auto& list : r.backwashVelocities)
            for (double v : list)
                Put(project, "stepcomp/v.bw", v, s, -1, -1, k++);
    }

    // Cycle rinse.
    Put(project, "step/v.cyc", r.cycleVelocity, s);
    Put(project, "step/vol.cyc", r.cycleVolume, s);
    Put(project, "step/bv.cyc", r.cycleBedVolumes, s);
    if (r.cycleFlow > 0.0 || r.cycleTime > 0.0)
    {
        Put(project, "step/q.cyc", r.cycleFlow, s);
        Put(project, "step/t.cyc", r.cycleTime, s);
    }

    // Filters, compartments and resins.
    const bool liftBed = project->IsLiftBed(side);
    for (std::size_t fi = 0; fi < r.filterResults.size(); ++fi)
    {
        const int f = static_cast<int>(fi) + 1;
        const VEFilterUnitResult& fu = r.filterResults[fi];
        const IEXFilterResult& fr = fu.filter;
        Put(project, "filter/v", fr.velocity, s, f);
        Put(project, "filter/d", fr.diameter, s, f);
        Put(project, "filter/ds", fr.wallThickness, s, f);
        Put(project, "filter/fa", fr.area, s, f);
        Put(project, "filter/ds.gum", fr.liningThickness, s, f);
        Put(project, "filter/dpmax", fr.maximumPressureLoss, s, f);
        Put(project, "filter/h.cyl", fr.cylinderHeight, s, f);
        for (std::size_t ci = 0; ci < fu.compartments.size(); ++ci)
        {
            const int c = static_cast<int>(ci) + 1;
            const VECompartmentResult& cr = fu.compartments[ci];
            auto putC = [&](const char* key, double v) { Put(project, key, v, s, f, c); };
            putC("compartment/sh.min.total", cr.bedHeightMinTotal);
            putC("compartment/sh.max.total", cr.bedHeightMaxTotal);
            putC("compartment/dpmax", cr.pressureDropMax);
            putC("compartment/vol.inert", cr.inertVolume);
            putC("compartment/vol.cover", cr.coverVolume);
            putC("compartment/sh.max", cr.bedHeightMaxTotal);
            putC("compartment/sh.inert", cr.inertHeight);
            putC("compartment/h.cyl", cr.cylinderHeight);
            putC("compartment/h.fb", cr.freeboardHeight);
            putC("compartment/h.fb.ratio", cr.freeboardPercent);
            const bool second = (c == 2 && cr.components.size() == 1 && !liftBed) ||
                                (fu.compartments.size() == 1 && f == 2);
            for (std::size_t pi = 0; pi < cr.components.size(); ++pi)
            {
                const int component = second ? 2 : static_cast<int>(pi) + 1;
                const VEComponentResult& p = cr.components[pi];
                DoWriteComponentResults(project, p, s, f, c, component);
                // A chosen resin is never touched; a position left without one is given the resin
                // the calculation took, or the plant pages and the printed report name no resin
                // for a bed that was designed with one.
                if (DetailData* name = project->FindDetail("compcomp/resin.name", s, f, c, component);
                    name && wxString(name->GetStringValue()).Trim().empty())
                    name->SetValue(wxString::FromUTF8(p.resinType));
            }
            project->SetShFlags(s, f, c, cr.bedHeightMinTotal, cr.bedHeightMaxTotal);
        }
    }
}

void VEBaseDesignAdaptor::DoWriteComponentResults(VEBaseProject* project, const VEComponentResult& p, int step,
                                                  int filter, int compartment, int component) const
{
    auto put = [&](const char* key, double v) { Put(project, key, v, step, filter, compartment, component); };
    put("compcomp/sh.deliver", p.heightDelivered);
    put("compcomp/sh.regen", p.heightRegenerated);
    put("compcomp/sh.exhaust", p.heightExhausted);
    put("compcomp/vol.deliver", p.volumeDelivered);
    put("compcomp/vol.min", p.volumeMin);
    put("compcomp/vol.regen", p.volumeRegenerated);
    put("compcomp/vol.exhaust", p.volumeExhausted);
    put("compcomp/sh.min", p.heightMin);
    put("compcomp/sh.max", p.heightMax);
    put("compcomp/vol.delivered", p.volumeDeliveredGiven);
    put("compcomp/il", p.cycleIonLoad);
    put("compcomp/ia", p.ionLoad);
    // An installed resin's volume is the entry the rating reads (a lift bed's whole bed at each
    // chamber, whose own share is its delivered volume): it is not written over.
    if (!project->RatesInstalledLine())
        put("compcomp/vol.total", p.volumeTotal);
    put("compcomp/nk", p.operatingCapacity);
    put("compcomp/ik", p.ionCapacity);
    put("compcomp/sib", p.specificIonLoad);
    put("compcomp/svb", p.specificVolumeLoad);
    put("compcomp/overrun", p.overrun);
    put("compcomp/sr", p.swelling);
    // An installed line's specific silica and organic loads are its anion line's figures, which the
    // check stores at the resins its pages show them for; a component's own would stand beside them.
    if (!project->RatesInstalledLine())
    {
        put("compcomp/sio2spec", p.silicaSpecificLoad);
        put("compcomp/tocspec", p.tocSpecificLoad);
    }
    put("compcomp/rmbsio2spec", p.levelPerSilicaLoad);
    put("compcomp/fouling.index", p.foulingIndex);
    put("compcomp/sf", p.safetyFactor);
}

} // namespace iex::ve
