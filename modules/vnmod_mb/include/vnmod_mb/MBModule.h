#pragma once
// The module object that the plug-in's entry point returns, and the factory of its pages.
#include <vnproject/ModuleBase.h>

#include <wx/string.h>

#include <memory>
#include <vector>

class wxWindow;
class VtPanel;
class IPaths;

namespace iex::mb
{

class MBProject;

class MBModuleBase : public ModuleBase
{
public:
    MBModuleBase() = default;
    ~MBModuleBase() override = default;
    Project* CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                           bool copy, const LoggerRef& logger) override;
    ProjectPanelFactory* CreateProjectPanelFactory() override;
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override;
};

class mb_ProjectPanelFactory : public ProjectPanelFactory
{
public:
    mb_ProjectPanelFactory();
    ~mb_ProjectPanelFactory() override = default;
    const std::vector<wxString>& getModulePanelNames() const override { return m_pages; }
    VtPanel* createProjectPanel(const wxString& name, Project* project, const IPaths& paths, wxWindow* parent,
                                const VTHelpFileProvider& help) override;
    // Index of a page name (exact comparison), or -1.
    int FindPage(const wxString& name) const;

private:
    std::vector<wxString> m_pages;
};

// The pages after the arrangement depend on the design kind: one factory per kind, made for a
// single request by MakeProcessPanelFactory.
class MBProcessPanelFactory
{
public:
    virtual ~MBProcessPanelFactory() = default;
    // The page of that name for the project, or null when the kind has no page of that name.
    virtual VtPanel* CreatePanel(const wxString& name, MBProject* project, const IPaths& paths, wxWindow* parent) = 0;
    // The names of the process pages, in the order of the module's page list after the arrangement.
    const std::vector<wxString>& GetPageNames() const { return m_pages; }

protected:
    MBProcessPanelFactory();
    // Index of a page name in the list of process pages (exact comparison), or -1.
    int FindPage(const wxString& name) const;
    // The pages every kind has at the same places: filter dimensioning of the bed is the kind's
    // own, the plant overview the same for all.
    VtPanel* CreatePlantOverview(MBProject* project, const IPaths& paths, wxWindow* parent) const;

private:
    std::vector<wxString> m_pages;
};

// A regenerated bed designed anew ("MB").
class MBProcessPanelFactoryStandard : public MBProcessPanelFactory
{
public:
    VtPanel* CreatePanel(const wxString& name, MBProject* project, const IPaths& paths, wxWindow* parent) override;
};

// An installed bed checked ("MBCHECK"); a name it does not know shows the "does not exist" page.
class MBProcessPanelFactoryCheck : public MBProcessPanelFactory
{
public:
    VtPanel* CreatePanel(const wxString& name, MBProject* project, const IPaths& paths, wxWindow* parent) override;
};

// A ready-to-use unit ("RTUMB"): regenerated elsewhere, so no sequence and no costs here.
class MBProcessPanelFactoryRTU : public MBProcessPanelFactory
{
public:
    VtPanel* CreatePanel(const wxString& name, MBProject* project, const IPaths& paths, wxWindow* parent) override;
};

// "RTUMB" gives the ready-to-use unit's factory, "MBCHECK" the check's, any other text (exact,
// case-sensitive) the standard design's.
std::unique_ptr<MBProcessPanelFactory> MakeProcessPanelFactory(const wxString& arrangementType);

} // namespace iex::mb
