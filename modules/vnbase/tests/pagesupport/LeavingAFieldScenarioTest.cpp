// A value typed into a field and left with the Tab key, as a user leaves it, is taken as Enter
// takes it, or refused with its message: on every page of the chlor-alkali, basic design and
// ultrafiltration samples, every number and text field the page offers. The key goes through the X server,
// so the toolkit moves the focus as it does for the user; these tests drive the display's one
// keyboard and pointer and run alone.
#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <map>

namespace {

class LeavingEveryField : public pagetest::PageScenario, public ::testing::WithParamInterface<const char*> {
protected:
    LeavingEveryField() : PageScenario("vnbase") {}
};

// A value in the field's range other than the one it shows; empty when none is found. A text
// field gets a text of its own.
wxString AnotherValue(wxTextCtrl* field)
{
    if (dynamic_cast<TextEnterValidator*>(field->GetValidator()))
        return field->GetValue() + " (left with Tab)";
    auto* validator = dynamic_cast<NumericValidator*>(field->GetValidator());
    if (!validator)
        return wxString();
    double shown = pagetest::ShownNumber(field);
    if (!std::isfinite(shown))
        shown = 0.0;
    double low = -1e300, high = 1e300;
    bool whole = false;
    if (auto* d = dynamic_cast<DoubleValidator*>(validator)) {
        if (d->HasFlag(Validator::MinCheck) || d->HasFlag(Validator::MinCheckInclusive))
            low = d->GetMinValue();
        if (d->HasFlag(Validator::MaxCheck) || d->HasFlag(Validator::MaxCheckInclusive))
            high = d->GetMaxValue();
    } else if (auto* i = dynamic_cast<IntegerValidator*>(validator)) {
        whole = true;
        if (i->HasFlag(Validator::MinCheck) || i->HasFlag(Validator::MinCheckInclusive))
            low = static_cast<double>(i->GetMinValue());
        if (i->HasFlag(Validator::MaxCheck) || i->HasFlag(Validator::MaxCheckInclusive))
            high = static_cast<double>(i->GetMaxValue());
    }
    for (double candidate : {shown * 1.1, shown * 0.9, shown + 1.0, shown - 1.0, 0.5 * (low + high)}) {
        if (whole)
            candidate = std::round(candidate);
        // Strictly inside: an end of the range may itself be excluded.
        if (!(candidate > low && candidate < high) || std::fabs(candidate - shown) < 1e-6 * (1.0 + std::fabs(shown)))
            continue;
        wxString text = wxString::Format("%.4g", candidate);
        double back = NAN;
        if (text.ToCDouble(&back) && std::fabs(back - shown) > 1e-6 * (1.0 + std::fabs(shown)))
            return text;
    }
    return wxString();
}

// Where a field stands on its page: its name and which of the fields of that name it is, so that
// it is found again after the page built its fields anew.
struct Place {
    wxString name;
    int occurrence = 0;
};

std::vector<wxTextCtrl*> InputFields(wxWindow* page)
{
    std::vector<wxTextCtrl*> fields;
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(page))
        if ((dynamic_cast<NumericValidator*>(field->GetValidator()) ||
             dynamic_cast<TextEnterValidator*>(field->GetValidator())) &&
            field->IsEditable() && field->IsEnabled() && field->IsShownOnScreen() && !field->IsMultiLine())
            fields.push_back(field);
    return fields;
}

std::vector<Place> Places(const std::vector<wxTextCtrl*>& fields)
{
    std::vector<Place> places;
    std::map<wxString, int> seen;
    for (wxTextCtrl* field : fields)
        places.push_back({field->GetName(), seen[field->GetName()]++});
    return places;
}

wxTextCtrl* FindPlace(wxWindow* page, const Place& place)
{
    int n = 0;
    for (wxTextCtrl* field : InputFields(page))
        if (field->GetName() == place.name && n++ == place.occurrence)
            return field;
    return nullptr;
}

