#pragma once
// The module object that the check plug-in's entry point returns, and the factory of its pages.

#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

namespace iex::vec
{

class VECModuleBase : public ModuleBase
{
public:
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                           bool copy, const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class vec_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    vec_ProjectPanelFactory();

    const std::vector<wxString>& getModulePanelNames() const override { return m_pages; }
    VtPanel* createProjectPanel(const wxString& name, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& help) override;
    int FindPage(const wxString& name) const;

private:
    std::vector<wxString> m_pages;
};

} // namespace iex::vec
