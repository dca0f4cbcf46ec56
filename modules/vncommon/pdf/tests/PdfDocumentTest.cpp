/*
 * Builds small documents with PdfDocument, saves them to a scratch directory and reads them back
 * with command line tools as text, word positions, document entries or rendered pixels. All
 * drawing has to come before the save, because saving closes the document. Page positions are
 * mostly in millimetres from the top left corner, while word positions are in points, with kMm
 * converting between the two. Pixel probes sit a few millimetres inside or outside an expected
 * edge, so a wrong size or place fails. Other tests check the getters, the exceptions and the
 * state that is left after an error, and two subclasses supply page headers.
 */
#include "PdfTestSupport.h"
#include "vnpdf/PdfUtility.h"

#include <wx/image.h>

#include <cmath>
#include <stdexcept>

using namespace vnpdf;
using namespace pdftest;

namespace
{

// Names the encoding of the literal outright; the plain conversion from char* goes through the
// current locale and could garble umlauts and Chinese text.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The test framework makes a new fixture for each test, so fonts are registered before each one
// and each has its own scratch directory.
class PdfDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestFonts(); }
    // Closes the document as a side effect: a Cell call afterwards throws std::logic_error. A
    // second save under the default name in the same test would write to the same path.
    std::string Save(PdfDocument& doc, const std::string& name = "out.pdf")
    {
        const std::string path = m_dir.File(name);
        doc.SaveAsFile(path);
        return path;
    }
    ScratchDir m_dir;
};

// A document whose header prints the page number with the total, right-aligned, as reports do.
class NumberedDocument : public PdfDocument
{
public:
    NumberedDocument() : PdfDocument(wxLANDSCAPE, "mm") {}
    void Header() override
    {
        SetFont("TestSans", PdfFontStyle::Bold, 15);
        // The cell runs from 200 to 280 mm, and the page count test derives the right edge of the
        // total from these numbers. The placeholder {nb} is still in the text at this point, as
        // the number of pages is not known yet.
        SetXY(200, 10);
        Cell(80, 8, wxString::Format("Page %d of {nb}", PageNo()), PdfBorder::None, 0, PdfAlign::Right);
        // Sets where the body of each page starts; several tests expect y to be 30 after a page
        // start or a page break.
        SetY(30);
        ++headers;
    }
    void Footer() override { ++footers; }
    int headers = 0;
    int footers = 0;
};

} // namespace

TEST_F(PdfDocumentTest, LatinUmlautAndCjkTextIsSearchable)
{
    PdfDocument doc;
    doc.AddFontCJK("CjkFace");
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 12);
    doc.Cell(0, 10, "Ion exchange plant", PdfBorder::None, 1);
    doc.Cell(0, 10, U("Grüße aus Köln, Äquivalent ß"), PdfBorder::None, 1);
    doc.SetFont("CjkFace", PdfFontStyle::Regular, 12);
    doc.Cell(0, 10, U("反渗透水处理"), PdfBorder::None, 1);
    doc.SetFont("CjkFace", PdfFontStyle::Bold, 12);
    doc.MultiCell(60, 6, U("超滤膜 设计 报告"));
    // Extracting the text checks more than the look of the page: glyphs without a mapping back to
    // Unicode would print correctly and still not be found by a search.
    const std::string text = PdfText(Save(doc));
    EXPECT_NE(text.find("Ion exchange plant"), std::string::npos) << text;
    EXPECT_NE(text.find("Grüße aus Köln, Äquivalent ß"), std::string::npos) << text;
    EXPECT_NE(text.find("反渗透水处理"), std::string::npos) << text;
    EXPECT_NE(text.find("超滤膜"), std::string::npos) << text;
}

TEST_F(PdfDocumentTest, PageCountAliasMatchesRealPageCount)
{
    NumberedDocument doc;
    doc.AliasNbPages();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    for (int i = 0; i < 5; ++i)
    {
        doc.AddPage();
        doc.Cell(0, 10, wxString::Format("Body %d, total {nb}", i + 1), PdfBorder::None, 1);
    }
    const std::string pdf = Save(doc);
    // Everything from here on is checked after the save, so the footer count includes the last
    // page, which no further AddPage follows.
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "5");
    const std::string all = PdfText(pdf);
    EXPECT_EQ(all.find("{nb}"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 3).find("Page 3 of 5"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 5).find("Body 5, total 5"), std::string::npos);
    EXPECT_EQ(doc.headers, 5);
    EXPECT_EQ(doc.footers, 5);
    // The replaced text is right-aligned in its cell: it ends one cell margin before 280 mm.
    const auto words = Words(pdf, 2);
    // Page 2 is used because its own number differs from the total, so the word "5" cannot be the
    // page number. The body line holds a 5 as well, but near the left margin, so the position
    // tells the two apart. Had the text been aligned by the width of the longer {nb}, the total
    // would end too far to the left.
    const Word* five = FindWord(words, "5");
    ASSERT_NE(five, nullptr);
    EXPECT_NEAR(five->xMax, (280 - 1) * kMm, 2.0);
}

TEST_F(PdfDocumentTest, HeaderStateDoesNotLeakIntoBody)
{
    NumberedDocument doc;
    doc.SetFont("TestSans", PdfFontStyle::Regular, 9);
    doc.SetTextColour(10, 20, 30);
    doc.AddPage();
    // The header switches to bold at 15 points, so these checks fail if AddPage does not put the
    // caller's font back. The text colour is not touched by the header and has to survive the page
    // start.
    EXPECT_EQ(doc.GetFontSize(), 9);
    EXPECT_EQ(doc.GetFontStyle(), PdfFontStyle::Regular);
    EXPECT_EQ(doc.GetTextColour(), wxColour(10, 20, 30));
    EXPECT_DOUBLE_EQ(doc.GetY(), 30); // the header leaves the body position
}

