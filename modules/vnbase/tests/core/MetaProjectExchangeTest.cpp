// The exchange file of a combined project: its documents and text written and read again, and the
// refusal of a document with a step that cannot be read.
#include "MetaProjectFixture.h"

using namespace metaproject_test;

TEST_F(MetaProjectFixture, ExchangeDocumentsRoundTripAndBadOnesLoadNothing)
{
    MetaProject m = Chain();
    m.SetText("project/prj.no", "P-17");
    m.SetText("project/prj.title", "Plant");
    m.SetPid(33);
    const wxXmlDocument doc = m.SaveToXmlDocument();
    MetaProject back = Make();
    const auto [ok, text] = back.LoadFromXmlDocument(doc);
    ASSERT_TRUE(ok) << text;
    EXPECT_EQ(Types(back), Types(m));
    EXPECT_EQ(back.GetRoutes(), m.GetRoutes());
    EXPECT_EQ(back.GetPid(), 33);
    EXPECT_EQ(back.GetProjectNo(), "P-17");
    for (const auto& r : back.GetRoutes())
        EXPECT_EQ(back.GetProject(r)->GetProjectId(), 0);
    EXPECT_EQ(back.GetUuid().length(), 36u);

    auto parse = [](const wxString& xml) {
        wxXmlDocument d;
        wxStringInputStream in(xml);
        d.Load(in);
        return d;
    };
    const std::map<wxString, wxString> bad = {
        {"<other><metaproject id=\"1\"/></other>", "Invalid document type in Zuvuvuz Exchange File"},
        {"<zuvuvuz2><metaproject><details/><structure/></metaproject></zuvuvuz2>",
         "Invalid data in Zuvuvuz Exchange File"},
        {"<zuvuvuz2><metaproject id=\"3\"><details/><structure><project><details><detail name=\"mtype\" "
         "value=\"NOPE\"/></details></project></structure></metaproject></zuvuvuz2>",
         "Invalid data in Zuvuvuz Exchange File"},
    };
    for (const auto& [xml, message] : bad) {
        MetaProject target = Make();
        const auto [good, reason] = target.LoadFromXmlDocument(parse(xml));
        EXPECT_FALSE(good) << xml;
        // The first line is the kind of fault; a line naming the detail may follow.
        EXPECT_EQ(reason.BeforeFirst('\n'), message) << xml;
        EXPECT_TRUE(target.IsEmpty()) << xml;
    }
    // An older single-project document loads one step and is marked for adaptation; the project
    // keeps the document's id, its step (and the step's data) take none of another database.
    MetaProject old = Make();
    const auto [single, why] = old.LoadFromXmlDocument(
        parse("<zuvuvuz><project id=\"7\"><details><detail class=\"project\" name=\"mtype\" type=\"string\" unit=\"n/a\" value=\"RO\"/></details></project></zuvuvuz>"));
    EXPECT_TRUE(single) << why;
    EXPECT_EQ(Types(old), std::vector<std::string>{"RO"});
    EXPECT_EQ(old.GetProjectStatus(), "U");
    EXPECT_EQ(old.GetPid(), 7);
    ASSERT_EQ(old.GetRoutes().size(), 1u);
    EXPECT_EQ(old.GetProject(old.GetRoutes()[0])->GetProjectId(), 0);
    EXPECT_EQ(old.GetProject(old.GetRoutes()[0])->GetProjectData()->GetProjectId(), 0);
}

