/*
 * Checks the XML side of the report: an XSLT transformation in memory, the translation of chosen
 * nodes, typed reading of attributes, and a null-tolerant layer over wxXmlNode. The transformation
 * tests write a stylesheet into a ScratchFolder and pass its path, while the project goes in as a
 * string and the result comes back as a tree that the test owns. The other tests mostly parse a
 * literal with ParseTree and compare values directly or through Serialise, which flattens a tree
 * into one string. FakeCatalogue supplies the translations, so no catalogue is read from disk.
 */
#include <gtest/gtest.h>

#include <vncommon/report/TranslateXmlNodes.h>
#include <vncommon/report/WxXmlBackend.h>
#include <vncommon/report/XMLHelpers.h>
#include <vncommon/report/XsltInMemoryTransformer.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "TestSupport.h"

namespace
{
// Echoes its parameters into the result. The defaults differ from the values the tests pass, so a
// parameter that does not arrive shows up as none or 0. Doubling pagelist needs a number, and
// isnumber is false for text that is not one, because NaN equals nothing.
const char* const kEchoParameters = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:param name="unitsystem" select="'none'"/>
  <xsl:param name="decsep" select="'none'"/>
  <xsl:param name="pagelist" select="0"/>
  <xsl:template match="/">
    <report>
      <unitsystem><xsl:value-of select="$unitsystem"/></unitsystem>
      <decsep><xsl:value-of select="$decsep"/></decsep>
      <pagelist><xsl:value-of select="$pagelist * 2"/></pagelist>
      <isnumber><xsl:value-of select="number($pagelist) = $pagelist"/></isnumber>
      <title><xsl:value-of select="/zuvuvuz/details/detail[@name='prj.title']/@value"/></title>
    </report>
  </xsl:template>
</xsl:stylesheet>
)";

// The umlaut in the title shows whether UTF-8 survives the way into the transformation and back
// into wxString.
const char* const kSampleProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<zuvuvuz>
  <details>
    <detail class="project" name="prj.title" value="Plant Ä"/>
  </details>
</zuvuvuz>
)";

// Both arguments are pasted in as they are, so the caller must pass well-formed markup with its
// special characters escaped.
std::string StyleSheetWithBody(const std::string& outputAttributes, const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<xsl:stylesheet version=\"1.0\" "
           "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n<xsl:output " +
           outputAttributes + "/>\n<xsl:template match=\"/\">" + body + "</xsl:template>\n</xsl:stylesheet>\n";
}

// Looks only at direct children and takes the first of that name. The marker keeps an absent
// element apart from an empty one. The root must not be null, so the tests assert it first.
wxString ChildText(const wxXmlNode* root, const wxString& name)
{
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        if (child->GetName() == name)
            return child->GetNodeContent();
    return "<missing>";
}

// Only std::runtime_error is turned into text; an exception of another kind passes through and
// fails the test. The marker for a call that returns matches none of the expected messages.
std::string ThrownText(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "<no exception>";
}
} // namespace

TEST(XsltInMemoryTransformerTest, PassesParametersAndReturnsTree)
{
    ScratchFolder folder;
    const std::string sheet = folder.Write("echo.xsl", kEchoParameters);
    XsltInMemoryTransformer transformer;
    std::unique_ptr<wxXmlNode> root(
        transformer.Transform(wxString::FromUTF8(kSampleProject), sheet, "us", "comma", -1));
    // A fatal check, because the lines below dereference the root.
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "report");
    EXPECT_EQ(ChildText(root.get(), "unitsystem"), "us");
    EXPECT_EQ(ChildText(root.get(), "decsep"), "comma");
    // The page list arrives as a number: -1 * 2 is -2.
    EXPECT_EQ(ChildText(root.get(), "pagelist"), "-2");
    EXPECT_EQ(ChildText(root.get(), "isnumber"), "true");
    EXPECT_EQ(ChildText(root.get(), "title"), wxString::FromUTF8("Plant Ä"));
}