TEST_F(PdfDocumentTest, AutomaticPageBreakMovesCellToNextPage)
{
    NumberedDocument doc;
    doc.SetAutoPageBreak(true, 5);
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.AddPage(); // landscape A4: 210 mm high, break at 205
    doc.SetXY(50, 200);
    // The cell would end at 210 mm, past the break at 205, so it moves as a whole to page 2, where
    // the header has set y to 30.
    doc.Cell(30, 10, "moved");
    EXPECT_EQ(doc.PageNo(), 2);
    EXPECT_DOUBLE_EQ(doc.GetY(), 30);
    EXPECT_DOUBLE_EQ(doc.GetX(), 80); // x kept, then advanced past the cell
    // With automatic breaks off, the same cell at the same place stays on page 2 although it
    // reaches the bottom edge of the paper.
    doc.SetAutoPageBreak(false);
    doc.SetXY(50, 200);
    doc.Cell(30, 10, "stays");
    EXPECT_EQ(doc.PageNo(), 2);
    const std::string pdf = Save(doc);
    EXPECT_NE(PdfText(pdf, 2).find("moved"), std::string::npos);
    EXPECT_NE(PdfText(pdf, 2).find("stays"), std::string::npos);
}

TEST_F(PdfDocumentTest, CellPositionsFollowLnArgument)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetMargins(10, 10);
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    struct Case
    {
        int ln;
        double x, y;
    };
    // Each case starts at 30, 40 with a cell of 30 x 8 mm. With ln 0 the position moves to the
    // cell's right end at 60, 40; with ln 1 to the left margin one line down at 10, 48; with ln 2
    // below the cell's own left edge at 30, 48.
    for (Case c : {Case{0, 60, 40}, Case{1, 10, 48}, Case{2, 30, 48}})
    {
        doc.SetXY(30, 40);
        doc.Cell(30, 8, "x", PdfBorder::None, c.ln);
        EXPECT_DOUBLE_EQ(doc.GetX(), c.x) << "ln " << c.ln;
        EXPECT_DOUBLE_EQ(doc.GetY(), c.y) << "ln " << c.ln;
    }
    // Width 0 reaches the right margin; Ln(-1) feeds by the last cell height.
    doc.SetXY(30, 60);
    doc.Cell(0, 7, "wide");
    // The page is 210 mm wide and the right margin 10, so the cell ends at 200.
    EXPECT_DOUBLE_EQ(doc.GetX(), 200);
    doc.Ln();
    EXPECT_DOUBLE_EQ(doc.GetX(), 10);
    EXPECT_DOUBLE_EQ(doc.GetY(), 67);
    // An explicit 0 is a real height and not a request for the last one: y stays at 67.
    doc.Ln(0);
    EXPECT_DOUBLE_EQ(doc.GetY(), 67);
}

TEST_F(PdfDocumentTest, CellBordersAndFillAreDrawnOnTheirEdges)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    doc.SetLineWidth(1);
    doc.SetDrawColour(0, 0, 0);
    doc.SetFillColour(255, 0, 0);
    doc.SetXY(20, 20);
    // Red is already the fill colour here, but fill is false, so the inside of this cell has to
    // stay white.
    doc.Cell(60, 20, "", PdfBorder::Top | PdfBorder::Bottom, 0, PdfAlign::Left, false);
    doc.SetXY(20, 60);
    doc.Cell(60, 20, "", PdfBorder::None, 0, PdfAlign::Left, true);
    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    ASSERT_GT(r.width, 0);
    // A stroke is centred on its edge, so the 1 mm line at y 20 covers 19.5 to 20.5 mm and a probe
    // right on the edge hits it.
    EXPECT_TRUE(Near(r.AtMm(50, 20), 0, 0, 0, 90));   // top edge
    EXPECT_TRUE(Near(r.AtMm(50, 40), 0, 0, 0, 90));   // bottom edge
    EXPECT_TRUE(Near(r.AtMm(20, 30), 255, 255, 255)); // no left edge
    EXPECT_TRUE(Near(r.AtMm(50, 30), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(50, 70), 255, 0, 0)); // filled
}

TEST_F(PdfDocumentTest, MultiCellWrapsJustifiesAndEndsAtLeftMargin)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetMargins(10, 10);
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.SetXY(30, 20);
    const wxString text =
        "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau "
        "upsilon phi chi psi omega\nlast";
    const int lines = doc.MultiCell(60, 5, text, PdfBorder::Frame, PdfAlign::Justify);
    EXPECT_GE(lines, 4);
    // The cell began at x 30, but the position afterwards is the left margin at 10 and not the
    // cell's own left edge.
    EXPECT_DOUBLE_EQ(doc.GetX(), 10);
    // The returned line count has to agree with the height used, 5 mm for each line, so callers
    // can compute the height of a block from it.
    EXPECT_NEAR(doc.GetY(), 20 + 5 * lines, 1e-9);
    const std::string pdf = Save(doc);
    const auto words = Words(pdf, 1);
    // The first line is justified: its last word ends at the inner right edge (90 - 1 mm).
    const Word* alpha = FindWord(words, "alpha");
    ASSERT_NE(alpha, nullptr);
    double firstLineRight = 0;
    // Takes the rightmost word whose top is within a point of that of "alpha", so the test need
    // not know which word the line happens to end with.
    for (const Word& w : words)
        if (std::fabs(w.yMin - alpha->yMin) < 1)
            firstLineRight = std::max(firstLineRight, w.xMax);
    EXPECT_NEAR(firstLineRight, 89 * kMm, 1.5);
    EXPECT_NEAR(alpha->xMin, 31 * kMm, 1.5);
    // The paragraph's own last line stays left-aligned, and "last" starts a new line.
    const Word* last = FindWord(words, "last");
    const Word* omega = FindWord(words, "omega");
    ASSERT_NE(last, nullptr);
    ASSERT_NE(omega, nullptr);
    // A line is 5 mm high, about 14 points, so a difference of more than 5 points can only mean
    // another line.
    EXPECT_GT(last->yMin, omega->yMin + 5);
    // The text starts at 31 mm: the cell's left edge at 30 plus the cell margin of 1.
    EXPECT_NEAR(last->xMin, 31 * kMm, 1.5);
}

