// The blend page's two water-library buttons on the water pages the modules share: which pages
// pass a click on them on to the windows around them.
#include <pagesupport/PageScenario.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/feed/WaterAnalysisPages.h>

#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/event.h>

namespace {

class WaterLibraryButtons : public pagetest::PageScenario {
protected:
    WaterLibraryButtons() : PageScenario("vnbase") {}
};

// Whether the page has a handler of its own for a button id that passes the click on: the click
// is offered to the page alone (not to the windows around it), no handler keeps it, and the one
// that saw it left it skipped. A page without a handler leaves it as it came.
bool PassesOn(wxWindow* page, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    const bool kept = page->ProcessWindowEventLocally(click);
    return !kept && click.GetSkipped();
}

// The blend's library buttons (12115 "Select", 12116 "Store") stand in its hidden library box, or
// the blend has none; either way the blend page passes their clicks on. The feed pages of the
// modules that route the same two ids pass them on as well (their own library buttons have other
// ids); the demineralization line's feed pages do not route them.
TEST_F(WaterLibraryButtons, TheBlendsLibraryIdsArePassedOnWhereTheModuleRoutesThem)
{
    struct Case {
        const char* module;
        bool feedPasses;
    };
    const Case cases[] = {{"RO", true}, {"VOZI", true}, {"MB", true}, {"SD", true}, {"VEC", true}, {"VE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        NewProject(c.module, "Library buttons");
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        // A second feed, so that the blend page is there.
        auto firstFeeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
        ASSERT_EQ(firstFeeds.size(), 1u);
        wxWindow* add = pagetest::FindById(firstFeeds.front(), WaterAnalysisFeedPage::ID_ADD_FEED);
        ASSERT_NE(add, nullptr);
        pagetest::Click(add);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/feed.count")->GetLongValue(), 2);
        auto feeds = pagetest::FindAll<WaterAnalysisFeedPage>(page);
        auto blends = pagetest::FindAll<WaterAnalysisBlendPage>(page);
        ASSERT_EQ(feeds.size(), 2u);
        ASSERT_EQ(blends.size(), 1u);
        for (int id : {WaterAnalysisBlendPage::ID_LIBRARY_LOAD, WaterAnalysisBlendPage::ID_LIBRARY_STORE}) {
            SCOPED_TRACE(id);
            EXPECT_TRUE(PassesOn(blends.front(), id)) << "blend";
            for (std::size_t f = 0; f < feeds.size(); ++f)
                EXPECT_EQ(PassesOn(feeds[f], id), c.feedPasses) << "feed " << f + 1;
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close(wxNO));
    }
}

} // namespace
