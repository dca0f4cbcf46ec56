#pragma once
// The module object that the check plug-in's entry point returns, and the factory of its pages.

#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <vector>

namespace iex::vec
{

class VECProject;

// What opening the plant page does before the page shows the line: the installed line is
// dimensioned, as being initialised when the project reaches the page for the first time (its
// filters then take the catalogue's rubber lining), and the plant is marked as checked. A line
// that cannot be rated yet (no flow or resin entered) is left as it is; the page says why with
// its next calculation.
void DimensionOnPlantPageOpening(VECProject& project);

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
