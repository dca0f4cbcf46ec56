#include <vnproject/FileValidator.h>

#include <vncommon/ChecksumCalculator.h>

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace
{

// A calculator whose "checksum" is the file's content, counting its calls.
class ContentCalculator : public ChecksumCalculator
{
public:
    wxString CalculateChecksum(wxInputStream& stream) const override
    {
        ++calls;
        std::string text;
        char buffer[256];
        while (stream.Read(buffer, sizeof buffer).LastRead() > 0)
            text.append(buffer, stream.LastRead());
        return wxString::FromUTF8(text);
    }
    mutable int calls = 0;
};

DBObjects::Checksum Row(const std::string& file, const std::string& sum)
{
    return {"BASE", "DATA", file, sum};
}

} // namespace

TEST(FileValidator, ComparesListedFilesBelowTheInstallationFolder)
{
    wxInitializer init;
    const auto root =
        std::filesystem::temp_directory_path() / ("vnproject-install-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data" / "styles");
    std::ofstream(root / "data" / "a.db3") << "abc";
    std::ofstream(root / "data" / "styles" / "b.xsl") << "def";
    const wxString dataDir((root / "data").string());

    ContentCalculator calc;
    const FileValidator validator(calc);
    EXPECT_TRUE(validator.ValidateCheckSums(dataDir, {}));
    EXPECT_TRUE(
        validator.ValidateCheckSums(dataDir, {Row("data/a.db3", "abc"), Row("data/styles/b.xsl", "def")}));
    EXPECT_FALSE(validator.ValidateCheckSums(dataDir, {Row("data/a.db3", "ABC")}));
    EXPECT_FALSE(validator.ValidateCheckSums(dataDir, {Row("data/missing.db3", "abc")}));
    EXPECT_TRUE(validator.ValidateCheckSums(dataDir, {Row("data/missing.db3", "")}));

    calc.calls = 0;
    EXPECT_FALSE(
        validator.ValidateCheckSums(dataDir, {Row("data/a.db3", "wrong"), Row("data/styles/b.xsl", "def")}));
    EXPECT_EQ(calc.calls, 1); // nothing is computed after the first mismatch
    EXPECT_TRUE(validator.CalculateChecksum(wxString((root / "nothing").string())).empty());
    std::filesystem::remove_all(root);
}

// The installation folder is where the user put it: a name holding characters that have a meaning
// in a location of the virtual file system ("#" before an archive's member, "%" before an escape,
// ":" after a protocol) is still a plain folder, and a file URL names the same file.
TEST(FileValidator, AnInstallationFolderWithLocationCharactersIsAPlainFolder)
{
    wxInitializer init;
    for (const std::string folder :
         {"vnproject install #2 ", "vnproject install 100%25 ", "vnproject zip:a "})
    {
        SCOPED_TRACE(folder);
        const auto root = std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data" / "styles");
        std::ofstream(root / "data" / "styles" / "b.xsl") << "def";
        ContentCalculator calc;
        const FileValidator validator(calc);
        EXPECT_TRUE(validator.ValidateCheckSums(wxString((root / "data").string()),
                                                {Row("data/styles/b.xsl", "def")}));
        const wxFileName file(wxString((root / "data" / "styles" / "b.xsl").string()));
        EXPECT_EQ(validator.CalculateChecksum(wxFileSystem::FileNameToURL(file)), "def");
        std::filesystem::remove_all(root);
    }
}

// An installation folder whose name holds letters outside ASCII is checked alike in every
// character set the session may run in.
TEST(FileValidator, AnInstallationFolderNamedOutsideAsciiIsCheckedInEveryCharacterSet)
{
    wxInitializer init;
    const auto root = std::filesystem::temp_directory_path() /
                      std::filesystem::path("vnproject Kl\xC3\xA4ranlage " + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data" / "styles");
    std::ofstream(root / "data" / "styles" / "b.xsl") << "def";
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* charset : {"C", "C.UTF-8"})
    {
        SCOPED_TRACE(charset);
        if (!std::setlocale(LC_CTYPE, charset))
            continue;
        ContentCalculator calc;
        const FileValidator validator(calc);
        const bool valid = validator.ValidateCheckSums(wxString::FromUTF8((root / "data").string()),
                                                       {Row("data/styles/b.xsl", "def")});
        std::setlocale(LC_CTYPE, saved.c_str());
        EXPECT_TRUE(valid);
    }
    std::filesystem::remove_all(root);
}