// A line that is not spread keeps the blanks as written between its words: a double blank
// prints twice as wide as a single one. Where a line wraps, the blanks at the break go.
TEST_F(PdfDocumentTest, MultiCellKeepsTheBlanksBetweenWordsOfALine)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetMargins(10, 10);
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.SetXY(10, 20);
    // The width of 150 mm leaves room for the whole text, so no wrapping disturbs the gaps that
    // are measured below.
    doc.MultiCell(150, 5, "one two  three", PdfBorder::None, PdfAlign::Left);
    doc.SetXY(10, 40);
    // At 20 mm the two words do not fit side by side, which puts the break at the four blanks.
    doc.MultiCell(20, 5, "wrapped    here", PdfBorder::None, PdfAlign::Left);
    const auto words = Words(Save(doc), 1);
    const Word* one = FindWord(words, "one");
    const Word* two = FindWord(words, "two");
    const Word* three = FindWord(words, "three");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    // The single gap of the same line serves as the measure for the double one, so the test does
    // not depend on the blank width of the font in use.
    const double single = two->xMin - one->xMax;
    EXPECT_GT(single, 0.0);
    EXPECT_NEAR(three->xMin - two->xMax, 2 * single, 0.25 * single);
    const Word* wrapped = FindWord(words, "wrapped");
    const Word* here = FindWord(words, "here");
    ASSERT_NE(wrapped, nullptr);
    ASSERT_NE(here, nullptr);
    EXPECT_GT(here->yMin, wrapped->yMin + 3);
    // Blanks carried over the break would indent "here", so both words have to start at the same
    // x.
    EXPECT_NEAR(here->xMin, wrapped->xMin, 0.5);
}

TEST_F(PdfDocumentTest, WriteXmlRendersBoldLineBreaksAndLinks)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetMargins(10, 10);
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.SetLineHeight(5);
    doc.SetXY(20, 30);
    // The line break is written both as <br /> and as <br/>, and both forms have to work. The text
    // starts at x 20, away from the left margin at 10, so that the first line and the continued
    // lines can be told apart.
    doc.WriteXml("<b>Note:</b><br />The membranes are <i>covered</i>.<br/>Please visit "
                 "<a href=\"https://example.org/ccro\">example.org</a> for more information.");
    // Markup that is not well formed is refused with an exception, and the document can still be
    // saved afterwards.
    EXPECT_THROW(doc.WriteXml("<b>unclosed"), std::invalid_argument);
    const std::string pdf = Save(doc);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Note:"), std::string::npos);
    // Link text and the plain text after it have to form one running line, without a gap or a
    // break where the style changes.
    EXPECT_NE(text.find("example.org for more information."), std::string::npos);
    const auto words = Words(pdf, 1);
    const Word* note = FindWord(words, "Note:");
    const Word* the = FindWord(words, "The");
    const Word* please = FindWord(words, "Please");
    ASSERT_TRUE(note && the && please);
    EXPECT_NEAR(the->yMin - note->yMin, 5 * kMm, 1.0);
    EXPECT_NEAR(please->yMin - the->yMin, 5 * kMm, 1.0);
    EXPECT_NEAR(the->xMin, 10 * kMm, 1.0); // continued lines start at the left margin
    EXPECT_NEAR(note->xMin, 20 * kMm, 1.0);
    // Bold is a different face than regular, and the link is an annotation to the address.
    const std::string fonts = pdftest::Run("pdffonts " + Quote(pdf));
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
    // The address is looked for in the raw file because the extracted text holds only the visible
    // words of the link.
    EXPECT_NE(ReadFile(pdf).find("https://example.org/ccro"), std::string::npos);
}

TEST_F(PdfDocumentTest, WriteWrapsAtRightMarginAndContinuesAtLeftMargin)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetMargins(10, 10, 150); // text column from 10 to 60 mm
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    // Only 20 mm are left on the first line, from 40 to 60, so the text has to wrap early and go
    // on from x 10.
    doc.SetXY(40, 20);
    doc.Write(5, "one two three four five six seven eight nine ten");
    EXPECT_GT(doc.GetY(), 20);
    const auto words = Words(Save(doc), 1);
    // The slack of one point allows for rounding in the extracted positions.
    for (const Word& w : words)
        EXPECT_LE(w.xMax, 60 * kMm + 1) << w.text;
    const Word* one = FindWord(words, "one");
    const Word* ten = FindWord(words, "ten");
    ASSERT_TRUE(one && ten);
    EXPECT_NEAR(one->xMin, 40 * kMm, 1);
    EXPECT_GT(ten->yMin, one->yMin);
}

