// Looking at a stored project changes nothing: a sample opens, each of its pages is shown, and the
// project is not marked changed (closing it asks nothing) and keeps its results.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnproject/Project.h>

namespace {

class LookingAtPages : public pagetest::PageScenario {
protected:
    LookingAtPages() : PageScenario("vnbase") {}
};

TEST_F(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    const int id = ids.front();
    ASSERT_NE(Open(id), nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    ASSERT_EQ(ModuleProject()->GetModuleType(), "RO");
    const DetailData* stored = ModuleProject()->FindDetail("pass/hpp.pressure.discharge", 1);
    ASSERT_NE(stored, nullptr);
    const wxString pressure = stored->GetValueAsString();
    for (const wxString& page : PageNames()) {
        ASSERT_NE(Open(id), nullptr);
        EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
        ChoosePage(page);
        pagetest::Idle();
        EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
        EXPECT_EQ(ModuleProject()->FindDetail("pass/hpp.pressure.discharge", 1)->GetValueAsString(), pressure)
            << page;
    }
}

// The demineralization line and its check share their pages; the analysis page among them must
// not count filling in a stored analysis as the user's change nor calculate the line again.
TEST_F(LookingAtPages, TheDemineralizationSamplesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    struct Case {
        const char* module;
        const char* result; // a calculated value the pages must leave as stored
    };
    for (const Case& c : {Case{"VE", "project/wbrutto"}, Case{"VEC", "project/lz"}}) {
        SCOPED_TRACE(c.module);
        int id = 0;
        for (int candidate : ids) {
            ASSERT_NE(Open(candidate), nullptr);
            if (ModuleProject() && ModuleProject()->GetModuleType() == c.module) {
                id = candidate;
                break;
            }
        }
        ASSERT_NE(id, 0) << "no sample of the module";
        const DetailData* stored = ModuleProject()->FindDetail(c.result);
        ASSERT_NE(stored, nullptr);
        const wxString value = stored->GetValueAsString();
        const std::vector<wxString> pages = PageNames();
        ASSERT_FALSE(pages.empty());
        for (const wxString& page : pages) {
            ASSERT_NE(Open(id), nullptr);
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
            EXPECT_NE(ChoosePage(page), nullptr) << page;
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
            EXPECT_EQ(ModuleProject()->FindDetail(c.result)->GetValueAsString(), value) << page;
        }
    }
}

} // namespace
