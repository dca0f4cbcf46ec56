// A design page switched to another language and unit system while it is shown reads as the same
// page opened afresh in them: every label, unit, box title, tab and choice is the new one.
#include "VEPagesFixture.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include <algorithm>

namespace
{

TEST_F(VePages, PagesSwitchedWhileShownReadAsPagesOpenedAfresh)
{
    NewFullCompoundLine("Live switch");
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), "50");
    pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/lz"), "10");
    // Each page and one text it shows, which the switch must have translated.
    const std::pair<const char*, const char*> pages[] = {{"Arrangement", "Multistep process"},
                                                         {"Resins and regenerants", "Permissible limit"},
                                                         {"Plant parameter", "Gross flow rate"},
                                                         {"Filter dimensioning", "Filter area"},
                                                         {"Regeneration sequence", "Regeneration parameter"}};
    const char* const order[] = {"Arrangement", "Resins and regenerants", "Plant parameter", "Filter dimensioning",
                                 "Regeneration sequence"};
    for (const auto& [label, text] : pages)
    {
        SCOPED_TRACE(label);
        // The pages before it, then the page, each by its name in the language shown.
        auto reach = [&]
        {
            for (const char* page : order)
            {
                if (!ChoosePage(wxGetTranslation(page)))
                    return false;
                if (std::string(page) == label)
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(reach()) << Errors();
        SwitchLanguage("de_DE");
        SwitchUnits("us");
        pagetest::Idle();
        const std::vector<wxString> live = pagetest::ShownTexts(CurrentPage());
        const wxString translated = wxGetTranslation(text);
        ASSERT_NE(translated, wxString(text));
        EXPECT_TRUE(std::find(live.begin(), live.end(), translated) != live.end()) << translated;
        // The same page made again in that language and unit system.
        ChooseInformation();
        ASSERT_TRUE(reach()) << Errors();
        pagetest::Idle();
        const std::vector<wxString> fresh = pagetest::ShownTexts(CurrentPage());
        EXPECT_EQ(live, fresh) << pagetest::TextDifferences(live, fresh);
        SwitchLanguage("en_GB");
        SwitchUnits("iso");
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
