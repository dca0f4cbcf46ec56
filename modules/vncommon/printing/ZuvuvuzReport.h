#pragma once

#include "printing/ReportInterfaces.h"
#include "printing/SvgGraphicInfo.h"
#include "printing/ZuvuvuzReportConfig.h"

#include <vncommon/messages/IMessageManager.h>
#include <vncommon/report/SvgLoadPolicies.h>
#include <vnpdf/PdfDocument.h>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseDiagram;
class wxXmlNode;

// Renders one report mark-up document into a PDF: page headers, cells, bookmarks, rich text,
// diagrams, plant drawings, the project's messages and the closing disclaimer pages.
// Problems with the input that do not stop the report (an unreadable image or drawing, an
// unknown font, mark-up the PDF layer rejects) are skipped and listed by GetProblems.
class ZuvuvuzReport : public vnpdf::PdfDocument
{
public:
    ZuvuvuzReport(ZuvuvuzReportConfig&& config, const ITranslationProvider& translationProvider);
    ~ZuvuvuzReport() override;

    // Renders the mark-up below root, adds the disclaimer pages and returns the PDF bytes;
    // the stream stays owned by the report.
    const wxMemoryOutputStream& CreateReport(const wxXmlNode* root);
    void Create(const wxXmlNode* root);
    void CreateAndSaveFile(const wxXmlNode* root);
    void AddDisclaimer();

    void Header() override;

    // Set-up steps (also run by the entry points).
    void PrepareReportSettings();
    void SetReportBaseLayout();
    void SetupPageNumbering();
    void SetupFontSearchPath();
    void EnableTranslation() { m_translationEnabled = true; }

    // Mark-up walk.
    void CreateReportPartFromXML(const wxXmlNode* node);
    void CallXmlNodeHandler(const wxXmlNode* node);
    std::unique_ptr<messages::IMessageManager> MakeMessageManager(const std::string& moduleType) const;
    void PrintMessages(const std::vector<std::string>& texts, const std::string& moduleType);

    // Drawing helpers for other report code.
    void ClosePdfPath(int style);
    void TransformWithYAxis(double a, double b, double c, double d, double e, double f);
    // The image type is read from the file's content; `type` names it for files whose content
    // the caller knows (kept for callers that pass it). `mask` is a number from ImageMask, 0 for
    // none.
    void ImageByPoint(const wxString& file, const wxPoint& point, double width, double height,
                      const wxString& type = wxEmptyString, const wxString& link = wxEmptyString, int mask = 0);
    void SetXYByPoint(const wxPoint& point) { SetXY(point.x, point.y); }
    void EnableAutoPageBreak() { SetAutoPageBreak(true, 0); }
    void DisableAutoPageBreak() { SetAutoPageBreak(false, 0); }
    wxString GetFullXSLTFilePath(const wxString& fileName) const;

    std::vector<SvgGraphicInfo<ArchiveLoadPolicy>> GetProjectGraphics(const wxString& projectUuid) const;
    SvgGraphicInfo<FileLoadPolicy> GetGraphic(const wxString& fileName, const wxXmlNode* firstChild);
    SvgGraphicInfo<ArchiveLoadPolicy> GetGraphicArchive(const wxString& archivePath, const wxXmlNode* firstChild);
    template <typename Policy>
    void DrawSvgPlantOverview(const wxXmlNode* node, SvgGraphicInfo<Policy>& graphic);

    // Accessors.
    wxString GetDefaultFont() const { return m_defaultFont; }
    wxString GetModuleType() const { return m_moduleType; }
    wxString GetCurrentComponenType() const { return m_currentComponentType; }
    wxString GetTimeStamp() const { return m_timestamp; }
    wxString GetZuvuvuzLogoFilePath() const { return m_logoFilePath; }
    wxString GetVersionInfo() const { return m_config.versionInfo; }
    wxString GetUnitSystem() const { return m_config.unitSystem; }
    wxString GetProjectNumber() const { return m_config.projectNumber; }
    wxString GetProjectTitle() const { return m_config.projectTitle; }
    wxString GetProjectAgent() const { return m_config.projectAgent; }
    wxString GetPdfFileName() const { return m_config.pdfFileName; }
    wxString GetLongTitle() const { return m_config.longTitle; }
    wxString GetShortTitle() const { return m_config.shortTitle; }
    bool HasCompanyLogo() const { return !m_config.companyLogo.empty(); }
    bool HasLongTitle() const { return !m_config.longTitle.empty(); }
    bool HasShortTitle() const { return !m_config.shortTitle.empty(); }
    bool HasVOZI() const { return m_hasVOZI; }
    void SetDefaultFont(const wxString& font) { m_defaultFont = font; }
    void SetModuleType(const wxString& type) { m_moduleType = type; }
    void SetCurrentComponentType(const wxString& type) { m_currentComponentType = type; }
    void SetHasVOZI(bool has) { m_hasVOZI = has; }

