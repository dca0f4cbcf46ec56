/*
 * Draws the pictures of a report: process diagrams and SVG plant drawings. A diagram element is
 * looked up by type in the handler map, which has to be filled first; its handler records the
 * picture in a PDF template and places that on the page at the position and width asked for. A
 * plant element either picks a configured graphic by project and step or loads one from a file or
 * an archive. Both ways end in DrawSvgPlantOverview, which fills the placeholders in a work copy
 * before converting it. Failed loads are added to the problem list, while a bad step number
 * throws.
 */
#include "printing/ZuvuvuzReport.h"

#include "printing/DrawingAdapters.h"

#include <vncommon/BaseDiagram.h>
#include <vncommon/VTLocale.h>
#include <vncommon/report/XMLHelpers.h>
#include <vnpdf/PdfDC.h>

#if __has_include(<vncommon/report/SvgToPdfConverter.h>)
#include <vncommon/report/SvgToPdfConverter.h>
// Set only when the converter header is found; without it plant drawings still load and get their
// texts, but end as an entry in the problem list.
#define VN_HAVE_SVG_CONVERTER 1
#endif
#if __has_include(<vncommon/report/ROPassDiagram.h>) && __has_include(<vncommon/report/ROOverviewDiagram.h>)
#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>
// Both headers must be present: if one is absent, the pass and the overview diagram are both
// replaced by a problem entry.
#define VN_HAVE_RO_DIAGRAMS 1
#endif

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <stdexcept>

namespace {
// Reads a whole decimal number. A missing, empty or partly numeric value counts as 0, so "12.5"
// gives 0 and not 12.
int IntAttribute(const wxXmlNode* node, const wxString& name)
{
    long value = 0;
    if (!node->GetAttribute(name, "").ToLong(&value, 10))
        return 0;
    return static_cast<int>(value);
}

// The step number of a plant drawing; a style sheet that leaves it out is broken.
long ValidatedStepId(const wxXmlNode* node)
{
    // Missing and malformed values both throw, with different texts, and nothing in this file
    // catches them. The range is not checked here: "0" and "-1" pass, "3a" does not.
    const wxString text = node->GetAttribute("stepid", "");
    if (text.empty())
        throw std::runtime_error("XSLT attribute stepid missing");
    long value = 0;
    if (!text.ToLong(&value, 10))
        throw std::runtime_error("Invalid XSLT attribute stepid");
    return value;
}

// Searches depth first in document order, so for a text element whose words sit in a nested tspan
// it returns the text node inside the tspan. Null means there is no text at any depth.
wxXmlNode* FirstTextNode(wxXmlNode* node)
{
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child;
        if (wxXmlNode* inner = FirstTextNode(child))
            return inner;
    }
    return nullptr;
}
} // namespace

// ----- diagrams -----

void ZuvuvuzReport::CreateDiagramHandlerMap()
{
    using Operation = void (ZuvuvuzReport::*)(const wxXmlNode*, const wxPoint&, double);
    // Wraps a member function as a plain callable. The lambda holds this, so the map's entries
    // work only for the report object that built them.
    auto handler = [this](Operation operation) {
        return [this, operation](const wxXmlNode* n, const wxPoint& p, double w) { (this->*operation)(n, p, w); };
    };
    // The keys must be lower case, because CallDiagramNodeHandler lowers the type before it
    // searches here.
    m_diagramHandlers = {
        {"pass", handler(&ZuvuvuzReport::AddROPassDiagram)},
        {"overview", handler(&ZuvuvuzReport::AddROOverviewDiagram)},
        {"uf_design", handler(&ZuvuvuzReport::AddUFDesignDiagram)},
        {"uf_backwash", handler(&ZuvuvuzReport::AddUFBackwashDiagram)},
        {"uf_overview", handler(&ZuvuvuzReport::AddUFOverviewDiagram)},
        {"uf_overview_seawater", handler(&ZuvuvuzReport::AddUFOverviewDiagramSeawater)},
    };
}

void ZuvuvuzReport::AddUFDesignDiagram(const wxXmlNode* node, const wxPoint& position, double width)
{
    AddUFDiagram(node, position, width, ZuvuvuzReportDiagramFactory::UFDesign);
}

void ZuvuvuzReport::AddUFBackwashDiagram(const wxXmlNode* node, const wxPoint& position, double width)
{
    AddUFDiagram(node, position, width, ZuvuvuzReportDiagramFactory::UFBackwash);
}

