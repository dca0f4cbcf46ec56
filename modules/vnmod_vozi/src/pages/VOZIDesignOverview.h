#pragma once
// The "Overview" tab of the closed-circuit design notebook: element types, the plant's flow
// sheet, recovery rates, the pass's pressures, its stream table and the scaling of its
// concentrate. Read-only; it writes nothing into the project but the range flags of what it shows.

#include <vngui/membrane/DesignOverviewPanel.h>
#include <vngui/controls/VtPanel.h>

#include <wx/scrolwin.h>

#include <vector>

class ROOverviewDiagram;
class VOZIProject;

// The flow sheet canvas of the overview: 300 x 200 pixels for the one pass of the plant.
using VOZIDesignCanvasOverviewPanel = DesignOverviewCanvas;

class VOZIDesignOverview : public DesignOverviewPanel {
public:
    // For creation by class name: no window, no project.
    VOZIDesignOverview();
    VOZIDesignOverview(VOZIProject* project, wxWindow* parent, wxWindowID id = 13104,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                       const wxString& bookTitle = wxString()); // given: joins the parent book under it
    ~VOZIDesignOverview() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // Shows the values again, then sets the flow sheet up anew from the project; the canvas
    // draws the new sheet when it is next painted.
    void UpdateDiagram();
    void UpdateOverview();
    // The plant diagram; the pass page switches its options when the pass parameters change.
    ROOverviewDiagram* GetDiagram() const;

protected:
    ROOverviewInitConfig DiagramConfig() override;
    // The closed-circuit plant has one pass, whatever count a stored project holds.
    long PassCount() override;
    void BindSecondPass() override;
    std::vector<const wxWindow*> BindingOrder() override;

private:
    VOZIProject* m_project;

    wxDECLARE_DYNAMIC_CLASS(VOZIDesignOverview);
};
