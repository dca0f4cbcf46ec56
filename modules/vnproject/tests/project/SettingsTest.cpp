#include "support/FakeDatabase.h"

#include <vnproject/Settings.h>

#include <gtest/gtest.h>

using testsupport::FakeDatabaseEnvironment;

namespace
{
Setting Row(const char* name, const char* type, const char* value, const char* resin = "-")
{
    Setting s;
    s.mtype = "RO";
    s.processid = "-";
    s.resin = resin;
    s.regid = "-";
    s.vname = name;
    s.vtype = type;
    s.vunit = "\xC2\xB0"
              "C";
    s.vdefault = value;
    s.vrange = "0..100";
    s.vminval = 1;
    s.vmaxval = 99;
    return s;
}
} // namespace

TEST(Settings, ValuesAreReadByTheirTypeText)
{
    auto& db = FakeDatabaseEnvironment::Db();
    db.settings = {Row("b1", "bool", "TRUE"),      Row("b2", "bool", "1"),      Row("d1", "double", "1,5"),
                   Row("d2", "double", "abc"),     Row("l1", "long", "12abc"),  Row("l2", "long", "abc"),
                   Row("dup", "double", "1"),      Row("dup", "double", "2"),   Row("s", "string", "text"),
                   Row("r", "double", "4", "SAC"), Row("r", "double", "3", "-")};
    auto get = [](const char* n) { return Settings::GetSetting("RO", n, "-", "-", "-"); };
    EXPECT_FALSE(get("b1").GetBoolValue());
    EXPECT_TRUE(get("b2").GetBoolValue());
    EXPECT_DOUBLE_EQ(get("d1").GetDoubleValue(), 1.0);
    EXPECT_DOUBLE_EQ(get("d2").GetDoubleValue(), 0.0);
    EXPECT_EQ(get("l1").GetLongValue(), 12);
    EXPECT_FALSE(get("l2").IsOk());
    EXPECT_FALSE(get("dup").IsOk());
    EXPECT_FALSE(get("absent").IsOk());
    const DetailData s = get("s");
    EXPECT_EQ(s.GetClass(), "global");
    EXPECT_EQ(s.GetStringValue(), "text");
    EXPECT_EQ(s.GetUnit(), wxString::FromUTF8("\xC2\xB0"
                                              "C"));
    EXPECT_EQ(s.GetRange(), "0..100");
    EXPECT_DOUBLE_EQ(s.GetMaxValue(), 99.0);

    EXPECT_DOUBLE_EQ(Settings::GetResinSettingD("RO", "r", "-", "WAC", "-").GetDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(Settings::GetResinSettingD("RO", "r", "-", "SAC", "-").GetDoubleValue(), 4.0);
    EXPECT_FALSE(Settings::GetSetting("RO", "r", "-", "WAC", "-").IsOk());

    db.liquidSettings = {{"RO", 2, "flow", "double", "m3/h", "12.5", "", 0, 100, false}};
    EXPECT_DOUBLE_EQ(Settings::GetLiquidSetting("RO", 2, "flow").GetDoubleValue(), 12.5);
    EXPECT_FALSE(Settings::GetLiquidSetting("RO", 3, "flow").IsOk());

    db.connected = false;
    EXPECT_FALSE(get("s").IsOk());
    db.connected = true;
}
