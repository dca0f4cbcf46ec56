// Looking at a stored project changes nothing: a sample of the catalogue opens, each of its pages
// is shown, and the project is not marked changed (closing it asks nothing) and keeps its results.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnproject/Project.h>

namespace {

class LookingAtPages : public pagetest::PageScenario {
protected:
    LookingAtPages() : PageScenario("vnbase") {}
};

// A sample of each module whose pages once marked it changed, and a stored result that showing
// a page must not recalculate.
struct Sample {
    const char* moduleType;
    const char* result;
};

TEST_F(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    for (const Sample& sample : {Sample{"RO", "pass/hpp.pressure.discharge"}, Sample{"VOZI", "pass/cc.max.pressure.feed"}}) {
        SCOPED_TRACE(sample.moduleType);
        int id = -1;
        for (int candidate : ids) {
            ASSERT_NE(Open(candidate), nullptr);
            if (ModuleProject() && ModuleProject()->GetModuleType() == sample.moduleType) {
                id = candidate;
                break;
            }
        }
        ASSERT_NE(id, -1) << "the samples hold a project of this module";
        const DetailData* stored = ModuleProject()->FindDetail(sample.result, 1);
        ASSERT_NE(stored, nullptr);
        const wxString value = stored->GetValueAsString();
        for (const wxString& page : PageNames()) {
            ASSERT_NE(Open(id), nullptr);
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
            ChoosePage(page);
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
            EXPECT_EQ(ModuleProject()->FindDetail(sample.result, 1)->GetValueAsString(), value) << page;
        }
    }
}

} // namespace
