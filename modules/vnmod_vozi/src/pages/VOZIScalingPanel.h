#pragma once
// The initial scaling estimate of the concentrate under a closed-circuit feed or blend analysis:
// the shared panel with the module's settings and scaling calculation, its controls routed by the
// page's event table.

#include <vngui/feed/InitialScalingPanel.h>

class Project;

class VOZIScalingPanel : public InitialScalingPanel {
public:
    // A panel without controls (for creation by class name).
    VOZIScalingPanel() = default;
    VOZIScalingPanel(Project* project, int liquid, wxWindow* parent, int id = 12119,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL | wxBORDER_NONE);

    // The check box is enabled for a full analysis only.
    void EnableInitialScaling(bool enable) { EnableScalingCalculation(enable); }

private:
    wxDECLARE_DYNAMIC_CLASS(VOZIScalingPanel);
    wxDECLARE_EVENT_TABLE();
};
