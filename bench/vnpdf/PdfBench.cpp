// A report-like document: 50 landscape pages, each with the usual header (logo, titles,
// time stamp, page x of total), a table of cells and one flow diagram drawn into a template.

#include "vnpdf/PdfDocument.h"
#include "vnpdf/PdfFontManager.h"

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <cmath>

using namespace vnpdf;

namespace
{

// BuildReport does not call Header itself: the override is left to the document's page handling.
// The logo is built once per document and reused by each heading.
class ReportDocument : public PdfDocument
{
public:
    ReportDocument() : PdfDocument(wxLANDSCAPE, "mm")
    {
        // The picture is computed, so the run needs no image file. Red starts again at 0 from
        // column 256 and green ends at 99 * 2 = 198, so both stay within a byte.
        m_logo.Create(300, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                m_logo.SetRGB(x, y, x % 256, y * 2, 128);
    }
    void Header() override
    {
        Image("logo", m_logo, 9.5, 10, 30);
        Image("logo", m_logo, 258, 10, 30);
        SetXY(125, 10);
        SetFont("BenchSans", PdfFontStyle::Bold, 15);
        Cell(50, 10, "Zuvuvuz", PdfBorder::None, 0, PdfAlign::Center);
        SetFont("BenchSans", PdfFontStyle::Regular, 10);
        SetXY(45, 17.5);
        Cell(206, 5, "Demineralization line 2, plant extension and retrofit", PdfBorder::None, 0,
             PdfAlign::Center);
        SetFontSize(9);
        Line(10, 23, 286, 23);
        SetXY(9.5, 23.5);
        Cell(30, 5, "2024-05-17 14:03:22");
        SetXY(268, 23.5);
        // The total is not known while a page is being written, so {nb} stands in for it;
        // BuildReport turns the placeholder on with AliasNbPages.
        Cell(20, 5, wxString::Format("%d/{nb}", PageNo()), PdfBorder::None, 0, PdfAlign::Right);
        // Leaves the cursor below the time stamp, which ends at 28.5, so the table starts clear of
        // the heading.
        SetY(30);
    }

private:
    wxImage m_logo;
};

// Records the drawing at 460 wide and places it at 230, half its size. Its top at 120 lies below
// the table, whose 16 rows of 5 end at 110.
void DrawDiagram(PdfDocument& doc, int page)
{
    const int tpl = doc.BeginTemplate(0, 0, 460, 180);
    doc.SetLineWidth(0.8);
    doc.SetFont("BenchSans", PdfFontStyle::Regular, 14);
    for (int stage = 0; stage < 3; ++stage)
    {
        // Stages start at 60, 190 and 320; the last curve ends at 440, still inside the template.
        const double x = 60 + stage * 130;
        doc.SetFillColour(220, 230, 255);
        doc.Rect(x, 50, 90, 40, PdfStyle::FillDraw);
        doc.Circle(x - 25, 70, 8, 0, 360, PdfStyle::Draw);
        doc.Line(x - 17, 70, x, 70);
        doc.MoveTo(x + 90, 60);
        doc.CurveTo(x + 100, 40, x + 110, 40, x + 120, 60);
        doc.EndPath(PdfStyle::Draw);
        doc.Polygon({x + 45, x + 50, x + 40}, {90, 100, 100}, PdfStyle::Fill);
        // The page number goes into the flow figure, so no two pages share the same diagram
        // content.
        doc.Text(x + 10, 75, wxString::Format("Stage %d / %d m3/h", stage + 1, 40 + page));
    }
    doc.EndTemplate();
    doc.UseTemplate(tpl, 15, 120, 230);
}

void BuildReport(ReportDocument& doc)
{
    doc.AliasNbPages();
    doc.SetMargins(10, 25);
    doc.SetAutoPageBreak(true, 5);
    for (int page = 0; page < 50; ++page)
    {
        doc.AddPage();
        doc.Bookmark(wxString::Format("Section %d", page + 1), 0, 0);
        doc.SetFont("BenchSans", PdfFontStyle::Regular, 8);
        doc.SetFillColour(235, 235, 235);
        for (int row = 0; row < 16; ++row)
        {
            for (int col = 0; col < 6; ++col)
            {
                // The figures depend only on page, row and column, so each run lays out the same
                // text; page 0, row 0, column 1 gives sin(1) * 100 = 84.147.
                const wxString text =
                    col == 0 ? wxString::Format("Parameter %d.%d", page, row)
                             : wxString::Format("%.3f", std::sin(page * 16 + row * 6 + col) * 100);
                // Only the last of the six cells ends the line, and even rows are filled.
                doc.Cell(col == 0 ? 60 : 30, 5, text, PdfBorder::Bottom, col == 5 ? 1 : 0,
                         col == 0 ? PdfAlign::Left : PdfAlign::Right, row % 2 == 0);
            }
        }
        DrawDiagram(doc, page);
    }
}

void BM_Report50Pages(benchmark::State& state)
{
    auto& fonts = PdfFontManager::Get();
    fonts.AddSearchPath("/usr/share/fonts/truetype/dejavu");
    // The library may call this function several times while it settles the iteration count, but
    // the font manager outlives each call.
    if (!fonts.IsRegistered("BenchSans"))
    {
        fonts.RegisterFont("BenchSans", "DejaVuSans.ttf", PdfFontStyle::Regular);
        fonts.RegisterFont("BenchSans", "DejaVuSans-Bold.ttf", PdfFontStyle::Bold);
    }
    size_t bytes = 0;
    for (auto _ : state)
    {
        ReportDocument doc;
        BuildReport(doc);
        bytes = doc.GetBytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // Fixed to match the loop bound in BuildReport; change both together.
    state.counters["pages"] = 50;
}
BENCHMARK(BM_Report50Pages)->Unit(benchmark::kMillisecond);

} // namespace