// An exchange file of two steps whose second step's element cannot be read (its id is no 32-bit
// number) is refused whole, with the exchange file's message: taken, that step would arrive empty
// and the next save would store it so. Steps of an installed module and steps kept as data only
// are read on different ways; both refuse it.
TEST_F(MetaProjectFixture, AnExchangeFileWithAStepThatCannotBeReadIsRefused)
{
    namespace fs = std::filesystem;
    MetaProject two = Make();
    two.SetText("project/prj.no", "P-21");
    two.SetPid(21);
    two.InsertProductWaterProject(Step("VE", 1));
    two.InsertProductWaterProject(Step("RO", 2));
    const std::string saved = two.SaveToXmlText();
    // The steps are written with the id of their data, the second inside its product-water place.
    const std::string stepId = "<project id=\"0\"";
    const std::size_t second = saved.rfind(stepId);
    ASSERT_NE(saved.find(stepId), std::string::npos);
    ASSERT_NE(saved.find(stepId), second);
    ASSERT_LT(saved.find("<productwater>"), second);
    const fs::path path = fs::temp_directory_path() / ("vnbase_step_id_" + std::to_string(::getpid()) + ".vxf");
    const auto writeFile = [&](const std::string& bytes) {
        wxFFileOutputStream file(path.string(), "wb");
        wxZipOutputStream zip(file);
        zip.PutNextEntry("project.dat");
        zip.Write(bytes.data(), bytes.size());
        const std::string sum = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)
                                    ->CalculateChecksumOfBytes(bytes.data(), bytes.size())
                                    .utf8_string();
        zip.PutNextEntry("checksum.dat");
        zip.Write(sum.data(), sum.size());
        ASSERT_TRUE(zip.Close());
    };
    DataOnlyProjectAllocator dataOnly;
    struct Case {
        const char* id; // of the second step; empty: as written; "none": no id at all
        const ProjectAllocator* allocator;
    };
    const Case cases[] = {
        {"", &m_allocator}, {"", &dataOnly},
        {"B2", &m_allocator}, {"B2", &dataOnly},
        {"4294967298", &m_allocator}, {"4294967298", &dataOnly},
        // Without its id a step has nothing of its data read, in every module.
        {"none", &m_allocator}, {"none", &dataOnly},
    };
    for (const Case& c : cases) {
        const bool installed = c.allocator == &m_allocator;
        SCOPED_TRACE(std::string(c.id) + (installed ? " installed" : " data only"));
        std::string bytes = saved;
        if (std::string(c.id) == "none")
            bytes.replace(second, stepId.size(), "<project");
        else if (*c.id)
            bytes.replace(second, stepId.size(), "<project id=\"" + std::string(c.id) + "\"");
        writeFile(bytes);
        MetaProject target(m_paths, LoggerRef(), m_information, *c.allocator);
        wxString message;
        const bool ok = target.LoadFromFile(path.string(), 0, message);
        // The import of an archive's entries reads the text handed over, in its parts.
        MetaProject taken(m_paths, LoggerRef(), m_information, *c.allocator);
        bool unreadable = false;
        const auto [takenOk, takenMessage] = taken.LoadFromTakenXmlText(std::string(bytes), unreadable);
        EXPECT_FALSE(unreadable);
        if (!*c.id) {
            EXPECT_TRUE(ok) << message;
            EXPECT_TRUE(takenOk) << takenMessage;
            EXPECT_EQ(Types(target), (std::vector<std::string>{"VE", "RO"}));
            EXPECT_EQ(Types(taken), (std::vector<std::string>{"VE", "RO"}));
            continue;
        }
        const wxString refused = "Invalid data in Zuvuvuz Exchange File\nA treatment step of the project cannot be read.";
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, refused);
        EXPECT_FALSE(takenOk);
        EXPECT_EQ(takenMessage, refused);
    }
    std::error_code ec;
    fs::remove(path, ec);
}

// A document the load takes, or its text, gives the project the document kept gives; a taken
// document holds no more than the bare step elements afterwards: each step's data was released
// once the step held it.
TEST_F(MetaProjectFixture, ATakenDocumentOrItsTextLoadsTheSameProjectStepByStep)
{
    MetaProject m = Chain();
    m.SetText("project/prj.no", "P-18");
    auto text = [](const wxXmlDocument& doc) {
        wxStringOutputStream out;
        doc.Save(out);
        return out.GetString();
    };
    const wxXmlDocument doc = m.SaveToXmlDocument();
    MetaProject kept = Make();
    ASSERT_TRUE(kept.LoadFromXmlDocument(doc).first);
    wxXmlDocument taken = doc;
    const wxXmlNode* structure = MetaProject::GetProjectStructureNode(taken);
    MetaProject fromTaken = Make();
    const auto [ok, why] = fromTaken.LoadFromXmlDocument(std::move(taken));
    ASSERT_TRUE(ok) << why;
    EXPECT_EQ(Types(fromTaken), Types(kept));
    EXPECT_EQ(text(fromTaken.SaveToXmlDocument()), text(kept.SaveToXmlDocument()));
    // Every step element is left, empty, with the elements that place its successors.
    int steps = 0;
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext()) {
            if (c->GetName() == "project") {
                ++steps;
                EXPECT_EQ(c->GetChildren(), nullptr);
            } else {
                walk(c);
            }
        }
    };
    ASSERT_NE(structure, nullptr);
    walk(structure);
    EXPECT_EQ(steps, 5);

    // Read from its text, each step built as soon as its part is read: the same project again;
    // a number that is none in the last step refuses it all, as a text that is no XML does.
    const std::string saved = text(doc).utf8_string();
    MetaProject fromText = Make();
    bool unreadable = true;
    const auto [read, reason] = fromText.LoadFromXmlText(saved.data(), saved.size(), unreadable);
    ASSERT_TRUE(read) << reason;
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(Types(fromText), Types(kept));
    EXPECT_EQ(fromText.GetRoutes(), kept.GetRoutes());
    EXPECT_EQ(text(fromText.SaveToXmlDocument()), text(kept.SaveToXmlDocument()));

    const std::size_t last = saved.rfind("<details>");
    ASSERT_NE(last, std::string::npos) << saved;
    std::string badNumber = saved;
    badNumber.insert(last + 9, "<detail class=\"project\" name=\"q\" type=\"double\" unit=\"\" value=\"nan\"/>");
    MetaProject refused = Make();
    const auto [no, refusal] = refused.LoadFromXmlText(badNumber.data(), badNumber.size(), unreadable);
    EXPECT_FALSE(no);
    EXPECT_FALSE(unreadable);
    EXPECT_NE(refusal.Find("project/q"), wxNOT_FOUND) << refusal;
    EXPECT_TRUE(refused.IsEmpty());
    const std::string broken = saved.substr(0, saved.size() / 2);
    EXPECT_FALSE(refused.LoadFromXmlText(broken.data(), broken.size(), unreadable).first);
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(refused.IsEmpty());
}

