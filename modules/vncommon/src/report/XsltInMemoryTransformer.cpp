#include <vncommon/report/XsltInMemoryTransformer.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace
{
// libxml2 and libxslt must set up their global state once, on one thread, before
// transformations run side by side on worker threads: the style sheet reader sets up
// libxslt's extension registry lazily and unguarded, so that threads parsing their first
// style sheets at once each make a lock of their own (and all but one are lost).
void InitialiseXmlLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xsltInitGlobals();
    });
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

// Whether the text holds nothing that could be a root element: only what may stand before one
// (an XML declaration, processing instructions, comments) and white space.
bool HoldsNoElement(const wxString& text)
{
    size_t at = 0;
    while (at < text.length())
    {
        const wxUniChar c = text[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            ++at;
            continue;
        }
        wxString close;
        if (text.compare(at, 2, "<?") == 0)
            close = "?>";
        else if (text.compare(at, 4, "<!--") == 0)
            close = "-->";
        else
            return false;
        const size_t end = text.find(close, at + 2);
        if (end == wxString::npos)
            return false;
        at = end + close.length();
    }
    return true;
}

struct TransformContextDeleter
{
    void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};
} // namespace

XsltInMemoryTransformer::XsltInMemoryTransformer() = default;

XsltInMemoryTransformer::~XsltInMemoryTransformer()
{
    if (m_styleSheet)
        xsltFreeStylesheet(m_styleSheet);
    if (m_sourceDocument)
        xmlFreeDoc(m_sourceDocument);
    if (m_resultDocument)
        xmlFreeDoc(m_resultDocument);
    if (m_resultBuffer)
        xmlFree(m_resultBuffer);
}

wxXmlNode* XsltInMemoryTransformer::Transform(const wxString& xml, const wxString& styleSheetPath,
                                              const wxString& unitSystem, const wxString& decimalSeparator,
                                              int pageList)
{
    DoTransform(xml, styleSheetPath, unitSystem, decimalSeparator, pageList);
    ConvertResultStringToXmlDoc();
    return GetXmlDocumentDetachedRoot();
}

void XsltInMemoryTransformer::DoTransform(const wxString& xml, const wxString& styleSheetPath,
                                          const wxString& unitSystem, const wxString& decimalSeparator,
                                          int pageList)
{
    InitialiseXmlLibraries();

    const std::string pageListText = ToUtf8(wxString::Format("%d", pageList));
    const std::string unitSystemText = ToUtf8(unitSystem);
    const std::string separatorText = ToUtf8(decimalSeparator);

    const std::string fileName(static_cast<const char*>(wxFileName(styleSheetPath).GetFullPath().fn_str()));
    m_styleSheet = xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(fileName.c_str()));
    if (!m_styleSheet)
        throw std::runtime_error("Failed to parse XSLT stylesheet: " + fileName);

    const std::string source = ToUtf8(xml);
    m_sourceDocument = xmlReadDoc(reinterpret_cast<const xmlChar*>(source.c_str()), nullptr, nullptr, 0);
    if (!m_sourceDocument)
        throw std::runtime_error("Failed to parse XML document");

    // The unit system and separator come from the project and the user: they are
    // handed over as string values, never as XPath expressions, so no text can
    // change what the style sheet does. The page list is a number we formatted.
    std::unique_ptr<xsltTransformContext, TransformContextDeleter> context(
        xsltNewTransformContext(m_styleSheet, m_sourceDocument));
    if (!context)
        throw std::runtime_error("XSLT transformation failed");
    int rc = xsltQuoteOneUserParam(context.get(), reinterpret_cast<const xmlChar*>("unitsystem"),
                                   reinterpret_cast<const xmlChar*>(unitSystemText.c_str()));
    rc |= xsltQuoteOneUserParam(context.get(), reinterpret_cast<const xmlChar*>("decsep"),
                                reinterpret_cast<const xmlChar*>(separatorText.c_str()));
    rc |= xsltEvalOneUserParam(context.get(), reinterpret_cast<const xmlChar*>("pagelist"),
                               reinterpret_cast<const xmlChar*>(pageListText.c_str()));
    if (rc != 0)
        throw std::runtime_error("XSLT transformation failed");

    xmlResetLastError();
    m_resultDocument = xsltApplyStylesheetUser(m_styleSheet, m_sourceDocument, nullptr, nullptr, nullptr,
                                               context.get());
    if (!m_resultDocument || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED)
    {
        std::string message = "XSLT transformation failed";
        const xmlError* error = xmlGetLastError();
        if (error && error->message)
        {
            std::string text = error->message;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            message += "\nError: " + text + "\nLine: " + std::to_string(error->line);
            if (error->file)
                message += std::string("\nFile: ") + error->file;
        }
        throw std::runtime_error(message);
    }

    int length = 0;
    xmlChar* buffer = nullptr;
    if (xsltSaveResultToString(&buffer, &length, m_resultDocument, m_styleSheet) != 0 || !buffer || length <= 0)
    {
        if (buffer)
            xmlFree(buffer);
        throw std::runtime_error("Failed to convert transformation result to string");
    }
    m_resultBuffer = buffer;
    m_resultText = wxString::FromUTF8(reinterpret_cast<const char*>(m_resultBuffer), static_cast<size_t>(length));
}

void XsltInMemoryTransformer::ConvertResultStringToXmlDoc()
{
    wxStringInputStream stream(m_resultText);
    // wxXmlDocument reports parse errors through wxLog; keep them out of the way.
    wxLogNull noLog;
    if (m_resultText.empty() || !m_resultXml.Load(stream))
    {
        // A result that is well formed but holds no element at all is mark-up without its root.
        if (!m_resultText.empty() && HoldsNoElement(m_resultText))
            throw std::runtime_error("PDF Report: Markup invalid.");
        throw std::runtime_error("Unable to load xml structure from xslt transformed buffer");
    }
    if (!m_resultXml.GetRoot())
        throw std::runtime_error("PDF Report: Markup invalid.");
}

wxXmlNode* XsltInMemoryTransformer::GetXmlDocumentDetachedRoot()
{
    return m_resultXml.DetachRoot();
}
