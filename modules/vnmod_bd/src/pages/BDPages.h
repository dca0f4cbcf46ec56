#pragma once
// The basic design pages on the ion-exchange page framework: what they differ in is the basic
// design project and its message groups (data, see BDPageModule); a typed value outside a
// field's limits is taken as the nearest limit, and Enter on the value as shown changes nothing.
#include <vnmod_bd/BDProject.h>

#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>

#include <wx/toplevel.h> // the frame styles of the plant design and sequence pages

#include <string>
#include <vector>

namespace bd
{

// What the basic design pages share: a typed value outside a field's limits is refused in a box
// that names the field and its range, Enter on the value as shown changes nothing, and the
// messages come by the basic design project's groups.
inline const DetailPageModule& BDPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m;
        m.style.fieldWidth = 80;
        m.style.refuseOnStatusBar = false;
        m.style.writeOnlyEditedFields = false;
        m.style.skipUnchangedEnter = true;
        // Shown numbers drop the trailing zeros of their decimals, as the inputs do.
        m.style.trimShownZeros = true;
        m.messagesOfGroup = [](Project* p, int group) {
            return static_cast<BDProject*>(p)->GetActiveMessagesFromGroup(group);
        };
        return m;
    }();
    return module;
}

// ... for the pages whose row labels end in ":" (the plant design page and its sub-panels).
inline const DetailPageModule& BDLabelledPageModule()
{
    static const DetailPageModule module = [] {
        DetailPageModule m = BDPageModule();
        m.style.labelSuffix = ":";
        return m;
    }();
    return module;
}

// The plant design and regeneration sequence pages, and the sequence page's sequence tab, are
// made in this size and window style, the pages inside a host of the style after it; the feed
// analysis and plant overview pages, and their hosts, take the defaults.
inline const wxSize kBDEditPageSize(400, 300);
constexpr long kBDEditPageStyle = wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER;
constexpr long kBDEditPageHostStyle = wxTAB_TRAVERSAL | wxRESIZE_BORDER;

// The four pages, created by the module's page factory.
ModulePanelBase* CreateFeedAnalysisPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantDesignPage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(BDProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace bd
