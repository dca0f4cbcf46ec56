/*
 * Brings a project's details in line with the settings catalogue: limits are refreshed on every
 * run, while start values are filled in only where a detail is still zero or waiting for one, or
 * where the resin or chemical it depends on has changed. Initialize drives the other methods,
 * which all work on the same m_project and pass over details the project does not have. The order
 * matters: stored regeneration steps are first matched to the chosen chemicals, then the
 * chemical-dependent defaults are set, and only then is a default sequence built from those
 * chemicals. Feed limits come last and leave the entered concentrations alone, though the
 * temperature is pulled into its range.
 */
#include <vnmod_ca/CAProjectInitializer.h>
#include <vnmod_ca/CAProject.h>

#include "CASettings.h"

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/groups/IEXProjectData.h>

#include <algorithm>
#include <string>
#include <vector>

namespace iex::ca
{

using namespace settings;

namespace
{
// Copies each limit on its own: where the setting has no minimum or no maximum, the target keeps
// the limit it had.
void TakeRange(DetailData& target, const DetailData& s)
{
    if (s.HasMinValue())
        target.SetMinValue(s.GetMinValue());
    if (s.HasMaxValue())
        target.SetMaxValue(s.GetMaxValue());
}

// The setting's range; its value too where the target holds none yet or still waits for it.
void TakeDefault(DetailData* target, const DetailData& s)
{
    // A detail the project lacks and a setting the catalogue lacks both end here quietly, so
    // callers can pass the result of a lookup straight in.
    if (!target || !s.IsOk())
        return;
    TakeRange(*target, s);
    // Zero counts as not set. With a default of 1.5, a stored 0 becomes 1.5 and a stored 2 stays
    // 2, unless the detail is still flagged as needing its start value.
    if (target->GetDoubleValue() == 0.0 || target->NeedsInit())
    {
        target->SetValue(s.GetDoubleValue());
        // Clearing the flag is what protects the value from now on; left set, the next run would
        // overwrite whatever was entered in the meantime.
        target->SetNeedsInit(false);
    }
}

// For measured feed data and the like: the value stays as entered, even when it is zero, because a
// zero concentration is a valid input and not a gap to fill.
void TakeRangeOnly(DetailData* target, const DetailData& s)
{
    if (target && s.IsOk())
        TakeRange(*target, s);
}
} // namespace

// Needs m_project to be set. It can run again on a project already filled: limits are renewed, and
// a non-zero value survives unless its flag, its resin or its chemical calls for a new one.
void CAProjectInitializerDefault::Initialize()
{
    CAProject& p = *m_project;
    // Every setting the rules read, checked before the first rule changes a detail: a master
    // database that lacks one leaves the project as it was and names what is missing.
    static const char* const required[] = {
        "filter.d.init", "fh.ratio.init", "v.cross.standardrange", "sh.max.standardrange", "wqba.init",
        "wqcamg.init",   "wqsr.init",     "wqx1.init",             "wqx2.init",            "temp.range",
        "ca.range",      "mg.range",      "ba.range",              "sr.range",             "ph.range",
        "hg.range",      "fe2fe3.range",  "heavymetals.range",     "tss.range",            "cl.free.range",
        "h2o2.range",    "bw.temp.range", "konza1.portion.init",   "konza2.portion.init",  "cond.konza1.portion.init",
        "cond.konza2.portion.init"};
    // Stops at the first name that is lacking. Settings looked up by resin or chemical are not in
    // the list, since their keys are known only from the project; where one of those is absent,
    // its detail is simply left as it is.
    for (const char* name : required)
        if (!GetSetting(name).IsOk())
            throw MissingSetting(name);

    FollowTheChemicalsInTheSequence();

    TakeDefault(p.FindDetail("filter/d", 1, 1), GetSetting("filter.d.init"));
    TakeDefault(p.FindDetail("compartment/h.fb.ratio.in", 1, 1, 1), GetSetting("fh.ratio.init"));
    // The limit depends on the resin, so without a resin detail there is no key to look it up with
    // and the value is left alone.
    if (const DetailData* resin = p.FindDetail("compcomp/resin.name", 1, 1, 1, 1))
        TakeDefault(p.FindDetail("filter/dp", 1, 1), GetSetting("dp.max", "-", resin->GetStdStringValue()));
    TakeDefault(p.FindDetail("filter/v", 1, 1), GetSetting("v.cross.standardrange"));
    TakeDefault(p.FindDetail("compartment/sh.max.total", 1, 1, 1), GetSetting("sh.max.standardrange"));

    ApplyStepComponentDefaults();

    TakeDefault(p.FindDetail("step/wqba", 1), GetSetting("wqba.init"));
    TakeDefault(p.FindDetail("step/wqcamg", 1), GetSetting("wqcamg.init"));
    TakeDefault(p.FindDetail("step/wqsr", 1), GetSetting("wqsr.init"));
    TakeDefault(p.FindDetail("step/wqx1", 1), GetSetting("wqx1.init"));
    TakeDefault(p.FindDetail("step/wqx2", 1), GetSetting("wqx2.init"));
    // The permissible end point the resins page shows beside the requested one is the lowest
    // end point the requested one may take.
    for (const char* key : {"step/wqcamg", "step/wqsr", "step/wqba"})
    {
        // Must come after the TakeDefault calls above, which set the minimum that is copied here.
        // If the requested end point has a minimum of 0.5, the permissible one shows 0.5; without
        // a minimum it shows 0.
        const DetailData* requested = p.FindDetail(key, 1);
        DetailData* permissible = p.FindDetail(wxString(key) + ".info", 1);
        if (requested && permissible)
            permissible->SetValue(requested->HasMinValue() ? requested->GetMinValue() : 0.0);
    }

    // Runs after ApplyStepComponentDefaults, which may just have filled in the regenerant that the
    // new steps take as their medium.
    CreateDefaultRegSeq();

    // Handled apart from the ions below because these limits must be converted to the entered unit
    // and the value is clamped to them.
    ApplyFeedTemperatureRange();
    for (const char* ion : {"ca", "mg", "ba", "sr"})
        if (DetailData* d = p.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1))
        {
            const DetailData s = GetSetting(std::string(ion) + ".range");
            TakeRangeOnly(d, s);
            // The limits were copied as plain numbers, so the unit they are expressed in has to go
            // with them.
            d->SetLimitUnit(s.GetUnit());
        }
    const std::pair<const char*, const char*> ranges[] = {
        {"liquid/ph", "ph.range"},   {"liquid/hg", "hg.range"},         {"liquid/fe2fe3", "fe2fe3.range"},
        {"liquid/heavymetals", "heavymetals.range"}, {"liquid/tss", "tss.range"}, {"liquid/cl.free", "cl.free.range"},
        {"liquid/h2o2", "h2o2.range"}};
    for (const auto& [key, setting] : ranges)
        TakeRangeOnly(p.FindLiquidDetail(key, 1), GetSetting(setting));
    TakeRangeOnly(p.FindDetail("step/bw.temp", 1), GetSetting("bw.temp.range"));
}

