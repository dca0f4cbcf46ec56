// A liquid written into the details of a closed-circuit stream and read back: the scaling
// figures in percent of saturation with their marks, the indices of the water as a permeate,
// and what the design leaves in the streams the pages show.

#include "VoziTestSupport.h"

#include <vnproject/DetailData.h>
#include <vnvoziengine/VOZIDesign.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class VoziStreamTransfer : public ::testing::Test
{
protected:
    void SetUp() override { project = vozitest::NewProject(); }
    const DetailData& Stream(const char* key, int stage, int stream) const
    {
        return project->Detail(key, 1, stage, -1, stream);
    }
    std::unique_ptr<VOZIProject> project;
};

TEST_F(VoziStreamTransfer, SaturationsArePercentMarkedAbove100AndReadBackAsFractions)
{
    Liquid water;
    water.flowRate = 3.0;
    water.temperature = Temperature(20.0, Temperature::Celsius);
    water.ph = 7.6;
    water.ionicStrength = 0.045;
    water.sdsi = 0.3;
    water.lsiTds = -0.4;
    water.ccpp = 12.5;
    water.saturationCaso4 = 1.2;
    water.saturationBaso4 = 0.8;
    water.saturationSrso4 = 1.01;
    water.saturationSio2 = 0.4;
    water.saturationCaf2 = 2.5;
    water.indexCa3po42 = 0.5;
    water.saturationMgoh2 = 1.5;
    water.lsi = 0.7;
    water.rsi = 6.2;
    project->SaveStream(water, 1, 100, -1, 3);

    struct Case {
        const char* key;
        double value;
        int flag;
    };
    const Case cases[] = {{"stream/sdsi", 0.3, 1},       {"stream/lsi", -0.4, 0},       {"stream/ccpp", 12.5, 1},
                          {"stream/caso4", 120.0, 1},    {"stream/baso4", 80.0, 0},     {"stream/srso4", 101.0, 1},
                          {"stream/sio2", 40.0, 0},      {"stream/caf2", 250.0, 1},     {"stream/ca3po42", 0.5, 1},
                          {"stream/mgoh2", 150.0, 1},    {"stream/lsi.perm", 0.7, 0},   {"stream/ri.perm", 6.2, 0},
                          {"stream/ccpp.perm", 12.5, 0}, {"stream/ionic.strength", 0.045, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Stream(c.key, 100, 3).GetDoubleValue(), c.value, 1e-9) << c.key;
        if (std::string(c.key) != "stream/ionic.strength")
        {
            EXPECT_EQ(Stream(c.key, 100, 3).GetRangeFlag(), c.flag) << c.key;
        }
    }
    // Calcium sulfate, strontium sulfate, calcium fluoride and the phosphate scale.
    EXPECT_TRUE(water.flag);

    const Liquid back = project->LoadStream(1, 100, -1, 3);
    EXPECT_NEAR(back.saturationCaso4, 1.2, 1e-12);
    EXPECT_NEAR(back.saturationSio2, 0.4, 1e-12);
    EXPECT_NEAR(back.saturationMgoh2, 1.5, 1e-12);
    EXPECT_NEAR(back.indexCa3po42, 0.5, 1e-12);
    EXPECT_NEAR(back.sdsi, 0.3, 1e-12);
    EXPECT_NEAR(back.ionicStrength, 0.045, 1e-12);
    EXPECT_NEAR(back.lsi, 0.7, 1e-12);
    EXPECT_NEAR(back.rsi, 6.2, 1e-12);
    EXPECT_NEAR(back.ccpp, 12.5, 1e-12);

    // Below every limit nothing is marked and the water does not scale; a negative phosphate
    // index is no scale either.
    Liquid soft = water;
    soft.sdsi = -0.2;
    soft.ccpp = -3.0;
    soft.saturationCaso4 = soft.saturationSrso4 = soft.saturationCaf2 = soft.saturationMgoh2 = 0.5;
    soft.indexCa3po42 = -0.5;
    project->SaveStream(soft, 1, 100, -1, 3);
    for (const char* key : {"stream/sdsi", "stream/ccpp", "stream/caso4", "stream/srso4", "stream/caf2",
                            "stream/ca3po42", "stream/mgoh2"})
        EXPECT_EQ(Stream(key, 100, 3).GetRangeFlag(), 0) << key;
    EXPECT_FALSE(soft.flag);
}

