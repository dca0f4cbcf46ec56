// The element records of a design run as the module's catalogue rows fill them.

#include "VoziTestSupport.h"

#include <vnroengine/IonPassageCoefficients.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

double Ipc(const ROElementConfig& r, const std::string& ion)
{
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
        if (ion == IonPassageCoefficients::Key(i))
            return r.ionPassage[i];
    ADD_FAILURE() << "no ion " << ion;
    return -1.0;
}

TEST(VoziElementConfig, NominalDataLimitsAndTablesOfTheElementType)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    project->Detail("pass/water.type", 1).SetValue(wxString("WT_BRACKISH"));
    VOZIPassConfig pass = project->CreatePassConfig();
    pass.waterType = "WT_BRACKISH";
    pass.fluxDeclineRatio = 0.07;
    pass.fluxDeclineAgeCoefficient = 0.3;
    pass.saltPassageIncrease = 0.1;

    const ROElementConfig r = project->CreateElementConfig("BW element 8-400", 2.5, 1, "nom.flow.perm=40", pass);

    // Catalogue values of the element, percentages as fractions.
    EXPECT_EQ(r.elementType, "BW element 8-400");
    EXPECT_EQ(r.waterType, "WT_BRACKISH");
    EXPECT_DOUBLE_EQ(r.membraneAge, 2.5);
    EXPECT_EQ(r.specialForm, 1);
    EXPECT_EQ(r.nominalOverrides, "nom.flow.perm=40");
    EXPECT_DOUBLE_EQ(r.nominalArea, 37.2);
    EXPECT_DOUBLE_EQ(r.nominalSaltRejection, 0.995);
    EXPECT_DOUBLE_EQ(r.nominalFeedPressure, 1550.0);
    EXPECT_DOUBLE_EQ(r.saltFactor1C0, 1.0266);
    EXPECT_FALSE(r.seawater);
    // Flow limits per vessel of the element for the pass's water type.
    EXPECT_DOUBLE_EQ(r.feedFlowMax, 17.0);
    EXPECT_DOUBLE_EQ(r.concentrateFlowMin, 3.0);
    // Module-wide limits: lead flux of the water type, element recovery of the closed circuit
    // (98 %, not the 90 % of a conventional plant), polarisation of a raw water.
    EXPECT_DOUBLE_EQ(r.fluxMax, 30.0);
    EXPECT_DOUBLE_EQ(r.recoveryMax, 0.98);
    EXPECT_DOUBLE_EQ(r.betaMax, 1.2);
    // Shared constants of the salt model.
    EXPECT_DOUBLE_EQ(r.saltFactor1Limit, 0.5);
    EXPECT_DOUBLE_EQ(r.seawaterSaltFactor, 1.0);
    // Ageing from the pass.
    EXPECT_DOUBLE_EQ(r.fluxDeclineRatio, 0.07);
    EXPECT_DOUBLE_EQ(r.fluxDeclineAgeCoefficient, 0.3);
    EXPECT_DOUBLE_EQ(r.saltPassageIncrease, 0.1);
    // Correction tables: an empty table would give 0 and so no salt passage at all.
    EXPECT_DOUBLE_EQ(r.saltCorrection.Evaluate(250.0), 1.3);
    EXPECT_DOUBLE_EQ(r.saltCorrection.Evaluate(1800.0), 1.0);
    EXPECT_DOUBLE_EQ(r.phCorrection.Evaluate(4.0), 1.25);
    // Ion passage coefficients of the element.
    EXPECT_DOUBLE_EQ(Ipc(r, "b"), 40.0);
    EXPECT_DOUBLE_EQ(Ipc(r, "no3"), 2.2);
    EXPECT_DOUBLE_EQ(Ipc(r, "so4"), 0.2);
    EXPECT_GT(r.equivalentWeightNa, 22.0);
    EXPECT_LT(r.equivalentWeightNa, 23.5);
    EXPECT_GT(r.equivalentWeightCl, 35.0);
    EXPECT_LT(r.equivalentWeightCl, 36.0);
}

TEST(VoziElementConfig, TypeTextsAreComparedExactly)
{
    struct Case
    {
        const char* waterType;
        const char* element;
        double beta;
        double fluxMax;
        bool seawater;
    };
    const Case cases[] = {
        {"WT_PERMEATE", "BW element 8-400", 1.4, 45.0, false},
        // Another spelling is not the permeate water type: neither its polarisation limit nor its
        // lead flux (the general row, 30 l/m2/h).
        {"wt_permeate", "BW element 8-400", 1.2, 30.0, false},
        {"WT_BRACKISH", "SW element 8-400", 1.2, 30.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waterType) + " / " + c.element);
        auto project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        // The flow limits per vessel follow the pass configuration's water type, one the catalogue
        // knows; the comparisons under test read the pass detail.
        project->Detail("pass/water.type", 1).SetValue(wxString("WT_BRACKISH"));
        const VOZIPassConfig pass = project->CreatePassConfig();
        project->Detail("pass/water.type", 1).SetValue(wxString(c.waterType));
        const ROElementConfig r = project->CreateElementConfig(c.element, 0.0, 0, "", pass);
        EXPECT_DOUBLE_EQ(r.betaMax, c.beta);
        EXPECT_DOUBLE_EQ(r.fluxMax, c.fluxMax);
        EXPECT_EQ(r.seawater, c.seawater);
        EXPECT_EQ(r.waterType, c.waterType);
    }
}

