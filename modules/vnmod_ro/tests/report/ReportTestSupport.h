#pragma once
// What printing the reverse-osmosis sample needs outside the program: the build tree's
// installed copy as the installation, reverse-osmosis steps made in this process, and the
// catalogue's sample imported into the project database.
#include "RoTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/environment/IPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ModuleBase.h>

#include <wx/mstream.h>

#include <string>

namespace reporttest {

// The installed copy in the build tree: style sheets, graphics archive, fonts, catalogues.
class BuildPaths : public IPaths {
public:
    void SetLogger(ILogger*) override {}
    bool IsPortableInstallation() const override { return true; }
    std::string GetExecutablePath() const override { return VN_DIST_DIR; }
    std::string GetResourcePath(const std::string& sub) const override { return Folder(sub); }
    std::string GetUserDataPath() const override { return Folder("data"); }
    std::string GetDataPath() const override { return Folder("data"); }
    std::string GetFontPath() const override { return Folder("fonts"); }
    std::string GetLocalePath() const override { return Folder("locale"); }
    std::string GetXsltPath() const override { return Folder("xslt"); }
    std::string GetModulePath() const override { return Folder("modules"); }
    std::string GetDownloadPath() const override { return {}; }
    std::string GetCachePath() const override { return {}; }
    std::string GetUpdatePath() const override { return {}; }
    std::string GetProjectDatabasePath() const override { return {}; }
    std::string GetMasterDatabasePath() const override { return {}; }
    std::string GetLogPath() const override { return {}; }
    std::string GetUserProfilePath() const override { return {}; }

private:
    static std::string Folder(const std::string& sub) { return std::string(VN_DIST_DIR) + "/" + sub + "/"; }
};

class Information : public ModuleInformation {
public:
    int GetModuleVersion(const std::string&) const override { return 100; }
    int GetModulePageList(const std::string&) const override { return 0; }
};

// Reverse-osmosis steps made in this process and loaded from the project database.
class ROAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int id, bool copy,
                                 const LoggerRef& logger) const override
    {
        auto* project = new ROProject(100, 1, 1, id, copy, logger);
        project->GetProjectData()->SetModuleType(wxString::FromUTF8(type));
        if (id > 0)
            project->Load();
        return ModuleProjectHandle(project, [](Project* p) { delete p; });
    }
};

inline int ImportSample()
{
    rotest::OpenDatabases();
    const int id = ProjectDatabase::GetNextMetaProjectId();
    const std::string samples = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream stream(samples.data(), samples.size());
    exchange::ImportStream(stream, 1, LoggerRef());
    return ProjectDatabase::MetaProjectIdExists(id) ? id : 0;
}

} // namespace reporttest
