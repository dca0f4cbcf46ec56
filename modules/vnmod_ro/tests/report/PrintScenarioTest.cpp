// Printing the reverse-osmosis sample from its project window as a user does: the printout
// language chosen on the panel, the project saved, the print tool, the page selection with a
// page left out, the file chosen, the success message answered without opening the PDF.
#include <pagesupport/PageScenario.h>
#include <pagesupport/PrintedWords.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace pagetest;

namespace {

class PrintScenario : public PageScenario {
public:
    PrintScenario() : PageScenario("vnmod_ro") {}

protected:
    // The messages of the last command, one after the other ("(none)" without any).
    static std::string Said()
    {
        std::string said;
        for (const wxString& message : Record().messages)
            said += (said.empty() ? "" : " | ") + message.utf8_string();
        return said.empty() ? "(none)" : said;
    }

    // Prints the project with every page ticked into <name>.pdf of the module's artifacts; the
    // PDF's text.
    std::string PrintAllPages(const std::string& name)
    {
        const fs::path target = PrintReport(name);
        EXPECT_TRUE(Record().handlerErrors.empty());
        // A print that writes no file says why in a message box (refused, failed, not written).
        EXPECT_TRUE(fs::exists(target)) << "no file written; the program said: " << Said();
        // No printed word stands over another.
        EXPECT_EQ(pagetest::OverlapsOf({target}), "") << target;
        return ReadPdfText(target);
    }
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

    int pageDialogs = 0;
    const fs::path target = PrintReport("sample-report-german", [&](wxDialog& dialog) {
        ++pageDialogs;
        wxWindow* cost = FindByLabel(&dialog, "Cost");
        EXPECT_NE(cost, nullptr);
        if (cost)
            SetChecked(cost, false);
    });

    EXPECT_EQ(pageDialogs, 1);
    ASSERT_EQ(Record().messages.size(), 1u);
    EXPECT_TRUE(Record().messages[0].Contains("Project has been successfully printed to PDF")) << Record().messages[0];
    EXPECT_TRUE(Record().handlerErrors.empty());
    ASSERT_TRUE(fs::exists(target));

    EXPECT_EQ(pagetest::OverlapsOf({target}), "");
    const std::string text = ReadPdfText(target);
    for (const char* expected : {"Allgemeine Angaben", "RO-SAMPLE-1", "Rohwasseranalyse", "550,000", "Anlagenauslegung",
                                 "Zulaufdruck", "Ströme", "Anlagenübersicht", "Haftungsausschluss"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("Kapitalwert"), std::string::npos); // the cost page was left out

    // Its pages, for looking at (those of an earlier run go first).
    EXPECT_TRUE(RenderPdfPages(target, 70));
}

} // namespace

// Every calculating module prints a new project of its own (its pages, or the plain list of its
// data where it has no report sheet yet) without failing.
TEST_F(PrintScenario, NewProjectsOfEveryModulePrint)
{
    for (const char* type : {"RO", "VE", "SD", "UF"}) {
        NewProject(type, wxString("Printed ") + type);
        ASSERT_NE(Window(), nullptr) << type;
        const fs::path target = PrintReport(std::string("new-project-") + type);
        ASSERT_EQ(Record().messages.size(), 1u) << type;
        EXPECT_TRUE(Record().messages[0].Contains("successfully printed")) << type << ": " << Record().messages[0];
        EXPECT_TRUE(Record().handlerErrors.empty()) << type;
        const std::string text = ReadPdfText(target);
        EXPECT_NE(text.find(std::string("Printed ") + type), std::string::npos) << type;
        EXPECT_NE(text.find("Disclaimer"), std::string::npos) << type;
        Close(wxNO);
    }
}

namespace {

// The pages of a pdftotext text (form feeds between them).
std::vector<std::string> Pages(const std::string& text)
{
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t at = text.find('\f'); at != std::string::npos; at = text.find('\f', start)) {
        pages.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        pages.push_back(text.substr(start));
    return pages;
}

// The lines of a text that begin (after blanks) with a label followed by a blank or the end.
std::vector<std::string> LinesOf(const std::string& text, const std::string& label)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, label.size(), label) == 0 &&
            (first + label.size() == line.size() || line[first + label.size()] == ' '))
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string Fixed(double value, int decimals)
{
    return wxString::Format("%.*f", decimals, value).utf8_string();
}

} // namespace