TEST(VoziElementConfig, EveryElementPositionOfTheVesselGetsItsRecord)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    const VOZIPassConfig pass = project->CreatePassConfig();
    ASSERT_EQ(pass.elements.size(), 6u);
    for (size_t k = 0; k < pass.elements.size(); ++k) {
        EXPECT_EQ(pass.elements[k].element, static_cast<int>(k + 1));
        EXPECT_EQ(pass.elements[k].pass, 1);
        EXPECT_EQ(pass.elements[k].stage, 1);
        EXPECT_GT(pass.elements[k].nominalArea, 0.0);
    }
}

// The brackish design with its stage 0 in mixed vessels of the given stored group count; the
// groups' details are the caller's to fill. Its element type is returned in type.
std::unique_ptr<VOZIProject> MixedVesselDesign(long groups, std::string& type)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    type = project->GetText("stage/element.type", 1, 0);
    project->Detail("stage/vessel.config", 1, 0).SetValue(true);
    project->SetNumber("stage/vessel.element.types", static_cast<double>(groups), 1, 0);
    return project;
}

// Mixed vessels: each group is read from its numbered details (at most three, whatever the
// stored count) and gives one record per element, numbered from 1 again in every group.
TEST(VoziElementConfig, MixedVesselsNumberTheElementsOfEachGroupFromOne)
{
    const struct {
        const char* name;
        long groupsStored;
        std::vector<int> positions;
    } cases[] = {
        {"two groups of 2 and 4", 2, {1, 2, 1, 2, 3, 4}},
        {"five groups stored, three read", 5, {1, 2, 1, 2, 3, 4, 1}},
        {"no group", 0, {}},
    };
    const long counts[] = {2, 4, 1};
    const double ages[] = {1.5, 2.5, 3.5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string type;
        auto project = MixedVesselDesign(c.groupsStored, type);
        VOZIProject& p = *project;
        // Each group its own type, so that a group read from another's details shows.
        const std::string types[] = {type, "BW element 4-85", "SW element 8-400"};
        for (int g = 1; g <= 3; ++g) {
            const std::string n = std::to_string(g);
            p.Detail(wxString("stage/vessel.element.type." + n), 1, 0).SetValue(wxString::FromUTF8(types[g - 1]));
            p.SetNumber(wxString("stage/vessel.element.count." + n), static_cast<double>(counts[g - 1]), 1, 0);
            p.SetNumber(wxString("stage/vessel.membrane.age." + n), ages[g - 1], 1, 0);
        }

        const ROStageConfig stage = p.CreateStageConfig(1, 0);
        ASSERT_EQ(stage.groupCount, static_cast<int>(std::min(c.groupsStored, 3L)));
        for (int g = 0; g < stage.groupCount; ++g) {
            const ROVesselGroup& group = stage.groups[static_cast<size_t>(g)];
            EXPECT_EQ(group.elementType, types[g]) << "group " << g + 1;
            EXPECT_EQ(group.count, counts[g]) << "group " << g + 1;
            EXPECT_DOUBLE_EQ(group.membraneAge, ages[g]) << "group " << g + 1;
        }
        const VOZIPassConfig pass = p.CreatePassConfig();
        std::vector<int> positions;
        std::vector<std::string> typed, expected;
        for (const ROElementConfig& e : pass.elements) {
            positions.push_back(e.element);
            typed.push_back(e.elementType);
        }
        EXPECT_EQ(positions, c.positions);
        for (int g = 0; g < stage.groupCount; ++g)
            expected.insert(expected.end(), static_cast<size_t>(counts[g]), types[g]);
        EXPECT_EQ(typed, expected);
    }
}

