#pragma once
// What printing the reverse-osmosis sample needs outside the program: the build tree's
// installed copy as the installation, reverse-osmosis steps made in this process, and the
// catalogue's sample imported into the project database.
#include "RoTestSupport.h"

#include <vnbase/exchange/ExchangeFiles.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ModuleBase.h>

#include <wx/mstream.h>

#include <string>

namespace reporttest {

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