TEST(XsltInMemoryTransformerTest, ProjectTextsCannotChangeTheTransformation)
{
    ScratchFolder folder;
    const std::string sheet = folder.Write("echo.xsl", kEchoParameters);
    // Texts that would be XPath if pasted into an expression stay plain strings.
    const wxString hostile[] = {"x' or '1'='1", "'), document('/etc/passwd'), ('", "\"it's\"", "concat('a','b')"};
    for (const wxString& text : hostile)
    {
        XsltInMemoryTransformer transformer;
        std::unique_ptr<wxXmlNode> root(transformer.Transform(wxString::FromUTF8(kSampleProject), sheet, text, text, 3));
        ASSERT_TRUE(root);
        EXPECT_EQ(ChildText(root.get(), "unitsystem"), text);
        EXPECT_EQ(ChildText(root.get(), "decsep"), text);
        // The number next to the texts is still read correctly: 3 * 2 = 6.
        EXPECT_EQ(ChildText(root.get(), "pagelist"), "6");
    }
}

// Each case gets one stage further than the one before it or fails differently at the same stage:
// reading the stylesheet, reading the project, running the templates, writing the result out,
// loading it as XML, and finding a root element in it.
TEST(XsltInMemoryTransformerTest, FailuresGiveTheirMessages)
{
    ScratchFolder folder;
    const std::string good = folder.Write("echo.xsl", kEchoParameters);
    const std::string broken = folder.Write("broken.xsl", "<xsl:stylesheet version=\"1.0\"");
    // The template matches but produces nothing, so there is no result to write out.
    const std::string empty = folder.Write("empty.xsl", StyleSheetWithBody("method=\"xml\"", ""));
    // With method text the entity is written as a bare < sign: the transformation succeeds and
    // only loading its output as XML fails.
    const std::string text = folder.Write("text.xsl", StyleSheetWithBody("method=\"text\"", "not &lt; xml"));
    // The result is a comment without any element, which gets past loading and is refused for
    // having no root.
    const std::string rootless =
        folder.Write("rootless.xsl", StyleSheetWithBody("method=\"xml\"", "<xsl:comment>no root</xsl:comment>"));
    const std::string terminate = folder.Write(
        "terminate.xsl", StyleSheetWithBody("method=\"xml\"", "<xsl:message terminate=\"yes\">stop</xsl:message>"));
    const wxString xml = wxString::FromUTF8(kSampleProject);

    struct Case
    {
        std::string sheet;
        wxString xml;
        std::string expectedStart;
    };
    // The path is built but no file is written. The message has to name the whole path, so that a
    // report of the failure shows which stylesheet is absent.
    const std::string missing = folder.File("missing.xsl");
    const Case cases[] = {
        {missing, xml, "Failed to parse XSLT stylesheet: " + missing},
        {broken, xml, "Failed to parse XSLT stylesheet: "},
        {good, "<zuvuvuz><unclosed></zuvuvuz>", "Failed to parse XML document"},
        {good, "", "Failed to parse XML document"},
        {terminate, xml, "XSLT transformation failed"},
        {empty, xml, "Failed to convert transformation result to string"},
        {text, xml, "Unable to load xml structure from xslt transformed buffer"},
        {rootless, xml, "PDF Report: Markup invalid."},
    };
    for (const Case& c : cases)
    {
        // A new transformer for each case keeps one failure from affecting the next.
        XsltInMemoryTransformer transformer;
        const std::string message = ThrownText([&] { transformer.Transform(c.xml, c.sheet, "iso", "point", 1); });
        // Finding the text at position 0 means that the message starts with it; what follows, such
        // as details from the parser, may vary.
        EXPECT_EQ(message.rfind(c.expectedStart, 0), 0u) << c.sheet << ": " << message;
    }
}

