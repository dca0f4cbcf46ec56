// The stage record both membrane modules build from their details: each detail read at its own
// level (the pass or the stage), the settings by the water type they belong to, the vessel's
// element groups and the boost of the pump that stands before the stage.

#include <vnroengine/StageRecordReading.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>

namespace {

// Details kept by name and level; a detail asked for at a level where it is not kept is an error,
// as it is in a project.
class FakeDetails : public StageDetails
{
public:
    using Value = std::variant<std::string, double, long, bool>;

    void Set(const std::string& name, int pass, int stage, Value value) { m_values[{name, pass, stage}] = value; }
    void Erase(const std::string& name, int pass, int stage) { m_values.erase({name, pass, stage}); }
    void SetSetting(const std::string& name, const std::string& waterType, double value)
    {
        m_settings[{name, waterType}] = value;
    }

    std::string Text(const char* name, int pass, int stage) const override
    {
        return std::get<std::string>(Find(name, pass, stage));
    }
    double Number(const char* name, int pass, int stage) const override
    {
        return std::get<double>(Find(name, pass, stage));
    }
    long Whole(const char* name, int pass, int stage) const override { return std::get<long>(Find(name, pass, stage)); }
    bool Flag(const char* name, int pass, int stage) const override { return std::get<bool>(Find(name, pass, stage)); }
    double Setting(const std::string& name, const std::string& waterType) const override
    {
        const auto it = m_settings.find({name, waterType});
        if (it == m_settings.end())
            throw std::out_of_range("no setting " + name + " for " + waterType);
        return it->second;
    }

private:
    const Value& Find(const char* name, int pass, int stage) const
    {
        const auto it = m_values.find({name, pass, stage});
        if (it == m_values.end())
            throw std::out_of_range(std::string("no detail ") + name + " at " + std::to_string(pass) + "/" +
                                    std::to_string(stage));
        return it->second;
    }

