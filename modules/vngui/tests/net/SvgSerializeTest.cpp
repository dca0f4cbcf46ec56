// The text a plant graphic is rasterised from is the document as the toolkit's XML writer writes
// it (indent step 2, narrow text): checked byte for byte against the toolkit's own writing, for
// every shipped graphic and for the escapes and kinds of node a document can hold; and the base
// drawing of every shipped graphic is checked pixel for pixel against one rasterised from the
// toolkit's writing.
#include "NetTestSupport.h"

#include <vngui/svg/SvgParser.h>

#include <wx/bmpbndl.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <clocale>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace nettest;

namespace
{

// The document as the toolkit writes it, converted as the rasteriser is handed it.
std::string ToolkitText(const wxXmlDocument& document)
{
    wxStringOutputStream out(nullptr, wxConvUTF8);
    document.Save(out, 2);
    return std::string(out.GetString().mb_str());
}

std::string ParserText(wxXmlDocument& document)
{
    SvgParser parser;
    parser.ParseXml(&document);
    return parser.SerializeDocument();
}

std::unique_ptr<wxXmlDocument> Read(const std::string& text)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(text));
    EXPECT_TRUE(document->Load(in)) << text;
    return document;
}

std::vector<wxString> ShippedGraphics()
{
    std::vector<wxString> files;
    wxArrayString found;
    wxDir::GetAllFiles(wxString::FromUTF8(VN_SOURCE_DIR "/data/graphics"), &found, "*.svg", wxDIR_FILES);
    for (const wxString& f : found)
        files.push_back(f);
    return files;
}

std::unique_ptr<wxXmlDocument> ReadFile(const wxString& path)
{
    auto document = std::make_unique<wxXmlDocument>();
    wxFileInputStream in(path);
    EXPECT_TRUE(in.IsOk() && document->Load(in)) << path;
    return document;
}

// How many pixels of two images of one size differ in colour or opacity.
int DifferingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y) || (a.HasAlpha() && a.GetAlpha(x, y) != b.GetAlpha(x, y)))
                ++differing;
    return differing;
}

const char* const kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(SvgSerialize, WritesWhatTheToolkitWrites)
{
    ASSERT_TRUE(EnsureGui());
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"";
    const std::vector<std::string> texts = {
        // escapes in attribute values: <, >, &, quotes, tabs, line ends
        svg + " id=\"a&lt;b&gt;c&amp;d&quot;e'f&#x9;g&#xA;h&#xD;i\"/>",
        // escapes in texts; quotes, tabs and line feeds stay as they are
        svg + "><text x=\"1\" y=\"2\">a&lt;b&gt;c&amp;d\"e'f\tg&#xD;h]]&gt;</text></svg>",
        // CDATA sections, comments, empty elements, nesting
        svg + "><style><![CDATA[.a { fill:#000000 } <&>]]></style><!-- a <&> note "
              "--><g><g><rect/></g></g></svg>",
        // texts between elements
        svg + "><g>before<rect/>between<rect/>after</g><g><rect/>tail</g></svg>",
        // characters of one to four bytes in UTF-8
        svg + "><text>\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xB0"
              "C</text></svg>",
        // a comment before the root
        std::string("<!-- drawn by hand -->") + svg + "/>",
        // another version
        "<?xml version=\"1.1\" encoding=\"UTF-8\"?>" + svg + "/>",
        // left to the toolkit: another file encoding, a processing instruction
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + svg + "><text>\xC3\xA9</text></svg>",
        svg + "><?marker keep?></svg>",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        const std::unique_ptr<wxXmlDocument> document = Read(text);
        EXPECT_EQ(ParserText(*document), ToolkitText(*document));
    }
    // A tree made in the program rather than read: line ends and tabs in values and texts.
    wxXmlDocument made;
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "svg");
    root->AddAttribute("width", "10");
    root->AddAttribute("height", "10");
    root->AddAttribute("data", "one\ttwo\nthree\rfour \"five\" <six> & seven");
    made.SetRoot(root);
    auto* text = new wxXmlNode(root, wxXML_ELEMENT_NODE, "text");
    new wxXmlNode(text, wxXML_TEXT_NODE, "", "one\ttwo\nthree\rfour \"five\" <six> & seven");
    new wxXmlNode(root, wxXML_ELEMENT_NODE, "empty");
    const std::string written = ParserText(made);
    EXPECT_EQ(written, ToolkitText(made));
    EXPECT_EQ(written.rfind(kHead, 0), 0u) << written;
}

