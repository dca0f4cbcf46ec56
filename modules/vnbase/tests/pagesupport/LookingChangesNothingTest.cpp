// Looking at a stored project changes nothing: a sample project opens, each of its pages is
// shown, and the project is not marked changed (closing it asks nothing) and keeps its results.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnproject/Project.h>

#include <set>

namespace {

class LookingAtPages : public pagetest::PageScenario {
protected:
    LookingAtPages() : PageScenario("vnbase") {}
};

// One stored result of each sample looked at, which a design run on showing a page would
// overwrite or a page would mark as changed.
struct Looked {
    const char* moduleType;
    const char* key;
    int step, filter, compartment, component;
};

const Looked kSamples[] = {
    {"RO", "pass/hpp.pressure.discharge", 1, -1, -1, -1},
    {"MB", "compcomp/vol", 1, 1, 1, 1},
    {"CP", "compcomp/vol", 1, 1, 1, 1},
    {"CP", "arrangement/prim.vol", -1, -1, -1, -1},
};

TEST_F(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    std::set<std::string> seen;
    for (const int id : ids) {
        ASSERT_NE(Open(id), nullptr);
        // A sample of a module this build does not hold is not looked at.
        if (!ModuleProject())
            continue;
        const std::string type = ModuleProject()->GetModuleType();
        std::vector<std::pair<const Looked*, wxString>> stored;
        for (const Looked& s : kSamples)
            if (type == s.moduleType) {
                const DetailData* d = ModuleProject()->FindDetail(s.key, s.step, s.filter, s.compartment, s.component);
                ASSERT_NE(d, nullptr) << type << " " << s.key;
                stored.emplace_back(&s, d->GetValueAsString());
            }
        if (stored.empty())
            continue;
        seen.insert(type);
        for (const wxString& page : PageNames()) {
            ASSERT_NE(Open(id), nullptr);
            EXPECT_FALSE(Panel()->IsProjectChanged()) << type << " on opening";
            ChoosePage(page);
            pagetest::Idle();
            EXPECT_FALSE(Panel()->IsProjectChanged()) << type << " " << page;
            for (const auto& [s, value] : stored)
                EXPECT_EQ(ModuleProject()
                              ->FindDetail(s->key, s->step, s->filter, s->compartment, s->component)
                              ->GetValueAsString(),
                          value)
                    << type << " " << page << " " << s->key;
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"RO", "MB", "CP"}));
}

} // namespace
