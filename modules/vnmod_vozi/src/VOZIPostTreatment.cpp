// The post-treatment sequence of the closed-circuit product water in the project's treatment
// groups: treatment i holds step i and the water after it, treatment -1 the water entering the
// selected step, treatment -2 the water after the final step; liquid 20 is the product water.

#include <vnmod_vozi/VOZIProject.h>
#include "VOZISettings.h"

#include <vncore/Liquid.h>
#include <vnproject/Settings.h>
#include <vnproject/groups/ProductWater.h>

#include <wx/datetime.h>
#include <wx/log.h>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Each key forms the detail names of one ion, such as "stream/ca.mgl" or "liquid/ca.mgl", and must
// also be a key that Ions::EntryKey returns, since IonOf throws on one it cannot find.
const char* const kTreatmentIonKeys[] = {"na",  "ca",     "mg", "k",   "sr",  "ba",   "nh4", "fe2", "mn",
                                         "al",  "h.plus", "cl", "so4", "co3", "hco3", "no3", "f",   "sio2",
                                         "b",   "po4",    "br", "as3", "as5", "oh.minus", "co2"};

// Gives a reference into the caller's own table, so assigning through it changes that table. It
// therefore needs a table that may be changed, which is why the save methods work on a copy of
// their constant water.
IonValue& IonOf(Ions& ions, const std::string& key)
{
    for (int i = 0; i < Ions::Count; ++i)
        if (key == Ions::EntryKey(i))
            return ions.Entry(i);
    throw std::out_of_range("unknown ion key " + key);
}

// A detail the list lacks is passed over without an error. An infinity or NaN is stored as 0 with
// the not-computable mark, which LoadTreatmentWater turns back into kNotComputable. Unlike
// vozikeys::StoreNumber, it does not round for whole-number details.
void SetFinite(DetailList& list, const std::string& name, double value)
{
    DetailData* d = list.TryGetDetail(name);
    if (!d)
        return;
    if (std::isfinite(value)) {
        d->SetValue(value);
    } else {
        d->SetValue(0.0);
        d->SetNotComputable();
    }
}

// A setting the catalogue lacks reads as 0, where VOZIProject::Setting would throw; a caller
// cannot tell a missing limit from one of 0.
double SettingOrZero(const std::string& name)
{
    // The post-treatment limits are those of the reverse-osmosis catalogue.
    const DetailData d = vozisettings::Get("RO", name, "-", "-", "-");
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

} // namespace

// Finds the treatment or creates it with both detail groups. Loading allocates treatments only up
// to the stored count, so a sequence that has grown gets its further ones here: with a stored
// count of 2, saving four steps (0 to 3) creates treatment 3. Even a read of an absent id adds it
// to the project data.
TreatmentData& VOZIProject::Treatment(long id)
{
    ROProjectData* data = GetProjectData();
    TreatmentData* treatment = data->GetTreatment(id);
    if (!treatment) {
        treatment = data->InsertTreatment(id);
        treatment->GetDetails().LoadGroup("VOZI", "treat");
        treatment->GetDetails().LoadGroup("VOZI", "stream");
    }
    return *treatment;
}

// Reads back what SaveTreatmentWater stored, so a detail added to one method has to be added to
// the other. A detail the list lacks reads as 0, which is not the same as one marked not
// computable.
Liquid VOZIProject::LoadTreatmentWater(long id)
{
    const DetailList& list = Treatment(id).GetDetails();
    // A value the design could not form reads as not a number, as it was saved, so the water
    // copied into another treatment keeps it unformed instead of turning it into 0.
    const auto value = [&](const std::string& name) {
        const DetailData* d = list.TryGetDetail(name);
        if (d && d->IsNotComputable())
            return kNotComputable;
        return d ? d->GetDoubleValue() : 0.0;
    };
    Liquid l;
    l.flowRate = value("stream/flow");
    l.temperature = Temperature(value("stream/temp"), Temperature::Celsius);
    l.ph = value("stream/ph");
    l.tds = value("stream/tds");
    l.conductivity = value("stream/cond");
    l.conductivity25 = value("stream/cond25");
    l.osmoticPressure = value("stream/p.osmotic");
    l.ionicStrength = value("stream/ionic.strength");
    for (const char* key : kTreatmentIonKeys) {
        IonOf(l.meql, key).value = value(std::string("stream/") + key + ".meql");
        IonOf(l.mgl, key).value = value(std::string("stream/") + key + ".mgl");
    }
    l.lsi = value("stream/lsi.perm");
    l.rsi = value("stream/ri.perm");
    l.ccpp = value("stream/ccpp.perm");
    return l;
}

