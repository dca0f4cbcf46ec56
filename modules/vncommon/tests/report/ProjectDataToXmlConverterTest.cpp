/*
 * Runs ProjectDataToXmlConverter on small XML trees and style sheets in a scratch folder and
 * checks the single merged report tree it returns. The fixture writes the sheets and the general
 * data; a test then adds projects and a list of active reports, converts, and compares the cell
 * texts in document order. A conversion uses up the trees in its input, so a test that converts
 * more than once has to put new ones into m_input first. Failures are expected as
 * std::runtime_error with an exact message.
 */
#include <gtest/gtest.h>

#include <vncommon/report/ProjectDataToXmlConverter.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "TestSupport.h"

namespace
{
// Returns null when the text is not well-formed XML. DetachRoot takes the root out of the local
// document, which would otherwise delete it on return; the caller then owns the tree.
wxXmlNode* Tree(const std::string& text)
{
    wxStringInputStream stream(wxString::FromUTF8(text));
    wxXmlDocument document;
    if (!document.Load(stream))
        return nullptr;
    return document.DetachRoot();
}

// The title goes into the mark-up unescaped, so it must not hold quotes, ampersands or other
// characters that XML reserves.
wxXmlNode* ModuleProject(const std::string& title)
{
    return Tree("<zuvuvuz><project id=\"1\"><details><detail class=\"project\" name=\"prj.title\" type=\"string\" "
                "unit=\"\" value=\"" + title + "\" rangeflag=\"0\"/></details></project></zuvuvuz>");
}

// A module sheet that names the project it saw and the page list it got.
const char* const kModuleSheet = R"xsl(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="pagelist" select="0"/>
  <xsl:template match="/">
    <report><cell><xsl:value-of select="concat(//detail[@name='prj.title']/@value, ':', $pagelist)"/></cell></report>
  </xsl:template>
</xsl:stylesheet>)xsl";

class ConverterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string general = ReadFileText(std::string(VN_SOURCE_DIR) + "/data/stylesheets/general_specification.xsl");
        ASSERT_FALSE(general.empty());
        m_folder.Write("general_specification.xsl", general);
        m_folder.Write("report_ro.xsl", kModuleSheet);
        m_folder.Write("report_uf.xsl", kModuleSheet);
        // Matches the root but writes nothing, so the transformation has no result element at all;
        // a conversion that applies this sheet fails.
        m_folder.Write("empty.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                    "<xsl:template match=\"/\"/></xsl:stylesheet>");
        // Writes a root element without children, which is a valid result that merely has nothing
        // to merge.
        m_folder.Write("bare.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                   "<xsl:template match=\"/\"><report/></xsl:template></xsl:stylesheet>");
        m_input.generalData = Tree("<zuvuvuz><details><detail class=\"project\" name=\"prj.no\" type=\"double\" "
                                   "unit=\"\" value=\"4.5\" rangeflag=\"0\"/></details></zuvuvuz>");
        m_input.unitSystem = "us";
        m_input.decimalSeparator = "comma";
        m_input.styleSheetFolder = m_folder.Path();
    }

    // Cell texts of the merged mark-up in document order.
    static std::vector<std::string> Cells(const wxXmlNode* root)
    {
        // Only direct children of the root are looked at, and root must not be null.
        std::vector<std::string> cells;
        // A text that may wrap stands in an "xmlcell".
        for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
            if (child->GetName() == "cell" || child->GetName() == "xmlcell")
            {
                // A translatable text sits in a <msg> element of its own.
                const wxXmlNode* msg = child->GetChildren();
                // GetNodeContent reads only the text directly inside a node, so for a translatable
                // cell it has to be asked of the msg element; the cell itself would give an empty
                // string.
                const bool translatable = msg && msg->GetType() == wxXML_ELEMENT_NODE && msg->GetName() == "msg";
                cells.push_back((translatable ? msg : child)->GetNodeContent().utf8_string());
            }
        return cells;
    }

    ScratchFolder m_folder;
    ProjectDataToXmlConverter::Input m_input;
};
} // namespace

