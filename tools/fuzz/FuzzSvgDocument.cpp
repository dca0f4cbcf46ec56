// A whole drawing document drawn into a report page.
#include <vncommon/report/SvgToPdfConverter.h>
#include <vnpdf/PdfDocument.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The toolkit sees no command line: the driver's options are not its own.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    wxXmlDocument doc;
    if (!doc.Load(in) || !doc.GetRoot())
        return 0;
    vnpdf::PdfDocument pdf(wxPORTRAIT, "mm", wxPAPER_A4);
    pdf.AddPage();
    pdf.SetFont("Arial", vnpdf::PdfFontStyle::Regular, 10);
    SvgToPdfConverter converter;
    try
    {
        converter.ConvertSvgToPdf(doc.GetRoot(), &pdf, 5, 5, 100, 100);
    }
    catch (const std::exception&)
    {
        // the report catches what the drawing throws
    }
    // The page must still be written: a failure here loses the whole report.
    pdf.CloseAndGetBuffer();
    return 0;
}