TEST_F(PdfDocumentTest, OutlineHasEntriesWithTheirLevels)
{
    PdfDocument doc;
    doc.AddPage();
    doc.Bookmark("Design", 0);
    // The optional third argument is a position on the page; the check below covers only title,
    // level and page.
    doc.Bookmark("Pass 1", 1, 50);
    doc.Bookmark("Stage 1", 2, 60);
    doc.AddPage();
    doc.Bookmark("Pass 2", 1);
    doc.AddPage();
    doc.Bookmark(U("Haftungsausschluss Ü"), 0);
    const std::string xml = pdftest::Run("pdftohtml -xml -stdout -i " + Quote(Save(doc)));
    const auto begin = xml.find("<outline>");
    ASSERT_NE(begin, std::string::npos) << xml;
    // Flatten the outline into "depth:page:title" entries.
    std::vector<std::string> entries;
    int depth = 0;
    // Matches just the opening and closing list tags and the items, so the loop can follow the
    // nesting without an XML parser.
    std::regex token(R"re(<outline>|</outline>|<item page="(\d+)">([^<]*)</item>)re");
    const std::string part = xml.substr(begin);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), token); it != std::sregex_iterator(); ++it)
    {
        const std::string t = (*it)[0];
        if (t == "<outline>")
            ++depth;
        else if (t == "</outline>")
            --depth;
        else
            entries.push_back(std::to_string(depth - 1) + ":" + std::string((*it)[1]) + ":" +
                              std::string((*it)[2]));
    }
    // The sequence steps down one level at a time, then back up from 2 to 1 and from 1 to 0, so
    // both directions of the nesting are covered. The first number is the level, the second the
    // page counted from 1.
    const std::vector<std::string> expected{"0:1:Design", "1:1:Pass 1", "2:1:Stage 1", "1:2:Pass 2",
                                            "0:3:Haftungsausschluss Ü"};
    EXPECT_EQ(entries, expected);
}

TEST_F(PdfDocumentTest, DocumentEntriesAreWritten)
{
    PdfDocument doc;
    // Parentheses delimit strings inside a PDF file, so title and creator check that such
    // characters come back unchanged; the author does the same for a letter outside ASCII.
    doc.SetTitle("P-7: Plant A (Agent B)");
    doc.SetAuthor(U("Jörg Engineer"));
    doc.SetCreator("Zuvuvuz (2.0 / 2024-05)");
    doc.AddPage();
    const std::string pdf = Save(doc);
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "P-7: Plant A (Agent B)");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "Jörg Engineer");
    EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Zuvuvuz (2.0 / 2024-05)");
}

TEST_F(PdfDocumentTest, ImagesAppearWhereTheyArePlaced)
{
    // A red PNG file and a blue in-memory image with a white left half.
    wxImage red(40, 20);
    red.SetRGB(wxRect(0, 0, 40, 20), 255, 0, 0);
    const std::string png = m_dir.File("red.png");
    // Saving and reading PNG files needs an image handler. Looking for it first avoids registering
    // the handlers again when an earlier test has done so.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    ASSERT_TRUE(red.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage blue(20, 20);
    blue.SetRGB(wxRect(0, 0, 20, 20), 0, 0, 255);
    blue.SetRGB(wxRect(0, 0, 10, 20), 255, 255, 255);

    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    doc.Image(png, 50, 60, 40); // 40 x 20 mm, height from proportions
    doc.Image("blue", blue, 120, 150, 30, 30);
    double w = 0, h = 0;
    doc.GetImageSize(png, w, h);
    // 40 pixels count as 40 points, which is about 14.11 mm.
    EXPECT_NEAR(w, 40 / kMm, 1e-9); // one pixel per point
    EXPECT_NEAR(h, 20 / kMm, 1e-9);
    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    ASSERT_GT(r.width, 0);
    // The red image covers 50 to 90 by 60 to 80 mm. The first two probes lie 2 mm inside opposite
    // corners, the two white ones just below it and just left of it.
    EXPECT_TRUE(Near(r.AtMm(52, 62), 255, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(88, 78), 255, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(70, 83), 255, 255, 255)); // below the image: height kept the proportions
    EXPECT_TRUE(Near(r.AtMm(48, 70), 255, 255, 255));
    // The second image covers 120 to 150 mm across and changes from white to blue at 135. Probing
    // both sides also shows that it is not mirrored.
    EXPECT_TRUE(Near(r.AtMm(145, 165), 0, 0, 255));
    EXPECT_TRUE(Near(r.AtMm(125, 165), 255, 255, 255));
}

