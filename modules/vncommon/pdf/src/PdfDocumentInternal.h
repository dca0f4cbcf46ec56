#pragma once

// What the PDF document's sources share: its texts in UTF-8, the cairo operator of a blend mode and
// the completion of an image's size.

#include "vnpdf/PdfDocument.h"

#include <cairo.h>

#include <string>

namespace vnpdf::internal
{

inline std::string Utf8(const wxString& s)
{
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

inline cairo_operator_t BlendOperator(PdfBlendMode m)
{
    switch (m)
    {
    case PdfBlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case PdfBlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case PdfBlendMode::Overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case PdfBlendMode::Darken:
        return CAIRO_OPERATOR_DARKEN;
    case PdfBlendMode::Lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    default:
        return CAIRO_OPERATOR_OVER;
    }
}

// Completes a size of which one or both sides are not given (<= 0): both
// missing takes the natural size, one missing keeps the natural aspect ratio.
inline void FitSize(double& w, double& h, double naturalW, double naturalH)
{
    if (w <= 0 && h <= 0)
        w = naturalW, h = naturalH;
    else if (w <= 0)
        w = h * naturalW / naturalH;
    else if (h <= 0)
        h = w * naturalH / naturalW;
}

} // namespace vnpdf::internal
