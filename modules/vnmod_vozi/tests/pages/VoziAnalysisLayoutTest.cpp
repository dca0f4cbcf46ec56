// The closed-circuit feed and blend pages' headers as laid out on the screen: the gaps and widths
// the pages keep between and for their controls, in English and after a switch to German (the
// wider German labels are laid out again by the switch). The pages share their layout code with
// the other modules; these are the closed-circuit module's own distances.

#include <pagesupport/PageScenario.h>

#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/VtPanel.h>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace pagetest;

constexpr int kNotebook = 10111;
constexpr int kAddFeed = 12100;
constexpr int kFeed2 = 10122;
constexpr int kBlend = 10124;
constexpr int kWaterSource = 12110;
constexpr int kWaterType = 12111;
constexpr int kCountry = 12112;
constexpr int kPlace = 12122;

// The width a drop-down showing `box`'s text and entries takes of itself, asked for no width:
// its frame, its button and its widest text in the screen's font. Under a large font that is
// more than a page asks for, and the box then stands that wide.
int OwnWidthLike(wxComboBox* box)
{
    wxAutoComboBox probe(box->GetParent(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                         box->GetWindowStyle() & (wxCB_SORT | wxCB_DROPDOWN));
    probe.Append(box->GetStrings());
    probe.SetValue(box->GetValue());
    probe.Hide();
    return probe.GetBestSize().x;
}

class VoziAnalysisLayout : public PageScenario
{
protected:
    VoziAnalysisLayout() : PageScenario("vnmod_vozi") {}

    // The static text of `page` that shows the translation of `english`.
    static wxStaticText* LabelOf(wxWindow* page, const char* english)
    {
        const wxString shown = wxGetTranslation(wxString::FromUTF8(english));
        for (wxStaticText* label : FindAll<wxStaticText>(page))
            if (label->GetLabel() == shown || label->GetLabel() == shown + ":")
                return label;
        return nullptr;
    }

    // What the header of feed 2 and of the blend keep, measured on the screen.
    void ExpectHeaders(const std::string& language)
    {
        SCOPED_TRACE(language);
        wxWindow* feed = FindById(CurrentPage(), kFeed2);
        ASSERT_NE(feed, nullptr);
        wxWindow* addLabel = LabelOf(feed, "Add feed");
        wxWindow* remove = FindByName(feed, "feed.remove");
        wxWindow* comments = FindByName(feed, "comments.2");
        wxWindow* dateLabel = LabelOf(feed, "Date of sampling");
        auto* flow = dynamic_cast<wxTextCtrl*>(FindByName(feed, "flow.rate"));
        wxWindow* country = FindById(feed, kCountry);
        wxWindow* place = FindById(feed, kPlace);
        for (wxWindow* w :
             {addLabel, remove, comments, dateLabel, static_cast<wxWindow*>(flow), country, place})
            ASSERT_NE(w, nullptr);
        const wxRect right = comments->GetContainingSizer()
                                 ? wxRect(comments->GetContainingSizer()->GetPosition(),
                                          comments->GetContainingSizer()->GetSize())
                                 : wxRect();
        // A flow field is as wide as "0.12345678" and the entry's own frame around the text.
        const int flowText = flow->GetTextExtent("0.12345678").x;

        struct Row
        {
            const char* what;
            int measured;
            int least;
            int most;
        };
        const Row rows[] = {
            {"gap between \"Add feed\" and the remove button",
             remove->GetRect().GetLeft() - addLabel->GetRect().GetRight() - 1, 20, 20},
            {"width of the comment button", comments->GetSize().x, 32, 32},
            {"gap above the comment button", comments->GetRect().GetTop() - right.GetTop(), 13, 16},
            {"gap between the comment button and the date of sampling",
             dateLabel->GetRect().GetTop() - comments->GetRect().GetBottom() - 1, 14, 17},
            {"width of the flow field", flow->GetSize().x, flowText, flowText + 20},
            {"width of the country box", country->GetSize().x, 200, 10000},
            {"country box beside the place field (both stretch alike)",
             country->GetSize().x - place->GetSize().x, -2, 2},
            {"width of the water-type choice", FindById(feed, kWaterType)->GetSize().x, 200, 10000},
        };
        for (const Row& r : rows)
        {
            EXPECT_GE(r.measured, r.least) << r.what;
            EXPECT_LE(r.measured, r.most) << r.what;
        }

        auto* book = dynamic_cast<wxNotebook*>(FindById(CurrentPage(), kNotebook));
        ASSERT_NE(book, nullptr);
        book->SetSelection(book->GetPageCount() - 1);
        Idle();
        wxWindow* blend = FindById(CurrentPage(), kBlend);
        ASSERT_NE(blend, nullptr);
        // The flows and fractions of the three feeds and the blend, as wide as the feed's flow.
        wxWindow* firstFlow = FindByName(blend, "flow.rate.1");
        ASSERT_NE(firstFlow, nullptr);
        int fields = 0;
        for (wxWindow* child : firstFlow->GetParent()->GetChildren())
        {
            auto* field = dynamic_cast<wxTextCtrl*>(child);
            if (!field || field->GetId() == kWaterSource)
                continue;
            EXPECT_EQ(field->GetSize().x, flow->GetSize().x) << "field " << fields;
            ++fields;
        }
        EXPECT_EQ(fields, 8);
        wxWindow* blendCountry = FindById(blend, kCountry);
        ASSERT_NE(blendCountry, nullptr);
        // 200 pixels and not stretched by its column, but never narrower than the box itself
        // needs for its entries in the screen's font (more than 200 under a large font). After a
        // switch of language the box keeps the room its former entries took, so there it is held
        // to its own width only.
        auto* countryBox = dynamic_cast<wxComboBox*>(blendCountry);
        ASSERT_NE(countryBox, nullptr);
        EXPECT_EQ(countryBox->GetSize().x, countryBox->GetBestSize().x);
        EXPECT_GE(countryBox->GetSize().x, 200);
        if (language == "en_GB")
            EXPECT_EQ(countryBox->GetSize().x, std::max(200, OwnWidthLike(countryBox)));
        book->SetSelection(1);
        Idle();
    }
};

TEST_F(VoziAnalysisLayout, FeedAndBlendHeadersKeepTheirGapsAndWidthsInEnglishAndGerman)
{
    NewProject("VOZI", "Header layout");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Click(FindById(FindById(CurrentPage(), 10121), kAddFeed));
    Idle();
    ExpectHeaders("en_GB");
    SwitchLanguage("de_DE");
    Idle();
    ExpectHeaders("de_DE");
    SwitchLanguage("en_GB");
    Idle();
}

} // namespace
