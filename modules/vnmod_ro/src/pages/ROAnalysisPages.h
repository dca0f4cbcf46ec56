#pragma once
// The reverse-osmosis "Water analysis" page: one notebook page per feed water and, with two or
// three feeds, the blend that enters the design (the shared pages with the module's project).
// The control events of the three pages are routed by the event tables of these classes.

#include <vngui/feed/WaterAnalysisPages.h>

class ROProject;

// The module's part of the shared analysis pages.
const WaterAnalysisModule& ROWaterAnalysisModule();

class ROWaterAnalysisFeedPanel : public WaterAnalysisFeedPage {
public:
    ROWaterAnalysisFeedPanel(ROProject* project, int feed, wxWindow* parent, const VTHelpFileProvider& help, int id);

private:
    wxDECLARE_EVENT_TABLE();
};

class ROWaterAnalysisBlendPanel : public WaterAnalysisBlendPage {
public:
    ROWaterAnalysisBlendPanel(ROProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id);

private:
    wxDECLARE_EVENT_TABLE();
};

class ROAnalysisPanel : public WaterAnalysisNotebook {
public:
    // The name is the page factory's; the panel keeps the toolkit's own name.
    ROAnalysisPanel(ROProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id = wxID_ANY,
                    const wxString& name = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

private:
    wxDECLARE_EVENT_TABLE();
};
