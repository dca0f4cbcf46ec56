#pragma once
// The softening pages on the ion-exchange page framework: what they differ in is the softening
// project, its message groups and the remarks of its calculation (data, see SDPageModule); a
// typed value outside a field's limits is refused, and a stored one is shown as it is, in the
// range colour, until the user changes it (never moved to a limit behind the user's back).
#include <vnmod_sd/SDProject.h>

#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/SetUpStatus.h>

#include <string>
#include <vector>

namespace iex::sd
{

// What the softening pages share: a typed value outside a field's limits is refused, a stored one
// is shown as it is, in the range colour; messages by the softening project's groups (a page
// clears its own before it shows them again) and the remarks of its calculation below them.
inline const DetailPageModule& SDPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.style.refuseOnStatusBar = false;
        m.style.writeOnlyEditedFields = false;
        m.style.limitsMarkResults = false;
        m.messagesOfGroup = [](Project* p, int group) {
            return static_cast<SDProject*>(p)->GetPageMessages(group);
        };
        m.clearMessages = [](Project* p, int group) {
            if (group >= 0 && group <= 5)
                static_cast<SDProject*>(p)->ResetMessages(group);
        };
        m.trailingRemarks = [](Project* p) { return static_cast<SDProject*>(p)->GetCalculationRemarks(); };
        return m;
    }();
    return module;
}

// The arrangement, plant and filter pages: Enter takes every field of the page, and only a
// changed value marks the project changed and recalculates; an Enter that changes nothing shows
// the page again and posts its messages.
inline const DetailPageModule& SDEnteredChangesPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m = SDPageModule();
        m.style.changeOnlyWhenChanged = true;
        m.style.calculateOnlyWhenChanged = true;
        return m;
    }();
    return module;
}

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
