// The operating capacities of the catalogue's demineralization resins, evaluated as the design
// evaluates them: every resin and regenerant of every process has a model that knows all design
// parameters, gives figures in the published range of its resin class, rises with the
// regeneration level and, for the anion resins, falls in cold water.
#include "VeTestSupport.h"

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/Temperature.h>
#include <vneengine/IEXHelpers.h>
#include <vndb/MasterDatabase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{

const char* const kDesignParameters[] = {"filter/v",        "liquid/a1_a3",      "liquid/a2nr_a3", "liquid/alkalinity",
                                         "liquid/co2.nk",   "liquid/kh_gsc",     "liquid/mono_gsc", "liquid/so4_gsa",
                                         "liquid/temp",     "step/rmb",          "step/wqlf",       "step/wqsio2",
                                         "compcomp/sib",    "compcomp/svb"};

// A brackish well water after the stages before the resin, at 20 degrees Celsius.
void SetTypicalConditions(iex::OperatingCapacity& m, double level, double celsius)
{
    m.SetParameter("filter/v", 25.0);
    m.SetParameter("liquid/a1_a3", 55.0);
    m.SetParameter("liquid/a2nr_a3", 30.0);
    m.SetParameter("liquid/alkalinity", 1.2);
    m.SetParameter("liquid/co2.nk", 60.0);
    m.SetParameter("liquid/kh_gsc", 45.0);
    m.SetParameter("liquid/mono_gsc", 35.0);
    m.SetParameter("liquid/so4_gsa", 20.0);
    m.SetParameter("liquid/temp", celsius);
    m.SetParameter("step/rmb", level);
    m.SetParameter("step/wqlf", 5.0);
    m.SetParameter("step/wqsio2", 0.02);
    m.SetParameter("compcomp/sib", 60.0);
    m.SetParameter("compcomp/svb", 20.0);
}

struct ResinClass
{
    std::string type;
    std::vector<std::string> regenerants;
    double level;      // a usual regeneration level, g/l
    double low, high;  // published operating capacities at that level, eq/l
};

const ResinClass* ClassOf(const std::string& type)
{
    static const std::vector<ResinClass> classes = {
        {"SAC", {"HCl", "H2SO4"}, 100.0, 0.6, 1.5},
        {"WAC", {"HCl", "H2SO4"}, 100.0, 1.5, 3.2},
        {"SBA", {"NaOH"}, 80.0, 0.35, 0.95}, // type 2 above type 1
        {"WBA", {"NaOH"}, 60.0, 0.9, 1.7},
    };
    for (const auto& c : classes)
        if (c.type == type)
            return &c;
    return nullptr;
}

TEST(VeCapacityCatalogue, EveryResinHasACapacityInItsClassRange)
{
    vetest::OpenDatabases();
    const auto resins = MasterDatabase::GetResins("VE");
    ASSERT_GE(resins.size(), 7u);
    for (const auto& r : resins)
    {
        const ResinClass* cls = ClassOf(r.resintype);
        ASSERT_NE(cls, nullptr) << r.resintype;
        for (const std::string& rm : cls->regenerants)
        {
            SCOPED_TRACE(r.resin + " / " + rm + " / " + r.processid);
            iex::OperatingCapacity m = MakeOperatingCapacity("VE", rm, r.resin, r.processid);
            ASSERT_FALSE(m.GetFactors().empty());
            for (const char* p : kDesignParameters)
                EXPECT_TRUE(m.GetParameters().count(p)) << p;
            SetTypicalConditions(m, cls->level, 20.0);
            const double nk = m.Calculate();
            EXPECT_GE(nk, cls->low);
            EXPECT_LE(nk, cls->high);
            // More regenerant, more capacity; the curve flattens.
            SetTypicalConditions(m, cls->level * 0.6, 20.0);
            const double lower = m.Calculate();
            SetTypicalConditions(m, cls->level * 1.4, 20.0);
            const double higher = m.Calculate();
            EXPECT_LT(lower, nk);
            EXPECT_GT(higher, nk);
            EXPECT_LT(higher - nk, nk - lower);
            // Anion exchange is slow in cold water.
            SetTypicalConditions(m, cls->level, 5.0);
            const double cold = m.Calculate();
            if (r.resinkind == "A" || r.resintype == "WAC")
                EXPECT_LT(cold, 0.9 * nk);
            else
                EXPECT_LT(cold, nk);
        }
    }
}

