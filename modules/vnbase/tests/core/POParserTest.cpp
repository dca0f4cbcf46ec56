/*
 * Writes small gettext catalogues to a temporary folder, reads them with POParser and compares
 * what Translate gives back for chosen source texts. A text without a translation comes back
 * unchanged, so most negative checks expect the source text itself. Single files go in through
 * ParseFile, while whole locale folders, with one subfolder per language code, go in through
 * ParseFolder. Parser state lasts as long as the object: later files add to or replace earlier
 * entries, so tests make a new parser where cases must not mix. The last part covers the scan's
 * log, the one-language provider and unreadable entries.
 */
#include <vnbase/messaging/POParser.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>

namespace fs = std::filesystem;

class POParserTest : public ::testing::Test {
protected:
    // The name may hold subfolders, as in "de/report.po"; they are created first, since ofstream
    // does not create folders.
    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path p = m_dir / name;
        fs::create_directories(p.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a parser opens it.
        std::ofstream(p) << text;
        return p.string();
    }
    // Tests in one process share the same path, so a leftover catalogue would be picked up by a
    // later folder scan. A test that wrote nothing is fine too: remove_all accepts a missing
    // folder.
    void TearDown() override { fs::remove_all(m_dir); }
    // The process id keeps test programs running at the same time out of each other's files.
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
    // An empty msgid followed by quoted lines is one entry: the pieces are joined without a
    // separator and the written \n becomes a real line break, so the lookup key is "Line one", a
    // line break, then "line two".
    EXPECT_EQ(parser.Translate("de", "Line one\nline two"), "Zeile eins\nZeile zwei");
    EXPECT_EQ(parser.Translate("de", "Close"), "Schliessen");
    EXPECT_EQ(parser.Translate("fr", "Open"), "Open");
    EXPECT_EQ(parser.GetLanguages(), std::vector<std::string>{"de"});
}

TEST_F(POParserTest, HeaderOnlyGivesNoLanguageAndLaterFileWins)
{
    POParser parser;
    // The header's msgid is empty, so its text is filed under no source and "it" never enters the
    // language list.
    parser.ParseFile(Write("h.po", "msgid \"\"\nmsgstr \"\"\n\"Project-Id: x\\n\"\n"), "it");
    EXPECT_TRUE(parser.GetLanguages().empty());
    parser.ParseFile(Write("1.po", "msgid \"Open\"\nmsgstr \"Eins\"\n"), "de");
    parser.ParseFile(Write("2.po", "msgid \"Open\"\nmsgstr \"Zwei\"\n"), "de");
    EXPECT_EQ(parser.Translate("de", "Open"), "Zwei");
    EXPECT_FALSE(parser.ParseFile((m_dir / "missing.po").string(), "de"));
}

// The msgid still waiting for its msgstr is kept in the parser, not per file. Both files must
// therefore go through the same object, in this order.
TEST_F(POParserTest, PendingMsgidCarriesIntoNextFile)
{
    POParser parser;
    parser.ParseFile(Write("a.po", "msgid \"Carry\"\n"), "de");
    parser.ParseFile(Write("b.po", "msgstr \"Getragen\"\n"), "de");
    EXPECT_EQ(parser.Translate("de", "Carry"), "Getragen");
}

