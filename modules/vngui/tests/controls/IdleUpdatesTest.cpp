// Idle update events sent only to the windows that ask for them, as the program starts.
#include "GuiTestSupport.h"

#include <vngui/app/UpdateUiMode.h>

#include <wx/app.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

using namespace guitest;

namespace {

class IdleUpdates : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        gui_utils::SendIdleUpdatesOnlyWhereAsked();
    }
    void TearDown() override
    {
        wxUpdateUIEvent::SetMode(m_before);
        FrameFixture::TearDown();
    }

private:
    const wxUpdateUIMode m_before = wxUpdateUIEvent::GetMode();
};

// A field asks for its idle update: the handler on its parent panel decides it at the idle pass,
// as before; a field that does not ask gets none. The window's other extra styles stay: a field
// that blocks its events from its parents still blocks them after asking.
TEST_F(IdleUpdates, OnlyAFieldThatAsksIsUpdatedInIdleTimeAndKeepsItsOtherStyles)
{
    struct Case {
        const char* what;
        long extraStyle;
        bool asks;
        bool disabledByParent;
    };
    for (const Case& c : {Case{"asks", 0, true, true}, Case{"does not ask", 0, false, false},
                          Case{"asks, not a parent for dialogs", wxWS_EX_TRANSIENT, true, true},
                          Case{"asks, blocks its events", wxWS_EX_BLOCK_EVENTS, true, false}}) {
        SCOPED_TRACE(c.what);
        auto* box = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
        auto* field = new wxTextCtrl(box, 4711, wxEmptyString, wxPoint(5, 5), wxSize(80, -1));
        field->SetExtraStyle(c.extraStyle);
        int heard = 0;
        box->Bind(
            wxEVT_UPDATE_UI,
            [&](wxUpdateUIEvent& event) {
                ++heard;
                event.Enable(false);
            },
            4711);
        if (c.asks)
            gui_utils::AskForIdleUpdates(field);
        EXPECT_EQ(field->GetExtraStyle() & c.extraStyle, c.extraStyle) << "the field's own extra style";
        frame->SendSizeEvent();
        Pump();
        heard = 0;
        field->Enable();
        wxTheApp->ProcessIdle();
        EXPECT_EQ(heard > 0, c.disabledByParent);
        EXPECT_EQ(field->IsEnabled(), !c.disabledByParent);
        box->Destroy();
        Pump();
    }
}

} // namespace
