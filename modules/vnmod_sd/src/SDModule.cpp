/*
 * Creates the project object and the panel factory, and turns a page name into the matching panel.
 * The factory's name list and the page numbers tested in createProjectPanel form one mapping:
 * FindPage yields the index, and the index selects the builder. Water analysis and cost pages are
 * built directly on the parent, while the others are built inside a DetailPageWrapper.
 */
#include <vnmod_sd/SDModule.h>
#include <vnmod_sd/SDProject.h>

#include "pages/SDPages.h"

#include <vnbase/environment/IPaths.h>
#include <vngui/panels/PageFrame.h>

#include <wx/toplevel.h>

#include <new>

namespace iex::sd
{

Project* SDModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    // With nothrow, a failed allocation of the object gives null, but an exception from the
    // constructor still reaches the caller.
    return new (std::nothrow) SDProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* SDModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) sd_ProjectPanelFactory();
}

void SDModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

// The order is binding: a name moved or inserted here shifts the indexes and opens the wrong page
// unless the numbers in createProjectPanel change too.
sd_ProjectPanelFactory::sd_ProjectPanelFactory()
    : m_pages{"Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
              "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

// The match is exact and case-sensitive: "Cost calculations" gives 6, "cost calculations" gives
// -1.
int sd_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* sd_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    // The cast gives null both for a null project and for one of another type, so neither gets a
    // panel.
    auto* sd = dynamic_cast<SDProject*>(project);
    if (!sd)
        return nullptr;
    const int page = FindPage(name);
    if (page < 0)
        return nullptr;
    // Every page keeps the standard panel name.
    if (page == 0)
        return WithFrame(static_cast<VtPanel*>(CreateAnalysisPage(sd, parent, help)), kPageStartSize,
                         kFramedPageStyle);
    if (page == 6)
        return CreateCostPage(sd, parent);
    // The module pages live in a wrapper, which the project window handles like any page.
    DetailPageWrapper* wrapped = DetailPageWrapper::Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
        switch (page)
        {
        case 1:
            return WithFrame(CreateArrangementPage(sd, wrapper), kPageStartSize, kFramedPageStyle);
        case 2:
            return WithFrame(CreateRegenerationParameterPage(sd, wrapper), wxSize(152, 92),
                             kResizablePageStyle);
        case 3:
            return WithFrame(CreatePlantPage(sd, wrapper), kPageStartSize, kFramedPageStyle);
        case 4:
            return WithFrame(CreateFilterPage(sd, wrapper), kPageStartSize, kFramedPageStyle);
        case 5:
            return WithFrame(CreateRegenerationSequencePage(sd, wrapper), kPageStartSize, kSequencePageStyle);
        // Only 7, the plant overview, arrives here, since 0 and 6 have returned above; a ninth
        // name would land here as well.
        default:
            return CreatePlantOverviewPage(sd, wrapper, wxString::FromUTF8(paths.GetDataPath()));
        }
    });
    return page == 7 ? AsViewInWrapper(wrapped) : wrapped;
}

} // namespace iex::sd

VN_MODULE_ENTRY_POINTS(iex::sd::SDModuleBase, "2.0.0.100")