void ZuvuvuzReport::AddUFOverviewDiagram(const wxXmlNode* node, const wxPoint& position, double width)
{
    AddUFDiagram(node, position, width, ZuvuvuzReportDiagramFactory::UFOverview);
}

void ZuvuvuzReport::AddUFOverviewDiagramSeawater(const wxXmlNode* node, const wxPoint& position, double width)
{
    AddUFDiagram(node, position, width, ZuvuvuzReportDiagramFactory::UFOverviewSeawater);
}

void ZuvuvuzReport::CallDiagramNodeHandler(const wxXmlNode* node)
{
    const wxString type = node->GetAttribute("type", "").Lower();
    const wxPoint position = XMLHelpers::AttributePairAsPoint(node, {"x", "y"}, wxPoint(0, 0));
    const long width = XMLHelpers::AttributeAsLong(node, "width");
    // A type without a handler is passed over with no problem entry; "UF_Design" and "uf_design"
    // find the same one.
    auto it = m_diagramHandlers.find(type);
    if (it != m_diagramHandlers.end())
        it->second(node, position, static_cast<double>(width));
}

void ZuvuvuzReport::AddROPassDiagram(const wxXmlNode* node, const wxPoint& position, double width)
{
#ifdef VN_HAVE_RO_DIAGRAMS
    // The diagram gets the flag as it stands now, so the module's value must be set before its
    // pass diagram is reached.
    ROPassDiagram diagram(node, m_hasVOZI);
    DrawDiagram(diagram, position.x, position.y, width, 460, 180);
#else
    (void)node, (void)position, (void)width;
    Problem("Pass diagram not drawn: not available in this build");
#endif
}

void ZuvuvuzReport::AddROOverviewDiagram(const wxXmlNode* node, const wxPoint& position, double width)
{
#ifdef VN_HAVE_RO_DIAGRAMS
    ROOverviewDiagram diagram(node);
    // The translator calls back into this report, so the words follow the printout's language; the
    // diagram is a local and ends before the report does.
    diagram.SetTranslator([this](const wxString& text) { return TranslateWord(text); });
    DrawDiagram(diagram, position.x, position.y, width, 540, 200);
#else
    (void)node, (void)position, (void)width;
    Problem("Overview diagram not drawn: not available in this build");
#endif
}

void ZuvuvuzReport::AddUFDiagram(const wxXmlNode* node, const wxPoint& position, double width,
                                 ZuvuvuzReportDiagramFactory::DiagramType type)
{
    // The factory is an optional part of the configuration; without it the report goes on and only
    // lists the lost diagram.
    if (!m_config.diagramFactory)
    {
        Problem("Diagram not drawn: the report has no diagram factory");
        return;
    }
    ZuvuvuzReportDiagramFactory::Config config;
    config.node = node;
    config.type = type;
    config.width = width;
    config.translate = [this](const wxString& text) { return TranslateWord(text); };
    // The cast loses nothing for widths from CallDiagramNodeHandler, which reads them as whole
    // numbers.
    DrawDiagram(m_config.diagramFactory->Create(config), position, static_cast<long>(width));
}

void ZuvuvuzReport::DrawDiagram(BaseDiagram& diagram, double x, double y, double width, double templateWidth,
                                double templateHeight)
{
    // The diagram always draws at its template size, whatever width the page wants; only
    // UseTemplate scales. A pass diagram is drawn 460 wide, so a requested width of 230 shows it
    // at half size.
    BeginTemplate(0, 0, templateWidth, templateHeight);
    {
        // The inner block destroys the device context before EndTemplate, so anything it still
        // does on destruction falls inside the open template.
        vnpdf::PdfDC dc(*this, templateWidth, templateHeight);
        dc.SetMapMode(wxMM_METRIC);
        diagram.Draw(dc, static_cast<int>(templateWidth), static_cast<int>(templateHeight), false);
    }
    const int id = EndTemplate();
    UseTemplate(id, x, y, width, 0);
}

void ZuvuvuzReport::DrawDiagram(const std::unique_ptr<ZuvuvuzReportDiagram>& diagram, const wxPoint& position, long width)
{
    // A null diagram is skipped silently, unlike an invalid image, which is listed as a problem.
    if (!diagram)
        return;
    const wxImage image = diagram->GetImage();
    if (!image.IsOk())
    {
        Problem("Diagram not drawn: empty image");
        return;
    }
    // The picture fills its template, which the page then scales to the width asked for.
    BeginTemplate(0, 0, image.GetWidth(), image.GetHeight());
    // The template has the image's own pixel size, so an 800 by 400 image is placed at 0, 0 and
    // covers an 800 by 400 template exactly.
    Image(diagram->GetName(), image, 0, 0, image.GetWidth(), image.GetHeight());
    const int id = EndTemplate();
    UseTemplate(id, position.x, position.y, width, 0);
}

