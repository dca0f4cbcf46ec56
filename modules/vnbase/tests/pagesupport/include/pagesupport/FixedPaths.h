#pragma once
// Installation and user folders for tests and benchmarks: every folder is a plain text the test
// sets (empty unless set), so code that is handed paths it never reads gets empty ones, and a
// test that prints or opens pages names only the folders it needs.

#include <vnbase/environment/IPaths.h>

#include <string>

namespace testpaths {

class FixedPaths : public IPaths {
public:
    bool portable = true;
    std::string executable;
    // The installation's root: a resource folder is the sub-folder below it, with a trailing
    // separator (the root itself for an empty name); empty when no root is set.
    std::string resourceRoot;
    std::string userData;
    std::string data;
    std::string font;
    std::string locale;
    std::string xslt;
    std::string module;
    std::string download;
    std::string cache;
    std::string update;
    std::string projectDatabase;
    std::string masterDatabase;
    std::string log;
    std::string userProfile;

    void SetLogger(ILogger*) override {}
    bool IsPortableInstallation() const override { return portable; }
    std::string GetExecutablePath() const override { return executable; }
    std::string GetResourcePath(const std::string& sub) const override
    {
        if (resourceRoot.empty())
            return {};
        return resourceRoot + "/" + (sub.empty() ? std::string() : sub + "/");
    }
    std::string GetUserDataPath() const override { return userData; }
    std::string GetDataPath() const override { return data; }
    std::string GetFontPath() const override { return font; }
    std::string GetLocalePath() const override { return locale; }
    std::string GetXsltPath() const override { return xslt; }
    std::string GetModulePath() const override { return module; }
    std::string GetDownloadPath() const override { return download; }
    std::string GetCachePath() const override { return cache; }
    std::string GetUpdatePath() const override { return update; }
    std::string GetProjectDatabasePath() const override { return projectDatabase; }
    std::string GetMasterDatabasePath() const override { return masterDatabase; }
    std::string GetLogPath() const override { return log; }
    std::string GetUserProfilePath() const override { return userProfile; }
};

// The installed copy below root (the build tree's): style sheets, graphics archive, fonts,
// catalogues in their sub-folders, the plug-ins beside the program; the user's data is the installation's data
// folder; downloads, cache, updates, databases, logs and profile are not given.
inline FixedPaths InstalledPaths(const std::string& root)
{
    const auto folder = [&](const char* sub) { return root + "/" + sub + "/"; };
    FixedPaths paths;
    paths.executable = root;
    paths.resourceRoot = root;
    paths.userData = folder(paths::kDataFolder);
    paths.data = folder(paths::kDataFolder);
    paths.font = folder(paths::kFontFolder);
    paths.locale = folder(paths::kLocaleFolder);
    paths.xslt = folder(paths::kXsltFolder);
    paths.module = root + "/";
    return paths;
}

} // namespace testpaths
