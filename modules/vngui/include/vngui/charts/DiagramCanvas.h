#pragma once
// Paints a plant diagram of the common library on white over the whole client area; the owner
// fills the diagram and keeps it (the canvas never deletes it).

#include <wx/panel.h>

class BaseDiagram;

class DiagramCanvas : public wxPanel {
public:
    DiagramCanvas(BaseDiagram* diagram, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                  long style = wxNO_BORDER);
    // Paints at once, after the owner changed the diagram's data.
    void DrawDiagram();

private:
    void OnPaint(wxPaintEvent& event);
    BaseDiagram* m_diagram;
};
