// The project document's own text writer must give exactly the bytes of the library's document
// writer: snapshots, stored projects and exchange files are compared and read as before.
#include <vnproject/XmlText.h>
#include "support/SampleProject.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/ProjectData.h>

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/zstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

using testsupport::FillSample;

namespace
{

// Lends the tree to a document for the time of the save. SetRoot makes the document its owner, and
// DetachRoot takes that back; without it the tree would be deleted here and again by the caller.
std::string LibraryText(wxXmlNode* root)
{
    wxXmlDocument doc;
    doc.SetRoot(root);
    wxMemoryOutputStream out;
    EXPECT_TRUE(doc.Save(out, 2));
    doc.DetachRoot();
    // CopyTo fills memory that is already there, so the string gets its full size first.
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());
    return text;
}

// With a parent, the new node is added as its last child and belongs to it. Without one, the
// caller owns the node and has to add it somewhere or delete it.
wxXmlNode* NewNode(wxXmlNode* parent, const char* name)
{
    auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    if (parent)
        parent->AddChild(node);
    return node;
}

// A case is a function that fills a root it is given, so a tree exists only while its case runs.
struct TreeCase
{
    const char* what;
    std::function<void(wxXmlNode& root)> build;
};

} // namespace

TEST(XmlTextTest, WritesTheBytesOfTheLibraryWriter)
{
    const TreeCase cases[] = {
        {"a project with details and liquids",
         [](wxXmlNode& root) {
             LoggerRef logger;
             ProjectData data(logger);
             FillSample(data);
             data.Save(&root);
         }},
        {"the root alone", [](wxXmlNode&) {}},
        {"markup, quotes, white space and DEL in values",
         [](wxXmlNode& root) {
             wxXmlNode* d = NewNode(&root, "detail");
             // Tab, line feed and carriage return are in the value because an XML reader turns
             // them into blanks when they stand there unescaped.
             d->AddAttribute("value", "a<b>&c\"d'e\tf\ng\rh");
             d->AddAttribute("name", "\x7f");
             d->AddAttribute("unit", "");
         }},
        {"text beyond ASCII",
         [](wxXmlNode& root) {
             wxXmlNode* d = NewNode(&root, wxString::FromUTF8("d\xC3\xA9tail").utf8_string().c_str());
             // The characters of this value take two, three, three and four bytes in UTF-8.
             d->AddAttribute(wxString::FromUTF8("n\xC3\xA4me"),
                             wxString::FromUTF8("\xC3\xA9 \xE2\x82\xAC \xE6\xB0\xB4 \xF0\x9F\x98\x80"));
         }},
        {"deep branches followed by siblings, empty elements between",
         [](wxXmlNode& root) {
             // The branch goes five levels down to e, then on to f below a and to g below the
             // root. Several elements close in a row there, and the indentation has to step back
             // by the right amount each time.
             wxXmlNode* a = NewNode(&root, "a");
             wxXmlNode* b = NewNode(a, "b");
             NewNode(NewNode(NewNode(b, "c"), "d"), "e")->AddAttribute("id", "1");
             NewNode(a, "f");
             NewNode(&root, "g");
             NewNode(NewNode(&root, "h"), "i");
         }},
    };
    for (const TreeCase& c : cases)
    {
        // Stays the owner throughout: LibraryText gives the tree back after its save.
        auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
        c.build(*root);
        std::string text;
        ASSERT_TRUE(xmltext::WriteDocument(*root, text)) << c.what;
        EXPECT_EQ(text, LibraryText(root.get())) << c.what;
    }
}