// Works in two passes: a cheap look at the stored details decides whether anything differs, and
// only then are the steps read as records, altered and saved. Both passes must apply the same
// rules for each step type; a rule added to just one of them would either never take effect or
// cost a needless read.
void CAProjectInitializerDefault::FollowTheChemicalsInTheSequence()
{
    CAProject& p = *m_project;
    const DetailData* rm = p.FindDetail("stepcomp/rm", 1, -1, -1, 1);
    const DetailData* cond = p.FindDetail("stepcomp/cond.chemical", 1, -1, -1, 1);
    // The sequence steps follow the chosen chemicals. The steps are written back only when one
    // of them takes another medium or is switched: the design reads them as they stand and writes
    // its own at the end of every run.
    IEXProjectData* data = p.GetProjectData();
    const bool progressive = p.GetBool("stepcomp/progressive", 1, -1, -1, 1);
    const bool condProgressive = p.GetBool("stepcomp/cond.progressive", 1, -1, -1, 1);
    // Whether any step is to change is read off the stored steps, as their records would show
    // them; reading every step as a record costs as much as writing them.
    const auto text = [](const DetailList& d, const char* key) {
        // An absent detail reads as empty text, so a step without a medium counts as different
        // from any named chemical.
        const DetailData* detail = d.TryGetDetail(key);
        return detail ? detail->GetStdStringValue() : std::string();
    };
    bool toFollow = false;
    for (const auto& [id, stored] : data->GetRegSeqStepList())
    {
        const DetailList& d = stored.GetDetails();
        const std::string type = text(d, "regseqstep/type");
        // A null medium means that the step type does not follow a chemical here, and its medium
        // is not compared.
        const DetailData* medium = type == "REGSEQ_COND" || type == "REGSEQ_COND_2" ? cond
                                   : type == "REGSEQ_REGEN_2"                        ? rm
                                                                                     : nullptr;
        if (medium && medium->GetStdStringValue() != text(d, "regseqstep/medium"))
            toFollow = true;
        if (type == "REGSEQ_REGEN_2" || type == "REGSEQ_COND_2")
        {
            const DetailData* active = d.TryGetDetail("regseqstep/active");
            // A step without the active detail counts as switched off. With progressive on and the
            // second regeneration step off, false differs from true and the second pass runs.
            if ((active && active->GetBoolValue()) != (type == "REGSEQ_REGEN_2" ? progressive : condProgressive))
                toFollow = true;
        }
    }
    if (!toFollow)
        return;
    std::vector<RegSeqStep> steps = data->GetRegSeqSteps();
    bool sequenceChanged = false;
    // A null medium or active pointer means that this field of the step is not to be touched. Only
    // a real difference sets sequenceChanged, so equal values never lead to a save.
    const auto follow = [&](RegSeqStep& s, const DetailData* medium, const bool* active) {
        if (medium)
            if (const std::string m = medium->GetStdStringValue(); m != s.medium)
            {
                s.medium = m;
                sequenceChanged = true;
            }
        if (active && *active != s.active)
        {
            s.active = *active;
            sequenceChanged = true;
        }
    };
    for (RegSeqStep& s : steps)
    {
        // The first conditioning step passes no switch: it follows the chemical, but its active
        // state is left as stored.
        if (s.type == "REGSEQ_COND")
            follow(s, cond, nullptr);
        else if (s.type == "REGSEQ_REGEN_2")
            follow(s, rm, &progressive);
        else if (s.type == "REGSEQ_COND_2")
            follow(s, cond, &condProgressive);
    }
    if (sequenceChanged)
        data->SaveRegSeqSteps(steps);
}

