// Every module's sample shown page by page in English and in German, its report printed in both,
// and a new project of the module shown page by page: the toolkit writes nothing on standard error
// meanwhile. A line there (a control sized below its least size, a rectangle refreshed before its
// window had a size, a tab laid out at the toolkit's small default size) is a control drawn wrong
// on some page; the failure lists each line with what was being done when it came.
#include <pagesupport/PageScenario.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Standard error of the process (file descriptor 2, where the toolkit writes) goes to a file of
// its own while the capture stands; Take gives what was written since the last Take.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? ::dup(2) : -1;
        if (m_saved >= 0 && ::dup2(::fileno(m_file), 2) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
    }
    ~StandardErrorCapture()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
        if (m_file)
            std::fclose(m_file);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    bool Capturing() const { return m_saved >= 0; }

    std::string Take()
    {
        std::fflush(stderr);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = ::pread(::fileno(m_file), buffer, sizeof buffer, m_read)) > 0; m_read += got)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
    off_t m_read = 0;
};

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

    // What standard error received since the last look, under the name of what was done: one
    // message to a run of lines (the toolkit's messages stand between empty lines).
    void Note(const std::string& step)
    {
        const std::string text = m_capture.Take() + "\n";
        std::string message;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start);
            if (!line.empty()) {
                message += (message.empty() ? "" : " / ") + line;
                continue;
            }
            if (!message.empty())
                m_lines += "-- " + step + ": " + message + "\n";
            message.clear();
        }
        if (!message.empty())
            m_lines += "-- " + step + ": " + message + "\n";
    }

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

    StandardErrorCapture m_capture;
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

} // namespace
