// A check page switched to another language and unit system while it is shown reads as the same
// page opened afresh in them: every label, unit, box title, tab and choice is the new one.
#include "VECPagesFixture.h"

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/statbox.h>

#include <algorithm>

namespace
{

// The texts a page shows, whatever their order or where a long one breaks: labels and units,
// box titles, check box and radio labels, tab texts and the entries of its choices.
std::vector<wxString> TextsOf(wxWindow* page)
{
    std::vector<wxString> texts;
    auto add = [&texts](wxString text)
    {
        text.Replace("\n", " ");
        while (text.Replace("  ", " "))
        {
        }
        text.Trim().Trim(false);
        if (!text.empty())
            texts.push_back(text);
    };
    for (wxStaticText* t : pagetest::FindAll<wxStaticText>(page))
        if (t->IsShown())
            add(t->GetLabel());
    for (wxStaticBox* b : pagetest::FindAll<wxStaticBox>(page))
        add(b->GetLabel());
    for (wxCheckBox* c : pagetest::FindAll<wxCheckBox>(page))
        add(c->GetLabel());
    for (wxRadioButton* r : pagetest::FindAll<wxRadioButton>(page))
        add(r->GetLabel());
    for (wxNotebook* book : pagetest::FindAll<wxNotebook>(page))
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            add(book->GetPageText(i));
    for (wxChoice* choice : pagetest::FindAll<wxChoice>(page))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            add(choice->GetString(i));
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::string Differences(const std::vector<wxString>& live, const std::vector<wxString>& fresh)
{
    std::vector<wxString> onlyLive, onlyFresh;
    std::set_difference(live.begin(), live.end(), fresh.begin(), fresh.end(), std::back_inserter(onlyLive));
    std::set_difference(fresh.begin(), fresh.end(), live.begin(), live.end(), std::back_inserter(onlyFresh));
    std::string out;
    for (const wxString& t : onlyLive)
        out += "  after the switch only: " + t.utf8_string() + "\n";
    for (const wxString& t : onlyFresh)
        out += "  opened afresh only: " + t.utf8_string() + "\n";
    return out;
}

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
        const std::vector<wxString> live = TextsOf(CurrentPage());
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
        const std::vector<wxString> fresh = TextsOf(CurrentPage());
        EXPECT_EQ(live, fresh) << Differences(live, fresh);
        SwitchLanguage("en_GB");
        SwitchUnits("iso");
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace
