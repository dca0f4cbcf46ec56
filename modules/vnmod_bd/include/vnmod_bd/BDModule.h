/*
 * Declares the module's two overridable entry points, one for a project and one for a page factory
 * that goes back to the module for deletion; the factory lists page names and creates a page from
 * a name, project and parent window.
 */
#pragma once
// The module object that the plug-in's entry point returns, and the factory of its pages.
#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

namespace bd
{

class BDModuleBase : public ModuleBase
{
public:
    BDModuleBase() = default;
    ~BDModuleBase() override = default;
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                           bool copy, const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class bd_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    bd_ProjectPanelFactory();
    ~bd_ProjectPanelFactory() override = default;
    // The reference points into the factory itself, so it is valid only as long as the factory
    // lives.
    const std::vector<wxString>& getModulePanelNames() const override { return m_pages; }
    VtPanel* createProjectPanel(const wxString& name, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& help) override;

private:
    std::vector<wxString> m_pages;
};

} // namespace bd
