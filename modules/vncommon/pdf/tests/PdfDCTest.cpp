/*
 * Draws through PdfDC with ordinary wxDC calls, saves the document and checks the result by its
 * extracted text, word positions and rendered pixels. One test draws straight onto a page, the
 * other into a template that is then placed at half size. Both set the metric map mode, so that
 * drawing coordinates are millimetres like the document's own.
 */
#include "vnpdf/PdfDC.h"
#include "PdfTestSupport.h"

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/init.h>

using namespace vnpdf;
using namespace pdftest;

namespace
{

// wx's GUI (GTK) must be up before graphics contexts and fonts can be made.
bool EnsureGui()
{
    // The initialiser runs once per process: later tests reuse the started GUI, and a failed start
    // stays false for them too.
    static bool ok = []
    {
        return guitest::StartToolkit("vnpdf_tests") && wxTheApp->CallOnInit();
    }();
    return ok;
}

class PdfDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestFonts();
        ASSERT_TRUE(EnsureGui()) << "wx GUI could not start (run under xvfb-run)";
    }
    ScratchDir m_dir;
};

} // namespace

TEST_F(PdfDCTest, DrawsShapesAndTextOnThePageInMillimetres)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    {
        // The braces destroy the device context before the document is used directly again.
        PdfDC dc(doc, doc.GetPageWidth(), doc.GetPageHeight());
        dc.SetMapMode(wxMM_METRIC);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0, 160, 0)));
        dc.DrawRectangle(100, 100, 40, 20);
        dc.SetPen(wxPen(wxColour(255, 0, 0), 1));
        dc.DrawLine(20, 150, 180, 150);
        dc.SetFont(wxFont(wxFontInfo(3).Family(wxFONTFAMILY_SWISS)));
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText("Concentrate recirculation", 20, 40);
    }
    // The document draws on normally after the device context is gone.
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.SetXY(20, 200);
    doc.Cell(50, 10, "after the diagram");
    const std::string pdf = m_dir.File("dc.pdf");
    doc.SaveAsFile(pdf);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Concentrate recirculation"), std::string::npos) << text;
    EXPECT_NE(text.find("after the diagram"), std::string::npos) << text;
    const auto words = Words(pdf, 1);
    const Word* label = FindWord(words, "Concentrate");
    ASSERT_NE(label, nullptr);
    // Word positions are in points, so the millimetres given to DrawText are converted before
    // comparing.
    EXPECT_NEAR(label->xMin, 20 * kMm, 3);
    EXPECT_NEAR(label->yMin, 40 * kMm, 6);
    const Raster r = Render(pdf, 1, m_dir.File("page"));
    ASSERT_GT(r.width, 0);
    // The rectangle covers 100 to 140 by 100 to 120 mm: two probes lie 2 mm inside opposite
    // corners, the next two just right of it and just below it.
    EXPECT_TRUE(Near(r.AtMm(102, 102), 0, 160, 0));
    EXPECT_TRUE(Near(r.AtMm(138, 118), 0, 160, 0));
    EXPECT_TRUE(Near(r.AtMm(142, 110), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(120, 123), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(100, 150), 255, 0, 0, 90));
}

TEST_F(PdfDCTest, DiagramInTemplateIsPlacedScaled)
{
    // As reports place flow diagrams: drawn in a 460 x 180 template, placed 230 wide.
    PdfDocument doc(wxLANDSCAPE, "mm");
    doc.AddPage();
    const int tpl = doc.BeginTemplate(0, 0, 460, 180);
    {
        PdfDC dc(doc, 460, 180);
        dc.SetMapMode(wxMM_METRIC);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(0, 0, 200)));
        dc.DrawRectangle(0, 0, 230, 90); // top left quarter
        dc.SetFont(wxFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS)));
        dc.DrawText("Stage", 300, 120);
    }
    doc.EndTemplate();
    doc.UseTemplate(tpl, 20, 40, 230);
    const std::string pdf = m_dir.File("tpl.pdf");
    doc.SaveAsFile(pdf);
    EXPECT_NE(PdfText(pdf).find("Stage"), std::string::npos);
    const Raster r = Render(pdf, 1, m_dir.File("page"));
    // At half size the 230 x 90 rectangle becomes 115 x 45 mm and covers 20 to 135 by 40 to 85 mm.
    // The probe at 133, 83 is just inside its far corner and the one at 138, 88 just outside, so a
    // wrong scale fails one of them.
    EXPECT_TRUE(Near(r.AtMm(22, 42), 0, 0, 200));
    EXPECT_TRUE(Near(r.AtMm(133, 83), 0, 0, 200));
    EXPECT_TRUE(Near(r.AtMm(138, 88), 255, 255, 255));
}
