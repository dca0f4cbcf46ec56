#include <vngui/charts/DiagramCanvas.h>

#include <vncommon/BaseDiagram.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>

DiagramCanvas::DiagramCanvas(BaseDiagram* diagram, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style)
    : wxPanel(parent, id, pos, size, style, "canvas"), m_diagram(diagram)
{
    SetBackgroundColour(*wxWHITE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DiagramCanvas::OnPaint, this);
}

void DiagramCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC paint(this);
    paint.SetBackground(*wxWHITE_BRUSH);
    paint.Clear();
    gui_utils::GuardHandler("DiagramCanvas::OnPaint", [&] {
        wxGCDC dc(paint);
        const wxSize size = GetClientSize();
        if (m_diagram)
            m_diagram->Draw(dc, size.x, size.y, false);
    });
}

void DiagramCanvas::DrawDiagram()
{
    Refresh();
    // Under a frozen window the thaw paints the diagram; painting now would also paint the
    // window around it while its pages are being laid anew, before they have their sizes.
    if (!IsFrozen())
        Update();
}
