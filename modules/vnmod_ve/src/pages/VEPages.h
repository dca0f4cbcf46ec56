#pragma once
// The demineralization pages on the ion-exchange page framework: what they differ in is data
// (VEPageModule): the resin positions of the line (weak and strong cation, weak and strong anion,
// polisher) whose tables have one field per position, and the line's messages; a typed value
// outside a field's limits is refused, a stored one is marked rather than replaced, and a failed
// calculation is said on the page.
#include <vnmod_ve/VEProject.h>

#include <vngui/panels/OnceRegisteredClass.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/SetUpStatus.h>

#include <functional>
#include <string>
#include <vector>

class IPaths;

// The name a page class is known by to the toolkit. The check plug-in compiles these pages too
// (with VE_CHECK_PLUGIN defined) and registers its copies under the check's names, so that the
// two plug-ins loaded side by side never register one name twice.
#ifdef VE_CHECK_PLUGIN
#define VE_PAGE_CLASS_NAME(design, check) wxT(check)
#else
#define VE_PAGE_CLASS_NAME(design, check) wxT(design)
#endif

// Registers `Class` (declaring `static wxObject* Make()` and a `GetClassInfo` override) under
// the name of the plug-in it is built into, with the panel as base.
#define VE_IMPLEMENT_PAGE_CLASS(Class, design, check)                                                            \
    const vngui::OnceRegisteredClass k##Class##Info(VE_PAGE_CLASS_NAME(design, check), wxCLASSINFO(wxPanel),    \
                                                    sizeof(Class), &Class::Make);                                \
    wxClassInfo* Class::GetClassInfo() const { return k##Class##Info.Get(); }

namespace iex::ve
{

// Resin positions of a line, in the order the columns show them.
enum Position : int
{
    POS_WAC = 0,
    POS_SAC = 1,
    POS_WBA = 2,
    POS_SBA = 3,
    POS_POLISHER = 4
};

// Which data group of a position a row addresses.
using Level = DetailLevel;

// What the demineralization pages share (and the check's, built on them): resin positions as the
// columns of their tables, the line's messages per page (on the page as well, below its note),
// the line's design run by every recalculation, and fields that refuse a typed value outside
// their limits and mark a stored one.
const DetailPageModule& VEPageModule();

// Column heading of a position ("WAC", "SAC", "WBA", "SBA", "Polisher").
wxString PositionTitle(int position);

// `translated` formatted with a number and a unit when it holds exactly the conversions of
// `english` in the same order, otherwise `english` itself: a faulty catalogue entry neither
// breaks the formatting nor prints garbage.
wxString FormatChecked(const wxString& english, const wxString& translated, double value, const wxString& unit);


// Page `page` (0 to 7, in the order of the page list) of a line's project, in the wrapper the
// project window expects; null with the reason reported when it cannot be built.
VtPanel* CreateLinePage(int page, VEBaseProject* project, const wxString& name, const IPaths& paths,
                        wxWindow* parent, const VTHelpFileProvider& help);

// The eight pages, created by the module's page factory.
wxWindow* CreateAnalysisPage(VEBaseProject* project, wxWindow* parent, const VTHelpFileProvider& help);
ModulePanelBase* CreateArrangementPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateResinsPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateFilterPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreateRegenerationSequencePage(VEBaseProject* project, wxWindow* parent);
VtPanel* CreateCostPage(VEBaseProject* project, wxWindow* parent);
ModulePanelBase* CreatePlantOverviewPage(VEBaseProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::ve