// What the writer does not write exactly is left to the library's writer, which the snapshot
// then uses: the snapshot still restores the tree.
TEST(XmlTextTest, LeavesOtherNodesAndUnencodableTextToTheLibrary)
{
    // These trees hold node types other than elements. WriteDocument has to answer false for them,
    // which tells its caller to use the library's writer.
    const TreeCase cases[] = {
        {"a text node", [](wxXmlNode& root) { root.AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "text")); }},
        {"a comment", [](wxXmlNode& root) { root.AddChild(new wxXmlNode(wxXML_COMMENT_NODE, "", "note")); }},
    };
    for (const TreeCase& c : cases)
    {
        wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
        c.build(root);
        std::string text;
        EXPECT_FALSE(xmltext::WriteDocument(root, text)) << c.what;
    }

    LoggerRef logger;
    ProjectData sample(logger);
    FillSample(sample);
    wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
    sample.Save(&root);
    // Made without a parent and handed over to the project element below, which then owns it.
    // Plain project data does not know this group and carries it along as it is, so its text node
    // reaches the snapshot.
    wxXmlNode* group = NewNode(nullptr, "notes");
    group->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", "kept as text"));
    root.GetChildren()->AddChild(group);
    ProjectData data(logger);
    ASSERT_TRUE(data.Load(root.GetChildren()));
    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));
    ProjectData restored(logger);
    ASSERT_TRUE(restored.LoadFromMemory(snapshot));
    wxXmlNode back(wxXML_ELEMENT_NODE, "zuvuvuz");
    restored.Save(&back);
    // The whole trees are compared, so the sample's own data must have survived the change of
    // writer along with the added text.
    EXPECT_EQ(LibraryText(&back), LibraryText(&root));
}

// A snapshot holds the same bytes as the library's writer compressed through its zlib stream
// gives, also for a document much larger than the stream's buffers.
TEST(XmlTextTest, SnapshotBytesAreThoseOfTheLibraryWriter)
{
    LoggerRef logger;
    ProjectData data(logger);
    FillSample(data);
    // Dividing by 7 gives mostly long fractions, which makes the 4000 details bulky and hard to
    // write the same way by chance.
    for (int i = 0; i < 4000; ++i)
    {
        DetailData d("bulk", wxString::Format("value.%d", i), "double", "m3/h");
        d.SetValue(i / 7.0);
        // The list key is class and name joined by a slash, as in "bulk/value.0".
        data.GetDetails().AddDetail(d.GetClass() + "/" + d.GetName(), d);
    }
    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));

    auto root = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
    data.Save(root.get());
    wxXmlDocument doc;
    // This time the document keeps the tree and deletes it, so the pointer gives up its ownership.
    doc.SetRoot(root.release());
    wxMemoryOutputStream expected;
    {
        // The bytes can only match with the same settings: -1 is zlib's default level, and the
        // format has to be the one with the zlib header. The indentation of 2 below matters in the
        // same way.
        wxZlibOutputStream zlib(expected, -1, wxZLIB_ZLIB);
        ASSERT_TRUE(doc.Save(zlib, 2));
        // Close writes out what the compressor still holds; before it, the expected bytes are
        // incomplete.
        zlib.Close();
    }
    // The lengths are settled first, so a difference in size is reported as such before the
    // contents are compared.
    ASSERT_EQ(snapshot.GetLength(), expected.GetLength());
    std::string a(snapshot.GetLength(), '\0');
    std::string b(expected.GetLength(), '\0');
    snapshot.CopyTo(a.data(), a.size());
    expected.CopyTo(b.data(), b.size());
    // Compared as a truth value, so a failure does not print both blocks of compressed bytes.
    EXPECT_TRUE(a == b);
}

namespace
{

// A case fills an empty project, which the test then writes in both ways.
struct DetailSet
{
    const char* what;
    std::function<void(ProjectData& data)> fill;
};

// The text of the data written from full nodes by the library's writer and by the project's
// writer with the details left to the text.
std::pair<std::string, std::string> BothTexts(const ProjectData& data)
{
    // Saved with no deferring object alive, the tree holds a node for every detail, which the
    // library's writer needs.
    auto full = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
    data.Save(full.get());
    const std::string library = LibraryText(full.get());
    wxXmlNode deferred(wxXML_ELEMENT_NODE, "zuvuvuz");
    {
        // Works by its lifetime: while it is alive, Save leaves the details to the text writer.
        // The block ends it before the text is written, so later saves build full nodes again.
        xmltext::DeferredWriting deferring;
        data.Save(&deferred);
    }
    std::string text;
    EXPECT_TRUE(xmltext::WriteDocument(deferred, text));
    // The library's text comes first; the caller unpacks the pair in this order.
    return {library, text};
}

} // namespace

