#pragma once

// The project window's splitters draw their sash at every paint of their own window. A page
// shown in one of their panes repaints the splitters around it, and the theme's sash costs a
// rendering each time although the page's repaint lies away from it.

class wxRegion;
class wxSplitterWindow;
class wxWindow;

namespace splitter_sash {

// Whether a paint of the splitter over the given region (in its client coordinates) reaches
// what the splitter draws itself: its sash and, with a 3D border, its border.
bool PaintReaches(const wxSplitterWindow& splitter, const wxRegion& update);

// While a window handles a paint: the area the paint repaints, in its client coordinates (its
// update region where the toolkit gives nothing finer).
wxRegion PaintedArea(const wxWindow& window);

// The splitter draws itself only for a paint that reaches its sash or border; any other paint of
// it is taken without drawing (nothing it would draw lies in it).
void PaintOnlyWhereReached(wxSplitterWindow* splitter);

} // namespace splitter_sash
