/*
 * Checks the shared ion table through its public calls. The test cases read constants by key, then
 * use them in unit conversions, the ionic strength term and activity. The conversions have meq/l
 * as their hub: one call turns a concentration into it and the other turns it back. Keys and unit
 * texts are matched exactly, and an unknown one leaves the number as it was. The last test checks
 * that callers on several threads reach the same object.
 */
#include <vncore/IonTable.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

const IonTable& Table()
{
    return IonTable::Instance();
}

// The loops over all ions run on this hand-kept list, and nothing compares its length with the
// table. An ion missing here is not covered by them.
const std::vector<std::string> kAllKeys = {
    "na",  "ca",       "mg",  "k",    "sr",  "ba",  "nh4",      "fe2",      "mn",  "al", "h.plus",
    "cl",  "so4",      "co3", "hco3", "no3", "f",   "sio2",     "b",        "po4", "br", "as3",
    "as5", "oh.minus", "co2", "nh3",  "eta", "mor", "eta.plus", "mor.plus", "cu",  "si", "li",
    "sn",  "i",        "cs",  "hg",   "tl",  "pb",  "bi",       "ra",       "th",  "u"};

// The degree sign in UTF-8. The unit letter is appended at run time because d, f, a and e are hex
// digits, which a literal such as "\xB0d" would take into the escape.
const std::string kDeg = "\xC2\xB0";

} // namespace

TEST(IonTable, HoldsTheFortyThreeKeysAndNothingElse)
{
    for (const auto& key : kAllKeys)
        EXPECT_TRUE(Table().HasIon(key)) << key;
    // The capitalised spellings show that case matters.
    for (const char* key : {"na.plus", "cl.plus", "x1", "y1", "NA", "Na", "", "water"})
    {
        EXPECT_FALSE(Table().HasIon(key)) << key;
        EXPECT_DOUBLE_EQ(Table().GetEquivalentWeight(key), 1.0) << key;
        EXPECT_DOUBLE_EQ(Table().GetMolarMass(key), 1.0) << key;
        EXPECT_DOUBLE_EQ(Table().GetEquivalentConductivity(key), 1.0) << key;
        // The input is 3.0 rather than 1.0, so a value passed through can be told from a returned
        // default of 1.
        EXPECT_DOUBLE_EQ(Table().ToConductivity(3.0, key), 3.0) << key;
        EXPECT_DOUBLE_EQ(Table().MeqlToMgl(3.0, key), 3.0) << key;
        EXPECT_DOUBLE_EQ(Table().ToIonicStrength(3.0, key), 3.0) << key;
        // Here even the step from meq/l to mol/l is left out: 3.0 stays 3.0, while a known ion
        // would be scaled down by 1000 and its charge.
        EXPECT_DOUBLE_EQ(Table().GetActivity(3.0, key, 0.1), 3.0) << key;
    }
}

TEST(IonTable, ConstantsAreTheirOwnNotDerived)
{
    struct Row
    {
        const char* key;
        int charge;
        double weight, molar, conductivity;
    };
    // Molar mass over charge fits calcium (40.08 / 2 = 20.04) but not copper (63.55 / 2 = 31.775,
    // held as 31.47), and iodine has charge 7 with its full molar mass as weight. Computing the
    // weights would therefore change results.
    for (const Row& r : {Row{"na", 1, 22.99, 22.99, 50.1}, Row{"ca", 2, 20.04, 40.08, 59.5},
                         Row{"co3", 2, 30.0, 60.01, 69.3}, Row{"cu", 2, 31.47, 63.55, 59.0},
                         Row{"po4", 3, 31.66, 94.97, 69.0}, Row{"as3", 3, 40.97, 122.92, 34.0},
                         Row{"sio2", 0, 60.08, 60.08, 1.0}, Row{"i", 7, 126.9, 126.9, 5e-8},
                         Row{"u", 6, 238.03, 238.03, 0.001}, Row{"tl", 3, 204.38, 204.38, 0.0002},
                         Row{"h.plus", 1, 1.01, 1.01, 349.8}, Row{"oh.minus", 1, 17.01, 17.01, 198.3}})
    {
        EXPECT_EQ(Table().GetCharge(r.key), r.charge) << r.key;
        EXPECT_DOUBLE_EQ(Table().GetEquivalentWeight(r.key), r.weight) << r.key;
        EXPECT_DOUBLE_EQ(Table().GetMolarMass(r.key), r.molar) << r.key;
        EXPECT_DOUBLE_EQ(Table().GetEquivalentConductivity(r.key), r.conductivity) << r.key;
    }
}

TEST(IonTable, MassUnitsConvertByEquivalentWeight)
{
    // 40.08 / 20.04 = 2; g/l multiplies that by 1000 and ppb divides it by 1000.
    EXPECT_NEAR(Table().ConvertToMeql(40.08, "ca", "mg/l"), 2.0, 1e-12);
    EXPECT_NEAR(Table().ConvertToMeql(40.08, "ca", "g/l"), 2000.0, 1e-9);
    EXPECT_NEAR(Table().ConvertToMeql(40080, "ca", "ppb"), 2.0, 1e-12);
    EXPECT_NEAR(Table().ConvertToMeql(40.08, "ca", "g/m3"), 2.0, 1e-12);
    EXPECT_NEAR(Table().ConvertToMeql(40.08, "ca", "ppm"), 2.0, 1e-12);
    EXPECT_NEAR(Table().ConvertFromMeql(2.0, "ca", "ppb"), 40080.0, 1e-9);
    EXPECT_NEAR(Table().ConvertFromMeql(2.0, "ca", "g/l"), 0.04008, 1e-15);
    // A key that the table lacks has the weight 1.
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(5.0, "user.compound", "mg/l"), 5.0);
}

