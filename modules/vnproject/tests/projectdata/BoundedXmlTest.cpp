// The reader of outside XML: the tree it builds is the toolkit loader's tree, built in one pass
// within bounds on depth, text and tag size and node count; and what counts as a number of a
// detail's type.
#include "support/FakeDatabase.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The saved bytes gathered in a string, which grows by doubling. A memory stream grows by the
// size of each write, so that saving a document of some MB copies it over and over wherever
// realloc cannot grow a block in place (as under AddressSanitizer).
class StringSink : public wxOutputStream
{
public:
    std::string bytes;

private:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
};

std::string Saved(const wxXmlDocument& doc)
{
    StringSink out;
    doc.Save(out, 1);
    return std::move(out.bytes);
}

std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    const auto at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

std::string Repeated(const std::string& part, int times)
{
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

TEST(BoundedXml, BuildsTheTreeTheToolkitLoaderBuilds)
{
    const std::vector<std::string> documents = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- before -->\n<root a=\"1\" b=\"&lt;x&gt;\" c=''>\n"
        "  <x>t &amp; u</x>\n  <![CDATA[<raw> & ]]>\n  <?target some data?>\n  <y/>\n"
        "  <z>\xC3\xA4\xE2\x82\xAC &#x41;</z>\n  <w> blanks kept </w><!-- inside --></root>\n<!-- after -->",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"\xE4\">\xFC</r>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r v=\"\x80\">\x93quoted\x94</r>",
        "<r><a><b><c>deep text</c></b></a>tail text<d x=\"1\" y=\"2\" z=\"3\"/></r>",
        // Names and values that turn from plain ASCII to other characters part of the way in.
        "<r n\xC3\xA4me=\"abc\xC3\xA9\" plain=\"x\" v=\"\xE2\x82\xAC\"><el\xC3\xA9ment>ab\xC3\xBC</el\xC3\xA9ment></r>",
        // Several MB of every kind of markup, of parts of uneven length so that each kind lies
        // across the pieces the text is parsed in somewhere.
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- before --><root>" +
            Repeated("<e a=\"1 &amp; \xC3\xA4\" b='' c=\"&#x41;xyz\">t &lt; \xE2\x82\xAC<!-- c -->u</e>\n  "
                     "<![CDATA[<raw> & ]]><?pi some data?><f/><g h=\"i\">  </g>text\n", 37000) +
            "</root><!-- after -->",
    };
    for (const std::string& text : documents)
    {
        SCOPED_TRACE(text);
        wxXmlDocument expected;
        {
            wxLogNull quiet;
            wxMemoryInputStream in(text.data(), text.size());
            ASSERT_TRUE(expected.Load(in));
        }
        wxXmlDocument read;
        wxString error;
        ASSERT_TRUE(bounded_input::LoadXml(read, text.data(), text.size(), error)) << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(Saved(read), Saved(expected));
        EXPECT_EQ(read.GetVersion(), expected.GetVersion());
        EXPECT_EQ(read.GetFileEncoding(), expected.GetFileEncoding());
    }
}

