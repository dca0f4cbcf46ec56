// A plant drawing makes its texts' fonts at the resolution the graphics context itself would make
// them at, whatever the context draws into.
#include "NetTestSupport.h"

#include <vngui/svg/DrawingResolution.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <functional>
#include <memory>

using namespace nettest;

namespace {

// Each case takes what the context's own GetDPI reports as the truth and wants exactly the same
// two numbers from FontResolution, with no tolerance.
TEST(SvgFontResolution, IsTheResolutionTheContextGivesItsFonts)
{
    ASSERT_TRUE(EnsureGui());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Drawing", wxPoint(0, 0), wxSize(300, 200));
    frame->Show();
    // Showing the frame only queues work, so events and idle handling get a few rounds before
    // contexts are made from it.
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
    wxBitmap bitmap(120, 80, 32);
    wxMemoryDC memory(bitmap);
    wxBitmap doubled;
    // 60x40 at scale 2.0 is 120x80 pixels, as many as the plain bitmap has, so those two cases
    // differ in scale alone.
    doubled.CreateWithDIPSize(wxSize(60, 40), 2.0, 32);
    wxMemoryDC doubledMemory(doubled);
    wxImage image(120, 80);

    const struct
    {
        const char* name;
        bool inWindow;
        std::function<wxGraphicsContext*()> make;
    } cases[] = {
        {"a window", true, [&] { return wxGraphicsContext::Create(frame); }},
        {"a window's drawing area", true, [&] {
             wxClientDC dc(frame);
             return wxGraphicsContext::Create(dc);
         }},
        {"a bitmap", false, [&] { return wxGraphicsContext::Create(memory); }},
        {"a bitmap of twice the pixels", false, [&] { return wxGraphicsContext::Create(doubledMemory); }},
        {"an image", false, [&] { return wxGraphicsContext::Create(image); }},
    };
    for (const auto& c : cases)
    {
        // Create hands over ownership; the context is freed each round, before the frame or memory
        // DC it draws into goes.
        std::unique_ptr<wxGraphicsContext> context(c.make());
        ASSERT_TRUE(context) << c.name;
        // Keeps the table honest: each case must really have, or lack, a window behind its
        // context.
        ASSERT_EQ(context->GetWindow() != nullptr, c.inWindow) << c.name;
        wxRealPoint expected;
        context->GetDPI(&expected.x, &expected.y);
        const wxRealPoint found = svg_drawing::FontResolution(*context);
        EXPECT_EQ(found.x, expected.x) << c.name;
        EXPECT_EQ(found.y, expected.y) << c.name;
    }
    EXPECT_EQ(wxDisplay::GetCount(), 1u) << "the resolution read without asking the window is that of the one display";
    // Destroy only schedules a top-level window's deletion; the idle pass after it carries that
    // out.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

} // namespace
