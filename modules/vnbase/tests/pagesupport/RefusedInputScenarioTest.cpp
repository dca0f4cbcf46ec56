// Wrong input on a page of every module: text, a negative number and a number above the field's
// range, typed in English and in German notation, are refused. The user is told which field
// takes which numbers, the stored project stays exactly as it was (no calculation ran with the
// input) and it is not marked changed.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/Project.h>

#include <wx/textctrl.h>

#include <cmath>

namespace {

class RefusedInput : public pagetest::PageScenario, public ::testing::WithParamInterface<const char*> {
protected:
    RefusedInput() : PageScenario("vnbase") {}
};

using pagetest::StoredText;

// The first editable field of the page that holds a number with a lower and an upper limit.
wxTextCtrl* RangedField(wxWindow* page, DoubleValidator*& validator)
{
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(page)) {
        auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
        // A field that takes a typed value outside as the limit it passes refuses nothing.
        if (!v || !field->IsEditable() || !field->IsShownOnScreen() || !field->IsEnabled() ||
            v->HasFlag(Validator::ClampTyped))
            continue;
        const bool lower = v->HasFlag(Validator::MinCheck) || v->HasFlag(Validator::MinCheckInclusive);
        const bool upper = v->HasFlag(Validator::MaxCheck) || v->HasFlag(Validator::MaxCheckInclusive);
        if (lower && upper && v->GetMinValue() >= 0.0 && v->GetMaxValue() > v->GetMinValue() &&
            v->GetMaxValue() < 1e8 && v->GetFieldName() != "This field") {
            validator = v;
            return field;
        }
    }
    return nullptr;
}