// ----- plant overview graphics -----

std::vector<SvgGraphicInfo<ArchiveLoadPolicy>> ZuvuvuzReport::GetProjectGraphics(const wxString& projectUuid) const
{
    auto it = m_config.graphics.find(projectUuid);
    if (it == m_config.graphics.end())
    {
        wxLogDebug("No graphic for project with UUID %s found", projectUuid);
        return {};
    }
    // Returns a copy of the list, so callers can alter their graphics without touching the
    // configuration. An unknown project gives an empty list instead of an error.
    return it->second;
}

std::vector<std::shared_ptr<TextReplaceMapping>> ZuvuvuzReport::FixedReplacements(const wxXmlNode* firstChild) const
{
    // Takes a first sibling, not a parent, and makes one fixed replacement per node in mark-up
    // order; null gives an empty list.
    std::vector<std::shared_ptr<TextReplaceMapping>> result;
    for (const wxXmlNode* n = firstChild; n; n = n->GetNext())
        result.push_back(
            std::make_shared<StaticReplaceMapping>(n->GetAttribute("element", ""), n->GetAttribute("value", "")));
    return result;
}

SvgGraphicInfo<FileLoadPolicy> ZuvuvuzReport::GetGraphic(const wxString& fileName, const wxXmlNode* firstChild)
{
    wxLogDebug("GetGraphic called with filename: %s", fileName);
    // Splits at the last slash. "/ro/pass.svg" has it at index 3, which gives the name "pass.svg"
    // and the folder "data/ro"; a bare "pass.svg" is looked for in "data".
    const int slash = fileName.Find('/', true);
    const wxString name = slash == wxNOT_FOUND ? fileName : fileName.Mid(slash + 1);
    const wxString resourcePath = slash == wxNOT_FOUND ? wxString("data") : "data" + fileName.Left(slash);
    try
    {
        return SvgGraphicInfo<FileLoadPolicy>(name.utf8_string(), resourcePath.utf8_string(),
                                              m_config.unitSystem.utf8_string(), FixedReplacements(firstChild));
    }
    catch (const std::exception& e)
    {
        // A drawing that cannot be loaded must not stop the report, so the exception becomes a
        // problem entry and the caller gets a default graphic.
        Problem(wxString::Format("Could not create Graphic %s: %s", fileName, wxString::FromUTF8(e.what())));
        return {};
    }
}

SvgGraphicInfo<ArchiveLoadPolicy> ZuvuvuzReport::GetGraphicArchive(const wxString& archivePath,
                                                                   const wxXmlNode* firstChild)
{
    wxLogDebug("GetGraphic called with filename: %s", archivePath);
    try
    {
        return SvgGraphicInfo<ArchiveLoadPolicy>(archivePath.utf8_string(), m_config.graphicsFolder.utf8_string(),
                                                 m_config.unitSystem.utf8_string(), FixedReplacements(firstChild));
    }
    catch (const std::exception& e)
    {
        Problem(wxString::Format("Could not create Graphic %s: %s", archivePath, wxString::FromUTF8(e.what())));
        return {};
    }
}

void ZuvuvuzReport::AddPlantOverview(const wxXmlNode* node)
{
    const long step = ValidatedStepId(node);
    const auto graphics = GetProjectGraphics(node->GetAttribute("projectuuid", ""));
    // Steps count from 1 and the list from 0: with three graphics, step 3 takes index 2, while
    // steps 0 and 4 draw nothing. The check comes before the cast to size_t, which would turn a
    // negative step into a huge index.
    if (step >= 1 && step <= static_cast<long>(graphics.size()))
    {
        auto graphic = graphics[static_cast<size_t>(step - 1)];
        DrawSvgPlantOverview(node, graphic);
    }
}

void ZuvuvuzReport::AddPlantOverviewXml(const wxXmlNode* node)
{
    // Called for its exceptions only; the drawing is chosen by file name, but the step number is
    // still required.
    ValidatedStepId(node);
    const wxString fileName = node->GetAttribute("filename", "");
    if (fileName.StartsWith("#zip:"))
    {
        // The prefix "#zip:" is five characters long, so Mid(5) leaves the bare archive path.
        auto graphic = GetGraphicArchive(fileName.Mid(5), node->GetChildren());
        DrawSvgPlantOverview(node, graphic);
    }
    else
    {
        auto graphic = GetGraphic(fileName, node->GetChildren());
        DrawSvgPlantOverview(node, graphic);
    }
}

