// The stage record both membrane projects hand the engine: what it reads from the pass and the
// stage, the element groups of a vessel and the boost in front of the stage.
#include <vnroengine/StageRecordReading.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Details by name, pass and stage as a project keeps them; a name asked for that is not there
// fails the test, so the reading asks only for what it needs.
class MapDetails : public StageDetails {
public:
    std::map<std::string, std::string> texts;
    std::map<std::string, double> numbers;
    std::map<std::string, long> wholes;
    std::map<std::string, bool> flags;
    // Settings by name and water type ("-" for a general one).
    std::map<std::pair<std::string, std::string>, double> settings;

    static std::string Key(const char* name, int pass, int stage)
    {
        return std::string(name) + "@" + std::to_string(pass) + "/" + std::to_string(stage);
    }
    template <typename Map>
    static auto Get(const Map& map, const std::string& key)
    {
        const auto it = map.find(key);
        if (it == map.end())
            throw std::out_of_range("not held: " + key);
        return it->second;
    }
    std::string Text(const char* name, int pass, int stage) const override
    {
        return Get(texts, Key(name, pass, stage));
    }
    double Number(const char* name, int pass, int stage) const override
    {
        return Get(numbers, Key(name, pass, stage));
    }
    long Whole(const char* name, int pass, int stage) const override { return Get(wholes, Key(name, pass, stage)); }
    bool Flag(const char* name, int pass, int stage) const override { return Get(flags, Key(name, pass, stage)); }
    double Setting(const std::string& name, const std::string& waterType) const override
    {
        const auto it = settings.find({name, waterType});
        if (it == settings.end())
            throw std::out_of_range("no setting " + name + " for " + waterType);
        return it->second;
    }
};

// Stage 2 of pass 1: six elements of type "E" in four vessels, a booster pump of 3 bar before
// stage 2 and a second one of 4 bar before stage 3, the permeate throttled to 0.5 bar.
MapDetails Stage2OfPass1()
{
    MapDetails d;
    const int p = 1, s = 2;
    d.texts[MapDetails::Key("pass/water.type", p, -1)] = "WT_WELL";
    d.texts[MapDetails::Key("pass/erd.type", p, -1)] = "BP";
    d.numbers[MapDetails::Key("pass/flux.decline.ratio", p, -1)] = 7.0;
    d.numbers[MapDetails::Key("pass/salt.passage.increase", p, -1)] = 10.0;
    d.numbers[MapDetails::Key("pass/membrane.age", p, -1)] = 3.0;
    d.numbers[MapDetails::Key("pass/erd.bp.pressure", p, -1)] = 3.0;
    d.numbers[MapDetails::Key("pass/erd.bp2.pressure", p, -1)] = 4.0;
    d.wholes[MapDetails::Key("pass/erd.bp.stage", p, -1)] = 2;
    d.wholes[MapDetails::Key("pass/erd.bp2.stage", p, -1)] = 3;
    d.flags[MapDetails::Key("pass/erd.bp2.use", p, -1)] = true;
    d.flags[MapDetails::Key("pass/throttling.perm", p, -1)] = true;
    d.texts[MapDetails::Key("stage/element.type", p, s)] = "E";
    d.wholes[MapDetails::Key("stage/element.count", p, s)] = 6;
    d.wholes[MapDetails::Key("stage/vessel.count", p, s)] = 4;
    d.flags[MapDetails::Key("stage/vessel.config", p, s)] = false;
    d.numbers[MapDetails::Key("stage/pressure.perm", p, s)] = 0.5;
    d.settings[{"beta.max.1", "-"}] = 1.2;
    d.settings[{"beta.max.2", "-"}] = 1.4;
    d.settings[{"flux.decline.age.coef", "WT_WELL"}] = 0.02;
    d.settings[{"flux.perm.lead", "WT_WELL"}] = 30.0;
    d.settings[{"flux.decline.age.coef", "WT_PERMEATE"}] = 0.01;
    d.settings[{"flux.perm.lead", "WT_PERMEATE"}] = 40.0;
    d.settings[{"flux.decline.age.coef", "wt_permeate"}] = 0.01;
    d.settings[{"flux.perm.lead", "wt_permeate"}] = 40.0;
    return d;
}

// Vessels of `types` element groups, each group g of g elements of type "Tg", aged g years.
void MixedVessels(MapDetails& d, long types, int groupsHeld)
{
    d.flags[MapDetails::Key("stage/vessel.config", 1, 2)] = true;
    d.wholes[MapDetails::Key("stage/vessel.element.types", 1, 2)] = types;
    for (int g = 1; g <= groupsHeld; ++g) {
        const std::string n = std::to_string(g);
        d.texts[MapDetails::Key(("stage/vessel.element.type." + n).c_str(), 1, 2)] = "T" + n;
        d.wholes[MapDetails::Key(("stage/vessel.element.count." + n).c_str(), 1, 2)] = g;
        d.numbers[MapDetails::Key(("stage/vessel.membrane.age." + n).c_str(), 1, 2)] = g;
        d.wholes[MapDetails::Key(("stage/vessel.special.form." + n).c_str(), 1, 2)] = 10 + g;
        d.texts[MapDetails::Key(("stage/vessel.special.data." + n).c_str(), 1, 2)] = "D" + n;
    }
}

} // namespace

