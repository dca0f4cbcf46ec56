// The conditioning group and the dilution notebook of the plant design page, while conditioning or
// regeneration is not used: made disabled, each stands, looks and answers as one disabled once its
// lines were made, and ticking its box makes its lines usable.
#include <pagesupport/PageScenario.h>
#include "FieldOfDetail.h"

#include <guitest/DrawnPixels.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/VtPanel.h>

#include <vnproject/Project.h>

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

// The plant grid's rows that stand disabled when the page is built (the two average effluent rows
// without an effluent in the feed, the two inert rows without an inert layer) stand so from the
// page's first frames on: the program and the toolkit take them for disabled and they show the
// look they keep (they do not fade into it); with the switch on they stand usable. The inert
// rows then follow the inert choice.
TEST_F(BdDisabledParts, TheRowsBuiltDisabledStandSoFromThePagesFirstFrames)
{
    struct Case
    {
        const char* what;
        const char* detail; // the switch, of step 1 and filter 1 where `ofFilter`
        bool ofFilter;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"the effluent rows", "feedcomposition/use.effluent.input", false,
         {"feedcomposition/conc.effluent.meql", "feedcomposition/conc.effluent.mgl"}},
        {"the inert rows", "filter/use.inert", true, {"compartment/vol.inert", "compartment/sh.inert"}},
    };
    NewProject("BD", "Rows built disabled");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DetailData* on = c.ofFilter ? ModuleProject()->FindDetail(c.detail, 1, 1) : ModuleProject()->FindDetail(c.detail);
        ASSERT_NE(on, nullptr);
        for (const bool used : {false, true, false})
        {
            SCOPED_TRACE(used ? "switched on" : "switched off");
            on->SetValue(used);
            ASSERT_NE(ChoosePage("Feed analysis"), nullptr);
            ASSERT_NE(ChoosePage("Plant design"), nullptr);
            pagetest::Idle();
            Panel()->GetTree()->SetFocus();
            // Drawn early, while a fade would still run, and once the toolkit's frames are over.
            std::vector<std::vector<unsigned char>> early;
            for (const char* name : c.rows)
            {
                SCOPED_TRACE(name);
                wxWindow* field = bdpage::FieldOf(CurrentPage(), name);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->IsEnabled(), used);
                EXPECT_EQ(ToolkitSensitive(field), used);
                early.push_back(guitest::DrawnPixels(field));
            }
            for (std::size_t i = 0; i < c.rows.size(); ++i)
            {
                SCOPED_TRACE(c.rows[i]);
                const std::vector<unsigned char> settled = Settled(bdpage::FieldOf(CurrentPage(), c.rows[i]));
                ASSERT_FALSE(settled.empty());
                EXPECT_TRUE(early[i] == settled) << "the row changes its look after the page is shown";
            }
        }
    }
    // Made disabled, the inert rows follow the inert choice: usable with a layer, the volume an
    // input that takes an entry.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "filter/use.inert"), 1));
    pagetest::Idle();
    for (const char* name : {"compartment/vol.inert", "compartment/sh.inert"})
    {
        wxWindow* field = bdpage::FieldOf(CurrentPage(), name);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->IsEnabled()) << name;
        EXPECT_TRUE(ToolkitSensitive(field)) << name;
    }
    auto* volume = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(CurrentPage(), "compartment/vol.inert"));
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->IsEditable());
    pagetest::TypeAndEnter(volume, "100");
    pagetest::Idle();
    // The entry is taken: the inert layer gets its depth.
    EXPECT_GT(ModuleProject()->FindDetail("compartment/sh.inert", 1, 1, 1)->GetDoubleValue(), 0.0);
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
            wxWindow* tick = bdpage::FieldOf(CurrentPage(), c.detail);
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
