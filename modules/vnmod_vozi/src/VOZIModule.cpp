#include <vnmod_vozi/VOZIModule.h>
#include <vnmod_vozi/VOZIProject.h>

#include "pages/VOZIAnalysisPages.h"
#include "pages/VOZICostsPanel.h"
#include "pages/VOZIDesignPanel.h"
#include "pages/VOZIEnergyPanel.h"
#include "pages/VOZIPostTreatment.h"

#include <vnbase/environment/IPaths.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/log.h>
#include <wx/toplevel.h>

Project* VOZIModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                       bool copy, const LoggerRef& logger)
{
    // Memory that cannot be had is the caller's to handle: the allocation error passes on.
    return new VOZIProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VOZIModuleBase::CreateProjectPanelFactory()
{
    // A factory whose name list cannot be filled is released before the allocation error passes on.
    return new vozi_ProjectPanelFactory();
}

void VOZIModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

vozi_ProjectPanelFactory::vozi_ProjectPanelFactory()
    : m_names{"Water analysis", "Design", "Power consumption", "Post-treatment", "Cost calculations"}
{
}

int vozi_ProjectPanelFactory::FindPage(const wxString& pageName) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == pageName)
            return static_cast<int>(i);
    return -1;
}

VtPanel* vozi_ProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths& paths,
                                                      wxWindow* parent, const VTHelpFileProvider& helpProvider)
{
    auto* vozi = dynamic_cast<VOZIProject*>(project);
    if (!vozi || FindPage(pageName) < 0)
        return nullptr;
    try {
        if (pageName == "Water analysis")
            return new VOZIAnalysisPanel(vozi, parent, helpProvider, -1, "Water Analysis Main", wxDefaultPosition,
                                         wxSize(400, 300),
                                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        if (pageName == "Design")
            // The run comparison takes the maker's logo for its workbook from the style sheets.
            return new VOZIDesignPanel(vozi, parent, wxString::FromUTF8(paths.GetXsltPath()), helpProvider, wxID_ANY,
                                       wxDefaultPosition, wxSize(400, 300),
                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        if (pageName == "Power consumption")
            return new vozi_pages::VOZIEnergyPanel(vozi, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                                   wxTAB_TRAVERSAL);
        if (pageName == "Post-treatment")
            return new vozi_pages::VOZIPostTreatmentPanel(vozi, parent, wxID_ANY, wxDefaultPosition, wxSize(800, -1),
                                                          wxTAB_TRAVERSAL | wxRESIZE_BORDER);
        if (pageName == "Cost calculations")
            return new VOZICostsPanel(vozi, parent, wxID_ANY, wxDefaultPosition, wxSize(400, 300),
                                      wxTAB_TRAVERSAL | wxRESIZE_BORDER);
    } catch (const std::exception& e) {
        // A page that cannot be built names what is missing; the project window stays usable.
        const wxString text = wxString::Format(_("The page \"%s\" cannot be shown: %s"), wxGetTranslation(pageName),
                                               wxString::FromUTF8(e.what()));
        wxLogMessage("%s", text);
        gui_utils::ShowMessage(text, wxGetTranslation(pageName), wxOK | wxICON_ERROR, parent);
    }
    return nullptr;
}

// A module object that cannot be allocated raises the allocation error to the module factory,
// as the module's projects and page factories do.
VN_MODULE_ENTRY_POINTS_RAISING(VOZIModuleBase, "2.0.0.100")
