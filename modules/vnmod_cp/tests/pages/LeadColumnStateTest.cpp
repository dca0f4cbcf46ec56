// The primary filter's column on the resins page takes entries only while the filter runs: a page
// opened with the filter on or off shows every window in the state the page's own switch gives it.
#include "CpPagesFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// Each window of the page in the order of the window tree: its kind, name, label and whether it
// takes entries.
std::vector<std::string> EnabledStates(wxWindow* root)
{
    std::vector<std::string> states;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        states.push_back((w->GetClassInfo()->GetClassName() + wxString(" ") + w->GetName() + " " + w->GetLabel() +
                          (w->IsThisEnabled() ? " on" : " off"))
                             .ToStdString());
        for (wxWindow* child : w->GetChildren())
            walk(child);
    };
    walk(root);
    return states;
}

} // namespace

TEST_F(CpPages, PrimaryColumnOpensInTheStateItsSwitchGives)
{
    ASSERT_NE(OpenSample("CP"), 0);
    DetailData* use = ModuleProject()->FindDetail("arrangement/use.primary.cation");
    ASSERT_NE(use, nullptr);
    auto open = [&](bool primary) {
        use->SetValue(primary);
        EXPECT_NE(ChoosePage("Filter dimensioning"), nullptr);
        EXPECT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
    };
    auto toggle = [&](bool primary) {
        wxWindow* box = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, primary);
        pagetest::Idle();
        ASSERT_EQ(use->GetBoolValue(), primary);
    };
    open(true);
    const std::vector<std::string> on = EnabledStates(CurrentPage());
    ASSERT_NO_FATAL_FAILURE(toggle(false));
    const std::vector<std::string> off = EnabledStates(CurrentPage());
    ASSERT_NE(on, off) << "the switch turns the column off";
    auto* resin = pagetest::FindByName(CurrentPage(), "primary.resin");
    ASSERT_NE(resin, nullptr);
    EXPECT_FALSE(resin->IsThisEnabled());
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const std::vector<std::string>* expected;
    };
    const std::vector<Step> steps = {
        {"opened with the filter off", [&] { open(false); }, &off},
        {"switched on on the page", [&] { toggle(true); }, &on},
        {"opened with the filter on", [&] { open(true); }, &on},
        {"switched off again", [&] { toggle(false); }, &off},
        {"opened off again", [&] { open(false); }, &off},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        ASSERT_NO_FATAL_FAILURE(step.act());
        const std::vector<std::string> shown = EnabledStates(CurrentPage());
        ASSERT_EQ(shown.size(), step.expected->size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], (*step.expected)[i]);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