// Most values here are looked up by chemical and resin together, so the regenerant is settled
// first and the change flags are cleared last.
void CAProjectInitializerDefault::ApplyStepComponentDefaults()
{
    CAProject& p = *m_project;
    DetailData* rm = p.FindDetail("stepcomp/rm", 1, -1, -1, 1);
    DetailData* cond = p.FindDetail("stepcomp/cond.chemical", 1, -1, -1, 1);
    DetailData* resin = p.FindDetail("compcomp/resin.name", 1, 1, 1, 1);
    // Regenerant and conditioning values follow the resin and the chemicals.
    if (rm && (rm->GetStringValue().empty() || rm->NeedsInit()))
        rm->SetValue(wxString::FromUTF8(KeptMasterCatalogue::GetDefaultRegen(kModule, "C")));
    // A changed resin makes the old values unsuitable, so it forces new ones even over non-zero
    // entries.
    const bool resinChanged = resin && resin->HasChanged();
    // Does nothing unless the target, the chemical and the resin are all present and named, or if
    // the catalogue has no entry for the pair; range and value then both stay. A change of
    // chemical resets only the details tied to that chemical: a new conditioning chemical leaves
    // the regenerant's values standing.
    auto chemical = [&](const char* key, const char* setting, DetailData* chem) {
        DetailData* target = p.FindDetail(key, 1, -1, -1, 1);
        if (!target || !chem || !resin || chem->GetStringValue().empty() || resin->GetStringValue().empty())
            return;
        const DetailData s = GetSetting(setting, chem->GetStdStringValue(), resin->GetStdStringValue());
        if (!s.IsOk())
            return;
        TakeRange(*target, s);
        if (target->GetDoubleValue() == 0.0 || target->NeedsInit() || resinChanged || chem->HasChanged())
        {
            target->SetValue(s.GetDoubleValue());
            target->SetNeedsInit(false);
        }
    };
    chemical("stepcomp/rmb", "rmb.init", rm);
    chemical("stepcomp/konz.d", "konzd.init", rm);
    chemical("stepcomp/konz.a1", "konza1.init", rm);
    if (DetailData* share = p.FindDetail("stepcomp/konz.a1.portion", 1, -1, -1, 1))
    {
        const DetailData s = GetSetting("konza1.portion.init");
        TakeRange(*share, s);
        if (!p.GetBool("stepcomp/progressive", 1, -1, -1, 1))
            share->SetValue(100.0);
        if (share->GetDoubleValue() == 0.0 || share->NeedsInit())
        {
            share->SetValue(s.GetDoubleValue());
            share->SetNeedsInit(false);
        }
    }
    chemical("stepcomp/konz.a2", "konza2.init", rm);
    TakeDefault(p.FindDetail("stepcomp/konz.a2.portion", 1, -1, -1, 1), GetSetting("konza2.portion.init"));
    chemical("stepcomp/reg.temp", "reg.temp.init", rm);
    chemical("stepcomp/cond.konz.d", "cond.konzd.init", cond);
    chemical("stepcomp/cond.consumption", "cond.consumption.init", cond);
    chemical("stepcomp/cond.temp", "cond.temp.init", cond);
    chemical("stepcomp/cond.konz.a1", "cond.konza1.init", cond);
    TakeDefault(p.FindDetail("stepcomp/cond.konz.a1.portion", 1, -1, -1, 1), GetSetting("cond.konza1.portion.init"));
    TakeDefault(p.FindDetail("stepcomp/cond.konz.a2.portion", 1, -1, -1, 1), GetSetting("cond.konza2.portion.init"));
    chemical("stepcomp/cond.konz.a2", "cond.konza2.init", cond);
    // Only after the last chemical() call, which still reads these flags. Left set, they would
    // make every later run replace entered values with the defaults.
    for (DetailData* d : {resin, rm, cond})
        if (d)
            d->SetChanged(false);
}

