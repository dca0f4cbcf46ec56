#include "vnpdf/PdfDC.h"

#include "vnpdf/PdfDocument.h"

#include <cairo.h>
#include <wx/graphics.h>

#include <stdexcept>

namespace vnpdf
{

namespace
{

// A graphics context on its own cairo context over the document's current target, with
// the document's current transformation, so that the DC's state never leaks into the
// document's own drawing.
wxGraphicsContext* MakeContext(PdfDocument& document)
{
    cairo_t* source = document.GetCairoContext();
    cairo_t* cr = cairo_create(cairo_get_target(source));
    cairo_matrix_t m;
    cairo_get_matrix(source, &m);
    cairo_set_matrix(cr, &m);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    wxGraphicsContext* gc = renderer ? renderer->CreateContextFromNativeContext(cr) : nullptr;
    cairo_destroy(cr); // the graphics context holds its own reference
    if (!gc)
        throw std::runtime_error("No cairo graphics context for the PDF device context");
    return gc;
}

} // namespace

PdfDC::PdfDC(PdfDocument& document, double width, double height)
    : wxGCDC(MakeContext(document)), m_width(width), m_height(height)
{
    SetFont(*wxNORMAL_FONT);
}

PdfDC::~PdfDC() = default;

} // namespace vnpdf
