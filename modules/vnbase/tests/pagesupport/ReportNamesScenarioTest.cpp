// Every module's report, printed from the project window, names the combined project on its
// "Project information" page: the project's own title and number, not the name the step has in
// the plant. A project of one step and projects of several steps alike.
#include <pagesupport/PageScenario.h>

#include <vnproject/Project.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include <string>
#include <vector>

namespace {

class ReportNames : public pagetest::PageScenario {
protected:
    ReportNames() : PageScenario("vnbase") {}
};

TEST_F(ReportNames, EveryModulesReportNamesTheCombinedProject)
{
    const std::vector<std::vector<wxString>> plants = {
        {"BD"},        {"CA"},        {"UF"},        {"VE"},        {"VEC"}, {"VOZI"},
        {"UF", "VOZI"}, {"UF", "RO", "VE"}, {"SD", "BD"}, {"SD", "CA"}, {"VEC", "MB"},
    };
    for (const std::vector<wxString>& plant : plants) {
        const wxString name = wxJoin(wxArrayString(plant.size(), plant.data()), '-');
        SCOPED_TRACE(name.utf8_string());
        const wxString title = "Harbour works " + name;
        const int id = NewProject(plant, title);
        for (int k = 0; k < static_cast<int>(plant.size()); ++k) {
            Project* step = ModuleProject(std::vector<int>(k, 0));
            ASSERT_NE(step, nullptr);
            ASSERT_EQ(step->GetModuleType(), plant[k].utf8_string());
        }
        const std::string report = pagetest::ReadPdfText(PrintReport("report-names-" + name.utf8_string()));
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        // One module report, and so one project page, per step.
        std::size_t from = 0;
        for (const wxString& type : plant) {
            SCOPED_TRACE(type.utf8_string());
            from = report.find("Project information", from);
            ASSERT_NE(from, std::string::npos);
            pagetest::ExpectReportNamesProject(report, title, id, from);
            ++from;
        }
        EXPECT_EQ(report.find("Project information", from), std::string::npos);
        Close(wxNO);
    }
}

// The words pdftotext finds on a page of a PDF file, with their boxes, and the page's width.
struct PrintedWord {
    std::string text;
    double xMax = 0, yMin = 0;
};
std::vector<PrintedWord> PrintedWords(const std::filesystem::path& file, int page, double& pageWidth)
{
    std::string html;
    const std::string command = "pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                file.string() + "' -";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            html.append(buffer, n);
        ::pclose(pipe);
    }
    pageWidth = 0;
    const std::regex pageTag(R"re(<page width="([0-9.]+)")re");
    std::smatch m;
    if (std::regex_search(html, m, pageTag))
        pageWidth = std::stod(m[1]);
    std::vector<PrintedWord> words;
    const std::regex wordTag(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), wordTag); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[3].str(), std::stod((*it)[2].str()), std::stod((*it)[1].str())});
    return words;
}

// A title of 300 characters wraps inside its column on the report's first page (the general
// data page) and on the step's project page: every word of it is printed, none beyond the
// page's right edge, on more than one line. The page header above repeats the title in one line
// of small print, also inside the page; the body's title is each word's second occurrence.
TEST_F(ReportNames, ALongTitleWrapsInsideThePage)
{
    std::string title;
    for (int i = 1; title.size() < 300; ++i)
        title += "Section" + std::to_string(i) + " ";
    title.resize(300);
    NewProject(std::vector<wxString>{"BD"}, wxString::FromUTF8(title));
    const std::filesystem::path pdf = PrintReport("report-long-title");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    std::vector<std::string> expected;
    {
        std::istringstream in(title);
        for (std::string word; in >> word;)
            expected.push_back(word);
    }
    int projectPage = 0;
    for (int page = 1; page <= 3 && projectPage == 0; ++page) {
        double width = 0;
        for (const PrintedWord& w : PrintedWords(pdf, page, width))
            if (w.text == "information" && page > 1)
                projectPage = page;
    }
    for (int page : {1, projectPage}) {
        SCOPED_TRACE(page);
        ASSERT_GT(page, 0) << "no project page";
        double width = 0;
        const std::vector<PrintedWord> words = PrintedWords(pdf, page, width);
        ASSERT_GT(width, 0.0);
        std::set<double> headerLines, bodyLines;
        for (const std::string& part : expected) {
            std::vector<PrintedWord> found;
            std::copy_if(words.begin(), words.end(), std::back_inserter(found),
                         [&](const PrintedWord& w) { return w.text == part; });
            ASSERT_EQ(found.size(), 2u) << part << " is not printed in the header and the body";
            std::sort(found.begin(), found.end(),
                      [](const PrintedWord& a, const PrintedWord& b) { return a.yMin < b.yMin; });
            for (const PrintedWord& w : found)
                EXPECT_LE(w.xMax, width) << part << " runs off the page";
            headerLines.insert(std::round(found[0].yMin));
            bodyLines.insert(std::round(found[1].yMin));
        }
        EXPECT_EQ(headerLines.size(), 1u) << "the header's title is not one line";
        EXPECT_GT(bodyLines.size(), 1u) << "the title is printed on one line";
        EXPECT_GT(*bodyLines.begin(), *headerLines.rbegin()) << "the body's title stands in the header";
    }
    Close(wxNO);
}

} // namespace
