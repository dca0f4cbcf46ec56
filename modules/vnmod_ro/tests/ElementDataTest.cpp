// The data of one element position: the catalogue row of its model while the position is still
// initial, its own details once they are written; percentages are fractions in the engine record
// and percentages again in the element data the dialog shows.
#include "RoTestSupport.h"

#include <vnmod_ro/ROElementSpecification.h>
#include <vnmod_ro/ROLiquids.h>

#include <vnproject/Settings.h>

#include <gtest/gtest.h>

namespace {

constexpr const char* kModel = "BW element 8-400";

std::unique_ptr<ROProject> DesignedProject()
{
    rotest::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    for (long s = 1; s <= project->GetLong("pass/stage.count", 1); ++s)
        project->Detail("stage/element.type", 1, static_cast<int>(s)).SetValue(wxString(kModel));
    project->CalculateDesign(1);
    return project;
}

double Catalogue(const char* name, const std::string& process = "-")
{
    return Settings::GetSetting("RO", name, "-", kModel, process).GetDoubleValue();
}

} // namespace

// A written position reads its own details; set initial again, it reads its model's row.
TEST(ElementData, InitialPositionsTakeTheCatalogueAndWrittenOnesTheirDetails)
{
    auto project = DesignedProject();
    ASSERT_FALSE(project->GetBool("element/initial", 1, 1, 1)) << "the design writes the position";
    project->Detail("element/nom.salt.rejection", 1, 1, 1).SetValue(99.7);
    project->Detail("element/nom.membrane.area", 1, 1, 1).SetValue(12.5);

    ROElementSpecification element;
    element.modelName = kModel;
    project->GetElementSpecification(element, 1, 1, 1);
    EXPECT_DOUBLE_EQ(element.nominalSaltRejection, 99.7);
    EXPECT_DOUBLE_EQ(element.nominalArea, 12.5);

    ROElementConfig record;
    record.elementType = kModel;
    record.pass = 1;
    record.stage = 1;
    record.element = 1;
    project->LoadElementDataFromDetails(record);
    EXPECT_DOUBLE_EQ(record.nominalSaltRejection, 0.997) << "a fraction in the engine record";

    project->Detail("element/initial", 1, 1, 1).SetValue(true);
    ROElementSpecification initial;
    initial.modelName = kModel;
    project->GetElementSpecification(initial, 1, 1, 1);
    EXPECT_DOUBLE_EQ(initial.nominalSaltRejection, Catalogue("nom.salt.rejection"));
    EXPECT_DOUBLE_EQ(initial.nominalArea, Catalogue("nom.membrane.area"));

    // Written back, the position holds the values it shows and is no longer initial.
    initial.nominalArea = 30.0;
    SaveElementConfigToDetails(*project, initial, 1, 1, 1);
    EXPECT_FALSE(project->GetBool("element/initial", 1, 1, 1));
    ROElementSpecification written;
    written.modelName = kModel;
    project->GetElementSpecification(written, 1, 1, 1);
    EXPECT_DOUBLE_EQ(written.nominalArea, 30.0);
}

// Only the exact word marks a seawater element.
TEST(ElementData, OnlyTheExactWordMarksASeawaterElement)
{
    auto project = DesignedProject();
    const struct {
        const char* type;
        bool seawater;
    } cases[] = {{"SEAWATER", true}, {"seawater", false}, {"SEAWATER ", false}, {"BRACKISH", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        project->Detail("element/type", 1, 1, 1).SetValue(wxString(c.type));
        ROElementSpecification element;
        element.modelName = kModel;
        project->GetElementSpecificationFromDetails(element, 1, 1, 1);
        EXPECT_EQ(element.elementType, c.type);
        EXPECT_EQ(element.seawater, c.seawater);
    }
}

// The catalogue path: its comment, salt factor 3 held to 1 behind the first pass, the flow limits
// of the pass's water type; the details path keeps what the position holds and no comment.
TEST(ElementData, CataloguePathFollowsPassAndWaterType)
{
    auto project = DesignedProject();
    ASSERT_NE(Catalogue("salt.factor.3"), 1.0) << "a model whose factor shows the rule";
    struct Case {
        int pass;
        const char* waterType;
        double saltFactor3;
    };
    const Case cases[] = {{1, "WT_BRACKISH", Catalogue("salt.factor.3")},
                          {1, "WT_PERMEATE", Catalogue("salt.factor.3")},
                          {2, "WT_PERMEATE", 1.0},
                          {2, "WT_BRACKISH", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pass) + " " + c.waterType);
        project->Detail("pass/water.type", c.pass).SetValue(wxString(c.waterType));
        ROElementSpecification element;
        element.modelName = kModel;
        project->GetElementSpecificationFromMasterData(element, c.pass, 1, 1);
        EXPECT_DOUBLE_EQ(element.saltFactor3, c.saltFactor3);
        EXPECT_DOUBLE_EQ(element.concentrateFlowMin, Catalogue("flow.conc.min", c.waterType));
        EXPECT_DOUBLE_EQ(element.feedFlowMax, Catalogue("flow.feed.max", c.waterType));
        EXPECT_EQ(element.comment, Settings::GetSetting("RO", "element.comment", "-", kModel, "-").GetStdStringValue());
        EXPECT_FALSE(element.comment.empty());
    }
    EXPECT_NE(Catalogue("flow.conc.min", "WT_BRACKISH"), Catalogue("flow.conc.min", "WT_PERMEATE"));

    project->Detail("element/salt.factor.3", 1, 1, 1).SetValue(0.5);
    ROElementSpecification details;
    details.modelName = kModel;
    details.comment = "left by a caller";
    project->GetElementSpecificationFromDetails(details, 1, 1, 1);
    EXPECT_DOUBLE_EQ(details.saltFactor3, 0.5);
    EXPECT_TRUE(details.comment.empty());
}

// A model the catalogue does not know is refused at once; the element data are not written.
TEST(ElementData, UnknownModelThrowsAndLeavesTheSpecification)
{
    auto project = DesignedProject();
    ROElementSpecification element;
    element.modelName = "No such element";
    element.nominalArea = 7.0;
    EXPECT_ANY_THROW(project->GetElementSpecificationFromMasterData(element, 1, 1, 1));
    EXPECT_EQ(element.modelName, "No such element");
    EXPECT_DOUBLE_EQ(element.nominalArea, 7.0);
}

// A position without a model name: while it is initial there is no catalogue row to read and the
// read fails; once written, its own details stand.
TEST(ElementData, PositionWithoutModelNameFailsWhileInitial)
{
    auto project = DesignedProject();
    project->Detail("element/nom.membrane.area", 1, 1, 1).SetValue(12.5);
    const struct {
        bool initial;
        bool throws;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial ? "initial" : "written");
        project->Detail("element/initial", 1, 1, 1).SetValue(c.initial);
        ROElementSpecification element;
        if (c.throws) {
            EXPECT_ANY_THROW(project->GetElementSpecification(element, 1, 1, 1));
        } else {
            project->GetElementSpecification(element, 1, 1, 1);
            EXPECT_DOUBLE_EQ(element.nominalArea, 12.5);
        }
    }
}