// Documents the project's own text writer leaves to the library's writer (text, character data,
// comments, another encoding, a second version), among them one far larger than any buffer a
// stream starts with: their text is, byte for byte, what the library writes into its memory stream.
TEST(DocumentText, DocumentsOfOtherNodesAreWrittenAsTheLibraryWritesThem)
{
    auto parse = [](const std::string& xml) {
        auto d = std::make_unique<wxXmlDocument>();
        wxStringInputStream in(wxString::FromUTF8(xml));
        EXPECT_TRUE(d->Load(in)) << xml;
        return d;
    };
    std::string many = "<list>";
    for (int i = 0; i < 20000; ++i)
        many += "<item n=\"" + std::to_string(i) + "\">value " + std::to_string(i) + " &amp; more</item>";
    many += "</list>";
    const struct {
        const char* what;
        std::string xml;
        wxString encoding;
        wxString version;
    } cases[] = {
        {"text content", "<a><b>Wasser \xC3\xA4\xE2\x82\xAC &lt;Salz&gt;</b><c/></a>", "UTF-8", "1.0"},
        {"character data", "<a><![CDATA[x < y && z]]><b/></a>", "UTF-8", "1.0"},
        {"a comment", "<a><!-- note --><b k=\"v\"/></a>", "UTF-8", "1.0"},
        {"another encoding", "<a k=\"\xC3\xA4\xC3\xB6\xC3\xBC\"/>", "ISO-8859-1", "1.0"},
        {"another version", "<a><b k=\"v\"/></a>", "UTF-8", "1.1"},
        {"a large document", many, "UTF-8", "1.0"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<wxXmlDocument> doc = parse(c.xml);
        doc->SetFileEncoding(c.encoding);
        doc->SetVersion(c.version);
        wxMemoryOutputStream reference;
        ASSERT_TRUE(doc->Save(reference, 2)) << c.what;
        std::string expected(reference.GetLength(), '\0');
        reference.CopyTo(expected.data(), expected.size());
        ASSERT_GT(expected.size(), 40u) << c.what;
        EXPECT_EQ(MetaProject::DocumentText(*doc), expected) << c.what;
    }
}

// The exchange text is written one step at a time; byte for byte it is what the library writes
// for the whole exchange document: without steps, with one, with product and waste water lines
// on several levels, with values the writer escapes, and with a step holding character data
// (which the library's writer writes).
TEST_F(MetaProjectFixture, TheExchangeTextIsTheLibrarysTextOfTheWholeExchangeDocument)
{
    const auto library = [](const MetaProject& m) {
        wxMemoryOutputStream out;
        EXPECT_TRUE(m.SaveToXmlDocument().Save(out, 2));
        std::string text(out.GetLength(), '\0');
        out.CopyTo(text.data(), text.size());
        return text;
    };
    const struct {
        const char* what;
        std::function<MetaProject()> make;
    } cases[] = {
        {"no steps", [&] { return Make(); }},
        {"one step",
         [&] {
             MetaProject m = Make();
             m.InsertProductWaterProject(Step("RO", 4));
             return m;
         }},
        {"lines of product and waste water", [&] { return Chain(); }},
        {"values to escape",
         [&] {
             MetaProject m = Chain();
             m.SetText("project/prj.no", "A<1> & \"2\"\t\n\xC3\xA4");
             m.SetText("project/prj.title", wxString::FromUTF8("W\xC3\xA4sser \xE2\x82\xAC"));
             m.SetPid(-3);
             return m;
         }},
        {"character data in a step",
         [&] {
             MetaProject m = Chain();
             m.GetProject({0, 0})->GetProjectData()->AddModuleGroupText(
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notes kind=\"plain\">text of the step</notes>\n");
             return m;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MetaProject m = c.make();
        const std::string expected = library(m);
        ASSERT_GT(expected.size(), 60u);
        EXPECT_EQ(m.SaveToXmlText(), expected);
    }
}
