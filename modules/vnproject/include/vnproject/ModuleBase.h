#pragma once

#include <vnproject/Logger.h>

#include <wx/string.h>

#include <new>
#include <string>
#include <vector>

class Project;
class VtPanel;
class IPaths;
class wxWindow;
class VTHelpFileProvider;

// The factory of a module's pages; implemented in every module.
class ProjectPanelFactory
{
public:
    // The module's page names in display order; valid as long as the factory lives.
    virtual const std::vector<wxString>& getModulePanelNames() const = 0;
    // The page of that name (case-sensitive) as a child of parent, or null.
    virtual VtPanel* createProjectPanel(const wxString& pageName, Project* project, const IPaths& paths,
                                        wxWindow* parent, const VTHelpFileProvider& helpProvider) = 0;
    virtual ~ProjectPanelFactory() = default;
};

// The module object that a module library's entry point GetModuleBase returns. Projects and
// page factories it makes are destroyed through it, inside the library that made them.
class ModuleBase
{
public:
    ModuleBase() = default;
    ModuleBase(const ModuleBase&) = default;
    ModuleBase& operator=(const ModuleBase&) = default;
    virtual ~ModuleBase() = default;

    virtual Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterDatabaseVersion,
                                   int projectId, bool copy, const LoggerRef& logger) = 0;
    virtual ProjectPanelFactory* CreateProjectPanelFactory() { return nullptr; }
    virtual void DeleteProjectPanelFactory(ProjectPanelFactory* factory) = 0;

    void DeleteProject(Project* project);
};

// Read-only view of the installed modules' versions and page lists.
class ModuleInformation
{
public:
    virtual ~ModuleInformation() = 0;
    virtual int GetModuleVersion(const std::string& moduleType) const = 0;
    virtual int GetModulePageList(const std::string& moduleType) const = 0;
};

// Answers from the module factory's current tables.
class VtModuleInformation : public ModuleInformation
{
public:
    VtModuleInformation() = default;
    VtModuleInformation(const VtModuleInformation&) {}
    VtModuleInformation& operator=(const VtModuleInformation&) { return *this; }
    int GetModuleVersion(const std::string& moduleType) const override;
    int GetModulePageList(const std::string& moduleType) const override;
};

// Entry points every module library exports. The version function stands in for the file-version
// record by which the module factory recognises an installed module. A module object that cannot
// be allocated is null, or, from a module built with the raising form, raises the allocation
// error; either way the module factory takes the module as not loaded and offers no project of it.
using GetModuleBaseFunction = ModuleBase* (*)();
using GetModuleVersionInfoFunction = const char* (*)();

#define VN_MODULE_VERSION_ENTRY_POINT(VersionText)                                                           \
    extern "C" __attribute__((visibility("default"))) const char* GetModuleVersionInfo()                     \
    {                                                                                                        \
        return VersionText;                                                                                  \
    }

#define VN_MODULE_ENTRY_POINTS(ModuleClass, VersionText)                                                     \
    extern "C" __attribute__((visibility("default"))) ModuleBase* GetModuleBase()                            \
    {                                                                                                        \
        return new (std::nothrow) ModuleClass();                                                             \
    }                                                                                                        \
    VN_MODULE_VERSION_ENTRY_POINT(VersionText)

#define VN_MODULE_ENTRY_POINTS_RAISING(ModuleClass, VersionText)                                             \
    extern "C" __attribute__((visibility("default"))) ModuleBase* GetModuleBase()                            \
    {                                                                                                        \
        return new ModuleClass();                                                                            \
    }                                                                                                        \
    VN_MODULE_VERSION_ENTRY_POINT(VersionText)