// An image drawn through a mask shows where the mask is white, is hidden where it is black and
// shows in part where it is grey; the mask is stretched over the image whatever its own size.
TEST_F(PdfDocumentTest, ImagesDrawnThroughAMaskShowWhereTheMaskIsLight)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // Writes a test image as PNG and returns its path, since the image and mask calls below take
    // files.
    const auto save = [&](wxImage image, const char* name)
    {
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    };
    wxImage red(40, 20);
    red.SetRGB(wxRect(0, 0, 40, 20), 255, 0, 0);
    const std::string image = save(red, "red.png");
    // Same size as the image: the left half shows, the right half is hidden.
    wxImage half(40, 20);
    half.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 0);
    half.SetRGB(wxRect(0, 0, 20, 20), 255, 255, 255);
    const std::string halfMask = save(half, "half.png");
    // Two pixels for the whole image: the left half hidden, the right half let through in half.
    wxImage coarse(2, 1);
    coarse.SetRGB(0, 0, 0, 0, 0);
    coarse.SetRGB(1, 0, 128, 128, 128);
    const std::string coarseMask = save(coarse, "coarse.png");

    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    const int halfNumber = doc.ImageMask(halfMask);
    const int coarseNumber = doc.ImageMask(coarseMask);
    EXPECT_GT(halfNumber, 0);
    EXPECT_NE(coarseNumber, halfNumber);
    EXPECT_EQ(doc.ImageMask(halfMask), halfNumber); // read once, the same number again
    // Each image is 80 mm wide, so the halves of a mask meet 40 mm from its left edge: at x 60 for
    // the images placed at 20, and at x 160 for the one placed at 120.
    doc.Image(image, 20, 20, 80, 40, wxEmptyString, halfNumber);
    doc.Image(image, 20, 100, 80, 40, wxEmptyString, coarseNumber);
    // A translucent fill applies on top of the mask.
    doc.SetAlpha(1, 0.5);
    doc.Image(image, 120, 20, 80, 40, wxEmptyString, halfNumber);
    doc.SetAlpha();
    // Neither a mask number that does not exist nor an unreadable mask file draws anything.
    EXPECT_THROW(doc.Image(image, 120, 100, 80, 40, wxEmptyString, 9), std::out_of_range);
    EXPECT_THROW(doc.Image(image, 120, 100, 80, 40, wxEmptyString, -1), std::out_of_range);
    EXPECT_THROW(doc.ImageMask(m_dir.File("no-such-mask.png")), std::runtime_error);
    // Without a mask the image is whole again.
    doc.Image(image, 120, 200, 80, 40);

    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    ASSERT_GT(r.width, 0);
    EXPECT_TRUE(Near(r.AtMm(30, 40), 255, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(90, 40), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(30, 120), 255, 255, 255));
    // Grey 128 lets about half of the red through onto white paper: red stays 255, while green and
    // blue become 255 * (1 - 128 / 255) = 127. The next probe gets the same colour from the alpha
    // of 0.5 under a fully white part of the mask.
    EXPECT_TRUE(Near(r.AtMm(90, 120), 255, 127, 127, 20));
    EXPECT_TRUE(Near(r.AtMm(130, 40), 255, 127, 127, 20));
    EXPECT_TRUE(Near(r.AtMm(190, 40), 255, 255, 255));
    // Lies in the middle of the area named by the two refused calls; white shows that they left
    // nothing behind on the page.
    EXPECT_TRUE(Near(r.AtMm(160, 120), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(130, 220), 255, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(190, 220), 255, 0, 0));
}