// The sample designed again at another recovery on its design page, its design doing no pH
// adjustment: every page of the printout carries that design (recovery, feed flow) and no page
// names a dosing chemical. Once the analysis page is asked for its initial scaling estimate, the
// estimate is printed under its own title with its own recovery and pH; in German with German
// headings only.
TEST_F(PrintScenario, EveryPageOfTheReportShowsTheDesignAsPrinted)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ProjectFrame* window = Open(ids.front());
    ASSERT_NE(window, nullptr);
    Project* ro = ModuleProject();
    ASSERT_NE(ro, nullptr);
    ASSERT_FALSE(ro->FindDetail("pass/adjust.ph", 1)->GetBoolValue());
    const double oldFeed = ro->FindDetail("pass/flow.feed.raw", 1)->GetDoubleValue();

    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    wxWindow* recovery = FindByName(design, "pass/recovery.rate");
    ASSERT_NE(recovery, nullptr);
    TypeAndEnter(recovery, "75");
    Idle();
    const double feed = ro->FindDetail("pass/flow.feed.raw", 1)->GetDoubleValue();
    ASSERT_NEAR(ro->FindDetail("arrangement/recovery.rate")->GetDoubleValue(), 75.0, 1e-6);
    ASSERT_GT(std::abs(feed - oldFeed), 0.5); // the same permeate takes more feed
    const double concentrate = ro->FindDetail("pass/flow.conc.final", 1)->GetDoubleValue();
    EXPECT_NEAR(ro->FindDetail("project/flow.waste.total")->GetDoubleValue(), concentrate, 1e-9);
    ASSERT_TRUE(Save());

    std::string text = PrintAllPages("report-recovery-75");
    const std::vector<std::string> pages = Pages(text);
    ASSERT_GE(pages.size(), 8u);
    const std::string feedShown = Fixed(feed, 2), oldFeedShown = Fixed(oldFeed, 2);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const std::string& page = pages[i];
        // Every feed flow printed is the design's, in the tables as in the drawing.
        for (const std::string& line : LinesOf(page, "Feed flow"))
            EXPECT_NE(line.find(feedShown), std::string::npos) << line;
        for (const std::string& line : LinesOf(page, "Flow"))
            EXPECT_NE(line.find(feedShown), std::string::npos) << line;
        for (const std::string& line : LinesOf(page, "Concentrate flow"))
            EXPECT_NE(line.find(Fixed(concentrate, 2)), std::string::npos) << line;
        for (const std::string& line : LinesOf(page, "System recovery"))
            EXPECT_NE(line.find("75.0 %"), std::string::npos) << line;
        for (const std::string& line : LinesOf(page, "Recovery"))
            EXPECT_NE(line.find("75.0"), std::string::npos) << line;
        if (page.find("Plant overview") != std::string::npos) {
            EXPECT_NE(page.find(Fixed(feed, 1) + " m3/h"), std::string::npos) << page;
            EXPECT_NE(page.find("75 %"), std::string::npos) << page;
            EXPECT_NE(page.find(Fixed(concentrate, 2) + " m3/h"), std::string::npos) << page;
        }
        for (const char* dosing : {"H2SO4", "HCl", "Sulfuric acid", "Hydrochloric acid", "Dosing", "Salt passage",
                                   "Adjusted pH"})
            EXPECT_EQ(page.find(dosing), std::string::npos) << dosing << "\n" << page;
    }
    EXPECT_EQ(LinesOf(text, "Feed flow").size(), 2u); // project information and system design
    EXPECT_EQ(LinesOf(text, "Flow").size(), 1u);      // the pass's streams

    // The analysis page's estimate, ticked and worked at 70 % and pH 6.5, stays on the analysis
    // page: the scaling page holds the design's concentrate, and nothing of the estimate.
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    wxWindow* ask = FindById(analysis, 11301);
    ASSERT_NE(ask, nullptr);
    SetChecked(ask, true);
    TypeAndEnter(FindById(analysis, 11303), "70");
    TypeAndEnter(FindById(analysis, 11306), "6.5");
    Idle();
    ASSERT_TRUE(Save());
    text = PrintAllPages("report-scaling-estimate");
    EXPECT_NE(text.find("Scaling of the concentrate"), std::string::npos) << text;
    for (const char* estimate : {"Initial scaling calculation for the concentrate", "Adjusted pH", "Salt passage",
                                 "Hydrochloric acid", "HCl", "Sulfuric acid", "70.0 %"})
        EXPECT_EQ(text.find(estimate), std::string::npos) << estimate;

    // German: the headings of every page in German.
    auto* language = dynamic_cast<wxChoice*>(FindById(window, 6203));
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(Choose(language, "German"));
    ASSERT_TRUE(Save());
    const fs::path locale = fs::temp_directory_path() / ("page_scenario_user_" + std::to_string(::getpid())) / "locale";
    fs::create_directories(locale / "de");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_DIST_DIR) / "locale" / "de"))
        if (entry.path().extension() == ".po")
            fs::copy_file(entry.path(), locale / "de" / entry.path().filename(), fs::copy_options::overwrite_existing);
    text = PrintAllPages("report-scaling-estimate-de");
    EXPECT_NE(text.find("Ausfällungen im Konzentrat"), std::string::npos) << text;
    for (const char* english : {"Project information", "Feed water analysis", "System design", "Pass details",
                                "Stage and element details", "Scaling of the concentrate",
                                "Scaling", "Plant overview", "Streams", "Messages", "Concentrate", "Permeate", "Feed",
                                "Recovery", "Adjusted pH", "Salt passage", "Feed flow", "Cartridge filter", "HP pump",
                                "Stage 1", "Disclaimer"})
        EXPECT_TRUE(LinesOf(text, english).empty()) << english << ": " << LinesOf(text, english).front();
}
