// A plant drawing on a page is drawn at once at every size event its window gets: a new size, and
// the same size handed on again while a page is laid out.
#include "NetTestSupport.h"

#include <vngui/svg/SvgPanel.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sstream.h>

#include <functional>
#include <memory>

using namespace nettest;

namespace {

void Idle()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

class SvgPanelResize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGui());
        SvgGraphicInfo<ArchiveLoadPolicy> graphic;
        graphic.document = std::make_shared<wxXmlDocument>();
        wxStringInputStream in(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
<rect x="0" y="0" width="60" height="40" fill="#0000FF"/></svg>)");
        ASSERT_TRUE(graphic.document->Load(in));
        m_frame = new wxFrame(nullptr, wxID_ANY, "Drawing", wxPoint(0, 0), wxSize(500, 400));
        m_panel = new SvgPanel(graphic, m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 300));
        // Bound after the panel's own handler, so called before it: counts every painting.
        m_panel->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            event.Skip();
        });
        m_frame->Show();
        Idle();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        Idle();
    }

    wxFrame* m_frame = nullptr;
    SvgPanel* m_panel = nullptr;
    int m_paints = 0;
};

TEST_F(SvgPanelResize, EverySizeEventIsDrawnAtOnce)
{
    // Each step: what it does to the panel; the painting must have happened before the step
    // returns, without waiting for the event loop.
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a new size", [&] { m_panel->SetSize(m_panel->GetPosition().x, m_panel->GetPosition().y, 250, 150); }},
        {"the same size again", [&] { m_panel->SendSizeEvent(); }},
        {"the same size once more", [&] { m_panel->SendSizeEvent(); }},
        {"the next new size", [&] { m_panel->SetSize(m_panel->GetPosition().x, m_panel->GetPosition().y, 280, 170); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = m_paints;
        step.act();
        EXPECT_GT(m_paints, before) << "drawn at once";
    }
}

} // namespace
