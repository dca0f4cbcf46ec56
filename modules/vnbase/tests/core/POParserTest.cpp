#include <vnbase/POParser.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class POParserTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        fs::create_directories(m_dir);
        const fs::path p = m_dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir = fs::temp_directory_path() / ("vnpo_" + std::to_string(::getpid()));
};

TEST_F(POParserTest, ReadsEntriesOfTheCatalogueSubset)
{
    const std::string file = Write("a.po", "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain\\n\"\n\n"
                                           "# comment\nmsgid \"Open\"\nmsgstr \"Oeffnen\"\n\n"
                                           "msgid \"Untranslated\"\nmsgstr \"\"\n\n"
                                           "msgid \"\"\n\"Line one\\n\"\n\"line two\"\nmsgstr \"\"\n\"Zeile eins\\n\"\n"
                                           "\"Zeile zwei\"\n\nmsgid \"Close\"\nmsgstr \"Schliessen\"\n");
    POParser parser;
    ASSERT_TRUE(parser.ParseFile(file, "de"));
    EXPECT_EQ(parser.Translate("de", "Open"), "Oeffnen");
    EXPECT_EQ(parser.Translate("de", "Untranslated"), "Untranslated");
    EXPECT_EQ(parser.Translate("de", "Line one\nline two"), "Zeile eins\nZeile zwei");
    EXPECT_EQ(parser.Translate("de", "Close"), "Schliessen");
    EXPECT_EQ(parser.Translate("fr", "Open"), "Open");
    EXPECT_EQ(parser.GetLanguages(), std::vector<std::string>{"de"});
}

TEST_F(POParserTest, HeaderOnlyGivesNoLanguageAndLaterFileWins)
{
    POParser parser;
    parser.ParseFile(Write("h.po", "msgid \"\"\nmsgstr \"\"\n\"Project-Id: x\\n\"\n"), "it");
    EXPECT_TRUE(parser.GetLanguages().empty());
    parser.ParseFile(Write("1.po", "msgid \"Open\"\nmsgstr \"Eins\"\n"), "de");
    parser.ParseFile(Write("2.po", "msgid \"Open\"\nmsgstr \"Zwei\"\n"), "de");
    EXPECT_EQ(parser.Translate("de", "Open"), "Zwei");
    EXPECT_FALSE(parser.ParseFile((m_dir / "missing.po").string(), "de"));
}

TEST_F(POParserTest, PendingMsgidCarriesIntoNextFile)
{
    POParser parser;
    parser.ParseFile(Write("a.po", "msgid \"Carry\"\n"), "de");
    parser.ParseFile(Write("b.po", "msgstr \"Getragen\"\n"), "de");
    EXPECT_EQ(parser.Translate("de", "Carry"), "Getragen");
}
