#pragma once
// Constant tables of the reverse-osmosis module shared by its pages.

#include <vnroengine/PostTreatmentSequence.h>

#include <cstdint>
#include <string>

namespace ro_tables {

// The post-treatment steps as the engine's step table holds them.
inline constexpr int PostTreatmentStepCount = post_treatment::kKindCount;
const char* PostTreatmentKey(int index);
const char* PostTreatmentText(int index);
// The text shown for a step key, or an empty text when the key is not in the table.
std::string PostTreatmentTextForKey(const std::string& key);
// Separator entry of the list of available post-treatment steps.
extern const char* const SeparatorText;

struct Colour
{
    uint8_t red, green, blue, alpha;
};
// Background of the text fields of the element editor.
inline constexpr Colour ElementEditorFieldColour{255, 248, 208, 255};

} // namespace ro_tables
