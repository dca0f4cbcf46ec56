// Looking at a stored project changes nothing: a sample of each module below opens, each of its
// pages is shown and left again, and the project is not marked changed (closing it asks
// nothing) and keeps a stored result.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnproject/Project.h>

#include <map>

namespace {

class LookingAtPages : public pagetest::PageScenario {
protected:
    LookingAtPages() : PageScenario("vnbase") {}
};

struct Sample {
    const char* moduleType;
    // A result the sample stores (step 1 where the module keeps it there).
    const char* detail;
    int step;
    int filter;
    int compartment;
    int component;
    // Whether the sample's status lets every page open (else later pages may be refused).
    bool everyPageOpens;
};

const Sample kSamples[] = {
    {"RO", "pass/hpp.pressure.discharge", 1, -1, -1, -1, false},
    {"CA", "compcomp/vol", 1, 1, 1, 1, true},
};

TEST_F(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    // The first sample of each module type.
    std::map<std::string, int> byType;
    for (int id : ids) {
        ASSERT_NE(Open(id), nullptr);
        if (ModuleProject())
            byType.emplace(ModuleProject()->GetModuleType(), id);
    }
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.moduleType);
        const auto found = byType.find(sample.moduleType);
        ASSERT_NE(found, byType.end());
        const int id = found->second;
        ASSERT_NE(Open(id), nullptr);
        const auto result = [&] {
            const DetailData* d = ModuleProject()->FindDetail(sample.detail, sample.step, sample.filter,
                                                              sample.compartment, sample.component);
            return d ? d->GetValueAsString() : wxString("(none)");
        };
        const wxString stored = result();
        ASSERT_NE(stored, "(none)");
        for (const wxString& page : PageNames()) {
            ASSERT_NE(Open(id), nullptr);
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
            const bool shown = ChoosePage(page) != nullptr;
            if (sample.everyPageOpens)
                EXPECT_TRUE(shown) << page;
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
            // Leaving the page takes nothing from its fields either.
            ChooseInformation();
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << "after leaving " << page;
            EXPECT_EQ(result(), stored) << page;
        }
    }
}

} // namespace
