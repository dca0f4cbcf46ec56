#pragma once
// The module object that the chlor-alkali plug-in's entry point returns, and the factory of its
// pages.
#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

namespace iex::ca
{

class CAModuleBase : public ModuleBase
{
public:
    CAModuleBase() = default;
    ~CAModuleBase() override = default;
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                           bool copy, const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class ca_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    ca_ProjectPanelFactory();
    ~ca_ProjectPanelFactory() override = default;
    const std::vector<wxString>& getModulePanelNames() const override { return m_pages; }
    VtPanel* createProjectPanel(const wxString& name, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& help) override;
    // Index of a page name (exact comparison), or -1.
    int FindPage(const wxString& name) const;

private:
    std::vector<wxString> m_pages;
};

} // namespace iex::ca