TEST_F(PdfDocumentTest, BadInputThrowsAndLeavesAUsableDocument)
{
    PdfDocument doc;
    doc.AddPage();
    const std::string missing = m_dir.File("no-such-logo.png");
    // Uses try and catch instead of EXPECT_THROW because the message is checked as well: it has to
    // name the file, so that a user can tell which one is at fault.
    try
    {
        doc.Image(missing, 10, 10, 30);
        FAIL() << "missing image accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    const std::string garbage = m_dir.File("broken.png");
    // This file exists but holds no image, so the failure comes from decoding and not from
    // opening. The same file serves as a broken font further down.
    WriteFile(garbage, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    try
    {
        doc.Image(garbage, 10, 10, 30);
        FAIL() << "broken image accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(garbage), std::string::npos) << e.what();
    }
    try
    {
        doc.AddFont("Missing", PdfFontStyle::Regular, "no-such-font.ttf");
        FAIL() << "missing font accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("no-such-font.ttf"), std::string::npos) << e.what();
    }
    try
    {
        doc.AddFont("Broken", PdfFontStyle::Regular, garbage);
        FAIL() << "broken font accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(garbage), std::string::npos) << e.what();
    }
    EXPECT_THROW(doc.SetFont("No Such Family 42"), std::runtime_error);
    EXPECT_THROW(doc.SetUnit("furlong"), std::invalid_argument);
    // No template has been made in this document, so neither 7 nor 0 is a known number.
    EXPECT_THROW(doc.UseTemplate(7), std::out_of_range);
    double templateW = 0, templateH = 0;
    EXPECT_THROW(doc.GetTemplateSize(0, templateW, templateH), std::out_of_range);
    // After all the refused calls the document has to go on as before, with one page and with text
    // that can be drawn and found.
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.Cell(40, 10, "still fine");
    const std::string pdf = Save(doc);
    EXPECT_EQ(PdfInfoField(pdf, "Pages"), "1");
    EXPECT_NE(PdfText(pdf).find("still fine"), std::string::npos);
    EXPECT_THROW(doc.Cell(10, 10, "after close"), std::logic_error);
    // The document is closed by now, yet saving once more is no logic error. What fails is the
    // path, whose folder does not exist.
    EXPECT_THROW(doc.SaveAsFile(m_dir.File("no/such/folder/out.pdf")), std::runtime_error);
}

TEST_F(PdfDocumentTest, RepeatedTemplateIsStoredOnce)
{
    // Returns the size in bytes of a document that shows one and the same drawing on the given
    // number of pages.
    auto build = [&](int pages)
    {
        PdfDocument doc(wxLANDSCAPE, "mm");
        doc.AddPage();
        const int tpl = doc.BeginTemplate(0, 0, 100, 60);
        doc.SetFont("TestSans", PdfFontStyle::Regular, 8);
        // Enough irregular content that a copy per use would be obvious.
        unsigned seed = 7;
        for (int i = 0; i < 3000; ++i)
        {
            // A fixed seed makes both builds draw the same lines, and unsigned arithmetic wraps
            // around by definition. With a from 0 to 99.9 and b from 0 to 59.9, both ends of each
            // line stay inside the 100 x 60 template.
            seed = seed * 1103515245u + 12345u;
            const double a = (seed >> 8) % 1000 / 10.0, b = (seed >> 12) % 600 / 10.0;
            doc.Line(a, b, 100 - b, a * 0.6);
        }
        doc.Text(5, 10, "Pass diagram");
        EXPECT_EQ(doc.EndTemplate(), tpl);
        for (int p = 0; p < pages; ++p)
        {
            // The first page exists already, as it was added before the template was begun.
            if (p > 0)
                doc.AddPage();
            doc.UseTemplate(tpl, 20, 30, 230);
        }
        return doc.GetBytes().size();
    };
    const size_t one = build(1);
    const size_t many = build(200);
    EXPECT_GT(one, 20000u);             // the drawing itself is large
    // The allowance is 500,000 bytes for 200 pages. A copy of the drawing on each page would take
    // about 200 times more than 20,000, over 4,000,000 bytes, so the limit separates the two cases
    // clearly.
    EXPECT_LT(many, one + 200 * 2500u); // each further page adds only a reference
}

TEST_F(PdfDocumentTest, TemplateIsPlacedScaledWithItsProportions)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    const int tpl = doc.BeginTemplate(0, 0, 460, 180); // larger than the page, as pass diagrams are
    doc.SetFillColour(0, 160, 0);
    doc.Rect(0, 0, 460, 180, PdfStyle::Fill);
    doc.EndTemplate();
    double w = 0, h = 0;
    doc.GetTemplateSize(tpl, w, h);
    // The size reported is the one the template was begun with, not that of the page or of a later
    // placement.
    EXPECT_DOUBLE_EQ(w, 460);
    EXPECT_DOUBLE_EQ(h, 180);
    doc.UseTemplate(tpl, 20, 40, 115); // half of half: 115 x 45 mm
    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    // The width of 115 is a quarter of 460, so the height becomes 180 / 4 = 45 and the template
    // covers 20 to 135 by 40 to 85 mm. The two white probes lie just right of that area and just
    // below it.
    EXPECT_TRUE(Near(r.AtMm(22, 42), 0, 160, 0));
    EXPECT_TRUE(Near(r.AtMm(133, 83), 0, 160, 0));
    EXPECT_TRUE(Near(r.AtMm(138, 60), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(60, 88), 255, 255, 255));
}

TEST_F(PdfDocumentTest, FillRulesClippingTransformsGradientsAndAlpha)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    doc.SetFillColour(0, 0, 0);
    // Two nested squares in one path: even-odd leaves the inner one empty, winding fills it.
    auto squares = [&](double x0)
    {
        doc.MoveTo(x0, 20), doc.LineTo(x0 + 40, 20), doc.LineTo(x0 + 40, 60), doc.LineTo(x0, 60),
            doc.ClosePath();
        // The inner square runs in the same direction as the outer one. Inside it the winding
        // number is therefore 2, which the winding rule fills, while two crossings are even and
        // leave a hole under the other rule. Drawn the opposite way round, it would be a hole
        // under both rules and the test could not tell them apart.
        doc.MoveTo(x0 + 10, 30), doc.LineTo(x0 + 30, 30), doc.LineTo(x0 + 30, 50), doc.LineTo(x0 + 10, 50);
        doc.ClosePath();
        doc.EndPath(PdfStyle::Fill);
    };
    doc.SetFillingRule(PdfFillRule::EvenOdd);
    squares(20);
    doc.SetFillingRule(PdfFillRule::Winding);
    squares(100);
    // A clipped fill only paints inside the clip rectangle.
    doc.SetFillColour(255, 0, 0);
    // The fill covers 10 to 70 by 70 to 130 mm but may show only within 20 to 40 by 80 to 100. The
    // probes at 15, 75 and 50, 110 lie inside the fill and outside the clip.
    doc.ClippingRect(20, 80, 20, 20);
    doc.Rect(10, 70, 60, 60, PdfStyle::Fill);
    doc.UnsetClipping();
    // A clipping path (triangle) made of path commands.
    doc.SetFillColour(0, 0, 255);
    doc.ClippingPath();
    doc.MoveTo(100, 80), doc.LineTo(160, 80), doc.LineTo(100, 140);
    doc.ClosePath();
    // Ends the path without painting it, so the triangle serves only as the clip for the fill that
    // follows.
    doc.EndPath(PdfStyle::None);
    doc.Rect(100, 80, 60, 60, PdfStyle::Fill);
    doc.UnsetClipping();
    // Transform: translate and scale about a point.
    doc.StartTransform();
    doc.Translate(20, 150);
    // The factors are percentages about the point 0, 0, so the 10 mm square becomes 20 mm wide.
    // The probe at 38, 168 would miss it if the scale were not applied.
    doc.Scale(200, 200, 0, 0);
    doc.SetFillColour(0, 128, 0);
    doc.Rect(0, 0, 10, 10, PdfStyle::Fill); // lands at 20..40 x 150..170
    doc.StopTransform();
    // Drawn in the green that was set inside the transform: StopTransform takes back the
    // coordinates, while the fill colour stays in force, as the probe at 61, 151 shows.
    doc.Rect(60, 150, 2, 2, PdfStyle::Fill); // untransformed again
    // Gradient from red (left) to blue (right), and a half-transparent black square.
    const int g = doc.AxialGradient(wxColour(255, 0, 0), wxColour(0, 0, 255));
    doc.SetFillGradient(100, 150, 60, 20, g);
    doc.SetAlpha(1, 0.5);
    doc.SetFillColour(0, 0, 0);
    // Black at half opacity over white paper gives a mid grey of about 128.
    doc.Rect(100, 190, 20, 20, PdfStyle::Fill);
    doc.SetAlpha();
    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    ASSERT_GT(r.width, 0);
    EXPECT_TRUE(Near(r.AtMm(25, 25), 0, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(40, 40), 255, 255, 255)); // even-odd hole
    EXPECT_TRUE(Near(r.AtMm(120, 40), 0, 0, 0));      // winding: filled
    EXPECT_TRUE(Near(r.AtMm(30, 90), 255, 0, 0));
    EXPECT_TRUE(Near(r.AtMm(15, 75), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(50, 110), 255, 255, 255));
    // The slanted side of the triangle runs where x + y = 240. The point 105, 85 adds up to 190
    // and is inside; 150, 130 adds up to 280 and is outside, though still within the filled
    // rectangle.
    EXPECT_TRUE(Near(r.AtMm(105, 85), 0, 0, 255));      // inside the triangle
    EXPECT_TRUE(Near(r.AtMm(150, 130), 255, 255, 255)); // outside it
    EXPECT_TRUE(Near(r.AtMm(38, 168), 0, 128, 0));
    EXPECT_TRUE(Near(r.AtMm(61, 151), 0, 128, 0));
    EXPECT_TRUE(Near(r.AtMm(45, 160), 255, 255, 255));
    // The gradient spans 100 to 160 mm, and the probes sit 2 mm from its ends, where the colours
    // are close to pure red and pure blue.
    EXPECT_TRUE(Near(r.AtMm(102, 160), 255, 0, 0, 60));
    EXPECT_TRUE(Near(r.AtMm(158, 160), 0, 0, 255, 60));
    EXPECT_TRUE(Near(r.AtMm(110, 200), 128, 128, 128, 20));
}