// Details written straight from the data give the bytes of their nodes written by the library.
TEST(XmlTextTest, DetailsWrittenFromTheDataAreTheBytesOfTheirNodes)
{
    using testsupport::AddDetail;
    const DetailSet sets[] = {
        {"the sample project", [](ProjectData& data) { FillSample(data); }},
        {"no details at all", [](ProjectData&) {}},
        {"markup, quotes and white space",
         [](ProjectData& data) {
             // Unit and value both hold markup, so escaping has to work in each of the two
             // attributes.
             AddDetail(data.GetDetails(), "project", "note", "string", "<&>", "a<b>&c\"d'e\tf\ng\rh\x7f");
         }},
        {"empty values and units",
         [](ProjectData& data) {
             AddDetail(data.GetDetails(), "project", "empty", "string", "", "");
             AddDetail(data.GetDetails(), "project", "zero", "double", "", "0");
         }},
        {"text beyond ASCII",
         [](ProjectData& data) {
             AddDetail(data.GetDetails(), "project", "title", "string", "\xC2\xB5S/cm",
                       wxString::FromUTF8("\xC3\xA9 \xE2\x82\xAC \xE6\xB0\xB4 \xF0\x9F\x98\x80"));
         }},
        {"numbers to full precision and range flags of every kind",
         [](ProjectData& data) {
             DetailList& list = data.GetDetails();
             // One third needs 17 digits to read back as the same number, 0.1 + 0.2 differs from
             // 0.3 only in the last of them, and the other values lie at or near the ends of what
             // a double can hold.
             const double values[] = {1.0 / 3.0, 6.02214076e23, -4.9e-324, 1e308, 0.1 + 0.2};
             int i = 0;
             for (double v : values)
             {
                 DetailData d("number", wxString::Format("v%d", i), "double", "m3/h");
                 d.SetValue(v);
                 // The five values get the flags -2, -1, 0, 1 and 2, so negative, zero and
                 // positive ones are all written.
                 d.SetRangeFlag(i - 2);
                 list.AddDetail(d.GetClass() + "/" + d.GetName(), d);
                 ++i;
             }
             AddDetail(list, "number", "count", "long", "", "-2147483647", 17);
         }},
        {"liquids beside the details, one of them empty",
         [](ProjectData& data) {
             FillSample(data);
             // Adds a liquid without details next to those of the sample.
             data.InsertLiquid(9);
         }},
    };
    for (const DetailSet& set : sets)
    {
        LoggerRef logger;
        ProjectData data(logger);
        set.fill(data);
        const auto [library, text] = BothTexts(data);
        EXPECT_EQ(text, library) << set.what;
    }
}

namespace
{

// Values holding each kind of character that no XML document can hold, between characters it
// can: what is written must read back as the value without them.
struct UnreadableCase
{
    const char* what;
    // Wide enough for the last case, which lies beyond the range of Unicode.
    std::uint32_t character;
};

// The control characters sit close around tab (0x09), line feed (0x0A) and carriage return (0x0D),
// which XML allows, so a check that cuts a range too wide or too narrow shows. The surrogates are
// the first and the last of their range.
const UnreadableCase kUnreadable[] = {
    {"U+0001", 0x01},         {"U+0008", 0x08},        {"U+000B (vertical tab)", 0x0B},
    {"U+000C (form feed)", 0x0C}, {"U+000E", 0x0E},    {"U+001F", 0x1F},
    {"U+FFFE", 0xFFFE},       {"U+FFFF", 0xFFFF},      {"a lone high surrogate", 0xD800},
    {"a lone low surrogate", 0xDFFF}, {"beyond U+10FFFF", 0x110000},
};

// "a<c>b<c>" and so on around tab, line feed and carriage return, which are kept.
wxString Holding(std::uint32_t c)
{
    // The character follows each of the five parts, so it stands between letters, next to every
    // kind of white space, after a character beyond ASCII and at the very end.
    wxString value;
    for (const char* part : {"a", "b\t", "\n", "\r", "\xC3\xA9"})
    {
        value += wxString::FromUTF8(part);
        value += wxUniChar(c);
    }
    return value;
}

// The same parts joined without the character; the two lists have to be kept in step.
const wxString kWithout = wxString::FromUTF8("ab\t\n\r\xC3\xA9");

} // namespace

