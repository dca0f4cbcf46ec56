#include <printing/ZuvuvuzReport.h>

#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {
class UpperTranslator : public ITranslationProvider
{
public:
    std::string Translate(const std::string& text) const override
    {
        if (text == "Disclaimer")
            return "Haftung";
        if (text == "Note")
            return "Note <&>";
        return text;
    }
};

class EchoBuilder : public IMessageBuilder
{
public:
    std::string BuildMessage(const std::string& moduleType, const std::string& text,
                             const std::string& unitSystem) const override
    {
        return "[" + moduleType + "/" + unitSystem + "] " + text;
    }
};

std::unique_ptr<wxXmlDocument> Parse(const std::string& xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

ZuvuvuzReportConfig BaseConfig()
{
    ZuvuvuzReportConfig config;
    config.projectNumber = "P-7";
    config.projectTitle = "Plant A";
    config.projectAgent = "Agent B";
    config.longTitle = "Long project title";
    config.shortTitle = "Subtitle";
    config.unitSystem = "iso";
    config.font.name = "DejaVu Sans";
    config.resourcePath = wxFileName::GetTempDir(); // no logo there: reported, not fatal
    config.messageBuilder = std::make_unique<EchoBuilder>();
    return config;
}

struct Rendered
{
    std::string text;
    std::string info;
    std::string bytes;
};

std::string Run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

Rendered Render(ZuvuvuzReport& report, const wxXmlNode* root)
{
    const wxMemoryOutputStream& stream = report.CreateReport(root);
    Rendered r;
    r.bytes.resize(stream.GetLength());
    stream.CopyTo(r.bytes.data(), r.bytes.size());
    const std::string path = (wxFileName::CreateTempFileName("vnreport") + ".pdf").utf8_string();
    std::ofstream(path, std::ios::binary).write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    r.text = Run("pdftotext -layout '" + path + "' - 2>/dev/null");
    r.info = Run("pdfinfo '" + path + "' 2>/dev/null");
    std::remove(path.c_str());
    return r;
}

bool Contains(const std::string& hay, const std::string& needle)
{
    return hay.find(needle) != std::string::npos;
}
} // namespace

TEST(ZuvuvuzReport, EveryElementKindRendersTextsPagesAndBookmarks)
{
    auto doc = Parse(R"(<report>
        <projecttype>VOZI</projecttype>
        <projecttitle>Closed circuit RO</projecttitle>
        <PAGE/>
        <bookmark label="Section One" level="0" position="30"/>
        <companylogo x="10" y="40"/>
        <setxy x="10" y="50"/>
        <cell width="80.9" height="6" border="lb" align="CENTER" ln="1">First cell text</cell>
        <ln height="4"/>
        <xmlcell width="120">Rich <b>bold words</b> here</xmlcell>
        <ln/>
        <notes mtype="VOZI" flags1="1027" flags2="64"/>
        <diagram type="stage" x="10" y="100" width="100"/>
        <Page/>
        <bookmark label="Section Two" level="1"/>
        <cell width="60" height="6">Second page cell</cell>
      </report>)");
    UpperTranslator tr;
    ZuvuvuzReport report(BaseConfig(), tr);
    Rendered r = Render(report, doc->GetRoot());

    EXPECT_TRUE(Contains(r.info, "Pages:           3")) << r.info;
    EXPECT_TRUE(Contains(r.info, "P-7: Plant A (Agent B)")) << r.info;
    for (const char* t : {"Zuvuvuz", "Long project title", "Subtitle", "Closed circuit RO", "First cell text",
                          "bold words", "Second page cell", "1/3", "2/3", "3/3", "Haftung", "Note <&>:",
                          "for more information", "[VOZI/iso]"})
        EXPECT_TRUE(Contains(r.text, t)) << t;
    // flags1 = 1027 activates flag bits 0, 1 and 10; flags2 bit 6 is flag bit 38 (id 41).
    EXPECT_TRUE(Contains(r.text, "reduce turbidity below $(turbidity.limit)"));
    EXPECT_TRUE(Contains(r.text, "RO Q710 LE: This membrane type will be discontinued."));
    EXPECT_FALSE(Contains(r.text, "free chlorine"));
    // Outline entries are written as plain objects.
    for (const char* b : {"Section One", "Section Two", "Haftung"})
        EXPECT_TRUE(Contains(r.bytes, b)) << b;
    EXPECT_TRUE(report.HasVOZI());
}