TEST(VoziPassConfig, PresetCyclesAreTheStoredCyclesOfTheSameNumber)
{
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    project->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(project->CalculatePass(1, true));
    ASSERT_TRUE(project->IsDesignValid()) << project->GetDesignFailureReason();

    const VOZIPassConfig pass = project->CreatePassConfig();
    const long rounded = project->GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GE(rounded, 3);
    ASSERT_EQ(static_cast<long>(pass.cycles.size()), rounded);
    for (long k = 0; k < rounded; ++k) {
        SCOPED_TRACE(k);
        // Record k of a run is written as cycle k + 1 (pseudo-stage 101 + k).
        const Liquid concentrate = project->LoadStream(1, 101 + static_cast<int>(k), -1, 3);
        const Liquid permeate = project->LoadStream(1, 101 + static_cast<int>(k), -1, 4);
        ASSERT_GT(concentrate.tds, 0.0);
        EXPECT_DOUBLE_EQ(pass.cycles[static_cast<size_t>(k)].concentrate.tds, concentrate.tds);
        EXPECT_DOUBLE_EQ(pass.cycles[static_cast<size_t>(k)].permeate.tds, permeate.tds);
    }
    // The loop concentrates: the last cycle's concentrate is saltier than the start-up flush's.
    EXPECT_GT(pass.cycles.back().concentrate.tds, 1.5 * pass.cycles.front().concentrate.tds);
}

} // namespace

namespace {

// A stage's own vessel configuration as a stored or imported file may hold it: a group of
// elements without a type cannot be designed, and the run says so instead of designing the
// vessels without those elements; a group without elements adds none, whatever it names.
TEST(VoziPassConfig, AVesselGroupOfElementsWithoutATypeRefusesTheDesign)
{
    const struct {
        const char* name;
        const char* secondType; // nullptr: the first group's type
        long secondCount;
        bool valid;
        size_t elements; // of the run, when it is valid
    } cases[] = {
        {"both groups typed", nullptr, 2, true, 6},
        {"an untyped group of two elements", "", 2, false, 0},
        {"an untyped group without elements", "", 0, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string held;
        auto project = MixedVesselDesign(2, held);
        VOZIProject& p = *project;
        p.Detail("stage/vessel.element.type.1", 1, 0).SetValue(wxString::FromUTF8(held));
        p.SetNumber("stage/vessel.element.count.1", 4, 1, 0);
        p.Detail("stage/vessel.element.type.2", 1, 0).SetValue(wxString::FromUTF8(c.secondType ? c.secondType : held));
        p.SetNumber("stage/vessel.element.count.2", static_cast<double>(c.secondCount), 1, 0);
        p.SetNumber("stage/element.count", static_cast<double>(4 + c.secondCount), 1, 0);
        vozitest::CalculateAll(p);
        EXPECT_EQ(p.IsDesignValid(), c.valid) << p.GetDesignFailureReason();
        EXPECT_EQ(p.IsMessageActive(MSG_DESIGN_CALCULATION_FAILED), !c.valid);
        if (c.valid) {
            ASSERT_NE(p.GetDesign(), nullptr);
            EXPECT_EQ(p.CreatePassConfig().elements.size(), c.elements);
        } else {
            EXPECT_NE(p.GetDesignFailureReason().find("group 2"), std::string::npos) << p.GetDesignFailureReason();
            // Opened again with its results to be recalculated, the project is refused the same
            // way instead of failing to open.
            p.Detail("arrangement/recalculate").SetValue(true);
            EXPECT_NO_THROW(p.InitializeDesign(false));
            EXPECT_FALSE(p.IsDesignValid());
            EXPECT_TRUE(p.IsDesignRun()); // shown as a failed run, not as one never run
            EXPECT_NE(p.GetDesignFailureReason().find("group 2"), std::string::npos) << p.GetDesignFailureReason();
        }
    }
}

// A second booster belongs to the booster arrangement: its box may stay ticked in a stored
// project whose pass took another energy recovery (or none), and then no pump stands in front of
// the vessels to add its pressure to the feed.
TEST(VoziPassConfig, ASecondBoosterBoostsTheVesselsOnlyWithBoosterPumps)
{
    const struct {
        const char* recovery;
        double boost;
    } cases[] = {{"NO", 0.0}, {"PX", 0.0}, {"BP", 300.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recovery);
        auto project = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*project);
        VOZIProject& p = *project;
        p.Detail("pass/erd.type", 1).SetValue(wxString(c.recovery));
        p.Detail("pass/erd.bp2.use", 1).SetValue(true);
        p.Detail("pass/erd.bp2.stage", 1).SetValue(0L);
        p.SetNumber("pass/erd.bp2.pressure", 300.0, 1);
        EXPECT_EQ(p.CreateStageConfig(1, 0).stageBoost, c.boost);
        EXPECT_EQ(p.CreateDesignConfig().pass.stage.stageBoost, c.boost);
        if (c.boost != 0.0)
            continue;
        // The design the pump has to feed is the one without the ticked box.
        vozitest::CalculateAll(p);
        ASSERT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
        const double withBox = p.GetDouble("pass/cc.avg.pressure.feed", 1);
        p.Detail("pass/erd.bp2.use", 1).SetValue(false);
        vozitest::CalculateAll(p);
        EXPECT_NEAR(withBox, p.GetDouble("pass/cc.avg.pressure.feed", 1), 1e-9 * withBox);
    }
}

} // namespace
