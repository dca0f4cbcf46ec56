// Every module's sample report, printed from the project window in English and in German: no
// printed word stands over another. A cell whose text is wider than its column runs into the next
// one ("meq/lConcentrate pass 1", a German label over its value), which the reader cannot read;
// the failure names the page, the line and the words. The pages also go to pictures for looking.
#include <pagesupport/PageScenario.h>
#include <pagesupport/PrintedWords.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Module {
    const char* type;
    const char* folder;
};

void PrintTo(const Module& module, std::ostream* out)
{
    *out << module.type;
}

class PrintedWords : public pagetest::PageScenario, public ::testing::WithParamInterface<Module> {
protected:
    PrintedWords() : PageScenario(GetParam().folder)
    {
        // The scenario's installation reads the printout catalogues from its own locale folder.
        const fs::path locale = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale";
        fs::create_directories(locale / "de");
        for (const auto& entry : fs::directory_iterator(fs::path(VN_DIST_DIR) / "locale" / "de"))
            if (entry.path().extension() == ".po")
                fs::copy_file(entry.path(), locale / "de" / entry.path().filename(), fs::copy_options::overwrite_existing);
    }

    // The report of the open project in the printout language `label` ("English", "German").
    fs::path PrintIn(const wxString& label)
    {
        auto* choice = Panel()->GetPrintoutLanguageChoice();
        EXPECT_NE(choice, nullptr);
        if (choice && choice->GetStringSelection() != label)
        {
            EXPECT_TRUE(pagetest::Choose(choice, label));
        }
        pagetest::Idle();
        EXPECT_TRUE(Save());
        const fs::path pdf = PrintReport("printed-words-" + label.utf8_string());
        EXPECT_TRUE(fs::exists(pdf)) << label;
        // The pages as pictures, for looking at (those of an earlier run go first).
        EXPECT_TRUE(pagetest::RenderPdfPages(pdf, 50)) << label;
        return pdf;
    }
};

TEST_P(PrintedWords, NoWordOfTheSampleReportStandsOverAnotherInEnglishOrGerman)
{
    ASSERT_NE(OpenSample(GetParam().type), 0) << "the catalogue holds no sample project of the module";
    const fs::path english = PrintIn("English");
    const fs::path german = PrintIn("German");
    EXPECT_EQ(pagetest::OverlapsOf({english, german}), "");
}

INSTANTIATE_TEST_SUITE_P(Samples, PrintedWords,
                         ::testing::Values(Module{"RO", "vnmod_ro"}, Module{"VOZI", "vnmod_vozi"},
                                           Module{"UF", "vnmod_uf"}, Module{"VE", "vnmod_ve"},
                                           Module{"VEC", "vnmod_vec"}, Module{"SD", "vnmod_sd"},
                                           Module{"MB", "vnmod_mb"}, Module{"CP", "vnmod_cp"},
                                           Module{"CA", "vnmod_ca"}, Module{"BD", "vnmod_bd"}),
                         [](const ::testing::TestParamInfo<Module>& info) { return std::string(info.param.type); });

} // namespace