    // What the report skipped, in the order met.
    const std::vector<wxString>& GetProblems() const { return m_problems; }

    // Disclaimer pages.
    void AddDisclaimerHeader();
    void AddDisclaimerMainPart();
    void AddVOZIDisclaimer();

    // Web address named in the closed-circuit note.
    static const char* const PatentHolderAddress;

private:
    void CreateTimestampString();
    void CreateZuvuvuzLogoFilePath();
    void CreateXMLHandlerMap();
    void CreateDiagramHandlerMap();
    void SetReportMetaData();
    void AddSpecialFonts();
    void AddFontUTF(const wxString& name);
    void AddFontCJK_UNI(const wxString& name);
    void AddFontCJK_UNI_Regular(const wxString& name);
    void AddFontCJK_UNI_Bold(const wxString& name);
    void AddDefaultFont();
    void AddDisclaimerPages();

    // Header parts.
    void AddHeaderLogos();
    void AddMainTitle();
    void AddLongTitle();
    void AddShortTitle();
    void AddModuleType();
    void AddHeaderLine();
    void AddTimestamp();
    void AddPageNumber();

    // Element handlers.
    void GetProjectTypeFromXML(const wxXmlNode* node);
    void GetProjectTitleFromXML(const wxXmlNode* node);
    void AddPageFromXML(const wxXmlNode* node);
    void AddCompanyLogo(const wxXmlNode* node);
    void AddBookmark(const wxXmlNode* node);
    void SetPosition(const wxXmlNode* node);
    void AddLineFeed(const wxXmlNode* node);
    void AddCell(const wxXmlNode* node);
    void AddXMLCell(const wxXmlNode* node);
    void AddDiagram(const wxXmlNode* node);
    void AddMessages(const wxXmlNode* node);
    void AddPlantOverview(const wxXmlNode* node);
    void AddPlantOverviewXml(const wxXmlNode* node);

    // Diagrams.
    void CallDiagramNodeHandler(const wxXmlNode* node);
    void AddROPassDiagram(const wxXmlNode* node, const wxPoint& position, double width);
    void AddROOverviewDiagram(const wxXmlNode* node, const wxPoint& position, double width);
    void AddUFDesignDiagram(const wxXmlNode* node, const wxPoint& position, double width);
    void AddUFBackwashDiagram(const wxXmlNode* node, const wxPoint& position, double width);
    void AddUFOverviewDiagram(const wxXmlNode* node, const wxPoint& position, double width);
    void AddUFOverviewDiagramSeawater(const wxXmlNode* node, const wxPoint& position, double width);
    // The four above: one picture of the diagram factory.
    void AddUFDiagram(const wxXmlNode* node, const wxPoint& position, double width,
                      ZuvuvuzReportDiagramFactory::DiagramType type);
    void DrawDiagram(BaseDiagram& diagram, double x, double y, double width, double templateWidth,
                     double templateHeight);
    void DrawDiagram(const std::unique_ptr<ZuvuvuzReportDiagram>& diagram, const wxPoint& position, long width);

    std::string Translate(const std::string& text) const;
    // A word of a diagram in the printout's language, as the pages around it read.
    wxString TranslateWord(const wxString& text) const;
    void Problem(const wxString& text);
    std::vector<std::shared_ptr<TextReplaceMapping>> FixedReplacements(const wxXmlNode* firstChild) const;
    template <typename Policy>
    void ReplaceSvgPlaceholders(SvgGraphicInfo<Policy>& graphic, wxXmlNode* node);

    bool m_flipYAxis = true;
    std::map<wxString, std::function<void(const wxXmlNode*)>> m_xmlHandlers;
    std::map<wxString, std::function<void(const wxXmlNode*, const wxPoint&, double)>> m_diagramHandlers;
    ZuvuvuzReportConfig m_config;
    wxString m_defaultFont = "Arial";
    wxString m_moduleType;
    wxString m_timestamp;
    wxString m_currentComponentType;
    wxString m_logoFilePath;
    bool m_hasVOZI = false;
    // Any module of the report is a closed-circuit one: the disclaimer then carries its note,
    // whichever module comes last.
    bool m_reportHasVOZI = false;
    bool m_translationEnabled = false;
    bool m_logoProblemReported = false;
    const ITranslationProvider& m_translationProvider;
    std::vector<wxString> m_problems;
};
