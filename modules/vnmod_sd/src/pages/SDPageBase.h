#pragma once
// The softening pages on the ion-exchange page framework: what they differ in is the softening
// project, its message groups and the remarks of its calculation; a typed value outside a field's
// limits is refused, and a stored one is shown as it is, in the range colour, until the user
// changes it (never moved to a limit behind the user's back).
#include <vnmod_sd/SDProject.h>

#include <vngui/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>

#include <string>
#include <vector>

namespace iex::sd
{

class SDPageBase : public DetailPage
{
public:
    // status: the project status this page stands for; group: its message group (-1: none).
    SDPageBase(SDProject* project, wxWindow* parent, long status, int group)
        : DetailPage(project, parent, status, Style(), group), m_sd(project)
    {
    }

    SDProject* GetSDProject() const { return m_sd; }

protected:
    // An unattached page (created by its class name); it shows nothing until built for a project.
    SDPageBase() : m_sd(nullptr) { m_style = Style(); }

    static DetailPageStyle Style()
    {
        DetailPageStyle style;
        style.clampInputs = false;
        style.refuseOnStatusBar = false;
        style.writeOnlyEditedFields = false;
        style.limitsMarkResults = false;
        return style;
    }
    std::vector<std::string> MessagesOfGroup(int group) const override
    {
        return m_sd->GetActiveMessagesFromGroup(group);
    }
    void ClearMessages() override
    {
        if (m_group >= 0 && m_group <= 5)
            m_sd->ResetMessages(m_group);
    }
    std::vector<wxString> TrailingRemarks() const override { return m_sd->GetCalculationRemarks(); }

    SDProject* m_sd;
};

// The eight pages, created by the module's page factory.
wxWindow* CreateAnalysisPage(SDProject* project, wxWindow* parent, const VTHelpFileProvider& help);
ModulePanelBase* CreateArrangementPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationParameterPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateFilterPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(SDProject* project, wxWindow* parent);
VtPanel* CreateCostPage(SDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::sd