    std::map<std::tuple<std::string, int, int>, Value> m_values;
    std::map<std::pair<std::string, std::string>, double> m_settings;
};

constexpr int kPass = 2;
constexpr int kStage = 2;

// A pass of brackish water whose second stage holds 6 elements per vessel in 4 vessels.
FakeDetails PlainStage()
{
    FakeDetails d;
    const std::string water = "WT_BRACKISH";
    d.Set("pass/water.type", kPass, -1, water);
    d.Set("pass/flux.decline.ratio", kPass, -1, 7.0);
    d.Set("pass/salt.passage.increase", kPass, -1, 10.0);
    d.Set("pass/membrane.age", kPass, -1, 2.5);
    d.Set("pass/throttling.perm", kPass, -1, false);
    d.Set("pass/erd.type", kPass, -1, std::string("NO"));
    d.Set("pass/erd.bp.pressure", kPass, -1, 5.0);
    d.Set("pass/erd.bp2.pressure", kPass, -1, 7.0);
    d.Set("pass/erd.bp.stage", kPass, -1, 1L);
    d.Set("pass/erd.bp2.stage", kPass, -1, 1L);
    d.Set("pass/erd.bp2.use", kPass, -1, false);
    d.Set("stage/element.type", kPass, kStage, std::string("E-400"));
    d.Set("stage/element.count", kPass, kStage, 6L);
    d.Set("stage/vessel.count", kPass, kStage, 4L);
    d.Set("stage/vessel.config", kPass, kStage, false);
    d.Set("stage/pressure.perm", kPass, kStage, 1.5);
    d.SetSetting("beta.max.1", "-", 1.2);
    d.SetSetting("beta.max.2", "-", 1.4);
    d.SetSetting("flux.decline.age.coef", water, 0.03);
    d.SetSetting("flux.perm.lead", water, 30.0);
    d.SetSetting("flux.decline.age.coef", "WT_PERMEATE", 0.02);
    d.SetSetting("flux.perm.lead", "WT_PERMEATE", 40.0);
    return d;
}

TEST(StageRecordLevels, APlainStageIsOneGroupOfAllItsElementsAtThePassAge)
{
    const ROStageConfig c = ReadStageRecord(PlainStage(), kPass, kStage);
    EXPECT_EQ(c.pass, kPass);
    EXPECT_EQ(c.stage, kStage);
    EXPECT_EQ(c.waterType, "WT_BRACKISH");
    EXPECT_DOUBLE_EQ(c.membraneAge, 2.5);
    EXPECT_EQ(c.elementType, "E-400");
    EXPECT_DOUBLE_EQ(c.betaMax, 1.2);
    EXPECT_DOUBLE_EQ(c.fluxDeclineRatio, 0.07);
    EXPECT_DOUBLE_EQ(c.saltPassageIncrease, 0.10);
    EXPECT_DOUBLE_EQ(c.fluxDeclineAgeCoefficient, 0.03);
    EXPECT_DOUBLE_EQ(c.fluxLimit, 30.0);
    EXPECT_EQ(c.elementCount, 6);
    EXPECT_EQ(c.vesselCount, 4);
    EXPECT_DOUBLE_EQ(c.permeatePressure, 0.0) << "no throttling, no back pressure";
    ASSERT_EQ(c.groupCount, 1);
    EXPECT_EQ(c.groups[0].elementType, "E-400");
    EXPECT_EQ(c.groups[0].count, 6);
    EXPECT_DOUBLE_EQ(c.groups[0].membraneAge, 2.5);
    EXPECT_EQ(c.groups[0].specialForm, 0);
    EXPECT_EQ(c.groups[0].specialData, "");

    FakeDetails permeate = PlainStage();
    permeate.Set("pass/water.type", kPass, -1, std::string("WT_PERMEATE"));
    permeate.Set("pass/throttling.perm", kPass, -1, true);
    const ROStageConfig p = ReadStageRecord(permeate, kPass, kStage);
    EXPECT_DOUBLE_EQ(p.betaMax, 1.4) << "a permeate feed takes the permeate limit";
    EXPECT_DOUBLE_EQ(p.fluxLimit, 40.0) << "the lead flux goes by the water type";
    EXPECT_DOUBLE_EQ(p.permeatePressure, 1.5) << "a throttled permeate keeps the stage's back pressure";

    // Not throttled, the stage's permeate pressure is not read at all.
    FakeDetails open = PlainStage();
    open.Erase("stage/pressure.perm", kPass, kStage);
    EXPECT_DOUBLE_EQ(ReadStageRecord(open, kPass, kStage).permeatePressure, 0.0);
}

// The second limit of the concentration polarisation belongs to permeate fed on, named exactly;
// both limits are general settings, whatever the water type.
TEST(StageRecordLevels, OnlyPermeateAsWrittenTakesTheSecondPolarisationLimit)
{
    const struct {
        const char* waterType;
        double betaMax;
    } cases[] = {{"WT_PERMEATE", 1.4}, {"wt_permeate", 1.2}, {"WT_WELL", 1.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waterType);
        FakeDetails d = PlainStage();
        d.Set("pass/water.type", kPass, -1, std::string(c.waterType));
        d.SetSetting("flux.decline.age.coef", c.waterType, 0.01);
        d.SetSetting("flux.perm.lead", c.waterType, 50.0);
        const ROStageConfig s = ReadStageRecord(d, kPass, kStage);
        EXPECT_DOUBLE_EQ(s.betaMax, c.betaMax);
        EXPECT_DOUBLE_EQ(s.fluxLimit, 50.0);
    }
}

// A vessel configuration reads its numbered groups, at most three, in place of the stage's type;
// none where the stage says none or less.
TEST(StageRecordLevels, AVesselConfigurationReadsItsNumberedGroups)
{
    struct Case {
        long stored;
        int expected;
    };
    for (const Case& k : {Case{0, 0}, Case{-1, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
        SCOPED_TRACE(k.stored);
        FakeDetails d = PlainStage();
        d.Set("stage/vessel.config", kPass, kStage, true);
        d.Set("stage/vessel.element.types", kPass, kStage, k.stored);
        for (int g = 1; g <= k.expected; ++g) {
            const std::string n = std::to_string(g);
            d.Set("stage/vessel.element.type." + n, kPass, kStage, "G" + n);
            d.Set("stage/vessel.element.count." + n, kPass, kStage, static_cast<long>(g + 1));
            d.Set("stage/vessel.membrane.age." + n, kPass, kStage, 0.5 * g);
            d.Set("stage/vessel.special.form." + n, kPass, kStage, static_cast<long>(g % 2));
            d.Set("stage/vessel.special.data." + n, kPass, kStage, "nom" + n + ";");
        }
        const ROStageConfig c = ReadStageRecord(d, kPass, kStage);
        EXPECT_TRUE(c.vesselConfig);
        ASSERT_EQ(c.groupCount, k.expected);
        for (int g = 1; g <= k.expected; ++g) {
            const ROVesselGroup& group = c.groups[static_cast<std::size_t>(g - 1)];
            const std::string n = std::to_string(g);
            EXPECT_EQ(group.elementType, "G" + n);
            EXPECT_EQ(group.count, g + 1);
            EXPECT_DOUBLE_EQ(group.membraneAge, 0.5 * g);
            EXPECT_EQ(group.specialForm, g % 2);
            EXPECT_EQ(group.specialData, "nom" + n + ";");
        }
    }
}

// The boost before a stage is the pressure of the booster pump standing there; a second pump
// counts only within a booster arrangement, and the type is a code compared as stored.
TEST(StageRecordLevels, TheBoostIsThatOfThePumpBeforeTheStage)
{
    struct Case {
        const char* what;
        const char* erd;
        long firstStage;
        bool secondUsed;
        long secondStage;
        double expected;
    };
    const Case cases[] = {
        {"first pump before the stage", "BP", kStage, false, 1, 5.0},
        {"first pump elsewhere, second before the stage", "BP", 1, true, kStage, 7.0},
        {"second pump before the stage but not in use", "BP", 1, false, kStage, 0.0},
        {"both pumps before the stage: the first", "BP", kStage, true, kStage, 5.0},
        {"no pump before the stage", "BP", 1, true, 1, 0.0},
        {"a turbocharger, the second pump's box left ticked", "HT", kStage, true, kStage, 0.0},
        {"the booster code in other letters", "bp", kStage, false, 1, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FakeDetails d = PlainStage();
        d.Set("pass/erd.type", kPass, -1, std::string(k.erd));
        d.Set("pass/erd.bp.stage", kPass, -1, k.firstStage);
        d.Set("pass/erd.bp2.use", kPass, -1, k.secondUsed);
        d.Set("pass/erd.bp2.stage", kPass, -1, k.secondStage);
        const ROStageConfig c = ReadStageRecord(d, kPass, kStage);
        EXPECT_DOUBLE_EQ(c.stageBoost, k.expected);
        EXPECT_EQ(c.boosterInstalled, std::string(k.erd) == "BP");
        EXPECT_DOUBLE_EQ(c.boosterPressure, 5.0);
        EXPECT_DOUBLE_EQ(c.secondBoosterPressure, 7.0);
    }
}

} // namespace
