// The German words of the printed report are the words the pages use for the same thing: the
// report reads the printout catalogue together with the page catalogue, and a text both define
// differently would print one word on paper for what the page calls another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> Catalogue(const fs::path& path)
{
    std::map<std::string, std::string> texts;
    std::ifstream in(path);
    static const std::regex id(R"re(^msgid "(.*)"$)re"), str(R"re(^msgstr "(.*)"$)re");
    std::string line, current;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, id))
            current = m.str(1);
        else if (std::regex_match(line, m, str) && !current.empty())
            texts[current] = m.str(1);
    }
    return texts;
}

TEST(ReportWords, TheStagesOfTheReportAreTheStagesOfThePages)
{
    const fs::path source = VN_SOURCE_DIR;
    const auto pages = Catalogue(source / "data/locale/de/zuvuvuz.po");
    const auto printed = Catalogue(source / "data/printout/de/zuvuvuz_report.po");
    ASSERT_FALSE(pages.empty());
    ASSERT_FALSE(printed.empty());
    for (const char* text : {"Stage", "Stages", "Stage and element details"}) {
        const auto page = pages.find(text);
        const auto paper = printed.find(text);
        if (page != pages.end() && paper != printed.end())
        {
            EXPECT_EQ(paper->second, page->second) << text;
        }
    }
    EXPECT_EQ(printed.count("Stage"), 1u);
}

// Every text the two catalogues both hold reads the same on paper as on the page.
TEST(ReportWords, ATextBothCataloguesHoldIsTranslatedAlike)
{
    const fs::path source = VN_SOURCE_DIR;
    const auto pages = Catalogue(source / "data/locale/de/zuvuvuz.po");
    const auto printed = Catalogue(source / "data/printout/de/zuvuvuz_report.po");
    for (const auto& [text, paper] : printed) {
        const auto page = pages.find(text);
        if (page != pages.end())
        {
            EXPECT_EQ(paper, page->second) << text;
        }
    }
}

} // namespace