TEST(XsltInMemoryTransformerTest, TransformationsRunSideBySide)
{
    ScratchFolder folder;
    const std::string sheet = folder.Write("echo.xsl", kEchoParameters);
    std::vector<std::thread> threads;
    // Sized before the threads start: each thread writes only its own element and the vector never
    // reallocates, so no lock is needed.
    std::vector<wxString> results(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            // Each thread has its own transformer, so what runs side by side is whatever the
            // transformers share beneath them. The index is captured by value because the loop
            // variable goes on changing.
            XsltInMemoryTransformer transformer;
            std::unique_ptr<wxXmlNode> root(
                transformer.Transform(wxString::FromUTF8(kSampleProject), sheet, "iso", "point", i));
            results[i] = ChildText(root.get(), "pagelist");
        });
    // The results may be read only after the joins, and destroying a thread that was not joined
    // would end the program.
    for (auto& t : threads)
        t.join();
    // Each thread expects a different number, 0 for the first and 14 for the last, so a parameter
    // that slipped from one run into another would be seen.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(results[i], wxString::Format("%d", 2 * i));
}

namespace
{
// Loading without flags drops text nodes made only of white space, so the indentation of a literal
// does not appear in Serialise. Malformed text gives null.
std::unique_ptr<wxXmlNode> ParseTree(const char* text)
{
    wxStringInputStream stream(wxString::FromUTF8(text));
    wxXmlDocument document;
    if (!document.Load(stream))
        return nullptr;
    return std::unique_ptr<wxXmlNode>(document.DetachRoot());
}

class FakeCatalogue : public IPOParser
{
public:
    std::string Translate(const std::string& language, const std::string& text) const override
    {
        // Other languages and unknown texts come back unchanged, so a caller cannot tell a missing
        // entry from a translation equal to its source.
        if (language != "de")
            return text;
        const auto it = m_entries.find(text);
        return it == m_entries.end() ? text : it->second;
    }
    std::vector<std::string> GetLanguages() const override { return {"de"}; }

    std::map<std::string, std::string> m_entries{{"Feed", "Zulauf"}, {"Flow", "Durchfluss"}, {"Unit", "Einheit"}};
};

// Writes the name, the attributes in order and the content in brackets, recursing into elements:
// <a k="1"><a1/></a> becomes a k=1[a1[]]. Text is not escaped or set apart, so test data should
// contain no brackets of its own.
std::string Serialise(const wxXmlNode* node)
{
    std::string out = node->GetName().ToStdString();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out += " " + a->GetName().ToStdString() + "=" + a->GetValue().utf8_string();
    out += "[";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        out += c->GetType() == wxXML_ELEMENT_NODE ? Serialise(c) : c->GetContent().utf8_string();
    return out + "]";
}
} // namespace

TEST(TranslateXmlNodesTest, TranslatesChosenTextsAndAttributes)
{
    auto tree = ParseTree(R"(<report>
        <msg>Feed</msg><msg>Unknown</msg><msg/>
        <cell><msg>Flow</msg></cell>
        <replacement value="Unit" id="r1"/>
        <replacement id="r2"/>
        <replacement value="Nothing" id="r3"/>
        <other value="Feed">Feed</other>
      </report>)");
    ASSERT_TRUE(tree);
    FakeCatalogue catalogue;
    // The first rule picks the text of msg elements, the second the value attribute of replacement
    // elements.
    const TranslateXmlNodes translator{catalogue, "de", {{0, "msg", ""}, {1, "replacement", "value"}}};
    translator.Translate(tree.get());
    // The msg inside cell shows that the search goes below the first level. An empty msg stays
    // empty, and r2 gains no value attribute. The element other keeps Feed in both places: the
    // catalogue knows the word, but no rule names the element.
    EXPECT_EQ(Serialise(tree.get()),
              "report[msg[Zulauf]msg[Unknown]msg[]cell[msg[Durchfluss]]"
              "replacement id=r1 value=Einheit[]replacement id=r2[]replacement id=r3 value=Nothing[]"
              "other value=Feed[Feed]]");
    // A null tree has no result to compare; returning normally is the whole check.
    translator.Translate(nullptr);
}

