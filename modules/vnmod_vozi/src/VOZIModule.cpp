#include <vnmod_vozi/VOZIModule.h>
#include <vnmod_vozi/VOZIProject.h>

#include "pages/VOZIPages.h"
#include "pages/VOZIEnergyPanel.h"
#include "pages/VOZIPostTreatment.h"

#include <vngui/HandlerGuard.h>

#include <wx/log.h>

#include <new>

Project* VOZIModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                       bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) VOZIProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VOZIModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) vozi_ProjectPanelFactory();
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

namespace {

std::vector<vozi_pages::Section> CostSections()
{
    return {
        {"Operation",
         {{"Power rate", "cost/op.power.rate", -1, -1, true, 0.0, 100.0, 3},
          {"Plant load factor", "cost/op.plant.load.factor", -1, -1, true, 1.0, 100.0, 1},
          {"Interest rate", "cost/cost.interest.rate", -1, -1, true, 0.0, 50.0, 2},
          {"Plant life", "cost/cost.plant.life", -1, -1, true, 1.0, 100.0, 0},
          {"Recovery of a conventional plant", "cost/savings.recovery.trad", -1, -1, true, 1.0, 99.0, 1}}},
        {"Results",
         {{"Plant capacity", "cost/system.capacity", -1, -1, false, 0, 0, 1},
          {"Capital cost of the system", "cost/cost.system.total", -1, -1, false, 0, 0, 0},
          {"Annual operating cost", "cost/cost.oper.annual", -1, -1, false, 0, 0, 0},
          {"Net present value", "cost/cost.npv", -1, -1, false, 0, 0, 0},
          {"Capital cost per m3", "cost/cost.product.capital", -1, -1, false, 0, 0, 3},
          {"Operating cost per m3", "cost/cost.product.oper", -1, -1, false, 0, 0, 3},
          {"Total cost per m3", "cost/cost.product.total", -1, -1, false, 0, 0, 3},
          {"Concentrate saved per year", "cost/savings.volume", -1, -1, false, 0, 0, 0},
          {"Savings per year", "cost/savings.cost", -1, -1, false, 0, 0, 0}}},
    };
}

void CostOnly(VOZIProject& p)
{
    p.CalculateCost();
}

} // namespace

VtPanel* vozi_ProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths&,
                                                      wxWindow* parent, const VTHelpFileProvider& helpProvider)
{
    auto* vozi = dynamic_cast<VOZIProject*>(project);
    if (!vozi || FindPage(pageName) < 0)
        return nullptr;
    try {
        if (pageName == "Water analysis")
            return new vozi_pages::AnalysisPage(vozi, parent, helpProvider);
        if (pageName == "Design")
            return new vozi_pages::DesignPage(vozi, parent);
        if (pageName == "Power consumption")
            return new vozi_pages::VOZIEnergyPanel(vozi, parent);
        if (pageName == "Post-treatment")
            return new vozi_pages::VOZIPostTreatmentPanel(vozi, parent);
        if (pageName == "Cost calculations")
            return new vozi_pages::CostPage(vozi, parent, CostSections(), CostOnly);
    } catch (const std::exception& e) {
        // A page that cannot be built names what is missing; the project window stays usable.
        const wxString text = wxString::Format(_("The page \"%s\" cannot be shown: %s"), wxGetTranslation(pageName),
                                               wxString::FromUTF8(e.what()));
        wxLogMessage("%s", text);
        gui_utils::ShowMessage(text, wxGetTranslation(pageName), wxOK | wxICON_ERROR, parent);
    }
    return nullptr;
}

VN_MODULE_ENTRY_POINTS(VOZIModuleBase, "2.0.0.100")
