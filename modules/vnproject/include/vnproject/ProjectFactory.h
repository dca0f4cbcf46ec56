#pragma once

#include <vnproject/Logger.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/Project.h>

#include <wx/string.h>

#include <functional>
#include <memory>

using ProjectPtr = std::unique_ptr<Project, std::function<void(Project*)>>;
using ProjectPanelFactoryPtr =
    std::unique_ptr<ProjectPanelFactory, std::function<void(ProjectPanelFactory*)>>;

// Static registry of the process modules: finds the installed ones at start-up by reading their
// library files without loading them, loads a module library the first time a project of its type
// is needed, and hands out projects and page factories whose deleters return them to the module that made them.
class ProjectFactory
{
public:
    ProjectFactory() = delete;

    static void Initialize(const wxString& appPath, const wxString& modulePath);
    static bool IsInstalled(const wxString& type);
    static ProjectPtr AllocateProject(const wxString& type, int moduleVersion, int moduleMasterVersion,
                                      int masterDatabaseVersion, int projectId, bool copy,
                                      const LoggerRef& logger);
    static ProjectPanelFactoryPtr createProjectPanelFactory(const wxString& type);
    static int GetModuleVersion(const wxString& type);
    static int GetBaseModuleVersion();
    static int GetModulePageList(const wxString& type);
    static void SetModulePageList(const wxString& type, int value);
    // The file a module type is looked for: the file name (with the "lib" prefix added when it
    // lacks it) and ".so", in the application folder for "BASE", in the module folder otherwise.
    static wxString GetLibraryPath(const wxString& type, const wxString& file);

private:
    static void FindInstalledModules();
    static bool IsLoaded(const wxString& type);
    static bool IsAvailable(const wxString& type);
    static bool ImportModule(const wxString& type, const wxString& file);
};