TEST_F(PdfDocumentTest, ShapesPaintWithTheirStyle)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    doc.SetFillColour(0, 0, 255);
    doc.SetDrawColour(255, 0, 0);
    doc.SetLineWidth(2);
    doc.Circle(40, 40, 15, 0, 360, PdfStyle::FillDraw);
    doc.Ellipse(100, 40, 25, 10, 0, 0, 360, PdfStyle::Fill);
    doc.RoundedRect(20, 80, 40, 30, 8, PdfCorner::All, PdfStyle::Draw);
    // The first list holds the x values and the second the y values, giving the corners 100, 80
    // and 140, 80 and 100, 120.
    doc.Polygon({100, 140, 100}, {80, 80, 120}, PdfStyle::Fill);
    doc.Line(20, 150, 180, 150);
    const Raster r = Render(Save(doc), 1, m_dir.File("page"));
    EXPECT_TRUE(Near(r.AtMm(40, 40), 0, 0, 255));
    // The circle's top is at 40 - 15 = 25 mm, and the 2 mm outline covers 24 to 26 there.
    EXPECT_TRUE(Near(r.AtMm(40, 25), 255, 0, 0, 80)); // outline on the circle's top
    EXPECT_TRUE(Near(r.AtMm(120, 40), 0, 0, 255));
    EXPECT_TRUE(Near(r.AtMm(100, 53), 255, 255, 255)); // ellipse is only 10 mm high
    EXPECT_TRUE(Near(r.AtMm(40, 80), 255, 0, 0, 80));
    EXPECT_TRUE(Near(r.AtMm(40, 95), 255, 255, 255)); // drawn, not filled
    // The corner arc has its centre at 28, 88 and a radius of 8. This point is about 9.9 mm away
    // from the centre, beyond the outer edge of the line at 9.
    EXPECT_TRUE(Near(r.AtMm(21, 81), 255, 255, 255)); // the corner is rounded off
    EXPECT_TRUE(Near(r.AtMm(105, 85), 0, 0, 255));
    EXPECT_TRUE(Near(r.AtMm(130, 110), 255, 255, 255));
    EXPECT_TRUE(Near(r.AtMm(100, 150), 255, 0, 0, 80));
}

TEST_F(PdfDocumentTest, UnitsConvertPositionsAndSizes)
{
    PdfDocument doc(wxLANDSCAPE, "mm", wxPAPER_A4);
    EXPECT_NEAR(doc.GetPageWidth(), 297, 0.01);
    EXPECT_NEAR(doc.GetPageHeight(), 210, 0.01);
    // The orientation given here applies to the new page and overrides the landscape of the
    // constructor; the page size getters follow it.
    doc.AddPage(wxPORTRAIT);
    EXPECT_NEAR(doc.GetPageWidth(), 210, 0.01);
    doc.SetXY(25.4, 50.8);
    // Changing the unit converts the current position instead of keeping the bare numbers: 25.4 mm
    // become 72 points and 50.8 mm become 144.
    doc.SetUnit("pt");
    EXPECT_NEAR(doc.GetX(), 72, 1e-9);
    EXPECT_NEAR(doc.GetY(), 144, 1e-9);
    EXPECT_NEAR(doc.GetScaleFactor(), 1, 1e-12);
    doc.SetFillColour(0, 0, 0);
    doc.Rect(72, 144, 72, 72, PdfStyle::Fill); // one inch square at one by two inches
    doc.SetUnit("mm");
    EXPECT_NEAR(doc.GetScaleFactor(), 72 / 25.4, 1e-12);
    const std::string pdf = Save(doc);
    EXPECT_NE(PdfInfoField(pdf, "Page size").find("595.276 x 841.89"), std::string::npos);
    const Raster r = Render(pdf, 1, m_dir.File("page"));
    // The square covers 72 to 144 by 144 to 216 points. Two probes lie 2 points inside opposite
    // corners and the third 2 points outside, so the shape must have been drawn in points and not
    // in millimetres.
    EXPECT_TRUE(Near(r.At(74, 146), 0, 0, 0));
    EXPECT_TRUE(Near(r.At(142, 214), 0, 0, 0));
    EXPECT_TRUE(Near(r.At(146, 218), 255, 255, 255));
}

