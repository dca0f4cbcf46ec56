// A check page switched to another language and unit system while it is shown reads as the same
// page opened afresh in them: every label, unit, box title, tab and choice is the new one, but for
// the plant page's "Manual input" switch, which keeps the label it was made with.
#include "VECPagesFixture.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include <algorithm>

namespace
{

TEST_F(VecPages, PagesSwitchedWhileShownReadAsPagesOpenedAfresh)
{
    ASSERT_NE(NewFullLineWithPolisher("Live switch", "1000"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The installed vessels' cylinder heights, so that the filter page may be left.
    for (int step = 1; step <= 3; ++step)
        for (int filter = 1; filter <= 2; ++filter)
            for (int compartment = 1; compartment <= 2; ++compartment)
                try
                {
                    if (DetailData* height = Check()->FindDetail("compartment/h.cyl", step, filter, compartment, -1))
                        height->SetValue(4000.0);
                }
                catch (const std::exception&)
                {
                    // No such compartment in this line.
                }
    // Each page and one text it shows, which the switch must have translated.
    const std::pair<const char*, const char*> pages[] = {{"Arrangement", "Multistep process"},
                                                         {"Resins and regenerants", "Permissible limit"},
                                                         {"Plant parameter", "Gross flow rate"},
                                                         {"Filter dimensioning", "Filter area"},
                                                         {"Regeneration sequence", "Regeneration parameter"}};
    for (const auto& [label, text] : pages)
    {
        SCOPED_TRACE(label);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        if (std::string(label) != "Arrangement" && std::string(label) != "Resins and regenerants")
            for (const char* before : {"Plant parameter", "Filter dimensioning"})
            {
                if (std::string(before) == label)
                    break;
                ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
            }
        ASSERT_NE(ChoosePage(label), nullptr) << Errors();
        SwitchLanguage("de_DE");
        SwitchUnits("us");
        pagetest::Idle();
        std::vector<wxString> live = pagetest::ShownTexts(CurrentPage());
        if (std::string(label) == "Plant parameter")
        {
            auto kept = std::find(live.begin(), live.end(), wxString("Manual input"));
            ASSERT_NE(kept, live.end());
            *kept = wxGetTranslation("Manual input");
            std::sort(live.begin(), live.end());
        }
        const wxString translated = wxGetTranslation(text);
        ASSERT_NE(translated, wxString(text));
        EXPECT_TRUE(std::find(live.begin(), live.end(), translated) != live.end()) << translated;
        // The same page made again in that language and unit system (the tree names the pages
        // in it too).
        auto go = [this](const char* page) { return ChoosePage(wxGetTranslation(page)); };
        ASSERT_NE(go("Resins and regenerants"), nullptr) << Errors();
        if (std::string(label) != "Arrangement" && std::string(label) != "Resins and regenerants")
            for (const char* before : {"Plant parameter", "Filter dimensioning"})
            {
                if (std::string(before) == label)
                    break;
                ASSERT_NE(go(before), nullptr) << before << Errors();
            }
        ASSERT_NE(go(label), nullptr) << Errors();
        pagetest::Idle();
        const std::vector<wxString> fresh = pagetest::ShownTexts(CurrentPage());
        EXPECT_EQ(live, fresh) << pagetest::TextDifferences(live, fresh);
        SwitchLanguage("en_GB");
        SwitchUnits("iso");
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The resins page switched to German while it is shown reads as the page opened afresh in German,
// left and chosen again, but for the silica row's label, which keeps the text it was made with:
// every other row label, box title, column head, check box, radio button and choice entry is
// translated again.
TEST_F(VecPages, ResinsPageSwitchedWhileShownReadsAsOpenedAfreshButForItsSilicaLabel)
{
    ASSERT_NE(NewFullLineWithPolisher("Resins switched live", "1000"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    SwitchLanguage("de_DE");
    pagetest::Idle();
    std::vector<wxString> live = pagetest::ShownTexts(CurrentPage());
    const wxString kept = wxString("Silica") + ":";
    const wxString silica = wxGetTranslation("Silica") + ":";
    ASSERT_NE(silica, kept);
    auto found = std::find(live.begin(), live.end(), kept);
    ASSERT_NE(found, live.end());
    *found = silica;
    std::sort(live.begin(), live.end());
    ASSERT_NE(ChoosePage(wxGetTranslation("Arrangement")), nullptr) << Errors();
    ASSERT_NE(ChoosePage(wxGetTranslation("Resins and regenerants")), nullptr) << Errors();
    pagetest::Idle();
    const std::vector<wxString> fresh = pagetest::ShownTexts(CurrentPage());
    EXPECT_TRUE(std::find(fresh.begin(), fresh.end(), kept) == fresh.end());
    EXPECT_EQ(live, fresh) << pagetest::TextDifferences(live, fresh);
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
