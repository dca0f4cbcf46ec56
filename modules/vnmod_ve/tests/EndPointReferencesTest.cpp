// The permissible end points a new line starts from are its resins' own catalogue rows, the ones
// the design takes where the line holds none: the strong-acid cation's resistivity ("wqws.init")
// and the strong-base anion's silica ("wqsio2.init").
#include "VeTestSupport.h"

#include <vnmod_ve/VEDesignAdaptor.h>

#include <gtest/gtest.h>

#include <string>

TEST(VeEndPointReferences, ANewLineStartsFromTheResinsOwnRowsAsItsDesignTakesThem)
{
    vetest::OpenDatabases();
    // The default resins reach end points of their own, apart from the module's general rows.
    moduletest::ChangedSettings resins(DatabaseAccess::Get(), "VE",
                                       [](const std::string& name, const std::string&, const std::string& resin,
                                          const std::string&, Setting& row)
                                       {
                                           if (name == "wqws.init" && resin == "SAC gel 1")
                                               row.vdefault = "0.5";
                                           else if (name == "wqsio2.init" && resin == "SBA type 1 gel 1")
                                               row.vdefault = "10";
                                       });
    auto p = vetest::NewProject();
    const int cation = p->GetIndex(1), anion = p->GetIndex(3);
    ASSERT_GT(cation, 0);
    ASSERT_GT(anion, 0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqws.info", cation), 0.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqlf.info", cation), 2.0);
    EXPECT_DOUBLE_EQ(p->GetDouble("step/wqsio2.info", anion), 10.0);

    // Where the line holds none, the design reads the same rows.
    vetest::EnterFeed(*p, 50.0, 10.0);
    for (const char* key : {"step/wqws.info", "step/wqlf.info", "step/wqsio2.info"})
        for (int step : {cation, anion})
            p->Detail(key, step).SetValue(0.0);
    iex::ve::VEDesignAdaptor adaptor;
    const auto config = adaptor.CreateVEBaseConfig(p.get(), p->GetIndices(), true);
    ASSERT_GE(config->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(config->steps[0]->resistivityReference, 0.5);
    EXPECT_DOUBLE_EQ(config->steps[0]->conductivityReference, 2.0);
    EXPECT_DOUBLE_EQ(config->steps[1]->silicaReference, 0.010);
}
