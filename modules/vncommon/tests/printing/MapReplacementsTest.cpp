#include <printing/vtMapReplacementsXml.h>

#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace {
struct Mapping
{
    std::string type = "T_DETAIL";
    std::string value;
    long liquid = -1, step = -1, filter = -1, compartment = -1, component = -1;
    int precision = 4;
    bool displayUnit = false;
};

const char* kProject = R"(<project>
  <details><detail class="project" name="prj.no" value="P-7" unit="-"/></details>
  <liquids><liquid id="0"><details><detail class="liquid" name="flow" value="12.3456" unit="m3/h"/></details></liquid></liquids>
  <steps><step id="1"><details/><filters>
     <filter id="2" refid="3"/></filters></step></steps>
  <filters><filter id="3"><details><detail class="filter" name="d" value="approx. 5" unit="n/a"/></details></filter></filters>
</project>)";
} // namespace

TEST(MapReplacements, FindsDetailsAlongThePaths)
{
    wxXmlDocument doc;
    wxStringInputStream in(kProject);
    ASSERT_TRUE(doc.Load(in));
    std::vector<Mapping> m(6);
    m[0].value = "project/prj.no";
    m[1].value = "liquid/flow"; m[1].liquid = 0; m[1].step = 9; m[1].displayUnit = true;
    m[2].value = "liquid/flow"; m[2].liquid = 0; m[2].precision = 3;
    m[3].value = "filter/d"; m[3].step = 1; m[3].filter = 2; m[3].displayUnit = true;
    m[4].value = "filter/d"; m[4].filter = 2; // step not given: nothing
    m[5].type = "OTHER"; m[5].value = "keep";
    vtMapReplacementsXml::FillMapping(XmlNodeView<WxXmlBackend>(doc.GetRoot()), m, [](const std::string& s) { return s; });
    EXPECT_EQ(m[0].value, "P-7");
    EXPECT_EQ(m[1].value, "12.35 m3/h");
    EXPECT_EQ(m[2].value, "12.3");
    EXPECT_EQ(m[3].value, "approx. 5");
    EXPECT_EQ(m[4].value, "");
    EXPECT_EQ(m[5].value, "keep");
}

// A mapping without significant digits prints the whole number (as the drawing on screen does),
// not a single digit in exponent form.
TEST(MapReplacements, NoPrecisionPrintsTheWholeNumber)
{
    wxXmlDocument doc;
    wxStringInputStream in(kProject);
    ASSERT_TRUE(doc.Load(in));
    std::vector<Mapping> m(1);
    m[0].value = "liquid/flow"; m[0].liquid = 0; m[0].precision = 0; m[0].displayUnit = true;
    vtMapReplacementsXml::FillMapping(XmlNodeView<WxXmlBackend>(doc.GetRoot()), m, [](const std::string& s) { return s; });
    EXPECT_EQ(m[0].value, "12 m3/h");
}

// Significant digits in full: large values keep all their whole digits (never "1.2e+03"),
// trailing zeros go, small values keep their significant digits.
TEST(MapReplacements, SignificantDigitsWithoutExponent)
{
    struct Case
    {
        double number;
        int precision;
        const char* expected;
    };
    const Case cases[] = {
        {1200.0, 3, "1200"},      {1234.56, 3, "1235"},   {384.0, 3, "384"},     {80.0, 3, "80"},
        {12.3456, 4, "12.35"},    {12.3456, 3, "12.3"},   {7.6, 3, "7.6"},       {0.00123456, 3, "0.00123"},
        {0.0, 3, "0"},            {-0.0004, 0, "0"},      {1400.4, 0, "1400"},   {99999.9, 3, "100000"},
        {-2.5, 3, "-2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vtMapReplacementsXml::detail::SignificantText(c.number, c.precision), c.expected)
            << c.number << " with " << c.precision;
}

// Only a value that is a number as a whole, written plainly, takes the mapping's digits; any
// leading white space or sign, a comma or trailing text keeps the stored text as it stands.
TEST(MapReplacements, OnlyAPlainNumberIsFormatted)
{
    struct Case
    {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"5", true},      {"-2.5", true},   {"1e3", true},    {".5", true},
        {"", false},      {" 5", false},    {"\t5", false},  {"\n5", false},
        {"\r5", false},  {"+5", false},    {"5 ", false},    {"1,5", false},
        {"approx. 5", false}, {"0x10", false},
    };
    for (const Case& c : cases)
    {
        double value = 0;
        EXPECT_EQ(vtMapReplacementsXml::detail::ParsesAsNumber(c.text, value), c.number) << '"' << c.text << '"';
    }
}

// A numbered value that the project's steps do not hold stays empty: the shared navigation
// reads steps only. A module that numbers its plant otherwise hands its own place for it.
TEST(MapReplacements, NumberedValueOutsideTheStepsComesOnlyFromTheModule)
{
    wxXmlDocument doc;
    wxStringInputStream in(R"(<project><steps/>
      <passes><pass id="1"><details><detail class="pass" name="flow.feed" value="40" unit="m3/h"/></details></pass></passes>
    </project>)");
    ASSERT_TRUE(doc.Load(in));
    std::vector<Mapping> m(1);
    m[0].value = "pass/flow.feed"; m[0].step = 1; m[0].displayUnit = true;
    vtMapReplacementsXml::FillMapping(XmlNodeView<WxXmlBackend>(doc.GetRoot()), m, {});
    EXPECT_EQ(m[0].value, "");

    m[0].value = "pass/flow.feed";
    long asked = 0;
    vtMapReplacementsXml::FillMapping(XmlNodeView<WxXmlBackend>(doc.GetRoot()), m, {}, [&](const wxXmlNode& project, long step) -> const wxXmlNode* {
        asked = step;
        for (const wxXmlNode* c = project.GetChildren(); c; c = c->GetNext())
            if (c->GetName() == "passes")
                return c->GetChildren() ? c->GetChildren()->GetChildren() : nullptr;
        return nullptr;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m[0].value, "40 m3/h");
}
