// An edit not saved yet marks the project. An Enter afterwards in a field whose value stays as it
// is takes nothing, and must leave that mark: cleared, the pending work (a cost calculation, the
// question whether to save) would be lost.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/Project.h>

#include <cmath>

namespace {

struct Case {
    const char* module;
    const char* page;
    const char* field; // empty: the page's first editable number field
};

class UnchangedEnter : public pagetest::PageScenario, public ::testing::WithParamInterface<Case> {
protected:
    UnchangedEnter() : PageScenario("vnbase") {}
};

VtTextCtrl* FieldOn(wxWindow* page, const wxString& name)
{
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        if (dynamic_cast<DoubleValidator*>(field->GetValidator()) && field->IsEditable() &&
            (name.empty() ? field->IsEnabled() : field->GetName() == name))
            return field;
    return nullptr;
}

// A value the field takes that differs from what it shows, within its limits.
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

TEST_P(UnchangedEnter, KeepsTheMarkOfAnEarlierEdit)
{
    const Case c = GetParam();
    ASSERT_NE(OpenSample(c.module), 0) << "no sample project of " << c.module;
    // The pages before it are opened in their order, as the user goes through them.
    VtPanel* page = nullptr;
    for (const wxString& label : PageNames()) {
        page = ChoosePage(label);
        ASSERT_NE(page, nullptr) << label;
        if (label == c.page)
            break;
        page = nullptr;
    }
    ASSERT_NE(page, nullptr) << "no page " << c.page;
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    VtTextCtrl* field = FieldOn(page, c.field);
    ASSERT_NE(field, nullptr) << "no input " << c.field;
    SCOPED_TRACE(field->GetName().utf8_string());

    project->SetChanged(false);
    pagetest::TypeAndEnter(field, Another(field));
    pagetest::Idle();
    ASSERT_TRUE(project->GetChanged()) << "the edit did not mark the project";
    ASSERT_TRUE(Panel()->IsProjectChanged()) << "the edit did not mark the project window";

    pagetest::PressEnter(field);
    pagetest::Idle();
    EXPECT_TRUE(project->GetChanged()) << "an Enter that took nothing cleared the mark of the edit before it";
    EXPECT_TRUE(Panel()->IsProjectChanged());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Pages, UnchangedEnter,
                         ::testing::Values(Case{"VE", "Filter dimensioning", ""},
                                           Case{"VE", "Regeneration sequence", ""},
                                           Case{"VE", "Arrangement", "arrangement/cap.co2after"},
                                           Case{"VEC", "Filter dimensioning", ""},
                                           Case{"SD", "Plant parameter", ""},
                                           Case{"SD", "Regeneration sequence", ""},
                                           Case{"MB", "Filter dimensioning", ""},
                                           Case{"MB", "Regeneration sequence", ""},
                                           Case{"CP", "Filter dimensioning", ""},
                                           Case{"CP", "Regeneration sequence", ""}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = std::string(info.param.module) + "_" + info.param.page;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
