/*
 * Implements the two interfaces through which a caller gets a project and a page factory from this
 * module; the factory then lists its page names and makes a panel for a name.
 */
#pragma once
// The module object that the plug-in's entry point returns, and the factory of its pages.

#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

class UFModuleBase : public ModuleBase
{
public:
    UFModuleBase() = default;
    ~UFModuleBase() override = default;
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                           bool copy, const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class UFProjectPanelFactory : public ProjectPanelFactory
{
public:
    UFProjectPanelFactory();
    // The reference points into this factory, so a caller must copy the names to keep them after
    // the factory is deleted.
    const std::vector<wxString>& getModulePanelNames() const override { return m_names; }
    VtPanel* createProjectPanel(const wxString& pageName, Project* project, const IPaths& paths,
                                wxWindow* parent, const VTHelpFileProvider& helpProvider) override;

private:
    std::vector<wxString> m_names;
};