// A tree of random elements, texts, CDATA sections and comments, with names, values and
// contents drawn from the characters the writer treats apart.
wxXmlNode* RandomNode(std::mt19937& random, int depth)
{
    static const wchar_t* const pieces[] = {L"a", L"b", L"<", L">", L"&", L"\"", L"'", L"\t", L"\n", L"\r", L" ",
                                            L"\u00e9", L"\u20ac", L"\U0001F600", L"]]", L"--", L"\x01", L"x y"};
    auto text = [&](int most) {
        wxString t;
        const int n = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < n; ++i)
            t += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        return t;
    };
    const int kind = depth == 0 ? 0 : std::uniform_int_distribution<int>(0, 5)(random);
    if (kind == 3)
        return new wxXmlNode(wxXML_TEXT_NODE, wxString(), text(6));
    if (kind == 4)
        return new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxString(), text(4));
    if (kind == 5)
        return new wxXmlNode(wxXML_COMMENT_NODE, wxString(), text(4));
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::Format("e%d", depth));
    const int attributes = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < attributes; ++i)
        element->AddAttribute(wxString::Format("a%d", i), text(5));
    const int children = depth >= 4 ? 0 : std::uniform_int_distribution<int>(0, 4)(random);
    for (int i = 0; i < children; ++i)
        element->AddChild(RandomNode(random, depth + 1));
    return element;
}

TEST(SvgSerialize, RandomTreesAreWrittenAsByTheToolkit)
{
    ASSERT_TRUE(EnsureGui());
    std::mt19937 random(20270102);
    const std::string kept = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    for (int i = 0; i < 300; ++i) {
        wxXmlDocument document;
        document.SetRoot(RandomNode(random, 0));
        const std::string reference = ToolkitText(document);
        const std::string written = ParserText(document);
        EXPECT_EQ(written, reference) << "tree " << i;
        if (written != reference)
            break;
    }
    std::setlocale(LC_CTYPE, kept.c_str());
}

TEST(SvgSerialize, NonAsciiTextFollowsTheNarrowEncodingOfTheCLibrary)
{
    ASSERT_TRUE(EnsureGui());
    const std::unique_ptr<wxXmlDocument> document =
        Read("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"3\"><text>20 \xC2\xB0" "C</text></svg>");
    const std::string kept = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        if (!std::setlocale(LC_CTYPE, locale))
            continue;
        EXPECT_EQ(ParserText(*document), ToolkitText(*document));
    }
    std::setlocale(LC_CTYPE, kept.c_str());
}

TEST(SvgSerialize, ShippedGraphicsAreWrittenAndDrawnAsByTheToolkit)
{
    ASSERT_TRUE(EnsureGui());
    const std::vector<wxString> files = ShippedGraphics();
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files)
    {
        SCOPED_TRACE(file.utf8_string());
        const std::unique_ptr<wxXmlDocument> document = ReadFile(file);
        const std::string reference = ToolkitText(*document);
        SvgParser parser;
        const SvgParserBase::ParserResult* result = parser.ParseXml(document.get());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(parser.SerializeDocument(), reference);

        // The drawing rasterised from the toolkit's writing, at the document's size.
        const wxXmlNode* root = document->GetRoot();
        long width = 0, height = 0;
        root->GetAttribute("width").ToLong(&width);
        root->GetAttribute("height").ToLong(&height);
        const wxBitmapBundle bundle =
            wxBitmapBundle::FromSVG(reference.c_str(), wxSize(int(width), int(height)));
        ASSERT_TRUE(bundle.IsOk());
        const wxImage expected = bundle.GetBitmap(bundle.GetDefaultSize()).ConvertToImage();
        ASSERT_TRUE(result->baseDrawing.IsOk());
        const wxImage drawn = result->baseDrawing.ConvertToImage();
        ASSERT_EQ(drawn.GetSize(), expected.GetSize());
        ASSERT_EQ(drawn.HasAlpha(), expected.HasAlpha());
        EXPECT_EQ(DifferingPixels(drawn, expected), 0);
    }
}

} // namespace
