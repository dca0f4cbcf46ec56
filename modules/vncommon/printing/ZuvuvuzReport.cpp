/*
 * Turns the XML mark-up of a report into a PDF. Create prepares fonts and layout, walks the
 * mark-up and passes each element to the handler registered for its name, then appends the
 * disclaimer. Handlers draw at the document's current position and font, so the order of elements
 * decides the result, and they leave values for later steps: the module name for the page header,
 * the closed-circuit flags for the disclaimer. Fonts, logos and rich text that fail with a
 * standard exception are recorded through Problem, and the report goes on without them.
 */
#include "printing/ZuvuvuzReport.h"

#include <vncommon/BaseDiagram.h>
#include <vncommon/VTLocale.h>
#include <vncommon/messages/MakeMessageManager.h>
#include <vncommon/report/XMLHelpers.h>
#include <vnpdf/PdfDC.h>
#include <vnpdf/PdfFontManager.h>


#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>

using vnpdf::PdfAlign;
namespace PdfBorder = vnpdf::PdfBorder;
namespace PdfFontStyle = vnpdf::PdfFontStyle;

const char* const ZuvuvuzReport::PatentHolderAddress = "https://www.circulon.example";

namespace {
const char* const kDisclaimerHeading = "Disclaimer";
const char* const kDisclaimer =
    "This Zuvuvuz software program is used for the dimensioning and calculation of Ion Exchange resin, Reverse Osmosis (hereafter RO) and Ultrafiltration (hereafter UF) membrane systems applied in water treatment applications."
    "\n\n"
    "Within this program, Korvane makes available to the system designer certain know-how concerning the design and operation of specific Korvane engineered ion exchange products (in unique system configurations such as fluidized bed, lift bed, multistep- and rinse bed technologies) as well as other existing ion exchange technologies. In addition, Korvane makes available to the system designer certain information about the design and operation of RO and UF membrane systems, including scaling calculations, chemical and energy costs projections, and capital and operating cost projections based on the pretreatment of the feed water, and design decisions made by the designer."
    "\n\n"
    "This know-how is given in good faith but without warranty, Our advice does not release you from the obligation to verify the information currently provided - especially that contained in our safety data and technical information sheets - and to test our products as to their suitability for the intended processes and uses. The application, use and processing of our products and the products manufactured by you on the basis of our technical advice are beyond our control and, therefore, entirely your own responsibility."
    "\n\n"
    "Our products are sold  in accordance with the current version of our General Conditions of Sale and Delivery.";
const char* const kVOZINote = "Korvane membranes recommended by the Zuvuvuz system are available for purchase by all qualified buyers. The operation and use of membranes from Korvane and other suppliers in CCD/CCRO systems may be covered by one or more U.S. and/or international patents or pending applications and other intellectual property rights that are owned by Circulon. No license or implied license to such patents, patent applications or other intellectual property rights is granted by the use of the Zuvuvuz system or the purchase of Korvane membranes. No license from Circulon is required for using the CCD/CCRO module in Zuvuvuz.";
const char* const kNoteLabel = "Note";

// EscapeAroundLink searches translations for exactly this string, so the sentence and the search
// must both take the link from here.
wxString LinkElement()
{
    return wxString::Format("<a href=\"%s\">%s</a>", ZuvuvuzReport::PatentHolderAddress,
                            ZuvuvuzReport::PatentHolderAddress);
}

// The sentence is the translation key with the link element inside it: a changed address or
// attribute also changes the key a catalogue must contain.
std::string LinkSentence()
{
    return ("Please visit " + LinkElement() + " for more information.").utf8_string();
}

// To be applied once, to plain text: a second pass would turn "&amp;" into "&amp;amp;".
wxString EscapeXml(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// A translated sentence that should carry our own link element: everything around the link
// is escaped; a translation that lost the link is escaped whole.
wxString EscapeAroundLink(const wxString& translated)
{
    // Only the first link is kept as mark-up. Without it in the output, the reader would see the
    // tags as text or no link at all.
    const wxString link = LinkElement();
    const int at = translated.Find(link);
    if (at == wxNOT_FOUND)
        return EscapeXml(translated);
    return EscapeXml(translated.Left(at)) + link + EscapeXml(translated.Mid(at + link.length()));
}

wxString Lower(const wxString& s)
{
    return s.Lower();
}

// A stored flag word: any integer that fits 32 bits, written signed or unsigned.
uint32_t ParseFlagWord(const wxXmlNode* node, const wxString& name)
{
    wxString text = node->GetAttribute(name, "0");
    long long value = 0;
    // Text that is not entirely a decimal number counts as no flags, like a missing attribute.
    if (!text.ToLongLong(&value, 10))
        return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return 0;
    // Both spellings of a word give the same bits: -1 and 4294967295 become 0xFFFFFFFF,
    // -2147483648 and 2147483648 become 0x80000000. 4294967296 was already turned into 0 above.
    return static_cast<uint32_t>(value);
}
} // namespace

// The base class is initialised first and reads its settings from config before m_config takes the
// contents over; the body must therefore use m_config, not config.
ZuvuvuzReport::ZuvuvuzReport(ZuvuvuzReportConfig&& config, const ITranslationProvider& translationProvider)
    : vnpdf::PdfDocument(config.orientation, config.unit, static_cast<wxPaperSize>(config.paperFormat)),
      m_config(std::move(config)), m_translationProvider(translationProvider)
{
    CreateTimestampString();
    CreateZuvuvuzLogoFilePath();
    CreateXMLHandlerMap();
    CreateDiagramHandlerMap();
}

ZuvuvuzReport::~ZuvuvuzReport() = default;

// Collects what went wrong without stopping the report; callers use it where the rest can still be
// produced.
void ZuvuvuzReport::Problem(const wxString& text)
{
    wxLogDebug("%s", text);
    m_problems.push_back(text);
}

std::string ZuvuvuzReport::Translate(const std::string& text) const
{
    return m_translationProvider.Translate(text);
}

wxString ZuvuvuzReport::TranslateWord(const wxString& text) const
{
    const std::string translated = Translate(text.utf8_string());
    return wxString::FromUTF8(translated.c_str(), translated.size());
}

void ZuvuvuzReport::CreateTimestampString()
{
    // Taken once, at construction, so the headers of all pages show the same time however long the
    // report takes.
    const wxDateTime now = wxDateTime::Now();
    m_timestamp = now.FormatISODate() + " " + now.FormatISOTime();
}

void ZuvuvuzReport::CreateZuvuvuzLogoFilePath()
{
    wxFileName fn(m_config.resourcePath, "zuvuvuz-logo.png");
    // Without a resource folder the bare file name is made absolute against the working directory.
    if (m_config.resourcePath.empty())
        fn = wxFileName("zuvuvuz-logo.png");
    fn.MakeAbsolute();
    m_logoFilePath = fn.GetFullPath();
}

wxString ZuvuvuzReport::GetFullXSLTFilePath(const wxString& fileName) const
{
    wxFileName fn(m_config.resourcePath, fileName);
    fn.MakeAbsolute();
    return fn.GetFullPath();
}

// ----- entry points -----

const wxMemoryOutputStream& ZuvuvuzReport::CreateReport(const wxXmlNode* root)
{
    Create(root);
    return CloseAndGetBuffer();
}

// The disclaimer comes last because the walk sets the flags that decide on its closed-circuit
// note. Use an object for one report: nothing here clears earlier pages, flags or problems before
// a second run.
void ZuvuvuzReport::Create(const wxXmlNode* root)
{
    PrepareReportSettings();
    CreateReportPartFromXML(root);
    AddDisclaimer();
}

void ZuvuvuzReport::CreateAndSaveFile(const wxXmlNode* root)
{
    Create(root);
    SaveAsFile(m_config.pdfFileName);
}

void ZuvuvuzReport::AddDisclaimer()
{
    AddPage(-1, true);
    AddDisclaimerPages();
}

// Adds no page itself; the caller starts one first, as AddDisclaimer does.
void ZuvuvuzReport::AddDisclaimerPages()
{
    AddDisclaimerHeader();
    AddDisclaimerMainPart();
    // The caller may mark the report as a closed-circuit one without a module naming its type.
    if (m_hasVOZI || m_reportHasVOZI)
        AddVOZIDisclaimer();
}

// ----- preparation -----

void ZuvuvuzReport::PrepareReportSettings()
{
    SetupPageNumbering();
    SetReportMetaData();
    // The order counts from here: the search path must be known before the font files are looked
    // up, and the fonts must be added before AddDefaultFont selects one, or it falls back to
    // Arial.
    SetupFontSearchPath();
    AddSpecialFonts();
    AddDefaultFont();
    SetReportBaseLayout();
    EnableTranslation();
}

void ZuvuvuzReport::SetupPageNumbering()
{
    // AddPageNumber writes the same "{nb}" as the total, which is not known while pages are still
    // being drawn. Change the two together.
    AliasNbPages("{nb}");
}

void ZuvuvuzReport::SetReportMetaData()
{
    SetAuthor(m_config.author);
    SetTitle(m_config.projectNumber + ": " + m_config.projectTitle + " (" + m_config.projectAgent + ")");
    SetCreator("Zuvuvuz (" + m_config.versionInfo + ")");
}

void ZuvuvuzReport::SetupFontSearchPath()
{
    // A debug line, not standard output: which folder a missing font was looked for in.
    wxLogDebug("------- Adding font search path: %s", m_config.fontPath);
    vnpdf::PdfFontManager::Get().AddSearchPath(m_config.fontPath);
}

void ZuvuvuzReport::SetReportBaseLayout()
{
    SetLeftMargin(10);
    SetTopMargin(25);
    SetAutoPageBreak(true, 5);
    SetLineHeight(4);
}

void ZuvuvuzReport::AddSpecialFonts()
{
    // With any other type no font is added here, and the configured name has to be a family the
    // document already knows. AddDefaultFont finds out whether it is.
    const wxString& type = m_config.font.type;
    const wxString& name = m_config.font.name;
    try
    {
        if (type == "UTF")
            AddFontUTF(name);
        else if (type == "CJK")
            AddFontCJK(name);
        else if (type == "CJK-UNI")
            AddFontCJK_UNI(name);
    }
    catch (const std::exception& e)
    {
        // Not fatal: AddDefaultFont tries the name next and chooses the fallback if it cannot be
        // set.
        Problem(wxString::Format("Font %s could not be added: %s", name, wxString::FromUTF8(e.what())));
    }
}

void ZuvuvuzReport::AddFontUTF(const wxString& name)
{
    AddFont(name, PdfFontStyle::Regular, "");
    AddFont(name, PdfFontStyle::Bold, ""); // reached only when the regular style was added
}

void ZuvuvuzReport::AddFontCJK_UNI(const wxString& name)
{
    AddFontCJK_UNI_Regular(name);
    AddFontCJK_UNI_Bold(name);
}

void ZuvuvuzReport::AddFontCJK_UNI_Regular(const wxString& name)
{
    vnpdf::PdfFontManager::Get().RegisterFont(name, name, PdfFontStyle::Regular, 0);
}

// The bold file name is derived from the regular one by putting "-Bold" before the last dot:
// "song.v2.ttf" gives "song.v2-Bold.ttf", and "song" without a dot gives "song-Bold". Both styles
// are registered under the unchanged name, the one AddDefaultFont selects.
void ZuvuvuzReport::AddFontCJK_UNI_Bold(const wxString& name)
{
    const int dot = name.Find('.', true);
    const wxString bold = dot == wxNOT_FOUND ? name + "-Bold" : name.Left(dot) + "-Bold" + name.Mid(dot);
    vnpdf::PdfFontManager::Get().RegisterFont(name, bold, PdfFontStyle::Bold, 0);
}

void ZuvuvuzReport::AddDefaultFont()
{
    m_defaultFont = m_config.font.name;
    try
    {
        SetFont(m_defaultFont, PdfFontStyle::Regular, 10);
    }
    catch (const std::exception& e)
    {
        // Every later SetFont uses the default family: fall back to one that always exists.
        Problem(wxString::Format("Font family '%s' is not available, using Arial: %s", m_defaultFont,
                                 wxString::FromUTF8(e.what())));
        m_defaultFont = "Arial";
        SetFont(m_defaultFont, PdfFontStyle::Regular, 10);
    }
}

// ----- page header -----

void ZuvuvuzReport::Header()
{
    // The last steps hand the position on: AddHeaderLine leaves it where the timestamp goes,
    // AddTimestamp where the page number goes, and AddPageNumber where the page's content begins.
    // Moving one of them misplaces the next.
    AddHeaderLogos();
    AddMainTitle();
    if (!m_config.longTitle.empty())
        AddLongTitle();
    if (!m_config.shortTitle.empty())
        AddShortTitle();
    AddModuleType();
    AddHeaderLine();
    AddTimestamp();
    AddPageNumber();
}

void ZuvuvuzReport::AddHeaderLogos()
{
    try
    {
        Image(m_logoFilePath, 9.5, 10, 30);
        Image(m_logoFilePath, 258, 10, 30);
    }
    catch (const std::exception& e)
    {
        // The header is drawn again for further pages; the flag keeps one missing logo file from
        // filling the list with the same message. When the left logo fails, the right one is not
        // tried.
        if (!m_logoProblemReported)
            Problem(wxString::Format("Product logo not drawn: %s", wxString::FromUTF8(e.what())));
        m_logoProblemReported = true;
    }
}

void ZuvuvuzReport::AddMainTitle()
{
    SetXY(125, 10);
    SetFont(m_defaultFont, PdfFontStyle::Bold, 15);
    Cell(50, 10, "Zuvuvuz", PdfBorder::None, 0, PdfAlign::Center);
}

void ZuvuvuzReport::AddLongTitle()
{
    SetFont(m_defaultFont, PdfFontStyle::Regular, 10);
    const double width = GetStringWidth(m_config.longTitle);
    // The width was measured at size 10, so 2000 / width is 10 * 200 / width: a title 250 wide is
    // set at size 8 and becomes 200 wide, which fits the cell of 206.
    if (width > 200)
        SetFontSize(2000 / width);
    SetXY(45, 17.5);
    Cell(206, 5, m_config.longTitle, PdfBorder::None, 0, PdfAlign::Center);
}

void ZuvuvuzReport::AddShortTitle()
{
    // The subtitle is centred on the page's middle (x 150) in the line that begins with the
    // module's name at x 45: it keeps clear of that name, a long name in another language too.
    SetFont(m_defaultFont, PdfFontStyle::Regular, 9);
    // Measured at size 9, the size in which AddModuleType draws the name; 4 is the gap kept after
    // it.
    const double moduleEnd = 45 + GetStringWidth(m_moduleType) + 4;
    // The room is twice the distance from the name's end to the middle, as the subtitle is
    // centred. A name 50 wide ends at 99 with the gap and leaves 2 * 51 = 102. The upper limit is
    // the width of the cell below; the lower one keeps the font size positive when a name reaches
    // the middle or beyond.
    const double room = std::clamp(2 * (150 - moduleEnd), 40.0, 120.0);
    SetFont(m_defaultFont, PdfFontStyle::Regular, 10);
    const double width = GetStringWidth(m_config.shortTitle);
    // For a room of 102, a subtitle 136 wide at size 10 is set at 10 * 102 / 136 = 7.5.
    if (width > room)
        SetFontSize(10 * room / width);
    SetXY(90, 23.5);
    Cell(120, 5, m_config.shortTitle, PdfBorder::None, 0, PdfAlign::Center);
}

void ZuvuvuzReport::AddModuleType()
{
    SetFont(m_defaultFont, PdfFontStyle::Regular, 9);
    SetXY(45, 23.5);
    Cell(80, 5, m_moduleType, PdfBorder::None, 0, PdfAlign::Left);
}

void ZuvuvuzReport::AddHeaderLine()
{
    // Besides the line, this sets the font and the position that AddTimestamp relies on;
    // AddTimestamp sets only the position for what follows it.
    SetFont(m_defaultFont, PdfFontStyle::Regular, 9);
    Line(10, 23, 286, 23);
    SetXY(9.5, 23.5);
}

void ZuvuvuzReport::AddTimestamp()
{
    Cell(30, 5, m_timestamp, PdfBorder::None, 0, PdfAlign::Left);
    SetXY(268, 23.5);
}

void ZuvuvuzReport::AddPageNumber()
{
    SetFont("Arial", PdfFontStyle::Regular, 0);
    Cell(20, 5, wxString::Format("%d/{nb}", PageNo()), PdfBorder::None, 0, PdfAlign::Right);
    // Content starts at 30, below the header row, which ends at 28.5. The default family is
    // selected again because cells and messages set no font of their own and would otherwise go on
    // in Arial.
    SetY(30);
    SetFont(m_defaultFont, PdfFontStyle::Regular, 0);
}

// ----- drawing helpers -----

void ZuvuvuzReport::ClosePdfPath(int style)
{
    switch (style)
    {
    case 1: ClosePath(vnpdf::PdfStyle::Draw); break;
    case 2: ClosePath(vnpdf::PdfStyle::Fill); break;
    case 3: ClosePath(vnpdf::PdfStyle::FillDraw); break;
    default:
        // Closed and ended unpainted: the path does not go on into the next drawing.
        ClosePath(vnpdf::PdfStyle::None);
        EndPath(vnpdf::PdfStyle::None);
        break;
    }
}

void ZuvuvuzReport::TransformWithYAxis(double a, double b, double c, double d, double e, double f)
{
    // The order of the two calls matters, as matrix products do not commute: with a plain shift of
    // f = 10, one order takes y = 5 to -15, the other to 5.
    if (m_flipYAxis)
        Transform(1, 0, 0, -1, 0, 0);
    Transform(a, b, c, d, e, f);
}

void ZuvuvuzReport::ImageByPoint(const wxString& file, const wxPoint& point, double width, double height,
                                 const wxString& /*type*/, const wxString& link, int mask)
{
    Image(file, point.x, point.y, width, height, link, mask);
}

// ----- mark-up walk -----

void ZuvuvuzReport::CreateXMLHandlerMap()
{
    // Keys must be in lower case, since CallXmlNodeHandler lowers the element name before the
    // lookup. The lambdas hold this object's address, so a copied map would still call the
    // handlers of the first report.
    m_xmlHandlers = {
        {"projecttype", [this](const wxXmlNode* n) { GetProjectTypeFromXML(n); }},
        {"projecttitle", [this](const wxXmlNode* n) { GetProjectTitleFromXML(n); }},
        {"page", [this](const wxXmlNode* n) { AddPageFromXML(n); }},
        {"companylogo", [this](const wxXmlNode* n) { AddCompanyLogo(n); }},
        {"bookmark", [this](const wxXmlNode* n) { AddBookmark(n); }},
        {"setxy", [this](const wxXmlNode* n) { SetPosition(n); }},
        {"ln", [this](const wxXmlNode* n) { AddLineFeed(n); }},
        {"cell", [this](const wxXmlNode* n) { AddCell(n); }},
        {"xmlcell", [this](const wxXmlNode* n) { AddXMLCell(n); }},
        {"diagram", [this](const wxXmlNode* n) { AddDiagram(n); }},
        {"notes", [this](const wxXmlNode* n) { AddMessages(n); }},
        {"plantoverview", [this](const wxXmlNode* n) { AddPlantOverview(n); }},
        {"plantoverview_xml", [this](const wxXmlNode* n) { AddPlantOverviewXml(n); }},
    };
}

void ZuvuvuzReport::CreateReportPartFromXML(const wxXmlNode* node)
{
    if (!node)
        return;
    // Every element below the node, each before its children, in document order. Walked along the
    // parent links rather than by recursion: the mark-up may nest deeper than the stack allows.
    const wxXmlNode* current = node->GetChildren();
    while (current)
    {
        if (current->GetType() == wxXML_ELEMENT_NODE)
            CallXmlNodeHandler(current);
        // Children are visited even when the handler has already used them, as with the rich text
        // of an xmlcell. Its tags pass unnoticed only while no handler has their name: a handler
        // called "b" would run for each bold passage as well.
        if (current->GetChildren())
        {
            current = current->GetChildren();
            continue;
        }
        // Climb until an element has a next sibling. After the last cell of a page this reaches
        // the page and goes on with what follows it. Stopping at the start node keeps the walk
        // from running on into that node's own siblings.
        while (current && current != node && !current->GetNext())
            current = current->GetParent();
        current = !current || current == node ? nullptr : current->GetNext();
    }
}

void ZuvuvuzReport::CallXmlNodeHandler(const wxXmlNode* node)
{
    // An element without a handler is passed over silently, but the walk still goes into its
    // children.
    auto it = m_xmlHandlers.find(Lower(node->GetName()));
    if (it != m_xmlHandlers.end())
        it->second(node);
}

void ZuvuvuzReport::GetProjectTypeFromXML(const wxXmlNode* node)
{
    m_currentComponentType = XMLHelpers::GetNodeContent(node);
    // This flag follows the latest project type, while m_reportHasVOZI stays set once a
    // closed-circuit module has occurred. In a report of several modules the note is therefore
    // printed even when the last one is of another type.
    m_hasVOZI = m_currentComponentType == "VOZI";
    m_reportHasVOZI = m_reportHasVOZI || m_hasVOZI;
}

void ZuvuvuzReport::GetProjectTitleFromXML(const wxXmlNode* node)
{
    // The header prints this name, so the element must come before the page it should appear on; a
    // page already started keeps the former name.
    m_moduleType = XMLHelpers::GetNodeContent(node);
}

void ZuvuvuzReport::AddPageFromXML(const wxXmlNode*)
{
    AddPage(-1, true);
}

void ZuvuvuzReport::AddCompanyLogo(const wxXmlNode* node)
{
    if (m_config.companyLogo.empty())
        return;
    // The current position serves as the default for the attributes, cut to whole units: 45.7
    // becomes 45.
    const wxPoint current(static_cast<int>(GetX()), static_cast<int>(GetY()));
    const wxPoint p = XMLHelpers::AttributePairAsPoint(node, {"x", "y"}, current);
    SetXY(p.x, p.y);
    try
    {
        Image(m_config.companyLogo, p.x, p.y, 40);
    }
    catch (const std::exception& e)
    {
        Problem(wxString::Format("Company logo not drawn: %s", wxString::FromUTF8(e.what())));
    }
}

void ZuvuvuzReport::AddBookmark(const wxXmlNode* node)
{
    Bookmark(XMLHelpers::AttributeAsLocalizedString(node, "label"), XMLHelpers::AttributeAsInt(node, "level"),
             XMLHelpers::AttributeAsDouble(node, "position"));
}

void ZuvuvuzReport::SetPosition(const wxXmlNode* node)
{
    const wxPoint current(static_cast<int>(GetX()), static_cast<int>(GetY()));
    const wxPoint p = XMLHelpers::AttributePairAsPoint(node, {"x", "y"}, current);
    SetXY(p.x, p.y);
}

void ZuvuvuzReport::AddLineFeed(const wxXmlNode* node)
{
    const wxString height = node->GetAttribute("height", "");
    // An explicit height of 0 is passed on as 0; only a missing or empty attribute asks for the
    // default line feed.
    if (!height.empty())
        Ln(XMLHelpers::AttributeAsDouble(node, "height"));
    else
        Ln(-1);
}

void ZuvuvuzReport::AddCell(const wxXmlNode* node)
{
    const wxPoint size = XMLHelpers::AttributePairAsPoint(node, {"width", "height"}, wxPoint(0, 0));
    Cell(size.x, size.y, XMLHelpers::GetNodeContent(node), XMLHelpers::AttributeAsBorderType(node),
         XMLHelpers::AttributeAsBool(node, "ln") ? 1 : 0, XMLHelpers::AttributeAsAlignment(node),
         XMLHelpers::AttributeAsBool(node, "fill"));
}

void ZuvuvuzReport::AddXMLCell(const wxXmlNode* node)
{
    const double left = GetLeftMargin();
    const double right = GetRightMargin();
    // Wrapped lines return to the left margin, so it is moved to the current position to keep the
    // whole block in its column.
    SetLeftMargin(GetX());
    const wxPoint size = XMLHelpers::AttributePairAsPoint(node, {"width", "height"}, wxPoint(0, 0));
    // The right margin is what remains beside the block: on a page 297 wide, a block 100 wide at x
    // 60 needs 297 - 60 - 100 = 137. Without a width the text runs to the existing right margin.
    if (size.x > 0)
        SetRightMargin(GetPageWidth() - GetX() - size.x);
    try
    {
        WriteXml(node);
    }
    catch (const std::exception& e)
    {
        Problem(wxString::Format("Rich text not written: %s", wxString::FromUTF8(e.what())));
    }
    // Reached after a caught failure too; otherwise everything that follows would stay in the
    // narrow column.
    SetLeftMargin(left);
    SetRightMargin(right);
}

void ZuvuvuzReport::AddDiagram(const wxXmlNode* node)
{
    // A diagram is placed as a whole: an automatic break while it is drawn would put the rest of
    // it on a new page.
    SetAutoPageBreak(false, 0);
    CallDiagramNodeHandler(node);
    SetAutoPageBreak(true, 0);
}

// ----- messages -----

std::unique_ptr<messages::IMessageManager> ZuvuvuzReport::MakeMessageManager(const std::string& moduleType) const
{
    return messages::MakeMessageManager(moduleType);
}

void ZuvuvuzReport::AddMessages(const wxXmlNode* node)
{
    // The gap is added before the module type is checked, so a type without messages still moves
    // the position down.
    Ln(5);
    const std::string moduleType = node->GetAttribute("mtype", "").utf8_string();
    std::unique_ptr<messages::IMessageManager> manager = MakeMessageManager(moduleType);
    if (!manager)
        return;
    manager->SetMessageFlags({ParseFlagWord(node, "flags1"), ParseFlagWord(node, "flags2")});
    // Only the display order reaches the report; a message it leaves out stays on its page.
    PrintMessages(manager->GetAllActiveMessageTexts(), moduleType);
}

void ZuvuvuzReport::PrintMessages(const std::vector<std::string>& texts, const std::string& moduleType)
{
    // Without a builder nothing is printed, rather than messages with their raw placeholders.
    if (!m_config.messageBuilder)
        return;
    const std::string unitSystem = m_config.unitSystem.utf8_string();
    for (const std::string& text : texts)
    {
        // Translate before filling: the catalogue is asked for the text with its "$(name)"
        // placeholders, and a text with values already in it would no longer match an entry.
        const std::string line = m_config.messageBuilder->BuildMessage(moduleType, Translate(text), unitSystem);
        Write(5, "-");
        SetXY(GetX() + 2, GetY());
        MultiCell(250, 5, wxString::FromUTF8(line), PdfBorder::None, PdfAlign::Left, false);
    }
}

// ----- disclaimer pages -----

void ZuvuvuzReport::AddDisclaimerHeader()
{
    const wxString heading = wxString::FromUTF8(Translate(kDisclaimerHeading));
    Bookmark(heading, 0, 0);
    SetFont(m_defaultFont, PdfFontStyle::Bold, 11);
    // The heading has a fixed place, and AddDisclaimerMainPart starts at y 45 whatever the
    // heading's length in the chosen language.
    SetXY(10, 35);
    Cell(50, 5, heading, PdfBorder::None, 0, PdfAlign::Left);
}

void ZuvuvuzReport::AddDisclaimerMainPart()
{
    SetFont(m_defaultFont, PdfFontStyle::Regular, 11);
    SetXY(10, 45);
    // Leaves the position below the text, and AddVOZIDisclaimer continues from there, so a longer
    // translation pushes the note down instead of running into it.
    MultiCell(275, 5, wxString::FromUTF8(Translate(kDisclaimer)), PdfBorder::None, PdfAlign::Justify, false);
}

void ZuvuvuzReport::AddVOZIDisclaimer()
{
    const double savedLeft = GetLeftMargin();
    // Cells inset their text by the cell margin while rich text starts at the page margin itself;
    // the shift lines the note up with the paragraphs above.
    SetLeftMargin(savedLeft + GetCellMargin());
    SetXY(GetLeftMargin(), GetY() + 5);
    // Translations are text, not mark-up: escape them so that "<" or "&" in a catalogue
    // neither breaks the block nor adds elements of its own.
    const wxString markup = "<b>" + EscapeXml(wxString::FromUTF8(Translate(kNoteLabel))) + ":</b><br />" +
                            EscapeXml(wxString::FromUTF8(Translate(kVOZINote))) + "<br />" +
                            EscapeAroundLink(wxString::FromUTF8(Translate(LinkSentence())));
    // Caught here so that the left margin is restored below and a report with a failed note can
    // still be finished.
    try
    {
        WriteXml(markup);
    }
    catch (const std::exception& e)
    {
        Problem(wxString::Format("Closed-circuit note not written: %s", wxString::FromUTF8(e.what())));
    }
    SetLeftMargin(savedLeft);
}
