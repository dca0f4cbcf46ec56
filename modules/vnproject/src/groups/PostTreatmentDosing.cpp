/*
 * Adds up how much of each chemical the post-treatment steps dose and stores the sums in the cost
 * details of the project. The list of chemicals drives both ends: it sets up the sums before the
 * steps are read and names the details that are written afterwards. A chemical that no step uses
 * therefore gets 0, which also clears a value from an earlier run.
 */
#include <vnproject/groups/PostTreatmentDosing.h>

#include <vnproject/DetailData.h>
#include <vnproject/groups/ROProjectData.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace post_treatment_cost {

const std::vector<Chemical>& Chemicals()
{
    static const std::vector<Chemical> chemicals = {
        {"hcl", "HCl"},     {"h2so4", "H2SO4"}, {"naoh", "NaOH"},     {"caoh2", "Ca(OH)2"},
        {"caco3", "CaCO3"}, {"cacl2", "CaCl2"}, {"nahco3", "NaHCO3"}, {"co2", "CO2"}};
    return chemicals;
}

void StoreDosings(ROProjectData& data)
{
    std::map<std::string, double> sums;
    for (const Chemical& c : Chemicals())
        sums[c.key] = 0.0;
    const DetailData* count = data.FindDetail("arrangement/treat.count", -1, -1, -1, -1);
    // A damaged count cannot make the loop run away: no sequence holds more than 100 steps.
    const long steps = count ? std::clamp(count->GetLongValue(), 0L, 100L) : 0L;
    // Step ids start at 1. A gap is skipped and does not end the loop, so step 3 still counts if
    // step 2 is missing.
    for (long i = 1; i <= steps; ++i) {
        const TreatmentData* step = data.GetTreatment(i);
        if (!step)
            continue;
        const DetailData* type = step->GetDetails().TryGetDetail("treat/type");
        const DetailData* chemical = step->GetDetails().TryGetDetail("treat/chemical");
        const DetailData* amount = step->GetDetails().TryGetDetail("treat/amount");
        if (!type || !chemical || !amount || !type->GetStringValue().StartsWith("PTS_ADD"))
            continue;
        // The steps store the chemical's key ("naoh"); a display name ("NaOH") is no key.
        const auto sum = sums.find(chemical->GetStringValue().utf8_string());
        // A single NaN or infinity would spoil the whole sum, so such an amount is left out. Two
        // "naoh" steps with 2.0 and 3.0 give 5.0.
        const double value = amount->GetDoubleValue();
        if (sum != sums.end() && std::isfinite(value))
            sum->second += value;
    }
    for (const Chemical& c : Chemicals())
        if (DetailData* dosing = data.FindDetail(wxString("cost/post.dosing.") + c.key, -1, -1, -1, -1))
            dosing->SetValue(sums[c.key]);
}

} // namespace post_treatment_cost
