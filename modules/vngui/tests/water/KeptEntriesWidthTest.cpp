// The water pages' drop-downs, widened to their longest entry with the width measured once for
// the same texts, font and kind of drop-down, stand exactly as wide as measuring them anew gives.
#include "WaterTestSupport.h"

#include "feed/KeptEntriesWidth.h"

#include <vngui/controls/DropDownWidth.h>

#include <wx/choice.h>
#include <wx/combobox.h>

#include <algorithm>
#include <functional>

namespace {

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* t : texts)
        list.Add(wxString::FromUTF8(t));
    return list;
}

const wxArrayString kCountries = Texts({"Germany", "France", "United Arab Emirates", "Chile"});
const wxArrayString kGerman = Texts({"Deutschland", "Frankreich", "Vereinigte Arabische Emirate", "Chile"});
const wxArrayString kShort = Texts({"DE", "FR"});

// A choice of the width a page gives it (60 pixels) holding the entries.
wxChoice* Choice(wxWindow* parent, const wxArrayString& entries)
{
    return new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxSize(60, -1), entries);
}

class KeptEntriesWidthTest : public watertest::FrameTest {};

// The width measuring the drop-down anew gives it, never below the width it was given.
int Measured(wxControl* dropDown, int least)
{
    return std::max(least, drop_down::EntriesWidth(dropDown));
}

TEST_F(KeptEntriesWidthTest, EachDropDownStandsAsWideAsMeasuringItsEntriesAnewGives)
{
    struct Case {
        const char* what;
        // Makes the drop-down fitted second (after one with the country names was fitted) and
        // gives it its entries.
        std::function<wxControl*(wxWindow*)> make;
    };
    const Case cases[] = {
        {"the same entries on another page", [](wxWindow* p) { return Choice(p, kCountries); }},
        {"the entries in another language", [](wxWindow* p) { return Choice(p, kGerman); }},
        {"entries shorter than the width the page gave",
         [](wxWindow* p) { return Choice(p, kShort); }},
        {"the same entries in a bold font",
         [](wxWindow* p) {
             wxChoice* choice = Choice(p, wxArrayString());
             wxFont bold = choice->GetFont();
             bold.SetWeight(wxFONTWEIGHT_BOLD);
             bold.SetPointSize(bold.GetPointSize() + 4);
             choice->SetFont(bold);
             choice->Append(kCountries);
             return choice;
         }},
        {"the same entries in a combo box",
         [](wxWindow* p) {
             return new wxComboBox(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, -1), kCountries,
                                   wxCB_DROPDOWN | wxCB_SORT);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxChoice* first = Choice(frame, kCountries);
        int firstLeast = -1;
        water_pages::FitToKeptEntries(first, firstLeast);
        EXPECT_EQ(first->GetMinSize().x, Measured(first, 60));
        wxControl* second = c.make(frame);
        int least = -1;
        water_pages::FitToKeptEntries(second, least);
        EXPECT_EQ(least, 60);
        EXPECT_EQ(second->GetMinSize().x, Measured(second, 60));
        first->Destroy();
        second->Destroy();
    }
}

TEST_F(KeptEntriesWidthTest, ADropDownFilledAgainWidensAndNarrowsBackToItsGivenWidth)
{
    wxChoice* choice = Choice(frame, kCountries);
    int least = -1;
    water_pages::FitToKeptEntries(choice, least);
    const int countries = choice->GetMinSize().x;
    for (const wxArrayString* entries : {&kGerman, &kShort, &kCountries}) {
        choice->Set(*entries);
        water_pages::FitToKeptEntries(choice, least);
        EXPECT_EQ(choice->GetMinSize().x, Measured(choice, 60)) << (*entries)[0];
    }
    EXPECT_EQ(choice->GetMinSize().x, countries);
    choice->Destroy();
}

} // namespace