void VOZIProject::SaveTreatmentWater(const Liquid& water, long id)
{
    DetailList& list = Treatment(id).GetDetails();
    SetFinite(list, "stream/flow", water.flowRate);
    SetFinite(list, "stream/temp", water.temperature.GetCelsius());
    SetFinite(list, "stream/ph", water.ph);
    SetFinite(list, "stream/tds", water.tds);
    SetFinite(list, "stream/cond", water.conductivity);
    SetFinite(list, "stream/cond25", water.conductivity25);
    SetFinite(list, "stream/p.osmotic", water.osmoticPressure);
    SetFinite(list, "stream/ionic.strength", water.ionicStrength);
    // IonOf hands out changeable references, so the ions are read from a copy.
    Liquid copy = water;
    for (const char* key : kTreatmentIonKeys) {
        SetFinite(list, std::string("stream/") + key + ".meql", IonOf(copy.meql, key).value);
        SetFinite(list, std::string("stream/") + key + ".mgl", IonOf(copy.mgl, key).value);
    }
    // The permeate indices of a treated water are shown, never judged.
    const std::pair<const char*, double> indices[] = {
        {"stream/lsi.perm", water.lsi}, {"stream/ri.perm", water.rsi}, {"stream/ccpp.perm", water.ccpp}};
    for (const auto& [name, value] : indices) {
        SetFinite(list, name, value);
        if (DetailData* d = list.TryGetDetail(name))
            d->SetRangeFlag(0);
    }
}

// Takes the step as it stands after the calculation; ApplyTreatmentSequence calls it with the
// step's place in the sequence as the id.
void VOZIProject::SaveTreatmentStep(const PostTreatmentStep& step, long id)
{
    DetailList& list = Treatment(id).GetDetails();
    const auto text = [&](const char* name, const std::string& value) {
        if (DetailData* d = list.TryGetDetail(name))
            d->SetValue(wxString::FromUTF8(value));
    };
    text("treat/type", step.type);
    text("treat/chemical", step.chemical);
    text("treat/unit", step.unit);
    SetFinite(list, "treat/amount", step.amount);
    if (DetailData* d = list.TryGetDetail("treat/report"))
        d->SetValue(step.report);
}

// Entry 0 of the result is the permeate, followed by the stored steps in order. A treatment
// without a type is dropped and the later ones move up: if treatment 2 of 3 is empty, treatment 3
// becomes entry 2, and the next ApplyTreatmentSequence stores it as treatment 2.
std::vector<PostTreatmentStep> VOZIProject::LoadTreatmentSteps()
{
    std::vector<PostTreatmentStep> steps(1);
    // The permeate entry exists even with no stored steps; its report flag then stays true,
    // because treatment 0's flag is read only when the count is above 0.
    steps[0].type = "PTS_PERMEATE";
    steps[0].report = true;
    const long count = GetLong("arrangement/treat.count");
    // The count comes from stored data and Treatment creates each id it is asked for, so the bound
    // of 99 steps keeps a wild count from filling the tree.
    for (long i = 1; i <= count && i < 100; ++i) {
        const DetailList& list = Treatment(i).GetDetails();
        const auto text = [&](const char* name) {
            const DetailData* d = list.TryGetDetail(name);
            return d ? d->GetStdStringValue() : std::string();
        };
        PostTreatmentStep step;
        step.type = text("treat/type");
        step.chemical = text("treat/chemical");
        step.unit = text("treat/unit");
        if (const DetailData* d = list.TryGetDetail("treat/amount"))
            step.amount = d->GetDoubleValue();
        if (const DetailData* d = list.TryGetDetail("treat/report"))
            step.report = d->GetBoolValue();
        // A kind this program does not know (a newer or damaged file) stays in the sequence, so
        // that saving keeps it; it changes no water, and the page lists it not.
        if (!step.type.empty() && post_treatment::KindIndex(step.type) != 0)
            steps.push_back(step);
    }
    // The permeate's own report flag is stored with treatment 0.
    if (const DetailData* d = Treatment(0).GetDetails().TryGetDetail("treat/report"))
        if (count > 0)
            steps[0].report = d->GetBoolValue();
    return steps;
}

