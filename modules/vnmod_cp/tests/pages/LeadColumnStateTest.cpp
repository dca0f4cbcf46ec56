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

// Each control of the primary filter's column follows the column's switch, and those with a rule
// of their own follow that as well: the second dilution's fields only with progressive dilution
// (which only sulphuric acid has), the progressive box only with sulphuric acid, the safety
// factor only while capacities are not stated by hand. A page opened on each combination, and
// the progressive box used on the page.
TEST_F(CpPages, PrimaryColumnControlsFollowTheirOwnRules)
{
    ASSERT_NE(OpenSample("CP"), 0);
    DetailData* use = ModuleProject()->FindDetail("arrangement/use.primary.cation");
    DetailData* acid = ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1);
    DetailData* progressive = ModuleProject()->FindDetail("stepcomp/progressive", 2, -1, -1, 1);
    DetailData* manual = ModuleProject()->FindDetail("project/nk.manual.overwrite");
    ASSERT_TRUE(use && acid && progressive && manual);
    struct Case
    {
        bool primary;
        const char* acid;
        bool progressive;
        bool manual;
    };
    const std::vector<Case> cases = {
        {true, "H2SO4", true, false}, {true, "H2SO4", false, false}, {true, "HCl", false, false},
        {true, "HCl", false, true},   {false, "H2SO4", true, false}, {false, "HCl", false, true},
        {true, "H2SO4", true, true},  {true, "H2SO4", false, true},
    };
    const char* const secondDilution[] = {"stepcomp/konz.a1.portion", "stepcomp/konz.a2", "stepcomp/konz.a2.portion"};
    auto check = [&](const Case& c) {
        DetailPage* page = Inner(CurrentPage());
        ASSERT_NE(page, nullptr);
        for (const char* key : secondDilution)
        {
            VtTextCtrl* field = page->FindField(key, 2, 1);
            ASSERT_NE(field, nullptr) << key;
            EXPECT_EQ(field->IsThisEnabled(), c.primary && c.progressive) << key;
        }
        wxWindow* box = pagetest::FindByName(CurrentPage(), "progressive.lead");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->IsThisEnabled(), c.primary && wxString(c.acid) == "H2SO4");
        EXPECT_EQ(static_cast<wxCheckBox*>(box)->GetValue(), c.progressive);
        VtTextCtrl* safety = page->FindField("compcomp/sf", 2, 1);
        ASSERT_NE(safety, nullptr);
        EXPECT_EQ(safety->IsThisEnabled(), c.primary && !c.manual);
        for (const char* key : {"stepcomp/rmb", "stepcomp/konz.a1"})
            if (VtTextCtrl* field = page->FindField(key, 2, 1))
            {
                EXPECT_EQ(field->IsThisEnabled(), c.primary) << key;
            }
        wxWindow* resin = pagetest::FindByName(CurrentPage(), "primary.resin");
        ASSERT_NE(resin, nullptr);
        EXPECT_EQ(resin->IsThisEnabled(), c.primary);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "primary " << c.primary << ", " << c.acid << ", progressive "
                                        << c.progressive << ", capacities by hand " << c.manual);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        use->SetValue(c.primary);
        acid->SetValue(wxString(c.acid));
        progressive->SetValue(c.progressive);
        manual->SetValue(c.manual);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        ASSERT_NO_FATAL_FAILURE(check(c));
    }
    // On the page: sulphuric acid with the filter on, progressive dilution chosen and dropped.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    use->SetValue(true);
    acid->SetValue(wxString("H2SO4"));
    progressive->SetValue(false);
    manual->SetValue(false);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::Idle();
    for (bool chosen : {true, false, true})
    {
        SCOPED_TRACE(chosen ? "progressive chosen on the page" : "progressive dropped on the page");
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "progressive.lead"), chosen);
        pagetest::Idle();
        ASSERT_EQ(progressive->GetBoolValue(), chosen);
        ASSERT_NO_FATAL_FAILURE(check({true, "H2SO4", chosen, false}));
    }
}