// Text pasted into a field may hold characters no XML document can hold; written as they are,
// the reader refuses the whole document and the data stored with them is lost. Both writers
// leave them out, and only them: the rest reads back as it was.
TEST(XmlTextTest, CharactersNoXmlDocumentCanHoldAreLeftOutByBothWriters)
{
    // The reader's message is dropped, since the callers print the text itself when reading fails.
    const auto read = [](const std::string& text, wxXmlDocument& doc) {
        wxString problem;
        return bounded_input::LoadXml(doc, text.data(), text.size(), problem);
    };
    for (const UnreadableCase& c : kUnreadable)
    {
        SCOPED_TRACE(c.what);
        wxString value = Holding(c.character);
        // Kept aside because value is cleaned in place further down, while the tree after that
        // needs the characters again.
        const wxString held = value;

        // The project's writer: the bytes the library writes of the value without them.
        wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
        NewNode(&root, "detail")->AddAttribute("value", value);
        // The check reports the characters while they are still in the tree; the writer then
        // leaves them out by itself, with no cleaning before it.
        EXPECT_TRUE(xmltext::HoldsNonXmlCharacters(root));
        std::string text;
        ASSERT_TRUE(xmltext::WriteDocument(root, text));
        auto clean = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
        // What the writer gives must be the same bytes as for a value that held none of these
        // characters in the first place.
        NewNode(clean.get(), "detail")->AddAttribute("value", kWithout);
        EXPECT_EQ(text, LibraryText(clean.get()));
        wxXmlDocument doc;
        ASSERT_TRUE(read(text, doc)) << text;
        EXPECT_EQ(doc.GetRoot()->GetChildren()->GetAttribute("value"), kWithout);

        // Before the library's writer: attribute values and texts alike.
        EXPECT_TRUE(xmltext::DropNonXmlCharacters(value));
        EXPECT_EQ(value, kWithout);
        EXPECT_FALSE(xmltext::DropNonXmlCharacters(value));
        auto tree = std::make_unique<wxXmlNode>(wxXML_ELEMENT_NODE, "zuvuvuz");
        // The run holds the value twice, as an attribute and as a text node, because cleaning a
        // tree has to reach both.
        wxXmlNode* run = NewNode(NewNode(tree.get(), "runs"), "run");
        run->AddAttribute("description", held);
        run->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "", held));
        // Cleans the tree in place. The library's writer does not take the characters out itself,
        // so this has to come before it.
        xmltext::DropNonXmlCharacters(*tree);
        EXPECT_FALSE(xmltext::HoldsNonXmlCharacters(*tree));
        const std::string library = LibraryText(tree.get());
        wxXmlDocument back;
        ASSERT_TRUE(read(library, back)) << library;
        const wxXmlNode* readRun = back.GetRoot()->GetChildren()->GetChildren();
        EXPECT_EQ(readRun->GetAttribute("description"), kWithout);
        EXPECT_EQ(readRun->GetNodeContent(), kWithout);
    }
    // Tab, line feed and carriage return are legal in XML and must not be reported.
    wxXmlNode clean(wxXML_ELEMENT_NODE, "zuvuvuz");
    NewNode(&clean, "detail")->AddAttribute("value", kWithout);
    EXPECT_FALSE(xmltext::HoldsNonXmlCharacters(clean));
}