TEST(XMLHelpersTest, TypedAttributes)
{
    auto node = ParseTree(R"(<e i1="-7" i2="12abc" b1="1" b2="2" b3="true" d1="" d2="2.5" d3="-1e2" d4="3.75mm"
        l1="x" s="text"/>)");
    ASSERT_TRUE(node);
    EXPECT_EQ(XMLHelpers::AttributeAsInt(node.get(), "i1"), -7);
    // An integer must take up the whole text, so 12abc reads as 0, not 12. Doubles are read
    // differently: 3.75mm below gives 3.75 from its leading number.
    EXPECT_EQ(XMLHelpers::AttributeAsLong(node.get(), "i2"), 0);
    EXPECT_EQ(XMLHelpers::AttributeAsInt(node.get(), "missing"), 0);
    EXPECT_TRUE(XMLHelpers::AttributeAsBool(node.get(), "b1"));
    EXPECT_FALSE(XMLHelpers::AttributeAsBool(node.get(), "b2"));
    // The word true does not count as true, and neither does 2 above; of the values tried here
    // only 1 does.
    EXPECT_FALSE(XMLHelpers::AttributeAsBool(node.get(), "b3"));
    EXPECT_FALSE(XMLHelpers::AttributeAsBool(node.get(), "missing"));
    EXPECT_DOUBLE_EQ(XMLHelpers::AttributeAsDouble(node.get(), "d1"), 0.0);
    EXPECT_DOUBLE_EQ(XMLHelpers::AttributeAsDouble(node.get(), "d2"), 2.5);
    EXPECT_DOUBLE_EQ(XMLHelpers::AttributeAsDouble(node.get(), "d3"), -100.0);
    EXPECT_DOUBLE_EQ(XMLHelpers::AttributeAsDouble(node.get(), "d4"), 3.75);
    EXPECT_DOUBLE_EQ(XMLHelpers::AttributeAsDouble(node.get(), "missing"), 0.0);
    EXPECT_EQ(XMLHelpers::AttributeAsString(node.get(), "s", "def"), "text");
    // The default stands in for an attribute that is absent, and likewise for a null node.
    EXPECT_EQ(XMLHelpers::AttributeAsString(node.get(), "missing", "def"), "def");
    EXPECT_EQ(XMLHelpers::AttributeAsString(nullptr, "s", "def"), "def");
    EXPECT_EQ(XMLHelpers::AttributeAsLocalizedString(node.get(), "l1"), "x");
    EXPECT_EQ(XMLHelpers::AttributeAsLocalizedString(node.get(), "missing"), "");
    EXPECT_EQ(XMLHelpers::AttributeAsInt(nullptr, "i1"), 0);
}

// Integer attributes are 32-bit numbers: one beyond that range is no number of theirs and reads
// as 0, as any other unreadable text does, instead of wrapping round into another value (a
// bookmark level of 4294967297 would otherwise become level 1).
TEST(XMLHelpersTest, IntegersBeyondThirtyTwoBitsReadAsZero)
{
    struct Case
    {
        const char* text;
        long expected;
    };
    // The first two values are the ends of the range and must survive; the next two lie one step
    // beyond. The last does not fit into 64 bits either, so the conversion itself overflows and
    // not just the check against 32 bits.
    const Case cases[] = {
        {"2147483647", 2147483647L},  {"-2147483648", -2147483648L}, {"2147483648", 0},
        {"-2147483649", 0},           {"4294967297", 0},             {"99999999999999999999", 0},
    };
    for (const Case& c : cases)
    {
        auto node = ParseTree((std::string("<e v=\"") + c.text + "\"/>").c_str());
        ASSERT_TRUE(node);
        EXPECT_EQ(XMLHelpers::AttributeAsLong(node.get(), "v"), c.expected) << c.text;
        EXPECT_EQ(XMLHelpers::AttributeAsInt(node.get(), "v"), static_cast<int>(c.expected)) << c.text;
        // 4294967297 is 2^32 + 1: cut to 32 bits it would be 1 and read as true.
        EXPECT_FALSE(XMLHelpers::AttributeAsBool(node.get(), "v")) << c.text;
    }
}

