// Printing the reverse-osmosis sample from its project window as a user does: the printout
// language chosen on the panel, the project saved, the print tool, the page selection with a
// page left out, the file chosen, the success message answered without opening the PDF.
#include <pagesupport/PageScenario.h>

#include <vnbase/MetaProjectPanel.h>
#include <vnbase/UiHooks.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace pagetest;

namespace {

std::string PdfText(const fs::path& file)
{
    const std::string command = "pdftotext -layout '" + file.string() + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return text;
}

class PrintScenario : public PageScenario {
public:
    PrintScenario() : PageScenario("vnmod_ro") {}
};

TEST_F(PrintScenario, GermanPrintoutOfTheSampleFromItsProjectWindow)
{
    // The scenario's installation reads printout catalogues from its own locale folder.
    const fs::path locale = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale";
    fs::create_directories(locale / "de");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_DIST_DIR) / "locale" / "de"))
        if (entry.path().extension() == ".po")
            fs::copy_file(entry.path(), locale / "de" / entry.path().filename(), fs::copy_options::overwrite_existing);

    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ProjectFrame* window = Open(ids.front());
    ASSERT_NE(window, nullptr);

    auto* language = dynamic_cast<wxChoice*>(FindById(window, 6203));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(Shown(language), "English");
    ASSERT_TRUE(Choose(language, "German"));
    EXPECT_EQ(Panel()->IsProjectChanged(), true);
    Screenshot("print-language");

    // A changed project is not printed.
    Record().Clear();
    Record().answer = wxOK;
    Command(window, 5010);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("Save project before printing as PDF")) << Record().messages[0];
    ASSERT_TRUE(Save());

    const fs::path folder = ArtifactFolder("vnmod_ro");
    fs::create_directories(folder);
    const fs::path target = folder / "report.pdf";
    fs::remove(target);
    int pageDialogs = 0;
    OnModalDialogs([&](wxDialog& dialog) {
        ++pageDialogs;
        wxWindow* cost = FindByLabel(&dialog, "Cost");
        EXPECT_NE(cost, nullptr);
        if (cost)
            SetChecked(cost, false);
        return wxID_OK;
    });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    Record().Clear();
    Record().answer = wxNO; // do not open the PDF
    Command(window, 5010);
    ui::SetFileDialogHandler(previousFile);
    OnModalDialogs({});

    EXPECT_EQ(pageDialogs, 1);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("Project has been successfully printed to PDF")) << Record().messages[0];
    EXPECT_TRUE(Record().handlerErrors.empty());
    ASSERT_TRUE(fs::exists(target));

    const std::string text = PdfText(target);
    for (const char* expected : {"Allgemeine Angaben", "RO-SAMPLE-1", "Rohwasseranalyse", "550,000", "Anlagenauslegung",
                                 "Zulaufdruck", "Ströme", "Anlagenübersicht", "Haftungsausschluss"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("Kapitalwert"), std::string::npos); // the cost page was left out

    // Its pages, for looking at (those of an earlier run go first).
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render = "pdftoppm -r 70 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
}

} // namespace

// Every calculating module prints a new project of its own (its pages, or the plain list of its
// data where it has no report sheet yet) without failing.
TEST_F(PrintScenario, NewProjectsOfEveryModulePrint)
{
    const fs::path folder = fs::temp_directory_path() / ("print_scenario_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* type : {"RO", "VE", "SD", "UF"}) {
        NewProject(type, wxString("Printed ") + type);
        ASSERT_NE(Window(), nullptr) << type;
        const fs::path target = folder / (std::string(type) + ".pdf");
        OnModalDialogs([](wxDialog&) { return wxID_OK; });
        const auto previousFile = ui::SetFileDialogHandler(
            [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
                return wxString(target.string());
            });
        Record().Clear();
        Record().answer = wxNO;
        Command(Window(), 5010);
        ui::SetFileDialogHandler(previousFile);
        OnModalDialogs({});
        ASSERT_EQ(Record().messages.size(), 1u) << type;
        EXPECT_TRUE(Record().messages[0].Contains("successfully printed")) << type << ": " << Record().messages[0];
        EXPECT_TRUE(Record().handlerErrors.empty()) << type;
        const std::string text = PdfText(target);
        EXPECT_NE(text.find(std::string("Printed ") + type), std::string::npos) << type;
        EXPECT_NE(text.find("Disclaimer"), std::string::npos) << type;
        Close(wxNO);
    }
    fs::remove_all(folder);
}
