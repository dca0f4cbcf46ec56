#include <vnmod_mb/MBModule.h>
#include <vnmod_mb/MBProject.h>

#include "pages/MBPages.h"

#include <vngui/panels/OnceRegisteredClass.h>
#include <vngui/iex/WaterAnalysisSummaryPanel.h>

#include <new>

namespace iex::mb
{

namespace
{

// The characteristic quantities of one water as the mixed-bed engineer reads them, under every
// feed and under the blend. It belongs to the mixed-bed plug-in alone: a plug-in built on the
// bed's pages registers no class of the same name.
class MBWaterAnalysisSummaryPanel : public WaterAnalysisSummaryPanel
{
public:
    // Unattached, for creation by class name.
    MBWaterAnalysisSummaryPanel() {}
    MBWaterAnalysisSummaryPanel(Project* project, int liquid, wxWindow* parent)
        : WaterAnalysisSummaryPanel(project, liquid, parent, "Na/TSc:", true)
    {
    }

    wxClassInfo* GetClassInfo() const override;
    static wxObject* Make() { return new MBWaterAnalysisSummaryPanel; }
};

// Registered by class name, with the panel as base.
const vngui::OnceRegisteredClass kMBWaterAnalysisSummaryPanelClass(wxT("MBWaterAnalysisSummaryPanel"), wxCLASSINFO(wxPanel), sizeof(MBWaterAnalysisSummaryPanel), &MBWaterAnalysisSummaryPanel::Make);
wxClassInfo* MBWaterAnalysisSummaryPanel::GetClassInfo() const { return kMBWaterAnalysisSummaryPanelClass.Get(); }

} // namespace

Project* MBModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) MBProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* MBModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) mb_ProjectPanelFactory();
}

void MBModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

mb_ProjectPanelFactory::mb_ProjectPanelFactory()
    : m_pages{"Water analysis",        "Arrangement",       "Resins and regenerants", "Filter dimensioning",
              "Regeneration sequence", "Cost calculations", "Plant overview"}
{
    SetMixedBedSummaryMaker([](Project* project, int liquid, wxWindow* parent) -> WaterAnalysisSummaryPanel* {
        return new MBWaterAnalysisSummaryPanel(project, liquid, parent);
    });
}

int mb_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* mb_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* mb = dynamic_cast<MBProject*>(project);
    if (!mb)
        return nullptr;
    const int page = FindPage(name);
    if (page == 0 || page == 1)
        return CreateMixedBedPage(page, mb, paths, parent, help);
    // Every other name is the design kind's to answer, by a factory made for this one request.
    const DetailData* kind = mb->FindDetail("arrangement/type");
    if (!kind)
        return nullptr;
    return MakeProcessPanelFactory(kind->GetStringValue())->CreatePanel(name, mb, paths, parent);
}

} // namespace iex::mb

VN_MODULE_ENTRY_POINTS(iex::mb::MBModuleBase, "2.0.0.100")