TEST_F(ConverterTest, GeneralSpecificationThenModulesInProjectOrder)
{
    m_input.projects = {{ModuleProject("A"), "RO"}, {ModuleProject("B"), "UF"}, {ModuleProject("C"), "RO"},
                        {ModuleProject("D"), "ro"}};
    // RO is listed twice. The second entry names the sheet that makes a conversion fail, so this
    // test also shows that only the first report of a type is applied.
    const std::vector<ProjectDataToXmlConverter::ActiveReport> reports = {
        {"RO", 3, "report_ro.xsl"}, {"RO", 9, "empty.xsl"}, {"UF", 1, "report_uf.xsl"}};
    // The caller's numeric locale uses a decimal point, so the comma in "4,5" comes from the
    // decimalSeparator setting and not from the locale.
    std::setlocale(LC_NUMERIC, "C");
    const ProjectDataToXmlConverter converter(m_input, reports);
    const auto merged = converter.GetAsXml();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetName(), "report");
    const auto cells = Cells(merged.get());
    // General cells first (the number with the printout's decimal comma, the unit system),
    // then A, B, C with the page list of the first report of their type; "ro" is not "RO".
    ASSERT_GE(cells.size(), 4u);
    EXPECT_NE(std::find(cells.begin(), cells.end(), "4,5"), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), "U.S. American"), cells.end());
    // The size check above keeps end() - 3 inside the vector. Had "ro" matched RO, a fourth module
    // cell "D:3" would stand last and shift these three.
    EXPECT_EQ(std::vector<std::string>(cells.end() - 3, cells.end()), (std::vector<std::string>{"A:3", "B:1", "C:3"}));
}

TEST_F(ConverterTest, NoReportGivesTheGeneralSpecificationAlone)
{
    m_input.projects = {{ModuleProject("A"), "RO"}};
    const auto merged = ProjectDataToXmlConverter(m_input, {}).GetAsXml();
    ASSERT_TRUE(merged);
    // The module sheet starts its cell with the project's title and a colon, so "A:" in a cell
    // would mean that the project was printed without an active report.
    for (const auto& cell : Cells(merged.get()))
        EXPECT_EQ(cell.find("A:"), std::string::npos);
}

TEST_F(ConverterTest, EmptyResultRootAddsNothing)
{
    m_input.projects = {{ModuleProject("A"), "RO"}};
    const auto withBare = ProjectDataToXmlConverter(m_input, {{"RO", 0, "bare.xsl"}}).GetAsXml();
    // The first conversion has used up the fixture's general data, so the second needs an equal
    // tree of its own.
    m_input.generalData = Tree("<zuvuvuz><details><detail class=\"project\" name=\"prj.no\" type=\"double\" "
                               "unit=\"\" value=\"4.5\" rangeflag=\"0\"/></details></zuvuvuz>");
    m_input.projects = {};
    const auto alone = ProjectDataToXmlConverter(m_input, {}).GetAsXml();
    EXPECT_EQ(Cells(withBare.get()), Cells(alone.get()));
    // Two empty cell lists would compare equal as well; this makes sure that the general
    // specification did produce content.
    EXPECT_EQ(withBare->GetChildren() != nullptr, true);
}

TEST_F(ConverterTest, FailuresFailTheWholeConversion)
{
    // Gives the exception's text, or a marker when nothing is thrown, so that a missing failure
    // shows up as a readable mismatch.
    auto message = [&](const std::vector<ProjectDataToXmlConverter::ActiveReport>& reports) {
        try
        {
            ProjectDataToXmlConverter(m_input, reports).GetAsXml();
        }
        catch (const std::runtime_error& error)
        {
            return std::string(error.what());
        }
        return std::string("<no exception>");
    };
    m_input.projects = {{ModuleProject("A"), "RO"}};
    EXPECT_EQ(message({{"RO", 0, "empty.xsl"}}), "Failed to convert transformation result to string");

    // New trees for the second conversion. Their content does not matter here, because the general
    // sheet is removed and the conversion stops when it cannot be parsed.
    m_input.generalData = Tree("<zuvuvuz/>");
    m_input.projects = {{ModuleProject("A"), "RO"}};
    std::remove(m_folder.File("general_specification.xsl").c_str());
    // With a null locale setlocale only queries. The result is copied into a string because later
    // setlocale calls may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    EXPECT_EQ(message({{"RO", 0, "report_ro.xsl"}}),
              "Failed to parse XSLT stylesheet: " + m_folder.File("general_specification.xsl"));
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), previous); // locale restored
}