PostTreatmentSettings VOZIProject::PostTreatmentLimits()
{
    PostTreatmentSettings s;
    s.phLimit = SettingOrZero("treat.def.ph.limit");
    s.lsiTarget = SettingOrZero("treat.def.lsi.target");
    s.bwCo2Max = SettingOrZero("treat.def.bw.co2.max");
    s.bwCo2Std = SettingOrZero("treat.def.bw.co2.std");
    s.swCo2Std = SettingOrZero("treat.def.sw.co2.std");
    s.swCaco3Add = SettingOrZero("treat.def.sw.caco3.add");
    s.removeCo2Min = SettingOrZero("treat.remove.co2.min");
    s.removeCo2Std = SettingOrZero("treat.remove.co2.std");
    s.splitStd = SettingOrZero("treat.split.perm.std");
    // The limits are keyed by the bare chemical name: "co2" holds the setting "treat.add.co2.max".
    for (const char* chemical : {"co2", "hcl", "h2so4", "naoh", "cacl2", "nahco3"})
        s.doseMax[chemical] = SettingOrZero(std::string("treat.add.") + chemical + ".max");
    return s;
}

// One auxiliary water serves the whole sequence, and the first blend step decides which: liquid 10
// for "PTS_BLEND_OTHER", otherwise liquid 0. A sequence without a blend gets a water with zero
// flow.
Liquid VOZIProject::BlendWater(const std::vector<PostTreatmentStep>& steps)
{
    for (const PostTreatmentStep& step : steps)
        if (post_treatment::IsBlend(step.type))
            return LoadLiquid(step.type == "PTS_BLEND_OTHER" ? 10 : 0);
    Liquid none;
    none.flowRate = 0.0;
    return none;
}

// Runs the steps on the water stored in treatment 0, so the permeate must have been saved there
// first. The steps are handed to the calculation as changeable and are saved only after it,
// together with the water each one leaves.
Liquid VOZIProject::ApplyTreatmentSequence(std::vector<PostTreatmentStep>& steps, long selected)
{
    // Read before the loop below writes treatment 0 again; it is also the fallback for the
    // entering water.
    const Liquid start = LoadTreatmentWater(0);
    Liquid water = start;
    Liquid auxiliary = BlendWater(steps);
    std::vector<Liquid> after;
    post_treatment::Apply(steps, water, auxiliary, &after);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SaveTreatmentStep(steps[i], static_cast<long>(i));
        SaveTreatmentWater(after[i], static_cast<long>(i));
    }
    // The water entering a step is the one after the step before it: selected 3 takes entry 2,
    // while 0 and 1 both take entry 0. With four steps, selected 6 would need entry 5, so the
    // starting water is used.
    const long entering = std::max(0L, selected - 1);
    SaveTreatmentWater(entering < static_cast<long>(after.size()) ? after[static_cast<size_t>(entering)] : start, -1);
    SaveTreatmentWater(water, -2);
    // The permeate entry is not counted: four entries store 3, matching the 1 to count walk of
    // LoadTreatmentSteps. Treatments left from a longer sequence stay in the tree, but the count
    // keeps them from being read as steps.
    SetNumber("arrangement/treat.count", static_cast<double>(steps.size()) - 1.0);
    bool other = false;
    for (const PostTreatmentStep& step : steps)
        other = other || step.type == "PTS_BLEND_OTHER";
    if (DetailData* d = GetProjectData()->FindDetail("arrangement/treat.blend.other", -1, -1, -1, -1))
        d->SetValue(other);
    SaveProductWater(water);
    return water;
}