TEST_P(LeavingEveryField, EveryFieldLeftWithTabTakesWhatEnterTakes)
{
    ASSERT_NE(OpenSample(GetParam()), 0) << "the catalogue holds no sample project of the module";
    int walked = 0;
    for (const wxString& page : PageNames()) {
        if (!ChoosePage(page))
            continue;
        pagetest::Idle();
        for (const Place& place : Places(InputFields(CurrentPage()))) {
            SCOPED_TRACE((page + " / " + place.name + " #" + wxString::Format("%d", place.occurrence)).utf8_string());
            wxTextCtrl* field = FindPlace(CurrentPage(), place);
            if (!field)
                continue; // the page no longer offers it (an edit before changed the page)
            const wxString typed = AnotherValue(field);
            if (typed.empty())
                continue;
            ++walked;
            const std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
            pagetest::Record().Clear();
            pagetest::TypeAndTab(field, typed);
            EXPECT_NE(wxWindow::FindFocus(), field) << "Tab left the field";
            // A refusal says so; a taken value reaches the project.
            if (!pagetest::Record().messages.empty())
                continue;
            const std::vector<wxString> tabbed = pagetest::StoredForm(*ModuleProject());
            if (pagetest::StoredDifferences(before, tabbed).empty()) {
                // Nothing taken: Enter on the same text, typed on the page shown anew, must take
                // nothing either.
                ChooseInformation();
                ASSERT_NE(ChoosePage(page), nullptr);
                pagetest::Idle();
                field = FindPlace(CurrentPage(), place);
                ASSERT_NE(field, nullptr);
                pagetest::TypeAndEnter(field, typed);
                const wxString entered = pagetest::StoredDifferences(before, pagetest::StoredForm(*ModuleProject()));
                EXPECT_TRUE(entered.empty()) << "\"" << typed << "\" left with Tab was not taken; Enter takes it:\n"
                                             << entered;
                continue;
            }
            // What the field shows then is what the project holds: the page shows it again.
            field = FindPlace(CurrentPage(), place);
            ASSERT_NE(field, nullptr);
            const wxString shownText = field->GetValue();
            const double shownNumber = pagetest::ShownNumber(field);
            ChooseInformation();
            ASSERT_NE(ChoosePage(page), nullptr);
            pagetest::Idle();
            field = FindPlace(CurrentPage(), place);
            ASSERT_NE(field, nullptr);
            if (dynamic_cast<TextEnterValidator*>(field->GetValidator()))
                EXPECT_EQ(field->GetValue(), shownText) << "\"" << typed << "\" left with Tab";
            else
                EXPECT_NEAR(pagetest::ShownNumber(field), shownNumber, 1e-9 * (1.0 + std::fabs(shownNumber)))
                    << "\"" << typed << "\" left with Tab";
        }
    }
    EXPECT_GT(walked, 5) << "the pages offered hardly any field";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A value beyond the upper limit of a number field. Empty for a field without one.
wxString BeyondTheRange(wxTextCtrl* field)
{
    double high = NAN;
    if (auto* d = dynamic_cast<DoubleValidator*>(field->GetValidator())) {
        if (d->HasFlag(Validator::MaxCheck) || d->HasFlag(Validator::MaxCheckInclusive))
            high = d->GetMaxValue();
    } else if (auto* i = dynamic_cast<IntegerValidator*>(field->GetValidator())) {
        if (i->HasFlag(Validator::MaxCheck) || i->HasFlag(Validator::MaxCheckInclusive))
            high = static_cast<double>(i->GetMaxValue());
    }
    if (!std::isfinite(high) || std::fabs(high) > 1e12)
        return wxString();
    return wxString::Format("%.6g", high + 1.0 + std::fabs(high));
}

// One fault, one message: a value beyond its field's range, typed into the first such field of
// each page and left with Tab or with Enter, is refused with exactly one message, and nothing of
// it reaches the project.
TEST_P(LeavingEveryField, AValueBeyondItsRangeIsRefusedWithOneMessage)
{
    ASSERT_NE(OpenSample(GetParam()), 0) << "the catalogue holds no sample project of the module";
    int walked = 0;
    for (const bool tab : {true, false}) {
        SCOPED_TRACE(tab ? "Tab" : "Enter");
        for (const wxString& page : PageNames()) {
            if (!ChoosePage(page))
                continue;
            pagetest::Idle();
            for (const Place& place : Places(InputFields(CurrentPage()))) {
                SCOPED_TRACE((page + " / " + place.name + " #" + wxString::Format("%d", place.occurrence)).utf8_string());
                wxTextCtrl* field = FindPlace(CurrentPage(), place);
                if (!field)
                    continue;
                const wxString typed = BeyondTheRange(field);
                if (typed.empty())
                    continue;
                ++walked;
                const std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
                pagetest::Record().Clear();
                if (tab)
                    pagetest::TypeAndTab(field, typed);
                else
                    pagetest::TypeAndEnter(field, typed);
                pagetest::Idle();
                EXPECT_EQ(pagetest::Record().messages.size(), 1u)
                    << "\"" << typed << "\": " << [&] {
                           wxString all;
                           for (const wxString& m : pagetest::Record().messages)
                               all += "\n  " + m;
                           return all;
                       }();
                EXPECT_TRUE(pagetest::StoredDifferences(before, pagetest::StoredForm(*ModuleProject())).empty())
                    << "\"" << typed << "\" beyond the range reached the project";
                break; // one field a page
            }
        }
    }
    EXPECT_GT(walked, 1) << "the pages offered hardly any limited field";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A value typed into the first field of each page that takes one, and left by choosing another
// page while the field still holds the typed text, is taken as Enter takes it or refused with its
// message; the page shows the taken value when it is chosen again.
TEST_P(LeavingEveryField, AFieldLeftByChoosingAnotherPageTakesWhatEnterTakes)
{
    ASSERT_NE(OpenSample(GetParam()), 0) << "the catalogue holds no sample project of the module";
    int walked = 0;
    for (const wxString& page : PageNames()) {
        if (!ChoosePage(page))
            continue;
        pagetest::Idle();
        for (const Place& place : Places(InputFields(CurrentPage()))) {
            SCOPED_TRACE((page + " / " + place.name + " #" + wxString::Format("%d", place.occurrence)).utf8_string());
            wxTextCtrl* field = FindPlace(CurrentPage(), place);
            if (!field)
                continue;
            const wxString typed = AnotherValue(field);
            if (typed.empty())
                continue;
            ++walked;
            const std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
            pagetest::Record().Clear();
            field->SetFocus();
            pagetest::Type(field, typed);
            pagetest::Idle();
            ChooseInformation();
            pagetest::Idle();
            if (pagetest::Record().messages.empty()) {
                EXPECT_FALSE(pagetest::StoredDifferences(before, pagetest::StoredForm(*ModuleProject())).empty())
                    << "\"" << typed << "\" left with the page was not taken";
                ASSERT_NE(ChoosePage(page), nullptr);
                pagetest::Idle();
                field = FindPlace(CurrentPage(), place);
                ASSERT_NE(field, nullptr);
                if (!dynamic_cast<TextEnterValidator*>(field->GetValidator())) {
                    double back = NAN;
                    ASSERT_TRUE(typed.ToCDouble(&back));
                    EXPECT_NEAR(pagetest::ShownNumber(field), back, 1e-3 * (1.0 + std::fabs(back)))
                        << "\"" << typed << "\" left with the page";
                }
            }
            break; // one field a page: the page change itself is what is tried
        }
    }
    EXPECT_GT(walked, 1) << "the pages offered hardly any field";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The pointer clicked into another field of the page, through the display as the user clicks.
void ClickInto(wxWindow* window)
{
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        pagetest::Idle();
    };
    const wxRect rect = window->GetScreenRect();
    wxUIActionSimulator pointer;
    pointer.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    settle();
    pointer.MouseClick();
    settle();
}

// A value typed into the first field of each page that takes one and left by clicking into
// another field of the page is taken as Enter takes it, or refused with its message.
TEST_P(LeavingEveryField, AFieldLeftByTheMouseTakesWhatEnterTakes)
{
    ASSERT_NE(OpenSample(GetParam()), 0) << "the catalogue holds no sample project of the module";
    int walked = 0;
    for (const wxString& page : PageNames()) {
        if (!ChoosePage(page))
            continue;
        pagetest::Idle();
        const std::vector<wxTextCtrl*> fields = InputFields(CurrentPage());
        if (fields.size() < 2)
            continue;
        for (const Place& place : Places(fields)) {
            SCOPED_TRACE((page + " / " + place.name + " #" + wxString::Format("%d", place.occurrence)).utf8_string());
            wxTextCtrl* field = FindPlace(CurrentPage(), place);
            if (!field)
                continue;
            const wxString typed = AnotherValue(field);
            if (typed.empty())
                continue;
            // Another field that the pointer reaches: the one under the middle of it is itself.
            wxTextCtrl* other = nullptr;
            for (wxTextCtrl* candidate : InputFields(CurrentPage())) {
                const wxRect r = candidate->GetScreenRect();
                if (candidate != field && wxFindWindowAtPoint(r.GetPosition() + wxPoint(r.width / 2, r.height / 2)) == candidate) {
                    other = candidate;
                    break;
                }
            }
            if (!other)
                continue;
            ++walked;
            const std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
            pagetest::Record().Clear();
            wxGetTopLevelParent(field)->Raise();
            ClickInto(field);
            pagetest::Type(field, typed);
            pagetest::Idle();
            ClickInto(other);
            EXPECT_NE(wxWindow::FindFocus(), field) << "the click left the field";
            if (pagetest::Record().messages.empty()) {
                EXPECT_FALSE(pagetest::StoredDifferences(before, pagetest::StoredForm(*ModuleProject())).empty())
                    << "\"" << typed << "\" left with the mouse was not taken";
            }
            break; // one field a page
        }
    }
    EXPECT_GT(walked, 1) << "the pages offered hardly any field";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A value typed into the first field of each page that takes one, and left by closing the project
// window while the field still holds the typed text, is taken as Enter takes it or refused with
// its message: the project holds it, and the window asks about the unsaved change before it goes
// (the question is cancelled here, so the window stays for the next page). The window is closed
// by its Close command and by its own close box.
TEST_P(LeavingEveryField, AFieldLeftByClosingTheWindowTakesWhatEnterTakes)
{
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Close command");
    ASSERT_NE(OpenSample(GetParam()), 0) << "the catalogue holds no sample project of the module";
    int walked = 0;
    for (const wxString& page : PageNames()) {
        if (!ChoosePage(page))
            continue;
        pagetest::Idle();
        for (const Place& place : Places(InputFields(CurrentPage()))) {
            SCOPED_TRACE((page + " / " + place.name + " #" + wxString::Format("%d", place.occurrence)).utf8_string());
            wxTextCtrl* field = FindPlace(CurrentPage(), place);
            if (!field)
                continue;
            const wxString typed = AnotherValue(field);
            if (typed.empty())
                continue;
            ++walked;
            ModuleProject()->SetChanged(false);
            Panel()->GetMetaProject().SetIsChanged(false);
            const std::vector<wxString> before = pagetest::StoredForm(*ModuleProject());
            pagetest::Record().Clear();
            field->SetFocus();
            pagetest::Type(field, typed);
            pagetest::Idle();
            if (closeBox) {
                const int previous = pagetest::Record().answer;
                pagetest::Record().answer = wxCANCEL;
                Window()->Close();
                pagetest::Idle(5);
                pagetest::Record().answer = previous;
                ASSERT_NE(Window(), nullptr) << "the window went although its close was cancelled";
            } else {
                ASSERT_FALSE(Close(wxCANCEL)) << "the window went although its close was cancelled";
            }
            const std::vector<wxString>& said = pagetest::Record().messages;
            const bool asked = !said.empty() && said.back().Contains("unsaved changes");
            if (said.size() > (asked ? 1u : 0u))
                break; // refused with its message
            EXPECT_FALSE(pagetest::StoredDifferences(before, pagetest::StoredForm(*ModuleProject())).empty())
                << "\"" << typed << "\" left by closing the window was not taken";
            EXPECT_TRUE(asked) << "closing the window did not ask about the typed change";
            break; // one field a page: the close itself is what is tried
        }
    }
    EXPECT_GT(walked, 1) << "the pages offered hardly any field";
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    ASSERT_TRUE(Close(wxNO));
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, LeavingEveryField, ::testing::Values("CA", "BD", "UF"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
