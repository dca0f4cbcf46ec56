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
    auto reopen = [&] {
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
    };
    auto toggle = [&](bool primary) {
        wxWindow* box = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
        ASSERT_NE(box, nullptr);
        pagetest::SetChecked(box, primary);
        pagetest::Idle();
        ASSERT_EQ(use->GetBoolValue(), primary);
    };
    auto acid = [&](const char* name) {
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), name));
        pagetest::Idle();
    };
    use->SetValue(true);
    ASSERT_NO_FATAL_FAILURE(reopen());
    const std::vector<std::string> on = EnabledStates(CurrentPage());
    // Each change made on the page, then the page opened anew: it opens with every window in
    // the state the change gave it.
    struct Change
    {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Change> changes = {
        {"the primary filter switched off", [&] { toggle(false); }},
        {"switched on again", [&] { toggle(true); }},
        {"sulphuric acid", [&] { acid("H2SO4"); }},
        {"sulphuric acid, the filter off", [&] { toggle(false); }},
        {"hydrochloric acid, the filter off", [&] { acid("HCl"); }},
        {"hydrochloric acid, the filter on", [&] { toggle(true); }},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        ASSERT_NO_FATAL_FAILURE(change.act());
        const std::vector<std::string> changed = EnabledStates(CurrentPage());
        if (!use->GetBoolValue())
        {
            EXPECT_NE(changed, on) << "the switch turns the column off";
            auto* resin = pagetest::FindByName(CurrentPage(), "primary.resin");
            ASSERT_NE(resin, nullptr);
            EXPECT_FALSE(resin->IsThisEnabled());
        }
        ASSERT_NO_FATAL_FAILURE(reopen());
        const std::vector<std::string> opened = EnabledStates(CurrentPage());
        ASSERT_EQ(opened.size(), changed.size());
        for (std::size_t i = 0; i < opened.size(); ++i)
            EXPECT_EQ(opened[i], changed[i]);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}