// A detail's value written from the data, and a stored run's description, which leaves the
// whole document to the library's writer: a snapshot and a stored document restore them without
// the characters.
TEST(XmlTextTest, DetailsAndRunsHoldingThemReadBackWithoutThem)
{
    LoggerRef logger;
    for (const UnreadableCase& c : kUnreadable)
    {
        SCOPED_TRACE(c.what);
        ProjectData data(logger);
        FillSample(data);
        // The snapshot has to drop the characters from this detail, whose value is written from
        // the data and not from a node.
        testsupport::AddDetail(data.GetDetails(), "project", "note", "string", "", Holding(c.character));
        wxMemoryOutputStream snapshot;
        ASSERT_TRUE(data.SaveToMemory(snapshot));
        ProjectData restored(logger);
        ASSERT_TRUE(restored.LoadFromMemory(snapshot));
        // Ends the test when the detail is missing, as the next check follows the pointer.
        ASSERT_NE(restored.GetDetails().TryGetDetail("project/note"), nullptr);
        EXPECT_EQ(restored.GetDetails().TryGetDetail("project/note")->GetStringValue(), kWithout);

        auto design = std::make_shared<wxMemoryOutputStream>();
        design->Write("design", 6);
        // From here on the project holds a run as well, so the file below covers both the detail
        // and the description. The snapshot above was taken without it.
        data.GetStoredRuns().emplace_back(Holding(c.character), design);
        // The process number in the name keeps test processes that run side by side from writing
        // to the same file.
        const std::string path = (wxFileName::GetTempDir() + "/vn_xmltext_" + std::to_string(::getpid()) + ".vxf").utf8_string();
        wxString reason;
        ASSERT_TRUE(data.SaveToFile(wxString::FromUTF8(path), &reason)) << reason;
        ProjectData loaded(logger);
        wxString error;
        // The result is kept and checked only after the file is removed: a failing ASSERT leaves
        // the function at once and would leave the file behind.
        const bool read = loaded.LoadFromFile(wxString::FromUTF8(path), 0, error);
        wxRemoveFile(wxString::FromUTF8(path));
        ASSERT_TRUE(read) << error;
        ASSERT_NE(loaded.GetDetails().TryGetDetail("project/note"), nullptr);
        EXPECT_EQ(loaded.GetDetails().TryGetDetail("project/note")->GetStringValue(), kWithout);
        ASSERT_EQ(loaded.GetStoredRuns().size(), 1u);
        EXPECT_EQ(loaded.GetStoredRuns()[0].first, kWithout);
    }
}

// A stored document written before, holding such a character, is refused by the XML reader as a
// whole: neither reader builds a part of it.
TEST(XmlTextTest, AStoredTextHoldingOneIsRefusedWhole)
{
    // Apart from the value this is the form the project's writer gives, with its declaration,
    // indentation and order of attributes, so the control character is what makes both readers
    // refuse it.
    const std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                             "<zuvuvuz>\n  <project id=\"5\">\n    <details>\n      <detail class=\"project\" "
                             "name=\"note\" type=\"string\" unit=\"\" value=\"a\x01b\" rangeflag=\"0\"/>\n"
                             "    </details>\n  </project>\n</zuvuvuz>\n";
    EXPECT_EQ(xmltext::ReadWrittenDocument(std::make_shared<const std::string>(text)), nullptr);
    wxXmlDocument doc;
    wxString problem;
    EXPECT_FALSE(bounded_input::LoadXml(doc, text.data(), text.size(), problem));
    // The document stays without a root: what was read before the bad value is not kept.
    EXPECT_FALSE(doc.IsOk());
}

// A copy of a tree saved with its details written from the data holds the nodes of the details.
TEST(XmlTextTest, ACopyOfASavedTreeHoldsTheNodesOfItsDetails)
{
    LoggerRef logger;
    ProjectData plain(logger);
    FillSample(plain);
    wxXmlNode saved(wxXML_ELEMENT_NODE, "zuvuvuz");
    {
        // Deferring ends with this block, before the tree is copied, so the copy has to recognise
        // deferred details by the tree itself.
        xmltext::DeferredWriting deferring;
        plain.Save(&saved);
    }
    // From the root to the project element and on to its first child, the details.
    wxXmlNode* details = saved.GetChildren()->GetChildren();
    ASSERT_NE(details, nullptr);
    // The copy is a new tree that belongs to the caller.
    std::unique_ptr<wxXmlNode> copy(xmltext::Copy(*details));
    std::string original, copied;
    EXPECT_TRUE(xmltext::WriteDocument(*details, original));
    EXPECT_TRUE(xmltext::WriteDocument(*copy, copied));
    EXPECT_EQ(copied, original);
    ASSERT_NE(copy->GetChildren(), nullptr);
    // Equal texts alone would not show the difference, because the writer can write deferred
    // details too; the copy must hold real element nodes.
    EXPECT_EQ(copy->GetChildren()->GetType(), wxXML_ELEMENT_NODE);
}