// Does nothing when the project has no product liquid. The entered values (".orig") and their
// units are written along with the calculated ones, so that both describe the same water.
void VOZIProject::SaveProductWater(const Liquid& water)
{
    LiquidData* product = GetProjectData()->GetLiquid(20);
    if (!product)
        return;
    DetailList& d = product->GetDetails();
    Liquid copy = water;
    for (const char* key : kTreatmentIonKeys) {
        const double mgl = IonOf(copy.mgl, key).value;
        SetFinite(d, std::string("liquid/") + key + ".meql", IonOf(copy.meql, key).value);
        SetFinite(d, std::string("liquid/") + key + ".mgl", mgl);
        // The entered value is the mg/l figure because the unit set next is mg/l; the two must
        // change together.
        SetFinite(d, std::string("liquid/") + key + ".orig", mgl);
        if (DetailData* unit = d.TryGetDetail(std::string("liquid/") + key + ".unit"))
            unit->SetValue(wxString("mg/l"));
    }
    // A pasted or reopened product water must not carry an old sodium/chloride balance.
    for (const char* name : {"liquid/na.plus.meql", "liquid/na.plus.mgl", "liquid/cl.plus.meql", "liquid/cl.plus.mgl"})
        SetFinite(d, name, 0.0);
    SetFinite(d, "liquid/temp", water.temperature.GetCelsius());
    SetFinite(d, "liquid/temp.orig", water.temperature.GetCelsius());
    // The literal is split because a hexadecimal escape takes every hex digit that follows, and
    // the C of the unit would be read as part of the degree sign's last byte.
    if (DetailData* unit = d.TryGetDetail("liquid/temp.unit"))
        unit->SetValue(wxString::FromUTF8("\xC2\xB0" "C"));
    SetFinite(d, "liquid/ph", water.ph);
    SetFinite(d, "liquid/tds", water.tds);
    SetFinite(d, "liquid/cond", water.conductivity);
    SetFinite(d, "liquid/p.osmotic", water.osmoticPressure);
    SetFinite(d, "liquid/ionic.strength", water.ionicStrength);
    SetFinite(d, "liquid/flow.rate", water.flowRate);
    if (DetailData* type = d.TryGetDetail("liquid/water.type"))
        type->SetValue(wxString("WT_PERMEATE"));
}

// Brings the stored sequence up to date with a fresh design and returns the steps as the
// calculation left them. It throws with the design's failure reason before any treatment water is
// replaced.
std::vector<PostTreatmentStep> VOZIProject::InitializePostTreatment()
{
    // A project that still needs its initialisation keeps the steps it already holds (a stored
    // project reopened before its first calculation would otherwise lose them).
    CalculateDesign();
    if (!m_design || !m_designValid)
        throw std::runtime_error("The design has no permeate to treat: " +
                                 (m_designFailureReason.empty() ? std::string("calculate the design first.")
                                                                : m_designFailureReason));
    const Liquid permeate = m_design->GetResults().GetProduct();
    std::vector<PostTreatmentStep> steps = LoadTreatmentSteps();
    // Has to come before ApplyTreatmentSequence, which takes its starting water from treatment 0
    // and would otherwise treat the permeate of an earlier design.
    SaveTreatmentWater(permeate, 0);
    // The product is a permeate from the feed's country, sampled now.
    post_treatment::PrepareProductWater(*GetProjectData());
    ApplyTreatmentSequence(steps, 0);
    return steps;
}
