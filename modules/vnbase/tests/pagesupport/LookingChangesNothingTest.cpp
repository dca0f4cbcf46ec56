// Looking at a stored project changes nothing: the reverse-osmosis sample opens, each of its pages
// is shown, and the project is not marked changed (closing it asks nothing) and keeps its results.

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

} // namespace
