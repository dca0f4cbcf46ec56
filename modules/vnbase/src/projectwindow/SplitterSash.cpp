#include <vnbase/projectwindow/SplitterSash.h>

#include <wx/dcclient.h>
#include <wx/region.h>
#include <wx/renderer.h>
#include <wx/splitter.h>

#include <algorithm>
#include <cmath>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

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

wxRegion PaintedArea(const wxWindow& window)
{
#ifdef __WXGTK3__
    // The toolkit hands a paint the bounding box of what is repainted as its update region: a
    // page beside the sash and a line of the tree on its other side make one box across the
    // sash. The paint's clip holds the areas themselves.
    if (cairo_t* context = window.GTKPaintContext(); context && window.GetLayoutDirection() != wxLayout_RightToLeft) {
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
        const bool exact = list->status == CAIRO_STATUS_SUCCESS;
        wxRegion area;
        for (int i = 0; exact && i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            const int left = int(std::floor(r.x)), top = int(std::floor(r.y));
            const int right = int(std::ceil(r.x + r.width)), bottom = int(std::ceil(r.y + r.height));
            if (right > left && bottom > top)
                area.Union(wxRect(left, top, right - left, bottom - top));
        }
        cairo_rectangle_list_destroy(list);
        if (exact)
            return area;
    }
#endif
    return window.GetUpdateRegion();
}

void PaintOnlyWhereReached(wxSplitterWindow* splitter)
{
    if (!splitter)
        return;
    splitter->Bind(wxEVT_PAINT, [splitter](wxPaintEvent& event) {
        if (PaintReaches(*splitter, PaintedArea(*splitter))) {
            event.Skip(); // the splitter's own painting draws its sash
            return;
        }
        wxPaintDC taken(splitter);
    });
}

} // namespace splitter_sash
