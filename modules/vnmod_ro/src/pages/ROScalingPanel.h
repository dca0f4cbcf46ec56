#pragma once
// The section "Initial scaling calculation for the concentrate" under a reverse-osmosis feed or
// blend analysis (the shared panel with the module's settings and scaling calculation). Its
// inputs reach their handlers through the class's event table.

#include <vngui/feed/InitialScalingPanel.h>

class ROProject;

class ROScalingPanel : public InitialScalingPanel {
public:
    ROScalingPanel() = default; // made by class name: no project, no window
    ROScalingPanel(ROProject* project, int liquid, wxWindow* parent, int id = 12119,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    wxDECLARE_DYNAMIC_CLASS(ROScalingPanel);
    wxDECLARE_EVENT_TABLE();
};
