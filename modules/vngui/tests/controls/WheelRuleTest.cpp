// The mouse wheel over a drop-down or spin control: it scrolls the page unless the control has
// the focus. The wheel is turned as the user does it, through the X server (XTest), so that the
// toolkit's own handling of the controls is what is tested.
#include "GuiTestSupport.h"

#include <vngui/controls/WheelRule.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <string>

using namespace guitest;

namespace {

// The few XTest calls the test needs, loaded at run time (the toolkit links these libraries; no
// development headers are needed).
class FakeInput {
public:
    FakeInput()
    {
        m_x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        m_xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!m_x11 || !m_xtst)
            return;
        m_open = reinterpret_cast<OpenFn>(dlsym(m_x11, "XOpenDisplay"));
        m_close = reinterpret_cast<CloseFn>(dlsym(m_x11, "XCloseDisplay"));
        m_flush = reinterpret_cast<FlushFn>(dlsym(m_x11, "XFlush"));
        m_button = reinterpret_cast<ButtonFn>(dlsym(m_xtst, "XTestFakeButtonEvent"));
        m_motion = reinterpret_cast<MotionFn>(dlsym(m_xtst, "XTestFakeMotionEvent"));
        if (m_open && m_close && m_flush && m_button && m_motion)
            m_display = m_open(nullptr);
    }
    ~FakeInput()
    {
        if (m_display)
            m_close(m_display);
    }
    bool Ok() const { return m_display != nullptr; }
    void MoveTo(const wxPoint& screen)
    {
        m_motion(m_display, -1, screen.x, screen.y, 0);
        m_flush(m_display);
    }
    // One notch of the wheel: button 4 turns it away from the user, 5 towards.
    void Wheel(bool down)
    {
        const unsigned button = down ? 5 : 4;
        m_button(m_display, button, 1, 0);
        m_button(m_display, button, 0, 0);
        m_flush(m_display);
    }

private:
    using OpenFn = void* (*)(const char*);
    using CloseFn = int (*)(void*);
    using FlushFn = int (*)(void*);
    using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
    using MotionFn = int (*)(void*, int, int, int, unsigned long);
    void* m_x11 = nullptr;
    void* m_xtst = nullptr;
    void* m_display = nullptr;
    OpenFn m_open = nullptr;
    CloseFn m_close = nullptr;
    FlushFn m_flush = nullptr;
    ButtonFn m_button = nullptr;
    MotionFn m_motion = nullptr;
};

// Lets the X server's events reach the toolkit and the handlers run.
void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

class WheelRuleTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        frame->SetSize(500, 400);
        page = new wxScrolledWindow(panel, wxID_ANY, wxPoint(0, 0), wxSize(480, 300));
        page->SetScrollRate(0, 10);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        other = new wxTextCtrl(page, wxID_ANY, "other");
        const wxString units[] = {"mg/l", wxString::FromUTF8("\xC2\xB0" "e"), wxString::FromUTF8("\xC2\xB0" "f"),
                                  "ppm CaCO3"};
        choice = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, units);
        choice->SetSelection(0);
        spin = new wxSpinCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                              100, 50);
        sizer->Add(other, 0, wxALL, 5);
        sizer->Add(choice, 0, wxALL, 5);
        sizer->Add(spin, 0, wxALL, 5);
        sizer->AddSpacer(3000);
        page->SetSizer(sizer);
        page->FitInside();
        frame->Raise();
        Settle();
    }

    int ViewTop() const
    {
        int x = 0;
        int y = 0;
        page->GetViewStart(&x, &y);
        return y;
    }

    // Puts the pointer on the control and turns the wheel one notch towards the user.
    void WheelOver(FakeInput& input, wxWindow* control)
    {
        page->Scroll(0, 0);
        Settle();
        input.MoveTo(control->GetScreenRect().GetPosition() + wxPoint(10, control->GetSize().y / 2));
        Settle();
        input.Wheel(true);
        Settle();
    }

    wxScrolledWindow* page = nullptr;
    wxTextCtrl* other = nullptr;
    wxChoice* choice = nullptr;
    wxSpinCtrl* spin = nullptr;
};

} // namespace

