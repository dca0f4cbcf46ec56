/*
 * Runs a list of treatment steps over a water, works out the permitted amount of each step, and
 * builds a default sequence that aims at a target LSI below a pH limit. Apply is the common path:
 * it passes one water through the steps in order, so each step sees the result of those before it.
 * The fitting code repeats that run on a copy of the start water with trial NaOH doses. Step types
 * are recognised by their key strings, largely by prefix, so the keys in the table steer the
 * behaviour as well as naming the steps.
 */
#include <vnroengine/PostTreatmentSequence.h>

#include <vncore/IonTable.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace post_treatment {

// Keys and labels are matched by position, so a new kind must go into the same place in both
// lists.
const PostTreatmentStepTable kStepTable = {
    {"PTS_PERMEATE", "PTS_SPLIT_PERM", "PTS_COMBINE_PERM", "PTS_BLEND_FEED", "PTS_BLEND_OTHER", "PTS_ADD_CO2",
     "PTS_REMOVE_CO2", "PTS_ADD_ACID", "PTS_ADD_NAOH", "PTS_ADD_CAOH2", "PTS_ADD_CACO3", "PTS_ADD_CACL2",
     "PTS_ADD_NAHCO3"},
    {"Permeate", "Split permeate", "Combine permeate", "Blend with feed water", "Blend with other water", "Add CO2",
     "Remove CO2", "Add HCl or H2SO4", "Add NaOH", "Add Ca(OH)2", "Add CaCO3", "Add CaCl2", "Add NaHCO3"}};

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

// A concentration in meq/l whatever unit the ion value carries.
double Meql(const IonValue& ion, const char* key)
{
    if (ion.unit == "meq/l")
        return ion.value;
    return IonTable::Instance().ConvertToMeql(ion.value, key, ion.unit);
}

// The sequence applied to a copy of the start water, the steps themselves kept.
Liquid Run(std::vector<PostTreatmentStep>& steps, const Liquid& start)
{
    Liquid water = start;
    // Each run gets its own auxiliary water with zero flow, so one trial dose leaves nothing
    // behind for the next.
    Liquid auxiliary;
    auxiliary.flowRate = 0.0;
    Apply(steps, water, auxiliary);
    return water;
}

PostTreatmentStep Step(const char* type, const char* chemical, double amount)
{
    PostTreatmentStep s;
    s.type = type;
    s.chemical = chemical;
    s.unit = "mg/l";
    s.amount = amount;
    s.report = true;
    return s;
}

} // namespace

const char* KindKey(int index)
{
    return index >= 0 && index < kKindCount ? kStepTable.keys[index] : "";
}

const char* KindLabel(int index)
{
    return index >= 0 && index < kKindCount ? kStepTable.labels[index] : "";
}

// Returns -1 for an unknown key, which KindKey and KindLabel in turn answer with an empty string.
int KindIndex(const std::string& key)
{
    for (int i = 0; i < kKindCount; ++i)
        if (key == kStepTable.keys[i])
            return i;
    return -1;
}

