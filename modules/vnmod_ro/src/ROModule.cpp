#include <vnmod_ro/ROModule.h>
#include <vnmod_ro/ROProject.h>

#include "pages/ROAnalysisPages.h"
#include "pages/RODesignPages.h"
#include "pages/ro_wcosts.h"
#include "pages/ROEnergyPages.h"
#include "pages/ROPostTreatmentPanel.h"

#include <vnbase/environment/IPaths.h>

#include <new>

Project* ROModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) ROProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* ROModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) ro_ProjectPanelFactory();
}

void ROModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

ro_ProjectPanelFactory::ro_ProjectPanelFactory()
    : m_names{"Water analysis", "Design", "Power consumption", "Post-treatment", "Cost calculations"}
{
}

int ro_ProjectPanelFactory::FindPage(const wxString& pageName) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == pageName)
            return static_cast<int>(i);
    return -1;
}

VtPanel* ro_ProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& helpProvider)
{
    auto* ro = dynamic_cast<ROProject*>(project);
    if (!ro || FindPage(pageName) < 0)
        return nullptr;
    VtPanel* page = nullptr;
    // The pages' first sizes and styles; the project window lays each page out to its own area.
    const long dialogLike = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
    const long resizable = wxTAB_TRAVERSAL | wxRESIZE_BORDER;
    // A page that cannot be allocated is null, as an unknown name is: the window shows no page.
    // A page constructor that throws passes its exception on: the project window shows that the
    // page could not be shown and stays usable.
    if (pageName == "Water analysis")
        page = new (std::nothrow) ROAnalysisPanel(ro, parent, helpProvider, wxID_ANY, "Water Analysis Main",
                                                  wxDefaultPosition, wxSize(400, 300), dialogLike);
    else if (pageName == "Design")
        // The run comparison takes the maker's logo for its workbook from the style sheets.
        page = new (std::nothrow)
            RODesignPanel(ro, parent, wxString::FromUTF8(paths.GetXsltPath()), helpProvider, wxID_ANY,
                          wxDefaultPosition, wxSize(400, 300), dialogLike);
    else if (pageName == "Power consumption")
        page = new (std::nothrow)
            ROEnergyPanel(ro, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL);
    else if (pageName == "Cost calculations")
        page = new (std::nothrow)
            ROCostsPanel(ro, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300), resizable);
    else if (pageName == "Post-treatment")
        page = new (std::nothrow)
            ROPostTreatmentPanel(ro, parent, wxID_ANY, wxDefaultPosition, wxSize(800, -1), resizable);
    return page;
}

VN_MODULE_ENTRY_POINTS(ROModuleBase, "2.0.0.100")
