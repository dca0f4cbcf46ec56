// Labels and boxes made in their bold or underlined font from the start show what the same control
// shows when the font is given after it is made: the same font, text, least and best size, and
// (for a box) the same room for its mark once it is given a longer label.
#include "GuiTestSupport.h"

#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtStaticText.h>
#include <guitest/DrawnUnderline.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

using namespace guitest;

namespace {

class FontFromStartTest : public FrameFixture {
protected:
    // A parent without a font of its own and one that passes its own (larger) font down.
    std::vector<std::pair<std::string, wxWindow*>> Parents()
    {
        auto* own = new wxPanel(panel);
        own->SetFont(wxFontInfo(15).Family(wxFONTFAMILY_SWISS));
        return {{"theme font", panel}, {"own font", own}};
    }

    // Compared as shown: after the style passes that measure a restyled control in its new font.
    void ExpectSame()
    {
        for (int i = 0; i < 20; ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        for (const auto& [made, before, what] : m_pairs)
        {
            SCOPED_TRACE(what);
            before->InvalidateBestSize();
            made->InvalidateBestSize();
            EXPECT_EQ(made->GetLabel(), before->GetLabel());
            EXPECT_EQ(made->GetFont().GetNativeFontInfoDesc(), before->GetFont().GetNativeFontInfoDesc());
            EXPECT_EQ(made->GetFont().GetWeight(), before->GetFont().GetWeight());
            EXPECT_EQ(made->GetFont().GetUnderlined(), before->GetFont().GetUnderlined());
            EXPECT_EQ(made->GetMinSize(), before->GetMinSize());
            EXPECT_EQ(made->GetBestSize(), before->GetBestSize());
            EXPECT_EQ(made->GetWindowStyleFlag(), before->GetWindowStyleFlag());
        }
    }
    void Compare(wxControl* made, wxControl* before, const std::string& what)
    {
        m_pairs.push_back({made, before, what});
    }

    struct Pair {
        wxControl* made;
        wxControl* before;
        std::string what;
    };
    std::vector<Pair> m_pairs;
};

const char* const kTexts[] = {"Rinse water consumption", "Dealkalization / Softening", "QT61",
                              "Special softening (produced water)"};

TEST_F(FontFromStartTest, LabelsShowTheirFontAndSizeAsWhenRestyled)
{
    struct Kind {
        const char* name;
        bool bold;
        bool underlined;
        long style;
    };
    const Kind kinds[] = {{"bold", true, false, 0},
                          {"bold at the right", true, false, wxALIGN_RIGHT},
                          {"underlined", false, true, 0}};
    for (const auto& [parentName, parent] : Parents())
        for (const Kind& kind : kinds)
            for (const char* text : kTexts)
            {
                // The old way: made plain, then given the font.
                auto* before = new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, wxDefaultSize, kind.style);
                wxFont font = before->GetFont();
                if (kind.bold)
                    font = font.Bold();
                if (kind.underlined)
                    font.SetUnderlined(true);
                before->SetFont(font);

                auto* made = new wxStaticText;
                made->wxWindowBase::SetFont(kind.bold && !kind.underlined
                                                ? VtStaticText::BoldFontOn(*parent)
                                                : field_text::FontOn(*parent, *made, kind.bold, kind.underlined));
                made->Create(parent, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, kind.style);
                made->SetLabel(text);
                Compare(made, before, parentName + ", " + kind.name + ", " + text);
            }
    ExpectSame();
}

#ifdef __WXGTK3__
// A label made in its underlined font from the start is drawn underlined once ShowUnderlined has
// given it the line, as a label given that font after it was made is, also after a new text
// (another language); it keeps the font and size of the restyled label.
TEST_F(FontFromStartTest, UnderlinedLabelsMadeInTheirFontAreDrawnUnderlined)
{
    for (const auto& [parentName, parent] : Parents())
        for (const char* text : kTexts)
        {
            const std::string what = parentName + ", " + text;
            auto* before = new wxStaticText(parent, wxID_STATIC, text);
            before->SetFont(before->GetFont().Underlined());

            auto* made = new wxStaticText;
            made->wxWindowBase::SetFont(field_text::FontOn(*parent, *made, false, true));
            made->Create(parent, wxID_STATIC, wxString());
            made->SetLabel(text);
            field_text::ShowUnderlined(made);

            // A label made plain and underlined afterwards.
            auto* plain = new wxStaticText(parent, wxID_STATIC, text);
            field_text::ShowUnderlined(plain);

            EXPECT_TRUE(DrawnUnderlined(before)) << what;
            EXPECT_TRUE(DrawnUnderlined(made)) << what;
            EXPECT_TRUE(DrawnUnderlined(plain)) << what;
            EXPECT_TRUE(plain->GetFont().GetUnderlined()) << what;
            made->SetLabel(wxString(text) + " (longer)");
            EXPECT_TRUE(DrawnUnderlined(made)) << what << ", new text";
            made->SetLabel(text);
            Compare(made, before, what);
        }
    ExpectSame();
}
#endif

TEST_F(FontFromStartTest, TranslatableLabelsInBoldShowAsWhenRestyled)
{
    const long styles[] = {0, wxALIGN_RIGHT};
    for (const auto& [parentName, parent] : Parents())
        for (long style : styles)
            for (const char* text : kTexts)
            {
                auto* before = new VtStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style,
                                                wxStaticTextNameStr, wxString(), wxString());
                before->SetFontWeight(wxFONTWEIGHT_BOLD);
                auto* made = new VtStaticText(VtStaticText::BoldFontOn(*parent), parent, wxID_ANY, text, wxString(),
                                              style, wxStaticTextNameStr);
                EXPECT_EQ(made->GetName(), before->GetName());
                Compare(made, before, parentName + (style ? ", right, " : ", ") + text);
            }
    ExpectSame();
}

