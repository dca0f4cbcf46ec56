#include <vnproject/CompoundsImporter.h>

#include <wx/sstream.h>

#include <gtest/gtest.h>

TEST(CompoundsImporter, ReadsEveryChildInOrder)
{
    wxStringInputStream in(R"(<compounds>
        <compound name="Lithium chloride" formula="LiCl" baseElement="Li" pka="2.5" valency="1"
                  oxidationNrCommon="1" conjugate="0" ionicCharge="1" category="salt"/>
        <!-- a note -->
        <anything name="Odd" valency="two" pka=""/>
        <compound name="Lithium chloride" formula="LiCl"/>
      </compounds>)");
    const auto compounds = CompoundsImporter::Import(in);
    ASSERT_EQ(compounds.size(), 3u);
    EXPECT_EQ(compounds[0].rowid, -1);
    EXPECT_EQ(compounds[0].name, "Lithium chloride");
    EXPECT_EQ(compounds[0].baseElement, "Li");
    EXPECT_DOUBLE_EQ(compounds[0].pka, 2.5);
    EXPECT_EQ(compounds[0].valency, 1);
    EXPECT_EQ(compounds[0].ionicCharge, 1);
    EXPECT_EQ(compounds[0].category, "salt");
    EXPECT_EQ(compounds[1].name, "Odd");
    EXPECT_EQ(compounds[1].valency, 0);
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
    EXPECT_EQ(compounds[0].valency, 0);
    EXPECT_EQ(compounds[0].ionicCharge, 0);
    EXPECT_EQ(compounds[0].conjugate, 2147483647);
    EXPECT_EQ(compounds[0].oxidationNrCommon, 0);
}
