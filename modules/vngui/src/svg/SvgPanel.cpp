/*
 * Shows an SVG graphic in a panel by handing the work to a renderer built on the panel's parser.
 * Changes of graphic, language or unit system go to the renderer and request a repaint; OnSize
 * sets the drawing size that the next OnPaint uses.
 */
#include "vngui/svg/SvgPanel.h"

#include <vngui/app/HandlerGuard.h>

#include <wx/dcbuffer.h>

SvgPanel::SvgPanel(const SvgGraphicInfo<ArchiveLoadPolicy>& graphic, wxWindow* parent, int id, const wxPoint& pos,
                   const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_parser(std::make_unique<SvgParser>())
{
    m_renderer = new SvgRenderer<ArchiveLoadPolicy>(graphic, m_parser);
    // A drawing on a page reads in the language of the program.
    m_renderer->SetDecimalMark(gui_utils::GetDecimalSeparator());
    Bind(wxEVT_PAINT, &SvgPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &SvgPanel::OnSize, this);
}

SvgPanel::~SvgPanel()
{
    // The renderer was built on m_parser, so it goes first.
    delete m_renderer;
    m_renderer = nullptr;
    m_parser.reset();
}

wxSize SvgPanel::GetMinSize() const
{
    return m_renderer ? m_renderer->GetDrawableMinSize() : GetSize();
}

void SvgPanel::SetGraphic(const SvgGraphicInfo<ArchiveLoadPolicy>& graphic)
{
    m_renderer->SetGraphic(graphic);
    m_renderer->SetDecimalMark(gui_utils::GetDecimalSeparator());
    Refresh();
}

void SvgPanel::Localize()
{
    if (m_renderer)
        m_renderer->SetDecimalMark(gui_utils::GetDecimalSeparator());
    Refresh();
}

void SvgPanel::UpdateUnits(const wxString& unitSystem)
{
    if (m_renderer)
        m_renderer->SetUnitsystem(unitSystem);
    Refresh();
}

void SvgPanel::OnPaint(wxPaintEvent&)
{
    // wxAutoBufferedPaintDC requires this background style, and the handler then has to clear the
    // whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_renderer)
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
            m_renderer->DrawOnContext(gc.get());
    }
}

void SvgPanel::OnSize(wxSizeEvent& event)
{
    if (m_renderer)
    {
        const int w = event.GetSize().x, h = event.GetSize().y;
        const wxSize base = m_renderer->GetDrawableMinSize();
        const int scaledW = static_cast<int>(m_renderer->GetScaledWidth());
        const int scaledH = static_cast<int>(m_renderer->GetScaledHeight());
        wxSize target;
        // A side no larger than the minimum does not shrink the drawing below it. With a minimum
        // of 400 x 300, a window of 600 x 500 is used as it is and 300 x 200 gives 400 x 300; 600
        // x 200 keeps width 600 and takes the renderer's scaled height from before this resize.
        if (w > base.x && h > base.y)
            target = wxSize(w, h);
        else if (w <= base.x && h <= base.y)
            target = base;
        else if (w > base.x)
            target = wxSize(w, scaledH);
        else
            target = wxSize(scaledW, h);
        m_renderer->SetSize(target.x, target.y);
        SetVirtualSize(target);
    }
    // Every size event redraws at once, whether or not the size changed.
    Refresh(true);
    Update();
    event.Skip();
}
