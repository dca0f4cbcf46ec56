// Every module's sample shown page by page in English and in German, its report printed in both,
// and a new project of the module shown page by page: the toolkit writes nothing on standard error
// meanwhile. A line there (a control sized below its least size, a rectangle refreshed before its
// window had a size, a tab laid out at the toolkit's small default size) is a control drawn wrong
// on some page; the failure lists each line with what was being done when it came.
#include <pagesupport/PageScenario.h>
#include <pagesupport/StandardErrorCapture.h>

#include <vngui/controls/VtPanel.h>

#include <wx/textctrl.h>

#include <string>

namespace {

struct Module {
    const char* type;
    const char* folder;
};

void PrintTo(const Module& module, std::ostream* out)
{
    *out << module.type;
}

class QuietPages : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    QuietPages() : PageScenario(GetParam().folder) {}
    ~QuietPages() override { SwitchLanguage("en_GB"); }

    // What standard error received since the last look, under the name of what was done.
    void Note(const std::string& step) { m_lines += pagetest::MessagesOf(m_capture.Take(), step); }

    // Each page of the open project's first step, in tree order; `walk` names the walk.
    void ShowEveryPage(const std::string& walk)
    {
        for (const wxString& page : PageNames()) {
            ChoosePage(page);
            SettleWindowSize();
            pagetest::Idle();
            Note(walk + " page \"" + page.utf8_string() + "\"");
        }
    }

    void Print(const std::string& language)
    {
        // Printing asks for a changed project to be saved first (the language changed it).
        Save();
        PrintReport("quiet-pages-" + language);
        Note("printing the " + language + " report");
    }

    pagetest::StandardErrorCapture m_capture;
    std::string m_lines;
};

TEST_P(QuietPages, SamplePagesAndReportWriteNothingOnStandardError)
{
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    ASSERT_NE(OpenSample(GetParam().type), 0) << "the catalogue holds no sample project of the module";
    Note("opening the samples");
    ShowEveryPage("English sample");
    Print("English");

    SwitchLanguage("de_DE");
    Note("switching to German");
    ShowEveryPage("German sample");
    Print("German");
    SwitchLanguage("en_GB");
    Note("switching back to English");

    ASSERT_GT(NewProject(GetParam().type, "Quiet project"), 0);
    Note("making a new project");
    ShowEveryPage("new project");

    EXPECT_TRUE(m_lines.empty()) << "written on standard error:\n" << m_lines;
}

INSTANTIATE_TEST_SUITE_P(Samples, QuietPages,
                         ::testing::Values(Module{"RO", "vnmod_ro"}, Module{"VOZI", "vnmod_vozi"},
                                           Module{"UF", "vnmod_uf"}, Module{"VE", "vnmod_ve"},
                                           Module{"VEC", "vnmod_vec"}, Module{"SD", "vnmod_sd"},
                                           Module{"MB", "vnmod_mb"}, Module{"CP", "vnmod_cp"},
                                           Module{"CA", "vnmod_ca"}, Module{"BD", "vnmod_bd"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });


// The chlor-alkali, basic design and ultrafiltration pages with the focus moved into every field
// in turn, as Tab and the mouse move it: a page scrolled to bring a field into view moves every
// window it holds, and a hidden one among them is a toolkit assertion on standard error.
class QuietFields : public QuietPages {
protected:
    void FocusEveryField(const std::string& walk)
    {
        for (const wxString& page : PageNames()) {
            ChoosePage(page);
            SettleWindowSize();
            pagetest::Idle();
            for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
                if (field->IsShownOnScreen() && field->IsEnabled() && field->CanAcceptFocus()) {
                    field->SetFocus();
                    pagetest::Idle(1);
                }
            CurrentPage()->SetFocus();
            pagetest::Idle();
            Note(walk + " page \"" + page.utf8_string() + "\", every field focused");
        }
    }
};

TEST_P(QuietFields, FocusInEveryFieldWritesNothingOnStandardError)
{
    ASSERT_TRUE(m_capture.Capturing()) << "standard error cannot be taken over";
    ASSERT_GT(NewProject(GetParam().type, "Quiet fields"), 0);
    Note("making a new project");
    FocusEveryField("new project");
    ASSERT_NE(OpenSample(GetParam().type), 0) << "the catalogue holds no sample project of the module";
    Note("opening the samples");
    FocusEveryField("sample");
    EXPECT_TRUE(m_lines.empty()) << "written on standard error:\n" << m_lines;
}

INSTANTIATE_TEST_SUITE_P(Modules, QuietFields,
                         ::testing::Values(Module{"CA", "vnmod_ca"}, Module{"BD", "vnmod_bd"},
                                           Module{"UF", "vnmod_uf"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
