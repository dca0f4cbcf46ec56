// The report mark-up document that the report renderer turns into pages.
#include <printing/ZuvuvuzReport.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <clocale>
#include <cstdint>
#include <stdexcept>

namespace
{
class SameText : public ITranslationProvider
{
public:
    std::string Translate(const std::string& text) const override { return text; }
};

class PlainBuilder : public IMessageBuilder
{
public:
    std::string BuildMessage(const std::string&, const std::string& text, const std::string&) const override
    {
        return text;
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The toolkit sees no command line: the driver's options are not its own.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    wxInitAllImageHandlers();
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
    ZuvuvuzReportConfig config;
    config.projectNumber = "P-1";
    config.projectTitle = "Fuzz";
    config.unitSystem = "iso";
    config.font.name = "DejaVu Sans";
    config.resourcePath = wxFileName::GetTempDir();
    config.messageBuilder = std::make_unique<PlainBuilder>();
    SameText tr;
    ZuvuvuzReport report(std::move(config), tr);
    try
    {
        report.CreateReport(doc.GetRoot());
    }
    catch (const std::exception&)
    {
        // malformed mark-up is reported by a std::exception naming the attribute
    }
    return 0;
}
