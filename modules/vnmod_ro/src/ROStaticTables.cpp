#include <vnmod_ro/ROStaticTables.h>

namespace ro_tables {

namespace {
const char* const kKeys[PostTreatmentStepCount] = {
    "PTS_PERMEATE",   "PTS_SPLIT_PERM", "PTS_COMBINE_PERM", "PTS_BLEND_FEED", "PTS_BLEND_OTHER",
    "PTS_ADD_CO2",    "PTS_REMOVE_CO2", "PTS_ADD_ACID",     "PTS_ADD_NAOH",   "PTS_ADD_CAOH2",
    "PTS_ADD_CACO3",  "PTS_ADD_CACL2",  "PTS_ADD_NAHCO3"};
const char* const kTexts[PostTreatmentStepCount] = {
    "Permeate", "Split permeate", "Combine permeate", "Blend with feed water", "Blend with other water",
    "Add CO2",  "Remove CO2",     "Add HCl or H2SO4", "Add NaOH",              "Add Ca(OH)2",
    "Add CaCO3", "Add CaCl2",     "Add NaHCO3"};
} // namespace

const char* const SeparatorText = "-------------------------";

const char* PostTreatmentKey(int index)
{
    return index >= 0 && index < PostTreatmentStepCount ? kKeys[index] : "";
}

const char* PostTreatmentText(int index)
{
    return index >= 0 && index < PostTreatmentStepCount ? kTexts[index] : "";
}

std::string PostTreatmentTextForKey(const std::string& key)
{
    for (int i = 0; i < PostTreatmentStepCount; ++i)
        if (key == kKeys[i])
            return kTexts[i];
    return std::string();
}

} // namespace ro_tables