TEST(BoundedXml, RefusesWhatExceedsABoundAndLeavesTheDocumentEmpty)
{
    std::string manyAttributes = "<r";
    for (int i = 0; i < 200000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"\"";
    manyAttributes += "/>";
    std::string bigTag = "<r";
    for (int i = 0; i < 60; ++i)
        bigTag += " a" + std::to_string(i) + "=\"" + std::string(20000, 'x') + "\"";
    bigTag += "/>";
    std::string fullTag = "<r";
    for (int i = 0; i < 50; ++i)
        fullTag += " a" + std::to_string(i) + "=\"" + std::string(20000, 'x') + "\"";
    fullTag += "/>";
    const std::string half(600000, 'x');
    struct Case
    {
        const char* what;
        std::string text;
        const char* error; // part of the refusal; empty when the document is read
    };
    const std::vector<Case> cases = {
        {"200 000 attributes of one element", manyAttributes, "attributes are longer than 1048576"},
        {"60 attributes of 20 000 characters", bigTag, "attributes are longer than 1048576"},
        {"50 attributes of 20 000 characters", fullTag, ""},
        {"a text split by a comment", "<r>" + half + "<!-- split -->" + half + "</r>", "text longer than 1048576"},
        {"a text split by CDATA", "<r>" + half + "<![CDATA[x]]>" + half + "</r>", "text longer than 1048576"},
        {"a comment of 2 MB", "<r><!--" + std::string(2u << 20, 'c') + "--></r>", "text longer than 1048576"},
        {"text beside child elements", "<r>" + half + "<a/>" + half + "</r>", ""},
        {"more nodes than the bound", "<r>" + Repeated("<a/>", bounded_input::kMaxXmlNodes) + "</r>",
         "more than 6000000 elements and attributes"},
        {"elements and attributes up to the bound", "<r>" + Repeated("<a b=\"\"/>", bounded_input::kMaxXmlNodes / 2 - 1) + "</r>",
         ""},
        {"100 000 empty elements in one group", "<r>" + Repeated("<a/>", 100000) + "</r>", ""},
        {"nesting of 257 levels", Repeated("<a>", 257) + Repeated("</a>", 257), "deeper than 256 levels"},
        {"nesting of 256 levels", Repeated("<a>", 256) + Repeated("</a>", 256), ""},
        {"nesting of 258 levels after 2 MB", "<r>" + Repeated("<a/>", 500000) + Repeated("<a>", 257) + Repeated("</a>", 257) + "</r>",
         "deeper than 256 levels"},
        {"a text of 2 MB after 2 MB", "<r>" + Repeated("<a/>", 500000) + "<b>" + std::string(2u << 20, 't') + "</b></r>",
         "text longer than 1048576"},
        {"200 000 attributes after 2 MB", "<r>" + Repeated("<a/>", 500000) + manyAttributes.substr(0, manyAttributes.size() - 2) +
                                              "><c/></r></r>",
         "attributes are longer than 1048576"},
        {"a value of 2 MB after 2 MB", "<r>" + Repeated("<a/>", 500000) + "<b v=\"" + std::string(2u << 20, 'v') + "\"/></r>",
         "text longer than 1048576"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxXmlDocument doc;
        wxString error;
        const bool read = bounded_input::LoadXml(doc, c.text.data(), c.text.size(), error);
        wxString checked;
        const bool bounded = bounded_input::CheckXmlBounds(c.text.data(), c.text.size(), checked);
        EXPECT_EQ(read, *c.error == '\0') << error;
        EXPECT_EQ(bounded, *c.error == '\0') << checked;
        EXPECT_EQ(checked, error);
        if (*c.error)
        {
            EXPECT_NE(error.utf8_string().find(c.error), std::string::npos) << error;
            EXPECT_EQ(doc.GetRoot(), nullptr);
        }
    }

    // Not well-formed: no message of a bound, and no document.
    wxXmlDocument doc;
    wxString error;
    EXPECT_FALSE(bounded_input::LoadXml(doc, "<r><a></r>", 10, error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(doc.GetRoot(), nullptr);
    // An unclosed element, a missing end, bytes that are no UTF-8, and a text the parser reads as
    // UTF-16 (no mark) whose declaration names an encoding it does not know.
    std::string utf16;
    for (const char c : "<?xml version=\"1.0\" encoding=\"windows-1250\"?><r>" + Repeated("<a/>", 300000) + "</r>")
        if (c)
            utf16 += std::string{c, '\0'};
    for (const std::string& text : {"<r>" + Repeated("<a/>", 500000) + "<a></r>", "<r>" + Repeated("<a/>", 500000),
                                    "<r>" + Repeated("<a/>", 500000) + "<b>\xC3\x28</b></r>", utf16})
    {
        EXPECT_FALSE(bounded_input::LoadXml(doc, text.data(), text.size(), error));
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(doc.GetRoot(), nullptr);
        EXPECT_TRUE(bounded_input::CheckXmlBounds(text.data(), text.size(), error)) << error;
    }
}

// The elements kept as their text are the same bytes in a large document, whose pieces lie at
// other places in the text, as in a small one; each follows the same built child.
TEST(BoundedXml, ElementsKeptAsTextAreTheSameInALargeDocument)
{
    const std::string part = "<built n=\"1\"/>\n  <kept a=\"x &amp; \xC3\xA4\">\n    <in>t</in>  <in/>\n"
                             "    <![CDATA[ raw ]]><!-- c --> tail </kept><kept/><other>u</other>\n";
    struct Kept
    {
        std::string text;
        wxString after;
    };
    const auto read = [&part](int times, std::vector<Kept>& kept) {
        const std::string text = "<?xml version=\"1.0\"?><r>" + Repeated(part, times) + "</r>";
        wxXmlDocument doc;
        wxString error, invalidDetail;
        const bool ok = bounded_input::LoadXml(
            doc, text.data(), text.size(), error, [](wxXmlNode&, bool) {}, invalidDetail,
            [](const wxXmlNode& parent, const char* name) { return parent.GetName() == "r" && std::string(name) == "kept"; },
            [&kept](wxXmlNode&, wxXmlNode* after, std::string&& cut) {
                kept.push_back({std::move(cut), after ? after->GetName() : wxString()});
            });
        EXPECT_TRUE(ok) << error;
        int built = 0;
        for (const wxXmlNode* c = doc.GetRoot() ? doc.GetRoot()->GetChildren() : nullptr; c; c = c->GetNext())
            built += c->GetType() == wxXML_ELEMENT_NODE ? 1 : 0;
        return built;
    };
    std::vector<Kept> small, large;
    EXPECT_EQ(read(2, small), 4);
    const int times = 20000;
    EXPECT_EQ(read(times, large), 2 * times);
    ASSERT_EQ(small.size(), 4u);
    ASSERT_EQ(large.size(), 2u * times);
    EXPECT_EQ(small[0].after, "built");
    EXPECT_EQ(small[1].after, "built");
    EXPECT_EQ(small[2].after, "built");
    for (std::size_t i = 0; i < large.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(large[i].text, small[i % 2].text);
        EXPECT_EQ(large[i].after, small[i % 2].after);
    }
}

// A reading refused at the start of an empty element still ends that element, as the parser
// does, however the text is read: the elements handed over are the same in a small document and
// in one that a filler of megabytes puts ahead, in UTF-8 and in an encoding read on one thread.
TEST(BoundedXml, TheElementsHandedOverBeforeARefusalDoNotDependOnTheReading)
{
    std::string bigTag = "<x";
    for (int i = 0; i < 200000; ++i)
        bigTag += " a" + std::to_string(i) + "=\"\"";
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"an empty element too deep", Repeated("<a>", 255) + "<b/>" + Repeated("</a>", 255)},
        {"an empty element with an oversized tag", "<s><t/>" + bigTag + "/></s>"},
        {"an element with an oversized tag", "<s><t/>" + bigTag + "></x></s>"},
    };
    for (const auto& [what, inner] : refused)
    {
        std::vector<std::vector<wxString>> handed;
        for (const char* encoding : {"UTF-8", "ISO-8859-1"})
            for (const int filler : {1, 400000})
            {
                SCOPED_TRACE(std::string(what) + ", " + encoding + ", filler " + std::to_string(filler));
                const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><r>" +
                                         Repeated("<f/>", filler) + inner + "</r>";
                std::vector<wxString> names;
                wxXmlDocument doc;
                wxString error, invalidDetail;
                EXPECT_FALSE(bounded_input::LoadXml(
                    doc, text.data(), text.size(), error,
                    [&names](wxXmlNode& element, bool) {
                        if (element.GetName() != "f")
                            names.push_back(element.GetName());
                    },
                    invalidDetail));
                EXPECT_FALSE(error.empty());
                handed.push_back(names);
                EXPECT_EQ(names, handed.front());
            }
    }
}

TEST(BoundedXml, NumbersOfADetailsType)
{
    struct Case
    {
        const char* type;
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"double", "7.5", true},      {"double", " -1.25e3 ", true}, {"double", "+3", true},
        {"double", "", true},         {"double", "  ", true},        {"double", "7,5", false},
        {"double", "1,000.5", false}, {"double", "nan", false},      {"double", "inf", false},
        {"double", "1e999", false},   {"double", "abc", false},      {"double", "true", false},
        {"double", "2024-01-31", false}, {"double", "0x10", false},  {"double", "1.5.2", false},
        {"double", "++1", false},     {"long", "42", true},          {"long", "-2147483648", true},
        {"long", "2147483648", false}, {"long", "4.0", false},       {"long", "7,5", false},
        {"long", "abc", false},       {"string", "abc", true},       {"date", "nan", true},
        {"double", "1e-320", false},  {"double", "-4.9e-324", false}, {"double", "2.2250738585072014e-308", true},
        {"double", "1e-400", false},
        // Blanks around a sign or a number, and a sign alone.
        {"double", "\t\r\n", true}, {"long", " ", true},         {"double", "+", false},
        {"double", " + ", false},     {"double", "+ 1", false},     {"long", "\n-7\t", true},
        {"double", "1 2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bounded_input::IsNumberOfType(c.type, c.text), c.number) << c.type << " \"" << c.text << "\"";
}

// A number the check lets through is read as that number, not as 0: the check and the reader
// agree on every text the check accepts.
TEST(BoundedXml, ANumberTheCheckAcceptsIsReadAsThatNumber)
{
    const std::pair<const char*, double> doubles[] = {
        {"7.5", 7.5}, {" -1.25e3 ", -1250.0}, {"+3", 3.0}, {"\t2.5\n", 2.5}, {".5", 0.5}, {"7.", 7.0}, {"1E3", 1000.0},
        {"-0", 0.0}, {"2.2250738585072014e-308", 2.2250738585072014e-308}};
    for (const auto& [text, value] : doubles)
    {
        ASSERT_TRUE(bounded_input::IsNumberOfType("double", text)) << text;
        const DetailData read("project", "x", "double", "", text, 0, "");
        EXPECT_EQ(read.GetDoubleValue(), value) << "\"" << text << "\"";
    }
    const std::pair<const char*, long> longs[] = {{"42", 42}, {" 42 ", 42}, {"+7", 7}, {"-2147483648", INT32_MIN},
                                                  {"\t-3\r\n", -3}};
    for (const auto& [text, value] : longs)
    {
        ASSERT_TRUE(bounded_input::IsNumberOfType("long", text)) << text;
        const DetailData read("project", "x", "long", "", text, 0, "");
        EXPECT_EQ(read.GetLongValue(), value) << "\"" << text << "\"";
    }
}

namespace
{

// The names of the element children of a node.
std::vector<wxString> Children(const wxXmlNode* node)
{
    std::vector<wxString> names;
    for (const wxXmlNode* c = node ? node->GetChildren() : nullptr; c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(c->GetName());
    return names;
}

std::string Detail(const std::string& cls, const std::string& name, const std::string& type, const std::string& value)
{
    return "<detail class=\"" + cls + "\" name=\"" + name + "\" type=\"" + type + "\" unit=\"\" value=\"" + value +
           "\"/>";
}

} // namespace

// The header read builds the root, its first element and that element's "details" groups and
// nothing else, in both document forms; the rest is still read within the bounds.
TEST(BoundedXml, TheHeaderReadBuildsOnlyTheGeneralData)
{
    const std::string general = "<details>" + Detail("project", "prj.no", "string", "N-1") + "</details>";
    const std::string combined = "<?xml version=\"1.0\"?><zuvuvuz2>text<metaproject id=\"7\">" + general +
                                 "<structure><project id=\"0\">" + general +
                                 "<passes><pass/></passes></project></structure></metaproject><more/></zuvuvuz2>";
    wxXmlDocument header;
    wxString error, invalid;
    ASSERT_TRUE(bounded_input::LoadXmlHeader(header, combined.data(), combined.size(), error, invalid)) << error;
    EXPECT_TRUE(invalid.empty()) << invalid;
    ASSERT_NE(header.GetRoot(), nullptr);
    EXPECT_EQ(Children(header.GetRoot()), std::vector<wxString>{"metaproject"});
    const wxXmlNode* meta = header.GetRoot()->GetChildren();
    while (meta && meta->GetType() != wxXML_ELEMENT_NODE)
        meta = meta->GetNext();
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->GetAttribute("id"), "7");
    EXPECT_EQ(Children(meta), std::vector<wxString>{"details"});
    EXPECT_EQ(Children(meta->GetChildren()), std::vector<wxString>{"detail"});

    // The older single-project form: the project's details, not its liquids or module groups.
    const std::string single = "<zuvuvuz><project id=\"4\">" + general + "<liquids><liquid/></liquids>" + general +
                               "<passes/></project></zuvuvuz>";
    ASSERT_TRUE(bounded_input::LoadXmlHeader(header, single.data(), single.size(), error, invalid)) << error;
    EXPECT_EQ(Children(header.GetRoot()->GetChildren()), (std::vector<wxString>{"details", "details"}));

    // A bound exceeded or a syntax error in the part that is not built refuses the document.
    const std::string deep = Replaced(combined, "<pass/>", Repeated("<a>", 300) + Repeated("</a>", 300));
    EXPECT_FALSE(bounded_input::LoadXmlHeader(header, deep.data(), deep.size(), error, invalid));
    EXPECT_NE(error.Find("nests deeper"), wxNOT_FOUND) << error;
    EXPECT_EQ(header.GetRoot(), nullptr);
    const std::string broken = Replaced(combined, "<pass/>", "<pass>");
    EXPECT_FALSE(bounded_input::LoadXmlHeader(header, broken.data(), broken.size(), error, invalid));
    EXPECT_TRUE(error.empty());
}

// The header taken from the whole tree is the tree the header read builds, texts, comments and
// instructions between the kept elements included, whatever comes first in the document.
TEST(BoundedXml, TheHeaderOfTheWholeTreeIsWhatTheHeaderReadBuilds)
{
    const std::string general = "<details a=\"1\" b=\"&amp;\">" + Detail("project", "prj.no", "string", "N-1") +
                                "<!-- note --></details>";
    const std::vector<std::string> documents = {
        "<?xml version=\"1.0\"?><zuvuvuz2>text<metaproject id=\"7\">" + general +
            "<structure><project id=\"0\">" + general + "</project></structure>" + general +
            "</metaproject><more/></zuvuvuz2>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!-- before --><zuvuvuz x=\"\xe9\"><?pi data?> a <project>"
        "<liquids/>" + general + " b <![CDATA[c]]></project> tail <second>" + general + "</second></zuvuvuz><!-- after -->",
        "<root/>",
        "<root>only text</root>",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        wxXmlDocument header, whole, copied;
        wxString error, invalid;
        ASSERT_TRUE(bounded_input::LoadXmlHeader(header, text.data(), text.size(), error, invalid)) << error;
        ASSERT_TRUE(bounded_input::LoadXml(whole, text.data(), text.size(), error)) << error;
        bounded_input::CopyHeader(whole, copied);
        EXPECT_EQ(Saved(copied), Saved(header));
    }
    wxXmlDocument empty, copied;
    bounded_input::CopyHeader(empty, copied);
    EXPECT_EQ(copied.GetRoot(), nullptr);
}

// The header read refuses by the number rule what the check of the built tree refuses, and names
// the same detail: the first in document order, with the module type of its project element
// also when the type is named after it or in a later group.
TEST(BoundedXml, TheHeaderReadChecksTheNumbersAsTheTreeCheckDoes)
{
    auto& attributes = testsupport::FakeDatabaseEnvironment::Db().attributes;
    attributes.push_back({"TT", "project", "qflow", "double", "-", ""});
    attributes.push_back({"TT", "project", "count", "long", "-", "0"});
    const std::string type = Detail("project", "mtype", "string", "TT");
    const std::string flowAsText = Detail("project", "qflow", "string", "abc");
    const std::string nan = Detail("g", "b", "double", "nan");
    auto step = [](const std::string& inside) { return "<project id=\"0\">" + inside + "</project>"; };
    auto document = [](const std::string& structure) {
        return "<zuvuvuz2><metaproject id=\"1\"><details/><structure>" + structure +
               "</structure></metaproject></zuvuvuz2>";
    };
    struct Case
    {
        const char* what;
        std::string text;
        const char* refused; // the detail named, empty when none is refused
    };
    const std::vector<Case> cases = {
        {"type first", document(step("<details>" + type + flowAsText + "</details>")), "project/qflow"},
        {"type after the detail", document(step("<details>" + flowAsText + type + "</details>")), "project/qflow"},
        {"type in a later group",
         document(step("<details>" + flowAsText + "</details><details>" + type + "</details>")), "project/qflow"},
        {"no module type: the file's type holds", document(step("<details>" + flowAsText + "</details>")), ""},
        {"a blank type, then the type in a later group",
         document(step("<details>" + Detail("project", "mtype", "string", "") + flowAsText + "</details><details>" +
                       type + "</details>")),
         "project/qflow"},
        {"only the first type of a group counts",
         document(step("<details>" + Detail("project", "mtype", "string", "") + type + flowAsText + "</details>")), ""},
        {"the successor's own type",
         document(step("<details/>") + "<productwater>" + step("<details>" + flowAsText + type + "</details>") +
                  "</productwater>"),
         "project/qflow"},
        {"a blank whole number of the catalogue",
         document(step("<details>" + type + Detail("project", "count", "string", " ") + "</details>")), "project/count"},
        {"a later refusal outside any step comes second",
         document(step("<details>" + flowAsText + "</details><details>" + type + "</details>") + nan), "project/qflow"},
        {"an earlier refusal outside any step comes first",
         document(nan + step("<details>" + flowAsText + type + "</details>")), "g/b"},
        {"a header detail of another type",
         document(step("<details>" + Detail("project", "prj.date", "string", "x") + "</details>")), "project/prj.date"},
        {"numbers as they should be",
         document(step("<details>" + type + Detail("project", "qflow", "string", "12.5") + "</details>")), ""},
        // Earlier versions wrote a message-flag word with bit 31 set as a number above 32 bits;
        // the reader takes it as its bits, every other whole number beyond 32 bits is refused.
        {"a message-flag word with its high bit set",
         document(step("<details>" + type + Detail("project", "msg.flags.1", "long", "4294967295") + "</details>")),
         ""},
        {"a message-flag word beyond 32 bits",
         document(step("<details>" + type + Detail("project", "msg.flags.2", "long", "4294967296") + "</details>")),
         "project/msg.flags.2"},
        {"a whole number beyond 32 bits",
         document(step("<details>" + type + Detail("project", "count", "long", "2147483648") + "</details>")),
         "project/count"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxXmlDocument tree, header;
        wxString error, invalid, treeError;
        ASSERT_TRUE(bounded_input::LoadXml(tree, c.text.data(), c.text.size(), error)) << error;
        const bool treeHolds = bounded_input::CheckDetailValues(tree.GetRoot(), treeError);
        ASSERT_TRUE(bounded_input::LoadXmlHeader(header, c.text.data(), c.text.size(), error, invalid)) << error;
        EXPECT_EQ(invalid, treeHolds ? wxString() : treeError);
        if (*c.refused)
            EXPECT_NE(invalid.Find(c.refused), wxNOT_FOUND) << invalid;
        else
            EXPECT_TRUE(invalid.empty()) << invalid;
    }
    attributes.pop_back();
    attributes.pop_back();
}

// What every module shares is declared once under "BASE": a detail of such a class (the feed
// water's) is checked against that declaration in the step of any module, unless the module
// declares the detail itself.
TEST(BoundedXml, SharedDeclarationsHoldInEveryModuleUnlessItHasItsOwn)
{
    auto& attributes = testsupport::FakeDatabaseEnvironment::Db().attributes;
    const std::size_t before = attributes.size();
    attributes.push_back({"BASE", "liquid", "ph", "double", "", "7"});
    attributes.push_back({"BASE", "liquid", "label", "double", "", "0"});
    attributes.push_back({"TT", "liquid", "label", "string", "", ""});
    const auto document = [](const std::string& liquidDetail) {
        return "<zuvuvuz2><metaproject id=\"1\"><details/><structure><project id=\"0\"><details>" +
               Detail("project", "mtype", "string", "TT") + "</details><liquids><liquid id=\"0\"><details>" +
               liquidDetail + "</details></liquid></liquids></project></structure></metaproject></zuvuvuz2>";
    };
    const std::pair<std::string, const char*> cases[] = {
        {Detail("liquid", "ph", "string", "7.5"), ""},
        {Detail("liquid", "ph", "string", "7,5"), "liquid/ph"},
        {Detail("liquid", "ph", "bool", "1"), "liquid/ph"},
        {Detail("liquid", "ph", "double", " "), "liquid/ph"},
        {Detail("liquid", "label", "string", "abc"), ""},
    };
    for (const auto& [detail, refused] : cases)
    {
        SCOPED_TRACE(detail);
        const std::string text = document(detail);
        wxXmlDocument tree, header;
        wxString error, invalid;
        ASSERT_TRUE(bounded_input::LoadXml(tree, text.data(), text.size(), error)) << error;
        EXPECT_EQ(bounded_input::CheckDetailValues(tree.GetRoot(), error), *refused == '\0') << error;
        ASSERT_TRUE(bounded_input::LoadXmlHeader(header, text.data(), text.size(), error, invalid)) << error;
        if (*refused)
            EXPECT_NE(invalid.Find(refused), wxNOT_FOUND) << invalid;
        else
            EXPECT_TRUE(invalid.empty()) << invalid;
    }
    attributes.resize(before);
}

// A document in an encoding the parser does not know itself: a single-byte one is read through
// the toolkit's converter, one of wider characters (which cannot be read byte by byte) is refused.
TEST(BoundedXml, EncodingsTheParserDoesNotKnow)
{
    struct Case
    {
        const char* encoding;
        bool read;
    };
    for (const Case& c : {Case{"ISO-8859-15", true}, Case{"UTF16", false}, Case{"UCS-4", false}})
    {
        SCOPED_TRACE(c.encoding);
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\"?><a>x\xA4</a>";
        wxXmlDocument doc;
        wxString error;
        ASSERT_EQ(bounded_input::LoadXml(doc, text.data(), text.size(), error), c.read) << error;
        if (c.read)
        {
            EXPECT_EQ(doc.GetRoot()->GetNodeContent(), wxString::FromUTF8("x\xE2\x82\xAC"));
        }
    }
}

namespace
{

std::string Packed(const std::string& text, int flags)
{
    StringSink sink;
    {
        wxZlibOutputStream zlib(sink, -1, flags);
        zlib.Write(text.data(), text.size());
        zlib.Close();
    }
    return sink.bytes;
}

} // namespace

// Stored documents are unpacked straight from memory: what a decompressing stream over the same
// bytes gives, within the same bound; damaged or cut-short bytes are refused and keep only a
// beginning of the text.
TEST(InflateAtMost, UnpacksAsTheDecompressingStreamDoesWithinTheBound)
{
    std::string large;
    for (int i = 0; i < 30000; ++i)
        large += "<detail name=\"d" + std::to_string(i) + "\" value=\"" + std::to_string(i * 7) + "\"/>\n";
    const std::string small = "<?xml version=\"1.0\"?>\n<structure><project id=\"3\" mtype=\"RO\"/></structure>\n";
    const struct
    {
        const char* what;
        std::string text;
        std::string packed;
        std::size_t limit;
        bool complete;
    } cases[] = {
        {"a small document", small, Packed(small, wxZLIB_ZLIB), bounded_input::kMaxEntryBytes, true},
        {"a document of many blocks", large, Packed(large, wxZLIB_ZLIB), bounded_input::kMaxEntryBytes, true},
        {"a gzip stream", large, Packed(large, wxZLIB_GZIP), bounded_input::kMaxEntryBytes, true},
        {"bytes after the stream's end", small, Packed(small, wxZLIB_ZLIB) + std::string("\0trailing", 9),
         bounded_input::kMaxEntryBytes, true},
        {"an empty text", std::string(), Packed(std::string(), wxZLIB_ZLIB), bounded_input::kMaxEntryBytes, true},
        {"more than the bound", large, Packed(large, wxZLIB_ZLIB), 100000, false},
        {"exactly the bound", small, Packed(small, wxZLIB_ZLIB), small.size(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string unpacked = "left over";
        EXPECT_EQ(bounded_input::InflateAtMost(c.packed.data(), c.packed.size(), c.limit, unpacked), c.complete);
        // Compared whole, not line by line: the texts run to thousands of lines.
        EXPECT_EQ(unpacked.size(), std::min(c.text.size(), c.limit));
        EXPECT_TRUE(unpacked == c.text.substr(0, c.limit));
        // The stream the documents were read through before gives the same text.
        wxLogNull quiet;
        wxMemoryInputStream raw(c.packed.data(), c.packed.size());
        wxZlibInputStream zlib(raw, wxZLIB_AUTO);
        std::string read;
        bounded_input::ReadAtMost(zlib, c.limit, read);
        EXPECT_EQ(unpacked.size(), read.size());
        EXPECT_TRUE(unpacked == read);
    }

    const std::string packed = Packed(large, wxZLIB_ZLIB);
    std::string damaged = packed;
    for (std::size_t k = damaged.size() / 2; k < damaged.size() / 2 + 64; ++k)
        damaged[k] = static_cast<char>(~damaged[k]);
    // Damaged bytes may unpack to other text before the damage shows; bytes cut short unpack to
    // the beginning of the text.
    const struct
    {
        const char* what;
        std::string bytes;
        bool beginning;
    } refused[] = {
        {"damaged", damaged, false},
        {"cut short", packed.substr(0, packed.size() / 2), true},
        {"no stream at all", std::string("plain text, not packed"), true},
        {"nothing", std::string(), true},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.what);
        std::string unpacked;
        EXPECT_FALSE(bounded_input::InflateAtMost(r.bytes.data(), r.bytes.size(), bounded_input::kMaxEntryBytes,
                                                  unpacked));
        EXPECT_LT(unpacked.size(), large.size());
        if (r.beginning)
        {
            EXPECT_TRUE(unpacked == large.substr(0, unpacked.size()));
        }
    }
}

// The checksum entry's first word: blanks and tabs before it are skipped, and a blank, a tab or
// a line end closes it.
TEST(BoundedXml, TheChecksumWordIsTheFirstWordOfTheEntry)
{
    const struct
    {
        const char* entry;
        const char* word;
    } cases[] = {
        {"abc123", "abc123"},         {"  abc123\n", "abc123"}, {"\tabc123", "abc123"},
        {" \t \tabc123 more", "abc123"}, {"abc123\tmore", "abc123"},
        {"", ""},                     {" \t ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bounded_input::ChecksumWord(c.entry, std::strlen(c.entry)), c.word) << '"' << c.entry << '"';
}