void CAProjectInitializerDefault::ApplyFeedTemperatureRange()
{
    DetailData* t = m_project->FindLiquidDetail("liquid/temp.orig", 1);
    if (!t)
        return;
    // The range is kept in degrees Celsius; the limits go into the unit the brine's
    // temperature is entered in (a detail of the brine, not of the project).
    const Temperature::Unit unit = m_project->EnteredTemperatureUnit();
    const DetailData s = GetSetting("temp.range");
    // 5 degrees Celsius becomes 41 in Fahrenheit and 278.15 in the remaining case, which is taken
    // as Kelvin.
    auto convert = [&](double c) {
        if (unit == Temperature::Celsius)
            return c;
        if (unit == Temperature::Fahrenheit)
            return c * 9.0 / 5.0 + 32.0;
        return c + 273.15;
    };
    // The fallbacks for a missing limit are used as they stand, without conversion, in whichever
    // unit is entered.
    const double lo = s.HasMinValue() ? convert(s.GetMinValue()) : 0.0;
    const double hi = s.HasMaxValue() ? convert(s.GetMaxValue()) : 99999.0;
    t->SetMinValue(lo);
    t->SetMaxValue(hi);
    // Unlike the other feed details, the value itself is moved into the range: with limits of 41
    // and 140, an entry of 150 becomes 140 and one of 0 becomes 41. std::clamp requires lo not to
    // exceed hi.
    t->SetValue(std::clamp(t->GetDoubleValue(), lo, hi));
}

