/*
 * Checks how CompoundsImporter reads XML from a wxWidgets input stream into a list of compounds,
 * with attributes filling the fields of the same name. Numeric attributes decide whether a
 * compound is kept: text that is no number drops it, while an empty or missing one counts as 0.
 * XML that cannot be parsed gives an empty list, just as a document without children does, so the
 * result alone does not tell the two apart.
 */
#include <vnproject/CompoundsImporter.h>

#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(CompoundsImporter, ReadsEveryChildInOrder)
{
    // The element's name plays no part, so <anything> counts as a compound, while the XML comment
    // is skipped. The repeated lithium chloride is kept as an entry of its own.
    wxStringInputStream in(R"(<compounds>
        <compound name="Lithium chloride" formula="LiCl" baseElement="Li" pka="2.5" valency="1"
                  oxidationNrCommon="1" conjugate="0" ionicCharge="1" category="salt"/>
        <!-- a note -->
        <anything name="Odd" valency="2" pka=""/>
        <compound name="Lithium chloride" formula="LiCl"/>
      </compounds>)");
    const auto compounds = CompoundsImporter::Import(in);
    ASSERT_EQ(compounds.size(), 3u);
    // The XML gives no row id, and the compound carries -1 instead.
    EXPECT_EQ(compounds[0].rowid, -1);
    EXPECT_EQ(compounds[0].name, "Lithium chloride");
    EXPECT_EQ(compounds[0].baseElement, "Li");
    EXPECT_DOUBLE_EQ(compounds[0].pka, 2.5);
    EXPECT_EQ(compounds[0].valency, 1);
    EXPECT_EQ(compounds[0].ionicCharge, 1);
    EXPECT_EQ(compounds[0].category, "salt");
    EXPECT_EQ(compounds[1].name, "Odd");
    EXPECT_EQ(compounds[1].valency, 2);
    EXPECT_EQ(compounds[1].pka, 0.0);
    EXPECT_EQ(compounds[2].formula, "LiCl");
    EXPECT_TRUE(compounds[2].category.empty());

    wxStringInputStream empty("<compounds/>");
    EXPECT_TRUE(CompoundsImporter::Import(empty).empty());
    wxStringInputStream broken("<compounds><compound");
    EXPECT_TRUE(CompoundsImporter::Import(broken).empty());
}

TEST(CompoundsImporter, WholeNumbersTooWideForTheFieldReadAsZero)
{
    // Such a number used to wrap around into a small, plausible charge.
    wxStringInputStream in(R"(<compounds>
        <compound name="A" valency="4294967297" ionicCharge="-2147483649" conjugate="2147483647"
                  oxidationNrCommon="99999999999999999999"/>
      </compounds>)");
    const auto compounds = CompoundsImporter::Import(in);
    ASSERT_EQ(compounds.size(), 1u);
    // 4294967297 is 2^32 + 1 and would be 1 if cut to 32 bits. The conjugate, 2147483647, is the
    // largest value that fits and comes through unchanged.
    EXPECT_EQ(compounds[0].valency, 0);
    EXPECT_EQ(compounds[0].ionicCharge, 0);
    EXPECT_EQ(compounds[0].conjugate, 2147483647);
    EXPECT_EQ(compounds[0].oxidationNrCommon, 0);
}

// A numeric field that holds no number of its type leaves the compound out: it would otherwise
// enter the library with 0 in its place. Empty and missing fields read as 0.
TEST(CompoundsImporter, ValuesThatAreNoNumbersLeaveTheCompoundOut)
{
    struct Case
    {
        const char* attributes;
        bool kept;
    };
    // "nan" and "inf" are refused although C's number parsing accepts them. "1e999" is beyond a
    // double and drops the compound, unlike a whole number that is too wide, which reads as 0.
    // Blanks around a number do no harm.
    const Case cases[] = {
        {R"(pka="4.75" valency="1")", true},   {R"(pka="" valency="")", true},
        {R"(pka="nan" valency="1")", false},   {R"(pka="inf" valency="1")", false},
        {R"(pka="1e999" valency="1")", false}, {R"(pka="4,75" valency="1")", false},
        {R"(pka="abc" valency="1")", false},   {R"(pka="1" valency="abc")", false},
        {R"(pka="1" valency="1.5")", false},   {R"(pka="1" ionicCharge="true")", false},
        {R"(pka="1" conjugate="-")", false},   {R"(pka="1" oxidationNrCommon=" 3 ")", true},
    };
    for (const Case& c : cases)
    {
        wxStringInputStream in(wxString("<compounds><compound name=\"A\" ") + c.attributes + "/></compounds>");
        EXPECT_EQ(CompoundsImporter::Import(in).size(), c.kept ? 1u : 0u) << c.attributes;
    }
}

// The records' texts are UTF-8, as the compound library stores and shows them: a name with
// letters outside ASCII comes through whole whatever character set the session runs in.
TEST(CompoundsImporter, TextsOutsideAsciiAreReadWholeInEveryCharacterSet)
{
    const std::string name = "Salzs\xC3\xA4ure", category = "S\xC3\xA4uren", element = "\xC3\x9C";
    // The name is copied because a later setlocale call may overwrite the returned text.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* charset : {"C", "C.UTF-8"})
    {
        SCOPED_TRACE(charset);
        if (!std::setlocale(LC_CTYPE, charset))
            continue;
        // FromUTF8 decodes the bytes the same way in each locale, whereas building a wxString from
        // plain char text depends on the current one.
        wxStringInputStream in(wxString::FromUTF8("<compounds><compound name=\"" + name + "\" formula=\"HCl\" baseElement=\"" +
                                                  element + "\" category=\"" + category + "\"/></compounds>"));
        const auto compounds = CompoundsImporter::Import(in);
        // The locale is restored before the checks, since a failing ASSERT_EQ leaves the test at
        // once.
        std::setlocale(LC_CTYPE, saved.c_str());
        ASSERT_EQ(compounds.size(), 1u);
        EXPECT_EQ(compounds[0].name, name);
        EXPECT_EQ(compounds[0].formula, "HCl");
        EXPECT_EQ(compounds[0].baseElement, element);
        EXPECT_EQ(compounds[0].category, category);
    }
}
