// Texts of the line pages: translated messages with numbers.
#include "VEPages.h"

#include <gtest/gtest.h>

namespace
{

// A translated message is formatted only when it holds the original's conversions in their order;
// otherwise the original text is.
TEST(VePageTexts, TranslatedFormatIsUsedOnlyWithTheSameConversions)
{
    const wxString english = "Level below %.2f %s.";
    struct Case
    {
        const char* translated;
        const char* shown;
    };
    const Case cases[] = {
        {"Stufe unter %.2f %s.", "Stufe unter 30.00 [g/l]."},
        {"Stufe unter %s %.2f.", "Level below 30.00 [g/l]."},
        {"Stufe unter %.2f.", "Level below 30.00 [g/l]."},
        {"Stufe unter %d %s.", "Level below 30.00 [g/l]."},
        {"100%% Stufe unter %.2f %s.", "100% Stufe unter 30.00 [g/l]."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iex::ve::FormatChecked(english, c.translated, 30.0, "[g/l]"), c.shown) << c.translated;
}

} // namespace
