#include <vnproject/ProjectFactory.h>

#include <vnproject/DatabaseAccess.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <map>
#include <vector>

namespace
{

struct Tables
{
    wxString appPath;
    wxString modulePath;
    std::map<wxString, int> moduleVersion;
    std::map<wxString, int> modulePageList;
    // The libraries the catalogue lists for a type that are not yet looked at. Looking at one
    // loads it, which takes most of a start-up when done for every module at once: a type's
    // libraries are looked at the first time anything asks about that type.
    std::multimap<wxString, wxString> unchecked;
    // Declared before the module objects so that these are destroyed after them: every module
    // object is deleted while its library is still loaded.
    std::map<wxString, std::unique_ptr<wxDynamicLibrary>> moduleList;
    std::map<wxString, std::unique_ptr<ModuleBase>> modules;
};

Tables& T()
{
    static Tables tables;
    return tables;
}

const int kInstalledVersion = 100;
const int kAllPages = 2147483647;

// The stand-in for the file-version record: the library exports its version text.
bool HasVersionRecord(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxDynamicLibrary library;
    if (!library.Load(path, wxDL_LAZY | wxDL_QUIET))
        return false;
    auto version = reinterpret_cast<GetModuleVersionInfoFunction>(library.GetSymbol("GetModuleVersionInfo"));
    return version != nullptr && version() != nullptr;
}

} // namespace

void ModuleBase::DeleteProject(Project* project)
{
    delete project;
}

ModuleInformation::~ModuleInformation() = default;

int VtModuleInformation::GetModuleVersion(const std::string& moduleType) const
{
    return ProjectFactory::GetModuleVersion(wxString(moduleType));
}

int VtModuleInformation::GetModulePageList(const std::string& moduleType) const
{
    return ProjectFactory::GetModulePageList(wxString(moduleType));
}

wxString ProjectFactory::GetLibraryPath(const wxString& type, const wxString& file)
{
    const wxString folder = type == "BASE" ? T().appPath : T().modulePath;
    // Libraries carry the platform's "lib" prefix; the module list may name them with or without it.
    const wxString name = file.StartsWith("lib") ? file : "lib" + file;
    return wxFileName(folder, name + ".so").GetFullPath();
}

void ProjectFactory::Initialize(const wxString& appPath, const wxString& modulePath)
{
    T().appPath = appPath;
    T().modulePath = modulePath;
    FindInstalledModules();
}

void ProjectFactory::FindInstalledModules()
{
    for (const auto& row : DatabaseAccess::Get().GetModules(false))
    {
        const wxString type(row.mtype);
        T().unchecked.emplace(type, GetLibraryPath(type, wxString(row.mfile)));
    }
}

void ProjectFactory::CheckInstalled(const wxString& type)
{
    const auto [first, last] = T().unchecked.equal_range(type);
    if (first == last)
        return;
    std::vector<wxString> paths;
    for (auto it = first; it != last; ++it)
        paths.push_back(it->second);
    T().unchecked.erase(first, last);
    for (const wxString& path : paths)
    {
        if (!HasVersionRecord(path))
            continue;
        T().modulePageList[type] = kAllPages;
        T().moduleVersion[type] = kInstalledVersion;
    }
}

bool ProjectFactory::IsInstalled(const wxString& type)
{
    CheckInstalled(type);
    return T().moduleVersion.count(type) != 0;
}

bool ProjectFactory::IsLoaded(const wxString& type)
{
    return T().modules.count(type) != 0;
}

bool ProjectFactory::IsAvailable(const wxString& type)
{
    if (IsLoaded(type))
        return true;
    if (!IsInstalled(type))
        return false;
    for (const auto& row : DatabaseAccess::Get().GetModules(false))
        if (wxString(row.mtype) == type)
            return ImportModule(wxString(row.mtype), wxString(row.mfile));
    return false;
}

bool ProjectFactory::ImportModule(const wxString& type, const wxString& file)
{
    auto library = std::make_unique<wxDynamicLibrary>();
    bool loaded = false;
    {
        wxLogNull quiet;
        loaded = library->Load(GetLibraryPath(type, file), wxDL_NOW | wxDL_QUIET);
    }
    if (!loaded)
    {
        wxLogError("%s",
                   wxString::Format(_("Zuvuvuz module '%s' could not be loaded."), file));
        return false;
    }
    auto entry = reinterpret_cast<GetModuleBaseFunction>(library->GetSymbol("GetModuleBase"));
    T().modules.erase(type); // a module object is never left without its library
    T().moduleList[type] = std::move(library);
    if (!entry)
    {
        wxLogError("%s",
                   wxString::Format(_("'%s' is not a valid Zuvuvuz module."), file));
        return false;
    }
    T().modules[type].reset(entry());
    return true;
}

ProjectPtr ProjectFactory::AllocateProject(const wxString& type, int moduleVersion, int moduleMasterVersion,
                                           int masterDatabaseVersion, int projectId, bool copy,
                                           const LoggerRef& logger)
{
    if (!IsAvailable(type))
    {
        const wxString message = _("Selected module is NOT installed. ") + type.Upper();
        wxLogError("%s", message);
        throw ZuvuvuzException(message);
    }
    auto it = T().modules.find(type);
    if (it == T().modules.end() || !it->second)
        return ProjectPtr();
    ModuleBase* module = it->second.get();
    ProjectPtr project(module->CreateProject(moduleVersion, moduleMasterVersion, masterDatabaseVersion,
                                             projectId, copy, logger),
                       [module](Project* p) { module->DeleteProject(p); });
    if (!project)
    {
        const wxString message = _("Unable to allocate new project. Type=") + type.Upper();
        wxLogError("%s", message);
        throw ZuvuvuzException(message);
    }
    project->GetProjectData()->SetModuleType(type);
    if (!project->Load())
    {
        wxLogError("%s",
                   _("Unable to load new project. Type=") + type.Upper());
        project.reset();
        throw ZuvuvuzException(_("Unable to allocate new project. Type=") + type.Upper());
    }
    return project;
}

ProjectPanelFactoryPtr ProjectFactory::createProjectPanelFactory(const wxString& type)
{
    auto it = T().modules.find(type);
    if (it == T().modules.end() || !it->second)
        return ProjectPanelFactoryPtr();
    ModuleBase* module = it->second.get();
    return ProjectPanelFactoryPtr(module->CreateProjectPanelFactory(),
                                  [module](ProjectPanelFactory* f) { module->DeleteProjectPanelFactory(f); });
}

int ProjectFactory::GetModuleVersion(const wxString& type)
{
    CheckInstalled(type);
    auto it = T().moduleVersion.find(type);
    return it == T().moduleVersion.end() ? 0 : it->second;
}

int ProjectFactory::GetBaseModuleVersion()
{
    return GetModuleVersion("BASE");
}

int ProjectFactory::GetModulePageList(const wxString& type)
{
    CheckInstalled(type);
    auto it = T().modulePageList.find(type);
    return it == T().modulePageList.end() ? -1 : it->second;
}

void ProjectFactory::SetModulePageList(const wxString& type, int value)
{
    CheckInstalled(type);
    auto it = T().modulePageList.find(type);
    if (it != T().modulePageList.end())
        it->second = value;
}
