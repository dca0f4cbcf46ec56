/*
 * Lets a caller that knows only the base interfaces create a project and a page factory, then
 * build a page's panel by passing a name and that project to the factory.
 */
#pragma once
// The module object that the plug-in's entry point returns, and the factory of its pages.
#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

namespace iex::cp
{

class CPModuleBase : public ModuleBase
{
public:
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                           const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    // Counterpart of CreateProjectPanelFactory, which hands out a raw pointer.
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class cp_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    cp_ProjectPanelFactory();
    // The reference is to the factory's own list, so it must not outlive the factory.
    const std::vector<wxString>& getModulePanelNames() const override { return m_pages; }
    VtPanel* createProjectPanel(const wxString& name, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& help) override;

private:
    std::vector<wxString> m_pages;
};

} // namespace iex::cp
