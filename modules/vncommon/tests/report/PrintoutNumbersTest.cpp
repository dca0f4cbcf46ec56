// Numbers that the plant drawings of a printout carry, written by the shared report helpers.
#include <gtest/gtest.h>

#include <vncommon/report/XsltInMemoryTransformer.h>

#include <wx/xml/xml.h>

#include <memory>
#include <string>
#include <vector>

#include <vncore/NumberConverter.h>

#include <fmt/format.h>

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

// The text of each element below the root that the sheet (which includes the shared helpers)
// makes of the input, in that unit system and decimal separator; empty when it makes none.
std::vector<std::string> Transformed(const char* sheetText, const char* input, const char* system, const char* decsep)
{
    ScratchFolder folder;
    folder.Write("report_common.xsl", ReadFileText(std::string(VN_SOURCE_DIR) + "/data/stylesheets/report_common.xsl"));
    const std::string sheet = folder.Write("sheet.xsl", sheetText);
    XsltInMemoryTransformer transformer;
    std::unique_ptr<wxXmlNode> root(transformer.Transform(wxString::FromUTF8(input), sheet, system, decsep, -1));
    std::vector<std::string> shown;
    for (const wxXmlNode* v = root ? root->GetChildren() : nullptr; v; v = v->GetNext())
        if (v->GetType() == wxXML_ELEMENT_NODE)
            shown.push_back(v->GetNodeContent().utf8_string());
    return shown;
}

// A unitless number such as the feed pH takes the printout's decimal separator like every value
// with a unit; texts stay as they are.
TEST(PrintoutNumbers, DrawingNumbersTakeThePrintoutDecimalSeparator)
{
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
        EXPECT_EQ(Transformed(kDrawingTexts, kTexts, "iso", c.decsep), c.expected) << c.decsep;
}

// Each silica end point through the row the mixed-bed and polisher reports print it with.
const char* kSilicaRows = R"(<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="report_common.xsl"/>
  <xsl:template match="/">
    <report>
      <xsl:for-each select="//detail">
        <xsl:call-template name="silica-row"><xsl:with-param name="label" select="'Silica'"/><xsl:with-param name="detail" select="."/></xsl:call-template>
      </xsl:for-each>
    </report>
  </xsl:template>
</xsl:stylesheet>
)";

const char* kSilica = R"(<zuvuvuz><details>
  <detail name="wqsio2" value="0.002" unit="mg/l"/>
  <detail name="wqsio2" value="0.0123456789" unit="mg/l"/>
  <detail name="wqsio2" value="0.00000987654321" unit="mg/l"/>
  <detail name="wqsio2" value="1.5" unit="mg/l"/>
  <detail name="wqsio2" value="0" unit="mg/l"/>
  <detail name="wqsio2" value="20" unit="ppb"/>
</details></zuvuvuz>)";

// Silica is held in mg/l and printed as the resins pages show it: in ppb SiO2 with six significant
// digits (0.002 mg/l is 2 ppb, not "0.002" with one digit), in the printout's decimal separator and
// in every unit system. A figure already held in another unit keeps it.
TEST(PrintoutNumbers, SilicaEndPointIsPrintedInPpbWithSixSignificantDigits)
{
    struct Case
    {
        const char* system;
        const char* decsep;
        std::vector<std::string> expected; // label (a text to translate), value and unit of each row
    };
    const std::vector<std::string> point = {"", "2",       " ppb SiO2", "", "12.3457", " ppb SiO2",
                                            "", "0.00987654", " ppb SiO2", "", "1500", " ppb SiO2",
                                            "", "0",       " ppb SiO2", "", "20",      " ppb"};
    std::vector<std::string> comma = point;
    comma[4] = "12,3457";
    comma[7] = "0,00987654";
    const Case cases[] = {{"iso", "point", point}, {"us", "point", point}, {"iso", "comma", comma}};
    for (const Case& c : cases)
        EXPECT_EQ(Transformed(kSilicaRows, kSilica, c.system, c.decsep), c.expected) << c.system << " " << c.decsep;
}
// The silica row prints each figure as the resins page's field shows it (six significant digits,
// rounded first; fixed notation from 1e-5 to below 1e15, else mantissa and exponent), at every
// magnitude and in both decimal separators; a missing figure leaves the row empty.
TEST(PrintoutNumbers, SilicaEndPointReadsAsTheResinsPageShowsIt)
{
    // In mg/l, as held: from far below a pure water's end point to absurdly large.
    const double held[] = {0.002,   0.0123456789, 9.87654321e-6, 9.9999996e-3, 9.9999996e-9, 1e-9,
                           4.2e-12, 1.234567e-15, 1e-20,         1.5,          123456.789,   9.9999996e11,
                           1e12,    3.3e17,       -0.25,         0.0};
    std::string input = "<zuvuvuz><details>";
    for (double v : held)
        input += fmt::format(R"(<detail name="wqsio2" value="{:.17g}" unit="mg/l"/>)", v);
    input += "</details></zuvuvuz>";
    const std::string missingToo = std::string(kSilicaRows).replace(
        std::string(kSilicaRows).find("    </report>"), 0,
        "      <xsl:call-template name=\"silica-row\"><xsl:with-param name=\"label\" select=\"'Silica'\"/>"
        "<xsl:with-param name=\"detail\" select=\"//nothing\"/></xsl:call-template>\n");
    for (const char* decsep : {"point", "comma"})
    {
        SCOPED_TRACE(decsep);
        const NumberConverter page(false, std::string(decsep) == "comma" ? ',' : '.', ' ');
        const std::vector<std::string> shown = Transformed(missingToo.c_str(), input.c_str(), "iso", decsep);
        ASSERT_EQ(shown.size(), 3 * (std::size(held) + 1));
        for (std::size_t i = 0; i < std::size(held); ++i)
        {
            EXPECT_EQ(shown[3 * i + 1], page.FormatSignificantDigits(held[i] * 1000.0, 6)) << held[i];
            EXPECT_EQ(shown[3 * i + 2], " ppb SiO2") << held[i];
        }
        EXPECT_EQ(shown[3 * std::size(held) + 1], "");
        EXPECT_EQ(shown[3 * std::size(held) + 2], "");
    }
}
} // namespace
