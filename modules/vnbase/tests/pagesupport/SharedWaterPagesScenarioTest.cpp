// The water pages the ion-exchange modules share, driven through their controls: a feed added on
// the analysis page, and the analysis shown in German.
#include <pagesupport/CountryBox.h>
#include <pagesupport/PageScenario.h>

#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vnproject/Project.h>

#include <wx/combobox.h>
#include <wx/notebook.h>

#include <algorithm>

namespace {

class SharedWaterPages : public pagetest::PageScenario {
protected:
    SharedWaterPages() : PageScenario("vnbase") {}

    double Water(const char* key, int liquid) const
    {
        const DetailData* d = ModuleProject()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : -1.0;
    }
};

// A feed added to a new project starts as the project's first feed did: pH and temperature from
// the catalogue's defaults, never a pH of 0 that would turn its hydrogen carbonate into carbon
// dioxide in the blend.
TEST_F(SharedWaterPages, AnAddedFeedStartsFromTheDefaultsOfANewProject)
{
    for (const char* module : {"MB", "SD", "VE"}) {
        SCOPED_TRACE(module);
        NewProject(module, "Two feeds");
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        const double ph = Water("liquid/ph", 1);
        const double temperature = Water("liquid/temp", 1);
        EXPECT_GT(ph, 4.0);
        EXPECT_LT(ph, 10.0);
        EXPECT_GT(temperature, 0.0);

        // The button beside the "Add feed" label of the notebook.
        wxWindow* add = pagetest::FindByName(page, "feed.add");
        ASSERT_NE(add, nullptr);
        pagetest::Click(add);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("arrangement/feed.count")->GetLongValue(), 2);
        EXPECT_DOUBLE_EQ(Water("liquid/ph", 2), ph);
        EXPECT_DOUBLE_EQ(Water("liquid/temp", 2), temperature);
        EXPECT_TRUE(Screenshot(std::string("added-feed-") + module));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// Every window holding a water analysis's meq/l value shows it whole: the German labels are wider,
// and the panels around the ion rows must grow with them.
TEST_F(SharedWaterPages, TheMeqColumnStaysVisibleInGerman)
{
    NewProject("SD", "Analysis in German");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    SwitchLanguage("de_DE");
    pagetest::Idle();
    ASSERT_NE(CurrentPage(), nullptr);
    EXPECT_TRUE(Screenshot("water-analysis-german"));
    auto panels = pagetest::FindAll<WaterAnalysisPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    WaterAnalysisPanel* panel = panels.front();
    for (const auto* rows : {&panel->GetCationRows(), &panel->GetAnionRows()})
        for (const auto& row : *rows) {
            ASSERT_NE(row.result, nullptr);
            if (!row.result->IsShownOnScreen())
                continue;
            // Inside each enclosing window up to the analysis panel itself.
            const wxRect field = row.result->GetScreenRect();
            for (wxWindow* w = row.result->GetParent(); w; w = w->GetParent()) {
                const wxRect inside(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
                EXPECT_TRUE(inside.Contains(field))
                    << row.key << " meq/l field " << field.x << "+" << field.width << " outside "
                    << w->GetClassInfo()->GetClassName() << " " << inside.x << "+" << inside.width;
                if (w == panel)
                    break;
            }
        }
    SwitchLanguage("en_GB");
}

// After a language switch the mixed-bed and polisher analysis notebooks show their numbers in the
// new language's notation, the feed flow included; a flow typed in that notation is read in it.
TEST_F(SharedWaterPages, MixedBedAndPolisherAnalysisFollowALanguageSwitch)
{
    for (const char* module : {"MB", "CP"}) {
        SCOPED_TRACE(module);
        NewProject(module, "Notation");
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        // The flow of the only feed, on its own page.
        wxWindow* flow = pagetest::FindByName(CurrentPage(), "flow.rate");
        ASSERT_NE(flow, nullptr);
        pagetest::TypeAndEnter(flow, "12.5");
        pagetest::Leave(flow);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 12.5);
        // The shared feed page shows flows with their significant digits only.
        EXPECT_EQ(pagetest::Shown(flow), "12.5");
        SwitchLanguage("de_DE");
        EXPECT_EQ(pagetest::Shown(flow), "12,5");
        pagetest::TypeAndEnter(flow, "7,25");
        pagetest::Leave(flow);
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Water("liquid/flow.rate", 1), 7.25);
        SwitchLanguage("en_GB");
        EXPECT_EQ(pagetest::Shown(flow), "7.25");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// The feed's country box holds every country of the catalogue under its name in the language of
// the moment, sorted as the toolkit sorts those names, with the water's country chosen and one
// menu item per entry: when the page is made, after a country is chosen, in German and back in
// English. The box is as wide as its longest name needs (never narrower than it was made).
TEST_F(SharedWaterPages, TheCountryBoxListsEveryCountryInTheLanguageOfTheMoment)
{
    for (const char* module : {"VE", "SD", "MB", "CP"}) {
        SCOPED_TRACE(module);
        NewProject(module, "Countries");
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        const auto box = [this] {
            return dynamic_cast<wxComboBox*>(pagetest::FindById(CurrentPage(), WaterAnalysisFeedPage::ID_COUNTRY));
        };
        const auto stored = [this] { return ModuleProject()->FindLiquidDetail("liquid/country", 1)->GetStringValue(); };
        const auto expectWidth = [&box] {
            EXPECT_EQ(box()->GetMinSize().x, std::max(200, drop_down::EntriesWidth(box())));
        };
        pagetest::ExpectCountryBox(box(), pagetest::CountryShownFor(stored()), false);
        expectWidth();
        ASSERT_TRUE(pagetest::Choose(box(), wxGetTranslation("Austria")));
        EXPECT_EQ(stored(), "AT");
        pagetest::ExpectCountryBox(box(), "AT", false);
        SwitchLanguage("de_DE");
        EXPECT_EQ(box()->GetStringSelection().utf8_string(), "\u00d6sterreich");
        pagetest::ExpectCountryBox(box(), "AT", false);
        expectWidth();
        SwitchLanguage("en_GB");
        EXPECT_EQ(box()->GetStringSelection().utf8_string(), "Austria");
        pagetest::ExpectCountryBox(box(), "AT", false);
        expectWidth();
        EXPECT_EQ(stored(), "AT");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

} // namespace
