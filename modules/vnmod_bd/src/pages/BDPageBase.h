#pragma once
// The basic design pages on the ion-exchange page framework: what they differ in is the basic
// design project and its message groups; a typed value outside a field's limits is taken as the
// nearest limit, and Enter on the value as shown changes nothing.
#include <vnmod_bd/BDProject.h>

#include <vngui/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>

#include <string>
#include <vector>

namespace bd
{

class BDPageBase : public DetailPage
{
public:
    // status: the project status this page stands for; group: its message group (-1: none).
    BDPageBase(BDProject* project, wxWindow* parent, long status, int group)
        : DetailPage(project, parent, status, Style(), group), m_bd(project)
    {
    }

    BDProject* GetBDProject() const { return m_bd; }

protected:
    static DetailPageStyle Style()
    {
        DetailPageStyle style;
        style.fieldWidth = 80;
        style.refuseOnStatusBar = false;
        style.writeOnlyEditedFields = false;
        style.skipUnchangedEnter = true;
        return style;
    }
    // The switches of the basic design are those of a filter.
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int filter = -1)
    {
        return AddCheckAt(parent, sizer, label, detail, step, filter, -1);
    }
    std::vector<std::string> MessagesOfGroup(int group) const override
    {
        return m_bd->GetActiveMessagesFromGroup(group);
    }

    BDProject* m_bd;
};

// The four pages, created by the module's page factory.
ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace bd