TEST(StageRecordReading, ThePassAndTheStageGiveTheRecord)
{
    const ROStageConfig c = ReadStageRecord(Stage2OfPass1(), 1, 2);
    EXPECT_EQ(c.pass, 1);
    EXPECT_EQ(c.stage, 2);
    EXPECT_EQ(c.waterType, "WT_WELL");
    EXPECT_DOUBLE_EQ(c.betaMax, 1.2);
    EXPECT_DOUBLE_EQ(c.fluxDeclineRatio, 0.07);
    EXPECT_DOUBLE_EQ(c.fluxDeclineAgeCoefficient, 0.02);
    EXPECT_DOUBLE_EQ(c.saltPassageIncrease, 0.1);
    EXPECT_DOUBLE_EQ(c.membraneAge, 3.0);
    EXPECT_DOUBLE_EQ(c.fluxLimit, 30.0);
    EXPECT_EQ(c.elementType, "E");
    EXPECT_EQ(c.elementCount, 6);
    EXPECT_EQ(c.vesselCount, 4);
    EXPECT_DOUBLE_EQ(c.permeatePressure, 0.5);
    // Without mixed vessels: one group of all the stage's elements at the pass's age.
    ASSERT_EQ(c.groupCount, 1);
    EXPECT_EQ(c.groups[0].elementType, "E");
    EXPECT_EQ(c.groups[0].count, 6);
    EXPECT_DOUBLE_EQ(c.groups[0].membraneAge, 3.0);
    EXPECT_EQ(c.groups[0].specialForm, 0);
    EXPECT_EQ(c.groups[0].specialData, "");

    // Not throttled, the stage's permeate pressure is not read and counts 0.
    MapDetails open = Stage2OfPass1();
    open.flags[MapDetails::Key("pass/throttling.perm", 1, -1)] = false;
    open.numbers.erase(MapDetails::Key("stage/pressure.perm", 1, 2));
    EXPECT_DOUBLE_EQ(ReadStageRecord(open, 1, 2).permeatePressure, 0.0);
}

// The second limit of the concentration polarisation belongs to permeate fed on, named exactly;
// both limits are general settings, whatever the water type.
TEST(StageRecordReading, OnlyPermeateAsWrittenTakesTheSecondPolarisationLimit)
{
    const struct {
        const char* waterType;
        double betaMax;
    } cases[] = {{"WT_PERMEATE", 1.4}, {"wt_permeate", 1.2}, {"WT_WELL", 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waterType);
        MapDetails d = Stage2OfPass1();
        d.texts[MapDetails::Key("pass/water.type", 1, -1)] = c.waterType;
        const ROStageConfig s = ReadStageRecord(d, 1, 2);
        EXPECT_DOUBLE_EQ(s.betaMax, c.betaMax);
        EXPECT_DOUBLE_EQ(s.fluxLimit, d.settings.at({"flux.perm.lead", c.waterType}));
    }
}

// A vessel holds at most three element groups, read from the numbered details; none where the
// stage says none.
TEST(StageRecordReading, MixedVesselsReadUpToThreeNumberedGroups)
{
    const struct {
        long types;
        int groups;
    } cases[] = {{0, 0}, {-1, 0}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        MapDetails d = Stage2OfPass1();
        MixedVessels(d, c.types, c.groups);
        const ROStageConfig s = ReadStageRecord(d, 1, 2);
        EXPECT_TRUE(s.vesselConfig);
        ASSERT_EQ(s.groupCount, c.groups);
        for (int g = 1; g <= c.groups; ++g) {
            const ROVesselGroup& group = s.groups[static_cast<std::size_t>(g - 1)];
            EXPECT_EQ(group.elementType, "T" + std::to_string(g));
            EXPECT_EQ(group.count, g);
            EXPECT_DOUBLE_EQ(group.membraneAge, g);
            EXPECT_EQ(group.specialForm, 10 + g);
            EXPECT_EQ(group.specialData, "D" + std::to_string(g));
        }
    }
}

// The boost before a stage: the first booster's at its stage, the second's at its own when it is
// used; only with booster pumps as the energy recovery, named in capitals.
TEST(StageRecordReading, TheBoostBeforeTheStageComesFromItsBoosterPump)
{
    const struct {
        const char* what;
        const char* erdType;
        long firstStage, secondStage;
        bool secondUsed;
        double boost;
    } cases[] = {
        {"first booster here", "BP", 2, 3, true, 3.0},
        {"second booster here", "BP", 1, 2, true, 4.0},
        {"second booster here, not used", "BP", 1, 2, false, 0.0},
        {"both boosters elsewhere", "BP", 1, 3, true, 0.0},
        {"booster pumps in lower case", "bp", 2, 2, true, 0.0},
        {"another recovery, the second box left ticked", "TC", 1, 2, true, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MapDetails d = Stage2OfPass1();
        d.texts[MapDetails::Key("pass/erd.type", 1, -1)] = c.erdType;
        d.wholes[MapDetails::Key("pass/erd.bp.stage", 1, -1)] = c.firstStage;
        d.wholes[MapDetails::Key("pass/erd.bp2.stage", 1, -1)] = c.secondStage;
        d.flags[MapDetails::Key("pass/erd.bp2.use", 1, -1)] = c.secondUsed;
        const ROStageConfig s = ReadStageRecord(d, 1, 2);
        EXPECT_EQ(s.boosterInstalled, std::string(c.erdType) == "BP");
        EXPECT_DOUBLE_EQ(s.stageBoost, c.boost);
        EXPECT_DOUBLE_EQ(s.boosterPressure, 3.0);
        EXPECT_DOUBLE_EQ(s.secondBoosterPressure, 4.0);
    }
}
