// Wrong input on a page of every module: text, a negative number and a number above the field's
// range, typed in English and in German notation, are refused. The user is told which field
// takes which numbers, the stored project stays exactly as it was (no calculation ran with the
// input) and it is not marked changed.

#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vngui/HandlerGuard.h>
#include <vngui/Validator.h>
#include <vngui/VtPanel.h>
#include <vnproject/Project.h>

#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include <cmath>

namespace {

class RefusedInput : public pagetest::PageScenario, public ::testing::WithParamInterface<const char*> {
protected:
    RefusedInput() : PageScenario("vnbase") {}
};

// The project as it would be stored.
wxString StoredText(Project& project)
{
    wxXmlNode root(wxXML_ELEMENT_NODE, "project");
    project.GetProjectData()->Save(&root);
    wxXmlDocument document;
    document.SetRoot(new wxXmlNode(root));
    wxStringOutputStream out;
    document.Save(out, wxXML_NO_INDENTATION);
    return out.GetString();
}

// The first editable field of the page that holds a number with a lower and an upper limit.
wxTextCtrl* RangedField(wxWindow* page, DoubleValidator*& validator)
{
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(page)) {
        auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator());
        if (!v || !field->IsEditable() || !field->IsShownOnScreen() || !field->IsEnabled())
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

INSTANTIATE_TEST_SUITE_P(Modules, RefusedInput,
                         ::testing::Values("RO", "SD", "UF", "CA", "BD", "VE", "VEC", "MB", "CP", "VOZI"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
