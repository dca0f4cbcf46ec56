// A top-level window fitted to its sizer while hidden and shown: once its fitted size request is
// ended at the showing, it opens at the same size, lays its windows out at the same places and
// shows the same pixels as a window left to the toolkit; a window that cannot be resized keeps
// its request; and once painted, the window is not painted again as a whole when the toolkit's
// own late end of the request comes.

#include "GuiTestSupport.h"

#include <guitest/DrawnPixels.h>
#include <guitest/SizeRequest.h>
#include <vngui/app/ShownSize.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <utility>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

#ifdef __WXGTK3__
namespace {

// Lets the toolkit run its frames and its idle work (of every priority) for a while.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxYield();
        wxMilliSleep(5);
    }
    wxTheApp->ProcessIdle();
    for (int i = 0; i < 10; ++i) {
        Pump();
        wxYield();
        wxMilliSleep(5);
    }
}

// A frame of a panel and a button, fitted to its sizer while hidden, as the project window is.
struct Fitted {
    wxFrame* frame = nullptr;
    wxPanel* area = nullptr;
    wxButton* button = nullptr;
    int paints = 0; // paint events of the panel filling the window

    Fitted(const wxPoint& at, long style)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "fitted", at, wxDefaultSize, style);
        area = new wxPanel(frame, wxID_ANY);
        area->SetMinSize(wxSize(320, 180));
        button = new wxButton(area, wxID_ANY, "Calculate", wxPoint(10, 10));
        area->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(area);
            ++paints;
        });
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(area, 1, wxEXPAND);
        frame->SetSizerAndFit(sizer);
    }
    ~Fitted() { frame->Destroy(); }
};

class FittedFrameShown : public ::testing::Test {
protected:
    void TearDown() override
    {
        Pump();
        wxTheApp->ProcessIdle();
        Pump();
    }
};

TEST_F(FittedFrameShown, OpensAsTheToolkitOpensItAndKeepsTheRequestOfAFixedSize)
{
    struct Case {
        const char* what;
        long style;
        bool sizedBeforeShown; // as the tests' project windows are; the program sizes them after
    };
    const long resizable = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX;
    const long fixed = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
    const Case cases[] = {
        {"resizable, sized after it is shown", resizable, false},
        {"resizable, sized before it is shown", resizable, true},
        {"of a fixed size, sized after it is shown", fixed, false},
        {"of a fixed size, sized before it is shown", fixed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fitted plain(wxPoint(0, 0), c.style), ended(wxPoint(700, 0), c.style);
        const std::pair<int, int> fitted = SizeRequest(plain.frame);
        ASSERT_GT(fitted.first, 0) << "the toolkit holds the fitted size while the window is hidden";
        for (Fitted* f : {&plain, &ended}) {
            if (c.sizedBeforeShown)
                f->frame->SetSize(600, 400);
            f->frame->Show();
            if (f == &ended)
                gui_utils::EndFittedSizeRequest(*f->frame);
        }
        EXPECT_EQ(SizeRequest(ended.frame), (c.style & wxRESIZE_BORDER) ? std::make_pair(-1, -1) : fitted)
            << "ended at once where the window can be resized, kept where it cannot";
        EXPECT_EQ(SizeRequest(plain.frame), fitted) << "the toolkit ends it later";
        for (Fitted* f : {&plain, &ended})
            if (!c.sizedBeforeShown)
                f->frame->SetSize(600, 400);
        Settle();
        EXPECT_EQ(SizeRequest(ended.frame), SizeRequest(plain.frame));
        EXPECT_EQ(ended.frame->GetSize(), plain.frame->GetSize());
        EXPECT_EQ(ended.frame->GetClientSize(), plain.frame->GetClientSize());
        EXPECT_EQ(ended.area->GetRect(), plain.area->GetRect());
        EXPECT_EQ(ended.button->GetRect(), plain.button->GetRect());
        const std::vector<unsigned char> pixels = DrawnPixels(ended.frame);
        EXPECT_FALSE(pixels.empty());
        EXPECT_TRUE(pixels == DrawnPixels(plain.frame)) << "the same pixels";
        // Once shown, sizing the window by hand moves its windows as the toolkit's does.
        for (Fitted* f : {&plain, &ended})
            f->frame->SetSize(500, 300);
        Settle();
        EXPECT_EQ(ended.frame->GetSize(), plain.frame->GetSize());
        EXPECT_EQ(ended.area->GetRect(), plain.area->GetRect());
    }
}

TEST_F(FittedFrameShown, IsNotPaintedAgainAsAWholeWhenTheToolkitWouldEndTheRequest)
{
    const long style = wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxMINIMIZE_BOX | wxMAXIMIZE_BOX;
    Fitted ended(wxPoint(0, 0), style);
    ended.frame->SetSize(600, 400);
    ended.frame->Show();
    gui_utils::EndFittedSizeRequest(*ended.frame);
    // Painted once: the first frame after the showing.
    for (int i = 0; i < 1000 && ended.paints == 0; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    ASSERT_GT(ended.paints, 0) << "the window was painted";
    const int first = ended.paints;
    Settle(); // the toolkit's own end of the request comes in here
    EXPECT_EQ(ended.paints, first) << "nothing of the window was painted again";
    // A window hidden and shown again has nothing left to end, and is painted as it is.
    ended.frame->Hide();
    Settle();
    ended.frame->Show();
    gui_utils::EndFittedSizeRequest(*ended.frame);
    Settle();
    EXPECT_GT(ended.paints, first) << "shown again, it is painted";
    EXPECT_EQ(SizeRequest(ended.frame), std::make_pair(-1, -1));
}

} // namespace
#endif