TEST(VeCapacityCatalogue, FeedCompositionMovesTheCapacities)
{
    vetest::OpenDatabases();
    struct Case
    {
        const char *resin, *rm, *parameter;
        double lowValue, highValue;
        bool rises;
    };
    const Case cases[] = {
        {"SAC gel 1", "HCl", "liquid/mono_gsc", 10.0, 80.0, false},   // sodium slips first
        {"WAC macro 1", "HCl", "liquid/kh_gsc", 20.0, 90.0, true},    // alkalinity is what it takes
        {"SBA type 1 gel 1", "NaOH", "liquid/a2nr_a3", 10.0, 70.0, false}, // weak acids load it less well
        {"SBA type 1 gel 1", "NaOH", "step/wqsio2", 0.005, 0.05, true},    // a tight silica end point costs
        {"WBA macro 1", "NaOH", "liquid/so4_gsa", 5.0, 60.0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.resin) + " " + c.parameter);
        iex::OperatingCapacity m = MakeOperatingCapacity("VE", c.rm, c.resin, "GG");
        SetTypicalConditions(m, 80.0, 20.0);
        m.SetParameter(c.parameter, c.lowValue);
        const double a = m.Calculate();
        m.SetParameter(c.parameter, c.highValue);
        const double b = m.Calculate();
        EXPECT_EQ(b > a, c.rises) << a << " " << b;
    }
}

TEST(VeCapacityCatalogue, EveryResinExpandsWhenBackwashed)
{
    vetest::OpenDatabases();
    for (const auto& r : MasterDatabase::GetResins("VE"))
    {
        SCOPED_TRACE(r.resin);
        const auto model = BedExpansionDesktopFactory::Create(r.resin);
        ASSERT_TRUE(model && model->IsValid());
        const double at10 = model->GetExpansion(10.0, MakeCelsius(20.0));
        // 10 m/h expands a gel cation bed by a few tens of per cent and a light anion bed by more.
        EXPECT_GT(at10, 0.3);
        EXPECT_LT(at10, 1.6);
        // Colder, more viscous water lifts the bed further.
        EXPECT_GT(model->GetExpansion(10.0, MakeCelsius(8.0)), at10);
    }
}

TEST(VeCapacityCatalogue, RegenerationSequenceVocabulary)
{
    vetest::OpenDatabases();
    EXPECT_FALSE(MasterDatabase::GetRegSeqStepTypes("VE").empty());
    EXPECT_FALSE(MasterDatabase::GetRegSeqMediumTypes("VE").empty());
    EXPECT_FALSE(MasterDatabase::GetRegSeqStepDirections("VE").empty());
    EXPECT_FALSE(MasterDatabase::GetMediumsByRegSeqType("VE", "REGSEQ_BW").empty());
    EXPECT_FALSE(MasterDatabase::GetBackwashMediums("VE").empty());
}

// A polisher's resin list asks for the polisher's kind "P": the design and the check each find,
// for every process a polisher is regenerated by, the cation resins of its type, the catalogue's
// preferred one among them.
TEST(VeCapacityCatalogue, EveryPolisherProcessListsItsResinsUnderThePolisherKind)
{
    vetest::OpenDatabases();
    const std::pair<const char*, const char*> polishers[] = {{"GS", "SAC"}, {"GG", "SAC"}, {"GS", "WAC"}, {"MS", "SAC"}};
    for (const char* module : {"VE", "VEC"})
        for (const auto& [process, type] : polishers)
        {
            SCOPED_TRACE(std::string(module) + " " + process + " " + type);
            const auto polisher = MasterDatabase::GetResins(module, process, type, "P");
            ASSERT_FALSE(polisher.empty());
            std::vector<std::string> cation;
            for (const auto& r : MasterDatabase::GetResins(module, process, type, "C"))
                cation.push_back(r.resin);
            bool preferred = false;
            for (const auto& r : polisher)
            {
                EXPECT_NE(std::find(cation.begin(), cation.end(), r.resin), cation.end()) << r.resin;
                preferred = preferred || r.status == "D";
            }
            EXPECT_TRUE(preferred);
        }
}

} // namespace
