#pragma once
// The grid of the regeneration-sequence page: its fixed column table and construction, and the
// row record that the page's controller keeps. The page framework (sub-panel, controller and
// cell handling) builds on this; until it exists here, the grid's cell-changed and destroy
// handlers are hooks that let the events pass on.

#include <vnproject/IEXProject.h>

#include <wx/grid.h>

#include <utility>
#include <vector>

namespace regseq {

struct RegSeqGridColumn {
    int id;
    wxString title; // untranslated
    wxString unit;  // internal unit key, empty for none
};

// The columns in display order, each with its id (the ids run 0 to 9 in column order; the flow
// in bed volumes per hour is the fifth column, beside the flow it is derived from).
const std::vector<RegSeqGridColumn>& GetColumnTable();

} // namespace regseq

// One row of the regeneration-sequence model. Copies are member by member, the point list
// element by element.
struct RegSeqRow {
    struct Curve {
        std::vector<std::pair<double, double>> points;
    };

    double velocity = 0.0;
    double flowRate = 0.0;
    double flowRateBV = 0.0;
    double timeH = 0.0;
    double timeMin = 0.0;
    double volume = 0.0;
    double volumeBV = 0.0;
    Curve curve;
    wxString type;
    wxString medium;
    wxString direction;
    bool editable = true;
    bool selected = false;
};

class VTRegSeqGrid : public wxGrid {
public:
    using Choices = std::vector<SelectionChoice>;

    VTRegSeqGrid(const Choices& stepTypes, const Choices& mediums, const Choices& directions,
                 const wxString& unitSystem, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS);

    // Column labels: translated title, and the unit in the grid's unit system in brackets.
    void SetColumnLabels();
    // The labels SetColumnLabels sets, in the current language and the grid's unit system.
    std::vector<wxString> ColumnLabelTexts() const;

    const Choices& GetStepTypes() const { return m_stepTypes; }
    const Choices& GetMediums() const { return m_mediums; }
    const Choices& GetDirections() const { return m_directions; }
    const wxString& GetUnitSystem() const { return m_unitSystem; }

protected:
    // The label row's height as the grid measured it for the labels it shows in its label font,
    // or wxGRID_AUTOSIZE when it has not measured those.
    int MeasuredLabelRowHeight() const;
    // The unit system the labels are given in; SetColumnLabels takes it up.
    void SetUnitSystem(const wxString& unitSystem) { m_unitSystem = unitSystem; }
    virtual void OnCellChanged(wxGridEvent& event) { event.Skip(); }
    virtual void OnDestroy(wxWindowDestroyEvent& event) { event.Skip(); }

private:
    void SetColumnLabelTexts();
    void SizeLabelRow();

    Choices m_stepTypes;
    // What the label row was last sized for: the labels are set again at every change of unit
    // system or language, mostly to the texts they had, and measuring them is what costs.
    std::vector<wxString> m_measuredLabels;
    wxFont m_measuredFont;
    int m_measuredHeight = -1;
    Choices m_mediums;
    Choices m_directions;
    wxString m_unitSystem;
};