// Reading a stream into a liquid the caller holds: the conductivity at 25 degrees and the
// scaling flag are no stream values and stay the liquid's; no liquid, nothing read.
TEST_F(VoziStreamTransfer, ReadingAStreamKeepsWhatTheStreamDoesNotHold)
{
    Liquid water;
    water.ph = 7.6;
    water.conductivity = 800.0;
    water.conductivity25 = 900.0;
    project->SaveStream(water, 1, 100, -1, 4);

    Liquid held;
    held.conductivity25 = 123.0;
    held.flag = true;
    project->LoadLiquidFromStream(&held, 1, 100, -1, 4);
    EXPECT_NEAR(held.ph, 7.6, 1e-12);
    EXPECT_NEAR(held.conductivity, 800.0, 1e-12);
    EXPECT_EQ(held.conductivity25, 123.0);
    EXPECT_TRUE(held.flag);
    EXPECT_NO_THROW(project->LoadLiquidFromStream(nullptr, 1, 100, -1, 4));
}

// The stream's ions replace the held liquid's two sets whole: an entry the stream does not
// hold (the balance additions, the spare slots) and a unit the held set had are not left over.
TEST_F(VoziStreamTransfer, ReadingAStreamReplacesBothIonSetsWhole)
{
    Liquid water;
    water.meql.na.value = 4.0;
    water.meql.cl.value = 4.0;
    water.UpdateMglIons();
    project->SaveStream(water, 1, 100, -1, 4);

    Liquid held;
    held.meql.naPlus.value = 2.0;
    held.meql.clPlus.value = 1.5;
    held.meql.x1.value = 0.7;
    held.mgl.y2.value = 3.0;
    held.mgl.naPlus.value = 46.0;
    held.meql.ca.unit = "mg/l";
    held.mgl.ca.unit = "meq/l";
    project->LoadLiquidFromStream(&held, 1, 100, -1, 4);
    EXPECT_NEAR(held.meql.na.value, 4.0, 1e-12);
    EXPECT_NEAR(held.mgl.na.value, water.mgl.na.value, 1e-12);
    struct Case {
        const char* what;
        double value;
    };
    const Case cases[] = {{"meq/l sodium added by the balance", held.meql.naPlus.value},
                          {"meq/l chloride added by the balance", held.meql.clPlus.value},
                          {"meq/l spare cation", held.meql.x1.value},
                          {"mg/l spare anion", held.mgl.y2.value},
                          {"mg/l sodium added by the balance", held.mgl.naPlus.value}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value, 0.0) << c.what;
    EXPECT_EQ(held.meql.ca.unit, "meq/l");
    EXPECT_EQ(held.mgl.ca.unit, "mg/l");
}

TEST_F(VoziStreamTransfer, TheDesignLeavesThePermeateIndicesAndTheConcentrateSaturations)
{
    vozitest::EnterBrackishDesign(*project);
    vozitest::CalculateAll(*project);
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();
    const VOZIPass& pass = project->GetDesign()->GetResults();
    const Liquid product = pass.GetProduct();
    EXPECT_NEAR(Stream("stream/lsi.perm", -1, 5).GetDoubleValue(), product.lsi, 1e-9);
    EXPECT_NEAR(Stream("stream/ri.perm", -1, 5).GetDoubleValue(), product.rsi, 1e-9);
    EXPECT_NEAR(Stream("stream/ccpp.perm", -1, 5).GetDoubleValue(), product.ccpp, 1e-9);
    EXPECT_NE(Stream("stream/ri.perm", -1, 5).GetDoubleValue(), 0.0);
    // The recirculated concentrate: its silica as a share of the solubility at its pH and
    // temperature, in percent.
    const Liquid concentrate = pass.GetRecirculated();
    EXPECT_NEAR(Stream("stream/sio2", -1, 3).GetDoubleValue(), concentrate.saturationSio2 * 100.0, 1e-9);
    EXPECT_NEAR(Stream("stream/caso4", -1, 3).GetDoubleValue(), concentrate.saturationCaso4 * 100.0, 1e-9);
    EXPECT_EQ(Stream("stream/caso4", -1, 3).GetRangeFlag(), concentrate.saturationCaso4 > 1.0 ? 1 : 0);
    EXPECT_NEAR(Stream("stream/ccpp", -1, 3).GetDoubleValue(), concentrate.ccpp, 1e-9);
}

} // namespace
