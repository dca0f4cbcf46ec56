// Looking at a stored project changes nothing: each module's sample opens, each of its pages is
// shown, and the project is not marked changed (closing it asks nothing) and keeps every value
// it was opened with, calculated results included.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnproject/Project.h>

namespace {

struct Sample {
    const char* module;
    // Every page of the sample can be shown and showing it leaves every stored value as it was.
    // Off for a sample stored before its last pages were reached: those pages stay closed, and
    // only the changed mark and one result are checked on the ones that open.
    bool strict;
    const char* result = nullptr;
    // A page that prices the plant whenever it is shown, taking its cost items from the design:
    // a sample stored without prices gets them on the first showing. Showing it again after that
    // changes nothing.
    const char* pricing = nullptr;
};

void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.module;
}

class LookingAtPages : public pagetest::PageScenario, public ::testing::WithParamInterface<Sample> {
protected:
    LookingAtPages() : PageScenario("vnbase") {}
};

using pagetest::StoredForm;
const auto Differences = pagetest::StoredDifferences;

TEST_P(LookingAtPages, TheSamplePagesAreShownWithoutChangingTheProject)
{
    const wxString module = GetParam().module;
    const bool strict = GetParam().strict;
    const int id = OpenSample(module);
    ASSERT_NE(id, 0) << "no sample project of " << module;
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    const auto result = [&] {
        const DetailData* d = GetParam().result ? ModuleProject()->FindDetail(GetParam().result, 1) : nullptr;
        return d ? d->GetValueAsString() : wxString();
    };
    for (const wxString& page : pages) {
        ASSERT_NE(Open(id), nullptr);
        EXPECT_FALSE(Panel()->IsProjectChanged()) << "on opening";
        if (GetParam().pricing && page == GetParam().pricing) {
            ChoosePage(page);
            ChooseInformation();
        }
        const std::vector<wxString> before = StoredForm(*ModuleProject());
        const wxString resultBefore = result();
        VtPanel* shown = ChoosePage(page);
        pagetest::Idle();
        EXPECT_FALSE(Panel()->IsProjectChanged()) << page;
        EXPECT_EQ(result(), resultBefore) << page;
        if (!strict)
            continue;
        EXPECT_NE(shown, nullptr) << page;
        EXPECT_EQ(CurrentLabel(), page);
        const wxString differences = Differences(before, StoredForm(*ModuleProject()));
        EXPECT_TRUE(differences.empty()) << page << differences;
    }
}

// The engineer pages through the whole sample in one window, from the first page to the last
// and back to the first: leaving a page takes nothing from its fields, so after every page the
// project is still unchanged (closing it would ask nothing).
TEST_P(LookingAtPages, PagingThroughTheWholeSampleLeavesItUnchanged)
{
    const wxString module = GetParam().module;
    const int id = OpenSample(module);
    ASSERT_NE(id, 0) << "no sample project of " << module;
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    ASSERT_NE(Open(id), nullptr);
    if (GetParam().pricing) {
        // A sample stored without prices is priced on the first showing of its cost page (see
        // above); the paging starts from the priced project.
        ChoosePage(GetParam().pricing);
        pagetest::Idle();
        Panel()->GetMetaProject().SetIsChanged(false);
    }
    std::vector<wxString> walk = pages;
    walk.insert(walk.end(), pages.rbegin(), pages.rend());
    for (const wxString& page : walk) {
        const std::vector<wxString> before = StoredForm(*ModuleProject());
        ChoosePage(page);
        pagetest::Idle();
        EXPECT_FALSE(Panel()->IsProjectChanged()) << "after showing " << page << Differences(before, StoredForm(*ModuleProject()));
        if (Panel()->IsProjectChanged())
            Panel()->GetMetaProject().SetIsChanged(false); // name each page that marks it, not only the first
    }
}

// Enter in an input of the demineralization filter page, nothing typed: an opened sample stays
// unchanged (closing asks nothing); after a typed change, such an Enter keeps the change marked
// (closing still asks), and the typed figure stays.
class EnterUnchanged : public pagetest::PageScenario {
protected:
    EnterUnchanged() : PageScenario("vnbase") {}
};

TEST_F(EnterUnchanged, KeepsTheProjectsChangedMarkAsItWas)
{
    const int id = OpenSample("VE");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    VtPanel* page = ChoosePage("Filter dimensioning");
    ASSERT_NE(page, nullptr);
    pagetest::Idle();
    wxTextCtrl* ratio = nullptr;
    for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(page))
        if (t->GetName() == "compartment/h.fb.ratio.in" && t->IsEditable() && !ratio)
            ratio = t;
    ASSERT_NE(ratio, nullptr);
    ASSERT_FALSE(Panel()->IsProjectChanged());
    const wxString figure = ratio->GetValue() == "90" ? "95" : "90";
    const struct {
        const char* what;
        bool typeFigure; // otherwise Enter alone
        bool changed;
    } steps[] = {{"Enter alone on the opened sample", false, false},
                 {"a new figure", true, true},
                 {"Enter alone after the change", false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.typeFigure)
            pagetest::TypeAndEnter(ratio, figure);
        else
            pagetest::PressEnter(ratio);
        pagetest::Idle();
        EXPECT_EQ(Panel()->IsProjectChanged(), step.changed);
    }
    EXPECT_EQ(ratio->GetValue(), figure);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, LookingAtPages,
                         ::testing::Values(Sample{"RO", false, "pass/hpp.pressure.discharge"},
                                           Sample{"SD", true, nullptr, "Cost calculations"}, Sample{"UF", true},
                                           Sample{"CA", true}, Sample{"BD", true},
                                           Sample{"VE", false}, Sample{"VEC", false},
                                           Sample{"MB", false}, Sample{"CP", false},
                                           Sample{"VOZI", true}),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.module); });

} // namespace