TEST_P(RefusedInput, TextNegativeAndTooLargeAreRefusedInBothNotations)
{
    const wxString module = GetParam();
    const int id = OpenSample(module);
    ASSERT_NE(id, 0) << "no sample project of " << module;
    wxTextCtrl* field = nullptr;
    DoubleValidator* validator = nullptr;
    wxString pageName;
    for (const wxString& page : PageNames()) {
        VtPanel* shown = ChoosePage(page);
        pagetest::Idle();
        if (shown && (field = RangedField(shown, validator)) != nullptr) {
            pageName = page;
            break;
        }
    }
    ASSERT_NE(field, nullptr) << "no field with a range on the pages of " << module;
    SCOPED_TRACE((module + " / " + pageName + " / " + validator->GetFieldName()).utf8_string());
    // Saved first: what is stored before the wrong input is what must stay.
    ASSERT_TRUE(Save());
    const wxString stored = StoredText(*ModuleProject());

    for (const char* language : {"en_GB", "de_DE"}) {
        SwitchLanguage(language);
        const char separator = gui_utils::GetDecimalSeparator();
        EXPECT_EQ(separator, language[0] == 'd' ? ',' : '.') << language;
        const double above = validator->GetMaxValue() * 10 + 1;
        wxString tooLarge = wxString::Format("%.1f", above);
        tooLarge.Replace(".", wxString(separator));
        const wxString shown = field->GetValue();
        for (const wxString& typed : {wxString("abc"), wxString("-10"), tooLarge}) {
            SCOPED_TRACE((wxString(language) + " " + typed).utf8_string());
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(field, typed);
            pagetest::Idle();
            pagetest::Leave(field);
            // The kept value is shown again (in the notation of the language: a page may still
            // show the other one from before the switch).
            wxString again = field->GetValue();
            wxString before = shown;
            again.Replace(",", ".");
            before.Replace(",", ".");
            EXPECT_EQ(again, before) << "the field shows the kept value again";
            ASSERT_EQ(pagetest::Record().messages.size(), 1u);
            const wxString& message = pagetest::Record().messages[0];
            EXPECT_TRUE(message.Contains(validator->GetFieldName() + ": ")) << message;
            EXPECT_TRUE(message.Contains(validator->DescribeRange())) << message;
            EXPECT_FALSE(Panel()->IsProjectChanged());
            EXPECT_EQ(StoredText(*ModuleProject()), stored) << "nothing was taken or calculated";
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    SwitchLanguage("en_GB");
}

// Text typed key by key into a number field that is no number as a whole: letters, a number
// with its unit after it, a list of numbers and the emptied field (in a field whose empty text
// is no "not given"). Each is refused with a message quoting what was typed; the stored project
// never changes. A key filter that dropped the letters would make "abc" an empty field and
// "3 m3/h" the number 33; an emptied field taken as its undefined value would store a 0.
TEST_P(RefusedInput, TextThatIsNoNumberAsAWholeIsRefusedOrKept)
{
    const wxString module = GetParam();
    ASSERT_NE(OpenSample(module), 0) << "no sample project of " << module;
    wxTextCtrl* field = nullptr;
    DoubleValidator* validator = nullptr;
    for (const wxString& page : PageNames()) {
        VtPanel* shown = ChoosePage(page);
        pagetest::Idle();
        if (shown && (field = RangedField(shown, validator)) != nullptr && !validator->HasFlag(Validator::ZeroAsEmpty) &&
            !validator->HasFlag(Validator::EmptyTaken))
            break;
        field = nullptr;
    }
    ASSERT_NE(field, nullptr) << "no number field on the pages of " << module;
    SCOPED_TRACE((module + " / " + validator->GetFieldName()).utf8_string());
    ASSERT_TRUE(Save());
    const wxString stored = StoredText(*ModuleProject());
    struct Case {
        const char* language;
        const char* typed;
    } cases[] = {
        {"en_GB", "abc"}, {"en_GB", "3 m3/h"}, {"en_GB", "1,2,3"}, {"en_GB", "1,2"}, {"en_GB", ""},
        {"de_DE", "abc"}, {"de_DE", "3 m3/h"}, {"de_DE", "1,2,3"}, {"de_DE", ""},
    };
    for (const Case& c : cases) {
        SwitchLanguage(c.language);
        SCOPED_TRACE(std::string(c.language) + " \"" + c.typed + "\"");
        const wxString shown = field->GetValue();
        for (bool byEnter : {true, false}) {
            pagetest::Record().Clear();
            pagetest::TypeKeys(field, wxString::FromUTF8(c.typed));
            EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.typed)) << "every key reaches the field";
            if (byEnter)
                pagetest::PressEnter(field);
            pagetest::Idle();
            pagetest::Leave(field);
            wxString again = field->GetValue();
            wxString before = shown;
            again.Replace(",", ".");
            before.Replace(",", ".");
            EXPECT_EQ(again, before) << "the field shows the kept value";
            ASSERT_EQ(pagetest::Record().messages.size(), 1u);
            const wxString& message = pagetest::Record().messages[0];
            EXPECT_TRUE(message.Contains(validator->GetFieldName() + ": \"" + wxString::FromUTF8(c.typed) + "\""))
                << message;
            EXPECT_FALSE(Panel()->IsProjectChanged());
            EXPECT_EQ(StoredText(*ModuleProject()), stored) << "nothing was stored";
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    SwitchLanguage("en_GB");
}

// Every editable number field with a range, on every page of each module's sample and in both
// languages, names itself in the message that refuses a typed value: no "This field".
TEST_P(RefusedInput, EveryRangedFieldIsNamedInItsMessage)
{
    const wxString module = GetParam();
    ASSERT_NE(OpenSample(module), 0) << "no sample project of " << module;
    wxString unnamed;
    for (const char* language : {"en_GB", "de_DE"}) {
        SwitchLanguage(language);
        for (const wxString& page : PageNames()) {
            VtPanel* shown = ChoosePage(page);
            pagetest::Idle();
            if (!shown)
                continue;
            for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(shown)) {
                auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
                if (!v || !field->IsEditable() || !field->IsShownOnScreen() || !field->IsEnabled())
                    continue;
                const bool ranged = v->HasFlag(Validator::MinCheck) || v->HasFlag(Validator::MinCheckInclusive) ||
                                    v->HasFlag(Validator::MaxCheck) || v->HasFlag(Validator::MaxCheckInclusive);
                const wxString name = v->GetFieldName();
                if (ranged && (name.empty() || name == wxGetTranslation("This field")))
                    unnamed += wxString(language) + " / " + page + " / " + field->GetName() + "\n";
            }
        }
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(unnamed.empty()) << "fields refused as \"This field\":\n" << unnamed;
}

INSTANTIATE_TEST_SUITE_P(Modules, RefusedInput,
                         ::testing::Values("RO", "SD", "UF", "CA", "BD", "VE", "VEC", "MB", "CP", "VOZI"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });


// Enter in a named field of a demineralization, softening and boiler-feed page: text, a number
// below and one above the field's range are each refused with a box that names the field, its
// unit and its range; the field keeps its value and the project is neither changed nor marked.
class RefusedEnter : public pagetest::PageScenario {
protected:
    RefusedEnter() : PageScenario("vnbase") {}

    // The field on the first page that has it: by its name, or else by the label before it.
    wxTextCtrl* FindField(const wxString& name, const wxString& label)
    {
        for (const wxString& page : PageNames()) {
            VtPanel* shown = ChoosePage(page);
            pagetest::Idle();
            if (!shown)
                continue;
            wxWindow* found = name.empty() ? pagetest::FieldAfterLabel(shown, label) : pagetest::FindByName(shown, name);
            if (auto* field = dynamic_cast<wxTextCtrl*>(found); field && field->IsShownOnScreen())
                return field;
        }
        return nullptr;
    }
};

TEST_F(RefusedEnter, TextAndNumbersOutsideTheRangeAreRefusedByName)
{
    struct Case {
        const char* module;
        const char* name;  // the field's name, or empty to find it by its label
        const char* label;
        const char* below;
        const char* above;
        const char* shownName; // the field's name in the box, with its unit
        const char* range;     // the accepted numbers in words
    };
    const Case cases[] = {
        {"VE", "compartment/h.fb.ratio.in", "", "1", "1000", "Freeboard ratio [%]", "from 40 to 120"},
        {"SD", "flow.rate", "", "-5", "2000000", "Source flow rate [m3/h]", "from 0 to 999999"},
        // The label breaks before "supplied".
        {"BD", "step/konz.d", "", "-1", "101", "supplied [%]", "from 0 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        ASSERT_NE(OpenSample(c.module), 0) << "no sample project";
        wxTextCtrl* field = FindField(c.name, c.label);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(Save());
        const wxString stored = StoredText(*ModuleProject());
        const wxString shown = field->GetValue();
        for (const char* typed : {"abc", c.below, c.above}) {
            SCOPED_TRACE(typed);
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(field, typed);
            pagetest::Idle();
            EXPECT_EQ(field->GetValue(), shown) << "the field keeps its value";
            ASSERT_EQ(pagetest::Record().messages.size(), 1u);
            const wxString& message = pagetest::Record().messages[0];
            const wxString expected =
                wxString(typed) == "abc"
                    ? wxString::Format("%s: \"abc\" is not a number. Enter a number %s; the field keeps %s.",
                                       c.shownName, c.range, shown)
                    : wxString::Format("%s: %s is outside the range. Enter a number %s; the field keeps %s.",
                                       c.shownName, typed, c.range, shown);
            EXPECT_TRUE(message.Contains(expected)) << message;
            EXPECT_FALSE(Panel()->IsProjectChanged());
            EXPECT_EQ(StoredText(*ModuleProject()), stored) << "nothing was taken or calculated";
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        ASSERT_TRUE(Close());
    }
}

} // namespace
