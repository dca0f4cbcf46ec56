#pragma once
// The module object that the plug-in's entry point returns, and the factory of its pages.

#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

class VOZIModuleBase : public ModuleBase
{
public:
    VOZIModuleBase() = default;
    ~VOZIModuleBase() override = default;

    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId, bool copy,
                           const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class vozi_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    vozi_ProjectPanelFactory();
    ~vozi_ProjectPanelFactory() override = default;

    const std::vector<wxString>& getModulePanelNames() const override { return m_names; }
    VtPanel* createProjectPanel(const wxString& pageName, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& helpProvider) override;

    // Index of a page name (exact comparison), or -1.
    int FindPage(const wxString& pageName) const;

private:
    std::vector<wxString> m_names;
};
