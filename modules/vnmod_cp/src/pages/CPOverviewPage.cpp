// The polisher's plant overview: the mixed bed's drawings one above the other, and on every
// synchronisation the messages of the pages before it cleared.
#include "CPOverviewPage.h"

#include <vnbase/environment/IPaths.h>
#include <vncommon/messages/MBMessages.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/panels/PageFrame.h>

namespace iex::cp
{

namespace
{
class CPPlantOverviewPage : public iex::IEXPlantOverviewPage
{
public:
    CPPlantOverviewPage(CPProject* project, wxWindow* parent, const wxString& dataDirectory)
        // The page takes no entries: it is made with no window style of its own.
        : IEXPlantOverviewPage(project, parent, dataDirectory, project->PageStatus(7), wxVERTICAL,
                               [project] { return project->GetPageMessages(MBG_PLANT_OVERVIEW); }, true, {}, 0),
          m_cp(project)
    {
    }

protected:
    void DoResetMessages() override
    {
        // Water analysis, resins, plant, filter, regeneration and costs, in this order.
        for (int group = 0; group <= 5; ++group)
            m_cp->ResetMsgGroup(group);
        IEXPlantOverviewPage::DoResetMessages();
    }

private:
    CPProject* m_cp;
};
} // namespace

VtPanel* CreatePlantOverviewPage(CPProject* project, const IPaths& paths, wxWindow* parent)
{
    // Shown in its wrapper as every plant overview: fitted, without tab traversal and without a name.
    return AsViewInWrapper(
        DetailPageWrapper::Wrap<CPPlantOverviewPage>(parent, project, wxString::FromUTF8(paths.GetDataPath())));
}

} // namespace iex::cp