TEST_F(PdfDocumentTest, StringWidthScalesWithFontSizeAndUnit)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    const double w10 = doc.GetStringWidth("Reverse osmosis");
    doc.SetFontSize(20);
    EXPECT_NEAR(doc.GetStringWidth("Reverse osmosis"), 2 * w10, 1e-6);
    doc.SetUnit("pt");
    EXPECT_NEAR(doc.GetStringWidth("Reverse osmosis"), 2 * w10 * 72 / 25.4, 1e-6);
    // Without a size argument the font stays at 20 points. The bold text is then wider than the
    // regular one, which it would not be if the size fell back to a much smaller one.
    doc.SetFont("TestSans", PdfFontStyle::Bold);
    EXPECT_GT(doc.GetStringWidth("Reverse osmosis"), 2 * w10 * 72 / 25.4);
    EXPECT_EQ(doc.GetStringWidth(""), 0);
}

TEST_F(PdfDocumentTest, OutputInMemoryEqualsSavedFile)
{
    PdfDocument doc;
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.Cell(20, 5, "bytes");
    // Closing the document fixes its content: the bytes fetched afterwards and the file saved last
    // must be identical to this buffer.
    const wxMemoryOutputStream& stream = doc.CloseAndGetBuffer();
    std::vector<unsigned char> bytes(stream.GetLength());
    stream.CopyTo(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, doc.GetBytes());
    // Stops the test on an output too short for the signature check that reads the first five
    // bytes.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
    const std::string path = Save(doc);
    const std::string file = ReadFile(path);
    EXPECT_EQ(std::vector<unsigned char>(file.begin(), file.end()), bytes);
}

TEST(PdfUtilityTest, String2DoubleIsLocaleIndependentAndLenient)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // Besides plain numbers the list covers text after the number, a decimal comma that ends it, a
    // point without digits before it, an exponent mark without digits and a second point. Input
    // without a number has to give 0.
    const Case cases[] = {{"12.9", 12.9}, {"-7", -7},     {"  3.5mm", 3.5}, {"abc", 0},  {"", 0},
                          {"1,5", 1},     {".5", 0.5},    {"-.25", -0.25},  {"+4", 4},   {"2e3", 2000},
                          {"1e", 1},      {"1.5.5", 1.5}, {"-", 0},         {"270", 270}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(String2Double(c.text), c.value) << c.text;
}

namespace
{
// A header drawing a logo file that may be missing, as the report header does.
class LogoDocument : public PdfDocument
{
public:
    void Header() override
    {
        // The font is changed before the image can throw, so a failing header leaves a state
        // behind that AddPage has to undo.
        SetFont("TestSans", PdfFontStyle::Bold, 20);
        Image(logo, 10, 10, 30);
    }
    std::string logo;
};
} // namespace

TEST_F(PdfDocumentTest, ThrowingHeaderLeavesPageBreaksAndStateWorking)
{
    LogoDocument doc;
    doc.logo = m_dir.File("missing-logo.png");
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    // The exception reaches the caller, but the page itself stays: the break further down leads to
    // page 2, not page 1.
    EXPECT_THROW(doc.AddPage(), std::runtime_error);
    EXPECT_EQ(doc.GetFontSize(), 10); // the header's font did not stay
    wxImage logo(30, 10);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    // The logo exists from now on, so the header of the next page succeeds.
    ASSERT_TRUE(logo.SaveFile(doc.logo, wxBITMAP_TYPE_PNG));
    doc.SetXY(10, 280);
    doc.Cell(20, 10, "breaks"); // the automatic page break still happens
    EXPECT_EQ(doc.PageNo(), 2);
    EXPECT_EQ(doc.GetFontSize(), 10);
}

TEST_F(PdfDocumentTest, TemplateDrawingDoesNotChangeTheDocumentState)
{
    PdfDocument doc(wxPORTRAIT, "mm");
    doc.AddPage();
    doc.SetFont("TestSans", PdfFontStyle::Regular, 10);
    doc.SetLineWidth(0.3);
    doc.SetDrawColour(1, 2, 3);
    doc.SetXY(33, 44);
    doc.SetAutoPageBreak(true, 7);
    // The state set above is kept while the template is open and comes back with EndTemplate.
    // Everything changed in between uses clearly different values, so a setting that is not
    // restored shows up below.
    doc.BeginTemplate(0, 0, 50, 50);
    EXPECT_TRUE(doc.InTemplate());
    doc.SetFont("TestSans", PdfFontStyle::Bold, 30);
    doc.SetLineWidth(5);
    doc.SetDrawColour(200, 0, 0);
    doc.SetLeftMargin(40);
    doc.SetXY(45, 45);
    doc.Cell(100, 100, "never breaks a page inside a template");
    doc.EndTemplate();
    EXPECT_FALSE(doc.InTemplate());
    EXPECT_EQ(doc.PageNo(), 1);
    EXPECT_EQ(doc.GetFontSize(), 10);
    EXPECT_EQ(doc.GetFontStyle(), PdfFontStyle::Regular);
    EXPECT_NEAR(doc.GetLineWidth(), 0.3, 1e-9);
    EXPECT_EQ(doc.GetDrawColour(), wxColour(1, 2, 3));
    // The left margin was not set before the template, so 10 mm is the document's default, not the
    // 40 set inside.
    EXPECT_NEAR(doc.GetLeftMargin(), 10, 1e-9);
    EXPECT_NEAR(doc.GetX(), 33, 1e-9);
    EXPECT_NEAR(doc.GetY(), 44, 1e-9);
    EXPECT_TRUE(doc.GetAutoPageBreak());
    EXPECT_NEAR(doc.GetBreakMargin(), 7, 1e-9);
    // The template is already closed, and ending one that is not open is a logic error.
    EXPECT_THROW(doc.EndTemplate(), std::logic_error);
}
