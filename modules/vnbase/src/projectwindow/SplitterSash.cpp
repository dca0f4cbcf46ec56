#include <vnbase/projectwindow/SplitterSash.h>

#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/renderer.h>
#include <wx/splitter.h>

#include <algorithm>

namespace splitter_sash {

namespace {

// A few pixels more on every side than the theme's border takes. The sash is drawn in the
// rectangle the splitter gives the theme (its position and sash size across the whole splitter),
// and nothing of it beyond.
constexpr int kBorderMargin = 2;

bool Touches(const wxRegion& update, const wxRect& rect)
{
    return !rect.IsEmpty() && update.Contains(rect) != wxOutRegion;
}

} // namespace

bool PaintReaches(const wxSplitterWindow& splitter, const wxRegion& update)
{
    if (update.IsEmpty())
        return false;
    const wxSize size = splitter.GetClientSize();
    if (splitter.HasFlag(wxSP_3DBORDER)) {
        const int border =
            std::max(0, wxRendererNative::Get().GetSplitterParams(&splitter).border) + kBorderMargin;
        const wxRect all(wxPoint(0, 0), size);
        const wxRect edges[] = {wxRect(0, 0, size.x, border), wxRect(0, size.y - border, size.x, border),
                                wxRect(0, 0, border, size.y), wxRect(size.x - border, 0, border, size.y)};
        for (const wxRect& edge : edges)
            if (Touches(update, edge.Intersect(all)))
                return true;
    }
    if (!splitter.IsSplit() || splitter.HasFlag(wxSP_NOSASH))
        return false;
    const int position = splitter.GetSashPosition();
    const int width = splitter.GetSashSize();
    const wxRect sash = splitter.GetSplitMode() == wxSPLIT_VERTICAL ? wxRect(position, 0, width, size.y)
                                                                    : wxRect(0, position, size.x, width);
    return Touches(update, sash);
}

void PaintOnlyWhereReached(wxSplitterWindow* splitter)
{
    if (!splitter)
        return;
    splitter->Bind(wxEVT_PAINT, [splitter](wxPaintEvent& event) {
        if (PaintReaches(*splitter, splitter->GetUpdateRegion())) {
            event.Skip(); // the splitter's own painting draws its sash
            return;
        }
        wxPaintDC taken(splitter);
    });
}

} // namespace splitter_sash
