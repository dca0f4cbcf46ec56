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

// The check of an installed line shows these same pages, from the demineralization library its
// plug-in links: a page serves the check when its project is a check's. The toolkit knows each
// page class by two names, the design's and the check's, and a page answers with the name of the
// plug-in it serves (an unattached page, made by name, with the name it was made by).
bool IsCheckProject(const Project* project);

// In the public part of a page class: its class information and its two makers for creation by
// name. A constructor with a project sets `m_servesCheck` from it first.
#define VE_DECLARE_PAGE_CLASS(Class)                                                                           \
    wxClassInfo* GetClassInfo() const override;                                                                \
    static wxObject* Make() { return new Class; }                                                              \
    static wxObject* MakeCheck()                                                                               \
    {                                                                                                          \
        auto* page = new Class;                                                                                \
        page->m_servesCheck = true;                                                                            \
        return page;                                                                                           \
    }                                                                                                          \
    bool m_servesCheck = false

// Registers `Class` under the design's and the check's name, with the panel as base.
#define VE_IMPLEMENT_PAGE_CLASS(Class, design, check)                                                          \
    const vngui::OnceRegisteredClass k##Class##Info(wxT(design), wxCLASSINFO(wxPanel), sizeof(Class),          \
                                                    &Class::Make);                                             \
    const vngui::OnceRegisteredClass k##Class##CheckInfo(wxT(check), wxCLASSINFO(wxPanel), sizeof(Class),     \
                                                         &Class::MakeCheck);                                   \
    wxClassInfo* Class::GetClassInfo() const { return (m_servesCheck ? k##Class##CheckInfo : k##Class##Info).Get(); }

// A page whose controls the design and the check answer by handlers of their own names: a static
// event table for each, both chained to the base's, and the page's own is the one of the plug-in
// it serves.
#define VE_DECLARE_EVENT_TABLES()                                                                              \
private:                                                                                                       \
    static const wxEventTableEntry sm_designEventEntries[];                                                    \
    static const wxEventTableEntry sm_checkEventEntries[];                                                     \
    static const wxEventTable sm_designEventTable;                                                             \
    static const wxEventTable sm_checkEventTable;                                                              \
    static wxEventHashTable sm_designEventHash;                                                                \
    static wxEventHashTable sm_checkEventHash;                                                                 \
                                                                                                               \
protected:                                                                                                     \
    const wxEventTable* GetEventTable() const override;                                                        \
    wxEventHashTable& GetEventHashTable() const override

// The table of `kind` (design or check) of `Class`, chained to `Base`'s; closed by
// wxEND_EVENT_TABLE().
#define VE_BEGIN_EVENT_TABLE(Class, Base, kind)                                                                \
    const wxEventTable Class::sm_##kind##EventTable = {&Base::sm_eventTable, &Class::sm_##kind##EventEntries[0]}; \
    wxEventHashTable Class::sm_##kind##EventHash(Class::sm_##kind##EventTable);                               \
    const wxEventTableEntry Class::sm_##kind##EventEntries[] = {

#define VE_IMPLEMENT_EVENT_TABLES(Class)                                                                       \
    const wxEventTable* Class::GetEventTable() const                                                           \
    {                                                                                                          \
        return m_servesCheck ? &sm_checkEventTable : &sm_designEventTable;                                     \
    }                                                                                                          \
    wxEventHashTable& Class::GetEventHashTable() const                                                         \
    {                                                                                                          \
        return m_servesCheck ? sm_checkEventHash : sm_designEventHash;                                         \
    }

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

// A heading showing `text`, placed as DetailPage::AddText places a page's labels (`alignment`, the
// page's label alignment, where `flags` names no horizontal one; centred vertically only beside
// other items; a border of 3), made in the bold form of its window's font: made plain and set
// bold after, the toolkit styles and measures it twice. The page lists it for translation.
wxStaticText* AddBoldText(wxWindow* parent, wxSizer* sizer, const wxString& text, int id, int flags, int alignment);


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

