// The check builds its line through the demineralization module's step configuration, but with
// the check's own catalogue rows: the backwash temperature of the line and of each of its beds, the
// cation line's silica end point and both lines' safety factors default to the check's settings
// where they differ from the demineralization module's.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <vnmod_ve/VEDesignAdaptor.h>
#include <vnmod_vec/VECDesignAdaptor.h>
#include <vnmod_vec/VECProject.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

// The value the user left as it stands: 0, the catalogue's, without a mark for initialisation.
void Blank(iex::ve::VEBaseProject& p, const char* name, int step, int filter = -1, int compartment = -1,
           int component = -1)
{
    DetailData& d = p.Detail(name, step, filter, compartment, component);
    d.SetValue(0.0);
    d.SetNeedsInit(false);
}

// The check's general row of a setting (resin "-"), or with resins "resin <> '-'" its rows for
// particular resins.
void ChangeCheckSetting(const char* name, const char* value, const char* resins)
{
    moduletest::ChangeMasterCatalogue(std::string("UPDATE settings SET vdefault = '") + value +
                                      "' WHERE mtype = 'VEC' AND processid = '-' AND " + resins +
                                      " AND regid = '-' AND vname = '" + name + "';");
}

// Changes a setting of the check's own catalogue rows, and puts it back when the test ends, so
// that later tests of the same process read the shipped rows.
class CheckSetting
{
public:
    CheckSetting(const char* name, const char* value, const char* shipped, const char* resins = "resin = '-'")
        : m_name(name), m_shipped(shipped), m_resins(resins)
    {
        ChangeCheckSetting(name, value, resins);
    }
    ~CheckSetting()
    {
        try
        {
            ChangeCheckSetting(m_name, m_shipped, m_resins);
        }
        catch (const std::exception&)
        {
        }
    }

private:
    const char* m_name;
    const char* m_shipped;
    const char* m_resins;
};

} // namespace

TEST(VecLineSettings, DefaultsOfTheLineAreTheChecksOwn)
{
    vetest::OpenDatabases();
    // The check's own rows are changed; the demineralization module keeps 15 °C, 20 ppb, 1.1, 1.15.
    const CheckSetting temperature("bw.temp.init", "31", "15");
    const CheckSetting silica("wqsio2.init", "90", "20");
    const CheckSetting cationFactor("sf.init.c", "1.4", "1.1");
    const CheckSetting anionFactor("sf.init.a", "1.45", "1.15");

    auto p = vectest::NewSampleCheck();
    p->SetPreCalculateConfigOptions();
    const auto indices = p->GetIndices();
    ASSERT_GE(indices.size(), 2u);
    for (int side = 0; side < 2; ++side)
    {
        const auto& x = indices[side];
        Blank(*p, "step/bw.temp", x.step);
        Blank(*p, "step/wqsio2", x.step);
        Blank(*p, "compcomp/sf", x.step, x.filter2, x.compartment2, x.component2);
    }
    iex::ve::VEDesignAdaptor adaptor;
    const auto config = adaptor.CreateVEBaseConfig(p.get(), indices, true);
    ASSERT_GE(config->steps.size(), 2u);

    struct Row
    {
        const char* line;
        double safetyFactor;
    };
    const Row rows[] = {{"cation", 1.4}, {"anion", 1.45}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(rows[i].line);
        const VEStepConfig& step = *config->steps[i];
        EXPECT_DOUBLE_EQ(step.backwashTemperature.value, 31.0);
        ASSERT_FALSE(step.backwash.empty());
        for (const auto& bed : step.backwash)
            EXPECT_DOUBLE_EQ(bed.temperature.value, 31.0);
        ASSERT_FALSE(step.filters.empty());
        ASSERT_FALSE(step.filters.back().compartments.empty());
        ASSERT_FALSE(step.filters.back().compartments.back().components.empty());
        EXPECT_DOUBLE_EQ(step.filters.back().compartments.back().components.back()->safetyFactor,
                         rows[i].safetyFactor);
    }
    // The cation line's silica end point is the check's general one, in mg/l.
    EXPECT_DOUBLE_EQ(config->steps[0]->silicaEndPoint, 0.090);
}

// A line without a silica end point of its own (0, or waiting for its default) is rated to the
// check's general one, the anion line too, whose resin has a value of its own in the catalogue;
// an end point entered stands.
TEST(VecLineSettings, SilicaEndPointWithoutEntryIsTheGeneralOne)
{
    vetest::OpenDatabases();
    // The shipped rows give 20 ppb for the general and the anion resin's silica alike.
    const CheckSetting resinSilica("wqsio2.init", "60", "20", "resin <> '-'");
    struct Case
    {
        double silica; // ppb as entered
        bool marked;
        double expected; // mg/l
    };
    const Case cases[] = {{0.0, false, 0.020}, {0.0, true, 0.020}, {35.0, false, 0.035}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.silica << " ppb, marked " << c.marked);
        auto p = vectest::NewSampleCheck();
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 2u);
        for (const auto& x : indices)
        {
            DetailData& d = p->Detail("step/wqsio2", x.step);
            d.SetValue(c.silica);
            d.SetNeedsInit(c.marked);
        }
        const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
        ASSERT_GE(config->steps.size(), 2u);
        EXPECT_DOUBLE_EQ(config->steps[0]->silicaEndPoint, c.expected) << "cation";
        EXPECT_DOUBLE_EQ(config->steps[1]->silicaEndPoint, c.expected) << "anion";
        EXPECT_FALSE(p->Detail("step/wqsio2", indices[1].step).NeedsInit());
    }
}

// Each line is judged against the permissible conductivity stored with it; only one still to be
// given its first value, or 0, follows from the permissible resistivity (0 without one), and the
// reading takes the mark.
TEST(VecLineSettings, PermissibleConductivityIsTheStoredOneUnlessStillToBeGiven)
{
    vetest::OpenDatabases();
    struct Case
    {
        double conductivity; // uS/cm as stored
        bool marked;
        double resistivity; // MOhm cm as stored
        double expected;
    };
    const Case cases[] = {{0.5, false, 4.0, 0.5}, {0.5, true, 4.0, 0.25}, {0.0, false, 4.0, 0.25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.conductivity << " uS/cm, marked " << c.marked);
        auto p = vectest::NewSampleCheck();
        const auto indices = p->GetIndices();
        ASSERT_GE(indices.size(), 2u);
        for (const auto& x : indices)
        {
            DetailData& r = p->Detail("step/wqws.info", x.step);
            r.SetValue(c.resistivity);
            r.SetNeedsInit(false);
            DetailData& d = p->Detail("step/wqlf.info", x.step);
            d.SetValue(c.conductivity);
            d.SetNeedsInit(c.marked);
        }
        const auto config = iex::vec::VECDesignAdaptor().CreateConfig(p.get(), indices);
        ASSERT_GE(config->steps.size(), 2u);
        EXPECT_DOUBLE_EQ(config->steps[0]->conductivityReference, c.expected) << "cation";
        EXPECT_DOUBLE_EQ(config->steps[1]->conductivityReference, c.expected) << "anion";
        EXPECT_FALSE(p->Detail("step/wqlf.info", indices[0].step).NeedsInit());
        // The stored figure itself is not changed by the reading.
        EXPECT_DOUBLE_EQ(p->Detail("step/wqlf.info", indices[0].step).GetDoubleValue(), c.conductivity);
    }
}
