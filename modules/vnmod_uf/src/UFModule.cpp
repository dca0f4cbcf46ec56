/*
 * Creates the module's project and the factory that turns a page name into one of the two panels,
 * and publishes both through the entry-point macro.
 */
#include <vnmod_uf/UFModule.h>
#include <vnmod_uf/UFPages.h>
#include <vnmod_uf/UFProject.h>

#include <new>

Project* UFModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    // With nothrow, a failed allocation gives null; an exception from the constructor still
    // reaches the caller.
    return new (std::nothrow)
        UFProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* UFModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) UFProjectPanelFactory();
}

void UFModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

// The order matters: createProjectPanel opens the analysis page for index 0 and the design page
// for index 1.
UFProjectPanelFactory::UFProjectPanelFactory() : m_names{"Water analysis", "Design"} {}

VtPanel* UFProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths&,
                                                   wxWindow* parent, const VTHelpFileProvider& helpProvider)
{
    // A project of another module gets no page of this one.
    auto* uf = dynamic_cast<UFProject*>(project);
    if (!uf)
        return nullptr;
    const long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS;
    if (pageName == m_names[0])
        return new uf::UFAnalysisPanel(uf, parent, helpProvider, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                       wxDefaultSize, style);
    if (pageName == m_names[1])
        return new uf::UFDesignPanel(uf, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    // A name that matches neither entry, compared case-sensitively, yields no panel.
    return nullptr;
}

VN_MODULE_ENTRY_POINTS(UFModuleBase, "2.0.0.100")