namespace
{

// The first element below the document's root.
wxXmlNode* ProjectElement(const wxXmlDocument& doc)
{
    // Gives null for a document without a root or with no element below it. Other kinds of nodes
    // that stand before the project element are passed over.
    wxXmlNode* node = doc.GetRoot() ? doc.GetRoot()->GetChildren() : nullptr;
    while (node && node->GetType() != wxXML_ELEMENT_NODE)
        node = node->GetNext();
    return node;
}

// The project's own reader asks for this declaration: the case that leaves out the encoding is
// left to the XML reader.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string Document(const std::string& project)
{
    return kDeclaration + ("<zuvuvuz>\n  " + project + "\n</zuvuvuz>\n");
}

struct ReadCase
{
    const char* what;
    std::string text;
    // False covers two kinds of text, those the XML reader can read and those it refuses; the own
    // reader has to turn down both.
    bool straight; // read by the project's own reader, not left to the XML reader
};

} // namespace

// The project's own reader takes what the writer writes and gives the data the XML reader gives;
// any other form it leaves to the XML reader, also a text the XML reader refuses.
TEST(XmlTextTest, TheOwnReaderReadsAsTheXmlReaderOrLeavesTheTextToIt)
{
    LoggerRef logger;
    ProjectData sample(logger);
    FillSample(sample);
    std::string written;
    {
        wxMemoryOutputStream snapshot;
        ASSERT_TRUE(sample.SaveToMemory(snapshot));
        // A snapshot is compressed, so it is unpacked again to get at the text the writer made.
        wxMemoryInputStream compressed(snapshot.GetOutputStreamBuffer()->GetBufferStart(), snapshot.GetLength());
        wxZlibInputStream zlib(compressed, wxZLIB_ZLIB);
        ASSERT_TRUE(bounded_input::ReadAtMost(zlib, bounded_input::kMaxEntryBytes, written));
    }
    // A detail with its attributes in the order the own reader takes. The same detail with name
    // before class, or without its range flag, is among the cases it leaves alone.
    const std::string d = R"(<detail class="project" name="mtype" type="string" unit="" value="RO" rangeflag="0"/>)";
    const auto details = [](const std::string& inside) { return "<details>" + inside + "</details>"; };
    const auto project = [](const std::string& inside) { return "<project id=\"5\">" + inside + "</project>"; };
    // Puts the value into the text as it stands, without escaping, so a case can hold references,
    // broken ones included, or raw characters.
    const auto one = [&](const std::string& value) {
        return Document(project(details(
            R"(<detail class="project" name="note" type="string" unit="-" value=")" + value + R"(" rangeflag="1"/>)")));
    };
    const ReadCase cases[] = {
        {"the writer's own text", written, true},
        {"module groups nested below the details",
         Document(project(details(d) +
                          R"(<passes><pass id="1"><details>)" + d +
                          R"(</details><stages><stage id="2"><details/></stage></stages></pass></passes>)")),
         true},
        {"references of every kind", one("&lt;&gt;&amp;&quot;&apos;&#65;&#x42;&#xA;&#x9;&#xD;&#x20AC;&#128512;"), true},
        {"text beyond ASCII and a bare '>'", one("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 a>b"), true},
        {"empty values", one(""), true},
        {"a value longer than most, beyond ASCII and with references",
         one(std::string(300, 'x') + "\xC3\xA9&amp;&#x20AC;" + std::string(300, 'y')), true},
        {"other indentation and blanks in tags",
         Document("\t<project   id = \"5\" >\r\n<details>\n\n " + d + "\n</details >\n</project>"), true},
        {"an end tag for an element without children",
         Document(project(details(d) + "<passes></passes>")), true},
        {"a full-precision number", one("0.33333333333333331"), true},
        {"attributes in another order",
         Document(project(details(R"(<detail name="mtype" class="project" type="string" unit="" value="RO" rangeflag="0"/>)"))),
         false},
        {"a detail without its range flag",
         Document(project(details(R"(<detail class="project" name="mtype" type="string" unit="" value="RO"/>)"))),
         false},
        {"single quotes", Document(project(details("<detail class='project' name='mtype' type='string' unit='' "
                                                   "value='RO' rangeflag='0'/>"))),
         false},
        {"a comment", Document(project("<!-- note -->" + details(d))), false},
        {"a tag of many attributes", Document(project(details(d) + "<notes" + [] {
             // A hundred attributes with distinct names are sound XML, yet more than the own
             // reader takes in one tag. It has to give up there, not read a part of them.
             std::string attributes;
             for (int i = 0; i < 100; ++i)
                 attributes += " a" + std::to_string(i) + "=\"\"";
             return attributes;
         }() + "/>")),
         false},
        {"CDATA", Document(project(details(d) + "<notes><![CDATA[<kept>]]></notes>")), false},
        {"text in an element", Document(project(details(d) + "<notes>kept</notes>")), false},
        {"a tab and a line break in a value, which the reader makes blanks", one("a\tb\nc"), false},
        {"another declaration", std::string("<?xml version=\"1.0\"?>\n<zuvuvuz>") + project(details(d)) + "</zuvuvuz>",
         false},
        {"a detail of another case", Document(project(details(
                                          R"(<Detail class="project" name="mtype" type="string" unit="" value="RO" rangeflag="0"/>)"))),
         false},
        {"broken: no end tag", Document(project(details(d))).substr(0, 120), false},
        {"broken: end tags crossed", Document("<project id=\"5\"><details>" + d + "</project></details>"), false},
        {"broken: an unknown entity", one("&nbsp;"), false},
        {"broken: a reference to no XML character", one("&#1;"), false},
        {"broken: a control character", one("a\x01"), false},
        {"broken: malformed UTF-8", one("\xC3("), false},
        {"broken: an attribute twice",
         Document(project(details(R"(<detail class="a" class="b" type="string" unit="" value="RO" rangeflag="0"/>)"))),
         false},
        {"broken: two root elements", Document(project(details(d))) + "<zuvuvuz/>", false},
        {"broken: a '<' in a value", one("a<b"), false},
    };
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto text = std::make_shared<const std::string>(c.text);
        const std::unique_ptr<wxXmlDocument> straight = xmltext::ReadWrittenDocument(text);
        EXPECT_EQ(straight != nullptr, c.straight);
        wxXmlDocument reference;
        wxString problem;
        // Read for every case, but used only where the own reader took the text; for the others it
        // is enough that the own reader gave back nothing.
        const bool readable = bounded_input::LoadXml(reference, c.text.data(), c.text.size(), problem);
        if (!straight)
            continue;
        // Whatever the own reader takes, the XML reader must accept as well; a broken text read
        // straight would show here.
        ASSERT_TRUE(readable);
        // a is filled from the XML reader's document, b from the own reader's.
        ProjectData a(logger), b(logger);
        const bool loadedA = a.Load(ProjectElement(reference));
        const bool loadedB = b.Load(ProjectElement(*straight));
        EXPECT_EQ(loadedA, loadedB);
        EXPECT_EQ(testsupport::ToXml(a), testsupport::ToXml(b));
        // Without this, two projects that both stayed empty would pass as equal.
        EXPECT_GT(a.GetDetails().Size(), 0u);
        // Written again, the text read is the text of the nodes the XML reader built.
        std::string again, expected;
        EXPECT_TRUE(xmltext::WriteDocument(*straight->GetRoot(), again));
        EXPECT_TRUE(xmltext::WriteDocument(*reference.GetRoot(), expected));
        EXPECT_EQ(again, expected);
        // The library's writer needs real nodes, so the tree of the own reader is copied first,
        // which builds them.
        std::unique_ptr<wxXmlNode> copy(xmltext::Copy(*straight->GetRoot()));
        EXPECT_EQ(LibraryText(copy.get()), LibraryText(reference.GetRoot()));
    }
}