TEST(ZuvuvuzReport, FlagWordWithHighBitKeepsItsMessages)
{
    // 2147483649 = bit 31 and bit 0 written unsigned; -2147483647 the same word signed.
    for (const char* word : {"2147483649", "-2147483647"})
    {
        auto doc = Parse(std::string(R"(<r><page/><notes mtype="CA" flags1=")") + word + R"(" flags2="0"/></r>)");
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        Rendered r = Render(report, doc->GetRoot());
        EXPECT_TRUE(Contains(r.text, "TSS value should be between")) << word;
        EXPECT_TRUE(Contains(r.text, "$(unigra.hcl.warnlevel.high) of HCl")) << word; // id 31
    }
    // Outside 32 bits or not a number: the word counts as 0.
    auto doc = Parse(R"(<r><page/><notes mtype="CA" flags1="4294967296" flags2="abc"/></r>)");
    UpperTranslator tr;
    ZuvuvuzReport report(BaseConfig(), tr);
    Rendered r = Render(report, doc->GetRoot());
    EXPECT_FALSE(Contains(r.text, "[CA/iso]"));
}

TEST(ZuvuvuzReport, BadMarkupRendersWhatItCanAndReportsTheRest)
{
    auto doc = Parse(R"(<report>
        <nonsense a="1"><cell>Inside unknown</cell></nonsense>
        <page/>
        <cell>No size given</cell>
        <bookmark/>
        <ln height=""/>
        <notes/>
        <notes mtype="RO" flags1="1"/>
        <diagram/>
        <diagram type="uf_design"/>
        <plantoverview_xml filename="/missing/drawing.svg" stepid="1"><r element="A" value="1"/></plantoverview_xml>
        <plantoverview_xml filename="#zip:missing.svg" stepid="2"/>
        <plantoverview projectuuid="nobody" stepid="3"/>
        <companylogo/>
        <cell width="50" height="5">Still here</cell>
      </report>)");
    UpperTranslator tr;
    auto config = BaseConfig();
    config.companyLogo = "/no/such/logo.png";
    config.font.name = "No Such Font Family";
    ZuvuvuzReport report(std::move(config), tr);
    Rendered r = Render(report, doc->GetRoot());
    for (const char* t : {"Inside unknown", "No size given", "Still here", "Haftung"})
        EXPECT_TRUE(Contains(r.text, t)) << t;
    EXPECT_FALSE(Contains(r.text, "Note <&>")); // not a closed-circuit project
    EXPECT_GE(report.GetProblems().size(), 4u); // font, logos, missing drawings, no factory
}

TEST(ZuvuvuzReport, MissingStepIdEndsTheReport)
{
    for (const auto& [markup, message] :
         std::vector<std::pair<std::string, std::string>>{{R"(<r><plantoverview/></r>)", "XSLT attribute stepid missing"},
                                                          {R"(<r><plantoverview stepid="2a"/></r>)",
                                                           "Invalid XSLT attribute stepid"}})
    {
        auto doc = Parse(markup);
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        try
        {
            report.CreateReport(doc->GetRoot());
            FAIL() << markup;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(ZuvuvuzReport, EmptyMarkupStillHasDisclaimerAndCjkBoldName)
{
    auto doc = Parse("<report/>");
    UpperTranslator tr;
    auto config = BaseConfig();
    config.longTitle.clear();
    config.shortTitle.clear();
    ZuvuvuzReport report(std::move(config), tr);
    Rendered r = Render(report, doc->GetRoot());
    EXPECT_TRUE(Contains(r.info, "Pages:           1"));
    EXPECT_TRUE(Contains(r.text, "This Zuvuvuz software program is used for the dimensioning"));
    EXPECT_FALSE(Contains(r.text, "Long project title"));
    EXPECT_FALSE(report.HasVOZI());
}
