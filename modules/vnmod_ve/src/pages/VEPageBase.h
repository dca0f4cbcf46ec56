#pragma once
// The demineralization pages on the ion-exchange page framework: what they add are the rows with
// one field per resin position of the line (weak and strong cation, weak and strong anion,
// polisher) and the line's messages; a typed value outside a field's limits is refused, a stored
// one is marked rather than replaced, and a failed calculation is said on the page.
#include <vnmod_ve/VEProject.h>

#include <vngui/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>

#include <functional>
#include <string>
#include <vector>

class IPaths;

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
enum class Level
{
    Step,
    Filter,
    Compartment,
    Component,
    // The regeneration details of a resin: step and component, no filter or compartment.
    StepComponent
};

class VEPageBase : public DetailPage
{
public:
    // status: the project status this page stands for; group: its message group.
    VEPageBase(VEBaseProject* project, wxWindow* parent, long status, VEMessageGroups group);

    VEBaseProject* GetVEProject() const { return m_ve; }
    // The number field bound to a detail at a resin position (-1: the first one bound to it).
    VtTextCtrl* FindField(const wxString& detail, int position = -1) const { return FindFieldAt(detail, position); }

    // The positions the line has, in column order.
    std::vector<int> Positions() const;
    bool HasPosition(int position) const;
    // Indices of a position's details at a level (-1 where the level does not reach).
    void IndicesOf(int position, Level level, int& step, int& filter, int& compartment, int& component) const;
    // Column heading of a position ("WAC", "SAC", "WBA", "SBA", "Polisher").
    static wxString PositionTitle(int position);

protected:
    // A row of a position grid (label, unit, one cell per position of `columns`). A cell whose
    // detail the position does not have, or that an earlier cell of the row already shows (two
    // resins in one filter), stays empty, so that one detail never has two bindings. With
    // `include` the row is built only when some position of `columns` is included.
    void AddPositionRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                        const wxString& label, const wxString& detail, Level level, bool input, int precision,
                        double isoMin = 0.0, double isoMax = 1e9, const std::function<bool(int)>& include = {});
    // A row of read-only texts per position (resin names and the like).
    void AddPositionTextRow(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns,
                            const wxString& label, const wxString& detail, Level level);
    // The heading row of a position grid.
    void AddPositionHeader(wxWindow* parent, wxFlexGridSizer* grid, const std::vector<int>& columns);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& detail,
                         int step = -1, int id = wxID_ANY, long style = 0)
    {
        return AddCheckAt(parent, sizer, label, detail, step, -1, -1, id, style);
    }

    // The line's design: the pages' own Calculate steps end in Recalculate.
    void RunCalculation() override { m_ve->CalculateDesign(); }
    std::vector<std::string> ActiveMessages() const override { return m_ve->GetPageMessages(m_group); }
    // The page's own messages stand on the page as well, below its note.
    std::vector<wxString> TrailingRemarks() const override;

    VEBaseProject* m_ve;
};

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