TEST(IonTable, EveryIonConvertsBothWaysInEveryUnit)
{
    // For every key: mass units go by the equivalent weight, CaCO3 units by 50 mg per meq
    // whatever the ion, and each conversion is undone by its inverse.
    for (const auto& key : kAllKeys)
    {
        const double w = Table().GetEquivalentWeight(key);
        const double v = 12.5;
        EXPECT_NEAR(Table().ConvertToMeql(v, key, "mg/l"), v / w, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertToMeql(v, key, "g/m3"), v / w, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertToMeql(v, key, "ppm"), v / w, 1e-12) << key;
        // 12.5 / 50 = 0.25, with no ion weight involved.
        EXPECT_NEAR(Table().ConvertToMeql(v, key, "ppm CaCO3"), 0.25, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertToMeql(v, key, "mgCaCO3/l"), 0.25, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertFromMeql(1.0, key, "mg/l"), w, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertFromMeql(1.0, key, "g/m3"), w, 1e-12) << key;
        EXPECT_NEAR(Table().ConvertFromMeql(1.0, key, "ppm CaCO3"), 50.0, 1e-9) << key;
        EXPECT_DOUBLE_EQ(Table().ConvertToMeql(v, key, "meq/l"), v) << key;
        EXPECT_DOUBLE_EQ(Table().ConvertFromMeql(v, key, "meq/l"), v) << key;
        for (const std::string& unit :
             std::vector<std::string>{"mg/l", "g/m3", "ppm", "ppb", "g/l", "ppm CaCO3", "mgCaCO3/l",
                                      kDeg + "d", kDeg + "f", kDeg + "a", kDeg + "e", "meq/l", ""})
        {
            const double meql = Table().ConvertToMeql(v, key, unit);
            // The tolerance scales with the input, 1.25e-8 for 12.5.
            EXPECT_NEAR(Table().ConvertFromMeql(meql, key, unit), v, 1e-9 * v) << key << " " << unit;
        }
    }
}

TEST(IonTable, HardnessAndCaCO3UnitsDoNotDependOnTheIon)
{
    // The factor is the rounded 0.357143, not 1 / 2.8, so the result misses 1 by 4e-7, and the
    // tight tolerance would reject an exact 1.
    EXPECT_NEAR(Table().ConvertToMeql(2.8, "ca", kDeg + "d"), 1.0000004, 1e-12);
    EXPECT_NEAR(Table().ConvertFromMeql(1.0, "ca", kDeg + "d"), 2.7999989, 1e-6);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(10, "ca", kDeg + "f"), 2.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(10, "mg", kDeg + "f"), 2.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(10, "ca", kDeg + "a"), 3.4);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(10, "ca", kDeg + "e"), 2.9);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(50, "na", "ppm CaCO3"), 1.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(50, "so4", "mgCaCO3/l"), 1.0);
    // Unit texts are compared exactly.
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(50, "na", "PPM CaCO3"), 50.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(50, "na", "ppm caco3"), 50.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(5, "na", "furlong"), 5.0);
    EXPECT_DOUBLE_EQ(Table().ConvertToMeql(5, "na", kDeg + "D"), 5.0);
}

TEST(IonTable, IonicStrengthTermAndActivity)
{
    EXPECT_DOUBLE_EQ(Table().ToIonicStrength(1.0, "sio2"), 0.0);
    // The term is value times charge over 1000: 1 * 2 / 1000. The half of the ionic strength
    // formula is not in it.
    EXPECT_DOUBLE_EQ(Table().ToIonicStrength(1.0, "so4"), 0.002);
    // At zero ionic strength the exponential is 1, leaving 1 meq/l / 2 / 1000 = 0.0005 mol/l.
    EXPECT_DOUBLE_EQ(Table().GetActivity(1.0, "ca", 0.0), 0.0005);
    // Uncharged silica is taken with the charge 1.
    const double s = std::sqrt(0.01);
    // With s = 0.1 the bracket is 0.1 / 1.1 - 0.002 = 0.0889, giving about 0.00191. Dividing by
    // silica's table charge of 0 would not give a finite number.
    EXPECT_NEAR(Table().GetActivity(2.0, "sio2", 0.01), 0.002 * std::exp(-0.509 * (s / (s + 1) - 0.002)),
                1e-15);
    // Charge 2 acts twice: it halves the concentration to 0.001 and enters the exponent squared,
    // as 4.
    EXPECT_NEAR(Table().GetActivity(2.0, "ca", 0.01), 0.001 * std::exp(-0.509 * 4 * (s / (s + 1) - 0.002)),
                1e-15);
    // A negative ionic strength counts as 0 rather than giving NaN.
    EXPECT_DOUBLE_EQ(Table().GetActivity(1.0, "ca", -0.5), 0.0005);
}

TEST(IonTable, EveryCallerGetsTheOneTable)
{
    // Callers on several threads at once, and later ones, all reach the same table.
    std::vector<const IonTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot of a vector that is already full size, so no lock is
    // needed; the index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &IonTable::Instance(); });
    // Joining comes before the slots are read, and destroying a thread still joinable would end
    // the program.
    for (auto& t : threads)
        t.join();
    const IonTable* first = seen.front();
    // A fatal check, since the pointer is dereferenced below.
    ASSERT_NE(first, nullptr);
    for (const IonTable* t : seen)
        EXPECT_EQ(t, first);
    EXPECT_EQ(&IonTable::Instance(), first);
    EXPECT_TRUE(first->HasIon("na"));
}
