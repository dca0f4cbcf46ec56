/*
 * Checks how catalogue rows become typed details. The first test fills the shared fake database
 * and looks rows up through Settings, covering value conversion, duplicate and absent keys, the
 * resin fallback and a lost connection. The second hands rows straight to SetDetail and needs no
 * stored rows, because there the exceptions themselves are checked.
 */
#include "support/FakeDatabase.h"

#include <vnproject/Settings.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using testsupport::FakeDatabaseEnvironment;

namespace
{
// Only name, type, default and resin vary. The range text ends at 100 while vmaxval is 99, so a
// maximum taken from the wrong column would show.
Setting Row(const char* name, const char* type, const char* value, const char* resin = "-")
{
    Setting s;
    s.mtype = "RO";
    s.processid = "-";
    s.resin = resin;
    s.regid = "-";
    s.vname = name;
    s.vtype = type;
    // The literal is split because a hex escape takes every hex digit that follows, and "C" would
    // be read as part of it.
    s.vunit = "\xC2\xB0"
              "C";
    s.vdefault = value;
    s.vrange = "0..100";
    s.vminval = 1;
    s.vmaxval = 99;
    return s;
}

// A row as the catalogue gives it when it holds exactly one of that key.
Setting Found(Setting s)
{
    s.found = true;
    return s;
}
} // namespace

TEST(Settings, ValuesAreReadByTheirTypeText)
{
    auto& db = FakeDatabaseEnvironment::Db();
    // The assignment replaces rows left by earlier tests. "dup" is stored twice under one key,
    // whereas the two "r" rows differ in resin.
    db.settings = {Row("b1", "bool", "TRUE"),      Row("b2", "bool", "1"),      Row("d1", "double", "1,5"),
                   Row("d2", "double", "abc"),     Row("l1", "long", "12abc"),  Row("l2", "long", "abc"),
                   Row("dup", "double", "1"),      Row("dup", "double", "2"),   Row("s", "string", "text"),
                   Row("r", "double", "4", "SAC"), Row("r", "double", "3", "-")};
    auto get = [](const char* n) { return Settings::GetSetting("RO", n, "-", "-", "-"); };
    EXPECT_FALSE(get("b1").GetBoolValue());
    EXPECT_TRUE(get("b2").GetBoolValue());
    // Reading stops at the comma, so "1,5" gives 1; a double without any leading number gives 0,
    // but such a long is refused.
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

    // No row exists for WAC, so the "-" row's 3 is returned; SAC has its own row with 4. Plain
    // GetSetting does not fall back.
    EXPECT_DOUBLE_EQ(Settings::GetResinSettingD("RO", "r", "-", "WAC", "-").GetDoubleValue(), 3.0);
    EXPECT_DOUBLE_EQ(Settings::GetResinSettingD("RO", "r", "-", "SAC", "-").GetDoubleValue(), 4.0);
    EXPECT_FALSE(Settings::GetSetting("RO", "r", "-", "WAC", "-").IsOk());

    db.liquidSettings = {{"RO", 2, "flow", "double", "m3/h", "12.5", "", 0, 100, false}};
    EXPECT_DOUBLE_EQ(Settings::GetLiquidSetting("RO", 2, "flow").GetDoubleValue(), 12.5);
    EXPECT_FALSE(Settings::GetLiquidSetting("RO", 3, "flow").IsOk());

    db.connected = false;
    EXPECT_FALSE(get("s").IsOk());
    // The database object is shared, so later tests need the connection back.
    db.connected = true;
}

TEST(Settings, AnUnreadableWholeNumberDefaultIsRefusedWithItsOwnWords)
{
    struct Case
    {
        const char* text;
        bool outOfRange; // else no number at all
    };
    const Case cases[] = {
        {"abc", false},         {"", false},           {"+", false},
        {"2147483648", true},   {"-2147483649", true}, {"99999999999999999999", true},
    };
    for (const Case& c : cases)
    {
        // The detail starts as a double; the row's type makes it a long.
        DetailData detail("global", "l", "double", "");
        try
        {
            Settings::SetDetail(detail, Found(Row("l", "long", c.text)));
            ADD_FAILURE() << c.text << " was read";
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_TRUE(c.outOfRange) << c.text;
            EXPECT_STREQ(e.what(), "stol argument out of range") << c.text;
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_FALSE(c.outOfRange) << c.text;
            EXPECT_STREQ(e.what(), "invalid stol argument") << c.text;
        }
    }
    // The limits of the range and a sign are read.
    for (const auto& [text, value] : std::vector<std::pair<const char*, long>>{
             {"2147483647", 2147483647L}, {" -2147483648", -2147483648L}, {"+7x", 7L}})
    {
        DetailData detail("global", "l", "double", "");
        // "+7x" gives 7, as text after the digits is ignored.
        Settings::SetDetail(detail, Found(Row("l", "long", text)));
        EXPECT_EQ(detail.GetLongValue(), value) << text;
    }
}
