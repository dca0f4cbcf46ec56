/*
 * Checks UnitSystemManager, which converts values with ToISO and FromISO and gives labels with
 * GetUnit, for the systems "iso", "us" and "user". It is reached through static calls, and its
 * user system outlasts a single test because a repeated Init does not reset it. An unknown unit
 * leaves a value unchanged and has an empty label. An unknown system also gives an empty label,
 * but makes a conversion throw.
 */
#include "support/FakeDatabase.h"

#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <clocale>

using testsupport::kDegC;
using testsupport::kDegF;

class UnitSystems : public ::testing::Test
{
protected:
    void SetUp() override { UnitSystemManager::Init(); }
};

TEST_F(UnitSystems, ConvertsFahrenheitBothWays)
{
    EXPECT_NEAR(UnitSystemManager::ToISO(kDegC, "us", 212.0), 100.0, 1e-12);
    EXPECT_NEAR(UnitSystemManager::FromISO(kDegC, "us", 100.0), 212.0, 1e-12);
    // The literal yields the UTF-8 bytes C2 B0 43, the same key that the round-trip test spells
    // with hex escapes.
    EXPECT_NEAR(UnitSystemManager::ToISO(u8"\u00b0C", "us", 32.0), 0.0, 1e-12);
    EXPECT_EQ(UnitSystemManager::GetUnit(kDegC, "us", false), kDegF);
    // The last argument puts the label in brackets.
    EXPECT_EQ(UnitSystemManager::GetUnit("m3/h", "us", true), "[gpm]");
}

TEST_F(UnitSystems, EveryUnitRoundTripsInEverySystem)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and "C" is
    // one.
    for (const char* key : {"\xC2\xB0"
                            "C",
                            "m3/h", "kPa", "mm", "m"})
        for (const char* system : {"iso", "us", "user"})
            for (double v : {-40.0, 0.0, 0.001, 12.5, 1e6})
            {
                const double there = UnitSystemManager::FromISO(key, system, v);
                // The tolerance grows with values above 1: it is 1e-3 for 1e6 but stays 1e-9 for
                // 0.001.
                EXPECT_NEAR(UnitSystemManager::ToISO(key, system, there), v,
                            1e-9 * std::max(1.0, std::abs(v)))
                    << key << " " << system;
            }
}

TEST_F(UnitSystems, MissingKeysAndSystems)
{
    // An empty key means a value without a unit, which passes through unchanged.
    EXPECT_EQ(UnitSystemManager::ToISO("", "us", 5.0), 5.0);
    EXPECT_TRUE(UnitSystemManager::GetUnit("", "us", true).empty());
    EXPECT_EQ(UnitSystemManager::FromISO("furlong", "us", 5.0), 5.0);
    EXPECT_TRUE(UnitSystemManager::GetUnit("furlong", "us", true).empty());
    EXPECT_THROW(UnitSystemManager::ToISO("m", "metric", 1.0), std::out_of_range);
    EXPECT_THROW(UnitSystemManager::FromISO("m", "metric", 1.0), std::out_of_range);
    EXPECT_TRUE(UnitSystemManager::GetUnit("m", "metric", false).empty());
}