// A character no XML document can hold, pasted into a project's texts, is left out of the
// printout instead of failing it: the style sheet's reader refuses a document holding one.
TEST_F(ConverterTest, TextsHoldingCharactersNoXmlCanHoldArePrintedWithoutThem)
{
    // Sets the value of each detail with the given name, walking the tree depth first without
    // recursion.
    const auto setValue = [](wxXmlNode* root, const wxString& name, const wxString& value) {
        for (wxXmlNode* node = root; node;)
        {
            if (node->GetName() == "detail" && node->GetAttribute("name") == name)
                for (wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
                    if (a->GetName() == "value")
                        a->SetValue(value);
            if (node->GetChildren())
                node = node->GetChildren();
            else
            {
                // At a leaf, climb until a node has a next sibling and go on there; climbing past
                // the root gives null, which ends the loop.
                while (node && !node->GetNext())
                    node = node->GetParent();
                node = node ? node->GetNext() : nullptr;
            }
        }
    };
    const struct
    {
        const char* what;
        // Each value fits in 16 bits, so a single wchar_t holds it whatever the platform's width.
        wchar_t character;
    } cases[] = {{"U+FFFE", 0xFFFE}, {"U+FFFF", 0xFFFF}, {"a lone high surrogate", 0xD800},
                 {"a lone low surrogate", 0xDFFF}, {"a control character", 0x1}};
    // The loop variable must be a reference: the first case is recognised below by its address,
    // which a copy would never match.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString bad(c.character, 1);
        // The values start empty and are filled in on the parsed tree, since the parser would
        // reject text that already held these characters.
        wxXmlNode* project = Tree("<zuvuvuz><project id=\"1\"><details>"
                                  "<detail class=\"project\" name=\"prj.title\" type=\"string\" unit=\"\" value=\"\" "
                                  "rangeflag=\"0\"/><detail class=\"project\" name=\"prj.comment\" type=\"string\" "
                                  "unit=\"\" value=\"\" rangeflag=\"0\"/></details></project></zuvuvuz>");
        ASSERT_TRUE(project);
        setValue(project, "prj.title", "Plant" + bad + " 1");
        // The module sheet does not print the comment, but one bad character left in it would
        // still make the whole document unreadable. Here they stand at the start and the end of
        // the text, in the title in the middle.
        setValue(project, "prj.comment", bad + "Pasted" + bad);
        // Each conversion takes its trees; the first uses the one the fixture made.
        if (&c != &cases[0])
            m_input.generalData = Tree("<zuvuvuz><details><detail class=\"project\" name=\"prj.no\" "
                                       "type=\"double\" unit=\"\" value=\"4.5\" rangeflag=\"0\"/></details></zuvuvuz>");
        m_input.projects = {{project, "RO"}};
        // Declared outside the assertion because ASSERT_NO_THROW runs its statement in a block of
        // its own.
        std::unique_ptr<wxXmlNode> merged;
        ASSERT_NO_THROW(merged = ProjectDataToXmlConverter(m_input, {{"RO", 2, "report_ro.xsl"}}).GetAsXml());
        ASSERT_TRUE(merged);
        const auto cells = Cells(merged.get());
        ASSERT_FALSE(cells.empty());
        // Module cells follow the general ones, so the project's cell is the last. The character
        // is dropped without a replacement: "Plant", the bad character and " 1" become "Plant 1",
        // followed by page list 2.
        EXPECT_EQ(cells.back(), "Plant 1:2");
    }
}
