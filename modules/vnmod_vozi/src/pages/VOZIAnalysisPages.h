#pragma once
// The closed-circuit "Water analysis" page: one notebook page per feed water (one to three) and,
// with two or three feeds, the blend of the feeds that the design takes. The pages are the shared
// analysis pages with the closed-circuit project; their control events are routed by the event
// tables of these classes.

#include <vngui/feed/WaterAnalysisPages.h>

class Project;

// The closed-circuit module's part of the shared analysis pages.
const WaterAnalysisModule& VOZIWaterAnalysisModule();

class VOZIWaterAnalysisFeedPanel : public WaterAnalysisFeedPage {
public:
    VOZIWaterAnalysisFeedPanel(Project* project, int feed, wxWindow* parent, const VTHelpFileProvider& help, int id,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void EnableSourceFlowRate(bool enable) { EnableFlowRate(enable); }

private:
    wxDECLARE_EVENT_TABLE();
};

class VOZIWaterAnalysisBlendPanel : public WaterAnalysisBlendPage {
public:
    VOZIWaterAnalysisBlendPanel(Project* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxTAB_TRAVERSAL | wxNO_BORDER);

private:
    wxDECLARE_EVENT_TABLE();
};

class VOZIAnalysisPanel : public WaterAnalysisNotebook {
public:
    VOZIAnalysisPanel(Project* project, wxWindow* parent, const VTHelpFileProvider& help, int id = wxID_ANY,
                      const wxString& caption = wxString(), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);

private:
    wxDECLARE_EVENT_TABLE();
};