// Borders add up from one bit per side; the cases fix l as 1, r as 2, t as 4 and b as 8, so lt is
// 5 and bl is 9. Neither the order nor the case of the letters matters, and unknown letters add
// nothing. An alignment that is absent or not known, such as justify, falls back to left.
TEST(XMLHelpersTest, AlignmentAndBorders)
{
    struct Case
    {
        const char* xml;
        vnpdf::PdfAlign align;
        int border;
    };
    const Case cases[] = {
        {"<e align=\"RIGHT\" border=\"lt\"/>", vnpdf::PdfAlign::Right, 5},
        {"<e align=\"Center\" border=\"LRTB\"/>", vnpdf::PdfAlign::Center, 15},
        {"<e align=\"justify\" border=\"xyz\"/>", vnpdf::PdfAlign::Left, 0},
        {"<e border=\"\"/>", vnpdf::PdfAlign::Left, 0},
        {"<e border=\"bl\"/>", vnpdf::PdfAlign::Left, 9},
    };
    for (const Case& c : cases)
    {
        auto node = ParseTree(c.xml);
        ASSERT_TRUE(node);
        EXPECT_EQ(XMLHelpers::AttributeAsAlignment(node.get()), c.align) << c.xml;
        EXPECT_EQ(XMLHelpers::AttributeAsBorderType(node.get()), c.border) << c.xml;
    }
}

TEST(XMLHelpersTest, PointsFromAttributePairs)
{
    auto both = ParseTree("<e x=\"12.9\" y=\"-3.7\"/>");
    auto onlyY = ParseTree("<e y=\"40\"/>");
    auto none = ParseTree("<e/>");
    const auto names = std::make_pair(wxString("x"), wxString("y"));
    // Fractions are cut towards zero: -3.7 becomes -3, where rounding down or to the nearest would
    // give -4.
    EXPECT_EQ(XMLHelpers::AttributePairAsPoint(both.get(), names, wxPoint(1, 2)), wxPoint(12, -3));
    // The default applies to each coordinate separately: x is missing and stays 5, y is read as
    // 40.
    EXPECT_EQ(XMLHelpers::AttributePairAsPoint(onlyY.get(), names, wxPoint(5, 6)), wxPoint(5, 40));
    EXPECT_EQ(XMLHelpers::AttributePairAsPoint(none.get(), names, wxPoint(7, 8)), wxPoint(7, 8));
    // Coordinates beyond the range of int are held at its ends (converting them was undefined).
    auto huge = ParseTree("<e x=\"1e300\" y=\"-5e12\"/>");
    // The lowest int is written as a difference because 2147483648 on its own does not fit into an
    // int literal.
    EXPECT_EQ(XMLHelpers::AttributePairAsPoint(huge.get(), names, wxPoint(1, 2)),
              wxPoint(2147483647, -2147483647 - 1));
}

