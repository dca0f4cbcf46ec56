#include <gtest/gtest.h>

#include <vncommon/report/ReportController.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <fstream>
#include <map>
#include <vector>
#include <stdexcept>
#include <string>

#include "TestSupport.h"

namespace
{
// The root is detached because the document is a local that deletes its tree on return; the caller
// receives the node as a raw pointer. Malformed text gives null.
wxXmlNode* Tree(const std::string& text)
{
    wxStringInputStream stream(wxString::FromUTF8(text));
    wxXmlDocument document;
    if (!document.Load(stream))
        return nullptr;
    return document.DetachRoot();
}

class NoTranslation : public ITranslationProvider
{
public:
    std::string Translate(const std::string& text) const override { return text; }
};

// Knows a single entry and only for "de"; any other language or text comes back unchanged, which
// lets one sheet show both a translated and an untranslated message.
class GermanCatalogue : public IPOParser
{
public:
    std::string Translate(const std::string& language, const std::string& text) const override
    {
        static const std::map<std::string, std::string> entries{{"Plant overview", "Anlagenübersicht"}};
        const auto it = entries.find(text);
        return language == "de" && it != entries.end() ? it->second : text;
    }
    std::vector<std::string> GetLanguages() const override { return {"de"}; }
};

// A module sheet whose mark-up carries a translatable message and a cell.
const char* const kModuleSheet = R"xsl(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/">
    <report>
      <page/>
      <cell width="0" height="6" ln="1"><xsl:value-of select="concat('Title ', //detail[@name='prj.title']/@value)"/></cell>
      <cell width="0" height="6" ln="1"><msg>Plant overview</msg></cell>
      <cell width="0" height="6" ln="1"><msg>Untranslated words</msg></cell>
    </report>
  </xsl:template>
</xsl:stylesheet>)xsl";

class ReportControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The real general specification sheet is copied in because the input's style sheet folder
        // is the scratch folder, where the module sheets are written too.
        m_folder.Write("general_specification.xsl",
                       ReadFileText(std::string(VN_SOURCE_DIR) + "/data/stylesheets/general_specification.xsl"));
        m_folder.Write("report_ro.xsl", kModuleSheet);
        // The tag is never closed, so this is not well-formed XML and parsing it has to fail.
        m_folder.Write("broken.xsl", "<xsl:stylesheet");
        m_input.generalData = Tree("<zuvuvuz><details><detail class=\"project\" name=\"ac.agent\" type=\"string\" "
                                   "unit=\"\" value=\"Agent Smith\" rangeflag=\"0\"/></details></zuvuvuz>");
        m_input.projects = {{Tree("<zuvuvuz><project id=\"1\"><details><detail class=\"project\" name=\"prj.title\" "
                                  "type=\"string\" unit=\"\" value=\"Riverside\" rangeflag=\"0\"/></details>"
                                  "</project></zuvuvuz>"),
                             "RO"}};
        m_input.unitSystem = "iso";
        m_input.decimalSeparator = "point";
        m_input.styleSheetFolder = m_folder.Path();
    }

    ZuvuvuzReportConfig Config() const
    {
        ZuvuvuzReportConfig config;
        config.font.name = "Arial";
        config.resourcePath = m_folder.Path();
        config.fontPath = m_folder.Path();
        config.projectTitle = "Riverside";
        return config;
    }

    std::string PdfText(const wxMemoryOutputStream& pdf)
    {
        // pdftotext reads from a file, so the stream's bytes are written out first. The temporary
        // ofstream is closed at the end of its statement, before the command runs.
        const std::string path = m_folder.File("report.pdf");
        {
            std::vector<char> bytes(pdf.GetLength());
            pdf.CopyTo(bytes.data(), bytes.size());
            std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        std::string text;
        // EXPECT is used since ASSERT cannot return from a function with a result; after a failed
        // command the callers search whatever text arrived.
        EXPECT_EQ(RunCommand("pdftotext -layout '" + path + "' -", text), 0);
        return text;
    }

    ScratchFolder m_folder;
    ProjectDataToXmlConverter::Input m_input;
    NoTranslation m_provider;
    GermanCatalogue m_catalogue;
};
} // namespace

TEST_F(ReportControllerTest, ProjectBecomesPdfWithItsTexts)
{
    ReportController controller(m_input, Config(), m_provider);
    const wxMemoryOutputStream& pdf = controller.CreateReportTranslated({{"RO", 1, "report_ro.xsl"}}, m_catalogue, "de");
    // Stops here on an empty stream, so pdftotext is not run on a file without content.
    ASSERT_GT(pdf.GetLength(), 0);
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("General specification"), std::string::npos) << text;
    EXPECT_NE(text.find("Agent Smith"), std::string::npos);
    EXPECT_NE(text.find("Title Riverside"), std::string::npos);
    // The mark-up texts are in the printout language; one its catalogue lacks stays as the sheet has it.
    EXPECT_NE(text.find("Anlagenübersicht"), std::string::npos) << text;
    // The source words must be gone, which shows that the translation replaced them and was not
    // printed beside them.
    EXPECT_EQ(text.find("Plant overview"), std::string::npos) << text;
    EXPECT_NE(text.find("Untranslated words"), std::string::npos) << text;
}

TEST_F(ReportControllerTest, NoReportSelectedGivesGeneralSpecification)
{
    ReportController controller(m_input, Config(), m_provider);
    const std::string text = PdfText(controller.CreateReportTranslated({}, m_catalogue, "de"));
    EXPECT_NE(text.find("General specification"), std::string::npos);
    // This title comes from the module sheet alone, so its absence shows that no module report ran
    // for the empty list.
    EXPECT_EQ(text.find("Title Riverside"), std::string::npos);
}

TEST_F(ReportControllerTest, FailingModuleSheetGivesNoPdf)
{
    ReportController controller(m_input, Config(), m_provider);
    try
    {
        controller.CreateReportTranslated({{"RO", 1, "broken.xsl"}}, m_catalogue, "de");
        // Reached only when nothing was thrown. An exception not derived from runtime_error passes
        // the handler and fails the test through the framework.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        // rfind with position 0 matches only at the start, so the message must begin with this
        // prefix while the parser's own details after it may vary.
        EXPECT_EQ(std::string(error.what()).rfind("Failed to parse XSLT stylesheet: ", 0), 0u);
    }
}
