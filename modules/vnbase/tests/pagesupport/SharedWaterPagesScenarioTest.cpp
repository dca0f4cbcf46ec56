// The water pages the modules share, driven through their controls: a feed added on the analysis
// page, the analysis shown in German, the comment dialog under its button.
#include <pagesupport/BlendGap.h>
#include <pagesupport/CountryBox.h>
#include <pagesupport/PageScenario.h>

#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/dialogs/CommentEntryDialog.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vngui/feed/WaterAnalysisPanel.h>

#include <vnproject/Project.h>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>

#include <algorithm>
#include <utility>

namespace {

class SharedWaterPages : public pagetest::PageScenario {
protected:
    SharedWaterPages() : PageScenario("vnbase") {}

    // A new project of the module with two feeds, its water-analysis notebook open: the second
    // feed added with the feed page's button, or given to the project before the page opens.
    WaterAnalysisNotebook* TwoFeeds(const char* module, const char* title, bool addedOnThePage)
    {
        NewProject(module, title);
        if (!addedOnThePage)
            ModuleProject()->FindDetail("arrangement/feed.count")->SetValue(2L);
        VtPanel* page = ChoosePage("Water analysis");
        if (!page)
            return nullptr;
        auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(page);
        auto notebooks = pagetest::FindAll<WaterAnalysisNotebook>(page);
        if (!notebook && !notebooks.empty())
            notebook = notebooks.front();
        if (notebook && addedOnThePage) {
            wxWindow* add = pagetest::FindById(notebook->GetFeedPanel(1), WaterAnalysisFeedPage::ID_ADD_FEED);
            if (!add)
                return nullptr;
            pagetest::Click(add);
            pagetest::Idle();
        }
        return notebook;
    }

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

// The comment opens under the comments button of a feed and of the blend, its top right corner on
// the button's bottom right corner: as wide as that corner takes for granted, whatever its
// contents would fit into, and at least as high as asked. The reverse-osmosis pages open it as a
// resizable window with a caption, the closed-circuit and polisher pages as a note without one.
TEST_F(SharedWaterPages, TheCommentDialogHangsUnderTheButtonOfAFeedAndOfTheBlend)
{
    struct Case {
        const char* module;
        bool feedAddedOnThePage; // else the second feed comes with the stored project
        bool caption;
    };
    for (const Case& c : {Case{"RO", true, true}, Case{"VOZI", true, false}, Case{"CP", false, false}}) {
        SCOPED_TRACE(c.module);
        WaterAnalysisNotebook* notebook = TwoFeeds(c.module, "Comment dialog", c.feedAddedOnThePage);
        ASSERT_NE(notebook, nullptr);
        ASSERT_EQ(notebook->GetFeedCount(), 2);
        ASSERT_NE(notebook->GetBlendPanel(), nullptr);
        const std::pair<const char*, wxWindow*> tabs[] = {{"feed 1", notebook->GetFeedPanel(1)},
                                                          {"blend", notebook->GetBlendPanel()}};
        for (const auto& [name, tab] : tabs) {
            SCOPED_TRACE(name);
            wxNotebook* book = notebook->GetNotebook();
            book->SetSelection(static_cast<std::size_t>(book->FindPage(tab)));
            pagetest::Idle();
            wxWindow* button = pagetest::FindById(tab, WaterAnalysisFeedPage::ID_COMMENTS);
            ASSERT_NE(button, nullptr);
            bool shown = false;
            wxPoint at;
            wxSize size;
            long style = 0;
            pagetest::OnModalDialogs([&](wxDialog& dialog) {
                if (auto* entry = dynamic_cast<CommentEntryDialog*>(&dialog)) {
                    shown = true;
                    at = entry->GetRequestedPosition();
                    size = dialog.GetSize();
                    style = dialog.GetWindowStyleFlag();
                }
                return static_cast<int>(wxID_CANCEL);
            });
            pagetest::Click(button);
            pagetest::OnModalDialogs({});
            ASSERT_TRUE(shown);
            const wxPoint corner = button->GetScreenPosition() + button->GetSize();
            EXPECT_EQ(at, wxPoint(corner.x - 225, corner.y));
            EXPECT_EQ(size.GetWidth(), 225);
            EXPECT_GE(size.GetHeight(), 100);
            EXPECT_EQ((style & wxCAPTION) != 0, c.caption);
            EXPECT_NE(style & wxRESIZE_BORDER, 0L);
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// The blend's description stands at the module's distance from the table of flows.
TEST_F(SharedWaterPages, TheBlendsDescriptionStandsTheModulesGapAfterTheTableOfFlows)
{
    struct Case {
        const char* module;
        bool feedAddedOnThePage; // else the second feed comes with the stored project
        int gap;
    };
    for (const Case& c : {Case{"RO", true, 8}, Case{"VOZI", true, 5}, Case{"CP", false, 6}}) {
        SCOPED_TRACE(c.module);
        WaterAnalysisNotebook* notebook = TwoFeeds(c.module, "Blend gap", c.feedAddedOnThePage);
        ASSERT_NE(notebook, nullptr);
        wxWindow* blend = notebook->GetBlendPanel();
        ASSERT_NE(blend, nullptr);
        wxNotebook* book = notebook->GetNotebook();
        book->SetSelection(static_cast<std::size_t>(book->FindPage(blend)));
        pagetest::Idle();
        EXPECT_EQ(pagetest::BlendGapAfterFeeds(blend), c.gap);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// A feed page's paste and copy buttons carry greyed pictures for a disabled state only in the
// polisher; every other module's buttons have their one picture.
TEST_F(SharedWaterPages, OnlyThePolishersClipboardButtonsCarryGreyedPictures)
{
    struct Case {
        const char* module;
        bool greyed;
    };
    const Case cases[] = {{"CP", true}, {"RO", false}, {"MB", false}, {"SD", false}, {"VE", false}, {"VEC", false}, {"VOZI", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        NewProject(c.module, "Clipboard pictures");
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
        ASSERT_FALSE(feeds.empty());
        for (const char* name : {"paste.1", "copy.1"}) {
            SCOPED_TRACE(name);
            auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(feeds.front(), name));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->GetBitmap().IsOk());
            EXPECT_EQ(button->GetBitmapDisabled().IsOk(), c.greyed);
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// The notebook asks the design page to set the design up anew from the feeds
// ("arrangement/recalculate") after a change of the feeds only where the module's design starts
// from its feed: the membrane modules after a feed added, a feed removed and an analysis change;
// the mixed bed after a feed added; the other ion-exchange modules never (their feed pages mark
// an edit of an analysis themselves). The polisher's feeds come with its stored project.
TEST_F(SharedWaterPages, TheNotebookMarksARecalculationOnlyWhereTheModuleAsksIt)
{
    struct Case {
        const char* module;
        bool canAdd;
        bool added;
        bool analysisChanged;
        bool removed;
    };
    const Case cases[] = {{"RO", true, true, true, true},    {"VOZI", true, true, true, true},
                          {"MB", true, true, false, false},  {"SD", true, false, false, false},
                          {"VE", true, false, false, false}, {"VEC", true, false, false, false},
                          {"CP", false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        NewProject(c.module, "Recalculation mark");
        if (!c.canAdd)
            ModuleProject()->FindDetail("arrangement/feed.count")->SetValue(2L);
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto notebooks = pagetest::FindAll<WaterAnalysisNotebook>(page);
        auto* notebook = dynamic_cast<WaterAnalysisNotebook*>(page);
        if (!notebook && !notebooks.empty())
            notebook = notebooks.front();
        ASSERT_NE(notebook, nullptr);
        DetailData* mark = ModuleProject()->FindDetail("arrangement/recalculate");
        ASSERT_NE(mark, nullptr);

        if (c.canAdd) {
            mark->SetValue(false);
            wxWindow* add = pagetest::FindById(notebook->GetFeedPanel(1), WaterAnalysisFeedPage::ID_ADD_FEED);
            ASSERT_NE(add, nullptr);
            pagetest::Click(add);
            pagetest::Idle();
            EXPECT_EQ(mark->GetBoolValue(), c.added) << "a feed added";
        }
        ASSERT_EQ(notebook->GetFeedCount(), 2);

        // The change notice of an analysis as it reaches the notebook.
        mark->SetValue(false);
        wxCommandEvent changed(wxEVT_BUTTON, WaterAnalysisFeedPage::ID_ANALYSIS_CHANGED);
        changed.SetEventObject(notebook);
        notebook->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(mark->GetBoolValue(), c.analysisChanged) << "an analysis changed";

        mark->SetValue(false);
        wxWindow* remove = pagetest::FindById(notebook->GetFeedPanel(2), WaterAnalysisFeedPage::ID_REMOVE_FEED);
        ASSERT_NE(remove, nullptr);
        pagetest::Record().answer = wxYES;
        pagetest::Click(remove);
        pagetest::Idle();
        EXPECT_EQ(notebook->GetFeedCount(), 1);
        EXPECT_EQ(mark->GetBoolValue(), c.removed) << "a feed removed";

        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

// Each module's first page, as its page factory hands it to the project window, carries the
// window name its module gives it: the toolkit's default panel name, or none at all where the
// page (or the wrapper it stands in) is made without one. Nothing finds the page by that name;
// what the name is stays the module's own.
TEST_F(SharedWaterPages, EachModulesAnalysisPageCarriesItsModulesWindowName)
{
    struct Case {
        const char* module;
        const char* page;
        wxString name;
    };
    const wxString standard(wxPanelNameStr);
    const Case cases[] = {{"VE", "Water analysis", standard},  {"VEC", "Water analysis", standard},
                          {"MB", "Water analysis", standard},  {"SD", "Water analysis", standard},
                          {"CP", "Water analysis", wxString()}, {"RO", "Water analysis", standard},
                          {"UF", "Water analysis", standard},  {"VOZI", "Water analysis", standard},
                          {"CA", "Feed analysis", wxString()},  {"BD", "Feed analysis", wxString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        NewProject(c.module, "Page name");
        VtPanel* page = ChoosePage(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetName(), c.name);
        EXPECT_EQ(pagetest::FindByName(Window(), "Water Analysis Main"), nullptr);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

} // namespace