TEST_F(WheelRuleTest, WheelOverControlsWithoutFocusScrollsThePageOnly)
{
    FakeInput input;
    ASSERT_TRUE(input.Ok()) << "the tests run on an X server with the XTest extension";
    other->SetFocus();
    Settle();
    ASSERT_EQ(wxWindow::FindFocus(), other);

    WheelOver(input, choice);
    EXPECT_EQ(choice->GetSelection(), 0) << "the unit stays mg/l";
    EXPECT_GT(ViewTop(), 0) << "the page scrolled instead";

    WheelOver(input, spin);
    EXPECT_EQ(spin->GetValue(), 50);
    EXPECT_GT(ViewTop(), 0);
}

// A page that scrolls in single pixels moves about three lines of text a notch, over a field
// of its own and over a drop-down without the focus alike (it had moved three pixels).
TEST_F(WheelRuleTest, OneNotchScrollsLinesOfTextOnAPageOfPixelUnits)
{
    FakeInput input;
    ASSERT_TRUE(input.Ok()) << "the tests run on an X server with the XTest extension";
    page->SetScrollRate(1, 1);
    page->FitInside();
    gui_utils::ScrollLinesByWheel(page);
    other->SetFocus();
    Settle();
    for (wxWindow* under : {static_cast<wxWindow*>(other), static_cast<wxWindow*>(choice)}) {
        SCOPED_TRACE(under == other ? "text field" : "drop-down");
        WheelOver(input, under);
        for (int round = 0; round < 100 && ViewTop() == 0; ++round)
            Settle(1);
        EXPECT_GE(ViewTop(), 30);
        EXPECT_LE(ViewTop(), 200);
    }
    EXPECT_EQ(choice->GetSelection(), 0);
}

// Every page of pixel units scrolls by lines of text without a set-up of its own (the module
// pages, the water-analysis and cost pages moved three pixels a notch): one notch moves it by at
// least one line of its text, over a field and over a plain panel inside it alike.
TEST_F(WheelRuleTest, OneNotchScrollsAnyPixelPageByAtLeastOneTextLine)
{
    FakeInput input;
    ASSERT_TRUE(input.Ok()) << "the tests run on an X server with the XTest extension";
    auto* inner = new wxPanel(page, wxID_ANY, wxDefaultPosition, wxSize(200, 40));
    page->GetSizer()->Insert(0, inner, 0, wxALL, 5);
    page->SetScrollRate(1, 1);
    page->FitInside();
    page->Layout();
    other->SetFocus();
    Settle();
    const int line = page->GetCharHeight();
    ASSERT_GT(line, 5);
    for (wxWindow* under : {static_cast<wxWindow*>(other), static_cast<wxWindow*>(inner)}) {
        SCOPED_TRACE(under == other ? "text field" : "plain panel");
        WheelOver(input, under);
        for (int round = 0; round < 100 && ViewTop() == 0; ++round)
            Settle(1);
        EXPECT_GE(ViewTop(), line);
        EXPECT_LE(ViewTop(), 10 * line) << "a notch, not a page";
    }
}

TEST_F(WheelRuleTest, ControlWithFocusTakesTheWheel)
{
    FakeInput input;
    ASSERT_TRUE(input.Ok());
    choice->SetFocus();
    Settle();
    WheelOver(input, choice);
    EXPECT_EQ(choice->GetSelection(), 1) << "the focused drop-down moves to the next entry";
    EXPECT_EQ(ViewTop(), 0) << "and the page stays";

    spin->SetFocus();
    Settle();
    WheelOver(input, spin);
    EXPECT_EQ(spin->GetValue(), 49) << "the focused spin control steps down";
    EXPECT_EQ(ViewTop(), 0);
}

TEST(WheelRuleControls, ChoiceControlsAreFoundFromTheirParts)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "wheel");
    auto* panel = new wxPanel(frame);
    auto* choice = new wxChoice(panel, wxID_ANY);
    auto* text = new wxTextCtrl(panel, wxID_ANY);
    EXPECT_EQ(gui_utils::WheelSensitiveControlOf(choice), choice);
    EXPECT_EQ(gui_utils::WheelSensitiveControlOf(text), nullptr) << "text fields are not choice controls";
    EXPECT_EQ(gui_utils::WheelSensitiveControlOf(panel), nullptr);
    EXPECT_EQ(gui_utils::WheelSensitiveControlOf(nullptr), nullptr);
    frame->Destroy();
    Pump();
}
