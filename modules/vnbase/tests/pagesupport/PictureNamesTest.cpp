// Every picture the code names stands in the shipped graphics archive, or is the toolkit's stock
// picture that the picture loader asks for in its place: no page shows a black square or "Bitmap
// error" where a picture belongs.
#include <pagesupport/Inventory.h>
#include <pagesupport/PageScenario.h>

#include <vngui/app/ImageLoader.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// The picture names written in the program's sources (tests aside): the archive's folders of
// icons, process pictures and logos. Names made at run time ("%s") are left to the inventory test,
// which records every name the pages and reports ask for.
std::set<std::string> NamesInSources()
{
    const std::regex picture("\"/?((icons|processes|logos)/[^\"%<> ]+\\.(xpm|png))\"");
    std::set<std::string> names;
    for (const char* top : {"modules", "applications"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(VN_SOURCE_DIR) / top)) {
            const std::string path = entry.path().generic_string();
            if (!entry.is_regular_file() || path.find("/tests/") != std::string::npos ||
                (entry.path().extension() != ".cpp" && entry.path().extension() != ".h"))
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it)
                names.insert((*it)[1].str());
        }
    return names;
}

class PictureNames : public pagetest::PageScenario {
protected:
    PictureNames() : PageScenario("vnbase") {}
};

TEST_F(PictureNames, StandInTheArchiveOrAreStockPictures)
{
    // The new-project dialog draws a module's symbol itself where the archive has none.
    const std::set<std::string> drawnWhereMissing = {"icons/i32/sym-missing.xpm"};
    const std::set<std::string> names = NamesInSources();
    ASSERT_GT(names.size(), 40u) << "the sources were not found under " << VN_SOURCE_DIR;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (drawnWhereMissing.count(name))
            continue;
        const wxString stock = ImageLoader::StockIdOf(name);
        EXPECT_TRUE(pagetest::ArchiveHolds(name) || !stock.empty())
            << "neither in the graphics archive nor a stock picture";
        EXPECT_FALSE(pagetest::ArchiveHolds(name) && !stock.empty()) << "in the archive, yet drawn from stock";
        EXPECT_TRUE(ImageLoader::LoadPageBitmap(name).IsOk());
        EXPECT_TRUE(ImageLoader::LoadPageBitmap("/" + name).IsOk()) << "with a leading slash";
        // Both loaders read the archive's PNG and XPM pictures alike (a help button asking the
        // plain loader for "help.xpm" showed a black square).
        EXPECT_TRUE(ImageLoader::LoadBitmapResource(name).IsOk());
        EXPECT_TRUE(ImageLoader::LoadBitmapResource("/" + name).IsOk()) << "with a leading slash";
    }
}

// A stock picture is never asked of the archive; the picture names asked of it are those it holds.
TEST_F(PictureNames, StockPicturesAreNotAskedOfTheArchive)
{
    pagetest::PictureRecorder asked;
    EXPECT_TRUE(ImageLoader::LoadBitmapResource("/icons/i16/search.xpm").IsOk());
    EXPECT_TRUE(ImageLoader::LoadBitmapResource("icons/i16/reload.png").IsOk());
    EXPECT_TRUE(ImageLoader::LoadBitmapResource("icons/i16/list-remove-dis.png").IsOk()) << "greyed from stock";
    EXPECT_TRUE(ImageLoader::LoadPageBitmap("/icons/i16/calculator.xpm").IsOk());
    const std::vector<std::string> names = asked.Take();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "/icons/i16/calculator.xpm");
    // A greyed picture is lighter than the one it was drawn from.
    const wxImage plain = ImageLoader::LoadImageResource("icons/i16/list-remove.png");
    const wxImage greyed = ImageLoader::LoadImageResource("icons/i16/list-remove-dis.png");
    ASSERT_TRUE(plain.IsOk() && greyed.IsOk());
    EXPECT_EQ(plain.GetSize(), greyed.GetSize());
    EXPECT_NE(std::string(reinterpret_cast<const char*>(plain.GetData()), plain.GetWidth() * plain.GetHeight() * 3),
              std::string(reinterpret_cast<const char*>(greyed.GetData()), greyed.GetWidth() * greyed.GetHeight() * 3));
}

} // namespace
