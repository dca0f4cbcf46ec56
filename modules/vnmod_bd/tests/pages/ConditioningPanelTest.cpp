// The conditioning group of the plant design page, while conditioning is not used: made disabled,
// it stands, looks and answers as a group disabled once its lines were made, and ticking "Use
// conditioning" makes every line of it usable.
#include <pagesupport/PageScenario.h>

#include <guitest/DrawnPixels.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>

#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace
{

class BdConditioningPanel : public pagetest::PageScenario
{
protected:
    BdConditioningPanel() : PageScenario("vnmod_bd") {}

    // The window as drawn once repainting it draws it the same twice running, after the toolkit
    // worked its windows' changed states into their styles (at its next frames).
    static std::vector<unsigned char> Settled(wxWindow* window)
    {
        for (int i = 0; i < 80; ++i)
        {
            pagetest::Idle(1);
            wxMilliSleep(5);
        }
        std::vector<unsigned char> last;
        for (int round = 0; round < 30; ++round)
        {
            window->Refresh();
            pagetest::Idle();
            std::vector<unsigned char> now = guitest::DrawnPixels(window);
            if (!now.empty() && now == last)
                return now;
            last = std::move(now);
        }
        ADD_FAILURE() << "the window never draws the same twice";
        return last;
    }

    // Every window below `root` in creation order.
    static std::vector<wxWindow*> Below(wxWindow* root)
    {
        std::vector<wxWindow*> windows;
        for (wxWindow* child : root->GetChildren())
        {
            windows.push_back(child);
            const std::vector<wxWindow*> below = Below(child);
            windows.insert(windows.end(), below.begin(), below.end());
        }
        return windows;
    }

    struct Look
    {
        std::vector<wxRect> places;
        std::vector<bool> usable;
        std::vector<unsigned char> pixels;
    };

    static Look LookOf(wxWindow* page, wxWindow* group)
    {
        Look look;
        for (wxWindow* window : Below(page))
            look.places.push_back(window->GetRect());
        for (wxWindow* window : Below(group))
            look.usable.push_back(window->IsEnabled());
        look.pixels = Settled(group);
        return look;
    }

    // The group framed "Conditioning parameters" (the panel holding that frame).
    static wxWindow* ConditioningGroup(wxWindow* page)
    {
        for (wxWindow* window : Below(page))
            if (auto* box = dynamic_cast<wxStaticBox*>(window))
                if (box->GetLabel() == wxGetTranslation("Conditioning parameters"))
                    return box->GetParent();
        return nullptr;
    }
};

TEST_F(BdConditioningPanel, MadeDisabledItStandsAsDisabledAfterwardsAndTheTickFreesEveryLine)
{
    NewProject("BD", "Conditioning group");
    for (const std::string language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        // The page shown afresh, coming from the feed as the user does, with conditioning used or
        // not; the group as the page leaves it, and the page's focus in the tree (no blinking
        // caret between drawings).
        const auto show = [&](bool used) -> wxWindow* {
            ModuleProject()->FindDetail("step/use.conditioning", 1)->SetValue(used);
            if (!ChoosePage(wxGetTranslation("Feed analysis")) || !ChoosePage(wxGetTranslation("Plant design")))
                return nullptr;
            pagetest::Idle();
            Panel()->GetTree()->SetFocus();
            return ConditioningGroup(CurrentPage());
        };

        // Not used: the group is made disabled.
        wxWindow* group = show(false);
        ASSERT_NE(group, nullptr);
        const Look made = LookOf(CurrentPage(), group);
        ASSERT_FALSE(made.pixels.empty());
        EXPECT_FALSE(group->IsEnabled());
        for (std::size_t i = 0; i < made.usable.size(); ++i)
            EXPECT_FALSE(made.usable[i]) << "window " << i << " of the group";

        // The same group made usable and disabled once its lines stand.
        group = show(true);
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->IsEnabled());
        group->Enable(false);
        const Look after = LookOf(CurrentPage(), group);
        EXPECT_EQ(after.places, made.places);
        EXPECT_EQ(after.usable, made.usable);
        EXPECT_TRUE(after.pixels == made.pixels) << "the group made disabled looks otherwise";

        // Made disabled, then conditioning ticked: every line can be edited.
        group = show(false);
        ASSERT_NE(group, nullptr);
        wxWindow* tick = pagetest::FindByName(CurrentPage(), "step/use.conditioning");
        ASSERT_NE(tick, nullptr);
        pagetest::SetChecked(tick, true);
        pagetest::Idle();
        group = ConditioningGroup(CurrentPage());
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->IsEnabled());
        for (wxWindow* window : Below(group))
        {
            EXPECT_TRUE(window->IsEnabled()) << window->GetName();
            if (auto* field = dynamic_cast<wxTextCtrl*>(window))
                EXPECT_TRUE(field->IsEditable()) << window->GetName();
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
