// The texts a page shows and their differences, for tests that compare one page in two states.
#include <pagesupport/PageScenario.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <iterator>

namespace pagetest
{

// The texts a page shows, whatever their order or where a long one breaks: labels and units,
// box titles, check box and radio labels, tab texts and the entries of its choices.
std::vector<wxString> ShownTexts(wxWindow* page)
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

std::string TextDifferences(const std::vector<wxString>& live, const std::vector<wxString>& fresh)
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

} // namespace pagetest
