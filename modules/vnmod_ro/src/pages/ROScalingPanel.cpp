#include "ROScalingPanel.h"

#include "ROAnalysisPages.h"

#include <vnmod_ro/ROProject.h>

wxIMPLEMENT_DYNAMIC_CLASS(ROScalingPanel, InitialScalingPanel);

ROScalingPanel::ROScalingPanel(ROProject* project, int liquid, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
    : InitialScalingPanel(ROWaterAnalysisModule(), project, liquid, parent, id, pos, size, style)
{
    BindControlEvents();
}