// Drops brackets and lowers the case, so "Ca(OH)2" becomes "caoh2", the spelling used for the
// limits in PrepareStep and doseMax.
std::string ChemicalKey(const std::string& name)
{
    std::string key;
    for (char c : name)
        if (c != '(' && c != ')')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsDosing(const std::string& key)
{
    return StartsWith(key, "PTS_ADD") || StartsWith(key, "PTS_REMOVE");
}

bool IsBlend(const std::string& key)
{
    return StartsWith(key, "PTS_BLEND");
}

// Changes water and auxiliary in place. When after is given, its old content is dropped and entry
// i holds the water leaving step i.
void Apply(std::vector<PostTreatmentStep>& steps, Liquid& water, Liquid& auxiliary, std::vector<Liquid>* after)
{
    if (after)
        after->clear();
    for (PostTreatmentStep& step : steps) {
        water.ApplyPostTreatmentStep(step, auxiliary);
        if (after)
            after->push_back(water);
    }
}

// Returns the permitted range for the amount and, for a new step, fills in defaults. The entering
// water must be the one just before this step, because the CaCO3, Ca(OH)2 and CO2 removal limits
// follow from its content. Only additions have their amount capped here; for the other kinds the
// caller gets the range alone.
ParameterRange PrepareStep(PostTreatmentStep& step, const Liquid& entering, double blendFlow,
                           const PostTreatmentSettings& settings, bool isNew)
{
    ParameterRange range;
    const std::string& key = step.type;
    if (StartsWith(key, "PTS_ADD")) {
        if (isNew) {
            step.unit = "mg/l";
            step.amount = 0.0;
        }
        const IonTable& table = IonTable::Instance();
        const double co2 = Meql(entering.meql.co2, "co2");
        const double h = Meql(entering.meql.hPlus, "h.plus");
        const std::string chemical = ChemicalKey(step.chemical);
        // The limit follows the acidity available to react, in meq/l, times the molar mass. With
        // co2 at 0.5 and h at 0, CaCO3 may reach 0.45 * 100.1, about 45 mg/l, and Ca(OH)2 0.25 *
        // 74.1 + 1.5, about 20 mg/l.
        if (chemical == "caco3")
            range.upper = (0.9 * co2 + 0.95 * h) * (table.GetMolarMass("ca") + table.GetMolarMass("co3"));
        else if (chemical == "caoh2")
            range.upper = 0.5 * (h + co2) * (table.GetMolarMass("ca") + 2.0 * table.GetMolarMass("oh.minus")) + 1.5;
        else {
            const auto it = settings.doseMax.find(chemical);
            // A chemical without a configured maximum gets the limit 0, which also brings its dose
            // down to 0 below.
            range.upper = it != settings.doseMax.end() ? it->second : 0.0;
        }
        // The negated test catches a limit that is not a number as well as a negative one.
        if (!(range.upper >= 0.0))
            range.upper = 0.0;
        step.amount = std::min(step.amount, range.upper);
    } else if (key == "PTS_REMOVE_CO2") {
        const double c = entering.mgl.co2.value;
        // The settings are percentages of the CO2 present: at 20 mg/l, a minimum of 10 gives a
        // lower bound of 2 and the upper bound is 19.8.
        range.lower = settings.removeCo2Min / 100.0 * c;
        range.upper = 0.99 * c;
        if (isNew) {
            step.chemical = "co2";
            step.unit = "mg/l";
            step.amount = settings.removeCo2Std / 100.0 * c;
        }
    } else if (IsBlend(key)) {
        if (isNew) {
            step.amount = 0.0;
            step.unit = "m3/h";
        }
        range.upper = blendFlow;
    } else if (key == "PTS_SPLIT_PERM") {
        if (isNew) {
            step.amount = settings.splitStd;
            step.unit = "%";
        }
        range.upper = 100.0;
    }
    return range;
}

// Keeps the number of reported steps at five or fewer when one more is selected. Once five are
// reached, the first reported step between the first and last entries is deselected and the count
// stays as it is.
void AddReportSelection(std::vector<PostTreatmentStep>& steps, int& reportCount)
{
    if (reportCount < 5) {
        ++reportCount;
        return;
    }
    for (std::size_t i = 1; i + 1 < steps.size(); ++i)
        if (steps[i].report) {
            steps[i].report = false;
            return;
        }
}

// Blend and split amounts are kept, as is the step at index itself; CO2 removal counts as dosing
// and is zeroed too.
void ResetDosingAmountsAfter(std::vector<PostTreatmentStep>& steps, std::size_t index)
{
    for (std::size_t i = index + 1; i < steps.size(); ++i)
        if (IsDosing(steps[i].type))
            steps[i].amount = 0.0;
}

// Finds the NaOH dose for the step at index, which must already be the NaOH step. The full
// permitted dose is tried first: if even that misses the LSI target, the search ends with false
// and the maximum left in the step. The bisection relies on the LSI rising with the dose.
bool FitNaOH(std::vector<PostTreatmentStep>& steps, std::size_t index, const Liquid& start,
             const PostTreatmentSettings& settings, Liquid& result)
{
    if (index >= steps.size())
        return false;
    const double maximum = settings.doseMax.count("naoh") ? settings.doseMax.at("naoh") : 0.0;
    steps[index].amount = maximum;
    result = Run(steps, start);
    if (!(result.lsi >= settings.lsiTarget))
        return false;
    // Bisection down to 0.01 mg/l; the step bound only guards against a limit that is no number.
    double low = 0.0, high = maximum, mid = maximum;
    for (int i = 0; i < 200 && high - low > 0.01; ++i) {
        mid = 0.5 * (low + high);
        steps[index].amount = mid;
        result = Run(steps, start);
        if (result.lsi > settings.lsiTarget)
            high = mid;
        else
            low = mid;
    }
    // Rounds up to the next 0.1 mg/l, so 12.34 becomes 12.4. The sequence is run again because the
    // pH check and the returned water must belong to the rounded dose.
    steps[index].amount = std::ceil(mid * 10.0) * 0.1;
    result = Run(steps, start);
    return settings.phLimit > result.ph;
}

// Replaces everything after the first step with a default treatment and returns whether one was
// found. The first route, optional CO2 removal and then NaOH, is tried only when the start water
// lies below both the pH limit and the LSI target. Otherwise, or if it fails, CO2 adjustment,
// CaCO3 and fitted NaOH follow.
bool ApplyDefault(std::vector<PostTreatmentStep>& steps, const Liquid& start, const PostTreatmentSettings& settings,
                  int& reportCount)
{
    const auto clear = [&] {
        steps.resize(std::min<std::size_t>(steps.size(), 1));
        reportCount = !steps.empty() && steps[0].report ? 1 : 0;
    };
    clear();
    Liquid result;
    if (settings.phLimit > start.ph && settings.lsiTarget > start.lsi) {
        // Position of the NaOH step, counting on the first step kept by clear(); a CO2 removal
        // step in between moves it to 2.
        std::size_t caustic = 1;
        bool complete = false;
        if (start.mgl.co2.value > settings.bwCo2Max) {
            steps.push_back(Step("PTS_REMOVE_CO2", "co2", settings.bwCo2Std));
            result = Run(steps, start);
            complete = result.lsi >= settings.lsiTarget;
            caustic = 2;
        }
        if (!complete) {
            steps.push_back(Step("PTS_ADD_NAOH", "naoh", 0.0));
            complete = FitNaOH(steps, caustic, start, settings, result);
        }
        if (complete) {
            // Step() marks each new entry as reported, so the count grows by the number of entries
            // added.
            reportCount += static_cast<int>(steps.size()) - 1;
            return true;
        }
    }
    // Discards the steps of a failed first route before the second is built.
    clear();
    const double co2 = start.mgl.co2.value;
    // Tops CO2 up to the set level: with 5 present and 20 wanted, 15 mg/l is added.
    if (co2 < settings.swCo2Std)
        steps.push_back(Step("PTS_ADD_CO2", "co2", settings.swCo2Std - co2));
    else
        steps.push_back(Step("PTS_REMOVE_CO2", "co2", settings.swCo2Std));
    steps.push_back(Step("PTS_ADD_CACO3", "caco3", settings.swCaco3Add));
    steps.push_back(Step("PTS_ADD_NAOH", "naoh", 0.0));
    if (FitNaOH(steps, 3, start, settings, result)) {
        reportCount += 3;
        return true;
    }
    // On failure the list is cut back to its first step and the count matches it; the caller's
    // earlier steps are not restored.
    clear();
    return false;
}

} // namespace post_treatment
