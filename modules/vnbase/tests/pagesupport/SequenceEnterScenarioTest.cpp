// The regeneration sequence page of every ion-exchange module with one: its inputs take Enter
// only where the window the page stands in has a status bar (which shows their limits). Made in
// a plain frame, an Enter with a new value in any input stores nothing, calculates nothing and
// marks nothing; in the project window, which has its status bar, the same input takes it.

#include <pagesupport/PageScenario.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Project.h>

#include <wx/notebook.h>

#include <cmath>
#include <set>

namespace {

class SequenceEnter : public pagetest::PageScenario, public ::testing::WithParamInterface<const char*> {
protected:
    SequenceEnter() : PageScenario("vnbase") {}
};

const wxString kSequence = "Regeneration sequence";

// The editable number fields under a page, each name once (the first field of that name).
std::vector<VtTextCtrl*> Inputs(wxWindow* page)
{
    std::vector<VtTextCtrl*> inputs;
    std::set<wxString> names;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        if (dynamic_cast<DoubleValidator*>(field->GetValidator()) && field->IsEditable() && field->IsEnabled() &&
            names.insert(field->GetName()).second)
            inputs.push_back(field);
    return inputs;
}

// A value the field takes that differs from what it shows: a little above it, below its maximum.
wxString Another(VtTextCtrl* field)
{
    const auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
    double shown = pagetest::ShownNumber(field);
    if (!std::isfinite(shown))
        shown = 0.0;
    double typed = std::round(shown) + 1.0;
    if (validator && validator->HasFlag(Validator::MaxCheck) && typed > validator->GetMaxValue())
        typed = (std::max(shown, validator->GetMinValue()) + validator->GetMaxValue()) / 2.0;
    return wxString::FromCDouble(typed);
}

// The same input on the page in the project window: the first field of that name.
VtTextCtrl* Named(wxWindow* page, const wxString& name)
{
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        if (field->GetName() == name)
            return field;
    return nullptr;
}

TEST_P(SequenceEnter, InputsTakeEnterOnlyInAWindowWithAStatusBar)
{
    const wxString module = GetParam();
    ASSERT_NE(OpenSample(module), 0) << "no sample project of " << module;
    // The pages before it are opened in their order, as the user goes through them.
    for (const wxString& page : PageNames()) {
        ASSERT_NE(ChoosePage(page), nullptr) << page;
        if (page == kSequence)
            break;
    }
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);

    VtPanel* plain = PageInPlainWindow(kSequence);
    ASSERT_NE(plain, nullptr);
    const std::vector<VtTextCtrl*> inputs = Inputs(plain);
    ASSERT_FALSE(inputs.empty());
    std::vector<wxString> names;
    for (VtTextCtrl* field : inputs) {
        SCOPED_TRACE(field->GetName().utf8_string());
        names.push_back(field->GetName());
        project->SetChanged(false);
        const wxString stored = pagetest::StoredText(*project);
        pagetest::TypeAndEnter(field, Another(field));
        pagetest::Idle();
        EXPECT_TRUE(pagetest::StoredText(*project) == stored) << "an Enter without a status bar was taken";
        EXPECT_FALSE(project->GetChanged());
    }

    // In the project window every one of them takes its Enter.
    VtPanel* page = ChoosePage(kSequence);
    ASSERT_NE(page, nullptr);
    for (const wxString& name : names) {
        SCOPED_TRACE(name.utf8_string());
        VtTextCtrl* field = Named(page, name);
        ASSERT_NE(field, nullptr);
        if (!field->IsEditable() || !field->IsEnabled())
            continue;
        const wxString stored = pagetest::StoredText(*project);
        pagetest::TypeAndEnter(field, Another(field));
        pagetest::Idle();
        EXPECT_FALSE(pagetest::StoredText(*project) == stored) << "the Enter in the project window was not taken";
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Modules, SequenceEnter, ::testing::Values("VE", "VEC", "CP", "MB", "SD"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
