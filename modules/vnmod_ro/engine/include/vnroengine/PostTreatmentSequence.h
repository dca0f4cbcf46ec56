#pragma once
// A post-treatment sequence applied to a permeate: the steps in order, the limits and defaults of
// each step's parameter from the water entering it, the report selection, and the default
// post-treatment fitted to an LSI target. Free of storage and windows, so that every membrane
// module's post-treatment page can use it.

#include <vnroengine/PostTreatmentStep.h>

#include <vncore/Liquid.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The master-data values the sequence works with.
struct PostTreatmentSettings
{
    double phLimit = 0.0;     // pH limit for potable water
    double lsiTarget = 0.0;   // LSI the default treatment aims at
    double bwCo2Max = 0.0;    // CO2 above which the first default begins with a CO2 removal, mg/l
    double bwCo2Std = 0.0;    // CO2 left by that removal, mg/l
    double swCo2Std = 0.0;    // CO2 set by the second default, mg/l
    double swCaco3Add = 0.0;  // CaCO3 dose of the second default, mg/l
    double removeCo2Min = 0.0; // lowest CO2 left by a removal, % of the entering CO2
    double removeCo2Std = 0.0; // CO2 left by a new removal, % of the entering CO2
    double splitStd = 0.0;     // share of a new split, %
    std::map<std::string, double> doseMax; // highest dose by chemical key, mg/l
};

namespace post_treatment {

// Step kinds in their fixed order (the order of the parameter pages).
constexpr int kKindCount = 13;

// The post-treatment step table: two parallel tables, the step keys and the labels the pages
// show for them (untranslated), indexed alike. Every user of the step kinds reads this one.
struct PostTreatmentStepTable
{
    const char* keys[kKindCount];
    const char* labels[kKindCount];
};
extern const PostTreatmentStepTable kStepTable;

const char* KindKey(int index);   // "" outside the table
const char* KindLabel(int index); // "" outside the table
int KindIndex(const std::string& key);
// The chemical key of a chemical's name: lower case, parentheses removed ("Ca(OH)2" -> "caoh2").
std::string ChemicalKey(const std::string& name);
bool IsDosing(const std::string& key);   // "PTS_ADD..." or "PTS_REMOVE..."
bool IsBlend(const std::string& key);    // "PTS_BLEND..."

// Applies every step in order to `water`; `auxiliary` carries the blend water in and the split
// share from a split to its combination. The water after step i is put into after[i] when a
// list is given. A CO2 removal whose target lies outside 5..99 % of the CO2 is corrected in the
// step itself.
void Apply(std::vector<PostTreatmentStep>& steps, Liquid& water, Liquid& auxiliary,
           std::vector<Liquid>* after = nullptr);

struct ParameterRange
{
    double lower = 0.0;
    double upper = 0.0;
};

// The range of a step's parameter from the water entering it (a blend: up to the flow of the
// blend water). A new step first gets its defaults; a dose above its limit is lowered to it.
ParameterRange PrepareStep(PostTreatmentStep& step, const Liquid& entering, double blendFlow,
                           const PostTreatmentSettings& settings, bool isNew);

// One more step's report flag was set: at five reported steps the first reported middle step
// (neither the permeate nor the last one) gives its flag up.
void AddReportSelection(std::vector<PostTreatmentStep>& steps, int& reportCount);
// Doses and CO2 targets after the index go back to 0 (blend and split amounts stay).
void ResetDosingAmountsAfter(std::vector<PostTreatmentStep>& steps, std::size_t index);

// Fits the NaOH dose of the step at the index to the LSI target by bisection (0.01 mg/l, then
// rounded up to 0.1 mg/l). False when even the highest dose stays below the target or the
// result's pH is not below the potable limit. `result` is the water after the whole sequence.
bool FitNaOH(std::vector<PostTreatmentStep>& steps, std::size_t index, const Liquid& start,
             const PostTreatmentSettings& settings, Liquid& result);

// Replaces the sequence by the default post-treatment (every step reported). False, with the
// permeate alone left, when neither variant reaches the target below the pH limit.
bool ApplyDefault(std::vector<PostTreatmentStep>& steps, const Liquid& start, const PostTreatmentSettings& settings,
                  int& reportCount);

} // namespace post_treatment
