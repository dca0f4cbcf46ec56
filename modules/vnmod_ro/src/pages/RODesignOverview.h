#pragma once
// The overview of a reverse-osmosis design: element types and counts, the plant's flow sheet,
// recovery rates, pressures, flow/TDS/conductivity/pH at every numbered position of each pass and
// the scaling tendency of each pass's concentrate. A tab of the design page's notebook.

#include "RODesignPages.h"

#include <vngui/membrane/DesignOverviewPanel.h>

class ROProject;

// The flow sheet canvas of the overview; its preferred width follows the number of passes.
using RODesignCanvasOverviewPanel = DesignOverviewCanvas;

class RODesignOverview : public DesignOverviewPanel {
public:
    RODesignOverview(); // made by class name: no project, no window
    RODesignOverview(ROProject* project, wxWindow* parent, int id = 13104, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                     const wxString& bookTitle = wxString()); // given: joins the parent book under it

protected:
    ROOverviewInitConfig DiagramConfig() override;
    void BindSecondPass() override;
    std::vector<const wxWindow*> BindingOrder() override;

private:
    ROProject* m_project = nullptr;

    wxDECLARE_DYNAMIC_CLASS(RODesignOverview);
};
