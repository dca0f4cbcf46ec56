// A kept look gives a window the toolkit's font and colours of its kind as the toolkit has them:
// at first, after a change to the dark variant of the theme and after the change back.

#include "GuiTestSupport.h"

#include <vngui/app/KeptLook.h>

#include <guitest/Theme.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

#ifdef __WXGTK3__
namespace {

// A window of a toolkit kind whose default look is kept.
template <typename Window>
class Keeping : public Window {
public:
    template <typename... Args>
    explicit Keeping(Args&&... args) : Window(std::forward<Args>(args)...)
    {
        m_look = std::make_unique<gui_utils::KeptLook>(this->GetHandle(),
                                                       [this] { return Window::GetDefaultAttributes(); });
    }
    ~Keeping() override { m_look.reset(); }
    wxVisualAttributes GetDefaultAttributes() const override
    {
        return m_look ? m_look->Get() : Window::GetDefaultAttributes();
    }
    bool Kept() const { return m_look && m_look->Kept(); }

private:
    std::unique_ptr<gui_utils::KeptLook> m_look;
};

void SetDarkVariant(bool dark)
{
    ASSERT_TRUE(guitest::PreferDarkVariant(dark));
}

// The toolkit works a changed theme's styles out for its windows at its next frame, before it
// draws them: the window is drawn again after a few frames' time.
void Draw(wxWindow* top)
{
    top->Refresh();
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxYield();
        wxMilliSleep(5);
    }
}

class KeptLookFollows : public FrameFixture {};

TEST_F(KeptLookFollows, TheThemeOfEveryKindOfWindow)
{
    // Each kind twice: with its look kept, and plain (asking the toolkit every time).
    auto* top = new Keeping<wxFrame>(nullptr, wxID_ANY, "kept look", wxPoint(0, 0), wxSize(300, 200));
    auto* plainTop = new wxFrame(nullptr, wxID_ANY, "plain look", wxPoint(310, 0), wxSize(300, 200));
    auto* list = new Keeping<wxListBox>(top, wxID_ANY);
    auto* plainList = new wxListBox(top, wxID_ANY);
    auto* field = new Keeping<wxTextCtrl>(top, wxID_ANY, "12.5");
    auto* plainField = new wxTextCtrl(top, wxID_ANY, "12.5");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* window : std::vector<wxWindow*>{list, plainList, field, plainField})
        sizer->Add(window, 1, wxEXPAND);
    top->SetSizer(sizer);
    top->Show();
    plainTop->Show();
    Draw(top);
    struct Kind {
        const char* what;
        wxWindow* kept;
        wxWindow* plain;
        bool keeps;
    };
    const std::vector<Kind> kinds = {
        {"a top-level window", top, plainTop, top->Kept()},
        {"a list", list, plainList, list->Kept()},
        {"a field", field, plainField, field->Kept()},
    };
    struct Step {
        const char* what;
        bool dark;
    };
    std::vector<wxColour> lightText;
    int changed = 0;
    for (const Step& step : {Step{"the light theme", false}, Step{"the dark variant", true},
                             Step{"the light theme again", false}}) {
        SCOPED_TRACE(step.what);
        SetDarkVariant(step.dark);
        Draw(top);
        Draw(plainTop);
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Kind& kind = kinds[i];
            SCOPED_TRACE(kind.what);
            EXPECT_TRUE(kind.keeps) << "the toolkit tells of style changes";
            const wxVisualAttributes kept = kind.kept->GetDefaultAttributes();
            const wxVisualAttributes plain = kind.plain->GetDefaultAttributes();
            EXPECT_EQ(kept.colFg.GetRGBA(), plain.colFg.GetRGBA());
            EXPECT_EQ(kept.colBg.GetRGBA(), plain.colBg.GetRGBA());
            EXPECT_EQ(kept.font, plain.font);
            EXPECT_EQ(kind.kept->GetForegroundColour().GetRGBA(), kind.plain->GetForegroundColour().GetRGBA());
            if (lightText.size() < kinds.size())
                lightText.push_back(plain.colFg);
            else
                changed += plain.colFg.GetRGBA() != lightText[i].GetRGBA();
        }
        EXPECT_EQ(changed > 0, step.dark) << "the dark variant has colours of its own";
        changed = 0;
    }
    SetDarkVariant(false);
    delete plainTop;
    delete top;
    Pump();
}

} // namespace
#endif
