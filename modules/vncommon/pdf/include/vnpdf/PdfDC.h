#pragma once

// A wxDC that draws onto the current page (or template) of a PdfDocument as vectors, with
// real text. One device unit is one point; with SetMapMode(wxMM_METRIC) one logical unit
// is one millimetre. Needs wx's GUI to be initialised. Destroy the DC before the document
// moves to another page or template.

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

namespace vnpdf
{

class PdfDocument;

class PdfDC : public wxGCDC
{
public:
    // width and height: the drawing area in the document's user unit (reported by GetSize
    // in points).
    PdfDC(PdfDocument& document, double width, double height);
    ~PdfDC() override;

    double GetAreaWidth() const { return m_width; }
    double GetAreaHeight() const { return m_height; }

private:
    double m_width;
    double m_height;
};

} // namespace vnpdf
