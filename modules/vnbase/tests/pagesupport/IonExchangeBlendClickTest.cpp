// "Recalculate Blend" clicked with the mouse on the blend page of the ion-exchange modules whose
// button mixes the stored flows (demineralization, softening, mixed bed). The click goes through
// the X server, so the toolkit moves the focus out of the field typed in first, as it does for
// the user; these tests drive the display's one pointer and run alone.
#include "IonExchangeWaterAnalysisFixture.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

class BlendRecalculateClick : public iexwater::IonExchangeWaterAnalysis {
protected:
    static void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    }

    // The pointer on a window, moved there through the X server (the window it enters is then
    // the one the keyboard reaches).
    static void PointAt(wxWindow* window)
    {
        wxGetTopLevelParent(window)->Raise();
        const wxRect rect = window->GetScreenRect();
        wxUIActionSimulator().MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        Settle();
    }
};

// A flow typed without Enter, then the button clicked: the blend is mixed from the stored flows
// and the field shows the stored flow again; the typed one reaches neither the project nor the
// blend. The same holds for a water source typed without Enter.
TEST_P(BlendRecalculateClick, AFlowTypedWithoutEnterIsNotTakenByTheClick)
{
    NewProject(GetParam().type, "Recalculate clicked");
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.1"), "20");
    pagetest::TypeAndEnter(pagetest::FindByName(blend, "flow.rate.2"), "60");
    const double mixed = Water("liquid/na.meql", 0);
    ASSERT_GT(std::abs(mixed - 4.5), 0.01) << "the blend is not yet mixed with 20 and 60 m3/h";
    wxWindow* button = pagetest::FindByName(blend, "blend.calculate");
    ASSERT_NE(button, nullptr);
    auto* source = dynamic_cast<wxTextCtrl*>(pagetest::FindById(blend, WaterAnalysisBlendPage::ID_WATER_SOURCE));
    ASSERT_NE(source, nullptr);
    const wxString storedSource = source->GetValue();
    const struct {
        wxWindow* field;
        const char* typed;
    } cases[] = {{pagetest::FindByName(blend, "flow.rate.1"), "40"}, {source, "Typed river"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NE(c.field, nullptr);
        PointAt(button);
        pagetest::Type(c.field, c.typed);
        Settle();
        ASSERT_EQ(wxWindow::FindFocus(), c.field);
        wxUIActionSimulator().MouseClick();
        Settle();
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 20.0);
        EXPECT_EQ(pagetest::Shown(pagetest::FindByName(blend, "flow.rate.1")), "20");
        EXPECT_EQ(source->GetValue(), storedSource);
        EXPECT_EQ(P().FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), storedSource);
        // (20 x 1.5 + 60 x 5.5) / 80 = 4.5 meq/l sodium: the click mixed the stored flows.
        EXPECT_NEAR(Water("liquid/na.meql", 0), 4.5, 1e-6);
        EXPECT_NEAR(Water("liquid/flow.fraction", 1), 25.0, 1e-9);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

// A flow typed without Enter, then the Tab key: leaving an edited field acts as Enter does, the
// typed flow is stored and the project marked changed. A field left unedited takes nothing.
TEST_P(BlendRecalculateClick, AFlowTypedAndTabbedOutOfIsTakenAsEnterTakesIt)
{
    NewProject(GetParam().type, "Tabbed out");
    EnterTwoFeeds();
    OpenBlend();
    wxWindow* blend = Tab(2);
    wxWindow* first = pagetest::FindByName(blend, "flow.rate.1");
    ASSERT_NE(first, nullptr);
    pagetest::TypeAndEnter(first, "20");
    PointAt(blend);
    struct Case {
        const char* typed; // empty: the field is left as it shows
        double flow;
    };
    for (const Case& c : {Case{"40", 40.0}, Case{"", 40.0}, Case{"25", 25.0}}) {
        SCOPED_TRACE(c.typed);
        if (*c.typed)
            pagetest::Type(first, c.typed);
        else
            first->SetFocus();
        Settle();
        ASSERT_EQ(wxWindow::FindFocus(), first);
        P().SetChanged(false);
        Panel()->GetMetaProject().SetIsChanged(false);
        wxUIActionSimulator().Char(WXK_TAB);
        Settle();
        pagetest::Idle();
        EXPECT_NE(wxWindow::FindFocus(), first);
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), c.flow);
        EXPECT_EQ(pagetest::Shown(first), wxString::Format("%g", c.flow));
        EXPECT_EQ(Panel()->IsProjectChanged(), *c.typed != '\0');
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Modules, BlendRecalculateClick,
                         ::testing::Values(iexwater::Module{"VE", "vnmod_ve"}, iexwater::Module{"SD", "vnmod_sd"},
                                           iexwater::Module{"MB", "vnmod_mb"}),
                         [](const ::testing::TestParamInfo<iexwater::Module>& info) {
                             return std::string(info.param.type);
                         });

} // namespace