TEST_F(FontFromStartTest, BoldBoxesKeepTheFontAndMarkRoomOfMakeBold)
{
    struct Kind {
        const char* name;
        std::function<wxControl*()> bare;
        std::function<void(wxControl*, wxWindow*, const wxString&)> create;
    };
    const Kind kinds[] = {
        {"check box", [] { return new wxCheckBox; },
         [](wxControl* c, wxWindow* p, const wxString& t) { static_cast<wxCheckBox*>(c)->Create(p, wxID_ANY, t); }},
        {"right-hand check box", [] { return new wxCheckBox; },
         [](wxControl* c, wxWindow* p, const wxString& t) {
             static_cast<wxCheckBox*>(c)->Create(p, wxID_ANY, t, wxDefaultPosition, wxDefaultSize,
                                                 wxCHK_2STATE | wxALIGN_RIGHT);
         }},
        {"first radio button", [] { return new wxRadioButton; },
         [](wxControl* c, wxWindow* p, const wxString& t) {
             static_cast<wxRadioButton*>(c)->Create(p, wxID_ANY, t, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
         }},
        {"radio button", [] { return new wxRadioButton; },
         [](wxControl* c, wxWindow* p, const wxString& t) { static_cast<wxRadioButton*>(c)->Create(p, wxID_ANY, t); }},
    };
    for (const auto& [parentName, parent] : Parents())
        for (const Kind& kind : kinds)
            for (const char* text : kTexts)
            {
                wxControl* before = kind.bare();
                kind.create(before, parent, text);
                field_text::MakeBold(before);

                wxControl* made = kind.bare();
                field_text::BeginBold(made, *parent);
                kind.create(made, parent, text);
                field_text::EndBold(made);
                const std::string what = parentName + ", " + kind.name + ", " + text;
                Compare(made, before, what);
            }
    ExpectSame();
    // The same room for the mark once a longer label (another language) is given.
    for (const auto& [made, before, what] : m_pairs)
    {
        field_text::RelabelBox(before, before->GetLabel() + " (longer)");
        field_text::RelabelBox(made, made->GetLabel() + " (longer)");
        EXPECT_EQ(made->GetMinSize(), before->GetMinSize()) << what;
    }
}

} // namespace