TEST(XMLHelpersTest, NodeContentMergeAndMarkUp)
{
    auto mixed = ParseTree("<e><b>bold</b>after</e>");
    auto cdata = ParseTree("<e><![CDATA[raw <x>]]></e>");
    auto empty = ParseTree("<e/>");
    // Only text directly below the node counts; the word inside the b element is passed over
    // although it comes first.
    EXPECT_EQ(XMLHelpers::GetNodeContent(mixed.get()), "after");
    EXPECT_EQ(XMLHelpers::GetNodeContent(cdata.get()), "raw <x>");
    EXPECT_EQ(XMLHelpers::GetNodeContent(empty.get()), "");
    EXPECT_EQ(XMLHelpers::GetNodeContent(nullptr), "");

    auto a = ParseTree("<a k=\"1\"><a1/></a>");
    auto b = ParseTree("<b><b1/><b2>t</b2></b>");
    auto c = ParseTree("<c><c1/></c>");
    auto single = XMLHelpers::MergeNodes({a.get()});
    EXPECT_EQ(Serialise(single.get()), "a k=1[a1[]]");
    // The merged node takes its name and attributes from the first input, and the children of all
    // inputs follow in order; the elements b and c themselves disappear.
    auto merged = XMLHelpers::MergeNodes({a.get(), b.get(), c.get()});
    EXPECT_EQ(Serialise(merged.get()), "a k=1[a1[]b1[]b2[t]c1[]]");
    EXPECT_EQ(Serialise(b.get()), "b[b1[]b2[t]]"); // inputs untouched

    // Text from a < up to the next > is removed. A > without an opening sign stays, while a < that
    // is never closed takes the rest of the string with it.
    EXPECT_EQ(XMLHelpers::StringWithoutMarkUp("m<sup>3</sup>/h"), "m3/h");
    EXPECT_EQ(XMLHelpers::StringWithoutMarkUp("a > b"), "a > b");
    EXPECT_EQ(XMLHelpers::StringWithoutMarkUp("keep <unclosed tail"), "keep ");
}

TEST(WxXmlBackendTest, NullSafeUtf8Access)
{
    // The root lives on the stack and deletes the children added to it, so the pointers below must
    // neither be deleted nor be used after it is gone.
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    wxXmlNode* child = WxXmlBackend::AddChildWithAttribute(&root, "grüße", "name", "wert µ");
    WxXmlBackend::AddAttribute(child, "extra", "x");
    WxXmlBackend::SetContent(child, "c");
    wxXmlNode* second = WxXmlBackend::AddChild(&root, "second");
    // Children are appended, so the first one added stays first and the second follows it.
    EXPECT_EQ(WxXmlBackend::GetChildren(&root), child);
    EXPECT_EQ(WxXmlBackend::GetNext(child), second);
    EXPECT_EQ(WxXmlBackend::GetParent(second), &root);
    EXPECT_EQ(WxXmlBackend::GetName(child), "grüße");
    EXPECT_EQ(WxXmlBackend::GetAttribute(child, "name", "d"), "wert µ");
    EXPECT_EQ(WxXmlBackend::GetAttribute(child, "missing", "d"), "d");
    EXPECT_TRUE(WxXmlBackend::NameEquals(second, "second"));
    EXPECT_FALSE(WxXmlBackend::NameEquals(second, "Second"));

    EXPECT_EQ(WxXmlBackend::GetAttribute(nullptr, "name", "d"), "d");
    EXPECT_EQ(WxXmlBackend::GetName(nullptr), "");
    // Without a parent no node comes back, so a chain of calls may pass the null result on to the
    // next call.
    EXPECT_EQ(WxXmlBackend::AddChild(nullptr, "x"), nullptr);
    EXPECT_EQ(WxXmlBackend::AddChildWithAttribute(nullptr, "x", "a", "b"), nullptr);
    EXPECT_EQ(WxXmlBackend::GetChildren(nullptr), nullptr);
    EXPECT_EQ(WxXmlBackend::GetNext(nullptr), nullptr);
    EXPECT_EQ(WxXmlBackend::GetParent(nullptr), nullptr);
    EXPECT_FALSE(WxXmlBackend::NameEquals(nullptr, "x"));
    // These two return nothing to compare; they pass if a null node is simply ignored.
    WxXmlBackend::AddAttribute(nullptr, "a", "b");
    WxXmlBackend::SetContent(nullptr, "t");
}
