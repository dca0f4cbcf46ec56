#pragma once
// The six pages of the chlor-alkali module: rows of detail-bound number fields (inputs and
// results), the choices of resin and chemicals, the filter arrangement, the regeneration
// sequence as calculated, and the page's messages. Every edit recalculates the design.
#include <vnmod_ca/CAProject.h>

#include <vngui/DataCombination.h>
#include <vngui/VTHelpFileProvider.h>
#include <vngui/iex/DetailPage.h>

#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace iex::ca
{

// One row of a page: a number bound to a detail.
struct CARow
{
    const char* label;
    const char* detail;
    int step = -1, filter = -1, compartment = -1, component = -1;
    long liquid = 0; // > 0: a detail of that liquid
    bool input = false;
    int precision = 4;
    double minimum = 0.0, maximum = 1e9;
    const char* unit = nullptr; // shown unit where the detail carries none of its own
    // Limited by its detail's range (which the project takes from the catalogue): a result is
    // coloured outside it, an input keeps its entries within it.
    bool marked = false;
};

struct CASection
{
    const char* title;
    std::vector<CARow> rows;
};

class CAPage : public DetailPage
{
public:
    // status: the project status the page stands for; group: its message group.
    CAPage(CAProject* project, wxWindow* parent, long status, int group, std::vector<CASection> sections);

    // Builds the controls; separate from the constructor so the pages' own controls take part.
    void Build() { Create(); }

protected:
    void DoCreateControls() override;
    void DoResetProjectStatus() override {}
    void DoUpdateUnits() override;
    void DoLocalize() override;
    // A failed calculation is logged; the page shows the values as they are.
    void DoUpdateValues() override { ModulePanelBase::DoUpdateValues(); }
    void DoConnectVtTextCtrlsToStatusbar() override;
    void DoTransferDetailsToWindows() override;
    std::vector<std::string> ActiveMessages() const override;
    std::vector<wxString> LeadingRemarks() const override;
    std::vector<wxString> TrailingRemarks() const override;

    // A number row bound to its detail, placed into a grid of the page (label, field, unit);
    // null when the project lacks the detail (the page then names it).
    DataCombination<double>* AddRow(const CARow& row, wxWindow* parent, wxSizer* grid);
    // Pages with controls of their own add them here, above the number rows.
    virtual void AddOwnControls(wxSizer*) {}
    // ... and here, below them.
    virtual void AddOwnControlsBelow(wxSizer*) {}
    virtual void ShowOwnControls() {}

    CAProject* m_ca;
    // Details the project lacks; their fields are not shown and the page names them.
    std::vector<wxString> m_missing;

private:
    std::vector<CASection> m_sections;
    std::vector<std::unique_ptr<DataCombination<double>>> m_rows;
    // The rows limited by their detail's range, with the upper limit of a detail that has none.
    struct RangedRow
    {
        DataCombination<double>* row;
        const DetailData* detail;
        double maximum;
    };
    std::vector<RangedRow> m_ranged;
};

CAPage* CreateCAPage(int index, CAProject* project, wxWindow* parent);
// The arrangement page: resin type, process and filter arrangement of the cation step.
CAPage* CreateCAArrangementPanel(CAProject* project, wxWindow* parent);
// The resins and regenerants page: resin, end points, regenerant and conditioning dilutions.
CAPage* CreateCARegParmPanel(CAProject* project, wxWindow* parent);
// What the design worked out for a chemical of the regeneration, by kind: 0 the regenerant, 1 the
// regenerant in two dilutions, 2 the conditioning chemical, 3 that in two dilutions; null for any
// other kind.
CAPage* CreateChemicalParametersSubpanel(int kind, CAProject* project, wxWindow* parent);
// The drawing of the lead and lag filters with the design's figures.
ModulePanelBase* CreateCAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder);

} // namespace iex::ca
