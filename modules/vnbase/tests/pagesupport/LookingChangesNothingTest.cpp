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

// A result of each sample that a page refreshing the project on show would rewrite.
struct Sample {
    const char* moduleType;
    const char* result;
    int step, filter, compartment, component;
};

const Sample kSamples[] = {
    {"RO", "pass/hpp.pressure.discharge", 1, -1, -1, -1},
    {"BD", "project/wbrutto", -1, -1, -1, -1},
    {"BD", "compcomp/ilg", 1, 1, 1, 1},
};

TEST_F(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(std::string(sample.moduleType) + " " + sample.result);
        int id = -1;
        for (int candidate : ids) {
            ASSERT_NE(Open(candidate), nullptr);
            if (ModuleProject() && ModuleProject()->GetModuleType() == sample.moduleType) {
                id = candidate;
                break;
            }
        }
        ASSERT_GE(id, 0) << "no sample of this module";
        const auto value = [&] {
            const DetailData* d =
                ModuleProject()->FindDetail(sample.result, sample.step, sample.filter, sample.compartment, sample.component);
            return d ? d->GetValueAsString() : wxString("(missing)");
        };
        const wxString stored = value();
        ASSERT_NE(stored, "(missing)");
        for (const wxString& page : PageNames()) {
            ASSERT_NE(Open(id), nullptr);
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
            ChoosePage(page);
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
            EXPECT_EQ(value(), stored) << page;
        }
    }
}

} // namespace
