#pragma once

#include <wx/string.h>
#include <wx/xml/xml.h>

struct _xsltStylesheet;
struct _xmlDoc;

// Applies one report style sheet to an XML text held in memory and hands the
// result back as a wxWidgets XML tree. One instance serves one transformation.
class XsltInMemoryTransformer
{
public:
    XsltInMemoryTransformer();
    virtual ~XsltInMemoryTransformer();

    XsltInMemoryTransformer(const XsltInMemoryTransformer&) = delete;
    XsltInMemoryTransformer& operator=(const XsltInMemoryTransformer&) = delete;

    // Returns the root of the transformed document; the caller owns it.
    // Throws std::runtime_error on every failure.
    wxXmlNode* Transform(const wxString& xml, const wxString& styleSheetPath, const wxString& unitSystem,
                         const wxString& decimalSeparator, int pageList);

private:
    void DoTransform(const wxString& xml, const wxString& styleSheetPath, const wxString& unitSystem,
                     const wxString& decimalSeparator, int pageList);
    void ConvertResultStringToXmlDoc();
    wxXmlNode* GetXmlDocumentDetachedRoot();

    _xsltStylesheet* m_styleSheet = nullptr;
    _xmlDoc* m_sourceDocument = nullptr;
    _xmlDoc* m_resultDocument = nullptr;
    wxString m_resultText;
    wxXmlDocument m_resultXml;
    unsigned char* m_resultBuffer = nullptr;
};
