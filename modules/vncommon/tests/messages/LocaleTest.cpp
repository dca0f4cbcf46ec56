#include <vncommon/VTLocale.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {
struct FakeStore
{
    std::map<std::string, std::string> params;
    int writes = 0;
    VTLocale::Store Make()
    {
        VTLocale::Store s;
        s.getLocales = [] {
            return std::vector<VTLocale::LocaleRow>{{"de_DE", "y"}, {"en_GB", "Y"}, {"xx_YY", "Y"}};
        };
        s.getUserParameter = [this](const std::string& k, const std::string& d) {
            auto it = params.find(k);
            return it == params.end() ? d : it->second;
        };
        s.setUserParameter = [this](const std::string& k, const std::string& v) {
            params[k] = v;
            ++writes;
        };
        return s;
    }
};
} // namespace

TEST(VTLocale, LanguageGuardRestoresAndStoresTheEarlierLanguage)
{
    FakeStore store;
    store.params["/Settings/Language"] = "en_GB";
    VTLocale::Store previous = VTLocale::SetStore(store.Make());
    VTLocale::Init("/nonexistent-locale-folder/");
    EXPECT_EQ(VTLocale::GetName(), "en_GB");
    // "y" is not selectable, an unknown code is not offered; en_GB needs no folder.
    EXPECT_EQ(VTLocale::GetAvailableLanguages(), std::vector<std::string>{"en_GB"});
    const int writesBefore = store.writes;
    try
    {
        LanguageGuard guard("en_US");
        EXPECT_EQ(VTLocale::GetName(), "en_US");
        EXPECT_EQ(store.params["/Settings/Language"], "en_US");
        throw std::runtime_error("drawing failed");
    }
    catch (const std::runtime_error&)
    {
    }
    // Each switch stores the language: the guard's, then the earlier one again.
    EXPECT_EQ(VTLocale::GetName(), "en_GB");
    EXPECT_EQ(store.writes, writesBefore + 2);
    EXPECT_EQ(store.params["/Settings/Language"], "en_GB");
    VTLocale::ChangeLocale("en_US"); // the preferences dialog does store the choice
    EXPECT_EQ(store.params["/Settings/Language"], "en_US");
    VTLocale::SetStore(std::move(previous));
}

// A language is offered when its folder is in the locale folder, whether or not the folder was
// named with a trailing separator.
TEST(VTLocale, LanguageFoldersAreFoundWithOrWithoutTrailingSeparator)
{
    FakeStore store;
    store.params["/Settings/Language"] = "en_GB";
    VTLocale::Store previous = VTLocale::SetStore(
        [&] {
            VTLocale::Store s = store.Make();
            s.getLocales = [] { return std::vector<VTLocale::LocaleRow>{{"de_DE", "Y"}, {"en_GB", "Y"}}; };
            return s;
        }());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vnlocale_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "de");
    for (const std::string& path : {folder.string(), folder.string() + "/"}) {
        VTLocale::Init(path);
        EXPECT_EQ(VTLocale::GetAvailableLanguages(), (std::vector<std::string>{"de_DE", "en_GB"})) << path;
    }
    std::filesystem::remove_all(folder);
    VTLocale::SetStore(std::move(previous));
}

// Which selectable languages are offered, by the folders the locale folder holds. English needs
// no folder for its reference code alone; any other code needs its own folder or, as the
// reference code of its language, that language's folder.
TEST(VTLocale, OfferedLanguagesFollowTheirFolders)
{
    struct Case
    {
        std::vector<std::string> folders;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {{}, {"en_GB"}},
        {{"en"}, {"en_GB"}},
        {{"en_US"}, {"en_US", "en_GB"}},
        {{"de"}, {"de_DE", "en_GB"}},
        {{"de_DE"}, {"de_DE", "en_GB"}},
    };
    FakeStore store;
    store.params["/Settings/Language"] = "en_GB";
    VTLocale::Store previous = VTLocale::SetStore([&] {
        VTLocale::Store s = store.Make();
        s.getLocales = [] {
            return std::vector<VTLocale::LocaleRow>{{"de_DE", "Y"}, {"en_US", "Y"}, {"en_GB", "Y"}};
        };
        return s;
    }());
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vnlocale_offered_" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::string named;
        for (const std::string& folder : c.folders) {
            std::filesystem::create_directories(root / folder);
            named += folder + " ";
        }
        VTLocale::Init(root.string());
        EXPECT_EQ(VTLocale::GetAvailableLanguages(), c.offered) << "folders: " << named;
    }
    std::filesystem::remove_all(root);
    VTLocale::SetStore(std::move(previous));
}