// What a failed unit lookup tells on the error stream: callers show an empty label and carry on,
// so this line is the only trace of a unit or system that the tables lack.
TEST_F(UnitSystems, FailedUnitLookupsWriteTheirReasonToTheErrorStream)
{
    struct Case
    {
        const char* key;
        const char* system;
        const char* written;
    };
    // An empty key is settled before the system is looked up, so even "metric" writes nothing
    // there.
    const Case cases[] = {
        {"furlong", "us", "Unit not found: invalid map<K, T> key"},
        {"m3/h", "metric", "Unitsystem not found: invalid map<K, T> key"},
        {"", "metric", ""},
        {"m3/h", "us", ""},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStderr();
        const std::string unit = UnitSystemManager::GetUnit(c.key, c.system, true);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.written) << c.key << " in " << c.system;
        // The label is empty in two cases: a reason was written, or the key itself was empty.
        EXPECT_EQ(unit.empty(), *c.written != '\0' || *c.key == '\0') << c.key << " in " << c.system;
    }

    testing::internal::CaptureStderr();
    // A conversion reports an unknown unit as GetUnit does, yet still returns the value it was
    // given.
    EXPECT_EQ(UnitSystemManager::ToISO("furlong", "us", 7.0), 7.0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unit not found: invalid map<K, T> key");

    using Convert = double (*)(const std::string&, const std::string&, double);
    const Convert conversions[] = {&UnitSystemManager::ToISO, &UnitSystemManager::FromISO};
    for (Convert convert : conversions)
    {
        try
        {
            (void)convert("m3/h", "metric", 1.0);
            ADD_FAILURE() << "an unknown unit system converted";
        }
        catch (const std::out_of_range& e)
        {
            // The exception carries the same reason that GetUnit writes after its prefix.
            EXPECT_STREQ(e.what(), "invalid map<K, T> key");
        }
    }
}

TEST_F(UnitSystems, UserSystemFollowsTheChoicesAndTheBase)
{
    // Started on base "iso" with the default choices.
    EXPECT_EQ(UnitSystemManager::GetUnit("mm", "user", false), "mm");
    UnitSystemManager::UpdateUserUnitInfo("kPa", "bar");
    EXPECT_EQ(UnitSystemManager::GetUnit("kPa", "user", false), "bar");
    // One bar is 100 kPa, so 250 kPa read as 2.5.
    EXPECT_NEAR(UnitSystemManager::FromISO("kPa", "user", 250.0), 2.5, 1e-12);
    UnitSystemManager::UpdateUserUnitInfo("kPa", "atm"); // no such row: unchanged
    EXPECT_EQ(UnitSystemManager::GetUnit("kPa", "user", false), "bar");

    UnitSystemManager::InitializeUserBaseSystem("us");
    EXPECT_EQ(UnitSystemManager::GetUnit("mm", "user", false), "in");
    EXPECT_EQ(UnitSystemManager::GetUnit("kPa", "user", false), "psi"); // the base resets the choice
    // A single choice may depart from the base: Celsius is picked here while the base stays "us".
    UnitSystemManager::UpdateUserUnitInfo(kDegC, kDegC);
    EXPECT_EQ(UnitSystemManager::GetUnit(kDegC, "user", false), kDegC);
    // A second Init leaves the user system as it is.
    UnitSystemManager::Init();
    EXPECT_EQ(UnitSystemManager::GetUnit("mm", "user", false), "in");

    // The marker text shows whether the call wrote to its outputs; the unknown "atm" below leaves
    // the factor untouched.
    std::string factor = "keep", label = "keep";
    UnitSystemManager::GetUserUnitInfo("kPa", "bar", factor, label);
    EXPECT_EQ(factor, "100.000000");
    EXPECT_EQ(label, "bar");
    factor = label = "keep";
    UnitSystemManager::GetUserUnitInfo("kPa", "atm", factor, label);
    EXPECT_EQ(factor, "keep");

    // The user system is shared by the whole process, so base and choice go back for the tests
    // that follow.
    UnitSystemManager::InitializeUserBaseSystem("iso");
    UnitSystemManager::UpdateUserUnitInfo("kPa", "kPa");
}

// The interface language sets the process locale; the factor text stays in the "C" notation.
TEST_F(UnitSystems, UserUnitFactorTextKeepsTheDecimalPointInAGermanSession)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    std::string factor, label;
    UnitSystemManager::GetUserUnitInfo("kPa", "bar", factor, label);
    // The locale is reset before the check, so the decimal comma does not reach later tests. Text
    // formatted by the process locale would have read "100,000000".
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(factor, "100.000000");
}
