// Numbers that the plant drawings of a printout carry, written by the shared report helpers.
#include <gtest/gtest.h>

#include <vncommon/report/XsltInMemoryTransformer.h>

#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace
{
// Each drawing text through the helper that converts a drawing's "<number> <unit>" texts.
const char* kDrawingTexts = R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="report_common.xsl"/>
  <xsl:template match="/">
    <report>
      <xsl:for-each select="//replacement">
        <v><xsl:call-template name="replacement-value"><xsl:with-param name="text" select="@value"/></xsl:call-template></v>
      </xsl:for-each>
    </report>
  </xsl:template>
</xsl:stylesheet>
)";

const char* kTexts = R"(<zuvuvuz><plantoverview_xml>
  <replacement value="7.6"/>
  <replacement value="12.5 mg/l"/>
  <replacement value="80 %"/>
  <replacement value="7"/>
  <replacement value="Hydrochloric acid"/>
  <replacement value="RO-1.5"/>
</plantoverview_xml></zuvuvuz>)";

// A unitless number such as the feed pH takes the printout's decimal separator like every value
// with a unit; texts stay as they are.
TEST(PrintoutNumbers, DrawingNumbersTakeThePrintoutDecimalSeparator)
{
    ScratchFolder folder;
    folder.Write("report_common.xsl", ReadFileText(std::string(VN_SOURCE_DIR) + "/data/stylesheets/report_common.xsl"));
    const std::string sheet = folder.Write("drawing_texts.xsl", kDrawingTexts);
    struct Case
    {
        const char* decsep;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"comma", {"7,6", "12,5 mg/l", "80 %", "7", "Hydrochloric acid", "RO-1.5"}},
        {"point", {"7.6", "12.5 mg/l", "80 %", "7", "Hydrochloric acid", "RO-1.5"}},
    };
    for (const Case& c : cases)
    {
        XsltInMemoryTransformer transformer;
        std::unique_ptr<wxXmlNode> root(transformer.Transform(wxString::FromUTF8(kTexts), sheet, "iso", c.decsep, -1));
        ASSERT_TRUE(root) << c.decsep;
        std::vector<std::string> shown;
        for (const wxXmlNode* v = root->GetChildren(); v; v = v->GetNext())
            if (v->GetType() == wxXML_ELEMENT_NODE)
                shown.push_back(v->GetNodeContent().utf8_string());
        EXPECT_EQ(shown, c.expected) << c.decsep;
    }
}
} // namespace