// The line rules of the reader, each with a catalogue that a different reading would translate
// otherwise: which source text a translation is filed under, and what stays untranslated.
TEST_F(POParserTest, LineRulesDecideWhichTextIsFiledUnderWhichSource)
{
    struct Case {
        const char* what;
        const char* catalogue;
        // A pair whose two texts are equal states that the source stays untranslated.
        std::vector<std::pair<std::string, std::string>> expected; // source, translation
    };
    // In the second case the line holding "the msgstr word" is itself filed as the translation of
    // "Key", so the later "Wert" does not reach that entry. In the plural case "files" has
    // replaced "file" before msgstr[0] arrives; "Datei" is filed under it and msgstr[1] no longer
    // changes it.
    const Case cases[] = {
        {"a quoted continuation line naming msgid is a msgid line",
         "msgid \"\"\n\"see msgid here\"\nmsgstr \"Siehe\"\n",
         {{"see msgid here", "Siehe"}}},
        {"a continuation line naming msgstr is a msgstr line",
         "msgid \"Key\"\n\"the msgstr word\"\nmsgstr \"Wert\"\n",
         {{"Key", "the msgstr word"}, {"Keythe msgstr word", "Keythe msgstr word"}}},
        {"only backslash-n is unescaped",
         "msgid \"a\\\"b\\\\c\\td\\ne\"\nmsgstr \"x\\ty\"\n",
         {{"a\\\"b\\\\c\\td\ne", "x\\ty"}}},
        {"the plural replaces the msgid and the first indexed msgstr translates it",
         "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"Datei\"\nmsgstr[1] \"Dateien\"\n",
         {{"files", "Datei"}, {"file", "file"}}},
        {"contexts are not read: the later entry wins",
         "msgctxt \"menu\"\nmsgid \"Open\"\nmsgstr \"Oeffnen\"\n\nmsgctxt \"state\"\nmsgid \"Open\"\nmsgstr \"Offen\"\n",
         {{"Open", "Offen"}}},
        {"a msgstr with text is filed at once; its continuation is dropped",
         "msgid \"Short\"\nmsgstr \"Kurz\"\n\"er\"\n\nmsgid \"Next\"\nmsgstr \"Weiter\"\n",
         {{"Short", "Kurz"}, {"Next", "Weiter"}}},
        {"msgid after a comment mark empties the pending msgid",
         "#| msgid \"Old\"\nmsgstr \"Alt\"\n",
         {{"Old", "Old"}}},
        {"a single double quote is never filed",
         "msgid \"\"\"\nmsgstr \"Quote\"\n\nmsgid \"Q\"\nmsgstr \"\"\"\n",
         {{"\"", "\""}, {"Q", "Q"}}},
        {"a catalogue written with CR LF line ends",
         "msgid \"\"\r\n\"Line\\n\"\r\n\"two\"\r\nmsgstr \"\"\r\n\"Zeile\"\r\n\r\nmsgid \"Feed\"\r\nmsgstr \"Zulauf\"\r\n",
         {{"Line\ntwo", "Zeile"}, {"Feed", "Zulauf"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new parser for each case keeps a pending msgid or an "Open" entry from leaking into
        // the next one.
        POParser parser;
        ASSERT_TRUE(parser.ParseFile(Write("rule" + std::to_string(++n) + ".po", c.catalogue), "de"));
        for (const auto& [source, translation] : c.expected)
            EXPECT_EQ(parser.Translate("de", source), translation) << source;
    }
}

namespace {
// Runs the folder scan with the reader's log switched on and returns what it wrote.
std::string ScanLog(POParser& parser, const std::vector<DBObjects::Language>& languages, const fs::path& folder)
{
    ::setenv("ENABLE_POPARSER_LOG", "1", 1);
    ::testing::internal::CaptureStderr();
    parser.ParseFolder(languages, folder);
    // This also ends the capture; googletest allows only one stderr capturer at a time, so the
    // helper can be called again afterwards.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ::unsetenv("ENABLE_POPARSER_LOG");
    return log;
}
} // namespace

TEST_F(POParserTest, FolderScanReadsOnlyPoFilesOfEachLanguageFolder)
{
    Write("de/report.po", "msgid \"Feed\"\nmsgstr \"Zulauf\"\n");
    // The extension is compared with case, so ".PO" is passed over; the file in de/sub shows that
    // the scan does not descend further.
    Write("de/upper.PO", "msgid \"Upper\"\nmsgstr \"Gross\"\n");
    Write("de/notes.txt", "msgid \"Text\"\nmsgstr \"Text-de\"\n");
    Write("de/sub/inner.po", "msgid \"Inner\"\nmsgstr \"Innen\"\n");
    Write("fr/report.po", "msgid \"Feed\"\nmsgstr \"Alimentation\"\n");
    POParser parser;
    parser.ParseFolder({{"de", "de_DE", "German", "ltr"}, {"es", "es_ES", "Spanish", "ltr"}}, m_dir);
    EXPECT_EQ(parser.Translate("de", "Feed"), "Zulauf");
    for (const char* untouched : {"Upper", "Text", "Inner"})
        EXPECT_EQ(parser.Translate("de", untouched), untouched);
    // Only the languages asked for are read.
    EXPECT_EQ(parser.Translate("fr", "Feed"), "Feed");
    EXPECT_EQ(parser.GetLanguages(), std::vector<std::string>{"de"});
}

TEST_F(POParserTest, FolderScanLogsAfterCheckingTheFolderWithQuotedPaths)
{
    POParser parser;
    // A missing folder is reported as missing, never as being read.
    const fs::path missing = m_dir / "no \"such\" folder";
    const std::string absent = ScanLog(parser, {{"de", "de_DE", "German", "ltr"}}, missing);
    // Comparing the whole log also proves that no "Parsing" line was written. Quotes inside the
    // path appear with a backslash before them.
    EXPECT_EQ(absent, "[POParser]: Path does not exist: \"" + m_dir.string() + "/no \\\"such\\\" folder\"\n");

    Write("with blank/de/a.po", "msgid \"A\"\nmsgstr \"B\"\n");
    const std::string present = ScanLog(parser, {{"de", "de_DE", "German", "ltr"}}, m_dir / "with blank");
    // Searching backwards from position 0 can only match at the start, so further log lines may
    // follow.
    EXPECT_EQ(present.rfind("[POParser]: Parsing PO Files in: \"" + (m_dir / "with blank").string() + "\"\n", 0), 0u)
        << present;
    EXPECT_EQ(parser.Translate("de", "A"), "B");
}

TEST(POParserTranslationProvider, TranslatesIntoItsOneLanguage)
{
    class Catalogue : public IPOParser {
    public:
        std::string Translate(const std::string& language, const std::string& text) const override
        {
            // Joining both arguments makes the language the provider passes on visible in the
            // result.
            return language + ":" + text;
        }
        std::vector<std::string> GetLanguages() const override { return {}; }
    } catalogue;
    const POParserTranslationProvider provider(catalogue, "de");
    EXPECT_EQ(provider.Translate("Feed"), "de:Feed");
}

// A language folder or catalogue file that cannot be read counts as missing: the print still
// gets every other language, and the language whose folder failed prints in English. (A link
// that loops stands for any folder the scan cannot enter; it fails for every user, root too.)
TEST_F(POParserTest, FolderScanPassesOverWhatCannotBeRead)
{
    struct Case {
        const char* what;
        const char* loop;  // made a link to itself, inside the locale folder
    };
    const Case cases[] = {
        {"a language folder", "es"},
        {"a catalogue file", "de/broken.po"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the looping "es" link of the first case would still be there in the second.
        // The link itself is removed, not followed.
        fs::remove_all(m_dir);
        Write("de/report.po", "msgid \"Feed\"\nmsgstr \"Zulauf\"\n");
        Write("fr/report.po", "msgid \"Feed\"\nmsgstr \"Alimentation\"\n");
        const fs::path loop = m_dir / c.loop;
        fs::create_directories(loop.parent_path());
        // The target is the link's own name, resolved relative to its folder, so opening it leads
        // back to itself until the system gives up with an error.
        fs::create_symlink(loop.filename(), loop);
        POParser parser;
        // "es" comes first, so in the first case the failure happens before "de" and "fr" are
        // read. In the second case "es" has no folder at all, and its text still comes back in
        // English.
        EXPECT_NO_THROW(parser.ParseFolder(
            {{"es", "es_ES", "Spanish", "ltr"}, {"de", "de_DE", "German", "ltr"}, {"fr", "fr_FR", "French", "ltr"}},
            m_dir));
        EXPECT_EQ(parser.Translate("de", "Feed"), "Zulauf");
        EXPECT_EQ(parser.Translate("fr", "Feed"), "Alimentation");
        EXPECT_EQ(parser.Translate("es", "Feed"), "Feed");
    }
}