// Builds a sequence only for a project that has no steps, so an existing or edited one is never
// replaced or added to.
void CAProjectInitializerDefault::CreateDefaultRegSeq()
{
    CAProject& p = *m_project;
    IEXProjectData* data = p.GetProjectData();
    // Asked of the stored steps themselves: reading them as records only to count them costs a
    // fifth of a design run.
    if (!data->GetRegSeqStepList().empty())
        return;
    const wxString rm = p.GetText("stepcomp/rm", 1, -1, -1, 1);
    const wxString cond = p.GetText("stepcomp/cond.chemical", 1, -1, -1, 1);
    // The velocity and duration of each step come from the catalogue; the backwash has none:
    // its velocity follows from the bed expansion at the design.
    const struct
    {
        const char* type;
        wxString medium;
        const char* direction;
        // A null velocity or duration means that the row has no setting for it, and the step's
        // detail is then not written.
        const char* velocity;
        const char* duration;
    } rows[] = {
        {"REGSEQ_BRINEDISP", "REGSEQ_DEMI_WATER", "DOWN", "regseq.brinedisp.v.init", "regseq.brinedisp.t.init"},
        {"REGSEQ_BW", "REGSEQ_DEMI_WATER", "UP", nullptr, nullptr},
        {"REGSEQ_REGEN", rm, "DOWN", "regseq.regen.v.init", nullptr},
        {"REGSEQ_REGEN_2", rm, "DOWN", "regseq.regen.v.init", nullptr},
        {"RESEQ_WASH", "REGSEQ_DEMI_WATER", "DOWN", "regseq.wash.down.v.init", "regseq.wash.down.t.init"},
        {"REGSEQ_COND", cond, "UP", "regseq.cond.v.init", nullptr},
        {"REGSEQ_COND_2", cond, "UP", "regseq.cond.v.init", nullptr},
        {"RESEQ_WASH", "REGSEQ_DEMI_WATER", "UP", "regseq.wash.up.v.init", "regseq.wash.up.t.init"},
        {"REGSEQ_BRINEINJ", "REGSEQ_BRINE", "DOWN", "regseq.brineinj.v.init", "regseq.brineinj.t.init"},
    };
    // Checked before the first step is added: a catalogue without them names what is missing.
    for (const auto& row : rows)
        for (const char* name : {row.velocity, row.duration})
            if (name && !GetSetting(name).IsOk())
                throw MissingSetting(name);
    for (const auto& row : rows)
    {
        RegSeqStepData* step = data->InsertRegSeqStepAtFirstNewIndex(0);
        DetailList& d = step->GetDetails();
        // The group has to be loaded before the values are set, because set() silently skips a key
        // the step does not hold.
        d.LoadGroup(p.GetModuleType(), "regseqstep");
        auto set = [&](const char* key, auto value) {
            if (DetailData* x = d.TryGetDetail(key))
                x->SetValue(value);
        };
        set("regseqstep/type", wxString(row.type));
        set("regseqstep/medium", row.medium);
        set("regseqstep/removeable", false);
        set("regseqstep/direction", wxString(row.direction));
        if (row.velocity)
            set("regseqstep/v", GetSetting(row.velocity).GetDoubleValue());
        if (row.duration)
        {
            // The same duration is stored twice, in hours and in minutes, and the two must agree:
            // 0.5 hours is also written as 30 minutes.
            const double hours = GetSetting(row.duration).GetDoubleValue();
            set("regseqstep/t", hours);
            set("regseqstep/t.minutes", hours * 60.0);
        }
    }
}

} // namespace iex::ca