template <typename Policy>
void ZuvuvuzReport::ReplaceSvgPlaceholders(SvgGraphicInfo<Policy>& graphic, wxXmlNode* node)
{
    const wxString id = node->GetAttribute("id", "");
    for (const auto& replacement : graphic.replacements)
    {
        // The first replacement with the element's id wins. Only the element's first text node is
        // changed, and an element without text stays as it is.
        if (replacement && replacement->GetId() == id)
        {
            if (wxXmlNode* text = FirstTextNode(node))
                text->SetContent(graphic.DisplayValueOf(*replacement));
            break;
        }
    }
    // Children are visited after their parent, so a nested element with its own replacement
    // overwrites a text the parent's replacement has put there.
    for (wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            ReplaceSvgPlaceholders(graphic, child);
}

template <typename Policy>
void ZuvuvuzReport::DrawSvgPlantOverview(const wxXmlNode* node, SvgGraphicInfo<Policy>& graphic)
{
    // Drawings are labelled in English; the guard switches back to the user's language after.
    LanguageGuard english("en_EN");

    int x = IntAttribute(node, "x"), y = IntAttribute(node, "y");
    int w = IntAttribute(node, "w"), h = IntAttribute(node, "h");
    wxLogDebug("DrawSvgPlantOverview - x=%d, y=%d, w=%d, h=%d", x, y, w, h);
    // Zero stands for "not given", and each side falls back separately: w="100" without h gives
    // 100 by 190.
    if (w == 0)
        w = 270;
    if (h == 0)
        h = 190;
    // Adds no problem entry here, since GetGraphic and GetGraphicArchive have already listed a
    // failed load.
    if (!graphic.document)
        return;
    // Copies the whole tree, so the loaded document keeps its placeholders and a later drawing
    // starts from them again.
    graphic.workDocument = *graphic.document;
    wxXmlNode* root = graphic.workDocument.GetRoot();
    if (!root)
    {
        Problem("SVG root is NULL!");
        return;
    }
    // The work copy belongs to this drawing alone: a module may change it and take the values it
    // handles itself before the others go into the texts.
    const std::vector<std::shared_ptr<TextReplaceMapping>> allReplacements = graphic.replacements;
    // Must run before the placeholders are filled, because it may remove entries from the list
    // that ReplaceSvgPlaceholders then reads.
    printing::AdaptDrawing(m_currentComponentType, *root, graphic.replacements, graphic.unitSystem);
    ReplaceSvgPlaceholders(graphic, root);
    // The graphic belongs to the caller, so it gets its full list back. Only the list is restored;
    // the mappings themselves are shared through pointers.
    graphic.replacements = allReplacements;
    wxLogDebug("SVG attributes - width=%s, height=%s, viewBox=%s", root->GetAttribute("width", "not set"),
               root->GetAttribute("height", "not set"), root->GetAttribute("viewBox", "not set"));
    wxLogDebug("About to call ConvertSvgToPdf with x=%f, y=%f, w=%f, h=%f", double(x), double(y), double(w),
               double(h));
#ifdef VN_HAVE_SVG_CONVERTER
    // The drawing sets colours, line width and font as it goes; the pages after it keep the
    // report's own.
    const wxColour draw = GetDrawColour(), fill = GetFillColour(), text = GetTextColour();
    const double lineWidth = GetLineWidth();
    const wxString family = GetFontFamily();
    const int style = GetFontStyle();
    const double size = GetFontSize();
    SvgToPdfConverter converter;
    const bool ok = converter.ConvertSvgToPdf(root, this, x, y, w, h);
    wxLogDebug("ConvertSvgToPdf returned: %s", ok ? "true" : "false");
    SetDrawColour(draw);
    SetFillColour(fill);
    SetTextColour(text);
    SetLineWidth(lineWidth);
    SetFont(family, style, size);
#else
    Problem("Plant drawing not rendered: no SVG converter in this build");
#endif
}

// The template's body is visible only in this file, so other sources can link just the policies
// instantiated here. A new load policy needs its own line, placed after the definition.
template void ZuvuvuzReport::DrawSvgPlantOverview<FileLoadPolicy>(const wxXmlNode*, SvgGraphicInfo<FileLoadPolicy>&);
template void ZuvuvuzReport::DrawSvgPlantOverview<ArchiveLoadPolicy>(const wxXmlNode*,
                                                                     SvgGraphicInfo<ArchiveLoadPolicy>&);
