// A water copied on the analysis page of one step and pasted on the analysis page of another
// step of the same combined project, free ions included, through the pages' own buttons.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>

#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>

#include <vnproject/Project.h>

namespace {

class ClipboardScenario : public pagetest::PageScenario {
protected:
    ClipboardScenario() : PageScenario("vnbase") {}

    static void Enter(WaterAnalysisPanel* panel, const char* ion, const char* value)
    {
        for (const auto* rows : {&panel->GetCationRows(), &panel->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    }
};

TEST_F(ClipboardScenario, WaterOfOneStepIsPastedIntoAnotherStep)
{
    WaterClipboard::RemoveLiquid();
    NewProject("UF", "Two ultrafiltration lines");
    Project* first = ModuleProject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    Enter(panels.front(), "ca", "2.5");
    Enter(panels.front(), "hco3", "2.5");
    // A free cation the first step knows by name.
    first->FindLiquidDetail("liquid/x1.name", 1)->SetValue(wxString("Li"));
    first->FindLiquidDetail("liquid/x1.unit", 1)->SetValue(wxString("meq/l"));
    first->FindLiquidDetail("liquid/x1.orig", 1)->SetValue(0.5);
    first->NormalizeIons(1, true);
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(CurrentPage(), 6027)); // copy
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("copied"));

    // A second step behind the first, as the diagram reports a dropped component.
    ComponentLocation after{false, 1, "UF", "Ultrafiltration", 0};
    Panel()->GetEventHandler()->ProcessEvent(*std::make_unique<vtProjectEvent>(vtADDPROJECT_EVENT, after));
    pagetest::Idle();
    Project* second = ModuleProject({0});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    ASSERT_NE(ChoosePage("Water analysis", 1), nullptr);
    pagetest::Record().answer = wxYES;
    pagetest::Click(pagetest::FindById(CurrentPage(), 6028)); // paste
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(second->FindLiquidDetail("liquid/ca.orig", 1)->GetDoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(second->FindLiquidDetail("liquid/hco3.orig", 1)->GetDoubleValue(), 2.5);
    // This page has no free-ion rows: the free cation arrives as its sodium equivalent.
    EXPECT_NEAR(second->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue() -
                    first->FindLiquidDetail("liquid/na.meql", 1)->GetDoubleValue(),
                0.5, 1e-6);
    bool told = false;
    for (const wxString& m : pagetest::Record().messages)
        told = told || m.Contains("converted");
    EXPECT_TRUE(told);
    EXPECT_TRUE(Screenshot("pasted-water-second-step"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
