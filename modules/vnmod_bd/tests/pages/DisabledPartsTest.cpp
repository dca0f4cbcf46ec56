// The conditioning group and the dilution notebook of the plant design page, while conditioning or
// regeneration is not used: made disabled, each stands, looks and answers as one disabled once its
// lines were made, and ticking its box makes its lines usable.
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

#include <dlfcn.h>

#include <string>
#include <vector>

namespace
{

class BdDisabledParts : public pagetest::PageScenario
{
protected:
    BdDisabledParts() : PageScenario("vnmod_bd") {}
    // The language the other tests of the program start in, also after a failed check.
    void TearDown() override
    {
        SwitchLanguage("en_GB");
        PageScenario::TearDown();
    }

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

    // Every window below `root` in creation order (not the windows of their own, such as the
    // notebook's docking hint, which take no state from the page).
    static std::vector<wxWindow*> Below(wxWindow* root)
    {
        std::vector<wxWindow*> windows;
        for (wxWindow* child : root->GetChildren())
        {
            if (child->IsTopLevel())
                continue;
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

// The dilution notebook.
wxWindow* DilutionNotebook(wxWindow* page) { return pagetest::FindByName(page, "dilutions"); }

bool ToolkitSensitive(wxWindow* window)
{
    using Sensitive = int (*)(void*);
    static const auto sensitive = reinterpret_cast<Sensitive>(dlsym(RTLD_DEFAULT, "gtk_widget_get_sensitive"));
    return sensitive && sensitive(window->GetHandle()) != 0;
}

// The two average effluent rows stand disabled, when the feed gives no effluent, from the page's
// first frames on: the program and the toolkit take them for disabled and they show the look they
// keep (they do not fade into it); with an effluent they stand usable.
TEST_F(BdDisabledParts, TheEffluentRowsStandAsTheFeedSaysFromThePagesFirstFrames)
{
    NewProject("BD", "Effluent rows");
    for (const bool effluent : {false, true, false})
    {
        SCOPED_TRACE(effluent ? "with an effluent" : "without an effluent");
        ModuleProject()->FindDetail("feedcomposition/use.effluent.input")->SetValue(effluent);
        ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
        ASSERT_NE(ChoosePage("Plant design"), nullptr);
        pagetest::Idle();
        Panel()->GetTree()->SetFocus();
        for (const char* name : {"feedcomposition/conc.effluent.meql", "feedcomposition/conc.effluent.mgl"})
        {
            SCOPED_TRACE(name);
            wxWindow* field = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->IsEnabled(), effluent);
            EXPECT_EQ(ToolkitSensitive(field), effluent);
        }
        // Drawn early, while a fade would still run, and once the toolkit's frames are over.
        std::vector<std::vector<unsigned char>> early;
        for (const char* name : {"feedcomposition/conc.effluent.meql", "feedcomposition/conc.effluent.mgl"})
            early.push_back(guitest::DrawnPixels(pagetest::FindByName(CurrentPage(), name)));
        std::size_t i = 0;
        for (const char* name : {"feedcomposition/conc.effluent.meql", "feedcomposition/conc.effluent.mgl"})
        {
            SCOPED_TRACE(name);
            const std::vector<unsigned char> settled = Settled(pagetest::FindByName(CurrentPage(), name));
            ASSERT_FALSE(settled.empty());
            EXPECT_TRUE(early[i++] == settled) << "the row changes its look after the page is shown";
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(BdDisabledParts, MadeDisabledEachStandsAsDisabledAfterwardsAndItsTickFreesEveryLine)
{
    struct Case
    {
        const char* what;
        const char* detail; // the box's detail and name (a new project has one dilution, whose
                            // lines are all editable once regeneration is used)
        wxWindow* (*find)(wxWindow* page);
    };
    const Case cases[] = {{"the conditioning group", "step/use.conditioning", &BdDisabledParts::ConditioningGroup},
                          {"the dilution notebook", "step/use.regeneration", &DilutionNotebook}};
    NewProject("BD", "Disabled groups");
    for (const std::string language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            // The page shown afresh, coming from the feed as the user does, with the part used or
            // not; the part as the page leaves it, and the page's focus in the tree (no blinking
            // caret between drawings).
            const auto show = [&](bool used) -> wxWindow* {
                ModuleProject()->FindDetail(c.detail, 1)->SetValue(used);
                if (!ChoosePage(wxGetTranslation("Feed analysis")) || !ChoosePage(wxGetTranslation("Plant design")))
                    return nullptr;
                pagetest::Idle();
                Panel()->GetTree()->SetFocus();
                return c.find(CurrentPage());
            };

            // Not used: the part is made disabled.
            wxWindow* part = show(false);
            ASSERT_NE(part, nullptr);
            const Look made = LookOf(CurrentPage(), part);
            ASSERT_FALSE(made.pixels.empty());
            EXPECT_FALSE(part->IsEnabled());
            for (std::size_t i = 0; i < made.usable.size(); ++i)
                EXPECT_FALSE(made.usable[i]) << "window " << i << " of the part";

            // The same part made usable and disabled once its lines stand.
            part = show(true);
            ASSERT_NE(part, nullptr);
            ASSERT_TRUE(part->IsEnabled());
            part->Enable(false);
            const Look after = LookOf(CurrentPage(), part);
            EXPECT_EQ(after.places, made.places);
            EXPECT_EQ(after.usable, made.usable);
            EXPECT_TRUE(after.pixels == made.pixels) << "the part made disabled looks otherwise";

            // Made disabled, then its box ticked: every line can be edited.
            part = show(false);
            ASSERT_NE(part, nullptr);
            wxWindow* tick = pagetest::FindByName(CurrentPage(), c.detail);
            ASSERT_NE(tick, nullptr);
            pagetest::SetChecked(tick, true);
            pagetest::Idle();
            part = c.find(CurrentPage());
            ASSERT_NE(part, nullptr);
            EXPECT_TRUE(part->IsEnabled());
            for (wxWindow* window : Below(part))
            {
                EXPECT_TRUE(window->IsEnabled()) << window->GetName();
                if (auto* field = dynamic_cast<wxTextCtrl*>(window))
                {
                    EXPECT_TRUE(field->IsEditable()) << window->GetName();
                }
            }
            ModuleProject()->FindDetail(c.detail, 1)->SetValue(true);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace
